/*
 * Routes each message box request to one replaceable service and returns the answer as a
 * MessageAnswer. showMessage packs its arguments into a Message and hands it to the current
 * service, which is a real dialog unless another was installed. The unattended service prints the
 * box with a fixed answer instead, and the dialog service falls back on it when no box can be
 * shown. The current service is held in one static pointer without a lock.
 */
#include "MessageService.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>

namespace host {

namespace {

// The switch has no default case, so compiler warnings can point out a new enum value; the return
// after it covers a value outside the enum.
QMessageBox::StandardButtons standardButtons(MessageButtons b) {
    switch (b) {
    case MessageButtons::Ok:
        return QMessageBox::Ok;
    case MessageButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon icon(MessageKind k) {
    switch (k) {
    case MessageKind::Error:
        return QMessageBox::Critical;
    case MessageKind::Warning:
        return QMessageBox::Warning;
    case MessageKind::Information:
        return QMessageBox::Information;
    case MessageKind::Confirmation:
        return QMessageBox::Question;
    case MessageKind::Plain:
        return QMessageBox::NoIcon;
    }
    return QMessageBox::NoIcon;
}

// These names appear only in the unattended log line, not on a screen.
const char* answerName(MessageAnswer a) {
    switch (a) {
    case MessageAnswer::Ok:
        return "OK";
    case MessageAnswer::Cancel:
        return "Cancel";
    case MessageAnswer::Yes:
        return "Yes";
    case MessageAnswer::No:
        return "No";
    }
    return "?";
}

const char* kindName(MessageKind k) {
    switch (k) {
    case MessageKind::Error:
        return "error";
    case MessageKind::Warning:
        return "warning";
    case MessageKind::Information:
        return "information";
    case MessageKind::Confirmation:
        return "question";
    case MessageKind::Plain:
        return "message";
    }
    return "message";
}

class DialogMessageService final : public MessageService {
public:
    // The fallback service is a temporary: it prints to stderr, and its error count is lost with
    // it.
    MessageAnswer show(const Message& m) override {
        // Without a QApplication no box can exist: answer as an unattended run would, never Yes.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            return UnattendedMessageService(QStringLiteral("ParametrosVenda")).show(m);
        QMessageBox box(icon(m.kind), m.title, m.text, standardButtons(m.buttons));
        switch (box.exec()) {
        case QMessageBox::Yes:
            return MessageAnswer::Yes;
        case QMessageBox::No:
            return MessageAnswer::No;
        case QMessageBox::Cancel:
            return MessageAnswer::Cancel;
        default:
            // OK, or a box closed without a button: never taken as Yes.
            return UnattendedMessageService::answerFor(m.buttons);
        }
    }
};

// Null means that the default dialog service has not been created yet; instance() creates it on
// first use.
std::unique_ptr<MessageService>& current() {
    static std::unique_ptr<MessageService> s;
    return s;
}

} // namespace

// The reference is valid until the next install or exchange that drops the service, so call
// instance() again rather than keeping it.
MessageService& MessageService::instance() {
    auto& s = current();
    if (!s)
        s = std::make_unique<DialogMessageService>();
    return *s;
}

void MessageService::install(std::unique_ptr<MessageService> service) {
    current() = std::move(service);
}

// After the swap the parameter holds the previous service. That is null if the default was never
// used, otherwise the dialog object itself; handing either back restores the real boxes.
std::unique_ptr<MessageService> MessageService::exchange(std::unique_ptr<MessageService> service) {
    std::swap(current(), service);
    return service;
}

UnattendedMessageService::UnattendedMessageService(QString program, std::FILE* out)
    : m_program(std::move(program)), m_out(out) {}

// Also used by the dialog service for a box that ended without Yes, No or Cancel.
MessageAnswer UnattendedMessageService::answerFor(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::Ok:
        return MessageAnswer::Ok;
    case MessageButtons::YesNo:
        return MessageAnswer::No;
    case MessageButtons::YesNoCancel:
        return MessageAnswer::Cancel;
    }
    return MessageAnswer::Cancel;
}

// Only the Error kind raises the count; warnings are printed but leave errorCount() unchanged.
MessageAnswer UnattendedMessageService::show(const Message& m) {
    if (m.kind == MessageKind::Error)
        ++m_errors;
    const MessageAnswer answer = answerFor(m.buttons);
    const QString text = m.title.isEmpty() ? m.text : m.title + QStringLiteral(": ") + m.text;
    std::fprintf(m_out, "%s: unattended %s box \"%s\": answered %s\n", qUtf8Printable(m_program),
                 kindName(m.kind), qUtf8Printable(text), answerName(answer));
    // Flushed at once so the line is already out if the run stops abruptly afterwards.
    std::fflush(m_out);
    return answer;
}

MessageAnswer showMessage(MessageKind kind, const QString& title, const QString& text,
                          MessageButtons buttons) {
    // The values must follow the field order of Message.
    return MessageService::instance().show({kind, title, text, buttons});
}

} // namespace host
