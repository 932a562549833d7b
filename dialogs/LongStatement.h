#pragma once

namespace db {
class Connection;
class Query;
} // namespace db

namespace dialogs {

// Runs a statement that may take minutes (a host reprocessing procedure) while the screen keeps
// painting. On the embedded database the statement runs in a worker thread on the same connection
// while this thread waits in a local event loop that takes no user input, so nothing else touches
// the connection meanwhile. Qt's SQL connections (the Oracle path) may only be used by the thread
// that opened them: there the statement runs here, after one last repaint. Errors propagate.
void execSqlKeepingScreenPainted(db::Connection& connection, db::Query& query);

} // namespace dialogs
