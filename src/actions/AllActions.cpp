#include "actions/AllActions.h"

#include "actions/dialogs/MessageBox.h"
#include "actions/flow/FlowActions.h"
#include "actions/lists/ListActions.h"
#include "actions/output/OutputActions.h"
#include "actions/variables/VariableActions.h"
#include "engine/ActionRegistry.h"

namespace {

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
    RegisterListActions(registry);
    for (const TActionKind& kind : DialogKinds())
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
