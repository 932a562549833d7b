#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QtTest>
#include <functional>

namespace pvtest {

// Runs `open` (which shows a screen of type Screen in its own modal loop, as the module's openers
// do) and, once the screen is the active modal window, plays the user's part in `script`; then
// closes the screen as "&Sair" would, and hides it if the close was refused so the loop ends.
// False when no such screen came up.
template <typename Screen>
bool whileModal(const std::function<void()>& open, const std::function<void(Screen&)>& script) {
    bool ran = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* screen = qobject_cast<Screen*>(QApplication::activeModalWidget());
        if (ran || !screen || !screen->isVisible())
            return;
        ran = true;
        poll.stop();
        screen->activateWindow();
        [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(screen);
        script(*screen);
        if (screen->isVisible())
            screen->close();
        if (screen->isVisible())
            screen->hide();
    });
    poll.start();
    open();
    return ran;
}

} // namespace pvtest
