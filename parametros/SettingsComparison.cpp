/*
 * Sets the sales parameters of two companies side by side, setting by setting. read loads both
 * rows with one query and wraps each in a function from column name to value; compare asks those
 * functions for every catalogue column except the company code and builds the list, grouped by
 * heading. Whether a setting differs is decided by sameStoredValue on the raw values, not on the
 * texts shown. differences and differenceCount then work from the finished list.
 */
#include "SettingsComparison.h"

#include "MainTableSql.h"
#include "SettingText.h"

#include "db/RecordSet.h"

#include <QDateTime>
#include <map>
#include <stdexcept>

namespace parametros {

QString noTabHeading() {
    return QStringLiteral("(sem aba)");
}

namespace {

// Goes by the type held, not the content: a text "10" is not a number here.
bool isNumber(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

bool isDate(const QVariant& v) {
    return v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate;
}

bool isNull(const QVariant& v) {
    return !v.isValid() || v.isNull();
}

// Null, or a text with nothing in it.
bool isBlankText(const QVariant& v) {
    return isNull(v) || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

// The observation is the one column read beside MainTable's, under a name of its own.
const QString observationItem = QStringLiteral("OBSERVACAO");
const QString companyColumn = QStringLiteral("CODIGO_EMPRESA");

} // namespace

bool isNumberValue(const QVariant& v) {
    return isNumber(v);
}

bool isBlankValue(const QVariant& v) {
    return isBlankText(v);
}

bool sameStoredValue(const QVariant& a, const QVariant& b) {
    // The order of the tests matters. Null and an empty text count as the same, so they are
    // settled first; after that a null equals nothing, and null against 0 is a difference.
    if (isBlankText(a) && isBlankText(b))
        return true;
    if (isNull(a) || isNull(b))
        return false;
    // Integer and floating types can meet here, so 1 equals 1.0. A number against a text falls
    // through to the comparison of texts, where 10 equals "10" but not "10.0".
    if (isNumber(a) && isNumber(b))
        return a.toDouble() == b.toDouble();
    // A plain date becomes midnight of that day, so it equals a date-time at 00:00.
    if (isDate(a) && isDate(b))
        return a.toDateTime() == b.toDateTime();
    return a.toString() == b.toString();
}

SettingsComparison SettingsComparison::compare(const ValueOf& a, const ValueOf& b) {
    const ParametrosCatalog& catalog = ParametrosCatalog::instance();
    std::vector<const StoredColumn*> columns;
    // The company code is what is being compared, not a setting.
    for (const StoredColumn& c : catalog.stored())
        if (c.name != companyColumn)
            columns.push_back(&c);
    columns.push_back(&catalog.observacao());

    // Headings in the order their first setting comes in the form; those no control shows last.
    std::vector<QString> headings;
    // The map sorts its keys by text, so the form's order is kept separately in headings.
    std::map<QString, std::vector<ComparedSetting>> byHeading;
    std::vector<ComparedSetting> untabbed;
    for (const StoredColumn* c : columns) {
        ComparedSetting s;
        s.path = settingPath(*c);
        s.caption = settingCaption(*c);
        s.column = c->name;
        const QVariant valueA = a(c->name);
        const QVariant valueB = b(c->name);
        // The description is read from the same side as its code and only affects the text: equal
        // codes with different descriptions are not a difference.
        const DerivedColumn* describing = describingColumn(c->name);
        s.textA = settingText(*c, valueA, describing ? a(describing->name) : QVariant());
        s.textB = settingText(*c, valueB, describing ? b(describing->name) : QVariant());
        s.differs = !sameStoredValue(valueA, valueB);
        if (s.path.isEmpty()) {
            s.path = noTabHeading();
            untabbed.push_back(std::move(s));
            continue;
        }
        // The path is copied into the map and headings before the setting is moved away.
        auto [it, added] = byHeading.try_emplace(s.path);
        if (added)
            headings.push_back(s.path);
        it->second.push_back(std::move(s));
    }
    SettingsComparison out;
    out.m_settings.reserve(columns.size());
    // Settings sharing a heading end up together even when the form mixes them: G1, G2, G1 comes
    // out as G1, G1, G2.
    for (const QString& heading : headings)
        for (ComparedSetting& s : byHeading[heading])
            out.m_settings.push_back(std::move(s));
    for (ComparedSetting& s : untabbed)
        out.m_settings.push_back(std::move(s));
    return out;
}

SettingsComparison SettingsComparison::read(db::Connection& connection, int companyA, int companyB) {
    db::RecordSet rows(connection);
    rows.setSql(mainTableSelect(connection.isEmbedded() ? SqlDialect::Embedded : SqlDialect::Oracle,
                                QStringLiteral("P.CODIGO_EMPRESA IN (:EMPRESA_A, :EMPRESA_B)"),
                                {QStringLiteral("P.OBSERVACAO ") + observationItem}));
    QHash<QString, QString> types = mainTableExpressionTypes();
    types.insert(observationItem, ParametrosCatalog::instance().observacao().oracleType);
    rows.setTypeHints(std::move(types));
    rows.setParam(QStringLiteral("EMPRESA_A"), companyA);
    rows.setParam(QStringLiteral("EMPRESA_B"), companyB);
    rows.open();

    const int company = rows.requireField(companyColumn);
    // The IN condition promises no row order, so each row is found by its company code. A company
    // without a row ends the read with an exception; the same code given twice compares one row
    // with itself.
    const auto rowOf = [&](int code) {
        for (int r = 0; r < rows.rowCount(); ++r)
            if (rows.valueAt(r, company).toLongLong() == code)
                return r;
        throw std::runtime_error(
            QStringLiteral("A empresa %1 não tem parâmetros de vendas cadastrados.").arg(code).toStdString());
    };
    const int rowA = rowOf(companyA);
    const int rowB = rowOf(companyB);
    const auto valueIn = [&rows](int row) {
        // Holds rows by reference, so it may be used only until read returns; compare makes all
        // its calls before that.
        return [&rows, row](const QString& column) {
            const int field = rows.fieldIndex(column);
            // A column the query didn't return gives an invalid value, which counts as null: a
            // missing description just leaves the code alone.
            return field < 0 ? QVariant() : rows.valueAt(row, field);
        };
    };
    return compare(valueIn(rowA), valueIn(rowB));
}

std::vector<ComparedSetting> SettingsComparison::differences() const {
    std::vector<ComparedSetting> out;
    for (const ComparedSetting& s : m_settings)
        if (s.differs)
            out.push_back(s);
    return out;
}

// Gives the size of differences() without copying the settings.
int SettingsComparison::differenceCount() const {
    int n = 0;
    for (const ComparedSetting& s : m_settings)
        n += s.differs ? 1 : 0;
    return n;
}

} // namespace parametros
