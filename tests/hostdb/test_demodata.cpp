// The demo data: it loads at small and large scale with the rows asked for, the same scale always gives
// the same rows, its users have the documented rights, the fixture's documented facts hold, and its
// parameters rows look like a real company's: mostly filled in, with codes that resolve, allowed
// choices, hours within a day and values that fit their columns, and they save unchanged.
#include "db/DatabaseError.h"
#include "db/RecordSet.h"
#include "hostdb/DemoData.h"
#include "hostdb/EmbeddedDatabase.h"
#include "parametros/MainTableSql.h"
#include "parametros/ParametrosCatalog.h"
#include "support/EditorFixture.h"
#include "support/ScriptedMessages.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <cmath>
#include <memory>

using hostdb::EmbeddedDatabase;

namespace {

// Returns the same passwords at each call, so a test can load a database with one call and log in
// with the result of another. The initialiser is positional: role, administrator, read-only user,
// restricted user.
hostdb::DemoCredentials credentials() {
    return {QStringLiteral("papel-de-teste"), QStringLiteral("senha-adm"), QStringLiteral("senha-consulta"),
            QStringLiteral("senha-sul")};
}

// Runs the query and returns the first column of its first row as text. An empty result gives the
// marker "<no row>", which no test expects, so a query that should find something fails in the
// comparison instead of passing as an empty string.
QString scalar(EmbeddedDatabase& db, const QString& sql, const hostdb::Binds& binds = {}) {
    auto cursor = db.query(sql, binds);
    return cursor->next() ? cursor->toText(0) : QStringLiteral("<no row>");
}

// Collects the first column of the result in cursor order. Callers that compare the list position
// by position therefore need an ORDER BY in their SQL.
QStringList column(EmbeddedDatabase& db, const QString& sql) {
    QStringList values;
    auto cursor = db.query(sql);
    while (cursor->next())
        values << cursor->toText(0);
    return values;
}

using parametros::ParametrosCatalog;
using parametros::StoredColumn;
using parametros::StoredForm;

// A parameters row as stored: column → value text; a null column is absent.
using StoredRow = QHash<QString, QString>;

// Reads the stored parameters rows into a map keyed by company code; company 0, the default, reads
// them all. QMap keeps the companies in ascending order, and a second row for the same company
// would replace the first.
QMap<int, StoredRow> parameterRows(EmbeddedDatabase& db, int company = 0) {
    QMap<int, StoredRow> rows;
    auto cursor = db.query(
        company ? QStringLiteral("SELECT * FROM VORDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = %1").arg(company)
                : QStringLiteral("SELECT * FROM VORDA_VEN.PARAMETROS"));
    while (cursor->next()) {
        StoredRow row;
        for (int i = 0; i < cursor->columnCount(); ++i) {
            // Leaving nulls out makes contains() the test for "is set" throughout this class, and
            // keeps a null distinct from a value whose text is empty.
            if (cursor->type(i) != hostdb::CellType::Null)
                row.insert(cursor->columnName(i), cursor->toText(i));
        }
        rows.insert(row.value(QStringLiteral("CODIGO_EMPRESA")).toInt(), row);
    }
    return rows;
}

// The module's columns of a row: MainTable's stored ones and the observation.
std::vector<const StoredColumn*> moduleColumns() {
    const ParametrosCatalog& catalog = ParametrosCatalog::instance();
    std::vector<const StoredColumn*> columns;
    // The loop must bind by reference: the vector keeps addresses of the catalog's own columns,
    // and the address of a loop copy would dangle after the iteration.
    for (const StoredColumn& c : catalog.stored())
        columns.push_back(&c);
    columns.push_back(&catalog.observacao());
    return columns;
}

// "VORDA_MAT.ALMOXARIFADO.CODIGO_ALMOXARIFADO" style keys: the table and its key column.
bool splitKey(const StoredColumn& c, QString* table, QString* column) {
    // A column with no table or no key column, or whose key column contains a double quote, is
    // refused. The outputs are written only on success, so callers must test the result before
    // using them.
    if (c.keyTable.isEmpty() || c.keyColumn.isEmpty() || c.keyColumn.contains(QLatin1Char('"')))
        return false;
    *table = c.keyTable;
    *column = c.keyColumn;
    return true;
}

} // namespace

// Qt Test runs the private slots on one object, calling a slot once for each row its _data
// companion adds. The members therefore outlive a single test and serve as a cache. Tests that
// only read share the databases from demo(), while those that log in, load at another scale or
// save make a database of their own.
class TestDemoData : public QObject {
    Q_OBJECT

private:
    // Declared before the databases on purpose. Members are destroyed in reverse order, so the
    // databases are released before the directory that holds their files is removed.
    QTemporaryDir m_dir;
    // Number of file names handed out so far; newPath() uses it to keep them distinct.
    int m_files = 0;
    // Kept apart from the "fixture" entry of m_demos because one fact draws a number from a
    // sequence and so changes the database. The first run of fixtureFactsHold() fills it.
    std::unique_ptr<EmbeddedDatabase> m_factsFixture;
    // Loaded databases by demo name, as used by demo(). The values are shared_ptr because a QHash
    // needs copyable values.
    QHash<QString, std::shared_ptr<EmbeddedDatabase>> m_demos;

    // The fixture and the default demo, each loaded once: the checks below only read them.
    EmbeddedDatabase& demo(const QString& name) {
        // The reference is to the hash entry itself: operator[] inserts a null pointer on first
        // use, and the assignment below fills it for later calls. Any name other than "fixture"
        // loads the demo at its default scale.
        auto& db = m_demos[name];
        if (!db) {
            db = EmbeddedDatabase::create(newPath());
            if (name == QLatin1String("fixture"))
                hostdb::loadTestFixture(*db, credentials());
            else
                hostdb::loadDemoData(*db, hostdb::DemoScale{}, credentials());
        }
        return *db;
    }

    // The _data part shared by the tests that run over both databases. The strings in the "demo"
    // column are the keys that demo() understands.
    static void addDemos() {
        QTest::addColumn<QString>("demo");
        QTest::newRow("fixture") << "fixture";
        QTest::newRow("default demo") << "default";
    }

