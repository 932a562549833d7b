// The record set against the embedded host database: update flags, generated DML, cached changes,
// the store and delete transactions and their failure paths.
#include "db/DatabaseError.h"
#include "db/Query.h"
#include "db/RecordSet.h"
#include "db/RecordStore.h"
#include "support/TestDatabase.h"

#include <QtTest>

using namespace db;

// Drives RecordSet, storeRecord, deleteCurrentRecord and the flag helpers against a real table
// that init refills with three supplier rows before each test. The usual path is openSuppliers,
// then SetFlagKey to choose the locating columns, edit and setValue, and finally storeRecord,
// which posts an open edit and applies the cached changes. Results are checked on two sides: the
// record set's own state and generated statements, and the table contents through count. The type
// mapping and number format tests are table-driven and call free functions without a record set.
class TestRecordSet : public QObject {
    Q_OBJECT

    std::unique_ptr<pvtest::TestDatabase> m_db;
    // Declared after m_db so that it is destroyed first, since members go in reverse order;
    // cleanup releases the two in the same order.
    std::unique_ptr<TGlobal_Library> m_session;
    // Valid only between init and cleanup. The record set, exec and count share this one
    // connection, which is why the round-trip counter and inTransaction describe the work of the
    // test itself.
    Connection& conn() { return m_session->DBXConnection; }

    // Runs on the record set's own connection, so a statement issued while a store is under way
    // belongs to that store's transaction; the failed-store test depends on this.
    void exec(const QString& sql, const Params& p = {}) { conn().execute(sql, p); }
    // The condition is appended to the SQL as it stands, so it must be a complete expression; "1 =
    // 1" counts the whole table.
    int count(const QString& where) {
        Query q(conn());
        q.add(QStringLiteral("SELECT COUNT(*) N FROM VORDA_VEN.PARAMETROS_FORNECEDOR_UF WHERE ") + where);
        q.open();
        return q.asInteger(QStringLiteral("N"));
    }
    // Leaves the set open on row 10. ORDER BY 1 fixes the order as 10, 11, 12, so a test reaches
    // the row with the null supplier by a single next(). Field indexes follow the select list: 0
    // is the key, 1 the UF, 2 the supplier; the generated parameter names use the same numbers. No
    // flags are set here, so a caller that wants key-only matching must call SetFlagKey itself.
    std::unique_ptr<RecordSet> openSuppliers() {
        auto rs = std::make_unique<RecordSet>(conn());
        rs->setSql(QStringList{QStringLiteral("SELECT ID_PARAMETROS_FORNECEDOR_UF, UF, CODIGO_FORNECEDOR"),
                               QStringLiteral("  FROM VORDA_VEN.PARAMETROS_FORNECEDOR_UF"),
                               QStringLiteral(" WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA ORDER BY 1")});
        rs->setParam(QStringLiteral("CODIGO_EMPRESA"), 1.0);
        // The query's table is not used for writing by itself in these tests; the target is named
        // here. Lower case is fine because unquoted Oracle names ignore case.
        rs->setUpdateTable(QStringLiteral("vorda_ven.parametros_fornecedor_uf"));
        rs->open();
        return rs;
    }

private slots:
    // QtTest calls this before every test function and again for each data row. The DELETE comes
    // first so that whole-table counts start at exactly 3, whatever the database was created with.
    // Row 11 carries a NULL supplier on purpose: the null comparison tests need it.
    void init() {
        m_db = std::make_unique<pvtest::TestDatabase>();
        m_session = m_db->session();
        exec(QStringLiteral("DELETE FROM VORDA_VEN.PARAMETROS_FORNECEDOR_UF"));
        exec(QStringLiteral("INSERT INTO VORDA_VEN.PARAMETROS_FORNECEDOR_UF VALUES (10, 1, 'SP', 101)"));
        exec(QStringLiteral("INSERT INTO VORDA_VEN.PARAMETROS_FORNECEDOR_UF VALUES (11, 1, 'MG', NULL)"));
        exec(QStringLiteral("INSERT INTO VORDA_VEN.PARAMETROS_FORNECEDOR_UF VALUES (12, 1, 'PR', 102)"));
    }
    // The session came from the database object, so it has to go first.
    void cleanup() {
        m_session.reset();
        m_db.reset();
    }

