// The embedded host database answers as Oracle would: '' is NULL, values are checked against their
// columns' types with Oracle's errors, arithmetic and concatenation follow Oracle's rules, and
// SYSDATE and USER are named as Oracle names them.
#include "db/Connection.h"
#include "db/DatabaseError.h"
#include "db/Query.h"
#include "hostdb/EmbeddedDatabase.h"
#include "support/ErrorOf.h"

#include <QTemporaryDir>
#include <QtTest>

using hostdb::Binds;
using hostdb::EmbeddedDatabase;
using pvtest::errorOf;

namespace {

// A fresh host database, spoken to by its owner (schema only, no rows).
struct Fixture {
    // Declared before db so that the folder exists when the file is created. Destruction runs the
    // other way, so the database closes before its folder is removed.
    QTemporaryDir dir;
    std::unique_ptr<EmbeddedDatabase> db = EmbeddedDatabase::create(dir.filePath(QStringLiteral("host.db")));
};

// The first column of the only row, as text ("NULL" for null), or "error: <message>".
QString single(EmbeddedDatabase& db, const QString& sql, const Binds& binds = {}) {
    // Fetching the row is inside the try as well, so an error raised while the row is computed is
    // turned into text just like one raised by query(). Exceptions of other types pass through and
    // fail the test.
    try {
        auto cursor = db.query(sql, binds);
        // A missing row has its own text, so it cannot be mistaken for a row that holds NULL.
        if (!cursor->next())
            return QStringLiteral("<no row>");
        const QVariant v = cursor->value(0);
        // The null test comes first because toString() of a null QVariant gives an empty text,
        // which would hide the difference between '' and NULL that these tests are about.
        return v.isNull() ? QStringLiteral("NULL") : v.toString();
    } catch (const db::DatabaseError& e) {
        return QStringLiteral("error: ") + e.message();
    }
}

} // namespace

