/*
 * Edits a decimal number as plain text and paints it formatted when the focus is elsewhere. The
 * text is the only store of the value: Value parses it each time, and setValue writes it back with
 * the fixed number of decimals. Typed keys go through filterTyped, which applies, refuses or
 * passes them to QLineEdit. Leaving goes through holdFocus, from the Tab route before the focus
 * moves and from focusOutEvent after it has moved, where a queued call brings it back.
 */
#include "NumEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>

TNumEdit::TNumEdit(QWidget* parent) : QLineEdit(parent) {
    QLineEdit::setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setText(fixedText(0));
}

TNumEdit::~TNumEdit() = default;

QChar TNumEdit::separator() const {
    const QString point = QLocale().decimalPoint();
    return point.isEmpty() ? QChar(u'.') : point.front();
}

double TNumEdit::parse(const QString& text) {
    const QString point = QLocale().decimalPoint();
    const QChar sep = point.isEmpty() ? QChar(u'.') : point.front();
    QString kept = QStringLiteral("0");
    bool sepSeen = false;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9') {
            kept += c;
        } else if (c == sep && !sepSeen) {
            kept += u'.';
            sepSeen = true;
        }
    }
    if (kept.endsWith(u'.'))
        kept += u'0';
    const double v = kept.toDouble();
    return text.startsWith(u'-') ? -v : v;
}

QString TNumEdit::fixedText(double value) const {
    QLocale plain;
    // Group separators would get in the way of editing and of the cursor arithmetic in
    // filterTyped.
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return plain.toString(value, 'f', m_decimals);
}

double TNumEdit::Value() const {
    return parse(text());
}

// Does not check the range; that happens when the focus leaves.
void TNumEdit::setValue(double value) {
    setText(fixedText(value));
    if (hasFocus())
        selectAll();
    update();
}

void TNumEdit::setDecimals(int decimals) {
    // The value is read before the count changes, because it lives in the text. Decimals dropped
    // are lost: 1.75 set to 0 decimals and back to 2 becomes 2.00.
    const double v = Value();
    m_decimals = qBound(0, decimals, 255);
    setValue(v);
}

void TNumEdit::setAlignment(Qt::Alignment horizontal) {
    QLineEdit::setAlignment((horizontal & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
    update();
}

void TNumEdit::setShowSeparator(bool on) {
    m_showSeparator = on;
    update();
}

void TNumEdit::setRange(double min, double max) {
    m_min = min;
    m_max = max;
}

bool TNumEdit::inRange() const {
    if (m_min == 0 && m_max == 0)
        return true;
    const double v = Value();
    return m_min <= v && v <= m_max;
}

QString TNumEdit::paintedText() const {
    if (!m_showSeparator)
        return fixedText(Value());
    return QLocale().toString(Value(), 'f', m_decimals);
}

void TNumEdit::refuse() {
    QApplication::beep();
}

bool TNumEdit::filterTyped(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Paste) ||
        event->matches(QKeySequence::Cut))
        return false;
    const auto chord = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (chord) {
        // Control letters other than the clipboard's are typed characters too, and refused; other
        // chords (word moves) keep their standard meaning.
        if (event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z) {
            refuse();
            return true;
        }
        return false;
    }
    const QString typed = event->text();
    // Backspace, Delete, arrows, Tab, Enter: standard handling.
    if (event->key() == Qt::Key_Backspace || typed.isEmpty() || !typed.front().isPrint())
        return false;
    if (isReadOnly())
        return false;

    const QChar sep = separator();
    QChar c = typed.front();
    // Either key stands for the locale's separator, so a keypad point works in a comma locale.
    if (c == u',' || c == u'.')
        c = sep;
    const bool digit = c >= u'0' && c <= u'9';
    const bool isSep = c == sep;
    if (!digit && !isSep && c != u'-') {
        refuse();
        return true;
    }
    const QString current = text();
    const bool nothingSelected = !hasSelectedText();
    const bool allSelected = hasSelectedText() && selectedText().size() == current.size();
    const int pos = cursorPosition();
    // With the cursor before the minus sign, a digit or separator would land in front of it.
    if ((digit || isSep) && nothingSelected && pos == 0 && current.startsWith(u'-')) {
        refuse();
        return true;
    }
    if (isSep && m_decimals == 0) {
        refuse();
        return true;
    }

    // Minus toggles the sign wherever the cursor is, and the cursor shifts with the text: "12.00"
    // at 3 becomes "-12.00" at 4. Over a full selection it starts a new number, and on zero it
    // does nothing.
    if (c == u'-') {
        if (allSelected) {
            insert(QStringLiteral("-"));
            return true;
        }
        if (Value() == 0)
            return true;
        if (current.startsWith(u'-')) {
            setText(current.mid(1));
            setCursorPosition(qMax(0, pos - 1));
        } else {
            setText(QLatin1Char('-') + current);
            setCursorPosition(pos + 1);
        }
        return true;
    }

    if (isSep) {
        const qsizetype at = current.indexOf(sep);
        // A second separator is not inserted; the cursor jumps behind the existing one.
        if (at >= 0 && !allSelected) {
            setCursorPosition(int(at) + 1);
            return true;
        }
        // Cuts the tail so that no more than the allowed decimals follow the new separator: with 2
        // decimals, "12345" at cursor 1 is cut to "123" and becomes "1.23".
        if (nothingSelected && current.size() - pos > m_decimals) {
            setText(current.left(pos + m_decimals));
            setCursorPosition(pos);
        }
        insert(QString(sep));
        return true;
    }

    // A digit in a full decimal part takes the place of the last decimal; at the end there is no room.
    const qsizetype at = current.indexOf(sep);
    // With 2 decimals, typing 5 in "1.23" at cursor 2 drops the 3 and gives "1.52"; at cursor 4
    // the key is refused.
    if (nothingSelected && at >= 0 && pos > at && current.size() - at - 1 >= m_decimals) {
        if (pos < current.size()) {
            setText(current.left(current.size() - 1));
            setCursorPosition(pos);
        } else {
            refuse();
            return true;
        }
    }
    insert(QString(c));
    return true;
}

