/*
 * Builds the pages for automatic blocking and unblocking of customers, for the greatest
 * accumulation and exposure, and for the due-title reminder. Controls are bound to the editor's
 * main record set as they are created, and a check box that switches a routine has a rule, a
 * handler that works out which controls may be used. applyRules runs those handlers together, to
 * bring the pages in line with the record. The code fields take their settings from one table,
 * whose exit functions write the matching description into the record. The standard blocking
 * routine is filled in either through its edit or directly in the row.
 */
#include "TabCreditoCobranca.h"

#include "TF_ParametrosVendaDetalhe.h"
#include "TabParts.h"
#include "dialogs/TF_ParametrosVendaDetalheParticipaCreditoCobranca.h"
#include "dialogs/TF_ParametrosVendaDetalheReprocessarMaiorAcumulo.h"
#include "dialogs/TF_ParametrosVendaDetalheReprocessarMaiorExposicao.h"
#include "framework/Abort.h"
#include "framework/BoundWidgets.h"
#include "framework/CodeLookupField.h"
#include "framework/DetailGrid.h"
#include "framework/FieldExit.h"
#include "host/MessageService.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using framework::CodeLookupSettings;
using framework::LookupExit;
using namespace editor::tabparts;

namespace editor {

namespace {

// Written by both fillDefaultRoutine and fillDefaultRoutineOfRow, so the edit and the row get the
// same default.
const QString kDefaultRoutine = QStringLiteral("VORDA_FIN.PKG_CLIENTE.BLOQUEIO_INADIMPLENCIA");
// buildBloqueio binds edtRotinaInadimplencia to the same column with its own literal; the two must
// stay equal.
const QString kRoutine = QStringLiteral("ROTINA_BLOQUEIO_INADIMPLENCIA");
// This name and the next are copied into kLookups when the program starts. Objects in one source
// file are initialised in order of definition, so both must stay above that table.
const QString kAutoText = QStringLiteral("ID_AUTO_TEXTO");
const QString kAutoTextName = QStringLiteral("DESC_AUTO_TEXTO_TITULO");

// The situation codes describe themselves only while a code is given; no code clears the description.
void situationExit(framework::CodeLookupField& f) {
    // The column names come from the field's own settings, which lets one function serve all four
    // situation fields.
    db::RecordSet& t = f.table();
    const QString& code = f.settings().codeColumn;
    const QString& description = f.settings().descriptionColumn;
    if (t.isNull(code)) {
        // Clearing only a filled description means that leaving an already empty field does not
        // write to the record.
        if (!t.isNull(description))
            t.clearValue(description);
        return;
    }
    // This function refuses nothing, unlike autoTextExit: whatever the lookup returned becomes the
    // description.
    t.setValue(description, f.lookupDescription());
}

// The reminder's text must be one of the due-title notifications; 0 or nothing means none.
void autoTextExit(framework::CodeLookupField& f) {
    db::RecordSet& t = f.table();
    // Null and 0 both end here without a warning. With code 0 and an old name still in the row,
    // the name is cleared while the 0 stays in its column.
    if (t.isNull(kAutoText) || t.asFloat(kAutoText) == 0) {
        if (!t.isNull(kAutoTextName))
            t.clearValue(kAutoTextName);
        return;
    }
    const QVariant name = f.lookupDescription();
    if (name.isNull()) {
        // The name goes before the warning is shown and the exit aborted, so a refused code is not
        // left beside the name of the previous text.
        t.clearValue(kAutoTextName);
        host::showMessage(host::MessageKind::Warning, QString(), f.settings().message);
        framework::Abort();
    }
    t.setValue(kAutoTextName, name);
}

// Makes the settings of one customer situation field. The four callers differ only in the names of
// the controls and in the two columns; the table, the search and the exit function are shared, so
// a change here affects all four.
CodeLookupSettings situation(const char* edit, const char* button, const char* code,
                             const char* description) {
    return {.name = QString::fromLatin1(edit),
            .buttonName = QString::fromLatin1(button),
            .codeColumn = QString::fromLatin1(code),
            .descriptionColumn = QString::fromLatin1(description),
            .exit = LookupExit::D,
            .table = QStringLiteral("vorda_fin.situacao_cliente"),
            .column = QStringLiteral("descricao"),
            .keyColumn = QStringLiteral("codigo_situacao"),
            .searchSql = QStringLiteral("SELECT codigo_situacao \"Código\", descricao \"Descrição\"  FROM "
                                        "vorda_fin.situacao_cliente"),
            .resultField = 1,
            .defaultOperator = 1,
            .defaultField = 2,
            .customExit = situationExit};
}

// The build functions pick an entry through lookupNamed, so each name must match the literal used
// there. In the last entry the restriction to one notification process stands twice, in the
// condition and in the WHERE of the search. Both must change together, or typed and searched codes
// would follow different rules.
const CodeLookupSettings kLookups[] = {
    situation("DBEdit3", "B_Situacao", "CODIGO_SITUACAO", "DESCRICAO_SITUACAO"),
    situation("DBEdit8", "SpeedButton2", "CODIGO_SITUACAO_DESBLOQUEIO", "DESCRICAO_SITUACAO_DESBLOQUEIO"),
    situation("DBEdit56", "btnSituacaoInativo", "CODIGO_SITUACAO_INATIVO", "DESCRICAO_SITUACAO_INATIVO"),
    situation("DBEdit83", "btn_sitcliprecad", "COD_SIT_CLI_PRECAD", "DESC_SIT_CLI_PRECAD"),
    {.name = QStringLiteral("edtAutoTextoLembrete"),
     .buttonName = QStringLiteral("btnAutoTextoLembrete"),
     .codeColumn = kAutoText,
     .descriptionColumn = kAutoTextName,
     .exit = LookupExit::D,
     .table = QStringLiteral("VORDA.AUTO_TEXTO"),
     .column = QStringLiteral("NOME"),
     .keyColumn = QStringLiteral("ID_AUTO_TEXTO"),
     .condition = QStringLiteral("ID_PROCESSO_NOTIFICACAO = 1"),
     .message = QStringLiteral("ATENÇÃO! Auto Texto não localizado. Por favor verifique."),
     .messageKind = host::MessageKind::Warning,
     .searchSql = QStringLiteral(
         "SELECT /*PRG #4087*/ ATXT.ID_AUTO_TEXTO \"Código\",        ATXT.NOME  \"Descrição\",          "
         "                 ATXT.ASSUNTO \"Assunto\"                       FROM VORDA.AUTO_TEXTO ATXT       "
         "                WHERE ATXT.ID_PROCESSO_NOTIFICACAO = 1            ORDER BY ATXT.ID_AUTO_TEXTO "
         "ASC                  "),
     .resultField = 1,
     .defaultOperator = 1,
     .defaultField = 2,
     .searchNeedsButton = true,
     .customExit = autoTextExit},
};

// The stored key the save derives from each situation code; the validation focuses it.
const std::pair<const char*, const char*> kSituationKeys[] = {
    {"DBEdit3", "SITUACAO_CLIENTE_AUTO_BLOQUEIO"},
    {"DBEdit8", "SITUACAO_CLIENTE_DESBLOQUEADO"},
    {"DBEdit56", "SITUACAO_CLIENTE_INATIVO"},
    {"DBEdit83", "SITUACAO_CLIENTE_PRECADASTRADO"},
};

// The label is returned without a parent; the layout it is added to passes it to the widget that
// layout manages.
QLabel* caption(const QString& text) {
    return new QLabel(text);
}

// Takes base class pointers, so one call can mix check boxes, edits and buttons.
void setEnabled(std::initializer_list<QWidget*> widgets, bool on) {
    for (QWidget* w : widgets)
        w->setEnabled(on);
}

} // namespace

CreditoCobrancaTab::CreditoCobrancaTab(TF_ParametrosVendaDetalhe& editor)
    : QObject(&editor), m_editor(editor) {
    // The constructor builds and connects but does not call applyRules, which is the method that
    // matches the enabled state to the record.
    setObjectName(QStringLiteral("CreditoCobrancaTab"));
    // The three builders create the fields that the loop below reads, so they must run first. The
    // loop pairs each field with its key by name: the inner edit of DBEdit3, for example, gets
    // SITUACAO_CLIENTE_AUTO_BLOQUEIO as its storedField property.
    buildBloqueio();
    buildMaiorAcumulo();
    buildLembrete();
    // The save keys each situation by its code; the validation focuses the code for the key.
    for (framework::CodeLookupField* field : {DBEdit3, DBEdit8, DBEdit56, DBEdit83})
        for (const auto& [edit, key] : kSituationKeys)
            if (field->settings().name == QLatin1String(edit))
                field->edit()->setProperty("storedField", QString::fromLatin1(key));
}

// Fills in the standard routine when its edit gets the focus. The event is not consumed: the base
// class's result is returned, so the edit goes on to handle the focus itself.
bool CreditoCobrancaTab::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edtRotinaInadimplencia && event->type() == QEvent::FocusIn)
        framework::guarded(&m_editor, [this] { edtRotinaInadimplenciaEnter(); });
    return QObject::eventFilter(watched, event);
}

