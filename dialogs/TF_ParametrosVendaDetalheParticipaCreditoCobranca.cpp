/*
 * Lists the companies in a grid and writes a company's participation flag to the database whenever
 * its box is toggled. abrir builds the dialog, loads the list through abreLista, applies the
 * read-only state and then blocks in exec. The grid reports a toggle by row number to
 * columnIncluirPropertiesEditValueChanged, which updates the register first and the record set
 * second. Grid and handler share Q_EmpresaFilial, so the handler has to position it on the
 * reported row before reading values.
 */
#include "TF_ParametrosVendaDetalheParticipaCreditoCobranca.h"

#include "db/Query.h"
#include "db/RecordSet.h"
#include "framework/Abort.h"
#include "framework/DBGrid.h"
#include "framework/DetailGrid.h"

#include <QHeaderView>
#include <QVBoxLayout>

namespace {
const QString kParticipa = QStringLiteral("PARTICIPA_CREDITO_COBRANCA");
const QString kCodigo = QStringLiteral("Codigo");

// The top-level window the dialog's parent lives in (the application's main window).
QWidget* mainWindowOf(QWidget* w) {
    QWidget* top = w ? w->window() : nullptr;
    // Climbs from window to parent window until one has no parent, so a dialog opened from another
    // dialog still finds the outermost window. A null widget gives null.
    while (top && top->parentWidget())
        top = top->parentWidget()->window();
    return top;
}
} // namespace

TF_ParametrosVendaDetalheParticipaCreditoCobranca::TF_ParametrosVendaDetalheParticipaCreditoCobranca(
    db::Connection& connection, QWidget* parent)
    : TCF_Single_FormXE(parent), Q_EmpresaFilial(std::make_unique<db::RecordSet>(connection)) {
    setObjectName(QStringLiteral("F_ParametrosVendaDetalheParticipaCreditoCobranca"));
    setWindowTitle(QStringLiteral("Participa Crédito e Cobrança"));

    db::RecordSet& q = *Q_EmpresaFilial;
    q.setObjectName(QStringLiteral("Q_EmpresaFilial"));
    // The quoted aliases are the field names the grid columns and the toggle handler look up, so
    // both sides must change together. The NOT EXISTS drops companies that FILIAL registers as a
    // branch. The alias S supplies no output column, and its outer join keeps companies that have
    // no mirror company.
    q.setSql(QStringList{
        QStringLiteral("SELECT * FROM ("), QStringLiteral("    SELECT"),
        QStringLiteral("      E.CODIGO_EMPRESA \"Codigo\","),
        QStringLiteral("      E.RAZAO_SOCIAL \"Razão_Social\","),
        QStringLiteral("      E.NOME_FANTASIA \"Nome Fantasia\","), QStringLiteral("      E.CGC \"CGC\","),
        QStringLiteral("      E.PARTICIPA_CREDITO_COBRANCA"), QStringLiteral("    FROM VORDA_FIS.EMPRESA E,"),
        QStringLiteral("         VORDA_FIS.EMPRESA S"),
        QStringLiteral("   WHERE S.CODIGO_EMPRESA (+) = E.EMPRESA_PLANO_CONTAS_ESPELHO"),
        QStringLiteral("     AND NOT EXISTS (SELECT 1 FROM VORDA_FIS.FILIAL F"),
        QStringLiteral("                      WHERE F.CODIGO_EMPRESA_FILIAL = E.CODIGO_EMPRESA"),
        QStringLiteral("                     )"), QStringLiteral("ORDER BY  E.CODIGO_EMPRESA"),
        QStringLiteral(")")});
    // The grid's changes stay in the record set; the register is written by the tick's own statement.
    q.setCachedUpdates(true);

    DBGrid1 = new framework::DBGrid(q,
                                    {{kCodigo, QStringLiteral("Filial")},
                                     {QStringLiteral("Razão_Social"), QStringLiteral("Razão_Social")},
                                     {QStringLiteral("CGC"), QStringLiteral("CGC")},
                                     {kParticipa, QStringLiteral("Incluir"), true, true}},
                                    ClientArea);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The field name passed by the grid is ignored; the handler works on the participation field
    // alone.
    DBGrid1->setCheckToggle(
        [this](int row, const QString&) { columnIncluirPropertiesEditValueChanged(row); });
    framework::markWrites(DBGrid1);
    auto* layout = new QVBoxLayout(ClientArea);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(DBGrid1);
    setFormSize(620, 360);
}

TF_ParametrosVendaDetalheParticipaCreditoCobranca::~TF_ParametrosVendaDetalheParticipaCreditoCobranca() =
    default;

void TF_ParametrosVendaDetalheParticipaCreditoCobranca::abrir(QWidget* parent, db::Connection& connection,
                                                              bool readOnly) {
    // The dialog lives on the stack, so it and its record set are destroyed as soon as exec
    // returns.
    TF_ParametrosVendaDetalheParticipaCreditoCobranca dialog(connection, parent);
    dialog.abreLista();
    dialog.setSomenteLeitura(readOnly);
    dialog.exec();
}

void TF_ParametrosVendaDetalheParticipaCreditoCobranca::abreLista() {
    // Closing first makes a repeated call run the query again instead of keeping the rows already
    // loaded.
    Q_EmpresaFilial->close();
    Q_EmpresaFilial->open();
}

void TF_ParametrosVendaDetalheParticipaCreditoCobranca::setSomenteLeitura(bool on) {
    m_somenteLeitura = on;
    DBGrid1->setReadOnly(on);
}

void TF_ParametrosVendaDetalheParticipaCreditoCobranca::showEvent(QShowEvent* event) {
    TCF_Single_FormXE::showEvent(event);
    // Centres the dialog over the main window's frame: with that centre at (800, 450) and a 620 x
    // 360 dialog, whose own centre is (309, 179), the top-left corner goes to (491, 271). With no
    // parent, the position is left alone.
    if (QWidget* main = mainWindowOf(parentWidget()); main && main != this)
        move(main->frameGeometry().center() - rect().center());
    FormShow();
}

void TF_ParametrosVendaDetalheParticipaCreditoCobranca::FormShow() {
    DBGrid1->setAlternatingRowColors(true);
}

void TF_ParametrosVendaDetalheParticipaCreditoCobranca::columnIncluirPropertiesEditValueChanged(int row) {
    if (m_somenteLeitura)
        return;
    db::RecordSet& q = *Q_EmpresaFilial;
    // The value reads and the later edit act on the current row, so this must come before them.
    q.setCurrentRow(row);
    const QVariant atual = q.value(kParticipa);
    // Null and 0 both count as not participating and become 1; any other number becomes 0.
    const int novo = (!atual.isNull() && atual.toDouble() != 0) ? 0 : 1;

    db::Query update(q.connection());
    update.add(QStringLiteral("UPDATE VORDA_FIS.EMPRESA "))
        .add(QStringLiteral(" SET PARTICIPA_CREDITO_COBRANCA = :PARTICIPA_CREDITO_COBRANCA"))
        .add(QStringLiteral(" WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    update.setParam(kParticipa, novo);
    update.setParam(QStringLiteral("CODIGO_EMPRESA"), q.value(kCodigo));
    // Refused, the error propagates and the box keeps the stored state.
    update.execSql();

    // Reached only after the statement succeeded. With cached updates on, this post changes just
    // the copy shown in the grid, so the next toggle of the row starts from the new value.
    q.edit();
    q.setValue(kParticipa, novo);
    q.post();
}
