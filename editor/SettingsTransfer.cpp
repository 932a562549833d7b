/*
 * Turns one company's sales settings into JSON and stores such settings back, with no screen
 * involved. Both directions open the company's row through a ParametrosRecord and ask
 * HeadlessEditorAccess whether the user may reach it before anything else is done. An import then
 * puts the row and its observation in edit, runs the same validation as the editor on post, and
 * writes both in one transaction. The observation sits in a second record set that finds its row
 * through the company, so the company has to be set in MainTable first.
 */
#include "SettingsTransfer.h"

#include "HeadlessEditorAccess.h"
#include "RecordCheck.h"
#include "db/Connection.h"
#include "db/DatabaseError.h"
#include "db/RecordStore.h"
#include "framework/Abort.h"
#include "framework/EntryGrid.h"
#include "parametros/ParametrosRecord.h"
#include "parametros/SettingText.h"
#include "parametros/SettingsFile.h"
#include "parametros/Validation.h"

namespace editor {

namespace {

const QString kCompany = QStringLiteral("CODIGO_EMPRESA");
const QString kObservation = QStringLiteral("OBSERVACAO");

// The observation of the record's company in edit, or waiting in a row of its own when the record is
// not stored yet, as the editor keeps it.
void editObservation(parametros::ParametrosRecord& record, const QVariant& text) {
    // For a stored observation only the text changes. For a missing one, the new row takes its
    // company from MainTable, so a record being inserted must already have its company set.
    db::RecordSet& obs = record.Q_ObservacaoBloqueioDevolucao;
    record.openObservacao();
    if (obs.isEmpty()) {
        obs.insert();
        obs.setValue(kCompany, record.MainTable.value(kCompany));
    } else {
        obs.edit();
    }
    obs.setValue(kObservation, text);
}

// After the record is written (same transaction): the observation into its row.
void writeObservation(parametros::ParametrosRecord& record) {
    db::RecordSet& obs = record.Q_ObservacaoBloqueioDevolucao;
    // A waiting row is not posted as an insert. Its text is taken out before cancel() discards it,
    // the set is read again, and the text goes into the row found there; with no row there is
    // nothing to write.
    if (obs.state() == db::RecordState::Insert) {
        const QVariant text = obs.value(kObservation);
        obs.cancel();
        record.openObservacao();
        if (obs.isEmpty())
            return;
        obs.edit();
        obs.setValue(kObservation, text);
    }
    // When the file had no observation the set was never put in edit, and the stored text stays as
    // it is.
    if (!obs.isEditing())
        return;
    obs.post();
    obs.applyUpdates();
}

// Export and import refuse a company the user may not reach in the same words.
QString unreachableCompany(HeadlessEditorAccess& access, int company) {
    if (access.companyPermitted(company))
        return {};
    return QStringLiteral("a empresa %1 não existe ou não é permitida a este usuário").arg(company);
}

// What the save stored otherwise than the file asked (its rules changed or cleared those settings),
// read back from the database.
QStringList changedBySave(parametros::ParametrosRecord& record, int company,
                          const parametros::SettingsRead& read) {
    // Meant to run after the commit: reopening replaces the values held in memory with the stored
    // ones, which are then compared with the file. A row that cannot be found gives an empty list,
    // the same as no differences.
    record.openMainTable(company);
    if (!record.MainTable.locate(kCompany, double(company)))
        return {};
    record.openObservacao();
    const db::RecordSet& obs = record.Q_ObservacaoBloqueioDevolucao;
    return parametros::settingsNotKept(read, record.MainTable,
                                       obs.isEmpty() ? QVariant() : obs.value(kObservation),
                                       QStringLiteral("foi gravado"));
}

} // namespace

TransferResult exportCompany(db::Connection& connection, int company, QByteArray* json) {
    TransferResult result;
    parametros::ParametrosRecord record(connection);
    record.openMainTable(company);
    HeadlessEditorAccess access(record);
    if (const QString refusal = unreachableCompany(access, company); !refusal.isEmpty()) {
        result.message = refusal;
        return result;
    }
    // Being permitted is not enough: a company the user may reach can still have no settings row,
    // and that gets its own message.
    if (!record.MainTable.locate(kCompany, double(company))) {
        result.message = QStringLiteral("a empresa %1 não tem parâmetros cadastrados").arg(company);
        return result;
    }
    record.openObservacao();
    const db::RecordSet& obs = record.Q_ObservacaoBloqueioDevolucao;
    // A missing observation row is passed on as a null value.
    const QVariant observation = obs.isEmpty() ? QVariant() : obs.value(kObservation);
    *json = parametros::settingsToJson(record.MainTable, observation);
    result.ok = true;
    // Counted by reading the finished text back, so the number is what an import would find in it.
    result.count = int(parametros::settingsFromJson(*json).count());
    result.message =
        QStringLiteral("%1 configurações exportadas da empresa %2").arg(result.count).arg(company);
    return result;
}

TransferResult importCompany(db::Connection& connection, int company, const parametros::SettingsRead& read) {
    TransferResult result;
    // A file with problems is refused before any record is opened.
    if (!read.ok()) {
        result.message = read.problems();
        return result;
    }
    // Created ahead of the record and the validation, so that whatever they report is collected
    // here for the result message.
    CapturedMessages messages;
    parametros::ParametrosRecord record(connection);
    record.openMainTable(company);
    HeadlessEditorAccess access(record);
    if (const QString refusal = unreachableCompany(access, company); !refusal.isEmpty()) {
        result.message = refusal;
        return result;
    }
    db::RecordSet& t = record.MainTable;
    // The user's rights on the screen hold here too: a reader changes nothing from the command line.
    const bool exists = t.locate(kCompany, double(company));
    const framework::Restrictions rights = framework::readRestrictions(connection);
    // The right checked depends on whether the row exists: a user with noInsert but not noUpdate
    // can import into a company that has settings, and is refused for one that has none.
    if (exists ? rights.noUpdate : rights.noInsert) {
        result.message = exists ? QStringLiteral("o usuário não tem permissão para alterar os parâmetros")
                                : QStringLiteral("o usuário não tem permissão para incluir parâmetros");
        return result;
    }
    if (exists) {
        t.edit();
    } else {
        t.append(); // the insert defaults
        t.setValue(kCompany, double(company));
    }
    // Comes after the company is set above, because a new observation row copies it from
    // MainTable.
    if (read.observacao)
        editObservation(record, *read.observacao);
    parametros::applySettings(read, t);
    access.prepare();
    // The hook keeps a reference to the local access object, so the record must not be posted once
    // this call has ended.
    record.beforePostSteps = [&access](db::RecordSet& rs) {
        parametros::ValidationContext context{rs, rs.connection(), &access};
        parametros::MainTableBeforePost(context);
    };

    bool stored = false;
    QString error;
    connection.begin();
    try {
        // The row goes first: a new record's observation can only be written once the record
        // exists. An exception from either step skips the commit.
        db::storeRecord(t);
        writeObservation(record);
        connection.commit();
        stored = true;
    } catch (const framework::SilentAbort&) {
    } catch (const db::RowChangedError& e) {
        error = parametros::changedByOthersMessage(e);
    } catch (...) {
        error = framework::currentExceptionMessage();
    }
    if (!stored) {
        try {
            if (connection.inTransaction())
                connection.rollback();
        } catch (const db::DatabaseError&) {
            // The failure already reported is the one that matters.
        }
        // A silent abort leaves error empty, so the reason comes from the captured messages: first
        // a reported failure, then the first question answered No, and last a fixed text. An
        // exception with its own text wins over all of these.
        const QString failure = messages.firstFailure();
        result.message =
            !error.isEmpty()     ? error
            : !failure.isEmpty() ? failure
            : !messages.questions().isEmpty()
                ? QStringLiteral("gravação interrompida pela resposta Não a: ") + messages.questions().first()
                : QStringLiteral("gravação interrompida sem mensagem");
        result.column = access.focusedColumn();
        return result;
    }
    result.ok = true;
    // Counts the settings in the file, including those the rules altered. With 120 read and 2
    // altered, the message says 120 imported and then lists the 2.
    result.count = read.count();
    result.message =
        QStringLiteral("%1 configurações importadas na empresa %2").arg(result.count).arg(company);
    if (const QStringList changed = changedBySave(record, company, read); !changed.isEmpty())
        result.message +=
            QStringLiteral("\n%1 delas gravadas com outro valor pelas regras da gravação:\n  %2")
                .arg(changed.size())
                .arg(changed.join(QStringLiteral("\n  ")));
    return result;
}

} // namespace editor
