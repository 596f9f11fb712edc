#pragma once

#include <QStringList>

struct TActionsOptions {
    QString Category; // a combo box item, as spelt there; empty when not given
    QString Filter;
    bool HasFilter = false;
};

// Fills the options of `brindlework actions`; gives back an error text for bad usage.
QString ParseActionsOptions(const QStringList& arguments, TActionsOptions& options);

// The catalogue rows the options leave, as a header line and one line per row in aligned columns.
QStringList ListActions(const TActionsOptions& options);
