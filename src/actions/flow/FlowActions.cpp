/*
 * Registers the flow kinds: sections, comments and conditional jumps. It also registers a
 * Terminate row, which has no action object behind it.
 */
#include "actions/flow/FlowActions.h"

#include "actions/flow/Comment.h"
#include "actions/flow/JumpEqual.h"
#include "actions/flow/Section.h"
#include "engine/ActionRegistry.h"
#include "engine/JobTable.h"

void RegisterFlowActions(TActionRegistry& registry) {
    registry.AddKind(SectionKind());
    registry.AddKind(CommentKind());
    registry.AddKind(JumpEqualKind());
    // The runner ends the run at a Terminate row.
    registry.AddKind(RowWithoutActionKind(RowName::Terminate, QStringLiteral("Terminate script here")));
}
