#pragma once

#include <QString>
#include <QStringList>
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

// An update refused because the row changed in the database since it was read: the columns this
// update changes that someone else changed too (by name), or the row is gone. Nothing was written.
class RowChangedError : public DatabaseError {
public:
    RowChangedError(const QString& table, QStringList columns, bool rowMissing)
        : DatabaseError(describe(table, columns, rowMissing)), m_columns(std::move(columns)),
          m_rowMissing(rowMissing) {}
    const QStringList& columns() const noexcept { return m_columns; }
    bool rowMissing() const noexcept { return m_rowMissing; }

private:
    static QString describe(const QString& table, const QStringList& columns, bool rowMissing) {
        if (rowMissing)
            return QStringLiteral("O registro foi excluído de %1 por outro usuário depois de lido; nada foi "
                                  "gravado.")
                .arg(table);
        return QStringLiteral("Outro usuário alterou em %1, depois que o registro foi lido: %2. Nada foi "
                              "gravado.")
            .arg(table, columns.join(QStringLiteral(", ")));
    }
    QStringList m_columns;
    bool m_rowMissing;
};

} // namespace db
