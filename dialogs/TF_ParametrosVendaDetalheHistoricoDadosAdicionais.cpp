/*
 * Lists the logged versions of a company's DADOS_ADICIONAIS_DANFE field and copies the chosen one
 * into a memo of the caller. The caller names the memo with setDestino and loads the list with
 * abreHistorico before mostra sets the lock and shows the dialog. Grid, preview box and
 * B_GravaClick all work on the record set's current row, so the text previewed is the text
 * returned.
 */
#include "TF_ParametrosVendaDetalheHistoricoDadosAdicionais.h"

#include "framework/BoundWidgets.h"
#include "framework/DBGrid.h"

#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString kVersao = QStringLiteral("VERSAO");
} // namespace

TF_ParametrosVendaDetalheHistoricoDadosAdicionais::TF_ParametrosVendaDetalheHistoricoDadosAdicionais(
    db::Connection& connection, QWidget* parent)
    : TCF_DetailGridXE(parent), Q_historico(std::make_unique<db::RecordSet>(connection)) {
    setObjectName(QStringLiteral("F_ParametrosVendaDetalheHistoricoDadosAdicionais"));
    setWindowTitle(QStringLiteral("Detalhe Vendas  Histórico Dados Adicionais"));
    B_Novo->hide();
    Novo1->setVisible(false);
    B_Grava->setText(QStringLiteral("&Retornar Observação para o Valor Selecionado"));
    B_Grava->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The long caption is shown whole.
    B_Grava->setFixedWidth(B_Grava->fontMetrics().horizontalAdvance(B_Grava->text().remove(u'&')) + 16);

    db::RecordSet& q = *Q_historico;
    q.setObjectName(QStringLiteral("Q_historico"));
    // The log identifies the record by a text key: for company 5 the expression gives
    // 'CODIGO_EMPRESA: 5', which CHAVE_TABELA must equal exactly.
    q.setSql(QStringList{QStringLiteral(" SELECT /*PRG 8882*/ "), QStringLiteral("               USUARIO, "),
                         QStringLiteral("               DATA_ALTERACAO,"),
                         QStringLiteral("               SUBSTR(VALOR_ATUAL,1,255) VALOR_ANTERIOR,"),
                         QStringLiteral("               VALOR_ATUAL VERSAO"),
                         QStringLiteral("   FROM VORDA.PARAMETRO_LOG"),
                         QStringLiteral(" WHERE NOME_TABELA  = 'VORDA_VEN.PARAMETROS'"),
                         QStringLiteral("      AND NOME_CAMPO   = 'DADOS_ADICIONAIS_DANFE'"),
                         QStringLiteral("      AND CHAVE_TABELA = 'CODIGO_EMPRESA: '||:EMPRESA"),
                         QStringLiteral("  ORDER BY DATA_ALTERACAO DESC")});
    MainTable = &q;

    cxGrid = new framework::DBGrid(q,
                                   {{QStringLiteral("USUARIO"), QStringLiteral("Usuário")},
                                    {QStringLiteral("DATA_ALTERACAO"), QStringLiteral("Data Alteração")},
                                    {kVersao, QStringLiteral("Versão Anterior")}},
                                   ClientArea);
    cxGrid->setObjectName(QStringLiteral("cxGrid"));
    cxGrid->horizontalHeader()->resizeSection(0, 110);
    cxGrid->horizontalHeader()->resizeSection(1, 140);
    cxGrid->setWordWrap(false);
    // Goes through the button instead of calling B_GravaClick, because click() does nothing on a
    // disabled button and the read-only lock therefore holds here too.
    connect(cxGrid, &QAbstractItemView::doubleClicked, this, [this] { B_Grava->click(); });

    // The selected version whole, as the grid's cell shows only its start.
    mmVersao = new QPlainTextEdit(ClientArea);
    mmVersao->setObjectName(QStringLiteral("mmVersao"));
    mmVersao->setReadOnly(true);
    mmVersao->setFixedSize(436, 160);
    mmVersao->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Clears the preview when the list is closed or empty, so no text of an earlier company stays
    // visible.
    const auto showVersion = [this] {
        const db::RecordSet& h = *Q_historico;
        mmVersao->setPlainText(h.isOpen() && !h.isEmpty() ? h.asString(kVersao) : QString());
    };
    connect(&q, &db::RecordSet::currentChanged, this, showVersion);
    // Connected as well as currentChanged so that the preview also follows a reloaded list.
    connect(&q, &db::RecordSet::layoutReset, this, showVersion);

    auto* layout = new QVBoxLayout(ClientArea);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(cxGrid, 1);
    layout->addWidget(new QLabel(QStringLiteral("Versão Anterior")));
    layout->addWidget(mmVersao);
    FirstTabField = cxGrid;
    setFormSize(640, 480);
}

TF_ParametrosVendaDetalheHistoricoDadosAdicionais::~TF_ParametrosVendaDetalheHistoricoDadosAdicionais() =
    default;

void TF_ParametrosVendaDetalheHistoricoDadosAdicionais::abreHistorico(const QVariant& codigoEmpresa) {
    db::RecordSet& q = *Q_historico;
    q.close();
    // The number is turned into whole-number text to fit the log's key: a company held as 5.0
    // becomes "5". A null company gives empty text, so the key carries no number.
    q.setParam(QStringLiteral("EMPRESA"),
               codigoEmpresa.isNull() ? QString() : QString::number(codigoEmpresa.toLongLong()));
    q.open();
}

// The lock is set before showModal because the user can act as soon as the dialog is shown.
void TF_ParametrosVendaDetalheHistoricoDadosAdicionais::mostra(bool readOnly) {
    // A reader looks at the versions but takes none back.
    m_somenteLeitura = readOnly;
    B_Grava->setEnabled(!readOnly);
    Grava1->setEnabled(!readOnly);
    showModal();
}

void TF_ParametrosVendaDetalheHistoricoDadosAdicionais::B_GravaClick() {
    const db::RecordSet& q = *Q_historico;
    if (m_somenteLeitura || !q.isOpen() || q.isEmpty())
        return;
    // The pointer is null if no memo was set or the memo has since been destroyed; the dialog then
    // just closes.
    if (m_destino) {
        m_destino->setPlainText(q.asString(kVersao));
        // The record takes the text as typing would, so the editor knows it changed.
        m_destino->commit();
    }
    close();
}
