#include "CataloguePages.h"

#include "framework/BoundWidgets.h"
#include "framework/DetailGrid.h"
#include "parametros/ParametrosCatalog.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFormLayout>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSet>
#include <QStackedWidget>
#include <QTabWidget>
#include <algorithm>
#include <vector>

namespace editor {

namespace {

using parametros::StoredColumn;
using parametros::StoredForm;

// Blocks wider than this go in a single column (two columns fit the fixed window).
constexpr int kColumnWidth = 385;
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

// The controls of one page, gathered into blocks (group boxes and runs of ungrouped rows) that are
// laid out in columns once every control is known.
struct PageBlocks {
    QWidget* page = nullptr;
    std::vector<QWidget*> blocks;
    QHash<QString, QFormLayout*> boxes; // group path → form inside its box
    QFormLayout* loose = nullptr;       // the current run of ungrouped rows

    QFormLayout* formFor(const QString& group);
};

QFormLayout* makeForm(QWidget* owner) {
    auto* form = new QFormLayout(owner);
    form->setRowWrapPolicy(QFormLayout::WrapLongRows);
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    form->setContentsMargins(6, 4, 6, 4);
    form->setVerticalSpacing(3);
    return form;
}

QFormLayout* PageBlocks::formFor(const QString& group) {
    static const QRegularExpression nesting(QStringLiteral("\\s+/\\s+"));
    const QStringList path = group.trimmed().split(nesting, Qt::SkipEmptyParts);
    if (path.isEmpty()) {
        if (!loose) {
            auto* run = new QWidget;
            loose = makeForm(run);
            blocks.push_back(run);
        }
        return loose;
    }
    loose = nullptr;
    QFormLayout* form = nullptr;
    QString key;
    for (const QString& title : path) {
        key += QLatin1Char('/') + title;
        if (auto* known = boxes.value(key)) {
            form = known;
            continue;
        }
        auto* box = new QGroupBox(title);
        if (form)
            form->addRow(box);
        else
            blocks.push_back(box);
        form = makeForm(box);
        boxes.insert(key, form);
    }
    return form;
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

framework::DBEdit* makeEdit(const StoredColumn& c, db::RecordSet& table, const QString& field) {
    auto* edit = new framework::DBEdit;
    if (c.form == StoredForm::Text) {
        if (const int size = varcharSize(c.oracleType))
            edit->setMaxLength(size);
    } else {
        edit->setFixedWidth(kNumberWidth);
    }
    edit->setDataSource(&table, field);
    return edit;
}

framework::DBRadioGroup* makeRadioGroup(const StoredColumn& c, db::RecordSet& table) {
    auto* group = new framework::DBRadioGroup(c.captions.value(0));
    int chars = 0;
    for (const auto& choice : c.choices) {
        group->addItem(choice.caption, choice.value);
        chars += int(choice.caption.size());
    }
    const int n = int(c.choices.size());
    group->setColumns(chars <= 40 ? n : (n >= 4 ? 2 : 1));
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
    // Edits, numbers, spins and lists without fixed choices edit the stored value itself: a code shown
    // through a derived column needs its lookup to be translated back, which a plain edit cannot do.
    return makeEdit(c, table, c.name);
}

// Splits the blocks in two columns when they fit, keeping their order and balancing the heights.
void layOut(const PageBlocks& p) {
    QWidget* content = p.page->findChild<QWidget*>(p.page->objectName() + QStringLiteral("_Content"),
                                                   Qt::FindDirectChildrenOnly);
    if (!content || !content->layout())
        return;
    int widest = 0;
    std::vector<int> heights;
    for (QWidget* block : p.blocks) {
        const QSize hint = block->sizeHint();
        widest = std::max(widest, hint.width());
        heights.push_back(hint.height());
    }
    const int n = int(p.blocks.size());
    int split = n; // blocks before `split` go left
    if (n > 1 && widest <= kColumnWidth) {
        int total = 0;
        for (int h : heights)
            total += h;
        int left = 0, best = total;
        for (int i = 0; i < n; ++i) {
            const int worst = std::max(left, total - left);
            if (worst < best) {
                best = worst;
                split = i;
            }
            left += heights[std::size_t(i)];
        }
    }

    auto* inner = new QWidget;
    auto* row = new QHBoxLayout(inner);
    row->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout* column = nullptr;
    for (int i = 0; i < n; ++i) {
        if (i == 0 || i == split) {
            column = new QVBoxLayout;
            column->setSpacing(4);
            row->addLayout(column, 1);
        }
        column->addWidget(p.blocks[std::size_t(i)]);
    }
    for (int i = 0; i < row->count(); ++i)
        static_cast<QVBoxLayout*>(row->itemAt(i)->layout())->addStretch(1);

    auto* area = new QScrollArea;
    area->setObjectName(p.page->objectName() + QStringLiteral("_Catalogue"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setWidget(inner);
    // A control focused from elsewhere (a refused setting) is scrolled into view.
    QObject::connect(qApp, &QApplication::focusChanged, area, [area](QWidget*, QWidget* now) {
        if (now && area->widget() && area->widget()->isAncestorOf(now))
            area->ensureWidgetVisible(now);
    });
    // Above an inner tab control the page's own controls get a bounded band; alone they fill it.
    if (!p.page->findChildren<QTabWidget*>().isEmpty())
        area->setFixedHeight(std::min(inner->sizeHint().height() + 2, kUpperPanelHeight));
    content->layout()->addWidget(area);
}

// Every column a control of the pages already shows (the lookup findBoundControl does, once).
QSet<QString> boundColumns(QWidget* root) {
    QSet<QString> out;
    for (auto* w : root->findChildren<QWidget*>())
        for (const char* property : {"dataField", "storedField"}) {
            const QString field = w->property(property).toString();
            if (!field.isEmpty())
                out.insert(field.toUpper());
        }
    return out;
}

} // namespace

void CataloguePages::build(QTabWidget* pageControl, db::RecordSet& table) {
    const QSet<QString> bound = boundColumns(pageControl);
    PageFinder finder(pageControl);
    std::vector<PageBlocks> pages;
    QHash<QWidget*, std::size_t> pageIndex;

    for (const StoredColumn& c : parametros::ParametrosCatalog::instance().stored()) {
        if (c.tab.isEmpty() || c.tab == kTopPanel || c.controls.isEmpty() || bound.contains(c.name.toUpper()))
            continue;
        QWidget* page = finder.find(c.tab);
        if (!page)
            continue;
        if (!pageIndex.contains(page)) {
            pageIndex.insert(page, pages.size());
            pages.push_back(PageBlocks{page, {}, {}, nullptr});
        }
        PageBlocks& blocks = pages[pageIndex.value(page)];

        bool labelled = false;
        QWidget* control = makeControl(c, table, labelled);
        control->setObjectName(QStringLiteral("Catalogue_") + c.name);
        if (c.controls.value(0) != QLatin1String("shown"))
            framework::markWrites(control);
        QFormLayout* form = blocks.formFor(c.groups.value(0));
        if (labelled) {
            auto* label = new QLabel(c.captions.value(0));
            label->setBuddy(control);
            form->addRow(label, control);
        } else {
            form->addRow(control);
        }
    }
    for (const PageBlocks& p : pages)
        layOut(p);
}

} // namespace editor
