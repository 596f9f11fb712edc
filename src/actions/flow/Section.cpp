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
    using namespace PageLayout;
    page.AddLabel(QStringLiteral("Section name"), FirstTop);
    page.AddEdit(QStringLiteral("SectionEdit"), QStringLiteral("SectionName"), Below(FirstTop));
}

TActionKind SectionKind() {
    return DialogKind<TSection>(QStringLiteral("Section"), SummaryOf(&Summary));
}
