// The shared database routines against the test fixture.
#include "db/DatabaseError.h"
#include "db/Query.h"
#include "db/RecordSet.h"
#include "host/SharedRoutines.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QtTest>

using namespace host;

// Runs the shared routines against one fixture database and one session, opened in initTestCase
// and used by the tests through c(). Changes to the data therefore stay for the tests that follow,
// and sequences keep counting. Routines that look something up are checked for the difference
// between an empty field, a missing row and a key that was never given. Those that warn the user
// are run with a message script in place, and the text, time and workstation helpers need no
// database.
class TestSharedRoutines : public QObject {
    Q_OBJECT
    std::unique_ptr<pvtest::TestDatabase> m_db;
    // Declared after the database so that it is destroyed first, even if cleanupTestCase does not
    // run.
    std::unique_ptr<TGlobal_Library> m_session;
    // Valid from initTestCase to cleanupTestCase; outside that span the session pointer is null.
    db::Connection& c() { return m_session->DBXConnection; }

private slots:
    void initTestCase() {
        m_db = std::make_unique<pvtest::TestDatabase>();
        m_session = m_db->session();
    }
    void cleanupTestCase() {
        // The session goes before the database it is connected to.
        m_session.reset();
        m_db.reset();
    }

    void retornaDescricao() {
        c().execute(
            QStringLiteral("UPDATE VORDA_FIS.EMPRESA SET NOME_FANTASIA = NULL WHERE CODIGO_EMPRESA = 2"));
        const QString t = QStringLiteral("VORDA_FIS.EMPRESA");
        QCOMPARE(RetornaDescricao(c(), t, QStringLiteral("NOME_FANTASIA"), QStringLiteral("CODIGO_EMPRESA"),
                                  {}, 2.0),
                 QVariant(QString()));
        // The row exists and its field is NULL, so the answer is a valid QVariant with empty text.
        // Company 999 below has no row and gives a null QVariant, which is how callers tell the
        // two apart.
        QVERIFY(!RetornaDescricao(c(), t, QStringLiteral("NOME_FANTASIA"), QStringLiteral("CODIGO_EMPRESA"),
                                  {}, 2.0)
                     .isNull());
        QVERIFY(RetornaDescricao(c(), t, QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("CODIGO_EMPRESA"), {},
                                 999.0)
                    .isNull());
        // A number comes back as its text; the key may be bound as text.
        QCOMPARE(RetornaDescricao(c(), t, QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("CODIGO_EMPRESA"),
                                  QStringLiteral("CODIGO_EMPRESA > 0"), QStringLiteral("3")),
                 QVariant(QStringLiteral("3")));
        // Company 3 exists but fails the extra condition, since 3 is not above 5. The filter
        // narrows the key lookup, and the result is the same as for a missing row.
        QVERIFY(RetornaDescricao(c(), t, QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("CODIGO_EMPRESA"),
                                 QStringLiteral("CODIGO_EMPRESA > 5"), 3.0)
                    .isNull());
    }

    void retornaDescricaoOfNoKeyAsksNothing() {
        const QString t = QStringLiteral("VORDA_FIS.EMPRESA");
        const qint64 before = c().roundTrips();
        // Three forms of "no key": an invalid QVariant, a null string and a typed null number.
        // Each must be caught before a statement is sent, which the unchanged round-trip count
        // proves.
        for (const QVariant& key : {QVariant(), QVariant(QString()), QVariant(QMetaType::fromType<double>())})
            QVERIFY(RetornaDescricao(c(), t, QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("CODIGO_EMPRESA"),
                                     {}, key)
                        .isNull());
        QCOMPARE(c().roundTrips(), before);
    }

