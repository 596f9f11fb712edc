#include "SetVariable.h"

#include "TextPane.h"

#include <exception>

TSetVariable::TSetVariable() {
    SetActionName(QStringLiteral("SetVariable"));
}

bool TSetVariable::Execute() {
    try {
        Assign(QStringLiteral("Set Variable: "));
        return true;
    } catch (const std::exception& error) {
        ErrorsPane->AddLine(QString::fromUtf8(error.what()));
        return false;
    }
}
