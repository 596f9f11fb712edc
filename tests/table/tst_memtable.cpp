/*
 * Qt Test cases for TMemTable, an in-memory table with a cursor over a view of its rows. Each test
 * builds its own table with CreateDataSet or LoadData and fills it through AppendRow, which runs
 * Append, SetValue and Post. The tests then check the cursor marks (RecNo, Bof, Eof), the view
 * order under SetOrder and SetFilter against the stored order from PhysicalRow, the numbering of
 * the auto-increment column, and the cutting of texts to their width. Signals are watched with
 * QSignalSpy, and misuse is expected to throw EBwError.
 */
#include "core/Error.h"
#include "support/TestSupport.h"
#include "table/MemTable.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Three columns. Only Text has a nonzero width (5), so longer strings are cut to five characters,
// as textsAreCutToWidth checks.
const QList<TFieldDef> kFields = {
    {QStringLiteral("Id"), TFieldType::AutoInc, 0},
    {QStringLiteral("Key"), TFieldType::Integer, 0},
    {QStringLiteral("Text"), TFieldType::String, 5},
};
// Column positions in kFields order, passed to SetValue, Value and the ViewRow and PhysicalRow
// lookups.
constexpr int kId = 0, kKey = 1, kText = 2;

// Leaves Id unset so the table numbers it on Post; after Post the cursor sits on the new row.
void AppendRow(TMemTable& table, int key, const QString& text) {
    table.Append();
    table.SetValue(kKey, key);
    table.SetValue(kText, text);
    table.Post();
}

// The Text of every row of the view, in view order.
QStringList ViewTexts(const TMemTable& table) {
    QStringList texts;
    // Reads by view position through ViewRow, so the list follows any order or filter without
    // moving the cursor.
    for (int pos = 0; pos < table.RecordCount(); ++pos)
        texts.append(table.ViewRow(pos)[kText].toString());
    return texts;
}

// A table of rows c(3), a(1), b(2) in natural order.
void FillThree(TMemTable& table) {
    // Keys are posted out of order (3, 1, 2), so sorting by Key gives a, b, c, unlike the stored
    // order c, a, b.
    table.CreateDataSet(kFields);
    AppendRow(table, 3, QStringLiteral("c"));
    AppendRow(table, 1, QStringLiteral("a"));
    AppendRow(table, 2, QStringLiteral("b"));
}

} // namespace

// QTest runs each private slot as a separate test case. No table is shared, so no slot depends on
// another.
class TstMemTable : public QObject {
    Q_OBJECT
private slots:
    void walkingSetsBofAndEof();
    void emptyTableHasBothMarks();
    void insertGoesBeforeCurrentAppendToEnd();
    void autoIncrementNumbersPostedRows();
    void repeatedAutoIncrementsAreRenumberedOnLoad();
    void textsAreCutToWidth();
    void orderSortsStablyAndDescending();
    void postOfChangedKeyMovesRowAndCursorFollows();
    void postOfUnchangedKeyKeepsPosition();
    void filterHidesRowsAndPostCanDropCurrent();
    void locateFindsAndMovesOnlyOnSuccess();
    void deleteKeepsCursorInRange();
    void cancelDropsPendingChanges();
    void misuseThrowsClearErrors();
    void movingPostsPendingEdit();
    void disabledControlsSendOneResetAtTheEnd();
};

void TstMemTable::walkingSetsBofAndEof() {
    TMemTable table;
    FillThree(table);
    table.First();
    QVERIFY(table.Bof());
    QVERIFY(!table.Eof());
    QStringList seen;
    for (table.First(); !table.Eof(); table.Next())
        seen.append(table.AsString(kText));
    QCOMPARE(seen, QStringList({"c", "a", "b"}));
    QCOMPARE(table.RecNo(), 2); // Eof leaves the cursor on the last row
    // From the last row (b), one Prior lands on a. Two more reach row 0 and then try to go past
    // it, which sets Bof and leaves RecNo at 0.
    table.Prior();
    QCOMPARE(table.AsString(kText), QStringLiteral("a"));
    table.Prior();
    table.Prior();
    QVERIFY(table.Bof());
    QCOMPARE(table.RecNo(), 0);
}

void TstMemTable::emptyTableHasBothMarks() {
    TMemTable table;
    table.CreateDataSet(kFields);
    table.First();
    QVERIFY(table.Bof() && table.Eof());
    // With no rows RecNo is -1 and Value gives a null QVariant rather than throwing; Next stays at
    // Eof.
    QCOMPARE(table.RecNo(), -1);
    QVERIFY(table.Value(kText).isNull());
    table.Next();
    QVERIFY(table.Eof());
}

