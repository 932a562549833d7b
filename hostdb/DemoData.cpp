/*
 * Fills the embedded database with a made-up group of food companies and creates the accounts to
 * log in with. loadDemoData checks its input, runs DemoLoader inside one LoadTransaction, commits,
 * and then sets up the role and users. DemoLoader writes table after table through Insert, which
 * binds rows of Cell values to a prepared statement. Ids are computed from fixed bases and
 * formulas instead of being looked up, so rows in different tables, and the settings in
 * kDemoSettings, agree only while those formulas stay in step. Random values come from one
 * DemoRandom whose state runs through the whole load.
 */
#include "DemoData.h"

#include "EmbeddedDatabase.h"
#include "db/DatabaseError.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QRandomGenerator>
#include <QStringList>
#include <QTime>
#include <algorithm>
#include <array>
#include <initializer_list>
#include <memory>
#include <sqlite3.h>
#include <vector>

namespace hostdb {

namespace {

// The same scale gives the same rows on every machine: our own generator, fixed seed.
class DemoRandom {
public:
    // The seed is the whole starting state, so two objects with the same seed deliver the same
    // sequence of draws.
    explicit DemoRandom(quint64 seed) : m_state(seed) {}
    // A linear congruential step modulo 2^64: the unsigned multiplication and addition wrap by
    // definition. The low bits of such a generator repeat after short periods, so the top ones are
    // returned. Shifting by 33 leaves 31 bits, hence a result below 2^31 that also fits a signed
    // int.
    quint32 next() {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<quint32>(m_state >> 33);
    }
    // Returns a value from 0 to n - 1: a draw of 1234567 with n = 200 gives 167. For n of 0 or
    // less it returns 0 without drawing, which avoids a division by zero and leaves the state
    // where it was.
    int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<quint32>(n)); }
    // Takes one draw and returns a reference into the array, so nothing is copied. The array needs
    // at least one element, because below(0) would still give index 0. Adding an entry to a picked
    // array changes which items later loads choose, even for the same draws.
    template <typename T, std::size_t N> const T& pick(const std::array<T, N>& items) {
        return items[static_cast<std::size_t>(below(static_cast<int>(N)))];
    }

private:
    // Advances with each draw, so a value depends on how many draws came before it. An extra draw
    // in the middle of the load shifts the random values that follow.
    quint64 m_state;
};

// One value of a row; an empty text is stored as NULL, as Oracle does.
class Cell {
public:
    // The constructors are implicit, so a braced list that mixes numbers, texts and nullptr
    // converts straight into the cells of Insert::row. A nullptr literal selects this one and
    // leaves the kind at Null.
    Cell(std::nullptr_t) {}
    // The int overload is needed next to qint64 and double: without it an int argument would
    // convert equally well to either and the call would be ambiguous. A literal 0 matches it
    // exactly, so it is stored as the number 0 and not taken for a null pointer.
    Cell(int v) : m_kind(Kind::Integer), m_int(v) {}
    Cell(qint64 v) : m_kind(Kind::Integer), m_int(v) {}
    Cell(double v) : m_kind(Kind::Real), m_real(v) {}
    Cell(const char* v) : Cell(QString::fromUtf8(v)) {}
    // Decides the kind from the text itself: an empty or null QString becomes Null, while "0" is a
    // real text. The const char* constructor above ends up here too, so literals follow the same
    // rule.
    Cell(const QString& v) : m_kind(v.isEmpty() ? Kind::Null : Kind::Text), m_text(v.toUtf8()) {}

    // Binds the value to one parameter of a statement and hands back SQLite's result code for the
    // caller to check. The index counts from 1, as SQLite numbers its parameters. Integers and
    // reals keep separate bind calls, so 2 and 2.5 reach SQLite with different storage types.
    int bind(sqlite3_stmt* stmt, int index) const {
        switch (m_kind) {
        case Kind::Integer:
            return sqlite3_bind_int64(stmt, index, m_int);
        case Kind::Real:
            return sqlite3_bind_double(stmt, index, m_real);
        case Kind::Text:
            // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the statement does
            // not depend on how long this Cell lives. The length is the number of UTF-8 bytes,
            // which is larger than the number of characters for accented text.
            return sqlite3_bind_text(stmt, index, m_text.constData(), static_cast<int>(m_text.size()),
                                     SQLITE_TRANSIENT);
        case Kind::Null:
            break;
        }
        return sqlite3_bind_null(stmt, index);
    }

private:
    // Tells which of m_int, m_real and m_text holds the value; the other members keep their
    // defaults and mean nothing. A new kind needs a case in bind(), or it would be stored as NULL
    // by the call after the switch.
    enum class Kind { Null, Integer, Real, Text };
    Kind m_kind = Kind::Null;
    qint64 m_int = 0;
    double m_real = 0;
    QByteArray m_text;
};

