#pragma once

#include "EditorChildSets.h"
#include "db/DatabaseError.h"
#include "framework/DetailGrid.h"
#include "host/MessageService.h"
#include "parametros/EditorAccess.h"

#include <QHash>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

class QAbstractButton;
class QComboBox;
class QGroupBox;
class QToolButton;
class QLabel;
class QTabWidget;
class QVBoxLayout;
class TF_ParametrosVenda;
class TF_ParametrosVendaDetalheAgente;
class TF_ParametrosVendaDetalheCertificadoInspecao;

namespace editor::faturamento {
class FaturamentoGrid;
}

namespace editor::faturamento {
class DadosAdicionaisDanfeTab;
class FreteFaturamentoTab;
class ImportacaoNotaSaidaTab;
class ObservacoesNotaTab;
class VolumeProdutoTab;
} // namespace editor::faturamento

namespace editor {
class AnaliseCreditoTab;
class CertificadoTab;
class CreditoCobrancaTab;
class DataEntregaTab;
class ExpedicaoTab;
class MultiCteTab;
class PreCadastroIntegracaoTab;
class IntegracaoTab;
class FreteTab;
class EditorTools;
class RecepcaoProdutosTab;
class IcmsTab;
class DevolucaoNotaSaidaTab;
namespace faturamento {
class ArquivoExpedicaoTab;
class CancelamentoNotaTab;
class SeriesNotasTab;
class FundeinfraTab;
class NotaFiscalEletronicaTab;
} // namespace faturamento
} // namespace editor

namespace framework {
class CodeLookupField;
class DBCheckBox;
class DBEdit;
class DBGrid;
class DBHourEdit;
} // namespace framework

// "Detalhes Parâmetros Módulo de Vendas": the editor of one row of the sales-parameters record.
// It edits the MainTable of the list screen that created it, in place.
class TF_ParametrosVendaDetalhe : public TCF_DetailGridXE, public parametros::EditorAccess {
    Q_OBJECT
public:
    TF_ParametrosVendaDetalhe(TF_ParametrosVenda& owner, QWidget* parent = nullptr);
    ~TF_ParametrosVendaDetalhe() override;

    TF_ParametrosVenda& owner() const { return m_owner; }

    // Components.
    QWidget* Panel_Empresa = nullptr;
    QLabel* Label_Empresa = nullptr;
    QComboBox* DBLookupComboBox_Empresa = nullptr; // the company list
    QTabWidget* PageControl1 = nullptr;
    framework::DBEdit* DBEdit_LimiteTroca = nullptr;
    framework::CodeLookupField* DBEdit_Transportadora = nullptr;
    framework::CodeLookupField* DBEdit_AlmoxarifadoPadrao = nullptr;
    framework::CodeLookupField* DBEdit_CategoriaTransferencia = nullptr;
    framework::CodeLookupField* DBEdit_TabelaPrecoEstoque = nullptr;
    framework::DBCheckBox* DBCHK_LimitarDias = nullptr;
    framework::DBEdit* DBEdit_DiasDataRomaneio = nullptr;
    framework::DBCheckBox* ckbUtilizaEstoqueReservado = nullptr;
    framework::DBCheckBox* ckbSaldoEstoquePedido = nullptr;
    framework::DBCheckBox* ckbUtilizaNotificacaoLiberacaoPreco = nullptr;
    // "Pedido".
    framework::DBCheckBox* chkEspecieCobranca = nullptr;
    framework::CodeLookupField* edt_EspecieCobranca = nullptr;
    QLabel* lblEspecieCobranca = nullptr;
    framework::DBCheckBox* chkCancelarAutPedidos = nullptr;
    framework::DBHourEdit* edtHorarioCancelamentoPedido = nullptr;
    framework::DBEdit* edtDiasCancelamentoPedido = nullptr;
    QGroupBox* gbExcecaoAgente = nullptr;
    QToolButton* btnAdicionarExcecaoAgente = nullptr;
    QToolButton* btnExcluirExcecaoAgente = nullptr;
    framework::DBCheckBox* dbchkAtivaHorario = nullptr;
    QWidget* edtHoraInicial = nullptr;
    QWidget* edtHoraFinal = nullptr;
    framework::DBGrid* gridExcecoesHorario = nullptr;
    QToolButton* btnAdicionarHorarioPedido = nullptr;
    QToolButton* btnAtualizaHorarioPedido = nullptr;
    QToolButton* btnExcluirHorarioPedido = nullptr;
    framework::CodeLookupField* edtAutoTextoLiberacaoPreco = nullptr;
    framework::DBCheckBox* ckbContaCorrenteFlexUtiliza = nullptr;
    QWidget* edtContaCorrenteFlexInicio = nullptr;
    framework::DBCheckBox* dbchk_bloqueia_formaexpedicao = nullptr;
    framework::DBGrid* gridUsuarioFormaExpedicao = nullptr;
    QToolButton* btn_adicionarUsuarioExpedicao = nullptr;
    QToolButton* btn_ExcluirUsuarioExpedicao = nullptr;
    // "Parâmetros Gerais" › "Permissões" › "Permissões Agentes".
    framework::DBGrid* gridPermissoesAgentes = nullptr;
    QToolButton* btnIncluiPermissaoAgente = nullptr;
    QToolButton* btnAlteraPermissaoAgente = nullptr;
    QToolButton* btnExcluiPermissaoAgente = nullptr;

