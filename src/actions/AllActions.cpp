#include "actions/AllActions.h"

#include "actions/dialogs/MessageBox.h"
#include "actions/flow/FlowActions.h"
#include "actions/lists/CreateListVariable.h"
#include "actions/lists/ListLineReplace.h"
#include "actions/lists/ListLoad.h"
#include "actions/lists/ListSave.h"
#include "actions/lists/OutputList.h"
#include "actions/lists/PopulateList.h"
#include "actions/output/OutputActions.h"
#include "actions/variables/VariableActions.h"
#include "engine/ActionRegistry.h"

namespace {

QList<TActionKind> ListKinds() {
    return {
        DialogKind<TCreateListVar>(
            QStringLiteral("CreateListVariable"),
            SummaryOf<TCreateListVar>(
                [](auto& a) -> QString {
                    return QStringLiteral("Create List Variable: [") + a.VarName + QStringLiteral("] ");
                },
                [](auto& a) -> QString { return QStringLiteral(": [") + a.VarName + QStringLiteral("] "); })),
        DialogKind<TPopulateList>(
            QStringLiteral("PopulateList"),
            SummaryOf<TPopulateList>(
                [](auto& a) -> QString {
                    return QStringLiteral("Populate List Variable: [") + a.ListName + QStringLiteral("] ") +
                           InQuotes(a.ListValues);
                },
                [](auto& a) -> QString { return QStringLiteral(": [") + a.ListName + QStringLiteral("] "); })),
        DialogKind<TOutputList>(
            QStringLiteral("OutputList"),
            SummaryOf<TOutputList>(
                [](auto& a) -> QString { return QStringLiteral("Output List: ") + a.ListName + QStringLiteral(" :"); },
                [](auto& a) -> QString { return QStringLiteral(": ") + a.ListName + u' '; })),
        DialogKind<TListLoad>(QStringLiteral("ListLoad"), SummaryOf<TListLoad>([](auto& a) -> QString {
                                  return a.ListFile + QStringLiteral("; --> [") + a.ListVar + u']';
                              })),
        DialogKind<TListSave>(QStringLiteral("ListSave"), SummaryOf<TListSave>([](auto& a) -> QString {
                                  return u'[' + a.ListVar + QStringLiteral("] --> ") + a.ListFile + u';';
                              })),
        DialogKind<TListLineRep>(QStringLiteral("ListLineReplace"), SummaryOf<TListLineRep>([](auto& a) -> QString {
                                     return u'[' + a.ListVar + QStringLiteral("] ") + InQuotes(a.Target) +
                                            QStringLiteral(" --> ") + InQuotes(a.NewValue);
                                 })),
    };
}

QList<TActionKind> DialogKinds() {
    return {
        DialogKind<TMsgDialog>(QStringLiteral("MessageBox"),
                               SummaryOf<TMsgDialog>([](auto& a) -> QString { return a.Msg; })),
    };
}

void Register(TActionRegistry& registry) {
    RegisterFlowActions(registry);
    RegisterOutputActions(registry);
    RegisterVariableActions(registry);
    for (const TActionKind& kind : ListKinds() + DialogKinds())
        registry.AddKind(kind);
}

} // namespace

void RegisterAllActions() {
    static bool done = false;
    if (done)
        return;
    done = true;
    Register(TheActionRegistry());
}
