#include "ActionStream.h"

#include "ActionRegistry.h"
#include "Errors.h"

#include <QMetaProperty>
#include <QtEndian>

namespace {

constexpr char kSignature[] = "TPF0";
constexpr char kListSuffix[] = ".Strings";

enum TTag : quint8 {
    kNull = 0,
    kList = 1,
    kInt8 = 2,
    kInt16 = 3,
    kInt32 = 4,
    kString = 6,
    kFalse = 8,
    kTrue = 9,
    kLString = 12,
    kWString = 18,
    kUtf8String = 20,
};

class TStreamWriter {
public:
    QByteArray Bytes;

    void Byte(quint8 value) { Bytes.append(char(value)); }
    template <typename T> void Number(T value) {
        char raw[sizeof(T)];
        qToLittleEndian(value, raw);
        Bytes.append(raw, sizeof(T));
    }
    void ShortString(const QString& text) {
        const QByteArray bytes = text.toUtf8().left(255);
        Byte(quint8(bytes.size()));
        Bytes.append(bytes);
    }
    void String(const QString& text) {
        const bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
        const QByteArray bytes = ascii ? text.toLatin1() : text.toUtf8();
        if (ascii && bytes.size() <= 255) {
            Byte(kString);
            Byte(quint8(bytes.size()));
        } else {
            Byte(ascii ? kLString : kUtf8String);
            Number(quint32(bytes.size()));
        }
        Bytes.append(bytes);
    }
    void Integer(int value) {
        if (value >= -128 && value <= 127) {
            Byte(kInt8);
            Number(qint8(value));
        } else if (value >= -32768 && value <= 32767) {
            Byte(kInt16);
            Number(qint16(value));
        } else {
            Byte(kInt32);
            Number(qint32(value));
        }
    }
    void Value(const QVariant& value) {
        switch (value.typeId()) {
        case QMetaType::Bool:
            Byte(value.toBool() ? kTrue : kFalse);
            break;
        case QMetaType::Int:
            Integer(value.toInt());
            break;
        case QMetaType::QStringList:
            Byte(kList);
            for (const QString& line : value.toStringList())
                String(line);
            Byte(kNull);
            break;
        default:
            String(value.toString());
        }
    }
};

class TStreamReader {
public:
    explicit TStreamReader(QByteArrayView data) : m_data(data) {}

    bool AtEnd() const { return m_pos >= m_data.size(); }
    quint8 Byte() { return quint8(*Take(1)); }
    template <typename T> T Number() { return qFromLittleEndian<T>(Take(sizeof(T))); }
    QByteArrayView Bytes(qint64 count) {
        if (count < 0 || count > m_data.size() - m_pos)
            throw Truncated();
        return QByteArrayView(Take(count), count);
    }
    QString ShortString() { return QString::fromUtf8(Bytes(Byte())); }

    QVariant Value(const QString& property) {
        const quint8 tag = Byte();
        switch (tag) {
        case kInt8:
            return int(Number<qint8>());
        case kInt16:
            return int(Number<qint16>());
        case kInt32:
            return int(Number<qint32>());
        case kFalse:
            return false;
        case kTrue:
            return true;
        case kList:
            return List(property);
        default:
            return StringOfTag(tag, property);
        }
    }

private:
    QString StringOfTag(quint8 tag, const QString& property) {
        switch (tag) {
        case kString:
            return QString::fromUtf8(Bytes(Byte()));
        case kLString:
        case kUtf8String:
            return QString::fromUtf8(Bytes(Number<quint32>()));
        case kWString: {
            const QByteArrayView raw = Bytes(qint64(Number<quint32>()) * 2);
            QString text(raw.size() / 2, Qt::Uninitialized);
            for (qsizetype i = 0; i < text.size(); ++i)
                text[i] = QChar(qFromLittleEndian<quint16>(raw.data() + 2 * i));
            return text;
        }
        default:
            throw EBwError(QStringLiteral("Action stream: unsupported value type %1 for property %2").arg(tag).arg(property));
        }
    }
    QStringList List(const QString& property) {
        QStringList lines;
        for (quint8 tag = Byte(); tag != kNull; tag = Byte())
            lines.append(StringOfTag(tag, property));
        return lines;
    }
    const char* Take(qint64 count) {
        if (count > m_data.size() - m_pos)
            throw Truncated();
        const char* at = m_data.data() + m_pos;
        m_pos += count;
        return at;
    }
    EBwError Truncated() const { return EBwError(QStringLiteral("Action stream truncated at byte %1").arg(m_pos)); }

