/*
 * Builds three pages: electronic invoice settings, a list of authorised number ranges and a list
 * of entities. The settings are bound to the main record and tied by rules: a switch enables the
 * whole group, one option is unticked where it is not allowed, and one choice is locked once
 * confirmed. The lists are child record sets whose handlers check or complete a row before it is
 * posted. Number ranges are typed in their grid, unlocked for a new row and locked again after the
 * write, while entities are added through a lookup.
 */
#include "NotaFiscalEletronica.h"

#include "db/Query.h"
#include "db/RecordStore.h"
#include "editor/ChildListPanel.h"
#include "editor/TF_ParametrosVendaDetalhe.h"
#include "editor/TabParts.h"
#include "framework/Abort.h"
#include "framework/BoundWidgets.h"
#include "framework/DBGrid.h"
#include "framework/DetailGrid.h"
#include "host/MessageService.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QToolButton>
#include <QVBoxLayout>

using namespace editor::tabparts;

namespace editor::faturamento {

namespace {

const QString kCodigoEmpresa = QStringLiteral("CODIGO_EMPRESA");
const QString kDataInicio = QStringLiteral("DATA_INICIO");
const QString kNumeroInicial = QStringLiteral("NUMERO_INICIAL");
const QString kNumeroFinal = QStringLiteral("NUMERO_FINAL");
// Same shape as the dd/MM/yyyy that checkDateText() parses; the two have to change together.
const QString kDateMask = QStringLiteral("99/99/9999");
const QString kDeleteQuestion = QStringLiteral("Deseja excluir o registro?");

void warn(const QString& text) {
    host::showMessage(host::MessageKind::Warning, QString(), text);
}

// Any answer other than Yes counts as a refusal.
bool confirmed(const QString& question) {
    return host::showMessage(host::MessageKind::Confirmation, QString(), question,
                             host::MessageButtons::YesNo) == host::MessageAnswer::Yes;
}

// A date typed in the "99/99/9999" mask: blank is no date; anything else must be a real day.
void checkDateText(const QString& text) {
    // With the separators and blanks taken out, an untouched mask leaves nothing. A half-typed
    // date still has digits and goes on to the parse, where it fails as 31/02/2024 does.
    const QString digits = QString(text).remove(QRegularExpression(QStringLiteral("[^0-9]")));
    if (digits.isEmpty())
        return;
    if (!QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy")).isValid()) {
        host::showMessage(host::MessageKind::Error, QString(),
                          QStringLiteral("'%1' não é uma data válida.").arg(text.trimmed()));
        framework::Abort();
    }
}

// A folder the invoices can be written to: it exists and takes a new file.
QString folderProblem(const QString& folder) {
    const QFileInfo info(folder);
    if (!info.exists() || !info.isDir())
        return QStringLiteral("A pasta \"%1\" não existe. Por favor verifique!").arg(folder);
    // Creating a real file is a surer test than reading permission flags. QTemporaryFile replaces
    // the X characters to get a free name and deletes the file when probe goes out of scope.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("nfe-XXXXXX")));
    if (!probe.open())
        return QStringLiteral("Não é possível gravar na pasta \"%1\". Por favor verifique!").arg(folder);
    return QString();
}

QToolButton* listButton(const char* name, const char* caption) {
    auto* b = textButton(name, QString::fromUtf8(caption), QString());
    // Pressing it takes the focus, so the cell being typed hands over its text first.
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

// A list's grid with its two buttons at its right.
QWidget* listPanel(framework::DBGrid* grid, QToolButton* add, QToolButton* remove) {
    auto* panel = new QWidget;
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(grid, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch(1);
    row->addLayout(buttons);
    return panel;
}

} // namespace

NotaFiscalEletronicaTab::NotaFiscalEletronicaTab(TF_ParametrosVendaDetalhe& editor)
    : QObject(&editor), m_editor(editor) {
    setObjectName(QStringLiteral("NotaFiscalEletronicaTab"));
    // Fetched before the pages are built, because the builders dereference both sets.
    m_contingencia = m_editor.childSet(QStringLiteral("Q_NFE_Contingencia"));
    m_downloadXml = m_editor.childSet(QStringLiteral("Q_Autorizacao_Download_XML"));
    buildGeral();
    buildContingencia();
    buildDownloadXml();
}

bool NotaFiscalEletronicaTab::editable() const {
    return !m_editor.isReadOnlyMode();
}

// Asks about the record's state, where editable() asks about the editor's mode; a write to the
// main record needs this one.
bool NotaFiscalEletronicaTab::editing() const {
    return m_editor.MainTable->isOpen() && m_editor.MainTable->isEditing();
}

QString NotaFiscalEletronicaTab::company() const {
    // The text goes straight into a lookup statement, so the value passes through a whole number
    // first; a missing company becomes 0.
    return QString::number(m_editor.MainTable->value(kCodigoEmpresa).toLongLong());
}

void NotaFiscalEletronicaTab::buildGeral() {
    db::RecordSet& t = *m_editor.MainTable;
    QVBoxLayout* page = pageLayout(m_editor.PageControl1, "TS_NFeGeral");

    DBCheckBox47 = plainAs<framework::DBCheckBox>(t, "UTILIZA_NFE", "DBCheckBox47");
    GroupBox17 = new QGroupBox;
    GroupBox17->setObjectName(QStringLiteral("GroupBox17"));

    edtPastaDestino = plainAs<framework::DBEdit>(t, "PASTA_DESTINO_NFE", "edtPastaDestino");
    btnPastaDestino = new QToolButton;
    btnPastaDestino->setObjectName(QStringLiteral("btnPastaDestino"));
    btnPastaDestino->setText(QStringLiteral("..."));
    btnPastaDestino->setToolTip(QStringLiteral("Selecionar pasta"));
    btnPastaDestino->setFocusPolicy(Qt::NoFocus);
    framework::markWrites(btnPastaDestino);
    auto* versaoXml = plainAs<framework::DBEdit>(t, "VERSAO_XML_NFE");
    auto* versaoProc = plainAs<framework::DBEdit>(t, "VERSAO_PROCESSO_EMISSAO_NFE");
    auto* ip = plainAs<framework::DBEdit>(t, "IP_NFE");
    edtPorta = plainAs<framework::DBEdit>(t, "PORTA_NFE");
    edtPorta->setMaxLength(6);
    edtPorta->setFixedWidth(70);
    versaoXml->setFixedWidth(70);
    versaoProc->setFixedWidth(70);

    cxDBRadioGroup1 = plainAs<framework::DBRadioGroup>(t, "IDENTIFICACAO_AMBIENTE_NFE", "cxDBRadioGroup1");
    rgFormatoDanfe = plainAs<framework::DBRadioGroup>(t, "FORMATO_IMPRESSAO_DANFE");
    cxDBRadioGroup4 = plainAs<framework::DBRadioGroup>(t, "TIPO_EMISSOR", "cxDBRadioGroup4");
    for (framework::DBRadioGroup* g : {cxDBRadioGroup1, rgFormatoDanfe, cxDBRadioGroup4})
        g->setColumns(1);

    CB_Imprime_NSServicoFormulario =
        plainAs<framework::DBCheckBox>(t, "IMPRIME_NOTA_AVULSA_PAPEL", "CB_Imprime_NSServicoFormulario");
    chkNaoEnviarTransporte = plainAs<framework::DBCheckBox>(t, "NAO_ENVIAR_TRANSP_OP_INTERMUN");
    auto* pdf = plainAs<framework::DBCheckBox>(t, "IMPRIME_DOCUMENTO_PDF");
    pdf->setToolTip(QStringLiteral("Será gerado um arquivo PDF e impresso na impressora padrão"));

    auto* form = new QGridLayout(GroupBox17);
    const auto caption = [](const char* text, QWidget* buddy) {
        auto* l = new QLabel(QString::fromUtf8(text));
        l->setBuddy(buddy);
        return l;
    };
    auto* destino = new QHBoxLayout;
    destino->setSpacing(2);
    destino->addWidget(edtPastaDestino, 1);
    destino->addWidget(btnPastaDestino);
    form->addWidget(caption("Destino", edtPastaDestino), 0, 0);
    form->addLayout(destino, 0, 1, 1, 3);
    form->addWidget(caption("Versão XML", versaoXml), 1, 0);
    form->addLayout(line(QString(), {versaoXml, caption("Versão proc.", versaoProc), versaoProc}), 1, 1, 1,
                    3);
    form->addWidget(caption("IP", ip), 2, 0);
    form->addLayout(line(QString(), {ip, caption("Porta", edtPorta), edtPorta}), 2, 1, 1, 3);
    ip->setMinimumWidth(200);
    auto* radios = new QHBoxLayout;
    radios->addWidget(cxDBRadioGroup1);
    radios->addWidget(rgFormatoDanfe);
    radios->addWidget(cxDBRadioGroup4);
    radios->addStretch(1);
    form->addLayout(radios, 3, 0, 1, 4);
    auto* boxes = new QVBoxLayout;
    for (QWidget* box :
         {plain(t, "IMPRIME_DANFE_CONFERENCIA"), static_cast<QWidget*>(CB_Imprime_NSServicoFormulario),
          plain(t, "NFE_TARJA_CANCELADA"), static_cast<QWidget*>(pdf),
          static_cast<QWidget*>(chkNaoEnviarTransporte), plain(t, "PERMITE_CONTIGENCIA_FSDA")})
        boxes->addWidget(box);
    form->addLayout(boxes, 4, 0, 1, 4);
    form->setColumnStretch(3, 1);

    // The switch is placed on the page and not in the group it controls; inside, unticking it
    // would disable the switch itself.
    page->addWidget(DBCheckBox47);
    page->addWidget(GroupBox17);
    page->addStretch(1);

    // The group and the form rule follow the switch as it is clicked and as the row is read in.
    DBCheckBox47->setRule([this] { DBCheckBox47Click(); });
    connect(chkNaoEnviarTransporte, &QAbstractButton::clicked, this,
            [this] { framework::guarded(&m_editor, [this] { DBCheckBox47Click(); }); });
    // The issuer question follows a click only: reading a row in asks nothing.
    cxDBRadioGroup4->setRule([this] {
        if (!cxDBRadioGroup4->link().isLoading())
            cxDBRadioGroup4Click();
    });
    connect(btnPastaDestino, &QToolButton::clicked, this,
            [this] { framework::guarded(&m_editor, [this] { btnPastaDestinoClick(); }); });
}

void NotaFiscalEletronicaTab::buildContingencia() {
    QVBoxLayout* page = pageLayout(m_editor.PageControl1, "TS_NFeContingencia");
    // The first four columns are typed. The last two are filled by code: the expiry text when a
    // row is added, the quantity just before it is posted.
    DBGrid4 = new framework::DBGrid(
        *m_contingencia,
        {{.field = QStringLiteral("NUMERO_AUTORIZACAO"),
          .title = QStringLiteral("Número Autorização"),
          .editable = true},
         {.field = kDataInicio, .title = QStringLiteral("Data Início"), .editable = true},
         {.field = kNumeroInicial, .title = QStringLiteral("Número Inicial"), .editable = true},
         {.field = kNumeroFinal, .title = QStringLiteral("Número Final"), .editable = true},
         {.field = QStringLiteral("DESCRICAO_VENCIDO"), .title = QStringLiteral("Vencido")},
         {.field = QStringLiteral("QUANTIDADE"), .title = QStringLiteral("Quantidade")}});
    DBGrid4->setObjectName(QStringLiteral("DBGrid4"));
    // These look at one cell at a time; whether the fields are all filled and the numbers in order
    // is left to contingencyBeforePost().
    DBGrid4->setCellCheck(kDataInicio, checkDateText);
    DBGrid4->setCellCheck(kNumeroInicial, framework::checkWholeNumber);
    DBGrid4->setCellCheck(kNumeroFinal, framework::checkWholeNumber);
    // Typed only between "Adiciona" and the post of the new row.
    DBGrid4->setReadOnly(true);
    DBGrid4->setColumnWidth(0, 180);
    btnAdicionaContingencia = listButton("btnAdicionaContingencia", "Ad&iciona");
    btnExcluiContingencia = listButton("btnExcluiContingencia", "Excl&ui");
    page->addWidget(listPanel(DBGrid4, btnAdicionaContingencia, btnExcluiContingencia), 1);

    // C2 on top of the list's own new-row values (key from its sequence, the record's company).
    const auto newRow = m_contingencia->afterInsert;
    m_contingencia->afterInsert = [newRow](db::RecordSet& rs) {
        if (newRow)
            newRow(rs);
        // The grid shows only the text, so code and text are set as a pair.
        rs.setValue(QStringLiteral("VENCIDO"), 0);
        rs.setValue(QStringLiteral("DESCRICAO_VENCIDO"), QStringLiteral("Não"));
    };
    // C5: the date is typed in its mask whenever the list is read.
    const auto opened = m_contingencia->afterOpen;
    m_contingencia->afterOpen = [this, opened](db::RecordSet& rs) {
        if (opened)
            opened(rs);
        DBGrid4->setCellInputMask(kDataInicio, kDateMask);
    };
    // A list read before the tab was made.
    if (m_contingencia->isOpen())
        DBGrid4->setCellInputMask(kDataInicio, kDateMask);
    // Both are assigned outright, unlike the two handlers above, so one set earlier on the list
    // would no longer run.
    m_contingencia->beforePost = [this](db::RecordSet& rs) { contingencyBeforePost(rs); };
    m_contingencia->afterPost = [this](db::RecordSet& rs) { contingencyAfterPost(rs); };

    connect(btnAdicionaContingencia, &QToolButton::clicked, this,
            [this] { framework::guarded(&m_editor, [this] { btnAdicionaContingenciaClick(); }); });
    connect(btnExcluiContingencia, &QToolButton::clicked, this,
            [this] { framework::guarded(&m_editor, [this] { btnExcluiContingenciaClick(); }); });
}

void NotaFiscalEletronicaTab::buildDownloadXml() {
    QVBoxLayout* page = pageLayout(m_editor.PageControl1, "TS_NFeDownloadXml");
    DBGridDownloadXml = new framework::DBGrid(
        *m_downloadXml,
        {{.field = QStringLiteral("CODIGO_ENTIDADE"), .title = QStringLiteral("Código Entidade")},
         {.field = QStringLiteral("NOME"), .title = QStringLiteral("Razão Social")},
         {.field = QStringLiteral("CPF_CNPJ"), .title = QStringLiteral("CNPJ/CPF")}});
    DBGridDownloadXml->setObjectName(QStringLiteral("DBGridDownloadXml"));
    // No cell is typed here: rows come from the lookup, and downloadXmlBeforePost() fills in what
    // the columns show.
    DBGridDownloadXml->setReadOnly(true);
    DBGridDownloadXml->setColumnWidth(0, 130);
    DBGridDownloadXml->setColumnWidth(1, 360);
    btnAdicionaDownloadXml = listButton("btnAdicionaDownloadXml", "Ad&iciona");
    btnExcluiDownloadXml = listButton("btnExcluiDownloadXml", "Excl&ui");
    page->addWidget(listPanel(DBGridDownloadXml, btnAdicionaDownloadXml, btnExcluiDownloadXml), 1);

    m_downloadXml->beforePost = [this](db::RecordSet& rs) { downloadXmlBeforePost(rs); };
    connect(btnAdicionaDownloadXml, &QToolButton::clicked, this,
            [this] { framework::guarded(&m_editor, [this] { btnAdicionaDownloadXmlClick(); }); });
    connect(btnExcluiDownloadXml, &QToolButton::clicked, this,
            [this] { framework::guarded(&m_editor, [this] { btnExcluiDownloadXmlClick(); }); });
}

void NotaFiscalEletronicaTab::applyShowRules() {
    // Calling the click rule is enough to bring the screen in line with the record, since it works
    // from current values and not from what changed.
    DBCheckBox47Click();
}

// Sets the state both ways, so going from a row with TIPO_EMISSOR 1 to one with 2 opens that group
// again.
void NotaFiscalEletronicaTab::lockChosenSettings() {
    db::RecordSet& t = *m_editor.MainTable;
    // A new row after "&Novo" chooses again; only a stored 1 locks the choice.
    cxDBRadioGroup1->setEnabled(t.asInteger(QStringLiteral("IDENTIFICACAO_AMBIENTE_NFE")) != 1);
    cxDBRadioGroup4->setEnabled(t.asInteger(QStringLiteral("TIPO_EMISSOR")) != 1);
}

void NotaFiscalEletronicaTab::DBCheckBox47Click() {
    // Enabling the group does not undo setEnabled(false) on a radio group inside it: Qt keeps a
    // child that was disabled on its own disabled, so the locks of lockChosenSettings() hold.
    GroupBox17->setEnabled(DBCheckBox47->isChecked());
    VerificaTipoNF();
}

// Applies the rule of VerificaTipoNF() to the record alone, without touching a widget, so it needs
// no page. With UTILIZA_NFE 1, IDENTIFICACAO_AMBIENTE_NFE 2 and IMPRIME_NOTA_AVULSA_PAPEL 1, the
// last is set to 0; with 1 in the first two it is kept.
void NotaFiscalEletronicaTab::clearServiceForm(TF_ParametrosVendaDetalhe& editor) {
    db::RecordSet& t = *editor.MainTable;
    if (!t.isOpen() || t.isEmpty() || !t.isEditing() || editor.NO_Update || editor.isReadOnlyMode())
        return;
    const bool allowed = t.asInteger(QStringLiteral("UTILIZA_NFE")) == 1 &&
                         t.asInteger(QStringLiteral("IDENTIFICACAO_AMBIENTE_NFE")) == 1;
    // Only a stored 1 is rewritten, so a 0 is not written over with another 0 and the record gains
    // no needless change.
    if (!allowed && t.asInteger(QStringLiteral("IMPRIME_NOTA_AVULSA_PAPEL")) == 1)
        t.setValue(QStringLiteral("IMPRIME_NOTA_AVULSA_PAPEL"), QStringLiteral("0"));
}

// Takes the switch from the check box and the environment from the record. The option is enabled
// where both allow it and the editor is not read-only; where they do not, its tick is removed from
// the record, if that may be written, and from the screen.
void NotaFiscalEletronicaTab::VerificaTipoNF() {
    db::RecordSet& t = *m_editor.MainTable;
    const bool allowed = DBCheckBox47->isChecked() && t.isOpen() && !t.isEmpty() &&
                         t.asInteger(QStringLiteral("IDENTIFICACAO_AMBIENTE_NFE")) == 1;
    // Read-only mode greys the box but is not part of allowed, so a valid tick stays visible to a
    // reader.
    CB_Imprime_NSServicoFormulario->setEnabled(allowed && editable());
    if (allowed || !CB_Imprime_NSServicoFormulario->isChecked())
        return;
    // A reader's row is never written; it is only shown unticked.
    if (editing() && !m_editor.NO_Update && !m_editor.isReadOnlyMode())
        t.setValue(QStringLiteral("IMPRIME_NOTA_AVULSA_PAPEL"),
                   CB_Imprime_NSServicoFormulario->ValueUnchecked);
    CB_Imprime_NSServicoFormulario->setChecked(false);
}

void NotaFiscalEletronicaTab::cxDBRadioGroup4Click() {
    // Item 0 stands for TIPO_EMISSOR 1 and item 1 for 2. Only the first needs a confirmation, and
    // the early return also ends the call that checking the second button below can set off.
    if (cxDBRadioGroup4->ItemIndex() != 0)
        return;
    db::RecordSet& t = *m_editor.MainTable;
    if (confirmed(QStringLiteral("Uma vez escolhido Emissor Vorda, não será possível voltar para Emissor "
                                 "Sefaz.\rDeseja Continuar?"))) {
        t.setValue(QStringLiteral("TIPO_EMISSOR"), 1);
        // Locked right after the yes; when lockChosenSettings() runs later, it derives the same
        // lock from the stored 1.
        cxDBRadioGroup4->setEnabled(false);
        return;
    }
    t.setValue(QStringLiteral("TIPO_EMISSOR"), 2);
    // The write may already have moved the buttons; they are set by hand only when it has not.
    if (cxDBRadioGroup4->ItemIndex() != 1)
        cxDBRadioGroup4->button(1)->setChecked(true);
}

void NotaFiscalEletronicaTab::btnPastaDestinoClick() {
    if (!editing())
        return;
    QString start = edtPastaDestino->text().trimmed();
    if (start.isEmpty())
        start = QCoreApplication::applicationDirPath();
    const QString chosen = QFileDialog::getExistingDirectory(&m_editor, QStringLiteral("Destino"), start,
                                                             QFileDialog::ShowDirsOnly);
    // getExistingDirectory() returns an empty text when the user cancels; the stored folder is
    // then left alone.
    if (chosen.isEmpty())
        return;
    // Qt returns forward slashes; on Windows C:/Notas is stored as C:\Notas. The probe below works
    // with Qt's own form.
    const QString folder = QDir::toNativeSeparators(chosen);
    // The invoices are written there later: a folder that cannot take them is refused now.
    if (const QString problem = folderProblem(chosen); !problem.isEmpty()) {
        warn(problem);
        return;
    }
    m_editor.MainTable->setValue(QStringLiteral("PASTA_DESTINO_NFE"), folder);
}

void NotaFiscalEletronicaTab::btnAdicionaContingenciaClick() {
    db::RecordSet& rs = *m_contingencia;
    // A cell still being typed ends first, as leaving it would.
    if (QWidget* cell = DBGrid4->indexWidget(DBGrid4->currentIndex())) {
        // Commit comes before close: closing first would discard the editor before its text had
        // reached the model.
        emit DBGrid4->itemDelegate()->commitData(cell);
        emit DBGrid4->itemDelegate()->closeEditor(cell, QAbstractItemDelegate::NoHint);
    }
    // A row being added (or corrected after a refused write) is posted rather than left behind.
    if (rs.isEditing()) {
        // This press finishes the pending row; a new one takes another press once the row is
        // written.
        DBGrid4->postEdited();
        return;
    }
    // The row is added before the grid is unlocked, and currentRow() is read after the append, so
    // the cursor lands in the authorisation number of the new row. contingencyAfterPost() locks
    // the grid again.
    rs.append();
    DBGrid4->setReadOnly(false);
    DBGrid4->setFocus(Qt::OtherFocusReason);
    DBGrid4->setCurrentIndex(DBGrid4->model()->index(rs.currentRow(), 0));
}

// Refuses an incomplete row or a range in the wrong order by ending the post in
// framework::Abort(), so that contingencyAfterPost() is not reached. The checks run in column
// order and stop at the first failure.
void NotaFiscalEletronicaTab::contingencyBeforePost(db::RecordSet& rs) {
    const std::pair<const char*, const char*> required[] = {
        {"NUMERO_AUTORIZACAO", "É necessário informar o Número de Autorização"},
        {"DATA_INICIO", "É necessário informar a Data Início"},
        {"NUMERO_INICIAL", "É necessário informar o Número Inicial"},
        {"NUMERO_FINAL", "É necessário informar o Número Final"},
    };
    for (const auto& [field, message] : required)
        if (rs.isNull(QString::fromLatin1(field))) {
            warn(QString::fromUtf8(message));
            framework::Abort();
        }
    const double first = rs.asFloat(kNumeroInicial);
    const double last = rs.asFloat(kNumeroFinal);
    if (!(last > first)) {
        warn(QStringLiteral("O Número Inicial deve ser menor que o Número Final"));
        framework::Abort();
    }
    // Both ends count: 100 to 149 gives 149 - 100 + 1 = 50. Equal numbers were refused above, so a
    // range of whole numbers holds at least two.
    rs.setValue(QStringLiteral("QUANTIDADE"), last - first + 1);
}

void NotaFiscalEletronicaTab::contingencyAfterPost(db::RecordSet& rs) {
    // A refused write is shown by the caller; the row stays cached and the grid open to correct it.
    db::applyPosted(rs);
    m_editor.reopenWithCompany(rs.objectName());
    DBGrid4->setReadOnly(true);
}

void NotaFiscalEletronicaTab::btnExcluiContingenciaClick() {
    if (!confirmed(kDeleteQuestion))
        return;
    db::RecordSet& rs = *m_contingencia;
    // With nothing in the list the id stays null. In SQL a comparison with null matches no row, so
    // the statement then deletes nothing.
    const QVariant id =
        rs.isOpen() && !rs.isEmpty() ? rs.value(QStringLiteral("ID_PARAM_NFE_CONTINGENCIA")) : QVariant();
    db::Query q(rs.connection());
    q.add(QStringLiteral("Delete from vorda_ven.parametros_nfe_contingencia p where "
                         "p.id_param_nfe_contingencia = :id_param_nfe_contingencia"));
    q.setParam(QStringLiteral("id_param_nfe_contingencia"), id);
    q.execSql();
    m_editor.reopenWithCompany(rs.objectName());
    // The question can be answered while a row is still being added, and the grid is unlocked in
    // that case.
    DBGrid4->setReadOnly(true);
}

void NotaFiscalEletronicaTab::btnAdicionaDownloadXmlClick() {
    // Entities already listed for the company are left out of the choice, which avoids a second
    // row for the same one.
    const QVariant picked = searchForList(
        QStringLiteral(
            "SELECT CODIGO_ENTIDADE \"Código Entidade\",        NOME \"Nome\",                     "
            "         CPF_CNPJ \"CNPJ/CPF\",                      ID_ENTIDADE \"ID Entidade\"     "
            "       FROM VORDA_VEN.V_ENTIDADE                 WHERE ID_ENTIDADE NOT IN (SELECT "
            "X.ID_ENTIDADE FROM VORDA_VEN.PARAMETROS_AUTORIZA_XML X WHERE X.CODIGO_EMPRESA = ") +
            company() + QStringLiteral(")"),
        4, 2, 1);
    if (picked.isNull())
        return;
    addRowAtOnce(*m_downloadXml, [&picked](db::RecordSet& rs) {
        // Only the key is set; code, name and document number are added by downloadXmlBeforePost()
        // as the row is posted.
        rs.setValue(QStringLiteral("ID_ENTIDADE"), picked.toDouble());
    });
}

// Looks the entity up by the key in the row and copies what the grid shows, so the new line is
// readable without reading the list again.
void NotaFiscalEletronicaTab::downloadXmlBeforePost(db::RecordSet& rs) {
    db::Query q(rs.connection());
    // The document number is formatted by entity type, F or J; DECODE without a default gives null
    // for any other type.
    q.sql() = QStringList{
        QStringLiteral("SELECT CODIGO_ENTIDADE,"),
        QStringLiteral("       NOME,"),
        QStringLiteral("       SUBSTR(DECODE(TIPO_ENTIDADE, 'F', VORDA.FORMATA_CPF(CPF_CNPJ), 'J', "
                       "VORDA.FORMATA_CNPJ((CPF_CNPJ))), 1, 19) CPF_CNPJ, "),
        QStringLiteral("       TIPO_ENTIDADE"),
        QStringLiteral(" FROM VORDA_VEN.ENTIDADE"),
        QStringLiteral("WHERE ID_ENTIDADE = :id_entidade"),
        QStringLiteral("ORDER BY CODIGO_ENTIDADE"),
    };
    q.setParam(QStringLiteral("id_entidade"), rs.value(QStringLiteral("ID_ENTIDADE")));
    q.open();
    // An unknown id does not stop the post; the row goes on with its display columns as they were.
    if (q.isEmpty())
        return;
    for (const char* field : {"CODIGO_ENTIDADE", "NOME", "CPF_CNPJ"})
        rs.setValue(QString::fromLatin1(field), q.value(QString::fromLatin1(field)));
}

void NotaFiscalEletronicaTab::btnExcluiDownloadXmlClick() {
    db::RecordSet& rs = *m_downloadXml;
    // Checked before the question, so the user is not made to confirm when there is no row to
    // delete.
    if (!rs.isOpen() || rs.isEmpty() || rs.currentRow() < 0)
        return;
    if (!confirmed(kDeleteQuestion))
        return;
    db::deleteCurrentRecord(rs);
}

} // namespace editor::faturamento
