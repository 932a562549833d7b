/*
 * Builds the two freight pages and keeps the settings that depend on the freight closing
 * consistent, both in the record and on screen. The closing box opens or clears the automatic
 * calculation and the withholding, and the withholding box in turn opens or clears its rate and
 * CFOP. DBCheckBox37Click therefore ends in chkRetencaoICMSFreteClick, whose Origem argument
 * decides whether stored values may change or only the controls are refreshed. The second page
 * lists the freight modalities: a dialog adds and deletes them, and hooks on the child set check a
 * row before it is posted and apply it afterwards.
 */
#include "FreteFaturamentoTab.h"

#include "db/Query.h"
#include "db/RecordStore.h"
#include "db/Values.h"
#include "dialogs/TF_ParametrosVendaDetalheModalidadeFrete.h"
#include "editor/ChildListPanel.h"
#include "editor/EditorTabs.h"
#include "editor/TF_ParametrosVendaDetalhe.h"
#include "editor/TabParts.h"
#include "framework/Abort.h"
#include "framework/BoundWidgets.h"
#include "framework/CodeLookupField.h"
#include "framework/DBGrid.h"
#include "host/MessageService.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using framework::CodeLookupSettings;
using framework::LookupExit;
using namespace editor::tabparts;

namespace editor::faturamento {

namespace {

// The rate, the CFOP and the CFOP's name belong together: unticking the withholding empties all
// three, so a new dependent column has to join both clearing loops.
const QString kRate = QStringLiteral("RETENCAO_ICMS_FRETE_ALIQUOTA");
const QString kCfop = QStringLiteral("RETENCAO_ICMS_FRETE_CFOP");
const QString kCfopName = QStringLiteral("RETENCAO_ICMS_FRETE_CFOP_DESC");
const QString kCode = QStringLiteral("CODIGO_MODALIDADE_FRETE");

// Base is forced to white whatever the theme says; another role takes its colour from the
// application palette for that widget, so repeated calls always start from the same source.
void setBase(QWidget* w, QPalette::ColorRole role) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base,
               role == QPalette::Base ? QColor(Qt::white) : QApplication::palette(w).color(role));
    w->setPalette(p);
}

// A second box over a column whose own control is on another tab: it shows and writes the same value
// but does not claim the column, so the validation and the catalogue find that one control.
class MirrorCheckBox : public QCheckBox {
public:
    MirrorCheckBox(const QString& caption, db::RecordSet& table, const QString& column)
        : QCheckBox(caption), m_link(this) {
        // Only the value 1 shows as ticked; null and other numbers show as unticked. setChecked
        // does not emit clicked, so loading a row cannot write back through the handler below.
        m_link.load = [this] {
            const QVariant v = m_link.value();
            setChecked(!v.isNull() && v.toInt() == 1);
        };
        m_link.bind(&table, column);
        // An invalid QVariant removes a dynamic property. This has to stay after bind, or a name
        // set during the binding would remain on the box.
        setProperty("dataField", QVariant());
        // clicked comes from the user and not from setChecked. When writing is not allowed the box
        // has already flipped, so the reload puts it back to the stored value.
        connect(this, &QCheckBox::clicked, this, [this](bool on) {
            if (m_link.canWrite())
                m_link.write(on ? QStringLiteral("1") : QStringLiteral("0"));
            else
                m_link.reload();
        });
    }

private:
    framework::FieldLink m_link;
};

} // namespace

