/*
 * Keeps the list of products that are exceptions to the weight confirmation of one company,
 * writing each addition and removal at once. The opener sets the company, opens the list and sets
 * the lock before the dialog is shown. An addition inserts the row first, then searches for a
 * product, translates its code to the internal sequential and posts. A guard cancels the row when
 * that path ends early. The list is reopened after a post to bring in the joined product columns.
 */
#include "TF_ParametrosVendaDetalheExcecoes.h"

#include "ImmediateList.h"

#include "db/RecordStore.h"
#include "framework/Abort.h"
#include "framework/DBGrid.h"
#include "framework/SearchDialog.h"
#include "framework/SearchStatement.h"
#include "host/SharedRoutines.h"

#include <QScopeGuard>
#include <QToolButton>

namespace {
const QString kId = QStringLiteral("ID_PARAMETRO_EXPEDICAO_TENDAL");
// Also used as the parameter name in abreLista, so it must match the placeholder in the list's
// SQL.
const QString kCompany = QStringLiteral("CODIGO_EMPRESA");
} // namespace

TF_ParametrosVendaDetalheExcecoes::TF_ParametrosVendaDetalheExcecoes(db::Connection& connection,
                                                                     QWidget* parent)
    : TCF_DetailGridXE(parent), Q_ParametrosProdutoExpedicao(std::make_unique<db::RecordSet>(connection)) {
    setObjectName(QStringLiteral("F_ParametrosVendaDetalheExcecoes"));
    setWindowTitle(QStringLiteral("Confirmação de Peso na Expedição de Tendal - Exceções"));

    db::RecordSet& q = *Q_ParametrosProdutoExpedicao;
    q.setObjectName(QStringLiteral("Q_ParametrosProdutoExpedicao"));
    // The exception row stores only SEQUENCIAL_PRODUTO; code and description are read from the
    // product table through the join and are named as joined in the settings below.
    q.setSql(QStringList{QStringLiteral("SELECT PR.CODIGO_PRODUTO "), QStringLiteral("      , PR.DESCRICAO"),
                         QStringLiteral("      , P.CODIGO_EMPRESA"),
                         QStringLiteral("      , P.SEQUENCIAL_PRODUTO"),
                         QStringLiteral("      , P.ID_PARAMETRO_EXPEDICAO_TENDAL"),
                         QStringLiteral("  FROM VORDA_VEN.PARAMETRO_EXPEDICAO_TENDAL  P ,"),
                         QStringLiteral("             VORDA_VEN.PRODUTO PR "),
                         QStringLiteral("WHERE P.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO "),
                         QStringLiteral("      AND P.CODIGO_EMPRESA   = :CODIGO_EMPRESA")});
    // Shared by later instances once built, so it must not hold anything that belongs to one
    // company.
    static const dialogs::ImmediateListSettings kList{
        .updateTable = QStringLiteral("VORDA_VEN.PARAMETRO_EXPEDICAO_TENDAL"),
        .key = kId,
        .joined = {QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("DESCRICAO")},
        .columns = {{QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("Produto")},
                    {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")}},
        .firstWidth = 80,
        .addName = QStringLiteral("btnAdicionarProduto"),
        .addHint = QStringLiteral("Inclui Matéria-Prima"),
        .removeName = QStringLiteral("btnExcluirProduto"),
        .removeHint = QStringLiteral("Exclui Matéria-Prima"),
        .width = 520,
        .height = 360};
    // The record set belongs to the dialog, so these handlers, which capture this, need no
    // clearing in the destructor.
    const auto list = dialogs::setUpImmediateList(
        *this, q, kList, [this](db::RecordSet& rs) { Q_ParametrosProdutoExpedicaoAfterInsert(rs); },
        [this] { btnAdicionarProdutoClick(); }, [this] { btnExcluirProdutoClick(); });
    DBGrid1 = list.grid;
    btnAdicionarProduto = list.add;
    btnExcluirProduto = list.remove;
}

TF_ParametrosVendaDetalheExcecoes::~TF_ParametrosVendaDetalheExcecoes() = default;

// The company has to be set before abreLista, which passes it to the query. exec blocks, and the
// dialog is destroyed when abrir returns.
void TF_ParametrosVendaDetalheExcecoes::abrir(QWidget* parent, db::Connection& connection,
                                              const QVariant& codigoEmpresa, bool readOnly) {
    TF_ParametrosVendaDetalheExcecoes dialog(connection, parent);
    dialog.setCodigoEmpresa(codigoEmpresa);
    dialog.abreLista();
    dialog.setSomenteLeitura(readOnly);
    dialog.exec();
}

void TF_ParametrosVendaDetalheExcecoes::setCodigoEmpresa(const QVariant& codigoEmpresa) {
    m_codigoEmpresa = codigoEmpresa;
}

void TF_ParametrosVendaDetalheExcecoes::abreLista() {
    db::RecordSet& q = *Q_ParametrosProdutoExpedicao;
    // The record set must be closed for the new company to take effect, as open then runs the
    // query again.
    q.close();
    // With a null company the equality in the query matches no row, so the list comes up empty.
    q.setParam(kCompany, m_codigoEmpresa);
    q.open();
}

// The click handlers rely on m_somenteLeitura; the two base class flags follow it in both
// directions.
void TF_ParametrosVendaDetalheExcecoes::setSomenteLeitura(bool on) {
    m_somenteLeitura = on;
    NO_Update = on;
    SaveObjectsNow = on;
}

// Gives a new row its company and its key from the sequence, so only the product is left for the
// add handler to set.
void TF_ParametrosVendaDetalheExcecoes::Q_ParametrosProdutoExpedicaoAfterInsert(db::RecordSet& rs) {
    rs.setValue(kCompany, m_codigoEmpresa);
    rs.setValue(kId, host::ProximoSequencial(rs.connection(),
                                             QStringLiteral("VORDA_VEN.SQ_PARAMETRO_EXPEDICAO_TENDAL")));
}

// Offers products of classification CCO that are not yet an exception in this company; one listed
// for another company still appears. The code must stay the first column, because the add handler
// asks for column 1 and looks the product up by it.
QString TF_ParametrosVendaDetalheExcecoes::searchStatement() const {
    return QStringList{QStringLiteral(" SELECT CODIGO_PRODUTO \"Código\" ,"),
                       QStringLiteral("DESCRICAO \"Descrição\""),
                       QStringLiteral("FROM VORDA_VEN.PRODUTO PR"),
                       QStringLiteral("WHERE PR.TIPO_CLASSIFICACAO = 'CCO'"),
                       QStringLiteral("AND NOT EXISTS (SELECT 1"),
                       QStringLiteral("FROM VORDA_VEN.PARAMETRO_EXPEDICAO_TENDAL P"),
                       QStringLiteral("WHERE PR.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO"),
                       QStringLiteral("AND P.CODIGO_EMPRESA"),
                       QStringLiteral("="),
                       framework::companyLiteral(m_codigoEmpresa),
                       QStringLiteral(" )")}
        .join(u' ');
}

void TF_ParametrosVendaDetalheExcecoes::btnAdicionarProdutoClick() {
    // Returns before the insert, so a locked dialog neither creates a row nor uses a sequence
    // value.
    if (m_somenteLeitura)
        return;
    db::RecordSet& q = *Q_ParametrosProdutoExpedicao;
    // The new row takes its sequence value now, whether or not a product is then chosen.
    q.insert();
    // Covers each way out from here: a cancelled search, or an Abort or other exception from the
    // lookup or the post. Without it the inserted row would stay pending in the list. After a
    // successful post it still runs, but by then abreLista has reopened the list.
    const auto dropUnposted = qScopeGuard([&q] { q.cancel(); });
    if (!F_PesquisaGlobalXE)
        framework::createSearchDialogs();
    const QVariant code = F_PesquisaGlobalXE->Open(searchStatement(), 1, 2, 1, pgWordSearch);
    if (code.isNull())
        return;
    // The search returns the product's visible code, while the table refers to products by
    // SEQUENCIAL_PRODUTO, so the code is translated here.
    const QVariant sequence = host::RetornaDescricao(q.connection(), QStringLiteral("VORDA_VEN.PRODUTO"),
                                                     QStringLiteral("SEQUENCIAL_PRODUTO"),
                                                     QStringLiteral("CODIGO_PRODUTO"), QString(), code);
    // A failed lookup stays null instead of becoming 0, which would look like a real product
    // reference.
    q.setValue(QStringLiteral("SEQUENCIAL_PRODUTO"),
               sequence.isNull() ? QVariant() : QVariant(sequence.toDouble()));
    dialogs::postNow(q);
    // The posted row carries no product code or description of its own; reading the list again
    // brings them in from the join.
    abreLista();
}

void TF_ParametrosVendaDetalheExcecoes::btnExcluirProdutoClick() {
    if (m_somenteLeitura)
        return;
    // Works on the open list directly; with no joined columns to fetch, no reopening follows as it
    // does after an addition.
    dialogs::removeNow(*Q_ParametrosProdutoExpedicao);
}
