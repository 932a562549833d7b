// The expedition workstations dialog in its two modes, opened as the expedition tab opens it: each
// mode lists and offers its own stations, a station allowed in the other mode gets a row of its own,
// and additions and removals are written at once.
#include "db/Query.h"
#include "dialogs/TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao.h"
#include "framework/DBGrid.h"
#include "framework/SearchDialog.h"
#include "framework/SearchPicker.h"
#include "host/EntryPoints.h"
#include "host/GlobalLibrary.h"
#include "support/ModalScreen.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QToolButton>
#include <QtTest>

using Dialog = TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao;

namespace {
// Company 1's stations in the fixture: 11 allowed for meat with bone, 12 for boxed goods, 13 for neither.
// The station search: fixed pieces joined by single blanks, the company number and the mode's condition.
QString stationSearch(const QString& modeCondition) {
    // The pieces keep their own leading and trailing blanks and join() puts one more between
    // neighbours, so the company number ends up two blanks after the equals sign. modes() compares
    // the whole statement as text, so a changed blank in any piece fails the comparison.
    return QStringList{" select p.estacao \"Nome Computador\"",
                       ",p.nome_alias \"Estação de Trabalho\"",
                       ",p.id_parametro_balanca \"Id\"",
                       "from vorda_pcp.parametro_balanca p",
                       "where p.codigo_empresa = ",
                       "1",
                       "           and not exists (select 1 ",
                       "                             from vorda_ven.parametros_estacao_expedicao pe ",
                       "                            where pe.id_parametro_balanca = p.id_parametro_balanca ",
                       modeCondition,
                       " order by p.nome_alias "}
        .join(u' ');
}
// Each condition also closes the parenthesis of "not exists (". The mode thereby decides which
// rows hide a station: with permite_caixaria = 1, station 12 (0:1) drops out, while 11 (1:0) and
// 13 (no row) are offered.
const QString kBoxedSql = stationSearch(QStringLiteral(" and pe.permite_caixaria = 1 )"));
const QString kMeatSql = stationSearch(QStringLiteral(" and pe.permite_carne_com_osso = 1 )"));
} // namespace

// Each test function and data row works on a database and session of its own. The scripts passed
// to open() act on the dialog and copy what it shows into locals, which are mostly compared after
// it has closed, when its widgets are no longer needed.
class TestEstacoesTrabalho : public QObject {
    Q_OBJECT
    std::unique_ptr<pvtest::TestDatabase> m_db;
    // Declared after m_db, so that destruction in reverse order also releases the session before
    // the database it was made from.
    std::unique_ptr<TGlobal_Library> m_session;

    // Valid only between init() and cleanup(). The dialog gets this same connection, which is why
    // storedRows() can look at its writes while it is still open and statementLog() can be
    // searched for its statements.
    db::Connection& conn() { return m_session->DBXConnection; }

