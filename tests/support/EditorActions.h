#pragma once

#include "editor/EditorTabs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QtTest>

// What a user does on the editor's tabs, for the tab tests.
namespace pvtest {

// A control of the screen by name (a warning names a missing one).
template <typename T = QWidget> T* findNamed(QWidget& screen, const QString& name) {
    auto* w = screen.findChild<T*>(name);
    if (!w)
        qWarning("no control %s", qPrintable(name));
    return w;
}

// Shows the button's tab and clicks it; the button must be enabled.
inline void clickOn(QWidget& screen, const QString& name) {
    auto* b = findNamed<QAbstractButton>(screen, name);
    QVERIFY2(b, qPrintable(name));
    editor::EditorTabs::reveal(b);
    QVERIFY2(b->isEnabled(), qPrintable(name));
    b->click();
}

// Types into an edit, replacing its text, and leaves it, which runs its exit step.
inline void typeAndLeave(QLineEdit* edit, const QString& text) {
    QVERIFY(edit);
    editor::EditorTabs::reveal(edit);
    edit->setFocus();
    edit->selectAll();
    edit->del();
    QTest::keyClicks(edit, text);
    edit->clearFocus();
    QApplication::processEvents();
}

} // namespace pvtest
