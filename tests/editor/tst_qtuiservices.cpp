/*
 * Tests for TQtUiServices and for turning filter strings into Qt name filters. Each dialog test
 * first registers an answer with AnswerModalOf for the next modal dialog of a given type, then
 * calls the service method that opens it. The answer callback records what the dialog shows and
 * then closes it by accepting, rejecting or clicking a button. The test then compares that record
 * and the method's return value with the expected row. Data-driven slots get their rows from the
 * matching _data function.
 */
#include "ModalAnswer.h"
#include "editor/QtUiServices.h"

#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// What a file dialog was set up to show, one "key=value" per setting.
QString Described(const QFileDialog& dialog) {
    // Each setting is reduced to a short word so one string compares the whole setup: any accept
    // mode other than save reads "open", any file mode other than ExistingFile reads "any", and
    // only the last folder name is kept, so a dialog started in a temporary ".../start" folder
    // gives "dir=start" whatever the temporary path is.
    return QStringList{QStringLiteral("accept=") + (dialog.acceptMode() == QFileDialog::AcceptSave ? "save" : "open"),
                       QStringLiteral("mode=") + (dialog.fileMode() == QFileDialog::ExistingFile ? "existing" : "any"),
                       QStringLiteral("title=") + dialog.windowTitle(),
                       QStringLiteral("filters=") + dialog.nameFilters().join(QStringLiteral(";;")),
                       QStringLiteral("selected=") + dialog.selectedNameFilter(),
                       QStringLiteral("suffix=") + dialog.defaultSuffix(),
                       QStringLiteral("dir=") + dialog.directory().dirName()}
        .join(u' ');
}

} // namespace

// Checks each TQtUiServices method against the real Qt dialog it opens, answered from inside the
// dialog rather than by a user.
class TstQtUiServices : public QObject {
    Q_OBJECT

private slots:
    void nameFilters_data();
    void nameFilters();
    void fileDialogFollowsItsSettings_data();
    void fileDialogFollowsItsSettings();
    void fileDialogGivesTheChosenPath_data();
    void fileDialogGivesTheChosenPath();
    void messageBoxes_data();
    void messageBoxes();
    void yesNoQuestion_data();
    void yesNoQuestion();
    void inputBox_data();
    void inputBox();

private:
    // One service object serves every test function and row.
    TQtUiServices m_ui;
};

void TstQtUiServices::nameFilters_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("qtFilters"); // joined by ";;"
    // An empty filter string yields no Qt filters at all, so the joined result is empty too.
    QTest::newRow("none") << ""
                          << "";
    // Filters come as description|pattern pairs joined by '|'; a description that already shows
    // its patterns in parentheses is kept unchanged.
    QTest::newRow("patterns shown in the description") << "INI files (*.ini)|*.ini|Text files (*.txt)|*.txt"
                                                       << "INI files (*.ini);;Text files (*.txt)";
    // When the description does not show the pattern, the pattern is appended in parentheses.
    QTest::newRow("patterns not shown") << "Python scripts|*.py"
                                        << "Python scripts (*.py)";
    // Patterns separated by ';' become space-separated in the Qt form.
    QTest::newRow("several patterns") << "Images|*.png;*.jpg"
                                      << "Images (*.png *.jpg)";
    QTest::newRow("several patterns shown") << "Images (*.png;*.jpg)|*.png;*.jpg"
                                            << "Images (*.png *.jpg)";
    // "*.*" becomes "*", so files without a dot also match.
    QTest::newRow("every file, dot or not") << "All files (*.*)|*.*"
                                            << "All files (*)";
    // Parentheses that do not hold the patterns do not count as showing them, so the patterns are
    // still appended.
    QTest::newRow("other text in parentheses") << "Logs (old)|*.log"
                                               << "Logs (old) (*.log)";
    // With an empty description, only the parenthesised pattern is left.
    QTest::newRow("no description") << "|*.csv"
                                    << "(*.csv)";
    // A trailing description with no pattern after it is dropped.
    QTest::newRow("description without pattern") << "CSV files (*.csv)|*.csv|Orphan"
                                                 << "CSV files (*.csv)";
}

