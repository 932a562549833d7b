/*
 * Keeps one company's delivery-date settings: a week table of hour limits and day counts, a
 * maximum number of days and a list of exempt users. The switch in the main record decides whether
 * the week table is used. When it is on, aplicaRegraDataEntrega calls montaAbas, which reads the
 * tab list and rebuilds the tab bar, and tabControlDataEntregaChange then opens the week table for
 * the current tab's key. That key means a sales region, a product line or a delivery window,
 * depending on the kind stored in the main record, and scopeOf puts it in the matching one of
 * three parameters. The general rows and the exceptions are written by SQL blocks run directly on
 * the connection, so the tabs are rebuilt after each of them.
 */
#include "TabDataEntrega.h"

#include "ChildListPanel.h"

#include "DataEntregaSql.h"
#include "EditorTabs.h"
#include "TF_ParametrosVendaDetalhe.h"
#include "db/Query.h"
#include "db/RecordSetModel.h"
#include "db/RecordStore.h"
#include "framework/Abort.h"
#include "framework/BoundWidgets.h"
#include "framework/DBGrid.h"
#include "framework/SearchDialog.h"
#include "host/MessageService.h"
#include "host/SharedRoutines.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>

namespace editor {

namespace {

// The company, region, line and window names serve both as column names and as query parameter
// names, so a change here must match the SQL texts on both counts.
const QString kCodigoEmpresa = QStringLiteral("CODIGO_EMPRESA");
const QString kValidar = QStringLiteral("VALIDAR_DATA_ENTREGA_PEDIDO");
const QString kTipo = QStringLiteral("TIPO_VALIDACAO_DATA_ENTREGA");
const QString kRegiao = QStringLiteral("SEQUENCIAL_REGIAO_VENDA");
const QString kLinha = QStringLiteral("SEQUENCIAL_LINHA");
const QString kJanela = QStringLiteral("ID_JANELA_ENTREGA");

// Returns a reference so that the constructor can bind its reference members in the initialiser
// list. The set is created with the tab as its owner, so callers do not delete it.
db::RecordSet& newSet(QObject* owner, db::Connection& c, const QString& name) {
    auto* rs = new db::RecordSet(c, owner);
    rs->setObjectName(name);
    return *rs;
}

} // namespace

// The result is ordered region, line, window. Kind "R" with key 7 gives {7, 0, 0} and "J" gives
// {0, 0, 7}. Key 0 gives three zeros whatever the kind, which is how the general table is
// addressed.
DataEntregaTab::Scope DataEntregaTab::scopeOf(const QString& kind, double key) {
    // The kind says which of the three scope keys is given; the other two are 0.
    if (kind == QLatin1String("R"))
        return {key, 0, 0};
    if (kind == QLatin1String("J"))
        return {0, 0, key};
    // Any kind other than "R" and "J" is treated as a product line, "L" included.
    return {0, key, 0};
}

// The record sets are prepared before the widgets, because buildValidar hands the week table to
// its grid and buildExcecoes dereferences m_users. The editor's MainTable must already exist,
// since both sets take their connection from it.
DataEntregaTab::DataEntregaTab(TF_ParametrosVendaDetalhe& editor)
    : QObject(&editor), Q_TabelaHorariosDataEntrega(newSet(this, editor.MainTable->connection(),
                                                           QStringLiteral("Q_TabelaHorariosDataEntrega"))),
      Q_DescricaoAbaDataEntrega(
          newSet(this, editor.MainTable->connection(), QStringLiteral("Q_DescricaoAbaDataEntrega"))),
      m_editor(editor) {
    setObjectName(QStringLiteral("DataEntregaTab"));
    setUpWeekTable();
    Q_DescricaoAbaDataEntrega.setSql(dataentrega::descricaoAbaSql());
    setUpExemptUsers();
    buildValidar();
    buildDiasMaximo();
    buildExcecoes();
}

void DataEntregaTab::setUpWeekTable() {
    db::RecordSet& t = Q_TabelaHorariosDataEntrega;
    t.setSql(dataentrega::tabelaHorariosSql());
    // Edited rows go back to this table, because the select behind the grid is a union and not a
    // plain read of one table.
    t.setUpdateTable(QStringLiteral("VORDA_VEN.PARAMETROS_DT_ENTREGA_PED"));
    // Columns read through the union keep their table's types.
    t.setTypeHints({{QStringLiteral("ID_PARAMETROS_DT_ENTREGA_PED"), QStringLiteral("NUMBER(10,0)")},
                    {kCodigoEmpresa, QStringLiteral("NUMBER(5,0)")},
                    {QStringLiteral("DIA_SEMANA"), QStringLiteral("NUMBER(1,0)")},
                    {QStringLiteral("ATE_HORARIO"), QStringLiteral("NUMBER")},
                    {QStringLiteral("ATE_NUMERO_DIAS"), QStringLiteral("NUMBER(4,0)")},
                    {QStringLiteral("APOS_HORARIO"), QStringLiteral("NUMBER")},
                    {QStringLiteral("APOS_NUMERO_DIAS"), QStringLiteral("NUMBER(4,0)")},
                    {kRegiao, QStringLiteral("NUMBER(10,0)")},
                    {kLinha, QStringLiteral("NUMBER(10,0)")},
                    {kJanela, QStringLiteral("NUMBER(10,0)")},
                    {QStringLiteral("DESC_ATE_HORARIO"), QStringLiteral("VARCHAR2(5)")},
                    {QStringLiteral("DESC_APOS_HORARIO"), QStringLiteral("VARCHAR2(5)")},
                    {QStringLiteral("DESCRICAO_SEMANA"), QStringLiteral("VARCHAR2(20)")}});
    // The key and field flags are set in afterOpen because the set is closed and opened again at
    // each tab change, so every opening gets them anew.
    t.afterOpen = [](db::RecordSet& rs) {
        db::SetFlagKey(rs, {QStringLiteral("ID_PARAMETROS_DT_ENTREGA_PED")});
        db::SetFlagField(rs,
                         {QStringLiteral("DESC_ATE_HORARIO"), QStringLiteral("DESC_APOS_HORARIO"),
                          QStringLiteral("DESCRICAO_SEMANA")},
                         {});
    };
    // The "after" columns and the numeric hour are filled in here, so a row gets them whether the
    // user posts it or a tab change does.
    t.beforePost = [this](db::RecordSet& rs) { weekBeforePost(rs); };
    t.afterPost = [](db::RecordSet& rs) { db::applyPosted(rs); };
}

// Has to run before buildExcecoes, whose grid is built on *m_users.
void DataEntregaTab::setUpExemptUsers() {
    // Written by its own buttons: its table, key and new-row numbering are declared with the editor's lists.
    m_users = m_editor.childSet(QStringLiteral("Q_ExcecoesUsuarioDataEntrega"));
}

// Builds the switch, the exception buttons, the kind selector, the tab bar and the week grid. No
// data is loaded here: the week table is opened later, through the tab handler. The page must
// carry a QVBoxLayout, as the cast gives null for any other layout.
void DataEntregaTab::buildValidar() {
    QWidget* content =
        EditorTabs::page(m_editor.PageControl1, QStringLiteral("TS_ValidarDataEntrega_Content"));
    auto* layout = qobject_cast<QVBoxLayout*>(content->layout());

    cxDBCheckBox1 = new framework::DBCheckBox(QStringLiteral("Ativar"));
    cxDBCheckBox1->setObjectName(QStringLiteral("cxDBCheckBox1"));
    cxDBCheckBox1->setDataSource(m_editor.MainTable, kValidar);
    framework::markWrites(cxDBCheckBox1);
    // The box has written the record by the time this runs (its own connection comes first).
    connect(cxDBCheckBox1, &QAbstractButton::clicked, this,
            [this] { framework::guarded(&m_editor, [this] { cxDBCheckBox1PropertiesEditValueChanged(); }); });
    layout->addWidget(cxDBCheckBox1);

    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("pnlExcecaoDataEntrega"));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    btnAdicionarExcecaoRegiaoVenda = new QPushButton(QStringLiteral("A&diciona Exceções"));
    btnAdicionarExcecaoRegiaoVenda->setObjectName(QStringLiteral("btnAdicionarExcecaoRegiaoVenda"));
    btnExcluirExcecaoRegiaoVenda = new QPushButton(QStringLiteral("E&xclui Exceção"));
    btnExcluirExcecaoRegiaoVenda->setObjectName(QStringLiteral("btnExcluirExcecaoRegiaoVenda"));
    rgTipoValidacaoDataEntrega = new framework::DBRadioGroup(QStringLiteral("Forma de Exceção"));
    rgTipoValidacaoDataEntrega->setObjectName(QStringLiteral("rgTipoValidacaoDataEntrega"));
    rgTipoValidacaoDataEntrega->setColumns(3);
    // The letters R, L and J are what the main record stores, and kind(), scopeOf and the
    // exception buttons compare against them. A changed letter has to be changed there too.
    rgTipoValidacaoDataEntrega->addItem(QStringLiteral("Região de Venda"), QStringLiteral("R"));
    rgTipoValidacaoDataEntrega->addItem(QStringLiteral("Linha de Produto"), QStringLiteral("L"));
    rgTipoValidacaoDataEntrega->addItem(QStringLiteral("Janela Entrega"), QStringLiteral("J"));
    rgTipoValidacaoDataEntrega->setDataSource(m_editor.MainTable, kTipo);
    for (QWidget* w : std::initializer_list<QWidget*>{
             btnAdicionarExcecaoRegiaoVenda, btnExcluirExcecaoRegiaoVenda, rgTipoValidacaoDataEntrega})
        framework::markWrites(w);
    connect(btnAdicionarExcecaoRegiaoVenda, &QPushButton::clicked, this,
            [this] { framework::guarded(&m_editor, [this] { btnAdicionarExcecaoRegiaoVendaClick(); }); });
    connect(btnExcluirExcecaoRegiaoVenda, &QPushButton::clicked, this,
            [this] { framework::guarded(&m_editor, [this] { btnExcluirExcecaoRegiaoVendaClick(); }); });
    row->addWidget(btnAdicionarExcecaoRegiaoVenda);
    row->addWidget(btnExcluirExcecaoRegiaoVenda);
    row->addWidget(rgTipoValidacaoDataEntrega, 1);
    layout->addWidget(panel);

