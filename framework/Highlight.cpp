/*
 * Lays a translucent, framed child widget over a control, or over part of it, and deletes it after
 * the given time.
 */
#include "Highlight.h"

#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace framework {

namespace {

class Mark final : public QWidget {
public:
    explicit Mark(QWidget* over) : QWidget(over) {
        setObjectName(QStringLiteral("pvMark"));
        // Clicks pass through to the control beneath, which stays usable while marked.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), QColor(255, 200, 0, 60));
        p.setPen(QPen(QColor(230, 120, 0), 2));
        // The 2-pixel pen is centred on the line, so the rectangle is drawn 1 pixel inside to keep
        // the stroke unclipped.
        p.drawRect(rect().adjusted(1, 1, -1, -1));
    }
};

} // namespace

void markBriefly(QWidget* target, const QRect& area, int milliseconds) {
    if (!target)
        return;
    // One mark at a time on a control.
    for (QWidget* old : target->findChildren<QWidget*>(QStringLiteral("pvMark"), Qt::FindDirectChildrenOnly))
        old->deleteLater();
    auto* mark = new Mark(target);
    // `area` is in the target's coordinates; the default empty rectangle is invalid and selects
    // the whole target.
    mark->setGeometry(area.isValid() ? area : target->rect());
    mark->show();
    mark->raise();
    QTimer::singleShot(milliseconds, mark, [m = QPointer<QWidget>(mark)] {
        if (m)
            m->deleteLater();
    });
}

} // namespace framework
