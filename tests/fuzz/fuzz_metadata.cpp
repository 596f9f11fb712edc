// The metadata text of a script document and the building blocks of its reader.
#include "engine/ScriptMetadata.h"
#include "fuzz_support.h"

#include <QDateTime>
#include <QStringList>

#include <cstddef>
#include <cstdint>

namespace {

const QStringList kKeys = {QStringLiteral("Title"), QStringLiteral("Description"), QStringLiteral("SavedOn"),
                           QStringLiteral("Categories")};

// Positions worth starting at: the edges of the text and its first double quotes.
QList<int> Positions(const QString& text) {
    const int size = int(text.size());
    QList<int> positions = {-1, 0, 1, size, size + 1};
    for (int i = 0; i < size && positions.size() < 40; ++i) {
        if (text[i] == u'"')
            positions.append(i + 1);
    }
    return positions;
}

void CheckBlocks(const QString& text) {
    const int size = int(text.size());
    for (const int start : Positions(text)) {
        int pos = start;
        const bool inside = SkipJsonWhitespace(text, pos);
        if (pos < start || inside != (pos >= 1 && pos <= size))
            FuzzFailure("SkipJsonWhitespace moved back or misreports the position");
        pos = start;
        QString value;
        if (ReadJsonStringLiteral(text, pos, value) ? pos <= start || pos > size + 1 : pos != start)
            FuzzFailure("ReadJsonStringLiteral left the position outside the text");
        QDateTime when;
        ParseSavedOn(value, when);
    }
    for (const QString& key : kKeys) {
        const int pos = FindJsonKey(text, key);
        if (pos < 0 || pos > size)
            FuzzFailure("FindJsonKey gave a position outside the text");
        QString value;
        if (!ReadJsonString(text, key, value) && !value.isEmpty())
            FuzzFailure("ReadJsonString found nothing but gave a value");
        QStringList list;
        ReadJsonStringArray(text, key, list);
    }
}

void CheckSavedOn(const QString& text) {
    QDateTime when;
    if (ParseSavedOn(text, when) != when.isValid())
        FuzzFailure("ParseSavedOn reports success for an invalid date-time, or failure for a valid one");
}

// Whatever the title, the text Save writes gives it back. The other members are looked up by the first
// occurrence of their quoted key anywhere in the text, so a title ending in "SavedOn may hide that member.
void CheckTitleRoundTrip(const QString& title) {
    QString readTitle, description;
    QDateTime readSavedOn;
    QStringList categories;
    ParseScriptMetadata(BuildScriptMetadata(title, QDateTime(QDate(2025, 12, 28), QTime(14, 5, 9))), readTitle,
                        description, readSavedOn, categories);
    if (readTitle != title || !categories.isEmpty())
        FuzzFailure("a saved title does not read back:", title);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    QString title, description;
    QDateTime savedOn;
    QStringList categories = {QStringLiteral("left over")};
    ParseScriptMetadata(text, title, description, savedOn, categories);
    if (categories.contains(QStringLiteral("left over")) && !text.contains(QStringLiteral("left over")))
        FuzzFailure("ParseScriptMetadata did not clear the categories");
    CheckBlocks(text);
    CheckSavedOn(text);
    CheckTitleRoundTrip(text);
    return 0;
}
