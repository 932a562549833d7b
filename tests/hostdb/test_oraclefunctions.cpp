// The Oracle built-ins and host functions registered on the embedded database's connection.
#include "db/DatabaseError.h"
#include "hostdb/OracleFunctions.h"

#include <QtTest>
#include <memory>
#include <sqlite3.h>

namespace {

// Runs when m_db is reset. sqlite3_close() refuses to close a connection that still has open
// statements, so the statements have to be finalized first; run() sees to that by keeping its
// Statement local.
struct SqliteCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Connection = std::unique_ptr<sqlite3, SqliteCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// A cell with its storage class: NULL, 12 (integer), 12.5 (float, always with a point), 'text'.
QString describe(sqlite3_stmt* stmt, int column) {
    // The storage class picks the form, so the integer 12, the float 12.0 and the text '12' come
    // out different. The expected values below therefore check a result's type as well as its
    // value.
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_NULL:
        return QStringLiteral("NULL");
    case SQLITE_INTEGER:
        return QString::number(sqlite3_column_int64(stmt, column));
    case SQLITE_FLOAT: {
        // Fifteen significant digits leave out the noise of binary fractions. A float with no
        // fraction prints as 12 and gets .0 added, so that it cannot pass for an integer.
        const QString text = QString::number(sqlite3_column_double(stmt, column), 'g', 15);
        return text.contains(u'.') ? text : text + QStringLiteral(".0");
    }
    default:
        return u'\'' + QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column))) +
               u'\'';
    }
}

} // namespace

// The functions are registered on a bare in-memory SQLite connection, without the embedded
// database class, so what is tested here is the functions alone. init() and cleanup() run around
// each test function and data row.
class TestOracleFunctions : public QObject {
    Q_OBJECT

private:
    // Set by init() and emptied by cleanup(); run() needs it open.
    Connection m_db;

    // Runs a statement; the first column of each row described, or "error: <message>".
    QStringList run(const QString& sql) {
        sqlite3_stmt* raw = nullptr;
        const QByteArray utf8 = sql.toUtf8();
        // Only the first statement in the text is compiled. On failure SQLite leaves raw null, so
        // the early return has nothing to finalize.
        if (sqlite3_prepare_v2(m_db.get(), utf8.constData(), -1, &raw, nullptr) != SQLITE_OK)
            return {QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(m_db.get()))};
        // From here on the statement is finalized on each way out, the error return included.
        Statement stmt(raw);
        QStringList rows;
        int rc;
        while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW)
            rows << describe(stmt.get(), 0);
        // An error while stepping replaces the rows gathered before it. A statement that returns
        // no rows, such as CREATE TABLE or INSERT, ends with SQLITE_DONE and gives an empty list.
        if (rc != SQLITE_DONE)
            return {QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(m_db.get()))};
        return rows;
    }

    // Meant for expressions that give a single row; another number of rows is joined with
    // semicolons, so that a failed comparison shows what came back.
    QString value(const QString& expression) {
        const QStringList rows = run(QStringLiteral("SELECT ") + expression);
        return rows.size() == 1 ? rows.first() : rows.join(u';');
    }

