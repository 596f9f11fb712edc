/*
 * Defines the job table's fixed fields, loads script packets after fitting them to those fields,
 * and performs the row edits that the editor and the runner need. StructureChanged caches the
 * field numbers in m_f, and every row operation uses them. A row keeps its action as a class name
 * plus an ActionStream stream, which is read back through the registry. Moving, renumbering and
 * resetting switch between JobID, Line and natural order, and they run under TControlsDisabled, so
 * attached views are not notified halfway through.
 */
#include "engine/JobTable.h"

#include "core/Error.h"
#include "core/MessageText.h"
#include "engine/ActionRegistry.h"
#include "engine/ActionStream.h"
#include "table/DataPacket.h"

#include <QHash>

#include <limits>

namespace {

// Integer and AutoInc both read "integer" in messages, which matches SameKind.
QString TypeText(TFieldType type) {
    switch (type) {
    case TFieldType::String:
        return QStringLiteral("text");
    case TFieldType::Boolean:
        return QStringLiteral("boolean");
    case TFieldType::Integer:
    case TFieldType::AutoInc:
        return QStringLiteral("integer");
    case TFieldType::Blob:
        return QStringLiteral("binary");
    case TFieldType::DateTime:
        return QStringLiteral("date-time");
    }
    return {};
}

// A packet that declares JobID as a plain integer is still accepted.
bool SameKind(TFieldType a, TFieldType b) {
    const auto integer = [](TFieldType t) { return t == TFieldType::Integer || t == TFieldType::AutoInc; };
    return a == b || (integer(a) && integer(b));
}

// Job fields take our types and widths; other fields stay as the packet declares them.
void ConformToJobFields(TPacket& packet) {
    // Fields are matched by name without regard to case, and the match is replaced by our
    // definition, so "jobid" declared as Integer becomes "JobID" with AutoInc. A missing or
    // differently typed field throws before LoadData, which leaves the table unchanged; extra
    // fields are kept.
    for (const TFieldDef& job : TJobTable::FieldDefs()) {
        const auto it = std::find_if(packet.Fields.begin(), packet.Fields.end(), [&](const TFieldDef& def) {
            return def.Name.compare(job.Name, Qt::CaseInsensitive) == 0;
        });
        if (it == packet.Fields.end())
            throw EBwError(QStringLiteral("Not a script: the field \"%1\" is missing").arg(job.Name));
        if (!SameKind(it->Type, job.Type))
            throw EBwError(QStringLiteral("Not a script: the field \"%1\" is %2, not %3")
                               .arg(job.Name, TypeText(it->Type), TypeText(job.Type)));
        *it = job;
    }
}

} // namespace

QList<TFieldDef> TJobTable::FieldDefs() {
    // The Class width of 15 agrees with kMaxClassNameLength.
    return {
        {QStringLiteral("Name"), TFieldType::String, 50},     {QStringLiteral("Summary"), TFieldType::String, 255},
        {QStringLiteral("Status"), TFieldType::String, 20},   {QStringLiteral("Enabled"), TFieldType::Boolean, 0},
        {QStringLiteral("Continue"), TFieldType::Boolean, 0}, {QStringLiteral("Properties"), TFieldType::Blob, 0},
        {QStringLiteral("Class"), TFieldType::String, 15},    {QStringLiteral("JobID"), TFieldType::AutoInc, 0},
        {QStringLiteral("Error"), TFieldType::String, 255},   {QStringLiteral("Line"), TFieldType::Integer, 0},
    };
}

TJobTable::TJobTable(QObject* parent) : TMemTable(parent) {
    CreateEmpty();
    OrderByIndex();
}

void TJobTable::CreateEmpty() {
    CreateDataSet(FieldDefs());
}

// Conforming before LoadData means every refusal happens before the table is touched.
void TJobTable::LoadScriptPacket(QByteArrayView data) {
    TPacket packet = ReadPacket(data);
    ConformToJobFields(packet);
    LoadData(packet.Fields, std::move(packet.Rows));
}

void TJobTable::StructureChanged() {
    // Loaded packets may order their fields differently, so the numbers are looked up again after
    // each structure change.
    m_f = TJobFields{FieldIndex(QStringLiteral("Name")),     FieldIndex(QStringLiteral("Summary")),
                     FieldIndex(QStringLiteral("Status")),   FieldIndex(QStringLiteral("Enabled")),
                     FieldIndex(QStringLiteral("Continue")), FieldIndex(QStringLiteral("Properties")),
                     FieldIndex(QStringLiteral("Class")),    FieldIndex(QStringLiteral("JobID")),
                     FieldIndex(QStringLiteral("Error")),    FieldIndex(QStringLiteral("Line"))};
}

// JobIDs are never given twice, so the way out is a new script: rows pasted into it are numbered from 1.
QString TJobTable::NoAutoIncLeftText(const QString&) const {
    // The number quoted is std::numeric_limits<int>::max(), 2147483647.
    return QStringLiteral("No JobID is left for a new row: the script already uses %1, the highest there is; rows "
                          "copied into a new script (Copy Action, Paste Action) get new numbers there")
        .arg(std::numeric_limits<int>::max());
}

void TJobTable::OrderByIndex() {
    SetOrder({{QStringLiteral("JobID")}});
}

void TJobTable::OrderByLine() {
    SetOrder({{QStringLiteral("Line")}});
}

