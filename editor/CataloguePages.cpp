#include "CataloguePages.h"

#include "db/Query.h"
#include "framework/BoundWidgets.h"
#include "framework/DetailGrid.h"
#include "framework/LatePage.h"
#include "parametros/ParametrosCatalog.h"
#include "parametros/Validation.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSet>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <deque>
#include <vector>

namespace editor {

namespace {

using parametros::StoredColumn;
using parametros::StoredForm;

// Room for controls on a top page of the fixed window, and what each inner tab level takes off it.
constexpr int kPageWidth = 720;
constexpr int kNestedPageIndent = 24;
// What a group box's frame and margins take off the width of its contents.
constexpr int kBoxIndent = 24;
// A page with inner tabs keeps at most this height for its own controls.
constexpr int kUpperPanelHeight = 290;
constexpr int kNumberWidth = 90;

const QString kTopPanel = QStringLiteral("Top panel (above the tabs)");
const QString kPathSeparator = QStringLiteral(" › ");

// The tab page that holds `w` (the nearest ancestor shown by a QTabWidget), or null.
QWidget* enclosingPage(QWidget* w) {
    for (QWidget* child = w; child && child->parentWidget(); child = child->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(child->parentWidget());
        if (stack && qobject_cast<QTabWidget*>(stack->parentWidget()))
            return child;
    }
    return nullptr;
}

// Resolves a caption path ("Faturamento › Cancelamento Nota") to its tab page, outermost first.
class PageFinder {
public:
    explicit PageFinder(QTabWidget* pageControl) : m_pageControl(pageControl) {}

    QWidget* find(const QString& path) {
        const auto it = m_cache.constFind(path);
        if (it != m_cache.cend())
            return *it;
        QWidget* page = nullptr;
        QList<QTabWidget*> tabSets{m_pageControl};
        for (const QString& caption : path.split(kPathSeparator)) {
            page = pageWithCaption(tabSets, caption.trimmed());
            if (!page)
                break;
            tabSets.clear();
            for (auto* tabs : page->findChildren<QTabWidget*>())
                if (enclosingPage(tabs) == page)
                    tabSets << tabs;
        }
        m_cache.insert(path, page);
        return page;
    }

private:
    static QWidget* pageWithCaption(const QList<QTabWidget*>& tabSets, const QString& caption) {
        for (QTabWidget* tabs : tabSets)
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->tabText(i).trimmed() == caption)
                    return tabs->widget(i);
        return nullptr;
    }

    QTabWidget* m_pageControl;
    QHash<QString, QWidget*> m_cache;
};

// The controls of one page as a tree of group boxes, laid out once every control is known (a box's
// width decides whether it shares a row).
struct Node {
    QString title;
    struct Item {
        QLabel* label = nullptr;    // the caption beside the control, if any
        QWidget* control = nullptr; // null for a nested group
        const Node* box = nullptr;
    };
    std::vector<Item> items;
    QHash<QString, Node*> children;
};

struct PageTree {
    QWidget* page = nullptr;
    int depth = 1;          // tab levels above the page
    std::deque<Node> nodes; // stable addresses; the first is the page itself

