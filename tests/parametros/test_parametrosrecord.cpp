// The parameters record set as the list screen uses it: after-open flags and formats, storing a row
// (after-post block, NVL columns, one transaction), and the observation record set on the same row.
#include "db/DatabaseError.h"
#include "db/Query.h"
#include "db/RecordStore.h"
#include "host/SharedRoutines.h"
#include "parametros/ParametrosCatalog.h"
#include "parametros/ParametrosRecord.h"
#include "support/TestDatabase.h"

#include <QtTest>

using parametros::ParametrosRecord;

// Exercises the record set without any window. Each test opens ParametrosRecord on the session
// from init, changes MainTable, stores it with db::storeRecord, and then reads the table back
// through storedParameter or inspects the connection's statement log. The hooks a screen would
// supply, such as refreshButtons and beforePostSteps, are set by the tests that need them.
class TestParametrosRecord : public QObject {
    Q_OBJECT
    std::unique_ptr<pvtest::TestDatabase> m_db;
    std::unique_ptr<TGlobal_Library> m_session;
    db::Connection& conn() { return m_session->DBXConnection; }

    // Addresses the rows by index instead of stepping through them, so a test can call it without
    // moving the current row.
    QList<int> companies(ParametrosRecord& r) {
        QList<int> out;
        for (int i = 0; i < r.MainTable.rowCount(); ++i)
            out << r.MainTable.valueAt(i, r.MainTable.requireField(QStringLiteral("CODIGO_EMPRESA"))).toInt();
        return out;
    }

private slots:
    void init() {
        m_db = std::make_unique<pvtest::TestDatabase>();
        m_session = m_db->session();
    }
    void cleanup() {
        // The session goes first, since it is connected to the database that is released after it.
        m_session.reset();
        m_db.reset();
    }

    void openListsThePermittedRowsInOneRoundTripWithTheirFlags() {
        ParametrosRecord r(conn());
        int refreshed = 0;
        // Counting the calls shows that the hook runs once per opening and not once for each of
        // the five rows.
        r.refreshButtons = [&] { ++refreshed; };
        // Taken after the session is set up, so the difference counts only what opening the record
        // set costs.
        const qint64 before = conn().roundTrips();
        r.openMainTable();
        QCOMPARE(conn().roundTrips() - before, 1);
        QCOMPARE(refreshed, 1);
        QCOMPARE(companies(r), (QList<int>{1, 2, 3, 4, 5}));
        const auto& catalog = parametros::ParametrosCatalog::instance();
        QCOMPARE(r.MainTable.fieldCount(), int(catalog.stored().size() + catalog.derived().size()));

        // The company is the one column checked here with all three flags: it is written, it
        // identifies the row and it is part of the WHERE clause.
        const db::UpdateFlags all =
            db::UpdateFlags(db::UpdateFlag::InUpdate) | db::UpdateFlag::InWhere | db::UpdateFlag::InKey;
        QCOMPARE(r.MainTable.field(r.MainTable.requireField(QStringLiteral("CODIGO_EMPRESA"))).flags, all);
        // An ordinary column is written but not compared in the WHERE clause, so its old value
        // plays no part in finding the row.
        QCOMPARE(r.MainTable.field(r.MainTable.requireField(QStringLiteral("PERCENTUAL_LIMITE_TROCA"))).flags,
                 db::UpdateFlags(db::UpdateFlag::InUpdate));
        // Derived columns carry no flags at all; any flag would send a column that the table does
        // not have into the UPDATE.
        for (const auto& d : catalog.derived())
            QVERIFY2(r.MainTable.field(r.MainTable.requireField(d.name)).flags == db::UpdateFlags(),
                     qPrintable(d.name));
        QCOMPARE(
            r.MainTable.field(r.MainTable.requireField(QStringLiteral("VALOR_MINIMO_BOLETO"))).displayFormat,
            QStringLiteral("R$###,###,##0.00"));
        // Field types as the Oracle session delivers them, also for expression columns.
        QCOMPARE(r.MainTable.field(r.MainTable.requireField(QStringLiteral("OBRIGA_INF_HORARIO_RECEBIMENTO")))
                     .type(),
                 db::FieldType::Int8);
        QCOMPARE(r.MainTable.field(r.MainTable.requireField(QStringLiteral("RAZAO_SOCIAL"))).type(),
                 db::FieldType::String);

        // Three outcomes on one row: a warehouse whose company has no link, one with a link, and
        // no warehouse at all.
        QCOMPARE(r.MainTable.asString(QStringLiteral("DESCRICAO_DBLINK01")),
                 QStringLiteral("DBLink não cadastrado!"));
        QCOMPARE(r.MainTable.asString(QStringLiteral("DESCRICAO_DBLINK02")),
                 QStringLiteral("DBL_UNIDADE_002"));
        QVERIFY(r.MainTable.isNull(QStringLiteral("DESCRICAO_DBLINK03")));
    }

