/*
 * Extracts a piece of text into a variable. Cut expands references in the text and in both tags,
 * writing the results back into the row's own fields. It then stores what Extract finds between
 * the first start tag and the next end tag after it, and logs the expanded inputs and the result
 * variable's name.
 */
#include "actions/variables/Inbetween.h"

#include "engine/TextPane.h"
#include "engine/VariableManager.h"

namespace {

// Empty text when either tag is empty or not found.
QString Extract(const QString& text, const QString& startTag, const QString& endTag) {
    if (startTag.isEmpty() || endTag.isEmpty())
        return {};
    const qsizetype start = text.indexOf(startTag);
    if (start < 0)
        return {};
    // The end tag is searched for only after the start tag. So in "[a] [b]" with the tags "[" and
    // "]", the piece is "a".
    const QStringView rest = QStringView(text).sliced(start + startTag.size());
    const qsizetype end = rest.indexOf(endTag);
    if (end < 0)
        return {};
    // The same trimming as variable names: blanks and control characters at both ends.
    return TVariableManager::NormalizeName(rest.left(end));
}

QString Summary(const TInbetween& action) {
    return action.StartString + QStringLiteral(" -> %") + action.Variable + u'%';
}

} // namespace

TInbetween::TInbetween() {
    SetActionName(QStringLiteral("Inbetween"));
}

bool TInbetween::Execute() {
    return CatchInto(Error, [&] {
        Cut();
        return true;
    });
}

void TInbetween::Cut() {
    // Expansion overwrites the fields, so a second run of the same row starts from already
    // expanded text.
    StartString = Substitute(StartString);
    StartTag = Substitute(StartTag);
    EndTag = Substitute(EndTag);
    // A missing or empty tag stores empty text instead of failing the row.
    StoreVariable(Variable, Extract(StartString, StartTag, EndTag));
    OutputPane->AddLine(QStringLiteral("Inbetween: ") + StartString + QStringLiteral(" -> ") + StartTag +
                        QStringLiteral(", ") + EndTag);
    // Only the result variable's name is logged, not the piece itself.
    OutputPane->AddLine(QStringLiteral("Inbetween - Result: ") + Variable);
}

void TInbetween::SetupProperties(TPropertyPage& page) {
    using namespace PageLayout;
    // The four rows start at FirstTop and are 50 pixels apart.
    constexpr int rowStep = 50; // closer than the usual rows
    page.AddLabelledEdit(QStringLiteral("String Variable"), QStringLiteral("StringEdit"), QStringLiteral("StartString"),
                         FirstTop);
    page.AddLabelledEdit(QStringLiteral("Start Tag"), QStringLiteral("StartEdit"), QStringLiteral("StartTag"),
                         FirstTop + rowStep);
    page.AddLabelledEdit(QStringLiteral("End Tag"), QStringLiteral("EndEdit"), QStringLiteral("EndTag"),
                         FirstTop + 2 * rowStep);
    page.AddLabelledEdit(QStringLiteral("Result Variable"), QStringLiteral("VarEdit"), QStringLiteral("Variable"),
                         FirstTop + 3 * rowStep);
}

TActionKind InbetweenKind() {
    return DialogKind<TInbetween>(QStringLiteral("Inbetween"), SummaryOf(&Summary));
}
