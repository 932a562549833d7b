// Fuzz program for the embedded host database: the rewriter, the function library and the PL/SQL
// block executor. Mutations of the module's own statements (seed files: blocks of text separated by a
// line holding a single slash) run through translation, block parsing, and prepare/execute on one
// database restored to the fixture after every input that changed it. Built with address and
// undefined-behaviour sanitizers, so a memory fault or undefined behaviour aborts; an input running
// longer than the time limit is a hang and fails the run. Failing inputs are written to the current
// folder (fuzz-crash-*.sql / fuzz-hang-*.sql) and can be replayed with --replay.
//
//   hostdb_fuzz --seconds 60 [--seed N] [--timeout S] SEEDFILE...
//   hostdb_fuzz --replay FILE SEEDFILE...
#include "db/DatabaseError.h"
#include "hostdb/DemoData.h"
#include "hostdb/EmbeddedDatabase.h"
#include "hostdb/PlsqlBlock.h"
#include "hostdb/Translator.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>
#include <thread>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__) && __has_include(<sanitizer/common_interface_defs.h>)
#include <sanitizer/common_interface_defs.h>
// Defined just for address-sanitizer builds that have the interface header. Without it, onDeath
// and its registration in main both drop out, and a memory fault leaves no saved input.
#define PV_FUZZ_DEATH_CALLBACK 1
#endif

namespace {

// --- the input being run, for the reports of a crash or a hang ------------------------------------

QByteArray g_current;
// Start time of the running input, or -1 when none runs. Both progress() and watchdog() ignore
// negative values. The main thread must fill g_current before setting this, because the watchdog
// thread reads g_current once the limit has passed.
std::atomic<qint64> g_startedMs{-1};
// Seeds the mutator and names the saved file, so a second failure of the same kind under the same
// seed overwrites the first file.
quint64 g_seed = 0;

// Uses the steady clock, so a change of the system time cannot fake a hang or hide one.
qint64 nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Called on the sanitizers' way out and by the watchdog; plain stdio is enough for both.
void writeCurrent(const char* kind) {
    // The longest name is fuzz-crash- plus 20 digits plus .sql, 35 characters and the terminator,
    // well inside 96.
    char name[96];
    std::snprintf(name, sizeof name, "fuzz-%s-%llu.sql", kind, static_cast<unsigned long long>(g_seed));
    // The file gets every byte of the input. The copy on stderr stops at 4000 bytes or at the
    // first zero byte, which a mutation can insert, so replay from the file. If the file cannot be
    // opened, the stderr copy is still printed.
    if (FILE* f = std::fopen(name, "wb")) {
        std::fwrite(g_current.constData(), 1, size_t(g_current.size()), f);
        std::fclose(f);
    }
    std::fprintf(stderr, "\nhostdb_fuzz: %s on the input saved as %s (seed %llu):\n%.*s\n", kind, name,
                 static_cast<unsigned long long>(g_seed), int(qMin<qsizetype>(g_current.size(), 4000)),
                 g_current.constData());
    std::fflush(stderr);
}

#ifdef PV_FUZZ_DEATH_CALLBACK
// Runs inside the sanitizer runtime just before the process dies, on whatever g_current holds at
// that moment.
void onDeath() {
    writeCurrent("crash");
}
#endif

// --- seeds ----------------------------------------------------------------------------------------

QStringList readSeeds(const QString& path) {
    // An unreadable seed file ends the whole run with status 2 rather than being skipped, so a
    // mistyped path cannot quietly shrink the seed set.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "hostdb_fuzz: cannot read %s\n", qPrintable(path));
        std::exit(2);
    }
    QStringList seeds;
    QString current;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (const QString& line : lines) {
        // Trimming lets a separator with spaces or a carriage return still count. Blocks holding
        // nothing but white space are dropped, so two separators in a row add no empty seed.
        if (line.trimmed() == QLatin1String("/")) {
            if (!current.trimmed().isEmpty())
                seeds << current.trimmed();
            current.clear();
        } else if (!(current.isEmpty() && line.startsWith(QLatin1String("--")))) {
            // Lines starting with two dashes are left out only while the block is still empty, as
            // headings above a statement. After the first stored line, even a blank one, they
            // stay, since comments inside a statement are input worth testing.
            current += line + u'\n';
        }
    }
    // The last block needs no closing slash line.
    if (!current.trimmed().isEmpty())
        seeds << current.trimmed();
    return seeds;
}

