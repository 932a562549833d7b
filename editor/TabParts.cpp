#include "TabParts.h"

#include "CataloguePages.h"
#include "EditorTabs.h"

#include <QTabWidget>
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

const framework::CodeLookupSettings& lookupNamed(std::span<const framework::CodeLookupSettings> lookups,
                                                 const char* name) {
    for (const framework::CodeLookupSettings& s : lookups)
        if (s.name == QLatin1String(name))
            return s;
    Q_UNREACHABLE();
}

} // namespace editor::tabparts
