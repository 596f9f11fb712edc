/*
 * Tests the variable actions against the shared variable store: creating and setting single
 * variables, asking the user for a value, creating many variables from name=value lines, cutting
 * text between two tags, listing the store, and laying out two property pages. Every test clears
 * the store first and wires the action to captured output and error panes with AttachPanes. It
 * then sets the action's fields and calls Execute. Finally it checks the pane lines, the stored
 * values and the action's Error. User dialogs are answered in order from a TScriptedUi queue, so
 * each row's answer decides the path through InputVariable.
 */
#include "actions/variables/CreateVarBatch.h"
#include "actions/variables/CreateVariable.h"
#include "actions/variables/Inbetween.h"
#include "actions/variables/InputVariable.h"
#include "actions/variables/OutVariables.h"
#include "actions/variables/SetVariable.h"
#include "engine/VariableManager.h"
#include "support/PageDescription.h"
#include "support/ScriptedUi.h"
#include "support/TestSupport.h"

#include <QTest>

#include <memory>
#include <optional>

namespace {

// Returns the store's listing as DescribeVariables writes it, one "name = value" line per
// variable. The "name without value" row creates flag before e but expects e first, so the listing
// does not follow the order in which variables were created.
QStringList Described() {
    QStringList lines;
    TheVariableManager().DescribeVariables(lines);
    return lines;
}

} // namespace

// Data-driven Qt test class; each slot ending in _data supplies the rows that its partner slot
// runs once per row.
class TstVariableActions : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void createVariable_data();
    void createVariable();
    void storedReferencesExpandWhenUsed_data();
    void storedReferencesExpandWhenUsed();
    void inputVariable_data();
    void inputVariable();
    void inputVariableSubstitutesPromptAndInitialText();
    void inputVariableDialogFailure();
    void createVarBatch_data();
    void createVarBatch();
    void inbetween_data();
    void inbetween();
    void inbetweenSubstitutesAndReports();
    void outVariables_data();
    void outVariables();
    void pages_data();
    void pages();
};

// Runs once for the whole class; the dollar-reference row expects $BW_VARACTIONS_HOME$ to expand
// to this value.
void TstVariableActions::initTestCase() {
    qputenv("BW_VARACTIONS_HOME", "/home/tester");
}

// Qt runs this before every row of every test, so each row starts from an empty store and no value
// can leak from one row into another.
void TstVariableActions::init() {
    TheVariableManager().Clear();
}

void TstVariableActions::createVariable_data() {
    QTest::addColumn<bool>("setClass");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("storedName");
    QTest::newRow("create") << false << QStringLiteral("Count") << QStringLiteral("3")
                            << QStringLiteral("CreateVariable: Count='3'") << QStringLiteral("Count");
    QTest::newRow("set") << true << QStringLiteral("Count") << QStringLiteral("3")
                         << QStringLiteral("Set Variable: Count='3'") << QStringLiteral("Count");
    // The output echoes the name with its blanks, yet the value is read back under "Count", so the
    // stored name has no surrounding blanks.
    QTest::newRow("name with blanks is shown as typed")
        << false << QStringLiteral(" Count ") << QStringLiteral("3") << QStringLiteral("CreateVariable:  Count ='3'")
        << QStringLiteral("Count");
    // Dir holds a value during the test, so this row shows that neither the stored value nor the
    // echoed line expands references at create time.
    QTest::newRow("references kept as typed")
        << false << QStringLiteral("Path") << QStringLiteral("%Dir%\\$File$")
        << QStringLiteral("CreateVariable: Path='%Dir%\\$File$'") << QStringLiteral("Path");
    // A null value is stored and compared as is and is echoed as ''.
    QTest::newRow("empty value") << true << QStringLiteral("Blank") << QString()
                                 << QStringLiteral("Set Variable: Blank=''") << QStringLiteral("Blank");
}

