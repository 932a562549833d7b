/*
 * Generates the SELECT that reads the parameters table with its derived columns, in one form for
 * Oracle and one for SQLite. A query object turns the catalogue's derived columns into SQL
 * expressions once, registering the joins they need, and the two writers then only read that
 * shared plan. The Oracle form joins each source directly; the embedded form first gathers the
 * joins into materialized groups and reads the derived columns from them by name. Both keep the
 * same column order, row conditions and sort. The unfiltered texts are built once and kept, while
 * filtered ones are built on each call.
 */
#include "MainTableSql.h"

#include "ParametrosCatalog.h"

#include <QStringList>
#include <map>
#include <vector>

namespace parametros {

namespace {

// SQLite joins at most 64 tables; a group view holds PARAMETROS and at most 49 lookups.
constexpr int maxLookupsPerGroup = 49;

const QString baseTable = QStringLiteral("VORDA_VEN.PARAMETROS");
// UNIDADE may hold several rows of one company: read one link per company.
const QString unidadeView = QStringLiteral("(SELECT U.CODIGO_EMPRESA, MAX(U.DBLINK) DBLINK"
                                           " FROM VORDA.UNIDADE U GROUP BY U.CODIGO_EMPRESA)");

// Makes an SQL text literal, doubling inner quotes: a'b becomes 'a''b'.
QString quoted(const QString& text) {
    QString escaped = text;
    escaped.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

// An account of the companies of which the row's company is a branch (the host's FILIAL subquery,
// as it writes it). Kept apart from the row's own company so that the company drives the search: an
// account number repeats in every company, and testing each account of a number grows with the square
// of the companies.
QString accountOfHeadCompanies(const QString& select, const QString& account, const QString& recordColumn) {
    // The result is a subquery in its own parentheses that refers to the outer row as P, so it
    // fits only where that alias is in scope. The select text must use the alias passed as
    // `account`.
    return QStringLiteral("(SELECT ") + select + QStringLiteral(" FROM VORDA_FIS.CONTA_CONTABIL ") + account +
           QStringLiteral(" WHERE ") + account + QStringLiteral(".CONTA = P.") + recordColumn +
           QStringLiteral(" AND ") + account +
           QStringLiteral(".CODIGO_EMPRESA IN (\n"
                          "SELECT E.CODIGO_EMPRESA\n"
                          "FROM VORDA_FIS.FILIAL E\n"
                          "WHERE E.CODIGO_EMPRESA_FILIAL = P.CODIGO_EMPRESA ))");
}

QString accountFilter() {
    // A row passes in three ways: its account is null or 0, the account exists in its own company,
    // or it exists in a company of which it is a branch. Any other row is left out of the result.
    return QStringLiteral("((NVL(P.MULTICTE_CONTA_CONTABIL,0) = 0) OR EXISTS (SELECT 1 FROM "
                          "VORDA_FIS.CONTA_CONTABIL CC WHERE CC.CONTA = P.MULTICTE_CONTA_CONTABIL AND "
                          "CC.CODIGO_EMPRESA = "
                          "P.CODIGO_EMPRESA) OR EXISTS ") +
           accountOfHeadCompanies(QStringLiteral("1"), QStringLiteral("CC"),
                                  QStringLiteral("MULTICTE_CONTA_CONTABIL")) +
           QLatin1Char(')');
}

// One account per row, the row's own company's first, so an account number kept by both the
// company and a head company never lists the row twice.
QString accountDescription(const DerivedColumn& c) {
    const QString from = QStringLiteral("FROM ") + c.sourceTable + QStringLiteral(" CA WHERE CA.") +
                         c.sourceKey + QStringLiteral(" = P.") + c.recordColumn;
    const QString own = from + QStringLiteral(" AND CA.CODIGO_EMPRESA = P.CODIGO_EMPRESA");
    // Without an account of its own, one of the companies of which it is a branch.
    return QStringLiteral("CASE WHEN EXISTS (SELECT 1 ") + own + QStringLiteral(") THEN (SELECT MAX(CA.") +
           c.sourceColumn + QStringLiteral(") ") + own + QStringLiteral(") ELSE ") +
           accountOfHeadCompanies(QStringLiteral("MAX(CA.") + c.sourceColumn + QLatin1Char(')'),
                                  QStringLiteral("CA"), c.recordColumn) +
           QStringLiteral(" END");
}

const QString permittedCompanies =
    QStringLiteral("P.CODIGO_EMPRESA IN (SELECT X.CODIGO_EMPRESA FROM VORDA.EMPRESAS_PERMITIDAS X)");

// A joined source row: table (or view text), its key column and what the key must equal.
struct Lookup {
    QString table;
    QString key;
    QString equals; // "P.COLUMN" or "<alias>.CODIGO_EMPRESA"
    QString alias;
    int parent = -1; // lookup whose alias `equals` refers to
};

// The constructor fills the lookups and expressions; after that the object is constant, and alias
// and group numbers stay the same from one text to the next.
class MainTableQuery {
public:
    MainTableQuery() : m_catalog(ParametrosCatalog::instance()) {
        // Expression i belongs to derived column i of the catalogue. The other methods pair the
        // two lists by position, so each column must add exactly one entry, in this order.
        for (const DerivedColumn& c : m_catalog.derived())
            m_expressions.push_back(expressionOf(c));
    }

    QString oracle(const QString& rowFilter = {}, const QStringList& extraItems = {}) const {
        QStringList sql;
        sql << selectList(false, extraItems);
        sql << QStringLiteral("FROM ") + baseTable + QStringLiteral(" P");
        sql << QStringLiteral(",    VORDA_FIS.EMPRESA E");
        for (const Lookup& l : m_lookups)
            sql << QStringLiteral(",    ") + l.table + QLatin1Char(' ') + l.alias;
        sql << QStringLiteral("WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA");
        // The (+) stands on the lookup's side, so a parameters row with no match stays in the
        // result with nulls. A chained lookup is joined the same way, to its parent's alias
        // instead of P.
        for (const Lookup& l : m_lookups)
            sql << QStringLiteral("AND   ") + l.alias + QLatin1Char('.') + l.key + QStringLiteral(" (+) = ") +
                       l.equals;
        sql << QStringLiteral("AND   ") + permittedCompanies;
        sql << QStringLiteral("AND   ") + accountFilter();
        // The parentheses stop an OR inside the filter from bypassing the company and account
        // conditions before it.
        if (!rowFilter.isEmpty())
            sql << QStringLiteral("AND   (") + rowFilter + QLatin1Char(')');
        sql << QStringLiteral("ORDER BY P.CODIGO_EMPRESA");
        return sql.join(QLatin1Char('\n'));
    }

    QString embedded(const QString& rowFilter = {}, const QStringList& extraItems = {}) const {
        const std::vector<std::vector<int>> groups = lookupGroups();
        QStringList sql;
        // The first group opens the WITH clause and the others follow after a comma: WITH G1 AS …,
        // G2 AS …. With no lookups the loop adds nothing and the statement starts at SELECT.
        for (std::size_t g = 0; g < groups.size(); ++g)
            sql << (g == 0 ? QStringLiteral("WITH ") : QStringLiteral(", ")) + groupName(g) +
                       QStringLiteral(" AS MATERIALIZED (") + groupView(groups[g], rowFilter) +
                       QStringLiteral(")");
        sql << selectList(true, extraItems);
        sql << QStringLiteral("FROM ") + baseTable + QStringLiteral(" P");
        sql << QStringLiteral("JOIN VORDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA");
        // Each group has at most one row per company, keyed GK, so these joins neither drop nor
        // multiply parameters rows.
        for (std::size_t g = 0; g < groups.size(); ++g)
            sql << QStringLiteral("LEFT JOIN ") + groupName(g) + QLatin1Char(' ') + groupName(g) +
                       QStringLiteral(" ON ") + groupName(g) + QStringLiteral(".GK = P.CODIGO_EMPRESA");
        sql << QStringLiteral("WHERE ") + permittedCompanies;
        // The company and account conditions stand only in this outer query; the groups are
        // narrowed by the row filter alone.
        sql << QStringLiteral("AND   ") + accountFilter();
        if (!rowFilter.isEmpty())
            sql << QStringLiteral("AND   (") + rowFilter + QLatin1Char(')');
        sql << QStringLiteral("ORDER BY P.CODIGO_EMPRESA");
        return sql.join(QLatin1Char('\n'));
    }

private:
    struct Expression {
        QString sql;
        int lookup = -1; // the lookup it reads, -1 when it reads only P and E
    };

    // Returns the index of a join, adding it on first use. Columns that read the same table
    // through the same key and value share one join and one alias. The parent is not part of the
    // identity because `equals` already names the parent's alias.
    int lookupFor(const QString& table, const QString& key, const QString& equals, int parent = -1) {
        const QString id = table + QLatin1Char('|') + key + QLatin1Char('|') + equals;
        const auto it = m_lookupIndex.find(id);
        if (it != m_lookupIndex.end())
            return it->second;
        const int index = static_cast<int>(m_lookups.size());
        // The alias comes from the position, so the lookup at index 0 is L1. Callers hold indexes
        // rather than references, which a growing vector would invalidate.
        m_lookups.push_back({table, key, equals, QStringLiteral("L%1").arg(index + 1), parent});
        m_lookupIndex.emplace(id, index);
        return index;
    }

    Expression expressionOf(const DerivedColumn& c) {
        const QString record = QStringLiteral("P.") + c.recordColumn;
        switch (c.kind) {
        case DerivedKind::Company:
            return {QStringLiteral("E.") + c.sourceColumn};
        case DerivedKind::Lookup:
        case DerivedKind::Job: {
            const int l = lookupFor(c.sourceTable, c.sourceKey, record);
            return {m_lookups[l].alias + QLatin1Char('.') + c.sourceColumn, l};
        }
        // The fallback text appears both when no source row matches and when the matching row
        // holds null.
        case DerivedKind::LookupOrText: {
            const int l = lookupFor(c.sourceTable, c.sourceKey, record);
            return {QStringLiteral("NVL(") + m_lookups[l].alias + QLatin1Char('.') + c.sourceColumn +
                        QStringLiteral(", ") + quoted(c.extra) + QLatin1Char(')'),
                    l};
        }
        // Takes two steps: the record's warehouse gives a company, and that company gives the
        // link. The second lookup compares with the first one's alias, so it names the first as
        // its parent.
        case DerivedKind::DbLink: {
            const int warehouse = lookupFor(QStringLiteral("VORDA_MAT.ALMOXARIFADO"),
                                            QStringLiteral("CODIGO_ALMOXARIFADO"), record);
            const int unit =
                lookupFor(unidadeView, c.sourceKey,
                          m_lookups[warehouse].alias + QStringLiteral(".CODIGO_EMPRESA"), warehouse);
            // A null warehouse code gives null, while a code for which no link is found gives the
            // fallback text. A plain NVL would give the fallback in both cases.
            return {QStringLiteral("CASE WHEN ") + record + QStringLiteral(" IS NULL THEN NULL ELSE NVL(") +
                        m_lookups[unit].alias + QLatin1Char('.') + c.sourceColumn + QStringLiteral(", ") +
                        quoted(c.extra) + QStringLiteral(") END"),
                    unit};
        }
        case DerivedKind::Hour:
            return {QStringLiteral("SUBSTR(VORDA.CONVERTE_NUMERO_EM_HORAS(") + record +
                    QStringLiteral("),1,10)")};
        // Here `extra` is SQL and goes in as it stands; in the kinds with a fallback it is text
        // and gets quoted.
        case DerivedKind::Expression:
            return {c.extra};
        case DerivedKind::Account:
            return {accountDescription(c)};
        }
        return {};
    }

    QString selectList(bool grouped, const QStringList& extraItems) const {
        QStringList items;
        for (const StoredColumn& c : m_catalog.stored()) {
            // The NVL expression takes the column's own name again, so readers find it by that
            // name whether or not it is replaced.
            if (c.hasNullReplacement())
                items << QStringLiteral("NVL(P.") + c.name + QStringLiteral(", ") + c.nullReplacementSql() +
                             QStringLiteral(") ") + c.name;
            else
                items << QStringLiteral("P.") + c.name;
        }
        const std::vector<int> groupOf = grouped ? lookupGroupIndex() : std::vector<int>();
        const auto& derived = m_catalog.derived();
        for (std::size_t i = 0; i < derived.size(); ++i) {
            const Expression& e = m_expressions[i];
            // In the grouped form the lookup aliases are out of scope here, so the column is read
            // by name from its group, for example G2.NAME. Expressions without a lookup use P or E
            // and are written out in both forms.
            if (grouped && e.lookup >= 0)
                items << groupName(static_cast<std::size_t>(groupOf[static_cast<std::size_t>(e.lookup)])) +
                             QLatin1Char('.') + derived[i].name;
            else
                items << e.sql + QLatin1Char(' ') + derived[i].name;
        }
        // Extra items come last, so the positions of the catalogue's columns do not change.
        items << extraItems;
        return QStringLiteral("SELECT ") + items.join(QStringLiteral("\n,      "));
    }

    // Lookups in groups of at most maxLookupsPerGroup, a chained lookup in its parent's group.
    std::vector<std::vector<int>> lookupGroups() const {
        std::vector<std::vector<int>> groups;
        std::vector<int> roots;
        for (std::size_t i = 0; i < m_lookups.size(); ++i)
            if (m_lookups[i].parent < 0)
                roots.push_back(static_cast<int>(i));
        for (int root : roots) {
            // Gathers a root and the lookups that hang directly on it. One level is enough: the
            // only chained lookup is the one for the link, and its parent is always a root.
            std::vector<int> chain{root};
            for (std::size_t i = 0; i < m_lookups.size(); ++i)
                if (m_lookups[i].parent == root)
                    chain.push_back(static_cast<int>(i));
            // A chain is never split: with 48 lookups in the group a single one still fits, but a
            // chain of two would make 50 and opens a new group. For example, 120 unchained lookups
            // give groups of 49, 49 and 22.
            if (groups.empty() || groups.back().size() + chain.size() > maxLookupsPerGroup)
                groups.emplace_back();
            groups.back().insert(groups.back().end(), chain.begin(), chain.end());
        }
        return groups;
    }

    std::vector<int> lookupGroupIndex() const {
        // The reverse of lookupGroups(): for each lookup, the number of its group. Both start from
        // the same unchanging list, so the numbers agree with the group names written by
        // embedded().
        std::vector<int> groupOf(m_lookups.size(), -1);
        const auto groups = lookupGroups();
        for (std::size_t g = 0; g < groups.size(); ++g)
            for (int l : groups[g])
                groupOf[static_cast<std::size_t>(l)] = static_cast<int>(g);
        return groupOf;
    }

    static QString groupName(std::size_t g) { return QStringLiteral("G%1").arg(g + 1); }

    // One row per PARAMETROS row, keyed GK, carrying the derived columns read through its lookups.
    QString groupView(const std::vector<int>& lookups, const QString& rowFilter) const {
        std::vector<bool> inGroup(m_lookups.size(), false);
        for (int l : lookups)
            inGroup[static_cast<std::size_t>(l)] = true;
        QStringList items{QStringLiteral("P.CODIGO_EMPRESA GK")};
        const auto& derived = m_catalog.derived();
        for (std::size_t i = 0; i < derived.size(); ++i) {
            const Expression& e = m_expressions[i];
            // The column is named as in the catalogue, which is the name selectList() asks the
            // group for.
            if (e.lookup >= 0 && inGroup[static_cast<std::size_t>(e.lookup)])
                items << e.sql + QLatin1Char(' ') + derived[i].name;
        }
        QStringList sql;
        sql << QStringLiteral("SELECT ") + items.join(QStringLiteral(", "));
        sql << QStringLiteral("FROM ") + baseTable + QStringLiteral(" P");
        // A root stands before its chained lookup in the group, so the alias used in the later ON
        // condition has already been joined.
        for (int l : lookups) {
            const Lookup& k = m_lookups[static_cast<std::size_t>(l)];
            sql << QStringLiteral("LEFT JOIN ") + k.table + QLatin1Char(' ') + k.alias +
                       QStringLiteral(" ON ") + k.alias + QLatin1Char('.') + k.key + QStringLiteral(" = ") +
                       k.equals;
        }
        // Only the rows asked for: the group is materialized before the outer filter applies.
        if (!rowFilter.isEmpty())
            sql << QStringLiteral("WHERE ") + rowFilter;
        // One row per company even where a lookup key is not unique in its source.
        sql << QStringLiteral("GROUP BY P.CODIGO_EMPRESA");
        return sql.join(QLatin1Char('\n'));
    }

    const ParametrosCatalog& m_catalog;
    std::vector<Lookup> m_lookups;
    // Finds a lookup by its table, key and compared value, joined with "|".
    std::map<QString, int> m_lookupIndex;
    std::vector<Expression> m_expressions; // one per derived column, in catalogue order
};

const MainTableQuery& mainTableQuery() {
    // Built on the first call and shared afterwards; C++ makes this initialization happen once
    // even with several threads.
    static const MainTableQuery query;
    return query;
}

} // namespace

QString mainTableSelect(SqlDialect dialect) {
    const MainTableQuery& query = mainTableQuery();
    // The first call builds both texts, whichever dialect it asks for; later calls return the
    // stored ones.
    static const QString oracle = query.oracle();
    static const QString embedded = query.embedded();
    return dialect == SqlDialect::Oracle ? oracle : embedded;
}

QString mainTableSelect(SqlDialect dialect, const QString& rowFilter, const QStringList& extraItems) {
    const MainTableQuery& query = mainTableQuery();
    return dialect == SqlDialect::Oracle ? query.oracle(rowFilter, extraItems)
                                         : query.embedded(rowFilter, extraItems);
}

// A stored column without a null replacement is absent from the map, because the query selects it
// as a plain column.
QHash<QString, QString> mainTableExpressionTypes() {
    QHash<QString, QString> types;
    const ParametrosCatalog& catalog = ParametrosCatalog::instance();
    for (const StoredColumn& c : catalog.stored())
        if (c.hasNullReplacement())
            types.insert(c.name, c.oracleType);
    for (const DerivedColumn& c : catalog.derived())
        types.insert(c.name, c.oracleType);
    return types;
}

} // namespace parametros
