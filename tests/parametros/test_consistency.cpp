// The editor's consistency checks: price tables sharing a number, the cost object of the ICMS and
// ICMS-ST accounts, the bank current account.
#include "db/Query.h"
#include "framework/Abort.h"
#include "parametros/ConsistencyChecks.h"
#include "parametros/ParametrosRecord.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QtTest>

using parametros::CostObjectState;
using parametros::ParametrosRecord;

// Runs the checks against a real test database and looks at what they leave behind: the recorded
// messages, the fields of the edited record and the number of round trips. Every test function and
// every data row gets a new database and session from init(), so inserted rows do not carry over.
// The usual order is to open the main table, put the record into edit, call the check and then
// inspect the result.
class TestConsistency : public QObject {
    Q_OBJECT
    std::unique_ptr<pvtest::TestDatabase> m_db;
    // Obtained from m_db and declared after it, so it is destroyed first. cleanup() keeps the same
    // order.
    std::unique_ptr<TGlobal_Library> m_session;
    // Usable between init() and cleanup(), while m_session is set.
    db::Connection& conn() { return m_session->DBXConnection; }

    // The parameter K occurs twice in the statement, so one value fills both the sequence and the
    // table code. The number is passed separately, which lets two tables with different keys share
    // it.
    void addPriceTable(int key, int number, const QString& description, int company) {
        db::Query q(conn());
        q.add(QStringLiteral("INSERT INTO VORDA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, "
                             "CODIGO_TABELA_PRECO, DESCRICAO, CODIGO_EMPRESA) VALUES (:K, :N, :K, :D, :C)"));
        q.setParam(QStringLiteral("K"), key);
        q.setParam(QStringLiteral("N"), number);
        q.setParam(QStringLiteral("D"), description);
        q.setParam(QStringLiteral("C"), company);
        q.execSql();
    }
    // Builds the text the warning uses for a table, such as "11 - " followed by the description,
    // from the row with the lowest sequence. The table that was there before must therefore sort
    // ahead of the inserted 9001.
    QString tableText(int number) {
        db::Query q(conn());
        q.add(QStringLiteral("SELECT DESCRICAO FROM VORDA_VEN.TABELA_PRECO WHERE NUMERO_TABELA = :N "
                             "ORDER BY SEQUENCIAL_TABELA_PRECO"));
        q.setParam(QStringLiteral("N"), number);
        q.open();
        return QString::number(number) + QStringLiteral(" - ") + q.asString(QStringLiteral("DESCRICAO"));
    }

private slots:
    void init() {
        m_db = std::make_unique<pvtest::TestDatabase>();
        m_session = m_db->session();
    }
    void cleanup() {
        // The session goes first, since it came from the database object and works on it.
        m_session.reset();
        m_db.reset();
    }

    // Number 11 is already taken by a table of company 1 in the test data. A second 11 in company
    // 1 is a conflict even when prices are filtered per company; one in company 2 conflicts just
    // when the filter is off.
    void priceTablesSharingANumber_data() {
        QTest::addColumn<int>("otherCompany"); // company of the second table numbered 11
        QTest::addColumn<bool>("perCompany");
        QTest::addColumn<bool>("stops");
        QTest::newRow("same company, per company") << 1 << true << true;
        QTest::newRow("other company, per company") << 2 << true << false;
        QTest::newRow("other company, all companies") << 2 << false << true;
    }

