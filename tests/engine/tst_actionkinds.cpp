#include "actions/AllActions.h"
#include "editcore/ActionCatalogue.h"
#include "editcore/EditDispatcher.h"
#include "engine/ActionRegistry.h"
#include "engine/ActionStream.h"
#include "engine/JobTable.h"
#include "support/ScriptedUi.h"
#include "support/TestSupport.h"

#include <QMetaProperty>
#include <QProcess>
#include <QTest>

namespace {

// Makes this executable look an action class up before anything is registered, and nothing else.
const QString kLookUpUnregistered = QStringLiteral("--look-up-unregistered");

// An action's settings: its properties after the job base's own.
QList<QMetaProperty> Settings(const QMetaObject& meta) {
    QList<QMetaProperty> settings;
    for (int i = TJobBase::staticMetaObject.propertyCount(); i < meta.propertyCount(); ++i)
        settings.append(meta.property(i));
    return settings;
}

// A value of the setting's type that a new action does not hold: texts that need the stream's UTF-8 tag and
// carry line breaks, a number beyond 16 bits.
QVariant SampleValue(const QMetaProperty& setting) {
    const QString name = QString::fromLatin1(setting.name());
    switch (setting.typeId()) {
    case QMetaType::QString:
        return name + QStringLiteral(" = \"grüße\"\r\nline 2");
    case QMetaType::QStringList:
        return QStringList{name, QStringLiteral("zwei=ü"), QString()};
    case QMetaType::Int:
        return 70000;
    case QMetaType::Bool:
        return true;
    default:
        return {};
    }
}

QStringList CatalogueNames() {
    TActionCatalogue catalogue;
    TExecAction::FillCatalogue(catalogue);
    QStringList names;
    for (int pos = 0; pos < catalogue.RecordCount(); ++pos)
        names.append(catalogue.ViewRow(pos)[TActionCatalogue::JobActionField].toString());
    return names;
}

void AddClassRows() {
    QTest::addColumn<const QMetaObject*>("meta");
    for (const QMetaObject* meta : TheActionRegistry().Classes())
        QTest::newRow(meta->className()) << meta;
}

void AddKindRows(bool withPageOnly = false) {
    QTest::addColumn<const TActionKind*>("kind");
    for (const TActionKind* kind : TheActionRegistry().Kinds())
        if (kind->Page || !withPageOnly)
            QTest::newRow(qPrintable(kind->Keys.constFirst())) << kind;
}

// The setting type a control's binding moves its content to.
int BoundType(TBinding binding) {
    return binding == TBinding::NameValues ? QMetaType::QStringList : QMetaType::QString;
}

} // namespace

Q_DECLARE_METATYPE(const QMetaObject*)
Q_DECLARE_METATYPE(const TActionKind*)

// Every action class and kind the program registers, walked through the registry: what each must satisfy to be
// stored, read back, edited and offered, without a list of them here.
class TstActionKinds : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { RegisterAllActions(); }

    void classesAreFoundInAnyLetterCase_data() { AddClassRows(); }
    void classesAreFoundInAnyLetterCase();
    void unknownClassIsNotFound();
    void settingsRoundTripThroughTheStream_data() { AddClassRows(); }
    void settingsRoundTripThroughTheStream();

    void kindsAnswerToTheirNames_data() { AddKindRows(); }
    void kindsAnswerToTheirNames();
    void pagesBindRealSettings_data() { AddKindRows(true); }
    void pagesBindRealSettings();
    void catalogueEntriesWithoutKindOpenNothing();

    void twoKindsCannotShareAName();
    void lookupBeforeRegistrationStops();
};

void TstActionKinds::classesAreFoundInAnyLetterCase() {
    QFETCH(const QMetaObject*, meta);
    const QString name = QString::fromLatin1(meta->className());
    QVERIFY2(name.size() <= kMaxClassNameLength, qPrintable(name + QStringLiteral(" does not fit the Class field")));
    // Twice: the second lookup of a spelling takes the registry's shortcut.
    for (int round = 0; round < 2; ++round)
        for (const QString& spelling : {name, name.toLower(), name.toUpper()})
            QCOMPARE(FindActionClass(spelling), meta);
    QCOMPARE(CreateAction(*meta)->metaObject(), meta);
}

void TstActionKinds::unknownClassIsNotFound() {
    QCOMPARE(FindActionClass(QStringLiteral("TNothing")), nullptr);
    QCOMPARE(FindActionClass(QByteArrayView("TSection ")), nullptr);
}

