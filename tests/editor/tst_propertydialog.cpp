/*
 * Tests the property dialog and the renderer it uses. A TPropertyPage describes controls;
 * TPageRenderer builds widgets from it on a tab, ReadBack copies the widget values into the page,
 * and Clear removes the widgets. The helpers turn both a page description and the widgets built
 * from it into one-line strings, so a whole tab compares as one list. The dialog tests run
 * TPropertyDialog::Execute with a zero-delay timer standing in for the user. The Job tab tests
 * check how a job table row is shown and written back in Insert and Update modes. initTestCase
 * registers all actions first, because pages come from the registry.
 */
#include "Contrast.h"
#include "ModalAnswer.h"
#include "actions/AllActions.h"
#include "actions/output/OutputMessage.h"
#include "core/Error.h"
#include "editcore/EditDispatcher.h"
#include "editor/ObjectNames.h"
#include "editor/PageRenderer.h"
#include "editor/PropertyDialog.h"
#include "editor/QtUiServices.h"
#include "engine/ActionRegistry.h"
#include "engine/JobTable.h"
#include "support/ScriptedUi.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Formats a rectangle as "left,top WxH". For example, QRect(5, 180, 402, 150) gives "5,180
// 402x150".
QString Box(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height());
}

// One line per widget, in the form both sides of the comparison can produce:
//   QLabel 'Caption' left,top                 (labels size themselves)
//   QLineEdit Name left,top WxH
//   QTreeWidget Name left,top WxH [Column|Column] rows flat
//   QToolButton Name '...' left,top WxH flat
QString ExpectedWidget(const TPageControl& control) {
    const QString box = Box(control.Geometry);
    // Labels give only their position, because they size themselves. List views always expect "
    // rows flat", so every rendered list must select whole rows and hide its root decoration.
    // RenderedWidget adds those words only when the widget really behaves that way.
    switch (control.Kind) {
    case TControlKind::Label:
        return QStringLiteral("QLabel '%1' %2,%3")
            .arg(control.Caption)
            .arg(control.Geometry.left())
            .arg(control.Geometry.top());
    case TControlKind::Edit:
        return QStringLiteral("QLineEdit %1 %2").arg(control.ObjectName, box);
    case TControlKind::Memo:
        return QStringLiteral("QPlainTextEdit %1 %2").arg(control.ObjectName, box);
    case TControlKind::ListView:
        return QStringLiteral("QTreeWidget %1 %2 [%3] rows flat")
            .arg(control.ObjectName, box, control.Columns.join(u'|'));
    case TControlKind::PickerButton:
        return QStringLiteral("QToolButton %1 '%2' %3 flat").arg(control.ObjectName, control.Caption, box);
    case TControlKind::ListButton:
        return QStringLiteral("QPushButton %1 '%2' %3").arg(control.ObjectName, control.Caption, box);
    }
    // A kind outside the switch yields this string, which no rendered widget produces, so the
    // comparison fails.
    return QStringLiteral("unknown");
}

// Joins the header titles with "|" in column order, the same format ExpectedWidget builds from
// Columns.
QString HeaderTexts(const QTreeWidget& list) {
    QStringList titles;
    for (int column = 0; column < list.columnCount(); ++column)
        titles.append(list.headerItem()->text(column));
    return titles.join(u'|');
}