    void aRestrictedUserSeesOnlyItsCompanies() {
        // A second session on the same database, with its own rights. It is declared before the
        // record set, so the record set is destroyed while the connection still exists.
        auto restricted = m_db->session(QString::fromLatin1(hostdb::kDemoRestricted), 2);
        ParametrosRecord r(restricted->DBXConnection);
        r.openMainTable();
        QCOMPARE(companies(r), (QList<int>{2, 3}));
    }

    void storingWritesTheRowNvlColumnsAndTheAfterPostTextInOneTransaction() {
        // Plants nulls in two columns that the query reads with a replacement, so the test can see
        // whether storing writes the replacement back.
        conn().execute(
            QStringLiteral("UPDATE VORDA_VEN.PARAMETROS SET OBRIGA_INF_HORARIO_RECEBIMENTO = NULL, "
                           "TIPO_VALIDACAO_DATA_ENTREGA = NULL WHERE CODIGO_EMPRESA = 2"));
        ParametrosRecord r(conn());
        r.openMainTable();
        QVERIFY(r.MainTable.locate(QStringLiteral("CODIGO_EMPRESA"), 2));
        QCOMPARE(r.MainTable.value(QStringLiteral("OBRIGA_INF_HORARIO_RECEBIMENTO")).toInt(), 0);
        r.MainTable.edit();
        r.MainTable.setValue(QStringLiteral("PERCENTUAL_LIMITE_TROCA"), 12.5);
        // A derived column can be set in memory, but it has no update flag; the check on
        // VORDA_FIS.EMPRESA below shows that the text does not reach the company either.
        r.MainTable.setValue(QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("não é gravado"));
        r.MainTable.setValue(QStringLiteral("DADOS_ADICIONAIS_DANFE"), QStringLiteral("Linha 1\nLinha 2"));
        // Cleared right before storing, so the counts below cover the save and not the opening.
        conn().clearStatementLog();
        db::storeRecord(r.MainTable);

        QCOMPARE(pvtest::storedParameter(conn(), QStringLiteral("PERCENTUAL_LIMITE_TROCA"), 2).toDouble(),
                 12.5);
        // Nobody edited this column: the null became 0 on reading, and the save writes that 0 to
        // the table. The "R" below gets there the same way.
        QCOMPARE(pvtest::storedParameter(conn(), QStringLiteral("OBRIGA_INF_HORARIO_RECEBIMENTO"), 2).toInt(),
                 0);
        QCOMPARE(pvtest::storedParameter(conn(), QStringLiteral("TIPO_VALIDACAO_DATA_ENTREGA"), 2).toString(),
                 QStringLiteral("R"));
        QCOMPARE(pvtest::storedParameter(conn(), QStringLiteral("DADOS_ADICIONAIS_DANFE"), 2).toString(),
                 QStringLiteral("Linha 1\nLinha 2"));
        QVERIFY(host::RetornaDescricao(conn(), QStringLiteral("VORDA_FIS.EMPRESA"),
                                       QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("CODIGO_EMPRESA"), {},
                                       2.0)
                    .toString() != QStringLiteral("não é gravado"));
        QVERIFY(!conn().inTransaction());
        QVERIFY(!r.MainTable.hasPendingUpdates());

        // One transaction, one block without a commit of its own, one UPDATE.
        QStringList statements;
        for (const auto& e : conn().statementLog())
            statements << e.sql;
        // count matches whole statements, whereas filter also finds a fragment inside a longer
        // one; a COMMIT inside a block would therefore not be counted here and is checked
        // separately below.
        QCOMPARE(statements.count(QStringLiteral("COMMIT")), 1);
        QCOMPARE(statements.filter(QStringLiteral("UPDATE vorda_ven.parametros SET")).size(), 1);
        // value(0) yields an empty string if no such block was logged, and the startsWith check
        // then fails.
        const QString block = statements.filter(QStringLiteral("SET DADOS_ADICIONAIS_DANFE")).value(0);
        QVERIFY(block.startsWith(QStringLiteral("begin   \n")));
        // A commit inside the block would end the transaction before the row's UPDATE, and a later
        // failure could no longer undo the text.
        QVERIFY(!block.contains(QStringLiteral("commit"), Qt::CaseInsensitive));
    }