    // Rows of the company as "station:meat-with-bone:boxed-goods", by station and row.
    QStringList storedRows(int company) {
        db::Query q(conn());
        // Sorting by row number within a station keeps its two rows in a fixed order. An added row
        // has the higher number and comes last, as in "11:1:0" followed by "11:0:1".
        q.add(QStringLiteral("SELECT ID_PARAMETRO_BALANCA, PERMITE_CARNE_COM_OSSO, PERMITE_CAIXARIA "
                             "FROM VORDA_VEN.PARAMETROS_ESTACAO_EXPEDICAO WHERE CODIGO_EMPRESA = :C "
                             "ORDER BY ID_PARAMETRO_BALANCA, ID_PARAMETRO_ESTACAO_EXPEDICAO"));
        q.setParam(QStringLiteral("C"), company);
        q.open();
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << QStringLiteral("%1:%2:%3")
                       .arg(q.asString(QStringLiteral("ID_PARAMETRO_BALANCA")),
                            q.asString(QStringLiteral("PERMITE_CARNE_COM_OSSO")),
                            q.asString(QStringLiteral("PERMITE_CAIXARIA")));
        return out;
    }
    // Reads the counter without drawing from it, so calling this does not shift the number the
    // dialog gets next. The next row stored is expected to have the returned value plus 1.
    double lastSequenceValue() {
        db::Query q(conn());
        q.add(QStringLiteral(
            "SELECT LAST_NUMBER FROM HOSTDB_SEQUENCE WHERE NAME = 'SQ_PARAMETRO_ESTACAO_EXPEDICAO'"));
        q.open();
        return q.asFloat(QStringLiteral("LAST_NUMBER"));
    }
    // Reads column 0, the computer name, through the grid's model, so it reports what the user
    // would see and not what the table holds. A grid without rows gives an empty list.
    QStringList gridStations(const Dialog& d) {
        QStringList out;
        for (int r = 0; r < d.DBGrid1->model()->rowCount(); ++r)
            out << d.DBGrid1->model()->index(r, 0).data().toString();
        return out;
    }
    // The first callable opens the dialog and the script runs while it is modal. A failing QVERIFY
    // returns from this helper only, so the calling test goes on and compares its locals as they
    // were initialised; choose initial values that cannot pass by accident.
    void open(int company, int caixaria, bool readOnly, const std::function<void(Dialog&)>& script) {
        QVERIFY(pvtest::whileModal<Dialog>(
            [&] { Dialog::abrir(nullptr, conn(), company, caixaria, readOnly); }, script));
    }

private slots:
    // Runs before each test function and each data row. The session is made from the database, and
    // the global pointer must be set before a dialog is opened.
    void init() {
        m_db = std::make_unique<pvtest::TestDatabase>();
        m_session = m_db->session();
        Global_Library = m_session.get();
    }
    // Takes things down in the reverse order: search dialogs while the session still exists, then
    // the global pointer before the object it points to, then the session and last the database.
    void cleanup() {
        framework::destroySearchDialogs();
        Global_Library = nullptr;
        m_session.reset();
        m_db.reset();
    }

