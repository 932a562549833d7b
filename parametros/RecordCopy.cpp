/*
 * Fills a row being inserted from another company's row, and reads the stored observation of a
 * company. The copy first asks the database which codes of the source row name rows owned by the
 * source company, then gathers the values to carry over, and only then sets them on the new row.
 * The catalogue supplies the columns and their keys, so the rules here are written as exclusions
 * from it. The observation has a function of its own because the copy walks MainTable's columns
 * only.
 */
#include "RecordCopy.h"

#include "ChangeHistory.h"
#include "ParametrosCatalog.h"
#include "SettingsComparison.h"
#include "db/DatabaseError.h"
#include "db/Query.h"

#include <QSet>
#include <algorithm>

namespace parametros {

namespace {

// Code tables whose rows carry the company they belong to.
struct OwnedTable {
    const char* table;
    const char* key;
};
constexpr OwnedTable kOwnedTables[] = {
    {"VORDA_MAT.ALMOXARIFADO", "CODIGO_ALMOXARIFADO"},
    {"VORDA_FIN.CONTA_CORRENTE", "SEQUENCIAL_CONTA_CORRENTE"},
    {"VORDA_FIS.CONTA_CONTABIL", "CODIGO_CONTA_CONTABIL"},
    {"VORDA_VEN.TABELA_PRECO", "SEQUENCIAL_TABELA_PRECO"},
    {"VORDA_PCP.PALLET", "ID_PALLET"},
    {"VORDA_FIN.REGIAO_VENDA", "SEQUENCIAL_REGIAO_VENDA"},
};

bool neverCopied(const StoredColumn& c) {
    // These columns are skipped silently, whereas codes left out for belonging to the other
    // company are reported in leftOut.
    return c.name == QLatin1String("CODIGO_EMPRESA") || c.name.startsWith(QLatin1String("NUMERO_JOB_")) ||
           c.name == QLatin1String("ID_EMPRESA_RAVEX");
}

const OwnedTable* ownedTableOf(const StoredColumn& c) {
    if (c.form != StoredForm::Key)
        return nullptr;
    for (const OwnedTable& t : kOwnedTables)
        if (c.keyTable == QLatin1String(t.table) && c.keyColumn == QLatin1String(t.key))
            return &t;
    return nullptr;
}

bool namesACompany(const StoredColumn& c) {
    return c.form == StoredForm::Key && c.keyTable == QLatin1String("VORDA_FIS.EMPRESA");
}

} // namespace

CopyOutcome copyIntoNewRow(db::RecordSet& table, int sourceRow) {
    // Filling a row in any other state would overwrite the settings of a company that already has
    // them.
    if (table.state() != db::RecordState::Insert)
        throw db::DatabaseError(
            QStringLiteral("Somente um registro novo pode ser preenchido a partir de outra empresa."));
    const ParametrosCatalog& catalog = ParametrosCatalog::instance();
    const int companyField = table.requireField(QStringLiteral("CODIGO_EMPRESA"));
    const QVariant sourceCompany = table.valueAt(sourceRow, companyField);

    // Which of the other company's codes name rows of its own: one query over every such code.
    QStringList parts;
    db::Query q(table.connection());
    int n = 0;
    for (const StoredColumn& c : catalog.stored()) {
        const OwnedTable* owned = ownedTableOf(c);
        const int f = table.fieldIndex(c.name);
        // A null code names no row, so it needs no part in the query.
        if (!owned || f < 0 || table.valueAt(sourceRow, f).isNull())
            continue;
        ++n;
        // Each code adds one select that returns its column name when the code's row belongs to
        // the source company. The values are bound under numbered names, the second code as :V2,
        // while all parts share :EMPRESA.
        parts << QStringLiteral("select '%1' coluna from %2 where %3 = :V%4 and codigo_empresa = :EMPRESA")
                     .arg(c.name, QString::fromLatin1(owned->table), QString::fromLatin1(owned->key))
                     .arg(n);
        q.setParam(QStringLiteral("V%1").arg(n), table.valueAt(sourceRow, f));
    }
    QSet<QString> owned;
    // With no owned code to check, there is no statement to run.
    if (!parts.isEmpty()) {
        q.add(parts.join(QStringLiteral("\nunion all\n")));
        q.setParam(QStringLiteral("EMPRESA"), sourceCompany.toDouble());
        q.open();
        for (q.first(); !q.eof(); q.next())
            owned.insert(q.asString(QStringLiteral("COLUNA")));
    }

    CopyOutcome outcome;
    std::vector<std::pair<int, QVariant>> values;
    for (const StoredColumn& c : catalog.stored()) {
        const int f = table.fieldIndex(c.name);
        if (f < 0 || neverCopied(c))
            continue;
        const QVariant v = table.valueAt(sourceRow, f);
        // With source company 1, a company key holding 1 is left out, but one holding 7 is copied,
        // since it names a third company.
        if (owned.contains(c.name) || (namesACompany(c) && sameStoredValue(v, sourceCompany))) {
            outcome.leftOut << c.name;
            continue;
        }
        values.emplace_back(f, v);
    }
    // The codes and descriptions read beside the copied keys come along: the screen shows them, and the
    // save writes some keys back from their codes.
    const QSet<QString> kept(outcome.leftOut.cbegin(), outcome.leftOut.cend());
    for (const DerivedColumn& d : catalog.derived()) {
        const int f = table.fieldIndex(d.name);
        const StoredColumn* record = catalog.findStored(d.recordColumn);
        // A derived value follows its key: copied without it, a description would belong to a code
        // the new row does not hold. Company, job and database link values are skipped whatever
        // their key.
        if (f < 0 || d.kind == DerivedKind::Company || d.kind == DerivedKind::Job ||
            d.kind == DerivedKind::DbLink ||
            (record && (neverCopied(*record) || kept.contains(record->name))))
            continue;
        values.emplace_back(f, table.valueAt(sourceRow, f));
    }
    for (const auto& [f, v] : values)
        if (!sameStoredValue(table.value(f), v))
            table.setValue(f, v);
    // Derived values are not counted. A setting that already held the same value is, although
    // setValue was not called for it.
    outcome.copied = int(std::count_if(values.cbegin(), values.cend(), [&](const auto& fv) {
        return catalog.findStored(table.field(fv.first).name) != nullptr;
    }));
    return outcome;
}

QVariant storedObservation(db::Connection& connection, double company) {
    db::Query q(connection);
    q.add(
        QStringLiteral("SELECT OBSERVACAO FROM VORDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    q.setParam(QStringLiteral("CODIGO_EMPRESA"), company);
    q.open();
    // A company without a row gives null and not an error.
    return q.isEmpty() ? QVariant() : q.value(0);
}

} // namespace parametros