    // The rows sit around the borders of the mapping: with scale 0, 4 digits still give Int16, 5
    // and 8 give Int32, and 10 already give Bcd. A NUMBER without precision is Bcd too, while a
    // scale such as the 2 in NUMBER(15,2) gives Float.
    void fieldTypesFollowTheOracleMapping_data() {
        QTest::addColumn<QString>("declaration");
        QTest::addColumn<int>("type");
        QTest::newRow("flag") << "NUMBER(1,0)" << int(FieldType::Int8);
        QTest::newRow("4 digits") << "NUMBER(4,0)" << int(FieldType::Int16);
        QTest::newRow("company") << "NUMBER(5,0)" << int(FieldType::Int32);
        QTest::newRow("8 digits") << "NUMBER(8,0)" << int(FieldType::Int32);
        QTest::newRow("key") << "NUMBER(10,0)" << int(FieldType::Bcd);
        QTest::newRow("no precision") << "NUMBER" << int(FieldType::Bcd);
        QTest::newRow("money") << "NUMBER(15,2)" << int(FieldType::Float);
        QTest::newRow("date") << "DATE" << int(FieldType::DateTime);
        QTest::newRow("text") << "VARCHAR2(60)" << int(FieldType::String);
        QTest::newRow("clob") << "CLOB" << int(FieldType::Memo);
    }
    // The enum travels as int, so the data table needs no metatype for FieldType.
    void fieldTypesFollowTheOracleMapping() {
        QFETCH(QString, declaration);
        QFETCH(int, type);
        QCOMPARE(int(typeFromOracleDeclaration(declaration).type), type);
    }

    void openReadsTypedFieldsInOneRoundTrip() {
        // init has already used this connection, so the test compares a difference and not the
        // absolute counter.
        const qint64 before = conn().roundTrips();
        auto rs = openSuppliers();
        // One trip has to cover the statement, the field types and all three rows; a separate
        // metadata query or a fetch per row would raise the difference.
        QCOMPARE(conn().roundTrips() - before, 1);
        QCOMPARE(rs->rowCount(), 3);
        QCOMPARE(rs->field(1).type(), FieldType::String);
        QCOMPARE(rs->field(2).type(), FieldType::Bcd);
        QCOMPARE(rs->value(QStringLiteral("UF")).toString(), QStringLiteral("SP"));
        QCOMPARE(rs->value(QStringLiteral("CODIGO_FORNECEDOR")).toDouble(), 101.0);
        rs->next();
        // Row 11: a database NULL has to stay distinguishable from 0.
        QVERIFY(rs->isNull(QStringLiteral("CODIGO_FORNECEDOR")));
    }

    // With one key name the other columns leave the WHERE but stay in the SET. Only UF is edited
    // here, yet all three columns are written, because writing changed columns only is a separate
    // switch. N_ parameters carry new values and O_ parameters the values read, each numbered by
    // field index.
    void setFlagKeyLeavesOnlyTheKeyInTheWhereClause() {
        auto rs = openSuppliers();
        SetFlagKey(*rs, {QStringLiteral("ID_PARAMETROS_FORNECEDOR_UF")});
        rs->edit();
        rs->setValue(QStringLiteral("UF"), QStringLiteral("RS"));
        // Posting only moves the edit into the cache; the statement can be inspected before
        // anything reaches the table.
        rs->post();
        const QStringList st = rs->pendingStatementsForTest();
        QCOMPARE(st.size(), 1);
        QVERIFY2(st[0].contains(QStringLiteral(
                     "SET ID_PARAMETROS_FORNECEDOR_UF = :N_0, UF = :N_1, CODIGO_FORNECEDOR = :N_2")),
                 qPrintable(st[0]));
        // endsWith, not contains: it proves that no further column comparison follows the key.
        QVERIFY2(st[0].endsWith(QStringLiteral("WHERE ID_PARAMETROS_FORNECEDOR_UF = :O_0")),
                 qPrintable(st[0]));
        // Here the edit is already posted, so the store only has to apply it; other tests call it
        // with the edit still open.
        storeRecord(*rs);
        QCOMPARE(count(QStringLiteral("ID_PARAMETROS_FORNECEDOR_UF = 10 AND UF = 'RS'")), 1);
    }