void TstMemTable::insertGoesBeforeCurrentAppendToEnd() {
    TMemTable table;
    FillThree(table);
    table.SetRecNo(1); // on "a"
    // Insert puts the new row before the current one, both in the view and in storage, as
    // PhysicalRow(1) shows; Post leaves the cursor on it.
    table.Insert();
    table.SetValue(kText, QStringLiteral("new"));
    table.Post();
    QCOMPARE(table.AsString(kText), QStringLiteral("new"));
    QCOMPARE(ViewTexts(table), QStringList({"c", "new", "a", "b"}));
    QCOMPARE(table.PhysicalRow(1)[kText].toString(), QStringLiteral("new"));
    AppendRow(table, 9, QStringLiteral("end"));
    QCOMPARE(ViewTexts(table).last(), QStringLiteral("end"));
    // Append always adds at the end, so the fifth row sits at RecNo 4.
    QCOMPARE(table.RecNo(), 4);
}

void TstMemTable::autoIncrementNumbersPostedRows() {
    TMemTable table;
    FillThree(table);
    QList<int> ids;
    for (int pos = 0; pos < table.RecordCount(); ++pos)
        ids.append(table.ViewRow(pos)[kId].toInt());
    QCOMPARE(ids, QList<int>({1, 2, 3}));
    table.Last();
    table.Delete();
    AppendRow(table, 4, QStringLiteral("d"));
    // Ids 1 to 3 follow posting order; deleting Id 3 and appending gives 4, not 3 again.
    QCOMPARE(table.AsInteger(kId), 4); // a number once given is not given again
}

void TstMemTable::repeatedAutoIncrementsAreRenumberedOnLoad() {
    TMemTable table;
    // Repeated or empty numbers are renumbered above the highest in use: 7, 7, empty becomes 7, 8,
    // 9.
    table.LoadData(kFields,
                   {{7, 1, QStringLiteral("x")}, {7, 2, QStringLiteral("y")}, {QVariant(), 3, QStringLiteral("z")}});
    QCOMPARE(table.PhysicalRow(0)[kId].toInt(), 7);
    QCOMPARE(table.PhysicalRow(1)[kId].toInt(), 8);
    QCOMPARE(table.PhysicalRow(2)[kId].toInt(), 9);
    // The empty first row is numbered after every row is seen: the later 1 is the highest, so it
    // gets 2.
    table.LoadData(kFields, {{QVariant(), 1, QStringLiteral("x")}, {1, 2, QStringLiteral("y")}});
    QCOMPARE(table.PhysicalRow(0)[kId].toInt(), 2); // an empty number never takes one present later on
    // The largest int is a number like any other; a row without one is refused only when none is left.
    table.LoadData(kFields, {{2147483647, 1, QStringLiteral("x")}});
    // 2147483646 is the highest, so the empty row takes 2147483647 without overflow.
    table.LoadData(kFields, {{2147483646, 1, QStringLiteral("x")}, {QVariant(), 2, QStringLiteral("y")}});
    QCOMPARE(table.PhysicalRow(1)[kId].toInt(), 2147483647);
    // With 2147483647 already in use there is no number left, so the load throws with this
    // message.
    QCOMPARE(ErrorOf([&] {
                 table.LoadData(kFields, {{2147483647, 1, QStringLiteral("x")}, {QVariant(), 2, QStringLiteral("y")}});
             }),
             QStringLiteral("A row without a \"Id\" cannot be numbered above 2147483647, the highest in use: numbers "
                            "end at 2147483647"));
    QCOMPARE(table.PhysicalRow(1)[kId].toInt(), 2147483647); // a refused load changes nothing
    // Numbers close to the limit load again as long as no row needs a new one.
    table.LoadData(kFields, {{2147483644, 1, QStringLiteral("x")}, {QVariant(), 2, QStringLiteral("y")}});
    QCOMPARE(table.PhysicalRow(1)[kId].toInt(), 2147483645);
    // Reloading the table's own rows keeps every number, since none is empty or repeated.
    table.LoadData(kFields, {table.PhysicalRow(0), table.PhysicalRow(1)});
    QCOMPARE(table.PhysicalRow(1)[kId].toInt(), 2147483645);
}

