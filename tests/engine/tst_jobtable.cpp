/*
 * Tests the job table that holds a script's rows, each with name, summary, status, flags, Line,
 * JobID and, for actions, class name and property stream. Rows are added with InsertActionRow,
 * changed with UpdateActionRow, ordered by Line, moved, renumbered and loaded from data packets.
 * After each step the tests check the order seen through ViewRow, the current record and the
 * Modified signal. Loading must refuse packets without the script fields and leave the table as it
 * was. New JobIDs must stop at the largest int instead of wrapping.
 */
#include "actions/output/OutputMessage.h"
#include "core/Error.h"
#include "engine/ActionStream.h"
#include "engine/JobTable.h"
#include "support/TestSupport.h"
#include "table/DataPacket.h"
#include "table/RowPacket.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// A loaded-script table: rows named by their Summary with the given Line values, ordered by Line.
void FillWithLines(TJobTable& table, const QList<int>& lines) {
    // Rows get the summaries r0, r1, ... in insert order, so tests can follow them through
    // reordering; with a null action, Class and Properties stay empty.
    for (int i = 0; i < lines.size(); ++i)
        table.InsertActionRow(QStringLiteral("OutputMessage"), QStringLiteral("r%1").arg(i), nullptr, lines[i]);
    table.OrderByLine();
}

// Reads one field from every row in view order, which can differ from the physical order that
// PhysicalRow shows.
QStringList Column(const TJobTable& table, int field) {
    QStringList values;
    for (int pos = 0; pos < table.RecordCount(); ++pos)
        values.append(table.ViewRow(pos)[size_t(field)].toString());
    return values;
}

QList<int> Lines(const TJobTable& table) {
    QList<int> lines;
    for (int pos = 0; pos < table.RecordCount(); ++pos)
        lines.append(table.ViewRow(pos)[size_t(table.F().Line)].toInt());
    return lines;
}

} // namespace

class TstJobTable : public QObject {
    Q_OBJECT
private slots:
    void insertSetsFlagsStatusAndAction_data();
    void insertSetsFlagsStatusAndAction();
    void createVariableRowsGoInFrontWithLineZero();
    void newScriptRunsInInsertOrderLoadedOneByLine();
    void updateRewritesRowAndStatus();
    void summaryIsCutTo255();
    void moveRow_data();
    void moveRow();
    void moveRowNeedsTwoRows();
    void renumberFollowsCurrentOrder();
    void resetStatusesAndSetLineNumber();
    void loadChecksTheScriptFields_data();
    void loadChecksTheScriptFields();
    void jobIdsRunOutOnlyAtTheLimit_data();
    void jobIdsRunOutOnlyAtTheLimit();
};

void TstJobTable::insertSetsFlagsStatusAndAction_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("withAction");
    QTest::addColumn<QString>("status");
    // Comment and Section rows get an empty status instead of Ready; the non-null check below
    // shows the empty status is stored, not left unset.
    QTest::newRow("action") << "OutputMessage" << true << "Ready";
    QTest::newRow("comment") << "Comment" << true << "";
    QTest::newRow("section") << "Section" << true << "";
    QTest::newRow("clear output") << "ClearOutput" << false << "Ready";
    QTest::newRow("terminate") << "Terminate" << false << "Ready";
}

void TstJobTable::insertSetsFlagsStatusAndAction() {
    QFETCH(QString, name);
    QFETCH(bool, withAction);
    QFETCH(QString, status);
    TJobTable table;
    TOutputMessage action;
    action.OutString = QStringLiteral("hi");
    // Rows without an action get no class and an empty stream.
    table.InsertActionRow(name, QStringLiteral("summary"), withAction ? &action : nullptr, 4);
    const TJobFields& f = table.F();
    QCOMPARE(table.AsString(f.Name), name);
    QCOMPARE(table.AsString(f.Status), status);
    QVERIFY(!table.Value(f.Status).isNull());
    QCOMPARE(table.AsBool(f.Enabled), true);
    QCOMPARE(table.AsBool(f.Continue), false);
    QCOMPARE(table.AsInteger(f.Line), 4);
    // The first row of a new table gets JobID 1.
    QCOMPARE(table.AsInteger(f.JobID), 1);
    QCOMPARE(table.AsString(f.Class), withAction ? QStringLiteral("TOutputMessage") : QString());
    // The stored stream equals what WriteActionStream gives for the same action.
    QCOMPARE(table.AsBytes(f.Properties), withAction ? WriteActionStream(action) : QByteArray());
}

