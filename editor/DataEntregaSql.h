#pragma once

#include <QString>
#include <QStringList>

// Statements of the delivery-date sub-tab of "Pedido", kept together so their texts can be read in
// one place. The company and the scope keys are always bound.
namespace editor::dataentrega {

// The weekly table of one scope: the general rows when all three scope keys are 0, else the rows
// of the region, line or window given.
QStringList tabelaHorariosSql();
// The tabs of the strip: "Geral", then the exceptions by kind (region, line, window) and name.
QStringList descricaoAbaSql();
// Stores the default week unless the company already has general rows; commits.
QStringList inserirDataEntregaGeralSql();
// Copies the company's general rows into a new exception scope; commits.
QStringList inserirExcecaoSql();
// Every weekly row of the company.
QString excluirTudoSql();
// The weekly rows of one exception, by the kind of exception ("R", "J", anything else: line).
QString excluirExcecaoSql(const QString& tipo);

// Searches of the exception candidates and of the exempt users; the company is a stored number.
QString pesquisaExcecaoSql(const QString& tipo, qint64 company);
QString pesquisaUsuarioSql(qint64 company);

} // namespace editor::dataentrega