void TstMemTable::textsAreCutToWidth() {
    TMemTable table;
    table.CreateDataSet(kFields);
    AppendRow(table, 1, QStringLiteral("abcdefgh"));
    // The cut happens on Post and again on LoadData ("123456" becomes "12345").
    QCOMPARE(table.AsString(kText), QStringLiteral("abcde"));
    table.LoadData(kFields, {{1, 1, QStringLiteral("123456")}});
    QCOMPARE(table.PhysicalRow(0)[kText].toString(), QStringLiteral("12345"));
    table.LoadData(kFields, {{1, 1, QStringLiteral("abcd\U0001F600")}}); // the emoji's pair starts at 5
    // The cut would split the surrogate pair, so the whole pair is dropped and only four
    // characters remain.
    QCOMPARE(table.PhysicalRow(0)[kText].toString(), QStringLiteral("abcd"));
}

void TstMemTable::orderSortsStablyAndDescending() {
    TMemTable table;
    table.CreateDataSet(kFields);
    AppendRow(table, 2, QStringLiteral("b1"));
    AppendRow(table, 1, QStringLiteral("a"));
    AppendRow(table, 2, QStringLiteral("b2"));
    AppendRow(table, 0, QStringLiteral("z"));
    // Rows with equal keys (b1, b2) keep their posting order, both ascending and descending.
    table.SetOrder({{QStringLiteral("Key")}});
    QCOMPARE(ViewTexts(table), QStringList({"z", "a", "b1", "b2"}));
    // The field name is matched without regard to case; true asks for descending order.
    table.SetOrder({{QStringLiteral("key"), true}});
    QCOMPARE(ViewTexts(table), QStringList({"b1", "b2", "a", "z"}));
    // An empty order restores the stored order.
    table.SetOrder({});
    QCOMPARE(ViewTexts(table), QStringList({"b1", "a", "b2", "z"}));
    // An unknown field name throws.
    QVERIFY_THROWS_EXCEPTION(EBwError, table.SetOrder({{QStringLiteral("Missing")}}));
}

void TstMemTable::postOfChangedKeyMovesRowAndCursorFollows() {
    TMemTable table;
    FillThree(table);
    table.SetOrder({{QStringLiteral("Key")}});
    QCOMPARE(ViewTexts(table), QStringList({"a", "b", "c"}));
    table.First();
    table.Edit();
    // Key 10 moves a from the front to the end, and the cursor follows it to RecNo 2.
    table.SetValue(kKey, 10);
    table.Post();
    QCOMPARE(ViewTexts(table), QStringList({"b", "c", "a"}));
    QCOMPARE(table.RecNo(), 2);
    QCOMPARE(table.AsString(kText), QStringLiteral("a"));
}

void TstMemTable::postOfUnchangedKeyKeepsPosition() {
    TMemTable table;
    FillThree(table);
    table.SetOrder({{QStringLiteral("Key")}});
    table.SetRecNo(1);
    // Spies start after the setup, so only signals from this edit are counted.
    QSignalSpy rowChanged(&table, &TMemTable::RowChanged);
    QSignalSpy reset(&table, &TMemTable::ViewReset);
    table.Edit();
    table.SetValue(kText, QStringLiteral("B"));
    table.Post();
    QCOMPARE(ViewTexts(table), QStringList({"a", "B", "c"}));
    QCOMPARE(table.RecNo(), 1);
    // The row keeps its place, so Post signals only RowChanged with view position 1 and no
    // ViewReset.
    QCOMPARE(reset.count(), 0);
    QVERIFY(rowChanged.count() >= 1);
    QCOMPARE(rowChanged.last().at(0).toInt(), 1);
}

void TstMemTable::filterHidesRowsAndPostCanDropCurrent() {
    TMemTable table;
    FillThree(table);
    // Only rows with Key >= 2 stay in view: c(3) and b(2).
    table.SetFilter([](const TRecordValues& row) { return row[kKey].toInt() >= 2; });
    table.SetFiltered(true);
    QCOMPARE(ViewTexts(table), QStringList({"c", "b"}));
    table.First();
    table.Edit();
    table.SetValue(kKey, 0);
    // Key 0 fails the filter, so Post drops c from the view and the cursor moves to b; storage
    // still holds three rows.
    table.Post();
    QCOMPARE(ViewTexts(table), QStringList({"b"}));
    QCOMPARE(table.AsString(kText), QStringLiteral("b"));
    QCOMPARE(table.PhysicalCount(), 3);
    table.SetFiltered(false);
    QCOMPARE(table.RecordCount(), 3);
}

