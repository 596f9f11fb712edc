/*
 * Turns a job's stored settings into a tagged binary stream and turns such a stream back into a
 * job. Writing goes from WriteActionStream through a TStreamedObject to EncodeActionStream, which
 * drives TStreamWriter. Reading goes through WalkStream, which reads with TStreamReader and passes
 * the class name first and then each setting to two callbacks. DecodeActionStream keeps what it is
 * given as text and variants, while ReadActionStream creates the registered class and assigns each
 * setting with AssignSetting. Settings are the properties declared after TJobBase's own, matched
 * by name without regard to case. A malformed stream ends in EBwError.
 */
#include "engine/ActionStream.h"

#include "core/ByteReader.h"
#include "core/Error.h"
#include "core/MessageText.h"
#include "engine/ActionRegistry.h"

#include <QMetaProperty>
#include <QStringDecoder>
#include <QtEndian>

namespace {

// EncodeActionStream appends exactly these 4 bytes, without the terminating NUL, and WalkStream
// checks for them and then skips them.
constexpr char kSignature[] = "TPF0";
// Added to a list setting's name on write, and stripped without regard to case on read, where it
// marks that a QStringList is expected.
constexpr char kListSuffix[] = ".Strings";

// One byte before each value. kNull also ends a list and the settings, and reading it, or any
// other tag not handled here, as a value throws "unsupported value type".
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
    // Names are limited to 255 bytes, so longer text keeps only its first 255 UTF-8 bytes.
    void ShortString(const QString& text) {
        const QByteArray bytes = text.toUtf8().left(255);
        Byte(quint8(bytes.size()));
        Bytes.append(bytes);
    }
    // Picks the shortest form. "abc" becomes 06 03 61 62 63; ASCII longer than 255 bytes gets
    // kLString with a 4-byte little-endian length; any non-ASCII text becomes kUtf8String, so "é"
    // is 14 02 00 00 00 C3 A9.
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
    // Uses the narrowest width that holds the value: 100 becomes 02 64, while 200 and -129 need
    // kInt16, so 200 becomes 03 C8 00.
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
    // Any type other than bool, int and QStringList is written as its text, so it reads back as a
    // QString.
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

// Bytes count as text when they are ASCII, or when decoding and re-encoding gives them back
// unchanged. Invalid sequences turn into U+FFFD and fail that test, and by the note below so does
// a leading EF BB BF, which fromUtf8 drops.
bool IsUtf8Text(QByteArrayView bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return quint8(c) < 0x80; }) ||
           QString::fromUtf8(bytes).toUtf8() == bytes;
}

