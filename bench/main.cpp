// Benchmark of the data paths over scaled embedded host databases. Prints one JSON object per
// measurement; limit_ms is the same work through the bare SQLite C API on the translated statement.
#include "Bench.h"
#include "db/EmbeddedDriver.h"
#include "db/Query.h"
#include "host/GlobalLibrary.h"
#include "host/SharedRoutines.h"
#include "hostdb/DemoData.h"
#include "hostdb/EmbeddedDatabase.h"
#include "parametros/MainTableSql.h"
#include "parametros/ParametrosRecord.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

namespace {

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<TGlobal_Library> session;
    hostdb::EmbeddedDatabase* engine = nullptr;

    explicit Fixture(int companies) {
        const QString path = dir.filePath(QStringLiteral("bench.db"));
        hostdb::DemoCredentials cr{QStringLiteral("BENCHROLEPASSWORD"), QStringLiteral("ADMINPW"),
                                   QStringLiteral("READPW"), QStringLiteral("RESTRPW")};
        {
            auto owner = hostdb::EmbeddedDatabase::create(path);
            hostdb::DemoScale scale;
            scale.companies = companies;
            hostdb::loadDemoData(*owner, scale, cr);
        }
        qputenv("PARAMETROSVENDA_ROLE_PASSWORD", cr.rolePassword.toUtf8());
        session = std::make_unique<TGlobal_Library>();
        db::Connection& c = session->DBXConnection;
        c.setDatabase(QStringLiteral("embedded:") + path);
        c.setUserName(QString::fromLatin1(hostdb::kDemoAdmin));
        c.setPassword(cr.adminPassword);
        c.setParam(QStringLiteral("DEFAULT COMPANY"), QStringLiteral("1"));
        c.open();
        engine = static_cast<db::EmbeddedDriver*>(c.driver())->database();
    }
    db::Connection& conn() { return session->DBXConnection; }
};

void mainTableOpen(int companies, int runs) {
    Fixture f(companies);
    parametros::ParametrosRecord record(f.conn());
    bench::Result r;
    r.name = QStringLiteral("MainTable open, %1 companies").arg(companies);
    record.openMainTable(); // warm the statement and translation caches
    f.conn().clearStatementLog();
    r.medianMs = bench::medianMs(runs, [&] {
        record.MainTable.close();
        record.MainTable.open();
    });
    r.roundTrips = double(f.conn().roundTrips()) / runs;
    const QString translated =
        f.engine->translate(parametros::mainTableSelect(parametros::SqlDialect::Embedded));
    {
        bench::BareStatement bare(f.engine->handle(), translated);
        r.limitMs = bench::medianMs(runs, [&] { bare.readAll(); });
    }
    {
        // The same rows read plainly: every stored column, no lookups.
        bench::BareStatement plain(f.engine->handle(),
                                   f.engine->translate(QStringLiteral(
                                       "SELECT * FROM VORDA_VEN.PARAMETROS P WHERE P.CODIGO_EMPRESA IN "
                                       "(SELECT CODIGO_EMPRESA FROM VORDA_FIS.EMPRESA) ORDER BY 1")));
        r.plainMs = bench::medianMs(runs, [&] { plain.readAll(); });
    }
    r.print();
}

void repeatedCalls(int runs) {
    Fixture f(100);
    constexpr int calls = 1000;
    {
        bench::Result r;
        r.name = QStringLiteral("RetornaDescricao, 1000 calls");
        f.conn().clearStatementLog();
        r.medianMs = bench::medianMs(runs, [&] {
            for (int i = 0; i < calls; ++i)
                host::RetornaDescricao(f.conn(), QStringLiteral("VORDA_FIS.EMPRESA"),
                                       QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("CODIGO_EMPRESA"),
                                       QString(), double(i % 100 + 1));
        });
        r.roundTrips = double(f.conn().roundTrips()) / runs / calls;
        const QByteArray sql =
            f.engine
                ->translate(
                    QStringLiteral("SELECT RAZAO_SOCIAL FROM VORDA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :1"))
                .toUtf8();
        r.limitMs = bench::medianMs(runs, [&] {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(f.engine->handle(), sql.constData(), -1, &st, nullptr);
            const int p = sqlite3_bind_parameter_index(st, ":1");
            for (int i = 0; i < calls; ++i) {
                sqlite3_bind_int64(st, p, i % 100 + 1);
                if (sqlite3_step(st) == SQLITE_ROW)
                    (void)sqlite3_column_text(st, 0);
                sqlite3_reset(st);
            }
            sqlite3_finalize(st);
        });
        r.print();
    }
    {
        bench::Result r;
        r.name = QStringLiteral("ProximoSequencial, 1000 calls");
        f.conn().clearStatementLog();
        const QString name = QStringLiteral("VORDA_VEN.SQ_PERMISSAO_CANCELAR_ROMANEIO");
        r.medianMs = bench::medianMs(runs, [&] {
            for (int i = 0; i < calls; ++i)
                host::ProximoSequencial(f.conn(), name);
        });
        r.roundTrips = double(f.conn().roundTrips()) / runs / calls;
        const QByteArray sql = f.engine
                                   ->translate(QStringLiteral("SELECT ") + name +
                                               QStringLiteral(".NEXTVAL SEQUENCIAL FROM DUAL"))
                                   .toUtf8();
        r.limitMs = bench::medianMs(runs, [&] {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(f.engine->handle(), sql.constData(), -1, &st, nullptr);
            for (int i = 0; i < calls; ++i) {
                if (sqlite3_step(st) == SQLITE_ROW)
                    (void)sqlite3_column_double(st, 0);
                sqlite3_reset(st);
            }
            sqlite3_finalize(st);
        });
        r.print();
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(
        QStringLiteral("Benchmark of the sales-parameters module's data paths (JSON lines)."));
    p.addHelpOption();
    const QCommandLineOption scales(QStringLiteral("scales"), QStringLiteral("Company counts for MainTable."),
                                    QStringLiteral("LIST"), QStringLiteral("100,1000,10000"));
    const QCommandLineOption runs(QStringLiteral("runs"), QStringLiteral("Repetitions per measurement."),
                                  QStringLiteral("N"), QStringLiteral("5"));
    p.addOptions({scales, runs});
    p.process(app);
    const int n = std::max(1, p.value(runs).toInt());
    try {
        repeatedCalls(n);
        for (const QString& s : p.value(scales).split(u',', Qt::SkipEmptyParts))
            mainTableOpen(s.toInt(), n);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pv-bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
