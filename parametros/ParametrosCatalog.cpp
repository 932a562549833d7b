/*
 * Loads two tab-separated resources into in-memory descriptions of the parameters columns and
 * answers lookups on them by name. Everything is built on the first call to instance(): TsvTable
 * parses a resource, its rows become StoredColumn or DerivedColumn objects, and a name index
 * records the position of each in its vector. The stored columns must be loaded first, because
 * each derived column is checked against their index. Malformed data ends in a std::logic_error,
 * so callers only ever reach a catalogue that passed these checks.
 */
#include "ParametrosCatalog.h"

#include <QFile>
#include <QHash>
#include <stdexcept>

namespace parametros {

namespace {

const QString storedResource = QStringLiteral(":/parametros/catalog/stored_columns.tsv");
const QString derivedResource = QStringLiteral(":/parametros/catalog/derived_columns.tsv");
const QString listSeparator = QStringLiteral(" | ");

// Thrown while the static in instance() is being constructed, the exception leaves it unbuilt, and
// the next call to instance() starts the loading again.
[[noreturn]] void fail(const QString& what) {
    throw std::logic_error(("Parameters catalogue: " + what).toStdString());
}

// A TSV resource as header-addressed rows.
class TsvTable {
public:
    explicit TsvTable(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            fail("cannot read " + path);
        // Only '\n' separates lines. A carriage return would stay attached to the last header name
        // and the last cell, so the resources need plain line feeds.
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        if (lines.isEmpty())
            fail(path + " is empty");
        const QStringList header = lines.first().split(QLatin1Char('\t'));
        for (int i = 0; i < header.size(); ++i)
            m_columns.insert(header[i], i);
        for (int i = 1; i < lines.size(); ++i) {
            // split keeps empty parts, so a file that ends in a newline yields one last empty
            // line, which is no row.
            if (lines[i].isEmpty())
                continue;
            QStringList cells = lines[i].split(QLatin1Char('\t'));
            if (cells.size() != header.size())
                fail(path + QStringLiteral(": line %1 has %2 cells").arg(i + 1).arg(cells.size()));
            m_rows.push_back(std::move(cells));
        }
    }
    const std::vector<QStringList>& rows() const { return m_rows; }
    // Cells are addressed by header name, so the order of the columns in the resource is free. The
    // row must come from rows() of this same table.
    QString cell(const QStringList& row, const QString& column) const {
        const auto it = m_columns.constFind(column);
        if (it == m_columns.cend())
            fail("no column " + column);
        return row[*it];
    }

private:
    QHash<QString, int> m_columns;
    std::vector<QStringList> m_rows;
};

// Splitting an empty text would give a list with one empty entry, hence the test. "check | time
// text" gives two entries.
QStringList splitList(const QString& text) {
    return text.isEmpty() ? QStringList() : text.split(listSeparator);
}

StoredForm formFromText(const QString& text) {
    // Spellings are matched exactly, case included. A new StoredForm needs an entry here before
    // the resource can use it.
    static const QHash<QString, StoredForm> forms{
        {QStringLiteral("flag"), StoredForm::Flag},     {QStringLiteral("choice"), StoredForm::Choice},
        {QStringLiteral("key"), StoredForm::Key},       {QStringLiteral("hour"), StoredForm::Hour},
        {QStringLiteral("number"), StoredForm::Number}, {QStringLiteral("text"), StoredForm::Text},
        {QStringLiteral("date"), StoredForm::Date},     {QStringLiteral("time"), StoredForm::Time}};
    const auto it = forms.constFind(text);
    if (it == forms.cend())
        fail("unknown stored form " + text);
    return *it;
}

DerivedKind kindFromText(const QString& text) {
    static const QHash<QString, DerivedKind> kinds{
        {QStringLiteral("company"), DerivedKind::Company},
        {QStringLiteral("lookup"), DerivedKind::Lookup},
        {QStringLiteral("lookup_or_text"), DerivedKind::LookupOrText},
        {QStringLiteral("dblink"), DerivedKind::DbLink},
        {QStringLiteral("hour"), DerivedKind::Hour},
        {QStringLiteral("job"), DerivedKind::Job},
        {QStringLiteral("expression"), DerivedKind::Expression},
        {QStringLiteral("account"), DerivedKind::Account}};
    const auto it = kinds.constFind(text);
    if (it == kinds.cend())
        fail("unknown derived kind " + text);
    return *it;
}

std::vector<ChoiceValue> choicesFromText(const QString& text) {
    std::vector<ChoiceValue> choices;
    if (text.isEmpty())
        return choices;
    // The separator here is a bare '|', not the spaced one of splitList, so a space beside it
    // becomes part of the value or caption. "1=A|2=B" gives the pairs 1/A and 2/B.
    for (const QString& item : text.split(QLatin1Char('|'))) {
        const qsizetype eq = item.indexOf(QLatin1Char('='));
        // indexOf gives -1 without an equals sign and 0 when nothing stands before it; both are
        // refused. Only the first sign splits, so a caption may hold another, and an empty caption
        // passes.
        if (eq <= 0)
            fail("bad choice " + item);
        choices.push_back({item.left(eq), item.mid(eq + 1)});
    }
    return choices;
}

} // namespace

QString StoredColumn::nullReplacementSql() const {
    if (nullReadsAs.isEmpty())
        return {};
    // The number test decides the quoting: 0 comes back bare, R comes back as 'R'.
    bool numeric = false;
    nullReadsAs.toDouble(&numeric);
    return numeric ? nullReadsAs : QLatin1Char('\'') + nullReadsAs + QLatin1Char('\'');
}

const ParametrosCatalog& ParametrosCatalog::instance() {
    // The language constructs a local static once even when threads race for it. It is const
    // afterwards, so the pointers handed out by the find methods stay valid until the program
    // ends.
    static const ParametrosCatalog catalog;
    return catalog;
}

ParametrosCatalog::ParametrosCatalog() {
    loadStored();
    loadDerived();
}

void ParametrosCatalog::loadStored() {
    const TsvTable table(storedResource);
    for (const QStringList& row : table.rows()) {
        StoredColumn c;
        c.name = table.cell(row, QStringLiteral("COLUMN"));
        c.recordSet = table.cell(row, QStringLiteral("RECORD_SET"));
        c.tab = table.cell(row, QStringLiteral("TAB"));
        c.controls = splitList(table.cell(row, QStringLiteral("CONTROL")));
        c.captions = splitList(table.cell(row, QStringLiteral("CAPTION")));
        c.groups = splitList(table.cell(row, QStringLiteral("GROUP")));
        c.boundTo = table.cell(row, QStringLiteral("BOUND_TO"));
        c.form = formFromText(table.cell(row, QStringLiteral("FORM")));
        c.choices = choicesFromText(table.cell(row, QStringLiteral("CHOICES")));
        const QString key = table.cell(row, QStringLiteral("KEY"));
        if (!key.isEmpty()) {
            // Cut at the last dot because the table carries its schema:
            // VORDA_VEN.TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA gives VORDA_VEN.TRANSPORTADORA
            // and SEQUENCIAL_TRANSPORTADORA.
            const qsizetype dot = key.lastIndexOf(QLatin1Char('.'));
            c.keyTable = key.left(dot);
            c.keyColumn = key.mid(dot + 1);
        }
        c.nullReadsAs = table.cell(row, QStringLiteral("NULL_READS_AS"));
        c.oracleType = table.cell(row, QStringLiteral("ORACLE_TYPE"));
        c.detail = table.cell(row, QStringLiteral("DETAIL"));
        c.meaning = table.cell(row, QStringLiteral("MEANING"));
        if (c.recordSet == QLatin1String("MainTable")) {
            // The size before push_back is the position the column is about to take, and the name
            // must be copied into the index before c is moved away.
            m_storedIndex.emplace(c.name, m_stored.size());
            m_stored.push_back(std::move(c));
        } else {
            m_observacao = std::move(c);
        }
    }
    // emplace ignores a name it already holds while push_back still adds the column. Three rows
    // with two equal names leave 2 index entries against 3 columns.
    if (m_storedIndex.size() != m_stored.size())
        fail("a stored column is listed twice");
}

void ParametrosCatalog::loadDerived() {
    const TsvTable table(derivedResource);
    for (const QStringList& row : table.rows()) {
        DerivedColumn c;
        c.name = table.cell(row, QStringLiteral("COLUMN"));
        c.kind = kindFromText(table.cell(row, QStringLiteral("KIND")));
        c.sourceTable = table.cell(row, QStringLiteral("SOURCE_TABLE"));
        c.sourceColumn = table.cell(row, QStringLiteral("SOURCE_COLUMN"));
        c.sourceKey = table.cell(row, QStringLiteral("SOURCE_KEY"));
        c.recordColumn = table.cell(row, QStringLiteral("RECORD_COLUMN"));
        c.extra = table.cell(row, QStringLiteral("EXTRA"));
        c.oracleType = table.cell(row, QStringLiteral("ORACLE_TYPE"));
        // The test uses the index of MainTable's columns, so a column known only from the
        // observation row is refused here too.
        if (!m_storedIndex.count(c.recordColumn))
            fail(c.name + " is joined on an unknown column " + c.recordColumn);
        m_derivedIndex.emplace(c.name, m_derived.size());
        m_derived.push_back(std::move(c));
    }
    if (m_derivedIndex.size() != m_derived.size())
        fail("a derived column is listed twice");
}

const StoredColumn* ParametrosCatalog::findStored(const QString& name) const {
    // The argument may be in either case, but the names in the resource are indexed as written, so
    // they must be upper case to be found. The observation column is compared separately because
    // it is not in the index.
    const QString upper = name.toUpper();
    if (upper == m_observacao.name)
        return &m_observacao;
    const auto it = m_storedIndex.find(upper);
    return it == m_storedIndex.end() ? nullptr : &m_stored[it->second];
}

const DerivedColumn* ParametrosCatalog::findDerived(const QString& name) const {
    const auto it = m_derivedIndex.find(name.toUpper());
    return it == m_derivedIndex.end() ? nullptr : &m_derived[it->second];
}

QStringList ParametrosCatalog::mainTableColumns() const {
    QStringList names;
    names.reserve(static_cast<qsizetype>(m_stored.size() + m_derived.size()));
    for (const StoredColumn& c : m_stored)
        names << c.name;
    for (const DerivedColumn& c : m_derived)
        names << c.name;
    return names;
}

} // namespace parametros