void TstVariableActions::createVariable() {
    QFETCH(bool, setClass);
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(QString, line);
    QFETCH(QString, storedName);
    // Gives %Dir% a value so an unexpanded reference in the output proves the text was kept as
    // typed.
    TheVariableManager().SetValue(QStringLiteral("Dir"), QStringLiteral("C:\\data"));
    // TSetVariable can be held as a TCreateVariable, and in these rows the two differ only in the
    // label of the output line.
    std::unique_ptr<TCreateVariable> action =
        setClass ? std::make_unique<TSetVariable>() : std::make_unique<TCreateVariable>();
    TPanes panes;
    AttachPanes(*action, panes);
    action->VarName = name;
    action->VarValue = value;

    QVERIFY(action->Execute());
    QCOMPARE(panes.Output.Lines(), QStringList{line});
    QCOMPARE(StoredValue(storedName), value);
    QVERIFY(action->Error.isEmpty());
    QVERIFY(panes.Errors.Lines().isEmpty());
}

void TstVariableActions::storedReferencesExpandWhenUsed_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("used");
    // Expansion on use happens in a single pass: the stored "<%Other%>" comes back unchanged,
    // while $...$ resolves a store variable or, failing that, an environment variable.
    QTest::newRow("percent reference is not rescanned") << QStringLiteral("<%Other%>") << QStringLiteral("<%Other%>");
    QTest::newRow("dollar reference to a variable") << QStringLiteral("<$Other$>") << QStringLiteral("<x>");
    QTest::newRow("dollar reference to the environment")
        << QStringLiteral("$BW_VARACTIONS_HOME$/bin") << QStringLiteral("/home/tester/bin");
    // A [name] reference expands a list variable to each item followed by CRLF, so the list a, b
    // gives "a\r\nb\r\n".
    QTest::newRow("list reference") << QStringLiteral("[Pair]") << QStringLiteral("a\r\nb\r\n");
}

void TstVariableActions::storedReferencesExpandWhenUsed() {
    QFETCH(QString, value);
    QFETCH(QString, used);
    TheVariableManager().SetValue(QStringLiteral("Other"), QStringLiteral("x"));
    TheVariableManager().GetOrCreateList(QStringLiteral("Pair")) =
        QStringList{QStringLiteral("a"), QStringLiteral("b")};
    TCreateVariable action;
    TPanes panes;
    AttachPanes(action, panes);
    action.VarName = QStringLiteral("V");
    action.VarValue = value;

    QVERIFY(action.Execute());
    // The raw text is stored; expansion happens only when %V% is substituted on the next line.
    QCOMPARE(StoredValue(QStringLiteral("V")), value);
    QCOMPARE(TRuntimeVarOwner::Substitute(QStringLiteral("%V%")), used);
}

void TstVariableActions::inputVariable_data() {
    // A nullopt answer makes the scripted dialog report a cancel instead of returning text.
    QTest::addColumn<std::optional<QString>>("answer"); // nullopt: the user cancels
    QTest::addColumn<QString>("initial");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("output");
    QTest::addColumn<QString>("error");
    const QString old = QStringLiteral("old");
    const QString cancelled = QStringLiteral("Cancelled");
    QTest::newRow("typed") << std::optional<QString>(QStringLiteral("Ann")) << QString() << true
                           << QStringLiteral("Ann") << QStringList{QStringLiteral("InputVariable: \"Ann\"")}
                           << QString();
    QTest::newRow("typed with blanks is stored untrimmed")
        << std::optional<QString>(QStringLiteral(" Ann ")) << QString() << true << QStringLiteral(" Ann ")
        << QStringList{QStringLiteral("InputVariable: \" Ann \"")} << QString();
    // A cancel still succeeds when an initial value exists: that value is stored and echoed.
    QTest::newRow("cancelled with an initial value keeps it")
        << std::optional<QString>() << QStringLiteral("Bob") << true << QStringLiteral("Bob")
        << QStringList{QStringLiteral("InputVariable: \"Bob\"")} << QString();
    QTest::newRow("cancelled without an initial value")
        << std::optional<QString>() << QString() << false << old << QStringList() << cancelled;
    // An answer of only blanks and tabs counts as a cancel even with an initial value: Execute
    // fails with "Cancelled" and the old value stays.
    QTest::newRow("blank answer") << std::optional<QString>(QStringLiteral(" \t ")) << QStringLiteral("Bob") << false
                                  << old << QStringList() << cancelled;
}