void TstJobTable::createVariableRowsGoInFrontWithLineZero() {
    TJobTable table;
    FillWithLines(table, {1, 2});
    table.Last();
    table.InsertActionRow(RowName::CreateVariable, QStringLiteral("%v% ;1"), nullptr, 9);
    QCOMPARE(table.AsInteger(table.F().Line), 0);
    QCOMPARE(Column(table, table.F().Name).first(), RowName::CreateVariable);
    table.InsertActionRow(RowName::CreateListVariable, QStringLiteral("list"), nullptr, 9);
    QCOMPARE(Lines(table), QList<int>({0, 0, 1, 2}));
    // The list variable, inserted second, sits physically before the first variable, so later
    // variable rows go ahead of earlier ones.
    QCOMPARE(table.PhysicalRow(0)[size_t(table.F().Name)].toString(), RowName::CreateListVariable);
}

void TstJobTable::newScriptRunsInInsertOrderLoadedOneByLine() {
    TJobTable table;
    table.InsertActionRow(QStringLiteral("OutputMessage"), QStringLiteral("first"), nullptr, 2);
    table.InsertActionRow(RowName::CreateVariable, QStringLiteral("var"), nullptr, 0);
    // A fresh table shows rows in insert order, although "first" has the higher Line.
    QCOMPARE(Column(table, table.F().Summary), QStringList({"first", "var"}));

    TJobTable loaded;
    loaded.LoadScriptPacket(WriteBinaryPacket(table));
    loaded.OrderByLine();
    QCOMPARE(Column(loaded, loaded.F().Summary), QStringList({"var", "first"}));
}

void TstJobTable::updateRewritesRowAndStatus() {
    TJobTable table;
    table.InsertActionRow(RowName::Comment, QStringLiteral("old"), nullptr, 2);
    TOutputMessage action;
    action.OutString = QStringLiteral("new");
    // Replaces the current row in place: one row with the new summary (trailing space kept),
    // status Ready and the new action's class, posted back to Browse state.
    table.UpdateActionRow(QStringLiteral("OutputMessage"), QStringLiteral("new "), action);
    const TJobFields& f = table.F();
    QCOMPARE(table.RecordCount(), 1);
    QCOMPARE(table.AsString(f.Summary), QStringLiteral("new "));
    QCOMPARE(table.AsString(f.Status), JobStatus::Ready);
    QCOMPARE(table.AsString(f.Class), QStringLiteral("TOutputMessage"));
    QCOMPARE(table.State(), TMemTable::TState::Browse);
}

void TstJobTable::summaryIsCutTo255() {
    TJobTable table;
    table.InsertActionRow(QStringLiteral("OutputMessage"), QString(300, u'x'), nullptr, 2);
    QCOMPARE(table.AsString(table.F().Summary).size(), 255);
}

void TstJobTable::moveRow_data() {
    QTest::addColumn<QList<int>>("lines");
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("up");
    QTest::addColumn<bool>("moved");
    QTest::addColumn<QStringList>("order");
    // Moving swaps the current row with its neighbour above or below; the first row can't go up
    // and the last can't go down.
    QTest::newRow("up") << QList<int>{1, 2, 3} << 1 << true << true << QStringList{"r1", "r0", "r2"};
    QTest::newRow("down") << QList<int>{1, 2, 3} << 1 << false << true << QStringList{"r0", "r2", "r1"};
    QTest::newRow("first up") << QList<int>{1, 2, 3} << 0 << true << false << QStringList{"r0", "r1", "r2"};
    QTest::newRow("last down") << QList<int>{1, 2, 3} << 2 << false << false << QStringList{"r0", "r1", "r2"};
    QTest::newRow("equal lines swap nothing visible")
        << QList<int>{5, 5, 7} << 1 << true << true << QStringList{"r0", "r1", "r2"};
}

void TstJobTable::moveRow() {
    QFETCH(QList<int>, lines);
    QFETCH(int, current);
    QFETCH(bool, up);
    QFETCH(bool, moved);
    QFETCH(QStringList, order);
    TJobTable table;
    FillWithLines(table, lines);
    table.SetRecNo(current);
    // The current row's summary before the move, compared afterwards to show that the cursor
    // follows the moved row.
    const QString summary = table.AsString(table.F().Summary);
    QCOMPARE(table.MoveRow(up ? TMoveDirection::Up : TMoveDirection::Down), moved);
    QCOMPARE(Column(table, table.F().Summary), order);
    QCOMPARE(table.AsString(table.F().Summary), summary);
}

