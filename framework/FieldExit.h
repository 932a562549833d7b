#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

namespace framework {

// The exit step of a control, run when the focus leaves it for another control of its window:
// first the commit (a bound control hands its text to the record field), then the exit check
// (a code lookup, a range rule). A failing step shows its error (a silent abort shows nothing)
// and brings the focus back into the control.
void setExitCommit(QWidget* control, std::function<void()> commit);
void setExitCheck(QWidget* control, std::function<void()> check);
bool hasExitStep(const QWidget* control);

// The control whose exit step applies when `focused` (or an inner part of it) has the focus; null if none.
QWidget* controlWithExitStep(QWidget* focused);

// Moves the focus into the control. False when the control being left refused to let the focus go
// (its exit step failed): the action that moved the focus must then stop.
bool enterControl(QWidget* control);

// Runs the control's exit step now; its error propagates to the caller.
void runExitStep(QWidget* control);

// While alive, leaving the control does not run its exit step (the caller runs it itself).
class ExitStepSuspended {
public:
    explicit ExitStepSuspended(QWidget* control);
    ~ExitStepSuspended();
    ExitStepSuspended(const ExitStepSuspended&) = delete;
    ExitStepSuspended& operator=(const ExitStepSuspended&) = delete;

private:
    QPointer<QWidget> m_control;
    bool m_was = false;
};

// Visible, enabled and accepting focus (a control on a hidden page cannot take it).
bool canFocus(const QWidget* w);

} // namespace framework
