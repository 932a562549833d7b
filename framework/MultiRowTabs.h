#pragma once

#include <QWidget>

class QButtonGroup;
class QTabWidget;

namespace framework {

// The tabs of a tab widget in as many rows as the width needs, like a multi-line tab control: Qt's
// own tab bar has one row with scroll arrows, which hides captions. The tab widget keeps its pages,
// its current index and its captions; its own bar is hidden.
class MultiRowTabBar : public QWidget {
    Q_OBJECT
public:
    explicit MultiRowTabBar(QTabWidget* tabs, QWidget* parent = nullptr);

    // Re-reads the captions, visibility and enabled state of the tabs (after code changed them).
    void refresh();
    QTabWidget* tabWidget() const { return m_tabs; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Places the buttons in rows for the width; returns the height they take.
    int arrange(int width, bool apply) const;
    void showCurrent();

    QTabWidget* m_tabs;
    QButtonGroup* m_group;
};

// A widget holding the multi-row bar above the tab widget, to put where the tab widget would go.
QWidget* withMultiRowTabs(QTabWidget* tabs);

// The multi-row bar of a tab widget, or null.
MultiRowTabBar* multiRowTabBar(const QTabWidget* tabs);

} // namespace framework
