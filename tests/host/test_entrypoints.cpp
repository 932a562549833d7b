// The four entry points: what the built module exports, the host's call order, the clock check.
#include "db/DatabaseError.h"
#include "framework/SearchDialog.h"
#include "host/Clock.h"
#include "host/EntryPoints.h"
#include "host/GlobalLibrary.h"
#include "host/SharedRoutines.h"
#include "support/ErrorOf.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QLibrary>
#include <QProcess>
#include <QtTest>
#include <limits>

// Exercises the module through its exported symbols and through the host functions linked into the
// test program. The usual path is libraryLoad, which fills Global_Library, then dbSyncXE with a
// connection block, then company or screen calls, and libExit, which leaves Global_Library null.
// That pointer, the clock source, the list runner and the dialog hooks belong to the whole
// process, so a test that changes one puts it back. Several tests store the error text first, call
// libExit and assert afterwards, because a failed QCOMPARE returns at once and would leave the
// library loaded for the next test.
class TestEntryPoints : public QObject {
    Q_OBJECT

    static QString block(const pvtest::TestDatabase& db, const QString& company = QStringLiteral("1")) {
        // The four values go into one arg() call, which substitutes them in a single pass. With
        // chained calls, a password containing %4 would have the company written into it.
        return QStringLiteral("SERVER NAME=%1\r\nUSER NAME=%2\r\nPASSWORD=%3\r\nDEFAULT COMPANY=%4\r\n")
            .arg(db.serverName(), QString::fromLatin1(hostdb::kDemoAdmin), db.credentials().adminPassword,
                 company);
    }

private slots:
    // Reads the dynamic symbol table with nm, so an extra exported function fails the test just as
    // a missing one does.
    void theModuleExportsExactlyTheFourEntryPoints() {
        QProcess nm;
        nm.start(QStringLiteral("nm"),
                 {QStringLiteral("-D"), QStringLiteral("--defined-only"), QStringLiteral(PV_MODULE_PATH)});
        QVERIFY(nm.waitForFinished(30000));
        QStringList functions;
        for (const QString& line :
             QString::fromUtf8(nm.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
            // A defined symbol prints as address, type and name, for example "0000000000001139 T
            // LibExit", which gives three parts. Type T is a global function in the text section;
            // weak symbols, such as inline and template functions, carry another letter and are
            // not counted.
            const QStringList parts = line.split(u' ', Qt::SkipEmptyParts);
            if (parts.size() == 3 && parts[1] == QLatin1String("T"))
                functions << parts[2];
        }
        // The toolchain adds _init and _fini to shared objects, so they say nothing about the
        // module's own interface.
        functions.removeAll(QStringLiteral("_init"));
        functions.removeAll(QStringLiteral("_fini"));
        // The expected list below is in sorted order, so a new name has to be inserted at its
        // sorted place.
        functions.sort();
        QCOMPARE(functions, (QStringList{QStringLiteral("DBSyncXE"), QStringLiteral("Ex_F_ParametrosVenda"),
                                         QStringLiteral("LibExit"), QStringLiteral("SetEmpresa")}));
    }

    void theHostCallsTheModuleInItsOrder() {
        pvtest::TestDatabase db;
        QLibrary lib(QStringLiteral(PV_MODULE_PATH));
        QVERIFY2(lib.load(), qPrintable(lib.errorString()));
        // The symbols are looked up by their plain, unmangled names. The casts are unchecked:
        // these signatures must be kept equal to the module's declarations by hand, or the calls
        // pass their arguments wrongly.
        auto dbSync = reinterpret_cast<void (*)(void*, void*, const char*)>(lib.resolve("DBSyncXE"));
        auto setEmpresa = reinterpret_cast<void (*)(double)>(lib.resolve("SetEmpresa"));
        auto libExit = reinterpret_cast<void (*)()>(lib.resolve("LibExit"));
        // resolve() gives null for a name it cannot find, and calling through that pointer would
        // crash instead of failing the test.
        QVERIFY(dbSync && setEmpresa && libExit);
        const QByteArray text = block(db).toLocal8Bit();
        dbSync(nullptr, nullptr, text.constData());
        setEmpresa(3);
        // A failing call reaches the host as an exception with the database's message.
        const QByteArray wrong =
            block(db).replace(db.credentials().adminPassword, QStringLiteral("x")).toLocal8Bit();
        // The exception crosses the library boundary and is caught by its standard base class, so
        // the caller needs no type of the module to read the message.
        try {
            dbSync(nullptr, nullptr, wrong.constData());
            QFAIL("a wrong password connected");
        } catch (const std::runtime_error& e) {
            QVERIFY(QString::fromUtf8(e.what()).contains(QStringLiteral("ORA-01017")));
        }
        // LibExit has to run while the library is still mapped; after unload() the three resolved
        // pointers lead nowhere.
        libExit();
        QVERIFY(lib.unload());
    }

    void dbSyncXEOpensTheSessionOnTheBlocksCompany() {
        pvtest::TestDatabase db;
        host::libraryLoad();
        host::dbSyncXE(block(db, QStringLiteral("5")));
        QVERIFY(Global_Library->DBXConnection.isOpen());
        QCOMPARE(host::RetornaEmpresa(Global_Library->DBXConnection).toInt(), 5);
        host::setEmpresa(2);
        QCOMPARE(host::RetornaEmpresa(Global_Library->DBXConnection).toInt(), 2);
        // SetEmpresa does not change the block's company: a reconnection sets it again.
        Global_Library->DBXConnection.close();
        // The connection was closed just above, so this query has to reopen it, and opening
        // applies the block's company 5 in place of the 2 set meanwhile.
        QCOMPARE(host::RetornaEmpresa(Global_Library->DBXConnection).toInt(), 5);
        host::libExit();
        QVERIFY(Global_Library == nullptr);
    }

    // The limit is three hours, 10800 seconds, in both directions. The rows take the last second
    // that agrees and the first that does not, 10801.
    void clockBoundsAreInclusive_data() {
        QTest::addColumn<int>("serverAheadSeconds");
        QTest::addColumn<bool>("agree");
        QTest::newRow("equal") << 0 << true;
        QTest::newRow("3 h ahead") << 3 * 3600 << true;
        QTest::newRow("3 h behind") << -3 * 3600 << true;
        QTest::newRow("3 h 1 s ahead") << 3 * 3600 + 1 << false;
        QTest::newRow("3 h 1 s behind") << -3 * 3600 - 1 << false;
    }
    void clockBoundsAreInclusive() {
        QFETCH(int, serverAheadSeconds);
        QFETCH(bool, agree);
        // A fixed local time keeps the rows independent of the day of the run. Against 10:00:00,
        // server times 07:00:00 and 13:00:00 agree, while 06:59:59 and 13:00:01 do not.
        const QDateTime local(QDate(2026, 3, 5), QTime(10, 0));
        QCOMPARE(host::clocksAgree(local.addSecs(serverAheadSeconds), local), agree);
    }

    void modalCallChecksTheClockModelessDoesNot() {
        pvtest::TestDatabase db;
        pvtest::MessageScript messages;
        host::libraryLoad();
        host::dbSyncXE(block(db));
        // Static storage lets the runner lambda count without capturing anything. The value would
        // survive a second run of the test, hence the separate reset.
        static int listShown = 0;
        listShown = 0;
        host::setListScreenRunner([](bool) { ++listShown; });
        // Two days back is 48 hours from the server's time, far over the three-hour limit, so the
        // modal call below warns and does not run the list.
        host::Clock::setSource([] { return QDateTime::currentDateTime().addDays(-2); });
        host::exParametrosVenda(true);
        QCOMPARE(listShown, 0);
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].text,
                 QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
        QCOMPARE(int(messages->shown[0].kind), int(host::MessageKind::Warning));
        // The modeless call runs the list with the clock still wrong, and the message count stays
        // at one.
        host::exParametrosVenda(false);
        QCOMPARE(listShown, 1);
        QCOMPARE(messages->shown.size(), 1);
        // An empty source brings the real clock back, so the next modal call passes the check and
        // the count reaches 2.
        host::Clock::setSource({});
        host::exParametrosVenda(true);
        QCOMPARE(listShown, 2);
        host::setListScreenRunner(nullptr);
        host::libExit();
    }