// Edits and memos reach the last fallback line. It uses the class name, so they print as
// "QLineEdit name box" or "QPlainTextEdit name box", which matches ExpectedWidget's lines for
// them.
QString RenderedWidget(const QWidget& widget) {
    const QString box = Box(widget.geometry());
    const QString name = widget.objectName();
    if (auto* label = qobject_cast<const QLabel*>(&widget))
        return QStringLiteral("QLabel '%1' %2,%3").arg(label->text()).arg(widget.x()).arg(widget.y());
    if (auto* list = qobject_cast<const QTreeWidget*>(&widget)) {
        const bool rows = list->selectionBehavior() == QAbstractItemView::SelectRows;
        return QStringLiteral("QTreeWidget %1 %2 [%3]%4%5")
            .arg(name, box, HeaderTexts(*list), rows ? QStringLiteral(" rows") : QString(),
                 list->rootIsDecorated() ? QString() : QStringLiteral(" flat"));
    }
    if (auto* tool = qobject_cast<const QToolButton*>(&widget))
        return QStringLiteral("QToolButton %1 '%2' %3%4")
            .arg(name, tool->text(), box, tool->autoRaise() ? QStringLiteral(" flat") : QString());
    if (auto* button = qobject_cast<const QPushButton*>(&widget))
        return QStringLiteral("QPushButton %1 '%2' %3").arg(name, button->text(), box);
    return QStringLiteral("%1 %2 %3").arg(QLatin1String(widget.metaObject()->className()), name, box);
}

// Walks the tab's direct children in creation order and skips non-widget objects. The comparison
// therefore also checks that widgets are created in the page's control order and that no extra
// widget is added.
QStringList Rendered(const QWidget& tab) {
    QStringList lines;
    for (const QObject* child : tab.children())
        if (child->isWidgetType())
            lines.append(RenderedWidget(*static_cast<const QWidget*>(child)));
    return lines;
}

// Fills a fresh page from the registered kind for key, so it depends on RegisterAllActions having
// run.
TPropertyPage PageOf(const QString& key) {
    TPropertyPage page;
    TheActionRegistry().Kind(key).Page(page);
    return page;
}

// A file edit with its "..." button, holding `text`.
TPropertyPage FilePickerPage(TStartFolder start, const QString& text) {
    TPropertyPage page;
    // The picker attaches to "FileEdit". Its button is found later as "FileEditPicker", the edit's
    // name with "Picker" appended.
    page.AddEdit(QStringLiteral("FileEdit"), QStringLiteral("FileName"), 27).Text = text;
    page.AddPicker(QStringLiteral("FileEdit"), {TPickerKind::OpenFile, QStringLiteral("Select a file"), {}, {}, start});
    return page;
}

// Throws an error naming the widget instead of returning null, so a missing widget fails the test
// with a readable message. findChild searches the whole tree below parent.
template <typename T> T& Child(const QWidget& parent, const QString& name) {
    T* child = parent.findChild<T*>(name);
    if (!child)
        throw EBwError(QStringLiteral("No widget ") + name);
    return *child;
}

// Goes through QAbstractButton, so it clicks push buttons, tool buttons and check boxes alike.
void Click(const QWidget& parent, const QString& name) {
    Child<QAbstractButton>(parent, name).click();
}

// Copies every widget's value into page first, then returns the rows of the named list. The list
// must exist in page.
QList<QStringList> ReadBackEntries(const TPageRenderer& renderer, TPropertyPage& page, const QString& list) {
    renderer.ReadBack(page);
    return page.Find(list)->Entries;
}

// Runs the dialog; `user` acts on it while it is open and closes it.
bool RunDialog(TPropertyDialog& dialog, TPropertyPage& page, const TPropertyDialogContext& context,
               std::function<void(TPropertyDialog&)> user) {
    // The zero-delay call runs once Execute's event loop is going, so user acts on the open
    // dialog. user must close the dialog, or Execute does not return. It is captured by value, so
    // the queued call holds its own copy.
    QTimer::singleShot(0, &dialog, [&dialog, user] { user(dialog); });
    return dialog.Execute(page, context);
}

// Returns the object name of the page widget shown, for example ObjectNames::ParametersTab.
QString CurrentTab(const TPropertyDialog& dialog) {
    return Child<QTabWidget>(dialog, ObjectNames::PropertyTabs).currentWidget()->objectName();
}