void TstVariableActions::inputVariable() {
    QFETCH(std::optional<QString>, answer);
    QFETCH(QString, initial);
    QFETCH(bool, result);
    QFETCH(QString, stored);
    QFETCH(QStringList, output);
    QFETCH(QString, error);
    // Presets "old" so the failing rows can show the store is left untouched.
    TheVariableManager().SetValue(QStringLiteral("Who"), QStringLiteral("old"));
    TScriptedUi ui;
    ui.AnswerInput(answer);
    TInputVariable action;
    TPanes panes;
    AttachPanes(action, panes);
    action.VarName = QStringLiteral("Who");
    action.VarValue = initial;

    QCOMPARE(action.Execute(), result);
    QCOMPARE(StoredValue(QStringLiteral("Who")), stored);
    QCOMPARE(panes.Output.Lines(), output);
    QCOMPARE(action.Error, error);
}

void TstVariableActions::inputVariableSubstitutesPromptAndInitialText() {
    TheVariableManager().SetValue(QStringLiteral("Who"), QStringLiteral("Ann"));
    TheVariableManager().SetValue(QStringLiteral("Default"), QStringLiteral("42"));
    TScriptedUi ui;
    ui.AnswerInput(QStringLiteral("43"));
    TInputVariable action;
    TPanes panes;
    AttachPanes(action, panes);
    // The variable name is not substituted: the caption wraps it in its own % signs, giving
    // %%Age%%, and the answer is stored under the literal "%Age%".
    action.VarName = QStringLiteral("%Age%");
    // %Missing% has no value and expands to nothing; the dialog prompt then gets ">" appended.
    action.Prompt = QStringLiteral("%Missing%Age of %Who%");
    action.VarValue = QStringLiteral("%Default%");

    QVERIFY(action.Execute());
    QCOMPARE(ui.InputCalls.size(), 1);
    QCOMPARE(ui.InputCalls[0].Caption, QStringLiteral("Input to variable %%Age%%"));
    QCOMPARE(ui.InputCalls[0].Prompt, QStringLiteral("Age of Ann>"));
    QCOMPARE(ui.InputCalls[0].Initial, QStringLiteral("42"));
    // Execute writes the substituted prompt and initial value back into the action's fields.
    QCOMPARE(action.Prompt, QStringLiteral("Age of Ann"));
    QCOMPARE(action.VarValue, QStringLiteral("42"));
    QCOMPARE(StoredValue(QStringLiteral("%Age%")), QStringLiteral("43"));
}

void TstVariableActions::inputVariableDialogFailure() {
    // With no answer queued the dialog call fails. Execute returns false, Error carries the
    // dialog's message with the caption, and no variable is created.
    TScriptedUi ui; // nothing queued: the input box fails
    TInputVariable action;
    TPanes panes;
    AttachPanes(action, panes);
    action.VarName = QStringLiteral("Who");

    QVERIFY(!action.Execute());
    QCOMPARE(action.Error, QStringLiteral("Unexpected input box: Input to variable %Who%"));
    QVERIFY(Described().isEmpty());
}

