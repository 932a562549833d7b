/*
 * Keeps the database's scheduled jobs in step with the switches and hours of the parameters record
 * being saved. The three stage functions are the entry points; each wraps its context in a
 * JobWork, which reads and writes the record, talks to the user and runs the job blocks on the
 * session's connection. Five routines share runRoutine, each described by a JobRoutine, while the
 * due reminder and the largest exposure have steps of their own. New job numbers go back into the
 * record, except for the reminder, whose number is fixed. A failed check or a refused question
 * ends in framework::Abort(), so the steps after it do not run.
 */
#include "ScheduledJobs.h"

#include "JobTexts.h"
#include "ValidationContext.h"
#include "db/Query.h"
#include "db/Values.h"
#include "framework/Abort.h"
#include "host/MessageService.h"
#include "host/SharedRoutines.h"

#include <cmath>
#include <memory>
#include <optional>

namespace parametros {

namespace {

using host::MessageKind;

const QString kCompany = QStringLiteral("CODIGO_EMPRESA");
const QString kRoutineColumn = QStringLiteral("ROTINA_BLOQUEIO_INADIMPLENCIA");

// A hundredth of a second of a day does not make two hours differ.
double round4(double v) {
    // Hours are fractions of a day, so the fourth decimal is worth 8.64 seconds. 0.25 and 0.25001
    // count as the same hour, while a minute, about 0.0007, is a difference.
    return std::round(v * 10000.0) / 10000.0;
}

// The record, the session's connection and the job queue, as the job steps use them.
class JobWork {
public:
    // The members are references into the context, so the object is meant for one stage call and
    // must not outlive ctx.
    explicit JobWork(ValidationContext& ctx) : m_ctx(ctx), r(ctx.record), conn(ctx.connection) {}

    // Numeric reading: null reads as 0.
    double num(const QString& column) const { return r.value(column).toDouble(); }
    // A null switch reads as 0 and is therefore off, as is a value other than 1.
    bool on(const QString& switchColumn) const { return num(switchColumn) == 1; }
    bool isNull(const QString& column) const { return r.isNull(column); }
    bool editing() const { return r.state() == db::RecordState::Edit; }
    bool isNew() const { return m_ctx.isNew(); }
    QVariant oldValue(const QString& column) const { return r.oldValue(r.requireField(column)); }
    qint64 company() const { return std::llround(num(kCompany)); }
    QVariant hourParam(const QString& hourColumn) const {
        // Keeps a missing hour apart from midnight; num() alone would give 0 for both.
        return isNull(hourColumn) ? QVariant() : QVariant(num(hourColumn));
    }

    // The hour column takes the hour the user typed in its text column.
    void normaliseHour(const QString& hourColumn, const QString& textColumn, bool rounded) {
        const double typed = host::HoraParaFracao(r.asString(textColumn));
        const double current = num(hourColumn);
        // setValue is skipped when the hour is the same, so an untouched hour is not written
        // again. A null hour reads as 0 here: a text that yields 0 leaves the column null, and the
        // WhenNull check in runRoutine still sees it.
        if (rounded ? round4(typed) != round4(current) : typed != current)
            r.setValue(hourColumn, typed);
    }

    // Shows the message, moves the focus if there is an editor and a column to go to, then aborts.
    // Control does not come back, so callers go on as if the condition they tested had been met.
    [[noreturn]] void fail(MessageKind kind, const QString& title, const QString& text,
                           const QString& focusColumn = {}) const {
        host::showMessage(kind, title, text, host::MessageButtons::Ok);
        if (m_ctx.editor && !focusColumn.isEmpty())
            m_ctx.editor->focusColumn(focusColumn);
        framework::Abort();
    }
    [[noreturn]] void warning(const QString& text) const {
        fail(MessageKind::Warning, QStringLiteral("Aviso"), text);
    }
    bool confirmed(const QString& text) const {
        return host::showMessage(MessageKind::Confirmation, QStringLiteral("Confirmação"), text,
                                 host::MessageButtons::YesNo) == host::MessageAnswer::Yes;
    }

