#include "platform/NativeFileName.h"

#include "core/MessageText.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <windows.h>

#include <shellapi.h>

// The arguments as the system holds them, in UTF-16: argv has them in the ANSI code page. Once the application
// object exists it holds them without the toolkit's own options.
QStringList CommandLineArguments(int, char**) {
    if (QCoreApplication::instance())
        return QCoreApplication::arguments().mid(1);
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    QStringList arguments;
    for (int at = 1; wide && at < count; ++at)
        arguments.append(QString::fromWCharArray(wide[at]));
    LocalFree(wide);
    return arguments;
}

QString FileNameFromNative(QByteArrayView bytes) {
    return QString::fromUtf8(bytes);
}

QByteArray NativeFileName(QStringView name) {
    return name.toUtf8();
}

QString AbsoluteFileName(const QString& name) {
    return QFileInfo(name).absoluteFilePath();
}

bool QtCanOpen(QStringView) {
    return true;
}

QString PrintableFileName(QStringView name) {
    return Printable(name);
}
