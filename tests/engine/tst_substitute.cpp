/*
 * Tests TRuntimeVarOwner::Substitute, which expands three kinds of references in a text: %name%
 * for script variables, $name$ for script and then environment variables, and [name] for list
 * variables joined with a separator. initTestCase sets the environment once, and init refills the
 * shared variable store before each test, so every data row sees the same variables. The rows fix
 * how names are trimmed and compared without case, what happens to unresolved references when keep
 * is true or false, how doubled signs behave, and which phase's output a later phase scans again.
 * Expected texts write the clock names as placeholders, which WithClock fills from the same locale
 * format helpers the code uses.
 */
#include "core/LocaleFormats.h"
#include "engine/VariableAction.h"
#include "engine/VariableManager.h"

#include <QRegularExpression>
#include <QTest>

namespace {

const QString kSemicolon = QStringLiteral("; ");

// Expected texts name the clock's values as {DATE}, {TIME} and {DATETIME}.
QString WithClock(QString pattern, const QDateTime& now) {
    // Each placeholder becomes the text those helpers give for the moment passed in, so rows stay
    // independent of the locale and the current time.
    pattern.replace(QStringLiteral("{DATETIME}"), DateTimeText(now));
    pattern.replace(QStringLiteral("{DATE}"), ShortDateText(now.date()));
    pattern.replace(QStringLiteral("{TIME}"), LongTimeText(now.time()));
    return pattern;
}

} // namespace

class TstSubstitute : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void substitute_data();
    void substitute();
    void manyReferencesInALongText();
    void clockNamesGiveText();
    void longTimeFormatHasNoZoneLeftOver();
};

// BW_SUBST_UNSET is removed so the unresolved-dollar rows hold even if the calling shell defines
// it, and BW_SUBST_SHADOWED also gets a script value in init, to show that the script value wins.
void TstSubstitute::initTestCase() {
    qputenv("BW_SUBST_HOME", "/home/tester");
    qputenv("BW_SUBST_SHADOWED", "from the environment");
    // An environment value holding a list reference shows that dollar values are scanned again by
    // the list phase.
    qputenv("BW_SUBST_LISTREF", "[Pair]");
    qunsetenv("BW_SUBST_UNSET");
}

// Qt Test calls this before every test function and every data row, so a row cannot see variables
// left by an earlier one.
void TstSubstitute::init() {
    TVariableManager& store = TheVariableManager();
    store.Clear();
    store.SetValue(QStringLiteral("Name"), QStringLiteral("World"));
    store.SetValue(QStringLiteral("Empty"), QString());
    // A value holding a percent reference shows that percent values are not scanned a second time.
    store.SetValue(QStringLiteral("Self"), QStringLiteral("%Name%"));
    // Holds dollar and list references, which the later phases do expand: %Mixed% ends up as
    // "World and a; b".
    store.SetValue(QStringLiteral("Mixed"), QStringLiteral("$Name$ and [Pair]"));
    // A stored variable spelled like a clock name, to show that the clock name takes precedence.
    store.SetValue(QStringLiteral("Date"), QStringLiteral("a stored date"));
    store.SetValue(QStringLiteral("BW_SUBST_SHADOWED"), QStringLiteral("from the script"));
    store.GetOrCreateList(QStringLiteral("Pair")) = QStringList{QStringLiteral("a"), QStringLiteral("b")};
    // A list that exists with zero items, as opposed to an absent name.
    store.GetOrCreateList(QStringLiteral("NoLines"));
    // Lines holding all three kinds of reference, to show that list lines are inserted as written.
    store.GetOrCreateList(QStringLiteral("Nested")) =
        QStringList{QStringLiteral("[Pair]"), QStringLiteral("%Name%"), QStringLiteral("$Name$")};
}

