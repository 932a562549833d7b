/*
 * Ties Qt input widgets to fields of a db::RecordSet and finds the widget that shows a given
 * column. Each control owns a FieldLink, which listens to the record set, loads the field into the
 * control and tells it whether it may be edited. Changes travel back through FieldLink::write, on
 * a click for choices and on the exit step for typed text. Flags in the link keep a control from
 * reloading what it is just writing. The lookup walks a widget tree, keeps a column index under
 * its root and can have a late page built when no control is found.
 */
#include "BoundWidgets.h"

#include "LatePage.h"

#include "Abort.h"
#include "FieldExit.h"

#include "db/DatabaseError.h"
#include "db/Values.h"
#include "host/MessageService.h"
#include "host/SharedRoutines.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHash>
#include <QLocale>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <cmath>

namespace framework {

namespace {

// Null equals only null. Other values compare as text, so two of different types match when their
// texts do.
bool sameValue(const QVariant& a, const QVariant& b) {
    if (a.isNull() != b.isNull())
        return false;
    return db::valueToText(a) == db::valueToText(b);
}

// An empty text is stored as null.
QVariant textValue(const QString& t) {
    return t.isEmpty() ? QVariant() : QVariant(t);
}

// A radio button that only changes when its group may write.
class BoundRadioButton final : public QRadioButton {
public:
    BoundRadioButton(const QString& caption, QWidget* parent, std::function<bool()> mayChange)
        : QRadioButton(caption, parent), m_mayChange(std::move(mayChange)) {}

protected:
    // A refused click leaves the mark where it was, yet Qt still emits the click signal; that is
    // why DBRadioGroup::onClicked tests canWrite as well.
    void nextCheckState() override {
        if (m_mayChange())
            QRadioButton::nextCheckState();
    }

private:
    std::function<bool()> m_mayChange;
};

} // namespace

// Gives the number of characters a control should accept for the field; 0 means no known limit,
// also for an index outside the record set.
int inputLimit(const db::RecordSet& rs, int field) {
    if (field < 0 || field >= rs.fieldCount())
        return 0;
    const db::TypeInfo& t = rs.field(field).typeInfo;
    if (t.type == db::FieldType::String || t.type == db::FieldType::Memo)
        return t.size > 0 ? t.size : 0;
    // Leaves room for a sign, and for a decimal separator when there are decimals: precision 10
    // with scale 2 gives 12, with scale 0 gives 11.
    if (db::isNumericType(t.type) && t.precision > 0)
        return t.precision + (t.scale > 0 ? 2 : 1);
    if (t.type == db::FieldType::DateTime)
        return 19; // "dd/mm/yyyy hh:mm:ss"
    return 0;
}

// ---- FieldLink

FieldLink::FieldLink(QWidget* control) : m_control(control) {}

FieldLink::~FieldLink() {
    // The control's own part is gone: losing the focus while it is destroyed must not commit.
    if (hasExitStep(m_control))
        setExitCommit(m_control, {});
}

// May be called again: the old connections are dropped first, so the control never follows two
// record sets. A null record set unbinds it, and the control is reloaded either way.
void FieldLink::bind(db::RecordSet* rs, const QString& field) {
    for (const auto& c : m_connections)
        disconnect(c);
    m_connections.clear();
    m_rs = rs;
    m_field = field;
    // The property is what boundTo and BoundIndex read later. It is set here only when the
    // control's class does not declare a dataField property of its own.
    if (m_control->metaObject()->indexOfProperty("dataField") < 0)
        m_control->setProperty("dataField", field);
    if (rs) {
        // A state change refreshes only whether the control is editable, so text being typed is
        // not overwritten when editing starts. The field's index is looked up at each change, as
        // it may move when the layout is reset.
        m_connections << connect(rs, &db::RecordSet::layoutReset, this, &FieldLink::reload)
                      << connect(rs, &db::RecordSet::currentChanged, this, &FieldLink::reload)
                      << connect(rs, &db::RecordSet::stateChanged, this, &FieldLink::refreshState)
                      << connect(rs, &db::RecordSet::fieldChanged, this, [this](int index) {
                             if (m_rs && index == m_rs->fieldIndex(m_field))
                                 reload();
                         });
    }
    reload();
}

// Without rows there is nothing to read, except during an insert, when the new row already has
// values.
QVariant FieldLink::value() const {
    if (!isBound() || (m_rs->rowCount() == 0 && m_rs->state() != db::RecordState::Insert))
        return {};
    return m_rs->value(m_field);
}

void FieldLink::write(const QVariant& v) {
    writeField(m_field, v);
}

// An equal value is not written, so leaving a control unchanged does not touch the record. The
// field is a parameter because DBHourEdit writes a second one through the same link.
void FieldLink::writeField(const QString& field, const QVariant& v) {
    if (!canWrite() || sameValue(m_rs->value(field), v))
        return;
    m_writing = true;
    // The guard clears the flag even when setValue throws; left set, it would stop the control
    // from ever loading again.
    const auto done = qScopeGuard([this] { m_writing = false; });
    m_rs->setValue(field, v);
}

// Editability is refreshed even when loading is skipped. m_loading stops a second load when the
// first one causes another change signal.
void FieldLink::reload() {
    refreshState();
    // The value this control has just written comes back as a change: nothing to show.
    if (m_writing || m_loading || !load)
        return;
    m_loading = true;
    const auto done = qScopeGuard([this] { m_loading = false; });
    load();
}

void FieldLink::refreshState() {
    if (setEditable)
        setEditable(canWrite());
}

// ---- DBEdit

DBEdit::DBEdit(QWidget* parent) : QLineEdit(parent), m_link(this) {
    m_link.load = [this] { loadValue(); };
    m_link.setEditable = [this](bool editable) { setReadOnly(!editable); };
    // Typed text reaches the record when the control is left, not at each keystroke.
    setExitCommit(this, [this] { commit(); });
    connect(this, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (m_upper && t != t.toUpper()) {
            // setText moves the cursor to the end, so its position is put back. It does not emit
            // textEdited, so this handler does not call itself.
            const int pos = cursorPosition();
            setText(t.toUpper());
            setCursorPosition(pos);
        }
    });
}