// The handlers combine this with their check box, so in a read-only editor a ticked box still
// leaves its dependent controls disabled.
bool CreditoCobrancaTab::editable() const {
    return !m_editor.isReadOnlyMode();
}

// Without a text the box keeps the caption it got from plainAs. Only the punctuality box passes
// one, which replaces that caption.
framework::DBCheckBox* CreditoCobrancaTab::box(const char* column, const char* name, const char* text) {
    auto* b = plainAs<framework::DBCheckBox>(*m_editor.MainTable, column, name);
    if (text)
        b->setText(QString::fromUtf8(text));
    return b;
}

// A positive width fixes the size, as the 50 pixels of edtDiasAtraso do; otherwise the layout
// decides, which lets the reason fields stretch.
framework::DBEdit* CreditoCobrancaTab::edit(const char* column, const char* name, int width) {
    auto* e = plainAs<framework::DBEdit>(*m_editor.MainTable, column, name);
    if (width > 0)
        e->setFixedWidth(width);
    return e;
}

// Binds one control to two columns, such as DESC_HR_EXECUCAO_PONTUALIDADE for the text and
// HR_EXECUCAO_JOB_PONTUALIDADE for the stored value. Both names are plain strings, so swapping
// them would still compile.
framework::DBHourEdit* CreditoCobrancaTab::hourEdit(const char* name, const char* textColumn,
                                                    const char* storedColumn) {
    auto* hour = new framework::DBHourEdit;
    hour->setObjectName(QString::fromLatin1(name));
    hour->setFixedWidth(60);
    hour->setDataSource(m_editor.MainTable, QString::fromLatin1(textColumn),
                        QString::fromLatin1(storedColumn));
    // A daily routine at 70:30 would run every third day: the hour must be a time of day.
    hour->setRangeChecked(true);
    // The control is made here with new and not by plainAs, so it is marked explicitly as one that
    // writes.
    framework::markWrites(hour);
    return hour;
}

