/*
 * Runs Oracle-flavoured SQL on a local SQLite file. Text passes a length and NUL check, is
 * classified by its first words, and then either goes to the role, transaction or block handling
 * here or is translated, prepared through a statement cache, bound and stepped. Everything hangs
 * on one connection object, which also serves as the target that anonymous blocks call back into.
 * Cursors borrow cached statements from it and give them back when destroyed, under the deadline
 * their query began with. A connection comes from open() or create(), which configure it and set
 * its session; apart from SET ROLE, statements then need the owner or an enabled role.
 */
#include "EmbeddedDatabase.h"

#include "ColumnChecks.h"
#include "DialectGuard.h"
#include "HostAccounts.h"
#include "HostProcedures.h"
#include "OracleArithmetic.h"
#include "OracleErrors.h"
#include "OracleFunctions.h"
#include "PlsqlBlock.h"
#include "SessionFunctions.h"
#include "SqliteStatement.h"
#include "StatementCache.h"
#include "Translator.h"
#include "db/DatabaseError.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <optional>
#include <sqlite3.h>
#include <unordered_set>

namespace hostdb {

namespace {

// Stamp of a host database file ("PVHD"), checked by open().
constexpr int kApplicationId = 0x50564844;
// create() stores this number in HOSTDB_INFO, and open() accepts a file only when the stored
// number is equal, neither older nor newer.
constexpr int kSchemaVersion = 1;
// Who the owner connection is, as USER answers.
const QString kOwnerUser = QStringLiteral("VORDA");
// Applies separately to the translations and to the parsed blocks. A full map is emptied whole,
// with no eviction of single entries.
constexpr int kTranslationCacheLimit = 4000;
// A writer waits this long for another's transaction (longer than a --sql statement may run).
constexpr int kBusyTimeoutMs = 15'000;
// The time limit is looked at every this many virtual-machine steps (well under a millisecond).
constexpr int kProgressSteps = 10'000;

// SQLite's heap limit belongs to the process, not to a connection, so this flag does too. It turns
// true when a limit is first chosen, by default or by setMemoryLimit().
std::atomic<bool> memoryLimitSet{false};

// The exchange lets just one caller see false, so later connections do not reset the limit, and
// one set through setMemoryLimit() before the first connection stays in force.
void applyDefaultMemoryLimit() {
    if (!memoryLimitSet.exchange(true))
        sqlite3_hard_heap_limit64(EmbeddedDatabase::kDefaultMemoryLimitBytes);
}

[[noreturn]] void fail(const QString& message) {
    throw db::DatabaseError(message);
}

// A statement runs whole or not at all: SQLite would end the text at a NUL. The length is checked
// before the rewriter sees the text.
void checkStatementText(const QString& text) {
    if (text.contains(QChar(0)))
        fail(QStringLiteral("ORA-00911: invalid character"));
    if (text.size() > DialectGuard::kMaxStatementBytes)
        fail(QStringLiteral("Banco embarcado: comando com mais de %1 caracteres.")
                 .arg(DialectGuard::kMaxStatementBytes));
}

// Sql is the fallback: it covers every text that classify() does not recognise, including one with
// no leading word.
enum class StatementKind { SetRole, Block, Commit, Rollback, Sql };

// The first words of a statement, upper case, after leading blanks and comments.
QStringList leadingWords(const QString& text, int count) {
    QStringList words;
    int i = 0;
    const int n = int(text.size());
    while (int(words.size()) < count) {
        while (i < n) {
            if (text[i].isSpace()) {
                ++i;
            } else if (text.mid(i, 2) == QLatin1String("/*")) {
                const int close = int(text.indexOf(QLatin1String("*/"), i + 2));
                i = close < 0 ? n : close + 2;
            } else if (text.mid(i, 2) == QLatin1String("--")) {
                const int end = int(text.indexOf(QLatin1Char('\n'), i));
                i = end < 0 ? n : end + 1;
            } else {
                break;
            }
        }
        const int start = i;
        while (i < n && (text[i].isLetterOrNumber() || text[i] == QLatin1Char('_')))
            ++i;
        // Punctuation or the end of the text stops the scan, so the list can be shorter than
        // asked, even empty: "(SELECT 1)" yields no words. Callers must check before they index.
        if (i == start)
            break;
        words << text.mid(start, i - start).toUpper();
    }
    return words;
}

StatementKind classify(const QString& text) {
    const QStringList words = leadingWords(text, 2);
    if (words.isEmpty())
        return StatementKind::Sql;
    const QString& first = words.front();
    if (first == QLatin1String("SET") && words.size() > 1 && words[1] == QLatin1String("ROLE"))
        return StatementKind::SetRole;
    if (first == QLatin1String("BEGIN") || first == QLatin1String("DECLARE"))
        return StatementKind::Block;
    // Only the bare form ends a transaction here. "commit work;" matches, while "ROLLBACK TO A"
    // does not and goes on as ordinary SQL.
    if (first == QLatin1String("COMMIT") || first == QLatin1String("ROLLBACK")) {
        static const QRegularExpression bare(QStringLiteral("^\\s*(COMMIT|ROLLBACK)(\\s+WORK)?\\s*;?\\s*$"),
                                             QRegularExpression::CaseInsensitiveOption);
        if (bare.match(text).hasMatch())
            return first == QLatin1String("COMMIT") ? StatementKind::Commit : StatementKind::Rollback;
    }
    return StatementKind::Sql;
}

// Judges by the first word alone. WITH can open a query as well as a change, so runSql() also asks
// SQLite whether the statement is read-only.
bool changesRows(const QString& sqliteText) {
    const QStringList words = leadingWords(sqliteText, 1);
    if (words.isEmpty())
        return false;
    static const QStringList dml = {QStringLiteral("INSERT"), QStringLiteral("UPDATE"),
                                    QStringLiteral("DELETE"), QStringLiteral("REPLACE"),
                                    QStringLiteral("WITH")};
    return dml.contains(words.front());
}

QString nativePath(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Accepts 1 to 128 characters, upper case only, so the caller has to convert the name first.
bool isObjectName(const QString& name) {
    static const QRegularExpression pattern(QStringLiteral("^[A-Z][A-Z0-9_$#]{0,127}$"));
    return pattern.match(name).hasMatch();
}

} // namespace

// The state of one connection. It implements BlockTarget, so the statements of an anonymous block
// run through the same translation, cache and deadline as direct calls.
struct EmbeddedDatabase::Private final : BlockTarget {
    sqlite3* db = nullptr;
    HostSession session;
    Translator translator;
    // Oracle text to SQLite text. It is emptied together with dateColumns, whose keys are the
    // values held here.
    QHash<QString, QString> translations;
    // Result columns holding SYSDATE, by translated text: SQLite declares no type for them.
    QHash<QString, QList<int>> dateColumns;
    // Parsed blocks by their source text. The shared pointer lets runBlock() keep its statements
    // even if the map is emptied meanwhile.
    QHash<QString, std::shared_ptr<const std::vector<PlsqlStatement>>> blocks;
    std::unique_ptr<SessionFunctions> functions;
    std::unique_ptr<StatementCache> statements;
    HostProcedures procedures;
    // Cursors that still hold a statement. close() needs them to finalise those statements and to
    // tell the cursors that they are gone.
    std::unordered_set<ResultCursor*> cursors;
    // True while HOSTDB_BLOCK is a savepoint that a failure has to undo. It is cleared before each
    // step that ends the savepoint.
    bool blockSavepoint = false;
    bool blockWrites = false;      // the running block has DML, calls or transaction control
    bool blockTransaction = false; // the running block began the open transaction
    // Zero means no limit; CallClock then arms nothing.
    int timeLimitMs = kDefaultStatementTimeLimitMs;
    // The running call's end, armed by the outermost call only (a block's statements share the block's).
    std::optional<QDeadlineTimer> deadline;

