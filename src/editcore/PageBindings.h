#pragma once

class QObject;
class TPropertyPage;

// Moves an action's settings into the page's bound controls and back, by each control's binding.
void SettingsToPage(const QObject& action, TPropertyPage& page);
void PageToSettings(const TPropertyPage& page, QObject& action);
