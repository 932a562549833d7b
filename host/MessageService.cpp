#include "MessageService.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <cstdio>

namespace host {

namespace {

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

class DialogMessageService final : public MessageService {
public:
    MessageAnswer show(const Message& m) override {
        // Without a screen nobody can answer: report the message and take the first button.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()) ||
            QGuiApplication::platformName() == QLatin1String("offscreen")) {
            std::fprintf(
                stderr, "%s\n",
                qUtf8Printable(m.title.isEmpty() ? m.text : m.title + QStringLiteral(": ") + m.text));
            return m.buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Yes;
        }
        QMessageBox box(icon(m.kind), m.title, m.text, standardButtons(m.buttons));
        switch (box.exec()) {
        case QMessageBox::Yes:
            return MessageAnswer::Yes;
        case QMessageBox::No:
            return MessageAnswer::No;
        case QMessageBox::Cancel:
            return MessageAnswer::Cancel;
        default:
            return MessageAnswer::Ok;
        }
    }
};

std::unique_ptr<MessageService>& current() {
    static std::unique_ptr<MessageService> s;
    return s;
}

} // namespace

MessageService& MessageService::instance() {
    auto& s = current();
    if (!s)
        s = std::make_unique<DialogMessageService>();
    return *s;
}

void MessageService::install(std::unique_ptr<MessageService> service) {
    current() = std::move(service);
}

MessageAnswer showMessage(MessageKind kind, const QString& title, const QString& text,
                          MessageButtons buttons) {
    return MessageService::instance().show({kind, title, text, buttons});
}

} // namespace host
