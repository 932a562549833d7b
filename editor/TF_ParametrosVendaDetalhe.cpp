#include "TF_ParametrosVendaDetalhe.h"

#include "CataloguePages.h"
#include "EditorTabs.h"
#include "TF_ParametrosVenda.h"
#include "TabAnaliseCredito.h"
#include "TabCertificado.h"
#include "TabCreditoCobranca.h"
#include "TabDataEntrega.h"
#include "TabDevolucaoNotaSaida.h"
#include "TabExpedicao.h"
#include "TabIcms.h"
#include "TabRecepcaoProdutos.h"
#include "db/Query.h"
#include "db/RecordStore.h"
#include "faturamento/ArquivoExpedicao.h"
#include "faturamento/CancelamentoNota.h"
#include "faturamento/DadosAdicionaisDanfeTab.h"
#include "faturamento/FreteFaturamentoTab.h"
#include "faturamento/Fundeinfra.h"
#include "faturamento/GridFaturamento.h"
#include "faturamento/ImportacaoNotaSaidaTab.h"
#include "faturamento/NotaFiscalEletronica.h"
#include "faturamento/ObservacoesNotaTab.h"
#include "faturamento/SeriesNotas.h"
#include "faturamento/VolumeProdutoTab.h"
#include "framework/Abort.h"
#include "framework/BoundWidgets.h"
#include "framework/CodeLookupField.h"
#include "framework/FieldExit.h"
#include "framework/LatePage.h"
#include "framework/MultiRowTabs.h"
#include "framework/PropertyGrid.h"
#include "frete/TabFrete.h"
#include "host/SharedRoutines.h"
#include "integracao/MultiCte.h"
#include "integracao/PreCadastroIntegracao.h"
#include "integracao/TabIntegracao.h"
#include "parametros/ConsistencyChecks.h"
#include "parametros/Defaults.h"
#include "parametros/SettingText.h"
#include "tools/EditorTools.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

TF_ParametrosVendaDetalhe* F_ParametrosVendaDetalhe = nullptr;

namespace {
const QString kCodigoEmpresa = QStringLiteral("CODIGO_EMPRESA");
} // namespace

TF_ParametrosVendaDetalhe::TF_ParametrosVendaDetalhe(TF_ParametrosVenda& owner, QWidget* parent)
    : TCF_DetailGridXE(parent), m_owner(owner) {
    setObjectName(QStringLiteral("F_ParametrosVendaDetalhe"));
    setWindowTitle(QStringLiteral("Detalhes Parâmetros Módulo de Vendas"));
    MainTable = &owner.MainTableSet();
    owner.attachEditor(this);
    buildForm();
    FormCreate();
}

TF_ParametrosVendaDetalhe::~TF_ParametrosVendaDetalhe() {
    FormDestroy();
    if (F_ParametrosVendaDetalhe == this)
        F_ParametrosVendaDetalhe = nullptr;
}

void TF_ParametrosVendaDetalhe::FormCreate() {
    createSubDialogs();
    // The pending observation of the row is an unsaved change too.
    addPendingChangeTest([this] { return observationPending(); });
    ckbUtilizaNotificacaoLiberacaoPreco->setRule([this] { ckbUtilizaNotificacaoLiberacaoPrecoClick(); });
    // Filtering price tables by company must not leave two tables with one number where it applies.
    onBoxClicked(QStringLiteral("TABELA_PRECO_DESCENTRALIZADA"), [this](QAbstractButton& box) {
        if (box.hasFocus())
            parametros::ExisteInconsistenciaNumeroTabela(
                *MainTable, box.isChecked(), MainTable->asFloat(QStringLiteral("CODIGO_EMPRESA")));
    });
}

void TF_ParametrosVendaDetalhe::onBoxClicked(const QString& column,
                                             const std::function<void(QAbstractButton&)>& handler) {
    auto* box = qobject_cast<QAbstractButton*>(framework::findBoundControl(this, column));
    if (!box)
        return;
    connect(box, &QAbstractButton::clicked, this,
            [this, box, handler] { framework::guarded(this, [box, &handler] { handler(*box); }); });
}

void TF_ParametrosVendaDetalhe::FormDestroy() {
    releaseSubDialogs();
}

