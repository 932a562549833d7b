#include "Bench.h"

#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace bench {

void Result::print() const {
    const double ratio = limitMs > 0 ? medianMs / limitMs : 0;
    QString line = QStringLiteral(R"({"name":"%1","round_trips":%2,"median_ms":%3,"limit_ms":%4,"ratio":%5)")
                       .arg(name)
                       .arg(roundTrips)
                       .arg(medianMs, 0, 'f', 3)
                       .arg(limitMs, 0, 'f', 3)
                       .arg(ratio, 0, 'f', 3);
    if (plainMs >= 0)
        line += QStringLiteral(R"(,"plain_ms":%1,"plain_ratio":%2)")
                    .arg(plainMs, 0, 'f', 3)
                    .arg(plainMs > 0 ? medianMs / plainMs : 0, 0, 'f', 3);
    line += QStringLiteral(R"(,"peak_rss_mb":%1})").arg(peakRssMb(), 0, 'f', 1);
    std::printf("%s\n", qUtf8Printable(line));
    std::fflush(stdout);
}

double medianMs(int runs, const std::function<void()>& work) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        times.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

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
    if (!m_st)
        throw std::runtime_error("empty statement: " + sqliteSql.left(200).toStdString());
}

BareStatement::~BareStatement() {
    sqlite3_finalize(m_st);
}

void BareStatement::readAll() {
    sqlite3_stmt* st = m_st;
    const int n = sqlite3_column_count(st);
    volatile double sink = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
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
}

} // namespace bench
