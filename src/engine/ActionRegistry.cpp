#include "engine/ActionRegistry.h"

#include "core/Error.h"

#include <QHash>

namespace {

// Keyed by the lower-cased class name.
QHash<QString, const QMetaObject*>& Classes() {
    static QHash<QString, const QMetaObject*> classes;
    return classes;
}

// Names as rows spell them, so that a run does not lower-case and hash the same name for every row; a
// script uses few classes, and most compare unequal on their length alone.
QList<QPair<QByteArray, const QMetaObject*>>& Spellings() {
    static QList<QPair<QByteArray, const QMetaObject*>> spellings;
    return spellings;
}

QHash<const QMetaObject*, TActionFactory>& Factories() {
    static QHash<const QMetaObject*, TActionFactory> factories;
    return factories;
}

void EnsureRegistered() {
    static bool done = false;
    if (done)
        return;
    done = true;
    registerAllActions();
}

} // namespace

void RegisterActionClass(const QMetaObject& meta, TActionFactory factory) {
    Classes().insert(QString::fromLatin1(meta.className()).toLower(), &meta);
    if (factory)
        Factories().insert(&meta, factory);
}

const QMetaObject* FindActionClass(QByteArrayView className) {
    EnsureRegistered();
    for (const auto& [spelling, meta] : std::as_const(Spellings())) {
        if (spelling == className)
            return meta;
    }
    const QMetaObject* meta = Classes().value(QString::fromUtf8(className).toLower(), nullptr);
    if (meta)
        Spellings().append({className.toByteArray(), meta});
    return meta;
}

const QMetaObject* FindActionClass(const QString& className) {
    static QList<QPair<QString, const QMetaObject*>> spellings;
    for (const auto& [spelling, meta] : std::as_const(spellings)) {
        if (spelling == className)
            return meta;
    }
    const QMetaObject* meta = FindActionClass(QByteArrayView(className.toUtf8()));
    if (meta)
        spellings.append({className, meta});
    return meta;
}

QList<const QMetaObject*> RegisteredActionClasses() {
    EnsureRegistered();
    return Classes().values();
}

TJobPtr CreateAction(const QMetaObject& meta) {
    if (const TActionFactory factory = Factories().value(&meta))
        return factory();
    std::unique_ptr<QObject> object(meta.newInstance());
    if (!qobject_cast<TJobBase*>(object.get()))
        throw EBwError(QStringLiteral("Class %1 cannot be created").arg(QLatin1StringView(meta.className())));
    return TJobPtr(static_cast<TJobBase*>(object.release()));
}