    void priceTablesSharingANumber() {
        QFETCH(int, otherCompany);
        QFETCH(bool, perCompany);
        QFETCH(bool, stops);
        addPriceTable(9001, 11, QStringLiteral("Tabela Repetida"), otherCompany);
        pvtest::MessageScript messages;
        ParametrosRecord r(conn());
        r.openMainTable();
        // The check skips a record that is not being edited, so without this call the two stopping
        // rows would not throw.
        r.MainTable.edit();
        if (!stops) {
            parametros::ExisteInconsistenciaNumeroTabela(r.MainTable, perCompany, 1);
            QVERIFY(messages->shown.isEmpty());
            return;
        }
        // The check reports its own message and then aborts silently, so both the exception and
        // the single warning below belong to the expected result.
        QVERIFY_THROWS_EXCEPTION(framework::SilentAbort,
                                 parametros::ExisteInconsistenciaNumeroTabela(r.MainTable, perCompany, 1));
        QCOMPARE(messages->shown.size(), 1);
        const host::Message& m = messages->shown[0];
        QCOMPARE(m.kind, host::MessageKind::Warning);
        QCOMPARE(m.title, QStringLiteral(".:: Advertência ::."));
        // The message separates its lines with carriage returns alone. Five parts are expected:
        // heading, two tables, an empty line and the explanation. The size is compared first, so
        // the indexing below stays in range.
        const QStringList lines = m.text.split(u'\r');
        QCOMPARE(lines.size(), 5);
        QCOMPARE(lines[0], QStringLiteral("As Tabelas à seguir estão com número idênticos:"));
        QStringList listed{lines[1], lines[2]};
        // The order in which the two tables are listed is not part of the contract, so both lists
        // are sorted before they are compared.
        listed.sort();
        QStringList expected{QStringLiteral("-> ") + tableText(11),
                             QStringLiteral("-> 11 - Tabela Repetida")};
        expected.sort();
        QCOMPARE(listed, expected);
        QVERIFY(lines[3].isEmpty());
        QCOMPARE(lines[4],
                 perCompany ? QStringLiteral("Você não pode ter \"Tabelas de Preço\" com mesmo número na "
                                             "mesma Empresa marcando a opção \"Filtrar Tabela de Preço por "
                                             "Empresa\".")
                            : QStringLiteral("Você não pode ter \"Tabelas de Preço\" com mesmo número "
                                             "desmarcando a opção \"Filtrar Tabela de Preço por Empresa\"."));
    }

    // Uses the same conflict as the first stopping row, so the silence can come just from the
    // missing edit().
    void aRecordNotBeingEditedIsNotChecked() {
        addPriceTable(9001, 11, QStringLiteral("Tabela Repetida"), 1);
        pvtest::MessageScript messages;
        ParametrosRecord r(conn());
        r.openMainTable();
        // Taken after the table is opened, so that its own reads do not count. An unchanged number
        // proves that the check returns before it queries anything.
        const qint64 before = conn().roundTrips();
        parametros::ExisteInconsistenciaNumeroTabela(r.MainTable, true, 1);
        QCOMPARE(conn().roundTrips(), before);
        QVERIFY(messages->shown.isEmpty());
    }

    // A null objeto means that the field has to be empty afterwards. The test puts 9 into the
    // field beforehand, so the 9 in the second row means untouched, while the 1 in the first row
    // shows that it was replaced.
    void costObjectOfTheIcmsCommitment_data() {
        QTest::addColumn<int>("commitment");
        QTest::addColumn<int>("state");
        QTest::addColumn<QVariant>("objeto");
        // Account 106: cost centre and one cost object; 111: three; 103: no cost centre.
        QTest::newRow("one cost object") << 1 << int(CostObjectState::FilledAndLocked) << QVariant(1);
        QTest::newRow("several") << 2 << int(CostObjectState::Editable) << QVariant(9);
        QTest::newRow("no cost centre") << 4 << int(CostObjectState::ClearedAndLocked) << QVariant();
        // A commitment that is not found is treated like an account without a cost centre: the old
        // cost object is removed and the field locked.
        QTest::newRow("no commitment") << 99 << int(CostObjectState::ClearedAndLocked) << QVariant();
    }