void TstVariableActions::createVarBatch_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("output"); // after the heading line
    // The output lines quote values as %name% = "value". The store lines come in the listing's
    // order, not in input order.
    QTest::addColumn<QStringList>("store");  // as DescribeVariables lists it
    QTest::newRow("pairs") << QStringList{QStringLiteral("a=1"), QStringLiteral("b=two words")}
                           << QStringList{QStringLiteral("%a% = \"1\""), QStringLiteral("%b% = \"two words\"")}
                           << QStringList{QStringLiteral("a = 1"), QStringLiteral("b = two words")};
    // Only the first = splits the line; the rest belongs to the value.
    QTest::newRow("value holding =") << QStringList{QStringLiteral("q=x=y")}
                                     << QStringList{QStringLiteral("%q% = \"x=y\"")}
                                     << QStringList{QStringLiteral("q = x=y")};
    QTest::newRow("name without value") << QStringList{QStringLiteral("flag"), QStringLiteral("e=")}
                                        << QStringList{QStringLiteral("%flag% = \"\""), QStringLiteral("%e% = \"\"")}
                                        << QStringList{QStringLiteral("e = "), QStringLiteral("flag = ")};
    // A second pair for a name that already holds a value does not replace it; the echo shows the
    // stored "1", not the new "2".
    QTest::newRow("same name twice") << QStringList{QStringLiteral("a=1"), QStringLiteral("a=2")}
                                     << QStringList{QStringLiteral("%a% = \"1\""), QStringLiteral("%a% = \"1\"")}
                                     << QStringList{QStringLiteral("a = 1")};
    // Names match without regard to letter case, so "count" finds "Count" and echoes its stored
    // value.
    QTest::newRow("same name in other case")
        << QStringList{QStringLiteral("Count=1"), QStringLiteral("count=2")}
        << QStringList{QStringLiteral("%Count% = \"1\""), QStringLiteral("%count% = \"1\"")}
        << QStringList{QStringLiteral("Count = 1")};
    // Compared with the row above, an existing empty value is replaced by a later pair, so "a"
    // then "a=2" leaves 2.
    QTest::newRow("name alone before its pair")
        << QStringList{QStringLiteral("a"), QStringLiteral("a=2")}
        << QStringList{QStringLiteral("%a% = \"\""), QStringLiteral("%a% = \"2\"")}
        << QStringList{QStringLiteral("a = 2")};
    // " a " is trimmed to "a", but the value keeps its leading blank; "A=2" then matches "a" and
    // echoes the kept " 1".
    QTest::newRow("names are trimmed, values are not")
        << QStringList{QStringLiteral(" a = 1"), QStringLiteral("A=2")}
        << QStringList{QStringLiteral("%a% = \" 1\""), QStringLiteral("%A% = \" 1\"")}
        << QStringList{QStringLiteral("a =  1")};
    // Lines whose name is empty after trimming, including an empty line, make no output and no
    // variable.
    QTest::newRow("blank names are skipped")
        << QStringList{QStringLiteral("=x"), QString(), QStringLiteral(" \t=y"), QStringLiteral("b=1")}
        << QStringList{QStringLiteral("%b% = \"1\"")} << QStringList{QStringLiteral("b = 1")};
    QTest::newRow("values are not substituted")
        << QStringList{QStringLiteral("v=%x%")} << QStringList{QStringLiteral("%v% = \"%x%\"")}
        << QStringList{QStringLiteral("v = %x%")};
    QTest::newRow("empty list") << QStringList() << QStringList() << QStringList();
}

void TstVariableActions::createVarBatch() {
    QFETCH(QStringList, lines);
    QFETCH(QStringList, output);
    QFETCH(QStringList, store);
    TCreateVarBatch action;
    TPanes panes;
    AttachPanes(action, panes);
    action.VariableList = lines;

    QVERIFY(action.Execute());
    // The heading line always comes first, even for an empty list.
    QCOMPARE(panes.Output.Lines(), QStringList{QStringLiteral("CreateVarBatch:- ")} + output);
    QCOMPARE(Described(), store);
    QVERIFY(action.Error.isEmpty());
}