void DBEdit::setDataSource(db::RecordSet* rs, const QString& field) {
    m_link.bind(rs, field);
}

bool DBEdit::isNumeric() const {
    if (!m_link.isBound())
        return false;
    auto* rs = m_link.recordSet();
    return db::isNumericType(rs->field(rs->fieldIndex(m_link.field())).type());
}

void DBEdit::loadValue() {
    // The column's length is known once its record set is open; nothing longer can be typed.
    if (m_link.isBound()) {
        const int limit = inputLimit(*m_link.recordSet(), m_link.recordSet()->fieldIndex(m_link.field()));
        // 32767 is QLineEdit's default length; setting it lifts a limit left by an earlier field.
        setMaxLength(limit > 0 ? limit : 32767);
    }
    const QVariant v = m_link.value();
    if (v.isNull())
        setText(QString());
    else if (isNumeric())
        setText(db::numberToText(v.toDouble()));
    else if (v.typeId() == QMetaType::QDateTime)
        setText(v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    else
        setText(v.toString());
    // Long texts then show their beginning.
    setCursorPosition(0);
}

void DBEdit::commit() {
    if (!m_link.canWrite() || isReadOnly())
        return;
    // Upper case is applied again here because text set by code does not pass through the
    // textEdited handler.
    QString t = m_upper ? text().toUpper() : text();
    if (!isNumeric()) {
        m_link.write(textValue(t));
        return;
    }
    // Text that is not a number throws here, before anything is written.
    m_link.write(numberOfText(t));
}

// Reads the text in the user's locale first, then in the C locale. With a decimal comma, "1,5" is
// read on the first try, and a text which that locale rejects gets a second reading with a decimal
// point. Blank text gives null.
QVariant numberOfText(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    bool ok = false;
    double d = QLocale().toDouble(t, &ok);
    if (!ok)
        d = QLocale::c().toDouble(t, &ok);
    // Qt also parses "inf" and "nan", so a successful conversion alone is not enough.
    if (!ok || !std::isfinite(d))
        throw db::DatabaseError(QStringLiteral("'%1' não é um valor numérico válido.").arg(text));
    return d;
}

// ---- DBCheckBox

DBCheckBox::DBCheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent), m_link(this) {
    m_link.load = [this] { loadValue(); };
    // clicked comes from the user or from click(), not from setChecked, so loading a value does
    // not write it back.
    connect(this, &QCheckBox::clicked, this, [this] { guarded(this, [this] { onClicked(); }); });
}

void DBCheckBox::setDataSource(db::RecordSet* rs, const QString& field) {
    m_link.bind(rs, field);
}

