/*
 * A global pointer holds the services in use, starting at a headless instance whose dialogs all
 * answer as cancelled. Each scope sets it and restores the previous pointer, so nested scopes must
 * end in reverse order.
 */
#include "engine/UiServices.h"

namespace {

THeadlessUiServices g_headless;
UiServices* g_current = &g_headless;

} // namespace

void THeadlessUiServices::ShowMessage(TMessageKind, const QString&) {}

bool THeadlessUiServices::AskYesNo(const QString&) {
    return false;
}

std::optional<QString> THeadlessUiServices::ChooseFile(const TFileDialogOptions&) {
    return std::nullopt;
}

QString THeadlessUiServices::InputText(const QString&, const QString&, const QString& initial) {
    return initial;
}

bool THeadlessUiServices::EditProperties(TPropertyPage&, const TPropertyDialogContext&) {
    return false;
}

UiServices& TheUiServices() {
    return *g_current;
}

TUiServicesScope::TUiServicesScope(UiServices& services) : m_previous(g_current) {
    g_current = &services;
}

TUiServicesScope::~TUiServicesScope() {
    g_current = m_previous;
}