// --- mutations ------------------------------------------------------------------------------------

const QStringList& fragments() {
    // Built once on first use and returned by reference. The zero character is made through QChar
    // because a plain string literal holding it would end there and give an empty fragment.
    // Entries are drawn with equal chance, so repeating one would raise its weight.
    static const QStringList list{"(",
                                  ")",
                                  "'",
                                  "\"",
                                  ";",
                                  ",",
                                  ".",
                                  "(+)",
                                  "||",
                                  "+",
                                  "-",
                                  "*",
                                  "/",
                                  ":",
                                  ":1",
                                  ":CODIGO_EMPRESA",
                                  "=",
                                  "<>",
                                  " ",
                                  "\n",
                                  "--",
                                  "/*",
                                  "*/",
                                  QString(QChar(0)),
                                  "''",
                                  "NULL",
                                  "0",
                                  "1",
                                  "-1",
                                  "1e300",
                                  "-1e300",
                                  "1e-300",
                                  "9e18",
                                  "2147483648",
                                  "0.5",
                                  "99999999999999999999",
                                  "SELECT",
                                  "FROM",
                                  "WHERE",
                                  "AND",
                                  "OR",
                                  "NOT",
                                  "IN",
                                  "EXISTS",
                                  "UNION ALL",
                                  "MINUS",
                                  "GROUP BY",
                                  "ORDER BY",
                                  "HAVING",
                                  "DUAL",
                                  "CASE",
                                  "WHEN",
                                  "THEN",
                                  "ELSE",
                                  "END",
                                  "BEGIN",
                                  "END;",
                                  "FOR",
                                  "LOOP",
                                  "END LOOP;",
                                  "COMMIT;",
                                  "ROLLBACK;",
                                  "NULL;",
                                  "IS NULL",
                                  "LIKE '%a_'",
                                  "BETWEEN 1 AND 2",
                                  "DECODE(",
                                  "NVL(",
                                  "NVL2(",
                                  "TO_CHAR(",
                                  "TO_NUMBER(",
                                  "TRUNC(",
                                  "SUBSTR(",
                                  "REPLACE(",
                                  "UPPER(",
                                  "LOWER(",
                                  "TRIM(",
                                  "CONCAT(",
                                  "WM_CONCAT(",
                                  "VORDA.CONVERTE_NUMERO_EM_HORAS(",
                                  "VORDA.SO_NUMERO(",
                                  "VORDA.FORMATA_CPF(",
                                  "VORDA.FORMATA_CNPJ(",
                                  "VORDA.PERMISSAO_EMPRESA(",
                                  "VORDA.PKG_VORDA.GET_EMPRESA",
                                  "VORDA.PKG_VORDA.SET_EMPRESA(",
                                  "SYSDATE",
                                  "USER",
                                  "SQ_TESTE.NEXTVAL",
                                  "TABLE(",
                                  "'dd/mm/yyyy hh24:mi:ss'",
                                  "'FM999G990D00'",
                                  "'09'",
                                  "'MM'",
                                  "'YYYY'",
                                  "randomblob(",
                                  "printf(",
                                  "zeroblob(",
                                  "'%.*c'",
                                  "VORDA_VEN.PARAMETROS P",
                                  "VORDA.EMPRESA E",
                                  "E.CODIGO_EMPRESA",
                                  "P.CODIGO_EMPRESA",
                                  "E.CODIGO_EMPRESA = P.CODIGO_EMPRESA(+)",
                                  "DBMS_JOB.REMOVE(",
                                  "DBMS_JOB.SUBMIT(",
                                  "COUNT(*)",
                                  "MAX(",
                                  "ROW_NUMBER() OVER (ORDER BY 1)"};
    return list;
}

class Mutator {
public:
    // m_seedCount is read from m_pool after the move into it, which works because m_pool is
    // declared first. The 64-bit seed is folded to 32 bits by XOR of its halves: 0x100000002
    // becomes 2 ^ 1 = 3, so different seeds can give the same sequence.
    Mutator(QStringList seeds, quint64 seed)
        : m_pool(std::move(seeds)), m_seedCount(m_pool.size()), m_rng(quint32(seed ^ (seed >> 32))) {}