    // Sub-dialogs created with the editor and released with it (children of the editor).
    TF_ParametrosVendaDetalheAgente* F_ParametrosVendaDetalheAgente = nullptr;
    TF_ParametrosVendaDetalheCertificadoInspecao* F_ParametrosVendaDetalheCertificadoInspecao = nullptr;

    // Read when the editor is shown.
    int PlanoContasUnificado = 0;
    QString NomeEstacao;
    int PermiteCamara = 0; // chamber addressing of the workstation in the row's company
    bool VerificaContaObjetoCusto = false;

    editor::faturamento::FaturamentoGrid& faturamentoGrid();
    // Shows the row again as when the screen opens on it (after it was filled by other means).
    void showRowAgain() {
        if (!isReadOnlyMode())
            FormShowSteps();
    }
    // The setting search box and the "Ferramentas" menu.
    editor::EditorTools& tools() const { return *m_tools; }
    // Made when first asked for if its page was not shown yet.
    editor::ExpedicaoTab& expedicao();

    // Handlers.
    void FormCreate();
    void FormDestroy();
    void PageControl1Change();
    void B_GravaClick() override;
    void B_NovoClick() override;
    // The company list closed up or was left: its company goes into the row.
    void EmpresaCloseUp();

    // A child record set by name (null when the editor has none).
    db::RecordSet* childSet(const QString& name) const;
    // Reads a child list again with the row's company (and workstation).
    void reopenWithCompany(const QString& name);
    // Reads the row again as it is stored now, dropping the user's changes, and edits it.
    void readRowAgain();
    // The tab pages holding the control, outermost first, are selected; the control is focused
    // when it can take focus. Returns the control, or null when no control is bound to the column.
    QWidget* focusBoundControl(const QString& column);
    // Focuses the control, or the column's row when the control is a property grid.
    static void focusInPlace(QWidget* control, const QString& column);

    // parametros::EditorAccess
    void focusColumn(const QString& column) override;
    void focusColumnInPlace(const QString& column) override;
    void focusControl(const QString& objectName) override;
    int planoContasUnificado() const override { return PlanoContasUnificado; }
    QString companyName() const override;
    QString dadosAdicionaisDanfe() const override;
    db::RecordSet* recordSet(const QString& name) override;
    QString controlText(const QString& objectName) const override;
    bool columnHasFocus(const QString& column) const override;
    void showCostObject(const QString& costObjectColumn, bool editable) override;

    // The largest-accumulation buttons and hour are open only while its processing is on.
    void validarBotaoMaiorAcumulo();
    // "Parâmetros Gerais" and "Estoque".
    void DBCHK_LimitarDiasClick();
    void B_AddUserCancelRomaneioClick();
    void B_ExcluiUserCancelRomaneioClick();
    void btnAddUsuarioRecep();
    void B_ExcluiUserRemovePedidoClick();
    void ckbUtilizaEstoqueReservadoClick();
    void btnAddCHClick();
    void btnDeleteCHClick();

