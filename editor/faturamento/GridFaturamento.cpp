/*
 * Builds the property grid of the invoicing parameters and keeps the rows that depend on each
 * other in step. A table of row definitions names the column of the editor's main record set
 * behind each row, and the same column names serve as row names when handlers are attached or rows
 * are enabled. When a switch changes, its handler reads the new value from the record set, opens
 * or closes the dependent row and, while the record is being edited, may rewrite that row's value.
 * A second group of methods sets the same dependencies from the stored values. Lookup rows are
 * described by one table that drives both the search dialog and the check of typed text, with a
 * flag that tells whether typed text still has to be checked.
 */
#include "GridFaturamento.h"

#include "db/Query.h"
#include "editor/ChildListPanel.h"
#include "editor/EditorTabs.h"
#include "editor/TF_ParametrosVendaDetalhe.h"
#include "framework/Abort.h"
#include "framework/PropertyGrid.h"
#include "framework/SearchDialog.h"
#include "host/MessageService.h"
#include "host/SharedRoutines.h"
#include "parametros/Validation.h"

#include <QDate>
#include <QTabWidget>
#include <QVBoxLayout>

namespace editor::faturamento {

using framework::PropertyEditor;
using framework::PropertyItem;
using framework::PropertyRowDefinition;

namespace {

// These two captions both create the headings and find them again in tabShown, so the shared
// constants keep the two uses identical. A heading spelled differently in one place would no
// longer be the one that tabShown expands.
const QString kParametrosFaturamento = QStringLiteral("Parâmetros Faturamento");
const QString kProdutoPredominante = QStringLiteral("Produto Predominante");

PropertyRowDefinition category(const QString& caption) {
    return framework::rows::heading(caption);
}

PropertyRowDefinition toggle(const QString& caption, const char* column, const QString& hint = {}) {
    return framework::rows::toggle(caption, column, 1, hint);
}

PropertyRowDefinition radio(const QString& caption, const char* column, std::vector<PropertyItem> items) {
    return framework::rows::radio(caption, column, 1, std::move(items));
}

// A lookup row has two columns: the text shown to the user and the column that stores the key
// behind it. For the commitment term these are DESCRICAO_TERMO_COMPROMISSO and
// ID_DOCUMENTO_TERMO_COMPROMISSO. The search and the check of such a row are attached separately,
// in bindLookups.
PropertyRowDefinition lookup(const QString& caption, const char* shown, const char* stored) {
    return {.editor = PropertyEditor::Lookup,
            .caption = caption,
            .column = QString::fromLatin1(shown),
            .storedColumn = QString::fromLatin1(stored),
            .level = 1};
}

// Builds a choice among the numbers 0 to count - 1, each stored as the integer it shows: a count
// of 4 offers 0, 1, 2 and 3. The count is therefore one more than the highest number of decimals
// allowed. The caption stays empty and has to be set by the caller.
PropertyRowDefinition digits(const char* column, int count) {
    PropertyRowDefinition s{
        .editor = PropertyEditor::Choice, .column = QString::fromLatin1(column), .level = 1};
    for (int i = 0; i < count; ++i)
        s.items.push_back({QString::number(i), i});
    return s;
}

// The column names are also the names by which the handlers address the rows, so a column renamed
// here must be renamed in the constructor, the R and apply methods, kDaysOfSwitch and bindLookups
// as well. Those names are plain strings, and the compiler does not notice a mismatch.
std::vector<PropertyRowDefinition> rows() {
    auto pesoNota = digits("CASA_DECIMAL_PESO_NFE", 4);
    pesoNota.caption = QStringLiteral("Casas Decimais Peso na Nota");
    // A count of 6 offers 0 to 5 decimals for the quantity, two more than the weight can have.
    auto quantidadeNota = digits("CASA_DECIMAL_QUANTIDADE_NFE", 6);
    quantidadeNota.caption = QStringLiteral("Casas Decimais Quantidade da Nota");
    return {
        category(kParametrosFaturamento),
        radio(QStringLiteral("Distribuição de Marchant"), "DISTRIBUICAO_MARCHANT",
              {{QStringLiteral("Antes da Expedição"), QStringLiteral("A")},
               {QStringLiteral("Depois da Expedição"), QStringLiteral("D")},
               {QStringLiteral("Manual"), QStringLiteral("M")}}),
        radio(QStringLiteral("Devolução Mercadoria"), "DEVOLUCAO_MERCADORIA",
              {{QStringLiteral("Pedido"), QStringLiteral("P")},
               {QStringLiteral("Nota Saída"), QStringLiteral("N")}}),
        // Outbound 1 and inbound 2 add up to both (3).
        radio(QStringLiteral("ImprimeTipo Nota"), "IMPRIME_TIPO_NOTA",
              {{QStringLiteral("Branco"), 0},
               {QStringLiteral("Saída"), 1},
               {QStringLiteral("Entrada"), 2},
               {QStringLiteral("Ambas"), 3}}),
        toggle(QStringLiteral("Calcular Vencimento Titulo pela Data Entrega do Pedido Venda"),
               "VENCIMENTO_TITULO_DATA_ENTREGA"),
        toggle(QStringLiteral("Importa Pesos do Pedido no Fechamento de Romaneios sem Leitor"),
               "IMPORTA_PESOS_PEDIDO"),
        toggle(QStringLiteral(
                   "Faturar Pedido de Categ.  dos Tipos Transf. e  Outras Operações pela Pauta Fiscal"),
               "UTILIZA_PAUTA_TRANSFERENCIA"),
        toggle(QStringLiteral("Atualizar Custo do Pedido à partir do Custo Médio"),
               "ATUALIZA_CUSTO_PEDIDO_FATURADO"),
        toggle(QStringLiteral("Atualiza os Totais na Nota Fiscal de Saída"), "ATUALIZA_TOTAIS_NOTA_FISCAL"),
        toggle(QStringLiteral("Travar Faturamento com Valores Divergentes"), "TRAVAR_FAT_VALOR_DIVERGENTE"),
        toggle(QStringLiteral("Imprimir Inf. Rastreabilidade no Comprovante de Entrega"),
               "IMP_RASTREAB_COMPROV_ENTREGA"),
        toggle(QStringLiteral("Imprimir Relação de Canhotos Pendentes por Cliente"),
               "IMPRIME_CANHOTO_PENDENTE_FAT"),
        {.editor = PropertyEditor::Integer,
         .caption = QStringLiteral("Com quantos dias "),
         .column = QStringLiteral("CANHOTO_PENDENTE_DIAS"),
         .level = 1,
         .minimum = 0},
        toggle(QStringLiteral("Ativar Controle Data Faturamento e validar Notas"),
               "ATIVAR_CONTROLE_DT_FATURAMENTO"),
        {.editor = PropertyEditor::Date,
         .caption = QStringLiteral("A partir da data"),
         .column = QStringLiteral("DATA_INICIO_CONTROLE_FAT"),
         .level = 1},
        toggle(QStringLiteral("Informar Pedido na Nota Avulsa"), "EXIBIR_PEDIDO_NOTA_AVULSA"),
        toggle(QStringLiteral("Imprime IPI Nota"), "IMPRIME_IPI_NOTA"),
        toggle(QStringLiteral("Utiliza Faturamento por Cota"), "UTILIZA_FATURAMENTO_COTA"),
        toggle(QStringLiteral("NÃO utilizar cota para Espécie Cobrança preferencial do cliente"),
               "NAO_UTILIZA_CONTA_ESPECPADRAO"),
        toggle(QStringLiteral("Limitar Cota de Faturamento até"), "COTA_FATURAMENTO_ATE"),
        {.editor = PropertyEditor::Integer,
         .caption = QStringLiteral("A partir de quantos dias:  "),
         .column = QStringLiteral("COTA_QUANTIDADE_DIAS"),
         .level = 1,
         .minimum = 0},
        toggle(QStringLiteral("Imprime Peso Bruto"), "UTILIZA_PESO_BRUTO"),
        toggle(QStringLiteral("Informar Número do Lote de Produto"), "INF_NUMERO_LOTE_PRODUTO",
               QStringLiteral(
                   "Habilita na tela de Fechamento do Romaneio o campo para informar o número do lote do "
                   "produto para que seja impresso na Nota Fiscal")),
        toggle(QStringLiteral("Imprime Recibo de Pgto no Comprovante de Entrega"),
               "IMPRIME_RECIBO_PGTO_ENTREGA"),
        toggle(QStringLiteral("Utiliza Selo Fiscal"), "UTILIZA_SELO_FISCAL"),
        toggle(QStringLiteral("Pesquisa automática de Romaneio no Faturamento"),
               "PESQUISA_AUTOMATICA_ROMANEIO"),
        lookup(QStringLiteral("Termo Compromisso"), "DESCRICAO_TERMO_COMPROMISSO",
               "ID_DOCUMENTO_TERMO_COMPROMISSO"),
        lookup(QStringLiteral("Espécie Titulo"), "CODIGO_ESPECIE_MEIA_NOTA", "ESPECIE_TITULO_MEIA_NOTA"),
        lookup(QStringLiteral("Espécie Cobrança"), "DESCRICAO_ESPECIE_COBRANCA",
               "ESPECIE_COBRANCA_MEIA_NOTA"),
        {.editor = PropertyEditor::Number,
         .caption = QStringLiteral("Valor Pauta FIS"),
         .column = QStringLiteral("VALOR_PAUTA_FIS"),
         .level = 1,
         .displayFormat = QStringLiteral("0.00; ,0.00"),
         .minimum = 0},
        radio(QStringLiteral("Data Emissão dos Títulos a Pagar de Impostos por data de"),
              "DATA_EMISSAO_IMPOSTOS",
              {{QStringLiteral("Faturamento do Romaneio"), QStringLiteral("F")},
               {QStringLiteral("Emissão da Nota"), QStringLiteral("N")}}),
        {.editor = PropertyEditor::Time,
         .caption = QStringLiteral("Hora Início Faturamento"),
         .column = QStringLiteral("HORA_INICIO_FATURAMENTO"),
         .level = 1},
        pesoNota,
        quantidadeNota,
        radio(QStringLiteral("Hora de Saída Romaneio"), "HORA_SAIDA_FATURAMENTO",
              {{QStringLiteral("Gerar automaticamente"), 0},
               {QStringLiteral("SEMPRE Informar manualmente"), 1}}),
        category(kProdutoPredominante),
        {.editor = PropertyEditor::DataList,
         .caption = QStringLiteral("Tipo da Carga"),
         .column = QStringLiteral("TIPO_CARGA"),
         .level = 1,
         .listSet = QStringLiteral("Qr_TipoCarga"),
         .listKey = QStringLiteral("Código"),
         .listColumns = {QStringLiteral("Descrição"), QStringLiteral("Código")}},
        {.editor = PropertyEditor::DataList,
         .caption = QStringLiteral("Produto Predominante"),
         .column = QStringLiteral("SEQ_PRODUTO_PREDOMINANTE"),
         .level = 1,
         .listSet = QStringLiteral("Qr_ProdutoPredominante"),
         .listKey = QStringLiteral("SEQUENCIAL_PRODUTO"),
         .listColumns = {QStringLiteral("Descrição"), QStringLiteral("Código")}},
        toggle(QStringLiteral("Preencher CEP Inicial e Final automaticamente"),
               "PREENCHER_CEP_AUTOMATICAMENTE"),
        category(QStringLiteral("Fechamento Pedidos Expedição Manual")),
        toggle(QStringLiteral("Ativar Consistência Peso Líquido x Quantidade e Peso Expedido"),
               "CONSISTE_EXPED_PESO_LIQUIDO"),
    };
}

} // namespace

// A lookup row: its search and the check of a typed value, and where each writes.
struct FaturamentoGrid::LookupRow {
    const char* column{}; // the row's text
    const char* key{};    // the column a pick or a check sets
    const char* description{};
    // Kept as a list of pieces that searchLookup joins with one blank, so a piece needs no blank
    // of its own at its end.
    QStringList search{};
    // This number and the two defaults are handed unchanged to searchForList. The value that comes
    // back is used as the key, so they must lead to the key column of the search statement.
    int resultField{};
    int defaultField{};
    int defaultOperator{};
    // The description of a picked key: RetornaDescricao's table, column, key column and condition.
    const char* table{};
    // Used only after a pick, because the search returns the key alone. A typed value gets its
    // description from the check statement instead.
    const char* descriptionColumn{};
    const char* keyColumn{};
    // Stays empty for a table that needs no filter. It may use an alias only if the table text
    // above declares it, as \"MD\" does for the document models.
    QString condition{};
    QStringList check{};
    // The name of the bind variable in the check statement, without the colon. It has to match the
    // statement, since the typed text reaches the query through this name alone.
    const char* checkParam{};
    // These are column names of the check's result, not of the main record set. For the commitment
    // term, ID_MODELO_DOCUMENTO is read from the query and written to
    // ID_DOCUMENTO_TERMO_COMPROMISSO.
    const char* checkKey{}; // the check's columns copied into key and description
    const char* checkDescription{};
    QString message{};
};

namespace {

// The same restriction that the search statement of the commitment term carries: only models with
// a parameter named SEQUENCIAL_ROMANEIO count. Keep the two alike, because a model offered by the
// search but excluded here would be picked without its description being found.
const QString kCondicaoTermo =
    QStringLiteral("EXISTS (SELECT 1           FROM VORDA.MODELO_DOCUMENTO_PARAMETRO MDP          WHERE "
                   "MDP.ID_MODELO_DOCUMENTO = "
                   "MD.ID_MODELO_DOCUMENTO            AND MDP.NOME = 'SEQUENCIAL_ROMANEIO')");

} // namespace

// The editor becomes the QObject parent, so this object is destroyed with it at the latest and the
// reference stays usable. The editor's record sets and page control must already exist, because
// they are used right here.
FaturamentoGrid::FaturamentoGrid(TF_ParametrosVendaDetalhe& editor) : QObject(&editor), m_editor(editor) {
    setObjectName(QStringLiteral("FaturamentoGrid"));
    DBVerticalGrid_Faturamento = new framework::PropertyGrid(rows());
    DBVerticalGrid_Faturamento->setObjectName(QStringLiteral("DBVerticalGrid_Faturamento"));
    DBVerticalGrid_Faturamento->setCaptionWidth(450);
    DBVerticalGrid_Faturamento->setRecordSet(editor.MainTable);
    // The names must equal the listSet entries of the two data list rows, which find their choices
    // through them.
    for (const char* list : {"Qr_TipoCarga", "Qr_ProdutoPredominante"})
        DBVerticalGrid_Faturamento->setListSet(QString::fromLatin1(list),
                                               editor.childSet(QString::fromLatin1(list)));

    // Above the inner tabs, sharing the page's height with them.
    QWidget* page = EditorTabs::page(editor.PageControl1, QStringLiteral("TS_Faturamento"));
    // The grid is created without a parent; adding it to the layout hands it to the page's widget,
    // which then deletes it. The page must already have a layout, as the pointer is used without a
    // test.
    EditorTabs::page(editor.PageControl1, QStringLiteral("TS_Faturamento_Content"))
        ->layout()
        ->addWidget(DBVerticalGrid_Faturamento);
    // The stretch factors are set only when the page has a vertical layout with at least two
    // entries. With 2 and 3, the first entry gets about two fifths of the height and the second
    // three fifths, as far as their size limits allow: of 500 pixels, roughly 200 and 300.
    if (auto* pageLayout = qobject_cast<QVBoxLayout*>(page->layout());
        pageLayout && pageLayout->count() > 1) {
        pageLayout->setStretch(0, 2);
        pageLayout->setStretch(1, 3);
    }

    // The handlers receive no value and read it from the main record set, so they rely on the
    // change having been written there before they are called.
    auto* g = DBVerticalGrid_Faturamento;
    g->onChanged(QStringLiteral("IMPRIME_CANHOTO_PENDENTE_FAT"), [this] { R1_CanhotoPendente(); });
    g->onChanged(QStringLiteral("ATIVAR_CONTROLE_DT_FATURAMENTO"), [this] { R2_ControleDataFaturamento(); });
    g->onChanged(QStringLiteral("UTILIZA_FATURAMENTO_COTA"), [this] { R3_FaturamentoCota(); });
    g->onChanged(QStringLiteral("COTA_FATURAMENTO_ATE"), [this] { R4_LimitarCota(); });
    g->onChanged(QStringLiteral("HORA_SAIDA_FATURAMENTO"), [this] { R5_HoraSaida(); });
    bindLookups();
}

// Guards the writes of R1 to R4. Their row enabling stands outside this test, so a row opens or
// closes with its switch even when the record is not being edited.
bool FaturamentoGrid::editing() const {
    return m_editor.MainTable->isEditing();
}

int FaturamentoGrid::valueOf(const QString& column) const {
    // Text that is not a number reads as 0.
    bool ok = false;
    // Blanks around the number are dropped, so \" 1 \" gives 1. An empty text gives 0, and so does
    // \"1.0\", because toInt accepts whole numbers only. A switch without a usable value therefore
    // counts as off.
    const int v = m_editor.MainTable->asString(column).trimmed().toInt(&ok);
    return ok ? v : 0;
}

// The days row is open for any switch value other than 0.
void FaturamentoGrid::R1_CanhotoPendente() {
    const bool on = valueOf(QStringLiteral("IMPRIME_CANHOTO_PENDENTE_FAT")) != 0;
    DBVerticalGrid_Faturamento->setRowEnabled(QStringLiteral("CANHOTO_PENDENTE_DIAS"), on);
    if (on && editing())
        m_editor.MainTable->clearValue(QStringLiteral("CANHOTO_PENDENTE_DIAS"));
}

void FaturamentoGrid::R2_ControleDataFaturamento() {
    const bool on = valueOf(QStringLiteral("ATIVAR_CONTROLE_DT_FATURAMENTO")) != 0;
    const QString start = QStringLiteral("DATA_INICIO_CONTROLE_FAT");
    DBVerticalGrid_Faturamento->setRowEnabled(start, on);
    // A default is written only when no date is stored, so an existing start date survives. It
    // lies ten days back at midnight: switched on on 15 March, the control starts on 5 March at
    // 00:00.
    if (on && editing() && m_editor.MainTable->isNull(start))
        m_editor.MainTable->setValue(start, QDateTime(QDate::currentDate().addDays(-10), QTime(0, 0)));
    // Switching off drops the date, so switching on again brings the ten-day default and not the
    // date that stood there before.
    if (!on && editing())
        m_editor.MainTable->clearValue(start);
}

void FaturamentoGrid::R3_FaturamentoCota() {
    const bool on = valueOf(QStringLiteral("UTILIZA_FATURAMENTO_COTA")) != 0;
    DBVerticalGrid_Faturamento->setRowEnabled(QStringLiteral("NAO_UTILIZA_CONTA_ESPECPADRAO"), on);
    // The dependent row is itself a switch, so it is set to 0, which means off, and not emptied
    // like the days and the date. Otherwise a ticked exception would stay stored behind a closed
    // row.
    if (!on && editing())
        m_editor.MainTable->setValue(QStringLiteral("NAO_UTILIZA_CONTA_ESPECPADRAO"), 0);
}

// Unlike the start date in R2, the number of days gets no default when the limit is switched on;
// the row opens and the user fills it in.
void FaturamentoGrid::R4_LimitarCota() {
    const bool on = valueOf(QStringLiteral("COTA_FATURAMENTO_ATE")) != 0;
    DBVerticalGrid_Faturamento->setRowEnabled(QStringLiteral("COTA_QUANTIDADE_DIAS"), on);
    if (!on && editing())
        m_editor.MainTable->clearValue(QStringLiteral("COTA_QUANTIDADE_DIAS"));
}

// Manual entry of the departure time, value 1, is accepted only with calculation method M. The
// method is asked for only when the value is 1, since the first half of the test already ends the
// handler for anything else.
void FaturamentoGrid::R5_HoraSaida() {
    const QString column = QStringLiteral("HORA_SAIDA_FATURAMENTO");
    if (valueOf(column) != 1 || parametros::Fn_CalculoFaturamentoMetodoM(m_editor.MainTable->connection()))
        return;
    host::showMessage(
        host::MessageKind::Warning, QString(),
        QStringLiteral("Informar manualmente o horário de saída é permitido somente quando o método "
                       "de faturamente for \"M\""));
    // The choice goes back to 0, automatic, before the abort, because nothing after Abort would
    // run. Should this write call the handler again, the value is no longer 1 and it returns at
    // once.
    m_editor.MainTable->setValue(column, 0);
    framework::Abort();
}

// As the row is read in, the dependent rows follow their switches; the days are cleared only while an
// existing row is edited.
namespace {
// Only the switches whose dependent value is a number of days are listed. The start date and the
// preferred-kind switch are left out, so loading a row never clears them here.
const std::pair<QString, QString> kDaysOfSwitch[] = {
    {QStringLiteral("IMPRIME_CANHOTO_PENDENTE_FAT"), QStringLiteral("CANHOTO_PENDENTE_DIAS")},
    {QStringLiteral("COTA_FATURAMENTO_ATE"), QStringLiteral("COTA_QUANTIDADE_DIAS")},
};
} // namespace

// Works on the record set of the editor it is given and touches no grid row, so opening and
// closing the rows is left to the apply methods.
void FaturamentoGrid::clearDaysOfSwitchesOff(TF_ParametrosVendaDetalhe& editor) {
    db::RecordSet& t = *editor.MainTable;
    if (t.state() != db::RecordState::Edit)
        return;
    // Only the value 1 counts as on. With the stub switch at 0 and the quota switch at 1,
    // CANHOTO_PENDENTE_DIAS is cleared and COTA_QUANTIDADE_DIAS keeps its number.
    for (const auto& [switchColumn, days] : kDaysOfSwitch)
        if (t.asInteger(switchColumn) != 1)
            t.clearValue(days);
}

// Brings the days row in line with the stored switch. The row state is set in any record state,
// but the clearing needs the Edit state, so merely viewing a record does not change it.
void FaturamentoGrid::applyPendingStubDays() {
    const bool on = m_editor.MainTable->asInteger(QStringLiteral("IMPRIME_CANHOTO_PENDENTE_FAT")) == 1;
    DBVerticalGrid_Faturamento->setRowEnabled(QStringLiteral("CANHOTO_PENDENTE_DIAS"), on);
    if (!on && m_editor.MainTable->state() == db::RecordState::Edit)
        m_editor.MainTable->clearValue(QStringLiteral("CANHOTO_PENDENTE_DIAS"));
}

// The quota counterpart of applyPendingStubDays, with the same rule: closed and, in the Edit
// state, emptied unless the switch is exactly 1.
void FaturamentoGrid::applyQuotaDays() {
    const bool on = m_editor.MainTable->asInteger(QStringLiteral("COTA_FATURAMENTO_ATE")) == 1;
    DBVerticalGrid_Faturamento->setRowEnabled(QStringLiteral("COTA_QUANTIDADE_DIAS"), on);
    if (!on && m_editor.MainTable->state() == db::RecordState::Edit)
        m_editor.MainTable->clearValue(QStringLiteral("COTA_QUANTIDADE_DIAS"));
}

// Changes the row state only. The stored value of the dependent switch is left as it is, whereas
// R3 sets it to 0 when the user turns the quota off.
void FaturamentoGrid::applyPreferredKindQuota() {
    DBVerticalGrid_Faturamento->setRowEnabled(
        QStringLiteral("NAO_UTILIZA_CONTA_ESPECPADRAO"),
        m_editor.MainTable->asInteger(QStringLiteral("UTILIZA_FATURAMENTO_COTA")) == 1);
}

// Opens or closes the date row without writing to the record: neither the ten-day default nor the
// clearing of R2 happens here.
void FaturamentoGrid::applyInvoicingDate() {
    DBVerticalGrid_Faturamento->setRowEnabled(
        QStringLiteral("DATA_INICIO_CONTROLE_FAT"),
        m_editor.MainTable->asInteger(QStringLiteral("ATIVAR_CONTROLE_DT_FATURAMENTO")) == 1);
}

// Expands the two headings again each time it is called, even if the user had folded them. The
// third heading, for manual dispatch, is left as it stands.
void FaturamentoGrid::tabShown() {
    DBVerticalGrid_Faturamento->setExpanded(kParametrosFaturamento, true);
    DBVerticalGrid_Faturamento->setExpanded(kProdutoPredominante, true);
}

void FaturamentoGrid::bindLookups() {
    // Must stay static: the search and commit handlers below keep references to these entries and
    // run long after this method has returned. With a local vector they would point to destroyed
    // rows. The entries hold no data of a particular grid, so several grids can share them.
    static const std::vector<LookupRow> lookups{
        {.column = "DESCRICAO_TERMO_COMPROMISSO",
         .key = "ID_DOCUMENTO_TERMO_COMPROMISSO",
         .description = "DESCRICAO_TERMO_COMPROMISSO",
         .search = {QStringLiteral(
             "SELECT MD.ID_MODELO_DOCUMENTO \"Código\", MD.DESCRICAO \"Descrição\"   FROM "
             "VORDA.MODELO_DOCUMENTO MD  "
             "WHERE EXISTS (SELECT 1                  FROM VORDA.MODELO_DOCUMENTO_PARAMETRO MDP              "
             "   "
             "WHERE MDP.ID_MODELO_DOCUMENTO = MD.ID_MODELO_DOCUMENTO                   AND MDP.NOME = "
             "'SEQUENCIAL_ROMANEIO') ORDER BY MD.ID_MODELO_DOCUMENTO ASC")},
         .resultField = 1,
         .defaultField = 1,
         .defaultOperator = 2,
         .table = "VORDA.MODELO_DOCUMENTO MD",
         .descriptionColumn = "MD.DESCRICAO",
         .keyColumn = "MD.ID_MODELO_DOCUMENTO",
         .condition = kCondicaoTermo,
         .check = {QStringLiteral(
             "select md.id_modelo_documento    ,    md.descricao             from "
             "vorda.modelo_documento md  where upper( md.descricao)= upper(:descricao)")},
         .checkParam = "descricao",
         .checkKey = "ID_MODELO_DOCUMENTO",
         .checkDescription = "DESCRICAO",
         .message = QStringLiteral("Termo Compromisso não cadastrado !")},
        {.column = "CODIGO_ESPECIE_MEIA_NOTA",
         .key = "CODIGO_ESPECIE_MEIA_NOTA",
         .description = "DESCRICAO_ESPECIE_MEIA_NOTA",
         .search = {QStringLiteral(
             "SELECT /*PRG#4512*/ codigo_especie \"Espécie Titulo\", descricao \"Descrição\" "
             "FROM vorda_fin.especie_titulo ")},
         .resultField = 1,
         .defaultField = 1,
         .defaultOperator = 2,
         .table = "VORDA_FIN.ESPECIE_TITULO",
         .descriptionColumn = "DESCRICAO",
         .keyColumn = "CODIGO_ESPECIE",
         .condition = {},
         .check = {QStringLiteral(
             "select codigo_especie    ,    descricao             from "
             "vorda_fin.especie_titulo  where upper( codigo_especie)= upper(:codigo_especie)")},
         .checkParam = "codigo_especie",
         .checkKey = "CODIGO_ESPECIE",
         .checkDescription = "DESCRICAO",
         .message = QStringLiteral("Espécie Titulo não cadastrado !")},
        {.column = "DESCRICAO_ESPECIE_COBRANCA",
         .key = "ESPECIE_COBRANCA_MEIA_NOTA",
         .description = "DESCRICAO_ESPECIE_COBRANCA",
         .search = {QStringLiteral("SELECT /*PRG#4512*/ ID_ESPECIE_COBRANCA \"Espécie Cobrança\", descricao "
                                   "\"Descrição\" FROM VORDA_FIN.ESPECIE_COBRANCA ")},
         .resultField = 1,
         .defaultField = 1,
         .defaultOperator = 2,
         .table = "VORDA_FIN.ESPECIE_COBRANCA",
         .descriptionColumn = "DESCRICAO",
         .keyColumn = "ID_ESPECIE_COBRANCA",
         .condition = {},
         .check = {QStringLiteral(
             "select ec.id_especie_cobranca    ,    ec.descricao             from "
             "vorda_fin.especie_cobranca ec  where upper( ec.descricao)= upper(:descricao)")},
         .checkParam = "descricao",
         .checkKey = "ID_ESPECIE_COBRANCA",
         .checkDescription = "DESCRICAO",
         .message = QStringLiteral("Espécie Cobrança não cadastrado !")},
    };
    auto* g = DBVerticalGrid_Faturamento;
    for (const LookupRow& row : lookups) {
        const QString column = QString::fromLatin1(row.column);
        g->onSearch(column, [this, &row] { searchLookup(row); });
        // Typing marks the text as unchecked, and validateLookup does nothing without that mark.
        // The flag is one for all three lookup rows, not one for each.
        g->onTyped(column, [this] { ValidaCampo = QStringLiteral("N"); });
        g->onCommit(column, [this, &row](const QString& text) { validateLookup(row, text); });
    }
}

// Runs the row's search and stores the picked key together with its description. The flag for
// typed text is not touched, as a picked key comes from the table itself and needs no check here.
void FaturamentoGrid::searchLookup(const LookupRow& row) {
    const QVariant picked = searchForList(row.search.join(QLatin1Char(' ')), row.resultField,
                                          row.defaultField, row.defaultOperator);
    // Without a picked value the method leaves before any write, so the key and description
    // already stored remain.
    if (picked.isNull() || picked.toString().isEmpty())
        return;
    db::RecordSet& t = *m_editor.MainTable;
    t.setValue(QString::fromLatin1(row.key), picked);
    // The key and its description are written as a pair; without this second write the row would
    // go on showing the text of the previous key.
    t.setValue(QString::fromLatin1(row.description),
               host::RetornaDescricao(t.connection(), QString::fromLatin1(row.table),
                                      QString::fromLatin1(row.descriptionColumn),
                                      QString::fromLatin1(row.keyColumn), row.condition, picked));
}

// Checks typed text against the database when the row is committed and replaces it with the stored
// key and description. It does nothing when no typing is pending or the record is not being
// edited.
void FaturamentoGrid::validateLookup(const LookupRow& row, const QString& text) {
    db::RecordSet& t = *m_editor.MainTable;
    if (ValidaCampo != QLatin1String("N") || !t.isEditing())
        return;
    const QString key = QString::fromLatin1(row.key);
    const QString description = QString::fromLatin1(row.description);
    // Emptying the field is a valid entry: it removes the key and the description without a query
    // or a message.
    if (text.trimmed().isEmpty()) {
        t.clearValue(key);
        t.clearValue(description);
        return;
    }
    db::Query q(t.connection());
    q.sql() = row.check;
    // The statements compare both sides in upper case, so the user need not match the stored
    // spelling. A title kind typed as \"dp\" finds a stored \"DP\", and the writes at the end then
    // put \"DP\" into the record.
    q.setParam(QString::fromLatin1(row.checkParam), text);
    q.open();
    if (q.isEmpty()) {
        host::showMessage(host::MessageKind::Warning, QString(), row.message);
        // The refused text now counts as dealt with, so another commit without new typing neither
        // queries nor warns a second time. This has to come before Abort, which leaves the method.
        // The next keystroke sets \"N\" again.
        ValidaCampo = QStringLiteral("S");
        t.clearValue(key);
        // What stays on screen is what is stored: no description for a key that was dropped.
        t.clearValue(description);
        // Must not return: the lines below would read their values from an empty result.
        framework::Abort();
    }
    // Both values come from the row found and not from the typed text, so key and description
    // belong together and carry the stored spelling.
    t.setValue(key, q.value(QString::fromLatin1(row.checkKey)));
    t.setValue(description, q.value(QString::fromLatin1(row.checkDescription)));
}

} // namespace editor::faturamento
