// Benchmark of the data paths over scaled embedded host databases. Prints one JSON object per
// measurement; limit_ms is the same work through the bare SQLite C API on the translated statement.
#include "Bench.h"
#include "ExportBench.h"
#include "ScreenBench.h"
#include "TransferBench.h"
#include "db/EmbeddedDriver.h"
#include "db/Query.h"
#include "host/GlobalLibrary.h"
#include "host/MessageService.h"
#include "host/SharedRoutines.h"
#include "hostdb/DemoData.h"
#include "hostdb/EmbeddedDatabase.h"
#include "parametros/MainTableSql.h"
#include "parametros/ParametrosRecord.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTemporaryDir>
#include <cstdio>
#include <optional>

namespace {

// Times a close and reopen of MainTable, then reads the same database through two bare statements
// for comparison: the table's own translated select gives limitMs, and a select without lookups
// gives plainMs.
void mainTableOpen(int companies, int runs) {
    bench::Fixture f(companies);
    parametros::ParametrosRecord record(f.conn());
    bench::Result r;
    r.name = QStringLiteral("MainTable open");
    r.scale = QStringLiteral("%1 companies").arg(companies);
    record.openMainTable(); // warm the statement and translation caches
    // Clearing the log also sets the round-trip counter to zero, so the warm-up open is not
    // counted and the total needs no earlier value subtracted.
    f.conn().clearStatementLog();
    r.medianMs = bench::medianMs(runs, [&] {
        record.MainTable.close();
        record.MainTable.open();
    });
    r.roundTrips = double(f.conn().roundTrips()) / runs;
    // Translated once, outside the timed part, so the limit holds no translation cost.
    const QString translated =
        f.engine->translate(parametros::mainTableSelect(parametros::SqlDialect::Embedded));
    {
        // Built outside the lambda, so only readAll is timed. It gets the engine's handle and not
        // the connection, which keeps its work out of the connection's counter.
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

// Times two host routines in batches of 1000 calls, each beside a loop that does comparable work
// directly through SQLite. The median and the limit are for a whole batch, while round trips are
// given per call.
void repeatedCalls(int runs) {
    bench::Fixture f(100);
    constexpr int calls = 1000;
    {
        bench::Result r;
        r.name = QStringLiteral("RetornaDescricao");
        r.scale = QStringLiteral("%1 calls").arg(calls);
        f.conn().clearStatementLog();
        r.medianMs = bench::medianMs(runs, [&] {
            // The codes cycle through 1 to 100, the size of the fixture: i = 0 asks for 1, i = 99
            // for 100, and i = 100 for 1 again.
            for (int i = 0; i < calls; ++i)
                host::RetornaDescricao(f.conn(), QStringLiteral("VORDA_FIS.EMPRESA"),
                                       QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("CODIGO_EMPRESA"),
                                       QString(), double(i % 100 + 1));
        });
        // Divided by runs and then by calls: 5000 round trips over 5 runs of 1000 calls give 1 per
        // call.
        r.roundTrips = double(f.conn().roundTrips()) / runs / calls;
        // Kept in a local so the UTF-8 bytes stay alive for every prepare below. The length of -1
        // there makes SQLite read up to the terminating zero.
        const QByteArray sql =
            f.engine
                ->translate(
                    QStringLiteral("SELECT RAZAO_SOCIAL FROM VORDA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :1"))
                .toUtf8();
        r.limitMs = bench::medianMs(runs, [&] {
            // One statement serves the whole batch, so the limit includes one prepare and one
            // finalize per 1000 calls.
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(f.engine->handle(), sql.constData(), -1, &st, nullptr);
            // Looked up by name, so the loop does not depend on the position SQLite gives the
            // parameter.
            const int p = sqlite3_bind_parameter_index(st, ":1");
            for (int i = 0; i < calls; ++i) {
                sqlite3_bind_int64(st, p, i % 100 + 1);
                // The value is fetched and dropped, so that the cost of reading the column is part
                // of the limit.
                if (sqlite3_step(st) == SQLITE_ROW)
                    (void)sqlite3_column_text(st, 0);
                // SQLite refuses a new bind on a statement that has been stepped and not reset, so
                // each pass must end here.
                sqlite3_reset(st);
            }
            sqlite3_finalize(st);
        });
        r.print();
    }
    {
        bench::Result r;
        r.name = QStringLiteral("ProximoSequencial");
        r.scale = QStringLiteral("%1 calls").arg(calls);
        f.conn().clearStatementLog();
        const QString name = QStringLiteral("VORDA_VEN.SQ_PERMISSAO_CANCELAR_ROMANEIO");
        r.medianMs = bench::medianMs(runs, [&] {
            for (int i = 0; i < calls; ++i)
                host::ProximoSequencial(f.conn(), name);
        });
        r.roundTrips = double(f.conn().roundTrips()) / runs / calls;
        // The sequence name becomes part of the text, giving SELECT, the name with .NEXTVAL, and
        // FROM DUAL. There is no parameter, so the loop below only steps, reads and resets.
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
                // Without the reset the next step would continue the finished execution instead of
                // starting a new one.
                sqlite3_reset(st);
            }
            sqlite3_finalize(st);
        });
        r.print();
    }
}

