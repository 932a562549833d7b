/*
 * Builds the freight controls of the parameter editor in code and ties them to the current row of
 * the editor's main table. The constructor runs the build functions, which fill inner pages with
 * scroll areas, check boxes, plain edits and code lookups, and then sets the dependent controls to
 * match the row. Three switch columns drive that dependent state through click handlers, which
 * read the table through isOn rather than asking the check boxes. The handlers change widgets
 * only; clearing stored values is left to showWrites, which runs when the user clicks the delivery
 * fee switch.
 */
#include "TabFrete.h"

#include "FreteLookups.h"
#include "editor/EditorTabs.h"
#include "editor/TF_ParametrosVendaDetalhe.h"
#include "editor/TabParts.h"
#include "framework/Abort.h"
#include "framework/BoundWidgets.h"
#include "framework/CodeLookupField.h"
#include "framework/DetailGrid.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using framework::CodeLookupField;
using namespace editor::tabparts;

namespace editor {

namespace {

// Switch columns read by the handlers. The check boxes are bound with the same names as separate
// literals in buildFechamento, so a renamed column has to change in both places.
const QString kTaxaEntregaSetor = QStringLiteral("TAXA_ENTREGA_SETOR");
const QString kValidarFretePrevisto = QStringLiteral("VALIDAR_FRETE_PREV_REALIZADO");

// A page's controls in a scroll area on its own panel: two tab sets share the tab's height, and a
// control focused from elsewhere is scrolled into view.
QVBoxLayout* scrolledPage(QTabWidget* pageControl, const char* page) {
    // Created without a parent: setWidget below hands it to the scroll area, and adding the area
    // to the page layout gives the area its own parent. The returned layout belongs to this inner
    // widget, so what callers add scrolls with it.
    auto* inner = new QWidget;
    inner->setAutoFillBackground(false);
    auto* layout = new QVBoxLayout(inner);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(3);
    auto* area = new QScrollArea;
    // The name is derived from the page, so "TS_Cte" gives "TS_Cte_Rolagem".
    area->setObjectName(QString::fromLatin1(page) + QStringLiteral("_Rolagem"));
    area->setFrameShape(QFrame::NoFrame);
    // Lets the inner widget follow the width of the viewport; otherwise it would keep its own size
    // and the stretching columns would gain nothing from a wider tab.
    area->setWidgetResizable(true);
    area->setWidget(inner);
    area->viewport()->setAutoFillBackground(false);
    // The area is the context object, so the connection ends with it and the captured pointer is
    // not used after its destruction. The new focus widget is null when focus leaves the
    // application, and a focus change outside this page is ignored.
    QObject::connect(qApp, &QApplication::focusChanged, area, [area](QWidget*, QWidget* now) {
        if (!now || !area->widget() || !area->widget()->isAncestorOf(now))
            return;
        // Pending layout requests are delivered first, because ensureWidgetVisible scrolls by the
        // control's current geometry. On a page whose layout is still queued, that position would
        // be out of date.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        area->ensureWidgetVisible(now);
    });
    // The page's own margins go to zero, since the inner layout already supplies a margin of 2.
    QVBoxLayout* content = pageLayout(pageControl, page);
    content->setContentsMargins(0, 0, 0, 0);
    content->addWidget(area);
    return layout;
}

// Captioned code fields, one a row.
QGridLayout* codeRows(std::initializer_list<std::pair<QLabel*, QWidget*>> rows) {
    // The grid has no parent here. The labels and fields get theirs when the caller adds the grid
    // to a page or group layout, so a result that is not added would leave them all unowned.
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(2);
    int row = 0;
    for (const auto& [label, field] : rows) {
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        ++row;
    }
    // Spare width goes to the fields, which keeps the captions at their natural width.
    grid->setColumnStretch(1, 1);
    return grid;
}

// Without a name the label gets no object name; names are given where a label has to be told apart
// from the others.
QLabel* caption(const QString& text, const char* name = nullptr) {
    auto* l = new QLabel(text);
    if (name)
        l->setObjectName(QString::fromLatin1(name));
    return l;
}

// A switch of the row; off while the row is not there (the list reads its records again).
bool isOn(const db::RecordSet& t, const QString& column) {
    // The order of the tests matters: the value is read only after the set is open, has a row and
    // knows the column. Exactly 1 counts as on, so 0 or any other number is off, and so is a
    // missing column.
    return t.isOpen() && !t.isEmpty() && t.fieldIndex(column) >= 0 && t.asInteger(column) == 1;
}

// With true the edit gets the normal input colour, with false the button colour, which looks
// greyed. Colours come from the application palette rather than the widget's own, so switching
// back and forth restores the original instead of reusing an already changed colour.
void setBackground(QWidget* w, bool window) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, QApplication::palette(w).color(window ? QPalette::Base : QPalette::Button));
    w->setPalette(p);
}

} // namespace

