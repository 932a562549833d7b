// "Pedido" › "Data Entrega" through the real editor: the switch that stores or deletes the weekly
// tables, the exception tabs, typing in the weekly grid, and the users exempt from the check.
#include "db/Query.h"
#include "editor/EditorTabs.h"
#include "editor/TF_ParametrosVenda.h"
#include "editor/TF_ParametrosVendaDetalhe.h"
#include "editor/TabDataEntrega.h"
#include "framework/BoundWidgets.h"
#include "framework/DBGrid.h"
#include "framework/SearchPicker.h"
#include "support/EditorFixture.h"
#include "support/ScriptedEditor.h"
#include "support/ScriptedMessages.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QtTest>

// Each test prepares rows through SQL, opens the parameters editor on one company, works the tab's
// own controls and then compares three things: the widgets, the editor's record sets and what the
// database holds. Rows must be in place before the editor opens, and scripted answers or search
// choices before the click that uses them up. Seven rows, one per weekday, make a week; a week
// with no scope column set is the general one, and one with a region, line or window is an
// exception with its own tab. The metatype declared here lets a message answer be a test-data
// column.
Q_DECLARE_METATYPE(host::MessageAnswer)

namespace {

// Compared as a whole string, accents and punctuation included, so a change of wording in the
// editor has to be made here too.
const QString kHourMessage = QStringLiteral("Atenção! Hora Inválida. Por favor verifique.");
// Both the Yes and the No test expect this exact text, which is asked when the box is unticked
// while weeks are stored.
const QString kSwitchOffQuestion = QStringLiteral(
    "Atenção! Está operação irá excluir toda a parametrização de Data Entrega. Deseja continuar?");

// Keeps the order of the strip, so a comparison with a list checks the sorting as well as the
// names.
QStringList tabCaptions(const QTabBar* bar) {
    QStringList out;
    for (int i = 0; i < bar->count(); ++i)
        out << bar->tabText(i);
    return out;
}

using pvtest::ScriptedEditor;

} // namespace

// Private helpers read and prepare the database, and the private slots are the tests, which Qt
// Test runs one at a time between init() and cleanup(). A slot whose name ends in _data fills the
// rows for the test it is named after. The only state the tests share is the fixture pointer,
// replaced before each one.
class TestDataEntrega : public QObject {
    Q_OBJECT
    std::unique_ptr<pvtest::EditorFixture> m_f;

    db::Connection& conn() { return m_f->conn(); }
    // First column of the first row. No row gives an invalid QVariant, which then turns into 0 or
    // an empty string at the caller, so a lookup that finds nothing shows up only in the
    // comparison that follows.
    QVariant single(const QString& sql) {
        db::Query q(conn());
        q.add(sql);
        q.open();
        return q.isEmpty() ? QVariant() : q.value(0);
    }
    // The condition is appended as SQL text and nothing is added to it. A caller that wants one
    // company must say so: "SEQUENCIAL_REGIAO_VENDA = 11" alone counts the rows of all companies.
    int count(const QString& where) {
        return single(QStringLiteral("SELECT COUNT(*) FROM VORDA_VEN.PARAMETROS_DT_ENTREGA_PED WHERE ") +
                      where)
            .toInt();
    }
    // The weekly rows of a scope, as "day hour days hour days" lines in weekday order.
    QStringList week(int company, const QString& scope) {
        // The scope has to narrow the rows to a single week. If it matched two, their days would
        // come out interleaved by weekday and the list would have 14 lines, not 7.
        db::Query q(conn());
        q.add(
            QStringLiteral("SELECT DIA_SEMANA, ATE_HORARIO, ATE_NUMERO_DIAS, APOS_HORARIO, APOS_NUMERO_DIAS "
                           "FROM VORDA_VEN.PARAMETROS_DT_ENTREGA_PED WHERE CODIGO_EMPRESA = %1 AND %2 "
                           "ORDER BY DIA_SEMANA")
                .arg(company)
                .arg(scope));
        q.open();
        QStringList out;
        const auto hour = [](const QVariant& v) {
            // Hours are stored as fractions of a day: 0.75 * 1440 = 1080 minutes, shown as 18:00.
            // Rounding matters because a time such as 18:30 has no exact binary fraction, and
            // cutting off 1109.999 would give 18:29. A null reads as 00:00.
            const int minutes = int(std::lround(v.toDouble() * 1440));
            return QStringLiteral("%1:%2")
                .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                .arg(minutes % 60, 2, 10, QLatin1Char('0'));
        };
        // Weekdays are numbered from 1, Sunday, to 7, Saturday, so a day's position in the list is
        // its number less one: Monday, day 2, is at index 1.
        for (q.first(); !q.eof(); q.next())
            out << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(q.asInteger(QStringLiteral("DIA_SEMANA")))
                       .arg(hour(q.value(QStringLiteral("ATE_HORARIO"))))
                       .arg(q.asInteger(QStringLiteral("ATE_NUMERO_DIAS")))
                       .arg(hour(q.value(QStringLiteral("APOS_HORARIO"))))
                       .arg(q.asInteger(QStringLiteral("APOS_NUMERO_DIAS")));
        return out;
    }
    // What ticking the switch must write, and also the general week company 1 has in the fixture,
    // which is why the typing tests start from it. The days after the cut-off hour are one more
    // than the days before it: 1 and 2 from Sunday to Friday, 2 and 3 on Saturday.
    static QStringList defaultWeek() {
        return {"1 17:00 1 17:00 2", "2 17:00 1 17:00 2", "3 17:00 1 17:00 2", "4 17:00 1 17:00 2",
                "5 17:00 1 17:00 2", "6 17:00 1 17:00 2", "7 11:00 2 11:00 3"};
    }
    // Copies company 1's general week into an exception scope ("SEQUENCIAL_REGIAO_VENDA = 11", …).
    void storeException(const QString& column, int key, int company = 1) {
        // The new ids are the source ids moved by 1000 + 100 * key + 10000 * company: 12100 for
        // key 11 of company 1, 23100 for key 21 of company 2. The same key in two different
        // columns for one company would give the same ids. The source is company 1's general week
        // whatever the target company, and without that week nothing is inserted.
        conn().execute(
            QStringLiteral("INSERT INTO VORDA_VEN.PARAMETROS_DT_ENTREGA_PED (ID_PARAMETROS_DT_ENTREGA_PED, "
                           "CODIGO_EMPRESA, DIA_SEMANA, ATE_HORARIO, ATE_NUMERO_DIAS, APOS_HORARIO, "
                           "APOS_NUMERO_DIAS, %1) SELECT ID_PARAMETROS_DT_ENTREGA_PED + %2, %3, "
                           "DIA_SEMANA, ATE_HORARIO, ATE_NUMERO_DIAS, APOS_HORARIO, APOS_NUMERO_DIAS, %4 "
                           "FROM VORDA_VEN.PARAMETROS_DT_ENTREGA_PED WHERE CODIGO_EMPRESA = 1 AND "
                           "SEQUENCIAL_REGIAO_VENDA IS NULL AND SEQUENCIAL_LINHA IS NULL AND "
                           "ID_JANELA_ENTREGA IS NULL")
                .arg(column)
                .arg(1000 + 100 * key + 10000 * company)
                .arg(company)
                .arg(key));
    }
    // Changes a column of the stored rows and reads the list again, as a new session would.
    void storeSetting(const QString& assignment, int company) {
        // The assignment goes in as SQL text, column and value together. Call this before opening
        // the editor, which otherwise works on the values read earlier.
        conn().execute(QStringLiteral("UPDATE VORDA_VEN.PARAMETROS SET %1 WHERE CODIGO_EMPRESA = %2")
                           .arg(assignment)
                           .arg(company));
        m_f->login(1);
    }
    // Finds the tab by type among the editor's children, so it also serves the ScriptedEditor used
    // for the read-only user. The reference lasts no longer than the editor that owns the tab.
    static editor::DataEntregaTab& tab(TF_ParametrosVendaDetalhe& e) {
        auto* t = e.findChild<editor::DataEntregaTab*>();
        Q_ASSERT(t);
        return *t;
    }
    // Opens the cell editor of the weekly grid and types into it; ends with `endKey`.
    static QLineEdit* openCell(framework::DBGrid* grid, int row, int column) {
        // Typing is left to the caller. The whole text is selected, so the first key replaces the
        // old value instead of adding to it. The result is null when the cell did not open a line
        // edit, and callers check that before sending keys.
        const QModelIndex index = grid->model()->index(row, column);
        grid->setCurrentIndex(index);
        grid->edit(index);
        auto* line = qobject_cast<QLineEdit*>(grid->indexWidget(index));
        if (line)
            line->selectAll();
        return line;
    }
    // Closing a cell, moving to the next one and opening an editor can be queued as events.
    // Several short turns of the event loop also let work run that was queued by an earlier turn.
    static void settle() {
        for (int i = 0; i < 5; ++i)
            QTest::qWait(1);
    }

private slots:
    void init() {
        // A new fixture for each test, since the tests add, change and delete stored weeks and
        // would otherwise depend on the order they run in.
        m_f = std::make_unique<pvtest::EditorFixture>();
        // Each test stores the exceptions it needs; company 1 starts with its general week only.
        conn().execute(
            QStringLiteral("DELETE FROM VORDA_VEN.PARAMETROS_DT_ENTREGA_PED WHERE CODIGO_EMPRESA = 1 AND "
                           "SEQUENCIAL_REGIAO_VENDA IS NOT NULL"));
    }
    // Qt Test calls this after a failed test too. The test's editor was a local variable and is
    // already destroyed by now, so the fixture it was opened from can go.
    void cleanup() {
        // The installed picker is static and would outlive the fixture, so it is reset here to
        // keep one test's search script out of the next test.
        framework::SearchPicker::install(nullptr);
        m_f.reset();
    }

