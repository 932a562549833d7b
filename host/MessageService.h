#pragma once

#include <QString>
#include <memory>

namespace host {

enum class MessageKind { Error, Warning, Information, Confirmation, Plain };
enum class MessageButtons { Ok, YesNo, YesNoCancel };
// Values as the host's toolkit numbers them (6 = yes, 7 = no).
enum class MessageAnswer { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

struct Message {
    MessageKind kind = MessageKind::Plain;
    QString title;
    QString text;
    MessageButtons buttons = MessageButtons::Ok;
};

// Every message box of the module goes through here, so tests can script and record them.
class MessageService {
public:
    virtual ~MessageService() = default;
    virtual MessageAnswer show(const Message& message) = 0;

    static MessageService& instance();
    // Replaces the service (tests); nullptr restores the real message boxes.
    static void install(std::unique_ptr<MessageService> service);
};

MessageAnswer showMessage(MessageKind kind, const QString& title, const QString& text,
                          MessageButtons buttons = MessageButtons::Ok);

} // namespace host
