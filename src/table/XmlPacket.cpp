/*
 * Writes a table as an XML data packet and reads such a packet back into field definitions and
 * rows. WriteXmlPacket emits one FIELD element per field under METADATA/FIELDS, then one ROW
 * element per row in natural order, with each non-null value as an attribute named after its
 * field. ReadXmlPacket parses with pugixml and requires DATAPACKET to be the only root. It then
 * reads the fields through ReadField and turns each ROW's attributes into values with ParseValue.
 * kTypeNames maps types in both directions, and ValueText and ParseValue share text forms, so a
 * written packet reads back with the same field types; every error goes through Fail, which throws
 * EBwError.
 */
#include "table/DataPacket.h"

#include "core/Error.h"
#include "core/MessageText.h"

#include <QDateTime>
#include <QSet>

#include <pugixml.hpp>

#include <cctype>
#include <cstring>
#include <optional>
#include <utility>

namespace {

// Dates are written with milliseconds and no zone, in local time; ParseValue also accepts the same
// pattern without the ".zzz" part.
constexpr char kDateTimeFormat[] = "yyyy-MM-ddTHH:mm:ss.zzz";

struct TTypeName {
    TFieldType Type;
    const char* FieldType;
    const char* SubType;
};

// The order matters for reading: "i4" with SUBTYPE "Autoinc" meets the AutoInc entry first, while
// a plain "i4" skips that entry (its SubType must match) and lands on Integer. Putting Integer
// first would read every auto-increment field as a plain integer.
constexpr TTypeName kTypeNames[] = {
    {TFieldType::String, "string", nullptr}, {TFieldType::Boolean, "boolean", nullptr},
    {TFieldType::AutoInc, "i4", "Autoinc"},  {TFieldType::Integer, "i4", nullptr},
    {TFieldType::Blob, "bin.hex", "Binary"}, {TFieldType::DateTime, "dateTime", nullptr},
};

// Returns the first entry for the type, so Integer gets the plain "i4" entry, not the Autoinc one;
// a type missing from the table falls back to the string entry.
const TTypeName& NameOf(TFieldType type) {
    for (const auto& name : kTypeNames) {
        if (name.Type == type)
            return name;
    }
    return kTypeNames[0];
}

// Prepares text for a double-quoted attribute value: & < > " become entities and bytes below 0x20
// become decimal references, e.g. tab (9) becomes "&#9;" and NUL becomes "&#0;", so Decoded can
// restore them on reading. Bytes from 0x80 up, such as UTF-8 sequences, are copied unchanged.
void AppendEscaped(QByteArray& out, const QByteArray& text) {
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            if (quint8(c) < 0x20) {
                out += "&#";
                out += QByteArray::number(int(c));
                out += ';';
            } else {
                out += c;
            }
        }
    }
}

// Text form of one non-null value: "TRUE"/"FALSE" for booleans, decimal for integers, base64 for
// blobs, local time in kDateTimeFormat for date-times, all as UTF-8. ParseValue accepts each of
// these forms.
QByteArray ValueText(TFieldType type, const QVariant& value) {
    switch (type) {
    case TFieldType::String:
        return value.toString().toUtf8();
    case TFieldType::Boolean:
        return value.toBool() ? "TRUE" : "FALSE";
    case TFieldType::Integer:
    case TFieldType::AutoInc:
        return QByteArray::number(value.toInt());
    case TFieldType::Blob:
        return value.toByteArray().toBase64();
    case TFieldType::DateTime:
        return value.toDateTime().toLocalTime().toString(QLatin1StringView(kDateTimeFormat)).toUtf8();
    }
    return {};
}

// Prefixes every message, so a caller sees e.g. "XML data packet: no FIELD is declared".
[[noreturn]] void Fail(const QString& what) {
    throw EBwError(QStringLiteral("XML data packet: ") + what);
}

// Any non-hex character yields 16, which fails both the decimal check (below 10) and the hex check
// (below 16) in Referenced.
int DigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 16;
}

