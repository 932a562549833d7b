/*
 * Adds a setting search box and a tools menu to the parameters editor. Each edit of the box's text
 * queries the shared SettingIndex, refills the SettingResults model and opens the completer's
 * popup over it. Picking a result or pressing Enter turns the row into a column name, which
 * goToSetting uses to focus and mark the control for that column. Menu entries run through
 * framework::guarded, so an exception in one ends in an error box. Copying from another company
 * works only while the record is in Insert state and leaves the copy unsaved.
 */
#include "EditorTools.h"

#include "SettingsFileActions.h"

#include "dialogs/TF_ParametrosVendaHistorico.h"
#include "editor/ChildListPanel.h"
#include "editor/TF_ParametrosVenda.h"
#include "editor/TF_ParametrosVendaDetalhe.h"
#include "framework/Abort.h"
#include "framework/BoundWidgets.h"
#include "framework/DetailGrid.h"
#include "framework/GlobalForm.h"
#include "framework/Highlight.h"
#include "framework/PropertyGrid.h"
#include "host/MessageService.h"
#include "parametros/RecordCopy.h"
#include "parametros/SettingIndex.h"
#include "parametros/SettingText.h"

#include <QAbstractItemView>
#include <QAbstractTableModel>
#include <QAction>
#include <QColor>
#include <QCompleter>
#include <QHeaderView>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTreeView>

namespace editor {

namespace {
// Gives the column name behind a result. It answers the same in both cells of a row and lies above
// Qt::UserRole, clear of Qt's own roles.
constexpr int kColumnRole = Qt::UserRole + 1;
constexpr int kMostResults = 40;
} // namespace

// The results of the setting search: caption and tab path, the column name behind them. A plain
// table over the matches, so a keystroke costs one reset and no item allocations.
class SettingResults final : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    // The reset invalidates every index handed out before, including the popup's current one,
    // which is why refreshResults selects a row again afterwards.
    void setMatches(std::vector<parametros::SettingMatch> matches) {
        beginResetModel();
        m_matches = std::move(matches);
        endResetModel();
    }
    // The row is not checked: callers must pass 0 to rowCount() - 1, as the loop in resultsFor
    // does.
    QString columnAt(int row) const { return m_matches[std::size_t(row)].column->name; }
    // The popup is a tree view and asks for the children of each row; answering 0 for a valid
    // parent keeps the list flat.
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(m_matches.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rowCount())
            return {};
        const parametros::SettingMatch& m = m_matches[std::size_t(index.row())];
        switch (role) {
        // QCompleter reads EditRole by default, so both roles give the same text.
        case Qt::DisplayRole:
        case Qt::EditRole:
            return index.column() == 0 ? m.caption : m.path;
        case Qt::ToolTipRole:
            return m.column->name;
        // The path is greyed; an empty variant leaves the caption in the view's normal colour.
        case Qt::ForegroundRole:
            return index.column() == 1 ? QVariant(QColor(90, 90, 90)) : QVariant();
        case kColumnRole:
            return m.column->name;
        default:
            return {};
        }
    }

private:
    std::vector<parametros::SettingMatch> m_matches;
};

EditorTools::EditorTools(TF_ParametrosVendaDetalhe& editor) : QObject(&editor), m_editor(editor) {
    setObjectName(QStringLiteral("EditorTools"));

    m_box = new QLineEdit;
    m_box->setObjectName(QStringLiteral("edtLocalizarConfiguracao"));
    m_box->setPlaceholderText(QStringLiteral("Localizar configuração (Ctrl+F)"));
    m_box->setToolTip(QStringLiteral("Localiza uma configuração pelo nome, grupo, aba ou coluna"));
    m_box->setClearButtonEnabled(true);
    m_box->setFixedWidth(250);
    framework::markKeepsEnter(m_box);
    editor.addTrailingToolWidget(m_box);

    m_button = new QPushButton(QStringLiteral("Ferramentas"));
    m_button->setObjectName(QStringLiteral("btnFerramentas"));
    m_button->setFlat(true);
    // Without focus the button cannot pull it away from the field being edited when the menu is
    // opened.
    m_button->setFocusPolicy(Qt::NoFocus);
    m_menu = new QMenu(m_button);
    m_menu->setObjectName(QStringLiteral("mnuFerramentas"));
    m_button->setMenu(m_menu);
    editor.addTrailingToolWidget(m_button);

    m_results = new SettingResults(this);
    // textEdited fires for the user's typing but not for setText, so filling the box from code
    // opens no popup.
    connect(m_box, &QLineEdit::textEdited, this, [this](const QString& text) { refreshResults(text); });
    connect(m_box, &QLineEdit::returnPressed, this, [this] { chooseFirst(); });

    auto* find = new QShortcut(QKeySequence::Find, &editor);
    find->setObjectName(QStringLiteral("sctLocalizarConfiguracao"));
    find->setContext(Qt::WindowShortcut);
    connect(find, &QShortcut::activated, this, [this] {
        m_box->setFocus(Qt::ShortcutFocusReason);
        m_box->selectAll();
    });
    // The menu entry shows the same keys as the shortcut above. addAction narrows its shortcut
    // context, because two active owners of Ctrl+F would make Qt report an ambiguous activation
    // instead of running either.
    addAction(QStringLiteral("actLocalizarConfiguracao"), QStringLiteral("Localizar configuração"), false,
              [this] {
                  m_box->setFocus(Qt::ShortcutFocusReason);
                  m_box->selectAll();
              })
        ->setShortcut(QKeySequence::Find);
    m_menu->addSeparator();
    addAction(QStringLiteral("actHistorico"), QStringLiteral("Histórico de alterações..."), false,
              [this] { showHistory(); });
    m_copy = addAction(QStringLiteral("actCopiarEmpresa"), QStringLiteral("Copiar de outra empresa..."), true,
                       [this] { copyFromAnotherCompany(); });
    // Only a new record is filled from another company's.
    connect(m_menu, &QMenu::aboutToShow, this, [this] {
        // Worked out each time the menu opens, since the record's state changes while the editor
        // lives. copyFromAnotherCompany tests the state again for itself.
        m_copy->setVisible(m_editor.MainTable && m_editor.MainTable->state() == db::RecordState::Insert);
    });
    // Comes last because it appends to m_menu through addAction, which must exist by now; its
    // entries end up at the bottom.
    addSettingsFileActions(*this, editor);
}