    tabControlDataEntrega = new QTabBar;
    tabControlDataEntrega->setObjectName(QStringLiteral("tabControlDataEntrega"));
    tabControlDataEntrega->setDocumentMode(true);
    tabControlDataEntrega->setExpanding(false);
    // Added before the signal is connected: the first tab of a QTabBar becomes current and emits
    // currentChanged, which would run the handler during construction. montaAbas later replaces
    // this tab with the ones from the database.
    tabControlDataEntrega->addTab(QStringLiteral("Geral"));
    connect(tabControlDataEntrega, &QTabBar::currentChanged, this,
            [this] { framework::guarded(&m_editor, [this] { tabControlDataEntregaChange(); }); });
    layout->addWidget(tabControlDataEntrega);

    // Only the two "Até" columns carry the true flag; the "Após" pair is worked out from them in
    // weekBeforePost.
    cxGridDataEntregaPedido = new framework::DBGrid(
        Q_TabelaHorariosDataEntrega,
        {{QStringLiteral("DESCRICAO_SEMANA"), QStringLiteral("Dia Semana")},
         {QStringLiteral("DESC_ATE_HORARIO"), QStringLiteral("Até Horário"), true},
         {QStringLiteral("ATE_NUMERO_DIAS"),
          QStringLiteral("Data Entrega Maior ou  Igual Data Emissão mais 'n' dias"), true},
         {QStringLiteral("DESC_APOS_HORARIO"), QStringLiteral("Após Horário")},
         {QStringLiteral("APOS_NUMERO_DIAS"),
          QStringLiteral("Data Entrega Maior ou Igual Data Emissão mais 'n' dias")}});
    cxGridDataEntregaPedido->setObjectName(QStringLiteral("cxGridDataEntregaPedido"));
    // In a Qt input mask 9 is a required digit, 0 an optional one, and the character after the
    // semicolon stands for a blank. The first hour digit may therefore stay empty, and
    // weekBeforePost turns any underscore left in the text into 0.
    cxGridDataEntregaPedido->setCellInputMask(QStringLiteral("DESC_ATE_HORARIO"), QStringLiteral("09:99;_"));
    // weekBeforePost adds 1 to this value as an integer, so the cell is checked for a whole
    // number.
    cxGridDataEntregaPedido->setCellCheck(QStringLiteral("ATE_NUMERO_DIAS"), framework::checkWholeNumber);
    cxGridDataEntregaPedido->setCellCheck(QStringLiteral("DESC_ATE_HORARIO"), [this](const QString& text) {
        cxGridDataEntregaPedidoDBTVDESC_ATE_HORARIOPropertiesValidate(text);
    });
    cxGridDataEntregaPedido->setCellCheck(QStringLiteral("DESC_APOS_HORARIO"), [this](const QString& text) {
        cxGridDataEntregaPedidoDBTVDESC_APOS_HORARIOPropertiesValidate(text);
    });
    // The two long day titles share the width and wrap; the others fit their contents.
    QHeaderView* header = cxGridDataEntregaPedido->horizontalHeader();
    header->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    header->setTextElideMode(Qt::ElideNone);
    // Leaves room for three lines of title plus 8 pixels: with a font height of 16 the header is
    // at least 56 high.
    header->setMinimumHeight(header->fontMetrics().height() * 3 + 8);
    header->setStretchLastSection(false);
    // These numbers are positions in the column list given to the grid above. Columns 2 and 4 are
    // the two day counts, so reordering that list means changing both loops.
    for (int c : {0, 1, 3})
        header->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    for (int c : {2, 4})
        header->setSectionResizeMode(c, QHeaderView::Stretch);
    layout->addWidget(cxGridDataEntregaPedido, 1);
}

