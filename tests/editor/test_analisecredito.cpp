// "Crédito e Cobrança" › "Análise Crédito" and "Acompanhamento de Cobrança" through the real editor:
// the credit permissions, the approval levels and their users with their checks, the rules copy and the
// collection users, each written as soon as it is posted.
#include "db/Query.h"
#include "editor/EditorTabs.h"
#include "editor/TF_ParametrosVendaDetalhe.h"
#include "framework/BoundWidgets.h"
#include "framework/DBGrid.h"
#include "framework/SearchPicker.h"
#include "support/EditorFixture.h"
#include "support/ScriptedEditor.h"
#include "support/ScriptedMessages.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

// Drives the credit and collection pages through their real widgets, then reads the tables back
// with SQL to see what the editor has stored. Tests write their starting rows through the fixture
// first and open the editor afterwards, so it loads those values. MessageScript and ScriptedSearch
// supply the answers a user would give in dialogs, and an answer has to be queued before the click
// that asks for it. The enum is registered as a metatype here because copyRules_data uses it as
// the type of a test column.
Q_DECLARE_METATYPE(host::MessageAnswer)

class TestAnaliseCredito : public QObject {
    Q_OBJECT
    std::unique_ptr<pvtest::EditorFixture> m_f;

    void exec(const QString& sql) { m_f->exec(sql); }
    QVariant scalar(const QString& sql) { return m_f->scalar(sql); }
    // Looks the widget up by object name among all descendants, on whatever page it sits. The
    // result is null when no descendant has both that name and type T, and most callers
    // dereference it at once, so a renamed widget must be renamed here too.
    template <typename T = QWidget> static T* find(QWidget& e, const char* name) {
        return e.findChild<T*>(QString::fromLatin1(name));
    }
    static framework::DBGrid* grid(QWidget& e, const char* name) { return find<framework::DBGrid>(e, name); }
    // The editor on "Análise Crédito" (the page change applies its rules).
    std::unique_ptr<TF_ParametrosVendaDetalhe> openOnAnalysis(int company = 1) {
        // The starting rows must already be in the database at this point. The page is then
        // brought to the front because Qt reports isVisible() as false for a widget on a hidden
        // tab page, whatever its own state.
        auto e = m_f->openActiveEditor(company);
        editor::EditorTabs::reveal(
            editor::EditorTabs::page(e->PageControl1, QStringLiteral("TS_AnaliseCredito")));
        return e;
    }
    // Only the level given, without users.
    void oneLevel(double start, double end) {
        // Users are deleted before the levels, since each row names its level by id and would
        // otherwise point at one that is gone.
        exec(QStringLiteral("DELETE FROM VORDA_VEN.ALCADA_LIMITE_CREDITO_USUARIO"));
        exec(QStringLiteral("DELETE FROM VORDA_VEN.ALCADA_LIMITE_CREDITO"));
        // The level gets id 1, which the user rows inserted by the tests and the checks on
        // ID_ALCADA_LIMITE_CREDITO rely on. A plain %1 formats the number without the locale, so
        // 10000 does not reach the SQL as 10.000.
        exec(QStringLiteral("INSERT INTO VORDA_VEN.ALCADA_LIMITE_CREDITO VALUES (1, %1, %2)")
                 .arg(start)
                 .arg(end));
    }
    static void setCell(framework::DBGrid* g, int row, int column, const QVariant& value) {
        QVERIFY(g->model()->setData(g->model()->index(row, column), value));
    }
    // Types into a cell as the user does and ends it with Enter.
    static void typeInCell(framework::DBGrid* g, int row, int column, const QString& text) {
        const QModelIndex at = g->model()->index(row, column);
        g->setFocus();
        g->setCurrentIndex(at);
        g->edit(at);
        // The cell's editor is created as a child of the viewport, so it is found there rather
        // than through the grid's model.
        auto* line = g->viewport()->findChild<QLineEdit*>();
        QVERIFY(line);
        // Selecting the old text makes the typed keys replace it instead of adding to it.
        line->selectAll();
        QTest::keyClicks(line, text);
        QTest::keyClick(line, Qt::Key_Return);
        // Qt's item delegate commits an Enter through a queued call, so the event loop has to run
        // before the caller can see the value or any message it caused.
        QApplication::processEvents();
        QApplication::processEvents();
    }
    // The caption is compared exactly, with its ampersand, so "Ad&iciona" matches and "Adiciona"
    // would not. A failed QVERIFY or QFAIL leaves only this helper: the test is marked as failed,
    // but the calling function goes on.
    static void trigger(QWidget& e, const char* menu, const QString& caption) {
        auto* m = find<QMenu>(e, menu);
        QVERIFY(m);
        for (QAction* a : m->actions())
            if (a->text() == caption) {
                QVERIFY(a->isEnabled());
                a->trigger();
                return;
            }
        QFAIL("no such menu entry");
    }

private slots:
    // QtTest calls this before every test function and again for each data row, so a row that
    // stores a level or deletes users does not affect the next one.
    void init() { m_f = std::make_unique<pvtest::EditorFixture>(); }
    // By now the test's locals are destroyed, the editor among them, so no editor is open when the
    // fixture goes.
    void cleanup() { m_f.reset(); }

