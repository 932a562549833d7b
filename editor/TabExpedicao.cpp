/*
 * Builds the expedition settings page as one property grid described by data, and keeps governed
 * rows in step with the switches above them. rows() lists captions, columns and nesting; the
 * constructor binds that list to the editor's MainTable and lookup sets and attaches the change
 * rules. A change in a row runs its ...Change method, which may also write dependent columns,
 * while applyShowState() follows a record that was read in and only sets what is visible or
 * enabled. The station summaries are cached in two strings, because the grid asks for display
 * texts while painting. readStations() fills them when the tab is first shown and after the
 * stations dialog.
 */
#include "TabExpedicao.h"

#include "EditorTabs.h"
#include "TF_ParametrosVendaDetalhe.h"
#include "TabParts.h"
#include "db/Query.h"
#include "dialogs/TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao.h"
#include "dialogs/TF_ParametrosVendaDetalheExcecoes.h"
#include "framework/Abort.h"
#include "framework/PropertyGrid.h"

#include <QCollator>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace editor {

using framework::PropertyEditor;
using framework::PropertyItem;
using framework::PropertyRowDefinition;
using framework::rows::heading;
using framework::rows::radio;
using framework::rows::toggle;

namespace {

// These strings serve both as row names in the grid and as column names in MainTable: the same
// constant goes to setRowVisible() and to setValue(). They must stay equal to the column literals
// used in rows(), or a rule would address a row that does not exist.
const QString kTipoExpedicao = QStringLiteral("TIPO_EXPEDICAO");
const QString kEtiquetaRast = QStringLiteral("UTILIZA_ETIQUETA_RAST");
const QString kValidarSexo = QStringLiteral("VALIDAR_SEXO_PRODUTO_EXPEDICAO");
const QString kTipoBalanca = QStringLiteral("TIPO_BALANCA_EXPEDICAO");
const QString kImpressaoAutomatica = QStringLiteral("IMPRESSAO_ETIQUETA_AUTOMATICO");
const QString kConfirmaPesoTendal = QStringLiteral("CONFIRMA_PESO_EXPEDICAO_TENDAL");
const QString kPermissaoEstacao = QStringLiteral("PERMISSAO_ESTACAO_EXPEDICAO");
// Button rows have no column, so their caption is also their key: button() copies it into the
// row's name, and the display texts, click handlers and enabling rules find the row by it. Use the
// constant in these places, so that a reworded caption keeps its handlers.
const QString kExcecoes = QStringLiteral("Exceções");
const QString kEstacoesCaixaria = QStringLiteral("Estações de Trabalho Caixaria");
const QString kEstacoesCarneOsso = QStringLiteral("Estações de Trabalho Carne com Osso");

// Formats of the weights: percentages, and kilograms that may be negative.
const QString kPercent = QStringLiteral(",0.00");
const QString kKilos = QStringLiteral(",0.000;-,0.000");

// The lower bound is 0 unless the caller gives another. Passing {} as the last argument gives an
// empty optional, hence no lower bound, which the Balanção weights need because they may be
// negative. An {} in the place of the format is something else: it leaves the display format
// empty, as in the two FIFO/FEFO day rows.
PropertyRowDefinition number(const QString& caption, const char* column, int level, const QString& format,
                             std::optional<double> minimum = 0.0) {
    return {.editor = PropertyEditor::Number,
            .caption = caption,
            .column = QString::fromLatin1(column),
            .level = level,
            .displayFormat = format,
            .minimum = minimum};
}

// For counts and days: the integer editor takes no fractions, and the lower bound is fixed at 0
// with no way for a caller to lift it.
PropertyRowDefinition whole(const QString& caption, const char* column, int level) {
    return {.editor = PropertyEditor::Integer,
            .caption = caption,
            .column = QString::fromLatin1(column),
            .level = level,
            .minimum = 0};
}

// The row sets no length of its own here; what limits there are come from limitToColumns() at the
// end of rows().
PropertyRowDefinition text(const QString& caption, const char* column, int level) {
    return {.editor = PropertyEditor::Text,
            .caption = caption,
            .column = QString::fromLatin1(column),
            .level = level};
}

// A drop-down over one of the grid's lists: "Descrição" and "Código" shown, "Código" stored.
PropertyRowDefinition list(const QString& caption, const char* column, int level, const char* set) {
    // The set name is only a reference. The constructor attaches the record sets listed in
    // kListSets, so a row that uses a new set needs its name added there too, and that set must
    // deliver columns named exactly "Descrição" and "Código".
    return {.editor = PropertyEditor::DataList,
            .caption = caption,
            .column = QString::fromLatin1(column),
            .level = level,
            .listSet = QString::fromLatin1(set),
            .listKey = QStringLiteral("Código"),
            .listColumns = {QStringLiteral("Descrição"), QStringLiteral("Código")}};
}

// With no column there is nothing to store; the text beside the button comes from a
// setDisplayText() callback. As the caption becomes the row's name, two button rows must not share
// a caption.
PropertyRowDefinition button(const QString& caption, int level) {
    return {.editor = PropertyEditor::ButtonBox, .caption = caption, .level = level, .name = caption};
}

// The stored values matter to the rules: on() reads 0 as off and 1 as on, so "A Cada" opens the
// quantity row that belongs to the radio and "Único" locks and empties it.
std::vector<PropertyItem> unicoACada() {
    return {{QStringLiteral("Único"), 0}, {QStringLiteral("A Cada"), 1}};
}

// The order here is the order on screen, and the level nests a row under the nearest row above it
// with a lower level: "Destinatário" at 3 lies under "Divergência de Tara" at 2, "E-mail" at 1 and
// "Controle Logística" at 0. Captions repeat ("Layout Etiqueta", "Quantidade (Ítens)"), so rules
// address rows by column. Radio options store the value with the type written here:
// FORMA_CONFERENCIA_EMBARQUE takes the texts "0" and "1", SEPARACAO_PRODUTOS_POR_LOTE the numbers
// 0 to 2.
std::vector<PropertyRowDefinition> rows() {
    std::vector<PropertyRowDefinition> r{
        heading(QStringLiteral("Tipo Expedição"), 0),
        radio(QStringLiteral("Tipo Expedição"), "TIPO_EXPEDICAO", 1,
              {{QStringLiteral("Leitor"), QStringLiteral("L")},
               {QStringLiteral("Balança"), QStringLiteral("B")}}),
        toggle(QStringLiteral("Utiliza Etiqueta Rastreabilidade"), "UTILIZA_ETIQUETA_RAST", 1),
        heading(QStringLiteral("Tipo Balança"), 0),
        radio(QStringLiteral("Tipo Balança"), "TIPO_BALANCA_EXPEDICAO", 1,
              {{QStringLiteral("Líder"), QStringLiteral("L")},
               {QStringLiteral("Toledo"), QStringLiteral("T")}}),
        heading(QStringLiteral("Execução Fechamento"), 0),
        radio(QStringLiteral("Execução Fechamento"), "FECHAMENTO_EXPEDICAO", 1,
              {{QStringLiteral("Expedição"), QStringLiteral("E")},
               {QStringLiteral("Faturamento"), QStringLiteral("F")}}),
        toggle(QStringLiteral("Utiliza Controle de Certificado"), "UTILIZA_CONTROLE_CSN", 1),
        heading(QStringLiteral("Outros"), 0, false),
        toggle(QStringLiteral("Imprime Etiqueta Automático"), "IMPRESSAO_ETIQUETA_AUTOMATICO", 1),
        toggle(QStringLiteral("Exibe Opção \"Não Aceita o Produto e Encerra\", nas Mensagens de Peso fora do "
                              "limite"),
               "EXIBE_OPCAO_NAO_ACEITA_ENCERRA", 1),
        toggle(QStringLiteral("Imprime o Peso Bruto no Romaneio de Expedição"), "IMPRIME_PESO_BRUTO_ROMANEIO",
               1),
        toggle(QStringLiteral("Solicita Placa do Caminhão na Expedição"), "SOLICITA_PLACA_EXPEDICAO", 1),
        toggle(
            QStringLiteral("Bloqueia Expedição de Produtos com Data Validade inferior ao prazo de entrega"),
            "TRAVA_DATA_VALIDADE_EXPEDICAO", 1),
        whole(QStringLiteral("A partir de quantos dias:"), "LIMITE_DIAS_ENTREGA", 1),
        toggle(QStringLiteral("Expede Produto de Terceiro"), "EXPEDE_PRODUTO_TERCEIRO", 1),
        toggle(QStringLiteral("Validar Data Produção"), "UTILIZA_DATA_PRODUCAO_RECEPCAO", 1),
        toggle(QStringLiteral("Desabilitar Estabilização Balança na Pesagem  Manual"),
               "DESAB_ESTABILIZACAO_PESAGEM", 1),
        toggle(QStringLiteral("Imprimir Data de Abate na Expedição"), "IMPRIMIR_DATA_ABATE_ETIQUETA", 1),
        toggle(QStringLiteral("Validar Sexo do Produto com Etiqueta da Rastreabilidade"),
               "VALIDAR_SEXO_PRODUTO_EXPEDICAO", 1),
        toggle(QStringLiteral("Informar Data Abate na Expedição por Balança"), "SOLICITA_DATA_ABATE", 1),
        toggle(QStringLiteral("Manter Marcado \"F4 - Leitura Etiqueta\" na Expedição após cada Pesagem"),
               "MANTER_MARCADO_F4_EXPEDICAO", 1),
        toggle(QStringLiteral("Imprimir os Itens da Composição no Relatório de Conferência Expedição"),
               "EXIBE_PROD_EXPEDICAO", 1),
        toggle(QStringLiteral("Imprimir itens \"Pai\" da composição no Mapa Entrega/Comprovante Entrega"),
               "EXIBE_PROD_PAI_COMPOSICAO", 1),
        toggle(QStringLiteral("Revalidar Valor Pedido Mínimo no Encerramento da Expedição"),
               "REVALIDAR_VALOR_PEDIDO_MIN_EXP", 1),
        toggle(QStringLiteral("Ativar o processo simplificado de expedição manual no faturamento"),
               "EXPEDICAO_MANUAL_SIMPLIFICADA", 1),
        heading(QStringLiteral("Peso"), 0),
        number(QStringLiteral("Mínimo (%)"), "PESO_MINIMO_EXPEDICAO", 1, kPercent),
        number(QStringLiteral("Máximo (%)"), "PESO_MAXIMO_EXPEDICAO", 1, kPercent),
        number(QStringLiteral("Limite (%)"), "PESO_LIMITE_EXPEDICAO", 1, kPercent),
        heading(QStringLiteral("Imprimir Etiqueta de Identificação do Cliente a cada caixa Expedida"), 0),
        radio(QStringLiteral("Forma de Impressão"), "IMPRIME_ETQ_CLIENTE_EXPEDICAO", 1,
              {{QStringLiteral("Não Imprime"), QStringLiteral("N")},
               {QStringLiteral("Conforme Cadastro do Produto"), QStringLiteral("P")},
               {QStringLiteral("Conforme Opção do Usuário (Manual)"), QStringLiteral("U")}}),
        list(QStringLiteral("Layout Etiqueta"), "LAYOUT_ETQ_CLIENTE_EXPEDICAO", 1, "Q_LayoutEtiqueta"),
        toggle(QStringLiteral("Utiliza Layout Específico para Carne com Osso"),
               "UTILIZA_LAYOUT_CARNE_OSSO_EXP", 1),
        list(QStringLiteral("Layout Etiqueta"), "LAYOUT_CLIENTE_CARNE_OSSO", 1,
             "Q_LayoutEtiquetaClienteOsso"),
        heading(QStringLiteral("Controle Logística"), 0),
        heading(QStringLiteral("E-mail"), 1, false),
        heading(QStringLiteral("Divergência de Tara"), 2, false),
        list(QStringLiteral("Auto Texto"), "ID_AUTO_TEXTO_TARA_LOGISTICA", 3, "Q_AutoTexto"),
        text(QStringLiteral("Destinatário"), "EMAIL_DEST_TARA_LOGISTICA", 3),
        heading(QStringLiteral("Capacidade Excedida"), 2, false),
        list(QStringLiteral("Auto Texto"), "ID_AUTO_TEXTO_EXPED_LOGISTICA", 3, "Q_AutoTexto"),
        text(QStringLiteral("Destinatário"), "EMAIL_DEST_EXPED_LOGISTICA", 3),
        heading(QStringLiteral("Controle FIFO/ FEFO"), 1),
        number(QStringLiteral("Quantidade dias Alerta"), "DIAS_ALERTA_PEPS", 2, {}, 0.0),
        number(QStringLiteral("Quantidade dias Bloqueio"), "DIAS_BLOQUEIO_PEPS", 2, {}, 0.0),
        toggle(QStringLiteral("Considerar caixas de devoluções no controle"), "INCLUIR_DEVOLUCAO_PEPS", 2),
        heading(QStringLiteral("Controle de Entrega de Pallet's"), 1),
        toggle(QStringLiteral("Ativar"), "ATIVAR_CONTROLE_PALLET", 2),
        heading(QStringLiteral("Armazenagem Terceiros"), 0, false),
        list(QStringLiteral("Mov. Entrada Estoque Armazem"), "TIPO_MOV_ARMAZENAGEM", 1, "Q_TipoMovimentacao"),
        toggle(QStringLiteral("Remessa Armazenagem Central Logística"), "UTILIZA_REMESSA_ARMAZENAGEM", 1),
        text(QStringLiteral("Diretório Padrão Troca Arquivos"), "DIRETORIO_ARQUIVO_ARMAZENAGEM", 1),
        list(QStringLiteral("Mov. Devolução Estoque Armazenagem"), "TIPO_MOV_DEV_ARMAZEM", 1,
             "Q_TipoMovimentacao"),
        heading(QStringLiteral("Controle Balanção"), 0),
        heading(QStringLiteral("Balanção X Carregamento"), 1),
        number(QStringLiteral("Limite Peso Menor (Kg)"), "PESO_MINIMO_BALANCAO", 2, kKilos, {}),
        number(QStringLiteral("Limite Peso Maior (Kg)"), "PESO_MAXIMO_BALANCAO", 2, kKilos, {}),
        number(QStringLiteral("Limite Tara Maior (Kg)"), "TARA_MAXIMA_BALANCAO", 2, kKilos, {}),
        number(QStringLiteral("Limite Tara Menor (Kg)"), "TARA_MINIMA_BALANCAO", 2, kKilos, {}),
        number(QStringLiteral("Peso Médio Pallet (Kg)"), "PESO_MEDIO_PALLET", 2, kKilos, {}),
        number(QStringLiteral("Peso Médio Gancho (Kg)"), "PESO_MEDIO_GANCHO", 2, kKilos, {}),
        heading(QStringLiteral("Diversos"), 1),
        number(QStringLiteral("Tolerância Tara (%)"), "PERCENTUAL_TOLERANCIA_TARA", 2, kPercent),
        number(QStringLiteral("Tolerância Carga sobre Capacidade (%)"), "PERCENTUAL_TOLERANCIA_CARGA", 2,
               kPercent),
        toggle(QStringLiteral("Permite Selecionar a Pesagem em mais de um Romaneio"),
               "PERMITE_PESAGEM_MULT_ROMANEIO", 2),
        heading(QStringLiteral("Expedição Pallet de Caixaria"), 0),
        toggle(QStringLiteral("Ativar pesagem de Pallet's antes da Expedição"),
               "ATIVAR_PESO_PALLET_EXPEDICAO", 1),
        list(QStringLiteral("Layout Etiqueta Pesagem Pallet"), "ID_ETIQUETA_PESAGEM_PALLET", 1,
             "Q_LayoutEtiquetaPesagemPallet"),
        heading(QStringLiteral("Expedição Tendal"), 0, false),
        toggle(QStringLiteral("Utilizar Confirmação de Peso na Expedição de Tendal"),
               "CONFIRMA_PESO_EXPEDICAO_TENDAL", 1),
        button(kExcecoes, 1),
        heading(QStringLiteral("Separação"), 0, false),
        heading(QStringLiteral("Ordem Separação"), 1),
        toggle(QStringLiteral("Utiliza Área de Separação"), "UTILIZA_AREA_SEPARACAO", 2),
        list(QStringLiteral("Câmara"), "ID_CAMARA_SEPARACAO", 2, "Q_Camaras"),
        toggle(QStringLiteral("Dividir Processo de Separação (Peso Fixo e Variável)"),
               "DIVIDIR_PROCESSO_SEPARACAO", 2),
        toggle(QStringLiteral("Dividir processo por Grupo de Separação"), "DIVIDIR_SEPARACAO_POR_GRUPO", 2),
        list(QStringLiteral("Layout Etiqueta Carrinho"), "ID_LAYOUT_ETQ_CARRINHO", 2, "Q_Layout"),
        list(QStringLiteral("Layout Etiqueta Cliente"), "ID_LAYOUT_ETQ_CLIENTE", 2, "Q_Layout"),
        radio(QStringLiteral("Tamanho Carrinho (Peso Fixo)"), "TIPO_TAMANHO_ETIQUETA_LOTE", 2, unicoACada()),
        whole(QStringLiteral("Quantidade (Ítens)"), "QUANTIDADE_ITENS_ETQ_LOTE", 2),
        radio(QStringLiteral("Separação de Produtos por Lote"), "SEPARACAO_PRODUTOS_POR_LOTE", 2,
              {{QStringLiteral("Somente codbar EAN"), 0},
               {QStringLiteral("Codbar EAN ou Manual"), 1},
               {QStringLiteral("Somente Manual"), 2}}),
        radio(QStringLiteral("Tamanho Carrinho (Peso Variável)"), "TIPO_TAMANHO_CARRINHO", 2, unicoACada()),
        whole(QStringLiteral("Quantidade (Ítens)"), "QUANTIDADE_ITENS_CARRINHO", 2),
        heading(QStringLiteral("Embarque"), 1),
        toggle(QStringLiteral("Utiliza etiqueta de Identificação do Veículo"), "UTILIZA_ETIQUETA_VEICULO", 2),
        list(QStringLiteral("Layout Etiqueta"), "ID_LAYOUT_ETQ_CAMINHAO", 2, "Q_Layout"),
        radio(QStringLiteral("Forma Conferência"), "FORMA_CONFERENCIA_EMBARQUE", 2,
              {{QStringLiteral("Contagem"), QStringLiteral("0")},
               {QStringLiteral("Leitura de Etiquetas"), QStringLiteral("1")}}),
        heading(QStringLiteral("Permissão por Estação de Trabalho"), 0, false),
        toggle(QStringLiteral("Utiliza Permissão por Estação de Trabalho"), "PERMISSAO_ESTACAO_EXPEDICAO", 1),
        button(kEstacoesCaixaria, 1),
        button(kEstacoesCarneOsso, 1),
    };
    // Numbers are held to what their columns store, so the save cannot be refused for their size.
    tabparts::limitToColumns(r);
    return r;
}

// The record sets that feed the drop-downs made by list(). One set can serve several rows:
// Q_Layout fills the cart, customer and vehicle label rows. The names are also the keys by which
// the editor's childSet() finds the sets.
const char* const kListSets[] = {"Q_LayoutEtiqueta",
                                 "Q_LayoutEtiquetaClienteOsso",
                                 "Q_LayoutEtiquetaPesagemPallet",
                                 "Q_Layout",
                                 "Q_AutoTexto",
                                 "Q_TipoMovimentacao",
                                 "Q_Camaras"};

// Yields one row with the station names of a company in a single text, the commas of the aggregate
// turned into semicolons. Having no GROUP BY, the statement returns that row even when no station
// matches, and its text is then null. The value 1 selects the boxed-goods permission, any other
// value the bone-in one; the company is the only bound parameter.
QStringList stationsSql(int caixaria) {
    return {
        QStringLiteral("  select replace(wm_concat(pb.nome_alias),',',';') estacoes_trabalho "),
        QStringLiteral("  from vorda_ven.parametros_estacao_expedicao pe                         "),
        QStringLiteral("         ,vorda_pcp.parametro_balanca pb                                 "),
        QStringLiteral("    where pb.id_parametro_balanca = pe.id_parametro_balanca              "),
        QStringLiteral("      and pb.codigo_empresa = :codigo_empresa                            "),
        caixaria == 1
            ? QStringLiteral("      and pe.permite_caixaria = 1                                        ")
            : QStringLiteral("      and pe.permite_carne_com_osso = 1                                  ")};
}

} // namespace

