/*
 * A script action whose Execute does nothing and always returns true.
 */
#include "Section.h"

TSection::TSection() {
    SetActionName(QStringLiteral("Section"));
}

bool TSection::Execute() {
    return true;
}