void TstQtUiServices::nameFilters() {
    QFETCH(QString, filter);
    QFETCH(QString, qtFilters);
    QCOMPARE(QtNameFilters(filter).join(QStringLiteral(";;")), qtFilters);
}

void TstQtUiServices::fileDialogFollowsItsSettings_data() {
    const QString textFilter = QStringLiteral("Text files (*.txt)|*.txt|All files (*.*)|*.*");
    QTest::addColumn<TFileDialogOptions>("request"); // starts in a folder named "start"
    QTest::addColumn<QString>("shown");
    // The fields are given in order: save flag, title, filter, filter index, default suffix, and
    // two left empty here, one of which becomes the start folder in the test. The index counts
    // from 1, so 1 selects the first filter and 2 the second.
    QTest::newRow("titled open: the file must exist")
        << TFileDialogOptions{false, "Select a file", textFilter, 1, "txt", {}, {}}
        << "accept=open mode=existing title=Select a file filters=Text files (*.txt);;All files (*) "
           "selected=Text files (*.txt) suffix=txt dir=start";
    QTest::newRow("titled save, second filter")
        << TFileDialogOptions{true, "Save to file", textFilter, 2, "txt", {}, {}}
        << "accept=save mode=any title=Save to file filters=Text files (*.txt);;All files (*) selected=All files (*) "
           "suffix=txt dir=start";
    // Without a title the dialog shows "Open" and does not require an existing file; without a
    // filter it offers the single filter "All Files (*)".
    QTest::newRow("untitled open takes any name") << TFileDialogOptions{false, {}, {}, 1, "py", {}, {}}
                                                  << "accept=open mode=any title=Open filters=All Files (*) "
                                                     "selected=All Files (*) suffix=py dir=start";
    // Index 9 of two filters ends on the last filter, "All files (*)".
    QTest::newRow("filter index past the end")
        << TFileDialogOptions{false, "Select a file", textFilter, 9, {}, {}, {}}
        << "accept=open mode=existing title=Select a file filters=Text files (*.txt);;All files (*) "
           "selected=All files (*) suffix= dir=start";
}

void TstQtUiServices::fileDialogFollowsItsSettings() {
    QFETCH(TFileDialogOptions, request);
    QFETCH(QString, shown);
    QTemporaryDir temp;
    // A subfolder with a fixed name lets the expected text include "dir=start" even though the
    // temporary path changes from run to run.
    QVERIFY(QDir(temp.path()).mkdir(QStringLiteral("start")));
    request.StartFolder = temp.filePath(QStringLiteral("start"));
    QString described;
    // The callback runs while the dialog is open; rejecting it closes the dialog so ChooseFile can
    // return.
    AnswerModalOf<QFileDialog>([&](QFileDialog& dialog) {
        described = Described(dialog);
        dialog.reject();
    });
    // A rejected dialog makes ChooseFile return an empty optional, which value_or turns into
    // "(cancelled)".
    QCOMPARE(m_ui.ChooseFile(request).value_or(QStringLiteral("(cancelled)")), QStringLiteral("(cancelled)"));
    QCOMPARE(described, shown);
}

void TstQtUiServices::fileDialogGivesTheChosenPath_data() {
    QTest::addColumn<bool>("chooses");
    QTest::newRow("chosen") << true;
    QTest::newRow("cancelled") << false;
}

