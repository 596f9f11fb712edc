/*
 * Keeps a table's rows in memory and presents them through a filtered, sorted view with a cursor,
 * an edit buffer and auto-increment numbering. m_rows owns the records in insertion order, and
 * m_view holds pointers to those that pass the filter, in the order of the resolved sort keys;
 * m_cursor is an index into m_view, and m_bof and m_eof mark its ends. Edit and Insert open a
 * buffer with dirty flags, and Post writes it back and repositions the row. Navigation, ordering
 * and filtering call CheckBrowseMode first, so a pending change is posted before the view moves.
 * Signals go out only while controls are enabled and someone listens.
 */
#include "table/MemTable.h"

#include "core/Error.h"
#include "core/MessageText.h"

#include <QDateTime>
#include <QSet>

#include <algorithm>
#include <limits>

namespace {

// Reads the stored value without conversion; this is valid only when the variant already holds T,
// which Fits and Coerce ensure.
template <typename T> const T& As(const QVariant& value) {
    return *static_cast<const T*>(value.constData());
}

// Gives -1, 0 or 1: Order(3, 5) is (false) - (true) = -1.
template <typename T> int Order(const T& a, const T& b) {
    return (a > b) - (a < b);
}

// Values of a field always hold the field's own type (see Coerce).
int CompareValues(TFieldType type, const QVariant& a, const QVariant& b) {
    // A null sorts before any value: a null a against a valid b gives 0 - 1 = -1, and two nulls
    // give 0.
    if (!a.isValid() || !b.isValid())
        return int(a.isValid()) - int(b.isValid());
    switch (type) {
    case TFieldType::String:
        // Text ordering ignores case, matching FieldIndex and Locate's default.
        return As<QString>(a).compare(As<QString>(b), Qt::CaseInsensitive);
    case TFieldType::Boolean:
        return Order(As<bool>(a), As<bool>(b));
    case TFieldType::Integer:
    case TFieldType::AutoInc:
        return Order(As<int>(a), As<int>(b));
    case TFieldType::Blob:
        return As<QByteArray>(a).compare(As<QByteArray>(b));
    case TFieldType::DateTime:
        return Order(As<QDateTime>(a).toMSecsSinceEpoch(), As<QDateTime>(b).toMSecsSinceEpoch());
    }
    return 0;
}

QMetaType MetaTypeOf(TFieldType type) {
    switch (type) {
    case TFieldType::String:
        return QMetaType::fromType<QString>();
    case TFieldType::Boolean:
        return QMetaType::fromType<bool>();
    case TFieldType::Integer:
    case TFieldType::AutoInc:
        return QMetaType::fromType<int>();
    case TFieldType::Blob:
        return QMetaType::fromType<QByteArray>();
    case TFieldType::DateTime:
        return QMetaType::fromType<QDateTime>();
    }
    return {};
}

// A cut never splits a surrogate pair: half a character has no encoding to be saved in.
QString CutToWidth(const QString& text, int width) {
    // Width 3 on "ab" followed by a surrogate pair (4 UTF-16 units) finds text[2] high and text[3]
    // low, so only "ab" is kept.
    const bool splitsPair = text.size() > width && text[width - 1].isHighSurrogate() && text[width].isLowSurrogate();
    return text.left(splitsPair ? width - 1 : width);
}

// The rows a load must number: those without a value and those repeating an earlier one. Saved tables hold
// their numbers in increasing order, which needs no set to find repeats.
qint64 UnnumberedRows(const std::vector<TRecordValues>& rows, int field) {
    // The first pass counts empties and checks that the set values strictly increase, which is
    // enough when they do. Values 1, 3, 3 and an empty one are not increasing (3 > 3 fails), so
    // the set-based pass counts the repeated 3 and the empty one: 2.
    qint64 empty = 0;
    qint64 previous = std::numeric_limits<qint64>::min();
    bool increasing = true;
    for (const auto& values : rows) {
        const QVariant& value = values[size_t(field)];
        if (!value.isValid()) {
            ++empty;
        } else {
            // toInt converts here because LoadData calls this before ResetRows coerces the values.
            increasing = increasing && value.toInt() > previous;
            previous = value.toInt();
        }
    }
    if (increasing)
        return empty;
    qint64 unnumbered = 0;
    QSet<int> seen;
    for (const auto& values : rows) {
        const QVariant& value = values[size_t(field)];
        if (!value.isValid() || seen.contains(value.toInt()))
            ++unnumbered;
        else
            seen.insert(value.toInt());
    }
    return unnumbered;
}

// Rows that need an auto-increment number get one above every number present, up to the largest int; a load
// that cannot number them all is refused before it changes anything. Numbers already present load as they are,
// the largest int included.
void RequireAutoIncRoom(const QList<TFieldDef>& fields, const std::vector<TRecordValues>& rows) {
    for (int f = 0; f < fields.size(); ++f) {
        if (fields[f].Type != TFieldType::AutoInc)
            continue;
        const qint64 unnumbered = UnnumberedRows(rows, f);
        if (unnumbered == 0)
            continue;
        // Starts at 0 and reads empty values as 0, so numbering begins at 1 when no number is
        // present.
        qint64 highest = 0;
        for (const auto& values : rows)
            highest = std::max<qint64>(highest, values[size_t(f)].toInt());
        // With 2147483646 the highest in use and 2 rows to number, 2147483646 + 2 exceeds the int
        // maximum and the load throws. The sum is done in qint64, so it cannot overflow.
        if (highest + unnumbered > std::numeric_limits<int>::max())
            throw EBwError(
                QStringLiteral("%1 without a %2 cannot be numbered above %3, the highest in use: numbers "
                               "end at %4")
                    .arg(unnumbered == 1 ? QStringLiteral("A row") : QStringLiteral("%1 rows").arg(unnumbered),
                         Quoted(fields[f].Name), QString::number(highest),
                         QString::number(std::numeric_limits<int>::max())));
    }
}

} // namespace

