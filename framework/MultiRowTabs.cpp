/*
 * Shows a tab widget's tabs as checkable buttons that wrap into rows, in place of its hidden tab
 * bar. The tab widget keeps the state: a click sets its current index, and its change signal
 * checks the matching button. Each button's group id is its tab index, so refresh must run after
 * tabs are added, removed or changed. One routine both measures and places the rows, which keeps
 * the height given to the layout equal to the height used.
 */
#include "framework/MultiRowTabs.h"

#include <QButtonGroup>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace framework {

namespace {
constexpr int kGap = 2;
const char* const kBarProperty = "multiRowTabBar";
} // namespace

MultiRowTabBar::MultiRowTabBar(QTabWidget* tabs, QWidget* parent)
    : QWidget(parent), m_tabs(tabs), m_group(new QButtonGroup(this)) {
    setObjectName(tabs->objectName() + QStringLiteral("_Abas"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    m_group->setExclusive(true);
    tabs->tabBar()->hide();
    // Lets multiRowTabBar find the bar from the tab widget alone.
    tabs->setProperty(kBarProperty, QVariant::fromValue<QObject*>(this));
    // idClicked comes from user clicks and not from setChecked, so showCurrent does not echo back
    // into the tab widget.
    connect(m_group, &QButtonGroup::idClicked, tabs, &QTabWidget::setCurrentIndex);
    connect(tabs, &QTabWidget::currentChanged, this, &MultiRowTabBar::showCurrent);
    refresh();
}

void MultiRowTabBar::refresh() {
    const auto old = m_group->buttons();
    for (QAbstractButton* b : old) {
        m_group->removeButton(b);
        delete b;
    }
    const QFont font = m_tabs->tabBar()->font();
    for (int i = 0; i < m_tabs->count(); ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(objectName() + QString::number(i));
        b->setText(m_tabs->tabText(i));
        b->setFont(font);
        b->setCheckable(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setEnabled(m_tabs->isTabEnabled(i));
        b->setVisible(m_tabs->isTabVisible(i));
        m_group->addButton(b, i);
    }
    showCurrent();
    arrange(width(), true);
    updateGeometry();
}

void MultiRowTabBar::showCurrent() {
    if (QAbstractButton* b = m_group->button(m_tabs->currentIndex()))
        b->setChecked(true);
}

int MultiRowTabBar::arrange(int width, bool apply) const {
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    for (QAbstractButton* b : m_group->buttons()) {
        if (!m_tabs->isTabVisible(m_group->id(b)))
            continue;
        const QSize hint = b->sizeHint();
        // The x > 0 test keeps a button wider than the bar on a row of its own instead of wrapping
        // for ever downwards. With three 60 × 22 buttons and width 130, two fit (62 + 60 = 122),
        // the third wraps to y = 24, and the result is 46.
        if (x > 0 && x + hint.width() > width) {
            x = 0;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        if (apply)
            b->setGeometry(QRect(QPoint(x, y), hint));
        x += hint.width() + kGap;
        rowHeight = std::max(rowHeight, hint.height());
    }
    return y + rowHeight;
}

int MultiRowTabBar::heightForWidth(int width) const {
    return arrange(width, false);
}

QSize MultiRowTabBar::sizeHint() const {
    int w = 0;
    for (QAbstractButton* b : m_group->buttons())
        w += b->sizeHint().width() + kGap;
    return {w, heightForWidth(width() > 0 ? width() : w)};
}

QSize MultiRowTabBar::minimumSizeHint() const {
    int w = 0;
    int row = 0;
    for (QAbstractButton* b : m_group->buttons()) {
        w = std::max(w, b->sizeHint().width());
        row = std::max(row, b->sizeHint().height());
    }
    // One row: the rows the width needs come from heightForWidth as the bar is laid out, so a narrow
    // minimum width never turns into a window taller than the screen.
    return {w, row};
}

void MultiRowTabBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int needed = arrange(width(), true);
    // The new width may need another number of rows; this asks the layout to query heightForWidth
    // again.
    if (needed != height())
        updateGeometry();
}

// The holder has no parent, so the caller must place or own it. The layout makes it the parent of
// the tab widget.
QWidget* withMultiRowTabs(QTabWidget* tabs) {
    auto* holder = new QWidget;
    holder->setObjectName(tabs->objectName() + QStringLiteral("_Painel"));
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new MultiRowTabBar(tabs, holder));
    layout->addWidget(tabs, 1);
    return holder;
}

MultiRowTabBar* multiRowTabBar(const QTabWidget* tabs) {
    return qobject_cast<MultiRowTabBar*>(tabs->property(kBarProperty).value<QObject*>());
}

} // namespace framework