private slots:
    void init() {
        sqlite3* raw = nullptr;
        QCOMPARE(sqlite3_open(":memory:", &raw), SQLITE_OK);
        // Ownership passes to m_db before the functions are registered on the same connection, so
        // cleanup() closes it whatever follows.
        m_db.reset(raw);
        hostdb::registerOracleFunctions(raw);
    }

    void cleanup() { m_db.reset(); }

    // Expected values are in describe()'s form: quotes mark text, a point marks a float, bare
    // digits an integer. Quotes missing from a row mean that the function has to return a number.
    void scalar_data() {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("expected");

        // DECODE: NULL matches NULL, numbers compare as numbers, text as text, default optional.
        QTest::newRow("DECODE NULL matches NULL") << "DECODE(NULL, NULL, 0, 1)"
                                                  << "0";
        // The NULL in the pair matches nothing but NULL, so 5 goes on to the default.
        QTest::newRow("DECODE value against NULL") << "DECODE(5, NULL, 0, 1)"
                                                   << "1";
        QTest::newRow("DECODE empty text is NULL") << "DECODE('', NULL, 'vazio', 'cheio')"
                                                   << "'vazio'";
        QTest::newRow("DECODE integer against float") << "DECODE(1, 1.0, 'um', 'outro')"
                                                      << "'um'";
        // Pairs are tried from left to right: 2.0 is not 1, then equals 2, whatever the storage
        // classes.
        QTest::newRow("DECODE float against integer") << "DECODE(2.0, 1, 'um', 2, 'dois', 'outro')"
                                                      << "'dois'";
        QTest::newRow("DECODE third pair")
            << "DECODE('C', 'I', 'IMCOMPLETO', 'E', 'ENCERRADO', 'C', 'COMPLETO')"
            << "'COMPLETO'";
        // After the first argument and the three pairs one argument is left over, and that is the
        // default. The next row has none left over and gives NULL.
        QTest::newRow("DECODE default after three pairs") << "DECODE('X', 'I', 1, 'E', 2, 'C', 3, 9)"
                                                          << "9";
        QTest::newRow("DECODE no match, no default") << "DECODE('X', 'I', 1, 'E', 2)"
                                                     << "NULL";
        QTest::newRow("DECODE text compares exactly") << "DECODE('m', 'M', 'Misto', 'Normal')"
                                                      << "'Normal'";
        // Text against a number compares as numbers, whereas SQLite's own comparison of the two
        // literals would find them different.
        QTest::newRow("DECODE numeric text against number") << "DECODE('12', 12, 'sim', 'não')"
                                                            << "'sim'";
        // The chosen result is handed back with its own type: 12.5 stays a float and does not
        // become text.
        QTest::newRow("DECODE keeps the result's type") << "DECODE(1, 1, 12.5, 0)"
                                                        << "12.5";
        // One value to search for with no result to go with it is not a pair, so the call is
        // refused.
        QTest::newRow("DECODE too few arguments") << "DECODE(1, 1)"
                                                  << "error: ORA-00938: argumentos "
                                                     "insuficientes para a função DECODE";
        QTest::newRow("NVL null") << "NVL(NULL, 3)"
                                  << "3";
        QTest::newRow("NVL empty text") << "NVL('', 'x')"
                                        << "'x'";
        // Zero is a value like others; the replacement is taken for NULL and for empty text.
        QTest::newRow("NVL value") << "NVL(0, 3)"
                                   << "0";
        QTest::newRow("CONCAT skips NULL") << "CONCAT('a', NULL, 'b')"
                                           << "'ab'";
        QTest::newRow("CONCAT of nothing is NULL") << "CONCAT(NULL, '')"
                                                   << "NULL";
        // SQLite would turn the float into '12.0'. The joined text must show 12, as TO_CHAR does.
        QTest::newRow("CONCAT prints numbers as Oracle") << "CONCAT('CODIGO_EMPRESA: ', 12.0)"
                                                         << "'CODIGO_EMPRESA: 12'";
        QTest::newRow("NVL2 null") << "NVL2(NULL, 'a', 'b')"
                                   << "'b'";
        QTest::newRow("NVL2 zero is a value") << "NVL2(0, 'a', 'b')"
                                              << "'a'";

        // TO_CHAR without a mask prints numbers as Oracle does.
        QTest::newRow("TO_CHAR float bind with no fraction") << "TO_CHAR(12.0)"
                                                             << "'12'";
        QTest::newRow("TO_CHAR leading point") << "TO_CHAR(0.5)"
                                               << "'.5'";
        QTest::newRow("TO_CHAR negative leading point") << "TO_CHAR(-0.5)"
                                                        << "'-.5'";
        // The sum is 0.30000000000000004 as a double; the noise is rounded off and the zero before
        // the point dropped.
        QTest::newRow("TO_CHAR decimal noise") << "TO_CHAR(0.1 + 0.2)"
                                               << "'.3'";
        QTest::newRow("TO_CHAR fraction") << "TO_CHAR(12.25)"
                                          << "'12.25'";
        QTest::newRow("TO_CHAR text unchanged") << "TO_CHAR(' 1a')"
                                                << "' 1a'";
        QTest::newRow("TO_CHAR null") << "TO_CHAR(NULL)"
                                      << "NULL";
        QTest::newRow("TO_CHAR compared with digits of a text") << "TO_CHAR(12.0) = '12'"
                                                                << "1";
        // Number masks keep a blank for the sign.
        QTest::newRow("mask 09") << "TO_CHAR(1, '09')"
                                 << "' 01'";
        // The minus takes the place that a positive number leaves blank, so both results have the
        // same width.
        QTest::newRow("mask 09 negative") << "TO_CHAR(-1, '09')"
                                          << "'-01'";
        QTest::newRow("mask 09 two digits") << "TO_CHAR(12.0, '09')"
                                            << "' 12'";
        // 123 does not fit two digits. The result is filled with # over the mask's full width, the
        // place for the sign included: three in all.
        QTest::newRow("mask 09 too small") << "TO_CHAR(123, '09')"
                                           << "'###'";
        QTest::newRow("mask 09 from numeric text") << "TO_CHAR('7', '09')"
                                                   << "' 07'";
        QTest::newRow("mask 00000000") << "TO_CHAR(1234, '00000000')"
                                       << "' 00001234'";
        QTest::newRow("mask 00000000 null") << "TO_CHAR(NULL, '00000000')"
                                            << "NULL";
        // A 9 pads with blanks where a 0 pads with zeros: one blank for the sign, one for the
        // unused digit, then the last 0.
        QTest::newRow("mask 99 zero") << "TO_CHAR(0, '99')"
                                      << "'  0'";
        QTest::newRow("mask with decimals rounds") << "TO_CHAR(2.456, '9.99')"
                                                   << "' 2.46'";
        // FM takes out the padding and the blank kept for the sign as well.
        QTest::newRow("mask FM") << "TO_CHAR(5, 'FM99')"
                                 << "'5'";
        QTest::newRow("mask on text that is not a number")
            << "TO_CHAR('abc', '09')" << QStringLiteral("error: ORA-01722: invalid number");
        // Date masks over day numbers (45000 is 2023-03-15).
        QTest::newRow("HH24:MI") << "TO_CHAR(45000.25, 'HH24:MI')"
                                 << "'06:00'";
        // 17.5/24 has no exact binary form, so the time has to be rounded; cutting off a value a
        // hair too small would show 17:29.
        QTest::newRow("HH24:MI afternoon") << "TO_CHAR(45000 + 17.5/24, 'HH24:MI')"
                                           << "'17:30'";
        QTest::newRow("HH24:MI midnight") << "TO_CHAR(45000, 'HH24:MI')"
                                          << "'00:00'";
        // 5/86400 is five seconds of a day, and .5 is noon.
        QTest::newRow("HH24:MI:SS") << "TO_CHAR(45000.5 + 5/86400.0, 'HH24:MI:SS')"
                                    << "'12:00:05'";
        // The fraction .75 is 18:00 and must not push the date on to the next day.
        QTest::newRow("DD/MM/YYYY") << "TO_CHAR(45000.75, 'DD/MM/YYYY')"
                                    << "'15/03/2023'";
        // A mask that is not handled is an error that names it, so it cannot slip through as wrong
        // text.
        QTest::newRow("date mask unknown") << "TO_CHAR(45000, 'Q')"
                                           << QString::fromUtf8("error: ORA-01821: formato não "
                                                                "reconhecido: Q");

        // Whole numbers come back as integers and those with a fraction as floats, as the next row
        // shows.
        QTest::newRow("TO_NUMBER integer text") << "TO_NUMBER('12')"
                                                << "12";
        QTest::newRow("TO_NUMBER blanks and fraction") << "TO_NUMBER(' 1.5 ')"
                                                       << "1.5";
        QTest::newRow("TO_NUMBER number") << "TO_NUMBER(7)"
                                          << "7";
        QTest::newRow("TO_NUMBER empty is null") << "TO_NUMBER('')"
                                                 << "NULL";
        // The text has to be numeric to its end. SQLite's CAST would stop at the letter and give
        // 1.
        QTest::newRow("TO_NUMBER not a number")
            << "TO_NUMBER('1a')" << QStringLiteral("error: ORA-01722: invalid number");

        QTest::newRow("TRUNC positive") << "TRUNC(12.7)"
                                        << "12";
        // Cutting goes toward zero; rounding down would give -13.
        QTest::newRow("TRUNC negative toward zero") << "TRUNC(-12.7)"
                                                    << "-12";
        QTest::newRow("TRUNC to decimals") << "TRUNC(12.345, 2)"
                                           << "12.34";
        // 0.29 * 100 is 28.999999999999996 as a double, so a plain cut would lose a hundredth and
        // give 0.28.
        QTest::newRow("TRUNC exact decimals kept") << "TRUNC(0.29, 2)"
                                                   << "0.29";
        // A negative count of decimals cuts to the left of the point: 1234 loses its tens and
        // units.
        QTest::newRow("TRUNC to tens") << "TRUNC(1234, -2)"
                                       << "1200";
        // A date is a day number, so cutting its fraction gives midnight of the same day.
        QTest::newRow("TRUNC date to the day") << "TRUNC(45000.75)"
                                               << "45000";
        // 45000 is the 15th, so the first of that month lies 14 days earlier, at 44986.
        QTest::newRow("TRUNC date to the month") << "TRUNC(45000.75, 'MM')"
                                                 << "44986";
        QTest::newRow("TRUNC null") << "TRUNC(NULL)"
                                    << "NULL";

        // SQLite's built-in UPPER and LOWER change ASCII letters only, so ç, ã and é show that the
        // registered versions are the ones in use.
        QTest::newRow("UPPER accents")
            << QString::fromUtf8("UPPER('ação é')") << QString::fromUtf8("'AÇÃO É'");
        QTest::newRow("LOWER accents")
            << QString::fromUtf8("LOWER('AÇÃO É')") << QString::fromUtf8("'ação é'");
        QTest::newRow("UPPER of a float prints it as Oracle") << "UPPER(12.0)"
                                                              << "'12'";
        QTest::newRow("UPPER null") << "UPPER(NULL)"
                                    << "NULL";
        QTest::newRow("TRIM blanks") << "TRIM('  a b  ')"
                                     << "'a b'";
        // Text functions that end up with nothing return NULL and not '', which is why NVL
        // supplies its replacement in the next row.
        QTest::newRow("TRIM to empty is NULL") << "TRIM('   ') IS NULL"
                                               << "1";
        QTest::newRow("'' through TRIM and NVL") << "NVL(TRIM('  '), 'vazio')"
                                                 << "'vazio'";
        QTest::newRow("SUBSTR from 1") << "SUBSTR('abcdef', 1, 3)"
                                       << "'abc'";
        // Position 0 counts as position 1. SQLite's own SUBSTR would give 'ab' here.
        QTest::newRow("SUBSTR from 0 as Oracle") << "SUBSTR('abcdef', 0, 3)"
                                                 << "'abc'";
        QTest::newRow("SUBSTR from the end") << "SUBSTR('abcdef', -2)"
                                             << "'ef'";
        QTest::newRow("SUBSTR past the end is NULL") << "SUBSTR('abc', 5)"
                                                     << "NULL";
        QTest::newRow("SUBSTR of a float") << "SUBSTR(12.0, 1, 10)"
                                           << "'12'";
        QTest::newRow("REPLACE") << "REPLACE('a,b,c', ',', ';')"
                                 << "'a;b;c'";
        // SQLite's own REPLACE needs three arguments and answers NULL when the third is NULL. Here
        // a missing or NULL replacement removes the text searched for.
        QTest::newRow("REPLACE removing") << "REPLACE('abc', 'b')"
                                          << "'ac'";
        QTest::newRow("REPLACE with NULL removes") << "REPLACE('abc', 'b', NULL)"
                                                   << "'ac'";
        QTest::newRow("REPLACE to empty is NULL") << "REPLACE('b', 'b', '')"
                                                  << "NULL";

        // The number is a fraction of a day: 0.25 * 24 is 6 hours.
        QTest::newRow("hours quarter day") << "CONVERTE_NUMERO_EM_HORAS(0.25)"
                                           << "'06:00'";
        QTest::newRow("hours half past") << "CONVERTE_NUMERO_EM_HORAS(0.3125)"
                                         << "'07:30'";
        // 0.3125 is 07:30, and the 40 seconds added round up to the next minute.
        QTest::newRow("hours rounded to the minute") << "CONVERTE_NUMERO_EM_HORAS(0.3125 + 40/86400.0)"
                                                     << "'07:31'";
        // The hours are a length of time and not a time of day, so they run on past 24: 70.5 hours
        // give 70:30.
        QTest::newRow("hours beyond a day") << "CONVERTE_NUMERO_EM_HORAS(70.5/24)"
                                            << "'70:30'";
        QTest::newRow("hours zero") << "CONVERTE_NUMERO_EM_HORAS(0)"
                                    << "'00:00'";
        QTest::newRow("hours null") << "CONVERTE_NUMERO_EM_HORAS(NULL)"
                                    << "NULL";
        QTest::newRow("digits of a job body") << "SO_NUMERO('VORDA_VEN.CANCELA_PEDIDOS(12); ')"
                                              << "'12'";
        QTest::newRow("digits none") << "SO_NUMERO('abc')"
                                     << "NULL";
        // The float is first printed as 12. Taken from '12.0', the digits would be 120.
        QTest::newRow("digits of a float") << "SO_NUMERO(12.0)"
                                           << "'12'";
        QTest::newRow("CPF") << "FORMATA_CPF('12345678901')"
                             << "'123.456.789-01'";
        QTest::newRow("CPF already formatted") << "FORMATA_CPF('123.456.789-01')"
                                               << "'123.456.789-01'";
        // The number has ten digits, since a number cannot keep a leading zero; it is put back to
        // make the eleven of a CPF.
        QTest::newRow("CPF stored as a number") << "FORMATA_CPF(1234567890)"
                                                << "'012.345.678-90'";
        // Four digits do not make a CPF, so the text is returned as it came, dash included.
        QTest::newRow("CPF wrong size unchanged") << "FORMATA_CPF('123-4')"
                                                  << "'123-4'";
        QTest::newRow("CPF null") << "FORMATA_CPF(NULL)"
                                  << "NULL";
        QTest::newRow("CNPJ") << "FORMATA_CNPJ('12345678000190')"
                              << "'12.345.678/0001-90'";
        // Eleven digits are too few for the fourteen of a CNPJ, so nothing is formatted.
        QTest::newRow("CNPJ wrong size unchanged") << "FORMATA_CNPJ('12345678901')"
                                                   << "'12345678901'";
    }

    void scalar() {
        QFETCH(QString, expression);
        QFETCH(QString, expected);
        QCOMPARE(value(expression), expected);
    }

    // The expected value is a list with one entry per row returned, so grouped queries can be
    // checked as well.
    void wmConcat_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("comma-joined, NULL and '' skipped")
            << "SELECT WM_CONCAT(NOME) FROM (SELECT 'a' NOME UNION ALL SELECT NULL UNION ALL SELECT '' "
               "UNION ALL SELECT 'b')"
            << QStringList{"'a,b'"};
        QTest::newRow("numbers printed as Oracle")
            << "SELECT WM_CONCAT(V) FROM (SELECT 12.0 V UNION ALL SELECT 0.5)" << QStringList{"'12,.5'"};
        // The second group must begin with an empty list: 'z' alone, with nothing carried over
        // from 'x,y'. ORDER BY fixes the order in which the groups are compared.
        QTest::newRow("per group") << "SELECT WM_CONCAT(V) FROM (SELECT 1 G, 'x' V UNION ALL SELECT 1, 'y' "
                                      "UNION ALL SELECT 2, 'z') GROUP BY G ORDER BY G"
                                   << QStringList{"'x,y'", "'z'"};
        // An aggregate without GROUP BY returns one row even when no input rows are left, and that
        // row must hold NULL and not ''.
        QTest::newRow("no rows is NULL")
            << "SELECT WM_CONCAT(V) FROM (SELECT 'x' V) WHERE V = 'y'" << QStringList{"NULL"};
        QTest::newRow("only NULLs is NULL")
            << "SELECT WM_CONCAT(NULL) FROM (SELECT 1 UNION ALL SELECT 2)" << QStringList{"NULL"};
        // The aggregate gives '1-Um,2-Dois' and REPLACE changes its comma, so the result has to be
        // ordinary text that another function accepts.
        QTest::newRow("inside REPLACE") << "SELECT REPLACE(WM_CONCAT(C || '-' || D), ',', ';') FROM "
                                           "(SELECT 1 C, 'Um' D UNION ALL SELECT 2, 'Dois')"
                                        << QStringList{"'1-Um;2-Dois'"};
    }

    void wmConcat() {
        QFETCH(QString, query);
        QFETCH(QStringList, expected);
        QCOMPARE(run(query), expected);
    }

    // The same function names are looked up in statements over real columns with their affinities.
    void overTableColumns() {
        // The declared types decide how SQLite stores values: VARCHAR2 gets text affinity, NUMBER
        // and DATE numeric. A statement without rows gives the empty list expected here.
        QCOMPARE(
            run("CREATE TABLE T (CODIGO NUMBER(5,0), NOME VARCHAR2(60), HORARIO DATE, CPF VARCHAR2(14))"),
            QStringList{});
        QCOMPARE(run(QString::fromUtf8("INSERT INTO T VALUES (1, 'ação', 45000.25, '98765432100'), "
                                       "(2, '  ', NULL, NULL)")),
                 QStringList{});
        // The second NOME is two blanks, which UPPER leaves alone, so that line ends in three
        // blanks counting the one after the parenthesis.
        QCOMPARE(run("SELECT '(' || TO_CHAR(CODIGO, '09') || ') ' || UPPER(NOME) FROM T ORDER BY CODIGO"),
                 (QStringList{QString::fromUtf8("'( 01) AÇÃO'"), "'( 02)   '"}));
        // Those two blanks trim to NULL, so the second row drops out.
        QCOMPARE(run("SELECT CODIGO FROM T WHERE TRIM(NOME) IS NOT NULL"), QStringList{"1"});
        // A NULL date stays NULL through TO_CHAR even with a mask, and NVL then supplies the dash.
        QCOMPARE(run("SELECT NVL(TO_CHAR(HORARIO, 'HH24:MI'), '-') FROM T ORDER BY CODIGO"),
                 (QStringList{"'06:00'", "'-'"}));
        QCOMPARE(run("SELECT DECODE(HORARIO, NULL, 0, 1) FROM T ORDER BY CODIGO"), (QStringList{"1", "0"}));
        QCOMPARE(run("SELECT FORMATA_CPF(CPF) FROM T WHERE CODIGO = 1"), QStringList{"'987.654.321-00'"});
    }
};

QTEST_GUILESS_MAIN(TestOracleFunctions)
#include "test_oraclefunctions.moc"