// Only builds and wires the page; the state of the current record is applied by applyShowState(),
// which the caller must run afterwards. The editor is both the QObject parent and the target of
// m_editor, so the tab is destroyed with the editor at the latest and the reference stays valid.
ExpedicaoTab::ExpedicaoTab(TF_ParametrosVendaDetalhe& editor) : QObject(&editor), m_editor(editor) {
    setObjectName(QStringLiteral("ExpedicaoTab"));
    cxDBVerticalGrid1 = new framework::PropertyGrid(rows());
    cxDBVerticalGrid1->setObjectName(QStringLiteral("cxDBVerticalGrid1"));
    cxDBVerticalGrid1->setCaptionWidth(460);
    cxDBVerticalGrid1->setRecordSet(editor.MainTable);
    // Without its set a drop-down row would have nothing to offer. The name passed to the grid
    // must equal the listSet of the rows, which is why both come from the same spelling.
    for (const char* set : kListSets)
        cxDBVerticalGrid1->setListSet(QString::fromLatin1(set), editor.childSet(QString::fromLatin1(set)));

    b_Expandir = new QToolButton;
    b_Expandir->setObjectName(QStringLiteral("b_Expandir"));
    b_Expandir->setText(QStringLiteral("+"));
    b_Expandir->setToolTip(QStringLiteral("Expandir Ítens"));
    b_Retrair = new QToolButton;
    b_Retrair->setObjectName(QStringLiteral("b_Retrair"));
    b_Retrair->setText(QStringLiteral("−"));
    b_Retrair->setToolTip(QStringLiteral("Retrair Ítens"));
    // Both buttons act directly on the grid and keep no state here; tabShown() calls the same
    // expandAllRows(), so a collapsed grid opens again the next time the tab is shown.
    connect(b_Expandir, &QToolButton::clicked, cxDBVerticalGrid1, &framework::PropertyGrid::expandAllRows);
    connect(b_Retrair, &QToolButton::clicked, cxDBVerticalGrid1, &framework::PropertyGrid::collapseAllRows);

    QVBoxLayout* page = tabparts::pageLayout(editor.PageControl1, "TabSheetExp");
    page->setContentsMargins(0, 0, 0, 0);
    page->addLayout(tabparts::line(QString(), {b_Expandir, b_Retrair}));
    // The stretch factor 1 gives the grid the height that the line of buttons leaves over.
    page->addWidget(cxDBVerticalGrid1, 1);

    auto* g = cxDBVerticalGrid1;
    // Binds a row to a member function without arguments. The handler receives no new value: it
    // reads MainTable itself, so the change must already be in the record when the grid calls it.
    // The lambda captures this, and the grid must not call it once the tab is gone.
    const auto rule = [this, g](const QString& row, void (ExpedicaoTab::*handler)()) {
        g->onChanged(row, [this, handler] { (this->*handler)(); });
    };
    rule(kTipoExpedicao, &ExpedicaoTab::TipoExpedicaoChange);
    rule(kEtiquetaRast, &ExpedicaoTab::UtilizaEtiquetaRastChange);
    rule(kTipoBalanca, &ExpedicaoTab::ImpressaoAutomaticaChange);
    // The closing row shares the handler of the scale type. A change in either one sets
    // IMPRESSAO_ETIQUETA_AUTOMATICO again from the scale type, so a value ticked by hand lasts
    // until one of these two rows changes.
    rule(QStringLiteral("FECHAMENTO_EXPEDICAO"), &ExpedicaoTab::ImpressaoAutomaticaChange);
    rule(QStringLiteral("TRAVA_DATA_VALIDADE_EXPEDICAO"), &ExpedicaoTab::TravaDataValidadeChange);
    rule(QStringLiteral("ATIVAR_PESO_PALLET_EXPEDICAO"), &ExpedicaoTab::PesoPalletChange);
    rule(QStringLiteral("TIPO_TAMANHO_CARRINHO"), &ExpedicaoTab::TamanhoCarrinhoChange);
    rule(QStringLiteral("TIPO_TAMANHO_ETIQUETA_LOTE"), &ExpedicaoTab::TamanhoEtiquetaLoteChange);
    rule(QStringLiteral("UTILIZA_ETIQUETA_VEICULO"), &ExpedicaoTab::EtiquetaVeiculoChange);
    rule(QStringLiteral("UTILIZA_AREA_SEPARACAO"), &ExpedicaoTab::AreaSeparacaoChange);
    rule(QStringLiteral("UTILIZA_REMESSA_ARMAZENAGEM"), &ExpedicaoTab::RemessaArmazenagemChange);
    rule(kConfirmaPesoTendal, &ExpedicaoTab::ConfirmaPesoTendalChange);
    rule(kPermissaoEstacao, &ExpedicaoTab::PermissaoEstacaoChange);

    // The grid calls these while it paints, so they must stay cheap and must not query the
    // database: one reads a set that is already open, the other two return cached strings.
    g->setDisplayText(kExcecoes, [this] { return excecoesText(); });
    g->setDisplayText(kEstacoesCaixaria, [this] { return estacoesText(1); });
    g->setDisplayText(kEstacoesCarneOsso, [this] { return estacoesText(0); });
    g->onButton(kExcecoes, [this] { ExcecoesButtonClick(); });
    // The number is the mode used throughout this class: 1 for Caixaria, 0 for Carne com Osso. It
    // selects the summary text, the permission column in the statement and the list that the
    // dialog edits.
    g->onButton(kEstacoesCaixaria, [this] { EstacoesButtonClick(1); });
    g->onButton(kEstacoesCarneOsso, [this] { EstacoesButtonClick(0); });
}