    void aNewRowStoresTheTextThroughItsInsert() {
        ParametrosRecord r(conn());
        // Supplies the text the way the editor would. Here it equals the value set on the record,
        // so the stored result is the same whichever of the two is written last.
        r.dadosAdicionaisDanfe = [] { return QStringLiteral("Texto novo"); };
        r.openMainTable();
        r.MainTable.append();
        r.MainTable.setValue(QStringLiteral("CODIGO_EMPRESA"), 6);
        r.MainTable.setValue(QStringLiteral("DADOS_ADICIONAIS_DANFE"), QStringLiteral("Texto novo"));
        db::storeRecord(r.MainTable);
        QCOMPARE(pvtest::storedParameter(conn(), QStringLiteral("DADOS_ADICIONAIS_DANFE"), 6).toString(),
                 QStringLiteral("Texto novo"));
        // Opened again so that the rows come from the database and not from the record just
        // appended in memory.
        r.openMainTable();
        QCOMPARE(companies(r), (QList<int>{1, 2, 3, 4, 5, 6}));
    }

    void aFailedSaveLeavesNothingOfItBehind() {
        ParametrosRecord r(conn());
        // Work of the validation on another company's row, as the job propagation does.
        r.beforePostSteps = [this](db::RecordSet&) {
            // Runs on the record set's own connection and so belongs to the transaction of the
            // save; that is what lets the rollback take it back.
            conn().execute(QStringLiteral(
                "UPDATE VORDA_VEN.PARAMETROS SET PERCENTUAL_LIMITE_TROCA = 77 WHERE CODIGO_EMPRESA = 3"));
        };
        r.openMainTable();
        QVERIFY(r.MainTable.locate(QStringLiteral("CODIGO_EMPRESA"), 2));
        r.MainTable.edit();
        r.MainTable.setValue(QStringLiteral("DADOS_ADICIONAIS_DANFE"), QStringLiteral("não fica"));
        // Another session removes the row meanwhile: applying the change fails after the block ran.
        auto other = m_db->session();
        other->DBXConnection.execute(
            QStringLiteral("DELETE FROM VORDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 2"));
        // Read before the save, to be compared afterwards: the 77 written by the hook must be
        // gone.
        const QVariant before3 =
            pvtest::storedParameter(conn(), QStringLiteral("PERCENTUAL_LIMITE_TROCA"), 3);
        QVERIFY_THROWS_EXCEPTION(db::DatabaseError, db::storeRecord(r.MainTable));
        // The record stays in edit state with the typed text, so a failed save does not lose the
        // user's input.
        QCOMPARE(r.MainTable.state(), db::RecordState::Edit);
        QCOMPARE(r.MainTable.asString(QStringLiteral("DADOS_ADICIONAIS_DANFE")), QStringLiteral("não fica"));
        QCOMPARE(pvtest::storedParameter(conn(), QStringLiteral("PERCENTUAL_LIMITE_TROCA"), 3), before3);
    }