    // Gives demo1.db, demo2.db and so on. A fresh name per call keeps two databases of one test
    // run from sharing a file.
    QString newPath() { return m_dir.filePath(QStringLiteral("demo%1.db").arg(++m_files)); }

    // Loads a fixture that belongs to the caller alone. The optional path lets the caller open the
    // same file again as another user.
    std::unique_ptr<EmbeddedDatabase> fixture(QString* path = nullptr) {
        const QString file = newPath();
        if (path)
            *path = file;
        auto db = EmbeddedDatabase::create(file);
        hostdb::loadTestFixture(*db, credentials());
        return db;
    }

private slots:
    void loadsAtScale_data() {
        QTest::addColumn<int>("companies");
        QTest::addColumn<int>("customers");
        QTest::addColumn<int>("products");
        QTest::newRow("default demo") << 12 << 300 << 400;
        QTest::newRow("benchmark scale") << 10000 << 100000 << 2000;
    }

    // Loads the demo at the scale of the data row and compares the row counts with figures derived
    // from the number of companies. The load time is only reported, never checked.
    void loadsAtScale() {
        QFETCH(int, companies);
        QFETCH(int, customers);
        QFETCH(int, products);
        auto db = EmbeddedDatabase::create(newPath());
        QElapsedTimer timer;
        timer.start();
        hostdb::loadDemoData(*db, hostdb::DemoScale{companies, customers, products}, credentials());
        qInfo("%d companies, %d customers, %d products loaded in %lld ms", companies, customers, products,
              static_cast<long long>(timer.elapsed()));

        // The table name is put into the text because a bind can stand for a value but not for a
        // table.
        const auto count = [&](const char* table) {
            return scalar(*db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromUtf8(table)))
                .toInt();
        };
        QCOMPARE(count("VORDA_FIS.EMPRESA"), companies);
        QCOMPARE(count("VORDA_FIN.CLIENTE"), customers);
        QCOMPARE(count("VORDA_VEN.PRODUTO"), products);
        // Integer division: one company in six has no parameters row. 12 companies give 12 - 2 =
        // 10 rows, and 10000 give 10000 - 1666 = 8334.
        QCOMPARE(count("VORDA_VEN.PARAMETROS"), companies - companies / 6);
        // One company in five has no link: 12 - 2 = 10 rows, and 10000 - 2000 = 8000.
        QCOMPARE(count("VORDA.UNIDADE"), companies - companies / 5);
        // Adding 2 before dividing by 3 rounds up, so this subtracts one head for each started
        // group of three companies and leaves the branches: 12 - 14 / 3 = 12 - 4 = 8, and 10000 -
        // 3334 = 6666.
        QCOMPARE(count("VORDA_FIS.FILIAL"), companies - (companies + 2) / 3);
        QCOMPARE(count("VORDA_MAT.V_ALMOXARIFADO"), 2 * companies);
        // Every customer is also an entity (1000 + its code), and every row of the parameters points at
        // existing registers.
        QCOMPARE(scalar(*db, QStringLiteral("SELECT COUNT(*) FROM VORDA_FIN.CLIENTE C WHERE NOT EXISTS "
                                            "(SELECT 1 FROM VORDA_VEN.ENTIDADE E WHERE E.ID_ENTIDADE = 1000 "
                                            "+ C.CODIGO_CLIENTE AND E.CPF_CNPJ = C.CGC)")),
                 QStringLiteral("0"));
        // Counts the rows that break a reference, so the expected result is 0. The warehouse must
        // belong to the row's own company, while the price table need only exist. A null code
        // matches nothing in the subquery, so an unset warehouse or price table is counted as
        // broken too.
        QCOMPARE(
            scalar(*db,
                   QStringLiteral(
                       "SELECT COUNT(*) FROM VORDA_VEN.PARAMETROS P WHERE NOT EXISTS (SELECT 1 FROM "
                       "VORDA_MAT.V_ALMOXARIFADO A WHERE A.CODIGO_ALMOXARIFADO = P.ALMOXARIFADO_PADRAO "
                       "AND A.CODIGO_EMPRESA = P.CODIGO_EMPRESA) OR NOT EXISTS (SELECT 1 FROM "
                       "VORDA_VEN.TABELA_PRECO T WHERE T.SEQUENCIAL_TABELA_PRECO = P.TABELA_PRECO_ESTOQUE)")),
            QStringLiteral("0"));
    }

    void sameScaleGivesSameRows() {
        // A scale that differs from both rows of loadsAtScale_data().
        const hostdb::DemoScale scale{9, 120, 80};
        // Joins four columns into one text because column() reads just the first one. The ORDER BY
        // gives both lists the same order, which comparing them requires.
        const QString digest = QStringLiteral(
            "SELECT CODIGO_CLIENTE || ';' || RAZAO_SOCIAL || ';' || CIDADE || ';' || LIMITE_CREDITO "
            "FROM VORDA_FIN.CLIENTE ORDER BY CODIGO_CLIENTE");
        auto first = EmbeddedDatabase::create(newPath());
        hostdb::loadDemoData(*first, scale, credentials());
        // The second load goes into its own file, so its rows are generated anew and not read back
        // from the first.
        auto second = EmbeddedDatabase::create(newPath());
        hostdb::loadDemoData(*second, scale, credentials());
        const QStringList rows = column(*first, digest);
        // Fixing the size first keeps two empty lists from counting as equal.
        QCOMPARE(rows.size(), 120);
        QCOMPARE(column(*second, digest), rows);
        // Names vary, so the rows are not all alike.
        QVERIFY(QSet<QString>(rows.begin(), rows.end()).size() == rows.size());
    }

    void refusesEmptyPasswords_data() {
        QTest::addColumn<int>("which");
        QTest::newRow("role") << 0;
        QTest::newRow("administrator") << 1;
        QTest::newRow("read-only user") << 2;
        QTest::newRow("restricted user") << 3;
    }

    // Clears one password of a valid set and expects the load to be refused with a DatabaseError,
    // leaving no company behind.
    void refusesEmptyPasswords() {
        QFETCH(int, which);
        hostdb::DemoCredentials given = credentials();
        // The order of these pointers must match the numbers in refusesEmptyPasswords_data(): 0 is
        // the role, 1 the administrator, 2 the read-only user, 3 the restricted user.
        QString* fields[] = {&given.rolePassword, &given.adminPassword, &given.readOnlyPassword,
                             &given.restrictedPassword};
        fields[which]->clear();
        auto db = EmbeddedDatabase::create(newPath());
        QVERIFY_THROWS_EXCEPTION(db::DatabaseError, hostdb::loadDemoData(*db, hostdb::DemoScale{}, given));
        // The refusal has to leave the database without companies, so a load that threw after
        // writing some of them would fail here.
        QCOMPARE(scalar(*db, QStringLiteral("SELECT COUNT(*) FROM VORDA_FIS.EMPRESA")), QStringLiteral("0"));
    }

    // Each user logs in with its own password, enables the role and sees its companies and rights.
    void usersHaveTheirRights_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QStringList>("companies");
        // The three "no insert / no update / no delete" switches as one text: "0/0/0" forbids
        // nothing and "1/1/1" forbids all three.
        QTest::addColumn<QString>("noRights");
        const hostdb::DemoCredentials c = credentials();
        const QStringList all{"1", "2", "3", "4", "5", "6"};
        QTest::newRow("administrator")
            << QString::fromUtf8(hostdb::kDemoAdmin) << c.adminPassword << all << "0/0/0";
        QTest::newRow("read-only") << QString::fromUtf8(hostdb::kDemoReadOnly) << c.readOnlyPassword << all
                                   << "1/1/1";
        QTest::newRow("restricted") << QString::fromUtf8(hostdb::kDemoRestricted) << c.restrictedPassword
                                    << QStringList{"2", "3"} << "0/0/0";
    }

    void usersHaveTheirRights() {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QStringList, companies);
        QFETCH(QString, noRights);
        QString path;
        // The returned pointer is dropped at once, which releases the loading session. What
        // remains is the file, which the next line opens as the user under test.
        fixture(&path);
        auto session = EmbeddedDatabase::open(path, user, password);
        // As in Oracle, SET ROLE holds for the session that runs it, so a newly opened session has
        // to enable the role before it queries.
        session->execute(QStringLiteral("SET ROLE VORDA_USER IDENTIFIED BY ") + credentials().rolePassword);
        QCOMPARE(scalar(*session, QStringLiteral("select user \"USER\" from dual")), user);
        QCOMPARE(column(*session,
                        QStringLiteral("SELECT CODIGO_EMPRESA FROM VORDA.EMPRESAS_PERMITIDAS ORDER BY 1")),
                 companies);
        // NVL makes a switch that was never set read as 0, the same as one explicitly turned off.
        QCOMPARE(scalar(*session, QStringLiteral("SELECT NVL(vorda.pkg_vorda.get_NO_INSERT,0) || '/' || "
                                                 "NVL(vorda.pkg_vorda.get_NO_UPDATE,0) || '/' || "
                                                 "NVL(vorda.pkg_vorda.get_NO_DELETE,0) from DUAL")),
                 noRights);
    }

    // The facts the header of the fixture promises, each checked through the module's own dialect.
    void fixtureFactsHold_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        // A fact is a query whose first cell must equal a text, so counts are given as strings
        // too.
        const auto fact = [](const char* name, const char* sql, const char* expected) {
            QTest::newRow(name) << QString::fromUtf8(sql) << QString::fromUtf8(expected);
        };
        fact("company 6 has no parameters",
             "SELECT COUNT(*) FROM VORDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 6", "0");
        fact("companies 1 to 5 have parameters",
             "SELECT COUNT(*) FROM VORDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA BETWEEN 1 AND 5", "5");
        fact("branches of 1",
             "SELECT COUNT(*) FROM VORDA_FIS.FILIAL WHERE CODIGO_EMPRESA = 1 "
             "AND CODIGO_EMPRESA_FILIAL IN (2, 3)",
             "2");
        fact("branches of 4",
             "SELECT COUNT(*) FROM VORDA_FIS.FILIAL WHERE CODIGO_EMPRESA = 4 "
             "AND CODIGO_EMPRESA_FILIAL IN (5, 6)",
             "2");
        fact("company 5 has no link", "SELECT COUNT(*) FROM VORDA.UNIDADE WHERE CODIGO_EMPRESA = 5", "0");
        // Follows a warehouse to its company and on to that company's link.
        // parametersListShowsFixtureRows() relies on this result for DESCRICAO_DBLINK02 of company
        // 1.
        fact("link of warehouse 201's company",
             "SELECT U.DBLINK FROM VORDA.UNIDADE U, VORDA_MAT.ALMOXARIFADO A "
             "WHERE U.CODIGO_EMPRESA = A.CODIGO_EMPRESA AND A.CODIGO_ALMOXARIFADO = 201",
             "DBL_UNIDADE_002");
        // The two codes lead to different outcomes in the parameters list: 501 shows the message
        // for a missing link, 201 shows DBL_UNIDADE_002.
        fact("company 1's product warehouses",
             "SELECT ALMOXARIFADO_PRODUTO_1 || '/' || ALMOXARIFADO_PRODUTO_2 FROM VORDA_VEN.PARAMETROS "
             "WHERE CODIGO_EMPRESA = 1",
             "501/201");
        // This is why the list test expects a null DESCRICAO_DBLINK01 for companies other than 1.
        fact("only company 1 sets product warehouses",
             "SELECT COUNT(*) FROM VORDA_VEN.PARAMETROS WHERE ALMOXARIFADO_PRODUTO_1 IS NOT NULL", "1");
        // Asks the view and not the table, because an inactive warehouse is expected to be absent
        // from V_ALMOXARIFADO.
        fact("warehouse 103 inactive",
             "SELECT COUNT(*) FROM VORDA_MAT.V_ALMOXARIFADO WHERE CODIGO_ALMOXARIFADO = 103", "0");
        // A carrier has its active flag on the entity it points to, hence the join.
        fact("carrier 4 inactive",
             "SELECT E.ATIVA FROM VORDA_VEN.TRANSPORTADORA T, VORDA_VEN.ENTIDADE E "
             "WHERE T.ID_ENTIDADE = E.ID_ENTIDADE AND T.SEQUENCIAL_TRANSPORTADORA = 4",
             "0");
        // The join goes through the V_ENTIDADE view, so the count reaches 3 only when the entities
        // of all three carriers appear in it.
        fact("carriers 1 to 3 active",
             "SELECT COUNT(*) FROM VORDA_VEN.TRANSPORTADORA T, VORDA_VEN.V_ENTIDADE E "
             "WHERE T.ID_ENTIDADE = E.ID_ENTIDADE AND T.SEQUENCIAL_TRANSPORTADORA <= 3",
             "3");
        fact("carriers issuing transport documents",
             "SELECT COUNT(*) FROM VORDA_VEN.TRANSPORTADORA WHERE SEQUENCIAL_TRANSPORTADORA IN (1, 2) "
             "AND GERAR_CONHECIMENTO_TRANSPORTE = 1",
             "2");
        // The leading blank, line breaks and mixed case are part of the check: the embedded
        // database has to accept SQL laid out like this.
        fact("order category 6 inactive",
             " Select Ativa \n   from vorda_ven.categoria_pedido \n  where sequencial_categoria_pedido = 6",
             "0");
        fact("active transfer categories",
             "SELECT COUNT(*) FROM VORDA_VEN.CATEGORIA_PEDIDO WHERE OPERACAO = 'R' AND ATIVA = 1", "2");
        fact("entry category 8 inactive",
             "SELECT ATIVA FROM VORDA_MAT.CATEGORIA_NOTA_ENTRADA WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 8",
             "0");
        fact("entry category 7 granted to the administrator",
             "SELECT USUARIO FROM VORDA_MAT.CATEGORIA_ENTRADA_USUARIO WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 7",
             "VORDA_ADM");
        // Wrapped in a count because any non-zero answer means "has children"; the leaf below has
        // to return exactly 0.
        fact("synthetic account has children",
             "SELECT COUNT(*) FROM DUAL WHERE VORDA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(105) <> 0", "1");
        fact("ICMS account is a leaf", "SELECT VORDA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(106) FROM DUAL",
             "0");
        fact("freight account allows three cost objects",
             "SELECT COUNT(1) FROM VORDA_FIS.CONTA_CONTABIL_OBJETO_CUSTO WHERE CODIGO_CONTA_CONTABIL = 111",
             "3");
        // Such a branch has to work with its head's accounts, which is why the ownership check for
        // accounts also accepts the head.
        fact("branch 2 has no accounts of its own",
             "SELECT COUNT(*) FROM VORDA_FIS.CONTA_CONTABIL WHERE CODIGO_EMPRESA = 2", "0");
        // An account number can occur in more than one company, so CONTA alone does not identify
        // an account; CODIGO_CONTA_CONTABIL is what other tables refer to.
        fact("branch 3 shares its head's freight account number",
             "SELECT COUNT(*) FROM VORDA_FIS.CONTA_CONTABIL WHERE CONTA = 41101001 AND CODIGO_EMPRESA IN (1, "
             "3)",
             "2");
        fact("inactive commitment", "SELECT ATIVO FROM VORDA_GER.EMPENHO WHERE CODIGO_EMPENHO = 6", "0");
        fact("billing method",
             "select calculo_faturamento\n  from vorda.config_vorda t\n"
             "  where calculo_faturamento = 'METODO_M' ",
             "METODO_M");
        fact("unified chart of accounts", "SELECT plano_contas_unificado FROM VORDA.CONFIG_VORDA", "1");
        // Reading NEXTVAL moves the sequence on, so 22 is the answer to the first draw only. A
        // second run on the same database would give 23.
        fact("delivery-date keys continue after the demo's",
             "SELECT VORDA_VEN.SQ_PARAMETROS_DT_ENTREGA_PED.NEXTVAL SEQUENCIAL FROM DUAL", "22");
        // Counts the exceptions set by region alone: both the line and the delivery window must be
        // null.
        fact("delivery-date exceptions of company 1 by sales region",
             "SELECT COUNT(*) FROM VORDA_VEN.PARAMETROS_DT_ENTREGA_PED WHERE CODIGO_EMPRESA = 1 AND "
             "SEQUENCIAL_REGIAO_VENDA IN (11, 12) AND SEQUENCIAL_LINHA IS NULL AND ID_JANELA_ENTREGA IS NULL",
             "14");
        fact("supplier without an entity",
             "SELECT COUNT(*) FROM VORDA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 2030 AND ID_ENTIDADE IS "
             "NULL",
             "1");
        fact("inactive suppliers", "SELECT COUNT(*) FROM VORDA_MAT.FORNECEDOR WHERE SITUACAO = 'I'", "3");
        fact("Safe Trace customers", "SELECT COUNT(*) FROM VORDA_FIN.CLIENTE WHERE ATIVO_SAFE_TRACE = 1",
             "5");
        fact("employees without a user name",
             "SELECT COUNT(*) FROM VORDA_RH.FUNCIONARIO WHERE USERNAME IS NULL", "2");
        // The join compares names exactly, so an employee counts only if the stored user name
        // equals that of an existing database user.
        fact("employees who are database users",
             "SELECT COUNT(*) FROM ALL_USERS U, VORDA_RH.FUNCIONARIO F WHERE U.USERNAME = F.USERNAME", "7");
    }

    void fixtureFactsHold() {
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        // One fresh fixture serves every fact: they only read (the one NEXTVAL runs once).
        if (!m_factsFixture)
            m_factsFixture = fixture();
        QCOMPARE(scalar(*m_factsFixture, sql), expected);
    }

    // The parameters list over the fixture: the rows each user may see, with the fixture's lookups.
    void parametersListShowsFixtureRows_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QStringList>("companies");
        const hostdb::DemoCredentials c = credentials();
        // Company 6 is missing although the administrator may see it, because it has no parameters
        // row to list.
        QTest::newRow("administrator") << QString::fromUtf8(hostdb::kDemoAdmin) << c.adminPassword
                                       << QStringList{"1", "2", "3", "4", "5"};
        QTest::newRow("restricted") << QString::fromUtf8(hostdb::kDemoRestricted) << c.restrictedPassword
                                    << QStringList{"2", "3"};
    }

    // Logs in as the user, runs the select behind the parameters list and checks both the rows
    // returned and the looked-up descriptions.
    void parametersListShowsFixtureRows() {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QStringList, companies);
        QString path;
        fixture(&path);
        auto session = EmbeddedDatabase::open(path, user, password);
        session->execute(QStringLiteral("SET ROLE VORDA_USER IDENTIFIED BY ") + credentials().rolePassword);
        auto cursor = session->query(parametros::mainTableSelect(parametros::SqlDialect::Embedded));
        // Column positions by name. QHash::value() gives 0 for an unknown name, which is also a
        // valid position, so the names used below must be spelled as the select returns them.
        QHash<QString, int> at;
        for (int i = 0; i < cursor->columnCount(); ++i)
            at.insert(cursor->columnName(i), i);
        QStringList seen;
        while (cursor->next()) {
            const QString company = cursor->toText(at.value(QStringLiteral("CODIGO_EMPRESA")));
            seen << company;
            // These three descriptions come from other registers, so text in them shows that the
            // row's codes were found there.
            QVERIFY(!cursor->toText(at.value(QStringLiteral("DESCRICAO_ALMOXARIFADO"))).isEmpty());
            QVERIFY(!cursor->toText(at.value(QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA"))).isEmpty());
            QVERIFY(!cursor->toText(at.value(QStringLiteral("DESC_TABELA_PRECO"))).isEmpty());
            if (company == QLatin1String("1")) {
                QCOMPARE(cursor->toText(at.value(QStringLiteral("DESCRICAO_DBLINK01"))),
                         QStringLiteral("DBLink não cadastrado!"));
                QCOMPARE(cursor->toText(at.value(QStringLiteral("DESCRICAO_DBLINK02"))),
                         QStringLiteral("DBL_UNIDADE_002"));
            } else {
                // Without a product warehouse there is nothing to look up, and the description
                // must be null, not the "não cadastrado" message.
                QCOMPARE(cursor->type(at.value(QStringLiteral("DESCRICAO_DBLINK01"))),
                         hostdb::CellType::Null);
            }
        }
        // Compares the sequence, not just the set, so the select has to return the companies in
        // ascending order and once each.
        QCOMPARE(seen, companies);
    }

    // Most settings of every row hold a value, and heads, branches and groups differ.
    void demoRowsAreMostlyFilledIn_data() { addDemos(); }
    void demoRowsAreMostlyFilledIn() {
        QFETCH(QString, demo);
        // this-> is needed because the fetched variable has the same name as the method and hides
        // it.
        const QMap<int, StoredRow> rows = parameterRows(this->demo(demo));
        const auto columns = moduleColumns();
        // Companies 1, 2, 4 and 5 are looked up by code further down. Indexing the const map with
        // a missing company would give an empty row rather than an error.
        QVERIFY(rows.size() >= 5);
        double lowest = 1;
        for (auto it = rows.begin(); it != rows.end(); ++it) {
            QStringList empty;
            for (const StoredColumn* c : columns) {
                if (!it->contains(c->name))
                    empty << c->name;
            }
            // Both sizes become double before the division, which would otherwise give 0. With 200
            // columns, 10 empty ones give a share of 0.95 and pass, while 30 give 0.85 and fail.
            const double share = 1.0 - double(empty.size()) / double(columns.size());
            lowest = std::min(lowest, share);
            QVERIFY2(share >= 0.9, qPrintable(QStringLiteral("company %1: %2% filled; empty: %3")
                                                  .arg(it.key())
                                                  .arg(share * 100, 0, 'f', 1)
                                                  .arg(empty.join(QLatin1Char(' ')))));
        }
        qInfo("%s: %lld rows, at least %.1f%% of %zu settings filled", qPrintable(demo),
              static_cast<long long>(rows.size()), lowest * 100, columns.size());

        // Counts the settings in which two companies differ. A null is compared as "<null>", so
        // set against unset counts as a difference and unset against unset does not. The company
        // code is left out because it always differs.
        const auto differing = [&](int a, int b) {
            int n = 0;
            for (const StoredColumn* c : columns) {
                if (c->name != QLatin1String("CODIGO_EMPRESA") &&
                    rows[a].value(c->name, QStringLiteral("<null>")) !=
                        rows[b].value(c->name, QStringLiteral("<null>")))
                    ++n;
            }
            return n;
        };
        // The three pairs cover a head with its own branch, two heads, and branches of different
        // heads; the thresholds are minimum numbers of differing settings.
        QVERIFY2(differing(1, 2) >= 15, "a head and its branch are set up alike");
        QVERIFY2(differing(1, 4) >= 10, "two heads are set up alike");
        QVERIFY2(differing(2, 5) >= 5, "two branches are set up alike");
    }

    // Every code or key with a register behind it names an existing row of that register.
    void everyKeyResolves_data() { addDemos(); }
    void everyKeyResolves() {
        QFETCH(QString, demo);
        EmbeddedDatabase& db = this->demo(demo);
        const QMap<int, StoredRow> rows = parameterRows(db);
        QStringList dangling;
        int checked = 0;
        for (const StoredColumn* c : moduleColumns()) {
            QString table, key;
            // Skips columns that are not keys, and keys for which splitKey() finds no plain table
            // and column to query.
            if (c->form != StoredForm::Key || !splitKey(*c, &table, &key))
                continue;
            for (auto it = rows.begin(); it != rows.end(); ++it) {
                if (!it->contains(c->name))
                    continue;
                ++checked;
                // The table and key column come from the catalog and are inserted as text because
                // names cannot be bound; the stored value is bound as a number.
                const QString found =
                    scalar(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :v").arg(table, key),
                           {{QStringLiteral("v"), it->value(c->name).toDouble()}});
                if (found == QLatin1String("0"))
                    dangling << QStringLiteral("%1 of company %2 = %3")
                                    .arg(c->name)
                                    .arg(it.key())
                                    .arg(it->value(c->name));
            }
        }
        QVERIFY2(dangling.isEmpty(), qPrintable(dangling.join(QStringLiteral("; "))));
        // Guards against passing because hardly anything was looked at. It asks for more than 50
        // keys per row on average: with 5 rows, 100 * 5 / 2 = 250 must be exceeded.
        QVERIFY(checked > 100 * rows.size() / 2);
    }

    // Registers that belong to a company: a row names its own; accounts are its own or its head's.
    void companyRegistersBelongToTheRow_data() {
        QTest::addColumn<QString>("demo");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("owned");
        const QString ofCompany = QStringLiteral(" AND CODIGO_EMPRESA = :c");
        // A branch may use its head's accounts, and FILIAL leads from branch to head. For company
        // 2 it finds head 1, so active accounts of company 1 or 2 qualify. The name :c appears
        // twice but is bound once.
        const QString ofCompanyOrHead = QStringLiteral(
            " AND ATIVA = 1 AND (CODIGO_EMPRESA = :c OR CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM "
            "VORDA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :c))");
        const QString warehouse =
            QStringLiteral("SELECT COUNT(*) FROM VORDA_MAT.V_ALMOXARIFADO WHERE CODIGO_ALMOXARIFADO = :v") +
            ofCompany;
        const QString priceTable =
            QStringLiteral("SELECT COUNT(*) FROM VORDA_VEN.TABELA_PRECO WHERE SEQUENCIAL_TABELA_PRECO = :v") +
            ofCompany;
        // For columns that store the account number (CONTA) instead of the account's key. The
        // number may exist in several companies, so the condition on the company is what makes
        // this check meaningful.
        const QString accountNumber =
            QStringLiteral("SELECT COUNT(*) FROM VORDA_FIS.CONTA_CONTABIL WHERE CONTA = :v") +
            ofCompanyOrHead;
        // Pairs a parameters column with the query that counts matching rows its company may use;
        // :v is the stored value and :c the company.
        const struct {
            const char* column;
            QString owned;
        } rows[] = {
            {"ALMOXARIFADO_PADRAO", warehouse},
            {"ALMOXARIFADO_PADRAO_RECEPCAO", warehouse},
            {"ALMOXARIFADO_DEVOLUCAO", warehouse},
            {"ALMOXARIFADO_ESTOQUE_NOTA", warehouse},
            {"TABELA_PRECO_ESTOQUE", priceTable},
            {"SEQUENCIAL_TABELA_PRECO_RE", priceTable},
            {"CONTA_COMPENSACAO_DEV", QStringLiteral("SELECT COUNT(*) FROM VORDA_FIN.CONTA_CORRENTE WHERE "
                                                     "SEQUENCIAL_CONTA_CORRENTE = :v AND ATIVA = 'S'") +
                                          ofCompany},
            {"SEQUENCIAL_REGIAO_VENDA",
             QStringLiteral(
                 "SELECT COUNT(*) FROM VORDA_FIN.REGIAO_VENDA WHERE SEQUENCIAL_REGIAO_VENDA = :v") +
                 ofCompany},
            {"CONTA_CONTABIL_ICMSST_ANT",
             QStringLiteral(
                 "SELECT COUNT(*) FROM VORDA_FIS.CONTA_CONTABIL WHERE CODIGO_CONTA_CONTABIL = :v") +
                 ofCompanyOrHead},
            {"CONTA_CONTABIL_FUNDEINFRA", accountNumber},
            {"MULTICTE_CONTA_CONTABIL", accountNumber},
        };
        // Crosses the two databases with the 11 columns, giving 22 data rows. Naming the column in
        // the row's tag shows at once which one failed.
        for (const char* demo : {"fixture", "default"}) {
            for (const auto& row : rows)
                QTest::addRow("%s: %s", demo, row.column) << demo << row.column << row.owned;
        }
    }

    // Runs the ownership query for the rows that have the column set. A count of 0 means that the
    // value does not exist, is inactive where that matters, or belongs to another company.
    void companyRegistersBelongToTheRow() {
        QFETCH(QString, demo);
        QFETCH(QString, column);
        QFETCH(QString, owned);
        EmbeddedDatabase& db = this->demo(demo);
        const QMap<int, StoredRow> rows = parameterRows(db);
        int checked = 0;
        for (auto it = rows.begin(); it != rows.end(); ++it) {
            if (!it->contains(column))
                continue;
            ++checked;
            const QString found = scalar(db, owned,
                                         {{QStringLiteral("v"), it->value(column).toDouble()},
                                          {QStringLiteral("c"), double(it.key())}});
            QVERIFY2(found != QLatin1String("0"),
                     qPrintable(QStringLiteral("company %1: %2 = %3 is not its own")
                                    .arg(it.key())
                                    .arg(column, it->value(column))));
        }
        // Makes sure the loop had something to check. Integer division rounds down, so with 5 rows
        // two set values are enough.
        QVERIFY2(checked >= rows.size() / 2, "the column is hardly ever set");
    }

    // The list's description of every stored code: a code with no description dangles.
    void everyCodeHasItsDescription_data() { addDemos(); }
    void everyCodeHasItsDescription() {
        QFETCH(QString, demo);
        EmbeddedDatabase& db = this->demo(demo);
        auto cursor = db.query(parametros::mainTableSelect(parametros::SqlDialect::Embedded));
        QHash<QString, int> at;
        for (int i = 0; i < cursor->columnCount(); ++i)
            at.insert(cursor->columnName(i), i);
        QStringList dangling;
        int rows = 0;
        int checked = 0;
        while (cursor->next()) {
            ++rows;
            const QString company = cursor->toText(at.value(QStringLiteral("CODIGO_EMPRESA")));
            for (const parametros::DerivedColumn& d : ParametrosCatalog::instance().derived()) {
                // The other kinds of derived column are not descriptions looked up from a stored
                // code, so a null there proves nothing.
                if (d.kind != parametros::DerivedKind::Lookup && d.kind != parametros::DerivedKind::Account &&
                    d.kind != parametros::DerivedKind::Company)
                    continue;
                // Has to come before the lookups by name: a column missing from the select would
                // otherwise silently be read from position 0.
                QVERIFY2(at.contains(d.name) && at.contains(d.recordColumn), qPrintable(d.name));
                if (cursor->type(at.value(d.recordColumn)) == hostdb::CellType::Null)
                    continue;
                ++checked;
                // The code is set but its description is null, so the register has no matching
                // row.
                if (cursor->type(at.value(d.name)) == hostdb::CellType::Null)
                    dangling << QStringLiteral("%1 of company %2 (%3 = %4)")
                                    .arg(d.name, company, d.recordColumn,
                                         cursor->toText(at.value(d.recordColumn)));
            }
        }
        // The select joins many registers, and this shows that none of the joins drops or repeats
        // a parameters row.
        QCOMPARE(rows, parameterRows(db).size());
        QVERIFY2(dangling.isEmpty(), qPrintable(dangling.join(QStringLiteral("; "))));
        // Requires more than 100 described codes per row on average, so a catalog or select with
        // few lookups cannot pass unnoticed.
        QVERIFY(checked > 100 * rows);
    }

    // Radio groups and lists hold one of their stored values, flags 0 or 1, hours lie within a day,
    // dates are plausible and no value exceeds its column's declared type (text in bytes, as Oracle counts).
    void valuesAreAllowedAndFitTheirColumns_data() { addDemos(); }
    void valuesAreAllowedAndFitTheirColumns() {
        QFETCH(QString, demo);
        const QMap<int, StoredRow> rows = parameterRows(this->demo(demo));
        // The patterns are anchored and cover types written as VARCHAR2(n) or NUMBER(p,s). A type
        // spelled otherwise matches neither and gets no size check.
        const QRegularExpression varchar(QStringLiteral("^VARCHAR2\\((\\d+)\\)$"));
        const QRegularExpression number(QStringLiteral("^NUMBER\\((\\d+),(\\d+)\\)$"));
        QStringList faults;
        for (auto it = rows.begin(); it != rows.end(); ++it) {
            for (const StoredColumn* c : moduleColumns()) {
                if (!it->contains(c->name))
                    continue;
                const QString value = it->value(c->name);
                const QString where =
                    QStringLiteral("%1 of company %2 = %3").arg(c->name).arg(it.key()).arg(value);
                // An empty list means that the column is free of this restriction. For flags the
                // list is replaced by 0 and 1, whatever choices the catalog holds.
                QStringList allowed;
                for (const parametros::ChoiceValue& choice : c->choices)
                    allowed << choice.value;
                if (c->form == StoredForm::Flag)
                    allowed = QStringList{QStringLiteral("0"), QStringLiteral("1")};
                if (!allowed.isEmpty() && !allowed.contains(value))
                    faults << where + QStringLiteral(" (allowed: ") + allowed.join(QLatin1Char(',')) + u')';
                bool numeric = false;
                const double n = value.toDouble(&numeric);
                // An hour is stored as a fraction of a day: 0 is midnight and 0.75 is 18:00. The
                // value 1 is refused because it already belongs to the next day.
                if ((c->form == StoredForm::Hour || c->form == StoredForm::Time) &&
                    !(numeric && n >= 0 && n < 1))
                    faults << where + QStringLiteral(" (not an hour of a day)");
                // The stored number is a day count, converted back before the check. The year must
                // be 2000 or later, and the date may not lie in the future.
                if (c->form == StoredForm::Date) {
                    const QDate date = hostdb::fromDayNumber(n).date();
                    if (!numeric || date.year() < 2000 || date > QDate::currentDate())
                        faults << where + QStringLiteral(" (implausible date)");
                }
                // Measures the UTF-8 form, where an accented letter takes more than one byte:
                // "São" has three letters but needs VARCHAR2(4).
                if (const auto m = varchar.match(c->oracleType);
                    m.hasMatch() && value.toUtf8().size() > m.captured(1).toInt())
                    faults << where + QStringLiteral(" (longer than ") + c->oracleType + u')';
                // NUMBER(5,2) leaves 5 - 2 = 3 digits before the point, so the limit is 1000:
                // 999.99 fits and 1000 does not. For the decimals, 12.345 * 100 = 1234.5 lies 0.5
                // from a whole number and fails. The tolerance of 1e-6 absorbs the rounding error
                // of binary doubles.
                if (const auto m = number.match(c->oracleType); m.hasMatch()) {
                    const int scale = m.captured(2).toInt();
                    const double limit = std::pow(10.0, m.captured(1).toInt() - scale);
                    if (!numeric || std::fabs(n) >= limit ||
                        std::fabs(n * std::pow(10.0, scale) - std::round(n * std::pow(10.0, scale))) > 1e-6)
                        faults << where + QStringLiteral(" (does not fit ") + c->oracleType + u')';
                }
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    // Every fixture row opened in the editor and saved as it is passes every check, creates no job
    // and leaves every stored column as it was.
    void everyFixtureRowSavesUnchanged_data() {
        // Stops at company 5 because company 6 has no parameters row to open.
        QTest::addColumn<int>("company");
        for (int c = 1; c <= 5; ++c)
            QTest::addRow("company %d", c) << c;
    }
    void everyFixtureRowSavesUnchanged() {
        QFETCH(int, company);
        // Each data row gets an editor fixture of its own, because saving writes to the database
        // and must not affect the other companies' runs or the shared demos.
        pvtest::EditorFixture f;
        // Reads the stored row through a new record set at each call, so the second call sees what
        // the save left in the table. Null columns are left out, as in parameterRows().
        const auto read = [&] {
            StoredRow row;
            db::RecordSet rs(f.conn());
            rs.setSql(QStringList{
                QStringLiteral("SELECT * FROM VORDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = %1").arg(company)});
            rs.open();
            for (int i = 0; i < rs.fieldCount(); ++i) {
                if (!rs.value(i).isNull())
                    row.insert(rs.field(i).name, rs.value(i).toString());
            }
            return row;
        };
        const auto jobs = [&] {
            db::RecordSet rs(f.conn());
            rs.setSql(QStringList{QStringLiteral("SELECT COUNT(*) N FROM DBA_JOBS")});
            rs.open();
            return rs.value(0).toInt();
        };
        // The state before the save has to be taken before the editor opens, or a change made on
        // opening would go unnoticed.
        const StoredRow before = read();
        const int jobsBefore = jobs();
        // Set up before the editor opens so that it also records a message shown while opening.
        // The test expects none at all.
        pvtest::MessageScript messages;
        auto e = f.openEditor(company);
        e->B_Grava->click();
        // A refused save would show a message, so its text becomes the failure text. value(0) is
        // used because it also works on an empty list.
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->shown.value(0).text));
        // A hidden editor and a table no longer in edit mode together show that the save went
        // through to the end and did not stop halfway.
        QVERIFY(!e->isVisible());
        QVERIFY(!f.table().isEditing());
        const StoredRow after = read();
        QStringList changed;
        // Walks the union of both key sets. Since nulls are absent, going through one side alone
        // would miss a column that was emptied or one that was newly filled.
        for (const QString& column : QSet<QString>(before.keyBegin(), before.keyEnd()) +
                                         QSet<QString>(after.keyBegin(), after.keyEnd())) {
            if (before.value(column, QStringLiteral("<null>")) !=
                after.value(column, QStringLiteral("<null>")))
                changed << QStringLiteral("%1: %2 → %3")
                               .arg(column, before.value(column, QStringLiteral("<null>")),
                                    after.value(column, QStringLiteral("<null>")));
        }
        QVERIFY2(changed.isEmpty(), qPrintable(changed.join(QStringLiteral("; "))));
        QCOMPARE(jobs(), jobsBefore);
    }

    // The commitment-to-account query of the consistency checks finds the account and its cost objects.
    void commitmentAccountQueryFindsCostObjects_data() {
        QTest::addColumn<int>("commitment");
        QTest::addColumn<QString>("costObjects");
        QTest::addColumn<QString>("singleCostObject");
        // The expected texts are the number of cost objects the account allows and the one taken
        // automatically, which exists only when that number is 1.
        QTest::newRow("ICMS: one cost object, taken") << 1 << "1"
                                                      << "1";
        QTest::newRow("freight: three, none taken") << 2 << "3"
                                                    << "<null>";
    }

    void commitmentAccountQueryFindsCostObjects() {
        QFETCH(int, commitment);
        QFETCH(QString, costObjects);
        QFETCH(QString, singleCostObject);
        auto db = fixture();
        // The decode returns the cost object's code when the account has exactly one and NULL
        // otherwise, so its inner subquery never has to deliver several rows. The outer join
        // marked (+) keeps the commitment's row even when that code is NULL, as for freight with
        // its three cost objects.
        auto cursor = db->query(
            QStringLiteral(
                "SELECT /*PRG# 4512*/ Tmp.*,\n       o.descricao\n FROM(\nSELECT e.codigo_empenho,\n"
                "       c.possui_centro_custo,\n"
                "       (SELECT COUNT(1) FROM vorda_fis.conta_contabil_objeto_custo co\n"
                "         WHERE co.codigo_conta_contabil = c.codigo_conta_contabil) possui_objeto_custo,\n"
                "       decode((SELECT COUNT(1) FROM vorda_fis.conta_contabil_objeto_custo co\n"
                "                WHERE co.codigo_conta_contabil = c.codigo_conta_contabil),1,\n"
                "              (SELECT co.codigo_objeto_custo FROM vorda_fis.conta_contabil_objeto_custo co\n"
                "                WHERE co.codigo_conta_contabil = c.codigo_conta_contabil),NULL) "
                "codigo_objeto_custo,\n"
                "       c.codigo_conta_contabil,\n       c.conta\n  FROM vorda_ger.empenho e,\n"
                "       vorda_fis.conta_contabil c\n WHERE e.Id_Conta_Contabil = c.codigo_conta_contabil\n"
                "   and e.codigo_empenho = :codigo_empenho\n)tmp,\n vorda_ger.objeto_custo o\n"
                " WHERE tmp.codigo_objeto_custo = o.codigo_objeto_custo (+)"),
            {{QStringLiteral("codigo_empenho"), double(commitment)}});
        QVERIFY(cursor->next());
        // The select uses Tmp.*, so the positions are found by name; -1 means not found. The names
        // are compared in upper case, as Oracle reports unquoted aliases, although the query
        // writes them in lower case.
        int objects = -1;
        int single = -1;
        for (int i = 0; i < cursor->columnCount(); ++i) {
            if (cursor->columnName(i) == QLatin1String("POSSUI_OBJETO_CUSTO"))
                objects = i;
            if (cursor->columnName(i) == QLatin1String("CODIGO_OBJETO_CUSTO"))
                single = i;
        }
        QVERIFY(objects >= 0 && single >= 0);
        QCOMPARE(cursor->toText(objects), costObjects);
        // Turns a null into the "<null>" marker used in the data rows, which keeps it apart from
        // an empty text.
        QCOMPARE(cursor->type(single) == hostdb::CellType::Null ? QStringLiteral("<null>")
                                                                : cursor->toText(single),
                 singleCostObject);
        // One commitment must give one row: neither the join to the account nor the one to the
        // cost object may multiply it.
        QVERIFY(!cursor->next());
    }
};

// Generates main() with the application object that the editor's widgets need, then runs the
// slots. The moc include below is required because the Q_OBJECT class is defined in a source file
// and not in a header.
QTEST_MAIN(TestDemoData)
#include "test_demodata.moc"
