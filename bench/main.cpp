// Benchmark of the data paths over scaled embedded host databases. Prints one JSON object per
// measurement; limit_ms is the same work through the bare SQLite C API on the translated statement.
#include "Bench.h"
#include "ScreenBench.h"
#include "db/EmbeddedDriver.h"
#include "db/Query.h"
#include "host/GlobalLibrary.h"
#include "host/SharedRoutines.h"
#include "hostdb/DemoData.h"
#include "hostdb/EmbeddedDatabase.h"
#include "parametros/MainTableSql.h"
#include "parametros/ParametrosRecord.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTemporaryDir>
#include <cstdio>

namespace {

void mainTableOpen(int companies, int runs) {
    bench::Fixture f(companies);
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
    bench::Fixture f(100);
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
    // The screens are measured offscreen unless a platform was chosen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(
        QStringLiteral("Benchmark of the sales-parameters module's data paths (JSON lines)."));
    p.addHelpOption();
    const QCommandLineOption scales(QStringLiteral("scales"), QStringLiteral("Company counts for MainTable."),
                                    QStringLiteral("LIST"), QStringLiteral("100,1000,10000"));
    const QCommandLineOption runs(QStringLiteral("runs"), QStringLiteral("Repetitions per measurement."),
                                  QStringLiteral("N"), QStringLiteral("5"));
    const QCommandLineOption screens(QStringLiteral("screens"),
                                     QStringLiteral("Company count for the screen measurements (0: none)."),
                                     QStringLiteral("N"), QStringLiteral("100"));
    p.addOptions({scales, runs, screens});
    p.process(app);
    const int n = std::max(1, p.value(runs).toInt());
    try {
        repeatedCalls(n);
        if (const int companies = p.value(screens).toInt(); companies > 0)
            bench::screenBenchmarks(companies, n);
        for (const QString& s : p.value(scales).split(u',', Qt::SkipEmptyParts))
            mainTableOpen(s.toInt(), n);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pv-bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
