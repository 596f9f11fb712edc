#include "actions/output/OutputActions.h"

#include "actions/output/OutputMessage.h"
#include "engine/ActionRegistry.h"
#include "engine/JobTable.h"

void RegisterOutputActions(TActionRegistry& registry) {
    registry.AddKind(OutputMessageKind());
    // The runner empties the output pane at a ClearOutput row.
    registry.AddKind(RowWithoutActionKind(RowName::ClearOutput, QStringLiteral("Clear output")));
}
