/*
 * Defines the section marker, a row whose run does nothing. Its summary "<name>" is what jumps
 * compare against, without regard to case.
 */
#include "actions/flow/Section.h"

namespace {

// Jumps find their section by this summary.
QString Summary(const TSection& action) {
    return u'<' + action.SectionName + u'>';
}

} // namespace

TSection::TSection() {
    SetActionName(QStringLiteral("Section"));
}

bool TSection::Execute() {
    return true;
}

void TSection::SetupProperties(TPropertyPage& page) {
    page.AddLabelledEdit(QStringLiteral("Section name"), QStringLiteral("SectionEdit"), QStringLiteral("SectionName"),
                         PageLayout::FirstTop);
}

TActionKind SectionKind() {
    return DialogKind<TSection>(QStringLiteral("Section"), SummaryOf(&Summary));
}