    Private() = default;
    Private(const Private&) = delete;
    Private& operator=(const Private&) = delete;
    ~Private() override { close(); }

    // Statements go before the connection: those lent to cursors first, then the cached ones, then
    // the functions. Cursors may outlive this call, so their pointer is nulled and their methods
    // answer as if empty. Nulling db lets the destructor call this again after a failed
    // openFile().
    void close() {
        for (ResultCursor* cursor : cursors) {
            sqlite3_finalize(cursor->m_stmt);
            cursor->m_stmt = nullptr;
        }
        cursors.clear();
        statements.reset();
        functions.reset();
        if (db)
            sqlite3_close_v2(db);
        db = nullptr;
    }

    void openFile(const QString& path, int flags) {
        const int rc =
            sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags | SQLITE_OPEN_EXRESCODE, nullptr);
        // SQLite usually hands back a handle even when opening fails, and the message lives in it,
        // so the text is copied before close() frees the handle. Without a handle, the return code
        // supplies the text.
        if (rc != SQLITE_OK) {
            const QString message =
                db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
            close();
            fail(QStringLiteral("Não foi possível abrir o banco de dados do host %1: %2")
                     .arg(nativePath(path), message));
        }
    }

    // Connection settings of every connection, then the functions.
    void configure() {
        // Double quotes are names, never literals: a misspelt "Column" must fail.
        sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
        sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        // Sorts and temporary tables stay in memory, under the engine's memory limit: a statement can
        // never fill the disk with temporary files.
        execSql(db, QStringLiteral("PRAGMA case_sensitive_like = ON; PRAGMA foreign_keys = OFF; "
                                   "PRAGMA synchronous = NORMAL; PRAGMA temp_store = MEMORY;"));
        applyDefaultMemoryLimit();
        // The handler keeps this pointer, so the object must not move while the connection is
        // open; the deleted copy operations help to keep that true.
        sqlite3_progress_handler(db, kProgressSteps, &Private::progress, this);
        registerOracleFunctions(db);
        registerOracleArithmetic(db);
        functions = std::make_unique<SessionFunctions>(db, session);
        statements = std::make_unique<StatementCache>(db, session);
    }

    QString translate(const QString& oracleSql) {
        const auto it = translations.constFind(oracleSql);
        if (it != translations.constEnd())
            return *it;
        QList<int> dates;
        QString sqliteText = translator.translate(oracleSql, &dates);
        // Both maps are emptied before the new entry goes in, so the text being translated now is
        // still cached afterwards.
        if (translations.size() >= kTranslationCacheLimit) {
            translations.clear();
            dateColumns.clear();
        }
        translations.insert(oracleSql, sqliteText);
        // The key is the SQLite text because a cursor knows only that one. Entries exist just for
        // results that have date columns.
        if (!dates.isEmpty())
            dateColumns.insert(sqliteText, dates);
        return sqliteText;
    }

    // Returns a statement on loan. The caller must hand it back to the cache with the same key, as
    // Lease and ResultCursor do. A failure adds the Oracle text to the error, since that is what
    // the user wrote.
    sqlite3_stmt* prepare(const QString& oracleSql, QString* key) {
        *key = translate(oracleSql);
        QString error;
        sqlite3_stmt* stmt = statements->acquire(*key, &error);
        if (!stmt)
            fail(error + QLatin1Char('\n') + oracleSql.trimmed());
        return stmt;
    }

