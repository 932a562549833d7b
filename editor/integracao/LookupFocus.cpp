/*
 * Gives the code fields one way to refuse an exit and one way to turn a search pick into a checked
 * code.
 */
#include "LookupFocus.h"

#include "editor/ChildListPanel.h"
#include "framework/Abort.h"
#include "framework/CodeLookupField.h"
#include "framework/FieldExit.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace editor::integracao {

void refuseAt(QWidget* to) {
    // Twice queued: the framework's own return of the focus to the edit being left comes first.
    QPointer<QWidget> target = to;
    // The guarded pointer turns null if the widget is destroyed before either timer fires.
    QTimer::singleShot(0, to, [target] {
        QTimer::singleShot(0, target, [target] {
            if (!target || target->hasFocus() || !framework::canFocus(target))
                return;
            // Keeps this move from running the exit step of the control that now has the focus.
            framework::ExitStepSuspended quiet(framework::controlWithExitStep(QApplication::focusWidget()));
            target->setFocus(Qt::OtherFocusReason);
        });
    });
    framework::Abort();
}

void searchAndCheck(framework::CodeLookupField& f, const QString& sql, bool asNumber) {
    const framework::CodeLookupSettings& s = f.settings();
    const QVariant picked = searchForList(sql, s.resultField, s.defaultField, s.defaultOperator);
    db::RecordSet& t = f.table();
    // A pick is dropped unless the row is being edited.
    if (picked.isNull() || !t.isEditing())
        return;
    t.setValue(s.codeColumn, asNumber ? QVariant(picked.toDouble()) : picked);
    f.exitCheck();
}

} // namespace editor::integracao