// The editor is both the QObject parent and the source of the table. applyShowState has to come
// last, because its handlers dereference controls created in buildObservacaoECte and
// buildFechamento.
FreteTab::FreteTab(TF_ParametrosVendaDetalhe& editor) : QObject(&editor), m_editor(editor) {
    setObjectName(QStringLiteral("FreteTab"));
    buildEntradas();
    buildSaidas();
    buildObservacaoECte();
    buildControlePorEmpresa();
    buildNaturezas();
    buildFechamento();
    applyShowState();
}

bool FreteTab::editable() const {
    return !m_editor.isReadOnlyMode();
}

// Picks the settings from the freight lookup list by name, so the name must match an entry there.
// The new field has no parent until the caller places it in a layout.
CodeLookupField* FreteTab::lookup(const char* name) {
    return new CodeLookupField(*m_editor.MainTable, lookupNamed(frete::lookups(), name));
}

framework::DBCheckBox* FreteTab::box(const char* column, const char* name) {
    return plainAs<framework::DBCheckBox>(*m_editor.MainTable, column, name);
}

void FreteTab::buildEntradas() {
    db::RecordSet& t = *m_editor.MainTable;
    QVBoxLayout* pagar = scrolledPage(m_editor.PageControl1, "TS_TitulosPagar");
    Label_EMPENHO_FRETE = caption(QStringLiteral("Empenho/ Conta Contábil"), "Label_EMPENHO_FRETE");
    pagar->addLayout(
        codeRows({{Label_EMPENHO_FRETE, lookup("edtEmpenhoFrete")},
                  {caption(QStringLiteral("Código Empresa Local")), lookup("edtEmpresaLocal")}}));
    pagar->addStretch(1);

    QVBoxLayout* notas = scrolledPage(m_editor.PageControl1, "TS_NotasEntrada");
    auto* esp = plain(t, "ESPECIE_NOTA_FRETE", "edtEspNotaFrete");
    auto* serie = plain(t, "SERIE_NOTA_FRETE", "edtSerieNotaFrete");
    esp->setFixedWidth(60);
    serie->setFixedWidth(60);
    notas->addLayout(
        line(QString(), {caption(QStringLiteral("Espécie")), esp, caption(QStringLiteral("Série")), serie}));
    // The last row holds a plain bound edit instead of a lookup; codeRows accepts any widget
    // beside a caption.
    notas->addLayout(
        codeRows({{caption(QStringLiteral("Categoria Venda")), lookup("edtCategoriaFreteVenda")},
                  {caption(QStringLiteral("Categoria Transferência")), lookup("edtCategoriaFreteTransf")},
                  {caption(QStringLiteral("Fornecedor do Frete")), lookup("edtFornecedorFrete")},
                  {caption(QStringLiteral("Fornecedor Nota/Titulo")), lookup("edtFornecedorTituloFrete")},
                  {caption(QStringLiteral("Fornecedor para Importação")), lookup("edtFornecedorImportFrete")},
                  {caption(QStringLiteral("Observação")),
                   plain(t, "OBSERVACAO_NOTA_FRETE", "edtObservacaoNotaFrete")}}));
    notas->addStretch(1);
}