// The character a reference names ("amp", "#38", "#x26"), if it is a valid one.
std::optional<char32_t> Referenced(QByteArrayView name) {
    // Only the five predefined XML entities, matched exactly, so "AMP" is not a reference.
    constexpr std::pair<const char*, char32_t> kEntities[] = {
        {"amp", U'&'}, {"lt", U'<'}, {"gt", U'>'}, {"quot", U'"'}, {"apos", U'\''}};
    for (const auto& [entity, code] : kEntities) {
        if (name == entity)
            return code;
    }
    // "#x" starts hex digits after two characters and "#" starts decimal digits after one; any
    // other name, or "#" or "#x" with nothing after it, leaves no digits and is rejected. An
    // upper-case "#X26" counts as decimal, so its 'X' fails as a digit.
    const bool hex = name.startsWith("#x");
    const QByteArrayView digits = name.startsWith('#') ? name.sliced(hex ? 2 : 1) : QByteArrayView();
    if (digits.isEmpty())
        return std::nullopt;
    char32_t code = 0;
    for (const char c : digits) {
        const int digit = DigitValue(c);
        if (digit >= (hex ? 16 : 10))
            return std::nullopt;
        code = code * (hex ? 16 : 10) + char32_t(digit);
        // Checked after each digit, so the code stays at most 0x10FFFF before the next multiply
        // and char32_t cannot overflow; "#1114112" is rejected at its last digit.
        if (code > 0x10FFFF)
            return std::nullopt;
    }
    // Surrogate code points are rejected, but "#0" passes and yields NUL, which text fields may
    // hold.
    if (code >= 0xD800 && code <= 0xDFFF)
        return std::nullopt;
    return code;
}

// The ';' that ends the reference starting at the '&' at `p`, or null when none follows its name.
const char* ReferenceEnd(const char* p) {
    // The name runs over letters, digits and '#': in "&amp;x" it stops at the ';', while "&a b;"
    // stops at the space, so no end is found and the '&' is copied as written.
    const char* end = p + 1;
    while (std::isalnum(static_cast<unsigned char>(*end)) || *end == '#')
        ++end;
    return *end == ';' ? end : nullptr;
}

// Attribute values are parsed without pugixml's reference decoding, which would end a value at a decoded NUL
// character that a text field may hold; they are decoded here instead. An invalid reference stays as written.
QByteArray Decoded(const char* raw) {
    // Without any '&' the value needs no decoding and is copied as is.
    if (!std::strchr(raw, '&'))
        return QByteArray(raw);
    QByteArray out;
    for (const char* p = raw; *p; ++p) {
        const char* end = *p == '&' ? ReferenceEnd(p) : nullptr;
        const std::optional<char32_t> code = end ? Referenced(QByteArrayView(p + 1, end)) : std::nullopt;
        if (code) {
            // A code point above 0x7F appends several UTF-8 bytes, e.g. "#233" gives two. Setting
            // p to the ';' lets the loop's ++p step past the reference.
            out += QString::fromUcs4(&*code, 1).toUtf8();
            p = end;
        } else {
            out += *p;
        }
    }
    return out;
}

TFieldDef ReadField(const pugi::xml_node& node, int number) {
    // A missing attribute reads as empty, so a FIELD without attrname fails on the empty-name
    // check below.
    const QByteArray name = Decoded(node.attribute("attrname").value());
    const QByteArray fieldType = Decoded(node.attribute("fieldtype").value());
    const QByteArray subType = Decoded(node.attribute("SUBTYPE").value());
    if (name.isEmpty())
        Fail(QStringLiteral("FIELD %1 has no attrname").arg(number));
    TFieldDef def;
    def.Name = QString::fromUtf8(name);
    if (!IsPacketFieldName(def.Name))
        Fail(QStringLiteral("field %1 does not have an XML name").arg(Quoted(def.Name)));
    const TTypeName* match = nullptr;
    for (const auto& candidate : kTypeNames) {
        // SUBTYPE is compared only when the candidate has one, so a SUBTYPE on a string, boolean
        // or date-time field is ignored.
        if (fieldType == candidate.FieldType && (!candidate.SubType || subType == candidate.SubType)) {
            match = &candidate;
            break;
        }
    }
    if (!match)
        Fail(QStringLiteral("field %1 has the unsupported type %2").arg(Quoted(def.Name), QuotedBytes(fieldType)));
    def.Type = match->Type;
    if (def.Type == TFieldType::String) {
        bool ok = true;
        const pugi::xml_attribute width = node.attribute("WIDTH");
        // No WIDTH means 0, no limit; a value that is not a plain integer, e.g. "10px", clears ok
        // and fails below.
        def.Width = width ? Decoded(width.value()).toInt(&ok) : 0;
        if (!ok || def.Width < 0 || def.Width > 0xFFFF) // the binary form keeps 16 bits
            Fail(QStringLiteral("field %1 has an invalid WIDTH").arg(Quoted(def.Name)));
    }
    return def;
}

