/*
 * Finds which settings a save changes, writes them to the history table and reads them back for
 * display. changesOfRow compares the row with its old values, and record turns the result into one
 * PL/SQL block. readHistory returns the rows as text, which historyValue converts back by the
 * column's Oracle type and codeDescriptions matches to descriptions. storedText fixes the text
 * form that writing, reading and matching share, so a change to it also affects entries already
 * stored.
 */
#include "ChangeHistory.h"

#include "ParametrosCatalog.h"
#include "SettingText.h"
#include "SettingsComparison.h"
#include "db/DatabaseError.h"
#include "db/Query.h"

#include <QDate>

namespace parametros {

namespace {

// Separates a database without the history table, which is tolerated, from the other errors, which
// the callers throw on.
bool missingTable(const QString& message) {
    // The embedded database reports a missing table as Oracle does.
    return message.contains(QLatin1String("ORA-00942"));
}

} // namespace

std::vector<SettingChange> changesOfRow(const db::RecordSet& rs, bool newRow) {
    std::vector<SettingChange> changes;
    const ParametrosCatalog& catalog = ParametrosCatalog::instance();
    for (const StoredColumn& c : catalog.stored()) {
        if (c.name == QLatin1String("CODIGO_EMPRESA"))
            continue;
        const int f = rs.fieldIndex(c.name);
        // A catalogue column the record set does not carry cannot be compared, so it is left out.
        if (f < 0)
            continue;
        const QVariant after = rs.value(f);
        // A new row has no old value; comparing with null leaves only the settings that were given
        // one.
        const QVariant before = newRow ? QVariant() : rs.oldValue(f);
        if (!sameStoredValue(before, after))
            changes.push_back({c.name, before, after});
    }
    return changes;
}

QString ChangeHistory::storedText(const QVariant& value) {
    if (isBlankValue(value))
        return {};
    if (isNumberValue(value)) {
        const double d = value.toDouble();
        // Fifteen significant digits drop binary rounding noise: 0.1 + 0.2 is kept as 0.3, and
        // 12.50 as 12.5.
        return QString::number(d, 'g', 15);
    }
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toString(Qt::ISODate);
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(Qt::ISODate);
    return value.toString();
}

// Builds one insert per change, with binds numbered from 1; EMPRESA is shared by all of them. The
// count must be at least 1, because PL/SQL does not accept a loop with no statement in it.
QString ChangeHistory::statementFor(int count) {
    // The loop reads the server's clock once, so every change of a save carries the same moment.
    QString block = QStringLiteral("begin\n  for h in (select sysdate agora from dual) loop\n");
    for (int i = 1; i <= count; ++i)
        block +=
            QStringLiteral("    insert into vorda_ven.parametros_historico (id_parametros_historico, "
                           "codigo_empresa, coluna, valor_anterior, valor_novo, usuario, data_alteracao) "
                           "values (vorda_ven.sq_parametros_historico.nextval, :EMPRESA, :COLUNA_%1, "
                           ":ANTERIOR_%1, :NOVO_%1, user, h.agora);\n")
                .arg(i);
    block += QStringLiteral("  end loop;\nend;");
    return block;
}

// Runs on the caller's connection and does not commit, so the entries stand or fall with the
// caller's transaction. Once the table is found missing, m_absent makes later calls on this object
// return at once.
void ChangeHistory::record(db::Connection& connection, double company,
                           const std::vector<SettingChange>& changes) {
    if (m_absent || changes.empty())
        return;
    db::Query q(connection);
    q.add(statementFor(int(changes.size())));
    q.setParam(QStringLiteral("EMPRESA"), company);
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const SettingChange& c = changes[i];
        // The bind suffix is one above the index, to match the numbering in statementFor.
        const QString n = QString::number(i + 1);
        const bool secret = isSecret(c.column);
        q.setParam(QStringLiteral("COLUNA_") + n, c.column);
        // A password's change is worth knowing; its value is not for anyone to read.
        q.setParam(QStringLiteral("ANTERIOR_") + n, secret ? QString() : storedText(c.before));
        q.setParam(QStringLiteral("NOVO_") + n, secret ? QString() : storedText(c.after));
    }
    try {
        q.execSql();
    } catch (const db::DatabaseError& e) {
        // Any other failure goes on to the caller, so a save does not pass as recorded when it was
        // not.
        if (!missingTable(e.message()))
            throw;
        m_absent = true;
    }
}