// Both controls are bound to the main record, so the maximum is stored with that row and involves
// neither the week table nor its tabs. aplicaRegraDataEntrega leaves them alone, whatever the
// state of the switch.
void DataEntregaTab::buildDiasMaximo() {
    auto* maximo = new QGroupBox(QStringLiteral("Dias Máximo Entrega"));
    maximo->setObjectName(QStringLiteral("pnlDiasMaximoEntrega"));
    auto* maxRow = new QHBoxLayout(maximo);
    edtDiasMaximoEntrega = new framework::DBEdit;
    edtDiasMaximoEntrega->setObjectName(QStringLiteral("edtDiasMaximoEntrega"));
    edtDiasMaximoEntrega->setDataSource(m_editor.MainTable, QStringLiteral("DIAS_MAXIMO_ENTREGA"));
    edtDiasMaximoEntrega->setMaximumWidth(80);
    rgTipoDiasMaximoEntrega = new framework::DBRadioGroup;
    rgTipoDiasMaximoEntrega->setObjectName(QStringLiteral("rgTipoDiasMaximoEntrega"));
    rgTipoDiasMaximoEntrega->setColumns(2);
    rgTipoDiasMaximoEntrega->addItem(QStringLiteral("Dias Corridos"), QStringLiteral("C"));
    rgTipoDiasMaximoEntrega->addItem(QStringLiteral("Dias Úteis"), QStringLiteral("U"));
    rgTipoDiasMaximoEntrega->setDataSource(m_editor.MainTable, QStringLiteral("TIPO_DIAS_MAXIMO_ENTREGA"));
    framework::markWrites(edtDiasMaximoEntrega);
    framework::markWrites(rgTipoDiasMaximoEntrega);
    maxRow->addWidget(edtDiasMaximoEntrega);
    maxRow->addWidget(rgTipoDiasMaximoEntrega, 1);
    // The maximum days belong to the whole sub-tab: below its inner tabs.
    EditorTabs::page(m_editor.PageControl1, QStringLiteral("TS_DataEntrega"))->layout()->addWidget(maximo);
}