    void theSearchDialogsLiveFromLoadToLibExit() {
        // The hooks have to be set before libraryLoad, which creates the dialogs through the first
        // one; libExit destroys them through the second. Both are cleared at the end so that other
        // tests load without dialogs.
        host::setSearchDialogHooks(&framework::createSearchDialogs, &framework::destroySearchDialogs);
        host::libraryLoad();
        QVERIFY(F_PesquisaGlobalXE != nullptr);
        QVERIFY(F_PesquisaGlobal7 != nullptr);
        QVERIFY(!F_PesquisaGlobalXE->isVisible());
        host::libExit();
        QVERIFY(F_PesquisaGlobalXE == nullptr);
        QVERIFY(F_PesquisaGlobal7 == nullptr);
        QVERIFY(Global_Library == nullptr);
        host::setSearchDialogHooks(nullptr, nullptr);
    }

    void beforeDbSyncXETheServerTimeQueryFails() {
        host::libraryLoad();
        // The modal call needs the server's time for its clock check, and with no connection block
        // given it cannot get it.
        QVERIFY_THROWS_EXCEPTION(db::DatabaseError, host::exParametrosVenda(true));
        host::libExit();
    }

    // Before DBSyncXE the host hears that the connection was never given, not that a driver is missing.
    void callsBeforeDbSyncXESayWhatIsMissing_data() {
        QTest::addColumn<QString>("entryPoint");
        QTest::newRow("SetEmpresa") << QStringLiteral("SetEmpresa");
        QTest::newRow("Ex_F_ParametrosVenda modal") << QStringLiteral("Ex_F_ParametrosVenda");
        QTest::newRow("Ex_F_ParametrosVenda modeless") << QStringLiteral("Ex_F_ParametrosVenda modeless");
    }
    void callsBeforeDbSyncXESayWhatIsMissing() {
        QFETCH(QString, entryPoint);
        pvtest::MessageScript messages;
        host::libraryLoad();
        const QString error = pvtest::errorOf([&] {
            // The row's text picks the call: an ending of "modeless" passes false, and the plain
            // Ex_F_ParametrosVenda row passes true.
            if (entryPoint == QLatin1String("SetEmpresa"))
                host::setEmpresa(1);
            else
                host::exParametrosVenda(!entryPoint.endsWith(QLatin1String("modeless")));
        });
        host::libExit();
        QCOMPARE(error,
                 QStringLiteral("%1 foi chamada antes de DBSyncXE: a conexão com o banco de dados ainda "
                                "não foi informada (SERVER NAME, USER NAME e PASSWORD).")
                     .arg(entryPoint.section(u' ', 0, 0)));
        // The error goes to the caller alone; showing a box as well would tell the user twice.
        QVERIFY(messages->shown.isEmpty());
    }

