/*
 * Builds the page of invoice-cancellation settings and keeps its two check boxes and the reception
 * destination consistent. Requiring a physical reception and returning the stock automatically
 * exclude each other, and a destination is kept only with the automatic return. The box rules
 * apply this to the widgets and, when the row may be written, to the record;
 * applyRetornoAutomaticoToRecord applies it to the record alone. The lookups share the same main
 * record: their exit checks read the code from it and write descriptions, and for the destination
 * also the key, back into it.
 */
#include "CancelamentoNota.h"

#include "db/Query.h"
#include "editor/TF_ParametrosVendaDetalhe.h"
#include "editor/TabParts.h"
#include "framework/Abort.h"
#include "framework/BoundWidgets.h"
#include "framework/CodeLookupField.h"
#include "framework/DetailGrid.h"
#include "framework/SearchDialog.h"
#include "host/MessageService.h"
#include "host/SharedRoutines.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using framework::CodeLookupField;
using framework::CodeLookupSettings;
using framework::LookupExit;
using namespace editor::tabparts;

namespace editor::faturamento {

namespace {

const QString kTipoMov = QStringLiteral("TIPO_MOV_ESTOQUE_CANCELAMENTO");
const QString kDescTipoMov = QStringLiteral("Desc_Mov_Cancelamento_Estorno");
const QString kCodigoDestino = QStringLiteral("CODIGO_DESTINO");
const QString kDescDestino = QStringLiteral("DESC_DESTINO_RECEP");
// The record's key column; the view calls the same value ID_DESTINO_RECEPCAO_PRODUTO, so the two
// names are not interchangeable in queries and record access.
const QString kIdDestino = QStringLiteral("ID_DESTINO_RECEPCAO");
// The constructor binds cxRetornoAutomatico to this column by a literal of its own, so both must
// name the same column.
const QString kRetornoAuto = QStringLiteral("REALIZA_RECEPCAO_AUTO");
const QString kDestinos = QStringLiteral("VORDA_VEN.V_DESTINO_RECEPCAO_PRODUTO_MAT");

// The movement that returns the goods must be an entry that leaves the average cost alone.
void tipoMovExit(CodeLookupField& f) {
    db::RecordSet& t = f.table();
    if (t.isNull(kTipoMov))
        return;
    // The description is stored before the check, so it is already in the record when a movement
    // type is refused below.
    t.setValue(kDescTipoMov, f.lookupDescription());
    db::Query q(t.connection());
    // A row comes back only for an entry ('E') whose kind has both cost flags at 0. A flag that is
    // null also fails, because null = 0 is not true in SQL, and so does a movement type with no
    // matching kind.
    q.sql() = QStringList{QStringLiteral("   SELECT T.CODIGO_TIPO_MOVIMENTACAO"),
                          QStringLiteral("         ,T.DESCRICAO"),
                          QStringLiteral("     FROM VORDA_MAT.TIPO_MOVIMENTACAO T "),
                          QStringLiteral("         ,VORDA_MAT.ESPECIE E "),
                          QStringLiteral(" WHERE T.CODIGO_ESPECIE = E.CODIGO_ESPECIE "),
                          QStringLiteral("   AND T.CODIGO_TIPO_MOVIMENTACAO = :CODIGO_TIPO_MOVIMENTACAO "),
                          QStringLiteral("   AND T.OPERACAO = 'E' "),
                          QStringLiteral("  AND E.INCIDE_VALOR_CUSTO = 0 "),
                          QStringLiteral("   AND E.SOBREPOR_VALOR_CUSTO = 0 ")};
    q.setParam(QStringLiteral("CODIGO_TIPO_MOVIMENTACAO"), t.value(kTipoMov));
    q.open();
    if (q.isEmpty()) {
        host::showMessage(f.settings().messageKind, QString(), f.settings().message);
        framework::Abort();
    }
}

// A destination is described by its code; the stored key follows the same row of the view, so a typed
// code is stored as surely as a picked one.
void destinoExit(CodeLookupField& f) {
    db::RecordSet& t = f.table();
    // A code that reads as 0 means no destination. Code, description and key are then cleared
    // together, so that no key is left behind without its code.
    if (t.asFloat(kCodigoDestino) == 0) {
        for (const QString& column : {kCodigoDestino, kDescDestino, kIdDestino})
            if (!t.isNull(column))
                t.clearValue(column);
        return;
    }
    db::Query q(t.connection());
    q.sql() = QStringList{QStringLiteral("SELECT DESCRICAO, ID_DESTINO_RECEPCAO_PRODUTO"),
                          QStringLiteral("  FROM ") + kDestinos,
                          QStringLiteral(" WHERE CODIGO_DESTINO = :CODIGO_DESTINO")};
    q.setParam(QStringLiteral("CODIGO_DESTINO"), t.asFloat(kCodigoDestino));
    q.open();
    if (q.isEmpty()) {
        host::showMessage(f.settings().messageKind, QString(), f.settings().message);
        // Abort must not return: the two writes below need the row that this branch has just found
        // missing.
        framework::Abort();
    }
    t.setValue(kDescDestino, q.value(QStringLiteral("DESCRICAO")));
    t.setValue(kIdDestino, q.value(QStringLiteral("ID_DESTINO_RECEPCAO_PRODUTO")));
}

// The search lists destinations by id: the id is stored, the code read back from it, then checked.
// The focus stays where it is.
void destinoSearch(CodeLookupField& f) {
    if (!F_PesquisaGlobalXE)
        framework::createSearchDialogs();
    // The result field is 3, the "Id" column in both destination statements, so Open yields the
    // key and not the code. The column order of those statements must therefore stay as it is.
    const QVariant id =
        F_PesquisaGlobalXE->Open(f.searchStatement(), f.settings().resultField, f.settings().defaultField,
                                 f.settings().defaultOperator, pgWordSearch);
    db::RecordSet& t = f.table();
    // Without a picked id, or with a record that is not being edited, nothing is written and the
    // present destination stays.
    if (id.isNull() || !t.isEditing())
        return;
    t.setValue(kIdDestino, id);
    const QVariant code =
        host::RetornaDescricao(t.connection(), kDestinos, QStringLiteral("CODIGO_DESTINO"),
                               QStringLiteral("ID_DESTINO_RECEPCAO_PRODUTO"), QString(), id.toDouble());
    if (!code.isNull() && !code.toString().isEmpty())
        t.setValue(kCodigoDestino, code);
    // Must come after the code is stored, because destinoExit looks the destination up by code.
    // For example, picking id 340 with code 12 stores 340, then 12, and the check reads the view
    // for 12 and writes the description and the key again.
    f.exitCheck();
}

// Offers the active destinations that have a chamber; its twin below offers the active ones that
// have none. Both keep the same three columns in the same order, because the lookup takes its
// result by position.
const QString kSearchDestinoComCamara = QStringLiteral(
    "SELECT codigo_destino \"Código\", descricao \"Descrição\", ID_DESTINO_RECEPCAO_PRODUTO \"Id\"  FROM "
    "VORDA_VEN.V_DESTINO_RECEPCAO_PRODUTO_MAT where id_camara is not null AND ATIVO = 1 order by "
    "codigo_destino ");
const QString kSearchDestinoSemCamara = QStringLiteral(
    "SELECT codigo_destino \"Código\", descricao \"Descrição\", ID_DESTINO_RECEPCAO_PRODUTO \"Id\"  FROM "
    "VORDA_VEN.V_DESTINO_RECEPCAO_PRODUTO_MAT where id_camara is null AND ATIVO = 1 order by "
    "codigo_destino");

// The constructor finds entries by name, so a name changed here must change there too. Some
// filters are stated twice and must stay in step: the instruction's condition and its search both
// ask for complement type 'C' with gera_remessa 1, and the movement type's search repeats the
// tests made in tipoMovExit. Otherwise the search could offer codes that the exit check then
// refuses.
const CodeLookupSettings kLookups[] = {
    // Written by the search only; its description is read with the row.
    {.name = QStringLiteral("edtTipoBaixaCancelamento"),
     .codeColumn = QStringLiteral("CODIGO_BAIXA_CANCELAMENTO_NOTA"),
     .descriptionColumn = QStringLiteral("DESC_BAIXA_CANCELAMENTO_NOTA"),
     .exit = LookupExit::D,
     .searchSql = QStringLiteral("SELECT /*PRG#4512*/ Codigo_Tipo_Baixa \"Código\", Descricao \"Descrição\" "
                                 "FROM Vorda_Fin.Tipo_Baixa WHERE Tipo = 'N' ORDER BY Descricao"),
     .resultField = 1,
     .defaultOperator = 2,
     .defaultField = 2,
     .f3 = false},
    {.name = QStringLiteral("edtInstrucaoCancelamento"),
     .codeColumn = QStringLiteral("CODIGO_INSTRUCAO_CANCELAMENTO"),
     .descriptionColumn = QStringLiteral("DESC_INSTRUCAO_CANCELAMENTO"),
     .exit = LookupExit::A,
     .table = QStringLiteral("VORDA_FIN.INSTRUCAO_COBRANCA"),
     .column = QStringLiteral("DESCRICAO"),
     .keyColumn = QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"),
     .condition = QStringLiteral("tipo_complemento ='C' and gera_remessa = 1"),
     .key = CodeLookupSettings::Key::Text,
     .searchSql = QStringLiteral("SELECT /*PRG#4512*/ codigo_instrucao_cobranca \"Código\", descricao "
                                 "\"Descrição\" FROM vorda_fin.instrucao_cobranca where gera_remessa = 1 and "
                                 "tipo_complemento = 'C'"),
     .resultField = 1,
     .defaultOperator = 2,
     .defaultField = 2},
    {.name = QStringLiteral("edtTipoMovEstoqueEstorno"),
     .codeColumn = kTipoMov,
     .descriptionColumn = kDescTipoMov,
     .exit = LookupExit::D,
     .table = QStringLiteral("VORDA_MAT.TIPO_MOVIMENTACAO"),
     .column = QStringLiteral("descricao"),
     .keyColumn = QStringLiteral("CODIGO_TIPO_MOVIMENTACAO"),
     .message = QStringLiteral("Tipo Mov. Estorno Estoque utilizado não é permitido. Informar Tipo de "
                               "Movimentação de Entrada e que não incida no Custo Médio."),
     .messageKind = host::MessageKind::Error,
     .searchSql = QStringLiteral(
         "  SELECT T.CODIGO_TIPO_MOVIMENTACAO \"Código\"         ,T.DESCRICAO \"Descrição\"   FROM "
         "VORDA_MAT.TIPO_MOVIMENTACAO T       ,VORDA_MAT.ESPECIE E  WHERE T.CODIGO_ESPECIE = "
         "E.CODIGO_ESPECIE "
         "   AND T.OPERACAO = 'E'    AND E.INCIDE_VALOR_CUSTO = 0    AND E.SOBREPOR_VALOR_CUSTO = 0 "),
     .resultField = 1,
     .defaultOperator = 2,
     .defaultField = 2,
     .customExit = tipoMovExit},
    // The search statement follows the workstation's chamber addressing (set by the tab).
    {.name = QStringLiteral("edtDestinoRecep"),
     .buttonName = QStringLiteral("btnDestino"),
     .codeColumn = kCodigoDestino,
     .descriptionColumn = kDescDestino,
     .exit = LookupExit::D,
     .table = kDestinos,
     .column = QStringLiteral("DESCRICAO"),
     .keyColumn = QStringLiteral("CODIGO_DESTINO"),
     .message = QStringLiteral("Destino de Recepção não encontrado. Por favor, verifique!"),
     .messageKind = host::MessageKind::Error,
     .resultField = 3,
     .defaultOperator = 3,
     .defaultField = 2,
     .f3 = false,
     .customSearch = destinoSearch,
     .customExit = destinoExit},
};

} // namespace

CancelamentoNotaTab::CancelamentoNotaTab(TF_ParametrosVendaDetalhe& editor)
    : QObject(&editor), m_editor(editor) {
    setObjectName(QStringLiteral("CancelamentoNotaTab"));
    db::RecordSet& t = *editor.MainTable;
    QVBoxLayout* page = pageLayout(editor.PageControl1, "TS_CancelamentoNota");

    edtTipoBaixaCancelamento = new CodeLookupField(t, lookupNamed(kLookups, "edtTipoBaixaCancelamento"));
    edtInstrucaoCancelamento = new CodeLookupField(t, lookupNamed(kLookups, "edtInstrucaoCancelamento"));
    edtTipoMovEstoqueEstorno = new CodeLookupField(t, lookupNamed(kLookups, "edtTipoMovEstoqueEstorno"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Tipo Baixa"), edtTipoBaixaCancelamento);
    form->addRow(QStringLiteral("Instrução"), edtInstrucaoCancelamento);
    form->addRow(QStringLiteral("Tipo Mov. Estoque Estorno"), edtTipoMovEstoqueEstorno);
    page->addLayout(form);

    chkExigeRecpFisRetEstCancelamento =
        plainAs<framework::DBCheckBox>(t, "EXIGE_RECEPCAO_CANCELAMENTO", "chkExigeRecpFisRetEstCancelamento");
    chkExigeRecpFisRetEstCancelamento->setText(
        QStringLiteral("Exige Recepção Física de Retorno do Estoque no Cancelamento"));
    cxRetornoAutomatico = plainAs<framework::DBCheckBox>(t, "REALIZA_RECEPCAO_AUTO", "cxRetornoAutomatico");
    cxRetornoAutomatico->setText(QStringLiteral("Realiza retorno automático do Estoque"));
    page->addWidget(chkExigeRecpFisRetEstCancelamento);
    page->addWidget(cxRetornoAutomatico);

    // Works on a copy of the table entry, since the statement depends on this editor and kLookups
    // is constant and shared. The lambda reads PermiteCamara when it is called, so it follows the
    // value of that moment and not the one at construction.
    CodeLookupSettings destino = lookupNamed(kLookups, "edtDestinoRecep");
    destino.buildSearchSql = [this](const db::RecordSet&) {
        return m_editor.PermiteCamara == 1 ? kSearchDestinoComCamara : kSearchDestinoSemCamara;
    };
    edtDestinoRecep = new CodeLookupField(t, destino);
    // The code stands for the stored destination.
    edtDestinoRecep->edit()->setProperty("storedField", kIdDestino);
    auto* frame = new QGroupBox;
    frame->setObjectName(QStringLiteral("GB_DestinoRecepcao"));
    auto* frameForm = new QFormLayout(frame);
    frameForm->addRow(QStringLiteral("Destino Recepção"), edtDestinoRecep);
    page->addWidget(frame);
    page->addStretch(1);

    // The rules are attached only now because they reach across to the other box and to
    // edtDestinoRecep, which must all exist before a rule can run.
    chkExigeRecpFisRetEstCancelamento->setRule([this] { chkExigeRecpFisRetEstCancelamentoClick(); });
    cxRetornoAutomatico->setRule([this] { cxRetornoAutomaticoClick(); });
    enableDestination(cxRetornoAutomatico->isChecked());
}

// Tells whether a rule may change the record: it must be in edit state, with neither NO_Update nor
// read-only mode set. The rules still adjust the widgets when this is false.
bool CancelamentoNotaTab::writable() const {
    // A reader's row is never written by a rule.
    return m_editor.MainTable->isEditing() && !m_editor.NO_Update && !m_editor.isReadOnlyMode();
}

// Opens or closes the destination's edit and search button together. Read-only mode wins over the
// argument, so a ticked automatic return still leaves them closed for a reader.
void CancelamentoNotaTab::enableDestination(bool on) {
    const bool open = on && !m_editor.isReadOnlyMode();
    QLineEdit* edit = edtDestinoRecep->edit();
    edit->setEnabled(open);
    edtDestinoRecep->button()->setEnabled(open);
    QPalette p = edit->palette();
    // The colour is taken from the application's palette and not from the edit's own, which may
    // still hold the closed colour from an earlier call.
    p.setColor(QPalette::Base, QApplication::palette(edit).color(open ? QPalette::Base : QPalette::Button));
    edit->setPalette(p);
}

// Empties the destination in the record when that may be written; otherwise it blanks only the two
// widgets, and the stored row keeps its values.
void CancelamentoNotaTab::clearDestination() {
    db::RecordSet& t = *m_editor.MainTable;
    if (writable()) {
        for (const QString& column : {kCodigoDestino, kDescDestino, kIdDestino})
            if (!t.isNull(column))
                t.clearValue(column);
        return;
    }
    edtDestinoRecep->edit()->clear();
    edtDestinoRecep->description()->clear();
}

// Applies the exclusion from the physical reception's side. With both boxes ticked on a writable
// row, the record's automatic return goes from 1 to the unchecked value, its box is unticked, and
// the destination is cleared and closed. Unticking this box only releases the other one; it brings
// no earlier destination back.
void CancelamentoNotaTab::chkExigeRecpFisRetEstCancelamentoClick() {
    const bool exige = chkExigeRecpFisRetEstCancelamento->isChecked();
    cxRetornoAutomatico->setEnabled(!exige && !m_editor.isReadOnlyMode());
    if (!exige)
        return;
    // A physical reception excludes the automatic return: untick it as a click would. The row decides,
    // so the outcome does not depend on which box took the row's value first.
    const QVariant automatico = m_editor.MainTable->value(kRetornoAuto);
    if (writable() && !automatico.isNull() && automatico.toInt() == 1)
        m_editor.MainTable->setValue(kRetornoAuto, cxRetornoAutomatico->ValueUnchecked);
    if (cxRetornoAutomatico->isChecked()) {
        cxRetornoAutomatico->setChecked(false);
        // Called directly so that the result does not hang on whether setChecked runs the rule
        // itself. A second run does no harm, as columns that are already null are skipped.
        cxRetornoAutomaticoClick();
    }
    // Needed even after the call above, because that one is skipped when the automatic box was
    // already unticked.
    clearDestination();
}

// The exclusion from the other side: while the automatic return is ticked, the physical reception
// box is locked. Turning it off drops the destination before the field is closed. This method
// never calls the other rule, so the two cannot call each other endlessly.
void CancelamentoNotaTab::cxRetornoAutomaticoClick() {
    const bool automatico = cxRetornoAutomatico->isChecked();
    chkExigeRecpFisRetEstCancelamento->setEnabled(!automatico && !m_editor.isReadOnlyMode());
    if (!automatico)
        clearDestination();
    enableDestination(automatico);
}

// Applies the same rules using the record alone, without touching a widget, so it does not need
// the tab's controls. With reception 1, automatic return 1 and destination code 12, the return
// becomes "0" and the three destination columns are cleared. With reception 0 and return 1,
// nothing changes.
void CancelamentoNotaTab::applyRetornoAutomaticoToRecord(TF_ParametrosVendaDetalhe& editor) {
    db::RecordSet& t = *editor.MainTable;
    if (!t.isEditing() || editor.NO_Update || editor.isReadOnlyMode())
        return;
    const bool exige = t.asInteger(QStringLiteral("EXIGE_RECEPCAO_CANCELAMENTO")) == 1;
    if (exige && t.asInteger(kRetornoAuto) == 1)
        t.setValue(kRetornoAuto, QStringLiteral("0"));
    // Reads the column again on purpose: the line above may just have set it to "0", and the
    // destination must then go in the same pass.
    if (t.asInteger(kRetornoAuto) != 1)
        for (const QString& column : {kCodigoDestino, kDescDestino, kIdDestino})
            if (!t.isNull(column))
                t.clearValue(column);
}

void CancelamentoNotaTab::aplicaRetornoAutomatico() {
    // The row was read in before the editor existed: its boxes' rules apply now, as when a box takes
    // the row's value.
    const QVariant stored = m_editor.MainTable->value(kRetornoAuto);
    // A null column counts as unticked.
    cxRetornoAutomatico->setChecked(!stored.isNull() && stored.toInt() == 1);
    // The physical reception goes first because it may untick the automatic return; the second
    // rule then sets the destination field from the settled state of that box.
    chkExigeRecpFisRetEstCancelamentoClick();
    cxRetornoAutomaticoClick();
}

void CancelamentoNotaTab::btnDestinoClick() {
    edtDestinoRecep->searchClick();
}

} // namespace editor::faturamento
