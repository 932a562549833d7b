#pragma once

#include "db/DatabaseError.h"

#include <QString>

namespace pvtest {

// The message of the database error the call raises; empty when it raises none.
template <typename F> QString errorOf(F&& f) {
    try {
        f();
    } catch (const db::DatabaseError& e) {
        return e.message();
    }
    return {};
}

} // namespace pvtest
