// MainTable's query over a fresh embedded host database: which rows it lists and what the derived
// columns read.
#include "hostdb/EmbeddedDatabase.h"
#include "parametros/MainTableSql.h"
#include "parametros/ParametrosCatalog.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace parametros;

namespace {

// The expected notice for a warehouse whose company has no usable link. It must match the query's
// text character for character, accents included.
const QString noLink = QStringLiteral("DBLink não cadastrado!");

// A fresh host database with a few companies; the session may see all of them unless restricted.
class Fixture {
public:
    // Creates the database file inside the temporary directory and adds companies 1 to 5, named
    // "Empresa 1" to "Empresa 5". No parameters rows are inserted here, so each test decides which
    // companies have one.
    Fixture() : m_db(hostdb::EmbeddedDatabase::create(m_dir.filePath(QStringLiteral("host.db")))) {
        for (int company : {1, 2, 3, 4, 5})
            exec(QStringLiteral(
                     "INSERT INTO VORDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (:c, :n)"),
                 {{QStringLiteral("c"), company},
                  {QStringLiteral("n"), QStringLiteral("Empresa %1").arg(company)}});
    }

    // Gives tests the database itself, for changing the session's company rights, translating a
    // statement or reading a cursor's column information.
    hostdb::EmbeddedDatabase& db() { return *m_db; }

    void exec(const QString& sql, const hostdb::Binds& binds = {}) { m_db->execute(sql, binds); }

    // Builds the column list and the matching bind list side by side from the map, so only the
    // columns a test names are set. With company 1 and ALMOXARIFADO_PRODUTO_3 = 100 the text ends
    // in VALUES (:CODIGO_EMPRESA, :ALMOXARIFADO_PRODUTO_3). The map must not contain
    // CODIGO_EMPRESA, which would then appear twice. An empty QVariant is passed on as a null.
    void insertParametros(int company, const QVariantMap& values = {}) {
        QStringList names{QStringLiteral("CODIGO_EMPRESA")};
        QStringList binds{QStringLiteral(":CODIGO_EMPRESA")};
        hostdb::Binds b{{QStringLiteral("CODIGO_EMPRESA"), company}};
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            names << it.key();
            binds << QLatin1Char(':') + it.key();
            b.emplace_back(it.key(), it.value());
        }
        exec(QStringLiteral("INSERT INTO VORDA_VEN.PARAMETROS (%1) VALUES (%2)")
                 .arg(names.join(QStringLiteral(", ")), binds.join(QStringLiteral(", "))),
             b);
    }

    // The listed rows in order, each as column name → value.
    QList<QVariantMap> mainTableRows() {
        QList<QVariantMap> rows;
        auto cursor = m_db->query(mainTableSelect(SqlDialect::Embedded));
        while (cursor->next()) {
            QVariantMap row;
            // Rows are keyed by column name, so two columns with the same name would collapse into
            // one; columnsInCatalogueOrder checks the full list of names separately.
            for (int i = 0; i < cursor->columnCount(); ++i)
                row.insert(cursor->columnName(i), cursor->value(i));
            rows << row;
        }
        return rows;
    }

    QVariantMap onlyRow() {
        const QList<QVariantMap> rows = mainTableRows();
        // A QCOMPARE cannot be used in a function that returns a value, so a wrong row count
        // aborts the whole run instead of handing a misleading row to the caller.
        if (rows.size() != 1)
            qFatal("expected one row, got %d", int(rows.size()));
        return rows.first();
    }

private:
    // Declared before m_db because the constructor takes the file path from it. Destruction runs
    // the other way, so the database is closed before its directory is removed.
    QTemporaryDir m_dir;
    std::unique_ptr<hostdb::EmbeddedDatabase> m_db;
};

// Keeps the order of the rows, so comparing with a list such as {1, 3, 5} checks the sorting as
// well as the selection.
QList<int> companies(const QList<QVariantMap>& rows) {
    QList<int> codes;
    for (const QVariantMap& row : rows)
        codes << row.value(QStringLiteral("CODIGO_EMPRESA")).toInt();
    return codes;
}

