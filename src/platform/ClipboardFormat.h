#pragma once

#include <QString>

// The clipboard format that carries data under a registered format name between programs. Windows keeps formats
// by registered name, which Qt reaches through its windows-mime form; elsewhere formats are MIME types.
QString NamedClipboardFormat(const QString& registeredName, const QString& mimeType);
