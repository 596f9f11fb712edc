/*
 * Builds the property dialog: a tab widget with a hand-placed Job tab and a Parameters tab that a
 * TPageRenderer fills, above a strip with OK and Cancel. Execute runs the steps in order: it
 * empties the renderer and gives it the page, then gives the Job tab the context. Only an accepted
 * dialog hands the user's texts back to the page and the Job tab's edits to the table. The Job tab
 * keeps a copy of what it showed, so after OK it writes only the fields that differ from that
 * copy.
 */
#include "editor/PropertyDialog.h"

#include "editor/ObjectNames.h"
#include "engine/JobTable.h"

#include <QCheckBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <limits>

namespace {

// Height of the OK/Cancel strip: 8 pixels above the 25-pixel buttons and 8 below, so 8 + 25 + 8 =
// 41.
constexpr int kStripHeight = 41;
constexpr int kJobLeft = 8;

void SetColour(QWidget& widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget.palette();
    palette.setColor(role, colour);
    widget.setPalette(palette);
}

void AddCaption(const QString& text, int top, QWidget& tab) {
    auto* label = new QLabel(text, &tab);
    label->adjustSize();
    label->move(kJobLeft, top);
}

template <typename T> T* AddBox(const QString& name, const QRect& geometry, QWidget& tab) {
    auto* box = new T(&tab);
    box->setObjectName(name);
    box->setGeometry(geometry);
    return box;
}

// Buttons are 75 by 25 at y 8; OK at 216 and Cancel at 296 leave 5 pixels between them, since 216
// + 75 = 291.
QPushButton* AddStripButton(const QString& name, const QString& caption, int left, QWidget& strip) {
    auto* button = new QPushButton(caption, &strip);
    button->setObjectName(name);
    button->setGeometry(left, 8, 75, 25);
    return button;
}

} // namespace

// The Job tab: the current row's Name, Summary, Enabled, Continue and Line in update mode; the action key,
// read-only, in insert mode.
class TJobTab : public QWidget {
public:
    TJobTab();
    // Must run before each PostChanges: it binds or unbinds the table and records in m_shown what
    // the boxes were filled with.
    void Show(const TPropertyDialogContext& context);
    // Update mode: the fields the user changed go into the current row.
    void PostChanges();

private:
    // The row's five fields as the tab shows them.
    struct TJobValues {
        QString Name, Summary, Line;
        bool Enabled = false, Continue = false;
        bool operator==(const TJobValues&) const = default;
    };

    static TJobValues RowValues(const TJobTable& table);
    TJobValues Values() const;
    void SetValues(const TJobValues& values);
    void SetEditable(bool editable);

    QLineEdit* m_name;
    QPlainTextEdit* m_summary;
    QCheckBox* m_enabled;
    QCheckBox* m_continue;
    QLineEdit* m_line;
    TJobTable* m_table = nullptr; // bound in update mode
    TJobValues m_shown;
};

TJobTab::TJobTab()
    : m_name(AddBox<QLineEdit>(ObjectNames::JobNameEdit, QRect(kJobLeft, 24, 300, 21), *this)),
      m_summary(AddBox<QPlainTextEdit>(ObjectNames::SummaryEdit, QRect(kJobLeft, 72, 570, 89), *this)),
      m_enabled(AddBox<QCheckBox>(ObjectNames::EnabledCheck, QRect(kJobLeft, 176, 200, 17), *this)),
      m_continue(AddBox<QCheckBox>(ObjectNames::ContinueCheck, QRect(kJobLeft, 200, 200, 17), *this)),
      m_line(AddBox<QLineEdit>(ObjectNames::LineNumberEdit, QRect(kJobLeft, 248, 49, 21), *this)) {
    AddCaption(QStringLiteral("Job Name"), 8, *this);
    AddCaption(QStringLiteral("Summary"), 56, *this);
    AddCaption(QStringLiteral("Line"), 232, *this);
    SetColour(*m_name, QPalette::Base, QColor(192, 192, 192));
    SetColour(*m_summary, QPalette::Base, QColor(227, 227, 227));
    m_enabled->setText(QStringLiteral("Enabled"));
    m_continue->setText(QStringLiteral("Continue on Error"));
    m_line->setAlignment(Qt::AlignRight);
    // Only whole numbers from 0 upward are accepted, but the box may still be left empty, which
    // PostChanges stores as null.
    m_line->setValidator(new QIntValidator(0, std::numeric_limits<int>::max(), m_line));
}

void TJobTab::Show(const TPropertyDialogContext& context) {
    // A row is bound only in update mode with a table that has rows; any other context shows the
    // insert layout.
    const bool bound = context.Mode == TEditMode::Update && context.JobTable && !context.JobTable->IsEmpty();
    m_table = bound ? context.JobTable : nullptr;
    m_shown = bound ? RowValues(*m_table) : TJobValues{context.ActionKey, {}, {}, false, false};
    SetValues(m_shown);
    SetEditable(bound);
}

