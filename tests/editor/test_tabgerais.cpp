// The tabs "Parâmetros Gerais" and "Estoque" through the real editor: their controls, the six code
// lookups, the load-list and reserved-stock rules, the two permission lists and the order categories
// that use the stock quota, written at once.
#include "db/Query.h"
#include "editor/EditorTabs.h"
#include "editor/TF_ParametrosVenda.h"
#include "editor/TF_ParametrosVendaDetalhe.h"
#include "framework/BoundWidgets.h"
#include "framework/CodeLookupField.h"
#include "framework/SearchPicker.h"
#include "parametros/ParametrosCatalog.h"
#include "support/EditorFixture.h"
#include "support/ScriptedEditor.h"
#include "support/ScriptedMessages.h"

#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

Q_DECLARE_METATYPE(host::MessageAnswer)

class TestTabGerais : public QObject {
    Q_OBJECT
    std::unique_ptr<pvtest::EditorFixture> m_f;

    // Every SQL helper below goes through this fixture, which init() creates, so none of them may
    // be called before init() or after cleanup().
    db::Connection& conn() { return m_f->conn(); }
    std::unique_ptr<TF_ParametrosVendaDetalhe> openEditor(int company) {
        return m_f->openActiveEditor(company);
    }
    QVariant stored(const QString& column, int company) { return m_f->stored(column, company); }
    QVariant scalar(const QString& sql) { return m_f->scalar(sql); }
    void exec(const QString& sql) { m_f->exec(sql); }
    // Reads the first column of every row as text, in the order the statement returns them. A
    // statement without rows gives an empty list, so a contains() check on the result is then
    // false.
    QStringList column0(const QString& sql) {
        db::Query q(conn());
        q.add(sql);
        q.open();
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << q.value(0).toString();
        return out;
    }
    // Presses a button found by its object name. A QVERIFY2 that fails here returns from this
    // helper only: the test is marked as failed, but the caller carries on with its next line.
    static void click(QWidget& editor, const char* name) {
        auto* b = editor.findChild<QAbstractButton*>(QString::fromLatin1(name));
        QVERIFY2(b, name);
        // click() on a disabled button does nothing at all, so without this check a locked button
        // would only show up later as a confusing mismatch.
        QVERIFY2(b->isEnabled(), name);
        b->click();
    }
    // Types into a code edit and leaves it, as the user does.
    static void typeAndLeave(QWidget& editor, const char* name, const QString& text) {
        auto* edit = editor.findChild<QLineEdit*>(QString::fromLatin1(name));
        QVERIFY2(edit, name);
        // A widget on a hidden tab page gets the focus only once it is shown. Without the page in
        // front there would be no focus to lose below, and the exit check would not run.
        editor::EditorTabs::reveal(edit);
        edit->setFocus();
        // With the old code selected, the first typed key replaces it instead of being added to
        // it.
        edit->selectAll();
        QTest::keyClicks(edit, text);
        // keyClicks sends nothing for an empty text, so the selected content has to be removed by
        // a key of its own. This is how a caller empties a field.
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        edit->clearFocus(); // leaving runs the exit check
        // Delivers events that were posted while leaving the field, so the caller compares the
        // settled state.
        QApplication::processEvents();
        Q_UNUSED(editor);
    }

private slots:
    // Qt Test runs init() and cleanup() around each test function and around each data row, so
    // every run has its own fixture object. Editors are locals of the test functions and are
    // therefore destroyed before cleanup() drops the fixture they came from.
    void init() { m_f = std::make_unique<pvtest::EditorFixture>(); }
    void cleanup() { m_f.reset(); }

