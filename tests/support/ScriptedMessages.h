#pragma once

#include "host/MessageService.h"

#include <QList>
#include <deque>
#include <functional>

namespace pvtest {

// Records every message box and answers from a script (Ok / the first scripted answer).
class ScriptedMessages final : public host::MessageService {
public:
    host::MessageAnswer show(const host::Message& m) override {
        shown.append(m);
        if (onShow)
            onShow(m);
        if (!answers.empty()) {
            const auto a = answers.front();
            answers.pop_front();
            return a;
        }
        return m.buttons == host::MessageButtons::Ok ? host::MessageAnswer::Ok : host::MessageAnswer::Yes;
    }
    QList<host::Message> shown;
    std::deque<host::MessageAnswer> answers;
    // Runs while the box is up: what the user sees behind it.
    std::function<void(const host::Message&)> onShow;
};

// Installs a ScriptedMessages for the scope of a test and restores the real service afterwards.
class MessageScript {
public:
    MessageScript() {
        auto s = std::make_unique<ScriptedMessages>();
        m_s = s.get();
        host::MessageService::install(std::move(s));
    }
    ~MessageScript() { host::MessageService::install(nullptr); }
    ScriptedMessages* operator->() const { return m_s; }
    ScriptedMessages& operator*() const { return *m_s; }

private:
    ScriptedMessages* m_s;
};

} // namespace pvtest
