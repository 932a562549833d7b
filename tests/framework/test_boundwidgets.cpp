// Controls bound to a record set column: what they show, what they write back and when, stored
// values of check boxes and radio groups, the masked hour edit and the numeric edit's refusal.
#include "framework/BoundWidgets.h"
#include "framework/FieldExit.h"

#include "db/DatabaseError.h"
#include "db/Query.h"
#include "db/RecordStore.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QRadioButton>
#include <QVBoxLayout>
#include <QtTest>

using namespace framework;

// Each test gets a fresh database and session from init(), opens a record set on it, binds
// controls and then drives them through the record set (edit, cancel, row moves) or through
// clicks, keys and commit(). The checks look at both sides: what the control shows and what the
// column holds.
class TestBoundWidgets : public QObject {
    Q_OBJECT

    std::unique_ptr<pvtest::TestDatabase> m_db;
    // Obtained from m_db. Declared after it, so it is also destroyed before it if cleanup() has
    // not already released both.
    std::unique_ptr<TGlobal_Library> m_session;
    // Valid only between init() and cleanup(), since it dereferences m_session.
    db::Connection& conn() { return m_session->DBXConnection; }

    // ORDER BY 1 sorts on the key, so row indexes are fixed: 0 is record 10 ('S'), 1 is record 11
    // ('N') and 2 is record 12 ('X', null code). The tests rely on these positions, and on row 0
    // being current after opening.
    std::unique_ptr<db::RecordSet> openSuppliers() {
        auto rs = std::make_unique<db::RecordSet>(conn());
        rs->setSql(QStringList{QStringLiteral("SELECT ID_PARAMETROS_FORNECEDOR_UF, UF, CODIGO_FORNECEDOR"),
                               QStringLiteral("  FROM VORDA_VEN.PARAMETROS_FORNECEDOR_UF ORDER BY 1")});
        rs->setUpdateTable(QStringLiteral("vorda_ven.parametros_fornecedor_uf"));
        rs->open();
        db::SetFlagKey(*rs, {QStringLiteral("ID_PARAMETROS_FORNECEDOR_UF")});
        return rs;
    }

private slots:
    // Qt Test calls this before every test function and again for each data row, so an edit stored
    // by one test cannot reach the next. The table is emptied first, leaving just the three
    // records below.
    void init() {
        m_db = std::make_unique<pvtest::TestDatabase>();
        m_session = m_db->session();
        conn().execute(QStringLiteral("DELETE FROM VORDA_VEN.PARAMETROS_FORNECEDOR_UF"));
        conn().execute(
            QStringLiteral("INSERT INTO VORDA_VEN.PARAMETROS_FORNECEDOR_UF VALUES (10, 1, 'S', 2001)"));
        conn().execute(
            QStringLiteral("INSERT INTO VORDA_VEN.PARAMETROS_FORNECEDOR_UF VALUES (11, 1, 'N', 2002)"));
        // 'X' is neither of the values the check box and radio group are set up with, so this
        // record covers the unknown-value case.
        conn().execute(
            QStringLiteral("INSERT INTO VORDA_VEN.PARAMETROS_FORNECEDOR_UF VALUES (12, 1, 'X', NULL)"));
    }
    // The session goes first because it came from the test database and holds the connection to
    // it.
    void cleanup() {
        m_session.reset();
        m_db.reset();
    }

