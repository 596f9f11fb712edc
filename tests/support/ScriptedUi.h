#pragma once

#include "engine/PropertyPage.h"
#include "engine/UiServices.h"

#include <QList>
#include <QMap>
#include <QQueue>
#include <QStringList>

#include <optional>

// Answers dialogs from a queue prepared by the test and records what was asked. A dialog with no answer
// queued throws, so a test never hangs on an unexpected question. Installs itself for its lifetime.
class TScriptedUi : public UiServices {
public:
    struct TMessage {
        TMessageKind Kind;
        QString Text;
    };
    struct TInputCall {
        QString Caption, Prompt, Initial;
    };
    // OK with these texts (by object name) and list view entries; Cancel when `Ok` is false.
    struct TPropertiesAnswer {
        bool Ok = true;
        QMap<QString, QString> Texts;
        QMap<QString, QList<QStringList>> Entries;
    };

    TScriptedUi();

    void AnswerYesNo(bool yes);
    void AnswerFile(const std::optional<QString>& path);  // nullopt: the user cancels
    void AnswerInput(const std::optional<QString>& text); // nullopt: the user cancels
    void AnswerProperties(const TPropertiesAnswer& answer);
    void CancelProperties() { AnswerProperties({false, {}, {}}); }

    void ShowMessage(TMessageKind kind, const QString& text) override;
    bool AskYesNo(const QString& text) override;
    std::optional<QString> ChooseFile(const TFileDialogOptions& request) override;
    QString InputText(const QString& caption, const QString& prompt, const QString& initial) override;
    bool EditProperties(TPropertyPage& page, const TPropertyDialogContext& context) override;

    QList<TMessage> Messages; // shown boxes need no answer; they are kept for the test to check
    QStringList Questions;
    QList<TFileDialogOptions> FileDialogs;
    QList<TInputCall> InputCalls;
    int PropertiesCalls = 0;
    TPropertyPage LastPage; // as the dialog received it, before the answer was applied
    TPropertyDialogContext LastContext;
    bool AllAnswered() const {
        return m_yesNo.isEmpty() && m_files.isEmpty() && m_inputs.isEmpty() && m_properties.isEmpty();
    }

private:
    QQueue<bool> m_yesNo;
    QQueue<std::optional<QString>> m_files;
    QQueue<std::optional<QString>> m_inputs;
    QQueue<TPropertiesAnswer> m_properties;
    TUiServicesScope m_scope;
};