    // "Pedido".
    void chkEspecieCobrancaClick();
    void chkCancelarAutPedidosClick();
    void dbchkAtivaHorarioClick();
    // The price-release template is typed only while its notice is ticked.
    void ckbUtilizaNotificacaoLiberacaoPrecoClick();
    void ckbContaCorrenteFlexUtilizaClick();
    void dbchk_bloqueia_formaexpedicaoClick();
    void Q_UsuarioFormaExpedicaoAfterOpen();
    void btnAdicionarExcecaoAgenteClick();
    void btnExcluirExcecaoAgenteClick();
    void btn_adicionarUsuarioExpedicaoClick();
    void btn_ExcluirUsuarioExpedicaoClick();
    void btnAdicionarHorarioPedidoClick();
    void btnAtualizaHorarioPedidoClick();
    void btnExcluirHorarioPedidoClick();
    // The checks of an order-entry exception before it is posted, while the time window is on.
    void Q_ExcecoesUsuarioPedidosBeforePost(db::RecordSet& rs);
    // The agent permissions' buttons: the dialog on a new row, on the current row, or the row deleted.
    void btnIncluiPermissaoAgenteClick();
    void btnAlteraPermissaoAgenteClick();
    void btnExcluiPermissaoAgenteClick();
    // The certificate observation dialog on a new row, on the current observation, or the current
    // observation deleted after the question; each written at once. A reader may only look.
    enum class OperacaoRegistro { Inclui, Altera, Exclui };
    void certificadoInspecao(OperacaoRegistro operacao);
    // Rule S: the Safe Trace customer list follows the integration's tick (and its fields, once made).
    void ckbRealizaIntegracaoSafeTraceClick(bool ticked);
    // Rule L: the monitoring layout and the routing panels follow the two layouts (once made).
    void cbxLayoutIntegracaoCloseUp();

protected:
    void FormShowSteps() override;
    void saveOnClose() override;
    void discardOnClose() override;
    void closeEvent(QCloseEvent* event) override;

private:
    friend class editor::RecepcaoProdutosTab; // its user list is written as the order-removal list is
    void buildForm();
    void buildParametrosGerais();
    void buildEstoque();
    // A user list of the row's company: the search ends with the company; the pick is written at once.
    void addListUser(const QString& set, const QString& searchHead);
    // Asks, deletes the current user at once and reopens the list; nothing on an empty list.
    void deleteListUser(const QString& set, const QString& idColumn, const QString& question,
                        host::MessageKind kind);
    void buildPedido();
    void buildPedidoCancelamento();
    void buildPedidoCampanhaEFechamento();
    void buildPedidoHorarioDigitacao();
    void buildPedidoFormaExpedicao();
    // Runs one entry operation of "Detalhe Exceções" on the order-entry exceptions, then reads them again.
    void openEntryExceptionDialog(const std::function<void(TCF_DetailGridXE&, db::RecordSet&)>& operation);
    // The designed tab of the page is made by `make` when the page is first shown or one of its columns is
    // looked for; the editor opens without making the tabs nobody looks at.
    void lateTab(const char* pageName, std::function<void()> make);
    // Makes the page's designed tab now if it waits.
    void makeTab(const char* pageName);
    void makeFaturamento();
    void makeIntegracao();
    // What the show steps did to controls, done again to the controls made later under `root`.
    void lateControlsMade(QWidget* root);
    // Runs the handler, guarded, when the check box bound to the column is clicked.
    void onBoxClicked(const QString& column, const std::function<void(QAbstractButton&)>& handler);
    void addChildSet(const editor::ChildSetDefinition& definition);
    void createSubDialogs();
    void releaseSubDialogs();
    void buildPermissoesAgentes(QVBoxLayout* permissions);
    void openChildDialog(TCF_DetailGridXE& dialog, const QString& set, OperacaoRegistro operacao);
    // Reopens the child sets that this show step opens.
    void reopenChildSetsOfStep(int step);
    void showCompanyOfRow();
    // Captions that name a commitment or, with the unified chart, an accounting account.
    void applyChartCaptions();
    // The checks before saving; false after a refusal was shown.
    bool preSaveChecks();
    // A code column that is non-zero and whose edit shows text.
    bool filledIn(const QString& column) const;
    // Checks 2 and 3: the account is given, and a cost object with an account that has a cost centre.
    bool accountWithCostObject(const QString& accountColumn, const QString& costObjectColumn,
                               bool withAccountCode, const QString& noAccount, const QString& noCostObject);
    bool expeditionLabelLayoutMissing() const;
    void refuseExpeditionLabel();
    // Opens the observation of the row's company for typing, with the text carried over if given.
    void openObservation(const QVariant& text = {});
    void storeObservation();
    void storeRowAndObservation();
    [[noreturn]] void refuseChangedByOthers(const db::RowChangedError& e, const QString& outcome);
    void postChildLists();
    void fullSave(bool closeAfter);
    bool observationPending() const;

