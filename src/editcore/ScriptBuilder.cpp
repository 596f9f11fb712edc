/*
 * Builds job tables in code by replaying the editor's insert path with canned dialog answers. Each
 * Use installs a TPresetAnswers object for the length of the call, so the property dialog is
 * confirmed with the given control texts and entries. It then runs a TExecAction in insert mode
 * and stamps the new row's Line field with the row count. The other methods wrap Use or insert
 * directly, and the row flags apply to whichever row was added last.
 */
#include "editcore/ScriptBuilder.h"

#include "core/Error.h"
#include "editcore/EditDispatcher.h"
#include "engine/PropertyPage.h"
#include "engine/UiServices.h"

namespace {

// Confirms the property dialog with texts fixed in advance; other dialogs answer as cancelled.
class TPresetAnswers : public THeadlessUiServices {
public:
    // Members are initialised in declaration order, so m_scope is built only after both references
    // are bound.
    TPresetAnswers(const TScriptBuilder::TTexts& texts, const TScriptBuilder::TEntries& entries)
        : m_texts(texts), m_entries(entries), m_scope(*this) {}

    bool EditProperties(TPropertyPage& page, const TPropertyDialogContext&) override {
        for (auto text = m_texts.cbegin(); text != m_texts.cend(); ++text)
            page.SetText(text.key(), text.value());
        for (auto entries = m_entries.cbegin(); entries != m_entries.cend(); ++entries)
            page.Control(entries.key()).Entries = entries.value();
        return true;
    }

private:
    // These are references, not copies: the maps passed to Use must outlive this object, and they
    // do because it lives only inside Use.
    const TScriptBuilder::TTexts& m_texts;
    const TScriptBuilder::TEntries& m_entries;
    TUiServicesScope m_scope;
};

} // namespace

TScriptBuilder& TScriptBuilder::Use(const QString& key, const TTexts& texts, const TEntries& entries) {
    const TPresetAnswers answers(texts, entries);
    // The counter handed in is the row count plus one, and an insert may add one more.
    // NumberLastRow then overwrites Line, so the stored line is the row count after the insert.
    if (!TExecAction(m_table, key, m_table.RecordCount() + 1, TEditMode::Insert).OpenEditor())
        throw EBwError(QStringLiteral("No action can be used under the name \"%1\"").arg(key));
    return NumberLastRow();
}

TScriptBuilder& TScriptBuilder::Output(const QString& text) {
    return Use(QStringLiteral("OutputMessage"), {{QStringLiteral("MsgEdit"), text}});
}

TScriptBuilder& TScriptBuilder::Note(const QString& text) {
    return Use(QStringLiteral("Comment"), {{QStringLiteral("CommentEdit"), text}});
}

TScriptBuilder& TScriptBuilder::Section(const QString& name) {
    return Use(QStringLiteral("Section"), {{QStringLiteral("SectionEdit"), name}});
}

TScriptBuilder& TScriptBuilder::JumpIfEqual(const QString& variable, const QString& value, const QString& section) {
    return Use(QStringLiteral("JumpEqual"), {{QStringLiteral("VarEdit"), variable},
                                             {QStringLiteral("ValEdit"), value},
                                             {QStringLiteral("SecEdit"), section}});
}

TScriptBuilder& TScriptBuilder::ClearOutput() {
    return Use(RowName::ClearOutput);
}

TScriptBuilder& TScriptBuilder::Terminate() {
    return Use(RowName::Terminate);
}

TScriptBuilder& TScriptBuilder::Action(const QString& name, const QString& summary, const TJobBase& action) {
    m_table.InsertActionRow(name, summary, &action, 0);
    return NumberLastRow();
}

TScriptBuilder& TScriptBuilder::ContinueOnError() {
    return SetLastRow(m_table.F().Continue, true);
}

TScriptBuilder& TScriptBuilder::Disabled() {
    return SetLastRow(m_table.F().Enabled, false);
}

TJobTable& TScriptBuilder::Table() {
    // Callers get the table sorted by Line, so rows appear in the order they were added, wherever
    // each one went in.
    m_table.OrderByLine();
    m_table.First();
    return m_table;
}

// The row just added is current, also when it went in front of the others.
TScriptBuilder& TScriptBuilder::NumberLastRow() {
    return SetLastRow(m_table.F().Line, m_table.RecordCount());
}

TScriptBuilder& TScriptBuilder::SetLastRow(int field, const QVariant& value) {
    m_table.Edit();
    m_table.SetValue(field, value);
    m_table.Post();
    return *this;
}
