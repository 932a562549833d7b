#include "TabParts.h"

#include "CataloguePages.h"
#include "EditorTabs.h"

#include "framework/DetailGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace editor::tabparts {

QVBoxLayout* pageLayout(QTabWidget* pageControl, const char* page) {
    return static_cast<QVBoxLayout*>(
        EditorTabs::page(pageControl, QString::fromLatin1(page) + QStringLiteral("_Content"))->layout());
}

QWidget* plain(db::RecordSet& table, const char* column, const char* objectName) {
    QWidget* w = CataloguePages::make(QString::fromLatin1(column), table).control;
    w->setObjectName(objectName ? QString::fromLatin1(objectName)
                                : QStringLiteral("DB_") + QString::fromLatin1(column));
    return w;
}

QHBoxLayout* line(const QString& caption, std::initializer_list<QWidget*> widgets) {
    auto* h = new QHBoxLayout;
    h->setSpacing(8);
    if (!caption.isEmpty())
        h->addWidget(new QLabel(caption));
    for (QWidget* w : widgets)
        h->addWidget(w);
    h->addStretch(1);
    return h;
}

QToolButton* textButton(const char* name, const QString& caption, const QString& hint) {
    auto* b = new QToolButton;
    b->setObjectName(QString::fromLatin1(name));
    b->setText(caption);
    b->setToolTip(hint);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumWidth(80);
    framework::markWrites(b);
    return b;
}

const framework::CodeLookupSettings& lookupNamed(std::span<const framework::CodeLookupSettings> lookups,
                                                 const char* name) {
    for (const framework::CodeLookupSettings& s : lookups)
        if (s.name == QLatin1String(name))
            return s;
    Q_UNREACHABLE();
}

} // namespace editor::tabparts
