/*
 * Runs the command-line work on company settings: moving them to and from a JSON file, and
 * checking the stored records. Each operation makes its cheap refusals first, then hands
 * withSession a lambda that does the work on Global_Library->DBXConnection. The lambdas give 0 for
 * success and 1 for failure, and main returns the operation's result as the exit code.
 */
#include "SettingsTools.h"

#include "ReportTools.h"

#include "editor/RecordCheck.h"
#include "editor/SettingsTransfer.h"
#include "framework/EntryGrid.h"
#include "host/EntryPoints.h"
#include "host/GlobalLibrary.h"
#include "parametros/SettingsFile.h"

#include <QElapsedTimer>
#include <cstdio>

namespace erphost {

namespace {

// The column is added in brackets only when the result names one: message "x" with column "Y"
// prints "erp-host: x [Y]".
void printFailure(const editor::TransferResult& r) {
    QString text = r.message;
    if (!r.column.isEmpty())
        text += QStringLiteral(" [") + r.column + QLatin1Char(']');
    std::fprintf(stderr, "erp-host: %s\n", qUtf8Printable(text));
}

} // namespace

int exportSettings(const Login& login, int company, const QString& path) {
    // The path is tested first, so with a refused target the database is not even looked for.
    if (!writableTarget(path) || !databaseExists(login))
        return 1;
    return withSession(login, [&] {
        QByteArray json;
        const editor::TransferResult r = editor::exportCompany(Global_Library->DBXConnection, company, &json);
        if (!r.ok) {
            printFailure(r);
            return 1;
        }
        QString error;
        // The write is reached only with the complete JSON in memory, so an export that fails in
        // the database never gets as far as the target file.
        if (!parametros::writeSettingsFile(path, json, &error)) {
            std::fprintf(stderr, "erp-host: %s\n", qUtf8Printable(error));
            return 1;
        }
        std::printf("%s: %s\n", qUtf8Printable(path), qUtf8Printable(r.message));
        return 0;
    });
}

int importSettings(const Login& login, int company, const QString& path) {
    // The file is read and checked before any session: a refused file needs no database.
    const parametros::SettingsRead read = parametros::readSettingsFile(path);
    if (!read.ok()) {
        std::fprintf(stderr, "erp-host: %s: nada importado\n%s\n", qUtf8Printable(path),
                     qUtf8Printable(read.problems()));
        return 1;
    }
    if (!databaseExists(login))
        return 1;
    return withSession(login, [&] {
        // Takes the result of the read as a whole; read.ok() was tested above, before the session.
        const editor::TransferResult r = editor::importCompany(Global_Library->DBXConnection, company, read);
        if (!r.ok) {
            printFailure(r);
            std::fprintf(stderr, "erp-host: nada importado\n");
            return 1;
        }
        std::printf("%s\n", qUtf8Printable(r.message));
        return 0;
    });
}

int checkRecords(const Login& login, std::optional<int> company) {
    if (!databaseExists(login))
        return 1;
    return withSession(login, [&] {
        // Each record is checked by saving it in a transaction that is then undone: that takes the right
        // to change records, here as on Oracle.
        if (framework::readRestrictions(Global_Library->DBXConnection).noUpdate) {
            std::fprintf(stderr,
                         "erp-host: a verificação grava cada registro numa transação desfeita ao final, e o "
                         "usuário %s não tem permissão para alterar registros; nada foi verificado\n",
                         qUtf8Printable(login.user.toUpper()));
            return 1;
        }
        QElapsedTimer timer;
        timer.start();
        const std::vector<editor::CheckResult> results =
            editor::RecordCheck(Global_Library->DBXConnection).run(company);
        int failed = 0;
        // A failed record does not stop the loop, so each result gets its line and the summary
        // counts them all.
        for (const editor::CheckResult& r : results) {
            std::printf("%s\n", qUtf8Printable(r.line()));
            if (!r.passed)
                ++failed;
        }
        // A company asked for by number but without a result would leave the count at 0 and look
        // like a pass. Setting it to 1 gives "0 empresas verificadas, 1 com problemas" and exit
        // code 1. Without a company, an empty result stays a success.
        if (company && results.empty()) {
            std::printf("empresa %d: sem parâmetros cadastrados\n", *company);
            failed = 1;
        }
        std::printf("%d empresas verificadas, %d com problemas, %lld ms\n", int(results.size()), failed,
                    qint64(timer.elapsed()));
        std::fflush(stdout);
        return failed == 0 ? 0 : 1;
    });
}

} // namespace erphost
