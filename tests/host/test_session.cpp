// The connection block, the session object's after-connect statements and the log writer.
#include "db/DatabaseError.h"
#include "db/Query.h"
#include "host/ConnectionBlock.h"
#include "host/GlobalLibrary.h"
#include "host/SharedRoutines.h"
#include "support/TestDatabase.h"

#include <QtTest>

using host::ConnectionBlock;

// Follows a connection from the text of its block to an open session, and checks what is left when
// opening fails. TGlobal_Library carries the connection: opening it logs on, sets the role, the
// NLS parameters and the company in that order, and an error in one of these steps leaves it
// closed. Tests get a ready session from the fixture or fill in the connection themselves when
// they need wrong settings. The role password comes from an environment variable, so a test that
// changes it must restore it for the ones that follow. The log writer is tested without a
// database.
class TestSession : public QObject {
    Q_OBJECT
private slots:
    // The rows fix the parsing rules: CRLF, LF and a lone CR each end a line, and the first equals
    // sign splits it, so "PASSWORD=x=y" gives "x=y". Keys match without regard to case but with
    // their blanks, values keep theirs, the first of two equal keys wins, and a missing key gives
    // empty text.
    void connectionBlock_data() {
        QTest::addColumn<QString>("block");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("crlf") << "SERVER NAME=orcl\r\nUSER NAME=joao\r\n"
                              << "USER NAME"
                              << "joao";
        QTest::newRow("lf") << "SERVER NAME=orcl\nPASSWORD=x=y\n"
                            << "PASSWORD"
                            << "x=y";
        QTest::newRow("cr only") << "SERVER NAME=orcl\rDEFAULT COMPANY=12"
                                 << "DEFAULT COMPANY"
                                 << "12";
        QTest::newRow("lower-case key") << "server name=orcl"
                                        << "SERVER NAME"
                                        << "orcl";
        QTest::newRow("blank before =") << "SERVER NAME =orcl"
                                        << "SERVER NAME"
                                        << "";
        QTest::newRow("first wins") << "USER NAME=a\nUSER NAME=b"
                                    << "USER NAME"
                                    << "a";
        QTest::newRow("missing") << "USER NAME=a"
                                 << "PASSWORD"
                                 << "";
        QTest::newRow("value keeps blanks") << "PASSWORD= p "
                                            << "PASSWORD"
                                            << " p ";
    }
    void connectionBlock() {
        QFETCH(QString, block);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QCOMPARE(ConnectionBlock(block).value(key), value);
    }

