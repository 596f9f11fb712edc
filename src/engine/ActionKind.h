#pragma once

#include "engine/JobBase.h"
#include "engine/PropertyPage.h"
#include "engine/UiServices.h"

#include <QMetaObject>
#include <QStringList>

#include <functional>

// Makes a new object of one action class.
using TActionFactory = TJobPtr (*)();
template <typename T> TJobPtr NewAction() {
    return std::make_unique<T>();
}

// The summary a row gets from its new action object (and, for list pages, from the page as the user left it).
using TSummaryRule = std::function<QString(const TJobBase& action, const TPropertyPage& page, TEditMode mode)>;

// What Use Action (insert) and Edit Job Action (update) do with a kind.
enum class TEditFlow {
    Dialog,           // page and dialog; on OK insert or rewrite the row
    RowWithoutAction, // insert only, no object and no extra line count; update does nothing
    AlwaysInsert,     // no page, no dialog: a new row in either mode
};

// Everything the editor and the command line know of one kind of action. Each action declares its kind in its
// own file; its family lists it once in the action registry.
struct TActionKind {
    // The catalogue name first, then any other name Use Action and Edit Job Action answer to; compared exactly.
    QStringList Keys{};
    QString RowName{};                  // the Name of the rows it adds
    const QMetaObject* Class = nullptr; // none for rows without an action
    TActionFactory Create = nullptr;
    TSetupProperties Page = nullptr;
    TSummaryRule Summary{};
    QString FixedSummary{}; // when there is no rule
    TEditFlow Flow = TEditFlow::Dialog;
};

// The usual kind: edited on its page in the property dialog, its rows named as given.
template <typename T> TActionKind DialogKind(const QStringList& keys, const QString& rowName, TSummaryRule summary) {
    return {.Keys = keys,
            .RowName = rowName,
            .Class = &T::staticMetaObject,
            .Create = &NewAction<T>,
            .Page = &T::SetupProperties,
            .Summary = std::move(summary)};
}
// The same, answering to its catalogue name only and naming its rows after it.
template <typename T> TActionKind DialogKind(const QString& name, TSummaryRule summary) {
    return DialogKind<T>(QStringList{name}, name, std::move(summary));
}
// A row that holds no action, which the runner acts on by its name: added by Use Action only, without a dialog.
TActionKind RowWithoutActionKind(const QString& name, const QString& summary);

// Summary rules read from the new action: the same in both modes, or one per mode. A rule returns a QString, not
// a concatenation that could still refer to its temporaries.
template <typename T> TSummaryRule SummaryOf(QString (*rule)(const T&)) {
    return
        [rule](const TJobBase& action, const TPropertyPage&, TEditMode) { return rule(static_cast<const T&>(action)); };
}
template <typename T> TSummaryRule SummaryOf(QString (*onInsert)(const T&), QString (*onUpdate)(const T&)) {
    return [onInsert, onUpdate](const TJobBase& action, const TPropertyPage&, TEditMode mode) {
        const T& typed = static_cast<const T&>(action);
        return mode == TEditMode::Insert ? onInsert(typed) : onUpdate(typed);
    };
}

// A setting between double quotes, as summaries show it: as typed, control characters included.
QString InQuotes(const QString& text);
