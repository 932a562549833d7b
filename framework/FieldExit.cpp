#include "FieldExit.h"

#include "Abort.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace framework {

namespace {

// Exit steps that refused to let the focus go, counted so a focus move can tell it was refused.
int g_refusals = 0;

// A mouse press that moved the focus out of a refusing control: its release must not complete the
// click (a button pressed on the way would otherwise still act).
class ClickCanceller final : public QObject {
public:
    static void arm() {
        static QPointer<ClickCanceller> current;
        if (!current && qApp)
            current = new ClickCanceller(qApp);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonRelease)
            return false;
        deleteLater();
        qApp->removeEventFilter(this);
        if (auto* button = qobject_cast<QAbstractButton*>(watched)) {
            button->setDown(false);
            return true;
        }
        return false;
    }

private:
    explicit ClickCanceller(QObject* app) : QObject(app) { app->installEventFilter(this); }
};

// One per control, a child of it: the filter that runs the exit step on leaving.
class ExitStep final : public QObject {
public:
    explicit ExitStep(QWidget* control) : QObject(control), m_control(control) {
        setObjectName(QStringLiteral("__exitStep"));
        control->installEventFilter(this);
    }

    std::function<void()> commit;
    std::function<void()> check;
    bool suspended = false;

    void run() {
        if (commit)
            commit();
        if (check)
            check();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_control || event->type() != QEvent::FocusOut || suspended || m_running)
            return false;
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // The window losing activation (a message box, another program) or a menu opening is not
        // leaving the control; the text is handed over anyway so the record stays current.
        const bool leaving = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
                             reason != Qt::MenuBarFocusReason;
        m_running = true;
        const bool ok = guarded(m_control, [&] {
            if (commit)
                commit();
            if (leaving && check)
                check();
        });
        m_running = false;
        if (!ok && leaving) {
            ++g_refusals;
            if (reason == Qt::MouseFocusReason)
                ClickCanceller::arm();
            QPointer<QWidget> w = m_control;
            QTimer::singleShot(0, w, [w] {
                if (!w || !canFocus(w))
                    return;
                // The focus never really arrived where it went: that control's exit step must not run.
                QWidget* other = controlWithExitStep(QApplication::focusWidget());
                ExitStepSuspended quiet(other != w ? other : nullptr);
                w->setFocus(Qt::OtherFocusReason);
            });
        }
        return false;
    }

private:
    QWidget* m_control;
    bool m_running = false;
};

ExitStep* find(const QWidget* control) {
    if (!control)
        return nullptr;
    return control->findChild<ExitStep*>(QStringLiteral("__exitStep"), Qt::FindDirectChildrenOnly);
}

ExitStep* obtain(QWidget* control) {
    if (auto* s = find(control))
        return s;
    return new ExitStep(control);
}

} // namespace

void setExitCommit(QWidget* control, std::function<void()> commit) {
    obtain(control)->commit = std::move(commit);
}

void setExitCheck(QWidget* control, std::function<void()> check) {
    obtain(control)->check = std::move(check);
}

bool hasExitStep(const QWidget* control) {
    const auto* s = find(control);
    return s && (s->commit || s->check);
}

bool enterControl(QWidget* control) {
    const int before = g_refusals;
    control->setFocus(Qt::OtherFocusReason);
    return g_refusals == before;
}

void runExitStep(QWidget* control) {
    if (auto* s = find(control))
        s->run();
}

ExitStepSuspended::ExitStepSuspended(QWidget* control) : m_control(control) {
    if (auto* s = find(control)) {
        m_was = s->suspended;
        s->suspended = true;
    }
}

ExitStepSuspended::~ExitStepSuspended() {
    if (auto* s = find(m_control))
        s->suspended = m_was;
}

QWidget* controlWithExitStep(QWidget* focused) {
    for (QWidget* w = focused; w; w = w->parentWidget()) {
        if (hasExitStep(w))
            return w;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

bool canFocus(const QWidget* w) {
    return w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus;
}

} // namespace framework