// The Job tab as shown: "Name|Summary|Enabled|Continue|Line", and whether its boxes can be edited.
QString JobTabShown(const TPropertyDialog& dialog) {
    // Check boxes read as on or off, so the string has the same shape as RowShown and the two can
    // be compared directly.
    return QStringList{Child<QLineEdit>(dialog, ObjectNames::JobNameEdit).text(),
                       Child<QPlainTextEdit>(dialog, ObjectNames::SummaryEdit).toPlainText(),
                       Child<QCheckBox>(dialog, ObjectNames::EnabledCheck).isChecked() ? "on" : "off",
                       Child<QCheckBox>(dialog, ObjectNames::ContinueCheck).isChecked() ? "on" : "off",
                       Child<QLineEdit>(dialog, ObjectNames::LineNumberEdit).text()}
        .join(u'|');
}

// Gives true only when the name box is not read-only and all five Job tab widgets are enabled.
// Either a read-only name or one disabled widget makes it false.
bool JobTabEditable(const TPropertyDialog& dialog) {
    bool editable = !Child<QLineEdit>(dialog, ObjectNames::JobNameEdit).isReadOnly();
    for (const QString& name : {ObjectNames::JobNameEdit, ObjectNames::SummaryEdit, ObjectNames::EnabledCheck,
                                ObjectNames::ContinueCheck, ObjectNames::LineNumberEdit})
        editable = editable && Child<QWidget>(dialog, name).isEnabled();
    return editable;
}

// How well the action name reads in its box on the Job tab.
double NameContrast(const TPropertyDialog& dialog) {
    // Switches to the Job tab before grabbing the name box. The 3-pixel inset leaves the box's
    // frame out of the measured area.
    Child<QTabWidget>(dialog, ObjectNames::PropertyTabs).setCurrentIndex(0);
    auto& name = Child<QLineEdit>(dialog, ObjectNames::JobNameEdit);
    return TextContrast(name.grab().toImage(), name.rect().adjusted(3, 3, -3, -3));
}

// The current row as "Name|Summary|Enabled|Continue|Line".
QString RowShown(const TJobTable& table) {
    // Reads the current row in the same field order and on/off form as JobTabShown.
    const TJobFields& f = table.F();
    return QStringList{table.AsString(f.Name), table.AsString(f.Summary), table.AsBool(f.Enabled) ? "on" : "off",
                       table.AsBool(f.Continue) ? "on" : "off", table.AsString(f.Line)}
        .join(u'|');
}

// The summary is the text plus a trailing space, so "hello" is stored as "hello ", which is why
// the expected rows read "hello |".
void AddMessageRow(TJobTable& table, const QString& text) {
    TOutputMessage message;
    message.OutString = text;
    AddActionRow(table, QStringLiteral("OutputMessage"), text + u' ', &message);
}

} // namespace

class TstPropertyDialog : public QObject {
    Q_OBJECT

private slots:
    // Runs once for the whole class. Every PageOf call and the rows of
    // everyPageRendersItsControls_data read the registry it fills.
    void initTestCase() { RegisterAllActions(); }

    // The renderer.
    void everyPageRendersItsControls_data();
    void everyPageRendersItsControls();
    void textsShowAndReadBack();
    void clearFreesThePageAndItsPickers();
    void pickerFillsItsEdit_data();
    void pickerFillsItsEdit();
    void pickerStartFolder_data();
    void pickerStartFolder();
    void pickerAsksForThePagesFile_data();
    void pickerAsksForThePagesFile();
    void listButtonsAddAndDelete();

    // The dialog.
    void dialogLayout();
    void dialogResult_data();
    void dialogResult();
    void eachPageStartsOnAnEmptyTab();
    void opensOnTheTabLastShown();
    void jobTabInInsertMode();
    void jobTabInUpdateMode_data();
    void jobTabInUpdateMode();
    void jobTabChangesSurviveTheRowRewrite();
};

// Adds one row per registered kind that has a Page, named by the kind's first key. Kinds without a
// page are skipped.
void TstPropertyDialog::everyPageRendersItsControls_data() {
    QTest::addColumn<QString>("key");
    for (const TActionKind* kind : TheActionRegistry().Kinds())
        if (kind->Page)
            QTest::newRow(qPrintable(kind->Keys.constFirst())) << kind->Keys.constFirst();
}

