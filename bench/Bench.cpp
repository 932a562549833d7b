/*
 * Times operations on a demo database and reports each as a line of JSON, then all of them as a
 * table. Fixture builds the database and opens a session on it, StatementCapture records the SQL
 * that reaches SQLite, and replayMedianMs runs the recorded text directly on the engine for
 * comparison. Result::print also stores the result in a list kept for the whole process, which
 * printSummary reads, so the summary belongs at the end. Statements and captures use the database
 * handle and must be gone before it closes.
 */
#include "Bench.h"

#include "db/EmbeddedDriver.h"
#include "host/EntryPoints.h"
#include "hostdb/DemoData.h"
#include "hostdb/EmbeddedDatabase.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace bench {

namespace {

std::vector<Result>& printed() {
    static std::vector<Result> results;
    return results;
}

QStringList& notes() {
    static QStringList lines;
    return lines;
}

// A limit of 0 gives 0 instead of a division by zero; both reports show such a ratio as missing
// ("null" or "-").
double ratioOf(const Result& r) {
    return r.limitMs > 0 ? r.medianMs / r.limitMs : 0;
}

} // namespace

// The object is left open until peak_rss_mb adds the closing brace, so optional fields can go in
// between. A median of 3 ms with a limit of 2 ms gives the ratio 1.500.
void Result::print() const {
    const double ratio = ratioOf(*this);
    QString line =
        QStringLiteral(R"({"name":"%1","scale":"%2","round_trips":%3,"median_ms":%4,"limit_ms":%5,)"
                       R"("ratio":%6)")
            .arg(name, scale)
            .arg(roundTrips)
            .arg(medianMs, 0, 'f', 3)
            .arg(limitMs, 0, 'f', 3)
            // An operation that runs no statement has no floor to compare with.
            .arg(limitMs > 0 ? QString::number(ratio, 'f', 3) : QStringLiteral("null"));
    // A negative value leaves the field out, here and in the two tests below. A measured 0 is
    // printed, with a ratio of 0 in place of a division by zero.
    if (plainMs >= 0)
        line += QStringLiteral(R"(,"plain_ms":%1,"plain_ratio":%2)")
                    .arg(plainMs, 0, 'f', 3)
                    .arg(plainMs > 0 ? medianMs / plainMs : 0, 0, 'f', 3);
    if (statementMs >= 0)
        line += QStringLiteral(R"(,"statement_ms":%1,"statement_ratio":%2)")
                    .arg(statementMs, 0, 'f', 3)
                    .arg(limitMs > 0 ? statementMs / limitMs : 0, 0, 'f', 3);
    if (repeated >= 0)
        line += QStringLiteral(R"(,"repeated_statements":%1)").arg(repeated);
    // This is the peak of the whole process so far, not of this operation alone, so it also
    // reflects earlier ones.
    line += QStringLiteral(R"(,"peak_rss_mb":%1})").arg(peakRssMb(), 0, 'f', 1);
    std::printf("%s\n", qUtf8Printable(line));
    // Lets a reader on a pipe see each result at once, and keeps it if a later operation ends the
    // program.
    std::fflush(stdout);
    printed().push_back(*this);
}

// Column widths start from the headings and grow to the longest name and scale. Without results
// nothing is printed, notes included.
void printSummary() {
    const auto& results = printed();
    if (results.empty())
        return;
    int nameWidth = int(qstrlen("operation"));
    int scaleWidth = int(qstrlen("scale"));
    for (const Result& r : results) {
        nameWidth = std::max(nameWidth, int(r.name.size()));
        scaleWidth = std::max(scaleWidth, int(r.scale.size()));
    }
    const auto row = [&](const QString& name, const QString& scale, const QString& trips,
                         const QString& median, const QString& limit, const QString& ratio) {
        std::printf("%s  %s  %11s  %10s  %10s  %7s\n", qUtf8Printable(name.leftJustified(nameWidth)),
                    qUtf8Printable(scale.leftJustified(scaleWidth)), qUtf8Printable(trips),
                    qUtf8Printable(median), qUtf8Printable(limit), qUtf8Printable(ratio));
    };
    std::printf("\n");
    row(QStringLiteral("operation"), QStringLiteral("scale"), QStringLiteral("round trips"),
        QStringLiteral("median ms"), QStringLiteral("limit ms"), QStringLiteral("ratio"));
    for (const Result& r : results)
        row(r.name, r.scale, QString::number(r.roundTrips, 'g', 4), QString::number(r.medianMs, 'f', 3),
            QString::number(r.limitMs, 'f', 3),
            r.limitMs > 0 ? QString::number(ratioOf(r), 'f', 2) : QStringLiteral("-"));
    if (!notes().isEmpty())
        std::printf("\n");
    for (const QString& note : std::as_const(notes()))
        std::printf("%s\n", qUtf8Printable(note));
    std::fflush(stdout);
}

