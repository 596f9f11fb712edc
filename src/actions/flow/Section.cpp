#include "actions/flow/Section.h"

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