// Tells whether a switch or a two-way radio is on. Blanks around the number are ignored and any
// whole number other than 0 counts: " 1 " and "2" are on, "0", an empty text and "S" are off.
bool ExpedicaoTab::on(const QString& column) const {
    // Text that is not a number reads as off.
    bool ok = false;
    const int v = m_editor.MainTable->asString(column).trimmed().toInt(&ok);
    return ok && v != 0;
}

// The row name doubles as the column name, so this works only for rows bound to a column, not for
// the button rows. Locking and emptying are separate: with clear false the stored value survives
// under the locked row. Enabling a row never changes its value.
void ExpedicaoTab::enable(const QString& row, bool enabled, bool clear) {
    cxDBVerticalGrid1->setRowEnabled(row, enabled);
    // A value is dropped only while the record is already being edited, so this call never writes
    // to a record that is merely shown. The null test spares a write that would change nothing.
    if (!enabled && clear && m_editor.MainTable->isEditing() && !m_editor.MainTable->isNull(row))
        m_editor.MainTable->clearValue(row);
}

// With "L" the label row disappears and its flag goes to 0, so that no choice stays stored behind
// a hidden row; any other method shows the row and keeps the flag. It writes without asking
// isEditing(), so it belongs to a user's change. For a record being read in, use
// applyShowVisibility().
void ExpedicaoTab::TipoExpedicaoChange() {
    const bool leitor = m_editor.MainTable->asString(kTipoExpedicao) == QLatin1String("L");
    cxDBVerticalGrid1->setRowVisible(kEtiquetaRast, !leitor);
    if (leitor)
        m_editor.MainTable->setValue(kEtiquetaRast, 0);
}