// Both child sets are dereferenced here, so the editor must have created them under these names
// before it makes the tab. The pages are built before the tab signals are connected.
FreteFaturamentoTab::FreteFaturamentoTab(TF_ParametrosVendaDetalhe& editor)
    : QObject(&editor), Q_ModalidadeFrete(*editor.childSet(QStringLiteral("Q_ModalidadeFrete"))),
      Q_ModalidadePadrao(*editor.childSet(QStringLiteral("Q_ModalidadePadrao"))), m_editor(editor) {
    setObjectName(QStringLiteral("FreteFaturamentoTab"));
    buildGeral();
    buildModalidade();
    if (auto* tabs = editor.findChild<QTabWidget*>(QStringLiteral("PageControl4")))
        connect(tabs, &QTabWidget::currentChanged, this,
                [this] { framework::guarded(&m_editor, [this] { PageControl4Change(); }); });
    if (auto* tabs = editor.findChild<QTabWidget*>(QStringLiteral("PC_FreteFaturamento")))
        connect(tabs, &QTabWidget::currentChanged, this, [this, tabs] {
            // The modalities are read again only when their page is really on screen. A page
            // inside a hidden outer tab is not visible, so an inner change made there causes no
            // query.
            QWidget* page = EditorTabs::page(m_editor.PageControl1, QStringLiteral("TS_Modalidade"));
            if (tabs->currentWidget() == page && page->isVisible())
                framework::guarded(
                    &m_editor, [this] { m_editor.reopenWithCompany(QStringLiteral("Q_ModalidadeFrete")); });
        });
}

// Tells whether the editor allows changes at all. It does not mean that the record is in edit
// state; code that writes tests isEditing() as well.
bool FreteFaturamentoTab::editable() const {
    return !m_editor.isReadOnlyMode();
}