void TF_ParametrosVendaDetalhe::buildForm() {
    // A roomy default that fits a 1366×768 screen; the pages grow with the window.
    setResizable(true);
    resize(825, 729);
    auto* layout = new QVBoxLayout(ClientArea);
    layout->setContentsMargins(4, 4, 4, 4);

    Panel_Empresa = new QWidget(ClientArea);
    Panel_Empresa->setObjectName(QStringLiteral("Panel_Empresa"));
    auto* top = new QHBoxLayout(Panel_Empresa);
    top->setContentsMargins(0, 0, 0, 0);
    Label_Empresa = new QLabel(QStringLiteral("Empresa"), Panel_Empresa);
    Label_Empresa->setObjectName(QStringLiteral("Label_Empresa"));
    DBLookupComboBox_Empresa = new QComboBox(Panel_Empresa);
    DBLookupComboBox_Empresa->setObjectName(QStringLiteral("DBLookupComboBox_Empresa"));
    DBLookupComboBox_Empresa->setProperty("dataField", kCodigoEmpresa);
    DBLookupComboBox_Empresa->setMinimumWidth(420);
    Label_Empresa->setBuddy(DBLookupComboBox_Empresa);
    top->addWidget(Label_Empresa);
    top->addWidget(DBLookupComboBox_Empresa);
    top->addStretch(1);
    layout->addWidget(Panel_Empresa);
    connect(DBLookupComboBox_Empresa, &QComboBox::activated, this,
            [this] { framework::guarded(this, [this] { EmpresaCloseUp(); }); });
    framework::setExitCommit(DBLookupComboBox_Empresa, [this] { EmpresaCloseUp(); });

    PageControl1 = new QTabWidget(ClientArea);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    editor::EditorTabs::build(PageControl1);
    // Every caption in view, in as many rows as the width needs.
    layout->addWidget(framework::withMultiRowTabs(PageControl1), 1);
    connect(PageControl1, &QTabWidget::currentChanged, this,
            [this] { framework::guarded(this, [this] { PageControl1Change(); }); });

    for (const editor::ChildSetDefinition& d : editor::childSetDefinitions())
        addChildSet(d);
    m_tools = new editor::EditorTools(*this);

    buildParametrosGerais();
    buildEstoque();
    buildPedido();
    m_dataEntrega = new editor::DataEntregaTab(*this);
    lateTab("TS_CreditoCobranca", [this] {
        m_credito = new editor::CreditoCobrancaTab(*this);
        m_analiseCredito = new editor::AnaliseCreditoTab(*this);
        m_credito->applyRules();
        m_analiseCredito->DBPermiteOutroExcluirClick();
    });
    lateTab("TS_Faturamento", [this] { makeFaturamento(); });
    lateTab("TabSheetExp", [this] {
        m_expedicao = new editor::ExpedicaoTab(*this);
        m_expedicao->applyShowState();
    });
    lateTab("TabSheet15", [this] {
        m_recepcao = new editor::RecepcaoProdutosTab(*this);
        m_recepcao->applyShowState();
    });
    lateTab("TabSheet10", [this] { m_certificado = new editor::CertificadoTab(*this); });
    lateTab("TS_Integracao", [this] { makeIntegracao(); });
    lateTab("TS_Frete", [this] { m_frete = new editor::FreteTab(*this); });
    lateTab("TS_ICMS", [this] { m_icms = new editor::IcmsTab(*this); });
    lateTab("TS_DevolucaoNotaSaida", [this] { m_devolucaoNota = new editor::DevolucaoNotaSaidaTab(*this); });
    // Captions that follow the chart and the account checks' verdicts reach the controls of a page
    // made later.
    editor::CataloguePages::build(
        PageControl1, *MainTable, [this](const QString& name) { return recordSet(name); },
        [this] { lateControlsMade(this); });
}

void TF_ParametrosVendaDetalhe::lateTab(const char* pageName, std::function<void()> make) {
    QWidget* page = editor::EditorTabs::page(PageControl1, QString::fromLatin1(pageName));
    Q_ASSERT(page);
    auto* late = new framework::LatePage(page, std::move(make), true);
    // Made after the screen went read-only or the chart was read: it follows both.
    late->then([this, page] {
        lateControlsMade(page);
        adoptLateControls(page);
    });
}

void TF_ParametrosVendaDetalhe::lateControlsMade(QWidget* root) {
    for (auto it = m_costObjectEditable.cbegin(); it != m_costObjectEditable.cend(); ++it)
        if (QWidget* control = framework::findBuiltControl(root, it.key()))
            control->setEnabled(it.value() && !isReadOnlyMode());
    applyChartCaptions();
}

void TF_ParametrosVendaDetalhe::makeFaturamento() {
    namespace fat = editor::faturamento;
    m_seriesNotas = new fat::SeriesNotasTab(*this);
    m_cancelamentoNota = new fat::CancelamentoNotaTab(*this);
    m_arquivoExpedicao = new fat::ArquivoExpedicaoTab(*this);
    m_nfe = new fat::NotaFiscalEletronicaTab(*this);
    m_fundeinfra = new fat::FundeinfraTab(*this);
    m_importacaoNota = new fat::ImportacaoNotaSaidaTab(*this);
    m_dadosDanfe = new fat::DadosAdicionaisDanfeTab(*this);
    m_volumeProduto = new fat::VolumeProdutoTab(*this);
    m_observacoesNota = new fat::ObservacoesNotaTab(*this);
    m_freteFaturamento = new fat::FreteFaturamentoTab(*this);
    m_faturamentoGrid = new fat::FaturamentoGrid(*this);
    // The rules the show steps run, for the row as it is now (made after the show or before it).
    m_nfe->applyShowRules();
    m_fundeinfra->HabilitaFundeinfra(false);
    m_faturamentoGrid->ValidaCampo = QStringLiteral("N");
    m_faturamentoGrid->applyPreferredKindQuota();
    m_nfe->lockChosenSettings();
    m_freteFaturamento->DBCheckBox37Click();
    m_importacaoNota->DBCheckBox63Click();
    m_faturamentoGrid->applyPendingStubDays();
    m_faturamentoGrid->applyQuotaDays();
    m_freteFaturamento->chkRetencaoICMSFreteClick(fat::FreteFaturamentoTab::Origem::Registro);
    m_cancelamentoNota->aplicaRetornoAutomatico();
    m_faturamentoGrid->applyInvoicingDate();
}

void TF_ParametrosVendaDetalhe::makeIntegracao() {
    m_integracao = new editor::IntegracaoTab(*this);
    m_preCadastro = new editor::PreCadastroIntegracaoTab(*this);
    m_multiCte = new editor::MultiCteTab(*this);
}

editor::faturamento::FaturamentoGrid& TF_ParametrosVendaDetalhe::faturamentoGrid() {
    makeTab("TS_Faturamento");
    return *m_faturamentoGrid;
}