// Compares each control with the widget built for it, one to one and in order.
void TstPropertyDialog::everyPageRendersItsControls() {
    QFETCH(QString, key);
    const TPropertyPage page = PageOf(key);
    QWidget tab;
    TPageRenderer(tab).Render(page);

    QStringList expected;
    for (const TPageControl& control : page.Controls())
        expected.append(ExpectedWidget(control));
    QCOMPARE(Rendered(tab), expected);
}

// Render must show each page value. After the widgets are edited, ReadBack writes the new values
// back: the memo keeps its trailing newline, and a list row added with an empty second cell reads
// back as an empty string.
void TstPropertyDialog::textsShowAndReadBack() {
    TPropertyPage page;
    page.AddEdit(QStringLiteral("NameEdit"), QStringLiteral("Name"), 27).Text = QStringLiteral("first");
    page.AddMemo(QStringLiteral("ListMemo"), QStringLiteral("Lines"), 75).Text = QStringLiteral("one\ntwo");
    page.AddListView(QStringLiteral("VarView"), QStringLiteral("Vars"), QRect(5, 180, 402, 150),
                     {QStringLiteral("Variable Name"), QStringLiteral("Variable Value")})
        .Entries = {{QStringLiteral("a"), QStringLiteral("1")}};
    QWidget tab;
    TPageRenderer renderer(tab);
    renderer.Render(page);

    auto& edit = Child<QLineEdit>(tab, QStringLiteral("NameEdit"));
    auto& memo = Child<QPlainTextEdit>(tab, QStringLiteral("ListMemo"));
    auto& list = Child<QTreeWidget>(tab, QStringLiteral("VarView"));
    QCOMPARE(edit.text(), QStringLiteral("first"));
    QCOMPARE(memo.toPlainText(), QStringLiteral("one\ntwo"));
    QCOMPARE(list.topLevelItemCount(), 1);
    QCOMPARE(list.topLevelItem(0)->text(1), QStringLiteral("1"));

    edit.setText(QStringLiteral("second"));
    memo.setPlainText(QStringLiteral("three\nfour\n"));
    list.addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("b"), QString()}));
    renderer.ReadBack(page);
    QCOMPARE(page.Control(QStringLiteral("NameEdit")).Text, QStringLiteral("second"));
    QCOMPARE(page.Control(QStringLiteral("ListMemo")).Text, QStringLiteral("three\nfour\n"));
    const QList<QStringList> entries{{QStringLiteral("a"), QStringLiteral("1")}, {QStringLiteral("b"), QString()}};
    QCOMPARE(page.Find(QStringLiteral("VarView"))->Entries, entries);
}

// Renders two pages that have pickers and list buttons, then calls Clear. No child of any kind may
// remain on the tab, so the pickers must be removed as well as the visible widgets.
void TstPropertyDialog::clearFreesThePageAndItsPickers() {
    QWidget tab;
    TPageRenderer renderer(tab);
    renderer.Render(PageOf(QStringLiteral("ListLoad")));
    renderer.Render(PageOf(QStringLiteral("CreateVarBatch")));
    QVERIFY(!tab.children().isEmpty());
    renderer.Clear();
    QCOMPARE(tab.children().size(), 0);
}

// A chosen path replaces whatever the edit holds. Cancelling, scripted as nullopt, leaves the edit
// unchanged, whether it was empty or not.
void TstPropertyDialog::pickerFillsItsEdit_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("chooses");
    QTest::addColumn<QString>("after");
    QTest::newRow("chosen path replaces the text") << "/old/in.txt" << true << "/new/out.txt";
    QTest::newRow("chosen path fills an empty edit") << "" << true << "/new/out.txt";
    QTest::newRow("cancel keeps the text") << "/old/in.txt" << false << "/old/in.txt";
    QTest::newRow("cancel keeps an empty edit") << "" << false << "";
}