    // The controls follow the analysis switch; the level panel, and with it "Aprovar", the level choice.
    void enablingAndTheLevelPanel() {
        exec(QStringLiteral("UPDATE VORDA_VEN.PARAMETROS SET ATIVAR_CONTROLE_ANALI_CREDITO = 1, "
                            "ALCADA_APROVAR_AVFINANCEIRA = 1 WHERE CODIGO_EMPRESA = 1"));
        // Declared before the editor, because locals are destroyed in reverse order: the script is
        // in place while the editor opens and is still there while it closes.
        pvtest::MessageScript messages;
        auto e = openOnAnalysis();
        auto* panel = find<QGroupBox>(*e, "pnlAlcadas");
        framework::DBGrid* limits = grid(*e, "cxGridAnaliseCredito");
        QVERIFY(panel->isVisible());
        // Column 2 is "Aprovar". It is hidden while the levels decide on approval (choice 1) and
        // comes back below when the choice becomes 0.
        QVERIFY(limits->isColumnHidden(2));
        QVERIFY(limits->isEnabled());
        // This test does not call oneLevel, so the three levels and their user counts are the
        // fixture's own rows. Changing the fixture data changes these numbers.
        QCOMPARE(grid(*e, "cxGridAlcada")->model()->rowCount(), 3);
        QCOMPARE(grid(*e, "cxGridAlcada")->model()->index(1, 1).data().toString(),
                 QStringLiteral("10.000,01"));
        QCOMPARE(grid(*e, "cxGridAlcadaUsuario")->model()->rowCount(), 1); // the first level's user
        // Moving to another level reads its users.
        grid(*e, "cxGridAlcada")->setCurrentIndex(grid(*e, "cxGridAlcada")->model()->index(2, 1));
        QCOMPARE(grid(*e, "cxGridAlcadaUsuario")->model()->rowCount(), 2);
        QCOMPARE(grid(*e, "cxGridAlcadaUsuario")->model()->index(0, 1).data().toString(),
                 QStringLiteral("Visto"));

        auto* levels = find<framework::DBRadioGroup>(*e, "RG_AlcadaParaAprovacao");
        // click() does not move the focus by itself, so the button is given it first, as a mouse
        // click would do. The button at index 1 stands for the stored value 0, as the check on the
        // record shows.
        levels->button(1)->setFocus();
        levels->button(1)->click(); // "Não Utiliza"
        QVERIFY(!panel->isVisible());
        QVERIFY(!limits->isColumnHidden(2));
        QCOMPARE(e->MainTable->asString(QStringLiteral("ALCADA_APROVAR_AVFINANCEIRA")), QStringLiteral("0"));

        // The switch was stored as 1, so this one click turns it off, and every control named
        // below has to follow without a save.
        find<QAbstractButton>(*e, "chkAtivarControleAnalise")->click();
        for (const char* name : {"btnAdicionaAnaliseCredito", "EvExcluirAnaliseCredityo",
                                 "cxGridAnaliseCredito", "RG_AlcadaParaAprovacao", "RG_DesbloqueioInativos",
                                 "RG_DesbloqueioInadimplentes", "SpB_CopiarRegrasAnaliseCredito"})
            QVERIFY2(!find(*e, name)->isEnabled(), name);
        QVERIFY(messages->shown.isEmpty());
    }