void TF_ParametrosVendaDetalhe::makeTab(const char* pageName) {
    QWidget* page = editor::EditorTabs::page(PageControl1, QString::fromLatin1(pageName));
    if (framework::LatePage* late = framework::LatePage::designedOf(page))
        late->build();
}

editor::ExpedicaoTab& TF_ParametrosVendaDetalhe::expedicao() {
    makeTab("TabSheetExp");
    return *m_expedicao;
}

void TF_ParametrosVendaDetalhe::addChildSet(const editor::ChildSetDefinition& d) {
    // Two read-only lists with the same statement, opened together, share one read.
    for (const ChildSet& other : std::as_const(m_children))
        if (other.definition->sql == d.sql && other.definition->companyParam == d.companyParam &&
            other.definition->workstationParam == d.workstationParam && other.definition->open == d.open &&
            other.definition->showStep == d.showStep) {
            m_children.insert(d.name, ChildSet{other.set, &d, true});
            return;
        }
    auto* rs = new db::RecordSet(MainTable->connection(), this);
    rs->setObjectName(d.name);
    rs->setSql(d.sql);
    if (!d.updateTable.isEmpty()) {
        // A list the user changes: its rows are written by its own actions, never by the record's save.
        rs->setCachedUpdates(true);
        rs->setUpdateTable(d.updateTable);
        rs->afterOpen = [&d](db::RecordSet& r) {
            db::SetFlagKey(r, d.key.split(QLatin1Char(',')));
            db::SetFlagField(r, d.notWritten, {});
        };
        rs->afterInsert = [this, &d](db::RecordSet& r) {
            if (!d.keySequence.isEmpty())
                r.setValue(d.key, host::ProximoSequencial(r.connection(), d.keySequence));
            if (r.fieldIndex(kCodigoEmpresa) >= 0)
                r.setValue(kCodigoEmpresa, MainTable->value(kCodigoEmpresa));
        };
    }
    m_children.insert(d.name, ChildSet{rs, &d, false});
}

db::RecordSet* TF_ParametrosVendaDetalhe::childSet(const QString& name) const {
    const auto it = m_children.constFind(name);
    return it == m_children.cend() ? nullptr : it->set;
}

db::RecordSet* TF_ParametrosVendaDetalhe::recordSet(const QString& name) {
    // The observation belongs to the list screen's record, beside its MainTable.
    if (name == QStringLiteral("Q_ObservacaoBloqueioDevolucao"))
        return &m_owner.Parametros().Q_ObservacaoBloqueioDevolucao;
    return childSet(name);
}

void TF_ParametrosVendaDetalhe::reopenWithCompany(const QString& name) {
    const ChildSet c = m_children.value(name);
    if (!c.set || c.shared)
        return;
    c.set->close();
    if (!c.definition->companyParam.isEmpty())
        c.set->setParam(c.definition->companyParam, MainTable->value(kCodigoEmpresa).toDouble());
    if (!c.definition->workstationParam.isEmpty())
        c.set->setParam(c.definition->workstationParam, NomeEstacao);
    c.set->open();
}

void TF_ParametrosVendaDetalhe::reopenChildSetsOfStep(int step) {
    for (const editor::ChildSetDefinition& d : editor::childSetDefinitions())
        if (d.open == editor::ChildOpen::OnShow && d.showStep == step)
            reopenWithCompany(d.name);
}

// The company list shows "(09) name" and keeps the code of each row.
void TF_ParametrosVendaDetalhe::showCompanyOfRow() {
    db::RecordSet* empresas = childSet(QStringLiteral("Q_Empresa"));
    const QSignalBlocker block(DBLookupComboBox_Empresa);
    DBLookupComboBox_Empresa->clear();
    for (int r = 0; r < empresas->rowCount(); ++r)
        DBLookupComboBox_Empresa->addItem(
            empresas->valueAt(r, empresas->fieldIndex(QStringLiteral("RAZAO_SOCIAL"))).toString(),
            empresas->valueAt(r, empresas->fieldIndex(kCodigoEmpresa)));
    const QVariant code = MainTable->value(kCodigoEmpresa);
    int index = -1;
    for (int i = 0; i < DBLookupComboBox_Empresa->count() && !code.isNull(); ++i)
        if (DBLookupComboBox_Empresa->itemData(i).toDouble() == code.toDouble())
            index = i;
    DBLookupComboBox_Empresa->setCurrentIndex(index);
}

void TF_ParametrosVendaDetalhe::EmpresaCloseUp() {
    if (!MainTable->isEditing() || !DBLookupComboBox_Empresa->isEnabled())
        return;
    const QVariant code = DBLookupComboBox_Empresa->currentData();
    if (code.isNull() || MainTable->value(kCodigoEmpresa).toDouble() == code.toDouble())
        return;
    MainTable->setValue(kCodigoEmpresa, code.toDouble());
    // The observation follows the company: what was typed moves with it, never into another company.
    const db::RecordSet& obs = m_owner.Parametros().Q_ObservacaoBloqueioDevolucao;
    const QVariant typed = obs.isEditing() ? obs.value(QStringLiteral("OBSERVACAO")) : QVariant();
    openObservation(typed);
}

void TF_ParametrosVendaDetalhe::openObservation(const QVariant& text) {
    db::RecordSet& obs = m_owner.Parametros().Q_ObservacaoBloqueioDevolucao;
    if (obs.isEditing())
        obs.cancel();
    obs.cancelUpdates();
    m_owner.Parametros().openObservacao();
    if (!MainTable->isEditing())
        return;
    if (obs.isEmpty()) {
        // A row not stored yet: the text waits in a row of its own until the record exists.
        obs.insert();
        obs.setValue(kCodigoEmpresa, MainTable->value(kCodigoEmpresa));
    } else {
        obs.edit();
    }
    if (!text.isNull())
        obs.setValue(QStringLiteral("OBSERVACAO"), text);
}