void TJobTab::PostChanges() {
    const TJobValues edited = Values();
    if (!m_table || edited == m_shown)
        return;
    const TJobFields& f = m_table->F();
    // Edit opens the row and Post stores it; since only differing fields are set, a field the user
    // left alone keeps its stored value exactly.
    m_table->Edit();
    if (edited.Name != m_shown.Name)
        m_table->SetValue(f.Name, edited.Name);
    if (edited.Summary != m_shown.Summary)
        m_table->SetValue(f.Summary, edited.Summary);
    if (edited.Enabled != m_shown.Enabled)
        m_table->SetValue(f.Enabled, edited.Enabled);
    if (edited.Continue != m_shown.Continue)
        m_table->SetValue(f.Continue, edited.Continue);
    if (edited.Line != m_shown.Line)
        m_table->SetValue(f.Line, edited.Line.isEmpty() ? QVariant() : QVariant(edited.Line.toInt()));
    m_table->Post();
}

TJobTab::TJobValues TJobTab::RowValues(const TJobTable& table) {
    const TJobFields& f = table.F();
    // A null line reads as an empty string, matching the empty box, so an untouched empty box
    // counts as unchanged.
    const QVariant& line = table.Value(f.Line);
    return {table.AsString(f.Name), table.AsString(f.Summary), line.isNull() ? QString() : line.toString(),
            table.AsBool(f.Enabled), table.AsBool(f.Continue)};
}

TJobTab::TJobValues TJobTab::Values() const {
    return {m_name->text(), m_summary->toPlainText(), m_line->text(), m_enabled->isChecked(), m_continue->isChecked()};
}

void TJobTab::SetValues(const TJobValues& values) {
    m_name->setText(values.Name);
    m_summary->setPlainText(values.Summary);
    m_line->setText(values.Line);
    m_enabled->setChecked(values.Enabled);
    m_continue->setChecked(values.Continue);
}

// In insert mode the name box shows the action to be added: read-only, but in the colours of text to read.
void TJobTab::SetEditable(bool editable) {
    // Read-only rather than disabled keeps the name box in normal text colours; the other four
    // boxes are disabled and show greyed.
    m_name->setReadOnly(!editable);
    for (QWidget* box : std::initializer_list<QWidget*>{m_summary, m_enabled, m_continue, m_line})
        box->setEnabled(editable);
}

// The Job and Parameters tabs are made without a parent and reparented by addTab; m_page is built
// from *m_parameters, which works because m_parameters is declared, and so initialised, before
// m_page.
TPropertyDialog::TPropertyDialog(QWidget* parent)
    : QDialog(parent), m_tabs(new QTabWidget(this)), m_jobTab(new TJobTab), m_parameters(new QWidget),
      m_page(*m_parameters) {
    setObjectName(ObjectNames::PropertyDialog);
    setWindowTitle(QStringLiteral("Properties"));
    resize(600, 495);
    SetColour(*this, QPalette::Window, QColor(208, 208, 216));
    setAutoFillBackground(true);
    m_tabs->setObjectName(ObjectNames::PropertyTabs);
    m_jobTab->setObjectName(ObjectNames::JobTab);
    m_parameters->setObjectName(ObjectNames::ParametersTab);
    m_tabs->addTab(m_jobTab, QStringLiteral("Job"));
    m_tabs->addTab(m_parameters, QStringLiteral("Parameters"));
    // Only the first opening starts on Parameters; Execute never sets the current tab, so later
    // openings keep the one last shown.
    m_tabs->setCurrentWidget(m_parameters);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_tabs);
    layout->addWidget(CreateButtonStrip());
}

QWidget* TPropertyDialog::CreateButtonStrip() {
    auto* strip = new QWidget(this);
    strip->setFixedHeight(kStripHeight);
    QPushButton* ok = AddStripButton(ObjectNames::OkButton, QStringLiteral("OK"), 216, *strip);
    QPushButton* cancel = AddStripButton(ObjectNames::CancelButton, QStringLiteral("Cancel"), 296, *strip);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    return strip;
}

bool TPropertyDialog::Execute(TPropertyPage& page, const TPropertyDialogContext& context) {
    m_page.Clear();
    m_page.Render(page);
    m_jobTab->Show(context);
    // Cancel or closing the window returns before either read-back, leaving both the page and the
    // row as they were.
    if (exec() != QDialog::Accepted)
        return false;
    m_page.ReadBack(page);
    m_jobTab->PostChanges();
    return true;
}
