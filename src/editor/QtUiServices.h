#pragma once

#include "engine/UiServices.h"

#include <QStringList>

#include <memory>

class TPropertyDialog;

// The editor's dialogs: Qt's message boxes, file dialogs and input box, and the one property dialog.
// Each dialog belongs to the window active when it opens.
class TQtUiServices : public UiServices {
public:
    TQtUiServices();
    ~TQtUiServices() override;
    TQtUiServices(const TQtUiServices&) = delete;
    TQtUiServices& operator=(const TQtUiServices&) = delete;

    void ShowMessage(TMessageKind kind, const QString& text) override;
    bool AskYesNo(const QString& text) override;
    std::optional<QString> ChooseFile(const TFileDialogOptions& request) override;
    QString InputText(const QString& caption, const QString& prompt, const QString& initial) override;
    bool EditProperties(TPropertyPage& page, const TPropertyDialogContext& context) override;

private:
    std::unique_ptr<TPropertyDialog> m_properties; // created on first use, kept so it opens on the tab last shown
};

// A "Description|pattern|..." filter as Qt's name filters, "Description (pattern pattern)".
QStringList QtNameFilters(const QString& filter);