void TF_ParametrosVendaDetalhe::FormShowSteps() {
    db::RecordSet& t = *MainTable;
    const bool isNew = t.state() == db::RecordState::Insert;

    // 1. The observation of the row's company; a new row has its company only after step 6.
    if (!isNew)
        openObservation();

    // 2. The negative-stock refusal applies only with reserved stock.
    ckbUtilizaEstoqueReservadoClick();
    // The rules that follow a box when the row is read in: the row is read in now.
    DBCHK_LimitarDiasClick();
    chkEspecieCobrancaClick();

    // 4. The credit routines' rules follow their ticks (the reminder and punctuality rules too).
    editor::CreditoCobrancaTab::fillDefaultRoutineOfRow(*this);
    if (m_credito)
        m_credito->applyRules();
    // 5. The electronic-invoice group and its service-invoice form rule; the Fundeinfra codes follow
    // their switch as the row is read in.
    editor::faturamento::NotaFiscalEletronicaTab::clearServiceForm(*this);
    if (m_nfe) {
        m_nfe->applyShowRules();
        m_fundeinfra->HabilitaFundeinfra(false);
    }

    // 3, 7, 13, 18, 20. Each inner tab control starts on its first page.
    for (const char* name :
         {"PC_CreditoCobranca", "PC_EntradasCtrc", "PC_Frete", "PageControl4", "PC_NotaFiscalEletronica",
          "PC_FreteFaturamento", "PC_Pedido", "PC_ParametrosGerais"})
        if (auto* tabs = findChild<QTabWidget*>(QString::fromLatin1(name)))
            tabs->setCurrentIndex(0);
    reopenChildSetsOfStep(3);

    // 6. New row: the company list, on the session's company, is written into the row at once so
    // the row never holds a company other than the one shown. Existing row: the list is locked.
    // The list is read here rather than at step 9 because it must show the company now.
    reopenChildSetsOfStep(6);
    PageControl1->setCurrentIndex(0);
    // 7. The invoicing grid's lookup rows check what is typed next. (The expedition rows that follow
    // the row read in follow it at step 25.)
    if (m_faturamentoGrid)
        m_faturamentoGrid->ValidaCampo = QStringLiteral("N");
    if (isNew) {
        FirstTabField = DBLookupComboBox_Empresa;
        DBLookupComboBox_Empresa->setEnabled(true);
        const QVariant session = host::RetornaEmpresa(t.connection());
        if (!session.isNull() && t.value(kCodigoEmpresa).isNull())
            t.setValue(kCodigoEmpresa, session.toDouble());
    } else {
        FirstTabField = DBEdit_LimiteTroca;
        DBLookupComboBox_Empresa->setEnabled(false);
    }
    showCompanyOfRow();
    if (isNew)
        openObservation();
    editor::IntegracaoTab::showWrites(*this);

    // 8. The framework's show: the first control takes the focus.
    TCF_DetailGridXE::FormShowSteps();

    // 9. Child lists of the row's company.
    reopenChildSetsOfStep(9);

    // 10. The collection users may be changed only while others may delete comments; the
    // preferred-kind quota row follows its switch.
    if (m_analiseCredito)
        m_analiseCredito->DBPermiteOutroExcluirClick();
    if (m_faturamentoGrid)
        m_faturamentoGrid->applyPreferredKindQuota();

    // 11. The unified chart of accounts.
    PlanoContasUnificado =
        host::LeConfiguracao(t.connection(), QStringLiteral("plano_contas_unificado")).toInt();
    if (!isNew && PlanoContasUnificado == 1) {
        showCostObject(QStringLiteral("OBJETO_CUSTO_ICMS"),
                       parametros::verifica_conta_contabil(t, *childSet(QStringLiteral("Q_ContaContabil")),
                                                           t.asFloat(QStringLiteral("EMPENHO_ICMS"))) ==
                           parametros::CostObjectState::Editable);
        showCostObject(QStringLiteral("OBJETO_CUSTO_ICMSST_ANT"),
                       parametros::verifica_conta_contabil_st_antecipado(
                           t, *childSet(QStringLiteral("Q_ContaContabilAnt")),
                           t.asFloat(QStringLiteral("CONTA"))) == parametros::CostObjectState::Editable);
    }
    applyChartCaptions();

    reopenChildSetsOfStep(12);
    // 12, 15. The ICMS-ST group follows the host's setting, the receivable options their ticks.
    if (m_icms)
        m_icms->applyShowState();
    // 13. An environment or issuer once set to 1 stays; the freight-closing and reception rules. 14. The
    // stock exit of imported invoices. 15. The pallet-return rule.
    editor::faturamento::FreteFaturamentoTab::clearClosingSettings(*this);
    if (m_nfe) {
        m_nfe->lockChosenSettings();
        m_freteFaturamento->DBCheckBox37Click();
    }
    editor::RecepcaoProdutosTab::clearDefaultStoreroom(*this);
    if (m_importacaoNota)
        m_importacaoNota->DBCheckBox63Click();
    // 15. The filled cancellation codes of the outbound returns are locked.
    if (m_devolucaoNota)
        m_devolucaoNota->applyShowState();

    // 16. The pending-stub and quota days follow their switches (cleared only while an existing row is
    // edited; a new row's rows are set as well, so no row opens editable under a switch that is off).
    editor::faturamento::FaturamentoGrid::clearDaysOfSwitchesOff(*this);
    if (m_faturamentoGrid) {
        m_faturamentoGrid->applyPendingStubDays();
        m_faturamentoGrid->applyQuotaDays();
    }

    for (int step = 13; step <= 21; ++step)
        reopenChildSetsOfStep(step);
    // 17. The integration layouts.
    if (m_integracao)
        m_integracao->applyShowState();
    // The ICMS-withholding rule (editability only: the row's rate and CFOP stay).
    if (m_freteFaturamento)
        m_freteFaturamento->chkRetencaoICMSFreteClick(
            editor::faturamento::FreteFaturamentoTab::Origem::Registro);
    // 18. The order-cancelling and delivery-date rules; 21. the order-entry window rule.
    chkCancelarAutPedidosClick();
    m_dataEntrega->aplicaRegraDataEntrega();
    dbchkAtivaHorarioClick();
    // 19. The Safe Trace rule; 21. the price-release rule.
    ckbRealizaIntegracaoSafeTraceClick(t.asInteger(QStringLiteral("INTEGRA_SAFE_TRACE")) == 1);
    ckbUtilizaNotificacaoLiberacaoPrecoClick();
    // 19. The delivery-fee and freight-forecast rules of "Frete" (and its CT-e group, step 5).
    editor::FreteTab::showWrites(*this);
    if (m_frete)
        m_frete->applyShowState();

    // 22. The workstation and its chamber-addressing flag.
    NomeEstacao = host::NomeEstacao();
    reopenChildSetsOfStep(22);
    const db::RecordSet* camara = childSet(QStringLiteral("Q_PermiteCamara"));
    PermiteCamara =
        camara && !camara->isEmpty() ? camara->asInteger(QStringLiteral("ENDERECAMENTO_CAMARA")) : 0;
    editor::faturamento::CancelamentoNotaTab::applyRetornoAutomaticoToRecord(*this);
    if (m_cancelamentoNota)
        m_cancelamentoNota->aplicaRetornoAutomatico();

    // 23. The kind of delivery-date exception changes only while there is none; the expedition-method
    // rule, before its users are read again (their delete button follows both).
    m_dataEntrega->habilitaFormaExcecao();
    dbchk_bloqueia_formaexpedicaoClick();
    // 24. The invoicing-date row and the expedition sub-levels follow their switches; the return block
    // follows its stored tick.
    if (m_faturamentoGrid)
        m_faturamentoGrid->applyInvoicingDate();
    for (int step = 23; step <= 26; ++step)
        reopenChildSetsOfStep(step);
    // 7, 24, 25. The expedition rows that follow the row, the buttons of its dialog rows; 13, 15, 24. the
    // reception rules (controls only: a tab made later applies them as it is made).
    if (m_expedicao)
        m_expedicao->applyShowState();
    if (m_recepcao)
        m_recepcao->applyShowState();
    // 25. The Multi CTe switch.
    editor::MultiCteTab::showWrites(*this);
    if (m_multiCte) {
        m_multiCte->applyShowState();
        m_preCadastro->applyShowState();
    }

    // 27. Defaults of the infrastructure-fund contribution.
    if (isNew)
        parametros::applyEditorNewRowDefaults(t);

    // 28.
    VerificaContaObjetoCusto = true;
    reopenChildSetsOfStep(28);
}

