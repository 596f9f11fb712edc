/*
 * Builds job tables row by row. Each helper fills an action object with its settings and passes it
 * to Add together with the row name and the summary the editor would show; Add inserts it as the
 * next line. ContinueOnError and Disabled then change a flag of the table's current row by editing
 * and posting it. Table sorts by line and moves to the first row before it hands the table out.
 */
#include "ScriptBuilder.h"

#include "Comment.h"
#include "JumpIfEqual.h"
#include "OutputMessage.h"
#include "Section.h"

TScriptBuilder& TScriptBuilder::Output(const QString& text) {
    TOutputMessage action;
    action.OutString = text;
    // The summary is the text followed by one space.
    return Add(QStringLiteral("OutputMessage"), text + u' ', &action);
}

TScriptBuilder& TScriptBuilder::Note(const QString& text) {
    TComment action;
    action.Comment = text;
    return Add(RowName::Comment, text, &action);
}

TScriptBuilder& TScriptBuilder::Section(const QString& name) {
    TSection action;
    action.SectionName = name;
    return Add(RowName::Section, u'<' + name + u'>', &action);
}

TScriptBuilder& TScriptBuilder::JumpIfEqual(const QString& variable, const QString& value, const QString& section) {
    TJumpIfEqual action;
    action.Variable = variable;
    action.Value = value;
    action.Section = section;
    // For variable X, value 1 and section End, the summary reads X = "1" --> <End>.
    return Add(QStringLiteral("JumpEquals"), QStringLiteral("%1 = \"%2\" --> <%3>").arg(variable, value, section), &action);
}

TScriptBuilder& TScriptBuilder::ClearOutput() {
    // Rows without settings pass no action object.
    return Add(RowName::ClearOutput, QStringLiteral("Clear output"), nullptr);
}

TScriptBuilder& TScriptBuilder::Terminate() {
    return Add(RowName::Terminate, QStringLiteral("Terminate script here"), nullptr);
}

TScriptBuilder& TScriptBuilder::Action(const QString& name, const QString& summary, const TJobBase& action) {
    return Add(name, summary, &action);
}

TScriptBuilder& TScriptBuilder::ContinueOnError() {
    return SetLastRow(m_table.F().Continue, true);
}

TScriptBuilder& TScriptBuilder::Disabled() {
    return SetLastRow(m_table.F().Enabled, false);
}

TJobTable& TScriptBuilder::Table() {
    m_table.OrderByLine();
    m_table.First();
    return m_table;
}

TScriptBuilder& TScriptBuilder::Add(const QString& name, const QString& summary, const TJobBase* action) {
    m_table.InsertActionRow(name, summary, action, m_table.RecordCount() + 1);
    // Rows that create variables get Line written again after insertion with the new row count,
    // for example 3 for the third row.
    if (name == RowName::CreateVariable || name == RowName::CreateListVariable)
        SetLastRow(m_table.F().Line, m_table.RecordCount());
    return *this;
}

TScriptBuilder& TScriptBuilder::SetLastRow(int field, const QVariant& value) {
    m_table.Edit();
    m_table.SetValue(field, value);
    m_table.Post();
    return *this;
}