// Tests with a _data twin run once per row, and each run builds its own Fixture, so what one row
// writes cannot change the outcome of the next.
class TestOracleFidelity : public QObject {
    Q_OBJECT

private slots:
    // The expected text is in the form single() gives, so a row can ask for a value, for NULL or
    // for an error in the same column. Conditions are wrapped in CASE to answer 'sim' or 'não'.
    void expressions_data() {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("expected");

        QTest::newRow("'' IS NULL") << "CASE WHEN '' IS NULL THEN 'sim' ELSE 'não' END"
                                    << "sim";
        QTest::newRow("LENGTH('')") << "LENGTH('')"
                                    << "NULL";
        // Both sides are NULL, so the comparison is unknown and CASE falls to ELSE. Plain SQLite
        // compares two equal empty texts here and would answer 'sim'.
        QTest::newRow("'' = '' is not true") << "CASE WHEN '' = '' THEN 'sim' ELSE 'não' END"
                                             << "não";
        QTest::newRow("NVL('', 'x')") << "NVL('', 'x')"
                                      << "x";
        QTest::newRow("'' || '' is NULL") << "'' || ''"
                                          << "NULL";

        // Read as (1 + 2) || 'a'. SQLite's own grammar binds || tighter than +, which would give 1
        // + '2a', that is 3.
        QTest::newRow("|| and + share one level, left to right") << "1 + 2 || 'a'"
                                                                 << "3a";
        // From left to right 'a' || 1 makes 'a1', and adding 2 to that text is the error.
        QTest::newRow("text + number after ||") << "'a' || 1 + 2"
                                                << "error: ORA-01722: invalid number";
        // '1' || 2 makes '12', which is numeric text, so adding 3 gives 15.
        QTest::newRow("numeric text after ||") << "'1' || 2 + 3"
                                               << "15";
        QTest::newRow("* before ||") << "2 * 3 || 'x'"
                                     << "6x";
        // (10 - 4) - 3 is 3; grouped from the right it would be 10 - 1 = 9.
        QTest::newRow("- is left to right") << "10 - 4 - 3"
                                            << "3";
        QTest::newRow("|| with NULL") << "'a' || NULL || 'b'"
                                      << "ab";
        // The minus is the sign of the operand 1, not a subtraction from 'x'.
        QTest::newRow("signed operand") << "'x' || -1"
                                        << "x-1";
        // SQLite divides two integers as integers and would answer 0. The next row guards the
        // other side: a quotient with no remainder must not come out as 2.0.
        QTest::newRow("1/3 is not an integer division") << "1/3"
                                                        << "0.333333333333333";
        QTest::newRow("whole division stays whole") << "6/3"
                                                    << "2";
        // SQLite answers NULL for a division by zero. The integer and the decimal divisor are both
        // tried, so the check cannot rest on the divisor's type.
        QTest::newRow("7/0") << "7/0"
                             << "error: ORA-01476: divisor is equal to zero";
        QTest::newRow("7/0.0") << "7/0.0"
                               << "error: ORA-01476: divisor is equal to zero";
        // The sum of the two doubles is 0.30000000000000004, so the result has to be rounded
        // before it is given back.
        QTest::newRow("decimal sums") << "0.1 + 0.2"
                                      << "0.3";
        QTest::newRow("numeric text in arithmetic") << "'12' + 1"
                                                    << "13";
        QTest::newRow("text in arithmetic") << "'abc' + 1"
                                            << "error: ORA-01722: invalid number";
        QTest::newRow("text in a product") << "2 * 'x'"
                                           << "error: ORA-01722: invalid number";
        QTest::newRow("NULL in arithmetic") << "NULL + 1"
                                            << "NULL";
        // The left operand is the largest 64-bit integer. The sum goes on as a double, which holds
        // about 16 digits, so the tail of the number turns to zeros.
        QTest::newRow("integer overflow goes on in decimals") << "9223372036854775807 + 1"
                                                              << "9223372036854776000";
        QTest::newRow("precedence inside a call") << "NVL(NULL, 1 + 2 * 3)"
                                                  << "7";

        // SQLite sorts numbers before text and would just answer false. The next rows put the
        // number on the left, and then make it the result of a sum, so the check cannot depend on
        // a literal at the right.
        QTest::newRow("'a' = 1") << "CASE WHEN 'a' = 1 THEN 'sim' ELSE 'não' END"
                                 << "error: ORA-01722: invalid number";
        QTest::newRow("1 <> 'a'") << "CASE WHEN 1 <> 'a' THEN 'sim' ELSE 'não' END"
                                  << "error: ORA-01722: invalid number";
        QTest::newRow("'a' < 1 + 1") << "CASE WHEN 'a' < 1 + 1 THEN 'sim' ELSE 'não' END"
                                     << "error: ORA-01722: invalid number";
        QTest::newRow("'12' = 12 compares numbers") << "CASE WHEN '12' = 12 THEN 'sim' ELSE 'não' END"
                                                    << "sim";
        // Blanks around numeric text are ignored, and 12 equals 12.0 because the comparison is
        // made between numbers.
        QTest::newRow("' 12' = 12.0") << "CASE WHEN ' 12' = 12.0 THEN 'sim' ELSE 'não' END"
                                      << "sim";
        QTest::newRow("'a' = 'a' stays text") << "CASE WHEN 'a' = 'a' THEN 'sim' ELSE 'não' END"
                                              << "sim";
        // The 1 is a number, but the concatenation around it gives the text 'a1', so the two sides
        // compare as text and no conversion is tried.
        QTest::newRow("text = concatenation stays text")
            << "CASE WHEN 'a1' = 'a' || 1 THEN 'sim' ELSE 'não' END"
            << "sim";
    }

    void expressions() {
        QFETCH(QString, expression);
        QFETCH(QString, expected);
        Fixture f;
        QCOMPARE(single(*f.db, QStringLiteral("SELECT ") + expression + QStringLiteral(" FROM DUAL")),
                 expected);
    }

    void longConcatenations_data() {
        QTest::addColumn<int>("operands");
        QTest::newRow("127") << 127;
        QTest::newRow("128") << 128;
        QTest::newRow("1000") << 1000;
    }