// Names of the top-level select list of a statement (the word after the last blank of each item).
QStringList selectListNames(const QString& sql) {
    // Multiline mode lets ^ match after a line break, so the statement's own SELECT is found even
    // if it is not at the very start. The scan below begins 7 characters later, just past "SELECT
    // ".
    const qsizetype select =
        sql.indexOf(QRegularExpression(QStringLiteral("^SELECT "), QRegularExpression::MultilineOption));
    QStringList names;
    // A comma separates two columns only outside parentheses and outside quoted text. For
    // "NVL(P.A, 'x,y') B, P.C" the commas at depth 1 and inside the quotes are skipped, and the
    // names come out as B and C.
    int depth = 0;
    bool inText = false;
    QString item;
    for (qsizetype i = select + 7; i < sql.size(); ++i) {
        const QChar ch = sql[i];
        // A doubled quote inside a literal flips the flag twice and so leaves it as it was.
        if (ch == QLatin1Char('\''))
            inText = !inText;
        if (!inText && ch == QLatin1Char('('))
            ++depth;
        if (!inText && ch == QLatin1Char(')'))
            --depth;
        // Only a FROM at depth 0 ends the list; the FROM of a subselect sits inside parentheses.
        // The test looks at the line break itself, so the last column is added before the loop
        // stops.
        const bool end = !inText && depth == 0 && sql.mid(i, 6) == QLatin1String("\nFROM ");
        if (!inText && depth == 0 && (ch == QLatin1Char(',') || end)) {
            // Splitting at blanks and dots gives the alias when there is one and otherwise the
            // bare column: "P.CODIGO_EMPRESA" yields CODIGO_EMPRESA.
            names << item.trimmed().split(QRegularExpression(QStringLiteral("[ .]"))).last();
            item.clear();
            if (end)
                break;
            continue;
        }
        item += ch;
    }
    return names;
}

} // namespace

// Every test builds its own Fixture in its body, so each data row also starts from a new database
// file and no init or cleanup is needed. Most go through mainTableRows, which runs the embedded
// form; the Oracle form is checked as text and by translating it.
class TestMainTableSql : public QObject {
    Q_OBJECT

private slots:
    // Both forms list the stored columns in catalogue order, then the derived ones; the embedded
    // form's columns come out under those names.
    void columnsInCatalogueOrder() {
        const QStringList expected = ParametrosCatalog::instance().mainTableColumns();
        // The Oracle text is not run here, so its names are parsed out of the statement, while the
        // embedded names come from a real cursor.
        QCOMPARE(selectListNames(mainTableSelect(SqlDialect::Oracle)), expected);
        Fixture f;
        auto cursor = f.db().query(mainTableSelect(SqlDialect::Embedded));
        QStringList names;
        for (int i = 0; i < cursor->columnCount(); ++i)
            names << cursor->columnName(i);
        QCOMPARE(names, expected);
        // Every column without a declared type is typed by the expression map.
        const QHash<QString, QString> types = mainTableExpressionTypes();
        // The map must hold exactly 216 entries. Adding or removing a typed expression column
        // means changing this sum too.
        QCOMPARE(types.size(), 23 + 193);
        for (int i = 0; i < cursor->columnCount(); ++i)
            if (cursor->columnDeclType(i).isEmpty())
                QVERIFY2(types.contains(names[i]), qPrintable(names[i]));
        // One sample of each kind: a stored column read with a null replacement, an hour text and
        // a job date.
        QCOMPARE(types.value(QStringLiteral("TIPO_DIAS_MAXIMO_ENTREGA")), QStringLiteral("VARCHAR2(1)"));
        QCOMPARE(types.value(QStringLiteral("DESC_HR_EXECUCAO_MAC")), QStringLiteral("VARCHAR2(10)"));
        QCOMPARE(types.value(QStringLiteral("DESC_ULTIMA_EXEC_MAC")), QStringLiteral("DATE"));
    }

