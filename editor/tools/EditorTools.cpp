#include "EditorTools.h"

#include "SettingsFileActions.h"

#include "editor/TF_ParametrosVendaDetalhe.h"
#include "framework/Abort.h"
#include "framework/BoundWidgets.h"
#include "framework/DetailGrid.h"
#include "framework/Highlight.h"
#include "framework/PropertyGrid.h"
#include "parametros/SettingIndex.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCompleter>
#include <QHeaderView>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QStandardItemModel>
#include <QTreeView>

namespace editor {

namespace {
constexpr int kColumnRole = Qt::UserRole + 1;
}

EditorTools::EditorTools(TF_ParametrosVendaDetalhe& editor) : QObject(&editor), m_editor(editor) {
    setObjectName(QStringLiteral("EditorTools"));

    m_box = new QLineEdit;
    m_box->setObjectName(QStringLiteral("edtLocalizarConfiguracao"));
    m_box->setPlaceholderText(QStringLiteral("Localizar configuração (Ctrl+F)"));
    m_box->setToolTip(QStringLiteral("Localiza uma configuração pelo nome, grupo, aba ou coluna"));
    m_box->setClearButtonEnabled(true);
    m_box->setFixedWidth(250);
    editor.addTrailingToolWidget(m_box);

    m_button = new QPushButton(QStringLiteral("Ferramentas"));
    m_button->setObjectName(QStringLiteral("btnFerramentas"));
    m_button->setFlat(true);
    m_button->setFocusPolicy(Qt::NoFocus);
    m_menu = new QMenu(m_button);
    m_menu->setObjectName(QStringLiteral("mnuFerramentas"));
    m_button->setMenu(m_menu);
    editor.addTrailingToolWidget(m_button);

    m_results = new QStandardItemModel(this);
    m_completer = new QCompleter(m_results, this);
    m_completer->setObjectName(QStringLiteral("cmpLocalizarConfiguracao"));
    m_completer->setWidget(m_box);
    m_completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    m_completer->setMaxVisibleItems(14);
    auto* popup = new QTreeView;
    popup->setObjectName(QStringLiteral("lstLocalizarConfiguracao"));
    popup->setRootIsDecorated(false);
    popup->setHeaderHidden(true);
    popup->setUniformRowHeights(true);
    popup->setSelectionBehavior(QAbstractItemView::SelectRows);
    popup->setMinimumWidth(620);
    m_completer->setPopup(popup);
    popup->header()->setStretchLastSection(true);

    connect(m_box, &QLineEdit::textEdited, this, [this](const QString& text) { refreshResults(text); });
    connect(m_box, &QLineEdit::returnPressed, this, [this] { chooseFirst(); });
    connect(m_completer, qOverload<const QModelIndex&>(&QCompleter::activated), this,
            [this](const QModelIndex& index) {
                const QString column = index.siblingAtColumn(0).data(kColumnRole).toString();
                framework::guarded(&m_editor, [&] { goToSetting(column); });
            });

    auto* find = new QShortcut(QKeySequence::Find, &editor);
    find->setObjectName(QStringLiteral("sctLocalizarConfiguracao"));
    find->setContext(Qt::WindowShortcut);
    connect(find, &QShortcut::activated, this, [this] {
        m_box->setFocus(Qt::ShortcutFocusReason);
        m_box->selectAll();
    });
    addAction(QStringLiteral("actLocalizarConfiguracao"), QStringLiteral("Localizar configuração"), false,
              [this] {
                  m_box->setFocus(Qt::ShortcutFocusReason);
                  m_box->selectAll();
              })
        ->setShortcut(QKeySequence::Find);
    addSettingsFileActions(*this, editor);
}

QAction* EditorTools::addAction(const QString& objectName, const QString& text, bool writes,
                                std::function<void()> run) {
    auto* action = m_menu->addAction(text);
    action->setObjectName(objectName);
    // The shortcut belongs to the editor's own shortcut; the menu only shows it.
    action->setShortcutContext(Qt::WidgetShortcut);
    if (writes)
        framework::markWrites(action);
    connect(action, &QAction::triggered, this,
            [this, run = std::move(run)] { framework::guarded(&m_editor, [&] { run(); }); });
    return action;
}

QStringList EditorTools::resultsFor(const QString& text) {
    refreshResults(text);
    QStringList columns;
    for (int r = 0; r < m_results->rowCount(); ++r)
        columns << m_results->item(r, 0)->data(kColumnRole).toString();
    return columns;
}

void EditorTools::refreshResults(const QString& text) {
    const auto matches = parametros::SettingIndex::instance().find(text);
    m_results->clear();
    for (const auto& m : matches) {
        auto* caption = new QStandardItem(m.caption);
        caption->setData(m.column->name, kColumnRole);
        caption->setToolTip(m.column->name);
        auto* path = new QStandardItem(m.path);
        path->setForeground(QColor(90, 90, 90));
        m_results->appendRow({caption, path});
    }
    if (matches.empty()) {
        m_completer->popup()->hide();
        return;
    }
    auto* view = static_cast<QTreeView*>(m_completer->popup());
    view->setColumnWidth(0, 320);
    m_completer->complete(QRect(0, 0, 620, m_box->height()));
}

void EditorTools::chooseFirst() {
    QAbstractItemView* popup = m_completer->popup();
    QModelIndex chosen = popup->isVisible() ? popup->currentIndex() : QModelIndex();
    if (!chosen.isValid() && m_results->rowCount() > 0)
        chosen = m_results->index(0, 0);
    if (!chosen.isValid())
        return;
    popup->hide();
    const QString column = chosen.siblingAtColumn(0).data(kColumnRole).toString();
    framework::guarded(&m_editor, [&] { goToSetting(column); });
}

bool EditorTools::goToSetting(const QString& column) {
    m_completer->popup()->hide();
    QWidget* control = m_editor.focusBoundControl(column);
    if (!control)
        return false;
    if (auto* grid = qobject_cast<framework::PropertyGrid*>(control)) {
        // Readers' grids take no focus, yet the row is opened and selected for them too.
        if (!grid->hasFocus())
            grid->focusField(column);
        framework::markBriefly(grid->viewport(), grid->rowRect(column));
    } else {
        framework::markBriefly(control);
    }
    return true;
}

} // namespace editor