// The user list has its own record set and buttons. It does not depend on the kind of exception or
// on the selected tab.
void DataEntregaTab::buildExcecoes() {
    QWidget* content =
        EditorTabs::page(m_editor.PageControl1, QStringLiteral("TS_ExcecoesDataEntrega_Content"));
    auto* layout = qobject_cast<QVBoxLayout*>(content->layout());
    auto* buttons = new QHBoxLayout;
    SpeedButton45 = new QPushButton(QStringLiteral("Inclui Exceção"));
    SpeedButton45->setObjectName(QStringLiteral("SpeedButton45"));
    SpeedButton46 = new QPushButton(QStringLiteral("Exclui Exceção"));
    SpeedButton46->setObjectName(QStringLiteral("SpeedButton46"));
    framework::markWrites(SpeedButton45);
    framework::markWrites(SpeedButton46);
    connect(SpeedButton45, &QPushButton::clicked, this,
            [this] { framework::guarded(&m_editor, [this] { SpeedButton45Click(); }); });
    connect(SpeedButton46, &QPushButton::clicked, this,
            [this] { framework::guarded(&m_editor, [this] { SpeedButton46Click(); }); });
    buttons->addWidget(SpeedButton45);
    buttons->addWidget(SpeedButton46);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    cxGridExcecoesUsuario =
        new framework::DBGrid(*m_users, {{QStringLiteral("USUARIO"), QStringLiteral("Usuário")}});
    cxGridExcecoesUsuario->setObjectName(QStringLiteral("cxGridExcecoesUsuarioDataEntrega"));
    layout->addWidget(cxGridExcecoesUsuario, 1);
}

