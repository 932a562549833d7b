/*
 * Builds nested tab pages from one static table, and later finds and shows them. build() creates a
 * widget for each top entry and passes it to fill(), which calls makeTabSet() for inner tab
 * controls, which calls fill() again for their pages, so the nesting follows the table to any
 * depth. Captions are what the user sees, while object names are the keys page() searches by, so
 * renaming one breaks lookups that use it. reveal() works the other way, from a widget outwards
 * through the tabs that hold it.
 */
#include "EditorTabs.h"

#include "framework/MultiRowTabs.h"

#include <QFont>
#include <QGroupBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <vector>

namespace editor {

namespace {

// Page and TabSet contain each other. This works because std::vector may be declared with an
// element type that is completed later.
struct TabSet;

// A page with no tabSets is a leaf and gets just its content panel. The strings are UTF-8
// literals, converted when the widgets are made.
struct Page {
    const char* caption;
    const char* name;
    std::vector<TabSet> tabSets; // inner tab controls, top to bottom
};

struct TabSet {
    const char* name;
    std::vector<Page> pages;
    // Null puts the tab control straight on the page. Spaces around a title in the table are kept,
    // as nothing trims them.
    const char* group = nullptr; // a group box around the tab control
};

// The table is built on the first call and shared afterwards. Entries nest as page, tab sets,
// pages: "Frete" has two tab sets, PC_Frete with four pages in the group box "Frete CTRC", and
// below it PC_FreteNatureza with three pages and no box. Order in the table is order on screen.
const std::vector<Page>& structure() {
    static const std::vector<Page> tabs = {
        {"Parâmetros Gerais",
         "TS_ParametrosGerais",
         {{"PC_ParametrosGerais",
           {{"Transferência", "TS_Transferencia", {}},
            {"Pré-Cadastro de Cliente", "TS_PreCadastroCliente", {}},
            {"Permissões", "TS_PermissoesGerais", {}}}}}},
        {"Estoque",
         "TS_Estoque",
         {{"PC_CotaEstoque",
           {{"Geral", "TS_CotaGeral", {}}, {"Categorias Habilitadas", "TS_CategoriasHabilitadas", {}}},
           " Cota de Estoque Comercial "}}},
        {"Pedido",
         "TS_Pedido",
         {{"PC_Pedido",
           {{"Pedido WEB", "TS_PedidoWeb", {}},
            {"Tabela de Preço",
             "TS_TabelaPreco",
             {{"PC_TabelaPreco",
               {{"Geral", "TS_TabelaPrecoGeral", {}},
                {"Atualização Tabela Filha", "TS_AtualizacaoTabelaFilha", {}}}}}},
            {"Custo Produto", "TS_CustoProduto", {}},
            {"Sintegra", "TS_Sintegra", {}},
            {"Cancelamento Pedido", "TS_CancelamentoPedido", {}},
            {"Data Entrega",
             "TS_DataEntrega",
             {{"PC_DataEntrega",
               {{"Validar Data Entrega no Pedido", "TS_ValidarDataEntrega", {}},
                {"Exceções", "TS_ExcecoesDataEntrega", {}}}}}},
            {"Campanha Venda", "TS_CampanhaVenda", {}},
            {"Horário Digitação", "TS_HorarioDigitacao", {}},
            {"Fechamento Pedido", "TS_FechamentoPedido", {}},
            {"Forma Expedição", "TS_FormaExpedicao", {}}}}}},
        {"Faturamento",
         "TS_Faturamento",
         {{"PageControl4",
           {{"Espécie / Série Notas Fiscais", "TS_SeriesNotas", {}},
            {"Cancelamento Nota", "TS_CancelamentoNota", {}},
            {"Arquivo Expedição", "TS_ArquivoExpedicao", {}},
            {"Nota Fiscal Eletrônica",
             "TS_NotaFiscalEletronica",
             {{"PC_NotaFiscalEletronica",
               {{"Geral", "TS_NFeGeral", {}},
                {"Autorização Pedido Contingência", "TS_NFeContingencia", {}},
                {"Autorização Download XML", "TS_NFeDownloadXml", {}}}}}},
            {" Fundeinfra ", "TS_Fundeinfra", {}},
            {"Importação Nota Saída (Genérica)", "TS_ImportacaoNotaSaida", {}},
            {"Dados Adicionais Danfe", "TS_DadosAdicionaisDanfe", {}},
            {"Volume por Produto", "TS_VolumePorProduto", {}},
            {"Observações Nota", "TS_ObservacoesNota", {}},
            {"Frete",
             "TS_FreteFaturamento",
             {{"PC_FreteFaturamento",
               {{"Geral", "TS_FreteFaturamentoGeral", {}}, {"Modalidade", "TS_Modalidade", {}}}}}}}}}},
        {"Frete",
         "TS_Frete",
         {{"PC_Frete",
           {{"Entradas - CTRC",
             "TS_EntradasCtrc",
             {{"PC_EntradasCtrc",
               {{"Títulos a Pagar", "TS_TitulosPagar", {}}, {"Notas de Entrada", "TS_NotasEntrada", {}}}}}},
            {"Saídas - CTRC",
             "TS_SaidasCtrc",
             {{"PC_SaidasCtrc",
               {{"Título a Receber", "TS_TituloReceber", {}}, {"Notas de Saída", "TS_NotasSaida", {}}}}}},
            {"Observação", "TS_ObservacaoFrete", {}},
            {"CT-e", "TS_Cte", {}}},
           "Frete CTRC"},
          {"PC_FreteNatureza",
           {{"Natureza Operação - CTRC", "TS_NaturezaCtrc", {}},
            {"Natureza Operação - Nota de Entrada", "TS_NaturezaNotaEntrada", {}},
            {"Fechamento Frete de Venda", "TS_FechamentoFreteVenda", {}}}}}},
        {"Expedição", "TabSheetExp", {}},
        {"Recepção de Produtos",
         "TabSheet15",
         {{"PC_Recepcao",
           {{"Geral", "TS_RecepcaoGeral", {}},
            {"Devolução Entrada Física", "TS_DevolucaoEntradaFisica", {}},
            {"Permissões", "TS_PermissoesRecepcao", {}}}}}},
        {"ICMS", "TS_ICMS", {}},
        {"Crédito e Cobrança",
         "TS_CreditoCobranca",
         {{"PC_CreditoCobranca",
           {{"Bloqueio / Desbloqueio Cliente", "TS_BloqueioDesbloqueio", {}},
            {"Maior Acúmulo (CISP) / Maior Exposição Cliente", "TS_MaiorAcumulo", {}},
            {"Análise Crédito", "TS_AnaliseCredito", {}},
            {"Acompanhamento de Cobrança", "TS_AcompanhamentoCobranca", {}},
            {"Lembrete Vencimento", "TS_LembreteVencimento", {}}}}}},
        {"Certificado Inspeção Sanitária", "TabSheet10", {}},
        {"Devolução Nota de Saída", "TS_DevolucaoNotaSaida", {}},
        {"Integração",
         "TS_Integracao",
         {{"PageControl8",
           {{"Sistema de Roteirização", "TS_Roteirizacao", {}},
            {"Sistema Monitoramento",
             "TS_Monitoramento",
             {{"pgcLayoutIntegracao",
               {{"Ravex 1.0", "TS_Ravex1", {}},
                {"PathFind", "TS_PathFind", {}},
                {"Trafegus", "TS_Trafegus", {}},
                {"Ravex 2.0", "TS_Ravex2", {}},
                {"Apisul", "TS_Apisul", {}}}}}},
            {"Safe Trace - Garantia Procedência", "TS_SafeTrace", {}},
            {"JCOM", "TS_Jcom", {}},
            {"Integração Pré Cadastro Cliente", "TS_IntegracaoPreCadastro", {}},
            {"Multi CTe", "TS_MultiCte", {}},
            {"Consulta Entidades SEFAZ", "TS_ConsultaSefaz", {}}}}}},
    };
    return tabs;
}

// Declared ahead because makeTabSet() and fill() call each other.
void fill(QWidget* page, const Page& description);

// The control is returned without a parent; fill() has to place it in a layout.
QTabWidget* makeTabSet(const TabSet& set) {
    auto* tabs = new QTabWidget;
    tabs->setObjectName(QString::fromUtf8(set.name));
    for (const Page& p : set.pages) {
        auto* w = new QWidget;
        fill(w, p);
        // addTab takes ownership of the page and moves it into the control's internal stack, the
        // parent chain that reveal() relies on.
        tabs->addTab(w, QString::fromUtf8(p.caption));
    }
    return tabs;
}

void fill(QWidget* page, const Page& description) {
    page->setObjectName(QString::fromUtf8(description.name));
    auto* layout = new QVBoxLayout(page);
    // Each page gets a panel for its own controls above any inner tab control.
    auto* content = new QWidget;
    // The suffix gives the panel a name of its own, so page() can find either: "TS_Pedido" is the
    // whole page, "TS_Pedido_Content" the area above its inner tabs.
    content->setObjectName(QString::fromUtf8(description.name) + QStringLiteral("_Content"));
    new QVBoxLayout(content);
    // On a leaf such as "Expedição" the panel has stretch 1 and fills the page. On "Estoque" it
    // has 0, so the spare height goes to the tab control below, added with stretch 1.
    layout->addWidget(content, description.tabSets.empty() ? 1 : 0);
    for (const TabSet& set : description.tabSets) {
        QTabWidget* tabs = makeTabSet(set);
        if (set.group) {
            auto* box = new QGroupBox(QString::fromUtf8(set.group));
            (new QVBoxLayout(box))->addWidget(framework::withMultiRowTabs(tabs));
            layout->addWidget(box, 1);
        } else {
            layout->addWidget(framework::withMultiRowTabs(tabs), 1);
        }
    }
}

} // namespace

// Expects an empty pageControl: a second call would append all the tabs again under the same
// object names. The bold font is set on the tab bar alone, because a font set on pageControl would
// spread to the controls in its pages.
void EditorTabs::build(QTabWidget* pageControl) {
    QFont bold = pageControl->tabBar()->font();
    bold.setBold(true);
    pageControl->tabBar()->setFont(bold);
    for (const Page& p : structure()) {
        auto* w = new QWidget;
        fill(w, p);
        pageControl->addTab(w, QString::fromUtf8(p.caption));
    }
}

// Read from the same table as build(), so a position in this list is also the tab's index in a
// control that build() filled from empty.
QStringList EditorTabs::topCaptions() {
    QStringList out;
    for (const Page& p : structure())
        out << QString::fromUtf8(p.caption);
    return out;
}

// findChild searches all levels below pageControl but not pageControl itself, hence the separate
// test. It matches any widget of that name, tab controls and content panels included.
QWidget* EditorTabs::page(QTabWidget* pageControl, const QString& name) {
    if (pageControl->objectName() == name)
        return pageControl;
    return pageControl->findChild<QWidget*>(name);
}

void EditorTabs::reveal(QWidget* w) {
    // Walk outwards: each tab page sits in a QStackedWidget whose parent is its QTabWidget.
    std::vector<std::pair<QTabWidget*, QWidget*>> path;
    // A null widget, or one without a parent, leaves the path empty and nothing is selected. At a
    // match, child is the page itself, which is what setCurrentWidget needs.
    for (QWidget* child = w; child && child->parentWidget(); child = child->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(child->parentWidget());
        if (!stack)
            continue;
        // A stacked widget that does not belong to a QTabWidget is passed over and the walk goes
        // on.
        if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
            path.emplace_back(tabs, child);
    }
    // The path was gathered innermost first, so it is replayed backwards. For a control on
    // TS_Ravex1 that selects TS_Integracao, then TS_Monitoramento in PageControl8, then TS_Ravex1
    // in pgcLayoutIntegracao.
    for (auto it = path.rbegin(); it != path.rend(); ++it)
        it->first->setCurrentWidget(it->second);
}

} // namespace editor