// Lays out the job number, the last and next run and the hour of one routine, with captions in row
// 0 and controls in row 1. The caller creates the hour edit and keeps its pointer, because the
// handlers enable and disable it later; this method only places it.
QGroupBox* CreditoCobrancaTab::serviceBox(const char* job, const char* lastRun, const char* nextRun,
                                          framework::DBHourEdit* hour) {
    db::RecordSet& t = *m_editor.MainTable;
    auto* group = new QGroupBox(QStringLiteral(" Serviço "));
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(6, 4, 6, 4);
    // Makes a display-only field. Its object name is derived from the column, so NUMERO would give
    // DB_NUMERO.
    const auto shown = [&t](const char* column, int width) {
        auto* e = new framework::DBEdit;
        e->setObjectName(QStringLiteral("DB_") + QString::fromLatin1(column));
        // The callback is emptied before the field is bound, so the link has nothing with which to
        // make it editable again and the read-only setting below holds.
        e->link().setEditable = {};
        e->setReadOnly(true);
        // The Tab key and the mouse pass over the field, since nothing can be typed in it.
        e->setFocusPolicy(Qt::NoFocus);
        e->setFixedWidth(width);
        e->setDataSource(&t, QString::fromLatin1(column));
        return e;
    };
    auto* jobEdit = plainAs<framework::DBEdit>(t, job);
    jobEdit->setFixedWidth(70);
    grid->addWidget(caption(QStringLiteral("ID Job")), 0, 0);
    grid->addWidget(jobEdit, 1, 0);
    grid->addWidget(caption(QStringLiteral("Última Execução")), 0, 1);
    grid->addWidget(shown(lastRun, 130), 1, 1);
    grid->addWidget(caption(QStringLiteral("Próxima Execução")), 0, 2);
    grid->addWidget(shown(nextRun, 130), 1, 2);
    grid->addWidget(caption(QStringLiteral("Horário Execução")), 0, 3);
    grid->addWidget(hour, 1, 3);
    // Column 4 is empty and takes the spare width, which keeps the four fields together on the
    // left.
    grid->setColumnStretch(4, 1);
    return group;
}