// A null code gives 0. The value is bound to queries as a double and narrowed to qint64 where a
// search text is built from it.
double DataEntregaTab::companyCode() const {
    return m_editor.MainTable->value(kCodigoEmpresa).toDouble();
}

// A row with no kind stored counts as "R", so its exceptions are handled as sales regions.
QString DataEntregaTab::kind() const {
    const QVariant v = m_editor.MainTable->value(kTipo);
    return v.isNull() ? QStringLiteral("R") : v.toString();
}

bool DataEntregaTab::writable() const {
    return !m_editor.isReadOnlyMode();
}

// Runs a block with the company bound, and with the three scope keys only when a scope is given.
// The general insert passes none. With a scope, the two keys not in use are bound as 0 and not as
// null.
void DataEntregaTab::runBlock(const QStringList& block, const std::optional<Scope>& scope) {
    db::Query q(m_editor.MainTable->connection());
    q.sql() = block;
    q.setParam(kCodigoEmpresa, companyCode());
    if (scope) {
        q.setParam(kRegiao, scope->region);
        q.setParam(kLinha, scope->line);
        q.setParam(kJanela, scope->window);
    }
    q.execSql();
}

// Brings the buttons, tabs and record sets in line with the switch. When it is off, both sets are
// closed and the grid has nothing to show. When it is on, montaAbas(0) goes to the general tab and
// the tab handler sets the buttons again, so deleting ends up disabled there.
void DataEntregaTab::aplicaRegraDataEntrega() {
    const bool on = m_editor.MainTable->asInteger(kValidar) == 1;
    btnAdicionarExcecaoRegiaoVenda->setEnabled(on && writable());
    btnExcluirExcecaoRegiaoVenda->setEnabled(on && writable());
    tabControlDataEntrega->setEnabled(on);
    if (!on) {
        Q_TabelaHorariosDataEntrega.close();
        Q_DescricaoAbaDataEntrega.close();
        return;
    }
    montaAbas(0);
}

// The kind may be changed only while a single tab remains. Exception keys are looked up in the
// column of the current kind, so changing it with exceptions present would search for them in the
// wrong column. Call this after the tabs have been rebuilt or removed, because it goes by their
// count.
void DataEntregaTab::habilitaFormaExcecao() {
    rgTipoValidacaoDataEntrega->setEnabled(tabControlDataEntrega->count() == 1 && writable());
}

