// Two companies' parameters compared setting by setting, read from the fixture database: which
// settings differ, where they are shown, how their values read, secrets, and what the session may see.
#include "db/Query.h"
#include "parametros/ParametrosCatalog.h"
#include "parametros/SettingText.h"
#include "parametros/SettingsComparison.h"
#include "support/ComparisonFixture.h"
#include "support/TestDatabase.h"

#include <QDateTime>
#include <QSet>
#include <QtTest>
#include <stdexcept>

using namespace parametros;

namespace {

// Gives the fixture's own name for a carrier, so that the expected texts are built from the
// database and not fixed here. The code is an int, so it goes straight into the SQL text. The
// result is not checked here: the caller must make sure it is not empty.
QString carrierName(db::Connection& c, int carrier) {
    db::Query q(c);
    q.add(QStringLiteral(
              "SELECT RAZAO_SOCIAL FROM VORDA_VEN.TRANSPORTADORA WHERE SEQUENCIAL_TRANSPORTADORA = %1")
              .arg(carrier));
    q.open();
    return q.asString(QStringLiteral("RAZAO_SOCIAL"));
}

// Finds a setting by its exact column name, or gives nullptr, which callers must test before using
// it. The pointer leads into the vector passed in, so it must not outlive that vector.
const ComparedSetting* find(const std::vector<ComparedSetting>& settings, const QString& column) {
    for (const ComparedSetting& s : settings)
        if (s.column == column)
            return &s;
    return nullptr;
}

} // namespace

// Qt Test runs init() and cleanup() around every test function and every data row, so each case
// starts with its own TestDatabase and session, and the rows one test changes do not reach the
// next.
class TestSettingsComparison : public QObject {
    Q_OBJECT
    std::unique_ptr<pvtest::TestDatabase> m_db;
    // Declared after m_db, so it is also destroyed before it if cleanup() does not run.
    std::unique_ptr<TGlobal_Library> m_session;
    // The connection belongs to the current session. Call this again after m_session is replaced
    // instead of keeping the reference.
    db::Connection& conn() { return m_session->DBXConnection; }

private slots:
    void init() {
        m_db = std::make_unique<pvtest::TestDatabase>();
        m_session = m_db->session();
    }
    // The session was obtained from the database object, so it is released first.
    void cleanup() {
        m_session.reset();
        m_db.reset();
    }

    // The rule in rows: numbers compare by value whatever their type, null equals empty text but
    // not zero, and text and dates compare exactly.
    void sameValues_data() {
        QTest::addColumn<QVariant>("a");
        QTest::addColumn<QVariant>("b");
        QTest::addColumn<bool>("same");
        // Nulls that still carry a type, unlike the plain QVariant() used in other rows, which has
        // none. Both forms have to count as null.
        const QVariant nullNumber(QMetaType(QMetaType::Double));
        const QVariant nullText(QMetaType(QMetaType::QString));
        QTest::newRow("whole and decimal") << QVariant(1) << QVariant(1.0) << true;
        QTest::newRow("two numbers") << QVariant(1) << QVariant(2.0) << false;
        // 0.1 + 0.2 is 0.30000000000000004 as a double, so this row fixes that no tolerance is
        // applied to numbers.
        QTest::newRow("fractions") << QVariant(0.1 + 0.2) << QVariant(0.3) << false;
        QTest::newRow("null and empty text") << nullText << QVariant(QString()) << true;
        // QStringLiteral("") is empty but not null, while the QString() of the row above is null
        // as well. Both must equal a missing value.
        QTest::newRow("empty text and null") << QVariant(QStringLiteral("")) << QVariant() << true;
        // A setting left unset is not the same as one set to 0, although a null variant converts
        // to 0 when read as a number.
        QTest::newRow("null and zero") << nullNumber << QVariant(0) << false;
        QTest::newRow("zero and null") << QVariant(0.0) << QVariant() << false;
        QTest::newRow("both null") << nullNumber << nullNumber << true;
        QTest::newRow("text as written")
            << QVariant(QStringLiteral("ABC")) << QVariant(QStringLiteral("ABC ")) << false;
        QTest::newRow("text case") << QVariant(QStringLiteral("abc")) << QVariant(QStringLiteral("ABC"))
                                   << false;
        QTest::newRow("same text") << QVariant(QStringLiteral("R")) << QVariant(QStringLiteral("R")) << true;
        QTest::newRow("same date") << QVariant(QDateTime(QDate(2026, 1, 2), QTime(0, 0)))
                                   << QVariant(QDateTime(QDate(2026, 1, 2), QTime(0, 0))) << true;
        QTest::newRow("other hour") << QVariant(QDateTime(QDate(2026, 1, 2), QTime(0, 0)))
                                    << QVariant(QDateTime(QDate(2026, 1, 2), QTime(8, 0))) << false;
        QTest::newRow("date and null")
            << QVariant(QDateTime(QDate(2026, 1, 2), QTime(0, 0))) << QVariant() << false;
    }
    // Each pair is compared both ways round, so a rule that looks only at the type of its first
    // argument fails.
    void sameValues() {
        QFETCH(QVariant, a);
        QFETCH(QVariant, b);
        QFETCH(bool, same);
        QCOMPARE(sameStoredValue(a, b), same);
        QCOMPARE(sameStoredValue(b, a), same);
    }