// Each group first creates its bound controls, then lays them out. The order of layout therefore
// affects only the screen and the Tab sequence, not the data.
void CreditoCobrancaTab::buildBloqueio() {
    db::RecordSet& t = *m_editor.MainTable;
    QVBoxLayout* page = pageLayout(m_editor.PageControl1, "TS_BloqueioDesbloqueio");
    auto* columns = new QGridLayout;
    columns->setContentsMargins(0, 0, 0, 0);

    // Punctuality.
    auto* pontualidade = new QGroupBox;
    pontualidade->setObjectName(QStringLiteral("GB_Pontualidade"));
    auto* pl = new QVBoxLayout(pontualidade);
    chkAtivarControlePontualidade = box("ATIVA_POLITICA_PONTUALIDADE", "chkAtivarControlePontualidade",
                                        "Ativar Controle de Política Pontualidade  ");
    edtHoraPontualidade =
        hourEdit("edtHoraPontualidade", "DESC_HR_EXECUCAO_PONTUALIDADE", "HR_EXECUCAO_JOB_PONTUALIDADE");
    pl->addWidget(chkAtivarControlePontualidade);
    pl->addWidget(serviceBox("NUMERO_JOB_PONTUALIDADE", "DESC_ULTIMA_EXEC_PONTUALIDADE",
                             "DESC_PROXIMA_EXEC_PONTUALIDADE", edtHoraPontualidade));

    // Blocking of defaulting customers.
    auto* inadimplencia = new QGroupBox;
    inadimplencia->setObjectName(QStringLiteral("GB_BloqueioInadimplencia"));
    auto* il = new QVBoxLayout(inadimplencia);
    chkAtivarBloqueioInadimplencia = box("PROCESSA_BLOQUEIO_AUTOMATICO", "chkAtivarBloqueioInadimplencia");
    edtMotivoBloqueio = edit("MOTIVO_AUTO_BLOQUEIO", "edtMotivoBloqueio");
    edtDiasAtraso = edit("LIMITE_ATRASO_BLOQUEIO", "edtDiasAtraso", 50);
    chkAlteraSituacaoInadimplencia = box("ALTERAR_SITUACAO_BLOQUEIO_AUT", "chkAlteraSituacaoInadimplencia");
    DBEdit3 = new framework::CodeLookupField(t, lookupNamed(kLookups, "DBEdit3"));
    edtRotinaInadimplencia = edit("ROTINA_BLOQUEIO_INADIMPLENCIA", "edtRotinaInadimplencia");
    // Typed names become upper case, the form the standard routine already has.
    edtRotinaInadimplencia->setUpperCase(true);
    DBCheckBox10 = box("BLOQUEIO_REDE", "DBCheckBox10");
    chkBloqueioDiasUteis = box("EXECUTA_BLOQUEIO_DIAS_UTEIS", "chkBloqueioDiasUteis");
    // The hour edit must exist before serviceBox is called further down, which receives the
    // pointer by value.
    edtHoraInadimplencia =
        hourEdit("edtHoraInadimplencia", "DESC_HR_EXECUCAO_INADIMPLE", "HORA_BLOQUEIO_INADIMPLENCIA");
    il->addWidget(chkAtivarBloqueioInadimplencia);
    auto* form = new QGridLayout;
    form->addWidget(caption(QStringLiteral("Motivo Bloqueio")), 0, 0);
    form->addWidget(edtMotivoBloqueio, 0, 1);
    form->addWidget(caption(QStringLiteral("Dias Atraso ")), 1, 0);
    form->addLayout(line(QString(), {edtDiasAtraso}), 1, 1);
    form->addWidget(chkAlteraSituacaoInadimplencia, 2, 0, 1, 2);
    form->addWidget(caption(QStringLiteral("Situação do Cliente")), 3, 0);
    form->addWidget(DBEdit3, 3, 1);
    form->addWidget(caption(QStringLiteral("Rotina")), 4, 0);
    form->addWidget(edtRotinaInadimplencia, 4, 1);
    form->setColumnStretch(1, 1);
    il->addLayout(form);
    il->addWidget(DBCheckBox10);
    il->addWidget(chkBloqueioDiasUteis);
    il->addWidget(serviceBox("NUMERO_JOB_INADIMPLENCIA", "DESC_ULTIMA_EXEC_INADIMPLE",
                             "DESC_PROXIMA_EXEC_INADIMPLE", edtHoraInadimplencia));

    // Blocking of inactive customers.
    auto* inatividade = new QGroupBox;
    inatividade->setObjectName(QStringLiteral("GB_BloqueioInatividade"));
    auto* nl = new QVBoxLayout(inatividade);
    chkAtivarBloqueioInatividade = box("PROCESSA_BLOQUEIO_INATIVIDADE", "chkAtivarBloqueioInatividade");
    edtUltimaCompra = edit("ULTIMA_COMPRA_REALIZADA", "edtUltimaCompra", 50);
    edtDiasDesbloqueado = edit("QUANTIDADE_DIAS_DESBLOQUEADO", "edtDiasDesbloqueado", 50);
    chkAlterarSituacaoInatividade = box("ALTERAR_SITUACAO_BLOQUEIO_INA", "chkAlterarSituacaoInatividade");
    DBEdit56 = new framework::CodeLookupField(t, lookupNamed(kLookups, "DBEdit56"));
    edtHoraInatividade =
        hourEdit("edtHoraInatividade", "DESC_HR_EXECUCAO_INATIVIDADE", "HORA_BLOQUEIO_INATIVIDADE");
    nl->addWidget(chkAtivarBloqueioInatividade);
    nl->addLayout(line(QString(), {caption(QStringLiteral("Ultima Compra realizada a mais de")),
                                   edtUltimaCompra, caption(QStringLiteral("Mêses"))}));
    nl->addLayout(line(QString(), {caption(QStringLiteral("Desbloqueado a mais de")), edtDiasDesbloqueado,
                                   caption(QStringLiteral("Dias"))}));
    nl->addLayout(line(QString(), {chkAlterarSituacaoInatividade,
                                   caption(QStringLiteral("Situação do Cliente")), DBEdit56}));
    nl->addWidget(serviceBox("NUMERO_JOB_INATIVIDADE", "DESC_ULTIMA_EXEC_INATIVIDADE",
                             "DESC_PROXIMA_EXEC_INATIVIDADE", edtHoraInatividade));

    // Unblocking.
    auto* desbloqueio = new QGroupBox;
    desbloqueio->setObjectName(QStringLiteral("GB_Desbloqueio"));
    auto* dl = new QVBoxLayout(desbloqueio);
    chkDesbloqueioIndadimplencia = box("PROCESSA_AUTO_DESBLOQUEIO", "chkDesbloqueioIndadimplencia");
    edtMotivoDesbloqueio = edit("MOTIVO_AUTO_DESBLOQUEIO", "edtMotivoDesbloqueio");
    chkAlterarSituacaoDesbloqueio = box("ALTERAR_SITUACAO_DESBLOQUEIO", "chkAlterarSituacaoDesbloqueio");
    DBEdit8 = new framework::CodeLookupField(t, lookupNamed(kLookups, "DBEdit8"));
    DBCheckBox11 = box("DESBLOQUEIO_REDE", "DBCheckBox11");
    chkValidarTitulosVencidos = box("VALIDAR_EXISTENCIA_TITULOS_VEN", "chkValidarTitulosVencidos");
    dl->addWidget(chkDesbloqueioIndadimplencia);
    auto* motivo = new QHBoxLayout;
    motivo->addWidget(caption(QStringLiteral("Motivo Desbloqueio")));
    motivo->addWidget(edtMotivoDesbloqueio, 1);
    dl->addLayout(motivo);
    dl->addLayout(line(
        QString(), {chkAlterarSituacaoDesbloqueio, caption(QStringLiteral("Situação Cliente")), DBEdit8}));
    dl->addWidget(DBCheckBox11);
    dl->addWidget(chkValidarTitulosVencidos);

    // " Outros Controles ".
    auto* outros = new QGroupBox(QStringLiteral(" Outros Controles "));
    outros->setObjectName(QStringLiteral("GB_OutrosControles"));
    auto* ol = new QVBoxLayout(outros);
    DBEdit83 = new framework::CodeLookupField(t, lookupNamed(kLookups, "DBEdit83"));
    ol->addLayout(line(QString(), {caption(QStringLiteral("Situação Cliente Pré Cadastrado")), DBEdit83}));
    // No handler depends on this box, so its pointer is not kept; its binding to the column is all
    // it needs.
    ol->addWidget(box("BLOQUEIO_CLIENTE_ALTERA", "chkBloqueioClienteAltera"));

    // Two columns that stack independently, so neither leaves gaps for the other.
    auto* left = new QVBoxLayout;
    left->addWidget(pontualidade);
    left->addWidget(inadimplencia);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(inatividade);
    right->addWidget(desbloqueio);
    right->addWidget(outros);
    right->addStretch(1);
    columns->addLayout(left, 0, 0);
    columns->addLayout(right, 0, 1);
    page->addLayout(columns, 1);

    // The rules are installed after all groups exist, because a handler may touch several
    // controls. chkDesbloqueioIndadimplenciaClick, for instance, uses DBCheckBox11, the reason,
    // the inner check box and DBEdit8, and would meet null pointers if it ran earlier.
    chkAtivarControlePontualidade->setRule([this] { chkAtivarControlePontualidadeClick(); });
    chkAtivarBloqueioInadimplencia->setRule([this] { chkAtivarBloqueioInadimplenciaClick(); });
    // The inner box shares the handler of its master box, because the situation field depends on
    // both. The same pairing is used for inactivity and for unblocking.
    chkAlteraSituacaoInadimplencia->setRule([this] { chkAtivarBloqueioInadimplenciaClick(); });
    chkAtivarBloqueioInatividade->setRule([this] { chkAtivarBloqueioInatividadeClick(); });
    chkAlterarSituacaoInatividade->setRule([this] { chkAtivarBloqueioInatividadeClick(); });
    chkDesbloqueioIndadimplencia->setRule([this] { chkDesbloqueioIndadimplenciaClick(); });
    chkAlterarSituacaoDesbloqueio->setRule([this] { chkDesbloqueioIndadimplenciaClick(); });
    // Both boxes run one handler, although what it decides depends on DBCheckBox11 alone.
    DBCheckBox10->setRule([this] { DBCheckBox10Click(); });
    DBCheckBox11->setRule([this] { DBCheckBox10Click(); });
    // Without this filter eventFilter would not see the edit's focus events, and entering the
    // empty field would not bring in the standard routine.
    edtRotinaInadimplencia->installEventFilter(this);
}