void TF_ParametrosVendaDetalhe::PageControl1Change() {
    // The lists of the invoicing grid are read only while its tab is showing.
    const bool invoicing = PageControl1->currentWidget() ==
                           editor::EditorTabs::page(PageControl1, QStringLiteral("TS_Faturamento"));
    for (const editor::ChildSetDefinition& d : editor::childSetDefinitions()) {
        if (d.open != editor::ChildOpen::OnInvoicingTab)
            continue;
        if (db::RecordSet* rs = childSet(d.name))
            rs->close();
        if (invoicing)
            reopenWithCompany(d.name);
    }
    if (invoicing)
        faturamentoGrid().tabShown();
    if (PageControl1->currentWidget() ==
        editor::EditorTabs::page(PageControl1, QStringLiteral("TabSheetExp")))
        expedicao().tabShown();
}

bool TF_ParametrosVendaDetalhe::expeditionLabelLayoutMissing() const {
    // Only "N" prints no label: a form never chosen (null) needs a layout too.
    const QVariant form = MainTable->value(QStringLiteral("IMPRIME_ETQ_CLIENTE_EXPEDICAO"));
    return (form.isNull() || form.toString() != QStringLiteral("N")) &&
           MainTable->isNull(QStringLiteral("LAYOUT_ETQ_CLIENTE_EXPEDICAO"));
}

void TF_ParametrosVendaDetalhe::refuseExpeditionLabel() {
    host::showMessage(
        host::MessageKind::Warning, QString(),
        QStringLiteral(
            "O parâmetro \"Forma Impressão\" do Grupo \"Imprimir Etiqueta de Identificação do Cliente a "
            "cada caixa Expedida\" \rfoi marcado como Imprime Por Produto ou Por Usuário, mas não foi "
            "informado o layout da etiqueta. Por favor verifique!"));
    if (QWidget* page = editor::EditorTabs::page(PageControl1, QStringLiteral("TabSheetExp")))
        PageControl1->setCurrentWidget(page);
    focusColumn(QStringLiteral("LAYOUT_ETQ_CLIENTE_EXPEDICAO"));
}

