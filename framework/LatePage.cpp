#include "LatePage.h"

#include "BoundWidgets.h"

#include <QEvent>
#include <QWidget>

namespace framework {

namespace {
const QString kLatePage = QStringLiteral("__latePage");

// Controls made inside a page already on screen show with it now, not one event later (what a layout
// would do), so the page's first paint has them.
void showMadeControls(QWidget* page) {
    // Parents come before their children in the list.
    for (QWidget* w : page->findChildren<QWidget*>())
        if (!w->isWindow() && !w->testAttribute(Qt::WA_WState_ExplicitShowHide) &&
            w->parentWidget()->isVisible())
            w->show();
}
} // namespace

LatePage::LatePage(QWidget* page, std::function<void()> build, bool designed)
    : QObject(page), m_page(page), m_build(std::move(build)), m_designed(designed) {
    setObjectName(kLatePage);
    page->installEventFilter(this);
}

void LatePage::build() {
    if (m_built)
        return;
    // Set first: what the build looks up must not start it again.
    m_built = true;
    m_page->removeEventFilter(this);
    if (m_build)
        m_build();
    for (const auto& step : m_then)
        step();
    if (m_page->isVisible())
        showMadeControls(m_page);
}

bool LatePage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_page && event->type() == QEvent::Show)
        build();
    return false;
}

QWidget* LatePage::buildFor(QWidget* root, const QString& column) {
    const auto pages = root->findChildren<LatePage*>(kLatePage);
    // Designed pages first: the plain controls of a page are only what its design left out.
    for (bool designed : {true, false})
        for (LatePage* late : pages)
            if (late->isDesigned() == designed && late->waits(column)) {
                late->build();
                if (QWidget* w = findBuiltControl(root, column))
                    return w;
            }
    // A designed page shows columns of its own beyond the settings it waits for (descriptions, hour
    // texts): the pages not made yet are made until one shows it.
    for (LatePage* late : pages)
        if (late->isDesigned() && !late->isBuilt()) {
            late->build();
            if (QWidget* w = findBuiltControl(root, column))
                return w;
        }
    return nullptr;
}

LatePage* LatePage::designedOf(QWidget* page) {
    for (QWidget* w = page; w; w = w->parentWidget())
        for (LatePage* late : w->findChildren<LatePage*>(kLatePage, Qt::FindDirectChildrenOnly))
            if (late->isDesigned())
                return late;
    return nullptr;
}

} // namespace framework
