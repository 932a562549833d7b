#pragma once

#include <QString>
#include <exception>
#include <functional>

class QWidget;

namespace framework {

// Ends the current action without a message (the user was already told, or chose to stop).
class SilentAbort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

[[noreturn]] inline void Abort() {
    throw SilentAbort();
}

// Runs an event handler so that no exception crosses Qt's event dispatch: a silent abort ends it
// quietly, any other error is shown in the default error box with its message.
// Returns true when the handler ran to its end.
bool guarded(QWidget* context, const std::function<void()>& handler);

// The default error box for an error that ended an action.
void showError(QWidget* context, const QString& message);

// The message of the exception being handled (database error, standard exception, other).
QString currentExceptionMessage();

// Hourglass cursor for the lifetime of the object, restored on every path.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace framework