void TstJobTable::moveRowNeedsTwoRows() {
    TJobTable table;
    QVERIFY(!table.MoveRow(TMoveDirection::Down));
    FillWithLines(table, {4});
    QVERIFY(!table.MoveRow(TMoveDirection::Up));
    QCOMPARE(Lines(table), QList<int>({4}));
}

void TstJobTable::renumberFollowsCurrentOrder() {
    TJobTable table;
    FillWithLines(table, {7, 2, 0, 2});
    QCOMPARE(Column(table, table.F().Summary), QStringList({"r2", "r1", "r3", "r0"}));
    table.SetRecNo(2);
    QSignalSpy modified(&table, &TJobTable::Modified);
    table.Renumber();
    QCOMPARE(Lines(table), QList<int>({1, 2, 3, 4}));
    QCOMPARE(Column(table, table.F().Summary), QStringList({"r2", "r1", "r3", "r0"}));
    QCOMPARE(table.AsString(table.F().Summary), QStringLiteral("r3"));
    QCOMPARE(modified.count(), 1);
}

void TstJobTable::resetStatusesAndSetLineNumber() {
    TJobTable table;
    table.InsertActionRow(RowName::Comment, QStringLiteral("c"), nullptr, 3);
    table.InsertActionRow(RowName::Section, QStringLiteral("<s>"), nullptr, 1);
    table.InsertActionRow(QStringLiteral("OutputMessage"), QStringLiteral("o"), nullptr, 2);
    // Sets every status to Ready, Comment and Section rows included, orders the view by Line and
    // moves to the first record.
    table.ResetStatuses();
    QCOMPARE(Column(table, table.F().Status), QStringList({"Ready", "Ready", "Ready"}));
    QCOMPARE(Column(table, table.F().Summary), QStringList({"<s>", "o", "c"})); // now ordered by Line
    QCOMPARE(table.RecNo(), 0);
    table.Last();
    table.SetLineNumber();
    QCOMPARE(Column(table, table.F().Summary), QStringList({"<s>", "c", "o"}));

    TJobTable empty;
    QSignalSpy modified(&empty, &TJobTable::Modified);
    // On an empty table SetLineNumber changes nothing and emits no Modified.
    empty.SetLineNumber();
    QVERIFY(empty.IsEmpty());
    QCOMPARE(modified.count(), 0);
}

void TstJobTable::loadChecksTheScriptFields_data() {
    QTest::addColumn<QByteArray>("packet");
    QTest::addColumn<QString>("error");
    // A hand-written packet with the fields a script needs; the rows differ only in the Line
    // field, and the one data row leaves JobID unset.
    const QByteArray head = "<?xml version=\"1.0\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>";
    const QByteArray jobFields = "<FIELD attrname=\"Name\" fieldtype=\"string\" WIDTH=\"50\"/>"
                                 "<FIELD attrname=\"Summary\" fieldtype=\"string\" WIDTH=\"255\"/>"
                                 "<FIELD attrname=\"Status\" fieldtype=\"string\" WIDTH=\"20\"/>"
                                 "<FIELD attrname=\"Enabled\" fieldtype=\"boolean\"/>"
                                 "<FIELD attrname=\"Continue\" fieldtype=\"boolean\"/>"
                                 "<FIELD attrname=\"Properties\" fieldtype=\"bin.hex\" SUBTYPE=\"Binary\"/>"
                                 "<FIELD attrname=\"Class\" fieldtype=\"string\" WIDTH=\"15\"/>"
                                 "<FIELD attrname=\"JobID\" fieldtype=\"i4\"/>"
                                 "<FIELD attrname=\"Error\" fieldtype=\"string\" WIDTH=\"255\"/>";
    const QByteArray tail = "</FIELDS></METADATA><ROWDATA><ROW Name=\"x\" Line=\"3\"/></ROWDATA></DATAPACKET>";
    QTest::newRow("complete") << head + jobFields + "<FIELD attrname=\"Line\" fieldtype=\"i4\"/>" + tail << "";
    QTest::newRow("extra field kept")
        << head + jobFields +
               "<FIELD attrname=\"Line\" fieldtype=\"i4\"/><FIELD attrname=\"Extra\" fieldtype=\"boolean\"/>" + tail
        << "";
    // Without Line the packet is refused, and the wrong-type row shows that field types are
    // checked, not just names.
    QTest::newRow("missing field") << head + jobFields + tail << "Not a script: the field \"Line\" is missing";
    QTest::newRow("wrong type") << head + jobFields + "<FIELD attrname=\"Line\" fieldtype=\"string\" WIDTH=\"9\"/>" +
                                       tail
                                << "Not a script: the field \"Line\" is text, not integer";
    QTest::newRow("not a packet") << QByteArray("hello") << "Unknown data packet format";
}