    QByteArrayView m_data;
    qint64 m_pos = 0;
};

int FirstSettingIndex() {
    return TJobBase::staticMetaObject.propertyCount();
}

QMetaProperty FindSetting(const QMetaObject& meta, const QString& name) {
    for (int i = FirstSettingIndex(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        if (name.compare(QLatin1StringView(property.name()), Qt::CaseInsensitive) == 0)
            return property;
    }
    return {};
}

void AssignSetting(TJobBase& action, const TStreamedProperty& streamed) {
    const QMetaObject& meta = *action.metaObject();
    const bool isList = streamed.Name.endsWith(QLatin1StringView(kListSuffix), Qt::CaseInsensitive);
    const QString name = isList ? streamed.Name.chopped(int(sizeof(kListSuffix)) - 1) : streamed.Name;
    const QString where = QStringLiteral("Error reading %1.%2: ").arg(QLatin1StringView(meta.className()), name);
    const QMetaProperty property = FindSetting(meta, name);
    if (!property.isValid())
        throw EBwError(where + QStringLiteral("Property %1 does not exist").arg(name));
    const int expected = property.typeId();
    const int given = streamed.Value.typeId();
    const bool fits = expected == given && (expected == QMetaType::QStringList) == isList;
    if (!fits || !property.write(&action, streamed.Value))
        throw EBwError(where + QStringLiteral("Invalid property value"));
}

} // namespace

QByteArray EncodeActionStream(const TStreamedObject& object) {
    TStreamWriter out;
    out.Bytes.append(kSignature, 4);
    out.ShortString(object.ClassName);
    out.ShortString(object.ComponentName);
    for (const TStreamedProperty& property : object.Properties) {
        out.ShortString(property.Name);
        out.Value(property.Value);
    }
    out.Byte(kNull);
    out.Byte(kNull);
    return out.Bytes;
}

TStreamedObject DecodeActionStream(QByteArrayView stream) {
    if (!stream.startsWith(kSignature))
        throw EBwError(QStringLiteral("Action stream: invalid signature"));
    TStreamReader in(stream);
    in.Bytes(4);
    TStreamedObject object;
    object.ClassName = in.ShortString();
    if (object.ClassName.isEmpty())
        throw EBwError(QStringLiteral("Action stream: empty class name"));
    object.ComponentName = in.ShortString();
    for (QString name = in.ShortString(); !name.isEmpty(); name = in.ShortString())
        object.Properties.append({name, in.Value(name)});
    if (in.Byte() != kNull)
        throw EBwError(QStringLiteral("Action stream: %1 holds child objects").arg(object.ClassName));
    if (!in.AtEnd())
        throw EBwError(QStringLiteral("Action stream: unexpected bytes after the end of %1").arg(object.ClassName));
    return object;
}

QByteArray WriteActionStream(const TJobBase& action) {
    const QMetaObject& meta = *action.metaObject();
    TStreamedObject object;
    object.ClassName = QString::fromLatin1(meta.className());
    for (int i = FirstSettingIndex(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        if (!property.isStored())
            continue;
        const QVariant value = property.read(&action);
        const QString name = QString::fromLatin1(property.name());
        if (value.typeId() == QMetaType::QStringList) {
            if (!value.toStringList().isEmpty())
                object.Properties.append({name + QLatin1StringView(kListSuffix), value});
        } else if (value.typeId() != QMetaType::QString || !value.toString().isEmpty()) {
            object.Properties.append({name, value});
        }
    }
    return EncodeActionStream(object);
}

TJobPtr ReadActionStream(QByteArrayView stream) {
    const TStreamedObject object = DecodeActionStream(stream);
    const QMetaObject* meta = FindActionClass(object.ClassName);
    if (!meta)
        throw EBwError(QStringLiteral("Class %1 not found").arg(object.ClassName));
    TJobPtr action = CreateAction(*meta);
    for (const TStreamedProperty& property : object.Properties)
        AssignSetting(*action, property);
    return action;
}