void addSummaryNote(const QString& note) {
    notes() << note;
}

// Takes a copy because nth_element reorders it. For an even count it returns the upper of the two
// middle values, not their mean: 1, 2, 3, 4 gives index 2, the value 3. No values give 0.
double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// Each run is timed separately, so one slow run does not shift the result as it would a mean. With
// runs at 0 the result is 0.
double medianMs(int runs, const std::function<void()>& work) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        times.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    return median(std::move(times));
}

// Reads the peak resident memory that Linux reports in kB: "VmHWM: 20480 kB" gives 20.0. Where the
// file or the line does not exist, the result is 0.
double peakRssMb() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

BareStatement::BareStatement(sqlite3* db, const QString& sqliteSql) {
    const QByteArray utf8 = sqliteSql.toUtf8();
    if (sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &m_st, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    // SQLite accepts text that is empty or only a comment and returns no statement for it, so
    // success above is not enough.
    if (!m_st)
        throw std::runtime_error("empty statement: " + sqliteSql.left(200).toStdString());
}

BareStatement::~BareStatement() {
    sqlite3_finalize(m_st);
}

void BareStatement::readAll() {
    readAll(m_st);
}

// Steps through all rows and fetches the integer, float and text values, so the cost of reading
// them is part of the time. The volatile sum keeps the compiler from dropping those reads. Returns
// the last step's code, SQLITE_DONE when every row was read, and resets the statement so it can
// run again.
int BareStatement::readAll(sqlite3_stmt* st) {
    const int n = sqlite3_column_count(st);
    volatile double sink = 0;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        for (int i = 0; i < n; ++i) {
            switch (sqlite3_column_type(st, i)) {
            case SQLITE_INTEGER:
                sink = sink + double(sqlite3_column_int64(st, i));
                break;
            case SQLITE_FLOAT:
                sink = sink + sqlite3_column_double(st, i);
                break;
            case SQLITE_TEXT:
                sink = sink + double(sqlite3_column_bytes(st, i)) + *sqlite3_column_text(st, i);
                break;
            default:
                break;
            }
        }
    }
    sqlite3_reset(st);
    return rc;
}

Fixture::Fixture(int companies) {
    const QString path = dir.filePath(QStringLiteral("bench.db"));
    hostdb::DemoCredentials cr{QStringLiteral("BENCHROLEPASSWORD"), QStringLiteral("ADMINPW"),
                               QStringLiteral("READPW"), QStringLiteral("RESTRPW")};
    {
        // The creating connection lives only in this block and is released before the session
        // opens the same file.
        auto owner = hostdb::EmbeddedDatabase::create(path);
        hostdb::DemoScale scale;
        scale.companies = companies;
        hostdb::loadDemoData(*owner, scale, cr);
    }
    // Set before the session opens, as the role password is taken from this variable.
    qputenv("PARAMETROSVENDA_ROLE_PASSWORD", cr.rolePassword.toUtf8());
    session = std::make_unique<TGlobal_Library>();
    db::Connection& c = session->DBXConnection;
    c.setDatabase(QStringLiteral("embedded:") + path);
    c.setUserName(QString::fromLatin1(hostdb::kDemoAdmin));
    c.setPassword(cr.adminPassword);
    c.setParam(QStringLiteral("DEFAULT COMPANY"), QStringLiteral("1"));
    c.open();
    // The cast is unchecked and relies on the "embedded:" prefix set above; the driver is asked
    // for only once the connection is open.
    engine = static_cast<db::EmbeddedDriver*>(c.driver())->database();
    Global_Library = session.get();
}

