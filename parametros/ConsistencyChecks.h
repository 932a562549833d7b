#pragma once

#include <QStringList>

namespace db {
class Connection;
class RecordSet;
} // namespace db

namespace parametros {

// The editor's record sets that describe the accounting account of a commitment (Q_ContaContabil,
// parameter codigo_empenho) and of the ICMS-ST advance payment (Q_ContaContabilAnt, parameters conta
// and codigo_empresa: the record's company or a company of which it is a branch).
QStringList contaContabilSql();
QStringList contaContabilAntSql();

// The account (by its number, parameter CONTA) with its cost-centre flag, among the active accounts
// visible to the financial module of the company or of one of its branches that have no child accounts;
// `company` is written into the text as a number. With `withAccountCode` the account's code is read too.
QStringList contaComCentroCustoSql(const QString& company, bool withAccountCode);

// How the editor shows the cost object after an account check: filled from the account's only cost
// object and locked, left as typed and open, or cleared and locked.
enum class CostObjectState { FilledAndLocked, Editable, ClearedAndLocked };

// Re-reads Q_ContaContabil for the commitment and sets OBJETO_CUSTO_ICMS / DESCRICAO_OBJETO_ICMS.
CostObjectState verifica_conta_contabil(db::RecordSet& record, db::RecordSet& Q_ContaContabil,
                                        double codigoEmpenho);

// Re-reads Q_ContaContabilAnt for the account number of the record's company and sets
// CONTA_CONTABIL_ICMSST_ANT (for a number above 0), OBJETO_CUSTO_ICMSST_ANT and NOME_OBJETO_CST_ANT.
CostObjectState verifica_conta_contabil_st_antecipado(db::RecordSet& record,
                                                      db::RecordSet& Q_ContaContabilAnt, double conta);

// When the record is being edited and price tables share a number (in the company when descentralizada,
// else across all companies): shows the list of them and ends the action silently.
void ExisteInconsistenciaNumeroTabela(db::RecordSet& record, bool descentralizada, double codigoEmpresa);

// The message ExisteInconsistenciaNumeroTabela shows for the tables found.
QString numeroTabelaRepetidoMessage(const QStringList& tabelas, bool descentralizada);

// The current-account key of the company's bank account number; 0 when there is none.
double retornaContaCorrente(db::Connection& connection, double P_Empresa, double P_NumeroConta);

// The restriction of an account lookup to the company or the companies of which it is a branch,
// as a condition on CODIGO_EMPRESA of vorda_fis.conta_contabil.
QString contaDaEmpresaCondition(double codigoEmpresa);

} // namespace parametros
