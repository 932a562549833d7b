/*
 * Executes one long statement, in place or in a worker thread, and returns only when it has
 * finished or failed.
 */
#include "LongStatement.h"

#include "db/Connection.h"
#include "db/Query.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <exception>
#include <memory>

namespace dialogs {

void execSqlKeepingScreenPainted(db::Connection& connection, db::Query& query) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (!connection.isEmbedded()) {
        query.execSql();
        return;
    }
    std::exception_ptr failure;
    QEventLoop loop;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        try {
            query.execSql();
        } catch (...) {
            // An exception cannot leave the worker thread, so it is carried over and rethrown
            // here.
            failure = std::current_exception();
        }
    }));
    // Queued, so a worker that finishes before loop.exec() starts still ends the loop.
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    worker->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker->wait();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace dialogs
