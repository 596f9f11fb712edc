#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>

// File names as the system knows them. On Unix a name is bytes, which Qt reads as UTF-8: a name that is not valid
// UTF-8 would be lost. Each byte outside valid UTF-8 is therefore kept in the text as a lone surrogate, U+DC80 to
// U+DCFF, standing for it, so that the name reaches the system unchanged through this layer (FileAccess.h); Qt's
// own file classes cannot open such a name. On Windows names are UTF-16 and need none of this.

// The program's arguments after its own name, names kept as above.
QStringList CommandLineArguments(int argc, char** argv);

// A name in the system's bytes, as text; and back.
QString FileNameFromNative(QByteArrayView bytes);
QByteArray NativeFileName(QStringView name);

// The name made absolute against the current folder and cleaned of "." and "..", its bytes kept.
QString AbsoluteFileName(const QString& name);

// False for a name that Qt's file classes cannot open (one with bytes outside valid UTF-8).
bool QtCanOpen(QStringView name);

// The name for a message: bytes outside valid UTF-8 as \xHH escapes, control characters escaped as Printable
// does, so the user sees which file is meant.
QString PrintableFileName(QStringView name);