// Builds two groups of the same shape, one for the accumulation and one for the exposure. Each has
// its own check box, hour and reprocessing, while both company buttons open the same dialog.
void CreditoCobrancaTab::buildMaiorAcumulo() {
    QVBoxLayout* page = pageLayout(m_editor.PageControl1, "TS_MaiorAcumulo");
    const QString empresasHint = QStringLiteral("Incluir Empresas que participam do Crédito/Cobrança");

    auto* acumulo = new QGroupBox;
    acumulo->setObjectName(QStringLiteral("GB_MaiorAcumulo"));
    auto* al = new QVBoxLayout(acumulo);
    chkAtivarAcumulo = box("PROCESSA_MAIOR_ACUMULO", "chkAtivarAcumulo");
    btn_Empresas = textButton("btn_Empresas", QStringLiteral("Empresas"), empresasHint);
    btn_Reprocessar = textButton("btn_Reprocessar", QStringLiteral("Reprocessar"),
                                 QStringLiteral("Reprocessar Maior Acúmulo"));
    edtHrExec = hourEdit("edtHrExec", "DESC_HR_EXECUCAO_MAC", "HR_EXECUCAO_MAIOR_ACUMULO");
    al->addLayout(line(QString(), {chkAtivarAcumulo, btn_Empresas, btn_Reprocessar}));
    al->addWidget(
        serviceBox("NUMERO_JOB_MAIOR_ACUMULO", "DESC_ULTIMA_EXEC_MAC", "DESC_PROXIMA_EXEC_MAC", edtHrExec));

    auto* exposicao = new QGroupBox;
    exposicao->setObjectName(QStringLiteral("GB_MaiorExposicao"));
    auto* el = new QVBoxLayout(exposicao);
    chkAtivarAcumuloMEC = box("PROCESSA_MAIOR_EXPOSICAO", "chkAtivarAcumuloMEC");
    btn_EmpresasMEC = textButton("btn_EmpresasMEC", QStringLiteral("Empresas"), empresasHint);
    btn_ReprocessarMEC = textButton("btn_ReprocessarMEC", QStringLiteral("Reprocessar"),
                                    QStringLiteral("Reprocessar Maior Exposição Cliente"));
    edtHrExecMEC = hourEdit("edtHrExecMEC", "DESC_HR_EXECUCAO_MEC", "HR_EXECUCAO_MAIOR_EXPOSICAO");
    el->addLayout(line(QString(), {chkAtivarAcumuloMEC, btn_EmpresasMEC, btn_ReprocessarMEC}));
    el->addWidget(serviceBox("NUMERO_JOB_MAIOR_EXPOSICAO", "DESC_ULTIMA_EXEC_MEC", "DESC_PROXIMA_EXEC_MEC",
                             edtHrExecMEC));

    page->addWidget(acumulo);
    page->addWidget(exposicao);
    page->addStretch(1);

    // Each box governs only its own group, so one calculation can be on while the other is off.
    chkAtivarAcumulo->setRule([this] { validarBotaoMaiorAcumulo(); });
    chkAtivarAcumuloMEC->setRule([this] { chkAtivarAcumuloMECClick(); });
    // Connects a button to a member function of this tab. The handler pointer is copied into the
    // lambda, and the editor is passed to framework::guarded.
    const auto click = [this](QToolButton* b, void (CreditoCobrancaTab::*handler)()) {
        connect(b, &QToolButton::clicked, this,
                [this, handler] { framework::guarded(&m_editor, [this, handler] { (this->*handler)(); }); });
    };
    click(btn_Empresas, &CreditoCobrancaTab::btn_EmpresasClick);
    click(btn_EmpresasMEC, &CreditoCobrancaTab::btn_EmpresasClick);
    click(btn_Reprocessar, &CreditoCobrancaTab::btn_ReprocessarClick);
    click(btn_ReprocessarMEC, &CreditoCobrancaTab::btn_ReprocessarMECClick);
}