    // Hands over an opened query whose first row the caller may read; the cursor lives as long as
    // the caller keeps the pointer. Callers take an empty result to mean that no other company has
    // the routine on.
    std::unique_ptr<db::Query> conflicts(const QString& letter) {
        auto q = std::make_unique<db::Query>(conn);
        q->sql() = jobs::conflictQuery();
        q->setParam(QStringLiteral("CODIGO_EMPRESA"), double(company()));
        q->setParam(QStringLiteral("TIPO"), letter);
        q->open();
        return q;
    }

    // The JOB of the first row, or nothing when the query has no row.
    std::optional<qint64> firstJob(const QString& sql, bool byCompany) {
        db::Query q(conn);
        q.add(sql);
        if (byCompany)
            q.setParam(QStringLiteral("CODIGO_EMPRESA"), double(company()));
        q.open();
        if (q.isEmpty())
            return std::nullopt;
        return q.value(QStringLiteral("JOB")).toLongLong();
    }

    bool hasRow(const QString& sql) {
        db::Query q(conn);
        q.add(sql);
        q.open();
        return !q.isEmpty();
    }

    // With an empty queue the maximum is null and reads as 0, giving 1; with 200001 as the highest
    // number the result is 200002. Nothing reserves the number, so createJob should follow before
    // another one is asked for.
    qint64 newJobNumber() {
        db::Query q(conn);
        q.add(QStringLiteral("  SELECT max(JOB) maior_job         FROM DBA_JOBS    "));
        q.open();
        return 1 + q.value(0).toLongLong();
    }

    // Next day at the hour, from the server's clock (read once per save).
    QDateTime firstRun(double hour) {
        std::optional<QDateTime>& now = m_ctx.serverNow;
        if (!now)
            now = host::DataHoraServidor(conn);
        // floor drops the time of day and 1 moves to the next day: a clock at 45000.8 with hour
        // 0.25 gives 45001.25, six in the morning of the following day. The first run is tomorrow
        // even when the hour is still ahead today.
        return db::daysToDateTime(std::floor(db::dateTimeToDays(*now)) + 1 + hour);
    }

    void createJob(const QString& callLine, std::optional<qint64> job, double hour, const QString& body) {
        db::Query q(conn);
        q.sql() = jobs::createBlock(callLine);
        // callLine must contain :job exactly when a number is passed. The due reminder writes its
        // fixed number into the call itself and passes none.
        if (job)
            q.setParam(QStringLiteral("job"), double(*job));
        q.setParam(QStringLiteral("p_nextDate"), firstRun(hour));
        q.setParam(QStringLiteral("p_interval"), jobs::interval(hour));
        q.setParam(QStringLiteral("p_what"), body);
        q.execSql();
    }

    void dropJob(const QString& callLine, const QString& param = {}, qint64 job = 0) {
        db::Query q(conn);
        q.sql() = jobs::dropBlock(callLine);
        // Without a parameter name the number already stands in callLine, and the job argument is
        // ignored.
        if (!param.isEmpty())
            q.setParam(param, double(job));
        q.execSql();
    }

    void propagate(const QString& switchColumn, const QString& hourColumn, const QString& jobColumn,
                   std::optional<qint64> job) {
        db::Query q(conn);
        q.sql() = jobs::propagationBlock(switchColumn, hourColumn, jobColumn);
        q.setParam(QStringLiteral("codigo_empresa"), double(company()));
        // Parameters are named after the columns, so the block has to be built from the same
        // names, as it is above. An empty jobColumn leaves the number out, and a missing job is
        // bound as null.
        q.setParam(hourColumn, hourParam(hourColumn));
        if (!jobColumn.isEmpty())
            q.setParam(jobColumn, job ? QVariant(double(*job)) : QVariant());
        q.execSql();
    }