    TF_ParametrosVenda& m_owner;
    struct ChildSet {
        db::RecordSet* set = nullptr; // child QObject
        const editor::ChildSetDefinition* definition = nullptr;
        bool shared = false; // the set of an earlier definition with the same statement
    };
    QHash<QString, ChildSet> m_children;
    bool m_closing = false;
    QHash<QString, bool> m_costObjectEditable;       // the account checks' verdicts, by cost-object column
    editor::DataEntregaTab* m_dataEntrega = nullptr; // child QObject: "Pedido" › "Data Entrega"
    editor::CreditoCobrancaTab* m_credito = nullptr; // child QObject: "Crédito e Cobrança"
    editor::AnaliseCreditoTab* m_analiseCredito = nullptr; // child QObject: credit analysis, collection
    editor::faturamento::FaturamentoGrid* m_faturamentoGrid = nullptr; // child QObject: the invoicing grid
    editor::RecepcaoProdutosTab* m_recepcao = nullptr;                 // child QObject: product reception
    editor::IcmsTab* m_icms = nullptr;                                 // child QObject: "ICMS"
    editor::DevolucaoNotaSaidaTab* m_devolucaoNota = nullptr;          // child QObject: outbound returns
    editor::CertificadoTab* m_certificado = nullptr;                   // child QObject: sanitary certificate
    editor::faturamento::SeriesNotasTab* m_seriesNotas = nullptr;      // child QObject
    editor::faturamento::CancelamentoNotaTab* m_cancelamentoNota = nullptr; // child QObject
    editor::faturamento::ArquivoExpedicaoTab* m_arquivoExpedicao = nullptr; // child QObject
    editor::faturamento::NotaFiscalEletronicaTab* m_nfe = nullptr; // child QObject: electronic invoice
    editor::faturamento::FundeinfraTab* m_fundeinfra = nullptr;    // child QObject: " Fundeinfra "
    // Child QObjects: the inner tabs of "Faturamento".
    editor::faturamento::ImportacaoNotaSaidaTab* m_importacaoNota = nullptr;
    editor::faturamento::DadosAdicionaisDanfeTab* m_dadosDanfe = nullptr;
    editor::faturamento::VolumeProdutoTab* m_volumeProduto = nullptr;
    editor::faturamento::ObservacoesNotaTab* m_observacoesNota = nullptr;
    editor::faturamento::FreteFaturamentoTab* m_freteFaturamento = nullptr;
    editor::ExpedicaoTab* m_expedicao = nullptr;               // child QObject: "Expedição"
    editor::PreCadastroIntegracaoTab* m_preCadastro = nullptr; // child QObject: pre-registration defaults
    editor::MultiCteTab* m_multiCte = nullptr;                 // child QObject: "Multi CTe"
    editor::IntegracaoTab* m_integracao = nullptr;             // child QObject: "Integração"
    editor::FreteTab* m_frete = nullptr;                       // child QObject: "Frete"
    editor::EditorTools* m_tools = nullptr;                    // child QObject: search box and tools menu
};

// The editor in use, opened by the list screen; null when none is.
extern TF_ParametrosVendaDetalhe* F_ParametrosVendaDetalhe;
