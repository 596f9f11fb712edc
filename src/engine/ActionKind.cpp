#include "engine/ActionKind.h"

QString InQuotes(const QString& text) {
    return u'"' + text + u'"';
}