    ValidationContext& m_ctx;
    db::RecordSet& r;
    db::Connection& conn;

private:
};

// ---- the routines with a job-number column --------------------------------------------------------

enum class HourRequired { Never, WhenZero, WhenNull };

// All that sets one routine apart in runRoutine: its columns, its letter in the conflict query,
// its texts and its job body. The constants below are initialised by position, so a field added in
// the middle shifts the values in each of them; only propagatedJobColumn may be omitted.
struct JobRoutine {
    QString switchColumn, hourColumn, textColumn, jobColumn, letter;
    HourRequired hourRequired;
    QString hourWarning;
    QString closingText;
    QString jobQuery;
    bool jobQueryByCompany;
    QString (*body)(JobWork&);
    // One job shared by every company with the routine on: after a new job, all of them take its number.
    bool shared;
    // The job-number column as the propagation block writes it, where its letter case differs.
    QString propagatedJobColumn = {};
    const QString& jobColumnOfBlock() const {
        return propagatedJobColumn.isEmpty() ? jobColumn : propagatedJobColumn;
    }
};

// Has to stay above the routines that copy it, because objects of one source file are initialised
// in the order of their definition.
const QString kConfirmClosing = QStringLiteral("  , deseja realmente alterar o horário do JOB?");

QString sharedJobQuery(const QString& jobColumn) {
    // Joins the queue to the rows of all companies, so the live job is found whichever company
    // names it. That is why the routines using this query pass false for jobQueryByCompany.
    return QStringLiteral("  SELECT JOB JOB                        FROM DBA_JOBS ,                          "
                          "VORDA_VEN.PARAMETROS P        WHERE JOB =   P.") +
           jobColumn + QLatin1Char(' ');
}

// The parameter only serves the common function type: unlike the four bodies below, this one sets
// no company.
QString cancellationBody(JobWork&) {
    return QStringLiteral(
        " begin      VORDA_VEN.PKG_PEDIDO.CANCELAR_PEDIDOS_PENDENTES;     COMMIT;        end;             ");
}
QString punctualityBody(JobWork& w) {
    return jobs::companyPrefix(w.company()) +
           QStringLiteral("    vorda_fin.pkg_historico_pontual_cliente.gerar_pontualidade_cliente; ") +
           jobs::bodyEnd();
}
QString inactivityBody(JobWork& w) {
    return jobs::companyPrefix(w.company()) +
           QStringLiteral("    vorda_fin.pkg_cliente.bloqueio_inatividade; ") + jobs::bodyEnd();
}
QString defaultBody(JobWork& w) {
    // The routine name is pasted into the job's code as text, so runRoutine has to check it with
    // isRoutineName before it calls this function.
    return jobs::companyPrefix(w.company()) + w.r.asString(kRoutineColumn) + QLatin1Char(';') +
           jobs::bodyEnd();
}
QString accumulationBody(JobWork& w) {
    return jobs::companyPrefix(w.company()) +
           QStringLiteral("    VORDA_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CALCULA_ACUMULO_CLIENTE(0, SYSDATE-1, "
                          "SYSDATE-1); ") +
           jobs::bodyEnd();
}

// WhenZero treats an hour of 0 as missing, so this job cannot be set for midnight. The last field
// gives the propagation block the job column in lower case.
const JobRoutine kCancellation{
    QStringLiteral("CANCELAR_AUT_PEDIDOS"),
    QStringLiteral("HR_EXECUCAO_JOB_CANCEL_PEDIDO"),
    QStringLiteral("DESC_HR_EXECUCAO_CANCEL_PED"),
    QStringLiteral("NUMERO_JOB_CANCEL_PEDIDO"),
    QStringLiteral("P"),
    HourRequired::WhenZero,
    QStringLiteral(
        "É necessário informar o horário para o cancelamento dos pedidos! Verifique a Aba Pedido."),
    QStringLiteral("  , desejá realmente alterar o horário do JOB?"),
    sharedJobQuery(QStringLiteral("NUMERO_JOB_CANCEL_PEDIDO")),
    false,
    cancellationBody,
    true,
    QStringLiteral("numero_job_cancel_pedido")};

// WhenNull refuses only a missing hour; a column that already holds 0, midnight, passes.
const JobRoutine kPunctuality{
    QStringLiteral("ATIVA_POLITICA_PONTUALIDADE"),
    QStringLiteral("HR_EXECUCAO_JOB_PONTUALIDADE"),
    QStringLiteral("DESC_HR_EXECUCAO_PONTUALIDADE"),
    QStringLiteral("NUMERO_JOB_PONTUALIDADE"),
    QStringLiteral("T"),
    HourRequired::WhenNull,
    QStringLiteral(
        "É necessário informar o horário para o JOB de Pontualidade! Verifique a Bloqueio / Desbloqueio."),
    kConfirmClosing,
    sharedJobQuery(QStringLiteral("NUMERO_JOB_PONTUALIDADE")),
    false,
    punctualityBody,
    true};

// No hour is demanded. A null one reads as 0 when the job is created, which puts the first run at
// midnight.
const JobRoutine kInactivity{QStringLiteral("PROCESSA_BLOQUEIO_INATIVIDADE"),
                             QStringLiteral("HORA_BLOQUEIO_INATIVIDADE"),
                             QStringLiteral("DESC_HR_EXECUCAO_INATIVIDADE"),
                             QStringLiteral("NUMERO_JOB_INATIVIDADE"),
                             QStringLiteral("I"),
                             HourRequired::Never,
                             {},
                             kConfirmClosing,
                             sharedJobQuery(QStringLiteral("NUMERO_JOB_INATIVIDADE")),
                             false,
                             inactivityBody,
                             true};

// Looked up per company: its number is never handed on to other companies after a new job.
const JobRoutine kDefaultBlocking{
    QStringLiteral("PROCESSA_BLOQUEIO_AUTOMATICO"),
    QStringLiteral("HORA_BLOQUEIO_INADIMPLENCIA"),
    QStringLiteral("DESC_HR_EXECUCAO_INADIMPLE"),
    QStringLiteral("NUMERO_JOB_INADIMPLENCIA"),
    QStringLiteral("D"),
    HourRequired::WhenNull,
    QStringLiteral(
        "É necessário informar o horário para o JOB de Inadimplência! Verifique a Bloqueio / Desbloqueio."),
    kConfirmClosing,
    QStringLiteral("  SELECT JOB                            FROM DBA_JOBS J,                         "
                   "VORDA_VEN.PARAMETROS P        WHERE J.JOB            =  P.NUMERO_JOB_INADIMPLENCIA      "
                   "AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
    true,
    defaultBody,
    false};

const JobRoutine kLargestAccumulation{QStringLiteral("PROCESSA_MAIOR_ACUMULO"),
                                      QStringLiteral("HR_EXECUCAO_MAIOR_ACUMULO"),
                                      QStringLiteral("DESC_HR_EXECUCAO_MAC"),
                                      QStringLiteral("NUMERO_JOB_MAIOR_ACUMULO"),
                                      QStringLiteral("M"),
                                      HourRequired::Never,
                                      {},
                                      kConfirmClosing,
                                      sharedJobQuery(QStringLiteral("NUMERO_JOB_MAIOR_ACUMULO")),
                                      false,
                                      accumulationBody,
                                      true};

// Brings one routine's job in line with the record. When the switch is off, the job is dropped if
// no other company needs it. When it is on, the hour is checked, a differing hour of other
// companies is settled with the user, and the job found is either kept or replaced. Editing the
// hour from 0.25 to 0.5 with job 41 in the queue hands the new hour to the other companies, drops
// 41, creates a job for 0.5 and stores its number.
void runRoutine(JobWork& w, const JobRoutine& R) {
    if (!w.on(R.switchColumn)) {
        // The job goes with the last company that had the routine on. Nothing is read when this
        // record holds no job number: the answers would not be used.
        if (w.num(R.jobColumn) != 0 && w.conflicts(R.letter)->isEmpty())
            w.dropJob(QStringLiteral("  VORDA.PKG_NOTIFICACAO.DROP_JOB_NOTIFICACAO(:JOB); "),
                      QStringLiteral("JOB"), std::llround(w.num(R.jobColumn)));
        // Cleared even when the job stays in the queue for other companies: this record no longer
        // takes part in it.
        w.r.clearValue(R.jobColumn);
        return;
    }

    w.normaliseHour(R.hourColumn, R.textColumn, true);
    if ((R.hourRequired == HourRequired::WhenZero && w.num(R.hourColumn) == 0) ||
        (R.hourRequired == HourRequired::WhenNull && w.isNull(R.hourColumn)))
        w.warning(R.hourWarning);
    // The routine's text becomes code of the job body: nothing but a routine name goes there.
    if (R.body == defaultBody && !jobs::isRoutineName(w.r.asString(kRoutineColumn)))
        w.fail(MessageKind::Error, QStringLiteral("Erro"),
               QStringLiteral(
                   "Rotina inválida! Informe somente o nome da rotina (ESQUEMA.PACOTE.PROCEDIMENTO)."),
               kRoutineColumn);

    const QVariant stored = w.oldValue(R.hourColumn);
    // Only an edited row with a stored hour has an old hour. Otherwise it counts as 0, so going
    // from null to 0 is not a change.
    double oldHour = w.editing() && !stored.isNull() ? stored.toDouble() : 0;

    const auto others = w.conflicts(R.letter);
    // Other companies with the same hour raise no question. A differing hour needs the user's
    // consent, since accepting moves the shared job for them too.
    if (!others->isEmpty() &&
        others->value(QStringLiteral("HORARIO_JOB")).toDouble() != w.num(R.hourColumn)) {
        if (!w.confirmed(QStringLiteral("Atenção! Já existe um outro JOB cadastrado no horário: ") +
                         others->asString(QStringLiteral("DESC_HR_EXECUCAO_CANCEL_PED")) + R.closingText))
            framework::Abort();
        // Against 0, each hour that does not round to midnight differs, so an edit replaces the
        // job even if this record's own hour is the stored one.
        oldHour = 0; // the hour now counts as changed
    }

    const auto found = w.firstJob(R.jobQuery, R.jobQueryByCompany);
    // 0 stands for no job in the test of recreate below.
    const qint64 J = found.value_or(0);
    const double hour = w.num(R.hourColumn);
    const bool hourChanged = round4(hour) != round4(oldHour);

    // Runs while the job found is still the live one, so the other companies receive the hour
    // together with J. When the job is then replaced, a shared routine propagates a second time
    // with the new number.
    if (found && (w.isNew() || (w.editing() && hourChanged)))
        w.propagate(R.switchColumn, R.hourColumn, R.jobColumnOfBlock(), J);

    // A new hour means a new job (for inactivity too: only when the hour changed).
    const bool recreate = w.editing() && hourChanged && J != 0;
    // A job that needs no replacement is reused, and the record only takes its number. A new row
    // that finds a job ends here as well, because recreate requires an edit.
    if (found && !recreate) {
        w.r.setValue(R.jobColumn, double(J));
        return;
    }
    if (recreate)
        w.dropJob(QStringLiteral("  VORDA.PKG_NOTIFICACAO.DROP_JOB_NOTIFICACAO(:numero_job); "),
                  QStringLiteral("NUMERO_JOB"), J);

    // Asked for after the drop, so the maximum no longer counts the job just removed.
    const qint64 NJ = w.newJobNumber();
    w.r.setValue(R.jobColumn, double(NJ));
    w.createJob(
        QStringLiteral("     VORDA.PKG_NOTIFICACAO.CRIAR_JOB_NOTIFICACAO(:job , :p_nextDate, :p_interval , "
                       ":p_what); "),
        NJ, hour, R.body(w));
    // Every company with the routine on must name the live job, or a later switch-off leaves it
    // referenced by nobody and the next save creates a second one.
    if (R.shared)
        w.propagate(R.switchColumn, R.hourColumn, R.jobColumnOfBlock(), NJ);
}

// ---- largest exposure: one job per company, re-created at every save -------------------------------

void largestExposure(JobWork& w) {
    const QString numberColumn = QStringLiteral("NUMERO_JOB_MAIOR_EXPOSICAO");
    const QString hourColumn = QStringLiteral("HR_EXECUCAO_MAIOR_EXPOSICAO");

    if (!w.on(QStringLiteral("PROCESSA_MAIOR_EXPOSICAO"))) {
        // Without a job number there is nothing to drop, and the record stays as it is.
        if (w.r.asInteger(numberColumn) > 0) {
            // The query goes through the company's row in the database, not the record in memory.
            // Number and hour are cleared only when that row leads to a job in the queue.
            const auto job = w.firstJob(
                QStringLiteral(
                    "  SELECT JOB JOB                        FROM DBA_JOBS ,                          "
                    "VORDA_VEN.PARAMETROS P        WHERE JOB =   P.NUMERO_JOB_MAIOR_EXPOSICAO      "
                    "AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA "),
                true);
            if (job) {
                w.dropJob(QStringLiteral("  VORDA.PKG_NOTIFICACAO.DROP_JOB_NOTIFICACAO(:JOB); "),
                          QStringLiteral("JOB"), *job);
                w.r.clearValue(numberColumn);
                w.r.clearValue(hourColumn);
            }
        }
        return;
    }

    w.normaliseHour(hourColumn, QStringLiteral("DESC_HR_EXECUCAO_MEC"), true);
    // Tested after normaliseHour, which may just have filled the column from the typed text.
    if (w.isNull(hourColumn))
        w.warning(
            QStringLiteral("É necessário informar o horário para o JOB de Maior Exposição Cliente! Verifique "
                           "na aba \"Maior Acúmulo (CISP) / Maior Exposição Cliente\"."));

    qint64 job = 0;
    // A company keeps its job number from save to save: the old job is dropped if it is still
    // queued and created again under the same number. A new number is asked for only when the
    // record holds none.
    if (!w.isNull(numberColumn)) {
        job = std::llround(w.num(numberColumn));
        const QString number = QString::number(job);
        if (w.hasRow(QStringLiteral("  SELECT 1 QTDE          FROM DBA_JOBS       WHERE JOB = ") + number))
            w.dropJob(QStringLiteral("  VORDA_FIN.PKG_CLIENTE_ACUMULO_DEBITO.DROP_JOB_MAIOR_EXPOSICAO(") +
                      number + QStringLiteral("); "));
    } else {
        job = w.newJobNumber();
    }

    const double hour = w.num(hourColumn);
    w.createJob(QStringLiteral(
                    "     VORDA_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CRIAR_JOB_MAIOR_EXPOSICAO(:job , :p_nextDate, "
                    ":p_interval , :p_what); "),
                job, hour,
                QStringLiteral(" begin         vorda.set_nls_parameters;     vorda.pkg_vorda.Set_Empresa(") +
                    QString::number(w.company()) + QStringLiteral(" ) ;  ") +
                    QStringLiteral(
                        "    vorda_fin.pkg_cliente_acumulo_debito.calcula_maior_exposicao(0, SYSDATE-1); ") +
                    QStringLiteral("    COMMIT; ") + QStringLiteral(" end;      "));
    w.r.setValue(numberColumn, double(job));

    // Shown as "dd/mm/yyyy hh:mm:ss": whole seconds.
    QDateTime next = w.firstRun(hour);
    // firstRun works from the server time kept in the context, so this is the same moment that was
    // given to the job above. QTime without a fourth argument has 0 milliseconds, so 06:00:00.400
    // becomes 06:00:00.
    next.setTime(QTime(next.time().hour(), next.time().minute(), next.time().second()));
    const QString nextColumn = QStringLiteral("DESC_PROXIMA_EXEC_MEC");
    // The column is filled according to its field type. In the text format MM is the month and mm
    // the minutes, and hh runs from 00 to 23 because there is no AM/PM marker.
    if (w.r.field(w.r.requireField(nextColumn)).type() == db::FieldType::DateTime)
        w.r.setValue(nextColumn, next);
    else
        w.r.setValue(nextColumn, next.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
}

} // namespace

// Maintains the reminder job, which has the fixed number 200001 and therefore no number column in
// the record. With the switch on, the texts and hour are checked, the hour is passed on to other
// companies, and the job is created if it is missing or replaced if the hour was edited. With the
// switch off, it is dropped once no other company uses it.
void jobStageDueReminder(ValidationContext& ctx) {
    JobWork w(ctx);
    const QString switchColumn = QStringLiteral("NOTIFICAR_TITULO_VENCENDO");
    const QString hourColumn = QStringLiteral("HORA_NOTIFICACAO_LEMBRETE_TIT");
    const bool on = w.on(switchColumn);

    if (on)
        w.normaliseHour(hourColumn, QStringLiteral("DESC_HORA_NOTIF_LEMBRETE_TIT"), false);

    if (on) {
        if (w.num(QStringLiteral("ID_AUTO_TEXTO")) == 0)
            w.warning(
                QStringLiteral("É Necessário Informar o Auto Texto! Verifique a Aba Lembrete Vencimento."));
        // An hour of 0 counts as missing, so midnight cannot be chosen for the reminder.
        if (w.num(hourColumn) == 0)
            w.warning(
                QStringLiteral("É necessário informar o horário da notificação! Verifique a Aba Lembrete "
                               "Vencimento."));
    }

    bool exists = w.hasRow(QStringLiteral("  SELECT 1               FROM DBA_JOBS       WHERE JOB = 200001"));
    const QVariant stored = w.oldValue(hourColumn);
    // Unlike runRoutine, a null stored hour counts as changed here, and the comparison is exact.
    const bool hourChanged = stored.isNull() || stored.toDouble() != w.num(hourColumn);

    // Needed only while a job exists: its hour is common to the companies that have the reminder
    // on. The job column is empty because the number is fixed.
    if (exists && on && (w.isNew() || (w.editing() && hourChanged)))
        w.propagate(QStringLiteral("notificar_titulo_vencendo"),
                    QStringLiteral("hora_notificacao_lembrete_tit"), {}, std::nullopt);

    const QString dropCall = QStringLiteral("  VORDA.PKG_NOTIFICACAO.DROP_JOB_NOTIFICACAO(200001); ");
    // Only an edit replaces the job; a new record leaves the existing one in place.
    if (w.editing() && hourChanged && exists && on) {
        w.dropJob(dropCall);
        // Makes the creation below run, so a change of hour is a drop followed by a create.
        exists = false;
    }

    if (!exists && on) {
        w.createJob(QStringLiteral("     VORDA.PKG_NOTIFICACAO.CRIAR_JOB_NOTIFICACAO(200001 , :p_nextDate, "
                                   ":p_interval , :p_what); "),
                    std::nullopt, w.num(hourColumn),
                    QStringLiteral(
                        " begin      VORDA.PKG_NOTIFICACAO.NOTIFICA_TITULOS_VENCENDO_DIA;     COMMIT;        "
                        "end;             "));
        return;
    }

    // The conflict query runs last in the condition, so it is asked only when the job exists and
    // this record has the reminder off.
    if (exists && !on && w.conflicts(QStringLiteral("N"))->isEmpty())
        w.dropJob(dropCall);
}

void jobStageOrderCancellation(ValidationContext& ctx) {
    JobWork w(ctx);
    runRoutine(w, kCancellation);
}

void jobStageCreditJobs(ValidationContext& ctx) {
    // One JobWork serves the five steps in turn. Each creates its job before the next asks for a
    // number, so two new jobs in one save get different numbers, such as 42 and then 43.
    JobWork w(ctx);
    runRoutine(w, kPunctuality);
    runRoutine(w, kInactivity);
    runRoutine(w, kDefaultBlocking);
    runRoutine(w, kLargestAccumulation);
    largestExposure(w);
}

} // namespace parametros
