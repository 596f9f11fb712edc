/*
 * On Windows the registered name is wrapped in Qt's windows-mime format, and the MIME type is
 * ignored.
 */
#include "platform/ClipboardFormat.h"

QString NamedClipboardFormat(const QString& registeredName, const QString&) {
    return QStringLiteral("application/x-qt-windows-mime;value=\"%1\"").arg(registeredName);
}