    // Binds by name, ignoring case and an optional leading colon, so ":id" and "ID" are the same
    // variable. If a name comes twice, the later value wins; values that the statement does not
    // use are ignored.
    void bindAll(sqlite3_stmt* stmt, const Binds& binds) {
        const int count = sqlite3_bind_parameter_count(stmt);
        if (count == 0)
            return;
        QHash<QString, const QVariant*> byName;
        byName.reserve(qsizetype(binds.size()));
        // The map holds pointers into binds, not copies, so it must not outlive this call.
        for (const auto& [name, value] : binds)
            byName.insert((name.startsWith(QLatin1Char(':')) ? name.mid(1) : name).toUpper(), &value);
        for (int i = 1; i <= count; ++i) {
            // The name comes back with its prefix character, which raw + 1 skips. A nameless "?"
            // parameter gives null and is reported as unbound, because nothing could match it.
            const char* raw = sqlite3_bind_parameter_name(stmt, i);
            const QString name = raw ? QString::fromUtf8(raw + 1).toUpper() : QString();
            const auto it = byName.constFind(name);
            if (!raw || it == byName.constEnd())
                fail(QStringLiteral("ORA-01008: not all variables bound (:%1)").arg(name));
            if (bindValue(stmt, i, **it) != SQLITE_OK)
                throwSqliteError(db);
        }
    }

    // A statement taken from the cache for the length of one call.
    struct Lease {
        Private& owner;
        QString key;
        sqlite3_stmt* stmt;
        // Members are initialised in the order of declaration, so key already exists when
        // prepare() writes to it. Moving stmt above key would break that.
        Lease(Private& p, const QString& oracleSql) : owner(p), stmt(p.prepare(oracleSql, &key)) {}
        // Runs on exceptions too, so a failed bind or step still returns the statement to the
        // cache.
        ~Lease() { owner.statements->release(key, stmt); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
    };

    qint64 runSql(const QString& oracleSql, const Binds& binds) {
        Lease lease(*this, oracleSql);
        bindAll(lease.stmt, binds);
        // One step carries a plain INSERT, UPDATE or DELETE to its end. A statement that returns
        // rows stops at its first row, which is dropped here.
        const int rc = sqlite3_step(lease.stmt);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            fail(oracleMessage(db));
        // SQLite keeps the count of the last change. Without these tests, a SELECT run after an
        // UPDATE of 5 rows would report 5 as well.
        return changesRows(lease.key) && !sqlite3_stmt_readonly(lease.stmt) ? sqlite3_changes64(db) : 0;
    }

    // SQLite calls this while a statement runs; a non-zero result interrupts it, and the step that
    // was running fails. With no deadline armed it lets the statement go on.
    static int progress(void* data) {
        const auto* self = static_cast<const Private*>(data);
        return self->deadline && self->deadline->hasExpired() ? 1 : 0;
    }

    void requireRole() const {
        if (!session.owner && !session.roleEnabled)
            fail(insufficientPrivileges());
    }

    void requireOwner() const {
        if (!session.owner)
            fail(insufficientPrivileges());
    }

    // With no transaction open, SQLite would reject COMMIT as an error. The test turns that case
    // into a no-op, as in Oracle.
    void commitTransaction() {
        if (!sqlite3_get_autocommit(db))
            execSql(db, QStringLiteral("COMMIT"));
    }

    void rollbackTransaction() {
        if (!sqlite3_get_autocommit(db))
            execSql(db, QStringLiteral("ROLLBACK"));
    }

    // ROLLBACK TO undoes the work but leaves the savepoint on the stack, so RELEASE has to follow.
    // Nothing may escape from here, because runBlock() calls it while handling the error it is
    // about to rethrow.
    void undoSavepoint(const QString& name) noexcept {
        try {
            execSql(db, QStringLiteral("ROLLBACK TO %1; RELEASE %1;").arg(name));
        } catch (const db::DatabaseError&) {
            // The transaction is already gone (a failed commit rolls everything back).
        }
    }

    // --- anonymous blocks ---------------------------------------------------------------------------

    // A block is one statement: what it did since its start (or its last COMMIT) is undone when it fails.
    // Outside a transaction it runs in one of its own, committed at its end; one that writes takes the
    // write lock as it begins (waiting the busy time), never by upgrading a read lock, which fails at once.
    void runBlock(const QString& text, const Binds& binds) {
        auto it = blocks.constFind(text);
        if (it == blocks.constEnd()) {
            if (blocks.size() >= kTranslationCacheLimit)
                blocks.clear();
            it = blocks.insert(text,
                               std::make_shared<const std::vector<PlsqlStatement>>(parsePlsqlBlock(text)));
        }
        // This copy keeps the parsed statements alive for the whole run, whatever happens to the
        // map entry.
        const std::shared_ptr<const std::vector<PlsqlStatement>> parsed = *it;
        // Must come before beginBlockTransaction(), which picks the kind of BEGIN from it.
        blockWrites = writesData(*parsed);
        blockTransaction = false;
        beginBlockTransaction();
        try {
            runPlsqlStatements(*parsed, binds, *this);
            // Cleared before RELEASE so that, if the commit then fails, the handler does not look
            // for a savepoint that no longer exists and goes on to roll back the block's own
            // transaction.
            blockSavepoint = false;
            execSql(db, QStringLiteral("RELEASE HOSTDB_BLOCK"));
            if (blockTransaction)
                commitTransaction();
        } catch (...) {
            if (blockSavepoint)
                undoSavepoint(QStringLiteral("HOSTDB_BLOCK"));
            blockSavepoint = false;
            // Inside the caller's transaction this stays false: only the block's part is undone
            // and the caller's earlier work remains open. After a COMMIT within the block it is
            // true, since the block then began a new transaction itself.
            if (blockTransaction)
                rollbackTransaction();
            throw;
        }
    }