    // Every third operand is NULL and the others are one quoted digit, so five operands would be
    // '0' || '1' || NULL || '3' || '4' and give 0134. The answer has to follow the same rule
    // however long the chain is.
    void longConcatenations() {
        QFETCH(int, operands);
        Fixture f;
        QStringList parts;
        for (int i = 0; i < operands; ++i)
            parts << (i % 3 == 2 ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(i % 10));
        QString expected;
        for (int i = 0; i < operands; ++i)
            expected += i % 3 == 2 ? QString() : QString::number(i % 10);
        QCOMPARE(single(*f.db, QStringLiteral("SELECT ") + parts.join(QStringLiteral(" || ")) +
                                   QStringLiteral(" FROM DUAL")),
                 expected);
    }

    // NOME gets its '' from the INSERT and UF from the UPDATE, so both kinds of write are covered.
    // UF starts as 'GO', so its NULL can only come from the UPDATE. The count is 1 only when both
    // columns are NULL.
    void emptyTextIsStoredAsNull() {
        Fixture f;
        f.db->execute(
            QStringLiteral("INSERT INTO VORDA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, UF) "
                           "VALUES (1, 1, '', 'GO')"));
        f.db->execute(QStringLiteral("UPDATE VORDA_VEN.ENTIDADE SET UF = '' WHERE ID_ENTIDADE = 1"));
        QCOMPARE(single(*f.db, QStringLiteral("SELECT COUNT(*) FROM VORDA_VEN.ENTIDADE WHERE NOME IS NULL "
                                              "AND UF IS NULL")),
                 QStringLiteral("1"));
    }

    // An empty expected text means the statement must be accepted. An invalid QVariant in the
    // bound column means the statement carries its value as a literal and takes no bind.
    void valuesAreCheckedAgainstTheirColumns_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariant>("bound");
        QTest::addColumn<QString>("expected");

        // %1 is the column and %2 a literal or :V. The row inserted is number 2, clear of row 1
        // that the test puts in beforehand, so a refusal cannot come from a repeated key.
        const QString insert =
            QStringLiteral("INSERT INTO VORDA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, %1) "
                           "VALUES (2, 2, %2)");
        const QString update = QStringLiteral("UPDATE VORDA_VEN.ENTIDADE SET %1 = %2 WHERE ID_ENTIDADE = 1");
        const QString invalid = QStringLiteral("ORA-01722: invalid number");
        const QString precision =
            QStringLiteral("ORA-01438: value larger than specified precision allowed for this column");
        const QVariant none;

        QTest::newRow("text into NUMBER, INSERT literal") << insert.arg("ATIVA", "'abc'") << none << invalid;
        QTest::newRow("text into NUMBER, INSERT bound")
            << insert.arg("ATIVA", ":V") << QVariant("abc") << invalid;
        QTest::newRow("text into NUMBER, UPDATE literal") << update.arg("ATIVA", "'1a'") << none << invalid;
        QTest::newRow("text into NUMBER, UPDATE bound")
            << update.arg("ATIVA", ":V") << QVariant("x") << invalid;
        // The blanks are dropped before the text is read as a number, so ' 1 ' is accepted where
        // '1a' is not.
        QTest::newRow("numeric text into NUMBER") << update.arg("ATIVA", "' 1 '") << none << "";

        const QString tooLong =
            QStringLiteral("ORA-12899: value too large for column \"VORDA_VEN\".\"ENTIDADE\".\"UF\" "
                           "(actual: 3, maximum: 2)");
        QTest::newRow("VARCHAR2 too long, INSERT literal") << insert.arg("UF", "'GOX'") << none << tooLong;
        QTest::newRow("VARCHAR2 too long, UPDATE bound")
            << update.arg("UF", ":V") << QVariant("GOX") << tooLong;
        // Ç and Ã take two bytes each in UTF-8. The limit of 2 is counted in characters, so four
        // bytes still fit.
        QTest::newRow("VARCHAR2 counts characters") << update.arg("UF", ":V") << QVariant("ÇÃ") << "";
        QTest::newRow("VARCHAR2 fits") << update.arg("UF", "'SP'") << none << "";
        // The number is measured as the text it becomes: 123 is three digits against a maximum of
        // two.
        QTest::newRow("a number into VARCHAR2 counts its digits")
            << update.arg("UF", "123") << none
            << "ORA-12899: value too large for column \"VORDA_VEN\".\"ENTIDADE\".\"UF\" (actual: 3, maximum: "
               "2)";