    // The Oracle form stays within what the rewriter accepts: one statement, (+) joins, no SQLite syntax.
    void oracleFormIsOracle() {
        const QString sql = mainTableSelect(SqlDialect::Oracle);
        // These checks compare literal text with its line breaks, so even a mere change of layout
        // in the query makes them fail.
        QVERIFY(sql.contains(QLatin1String("\nFROM VORDA_VEN.PARAMETROS P\n,    VORDA_FIS.EMPRESA E\n")));
        QVERIFY(sql.contains(QLatin1String("\nWHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n")));
        QVERIFY(sql.contains(QLatin1String("P.CODIGO_EMPRESA IN (SELECT X.CODIGO_EMPRESA FROM "
                                           "VORDA.EMPRESAS_PERMITIDAS X)")));
        // The subselect looks up the row's company as a branch and returns its head companies,
        // never the reverse; accountRule shows the effect on data.
        QVERIFY(sql.contains(QLatin1String("SELECT E.CODIGO_EMPRESA\nFROM VORDA_FIS.FILIAL E\n"
                                           "WHERE E.CODIGO_EMPRESA_FILIAL = P.CODIGO_EMPRESA )")));
        // Anything appended after the ordering would break this, so further conditions have to go
        // before it.
        QVERIFY(sql.endsWith(QLatin1String("\nORDER BY P.CODIGO_EMPRESA")));
        for (const char* foreign : {"LEFT JOIN", " LIMIT ", "MATERIALIZED", "WITH "})
            QVERIFY2(!sql.contains(QLatin1String(foreign)), foreign);
        Fixture f;
        const QString translated = f.db().translate(sql);
        // Checked together: the outer joins must have been rewritten as LEFT JOIN, and no (+) mark
        // may be left over that the embedded database would have to parse.
        QVERIFY(translated.contains(QLatin1String("LEFT JOIN")));
        QVERIFY(!translated.contains(QLatin1String("(+)")));
    }

    // A row is listed only when its company exists and the session may see it.
    void companyRules() {
        Fixture f;
        // Company 2 loses its master row but still gets a parameters row below, which the join
        // must then drop.
        f.exec(QStringLiteral("DELETE FROM VORDA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 2"));
        // Inserted out of order, so the result {1, 3, 5} also shows that the query sorts.
        for (int company : {5, 1, 2, 3})
            f.insertParametros(company);
        QCOMPARE(companies(f.mainTableRows()), QList<int>({1, 3, 5}));
        // The list of allowed companies is given together with switching allCompanies off. Of {1,
        // 2, 5}, company 2 still has no master row, and 3 is now not permitted, which leaves {1,
        // 5}.
        f.db().session().allCompanies = false;
        f.db().session().allowedCompanies = {1, 2, 5};
        const QList<QVariantMap> rows = f.mainTableRows();
        QCOMPARE(companies(rows), QList<int>({1, 5}));
        QCOMPARE(rows.first().value(QStringLiteral("RAZAO_SOCIAL")).toString(), QStringLiteral("Empresa 1"));
    }

    // A key that matches no row, or none at all, reads null descriptions and keeps the row.
    void lookups_data() {
        QTest::addColumn<QVariant>("carrier");
        QTest::addColumn<QVariant>("localCompany");
        QTest::addColumn<QVariant>("carrierName");
        QTest::addColumn<QString>("localCompanyName");

        // The local company has a substitute text when nothing is found, while the carrier name
        // simply stays null.
        const QString sameAsTitle = QStringLiteral("A Empresa Local será a mesma do título");
        QTest::newRow("matched") << QVariant(10) << QVariant(4) << QVariant(QStringLiteral("Transportes Sul"))
                                 << QStringLiteral("Empresa 4");
        // Neither carrier 99 nor company 77 exists; with inner joins this row would vanish and
        // onlyRow would abort.
        QTest::newRow("unmatched") << QVariant(99) << QVariant(77) << QVariant() << sameAsTitle;
        QTest::newRow("empty") << QVariant() << QVariant() << QVariant() << sameAsTitle;
    }

