/*
 * Checks parameter values against the accounting, price table and current account tables, and
 * supplies SQL for account lookups. For the two account checks, the editor's query is reopened
 * with the new key, the record is put into edit mode, and applyCostObject fills, keeps or clears
 * the cost object and returns the state the editor should show. The queries and applyCostObject
 * are tied by column aliases such as possui_objeto_custo, so a rename must be made in both. The
 * price table check differs in that it shows a message and aborts the action.
 */
#include "ConsistencyChecks.h"

#include "db/Query.h"
#include "db/RecordSet.h"
#include "db/Values.h"
#include "framework/Abort.h"
#include "host/MessageService.h"

namespace parametros {

namespace {

// Select-list lines shared by both account queries. They need the account table under the alias c
// and end in a comma, so another column must follow. The decode reads the cost object's code only
// when the count is 1, because a scalar subquery that returns several rows is an error in Oracle.
// An account with three cost objects gives a count of 3 and a null code.
QStringList costObjectColumns() {
    return {QStringLiteral("       (SELECT COUNT(1) FROM vorda_fis.conta_contabil_objeto_custo co"),
            QStringLiteral(
                "         WHERE co.codigo_conta_contabil = c.codigo_conta_contabil) possui_objeto_custo,"),
            QStringLiteral("       decode((SELECT COUNT(1) FROM vorda_fis.conta_contabil_objeto_custo co"),
            QStringLiteral("                WHERE co.codigo_conta_contabil = c.codigo_conta_contabil),1,"),
            QStringLiteral(
                "              (SELECT co.codigo_objeto_custo FROM vorda_fis.conta_contabil_objeto_custo co"),
            QStringLiteral("                WHERE co.codigo_conta_contabil = c.codigo_conta_contabil),NULL) "
                           "codigo_objeto_custo,")};
}

bool isEditing(const db::RecordSet& record) {
    return record.isEditing();
}

// The three outcomes shared by both account checks, on the given cost-object columns.
CostObjectState applyCostObject(db::RecordSet& record, const db::RecordSet& account,
                                const QString& objectColumn, const QString& descriptionColumn) {
    // Without an account row both figures stay 0, which leads to the clearing at the end.
    const bool hasRow = !account.isEmpty();
    const double centroCusto = hasRow ? account.asFloat(QStringLiteral("possui_centro_custo")) : 0;
    const double objetos = hasRow ? account.asFloat(QStringLiteral("possui_objeto_custo")) : 0;
    // With exactly one cost object there is nothing to choose, so it is filled in.
    if (centroCusto == 1 && objetos == 1) {
        record.setValue(objectColumn, account.value(QStringLiteral("codigo_objeto_custo")));
        record.setValue(descriptionColumn, account.value(QStringLiteral("descricao")));
        return CostObjectState::FilledAndLocked;
    }
    // The account uses cost centres but has no single cost object: flag 1 with 0 or 3 objects ends
    // here. The record's values are left as they are for the user to decide.
    if (centroCusto != 0)
        return CostObjectState::Editable;
    record.clearValue(objectColumn);
    record.clearValue(descriptionColumn);
    return CostObjectState::ClearedAndLocked;
}

} // namespace

// Reaches the account through the commitment, then adds the cost object's description from outside
// the inner query. The (+) matters: codigo_objeto_custo is null when the account has no cost
// object or several, and a plain join would then drop the row. applyCostObject would take that for
// a missing account and clear the fields instead of leaving them editable.
QStringList contaContabilSql() {
    QStringList sql{QStringLiteral("SELECT /*PRG# 4512*/ Tmp.*,"), QStringLiteral("       o.descricao"),
                    QStringLiteral(" FROM("), QStringLiteral("SELECT e.codigo_empenho,"),
                    QStringLiteral("       c.possui_centro_custo,")};
    sql << costObjectColumns();
    sql << QStringLiteral("       c.codigo_conta_contabil,") << QStringLiteral("       c.conta")
        << QStringLiteral("  FROM vorda_ger.empenho e,")
        << QStringLiteral("       vorda_fis.conta_contabil c")
        << QStringLiteral(" WHERE e.Id_Conta_Contabil = c.codigo_conta_contabil")
        << QStringLiteral("   and e.codigo_empenho = :codigo_empenho") << QStringLiteral(")tmp,")
        << QStringLiteral(" vorda_ger.objeto_custo o")
        << QStringLiteral(" WHERE tmp.codigo_objeto_custo = o.codigo_objeto_custo (+)");
    return sql;
}

// Same shape as contaContabilSql, but finds the account by its number and company. The brackets
// around the OR keep the account number condition in force for both company branches. The bind
// codigo_empresa appears twice in the text and must be given before opening.
QStringList contaContabilAntSql() {
    QStringList sql{QStringLiteral("SELECT /*PRG# 5998*/ Tmp.*,"), QStringLiteral("       o.descricao"),
                    QStringLiteral(" FROM("), QStringLiteral("SELECT c.conta,"),
                    QStringLiteral("       c.possui_centro_custo,")};
    sql << costObjectColumns();
    sql << QStringLiteral("       c.codigo_conta_contabil")
        << QStringLiteral("  FROM vorda_fis.conta_contabil c") << QStringLiteral(" WHERE c.conta = :conta")
        << QStringLiteral("   AND ((c.codigo_empresa = :codigo_empresa) OR")
        << QStringLiteral("               (codigo_empresa IN (SELECT e.codigo_empresa")
        << QStringLiteral("                                     FROM vorda_fis.filial e")
        << QStringLiteral(
               "                                    WHERE e.codigo_empresa_filial = :codigo_empresa)))")
        << QStringLiteral(")tmp,") << QStringLiteral(" vorda_ger.objeto_custo o")
        << QStringLiteral(" WHERE tmp.codigo_objeto_custo = o.codigo_objeto_custo (+)");
    return sql;
}

CostObjectState verifica_conta_contabil(db::RecordSet& record, db::RecordSet& Q_ContaContabil,
                                        double codigoEmpenho) {
    // The query is closed and reopened so that its row belongs to the commitment just given, not
    // to the one read before.
    Q_ContaContabil.close();
    Q_ContaContabil.setParam(QStringLiteral("codigo_empenho"), codigoEmpenho);
    Q_ContaContabil.open();
    // The record must be in edit mode before its fields are written. This happens before the
    // outcome is known, so the record is in edit mode even when the result is Editable and nothing
    // is written.
    if (!isEditing(record))
        record.edit();
    return applyCostObject(record, Q_ContaContabil, QStringLiteral("OBJETO_CUSTO_ICMS"),
                           QStringLiteral("DESCRICAO_OBJETO_ICMS"));
}

CostObjectState verifica_conta_contabil_st_antecipado(db::RecordSet& record,
                                                      db::RecordSet& Q_ContaContabilAnt, double conta) {
    Q_ContaContabilAnt.close();
    Q_ContaContabilAnt.setParam(QStringLiteral("conta"), conta);
    Q_ContaContabilAnt.setParam(QStringLiteral("codigo_empresa"),
                                record.value(QStringLiteral("CODIGO_EMPRESA")).toDouble());
    Q_ContaContabilAnt.open();
    if (!isEditing(record))
        record.edit();
    // A number above 0 that matches no account empties the account code; for 0 or less the code
    // already in the record is left alone.
    if (conta > 0)
        record.setValue(QStringLiteral("CONTA_CONTABIL_ICMSST_ANT"),
                        Q_ContaContabilAnt.isEmpty()
                            ? QVariant()
                            : Q_ContaContabilAnt.value(QStringLiteral("codigo_conta_contabil")));
    return applyCostObject(record, Q_ContaContabilAnt, QStringLiteral("OBJETO_CUSTO_ICMSST_ANT"),
                           QStringLiteral("NOME_OBJETO_CST_ANT"));
}

// Puts each table on its own line, with carriage returns as line breaks. value(0) gives an empty
// text for an empty list, where an index would be out of range.
QString numeroTabelaRepetidoMessage(const QStringList& tabelas, bool descentralizada) {
    QString text = QStringLiteral("As Tabelas à seguir estão com número idênticos:\r-> ") + tabelas.value(0);
    for (qsizetype i = 1; i < tabelas.size(); ++i)
        text += QStringLiteral("\r-> ") + tabelas[i];
    text += QStringLiteral("\r\r");
    text += descentralizada
                ? QStringLiteral("Você não pode ter \"Tabelas de Preço\" com mesmo número na mesma "
                                 "Empresa marcando a opção \"Filtrar Tabela de Preço por Empresa\".")
                : QStringLiteral("Você não pode ter \"Tabelas de Preço\" com mesmo número "
                                 "desmarcando a opção \"Filtrar Tabela de Preço por Empresa\".");
    return text;
}

// Does nothing unless the record is being edited. The inner query counts the tables that share
// each number, and the outer one filters on that count, since an analytic function cannot stand in
// a WHERE. For tables numbered 10, 10 and 20 the counts are 2, 2 and 1, so the first two are
// listed.
void ExisteInconsistenciaNumeroTabela(db::RecordSet& record, bool descentralizada, double codigoEmpresa) {
    if (!isEditing(record))
        return;
    db::Query q(record.connection());
    q.add(QStringLiteral(
        "SELECT /*PRG#4512*/ *  FROM(        SELECT tb.codigo_empresa,               (tb.numero_tabela||' - "
        "'||tb.descricao) tabela,               COUNT(tb.numero_tabela) over(PARTITION BY tb.numero_tabela) "
        "qtd_tabelas          FROM vorda_ven.tabela_preco tb         WHERE tb.codigo_empresa = "
        "decode(:descentralizada,1,:codigo_empresa,tb.codigo_empresa)       ) WHERE qtd_tabelas > 1"));
    // The decode in the query tests for 1: then only the given company's tables are read. With 0
    // it compares each table's company with itself, so the company does not restrict the rows.
    q.setParam(QStringLiteral("descentralizada"), qint64(descentralizada ? 1 : 0));
    q.setParam(QStringLiteral("codigo_empresa"), codigoEmpresa);
    q.open();
    if (q.isEmpty())
        return;
    QStringList tabelas;
    for (q.first(); !q.eof(); q.next())
        tabelas << q.asString(QStringLiteral("tabela"));
    // The message has to come before Abort, which ends the action and tells the user nothing
    // itself.
    host::showMessage(host::MessageKind::Warning, QStringLiteral(".:: Advertência ::."),
                      numeroTabelaRepetidoMessage(tabelas, descentralizada));
    framework::Abort();
}

double retornaContaCorrente(db::Connection& connection, double P_Empresa, double P_NumeroConta) {
    db::Query q(connection);
    q.add(QStringLiteral("SELECT SEQUENCIAL_CONTA_CORRENTE  "));
    q.add(QStringLiteral("  FROM VORDA_FIN.CONTA_CORRENTE   "));
    q.add(QStringLiteral(" WHERE NUMERO_CONTA    = :CONTA   "));
    q.add(QStringLiteral("   AND CODIGO_EMPRESA  = :EMPRESA "));
    q.setParam(QStringLiteral("CONTA"), P_NumeroConta);
    q.setParam(QStringLiteral("EMPRESA"), P_Empresa);
    q.open();
    // Only one row is read, and 0 tells the caller that no account matched.
    return q.isEmpty() ? 0 : q.value(0).toDouble();
}

QString contaDaEmpresaCondition(double codigoEmpresa) {
    // A number written by the program, never the user's text.
    const QString empresa = QString::number(qint64(codigoEmpresa));
    // The number fills both places marked %1. The text has an OR at its top level, so it needs
    // brackets around it when joined to other conditions with AND.
    return QStringLiteral("CODIGO_EMPRESA = %1 OR CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM "
                          "VORDA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = %1)")
        .arg(empresa);
}

// The company goes into the text in two places, so CONTA is the one parameter left to set.
// `withAccountCode` changes the select list only; the conditions on the account are the same
// either way.
QStringList contaComCentroCustoSql(const QString& company, bool withAccountCode) {
    return {withAccountCode ? QStringLiteral("SELECT POSSUI_CENTRO_CUSTO, CODIGO_CONTA_CONTABIL    ")
                            : QStringLiteral("SELECT POSSUI_CENTRO_CUSTO    "),
            QStringLiteral("   FROM VORDA_FIS.CONTA_CONTABIL CC "),
            QStringLiteral("  WHERE CC.ATIVA = 1 "),
            QStringLiteral("    AND CC.VISIVEL_FINANCEIRO = 1 "),
            QStringLiteral("    AND ((CC.CODIGO_EMPRESA =  ") + company + QStringLiteral(") OR    "),
            QStringLiteral("    (CODIGO_EMPRESA IN (SELECT E.CODIGO_EMPRESA   "),
            QStringLiteral("                          FROM VORDA_FIS.FILIAL E   "),
            QStringLiteral("                         WHERE E.CODIGO_EMPRESA_FILIAL =  ") + company +
                QStringLiteral(" ))) "),
            QStringLiteral("                           AND "
                           "VORDA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0 "),
            QStringLiteral("    AND CC.CONTA = :CONTA ")};
}

} // namespace parametros
