#pragma once

#include "engine/JobBase.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QVariant>

// The stream stored in a row's Properties field: the signature "TPF0", the class name and the (empty)
// component name as short strings, then each stored setting as a short-string name and one tagged value,
// a 0 byte after the settings and a second 0 byte after the (absent) children.

// One stored setting; the value is an int, a bool, a QString or, for a list of lines, a QStringList
// (stored under the name "<setting>.Strings").
struct TStreamedProperty {
    QString Name;
    QVariant Value;
};

struct TStreamedObject {
    QString ClassName;
    QString ComponentName;
    QList<TStreamedProperty> Properties;
};

QByteArray EncodeActionStream(const TStreamedObject& object);
TStreamedObject DecodeActionStream(QByteArrayView stream); // throws EBwError for malformed input

// Settings are stored in declaration order; empty texts and empty lists are left out.
QByteArray WriteActionStream(const TJobBase& action);
// Creates the class named in the stream and assigns its settings in stream order.
TJobPtr ReadActionStream(QByteArrayView stream);
