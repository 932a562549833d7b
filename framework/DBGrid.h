#pragma once

#include "db/RecordSetModel.h"

#include <QHash>
#include <QSet>
#include <QTableView>
#include <functional>

namespace framework {

// A grid over a record set: its current row is the record set's, typed cells write the record's
// edit buffer (only columns marked editable), and leaving an edited row, Enter or Tab posts it, so
// a list that writes its posts at once stores each row as the user finishes it. Number cells are
// typed as plain numbers in the workstation's notation; a choice cell posts its row as soon as a
// choice is made.
class DBGrid : public QTableView {
    Q_OBJECT
public:
    DBGrid(db::RecordSet& rs, QList<db::RecordSetModel::Column> columns, QWidget* parent = nullptr);

    db::RecordSet& recordSet() const { return *m_rs; }
    db::RecordSetModel* dataModel() const { return m_model; }

    // The typed text of a cell is checked before it reaches the record: the check shows its
    // message and throws to refuse, and the cell opens again for correction.
    void setCellCheck(const QString& field, std::function<void(const QString&)> check);
    void setCellInputMask(const QString& field, const QString& mask);
    QString cellInputMask(const QString& field) const { return m_masks.value(field.toUpper()); }
    void runCellCheck(const QString& field, const QString& text) const;

    // What clicking (or Space on) an editable check-box column does: the handler gets the row and the
    // column's field and stores what it decides; its error is shown and the box keeps what is stored.
    void setCheckToggle(std::function<void(int row, const QString& field)> toggle);
    // Locks every cell and check box (read-only screens); the grid still scrolls and selects.
    void setReadOnly(bool on);
    bool isReadOnly() const { return m_model->isReadOnly(); }
    // A cell typed in upper case.
    void setCellUpperCase(const QString& field) { m_upper.insert(field.toUpper()); }
    bool isCellUpperCase(const QString& field) const { return m_upper.contains(field.toUpper()); }
    // A cell with a button at its right (a search): `click` runs when it is pressed.
    void setCellButton(const QString& field, std::function<void()> click);
    bool hasCellButton(const QString& field) const { return m_buttons.contains(field.toUpper()); }
    // Presses the cell's button as the user does (the typing in the cell ends first).
    void clickCellButton(const QString& field);

    // Posts the edited row, as leaving it does; false when the post was refused (message shown).
    bool postEdited();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    db::RecordSet* m_rs;
    db::RecordSetModel* m_model;
    QHash<QString, std::function<void(const QString&)>> m_checks;
    QHash<QString, QString> m_masks;
    QAbstractItemView::EditTriggers m_editTriggers;
    QSet<QString> m_upper;
    QHash<QString, std::function<void()>> m_buttons;
};

} // namespace framework
