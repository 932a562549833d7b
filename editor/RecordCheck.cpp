/*
 * Runs the validation that precedes a save over stored records and reports the outcome for each.
 * run() installs the message capture, opens the main table once and passes each wanted row to
 * checkCurrent(), which validates it inside a transaction and turns captured messages and
 * exceptions into a CheckResult. The record, the access object and the capture are shared by all
 * rows of a run, so checkCurrent() clears old messages first and cancels its edits before
 * returning.
 */
#include "RecordCheck.h"

#include "HeadlessEditorAccess.h"
#include "db/Connection.h"
#include "db/DatabaseError.h"
#include "framework/Abort.h"
#include "parametros/ParametrosRecord.h"
#include "parametros/Validation.h"

#include <cmath>

namespace editor {

// Keeps messages in the order shown; firstFailure() and questions() later sort them by their
// buttons.
class CapturedMessages::Service final : public host::MessageService {
public:
    host::MessageAnswer show(const host::Message& m) override {
        shown.push_back(m);
        return host::UnattendedMessageService::answerFor(m.buttons);
    }
    std::vector<host::Message> shown;
};

CapturedMessages::CapturedMessages() {
    auto service = std::make_unique<Service>();
    // The raw pointer is taken before the move, since exchange() then owns the service.
    m_service = service.get();
    m_previous = host::MessageService::exchange(std::move(service));
}

// This also ends the life of the Service, so m_service must not be used afterwards. Nested
// captures have to be destroyed in reverse order of creation.
CapturedMessages::~CapturedMessages() {
    host::MessageService::exchange(std::move(m_previous));
}

QString CapturedMessages::firstFailure() const {
    for (const host::Message& m : m_service->shown)
        if (m.buttons == host::MessageButtons::Ok)
            return m.text.trimmed();
    return QString();
}

QStringList CapturedMessages::questions() const {
    QStringList texts;
    for (const host::Message& m : m_service->shown)
        if (m.buttons != host::MessageButtons::Ok)
            texts << m.text.trimmed();
    return texts;
}

void CapturedMessages::clear() {
    m_service->shown.clear();
}

// Company 7 with the message "Informe\r\na conta" and column CONTA gives "empresa 7: Informe a
// conta [CONTA]". Line breaks become spaces and runs of spaces collapse, keeping each result on
// one line. Questions are appended to passed records too.
QString CheckResult::line() const {
    QString text = QStringLiteral("empresa %1: ").arg(company);
    if (passed)
        text += QStringLiteral("OK");
    else
        text += QString(message)
                    .replace(QLatin1Char('\r'), QLatin1Char(' '))
                    .replace(QLatin1Char('\n'), QLatin1Char(' '))
                    .simplified();
    if (!passed && !column.isEmpty())
        text += QStringLiteral(" [") + column + QLatin1Char(']');
    for (const QString& q : questions)
        text +=
            QStringLiteral(" (pergunta respondida Não: \"") + QString(q).simplified() + QStringLiteral("\")");
    return text;
}

namespace {

// Ends the check's transaction with a rollback on every path: nothing the steps wrote stays.
class RolledBack {
public:
    explicit RolledBack(db::Connection& c) : m_c(c) { m_c.begin(); }
    ~RolledBack() {
        // An exception leaving a destructor would end the program, so a database error stops here.
        try {
            if (m_c.inTransaction())
                m_c.rollback();
        } catch (const db::DatabaseError&) {
            // The connection is gone: so is the transaction.
        }
    }
    RolledBack(const RolledBack&) = delete;
    RolledBack& operator=(const RolledBack&) = delete;

private:
    db::Connection& m_c;
};

CheckResult checkCurrent(parametros::ParametrosRecord& record, HeadlessEditorAccess& access,
                         CapturedMessages& messages) {
    db::RecordSet& t = record.MainTable;
    CheckResult result;
    // The value arrives as a double; rounding avoids truncating 6.9999999 to 6.
    result.company = int(std::llround(t.value(QStringLiteral("CODIGO_EMPRESA")).toDouble()));
    messages.clear();
    bool aborted = false;
    QString error;
    {
        // Declared outside the try, so the cancels below still run inside the transaction and the
        // rollback comes at the closing brace.
        const RolledBack transaction(t.connection());
        try {
            // Editing starts before prepare(), which expects the record in edit or insert state.
            t.edit();
            access.prepare();
            parametros::ValidationContext context{t, t.connection(), &access};
            parametros::MainTableBeforePost(context);
        } catch (const framework::SilentAbort&) {
            // This exception brings no text of its own; the reason is looked for in the captured
            // messages.
            aborted = true;
        } catch (...) {
            aborted = true;
            error = framework::currentExceptionMessage();
        }
        if (t.isEditing())
            t.cancel();
        db::RecordSet& obs = record.Q_ObservacaoBloqueioDevolucao;
        if (obs.isEditing())
            obs.cancel();
    }
    const QString failure = messages.firstFailure();
    result.questions = messages.questions();
    // A question alone does not fail a record; it takes an abort or an OK box.
    result.passed = !aborted && failure.isEmpty();
    if (!result.passed) {
        // The most specific reason wins: exception text, then the first OK box, then a question
        // answered on the way, then a general text.
        result.message = !error.isEmpty()     ? error
                         : !failure.isEmpty() ? failure
                         : !result.questions.isEmpty()
                             ? QStringLiteral("gravação interrompida pela resposta Não")
                             : QStringLiteral("gravação interrompida sem mensagem");
        result.column = access.focusedColumn();
    }
    return result;
}

} // namespace

RecordCheck::RecordCheck(db::Connection& connection) : m_connection(connection) {}

std::vector<CheckResult> RecordCheck::run(std::optional<int> company) {
    // Declared first and so destroyed last, which keeps the capture installed while the record and
    // the access object are opened and torn down.
    CapturedMessages messages;
    parametros::ParametrosRecord record(m_connection);
    record.openMainTable();
    HeadlessEditorAccess access(record);
    std::vector<CheckResult> results;
    db::RecordSet& t = record.MainTable;
    const int code = t.requireField(QStringLiteral("CODIGO_EMPRESA"));
    for (int row = 0; row < t.rowCount(); ++row) {
        if (company && t.valueAt(row, code).toDouble() != double(*company))
            continue;
        t.setCurrentRow(row);
        results.push_back(checkCurrent(record, access, messages));
    }
    return results;
}

CheckResult RecordCheck::checkRecord(int company) {
    std::vector<CheckResult> results = run(company);
    if (!results.empty())
        return results.front();
    // passed keeps its default of false, so a missing record counts as a failure.
    CheckResult none;
    none.company = company;
    none.message = QStringLiteral("a empresa não tem parâmetros cadastrados");
    return none;
}

} // namespace editor