TMemTable::TMemTable(QObject* parent) : QObject(parent) {}

TMemTable::~TMemTable() = default;

// An empty table with the given structure; it goes through the same reset as a load, so the sort
// and cursor state are set up alike.
void TMemTable::CreateDataSet(const QList<TFieldDef>& fields) {
    ResetRows(fields, {});
}

void TMemTable::LoadData(const QList<TFieldDef>& fields, std::vector<TRecordValues> rows) {
    // Every row must have exactly one value per field; this and RequireAutoIncRoom run before
    // ResetRows, so a refused load leaves the table as it was.
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].size() != size_t(fields.size()))
            throw EBwError(
                QStringLiteral("Row %1 has %2 values for %3 fields").arg(i + 1).arg(rows[i].size()).arg(fields.size()));
    }
    RequireAutoIncRoom(fields, rows);
    ResetRows(fields, std::move(rows));
}

// Replaces the structure and rows, then rebuilds everything derived from them. The order matters:
// values are coerced first, because ClearRepeatedAutoIncrements and AssignAutoIncrements read them
// with As<int>; repeats are then cleared, and numbering follows so that new numbers land above all
// kept ones.
void TMemTable::ResetRows(const QList<TFieldDef>& fields, std::vector<TRecordValues> rows) {
    m_fields = fields;
    m_metaTypes.clear();
    m_autoIncFields.clear();
    for (int f = 0; f < m_fields.size(); ++f) {
        m_metaTypes.push_back(MetaTypeOf(m_fields[f].Type));
        if (m_fields[f].Type == TFieldType::AutoInc)
            m_autoIncFields.push_back(f);
    }
    m_rows.clear();
    m_rows.reserve(rows.size());
    for (auto& values : rows) {
        for (int f = 0; f < m_fields.size(); ++f) {
            // Coerce throws on a value that cannot convert, which aborts the load partway through,
            // after m_fields has already changed.
            if (!Fits(f, values[size_t(f)]))
                values[size_t(f)] = Coerce(f, values[size_t(f)]);
        }
    }
    ClearRepeatedAutoIncrements(rows);
    for (auto& values : rows) {
        AssignAutoIncrements(values);
        // Ids come from m_nextId and are never reused within the table's life; bookmarks rely on
        // them.
        m_rows.push_back(std::make_unique<TRecord>(TRecord{m_nextId++, std::move(values)}));
    }
    m_state = TState::Browse;
    m_buffer.clear();
    m_editing = nullptr;
    m_keys.clear();
    // Sort keys are kept by name in m_order, so a reload re-resolves them; keys naming fields the
    // new structure lacks are dropped, not reported.
    for (const auto& key : std::as_const(m_order)) {
        const int field = FieldIndex(key.Field);
        if (field >= 0)
            m_keys.push_back({field, key.Descending});
    }
    RebuildView();
    m_cursor = m_view.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_view.empty();
    StructureChanged();
    NotifyReset();
}

