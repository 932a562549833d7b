#pragma once

#include <QString>
#include <stdexcept>

namespace db {

// Every database or data-layer failure travels as this, carrying the database's
// (or the module's) message. Never put a password or a statement holding one into it.
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const noexcept { return m_message; }

private:
    QString m_message;
};

} // namespace db