// The same stored value may now mean the other state, so the box is loaded again.
void DBCheckBox::setValues(const QVariant& checked, const QVariant& unchecked) {
    ValueChecked = checked;
    ValueUnchecked = unchecked;
    m_link.reload();
}

void DBCheckBox::nextCheckState() {
    // Not being edited: the box keeps the record's value.
    if (m_link.canWrite())
        QCheckBox::nextCheckState();
}

void DBCheckBox::loadValue() {
    // Every value other than ValueChecked shows as unticked, not just ValueUnchecked.
    setChecked(sameValue(m_link.value(), ValueChecked));
    emit valueShown();
    // A load starts from the record set's signals, so the rule is guarded here; onClicked is
    // already guarded by its connection.
    if (m_rule)
        guarded(this, m_rule);
}

void DBCheckBox::onClicked() {
    if (!m_link.canWrite())
        return;
    // The value is written first so that the rule sees it in the record. The link skips loading
    // during its own write, so the rule has to be run here and does not run twice.
    m_link.write(isChecked() ? ValueChecked : ValueUnchecked);
    if (m_rule)
        m_rule();
}

// ---- DBRadioGroup

DBRadioGroup::DBRadioGroup(const QString& caption, QWidget* parent)
    : QGroupBox(caption, parent), m_link(this), m_group(new QButtonGroup(this)),
      m_grid(new QGridLayout(this)) {
    m_link.load = [this] { loadValue(); };
    connect(m_group, &QButtonGroup::idClicked, this,
            [this](int id) { guarded(this, [&] { onClicked(id); }); });
}

void DBRadioGroup::setDataSource(db::RecordSet* rs, const QString& field) {
    m_link.bind(rs, field);
}

void DBRadioGroup::setColumns(int columns) {
    // At least one column, because relayout divides by this number.
    m_columns = std::max(1, columns);
    relayout();
}

QRadioButton* DBRadioGroup::addItem(const QString& caption, const QVariant& storedValue) {
    auto* b = new BoundRadioButton(caption, this, [this] { return m_link.canWrite(); });
    // The button's id is its position in m_values, so it must be taken before the append.
    // loadValue and onClicked rely on the two staying in step.
    m_group->addButton(b, int(m_values.size()));
    m_values.append(storedValue);
    relayout();
    // Marks the new item if the record already holds its value.
    m_link.reload();
    return b;
}

QRadioButton* DBRadioGroup::button(int index) const {
    return qobject_cast<QRadioButton*>(m_group->button(index));
}

// Gives -1 when no item is chosen.
int DBRadioGroup::ItemIndex() const {
    return m_group->checkedId();
}

// Acts as a user's click: it writes the record and runs the rule, and changes nothing when the
// group may not write. An index without a button is ignored.
void DBRadioGroup::setItemIndex(int index) {
    if (auto* b = button(index))
        b->click();
}

void DBRadioGroup::relayout() {
    const int n = int(m_values.size());
    // Rounds up: 5 items in 2 columns need 3 rows, so items 0 to 2 fill the first column and 3 and
    // 4 the second.
    const int rows = (n + m_columns - 1) / m_columns;
    for (int i = 0; i < n; ++i) {
        auto* b = m_group->button(i);
        m_grid->removeWidget(b);
        // Items fill the first column top to bottom, then the next.
        m_grid->addWidget(b, rows ? i % rows : 0, rows ? i / rows : 0);
    }
}

void DBRadioGroup::loadValue() {
    const QVariant v = m_link.value();
    // Stays -1 for null or for a value no item stores, and the group then shows no choice.
    int index = -1;
    for (int i = 0; i < m_values.size(); ++i)
        if (!v.isNull() && sameValue(v, m_values[i])) {
            index = i;
            break;
        }
    // An exclusive group refuses to uncheck its last checked button, so exclusivity is lifted
    // while the marks are set.
    m_group->setExclusive(false);
    for (auto* b : m_group->buttons())
        b->setChecked(m_group->id(b) == index);
    m_group->setExclusive(true);
    emit valueShown();
    if (m_rule)
        guarded(this, m_rule);
}

void DBRadioGroup::onClicked(int index) {
    if (!m_link.canWrite() || index < 0 || index >= m_values.size())
        return;
    m_link.write(m_values[index]);
    if (m_rule)
        m_rule();
}

// ---- DBMemo