    // All three rows count as no server name. In the last one the blank belongs to the key, so
    // "SERVER NAME " does not match "SERVER NAME" and its value is not used.
    void aBlockWithoutServerNameSaysSo_data() {
        QTest::addColumn<QString>("serverLine");
        QTest::newRow("missing") << QString();
        QTest::newRow("empty") << QStringLiteral("SERVER NAME=\r\n");
        QTest::newRow("blank before the equals sign") << QStringLiteral("SERVER NAME =embedded:/x.db\r\n");
    }
    void aBlockWithoutServerNameSaysSo() {
        QFETCH(QString, serverLine);
        host::libraryLoad();
        const QString error = pvtest::errorOf([&] {
            host::dbSyncXE(serverLine +
                           QStringLiteral("USER NAME=VORDA_ADM\r\nPASSWORD=x\r\nDEFAULT COMPANY=1"));
        });
        // Later calls reconnect with the same settings and say the same.
        const QString later = pvtest::errorOf([] { host::setEmpresa(1); });
        host::libExit();
        const QString expected = QStringLiteral("O banco de dados da conexão não foi informado (SERVER NAME "
                                                "vazio ou ausente no bloco de conexão).");
        QCOMPARE(error, expected);
        QCOMPARE(later, expected);
    }

    // The shown column holds the number as the message writes it, with a decimal comma and points
    // between thousands: 2.5 becomes 2,5 and 100000, the first code above the range, becomes
    // 100.000.
    void setEmpresaRefusesWhatIsNotACompanyCode_data() {
        QTest::addColumn<double>("code");
        QTest::addColumn<QString>("shown");
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << QStringLiteral("nan");
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << QStringLiteral("inf");
        QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << QStringLiteral("-inf");
        QTest::newRow("negative") << -1.0 << QStringLiteral("-1");
        QTest::newRow("fractional") << 2.5 << QStringLiteral("2,5");
        QTest::newRow("six digits") << 100000.0 << QStringLiteral("100.000");
        QTest::newRow("huge") << 1e300 << QStringLiteral("1E+300");
    }
    void setEmpresaRefusesWhatIsNotACompanyCode() {
        QFETCH(double, code);
        QFETCH(QString, shown);
        pvtest::TestDatabase db;
        host::libraryLoad();
        host::dbSyncXE(block(db, QStringLiteral("3")));
        const QString error = pvtest::errorOf([&] { host::setEmpresa(code); });
        // Read after the refused call: the session must still be on company 3 from the block, so a
        // bad code changes nothing.
        const int company = host::RetornaEmpresa(Global_Library->DBXConnection).toInt();
        host::setEmpresa(99999); // the largest code still goes through
        host::libExit();
        QCOMPARE(error,
                 QStringLiteral("Código de empresa inválido: %1. Informe um número inteiro de 0 a 99999.")
                     .arg(shown));
        QCOMPARE(company, 3);
    }
};

QTEST_MAIN(TestEntryPoints)
#include "test_entrypoints.moc"
