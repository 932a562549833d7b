#pragma once

#include <QLineEdit>
#include <functional>

// A one-line box for a decimal number with a fixed number of decimals. With the focus it shows the
// plain number and filters the keys typed; without it, it paints the number formatted and aligned.
// It keeps the focus while the value is outside [MinValue, MaxValue] (both 0: no range).
// The decimal separator is the one of the process's locale (QLocale()).
class TNumEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TNumEdit(QWidget* parent = nullptr);
    ~TNumEdit() override;

    double Value() const;
    void setValue(double value);
    int Decimals() const { return m_decimals; }
    void setDecimals(int decimals);
    Qt::Alignment Alignment() const { return alignment() & Qt::AlignHorizontal_Mask; }
    void setAlignment(Qt::Alignment horizontal);
    bool ShowSeparator() const { return m_showSeparator; }
    void setShowSeparator(bool on);
    double MinValue() const { return m_min; }
    double MaxValue() const { return m_max; }
    void setMinValue(double v) { m_min = v; }
    void setMaxValue(double v) { m_max = v; }
    void setRange(double min, double max);

    // Called when the focus tries to leave with the value out of range (else a beep).
    std::function<void(TNumEdit&)> OnOutOfRange;

    bool inRange() const;
    // What the box paints without the focus.
    QString paintedText() const;
    // The number of a text as the box reads it: digits and the first decimal separator, sign from a
    // leading "-".
    static double parse(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    QString fixedText(double value) const;
    QChar separator() const;
    // True when the key was handled here (applied or refused).
    bool filterTyped(QKeyEvent* event);
    void refuse();
    // Out of range: tell, select, keep the focus. True when the focus must stay.
    bool holdFocus();

    int m_decimals = 2;
    bool m_showSeparator = true;
    double m_min = 0;
    double m_max = 0;
    bool m_selectOnClick = false;
    bool m_reclaiming = false;
};