    void permissionsAreWrittenAtOnce() {
        exec(QStringLiteral("UPDATE VORDA_VEN.PARAMETROS SET ATIVAR_CONTROLE_ANALI_CREDITO = 1, "
                            "ALCADA_APROVAR_AVFINANCEIRA = 0 WHERE CODIGO_EMPRESA = 1"));
        pvtest::MessageScript messages;
        auto e = openOnAnalysis();
        QStringList offered;
        {
            // The search is scripted before the click, because the click opens it and needs the
            // pick ready. The same call fills the list of offered users for the checks after the
            // block.
            framework::ScriptedSearch search;
            search.pickValue(QStringLiteral("MSOUZA"), &offered);
            find<QToolButton>(*e, "btnAdicionaAnaliseCredito")->click();
            QCOMPARE(search.searches().size(), 1);
            // The end of the SQL is compared to the last character, including the blank after the
            // bracket. It shows that the exclusion is limited to the company being edited.
            QVERIFY(search.searches()[0].sql.endsWith(QLatin1String("AC.CODIGO_EMPRESA = 1) ")));
        }
        // Users with a permission already are not offered again.
        QVERIFY(!offered.contains(QStringLiteral("JSILVA")));
        // This also proves that the list was filled at all; the check above would pass on an empty
        // list.
        QVERIFY(offered.contains(QStringLiteral("MSOUZA")));
        // Both flags are joined into one text, so a single comparison shows that a new permission
        // starts with neither right granted.
        QCOMPARE(scalar(QStringLiteral("SELECT SOLICITAR_CREDITO || '/' || APROVAR_CREDITO FROM "
                                       "VORDA_VEN.PERMISSAO_ANALISE_CREDITO WHERE USUARIO = 'MSOUZA' AND "
                                       "CODIGO_EMPRESA = 1"))
                     .toString(),
                 QStringLiteral("0/0"));
        // Ticking "Aprovar" is stored when the row is left.
        framework::DBGrid* limits = grid(*e, "cxGridAnaliseCredito");
        // The added user is the current record, and its position in the record set is used as the
        // row in the grid. It is kept because the test leaves this row and returns to it.
        const int row = e->childSet(QStringLiteral("Q_AnaliseCredito"))->currentRow();
        QVERIFY(limits->model()->setData(limits->model()->index(row, 2), Qt::Checked, Qt::CheckStateRole));
        // Any other row will do, since leaving is what posts the change: from row 0 it goes to row
        // 1, from a later row to row 0. JSILVA's permission ensures that there is a second row.
        limits->setCurrentIndex(limits->model()->index(row == 0 ? 1 : 0, 0));
        QCOMPARE(scalar(QStringLiteral("SELECT APROVAR_CREDITO FROM VORDA_VEN.PERMISSAO_ANALISE_CREDITO "
                                       "WHERE USUARIO = 'MSOUZA'"))
                     .toInt(),
                 1);
        // "Exclui": No keeps, Yes deletes at once.
        limits->setCurrentIndex(limits->model()->index(row, 0));
        // Answers are used in the order queued: the first click on the delete button gets No and
        // leaves the row, the second gets Yes. The count is read after each click to tell the two
        // apart.
        messages->answers.push_back(host::MessageAnswer::No);
        messages->answers.push_back(host::MessageAnswer::Yes);
        find<QToolButton>(*e, "EvExcluirAnaliseCredityo")->click();
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM VORDA_VEN.PERMISSAO_ANALISE_CREDITO WHERE "
                                       "USUARIO = 'MSOUZA'"))
                     .toInt(),
                 1);
        find<QToolButton>(*e, "EvExcluirAnaliseCredityo")->click();
        QCOMPARE(messages->shown.size(), 2);
        QCOMPARE(messages->shown[1].text, QStringLiteral("Deseja excluir registro?"));
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM VORDA_VEN.PERMISSAO_ANALISE_CREDITO WHERE "
                                       "USUARIO = 'MSOUZA'"))
                     .toInt(),
                 0);
    }

    // The checks of a level before it is written, in their order.
    void levelChecks_data() {
        // The limits are QVariant rather than double so that a row can pass an empty QVariant for
        // a cell left blank, which a number could not express.
        QTest::addColumn<QVariant>("start");
        QTest::addColumn<QVariant>("end");
        QTest::addColumn<QString>("message"); // empty: written
        QTest::newRow("no start") << QVariant() << QVariant(100.0)
                                  << "Atenção! É obrigatório informar o Valor Inicial da Alçada.";
        QTest::newRow("no end") << QVariant(100.0) << QVariant()
                                << "Atenção! É obrigatório informar o Valor Final da Alçada.";
        // 100 to 500 lies wholly below the stored level of 4000 to 8000, so the overlap check has
        // nothing to object to and only the order of the two values is at fault.
        QTest::newRow("inverted")
            << QVariant(500.0) << QVariant(100.0)
            << "Atenção! O Valor Final [ 100,00 ] não pode ser Menor que Valor Inicial [ "
               "500,00 ].";
        // The stored level is 4000 to 8000, so 1000 to 5000 shares the part from 4000 to 5000 with
        // it.
        QTest::newRow("overlapping the start")
            << QVariant(1000.0) << QVariant(5000.0)
            << "Atenção! Já existe faixa de valor cadastrada para o intervalo "
               "informado.!";
        // Neither 100 nor 9000 falls inside 4000 to 8000, yet the new range encloses it. A check
        // that only asked whether an end lies in a stored level would miss this case.
        QTest::newRow("around the level") << QVariant(100.0) << QVariant(9000.0)
                                          << "Atenção! Já existe faixa de valor cadastrada para o intervalo "
                                             "informado.!";
        // The stored level ends at 8000, so a start one cent higher touches nothing and is
        // accepted.
        QTest::newRow("next to it") << QVariant(8000.01) << QVariant(9000.0) << QString();
    }
    void levelChecks() {
        QFETCH(QVariant, start);
        QFETCH(QVariant, end);
        QFETCH(QString, message);
        oneLevel(4000, 8000);
        exec(QStringLiteral("UPDATE VORDA_VEN.PARAMETROS SET ATIVAR_CONTROLE_ANALI_CREDITO = 1, "
                            "ALCADA_APROVAR_AVFINANCEIRA = 1 WHERE CODIGO_EMPRESA = 1"));
        pvtest::MessageScript messages;
        auto e = openOnAnalysis();
        // A change typed in the record is saved with the level.
        e->MainTable->setValue(QStringLiteral("MOTIVO_AUTO_BLOQUEIO"),
                               QStringLiteral("Gravado com a alçada"));
        trigger(*e, "pmAlcada", QStringLiteral("Ad&iciona"));
        framework::DBGrid* levels = grid(*e, "cxGridAlcada");
        // Gives a cell editor requested by the add the chance to open, so that the next step can
        // find it and close it without writing. Left open, it could put its own text over the
        // values set below.
        QApplication::processEvents();
        // The values are put in as the cells would write them.
        if (QWidget* open = levels->indexWidget(levels->currentIndex()))
            emit levels->itemDelegate()->closeEditor(open, QAbstractItemDelegate::RevertModelCache);
        db::RecordSet& rs = *e->childSet(QStringLiteral("Qr_Alcada_Limite_Credito"));
        rs.setValue(QStringLiteral("VALOR_INICIAL"), start);
        rs.setValue(QStringLiteral("VALOR_FINAL"), end);
        // Posting runs the checks and returns whether the level was written, so one comparison
        // with the expected message covers both outcomes.
        const bool written = levels->postEdited();
        QCOMPARE(written, message.isEmpty());
        const int count =
            scalar(QStringLiteral("SELECT COUNT(*) FROM VORDA_VEN.ALCADA_LIMITE_CREDITO")).toInt();
        // Read from the database, not from the open record, to show whether the pending change
        // went along with the level: it must be stored when the level is accepted and stay unsaved
        // when it is refused.
        const QVariant reason = scalar(
            QStringLiteral("SELECT MOTIVO_AUTO_BLOQUEIO FROM VORDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1"));
        if (message.isEmpty()) {
            QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->shown.value(0).text));
            QCOMPARE(count, 2);
            QCOMPARE(reason.toString(), QStringLiteral("Gravado com a alçada"));
            QVERIFY(e->MainTable->isEditing()); // back to editing
            // Changing the stored level is not compared with itself.
            rs.edit();
            // The level is stored as 8000,01 to 9000, and 8000,01 to 9500 overlaps that. The post
            // succeeds only if the overlap check leaves out the row being changed. MAX then finds
            // this level, as 9500 is above the other one's 8000.
            rs.setValue(QStringLiteral("VALOR_FINAL"), 9500.0);
            QVERIFY(levels->postEdited());
            QCOMPARE(scalar(QStringLiteral("SELECT MAX(VALOR_FINAL) FROM VORDA_VEN.ALCADA_LIMITE_CREDITO"))
                         .toDouble(),
                     9500.0);
        } else {
            // Exactly one message is expected: the first check that objects ends the post, and
            // later ones add nothing.
            QCOMPARE(messages->shown.size(), 1);
            QCOMPARE(messages->shown[0].kind, host::MessageKind::Warning);
            QCOMPARE(messages->shown[0].text, message);
            QCOMPARE(count, 1);
            QVERIFY(rs.isEditing()); // the row stays for correction
            QVERIFY(reason.toString() != QStringLiteral("Gravado com a alçada"));
        }
    }

    void levelUsers() {
        oneLevel(0, 10000);
        exec(QStringLiteral(
            "INSERT INTO VORDA_VEN.ALCADA_LIMITE_CREDITO_USUARIO VALUES (1, 1, 'JSILVA', 'A')"));
        exec(QStringLiteral("UPDATE VORDA_VEN.PARAMETROS SET ATIVAR_CONTROLE_ANALI_CREDITO = 1, "
                            "ALCADA_APROVAR_AVFINANCEIRA = 1 WHERE CODIGO_EMPRESA = 1"));
        pvtest::MessageScript messages;
        auto e = openOnAnalysis();
        framework::DBGrid* users = grid(*e, "cxGridAlcadaUsuario");
        db::RecordSet& rs = *e->childSet(QStringLiteral("Qr_Alcada_Limite_Credito_Usuario"));

        // The cell's button: a search without the level's users; the pick is written with "Aprovação".
        {
            framework::ScriptedSearch search;
            QStringList offered;
            search.pickValue(QStringLiteral("MSOUZA"), &offered);
            users->clickCellButton(QStringLiteral("USUARIO"));
            QVERIFY(!offered.contains(QStringLiteral("JSILVA")));
            QVERIFY(search.searches()[0].sql.endsWith(QLatin1String("id_alcada_limite_credito =1 ) ")));
        }
        // value(0) yields an empty message when none was shown, where indexing the empty list
        // would be invalid. A missing message therefore turns up as an ordinary failed comparison
        // in the checks below.
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->shown.value(0).text));
        QCOMPARE(scalar(QStringLiteral("SELECT OPERACAO FROM VORDA_VEN.ALCADA_LIMITE_CREDITO_USUARIO WHERE "
                                       "USUARIO = 'MSOUZA' AND ID_ALCADA_LIMITE_CREDITO = 1"))
                     .toString(),
                 QStringLiteral("A"));

        // Typed: not an employee's user, then a user already in the level.
        {
            // The menu's add searches too; a cancelled search leaves no row.
            framework::ScriptedSearch search;
            // The cancelled search must leave the row count as it was and the record set out of
            // editing, so no half-made user row is waiting to be posted.
            search.cancel();
            const int rows = rs.rowCount();
            trigger(*e, "pmAlcadaUsuario", QStringLiteral("Ad&iciona"));
            QCOMPARE(search.searches().size(), 1);
            QCOMPARE(rs.rowCount(), rows);
            QVERIFY(!rs.isEditing());
        }
        // The new row is opened directly on the record set, without the search, so that the name
        // can be typed into column 0 and go through the checks for typed users.
        rs.insert();
        typeInCell(users, rs.currentRow(), 0, QStringLiteral("ninguem"));
        QCOMPARE(messages->shown.value(0).text, QStringLiteral("Usuário não cadastrado!"));
        // Cleared so that value(0) below is the answer to the second name and not this one again.
        messages->shown.clear();
        // The cell editor is expected to stay open after the refusal. If it were closed, this
        // block would be skipped and the next comparison would fail, because the message list has
        // just been emptied.
        if (auto* line = users->viewport()->findChild<QLineEdit*>()) {
            line->selectAll();
            QTest::keyClicks(line, QStringLiteral("jsilva"));
            QCOMPARE(line->text(), QStringLiteral("JSILVA")); // typed in upper case
            QTest::keyClick(line, Qt::Key_Return);
            QApplication::processEvents();
        }
        QCOMPARE(messages->shown.value(0).text,
                 QStringLiteral("Usuário JSILVA já cadastrado para a faixa 0,00 a 10.000,00!"));
        // The two rows are JSILVA from the setup and MSOUZA from the search; neither of the typed
        // names added one.
        QCOMPARE(
            scalar(QStringLiteral("SELECT COUNT(*) FROM VORDA_VEN.ALCADA_LIMITE_CREDITO_USUARIO")).toInt(),
            2);
        // The refused row is still being edited. Its editor is closed and the row dropped, so that
        // the menu actions below start from stored rows only.
        users->closePersistentEditor(users->currentIndex());
        if (rs.isEditing())
            rs.cancel();

        // "Excl&ui" with users in the level: refused with its warning.
        messages->shown.clear();
        // No answer is queued, since a level that still has users is refused with a warning
        // instead of a question, and the level must still be counted afterwards.
        trigger(*e, "pmAlcada", QStringLiteral("Excl&ui"));
        QCOMPARE(messages->shown.value(0).text,
                 QStringLiteral("Existe Usuários Autorizados Cadastrado para essa faixa."));
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM VORDA_VEN.ALCADA_LIMITE_CREDITO")).toInt(), 1);
        // Deleting a user asks; Yes writes the delete at once.
        messages->shown.clear();
        // One of the two users goes, which leaves a count of 1.
        messages->answers.push_back(host::MessageAnswer::Yes);
        trigger(*e, "pmAlcadaUsuario", QStringLiteral("Excl&ui"));
        QCOMPARE(messages->shown.value(0).text, QStringLiteral("Deseja excluir registro?"));
        QCOMPARE(
            scalar(QStringLiteral("SELECT COUNT(*) FROM VORDA_VEN.ALCADA_LIMITE_CREDITO_USUARIO")).toInt(),
            1);
    }

    void operationChoicePostsAtOnce() {
        oneLevel(0, 10000);
        exec(QStringLiteral(
            "INSERT INTO VORDA_VEN.ALCADA_LIMITE_CREDITO_USUARIO VALUES (1, 1, 'JSILVA', 'A')"));
        exec(QStringLiteral("UPDATE VORDA_VEN.PARAMETROS SET ATIVAR_CONTROLE_ANALI_CREDITO = 1, "
                            "ALCADA_APROVAR_AVFINANCEIRA = 1 WHERE CODIGO_EMPRESA = 1"));
        pvtest::MessageScript messages;
        auto e = openOnAnalysis();
        framework::DBGrid* users = grid(*e, "cxGridAlcadaUsuario");
        const QModelIndex operation = users->model()->index(0, 1);
        users->setFocus();
        users->setCurrentIndex(operation);
        users->edit(operation);
        auto* list = users->viewport()->findChild<QComboBox*>();
        QVERIFY(list);
        QCOMPARE(list->currentText(), QStringLiteral("Aprovação"));
        list->setCurrentIndex(list->findText(QStringLiteral("Visto")));
        // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the
        // signal is sent by hand to set off the post.
        emit list->activated(list->currentIndex());
        // Retries while running the event loop, because the write may come after the signal has
        // returned. The stored code goes from A, shown as "Aprovação", to V, shown as "Visto".
        QTRY_COMPARE(
            scalar(QStringLiteral("SELECT OPERACAO FROM VORDA_VEN.ALCADA_LIMITE_CREDITO_USUARIO")).toString(),
            QStringLiteral("V"));
        QVERIFY(messages->shown.isEmpty());
    }

    void noLevelNoUser() {
        exec(QStringLiteral("DELETE FROM VORDA_VEN.ALCADA_LIMITE_CREDITO_USUARIO"));
        exec(QStringLiteral("DELETE FROM VORDA_VEN.ALCADA_LIMITE_CREDITO"));
        exec(QStringLiteral("UPDATE VORDA_VEN.PARAMETROS SET ATIVAR_CONTROLE_ANALI_CREDITO = 1, "
                            "ALCADA_APROVAR_AVFINANCEIRA = 1 WHERE CODIGO_EMPRESA = 1"));
        pvtest::MessageScript messages;
        auto e = openOnAnalysis();
        // No search is scripted here: without a level to attach the user to, the add is expected
        // to stop with the message.
        trigger(*e, "pmAlcadaUsuario", QStringLiteral("Ad&iciona"));
        QCOMPARE(messages->shown.value(0).text,
                 QStringLiteral("Atenção! Não existe faixa de Alçada Cadastrado."));
    }

    void copyRules_data() {
        QTest::addColumn<bool>("empty");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<host::MessageAnswer>("answer");
        QTest::addColumn<QString>("last"); // the last message
        QTest::addColumn<QString>("call"); // the arguments recorded, if called
        QTest::newRow("nothing to copy") << true << QString() << host::MessageAnswer::Yes
                                         << "Não existe parametrização para ser copiada." << QString();
        // After No nothing follows, so the question itself is the last message and no call is
        // recorded.
        QTest::newRow("No") << false << QString() << host::MessageAnswer::No
                            << "Deseja copiar essas regras para todas as filiais relacionadas a essa empresa?"
                            << QString();
        // The final 2 matches APROVAR_DESBLOQ_INADIMPLENTE, the one setting copyRules stores as 2;
        // the other values it sets are 1.
        QTest::newRow("copied") << false << QString() << host::MessageAnswer::Yes
                                << "Copia realizada com sucesso"
                                << "1, 1, 1, 2";
        // The database text is appended to the heading after a carriage return, and the failed
        // call leaves no recorded arguments.
        QTest::newRow("refused") << false << "ORA-20001: filial bloqueada" << host::MessageAnswer::Yes
                                 << "Erro ao realizar a copia.\rORA-20001: filial bloqueada" << QString();
    }
    void copyRules() {
        QFETCH(bool, empty);
        QFETCH(QString, failure);
        QFETCH(host::MessageAnswer, answer);
        QFETCH(QString, last);
        QFETCH(QString, call);
        exec(QStringLiteral("UPDATE VORDA_VEN.PARAMETROS SET ATIVAR_CONTROLE_ANALI_CREDITO = 1, "
                            "ALCADA_APROVAR_AVFINANCEIRA = 1, APROVAR_DESBLOQUEIO_INATIVOS = 1, "
                            "APROVAR_DESBLOQ_INADIMPLENTE = 2 WHERE CODIGO_EMPRESA = 1"));
        // Both the level choice and the permissions are taken away. The two unlock settings keep
        // their values 1 and 2, so the case also shows that these alone do not count as rules to
        // copy.
        if (empty) {
            exec(QStringLiteral("UPDATE VORDA_VEN.PARAMETROS SET ALCADA_APROVAR_AVFINANCEIRA = 0 WHERE "
                                "CODIGO_EMPRESA = 1"));
            exec(QStringLiteral("DELETE FROM VORDA_VEN.PERMISSAO_ANALISE_CREDITO"));
        }
        if (!failure.isEmpty())
            pvtest::asDatabaseOwner(
                m_f->conn(),
                QStringLiteral("INSERT INTO HOSTDB_FAIL_PROCEDURE (PROCEDURE_NAME, MESSAGE) VALUES "
                               "('VORDA_VEN.PKG_ALCADA_LIMITE_CREDITO.COPIAR_REGRAS_ANALISE_CREDITO', '%1')")
                    .arg(failure));
        pvtest::MessageScript messages;
        // Queued for every row, even where no question may come up. The test therefore compares
        // the last message and not the number of messages.
        messages->answers.push_back(answer);
        auto e = openOnAnalysis();
        find<QToolButton>(*e, "SpB_CopiarRegrasAnaliseCredito")->click();
        QVERIFY(!messages->shown.isEmpty());
        QCOMPARE(messages->shown.last().text, last);
        // When no call was logged the value converts to an empty text, and QString treats null and
        // empty as equal, so it matches the rows that expect no call.
        const QVariant recorded =
            scalar(QStringLiteral("SELECT ARGUMENTS FROM HOSTDB_CALL_LOG WHERE PROCEDURE_NAME = "
                                  "'VORDA_VEN.PKG_ALCADA_LIMITE_CREDITO.COPIAR_REGRAS_ANALISE_CREDITO'"));
        QCOMPARE(recorded.toString(), call);
        if (!failure.isEmpty())
            QCOMPARE(messages->shown.last().kind, host::MessageKind::Error);
    }

    void collectionUsers() {
        exec(QStringLiteral(
            "UPDATE VORDA_VEN.PARAMETROS SET BO_PERMITE_OUTROS_EXCLUIR = 0 WHERE CODIGO_EMPRESA = 1"));
        pvtest::MessageScript messages;
        auto e = m_f->openActiveEditor(1, QStringLiteral("TS_CreditoCobranca"));
        auto* add = find<QToolButton>(*e, "btn_Add_Usuario");
        auto* remove = find<QToolButton>(*e, "btn_Del_Usuario");
        // The switch was stored as 0, so both buttons start disabled; the click below must enable
        // them at once, without saving the record first.
        QVERIFY(!add->isEnabled() && !remove->isEnabled());
        editor::EditorTabs::reveal(add);
        find<QAbstractButton>(*e, "DBPermiteOutroExcluir")->click();
        QVERIFY(add->isEnabled() && remove->isEnabled());
        {
            framework::ScriptedSearch search;
            search.pickValue(QStringLiteral("JSILVA"));
            add->click();
            QCOMPARE(search.searches()[0].defaultOperator, 2); // "Finalizado"
        }
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM VORDA_VEN.PARAMETROS_USUARIO_COBRANCA WHERE "
                                       "CODIGO_EMPRESA = 1 AND USUARIO = 'JSILVA'"))
                     .toInt(),
                 1);
        db::RecordSet& list = *e->childSet(QStringLiteral("QParametroUsuarioCobranca"));
        // Deleting acts on the current record, so JSILVA has to be made current before the remove
        // button is clicked.
        QVERIFY(list.locate(QStringLiteral("USUARIO"), QStringLiteral("JSILVA")));
        messages->answers.push_back(host::MessageAnswer::No);
        messages->answers.push_back(host::MessageAnswer::Yes);
        remove->click();
        // JSILVA and one user from the fixture: the No has kept both. After the Yes the fixture's
        // user remains, which gives the 1 at the end.
        QCOMPARE(list.rowCount(), 2);
        remove->click();
        QCOMPARE(messages->shown.last().text,
                 QStringLiteral("Você tem certeza que deseja excluir o registro?"));
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM VORDA_VEN.PARAMETROS_USUARIO_COBRANCA WHERE "
                                       "USUARIO = 'JSILVA'"))
                     .toInt(),
                 0);
        QCOMPARE(list.rowCount(), 1);
    }

    void readOnlyModeLocksTheLists() {
        // Every switch that would enable these controls is turned on, so a disabled control can
        // only be put down to read-only mode.
        exec(QStringLiteral(
            "UPDATE VORDA_VEN.PARAMETROS SET ATIVAR_CONTROLE_ANALI_CREDITO = 1, "
            "ALCADA_APROVAR_AVFINANCEIRA = 1, BO_PERMITE_OUTROS_EXCLUIR = 1 WHERE CODIGO_EMPRESA = 1"));
        // The checks run inside the callback while the reader's editor is open. A QVERIFY there
        // leaves only the callback, and the outer one tests the result of opening.
        QVERIFY(
            pvtest::openAsReader(*m_f, 1, QStringLiteral("TS_AnaliseCredito"), [](pvtest::ScriptedEditor& s) {
                QVERIFY(s.isReadOnlyMode());
                editor::EditorTabs::reveal(
                    editor::EditorTabs::page(s.PageControl1, QStringLiteral("TS_AnaliseCredito")));
                // The last two buttons belong to the collection list. Their enabled state can be
                // read although the credit page is in front, since the lookup covers the whole
                // editor.
                for (const char* name :
                     {"btnAdicionaAnaliseCredito", "EvExcluirAnaliseCredityo",
                      "SpB_CopiarRegrasAnaliseCredito", "btn_Add_Usuario", "btn_Del_Usuario"})
                    QVERIFY2(!s.findChild<QWidget*>(QString::fromLatin1(name))->isEnabled(), name);
                for (const char* menu : {"pmAlcada", "pmAlcadaUsuario"})
                    for (QAction* a : s.findChild<QMenu*>(QString::fromLatin1(menu))->actions())
                        QVERIFY2(!a->isEnabled(), menu);
            }));
    }
};

// Supplies a main with a QApplication, which widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestAnaliseCredito)
#include "test_analisecredito.moc"
