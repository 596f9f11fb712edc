#pragma once

#include "app/cli/Command.h"

// Every command of the command line, in the order --help lists them.
const QList<TCommand>& Commands();

// The command the word names, or none.
const TCommand* FindCommand(const QString& word);

// What --help writes: the usage of the editor and of every command, the options of each, the exit codes.
QString HelpText();
