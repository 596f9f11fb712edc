#include "ActionRegistry.h"

#include "Errors.h"

#include <QHash>

namespace {

QHash<QString, const QMetaObject*>& Classes() {
    static QHash<QString, const QMetaObject*> classes;
    return classes;
}

void EnsureRegistered() {
    static bool done = false;
    if (done)
        return;
    done = true;
    registerAllActions();
}

} // namespace

void RegisterActionClass(const QMetaObject& meta) {
    Classes().insert(QString::fromLatin1(meta.className()).toLower(), &meta);
}

const QMetaObject* FindActionClass(const QString& className) {
    EnsureRegistered();
    return Classes().value(className.toLower(), nullptr);
}

QList<const QMetaObject*> RegisteredActionClasses() {
    EnsureRegistered();
    return Classes().values();
}

TJobPtr CreateAction(const QMetaObject& meta) {
    std::unique_ptr<QObject> object(meta.newInstance());
    if (!qobject_cast<TJobBase*>(object.get()))
        throw EBwError(QStringLiteral("Class %1 cannot be created").arg(QLatin1StringView(meta.className())));
    return TJobPtr(static_cast<TJobBase*>(object.release()));
}
