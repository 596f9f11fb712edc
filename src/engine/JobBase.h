#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class TextPane;
class TJobTable;

// A step of a script. Its Q_PROPERTYs, in declaration order, are its settings and exactly what its row
// stores; every concrete class has a Q_INVOKABLE default constructor so that it can be created by name.
class TJobBase : public QObject {
    Q_OBJECT
public:
    // Borrowed from the runner for the duration of Execute; never owned.
    TextPane* OutputPane = nullptr;
    TextPane* ErrorsPane = nullptr;
    TextPane* LogPane = nullptr;
    TJobTable* JobTable = nullptr;

    QString ActionName;
    bool Skipped = false;

    virtual bool Execute() = 0;

protected:
    TJobBase() = default;
    void SetActionName(const QString& name) { ActionName = name; }
    // Runs `work`, which tells success; a failure it throws ends as its message in `error` and false.
    static bool CatchInto(QString& error, const std::function<bool()>& work);
    // The same, with the message added to the errors pane.
    bool CatchToErrorsPane(const std::function<bool()>& work);
};

using TJobPtr = std::unique_ptr<TJobBase>;