    // The names are given in the reverse of the field order to show that they are matched by name.
    // The unnamed supplier drops to InUpdate alone, so it is still written but no longer helps to
    // locate the row.
    void setFlagKeyWithTwoNamesGivesBothAllFlags() {
        auto rs = openSuppliers();
        SetFlagKey(*rs, {QStringLiteral("UF"), QStringLiteral("ID_PARAMETROS_FORNECEDOR_UF")});
        const UpdateFlags all = UpdateFlags(UpdateFlag::InUpdate) | UpdateFlag::InWhere | UpdateFlag::InKey;
        QCOMPARE(rs->field(0).flags, all);
        QCOMPARE(rs->field(1).flags, all);
        QCOMPARE(rs->field(2).flags, UpdateFlags(UpdateFlag::InUpdate));
    }

    void setFlagFieldExcludesColumnsAndRejectsUnknownNames() {
        auto rs = openSuppliers();
        SetFlagKey(*rs, {QStringLiteral("ID_PARAMETROS_FORNECEDOR_UF")});
        // Set beforehand so that the check below can tell a cleared flag from one that was never
        // on.
        rs->setRequired(QStringLiteral("UF"), true);
        // Excluding a column removes its update flags and its required mark together; a column
        // that is not written must not block a post for being empty.
        SetFlagField(*rs, {QStringLiteral("UF")}, {});
        QCOMPARE(rs->field(1).flags, UpdateFlags());
        QVERIFY(!rs->field(1).required);
        rs->edit();
        // The set accepts the value, but UF has no flags left: the store writes 555 to the
        // supplier and the table keeps 'SP'.
        rs->setValue(QStringLiteral("UF"), QStringLiteral("XX"));
        rs->setValue(QStringLiteral("CODIGO_FORNECEDOR"), 555);
        storeRecord(*rs);
        QCOMPARE(count(QStringLiteral(
                     "ID_PARAMETROS_FORNECEDOR_UF = 10 AND UF = 'SP' AND CODIGO_FORNECEDOR = 555")),
                 1);
        // A misspelled column must raise an error, otherwise it would go on being written
        // unnoticed.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, SetFlagField(*rs, {QStringLiteral("NAO_EXISTE")}, {}));
    }

    // Without SetFlagKey the old value of each column goes into the WHERE. For row 11 the old
    // supplier is NULL, and in SQL "CODIGO_FORNECEDOR = NULL" is true for no row, so the update
    // would find nothing; the statement has to say IS NULL instead.
    void withoutKeyTheWhereComparesOldValuesNullSafely() {
        auto rs = openSuppliers();
        rs->next(); // the row whose supplier is null
        rs->edit();
        rs->setValue(QStringLiteral("UF"), QStringLiteral("GO"));
        rs->post();
        QVERIFY(rs->pendingStatementsForTest().first().contains(QStringLiteral("CODIGO_FORNECEDOR IS NULL")));
        storeRecord(*rs);
        QCOMPARE(count(QStringLiteral("ID_PARAMETROS_FORNECEDOR_UF = 11 AND UF = 'GO'")), 1);
    }