// MainTable must be set. A null company code is passed on as 0, and exec() blocks until the dialog
// is closed.
void EditorTools::showHistory() {
    db::RecordSet& t = *m_editor.MainTable;
    TF_ParametrosVendaHistorico history(t.connection(), t.value(QStringLiteral("CODIGO_EMPRESA")).toDouble(),
                                        &m_editor);
    history.exec();
}

// Offers the companies whose rows the record set already holds, copies the chosen row into the new
// one, shows the result and then brings over the observation. Backing out at the list leaves the
// record as it was.
void EditorTools::copyFromAnotherCompany() {
    db::RecordSet& t = *m_editor.MainTable;
    if (t.state() != db::RecordState::Insert)
        return;
    const int companyField = t.requireField(QStringLiteral("CODIGO_EMPRESA"));
    QStringList companies;
    // One entry is added per row, so a position in this list is also a row number; skipping a row
    // here would make sourceRow point at the wrong company.
    for (int row = 0; row < t.rowCount(); ++row)
        companies << QString::number(qint64(t.valueAt(row, companyField).toDouble()));
    // Also keeps the query below from getting an empty IN () list, which is not valid SQL.
    if (companies.isEmpty()) {
        host::showMessage(host::MessageKind::Information, QStringLiteral("Informação"),
                          QStringLiteral("Nenhuma empresa possui parâmetros cadastrados para copiar."));
        return;
    }
    // The companies the list shows (and so the user may see), as formatted numbers.
    const QVariant chosen = editor::searchForList(
        QStringLiteral("SELECT E.CODIGO_EMPRESA, E.RAZAO_SOCIAL FROM VORDA_FIS.EMPRESA E "
                       "WHERE E.CODIGO_EMPRESA IN (") +
            companies.join(QStringLiteral(", ")) + QStringLiteral(")"),
        1, 2, 0);
    if (chosen.isNull())
        return;
    // Both sides are formatted through qint64, so the texts compare exactly: with companies 3, 7
    // and 12, choosing 7 gives row 1. A number that is not in the list gives -1.
    const int sourceRow = int(companies.indexOf(QString::number(qint64(chosen.toDouble()))));
    if (sourceRow < 0)
        return;
    const parametros::CopyOutcome outcome = parametros::copyIntoNewRow(t, sourceRow);
    const QVariant observation = parametros::storedObservation(t.connection(), chosen.toDouble());
    // The screen shows the copied row as it shows a row read in: rules as read, lists, captions.
    m_editor.showRowAgain();
    // The observation lives in its own record set, so copying the row does not bring it. A null
    // one leaves the present text alone.
    db::RecordSet& obs = m_editor.owner().Parametros().Q_ObservacaoBloqueioDevolucao;
    if (obs.isEditing() && !observation.isNull())
        obs.setValue(QStringLiteral("OBSERVACAO"), observation);
    QString text =
        QStringLiteral("%1 configurações copiadas da empresa %2. O registro ainda não foi gravado.")
            .arg(outcome.copied)
            .arg(companies[sourceRow]);
    // Columns that were not copied are named by caption; one that the catalog does not know is
    // left out of the message.
    if (!outcome.leftOut.isEmpty()) {
        QStringList captions;
        for (const QString& column : outcome.leftOut)
            if (const auto* c = parametros::ParametrosCatalog::instance().findStored(column))
                captions << parametros::settingCaption(*c);
        // The two-argument arg fills both places in one pass, so a percent sign with a digit
        // inside a caption is not taken for a place marker.
        text += QStringLiteral("\n\nNão copiadas por pertencerem à empresa %1: %2.")
                    .arg(companies[sourceRow], captions.join(QStringLiteral("; ")));
    }
    host::showMessage(host::MessageKind::Information, QStringLiteral("Informação"), text);
}