void FreteTab::buildSaidas() {
    QVBoxLayout* receber = scrolledPage(m_editor.PageControl1, "TS_TituloReceber");
    receber->addWidget(box("GERAR_RECEBER_FRETE_TERCEIRO", "chkGerarReceberTerceiro"));
    Label_EMPENHO_RECEBER_DE_FRETE =
        caption(QStringLiteral("Empenho Dentro do Estado"), "Label_EMPENHO_RECEBER_DE_FRETE");
    Label_EMPENHO_RECEBER_FE_FRETE =
        caption(QStringLiteral("Empenho Fora do Estado"), "Label_EMPENHO_RECEBER_FE_FRETE");
    receber->addLayout(
        codeRows({{caption(QStringLiteral("Código Empresa Local")), lookup("edtEmpresaLocalReceber")},
                  {caption(QStringLiteral("Moeda")), lookup("edtIndiceTituloFrete")},
                  {Label_EMPENHO_RECEBER_DE_FRETE, lookup("edtEmpenhoReceberDe")},
                  {Label_EMPENHO_RECEBER_FE_FRETE, lookup("edtEmpenhoReceberFe")},
                  {caption(QStringLiteral("Objeto de Custo")), lookup("edtObjetoCustoReceber")},
                  {caption(QStringLiteral("Espécie Cobrança")), lookup("edtEspCobrancaFrete")},
                  {caption(QStringLiteral("Agente")), lookup("edtAgenteReceberFrete")},
                  {caption(QStringLiteral("Espécie Título")), lookup("edtEspTituloFrete")}}));
    receber->addStretch(1);

    QVBoxLayout* saida = scrolledPage(m_editor.PageControl1, "TS_NotasSaida");
    saida->addWidget(box("ICMS_PAGO_TOMADOR", "chkIcmsPagoTomador"));
    saida->addWidget(box("CREDITA_ICMS_FRETE", "chkCreditaIcmsFrete"));
    saida->addLayout(
        codeRows({{caption(QStringLiteral("Categoria Saída")), lookup("edtCategoriaFreteSaida")}}));
    saida->addStretch(1);
}

void FreteTab::buildObservacaoECte() {
    db::RecordSet& t = *m_editor.MainTable;
    QVBoxLayout* obs = scrolledPage(m_editor.PageControl1, "TS_ObservacaoFrete");
    obs->addWidget(plain(t, "OBSERVACAO_CTRC", "edtObservacaoCtrc"));
    obs->addStretch(1);

    QVBoxLayout* cte = scrolledPage(m_editor.PageControl1, "TS_Cte");
    DBCheckBox57 = box("UTILIZA_CTE", "DBCheckBox57");
    cte->addWidget(DBCheckBox57);

    // This group is what UTILIZA_CTE turns on and off. The driver and vehicle check boxes, the
    // issuer and the collection instruction are added to the page outside it, so they do not
    // follow that switch.
    GroupBox25 = new QGroupBox;
    GroupBox25->setObjectName(QStringLiteral("GroupBox25"));
    auto* group = new QGridLayout(GroupBox25);
    group->setVerticalSpacing(2);
    auto* versaoProcesso = plain(t, "VERSAO_PROCESSO_CTE", "edtVersaoProcessoCte");
    auto* versaoXml = plain(t, "VERSAO_LAYOUT_CTE", "edtVersaoLayoutCte");
    auto* modelo = plain(t, "MODELO_CTE", "edtModeloCte");
    for (QWidget* w : {versaoProcesso, versaoXml, modelo})
        w->setFixedWidth(80);
    group->addWidget(caption(QStringLiteral("Versão Processo")), 0, 0);
    group->addWidget(versaoProcesso, 0, 1);
    group->addWidget(caption(QStringLiteral("Versão XML")), 1, 0);
    group->addWidget(versaoXml, 1, 1);
    group->addWidget(caption(QStringLiteral("Modelo")), 2, 0);
    group->addWidget(modelo, 2, 1);
    rgIdentificacaoAmbienteCte =
        plainAs<framework::DBRadioGroup>(t, "IDENTIFICACAO_AMBIENTE_CTE", "rgIdentificacaoAmbienteCte");
    // Spans rows 0 to 2 in the third column, beside the three edits for process, XML and model.
    group->addWidget(rgIdentificacaoAmbienteCte, 0, 2, 3, 1);
    auto* serie = new QGroupBox(QStringLiteral("Série Frete CT-e"));
    serie->setObjectName(QStringLiteral("gbSerieFreteCte"));
    auto* serieEdit = plain(t, "SERIE_CTE", "edtSerieCte");
    serieEdit->setFixedWidth(60);
    (new QHBoxLayout(serie))->addLayout(line(QStringLiteral("Série"), {serieEdit}));
    group->addWidget(box("IMPRIME_DACTE_CONFERENCIA", "chkImprimeDacteConferencia"), 3, 0, 1, 2);
    group->addWidget(serie, 3, 2);
    // Column 3 holds no control; it takes the spare width so that columns 0 to 2 stay together on
    // the left.
    group->setColumnStretch(3, 1);
    cte->addWidget(GroupBox25);

    cte->addLayout(line(QString(), {box("OBRIGATORIO_MOTORISTA_CTE", "chkObrigatorioMotoristaCte"),
                                    box("OBRIGATORIO_VEICULO_CTE", "chkObrigatorioVeiculoCte")}));
    edtEmitente = lookup("edtEmitente");
    // The property is set by string, so a misspelt name or column still compiles. Keep both texts
    // exact when changing them.
    edtEmitente->edit()->setProperty("storedField", QStringLiteral("EMITENTE_ID_ENTIDADE"));
    edtInstrucaoCobranca = lookup("edtInstrucaoCobranca");
    // The font option changes how the text is drawn, not the text itself: "abc" is shown as "ABC"
    // while the edit's text remains "abc".
    QFont upper = edtInstrucaoCobranca->edit()->font();
    upper.setCapitalization(QFont::AllUppercase);
    edtInstrucaoCobranca->edit()->setFont(upper);
    cte->addLayout(codeRows({{caption(QStringLiteral("Emitente")), edtEmitente},
                             {caption(QStringLiteral("Inst. de Cobrança")), edtInstrucaoCobranca}}));
    cte->addStretch(1);

    // Attached once GroupBox25 exists, because the handler dereferences it.
    DBCheckBox57->setRule([this] { DBCheckBox57Click(); });
}

