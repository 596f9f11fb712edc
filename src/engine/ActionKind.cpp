/*
 * Two helpers for action kinds: quoting summary settings, and kinds for rows without an action.
 */
#include "engine/ActionKind.h"

QString InQuotes(const QString& text) {
    return u'"' + text + u'"';
}

TActionKind RowWithoutActionKind(const QString& name, const QString& summary) {
    return {.Keys = {name}, .RowName = name, .FixedSummary = summary, .Flow = TEditFlow::RowWithoutAction};
}
