// "Fornecedores por UF": the company's suppliers per state, each addition and deletion stored at once;
// the search offers only suppliers whose state is still free; inactive suppliers, a second supplier for
// a state and a supplier of another state are refused with nothing written.
#include "db/Query.h"
#include "dialogs/TF_ParametrosVendaDetalheFornecedorUF.h"
#include "editor/EditorTabs.h"
#include "framework/DBGrid.h"
#include "framework/SearchDialog.h"
#include "framework/SearchPicker.h"
#include "support/EditorFixture.h"
#include "support/ModalScreen.h"
#include "support/ScriptedMessages.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QToolButton>
#include <QtTest>

namespace {

// The tests compare message texts in full, so the space after the last exclamation mark counts.
// The literal holds UTF-8 bytes and has to go through QString::fromUtf8 before a comparison, or
// the accents would not match.
const char* const kInactive =
    "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ";

} // namespace

// Runs the dialog against fixture data in which company 1 starts with one row, supplier 2001,
// whose state SC counts as taken. A test acts through the dialog or its record set and then reads
// the table with storedSuppliers(), because the dialog's own row count cannot prove that something
// was written. Search and message scripts have to be set up before the click that uses them, since
// the click does not return until the search and its messages are done.
class TestFornecedorUF : public QObject {
    Q_OBJECT
    std::unique_ptr<pvtest::EditorFixture> m_f;
    // Declared after m_f, so that even default destruction would release the dialog before the
    // fixture whose table it was built on.
    std::unique_ptr<TF_ParametrosVendaDetalheFornecedorUF> m_d;

    // The dialog on the parameters row of `company`, shown as the editor shows it.
    TF_ParametrosVendaDetalheFornecedorUF& open(int company) {
        // The dialog works on the current record of the shared table, so the company's row has to
        // be current before the dialog is built and shown.
        m_f->table().locate(QStringLiteral("CODIGO_EMPRESA"), company);
        // A second call destroys the dialog of the first one, so references obtained from an
        // earlier open() must not be used after it.
        m_d = std::make_unique<TF_ParametrosVendaDetalheFornecedorUF>(m_f->table());
        m_d->show();
        return *m_d;
    }
    // Reads the table through its own query, not the dialog's record set. The order by supplier
    // code makes the result comparable with a literal list, and duplicates are kept: a company
    // with two rows for supplier 2001 gives {2001, 2001}.
    QList<int> storedSuppliers(int company) {
        QList<int> out;
        db::Query q(m_f->conn());
        q.add(QStringLiteral("SELECT CODIGO_FORNECEDOR FROM VORDA_VEN.PARAMETROS_FORNECEDOR_UF WHERE "
                             "CODIGO_EMPRESA = :C ORDER BY CODIGO_FORNECEDOR"));
        q.setParam(QStringLiteral("C"), company);
        q.open();
        for (q.first(); !q.eof(); q.next())
            out << q.value(0).toInt();
        return out;
    }
    QString stateOf(int supplier) {
        return m_f
            ->scalar(QStringLiteral("SELECT UF FROM VORDA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = ") +
                     QString::number(supplier))
            .toString();
    }
    // A supplier of the given entity activity whose state company 1 has not taken yet.
    int freeSupplier(bool activeEntity) {
        // Starts at 2002 because 2001 is already in company 1's list.
        for (int s = 2002; s <= 2029; ++s) {
            // In the fixture data, supplier s belongs to entity 100 + (s - 2000), and an entity
            // number ending in 4 is inactive. Supplier 2002 gives 102, so it is active; 2004 gives
            // 104, so it is inactive, as are 2014 and 2024.
            const bool active = (100 + (s - 2000)) % 10 != 4;
            // SC is the state company 1 already uses, so a supplier from there would be refused
            // for its state and not for the reason under test.
            if (active == activeEntity && stateOf(s) != QLatin1String("SC"))
                return s;
        }
        // Zero means that no supplier fits; a caller can stop on it with QVERIFY(supplier).
        return 0;
    }

private slots:
    // Runs before each test function and each data row. The expected values depend on data that
    // starts afresh: the "yes" row of the deletion test leaves company 1 empty, yet the "no" row
    // after it expects supplier 2001 again.
    void init() { m_f = std::make_unique<pvtest::EditorFixture>(); }
    // Qt Test calls this after a failed test too, so an early return from a QVERIFY still releases
    // the dialog first and the fixture second.
    void cleanup() {
        m_d.reset();
        m_f.reset();
    }

