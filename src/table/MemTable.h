#pragma once

#include <QList>
#include <QObject>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

enum class TFieldType { String, Boolean, Integer, AutoInc, Blob, DateTime };

struct TFieldDef {
    QString Name;
    TFieldType Type = TFieldType::String;
    int Width = 0; // strings: longer texts are cut to this many characters when stored; 0 = no limit

    bool operator==(const TFieldDef&) const = default;
};

// One row's values in field order; a null (invalid) QVariant is a null field.
using TRecordValues = std::vector<QVariant>;

struct TSortKey {
    QString Field;
    bool Descending = false;
};

// A small in-memory table: field definitions, rows in their natural (insertion) order, a view of those rows
// in the current order and under the current filter, one cursor on the view and one edit buffer.
// Moving the cursor posts a pending edit, as the editor and the runner expect.
class TMemTable : public QObject {
    Q_OBJECT
public:
    enum class TState { Inactive, Browse, Edit, Insert };
    using TRowPredicate = std::function<bool(const TRecordValues&)>;
    using TBookmark = quint64;

    explicit TMemTable(QObject* parent = nullptr);
    ~TMemTable() override;

    // Structure. Both calls open the table; the rows are given in natural order.
    void CreateDataSet(const QList<TFieldDef>& fields);
    void LoadData(const QList<TFieldDef>& fields, std::vector<TRecordValues> rows);
    void Close();
    bool Active() const { return m_state != TState::Inactive; }
    const QList<TFieldDef>& Fields() const { return m_fields; }
    int FieldIndex(const QString& name) const; // -1 when absent; names compare without regard to case
    int FieldNo(const QString& name) const;    // throws when absent

    // Rows in natural order, for writers of the whole table.
    int PhysicalCount() const { return int(m_rows.size()); }
    const TRecordValues& PhysicalRow(int index) const { return m_rows[size_t(index)]->Values; }

    // The view.
    int RecordCount() const { return int(m_view.size()); }
    bool IsEmpty() const { return m_view.empty(); }
    const TRecordValues& ViewRow(int pos) const { return m_view[size_t(pos)]->Values; }

    // Cursor.
    void First();
    void Last();
    void Next();
    void Prior();
    bool Bof() const { return m_bof; }
    bool Eof() const { return m_eof; }
    int RecNo() const { return m_cursor; } // 0-based position in the view, -1 when the view is empty
    void SetRecNo(int pos);
    TBookmark Bookmark() const;
    bool GotoBookmark(TBookmark bookmark);
    bool Locate(int field, const QVariant& value, Qt::CaseSensitivity cs = Qt::CaseSensitive);
    bool LocateIf(const TRowPredicate& predicate); // searches from the first row of the view

    // Editing of the current row.
    TState State() const { return m_state; }
    void Edit();
    void Insert(); // a new row placed before the current one in natural order
    void Append(); // a new row at the end of the natural order
    void Post();
    void Cancel();
    void Delete();
    void CheckBrowseMode();                 // posts a pending edit or insert
    const QVariant& Value(int field) const; // valid until the row or the table changes
    void SetValue(int field, const QVariant& value);
    void SetValue(int field, QVariant&& value);
    QString AsString(int field) const { return Value(field).toString(); }
    bool AsBool(int field) const { return Value(field).toBool(); }
    int AsInteger(int field) const { return Value(field).toInt(); }
    QByteArray AsBytes(int field) const { return Value(field).toByteArray(); }

    // Order and filter. An empty order is the natural order; equal keys keep their natural order.
    void SetOrder(const QList<TSortKey>& keys);
    const QList<TSortKey>& Order() const { return m_order; }
    void SetFilter(TRowPredicate predicate);
    void SetFiltered(bool on);
    bool Filtered() const { return m_filtered; }

    // While disabled, no change signals are sent; enabling sends one ViewReset.
    void DisableControls();
    void EnableControls();

signals:
    void ViewReset();             // rows, order or filter changed
    void RowChanged(int pos);     // values of one row of the view changed in place
    void CurrentChanged(int pos); // the cursor moved

protected:
    virtual void StructureChanged() {}
    // Whether a new row can still get its auto-increment numbers (they end at the largest int); the second
    // throws EBwError with NoAutoIncLeftText when it cannot.
    bool AutoIncLeft() const;
    void RequireAutoIncLeft() const;
    virtual QString NoAutoIncLeftText(const QString& field) const;
    // Signals nobody listens to are not sent: a run changes every row's status several times.
    void connectNotify(const QMetaMethod&) override { ++m_listeners; }
    void disconnectNotify(const QMetaMethod&) override { --m_listeners; }

private:
    struct TRecord {
        TBookmark Id;
        TRecordValues Values;
    };
    struct TResolvedKey {
        int Field;
        bool Descending;
    };

    void RequireActive() const;
    void RequireField(int field) const;
    bool Fits(int field, const QVariant& value) const; // already of the field's type and width
    QVariant Coerce(int field, const QVariant& value) const;
    void ResetRows(const QList<TFieldDef>& fields, std::vector<TRecordValues> rows);
    void RebuildView();
    bool Passes(const TRecord& record) const;
    bool KeyLess(const TRecord& a, const TRecord& b) const;
    bool InPlace(int pos) const;
    int PlaceInView(TRecord* record);
    void PostEdit();
    void PostInsert();
    void ClearRepeatedAutoIncrements(std::vector<TRecordValues>& rows);
    void AssignAutoIncrements(TRecordValues& values);
    void MoveCursor(int pos);
    bool SeekTo(int pos);
    void NotifyReset();
    void NotifyRow(int pos);
    int ViewPosOf(const TRecord* record) const;

    QList<TFieldDef> m_fields;
    std::vector<QMetaType> m_metaTypes; // of each field's values
    std::vector<int> m_autoIncFields;
    std::vector<std::unique_ptr<TRecord>> m_rows;
    std::vector<TRecord*> m_view;
    QList<TSortKey> m_order;
    std::vector<TResolvedKey> m_keys;
    TRowPredicate m_filter;
    bool m_filtered = false;

    TState m_state = TState::Inactive;
    int m_cursor = -1;
    bool m_bof = true;
    bool m_eof = true;
    TRecordValues m_buffer;
    std::vector<char> m_dirty; // per field: set in the edit buffer
    TRecord* m_editing = nullptr;
    bool m_insertAtEnd = true;
    TBookmark m_nextId = 1;
    qint64 m_nextAutoInc = 1; // beyond the largest int once that number is given
    int m_controlsDisabled = 0;
    int m_listeners = 0;
};