    // Object names, captions and bound columns are checked together because other code finds these
    // controls by name and by column.
    void layoutNamesAndCaptions() {
        auto e = m_f->openEditor(1);
        auto& t = tab(*e);
        QCOMPARE(t.cxDBCheckBox1->text(), QStringLiteral("Ativar"));
        QCOMPARE(t.cxDBCheckBox1->dataField(), QStringLiteral("VALIDAR_DATA_ENTREGA_PEDIDO"));
        QCOMPARE(t.btnAdicionarExcecaoRegiaoVenda->text(), QStringLiteral("A&diciona Exceções"));
        QCOMPARE(t.btnExcluirExcecaoRegiaoVenda->text(), QStringLiteral("E&xclui Exceção"));
        QCOMPARE(t.rgTipoValidacaoDataEntrega->title(), QStringLiteral("Forma de Exceção"));
        QCOMPARE(t.rgTipoValidacaoDataEntrega->dataField(), QStringLiteral("TIPO_VALIDACAO_DATA_ENTREGA"));
        // The order matters as well as the words: the item's position is what later tests pass to
        // setItemIndex(), and 0, 1 and 2 are stored as R, L and J.
        QStringList items;
        for (int i = 0; i < t.rgTipoValidacaoDataEntrega->count(); ++i)
            items << t.rgTipoValidacaoDataEntrega->button(i)->text();
        QCOMPARE(items, (QStringList{"Região de Venda", "Linha de Produto", "Janela Entrega"}));
        QVERIFY(t.tabControlDataEntrega->documentMode());
        QCOMPARE(t.SpeedButton45->text(), QStringLiteral("Inclui Exceção"));
        QCOMPARE(t.SpeedButton46->text(), QStringLiteral("Exclui Exceção"));
        QStringList titles;
        for (int c = 0; c < t.cxGridDataEntregaPedido->model()->columnCount(); ++c)
            titles << t.cxGridDataEntregaPedido->model()->headerData(c, Qt::Horizontal).toString();
        // The two long titles are not the same text: the first has two spaces between "ou" and
        // "Igual", the second has one. The comparison is exact.
        QCOMPARE(titles,
                 (QStringList{"Dia Semana", "Até Horário",
                              "Data Entrega Maior ou  Igual Data Emissão mais 'n' dias", "Após Horário",
                              "Data Entrega Maior ou Igual Data Emissão mais 'n' dias"}));
        // Only the cut-off hour and the first days can be typed.
        QList<bool> editable;
        for (int c = 0; c < 5; ++c)
            editable << bool(
                t.cxGridDataEntregaPedido->model()->flags(t.cxGridDataEntregaPedido->model()->index(0, c)) &
                Qt::ItemIsEditable);
        // The last two columns are closed because they follow the typed ones: the later hour
        // repeats the cut-off hour, and the later days are the first days plus one.
        QCOMPARE(editable, (QList<bool>{false, true, true, false, false}));
        for (const char* name :
             {"cxDBCheckBox1", "btnAdicionarExcecaoRegiaoVenda", "btnExcluirExcecaoRegiaoVenda",
              "tabControlDataEntrega", "cxGridDataEntregaPedido", "SpeedButton45", "SpeedButton46"})
            QVERIFY2(e->findChild<QWidget*>(QString::fromLatin1(name)), name);
        // The designed controls replace the plain ones.
        for (const char* column : {"VALIDAR_DATA_ENTREGA_PEDIDO", "TIPO_VALIDACAO_DATA_ENTREGA",
                                   "DIAS_MAXIMO_ENTREGA", "TIPO_DIAS_MAXIMO_ENTREGA"})
            QVERIFY2(!e->findChild<QWidget*>(QStringLiteral("Catalogue_") + QLatin1String(column)), column);
        // The general week of company 1, as stored, under "Geral".
        QCOMPARE(tabCaptions(t.tabControlDataEntrega), QStringList{"Geral"});
        QCOMPARE(t.Q_TabelaHorariosDataEntrega.rowCount(), 7);
        QCOMPARE(t.Q_TabelaHorariosDataEntrega
                     .valueAt(6, t.Q_TabelaHorariosDataEntrega.fieldIndex("DESCRICAO_SEMANA"))
                     .toString(),
                 QStringLiteral("Sábado"));
        QCOMPARE(t.cxGridDataEntregaPedido->model()->index(6, 1).data().toString(), QStringLiteral("11:00"));
        QVERIFY(t.rgTipoValidacaoDataEntrega->isEnabled());
        // The selected tab is "Geral", and the general week cannot be deleted with this button; it
        // opens up only on an exception's tab.
        QVERIFY(!t.btnExcluirExcecaoRegiaoVenda->isEnabled());
        // Focusing the switch selects its tabs.
        e->PageControl1->setCurrentIndex(0);
        // The editor was first moved to page 0, so this call has to change the page itself. A
        // widget counts as visible only when all its parents are, which makes the next check cover
        // the pages around the switch.
        e->focusColumn(QStringLiteral("VALIDAR_DATA_ENTREGA_PEDIDO"));
        QVERIFY(t.cxDBCheckBox1->isVisible());
    }