void FreteTab::buildControlePorEmpresa() {
    // The page must already have a vertical layout with at least two items: the panel goes in at
    // index 2, which makes it the third, and the layout is cast without a check.
    QWidget* page = EditorTabs::page(m_editor.PageControl1, QStringLiteral("TS_Frete"));
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("pnlControleCtrcEmpresa"));
    auto* h = new QHBoxLayout(panel);
    h->setContentsMargins(4, 0, 4, 0);
    h->addWidget(box("CONTROLA_CTRC_EMPRESA", "chkControlaCtrcEmpresa"));
    h->addStretch(1);
    // Between the freight-bill frame and the operation natures.
    static_cast<QVBoxLayout*>(page->layout())->insertWidget(2, panel);
    // Every control sits on the inner pages: the panels above the tab sets would only take room.
    for (const char* name : {"TS_Frete_Content", "TS_EntradasCtrc_Content", "TS_SaidasCtrc_Content"})
        EditorTabs::page(m_editor.PageControl1, QString::fromLatin1(name))->hide();
}

void FreteTab::buildNaturezas() {
    // Freight bills and entry notes keep separate pairs of codes. In the field names the ending De
    // goes with the caption for inside the state and Fe with the one for outside.
    QVBoxLayout* ctrc = scrolledPage(m_editor.PageControl1, "TS_NaturezaCtrc");
    ctrc->addLayout(codeRows({{caption(QStringLiteral("Dentro do Estado")), lookup("edtCfopFreteDe")},
                              {caption(QStringLiteral("Fora do Estado")), lookup("edtCfopFreteFe")}}));
    ctrc->addStretch(1);
    QVBoxLayout* nota = scrolledPage(m_editor.PageControl1, "TS_NaturezaNotaEntrada");
    nota->addLayout(codeRows({{caption(QStringLiteral("Dentro do Estado")), lookup("edtCfopNotaFreteDe")},
                              {caption(QStringLiteral("Fora do Estado")), lookup("edtCfopNotaFreteFe")}}));
    nota->addStretch(1);
}