    void checkBoxShowsStoredValues_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("checked");
        QTest::newRow("checked value") << 0 << true;
        QTest::newRow("unchecked value") << 1 << false;
        QTest::newRow("any other value") << 2 << false;
    }
    void checkBoxShowsStoredValues() {
        QFETCH(int, row);
        auto rs = openSuppliers();
        DBCheckBox box(QStringLiteral("Ativo"));
        box.setValues(QStringLiteral("S"), QStringLiteral("N"));
        int ruleRuns = 0;
        box.setRule([&] { ++ruleRuns; });
        box.setDataSource(rs.get(), QStringLiteral("UF"));
        // Moves off the row under test, so that the next call is a real change of row. For row 2
        // this gives (2 + 1) % 3 = 0, and for row 0 it gives 1.
        rs->setCurrentRow((row + 1) % 3);
        // Drops the runs caused by binding and by the first move, so the count below belongs to
        // one row change.
        ruleRuns = 0;
        rs->setCurrentRow(row);
        // QTEST compares with the "checked" column of the current data row, which is why only
        // "row" is fetched above.
        QTEST(box.isChecked(), "checked");
        QCOMPARE(ruleRuns, 1); // the rule runs when the box takes the record's value
        QCOMPARE(box.property("dataField").toString(), QStringLiteral("UF"));
    }

    void checkBoxWritesStoredValues() {
        auto rs = openSuppliers();
        DBCheckBox box(QStringLiteral("Ativo"));
        box.setValues(QStringLiteral("S"), QStringLiteral("N"));
        box.setDataSource(rs.get(), QStringLiteral("UF"));
        int ruleRuns = 0;
        // Set after binding, so the initial load is not counted. The later count of 1 also shows
        // that the refused click and the call to edit() did not run the rule.
        box.setRule([&] { ++ruleRuns; });

        box.click(); // not being edited: nothing changes
        QVERIFY(box.isChecked());
        QCOMPARE(rs->asString(QStringLiteral("UF")), QStringLiteral("S"));

        rs->edit();
        box.click();
        QCOMPARE(rs->asString(QStringLiteral("UF")), QStringLiteral("N"));
        QCOMPARE(ruleRuns, 1); // and on a click
        box.click();
        QCOMPARE(rs->asString(QStringLiteral("UF")), QStringLiteral("S"));
        // The third click during the edit: the column has gone from S to N, to S and now to N
        // again, so the value stored differs from the one init() inserted.
        box.click();
        db::storeRecord(*rs);
        // Reads through a separate query, so the check sees the table itself and not the record
        // set's own copy.
        db::Query q(conn());
        q.add(QStringLiteral(
            "SELECT UF FROM VORDA_VEN.PARAMETROS_FORNECEDOR_UF WHERE ID_PARAMETROS_FORNECEDOR_UF = 10"));
        q.open();
        QCOMPARE(q.asString(QStringLiteral("UF")), QStringLiteral("N"));
    }

    void radioGroupMapsItemsToStoredValues() {
        auto rs = openSuppliers();
        DBRadioGroup group(QStringLiteral("Situação"));
        group.addItem(QStringLiteral("Sim"), QStringLiteral("S"));
        group.addItem(QStringLiteral("Não"), QStringLiteral("N"));
        group.setColumns(2);
        group.setDataSource(rs.get(), QStringLiteral("UF"));
        QCOMPARE(group.ItemIndex(), 0);
        rs->setCurrentRow(1);
        QCOMPARE(group.ItemIndex(), 1);
        rs->setCurrentRow(2);
        QCOMPARE(group.ItemIndex(), -1); // a value no item stores selects nothing
        // Row 2 is current and holds 'X', so the click writes from a state with nothing selected,
        // and cancel() must bring back that state and not merely another item.
        rs->edit();
        group.button(0)->click();
        QCOMPARE(rs->asString(QStringLiteral("UF")), QStringLiteral("S"));
        rs->cancel();
        QCOMPARE(group.ItemIndex(), -1);
        // The radio button would select itself on a click; outside an edit the group has to return
        // to what the record holds, here no selection.
        group.button(1)->click(); // browsing: no change
        QCOMPARE(group.ItemIndex(), -1);
        QCOMPARE(rs->asString(QStringLiteral("UF")), QStringLiteral("X"));
    }

    void editFollowsRecordAndState() {
        auto rs = openSuppliers();
        // Two controls on one column, so that a write through one can be seen arriving in the
        // other.
        DBEdit a, b;
        a.setDataSource(rs.get(), QStringLiteral("UF"));
        b.setDataSource(rs.get(), QStringLiteral("UF"));
        QCOMPARE(a.text(), QStringLiteral("S"));
        QVERIFY(a.isReadOnly());
        rs->next();
        QCOMPARE(a.text(), QStringLiteral("N"));
        rs->edit();
        QVERIFY(!a.isReadOnly());
        a.setText(QStringLiteral("RS"));
        // setText() changes only the control; commit() is what carries the text to the record.
        a.commit();
        QCOMPARE(rs->asString(QStringLiteral("UF")), QStringLiteral("RS"));
        QCOMPARE(b.text(), QStringLiteral("RS")); // the other control re-reads
        a.setText(QString());
        a.commit();
        QVERIFY(rs->isNull(QStringLiteral("UF"))); // empty text is null
        rs->cancel();
        QCOMPARE(a.text(), QStringLiteral("N"));
        QVERIFY(a.isReadOnly());
    }

    void numericEditRefusesLetters() {
        pvtest::MessageScript messages;
        auto rs = openSuppliers();
        QWidget window;
        // The second edit gives Tab somewhere to go. Leaving the first field is what triggers its
        // check, so commit() is not called here.
        auto* layout = new QVBoxLayout(&window);
        auto* code = new DBEdit(&window);
        auto* other = new DBEdit(&window);
        layout->addWidget(code);
        layout->addWidget(other);
        code->setDataSource(rs.get(), QStringLiteral("CODIGO_FORNECEDOR"));
        other->setDataSource(rs.get(), QStringLiteral("UF"));
        window.show();
        // Keyboard focus needs an active window; without this wait the focus changes the test
        // depends on might not happen.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        rs->edit();
        QVERIFY(code->isNumeric());
        code->setFocus();
        // With everything selected, the typed keys replace the stored 2001 instead of being added
        // to it.
        code->selectAll();
        QTest::keyClicks(code, QStringLiteral("20a1"));
        QTest::keyClick(code, Qt::Key_Tab);
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].kind, host::MessageKind::Error);
        QVERIFY(messages->shown[0].text.contains(QStringLiteral("20a1")));
        QCOMPARE(rs->asInteger(QStringLiteral("CODIGO_FORNECEDOR")), 2001); // the record is intact
        // Retried because focus may come back only after further events have been processed.
        QTRY_COMPARE(QApplication::focusWidget(), code);                    // back to the field

        code->selectAll();
        QTest::keyClicks(code, QStringLiteral("2005"));
        QTest::keyClick(code, Qt::Key_Tab);
        QCOMPARE(rs->asInteger(QStringLiteral("CODIGO_FORNECEDOR")), 2005);
        // Still the one message from the first attempt: the valid number raised no other.
        QCOMPARE(messages->shown.size(), 1);
    }

    void hourEditStoresTheDayFraction_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("stored");
        // Three digits fill 07:3_ and the blank last place becomes 0. The stored number is a
        // fraction of a day: 7.5 hours / 24 = 0.3125.
        QTest::newRow("blanks become zeros") << "073"
                                             << "07:30" << 0.3125;
        QTest::newRow("full hour") << "1815"
                                   << "18:15" << 18.25 / 24;
    }
    void hourEditStoresTheDayFraction() {
        QFETCH(QString, typed);
        QFETCH(double, stored);
        db::RecordSet rs(conn());
        rs.setSql(QStringList{
            QStringLiteral("SELECT CODIGO_EMPRESA, HORA_NOTIFICACAO_LEMBRETE_TIT,"),
            QStringLiteral("       VORDA.CONVERTE_NUMERO_EM_HORAS(HORA_NOTIFICACAO_LEMBRETE_TIT) DESC_HORA"),
            QStringLiteral("  FROM VORDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1")});
        rs.setUpdateTable(QStringLiteral("vorda_ven.parametros"));
        rs.open();
        DBHourEdit hour;
        // Bound to two columns: the first supplies the text to show, the second receives the day
        // fraction.
        hour.setDataSource(&rs, QStringLiteral("DESC_HORA"), QStringLiteral("HORA_NOTIFICACAO_LEMBRETE_TIT"));
        rs.edit();
        hour.setFocus();
        hour.setText(QString());
        // Typing starts at the first position of the mask, so the digits fill hours before
        // minutes.
        hour.setCursorPosition(0);
        QTest::keyClicks(&hour, typed);
        hour.commit();
        QTEST(hour.text(), "shown");
        // A tolerance, because 18.25 / 24 has no exact binary form. 1e-9 of a day is under a tenth
        // of a millisecond.
        QVERIFY(qAbs(rs.asFloat(QStringLiteral("HORA_NOTIFICACAO_LEMBRETE_TIT")) - stored) < 1e-9);
        QCOMPARE(findBoundControl(&hour, QString()), nullptr);

        // Leaving it unchanged writes nothing.
        rs.cancel();
        rs.edit();
        // The cancel above discarded the earlier write, so a modified flag on this field could
        // come only from the commit that follows.
        const int field = rs.fieldIndex(QStringLiteral("HORA_NOTIFICACAO_LEMBRETE_TIT"));
        hour.commit();
        QVERIFY(!rs.fieldModified(field));
    }

    void memoDateAndComboWriteBack() {
        db::RecordSet rs(conn());
        rs.setSql(QStringLiteral("SELECT ID_PARAM_NFE_CONTINGENCIA, NUMERO_AUTORIZACAO, DATA_INICIO "
                                 "FROM VORDA_VEN.PARAMETROS_NFE_CONTINGENCIA"));
        rs.open();
        DBMemo memo;
        DBDateEdit date;
        DBComboBox combo;
        // The first argument is the text shown, the second the value matched against the column.
        combo.addValue(QStringLiteral("Autorização 1"), QStringLiteral("SVC-RS 2026/001"));
        combo.addValue(QStringLiteral("Autorização 2"), QStringLiteral("SVC-AN 2026/002"));
        memo.setDataSource(&rs, QStringLiteral("NUMERO_AUTORIZACAO"));
        date.setDataSource(&rs, QStringLiteral("DATA_INICIO"));
        combo.setDataSource(&rs, QStringLiteral("NUMERO_AUTORIZACAO"));
        QCOMPARE(memo.toPlainText(), QStringLiteral("SVC-RS 2026/001"));
        QCOMPARE(date.date(), QDate(2026, 1, 15));
        QCOMPARE(date.text(), QStringLiteral("15/01/2026"));
        QCOMPARE(combo.currentIndex(), 0);
        rs.edit();
        date.setDate(QDate(2026, 2, 1));
        date.commit();
        QCOMPARE(rs.value(QStringLiteral("DATA_INICIO")).toDateTime().date(), QDate(2026, 2, 1));
        // The edit's minimum date stands for "no date": committing it writes null.
        date.setDate(date.minimumDate());
        date.commit();
        QVERIFY(rs.isNull(QStringLiteral("DATA_INICIO")));
        memo.setPlainText(QStringLiteral("SVC-AN 2026/002"));
        memo.commit();
        // Memo and combo share the column, so the memo's commit moves the combo to the item
        // storing the new value.
        QCOMPARE(combo.currentIndex(), 1);
        QWidget root;
        auto* bound = new DBEdit(&root);
        bound->setDataSource(&rs, QStringLiteral("NUMERO_AUTORIZACAO"));
        // The name is given in lower case while the control was bound in upper case: the search
        // ignores case.
        QCOMPARE(findBoundControl(&root, QStringLiteral("numero_autorizacao")), bound);
    }

    // A time of day over a date column: empty shows empty, typed times keep the stored day, midnight is
    // a time like any other, and what is not a time is refused.
    void timeEditShowsAndWritesTimesOfDay_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("written"); // invalid QVariant(): refused, the value stays
        const QDateTime day(QDate(2026, 3, 2), QTime(8, 15));
        // A null column has no day to keep, so the typed time is written on 30/12/1899.
        QTest::newRow("null shows empty, typed")
            << QVariant() << ""
            << "07:30" << QVariant(QDateTime(QDate(1899, 12, 30), QTime(7, 30)));
        // The digits are typed without a colon and still read as 17:45, on the stored day of
        // 02/03/2026.
        QTest::newRow("keeps the day") << QVariant(day) << "08:15"
                                       << "1745" << QVariant(QDateTime(day.date(), QTime(17, 45)));
        QTest::newRow("midnight is stored")
            << QVariant() << ""
            << "00:00" << QVariant(QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
        // A QVariant built from a type alone is valid but null, which sets "null is written" apart
        // from the invalid QVariant() that means "refused".
        QTest::newRow("emptied is null") << QVariant(day) << "08:15"
                                         << "" << QVariant(QMetaType(QMetaType::QDateTime));
        QTest::newRow("not a time") << QVariant(day) << "08:15"
                                    << "25:00" << QVariant();
    }
    void timeEditShowsAndWritesTimesOfDay() {
        QFETCH(QVariant, stored);
        QFETCH(QString, shown);
        QFETCH(QString, typed);
        QFETCH(QVariant, written);
        pvtest::MessageScript messages;
        db::RecordSet rs(conn());
        rs.setSql(QStringLiteral(
            "SELECT CODIGO_EMPRESA, HORA_INICIAL FROM VORDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1"));
        rs.open();
        rs.edit();
        // Set before binding, so that the control's first reading already finds the value under
        // test.
        rs.setValue(QStringLiteral("HORA_INICIAL"), stored);
        DBTimeEdit edit;
        edit.setDataSource(&rs, QStringLiteral("HORA_INICIAL"));
        QCOMPARE(edit.text(), shown);
        edit.setText(typed);
        // An invalid QVariant also counts as null, so this check has to come before the isNull()
        // one below.
        if (!written.isValid()) {
            // Called directly, commit() hands the refusal to its caller as an exception; the
            // record must still hold the old value afterwards.
            QVERIFY_THROWS_EXCEPTION(db::DatabaseError, edit.commit());
            QCOMPARE(rs.value(QStringLiteral("HORA_INICIAL")), stored);
            return;
        }
        edit.commit();
        if (written.isNull())
            QVERIFY(rs.isNull(QStringLiteral("HORA_INICIAL")));
        else
            QCOMPARE(rs.value(QStringLiteral("HORA_INICIAL")).toDateTime(), written.toDateTime());
    }
};

// Supplies main() with a QApplication, which widgets need. The .moc include after it is required
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestBoundWidgets)
#include "test_boundwidgets.moc"