    // Writing only what changed, over the values read: a change someone else stored since the read, in
    // a field this update changes too, refuses the update by name and writes nothing; one in another
    // field is kept.
    void changedOnlyUpdatesNeverWriteOverAnotherUsersChange() {
        // The WHERE holds the key plus the old value of each changed column, so the database
        // itself detects a conflict while it updates. The single SET parameter is :N_1 and not
        // :N_0 because numbering follows the field index.
        auto rs = openSuppliers();
        SetFlagKey(*rs, {QStringLiteral("ID_PARAMETROS_FORNECEDOR_UF")});
        rs->setWriteChangedOnly(true);
        rs->edit();
        rs->setValue(QStringLiteral("UF"), QStringLiteral("RS"));
        rs->post();
        const QStringList st = rs->pendingStatementsForTest();
        QCOMPARE(st.size(), 1);
        QVERIFY2(
            st[0].contains(QStringLiteral("SET UF = :N_1 WHERE ID_PARAMETROS_FORNECEDOR_UF = :O_0 AND UF = "
                                          ":O_1")),
            qPrintable(st[0]));
        // Someone else changes the supplier: kept.
        auto other = m_db->session();
        // Done through a second session, so the record set has no way to learn of it and still
        // holds 101.
        other->DBXConnection.execute(
            QStringLiteral("UPDATE VORDA_VEN.PARAMETROS_FORNECEDOR_UF SET CODIGO_FORNECEDOR = 777 WHERE "
                           "ID_PARAMETROS_FORNECEDOR_UF = 10"));
        // The supplier was not edited, so it appears in neither SET nor WHERE, and the 777 does
        // not stand in the way.
        storeRecord(*rs);
        QCOMPARE(count(QStringLiteral(
                     "ID_PARAMETROS_FORNECEDOR_UF = 10 AND UF = 'RS' AND CODIGO_FORNECEDOR = 777")),
                 1);
        // Someone else changes the state this user changes too: refused by name, nothing written.
        rs->edit();
        rs->setValue(QStringLiteral("UF"), QStringLiteral("SC"));
        rs->setValue(QStringLiteral("CODIGO_FORNECEDOR"), 888);
        // The row is now BA/777 while the record set compares against RS/101, so both edited
        // columns conflict.
        other->DBXConnection.execute(QStringLiteral("UPDATE VORDA_VEN.PARAMETROS_FORNECEDOR_UF SET UF = 'BA' "
                                                    "WHERE ID_PARAMETROS_FORNECEDOR_UF = 10"));
        try {
            storeRecord(*rs);
            QFAIL("stored over another user's change");
        } catch (const RowChangedError& e) {
            // The supplier too: this record set still holds the 101 it read before the other's 777.
            QCOMPARE(e.columns(), (QStringList{QStringLiteral("UF"), QStringLiteral("CODIGO_FORNECEDOR")}));
            // The row is still there under its key but holds other values; the last part of the
            // test covers the row that is gone.
            QVERIFY(!e.rowMissing());
        }
        QCOMPARE(count(QStringLiteral(
                     "ID_PARAMETROS_FORNECEDOR_UF = 10 AND UF = 'BA' AND CODIGO_FORNECEDOR = 777")),
                 1);
        // A refused store leaves the edit open with the user's values, which is why storeRecord
        // can be called again below without another edit().
        QVERIFY(rs->isEditing());
        // The row is gone.
        other->DBXConnection.execute(QStringLiteral(
            "DELETE FROM VORDA_VEN.PARAMETROS_FORNECEDOR_UF WHERE ID_PARAMETROS_FORNECEDOR_UF = 10"));
        try {
            storeRecord(*rs);
            QFAIL("stored into a deleted row");
        } catch (const RowChangedError& e) {
            QVERIFY(e.rowMissing());
        }
    }