bool TF_ParametrosVendaDetalhe::filledIn(const QString& column) const {
    if (MainTable->asFloat(column) == 0)
        return false;
    // What the control shows counts; without a control (or one not made yet), the column does.
    if (const auto* edit = qobject_cast<const QLineEdit*>(
            framework::findBuiltControl(const_cast<TF_ParametrosVendaDetalhe*>(this), column)))
        return !edit->text().trimmed().isEmpty();
    return !MainTable->isNull(column);
}

bool TF_ParametrosVendaDetalhe::accountWithCostObject(const QString& accountColumn,
                                                      const QString& costObjectColumn, bool withAccountCode,
                                                      const QString& noAccount, const QString& noCostObject) {
    const auto warn = [](const QString& text) {
        host::showMessage(host::MessageKind::Warning, QString(), text);
    };
    if (!filledIn(accountColumn)) {
        warn(noAccount);
        return false;
    }
    // The session's company, written into the text as a number, as the host's own screens do.
    const QString company = QString::number(host::RetornaEmpresa(MainTable->connection()).toLongLong());
    db::Query q(MainTable->connection());
    q.sql() = parametros::contaComCentroCustoSql(company, withAccountCode);
    q.setParam(QStringLiteral("CONTA"), MainTable->value(accountColumn));
    q.open();
    // An account the statement does not find counts as one without a cost centre.
    if (!q.isEmpty() && q.asInteger(QStringLiteral("POSSUI_CENTRO_CUSTO")) == 1 &&
        !filledIn(costObjectColumn)) {
        warn(noCostObject);
        return false;
    }
    return true;
}

bool TF_ParametrosVendaDetalhe::preSaveChecks() {
    db::RecordSet& t = *MainTable;
    const auto warn = [](const QString& text) {
        host::showMessage(host::MessageKind::Warning, QString(), text);
    };
    const auto selectTab = [this](const char* name) {
        if (QWidget* page = editor::EditorTabs::page(PageControl1, QString::fromLatin1(name)))
            editor::EditorTabs::reveal(page);
    };
    // 1.
    if (t.asInteger(QStringLiteral("ATIVAR_INTEGRACAO_MULTI_CTE")) == 1 &&
        !(t.asFloat(QStringLiteral("MULTICTE_CATEGORIA")) > 0 &&
          t.asFloat(QStringLiteral("MULTICTE_COMP_CATEGORIA")) > 0)) {
        warn(QStringLiteral("Ao marcar o parâmetro \"Ativar Integração Multi CTe\" é obrigatório informar os "
                            "campos \"Categoria CTe\" e \"Categoria CTe Complementar\"."));
        focusColumn(t.asFloat(QStringLiteral("MULTICTE_CATEGORIA")) > 0
                        ? QStringLiteral("MULTICTE_COMP_CATEGORIA")
                        : QStringLiteral("MULTICTE_CATEGORIA"));
        return false;
    }
    // 2.
    if (t.asInteger(QStringLiteral("GERAR_CONTRIBUICAO_FUNDEINFRA")) == 1 &&
        !accountWithCostObject(
            QStringLiteral("CONTA_CONTABIL_FUNDEINFRA"), QStringLiteral("OBJETO_CUSTO_FUNDEINFRA"), false,
            QStringLiteral(
                "Ao marcar o parâmetro \"Gerar Título Pagar Recolhimento Fundeinfra\" é obrigatório "
                "informar o campo \"Conta Contábil\"."),
            QStringLiteral(
                "É obrigatório informar um \"Objeto Custo\" para a \"Conta Contábil\" informada na "
                "aba \"Faturamento -> Fundeinfra\".")))
        return false;
    // 3.
    if (t.asInteger(QStringLiteral("ATIVAR_INTEGRACAO_MULTI_CTE")) == 1 &&
        !accountWithCostObject(
            QStringLiteral("MULTICTE_CONTA_CONTABIL"), QStringLiteral("MULTICTE_OBJETO_CUSTO"), true,
            QStringLiteral("Ao marcar o parâmetro \"Ativar Integração Multi CTe\" é obrigatório informar o "
                           "campo \"Conta Contábil\"."),
            QStringLiteral(
                "É obrigatório informar um \"Objeto Custo\" para a \"Conta Contábil\" informada na "
                "aba \"Integração -> Multi CTe\".")))
        return false;
    // 4. Only with the largest-accumulation processing on: a row that never had the hour saves.
    if (t.asInteger(QStringLiteral("PROCESSA_MAIOR_ACUMULO")) == 1) {
        const auto* hour = qobject_cast<framework::DBHourEdit*>(
            framework::findBuiltControl(PageControl1, QStringLiteral("DESC_HR_EXECUCAO_MAC")));
        const bool blank = hour ? hour->isBlank()
                                : t.asString(QStringLiteral("DESC_HR_EXECUCAO_MAC")).trimmed().isEmpty() &&
                                      t.isNull(QStringLiteral("HR_EXECUCAO_MAIOR_ACUMULO"));
        if (blank) {
            host::showMessage(host::MessageKind::Plain, QString(), QStringLiteral("informe uma hora"));
            return false;
        }
    }
    // 5.
    if (m_importacaoNota)
        m_importacaoNota->postPending();
    // 6.
    if (expeditionLabelLayoutMissing()) {
        refuseExpeditionLabel();
        return false;
    }
    // 7.
    if (t.asInteger(QStringLiteral("UTILIZA_AREA_SEPARACAO")) == 1 &&
        t.isNull(QStringLiteral("ID_CAMARA_SEPARACAO"))) {
        warn(QStringLiteral(
            "Ao marcar o parâmetro \"Utiliza Área de Separação\" é obrigatório informar o campo "
            "\"Câmara\"."));
        selectTab("TabSheetExp");
        return false;
    }
    // 8.
    if (t.asInteger(QStringLiteral("ATIVAR_PESO_PALLET_EXPEDICAO")) == 1 &&
        t.isNull(QStringLiteral("ID_ETIQUETA_PESAGEM_PALLET"))) {
        warn(QStringLiteral(
            "Ao marcar o parâmetro \"Ativar pesagem de Pallet's antes da Expedição\" é obrigatório "
            "informar o campo \"Layout Etiqueta Pesagem Pallet\"."));
        selectTab("TabSheetExp");
        return false;
    }
    return true;
}

