#pragma once

#include "engine/PropertyPage.h"
#include "engine/UiServices.h"

#include <QMetaObject>
#include <QStringList>

#include <functional>

class TJobBase;

// The summary a row gets from its new action object (and, for list pages, from the page as the user left it).
using TSummaryRule = std::function<QString(const TJobBase& action, const TPropertyPage& page, TEditMode mode)>;

enum class TEditFlow {
    Dialog,           // page and dialog; on OK insert or rewrite the row
    Immediate,        // no page, no dialog: insert or rewrite at once
    RowWithoutAction, // insert only, no object and no extra line count; update does nothing
    AlwaysInsert,     // no page, no dialog: a new row in either mode
};

// What one entry of the dispatch table does: everything the generic edit routine needs to know.
struct TEditKind {
    QStringList Keys; // compared exactly, letter case included
    const QMetaObject* Class = nullptr;
    TSetupProperties Page = nullptr;
    QString RowName;
    TSummaryRule Summary;
    QString FixedSummary; // when there is no rule
    TEditFlow Flow = TEditFlow::Dialog;
};

const TEditKind* FindEditKind(const QString& key);
const QList<TEditKind>& EditKinds();

// Summary helpers for the table: the same rule in both modes, or one per mode.
template <typename T, typename F> TSummaryRule SummaryOf(F rule) {
    return [rule](const TJobBase& action, const TPropertyPage&, TEditMode) {
        return QString(rule(static_cast<const T&>(action)));
    };
}
template <typename T, typename FI, typename FU> TSummaryRule SummaryOf(FI onInsert, FU onUpdate) {
    return [onInsert, onUpdate](const TJobBase& action, const TPropertyPage&, TEditMode mode) {
        const T& typed = static_cast<const T&>(action);
        return QString(mode == TEditMode::Insert ? onInsert(typed) : onUpdate(typed));
    };
}
QString Quoted(const QString& text);
