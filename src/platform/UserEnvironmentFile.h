#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The syntax of environment.d files, read the way systemd reads them so that our reads agree with what
// the next login gets.

// One NAME=value assignment of a file.
struct TEnvAssignment {
    QString Name;
    std::optional<QString> Value; // quotes and escapes resolved, not yet expanded; none for "NAME="
    qsizetype Begin = 0;          // the assignment's text in the file, its line end included
    qsizetype End = 0;
};

struct TEnvFile {
    QList<TEnvAssignment> Assignments; // in file order; comments and lines without '=' are left out
    // What closes a quote, an escape or a line left open at the end of the text, so that text appended after it
    // starts a line of its own: empty when the text ends with a line end outside any quote.
    QString OpenEnd;
};

TEnvFile ParseEnvFile(const QString& text);

// A variable's value, or none when it is not set.
using TEnvLookup = std::function<std::optional<QString>(const QString& name)>;

// Replaces $$, $NAME, ${NAME}, ${NAME:-default} (when NAME is not set) and ${NAME:+alternative} (when it
// is set); anything else keeps its dollar. Time and memory grow linearly with the value and what it expands
// to, however deep the nesting. None when the result would be longer than `maxSize`.
std::optional<QString> ExpandEnvValue(const QString& value, const TEnvLookup& lookup, qsizetype maxSize);

// [A-Za-z_][A-Za-z0-9_]*: systemd ignores assignments to other names.
bool IsEnvName(const QString& name);
bool IsEnvNameChar(QChar c); // [A-Za-z0-9_]

// A line (with its line end) that ParseEnvFile and ExpandEnvValue read back as exactly `value`.
QString QuotedEnvAssignment(const QString& name, const QString& value);

// The text with `name` assigned `value` once: in place of its first assignment, or else on a line of its own at
// the end; its other assignments are removed, as later ones would win. An empty value only removes the name:
// systemd ignores empty assignments. Every other line is kept as it is.
QString WithEnvAssignment(const QString& text, const QString& name, const QString& value);