// Clears the structure and rows; Active() presumably tests the state, which becomes Inactive here.
void TMemTable::Close() {
    m_fields.clear();
    m_metaTypes.clear();
    m_autoIncFields.clear();
    m_rows.clear();
    m_view.clear();
    m_keys.clear();
    m_buffer.clear();
    m_editing = nullptr;
    m_state = TState::Inactive;
    m_cursor = -1;
    m_bof = m_eof = true;
    StructureChanged();
    NotifyReset();
}

// Case-insensitive; the first match wins, and -1 means no field has the name.
int TMemTable::FieldIndex(const QString& name) const {
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].Name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Like FieldIndex, but throws rather than returning -1.
int TMemTable::FieldNo(const QString& name) const {
    const int index = FieldIndex(name);
    if (index < 0)
        throw EBwError(QStringLiteral("Field %1 not found").arg(Quoted(name)));
    return index;
}

void TMemTable::RequireActive() const {
    if (!Active())
        throw EBwError(QStringLiteral("Cannot perform this operation on a closed table"));
}

void TMemTable::RequireField(int field) const {
    if (field < 0 || field >= m_fields.size())
        throw EBwError(QStringLiteral("Field number %1 out of range").arg(field));
}

// Null always fits. A value fits when it holds the field's exact meta type and, for text with a
// nonzero width, is no longer than that width. Width 0 means unlimited.
bool TMemTable::Fits(int field, const QVariant& value) const {
    if (!value.isValid())
        return true;
    if (value.metaType() != m_metaTypes[size_t(field)])
        return false;
    const TFieldDef& def = m_fields[field];
    return def.Type != TFieldType::String || def.Width == 0 || As<QString>(value).size() <= def.Width;
}

// Converts to the field's type with QVariant::convert, then cuts text to its width. "12" converts
// to 12 for an Integer field; a value that will not convert throws.
QVariant TMemTable::Coerce(int field, const QVariant& value) const {
    if (Fits(field, value))
        return value;
    const TFieldDef& def = m_fields[field];
    const QMetaType target = MetaTypeOf(def.Type);
    QVariant result = value;
    if (result.metaType() != target && !result.convert(target))
        throw EBwError(QStringLiteral("Invalid value for field %1").arg(Quoted(def.Name)));
    if (def.Type == TFieldType::String && def.Width > 0)
        return CutToWidth(result.toString(), def.Width);
    return result;
}

namespace {

// The usual case of auto-increment values read back: ascending, so none repeats.
bool StrictlyIncreasing(const std::vector<TRecordValues>& rows, int field) {
    // Starts at the int minimum, so the first value passes unless it equals that minimum. Nulls
    // are skipped here; empties are numbered later.
    int previous = std::numeric_limits<int>::min();
    for (const auto& values : rows) {
        const QVariant& value = values[size_t(field)];
        if (!value.isValid())
            continue;
        if (As<int>(value) <= previous)
            return false;
        previous = As<int>(value);
    }
    return true;
}

// The first occurrence keeps its number; later repeats become null, which AssignAutoIncrements
// renumbers.
void ClearRepeats(std::vector<TRecordValues>& rows, int field) {
    QSet<int> seen;
    for (auto& values : rows) {
        QVariant& value = values[size_t(field)];
        if (!value.isValid())
            continue;
        if (seen.contains(As<int>(value)))
            value = QVariant();
        else
            seen.insert(As<int>(value));
    }
}

} // namespace

// Auto-increment values identify rows: a repeated one is cleared, and every empty one gets a number above
// all numbers present.
void TMemTable::ClearRepeatedAutoIncrements(std::vector<TRecordValues>& rows) {
    // m_nextAutoInc becomes one above the largest value across every auto-increment field, kept in
    // qint64 so that the int maximum plus one does not overflow.
    m_nextAutoInc = 1;
    for (const int f : m_autoIncFields) {
        if (!StrictlyIncreasing(rows, f))
            ClearRepeats(rows, f);
        for (const auto& values : rows) {
            if (values[size_t(f)].isValid())
                m_nextAutoInc = std::max(m_nextAutoInc, qint64(As<int>(values[size_t(f)])) + 1);
        }
    }
}