void TstQtUiServices::fileDialogGivesTheChosenPath() {
    QFETCH(bool, chooses);
    QTemporaryDir temp;
    const QString file = temp.filePath(QStringLiteral("in.txt"));
    // The file must exist because a titled open dialog accepts only existing files.
    QFile(file).open(QIODevice::WriteOnly);
    AnswerModalOf<QFileDialog>([&](QFileDialog& dialog) {
        if (!chooses)
            return dialog.reject();
        // Typed, as selectFile() leaves a focused name box alone; Qt's file dialog names its name box so.
        dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(file);
        static_cast<QDialog&>(dialog).accept(); // as the dialog's Open button does
    });
    const std::optional<QString> chosen = m_ui.ChooseFile({false, "Select a file", {}, 1, {}, temp.path(), {}});
    // The chosen path comes back with native separators, so the expectation converts the file path
    // the same way.
    QCOMPARE(chosen.value_or(QStringLiteral("(cancelled)")),
             chooses ? QDir::toNativeSeparators(file) : QStringLiteral("(cancelled)"));
}

void TstQtUiServices::messageBoxes_data() {
    QTest::addColumn<TMessageKind>("kind");
    QTest::addColumn<QMessageBox::Icon>("icon");
    // Each message kind maps to one icon; Plain shows none and Error shows the Critical icon.
    QTest::newRow("plain") << TMessageKind::Plain << QMessageBox::NoIcon;
    QTest::newRow("information") << TMessageKind::Information << QMessageBox::Information;
    QTest::newRow("warning") << TMessageKind::Warning << QMessageBox::Warning;
    QTest::newRow("error") << TMessageKind::Error << QMessageBox::Critical;
}

void TstQtUiServices::messageBoxes() {
    QFETCH(TMessageKind, kind);
    QFETCH(QMessageBox::Icon, icon);
    QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
    QString shown;
    AnswerModalOf<QMessageBox>([&](QMessageBox& box) {
        shownIcon = box.icon();
        shown = box.windowTitle() + u'|' + box.text();
        // A message box offers only an Ok button.
        QVERIFY(box.standardButtons() == QMessageBox::Ok);
        box.button(QMessageBox::Ok)->click();
    });
    m_ui.ShowMessage(kind, QStringLiteral("Disk full"));
    QCOMPARE(shownIcon, icon);
    // The box title is the application display name and its text is the message itself.
    QCOMPARE(shown, QGuiApplication::applicationDisplayName() + QStringLiteral("|Disk full"));
}

void TstQtUiServices::yesNoQuestion_data() {
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes") << QMessageBox::Yes << true;
    QTest::newRow("No") << QMessageBox::No << false;
}

void TstQtUiServices::yesNoQuestion() {
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, yes);
    // The icon starts as Information so the check below proves the question box set NoIcon rather
    // than leaving the starting value in place.
    QMessageBox::Icon shownIcon = QMessageBox::Information;
    AnswerModalOf<QMessageBox>([&](QMessageBox& box) {
        shownIcon = box.icon();
        // Clicking Yes must give true and clicking No false.
        box.button(answer)->click();
    });
    QCOMPARE(m_ui.AskYesNo(QStringLiteral("Go on?")), yes);
    QCOMPARE(shownIcon, QMessageBox::NoIcon);
}

void TstQtUiServices::inputBox_data() {
    QTest::addColumn<bool>("accepts");
    QTest::addColumn<QString>("result");
    QTest::newRow("OK gives the text") << true << "typed";
    // Cancelling returns the initial text, not an empty string.
    QTest::newRow("Cancel gives the initial text") << false << "initial";
}

void TstQtUiServices::inputBox() {
    QFETCH(bool, accepts);
    QFETCH(QString, result);
    QString shown;
    AnswerModalOf<QInputDialog>([&](QInputDialog& box) {
        // Title, label and prefilled value are recorded before the value is overwritten with
        // "typed".
        shown = box.windowTitle() + u'|' + box.labelText() + u'|' + box.textValue();
        box.setTextValue(QStringLiteral("typed"));
        accepts ? box.accept() : box.reject();
    });
    QCOMPARE(m_ui.InputText(QStringLiteral("Name"), QStringLiteral("Your name:"), QStringLiteral("initial")), result);
    QCOMPARE(shown, QStringLiteral("Name|Your name:|initial"));
}

// QTEST_MAIN creates the application and runs every private slot of the test object in turn.
QTEST_MAIN(TstQtUiServices)
#include "tst_qtuiservices.moc"
