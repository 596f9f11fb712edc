#pragma once

#include <QString>

// The current user's persistent environment variables, the ones programs get at the next login: the
// registry key HKCU\Environment on Windows, the environment.d folder of the user's configuration
// elsewhere. A missing store is never created.

// The stored text, or empty text when the store or the name does not exist. Throws EBwError when the
// value cannot be read as text.
QString ReadUserEnvironment(const QString& name);

// Stores the text under the name. Throws EBwError when the store does not exist (nothing is written then), for a
// name or value the store cannot hold, and when writing fails.
void WriteUserEnvironment(const QString& name, const QString& value);

// Tells running programs that the stored variables changed, where the system has a way to.
void AnnounceEnvironmentChange();
