/*
 * Shows the list of companies with sales parameters and starts the editor or the comparison from
 * it. The screen owns one ParametrosRecord, and the editor works directly on that record's
 * MainTable, so the hooks set in the constructor serve both. Button clicks go through
 * framework::guarded; those that change data pass through runEditor, which creates an editor, runs
 * one operation, frees the editor and only then lets an error out. The functions at the end create
 * the screen for the host, either modal or kept alive in a shared list until it is released.
 */
#include "TF_ParametrosVenda.h"

#include "TF_ParametrosVendaDetalhe.h"
#include "dialogs/TF_ParametrosVendaComparar.h"
#include "framework/Abort.h"
#include "host/EntryPoints.h"
#include "host/GlobalLibrary.h"
#include "parametros/Defaults.h"
#include "parametros/Validation.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QHeaderView>
#include <QPointer>
#include <QShowEvent>
#include <QTableView>
#include <QToolButton>
#include <exception>
#include <memory>
#include <vector>

TF_ParametrosVenda* F_ParametrosVenda = nullptr;

namespace {
// A static inside the function is built on first use, so the hook can be set before any screen
// exists. All screens share it.
std::function<void(TF_ParametrosVendaDetalhe&)>& editorHook() {
    static std::function<void(TF_ParametrosVendaDetalhe&)> hook;
    return hook;
}
} // namespace

