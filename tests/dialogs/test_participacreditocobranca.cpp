// The credit-and-collection participation dialog, opened as the tab opens it: only head companies
// are listed, each tick is written to the company register at once (and stays after the dialog
// closes), a refused write is shown and the box keeps what is stored, and read-only mode locks the
// ticks.
#include "db/Query.h"
#include "db/RecordSet.h"
#include "dialogs/TF_ParametrosVendaDetalheParticipaCreditoCobranca.h"
#include "framework/DBGrid.h"
#include "host/EntryPoints.h"
#include "host/GlobalLibrary.h"
#include "support/ModalScreen.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QMainWindow>
#include <QToolButton>
#include <QtTest>

using Dialog = TF_ParametrosVendaDetalheParticipaCreditoCobranca;

class TestParticipaCreditoCobranca : public QObject {
    Q_OBJECT
    std::unique_ptr<pvtest::TestDatabase> m_db;
    std::unique_ptr<TGlobal_Library> m_session;

    db::Connection& conn() { return m_session->DBXConnection; }

    QVariant stored(int company) {
        db::Query q(conn());
        q.add(QStringLiteral(
            "SELECT PARTICIPA_CREDITO_COBRANCA FROM VORDA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :C"));
        q.setParam(QStringLiteral("C"), company);
        q.open();
        return q.value(0);
    }
    static int rowOf(const Dialog& d, int company) {
        for (int r = 0; r < d.DBGrid1->model()->rowCount(); ++r)
            if (d.DBGrid1->model()->index(r, 0).data().toInt() == company)
                return r;
        return -1;
    }
    static Qt::CheckState tick(const Dialog& d, int row) {
        return d.DBGrid1->model()->index(row, 3).data(Qt::CheckStateRole).value<Qt::CheckState>();
    }
    // Clicks the "Incluir" box of the company's row as a user does: the cell made current, then Space.
    static void toggle(Dialog& d, int company) {
        const QModelIndex cell = d.DBGrid1->model()->index(rowOf(d, company), 3);
        d.DBGrid1->setFocus();
        d.DBGrid1->setCurrentIndex(cell);
        QTest::keyClick(d.DBGrid1, Qt::Key_Space);
    }
    void open(bool readOnly, const std::function<void(Dialog&)>& script, QWidget* parent = nullptr) {
        QVERIFY(pvtest::whileModal<Dialog>([&] { Dialog::abrir(parent, conn(), readOnly); }, script));
    }

private slots:
    void init() {
        m_db = std::make_unique<pvtest::TestDatabase>();
        m_session = m_db->session();
        Global_Library = m_session.get();
    }
    void cleanup() {
        Global_Library = nullptr;
        m_session.reset();
        m_db.reset();
    }

    // Head companies only (1 and 4; their branches 2, 3, 5, 6 never), with the stored state ticked;
    // a null state shows unticked.
    void listsHeadCompanies() {
        conn().execute(QStringLiteral("UPDATE VORDA_FIS.EMPRESA SET PARTICIPA_CREDITO_COBRANCA = NULL "
                                      "WHERE CODIGO_EMPRESA = 4"));
        // A branch that takes part is still not listed.
        conn().execute(QStringLiteral("UPDATE VORDA_FIS.EMPRESA SET PARTICIPA_CREDITO_COBRANCA = 1 "
                                      "WHERE CODIGO_EMPRESA = 2"));
        QStringList titles, companies;
        QList<Qt::CheckState> ticks;
        QString cgc;
        open(false, [&](Dialog& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Participa Crédito e Cobrança"));
            QVERIFY(d.B_Sair->isVisible());
            for (int c = 0; c < d.DBGrid1->model()->columnCount(); ++c)
                titles << d.DBGrid1->model()->headerData(c, Qt::Horizontal).toString();
            for (int r = 0; r < d.DBGrid1->model()->rowCount(); ++r) {
                companies << d.DBGrid1->model()->index(r, 0).data().toString();
                ticks << tick(d, r);
                // The box shows no number beside it.
                QVERIFY(d.DBGrid1->model()->index(r, 3).data().toString().isEmpty());
            }
            cgc = d.DBGrid1->model()->index(0, 2).data().toString();
            QCOMPARE(d.Q_EmpresaFilial->objectName(), QStringLiteral("Q_EmpresaFilial"));
        });
        QCOMPARE(titles, (QStringList{QStringLiteral("Filial"), QStringLiteral("Razão_Social"),
                                      QStringLiteral("CGC"), QStringLiteral("Incluir")}));
        QCOMPARE(companies, (QStringList{QStringLiteral("1"), QStringLiteral("4")}));
        QCOMPARE(ticks, (QList<Qt::CheckState>{Qt::Checked, Qt::Unchecked}));
        QVERIFY(!cgc.isEmpty());
    }

