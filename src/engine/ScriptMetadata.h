#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// The metadata text of a script document: one line of JSON with the members Title, Description and SavedOn
// (and, from other writers, Categories). A small reader of exactly that shape; positions are 1-based.

QString BuildScriptMetadata(const QString& title, const QDateTime& savedOn);
void ParseScriptMetadata(const QString& text, QString& title, QString& description, QDateTime& savedOn,
                         QStringList& categories);

// Advances over blanks, tabs, CR and LF; tells whether the position is still inside the text.
bool SkipJsonWhitespace(const QString& text, int& pos);
// The position of the value of the first "key" in the text followed by a colon, or 0.
int FindJsonKey(const QString& text, const QString& key);
// Reads the string starting with the double quote at pos; false (pos unchanged) when there is none.
bool ReadJsonStringLiteral(const QString& text, int& pos, QString& value);
bool ReadJsonString(const QString& text, const QString& key, QString& value);
// Appends the array's strings; true only when the array is closed by a right bracket.
bool ReadJsonStringArray(const QString& text, const QString& key, QStringList& list);
// "yyyy-mm-dd hh:nn:ss", separators not looked at; false and a null date-time when not a real moment.
bool ParseSavedOn(const QString& text, QDateTime& value);