    // The setting is stored before the editor opens, so this is the state as loaded, not the
    // result of unticking. Only the view is closed: the grid has no rows while the seven stored
    // ones are still there.
    void switchedOffRowShowsNothing() {
        storeSetting(QStringLiteral("VALIDAR_DATA_ENTREGA_PEDIDO = 0"), 1);
        auto e = m_f->openEditor(1);
        auto& t = tab(*e);
        QVERIFY(!t.cxDBCheckBox1->isChecked());
        QVERIFY(!t.btnAdicionarExcecaoRegiaoVenda->isEnabled());
        QVERIFY(!t.btnExcluirExcecaoRegiaoVenda->isEnabled());
        QVERIFY(!t.tabControlDataEntrega->isEnabled());
        QVERIFY(!t.Q_TabelaHorariosDataEntrega.isOpen());
        QCOMPARE(t.cxGridDataEntregaPedido->model()->rowCount(), 0);
        // The stored week is kept while the check is off.
        QCOMPARE(count(QStringLiteral("CODIGO_EMPRESA = 1")), 7);
    }

    void tickingStoresTheDefaultWeekOnce() {
        pvtest::MessageScript messages;
        storeSetting(QStringLiteral("VALIDAR_DATA_ENTREGA_PEDIDO = 0"), 2);
        auto e = m_f->openEditor(2);
        auto& t = tab(*e);
        // Company 2 starts without a single row, so whatever is counted after the click was
        // written by the click.
        QCOMPARE(count(QStringLiteral("CODIGO_EMPRESA = 2")), 0);
        t.cxDBCheckBox1->click();
        // The first check compares the days and hours of the rows without a region; the count
        // after it shows that no other row was written for the company.
        QCOMPARE(week(2, QStringLiteral("SEQUENCIAL_REGIAO_VENDA IS NULL")), defaultWeek());
        QCOMPARE(count(QStringLiteral("CODIGO_EMPRESA = 2")), 7);
        QCOMPARE(tabCaptions(t.tabControlDataEntrega), QStringList{"Geral"});
        QVERIFY(t.tabControlDataEntrega->isEnabled());
        QVERIFY(t.btnAdicionarExcecaoRegiaoVenda->isEnabled());
        QCOMPARE(t.cxGridDataEntregaPedido->model()->rowCount(), 7);
        QCOMPARE(t.cxGridDataEntregaPedido->model()->index(0, 1).data().toString(), QStringLiteral("17:00"));
        QCOMPARE(t.cxGridDataEntregaPedido->model()->index(6, 4).data().toInt(), 3);
        // Written at once: another session sees the rows although the record is not saved.
        QVERIFY(e->MainTable->isEditing());
        // Off without the question (the row is read in), then on again: no second week.
        e->MainTable->setValue(QStringLiteral("VALIDAR_DATA_ENTREGA_PEDIDO"), 0);
        QVERIFY(!t.cxDBCheckBox1->isChecked());
        // Ticking has to look for a stored week before writing one. Without that, the second tick
        // would bring the count to 14.
        t.cxDBCheckBox1->click();
        QCOMPARE(count(QStringLiteral("CODIGO_EMPRESA = 2")), 7);
        QVERIFY(messages->shown.isEmpty());
    }