void TstJobTable::loadChecksTheScriptFields() {
    QFETCH(QByteArray, packet);
    QFETCH(QString, error);
    TJobTable table;
    // A row already in the table, which a refused load must leave in place.
    table.InsertActionRow(QStringLiteral("OutputMessage"), QStringLiteral("kept"), nullptr, 2);
    const QString outcome = ErrorOf([&] { table.LoadScriptPacket(packet); });
    if (!error.isEmpty()) {
        QCOMPARE(outcome, error);
        QCOMPARE(Column(table, table.F().Summary), QStringList({"kept"}));
        return;
    }
    // ErrorOf returns "(no error)" when the call throws nothing.
    QCOMPARE(outcome, QStringLiteral("(no error)"));
    QCOMPARE(table.RecordCount(), 1);
    table.First();
    QCOMPARE(table.AsString(table.F().Name), QStringLiteral("x"));
    // The loaded row had no JobID and gets 1, and after loading the JobID field is AutoInc.
    QCOMPARE(table.AsInteger(table.F().JobID), 1);
    QCOMPARE(table.Fields()[table.F().JobID].Type, TFieldType::AutoInc);
}

// A saved script of two rows whose second row has the JobID given; rows are added by insert or by paste.
void TstJobTable::jobIdsRunOutOnlyAtTheLimit_data() {
    QTest::addColumn<int>("highest");
    QTest::addColumn<bool>("paste");
    QTest::addColumn<int>("newId"); // 0: the new row is refused
    // 2147483647 is the largest int: at it no id is left, one below it leaves exactly one.
    QTest::newRow("insert at the limit") << 2147483647 << false << 0;
    QTest::newRow("paste at the limit") << 2147483647 << true << 0;
    QTest::newRow("insert just below") << 2147483646 << false << 2147483647;
    QTest::newRow("paste just below") << 2147483646 << true << 2147483647;
    QTest::newRow("insert far below") << 41 << false << 42;
}

void TstJobTable::jobIdsRunOutOnlyAtTheLimit() {
    QFETCH(int, highest);
    QFETCH(bool, paste);
    QFETCH(int, newId);
    TJobTable saved;
    // FillWithLines gives the two rows JobIDs 1 and 2, so the text JobID="2" marks the second row,
    // which is rewritten to the wanted highest id.
    FillWithLines(saved, {1, 2});
    const QByteArray document =
        WriteXmlPacket(saved).replace("JobID=\"2\"", "JobID=\"" + QByteArray::number(highest) + '"');
    TJobTable table;
    QCOMPARE(ErrorOf([&] { table.LoadScriptPacket(document); }), QStringLiteral("(no error)"));
    // Ordered by Line, the rewritten row is last, where it is read and where a paste copies from.
    table.OrderByLine();
    table.Last();
    QCOMPARE(table.AsInteger(table.F().JobID), highest);

    // Paste copies the current row r1 through a packet and insert adds r2; both need a new JobID
    // one above the highest.
    const QString error = ErrorOf([&] {
        if (paste)
            AppendRowFromPacket(table, CurrentRowPacket(table));
        else
            table.InsertActionRow(QStringLiteral("OutputMessage"), QStringLiteral("r2"), nullptr, 3);
    });
    if (newId == 0) {
        QCOMPARE(error,
                 QStringLiteral("No JobID is left for a new row: the script already uses 2147483647, the highest "
                                "there is; rows copied into a new script (Copy Action, Paste Action) get new "
                                "numbers there"));
        // The refused row leaves no insert pending: the table is back in Browse state with its two
        // rows.
        QCOMPARE(table.State(), TMemTable::TState::Browse);
        QCOMPARE(table.PhysicalCount(), 2);
        table.First(); // no insert is left pending
        QCOMPARE(Column(table, table.F().Summary), QStringList({"r0", "r1"}));
        return;
    }
    QCOMPARE(error, QStringLiteral("(no error)"));
    QCOMPARE(table.AsInteger(table.F().JobID), newId);
    // The new row comes last, with the summary of the row it was made from.
    QCOMPARE(Column(table, table.F().Summary), QStringList({"r0", "r1", paste ? "r1" : "r2"}));
}

QTEST_GUILESS_MAIN(TstJobTable)
#include "tst_jobtable.moc"