void TNumEdit::keyPressEvent(QKeyEvent* event) {
    if (filterTyped(event))
        return;
    QLineEdit::keyPressEvent(event);
}

void TNumEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // Clearing the flag tells the queued call in focusOutEvent that the focus is already back.
    if (m_reclaiming)
        m_reclaiming = false;
    setText(fixedText(Value()));
    selectAll();
    // The press event follows the focus change and would clear the selection, so mousePressEvent
    // needs to know to select again.
    m_selectOnClick = event->reason() == Qt::MouseFocusReason;
}

void TNumEdit::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    // The click that gave the focus selects everything, as entering by Tab does.
    if (m_selectOnClick) {
        m_selectOnClick = false;
        selectAll();
    }
}

bool TNumEdit::holdFocus() {
    // A hidden or disabled box cannot take the focus back, so it lets go even when out of range.
    if (inRange() || !isVisible() || !isEnabled())
        return false;
    if (OnOutOfRange)
        OnOutOfRange(*this);
    else
        refuse();
    selectAll();
    return true;
}

bool TNumEdit::focusNextPrevChild(bool next) {
    // Returning true reports the Tab as handled, so the focus stays and no other widget is tried.
    if (holdFocus())
        return true;
    return QLineEdit::focusNextPrevChild(next);
}

void TNumEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    m_selectOnClick = false;
    // Another window or a menu taking the focus is not leaving the box.
    const auto reason = event->reason();
    // While a reclaim is pending, a further loss of focus must not report the same value twice.
    if (m_reclaiming || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return;
    // Catches the moves that bypass focusNextPrevChild of this box, such as a click on another
    // control.
    if (holdFocus()) {
        m_reclaiming = true;
        // The focus is moving now; take it back once the move is over.
        QTimer::singleShot(0, this, [this] {
            if (!m_reclaiming)
                return;
            setFocus(Qt::OtherFocusReason);
            m_reclaiming = false;
            selectAll();
        });
    }
}

// Only the painting is formatted: in an English locale the box shows "1,234.50" while text() stays
// "1234.50".
void TNumEdit::paintEvent(QPaintEvent* event) {
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter p(this);
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &opt, &p, this);
    QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &opt, this).marginsRemoved(textMargins());
    r.adjust(2, 0, -2, 0);
    p.setPen(palette().color(isEnabled() ? QPalette::Normal : QPalette::Disabled, QPalette::Text));
    p.drawText(r, int(Alignment() | Qt::AlignVCenter), paintedText());
}