// Same pattern one step further down: checking the product's sex against the traceability label
// makes sense only while that label is used, so without it the row is hidden and its flag set to
// 0. Like the rule above, it writes to the record and must not run for a mere read.
void ExpedicaoTab::UtilizaEtiquetaRastChange() {
    const bool used = m_editor.MainTable->asString(kEtiquetaRast).trimmed() == QLatin1String("1");
    cxDBVerticalGrid1->setRowVisible(kValidarSexo, used);
    if (!used)
        m_editor.MainTable->setValue(kValidarSexo, 0);
}

// Derives the flag from the scale type alone: "L" gives 0; "T", or no type chosen yet, gives 1. It
// replaces whatever the user had set in the automatic printing row.
void ExpedicaoTab::ImpressaoAutomaticaChange() {
    m_editor.MainTable->setValue(kImpressaoAutomatica,
                                 m_editor.MainTable->asString(kTipoBalanca) != QLatin1String("L") ? 1 : 0);
}

// With a limit of 5 days and the block switched off, the row is locked but still holds 5, and
// switching the block on again brings the 5 back into use.
void ExpedicaoTab::TravaDataValidadeChange() {
    // The days are kept: the block may be switched on again.
    enable(QStringLiteral("LIMITE_DIAS_ENTREGA"), on(QStringLiteral("TRAVA_DATA_VALIDADE_EXPEDICAO")), false);
}

