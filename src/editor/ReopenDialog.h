#pragma once

#include "engine/ReopenListFile.h"

#include <QDialog>

class TMemTable;

// The folder that keeps the reopen list: the program's own folder when it is writable, otherwise the user's
// configuration folder, created when needed.
QString ReopenListFolder(const QString& programFolder, const QString& configFolder);
QString DefaultReopenListFolder();

// The reopen list: the scripts opened or saved, the latest first, kept in "Recent.XML" in its folder. Other editors
// may change the file at the same time, so the dialog keeps no list of its own to write back: each change is
// made to what the file holds then, and the dialog shows the list as written.
class TReopenDialog : public QDialog {
    Q_OBJECT
public:
    explicit TReopenDialog(const QString& listFolder, QWidget* parent = nullptr);

    // The file last chosen with Open.
    const QString& ChosenFile() const { return m_chosenFile; }
    QString ListFileName() const;
    // Loads the list kept in `folder`, which keeps it from then on.
    void SetListFolder(const QString& folder);
    // Lists `path` as used now unless it is listed already (letter case counts), and writes the list.
    void RecordUse(const QString& path);

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* BuildGrid();
    QWidget* BuildButtonStrip();
    void LoadList();
    void WriteChanges();
    void Change(TReopenChange change);
    void ShowList();
    void OpenCurrent();
    void RemoveCurrent();

    QString m_folder;
    QString m_chosenFile;
    TReopenEntries m_written;          // the list as last read or written
    QList<TReopenChange> m_pending;    // changes not yet written: Remove until the dialog closes, or a failed write
    bool m_unreadableReported = false; // a list file that cannot be read is reported once
    TMemTable* m_files;
};