    void theObservationWritesOnlyItsOwnColumn() {
        ParametrosRecord r(conn());
        r.openMainTable();
        QVERIFY(r.MainTable.locate(QStringLiteral("CODIGO_EMPRESA"), 1));
        // Opened after the move to company 1, so that both record sets stand on the same row.
        r.openObservacao();
        r.Q_ObservacaoBloqueioDevolucao.edit();
        r.Q_ObservacaoBloqueioDevolucao.setValue(QStringLiteral("OBSERVACAO"),
                                                 QStringLiteral("Etiquetas bloqueadas"));
        // The record itself changes the sector and is stored first.
        r.MainTable.edit();
        r.MainTable.setValue(QStringLiteral("ID_SETOR_INDUSTRIA"), 2);
        db::storeRecord(r.MainTable);
        // Stored second, after the same row has already been changed by the first save. This works
        // because the sector is not part of this statement's WHERE clause.
        db::storeRecord(r.Q_ObservacaoBloqueioDevolucao);
        QCOMPARE(pvtest::storedParameter(conn(), QStringLiteral("ID_SETOR_INDUSTRIA"), 1).toInt(), 2);
        QCOMPARE(pvtest::storedParameter(conn(), QStringLiteral("OBSERVACAO"), 1).toString(),
                 QStringLiteral("Etiquetas bloqueadas"));
        const QStringList log = [&] {
            QStringList l;
            for (const auto& e : conn().statementLog())
                l << e.sql;
            return l;
        }();
        // Picks out the statement by the placeholder of the new observation. If none was logged
        // the result is an empty string, and the exact comparison below fails.
        const QString update = log.filter(QStringLiteral("OBSERVACAO = :N_3")).value(0);
        // Only the observation, and only over the one it read.
        QCOMPARE(update, QStringLiteral("UPDATE vorda_ven.parametros SET OBSERVACAO = :N_3 "
                                        "WHERE CODIGO_EMPRESA = :O_0 AND OBSERVACAO = :O_3"));
    }

    void hourTextsAndTheirStoredFractions_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<QString>("shown");
        // The blank position counts as zero: "07:3_" becomes "07:30", which is 7.5 / 24 = 0.3125.
        QTest::newRow("07:3_") << "07:3_" << 0.3125 << "07:30";
        QTest::newRow("06:00") << "06:00" << 0.25 << "06:00";
        // An untouched mask becomes "00:00" and is stored as 0.0; letters give the same 0.0
        // instead of an error.
        QTest::newRow("__:__") << "__:__" << 0.0 << "00:00";
        QTest::newRow("ab:cd") << "ab:cd" << 0.0 << "00:00";
    }
    void hourTextsAndTheirStoredFractions() {
        QFETCH(QString, typed);
        QFETCH(double, fraction);
        QFETCH(QString, shown);
        // replace works in place, so it is applied to a copy and the typed text stays as it was.
        const double f = host::HoraParaFracao(QString(typed).replace(u'_', u'0'));
        QCOMPARE(f, fraction);
        conn().execute(QStringLiteral("UPDATE VORDA_VEN.PARAMETROS SET HR_EXECUCAO_JOB_CANCEL_PEDIDO = :H "
                                      "WHERE CODIGO_EMPRESA = 1"),
                       {{QStringLiteral("H"), f}});
        ParametrosRecord r(conn());
        r.openMainTable();
        // Completes the round trip from typed text through the stored fraction to the derived
        // column; only the hh:mm part is compared.
        QCOMPARE(r.MainTable.asString(QStringLiteral("DESC_HR_EXECUCAO_CANCEL_PED")).left(5), shown);
    }
};

QTEST_GUILESS_MAIN(TestParametrosRecord)
#include "test_parametrosrecord.moc"