// Rebuilds the tab bar from the database and selects the tab whose SEQUENCIAL equals the key. With
// SEQUENCIAL values 0, 15 and 22 at INDICE 0, 1 and 2, key 22 selects tab 2, while an unknown key
// such as 99 falls back to tab 0.
void DataEntregaTab::montaAbas(double key) {
    db::RecordSet& abas = Q_DescricaoAbaDataEntrega;
    abas.close();
    abas.setParam(kCodigoEmpresa, companyCode());
    abas.open();
    const int indice = abas.fieldIndex(QStringLiteral("INDICE"));
    const int sequencial = abas.fieldIndex(QStringLiteral("SEQUENCIAL"));
    const int descricao = abas.fieldIndex(QStringLiteral("DESCRICAO"));
    int selected = 0;
    bool found = false;
    {
        // Removing and inserting tabs changes the current index several times. Without the blocker
        // each change would close and reopen the week table, with tabs only half built.
        const QSignalBlocker block(tabControlDataEntrega);
        while (tabControlDataEntrega->count() > 0)
            tabControlDataEntrega->removeTab(0);
        for (int r = 0; r < abas.rowCount(); ++r) {
            const int at = abas.valueAt(r, indice).toInt();
            // INDICE is used as the tab's position, and the tab handler finds the key by the same
            // number. Rows must therefore arrive in ascending order from 0 without gaps: insertTab
            // appends when the index is out of range, and position and INDICE would then differ.
            tabControlDataEntrega->insertTab(at, abas.valueAt(r, descricao).toString());
            if (!found && abas.valueAt(r, sequencial).toDouble() == key) {
                selected = at;
                found = true;
            }
        }
        tabControlDataEntrega->setCurrentIndex(found ? selected : 0);
    }
    // Called by hand because the signals were blocked. This loads the week table once, for the tab
    // finally selected.
    tabControlDataEntregaChange();
    tabControlDataEntrega->update();
}

// Finds the key of the current tab, then reopens the week table for it. If the tab list is closed
// or no row has the current index, the key stays 0 and the general table is read.
void DataEntregaTab::tabControlDataEntregaChange() {
    double key = 0;
    const db::RecordSet& abas = Q_DescricaoAbaDataEntrega;
    if (abas.isOpen()) {
        const int indice = abas.fieldIndex(QStringLiteral("INDICE"));
        const int sequencial = abas.fieldIndex(QStringLiteral("SEQUENCIAL"));
        for (int r = 0; r < abas.rowCount(); ++r)
            if (abas.valueAt(r, indice).toInt() == tabControlDataEntrega->currentIndex()) {
                key = abas.valueAt(r, sequencial).toDouble();
                break;
            }
    }
    db::RecordSet& t = Q_TabelaHorariosDataEntrega;
    // A row typed and not yet posted is stored before another table is shown.
    if (t.isEditing())
        t.post();
    t.close();
    t.setParam(kCodigoEmpresa, companyCode());
    const Scope scope = scopeOf(kind(), key);
    t.setParam(kRegiao, scope.region);
    t.setParam(kLinha, scope.line);
    t.setParam(kJanela, scope.window);
    t.open();
    btnAdicionarExcecaoRegiaoVenda->setEnabled(writable());
    // Only an exception has a key above 0, so the general table cannot be deleted with this
    // button.
    btnExcluirExcecaoRegiaoVenda->setEnabled(key > 0 && writable());
}