    // The print base with its report buttons hidden and "&Sair" at the left end; the grid and the panel.
    void screenAsDescribed() {
        auto& d = open(1);
        QCOMPARE(d.windowTitle(), QStringLiteral("Fornecedores por UF"));
        // isVisible() is also false for a child of a hidden window. The check that B_Sair is
        // visible shows that these four are hidden themselves.
        QVERIFY(!d.B_Visualiza->isVisible());
        QVERIFY(!d.B_Imprime->isVisible());
        QVERIFY(!d.B_Exportar->isVisible());
        QVERIFY(!d.B_Envia->isVisible());
        QVERIFY(d.B_Sair->isVisible());
        // Index 0 in the toolbar's box layout is its first place, the left end in a left-to-right
        // layout.
        QCOMPARE(qobject_cast<QBoxLayout*>(d.ToolBar1->layout())->indexOf(d.B_Sair), 0);
        QCOMPARE(d.btnAdiciona->toolTip(), QStringLiteral("Adiciona Fornecedor de UF ainda não utilizada"));
        QCOMPARE(d.btnExcluir->toolTip(), QStringLiteral("Exclui Fornecedor"));
        QStringList titles;
        for (int c = 0; c < d.DBGrid1->model()->columnCount(); ++c)
            titles << d.DBGrid1->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(titles, (QStringList{QStringLiteral("UF"), QStringLiteral("Código"),
                                      QStringLiteral("Razão Social")}));
        QVERIFY(d.DBGrid1->isReadOnly());
        // The alignment value also carries vertical flags; the mask leaves the horizontal part for
        // the comparison.
        QCOMPARE(d.DBGrid1->horizontalHeader()->defaultAlignment() & Qt::AlignHorizontal_Mask,
                 Qt::AlignHCenter);
        // The states are read when the screen shows.
        QVERIFY(d.Q_UF->isOpen());
        // Compared with a count taken from the table itself, so the test does not depend on how
        // many states the data holds.
        QCOMPARE(d.Q_UF->rowCount(),
                 m_f->scalar(QStringLiteral("SELECT COUNT(*) FROM VORDA_MAT.ESTADO")).toInt());
        d.B_Sair->click();
        QVERIFY(!d.isVisible());
    }

    // Only the company's rows, with the supplier's name.
    void listShowsTheCompanysRows() {
        // Written before the dialog opens. If the list were not limited to the company, company 1
        // would show two rows here and not one.
        m_f->exec(
            QStringLiteral("INSERT INTO VORDA_VEN.PARAMETROS_FORNECEDOR_UF (ID_PARAMETROS_FORNECEDOR_UF, "
                           "CODIGO_EMPRESA, UF, CODIGO_FORNECEDOR) VALUES (900, 2, 'PR', 2003)"));
        auto& d = open(1);
        db::RecordSet& q = *d.Q_parametros_uf;
        QCOMPARE(q.rowCount(), 1);
        QCOMPARE(q.asInteger(QStringLiteral("CODIGO_FORNECEDOR")), 2001);
        // The name is not a column of the list's own table in the INSERT above, so it is checked
        // against the supplier table.
        QCOMPARE(q.asString(QStringLiteral("RAZAO_SOCIAL")),
                 m_f->scalar(QStringLiteral(
                                 "SELECT RAZAO_SOCIAL FROM VORDA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = "
                                 "2001"))
                     .toString());
        // This replaces the first dialog, so d and q are no longer valid from here on.
        auto& other = open(2);
        QCOMPARE(other.Q_parametros_uf->rowCount(), 1);
        QCOMPARE(other.Q_parametros_uf->asInteger(QStringLiteral("CODIGO_FORNECEDOR")), 2003);
    }