    QString next() {
        // A copy, so the mutations below leave the pool entry as it was.
        QString text = pick();
        // One to four mutations are stacked on each other.
        const int rounds = 1 + int(m_rng.bounded(4));
        for (int i = 0; i < rounds; ++i)
            mutate(text);
        // One nested-loop mutation can add up to 4999 copies of 37 characters, 184,963 in all, so
        // a few rounds could pass this cap. Kept inputs feed later ones, and without the cap the
        // texts in the pool could go on growing.
        if (text.size() > 200'000)
            text.truncate(200'000);
        return text;
    }

    // Inputs that ran without an error become seeds too, so mutations pile up on working statements.
    void keep(const QString& text) {
        // The first m_seedCount entries are never replaced. With 300 seeds, kept inputs fill
        // indexes 300 to 2299, and after that each new one overwrites a random entry in that
        // range, which bounds memory on long runs.
        if (m_pool.size() < m_seedCount + 2000)
            m_pool << text;
        else
            m_pool[m_seedCount + int(m_rng.bounded(2000))] = text;
    }

private:
    QStringList m_pool;
    qsizetype m_seedCount;
    QRandomGenerator64 m_rng;

    // Needs a non-empty pool. The reference points into m_pool and must not be held across keep(),
    // which may grow or overwrite the list.
    const QString& pick() { return m_pool[qsizetype(m_rng.bounded(quint64(m_pool.size())))]; }
    // The result runs from 0 to s.size() inclusive, so text can also be inserted at the very end,
    // and an empty string gives 0.
    qsizetype at(const QString& s) { return qsizetype(m_rng.bounded(quint64(s.size() + 1))); }
    const QString& fragment() { return fragments()[qsizetype(m_rng.bounded(quint64(fragments().size())))]; }

    void mutate(QString& s) {
        // Ten equally likely draws: insertion has two of them, every other mutation one. Each case
        // must cope with an empty string, because an earlier round may have removed everything.
        switch (m_rng.bounded(10)) {
        case 0: // a fragment inserted
        case 1:
            s.insert(at(s), fragment());
            break;
        case 2: { // a span removed
            const qsizetype from = at(s);
            // Removes 0 to 40 characters, never more than remain after the start. At the end of
            // the text the bound is 1, so the length is 0 and nothing changes.
            s.remove(from, qsizetype(m_rng.bounded(quint64(qMin<qsizetype>(40, s.size() - from) + 1))));
            break;
        }
        case 3: { // a span repeated
            const qsizetype from = at(s);
            // mid() stops at the end of the text, so the span may be shorter than drawn, or empty
            // when the start is the end.
            const QString span = s.mid(from, qsizetype(m_rng.bounded(30)) + 1);
            s.insert(from, span.repeated(1 + int(m_rng.bounded(5))));
            break;
        }
        case 4: { // a piece of another seed spliced in
            // The reference stays good while s changes, since s is the copy made in next() and not
            // a pool entry.
            const QString& other = pick();
            const qsizetype from = at(other);
            s.insert(at(s), other.mid(from, qsizetype(m_rng.bounded(200)) + 1));
            break;
        }
        case 5: { // deep nesting around a span, or deep nested loops
            // One time in three the depth goes up to 4999, to strain recursive code; otherwise it
            // stays below 100. A depth of 0 leaves the text unchanged.
            const int depth = int(m_rng.bounded(3) == 0 ? m_rng.bounded(5000) : m_rng.bounded(100));
            if (m_rng.bounded(2) == 0) {
                const qsizetype from = at(s);
                const qsizetype to =
                    from + (s.size() > from ? qsizetype(m_rng.bounded(quint64(s.size() - from))) : 0);
                // The closing brackets go in first. As to is never before from, inserting there
                // leaves from valid; the other order would shift to by depth characters.
                s.insert(to, QString(depth, u')'));
                s.insert(from, QString(depth, u'('));
            } else {
                // Only loop openings are inserted, without matching END LOOP, so the parser also
                // meets deep nesting that is never closed.
                s.insert(at(s), QStringLiteral("FOR R IN (SELECT 1 X FROM DUAL) LOOP ").repeated(depth));
            }
            break;
        }
        case 6: { // a number replaced by an extreme one
            // Word boundaries keep digits inside names out: the 1 in P1 does not match, nor does
            // any part of 1e300. A leading minus is not part of the match, so -1 can become
            // --1e300, which SQL reads as the start of a comment.
            static const QRegularExpression number(QStringLiteral("\\b\\d+(\\.\\d+)?\\b"));
            const auto matches = number.globalMatch(s);
            QList<QRegularExpressionMatch> found;
            for (auto it = matches; it.hasNext();)
                found << it.next();
            // With no number to replace, a fragment is inserted instead, so the round still does
            // something and the draw below never gets an empty list.
            if (found.isEmpty()) {
                s.insert(at(s), fragment());
                break;
            }
            static const QStringList extremes{"1e300",
                                              "-1e300",
                                              "1e-300",
                                              "9223372036854775807",
                                              "-9223372036854775808",
                                              "18446744073709551616",
                                              "0",
                                              "-0.5",
                                              "2147483648",
                                              "1e308",
                                              "4e15"};
            const auto& m = found[qsizetype(m_rng.bounded(quint64(found.size())))];
            s.replace(m.capturedStart(), m.capturedLength(),
                      extremes[qsizetype(m_rng.bounded(quint64(extremes.size())))]);
            break;
        }
        case 7: { // a random character
            // The last two characters are accented letters, which take two bytes each in UTF-8, so
            // code that mixes up byte and character offsets is exercised too.
            static const QString alphabet =
                QStringLiteral("()'\";,.+-*/|:=<>!^% \n\t_#$0123456789aeEXz\u00e7\u00e3");
            s.insert(at(s), alphabet[qsizetype(m_rng.bounded(quint64(alphabet.size())))]);
            break;
        }
        case 8: { // two spans swapped
            if (s.size() < 4)
                break;
            // at() may return s.size(), which the remainder turns into 0, so both starts name a
            // real character.
            const qsizetype a = at(s) % s.size();
            const qsizetype b = at(s) % s.size();
            // The length is cut to fit behind the later start. Both spans have the same length, so
            // the first replace does not move the second one.
            const qsizetype length = qMin<qsizetype>(qsizetype(m_rng.bounded(20)) + 1, s.size() - qMax(a, b));
            const QString first = s.mid(a, length);
            const QString second = s.mid(b, length);
            s.replace(a, length, second);
            s.replace(b, length, first);
            break;
        }
        default: // truncated
            s.truncate(at(s));
            break;
        }
    }
};

// --- running one input ----------------------------------------------------------------------------

struct Target {
    // Declared first and so destroyed last: the folder is removed after the destructor has
    // released the database whose file lies in it.
    QTemporaryDir dir;
    std::unique_ptr<hostdb::EmbeddedDatabase> db;
    sqlite3* snapshot = nullptr; // the fixture, in memory
    hostdb::HostSession session;
    hostdb::Translator translator;
    qint64 restores = 0;
    // The clock restarts after each stage, so the times do not overlap. executeMs covers opening
    // the transaction, the query and the fetching, but not the rollback or the copy.
    qint64 translateMs = 0, parseMs = 0, executeMs = 0; // of the last input
    // Set on a refusal and not cleared on success, so it is meaningful only right after run()
    // returned false.
    QString lastError;

    Target() {
        if (!dir.isValid())
            throw std::runtime_error("no temporary folder");
        db = hostdb::EmbeddedDatabase::create(dir.filePath(QStringLiteral("fuzz.db")));
        const hostdb::DemoCredentials credentials{QStringLiteral("FuzzRole-1"), QStringLiteral("FuzzAdm-1"),
                                                  QStringLiteral("FuzzRead-1"), QStringLiteral("FuzzRest-1")};
        hostdb::loadTestFixture(*db, credentials);
        // The sequence behind the SQ_TESTE.NEXTVAL fragment. It must exist before the snapshot is
        // taken, or the first restore would remove it.
        db->createSequence(QStringLiteral("SQ_TESTE"));
        // Session state is not part of what copy() restores, so a clean one is kept here and put
        // back after every input.
        session = db->session();
        sqlite3_open(":memory:", &snapshot);
        copy(db->handle(), snapshot);
        // SQLite's own work per input is bounded here: a slow query (a cross join of every table) is
        // legitimate SQL, not a hang of this code.
        sqlite3_progress_handler(db->handle(), 50, &Target::progress, nullptr);
    }
    ~Target() {
        db.reset();
        sqlite3_close(snapshot);
    }

    // SQLite calls this about every 50 virtual machine steps, and a non-zero result interrupts the
    // statement. The 2 seconds count from the start of the input, translation and parsing
    // included: if those took 1.5 seconds, the query has 0.5 left. A --timeout below 2 lets the
    // watchdog fire first and reports slow SQL as a hang.
    static int progress(void*) {
        const qint64 started = g_startedMs.load();
        return started >= 0 && nowMs() - started > 2000 ? 1 : 0;
    }

    static void copy(sqlite3* from, sqlite3* to) {
        sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
        // A step of -1 copies all pages in one call. Errors of a backup are kept on the
        // destination connection, hence errmsg(to). A failed copy aborts, because later inputs
        // would otherwise run on a database that is no longer the fixture.
        if (!backup || sqlite3_backup_step(backup, -1) != SQLITE_DONE) {
            std::fprintf(stderr, "hostdb_fuzz: cannot copy the fixture: %s\n", sqlite3_errmsg(to));
            std::abort();
        }
        sqlite3_backup_finish(backup);
    }

    hostdb::Binds bindsFor(const QString& text) {
        // Matches :NAME and :1 but not the assignment sign. It knows nothing of string literals,
        // so 'hh24:mi:ss' yields two extra binds, mi and ss.
        static const QRegularExpression bind(QStringLiteral(":([A-Za-z_][A-Za-z0-9_$#]*|\\d+)"));
        static const QVariant values[] = {QVariant(),
                                          QVariant(1),
                                          QVariant(1e300),
                                          QVariant(QString()),
                                          QVariant(QStringLiteral("x")),
                                          QVariant(-0.5),
                                          QVariant(QDateTime(QDate(2026, 3, 5), QTime(8, 0)))};
        hostdb::Binds binds;
        int n = 0;
        // Values go by position, not by name: the first placeholder gets null, the second 1, the
        // eighth null again. A name used twice therefore gets two entries with different values.
        // At most 50 are bound.
        for (auto it = bind.globalMatch(text); it.hasNext() && n < 50; ++n)
            binds.emplace_back(it.next().captured(1), values[n % 7]);
        return binds;
    }

    // True when the input ran without an error.
    bool run(const QString& text) {
        QElapsedTimer stage;
        stage.start();
        // The rewriter and the block parser are each run alone first, with the results dropped, so
        // both see every input whether or not the other refuses it. Only db::DatabaseError is an
        // expected refusal; any other exception passes through to the caller.
        try {
            translator.translate(text);
        } catch (const db::DatabaseError&) {
        }
        translateMs = stage.restart();
        try {
            hostdb::parsePlsqlBlock(text);
        } catch (const db::DatabaseError&) {
        }
        parseMs = stage.restart();
        bool ok = true;
        // An open transaction here lets inTransaction() afterwards tell the two ways of undoing
        // apart: still open means a rollback is enough, closed means the input ended it itself and
        // the whole fixture must be copied back.
        if (!db->inTransaction())
            db->begin();
        try {
            auto cursor = db->query(text, bindsFor(text));
            // Rows are capped at 1000 so that a huge result does not use up the run. Each cell is
            // read both as a value and as text to exercise both conversions. The cursor goes out
            // of scope with the try block, before the database is rolled back or overwritten.
            for (int row = 0; row < 1000 && cursor->next(); ++row) {
                for (int c = 0; c < cursor->columnCount(); ++c) {
                    cursor->value(c);
                    cursor->toText(c);
                }
            }
        } catch (const db::DatabaseError& e) {
            ok = false;
            lastError = e.message();
        }
        executeMs = stage.restart();
        // Whatever the input did is undone: rolled back, or the fixture copied back after a COMMIT.
        if (db->inTransaction()) {
            db->rollback();
        } else {
            copy(snapshot, db->handle());
            ++restores;
        }
        db->session() = session;
        return ok;
    }
};

void watchdog(qint64 limitMs) {
    while (true) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const qint64 started = g_startedMs.load();
        if (started >= 0 && nowMs() - started > limitMs) {
            writeCurrent("hang");
            // The main thread is still stuck in the input, so the process leaves without running
            // destructors or exit handlers, which could touch objects that thread is using. The
            // temporary folder therefore stays behind.
            std::_Exit(3);
        }
    }
}

int usage() {
    std::fprintf(stderr,
                 "usage: hostdb_fuzz [--seconds N] [--seed N] [--timeout S] [--replay FILE] SEEDFILE...\n");
    return 2;
}

} // namespace

