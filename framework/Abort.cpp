/*
 * Runs event handlers so that their exceptions become error boxes or end silently, and manages the
 * wait cursor.
 */
#include "Abort.h"

#include "db/DatabaseError.h"
#include "host/MessageService.h"

#include <QApplication>
#include <QCoreApplication>

namespace framework {

// Rethrows the current exception to sort it by type, so it may only be called while one is being
// handled: a bare throw without one ends the program.
QString currentExceptionMessage() {
    try {
        throw;
    } catch (const db::DatabaseError& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Erro desconhecido.");
    }
}

void showError(QWidget* context, const QString& message) {
    Q_UNUSED(context);
    host::showMessage(host::MessageKind::Error, QCoreApplication::applicationName(), message);
}

bool guarded(QWidget* context, const std::function<void()>& handler) {
    try {
        handler();
        // SilentAbort needs its own handler before the catch-all, or a quiet stop would show a
        // message.
        return true;
    } catch (const SilentAbort&) {
        return false;
    } catch (...) {
        const QString message = currentExceptionMessage();
        // Reporting must not throw out of an event handler either.
        try {
            showError(context, message);
        } catch (...) {
        }
        return false;
    }
}

WaitCursor::WaitCursor() {
    // Only a QApplication has a cursor to override. Overrides stack, so nested objects each undo
    // their own.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::restoreOverrideCursor();
}

} // namespace framework