// Each empty auto-increment field gets m_nextAutoInc. A value set by the caller also raises the
// counter, so later numbers stay above it.
void TMemTable::AssignAutoIncrements(TRecordValues& values) {
    for (const int f : m_autoIncFields) {
        QVariant& value = values[size_t(f)];
        if (!value.isValid()) {
            // Throws before any value is written; on an insert the buffer and the pending state
            // are kept.
            RequireAutoIncLeft();
            value = int(m_nextAutoInc);
        }
        m_nextAutoInc = std::max(m_nextAutoInc, qint64(value.toInt()) + 1);
    }
}

bool TMemTable::AutoIncLeft() const {
    // m_nextAutoInc can reach the int maximum plus one, the point at which no number is left.
    return m_nextAutoInc <= std::numeric_limits<int>::max();
}

void TMemTable::RequireAutoIncLeft() const {
    if (!AutoIncLeft())
        throw EBwError(NoAutoIncLeftText(m_fields[m_autoIncFields.front()].Name));
}

QString TMemTable::NoAutoIncLeftText(const QString& field) const {
    return QStringLiteral("No %1 is left for a new row: %2, the highest there is, is in use")
        .arg(Quoted(field), QString::number(std::numeric_limits<int>::max()));
}

bool TMemTable::Passes(const TRecord& record) const {
    // A row passes when filtering is off, when no predicate is set, or when the predicate accepts
    // its values.
    return !m_filtered || !m_filter || m_filter(record.Values);
}

// Compares key by key and stops at the first difference; a descending key flips the result. Rows
// equal on every key are not less, so stable sorting keeps them in m_rows order.
bool TMemTable::KeyLess(const TRecord& a, const TRecord& b) const {
    for (const auto& key : m_keys) {
        const int c = CompareValues(m_fields[key.Field].Type, a.Values[size_t(key.Field)], b.Values[size_t(key.Field)]);
        if (c != 0)
            return key.Descending ? c > 0 : c < 0;
    }
    return false;
}

// Filters m_rows into m_view, then sorts only when the keys demand it. stable_sort keeps insertion
// order among equal rows; the is_sorted test avoids a sort for already ordered data, such as a
// saved table read back.
void TMemTable::RebuildView() {
    m_view.clear();
    m_view.reserve(m_rows.size());
    for (const auto& record : m_rows) {
        if (Passes(*record))
            m_view.push_back(record.get());
    }
    const auto less = [this](const TRecord* a, const TRecord* b) { return KeyLess(*a, *b); };
    if (!m_keys.empty() && !std::is_sorted(m_view.begin(), m_view.end(), less))
        std::stable_sort(m_view.begin(), m_view.end(), less);
}

// True when the row at pos is not less than its left neighbour and its right neighbour is not less
// than it, so the view stays sorted without a move.
bool TMemTable::InPlace(int pos) const {
    const TRecord& record = *m_view[size_t(pos)];
    if (pos > 0 && KeyLess(record, *m_view[size_t(pos - 1)]))
        return false;
    return pos + 1 >= RecordCount() || !KeyLess(*m_view[size_t(pos + 1)], record);
}

// Returns the row's view position, or -1 when the filter hides it. With keys, upper_bound puts the
// row after any equal rows. Without keys, the view follows m_rows, so a row at the end is appended
// and any other row needs a rebuild to find its place.
int TMemTable::PlaceInView(TRecord* record) {
    if (!Passes(*record))
        return -1;
    if (!m_keys.empty()) {
        const auto at = std::upper_bound(m_view.begin(), m_view.end(), record,
                                         [this](const TRecord* a, const TRecord* b) { return KeyLess(*a, *b); });
        const auto inserted = m_view.insert(at, record);
        return int(inserted - m_view.begin());
    }
    if (m_rows.back().get() == record) {
        m_view.push_back(record);
        return RecordCount() - 1;
    }
    RebuildView();
    return ViewPosOf(record);
}