    // The search: suppliers not in the list whose state is free, the company written as a number; a
    // cancelled search adds nothing.
    void searchOffersOnlyFreeStates() {
        pvtest::MessageScript messages;
        auto& d = open(1);
        framework::ScriptedSearch search;
        QStringList offered;
        // No supplier has the code -1, so nothing is picked, while the codes the search listed are
        // still collected in offered.
        search.pickValue(-1, &offered);
        d.btnAdiciona->click();
        QCOMPARE(search.searches().size(), 1);
        const framework::ScriptedSearchRecord& r = search.searches()[0];
        // The statement is compared character by character, including the double spaces and the
        // mixed case of the aliases. Any change to how the dialog builds its SQL, even in spacing,
        // has to be repeated here.
        QCOMPARE(r.sql, QStringLiteral(
                            " SELECT F.CODIGO_FORNECEDOR \"Código\", F.UF, F.RAZAO_SOCIAL \"Razão Social\" "
                            "FROM VORDA_MAT.FORNECEDOR F, VORDA_VEN.V_ENTIDADE E WHERE F.ID_ENTIDADE = "
                            "E.ID_ENTIDADE AND NOT EXISTS(SELECT 1 FROM VORDA_VEN.PARAMETROS_FORNECEDOR_UF U "
                            "WHERE u.CODIGO_FORNECEDOR = F.CODIGO_FORNECEDOR AND U.CODIGO_EMPRESA =  1 )  "
                            "AND NOT EXISTS(SELECT 1 FROM VORDA_VEN.PARAMETROS_FORNECEDOR_UF U WHERE u.uf "
                            "= f.uf AND U.CODIGO_EMPRESA =  1 )      ORDER BY 1 "));
        QCOMPARE(r.resultField, 1);
        QCOMPARE(r.defaultField, 3);
        QCOMPARE(r.defaultOperator, 3);
        QCOMPARE(r.style, pgWordSearch);
        // Without this check an empty search would pass the loop below without testing a single
        // code.
        QVERIFY(!offered.isEmpty());
        for (const QString& code : offered)
            QVERIFY2(stateOf(code.toInt()) != QLatin1String("SC"), qPrintable(code));
        // Supplier 2001 is ruled out twice, by its own code and by its state.
        QVERIFY(!offered.contains(QStringLiteral("2001")));
        QCOMPARE(storedSuppliers(1), QList<int>{2001});
        QCOMPARE(d.Q_parametros_uf->rowCount(), 1);
        QVERIFY(messages->shown.isEmpty());
    }