// AnswerFile sets what the scripted UI returns to the next file dialog, and FileDialogs records
// each request. One click must give exactly one request.
void TstPropertyDialog::pickerFillsItsEdit() {
    QFETCH(QString, before);
    QFETCH(bool, chooses);
    QFETCH(QString, after);
    TScriptedUi ui;
    ui.AnswerFile(chooses ? std::optional<QString>(QStringLiteral("/new/out.txt")) : std::nullopt);
    QWidget tab;
    TPageRenderer(tab).Render(FilePickerPage(TStartFolder::Home, before));

    Click(tab, QStringLiteral("FileEditPicker"));
    QCOMPARE(ui.FileDialogs.size(), 1);
    QCOMPARE(Child<QLineEdit>(tab, QStringLiteral("FileEdit")).text(), after);
}

// Home starts in the home folder even when the edit already holds a path. ToolkitDefault passes an
// empty folder, which toNativeSeparators leaves empty.
void TstPropertyDialog::pickerStartFolder_data() {
    QTest::addColumn<TStartFolder>("start");
    QTest::addColumn<QString>("editText");
    QTest::addColumn<QString>("folder"); // "~" for the home folder
    const QString path = QStringLiteral("/data/in.txt");
    QTest::newRow("home: empty edit") << TStartFolder::Home << ""
                                      << "~";
    QTest::newRow("home: edit with a path") << TStartFolder::Home << path << "~";
    QTest::newRow("toolkit default") << TStartFolder::ToolkitDefault << path << "";
}

// The dialog is cancelled, so only the StartFolder of the recorded request is checked.
void TstPropertyDialog::pickerStartFolder() {
    QFETCH(TStartFolder, start);
    QFETCH(QString, editText);
    QFETCH(QString, folder);
    TScriptedUi ui;
    ui.AnswerFile(std::nullopt);
    QWidget tab;
    TPageRenderer(tab).Render(FilePickerPage(start, editText));

    Click(tab, QStringLiteral("FileEditPicker"));
    QCOMPARE(ui.FileDialogs.constFirst().StartFolder,
             folder == u"~" ? QDir::homePath() : QDir::toNativeSeparators(folder));
}

void TstPropertyDialog::pickerAsksForThePagesFile_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("title");
    QTest::newRow("ListLoad opens") << "ListLoad" << false << "Select a file";
    QTest::newRow("ListSave saves") << "ListSave" << true << "Save to file";
}

// ListLoad asks with an open dialog and ListSave with a save dialog. Both use a filter written as
// description|pattern pairs, the txt extension and the home folder.
void TstPropertyDialog::pickerAsksForThePagesFile() {
    QFETCH(QString, key);
    QFETCH(bool, save);
    QFETCH(QString, title);
    TScriptedUi ui;
    ui.AnswerFile(QStringLiteral("/lists/names.txt"));
    QWidget tab;
    TPageRenderer renderer(tab);
    renderer.Render(PageOf(key));

    Click(tab, QStringLiteral("FileEditPicker"));
    const TFileDialogOptions& asked = ui.FileDialogs.constFirst();
    QCOMPARE(asked.Save, save);
    QCOMPARE(asked.Title, title);
    QCOMPARE(asked.Filter, QStringLiteral("Text files (*.txt)|*.txt|All files (*.*)|*.*"));
    QCOMPARE(asked.DefaultExt, QStringLiteral("txt"));
    QCOMPARE(asked.StartFolder, QDir::homePath());
    // A fresh page from the same key is read back, so the chosen path can have come only from the
    // edit widget.
    TPropertyPage page = PageOf(key);
    renderer.ReadBack(page);
    QCOMPARE(page.Control(QStringLiteral("FileEdit")).Text, QStringLiteral("/lists/names.txt"));
}