    // Controls are searched by object name through the whole widget tree, so a control passes on
    // whichever page it sits. The name is also the failure text, which tells which entry of the
    // list is missing.
    void everyColumnOfTheTabsHasItsDesignedControl() {
        auto e = openEditor(1);
        for (const char* name : {"DBEdit5",
                                 "SpeedButton1",
                                 "DBEdit9",
                                 "b_almoxarifado",
                                 "DBEdit46",
                                 "SpeedButton24",
                                 "DBEdit57",
                                 "SpeedButton27",
                                 "DBEdit10",
                                 "b_CategoriaEntrada",
                                 "DBEdit16",
                                 "SpeedButton11",
                                 "DBCHK_LimitarDias",
                                 "B_AddUserCancelRomaneio",
                                 "B_ExcluiUserCancelRomaneio",
                                 "btnAddUsuarioRecep",
                                 "B_ExcluiUserRemovePedido",
                                 "ckbUtilizaEstoqueReservado",
                                 "btnAddCH",
                                 "btnDeleteCH"})
            QVERIFY2(e->findChild<QWidget*>(QString::fromLatin1(name)), name);
        // No generated stand-in is left on the two tabs.
        for (const char* page : {"TS_ParametrosGerais", "TS_Estoque"})
            for (QWidget* w : editor::EditorTabs::page(e->PageControl1, QString::fromLatin1(page))
                                  ->findChildren<QWidget*>())
                QVERIFY2(!w->objectName().startsWith(QLatin1String("Catalogue_")),
                         qPrintable(w->objectName()));
        // findChild matches the class as well as the name: a control of another type under this
        // name would give null here.
        auto* modo =
            e->findChild<framework::DBRadioGroup*>(QStringLiteral("DBRadioGroup_ModoEstoqueComercial"));
        QVERIFY(modo);
        QCOMPARE(modo->count(), 4);
    }

    // What a refused setting's step focuses: every setting of the three designed tabs is found on its
    // designed control, which the focus reveals.
    void everySettingOfTheDesignedTabsIsFocusedOnItsDesignedControl() {
        // Created before the editor, so that messages shown while it opens are recorded too.
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        int checked = 0;
        for (const parametros::StoredColumn& c : parametros::ParametrosCatalog::instance().stored()) {
            // Tabs are matched by the start of their name, so a setting on a sub-tab such as
            // "Parâmetros Gerais / ..." counts as well. The accented name needs QStringLiteral:
            // QLatin1String would read the two UTF-8 bytes of "â" as two characters and never
            // match.
            if (!(c.tab.startsWith(QStringLiteral("Parâmetros Gerais")) ||
                  c.tab.startsWith(QLatin1String("Estoque")) || c.tab.startsWith(QLatin1String("Pedido"))))
                continue;
            // Somewhere else first.
            e->PageControl1->setCurrentIndex(e->PageControl1->count() - 1);
            // The control is looked up by the column name of the setting, not by its object name.
            QWidget* control = e->focusBoundControl(c.name);
            QVERIFY2(control, qPrintable(c.name));
            QVERIFY2(!control->objectName().startsWith(QLatin1String("Catalogue_")), qPrintable(c.name));
            // isVisible() is true only when all parents are visible too, so it also shows that the
            // page holding the control was brought to the front.
            QVERIFY2(control->isVisible(), qPrintable(c.name));
            // Moving through the settings changes nothing, so nothing is refused on the way.
            QVERIFY2(messages->shown.isEmpty(),
                     qPrintable(c.name + QLatin1Char(' ') + messages->shown.value(0).text));
            // Counts only the settings that passed the tab filter and all the checks above.
            ++checked;
        }
        // Guards against a loop that tests nothing. If the tab names in the catalogue changed, the
        // filter would skip every setting and the test would still pass; at least 81 have to get
        // through.
        QVERIFY(checked > 80);
    }

