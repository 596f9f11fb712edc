#pragma once

#include "engine/JobBase.h"
#include "table/MemTable.h"

#include <QByteArrayView>

// The values of the Status field.
namespace JobStatus {
inline const QString Ready = QStringLiteral("Ready");
inline const QString Running = QStringLiteral("Running");
inline const QString Success = QStringLiteral("Success");
inline const QString Failed = QStringLiteral("Failed");
inline const QString Skipped = QStringLiteral("Skipped");
} // namespace JobStatus

// Row names the runner and the editor recognise.
namespace RowName {
inline const QString CreateVariable = QStringLiteral("CreateVariable");
inline const QString CreateListVariable = QStringLiteral("CreateListVariable");
inline const QString ClearOutput = QStringLiteral("ClearOutput");
inline const QString Terminate = QStringLiteral("Terminate");
inline const QString Comment = QStringLiteral("Comment");
inline const QString Section = QStringLiteral("Section");
} // namespace RowName

enum class TMoveDirection { Up, Down };

// Field numbers of the job table's fields in the current structure.
struct TJobFields {
    int Name = -1, Summary = -1, Status = -1, Enabled = -1, Continue = -1, Properties = -1, Class = -1, JobID = -1,
        Error = -1, Line = -1;
};

// One script: the rows of the job table `cdsJobs` and the operations the editor and the runner use on them.
class TJobTable : public TMemTable {
    Q_OBJECT
public:
    static QList<TFieldDef> FieldDefs();

    explicit TJobTable(QObject* parent = nullptr); // empty, ordered by JobID
    void CreateEmpty();
    // Loads a data packet of either form holding the job table's fields; the table is unchanged on failure.
    void LoadScriptPacket(QByteArrayView packet);
    void OrderByIndex();
    void OrderByLine();
    const TJobFields& F() const { return m_f; }

    // Row operations on the current row; each ends with the row posted. An insert for which no JobID is left
    // throws EBwError and changes nothing.
    void InsertActionRow(const QString& name, const QString& summary, const TJobBase* action, int line);
    void UpdateActionRow(const QString& name, const QString& summary, const TJobBase& action);
    bool MoveRow(TMoveDirection direction);
    void Renumber();
    void ResetStatuses();
    void SetLineNumber();

signals:
    void Modified(); // the script changed and is no longer saved

protected:
    void StructureChanged() override;
    QString NoAutoIncLeftText(const QString& field) const override;

private:
    TJobFields m_f;
};

// Conversions between a row and its action; all work on the current row of the job table.
void WriteActionToRow(TJobTable& table, const TJobBase& action); // the row is in edit or insert state
TJobPtr ReadActionFromRow(const TJobTable& table);               // throws "Class %s not registered!"
// For the runner: nothing for an empty or unregistered class or an unreadable stream, with the reason.
TJobPtr RowToAction(const TJobTable& table, QString& failure);

// Suspends a table's change signals for its lifetime.
class TControlsDisabled {
public:
    explicit TControlsDisabled(TMemTable& table) : m_table(table) { m_table.DisableControls(); }
    ~TControlsDisabled() { m_table.EnableControls(); }
    TControlsDisabled(const TControlsDisabled&) = delete;
    TControlsDisabled& operator=(const TControlsDisabled&) = delete;

private:
    TMemTable& m_table;
};
