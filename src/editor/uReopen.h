#pragma once

#include <QDialog>

class TMemTable;

// The folder that keeps the reopen list: the program's own folder when it is writable, otherwise the user's
// configuration folder, created when needed.
QString ReopenListFolder(const QString& programFolder, const QString& configFolder);
QString DefaultReopenListFolder();

// The reopen list: the scripts opened or saved, the latest first, kept in "Recent.XML" in its folder.
class TfrmReopen : public QDialog {
    Q_OBJECT
public:
    explicit TfrmReopen(const QString& listFolder, QWidget* parent = nullptr);

    // The file last chosen with Open.
    const QString& ChosenFile() const { return m_chosenFile; }
    QString ListFileName() const;
    // Loads the list kept in `folder`, which keeps it from then on.
    void SetListFolder(const QString& folder);
    // Lists `path` as used now unless it is listed already (letter case counts), and writes the list.
    void RecordUse(const QString& path);

    void done(int result) override;

private:
    QWidget* BuildGrid();
    QWidget* BuildBottomStrip();
    void LoadList();
    void WriteList();
    void AddEntry(const QString& path);
    void OpenCurrent();
    void RemoveCurrent();
    void ListChanged();

    QString m_folder;
    QString m_chosenFile;
    bool m_keepUnreadFile = false; // a list file that could not be read is replaced only once the list changes
    TMemTable* m_files;
};