int TMemTable::ViewPosOf(const TRecord* record) const {
    const auto it = std::find(m_view.begin(), m_view.end(), record);
    return it == m_view.end() ? -1 : int(it - m_view.begin());
}

void TMemTable::MoveCursor(int pos) {
    m_cursor = pos;
    // m_controlsDisabled counts nested DisableControls calls; signals are held back while it is
    // nonzero or nobody listens.
    if (m_controlsDisabled == 0 && m_listeners > 0)
        emit CurrentChanged(pos);
}

void TMemTable::NotifyReset() {
    if (m_controlsDisabled == 0 && m_listeners > 0)
        emit ViewReset();
}

void TMemTable::NotifyRow(int pos) {
    if (m_controlsDisabled == 0 && m_listeners > 0 && pos >= 0)
        emit RowChanged(pos);
}

// First, Last, Next and Prior post any pending edit, then move. On an empty view both flags are
// set and the cursor stays put.
void TMemTable::First() {
    CheckBrowseMode();
    if (m_view.empty()) {
        m_bof = m_eof = true;
        return;
    }
    MoveCursor(0);
    m_bof = true;
    m_eof = false;
}

void TMemTable::Last() {
    CheckBrowseMode();
    if (m_view.empty()) {
        m_bof = m_eof = true;
        return;
    }
    MoveCursor(RecordCount() - 1);
    m_bof = false;
    m_eof = true;
}

void TMemTable::Next() {
    CheckBrowseMode();
    if (m_view.empty()) {
        m_bof = m_eof = true;
        return;
    }
    m_bof = false;
    // At the last row the cursor stays and only m_eof is set, so a loop on !Eof ends after
    // visiting each row once.
    if (m_cursor + 1 < RecordCount()) {
        MoveCursor(m_cursor + 1);
        m_eof = false;
    } else {
        m_eof = true;
    }
}

void TMemTable::Prior() {
    CheckBrowseMode();
    if (m_view.empty()) {
        m_bof = m_eof = true;
        return;
    }
    m_eof = false;
    if (m_cursor > 0) {
        MoveCursor(m_cursor - 1);
        m_bof = false;
    } else {
        m_bof = true;
    }
}

void TMemTable::SetRecNo(int pos) {
    CheckBrowseMode();
    if (m_view.empty())
        return;
    // Clamped into the view: on a 5-row view, SetRecNo(9) moves to 4 and SetRecNo(-2) to 0.
    MoveCursor(std::clamp(pos, 0, RecordCount() - 1));
    m_bof = m_eof = false;
}

TMemTable::TBookmark TMemTable::Bookmark() const {
    // 0 stands for no current row.
    return m_cursor >= 0 ? m_view[size_t(m_cursor)]->Id : 0;
}

bool TMemTable::GotoBookmark(TBookmark bookmark) {
    RequireActive();
    CheckBrowseMode();
    for (int pos = 0; pos < RecordCount(); ++pos) {
        // Looks only in the current view, so a bookmark to a row the filter now hides is not
        // found.
        if (m_view[size_t(pos)]->Id == bookmark)
            return SeekTo(pos);
    }
    return false;
}

bool TMemTable::Locate(int field, const QVariant& value, Qt::CaseSensitivity cs) {
    RequireField(field);
    const bool text = m_fields[field].Type == TFieldType::String;
    return LocateIf([&](const TRecordValues& values) {
        const QVariant& v = values[size_t(field)];
        // Text is compared with the given case sensitivity and never matches null; other types use
        // QVariant equality.
        return text ? v.isValid() && v.toString().compare(value.toString(), cs) == 0 : v == value;
    });
}

bool TMemTable::LocateIf(const TRowPredicate& predicate) {
    RequireActive();
    CheckBrowseMode();
    for (int pos = 0; pos < RecordCount(); ++pos) {
        if (predicate(m_view[size_t(pos)]->Values))
            return SeekTo(pos);
    }
    return false;
}

bool TMemTable::SeekTo(int pos) {
    MoveCursor(pos);
    m_bof = m_eof = false;
    return true;
}

