/*
 * Stands in for the dialog services in tests. The Answer calls queue replies. Each dialog method
 * records its request, then takes the next reply of its own kind, or throws EBwError when none is
 * queued. The queues of different kinds are independent, so only the order within one kind
 * matters.
 */
#include "support/ScriptedUi.h"

#include "core/Error.h"

// m_scope is the last member, so the queues exist before the scope installs this object, and they
// outlive its removal.
TScriptedUi::TScriptedUi() : m_scope(*this) {}

void TScriptedUi::AnswerYesNo(bool yes) {
    m_yesNo.enqueue(yes);
}

void TScriptedUi::AnswerFile(const std::optional<QString>& path) {
    m_files.enqueue(path);
}

void TScriptedUi::ShowMessage(TMessageKind kind, const QString& text) {
    Messages.append({kind, text});
}

bool TScriptedUi::AskYesNo(const QString& text) {
    // The question is recorded before the queue check, so an unexpected question still shows in
    // Questions when the call throws.
    Questions.append(text);
    if (m_yesNo.isEmpty())
        throw EBwError(QStringLiteral("Unexpected question: ") + text);
    return m_yesNo.dequeue();
}

std::optional<QString> TScriptedUi::ChooseFile(const TFileDialogOptions& request) {
    FileDialogs.append(request);
    if (m_files.isEmpty())
        throw EBwError(QStringLiteral("Unexpected file dialog: ") + request.Title);
    return m_files.dequeue();
}

void TScriptedUi::AnswerInput(const std::optional<QString>& text) {
    m_inputs.enqueue(text);
}

void TScriptedUi::AnswerProperties(const TPropertiesAnswer& answer) {
    m_properties.enqueue(answer);
}

QString TScriptedUi::InputText(const QString& caption, const QString& prompt, const QString& initial) {
    InputCalls.append({caption, prompt, initial});
    if (m_inputs.isEmpty())
        throw EBwError(QStringLiteral("Unexpected input box: ") + caption);
    // A queued nullopt stands for Cancel and returns the initial text unchanged.
    return m_inputs.dequeue().value_or(initial);
}

bool TScriptedUi::EditProperties(TPropertyPage& page, const TPropertyDialogContext& context) {
    ++PropertiesCalls;
    // The page and context are copied before the answer is applied, and also when no answer is
    // queued and the call throws.
    LastPage = page;
    LastContext = context;
    if (m_properties.isEmpty())
        throw EBwError(QStringLiteral("Unexpected property dialog for ") + context.ActionKey);
    const TPropertiesAnswer answer = m_properties.dequeue();
    // Texts go in first, then list entries, each map in key order. Both are applied whatever Ok
    // is; CancelProperties queues empty maps, so it changes nothing.
    for (auto text = answer.Texts.cbegin(); text != answer.Texts.cend(); ++text)
        page.SetText(text.key(), text.value());
    for (auto entries = answer.Entries.cbegin(); entries != answer.Entries.cend(); ++entries)
        page.Control(entries.key()).Entries = entries.value();
    return answer.Ok;
}
