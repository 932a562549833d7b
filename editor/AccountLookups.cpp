/*
 * Composes the SQL that searches accounts and cost objects, and runs the queries that decide
 * whether an account narrows the cost objects. Both the cost-object search and the check of a
 * typed code append the text of costObjectRestriction to their own WHERE, so one rule serves the
 * two. Nothing is kept between calls: the editor supplies its flags and, through MainTable, the
 * connection, so MainTable must be set before either is called.
 */
#include "AccountLookups.h"

#include "TF_ParametrosVendaDetalhe.h"
#include "db/Query.h"
#include "host/SharedRoutines.h"
#include "parametros/ConsistencyChecks.h"

#include <QStringList>

namespace editor::accounts {

// The result is pasted into SQL, so it passes through toLongLong to hold only a whole number; a
// value that does not convert gives "0".
QString sessionCompany(db::Connection& c) {
    return QString::number(host::RetornaEmpresa(c).toLongLong());
}

// With company 7, an account passes if its CODIGO_EMPRESA is 7 or belongs to a FILIAL row whose
// CODIGO_EMPRESA_FILIAL is 7.
QString accountCondition(const QString& company) {
    return QStringList{
        QStringLiteral(" ATIVA = 1"),
        QStringLiteral("AND VISIVEL_FINANCEIRO = 1"),
        QStringLiteral("AND ((CODIGO_EMPRESA = ") + company + QStringLiteral(") OR"),
        QStringLiteral("(CODIGO_EMPRESA IN (SELECT E.CODIGO_EMPRESA"),
        QStringLiteral("FROM VORDA_FIS.FILIAL E"),
        QStringLiteral("WHERE E.CODIGO_EMPRESA_FILIAL = ") + company + QStringLiteral(" )))"),
        QStringLiteral("AND VORDA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CODIGO_CONTA_CONTABIL) = 0")}
        .join(u' ');
}

// Repeats the tests of accountCondition under the alias CC. Change both together, or the search
// will offer accounts that the condition rejects.
QString accountSearchSql(const QString& company) {
    return QStringList{
        QStringLiteral(" SELECT CC.DESCRICAO \"Descrição\", CC.CONTA \"Conta\""),
        QStringLiteral("FROM VORDA_FIS.CONTA_CONTABIL CC"),
        QStringLiteral("WHERE CC.ATIVA = 1"),
        QStringLiteral("AND CC.VISIVEL_FINANCEIRO = 1"),
        QStringLiteral("AND ((CC.CODIGO_EMPRESA = ") + company + QStringLiteral(") OR"),
        QStringLiteral("(CODIGO_EMPRESA IN (SELECT E.CODIGO_EMPRESA"),
        QStringLiteral("FROM VORDA_FIS.FILIAL E"),
        QStringLiteral("WHERE E.CODIGO_EMPRESA_FILIAL = ") + company + QStringLiteral(" )))"),
        QStringLiteral("AND VORDA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0")}
        .join(u' ');
}

QString costObjectRestriction(db::Connection& c, const QString& company, const QVariant& account) {
    db::Query q(c);
    q.sql() = parametros::contaComCentroCustoSql(company, true);
    q.setParam(QStringLiteral("CONTA"), account);
    q.open();
    // An account not found has no cost centre: any object will do.
    if (q.isEmpty() || q.asInteger(QStringLiteral("POSSUI_CENTRO_CUSTO")) != 1)
        return QString();
    // The account arrives as its CONTA, but the binding table is keyed by CODIGO_CONTA_CONTABIL,
    // so the key is taken from the row found.
    const QVariant code = q.value(QStringLiteral("CODIGO_CONTA_CONTABIL"));
    db::Query bound(c);
    bound.sql() = QStringList{QStringLiteral("SELECT 1 FROM vorda_fis.conta_contabil_objeto_custo co   "),
                              QStringLiteral(" WHERE co.codigo_conta_contabil = :CODIGO_CONTA_CONTABIL ")};
    bound.setParam(QStringLiteral("CODIGO_CONTA_CONTABIL"), code);
    bound.open();
    // Without this exit, the EXISTS below would match no cost object for an account that has none
    // bound.
    if (bound.isEmpty())
        return QString();
    // The text opens with AND and names the alias o, so the receiving query needs a WHERE and that
    // alias on OBJETO_CUSTO. The key is written in as a number, leaving the caller no extra
    // parameter to set.
    return QStringLiteral("   AND EXISTS (SELECT 1 FROM vorda_fis.conta_contabil_objeto_custo co "
                          "                WHERE co.codigo_objeto_custo = o.codigo_objeto_custo  "
                          "                  AND co.codigo_conta_contabil = ") +
           QString::number(code.toLongLong()) + QStringLiteral(")");
}

QString costObjectSearchSql(const TF_ParametrosVendaDetalhe& editor, const QVariant& account) {
    QString sql = QStringLiteral("SELECT o.Descricao \"Descrição\", o.Codigo_Objeto_Custo \"Código\" FROM "
                                 "VORDA_GER.OBJETO_CUSTO o WHERE o.Ativo = 1 ");
    if (editor.PlanoContasUnificado == 1) {
        db::Connection& c = editor.MainTable->connection();
        sql += costObjectRestriction(c, sessionCompany(c), account);
    }
    return sql;
}

std::optional<QVariant> costObjectDescription(const TF_ParametrosVendaDetalhe& editor,
                                              const QVariant& account, const QVariant& costObject) {
    db::Connection& c = editor.MainTable->connection();
    QString sql = QStringLiteral("SELECT O.Descricao \"Descrição\", O.Codigo_Objeto_Custo \"Código\" FROM "
                                 "VORDA_GER.OBJETO_CUSTO O WHERE O.CODIGO_OBJETO_CUSTO = "
                                 ":CODIGO_OBJETO_CUSTO and  O.Ativo = 1 ");
    // With VerificaContaObjetoCusto off, a typed code outside the account's bound objects is
    // accepted, though the search still leaves it out.
    if (editor.PlanoContasUnificado == 1 && editor.VerificaContaObjetoCusto)
        sql += costObjectRestriction(c, sessionCompany(c), account);
    db::Query q(c);
    q.add(sql);
    q.setParam(QStringLiteral("CODIGO_OBJETO_CUSTO"), costObject);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    // Column 0 is the description, so it must stay first in the SELECT. A null description still
    // counts as found: test the optional, not the QVariant.
    return q.value(0);
}

const QString& costObjectRefusedMessage() {
    static const QString text = QStringLiteral(
        "O \"Objeto Custo\" informado não pode ser usado para a \"Conta Contábil\" informada.");
    return text;
}

const QString& costObjectNotFoundMessage() {
    static const QString text = QStringLiteral("Objeto Custo não encontrado, por favor, verifique!");
    return text;
}

} // namespace editor::accounts