// A setting's text is content throughout: a leading U+FEFF is kept, where QString::fromUtf8 would drop it.
QString Utf8Text(QByteArrayView bytes) {
    // Without a leading byte order mark, the ordinary decoder gives the same text.
    if (!bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes);
    // Stateless with ConvertInitialBom, so the leading EF BB BF becomes a U+FEFF at the start of
    // the text instead of being swallowed.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

// Texts are written as UTF-8, where a surrogate without its partner has no form: it reads as U+FFFD, as
// undecodable UTF-8 does.
void ReplaceLoneSurrogates(QString& text) {
    // A valid high-low pair is stepped over as one unit. A low surrogate on its own, or a high one
    // at the end or before a non-low unit, becomes U+FFFD.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
}

// Reads the tagged values of a stream.
class TStreamReader : public TByteReader {
public:
    explicit TStreamReader(QByteArrayView data) : TByteReader(data, QLatin1StringView("Action stream")) {}

    // Names: bytes that are not UTF-8 text would not be written back the same.
    QByteArrayView ShortBytes() {
        // Taken before the count is read, so the error points to where the name starts.
        const qint64 at = Pos();
        const QByteArrayView bytes = Counted<quint8>();
        if (!IsUtf8Text(bytes))
            throw EBwError(QStringLiteral("Action stream: the name at byte %1 is not UTF-8 text").arg(at));
        return bytes;
    }

    // Every integer width comes back as an int, so AssignSetting sees QMetaType::Int whatever
    // width was stored. The property name is used only in error messages.
    QVariant Value(QByteArrayView property) {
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
    // kLString and kUtf8String are both decoded as UTF-8 with a 4-byte count. kWString counts
    // UTF-16 code units, not bytes.
    QString StringOfTag(quint8 tag, QByteArrayView property) {
        switch (tag) {
        case kString:
            return Utf8Text(Counted<quint8>());
        case kLString:
        case kUtf8String:
            return Utf8Text(Counted<quint32>());
        case kWString: {
            // The count is widened to qint64 before doubling, so a count as large as 0xFFFFFFFF
            // cannot overflow the byte length.
            const QByteArrayView raw = Bytes(qint64(Number<quint32>()) * 2);
            QString text(raw.size() / 2, Qt::Uninitialized);
            for (qsizetype i = 0; i < text.size(); ++i)
                text[i] = QChar(qFromLittleEndian<quint16>(raw.data() + 2 * i));
            ReplaceLoneSurrogates(text);
            return text;
        }
        default:
            throw EBwError(QStringLiteral("Action stream: unsupported value type %1 for property %2")
                               .arg(QString::number(tag), PrintableBytes(property)));
        }
    }
    // Lines follow their own string tags until a kNull. An empty list is kList directly followed
    // by kNull, and a non-string tag inside a list throws.
    QStringList List(QByteArrayView property) {
        QStringList lines;
        for (quint8 tag = Byte(); tag != kNull; tag = Byte())
            lines.append(StringOfTag(tag, property));
        return lines;
    }
};

// The properties of TJobBase and its bases come first in index order, so a job's settings start at
// this index.
int FirstSettingIndex() {
    return TJobBase::staticMetaObject.propertyCount();
}

// Setting names compare without regard to letter case.
QMetaProperty FindSetting(const QMetaObject& meta, QByteArrayView name) {
    // The length test rejects most candidates cheaply; an exact match is tried before the
    // case-blind comparison. When nothing matches, an invalid property is returned.
    for (int i = FirstSettingIndex(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        const char* candidate = property.name();
        if (qsizetype(qstrlen(candidate)) == name.size() &&
            (name == candidate || qstrnicmp(candidate, name.data(), name.size()) == 0))
            return property;
    }
    return {};
}

void AssignSetting(TJobBase& action, QByteArrayView streamedName, const QVariant& value) {
    const QMetaObject& meta = *action.metaObject();
    const QByteArrayView suffix(kListSuffix);
    // The name must be longer than the suffix, so ".Strings" by itself is looked up as a plain
    // name. "Lines.Strings" becomes the list setting "Lines".
    const bool isList = streamedName.size() > suffix.size() &&
                        streamedName.last(suffix.size()).compare(suffix, Qt::CaseInsensitive) == 0;
    const QByteArrayView name = isList ? streamedName.chopped(suffix.size()) : streamedName;
    const auto fail = [&](const QString& why) {
        return EBwError(QStringLiteral("Error reading %1.%2: %3")
                            .arg(QLatin1StringView(meta.className()), PrintableBytes(name), why));
    };
    const QMetaProperty property = FindSetting(meta, name);
    if (!property.isValid())
        throw fail(QStringLiteral("Property %1 does not exist").arg(PrintableBytes(name)));
    const int expected = property.typeId();
    // Types must match exactly, and a list setting must arrive under the suffix while a non-list
    // setting must not. For example, an int setting given a bool throws, and so does a QStringList
    // sent without ".Strings".
    const bool fits = expected == value.typeId() && (expected == QMetaType::QStringList) == isList;
    // A write the property rejects also ends as "Invalid property value".
    if (!fits || !property.write(&action, value))
        throw fail(QStringLiteral("Invalid property value"));
}

// Reads a stream from its signature to its last byte, handing over the class and component names and then
// each stored setting in order. Throws for anything malformed.
template <typename OnObject, typename OnSetting>
void WalkStream(QByteArrayView stream, OnObject onObject, OnSetting onSetting) {
    // Checked before the reader is built, so a stream shorter than 4 bytes fails here.
    if (!stream.startsWith(kSignature))
        throw EBwError(QStringLiteral("Action stream: invalid signature"));
    TStreamReader in(stream);
    in.Bytes(4);
    const QByteArrayView className = in.ShortBytes();
    // Only the class name must be non-empty; the component name may be empty.
    if (className.isEmpty())
        throw EBwError(QStringLiteral("Action stream: empty class name"));
    onObject(className, in.ShortBytes());
    // The settings end at a zero-length name, which is the first of the two 0 bytes
    // EncodeActionStream writes.
    for (QByteArrayView name = in.ShortBytes(); !name.isEmpty(); name = in.ShortBytes()) {
        const QVariant value = in.Value(name);
        onSetting(name, value);
    }
    // The second 0 byte marks the absence of child objects; any other byte means nested objects,
    // which are refused.
    if (in.Byte() != kNull)
        throw EBwError(QStringLiteral("Action stream: %1 holds child objects").arg(PrintableBytes(className)));
    if (!in.AtEnd())
        throw EBwError(
            QStringLiteral("Action stream: unexpected bytes after the end of %1").arg(PrintableBytes(className)));
}

} // namespace

// Property names are written as given, so a list's name must already carry ".Strings". The layout
// is the signature, the class name, the component name, each name and its value, a 0 byte ending
// the settings and a 0 byte ending the children.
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

// Nothing is checked against a class, so any well-formed stream decodes; names are plain UTF-8 and
// values keep their tagged types.
TStreamedObject DecodeActionStream(QByteArrayView stream) {
    TStreamedObject object;
    WalkStream(
        stream,
        [&](QByteArrayView className, QByteArrayView component) {
            object.ClassName = QString::fromUtf8(className);
            object.ComponentName = QString::fromUtf8(component);
        },
        [&](QByteArrayView name, const QVariant& value) {
            object.Properties.append({QString::fromUtf8(name), value});
        });
    return object;
}

// Only stored settings are written, in declaration order, and the component name stays empty.
// Lists get the suffix and are skipped when empty, texts are skipped when empty, and ints and
// bools are always written, even when 0 or false.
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

// The class is looked up by the stream's class name, and the component name is ignored. Settings
// missing from the stream keep their constructor values; a repeated setting overwrites the earlier
// one. If an assignment throws, the half-built job is freed with the unique_ptr.
TJobPtr ReadActionStream(QByteArrayView stream) {
    TJobPtr action;
    WalkStream(
        stream,
        [&](QByteArrayView className, QByteArrayView) {
            const QMetaObject* meta = FindActionClass(className);
            if (!meta)
                throw EBwError(QStringLiteral("Class %1 not found").arg(PrintableBytes(className)));
            // WalkStream calls onObject before any setting, so `action` is set before
            // AssignSetting dereferences it.
            action = CreateAction(*meta);
        },
        [&](QByteArrayView name, const QVariant& value) { AssignSetting(*action, name, value); });
    return action;
}