DBMemo::DBMemo(QWidget* parent) : QPlainTextEdit(parent), m_link(this) {
    m_link.load = [this] { loadValue(); };
    m_link.setEditable = [this](bool editable) { setReadOnly(!editable); };
    setExitCommit(this, [this] { commit(); });
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        // QPlainTextEdit has no length limit, so the excess is cut here. setPlainText emits
        // textChanged again, but that nested call finds the text within the limit and stops. It
        // also resets the cursor, which is put back no further than the new end.
        if (m_maxLength > 0 && toPlainText().size() > m_maxLength) {
            QTextCursor c = textCursor();
            const int pos = c.position();
            setPlainText(toPlainText().left(m_maxLength));
            c = textCursor();
            c.setPosition(std::min(pos, m_maxLength));
            setTextCursor(c);
        }
    });
}

void DBMemo::setDataSource(db::RecordSet* rs, const QString& field) {
    m_link.bind(rs, field);
}

void DBMemo::loadValue() {
    if (m_link.isBound()) {
        // When the column has no known length, a limit set earlier stays in force.
        const int limit = inputLimit(*m_link.recordSet(), m_link.recordSet()->fieldIndex(m_link.field()));
        if (limit > 0)
            m_maxLength = limit;
    }
    const QVariant v = m_link.value();
    setPlainText(v.isNull() ? QString() : v.toString());
}

void DBMemo::commit() {
    if (m_link.canWrite() && !isReadOnly())
        m_link.write(textValue(toPlainText()));
}

// ---- DBDateEdit

DBDateEdit::DBDateEdit(QWidget* parent) : QDateEdit(parent), m_link(this) {
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setCalendarPopup(true);
    // A QDateEdit cannot be empty, so its minimum date stands for null and is shown as a blank.
    // The special text must be a space, since Qt ignores an empty one.
    setMinimumDate(QDate(1800, 1, 1));
    setSpecialValueText(QStringLiteral(" "));
    setDate(minimumDate());
    m_link.load = [this] { loadValue(); };
    m_link.setEditable = [this](bool editable) { setReadOnly(!editable); };
    setExitCommit(this, [this] { commit(); });
}

void DBDateEdit::setDataSource(db::RecordSet* rs, const QString& field) {
    m_link.bind(rs, field);
}

void DBDateEdit::loadValue() {
    const QVariant v = m_link.value();
    const QDate d = v.isNull() ? QDate() : v.toDateTime().date();
    setDate(d.isValid() ? d : minimumDate());
}

void DBDateEdit::commit() {
    if (!m_link.canWrite() || isReadOnly())
        return;
    // Stored with the time at midnight.
    m_link.write(isNullDate() ? QVariant() : QVariant(QDateTime(date(), QTime(0, 0))));
}

// ---- DBTimeEdit

DBTimeEdit::DBTimeEdit(QWidget* parent) : QLineEdit(parent), m_link(this) {
    setMaxLength(5);
    // Allows unfinished entries while typing, such as "1:", and also hours like 29; time() and
    // commit decide whether the entry is a real time.
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("([0-2]?[0-9]:?[0-5]?[0-9]?)?")), this));
    m_link.load = [this] { loadValue(); };
    m_link.setEditable = [this](bool editable) { setReadOnly(!editable); };
    setExitCommit(this, [this] { commit(); });
}

void DBTimeEdit::setDataSource(db::RecordSet* rs, const QString& field) {
    m_link.bind(rs, field);
}

// The colon is optional but the minutes need two digits: "930" is 9:30 and "1245" is 12:45, while
// "12" gives an invalid time. So do hours above 23.
QTime DBTimeEdit::time() const {
    static const QRegularExpression form(QStringLiteral("^([0-9]{1,2}):?([0-9]{2})$"));
    const auto m = form.match(text().trimmed());
    if (!m.hasMatch())
        return {};
    return QTime(m.captured(1).toInt(), m.captured(2).toInt());
}

void DBTimeEdit::loadValue() {
    const QVariant v = m_link.value();
    setText(v.isNull() ? QString() : v.toDateTime().time().toString(QStringLiteral("HH:mm")));
}

void DBTimeEdit::commit() {
    if (!m_link.canWrite() || isReadOnly())
        return;
    if (text().trimmed().isEmpty()) {
        m_link.write(QVariant());
        return;
    }
    const QTime t = time();
    if (!t.isValid())
        throw db::DatabaseError(QStringLiteral("'%1' não é uma hora válida.").arg(text()));
    const QVariant old = m_link.value();
    // Only the time of day changes; the stored date is kept, and a null field gets 1899-12-30 as
    // its date.
    const QDate day = old.isNull() ? QDate(1899, 12, 30) : old.toDateTime().date();
    m_link.write(QDateTime(day, t));
    // Shows the entry in full form, so "930" becomes "09:30".
    setText(t.toString(QStringLiteral("HH:mm")));
}

