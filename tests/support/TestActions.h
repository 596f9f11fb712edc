#pragma once

#include "engine/VariableAction.h"

#include <QStringList>

class TScriptRunner;

// Action classes that exist only in tests, registered by RegisterTestActions().
void RegisterTestActions();

// One setting of every kind the action stream stores.
class TProbeAction : public TRuntimeVarOwner {
    Q_OBJECT
    Q_PROPERTY(QString Text MEMBER Text)
    Q_PROPERTY(int Number MEMBER Number)
    Q_PROPERTY(bool Flag MEMBER Flag)
    Q_PROPERTY(QStringList Lines MEMBER Lines)
    Q_PROPERTY(QString Error MEMBER Error)
public:
    Q_INVOKABLE TProbeAction() { SetActionName(QStringLiteral("Probe")); }
    bool Execute() override { return true; }

    QString Text;
    int Number = 0;
    bool Flag = false;
    QStringList Lines;
    QString Error;
};

// Adds one to the variable Counter, writes "Count: n" and sets Again to "yes" while n < Limit.
class TCountAction : public TRuntimeVarOwner {
    Q_OBJECT
    Q_PROPERTY(int Limit MEMBER Limit)
public:
    Q_INVOKABLE TCountAction() { SetActionName(QStringLiteral("Count")); }
    bool Execute() override;

    int Limit = 0;
};

// Fails with its Error text, or throws it when Throw is set.
class TFailAction : public TRuntimeVarOwner {
    Q_OBJECT
    Q_PROPERTY(bool Throw MEMBER Throw)
    Q_PROPERTY(QString Error MEMBER Error)
public:
    Q_INVOKABLE TFailAction() { SetActionName(QStringLiteral("Fail")); }
    bool Execute() override;

    bool Throw = false;
    QString Error;
};

// Asks the runner given to StopOnExecute to stop, then succeeds.
class TStopAction : public TRuntimeVarOwner {
    Q_OBJECT
public:
    Q_INVOKABLE TStopAction() { SetActionName(QStringLiteral("Stop")); }
    bool Execute() override;

    static inline TScriptRunner* Runner = nullptr;
};