void TMemTable::Edit() {
    RequireActive();
    if (m_state != TState::Browse)
        return;
    if (m_view.empty())
        throw EBwError(QStringLiteral("Cannot edit a row: the table has no rows"));
    // Only the fields that SetValue marks dirty are swapped back by PostEdit; the rest of the
    // buffer stays unused.
    m_editing = m_view[size_t(m_cursor)];
    m_buffer.assign(size_t(m_fields.size()), QVariant()); // only the fields set are buffered
    m_dirty.assign(size_t(m_fields.size()), 0);
    m_state = TState::Edit;
}

void TMemTable::Insert() {
    RequireActive();
    CheckBrowseMode();
    // Insert remembers the current row so that PostInsert can put the new record before it in
    // m_rows; with no current row it goes at the end.
    m_editing = m_cursor >= 0 ? m_view[size_t(m_cursor)] : nullptr;
    m_insertAtEnd = m_editing == nullptr;
    m_buffer.assign(size_t(m_fields.size()), QVariant());
    m_dirty.assign(size_t(m_fields.size()), 0);
    m_state = TState::Insert;
}

void TMemTable::Append() {
    Insert();
    // Clears what Insert set up, so the new record always goes to the end of m_rows.
    m_editing = nullptr;
    m_insertAtEnd = true;
}

void TMemTable::Post() {
    if (m_state == TState::Edit)
        PostEdit();
    else if (m_state == TState::Insert)
        PostInsert();
}

void TMemTable::PostEdit() {
    TRecord* record = m_editing;
    // Computed before the swap while m_dirty is intact; only a change to a sort key can move the
    // row.
    const bool keyChanged = std::any_of(m_keys.begin(), m_keys.end(),
                                        [this](const TResolvedKey& key) { return m_dirty[size_t(key.Field)]; });
    for (size_t f = 0; f < m_buffer.size(); ++f) {
        // swap hands the old values to m_buffer, which is cleared just after.
        if (m_dirty[f])
            std::swap(record->Values[f], m_buffer[f]);
    }
    m_buffer.clear();
    m_editing = nullptr;
    m_state = TState::Browse;
    const int pos = m_cursor;
    // An edited row that no longer passes the filter leaves the view; the cursor stays at the same
    // index, or at the new last row.
    if (!Passes(*record)) {
        m_view.erase(m_view.begin() + pos);
        if (m_view.empty()) {
            m_cursor = -1;
            m_bof = m_eof = true;
        } else {
            m_cursor = std::min(pos, RecordCount() - 1);
        }
        NotifyReset();
        MoveCursor(m_cursor);
    } else if (keyChanged && !InPlace(pos)) {
        m_view.erase(m_view.begin() + pos);
        const int placed = PlaceInView(record);
        NotifyReset();
        MoveCursor(placed);
    } else {
        NotifyRow(pos);
    }
}

void TMemTable::PostInsert() {
    // Runs first so that a throw leaves m_buffer, m_editing and the Insert state untouched, and
    // the insert can be cancelled or retried.
    AssignAutoIncrements(m_buffer); // may throw: the insert stays pending
    TRecordValues values = std::move(m_buffer);
    m_buffer.clear();
    auto owned = std::make_unique<TRecord>(TRecord{m_nextId++, std::move(values)});
    TRecord* record = owned.get();
    auto at = m_rows.end();
    // m_editing is the row current at Insert; the new record goes before it in m_rows.
    if (!m_insertAtEnd)
        at = std::find_if(m_rows.begin(), m_rows.end(), [this](const auto& r) { return r.get() == m_editing; });
    m_rows.insert(at, std::move(owned));
    m_editing = nullptr;
    m_state = TState::Browse;
    const int placed = PlaceInView(record);
    NotifyReset();
    if (placed >= 0) {
        MoveCursor(placed);
        m_bof = m_eof = false;
    } else if (m_cursor < 0 && !m_view.empty()) {
        MoveCursor(0);
    }
}

void TMemTable::Cancel() {
    const TState state = m_state;
    if (state != TState::Edit && state != TState::Insert)
        return;
    m_buffer.clear();
    m_editing = nullptr;
    m_state = TState::Browse;
    // Only an edit shows buffered values on an existing row, so only then does the row need a
    // repaint.
    if (state == TState::Edit)
        NotifyRow(m_cursor);
}