// Unlike the days above, the chosen label layout is dropped when pallet weighing is switched off,
// and has to be chosen again if it is switched back on.
void ExpedicaoTab::PesoPalletChange() {
    enable(QStringLiteral("ID_ETIQUETA_PESAGEM_PALLET"), on(QStringLiteral("ATIVAR_PESO_PALLET_EXPEDICAO")),
           true);
}

// Governed by a radio rather than a switch: a quantity has meaning only with "A Cada". Going from
// "A Cada" with 20 items to "Único" stores 0, on() returns false, the row is locked and the 20 is
// cleared.
void ExpedicaoTab::TamanhoCarrinhoChange() {
    enable(QStringLiteral("QUANTIDADE_ITENS_CARRINHO"), on(QStringLiteral("TIPO_TAMANHO_CARRINHO")), true);
}

// The same rule for the fixed-weight cart. Its quantity row has the same caption as the one for
// variable weight, so take care to pair each radio with its own column.
void ExpedicaoTab::TamanhoEtiquetaLoteChange() {
    enable(QStringLiteral("QUANTIDADE_ITENS_ETQ_LOTE"), on(QStringLiteral("TIPO_TAMANHO_ETIQUETA_LOTE")),
           true);
}

// The vehicle label layout is emptied together with its switch, so no layout stays stored for a
// label that is not used.
void ExpedicaoTab::EtiquetaVeiculoChange() {
    enable(QStringLiteral("ID_LAYOUT_ETQ_CAMINHAO"), on(QStringLiteral("UTILIZA_ETIQUETA_VEICULO")), true);
}

