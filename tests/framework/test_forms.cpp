// The screen bases driven as a user would: the Enter rule, the list's button states and
// restrictions, the editor's save / close question / read-only mode / exit check / delete and
// title-click sorting, against a small editor over a child table of the fixture.
#include "framework/Abort.h"
#include "framework/BoundWidgets.h"
#include "framework/DetailGrid.h"
#include "framework/EntryGrid.h"
#include "framework/FieldExit.h"
#include "framework/SingleForm.h"

#include "db/DatabaseError.h"
#include "db/Query.h"
#include "db/RecordStore.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A small editor of a supplier-by-state row: state, supplier code (exit check refuses 999),
// a button that writes at once, a search button and a grid.
class SupplierEditor : public TCF_DetailGridXE {
public:
    // The child widgets are parented to ClientArea, so Qt frees them with the screen and the raw
    // pointers kept below need no delete.
    SupplierEditor() {
        auto* layout = new QVBoxLayout(ClientArea);
        uf = new framework::DBEdit(ClientArea);
        uf->setObjectName(QStringLiteral("E_UF"));
        fornecedor = new framework::DBEdit(ClientArea);
        fornecedor->setObjectName(QStringLiteral("E_Fornecedor"));
        adiciona = new QToolButton(ClientArea);
        adiciona->setObjectName(QStringLiteral("B_Adiciona"));
        // The mark is what lets read-only mode find this button. pesquisa is left unmarked, and
        // readOnlyUserCanOnlyClose expects it to stay enabled while adiciona goes grey.
        framework::markWrites(adiciona);
        pesquisa = new QToolButton(ClientArea);
        pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
        grid = new QTableView(ClientArea);
        grid->setObjectName(QStringLiteral("DBGrid1"));
        grid->setModel(new QStandardItemModel(2, 2, grid));
        // Set explicitly so that a test can see the value change to NoEditTriggers for a read-only
        // user and come back as DoubleClicked for a user with full rights.
        grid->setEditTriggers(QAbstractItemView::DoubleClicked);
        layout->addWidget(uf);
        layout->addWidget(fornecedor);
        layout->addWidget(adiciona);
        layout->addWidget(pesquisa);
        layout->addWidget(grid);
        // The screen puts the focus here each time its show step runs. closeQuestion checks this
        // after opening, and novoStoresFirst checks it again after B_Novo has started another
        // record.
        FirstTabField = uf;
        // The check reads the record, not the widget, so the typed text must already have been
        // handed to MainTable when it runs. It therefore also needs MainTable to be set. Abort
        // leaves by exception after the message, which stops whatever action asked for the check,
        // such as a save.
        framework::setExitCheck(fornecedor, [this] {
            if (MainTable->asInteger(QStringLiteral("CODIGO_FORNECEDOR")) == 999) {
                host::showMessage(host::MessageKind::Warning, QString(),
                                  QStringLiteral("Fornecedor não cadastrado!"));
                framework::Abort();
            }
        });
        setFormSize(500, 400);
    }
    // Call this before AlteraRegistro or NovoRegistro. It may be called again to point the same
    // screen at another record set, as the read-only test does when it changes users.
    void bind(db::RecordSet* rs) {
        uf->setDataSource(rs, QStringLiteral("UF"));
        fornecedor->setDataSource(rs, QStringLiteral("CODIGO_FORNECEDOR"));
    }
    // What the user does while the screen is up; the screen is closed afterwards if still open.
    std::function<void(SupplierEditor&)> script;
    // Counts the calls of showModal, so a test can prove that a refused insert or a delete never
    // put the screen up.
    int shows = 0;
    bool stillOpenAfterScript = false;