    // The values streamed in each row must follow the order and types of these columns, and
    // modes() fetches them by the same names.
    void modes_data() {
        QTest::addColumn<int>("caixaria");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("searchSql");
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<int>("pick");
        QTest::addColumn<QStringList>("storedAfter");
        QTest::addColumn<QStringList>("listedAfter");
        // Station 11 is stored as 1:0. Picking it for boxed goods must add 0:1 beside that row and
        // not change its flags, so three rows are stored and the list shows stations 11 and 12.
        QTest::newRow("boxed goods: the meat-with-bone station is offered and gets a second row")
            << 1 << "Estações de Trabalho Permitidas - Caixaria" << QStringList{"EXPED0001-02"} << kBoxedSql
            << QStringList{"11", "13"} << 11 << QStringList{"11:1:0", "11:0:1", "12:0:1"}
            << QStringList{"EXPED0001-01", "EXPED0001-02"};
        // The mirror case: station 12 keeps 0:1 and gains 1:0, which sorts second because its row
        // number is higher.
        QTest::newRow("meat with bone: the boxed-goods station is offered and gets a second row")
            << 0 << "Estações de Trabalho Permitidas - Carne com Osso" << QStringList{"EXPED0001-01"}
            << kMeatSql << QStringList{"12", "13"} << 12 << QStringList{"11:1:0", "12:0:1", "12:1:0"}
            << QStringList{"EXPED0001-01", "EXPED0001-02"};
        // Only 1 selects boxed goods, so 2 has to behave like 0. This case picks station 13, which
        // has no row yet, so it ends with the single row 13:1:0.
        QTest::newRow("any other mode value is meat with bone")
            << 2 << "Estações de Trabalho Permitidas - Carne com Osso" << QStringList{"EXPED0001-01"}
            << kMeatSql << QStringList{"12", "13"} << 13 << QStringList{"11:1:0", "12:0:1", "13:1:0"}
            << QStringList{"EXPED0001-01", "RECEP0001-01"};
    }
    void modes() {
        QFETCH(int, caixaria);
        QFETCH(QString, title);
        QFETCH(QStringList, listed);
        QFETCH(QString, searchSql);
        QFETCH(QStringList, offered);
        QFETCH(int, pick);
        QFETCH(QStringList, storedAfter);
        QFETCH(QStringList, listedAfter);
        // Another company's row for the same kind of station changes nothing here.
        conn().execute(
            QStringLiteral("INSERT INTO VORDA_VEN.PARAMETROS_ESTACAO_EXPEDICAO VALUES (60, 21, 2, 1, 1)"));
        // Has to exist before the dialog opens, so that a message raised at any point is recorded
        // instead of waiting for a user.
        pvtest::MessageScript messages;
        framework::ScriptedSearch search;
        QStringList offeredIds;
        // Runs on the search dialog that the add button brings up, so the offered rows are read
        // from the real result before one is accepted.
        search.then([&](TF_PesquisaGlobalXE& s) {
            // Column index 2 is the third selected column, the station number, the same one that
            // resultField names as 3.
            for (int r = 0; r < s.cdsMain().rowCount(); ++r)
                offeredIds << s.cdsMain().valueAt(r, 2).toString();
            // One entry is added per row from row 0 on, so a position in offeredIds is also a row
            // number: with 12 and 13 offered, picking 13 selects row 1.
            s.setCurrentRow(int(offeredIds.indexOf(QString::number(pick))));
            s.B_OKClick();
        });
        // Must be read before the dialog opens, because the addition draws from the sequence.
        const double before = lastSequenceValue();
        QString shownTitle;
        QStringList shown, whileOpen, shownAfter, titles;
        open(1, caixaria, false, [&](Dialog& d) {
            shownTitle = d.windowTitle();
            shown = gridStations(d);
            for (int c = 0; c < d.DBGrid1->model()->columnCount(); ++c)
                titles << d.DBGrid1->model()->headerData(c, Qt::Horizontal).toString();
            QTest::mouseClick(d.btnAdicionarProduto, Qt::LeftButton);
            // Read inside the script, before the dialog closes. Read afterwards, it could not tell
            // an immediate write from one made on closing.
            whileOpen = storedRows(1);
            shownAfter = gridStations(d);
        });
        QCOMPARE(messages->shown.size(), 0);
        QCOMPARE(shownTitle, title);
        QCOMPARE(titles, (QStringList{"Nome Computador", "Estação de Trabalho"}));
        QCOMPARE(shown, listed);
        QCOMPARE(search.searches().size(), 1);
        const auto& s = search.searches().first();
        QCOMPARE(s.sql, searchSql);
        // Field numbers count from 1: 3 is the station number handed back, and 2 is the station's
        // alias, which is also the column preselected for searching.
        QCOMPARE(s.resultField, 3);
        QCOMPARE(s.defaultField, 2);
        QCOMPARE(s.selectedColumn, QStringLiteral("Estação de Trabalho"));
        QCOMPARE(s.selectedOperator, QStringLiteral("Iniciado"));
        QCOMPARE(offeredIds, offered);
        QCOMPARE(whileOpen, storedAfter);
        QCOMPARE(shownAfter, listedAfter);
        db::Query q(conn());
        // A station with rows for both modes has two numbers here. Descending order puts the
        // newest first, so the value read right after open() belongs to the row just added.
        q.add(QStringLiteral(
            "SELECT ID_PARAMETRO_ESTACAO_EXPEDICAO FROM VORDA_VEN.PARAMETROS_ESTACAO_EXPEDICAO "
            "WHERE CODIGO_EMPRESA = 1 AND ID_PARAMETRO_BALANCA = :B ORDER BY 1 DESC"));
        q.setParam(QStringLiteral("B"), pick);
        q.open();
        // Exactly one more than before also shows that a single sequence value was used for the
        // addition.
        QCOMPARE(q.asFloat(QStringLiteral("ID_PARAMETRO_ESTACAO_EXPEDICAO")), before + 1);
    }

    // Nothing chosen: no row, and no sequence value taken.
    void cancelledSearchAddsNothing() {
        pvtest::MessageScript messages;
        framework::ScriptedSearch search;
        search.cancel();
        const double before = lastSequenceValue();
        QStringList listed;
        open(1, 1, false, [&](Dialog& d) {
            QTest::mouseClick(d.btnAdicionarProduto, Qt::LeftButton);
            listed = gridStations(d);
            // The cancelled addition must not leave a half-made row in the dataset.
            QVERIFY(!d.Q_ParametrosEstacao->isEditing());
        });
        QCOMPARE(search.searches().size(), 1);
        QCOMPARE(listed, QStringList{"EXPED0001-02"});
        QCOMPARE(storedRows(1), (QStringList{"11:1:0", "12:0:1"}));
        // The counter has not moved, so this dialog draws its number only once a station has been
        // chosen. The exceptions dialog differs: there a cancelled search does use one up.
        QCOMPARE(lastSequenceValue(), before);
        QCOMPARE(messages->shown.size(), 0);
    }

