#pragma once

#include "JobBase.h"

#include <QList>
#include <QMetaObject>

// Action classes found again by class name, without regard to letter case. Filled on first use from the
// one explicit list in registerAllActions().
void RegisterActionClass(const QMetaObject& meta);
const QMetaObject* FindActionClass(const QString& className);
QList<const QMetaObject*> RegisteredActionClasses();
TJobPtr CreateAction(const QMetaObject& meta);

void registerAllActions();

// The longest class name the job table's Class field holds.
constexpr int kMaxClassNameLength = 15;