void TstVariableActions::inbetween_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("startTag");
    QTest::addColumn<QString>("endTag");
    QTest::addColumn<QString>("piece");
    QTest::newRow("between tags") << QStringLiteral("a<b>bold</b>c") << QStringLiteral("<b>") << QStringLiteral("</b>")
                                  << QStringLiteral("bold");
    // The search takes the first start tag, then the first end tag after it; the ")" before "(" is
    // ignored, giving "one".
    QTest::newRow("first start tag, first end tag after it")
        << QStringLiteral(")x(one)two(three)") << QStringLiteral("(") << QStringLiteral(")") << QStringLiteral("one");
    // A missing tag still lets Execute succeed, but the result variable is set to empty.
    QTest::newRow("start tag missing") << QStringLiteral("a<b>c") << QStringLiteral("<i>") << QStringLiteral("</b>")
                                       << QString();
    QTest::newRow("end tag missing") << QStringLiteral("a<b>c") << QStringLiteral("<b>") << QStringLiteral("</b>")
                                     << QString();
    // Tags are matched with letter case, so "<b>" does not find "<B>".
    QTest::newRow("letter case counts") << QStringLiteral("a<B>c</B>") << QStringLiteral("<b>")
                                        << QStringLiteral("</B>") << QString();
    QTest::newRow("empty start tag") << QStringLiteral("abc") << QString() << QStringLiteral("c") << QString();
    QTest::newRow("empty end tag") << QStringLiteral("abc") << QStringLiteral("a") << QString() << QString();
    // Tabs, blanks, CR and LF around the cut piece are stripped, while the blank inside it is
    // kept.
    QTest::newRow("blanks and control characters trimmed")
        << QStringLiteral("id=\t two words \r\n;") << QStringLiteral("id=") << QStringLiteral(";")
        << QStringLiteral("two words");
    // The start "<" is at 0 and the first ">" is at 1, so nothing lies between them and the result
    // is empty.
    QTest::newRow("adjacent tags") << QStringLiteral("<><>") << QStringLiteral("<") << QStringLiteral(">") << QString();
}

void TstVariableActions::inbetween() {
    QFETCH(QString, text);
    QFETCH(QString, startTag);
    QFETCH(QString, endTag);
    QFETCH(QString, piece);
    // Presets "old" so the empty-result rows show the variable being overwritten with empty.
    TheVariableManager().SetValue(QStringLiteral("Result"), QStringLiteral("old"));
    TInbetween action;
    TPanes panes;
    AttachPanes(action, panes);
    action.StartString = text;
    action.StartTag = startTag;
    action.EndTag = endTag;
    action.Variable = QStringLiteral("Result");

    QVERIFY(action.Execute());
    QCOMPARE(StoredValue(QStringLiteral("Result")), piece);
}

void TstVariableActions::inbetweenSubstitutesAndReports() {
    TheVariableManager().SetValue(QStringLiteral("Page"), QStringLiteral("<p>Hi</p>"));
    TheVariableManager().SetValue(QStringLiteral("Tag"), QStringLiteral("p"));
    TInbetween action;
    TPanes panes;
    AttachPanes(action, panes);
    // The text and both tags are substituted, with % and $ references alike, and the substituted
    // strings are written back into the action.
    action.StartString = QStringLiteral("%Page%");
    action.StartTag = QStringLiteral("<%Tag%>");
    action.EndTag = QStringLiteral("</$Tag$>");
    // The target name is not substituted: the piece goes to the literal "%Tag%", and Tag itself
    // keeps "p".
    action.Variable = QStringLiteral("%Tag%");

    QVERIFY(action.Execute());
    QCOMPARE(panes.Output.Lines(), (QStringList{QStringLiteral("Inbetween: <p>Hi</p> -> <p>, </p>"),
                                                QStringLiteral("Inbetween - Result: %Tag%")}));
    QCOMPARE(action.StartString, QStringLiteral("<p>Hi</p>"));
    QCOMPARE(action.StartTag, QStringLiteral("<p>"));
    QCOMPARE(action.EndTag, QStringLiteral("</p>"));
    QCOMPARE(StoredValue(QStringLiteral("%Tag%")), QStringLiteral("Hi"));
    QCOMPARE(StoredValue(QStringLiteral("Tag")), QStringLiteral("p"));
}