// ---- DBHourEdit

DBHourEdit::DBHourEdit(QWidget* parent) : QLineEdit(parent), m_link(this) {
    // "!90:00;1;_": first digit optional, the others required; Qt's 0 and 9 are the other way round.
    setInputMask(QStringLiteral("09:99;_"));
    m_link.load = [this] { loadValue(); };
    m_link.setEditable = [this](bool editable) { setReadOnly(!editable); };
    setExitCommit(this, [this] { commit(); });
}

// The control shows the text field and keeps a numeric form in storedField. Both names are kept as
// properties, so a lookup by either column finds it.
void DBHourEdit::setDataSource(db::RecordSet* rs, const QString& textField, const QString& storedField) {
    m_storedField = storedField;
    setProperty("storedField", storedField);
    m_link.bind(rs, textField);
}

// Positions left blank count as zero: "_8:30" becomes "08:30".
QString DBHourEdit::hourText() const {
    return displayText().replace(u'_', u'0');
}

bool DBHourEdit::isBlank() const {
    QString t = displayText();
    t.remove(u'_').remove(u':');
    return t.trimmed().isEmpty();
}

void DBHourEdit::loadValue() {
    const QVariant v = m_link.value();
    setText(v.isNull() ? QString() : v.toString());
}

void DBHourEdit::commit() {
    if (!m_link.canWrite() || isReadOnly())
        return;
    auto* rs = m_link.recordSet();
    const QVariant stored = rs->value(m_storedField);
    // A blank edit over a null value stays null. A blank one over a stored value goes on as
    // "00:00".
    if (isBlank() && stored.isNull())
        return;
    const QString text = hourText();
    // A failed check aborts here, before either field is written.
    if (m_rangeChecked)
        checkHourText(text);
    setText(text);
    const double fraction = host::HoraParaFracao(text);
    // The tolerance absorbs rounding in the stored number; an unchanged hour writes neither field.
    if (!stored.isNull() && std::abs(stored.toDouble() - fraction) < 1e-9)
        return;
    m_link.writeField(m_storedField, fraction);
    m_link.write(text);
}

// Expects the hh:mm layout, with hours in the first two characters and minutes after the colon.
// "23:59" passes and "24:00" does not. The user is told here, so the abort that follows is silent.
void checkHourText(const QString& text) {
    const QString t = QString(text).replace(u'_', u'0');
    const int hours = t.left(2).trimmed().toInt();
    const int minutes = t.mid(3, 2).trimmed().toInt();
    if (hours > 23 || minutes > 59) {
        host::showMessage(host::MessageKind::Error, QString(),
                          QStringLiteral("Atenção! Hora Inválida. Por favor verifique."));
        Abort();
    }
}

void checkWholeNumber(const QString& text) {
    bool ok = false;
    const QString v = text.trimmed();
    // Blank text passes. The conversion runs only to set `ok`, which is also false for a number
    // too large for an int.
    if (!v.isEmpty() && (v.toInt(&ok), !ok)) {
        host::showMessage(host::MessageKind::Error, QString(),
                          QStringLiteral("'%1' não é um número inteiro válido.").arg(v));
        Abort();
    }
}

// ---- DBComboBox

DBComboBox::DBComboBox(QWidget* parent) : QComboBox(parent), m_link(this) {
    m_link.load = [this] { loadValue(); };
    // activated comes only from the user's choice, so setCurrentIndex in loadValue writes nothing
    // back.
    connect(this, &QComboBox::activated, this,
            [this](int index) { guarded(this, [&] { onActivated(index); }); });
}

void DBComboBox::setDataSource(db::RecordSet* rs, const QString& field) {
    m_link.bind(rs, field);
}

void DBComboBox::addValue(const QString& caption, const QVariant& storedValue) {
    // An item added without a stored value stores its caption.
    addItem(caption, storedValue.isValid() ? storedValue : QVariant(caption));
    m_link.reload();
}

void DBComboBox::loadValue() {
    const QVariant v = m_link.value();
    int index = -1;
    // Null or a value that no item stores leaves the box without a selection.
    for (int i = 0; i < count() && !v.isNull(); ++i)
        if (sameValue(v, itemData(i))) {
            index = i;
            break;
        }
    setCurrentIndex(index);
}