// The measurements to run, from the command line; every value checked before any work starts.
struct Options {
    // Company counts for mainTableOpen, which runs once per entry in the order given. Duplicates
    // are kept and measured again.
    QList<int> scales;
    int runs = 0;
    // For this and the two counts below, 0 means that main skips the measurement.
    int screens = 0;
    int exportRecords = 0;
    int checkCompanies = 0;
};

// Accepts whole numbers from 1 to max, with spaces around them allowed: " 5 " gives 5, while "0",
// "-3", "2.5" and an overflowing number are refused. The output is written even on refusal, so
// callers may use it only after true.
bool positiveNumber(const QString& text, int max, int* out) {
    bool ok = false;
    *out = text.trimmed().toInt(&ok);
    return ok && *out > 0 && *out <= max;
}

// Null with the reason in `error` when an argument is wrong.
std::optional<Options> parseOptions(QCommandLineParser& p, const QCommandLineOption& scales,
                                    const QCommandLineOption& runs, const QCommandLineOption& screens,
                                    const QCommandLineOption& exportRecords,
                                    const QCommandLineOption& checkCompanies, QString* error) {
    // Catches a list typed with spaces: in "--scales 100 1000" the 1000 is left over as a
    // positional argument and is refused instead of being silently dropped.
    if (!p.positionalArguments().isEmpty()) {
        *error = QStringLiteral("unexpected argument '%1'").arg(p.positionalArguments().first());
        return std::nullopt;
    }
    Options o;
    if (!positiveNumber(p.value(runs), 1000, &o.runs)) {
        *error = QStringLiteral("--runs takes a whole number from 1 to 1000, not '%1'").arg(p.value(runs));
        return std::nullopt;
    }
    // 0 is the documented way to leave the screens out.
    if (p.value(screens).trimmed() != QLatin1String("0") &&
        !positiveNumber(p.value(screens), 100000, &o.screens)) {
        *error =
            QStringLiteral("--screens takes a whole number from 0 to 100000, not '%1'").arg(p.value(screens));
        return std::nullopt;
    }
    // A plain "0" ends the condition early and leaves the field at its initial 0. Other spellings
    // such as "00" reach positiveNumber, which refuses them.
    if (p.value(exportRecords).trimmed() != QLatin1String("0") &&
        !positiveNumber(p.value(exportRecords), 1000000, &o.exportRecords)) {
        *error = QStringLiteral("--export-records takes a whole number from 0 to 1000000, not '%1'")
                     .arg(p.value(exportRecords));
        return std::nullopt;
    }
    if (p.value(checkCompanies).trimmed() != QLatin1String("0") &&
        !positiveNumber(p.value(checkCompanies), 100000, &o.checkCompanies)) {
        *error = QStringLiteral("--check-companies takes a whole number from 0 to 100000, not '%1'")
                     .arg(p.value(checkCompanies));
        return std::nullopt;
    }
    // Empty parts are kept by the split, so "100,,1000" or a trailing comma yields an empty item
    // that fails the number check.
    const QStringList items = p.value(scales).split(u',');
    for (const QString& item : items) {
        int n = 0;
        if (!positiveNumber(item, 1000000, &n)) {
            *error =
                QStringLiteral("--scales takes a comma-separated list of company counts from 1 to 1000000, "
                               "not '%1'")
                    .arg(p.value(scales));
            return std::nullopt;
        }
        o.scales << n;
    }
    return o;
}

} // namespace

