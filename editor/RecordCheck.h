#pragma once

#include "host/MessageService.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace editor {

// Message boxes of a run nobody watches, kept instead of shown: an OK box is acknowledged, a question
// answered No (nothing is done on anyone's behalf), Yes/No/Cancel answered Cancel. Installed for the
// object's lifetime; the service it replaced is put back afterwards.
class CapturedMessages {
public:
    CapturedMessages();
    ~CapturedMessages();
    CapturedMessages(const CapturedMessages&) = delete;
    CapturedMessages& operator=(const CapturedMessages&) = delete;

    // Text of the first error or warning box (or any other OK box); empty when none was shown.
    QString firstFailure() const;
    // The questions answered No, in order.
    QStringList questions() const;
    void clear();

private:
    class Service;
    Service* m_service; // owned by the message service while installed
    std::unique_ptr<host::MessageService> m_previous;
};

// What the validation before saving says of a stored record, run without a screen.
struct CheckResult {
    int company = 0;
    bool passed = false;
    QString message;       // the first failing step's text
    QString column;        // the column the step would have taken the user to
    QStringList questions; // questions answered No on the way

    // "empresa N: OK" or "empresa N: <message> [COLUMN]".
    QString line() const;
};

// Runs the validation before saving on stored records as the editor's "&Grava" would, changing
// nothing: each record is put into edit (the steps' normalising only touches the edit buffer), every
// statement runs inside a transaction that ends in a rollback, and the record is cancelled afterwards.
class RecordCheck {
public:
    explicit RecordCheck(db::Connection& connection);

    // The records of every company the session may see, or of `company` alone (none when it has no
    // record).
    std::vector<CheckResult> run(std::optional<int> company = std::nullopt);
    // One company's record; a company without one fails with that message.
    CheckResult checkRecord(int company);

private:
    db::Connection& m_connection;
};

} // namespace editor