void TstMemTable::locateFindsAndMovesOnlyOnSuccess() {
    TMemTable table;
    FillThree(table);
    table.SetRecNo(2);
    // Starting at row 2, "A" matches "a" at row 1 when case is ignored.
    QVERIFY(table.Locate(kText, QStringLiteral("A"), Qt::CaseInsensitive));
    QCOMPARE(table.RecNo(), 1);
    // A failed Locate leaves the cursor where it was.
    QVERIFY(!table.Locate(kText, QStringLiteral("A"), Qt::CaseSensitive));
    QCOMPARE(table.RecNo(), 1);
    QVERIFY(table.Locate(kKey, 3));
    QCOMPARE(table.RecNo(), 0);
    // The bookmark brings the cursor back to c after it moves to the last row.
    const TMemTable::TBookmark mark = table.Bookmark();
    table.Last();
    QVERIFY(table.GotoBookmark(mark));
    QCOMPARE(table.AsString(kText), QStringLiteral("c"));
}

void TstMemTable::deleteKeepsCursorInRange() {
    TMemTable table;
    FillThree(table);
    table.Last();
    // Deleting the last row moves the cursor back to the new last row, a.
    table.Delete();
    QCOMPARE(table.RecNo(), 1);
    QCOMPARE(table.AsString(kText), QStringLiteral("a"));
    table.First();
    // Deleting row 0 leaves the cursor on the row that slides into its place.
    table.Delete();
    QCOMPARE(table.AsString(kText), QStringLiteral("a"));
    table.Delete();
    QVERIFY(table.IsEmpty());
    // Once the table is empty, RecNo is -1 and both marks are set.
    QCOMPARE(table.RecNo(), -1);
    QVERIFY(table.Eof() && table.Bof());
}

void TstMemTable::cancelDropsPendingChanges() {
    TMemTable table;
    FillThree(table);
    table.First();
    table.Edit();
    table.SetValue(kText, QStringLiteral("zzz"));
    // The pending value shows through AsString before Post; Cancel restores the stored one.
    QCOMPARE(table.AsString(kText), QStringLiteral("zzz"));
    table.Cancel();
    QCOMPARE(table.AsString(kText), QStringLiteral("c"));
    table.Append();
    // Cancelling an Append adds no row.
    table.Cancel();
    QCOMPARE(table.RecordCount(), 3);
}

void TstMemTable::misuseThrowsClearErrors() {
    TMemTable table;
    // Edit fails before any fields are defined, and on an empty table there is no current row to
    // edit, delete or set.
    QVERIFY_THROWS_EXCEPTION(EBwError, table.Edit());
    table.CreateDataSet(kFields);
    QVERIFY_THROWS_EXCEPTION(EBwError, table.Edit());
    QVERIFY_THROWS_EXCEPTION(EBwError, table.Delete());
    QVERIFY_THROWS_EXCEPTION(EBwError, table.SetValue(kText, QStringLiteral("x")));
    // Column 7 is out of range. FieldNo throws for an unknown name, and a two-value row does not
    // fit three fields.
    QVERIFY_THROWS_EXCEPTION(EBwError, table.Value(7));
    QVERIFY_THROWS_EXCEPTION(EBwError, table.FieldNo(QStringLiteral("Nope")));
    QVERIFY_THROWS_EXCEPTION(EBwError, table.LoadData(kFields, {{1, 2}}));
    // FieldIndex matches names without regard to case.
    QCOMPARE(table.FieldIndex(QStringLiteral("TEXT")), kText);
}

void TstMemTable::movingPostsPendingEdit() {
    TMemTable table;
    FillThree(table);
    table.First();
    table.Edit();
    table.SetValue(kText, QStringLiteral("C"));
    // Moving the cursor posts the pending edit first and returns the table to Browse.
    table.Next();
    QCOMPARE(table.State(), TMemTable::TState::Browse);
    QCOMPARE(table.PhysicalRow(0)[kText].toString(), QStringLiteral("C"));
}

void TstMemTable::disabledControlsSendOneResetAtTheEnd() {
    TMemTable table;
    FillThree(table);
    QSignalSpy reset(&table, &TMemTable::ViewReset);
    QSignalSpy rowChanged(&table, &TMemTable::RowChanged);
    // Disables nest, so two calls need two EnableControls before signals flow again.
    table.DisableControls();
    table.DisableControls();
    AppendRow(table, 5, QStringLiteral("e"));
    table.First();
    table.Edit();
    table.SetValue(kText, QStringLiteral("x"));
    table.Post();
    table.EnableControls();
    QCOMPARE(reset.count(), 0);
    table.EnableControls();
    // No RowChanged is sent while disabled; only the last EnableControls sends one ViewReset.
    QCOMPARE(reset.count(), 1);
    QCOMPARE(rowChanged.count(), 0);
}

// Builds a main without a GUI application that runs every slot of TstMemTable.
QTEST_GUILESS_MAIN(TstMemTable)
#include "tst_memtable.moc"
