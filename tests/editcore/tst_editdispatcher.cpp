/*
 * Tests the edit dispatcher: a TExecAction, built from a table, an action key, a number and an
 * edit mode, opens the property page for the keyed action through a scripted UI and writes or
 * rewrites a job-table row. Each test seeds a TJobTable, most often with the two rows of
 * AddTwoRows, queues OK or Cancel answers on TScriptedUi, calls OpenEditor, and checks its result,
 * the row's fields and the action settings read back from the row. The helpers translate between
 * the map form of the data tables and the dialog's answers, the page's contents and the stored
 * properties. RegisterAllActions runs first so that keys and class names resolve.
 */
#include "editcore/EditDispatcher.h"

#include "actions/AllActions.h"
#include "actions/flow/JumpEqual.h"
#include "actions/flow/Section.h"
#include "actions/output/OutputMessage.h"
#include "engine/ActionRegistry.h"
#include "engine/JobBase.h"
#include "engine/JobTable.h"
#include "support/PageDescription.h"
#include "support/ScriptedUi.h"
#include "support/TestSupport.h"

#include <QTest>

using TTexts = QMap<QString, QString>;

namespace {

// A loaded script of two rows (ordered by Line), as the frame holds it when the user adds a third.
void AddTwoRows(TJobTable& table) {
    TOutputMessage first;
    first.OutString = QStringLiteral("one");
    // The summary "one " ends in a space, the form the OutputMessage rows in insertThenUpdate also
    // expect ("Hello %name% ").
    AddActionRow(table, QStringLiteral("OutputMessage"), QStringLiteral("one "), &first);
    TSection second;
    second.SectionName = QStringLiteral("Main");
    AddActionRow(table, QStringLiteral("Section"), QStringLiteral("<Main>"), &second);
    table.OrderByLine();
}

// Texts for list views are written "name|value;name|value".
TScriptedUi::TPropertiesAnswer OkWith(const TTexts& texts) {
    TScriptedUi::TPropertiesAnswer answer;
    for (auto text = texts.cbegin(); text != texts.cend(); ++text) {
        // A value without '|' is taken as plain text, so an empty list-view value lands in Texts
        // rather than in Entries.
        if (!text.value().contains(u'|')) {
            answer.Texts.insert(text.key(), text.value());
            continue;
        }
        // For example "a|1;b|" gives the entries [a, 1] and [b, ""]; the empty value after the
        // trailing '|' is kept.
        QList<QStringList> entries;
        for (const QString& entry : text.value().split(u';'))
            entries.append(entry.split(u'|'));
        answer.Entries.insert(text.key(), entries);
    }
    return answer;
}

// What the page shows, in the form OkWith takes.
TTexts ShownTexts(const TPropertyPage& page, const TTexts& asked) {
    TTexts shown;
    for (auto text = asked.cbegin(); text != asked.cend(); ++text) {
        // Find is dereferenced without a check, so every asked key must name a control on the
        // page.
        const TPageControl& control = *page.Find(text.key());
        if (control.Kind != TControlKind::ListView) {
            shown.insert(text.key(), control.Text);
            continue;
        }
        // This reverses OkWith: [[a, 1], [b, ""]] joins back to "a|1;b|", so what was typed and
        // what is shown compare equal.
        QStringList entries;
        for (const QStringList& entry : control.Entries)
            entries.append(entry.join(u'|'));
        shown.insert(text.key(), entries.join(u';'));
    }
    return shown;
}

// The stored action's settings, "Setting=value", lists joined by "|".
QStringList StoredSettings(const TJobTable& table, const QStringList& names) {
    const TJobPtr action = ReadActionFromRow(table);
    QStringList settings;
    for (const QString& name : names) {
        // A name the action has no property for yields an invalid QVariant, which prints as an
        // empty value.
        const QVariant value = action->property(name.toUtf8().constData());
        const QString text =
            value.typeId() == QMetaType::QStringList ? value.toStringList().join(u'|') : value.toString();
        settings.append(name + u'=' + text);
    }
    return settings;
}

QStringList SettingNames(const QStringList& settings) {
    QStringList names;
    for (const QString& setting : settings)
        names.append(setting.section(u'=', 0, 0));
    return names;
}

QString Field(const TJobTable& table, int field) {
    return table.AsString(field);
}

} // namespace