TF_ParametrosVenda::TF_ParametrosVenda(db::Connection& connection, QWidget* parent)
    : TCF_EntryGridXE(parent), m_record(new parametros::ParametrosRecord(connection, this)) {
    setObjectName(QStringLiteral("F_ParametrosVenda"));
    setWindowTitle(QStringLiteral("Parâmetros Módulo de Vendas"));

    setMainTable(&m_record->MainTable, {{QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Empresa")},
                                        {QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Razão Social")}});
    cxGridParametros = DBGrid1;
    // One Qt view plays both the grid and its table view, under the table view's name.
    cxGridParametros->setObjectName(QStringLiteral("cxGridParametrosDBTV"));
    cxGridParametros->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    cxGridParametros->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // Cells are not edited in place; a double click opens the editor instead.
    cxGridParametros->setEditTriggers(QAbstractItemView::NoEditTriggers);

    btnFiltro->setVisible(false);
    btnImprime->setVisible(false);
    btnComparar = addToolButton(QStringLiteral("btnComparar"), QStringLiteral("Co&mparar"),
                                QStringLiteral("Compara os parâmetros de duas empresas"));
    // Beside "&Localiza", before the separator of "&Sair".
    if (auto* bar = qobject_cast<QBoxLayout*>(ToolBar1->layout())) {
        // The position is worked out after the removal. btnImprime is hidden but still in the
        // layout, so it can serve as the anchor: at index 6 it puts the button at 7.
        bar->removeWidget(btnComparar);
        bar->insertWidget(bar->indexOf(btnImprime) + 1, btnComparar);
    }
    // Both signals are needed: the row count changes when the list is read, and the editing state
    // changes without a new read.
    connect(&m_record->MainTable, &db::RecordSet::layoutReset, this,
            &TF_ParametrosVenda::updateCompareButton);
    connect(&m_record->MainTable, &db::RecordSet::stateChanged, this,
            &TF_ParametrosVenda::updateCompareButton);
    updateCompareButton();
    m_record->refreshButtons = [this] { updateButtonStates(); };
    m_record->afterInsertSteps = [](db::RecordSet& rs) { parametros::applyInsertDefaults(rs); };
    // The validation reads and focuses through the editor that is saving, when there is one.
    m_record->beforePostSteps = [this](db::RecordSet& rs) {
        // m_editor is a QPointer, so this is null once the editor has been freed, and the
        // validation then runs without one.
        parametros::ValidationContext context{rs, rs.connection(), m_editor.data()};
        parametros::MainTableBeforePost(context);
    };
    // While an editor is open its memo is asked first, since it can hold text that has not reached
    // the column yet.
    m_record->dadosAdicionaisDanfe = [this] {
        return m_editor ? m_editor->dadosAdicionaisDanfe()
                        : m_record->MainTable.asString(QStringLiteral("DADOS_ADICIONAIS_DANFE"));
    };

    // The handler pointer is copied into the inner lambda, so the connection does not depend on
    // this local helper. Errors rethrown by runEditor end up in the guard here.
    const auto on = [this](QToolButton* b, void (TF_ParametrosVenda::*handler)()) {
        connect(b, &QToolButton::clicked, this,
                [this, handler] { framework::guarded(this, [&] { (this->*handler)(); }); });
    };
    on(btnNovo, &TF_ParametrosVenda::btnNovoClick);
    on(btnAltera, &TF_ParametrosVenda::btnAlteraClick);
    on(btnExclui, &TF_ParametrosVenda::btnExcluiClick);
    on(btnLocaliza, &TF_ParametrosVenda::btnLocalizaClick);
    on(btnComparar, &TF_ParametrosVenda::btnCompararClick);
    connect(cxGridParametros, &QTableView::doubleClicked, this,
            [this] { framework::guarded(this, [this] { cxGridParametrosDBTVDblClick(); }); });
    FormCreate();
}

// The global is cleared only if it still points here, because a screen created later may have
// taken it over.
TF_ParametrosVenda::~TF_ParametrosVenda() {
    if (F_ParametrosVenda == this)
        F_ParametrosVenda = nullptr;
}

void TF_ParametrosVenda::setEditorHook(std::function<void(TF_ParametrosVendaDetalhe&)> hook) {
    editorHook() = std::move(hook);
}

// Spontaneous events come from the window system, such as restoring a minimized window. They do
// not read the list again, which would happen on each restore otherwise.
void TF_ParametrosVenda::showEvent(QShowEvent* event) {
    TCF_EntryGridXE::showEvent(event);
    if (!event->spontaneous())
        framework::guarded(this, [this] { btnLocalizaClick(); });
}

void TF_ParametrosVenda::btnLocalizaClick() {
    // The user's restrictions are read with the list, so "&Novo" and "&Exclui" follow them.
    readRestrictions();
    m_record->openMainTable();
    updateButtonStates();
}

// Comparing needs an open list with at least two rows and no edit under way: one company leaves
// the button off, two turn it on.
void TF_ParametrosVenda::updateCompareButton() {
    const db::RecordSet& t = m_record->MainTable;
    btnComparar->setEnabled(t.isOpen() && !t.isEditing() && t.rowCount() >= 2);
}

void TF_ParametrosVenda::btnCompararClick() {
    // The method is public and can be called without the button, so the condition is checked
    // again.
    if (!btnComparar->isEnabled())
        return;
    TF_ParametrosVendaComparar comparison(m_record->MainTable, this);
    comparison.exec();
}

// Called from the editor's constructor. No detach is needed, as the QPointer becomes null when the
// editor is destroyed.
void TF_ParametrosVenda::attachEditor(TF_ParametrosVendaDetalhe* editor) {
    m_editor = editor;
}

void TF_ParametrosVenda::runEditor(const std::function<void(TF_ParametrosVendaDetalhe&)>& operation,
                                   bool refresh) {
    // Holds the operation's error while the editor is freed and the list is read again.
    std::exception_ptr error;
    {
        auto editor = std::make_unique<TF_ParametrosVendaDetalhe>(*this, this);
        F_ParametrosVendaDetalhe = editor.get();
        try {
            // Inside the try, so an exception from the hook is treated like one from the
            // operation.
            if (editorHook())
                editorHook()(*editor);
            operation(*editor);
        } catch (...) {
            error = std::current_exception();
        }
    } // the editor is released (and the global cleared) here, before anything is reported
    // The list is read again even after a failed operation. If this read fails too, its error is
    // kept only when there is no earlier one, so the first cause is what gets reported.
    if (refresh) {
        try {
            btnLocalizaClick();
        } catch (...) {
            if (!error)
                error = std::current_exception();
        }
    }
    if (error)
        std::rethrow_exception(error);
}

void TF_ParametrosVenda::btnNovoClick() {
    if (notInsert)
        return;
    runEditor([this](TF_ParametrosVendaDetalhe& e) { e.NovoRegistro(m_record->MainTable); }, true);
}

void TF_ParametrosVenda::btnAlteraClick() {
    // A double click on the grid also lands here, and an empty list has no row to edit.
    if (m_record->MainTable.isEmpty())
        return;
    runEditor([this](TF_ParametrosVendaDetalhe& e) { e.AlteraRegistro(m_record->MainTable); }, true);
}

void TF_ParametrosVenda::btnExcluiClick() {
    if (notDelete || m_record->MainTable.isEmpty())
        return;
    // The deleted row has already left MainTable: no re-read.
    runEditor([this](TF_ParametrosVendaDetalhe& e) { e.ExcluiRegistro(m_record->MainTable, true, 0); },
              false);
}

namespace editor {

namespace {
// Modeless screens stay alive, hidden after closing, until LibExit or the end of the application,
// whichever comes first.
std::vector<QPointer<TF_ParametrosVenda>>& modelessScreens() {
    // QPointer entries turn null if a screen is deleted elsewhere, so releasing them later does
    // not delete it twice.
    static std::vector<QPointer<TF_ParametrosVenda>> screens;
    return screens;
}

void releaseModelessScreens() {
    // The routine lives in this library: Qt must not call it once the host has unloaded it.
    qRemovePostRoutine(&releaseModelessScreens);
    for (auto& s : modelessScreens())
        delete s.data();
    // Emptying the list also makes the next modeless screen register the exit routine again.
    modelessScreens().clear();
}
} // namespace

void registerListScreen() {
    host::setListScreenRunner(&runListScreen, &releaseModelessScreens);
}

void runListScreen(bool modal) {
    if (!Global_Library)
        return; // Ex_F_ParametrosVenda refuses to run without a session first
    if (modal) {
        // exec() returns when the screen closes; the unique_ptr then frees it, and its destructor
        // clears the global.
        auto screen = std::make_unique<TF_ParametrosVenda>(Global_Library->DBXConnection);
        F_ParametrosVenda = screen.get();
        screen->exec();
        return;
    }
    auto* screen = new TF_ParametrosVenda(Global_Library->DBXConnection);
    F_ParametrosVenda = screen;
    // Tested before the screen is added, so only the first one registers the routine; a second
    // finds one entry and skips it.
    if (modelessScreens().empty())
        qAddPostRoutine(&releaseModelessScreens);
    modelessScreens().emplace_back(screen);
    screen->show();
}

} // namespace editor