// Acts only while the main record is being edited. Switching on inserts the general rows first and
// then rebuilds the tabs, because montaAbas reads back what the block has written. Switching off
// asks before deleting, and a refusal puts the switch back to 1.
void DataEntregaTab::cxDBCheckBox1PropertiesEditValueChanged() {
    db::RecordSet& row = *m_editor.MainTable;
    if (!row.isEditing())
        return;
    // Runs on every way out below, exceptions included, so the kind selector follows the tab count
    // whichever branch was taken.
    const auto finish = qScopeGuard([this] { habilitaFormaExcecao(); });
    if (row.asInteger(kValidar) == 1) {
        runBlock(dataentrega::inserirDataEntregaGeralSql(), std::nullopt);
        aplicaRegraDataEntrega();
        return;
    }
    // With no week rows loaded there is nothing to confirm, so the switch goes off without a
    // question or a delete.
    if (!Q_TabelaHorariosDataEntrega.isOpen() || Q_TabelaHorariosDataEntrega.isEmpty())
        return;
    const auto answer = host::showMessage(
        host::MessageKind::Warning, QString(),
        QStringLiteral(
            "Atenção! Está operação irá excluir toda a parametrização de Data Entrega. Deseja continuar?"),
        host::MessageButtons::YesNo);
    if (answer != host::MessageAnswer::Yes) {
        // Only the switch goes back: whatever else was typed in the row, and a new row itself, stay.
        row.setValue(kValidar, 1);
        return;
    }
    {
        db::Query q(row.connection());
        q.add(dataentrega::excluirTudoSql());
        q.setParam(kCodigoEmpresa, companyCode());
        q.execSql();
    }
    // The switch is 0 at this point, so this call closes both record sets and disables the
    // buttons.
    aplicaRegraDataEntrega();
    // Removing tabs would otherwise fire the tab handler, which reopens the week table and enables
    // the add button again. With no tabs left, the guard above also disables the kind selector.
    const QSignalBlocker block(tabControlDataEntrega);
    while (tabControlDataEntrega->count() > 0)
        tabControlDataEntrega->removeTab(0);
}

// Saves the row if needed, lets the user pick a region, line or window, inserts the exception and
// opens its tab. Cancelling the search leaves the tabs as they are, though the save has already
// happened.
void DataEntregaTab::btnAdicionarExcecaoRegiaoVendaClick() {
    const auto finish = qScopeGuard([this] { habilitaFormaExcecao(); });
    db::RecordSet& row = *m_editor.MainTable;
    if (row.isEditing()) {
        // The exception is stored for a row that exists: the row is saved whole (or not at all) first.
        m_editor.Grava();
        // Puts the row back into editing after the save, so the user can carry on; the switch
        // handler also ignores clicks on a row that is not being edited.
        row.edit();
    }
    // Read after the save, so the kind used for the search and the insert is the one in the stored
    // row.
    const QString k = kind();
    const auto company = qint64(companyCode());
    // The search dialog is shared and is created on first use.
    if (!F_PesquisaGlobalXE)
        framework::createSearchDialogs();
    const QVariant picked =
        F_PesquisaGlobalXE->Open(dataentrega::pesquisaExcecaoSql(k, company), 1, 2, 2, pgWordSearch);
    if (picked.isNull())
        return;
    double key = picked.toDouble();
    // For a product line the search returns the line's code, while exceptions are keyed by
    // SEQUENCIAL_LINHA, so the code is translated first. Region and window searches already return
    // the key.
    if (k != QLatin1String("R") && k != QLatin1String("J"))
        key = host::RetornaDescricao(row.connection(), QStringLiteral("VORDA_VEN.LINHA"), kLinha,
                                     QStringLiteral("CODIGO_LINHA"), QString(), picked)
                  .toDouble();
    runBlock(dataentrega::inserirExcecaoSql(), scopeOf(k, key));
    // Passing the new key makes the tab just added the selected one.
    montaAbas(key);
}