    // NULL-safe old values; a field read through NVL is compared through it and filled where NULL; an
    // unchanged row writes nothing.
    void changedOnlyUpdatesReadNullsAsTheQueryDoes() {
        // The NVL makes the query report 0 for row 11 while the table holds NULL, so the value
        // read and the value stored differ from the start.
        auto rs = std::make_unique<RecordSet>(conn());
        rs->setSql(QStringLiteral("SELECT ID_PARAMETROS_FORNECEDOR_UF, UF, NVL(CODIGO_FORNECEDOR, 0) "
                                  "CODIGO_FORNECEDOR FROM VORDA_VEN.PARAMETROS_FORNECEDOR_UF WHERE "
                                  "ID_PARAMETROS_FORNECEDOR_UF = 11"));
        rs->setUpdateTable(QStringLiteral("vorda_ven.parametros_fornecedor_uf"));
        rs->open();
        SetFlagKey(*rs, {QStringLiteral("ID_PARAMETROS_FORNECEDOR_UF")});
        rs->setWriteChangedOnly(true);
        // Has to name the same default as the NVL in the query. It lets the old value 0 match a
        // stored NULL; a plain comparison with 0 would miss the row and report a conflict that
        // nobody caused.
        rs->setNullReadsAs({{QStringLiteral("CODIGO_FORNECEDOR"), 0.0}});
        rs->edit();
        rs->post();
        // An edit without changes may leave either no entry or an empty statement; both mean that
        // nothing is sent.
        QVERIFY(rs->pendingStatementsForTest().isEmpty() || rs->pendingStatementsForTest().first().isEmpty());
        rs->edit();
        rs->setValue(QStringLiteral("CODIGO_FORNECEDOR"), 55);
        storeRecord(*rs);
        QCOMPARE(count(QStringLiteral("ID_PARAMETROS_FORNECEDOR_UF = 11 AND CODIGO_FORNECEDOR = 55")), 1);
        // Puts the NULL back after the 55, so that the next part starts from a value that again
        // reads as 0.
        exec(QStringLiteral("UPDATE VORDA_VEN.PARAMETROS_FORNECEDOR_UF SET CODIGO_FORNECEDOR = NULL WHERE "
                            "ID_PARAMETROS_FORNECEDOR_UF = 11"));
        rs->close();
        rs->open();
        // The key flags are set again after reopening, whereas the changed-only switch and the
        // null defaults are expected to survive close() and open().
        SetFlagKey(*rs, {QStringLiteral("ID_PARAMETROS_FORNECEDOR_UF")});
        rs->edit();
        rs->setValue(QStringLiteral("UF"), QStringLiteral("AM"));
        storeRecord(*rs); // the NULL read as 0 is filled in, not compared as 0 = NULL
        QCOMPARE(
            count(QStringLiteral("ID_PARAMETROS_FORNECEDOR_UF = 11 AND UF = 'AM' AND CODIGO_FORNECEDOR = 0")),
            1);
    }

    // Runs the same removal and append twice: first cancelled, then stored. Cancelling has to
    // bring row 10 back in its old place and drop row 20.
    void cachedChangesApplyInOrderAndCancelRestores() {
        auto rs = openSuppliers();
        SetFlagKey(*rs, {QStringLiteral("ID_PARAMETROS_FORNECEDOR_UF")});
        rs->remove(); // row 10
        rs->append();
        rs->setValue(QStringLiteral("ID_PARAMETROS_FORNECEDOR_UF"), 20);
        rs->setValue(QStringLiteral("UF"), QStringLiteral("BA"));
        rs->post();
        QVERIFY(rs->hasPendingUpdates());
        rs->cancelUpdates();
        QCOMPARE(rs->rowCount(), 3);
        rs->first();
        QCOMPARE(rs->value(QStringLiteral("ID_PARAMETROS_FORNECEDOR_UF")).toInt(), 10);
        QVERIFY(!rs->hasPendingUpdates());
        // Neither the removal nor the posted append may have touched the table before the store.
        QCOMPARE(count(QStringLiteral("1 = 1")), 3);

        rs->remove();
        rs->append();
        rs->setValue(QStringLiteral("ID_PARAMETROS_FORNECEDOR_UF"), 20);
        rs->setValue(QStringLiteral("UF"), QStringLiteral("BA"));
        // The append is still open here, so the store posts it first and then applies both
        // changes, the delete of 10 and the insert of 20. The supplier was never set and arrives
        // as NULL.
        storeRecord(*rs);
        QVERIFY(!rs->hasPendingUpdates());
        QCOMPARE(count(QStringLiteral("ID_PARAMETROS_FORNECEDOR_UF = 10")), 0);
        QCOMPARE(count(QStringLiteral(
                     "ID_PARAMETROS_FORNECEDOR_UF = 20 AND UF = 'BA' AND CODIGO_FORNECEDOR IS NULL")),
                 1);
    }

