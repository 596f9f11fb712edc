#pragma once

#include "engine/ActionKind.h"

#include <QByteArrayView>
#include <QHash>
#include <QList>

#include <memory>
#include <vector>

// The action classes rows may hold, found by class name without regard to letter case, and the action kinds
// the editor offers, found by the names they answer to. The program fills its registry once, explicitly
// (RegisterAllActions); reading it before anything was registered is a fault of the program and stops it.
class TActionRegistry {
public:
    // A class rows may hold; the factory makes its objects faster than its Q_INVOKABLE constructor.
    void AddClass(const QMetaObject& meta, TActionFactory factory = nullptr);
    template <typename T> void AddClass() { AddClass(T::staticMetaObject, &NewAction<T>); }
    // A kind, and its class when it has one. A name that another kind answers to already is refused.
    void AddKind(const TActionKind& kind);

    const QMetaObject* FindClass(QByteArrayView className) const; // UTF-8
    const QMetaObject* FindClass(const QString& className) const;
    QList<const QMetaObject*> Classes() const;
    // Without a factory, through the class's Q_INVOKABLE constructor.
    TJobPtr Create(const QMetaObject& meta) const;

    // The kind that answers to the key, compared exactly; nothing when none does.
    const TActionKind* FindKind(const QString& key) const;
    // The same, throwing when none does.
    const TActionKind& Kind(const QString& key) const;
    // In the order they were added.
    QList<const TActionKind*> Kinds() const;

private:
    static void RequireFilled(bool filled);

    QHash<QString, const QMetaObject*> m_classes; // by lower-cased class name
    QHash<const QMetaObject*, TActionFactory> m_factories;
    // Names as rows spell them, so that a run does not lower-case and hash the same name for every row; a
    // script uses few classes, and most compare unequal on their length alone.
    mutable QList<QPair<QByteArray, const QMetaObject*>> m_spellings;
    mutable QList<QPair<QString, const QMetaObject*>> m_textSpellings;
    std::vector<std::unique_ptr<const TActionKind>> m_kinds;
    QHash<QString, const TActionKind*> m_kindsByKey;
};

TActionRegistry& TheActionRegistry();

// The engine's lookups in the program's registry.
const QMetaObject* FindActionClass(const QString& className);
const QMetaObject* FindActionClass(QByteArrayView className); // UTF-8
TJobPtr CreateAction(const QMetaObject& meta);

// The longest class name the job table's Class field holds.
constexpr int kMaxClassNameLength = 15;