bool TF_ParametrosVendaDetalhe::observationPending() const {
    const db::RecordSet& obs = m_owner.Parametros().Q_ObservacaoBloqueioDevolucao;
    if (!obs.isOpen())
        return false;
    if (obs.state() == db::RecordState::Insert)
        return !obs.isNull(QStringLiteral("OBSERVACAO"));
    if (obs.hasPendingUpdates())
        return true;
    return obs.isEditing() && host::RegistroAlterado(&obs);
}

void TF_ParametrosVendaDetalhe::storeObservation() {
    db::RecordSet& obs = m_owner.Parametros().Q_ObservacaoBloqueioDevolucao;
    if (obs.state() == db::RecordState::Insert) {
        // A new record's observation: the record exists now, so the text goes into its row.
        const QVariant text = obs.value(QStringLiteral("OBSERVACAO"));
        obs.cancel();
        if (text.isNull())
            return;
        m_owner.Parametros().openObservacao();
        if (obs.isEmpty())
            return;
        obs.edit();
        obs.setValue(QStringLiteral("OBSERVACAO"), text);
    }
    if (observationPending() && !obs.connection().inTransaction())
        db::storeRecord(obs);
}

void TF_ParametrosVendaDetalhe::postChildLists() {
    // 9. Child lists with pending changes.
    for (const QString& name :
         {QStringLiteral("Q_ExcecaoPorAgenteVendas"), QStringLiteral("Q_AnaliseCredito"),
          QStringLiteral("Qr_Alcada_Limite_Credito"), QStringLiteral("Qr_Alcada_Limite_Credito_Usuario")}) {
        db::RecordSet* rs = childSet(name);
        if (rs && rs->isEditing())
            rs->post(); // each of these writes its posts at once
    }
    // 10. The observation is posted and kept editable for its own store after the row's (a new
    // record's waits for the record).
    db::RecordSet& obs = m_owner.Parametros().Q_ObservacaoBloqueioDevolucao;
    if (obs.state() == db::RecordState::Edit) {
        obs.post();
        obs.edit();
    }
}

// The row and its observation are stored; a save refused because someone else changed what it
// changes says which settings, stores nothing and offers to read the row again.
void TF_ParametrosVendaDetalhe::storeRowAndObservation() {
    try {
        Grava();
    } catch (const db::RowChangedError& e) {
        refuseChangedByOthers(e, QStringLiteral("Nada foi gravado."));
    }
    try {
        storeObservation();
    } catch (const db::RowChangedError& e) {
        refuseChangedByOthers(e,
                              QStringLiteral("As demais configurações foram gravadas; a observação não foi "
                                             "gravada."));
    }
}

void TF_ParametrosVendaDetalhe::refuseChangedByOthers(const db::RowChangedError& e, const QString& outcome) {
    host::showMessage(host::MessageKind::Warning, QStringLiteral("Atenção"),
                      parametros::changedByOthersMessage(e, outcome));
    if (e.rowMissing())
        framework::Abort();
    if (host::showMessage(host::MessageKind::Confirmation, QStringLiteral("Confirmação"),
                          QStringLiteral("Deseja descartar as suas alterações e ler o registro novamente?"),
                          host::MessageButtons::YesNo) == host::MessageAnswer::Yes)
        readRowAgain();
    framework::Abort();
}

// The user's changes are dropped and the row is read as it is stored now, then edited again.
void TF_ParametrosVendaDetalhe::readRowAgain() {
    db::RecordSet& t = *MainTable;
    const QVariant company = t.value(kCodigoEmpresa);
    if (t.isEditing())
        t.cancel();
    t.cancelUpdates();
    t.refresh();
    if (!t.locate(kCodigoEmpresa, company))
        return;
    t.edit();
    FormShowSteps();
}

void TF_ParametrosVendaDetalhe::fullSave(bool closeAfter) {
    if (!preSaveChecks())
        framework::Abort();
    postChildLists();
    // 11. The framework's save starts with the focused field's exit check; 12. then the observation,
    // in a transaction of its own.
    ExecutaOnExit();
    storeRowAndObservation();
    if (closeAfter)
        close();
}

void TF_ParametrosVendaDetalhe::B_GravaClick() {
    fullSave(true);
}

void TF_ParametrosVendaDetalhe::B_NovoClick() {
    // "&Novo" stores without the checks of "&Grava", but what the user typed in the child lists
    // and the observation is stored with the row before the next row starts.
    if (NO_Insert)
        return;
    ExecutaOnExit();
    postChildLists();
    storeRowAndObservation();
    Novo();
    FormShowSteps();
    if (m_devolucaoNota)
        m_devolucaoNota->applyShowState();
    MainTable->setValue(QStringLiteral("RECOLHIMENTO_FUNDEINFRA"), QStringLiteral("A"));
}

void TF_ParametrosVendaDetalhe::saveOnClose() {
    fullSave(false);
}