// Add copies the name and value edits into a new list row and clears both edits; empty edits still
// add a blank row. Delete with nothing selected changes nothing. With the first row selected, it
// removes that row and leaves only the blank one.
void TstPropertyDialog::listButtonsAddAndDelete() {
    TPropertyPage page = PageOf(QStringLiteral("CreateVarBatch"));
    QWidget tab;
    TPageRenderer renderer(tab);
    renderer.Render(page);
    auto& nameEdit = Child<QLineEdit>(tab, QStringLiteral("VarNameEdit"));
    auto& valueEdit = Child<QLineEdit>(tab, QStringLiteral("VarValueEdit"));
    auto& list = Child<QTreeWidget>(tab, QStringLiteral("VarView"));
    const QString view = QStringLiteral("VarView");

    nameEdit.setText(QStringLiteral("Folder"));
    valueEdit.setText(QStringLiteral("/tmp"));
    Click(tab, QStringLiteral("AddEntryButton"));
    QCOMPARE(nameEdit.text(), QString());
    QCOMPARE(valueEdit.text(), QString());
    Click(tab, QStringLiteral("AddEntryButton")); // empty edits are added as they are
    const QStringList folder{QStringLiteral("Folder"), QStringLiteral("/tmp")};
    const QStringList blank{QString(), QString()};
    QCOMPARE(ReadBackEntries(renderer, page, view), (QList<QStringList>{folder, blank}));

    list.clearSelection();
    Click(tab, QStringLiteral("DeleteEntryButton"));
    QCOMPARE(ReadBackEntries(renderer, page, view).size(), 2);

    list.topLevelItem(0)->setSelected(true);
    Click(tab, QStringLiteral("DeleteEntryButton"));
    QCOMPARE(ReadBackEntries(renderer, page, view), QList<QStringList>{blank});
}

// Checks the fixed 600x495 size, a full-width button bar 41 pixels high at y 454 holding OK and
// Cancel, and the Job and Parameters tabs with Parameters current on first show. It also checks
// the grey summary box and the right-aligned line number.
void TstPropertyDialog::dialogLayout() {
    TPropertyDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.objectName(), ObjectNames::PropertyDialog);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Properties"));
    QCOMPARE(dialog.size(), QSize(600, 495));
    QCOMPARE(dialog.palette().color(QPalette::Window), QColor(208, 208, 216));

    const auto& ok = Child<QPushButton>(dialog, ObjectNames::OkButton);
    QCOMPARE(ok.text(), QStringLiteral("OK"));
    QCOMPARE(ok.geometry(), QRect(216, 8, 75, 25));
    QCOMPARE(Child<QPushButton>(dialog, ObjectNames::CancelButton).geometry(), QRect(296, 8, 75, 25));
    QCOMPARE(ok.parentWidget()->geometry(), QRect(0, 454, 600, 41));

    const auto& tabs = Child<QTabWidget>(dialog, ObjectNames::PropertyTabs);
    QCOMPARE(tabs.count(), 2);
    QCOMPARE(tabs.tabText(0), QStringLiteral("Job"));
    QCOMPARE(tabs.widget(0)->objectName(), ObjectNames::JobTab);
    QCOMPARE(tabs.tabText(1), QStringLiteral("Parameters"));
    QCOMPARE(tabs.widget(1)->objectName(), ObjectNames::ParametersTab);
    QCOMPARE(CurrentTab(dialog), ObjectNames::ParametersTab);

    QCOMPARE(Child<QCheckBox>(dialog, ObjectNames::EnabledCheck).text(), QStringLiteral("Enabled"));
    QCOMPARE(Child<QCheckBox>(dialog, ObjectNames::ContinueCheck).text(), QStringLiteral("Continue on Error"));
    QCOMPARE(Child<QPlainTextEdit>(dialog, ObjectNames::SummaryEdit).palette().color(QPalette::Base),
             QColor(227, 227, 227));
    QVERIFY(Child<QLineEdit>(dialog, ObjectNames::LineNumberEdit).alignment() & Qt::AlignRight);
}

