#pragma once

#include "framework/PropertyGrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QtTest>

namespace pvtest::grid {

// What a user does on a row of a property grid, where the row is drawn.

inline QRect valueCell(framework::PropertyGrid& g, const QString& row) {
    const auto& m = g.gridModel();
    const QModelIndex i = m.indexOfRow(m.rowOf(row), 1);
    g.scrollTo(i);
    return g.visualRect(i);
}

inline void clickValue(framework::PropertyGrid& g, const QString& row) {
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, valueCell(g, row).center());
}

// Clicks one radio item of a row.
inline void clickItem(framework::PropertyGrid& g, const QString& row, int item) {
    QStyleOptionViewItem opt;
    opt.initFrom(g.viewport());
    opt.widget = &g;
    opt.rect = valueCell(g, row);
    const auto rects =
        framework::PropertyGridDelegate::radioRects(opt, g.gridModel().definition(g.gridModel().rowOf(row)));
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, rects.at(std::size_t(item)).center());
}

inline QString shown(const framework::PropertyGrid& g, const QString& row) {
    return g.gridModel().displayText(g.gridModel().rowOf(row));
}

// The line edit of the row's open editor, if any.
inline QLineEdit* openEdit(framework::PropertyGrid& g) {
    QWidget* editor = g.indexWidget(g.currentIndex());
    if (!editor)
        return nullptr;
    if (auto* e = qobject_cast<QLineEdit*>(editor))
        return e;
    return editor->findChild<QLineEdit*>();
}

// Focuses the row, types into its editor and presses Enter.
inline QLineEdit* typeInRow(framework::PropertyGrid& g, const QString& row, const QString& text) {
    g.focusField(row);
    QApplication::processEvents();
    QLineEdit* edit = openEdit(g);
    if (!edit)
        return nullptr;
    edit->setFocus();
    edit->selectAll();
    // Letters outside ASCII come as the text of a key, as a keyboard layout sends them.
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, ch.unicode() < 128 ? int(ch.toUpper().unicode()) : 0,
                        Qt::NoModifier, QString(ch));
        QApplication::sendEvent(edit, &press);
    }
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClick(edit, Qt::Key_Return);
    QApplication::processEvents();
    return edit;
}

} // namespace pvtest::grid
