#pragma once

#include <QString>
#include <QVariant>
#include <optional>

class TF_ParametrosVendaDetalhe;

namespace db {
class Connection;
}

// The accounting account and the cost object of a payable distribution, as every tab that takes
// them checks and searches them: an account of the session's company (or of a company it is a branch
// of), and a cost object that, with the unified chart, the account may use.
namespace editor::accounts {

// The session's company, written as a number.
QString sessionCompany(db::Connection& c);

// The condition an account must meet, for RetornaDescricao on VORDA_FIS.CONTA_CONTABIL.
QString accountCondition(const QString& company);
// The account search.
QString accountSearchSql(const QString& company);

// The restriction of the cost objects to those bound to the account, empty when none applies (an
// account not found, without cost centre or without bound objects).
QString costObjectRestriction(db::Connection& c, const QString& company, const QVariant& account);

// The cost-object search, restricted by the account under the unified chart.
QString costObjectSearchSql(const TF_ParametrosVendaDetalhe& editor, const QVariant& account);

// The exit's look-up of a typed cost object: no value when the object may not be used (not found,
// inactive, or not bound to the account while the editor checks it); otherwise its description.
std::optional<QVariant> costObjectDescription(const TF_ParametrosVendaDetalhe& editor,
                                              const QVariant& account, const QVariant& costObject);

const QString& costObjectRefusedMessage();
const QString& costObjectNotFoundMessage();

} // namespace editor::accounts