class TstEditDispatcher : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { RegisterAllActions(); }

    void insertThenUpdate_data();
    void insertThenUpdate();
    void batchPageKeepsOnlyNamedEntries();
    void rowsWithoutDialog_data();
    void rowsWithoutDialog();
    void unknownKeysOpenNothing_data();
    void unknownKeysOpenNothing();
    void updateOfUnreadableRowFails_data();
    void updateOfUnreadableRowFails();
    void updateOnEmptyTableDoesNothing();
    void jumpPageLayout();
};

void TstEditDispatcher::insertThenUpdate_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<TTexts>("texts");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("insertSummary");
    QTest::addColumn<QString>("updateSummary");
    QTest::addColumn<int>("line");
    QTest::addColumn<QStringList>("settings");

    // A null updateSummary means the rewritten row keeps the summary written on insert.
    const auto same = QString();
    QTest::newRow("Section") << "Section" << TTexts{{"SectionEdit", "Loop start"}} << "Section"
                             << "TSection"
                             << "<Loop start>" << same << 4 << QStringList{"SectionName=Loop start"};
    QTest::newRow("Comment") << "Comment" << TTexts{{"CommentEdit", "why"}} << "Comment"
                             << "TComment"
                             << "why" << same << 4 << QStringList{"Comment=why"};
    // The keys "JumpEqual", "JumpEquals" and "JumpIfEqual" all produce a row named "JumpEquals"
    // holding a TJumpIfEqual.
    QTest::newRow("JumpEqual (catalogue name)")
        << "JumpEqual" << TTexts{{"VarEdit", "%mode%"}, {"ValEdit", "quick"}, {"SecEdit", "End"}} << "JumpEquals"
        << "TJumpIfEqual"
        << "%mode% = \"quick\" --> <End>" << same << 4 << QStringList{"Variable=%mode%", "Value=quick", "Section=End"};
    QTest::newRow("JumpEquals (row name)")
        << "JumpEquals" << TTexts{{"VarEdit", "a"}, {"ValEdit", ""}, {"SecEdit", "s"}} << "JumpEquals"
        << "TJumpIfEqual"
        << "a = \"\" --> <s>" << same << 4 << QStringList{"Value="};
    QTest::newRow("JumpIfEqual (class name)")
        << "JumpIfEqual" << TTexts{{"VarEdit", "a"}, {"ValEdit", "b"}, {"SecEdit", "s"}} << "JumpEquals"
        << "TJumpIfEqual"
        << "a = \"b\" --> <s>" << same << 4 << QStringList{"Section=s"};
    QTest::newRow("OutputMessage") << "OutputMessage" << TTexts{{"MsgEdit", "Hello %name%"}} << "OutputMessage"
                                   << "TOutputMessage"
                                   << "Hello %name% " << same << 4 << QStringList{"OutString=Hello %name%"};
    QTest::newRow("CreateVariable in front")
        << "CreateVariable" << TTexts{{"VarNameEdit", "name"}, {"VarValueEdit", "World"}} << "CreateVariable"
        << "TCreateVariable"
        << "%name% ;World" << same << 0 << QStringList{"VarName=name", "VarValue=World"};
    QTest::newRow("SetVariable stores a TCreateVariable")
        << "SetVariable" << TTexts{{"VarNameEdit", "n"}, {"VarValueEdit", "v"}} << "SetVariable"
        << "TCreateVariable"
        << "%n% ;v" << same << 4 << QStringList{"VarName=n", "VarValue=v"};
    QTest::newRow("InputVariable") << "InputVariable"
                                   << TTexts{{"VarNameEdit", "who"}, {"varValueEdit", "me"}, {"PromptEdit", "Name"}}
                                   << "InputVariable"
                                   << "TInputVariable"
                                   << "%who%" << same << 4 << QStringList{"VarValue=me", "VarName=who", "Prompt=Name"};
    // The entry "b|" has an empty value and is stored as a bare "b".
    QTest::newRow("CreateVarBatch") << "CreateVarBatch" << TTexts{{"VarView", "a|1;b|"}} << "CreateVarBatch"
                                    << "TCreateVarBatch"
                                    << "a; b; " << same << 4 << QStringList{"VariableList=a=1|b"};
    QTest::newRow("Inbetween") << "Inbetween"
                               << TTexts{{"StringEdit", "%page%"},
                                         {"StartEdit", "<b>"},
                                         {"EndEdit", "</b>"},
                                         {"VarEdit", "bold"}}
                               << "Inbetween"
                               << "TInbetween"
                               << "%page% -> %bold%" << same << 4
                               << QStringList{"StartString=%page%", "StartTag=<b>", "EndTag=</b>", "Variable=bold"};
    QTest::newRow("GetUserEnvVar") << "GetUserEnvVar" << TTexts{{"VarEdit", "EDITOR"}, {"ValEdit", "ed"}}
                                   << "GetUserEnvVar"
                                   << "TGetUserEnvVar"
                                   << "EDITOR --> %ed%" << same << 4 << QStringList{"Variable=EDITOR", "Value=ed"};
    QTest::newRow("SetUserEnvVar") << "SetUserEnvVar" << TTexts{{"VarEdit", "EDITOR"}, {"ValEdit", "vi"}}
                                   << "SetUserEnvVar"
                                   << "TSetUserEnvVar"
                                   << "EDITOR = \"vi\"" << same << 4 << QStringList{"Variable=EDITOR", "Value=vi"};
    QTest::newRow("CreateListVariable in front")
        << "CreateListVariable" << TTexts{{"VarNameEdit", "files"}} << "CreateListVariable"
        << "TCreateListVar"
        << "Create List Variable: [files] "
        << ": [files] " << 0 << QStringList{"VarName=files"};
    // Every memo line, the last one included, is stored ending in CR LF, so "x\ny" becomes
    // "x\r\ny\r\n".
    QTest::newRow("PopulateList memo lines end in CR LF")
        << "PopulateList" << TTexts{{"ListNameEdit", "L"}, {"ListMemo", "x\ny"}} << "PopulateList"
        << "TPopulateList"
        << "Populate List Variable: [L] \"x\r\ny\r\n\""
        << ": [L] " << 4 << QStringList{"ListName=L", "ListValues=x\r\ny\r\n"};
    QTest::newRow("OutputList") << "OutputList" << TTexts{{"ListNameEdit", "L"}} << "OutputList"
                                << "TOutputList"
                                << "Output List: L :"
                                << ": L " << 4 << QStringList{"ListName=L"};
    QTest::newRow("ListLoad") << "ListLoad" << TTexts{{"FileEdit", "/tmp/in.txt"}, {"ListEdit", "L"}} << "ListLoad"
                              << "TListLoad"
                              << "/tmp/in.txt; --> [L]" << same << 4
                              << QStringList{"ListFile=/tmp/in.txt", "ListVar=L"};
    QTest::newRow("ListSave") << "ListSave" << TTexts{{"FileEdit", "/tmp/out.txt"}, {"ListEdit", "L"}} << "ListSave"
                              << "TListSave"
                              << "[L] --> /tmp/out.txt;" << same << 4
                              << QStringList{"ListFile=/tmp/out.txt", "ListVar=L"};
    QTest::newRow("MessageBox") << "MessageBox" << TTexts{{"MsgEdit", "Hello"}} << "MessageBox"
                                << "TMsgDialog"
                                << "Hello" << same << 4 << QStringList{"Msg=Hello"};
    QTest::newRow("ListLineReplace") << "ListLineReplace"
                                     << TTexts{{"VarEdit", "L"}, {"TarEdit", "a"}, {"RepEdit", "b"}}
                                     << "ListLineReplace"
                                     << "TListLineRep"
                                     << "[L] \"a\" --> \"b\"" << same << 4
                                     << QStringList{"ListVar=L", "Target=a", "NewValue=b"};
}

