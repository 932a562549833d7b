// Check-box columns of the record grid: a flag shows as a box (non-zero ticked, null unticked), a
// click hands the row to the screen's handler, a failing handler is shown and the box keeps the
// record's value, and a locked grid takes no clicks.
#include "db/RecordSet.h"
#include "framework/DBGrid.h"
#include "host/EntryPoints.h"
#include "host/GlobalLibrary.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QtTest>
#include <stdexcept>

// Shows a two-column grid over three companies whose flags are 1, 0 and null, and checks the boxes
// through the grid's model. Space on a box goes to the toggle handler if one is set, and the
// handler changes the record set, from which the box is then read again. Without a handler the
// model writes the value itself and leaves the row in edit. Each test builds its own grid on the
// record set that init() opens, so the grid is gone before cleanup() closes down the data.
class TestDBGrid : public QObject {
    Q_OBJECT
    std::unique_ptr<pvtest::TestDatabase> m_db;
    std::unique_ptr<TGlobal_Library> m_session;
    std::unique_ptr<db::RecordSet> m_rs;

    // Makes the flag cell current and presses Space, which needs no pixel position of the box.
    // Column 1 is the flag in every grid built here.
    static void click(framework::DBGrid& grid, int row) {
        grid.setCurrentIndex(grid.model()->index(row, 1));
        QTest::keyClick(&grid, Qt::Key_Space);
    }
    // A cell without a check state also reads as Unchecked through this conversion, which is why
    // the code column is tested with isValid() instead.
    static Qt::CheckState box(framework::DBGrid& grid, int row) {
        return grid.model()->index(row, 1).data(Qt::CheckStateRole).value<Qt::CheckState>();
    }

private slots:
    void init() {
        m_db = std::make_unique<pvtest::TestDatabase>();
        m_session = m_db->session();
        Global_Library = m_session.get();
        // Must run before the query is opened, so that the third row arrives with a null flag.
        m_session->DBXConnection.execute(QStringLiteral(
            "UPDATE VORDA_FIS.EMPRESA SET PARTICIPA_CREDITO_COBRANCA = NULL WHERE CODIGO_EMPRESA = 3"));
        m_rs = std::make_unique<db::RecordSet>(m_session->DBXConnection);
        // The ordering ties grid rows 0, 1 and 2 to companies 1, 2 and 3, and the tests address
        // them by these positions.
        m_rs->setSql(
            QStringLiteral("SELECT CODIGO_EMPRESA, PARTICIPA_CREDITO_COBRANCA FROM VORDA_FIS.EMPRESA "
                           "WHERE CODIGO_EMPRESA IN (1, 2, 3) ORDER BY CODIGO_EMPRESA"));
        m_rs->open();
    }
    void cleanup() {
        m_rs.reset();
        Global_Library = nullptr;
        m_session.reset();
        m_db.reset();
    }

    void showsFlagsAsBoxes() {
        framework::DBGrid grid(
            *m_rs, {{QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Empresa")},
                    {QStringLiteral("PARTICIPA_CREDITO_COBRANCA"), QStringLiteral("Incluir"), true, true}});
        QCOMPARE(box(grid, 0), Qt::Checked);   // 1
        QCOMPARE(box(grid, 1), Qt::Unchecked); // 0
        QCOMPARE(box(grid, 2), Qt::Unchecked); // null
        // The cell gives no display text, so the stored 1 is not written beside its box.
        QVERIFY(grid.model()->index(0, 1).data().toString().isEmpty());
        QVERIFY(!grid.model()->index(0, 0).data(Qt::CheckStateRole).isValid());
        // A box is never typed in; without a handler a click writes its stored value into the row.
        QVERIFY(!(grid.model()->flags(grid.model()->index(1, 1)) & Qt::ItemIsEditable));
        QCOMPARE(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(grid.model()->flags(grid.model()->index(1, 1)) & Qt::ItemIsUserCheckable);
        QVERIFY(grid.model()->setData(grid.model()->index(1, 1), Qt::Checked, Qt::CheckStateRole));
        QVERIFY(m_rs->isEditing());
        // Writing through the model also moved the record set to the row that was ticked.
        QCOMPARE(m_rs->currentRow(), 1);
        QCOMPARE(m_rs->asInteger(QStringLiteral("PARTICIPA_CREDITO_COBRANCA")), 1);
        QCOMPARE(box(grid, 1), Qt::Checked);
        // The value was set but not posted; cancelling drops the open edit before the grid goes.
        m_rs->cancel();
    }

    void clickRunsTheHandler() {
        framework::DBGrid grid(
            *m_rs, {{QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Empresa")},
                    {QStringLiteral("PARTICIPA_CREDITO_COBRANCA"), QStringLiteral("Incluir"), true, true}});
        QList<QPair<int, QString>> clicks;
        grid.setCheckToggle([&](int row, const QString& field) {
            clicks << qMakePair(row, field);
            // edit() works on the current record, so the handler moves there before it changes
            // anything.
            m_rs->setCurrentRow(row);
            m_rs->edit();
            // asInteger() reads null as 0, so row 2 goes from null to 1 and is ticked, while row 0
            // goes from 1 to 0.
            m_rs->setValue(field, m_rs->asInteger(field) == 0 ? 1 : 0);
            m_rs->post();
        });
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        click(grid, 2);
        QCOMPARE(clicks, (QList<QPair<int, QString>>{{2, QStringLiteral("PARTICIPA_CREDITO_COBRANCA")}}));
        QCOMPARE(box(grid, 2), Qt::Checked);
        click(grid, 0);
        QCOMPARE(box(grid, 0), Qt::Unchecked);
        QCOMPARE(clicks.size(), 2);
    }

    void failingHandlerIsShown() {
        pvtest::MessageScript messages;
        framework::DBGrid grid(
            *m_rs, {{QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Empresa")},
                    {QStringLiteral("PARTICIPA_CREDITO_COBRANCA"), QStringLiteral("Incluir"), true, true}});
        grid.setCheckToggle([](int, const QString&) { throw std::runtime_error("recusado"); });
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        click(grid, 1);
        // The exception ends in one error message and does not leave the key event.
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown.first().kind, host::MessageKind::Error);
        QVERIFY(messages->shown.first().text.contains(QStringLiteral("recusado")));
        // The handler threw before changing the record, so the box still shows the stored 0.
        QCOMPARE(box(grid, 1), Qt::Unchecked);
    }

    void lockedGridTakesNoClicks() {
        framework::DBGrid grid(
            *m_rs, {{QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Empresa")},
                    {QStringLiteral("PARTICIPA_CREDITO_COBRANCA"), QStringLiteral("Incluir"), true, true}});
        int clicks = 0;
        grid.setCheckToggle([&](int, const QString&) { ++clicks; });
        grid.setReadOnly(true);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QVERIFY(grid.isReadOnly());
        click(grid, 0);
        QCOMPARE(clicks, 0);
        QCOMPARE(box(grid, 0), Qt::Checked);
        // The same grid counts a click once unlocked, which proves that the earlier zero came from
        // the lock and not from a key press that missed.
        grid.setReadOnly(false);
        click(grid, 0);
        QCOMPARE(clicks, 1);
    }
};

QTEST_MAIN(TestDBGrid)
#include "test_dbgrid.moc"
