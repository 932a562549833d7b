/*
 * Times three operations on one demo database and prints a result for each: a check of the company
 * records, an export of company 1's settings, and an import of those settings into company 2. The
 * blocks share the fixture and depend on their order, because the update after the check prepares
 * company 1 for the export, and the export fills the buffer that the import parses. Summary notes
 * carry the check's counts and the first refusal of an import.
 */
#include "TransferBench.h"

#include "Bench.h"

#include "db/Query.h"
#include "editor/RecordCheck.h"
#include "editor/SettingsTransfer.h"
#include "parametros/SettingsFile.h"

#include <stdexcept>

namespace bench {

void transferBenchmarks(int companies, int runs) {
    Fixture f(companies);
    std::size_t checked = 0;
    int failed = 0;
    {
        Result r;
        r.name = QStringLiteral("Record check");
        r.scale = QStringLiteral("%1 companies").arg(companies);
        editor::RecordCheck(f.conn()).run(); // warm the statement and translation caches
        // Read after the warm-up, so that run stays out of the difference. The counter is a
        // running total: a rise of 50 over 5 runs is reported as 10.
        const qint64 before = f.conn().roundTrips();
        r.medianMs = medianMs(runs, [&] {
            const auto results = editor::RecordCheck(f.conn()).run();
            checked = results.size();
            // Reset in each repetition, or 2 failing records would be noted as 10 after 5 runs.
            failed = 0;
            for (const auto& c : results)
                failed += c.passed ? 0 : 1;
        });
        r.roundTrips = double(f.conn().roundTrips() - before) / runs;
        r.print();
        // With nothing checked the per-company row is left out, which also avoids dividing by
        // zero.
        if (checked > 0) {
            Result per;
            per.name = QStringLiteral("Record check per company");
            per.scale = QStringLiteral("1 of %1 companies").arg(checked);
            per.roundTrips = r.roundTrips / double(checked);
            per.medianMs = r.medianMs / double(checked);
            per.print();
        }
        addSummaryNote(
            QStringLiteral("Record check: %1 records checked, %2 with problems (the demo's own data).")
                .arg(checked)
                .arg(failed));
    }
    // The reception's default storeroom belongs to one company: without it, company 1's settings fit
    // company 2, and the import below is a whole save.
    {
        db::Query q(f.conn());
        q.add(QStringLiteral("UPDATE VORDA_VEN.PARAMETROS SET UTILIZA_ALMOX_PADRAO_RECEPCAO = 0 "
                             "WHERE CODIGO_EMPRESA = 1"));
        q.execSql();
    }
    // Outlives the export block because the import below reads it. It holds the output of the last
    // repetition.
    QByteArray json;
    {
        Result r;
        r.name = QStringLiteral("Settings export");
        r.scale = QStringLiteral("1 company of %1").arg(companies);
        const qint64 before = f.conn().roundTrips();
        r.medianMs = medianMs(runs, [&] {
            if (!editor::exportCompany(f.conn(), 1, &json).ok)
                throw std::runtime_error("company 1 has no parameters to export");
        });
        r.roundTrips = double(f.conn().roundTrips() - before) / runs;
        r.print();
    }
    {
        // Company 1's file into company 2: a store with the whole validation.
        const parametros::SettingsRead read = parametros::settingsFromJson(json);
        Result r;
        r.name = QStringLiteral("Settings import");
        r.scale = QStringLiteral("1 company of %1").arg(companies);
        const qint64 before = f.conn().roundTrips();
        QString failure;
        r.medianMs = medianMs(runs, [&] {
            const editor::TransferResult t = editor::importCompany(f.conn(), 2, read);
            // A refusal does not stop the runs as a failed export does. Only the first message is
            // kept.
            if (!t.ok && failure.isEmpty())
                failure = QStringLiteral("company 2: %1").arg(t.message);
        });
        r.roundTrips = double(f.conn().roundTrips() - before) / runs;
        r.print();
        if (!failure.isEmpty())
            addSummaryNote(QStringLiteral("Settings import refused for ") + failure);
    }
}

} // namespace bench