// Use Action with OK, then Edit Job Action with Cancel (the page shows the stored settings, the row stays),
// then with OK (the row is rewritten "Ready").
void TstEditDispatcher::insertThenUpdate() {
    QFETCH(QString, key);
    QFETCH(TTexts, texts);
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QString, insertSummary);
    QFETCH(QString, updateSummary);
    QFETCH(int, line);
    QFETCH(QStringList, settings);
    TJobTable table;
    AddTwoRows(table);
    TScriptedUi ui;
    const TJobFields& f = table.F();

    ui.AnswerProperties(OkWith(texts));
    // The number passed is RecordCount() + 1, here 3; the later updates pass 1.
    TExecAction insert(table, key, table.RecordCount() + 1, TEditMode::Insert);
    QVERIFY(insert.OpenEditor());
    QCOMPARE(ui.LastContext.ActionKey, key);
    QVERIFY(ui.LastContext.Mode == TEditMode::Insert);
    QCOMPARE(table.RecordCount(), 3);
    QCOMPARE(table.RecNo(), line == 0 ? 0 : 2);
    QCOMPARE(Field(table, f.Name), name);
    QCOMPARE(Field(table, f.Class), className);
    QCOMPARE(Field(table, f.Summary), insertSummary);
    QCOMPARE(table.AsInteger(f.Line), line);
    const bool plain = name == QLatin1String("Section") || name == QLatin1String("Comment");
    // Section and Comment rows are written with an empty status, every other action with "Ready".
    QCOMPARE(Field(table, f.Status), plain ? QString() : QStringLiteral("Ready"));
    QCOMPARE(StoredSettings(table, SettingNames(settings)), settings);

    // Kept so that the cancelled edit can be shown to leave the stored bytes exactly as they were.
    const QByteArray stored = table.AsBytes(f.Properties);
    ui.CancelProperties();
    // A cancelled page makes OpenEditor return false; the update is addressed by the row's name,
    // not by the key used to insert it.
    QVERIFY(!TExecAction(table, name, 1, TEditMode::Update).OpenEditor());
    // The page is filled from the stored settings, so it shows what was typed on insert.
    QCOMPARE(ShownTexts(ui.LastPage, texts), texts);
    QVERIFY(ui.LastContext.Mode == TEditMode::Update);
    QCOMPARE(table.AsBytes(f.Properties), stored);
    QCOMPARE(Field(table, f.Summary), insertSummary);

    // Marking the row Failed proves that the "Ready" checked after the OK comes from the rewrite
    // and was not left over from the insert.
    table.Edit();
    table.SetValue(f.Status, JobStatus::Failed);
    table.Post();
    ui.AnswerProperties(OkWith(texts));
    QVERIFY(TExecAction(table, name, 1, TEditMode::Update).OpenEditor());
    QCOMPARE(table.RecordCount(), 3);
    QCOMPARE(Field(table, f.Name), name);
    // For CreateListVariable, PopulateList and OutputList the rewritten summary differs from the
    // one written on insert, e.g. ": [L] " in place of "Populate List Variable: [L] ...".
    QCOMPARE(Field(table, f.Summary), updateSummary.isNull() ? insertSummary : updateSummary);
    QCOMPARE(Field(table, f.Status), QStringLiteral("Ready"));
    QCOMPARE(table.AsInteger(f.Line), line);
    QCOMPARE(StoredSettings(table, SettingNames(settings)), settings);
    // Both OK answers and the cancel must have been used up, i.e. each of the three OpenEditor
    // calls asked for the page.
    QVERIFY(ui.AllAnswered());
}