        QTest::newRow("NUMBER(1,0) takes 9") << update.arg("ATIVA", "9") << none << "";
        QTest::newRow("NUMBER(1,0) refuses 10") << update.arg("ATIVA", "10") << none << precision;
        QTest::newRow("NUMBER(1,0) refuses -10") << update.arg("ATIVA", ":V") << QVariant(-10) << precision;
        // The value is rounded to the column's scale before its digits are counted: 9.4 becomes 9
        // and fits, while 9.5 in the next row becomes 10 and needs a second digit.
        QTest::newRow("NUMBER(1,0) rounds 9.4 first") << update.arg("ATIVA", ":V") << QVariant(9.4) << "";
        QTest::newRow("NUMBER(1,0) rounds 9.5 to 10")
            << update.arg("ATIVA", ":V") << QVariant(9.5) << precision;
        // Ten nines is the largest value the column takes, and it is beyond 32 bits, so the check
        // has to work on wider numbers.
        QTest::newRow("NUMBER(10,0) takes ten digits")
            << update.arg("CODIGO_ENTIDADE", "9999999999") << none << "";
        QTest::newRow("NUMBER(10,0) refuses eleven")
            << update.arg("CODIGO_ENTIDADE", "10000000000") << none << precision;

        // There is no WHERE, as the test puts a single row in this table beforehand.
        const QString discount =
            QStringLiteral("UPDATE VORDA_VEN.CONDICAO_DESCONTO SET PERCENTUAL_DESCONTO = :V");
        // Seven digits with four after the point leave three before it. 999.99994 rounds to
        // 999.9999 and fits; 999.99995 rounds to 1000.0000 and does not.
        QTest::newRow("NUMBER(7,4) takes 999.99994") << discount << QVariant(999.99994) << "";
        QTest::newRow("NUMBER(7,4) refuses 999.99995") << discount << QVariant(999.99995) << precision;
        QTest::newRow("NUMBER(7,4) refuses 1000") << discount << QVariant(1000) << precision;
        // Decimals beyond the scale are rounded off and are no reason to refuse a value.
        QTest::newRow("NUMBER(7,4) takes many decimals") << discount << QVariant(0.123456789) << "";
    }

    void valuesAreCheckedAgainstTheirColumns() {
        QFETCH(QString, sql);
        QFETCH(QVariant, bound);
        QFETCH(QString, expected);
        Fixture f;
        f.db->execute(
            QStringLiteral("INSERT INTO VORDA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, UF, ATIVA) "
                           "VALUES (1, 1, 'GO', 1)"));
        f.db->execute(QStringLiteral("INSERT INTO VORDA_VEN.CONDICAO_DESCONTO (ID_CONDICAO_DESCONTO, "
                                     "PERCENTUAL_DESCONTO) VALUES (1, 1)"));
        // A picture of the row before the statement, GO/1/1, to compare with after a refusal.
        const QString before =
            single(*f.db, QStringLiteral("SELECT UF || '/' || ATIVA || '/' || CODIGO_ENTIDADE "
                                         "FROM VORDA_VEN.ENTIDADE WHERE ID_ENTIDADE = 1"));
        Binds binds;
        // V is bound only when the row supplies a value, so the statements with literals run
        // without binds.
        if (bound.isValid())
            binds.emplace_back(QStringLiteral("V"), bound);
        const QString message = errorOf([&] { f.db->execute(sql, binds); });
        // For an accepted value the test ends at the absence of an error; the stored value is not
        // read back here.
        if (expected.isEmpty()) {
            QVERIFY2(message.isEmpty(), qPrintable(message));
            return;
        }
        QCOMPARE(message, expected);
        // A refused statement must leave nothing behind: the count shows that the INSERT added no
        // row, and the picture that the UPDATE changed none of the three columns.
        QCOMPARE(single(*f.db, QStringLiteral("SELECT COUNT(*) FROM VORDA_VEN.ENTIDADE")),
                 QStringLiteral("1"));
        QCOMPARE(single(*f.db, QStringLiteral("SELECT UF || '/' || ATIVA || '/' || CODIGO_ENTIDADE FROM "
                                              "VORDA_VEN.ENTIDADE WHERE ID_ENTIDADE = 1")),
                 before);
    }

    // One numeric text arrives as a literal and the other as a bind, so both ways in are covered;
    // the sum is 12 + 34 = 46.
    void numericTextIsStoredAsANumber() {
        Fixture f;
        f.db->execute(QStringLiteral("INSERT INTO VORDA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE) VALUES "
                                     "('12', :C)"),
                      {{QStringLiteral("C"), QStringLiteral("34")}});
        QCOMPARE(
            single(*f.db, QStringLiteral("SELECT ID_ENTIDADE + CODIGO_ENTIDADE FROM VORDA_VEN.ENTIDADE")),
            QStringLiteral("46"));
    }

    void sysdateAndUserAreNamedAsOracleNamesThem() {
        Fixture f;
        auto cursor = f.db->query(QStringLiteral("select sysdate, user, sysdate - 1 ontem from dual"));
        QCOMPARE(cursor->columnCount(), 3);
        // Written in lower case in the query, the names come back in capitals, and so does the
        // unquoted alias ontem.
        QCOMPARE(cursor->columnName(0), QStringLiteral("SYSDATE"));
        QCOMPARE(cursor->columnName(1), QStringLiteral("USER"));
        QCOMPARE(cursor->columnName(2), QStringLiteral("ONTEM"));
        // SQLite reports no declared type for an expression, so DATE here has to be supplied by
        // the database class. The checks on USER and on a date minus a date show that it is not
        // given to whatever column comes along.
        QCOMPARE(cursor->columnDeclType(0), QStringLiteral("DATE"));
        QVERIFY(cursor->columnDeclType(1) != QStringLiteral("DATE"));
        QCOMPARE(cursor->columnDeclType(2), QStringLiteral("DATE"));
        QVERIFY(cursor->next());
        QCOMPARE(cursor->value(1).toString(), QStringLiteral("VORDA"));
        // Dates are day numbers, so the two columns lie exactly 1 apart. The tolerance of 0.000001
        // day is under a tenth of a second and absorbs the rounding of doubles.
        QVERIFY(std::abs(cursor->value(0).toDouble() - 1 - cursor->value(2).toDouble()) < 1e-6);

        // Expressions are named by their text, as Oracle names them; days from SYSDATE are a date.
        auto named =
            f.db->query(QStringLiteral("select 1/3, sysdate + 1, 'a' || 'b', sysdate - sysdate from dual"));
        // The name is the expression's text in capitals with its blanks taken out, so sysdate + 1
        // is named SYSDATE+1. Quoted text is capitalised too, as the next name shows.
        QCOMPARE(named->columnName(0), QStringLiteral("1/3"));
        QCOMPARE(named->columnName(1), QStringLiteral("SYSDATE+1"));
        QCOMPARE(named->columnName(2), QStringLiteral("'A'||'B'"));
        QCOMPARE(named->columnDeclType(1), QStringLiteral("DATE"));
        // One date less another is a number of days and no longer a date, unlike a date plus a
        // number.
        QVERIFY(named->columnDeclType(3) != QStringLiteral("DATE"));

        // Inside an expression or a call they are values, not names.
        auto inner =
            f.db->query(QStringLiteral("select nvl(user, 'x'), \"Data\" from (select sysdate \"Data\" "
                                       "from dual)"));
        // A quoted alias keeps its letters as written, even when it names a column that comes out
        // of a subquery.
        QCOMPARE(inner->columnName(1), QStringLiteral("Data"));
        QVERIFY(inner->next());
        QCOMPARE(inner->value(0).toString(), QStringLiteral("VORDA"));
    }
};

// The tests open no window, so a core application without a GUI is enough and no display is
// needed.
QTEST_GUILESS_MAIN(TestOracleFidelity)
#include "test_oraclefidelity.moc"