    // Company 1 has 14 rows here, its general week and the one for region 11, and all must go.
    // Company 2 gets an exception of its own to show that the delete is limited to the editor's
    // company.
    void untickingAndAnsweringYesDeletesEveryWeek() {
        pvtest::MessageScript messages;
        storeException(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), 11);
        storeException(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), 21, 2);
        auto e = m_f->openEditor(1);
        auto& t = tab(*e);
        QCOMPARE(t.tabControlDataEntrega->count(), 2);
        // The kind of exception is locked as long as one exists, so the second tab and the
        // disabled group go together.
        QVERIFY(!t.rgTipoValidacaoDataEntrega->isEnabled());
        // The answer is queued before the click because the question is asked, and answered, while
        // the click is still being handled.
        messages->answers = {host::MessageAnswer::Yes};
        t.cxDBCheckBox1->click();
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].text, kSwitchOffQuestion);
        QCOMPARE(messages->shown[0].kind, host::MessageKind::Warning);
        QCOMPARE(messages->shown[0].buttons, host::MessageButtons::YesNo);
        QCOMPARE(count(QStringLiteral("CODIGO_EMPRESA = 1")), 0);
        // Another company's weeks stay.
        QCOMPARE(count(QStringLiteral("CODIGO_EMPRESA = 2")), 7);
        // Even the "Geral" tab goes, unlike after the deletion of a single exception, which leaves
        // it in place.
        QCOMPARE(t.tabControlDataEntrega->count(), 0);
        QVERIFY(!t.rgTipoValidacaoDataEntrega->isEnabled());
        QVERIFY(!t.btnAdicionarExcecaoRegiaoVenda->isEnabled());
        QVERIFY(!t.tabControlDataEntrega->isEnabled());
        QVERIFY(!t.Q_TabelaHorariosDataEntrega.isOpen());
        QCOMPARE(e->MainTable->asInteger(QStringLiteral("VALIDAR_DATA_ENTREGA_PEDIDO")), 0);
    }

    // The two cases differ in the record's state, Edit or Insert. Undoing the tick must not cancel
    // the record in either of them.
    void answeringNoKeepsTheRowAndTheWeeks_data() {
        QTest::addColumn<int>("company"); // 0: a new row
        QTest::newRow("existing row") << 1;
        QTest::newRow("new row") << 0;
    }
    void answeringNoKeepsTheRowAndTheWeeks() {
        QFETCH(int, company);
        pvtest::MessageScript messages;
        // Company 6 has to be the active one before a new row is opened, since openEditor(0) names
        // no company of its own.
        if (company == 0)
            m_f->login(6); // the company without a parameters row
        auto e = m_f->openEditor(company);
        auto& t = tab(*e);
        const db::RecordState state = e->MainTable->state();
        QCOMPARE(state, company ? db::RecordState::Edit : db::RecordState::Insert);
        // The company under which the weeks are stored: for the new row it is 6, not the 0 used to
        // ask for one.
        const int stored = company ? 1 : 6;
        // A new row: on first, which stores its week.
        if (t.cxDBCheckBox1->isChecked() && count(QStringLiteral("CODIGO_EMPRESA = %1").arg(stored)) == 0)
            t.cxDBCheckBox1->click();
        // Whatever state the box was in at the start, both cases go on from here with it ticked
        // and seven rows stored.
        if (!t.cxDBCheckBox1->isChecked())
            t.cxDBCheckBox1->click();
        QCOMPARE(count(QStringLiteral("CODIGO_EMPRESA = %1").arg(stored)), 7);
        // Another unsaved change of the row.
        t.edtDiasMaximoEntrega->setText(QStringLiteral("33"));
        // The text reaches the record on commit(), and the value 33 is looked for there after the
        // question.
        t.edtDiasMaximoEntrega->commit();
        messages->answers = {host::MessageAnswer::No};
        t.cxDBCheckBox1->click();
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].text, kSwitchOffQuestion);
        QVERIFY(t.cxDBCheckBox1->isChecked());
        // No takes back the tick and nothing else. Had the editor cancelled the whole record to
        // restore the switch, the state would have changed and the 33 typed before would be gone.
        QCOMPARE(e->MainTable->state(), state);
        QCOMPARE(e->MainTable->asInteger(QStringLiteral("VALIDAR_DATA_ENTREGA_PEDIDO")), 1);
        QCOMPARE(e->MainTable->asInteger(QStringLiteral("DIAS_MAXIMO_ENTREGA")), 33);
        // For the new row the week is in the database although the parameters row itself is not
        // stored yet.
        QCOMPARE(count(QStringLiteral("CODIGO_EMPRESA = %1").arg(stored)), 7);
        QCOMPARE(t.tabControlDataEntrega->count(), 1);
        QVERIFY(t.Q_TabelaHorariosDataEntrega.isOpen());
    }

    void typedHourAndDaysAreStoredForBothHalves() {
        pvtest::MessageScript messages;
        auto e = m_f->openEditor(1);
        // Focus and cell editors need a window that is really on screen, so the keys are sent only
        // after it is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(e.get()));
        auto& t = tab(*e);
        framework::DBGrid* grid = t.cxGridDataEntregaPedido;
        // Brings up the pages that hold the grid, as a cell on a hidden page could not take the
        // focus.
        editor::EditorTabs::reveal(grid);
        // Monday: 18:30, Tab, 3 days, Enter.
        QLineEdit* hour = openCell(grid, 1, 1);
        QVERIFY(hour);
        // Only the digits are typed; the colon belongs to the field's mask, as the displayed text
        // shows.
        QTest::keyClicks(hour, QStringLiteral("1830"));
        QCOMPARE(hour->displayText(), QStringLiteral("18:30"));
        QTest::keyClick(hour, Qt::Key_Tab);
        settle();
        // The days cell takes whole numbers.
        auto* days = qobject_cast<QLineEdit*>(grid->indexWidget(grid->model()->index(1, 2)));
        QVERIFY(days);
        // Without the selection the 3 would be added to the 1 already there, giving a two-digit
        // number.
        days->selectAll();
        QTest::keyClicks(days, QStringLiteral("3"));
        QTest::keyClick(days, Qt::Key_Return);
        settle();
        // Return on the last open column posts the row, so the record set is back to browsing
        // before the database is read.
        QVERIFY(!t.Q_TabelaHorariosDataEntrega.isEditing());
        QStringList expected = defaultWeek();
        // The typed 18:30 and 3 also fill the second half: the same hour, and 3 + 1 = 4 days.
        expected[1] = QStringLiteral("2 18:30 3 18:30 4");
        QCOMPARE(week(1, QStringLiteral("SEQUENCIAL_REGIAO_VENDA IS NULL")), expected);
        QCOMPARE(grid->model()->index(1, 3).data().toString(), QStringLiteral("18:30"));
        QCOMPARE(grid->model()->index(1, 4).data().toInt(), 4);
        QVERIFY(messages->shown.isEmpty());
    }

    void changingTabStoresTheTypedRow() {
        pvtest::MessageScript messages;
        storeException(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), 11);
        auto e = m_f->openEditor(1);
        QVERIFY(QTest::qWaitForWindowExposed(e.get()));
        auto& t = tab(*e);
        framework::DBGrid* grid = t.cxGridDataEntregaPedido;
        editor::EditorTabs::reveal(grid);
        // Typed, not yet posted: the cell is left for the strip.
        QLineEdit* hour = openCell(grid, 0, 1);
        QVERIFY(hour);
        QTest::keyClicks(hour, QStringLiteral("0915"));
        // Moving the focus closes the cell and puts 09:15 into the record set, but does not post
        // it. That is the state the test needs: edited in memory, not yet in the database.
        t.tabControlDataEntrega->setFocus();
        settle();
        QVERIFY(t.Q_TabelaHorariosDataEntrega.isEditing());
        // The pending row must be posted before the week of the other tab is loaded into the same
        // record set, or the typed hour would be lost.
        t.tabControlDataEntrega->setCurrentIndex(1);
        QVERIFY(messages->shown.isEmpty());
        // value(0) gives an empty string for an empty list, so a vanished week fails the
        // comparison instead of stopping the program.
        QCOMPARE(week(1, QStringLiteral("SEQUENCIAL_REGIAO_VENDA IS NULL")).value(0),
                 QStringLiteral("1 09:15 1 09:15 2"));
        QCOMPARE(t.Q_TabelaHorariosDataEntrega.asInteger(QStringLiteral("SEQUENCIAL_REGIAO_VENDA")), 11);
    }

    void typedHourIsChecked_data() {
        QTest::addColumn<QString>("keys"); // "|" moves the cursor one position right
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("stored"); // empty when refused
        QTest::newRow("24:00") << "2400"
                               << "24:00"
                               << "";
        QTest::newRow("12:60") << "1260"
                               << "12:60"
                               << "";
        // Each blank counts as a 0 in its own place: "7_:3_" is read as 70:30, and 70 is past the
        // last hour, 23.
        QTest::newRow("blanks read as 0, past 23") << "7|3"
                                                   << "7_:3_"
                                                   << "";
        // The same reading gives 10:30 here, which is a valid time and is stored.
        QTest::newRow("blanks read as 0") << "1|3"
                                          << "1_:3_"
                                          << "10:30";
        QTest::newRow("last minute") << "2359"
                                     << "23:59"
                                     << "23:59";
    }
    void typedHourIsChecked() {
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        pvtest::MessageScript messages;
        auto e = m_f->openEditor(1);
        QVERIFY(QTest::qWaitForWindowExposed(e.get()));
        auto& t = tab(*e);
        framework::DBGrid* grid = t.cxGridDataEntregaPedido;
        editor::EditorTabs::reveal(grid);
        QLineEdit* hour = openCell(grid, 3, 1);
        QVERIFY(hour);
        // Keys go one at a time because the cursor move has to fall between two digits; it is what
        // leaves a blank in the mask.
        for (const QChar c : keys) {
            if (c == u'|')
                QTest::keyClick(hour, Qt::Key_Right);
            else
                QTest::keyClick(hour, c.toLatin1());
        }
        // Checked before Return: the field itself lets 24:00 and 12:60 be typed, so the refusal
        // comes from the check made when the cell is closed.
        QCOMPARE(hour->displayText(), shown);
        QTest::keyClick(hour, Qt::Key_Return);
        settle();
        QStringList expected = defaultWeek();
        if (stored.isEmpty()) {
            QCOMPARE(messages->shown.size(), 1);
            QCOMPARE(messages->shown[0].text, kHourMessage);
            QCOMPARE(messages->shown[0].kind, host::MessageKind::Error);
            // The cell opens again with what was typed; nothing reached the row.
            QVERIFY(!t.Q_TabelaHorariosDataEntrega.isEditing());
            auto* again = qobject_cast<QLineEdit*>(grid->indexWidget(grid->model()->index(3, 1)));
            QVERIFY(again);
            QCOMPARE(again->displayText(), shown);
        } else {
            QVERIFY(messages->shown.isEmpty());
            // Only Wednesday changes, and its later hour follows: "1030" would give "4 10:30 1
            // 10:30 2", with the days as they were.
            expected[3] = QStringLiteral("4 %1 1 %1 2").arg(stored);
        }
        // The whole week is compared in both cases, so a refused hour must leave all seven days
        // alone and an accepted one the other six.
        QCOMPARE(week(1, QStringLiteral("SEQUENCIAL_REGIAO_VENDA IS NULL")), expected);
    }

    // The statements are compared literally, runs of spaces included. Each leaves out what already
    // has an exception for the company, so the same one cannot be picked twice.
    void addingAnExceptionCopiesTheGeneralWeek_data() {
        QTest::addColumn<int>("kind");      // item of "Forma de Exceção"
        QTest::addColumn<QVariant>("code"); // what the search returns
        QTest::addColumn<QString>("scope"); // the stored scope
        QTest::addColumn<QString>("statement");
        QTest::newRow("sales region")
            << 0 << QVariant(12) << "SEQUENCIAL_REGIAO_VENDA = 12"
            << "SELECT RV.SEQUENCIAL_REGIAO_VENDA \"Código\",        RV.NOME \"Descrição\"   FROM "
               "VORDA_FIN.REGIAO_VENDA "
               "RV  WHERE RV.CODIGO_EMPRESA =  1   AND NOT EXISTS (SELECT 1                      FROM "
               "VORDA_VEN.PARAMETROS_DT_ENTREGA_PED P                     WHERE P.CODIGO_EMPRESA = "
               "RV.CODIGO_EMPRESA   "
               "                    AND P.SEQUENCIAL_REGIAO_VENDA = RV.SEQUENCIAL_REGIAO_VENDA)   ORDER BY "
               "RV.NOME ASC ";
        // The search returns the line's code, 30, but the weeks are stored under its key, 3. This
        // row fails if the code is written straight into the scope column.
        QTest::newRow("product line, by its code")
            << 1 << QVariant(30) << "SEQUENCIAL_LINHA = 3"
            << "SELECT L.CODIGO_LINHA \"Código\",        L.DESCRICAO  \"Descrição\"   FROM VORDA_VEN.LINHA L "
               " WHERE NOT "
               "EXISTS (SELECT 1                      FROM VORDA_VEN.PARAMETROS_DT_ENTREGA_PED P             "
               "        "
               "WHERE P.CODIGO_EMPRESA = 1                      AND P.SEQUENCIAL_LINHA = L.SEQUENCIAL_LINHA "
               ")   ORDER BY "
               "L.DESCRICAO  ASC ";
        // Only active windows are offered, and here the value returned is the key itself.
        QTest::newRow("delivery window")
            << 2 << QVariant(2) << "ID_JANELA_ENTREGA = 2"
            << "SELECT J.ID_JANELA_ENTREGA \"Código\",        J.DESCRICAO \"Descrição\"   FROM "
               "VORDA_VEN.JANELA_ENTREGA J  "
               "WHERE J.ATIVO = 1   AND NOT EXISTS (SELECT 1                      FROM "
               "VORDA_VEN.PARAMETROS_DT_ENTREGA_PED P                     WHERE P.CODIGO_EMPRESA = 1         "
               "             "
               "AND P.ID_JANELA_ENTREGA = J.ID_JANELA_ENTREGA)   ORDER BY J.DESCRICAO ASC ";
    }
    void addingAnExceptionCopiesTheGeneralWeek() {
        QFETCH(int, kind);
        QFETCH(QVariant, code);
        QFETCH(QString, scope);
        QFETCH(QString, statement);
        pvtest::MessageScript messages;
        // The general week differs from the default, so the copy is seen to be a copy.
        conn().execute(QStringLiteral("UPDATE VORDA_VEN.PARAMETROS_DT_ENTREGA_PED SET ATE_NUMERO_DIAS = 5, "
                                      "APOS_NUMERO_DIAS = 6 WHERE CODIGO_EMPRESA = 1 AND DIA_SEMANA = 4"));
        auto e = m_f->openEditor(1);
        auto& t = tab(*e);
        // The kind is chosen first because it decides which search opens and which scope column
        // the copies get.
        t.rgTipoValidacaoDataEntrega->setItemIndex(kind);
        // An unsaved change of the row goes with the save before the exception.
        t.edtDiasMaximoEntrega->setText(QStringLiteral("44"));
        t.edtDiasMaximoEntrega->commit();
        framework::ScriptedSearch search;
        search.pickValue(code);
        // One click does the whole chain: the record is saved, the search opens, and the general
        // week is copied for the chosen code. The checks below follow those steps in turn.
        t.btnAdicionarExcecaoRegiaoVenda->click();
        QCOMPARE(search.searches().size(), 1);
        const auto& s = search.searches()[0];
        QCOMPARE(s.sql, statement);
        // Columns are counted from 1: the result is the code in the first one, while the search
        // starts on the description in the second.
        QCOMPARE(s.resultField, 1);
        QCOMPARE(s.defaultOperator, 2);
        QCOMPARE(s.defaultField, 2);
        QCOMPARE(s.style, pgWordSearch);
        QVERIFY(messages->shown.isEmpty());
        QCOMPARE(m_f->stored(QStringLiteral("DIAS_MAXIMO_ENTREGA"), 1).toInt(), 44);
        QCOMPARE(m_f->stored(QStringLiteral("TIPO_VALIDACAO_DATA_ENTREGA"), 1).toString(),
                 (QStringList{"R", "L", "J"}[kind]));
        // The save in the middle must leave the record open for editing, as the user is still in
        // the same editor.
        QCOMPARE(e->MainTable->state(), db::RecordState::Edit);
        // All three scope columns are tested here. With only the region excluded, the week of a
        // line or window just added would be counted as general and give 14 rows.
        const QStringList general =
            week(1, QStringLiteral("SEQUENCIAL_REGIAO_VENDA IS NULL AND SEQUENCIAL_LINHA IS "
                                   "NULL AND ID_JANELA_ENTREGA IS NULL"));
        QCOMPARE(general.size(), 7);
        QCOMPARE(week(1, scope), general);
        // Only one scope column is set on the copies.
        QCOMPARE(count(QStringLiteral("CODIGO_EMPRESA = 1 AND ") + scope +
                       QStringLiteral(
                           " AND (CASE WHEN SEQUENCIAL_REGIAO_VENDA IS NULL THEN 0 ELSE 1 END + CASE WHEN "
                           "SEQUENCIAL_LINHA IS NULL THEN 0 ELSE 1 END + CASE WHEN ID_JANELA_ENTREGA IS "
                           "NULL THEN 0 ELSE 1 END) = 1")),
                 7);
        // The new exception is the selected tab, and the kind is locked.
        QCOMPARE(t.tabControlDataEntrega->count(), 2);
        QCOMPARE(t.tabControlDataEntrega->currentIndex(), 1);
        QCOMPARE(t.Q_TabelaHorariosDataEntrega.rowCount(), 7);
        // Row 3 is Wednesday, whose days were changed to 5 above; the default would show 1.
        QCOMPARE(t.cxGridDataEntregaPedido->model()->index(3, 2).data().toInt(), 5);
        QVERIFY(!t.rgTipoValidacaoDataEntrega->isEnabled());
        QVERIFY(t.btnExcluirExcecaoRegiaoVenda->isEnabled());
        // Back on "Geral": the general week, and no deleting.
        t.tabControlDataEntrega->setCurrentIndex(0);
        QCOMPARE(t.Q_TabelaHorariosDataEntrega.rowCount(), 7);
        QVERIFY(t.Q_TabelaHorariosDataEntrega.isNull(QStringLiteral("SEQUENCIAL_REGIAO_VENDA")));
        QVERIFY(t.Q_TabelaHorariosDataEntrega.isNull(QStringLiteral("SEQUENCIAL_LINHA")));
        QVERIFY(!t.btnExcluirExcecaoRegiaoVenda->isEnabled());
    }

    void addingWithoutGeneralWeekOrChoiceAddsNothing() {
        pvtest::MessageScript messages;
        auto e = m_f->openEditor(1);
        auto& t = tab(*e);
        t.rgTipoValidacaoDataEntrega->setItemIndex(0);
        {
            framework::ScriptedSearch search;
            search.cancel();
            t.btnAdicionarExcecaoRegiaoVenda->click();
            // One search was opened, so it was the cancelled choice that stopped the copy and not
            // an earlier step.
            QCOMPARE(search.searches().size(), 1);
        }
        QCOMPARE(count(QStringLiteral("CODIGO_EMPRESA = 1")), 7);
        // The general week is deleted behind the open editor, so its tab is still there while the
        // rows to copy are gone.
        conn().execute(
            QStringLiteral("DELETE FROM VORDA_VEN.PARAMETROS_DT_ENTREGA_PED WHERE CODIGO_EMPRESA = 1"));
        framework::ScriptedSearch search;
        search.pickValue(11);
        t.btnAdicionarExcecaoRegiaoVenda->click();
        // Copying from no rows adds none, and no tab or lock may be left behind for region 11.
        QCOMPARE(count(QStringLiteral("CODIGO_EMPRESA = 1")), 0);
        QCOMPARE(tabCaptions(t.tabControlDataEntrega), QStringList{"Geral"});
        QVERIFY(t.rgTipoValidacaoDataEntrega->isEnabled());
        QVERIFY(messages->shown.isEmpty());
    }

    void addingOnARefusedRowStoresNothing() {
        pvtest::MessageScript messages;
        auto e = m_f->openEditor(1);
        auto& t = tab(*e);
        // A limit switched on with 0 days breaks a rule of the record's own validation, so the
        // save that comes before the search is refused.
        e->MainTable->setValue(QStringLiteral("LIMITA_DATA_ROMANEIO"), 1);
        e->MainTable->setValue(QStringLiteral("DIAS_DATA_ROMANEIO"), 0);
        t.edtDiasMaximoEntrega->setText(QStringLiteral("55"));
        t.edtDiasMaximoEntrega->commit();
        framework::ScriptedSearch search;
        search.pickValue(11);
        t.btnAdicionarExcecaoRegiaoVenda->click();
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].text,
                 QStringLiteral(
                     "Verifique! a Quantidade de Dias para Limitar a Data do Romaneio deve ser maior que 0"));
        // The search never opened: the save comes first, and the choice scripted above is left
        // unused.
        QCOMPARE(search.searches().size(), 0);
        QCOMPARE(count(QStringLiteral("CODIGO_EMPRESA = 1")), 7);
        QVERIFY(m_f->stored(QStringLiteral("DIAS_MAXIMO_ENTREGA"), 1).toInt() != 55);
        // After the refusal the user keeps editing with the 55 still in the record, while the
        // stored row does not have it.
        QCOMPARE(e->MainTable->state(), db::RecordState::Edit);
        QCOMPARE(e->MainTable->asInteger(QStringLiteral("DIAS_MAXIMO_ENTREGA")), 55);
        QCOMPARE(t.tabControlDataEntrega->count(), 1);
    }

    void deletingAnException_data() {
        QTest::addColumn<host::MessageAnswer>("answer");
        QTest::newRow("yes") << host::MessageAnswer::Yes;
        QTest::newRow("no") << host::MessageAnswer::No;
    }
    void deletingAnException() {
        QFETCH(host::MessageAnswer, answer);
        pvtest::MessageScript messages;
        storeException(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), 11);
        storeException(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), 12);
        // The tab and the question both show the region's name, so it is read from the database
        // instead of being written into the test.
        const QString name =
            single(
                QStringLiteral("SELECT NOME FROM VORDA_FIN.REGIAO_VENDA WHERE SEQUENCIAL_REGIAO_VENDA = 11"))
                .toString();
        auto e = m_f->openEditor(1);
        auto& t = tab(*e);
        t.rgTipoValidacaoDataEntrega->setItemIndex(0); // locked: the kind stays
        QCOMPARE(e->MainTable->asString(QStringLiteral("TIPO_VALIDACAO_DATA_ENTREGA")), QStringLiteral("R"));
        QCOMPARE(t.tabControlDataEntrega->count(), 3);
        // indexOf() gives -1 for a caption that is not there, and 0 is "Geral", so only a position
        // above 0 is an exception's tab.
        const int at = tabCaptions(t.tabControlDataEntrega).indexOf(name);
        QVERIFY(at > 0);
        t.tabControlDataEntrega->setCurrentIndex(at);
        QCOMPARE(t.Q_TabelaHorariosDataEntrega.asInteger(QStringLiteral("SEQUENCIAL_REGIAO_VENDA")), 11);
        messages->answers = {answer};
        t.btnExcluirExcecaoRegiaoVenda->click();
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].text, QStringLiteral("Deseja excluir a Exceção por Região de Venda (") +
                                              name + QStringLiteral(")?"));
        QCOMPARE(messages->shown[0].kind, host::MessageKind::Confirmation);
        QCOMPARE(messages->shown[0].buttons, host::MessageButtons::YesNo);
        const bool yes = answer == host::MessageAnswer::Yes;
        // With Yes only the seven rows of region 11 go; region 12 and the general week are counted
        // to show the delete is limited to the selected tab.
        QCOMPARE(count(QStringLiteral("SEQUENCIAL_REGIAO_VENDA = 11")), yes ? 0 : 7);
        QCOMPARE(count(QStringLiteral("SEQUENCIAL_REGIAO_VENDA = 12")), 7);
        QCOMPARE(count(QStringLiteral("CODIGO_EMPRESA = 1 AND SEQUENCIAL_REGIAO_VENDA IS NULL")), 7);
        QCOMPARE(t.tabControlDataEntrega->count(), yes ? 2 : 3);
        // After a deletion the first tab is selected, since the old position may now belong to
        // another exception; after No the selection stays where it was.
        QCOMPARE(t.tabControlDataEntrega->currentIndex(), yes ? 0 : at);
    }

    void tabsFollowKindThenName() {
        // Stored data may hold exceptions of several kinds.
        storeException(QStringLiteral("ID_JANELA_ENTREGA"), 2);
        storeException(QStringLiteral("SEQUENCIAL_LINHA"), 3);
        storeException(QStringLiteral("SEQUENCIAL_LINHA"), 1);
        storeException(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), 11);
        storeException(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), 12);
        storeException(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), 21, 2); // another company's
        const auto regionName = [this](int key) {
            return single(QStringLiteral(
                              "SELECT NOME FROM VORDA_FIN.REGIAO_VENDA WHERE SEQUENCIAL_REGIAO_VENDA = %1")
                              .arg(key))
                .toString();
        };
        QStringList regions{regionName(11), regionName(12)};
        regions.sort();
        auto e = m_f->openEditor(1);
        auto& t = tab(*e);
        // "Geral" comes first, then regions, lines and windows, each group sorted by name. Region
        // 21 belongs to company 2 and must not appear.
        QCOMPARE(tabCaptions(t.tabControlDataEntrega),
                 (QStringList{"Geral"} + regions + QStringList{"Aves", "Bovinos", "Tarde (12h às 18h)"}));
        QVERIFY(!t.rgTipoValidacaoDataEntrega->isEnabled());
    }

    void exemptUsers() {
        pvtest::MessageScript messages;
        auto e = m_f->openEditor(1);
        auto& t = tab(*e);
        db::RecordSet& users = *e->childSet(QStringLiteral("Q_ExcecoesUsuarioDataEntrega"));
        QCOMPARE(users.rowCount(), 1);
        QStringList offered;
        {
            framework::ScriptedSearch search;
            // Besides choosing the user, the script copies the values the search offered into the
            // list, which is checked further down.
            search.pickValue(QStringLiteral("JSILVA"), &offered);
            t.SpeedButton45->click();
            QCOMPARE(search.searches().size(), 1);
            const auto& s = search.searches()[0];
            QCOMPARE(s.sql,
                     QStringLiteral(
                         "SELECT F.USERNAME \"Usuário\" FROM VORDA_RH.FUNCIONARIO F WHERE F.USERNAME IS "
                         "NOT NULL   AND NOT EXISTS(SELECT 1 FROM VORDA_VEN.USUARIO_EXCECAO_DT_ENTREGA "
                         "PC WHERE PC.USUARIO = F.USERNAME AND PC.CODIGO_EMPRESA = 1)"));
            // The statement has a single column, so the result and the starting field are both 1.
            QCOMPARE(s.resultField, 1);
            QCOMPARE(s.defaultOperator, 1);
            QCOMPARE(s.defaultField, 1);
        }
        // The user already exempt for the company is not offered; users without a name neither.
        QVERIFY(!offered.contains(QString::fromLatin1(hostdb::kDemoAdmin)));
        QVERIFY(offered.contains(QStringLiteral("MSOUZA")));
        QVERIFY(!offered.contains(QString()));
        // Written at once, with a key from the sequence and the row's company.
        QCOMPARE(
            single(QStringLiteral(
                       "SELECT COUNT(*) FROM VORDA_VEN.USUARIO_EXCECAO_DT_ENTREGA WHERE "
                       "CODIGO_EMPRESA = 1 AND USUARIO = 'JSILVA' AND ID_USUARIO_EXCECAO_DT_ENTREGA > 1"))
                .toInt(),
            1);
        QCOMPARE(users.rowCount(), 2);
        QCOMPARE(t.cxGridExcecoesUsuario->model()->rowCount(), 2);
        QVERIFY(messages->shown.isEmpty());
        // Nothing chosen: nothing added.
        {
            framework::ScriptedSearch search;
            search.cancel();
            t.SpeedButton45->click();
        }
        QCOMPARE(users.rowCount(), 2);

        // Delete: No keeps the user, Yes deletes it at once.
        QVERIFY(users.locate(QStringLiteral("USUARIO"), QStringLiteral("JSILVA")));
        // The answers are used up in order: the first click gets No and the second gets Yes.
        messages->answers = {host::MessageAnswer::No, host::MessageAnswer::Yes};
        t.SpeedButton46->click();
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].text, QStringLiteral("Deseja excluir o registro?"));
        QCOMPARE(messages->shown[0].kind, host::MessageKind::Confirmation);
        QCOMPARE(users.rowCount(), 2);
        t.SpeedButton46->click();
        QCOMPARE(
            single(QStringLiteral("SELECT COUNT(*) FROM VORDA_VEN.USUARIO_EXCECAO_DT_ENTREGA WHERE USUARIO = "
                                  "'JSILVA'"))
                .toInt(),
            0);
        // Counted without a condition, to show that the exemption present at the start is still
        // there.
        QCOMPARE(single(QStringLiteral("SELECT COUNT(*) FROM VORDA_VEN.USUARIO_EXCECAO_DT_ENTREGA")).toInt(),
                 1);
        QCOMPARE(users.rowCount(), 1);
    }

    void readOnlyUserOnlyLooks() {
        pvtest::MessageScript messages;
        storeException(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), 11);
        m_f->login(QString::fromLatin1(hostdb::kDemoReadOnly), 1);
        // The checks have to run while the editor is open, so they are handed over as a script,
        // and the editor is started below by AlteraRegistro() instead of openEditor().
        ScriptedEditor e(m_f->list());
        e.script = [this](ScriptedEditor& s) {
            QVERIFY(s.isReadOnlyMode());
            auto& t = tab(s);
            for (QWidget* w : std::initializer_list<QWidget*>{
                     t.cxDBCheckBox1, t.btnAdicionarExcecaoRegiaoVenda, t.btnExcluirExcecaoRegiaoVenda,
                     t.rgTipoValidacaoDataEntrega, t.edtDiasMaximoEntrega, t.rgTipoDiasMaximoEntrega,
                     t.SpeedButton45, t.SpeedButton46})
                QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
            // The grid itself stays enabled, so a week can be selected and read; what is taken
            // away is each way of opening a cell.
            QCOMPARE(t.cxGridDataEntregaPedido->editTriggers(), QAbstractItemView::NoEditTriggers);
            // Looking at an exception still works, and does not unlock its delete button.
            QVERIFY(t.tabControlDataEntrega->isEnabled());
            t.tabControlDataEntrega->setCurrentIndex(1);
            QCOMPARE(t.Q_TabelaHorariosDataEntrega.asInteger(QStringLiteral("SEQUENCIAL_REGIAO_VENDA")), 11);
            // For other users, selecting an exception enables this button, so changing tab must
            // take the read-only mode into account again.
            QVERIFY(!t.btnExcluirExcecaoRegiaoVenda->isEnabled());
        };
        // Puts the list on company 1's row, the record that is then opened.
        m_f->table().locate(QStringLiteral("CODIGO_EMPRESA"), 1);
        e.AlteraRegistro(m_f->table());
        // A failed check inside the script returns only from the lambda, and a script that did not
        // run would check nothing, so the run itself is verified.
        QVERIFY(e.ran);
    }
};

// Supplies a main() with the application object that widgets need. The moc file is included after
// it because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestDataEntrega)
#include "test_dataentrega.moc"
