#pragma once

#include "db/Connection.h"
#include "db/RecordSet.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

// Small recurring database questions every screen asks. Each runs one throw-away query on the
// given connection (the session's main connection) and frees it on every path.
namespace host {

QString RetornaUsuario(db::Connection& c);
// First column of the first row as text (a null column gives an empty text); null when no row.
// Tabela, Campo, CampoChave and Condicao are program fragments; only Chave is bound.
QVariant RetornaDescricao(db::Connection& c, const QString& Tabela, const QString& Campo,
                          const QString& CampoChave, const QString& Condicao, const QVariant& Chave);
QVariant LeConfiguracao(db::Connection& c, const QString& coluna);
QVariant RetornaEmpresa(db::Connection& c);
double ProximoSequencial(db::Connection& c, const QString& sequencia);
QDateTime DataHoraServidor(db::Connection& c);
bool RegistroAlterado(const db::RecordSet* dataSet);
QString SubstituiTexto(const QString& texto, const QString& busca, const QString& substituto);
QString NomeEstacao();
bool CategoriaPedidoAtiva(db::Connection& c, double sequencialCategoria);
int EntidadeAtiva(db::Connection& c, double id_entidade);
double LayoutExpAtivo(db::Connection& c, double id_layout_exp);
double TextoParaNumero(const QString& texto, double padrao);
double HoraParaFracao(const QString& hora);

// The statement text RetornaDescricao runs (one line, or two with a condition).
QStringList retornaDescricaoSql(const QString& Tabela, const QString& Campo, const QString& CampoChave,
                                const QString& Condicao);

} // namespace host