// Lets a unique_ptr own the statement, so it is finalized when its Insert goes out of scope, also
// when an exception passes through. A connection cannot be closed cleanly while statements on it
// are still open.
struct StatementDeleter {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Throws with SQLite's own message added to the given context. sqlite3_errmsg describes the latest
// call on the connection, so this must run right after the failed call, before anything else uses
// the same handle.
[[noreturn]] void fail(sqlite3* db, const QString& what) {
    throw db::DatabaseError(
        QStringLiteral("Demo data: %1: %2").arg(what, QString::fromUtf8(sqlite3_errmsg(db))));
}

// A prepared INSERT re-used for every row of one table (bulk loads stay fast).
class Insert {
public:
    // Builds the statement once from the column list, with one question mark per column: three
    // columns of CAMARA give "INSERT INTO CAMARA (ID_CAMARA,DESCRICAO,ATIVO) VALUES (?,?,?)".
    // Table and column names cannot be bound as parameters and are pasted in as they stand, so
    // they have to be fixed names from the code, never data.
    Insert(sqlite3* db, const QString& table, const QStringList& columns) : m_db(db), m_table(table) {
        QStringList marks;
        for (qsizetype i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        const QByteArray sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(table, columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')))
                                   .toUtf8();
        sqlite3_stmt* stmt = nullptr;
        // SQLITE_PREPARE_PERSISTENT tells SQLite that the statement will be kept and used many
        // times. An unknown table or column already shows up here, so a mistyped name stops the
        // load before the first row of that table.
        if (sqlite3_prepare_v3(db, sql.constData(), -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) !=
            SQLITE_OK)
            fail(db, table);
        m_stmt.reset(stmt);
        // Kept to compare with the length of each row later on.
        m_columns = static_cast<int>(columns.size());
    }

    // Both public overloads pass a pointer range to the private one. The initializer list serves
    // rows written out in the code; the vector serves parameters(), whose column count comes from
    // a table.
    void row(std::initializer_list<Cell> cells) { row(cells.begin(), cells.end()); }
    void row(const std::vector<Cell>& cells) { row(cells.data(), cells.data() + cells.size()); }

private:
    // Binds, runs and resets the statement for one row. The count is checked first because SQLite
    // reads an unbound parameter as NULL: a row that is one value short would otherwise go in with
    // an empty last column. The order of the cells must follow the column list given to the
    // constructor, which nothing checks.
    void row(const Cell* first, const Cell* last) {
        if (static_cast<int>(last - first) != m_columns)
            throw db::DatabaseError(QStringLiteral("Demo data: %1: wrong number of values").arg(m_table));
        // SQLite parameters start at 1, so the first cell goes to index 1 and the last to
        // m_columns.
        int index = 1;
        for (const Cell* cell = first; cell != last; ++cell) {
            if (cell->bind(m_stmt.get(), index++) != SQLITE_OK)
                fail(m_db, m_table);
        }
        // An INSERT yields no rows, so SQLITE_DONE is the one good outcome. Anything else, such as
        // a violated constraint or an error raised by a trigger, ends in an exception that unwinds
        // to LoadTransaction and rolls the load back.
        if (sqlite3_step(m_stmt.get()) != SQLITE_DONE)
            fail(m_db, m_table);
        // Resetting makes the statement ready to run again but keeps its bindings; clearing them
        // as well releases the copied texts and stops a value of this row from reaching the next.
        sqlite3_reset(m_stmt.get());
        sqlite3_clear_bindings(m_stmt.get());
    }

    // Borrowed, not owned: it serves for the error message and has to stay open as long as the
    // Insert exists.
    sqlite3* m_db;
    QString m_table;
    StatementPtr m_stmt;
    int m_columns = 0;
};

// Runs SQL that returns no rows the caller needs. On failure the first 60 characters of the
// statement go into the message, enough to tell which one it was without printing a long text.
void exec(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(db, QString::fromUtf8(sql).left(60));
}

// Rolls the load back unless it reached the end.
class LoadTransaction {
public:
    // Opens the transaction at construction. If begin() throws, the object never comes into being
    // and its destructor does not run, so no rollback is tried for a transaction that was not
    // opened.
    explicit LoadTransaction(EmbeddedDatabase& db) : m_db(db) { m_db.begin(); }
    // Runs on normal exit and while an exception unwinds. An error from rollback() is swallowed
    // because a destructor that throws ends the program, and it would hide the error that caused
    // the rollback.
    ~LoadTransaction() {
        if (!m_done) {
            try {
                m_db.rollback();
            } catch (...) {
            }
        }
    }
    // A copy would end the same transaction a second time when it is destroyed, so copying is
    // ruled out.
    LoadTransaction(const LoadTransaction&) = delete;
    LoadTransaction& operator=(const LoadTransaction&) = delete;
    // m_done is set after commit() has returned. If commit() throws, the flag is still false and
    // the destructor rolls back.
    void commit() {
        m_db.commit();
        m_done = true;
    }

private:
    EmbeddedDatabase& m_db;
    bool m_done = false;
};

// Pads with zeros on the left up to a least width: 42 with width 8 becomes "00000042". A longer
// number is not cut, so callers that need an exact length reduce the value first.
QString digitsOf(qint64 value, int width) {
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

// Modulo 11 check digit as used by both Brazilian tax numbers. Weights fall by one per digit down
// to 2 and then start again at maxWeight. For "200001310001" with 5 and 9 the weights are
// 5,4,3,2,9,8,7,6,5,4,3,2 and the sum is 47; 47 % 11 is 3, so the digit is 11 - 3 = 8.
int checkDigit(const QString& digits, int firstWeight, int maxWeight) {
    int sum = 0;
    int weight = firstWeight;
    for (QChar c : digits) {
        sum += c.digitValue() * weight;
        weight = weight == 2 ? maxWeight : weight - 1;
    }
    const int rest = sum % 11;
    // Remainders 0 and 1 would give 11 and 10, which do not fit in one digit; the rule sets them
    // to 0.
    return rest < 2 ? 0 : 11 - rest;
}

// A valid CNPJ (14 digits): 8 digits of root, 4 of establishment, 2 check digits.
QString cnpj(qint64 root, int establishment) {
    // The remainder keeps the root at 8 digits. The establishment is padded but not reduced, so it
    // has to stay below 10000; the callers here pass 1 to 3. Roots start from a different
    // ten-million range for each sort of partner, which keeps their numbers apart.
    QString base = digitsOf(root % 100000000, 8) + digitsOf(establishment, 4);
    base += QString::number(checkDigit(base, 5, 9));
    // The second digit is computed over 13 digits including the first one, so the two lines cannot
    // be swapped. Root 20000131 with establishment 1 gets 8 and then 6, which makes
    // 20000131000186, the number of carrier 1.
    base += QString::number(checkDigit(base, 6, 9));
    return base;
}

// A valid CPF (11 digits).
QString cpf(qint64 number) {
    // Nine digits are weighted 10 down to 2, and ten digits, with the first check digit added, 11
    // down to 2. The weights never run past 2 within the text, so the maxWeight argument has no
    // effect here, unlike in cnpj().
    QString base = digitsOf(number % 1000000000, 9);
    base += QString::number(checkDigit(base, 10, 10));
    base += QString::number(checkDigit(base, 11, 11));
    return base;
}

// A city and its state code, held as UTF-8 literals. The codes used in kCities also occur in
// kStates, from which the ESTADO table is written.
struct City {
    const char* name;
    const char* uf;
};

// The position matters as well as the content. Several loops index this table with a literal 24,
// and the two tax agencies take entries 0 and 14 because those lie in SC and GO, so a changed
// length or order has to be followed there.
constexpr std::array<City, 24> kCities{{{"Chapecó", "SC"},
                                        {"Concórdia", "SC"},
                                        {"Joinville", "SC"},
                                        {"Lajeado", "RS"},
                                        {"Passo Fundo", "RS"},
                                        {"Porto Alegre", "RS"},
                                        {"Caxias do Sul", "RS"},
                                        {"Cascavel", "PR"},
                                        {"Toledo", "PR"},
                                        {"Londrina", "PR"},
                                        {"Curitiba", "PR"},
                                        {"Campo Grande", "MS"},
                                        {"Dourados", "MS"},
                                        {"Rio Verde", "GO"},
                                        {"Goiânia", "GO"},
                                        {"Barretos", "SP"},
                                        {"Presidente Prudente", "SP"},
                                        {"Campinas", "SP"},
                                        {"São Paulo", "SP"},
                                        {"Uberlândia", "MG"},
                                        {"Belo Horizonte", "MG"},
                                        {"Cuiabá", "MT"},
                                        {"Rondonópolis", "MT"},
                                        {"Araguaína", "TO"}}};

// Combined with kGroupKinds by groupName(). Both lists are stepped together, and as 16 and 5 share
// no factor, a combination comes back after 80 groups, which is 240 companies.
constexpr std::array<const char*, 16> kGroupNames{
    "Vale do Taquari", "Serra Gaúcha",    "Boi Gordo",         "Pampa",
    "Cerrado",         "Araguaia",        "Oeste Catarinense", "Planalto",
    "Campos Gerais",   "Três Fronteiras", "Pantanal",          "Alto Uruguai",
    "Sertão",          "Vale Verde",      "Rio Grande",        "Coxilha"};
constexpr std::array<const char*, 5> kGroupKinds{"Frigorífico", "Alimentos", "Carnes", "Agroindustrial",
                                                 "Frigorífico e Distribuidora"};

// First and last names are combined by index for the sales agents, with a literal 12 as the
// length. kLastNames is also drawn from at random for the owner in a customer's legal name.
constexpr std::array<const char*, 12> kFirstNames{"João",   "Maria",     "José",    "Ana",
                                                  "Carlos", "Francisca", "Paulo",   "Luciana",
                                                  "Marcos", "Juliana",   "Antônio", "Patrícia"};
constexpr std::array<const char*, 12> kLastNames{"Silva",   "Santos",  "Oliveira", "Souza",
                                                 "Pereira", "Lima",    "Ferreira", "Almeida",
                                                 "Costa",   "Ribeiro", "Carvalho", "Gomes"};
// Customers draw a kind and a name from these two lists at random. Suppliers use kShopNames as
// well, by position and with a literal 14.
constexpr std::array<const char*, 10> kShopKinds{
    "Açougue",        "Supermercado", "Mercearia", "Churrascaria", "Restaurante",
    "Casa de Carnes", "Mercado",      "Hotel",     "Empório",      "Distribuidora de Alimentos"};
constexpr std::array<const char*, 14> kShopNames{
    "Boi Bravo", "São João",   "Bom Preço", "Gaúcho",     "Estrela",   "Central",  "Da Vila",
    "Nova Era",  "Santa Rita", "Primavera", "Pantaneiro", "Bom Corte", "Tradição", "Fogo de Chão"};

// boneIn drives three columns of a product at once: the wording "com Osso" or "sem Osso", the
// classification CCO or CXA, and the mean weight of 22.5 or 18.0.
struct Cut {
    const char* name;
    bool boneIn;
};
// Product i takes entry (i - 1) % 36, so the order decides which product gets which number. Entry
// 12, a cut with bone, becomes product 13, which childLists() puts into
// PARAMETRO_EXPEDICAO_TENDAL; moving entries would place another product there.
constexpr std::array<Cut, 36> kCuts{{{"Picanha Bovina", false},
                                     {"Alcatra Bovina", false},
                                     {"Contrafilé Bovino", false},
                                     {"Filé Mignon Bovino", false},
                                     {"Fraldinha Bovina", false},
                                     {"Maminha Bovina", false},
                                     {"Cupim Bovino", false},
                                     {"Patinho Bovino", false},
                                     {"Coxão Mole Bovino", false},
                                     {"Coxão Duro Bovino", false},
                                     {"Acém Bovino", false},
                                     {"Músculo Bovino", false},
                                     {"Costela Bovina Janela", true},
                                     {"Costela Bovina Ripa", true},
                                     {"Dianteiro Bovino", true},
                                     {"Traseiro Bovino Serrote", true},
                                     {"Ponta de Agulha Bovina", true},
                                     {"Ossobuco Bovino", true},
                                     {"Lombo Suíno", false},
                                     {"Pernil Suíno", false},
                                     {"Paleta Suína", false},
                                     {"Panceta Suína", false},
                                     {"Filé Mignon Suíno", false},
                                     {"Costela Suína", true},
                                     {"Bisteca Suína", true},
                                     {"Carré Suíno", true},
                                     {"Meia Carcaça Suína", true},
                                     {"Peito de Frango", false},
                                     {"Filé de Peito de Frango", false},
                                     {"Sassami de Frango", false},
                                     {"Coxa de Frango", true},
                                     {"Sobrecoxa de Frango", true},
                                     {"Asa de Frango", true},
                                     {"Coxinha da Asa de Frango", true},
                                     {"Frango Inteiro", true},
                                     {"Coração de Frango", false}}};
// Products run through the 36 cuts before they move to the next packing, so 36 * 6 = 216 products
// have different names before a series number has to be added.
constexpr std::array<const char*, 6> kPackings{"Resfriado Cx 20 kg",     "Congelado Cx 18 kg",
                                               "Embalado a Vácuo Peça",  "Congelado IQF Cx 12 kg",
                                               "Resfriado Bandeja 1 kg", "Congelado Granel Cx 25 kg"};

// Paired by position with the list of state names in materials(), so a code and its name must be
// added or moved at the same place in both.
constexpr std::array<const char*, 27> kStates{"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO",
                                              "MA", "MG", "MS", "MT", "PA", "PB", "PE", "PI", "PR",
                                              "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};

// Fixed identifiers the rows below refer to.
constexpr int kCarriers = 12;
// Supplier codes are 2000 + i, hence 2001 to 2030. kDemoSettings names 2005, 2011 and 2017, so the
// count cannot drop below 17 without leaving settings that point nowhere.
constexpr int kSuppliers = 30;
// Agent codes are 1 to 25. The settings use 1, 2, 3 and 5, and the region links wrap around at
// this number.
constexpr int kAgents = 25;
// All partners share the ENTIDADE table, so each sort has its own range of ids: carriers 1 to 12,
// suppliers 101 to 130, agents 501 to 525, other partners 901 to 908 and customers from 1001. A
// count raised beyond its gap would collide with the next range; customers come last because their
// number is open.
constexpr qint64 kSupplierEntityBase = 100;
constexpr qint64 kAgentEntityBase = 500;
constexpr qint64 kOtherEntityBase = 900;
constexpr qint64 kCustomerEntityBase = 1000;
// The visible code of an entity is its id plus this offset, so customer 1 has entity 1001 and code
// 11001.
constexpr qint64 kEntityCodeOffset = 10000;

// Ids that end in 4 are inactive, for instance 4, 104, 504 and 1004, so carriers, suppliers,
// agents and customers each include inactive entities. The entities that the settings and child
// lists refer to, such as 12 and 901, do not end in 4.
bool entityActive(qint64 id) {
    return id % 10 != 4;
}

// Companies form groups of three whose first member is the head: 1, 2 and 3 belong to 1, and 4, 5
// and 6 to 4. For company 6 it is 6 - 5 % 3 = 4. Numbers start at 1. The settings, the company
// names and the chart of accounts rely on this rule.
int headOf(int company) {
    return company - (company - 1) % 3;
}

// Goes through the head, so a head and its branches get the same name. Dividing the head by 3
// numbers the groups from 0: company 5 has head 4, 4 / 3 = 1, and so "Alimentos Serra Gaúcha".
QString groupName(int company) {
    return QStringLiteral("%1 %2").arg(QString::fromUtf8(kGroupKinds[static_cast<std::size_t>(
                                           (headOf(company) / 3) % static_cast<int>(kGroupKinds.size()))]),
                                       QString::fromUtf8(kGroupNames[static_cast<std::size_t>(
                                           (headOf(company) / 3) % static_cast<int>(kGroupNames.size()))]));
}

// Wraps toDayNumber for values given as separate parts. The time defaults to midnight, so a plain
// date needs three arguments.
double dayNumber(int year, int month, int day, int hour = 0, int minute = 0) {
    return toDayNumber(QDateTime(QDate(year, month, day), QTime(hour, minute)));
}

// How a setting of the sales parameters is stored: number, text, hour of the day (a fraction of a
// day, written "hh:mm"), date ("yyyy-mm-dd") or time of day held in a DATE ("hh:mm" on 30/12/1899).
enum SettingKind : char { N, T, H, D, C };

// One stored setting of a parameters row: the value of head companies and of branches (null when
// absent). "a|b|c" varies between companies (company c takes alternative (c - 1) mod count);
// "{c}" is the company's code and "{h}" its head's, so "{c}01" is the company's first warehouse.
struct DemoSetting {
    // Name of a column of PARAMETROS, used as it stands in the INSERT. Five further columns of
    // that table are not listed here, because parameters() computes them itself.
    const char* column;
    // Decides how the two texts below are turned into a value; see PreparedSetting::convert.
    SettingKind kind;
    // Text form for companies that are their own head, with alternatives separated by a bar.
    // Alternatives are chosen by company number and not by group number: with "2|3", company 1
    // takes 2 and company 4 takes 3, since (4 - 1) % 2 = 1.
    const char* head;
    const char* branch;
};

// The settings of a meat-processing and food-distribution group: registers referred to exist (see
// the loaders below), every rule of the validation before saving holds, and the switches of the
// routines run as database jobs stay unset (switching one on makes the first save create its job).
constexpr DemoSetting kDemoSettings[] = {
    {"ALTERA_COMISSAO_ITEM_PEDIDO", N, "0", "0"},
    {"PERCENTUAL_LIMITE_TROCA", N, "2|3", "1.5|2|1"},
    {"ALMOXARIFADO_PADRAO", N, "{c}01", "{c}01"},
    {"PEDIDO_TROCA_ROMANEIO", N, "0", "0"},
    {"UTILIZA_PESO_MINIMO", N, "1", "1"},
    {"TABELA_PRECO_ESTOQUE", N, "{c}1", "{c}1"},
    {"UTILIZA_CUSTO_TABELA", N, "0", "0"},
    {"EXIBE_OBS_DO_CLIENTE_PEDIDO", N, "1", "1"},
    {"DESCONTO_ABATIMENTO_BOLETO", N, "1", "1"},
    {"ATUALIZA_PRECO_MARGEM_COMISSAO", N, "0", "0"},
    {"BLOQUEIO_TABELA_PRECO", N, "1", "1"},
    {"CONDICAO_DESCONTO", T, "D", "C"},
    {"UTILIZA_CONTA_CORRENTE_ACORDO", N, "1", "0"},
    {"OBRIGA_INF_HORARIO_RECEBIMENTO", N, "1", "1"},
    {"LIMITA_DATA_ROMANEIO", N, "1", "1"},
    {"DIAS_DATA_ROMANEIO", N, "7|5|10", "7|5|10"},
    {"ATIVA_CONTROLE_LOG_ETIQUETA", N, "1", "1"},
    {"CATEGORIA_TRANSFERENCIA", N, "3", "3"},
    {"CATEGORIA_ENTRADA", N, "7", "7"},
    {"TRANSPORTADORA_TRANSFERENCIA", N, "12", "12"},
    {"OBRIG_INF_ADIC_PRE_CADASTRO", N, "1", "1"},
    {"OBRIGA_EMAIL_PRECADASTRO", N, "1", "1"},
    {"COTA_ESTOQUE_SEGMENTAR", T, "P", "R"},
    {"TIPO_VALIDACAO_COTA", T, "D", "D"},
    {"DEDUZIR_PED_CARTEIRA_COTA_DIA", N, "1", "1"},
    {"QTDE_INICIAL_SOB_CONSULTA", N, "500", "500"},
    {"QTDE_FINAL_SOB_CONSULTA", N, "2000", "2000"},
    {"FIFO_DESCONTAR_QTD_RESERVADA", N, "1", "1"},
    {"UTILIZA_ESTOQUE_RESERVADO", N, "1", "1"},
    {"SALDO_ESTOQUE_PEDIDO", N, "1", "1"},
    {"MODO_ESTOQUE_COMERCIAL", N, "2", "1"},
    {"PERCENTUAL_FRETE_PEDIDO", N, "0", "0"},
    {"HABILITA_CRITERIO_FATURAMENTO", N, "1", "1"},
    {"VALIDAR_GRUPO_ICMS_PEDIDO", N, "1", "1"},
    {"FILTRO_DIGITACAO_PEDIDO", T, "R", "R"},
    {"FILTRO_CATEGORIA_PEDIDO", N, "2", "2"},
    {"UTILIZA_LIMITE_CREDITO_RPL", N, "0", "1"},
    {"VALIDAR_TIPO_FRETE_ROMANEIO", N, "1", "1"},
    {"VALIDA_CLIENTE_DEV_ROMANEIO", N, "1", "1"},
    {"CORTE_AUTOMATICO_PEDIDO", N, "1", "1"},
    {"EMITIR_ALERTA_PEDIDO_PENDENTE", N, "1", "1"},
    {"EMITIR_ALERT_PEDIDO_DT_FUTURA", N, "1", "1"},
    {"BUSCA_ESPECIE_COBRANCA_VENDA", N, "1", "1"},
    {"ID_ESPECIE_COBRANCA_PADRAO", N, "2", "2"},
    {"TIPO_NOME_CLIENTE", T, "F", "F"},
    {"PED_EXIBIR_OBS_CORPO", N, "1", "1"},
    {"MODELO_IMPRESSAO_PEDIDO", T, "A", "A"},
    {"PED_EXIBIR_OBS_FATURAMENTO", N, "1", "1"},
    {"VALIDAR_DUPLICIDADE_PEDIDO", N, "1", "1"},
    {"CLIENTES_BLOQUEADOS_PEDIDOWEB", N, "1", "1"},
    {"OCULTA_VALOR_FATURAMENTO_WEB", N, "0", "1"},
    {"VISUALIZA_POPUP_ITENS", N, "1", "1"},
    {"BLOQ_ALTERACAO_UND_PEDIDOWEB", N, "1", "1"},
    {"VALIDA_LINHA_PROD_PEDIDO_WEB", N, "1", "1"},
    {"TABELA_PRECO_DESCENTRALIZADA", N, "1", "1"},
    {"GRAVA_PRECO_LIBERADO_TABELA", N, "1", "1"},
    {"RELACIONAR_ESTOQUE_TABELA", N, "1", "1"},
    {"LIBERAR_PRECO_ACORDO_QTDE_NEG", N, "0", "0"},
    {"UTILIZA_WORKFLOW_TABELA_PRECO", N, "1", "0"},
    {"ITEM_PEDIDO_ABAIXO_TABELA", N, "1", "1"},
    {"PERMITE_DESCONTO", N, "1", "1"},
    {"VENDA_LIBERADA", N, "1", "1"},
    {"PERMITE_ALTERAR_PRECO_VENDA", N, "0", "1"},
    {"SOBCONSULTA", N, "0", "0"},
    {"FORMA_APURACAO_VOLUME_VENDIDO", N, "0", "0"},
    {"INSERE_PRODUTO_BASE", N, "1", "1"},
    {"EXCLUI_PRODUTO_BASE", N, "0", "0"},
    {"CODIGO_INDICE_TAXA_CUSTO", N, "1", "1"},
    {"CONSULTA_SINTEGRA", N, "1", "1"},
    {"CONSULTA_SINTEGRA_MARCHANT", N, "0", "1"},
    {"HR_EXECUCAO_JOB_CANCEL_PEDIDO", H, "22:00", "22:00"},
    {"DIAS_CANCELAMENTO_PEDIDO", N, "3|5", "3|5"},
    {"TIPO_VALIDACAO_DATA_ENTREGA", T, "R", "J"},
    {"VALIDAR_DATA_ENTREGA_PEDIDO", N, "1", "1"},
    {"DIAS_MAXIMO_ENTREGA", N, "15|10|20", "15|10|20"},
    {"TIPO_DIAS_MAXIMO_ENTREGA", T, "C", "U"},
    {"ID_API_INTEGRACAO_SMS", N, "1", "1"},
    {"ID_AUTO_TEXTO_SMS", N, "11", "11"},
    {"ID_API_INTEGRACAO_LINK_CURTO", N, "2", "2"},
    {"LINK_BASE_CAMPANHA_VENDA", T, "https://pedidos.vorda.example/campanhas/{c}",
     "https://pedidos.vorda.example/campanhas/{c}"},
    {"ID_AUTO_TEXTO_EMAIL_CAMPANHA", N, "6|7", "6|7"},
    {"HORA_INICIAL", C, "06:00|05:30", "06:00|05:30"},
    {"HORA_FINAL", C, "18:00|19:30|17:00", "18:00|19:30|17:00"},
    {"ATIVA_HORARIO_PEDIDOS", N, "1", "1"},
    {"ID_AUTO_TEXTO_LIBERACAO_PRECO", N, "15", "15"},
    {"CONTA_CORRENTE_FLEX_UTILIZA", N, "1", "0"},
    {"CONTA_CORRENTE_FLEX_INICIO", D, "2026-01-02", nullptr},
    {"BLOQUEIA_FORMA_EXPEDICAO", N, "1", "1"},
    {"DISTRIBUICAO_MARCHANT", T, "D", "A"},
    {"DEVOLUCAO_MERCADORIA", T, "N", "N"},
    {"IMPRIME_TIPO_NOTA", N, "1", "1"},
    {"VENCIMENTO_TITULO_DATA_ENTREGA", N, "1", "1"},
    {"IMPORTA_PESOS_PEDIDO", N, "0", "1"},
    {"UTILIZA_PAUTA_TRANSFERENCIA", N, "0", "0"},
    {"ATUALIZA_CUSTO_PEDIDO_FATURADO", N, "1", "1"},
    {"ATUALIZA_TOTAIS_NOTA_FISCAL", N, "1", "1"},
    {"TRAVAR_FAT_VALOR_DIVERGENTE", N, "1", "1"},
    {"IMP_RASTREAB_COMPROV_ENTREGA", N, "1", "1"},
    {"IMPRIME_CANHOTO_PENDENTE_FAT", N, "1", "1"},
    {"CANHOTO_PENDENTE_DIAS", N, "15|30", "15|30"},
    {"ATIVAR_CONTROLE_DT_FATURAMENTO", N, "1", "1"},
    {"DATA_INICIO_CONTROLE_FAT", D, "2025-07-01", "2025-07-01"},
    {"EXIBIR_PEDIDO_NOTA_AVULSA", N, "1", "1"},
    {"IMPRIME_IPI_NOTA", N, "0", "0"},
    {"UTILIZA_FATURAMENTO_COTA", N, "1", "0"},
    {"NAO_UTILIZA_CONTA_ESPECPADRAO", N, "0", "0"},
    {"COTA_FATURAMENTO_ATE", N, "1", "1"},
    {"COTA_QUANTIDADE_DIAS", N, "3", "3"},
    {"UTILIZA_PESO_BRUTO", N, "1", "1"},
    {"INF_NUMERO_LOTE_PRODUTO", N, "1", "1"},
    {"IMPRIME_RECIBO_PGTO_ENTREGA", N, "1", "1"},
    {"UTILIZA_SELO_FISCAL", N, "0", "0"},
    {"PESQUISA_AUTOMATICA_ROMANEIO", N, "1", "1"},
    {"ID_DOCUMENTO_TERMO_COMPROMISSO", N, "1", "1"},
    {"ESPECIE_TITULO_MEIA_NOTA", N, "1", "1"},
    {"ESPECIE_COBRANCA_MEIA_NOTA", N, "1", "1"},
    {"VALOR_PAUTA_FIS", N, "0", "0"},
    {"DATA_EMISSAO_IMPOSTOS", T, "N", "N"},
    {"HORA_INICIO_FATURAMENTO", C, "05:00|04:30", "05:00|04:30"},
    {"CASA_DECIMAL_PESO_NFE", N, "3", "3"},
    {"CASA_DECIMAL_QUANTIDADE_NFE", N, "4", "4"},
    {"HORA_SAIDA_FATURAMENTO", N, "0", "0"},
    {"TIPO_CARGA", N, "3", "3"},
    {"SEQ_PRODUTO_PREDOMINANTE", N, "1", "1"},
    {"PREENCHER_CEP_AUTOMATICAMENTE", N, "1", "1"},
    {"CONSISTE_EXPED_PESO_LIQUIDO", N, "1", "1"},
    {"ESPECIE", T, "NFE", "NFE"},
    {"ESPECIE_MATERIA_PRIMA", T, "NFE", "NFE"},
    {"ESPECIE_DEVOLUCAO_ENTRADA", T, "NFE", "NFE"},
    {"ESPECIE_DEVOLUCAO_SAIDA", T, "NFE", "NFE"},
    {"SERIE", T, "1", "1"},
    {"CONTROLA_NUMERACAO_NOTA", N, "1", "1"},
    {"SERIE_MATERIA_PRIMA", T, "2", "2"},
    {"SERIE_DEVOLUCAO_ENTRADA", T, "3", "3"},
    {"SERIE_DEVOLUCAO_SAIDA", T, "1", "1"},
    {"ESPECIE_DEV_MATERIA_PRIMA", T, "NFE", "NFE"},
    {"SERIE_DEV_MATERIA_PRIMA", T, "3", "3"},
    {"ESPECIE_NFSE", T, "NFSE", "NFSE"},
    {"SERIE_NFSE", T, "1", "1"},
    {"ESPECIE_NFE_ENT_PRODUTOR_RURAL", T, "NFE", "NFE"},
    {"SERIE_NFE_ENT_PRODUTOR_RURAL", T, "920", "920"},
    {"SERIE_NFE_SAI_PRODUTOR_RURAL", T, "921", "921"},
    {"ESPECIE_NFE_SAI_PRODUTOR_RURAL", T, "NFE", "NFE"},
    {"ID_DESTINO_RECEPCAO", N, "1|2", "1|2"},
    {"CODIGO_BAIXA_CANCELAMENTO_NOTA", N, "3", "3"},
    {"CODIGO_INSTRUCAO_CANCELAMENTO", N, "3", "3"},
    {"TIPO_MOV_ESTOQUE_CANCELAMENTO", N, "5", "5"},
    {"EXIGE_RECEPCAO_CANCELAMENTO", N, "0", "0"}, // the stock returns automatically instead
    {"REALIZA_RECEPCAO_AUTO", N, "1", "1"},
    {"ID_AUTO_TEXTO_EXPED_FAT_EMAIL", N, "17", "17"},
    {"PASTA_DESTINO_NFE", T, "\\\\srv-fiscal\\nfe\\empresa{c}", "\\\\srv-fiscal\\nfe\\empresa{c}"},
    {"VERSAO_XML_NFE", T, "4.00", "4.00"},
    {"IDENTIFICACAO_AMBIENTE_NFE", N, "1", "1"},
    {"FORMATO_IMPRESSAO_DANFE", N, "1", "1"},
    {"VERSAO_PROCESSO_EMISSAO_NFE", T, "4.00", "4.00"},
    {"IP_NFE", T, "nfe-emp{c}.vorda.local", "nfe-emp{c}.vorda.local"},
    {"PORTA_NFE", T, "8090", "8090"},
    {"TIPO_EMISSOR", N, "1", "1"},
    {"IMPRIME_DANFE_CONFERENCIA", N, "1", "1"},
    {"IMPRIME_NOTA_AVULSA_PAPEL", N, "0", "0"},
    {"NFE_TARJA_CANCELADA", N, "1", "1"},
    {"IMPRIME_DOCUMENTO_PDF", N, "1", "1"},
    {"NAO_ENVIAR_TRANSP_OP_INTERMUN", N, "0", "0"},
    {"PERMITE_CONTIGENCIA_FSDA", N, "1", "1"},
    {"UTILIZA_NFE", N, "1", "1"},
    {"GERAR_CONTRIBUICAO_FUNDEINFRA", N, "0", "0"},
    {"TIPO_IMPOSTO_FUNDEINFRA", N, "6", "6"},
    {"CONTA_CONTABIL_FUNDEINFRA", N, "21301003", "21301003"},
    {"FORNECEDOR_FUNDEINFRA", N, "2102", "2102"},
    {"ESPECIE_FUNDEINFRA", N, "7", "7"},
    {"EMPRESA_LOCAL_FUNDEINFRA", N, "{h}", "{h}"},
    {"PREFIXO_DOCUMENTO_FUNDEINFRA", T, "FUNDEINFRA / ", "FUNDEINFRA / "},
    {"DIAS_VENCIMENTO_FUNDEINFRA", N, "20", "20"},
    {"VENCIMENTO_PROX_MES_FUNDEINFRA", N, "1", "1"},
    {"RECOLHIMENTO_FUNDEINFRA", T, "A", "A"},
    {"GERA_ESTOQUE_IMPORTACAO_NOTA", N, "1", "0"},
    {"ALMOXARIFADO_ESTOQUE_NOTA", N, "{c}01", "{c}01"},
    {"TIPO_MOVIMENTACAO_IMPORTACAO", N, "14", "14"},
    {"DADOS_ADICIONAIS_DANFE", T,
     "Produto inspecionado pelo SIF <sif>. Mercadoria transportada sob refrigeração.",
     "Produto inspecionado pelo SIF <sif>. Mercadoria transportada sob refrigeração."},
    {"INCLUIR_LINHA_DIGITAVEL_DANFE", N, "1", "1"},
    {"NAO_IMPRIMIR_INF_COMP_IMPOSTOS", N, "0", "0"},
    {"OBSERVACAO_NOTA_PAUTA", T, "Base de cálculo do ICMS conforme pauta fiscal vigente.",
     "Base de cálculo do ICMS conforme pauta fiscal vigente."},
    {"OBSERVACAO_CORPO_NOTA", T, "Manter sob refrigeração de 0 a 4 °C. Congelados a -18 °C ou inferior.",
     "Manter sob refrigeração de 0 a 4 °C. Congelados a -18 °C ou inferior."},
    {"OBSERVACAO_LOCAL_ENTREGA", T,
     "Entrega em doca refrigerada, das 05h às 14h. Apresentar nota fiscal na portaria.",
     "Entrega em doca refrigerada, das 05h às 14h. Apresentar nota fiscal na portaria."},
    {"ATRIBUIR_MOD_FRETE", N, "1", "1"},
    {"RETENCAO_ICMS_FRETE", N, "1", "1"},
    {"RETENCAO_ICMS_FRETE_ALIQUOTA", N, "12", "12"},
    {"RETENCAO_ICMS_FRETE_CFOP", N, "1353", "1353"},
    {"IMPRIME_ICMS_FRETE_NOTA", N, "1", "1"},
    {"CALCULA_FRETE_AUTOMATICO", N, "1", "1"},
    {"FECHAMENTO_FRETE_FATURAMENTO", N, "1", "1"},
    {"FRETE_PADRAO", N, "0", "0|3"},
    {"UTILIZA_FRETE_PEDIDO", N, "1", "1"},
    {"EXIBE_VALOR_FRETE_NFE", N, "1", "1"},
    {"DESCONSIDERA_FRETE_BASE_IPI", N, "0", "0"},
    {"EMPENHO_FRETE", N, "2", "2"},
    {"CODIGO_EMPRESA_LOCAL", N, "{h}", "{h}"},
    {"ESPECIE_NOTA_FRETE", T, "CTE", "CTE"},
    {"SERIE_NOTA_FRETE", T, "U", "U"},
    {"CATEGORIA_FRETE_VENDA", N, "1", "1"},
    {"CATEGORIA_FRETE_TRANSFERENCIA", N, "3", "3"},
    {"OBSERVACAO_NOTA_FRETE", T, "Frete sobre vendas de produtos resfriados e congelados.",
     "Frete sobre vendas de produtos resfriados e congelados."},
    {"FORNECEDOR_FRETE", N, "2005|2011", "2005|2011"},
    {"FORNECEDOR_TITULO_FRETE", N, "2005|2011", "2005|2011"},
    {"FORNECEDOR_IMPORT_FRETE", N, "2017", "2017"},
    {"GERAR_RECEBER_FRETE_TERCEIRO", N, "1", "1"},
    {"CODIGO_EMPRESA_LOCAL_RECEBER", N, "{h}", "{h}"},
    {"CODIGO_INDICE_TITULO_FRETE", N, "6", "6"},
    {"EMPENHO_RECEBER_DE_FRETE", N, "4", "4"},
    {"EMPENHO_RECEBER_FE_FRETE", N, "5", "5"},
    {"OBJETO_CUSTO_RECEBER_FRETE", N, "6", "6"},
    {"ESPECIE_COBRANCA_FRETE", N, "2", "2"},
    {"CODIGO_AGENTE_RECEBER_FRETE", N, "1|2|3|5", "1|2|3|5"},
    {"SEQUENCIAL_ESPECIE_TIT_FRETE", N, "9", "9"},
    {"ICMS_PAGO_TOMADOR", N, "0", "0"},
    {"CREDITA_ICMS_FRETE", N, "1", "1"},
    {"CATEGORIA_FRETE_SAIDA", N, "1", "1"},
    {"OBSERVACAO_CTRC", T, "Carga frigorificada. Temperatura de transporte de 0 a 4 °C.",
     "Carga frigorificada. Temperatura de transporte de 0 a 4 °C."},
    {"VERSAO_PROCESSO_CTE", T, "4.00", "4.00"},
    {"VERSAO_LAYOUT_CTE", T, "4.00", "4.00"},
    {"IDENTIFICACAO_AMBIENTE_CTE", N, "1", "1"},
    {"IMPRIME_DACTE_CONFERENCIA", N, "1", "1"},
    {"MODELO_CTE", T, "57", "57"},
    {"SERIE_CTE", N, "1", "1"},
    {"UTILIZA_CTE", N, "1", "1"},
    {"OBRIGATORIO_MOTORISTA_CTE", N, "1", "1"},
    {"EMITENTE_ID_ENTIDADE", N, "12", "12"},
    {"OBRIGATORIO_VEICULO_CTE", N, "1", "1"},
    {"CODIGO_INSTRUCAO_COBRANCA", N, "1", "1"},
    {"CONTROLA_CTRC_EMPRESA", N, "1", "1"},
    {"CFOP_FRETE_DE", N, "5353", "5353"},
    {"CFOP_FRETE_FE", N, "6353", "6353"},
    {"CFOP_NOTA_FRETE_DE", N, "1353", "1353"},
    {"CFOP_NOTA_FRETE_FE", N, "2353", "2353"},
    {"ID_CATEGORIA_VIAGEM", N, "1", "1"},
    {"FRETE_RPA", N, "0", "0"},
    {"PESO_BRUTO_NOTA_FRETE", N, "1", "1"},
    {"SEQUENCIAL_TIPO_DESPESA", N, "7", "7"},
    {"VALIDA_CANHOTO_FRETE", N, "1", "1"},
    {"SEQUENCIAL_TIPO_DESPESA_DESCAR", N, "8", "8"},
    {"TAXA_ENTREGA_SETOR", N, "1", "1"},
    {"DESPESA_TAXA_ENTREGA", N, "4", "4"},
    {"ID_AUTO_TEXTO_LOGISTICA", N, "18", "18"},
    {"CATEGORIA_ENTRADA_FRETE", N, "4", "4"},
    {"TIPO_DESPESA_COMPLEMENTO", N, "5", "5"},
    {"APROVAR_FRETE_DIVERGENTE", N, "1", "1"},
    {"VALIDAR_FRETE_PREV_REALIZADO", N, "1", "1"},
    {"TIPO_EXPEDICAO", T, "L", "B"},
    {"UTILIZA_ETIQUETA_RAST", N, "1", "1"},
    {"TIPO_BALANCA_EXPEDICAO", T, "T", "L|T"},
    {"FECHAMENTO_EXPEDICAO", T, "E", "F"},
    {"UTILIZA_CONTROLE_CSN", N, "1", "1"},
    {"IMPRESSAO_ETIQUETA_AUTOMATICO", N, "1", "1"},
    {"EXIBE_OPCAO_NAO_ACEITA_ENCERRA", N, "1", "1"},
    {"IMPRIME_PESO_BRUTO_ROMANEIO", N, "1", "1"},
    {"SOLICITA_PLACA_EXPEDICAO", N, "1", "1"},
    {"TRAVA_DATA_VALIDADE_EXPEDICAO", N, "1", "1"},
    {"LIMITE_DIAS_ENTREGA", N, "10", "10"},
    {"EXPEDE_PRODUTO_TERCEIRO", N, "0", "1"},
    {"UTILIZA_DATA_PRODUCAO_RECEPCAO", N, "1", "1"},
    {"DESAB_ESTABILIZACAO_PESAGEM", N, "0", "0"},
    {"IMPRIMIR_DATA_ABATE_ETIQUETA", N, "1", "1"},
    {"VALIDAR_SEXO_PRODUTO_EXPEDICAO", N, "1", "1"},
    {"SOLICITA_DATA_ABATE", N, "1", "1"},
    {"MANTER_MARCADO_F4_EXPEDICAO", N, "1", "1"},
    {"EXIBE_PROD_EXPEDICAO", N, "1", "1"},
    {"EXIBE_PROD_PAI_COMPOSICAO", N, "0", "0"},
    {"REVALIDAR_VALOR_PEDIDO_MIN_EXP", N, "1", "1"},
    {"EXPEDICAO_MANUAL_SIMPLIFICADA", N, "0", "1"},
    {"PESO_MINIMO_EXPEDICAO", N, "60", "60"},
    {"PESO_MAXIMO_EXPEDICAO", N, "40", "40"},
    {"PESO_LIMITE_EXPEDICAO", N, "100", "100"},
    {"IMPRIME_ETQ_CLIENTE_EXPEDICAO", T, "P", "U|N"},
    {"LAYOUT_ETQ_CLIENTE_EXPEDICAO", N, "10", "10"},
    {"UTILIZA_LAYOUT_CARNE_OSSO_EXP", N, "1", "0"},
    {"LAYOUT_CLIENTE_CARNE_OSSO", N, "6", "6"},
    {"ID_AUTO_TEXTO_TARA_LOGISTICA", N, "8", "8"},
    {"EMAIL_DEST_TARA_LOGISTICA", T, "logistica.emp{c}@vorda.example", "logistica.emp{c}@vorda.example"},
    {"ID_AUTO_TEXTO_EXPED_LOGISTICA", N, "9", "9"},
    {"EMAIL_DEST_EXPED_LOGISTICA", T, "logistica.emp{c}@vorda.example;comercial.emp{c}@vorda.example",
     "logistica.emp{c}@vorda.example;comercial.emp{c}@vorda.example"},
    {"DIAS_ALERTA_PEPS", N, "30|45", "30|45"},
    {"DIAS_BLOQUEIO_PEPS", N, "60|90", "60|90"},
    {"INCLUIR_DEVOLUCAO_PEPS", N, "1", "1"},
    {"ATIVAR_CONTROLE_PALLET", N, "1", "1"},
    {"TIPO_MOV_ARMAZENAGEM", N, "3", "3"},
    {"UTILIZA_REMESSA_ARMAZENAGEM", N, "1", "1"},
    {"DIRETORIO_ARQUIVO_ARMAZENAGEM", T, "\\\\srv-arquivos\\armazenagem\\empresa{c}",
     "\\\\srv-arquivos\\armazenagem\\empresa{c}"},
    {"TIPO_MOV_DEV_ARMAZEM", N, "4", "4"},
    {"PESO_MINIMO_BALANCAO", N, "500", "500"},
    {"PESO_MAXIMO_BALANCAO", N, "45000", "45000"},
    {"TARA_MAXIMA_BALANCAO", N, "20000", "20000"},
    {"TARA_MINIMA_BALANCAO", N, "3000", "3000"},
    {"PESO_MEDIO_PALLET", N, "25", "25"},
    {"PESO_MEDIO_GANCHO", N, "1.2", "1.2"},
    {"PERCENTUAL_TOLERANCIA_TARA", N, "2", "2"},
    {"PERCENTUAL_TOLERANCIA_CARGA", N, "5", "5"},
    {"PERMITE_PESAGEM_MULT_ROMANEIO", N, "0", "1"},
    {"ATIVAR_PESO_PALLET_EXPEDICAO", N, "1", "1"},
    {"ID_ETIQUETA_PESAGEM_PALLET", N, "8", "8"},
    {"CONFIRMA_PESO_EXPEDICAO_TENDAL", N, "1", "1"},
    {"UTILIZA_AREA_SEPARACAO", N, "1", "0"},
    {"ID_CAMARA_SEPARACAO", N, "1|2", "1|2"},
    {"DIVIDIR_PROCESSO_SEPARACAO", N, "1", "1"},
    {"DIVIDIR_SEPARACAO_POR_GRUPO", N, "1", "0"},
    {"ID_LAYOUT_ETQ_CARRINHO", N, "5", "5"},
    {"ID_LAYOUT_ETQ_CLIENTE", N, "11", "11"},
    {"TIPO_TAMANHO_ETIQUETA_LOTE", N, "1", "1"},
    {"QUANTIDADE_ITENS_ETQ_LOTE", N, "20", "20"},
    {"SEPARACAO_PRODUTOS_POR_LOTE", N, "1", "1"},
    {"TIPO_TAMANHO_CARRINHO", N, "1", "1"},
    {"QUANTIDADE_ITENS_CARRINHO", N, "30", "30"},
    {"UTILIZA_ETIQUETA_VEICULO", N, "1", "1"},
    {"ID_LAYOUT_ETQ_CAMINHAO", N, "4", "4"},
    {"FORMA_CONFERENCIA_EMBARQUE", N, "1", "1"},
    {"PERMISSAO_ESTACAO_EXPEDICAO", N, "1", "1"},
    {"TARA_RECEPCAO", T, "P", "P"},
    {"OBRIGATORIO_ORDEM_COMPRA", N, "1", "0"},
    {"OBRIGATORIO_DOCUMENTO", N, "1", "1"},
    {"SCANNER_RECEPCAO", N, "1", "1"},
    {"SOLICITA_PLACA_RECEPCAO", N, "1", "1"},
    {"ARREDONDA_PESO_GANCHEIRA", N, "1", "1"},
    {"PALLETIZA_AUTOMATICO_RECEPCAO", N, "1", "1"},
    {"ID_LAYOUT_TESTEIRA_RECEPCAO", N, "2", "2"},
    {"ID_LAYOUT_TENDAL_RECEPCAO", N, "3", "3"},
    {"UTILIZA_LEITURA_ETQ_FORNECEDOR", N, "0", "1"},
    {"CONFIRMAR_PESO_TRANSFERENCIA", N, "1", "1"},
    {"SOLICITA_PECUARISTA_RECEPCAO", N, "1", "1"},
    {"OBRIG_INF_TRANSP_RECEPCAO", N, "1", "1"},
    {"VALIDA_DOC_REC_TRANSF_PRODUTO", N, "1", "1"},
    {"ALMOXARIFADO_PADRAO_RECEPCAO", N, "{c}01", "{c}01"},
    {"UTILIZA_ALMOX_PADRAO_RECEPCAO", N, "1", "1"},
    {"UTILIZA_TRANSF_PROD_RASTREADO", N, "1", "1"},
    {"OBRIGA_QTDE_PECAS_RECEPCAO", N, "1", "1"},
    {"UTILIZA_DATA_ABATE_RECEPCAO", N, "1", "1"},
    {"UTILIZA_DATA_VALIDADE_RECEPCAO", N, "1", "1"},
    {"UTILIZA_NUMERO_LOTE_RECEPCAO", N, "1", "1"},
    {"SOLICITA_SIF_COMPRA_PRODUTOS", N, "1", "1"},
    {"UTILIZA_QTDE_PECAS_RECEPCAO", N, "1", "1"},
    {"OBRIGA_SIF_COMPRA_PRODUTOS", N, "1", "1"},
    {"OBRIGA_NUMERO_LOTE_RECEPCAO", N, "1", "1"},
    {"OBRIGA_DATA_VALIDADE_RECEPCAO", N, "1", "1"},
    {"OBRIGA_DATA_PRODUCAO_RECEPCAO", N, "1", "1"},
    {"OBRIGA_DATA_ABATE_RECEPCAO", N, "0", "0"},
    {"ID_LAYOUT_ETIQUETA_LOTE_RECEP", N, "7", "7"},
    {"DATA_BOLETIM_OCORRENCIA_ATUAL", N, "1", "1"},
    {"PERMIT_LIBERAR_OR_SEM_CHAVE_NF", N, "0", "0"},
    {"PERMITE_REC_PROD_PESO_PADRAO", N, "0", "0"},
    {"ALMOXARIFADO_DEVOLUCAO", N, "{c}02", "{c}02"},
    {"MONTAR_PALLET_DEVOLUCAO", N, "1", "1"},
    {"FORMA_DEVOLUCAO_PALLET", N, "1", "1"},
    {"ID_SETOR_INDUSTRIA", N, "1", "1"},
    {"ID_MOTIVO_BLOQUEIO", N, "4", "4"},
    {"ATIVA_BLOQUEIO_DEVOLUCAO", N, "1", "0"},
    {"UTILIZA_CONTROLE_VIDA_RECEP", N, "1", "1"},
    {"FORNECEDOR_ICMS", N, "2101", "2101"},
    {"EMPENHO_ICMS", N, "1", "1"},
    {"OBJETO_CUSTO_ICMS", N, "1", "1"},
    {"ESPECIE_TITULO_ICMS", N, "8", "8"},
    {"CONTA_CONTABIL_ICMSST_ANT", N, "{h}07", "{h}07"},
    {"ESPECIE_TITULO_ICMSST_ANT", N, "7", "7"},
    {"EMPRESA_LOCAL_ICMSST_ANT", N, "{h}", "{h}"},
    {"EXIBIR_ICMS_ANTECIPADO_DANFE", N, "1", "1"},
    {"DIA_VENCIMENTO_TITULO", N, "10", "10"},
    {"GERAR_TITULO_RECEBER_SEPARADO", N, "0", "0"},
    {"INCLUI_ICMS_ANTECIPADO_RECEBER", N, "1", "1"},
    {"HR_EXECUCAO_JOB_PONTUALIDADE", H, "02:00", "02:00"},
    {"HORA_BLOQUEIO_INADIMPLENCIA", H, "01:00", "01:00"},
    {"BLOQUEIO_REDE", N, "1", "1"},
    {"MOTIVO_AUTO_BLOQUEIO", T, "Bloqueio automático: títulos vencidos além do prazo de tolerância.",
     "Bloqueio automático: títulos vencidos além do prazo de tolerância."},
    {"LIMITE_ATRASO_BLOQUEIO", N, "5|7", "5|7"},
    {"SITUACAO_CLIENTE_AUTO_BLOQUEIO", N, "12", "12"},
    {"ALTERAR_SITUACAO_BLOQUEIO_AUT", N, "1", "1"},
    {"EXECUTA_BLOQUEIO_DIAS_UTEIS", N, "1", "1"},
    {"ROTINA_BLOQUEIO_INADIMPLENCIA", T, "VORDA_FIN.PKG_CLIENTE.BLOQUEIO_INADIMPLENCIA",
     "VORDA_FIN.PKG_CLIENTE.BLOQUEIO_INADIMPLENCIA"},
    {"HORA_BLOQUEIO_INATIVIDADE", H, "03:00", "03:00"},
    {"SITUACAO_CLIENTE_INATIVO", N, "14", "14"},
    {"ALTERAR_SITUACAO_BLOQUEIO_INA", N, "1", "1"},
    {"ULTIMA_COMPRA_REALIZADA", N, "180|120", "180|120"},
    {"QUANTIDADE_DIAS_DESBLOQUEADO", N, "30", "30"},
    {"DESBLOQUEIO_REDE", N, "1", "1"},
    {"SITUACAO_CLIENTE_DESBLOQUEADO", N, "16", "16"},
    {"MOTIVO_AUTO_DESBLOQUEIO", T, "Desbloqueio automático após a quitação dos títulos vencidos.",
     "Desbloqueio automático após a quitação dos títulos vencidos."},
    {"PROCESSA_AUTO_DESBLOQUEIO", N, "1", "1"},
    {"VALIDAR_EXISTENCIA_TITULOS_VEN", N, "1", "1"},
    {"ALTERAR_SITUACAO_DESBLOQUEIO", N, "1", "1"},
    {"SITUACAO_CLIENTE_PRECADASTRADO", N, "15", "15"},
    {"BLOQUEIO_CLIENTE_ALTERA", N, "1", "1"},
    {"HR_EXECUCAO_MAIOR_ACUMULO", H, "04:00", "04:00"},
    {"HR_EXECUCAO_MAIOR_EXPOSICAO", H, "04:30", "04:30"},
    {"ATIVAR_CONTROLE_ANALI_CREDITO", N, "1", "1"},
    {"ALCADA_APROVAR_AVFINANCEIRA", N, "1", "1"},
    {"APROVAR_DESBLOQUEIO_INATIVOS", N, "1", "1"},
    {"APROVAR_DESBLOQ_INADIMPLENTE", N, "2", "2"},
    {"BO_PERMITE_USUARIO_EXCLUIR", N, "1", "1"},
    {"BO_PERMITE_OUTROS_EXCLUIR", N, "0", "0"},
    {"HORA_NOTIFICACAO_LEMBRETE_TIT", H, "07:00", "07:00"},
    {"ID_AUTO_TEXTO", N, "1|2", "1|2"},
    {"SERIE_CERTIFICADO", T, "A", "A"},
    {"GRAUS_CERTIFICADO", T, "Resfriados de 0 a 4 °C; congelados a -18 °C",
     "Resfriados de 0 a 4 °C; congelados a -18 °C"},
    {"VIAS_CERTIFICADO", N, "2", "2"},
    {"INFORMAR_NUMERO_SIF", N, "1", "1"},
    {"IMP_DT_PROD_VAL_TP_CONSERVACAO", N, "1", "1"},
    {"ABATIMENTO_TITULO_DEVOLUCAO", N, "1", "1"},
    {"CODIGO_BAIXA_DEVOLUCAO", N, "2", "2"},
    {"INCLUIR_NOTA_DEV_REG_ENTRADA", N, "1", "1"},
    {"INCLUIR_FRETES", N, "1", "1"},
    {"INSTRUCAO_COB_CANCELAMENTO", N, "4", "4"},
    {"OCORRENCIA_PAGAR_CANCELAMENTO", N, "1", "1"},
    {"ESPECIE_COMISSAO_CANCELAMENTO", N, "2", "2"},
    {"RASTREABILIDADE_REFATURAMENTO", N, "1", "1"},
    {"PERMITE_NFE_NAO_AUTORIZADA_DEV", N, "0", "0"},
    {"GERA_DESC_TIT_ACORDO_COMERCIAL", N, "1", "1"},
    {"EXPEDIR_COM_UMA_DEV_PENDENTE", N, "0", "0"},
    {"CONTA_COMPENSACAO_DEV", N, "{c}1", "{c}1"},
    {"TIPO_BAIXA_COMPEN_DEV_RECEBER", N, "4", "4"},
    {"TIPO_BAIXA_COMPEN_DEV_PAGAR", N, "5", "5"},
    {"LIMITE_QUEBRA_PESO", N, "0.5", "0.5"},
    {"ADD_BO_INFORM_ADICIONAIS_NFE", N, "1", "1"},
    {"USUARIO_WS_VISILOG", T, "vorda.roteirizacao", "vorda.roteirizacao"},
    {"ID_TIPO_DESPESA_PEDAGIO", N, "9", "9"},
    {"ID_API_RAVEX", N, "6", "6"},
    {"ID_EMPRESA_RAVEX", T, "{c}", "{c}"},
    {"ID_EMBARCADOR_RAVEX", T, "EMB-{c}", "EMB-{c}"},
    {"ROTEIRIZAR_PEDIDOS", T, "A", "A"},
    {"ROTEIRIZAR_PEDIDOS_FILTRO", T, "T", "T"},
    {"LAYOUT_EXPORTACAO_DADOS", N, "3", "3"},
    {"CAMINHO_GRAVACAO_ARQUIVO_EXP", T, "\\\\srv-logistica\\roteirizador\\exportacao\\empresa{c}",
     "\\\\srv-logistica\\roteirizador\\exportacao\\empresa{c}"},
    {"CAMINHO_IMP_PED_ROTEIRIZADOR", T, "\\\\srv-logistica\\roteirizador\\importacao\\empresa{c}",
     "\\\\srv-logistica\\roteirizador\\importacao\\empresa{c}"},
    {"ATUALIZAR_COORDENADAS_CLIENTE", N, "1", "1"},
    {"ROTEIRIZACAO_CROSSDOCKING", N, "0", "1"},
    {"UTILIZA_MONITORAMENTO_VIAGEM", N, "1", "1"},
    {"LAYOUT_INTEGRACAO", T, "R", "R"},
    {"WEB_SERVICE_USUARIO", T, "vorda.monitoramento", "vorda.monitoramento"},
    {"WEB_SERVICE_HOST", T, "ws.ravex.example", "ws.ravex.example"},
    {"WEB_SERVICE_URL", T, "https://ws.ravex.example/monitoramento/v1",
     "https://ws.ravex.example/monitoramento/v1"},
    {"CAMINHO_EXPORTACAO_XML", T, "\\\\srv-logistica\\ravex\\xml\\empresa{c}",
     "\\\\srv-logistica\\ravex\\xml\\empresa{c}"},
    {"TEMPERATURA_MINIMA", N, "0", "0"},
    {"TEMPERATURA_MAXIMA", N, "4", "4"},
    {"CODIGO_CANCELAMENTO", T, "99", "99"},
    {"TIPO_MONITORAMENTO", T, "DRI", "DRI"},
    {"ID_API_CARGA_PATHFIND", N, "3", "3"},
    {"ID_API_CARGA_TRAFEGUS", N, "4", "4"},
    {"CODIGO_PGR_PADRAO", T, "PGR-FRIGORIFICADO", "PGR-FRIGORIFICADO"},
    {"ID_API_APISUL", N, "5", "5"},
    {"INTEGRA_SAFE_TRACE", N, "0", "0"},
    {"ATUALIZA_STATUS_PEDIDO_JCOM", N, "1", "1"},
    {"AGRUPA_PEDIDOS", N, "1", "1"},
    {"INTEGRACAO_CLIENTE_JCOM", T, "P", "P"},
    {"CODIGO_REPRESENTANTE", N, "2|3|5", "2|3|5"},
    {"SEQUENCIAL_REGIAO_VENDA", N, "{c}1", "{c}1"},
    {"ID_TIPO_CADASTRO", N, "2", "2"},
    {"ID_CANAL_VENDAS", N, "1|3", "1|3"},
    {"SEQUENCIAL_TIPO_CLIENTE", N, "1|3", "1|3"},
    {"ID_CLIENTE_TAMANHO", N, "2", "2"},
    {"ID_TIPO_ATENDIMENTO", N, "1|2", "1|2"},
    {"ID_CLIENTE_METRAGEM", N, "2", "2"},
    {"ID_CLIENTE_FUNCIONARIOS", N, "2", "2"},
    {"ID_CLIENTE_NIVEIS", N, "1", "1"},
    {"BANDEJADO", N, "1", "1"},
    {"ID_PUBLICO_VENDAS", N, "1|2", "1|2"},
    {"ATIVAR_INTEGRACAO_MULTI_CTE", N, "1", "1"},
    {"ID_INTEGRACAO_API_MULTI_CTE", N, "7", "7"},
    {"CODIGO_FILIAL_INTEG_MULTI_CTE", T, "{c}", "{c}"},
    {"MULTICTE_CATEGORIA", N, "4", "4"},
    {"MULTICTE_COMP_CATEGORIA", N, "5", "5"},
    {"MULTICTE_CONTA_CONTABIL", N, "41101001", "41101001"},
    {"MULTICTE_OBJETO_CUSTO", N, "6", "6"},
    {"CONSULTAR_SEFAZ_CADASTRO", N, "1", "1"},
    {"CONSULTAR_SEFAZ_PEDIDO", N, "1", "1"},
    {"CONSULTAR_SEFAZ_ROMANEIO", N, "1", "0"},
    {"CONSULTAR_SEFAZ_EXPEDICAO", N, "0", "1"},
    {"CONSULTAR_SEFAZ_FAT_SAIDA", N, "1", "1"},
    {"CONSULTAR_SEFAZ_OC_ORIGINACAO", N, "0", "0"},
    {"CONSULTAR_SEFAZ_FAT_ORIGINACAO", N, "0", "0"},
    {"VALOR_MINIMO_BOLETO", N, "50", "50"},
    {"TAXA_ADICIONAL", N, "3.5", "3.5"},
    {"BLOQUEIO_CLIENTE_NOVO", N, "1", "1"},
    {"VERIFICA_ESTOQUE", N, "1", "1"},
    {"DESCONTO_FRETE_ITEM", N, "0", "0"},
    {"VALIDAR_PRODUCAO_EXPEDICAO", N, "1", "1"},
    {"UTILIZA_CALCULO_ICMS_FRETE", N, "1", "1"},
    {"CODIGO_FORNECEDOR_ICMSST_ANT", N, "2101", "2101"},
    {"SEQUENCIAL_CATEGORIA_PEDIDO_RE", N, "4", "4"},
    {"SEQUENCIAL_TABELA_PRECO_RE", N, "{c}2", "{c}2"},
    {"SEQUENCIAL_CONDICAO_PAGTO_RE", N, "5", "5"},
    {"ID_ESPECIE_COBRANCA_REMESSA", N, "1", "1"},
    {"LIBERA_PRECO_ALTERACAO_PEDIDO", N, "0", "0"},
    {"OBSERVACAO", T, "Etiquetas de devolução bloqueadas até a liberação da Qualidade.", nullptr},

};

// One alternative of a setting, converted once unless it names the company.
struct SettingValue {
    // Used when pattern is empty. Such a value is the same for each company that picks this
    // alternative, so it can be bound again and again without converting the text anew.
    Cell cell = nullptr;
    QString pattern; // non-empty when the value depends on the company
};

// A DemoSetting made ready for repeated use: its texts are split and, where possible, converted
// once, and value() then picks per company. parameters() builds one for each setting before it
// writes the first row.
class PreparedSetting {
public:
    explicit PreparedSetting(const DemoSetting& setting)
        : m_kind(setting.kind), m_head(alternatives(setting.head)), m_branch(alternatives(setting.branch)) {}

    // Picks the list for heads or branches and then the alternative (company - 1) % count. For
    // "7|5|10" company 5, a branch, gets index 4 % 3 = 1 and so 5. Companies must be numbered from
    // 1.
    Cell value(int company, bool isHead) const {
        const std::vector<SettingValue>& values = isHead ? m_head : m_branch;
        // No alternatives means that the setting gave a null text for this sort of company, and
        // the column is stored as NULL. Returning here also avoids a remainder by zero below.
        if (values.empty())
            return nullptr;
        const SettingValue& v =
            values[static_cast<std::size_t>((company - 1) % static_cast<int>(values.size()))];
        if (v.pattern.isEmpty())
            return v.cell;
        // Works on a copy, so the pattern stays intact for the next company. For company 12,
        // "{c}01" becomes "1201" and then the integer 1201, the id that companies() gives its
        // first warehouse. For branch 5, "{h}07" becomes 407, an account of head 4.
        QString text = v.pattern;
        text.replace(QStringLiteral("{c}"), QString::number(company));
        text.replace(QStringLiteral("{h}"), QString::number(headOf(company)));
        return convert(text);
    }

private:
    // Splits a text at its bars. A null text gives an empty list, which value() reads as absent.
    // "1.5|2|1" gives three cells, the first a real and the others integers. An alternative with a
    // brace is kept as a pattern, since the company it needs is not known yet.
    std::vector<SettingValue> alternatives(const char* text) const {
        std::vector<SettingValue> values;
        if (!text)
            return values;
        for (const QString& alternative : QString::fromUtf8(text).split(QLatin1Char('|'))) {
            if (alternative.contains(QLatin1Char('{')))
                values.push_back({nullptr, alternative});
            else
                values.push_back({convert(alternative), {}});
        }
        return values;
    }

    Cell convert(const QString& text) const {
        switch (m_kind) {
        case T:
            // Converts through Cell's QString constructor, so an empty text would become NULL.
            return text;
        case H:
        case C: {
            // Both kinds of hour are written the same way. C is then stored as a full moment on
            // the fixed day 30/12/1899, while H falls through to the plain fraction below.
            const QTime time = QTime::fromString(text, QStringLiteral("hh:mm"));
            if (m_kind == C)
                return dayNumber(1899, 12, 30, time.hour(), time.minute());
            // Minutes since midnight over the 1440 minutes of a day: "04:30" is 270 / 1440.0 =
            // 0.1875. The divisor has to be a floating-point number, or the integer division would
            // give 0 for any time.
            return (time.hour() * 60 + time.minute()) / 1440.0;
        }
        case D: {
            // In Qt's format the month is the upper-case MM; the lower-case form stands for
            // minutes, as in the time format above.
            const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
            return dayNumber(date.year(), date.month(), date.day());
        }
        case N:
            break;
        }
        // The decimal point decides the storage type: "3.5" becomes a real and "3" an integer.
        // "2.0" would therefore be stored as a real.
        if (text.contains(QLatin1Char('.')))
            return text.toDouble();
        return text.toLongLong();
    }

    // Has to stay declared before the two lists. Members are initialised in the order of
    // declaration, and building the lists calls convert(), which reads m_kind.
    SettingKind m_kind;
    std::vector<SettingValue> m_head, m_branch;
};

// Writes the demo rows, one method per subject. It keeps no record of the ids it writes: methods
// rely on the numbering formulas of the others. It opens no transaction, so the caller has to
// provide one if a failure is to leave nothing behind.
class DemoLoader {
public:
    // The handle is borrowed and must stay open during load(). The scale is copied, so later
    // changes by the caller have no effect.
    DemoLoader(sqlite3* db, const DemoScale& scale) : m_db(db), m_scale(scale), m_random(20261215) {}

    // Companies come early because warehouses, regions and accounts build on their numbers.
    // production() links pallets to the sales orders of salesRegisters(). advanceSequences() has
    // to be last, since it reads the highest ids that childLists() has written. production() also
    // draws random numbers before customers(); swapping the two would change the random values of
    // both.
    void load() {
        config();
        companies();
        entitiesAndPartners();
        salesRegisters();
        financialRegisters();
        materials();
        accounts();
        production();
        employees();
        customers();
        products();
        parameters();
        childLists();
        advanceSequences();
    }

private:
    // Returns a new prepared statement each time, so a method keeps the result in a variable when
    // it writes several rows. Used as a temporary, as for one-row tables, the statement is
    // finalized at the end of the expression.
    Insert insert(const char* table, const QStringList& columns) {
        return Insert(m_db, QString::fromUtf8(table), columns);
    }

    // Writes the system-wide row, the notification processes and their message templates, document
    // models and some entries of the change log. Nothing here depends on the scale, apart from log
    // entries that name company 2 as text.
    void config() {
        insert("CONFIG_VORDA", {"ID_CONFIG_VORDA", "PLANO_CONTAS_UNIFICADO", "UTILIZA_ICMS_ST_ANTECIPADO",
                                "CALCULO_FATURAMENTO", "NOME_SISTEMA", "VERSAO_BANCO"})
            .row({1, 1, 1, "METODO_M", "Vorda ERP", "2026.12"});

        auto processes = insert("PROCESSO_NOTIFICACAO", {"ID_PROCESSO_NOTIFICACAO", "DESCRICAO"});
        const std::array<const char*, 7> processNames{"Lembrete de Títulos a Vencer",
                                                      "Liberação de Preço",
                                                      "Rastreabilidade Safe Trace",
                                                      "Campanha por E-mail",
                                                      "Logística",
                                                      "Faturamento",
                                                      "Comercial"};
        // Ids follow the position in the list, from 1 to 7. The last number of each message
        // template below refers to them, so new processes belong at the end.
        for (int i = 0; i < 7; ++i)
            processes.row({i + 1, processNames[static_cast<std::size_t>(i)]});

        auto texts =
            insert("AUTO_TEXTO", {"ID_AUTO_TEXTO", "NOME", "ASSUNTO", "MENSAGEM", "ID_PROCESSO_NOTIFICACAO"});
        // One message template. The id is written out instead of being counted, because
        // kDemoSettings refers to these numbers, for example 11 for the SMS, 15 for the price
        // release and 17 for the shipping file.
        struct Text {
            int id;
            const char* name;
            const char* subject;
            const char* message;
            // An ID_PROCESSO_NOTIFICACAO from the list above, 1 to 7.
            int process;
        };
        // Words in angle brackets are placeholders and go into the database as they stand; nothing
        // is filled in here. The array size is fixed at 18, so a further template needs the size
        // raised as well.
        const std::array<Text, 18> autoTexts{{
            {1, "Aviso de Vencimento", "Seus títulos vencem hoje",
             "Prezado cliente <cliente>, os títulos <titulos> vencem hoje.", 1},
            {2, "Aviso de Vencimento Amanhã", "Títulos a vencer",
             "Prezado cliente <cliente>, os títulos <titulos> vencem amanhã.", 1},
            {3, "Preço Liberado", "Liberação de preço do pedido <pedido>",
             "O preço do pedido <pedido> foi liberado por <usuario>.", 2},
            {4, "Preço Recusado", "Preço do pedido <pedido> não liberado",
             "O preço do pedido <pedido> não foi liberado.", 2},
            {5, "Safe Trace - Envio de Lotes", "Rastreabilidade dos lotes",
             "Segue a rastreabilidade dos lotes da nota <nota>.", 3},
            {6, "Campanha Churrasco de Verão", "Ofertas de cortes para churrasco",
             "Aproveite as ofertas de picanha, fraldinha e costela.", 7},
            {7, "Campanha Festas de Fim de Ano", "Pernil e lombo para as festas",
             "Garanta pernil e lombo suíno para a ceia.", 7},
            {8, "Tara Registrada", "Tara do veículo <placa>", "A tara do veículo <placa> foi registrada.", 5},
            {9, "Expedição Concluída", "Carga <carga> expedida", "A carga <carga> saiu às <hora>.", 5},
            {10, "Expedição e Faturamento", "Nota fiscal da carga <carga>",
             "Segue a nota fiscal <nota> da carga <carga>.", 6},
            {11, "SMS Pedido Confirmado", "Pedido confirmado", "Seu pedido <pedido> foi confirmado.", 7},
            {12, "SMS Entrega Hoje", "Entrega hoje", "Seu pedido <pedido> será entregue hoje.", 7},
            {13, "SMS Link de Pagamento", "Link de pagamento", "Pague seu pedido em <link>.", 7},
            {14, "Liberação por Supervisor", "Preço liberado pelo supervisor",
             "O supervisor liberou o preço do pedido <pedido>.", 2},
            {15, "Liberação de Preço ao Agente", "Preço do pedido <pedido> liberado",
             "O preço do pedido <pedido> do cliente <cliente> foi liberado.", 7},
            {16, "Safe Trace - Garantia de Procedência", "Procedência dos produtos da nota <nota>",
             "Segue a garantia de procedência dos produtos da nota <nota>.", 7},
            {17, "Arquivo de Expedição e Faturamento", "Arquivo da carga <carga>",
             "Segue o arquivo de expedição e faturamento da carga <carga>.", 7},
            {18, "Fechamento de Frete de Venda", "Fechamento do frete da carga <carga>",
             "O frete da carga <carga> foi fechado no valor de <valor>.", 5},
        }};
        for (const Text& t : autoTexts)
            texts.row({t.id, t.name, t.subject, t.message, t.process});

        // Document 1 is the one that the setting ID_DOCUMENTO_TERMO_COMPROMISSO names.
        insert("MODELO_DOCUMENTO", {"ID_MODELO_DOCUMENTO", "DESCRICAO"})
            .row({1, "Termo de Compromisso de Entrega"});
        insert("MODELO_DOCUMENTO", {"ID_MODELO_DOCUMENTO", "DESCRICAO"})
            .row({2, "Declaração de Recebimento"});
        insert("MODELO_DOCUMENTO", {"ID_MODELO_DOCUMENTO", "DESCRICAO"}).row({3, "Contrato de Fornecimento"});
        // Parameters are tied to a document by the second value: document 1 has two, documents 2
        // and 3 have one each.
        auto docParams = insert("MODELO_DOCUMENTO_PARAMETRO",
                                {"ID_MODELO_DOCUMENTO_PARAMETRO", "ID_MODELO_DOCUMENTO", "NOME"});
        docParams.row({1, 1, "SEQUENCIAL_ROMANEIO"});
        docParams.row({2, 1, "CODIGO_CLIENTE"});
        docParams.row({3, 2, "NUMERO_NOTA"});
        docParams.row({4, 3, "CODIGO_CLIENTE"});

        // Past changes of a single column: two for company 1 by different users and one for
        // company 2. The key of the changed row is stored as text in the form "CODIGO_EMPRESA: 1",
        // so an entry is found by that exact wording.
        auto log = insert("PARAMETRO_LOG", {"ID_PARAMETRO_LOG", "NOME_TABELA", "NOME_CAMPO", "CHAVE_TABELA",
                                            "USUARIO", "DATA_ALTERACAO", "VALOR_ATUAL"});
        log.row({1, "VORDA_VEN.PARAMETROS", "DADOS_ADICIONAIS_DANFE", "CODIGO_EMPRESA: 1", kDemoAdmin,
                 dayNumber(2026, 3, 2, 9, 15), "Produto inspecionado pelo SIF <sif>."});
        log.row({2, "VORDA_VEN.PARAMETROS", "DADOS_ADICIONAIS_DANFE", "CODIGO_EMPRESA: 1", "JSILVA",
                 dayNumber(2026, 7, 21, 16, 40),
                 "Produto inspecionado pelo SIF <sif>. Pedido <numero_pedido>."});
        log.row({3, "VORDA_VEN.PARAMETROS", "DADOS_ADICIONAIS_DANFE", "CODIGO_EMPRESA: 2", kDemoAdmin,
                 dayNumber(2026, 5, 11, 10, 5), "Mercadoria transportada sob refrigeração."});
    }

    // Writes the companies with what belongs to each: warehouses, bank accounts, sales regions,
    // price tables and scales. Their ids are the company number followed by a suffix, two digits
    // for warehouses (c * 100 + 1) and one digit for the rest (c * 10 + 1). The "{c}01" and "{c}1"
    // patterns in kDemoSettings spell out the same formulas, so both sides have to change
    // together.
    void companies() {
        auto company =
            insert("EMPRESA", {"CODIGO_EMPRESA", "RAZAO_SOCIAL", "NOME_FANTASIA", "CGC", "CIDADE", "UF",
                               "PARTICIPA_CREDITO_COBRANCA", "EMPRESA_PLANO_CONTAS_ESPELHO"});
        auto branch = insert("FILIAL", {"CODIGO_EMPRESA", "CODIGO_EMPRESA_FILIAL"});
        auto unit = insert("UNIDADE", {"CODIGO_EMPRESA", "DESCRICAO", "DBLINK"});
        auto warehouse = insert("ALMOXARIFADO", {"CODIGO_ALMOXARIFADO", "NOME", "CODIGO_EMPRESA", "ATIVO"});
        auto account = insert("CONTA_CORRENTE", {"SEQUENCIAL_CONTA_CORRENTE", "NUMERO_CONTA", "NOME",
                                                 "CODIGO_EMPRESA", "ATIVA"});
        auto region = insert("REGIAO_VENDA", {"SEQUENCIAL_REGIAO_VENDA", "NOME", "CODIGO_EMPRESA"});
        auto priceTable = insert("TABELA_PRECO", {"SEQUENCIAL_TABELA_PRECO", "NUMERO_TABELA",
                                                  "CODIGO_TABELA_PRECO", "DESCRICAO", "CODIGO_EMPRESA"});
        auto station = insert("PARAMETRO_BALANCA", {"ID_PARAMETRO_BALANCA", "ESTACAO", "NOME_ALIAS",
                                                    "CODIGO_EMPRESA", "ENDERECAMENTO_CAMARA"});
        const std::array<const char*, 4> regionNames{"Região Metropolitana", "Serra", "Litoral", "Oeste"};

        for (int c = 1; c <= m_scale.companies; ++c) {
            const int head = headOf(c);
            // The city follows the company number and wraps after 24: company 1 gets entry 1, and
            // company 24 gets entry 0.
            const City& city = kCities[static_cast<std::size_t>(c % static_cast<int>(kCities.size()))];
            const QString group = groupName(c);
            const bool isHead = head == c;
            // A head carries the group name alone; a branch adds its city, which tells the two
            // branches of a group apart.
            const QString name =
                isHead ? group + QStringLiteral(" S/A")
                       : QStringLiteral("%1 S/A - Filial %2").arg(group, QString::fromUtf8(city.name));
            const QString fantasy =
                isHead ? group : QStringLiteral("%1 %2").arg(group, QString::fromUtf8(city.name));
            // Branches share the head's tax root and differ in the establishment number. Company 5
            // has root 10000000 + 4 * 7919 = 10031676 and establishment 5 - 4 + 1 = 2.
            // PARTICIPA_CREDITO_COBRANCA is 1 for heads with an odd number, which is every other
            // group. The last column names the head whose chart of accounts a branch mirrors, and
            // is NULL for a head.
            company.row({c, name, fantasy.left(60), cnpj(10000000 + head * 7919LL, c - head + 1), city.name,
                         city.uf, isHead && c % 2 == 1 ? 1 : 0, isHead ? Cell(nullptr) : Cell(head)});
            // FILIAL links a head to its branches, so a head writes no row for itself and a group
            // of three yields two rows.
            if (!isHead)
                branch.row({head, c});
            // Each fifth company has no UNIDADE row, which gives the data companies without a
            // unit. The link name pads the number to three digits, as in DBL_UNIDADE_007.
            if (c % 5 != 0)
                unit.row({c, QStringLiteral("Unidade %1").arg(QString::fromUtf8(city.name)),
                          QStringLiteral("DBL_UNIDADE_%1").arg(c, 3, 10, QLatin1Char('0'))});

            // Warehouse 1 is the default for stock, receiving and imported invoices in the
            // settings. Warehouse 2 takes returns, and warehouse 3 is inactive and not used by any
            // setting.
            warehouse.row(
                {c * 100 + 1,
                 QStringLiteral("Câmara Fria Produto Acabado - %1").arg(QString::fromUtf8(city.name)), c, 1});
            warehouse.row(
                {c * 100 + 2, QStringLiteral("Expedição - %1").arg(QString::fromUtf8(city.name)), c, 1});
            warehouse.row({c * 100 + 3,
                           QStringLiteral("Almoxarifado Desativado - %1").arg(QString::fromUtf8(city.name)),
                           c, 0});

            // The digit after the dash varies with the company: company 12 gets 10012-2, 20012-5
            // and 30012-9. The first account is the one that CONTA_COMPENSACAO_DEV points to; the
            // third is marked as closed with "N".
            account.row({c * 10 + 1, QStringLiteral("%1-%2").arg(10000 + c).arg(c % 10),
                         "Banco do Brasil - Conta Movimento", c, "S"});
            account.row({c * 10 + 2, QStringLiteral("%1-%2").arg(20000 + c).arg((c + 3) % 10),
                         "Sicredi - Conta Cobrança", c, "S"});
            account.row({c * 10 + 3, QStringLiteral("%1-%2").arg(30000 + c).arg((c + 7) % 10),
                         "Caixa Econômica - Encerrada", c, "N"});

            // Takes three neighbouring names out of four, starting at c % 4, so names do not
            // repeat within a company. Company 1 gets entries 1, 2 and 3 as regions 11, 12 and 13.
            // customers() and the delivery exceptions count on three regions per company.
            for (int k = 0; k < 3; ++k)
                region.row({c * 10 + k + 1,
                            QStringLiteral("%1 - %2").arg(
                                QString::fromUtf8(regionNames[static_cast<std::size_t>((c + k) % 4)]),
                                QString::fromUtf8(city.uf)),
                            c});

            // The id, number and code of a price table are the same value. Suffix 1 is the retail
            // table named by TABELA_PRECO_ESTOQUE, suffix 2 the wholesale one named by
            // SEQUENCIAL_TABELA_PRECO_RE.
            priceTable.row({c * 10 + 1, c * 10 + 1, c * 10 + 1,
                            QStringLiteral("Tabela Varejo %1").arg(QString::fromUtf8(city.uf)), c});
            priceTable.row({c * 10 + 2, c * 10 + 2, c * 10 + 2,
                            QStringLiteral("Tabela Atacado %1").arg(QString::fromUtf8(city.uf)), c});

            // Of the three scales the first has ENDERECAMENTO_CAMARA set. Stations 11 and 12 of
            // company 1 are used again in childLists(), so their suffixes must stay 1 and 2.
            station.row({c * 10 + 1, QStringLiteral("EXPED%1-01").arg(c, 4, 10, QLatin1Char('0')),
                         QStringLiteral("Expedição %1 - Balança 1").arg(c), c, 1});
            station.row({c * 10 + 2, QStringLiteral("EXPED%1-02").arg(c, 4, 10, QLatin1Char('0')),
                         QStringLiteral("Expedição %1 - Balança 2").arg(c), c, 0});
            station.row({c * 10 + 3, QStringLiteral("RECEP%1-01").arg(c, 4, 10, QLatin1Char('0')),
                         QStringLiteral("Recepção %1 - Balança 1").arg(c), c, 0});
        }
    }

    // Writes one ENTIDADE row for any sort of partner. The code and the active flag follow from
    // the id, so callers cannot set them. The statement comes from the caller and must list the
    // ten columns in the order used here; entitiesAndPartners() and customers() each prepare one
    // with the same list.
    void entity(Insert& entities, qint64 id, const QString& name, const QString& fantasy, bool person,
                const QString& taxNumber, const City& city, bool ignoreSefaz = false) {
        entities.row({id, id + kEntityCodeOffset, name, fantasy, person ? "F" : "J", taxNumber, city.name,
                      city.uf, entityActive(id) ? 1 : 0, ignoreSefaz ? 1 : 0});
    }

    // Writes the partners other than customers: carriers, suppliers, agents, two tax agencies and
    // a few others. Each gets an entity first and then, where its table exists, the partner row
    // that points to it.
    void entitiesAndPartners() {
        auto entities =
            insert("ENTIDADE", {"ID_ENTIDADE", "CODIGO_ENTIDADE", "NOME", "NOME_FANTASIA", "TIPO_ENTIDADE",
                                "CPF_CNPJ", "CIDADE", "UF", "ATIVA", "IGNORAR_CONSULTA_SEFAZ"});
        auto carriers = insert("TRANSPORTADORA", {"SEQUENCIAL_TRANSPORTADORA", "RAZAO_SOCIAL", "ID_ENTIDADE",
                                                  "GERAR_CONHECIMENTO_TRANSPORTE"});
        // Tied to kCarriers by the array size. The last entry, the company's own fleet, becomes
        // carrier and entity 12, which the settings TRANSPORTADORA_TRANSFERENCIA and
        // EMITENTE_ID_ENTIDADE name.
        const std::array<const char*, kCarriers> carrierNames{"Transportadora Frio Sul Ltda",
                                                              "Rodofrio Transportes Ltda",
                                                              "TransCarnes Logística Ltda",
                                                              "Expresso Frigorífico Oeste Ltda",
                                                              "Translog Refrigerados S/A",
                                                              "Gelo Norte Transportes Ltda",
                                                              "Trans Pampa Cargas Refrigeradas Ltda",
                                                              "Rápido Serrano Transportes Ltda",
                                                              "Logística Cadeia Fria Ltda",
                                                              "Transportes Irmãos Zanella Ltda",
                                                              "Polar Cargas Ltda",
                                                              "Frota Própria Vorda"};
        for (int i = 1; i <= kCarriers; ++i) {
            const QString name = QString::fromUtf8(carrierNames[static_cast<std::size_t>(i - 1)]);
            // Carriers use their own number as entity id, without a base. The short name is the
            // first two words of the legal name, which section() returns for the fields 0 to 1.
            entity(entities, i, name, name.section(QLatin1Char(' '), 0, 1), false,
                   cnpj(20000000 + i * 131, 1), kCities[static_cast<std::size_t>(i % 24)]);
            // GERAR_CONHECIMENTO_TRANSPORTE is 1 for carriers 1, 2, 3, 6, 9 and 12 and 0 for the
            // others, so both cases occur.
            carriers.row({i, name, i, i <= 2 || i % 3 == 0 ? 1 : 0});
        }

        auto suppliers =
            insert("FORNECEDOR", {"CODIGO_FORNECEDOR", "RAZAO_SOCIAL", "ID_ENTIDADE", "SITUACAO", "UF"});
        const std::array<const char*, 6> supplierKinds{
            "Fazenda", "Granja", "Embalagens", "Agropecuária", "Insumos Industriais", "Transportes"};
        for (int i = 1; i <= kSuppliers; ++i) {
            // The kind repeats every six suppliers. Numbers 5, 11 and 17 fall on kind 5, a haulage
            // firm, and these are the suppliers that the freight settings name as 2005, 2011 and
            // 2017.
            const std::size_t kind = static_cast<std::size_t>(i % 6);
            // The first two kinds are a farm and a poultry farm and get no "Ltda"; the others do.
            // Supplier 5 becomes "Transportes Central Ltda".
            const QString name =
                QStringLiteral("%1 %2%3").arg(QString::fromUtf8(supplierKinds[kind]),
                                              QString::fromUtf8(kShopNames[static_cast<std::size_t>(i % 14)]),
                                              kind >= 2 ? QStringLiteral(" Ltda") : QString());
            const City& city = kCities[static_cast<std::size_t>((i * 5) % 24)];
            const qint64 entityId = kSupplierEntityBase + i;
            entity(entities, entityId, name, name, false, cnpj(30000000 + i * 173, 1), city);
            // The last supplier, 2030, has no link to its entity, although entity 130 is written,
            // so the data holds a supplier without one. Multiples of 9 are inactive: 2009, 2018
            // and 2027, none of which a setting refers to.
            suppliers.row({2000 + i, name, i == kSuppliers ? Cell(nullptr) : Cell(entityId),
                           i % 9 == 0 ? "I" : "A", city.uf});
        }

        auto agents = insert("REPRESENTANTE", {"CODIGO_REPRESENTANTE", "NOME_FANTASIA", "RAZAO_SOCIAL",
                                               "ID_ENTIDADE", "CGC_CPF"});
        for (int i = 1; i <= kAgents; ++i) {
            // Both indexes repeat after 12, so agents 1, 13 and 25 share a name and differ by
            // code, entity and tax number.
            const QString person = QStringLiteral("%1 %2").arg(
                QString::fromUtf8(kFirstNames[static_cast<std::size_t>(i % 12)]),
                QString::fromUtf8(kLastNames[static_cast<std::size_t>((i * 7) % 12)]));
            const QString fantasy = person + QStringLiteral(" Representações");
            const QString legal = person + QStringLiteral(" Representações Comerciais Ltda");
            // Computed once and stored in both ENTIDADE and REPRESENTANTE, so that the two rows
            // agree.
            const QString tax = cnpj(40000000 + i * 211, 1);
            const qint64 entityId = kAgentEntityBase + i;
            entity(entities, entityId, legal, fantasy, false, tax,
                   kCities[static_cast<std::size_t>((i * 3) % 24)]);
            agents.row({i, fantasy, legal, entityId, tax});
        }

        // The state treasury and the Goiás infrastructure fund: suppliers of the tax payables.
        const std::array<std::pair<const char*, const char*>, 2> agencies{
            {{"Secretaria de Estado da Fazenda", "SC"},
             {"Fundo Estadual de Infraestrutura - Fundeinfra", "GO"}}};
        // The agencies become entities 907 and 908 and suppliers 2101 and 2102, through the same
        // statements as the ordinary suppliers. Cities 0 and 14 are chosen to match the states SC
        // and GO in the list. FORNECEDOR_ICMS and FORNECEDOR_FUNDEINFRA refer to these two codes.
        for (int i = 0; i < 2; ++i) {
            const qint64 entityId = kOtherEntityBase + 7 + i;
            const City& city = kCities[static_cast<std::size_t>(i == 0 ? 0 : 14)];
            const QString name = QString::fromUtf8(agencies[static_cast<std::size_t>(i)].first);
            entity(entities, entityId, name, name, false, cnpj(70000000 + i * 89, 1), city);
            suppliers.row({2101 + i, name, entityId, "A", agencies[static_cast<std::size_t>(i)].second});
        }

        // Accountants and partners authorised to download invoices, some exempt from the SEFAZ query.
        const std::array<const char*, 6> others{"Escritório Contábil Exata Ltda",
                                                "Contabilidade Oeste Ltda",
                                                "Auditoria Sul Auditores Independentes",
                                                "Cooperativa Central Aurora",
                                                "Ricardo Ferreira",
                                                "Armazéns Gerais Frio Seguro Ltda"};
        // Entities 901 to 906, just below the two agencies. Number 5 is a natural person and
        // therefore gets a CPF and type F instead of a CNPJ and J. The even ones, 902, 904 and
        // 906, are exempt from the query.
        for (int i = 1; i <= 6; ++i) {
            const bool person = i == 5;
            entity(entities, kOtherEntityBase + i, others[static_cast<std::size_t>(i - 1)],
                   others[static_cast<std::size_t>(i - 1)], person,
                   person ? cpf(123456780 + i) : cnpj(50000000 + i * 97, 1),
                   kCities[static_cast<std::size_t>(i)], i % 2 == 0);
        }
    }

    // Registers that orders, labels, receiving and customer records choose from. Rows are written
    // out with their ids where kDemoSettings refers to them. Most lists also contain an inactive
    // row, and the settings point to active ones.
    void salesRegisters() {
        // The settings use 2 for the order filter, 3 for transfers and 4 for storage orders.
        // Categories 6 and 7 are inactive. OPERACAO is V for the sales, R for the transfer and the
        // remittances, and B for the bonus category.
        auto categories = insert("CATEGORIA_PEDIDO", {"SEQUENCIAL_CATEGORIA_PEDIDO", "DESCRICAO", "ATIVA",
                                                      "OPERACAO", "UTILIZA_COTA_ESTOQUE"});
        categories.row({1, "Venda Mercado Interno", 1, "V", 1});
        categories.row({2, "Venda Food Service", 1, "V", 0});
        categories.row({3, "Transferência entre Filiais", 1, "R", 0});
        categories.row({4, "Remessa para Armazenagem", 1, "R", 0});
        categories.row({5, "Bonificação", 1, "B", 0});
        categories.row({6, "Venda Balcão", 0, "V", 0});
        categories.row({7, "Remessa em Consignação", 0, "R", 0});
        categories.row({8, "Venda Exportação", 1, "V", 1});

        // The label settings name nine of these layouts: 2 to 8, 10 and 11, each of them active.
        // Layout 9 is the inactive one.
        auto layouts = insert("LAYOUT_EXP", {"ID_LAYOUT_EXP", "DESCRICAO", "ATIVO", "NOVO_LAYOUT"});
        layouts.row({1, "Etiqueta Caixa Padrão", 1, 0});
        layouts.row({2, "Etiqueta Testeira Recepção", 1, 0});
        layouts.row({3, "Etiqueta Tendal Recepção", 1, 0});
        layouts.row({4, "Etiqueta Caminhão", 1, 1});
        layouts.row({5, "Etiqueta Carrinho Separação", 1, 1});
        layouts.row({6, "Etiqueta Cliente Carne com Osso", 1, 1});
        layouts.row({7, "Etiqueta Lote Recepção", 1, 0});
        layouts.row({8, "Etiqueta Pesagem Pallet", 1, 1});
        layouts.row({9, "Etiqueta Antiga (desativada)", 0, 0});
        // NOVO_LAYOUT is NULL here, while the other layouts have 0 or 1, so readers of the column
        // meet a missing value as well.
        layouts.row({10, "Etiqueta Cliente Expedição", 1, nullptr});
        layouts.row({11, "Etiqueta Cliente Separação", 1, 1});

        // The id runs from 1 to 10 and the visible code from 101 to 110.
        // SEQUENCIAL_CONDICAO_PAGTO_RE is 5 and so means code 105, the term of 28 days.
        auto terms = insert("CONDICAO_PAGAMENTO",
                            {"SEQUENCIAL_CONDICAO_PAGAMENTO", "CODIGO_CONDICAO_PAGAMENTO", "DESCRICAO"});
        const std::array<const char*, 10> termNames{
            "À Vista",      "7 dias",        "14 dias",        "21 dias",    "28 dias",
            "7/14/21 dias", "30/60/90 dias", "Boleto 28 dias", "Antecipado", "Depósito 10 dias"};
        for (int i = 1; i <= 10; ++i)
            terms.row({i, 100 + i, termNames[static_cast<std::size_t>(i - 1)]});

        // Chambers 1 and 2 are the alternatives of ID_CAMARA_SEPARACAO. Chamber 4 is inactive, and
        // no reception destination below uses it.
        auto chambers = insert("CAMARA", {"ID_CAMARA", "DESCRICAO", "ATIVO"});
        chambers.row({1, "Câmara 01 - Resfriados", 1});
        chambers.row({2, "Câmara 02 - Congelados", 1});
        chambers.row({3, "Túnel de Congelamento", 1});
        chambers.row({4, "Câmara 04 - Desativada", 0});

        // Covers each combination: destinations 1 and 2 are active with a chamber, 3 and 4 active
        // without one, 5 inactive without one and 6 inactive with one. ID_DESTINO_RECEPCAO picks 1
        // or 2.
        auto destinations =
            insert("DESTINO_RECEPCAO_PRODUTO",
                   {"ID_DESTINO_RECEPCAO_PRODUTO", "CODIGO_DESTINO", "DESCRICAO", "ID_CAMARA", "ATIVO"});
        destinations.row({1, 10, "Estoque Resfriado", 1, 1});
        destinations.row({2, 20, "Estoque Congelado", 2, 1});
        destinations.row({3, 30, "Reprocesso Desossa", nullptr, 1});
        destinations.row({4, 40, "Descarte Graxaria", nullptr, 1});
        destinations.row({5, 50, "Quarentena Qualidade", nullptr, 0});
        destinations.row({6, 60, "Túnel de Congelamento", 3, 0});

        auto services = insert("TIPO_ATENDIMENTO", {"ID_TIPO_ATENDIMENTO", "DESCRICAO"});
        services.row({1, "Presencial"});
        services.row({2, "Televendas"});
        services.row({3, "Aplicativo de Pedidos"});

        auto channels = insert("CANAL_VENDAS", {"ID_CANAL_VENDAS", "DESCRICAO"});
        channels.row({1, "Varejo Tradicional"});
        channels.row({2, "Autosserviço"});
        channels.row({3, "Food Service"});
        channels.row({4, "Atacado Distribuidor"});
        channels.row({5, "Exportação"});

        auto audiences = insert("PUBLICO_VENDAS", {"ID_PUBLICO_VENDAS", "DESCRICAO"});
        audiences.row({1, "Açougues"});
        audiences.row({2, "Supermercados"});
        audiences.row({3, "Restaurantes e Churrascarias"});
        audiences.row({4, "Hotéis"});
        audiences.row({5, "Consumidor Final"});

        // The area, staff and level ids, 1 to 3, belong to rows that financialRegisters() writes
        // afterwards. Each of those lists has three entries, so a higher number here would refer
        // to nothing.
        auto serviceItems = insert("TIPO_ATENDIMENTO_ITEM",
                                   {"ID_TIPO_ATENDIMENTO_ITEM", "ID_TIPO_ATENDIMENTO", "ID_CLIENTE_METRAGEM",
                                    "ID_CLIENTE_FUNCIONARIOS", "ID_CLIENTE_NIVEIS", "BANDEJADO"});
        serviceItems.row({1, 1, 1, 1, 1, 0});
        serviceItems.row({2, 1, 2, 2, 2, 1});
        serviceItems.row({3, 1, 3, 3, 3, 1});
        serviceItems.row({4, 2, 1, 1, 1, 0});
        serviceItems.row({5, 2, 2, 2, 1, 0});
        serviceItems.row({6, 3, 3, 3, 2, 1});

        // The code is ten times the id, 10 to 60, so code and id are different numbers and cannot
        // be mixed up unnoticed.
        auto lines = insert("LINHA", {"SEQUENCIAL_LINHA", "CODIGO_LINHA", "DESCRICAO"});
        const std::array<const char*, 6> lineNames{"Bovinos",   "Suínos", "Aves",
                                                   "Embutidos", "Miúdos", "Congelados Porcionados"};
        for (int i = 1; i <= 6; ++i)
            lines.row({i, 10 * i, lineNames[static_cast<std::size_t>(i - 1)]});

        auto windows = insert("JANELA_ENTREGA", {"ID_JANELA_ENTREGA", "DESCRICAO", "ATIVO"});
        windows.row({1, "Manhã (06h às 12h)", 1});
        windows.row({2, "Tarde (12h às 18h)", 1});
        windows.row({3, "Noite (18h às 22h)", 1});
        windows.row({4, "Madrugada (22h às 06h)", 0});

        // Orders 1201 to 1208, all of company 1. production() computes its links from the same
        // range, so a smaller count would leave pallets pointing to orders that do not exist.
        auto orders = insert("ORDEM_VENDA", {"ID_ORDEM_VENDA", "DESCRICAO", "CODIGO_EMPRESA"});
        for (int i = 1; i <= 8; ++i)
            orders.row({1200 + i, QStringLiteral("Ordem de Venda Exportação %1/2026").arg(i), 1});
    }

    // Registers for receivables, payables, commissions and customer classification. Where ids are
    // counted from a list, its order is part of the data, because the settings refer to the
    // numbers.
    void financialRegisters() {
        auto titleSpecies =
            insert("ESPECIE_TITULO", {"SEQUENCIAL_ESPECIE_TITULO", "CODIGO_ESPECIE", "DESCRICAO"});
        const std::array<std::pair<const char*, const char*>, 9> species{
            {{"DM", "Duplicata Mercantil"},
             {"BOL", "Boleto Bancário"},
             {"NP", "Nota Promissória"},
             {"CH", "Cheque"},
             {"DEP", "Depósito em Conta"},
             {"CC", "Cartão de Crédito"},
             {"GNR", "Guia Nacional de Recolhimento"},
             {"ICM", "Guia de ICMS"},
             {"CTE", "Conhecimento de Frete"}}};
        // The id is the position plus one, from 1 to 9. The settings use 1, 7, 8 and 9, so further
        // species can be added at the end but not in between. The cast is needed because Cell has
        // no constructor for size_t.
        for (std::size_t i = 0; i < species.size(); ++i)
            titleSpecies.row({static_cast<int>(i) + 1, species[i].first, species[i].second});

        auto collection = insert("ESPECIE_COBRANCA", {"ID_ESPECIE_COBRANCA", "DESCRICAO"});
        const std::array<const char*, 6> collectionNames{
            "Carteira", "Cobrança Bancária", "Cobrança Simples", "Desconto Bancário", "Vendor", "Pix"};
        for (int i = 1; i <= 6; ++i)
            collection.row({i, collectionNames[static_cast<std::size_t>(i - 1)]});

        // The reversal, number 2, is what ESPECIE_COMISSAO_CANCELAMENTO names. OPERACAO is C for
        // the first two and D for the others.
        auto commission =
            insert("ESPECIE_COMISSAO", {"SEQUENCIAL_ESPECIE_COMISSAO", "CODIGO_ESPECIE", "NOME", "OPERACAO"});
        commission.row({1, "CRV", "Crédito de Comissão sobre Venda", "C"});
        commission.row({2, "EST", "Estorno de Comissão", "C"});
        commission.row({3, "DEB", "Débito de Comissão", "D"});
        commission.row({4, "ADT", "Adiantamento de Comissão", "D"});

        // Index 1 serves CODIGO_INDICE_TAXA_CUSTO and index 6, the plain currency,
        // CODIGO_INDICE_TITULO_FRETE.
        auto indexes = insert("INDICE", {"CODIGO_INDICE", "DESCRICAO"});
        const std::array<const char*, 6> indexNames{"CDI", "IPCA", "IGP-M", "SELIC", "TR", "Real"};
        for (int i = 1; i <= 6; ++i)
            indexes.row({i, indexNames[static_cast<std::size_t>(i - 1)]});

        // The settings use 1 for ordinary collection, 3 for a cancelled invoice and 4 for
        // cancelling a title. Numbers 3 and 4 have the commission reversal and the title update
        // switched on and the complement D; the other rows vary these flags one way or another.
        auto instructions =
            insert("INSTRUCAO_COBRANCA",
                   {"CODIGO_INSTRUCAO_COBRANCA", "DESCRICAO", "GERA_ESTORNO_COMISSAO", "TIPO_COMPLEMENTO",
                    "GERA_REMESSA", "CAMPO_MODIFICACAO", "TIPO_MODIFICACAO", "ATUALIZA_TITULO"});
        instructions.row({1, "Protestar após 5 dias", 0, "C", 1, "D", "N", 0});
        instructions.row({2, "Não Protestar", 0, "C", 1, "D", "N", 0});
        instructions.row({3, "Cancelamento de Título", 1, "D", 0, "D", "S", 1});
        instructions.row({4, "Baixa por Devolução", 1, "D", 1, "D", "S", 1});
        instructions.row({5, "Cancelamento com Estorno de Comissão", 1, "C", 0, "A", "S", 1});
        instructions.row({6, "Cancelamento sem Estorno", 0, "C", 0, "A", "S", 1});
        instructions.row({7, "Alteração de Vencimento", 0, "C", 1, "A", "N", 1});

        auto payables = insert("OCORRENCIA_PAGAR", {"ID_OCORRENCIA_PAGAR", "DESCRICAO", "CAMPO_MODIFICACAO"});
        payables.row({1, "Cancelamento de Título a Pagar", "A"});
        payables.row({2, "Baixa por Compensação", "A"});
        payables.row({3, "Alteração de Vencimento", "D"});

        // The settings name 2 for returns, 3 for cancelled invoices, and 4 and 5 for the
        // compensation of returns. Only 4 and 5 have type CD, and each allows one side: 4
        // receivables, 5 payables.
        auto settlements =
            insert("TIPO_BAIXA", {"CODIGO_TIPO_BAIXA", "DESCRICAO", "TIPO", "RECEBER", "PAGAR"});
        settlements.row({1, "Baixa Normal", "N", 1, 1});
        settlements.row({2, "Baixa por Devolução de Mercadoria", "N", 1, 0});
        settlements.row({3, "Baixa por Cancelamento de Nota", "N", 1, 0});
        settlements.row({4, "Compensação de Devolução a Receber", "CD", 1, 0});
        settlements.row({5, "Compensação de Devolução a Pagar", "CD", 0, 1});
        settlements.row({6, "Baixa por Acordo", "A", 1, 1});

        auto situations =
            insert("SITUACAO_CLIENTE", {"SEQUENCIAL_SITUACAO_CLIENTE", "CODIGO_SITUACAO", "DESCRICAO"});
        const std::array<const char*, 6> situationNames{
            "Ativo",       "Bloqueado por Inadimplência", "Bloqueado Automático", "Inativo", "Pré-Cadastro",
            "Desbloqueado"};
        // The id is offset by 10, the code is not: "Inativo" has code 4 and id 14. The customer
        // settings hold the ids 12, 14, 15 and 16, so they follow this offset.
        for (int i = 1; i <= 6; ++i)
            situations.row({10 + i, i, situationNames[static_cast<std::size_t>(i - 1)]});

        auto registrationTypes = insert("TIPO_CADASTRO", {"ID_TIPO_CADASTRO", "CODIGO", "DESCRICAO"});
        registrationTypes.row({1, "CLI", "Cliente"});
        registrationTypes.row({2, "PRE", "Pré-Cadastro"});
        registrationTypes.row({3, "REV", "Revenda"});
        // The administrator may use all three registration types. The restricted user gets type 2
        // alone, the one that ID_TIPO_CADASTRO sets as default.
        auto registrationUsers = insert("TIPO_CADASTRO_USUARIO", {"ID_TIPO_CADASTRO", "USUARIO"});
        registrationUsers.row({1, kDemoAdmin});
        registrationUsers.row({2, kDemoAdmin});
        registrationUsers.row({3, kDemoAdmin});
        registrationUsers.row({2, kDemoRestricted});

        // customers() assigns 1 + i % 5, so exactly five types are expected. Type 5 has no sales
        // channel, which gives the data a type with an empty link.
        auto customerTypes = insert("TIPO_CLIENTE", {"SEQUENCIAL_TIPO_CLIENTE", "CODIGO_TIPO_CLIENTE",
                                                     "DESCRICAO", "DETALHES", "ID_CANAL_VENDAS"});
        customerTypes.row({1, 10, "Varejo", "Açougues e mercados de bairro", 1});
        customerTypes.row({2, 20, "Autosserviço", "Supermercados e hipermercados", 2});
        customerTypes.row({3, 30, "Food Service", "Restaurantes, churrascarias e hotéis", 3});
        customerTypes.row({4, 40, "Atacado", "Distribuidores e atacadistas", 4});
        customerTypes.row({5, 50, "Indústria", "Indústrias de alimentos", nullptr});
        // Type 1 has two channels, types 3 and 4 have one each, and types 2 and 5 have no row
        // here.
        auto typeChannels = insert("TIPO_CLIENTE_CANAL", {"ID_TIPO_CLIENTE_CANAL", "SEQUENCIAL_TIPO_CLIENTE",
                                                          "ID_CANAL_VENDAS", "ID_TIPO_ATENDIMENTO"});
        typeChannels.row({1, 1, 1, 1});
        typeChannels.row({2, 1, 2, 2});
        typeChannels.row({3, 3, 3, 3});
        typeChannels.row({4, 4, 4, 2});

        // Four sizes but three areas, staff ranges and levels, which is why the sizes have a loop
        // of their own below and the other three share one.
        const std::array<const char*, 4> sizes{"Pequeno", "Médio", "Grande", "Rede"};
        const std::array<const char*, 3> areas{"Até 100 m²", "De 100 a 500 m²", "Acima de 500 m²"};
        const std::array<const char*, 3> staff{"Até 10 funcionários", "De 11 a 50 funcionários",
                                               "Mais de 50 funcionários"};
        const std::array<const char*, 3> levels{"Bronze", "Prata", "Ouro"};
        auto sizeRows = insert("CLIENTE_TAMANHO", {"ID_CLIENTE_TAMANHO", "DESCRICAO"});
        for (int i = 1; i <= 4; ++i)
            sizeRows.row({i, sizes[static_cast<std::size_t>(i - 1)]});
        auto areaRows = insert("CLIENTE_METRAGEM", {"ID_CLIENTE_METRAGEM", "DESCRICAO"});
        auto staffRows = insert("CLIENTE_FUNCIONARIOS", {"ID_CLIENTE_FUNCIONARIOS", "DESCRICAO"});
        auto levelRows = insert("CLIENTE_NIVEIS", {"ID_CLIENTE_NIVEIS", "DESCRICAO"});
        for (int i = 1; i <= 3; ++i) {
            areaRows.row({i, areas[static_cast<std::size_t>(i - 1)]});
            staffRows.row({i, staff[static_cast<std::size_t>(i - 1)]});
            levelRows.row({i, levels[static_cast<std::size_t>(i - 1)]});
        }

        auto regionAgents =
            insert("REGIAO_REPRESENTANTE", {"SEQUENCIAL_REGIAO_VENDA", "CODIGO_REPRESENTANTE"});
        auto regionUsers = insert("REGIAO_USUARIO", {"SEQUENCIAL_REGIAO_VENDA", "USUARIO"});
        for (int c = 1; c <= m_scale.companies; ++c) {
            // Gives each region one agent from 1 to 25. Company 1 gets 1 + (3 + 1) % 25 = 5 for
            // region 11, then 6 and 7; the next company continues with 8. The remainder keeps the
            // number valid for any count of companies.
            for (int k = 1; k <= 3; ++k)
                regionAgents.row({c * 10 + k, 1 + (c * 3 + k) % kAgents});
        }
        // The administrator gets two of company 1's three regions. Region 21 belongs to company 2,
        // so its row is written only when that company exists.
        regionUsers.row({11, kDemoAdmin});
        regionUsers.row({12, kDemoAdmin});
        if (m_scale.companies >= 2)
            regionUsers.row({21, kDemoRestricted});
    }

    // Stock, tax and invoice registers that are the same at every scale. The one link to a company
    // is warehouse 101, which exists because loadDemoData asks for at least one company.
    void materials() {
        auto entryCategories = insert("CATEGORIA_NOTA_ENTRADA", {"SEQUENCIAL_CATEGORIA_ENTRADA", "DESCRICAO",
                                                                 "ATIVA", "UTILIZA_PERMISSAO_USUARIO"});
        entryCategories.row({1, "Compra de Gado Bovino", 1, 0});
        entryCategories.row({2, "Compra de Suínos", 1, 0});
        entryCategories.row({3, "Frete sobre Compras", 1, 0});
        entryCategories.row({4, "Conhecimento de Transporte (CT-e)", 1, 0});
        entryCategories.row({5, "CT-e Complementar", 1, 0});
        entryCategories.row({6, "Devolução de Venda", 1, 0});
        entryCategories.row({7, "Transferência entre Filiais", 1, 1});
        entryCategories.row({8, "Compra de Lenha (desativada)", 0, 0});
        // Category 7 is the one whose permission flag is set, so it needs a user row; it is also
        // the category that CATEGORIA_ENTRADA selects.
        insert("CATEGORIA_ENTRADA_USUARIO", {"SEQUENCIAL_CATEGORIA_ENTRADA", "USUARIO"}).row({7, kDemoAdmin});

        auto stockSpecies =
            insert("ESPECIE", {"CODIGO_ESPECIE", "DESCRICAO", "INCIDE_VALOR_CUSTO", "SOBREPOR_VALOR_CUSTO"});
        stockSpecies.row({1, "Compra", 1, 0});
        stockSpecies.row({2, "Transferência", 0, 0});
        stockSpecies.row({3, "Ajuste de Inventário", 0, 1});
        stockSpecies.row({4, "Produção", 1, 1});
        stockSpecies.row({5, "Armazenagem", 0, 0});

        // The third value refers to the stock species above. Entries are numbered from 1 and
        // issues from 11, which leaves room in the first range. The settings use 3 and 4 for
        // storage, 5 for a cancelled invoice and 14 for an imported one.
        auto movements = insert("TIPO_MOVIMENTACAO",
                                {"CODIGO_TIPO_MOVIMENTACAO", "DESCRICAO", "CODIGO_ESPECIE", "OPERACAO"});
        movements.row({1, "Entrada por Compra", 1, "E"});
        movements.row({2, "Entrada por Transferência", 2, "E"});
        movements.row({3, "Entrada para Armazenagem", 5, "E"});
        movements.row({4, "Entrada por Devolução de Armazém", 5, "E"});
        movements.row({5, "Entrada por Estorno de Cancelamento", 2, "E"});
        movements.row({6, "Entrada por Produção", 4, "E"});
        movements.row({11, "Saída por Venda", 1, "S"});
        movements.row({12, "Saída por Transferência", 2, "S"});
        movements.row({13, "Saída para Armazenagem", 5, "S"});
        movements.row({14, "Saída por Importação de Nota", 2, "S"});
        movements.row({15, "Saída por Ajuste", 3, "S"});

        auto states = insert("ESTADO", {"UF", "NOME"});
        const std::array<const char*, 27> stateNames{
            "Acre",        "Alagoas",   "Amazonas",          "Amapá",
            "Bahia",       "Ceará",     "Distrito Federal",  "Espírito Santo",
            "Goiás",       "Maranhão",  "Minas Gerais",      "Mato Grosso do Sul",
            "Mato Grosso", "Pará",      "Paraíba",           "Pernambuco",
            "Piauí",       "Paraná",    "Rio de Janeiro",    "Rio Grande do Norte",
            "Rondônia",    "Roraima",   "Rio Grande do Sul", "Santa Catarina",
            "Sergipe",     "São Paulo", "Tocantins"};
        // Walks two lists by one index, so position 13 must be PA in one and Pará in the other.
        // Both have a fixed size of 27.
        for (std::size_t i = 0; i < kStates.size(); ++i)
            states.row({kStates[i], stateNames[i]});

        auto families = insert("FAMILIA", {"CODIGO_FAMILIA", "NOME", "CODIGO_ALMOXARIFADO"});
        auto groups =
            insert("GRUPO", {"CODIGO_FAMILIA", "CODIGO_GRUPO", "NOME", "BAIXA_ESTOQUE_IMPORTACAO_NOTA"});
        const std::array<const char*, 4> familyNames{"Embalagens", "Insumos de Produção",
                                                     "Materiais de Limpeza", "EPIs"};
        const std::array<std::array<const char*, 3>, 4> groupNames{
            {{"Caixas de Papelão", "Filmes e Sacos a Vácuo", "Etiquetas"},
             {"Condimentos", "Tripas", "Sal e Aditivos"},
             {"Detergentes", "Sanitizantes", "Utensílios"},
             {"Luvas", "Aventais", "Botas"}}};
        // Group numbers start again at 1 in each family, so a group is identified by family and
        // group together. Each family points to warehouse 101, company 1's first.
        // BAIXA_ESTOQUE_IMPORTACAO_NOTA is 1 for the first two packaging groups alone.
        for (int f = 1; f <= 4; ++f) {
            families.row({f, familyNames[static_cast<std::size_t>(f - 1)], 101});
            for (int g = 1; g <= 3; ++g)
                groups.row({f, g,
                            groupNames[static_cast<std::size_t>(f - 1)][static_cast<std::size_t>(g - 1)],
                            f == 1 && g <= 2 ? 1 : 0});
        }

        // The settings whose names contain API refer to these ids 1 to 7, so the numbers have to
        // keep their meaning. The addresses are example hosts.
        auto apis = insert("INTEGRACAO_API", {"ID_INTEGRACAO_API", "NOME", "URL"});
        apis.row({1, "SMS Zenvia", "https://api.zenvia.example/v2"});
        apis.row({2, "Encurtador de Links", "https://short.example/api"});
        apis.row({3, "Roteirizador PathFind", "https://pathfind.example/api"});
        apis.row({4, "Trafegus Gerenciamento de Risco", "https://trafegus.example/ws"});
        apis.row({5, "Apisul Monitoramento", "https://apisul.example/api"});
        apis.row({6, "Ravex Roteirização", "https://ravex.example/api"});
        apis.row({7, "Multi CTe", "https://multicte.example/api"});

        // The code itself is the key. In this list codes that start with 1 or 2 are entries (E)
        // and those with 5 or 6 are issues (S). The freight settings use 1353, 2353, 5353 and
        // 6353, the four rows of type F.
        auto operations =
            insert("NATUREZA_OPERACAO", {"CODIGO_NATUREZA_OPERACAO", "NOME", "OPERACAO", "TIPO_NATUREZA"});
        operations.row({1102, "Compra para comercialização", "E", "C"});
        operations.row({1353, "Aquisição de serviço de transporte - dentro do estado", "E", "F"});
        operations.row({2353, "Aquisição de serviço de transporte - fora do estado", "E", "F"});
        operations.row({1202, "Devolução de venda de mercadoria", "E", "D"});
        operations.row({5101, "Venda de produção do estabelecimento", "S", "V"});
        operations.row({6101, "Venda de produção do estabelecimento - fora do estado", "S", "V"});
        operations.row({5102, "Venda de mercadoria adquirida de terceiros", "S", "V"});
        operations.row({5152, "Transferência de mercadoria", "S", "T"});
        operations.row({5353, "Prestação de serviço de transporte - dentro do estado", "S", "F"});
        operations.row({6353, "Prestação de serviço de transporte - fora do estado", "S", "F"});
        operations.row({5905, "Remessa para depósito fechado ou armazém geral", "S", "R"});
        operations.row({5910, "Remessa em bonificação", "S", "B"});

        auto taxes = insert("TIPO_IMPOSTO", {"CODIGO_TIPO_IMPOSTO", "DESCRICAO"});
        // The last entry, number 6, is the one that TIPO_IMPOSTO_FUNDEINFRA names.
        const std::array<const char*, 6> taxNames{"ICMS", "ICMS-ST", "IPI", "PIS", "COFINS", "Fundeinfra"};
        for (int i = 1; i <= 6; ++i)
            taxes.row({i, taxNames[static_cast<std::size_t>(i - 1)]});

        auto modalities =
            insert("MODALIDADE_FRETE_NFE", {"CODIGO_MODALIDADE_FRETE", "DESCRICAO", "TIPO_TRANSPORTE"});
        // The codes are passed as texts, not numbers. "0" is not an empty text, so it is stored as
        // such and does not turn into NULL.
        modalities.row({"0", "Contratação do Frete por conta do Remetente (CIF)", "P"});
        modalities.row({"1", "Contratação do Frete por conta do Destinatário (FOB)", "T"});
        modalities.row({"2", "Contratação do Frete por conta de Terceiros", "T"});
        modalities.row({"3", "Transporte Próprio por conta do Remetente", "P"});
        modalities.row({"4", "Transporte Próprio por conta do Destinatário", "P"});
        modalities.row({"9", "Sem Ocorrência de Transporte", "X"});
    }

    // Writes cost objects, the chart of accounts and the commitments. A head has a full chart;
    // branches rely on the head's, apart from the two accounts described in the loop. An account
    // id is the company number times 100 plus a short key, the formula behind the "{h}07" pattern
    // in the settings.
    void accounts() {
        auto costObjects = insert("OBJETO_CUSTO", {"CODIGO_OBJETO_CUSTO", "DESCRICAO", "ATIVO"});
        const std::array<const char*, 11> objectNames{"Abate Bovino",
                                                      "Desossa",
                                                      "Abate Suíno",
                                                      "Abate de Aves",
                                                      "Expedição",
                                                      "Logística de Distribuição",
                                                      "Comercial",
                                                      "Administrativo",
                                                      "Câmaras Frias",
                                                      "Manutenção Industrial",
                                                      "Projeto Descontinuado"};
        // Number 11 is the inactive object. The links and settings use 1, 5, 6 and 7.
        for (int i = 1; i <= 11; ++i)
            costObjects.row({i, objectNames[static_cast<std::size_t>(i - 1)], i == 11 ? 0 : 1});

        auto chart = insert("CONTA_CONTABIL",
                            {"CODIGO_CONTA_CONTABIL", "CONTA", "DESCRICAO", "CODIGO_EMPRESA",
                             "CODIGO_CONTA_PAI", "ATIVA", "VISIVEL_FINANCEIRO", "POSSUI_CENTRO_CUSTO"});
        auto allowed =
            insert("CONTA_CONTABIL_OBJETO_CUSTO", {"CODIGO_CONTA_CONTABIL", "CODIGO_OBJETO_CUSTO"});
        struct Account {
            // Short key within the chart; the stored id is c * 100 + k, so it has to stay below
            // 100. For company 7, key 11 becomes 711.
            int k;
            // The account number that users see, equal in the chart of each head. The settings for
            // accounts 21301003 and 41101001 hold this number and not the id.
            qint64 conta;
            const char* name;
            // Key k of the parent in the same chart, or 0 for a top account, which is stored as
            // NULL.
            int parent;
            int active;
            int visible;
            // Set for keys 6 and 11, the accounts that also get rows in
            // CONTA_CONTABIL_OBJETO_CUSTO below. If the flag is set for another key, it needs its
            // own rows there.
            int costCentre;
        };
        // Parents stand before their children, so a parent row is already in the table when a
        // child refers to it. Key 13 is inactive and key 14 is hidden from finance, which gives
        // one example of each.
        const std::array<Account, 14> plan{{{1, 1, "ATIVO", 0, 1, 1, 0},
                                            {2, 112, "CLIENTES", 1, 1, 1, 0},
                                            {3, 11201001, "Clientes Mercado Interno", 2, 1, 1, 0},
                                            {4, 2, "PASSIVO", 0, 1, 1, 0},
                                            {5, 213, "OBRIGAÇÕES FISCAIS", 4, 1, 1, 0},
                                            {6, 21301001, "ICMS a Recolher", 5, 1, 1, 1},
                                            {7, 21301002, "ICMS-ST Antecipado a Recolher", 5, 1, 1, 0},
                                            {8, 21301003, "Fundeinfra a Recolher", 5, 1, 1, 0},
                                            {9, 4, "DESPESAS", 0, 1, 1, 0},
                                            {10, 411, "DESPESAS COMERCIAIS", 9, 1, 1, 0},
                                            {11, 41101001, "Fretes sobre Vendas", 10, 1, 1, 1},
                                            {12, 41101002, "Fretes sobre Transferências", 10, 1, 1, 0},
                                            {13, 41101099, "Fretes (conta desativada)", 10, 0, 1, 0},
                                            {14, 41101098, "Fretes - Uso Contábil", 10, 1, 0, 0}}};
        for (int c = 1; c <= m_scale.companies; ++c) {
            if (headOf(c) != c) {
                // The last branch of a group keeps two accounts of its own, one with the head's number.
                if (c % 3 == 0) {
                    // Branch accounts have no parent, since the branch has none of the upper
                    // levels. Company 3 gets ids 311 and 315; 311 repeats the head's number
                    // 41101001, so a search by number has to take the company into account.
                    chart.row({c * 100 + 11, 41101001LL, "Fretes sobre Vendas", c, nullptr, 1, 1, 1});
                    chart.row(
                        {c * 100 + 15, 41101003LL, "Fretes sobre Vendas - Filial", c, nullptr, 1, 1, 0});
                    allowed.row({c * 100 + 11, 5});
                }
                // Branches never get the full chart; the middle one of a group, such as company 2,
                // ends here without any account.
                continue;
            }
            for (const Account& a : plan) {
                // Both the id and the parent are moved into the company's range: for company 7,
                // key 11 with parent 10 becomes 711 under 710.
                chart.row({c * 100 + a.k, a.conta, a.name, c,
                           a.parent == 0 ? Cell(nullptr) : Cell(c * 100 + a.parent), a.active, a.visible,
                           a.costCentre});
            }
            // The tax account allows cost object 1. The freight account allows 5, 6 and 7, which
            // includes object 6 that MULTICTE_OBJETO_CUSTO names together with account 41101001.
            allowed.row({c * 100 + 6, 1});
            for (int o = 5; o <= 7; ++o)
                allowed.row({c * 100 + 11, o});
        }

        // The last value is an account id of company 1, for example 106 for key 6 and 111 for key
        // 11. The settings use 1, 2, 4 and 5. Commitment 6 is inactive and 7 is not a financial
        // one, so both unusable cases are present.
        auto commitments = insert("EMPENHO", {"CODIGO_EMPENHO", "DESCRICAO", "ATIVO",
                                              "TIPO_EMPENHO_FINANCEIRO", "ID_CONTA_CONTABIL"});
        commitments.row({1, "ICMS a Recolher", 1, 1, 106});
        commitments.row({2, "Fretes sobre Vendas", 1, 1, 111});
        commitments.row({3, "Fretes sobre Transferências", 1, 1, 112});
        commitments.row({4, "Receita de Fretes Dentro do Estado", 1, 1, 103});
        commitments.row({5, "Receita de Fretes Fora do Estado", 1, 1, 103});
        commitments.row({6, "Empenho Desativado", 0, 1, 111});
        commitments.row({7, "Empenho Não Financeiro", 1, 0, 112});
    }

    // Registers of the plant, followed by pallets with their boxes. It makes the first random
    // draws of the load, one per box, and their number does not depend on the scale.
    void production() {
        // TIPO is B for reasons to block and D for the one that releases. ID_MOTIVO_BLOQUEIO names
        // reason 4, an active one of type B.
        auto reasons = insert("MOTIVO_BLOQUEIO",
                              {"ID_MOTIVO_BLOQUEIO", "CODIGO_MOTIVO_BLOQUEIO", "DESCRICAO", "TIPO", "ATIVO"});
        reasons.row({1, 10, "Temperatura fora do padrão", "B", 1});
        reasons.row({2, 20, "Embalagem danificada", "B", 1});
        reasons.row({3, 30, "Divergência de peso", "B", 1});
        reasons.row({4, 40, "Aguardando análise do SIF", "B", 1});
        reasons.row({5, 50, "Rotulagem incorreta (desativado)", "B", 0});
        reasons.row({6, 60, "Liberado pela Qualidade", "D", 1});

        auto sectors =
            insert("SETOR_INDUSTRIA", {"ID_SETOR_INDUSTRIA", "CODIGO_SETOR", "DESCRICAO", "ATIVO"});
        sectors.row({1, 1, "Qualidade", 1});
        sectors.row({2, 2, "Expedição", 1});
        sectors.row({3, 3, "Desossa", 1});
        sectors.row({4, 4, "Abate", 1});
        sectors.row({5, 5, "Manutenção", 1});
        sectors.row({6, 6, "Graxaria (desativado)", 0});

        auto trips = insert("CATEGORIA_VIAGEM", {"ID_CATEGORIA_VIAGEM", "CODIGO", "DESCRICAO"});
        trips.row({1, "ENT", "Entrega a Clientes"});
        trips.row({2, "TRF", "Transferência entre Unidades"});
        trips.row({3, "COL", "Coleta de Animais"});
        trips.row({4, "RET", "Retorno Vazio"});

        // The settings refer to 4, 5, 7, 8 and 9, which are just the rows of type C; the others
        // are of type D. A change of type here would alter what those settings point to.
        auto expenses = insert("TIPO_DESPESA",
                               {"SEQUENCIAL_TIPO_DESPESA", "CODIGO_DESPESA", "DESCRICAO", "TIPO_DESPESA"});
        expenses.row({1, 101, "Combustível", "D"});
        expenses.row({2, 102, "Pedágio", "D"});
        expenses.row({3, 103, "Descarga", "D"});
        expenses.row({4, 104, "Taxa de Entrega", "C"});
        expenses.row({5, 105, "Complemento de Frete", "C"});
        expenses.row({6, 106, "Diária de Motorista", "D"});
        expenses.row({7, 107, "Monitoramento de Carga", "C"});
        expenses.row({8, 108, "Descarga Paga ao Transportador", "C"});
        expenses.row({9, 109, "Vale-Pedágio", "C"});

        auto pallets =
            insert("PALLET", {"ID_PALLET", "TIPO", "SITUACAO", "ID_ORDEM_VENDA", "CODIGO_EMPRESA"});
        auto boxes = insert("LOTE_ENTRADA", {"ID_LOTE_ENTRADA", "ID_PALLET", "PESO_LIQUIDO"});
        const std::array<const char*, 3> situations{"I", "E", "C"};
        // Counts on across the pallets, so box ids are unique in the table. The 12 pallets hold
        // 143 boxes together.
        qint64 box = 1;
        for (int p = 1; p <= 12; ++p) {
            pallets.row({5000 + p, p % 4 == 0 ? "M" : "N", situations[static_cast<std::size_t>(p % 3)],
                         p % 3 == 0 ? Cell(nullptr) : Cell(1200 + 1 + p % 8), 1});
            // Between 10 and 14 boxes per pallet. The weight is 18.00 plus up to 3.99 in steps of
            // a hundredth, as below(400) returns at most 399.
            for (int b = 0; b < 10 + p % 5; ++b)
                boxes.row({box++, 5000 + p, 18.0 + m_random.below(400) / 100.0});
        }
    }

    // Employees 1 to 7 have user names, and loadDemoData creates an account for each of them
    // afterwards, so the two places have to list the same names. Employees 8 and 9 have none and
    // stay without an account.
    void employees() {
        auto staff = insert("FUNCIONARIO", {"CODIGO_FUNCIONARIO", "NOME", "USERNAME", "CODIGO_EMPRESA",
                                            "VISUALIZAR_REGIOES"});
        staff.row({1, "Administrador do Sistema", kDemoAdmin, 1, 1});
        staff.row({2, "Usuário de Consulta", kDemoReadOnly, 1, 0});
        // The limits keep each employee in a company that exists: at a scale of one company,
        // everybody belongs to company 1.
        staff.row({3, "Gerente da Filial Sul", kDemoRestricted, std::min(2, m_scale.companies), 1});
        staff.row({4, "João da Silva", "JSILVA", 1, 0});
        staff.row({5, "Maria de Souza", "MSOUZA", 1, 1});
        staff.row({6, "Pedro Costa", "PCOSTA", std::min(2, m_scale.companies), 0});
        staff.row({7, "Ana Lima", "ALIMA", std::min(4, m_scale.companies), 0});
        staff.row({8, "Josué Pereira", nullptr, 1, 0});
        staff.row({9, "Luiz Andrade", nullptr, std::min(3, m_scale.companies), 0});
    }

    // Writes each customer as an entity and as a client, and gives every fourth one a discount. It
    // prepares its own ENTIDADE statement, with the columns in the order that entity() needs. With
    // a scale of no customers, the loop does not run.
    void customers() {
        auto entities =
            insert("ENTIDADE", {"ID_ENTIDADE", "CODIGO_ENTIDADE", "NOME", "NOME_FANTASIA", "TIPO_ENTIDADE",
                                "CPF_CNPJ", "CIDADE", "UF", "ATIVA", "IGNORAR_CONSULTA_SEFAZ"});
        auto clients = insert("CLIENTE", {"CODIGO_CLIENTE", "CGC", "RAZAO_SOCIAL", "NOME_FANTAZIA", "CIDADE",
                                          "UF", "CODIGO_EMPRESA", "SEQUENCIAL_TIPO_CLIENTE",
                                          "SEQUENCIAL_REGIAO_VENDA", "LIMITE_CREDITO", "ATIVO_SAFE_TRACE"});
        auto discounts = insert("CONDICAO_DESCONTO", {"ID_CONDICAO_DESCONTO", "CODIGO_EMPRESA",
                                                      "CODIGO_CLIENTE", "PERCENTUAL_DESCONTO"});
        for (int i = 1; i <= m_scale.customers; ++i) {
            const QString shop = QStringLiteral("%1 %2").arg(QString::fromUtf8(m_random.pick(kShopKinds)),
                                                             QString::fromUtf8(m_random.pick(kShopNames)));
            const QString owner = QString::fromUtf8(m_random.pick(kLastNames));
            const QString legal = QStringLiteral("%1 %2 Ltda").arg(shop, owner);
            // The city is drawn independently of the company, so a customer may sit in another
            // state than the company that serves it.
            const City& city =
                kCities[static_cast<std::size_t>(m_random.below(static_cast<int>(kCities.size())))];
            const QString tax = cnpj(60000000 + i, 1);
            // Deals the customers out in turn: with 6 companies, customer 6 goes to company 6 and
            // customer 7 to company 1 again. The division needs at least one company, which
            // loadDemoData checks.
            const int company = 1 + (i - 1) % m_scale.companies;
            entity(entities, kCustomerEntityBase + i, legal, shop, false, tax, city, i % 50 == 0);
            // The region is one of the three of the customer's own company: customer 7 of company
            // 1 gets 10 + 1 + 7 % 3 = 12 and type 1 + 7 % 5 = 3. The credit limit lies between
            // 5000 and 104500 in steps of 500. The cast makes it a real, like other amounts.
            clients.row({i, tax, legal, shop, city.name, city.uf, company, 1 + i % 5,
                         company * 10 + 1 + i % 3, static_cast<double>(5000 + m_random.below(200) * 500),
                         i % 7 == 0 ? 1 : 0});
            // Takes a further draw for these customers, so the draws of the next customer start
            // one later. The percentage lies between 0.5 and 5.0 in steps of 0.5.
            if (i % 4 == 0)
                discounts.row({i, company, i, 0.5 + m_random.below(10) * 0.5});
        }
    }

    // Builds the products as combinations of cut, packing and series, by number and without random
    // draws, so product i is the same at any scale.
    void products() {
        auto rows =
            insert("PRODUTO", {"SEQUENCIAL_PRODUTO", "CODIGO_PRODUTO", "DESCRICAO", "TIPO_CLASSIFICACAO",
                               "SITUACAO", "UNIDADE_MEDIDA", "PESO_MEDIO", "ASSUME_VOLUME_NOTA"});
        for (int i = 1; i <= m_scale.products; ++i) {
            // The cut changes with each product and the packing after every 36. Product 37 is the
            // first cut again, in the second packing.
            const Cut& cut = kCuts[static_cast<std::size_t>((i - 1) % static_cast<int>(kCuts.size()))];
            const char* packing = kPackings[static_cast<std::size_t>(
                ((i - 1) / static_cast<int>(kCuts.size())) % static_cast<int>(kPackings.size()))];
            // Counts how often the 216 combinations have been used up. Product 217 gets series 1
            // and the suffix " - Linha 2", which keeps its name apart from product 1.
            const int series = (i - 1) / static_cast<int>(kCuts.size() * kPackings.size());
            QString name = QStringLiteral("%1 %2 %3")
                               .arg(QString::fromUtf8(cut.name),
                                    cut.boneIn ? QStringLiteral("com Osso") : QStringLiteral("sem Osso"),
                                    QString::fromUtf8(packing));
            if (series > 0)
                name += QStringLiteral(" - Linha %1").arg(series + 1);
            // Every 25th product is marked I, the others D. Every 11th has ASSUME_VOLUME_NOTA set.
            rows.row({i, 10000 + i, name, cut.boneIn ? "CCO" : "CXA", i % 25 == 0 ? "I" : "D", "KG",
                      cut.boneIn ? 22.5 : 18.0, i % 11 == 0 ? 1 : 0});
        }
    }

    // Writes one PARAMETROS row per company out of kDemoSettings. Column names and values are
    // collected in two separate passes and meet only by position, so both must follow the same
    // order: the five computed columns first, then the settings in table order.
    void parameters() {
        QStringList columns{"CODIGO_EMPRESA", "SEQUENCIAL_TRANSPORTADORA", "VISUALIZAR_TIPO_AGENTE",
                            "ALMOXARIFADO_PRODUTO_1", "ALMOXARIFADO_PRODUTO_2"};
        std::vector<PreparedSetting> settings;
        // Space for all settings is set aside at once, so the prepared lists are not moved around
        // while the vector grows.
        settings.reserve(std::size(kDemoSettings));
        for (const DemoSetting& setting : kDemoSettings) {
            columns << QString::fromLatin1(setting.column);
            settings.emplace_back(setting);
        }
        auto rows = insert("PARAMETROS", columns);
        std::vector<Cell> row;
        row.reserve(static_cast<std::size_t>(columns.size()));
        for (int c = 1; c <= m_scale.companies; ++c) {
            // Companies 6, 12 and so on get no row, so the data includes companies without sales
            // parameters.
            if (c % 6 == 0)
                continue;
            const bool first = c == 1;
            const bool isHead = headOf(c) == c;
            // The vector is used again for each company; clearing it keeps its memory.
            row.clear();
            row.push_back(c);
            // One of the carriers 1 to 3: company 1 gets 2, company 2 gets 3 and company 3 gets 1.
            row.push_back(1 + c % 3);
            // Only company 1 has agent-type permissions (PERMISSAO_TIPO_AGENTE), as the save derives.
            row.push_back(first ? 1 : 0);
            // 501 and 201 are the first warehouses of companies 5 and 2. They are entered for
            // company 1 alone, and each just when the company that owns it is part of the scale;
            // otherwise the column is NULL.
            row.push_back(first && m_scale.companies >= 5 ? Cell(501) : Cell(nullptr));
            row.push_back(first && m_scale.companies >= 2 ? Cell(201) : Cell(nullptr));
            for (const PreparedSetting& setting : settings)
                row.push_back(setting.value(c, isHead));
            rows.row(row);
        }
    }

    // A few rows in the sales parameters' own child lists, so every tab shows something.
    void childLists() {
        // The rows of this method that name a company name company 1, which exists at any scale.
        // Ids are written by hand from 1 up, and advanceSequences() later reads the highest of
        // them from the tables listed there.
        insert("PERMISSAO_CANCELAR_ROMANEIO", {"ID_PERMISSAO_CANCELAR_ROMANEIO", "CODIGO_EMPRESA", "USUARIO"})
            .row({1, 1, kDemoAdmin});
        insert("PERMISSAO_REMOVER_PEDIDO_ROM", {"ID_PERMISSAO_REMOV_PEDIDO_ROM", "CODIGO_EMPRESA", "USUARIO"})
            .row({1, 1, "JSILVA"});
        insert("PERMISSAO_CONTROLE_VIDA_RECEP",
               {"ID_PERMIS_CONTROLE_VIDA_RECEP", "CODIGO_EMPRESA", "USUARIO"})
            .row({1, 1, "MSOUZA"});
        // Two users with different rights: the first may both request and approve credit, the
        // second may only request it.
        auto credit =
            insert("PERMISSAO_ANALISE_CREDITO", {"ID_PERMISSAO_CREDITO", "CODIGO_EMPRESA", "USUARIO",
                                                 "SOLICITAR_CREDITO", "APROVAR_CREDITO"});
        credit.row({1, 1, kDemoAdmin, 1, 1});
        credit.row({2, 1, "JSILVA", 1, 0});
        insert("PARAMETROS_USUARIO_COBRANCA", {"CODIGO_EMPRESA", "USUARIO"}).row({1, "MSOUZA"});
        // Agent 3 gets 5 days until cancellation, against the 3 days that DIAS_CANCELAMENTO_PEDIDO
        // gives company 1, so the exception makes a visible difference.
        insert("PARAMETROS_EXCECAO_AGENTE_CAN", {"ID_PARAMETROS_EXCECAO_AGT_CAN", "CODIGO_EMPRESA",
                                                 "CODIGO_REPRESENTANTE", "DIAS_CANCELAMENTO"})
            .row({1, 1, 3, 5});
        // The hours are stored as moments on 30/12/1899, like the settings of kind C. The window
        // from 06:00 to 22:30 is longer than company 1's own, which closes at 18:00.
        insert("USUARIO_EXCECAO_HORARIO", {"ID_USUARIO_EXCECAO_HORARIO", "CODIGO_EMPRESA", "USUARIO",
                                           "HORARIO_INICIAL", "HORARIO_FINAL"})
            .row({1, 1, "PCOSTA", dayNumber(1899, 12, 30, 6, 0), dayNumber(1899, 12, 30, 22, 30)});
        insert("USUARIO_FORMA_EXPEDICAO", {"ID_USUARIO_FORMA_EXPEDICAO", "CODIGO_EMPRESA", "USUARIO"})
            .row({1, 1, "PCOSTA"});
        insert("USUARIO_EXCECAO_DT_ENTREGA", {"ID_USUARIO_EXCECAO_DT_ENTREGA", "CODIGO_EMPRESA", "USUARIO"})
            .row({1, 1, kDemoAdmin});
        // Entity 901 is the first of the other partners, an active one.
        insert("PARAMETROS_AUTORIZA_XML", {"ID_PARAMETROS_AUTORIZA_XML", "CODIGO_EMPRESA", "ID_ENTIDADE"})
            .row({1, 1, kOtherEntityBase + 1});
        insert("PARAMETROS_OBS_CERTIFICADO",
               {"ID_PARAMETROS_OBS_CERTIFICADO", "CODIGO_EMPRESA", "OBSERVACAO_GERAL", "OBSERVACAO_CORPO"})
            .row({1, 1, "Produto de origem animal inspecionado.",
                  "Certificamos que os produtos descritos foram inspecionados e considerados aptos ao "
                  "consumo humano."});
        // Product 13 is a cut with bone. On a smaller scale the last product is taken instead, so
        // the row still refers to one that exists.
        insert("PARAMETRO_EXPEDICAO_TENDAL",
               {"ID_PARAMETRO_EXPEDICAO_TENDAL", "CODIGO_EMPRESA", "SEQUENCIAL_PRODUTO"})
            .row({1, 1, std::min(13, m_scale.products)});
        // Splits the two kinds of goods between company 1's shipping scales: station 11 takes meat
        // with bone and station 12 boxed goods.
        auto stations = insert("PARAMETROS_ESTACAO_EXPEDICAO",
                               {"ID_PARAMETRO_ESTACAO_EXPEDICAO", "ID_PARAMETRO_BALANCA", "CODIGO_EMPRESA",
                                "PERMITE_CARNE_COM_OSSO", "PERMITE_CAIXARIA"});
        stations.row({1, 11, 1, 1, 0});
        stations.row({2, 12, 1, 0, 1});
        insert("PARAMETROS_FORNECEDOR_UF",
               {"ID_PARAMETROS_FORNECEDOR_UF", "CODIGO_EMPRESA", "UF", "CODIGO_FORNECEDOR"})
            .row({1, 1, "SC", 2001});
        // The number range includes both ends: 900001 to 900500 makes the 500 given as the
        // quantity, so the three values have to change together.
        insert("PARAMETROS_NFE_CONTINGENCIA",
               {"ID_PARAM_NFE_CONTINGENCIA", "CODIGO_EMPRESA", "NUMERO_AUTORIZACAO", "DATA_INICIO",
                "QUANTIDADE", "NUMERO_INICIAL", "NUMERO_FINAL", "VENCIDO"})
            .row({1, 1, "SVC-RS 2026/001", dayNumber(2026, 1, 15), 500, 900001, 900500, 1});
        // The ranges join without overlapping, each starting one hundredth above the end of the
        // one before, so an amount with two decimals falls into one level. The last end is a large
        // number that stands for no practical limit.
        auto levels =
            insert("ALCADA_LIMITE_CREDITO", {"ID_ALCADA_LIMITE_CREDITO", "VALOR_INICIAL", "VALOR_FINAL"});
        levels.row({1, 0.0, 10000.0});
        levels.row({2, 10000.01, 50000.0});
        levels.row({3, 50000.01, 999999999.0});
        auto levelUsers =
            insert("ALCADA_LIMITE_CREDITO_USUARIO",
                   {"ID_ALCADA_LIMITE_CREDITO_USUAR", "ID_ALCADA_LIMITE_CREDITO", "USUARIO", "OPERACAO"});
        // Each level has one user with operation A. Level 3 has a second user with V, so both
        // operations occur.
        levelUsers.row({1, 1, "JSILVA", "A"});
        levelUsers.row({2, 2, "MSOUZA", "A"});
        levelUsers.row({3, 3, kDemoAdmin, "A"});
        levelUsers.row({4, 3, "MSOUZA", "V"});
        // The general delivery rule of company 1, one row per weekday with ids 1 to 7. The region
        // column is not in this list, which sets these rows apart from the exceptions written
        // below.
        auto week = insert("PARAMETROS_DT_ENTREGA_PED",
                           {"ID_PARAMETROS_DT_ENTREGA_PED", "CODIGO_EMPRESA", "DIA_SEMANA", "ATE_HORARIO",
                            "ATE_NUMERO_DIAS", "APOS_HORARIO", "APOS_NUMERO_DIAS"});
        for (int day = 1; day <= 7; ++day) {
            // Hours are fractions of a day: 17.0 / 24.0 for 17:00 and 11.0 / 24.0 for 11:00 on day
            // 7. The decimal points matter, as integer division would give 0.
            const double hour = day == 7 ? 11.0 / 24.0 : 17.0 / 24.0;
            const int days = day == 7 ? 2 : 1;
            // The same hour ends the first period and starts the second, so there is no gap
            // between them. Orders after it take one day more: 1 becomes 2, and on day 7 2 becomes
            // 3.
            week.row({day, 1, day, hour, days, hour, days + 1});
        }
        // Exceptions of company 1 by sales region: region 11 closes earlier, region 12 needs a day more.
        auto exceptions =
            insert("PARAMETROS_DT_ENTREGA_PED",
                   {"ID_PARAMETROS_DT_ENTREGA_PED", "CODIGO_EMPRESA", "DIA_SEMANA", "ATE_HORARIO",
                    "ATE_NUMERO_DIAS", "APOS_HORARIO", "APOS_NUMERO_DIAS", "SEQUENCIAL_REGIAO_VENDA"});
        for (int region = 11; region <= 12; ++region)
            for (int day = 1; day <= 7; ++day) {
                // Region 11 closes at 15:00 instead of 17:00, but day 7 keeps 11:00 for both
                // regions. Region 12 keeps the usual hours and gets the additional day in the next
                // line.
                const double hour = (day == 7 ? 11.0 : region == 11 ? 15.0 : 17.0) / 24.0;
                const int days = (day == 7 ? 2 : 1) + (region == 12 ? 1 : 0);
                // Ids continue after the seven general rows: region 11 takes 7 * 1 + day, which is
                // 8 to 14, and region 12 takes 15 to 21.
                exceptions.row({7 * (region - 10) + day, 1, day, hour, days, hour, days + 1, region});
            }
        // The first user has a right for all eight agent types, the second for sellers and
        // representatives. Both rows belong to company 1, the one for which parameters() sets
        // VISUALIZAR_TIPO_AGENTE.
        auto agentRights =
            insert("PERMISSAO_TIPO_AGENTE",
                   {"ID_PERMISSAO_TIPO_AGENTE", "ID_PARAMETRO", "USUARIO", "GERENTE", "SUPERVISOR",
                    "VENDEDOR", "REPRESENTANTE", "REVENDA", "SUPLENTE", "PROMOTOR", "DEMONSTRADOR"});
        agentRights.row({1, 1, kDemoAdmin, 1, 1, 1, 1, 1, 1, 1, 1});
        agentRights.row({2, 1, "JSILVA", 0, 0, 1, 1, 0, 0, 0, 0});
    }

    // Sequences continue after the demo's own keys.
    void advanceSequences() {
        // Ties a sequence to the column it numbers. The names are listed in full because they do
        // not follow from one another: some are shortened, and one starts with SEQ instead of SQ.
        struct Source {
            const char* sequence;
            const char* table;
            const char* column;
        };
        // A table whose keys come from a sequence needs an entry here when childLists() writes
        // rows to it; otherwise the sequence would hand out an id the demo already uses.
        const std::array<Source, 18> sources{{
            {"SQ_PERMISSAO_CANCELAR_ROMANEIO", "PERMISSAO_CANCELAR_ROMANEIO",
             "ID_PERMISSAO_CANCELAR_ROMANEIO"},
            {"SQ_PERMISSAO_REMOV_PEDIDO_ROM", "PERMISSAO_REMOVER_PEDIDO_ROM",
             "ID_PERMISSAO_REMOV_PEDIDO_ROM"},
            {"SQ_PARAMETROS_EXCECAO_AGT_CAN", "PARAMETROS_EXCECAO_AGENTE_CAN",
             "ID_PARAMETROS_EXCECAO_AGT_CAN"},
            {"SQ_USUARIO_EXCECAO_HORARIO", "USUARIO_EXCECAO_HORARIO", "ID_USUARIO_EXCECAO_HORARIO"},
            {"SQ_USUARIO_FORMA_EXPEDICAO", "USUARIO_FORMA_EXPEDICAO", "ID_USUARIO_FORMA_EXPEDICAO"},
            {"SQ_PARAM_NFE_CONTINGENCIA", "PARAMETROS_NFE_CONTINGENCIA", "ID_PARAM_NFE_CONTINGENCIA"},
            {"SQ_PARAMETROS_AUTORIZA_XML", "PARAMETROS_AUTORIZA_XML", "ID_PARAMETROS_AUTORIZA_XML"},
            {"SQ_PERMIS_CONTROLE_VIDA_RECEP", "PERMISSAO_CONTROLE_VIDA_RECEP",
             "ID_PERMIS_CONTROLE_VIDA_RECEP"},
            {"SQ_PARAMETROS_OBS_CERTIFICADO", "PARAMETROS_OBS_CERTIFICADO", "ID_PARAMETROS_OBS_CERTIFICADO"},
            {"SQ_PARAMETROS_DT_ENTREGA_PED", "PARAMETROS_DT_ENTREGA_PED", "ID_PARAMETROS_DT_ENTREGA_PED"},
            {"SQ_USUARIO_EXCECAO_DT_ENTREGA", "USUARIO_EXCECAO_DT_ENTREGA", "ID_USUARIO_EXCECAO_DT_ENTREGA"},
            {"SQ_PERMISSAO_ANALISE_CREDITO", "PERMISSAO_ANALISE_CREDITO", "ID_PERMISSAO_CREDITO"},
            {"SQ_ALCADA_LIMITE_CREDITO", "ALCADA_LIMITE_CREDITO", "ID_ALCADA_LIMITE_CREDITO"},
            {"SQ_ALCADA_LIMITE_CREDITO_USUAR", "ALCADA_LIMITE_CREDITO_USUARIO",
             "ID_ALCADA_LIMITE_CREDITO_USUAR"},
            {"SEQ_PARAMETROS_FORNECEDOR_UF", "PARAMETROS_FORNECEDOR_UF", "ID_PARAMETROS_FORNECEDOR_UF"},
            {"SQ_PARAMETRO_EXPEDICAO_TENDAL", "PARAMETRO_EXPEDICAO_TENDAL", "ID_PARAMETRO_EXPEDICAO_TENDAL"},
            {"SQ_PARAMETRO_ESTACAO_EXPEDICAO", "PARAMETROS_ESTACAO_EXPEDICAO",
             "ID_PARAMETRO_ESTACAO_EXPEDICAO"},
            {"SQ_PERMISSAO_TIPO_AGENTE", "PERMISSAO_TIPO_AGENTE", "ID_PERMISSAO_TIPO_AGENTE"},
        }};
        for (const Source& s : sources) {
            // Sets the sequence to the highest id in use, for example 21 for the delivery rules.
            // MAX over an empty table is NULL, which IFNULL turns into 0. If no sequence has the
            // given name, the UPDATE changes no row and reports no error, so a misspelt name goes
            // unnoticed.
            const QByteArray sql = QStringLiteral("UPDATE HOSTDB_SEQUENCE SET LAST_NUMBER = "
                                                  "(SELECT IFNULL(MAX(%1), 0) FROM %2) WHERE NAME = '%3'")
                                       .arg(QString::fromUtf8(s.column), QString::fromUtf8(s.table),
                                            QString::fromUtf8(s.sequence))
                                       .toUtf8();
            exec(m_db, sql.constData());
        }
    }

    sqlite3* m_db;
    DemoScale m_scale;
    // One generator for the entire load, used by production() and then by customers().
    DemoRandom m_random;
};

// An empty password is refused with an error that names the account or role it was meant for.
void requirePassword(const QString& password, const char* whose) {
    if (password.isEmpty())
        throw db::DatabaseError(
            QStringLiteral("Demo data: the password of %1 is empty").arg(QString::fromUtf8(whose)));
}

// Accounts of employees who exist as database users but have no known password.
QString unusablePassword() {
    // Joins four random 64-bit numbers in base 36. It uses the system generator and not
    // DemoRandom, whose fixed seed would give the same passwords on every machine. The text goes
    // straight to createUser and is not kept or shown here.
    QString password;
    for (int i = 0; i < 4; ++i)
        password += QString::number(QRandomGenerator::system()->generate64(), 36);
    return password;
}

} // namespace

// Checks everything it can before touching the database, then loads the rows in one transaction,
// and creates the accounts after that. Each password is required, so no account comes into being
// with an empty one. Errors are reported as DatabaseError.
void loadDemoData(EmbeddedDatabase& owner, const DemoScale& scale, const DemoCredentials& credentials) {
    requirePassword(credentials.rolePassword, "the role VORDA_USER");
    requirePassword(credentials.adminPassword, kDemoAdmin);
    requirePassword(credentials.readOnlyPassword, kDemoReadOnly);
    requirePassword(credentials.restrictedPassword, kDemoRestricted);
    // Company 1 and at least one product are needed by childLists(), and customers() divides by
    // the number of companies. No customers at all is allowed.
    if (scale.companies < 1 || scale.customers < 0 || scale.products < 1)
        throw db::DatabaseError(QStringLiteral("Demo data: at least one company and one product are needed"));

    {
        // The block ends the transaction before the accounts are set up. If load() throws,
        // commit() is not reached and the destructor rolls back the rows.
        LoadTransaction transaction(owner);
        DemoLoader(owner.handle(), scale).load();
        transaction.commit();
    }

    // Runs after the commit, so an error from here on leaves the demo rows in place.
    owner.setRolePassword(QStringLiteral("VORDA_USER"), credentials.rolePassword);
    owner.createUser(QString::fromUtf8(kDemoAdmin), credentials.adminPassword);
    owner.createUser(QString::fromUtf8(kDemoReadOnly), credentials.readOnlyPassword, true, true, true);
    owner.createUser(QString::fromUtf8(kDemoRestricted), credentials.restrictedPassword);
    // Collects which of the companies 2 and 3, the branches of the first group, exist at this
    // scale. With two companies the list holds 2 alone, and with one company it is empty.
    std::vector<int> southBranches;
    for (int c : {2, 3}) {
        if (c <= scale.companies)
            southBranches.push_back(c);
    }
    // The user has to be created before the restriction, which refers to it by name.
    owner.restrictUserToCompanies(QString::fromUtf8(kDemoRestricted), southBranches);
    // These are the user names of employees 4 to 7, who appear in the demo's permission lists, log
    // or staff but are not meant for logging in.
    for (const char* employee : {"JSILVA", "MSOUZA", "PCOSTA", "ALIMA"})
        owner.createUser(QString::fromUtf8(employee), unusablePassword());
}

// Takes the same path as loadDemoData, so the checks, the transaction and the accounts are the
// same; only the sizes are fixed here. Ids follow the same formulas, so a row has the same number
// in the fixture as in a larger demo.
void loadTestFixture(EmbeddedDatabase& owner, const DemoCredentials& credentials) {
    loadDemoData(owner, DemoScale{6, 40, 30}, credentials);
}

} // namespace hostdb