void FreteFaturamentoTab::buildGeral() {
    db::RecordSet& t = *m_editor.MainTable;
    QVBoxLayout* page = pageLayout(m_editor.PageControl1, "TS_FreteFaturamentoGeral");

    dblkModalidadeFrete = new framework::DBComboBox;
    dblkModalidadeFrete->setObjectName(QStringLiteral("dblkModalidadeFrete"));
    dblkModalidadeFrete->setDataSource(&t, QStringLiteral("FRETE_PADRAO"));
    dblkModalidadeFrete->setMinimumWidth(360);
    framework::markWrites(dblkModalidadeFrete);
    // Closing the list up re-applies the integration's layout rule.
    connect(dblkModalidadeFrete, &QComboBox::activated, this,
            [this] { framework::guarded(&m_editor, [this] { m_editor.cbxLayoutIntegracaoCloseUp(); }); });
    // The list shows the modalities as read at the show; adding or deleting one does not change it.
    connect(&Q_ModalidadePadrao, &db::RecordSet::layoutReset, this, [this] { fillDefaultModalities(); });
    // Filled once by hand, because the set may already have been opened before the signal above
    // was connected.
    fillDefaultModalities();

    rgAtribuirModalidade = plainAs<framework::DBRadioGroup>(t, "ATRIBUIR_MOD_FRETE", "rgAtribuirModalidade");
    rgAtribuirModalidade->setColumns(2);
    DBCheckBox37 = plainAs<framework::DBCheckBox>(t, "FECHAMENTO_FRETE_FATURAMENTO", "DBCheckBox37");

    chkRetencaoICMSFrete = plainAs<framework::DBCheckBox>(t, "RETENCAO_ICMS_FRETE", "chkRetencaoICMSFrete");
    edtAliquotaICMSFrete =
        plainAs<framework::DBEdit>(t, "RETENCAO_ICMS_FRETE_ALIQUOTA", "edtAliquotaICMSFrete");
    edtAliquotaICMSFrete->setFixedWidth(70);
    // Typed only while the withholding is on.
    edtAliquotaICMSFrete->link().setEditable = [this](bool) { showWithholdingEditable(); };
    static const CodeLookupSettings kCfopLookup{
        .name = QStringLiteral("edtCFOPICMSFrete"),
        .buttonName = QStringLiteral("btnCFOPICMSFrete"),
        .codeColumn = kCfop,
        .descriptionColumn = kCfopName,
        .exit = LookupExit::D,
        .table = QStringLiteral("VORDA_MAT.NATUREZA_OPERACAO"),
        .column = QStringLiteral("NOME"),
        .keyColumn = QStringLiteral("CODIGO_NATUREZA_OPERACAO"),
        .condition = QStringLiteral("OPERACAO = 'S'"),
        .message = QStringLiteral("Natureza de Operação de Saída informada não foi encontrada!"),
        .messageKind = host::MessageKind::Error,
        .searchSql = QStringLiteral("SELECT /*PRG# 4489*/ CODIGO_NATUREZA_OPERACAO \"Código\", UPPER(NOME) "
                                    "\"Descrição\"   FROM VORDA_MAT.NATUREZA_OPERACAO  WHERE OPERACAO = 'S'  "
                                    "ORDER BY NOME "),
        .resultField = 1,
        .defaultOperator = 1,
        .defaultField = 2,
        .customExit = {}};
    // The static settings are shared by all instances, so the exit handler, which captures this
    // tab, goes into a copy. Stored in the static object, it would keep pointing to the first tab
    // after that one was destroyed.
    CodeLookupSettings cfop = kCfopLookup;
    cfop.customExit = [this](framework::CodeLookupField&) { edtCFOPICMSFreteExit(); };
    edtCFOPICMSFrete = new framework::CodeLookupField(t, cfop);
    chkImprimeICMSFrete = plainAs<framework::DBCheckBox>(t, "IMPRIME_ICMS_FRETE_NOTA", "chkImprimeICMSFrete");
    DBCheckBox52 = plainAs<framework::DBCheckBox>(t, "CALCULA_FRETE_AUTOMATICO", "DBCheckBox52");
    chkUtilizaFretePedido =
        plainAs<framework::DBCheckBox>(t, "UTILIZA_FRETE_PEDIDO", "chkUtilizaFretePedido");
    chkUtilizaFretePedido->setToolTip(
        QStringLiteral("Neste caso o Frete será destacado na Nota Fiscal e só será "
                       "solicitado para os casos em que o Frete é cobrado do cliente."));
    chkExibeValorFrete = plainAs<framework::DBCheckBox>(t, "EXIBE_VALOR_FRETE_NFE", "chkExibeValorFrete");
    chkExibeValorFrete->setToolTip(QStringLiteral("Imprimir Frete nas Observações Adicionais da NFe"));
    chkValidarModalidade = new MirrorCheckBox(QStringLiteral("Validar Modalidade Frete ao montar Romaneio"),
                                              t, QStringLiteral("VALIDAR_TIPO_FRETE_ROMANEIO"));
    chkValidarModalidade->setObjectName(QStringLiteral("chkValidarModalidade"));
    framework::markWrites(chkValidarModalidade);
    chkDesconsideraFreteIPI =
        plainAs<framework::DBCheckBox>(t, "DESCONSIDERA_FRETE_BASE_IPI", "chkDesconsideraFreteIPI");

    page->addLayout(line(QStringLiteral("Modalidade de Frete Padrão"), {dblkModalidadeFrete}));
    page->addWidget(rgAtribuirModalidade);
    page->addWidget(DBCheckBox37);

    gbRetencaoICMSFrete = new QGroupBox;
    gbRetencaoICMSFrete->setObjectName(QStringLiteral("gbRetencaoICMSFrete"));
    auto* frame = new QVBoxLayout(gbRetencaoICMSFrete);
    frame->addWidget(chkRetencaoICMSFrete);
    frame->addLayout(
        line(QStringLiteral("Aliquota"), {edtAliquotaICMSFrete, new QLabel(QStringLiteral("%"))}));
    frame->addLayout(line(QStringLiteral("CFOP"), {edtCFOPICMSFrete}));
    frame->addWidget(chkImprimeICMSFrete);
    frame->addWidget(DBCheckBox52);
    page->addWidget(gbRetencaoICMSFrete);
    for (QWidget* w : std::initializer_list<QWidget*>{chkUtilizaFretePedido, chkExibeValorFrete,
                                                      chkValidarModalidade, chkDesconsideraFreteIPI})
        page->addWidget(w);
    page->addStretch(1);

    DBCheckBox37->setRule([this] { DBCheckBox37Click(); });
    // The same handler is reached in two ways. A click passes Usuario and may change the record; a
    // value shown from the row passes Registro and only refreshes the controls. Joining them would
    // overwrite a stored rate with 0 whenever a row was read.
    connect(chkRetencaoICMSFrete, &QCheckBox::clicked, this, [this] {
        framework::guarded(&m_editor, [this] { chkRetencaoICMSFreteClick(Origem::Usuario); });
    });
    connect(chkRetencaoICMSFrete, &framework::DBCheckBox::valueShown, this, [this] {
        framework::guarded(&m_editor, [this] { chkRetencaoICMSFreteClick(Origem::Registro); });
    });
}