// Names are trimmed and nameless entries dropped on the way to the settings; the summary lists the page.
void TstEditDispatcher::batchPageKeepsOnlyNamedEntries() {
    TJobTable table;
    TScriptedUi ui;
    // The entries are [" a ", "1"], [" ", " x"], ["b", ""] and ["c", "=2"].
    ui.AnswerProperties(OkWith({{"VarView", " a |1; | x;b|;c|=2"}}));
    QVERIFY(TExecAction(table, QStringLiteral("CreateVarBatch"), 1, TEditMode::Insert).OpenEditor());
    // The summary lists each name as typed, untrimmed, followed by "; ", the blank one included: "
    // a ; " + " ; " + "b; " + "c; ".
    QCOMPARE(Field(table, table.F().Summary), QStringLiteral(" a ;  ; b; c; "));
    // In storage the names are trimmed, the blank-named entry is gone, "b" has no '=', and c's
    // value "=2" follows its own '=', giving "c==2".
    QCOMPARE(StoredSettings(table, {"VariableList"}), QStringList{"VariableList=a=1|b|c==2"});

    ui.CancelProperties();
    TExecAction(table, QStringLiteral("CreateVarBatch"), 1, TEditMode::Update).OpenEditor();
    // Reading back splits at the first '=', so "c==2" shows as c with "=2", and a bare "b" shows
    // with an empty value.
    QCOMPARE(ShownTexts(ui.LastPage, {{"VarView", ""}}).value("VarView"), QStringLiteral("a|1;b|;c|=2"));
}

