#pragma once

#include "db/RecordSet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimeEdit>
#include <functional>

class QButtonGroup;
class QGridLayout;
class QRadioButton;

namespace framework {

// How many characters a control may take for the field: a text's declared length; for a number its
// precision with a sign and a decimal separator. 0 when the field sets no limit.
int inputLimit(const db::RecordSet& rs, int field);

// The link of one control to (record set, column): shows the value when the record changes,
// writes back when asked, and keeps the control read-only while the record is not being edited.
// Loading never writes back (no re-entrancy).
class FieldLink : public QObject {
    Q_OBJECT
public:
    explicit FieldLink(QWidget* control);
    ~FieldLink() override;

    void bind(db::RecordSet* rs, const QString& field);
    db::RecordSet* recordSet() const { return m_rs; }
    const QString& field() const { return m_field; }
    bool isBound() const { return m_rs && m_rs->isOpen() && m_rs->fieldIndex(m_field) >= 0; }
    bool isLoading() const { return m_loading; }
    bool canWrite() const { return isBound() && m_rs->isEditing(); }

    QVariant value() const; // null when unbound or no record
    // Writes when the record is being edited and the value differs; loading is suppressed meanwhile.
    void write(const QVariant& v);
    // Writes another column of the same record (a control showing one column and storing another).
    void writeField(const QString& field, const QVariant& v);
    void reload();

    std::function<void()> load;                     // record → control
    std::function<void(bool editable)> setEditable; // record state → control

private:
    void refreshState();
    QWidget* m_control;
    QPointer<db::RecordSet> m_rs;
    QString m_field;
    bool m_loading = false;
    bool m_writing = false;
    QList<QMetaObject::Connection> m_connections;
};

// Text or numeric edit. Numeric when the column is numeric: text that is not a number is refused
// with a message on exit and the record keeps its value.
class DBEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString dataField READ dataField)
public:
    explicit DBEdit(QWidget* parent = nullptr);
    void setDataSource(db::RecordSet* rs, const QString& field);
    QString dataField() const { return m_link.field(); }
    FieldLink& link() { return m_link; }
    void setUpperCase(bool on) { m_upper = on; }
    bool isNumeric() const;
    // Hands the text to the record field now (also run on exit).
    void commit();

private:
    void loadValue();
    FieldLink m_link;
    bool m_upper = false;
};

// Check box storing its checked/unchecked values; any other stored value shows unchecked. The
// screen's rule runs on a click and whenever the box takes the record's value.
class DBCheckBox : public QCheckBox {
    Q_OBJECT
    Q_PROPERTY(QString dataField READ dataField)
public:
    explicit DBCheckBox(const QString& caption = QString(), QWidget* parent = nullptr);
    void setDataSource(db::RecordSet* rs, const QString& field);
    void setValues(const QVariant& checked, const QVariant& unchecked);
    QString dataField() const { return m_link.field(); }
    FieldLink& link() { return m_link; }
    QVariant ValueChecked = QStringLiteral("1");
    QVariant ValueUnchecked = QStringLiteral("0");
    void setRule(std::function<void()> rule) { m_rule = std::move(rule); }

signals:
    void valueShown(); // the box took the record's value

protected:
    void nextCheckState() override;

private:
    void loadValue();
    void onClicked();
    FieldLink m_link;
    std::function<void()> m_rule;
};

// Radio group bound to one column: each item stores its own value; a value no item stores
// selects nothing. The rule runs on a click and when the group takes the record's value.
class DBRadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(QString dataField READ dataField)
public:
    explicit DBRadioGroup(const QString& caption = QString(), QWidget* parent = nullptr);
    void setDataSource(db::RecordSet* rs, const QString& field);
    QString dataField() const { return m_link.field(); }
    FieldLink& link() { return m_link; }
    void setColumns(int columns);
    QRadioButton* addItem(const QString& caption, const QVariant& storedValue);
    int count() const { return int(m_values.size()); }
    int ItemIndex() const;        // -1 when none
    void setItemIndex(int index); // as the user would (writes when editing)
    QRadioButton* button(int index) const;
    void setRule(std::function<void()> rule) { m_rule = std::move(rule); }

signals:
    void valueShown();

private:
    void loadValue();
    void onClicked(int index);
    void relayout();
    FieldLink m_link;
    QButtonGroup* m_group;
    QGridLayout* m_grid;
    QList<QVariant> m_values;
    int m_columns = 1;
    std::function<void()> m_rule;
};