void TstActionKinds::settingsRoundTripThroughTheStream() {
    QFETCH(const QMetaObject*, meta);
    const TJobPtr action = CreateAction(*meta);
    for (const QMetaProperty& setting : Settings(*meta)) {
        const QVariant value = SampleValue(setting);
        QVERIFY2(value.isValid(), qPrintable(QStringLiteral("no sample of the type of ") + setting.name()));
        QVERIFY(setting.write(action.get(), value));
    }
    const TJobPtr read = ReadActionStream(WriteActionStream(*action));
    QCOMPARE(read->metaObject(), meta);
    for (const QMetaProperty& setting : Settings(*meta))
        QCOMPARE(setting.read(read.get()), SampleValue(setting));
}

// Every name a kind answers to finds it; its first is a catalogue entry; what it has fits its flow.
void TstActionKinds::kindsAnswerToTheirNames() {
    QFETCH(const TActionKind*, kind);
    for (const QString& key : kind->Keys)
        QCOMPARE(TheActionRegistry().FindKind(key), kind);
    QVERIFY(TExecAction::InCatalogue(kind->Keys.constFirst()));
    QVERIFY(!kind->RowName.isEmpty());
    const bool hasAction = kind->Flow != TEditFlow::RowWithoutAction;
    QCOMPARE(kind->Class != nullptr, hasAction);
    QCOMPARE(kind->Page != nullptr, kind->Flow == TEditFlow::Dialog);
    QVERIFY(kind->Summary || !kind->FixedSummary.isEmpty());
    if (hasAction)
        QCOMPARE(kind->Create()->metaObject(), kind->Class);
}

// Every bound control names a setting of the kind's class that holds its content, and every button's targets
// are on the page.
void TstActionKinds::pagesBindRealSettings() {
    QFETCH(const TActionKind*, kind);
    TPropertyPage page;
    kind->Page(page);
    for (const TPageControl& control : page.Controls()) {
        const QString where = kind->Keys.constFirst() + u'.' + control.ObjectName;
        if (control.Binding != TBinding::None) {
            const int index = kind->Class->indexOfProperty(control.Setting.toUtf8().constData());
            QVERIFY2(index >= 0, qPrintable(where + QStringLiteral(" binds to a missing setting ") + control.Setting));
            QCOMPARE(kind->Class->property(index).typeId(), BoundType(control.Binding));
        }
        for (const QString& target : control.Targets)
            QVERIFY2(page.Find(target), qPrintable(where + QStringLiteral(" targets a missing ") + target));
    }
}

// Use Action on an entry no kind answers to adds nothing and asks nothing (the editor says it is not available
// yet); every kind has an entry of its own.
void TstActionKinds::catalogueEntriesWithoutKindOpenNothing() {
    TJobTable table;
    TScriptedUi ui;
    QSet<const TActionKind*> offered;
    for (const QString& name : CatalogueNames()) {
        if (const TActionKind* kind = TheActionRegistry().FindKind(name)) {
            offered.insert(kind);
            continue;
        }
        QVERIFY2(!TExecAction(table, name, 1, TEditMode::Insert).OpenEditor(), qPrintable(name));
    }
    QCOMPARE(ui.PropertiesCalls, 0);
    QCOMPARE(table.RecordCount(), 0);
    QCOMPARE(offered.size(), TheActionRegistry().Kinds().size());
}

void TstActionKinds::twoKindsCannotShareAName() {
    TActionRegistry registry;
    registry.AddKind(RowWithoutActionKind(QStringLiteral("Stop"), QStringLiteral("first")));
    TActionKind second = RowWithoutActionKind(QStringLiteral("Halt"), QStringLiteral("second"));
    second.Keys.append(QStringLiteral("Stop"));
    QCOMPARE(ErrorOf([&] { registry.AddKind(second); }), QStringLiteral("Two action kinds answer to \"Stop\""));
    QCOMPARE(registry.FindKind(QStringLiteral("Halt")), nullptr);
    QCOMPARE(registry.Kind(QStringLiteral("Stop")).FixedSummary, QStringLiteral("first"));
    QCOMPARE(ErrorOf([&] { registry.Kind(QStringLiteral("stop")); }),
             QStringLiteral("No action kind answers to \"stop\""));
}

// A program that forgot RegisterAllActions() would fail every row as unregistered; it stops at once instead.
void TstActionKinds::lookupBeforeRegistrationStops() {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {kLookUpUnregistered});
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    QVERIFY2(child.readAllStandardError().contains("before the actions were registered (RegisterAllActions)"),
             "the stop names its cause");
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (app.arguments().contains(kLookUpUnregistered)) {
        FindActionClass(QStringLiteral("TSection"));
        return 0;
    }
    TstActionKinds test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_actionkinds.moc"
