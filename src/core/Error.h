#pragma once

#include <QString>
#include <stdexcept>

// The one exception type of the program: a message for the user, already worded.
class EBwError : public std::runtime_error {
public:
    explicit EBwError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& Message() const noexcept { return m_message; }

private:
    QString m_message;
};