    // The statements are compared character by character, so the doubled blanks and the missing
    // blank before FROM in the last row belong to the expected text. Adjacent literals are joined
    // by the compiler; where a line breaks has no meaning.
    void searchesListTheirStatement_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("defaultOperator");
        QTest::newRow("carrier")
            << "SpeedButton1"
            << "SELECT t.sequencial_transportadora \"Código\", t.Razao_Social \"Descrição\"  "
               "FROM vorda_ven.Transportadora t, vorda_ven.v_entidade e where t.id_entidade = "
               "e.id_entidade order by razao_social"
            << 1;
        // The 2 in this statement is the company the test opens the editor with. Changing the
        // company in openEditor(2) means changing it here and in the price table row as well.
        QTest::newRow("warehouse of the row's company")
            << "b_almoxarifado"
            << "SELECT codigo_almoxarifado \"Código\", nome \"Descrição\"  FROM vorda_mat.v_almoxarifado  "
               "WHERE "
               "codigo_empresa = 2"
            << 1;
        QTest::newRow("stock price table of the row's company")
            << "SpeedButton24"
            << "SELECT t.numero_tabela \"Tabela\", t.descricao \"Nome\"   FROM vorda_ven.tabela_preco t "
               "WHERE "
               "t.codigo_empresa = 2"
            << 1;
        QTest::newRow("transfer exit category")
            << "SpeedButton27"
            << "SELECT /*PRG#4512*/ c.sequencial_categoria_pedido \"Código\", "
               "c.descricao \"Categoria\" FROM vorda_ven.categoria_pedido c "
               "where c.operacao = 'R' and c.ativa = 1"
            << 2;
        QTest::newRow("transfer entry category")
            << "b_CategoriaEntrada"
            << "SELECT Sequencial_Categoria_Entrada \"Código\", Descricao "
               "\"Descrição\"  FROM vorda_mat.Categoria_Nota_Entrada  WHERE "
               "ativa = 1  ORDER BY Descricao"
            << 1;
        QTest::newRow("transfer carrier")
            << "SpeedButton11"
            << "SELECT t.sequencial_transportadora \"Código\", t.Razao_Social \"Descrição\"FROM "
               "vorda_ven.Transportadora t, vorda_ven.v_entidade e where t.id_entidade = e.id_entidade order "
               "by "
               "razao_social"
            << 1;
    }
    void searchesListTheirStatement() {
        QFETCH(QString, button);
        QFETCH(QString, sql);
        QFETCH(int, defaultOperator);
        auto e = openEditor(2);
        framework::ScriptedSearch search;
        // The answer is scripted before the click because the search runs inside it: the recorded
        // searches are read as soon as click() returns.
        search.cancel();
        auto* b = e->findChild<QToolButton*>(button);
        QVERIFY(b);
        editor::EditorTabs::reveal(b);
        b->click();
        // Checked first so that index 0 below exists. It also shows that one click opens one
        // search, not two.
        QCOMPARE(search.searches().size(), 1);
        QCOMPARE(search.searches()[0].sql, sql);
        QCOMPARE(search.searches()[0].resultField, 1);
        QCOMPARE(search.searches()[0].defaultOperator, defaultOperator);
        QCOMPARE(search.searches()[0].defaultField, 2);
        QCOMPARE(search.searches()[0].style, pgWordSearch);
    }

    // The user types a table number, while the row stores the table's key. The two differ here on
    // purpose: number 777 belongs to key 9001 in company 3 and to key 9002 in company 2.
    void stockPriceTableStoresTheKeyOfTheTypedNumber() {
        // Company 2 has its own table numbered 777; company 3 a table with the same number.
        exec(QStringLiteral(
            "INSERT INTO VORDA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, "
            "CODIGO_EMPRESA) VALUES (9001, 777, 'Tabela da outra empresa', 3)"));
        // The row's own table has the higher key and is inserted second, so a lookup that simply
        // took the lowest key for 777 would give 9001 and fail the test.
        exec(QStringLiteral(
            "INSERT INTO VORDA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, "
            "CODIGO_EMPRESA) VALUES (9002, 777, 'Tabela Estoque', 2)"));
        pvtest::MessageScript messages;
        auto e = openEditor(2);
        // A reference into the editor, valid only as long as e lives. Reads through it see the
        // edited values of the open row, not what the database holds.
        db::RecordSet& t = *e->MainTable;
        const QVariant before = t.value(QStringLiteral("TABELA_PRECO_ESTOQUE"));
        // If the fixture had no stored table, the next check would compare null with null and
        // prove nothing.
        QVERIFY(!before.isNull());

        // An emptied number changes nothing: the stored table stays.
        typeAndLeave(*e, "DBEdit46", QString());
        QCOMPARE(t.value(QStringLiteral("TABELA_PRECO_ESTOQUE")), before);

        // With price tables filtered by company, the row's company decides between equal numbers.
        t.setValue(QStringLiteral("TABELA_PRECO_DESCENTRALIZADA"), 1);
        // Number 777 with company 2 has to give key 9002 and the description "Tabela Estoque";
        // 9001 would mean the company was ignored.
        typeAndLeave(*e, "DBEdit46", QStringLiteral("777"));
        QCOMPARE(t.value(QStringLiteral("TABELA_PRECO_ESTOQUE")).toInt(), 9002);
        QCOMPARE(t.value(QStringLiteral("DESC_TABELA_PRECO")).toString(), QStringLiteral("Tabela Estoque"));

        // An unknown number clears the key and the description, without a message.
        typeAndLeave(*e, "DBEdit46", QStringLiteral("123456"));
        QVERIFY(t.isNull(QStringLiteral("TABELA_PRECO_ESTOQUE")));
        QVERIFY(t.value(QStringLiteral("DESC_TABELA_PRECO")).toString().isEmpty());
        // Covers all three entries above, since the script has been collecting from before the
        // editor was opened.
        QVERIFY(messages->shown.isEmpty());
    }

    void lookupMessagesOfTheTab() {
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        db::RecordSet& t = *e->MainTable;
        // An unknown warehouse is refused and emptied.
        typeAndLeave(*e, "DBEdit9", QStringLiteral("987654"));
        // The size is compared before the element is read, so a missing message fails here instead
        // of indexing an empty list.
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].text,
                 QStringLiteral("Atenção! Almoxarifado não cadastrado ou inativo no sistema! "));
        QVERIFY(t.isNull(QStringLiteral("ALMOXARIFADO_PADRAO")));
        // A carrier of an inactive entity is named with its tab in each of the two places; the code stays.
        const QString inactive =
            scalar(QStringLiteral("SELECT MIN(T.SEQUENCIAL_TRANSPORTADORA) FROM VORDA_VEN.TRANSPORTADORA T, "
                                  "VORDA_VEN.ENTIDADE E WHERE T.ID_ENTIDADE = E.ID_ENTIDADE AND E.ATIVA = 0"))
                .toString();
        // MIN over no rows still returns one row holding NULL, which becomes an empty text. The
        // warehouse part above has already been checked when the rest is skipped.
        if (inactive.isEmpty())
            QSKIP("the fixture has no carrier of an inactive entity");
        // Starts the count again for the two carrier fields, so the warehouse message does not
        // count among them.
        messages->shown.clear();
        typeAndLeave(*e, "DBEdit5", inactive);
        QCOMPARE(messages->shown.size(), 1);
        QVERIFY(messages->shown[0].text.contains(QLatin1String("(Guia Parametros Gerais)")));
        QCOMPARE(t.value(QStringLiteral("SEQUENCIAL_TRANSPORTADORA")).toString(), inactive);
        // Emptying the field must stay silent: one message was recorded before it and two are
        // expected after the transfer carrier, so a message from this step would make three.
        typeAndLeave(*e, "DBEdit5", QString());
        typeAndLeave(*e, "DBEdit16", inactive);
        QCOMPARE(messages->shown.size(), 2);
        QVERIFY(messages->shown[1].text.contains(QLatin1String("(Guia Parametros Gerais / Transferencia)")));
        QCOMPARE(t.value(QStringLiteral("TRANSPORTADORA_TRANSFERENCIA")).toString(), inactive);
    }

    // Checks the link between box and days twice: as it stands when a stored row is opened, and as
    // it follows the clicks.
    void loadListLimitEnablesTheDays() {
        // Both rows are prepared before an editor is opened, because the editor shows what it read
        // on opening.
        exec(QStringLiteral(
            "UPDATE VORDA_VEN.PARAMETROS SET LIMITA_DATA_ROMANEIO = 1, DIAS_DATA_ROMANEIO = 5 WHERE "
            "CODIGO_EMPRESA = 1"));
        exec(QStringLiteral(
            "UPDATE VORDA_VEN.PARAMETROS SET LIMITA_DATA_ROMANEIO = 0 WHERE CODIGO_EMPRESA = 2"));
        auto ticked = openEditor(1);
        QCOMPARE(ticked->MainTable->asInteger(QStringLiteral("LIMITA_DATA_ROMANEIO")), 1);
        QVERIFY(ticked->DBCHK_LimitarDias->isChecked());
        QVERIFY(ticked->DBEdit_DiasDataRomaneio->isEnabled());
        ticked->close();
        // The first editor object lives on in its unique_ptr until the end of the function, but it
        // was closed, so only this one is in use.
        auto e = openEditor(2);
        QVERIFY(!e->DBEdit_DiasDataRomaneio->isEnabled());
        editor::EditorTabs::reveal(e->DBCHK_LimitarDias);
        e->DBCHK_LimitarDias->click();
        QVERIFY(e->DBEdit_DiasDataRomaneio->isEnabled());
        // The value is set through the record while the days are enabled, so the next click has
        // something it could wrongly clear.
        e->MainTable->setValue(QStringLiteral("DIAS_DATA_ROMANEIO"), 7);
        e->DBCHK_LimitarDias->click();
        QVERIFY(!e->DBEdit_DiasDataRomaneio->isEnabled());
        // Unticking only locks the field. The 7 stays in the row, so ticking again would bring it
        // back.
        QCOMPARE(e->MainTable->asInteger(QStringLiteral("DIAS_DATA_ROMANEIO")), 7);
    }

    void reservedStockRuleShowsTheStoredRefusal() {
        // Reserved stock off with the refusal stored on: the disabled box still shows it.
        exec(QStringLiteral(
            "UPDATE VORDA_VEN.PARAMETROS SET UTILIZA_ESTOQUE_RESERVADO = 0, SALDO_ESTOQUE_PEDIDO = 1 "
            "WHERE CODIGO_EMPRESA = 1"));
        // The rule has to act on opening as well: nothing has been clicked yet when the next two
        // checks run.
        auto e = openEditor(1);
        QVERIFY(!e->ckbSaldoEstoquePedido->isEnabled());
        QVERIFY(e->ckbSaldoEstoquePedido->isChecked());
        editor::EditorTabs::reveal(e->ckbUtilizaEstoqueReservado);
        e->ckbUtilizaEstoqueReservado->click();
        QVERIFY(e->ckbSaldoEstoquePedido->isEnabled());
        // The second click puts the box back to its stored state. The refusal is locked again, and
        // its value of 1 must have survived both switches.
        e->ckbUtilizaEstoqueReservado->click();
        QVERIFY(!e->ckbSaldoEstoquePedido->isEnabled());
        QCOMPARE(e->MainTable->asInteger(QStringLiteral("SALDO_ESTOQUE_PEDIDO")), 1);
    }

    // Each row names the record set in the editor, the table behind it and the add and remove
    // buttons. Both lists must behave alike, so a single test body serves them.
    void permissionListsAreWrittenAtOnce_data() {
        QTest::addColumn<QString>("set");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("add");
        QTest::addColumn<QString>("remove");
        QTest::newRow("load-list cancelling") << "Q_CancelamentoRomaneio"
                                              << "VORDA_VEN.PERMISSAO_CANCELAR_ROMANEIO"
                                              << "B_AddUserCancelRomaneio"
                                              << "B_ExcluiUserCancelRomaneio";
        QTest::newRow("order removal") << "Q_RemocaoPedido"
                                       << "VORDA_VEN.PERMISSAO_REMOVER_PEDIDO_ROM"
                                       << "btnAddUsuarioRecep"
                                       << "B_ExcluiUserRemovePedido";
    }
    void permissionListsAreWrittenAtOnce() {
        QFETCH(QString, set);
        QFETCH(QString, table);
        QFETCH(QString, add);
        QFETCH(QString, remove);
        // This is the text of a statement, not a number. Each scalar(count) below runs it again,
        // so it reads the database at that moment, independently of the list shown in the editor.
        const QString count = QStringLiteral("SELECT COUNT(*) FROM ") + table +
                              QStringLiteral(" WHERE CODIGO_EMPRESA = 1 AND USUARIO = 'PCOSTA'");
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        db::RecordSet& list = *e->recordSet(set);
        // Other users may already be on the list, so row counts are compared with this starting
        // value rather than with fixed numbers.
        const int rows = list.rowCount();
        {
            framework::ScriptedSearch search;
            // Two picks are queued, one for each click on the add button. The second asks for a
            // user who should no longer be on offer, so it must come back without a result.
            search.pickValue(QStringLiteral("PCOSTA")).pickValue(QStringLiteral("PCOSTA"));
            editor::EditorTabs::reveal(e->findChild<QWidget*>(add));
            click(*e, add.toLatin1());
            // The editor is still open and nothing was saved, so a 1 here shows that the click
            // itself wrote the row. It also needs PCOSTA to be absent at the start.
            QCOMPARE(scalar(count).toInt(), 1);
            QCOMPARE(list.rowCount(), rows + 1);
            // The next search no longer offers the user.
            click(*e, add.toLatin1());
            QVERIFY(!search.searches()[1].result.isValid() || search.searches()[1].result.isNull());
            // Runs the statement of the second search as it was finally sent, which proves that
            // the user is left out by the query and not merely missed by the scripted pick.
            QVERIFY(!column0(search.searches()[1].finalStatement).contains(QStringLiteral("PCOSTA")));
        }
        // No keeps the user; Yes removes it from the database, also when the editor is then left unsaved.
        QVERIFY(list.locate(QStringLiteral("USUARIO"), QStringLiteral("PCOSTA")));
        // The answer has to be in place before the click, since the question is asked and answered
        // inside it.
        messages->answers = {host::MessageAnswer::No};
        click(*e, remove.toLatin1());
        QCOMPARE(messages->shown.last().text, QStringLiteral("Deseja excluir registro?"));
        QCOMPARE(scalar(count).toInt(), 1);
        QVERIFY(list.locate(QStringLiteral("USUARIO"), QStringLiteral("PCOSTA")));
        messages->answers = {host::MessageAnswer::Yes};
        click(*e, remove.toLatin1());
        QCOMPARE(scalar(count).toInt(), 0);
        // One added and one removed: the list is back at its starting size without being reopened.
        QCOMPARE(list.rowCount(), rows);
    }

    void permissionDeleteOnAnEmptyListAsksNothing() {
        // Emptied before the editor opens, so the list is loaded without rows.
        exec(QStringLiteral("DELETE FROM VORDA_VEN.PERMISSAO_CANCELAR_ROMANEIO WHERE CODIGO_EMPRESA = 1"));
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        editor::EditorTabs::reveal(e->findChild<QWidget*>(QStringLiteral("B_ExcluiUserCancelRomaneio")));
        // The helper insists on an enabled button, so this also shows that the button stays
        // enabled on an empty list and that the click handler itself does nothing.
        click(*e, "B_ExcluiUserCancelRomaneio");
        QVERIFY(messages->shown.isEmpty());
    }

    void refusedPermissionWriteLeavesNoRow() {
        // The next key is already taken: the insert is refused by the database.
        const qint64 next =
            scalar(QStringLiteral("SELECT VORDA_VEN.SQ_PERMISSAO_CANCELAR_ROMANEIO.NEXTVAL FROM DUAL"))
                .toLongLong() +
            1;
        // The blocking row belongs to company 3 and to another user, so it neither appears in the
        // list of company 1 nor disturbs the final count for JSILVA.
        exec(QStringLiteral(
                 "INSERT INTO VORDA_VEN.PERMISSAO_CANCELAR_ROMANEIO (ID_PERMISSAO_CANCELAR_ROMANEIO, "
                 "CODIGO_EMPRESA, USUARIO) VALUES (%1, 3, 'MSOUZA')")
                 .arg(next));
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        db::RecordSet& list = *e->recordSet(QStringLiteral("Q_CancelamentoRomaneio"));
        const int rows = list.rowCount();
        framework::ScriptedSearch search;
        search.pickValue(QStringLiteral("JSILVA"));
        editor::EditorTabs::reveal(e->findChild<QWidget*>(QStringLiteral("B_AddUserCancelRomaneio")));
        click(*e, "B_AddUserCancelRomaneio");
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].kind, host::MessageKind::Error);
        // The list must drop the row it had begun to add, or it would show a permission the
        // database does not have.
        QCOMPARE(list.rowCount(), rows);
        // An open edit or a pending update left behind could be sent again by a later save, so
        // both must be gone after the refusal.
        QVERIFY(!list.isEditing());
        QVERIFY(!list.hasPendingUpdates());
        // Counts without a company condition, so a row written under a wrong company would be
        // noticed too.
        QCOMPARE(scalar(QStringLiteral(
                            "SELECT COUNT(*) FROM VORDA_VEN.PERMISSAO_CANCELAR_ROMANEIO WHERE USUARIO = "
                            "'JSILVA'"))
                     .toInt(),
                 0);
    }

    // The quota flag sits on the order category itself, not in a table per company. Adding to the
    // list sets UTILIZA_COTA_ESTOQUE to 1 and removing sets it to 0, so a change made while
    // editing company 1 holds for all of them.
    void quotaCategoriesSwitchTheCategoryForEveryCompany() {
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        db::RecordSet& list = *e->recordSet(QStringLiteral("QryCategoriasHabilitadas"));
        const QStringList before =
            column0(QStringLiteral("SELECT SEQUENCIAL_CATEGORIA_PEDIDO FROM VORDA_VEN.CATEGORIA_PEDIDO WHERE "
                                   "UTILIZA_COTA_ESTOQUE = 1"));
        // The list opened for company 1 has to be as long as the result of a query without any
        // company condition.
        QCOMPARE(list.rowCount(), before.size());
        {
            framework::ScriptedSearch search;
            // Category 2 must start with the flag at 0: the search offers only such categories,
            // and the list is expected to grow by one.
            search.pickValue(2);
            editor::EditorTabs::reveal(e->findChild<QWidget*>(QStringLiteral("btnAddCH")));
            click(*e, "btnAddCH");
            // Compared exactly, including the leading and trailing blanks.
            QCOMPARE(
                search.searches()[0].sql,
                QStringLiteral(" SELECT    CP.SEQUENCIAL_CATEGORIA_PEDIDO AS \"Categoria\", CP.DESCRICAO "
                               "\"Descrição\" FROM    VORDA_VEN.CATEGORIA_PEDIDO CP  WHERE    "
                               "UTILIZA_COTA_ESTOQUE = 0 "));
        }
        // Read from the database with the editor still open and unsaved, so the pick alone must
        // have written the flag.
        QCOMPARE(scalar(QStringLiteral("SELECT UTILIZA_COTA_ESTOQUE FROM VORDA_VEN.CATEGORIA_PEDIDO WHERE "
                                       "SEQUENCIAL_CATEGORIA_PEDIDO = 2"))
                     .toInt(),
                 1);
        QCOMPARE(list.rowCount(), before.size() + 1);
        QVERIFY(list.locate(QStringLiteral("CATEGORIA"), 2));
        messages->answers = {host::MessageAnswer::No};
        click(*e, "btnDeleteCH");
        QCOMPARE(list.rowCount(), before.size() + 1);
        // Puts the list on category 2 again, so that the confirmed delete acts on it and not on a
        // neighbouring row.
        QVERIFY(list.locate(QStringLiteral("CATEGORIA"), 2));
        messages->answers = {host::MessageAnswer::Yes};
        click(*e, "btnDeleteCH");
        QCOMPARE(messages->shown.last().text, QStringLiteral("Deseja excluir registro?"));
        QCOMPARE(scalar(QStringLiteral("SELECT UTILIZA_COTA_ESTOQUE FROM VORDA_VEN.CATEGORIA_PEDIDO WHERE "
                                       "SEQUENCIAL_CATEGORIA_PEDIDO = 2"))
                     .toInt(),
                 0);
        QCOMPARE(list.rowCount(), before.size());
    }

    void readOnlyModeLocksTheListButtons() {
        // The login has to come before the editor is built and run, because the mode is checked as
        // soon as the script starts.
        m_f->login(QString::fromLatin1(hostdb::kDemoReadOnly), 1);
        pvtest::ScriptedEditor e(m_f->list());
        // AlteraRegistro gets this table below, so its current row has to be the one of company 1.
        m_f->table().locate(QStringLiteral("CODIGO_EMPRESA"), 1);
        // Runs while AlteraRegistro has the editor open. A failing QVERIFY in here leaves only the
        // lambda; the test is still marked as failed.
        e.script = [](pvtest::ScriptedEditor& s) {
            QVERIFY(s.isReadOnlyMode());
            for (const char* name :
                 {"B_AddUserCancelRomaneio", "B_ExcluiUserCancelRomaneio", "btnAddUsuarioRecep",
                  "B_ExcluiUserRemovePedido", "btnAddCH", "btnDeleteCH", "DBCHK_LimitarDias",
                  "DBEdit_DiasDataRomaneio", "SpeedButton24", "ckbUtilizaEstoqueReservado"})
                QVERIFY2(!s.findChild<QWidget*>(QString::fromLatin1(name))->isEnabled(), name);
            // Ticking a rule's box is impossible, and a rule run while read-only enables nothing.
            s.DBCHK_LimitarDiasClick();
            QVERIFY(!s.DBEdit_DiasDataRomaneio->isEnabled());
        };
        e.AlteraRegistro(m_f->table());
        // Without this the test would pass if the editor never opened, since all the checks above
        // sit inside the script.
        QVERIFY(e.ran);
    }
};

// Supplies main() with the application object the widgets need and runs the private slots. The moc
// include after it is required because the Q_OBJECT class is declared in this source file and not
// in a header.
QTEST_MAIN(TestTabGerais)
#include "test_tabgerais.moc"