// Builds the reminder page, which has an hour but no service box with a job number or run times.
void CreditoCobrancaTab::buildLembrete() {
    QVBoxLayout* page = pageLayout(m_editor.PageControl1, "TS_LembreteVencimento");
    chkJob = box("NOTIFICAR_TITULO_VENCENDO", "chkJob");
    edtHoraLembreteTitulo =
        hourEdit("edtHoraLembreteTitulo", "DESC_HORA_NOTIF_LEMBRETE_TIT", "HORA_NOTIFICACAO_LEMBRETE_TIT");
    // This name selects the last entry of kLookups, so leaving the field runs autoTextExit and an
    // unknown text is refused.
    edtAutoTextoLembrete =
        new framework::CodeLookupField(*m_editor.MainTable, lookupNamed(kLookups, "edtAutoTextoLembrete"));
    page->addWidget(chkJob);
    page->addLayout(line(QString(), {caption(QStringLiteral("Horário Notificaçao")), edtHoraLembreteTitulo}));
    page->addLayout(line(QString(), {caption(QStringLiteral("Auto Texto")), edtAutoTextoLembrete}));
    page->addStretch(1);
    chkJob->setRule([this] { chkJobClick(); });
}

// Each handler works out the full state from the boxes instead of toggling it, so this may be
// called repeatedly and the order of the calls does not matter. It is not purely visual: the
// blocking handler can write the standard routine into a row being edited.
void CreditoCobrancaTab::applyRules() {
    chkAtivarControlePontualidadeClick();
    chkAtivarBloqueioInadimplenciaClick();
    chkAtivarBloqueioInatividadeClick();
    chkDesbloqueioIndadimplenciaClick();
    DBCheckBox10Click();
    validarBotaoMaiorAcumulo();
    chkAtivarAcumuloMECClick();
    chkJobClick();
}

