#pragma once

#include "engine/JobTable.h"
#include "engine/TextPane.h"

#include <QString>

#include <functional>
#include <optional>

class TJobBase;

// The three panes of a frame, kept in memory.
struct TPanes {
    TMemoryPane Output;
    TMemoryPane Log;
    TMemoryPane Errors;
};

// Points the action's panes at these.
void AttachPanes(TJobBase& action, TPanes& panes);

// One write to a pane as a table of cases spells it: "line:TEXT" (AddLine), "append:TEXT" (AppendText) or "clear".
void WriteToPane(TextPane& pane, const QString& step);

// A simple variable's value, or "(absent)" when the store holds none of that name.
QString StoredValue(const QString& name);

// A file's bytes, or "<unreadable>".
QByteArray FileBytes(const QString& fileName);
// Writes the file whole; false when it cannot.
bool WriteBytes(const QString& fileName, const QByteArray& bytes);

// The text of a PDF as pdftotext lays it out (-layout); empty when the tool is missing.
QString PdfText(const QString& pdf);

// Appends a row holding the action, as the editor inserts it, with Line = number of rows + 1.
void AddActionRow(TJobTable& table, const QString& name, const QString& summary, const TJobBase* action);

// The log line as the runner writes it, without its leading time of day.
QString WithoutTime(const QString& logLine);

// Whether the text holds a control character (ESC, BEL, NUL, CR, LF, ...) other than the allowed ones.
bool HasControlCharacter(const QString& text, const QString& allowed = {});

// The message of the EBwError that the call throws, or "(no error)" when it returns normally.
QString ErrorOf(const std::function<void()>& call);

// While it lives, no file this process writes can grow beyond `bytes`, as on a full disk: writes past the limit
// fail with "File too large" instead of raising a signal. Active() is false where the system has no such limit.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(qint64 bytes);
    ~TFileSizeLimit();
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;
    bool Active() const { return m_active; }

private:
    bool m_active = false;
    bool m_saved = false;
    quint64 m_previousLimit = 0;
    void (*m_previousHandler)(int) = nullptr;
};

// Restores an environment variable of the process when it goes, however the test ends.
class TSavedVariable {
public:
    explicit TSavedVariable(const char* name);
    ~TSavedVariable();
    TSavedVariable(const TSavedVariable&) = delete;
    TSavedVariable& operator=(const TSavedVariable&) = delete;

private:
    const char* m_name;
    std::optional<QByteArray> m_value;
};
// A file that a reader of whole files must refuse, made in `folder`: "folder", "fifo" (a named pipe without a
// writer), "sparse" (a file of `size` bytes that takes no room), or a device path such as "/dev/zero", used as it
// is. Empty when the system cannot make it here (no mkfifo, no such device).
QString MakeFileOfKind(const QString& folder, const QString& kind, qint64 size = 0);

// A word of /bin/sh that gives the bytes of the name as the system knows it (NativeFileName), whatever they are:
// Qt hands a child its arguments in UTF-8, and a name that is not valid UTF-8 cannot pass that way.
QString ShellWord(const QString& name);
// Copies a file to a name that Qt may not be able to create (one that is not valid UTF-8), through /bin/sh.
// False when that fails or there is no such shell.
bool CopyThroughShell(const QString& source, const QString& target);

// The names in a folder, sorted, without "." and "..".
QStringList FolderEntries(const QString& folder);

// Runs this test executable once per argument list, all at the same time: each child calls WaitForTheStart once
// it is set up, which returns only once every child is. Returns a line for each child that failed (its exit code and
// what it wrote to standard error); empty when all succeeded.
QStringList RunChildrenTogether(const QList<QStringList>& argumentLists);
// The arguments given to RunChildrenTogether when this process is one of its children, for the test's main.
std::optional<QStringList> ChildArguments(const QStringList& arguments);
void WaitForTheStart();