QList<TFieldDef> ReadFields(const pugi::xml_node& root) {
    const pugi::xml_node fieldsNode = root.child("METADATA").child("FIELDS");
    if (!fieldsNode)
        Fail(QStringLiteral("<METADATA><FIELDS> is missing"));
    QList<TFieldDef> fields;
    QSet<QString> names;
    for (const pugi::xml_node& node : fieldsNode.children("FIELD")) {
        // The number is the FIELD's 1-based position, used only in the message for a missing
        // attrname.
        TFieldDef def = ReadField(node, int(fields.size()) + 1);
        // Names are kept lower-cased in the set, so "Name" and "NAME" count as one name, matching
        // the table's case-insensitive field lookup.
        if (names.contains(def.Name.toLower()))
            Fail(QStringLiteral("field %1 is declared twice").arg(Quoted(def.Name)));
        names.insert(def.Name.toLower());
        fields.append(def);
    }
    if (fields.isEmpty())
        Fail(QStringLiteral("no FIELD is declared"));
    return fields;
}

QVariant ParseValue(const TFieldDef& def, const QByteArray& text, int row) {
    // The lambda never returns, because Fail throws; the message reads e.g. row 3, field "Count":
    // "x" is not an integer.
    const auto bad = [&](const char* expected) {
        Fail(QStringLiteral("row %1, field %2: %3 is not %4")
                 .arg(row)
                 .arg(Quoted(def.Name), QuotedBytes(text), QLatin1StringView(expected)));
    };
    switch (def.Type) {
    case TFieldType::String:
        return QString::fromUtf8(text);
    case TFieldType::Boolean:
        // Upper or lower case both pass, so "true" and "False" are accepted; anything else,
        // including empty text, fails.
        if (text.compare("TRUE", Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare("FALSE", Qt::CaseInsensitive) != 0)
            bad("TRUE or FALSE");
        return false;
    case TFieldType::Integer:
    case TFieldType::AutoInc: {
        bool ok = false;
        // toInt fails for empty text, other characters or numbers beyond int. Auto-increment
        // fields are parsed like integers, so a packet's own numbers are kept as read.
        const int value = text.toInt(&ok);
        if (!ok)
            bad("an integer");
        return value;
    }
    case TFieldType::Blob: {
        // Invalid base64 characters abort decoding instead of being skipped; empty text decodes to
        // an empty array.
        auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            bad("base64");
        return *decoded;
    }
    case TFieldType::DateTime: {
        const QString value = QString::fromUtf8(text);
        QDateTime when = QDateTime::fromString(value, QLatin1StringView(kDateTimeFormat));
        if (!when.isValid())
            when = QDateTime::fromString(value, QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
        if (!when.isValid())
            bad("a date and time");
        return when;
    }
    }
    return {};
}

// Stray text quoted in a message: its start is enough to recognise it.
QString Excerpt(const QString& text) {
    // Long text is cut to 40 characters with an ellipsis added; shorter text is quoted whole.
    constexpr qsizetype kShown = 40;
    return Quoted(text.size() > kShown ? text.first(kShown) + u'…' : text);
}

// A well-formed document has one root element and outside it only whitespace, comments, processing instructions
// and, before it, a document type declaration: two packets joined, or stray text, are not one packet.
void RequireNothingBesideRoot(const pugi::xml_document& doc, const pugi::xml_node& root) {
    // Flips when the loop passes the root, so each message can tell whether the stray node stood
    // before or after it.
    bool afterRoot = false;
    for (const pugi::xml_node& node : doc.children()) {
        if (node == root) {
            afterRoot = true;
            continue;
        }
        // Where the node's name or text begins.
        const auto where = [&](qsizetype skipped) {
            // skipped is how far the text's first non-space byte lies from its start, so a text
            // node at byte 120 with three leading whitespace bytes is reported at byte 123.
            return QStringLiteral(" at byte %1, %2")
                .arg(node.offset_debug() + skipped)
                .arg(afterRoot ? QStringLiteral("after </DATAPACKET>") : QStringLiteral("before <DATAPACKET>"));
        };
        switch (node.type()) {
        // Fail throws, so neither this case nor the text case falls through to the next.
        case pugi::node_element:
            Fail(QStringLiteral("a second root element <%1>").arg(Printable(QString::fromUtf8(node.name()))) +
                 where(0));
        case pugi::node_pcdata:
        case pugi::node_cdata: {
            const QByteArrayView text(node.value());
            const QByteArrayView shown = text.trimmed();
            Fail(QStringLiteral("text ") + Excerpt(QString::fromUtf8(shown)) + where(shown.data() - text.data()));
        }
        // A document type declaration is allowed only before the root.
        case pugi::node_doctype:
            if (afterRoot)
                Fail(QStringLiteral("a document type declaration") + where(0));
            break;
        // Comments and processing instructions may stand on either side of the root.
        default:
            break;
        }
    }
}

// Matches attribute names exactly, case included, unlike the case-insensitive duplicate check in
// ReadFields; -1 marks an attribute that names no field.
int FieldOfAttribute(const QList<QByteArray>& names, const char* attribute) {
    for (int f = 0; f < names.size(); ++f) {
        if (names[f] == attribute)
            return f;
    }
    return -1;
}

} // namespace

// Field names are checked while the header is built, so a bad name throws before any row is
// written and nothing is returned.
QByteArray WriteXmlPacket(const TMemTable& table) {
    const QList<TFieldDef>& fields = table.Fields();
    QByteArray out;
    // Only a capacity guess: 512 bytes for the header plus 160 per row, to limit reallocation on
    // large tables.
    out.reserve(512 + table.PhysicalCount() * 160);
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
    out += "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>\n";
    QList<QByteArray> names;
    for (const TFieldDef& def : fields) {
        const TTypeName& type = NameOf(def.Type);
        if (!IsPacketFieldName(def.Name))
            Fail(QStringLiteral("field %1 does not have an XML name").arg(Quoted(def.Name)));
        names.append(def.Name.toUtf8());
        out += "<FIELD attrname=\"";
        AppendEscaped(out, names.last());
        out += "\" fieldtype=\"";
        out += type.FieldType;
        out += '"';
        // WIDTH appears only for strings with a positive width; a width of 0 is left out and reads
        // back as 0.
        if (def.Type == TFieldType::String && def.Width > 0)
            out += " WIDTH=\"" + QByteArray::number(def.Width) + '"';
        if (type.SubType)
            out += QByteArray(" SUBTYPE=\"") + type.SubType + '"';
        out += "/>\n";
    }
    out += "</FIELDS><PARAMS/></METADATA>\n<ROWDATA>\n";
    for (int r = 0; r < table.PhysicalCount(); ++r) {
        const TRecordValues& row = table.PhysicalRow(r);
        out += "<ROW";
        for (int f = 0; f < fields.size(); ++f) {
            // A null value gets no attribute at all and reads back as null, because ReadXmlPacket
            // starts every row with null values.
            if (!row[size_t(f)].isValid())
                continue;
            out += ' ';
            // The name goes into the ROW unescaped as an attribute name; only names
            // IsPacketFieldName accepted reach this point.
            out += names[f];
            out += "=\"";
            AppendEscaped(out, ValueText(fields[f].Type, row[size_t(f)]));
            out += '"';
        }
        out += "/>\n";
    }
    out += "</ROWDATA></DATAPACKET>\n";
    return out;
}

TPacket ReadXmlPacket(QByteArrayView data) {
    pugi::xml_document doc;
    // As a fragment, so that text and document types outside the root are kept, to be refused.
    const unsigned options = (pugi::parse_default & ~pugi::parse_escapes) | pugi::parse_fragment | pugi::parse_doctype;
    const pugi::xml_parse_result parsed = doc.load_buffer(data.data(), size_t(data.size()), options);
    if (!parsed)
        Fail(QStringLiteral("%1 at byte %2").arg(QLatin1StringView(parsed.description())).arg(parsed.offset));
    // A buffer with no element yields a null node whose name is empty, so it fails here with "<>"
    // as the root name.
    const pugi::xml_node root = doc.document_element();
    if (std::strcmp(root.name(), "DATAPACKET") != 0)
        Fail(QStringLiteral("the root element is <%1>, not <DATAPACKET>").arg(PrintableBytes(root.name())));
    RequireNothingBesideRoot(doc, root);

    TPacket packet;
    packet.Fields = ReadFields(root);
    QList<QByteArray> names;
    for (const TFieldDef& def : std::as_const(packet.Fields))
        names.append(def.Name.toUtf8());
    int rowNumber = 0;
    // Without a ROWDATA element the loop finds no rows and the packet has fields only; rowNumber
    // is 1-based for messages.
    for (const pugi::xml_node& node : root.child("ROWDATA").children("ROW")) {
        ++rowNumber;
        // Every value starts null; a field without an attribute in this ROW stays null.
        TRecordValues row(size_t(packet.Fields.size()));
        for (const pugi::xml_attribute& attribute : node.attributes()) {
            // Attributes that name no field are skipped without error.
            const int f = FieldOfAttribute(names, attribute.name());
            if (f >= 0)
                row[size_t(f)] = ParseValue(packet.Fields[f], Decoded(attribute.value()), rowNumber);
        }
        packet.Rows.push_back(std::move(row));
    }
    return packet;
}