// Exit status: 0 when the run or replay finished, 1 for an unexpected exception, 2 for bad
// arguments or an unreadable file, 3 for a hang.
int main(int argc, char** argv) {
    double seconds = 60;
    double timeout = 10;
    QString replay;
    QStringList seedFiles;
    // Time mixed with the process id, so runs started in the same millisecond still tend to
    // differ. --seed replaces it.
    g_seed = quint64(QDateTime::currentMSecsSinceEpoch()) ^ quint64(getpid());
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        // An option given last without its value matches none of the value branches, falls through
        // to the test for two dashes and prints the usage.
        const bool hasValue = i + 1 < argc;
        bool ok = true;
        if (arg == QLatin1String("--seconds") && hasValue)
            seconds = QString::fromLocal8Bit(argv[++i]).toDouble(&ok);
        else if (arg == QLatin1String("--timeout") && hasValue)
            timeout = QString::fromLocal8Bit(argv[++i]).toDouble(&ok);
        else if (arg == QLatin1String("--seed") && hasValue)
            g_seed = QString::fromLocal8Bit(argv[++i]).toULongLong(&ok);
        else if (arg == QLatin1String("--replay") && hasValue)
            replay = QString::fromLocal8Bit(argv[++i]);
        else if (arg.startsWith(QLatin1String("--")))
            return usage();
        else
            seedFiles << arg;
        if (!ok || seconds <= 0 || timeout <= 0)
            return usage();
    }
    if (seedFiles.isEmpty() && replay.isEmpty())
        return usage();

