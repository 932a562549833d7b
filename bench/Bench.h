#pragma once

#include <QString>
#include <functional>
#include <sqlite3.h>

namespace bench {

// One measurement line: {"name":…, "round_trips":…, "median_ms":…, "limit_ms":…, "ratio":…, "peak_rss_mb":…}
struct Result {
    QString name;
    double roundTrips = 0;
    double medianMs = 0;
    double limitMs = 0;
    double plainMs = -1; // only where a plain statement is the reference
    void print() const;
};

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

private:
    sqlite3_stmt* m_st = nullptr;
};

} // namespace bench