void TstEditDispatcher::rowsWithoutDialog_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("insert");
    QTest::addColumn<int>("rowsAfter");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QString>("className");
    QTest::addColumn<int>("line");

    // Two rows, line counter 3: ordinary rows get 4, rows without an action 3.
    QTest::newRow("ClearOutput insert") << "ClearOutput" << true << 3 << "ClearOutput"
                                        << "Clear output"
                                        << "" << 3;
    QTest::newRow("Terminate insert") << "Terminate" << true << 3 << "Terminate"
                                      << "Terminate script here"
                                      << "" << 3;
    QTest::newRow("ClearOutput update") << "ClearOutput" << false << 2 << "Section"
                                        << "<Main>"
                                        << "TSection" << 10;
    QTest::newRow("Terminate update") << "Terminate" << false << 2 << "Section"
                                      << "<Main>"
                                      << "TSection" << 10;
    QTest::newRow("OutVariables insert") << "OutVariables" << true << 3 << "OutVariable"
                                         << "Output Created Variables"
                                         << "TOutVariables" << 4;
    // OutVariables adds a new row even in update mode and returns true, the same as on insert.
    QTest::newRow("OutVariables update adds a row") << "OutVariables" << false << 3 << "OutVariable"
                                                    << "Output Created Variables"
                                                    << "TOutVariables" << 4;
}

void TstEditDispatcher::rowsWithoutDialog() {
    QFETCH(QString, key);
    QFETCH(bool, insert);
    QFETCH(int, rowsAfter);
    QFETCH(QString, name);
    QFETCH(QString, summary);
    QFETCH(QString, className);
    QFETCH(int, line);
    TJobTable table;
    AddTwoRows(table);
    // The current row's Line set to 10 tells it apart from the new rows, which still get 3 or 4,
    // so their line numbers do not follow the highest stored Line.
    table.Edit();
    table.SetValue(table.F().Line, 10);
    table.Post();
    TScriptedUi ui; // no answers queued: any dialog fails the test

    TExecAction exec(table, key, 3, insert ? TEditMode::Insert : TEditMode::Update);
    // OpenEditor returns true exactly in the cases where a row was added.
    QCOMPARE(exec.OpenEditor(), rowsAfter == 3);
    QCOMPARE(ui.PropertiesCalls, 0);
    QCOMPARE(table.RecordCount(), rowsAfter);
    QCOMPARE(Field(table, table.F().Name), name);
    QCOMPARE(Field(table, table.F().Summary), summary);
    QCOMPARE(Field(table, table.F().Class), className);
    QCOMPARE(table.AsInteger(table.F().Line), line);
}