    void failedStoreRollsBackEverythingAndKeepsTheUsersValues() {
        auto rs = openSuppliers();
        SetFlagKey(*rs, {QStringLiteral("ID_PARAMETROS_FORNECEDOR_UF")});
        // Work done during the post (as the validation does) must roll back with the failed apply.
        rs->afterPost = [this](RecordSet&) {
            // Runs after the post and before the apply, on the same connection. The apply then
            // fails because key 11 exists, and this 'ZZ' has to disappear with it.
            exec(QStringLiteral("UPDATE VORDA_VEN.PARAMETROS_FORNECEDOR_UF SET UF = 'ZZ' WHERE "
                                "ID_PARAMETROS_FORNECEDOR_UF = 12"));
        };
        rs->edit();
        rs->setValue(QStringLiteral("ID_PARAMETROS_FORNECEDOR_UF"), 11); // duplicate key
        rs->setValue(QStringLiteral("UF"), QStringLiteral("AM"));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, storeRecord(*rs));
        // Checked before the counts, which use the same connection and would otherwise read inside
        // a transaction left open.
        QVERIFY(!conn().inTransaction());
        // The post itself had succeeded, so returning to Edit means that the store undid it in the
        // record set as well.
        QCOMPARE(rs->state(), RecordState::Edit);
        QCOMPARE(rs->value(QStringLiteral("UF")).toString(), QStringLiteral("AM"));
        QCOMPARE(count(QStringLiteral("UF = 'ZZ'")), 0);
        QCOMPARE(count(QStringLiteral("UF = 'AM'")), 0);