#ifdef PV_FUZZ_DEATH_CALLBACK
    __sanitizer_set_death_callback(onDeath);
#endif
    // Started before the fixture is built, which is not timed because g_startedMs is still -1.
    // Fractions work: a timeout of 0.5 becomes 500 ms.
    std::thread(watchdog, qint64(timeout * 1000)).detach();

    Target target;
    if (!replay.isEmpty()) {
        QFile file(replay);
        if (!file.open(QIODevice::ReadOnly))
            return usage();
        g_current = file.readAll();
        // Set after the file is loaded, so both the watchdog and the SQLite limit apply to a
        // replay as they do in a fuzz run.
        g_startedMs = nowMs();
        const bool ok = target.run(QString::fromUtf8(g_current));
        std::printf(
            "hostdb_fuzz: replayed %s: %s (rewriter %lld ms, block parser %lld ms, database %lld ms)\n%s\n",
            qPrintable(replay), ok ? "ran" : "refused with an error", target.translateMs, target.parseMs,
            target.executeMs, ok ? "" : qPrintable(target.lastError.left(300)));
        return 0;
    }

    QStringList seeds;
    for (const QString& file : seedFiles)
        seeds << readSeeds(file);
    std::printf("hostdb_fuzz: %lld seeds, seed %llu, %.0f s, %.0f s per input at most\n",
                static_cast<long long>(seeds.size()), static_cast<unsigned long long>(g_seed), seconds,
                timeout);
    // Flushed now because a hang or a crash ends the process without the normal shutdown that
    // would write buffered output.
    std::fflush(stdout);

    // The sequence depends on the seed, on the seed files and their order, and on which inputs ran
    // without error, since those join the pool. Changing any of these changes the later inputs.
    Mutator mutator(seeds, g_seed);
    QElapsedTimer clock;
    clock.start();
    qint64 inputs = 0;
    qint64 ran = 0;
    // The seeds themselves first, then mutations until the time is up.
    for (qsizetype i = 0; clock.elapsed() < qint64(seconds * 1000); ++i, ++inputs) {
        const QString text = i < seeds.size() ? seeds[i] : mutator.next();
        // Stored before the clock starts, so a report shows this input and not the previous one.
        g_current = text.toUtf8();
        g_startedMs = nowMs();
        bool ok = false;
        try {
            ok = target.run(text);
        } catch (const std::exception& e) {
            // Only db::DatabaseError may leave the database layer.
            std::fprintf(stderr, "hostdb_fuzz: exception %s\n", e.what());
            writeCurrent("crash");
            return 1;
        }
        // Stops the clock before the bookkeeping and the next mutation, and keeps the watchdog
        // away from g_current while it is being replaced.
        g_startedMs = -1;
        if (ok) {
            ++ran;
            // Seeds are in the pool already, so only mutated inputs are added.
            if (i >= seeds.size())
                mutator.keep(text);
        }
    }
    std::printf(
        "hostdb_fuzz: %lld inputs in %.1f s (%lld ran, %lld refused, %lld fixture restores), no crash "
        "and no hang\n",
        static_cast<long long>(inputs), clock.elapsed() / 1000.0, static_cast<long long>(ran),
        static_cast<long long>(inputs - ran), static_cast<long long>(target.restores));
    return 0;
}
