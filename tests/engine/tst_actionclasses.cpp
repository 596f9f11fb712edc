/*
 * Checks each registered action class against a fixed table of class name, action name and setting
 * names. For each row it looks the class up by name, creates an action from it, and compares that
 * action's ActionName with the expected name. It then compares, in order, the properties the class
 * declares beyond TJobBase's own with the expected settings. initTestCase registers every action
 * once, before any row runs, because every lookup below relies on the registry.
 */
#include "actions/AllActions.h"
#include "engine/ActionRegistry.h"

#include <QMetaProperty>
#include <QTest>

// Every action class the program registers: found by name in any letter case, with its action name and its
// settings in the order its rows store them.
class TstActionClasses : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { RegisterAllActions(); }
    void classes_data();
    void classes();
};

void TstActionClasses::classes_data() {
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("actionName");
    QTest::addColumn<QStringList>("settings");
    QTest::newRow("Section") << "TSection"
                             << "Section" << QStringList{"SectionName"};
    QTest::newRow("JumpIfEqual") << "TJumpIfEqual"
                                 << "JumpIfEqual" << QStringList{"Variable", "Value", "Section", "Error"};
    QTest::newRow("Comment") << "TComment"
                             << "Comment" << QStringList{"Comment"};
    QTest::newRow("OutputMessage") << "TOutputMessage"
                                   << "OutputMessage" << QStringList{"OutString", "Error"};
    QTest::newRow("CreateVariable") << "TCreateVariable"
                                    << "CreateVariable" << QStringList{"VarName", "VarValue", "Error"};
    QTest::newRow("SetVariable") << "TSetVariable"
                                 << "SetVariable" << QStringList{"VarName", "VarValue", "Error"};
    QTest::newRow("InputVariable") << "TInputVariable"
                                   << "InputVariable" << QStringList{"VarValue", "VarName", "Prompt", "Error"};
    QTest::newRow("CreateVarBatch") << "TCreateVarBatch"
                                    << "CreateVarBatch" << QStringList{"VarName", "VarValue", "VariableList", "Error"};
    QTest::newRow("Inbetween") << "TInbetween"
                               << "Inbetween" << QStringList{"StartString", "StartTag", "EndTag", "Variable", "Error"};
    QTest::newRow("OutVariables") << "TOutVariables"
                                  << "OutVariables" << QStringList{"Variables", "Error"};
    QTest::newRow("GetUserEnvVar") << "TGetUserEnvVar"
                                   << "GetUserEnvVar" << QStringList{"Variable", "Value", "Error"};
    QTest::newRow("SetUserEnvVar") << "TSetUserEnvVar"
                                   << "SetUserEnvVar" << QStringList{"Variable", "Value", "Error"};
    QTest::newRow("CreateListVariable") << "TCreateListVar"
                                        << "CreateListVar" << QStringList{"VarName", "Error"};
    QTest::newRow("PopulateList") << "TPopulateList"
                                  << "PopulateList" << QStringList{"ListName", "ListValues", "Error"};
    QTest::newRow("OutputList") << "TOutputList"
                                << "OutputList" << QStringList{"ListName", "ListValues", "Error"};
    QTest::newRow("ListLoad") << "TListLoad"
                              << "ListLoad" << QStringList{"ListFile", "ListVar", "Error"};
    QTest::newRow("ListSave") << "TListSave"
                              << "ListSave" << QStringList{"ListFile", "ListVar", "Error"};
    // The lookup is given in lower case, so this row also proves that letter case is ignored. As
    // with CreateListVar and MsgDialog, the class name here is not the action name with a "T" in
    // front.
    QTest::newRow("ListLineReplace, any letter case")
        << "tlistlinerep"
        << "ListLineReplace" << QStringList{"ListVar", "Target", "NewValue", "Error"};
    // The row label is only a readable name; the lookup uses TMsgDialog, and the action name is
    // MsgDialog.
    QTest::newRow("MessageBox") << "TMsgDialog"
                                << "MsgDialog" << QStringList{"Msg", "Error"};
}

void TstActionClasses::classes() {
    QFETCH(QString, className);
    QFETCH(QString, actionName);
    QFETCH(QStringList, settings);
    // A null result means the name is unknown. QVERIFY ends the row before it is dereferenced.
    const QMetaObject* meta = FindActionClass(className);
    QVERIFY(meta);
    QCOMPARE(CreateAction(*meta)->ActionName, actionName);
    QStringList properties;
    // Property indices list inherited properties first, so counting from TJobBase's property count
    // skips the base's properties and QObject's objectName. If TJobBase had N properties, for
    // example, TSection's single setting would sit at index N.
    for (int i = TJobBase::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i)
        properties.append(QString::fromLatin1(meta->property(i).name()));
    // QStringList comparison is order-sensitive, so a class that declared VarName before VarValue
    // would fail the InputVariable row.
    QCOMPARE(properties, settings);
}

// The guiless main runs on a QCoreApplication, since no row needs widgets.
QTEST_GUILESS_MAIN(TstActionClasses)
#include "tst_actionclasses.moc"