int main(int argc, char** argv) {
    // The screens are measured offscreen unless a platform was chosen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt chooses its platform plugin while this object is constructed, so the environment variable
    // has to be set before it.
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("pv-bench"));
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral(
        "Benchmark of the sales-parameters module's data paths and screens over scaled embedded host\n"
        "databases. Prints one JSON object per measurement, then a summary table.\n"
        "PV_BENCH_TRACE=1 prints every statement of each screen operation with its time (standard error)."));
    p.addHelpOption();
    const QCommandLineOption scales(
        QStringLiteral("scales"),
        QStringLiteral(
            "Company counts of the MainTable measurement, comma-separated [default: 100,1000,10000]."),
        QStringLiteral("LIST"), QStringLiteral("100,1000,10000"));
    const QCommandLineOption runs(QStringLiteral("runs"),
                                  QStringLiteral("Repetitions per measurement, 1 to 1000 [default: 5]."),
                                  QStringLiteral("N"), QStringLiteral("5"));
    const QCommandLineOption screens(
        QStringLiteral("screens"),
        QStringLiteral("Company count of the screen measurements; 0 leaves them out [default: 100]."),
        QStringLiteral("N"), QStringLiteral("100"));
    const QCommandLineOption exportRecords(
        QStringLiteral("export-records"),
        QStringLiteral("Records of the spreadsheet and PDF export measurements; 0 leaves them out "
                       "[default: 10000]."),
        QStringLiteral("N"), QStringLiteral("10000"));
    const QCommandLineOption checkCompanies(
        QStringLiteral("check-companies"),
        QStringLiteral("Company count of the record check and the settings file measurements; 0 leaves them "
                       "out [default: 1000]."),
        QStringLiteral("N"), QStringLiteral("1000"));
    p.addOptions({scales, runs, screens, exportRecords, checkCompanies});
    // Ends the process itself for --help or an unknown option, so the code below sees only options
    // that the parser knows.
    p.process(app); // --help, and unknown options refused
    QString error;
    const std::optional<Options> o =
        parseOptions(p, scales, runs, screens, exportRecords, checkCompanies, &error);
    if (!o) {
        std::fprintf(stderr, "pv-bench: %s (see --help)\n", qUtf8Printable(error));
        // Exit code 2 means wrong arguments and is returned before any database is built. A
        // failure during the measurements gives 1.
        return 2;
    }
    // Nobody answers a message box here: questions get No or Cancel, never Yes, and each is reported.
    auto unattended = std::make_unique<host::UnattendedMessageService>(QStringLiteral("pv-bench"));
    // Bound before the move, which leaves the pointer empty. The error count is read through it at
    // the end, before install(nullptr) takes the service away.
    const host::UnattendedMessageService& messages = *unattended;
    host::MessageService::install(std::move(unattended));
    int rc = 0;
    // An exception skips the remaining measurements and the summary table, but results already
    // printed stay in the output.
    try {
        repeatedCalls(o->runs);
        if (o->screens > 0)
            bench::screenBenchmarks(o->screens, o->runs);
        if (o->exportRecords > 0)
            bench::exportBenchmarks(o->exportRecords, o->runs);
        if (o->checkCompanies > 0)
            bench::transferBenchmarks(o->checkCompanies, o->runs);
        for (const int companies : o->scales)
            mainTableOpen(companies, o->runs);
        bench::printSummary();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pv-bench: %s\n", e.what());
        rc = 1;
    }
    // Checked after the try block, so an error box turns the exit code to 1 even when nothing was
    // thrown.
    if (messages.errorCount() > 0) {
        std::fprintf(stderr,
                     "pv-bench: an error box was shown (see above): the measurements are not valid\n");
        rc = 1;
    }
    host::MessageService::install(nullptr);
    return rc;
}