// The cold room belongs to the separation area: switching the area off locks the row and removes
// the room that was chosen.
void ExpedicaoTab::AreaSeparacaoChange() {
    enable(QStringLiteral("ID_CAMARA_SEPARACAO"), on(QStringLiteral("UTILIZA_AREA_SEPARACAO")), true);
}

// One switch governs two rows that are treated differently: the exchange directory is emptied when
// the remittance is switched off, while the movement type survives and is in force again when it
// is switched on.
void ExpedicaoTab::RemessaArmazenagemChange() {
    const bool remessa = on(QStringLiteral("UTILIZA_REMESSA_ARMAZENAGEM"));
    enable(QStringLiteral("DIRETORIO_ARQUIVO_ARMAZENAGEM"), remessa, true);
    // The return movement stays: only its row is locked.
    enable(QStringLiteral("TIPO_MOV_DEV_ARMAZEM"), remessa, false);
}

// Drives a button row, which has no column to clear, so it goes to setRowEnabled() directly. Since
// it writes nothing to the record, it serves both as a change rule and when a record or its lists
// are read in.
void ExpedicaoTab::ConfirmaPesoTendalChange() {
    cxDBVerticalGrid1->setRowEnabled(kExcecoes, m_editor.MainTable->asInteger(kConfirmaPesoTendal) == 1);
}