// The hour is the only control here that follows the box; the job number in the service box is
// left alone.
void CreditoCobrancaTab::chkAtivarControlePontualidadeClick() {
    edtHoraPontualidade->setEnabled(chkAtivarControlePontualidade->isChecked() && editable());
}

// Works through the edit: it looks at the text on screen, not at the column. It does nothing when
// a routine is already there, when the row is not being edited or while NO_Update is set.
void CreditoCobrancaTab::fillDefaultRoutine() {
    // A reader's row is never written, not even with the standard routine.
    if (!edtRotinaInadimplencia->text().isEmpty() || !m_editor.MainTable->isEditing() || m_editor.NO_Update ||
        m_editor.isReadOnlyMode())
        return;
    edtRotinaInadimplencia->setText(kDefaultRoutine);
    // setText changes only what the edit shows; commit passes the text on to the record.
    edtRotinaInadimplencia->commit();
}

// Applies the conditions of fillDefaultRoutine to the row itself. It reads and writes the column
// through the editor it is given and uses none of the tab's controls.
void CreditoCobrancaTab::fillDefaultRoutineOfRow(TF_ParametrosVendaDetalhe& editor) {
    db::RecordSet& t = *editor.MainTable;
    if (!t.isEditing() || editor.NO_Update || editor.isReadOnlyMode() || !t.asString(kRoutine).isEmpty())
        return;
    t.setValue(kRoutine, kDefaultRoutine);
}

