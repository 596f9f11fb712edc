/*
 * Outside Windows the MIME type itself is the format, and the registered name is unused.
 */
#include "platform/ClipboardFormat.h"

QString NamedClipboardFormat(const QString&, const QString& mimeType) {
    return mimeType;
}
