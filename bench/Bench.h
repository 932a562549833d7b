#pragma once

#include "host/GlobalLibrary.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <sqlite3.h>
#include <vector>

namespace hostdb {
class EmbeddedDatabase;
}

namespace bench {

// One measurement line: {"name":…, "scale":…, "round_trips":…, "median_ms":…, "limit_ms":…, "ratio":…,
// "peak_rss_mb":…}. Every printed result is also kept for the summary table.
struct Result {
    QString name;
    QString scale; // what the operation ran over ("100 companies", "1000 calls")
    double roundTrips = 0;
    double medianMs = 0;
    double limitMs = 0;
    double plainMs = -1;     // only where a plain statement is the reference
    double statementMs = -1; // time spent inside the connection's statements, where measured
    int repeated = -1;       // statements issued more than once by one operation, where counted
    void print() const;
};

// The results printed so far as a table (operation, scale, round trips, median, limit, ratio), then the
// notes added, one to a line.
void printSummary();
void addSummaryNote(const QString& note);

// A scaled demo database and an administrator's session on it (the global library points at it).
struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<TGlobal_Library> session;
    hostdb::EmbeddedDatabase* engine = nullptr;

    explicit Fixture(int companies);
    ~Fixture();
    db::Connection& conn() { return session->DBXConnection; }
};

// The SQLite statements the engine runs while capturing, with their bound values written in, so the
// same work can be replayed through the bare C API. Statements that SQL functions run inside another
// statement are left out (replaying the outer statement runs them again), and so is the engine's
// failure switch for tests.
class StatementCapture {
public:
    explicit StatementCapture(sqlite3* db);
    ~StatementCapture();
    StatementCapture(const StatementCapture&) = delete;
    StatementCapture& operator=(const StatementCapture&) = delete;
    void start();
    QStringList stop();

private:
    static int trace(unsigned type, void* self, void* stmt, void* sql);
    sqlite3* m_db;
    bool m_on = false;
    QStringList m_statements;
};

// Median time of the captured statements run alone: each prepared, every row stepped and every column
// read, finalized; reset runs untimed before each replay.
double replayMedianMs(sqlite3* db, const QStringList& statements, int runs,
                      const std::function<void()>& reset);

// Statement texts (as the module issued them) that appear more than once in the list.
QStringList repeatedStatements(const QStringList& issued);

// The middle value (the upper one of an even count); 0 for none.
double median(std::vector<double> values);

// Median wall time of `runs` executions of work, in milliseconds.
double medianMs(int runs, const std::function<void()>& work);
double peakRssMb();

// The floor: the already-translated statement, prepared once, through the bare SQLite C API,
// every column of every row read.
class BareStatement {
public:
    BareStatement(sqlite3* db, const QString& sqliteSql);
    ~BareStatement();
    BareStatement(const BareStatement&) = delete;
    BareStatement& operator=(const BareStatement&) = delete;
    void readAll();
    // Steps st to its end reading every column of every row, then resets it; the last step's code.
    static int readAll(sqlite3_stmt* st);

private:
    sqlite3_stmt* m_st = nullptr;
};

} // namespace bench