    // Replaces the modal wait with the script, run in line while the window is visible.
    // AlteraRegistro and NovoRegistro therefore come back only after the script has finished, and
    // the tests can check the outcome on the next line. A failing QVERIFY inside a script leaves
    // only that script, not the test function around it.
    int showModal() override {
        ++shows;
        show();
        activateWindow();
        // Focus changes and simulated keys need an active window. The result is dropped on
        // purpose: a window that never became active shows up through the focus checks in the
        // scripts.
        [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(this);
        if (script)
            script(*this);
        // Must be read before hide(), otherwise a screen that refused to close would look the same
        // as one that closed.
        stillOpenAfterScript = isVisible();
        hide();
        return 0;
    }
    framework::DBEdit* uf;
    framework::DBEdit* fornecedor;
    QToolButton* adiciona;
    QToolButton* pesquisa;
    QTableView* grid;
};

// Sends real key events instead of calling setText, so the field sees the change as user input.
// selectAll makes the text replace the old content, and setFocus takes the focus away from the
// previous field, as a user's click would.
void typeInto(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs them one by one. A slot whose
// name ends in _data supplies the rows for the slot of the same name, and init and cleanup
// surround every row, so no row sees the changes of another.
class TestForms : public QObject {
    Q_OBJECT

    std::unique_ptr<pvtest::TestDatabase> m_db;
    // Declared after m_db so that it is destroyed first, the same order that cleanup uses. The
    // session comes from the test database and must not outlive it.
    std::unique_ptr<TGlobal_Library> m_session;
    db::Connection& conn() { return m_session->DBXConnection; }

    // Opens the fixture rows of company 1 with the handlers a real screen would install. The
    // handlers are set before open() because afterOpen belongs to that call. The record set works
    // on the connection passed in, so callers declare their session before it and let it die
    // later.
    std::unique_ptr<db::RecordSet> openSuppliers(db::Connection& c) {
        auto rs = std::make_unique<db::RecordSet>(c);
        rs->setSql(QStringList{
            QStringLiteral("SELECT ID_PARAMETROS_FORNECEDOR_UF, CODIGO_EMPRESA, UF, CODIGO_FORNECEDOR"),
            QStringLiteral("  FROM VORDA_VEN.PARAMETROS_FORNECEDOR_UF"),
            QStringLiteral(" WHERE CODIGO_EMPRESA = 1")});
        rs->setUpdateTable(QStringLiteral("vorda_ven.parametros_fornecedor_uf"));
        rs->afterOpen = [](db::RecordSet& r) {
            db::SetFlagKey(r, {QStringLiteral("ID_PARAMETROS_FORNECEDOR_UF")});
        };
        // Fills what the user never types: the key from the sequence, and company 1, which keeps
        // the new row inside the WHERE clause above. The query uses the record set's own
        // connection, so it runs with the rights of the user under test.
        rs->afterInsert = [](db::RecordSet& r) {
            db::Query q(r.connection());
            q.add(QStringLiteral("SELECT VORDA_VEN.SEQ_PARAMETROS_FORNECEDOR_UF.NEXTVAL ID FROM DUAL"));
            q.open();
            r.setValue(QStringLiteral("ID_PARAMETROS_FORNECEDOR_UF"), q.value(QStringLiteral("ID")));
            r.setValue(QStringLiteral("CODIGO_EMPRESA"), 1);
        };
        // Throwing here stops the row from being stored. novoStoresFirst relies on it to make a
        // save fail and expects exactly this text in the message.
        rs->beforePost = [](db::RecordSet& r) {
            if (r.isNull(QStringLiteral("UF")))
                throw db::DatabaseError(QStringLiteral("Informe a UF."));
        };
        rs->open();
        return rs;
    }
    // Reads the table with a separate query instead of asking the record set under test, so it
    // shows what was really stored and not what is still pending. The fixed order by UF lets the
    // tests compare whole lists.
    QStringList storedStates() {
        db::Query q(conn());
        q.add(QStringLiteral("SELECT UF FROM VORDA_VEN.PARAMETROS_FORNECEDOR_UF ORDER BY UF"));
        q.open();
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << q.asString(QStringLiteral("UF"));
        return out;
    }
    // Returns a marker text when the state has no row, so a missing row cannot be mistaken for a
    // row with an empty code.
    QString storedSupplierOf(const QString& uf) {
        db::Query q(conn());
        q.add(QStringLiteral(
            "SELECT CODIGO_FORNECEDOR FROM VORDA_VEN.PARAMETROS_FORNECEDOR_UF WHERE UF = :UF"));
        q.setParam(QStringLiteral("UF"), uf);
        q.open();
        return q.isEmpty() ? QStringLiteral("<none>") : q.asString(QStringLiteral("CODIGO_FORNECEDOR"));
    }

private slots:
    // Builds a new database for each test row and replaces the table's content with three known
    // rows. They are inserted as SP, MG, PR, which is not alphabetical, while the supplier codes
    // 2001 to 2003 rise in that order. cliqueTitulo needs this difference to tell a sort by UF
    // from a sort by code.
    void init() {
        m_db = std::make_unique<pvtest::TestDatabase>();
        m_session = m_db->session();
        conn().execute(QStringLiteral("DELETE FROM VORDA_VEN.PARAMETROS_FORNECEDOR_UF"));
        conn().execute(
            QStringLiteral("INSERT INTO VORDA_VEN.PARAMETROS_FORNECEDOR_UF VALUES (10, 1, 'SP', 2001)"));
        conn().execute(
            QStringLiteral("INSERT INTO VORDA_VEN.PARAMETROS_FORNECEDOR_UF VALUES (11, 1, 'MG', 2002)"));
        conn().execute(
            QStringLiteral("INSERT INTO VORDA_VEN.PARAMETROS_FORNECEDOR_UF VALUES (12, 1, 'PR', 2003)"));
    }
    // The session goes first because it was handed out by the database object.
    void cleanup() {
        m_session.reset();
        m_db.reset();
    }

    // The single-purpose screen closes from its button and from Ctrl+F4; its search entries stay out.
    void singleFormCloses_data() {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("&Sair") << false;
        QTest::newRow("Ctrl+F4") << true;
    }
    void singleFormCloses() {
        QFETCH(bool, byKey);
        TCF_Consult_FormXE form;
        auto* edit = new QLineEdit(form.ClientArea);
        (new QVBoxLayout(form.ClientArea))->addWidget(edit);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QCOMPARE(form.B_Sair->text(), QStringLiteral("&Sair"));
        QCOMPARE(form.B_Sair->toolTip(), QStringLiteral("Fechar a janela"));
        // The actions must be disabled as well as hidden: LimparFiltro1 keeps its F10 shortcut, as
        // checked below, and being disabled keeps that key from firing it.
        for (QAction* hidden : {form.Localizar1, form.LimparFiltro1}) {
            QVERIFY(!hidden->isVisible());
            QVERIFY(!hidden->isEnabled());
        }
        QCOMPARE(form.LimparFiltro1->shortcut(), QKeySequence(Qt::Key_F10));
        // With the focus in a child field, Ctrl+F4 has to work from there, as it would while the
        // user is typing.
        edit->setFocus();
        if (byKey)
            QTest::keyClick(edit, Qt::Key_F4, Qt::ControlModifier);
        else
            form.B_Sair->click();
        // Polls while events are processed, so the test also passes when the close is carried out
        // later from the event loop.
        QTRY_VERIFY(!form.isVisible());
    }

    // Each row presses Enter once in the widget named by start. gridColumnAfter always refers to
    // the classic grid: it begins in column 2 and changes to 0 only when Enter was pressed in that
    // grid. memoAfter shows whether the key reached the memo as a line break.
    void enterKey_data() {
        QTest::addColumn<bool>("editor");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("focusAfter");
        QTest::addColumn<int>("gridColumnAfter");
        QTest::addColumn<QString>("memoAfter");
        // The classic grid starts in its last column of row 1.
        QTest::newRow("base: edit to next field") << false << "first"
                                                  << "second" << 2 << "x";
        QTest::newRow("base: classic grid wraps, same row") << false << "classic"
                                                            << "classic" << 0 << "x";
        QTest::newRow("base: memo moves on, no line break") << false << "memo"
                                                            << "modern" << 2 << "x";
        QTest::newRow("editor: edit to next field") << true << "first"
                                                    << "second" << 2 << "x";
        QTest::newRow("editor: classic grid wraps") << true << "classic"
                                                    << "classic" << 0 << "x";
        QTest::newRow("editor: memo takes the key") << true << "memo"
                                                    << "memo" << 2 << "x\n";
        QTest::newRow("editor: modern grid takes the key") << true << "modern"
                                                           << "modern" << 2 << "x";
    }
    void enterKey() {
        QFETCH(bool, editor);
        QFETCH(QString, start);
        std::unique_ptr<TCF_Global_FormXE> form;
        if (editor)
            form = std::make_unique<TCF_DetailGridXE>();
        else
            form = std::make_unique<TCF_Global_FormXE>();
        // The order of creation gives the tab order: first, second, classic, memo, modern. That is
        // why Enter in first leads to second, and why Enter in the base form's memo leads to
        // modern. Creating the widgets in another order would break the expected focus names.
        auto* layout = new QVBoxLayout(form->ClientArea);
        auto* first = new QLineEdit(QStringLiteral("abc"), form->ClientArea);
        first->setObjectName(QStringLiteral("first"));
        auto* second = new QLineEdit(form->ClientArea);
        second->setObjectName(QStringLiteral("second"));
        auto* classic = new QTableView(form->ClientArea);
        classic->setObjectName(QStringLiteral("classic"));
        classic->setModel(new QStandardItemModel(3, 3, classic));
        auto* memo = new QPlainTextEdit(QStringLiteral("x"), form->ClientArea);
        memo->setObjectName(QStringLiteral("memo"));
        auto* modern = new QTableView(form->ClientArea);
        modern->setObjectName(QStringLiteral("modern"));
        modern->setModel(new QStandardItemModel(3, 3, modern));
        // Without edit triggers no key can open a cell editor, which would take the focus away
        // from the grid that the row expects to keep it.
        modern->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // Both grids are plain QTableViews, so the framework needs the mark to treat them
        // differently. In the editor, Enter in the classic grid wraps to column 0, while the
        // modern grid gets the key itself.
        framework::markModernGrid(modern);
        for (QWidget* w :
             {static_cast<QWidget*>(first), static_cast<QWidget*>(second), static_cast<QWidget*>(classic),
              static_cast<QWidget*>(memo), static_cast<QWidget*>(modern)})
            layout->addWidget(w);
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        // Index (1, 2) is the last column of a middle row. A wrap that stays in the row gives (1,
        // 0), while one that moved on would give row 2, which the row check after the key press
        // would catch.
        classic->setCurrentIndex(classic->model()->index(1, 2));
        modern->setCurrentIndex(modern->model()->index(1, 2));
        auto* from = form->findChild<QWidget*>(start);
        from->setFocus();
        // With the cursor at the end, a line break turns "x" into "x\n". At the start it would
        // give "\nx" and miss the expected text.
        if (auto* m = qobject_cast<QPlainTextEdit*>(from))
            m->moveCursor(QTextCursor::End);
        QTest::keyClick(from, Qt::Key_Return);

        QTEST(QApplication::focusWidget()->objectName(), "focusAfter");
        QTEST(classic->currentIndex().column(), "gridColumnAfter");
        QCOMPARE(classic->currentIndex().row(), 1);
        QCOMPARE(modern->currentIndex().column(), 2);
        QTEST(memo->toPlainText(), "memoAfter");
        QCOMPARE(first->text(), QStringLiteral("abc"));
    }

    // An empty list leaves only insertion possible. The user without insert and delete rights
    // still gets the change button, because the editor then opens in read-only mode and serves for
    // viewing.
    void listButtonStates_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<bool>("novo");
        QTest::addColumn<bool>("altera");
        QTest::addColumn<bool>("exclui");
        QTest::newRow("rows") << hostdb::kDemoAdmin << false << true << true << true;
        QTest::newRow("empty list") << hostdb::kDemoAdmin << true << true << false << false;
        QTest::newRow("user without insert/delete rights")
            << hostdb::kDemoReadOnly << false << false << true << false;
    }
    void listButtonStates() {
        QFETCH(QString, user);
        QFETCH(bool, empty);
        // Runs on the fixture's own session and before the record set is opened, so the list
        // starts out empty whichever user is under test.
        if (empty)
            conn().execute(QStringLiteral("DELETE FROM VORDA_VEN.PARAMETROS_FORNECEDOR_UF"));
        auto session = m_db->session(user);
        auto rs = openSuppliers(session->DBXConnection);
        TCF_EntryGridXE list;
        // Switched off by hand first. If the list's state update touched this hidden button along
        // with its neighbours, the check below would find it enabled.
        list.btnPesquisa->setEnabled(false);
        list.setMainTable(rs.get(), {{QStringLiteral("UF"), QStringLiteral("UF")}});
        list.readRestrictions();
        QTEST(list.btnNovo->isEnabled(), "novo");
        QTEST(list.btnAltera->isEnabled(), "altera");
        QTEST(list.btnExclui->isEnabled(), "exclui");
        // Printing is expected in the same state as changing: it depends on there being a row, not
        // on the right to insert or delete.
        QTEST(list.btnImprime->isEnabled(), "altera");
        QVERIFY(list.btnSair->isEnabled());
        QVERIFY(!list.btnPesquisa->isEnabled()); // hidden: keeps its state
        QVERIFY(list.btnPesquisa->isHidden());
        QCOMPARE(list.DBGrid1->model()->rowCount(), empty ? 0 : 3);
    }

    void listToolbarInOrder() {
        TCF_EntryGridXE list;
        QStringList captions;
        // findChildren returns the buttons in the order they were added to the toolbar, so this
        // one comparison covers the order as well as the name, caption and hint of each button.
        for (auto* b : list.ToolBar1->findChildren<QToolButton*>())
            captions << b->objectName() + u'=' + b->text() + u'=' + b->toolTip();
        QCOMPARE(
            captions,
            (QStringList{
                "btnNovo=&Novo=Cria um novo registro", "btnAltera=&Altera=Altera o registro corrente",
                "btnExclui=&Exclui=Exclui o registro corrente", "btnLocaliza=&Localiza=Localiza um registro",
                "btnPesquisa=&Pesquisa=Localiza um registro", "btnFiltro=&Filtro=Filtra os dados",
                "btnImprime=&Imprime=Imprime relatório de conferência", "btnSair=&Sair=Fechar a janela"}));
        QCOMPARE(list.size(), QSize(852, 466));
    }

    void deletingTheLastRecordDisablesChangeAndDelete() {
        // Only key 10, the SP row, is left, so the next delete empties the list.
        conn().execute(QStringLiteral(
            "DELETE FROM VORDA_VEN.PARAMETROS_FORNECEDOR_UF WHERE ID_PARAMETROS_FORNECEDOR_UF > 10"));
        auto rs = openSuppliers(conn());
        TCF_EntryGridXE list;
        list.setMainTable(rs.get(), {{QStringLiteral("UF"), QStringLiteral("UF")}});
        QVERIFY(list.btnExclui->isEnabled());
        SupplierEditor editor;
        // The editor is neither bound nor shown, and nothing tells the list about the delete. Its
        // buttons must follow the record set that both share. With the question switched off, 6
        // stands in for the answer yes, as the rows of excluiRegistro_data show.
        editor.ExcluiRegistro(*rs, false, 6);
        QVERIFY(!list.btnAltera->isEnabled());
        QVERIFY(!list.btnExclui->isEnabled());
        QVERIFY(list.btnNovo->isEnabled());
        QCOMPARE(storedStates(), QStringList());
    }

    void readOnlyUserCanOnlyClose() {
        pvtest::MessageScript messages;
        auto session = m_db->session(hostdb::kDemoReadOnly);
        auto rs = openSuppliers(session->DBXConnection);
        SupplierEditor editor;
        editor.bind(rs.get());
        // More writing controls than the old fixed table of saved states could hold.
        auto* lookup = new QComboBox(editor.ClientArea); // a multi-column drop-down stays usable
        lookup->setView(new QTableView);
        // Differs from the grid's DoubleClicked setting and must survive unchanged. Read-only mode
        // has to tell a view inside a drop-down from a grid on the screen, or the user could lose
        // the use of the list.
        lookup->view()->setEditTriggers(QAbstractItemView::SelectedClicked);
        QList<QToolButton*> rowButtons;
        for (int i = 0; i < 600; ++i) {
            rowButtons << new QToolButton(editor.ClientArea);
            framework::markWrites(rowButtons.back());
        }
        // A failed check inside the script returns from the lambda only. The flag is set on its
        // last line, so the test fails if the script was never run or was left early.
        bool checked = false;
        editor.script = [&](SupplierEditor& e) {
            QVERIFY(e.isReadOnlyMode());
            QVERIFY(!e.B_Novo->isEnabled());
            QVERIFY(!e.B_Grava->isEnabled());
            QVERIFY(!e.Novo1->isEnabled());
            QVERIFY(!e.Grava1->isEnabled());
            QVERIFY(!e.adiciona->isEnabled());
            QVERIFY(e.B_Sair->isEnabled());
            QVERIFY(e.Sair1->isEnabled());
            QVERIFY(e.pesquisa->isEnabled());
            QCOMPARE(e.grid->editTriggers(), QAbstractItemView::NoEditTriggers);
            QCOMPARE(lookup->view()->editTriggers(), QAbstractItemView::SelectedClicked);
            QVERIFY(
                std::none_of(rowButtons.begin(), rowButtons.end(), [](auto* b) { return b->isEnabled(); }));
            // The typing must not reach the record: afterwards the state is Browse, no save
            // question has appeared and SP is still stored.
            typeInto(e.uf, QStringLiteral("RJ"));
            e.Grava1->trigger(); // disabled: nothing stored
            e.B_Sair->click();
            checked = true;
        };
        editor.AlteraRegistro(*rs);
        QVERIFY(checked);
        QVERIFY(!editor.stillOpenAfterScript);
        QVERIFY(messages->shown.isEmpty()); // no save question
        QCOMPARE(rs->state(), db::RecordState::Browse);
        QCOMPARE(storedStates(), (QStringList{"MG", "PR", "SP"}));

        // The same screen reused by a user with every right gets its actions back.
        auto rsAdmin = openSuppliers(conn());
        // The controls must go back to what they were before read-only mode, not to a general
        // default. The grid therefore has to show DoubleClicked again, and all 600 buttons must be
        // enabled.
        editor.bind(rsAdmin.get());
        editor.script = [&](SupplierEditor& e) {
            QVERIFY(!e.isReadOnlyMode());
            QVERIFY(e.B_Novo->isEnabled());
            QVERIFY(e.B_Grava->isEnabled());
            QVERIFY(e.Grava1->isEnabled());
            QVERIFY(e.adiciona->isEnabled());
            QCOMPARE(e.grid->editTriggers(), QAbstractItemView::DoubleClicked);
            QVERIFY(
                std::all_of(rowButtons.begin(), rowButtons.end(), [](auto* b) { return b->isEnabled(); }));
            e.B_Sair->click();
        };
        editor.AlteraRegistro(*rsAdmin);
    }

    // The script changes SP to RJ and then closes. Yes stores it, so the sorted list becomes MG,
    // PR, RJ. No and Cancel both leave the table as it was and differ only in whether the screen
    // is still open when the script ends.
    void closeQuestion_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("stillOpen");
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("yes stores") << int(host::MessageAnswer::Yes) << false
                                    << QStringList{"MG", "PR", "RJ"};
        QTest::newRow("no discards") << int(host::MessageAnswer::No) << false
                                     << QStringList{"MG", "PR", "SP"};
        QTest::newRow("cancel keeps the screen")
            << int(host::MessageAnswer::Cancel) << true << QStringList{"MG", "PR", "SP"};
    }
    void closeQuestion() {
        QFETCH(int, answer);
        pvtest::MessageScript messages;
        // The answer is queued before the screen opens, because the question appears in the middle
        // of the script's click on B_Sair.
        messages->answers.push_back(host::MessageAnswer(answer));
        auto rs = openSuppliers(conn());
        // The query has no ORDER BY, so the current row after opening is not a given. Without this
        // step the test might change another state than SP.
        rs->locate(QStringLiteral("UF"), QStringLiteral("SP"));
        SupplierEditor editor;
        editor.bind(rs.get());
        editor.script = [&](SupplierEditor& e) {
            QCOMPARE(QApplication::focusWidget(), e.uf); // FirstTabField
            typeInto(e.uf, QStringLiteral("RJ"));
            e.B_Sair->click();
        };
        editor.AlteraRegistro(*rs);
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].text, QStringLiteral("Dados alterados. Deseja gravar o registro?"));
        QCOMPARE(messages->shown[0].buttons, host::MessageButtons::YesNoCancel);
        QTEST(editor.stillOpenAfterScript, "stillOpen");
        QTEST(storedStates(), "stored");
    }

    void closingAnUnchangedRecordAsksNothing() {
        pvtest::MessageScript messages;
        auto rs = openSuppliers(conn());
        SupplierEditor editor;
        editor.bind(rs.get());
        editor.script = [](SupplierEditor& e) {
            e.fornecedor->setFocus(); // its unchanged number is handed back on closing
            e.Sair1->trigger();
        };
        editor.AlteraRegistro(*rs);
        QVERIFY(messages->shown.isEmpty());
        QVERIFY(!editor.stillOpenAfterScript);
    }

    void pendingChangeTestJoinsTheCloseQuestion() {
        pvtest::MessageScript messages;
        messages->answers.push_back(host::MessageAnswer::No);
        auto rs = openSuppliers(conn());
        SupplierEditor editor;
        editor.bind(rs.get());
        // No field is touched here, so the question can come only from this added test. It lets a
        // screen report changes held outside its main record.
        editor.addPendingChangeTest([] { return true; });
        editor.script = [](SupplierEditor& e) { e.B_Sair->click(); };
        editor.AlteraRegistro(*rs);
        QCOMPARE(messages->shown.size(), 1);
    }

    // The code 999 is refused by the exit check before anything is stored, so the table keeps 2001
    // and the focus stays in the field. Closing is refused for the same reason. Only after 2009
    // has been typed does B_Grava store the row and close the screen.
    void failingExitCheckStopsGrava() {
        pvtest::MessageScript messages;
        messages->answers = {host::MessageAnswer::Ok, host::MessageAnswer::No};
        auto rs = openSuppliers(conn());
        rs->locate(QStringLiteral("UF"), QStringLiteral("SP"));
        SupplierEditor editor;
        editor.bind(rs.get());
        editor.script = [&](SupplierEditor& e) {
            typeInto(e.fornecedor, QStringLiteral("999"));
            e.B_Grava->click();
            QVERIFY(e.isVisible());
            QCOMPARE(QApplication::focusWidget(), e.fornecedor);
            // One click must give one warning. A check that ran both when the field was left and
            // again during the save would show two.
            QCOMPARE(messages->shown.size(), 1);
            QCOMPARE(messages->shown[0].text, QStringLiteral("Fornecedor não cadastrado!"));
            QCOMPARE(storedSupplierOf(QStringLiteral("SP")), QStringLiteral("2001"));
            e.B_Sair->click(); // the close question runs the check again: refused, the screen stays
            QVERIFY(e.isVisible());
            typeInto(e.fornecedor, QStringLiteral("2009"));
            e.B_Grava->click();
        };
        editor.AlteraRegistro(*rs);
        QVERIFY(!editor.stillOpenAfterScript);
        QCOMPARE(storedSupplierOf(QStringLiteral("SP")), QStringLiteral("2009"));
    }

    void failingExitCheckKeepsTheFocus() {
        pvtest::MessageScript messages;
        TCF_Global_FormXE form;
        auto* layout = new QVBoxLayout(form.ClientArea);
        // Adding the fields to the layout moves them under ClientArea, so the form given here is
        // only their first parent.
        auto* a = new QLineEdit(&form);
        auto* b = new QLineEdit(&form);
        layout->addWidget(a);
        layout->addWidget(b);
        int checksOfB = 0;
        framework::setExitCheck(a, [] {
            host::showMessage(host::MessageKind::Warning, QString(), QStringLiteral("Código inválido!"));
            framework::Abort();
        });
        // Acts as a detector: if the focus went to b and was then pulled back to a, leaving b
        // would run this check and raise the counter.
        framework::setExitCheck(b, [&] {
            ++checksOfB;
            framework::Abort();
        });
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        a->setFocus();
        QTest::keyClick(a, Qt::Key_Return); // Enter moves on like Tab
        QTRY_COMPARE(QApplication::focusWidget(), a);
        // The focus may be put back by a later event. Waiting a little and comparing again catches
        // a focus that was right for a moment and then moved on.
        QTest::qWait(20);
        QCOMPARE(QApplication::focusWidget(), a);
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(checksOfB, 0); // the focus never really reached b
    }

    void novoStoresFirst() {
        pvtest::MessageScript messages;
        auto rs = openSuppliers(conn());
        SupplierEditor editor;
        editor.bind(rs.get());
        // The first B_Novo stores RS with 2010 and starts an empty record. The second has a code
        // but no state, so beforePost throws and the half-filled record stays in editing with
        // 2011. Closing with No then drops it, which is why the table holds RS but no second new
        // row.
        editor.script = [&](SupplierEditor& e) {
            typeInto(e.uf, QStringLiteral("RS"));
            typeInto(e.fornecedor, QStringLiteral("2010"));
            e.B_Novo->click();
            QCOMPARE(storedSupplierOf(QStringLiteral("RS")), QStringLiteral("2010"));
            QCOMPARE(rs->state(), db::RecordState::Insert);
            QCOMPARE(e.uf->text(), QString());
            QCOMPARE(QApplication::focusWidget(), e.uf); // the show step ran again

            // Storing fails (no state): no new record is started, the typed code stays.
            typeInto(e.fornecedor, QStringLiteral("2011"));
            e.B_Novo->click();
            QCOMPARE(messages->shown.size(), 1);
            QCOMPARE(messages->shown[0].text, QStringLiteral("Informe a UF."));
            QVERIFY(rs->isEditing());
            QCOMPARE(rs->asInteger(QStringLiteral("CODIGO_FORNECEDOR")), 2011);
            QCOMPARE(storedStates(), (QStringList{"MG", "PR", "RS", "SP"}));
            // Queued only now, so that it is there for the close question and not for the error
            // message shown before it.
            messages->answers.push_back(host::MessageAnswer::No);
            e.B_Sair->click();
        };
        editor.NovoRegistro(*rs);
        QVERIFY(!editor.stillOpenAfterScript);
        QCOMPARE(rs->state(), db::RecordState::Browse);
        QCOMPARE(storedStates(), (QStringList{"MG", "PR", "RS", "SP"}));
    }

    // The refusal must come before anything starts: the screen is never shown, and the record set
    // is still in Browse, so there is no begun insert to cancel.
    void novoRefusedWithoutInsertRight() {
        auto session = m_db->session(hostdb::kDemoReadOnly);
        auto rs = openSuppliers(session->DBXConnection);
        SupplierEditor editor;
        editor.bind(rs.get());
        editor.NovoRegistro(*rs);
        QCOMPARE(editor.shows, 0);
        QCOMPARE(rs->state(), db::RecordState::Browse);
    }

    // retorno counts only when pergunta is false: 6 deletes and 7 keeps. When the question is
    // asked, the user's answer wins, so retorno 7 with answer 6 still deletes. An answer of 0
    // means that none is queued. The last row expects no question at all, since a user without the
    // right is turned away before being asked.
    void excluiRegistro_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("pergunta");
        QTest::addColumn<int>("retorno");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<int>("questions");
        const QStringList all{"MG", "PR", "SP"}, less{"MG", "PR"};
        QTest::newRow("no question, 6") << hostdb::kDemoAdmin << false << 6 << 0 << less << 0;
        QTest::newRow("no question, 7") << hostdb::kDemoAdmin << false << 7 << 0 << all << 0;
        QTest::newRow("question, yes") << hostdb::kDemoAdmin << true << 7 << 6 << less << 1;
        QTest::newRow("question, no") << hostdb::kDemoAdmin << true << 6 << 7 << all << 1;
        QTest::newRow("user without delete right") << hostdb::kDemoReadOnly << true << 6 << 6 << all << 0;
    }
    void excluiRegistro() {
        QFETCH(QString, user);
        QFETCH(bool, pergunta);
        QFETCH(int, retorno);
        QFETCH(int, answer);
        pvtest::MessageScript messages;
        if (answer)
            messages->answers.push_back(host::MessageAnswer(answer));
        auto session = m_db->session(user);
        auto rs = openSuppliers(session->DBXConnection);
        QVERIFY(rs->locate(QStringLiteral("UF"), QStringLiteral("SP")));
        SupplierEditor editor;
        editor.ExcluiRegistro(*rs, pergunta, retorno);
        QTEST(storedStates(), "stored");
        QTEST(int(messages->shown.size()), "questions");
        if (!messages->shown.isEmpty())
            QCOMPARE(messages->shown[0].text, QStringLiteral("Deseja excluir registro?"));
        QCOMPARE(editor.shows, 0);
    }

    // The first click finds no markers in the SQL and appends both of them with the ORDER BY line.
    // The second click replaces that line instead of adding another. The current row proves that
    // the query ran again: MG comes first by state, SP by code, with 2001.
    void cliqueTitulo() {
        auto rs = openSuppliers(conn());
        const QStringList original = rs->sql();
        TCF_DetailGridXE::CliqueTitulo(*rs, QStringLiteral("UF"));
        QCOMPARE(rs->sql(), (original + QStringList{"/* Clausula WHERE */", "/* Clausula ORDER BY */",
                                                    "ORDER BY \"UF\""}));
        QCOMPARE(rs->asString(QStringLiteral("UF")), QStringLiteral("MG"));
        TCF_DetailGridXE::CliqueTitulo(*rs, QStringLiteral("CODIGO_FORNECEDOR"));
        QCOMPARE(rs->sql(), (original + QStringList{"/* Clausula WHERE */", "/* Clausula ORDER BY */",
                                                    "ORDER BY \"CODIGO_FORNECEDOR\""}));
        QCOMPARE(rs->asString(QStringLiteral("UF")), QStringLiteral("SP"));
        // Only the last marker counts; a quote in a name is doubled.
        rs->sql() = QStringList{"SELECT 1 A FROM DUAL", "/* Clausula ORDER BY */", "ORDER BY 1",
                                "/* Clausula ORDER BY */", "ORDER BY 1"};
        // The statement has no such column, so opening it fails. The SQL has been rewritten by
        // then, which is what the next check looks at: the ORDER BY 1 after the first marker is
        // untouched, and A"B has become "A""B" after the last one.
        QVERIFY_THROWS_EXCEPTION(db::DatabaseError,
                                 TCF_DetailGridXE::CliqueTitulo(*rs, QStringLiteral("A\"B")));
        QCOMPARE(rs->sql(), (QStringList{"SELECT 1 A FROM DUAL", "/* Clausula ORDER BY */", "ORDER BY 1",
                                         "/* Clausula ORDER BY */", "ORDER BY \"A\"\"B\""}));
    }

    // guarded returns true only when the function runs to its end. Abort gives false without a
    // message, because whoever raised it has already told the user. A database error or another
    // standard exception gives false and one error message each, hence two messages for the four
    // calls.
    void guardSwallowsAbortAndShowsErrors() {
        pvtest::MessageScript messages;
        QVERIFY(!framework::guarded(nullptr, [] { framework::Abort(); }));
        QVERIFY(messages->shown.isEmpty());
        QVERIFY(!framework::guarded(nullptr,
                                    [] { throw db::DatabaseError(QStringLiteral("ORA-00001: violada")); }));
        QVERIFY(!framework::guarded(nullptr, [] { throw std::runtime_error("falhou"); }));
        QVERIFY(framework::guarded(nullptr, [] {}));
        QCOMPARE(messages->shown.size(), 2);
        QCOMPARE(messages->shown[0].kind, host::MessageKind::Error);
        QCOMPARE(messages->shown[0].text, QStringLiteral("ORA-00001: violada"));
        QCOMPARE(messages->shown[1].text, QStringLiteral("falhou"));
    }

    void editorToolbarAndMenu() {
        TCF_DetailGridXE editor;
        QCOMPARE(editor.B_Novo->text(), QStringLiteral("&Novo"));
        QCOMPARE(editor.B_Novo->toolTip(), QStringLiteral("Gravar e inserir um registro"));
        QCOMPARE(editor.B_Grava->toolTip(), QStringLiteral("Gravar e fechar a tela"));
        QCOMPARE(editor.B_Sair->toolTip(), QStringLiteral("Fechar a janela"));
        QCOMPARE(editor.Novo1->shortcut(), QKeySequence(Qt::Key_Insert));
        QCOMPARE(editor.Grava1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
        QCOMPARE(editor.Sair1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F4));
        QCOMPARE(editor.B_Novo->size(), QSize(70, 26));
        QVERIFY(editor.findChild<QWidget*>(QStringLiteral("Panel_ToolBar")));
        QVERIFY(editor.findChild<QWidget*>(QStringLiteral("Bevel_Panel")));
    }
};

// Supplies main with the QApplication that widgets need. The moc output is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestForms)
#include "test_forms.moc"
