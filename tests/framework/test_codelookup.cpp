// Code-lookup fields as the editor's "Parâmetros Gerais" uses them: the default carrier (entity
// must be active), the default warehouse (known code required) and the transfer category
// (described only when active): typed codes, F3 and the button with scripted searches.
#include "db/Query.h"
#include "editor/TF_ParametrosVenda.h"
#include "editor/TF_ParametrosVendaDetalhe.h"
#include "framework/Abort.h"
#include "framework/CodeLookupField.h"
#include "framework/FieldExit.h"
#include "framework/SearchPicker.h"
#include "host/EntryPoints.h"
#include "host/SharedRoutines.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

using framework::CodeLookupField;

// Runs the three lookup fields of the detail form against a database built anew for each test row,
// sending real key events and button clicks to the widgets. The fields write into the list form's
// main record set, so a check reads the row there and, where needed, the label or edit on screen.
// MessageScript and ScriptedSearch take the place of the message box and the search window and
// keep what was asked of them, so both must exist before the field is touched. The slots ending in
// _data feed the test of the same name, and init() and cleanup() run around each row.
class TestCodeLookup : public QObject {
    Q_OBJECT
    std::unique_ptr<pvtest::TestDatabase> m_db;
    // Global_Library holds a raw pointer to this object, so the session has to stay alive until
    // cleanup() has cleared that pointer.
    std::unique_ptr<TGlobal_Library> m_session;
    std::unique_ptr<TF_ParametrosVenda> m_list;
    std::unique_ptr<TF_ParametrosVendaDetalhe> m_editor;

    db::RecordSet& row() { return m_list->MainTableSet(); }
    // A name other than "carrier" or "warehouse" ends in the category field, so a misspelt name in
    // a data row would quietly test the category.
    CodeLookupField* field(const QString& name) {
        if (name == QLatin1String("carrier"))
            return m_editor->DBEdit_Transportadora;
        if (name == QLatin1String("warehouse"))
            return m_editor->DBEdit_AlmoxarifadoPadrao;
        return m_editor->DBEdit_CategoriaTransferencia;
    }
    // Types the code as a user would and leaves the edit; false when the exit check refused.
    bool typeAndLeave(CodeLookupField* f, const QString& code) {
        f->edit()->setFocus();
        // With the old code selected, the typed keys replace it. Without this, typing 4 over a
        // stored 2 would give a two-digit code.
        f->edit()->selectAll();
        // Typing an empty string sends no key at all and would leave the old code standing, so an
        // empty code is entered by deleting the selection.
        if (code.isEmpty())
            QTest::keyClick(f->edit(), Qt::Key_Delete);
        else
            QTest::keyClicks(f->edit(), code);
        // The exit step is called directly instead of moving the focus, which lets guarded() turn
        // its refusal into the returned false.
        return framework::guarded(m_editor.get(), [f] { framework::runExitStep(f->edit()); });
    }

private slots:
    void init() {
        m_db = std::make_unique<pvtest::TestDatabase>();
        m_session = m_db->session();
        Global_Library = m_session.get();
        m_list = std::make_unique<TF_ParametrosVenda>(m_session->DBXConnection);
        m_list->btnLocalizaClick();
        // The editor is built on the row the list stands on. The expected warehouse search ends in
        // company 1 because of this choice.
        QVERIFY(row().locate(QStringLiteral("CODIGO_EMPRESA"), 1));
        m_editor = std::make_unique<TF_ParametrosVendaDetalhe>(*m_list);
        m_editor->Altera();
        m_editor->show();
        // Keyboard focus reaches a widget only in the active window, so the tests may not start
        // typing before this.
        QVERIFY(QTest::qWaitForWindowActive(m_editor.get()));
    }
    // Takes down in the reverse order of init(): the editor was built on the list and the list on
    // the session's connection. The global pointer is cleared before the session it points to is
    // destroyed.
    void cleanup() {
        m_editor.reset();
        m_list.reset();
        Global_Library = nullptr;
        m_session.reset();
        m_db.reset();
    }

