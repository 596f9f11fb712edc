/*
 * Keeps variables in a vector of entries ordered by case-insensitive name: each lookup normalizes
 * the name and binary-searches with LowerBound, and FindOrAdd inserts at the found position so the
 * order holds. Each entry owns its holder through a unique_ptr, so inserting other names moves
 * entries but not the lists already handed out. Switching a name between the simple and list kinds
 * replaces the holder, and references to the old list then dangle.
 */
#include "engine/VariableManager.h"

#include <algorithm>

namespace {

int CompareNames(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive);
}

} // namespace

QString TVariableManager::NormalizeName(QStringView name) {
    qsizetype begin = 0, end = name.size();
    // Strips code units at or below 32 (space and control characters) from both ends only; inner
    // blanks stay, so " a b " and "a b" name one variable.
    while (begin < end && name[begin].unicode() <= 32)
        ++begin;
    while (end > begin && name[end - 1].unicode() <= 32)
        --end;
    return name.sliced(begin, end - begin).toString();
}

std::vector<TVariableManager::TEntry>::const_iterator TVariableManager::LowerBound(const QString& normalized) const {
    return std::lower_bound(m_entries.begin(), m_entries.end(), normalized,
                            [](const TEntry& entry, const QString& key) { return CompareNames(entry.Name, key) < 0; });
}

const TVariableManager::TEntry* TVariableManager::Find(const QString& name) const {
    const QString normalized = NormalizeName(name);
    const auto it = LowerBound(normalized);
    // lower_bound gives the first entry not less than the key, which is a match only when it
    // compares equal ignoring case; for example, a stored "Count" is found by "COUNT".
    return it != m_entries.end() && CompareNames(it->Name, normalized) == 0 ? &*it : nullptr;
}

TVariableManager::TEntry* TVariableManager::Find(const QString& name) {
    return const_cast<TEntry*>(std::as_const(*this).Find(name));
}

TVariableManager::TEntry& TVariableManager::FindOrAdd(const QString& name) {
    const QString normalized = NormalizeName(name);
    const auto at = LowerBound(normalized);
    if (at != m_entries.end() && CompareNames(at->Name, normalized) == 0)
        return m_entries[size_t(at - m_entries.begin())];
    // A new name keeps the trimmed spelling given here, and inserting at the lower bound keeps
    // m_entries sorted.
    return *m_entries.insert(at, TEntry{normalized, std::make_unique<TVarHolder>()});
}

void TVariableManager::SetValue(const QString& name, const QString& value) {
    TEntry& entry = FindOrAdd(name);
    // A list of this name is dropped with its lines; a fresh holder starts as SimpleKind.
    if (entry.Holder->Kind != TVarHolder::SimpleKind)
        entry.Holder = std::make_unique<TVarHolder>();
    entry.Holder->Value = value;
}

QStringList& TVariableManager::GetOrCreateList(const QString& name) {
    TEntry& entry = FindOrAdd(name);
    // A simple value of this name is dropped; an existing list is returned with its lines
    // unchanged.
    if (entry.Holder->Kind != TVarHolder::ListKind) {
        entry.Holder = std::make_unique<TVarHolder>();
        entry.Holder->Kind = TVarHolder::ListKind;
    }
    return entry.Holder->List;
}

const QStringList* TVariableManager::FindList(const QString& name) const {
    const TEntry* entry = Find(name);
    return entry && entry->Holder->Kind == TVarHolder::ListKind ? &entry->Holder->List : nullptr;
}

QStringList* TVariableManager::FindList(const QString& name) {
    return const_cast<QStringList*>(std::as_const(*this).FindList(name));
}

bool TVariableManager::GetValue(const QString& name, QString& value) const {
    // Cleared first, so the value is empty whenever false is returned for an absent name or a
    // list.
    value.clear();
    const TEntry* entry = Find(name);
    if (!entry || entry->Holder->Kind != TVarHolder::SimpleKind)
        return false;
    value = entry->Holder->Value;
    return true;
}

void TVariableManager::DescribeVariables(QStringList& target) const {
    target.clear();
    for (const TEntry& entry : m_entries) {
        if (entry.Holder->Kind == TVarHolder::ListKind)
            target.append(QStringLiteral("%1 = [list] (%2 items)").arg(entry.Name).arg(entry.Holder->List.size()));
        else
            target.append(QStringLiteral("%1 = %2").arg(entry.Name, entry.Holder->Value));
    }
}

void TVariableManager::Clear() {
    m_entries.clear();
}

TVariableManager& TheVariableManager() {
    // The store is built on the first call, and every later call returns the same object.
    static TVariableManager store;
    return store;
}
