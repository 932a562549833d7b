#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace framework {

// The controls of a page made only when the page is first shown or when one of its columns is looked
// for (findBoundControl), so a window opens without making what nobody looks at. A page may have
// several: a designed one, then the plain controls of what it left out.
class LatePage final : public QObject {
public:
    LatePage(QWidget* page, std::function<void()> build, bool designed = false);

    QWidget* page() const { return m_page; }
    bool isDesigned() const { return m_designed; }
    bool isBuilt() const { return m_built; }
    void waitFor(const QString& column) { m_columns.insert(column.toUpper()); }
    bool waits(const QString& column) const { return !m_built && m_columns.contains(column.toUpper()); }
    const QSet<QString>& columns() const { return m_columns; }
    // Runs after the page's controls are made (every time a late page is made, in order of adding).
    void then(std::function<void()> step) { m_then.push_back(std::move(step)); }

    void build();

    // Makes the page waiting for `column` under `root`, if any, and returns the column's control.
    static QWidget* buildFor(QWidget* root, const QString& column);
    // The designed late page of `page` or of a page holding it, if any.
    static LatePage* designedOf(QWidget* page);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_page;
    std::function<void()> m_build;
    std::vector<std::function<void()>> m_then;
    QSet<QString> m_columns;
    bool m_designed;
    bool m_built = false;
};

} // namespace framework