    // The key is a bind variable, and the filter comes on a line of its own in parentheses.
    // Without them a filter such as "A = 1 OR B = 2" would let rows through that do not match the
    // key.
    void retornaDescricaoStatementLines() {
        QCOMPARE(retornaDescricaoSql(QStringLiteral("T"), QStringLiteral("C"), QStringLiteral("K"), {}),
                 QStringList{QStringLiteral("SELECT C FROM T WHERE K = :1")});
        QCOMPARE(
            retornaDescricaoSql(QStringLiteral("T"), QStringLiteral("C"), QStringLiteral("K"),
                                QStringLiteral("X = 1")),
            (QStringList{QStringLiteral("SELECT C FROM T WHERE K = :1"), QStringLiteral("AND (X = 1)")}));
    }

    void leConfiguracaoAndServerTime() {
        QCOMPARE(LeConfiguracao(c(), QStringLiteral("CALCULO_FATURAMENTO")).toString(),
                 QStringLiteral("METODO_M"));
        const QDateTime server = DataHoraServidor(c());
        // The difference may have either sign. A minute leaves room for a slow run but still
        // catches a time zone error, which would be far larger.
        QVERIFY(qAbs(server.secsTo(QDateTime::currentDateTime())) < 60);
    }

    // Each call uses up a value, so the second answer is one above the first. The names differ in
    // their outer blanks but reach the same sequence, and the error for an unknown one quotes the
    // trimmed name.
    void proximoSequencial() {
        const double a =
            ProximoSequencial(c(), QStringLiteral("  VORDA_VEN.SQ_PERMISSAO_CANCELAR_ROMANEIO "));
        const double b = ProximoSequencial(c(), QStringLiteral("VORDA_VEN.SQ_PERMISSAO_CANCELAR_ROMANEIO"));
        QCOMPARE(b, a + 1);
        try {
            ProximoSequencial(c(), QStringLiteral(" VORDA_VEN.SQ_NAO_EXISTE "));
            QFAIL("a missing sequence answered");
        } catch (const db::DatabaseError& e) {
            QCOMPARE(e.message(), QStringLiteral("Sequence VORDA_VEN.SQ_NAO_EXISTE não existe!"));
        }
    }

    // A code that does not pass, such as 987654, gives 0 and no exception.
    void activeChecks() {
        QCOMPARE(EntidadeAtiva(c(), 1), 1);
        QCOMPARE(EntidadeAtiva(c(), 4), 0);
        QCOMPARE(EntidadeAtiva(c(), 987654), 0);
        QCOMPARE(LayoutExpAtivo(c(), 987654), 0.0);
    }

    // Codes 0 and 1 pass silently. The two refusals both return false and differ in the message: a
    // deactivated category is an Error, an unregistered one a Warning with a title.
    void categoriaPedidoAtiva() {
        pvtest::MessageScript messages;
        QVERIFY(CategoriaPedidoAtiva(c(), 0));
        QVERIFY(CategoriaPedidoAtiva(c(), 1));
        QCOMPARE(messages->shown.size(), 0);
        QVERIFY(!CategoriaPedidoAtiva(c(), 6));
        QVERIFY(!CategoriaPedidoAtiva(c(), 9999));
        QCOMPARE(messages->shown.size(), 2);
        QCOMPARE(messages->shown[0].text, QStringLiteral("Atenção! Esta categoria está desativada!"));
        QCOMPARE(int(messages->shown[0].kind), int(MessageKind::Error));
        QCOMPARE(messages->shown[1].text, QStringLiteral("Categoria não cadastrada!"));
        QCOMPARE(int(messages->shown[1].kind), int(MessageKind::Warning));
        QCOMPARE(messages->shown[1].title, QStringLiteral("Atenção"));
    }

