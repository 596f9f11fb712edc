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
#include "actions/variables/CreateVarBatch.h"
#include "actions/variables/CreateVariable.h"
#include "actions/variables/GetUserEnvVar.h"
#include "actions/variables/Inbetween.h"
#include "actions/variables/InputVariable.h"
#include "actions/variables/OutVariables.h"
#include "actions/variables/SetUserEnvVar.h"
#include "actions/variables/SetVariable.h"
#include "engine/ActionRegistry.h"

namespace {

// The batch summary lists the names as they stand in the page's list, before the settings trim them.
QString BatchSummary(const TJobBase&, const TPropertyPage& page, TEditMode) {
    QString summary;
    for (const QStringList& entry : page.Find(QStringLiteral("VarView"))->Entries)
        summary += entry.value(0) + QStringLiteral("; ");
    return summary;
}

QList<TActionKind> VariableKinds() {
    const auto variableSummary = SummaryOf<TCreateVariable>(
        [](auto& a) -> QString { return u'%' + a.VarName + QStringLiteral("% ;") + a.VarValue; });
    return {
        DialogKind<TCreateVariable>(QStringLiteral("CreateVariable"), variableSummary),
        DialogKind<TCreateVariable>(QStringLiteral("SetVariable"), variableSummary),
        DialogKind<TInputVariable>(QStringLiteral("InputVariable"), SummaryOf<TInputVariable>([](auto& a) -> QString {
                                       return u'%' + a.VarName + u'%';
                                   })),
        DialogKind<TCreateVarBatch>(QStringLiteral("CreateVarBatch"), BatchSummary),
        DialogKind<TInbetween>(QStringLiteral("Inbetween"), SummaryOf<TInbetween>([](auto& a) -> QString {
                                   return a.StartString + QStringLiteral(" -> %") + a.Variable + u'%';
                               })),
        {.Keys = {QStringLiteral("OutVariables")},
         .RowName = QStringLiteral("OutVariable"),
         .Class = &TOutVariables::staticMetaObject,
         .Create = &NewAction<TOutVariables>,
         .FixedSummary = QStringLiteral("Output Created Variables"),
         .Flow = TEditFlow::AlwaysInsert},
        DialogKind<TGetUserEnvVar>(QStringLiteral("GetUserEnvVar"), SummaryOf<TGetUserEnvVar>([](auto& a) -> QString {
                                       return a.Variable + QStringLiteral(" --> %") + a.Value + u'%';
                                   })),
        DialogKind<TSetUserEnvVar>(QStringLiteral("SetUserEnvVar"), SummaryOf<TSetUserEnvVar>([](auto& a) -> QString {
                                       return a.Variable + QStringLiteral(" = ") + InQuotes(a.Value);
                                   })),
    };
}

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
    for (const TActionKind& kind : VariableKinds() + ListKinds() + DialogKinds())
        registry.AddKind(kind);
    // Rows written by older versions hold it; no kind creates it.
    registry.AddClass<TSetVariable>();
}

} // namespace

void RegisterAllActions() {
    static bool done = false;
    if (done)
        return;
    done = true;
    Register(TheActionRegistry());
}