    void typedCode_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QVariant>("codeAfter");
        QTest::addColumn<QString>("descriptionSql"); // expected description, or empty for none
        QTest::addColumn<QString>("message");
        const QString carrierName = QStringLiteral(
            "SELECT RAZAO_SOCIAL FROM VORDA_VEN.TRANSPORTADORA WHERE SEQUENCIAL_TRANSPORTADORA = ");
        const QString warehouseName =
            QStringLiteral("SELECT NOME FROM VORDA_MAT.V_ALMOXARIFADO WHERE CODIGO_ALMOXARIFADO = ");
        const QString categoryName = QStringLiteral(
            "SELECT DESCRICAO FROM VORDA_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = ");
        // The texts are compared in full, so the blank at the end of each message counts.
        const QString inactiveCarrier =
            QStringLiteral("Atenção! Essa Transportadora (Guia Parametros Gerais) encontra-se inativada no "
                           "Sistema. Verificar o "
                           "Cadastro de Entidades! ");
        const QString unknownWarehouse =
            QStringLiteral("Atenção! Almoxarifado não cadastrado ou inativo no sistema! ");
        QTest::newRow("carrier active") << "carrier"
                                        << "2" << true << QVariant(2) << carrierName + "2"
                                        << "";
        // The refusal leaves 4 and its name in the row. The inactive warehouse below is refused
        // too, but there the row ends up null.
        QTest::newRow("carrier inactive: message, code stays")
            << "carrier"
            << "4" << false << QVariant(4) << carrierName + "4" << inactiveCarrier;
        QTest::newRow("carrier unknown: kept silently") << "carrier"
                                                        << "999" << true << QVariant(999) << ""
                                                        << "";
        QTest::newRow("warehouse active") << "warehouse"
                                          << "102" << true << QVariant(102) << warehouseName + "102"
                                          << "";
        QTest::newRow("warehouse inactive: refused and cleared")
            << "warehouse"
            << "103" << false << QVariant() << "" << unknownWarehouse;
        // Typing accepts 201 although the search window, as tested further down, lists just the
        // warehouses of the row's own company.
        QTest::newRow("warehouse of another company")
            << "warehouse"
            << "201" << true << QVariant(201) << warehouseName + "201"
            << "";
        QTest::newRow("warehouse emptied: accepted") << "warehouse"
                                                     << "" << true << QVariant() << ""
                                                     << "";
        QTest::newRow("category active") << "category"
                                         << "3" << true << QVariant(3) << categoryName + "3"
                                         << "";
        QTest::newRow("category inactive: no description, no message") << "category"
                                                                       << "7" << true << QVariant(7) << ""
                                                                       << "";
    }
    void typedCode() {
        QFETCH(QString, which);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(QVariant, codeAfter);
        QFETCH(QString, descriptionSql);
        QFETCH(QString, message);
        pvtest::MessageScript messages;
        CodeLookupField* f = field(which);
        QCOMPARE(typeAndLeave(f, typed), accepted);
        // toInt() turns null into 0, so a cleared code and a stored 0 would look alike. Comparing
        // nullness first keeps them apart.
        QCOMPARE(row().value(f->settings().codeColumn).isNull(), codeAfter.isNull());
        if (!codeAfter.isNull())
            QCOMPARE(row().value(f->settings().codeColumn).toInt(), codeAfter.toInt());
        // Stays empty when the data row has no query, so the comparisons below also prove that no
        // description was left behind.
        QString expected;
        if (!descriptionSql.isEmpty()) {
            db::Query q(m_session->DBXConnection);
            q.add(descriptionSql);
            q.open();
            expected = q.value(0).toString();
            // An empty name in the test data would match a field that shows nothing, so the
            // expected text must exist.
            QVERIFY(!expected.isEmpty());
        }
        QCOMPARE(row().asString(f->settings().descriptionColumn), expected);
        QCOMPARE(f->description()->text(), expected);
        if (message.isEmpty()) {
            QVERIFY(messages->shown.isEmpty());
        } else {
            QCOMPARE(messages->shown.size(), 1);
            QCOMPARE(messages->shown[0].text, message);
            QCOMPARE(messages->shown[0].kind, host::MessageKind::Error);
        }
    }

    void searchStatementsAndSettings_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("defaultOperator");
        QTest::newRow("carrier")
            << "carrier"
            << "SELECT t.sequencial_transportadora \"Código\", t.Razao_Social \"Descrição\"  FROM "
               "vorda_ven.Transportadora t, vorda_ven.v_entidade e where t.id_entidade = "
               "e.id_entidade order by razao_social"
            << 1;
        // The company number at the end comes from the row located in init(). Choosing another
        // company there changes this text.
        QTest::newRow("warehouse ends with the row's company")
            << "warehouse"
            << "SELECT codigo_almoxarifado \"Código\", nome \"Descrição\"  FROM vorda_mat.v_almoxarifado  "
               "WHERE "
               "codigo_empresa = 1"
            << 1;
        QTest::newRow("category")
            << "category"
            << "SELECT /*PRG#4512*/ c.sequencial_categoria_pedido \"Código\", c.descricao "
               "\"Categoria\" FROM vorda_ven.categoria_pedido c where c.operacao = 'R' and "
               "c.ativa = 1"
            << 2;
    }
    void searchStatementsAndSettings() {
        QFETCH(QString, which);
        QFETCH(QString, sql);
        QFETCH(int, defaultOperator);
        pvtest::MessageScript messages;
        framework::ScriptedSearch search;
        // Sets the answer before the search opens; the statement and settings are recorded even
        // though nothing is picked.
        search.cancel();
        CodeLookupField* f = field(which);
        // Code and description are remembered here to show after the cancelled search that the row
        // kept both.
        const QVariant code = row().value(f->settings().codeColumn);
        const QString description = row().asString(f->settings().descriptionColumn);
        f->edit()->setFocus();
        QTest::keyClick(f->edit(), Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(search.searches().size(), 1);
        const auto& s = search.searches()[0];
        QCOMPARE(s.sql, sql);
        QCOMPARE(s.resultField, 1);
        QCOMPARE(s.defaultField, 2);
        QCOMPARE(s.defaultOperator, defaultOperator);
        QCOMPARE(s.style, pgWordSearch);
        // Cancelled: nothing changes.
        QCOMPARE(row().value(f->settings().codeColumn), code);
        QCOMPARE(row().asString(f->settings().descriptionColumn), description);
        QVERIFY(messages->shown.isEmpty());
    }

    void pickedRowFillsCodeAndDescription() {
        pvtest::MessageScript messages;
        framework::ScriptedSearch search;
        // The scripted search hands back 3 as the picked code, and the row, the edit and the label
        // must then agree on it.
        search.pickValue(3);
        CodeLookupField* f = field(QStringLiteral("carrier"));
        f->button()->click();
        QCOMPARE(row().value(QStringLiteral("SEQUENCIAL_TRANSPORTADORA")).toInt(), 3);
        QCOMPARE(f->edit()->text(), QStringLiteral("3"));
        QVERIFY(!f->description()->text().isEmpty());
        QCOMPARE(f->description()->text(), row().asString(QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")));
        QVERIFY(messages->shown.isEmpty());
    }

    void lettersNeverReachANumericCode() {
        CodeLookupField* f = field(QStringLiteral("warehouse"));
        const QVariant before = row().value(QStringLiteral("ALMOXARIFADO_PADRAO"));
        f->edit()->setFocus();
        // The quote is among the keys because it would end a text literal in SQL. The row is
        // compared while the edit still has the focus.
        QTest::keyClicks(f->edit(), QStringLiteral("ab'c"));
        QCOMPARE(row().value(QStringLiteral("ALMOXARIFADO_PADRAO")), before);
    }
};

QTEST_MAIN(TestCodeLookup)
#include "test_codelookup.moc"