    // Being in edit or insert mode is not a change; a value has to be set first. A null pointer
    // and a record set not yet opened also answer false, so callers need no check of their own.
    void registroAlterado() {
        QVERIFY(!RegistroAlterado(nullptr));
        db::RecordSet rs(c());
        QVERIFY(!RegistroAlterado(&rs));
        rs.setSql(QStringLiteral("SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM VORDA_FIS.EMPRESA ORDER BY 1"));
        rs.open();
        QVERIFY(!RegistroAlterado(&rs));
        rs.edit();
        QVERIFY(!RegistroAlterado(&rs));
        rs.setValue(QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Outra"));
        QVERIFY(RegistroAlterado(&rs));
        // Ends the edit before the insert starts. Both changes are cancelled and not posted, so
        // the company table stays as it was.
        rs.cancel();
        rs.insert();
        QVERIFY(!RegistroAlterado(&rs));
        rs.setValue(QStringLiteral("CODIGO_EMPRESA"), 77);
        QVERIFY(RegistroAlterado(&rs));
        rs.cancel();
    }

    // The scan goes on behind the text it has just inserted: "ab" with a replaced by aa gives
    // "aab" and stops, where a rescan would never end. "aaaa" holds two separate matches of "aa",
    // not three overlapping ones. An empty search text returns the input unchanged.
    void substituiTexto_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("result");
        QTest::newRow("all") << "a,b,c"
                             << ","
                             << ";"
                             << "a;b;c";
        QTest::newRow("no overlap") << "aaaa"
                                    << "aa"
                                    << "b"
                                    << "bb";
        QTest::newRow("not rescanned") << "ab"
                                       << "a"
                                       << "aa"
                                       << "aab";
        QTest::newRow("case-sensitive") << "Aa"
                                        << "a"
                                        << "x"
                                        << "Ax";
        QTest::newRow("empty search") << "abc"
                                      << ""
                                      << "x"
                                      << "abc";
    }
    void substituiTexto() {
        QFETCH(QString, text);
        QFETCH(QString, search);
        QFETCH(QString, replacement);
        QFETCH(QString, result);
        QCOMPARE(SubstituiTexto(text, search, replacement), result);
    }

    // Numbers are read in the Portuguese form, so the point in "1.234,5" groups thousands and the
    // comma starts the decimals. Text that cannot be read, the empty one included, returns the
    // fallback given by the caller, here -1.
    void textoParaNumero_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("number");
        QTest::newRow("integer") << "12" << 12.0;
        QTest::newRow("thousands") << "1.234,5" << 1234.5;
        QTest::newRow("letters") << "abc" << -1.0;
        QTest::newRow("empty") << "" << -1.0;
    }
    void textoParaNumero() {
        QFETCH(QString, text);
        QFETCH(double, number);
        QCOMPARE(TextoParaNumero(text, -1), number);
    }

    // The result is the part of a day: 07:30 is 7/24 + 30/1440 = 0.3125. The character between
    // hours and minutes may be anything, so "18h45" gives 0.75 + 0.03125 = 0.78125. Letters and
    // text that is too short give 0, the same as midnight.
    void horaParaFracao_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("fraction");
        QTest::newRow("06:00") << "06:00" << 0.25;
        QTest::newRow("07:30") << "07:30" << 0.3125;
        QTest::newRow("separator ignored") << "18h45" << 18 / 24.0 + 45 / 1440.0;
        QTest::newRow("letters") << "ab:cd" << 0.0;
        QTest::newRow("short") << "7" << 0.0;
    }
    void horaParaFracao() {
        QFETCH(QString, text);
        QFETCH(double, fraction);
        QCOMPARE(HoraParaFracao(text), fraction);
    }

    // ClientName replaces the computer's name, in capitals and with its trailing blank kept, but
    // "abc" and "Console" fall back to the computer, as does an unset variable. The computer's
    // name is cut to 15 characters and put in capitals.
    void nomeEstacao() {
        const QString computer = QSysInfo::machineHostName().left(15).toUpper();
        qputenv("ClientName", "abc");
        QCOMPARE(NomeEstacao(), computer);
        qputenv("ClientName", "Console");
        QCOMPARE(NomeEstacao(), computer);
        qputenv("ClientName", "estacao-07 ");
        QCOMPARE(NomeEstacao(), QStringLiteral("ESTACAO-07 "));
        // Tests the fallback and also leaves the process without the variable set above.
        qunsetenv("ClientName");
        QCOMPARE(NomeEstacao(), computer);
    }
};

QTEST_MAIN(TestSharedRoutines)
#include "test_sharedroutines.moc"