// With keep true an unresolved reference stays in the text with its name trimmed. Otherwise it is
// removed.
void TstSubstitute::substitute_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("keep");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("expected");

    const auto row = [](const char* tag, const char* text, bool keep, const QString& separator, const char* expected) {
        QTest::newRow(tag) << QString::fromUtf8(text) << keep << separator << QString::fromUtf8(expected);
    };

    row("no references", "plain text", false, kCrLf, "plain text");
    row("empty text", "", true, kCrLf, "");
    row("percent reference", "Hello %Name%!", false, kCrLf, "Hello World!");
    row("percent blanks and case", "Hello % nAmE\t%!", false, kCrLf, "Hello World!");
    row("percent unresolved removed", "a%Missing%b", false, kCrLf, "ab");
    row("percent unresolved kept trimmed", "a% Missing %b", true, kCrLf, "a%Missing%b");
    row("percent on a list is unresolved", "<%Pair%>", false, kCrLf, "<>");
    row("percent on a list kept", "<%Pair%>", true, kCrLf, "<%Pair%>");
    row("percent lone sign stays", "50% done", false, kCrLf, "50% done");
    // The sign after 50 opens a reference that the sign before Name closes, so " of " is
    // unresolved and removed, leaving "Name%" with a lone sign.
    row("two unrelated percents", "Done 50% of %Name%", false, kCrLf, "Done 50Name%");
    row("two unrelated percents kept", "Done 50% of %Name%", true, kCrLf, "Done 50%of%Name%");
    row("double percent collapses", "100%% sure", false, kCrLf, "100% sure");
    // A run of percent signs acts as one sign: here the doubled sign opens a reference that the
    // single sign before Name closes, and row 81 shows runs on both sides of a name.
    row("double percent opens a reference", "10%% of %Name%", false, kCrLf, "10Name%");
    row("percent runs collapse to one", "%%%Name%%%%", false, kCrLf, "World");
    row("percent value not rescanned", "%Self%", false, kCrLf, "%Name%");
    row("dollar environment variable", "$BW_SUBST_HOME$/bin", false, kCrLf, "/home/tester/bin");
    row("dollar script variable wins", "$BW_SUBST_SHADOWED$", false, kCrLf, "from the script");
    row("dollar blanks and case", "$ name $", false, kCrLf, "World");
    row("dollar unresolved removed", "a$BW_SUBST_UNSET$b", false, kCrLf, "ab");
    row("dollar unresolved kept", "a$ BW_SUBST_UNSET $b", true, kCrLf, "a$BW_SUBST_UNSET$b");
    row("dollar empty variable removed", "<$Empty$>", false, kCrLf, "<>");
    row("dollar empty variable kept", "<$Empty$>", true, kCrLf, "<$Empty$>");
    // A pair of dollar signs around blanks only is left as written. Row 91 shows that its closing
    // sign is used up, so it cannot open the reference after it.
    row("dollar blank pair left alone", "cost $ $ and $Name$", false, kCrLf, "cost $ $ and World");
    row("dollar blank pair does not open", "$ $Name$", false, kCrLf, "$ $Name$");
    row("dollar pair collapses", "$$Name$$", false, kCrLf, "World");
    row("dollar lone sign stays", "US$ 5", false, kCrLf, "US$ 5");
    row("dollar value expanded by list phase", "$BW_SUBST_LISTREF$", false, kSemicolon, "a; b");
    // With CR LF every line, the last one included, is followed by the break. With any other
    // separator, row 96 shows it only goes between lines.
    row("list with CR LF", "<[Pair]>", false, kCrLf, "<a\r\nb\r\n>");
    row("list with separator", "<[Pair]>", false, kSemicolon, "<a; b>");
    row("list blanks and case", "[ pAIR ]", false, kSemicolon, "a; b");
    row("list without lines CR LF", "x[NoLines]y", false, kCrLf, "xy");
    row("list without lines separator", "x[NoLines]y", false, kSemicolon, "xy");
    // Numbers in brackets are list references to absent lists, so they are removed like any other
    // unresolved name.
    row("bracketed numbers removed", "Item [1] of [2]", false, kCrLf, "Item  of ");
    row("bracketed numbers kept", "Item [ 1 ] of [2]", true, kCrLf, "Item [1] of [2]");
    row("list on a simple name is unresolved", "[Name]", false, kCrLf, "");
    row("list bracket not closed", "a[Pair", false, kCrLf, "a[Pair");
    row("list lines not expanded", "[Nested]", false, QStringLiteral("|"), "[Pair]|%Name%|$Name$");
    row("percent value expanded later", "%Mixed%", false, kSemicolon, "World and a; b");
    row("all three kinds", "%Name%: $BW_SUBST_HOME$ [Pair]", false, kSemicolon, "World: /home/tester a; b");
    row("DATE", "on %date%", false, kCrLf, "on {DATE}");
    // The clock name wins over the stored variable Date in both percent and dollar form.
    row("DATE wins over a variable", "%DATE%|$ Date $", false, kCrLf, "{DATE}|{DATE}");
    row("TIME", "at $Time$", false, kCrLf, "at {TIME}");
    row("DATETIME", "% DATETIME %", false, kCrLf, "{DATETIME}");
}