// One switch opens or locks both station buttons. It writes nothing either, so applyListsShown()
// can call it for a record that is only being displayed.
void ExpedicaoTab::PermissaoEstacaoChange() {
    const bool allowed = m_editor.MainTable->asInteger(kPermissaoEstacao) == 1;
    cxDBVerticalGrid1->setRowEnabled(kEstacoesCaixaria, allowed);
    cxDBVerticalGrid1->setRowEnabled(kEstacoesCarneOsso, allowed);
}

// The counterpart of the change rules for a record being read in: it touches visibility and no
// column, because opening a record must not alter it. Only "B" shows the traceability row, so a
// record without a method keeps it hidden.
void ExpedicaoTab::applyShowVisibility() {
    cxDBVerticalGrid1->setRowVisible(kEtiquetaRast,
                                     m_editor.MainTable->asString(kTipoExpedicao) == QLatin1String("B"));
    // A row hidden while another record was edited shows again for this one.
    cxDBVerticalGrid1->setRowVisible(kValidarSexo, true);
}

void ExpedicaoTab::HabilitaDesabilitaSubNiveisExpedicao() {
    // Sets the row directly instead of going through enable(), so a value stored under a switch
    // that is off stays in the record. Here a switch counts as on only when it holds exactly 1.
    const auto follow = [this](const char* row, const char* column) {
        cxDBVerticalGrid1->setRowEnabled(QString::fromLatin1(row),
                                         m_editor.MainTable->asInteger(QString::fromLatin1(column)) == 1);
    };
    follow("LIMITE_DIAS_ENTREGA", "TRAVA_DATA_VALIDADE_EXPEDICAO");
    follow("DIRETORIO_ARQUIVO_ARMAZENAGEM", "UTILIZA_REMESSA_ARMAZENAGEM");
    follow("TIPO_MOV_DEV_ARMAZEM", "UTILIZA_REMESSA_ARMAZENAGEM");
    follow("ID_CAMARA_SEPARACAO", "UTILIZA_AREA_SEPARACAO");
    follow("ID_LAYOUT_ETQ_CAMINHAO", "UTILIZA_ETIQUETA_VEICULO");
    follow("QUANTIDADE_ITENS_CARRINHO", "TIPO_TAMANHO_CARRINHO");
    follow("QUANTIDADE_ITENS_ETQ_LOTE", "TIPO_TAMANHO_ETIQUETA_LOTE");
    ConfirmaPesoTendalChange();
}