std::vector<HistoryEntry> readHistory(db::Connection& connection, double company) {
    std::vector<HistoryEntry> entries;
    db::Query q(connection);
    // Changes of one save share the same moment, so the id decides their order.
    q.add(QStringLiteral("select data_alteracao, usuario, coluna, valor_anterior, valor_novo"))
        .add(QStringLiteral("  from vorda_ven.parametros_historico"))
        .add(QStringLiteral(" where codigo_empresa = :EMPRESA"))
        .add(QStringLiteral(" order by data_alteracao desc, id_parametros_historico desc"));
    q.setParam(QStringLiteral("EMPRESA"), company);
    try {
        q.open();
    } catch (const db::DatabaseError& e) {
        if (missingTable(e.message()))
            return entries;
        throw;
    }
    for (q.first(); !q.eof(); q.next())
        entries.push_back({q.value(0).toDateTime(), q.asString(QStringLiteral("USUARIO")),
                           q.asString(QStringLiteral("COLUNA")), q.asString(QStringLiteral("VALOR_ANTERIOR")),
                           q.asString(QStringLiteral("VALOR_NOVO"))});
    return entries;
}

// The reverse of storedText, guided by the catalogue's type. Text that does not parse, or that
// belongs to a column the catalogue does not know, is returned as it was kept, so an odd entry can
// still be shown.
QVariant historyValue(const QString& column, const QString& kept) {
    if (kept.isEmpty())
        return {};
    const StoredColumn* c = ParametrosCatalog::instance().findStored(column);
    if (!c)
        return kept;
    // The prefix test also covers types with a precision, such as NUMBER(10,2).
    if (c->oracleType.startsWith(QLatin1String("NUMBER"))) {
        bool ok = false;
        const double d = kept.toDouble(&ok);
        return ok ? QVariant(d) : QVariant(kept);
    }
    if (c->oracleType == QLatin1String("DATE")) {
        const QDateTime dt = QDateTime::fromString(kept, Qt::ISODate);
        return dt.isValid() ? QVariant(dt) : QVariant(kept);
    }
    return kept;
}

QString codeDescriptionKey(const QString& column, const QString& kept) {
    // The line break keeps the parts apart: without it, column AB with value C would give the same
    // key as column A with value BC.
    return column + QLatin1Char('\n') + kept;
}

// Works in two passes: first gathers the distinct values of each code column, then queries that
// column's description table once. A code the table does not hold has no entry in the result, so
// callers must expect a missing key.
QHash<QString, QString> codeDescriptions(db::Connection& connection,
                                         const std::vector<HistoryEntry>& entries) {
    QHash<QString, QStringList> wanted; // column → kept values
    for (const HistoryEntry& e : entries) {
        const DerivedColumn* d = describingColumn(e.column);
        if (!d || (d->kind != DerivedKind::Lookup && d->kind != DerivedKind::LookupOrText &&
                   d->kind != DerivedKind::Company))
            continue;
        // Both sides of a change need a description; an empty text stands for null and has none.
        for (const QString& v : {e.before, e.after})
            if (!v.isEmpty() && !wanted[e.column].contains(v))
                wanted[e.column] << v;
    }
    QHash<QString, QString> found;
    for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
        // Not null here, since only columns that have a describing column were put in `wanted`.
        const DerivedColumn* d = describingColumn(it.key());
        const StoredColumn* c = ParametrosCatalog::instance().findStored(it.key());
        const bool numeric = c && c->oracleType.startsWith(QLatin1String("NUMBER"));
        // Names come from the catalogue; the values travel as binds.
        db::Query q(connection);
        // Three values give ":V1, :V2, :V3", one bind per value.
        QStringList binds;
        for (int i = 0; i < it.value().size(); ++i)
            binds << QStringLiteral(":V%1").arg(i + 1);
        q.add(QStringLiteral("select %1 chave, %2 descricao from %3 where %1 in (%4)")
                  .arg(d->sourceKey, d->sourceColumn, d->sourceTable, binds.join(QStringLiteral(", "))));
        for (int i = 0; i < it.value().size(); ++i) {
            const QVariant v = historyValue(it.key(), it.value()[i]);
            q.setParam(QStringLiteral("V%1").arg(i + 1),
                       numeric ? QVariant(v.toDouble()) : QVariant(it.value()[i]));
        }
        q.open();
        for (q.first(); !q.eof(); q.next())
            found.insert(codeDescriptionKey(it.key(), ChangeHistory::storedText(q.value(0))),
                         q.asString(QStringLiteral("DESCRICAO")));
    }
    return found;
}

} // namespace parametros