// Creates the closing page in two switch-driven groups below the general fields. The rules are
// attached at the end, when the controls they reach have all been created.
void FreteTab::buildFechamento() {
    QVBoxLayout* page = scrolledPage(m_editor.PageControl1, "TS_FechamentoFreteVenda");
    page->addWidget(box("FRETE_RPA", "chkFreteRpa"));
    page->addWidget(box("PESO_BRUTO_NOTA_FRETE", "chkPesoBrutoNotaFrete"));
    page->addWidget(box("VALIDA_CANHOTO_FRETE", "chkValidaCanhotoFrete"));

    CodeLookupField* viagem = lookup("edtCategoriaViagem");
    viagem->edit()->setProperty("storedField", QStringLiteral("ID_CATEGORIA_VIAGEM"));
    CodeLookupField* monitoramento = lookup("edtDespesaMonitoramento");
    monitoramento->edit()->setProperty("storedField", QStringLiteral("SEQUENCIAL_TIPO_DESPESA"));
    CodeLookupField* descarga = lookup("edtDespesaDescarga");
    descarga->edit()->setProperty("storedField", QStringLiteral("SEQUENCIAL_TIPO_DESPESA_DESCAR"));
    edtAutoTextoEmail = lookup("edtAutoTextoEmail");
    page->addLayout(codeRows({{caption(QStringLiteral("Categoria Viagem")), viagem},
                              {caption(QStringLiteral("Despesa  Monitoramento")), monitoramento},
                              {caption(QStringLiteral("Despesa Descarga")), descarga},
                              {caption(QStringLiteral("Auto Texto E-mail")), edtAutoTextoEmail}}));

    auto* taxa = new QGroupBox;
    taxa->setObjectName(QStringLiteral("gbTaxaEntrega"));
    auto* taxaLayout = new QVBoxLayout(taxa);
    ckbCalcularTaxaEntregaSetor = box("TAXA_ENTREGA_SETOR", "ckbCalcularTaxaEntregaSetor");
    edtDespesaTaxaEntrega = lookup("edtDespesaTaxaEntrega");
    edtDespesaTaxaEntrega->edit()->setProperty("storedField", QStringLiteral("DESPESA_TAXA_ENTREGA"));
    taxaLayout->addWidget(ckbCalcularTaxaEntregaSetor);
    taxaLayout->addLayout(
        codeRows({{caption(QStringLiteral("Despesa Taxa Entrega")), edtDespesaTaxaEntrega}}));
    page->addWidget(taxa);

    auto* previsto = new QGroupBox;
    previsto->setObjectName(QStringLiteral("gbFretePrevisto"));
    auto* previstoLayout = new QVBoxLayout(previsto);
    CkB_ValidarFretePrevRealizado = box("VALIDAR_FRETE_PREV_REALIZADO", "CkB_ValidarFretePrevRealizado");
    CkB_AprovarFreteDivergente = box("APROVAR_FRETE_DIVERGENTE", "CkB_AprovarFreteDivergente");
    auto* categoriaLabel = caption(QStringLiteral("Categoria de Entrada"), "lblCategoriaEntradaFrete");
    auto* complementoLabel = caption(QStringLiteral("Tipo Despesa Complemento"), "lblTipoDespesaComplemento");
    edtCategoriaEntradaFrete = lookup("edtCategoriaEntradaFrete");
    // Ties the field to its caption label so that messages can quote the caption. The variant
    // holds a bare pointer and does not own the label; both widgets sit in the same group and go
    // away with it.
    edtCategoriaEntradaFrete->setProperty(frete::kCaptionLabel,
                                          QVariant::fromValue<QObject*>(categoriaLabel));
    edtTipoDespesaComplemento = lookup("edtTipoDespesaComplemento");
    edtTipoDespesaComplemento->setProperty(frete::kCaptionLabel,
                                           QVariant::fromValue<QObject*>(complementoLabel));
    edtTipoDespesaComplemento->edit()->setProperty("storedField", QStringLiteral("TIPO_DESPESA_COMPLEMENTO"));
    auto* nota =
        caption(QStringLiteral("Os Títulos a Pagar referentes ao CT-e´s lançados na categoria acima ficarão "
                               "pendentes até a efetivação do fechamento do frete"),
                "lblNotaFretePrevisto");
    // Without wrapping, this long sentence would force the page to its full width and bring up a
    // horizontal scroll bar.
    nota->setWordWrap(true);
    previstoLayout->addWidget(CkB_ValidarFretePrevRealizado);
    previstoLayout->addLayout(codeRows(
        {{categoriaLabel, edtCategoriaEntradaFrete}, {complementoLabel, edtTipoDespesaComplemento}}));
    previstoLayout->addWidget(CkB_AprovarFreteDivergente);
    previstoLayout->addWidget(nota);
    page->addWidget(previsto);
    page->addStretch(1);

    ckbCalcularTaxaEntregaSetor->setRule([this] { ckbCalcularTaxaEntregaSetorClick(); });
    CkB_ValidarFretePrevRealizado->setRule([this] { CkB_ValidarFretePrevRealizadoClick(); });
    // Unticked by the user while the row is edited: the expense goes with it.
    connect(ckbCalcularTaxaEntregaSetor, &QAbstractButton::clicked, this,
            [this] { framework::guarded(&m_editor, [this] { showWrites(m_editor); }); });
}

