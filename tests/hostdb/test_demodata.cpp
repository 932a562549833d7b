// The demo data: it loads at small and large scale with the rows asked for, the same scale always gives
// the same rows, its users have the documented rights, and the fixture's documented facts hold.
#include "db/DatabaseError.h"
#include "hostdb/DemoData.h"
#include "hostdb/EmbeddedDatabase.h"
#include "parametros/MainTableSql.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using hostdb::EmbeddedDatabase;

namespace {

hostdb::DemoCredentials credentials() {
    return {QStringLiteral("papel-de-teste"), QStringLiteral("senha-adm"), QStringLiteral("senha-consulta"),
            QStringLiteral("senha-sul")};
}

QString scalar(EmbeddedDatabase& db, const QString& sql, const hostdb::Binds& binds = {}) {
    auto cursor = db.query(sql, binds);
    return cursor->next() ? cursor->toText(0) : QStringLiteral("<no row>");
}

QStringList column(EmbeddedDatabase& db, const QString& sql) {
    QStringList values;
    auto cursor = db.query(sql);
    while (cursor->next())
        values << cursor->toText(0);
    return values;
}

} // namespace

class TestDemoData : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    int m_files = 0;
    std::unique_ptr<EmbeddedDatabase> m_factsFixture;

    QString newPath() { return m_dir.filePath(QStringLiteral("demo%1.db").arg(++m_files)); }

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

        const auto count = [&](const char* table) {
            return scalar(*db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromUtf8(table)))
                .toInt();
        };
        QCOMPARE(count("VORDA_FIS.EMPRESA"), companies);
        QCOMPARE(count("VORDA_FIN.CLIENTE"), customers);
        QCOMPARE(count("VORDA_VEN.PRODUTO"), products);
        QCOMPARE(count("VORDA_VEN.PARAMETROS"), companies - companies / 6);
        QCOMPARE(count("VORDA.UNIDADE"), companies - companies / 5);
        QCOMPARE(count("VORDA_FIS.FILIAL"), companies - (companies + 2) / 3);
        QCOMPARE(count("VORDA_MAT.V_ALMOXARIFADO"), 2 * companies);
        // Every customer is also an entity (1000 + its code), and every row of the parameters points at
        // existing registers.
        QCOMPARE(scalar(*db, QStringLiteral("SELECT COUNT(*) FROM VORDA_FIN.CLIENTE C WHERE NOT EXISTS "
                                            "(SELECT 1 FROM VORDA_VEN.ENTIDADE E WHERE E.ID_ENTIDADE = 1000 "
                                            "+ C.CODIGO_CLIENTE AND E.CPF_CNPJ = C.CGC)")),
                 QStringLiteral("0"));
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
        const hostdb::DemoScale scale{9, 120, 80};
        const QString digest = QStringLiteral(
            "SELECT CODIGO_CLIENTE || ';' || RAZAO_SOCIAL || ';' || CIDADE || ';' || LIMITE_CREDITO "
            "FROM VORDA_FIN.CLIENTE ORDER BY CODIGO_CLIENTE");
        auto first = EmbeddedDatabase::create(newPath());
        hostdb::loadDemoData(*first, scale, credentials());
        auto second = EmbeddedDatabase::create(newPath());
        hostdb::loadDemoData(*second, scale, credentials());
        const QStringList rows = column(*first, digest);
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

    void refusesEmptyPasswords() {
        QFETCH(int, which);
        hostdb::DemoCredentials given = credentials();
        QString* fields[] = {&given.rolePassword, &given.adminPassword, &given.readOnlyPassword,
                             &given.restrictedPassword};
        fields[which]->clear();
        auto db = EmbeddedDatabase::create(newPath());
        QVERIFY_THROWS_EXCEPTION(db::DatabaseError, hostdb::loadDemoData(*db, hostdb::DemoScale{}, given));
        QCOMPARE(scalar(*db, QStringLiteral("SELECT COUNT(*) FROM VORDA_FIS.EMPRESA")), QStringLiteral("0"));
    }

    // Each user logs in with its own password, enables the role and sees its companies and rights.
    void usersHaveTheirRights_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QStringList>("companies");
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
        fixture(&path);
        auto session = EmbeddedDatabase::open(path, user, password);
        session->execute(QStringLiteral("SET ROLE VORDA_USER IDENTIFIED BY ") + credentials().rolePassword);
        QCOMPARE(scalar(*session, QStringLiteral("select user \"USER\" from dual")), user);
        QCOMPARE(column(*session,
                        QStringLiteral("SELECT CODIGO_EMPRESA FROM VORDA.EMPRESAS_PERMITIDAS ORDER BY 1")),
                 companies);
        QCOMPARE(scalar(*session, QStringLiteral("SELECT NVL(vorda.pkg_vorda.get_NO_INSERT,0) || '/' || "
                                                 "NVL(vorda.pkg_vorda.get_NO_UPDATE,0) || '/' || "
                                                 "NVL(vorda.pkg_vorda.get_NO_DELETE,0) from DUAL")),
                 noRights);
    }

    // The facts the header of the fixture promises, each checked through the module's own dialect.
    void fixtureFactsHold_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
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
        fact("link of warehouse 201's company",
             "SELECT U.DBLINK FROM VORDA.UNIDADE U, VORDA_MAT.ALMOXARIFADO A "
             "WHERE U.CODIGO_EMPRESA = A.CODIGO_EMPRESA AND A.CODIGO_ALMOXARIFADO = 201",
             "DBL_UNIDADE_002");
        fact("company 1's product warehouses",
             "SELECT ALMOXARIFADO_PRODUTO_1 || '/' || ALMOXARIFADO_PRODUTO_2 FROM VORDA_VEN.PARAMETROS "
             "WHERE CODIGO_EMPRESA = 1",
             "501/201");
        fact("only company 1 sets product warehouses",
             "SELECT COUNT(*) FROM VORDA_VEN.PARAMETROS WHERE ALMOXARIFADO_PRODUTO_1 IS NOT NULL", "1");
        fact("warehouse 103 inactive",
             "SELECT COUNT(*) FROM VORDA_MAT.V_ALMOXARIFADO WHERE CODIGO_ALMOXARIFADO = 103", "0");
        fact("carrier 4 inactive",
             "SELECT E.ATIVA FROM VORDA_VEN.TRANSPORTADORA T, VORDA_VEN.ENTIDADE E "
             "WHERE T.ID_ENTIDADE = E.ID_ENTIDADE AND T.SEQUENCIAL_TRANSPORTADORA = 4",
             "0");
        fact("carriers 1 to 3 active",
             "SELECT COUNT(*) FROM VORDA_VEN.TRANSPORTADORA T, VORDA_VEN.V_ENTIDADE E "
             "WHERE T.ID_ENTIDADE = E.ID_ENTIDADE AND T.SEQUENCIAL_TRANSPORTADORA <= 3",
             "3");
        fact("carriers issuing transport documents",
             "SELECT COUNT(*) FROM VORDA_VEN.TRANSPORTADORA WHERE SEQUENCIAL_TRANSPORTADORA IN (1, 2) "
             "AND GERAR_CONHECIMENTO_TRANSPORTE = 1",
             "2");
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
        fact("synthetic account has children",
             "SELECT COUNT(*) FROM DUAL WHERE VORDA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(105) <> 0", "1");
        fact("ICMS account is a leaf", "SELECT VORDA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(106) FROM DUAL",
             "0");
        fact("freight account allows three cost objects",
             "SELECT COUNT(1) FROM VORDA_FIS.CONTA_CONTABIL_OBJETO_CUSTO WHERE CODIGO_CONTA_CONTABIL = 111",
             "3");
        fact("branch 2 has no accounts of its own",
             "SELECT COUNT(*) FROM VORDA_FIS.CONTA_CONTABIL WHERE CODIGO_EMPRESA = 2", "0");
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
        fact("delivery-date keys continue after the demo's",
             "SELECT VORDA_VEN.SQ_PARAMETROS_DT_ENTREGA_PED.NEXTVAL SEQUENCIAL FROM DUAL", "8");
        fact("supplier without an entity",
             "SELECT COUNT(*) FROM VORDA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 2030 AND ID_ENTIDADE IS "
             "NULL",
             "1");
        fact("inactive suppliers", "SELECT COUNT(*) FROM VORDA_MAT.FORNECEDOR WHERE SITUACAO = 'I'", "3");
        fact("Safe Trace customers", "SELECT COUNT(*) FROM VORDA_FIN.CLIENTE WHERE ATIVO_SAFE_TRACE = 1",
             "5");
        fact("employees without a user name",
             "SELECT COUNT(*) FROM VORDA_RH.FUNCIONARIO WHERE USERNAME IS NULL", "2");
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
        QTest::newRow("administrator") << QString::fromUtf8(hostdb::kDemoAdmin) << c.adminPassword
                                       << QStringList{"1", "2", "3", "4", "5"};
        QTest::newRow("restricted") << QString::fromUtf8(hostdb::kDemoRestricted) << c.restrictedPassword
                                    << QStringList{"2", "3"};
    }

    void parametersListShowsFixtureRows() {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QStringList, companies);
        QString path;
        fixture(&path);
        auto session = EmbeddedDatabase::open(path, user, password);
        session->execute(QStringLiteral("SET ROLE VORDA_USER IDENTIFIED BY ") + credentials().rolePassword);
        auto cursor = session->query(parametros::mainTableSelect(parametros::SqlDialect::Embedded));
        QHash<QString, int> at;
        for (int i = 0; i < cursor->columnCount(); ++i)
            at.insert(cursor->columnName(i), i);
        QStringList seen;
        while (cursor->next()) {
            const QString company = cursor->toText(at.value(QStringLiteral("CODIGO_EMPRESA")));
            seen << company;
            QVERIFY(!cursor->toText(at.value(QStringLiteral("DESCRICAO_ALMOXARIFADO"))).isEmpty());
            QVERIFY(!cursor->toText(at.value(QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA"))).isEmpty());
            QVERIFY(!cursor->toText(at.value(QStringLiteral("DESC_TABELA_PRECO"))).isEmpty());
            if (company == QLatin1String("1")) {
                QCOMPARE(cursor->toText(at.value(QStringLiteral("DESCRICAO_DBLINK01"))),
                         QStringLiteral("DBLink não cadastrado!"));
                QCOMPARE(cursor->toText(at.value(QStringLiteral("DESCRICAO_DBLINK02"))),
                         QStringLiteral("DBL_UNIDADE_002"));
            } else {
                QCOMPARE(cursor->type(at.value(QStringLiteral("DESCRICAO_DBLINK01"))),
                         hostdb::CellType::Null);
            }
        }
        QCOMPARE(seen, companies);
    }

    // The commitment-to-account query of the consistency checks finds the account and its cost objects.
    void commitmentAccountQueryFindsCostObjects_data() {
        QTest::addColumn<int>("commitment");
        QTest::addColumn<QString>("costObjects");
        QTest::addColumn<QString>("singleCostObject");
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
        QCOMPARE(cursor->type(single) == hostdb::CellType::Null ? QStringLiteral("<null>")
                                                                : cursor->toText(single),
                 singleCostObject);
        QVERIFY(!cursor->next());
    }
};

QTEST_GUILESS_MAIN(TestDemoData)
#include "test_demodata.moc"
