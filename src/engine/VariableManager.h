#pragma once

#include <QStringList>

#include <memory>
#include <vector>

// One stored variable: a simple text value or a list of lines.
struct TVarHolder {
    enum TKind { SimpleKind = 0, ListKind = 1 };
    int Kind = SimpleKind;
    QString Value;
    QStringList List;
};

// The process-wide variables. Names are trimmed of blanks and control characters and compared without
// regard to letter case; a name keeps the spelling it was first stored with. A name is either simple or a
// list: storing the other kind replaces the holder, so lists handed out are valid only until the next store.
class TVariableManager {
public:
    static QString NormalizeName(QStringView name);

    void SetValue(const QString& name, const QString& value);
    QStringList& GetOrCreateList(const QString& name);
    QStringList* FindList(const QString& name);
    const QStringList* FindList(const QString& name) const;
    bool GetValue(const QString& name, QString& value) const;
    void DescribeVariables(QStringList& target) const;
    void Clear(); // a fresh store, as at the start of the process

private:
    struct TEntry {
        QString Name;
        std::unique_ptr<TVarHolder> Holder;
    };
    std::vector<TEntry>::const_iterator LowerBound(const QString& normalized) const;
    TEntry* Find(const QString& name);
    const TEntry* Find(const QString& name) const;
    TEntry& FindOrAdd(const QString& name);

    std::vector<TEntry> m_entries; // sorted by name
};

TVariableManager& TheVariableManager();

// Replaces %name% and $name$ (variables, the names DATE, TIME and DATETIME, and for $name$ the process
// environment) and [name] (list variables) in three left-to-right phases. Time linear in the text's length.
QString SubstituteText(const TVariableManager& store, const QString& text, bool keepUnresolved,
                       const QString& listSeparator);