void TMemTable::Delete() {
    RequireActive();
    // Deleting during an insert just drops the pending row; an edit is cancelled before the
    // current row is removed.
    if (m_state == TState::Insert) {
        Cancel();
        return;
    }
    Cancel();
    if (m_view.empty())
        throw EBwError(QStringLiteral("Cannot delete a row: the table has no rows"));
    TRecord* record = m_view[size_t(m_cursor)];
    m_view.erase(m_view.begin() + m_cursor);
    // The record is found by pointer in m_rows; erasing its unique_ptr frees it, so m_view's entry
    // has to be erased first.
    m_rows.erase(std::find_if(m_rows.begin(), m_rows.end(), [record](const auto& r) { return r.get() == record; }));
    if (m_view.empty()) {
        m_cursor = -1;
        m_bof = m_eof = true;
    } else {
        // The cursor keeps its index, or moves to the new last row when the last one was deleted.
        m_cursor = std::min(m_cursor, RecordCount() - 1);
        m_bof = m_eof = false;
    }
    NotifyReset();
    MoveCursor(m_cursor);
}

void TMemTable::CheckBrowseMode() {
    if (m_state == TState::Edit || m_state == TState::Insert)
        Post();
}

const QVariant& TMemTable::Value(int field) const {
    // Returned by reference when there is no current row, so it has to outlive the call.
    static const QVariant null;
    RequireField(field);
    // During an insert every field reads from the buffer, unset ones as null; during an edit only
    // the dirty fields do.
    if (m_state == TState::Insert || (m_state == TState::Edit && m_dirty[size_t(field)]))
        return m_buffer[size_t(field)];
    if (m_cursor < 0)
        return null;
    return m_view[size_t(m_cursor)]->Values[size_t(field)];
}

void TMemTable::SetValue(int field, const QVariant& value) {
    SetValue(field, QVariant(value));
}

void TMemTable::SetValue(int field, QVariant&& value) {
    RequireField(field);
    if (m_state != TState::Edit && m_state != TState::Insert)
        throw EBwError(QStringLiteral("Cannot set field %1: the table is not in edit or insert mode")
                           .arg(Quoted(m_fields[field].Name)));
    // Values that already fit are moved in without conversion; a failing Coerce throws before the
    // dirty flag is set.
    m_buffer[size_t(field)] = Fits(field, value) ? std::move(value) : Coerce(field, value);
    m_dirty[size_t(field)] = true;
    if (m_state == TState::Edit)
        NotifyRow(m_cursor);
}

void TMemTable::SetOrder(const QList<TSortKey>& keys) {
    RequireActive();
    CheckBrowseMode();
    std::vector<TResolvedKey> resolved;
    // FieldNo throws on an unknown name before anything changes.
    for (const auto& key : keys)
        resolved.push_back({FieldNo(key.Field), key.Descending});
    // The current record is remembered by pointer, so the cursor follows it to its new position
    // after the sort.
    const TRecord* current = m_cursor >= 0 ? m_view[size_t(m_cursor)] : nullptr;
    m_order = keys;
    m_keys = std::move(resolved);
    RebuildView();
    NotifyReset();
    const int pos = current ? ViewPosOf(current) : -1;
    MoveCursor(pos >= 0 ? pos : (m_view.empty() ? -1 : 0));
}

void TMemTable::SetFilter(TRowPredicate predicate) {
    m_filter = std::move(predicate);
    // Reapplies the new predicate at once only when filtering is on; otherwise it waits for
    // SetFiltered.
    if (m_filtered && Active())
        SetFiltered(true);
}

void TMemTable::SetFiltered(bool on) {
    // The flag is stored even on a closed table; the rebuild happens only while it is active, and
    // the cursor returns to the first row.
    m_filtered = on;
    if (!Active())
        return;
    CheckBrowseMode();
    RebuildView();
    NotifyReset();
    MoveCursor(m_view.empty() ? -1 : 0);
    m_bof = true;
    m_eof = m_view.empty();
}

void TMemTable::DisableControls() {
    ++m_controlsDisabled;
}

void TMemTable::EnableControls() {
    // Only the outermost EnableControls emits, sending a reset and the cursor so that views catch
    // up on anything held back.
    if (m_controlsDisabled > 0 && --m_controlsDisabled == 0) {
        emit ViewReset();
        emit CurrentChanged(m_cursor);
    }
}