    // The current station is removed at once and without a question; the other mode's row stays.
    void removeWritesAtOnce() {
        // Mode 0 lists station 11 alone, which makes it the current row without a locate().
        pvtest::MessageScript messages;
        QStringList whileOpen, listed;
        open(1, 0, false, [&](Dialog& d) {
            QTest::mouseClick(d.btnExcluirProduto, Qt::LeftButton);
            whileOpen = storedRows(1);
            listed = gridStations(d);
        });
        QCOMPARE(whileOpen, QStringList{"12:0:1"});
        QVERIFY(listed.isEmpty());
        QCOMPARE(messages->shown.size(), 0);
    }

    // The database refuses the row (its sequence value is taken): the error is shown and the list is
    // not read again; it keeps only the stored rows.
    void refusedAdditionIsShown() {
        // Takes the number the dialog will draw next: if the counter stands at 20, this row gets
        // 21 and the dialog's insert collides with it. The row belongs to company 2, so it shows
        // up neither in the list nor in storedRows(1).
        conn().execute(
            QStringLiteral("INSERT INTO VORDA_VEN.PARAMETROS_ESTACAO_EXPEDICAO VALUES (%1, 21, 2, 1, 0)")
                .arg(lastSequenceValue() + 1));
        pvtest::MessageScript messages;
        framework::ScriptedSearch search;
        search.pickValue(13);
        QStringList listed;
        // Starts at -1 so that the comparison with 0 below fails if the script never ran.
        int listReads = -1;
        open(1, 1, false, [&](Dialog& d) {
            // Drops the statements from opening the dialog, whose first read of the list would
            // otherwise be counted.
            conn().clearStatementLog();
            QTest::mouseClick(d.btnAdicionarProduto, Qt::LeftButton);
            listReads = 0;
            // The list query is recognised by its order-by text, which has to be kept in step with
            // the dialog's query for the count to mean anything.
            for (const auto& e : conn().statementLog())
                listReads += e.sql.contains(QStringLiteral("order by pb.estacao")) ? 1 : 0;
            listed = gridStations(d);
        });
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown.first().kind, host::MessageKind::Error);
        // ORA-00001 is Oracle's unique constraint violation, so this confirms the refusal came
        // from the number already in use. The size check above returns early when no message was
        // shown, which keeps first() off an empty list.
        QVERIFY2(messages->shown.first().text.contains(QStringLiteral("ORA-00001")),
                 qPrintable(messages->shown.first().text));
        QCOMPARE(listReads, 0);
        QCOMPARE(listed, QStringList{"EXPED0001-02"});
        QCOMPARE(storedRows(1), (QStringList{"11:1:0", "12:0:1"}));
    }

    // Opened from a read-only editor: the list shows, adding and removing are locked.
    void readOnlyLocksChanges() {
        pvtest::MessageScript messages;
        framework::ScriptedSearch search;
        // A pick is ready although no search should open: if one did, it would be counted and
        // station 13 would appear among the stored rows.
        search.pickValue(13);
        // Both start as true, so the checks below pass only if the script really found the buttons
        // disabled.
        bool addEnabled = true, removeEnabled = true;
        QStringList listed;
        open(1, 1, true, [&](Dialog& d) {
            addEnabled = d.btnAdicionarProduto->isEnabled();
            removeEnabled = d.btnExcluirProduto->isEnabled();
            listed = gridStations(d);
            // A disabled button passes no click on, so the handlers are called directly to show
            // that they refuse by themselves as well.
            d.btnAdicionarProdutoClick();
            d.btnExcluirProdutoClick();
        });
        QVERIFY(!addEnabled);
        QVERIFY(!removeEnabled);
        QCOMPARE(listed, QStringList{"EXPED0001-02"});
        QCOMPARE(search.searches().size(), 0);
        QCOMPARE(storedRows(1), (QStringList{"11:1:0", "12:0:1"}));
        QCOMPARE(messages->shown.size(), 0);
    }
};

// Supplies main() with an application object and runs the private slots. The .moc include must
// follow, because a Q_OBJECT class declared in a .cpp file needs its generated code compiled in
// here.
QTEST_MAIN(TestEstacoesTrabalho)
#include "test_estacoestrabalho.moc"