    // Only the six changed settings differ, under their tabs, with their captions and values as read.
    void differencesOfTwoCompanies() {
        QCOMPARE(pvtest::makeSixDifferences(conn()), qint64(1));
        // Company 2 is side A and company 3 side B. The expected texts below depend on this order.
        const SettingsComparison cmp = SettingsComparison::read(conn(), 2, 3);
        const std::vector<ComparedSetting> diff = cmp.differences();
        QStringList columns;
        for (const ComparedSetting& s : diff)
            columns << s.column;
        // The lists are compared with their order, so this also fixes where each difference comes:
        // UTILIZA_PESO_MINIMO before CONDICAO_DESCONTO. The table below is looked up by name, so
        // its own order does not matter.
        QCOMPARE(
            columns,
            (QStringList{QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), QStringLiteral("UTILIZA_PESO_MINIMO"),
                         QStringLiteral("CONDICAO_DESCONTO"), QStringLiteral("LINK_BASE_CAMPANHA_VENDA"),
                         QStringLiteral("OBSERVACAO"), QStringLiteral("SENHA_WS_VISILOG")}));
        QCOMPARE(cmp.differenceCount(), 6);

        struct Expected {
            const char* column;
            QString path, caption, a, b;
        };
        const QString carrier1 = carrierName(conn(), 1);
        const QString carrier2 = carrierName(conn(), 2);
        // With an empty name the expected text would shrink to "1 - ", and with equal names a
        // mix-up of the two carriers would show only in the code.
        QVERIFY(!carrier1.isEmpty() && !carrier2.isEmpty() && carrier1 != carrier2);
        // Two rows need care: the observation is empty on side B, and the password has the same
        // mask on both sides. Only the differs flag can tell that the passwords are not equal.
        const Expected expected[] = {
            {"SEQUENCIAL_TRANSPORTADORA", QStringLiteral("Parâmetros Gerais"),
             QStringLiteral("Transportadora"), QStringLiteral("1 - ") + carrier1,
             QStringLiteral("2 - ") + carrier2},
            {"CONDICAO_DESCONTO", QStringLiteral("Parâmetros Gerais"), QStringLiteral("Condição Desconto"),
             QStringLiteral("Por Cliente"), QStringLiteral("Detalhado")},
            {"UTILIZA_PESO_MINIMO", QStringLiteral("Parâmetros Gerais"),
             QStringLiteral("Verifica Peso Mínimo na Expedição"), QStringLiteral("Não"),
             QStringLiteral("Sim")},
            {"LINK_BASE_CAMPANHA_VENDA", QStringLiteral("Pedido › Campanha Venda"),
             QStringLiteral("Link Base Campanha Venda"), QStringLiteral("http://campanha/a"),
             QStringLiteral("http://campanha/b")},
            {"OBSERVACAO", QStringLiteral("Recepção de Produtos › Devolução Entrada Física"),
             QStringLiteral("Observação"), QStringLiteral("Etiquetas bloqueadas na filial"), QString()},
            {"SENHA_WS_VISILOG", QStringLiteral("Integração › Sistema de Roteirização"),
             QStringLiteral("Senha WebService"), QStringLiteral("********"), QStringLiteral("********")},
        };
        for (const Expected& e : expected) {
            // Checked before use, with the column as the message, because a missing setting would
            // otherwise end the run on a null pointer.
            const ComparedSetting* s = find(diff, QString::fromLatin1(e.column));
            QVERIFY2(s, e.column);
            QCOMPARE(s->path, e.path);
            QCOMPARE(s->caption, e.caption);
            QCOMPARE(s->textA, e.a);
            QCOMPARE(s->textB, e.b);
            QVERIFY(s->differs);
        }
        // A password is told apart, never shown.
        for (const ComparedSetting& s : cmp.settings())
            QVERIFY2(!s.textA.contains(QLatin1String("segredo")) &&
                         !s.textB.contains(QLatin1String("segredo")),
                     qPrintable(s.column));
    }

    // Every setting once, the company code aside; each heading in one run, in the editor's tab order.
    void allSettingsInTheEditorsOrder() {
        const SettingsComparison cmp = SettingsComparison::read(conn(), 1, 4);
        const ParametrosCatalog& catalog = ParametrosCatalog::instance();
        QSet<QString> expected;
        // The expected set comes from the catalog, so a column added there is asked for here
        // without editing the test. OBSERVACAO is added by hand.
        for (const StoredColumn& c : catalog.stored())
            expected.insert(c.name);
        expected.remove(QStringLiteral("CODIGO_EMPRESA"));
        expected.insert(QStringLiteral("OBSERVACAO"));
        QSet<QString> seen;
        for (const ComparedSetting& s : cmp.settings()) {
            // Duplicates are looked for one by one, as the set would swallow them and still equal
            // the expected one.
            QVERIFY2(!seen.contains(s.column), qPrintable(s.column));
            seen.insert(s.column);
        }
        QCOMPARE(seen, expected);
        QCOMPARE(cmp.settings().size(), std::size_t(expected.size()));

        QStringList headings;
        for (const ComparedSetting& s : cmp.settings()) {
            // A heading is noted when it changes, and it must be new at that point. A run of A, A,
            // B, A would fail at the last A, where the heading returns after another one.
            if (headings.isEmpty() || headings.constLast() != s.path) {
                QVERIFY2(!headings.contains(s.path), qPrintable(s.path + QStringLiteral(" comes twice")));
                headings << s.path;
            }
        }
        QCOMPARE(headings.constLast(), noTabHeading());
        QStringList tabs;
        for (const QString& h : headings) {
            // Keeps the part before the first separator, so "Pedido › Campanha Venda" counts as
            // "Pedido". Only neighbours are merged: a tab that came back later would be listed
            // twice and fail the comparison.
            const QString tab = h.section(QStringLiteral(" › "), 0, 0);
            if (tabs.isEmpty() || tabs.constLast() != tab)
                tabs << tab;
        }
        QCOMPARE(tabs, (QStringList{QStringLiteral("Parâmetros Gerais"), QStringLiteral("Estoque"),
                                    QStringLiteral("Pedido"), QStringLiteral("Faturamento"),
                                    QStringLiteral("Frete"), QStringLiteral("Expedição"),
                                    QStringLiteral("Recepção de Produtos"), QStringLiteral("ICMS"),
                                    QStringLiteral("Crédito e Cobrança"),
                                    QStringLiteral("Certificado Inspeção Sanitária"),
                                    QStringLiteral("Devolução Nota de Saída"), QStringLiteral("Integração"),
                                    noTabHeading()}));
        // A head and a branch differ in their own keys: the warehouse shows each one's description.
        const ComparedSetting* warehouse = find(cmp.settings(), QStringLiteral("ALMOXARIFADO_PADRAO"));
        QVERIFY(warehouse);
        QVERIFY(warehouse->differs);
        QVERIFY2(warehouse->textA.startsWith(QLatin1String("101 - ")), qPrintable(warehouse->textA));
        QVERIFY2(warehouse->textB.startsWith(QLatin1String("401 - ")), qPrintable(warehouse->textB));
        // The count and the list must agree. The next check makes sure the pair really exercises
        // both outcomes, with some settings different and some equal.
        QCOMPARE(int(cmp.differences().size()), cmp.differenceCount());
        QVERIFY(cmp.differenceCount() > 0 && cmp.differenceCount() < int(cmp.settings().size()));
    }

    void sameCompanyTwice() {
        // The changes come first so that company 2 has the observation checked at the end. This
        // shows that texts are still filled in when nothing differs.
        QCOMPARE(pvtest::makeSixDifferences(conn()), qint64(1));
        const SettingsComparison cmp = SettingsComparison::read(conn(), 2, 2);
        QCOMPARE(cmp.differenceCount(), 0);
        QVERIFY(cmp.differences().empty());
        for (const ComparedSetting& s : cmp.settings())
            QCOMPARE(s.textA, s.textB);
        QCOMPARE(find(cmp.settings(), QStringLiteral("OBSERVACAO"))->textA,
                 QStringLiteral("Etiquetas bloqueadas na filial"));
    }

    // A copied row differs in nothing; a value read through its null replacement is compared as read.
    void copiedRowIsEqual() {
        QCOMPARE(pvtest::copyParametersRow(conn(), 2, 3), qint64(1));
        QCOMPARE(SettingsComparison::read(conn(), 2, 3).differenceCount(), 0);
        // The link becomes null in both rows, and the companies are then read in the opposite
        // order.
        conn().execute(QStringLiteral("UPDATE VORDA_VEN.PARAMETROS SET LINK_BASE_CAMPANHA_VENDA = NULL "
                                      "WHERE CODIGO_EMPRESA IN (2, 3)"));
        QCOMPARE(SettingsComparison::read(conn(), 3, 2).differenceCount(), 0);
    }

    // Only companies with a row the session may see are compared.
    void companiesOutOfReach_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        // The company the error must name. The rows put it on side B, on side A, and behind a
        // permission: company 1 can be compared in the default session, yet the restricted user
        // gets the same message as for a company without a row.
        QTest::addColumn<int>("missing");
        QTest::newRow("no parameters row") << QString::fromLatin1(hostdb::kDemoAdmin) << 2 << 6 << 6;
        QTest::newRow("no such company") << QString::fromLatin1(hostdb::kDemoAdmin) << 99 << 2 << 99;
        QTest::newRow("company not permitted") << QString::fromLatin1(hostdb::kDemoRestricted) << 2 << 1 << 1;
    }
    void companiesOutOfReach() {
        QFETCH(QString, user);
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, missing);
        // The session must be replaced before conn() is called, since the comparison runs on that
        // session's connection.
        m_session = m_db->session(user, 2);
        try {
            SettingsComparison::read(conn(), a, b);
            QFAIL("compared a company out of reach");
        } catch (const std::runtime_error& e) {
            // The message has accents, so what() is decoded as UTF-8 before the comparison.
            QCOMPARE(QString::fromUtf8(e.what()),
                     QStringLiteral("A empresa %1 não tem parâmetros de vendas cadastrados.").arg(missing));
        }
    }
};

// Supplies main() for this test alone. The moc file is included below because the Q_OBJECT class
// is declared in a .cpp.
QTEST_MAIN(TestSettingsComparison)
#include "test_settingscomparison.moc"
