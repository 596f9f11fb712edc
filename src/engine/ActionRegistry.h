#pragma once

#include "engine/JobBase.h"

#include <QList>
#include <QMetaObject>

// Action classes found again by class name, without regard to letter case. Filled on first use from the
// one explicit list in registerAllActions().
using TActionFactory = TJobPtr (*)();
// Without a factory, objects are made through the class's Q_INVOKABLE constructor (slower).
void RegisterActionClass(const QMetaObject& meta, TActionFactory factory = nullptr);
template <typename T> void RegisterAction() {
    RegisterActionClass(T::staticMetaObject, [] { return TJobPtr(std::make_unique<T>()); });
}
const QMetaObject* FindActionClass(const QString& className);
const QMetaObject* FindActionClass(QByteArrayView className); // UTF-8
QList<const QMetaObject*> RegisteredActionClasses();
TJobPtr CreateAction(const QMetaObject& meta);

void registerAllActions();

// The longest class name the job table's Class field holds.
constexpr int kMaxClassNameLength = 15;