    // Each click stores the opposite of the stored state at once (null → 1, 1 → 0, 0 → 1); the grid
    // shows it while open, and it stays stored after the dialog closes.
    void tickWritesAtOnce_data() {
        QTest::addColumn<int>("company");
        QTest::addColumn<QVariant>("before");
        QTest::addColumn<int>("after");
        QTest::newRow("null ticks") << 4 << QVariant() << 1;
        QTest::newRow("1 unticks") << 1 << QVariant(1) << 0;
        QTest::newRow("0 ticks") << 4 << QVariant(0) << 1;
    }
    void tickWritesAtOnce() {
        QFETCH(int, company);
        QFETCH(QVariant, before);
        QFETCH(int, after);
        conn().execute(QStringLiteral("UPDATE VORDA_FIS.EMPRESA SET PARTICIPA_CREDITO_COBRANCA = :V "
                                      "WHERE CODIGO_EMPRESA = :C"),
                       {{QStringLiteral("V"), before}, {QStringLiteral("C"), company}});
        const QVariant other = stored(company == 1 ? 4 : 1);
        pvtest::MessageScript messages;
        QVariant whileOpen;
        Qt::CheckState shown = Qt::PartiallyChecked, shownAgain = Qt::PartiallyChecked;
        QVariant afterSecondClick;
        open(false, [&](Dialog& d) {
            toggle(d, company);
            whileOpen = stored(company);
            shown = tick(d, rowOf(d, company));
            // A second click goes back.
            toggle(d, company);
            afterSecondClick = stored(company);
            shownAgain = tick(d, rowOf(d, company));
            toggle(d, company);
        });
        QCOMPARE(messages->shown.size(), 0);
        QCOMPARE(whileOpen.toInt(), after);
        QVERIFY(!whileOpen.isNull());
        QCOMPARE(shown, after == 1 ? Qt::Checked : Qt::Unchecked);
        QCOMPARE(afterSecondClick.toInt(), 1 - after);
        QCOMPARE(shownAgain, after == 1 ? Qt::Unchecked : Qt::Checked);
        QCOMPARE(stored(company).toInt(), after);
        QCOMPARE(stored(company == 1 ? 4 : 1), other);
        QVERIFY(!conn().inTransaction());
    }

    // The statement is the register's own UPDATE with both values bound.
    void tickStatement() {
        pvtest::MessageScript messages;
        QStringList updates;
        open(false, [&](Dialog& d) {
            conn().clearStatementLog();
            toggle(d, 4);
            for (const auto& e : conn().statementLog())
                if (e.sql.contains(QStringLiteral("UPDATE")))
                    updates << e.sql;
        });
        QCOMPARE(updates,
                 QStringList{QStringLiteral("UPDATE VORDA_FIS.EMPRESA \n SET PARTICIPA_CREDITO_COBRANCA "
                                            "= :PARTICIPA_CREDITO_COBRANCA\n WHERE CODIGO_EMPRESA = "
                                            ":CODIGO_EMPRESA")});
    }

    // The database refuses the write (another session holds the register): the error is shown and the
    // box shows what is stored.
    void refusedTickIsShown() {
        auto other = m_db->session();
        pvtest::MessageScript messages;
        Qt::CheckState shown = Qt::PartiallyChecked;
        QVariant whileOpen;
        open(false, [&](Dialog& d) {
            other->DBXConnection.begin();
            other->DBXConnection.execute(QStringLiteral("UPDATE VORDA_FIS.EMPRESA SET CIDADE = CIDADE "
                                                        "WHERE CODIGO_EMPRESA = 1"));
            toggle(d, 1);
            other->DBXConnection.rollback();
            shown = tick(d, rowOf(d, 1));
            whileOpen = stored(1);
        });
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown.first().kind, host::MessageKind::Error);
        QVERIFY2(messages->shown.first().text.contains(QStringLiteral("ORA-00054")),
                 qPrintable(messages->shown.first().text));
        QCOMPARE(shown, Qt::Checked);
        QCOMPARE(whileOpen.toInt(), 1);
    }

    // Opened from a read-only editor: the list shows, the ticks are locked and nothing is written.
    void readOnlyLocksTicks() {
        pvtest::MessageScript messages;
        bool checkable = true;
        int rows = 0;
        open(true, [&](Dialog& d) {
            rows = d.DBGrid1->model()->rowCount();
            checkable = d.DBGrid1->model()->flags(d.DBGrid1->model()->index(0, 3)) & Qt::ItemIsUserCheckable;
            toggle(d, 1);
            toggle(d, 4);
            d.columnIncluirPropertiesEditValueChanged(0);
            QVERIFY(d.B_Sair->isEnabled());
        });
        QCOMPARE(rows, 2);
        QVERIFY(!checkable);
        QCOMPARE(messages->shown.size(), 0);
        QCOMPARE(stored(1).toInt(), 1);
        QCOMPARE(stored(4).toInt(), 0);
    }

    // Centred on the main window the editor lives in.
    void centredOnTheMainWindow() {
        QMainWindow main;
        main.setGeometry(40, 60, 900, 700);
        main.show();
        QWidget editor(&main, Qt::Dialog);
        editor.setGeometry(500, 400, 200, 100);
        QPoint centre, mainCentre;
        open(
            false,
            [&](Dialog& d) {
                centre = d.frameGeometry().center();
                mainCentre = main.frameGeometry().center();
            },
            &editor);
        QVERIFY2((centre - mainCentre).manhattanLength() <= 4, qPrintable(QStringLiteral("%1,%2 vs %3,%4")
                                                                              .arg(centre.x())
                                                                              .arg(centre.y())
                                                                              .arg(mainCentre.x())
                                                                              .arg(mainCentre.y())));
    }
};

QTEST_MAIN(TestParticipaCreditoCobranca)
#include "test_participacreditocobranca.moc"