    void costObjectOfTheIcmsCommitment() {
        QFETCH(int, commitment);
        QFETCH(int, state);
        QFETCH(QVariant, objeto);
        ParametrosRecord r(conn());
        r.openMainTable();
        r.MainTable.edit();
        // A starting value that differs from the expected 1 and from null, so that filling,
        // keeping and clearing can be told apart.
        r.MainTable.setValue(QStringLiteral("OBJETO_CUSTO_ICMS"), 9);
        db::RecordSet account(conn());
        account.setSql(parametros::contaContabilSql());
        QCOMPARE(int(parametros::verifica_conta_contabil(r.MainTable, account, commitment)), state);
        // Null is compared first because toInt() turns null into 0, which would hide the
        // difference between an empty field and a zero.
        QCOMPARE(r.MainTable.value(QStringLiteral("OBJETO_CUSTO_ICMS")).isNull(), objeto.isNull());
        if (!objeto.isNull())
            QCOMPARE(r.MainTable.value(QStringLiteral("OBJETO_CUSTO_ICMS")).toInt(), objeto.toInt());
        // When the single cost object is filled in, its description has to be set along with the
        // key, not just the number.
        if (state == int(CostObjectState::FilledAndLocked))
            QCOMPARE(r.MainTable.asString(QStringLiteral("DESCRICAO_OBJETO_ICMS")),
                     QStringLiteral("Abate Bovino"));
    }

    // The same account number leads to different keys: 41101001 gives 411 for company 5 and 111
    // for company 2, because the search covers the company and its head. A number known just to
    // another group clears the key, whereas 0 leaves the previous 777 alone.
    void icmsStAccountOfTheCompanyOrItsHead_data() {
        QTest::addColumn<int>("company");
        QTest::addColumn<double>("conta");
        QTest::addColumn<QVariant>("key"); // CONTA_CONTABIL_ICMSST_ANT afterwards
        QTest::newRow("branch of 4") << 5 << 41101001.0 << QVariant(411);
        QTest::newRow("branch of 1") << 2 << 41101001.0 << QVariant(111);
        QTest::newRow("another group's number only") << 5 << 41101003.0 << QVariant();
        QTest::newRow("0 leaves the key") << 2 << 0.0 << QVariant(777);
    }

    void icmsStAccountOfTheCompanyOrItsHead() {
        QFETCH(int, company);
        QFETCH(double, conta);
        QFETCH(QVariant, key);
        ParametrosRecord r(conn());
        r.openMainTable();
        // Has to come before edit(), since the check works for the company of the current row.
        QVERIFY(r.MainTable.locate(QStringLiteral("CODIGO_EMPRESA"), company));
        r.MainTable.edit();
        // A marker that none of the lookups returns. If 777 is still there afterwards, the key was
        // not touched; a null means it was cleared.
        r.MainTable.setValue(QStringLiteral("CONTA_CONTABIL_ICMSST_ANT"), 777);
        db::RecordSet account(conn());
        account.setSql(parametros::contaContabilAntSql());
        parametros::verifica_conta_contabil_st_antecipado(r.MainTable, account, conta);
        const QVariant v = r.MainTable.value(QStringLiteral("CONTA_CONTABIL_ICMSST_ANT"));
        QCOMPARE(v.isNull(), key.isNull());
        if (!key.isNull())
            QCOMPARE(v.toInt(), key.toInt());
    }

    // The account number is stored as text but searched as a number, and the result is the
    // account's sequence, 9001. Both the company and the number have to match: company 2 with the
    // right number and company 1 with an unknown one each give 0 and no exception.
    void bankCurrentAccountOfTheCompany() {
        conn().execute(
            QStringLiteral("INSERT INTO VORDA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, "
                           "NOME, CODIGO_EMPRESA, ATIVA) VALUES (9001, '445566', 'Conta Teste', 1, 1)"));
        QCOMPARE(parametros::retornaContaCorrente(conn(), 1, 445566), 9001.0);
        QCOMPARE(parametros::retornaContaCorrente(conn(), 2, 445566), 0.0);
        QCOMPARE(parametros::retornaContaCorrente(conn(), 1, 999999), 0.0);
    }
};

QTEST_MAIN(TestConsistency)
#include "test_consistency.moc"
