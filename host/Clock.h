#pragma once

#include <QDateTime>
#include <functional>

namespace host {

// The workstation's clock; tests set a fixed time.
class Clock {
public:
    static QDateTime now();
    static void setSource(std::function<QDateTime()> source); // empty restores the real clock
};

} // namespace host