// For "window", the dialog is closed with close() instead of a button click.
void TstPropertyDialog::dialogResult_data() {
    QTest::addColumn<QString>("closeBy"); // a button's name, or "window" for the title bar's close
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("pageText");
    QTest::newRow("OK") << ObjectNames::OkButton << true << "typed";
    QTest::newRow("Cancel") << ObjectNames::CancelButton << false << "shown";
    QTest::newRow("window closed") << "window" << false << "shown";
}

// The edit must show the page text when the dialog opens. Only OK returns true and copies the
// typed text into the page; Cancel and closing the window return false and leave the page holding
// "shown".
void TstPropertyDialog::dialogResult() {
    QFETCH(QString, closeBy);
    QFETCH(bool, result);
    QFETCH(QString, pageText);
    TPropertyPage page = PageOf(QStringLiteral("OutputMessage"));
    page.SetText(QStringLiteral("MsgEdit"), QStringLiteral("shown"));
    TPropertyDialog dialog;

    QString shownInEdit;
    const bool ok = RunDialog(dialog, page, {QStringLiteral("OutputMessage")}, [&](TPropertyDialog& open) {
        auto& edit = Child<QLineEdit>(open, QStringLiteral("MsgEdit"));
        shownInEdit = edit.text();
        edit.setText(QStringLiteral("typed"));
        if (closeBy == u"window")
            open.close();
        else
            Click(open, closeBy);
    });
    QCOMPARE(shownInEdit, QStringLiteral("shown"));
    QCOMPARE(ok, result);
    QCOMPARE(page.Control(QStringLiteral("MsgEdit")).Text, pageText);
}

// The first run uses a page with a picker, and the second uses a plain page. The Parameters tab's
// child count must equal the second page's control count, so nothing from the first page, picker
// included, is left behind. The count starts at -1, so the check fails if the callback never runs.
void TstPropertyDialog::eachPageStartsOnAnEmptyTab() {
    TPropertyDialog dialog;
    TPropertyPage first = PageOf(QStringLiteral("ListLoad")); // with a picker, owned by the tab too
    RunDialog(dialog, first, {QStringLiteral("ListLoad")}, [](TPropertyDialog& open) { open.reject(); });

    TPropertyPage second = PageOf(QStringLiteral("OutputMessage"));
    int ownedBySecond = -1;
    RunDialog(dialog, second, {QStringLiteral("OutputMessage")}, [&](TPropertyDialog& open) {
        ownedBySecond = int(Child<QWidget>(open, ObjectNames::ParametersTab).children().size());
        open.reject();
    });
    QCOMPARE(ownedBySecond, int(second.Controls().size()));
}

// Opening first shows Parameters. The callback then switches to Job before cancelling, and the
// second Execute on the same dialog opens on Job, so the dialog keeps the last tab between runs.
void TstPropertyDialog::opensOnTheTabLastShown() {
    TPropertyDialog dialog;
    TPropertyPage page = PageOf(QStringLiteral("Comment"));
    QStringList opened;
    const auto openOnJobTab = [&](TPropertyDialog& open) {
        opened.append(CurrentTab(open));
        Child<QTabWidget>(open, ObjectNames::PropertyTabs).setCurrentIndex(0);
        open.reject();
    };
    RunDialog(dialog, page, {QStringLiteral("Comment")}, openOnJobTab);
    RunDialog(dialog, page, {QStringLiteral("Comment")}, openOnJobTab);
    QCOMPARE(opened, (QStringList{ObjectNames::ParametersTab, ObjectNames::JobTab}));
}