QCompleter& EditorTools::completer() {
    // Made with the first search: an editor whose user never searches does not pay for the list.
    if (m_completer)
        return *m_completer;
    m_completer = new QCompleter(m_results, this);
    m_completer->setObjectName(QStringLiteral("cmpLocalizarConfiguracao"));
    // setWidget is used instead of QLineEdit::setCompleter, so the line edit does not drive the
    // completer itself: this class decides when the popup opens and what Enter does.
    m_completer->setWidget(m_box);
    // SettingIndex has already done the matching. The completer's own filter would drop results
    // whose caption does not begin with the typed text, such as those found by tab or column.
    m_completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    m_completer->setMaxVisibleItems(14);
    auto* popup = new QTreeView;
    popup->setObjectName(QStringLiteral("lstLocalizarConfiguracao"));
    popup->setRootIsDecorated(false);
    popup->setHeaderHidden(true);
    popup->setUniformRowHeights(true);
    popup->setSelectionBehavior(QAbstractItemView::SelectRows);
    popup->setMinimumWidth(620);
    // The completer takes ownership of the view and gives it its model here. The header calls
    // below need that model, because section 0 does not exist before it.
    m_completer->setPopup(popup);
    popup->header()->setStretchLastSection(true);
    popup->header()->setSectionResizeMode(0, QHeaderView::Fixed);
    // Of the 620 pixels, the caption takes a fixed 320 and the stretched path column gets the
    // rest, about 300.
    popup->setColumnWidth(0, 320);

    connect(m_completer, qOverload<const QModelIndex&>(&QCompleter::activated), this,
            [this](const QModelIndex& index) {
                const QString column = index.siblingAtColumn(0).data(kColumnRole).toString();
                framework::guarded(&m_editor, [&] { goToSetting(column); });
            });
    return *m_completer;
}

QAction* EditorTools::addAction(const QString& objectName, const QString& text, bool writes,
                                std::function<void()> run) {
    // A child of the menu, so the editor's read-only mode finds it with its other controls.
    auto* action = new QAction(text, m_menu);
    m_menu->addAction(action);
    action->setObjectName(objectName);
    // The shortcut belongs to the editor's own shortcut; the menu only shows it.
    action->setShortcutContext(Qt::WidgetShortcut);
    if (writes)
        framework::markWrites(action);
    // The connection owns `run`, so the callable lives as long as the connection does; whatever it
    // captures by reference must live as long too.
    connect(action, &QAction::triggered, this,
            [this, run = std::move(run)] { framework::guarded(&m_editor, [&] { run(); }); });
    return action;
}

// Goes through the same refresh as typing, so it also opens or hides the popup. At most
// kMostResults names come back.
QStringList EditorTools::resultsFor(const QString& text) {
    refreshResults(text);
    QStringList columns;
    for (int r = 0; r < m_results->rowCount(); ++r)
        columns << m_results->columnAt(r);
    return columns;
}

void EditorTools::refreshResults(const QString& text) {
    m_results->setMatches(parametros::SettingIndex::instance().find(text, kMostResults));
    QAbstractItemView* view = completer().popup();
    if (m_results->rowCount() == 0) {
        view->hide();
        return;
    }
    // The rectangle is in the box's coordinates: its height puts the popup below the box, and its
    // width of 620 replaces the box's own 250.
    completer().complete(QRect(0, 0, 620, m_box->height()));
    // Enter takes the first result unless the user moved to another.
    view->setCurrentIndex(view->model()->index(0, 0));
}

// Enter takes the popup's current row while it is visible, otherwise the first match of the last
// search; with no matches it does nothing.
void EditorTools::chooseFirst() {
    QAbstractItemView* popup = completer().popup();
    QModelIndex chosen = popup->isVisible() ? popup->currentIndex() : QModelIndex();
    if (!chosen.isValid() && m_results->rowCount() > 0)
        chosen = m_results->index(0, 0);
    if (!chosen.isValid())
        return;
    popup->hide();
    // Read through the role, not columnAt, because the index may belong to the completion model or
    // to m_results, and both answer the role.
    const QString column = chosen.siblingAtColumn(0).data(kColumnRole).toString();
    framework::guarded(&m_editor, [&] { goToSetting(column); });
}

bool EditorTools::goToSetting(const QString& column) {
    // Tests the pointer instead of calling completer(), so a jump made without a search does not
    // create the popup.
    if (m_completer)
        m_completer->popup()->hide();
    QWidget* control = m_editor.focusBoundControl(column);
    if (!control)
        return false;
    // A property grid shows many settings in one widget, so only the setting's row is marked, in
    // viewport coordinates, instead of the whole control.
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