void FreteFaturamentoTab::buildModalidade() {
    QVBoxLayout* page = pageLayout(m_editor.PageControl1, "TS_Modalidade");
    ChildListPanel panel = makeChildListPanel(
        Q_ModalidadeFrete,
        {{kCode, QStringLiteral("Código")},
         {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")},
         {QStringLiteral("TIPO_TRANSPORTE_DESC"), QStringLiteral("Tipo Transporte")}},
        QStringLiteral("cxGridModalidadeFrete"), {QStringLiteral("btnNovaModalidadeFrete"), QString()},
        {QStringLiteral("btnExcluirModalidadeFrete"), QString()});
    cxGridModalidadeFrete = panel.grid;
    // The widths go by position, so they follow the column order given above: the code first, then
    // the description.
    cxGridModalidadeFrete->horizontalHeader()->resizeSection(0, 60);
    cxGridModalidadeFrete->horizontalHeader()->resizeSection(1, 380);
    btnNovaModalidadeFrete = panel.add;
    btnExcluirModalidadeFrete = panel.remove;
    page->addWidget(panel.widget, 1);

    // The hook sits on the child set, so a post started in the dialog passes through it too. It
    // captures this tab, which must therefore outlive any posting to the set.
    Q_ModalidadeFrete.beforePost = [this](db::RecordSet& rs) { Q_ModalidadeFreteBeforePost(rs); };
    // Posting and deleting are passed on in the same way; neither waits for a later step of this
    // tab.
    Q_ModalidadeFrete.afterPost = [](db::RecordSet& rs) { db::applyPosted(rs); };
    Q_ModalidadeFrete.afterDelete = [](db::RecordSet& rs) { db::applyPosted(rs); };
    connect(btnNovaModalidadeFrete, &QToolButton::clicked, this,
            [this] { framework::guarded(&m_editor, [this] { btnNovaModalidadeFreteClick(); }); });
    connect(btnExcluirModalidadeFrete, &QToolButton::clicked, this,
            [this] { framework::guarded(&m_editor, [this] { btnExcluirModalidadeFreteClick(); }); });
}

// Rebuilds the list from the set and then selects the record's value again. A set that is not open
// leaves the list empty.
void FreteFaturamentoTab::fillDefaultModalities() {
    // clear() and addItem() change the current index, so the combo's signals stay blocked until
    // the method returns and listeners do not see these passing states.
    const QSignalBlocker quiet(dblkModalidadeFrete);
    dblkModalidadeFrete->clear();
    const db::RecordSet& q = Q_ModalidadePadrao;
    if (q.isOpen()) {
        const int code = q.fieldIndex(kCode);
        const int caption = q.fieldIndex(QStringLiteral("DESC_MODALIDADE"));
        // The item's data is the code as a double: a code read as 9 is stored as 9.0 behind its
        // caption. The type matters to whatever compares the data with the record's value.
        for (int r = 0; r < q.rowCount(); ++r)
            dblkModalidadeFrete->addItem(db::valueToText(q.valueAt(r, caption)),
                                         db::valueToText(q.valueAt(r, code)).toDouble());
    }
    // Clearing the list lost the selection, so the link loads it again from the record.
    dblkModalidadeFrete->link().reload();
}

// Works on the record alone, without touching a control, which is why it can run when the tab does
// not exist. It does nothing outside edit state or while the closing is 1.
void FreteFaturamentoTab::clearClosingSettings(TF_ParametrosVendaDetalhe& editor) {
    db::RecordSet& t = *editor.MainTable;
    if (!t.isEditing() || t.asInteger(QStringLiteral("FECHAMENTO_FRETE_FATURAMENTO")) == 1)
        return;
    // Writes only a real change, so a row that already follows the rule is not modified. A null
    // RETENCAO_ICMS_FRETE becomes 0, because null and 0 differ in the first test; a rate that is
    // null already is skipped.
    const auto set = [&t](const QString& column, const QVariant& v) {
        const QVariant now = t.value(column);
        if (now.isNull() != v.isNull() || db::valueToText(now) != db::valueToText(v))
            t.setValue(column, v);
    };
    set(QStringLiteral("CALCULA_FRETE_AUTOMATICO"), 0);
    set(QStringLiteral("RETENCAO_ICMS_FRETE"), 0);
    // The withholding's rate and CFOP go with it, as its own rule clears them when it is unticked.
    for (const QString& column : {kRate, kCfop, kCfopName})
        set(column, QVariant());
}

// Ticking only opens the two dependent boxes and leaves their values alone. Unticking clears the
// record first and then brings the controls into line.
void FreteFaturamentoTab::DBCheckBox37Click() {
    if (DBCheckBox37->isChecked()) {
        DBCheckBox52->setEnabled(editable());
        chkRetencaoICMSFrete->setEnabled(editable());
        return;
    }
    // This reads the column and not the box, so the unticked value must already be in the record
    // when the rule runs; with a 1 still stored there it would return without clearing.
    clearClosingSettings(m_editor);
    DBCheckBox52->setEnabled(false);
    // setChecked emits no clicked signal, so the withholding's own rule is called by hand on the
    // next line, and with the box already unticked it takes the clearing branch.
    chkRetencaoICMSFrete->setChecked(false);
    chkRetencaoICMSFreteClick(Origem::Regra);
    chkRetencaoICMSFrete->setEnabled(false);
}

// Brings the rate and the CFOP into line with three conditions at once: the box is ticked, the
// record is in edit state and the editor is not read-only. It changes controls only, so it may be
// called as often as needed.
void FreteFaturamentoTab::showWithholdingEditable() {
    db::RecordSet& t = *m_editor.MainTable;
    const bool on = chkRetencaoICMSFrete->isChecked() && t.isEditing() && editable();
    edtAliquotaICMSFrete->setReadOnly(!on);
    setBase(edtAliquotaICMSFrete, on ? QPalette::Base : QPalette::Button);
    edtCFOPICMSFrete->setLocked(!on);
    // The search button follows the editor's mode alone and not the withholding box.
    edtCFOPICMSFrete->button()->setEnabled(editable());
}

// Outside edit state nothing happens, not even the refresh. In edit state Usuario and Regra may
// change the record, while Registro goes straight to the refresh and leaves the row as it was
// read.
void FreteFaturamentoTab::chkRetencaoICMSFreteClick(Origem origem) {
    db::RecordSet& t = *m_editor.MainTable;
    if (!t.isEditing())
        return;
    if (origem != Origem::Registro) {
        if (chkRetencaoICMSFrete->isChecked()) {
            // Only the user's own tick starts the rate at 0; the CFOP is left for the user to fill
            // in. A tick that comes with Regra keeps the rate that is there.
            if (origem == Origem::Usuario)
                t.setValue(kRate, 0);
        } else {
            // A rate of 12 with its CFOP and name becomes three nulls. Columns that are null
            // already are skipped, so the pass after clearClosingSettings finds nothing left to
            // do.
            for (const QString& column : {kRate, kCfop, kCfopName})
                if (!t.isNull(column))
                    t.clearValue(column);
        }
    }
    showWithholdingEditable();
}

// Checks the typed CFOP against the output operations and fetches its name. An empty CFOP is
// accepted without a query.
void FreteFaturamentoTab::edtCFOPICMSFreteExit() {
    db::RecordSet& t = *m_editor.MainTable;
    if (!t.isEditing() || t.isNull(kCfop))
        return;
    db::Query q(t.connection());
    q.sql() = QStringList{QStringLiteral("SELECT /*PRG# 4489*/ TIPO_NATUREZA, UPPER(NOME) NOME"),
                          QStringLiteral("  FROM VORDA_MAT.NATUREZA_OPERACAO"),
                          QStringLiteral(" WHERE CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO "),
                          QStringLiteral("   AND OPERACAO      = 'S'")};
    // The number is taken from the edit's text and not from the column: " 6352 " is trimmed and
    // looked up as 6352.
    q.setParam(QStringLiteral("CODIGO_NATUREZA_OPERACAO"),
               edtCFOPICMSFrete->edit()->text().trimmed().toDouble());
    q.open();
    if (q.isEmpty()) {
        host::showMessage(host::MessageKind::Error, QString(), edtCFOPICMSFrete->settings().message);
        // The name goes together with the code, so the record never keeps a description for a
        // rejected CFOP. The focus is set before Abort, since nothing after that call may run.
        t.clearValue(kCfopName);
        t.clearValue(kCfop);
        edtCFOPICMSFrete->edit()->setFocus(Qt::OtherFocusReason);
        framework::Abort();
    }
    // Needs the row found above, so it relies on Abort having left the method when the query was
    // empty.
    t.setValue(kCfopName, q.value(QStringLiteral("NOME")));
}

// Choosing the freight tab always lands on its general page. That inner change also reaches the
// handler connected in the constructor, but the modalities are not read, because their page is not
// the current one.
void FreteFaturamentoTab::PageControl4Change() {
    auto* tabs = m_editor.findChild<QTabWidget*>(QStringLiteral("PageControl4"));
    QWidget* frete = EditorTabs::page(m_editor.PageControl1, QStringLiteral("TS_FreteFaturamento"));
    if (!tabs || tabs->currentWidget() != frete)
        return;
    if (auto* inner = m_editor.findChild<QTabWidget*>(QStringLiteral("PC_FreteFaturamento")))
        inner->setCurrentWidget(
            EditorTabs::page(m_editor.PageControl1, QStringLiteral("TS_FreteFaturamentoGeral")));
}

void FreteFaturamentoTab::btnNovaModalidadeFreteClick() {
    if (!editable())
        return;
    // The list is read again whatever happened in the dialog.
    const auto reopen =
        qScopeGuard([this] { m_editor.reopenWithCompany(QStringLiteral("Q_ModalidadeFrete")); });
    // Declared after the scope guard and so destroyed before it: the dialog is gone when the list
    // is reopened. The guard also runs if the dialog leaves by an exception.
    TF_ParametrosVendaDetalheModalidadeFrete dialog(Q_ModalidadeFrete, &m_editor);
    dialog.NovoRegistro(Q_ModalidadeFrete);
}

// Needs an open set with a current row to delete. Unlike adding, this path does not reopen the
// list itself.
void FreteFaturamentoTab::btnExcluirModalidadeFreteClick() {
    if (!editable() || !Q_ModalidadeFrete.isOpen() || Q_ModalidadeFrete.isEmpty())
        return;
    TF_ParametrosVendaDetalheModalidadeFrete dialog(Q_ModalidadeFrete, &m_editor);
    dialog.ExcluiRegistro(Q_ModalidadeFrete, true, 0);
}

// Runs the checks in sequence, and the first that fails shows its message and aborts the post. The
// presence checks come first, so a missing code gets its own message and not the one about invalid
// codes.
void FreteFaturamentoTab::Q_ModalidadeFreteBeforePost(db::RecordSet& rs) {
    const auto refuse = [](const QString& text) {
        host::showMessage(host::MessageKind::Error, QString(), text);
        framework::Abort();
    };
    const QString code = rs.asString(kCode).trimmed();
    if (rs.isNull(kCode) || code.isEmpty())
        refuse(QStringLiteral("Atenção! É necessário informar a Código da Modalidade do Frete."));
    if (rs.asString(QStringLiteral("DESCRICAO")).trimmed().isEmpty())
        refuse(QStringLiteral("Atenção! É necessário informar a Descrição da Modalidade do Frete."));
    if (rs.asString(QStringLiteral("TIPO_TRANSPORTE")).trimmed().isEmpty())
        refuse(QStringLiteral("Atenção! É necessário informar a Tipo Transporte da Modalidade do Frete."));
    static const QStringList kValid{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                                    QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("9")};
    // Compared as exact text, without trimming: "4" and "9" pass, while "5" and "04" are refused.
    if (!kValid.contains(rs.asString(kCode)))
        refuse(QStringLiteral("Atenção! Código da Modalidade de Frete Inválido! Informe 0, 1, 2, 3, 4 ou 9"));
}

} // namespace editor::faturamento