        // The user corrects the value and stores again: the change reaches the database once.
        rs->afterPost = nullptr;
        // Back to the row's own key. The WHERE must still use the 10 originally read, not the 11
        // from the failed attempt.
        rs->setValue(QStringLiteral("ID_PARAMETROS_FORNECEDOR_UF"), 10);
        storeRecord(*rs);
        QCOMPARE(count(QStringLiteral("ID_PARAMETROS_FORNECEDOR_UF = 10 AND UF = 'AM'")), 1);
    }

    void aRefusingBeforePostStoresNothing() {
        auto rs = openSuppliers();
        SetFlagKey(*rs, {QStringLiteral("ID_PARAMETROS_FORNECEDOR_UF")});
        // A throwing hook is how a validation vetoes the post; the exception has to reach the
        // caller of storeRecord, with the edit left open.
        rs->beforePost = [](RecordSet&) { throw DatabaseError(QStringLiteral("recusado")); };
        rs->edit();
        rs->setValue(QStringLiteral("UF"), QStringLiteral("AC"));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, storeRecord(*rs));
        QCOMPARE(rs->state(), RecordState::Edit);
        QCOMPARE(rs->value(QStringLiteral("UF")).toString(), QStringLiteral("AC"));
        QCOMPARE(count(QStringLiteral("UF = 'AC'")), 0);
    }

    // The set still believes that UF is 'SP', so the DELETE matches no row. That must count as an
    // error, and the row already taken out of the set has to return as the current one.
    void failedDeleteBringsTheRowBack() {
        auto rs = openSuppliers(); // no key: every column locates the row
        // Someone else changes the row in between: the DELETE finds nothing.
        exec(QStringLiteral("UPDATE VORDA_VEN.PARAMETROS_FORNECEDOR_UF SET UF = 'XX' WHERE "
                            "ID_PARAMETROS_FORNECEDOR_UF = 10"));
        try {
            deleteCurrentRecord(*rs);
            QFAIL("the delete should fail");
        } catch (const DatabaseError& e) {
            QCOMPARE(e.message(), QStringLiteral("Registro não encontrado ou alterado por outro usuário."));
        }
        QCOMPARE(rs->rowCount(), 3);
        QCOMPARE(rs->value(QStringLiteral("ID_PARAMETROS_FORNECEDOR_UF")).toInt(), 10);
        QVERIFY(!rs->hasPendingUpdates());
        QCOMPARE(count(QStringLiteral("1 = 1")), 3);

        // Row 11 is unchanged and its NULL supplier is matched as null, so this delete goes
        // through and leaves 10 and 12.
        rs->next();
        deleteCurrentRecord(*rs);
        QCOMPARE(count(QStringLiteral("ID_PARAMETROS_FORNECEDOR_UF = 11")), 0);
        QCOMPARE(rs->rowCount(), 2);
    }

    // The refusal comes from setValue, before any post, and names the field. The earlier 101
    // stays, and the edit remains usable for the next value.
    void textInANumericFieldIsRefusedWithAClearMessage() {
        auto rs = openSuppliers();
        rs->edit();
        try {
            rs->setValue(QStringLiteral("CODIGO_FORNECEDOR"), QStringLiteral("abc"));
            QFAIL("letters accepted in a number");
        } catch (const DatabaseError& e) {
            QVERIFY(e.message().contains(QStringLiteral("CODIGO_FORNECEDOR")));
        }
        QCOMPARE(rs->value(QStringLiteral("CODIGO_FORNECEDOR")).toDouble(), 101.0);
        // Text is read with a decimal comma, so "102,5" becomes 102.5.
        rs->setValue(QStringLiteral("CODIGO_FORNECEDOR"), QStringLiteral("102,5"));
        QCOMPARE(rs->value(QStringLiteral("CODIGO_FORNECEDOR")).toDouble(), 102.5);
    }

    // In a pattern the comma asks for grouping and the point marks the decimals, while the output
    // uses the Brazilian separators, so the two signs swap: ",0.00" turns 1234.5 into "1.234,50".
    // Semicolons separate the sections for positive, negative and zero values.
    void displayFormats_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("percent") << "##0.00" << 5.5 << "5,50";
        QTest::newRow("money") << "R$###,###,##0.00" << 1234567.891 << "R$1.234.567,89";
        QTest::newRow("thousands") << ",0.00" << 1234.5 << "1.234,50";
        QTest::newRow("weight") << "###,###,##0" << 12345.0 << "12.345";
        QTest::newRow("three decimals") << "###,###,##0.000" << 0.25 << "0,250";
        // With a single section the minus sign is added by the formatter.
        QTest::newRow("negative") << "##0.00" << -3.0 << "-3,00";
        QTest::newRow("sections, positive") << "0.00; ,0.00" << 1234.5 << "1234,50";
        // A negative section supplies its own sign. This one has only a leading space, so -1234.5
        // appears without a minus; the next row writes the minus in the pattern.
        QTest::newRow("sections, negative") << "0.00; ,0.00" << -1234.5 << " 1.234,50";
        QTest::newRow("signed negative section") << ",0.000;-,0.000" << -1.5 << "-1,500";
        QTest::newRow("zero section") << "0.00;-0.00;zero" << 0.0 << "zero";
    }
    void displayFormats() {
        QFETCH(QString, format);
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(formatFloat(format, value), text);
    }
};

// Starts a QCoreApplication only, so no test here may create a widget. The moc file is included
// because the Q_OBJECT class lives in a .cpp file.
QTEST_GUILESS_MAIN(TestRecordSet)
#include "test_recordset.moc"