// The routine is filled in before the box is read, so an empty one gets the standard name even
// while blocking is switched off, provided the row is being edited.
void CreditoCobrancaTab::chkAtivarBloqueioInadimplenciaClick() {
    fillDefaultRoutine();
    // Switching off only disables the controls. Their columns keep their values, which are there
    // again when the box is ticked.
    const bool on = chkAtivarBloqueioInadimplencia->isChecked() && editable();
    setEnabled({DBCheckBox10, edtMotivoBloqueio, edtDiasAtraso, edtHoraInadimplencia,
                chkAlteraSituacaoInadimplencia, chkBloqueioDiasUteis, edtRotinaInadimplencia},
               on);
    // The situation is changed only when the routine is on and asked to change it.
    DBEdit3->setEnabled(on && chkAlteraSituacaoInadimplencia->isChecked());
}

// The situation field needs three things: a writable editor, the master box and the inner box.
// With the master ticked and the inner box clear, the limits and the hour can be edited but
// DBEdit56 stays disabled.
void CreditoCobrancaTab::chkAtivarBloqueioInatividadeClick() {
    const bool on = chkAtivarBloqueioInatividade->isChecked() && editable();
    setEnabled({chkAlterarSituacaoInatividade, edtHoraInatividade, edtUltimaCompra, edtDiasDesbloqueado}, on);
    DBEdit56->setEnabled(on && chkAlterarSituacaoInatividade->isChecked());
}

// Follows the same pattern for unblocking: with the master box clear, DBEdit8 is disabled even if
// the inner box is still ticked.
void CreditoCobrancaTab::chkDesbloqueioIndadimplenciaClick() {
    const bool on = chkDesbloqueioIndadimplencia->isChecked() && editable();
    setEnabled({DBCheckBox11, edtMotivoDesbloqueio, chkAlterarSituacaoDesbloqueio}, on);
    DBEdit8->setEnabled(on && chkAlterarSituacaoDesbloqueio->isChecked());
}

// The box is hidden, not disabled, and neither the read-only mode nor the master box plays a part.
// Hiding it leaves its column unchanged.
void CreditoCobrancaTab::DBCheckBox10Click() {
    chkValidarTitulosVencidos->setVisible(DBCheckBox11->isChecked());
}

// The buttons go with the hour, so neither dialog of this group can be opened while the
// calculation is off or the editor is read-only.
void CreditoCobrancaTab::validarBotaoMaiorAcumulo() {
    setEnabled({btn_Empresas, btn_Reprocessar, edtHrExec}, chkAtivarAcumulo->isChecked() && editable());
}

void CreditoCobrancaTab::chkAtivarAcumuloMECClick() {
    setEnabled({btn_EmpresasMEC, btn_ReprocessarMEC, edtHrExecMEC},
               chkAtivarAcumuloMEC->isChecked() && editable());
}

// Clearing the box keeps the hour and the text already chosen; they only become unavailable.
void CreditoCobrancaTab::chkJobClick() {
    const bool on = chkJob->isChecked() && editable();
    edtHoraLembreteTitulo->setEnabled(on);
    edtAutoTextoLembrete->setEnabled(on);
}

// Reached from eventFilter. If the user empties the routine during an edit, the standard name
// comes back the next time the field gets the focus.
void CreditoCobrancaTab::edtRotinaInadimplenciaEnter() {
    fillDefaultRoutine();
}

// Serves the company buttons of both groups. The dialog works on the main record set's connection
// and is told whether the editor is read-only.
void CreditoCobrancaTab::btn_EmpresasClick() {
    TF_ParametrosVendaDetalheParticipaCreditoCobranca::abrir(&m_editor, m_editor.MainTable->connection(),
                                                             m_editor.isReadOnlyMode());
}

// The accumulation has its own dialog, opened with the same three arguments as the company dialog.
void CreditoCobrancaTab::btn_ReprocessarClick() {
    TF_ParametrosVendaDetalheReprocessarMaiorAcumulo::abrir(&m_editor, m_editor.MainTable->connection(),
                                                            m_editor.isReadOnlyMode());
}

// Counterpart of btn_ReprocessarClick for the exposure; the two differ only in the dialog class
// they open.
void CreditoCobrancaTab::btn_ReprocessarMECClick() {
    TF_ParametrosVendaDetalheReprocessarMaiorExposicao::abrir(&m_editor, m_editor.MainTable->connection(),
                                                              m_editor.isReadOnlyMode());
}

} // namespace editor