void TstSubstitute::substitute() {
    QFETCH(QString, text);
    QFETCH(bool, keep);
    QFETCH(QString, separator);
    QFETCH(QString, expected);

    const QDateTime before = QDateTime::currentDateTime();
    const QString actual = TRuntimeVarOwner::Substitute(text, keep, separator);
    const QDateTime after = QDateTime::currentDateTime();
    // The clock may tick over while substituting; either moment's text is right.
    if (actual != WithClock(expected, before))
        QCOMPARE(actual, WithClock(expected, after));
}

// Adds A on top of the store from init. The 34-character segment repeated 20000 times gives 80000
// references in 680,000 characters, including an unresolved one each time, all of which must come
// out right.
void TstSubstitute::manyReferencesInALongText() {
    TVariableManager& store = TheVariableManager();
    store.SetValue(QStringLiteral("A"), QStringLiteral("x"));
    QString text, expected;
    for (int i = 0; i < 20000; ++i) {
        text += QStringLiteral("%A%-$BW_SUBST_HOME$-[Pair]-%Gone%|");
        expected += QStringLiteral("x-/home/tester-a; b-|");
    }
    QCOMPARE(TRuntimeVarOwner::Substitute(text, false, kSemicolon), expected);
}

// DATETIME must begin with the DATE text followed by a space.
void TstSubstitute::clockNamesGiveText() {
    const QStringList texts = TRuntimeVarOwner::Substitute(QStringLiteral("%DATE%|%TIME%|%DATETIME%")).split(u'|');
    QCOMPARE(texts.size(), 3);
    QVERIFY(!texts[0].isEmpty());
    QVERIFY(!texts[1].isEmpty());
    QVERIFY(texts[2].startsWith(texts[0] + u' '));
}

// For every locale Qt knows, LongTimeFormat must give a non-empty format. Once quoted literals are
// replaced by "q", so that letters inside quotes don't count, the format may hold no 't', no empty
// parentheses or brackets, and no blank or comma at either end.
void TstSubstitute::longTimeFormatHasNoZoneLeftOver() {
    static const QRegularExpression quoted(QStringLiteral("'[^']*'"));
    static const QRegularExpression leftOver(QStringLiteral("t|\\(\\s*\\)|\\[\\s*\\]|^[\\s,]|[\\s,]$"));
    QStringList wrong;
    const auto locales = QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    for (const QLocale& locale : locales) {
        const QString format = LongTimeFormat(locale);
        if (format.isEmpty() || QString(format).replace(quoted, QStringLiteral("q")).contains(leftOver))
            wrong.append(locale.name() + QStringLiteral(": ") + format);
    }
    // Every offending locale is collected and reported in one failure message, rather than
    // stopping at the first.
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
}

QTEST_GUILESS_MAIN(TstSubstitute)
#include "tst_substitute.moc"