void TstEditDispatcher::unknownKeysOpenNothing_data() {
    QTest::addColumn<QString>("key");
    // Keys are matched with letter case: "section" is not "Section".
    QTest::newRow("letter case counts") << "section";
    // Rows of OutVariables are named "OutVariable", but that name is not accepted as a key.
    QTest::newRow("row name of OutVariables") << "OutVariable";
    QTest::newRow("class name") << "TSection";
    QTest::newRow("empty") << "";
}

void TstEditDispatcher::unknownKeysOpenNothing() {
    QFETCH(QString, key);
    TJobTable table;
    AddTwoRows(table);
    TScriptedUi ui;
    for (const TEditMode mode : {TEditMode::Insert, TEditMode::Update})
        QVERIFY(!TExecAction(table, key, 3, mode).OpenEditor());
    QCOMPARE(ui.PropertiesCalls, 0);
    QCOMPARE(table.RecordCount(), 2);
}

void TstEditDispatcher::updateOfUnreadableRowFails_data() {
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("error");
    QTest::newRow("unregistered class") << "TNoSuchAction"
                                        << "Class TNoSuchAction not registered!";
    QTest::newRow("another class") << "TComment"
                                   << "Invalid class typecast: the row holds a TComment, not a TSection";
}

// The row on the grid says Section, but what it holds cannot be edited as one: the dialog never opens.
void TstEditDispatcher::updateOfUnreadableRowFails() {
    QFETCH(QString, className);
    QFETCH(QString, error);
    TJobTable table;
    AddTwoRows(table);
    // A registered class is written into the Section row as a real action of another class,
    // keeping the row's name and summary.
    if (const QMetaObject* meta = FindActionClass(className)) {
        const TJobPtr other = CreateAction(*meta);
        table.UpdateActionRow(QStringLiteral("Section"), QStringLiteral("<Main>"), *other);
    } else {
        // An unregistered class name is written into the Class field only, leaving the stored
        // properties as they were.
        table.Edit();
        table.SetValue(table.F().Class, className);
        table.Post();
    }
    TScriptedUi ui;
    // The update must end with exactly this error message, and it must arise before any page is
    // asked for.
    QCOMPARE(ErrorOf([&] { TExecAction(table, QStringLiteral("Section"), 1, TEditMode::Update).OpenEditor(); }), error);
    QCOMPARE(ui.PropertiesCalls, 0);
}

void TstEditDispatcher::updateOnEmptyTableDoesNothing() {
    TJobTable table;
    TScriptedUi ui;
    // With no current row there is nothing to update: no page opens and no row is added.
    QVERIFY(!TExecAction(table, QStringLiteral("OutputMessage"), 1, TEditMode::Update).OpenEditor());
    QCOMPARE(ui.PropertiesCalls, 0);
    QCOMPARE(table.RecordCount(), 0);
}

void TstEditDispatcher::jumpPageLayout() {
    // Each control is described as kind, control name, bound property, position and, for edits,
    // size; the "=" label sits between the two edits on the first line.
    QCOMPARE(DescribedPage(&TJumpIfEqual::SetupProperties),
             (QStringList{"label 'String Variable' 5,10", "edit VarEdit -> Variable 5,28 150x21", "label '=' 180,30",
                          "label 'Compare Value' 200,10", "edit ValEdit -> Value 200,28 150x21",
                          "label 'Jump to section' 5,60", "edit SecEdit -> Section 5,78 100x21"}));
}

QTEST_GUILESS_MAIN(TstEditDispatcher)
#include "tst_editdispatcher.moc"