    // Text that is not a number gives company 0 instead of an error, so a bad DEFAULT COMPANY does
    // not by itself stop a connection.
    void defaultCompany_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("company");
        QTest::newRow("number") << "12" << 12.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("letters") << "ABC" << 0.0;
    }
    void defaultCompany() {
        QFETCH(QString, text);
        QFETCH(double, company);
        QCOMPARE(host::companyFromText(text), company);
    }

    void afterConnectSetsRoleNlsAndCompanyInOrder() {
        pvtest::TestDatabase tdb;
        auto s = tdb.session(QString::fromLatin1(hostdb::kDemoAdmin), 4);
        const auto& log = s->DBXConnection.statementLog();
        // The entries are indexed below, and reading past the end of a shorter log would abort the
        // program instead of failing the test.
        QVERIFY(log.size() >= 3);
        // The log holds the role statement with its password masked, while the company below
        // appears as the bind name :empresa and not as its value.
        QCOMPARE(log[0].sql, QStringLiteral("SET ROLE VORDA_USER IDENTIFIED BY ********"));
        QCOMPARE(log[1].sql, QStringLiteral("BEGIN VORDA.SET_NLS_PARAMETERS; END;"));
        QCOMPARE(log[2].sql, QStringLiteral("BEGIN VORDA.PKG_VORDA.SET_EMPRESA(:empresa); END;"));
        QCOMPARE(host::RetornaEmpresa(s->DBXConnection).toInt(), 4);
        QCOMPARE(host::RetornaUsuario(s->DBXConnection), QString::fromLatin1(hostdb::kDemoAdmin));
        s->SetEmpresa(2);
        QCOMPARE(host::RetornaEmpresa(s->DBXConnection).toInt(), 2);
    }

    void nonNumericDefaultCompanyGivesCompanyZero() {
        pvtest::TestDatabase tdb;
        TGlobal_Library s;
        s.DBXConnection.setDatabase(tdb.serverName());
        s.DBXConnection.setUserName(QString::fromLatin1(hostdb::kDemoAdmin));
        s.DBXConnection.setPassword(tdb.credentials().adminPassword);
        // "X1" starts with a letter and does not convert, so the session opens on company 0.
        s.DBXConnection.setParam(QStringLiteral("DEFAULT COMPANY"), QStringLiteral("X1"));
        s.DBXConnection.open();
        QCOMPARE(host::RetornaEmpresa(s.DBXConnection).toInt(), 0);
    }

    void secretsNeverReachMessages() {
        pvtest::TestDatabase tdb;
        // Taken before the environment changes, since it is needed both for the check and for
        // putting the right value back.
        const QString goodRole = tdb.credentials().rolePassword;
        const QString wrongRole = QStringLiteral("WRONGROLEPASSWORD123");
        // Opening reads the role password from this variable, so the user's logon succeeds and the
        // later role statement is the one that fails.
        qputenv("PARAMETROSVENDA_ROLE_PASSWORD", wrongRole.toUtf8());
        TGlobal_Library s;
        s.DBXConnection.setDatabase(tdb.serverName());
        s.DBXConnection.setUserName(QString::fromLatin1(hostdb::kDemoAdmin));
        s.DBXConnection.setPassword(tdb.credentials().adminPassword);
        try {
            s.DBXConnection.open();
            QFAIL("a wrong role password connected");
        } catch (const db::DatabaseError& e) {
            QVERIFY2(!e.message().contains(wrongRole), qPrintable(e.message()));
            QVERIFY(!e.message().contains(goodRole));
            QVERIFY(!e.message().contains(tdb.credentials().adminPassword));
        }
        QVERIFY(!s.DBXConnection.isOpen());
        // The failing role statement may itself be in the log, so the log is searched for the
        // password as well as the message.
        for (const auto& entry : s.DBXConnection.statementLog())
            QVERIFY(!entry.sql.contains(wrongRole));
        // The variable belongs to the whole process. Without this line the logon below and the
        // sessions of later tests would run with the wrong role password.
        qputenv("PARAMETROSVENDA_ROLE_PASSWORD", goodRole.toUtf8());

        s.DBXConnection.setPassword(QStringLiteral("not-the-password"));
        try {
            s.DBXConnection.open();
            QFAIL("a wrong password connected");
        } catch (const db::DatabaseError& e) {
            QVERIFY(e.message().contains(QStringLiteral("ORA-01017")));
            QVERIFY(!e.message().contains(QStringLiteral("not-the-password")));
        }
    }

    void aFailingHostProcedureAbortsTheOpeningWithItsMessage() {
        pvtest::TestDatabase tdb;
        auto s = tdb.session();
        // The row makes the named procedure fail with the given message. It goes in after the
        // session has opened, because opening calls the same procedure and would already fail.
        pvtest::asDatabaseOwner(
            s->DBXConnection,
            QStringLiteral("INSERT INTO HOSTDB_FAIL_PROCEDURE (PROCEDURE_NAME, MESSAGE) "
                           "VALUES ('VORDA.PKG_VORDA.SET_EMPRESA', 'ORA-20001: empresa bloqueada')"));
        try {
            s->SetEmpresa(3);
            QFAIL("the failing procedure succeeded");
        } catch (const db::DatabaseError& e) {
            QVERIFY2(e.message().contains(QStringLiteral("ORA-20001: empresa bloqueada")),
                     qPrintable(e.message()));
        }
        // The after-connect statements run on opening, so the session must be closed first for the
        // failure to strike there.
        s->DBXConnection.close();
        try {
            s->DBXConnection.open();
            QFAIL("the session opened although its company could not be set");
        } catch (const db::DatabaseError& e) {
            QVERIFY(e.message().contains(QStringLiteral("ORA-20001")));
        }
        // The logon itself worked, yet the connection must not stay open: its queries would run
        // without the right company.
        QVERIFY(!s->DBXConnection.isOpen());
    }

    void missingDatabaseFileIsAnErrorAndCreatesNothing() {
        pvtest::TestDatabase tdb;
        const QString missing = tdb.folder() + QStringLiteral("/missing.db");
        TGlobal_Library s;
        s.DBXConnection.setDatabase(QStringLiteral("embedded:") + missing);
        s.DBXConnection.setUserName(QString::fromLatin1(hostdb::kDemoAdmin));
        s.DBXConnection.setPassword(tdb.credentials().adminPassword);
        QVERIFY_THROWS_EXCEPTION(db::DatabaseError, s.DBXConnection.open());
        // A mistyped path must not leave a new, empty database behind, which the next attempt
        // would find and open.
        QVERIFY(!QFile::exists(missing));
    }

    // With an empty prefix the lines go to Notificacoes_, otherwise to a file named by the prefix.
    // The line with INICIO is written bare and ends in one line break although it also contains
    // FIM; the one with FIM alone gets an extra blank line after it. A line with neither is
    // stamped with date and time.
    void saveLogWritesTheDailyFile() {
        QTemporaryDir dir;
        TGlobal_Library s;
        s.setLogBaseFolder(dir.path());
        s.SaveLog(QStringLiteral("INICIO do processo FIM"), QString());
        s.SaveLog(QStringLiteral("linha comum"), QStringLiteral("Robo_"));
        s.SaveLog(QStringLiteral("processo FIM"), QString());
        // The file name ends in two digits each for year, month and day, so a new file begins each
        // day.
        const QString day = QDate::currentDate().toString(QStringLiteral("yyMMdd"));
        QFile f(dir.path() + QStringLiteral("/LogPDV/Notificacoes_") + day + QStringLiteral(".txt"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(f.readAll()), QStringLiteral("INICIO do processo FIM\nprocesso FIM\n\n"));
        QFile g(dir.path() + QStringLiteral("/LogPDV/Robo_") + day + QStringLiteral(".txt"));
        QVERIFY(g.open(QIODevice::ReadOnly));
        const QString line = QString::fromUtf8(g.readAll());
        QVERIFY(QRegularExpression(QStringLiteral(R"(^\d\d/\d\d/\d{4} \d\d:\d\d:\d\d - linha comum\n$)"))
                    .match(line)
                    .hasMatch());
    }
};

QTEST_GUILESS_MAIN(TestSession)
#include "test_session.moc"