// Calls the three handlers directly so that dependent controls match the current row without
// waiting for a click. It writes nothing to the table, so it can be repeated.
void FreteTab::applyShowState() {
    DBCheckBox57Click();
    ckbCalcularTaxaEntregaSetorClick();
    CkB_ValidarFretePrevRealizadoClick();
}

// Disabling the group box also disables the controls inside it; their stored values stay as they
// are.
void FreteTab::DBCheckBox57Click() {
    GroupBox25->setEnabled(isOn(*m_editor.MainTable, QStringLiteral("UTILIZA_CTE")));
}

// Locks the expense lookup while the fee switch is off. The read-only step has to follow setLocked
// so that it has the last word on the button: with the switch at 1 in a read-only editor, the
// field is unlocked but its search button is off.
void FreteTab::ckbCalcularTaxaEntregaSetorClick() {
    const bool on = isOn(*m_editor.MainTable, kTaxaEntregaSetor);
    edtDespesaTaxaEntrega->setLocked(!on);
    // A reader's search stays off.
    if (!editable())
        edtDespesaTaxaEntrega->button()->setEnabled(false);
}

// Empties the delivery fee expense when its switch is off. It does nothing unless the row is being
// edited in a writable editor with NO_Update unset. The switch is read from the table, so the
// check box must have passed its new value on before this runs. It hangs on the clicked signal,
// which setChecked does not emit, so a box merely repainted for another row does not trigger it.
void FreteTab::showWrites(TF_ParametrosVendaDetalhe& editor) {
    db::RecordSet& t = *editor.MainTable;
    if (!t.isOpen() || !t.isEditing() || editor.NO_Update || editor.isReadOnlyMode() ||
        isOn(t, kTaxaEntregaSetor))
        return;
    // The three columns describe one expense and are emptied together, leaving no description or
    // code behind. Columns that are already null are skipped, so a second call on the same row
    // writes nothing.
    for (const char* column :
         {"DESCRICAO_DESPESA_TAXA_ENTREGA", "DESPESA_TAXA_ENTREGA", "CODIGO_DESPESA_TAXA_ENTREGA"})
        if (!t.isNull(QString::fromLatin1(column)))
            t.clearValue(QString::fromLatin1(column));
}

// Enables the category and complement lookups and recolours their edits to match the switch.
// Turning it off leaves the stored codes in the row, unlike the delivery fee expense, which
// showWrites clears.
void FreteTab::CkB_ValidarFretePrevRealizadoClick() {
    const bool on = isOn(*m_editor.MainTable, kValidarFretePrevisto);
    // The button and the description follow their edit; the approval follows the complement's edit.
    for (CodeLookupField* f : {edtCategoriaEntradaFrete, edtTipoDespesaComplemento}) {
        f->setEnabled(on);
        setBackground(f->edit(), on);
    }
    // The approval box needs both the switch and a writable editor: with the switch at 1 in
    // read-only mode it stays disabled, although the two lookups above are enabled.
    CkB_AprovarFreteDivergente->setEnabled(on && editable());
}

} // namespace editor