    Node& nodeFor(const QString& group) {
        static const QRegularExpression nesting(QStringLiteral("\\s+/\\s+"));
        if (nodes.empty())
            nodes.emplace_back();
        Node* node = &nodes.front();
        for (const QString& title : group.trimmed().split(nesting, Qt::SkipEmptyParts)) {
            Node* child = node->children.value(title);
            if (!child) {
                child = &nodes.emplace_back();
                child->title = title;
                node->children.insert(title, child);
                node->items.push_back({nullptr, nullptr, child});
            }
            node = child;
        }
        return *node;
    }
};

// Fills `grid` two items to a row where they fit in half of `width`, one to a row otherwise. The
// captions of the paired items share a column on each side, so a pair fits when the widest caption
// and the widest field of all pairs together fit.
void fillGrid(QGridLayout* grid, const Node& node, int width) {
    constexpr int kSpacing = 12;
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setHorizontalSpacing(kSpacing);
    grid->setVerticalSpacing(3);
    const int half = (width - kSpacing) / 2;
    int row = 0, column = 0, captionWidth = 0, fieldWidth = 0;
    for (const Node::Item& item : node.items) {
        QWidget* control = item.control;
        if (item.box) {
            auto* box = new QGroupBox(item.box->title);
            fillGrid(new QGridLayout(box), *item.box, width - kBoxIndent);
            control = box;
        }
        // A group box's title may be wider than its contents.
        const int controlWidth = control->sizeHint().expandedTo(control->minimumSizeHint()).width();
        const int labelWidth = item.label ? item.label->sizeHint().width() : 0;
        const bool fixed = control->minimumWidth() == control->maximumWidth();
        const Qt::Alignment align = item.box ? Qt::AlignTop : Qt::Alignment();
        const bool paired =
            item.label
                ? std::max(captionWidth, labelWidth) + kSpacing + std::max(fieldWidth, controlWidth) <= half
                : controlWidth <= half;
        if (!paired) {
            if (column == 1)
                ++row;
            QWidget* line = control;
            if (item.label) {
                // Caption and field on a line of their own, off the shared caption column.
                line = new QWidget;
                auto* h = new QHBoxLayout(line);
                h->setContentsMargins(0, 0, 0, 0);
                h->setSpacing(kSpacing);
                h->addWidget(item.label);
                h->addWidget(control, fixed ? 0 : 1);
                if (fixed)
                    h->addStretch(1);
            }
            grid->addWidget(line, row++, 0, 1, 4, align);
            column = 0;
            continue;
        }
        if (item.label) {
            captionWidth = std::max(captionWidth, labelWidth);
            fieldWidth = std::max(fieldWidth, controlWidth);
            grid->addWidget(item.label, row, 2 * column);
            // A fixed-width field sits by its caption rather than across the spare width.
            grid->addWidget(control, row, 2 * column + 1, fixed ? align | Qt::AlignLeft : align);
        } else {
            grid->addWidget(control, row, 2 * column, 1, 2, align);
        }
        column ^= 1;
        if (column == 0)
            ++row;
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(row + 1, 1);
}

int varcharSize(const QString& oracleType) {
    static const QRegularExpression varchar(QStringLiteral("^VARCHAR2\\((\\d+)\\)$"));
    const auto m = varchar.match(oracleType);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// A check box's stored pair: 1/0 for a flag, else the values captioned "on"/"off" (or the first two).
std::pair<QVariant, QVariant> checkValues(const StoredColumn& c) {
    if (c.choices.size() < 2)
        return {QStringLiteral("1"), QStringLiteral("0")};
    QVariant on = c.choices[0].value, off = c.choices[1].value;
    for (const auto& choice : c.choices) {
        if (choice.caption == QLatin1String("on"))
            on = choice.value;
        else if (choice.caption == QLatin1String("off"))
            off = choice.value;
    }
    return {on, off};
}

// The web-service passwords ("Senha…") are typed masked; a masked edit offers no copy or cut.
bool isPassword(const StoredColumn& c) {
    return c.form == StoredForm::Text && c.captions.value(0).startsWith(QLatin1String("Senha"));
}

framework::DBEdit* makeEdit(const StoredColumn& c, db::RecordSet& table, const QString& field) {
    auto* edit = new framework::DBEdit;
    if (c.form == StoredForm::Text) {
        if (const int size = varcharSize(c.oracleType))
            edit->setMaxLength(size);
        if (isPassword(c))
            edit->setEchoMode(QLineEdit::Password);
    } else {
        edit->setFixedWidth(kNumberWidth);
    }
    edit->setDataSource(&table, field);
    return edit;
}

// The derived column shown for a key (its code or description) follows the key the user types, so
// the record never holds a key with another key's code.
void followKey(QObject* context, db::RecordSet& table, const QString& keyColumn,
               const parametros::DerivedColumn& derived) {
    const parametros::DerivedColumn* d = &derived; // the catalogue lives for the whole process
    QObject::connect(&table, &db::RecordSet::fieldChanged, context, [&table, keyColumn, d](int field) {
        if (!table.isEditing() || field != table.fieldIndex(keyColumn))
            return;
        const QVariant key = table.value(keyColumn);
        QVariant shown;
        if (!key.isNull()) {
            db::Query q(table.connection());
            q.add(QStringLiteral("SELECT ") + d->sourceColumn + QStringLiteral(" FROM ") + d->sourceTable +
                  QStringLiteral(" WHERE ") + d->sourceKey + QStringLiteral(" = :1"));
            q.setParam(QStringLiteral("1"), key);
            q.open();
            if (!q.isEmpty())
                shown = q.value(0);
        }
        table.setValue(d->name, shown);
    });
}

framework::DBRadioGroup* makeRadioGroup(const StoredColumn& c, db::RecordSet& table) {
    auto* group = new framework::DBRadioGroup(c.captions.value(0));
    const QFontMetrics metrics(group->font());
    int width = 20;
    for (const auto& choice : c.choices) {
        group->addItem(choice.caption, choice.value);
        width += metrics.horizontalAdvance(choice.caption) + 36;
    }
    // Items side by side when they fit on a page, else in one or two columns.
    const int n = int(c.choices.size());
    const int columns = width <= kPageWidth ? n : (n >= 4 ? 2 : 1);
    group->setColumns(columns);
    // Spare width goes after the items, not between them.
    if (auto* grid = qobject_cast<QGridLayout*>(group->layout()))
        grid->setColumnStretch(columns, 1);
    group->setDataSource(&table, c.name);
    return group;
}

// The plain control of a column; `labelled` tells whether the form shows the caption beside it.
QWidget* makeControl(const StoredColumn& c, db::RecordSet& table, bool& labelled) {
    const QString kind = c.controls.value(0);
    const QString caption = c.captions.value(0);
    labelled = false;
    if (kind == QLatin1String("check") || kind == QLatin1String("switch")) {
        auto* box = new framework::DBCheckBox(caption);
        const auto [on, off] = checkValues(c);
        box->setValues(on, off);
        box->setDataSource(&table, c.name);
        return box;
    }
    if (kind == QLatin1String("radio"))
        return makeRadioGroup(c, table);
    labelled = !caption.isEmpty();
    if ((kind == QLatin1String("list") || kind == QLatin1String("choice")) && !c.choices.empty()) {
        auto* list = new framework::DBComboBox;
        for (const auto& choice : c.choices)
            list->addValue(choice.caption, choice.value);
        list->setDataSource(&table, c.name);
        return list;
    }
    if (kind == QLatin1String("memo")) {
        auto* memo = new framework::DBMemo;
        memo->setMaxLength(varcharSize(c.oracleType));
        memo->setMinimumHeight(60);
        memo->setDataSource(&table, c.name);
        return memo;
    }
    if (kind == QLatin1String("date")) {
        auto* date = new framework::DBDateEdit;
        date->setDataSource(&table, c.name);
        return date;
    }
    if (kind == QLatin1String("time")) {
        auto* time = new framework::DBTimeEdit;
        time->setFixedWidth(60);
        time->setDataSource(&table, c.name);
        return time;
    }
    if (kind == QLatin1String("time text") && !c.boundTo.isEmpty()) {
        // The hour text is shown; the stored fraction of a day is written beside it.
        auto* hour = new framework::DBHourEdit;
        hour->setFixedWidth(60);
        hour->setDataSource(&table, c.boundTo, c.name);
        return hour;
    }
    if (kind == QLatin1String("shown")) {
        // A display: shows the derived text when there is one, and is found by its stored column.
        auto* shown = new framework::DBEdit;
        shown->link().setEditable = {};
        shown->setReadOnly(true);
        if (c.boundTo.isEmpty()) {
            shown->setFixedWidth(kNumberWidth);
            shown->setDataSource(&table, c.name);
        } else {
            shown->setProperty("storedField", c.name);
            shown->setDataSource(&table, c.boundTo);
        }
        return shown;
    }
    const parametros::DerivedColumn* derived =
        c.boundTo.isEmpty() ? nullptr : parametros::ParametrosCatalog::instance().findDerived(c.boundTo);
    if (derived && parametros::codesKeyedOnSave().contains(derived->name)) {
        // The user types the code; saving the record writes the key that belongs to it.
        framework::DBEdit* edit = makeEdit(c, table, derived->name);
        edit->setProperty("storedField", c.name);
        return edit;
    }
    // Other edits, numbers, spins and lists without fixed choices edit the stored value itself.
    framework::DBEdit* edit = makeEdit(c, table, c.name);
    if (derived && derived->kind == parametros::DerivedKind::Lookup)
        followKey(edit, table, c.name, *derived);
    return edit;
}

// Puts the page's tree in a scroll area on the page's own panel.
QWidget* layOut(const PageTree& p) {
    QWidget* content = p.page->findChild<QWidget*>(p.page->objectName() + QStringLiteral("_Content"),
                                                   Qt::FindDirectChildrenOnly);
    if (!content)
        content = p.page;
    if (!content->layout())
        new QVBoxLayout(content);
    auto* inner = new QWidget;
    fillGrid(new QGridLayout(inner), p.nodes.front(), kPageWidth - kNestedPageIndent * (p.depth - 1));

    auto* area = new QScrollArea;
    area->setObjectName(p.page->objectName() + QStringLiteral("_Catalogue"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(inner);
    area->viewport()->setAutoFillBackground(false);
    inner->setAutoFillBackground(false);
    // A control focused from elsewhere (a refused setting) is scrolled into view.
    QObject::connect(qApp, &QApplication::focusChanged, area, [area](QWidget*, QWidget* now) {
        if (!now || !area->widget() || !area->widget()->isAncestorOf(now))
            return;
        // A page just revealed has not laid itself out yet (scroll bars included).
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        area->ensureWidgetVisible(now);
    });
    // Above an inner tab control the page's own controls get a bounded band; alone they fill it.
    if (!p.page->findChildren<QTabWidget*>().isEmpty())
        area->setFixedHeight(std::min(inner->sizeHint().height() + 2, kUpperPanelHeight));
    content->layout()->addWidget(area);
    return area;
}

// The stand-ins of one page, made when the page is first shown or when one of its columns is looked
// for (a refused setting focused, a rule reaching its control): an editor opens without making the
// controls of pages nobody looks at.
QSet<QString> boundColumns(QWidget* root);

struct StandIns {
    QWidget* page = nullptr;
    int depth = 1;
    std::vector<std::pair<const StoredColumn*, db::RecordSet*>> columns;

    // `shown`: columns a control shows by now, left out (a designed page made first shows most).
    void build(const std::function<void()>& made, const QSet<QString>& shown = {}) const {
        PageTree tree;
        tree.page = page;
        tree.depth = depth;
        for (const auto& [column, source] : columns) {
            const StoredColumn& c = *column;
            if (shown.contains(c.name.toUpper()))
                continue;
            bool labelled = false;
            QWidget* control = makeControl(c, *source, labelled);
            control->setObjectName(QStringLiteral("Catalogue_") + c.name);
            if (c.controls.value(0) != QLatin1String("shown"))
                framework::markWrites(control);
            QLabel* label = nullptr;
            if (labelled) {
                label = new QLabel(c.captions.value(0));
                label->setObjectName(QStringLiteral("Label_") + c.name);
                label->setBuddy(control);
            }
            tree.nodeFor(c.groups.value(0)).items.push_back({label, control, nullptr});
        }
        if (tree.nodes.empty())
            return;
        QWidget* area = layOut(tree);
        // Added to a page that may already show: shown with it.
        area->show();
        if (auto* form = qobject_cast<TCF_DetailGridXE*>(page->window()))
            form->adoptLateControls(area);
        if (made)
            made();
    }
};

// Every column a control of the pages already shows (the lookup findBoundControl does, once).
QSet<QString> boundColumns(QWidget* root) {
    QSet<QString> out;
    for (auto* w : root->findChildren<QWidget*>()) {
        // A second control of a column shown on two tabs leaves the other tab its own.
        if (w->property("sharesColumn").toBool())
            continue;
        for (const char* property : {"dataField", "storedField"}) {
            const QString field = w->property(property).toString();
            if (!field.isEmpty())
                out.insert(field.toUpper());
        }
        // A property grid edits many columns.
        for (const QString& field : w->property("boundFields").toStringList())
            out.insert(field.toUpper());
    }
    return out;
}

} // namespace

CataloguePages::Control CataloguePages::make(const QString& column, db::RecordSet& table) {
    const StoredColumn* c = parametros::ParametrosCatalog::instance().findStored(column);
    Q_ASSERT(c);
    bool labelled = false;
    Control out;
    out.control = makeControl(*c, table, labelled);
    if (c->controls.value(0) != QLatin1String("shown"))
        framework::markWrites(out.control);
    if (labelled) {
        out.label = new QLabel(c->captions.value(0));
        out.label->setObjectName(QStringLiteral("Label_") + c->name);
        out.label->setBuddy(out.control);
    }
    return out;
}

void CataloguePages::build(QTabWidget* pageControl, db::RecordSet& table,
                           const std::function<db::RecordSet*(const QString&)>& otherSet,
                           std::function<void()> made) {
    const QSet<QString> bound = boundColumns(pageControl);
    PageFinder finder(pageControl);
    QHash<QWidget*, StandIns> pages;

    // The record's columns, and the observation stored beside them by its own record set.
    const auto& catalog = parametros::ParametrosCatalog::instance();
    std::vector<const StoredColumn*> columns;
    for (const StoredColumn& c : catalog.stored())
        columns.push_back(&c);
    if (otherSet)
        columns.push_back(&catalog.observacao());
    for (const StoredColumn* column : columns) {
        const StoredColumn& c = *column;
        if (c.tab.isEmpty() || c.tab == kTopPanel || c.controls.isEmpty() || bound.contains(c.name.toUpper()))
            continue;
        db::RecordSet* source = c.recordSet.isEmpty() || c.recordSet == QLatin1String("MainTable")
                                    ? &table
                                    : (otherSet ? otherSet(c.recordSet) : nullptr);
        QWidget* page = finder.find(c.tab);
        if (!page || !source)
            continue;
        StandIns& p = pages[page];
        p.page = page;
        p.depth = int(c.tab.count(kPathSeparator)) + 1;
        p.columns.push_back({&c, source});
    }
    QHash<framework::LatePage*, std::vector<StandIns>> leftOvers;
    for (const StandIns& p : std::as_const(pages)) {
        // A page a designed tab makes later: its columns wait for the design; what it leaves out is
        // made plain right after it.
        if (framework::LatePage* designed = framework::LatePage::designedOf(p.page)) {
            if (designed->isBuilt()) {
                p.build(made, boundColumns(p.page->window()));
                continue;
            }
            for (const auto& [c, source] : p.columns)
                designed->waitFor(c->name);
            leftOvers[designed].push_back(p);
            continue;
        }
        auto* late = new framework::LatePage(p.page, [p, made] { p.build(made); });
        for (const auto& [c, source] : p.columns)
            late->waitFor(c->name);
        // A page already on screen is made at once.
        if (p.page->isVisible())
            late->build();
    }
    for (auto it = leftOvers.cbegin(); it != leftOvers.cend(); ++it)
        it.key()->then([pages = it.value(), made] {
            // One walk of the screen for all the pages of the design.
            const QSet<QString> shown = boundColumns(pages.front().page->window());
            for (const StandIns& p : pages)
                p.build(made, shown);
        });
}

} // namespace editor