void TF_ParametrosVendaDetalhe::discardOnClose() {
    TCF_DetailGridXE::discardOnClose();
    db::RecordSet& obs = m_owner.Parametros().Q_ObservacaoBloqueioDevolucao;
    if (obs.isEditing())
        obs.cancel();
    obs.cancelUpdates();
}

void TF_ParametrosVendaDetalhe::closeEvent(QCloseEvent* event) {
    if (MainTable && MainTable->isOpen() && !MainTable->isEmpty() && expeditionLabelLayoutMissing()) {
        refuseExpeditionLabel();
        event->ignore();
        return;
    }
    TCF_DetailGridXE::closeEvent(event);
    if (!event->isAccepted())
        return;
    for (db::RecordSet* rs : {childSet(QStringLiteral("Q_AnaliseCredito")),
                              &m_owner.Parametros().Q_ObservacaoBloqueioDevolucao}) {
        if (rs && rs->isEditing())
            rs->post();
        if (rs)
            rs->close();
    }
}

QWidget* TF_ParametrosVendaDetalhe::focusBoundControl(const QString& column) {
    QWidget* control = framework::findBoundControl(this, column);
    if (!control)
        return nullptr;
    editor::EditorTabs::reveal(control);
    focusInPlace(control, column);
    return control;
}

void TF_ParametrosVendaDetalhe::focusInPlace(QWidget* control, const QString& column) {
    if (!framework::canFocus(control))
        return;
    // A property grid edits many columns: the column's row takes the focus.
    if (auto* grid = qobject_cast<framework::PropertyGrid*>(control))
        grid->focusField(column);
    else
        control->setFocus(Qt::OtherFocusReason);
}

void TF_ParametrosVendaDetalhe::focusColumn(const QString& column) {
    focusBoundControl(column);
}

void TF_ParametrosVendaDetalhe::focusColumnInPlace(const QString& column) {
    if (QWidget* control = framework::findBoundControl(this, column))
        focusInPlace(control, column);
}

void TF_ParametrosVendaDetalhe::focusControl(const QString& objectName) {
    auto* control = findChild<QWidget*>(objectName);
    if (!control)
        return;
    editor::EditorTabs::reveal(control);
    if (framework::canFocus(control))
        control->setFocus(Qt::OtherFocusReason);
}

QString TF_ParametrosVendaDetalhe::companyName() const {
    db::RecordSet* empresas = childSet(QStringLiteral("Q_Empresa"));
    if (!empresas || !empresas->isOpen() || empresas->isEmpty())
        return QString();
    const int row = DBLookupComboBox_Empresa->currentIndex();
    if (row < 0)
        return QString();
    return empresas->valueAt(row, empresas->fieldIndex(QStringLiteral("NOME"))).toString();
}

QString TF_ParametrosVendaDetalhe::dadosAdicionaisDanfe() const {
    // A memo not made yet shows the column.
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(framework::findBuiltControl(
            const_cast<TF_ParametrosVendaDetalhe*>(this), QStringLiteral("DADOS_ADICIONAIS_DANFE"))))
        return memo->toPlainText();
    return MainTable->asString(QStringLiteral("DADOS_ADICIONAIS_DANFE"));
}

QString TF_ParametrosVendaDetalhe::controlText(const QString& objectName) const {
    const QWidget* w = findChild<QWidget*>(objectName);
    if (const auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text();
    if (const auto* m = qobject_cast<const QPlainTextEdit*>(w))
        return m->toPlainText();
    if (const auto* c = qobject_cast<const QComboBox*>(w))
        return c->currentText();
    if (const auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    return QString();
}

bool TF_ParametrosVendaDetalhe::columnHasFocus(const QString& column) const {
    // A control not made yet has no focus.
    const QWidget* control =
        framework::findBuiltControl(const_cast<TF_ParametrosVendaDetalhe*>(this), column);
    // A grid's row counts as focused while it is the grid's current row.
    if (const auto* grid = qobject_cast<const framework::PropertyGrid*>(control);
        grid && grid->currentField() == column)
        return true;
    const QWidget* focused = QApplication::focusWidget();
    return control && focused && (focused == control || control->isAncestorOf(focused));
}

void TF_ParametrosVendaDetalhe::showCostObject(const QString& costObjectColumn, bool editable) {
    // Kept for a tab made later, which shows it as it is made.
    m_costObjectEditable.insert(costObjectColumn, editable);
    if (QWidget* control = framework::findBuiltControl(this, costObjectColumn))
        control->setEnabled(editable && !isReadOnlyMode());
}

void TF_ParametrosVendaDetalhe::validarBotaoMaiorAcumulo() {
    if (m_credito)
        m_credito->validarBotaoMaiorAcumulo();
}

void TF_ParametrosVendaDetalhe::applyChartCaptions() {
    const bool unified = PlanoContasUnificado == 1;
    const std::pair<const char*, QString> captions[] = {
        {"EMPENHO_FRETE", unified ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho")},
        {"EMPENHO_ICMS", unified ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho")},
        {"EMPENHO_RECEBER_DE_FRETE", unified ? QStringLiteral("Conta Contábil Dentro do Estado")
                                             : QStringLiteral("Empenho Dentro do Estado")},
        {"EMPENHO_RECEBER_FE_FRETE", unified ? QStringLiteral("Conta Contábil Fora do Estado")
                                             : QStringLiteral("Empenho Fora do Estado")},
    };
    for (const auto& [column, caption] : captions)
        if (auto* label = findChild<QLabel*>(QStringLiteral("Label_") + QLatin1String(column)))
            label->setText(caption);
}