// In Insert mode the Job tab shows the action key, an empty summary, both boxes off and no line
// number. All of its widgets are locked, yet the name must still pass the readability contrast.
// Pressing OK leaves the table's existing row unchanged. editable starts true, so the test passes
// only if JobTabEditable returns false.
void TstPropertyDialog::jobTabInInsertMode() {
    TJobTable table;
    AddMessageRow(table, QStringLiteral("hello"));
    TPropertyDialog dialog;
    TPropertyPage page = PageOf(QStringLiteral("CreateVariable"));
    QString shown;
    bool editable = true;
    double nameContrast = 0;
    RunDialog(dialog, page, {QStringLiteral("CreateVariable"), TEditMode::Insert, &table}, [&](TPropertyDialog& open) {
        shown = JobTabShown(open);
        editable = JobTabEditable(open);
        nameContrast = NameContrast(open);
        Click(open, ObjectNames::OkButton);
    });
    QCOMPARE(shown, QStringLiteral("CreateVariable||off|off|"));
    QVERIFY(!editable);
    QVERIFY2(nameContrast >= kReadableTextContrast, qPrintable(QString::number(nameContrast)));
    QCOMPARE(RowShown(table), QStringLiteral("OutputMessage|hello |on|off|1"));
}

void TstPropertyDialog::jobTabInUpdateMode_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("row");
    QTest::newRow("OK posts the changes") << ObjectNames::OkButton << "Shout|loud|off|on|7";
    QTest::newRow("Cancel discards them") << ObjectNames::CancelButton << "OutputMessage|hello |on|off|1";
}

void TstPropertyDialog::jobTabInUpdateMode() {
    QFETCH(QString, button);
    QFETCH(QString, row);
    TJobTable table;
    AddMessageRow(table, QStringLiteral("hello"));
    TPropertyDialog dialog;
    TPropertyPage page = PageOf(QStringLiteral("OutputMessage"));
    QString shown;
    bool editable = false;
    RunDialog(dialog, page, {QStringLiteral("OutputMessage"), TEditMode::Update, &table}, [&](TPropertyDialog& open) {
        shown = JobTabShown(open);
        editable = JobTabEditable(open);
        Child<QLineEdit>(open, ObjectNames::JobNameEdit).setText(QStringLiteral("Shout"));
        Child<QPlainTextEdit>(open, ObjectNames::SummaryEdit).setPlainText(QStringLiteral("loud"));
        Child<QCheckBox>(open, ObjectNames::EnabledCheck).setChecked(false);
        Child<QCheckBox>(open, ObjectNames::ContinueCheck).setChecked(true);
        Child<QLineEdit>(open, ObjectNames::LineNumberEdit).setText(QStringLiteral("7"));
        Click(open, button);
    });
    QCOMPARE(shown, QStringLiteral("OutputMessage|hello |on|off|1"));
    QVERIFY(editable);
    QCOMPARE(RowShown(table), row);
}

// Edit Job Action through the Qt dialog: the Job tab's changes are posted first, then the edit routine
// rewrites Name and Summary and keeps the rest.
void TstPropertyDialog::jobTabChangesSurviveTheRowRewrite() {
    // Installs the Qt UI services for the scope's lifetime, so OpenEditor shows a real
    // TPropertyDialog, which AnswerModalOf then answers.
    TQtUiServices qtUi;
    TUiServicesScope scope(qtUi);
    TJobTable table;
    AddMessageRow(table, QStringLiteral("hello"));
    AnswerModalOf<TPropertyDialog>([](TPropertyDialog& open) {
        Child<QLineEdit>(open, ObjectNames::JobNameEdit).setText(QStringLiteral("Shout"));
        Child<QCheckBox>(open, ObjectNames::EnabledCheck).setChecked(false);
        Child<QCheckBox>(open, ObjectNames::ContinueCheck).setChecked(true);
        Child<QLineEdit>(open, QStringLiteral("MsgEdit")).setText(QStringLiteral("bye"));
        Click(open, ObjectNames::OkButton);
    });
    TExecAction edit(table, QStringLiteral("OutputMessage"), 1, TEditMode::Update);
    QVERIFY(edit.OpenEditor());
    QCOMPARE(RowShown(table), QStringLiteral("OutputMessage|bye |off|on|1"));
    QCOMPARE(table.AsString(table.F().Status), JobStatus::Ready);
}

QTEST_MAIN(TstPropertyDialog)
#include "tst_propertydialog.moc"
