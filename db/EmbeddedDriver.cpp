/*
 * Adapts the embedded host database to the Driver and Cursor interfaces. open() strips the name
 * prefix, applies the limits and keeps the database object; statements and transaction calls then
 * reach it through need(), which throws while none is held. Query results are wrapped in a cursor
 * that forwards cell reads and answers column types from a list built once.
 */
#include "EmbeddedDriver.h"

#include "DatabaseError.h"
#include "hostdb/EmbeddedDatabase.h"

namespace db {

namespace {

class EmbeddedCursor final : public Cursor {
public:
    // Works out the types up front, so columnType() is a plain lookup; a declaration that is not
    // recognised becomes Unknown.
    explicit EmbeddedCursor(std::unique_ptr<hostdb::ResultCursor> c) : m_c(std::move(c)) {
        const int n = m_c->columnCount();
        m_types.reserve(n);
        for (int i = 0; i < n; ++i)
            m_types.push_back(typeFromOracleDeclaration(m_c->columnDeclType(i)));
    }
    int columnCount() const override { return m_c->columnCount(); }
    QString columnName(int i) const override { return m_c->columnName(i); }
    TypeInfo columnType(int i) const override { return m_types[i]; }
    bool next() override { return m_c->next(); }
    CellKind kind(int i) const override {
        switch (m_c->type(i)) {
        case hostdb::CellType::Null:
            return CellKind::Null;
        case hostdb::CellType::Integer:
            return CellKind::Integer;
        case hostdb::CellType::Float:
            return CellKind::Float;
        case hostdb::CellType::Text:
            return CellKind::Text;
        }
        return CellKind::Null;
    }
    qint64 toInt64(int i) const override { return m_c->toInt64(i); }
    double toDouble(int i) const override { return m_c->toDouble(i); }
    QString toText(int i) const override { return m_c->toText(i); }

private:
    std::unique_ptr<hostdb::ResultCursor> m_c;
    std::vector<TypeInfo> m_types;
};

hostdb::Binds toBinds(const Params& params) {
    hostdb::Binds binds;
    binds.reserve(params.size());
    for (const auto& [name, value] : params)
        binds.emplace_back(name, value);
    return binds;
}

} // namespace

// Constructor and destructor are defined here because the header only forward-declares
// EmbeddedDatabase, and unique_ptr needs the complete type to delete it.
EmbeddedDriver::EmbeddedDriver() = default;
EmbeddedDriver::~EmbeddedDriver() = default;

void EmbeddedDriver::open(const ConnectionSettings& settings) {
    // Cuts by length without checking the prefix: "embedded:sales.db" gives "sales.db". The name
    // must already have passed isEmbeddedDatabaseName().
    const QString path = settings.database.mid(kEmbeddedPrefix.size());
    // Set on the class, not on one database object, and before the open; a negative value skips
    // the call.
    if (settings.memoryLimitBytes >= 0)
        hostdb::EmbeddedDatabase::setMemoryLimit(settings.memoryLimitBytes);
    m_db = hostdb::EmbeddedDatabase::open(path, settings.userName, settings.password);
    if (settings.statementTimeLimitMs >= 0)
        m_db->setStatementTimeLimit(settings.statementTimeLimitMs);
}

void EmbeddedDriver::close() {
    m_db.reset();
}

bool EmbeddedDriver::isOpen() const {
    return m_db != nullptr;
}

// Turns use before open() or after close() into a DatabaseError instead of a null dereference.
static hostdb::EmbeddedDatabase& need(const std::unique_ptr<hostdb::EmbeddedDatabase>& db) {
    if (!db)
        throw DatabaseError(QStringLiteral("A conexão com o banco de dados não está aberta."));
    return *db;
}

std::unique_ptr<Cursor> EmbeddedDriver::query(const QString& sql, const Params& params) {
    return std::make_unique<EmbeddedCursor>(need(m_db).query(sql, toBinds(params)));
}

qint64 EmbeddedDriver::execute(const QString& sql, const Params& params) {
    return need(m_db).execute(sql, toBinds(params));
}

void EmbeddedDriver::begin() {
    need(m_db).begin();
}
void EmbeddedDriver::commit() {
    need(m_db).commit();
}
void EmbeddedDriver::rollback() {
    need(m_db).rollback();
}
// Answers false on a closed driver, where the calls above throw.
bool EmbeddedDriver::inTransaction() const {
    return m_db && m_db->inTransaction();
}

} // namespace db