    // Anything but a NULL statement counts as writing, except a FOR loop, which is judged by its
    // body. A loop that holds only NULL therefore starts with a plain BEGIN and takes no write
    // lock.
    static bool writesData(const std::vector<PlsqlStatement>& statements) {
        return std::any_of(statements.begin(), statements.end(), [](const PlsqlStatement& s) {
            return s.kind != PlsqlStatement::Kind::Null &&
                   (s.kind != PlsqlStatement::Kind::ForLoop || writesData(s.body));
        });
    }

    // Called at the start of a block and again after each COMMIT or ROLLBACK inside it. When a
    // transaction is already open, it adds just the savepoint.
    void beginBlockTransaction() {
        if (sqlite3_get_autocommit(db)) {
            execSql(db, blockWrites ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
            blockTransaction = true;
        }
        execSql(db, QStringLiteral("SAVEPOINT HOSTDB_BLOCK"));
        blockSavepoint = true;
    }

    void executeDml(const QString& oracleSql, const Binds& binds) override { runSql(oracleSql, binds); }

    // Reads the whole result before returning, so the statement is back in the cache before the
    // caller works on the rows.
    QueryRows selectRows(const QString& oracleSql, const Binds& binds) override {
        Lease lease(*this, oracleSql);
        bindAll(lease.stmt, binds);
        QueryRows result;
        // The rows a FOR loop holds count against the engine's memory limit.
        const qint64 budget = sqlite3_hard_heap_limit64(-1);
        // An estimate in bytes. The negative argument above only reads the limit and does not
        // change it.
        qint64 held = 0;
        const int columns = sqlite3_column_count(lease.stmt);
        for (int i = 0; i < columns; ++i)
            result.columns << QString::fromUtf8(sqlite3_column_name(lease.stmt, i));
        while (true) {
            const int rc = sqlite3_step(lease.stmt);
            if (rc == SQLITE_DONE)
                break;
            if (rc != SQLITE_ROW)
                fail(oracleMessage(db));
            std::vector<QVariant> row;
            row.reserve(size_t(columns));
            for (int i = 0; i < columns; ++i) {
                row.push_back(columnValue(lease.stmt, i));
                // Text is counted at two bytes per UTF-8 byte, as QString stores UTF-16: 10 ASCII
                // letters add 20 to the size of the QVariant. The size is asked for after
                // columnValue(), because asking may convert a number in the statement to text.
                held += qint64(sizeof(QVariant)) + sqlite3_column_bytes(lease.stmt, i) * 2;
            }
            held += 64; // the row itself
            result.rows.push_back(std::move(row));
            // A limit of zero means none, so the check is skipped. It comes after each row, so the
            // total can pass the budget by at most one row.
            if (budget > 0 && held > budget)
                fail(outOfMemory());
        }
        return result;
    }

    void callProcedure(const QString& name, const std::vector<QVariant>& args) override {
        procedures.call(name, args, session, db);
    }

    // COMMIT/ROLLBACK inside a block end the whole transaction, as in Oracle; the rest of the block
    // runs under a fresh savepoint.
    void commitWork() override {
        // COMMIT dissolves every savepoint, so the flag goes first; if the commit fails,
        // runBlock() then has none to undo. A transaction that the caller began is committed too.
        blockSavepoint = false;
        commitTransaction();
        beginBlockTransaction();
    }

    // Also drops what the caller did in the open transaction before the block started.
    void rollbackWork() override {
        blockSavepoint = false;
        rollbackTransaction();
        beginBlockTransaction();
    }
};

// One call's time limit: armed by the outermost call, disarmed when it returns. A query's fetches run
// under the deadline its execution started, so fetching row by row does not stretch the limit.
class CallClock {
    using Private = EmbeddedDatabase::Private;

public:
    explicit CallClock(Private& p)
        : CallClock(p, p.timeLimitMs > 0 ? std::optional(QDeadlineTimer(p.timeLimitMs)) : std::nullopt) {}
    // Becomes the outer clock only if no deadline is running and this call brings one. When
    // query() passes a block on to execute(), the second clock finds the first one's deadline and
    // leaves it alone, so both share one limit.
    CallClock(Private& p, std::optional<QDeadlineTimer> deadline) : m_p(p), m_outer(!p.deadline && deadline) {
        if (m_outer)
            p.deadline = deadline;
    }
    // Only the clock that armed the deadline clears it. An inner clock doing so would leave the
    // rest of the outer call without a limit.
    ~CallClock() {
        if (m_outer)
            m_p.deadline.reset();
    }
    CallClock(const CallClock&) = delete;
    CallClock& operator=(const CallClock&) = delete;

private:
    Private& m_p;
    bool m_outer;
};

// --- ResultCursor -----------------------------------------------------------------------------------

ResultCursor::ResultCursor(sqlite3_stmt* stmt, EmbeddedDatabase& owner) : m_stmt(stmt), m_owner(owner) {
    // A null statement stands for a command that has no result. Such a cursor is done from the
    // start and is not registered with the owner.
    if (m_stmt)
        m_owner.d->cursors.insert(this);
    else
        m_done = true;
}

// The early return matters after close(): the statement is already finalised and the owner may be
// gone, so m_owner must not be touched.
ResultCursor::~ResultCursor() {
    if (!m_stmt)
        return;
    m_owner.d->cursors.erase(this);
    m_owner.d->statements->release(m_cacheKey, m_stmt);
}

int ResultCursor::columnCount() const {
    return m_stmt ? sqlite3_column_count(m_stmt) : 0;
}

QString ResultCursor::columnName(int i) const {
    if (!m_stmt)
        return {};
    return QString::fromUtf8(sqlite3_column_name(m_stmt, i));
}

// SQLite declares a type only for a result column that comes straight from a table column. For an
// expression the answer is DATE if the translator marked that position, otherwise an empty string.
QString ResultCursor::columnDeclType(int i) const {
    if (!m_stmt)
        return {};
    const char* declared = sqlite3_column_decltype(m_stmt, i);
    if (!declared && m_owner.d->dateColumns.value(m_cacheKey).contains(i))
        return QStringLiteral("DATE");
    return QString::fromUtf8(declared);
}

bool ResultCursor::next() {
    if (m_done || !m_stmt)
        return false;
    // query() has already stepped to the first row, so the first call only hands that row over.
    // Stepping here would lose it.
    if (m_rowPending) {
        m_rowPending = false;
        return true;
    }
    // Rearms the deadline saved by query() instead of a fresh one. A cursor left open past that
    // time can therefore fail on a later fetch.
    const CallClock clock(*m_owner.d, m_deadline);
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    // Set on failure too. Stepping a finished statement again would make SQLite run the query from
    // the start.
    m_done = true;
    if (rc == SQLITE_DONE) {
        sqlite3_reset(m_stmt); // ends the read at once
        return false;
    }
    // The message is read before the reset, while the connection still describes this failure.
    const QString message = oracleMessage(sqlite3_db_handle(m_stmt));
    sqlite3_reset(m_stmt);
    throw db::DatabaseError(message);
}

CellType ResultCursor::type(int i) const {
    if (!m_stmt)
        return CellType::Null;
    switch (sqlite3_column_type(m_stmt, i)) {
    case SQLITE_INTEGER:
        return CellType::Integer;
    case SQLITE_FLOAT:
        return CellType::Float;
    case SQLITE_NULL:
        return CellType::Null;
    default:
        // An empty text counts as null, as in Oracle, so '' and NULL look alike to the caller.
        // Blobs also come through this branch.
        return sqlite3_column_bytes(m_stmt, i) == 0 ? CellType::Null : CellType::Text;
    }
}

// SQLite converts where needed: NULL gives 0, and a text such as '12abc' gives 12.
qint64 ResultCursor::toInt64(int i) const {
    return m_stmt ? sqlite3_column_int64(m_stmt, i) : 0;
}

double ResultCursor::toDouble(int i) const {
    return m_stmt ? sqlite3_column_double(m_stmt, i) : 0.0;
}

QString ResultCursor::toText(int i) const {
    switch (type(i)) {
    case CellType::Null:
        return {};
    case CellType::Integer:
        return QString::number(sqlite3_column_int64(m_stmt, i));
    case CellType::Float:
        // Uses the fewest digits that read back as the same double, so 0.1 becomes "0.1" and not a
        // long tail of digits.
        return QString::number(sqlite3_column_double(m_stmt, i), 'g', QLocale::FloatingPointShortest);
    case CellType::Text:
        break;
    }
    // The text is fetched before its length, because fetching may convert the value and the length
    // must describe the converted form.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, i));
    return QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, i));
}

QVariant ResultCursor::value(int i) const {
    return m_stmt ? columnValue(m_stmt, i) : QVariant();
}

// --- EmbeddedDatabase --------------------------------------------------------------------------------

EmbeddedDatabase::EmbeddedDatabase() : d(std::make_unique<Private>()) {}

// Defined here because destroying d needs the complete Private type, whose own destructor closes
// the connection.
EmbeddedDatabase::~EmbeddedDatabase() = default;

namespace {

// A message when the file is an SQLite file cut short (an interrupted copy); empty otherwise. The header
// gives the page size and count, so the length the file must at least have.
QString truncation(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray header = f.read(100);
    if (!header.startsWith(QByteArrayView("SQLite format 3\0", 16)))
        return {};
    // The least a file with this signature must have: its header. A file cut at 50 bytes is
    // reported as 50 of 100.
    qint64 expected = 100;
    if (header.size() == 100) {
        // A plain char may be signed, and a byte from 0x80 up would then turn negative and spoil
        // the shifts.
        const auto byte = [&header](int i) { return qint64(static_cast<unsigned char>(header[i])); };
        // Header numbers are big-endian. Page size bytes 10 00 (hex) mean 4096, so with a page
        // count of 10 the file must have at least 40960 bytes.
        const qint64 pageSize = byte(16) << 8 | byte(17);
        const qint64 pages = byte(28) << 24 | byte(29) << 16 | byte(30) << 8 | byte(31);
        // 65536 does not fit in two bytes, so the file format writes it as 1.
        expected = (pageSize == 1 ? 65536 : pageSize) * pages;
    }
    if (f.size() >= expected)
        return {};
    return QStringLiteral("O banco de dados do host %1 está incompleto: o arquivo tem %2 bytes e deveria ter "
                          "%3 (cópia interrompida ou arquivo truncado).")
        .arg(nativePath(path))
        .arg(f.size())
        .arg(expected);
}

// The SQLite code of a failure: the connection's, or (once another statement has been finalised since)
// the code whose standard text the message is.
int failureCode(sqlite3* db, const QString& message) {
    const int code = sqlite3_extended_errcode(db);
    if (code != SQLITE_OK)
        return code;
    // The message is compared with SQLite's standard text for each code. SQLITE_OK at the end
    // means unknown, which openProblem() treats as not being about the file.
    for (const int candidate : {SQLITE_CORRUPT, SQLITE_NOTADB, SQLITE_FULL, SQLITE_CANTOPEN, SQLITE_READONLY,
                                SQLITE_IOERR, SQLITE_PERM})
        if (message == QLatin1String(sqlite3_errstr(candidate)))
            return candidate;
    return SQLITE_OK;
}

// What keeps the file from being used, in the user's words, from the error SQLite met while opening it;
// empty when the error is not about the file (a wrong password, a busy database).
QString openProblem(sqlite3* db, const QString& path, const QString& message) {
    const int code = failureCode(db, message);
    const int system = sqlite3_system_errno(db);
    const QString file = nativePath(path);
    const QFileInfo info(path);
    const auto readOnly = [&] {
        // The folder is looked at first: a writable file in a folder without write permission
        // still fails, since the side files cannot be created there.
        if (!QFileInfo(info.absolutePath()).isWritable())
            return QStringLiteral(
                       "A pasta %1 não permite gravação: o banco de dados do host %2 precisa criar "
                       "nela os arquivos %3-wal e %3-shm.")
                .arg(nativePath(info.absolutePath()), file, info.fileName());
        return QStringLiteral("O banco de dados do host %1 não permite gravação (arquivo somente leitura).")
            .arg(file);
    };
    // A truncated file also shows up as corrupt, so the more exact message about missing bytes is
    // tried first.
    const auto damaged = [&] {
        const QString cut = truncation(path);
        if (!cut.isEmpty())
            return cut;
        return QStringLiteral("O banco de dados do host %1 está corrompido; restaure-o de uma cópia de "
                              "segurança.")
            .arg(file);
    };
    const auto full = [&] {
        return QStringLiteral("Não há espaço livre no disco para abrir o banco de dados do host %1.")
            .arg(file);
    };
    const bool noSpace = system == ENOSPC || system == EDQUOT;
    // The low byte is the primary code, so every extended variant of an error lands in the same
    // case.
    switch (code & 0xff) {
    case SQLITE_NOTADB:
        return QStringLiteral("O arquivo %1 não é um banco de dados do host.").arg(file);
    case SQLITE_CORRUPT:
        return damaged();
    case SQLITE_FULL:
        return full();
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
        return noSpace ? full() : readOnly();
    case SQLITE_IOERR:
        // Compares the extended code. A short read means that the file ended before the data
        // SQLite expected, so this is damage and not a device error.
        if (code == SQLITE_IOERR_SHORT_READ)
            return damaged();
        if (noSpace)
            return full();
        if (system == EROFS || system == EACCES || system == EPERM)
            return readOnly();
        return QStringLiteral("Erro de leitura ou gravação no banco de dados do host %1: %2")
            .arg(file, QString::fromUtf8(sqlite3_errstr(code)));
    default:
        return {};
    }
}

} // namespace

// Checks in stages, so that each failure gets its own message: the file exists, SQLite can open
// it, it carries the stamp, its schema version matches, and the login succeeds. The connection is
// returned only after all of them.
std::unique_ptr<EmbeddedDatabase> EmbeddedDatabase::open(const QString& path, const QString& user,
                                                         const QString& password) {
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        fail(QStringLiteral("O banco de dados do host não foi encontrado: %1").arg(nativePath(path)));
    std::unique_ptr<EmbeddedDatabase> database(new EmbeddedDatabase);
    Private& p = *database->d;
    // Never SQLITE_OPEN_CREATE: a missing file must stay missing.
    p.openFile(path, SQLITE_OPEN_READWRITE);
    // A file SQLite cannot use (damaged, on a full disk, in a read-only folder) says why.
    const auto explained = [&p, &path](const db::DatabaseError& e) {
        // Reads the error state of the live connection, so it has to run before the database
        // object is destroyed. Errors that do not concern the file pass through unchanged.
        const QString problem = openProblem(p.db, path, e.message());
        return problem.isEmpty() ? e : db::DatabaseError(problem);
    };
    int applicationId = 0;
    QString version;
    try {
        {
            SqliteStatement stamp(p.db, QStringLiteral("PRAGMA application_id"));
            applicationId = stamp.step() ? stamp.value(0).toInt() : 0;
        }
        // Another program's SQLite file would have no HOSTDB_INFO, and the query would fail with a
        // missing-table error. Testing the stamp first leads to the clearer message below.
        if (applicationId == kApplicationId) {
            SqliteStatement stored(
                p.db, QStringLiteral("SELECT VALUE FROM HOSTDB_INFO WHERE NAME = 'SCHEMA_VERSION'"));
            if (stored.step())
                version = stored.value(0).toString();
        }
    } catch (const db::DatabaseError& e) {
        throw explained(e);
    }
    if (applicationId != kApplicationId || version.isEmpty()) {
        const QString cut = truncation(path);
        fail(cut.isEmpty()
                 ? QStringLiteral("O arquivo %1 não é um banco de dados do host.").arg(nativePath(path))
                 : cut);
    }
    // A version that is not a number converts to 0 and is refused here as well.
    if (version.toInt() != kSchemaVersion)
        fail(QStringLiteral(
                 "O banco de dados do host %1 tem a versão de esquema %2; esta versão do programa usa a %3.")
                 .arg(nativePath(path), version)
                 .arg(kSchemaVersion));
    try {
        p.configure();
        p.session = HostAccounts(p.db).logIn(user, password);
    } catch (const db::DatabaseError& e) {
        // Oracle-style errors already speak to the user, so they go on as they are; the rest may
        // come from the file and are explained.
        if (e.message().startsWith(QLatin1String("ORA-")))
            throw;
        throw explained(e);
    }
    return database;
}

std::unique_ptr<EmbeddedDatabase> EmbeddedDatabase::create(const QString& path) {
    if (QFileInfo::exists(path))
        fail(QStringLiteral(
                 "O arquivo %1 já existe; um banco de dados do host novo precisa de um arquivo novo.")
                 .arg(nativePath(path)));
    // Sorted by name, and run in that order below, so a script that relies on objects from another
    // must sort after it.
    const QStringList files =
        QDir(QStringLiteral(":/hostdb/schema")).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    if (files.isEmpty())
        fail(QStringLiteral("O esquema do banco de dados do host não está embutido no programa."));

    // Owner-only from its first byte: it holds password hashes and web-service passwords. SQLite gives
    // the -wal and -shm files the main file's permissions.
    QFile created(path);
    // NewOnly fails if the file has appeared since the check above. This happens outside the try
    // block, so the cleanup cannot delete a file that someone else created.
    if (!created.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                      QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        fail(QStringLiteral("Não foi possível criar o banco de dados do host %1: %2")
                 .arg(nativePath(path), created.errorString()));
    // Closed before SQLite opens the file: on POSIX systems, closing another descriptor of the
    // same file would drop the locks SQLite holds.
    created.close();
    std::unique_ptr<EmbeddedDatabase> database(new EmbeddedDatabase);
    Private& p = *database->d;
    try {
        p.openFile(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        // WAL: readers never wait for the writer (owner and user connections side by side in the tests
        // and the demo), and a commit costs one sync instead of two.
        execSql(p.db, QStringLiteral("PRAGMA journal_mode = WAL"));
        // The session becomes the owner directly, without a login, because a new file has no
        // accounts yet.
        p.session.user = kOwnerUser;
        p.session.owner = true;
        p.session.roleEnabled = true;
        // Must come before BEGIN, since SQLite ignores or refuses some of these settings inside a
        // transaction.
        p.configure();
        // Schema, checks, version and stamp are committed together, so the stamp cannot be in the
        // file without its schema.
        execSql(p.db, QStringLiteral("BEGIN"));
        ColumnChecks checks;
        for (const QString& file : files) {
            QFile resource(QStringLiteral(":/hostdb/schema/") + file);
            if (!resource.open(QIODevice::ReadOnly))
                fail(QStringLiteral("Não foi possível ler o esquema %1.").arg(file));
            const QString text = QString::fromUtf8(resource.readAll());
            try {
                execSql(p.db, text);
            } catch (const db::DatabaseError& e) {
                fail(QStringLiteral("Erro no esquema %1: %2").arg(file, e.message()));
            }
            checks.readSchemaFile(text);
        }
        // Runs after the loop, when the checks have read every schema file and all the tables
        // exist.
        checks.install(p.db);
        SqliteStatement info(p.db, QStringLiteral("INSERT INTO HOSTDB_INFO (NAME, VALUE) VALUES (?1, ?2)"));
        info.bind(1, QStringLiteral("SCHEMA_VERSION")).bind(2, kSchemaVersion).run();
        // SQLite refuses new values on a statement that has not been reset, and this one is used
        // twice.
        info.reset();
        info.bind(1, QStringLiteral("CREATED"))
            .bind(2, QDateTime::currentDateTime().toString(Qt::ISODate))
            .run();
        execSql(p.db, QStringLiteral("PRAGMA application_id = %1").arg(kApplicationId));
        execSql(p.db, QStringLiteral("COMMIT"));
    } catch (...) {
        // Closed first, because Windows does not delete a file that is open. The empty suffix
        // below stands for the database file itself.
        p.close();
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            QFile::remove(path + QLatin1String(suffix));
        throw;
    }
    return database;
}

std::unique_ptr<ResultCursor> EmbeddedDatabase::query(const QString& oracleSql, const Binds& binds) {
    checkStatementText(oracleSql);
    const CallClock clock(*d);
    switch (classify(oracleSql)) {
    case StatementKind::Sql:
        break;
    default:
        // Role changes, transaction control and blocks have no rows, so the caller gets a finished
        // cursor instead of an error.
        execute(oracleSql, binds);
        return std::make_unique<ResultCursor>(nullptr, *this);
    }
    d->requireRole();
    QString key;
    sqlite3_stmt* stmt = d->prepare(oracleSql, &key);
    // From here the cursor owns the statement. If binding or the first step throws, its destructor
    // returns the statement to the cache, which is why the key is set at once.
    auto cursor = std::make_unique<ResultCursor>(stmt, *this);
    cursor->m_cacheKey = key;
    // Copied because the clock of this call disarms the shared deadline on return, while later
    // fetches still have to count against it.
    cursor->m_deadline = d->deadline;
    d->bindAll(stmt, binds);
    // Taking the first step now makes execution errors surface here and not at the first next().
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        cursor->m_rowPending = true;
    } else if (rc == SQLITE_DONE) {
        cursor->m_done = true;
        // Ends the read at once, so an empty result does not hold a read lock for as long as the
        // cursor lives.
        sqlite3_reset(stmt);
    } else {
        fail(oracleMessage(d->db));
    }
    return cursor;
}

qint64 EmbeddedDatabase::execute(const QString& oracleSql, const Binds& binds) {
    checkStatementText(oracleSql);
    const CallClock clock(*d);
    switch (classify(oracleSql)) {
    // No role check here: this is the statement that a user without the role needs in order to
    // enable it.
    case StatementKind::SetRole:
        HostAccounts(d->db).setRole(d->session, oracleSql);
        return 0;
    case StatementKind::Commit:
        d->requireRole();
        d->commitTransaction();
        return 0;
    case StatementKind::Rollback:
        d->requireRole();
        d->rollbackTransaction();
        return 0;
    case StatementKind::Block:
        d->requireRole();
        d->runBlock(oracleSql, binds);
        return 0;
    case StatementKind::Sql:
        break;
    }
    d->requireRole();
    return d->runSql(oracleSql, binds);
}

void EmbeddedDatabase::begin() {
    if (inTransaction())
        fail(QStringLiteral("Já existe uma transação aberta nesta conexão."));
    // IMMEDIATE: the write lock is taken now, so a save never fails halfway on a busy database.
    execSql(d->db, QStringLiteral("BEGIN IMMEDIATE"));
}

void EmbeddedDatabase::commit() {
    d->commitTransaction();
}

void EmbeddedDatabase::rollback() {
    d->rollbackTransaction();
}

bool EmbeddedDatabase::inTransaction() const {
    return sqlite3_get_autocommit(d->db) == 0;
}

QString EmbeddedDatabase::translate(const QString& oracleSql) {
    return d->translate(oracleSql);
}

// A reference to the live session; changes made through it affect the next role or owner check.
HostSession& EmbeddedDatabase::session() {
    return d->session;
}

sqlite3* EmbeddedDatabase::handle() const {
    return d->db;
}

// Negative values become 0, which means no limit. A call already running and cursors already open
// keep the deadline they have.
void EmbeddedDatabase::setStatementTimeLimit(int milliseconds) {
    d->timeLimitMs = std::max(0, milliseconds);
}

int EmbeddedDatabase::statementTimeLimit() const {
    return d->timeLimitMs;
}

// Applies to every connection in the process. Raising the flag keeps the default from replacing
// this value when a connection is opened later; 0 or less removes the limit.
void EmbeddedDatabase::setMemoryLimit(qint64 bytes) {
    memoryLimitSet = true;
    sqlite3_hard_heap_limit64(std::max<qint64>(0, bytes));
}

void EmbeddedDatabase::createUser(const QString& user, const QString& password, bool noInsert, bool noUpdate,
                                  bool noDelete) {
    d->requireOwner();
    HostAccounts(d->db).createUser(user, password, noInsert, noUpdate, noDelete);
}

void EmbeddedDatabase::restrictUserToCompanies(const QString& user, const std::vector<int>& companies) {
    d->requireOwner();
    HostAccounts(d->db).restrictUserToCompanies(user, companies);
}

void EmbeddedDatabase::setRolePassword(const QString& role, const QString& password) {
    d->requireOwner();
    HostAccounts(d->db).setRolePassword(role, password);
}

// Stores one step before the start, so adding the increment once gives the first value: start 1 by
// 1 stores 0, and start 100 by -10 stores 110. An increment of zero is refused, as the sequence
// would never advance.
void EmbeddedDatabase::createSequence(const QString& name, qint64 start, qint64 increment) {
    d->requireOwner();
    const QString upper = name.trimmed().toUpper();
    if (!isObjectName(upper) || increment == 0)
        fail(QStringLiteral("Sequência inválida: %1").arg(name));
    SqliteStatement exists(d->db, QStringLiteral("SELECT 1 FROM HOSTDB_SEQUENCE WHERE NAME = ?1"));
    exists.bind(1, upper);
    if (exists.step())
        fail(QStringLiteral("ORA-00955: name is already used by an existing object"));
    SqliteStatement(d->db, QStringLiteral("INSERT INTO HOSTDB_SEQUENCE (NAME, LAST_NUMBER, INCREMENT_BY) "
                                          "VALUES (?1, ?2, ?3)"))
        .bind(1, upper)
        .bind(2, start - increment)
        .bind(3, increment)
        .run();
}

// Days since 30 December 1899 in local time, with the time of day as a fraction: noon on 1 January
// 1900 is 2.5. Earlier dates give negative numbers.
double toDayNumber(const QDateTime& dt) {
    const QDateTime local = dt.toLocalTime();
    return double(QDate(1899, 12, 30).daysTo(local.date())) +
           local.time().msecsSinceStartOfDay() / 86400000.0;
}

QDateTime fromDayNumber(double days) {
    // Oracle's date range; anything beyond is no date (and out of range of the casts below).
    static const double first = double(QDate(1899, 12, 30).daysTo(QDate(-4712, 1, 1)));
    // The extra day keeps every time of 31 December 9999 inside the range, while midnight after it
    // is outside.
    static const double last = double(QDate(1899, 12, 30).daysTo(QDate(9999, 12, 31))) + 1;
    // Written as a negation so that NaN, which fails every comparison, is also turned away.
    if (!(days >= first && days < last))
        return {};
    // Rounds down for negative numbers too, so the fraction stays positive: -0.25 splits into day
    // -1 and 0.75, which is 18:00 on 29 December 1899.
    const double whole = std::floor(days);
    qint64 seconds = std::llround((days - whole) * 86400.0);
    QDate date = QDate(1899, 12, 30).addDays(qint64(whole));
    // Rounding can reach a full day: 2.999999 leaves 86399.91 seconds, which becomes 86400. QTime
    // would wrap that to midnight of the same date, a day too early, so the date moves on to 2
    // January 1900.
    if (seconds >= 86400) {
        date = date.addDays(1);
        seconds -= 86400;
    }
    return QDateTime(date, QTime(0, 0).addSecs(int(seconds)));
}

} // namespace hostdb
