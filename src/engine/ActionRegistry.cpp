/*
 * Holds the program's action kinds and classes in one static registry. Kinds are found by each of
 * their keys, classes by lower-cased class name, and factories by meta-object. Lookups by class
 * name ignore letter case and remember each exact spelling asked for, so a repeated name is found
 * by a short scan instead of being lowered again. The free functions at the end forward to the one
 * instance.
 */
#include "engine/ActionRegistry.h"

#include "core/Error.h"
#include "core/MessageText.h"

#include <QtGlobal>

void TActionRegistry::AddClass(const QMetaObject& meta, TActionFactory factory) {
    // A class whose name differs from another's only in letter case replaces it under the same
    // key. Without a factory, Create falls back to the meta-object's constructor.
    m_classes.insert(QString::fromLatin1(meta.className()).toLower(), &meta);
    if (factory)
        m_factories.insert(&meta, factory);
}

void TActionRegistry::AddKind(const TActionKind& kind) {
    // All keys are checked before anything is stored, so a rejected kind leaves no partial
    // entries.
    for (const QString& key : kind.Keys)
        if (m_kindsByKey.contains(key))
            throw EBwError(QStringLiteral("Two action kinds answer to %1").arg(Quoted(key)));
    // Each kind is held through its own pointer, so the pointers stored by key stay valid as the
    // vector grows.
    m_kinds.push_back(std::make_unique<const TActionKind>(kind));
    for (const QString& key : kind.Keys)
        m_kindsByKey.insert(key, m_kinds.back().get());
    if (kind.Class)
        AddClass(*kind.Class, kind.Create);
}

// An empty registry means RegisterAllActions() was not called: every row would fail as unregistered, and the
// editor would offer nothing, so the program stops instead of misreporting.
void TActionRegistry::RequireFilled(bool filled) {
    // qFatal ends the program.
    if (!filled)
        qFatal("The action registry was read before the actions were registered (RegisterAllActions)");
}

const QMetaObject* TActionRegistry::FindClass(QByteArrayView className) const {
    RequireFilled(!m_classes.isEmpty());
    // Asking for "Foo" and then "FOO" stores two spellings of the same class. Names that are not
    // found are never cached and take the full lookup each time.
    for (const auto& [spelling, meta] : std::as_const(m_spellings)) {
        if (spelling == className)
            return meta;
    }
    const QMetaObject* meta = m_classes.value(QString::fromUtf8(className).toLower(), nullptr);
    if (meta)
        m_spellings.append({className.toByteArray(), meta});
    return meta;
}

const QMetaObject* TActionRegistry::FindClass(const QString& className) const {
    // This cache is keyed by the QString itself, which spares the UTF-8 conversion on a repeated
    // name.
    for (const auto& [spelling, meta] : std::as_const(m_textSpellings)) {
        if (spelling == className)
            return meta;
    }
    const QMetaObject* meta = FindClass(QByteArrayView(className.toUtf8()));
    if (meta)
        m_textSpellings.append({className, meta});
    return meta;
}

QList<const QMetaObject*> TActionRegistry::Classes() const {
    RequireFilled(!m_classes.isEmpty());
    return m_classes.values();
}

TJobPtr TActionRegistry::Create(const QMetaObject& meta) const {
    if (const TActionFactory factory = m_factories.value(&meta))
        return factory();
    // newInstance gives null when the class has no invokable constructor; qobject_cast of null is
    // null, so that case and a non-job class both throw, and the unique_ptr frees any object made.
    std::unique_ptr<QObject> object(meta.newInstance());
    if (!qobject_cast<TJobBase*>(object.get()))
        throw EBwError(QStringLiteral("Class %1 cannot be created").arg(QLatin1StringView(meta.className())));
    return TJobPtr(static_cast<TJobBase*>(object.release()));
}

const TActionKind* TActionRegistry::FindKind(const QString& key) const {
    RequireFilled(!m_kinds.empty());
    // Keys are compared exactly, letter case included.
    return m_kindsByKey.value(key, nullptr);
}

const TActionKind& TActionRegistry::Kind(const QString& key) const {
    if (const TActionKind* kind = FindKind(key))
        return *kind;
    throw EBwError(QStringLiteral("No action kind answers to %1").arg(Quoted(key)));
}

QList<const TActionKind*> TActionRegistry::Kinds() const {
    // Kinds come back in the order they were added.
    RequireFilled(!m_kinds.empty());
    QList<const TActionKind*> kinds;
    for (const auto& kind : m_kinds)
        kinds.append(kind.get());
    return kinds;
}

TActionRegistry& TheActionRegistry() {
    // The registry is built on the first call and shared from then on.
    static TActionRegistry registry;
    return registry;
}

const QMetaObject* FindActionClass(QByteArrayView className) {
    return TheActionRegistry().FindClass(className);
}

const QMetaObject* FindActionClass(const QString& className) {
    return TheActionRegistry().FindClass(className);
}

TJobPtr CreateAction(const QMetaObject& meta) {
    return TheActionRegistry().Create(meta);
}