void TstVariableActions::outVariables_data() {
    QTest::addColumn<bool>("populated");
    QTest::addColumn<QStringList>("listing");
    QTest::newRow("empty store") << false << QStringList();
    // A list variable is listed by its item count, not by its items; Count comes before Lines even
    // though Lines was created first.
    QTest::newRow("simple and list variables")
        << true << QStringList{QStringLiteral("Count = 3"), QStringLiteral("Lines = [list] (2 items)")};
}

void TstVariableActions::outVariables() {
    QFETCH(bool, populated);
    QFETCH(QStringList, listing);
    if (populated) {
        TheVariableManager().GetOrCreateList(QStringLiteral("Lines")) =
            QStringList{QStringLiteral("a"), QStringLiteral("b")};
        TheVariableManager().SetValue(QStringLiteral("Count"), QStringLiteral("3"));
    }
    TOutVariables action;
    TPanes panes;
    AttachPanes(action, panes);
    // Presets a value so the check below shows Variables is replaced, not appended to.
    action.Variables = QStringLiteral("stale");

    QVERIFY(action.Execute());
    QCOMPARE(panes.Output.Lines(), QStringList{QStringLiteral("OutVariables: Created variables:-")} + listing);
    QString text;
    // Builds the expected text: each listed line followed by CRLF, which gives an empty string for
    // an empty store.
    for (const QString& line : std::as_const(listing))
        text += line + QStringLiteral("\r\n");
    QCOMPARE(action.Variables, text);
}

// The pages that are more than a column of labelled edits, placed by hand.
void TstVariableActions::pages_data() {
    // Each row carries the address of an action's static SetupProperties, and DescribedPage uses
    // it to build the page.
    QTest::addColumn<TSetupProperties>("setup");
    QTest::addColumn<QStringList>("controls");
    QTest::newRow("InputVariable") << &TInputVariable::SetupProperties
                                   << QStringList{
                                          QStringLiteral("label 'Variable Name (without %)' 5,10"),
                                          QStringLiteral("edit VarNameEdit -> VarName 5,28 400x21"),
                                          QStringLiteral("label 'Variable Initial Value' 5,58"),
                                          QStringLiteral("edit varValueEdit -> VarValue 5,75 400x21"),
                                          QStringLiteral("label 'Prompt Text' 5,105"),
                                          QStringLiteral("edit PromptEdit -> Prompt 5,122 400x21"),
                                      };
    // The two edits here are not bound to a property: Add reads them and adds a row to VarView,
    // and Delete removes from VarView.
    QTest::newRow("CreateVarBatch")
        << &TCreateVarBatch::SetupProperties
        << QStringList{
               QStringLiteral("label 'Variable List' 5,10"),
               QStringLiteral("list VarView -> VariableList 5,28 402x150 [Variable Name|Variable Value]"),
               QStringLiteral("button DeleteEntryButton 'Delete' 413,28 75x25 delete {VarView}"),
               QStringLiteral("label 'Variable Name' 5,193"),
               QStringLiteral("label 'Variable Value' 210,193"),
               QStringLiteral("edit VarNameEdit -> (unbound) 5,208 200x21"),
               QStringLiteral("edit VarValueEdit -> (unbound) 210,208 200x21"),
               QStringLiteral("button AddEntryButton 'Add' 413,206 75x25 add {VarView,VarNameEdit,VarValueEdit}"),
           };
}

void TstVariableActions::pages() {
    QFETCH(TSetupProperties, setup);
    QFETCH(QStringList, controls);
    QCOMPARE(DescribedPage(setup), controls);
}

// Builds a QCoreApplication main, so the tests run without a GUI application; the moc include is
// needed because the Q_OBJECT class is declared in this file.
QTEST_GUILESS_MAIN(TstVariableActions)
#include "tst_variableactions.moc"