void TJobTable::InsertActionRow(const QString& name, const QString& summary, const TJobBase* action, int line) {
    // Checked first, so exhausted JobIDs throw before any row is added.
    RequireAutoIncLeft();
    if (name == RowName::CreateVariable || name == RowName::CreateListVariable) {
        First();
        Insert();
        SetValue(m_f.Line, 0);
    } else {
        Append();
        SetValue(m_f.Line, line);
    }
    SetValue(m_f.Name, name);
    SetValue(m_f.Summary, summary);
    SetValue(m_f.Enabled, true);
    SetValue(m_f.Continue, false);
    // Comment and Section rows get an empty status; all others start as Ready.
    const bool plain = name == RowName::Comment || name == RowName::Section;
    SetValue(m_f.Status, plain ? QStringLiteral("") : JobStatus::Ready);
    try {
        if (action)
            WriteActionToRow(*this, *action);
    } catch (...) {
        // If writing the action throws, the row is still posted, keeping its name and summary,
        // before the error is rethrown.
        Post();
        throw;
    }
    Post();
}

void TJobTable::UpdateActionRow(const QString& name, const QString& summary, const TJobBase& action) {
    Edit();
    SetValue(m_f.Name, name);
    SetValue(m_f.Summary, summary);
    SetValue(m_f.Status, JobStatus::Ready);
    WriteActionToRow(*this, action);
    Post();
}

bool TJobTable::MoveRow(TMoveDirection direction) {
    if (!Active() || RecordCount() <= 1)
        return false;
    TControlsDisabled quiet(*this);
    OrderByLine();
    const bool up = direction == TMoveDirection::Up;
    if (up ? RecNo() <= 0 : RecNo() >= RecordCount() - 1)
        return false;
    const QVariant id = Value(m_f.JobID), line = Value(m_f.Line);
    SetRecNo(RecNo() + (up ? -1 : 1));
    const QVariant neighbourId = Value(m_f.JobID), neighbourLine = Value(m_f.Line);
    // In natural order, editing Line does not move rows, so both Locates find the rows they
    // expect.
    SetOrder({});
    Locate(m_f.JobID, id);
    Edit();
    SetValue(m_f.Line, neighbourLine);
    Post();
    Locate(m_f.JobID, neighbourId);
    Edit();
    SetValue(m_f.Line, line);
    Post();
    // Sorting by Line again puts the swapped rows in their new places, and the cursor follows the
    // moved row.
    OrderByLine();
    Locate(m_f.JobID, id);
    return true;
}

void TJobTable::Renumber() {
    {
        TControlsDisabled quiet(*this);
        CheckBrowseMode();
        const TBookmark current = Bookmark();
        std::vector<int> order;
        order.reserve(size_t(RecordCount()));
        for (int pos = 0; pos < RecordCount(); ++pos)
            order.push_back(ViewRow(pos)[size_t(m_f.JobID)].toInt());
        // In natural order a changed Line does not move the row, so positions stay valid while numbering.
        const QList<TSortKey> keys = Order();
        SetOrder({});
        QHash<int, int> positionOf;
        for (int pos = 0; pos < RecordCount(); ++pos)
            positionOf.insert(ViewRow(pos)[size_t(m_f.JobID)].toInt(), pos);
        for (size_t i = 0; i < order.size(); ++i) {
            SetRecNo(positionOf.value(order[i]));
            Edit();
            SetValue(m_f.Line, int(i) + 1);
            Post();
        }
        SetOrder(keys);
        GotoBookmark(current);
    }
    // Emitted after the inner block ends, so controls are enabled again before listeners react.
    emit Modified();
}

// Every row becomes Ready, including Comment and Section rows inserted with an empty status, and
// the cursor ends on the first row in Line order.
void TJobTable::ResetStatuses() {
    if (!Active())
        return;
    {
        TControlsDisabled quiet(*this);
        OrderByLine();
        for (First(); !Eof(); Next()) {
            Edit();
            SetValue(m_f.Status, JobStatus::Ready);
            Post();
        }
        First();
    }
    emit Modified();
}

void TJobTable::SetLineNumber() {
    // An empty table stays as it is and emits nothing.
    if (IsEmpty())
        return;
    Edit();
    SetValue(m_f.Line, 1);
    Post();
    emit Modified();
}

void WriteActionToRow(TJobTable& table, const TJobBase& action) {
    // The stream is built first, so a throwing write leaves both Class and Properties as they
    // were.
    const QByteArray stream = WriteActionStream(action);
    table.SetValue(table.F().Class, QString::fromLatin1(action.metaObject()->className()));
    table.SetValue(table.F().Properties, stream);
}

TJobPtr ReadActionFromRow(const TJobTable& table) {
    const QString className = table.AsString(table.F().Class);
    // Only the Class field is checked here; the object created is the class named inside the
    // stream.
    if (!FindActionClass(className))
        throw EBwError(QStringLiteral("Class %1 not registered!").arg(Printable(className)));
    return ReadActionStream(table.AsBytes(table.F().Properties));
}

// `failure` is cleared first, so a non-null result always comes with an empty reason. Only
// EBwError is caught; any other exception reaches the caller.
TJobPtr RowToAction(const TJobTable& table, QString& failure) {
    failure.clear();
    const QString className = table.AsString(table.F().Class);
    if (className.isEmpty()) {
        failure = QStringLiteral("The row holds no action");
        return nullptr;
    }
    try {
        return ReadActionFromRow(table);
    } catch (const EBwError& error) {
        failure = error.Message();
    }
    return nullptr;
}