Fixture::~Fixture() {
    // Clears the global pointer only while it still points to this session, so a session installed
    // later is left in place.
    if (Global_Library == session.get())
        Global_Library = nullptr;
}

// SQLite keeps one trace callback per connection, so a second capture on the same handle replaces
// the first. It also keeps the pointer to this object, which must not move while registered.
StatementCapture::StatementCapture(sqlite3* db) : m_db(db) {
    sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT, &StatementCapture::trace, this);
}

StatementCapture::~StatementCapture() {
    // An empty mask removes the callback; otherwise SQLite would call into a destroyed object.
    sqlite3_trace_v2(m_db, 0, nullptr, nullptr);
}

void StatementCapture::start() {
    m_statements.clear();
    m_on = true;
}

// Only the flag changes: the callback stays registered and start() can begin a new list.
QStringList StatementCapture::stop() {
    m_on = false;
    return m_statements;
}

int StatementCapture::trace(unsigned, void* self, void* stmt, void* sql) {
    auto* me = static_cast<StatementCapture*>(self);
    const char* text = static_cast<const char*>(sql);
    if (!me->m_on || !text || std::strncmp(text, "--", 2) == 0) // trigger bodies report as comments
        return 0;
    // The two statements the engine's SQL functions run inside the calling statement, and the engine's
    // failure switch for tests, read before each host procedure: none is a statement of the module.
    for (const char* nested : {"UPDATE HOSTDB_SEQUENCE SET LAST_NUMBER", "SELECT 1 FROM CONTA_CONTABIL WHERE",
                               "SELECT MESSAGE FROM HOSTDB_FAIL_PROCEDURE"})
        if (std::strncmp(text, nested, std::strlen(nested)) == 0)
            return 0;
    // The text with its bound values filled in can be replayed without binding: "ID = ?" bound to
    // 7 becomes "ID = 7". SQLite may return null here, for instance when memory runs out, and then
    // the plain text is kept. The string must be released with sqlite3_free, which accepts null.
    char* expanded = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(stmt));
    me->m_statements << QString::fromUtf8(expanded ? expanded : text);
    sqlite3_free(expanded);
    return 0;
}

double replayMedianMs(sqlite3* db, const QStringList& statements, int runs,
                      const std::function<void()>& reset) {
    std::vector<QByteArray> utf8;
    for (const QString& s : statements)
        utf8.push_back(s.toUtf8());
    std::vector<double> times;
    for (int r = 0; r < runs; ++r) {
        // Runs before the clock starts, so restoring the data between runs is not counted. The
        // conversion to UTF-8 is done once, also outside the timing.
        if (reset)
            reset();
        QElapsedTimer t;
        t.start();
        for (const QByteArray& sql : utf8) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK)
                throw std::runtime_error(std::string("replay: ") + sqlite3_errmsg(db) + ": " +
                                         sql.left(200).toStdString());
            // The statement is finalized before its result is tested, so the throw below does not
            // leak it. The message is made from the saved code.
            const int rc = BareStatement::readAll(st);
            sqlite3_finalize(st);
            if (rc != SQLITE_DONE)
                throw std::runtime_error(std::string("replay: ") + sqlite3_errstr(rc) + ": " +
                                         sql.left(200).toStdString());
        }
        times.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    return median(std::move(times));
}

QStringList repeatedStatements(const QStringList& issued) {
    QHash<QString, int> seen;
    QStringList out;
    // Testing for exactly 2 lists a text once however often it recurs: A, B, A, A gives only A.
    // With captured statements the values are part of the text, so the same SQL with other values
    // is not a repeat.
    for (const QString& s : issued)
        if (++seen[s] == 2)
            out << s;
    return out;
}

} // namespace bench