    // A picked supplier is stored at once with its state, the company and the next number.
    void addStoresTheSupplierAtOnce() {
        const int supplier = freeSupplier(true);
        QVERIFY(supplier);
        pvtest::MessageScript messages;
        auto& d = open(1);
        framework::ScriptedSearch search;
        // The pick is prepared before the click because the search opens and closes inside it.
        search.pickValue(supplier);
        d.btnAdiciona->click();
        // The list is normally empty here, and QList::value(0) then gives a default message where
        // [0] would read past the end.
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->shown.value(0).text));
        // The new code comes second because freeSupplier() starts at 2002 and the query sorts by
        // code.
        QCOMPARE(storedSuppliers(1), (QList<int>{2001, supplier}));
        const QString where =
            QStringLiteral(" FROM VORDA_VEN.PARAMETROS_FORNECEDOR_UF WHERE CODIGO_FORNECEDOR = ") +
            QString::number(supplier);
        QCOMPARE(m_f->scalar(QStringLiteral("SELECT UF") + where).toString(), stateOf(supplier));
        // The single row of the starting data is followed by number 2.
        QCOMPARE(m_f->scalar(QStringLiteral("SELECT ID_PARAMETROS_FORNECEDOR_UF") + where).toInt(), 2);
        QCOMPARE(d.Q_parametros_uf->rowCount(), 2);
        // Browse shows that the new row was posted and not left as an open insert.
        QCOMPARE(d.Q_parametros_uf->state(), db::RecordState::Browse);
        // The parameters record itself was not touched.
        QCOMPARE(m_f->table().state(), db::RecordState::Browse);
    }

    // A supplier whose entity is inactive is not offered; one inactivated while the search is up is
    // refused with the inactive-supplier message and nothing is added.
    void inactiveSupplierIsRefused() {
        // Two suppliers are needed: one inactive from the start, which the search must leave out,
        // and one that becomes inactive after it has been listed.
        const int inactive = freeSupplier(false);
        const int supplier = freeSupplier(true);
        QVERIFY(inactive && supplier);
        pvtest::MessageScript messages;
        auto& d = open(1);
        framework::ScriptedSearch search;
        QStringList offered;
        // The callback runs while the search is on screen, between the reading of its list and the
        // choice.
        search.then([&](TF_PesquisaGlobalXE& dialog) {
            for (int r = 0; r < dialog.rowCount(); ++r)
                offered << dialog.cdsMain().valueAt(r, 0).toString();
            // The same supplier-to-entity rule as in freeSupplier(): supplier 2002 belongs to
            // entity 102. The search has already read its rows, so the supplier can still be
            // chosen although its entity is now inactive.
            m_f->exec(QStringLiteral("UPDATE VORDA_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = ") +
                      QString::number(100 + supplier - 2000));
            for (int r = 0; r < dialog.rowCount(); ++r)
                if (dialog.cdsMain().valueAt(r, 0).toInt() == supplier) {
                    // The row has to be current before OK, which returns the current row's
                    // supplier.
                    dialog.setCurrentRow(r);
                    dialog.B_OKClick();
                    return;
                }
            // Reached when the supplier is not listed. Cancelling closes the search, so the test
            // goes on to fail at the check of offered and does not wait on an open dialog.
            dialog.B_CancelaClick();
        });
        d.btnAdiciona->click();
        QVERIFY(offered.contains(QString::number(supplier)));
        QVERIFY(!offered.contains(QString::number(inactive)));
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].kind, host::MessageKind::Error);
        QCOMPARE(messages->shown[0].text, QString::fromUtf8(kInactive));
        QCOMPARE(storedSuppliers(1), QList<int>{2001});
        QCOMPARE(d.Q_parametros_uf->rowCount(), 1);
    }

    // A state taken meanwhile (by another screen) refuses the addition with nothing written; a row of a
    // state other than its supplier's is refused too.
    void secondSupplierForAStateIsRefused_data() {
        // Both ways into the list are covered, because the rule has to hold for a record posted
        // without the search as well.
        QTest::addColumn<bool>("viaSearch");
        QTest::newRow("added from the search") << true;
        QTest::newRow("posted directly") << false;
    }
    void secondSupplierForAStateIsRefused() {
        QFETCH(bool, viaSearch);
        const int supplier = freeSupplier(true);
        QVERIFY(supplier);
        const QString state = stateOf(supplier);
        pvtest::MessageScript messages;
        auto& d = open(1);
        db::RecordSet& q = *d.Q_parametros_uf;
        // Takes the state under supplier 2001 and not under the supplier being added. The supplier
        // itself is then still missing from the list, and the state alone can cause the refusal.
        const auto takeState = [&] {
            m_f->exec(
                QStringLiteral("INSERT INTO VORDA_VEN.PARAMETROS_FORNECEDOR_UF (ID_PARAMETROS_FORNECEDOR_UF, "
                               "CODIGO_EMPRESA, UF, CODIGO_FORNECEDOR) VALUES (900, 1, '%1', 2001)")
                    .arg(state));
        };
        if (viaSearch) {
            framework::ScriptedSearch search;
            search.then([&](TF_PesquisaGlobalXE& dialog) {
                // Done after the search has read its rows; earlier, the statement's check for
                // taken states would have left the supplier out.
                takeState();
                for (int r = 0; r < dialog.rowCount(); ++r)
                    if (dialog.cdsMain().valueAt(r, 0).toInt() == supplier) {
                        dialog.setCurrentRow(r);
                        dialog.B_OKClick();
                        return;
                    }
                dialog.B_CancelaClick();
            });
            d.btnAdiciona->click();
        } else {
            takeState();
            q.insert();
            q.setValue(QStringLiteral("CODIGO_FORNECEDOR"), supplier);
            q.setValue(QStringLiteral("UF"), state);
            // The exception stops the post, and the message is shown besides; the checks after the
            // branches expect it for both ways.
            QVERIFY_THROWS_EXCEPTION(std::exception, q.post());
            // After a failed post the inserted row is still open. On this path the test has to
            // drop it, while on the search path the dialog is expected to return to Browse by
            // itself.
            q.cancel();
        }
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].kind, host::MessageKind::Error);
        QCOMPARE(
            messages->shown[0].text,
            QStringLiteral("Atenção! Já existe um fornecedor cadastrado com esta UF, por favor Verifique!"));
        // One 2001 is the starting row and the other comes from takeState(); the refused supplier
        // is absent.
        QCOMPARE(storedSuppliers(1), (QList<int>{2001, 2001}));
        QCOMPARE(q.state(), db::RecordState::Browse);
        // Keeps the loop below from passing on an empty list.
        QVERIFY(!q.isEmpty());
        for (q.first(); !q.eof(); q.next())
            QVERIFY(q.asInteger(QStringLiteral("CODIGO_FORNECEDOR")) != supplier);
    }

    void stateOtherThanTheSuppliersIsRefused() {
        const int supplier = freeSupplier(true);
        // Picks a state that differs from the supplier's: AC normally, AM if the supplier is from
        // AC. Neither is SC, the state in use, so the refusal comes from the mismatch.
        const QString other =
            stateOf(supplier) == QLatin1String("AC") ? QStringLiteral("AM") : QStringLiteral("AC");
        pvtest::MessageScript messages;
        auto& d = open(1);
        db::RecordSet& q = *d.Q_parametros_uf;
        q.insert();
        q.setValue(QStringLiteral("CODIGO_FORNECEDOR"), supplier);
        q.setValue(QStringLiteral("UF"), other);
        QVERIFY_THROWS_EXCEPTION(std::exception, q.post());
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].kind, host::MessageKind::Error);
        // The text names the state entered first and the supplier's own state second, so swapping
        // the two would fail here.
        QCOMPARE(messages->shown[0].text, QStringLiteral("UF escolhida ") + other +
                                              QStringLiteral(" é diferente da UF ") + stateOf(supplier) +
                                              QStringLiteral(" do Fornecedor! Por Favor Verifique!"));
        q.cancel();
        QCOMPARE(storedSuppliers(1), QList<int>{2001});
    }

    // Deleting asks first; "Yes" deletes at once (closing without saving the parameters keeps it deleted),
    // "No" keeps the row.
    void deleteAsksAndStoresAtOnce_data() {
        QTest::addColumn<host::MessageAnswer>("answer");
        QTest::addColumn<QList<int>>("left");
        // The second column is what company 1 has left afterwards: nothing after "yes", its
        // starting supplier after "no".
        QTest::newRow("yes") << host::MessageAnswer::Yes << QList<int>{};
        QTest::newRow("no") << host::MessageAnswer::No << QList<int>{2001};
    }
    void deleteAsksAndStoresAtOnce() {
        QFETCH(host::MessageAnswer, answer);
        QFETCH(QList<int>, left);
        pvtest::MessageScript messages;
        // Queued before the click, since the question is asked and answered inside it.
        messages->answers.push_back(answer);
        // Uses the full editor and not open(), because the test also has to cancel the parameters
        // around the dialog.
        auto e = m_f->openActiveEditor(1, QStringLiteral("TS_ICMS"));
        auto* dialog = e->findChild<TF_ParametrosVendaDetalheFornecedorUF*>();
        QVERIFY(dialog);
        auto* button = e->findChild<QToolButton*>(QStringLiteral("b_configurarUF"));
        // Brings the button's tab to the front before it is clicked.
        editor::EditorTabs::reveal(button);
        // The first function opens the modal dialog and blocks until it closes; the second works
        // on the dialog while it is up.
        QVERIFY(pvtest::whileModal<TF_ParametrosVendaDetalheFornecedorUF>(
            [&] { button->click(); },
            [](TF_ParametrosVendaDetalheFornecedorUF& d) { d.btnExcluir->click(); }));
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].kind, host::MessageKind::Confirmation);
        QCOMPARE(messages->shown[0].buttons, host::MessageButtons::YesNo);
        QCOMPARE(messages->shown[0].text, QStringLiteral("Deseja Realmente excluir este fornecedor?"));
        // Checked while the editor is still open, which shows that the deletion did not wait for a
        // save.
        QCOMPARE(storedSuppliers(1), left);
        // The parameters are dropped: the deletion stays.
        e->Cancela();
        // Destroying the editor before the second check shows that neither cancelling nor closing
        // it brings the row back.
        e.reset();
        QCOMPARE(storedSuppliers(1), left);
    }

    // A reader looks only.
    void readerCannotChangeTheList() {
        pvtest::MessageScript messages;
        auto& d = open(1);
        d.setSomenteLeitura(true);
        QVERIFY(!d.btnAdiciona->isEnabled());
        QVERIFY(!d.btnExcluir->isEnabled());
        framework::ScriptedSearch search;
        // If a search came up in spite of the lock, it would be cancelled and recorded, and the
        // check below would fail without the test hanging.
        search.cancel();
        // A disabled button ignores click(), so the handlers are called directly to prove that
        // they refuse by themselves.
        d.btnAdicionaClick();
        d.btnExcluirClick();
        QVERIFY(search.searches().isEmpty());
        QVERIFY(messages->shown.isEmpty());
        QCOMPARE(storedSuppliers(1), QList<int>{2001});
        QCOMPARE(d.Q_parametros_uf->rowCount(), 1);
    }
};

// Supplies main() with an application object, which widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestFornecedorUF)
#include "test_fornecedoruf.moc"
