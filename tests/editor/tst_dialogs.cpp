/*
 * Qt Test cases for the about dialog and the variables dialog, each built fresh inside its own
 * slot. init clears the global variable store before every slot, so values set by one case cannot
 * show up in another. LabelAt and Items turn a label's position and text, or a list's rows, into
 * plain strings, so a whole layout can be checked with one QCOMPARE. The variables cases fill the
 * store through TheVariableManager and check that the dialog's list matches the store each time
 * the dialog is shown.
 */
#include "editor/AboutDialog.h"
#include "editor/ObjectNames.h"
#include "editor/VariablesDialog.h"
#include "engine/VariableManager.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// Gives "x,y text" so one comparison checks a label's position and its text together. A missing
// child yields "(no label)", so the comparison fails with a readable value instead of
// dereferencing null.
QString LabelAt(const QWidget& window, const QString& name) {
    const auto* label = window.findChild<QLabel*>(name);
    return label ? QStringLiteral("%1,%2 %3").arg(label->x()).arg(label->y()).arg(label->text())
                 : QStringLiteral("(no label)");
}

// Collects row texts in display order; row stays below count(), so item(row) is always a valid
// row.
QStringList Items(const QListWidget& list) {
    QStringList items;
    for (int row = 0; row < list.count(); ++row)
        items.append(list.item(row)->text());
    return items;
}

} // namespace

class TstDialogs : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs init before each test slot. The variable store is shared across the whole
    // process, so clearing it here keeps the cases independent.
    void init() { TheVariableManager().Clear(); }

    void aboutShowsVersionAndReleaseDate();
    void aboutClosesOnAnyClick_data();
    void aboutClosesOnAnyClick();
    void variablesListsTheStoreAsItIsNow();
    void variablesOkCloses();
};

void TstDialogs::aboutShowsVersionAndReleaseDate() {
    TAboutDialog about(QStringLiteral("1.0.8"));
    QVERIFY(about.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(about.size(), QSize(471, 332));
    QCOMPARE(LabelAt(about, ObjectNames::VersionLabel), QStringLiteral("272,64 Version: 1.0.8 "));
    QCOMPARE(LabelAt(about, ObjectNames::ReleaseDateLabel), QStringLiteral("272,88 Release Date: 28/12/2025"));
    QCOMPARE(LabelAt(about, ObjectNames::ProductNameLabel), QStringLiteral("120,8 Brindlework"));
}

void TstDialogs::aboutClosesOnAnyClick_data() {
    QTest::addColumn<QString>("target"); // a child's name; empty for the window itself
    QTest::newRow("window") << "";
    QTest::newRow("picture") << ObjectNames::ProductPicture;
    QTest::newRow("version") << ObjectNames::VersionLabel;
    QTest::newRow("terms") << ObjectNames::TermsLabel;
}

void TstDialogs::aboutClosesOnAnyClick() {
    QFETCH(QString, target);
    TAboutDialog about(QStringLiteral("1.0.8"));
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    // An empty target clicks the dialog itself; otherwise the named child is clicked.
    // QVERIFY(clicked) turns a renamed or missing child into a failure instead of a null click.
    QWidget* clicked = target.isEmpty() ? &about : about.findChild<QWidget*>(target);
    QVERIFY(clicked);
    // (460, 10) lies inside the 471 by 332 dialog near its top-right corner, clear of the named
    // children. A child is clicked at (2, 2), just inside its own corner.
    QTest::mouseClick(clicked, Qt::LeftButton, {}, target.isEmpty() ? QPoint(460, 10) : QPoint(2, 2));
    // QTRY_VERIFY keeps running the event loop until the condition holds, so the dialog may close
    // after mouseClick has returned.
    QTRY_VERIFY(!about.isVisible());
}

void TstDialogs::variablesListsTheStoreAsItIsNow() {
    TVariablesDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Variables"));
    QCOMPARE(dialog.size(), QSize(365, 363));
    // The list is looked up before the store is filled. The later checks then show that the same
    // widget gets refilled on show, not built with the values already present.
    const auto& list = *dialog.findChild<QListWidget*>(ObjectNames::VariablesList);
    TheVariableManager().SetValue(QStringLiteral("Name"), QStringLiteral("Ann"));
    TheVariableManager().GetOrCreateList(QStringLiteral("Files")) = QStringList{"a.txt", "b.txt"};

    dialog.show();
    // Rows come out ordered by variable name. A list variable shows "[list]" and its item count
    // instead of its items.
    QCOMPARE(Items(list), (QStringList{QStringLiteral("Files = [list] (2 items)"), QStringLiteral("Name = Ann")}));
    dialog.hide();
    // These changes are made while the dialog is hidden. The next show must pick up both the new
    // "Age" and the changed "Name", so the rows are reread on every show.
    TheVariableManager().SetValue(QStringLiteral("Name"), QStringLiteral("Bob"));
    TheVariableManager().SetValue(QStringLiteral("Age"), QStringLiteral("7"));
    dialog.show();
    QCOMPARE(Items(list), (QStringList{QStringLiteral("Age = 7"), QStringLiteral("Files = [list] (2 items)"),
                                       QStringLiteral("Name = Bob")}));
}

void TstDialogs::variablesOkCloses() {
    TVariablesDialog dialog;
    dialog.show();
    auto& ok = *dialog.findChild<QPushButton*>(ObjectNames::OkButton);
    QCOMPARE(ok.text(), QStringLiteral("OK"));
    QCOMPARE(ok.geometry(), QRect(136, 330, 75, 25));
    // No QTRY is used here: the click is expected to hide the dialog and set its result to
    // Accepted before click() returns.
    ok.click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

QTEST_MAIN(TstDialogs)
#include "tst_dialogs.moc"