class DBMemo : public QPlainTextEdit {
    Q_OBJECT
    Q_PROPERTY(QString dataField READ dataField)
public:
    explicit DBMemo(QWidget* parent = nullptr);
    void setDataSource(db::RecordSet* rs, const QString& field);
    QString dataField() const { return m_link.field(); }
    FieldLink& link() { return m_link; }
    void setMaxLength(int n) { m_maxLength = n; }
    void commit();

private:
    void loadValue();
    FieldLink m_link;
    int m_maxLength = 0;
};

// Date edit "dd/mm/yyyy"; a null date shows blank (the minimum date).
class DBDateEdit : public QDateEdit {
    Q_OBJECT
    Q_PROPERTY(QString dataField READ dataField)
public:
    explicit DBDateEdit(QWidget* parent = nullptr);
    void setDataSource(db::RecordSet* rs, const QString& field);
    QString dataField() const { return m_link.field(); }
    FieldLink& link() { return m_link; }
    void commit();
    bool isNullDate() const { return date() == minimumDate(); }

private:
    void loadValue();
    FieldLink m_link;
};

// Time edit "hh:mm" over a date-time column (the day part of the stored value is kept).
// A null time shows empty; "hh:mm" (or "hmm", "hhmm") is typed; emptying it stores null; a time that
// is not one is refused on exit and the record keeps its value.
class DBTimeEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString dataField READ dataField)
public:
    explicit DBTimeEdit(QWidget* parent = nullptr);
    void setDataSource(db::RecordSet* rs, const QString& field);
    QString dataField() const { return m_link.field(); }
    FieldLink& link() { return m_link; }
    void commit();
    QTime time() const; // invalid when empty or not a time

private:
    void loadValue();
    FieldLink m_link;
};

// Masked hour text "hh:mm" read from a derived hour-text column; on exit the blanks become "0"
// and the day fraction goes into the stored column when it differs.
class DBHourEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString dataField READ dataField)
    Q_PROPERTY(QString storedField READ storedField)
public:
    explicit DBHourEdit(QWidget* parent = nullptr);
    // `textField` is the hour-text column shown; `storedField` the fraction-of-day column written.
    void setDataSource(db::RecordSet* rs, const QString& textField, const QString& storedField);
    QString dataField() const { return m_link.field(); }
    QString storedField() const { return m_storedField; }
    FieldLink& link() { return m_link; }
    // The text with mask blanks as "0" ("07:3_" → "07:30").
    QString hourText() const;
    bool isBlank() const;
    // Leaving the edit refuses an hour outside 00:00–23:59 (checkHourText).
    void setRangeChecked(bool on) { m_rangeChecked = on; }
    void commit();

private:
    void loadValue();
    FieldLink m_link;
    QString m_storedField;
    bool m_rangeChecked = false;
};

// An hour typed in a "!90:00" mask, with its blanks read as "0": hours above 23 or minutes above 59
// are refused with the hour message (then a silent abort). "7_:3_" reads 70:30 and is refused.
void checkHourText(const QString& text);

// A number typed in the workstation's notation (or with a "." decimal); blank is null. Anything else
// is refused with the number message.
QVariant numberOfText(const QString& text);

// A whole number typed in a grid cell (blank allowed); anything else is refused with its message (then
// a silent abort).
void checkWholeNumber(const QString& text);

// Drop-down bound to a column: items carry their stored values (the caption itself when none).
class DBComboBox : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(QString dataField READ dataField)
public:
    explicit DBComboBox(QWidget* parent = nullptr);
    void setDataSource(db::RecordSet* rs, const QString& field);
    QString dataField() const { return m_link.field(); }
    FieldLink& link() { return m_link; }
    void addValue(const QString& caption, const QVariant& storedValue = QVariant());

private:
    void loadValue();
    void onActivated(int index);
    FieldLink m_link;
};

// The control bound to `field` inside `root` (by its dataField property, or a grid listing it in its
// boundFields), or null.
// Controls of a page made only when first needed (framework::LatePage) are made now.
QWidget* findBoundControl(QWidget* root, const QString& field);
const QWidget* findBoundControl(const QWidget* root, const QString& field);
// Only among the controls already made.
QWidget* findBuiltControl(QWidget* root, const QString& field);

} // namespace framework