// Only the flag is reset; the two summary strings keep their text until readStations() replaces
// them.
void ExpedicaoTab::applyListsShown() {
    // The stations are read when the tab is first shown: an editor opened for another tab never reads them.
    m_stationsRead = false;
    ConfirmaPesoTendalChange();
    PermissaoEstacaoChange();
    // The texts of the button rows come from callbacks and not from a column, so the grid has no
    // change to react to. The repaint makes it ask for them again.
    cxDBVerticalGrid1->viewport()->update();
}

// Runs at every activation of the tab, but the flag lets the two station queries through only once
// per reading of the lists.
void ExpedicaoTab::tabShown() {
    if (!m_stationsRead)
        readStations();
    // Headings the user had collapsed open again here, whether or not the summaries were read.
    cxDBVerticalGrid1->expandAllRows();
}

// Called during painting, so a set that is missing, closed or empty gives an empty text instead of
// an error. Otherwise the text is taken as it stands from the current row.
QString ExpedicaoTab::excecoesText() const {
    const db::RecordSet* q = m_editor.childSet(QStringLiteral("Q_ExcecoesExpedicao"));
    if (!q || !q->isOpen() || q->isEmpty())
        return QString();
    return q->asString(QStringLiteral("EXCECOES"));
}

// Any mode other than 1 returns the bone-in summary, the same split that stationsSql() makes.
QString ExpedicaoTab::estacoesText(int caixaria) const {
    return caixaria == 1 ? m_stationsBoxed : m_stationsBone;
}

void ExpedicaoTab::readStations() {
    // Read when the tab is first shown and after the stations dialog closes, not at every paint of the row.
    m_stationsRead = true;
    // Both modes are read in one call, so the two summaries always come from the same company.
    // Each pass uses a query of its own and carries no text or parameter over from the other.
    for (const int caixaria : {1, 0}) {
        db::Query q(m_editor.MainTable->connection());
        q.sql() = stationsSql(caixaria);
        q.setParam(QStringLiteral("codigo_empresa"),
                   m_editor.MainTable->value(QStringLiteral("CODIGO_EMPRESA")));
        q.open();
        // Skipping empty parts makes an empty text an empty list and not one nameless station. As
        // an example, "Beta;;alfa" becomes the two names Beta and alfa, which are sorted and
        // joined below to "alfa;Beta".
        QStringList names =
            q.isEmpty()
                ? QStringList()
                : q.asString(QStringLiteral("ESTACOES_TRABALHO")).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        // The aggregate keeps no order of its own.
        QCollator collator;
        // Ignoring case keeps names in alphabetical order whatever their capitals; a plain
        // comparison of the strings would put "Beta" before "alfa".
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        // QCollator can be called like a comparison function that tells whether the first text
        // comes before the second, which is what std::sort expects.
        std::sort(names.begin(), names.end(), collator);
        (caixaria == 1 ? m_stationsBoxed : m_stationsBone) = names.join(QLatin1Char(';'));
    }
}

// Repeats the condition under which ConfirmaPesoTendalChange() enables the row, so a click that
// arrives while the switch is off does nothing. What follows the dialog counts on abrir()
// returning only after it has been closed.
void ExpedicaoTab::ExcecoesButtonClick() {
    if (m_editor.MainTable->asInteger(kConfirmaPesoTendal) != 1)
        return;
    TF_ParametrosVendaDetalheExcecoes::abrir(&m_editor, m_editor.MainTable->connection(),
                                             m_editor.MainTable->value(QStringLiteral("CODIGO_EMPRESA")),
                                             m_editor.isReadOnlyMode());
    // The dialog works through the connection and not through this set, so the set must be
    // reopened before the row is refreshed; in the other order the row would show the exceptions
    // from before the dialog.
    m_editor.reopenWithCompany(QStringLiteral("Q_ExcecoesExpedicao"));
    cxDBVerticalGrid1->gridModel().refreshRow(cxDBVerticalGrid1->gridModel().rowOf(kExcecoes));
}

void ExpedicaoTab::EstacoesButtonClick(int caixaria) {
    // The stations belong to a stored record: what is being edited is stored first.
    db::RecordSet& t = *m_editor.MainTable;
    // Nothing is stored when the record is only being viewed or has no edit under way. After the
    // save the record goes back into edit, so the user can carry on where they were. The save is
    // not taken back if the dialog is then closed without changes.
    if (t.isEditing() && !m_editor.isReadOnlyMode()) {
        m_editor.Grava();
        t.edit();
    }
    TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao::abrir(&m_editor, t.connection(),
                                                              t.value(QStringLiteral("CODIGO_EMPRESA")),
                                                              caixaria, m_editor.isReadOnlyMode());
    // The summaries are cached, so a repaint alone would show the old names: read first, then
    // repaint.
    readStations();
    cxDBVerticalGrid1->viewport()->update();
}

} // namespace editor
