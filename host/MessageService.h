#pragma once

#include <QString>
#include <cstdio>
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
// The default shows a real modal QMessageBox on every platform (offscreen too: a harness answers it).
class MessageService {
public:
    virtual ~MessageService() = default;
    virtual MessageAnswer show(const Message& message) = 0;

    static MessageService& instance();
    // Replaces the service (tests, unattended runs); nullptr restores the real message boxes.
    static void install(std::unique_ptr<MessageService> service);
    // Replaces the service and hands back the one it replaces (null for the real boxes), so a run
    // that answers its own boxes can put the caller's back afterwards.
    static std::unique_ptr<MessageService> exchange(std::unique_ptr<MessageService> service);
};

// For runs nobody watches (screenshots, benchmark): never chooses for the user. An OK-only box is
// acknowledged, a Yes/No question answered No, a Yes/No/Cancel one Cancel, so nothing is stored or
// dropped on anyone's behalf; every box and the answer taken are written to `out`.
class UnattendedMessageService final : public MessageService {
public:
    explicit UnattendedMessageService(QString program, std::FILE* out = stderr);
    MessageAnswer show(const Message& message) override;
    // Error boxes answered so far: a run that met one should fail.
    int errorCount() const { return m_errors; }

    static MessageAnswer answerFor(MessageButtons buttons);

private:
    QString m_program;
    std::FILE* m_out;
    int m_errors = 0;
};

MessageAnswer showMessage(MessageKind kind, const QString& title, const QString& text,
                          MessageButtons buttons = MessageButtons::Ok);

} // namespace host