    void lookups() {
        QFETCH(QVariant, carrier);
        QFETCH(QVariant, localCompany);
        Fixture f;
        f.exec(
            QStringLiteral("INSERT INTO VORDA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL) "
                           "VALUES (10, 'Transportes Sul')"));
        // The keys are passed even when empty, so the "empty" case stores explicit nulls.
        f.insertParametros(1, {{QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), carrier},
                               {QStringLiteral("CODIGO_EMPRESA_LOCAL"), localCompany}});
        const QVariantMap row = f.onlyRow();
        QTEST(row.value(QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")), "carrierName");
        QTEST(row.value(QStringLiteral("EMPRESA_LOCAL")).toString(), "localCompanyName");
        // The transfer carrier has its own key, which no case sets; the carrier found above must
        // not show up here.
        QCOMPARE(row.value(QStringLiteral("DESC_TRANSPORTADORA_TRANSF")), QVariant());
        QCOMPARE(row.value(QStringLiteral("RAZAO_SOCIAL")).toString(), QStringLiteral("Empresa 1"));
    }

    // The link is reached in two steps: from the warehouse to its company, and from that company
    // to its unit. The cases break the chain at each point. Only a missing warehouse key gives
    // null; once a key is set, any gap gives the notice.
    void dbLinks_data() {
        QTest::addColumn<QVariant>("warehouse");
        QTest::addColumn<QVariant>("link");

        QTest::newRow("no warehouse") << QVariant() << QVariant();
        QTest::newRow("company with a link") << QVariant(100) << QVariant(QStringLiteral("LNK_EMPRESA2"));
        // Warehouse 101 belongs to company 3, for which no unit is inserted at all, whereas 102
        // belongs to company 4, whose unit exists with a null link.
        QTest::newRow("company without a link") << QVariant(101) << QVariant(noLink);
        QTest::newRow("company with an empty link") << QVariant(102) << QVariant(noLink);
        QTest::newRow("unknown warehouse") << QVariant(999) << QVariant(noLink);
    }

    void dbLinks() {
        QFETCH(QVariant, warehouse);
        Fixture f;
        f.exec(
            QStringLiteral("INSERT INTO VORDA.UNIDADE (CODIGO_EMPRESA, DBLINK) VALUES (2, 'LNK_EMPRESA2')"));
        f.exec(QStringLiteral("INSERT INTO VORDA.UNIDADE (CODIGO_EMPRESA, DBLINK) VALUES (4, NULL)"));
        f.exec(
            QStringLiteral("INSERT INTO VORDA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, CODIGO_EMPRESA) "
                           "VALUES (100, 'Central', 2)"));
        f.exec(
            QStringLiteral("INSERT INTO VORDA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, CODIGO_EMPRESA) "
                           "VALUES (101, 'Filial', 3)"));
        f.exec(
            QStringLiteral("INSERT INTO VORDA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, CODIGO_EMPRESA) "
                           "VALUES (102, 'Depósito', 4)"));
        // Fills only the third warehouse; the first stays empty, so its link below must be null
        // rather than the notice.
        f.insertParametros(1, {{QStringLiteral("ALMOXARIFADO_PRODUTO_3"), warehouse}});
        const QVariantMap row = f.onlyRow();
        QTEST(row.value(QStringLiteral("DESCRICAO_DBLINK03")), "link");
        QCOMPARE(row.value(QStringLiteral("DESCRICAO_DBLINK01")), QVariant());
        // This code is read from the warehouse found, not copied from the stored key: with 999 it
        // is null even though the key is set and the link column shows the notice.
        QCOMPARE(row.value(QStringLiteral("CODIGO_ALMOX_PRODUTO_03")).isNull(),
                 warehouse.isNull() || warehouse.toInt() == 999);
    }

    // The multi transport-bill account: listed when unset, or when the account belongs to the row's
    // company or to a company the row's company is a branch of; never listed twice.
    void accountRule_data() {
        QTest::addColumn<QVariant>("account");
        QTest::addColumn<bool>("listed");
        QTest::addColumn<QVariant>("description");

        QTest::newRow("null") << QVariant() << true << QVariant();
        // Zero counts as unset, so the row is listed although no account with number 0 exists.
        QTest::newRow("zero") << QVariant(0) << true << QVariant();
        QTest::newRow("own company") << QVariant(1001) << true << QVariant(QStringLiteral("Fretes próprios"));
        QTest::newRow("head company") << QVariant(2002) << true << QVariant(QStringLiteral("Fretes matriz"));
        // Account 3003 exists both for company 2 and for company 1 itself; the row's own company
        // wins, so "Própria" is expected.
        QTest::newRow("own and head company")
            << QVariant(3003) << true << QVariant(QStringLiteral("Própria"));
        // Both head companies own account 4004 and neither has precedence. The description here is
        // only a placeholder, as the test accepts either one.
        QTest::newRow("two head companies") << QVariant(4004) << true << QVariant(QStringLiteral("Matriz B"));
        QTest::newRow("unrelated company") << QVariant(5005) << false << QVariant();
        // The rule works in one direction: company 4 is a branch of 1, and its account does not
        // count for company 1.
        QTest::newRow("branch of the company") << QVariant(6006) << false << QVariant();
        QTest::newRow("no such account") << QVariant(7007) << false << QVariant();
    }

    void accountRule() {
        QFETCH(QVariant, account);
        QFETCH(bool, listed);
        Fixture f;
        // Company 1 is a branch of 2 and of 3; company 4 is a branch of 1; company 5 is unrelated.
        f.exec(QStringLiteral(
            "INSERT INTO VORDA_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES (2, 1)"));
        f.exec(QStringLiteral(
            "INSERT INTO VORDA_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES (3, 1)"));
        f.exec(QStringLiteral(
            "INSERT INTO VORDA_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES (1, 4)"));
        // Account number, owning company, description. Numbers 3003 and 4004 appear twice on
        // purpose, which is what could make a plain join list the row twice.
        const QList<std::tuple<int, int, QString>> accounts{
            {1001, 1, QStringLiteral("Fretes próprios")}, {2002, 2, QStringLiteral("Fretes matriz")},
            {3003, 2, QStringLiteral("Da matriz")},       {3003, 1, QStringLiteral("Própria")},
            {4004, 2, QStringLiteral("Matriz A")},        {4004, 3, QStringLiteral("Matriz B")},
            {5005, 5, QStringLiteral("Outra")},           {6006, 4, QStringLiteral("Da filial")}};
        // The key is a running number of its own, because the account number repeats between
        // companies.
        int id = 1;
        for (const auto& [conta, company, description] : accounts)
            f.exec(QStringLiteral(
                       "INSERT INTO VORDA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, "
                       "CODIGO_EMPRESA) VALUES (:id, :conta, :descricao, :empresa)"),
                   {{QStringLiteral("id"), id++},
                    {QStringLiteral("conta"), conta},
                    {QStringLiteral("descricao"), description},
                    {QStringLiteral("empresa"), company}});
        f.insertParametros(1, {{QStringLiteral("MULTICTE_CONTA_CONTABIL"), account}});
        // A second row without an account is listed in every case, so a rejected account is seen
        // to remove only its own row and not to empty the result.
        f.insertParametros(5);
        const QList<QVariantMap> rows = f.mainTableRows();
        QCOMPARE(companies(rows), listed ? QList<int>({1, 5}) : QList<int>({5}));
        // When the row of company 1 is left out, the first row is that of company 5, so the
        // description is checked only if company 1 is listed.
        if (listed) {
            const QVariant description = rows.first().value(QStringLiteral("DESCR_CONTA_CONTABIL_MC"));
            // The tag is a plain C string; comparing it with a QByteArray compares the characters
            // instead of the pointers.
            if (QTest::currentDataTag() == QByteArray("two head companies"))
                QVERIFY(description == QStringLiteral("Matriz A") ||
                        description == QStringLiteral("Matriz B"));
            else
                QTEST(description, "description");
        }
    }

    // Hour texts, job dates, null replacements and the price-release flag.
    void computedColumns() {
        Fixture f;
        const QDateTime last(QDate(2026, 3, 2), QTime(6, 0));
        const QDateTime next(QDate(2026, 3, 3), QTime(6, 0));
        f.exec(QStringLiteral(
                   "INSERT INTO DBA_JOBS (JOB, LAST_DATE, NEXT_DATE, WHAT) VALUES (41, :l, :n, 'x;')"),
               {{QStringLiteral("l"), last}, {QStringLiteral("n"), next}});
        // Hours are stored as fractions of a day: 0.3125 × 24 = 7.5 gives "07:30", and 0.75 × 24 =
        // 18 gives "18:00". Job 41 exists in DBA_JOBS, job 42 does not.
        f.insertParametros(1, {{QStringLiteral("HR_EXECUCAO_JOB_CANCEL_PEDIDO"), 0.3125},
                               {QStringLiteral("HORA_BLOQUEIO_INADIMPLENCIA"), 0.75},
                               {QStringLiteral("NUMERO_JOB_INADIMPLENCIA"), 41},
                               {QStringLiteral("NUMERO_JOB_INATIVIDADE"), 42},
                               {QStringLiteral("TIPO_DIAS_MAXIMO_ENTREGA"), QStringLiteral("U")},
                               {QStringLiteral("ID_AUTO_TEXTO_LIBERACAO_PRECO"), 8}});
        // Company 2 gets nothing but its key, so its row shows what each computed column reads
        // when the stored value is null.
        f.insertParametros(2);
        const QList<QVariantMap> rows = f.mainTableRows();
        QCOMPARE(rows.size(), 2);
        // The query sorts by company, so index 0 is the filled row of company 1 and index 1 the
        // bare row of company 2.
        const QVariantMap& set = rows[0];
        const QVariantMap& empty = rows[1];

        QCOMPARE(set.value(QStringLiteral("DESC_HR_EXECUCAO_CANCEL_PED")).toString(),
                 QStringLiteral("07:30"));
        QCOMPARE(set.value(QStringLiteral("DESC_HR_EXECUCAO_INADIMPLE")).toString(), QStringLiteral("18:00"));
        QCOMPARE(empty.value(QStringLiteral("DESC_HR_EXECUCAO_CANCEL_PED")), QVariant());

        // The embedded form returns the job dates as day numbers, which have to be converted back
        // before they can be compared.
        QCOMPARE(hostdb::fromDayNumber(set.value(QStringLiteral("DESC_ULTIMA_EXEC_INADIMPLE")).toDouble()),
                 last);
        QCOMPARE(hostdb::fromDayNumber(set.value(QStringLiteral("DESC_PROXIMA_EXEC_INADIMPLE")).toDouble()),
                 next);
        QCOMPARE(set.value(QStringLiteral("DESC_ULTIMA_EXEC_INATIVIDADE")), QVariant()); // no such job
        QCOMPARE(empty.value(QStringLiteral("DESC_PROXIMA_EXEC_INADIMPLE")), QVariant());

        QCOMPARE(set.value(QStringLiteral("TIPO_DIAS_MAXIMO_ENTREGA")).toString(), QStringLiteral("U"));
        // The same column read "U" for company 1: the replacement applies only to a null and
        // leaves a stored value alone.
        QCOMPARE(empty.value(QStringLiteral("TIPO_DIAS_MAXIMO_ENTREGA")).toString(), QStringLiteral("C"));
        QCOMPARE(empty.value(QStringLiteral("TIPO_VALIDACAO_DATA_ENTREGA")).toString(), QStringLiteral("R"));
        QCOMPARE(empty.value(QStringLiteral("COTA_FATURAMENTO_ATE")).toInt(), 0);
        // Needed besides the toInt check, because a null would convert to 0 as well.
        QVERIFY(!empty.value(QStringLiteral("COTA_FATURAMENTO_ATE")).isNull());
        QVERIFY(empty.value(QStringLiteral("LIMITA_DATA_ROMANEIO")).isNull()); // read as stored

        // The flag follows from whether a text id is stored: 8 gives 1, null gives 0.
        QCOMPARE(set.value(QStringLiteral("UTILIZA_NOTIFICACAO_LIB_PRECO")).toInt(), 1);
        QCOMPARE(empty.value(QStringLiteral("UTILIZA_NOTIFICACAO_LIB_PRECO")).toInt(), 0);
    }
};

QTEST_GUILESS_MAIN(TestMainTableSql)
#include "test_maintablesql.moc"