// Deletes the exception shown in the current tab, after a question that names it by kind and
// description, for example "Deseja excluir a Exceção por Região de Venda (Sul)?".
void DataEntregaTab::btnExcluirExcecaoRegiaoVendaClick() {
    const auto finish = qScopeGuard([this] { habilitaFormaExcecao(); });
    const int current = tabControlDataEntrega->currentIndex();
    QString descricao;
    const db::RecordSet& abas = Q_DescricaoAbaDataEntrega;
    if (abas.isOpen())
        for (int r = 0; r < abas.rowCount(); ++r)
            if (abas.valueAt(r, abas.fieldIndex(QStringLiteral("INDICE"))).toInt() == current)
                descricao = abas.valueAt(r, abas.fieldIndex(QStringLiteral("DESCRICAO"))).toString();
    // button() gives null when no kind is selected, and the caption is then left empty.
    const QRadioButton* item = rgTipoValidacaoDataEntrega->button(rgTipoValidacaoDataEntrega->ItemIndex());
    const QString caption = item ? item->text() : QString();
    if (host::showMessage(host::MessageKind::Confirmation, QString(),
                          QStringLiteral("Deseja excluir a Exceção por ") + caption + QStringLiteral(" (") +
                              descricao + QStringLiteral(")?"),
                          host::MessageButtons::YesNo) != host::MessageAnswer::Yes)
        return;
    // Tab 0 is the general table and -1 means there is no tab; neither is an exception.
    if (current <= 0)
        return;
    const QString k = kind();
    // The name is used twice: as the column read from the week table and as the parameter of the
    // delete. As in scopeOf, any kind other than "R" and "J" means the product line.
    const QString scope = k == QLatin1String("R") ? kRegiao : k == QLatin1String("J") ? kJanela : kLinha;
    db::RecordSet& t = Q_TabelaHorariosDataEntrega;
    // Rows in the week table belong to the tab on screen, so any of them carries the key to
    // delete. It has to be read before montaAbas reloads the table.
    const QVariant key = t.isOpen() && !t.isEmpty() ? t.value(scope) : QVariant();
    {
        db::Query q(t.connection());
        q.add(dataentrega::excluirExcecaoSql(k));
        q.setParam(kCodigoEmpresa, companyCode());
        q.setParam(scope, key);
        q.execSql();
    }
    // The deleted exception no longer has a tab, so the general one is selected.
    montaAbas(0);
}

void DataEntregaTab::cxGridDataEntregaPedidoDBTVDESC_ATE_HORARIOPropertiesValidate(const QString& text) {
    framework::checkHourText(text);
}

void DataEntregaTab::cxGridDataEntregaPedidoDBTVDESC_APOS_HORARIOPropertiesValidate(const QString& text) {
    framework::checkHourText(text);
}

// Derives the second half of a row from the first: orders after the limit share its hour and need
// one day more. An hour of "_8:30" with 2 days is stored as "08:30" in both text columns, with 3
// in APOS_NUMERO_DIAS. Whatever was in the "Após" columns is overwritten.
void DataEntregaTab::weekBeforePost(db::RecordSet& rs) {
    // Blanks left by the input mask become zeros before the conversion, so the text and the
    // fraction describe the same hour.
    const QString hour = rs.asString(QStringLiteral("DESC_ATE_HORARIO")).replace(u'_', u'0');
    const double fraction = host::HoraParaFracao(hour);
    rs.setValue(QStringLiteral("DESC_ATE_HORARIO"), hour);
    rs.setValue(QStringLiteral("ATE_HORARIO"), fraction);
    rs.setValue(QStringLiteral("DESC_APOS_HORARIO"), hour);
    rs.setValue(QStringLiteral("APOS_HORARIO"), fraction);
    const QVariant days = rs.value(QStringLiteral("ATE_NUMERO_DIAS"));
    // An empty day count stays empty on both sides; adding 1 to a null would store 1.
    rs.setValue(QStringLiteral("APOS_NUMERO_DIAS"),
                days.isNull() ? QVariant() : QVariant(days.toLongLong() + 1));
}

// Sets only the user in the new row; its key comes from the numbering declared with the editor's
// lists. A cancelled search adds nothing.
void DataEntregaTab::SpeedButton45Click() {
    const QVariant picked = searchForList(dataentrega::pesquisaUsuarioSql(qint64(companyCode())), 1, 1, 1);
    if (picked.isNull())
        return;
    db::RecordSet& users = *m_users;
    addRowAtOnce(users, [&picked](db::RecordSet& r) { r.setValue(QStringLiteral("USUARIO"), picked); });
    // Reopened so that the grid shows the list as the query returns it, with the new row in its
    // place.
    users.close();
    users.open();
}

// Deletes the current row of the user list after a confirmation. A closed or empty list returns
// before the question, as there is no current row.
void DataEntregaTab::SpeedButton46Click() {
    db::RecordSet& users = *m_users;
    if (!users.isOpen() || users.isEmpty())
        return;
    if (host::showMessage(host::MessageKind::Confirmation, QString(),
                          QStringLiteral("Deseja excluir o registro?"),
                          host::MessageButtons::YesNo) != host::MessageAnswer::Yes)
        return;
    db::deleteCurrentRecord(users);
}

} // namespace editor