void DBComboBox::onActivated(int index) {
    if (!m_link.canWrite()) {
        m_link.reload(); // not being edited: back to the record's value
        return;
    }
    m_link.write(index < 0 ? QVariant() : itemData(index));
}

namespace {

// A control may answer for several columns: its own field, the stored field of an hour edit, or a
// list such as a grid would carry. Case is ignored.
bool boundTo(const QWidget* w, const QString& field) {
    return w->property("dataField").toString().compare(field, Qt::CaseInsensitive) == 0 ||
           w->property("storedField").toString().compare(field, Qt::CaseInsensitive) == 0 ||
           w->property("boundFields").toStringList().contains(field, Qt::CaseInsensitive);
}

// Where each column's control is under a root, found by one walk of the tree and kept beside the root:
// the editor looks controls up by column many times as it opens, over thousands of widgets. An entry
// is trusted only while its control still lives under the root and is still bound to the column; a
// miss walks the tree again (controls of a page made later).
class BoundIndex final : public QObject {
public:
    // Being a child of the root, the index goes away with it, and builtControl finds it again by
    // this name.
    explicit BoundIndex(QObject* root) : QObject(root) { setObjectName(QStringLiteral("__boundIndex")); }

    struct Entry {
        QPointer<QWidget> control;
        // A control marked "sharesColumn" is a column's second control on another tab: the column's
        // own control is preferred, so a step that focuses the column goes where the column belongs.
        bool shared = false;
    };

    void rebuild(QWidget* root) {
        m_entries.clear();
        for (auto* w : root->findChildren<QWidget*>()) {
            const bool shared = w->property("sharesColumn").toBool();
            const auto add = [&](const QString& field) {
                if (field.isEmpty())
                    return;
                Entry& e = m_entries[field.toUpper()];
                // The first control found keeps the column, except that a shared one gives way to
                // the column's own: with a shared control on an early tab and the own one later,
                // the later one is kept.
                if (!e.control || (e.shared && !shared))
                    e = {w, shared};
            };
            add(w->property("dataField").toString());
            add(w->property("storedField").toString());
            for (const QString& field : w->property("boundFields").toStringList())
                add(field);
        }
    }

    // The entry when it still holds; otherwise none.
    Entry find(QWidget* root, const QString& field) const {
        const auto it = m_entries.constFind(field.toUpper());
        // The pointer turns null when its widget is destroyed, so an outdated entry is noticed
        // without being removed.
        if (it == m_entries.cend() || !it->control || !root->isAncestorOf(it->control) ||
            !boundTo(it->control, field))
            return {};
        return *it;
    }

private:
    QHash<QString, Entry> m_entries;
};

// The column's own control, or null with `shared` set to a second control of it on another tab.
QWidget* builtControl(QWidget* root, const QString& field, QWidget** shared) {
    // Only direct children are searched, so a root nested inside another keeps a separate index.
    auto* index = root->findChild<BoundIndex*>(QStringLiteral("__boundIndex"), Qt::FindDirectChildrenOnly);
    BoundIndex::Entry e;
    if (index)
        e = index->find(root, field);
    if (!e.control || e.shared) {
        // Not known, gone, or only a second control known: the tree may have changed.
        if (!index)
            index = new BoundIndex(root);
        index->rebuild(root);
        e = index->find(root, field);
    }
    if (!e.control)
        return nullptr;
    if (!e.shared)
        return e.control;
    *shared = e.control;
    return nullptr;
}
} // namespace

// Looks only among controls that already exist and builds no page; a shared control is returned
// when the column's own is not there.
QWidget* findBuiltControl(QWidget* root, const QString& field) {
    QWidget* shared = nullptr;
    QWidget* w = builtControl(root, field, &shared);
    return w ? w : shared;
}

// A late page is tried even when a shared control is known, because the column's own control may
// be on a page not yet made. The shared one is the last resort, and null means that none was
// found.
QWidget* findBoundControl(QWidget* root, const QString& field) {
    QWidget* shared = nullptr;
    if (QWidget* w = builtControl(root, field, &shared))
        return w;
    // A control made only when its page is first needed is made now.
    if (QWidget* late = LatePage::buildFor(root, field))
        return late;
    return shared;
}

const QWidget* findBoundControl(const QWidget* root, const QString& field) {
    return findBoundControl(const_cast<QWidget*>(root), field); // only reads the tree
}

} // namespace framework
