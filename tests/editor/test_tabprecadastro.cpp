// "Integração" › "Integração Pré Cadastro Cliente" and "Multi CTe" through the real editor: the
// pre-registration lookups with their messages, searches and cascades (service type → items and
// trayed answer; customer type × service type → sales channel), the per-editor memories, the
// Multi CTe switch, its account and cost object, the save checks and read-only mode.
#include "editor/EditorTabs.h"
#include "editor/TF_ParametrosVendaDetalhe.h"
#include "framework/BoundWidgets.h"
#include "framework/CodeLookupField.h"
#include "framework/SearchPicker.h"
#include "host/SharedRoutines.h"
#include "hostdb/DemoData.h"
#include "support/EditorActions.h"
#include "support/EditorFixture.h"
#include "support/ScriptedEditor.h"
#include "support/ScriptedMessages.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

using pvtest::clickOn;
using pvtest::findNamed;

namespace {

// The message kinds are held as plain int so that they fit the int "kind" column of the data
// tables and can go straight into QCOMPARE.
const int kWarning = int(host::MessageKind::Warning);
const int kError = int(host::MessageKind::Error);

// Lets the queued focus moves of a refused exit happen.
void settle() {
    // An exit handler can queue a focus change, and handling it can queue more, so the events are
    // processed several times before anything is asserted. Four is a fixed number of passes and
    // waits for no condition. Work that a timer starts later would not be covered.
    for (int i = 0; i < 4; ++i)
        QApplication::processEvents();
}

// Types over the edit's text as a user does (the first key replaces the selection) and leaves it.
void typeAndLeave(QLineEdit* edit, const QString& text) {
    // A failed QVERIFY returns from this helper only. The calling test goes on with its next line,
    // although the failure is already recorded against it.
    QVERIFY(edit);
    // A widget on a hidden tab page cannot take the focus, so its page is brought up before
    // setFocus. Without the focus there would be no focus-out later, and the exit check under test
    // would not run.
    editor::EditorTabs::reveal(edit);
    edit->setFocus();
    edit->selectAll();
    // keyClicks with an empty string sends no key at all, so the selected text would stay.
    // Deleting the selection is what makes an empty text mean "the user emptied the field".
    if (text.isEmpty())
        edit->del();
    QTest::keyClicks(edit, text);
    // Losing the focus is what triggers the field's exit check. A refused exit may bring the focus
    // back through the event queue, so settle() has to run before a caller looks at focusWidget().
    edit->clearFocus();
    settle();
}

// The commercial code edits, their columns and description columns.
struct Code {
    // The object name of the edit is also the stem of its neighbours' names. With the suffix
    // "_Pesquisa" it names the search button and with "_Descricao" the description label, so
    // "edtNivel" leads to "edtNivel_Pesquisa" and "edtNivel_Descricao".
    const char* edit;
    const char* column;
    const char* description;
};
// A row added here is picked up by the digit-filter test and by the read-only test. The
// digit-filter test leaves out edtTipoCadastro by name, so another code that takes letters would
// need the same exception there.
const Code kPreCadastroCodes[] = {
    {"edtAgente", "CODIGO_REPRESENTANTE", "NOME_FANTASIA_AGENTE"},
    {"edtRegiaoVenda", "SEQUENCIAL_REGIAO_VENDA", "DESCRICAO_REGIAO_VENDA"},
    {"edtTipoCadastro", "CODIGO_TIPO_CADASTRO", "DESCRICAO_TIPO_CADASTRO"},
    {"edtTipoCliente", "CODIGO_TIPO_CLIENTE", "DESCRICAO_TIPO_CLIENTE"},
    {"edtTamanho", "ID_CLIENTE_TAMANHO", "DESCRICAO_CLIENTE_TAMANHO"},
    {"edtTipoAtendimento", "ID_TIPO_ATENDIMENTO", "DESCRICAO_TIPO_ATENDIMENTO"},
    {"edtMetragem", "ID_CLIENTE_METRAGEM", "DESCRICAO_CLIENTE_METRAGEM"},
    {"edtFuncionarios", "ID_CLIENTE_FUNCIONARIOS", "DESCRICAO_CLIENTE_FUNCIONARIO"},
    {"edtNivel", "ID_CLIENTE_NIVEIS", "DESCRICAO_NIVEIS"},
    {"edtPublicoVendas", "ID_PUBLICO_VENDAS", "DESCRICAO_PUBLICO_VENDAS"},
};
// The unticking test counts the controls built from this table: the branch edit plus an edit and a
// button for each of the five rows, 1 + 5 × 2 = 11. A row added or removed here changes that
// expected number.
const Code kMultiCteCodes[] = {
    {"edtApiMultiCte", "ID_INTEGRACAO_API_MULTI_CTE", "DESC_INTEGRACAO_API_MULTI_CTE"},
    {"edtCategoriaCte", "MULTICTE_CATEGORIA", "DESCR_CATEGORIA_CTE"},
    {"edtCategoriaCteComplementar", "MULTICTE_COMP_CATEGORIA", "DESCR_CATEGORIA_CTE_COMPL"},
    {"edtContaContabilMultiCte", "MULTICTE_CONTA_CONTABIL", "DESCR_CONTA_CONTABIL_MC"},
    {"edtObjetoCustoMultiCte", "MULTICTE_OBJETO_CUSTO", "DESCR_OBJETO_CUSTO_MC"},
};
// Six of these columns are the settings themselves and five are their descriptions. The switch
// column ATIVAR_INTEGRACAO_MULTI_CTE is not among them, because unticking sets it to 0 and not to
// null.
const char* const kMultiCteCleared[] = {
    "CODIGO_FILIAL_INTEG_MULTI_CTE", "ID_INTEGRACAO_API_MULTI_CTE", "DESC_INTEGRACAO_API_MULTI_CTE",
    "DESCR_CATEGORIA_CTE_COMPL",     "DESCR_CATEGORIA_CTE",         "MULTICTE_CATEGORIA",
    "MULTICTE_COMP_CATEGORIA",       "MULTICTE_CONTA_CONTABIL",     "MULTICTE_OBJETO_CUSTO",
    "DESCR_CONTA_CONTABIL_MC",       "DESCR_OBJETO_CUSTO_MC"};

// Both category edits are expected to send this same statement. It is compared character by
// character, so the double space after OR and the mixed case are part of the expectation. Its
// ATIVA = 1 condition limits what the search offers, while a typed code is accepted without it, as
// the row for the inactive category 8 shows.
const QString kCategorySearch = QStringLiteral(
    "SELECT T.DESCRICAO \"Descrição\", T.SEQUENCIAL_CATEGORIA_ENTRADA \"Código\" FROM "
    "VORDA_mat.Categoria_Nota_Entrada t WHERE t.ATIVA = 1 AND ((T.UTILIZA_PERMISSAO_USUARIO = 0) OR  "
    "(T.UTILIZA_PERMISSAO_USUARIO = 1 AND EXISTS(SELECT 1 FROM VORDA_MAT.CATEGORIA_ENTRADA_USUARIO Z "
    "WHERE Z.SEQUENCIAL_CATEGORIA_ENTRADA = T.SEQUENCIAL_CATEGORIA_ENTRADA AND Z.USUARIO = USER )))");

// Builds the expected premises-area search around one service type. The argument goes into the
// text unchanged, so "2" gives "TM.ID_TIPO_ATENDIMENTO = 2 ) ORDER BY C.ID_CLIENTE_METRAGEM",
// spaces included.
QString metragemSearch(const QString& serviceType) {
    return QStringLiteral(
               "SELECT C.ID_CLIENTE_METRAGEM \"Código\", C.DESCRICAO  \"Descrição\" FROM "
               "VORDA_FIN.CLIENTE_METRAGEM C WHERE EXISTS (SELECT 1 FROM VORDA_VEN.TIPO_ATENDIMENTO_ITEM TM "
               "WHERE TM.ID_CLIENTE_METRAGEM  = C.ID_CLIENTE_METRAGEM AND TM.ID_TIPO_ATENDIMENTO = ") +
           serviceType + QStringLiteral(" ) ORDER BY C.ID_CLIENTE_METRAGEM");
}

} // namespace

// The tests keep to one order. Host rows and parameters are changed through m_f first, because the
// editor works on the row it loads when it opens. The MessageScript is created before the editor
// so that messages raised while opening are caught too. Then the page is shown, fields are typed
// or clicked, and the record, the labels, the focus and the messages are compared. The local
// editor is destroyed when the test function returns, before cleanup() drops the fixture.
class TestTabPreCadastro : public QObject {
    Q_OBJECT
    std::unique_ptr<pvtest::EditorFixture> m_f;

    // The caller owns the editor and closes it by letting the pointer go. Company 1's stored row
    // is the usual starting point; only the test of the per-editor memories also opens company 2.
    std::unique_ptr<TF_ParametrosVendaDetalhe> openEditor(int company = 1) {
        return m_f->openActiveEditor(company, QStringLiteral("TS_Integracao"));
    }
    // Reads one value from the host tables, for expectations that should follow the demo data
    // instead of repeating it.
    QVariant scalar(const QString& sql) { return m_f->scalar(sql); }
    // The integration tab has pages of its own, so the inner page is looked up by name and
    // revealed. The events are processed at once so that the page is really shown before a test
    // types into it or clicks on it.
    static void showPage(TF_ParametrosVendaDetalhe& e, const char* page) {
        editor::EditorTabs::reveal(editor::EditorTabs::page(e.PageControl1, QString::fromLatin1(page)));
        QApplication::processEvents();
    }
    static QLineEdit* edit(TF_ParametrosVendaDetalhe& e, const char* name) {
        return findNamed<QLineEdit>(e, QString::fromLatin1(name));
    }
    static QToolButton* button(TF_ParametrosVendaDetalhe& e, const char* name) {
        return findNamed<QToolButton>(e, QString::fromLatin1(name) + QStringLiteral("_Pesquisa"));
    }
    // Reads the label on the screen and not the record's description column, so a description that
    // reached the record but was never displayed would still fail. The label has to exist, since
    // its pointer is used directly.
    static QString shown(TF_ParametrosVendaDetalhe& e, const char* name) {
        return findNamed<QLabel>(e, QString::fromLatin1(name) + QStringLiteral("_Descricao"))->text();
    }
    // A customer type and then a service type typed over a row that had neither.
    void typeCustomerAndService(TF_ParametrosVendaDetalhe& e, const QString& customer,
                                const QString& service) {
        // The customer type has to come first. Leaving the service type without one raises a
        // warning and moves the focus to the customer type instead of filling the items.
        typeAndLeave(edit(e, "edtTipoCliente"), customer);
        typeAndLeave(edit(e, "edtTipoAtendimento"), service);
    }
    // Supplies the text for QVERIFY2 when an unexpected message turned up. QVERIFY2 may evaluate
    // its second argument even when the check passes, so the empty list has to be handled;
    // shown[0] would then be out of range.
    static QString failure(const pvtest::MessageScript& m) {
        return m->shown.isEmpty() ? QString() : m->shown[0].text;
    }

private slots:
    // Qt Test calls init() before every data row and not just once per test function, so each row
    // starts with a newly made fixture.
    void init() { m_f = std::make_unique<pvtest::EditorFixture>(); }
    // Runs after a failed test as well. By then the test's own locals, the editor among them, are
    // already gone, so nothing still uses the fixture when it is released.
    void cleanup() { m_f.reset(); }

    // The column lists mix stored settings with description columns such as NOME_FANTASIA_AGENTE,
    // so the labels fed by the record are checked along with the edits.
    void designedControlsReplaceTheStandIns_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("columns");
        QTest::newRow("pre-registration")
            << "TS_IntegracaoPreCadastro"
            << QStringList{"CODIGO_REPRESENTANTE",  "SEQUENCIAL_REGIAO_VENDA", "CODIGO_TIPO_CADASTRO",
                           "CODIGO_TIPO_CLIENTE",   "DETALHE_TIPO_CLIENTE",    "ID_CLIENTE_TAMANHO",
                           "ID_TIPO_ATENDIMENTO",   "ID_CLIENTE_METRAGEM",     "ID_CLIENTE_FUNCIONARIOS",
                           "ID_CLIENTE_NIVEIS",     "ID_PUBLICO_VENDAS",       "BANDEJADO",
                           "ID_CANAL_VENDAS",       "DESCRICAO_CANAL_VENDAS",  "NOME_FANTASIA_AGENTE",
                           "DESCRICAO_TIPO_CLIENTE"};
        QTest::newRow("Multi CTe") << "TS_MultiCte"
                                   << QStringList{
                                          "ATIVAR_INTEGRACAO_MULTI_CTE",   "ID_INTEGRACAO_API_MULTI_CTE",
                                          "CODIGO_FILIAL_INTEG_MULTI_CTE", "MULTICTE_CATEGORIA",
                                          "MULTICTE_COMP_CATEGORIA",       "MULTICTE_CONTA_CONTABIL",
                                          "MULTICTE_OBJETO_CUSTO",         "DESCR_OBJETO_CUSTO_MC"};
    }
    void designedControlsReplaceTheStandIns() {
        QFETCH(QString, page);
        QFETCH(QStringList, columns);
        pvtest::MessageScript messages;
        auto e = openEditor();
        QWidget* p = editor::EditorTabs::page(e->PageControl1, page);
        QVERIFY(p);
        for (auto* w : p->findChildren<QWidget*>())
            QVERIFY2(!w->objectName().startsWith(QLatin1String("Catalogue_")), qPrintable(w->objectName()));
        for (const QString& column : columns) {
            // The search for the bound control covers the whole editor, so finding one is not
            // enough. It must also lie inside the page under test, otherwise a control bound to
            // the same column on another tab would satisfy the check.
            QWidget* bound = framework::findBoundControl(e.get(), column);
            QVERIFY2(bound && p->isAncestorOf(bound), qPrintable(column));
        }
        QVERIFY(messages->shown.isEmpty());
        // Opening the row changes nothing in it.
        QVERIFY(!host::RegistroAlterado(e->MainTable));
    }

    void captionsAndChoices() {
        auto e = openEditor();
        auto* box = findNamed<framework::DBCheckBox>(*e, QStringLiteral("ckbAtivarIntegracaoMultiCTe"));
        QCOMPARE(box->text(), QStringLiteral("Ativar Integração Multi CTe"));
        // The comparison is exact, so the blank at the end of this caption is expected as well.
        QCOMPARE(findNamed<QGroupBox>(*e, QStringLiteral("gbDistribuicaoFinanceira"))->title(),
                 QStringLiteral("Distribuição Financeira "));
        QCOMPARE(findNamed<QGroupBox>(*e, QStringLiteral("gbPreCadastro"))->title(),
                 QStringLiteral("Valores Padrão para os dados Pré-Cadastro"));
        QCOMPARE(findNamed<QGroupBox>(*e, QStringLiteral("gbInformacoesComerciais"))->title(),
                 QStringLiteral("Valores Padrão para Informações Comerciais"));
        // The button index is also the stored value: 0 is "Não", 1 is "Sim" and 2 is "N/A". The
        // service-type tests rely on this when they compare ItemIndex() with the BANDEJADO number,
        // so the order of the buttons must not change.
        auto* trayed = findNamed<framework::DBRadioGroup>(*e, QStringLiteral("rgBandejado"));
        QCOMPARE(trayed->count(), 3);
        QCOMPARE(trayed->button(0)->text(), QStringLiteral("Não"));
        QCOMPARE(trayed->button(1)->text(), QStringLiteral("Sim"));
        QCOMPARE(trayed->button(2)->text(), QStringLiteral("N/A"));
        // The stored row's trayed answer (1) shows on "Sim".
        QCOMPARE(trayed->ItemIndex(), 1);
    }

    // Unknown codes: the message and its box, whether the exit stops (the focus stays) and what is
    // cleared.
    void unknownCodes_data() {
        // Two patterns run through these rows. The agent, the region and the API report with the
        // error box and let the user leave the field, while the others report with the warning box
        // and hold the focus. An unknown service type raises no message at all and therefore has
        // its own test, unknownServiceTypeChangesNothing.
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("aborts");
        QTest::addColumn<bool>("codeCleared");
        const QString pre = QStringLiteral("TS_IntegracaoPreCadastro");
        const QString multi = QStringLiteral("TS_MultiCte");
        QTest::newRow("agent") << pre << "edtAgente"
                               << "999"
                               << "ATENÇÃO! Agente não localizado. Por favor verifique." << kError << false
                               << false;
        QTest::newRow("region") << pre << "edtRegiaoVenda"
                                << "99"
                                << "ATENÇÃO! Região de Venda não localizado. Por favor verifique." << kError
                                << false << false;
        QTest::newRow("customer type") << pre << "edtTipoCliente"
                                       << "99"
                                       << "Tipo Cliente não Cadastrado!" << kWarning << true << false;
        QTest::newRow("size") << pre << "edtTamanho"
                              << "9"
                              << "Tamanho Cliente não Cadastrado!" << kWarning << true << false;
        QTest::newRow("premises area")
            << pre << "edtMetragem"
            << "9"
            << "Metragem Cliente não Cadastrada para este Tipo de Atendimento!" << kWarning << true << false;
        // Service type 1 has items with premises area 1..3 only; 2 has employees 1 and 2 only.
        QTest::newRow("employees not of the service type")
            << pre << "edtFuncionarios"
            << "3"
            << "Funcionário Cliente não Cadastrado!" << kWarning << true << false;
        QTest::newRow("level") << pre << "edtNivel"
                               << "9"
                               << "Níveis Cliente não Cadastrado!" << kWarning << true << false;
        QTest::newRow("sales public") << pre << "edtPublicoVendas"
                                      << "9"
                                      << "Publico Vendas não Cadastrado!" << kWarning << true << false;
        QTest::newRow("API") << multi << "edtApiMultiCte"
                             << "99"
                             << "ATENÇÃO! API Integração não localizad. Por favor verifique." << kError
                             << false << false;
        QTest::newRow("category") << multi << "edtCategoriaCte"
                                  << "99"
                                  << "Categoria CTe não encontrada, por favor, verifique" << kWarning << true
                                  << false;
        QTest::newRow("complementary category")
            << multi << "edtCategoriaCteComplementar"
            << "99"
            << "Categoria CTe Complementar não encontrada, por favor, verifique" << kWarning << true << false;
        QTest::newRow("account of a company that is no branch")
            << multi << "edtContaContabilMultiCte"
            << "41101003"
            << "Conta Contábil não encontrada, por favor, verifique" << kWarning << true << false;
        // In this table only the cost object has its code emptied on refusal. The focus stays in
        // the field, so the user is left with an empty edit to fill in again.
        QTest::newRow("inactive cost object")
            << multi << "edtObjetoCustoMultiCte"
            << "11"
            << "O \"Objeto Custo\" informado não pode ser usado para a \"Conta Contábil\" informada."
            << kWarning << true << true;
    }
    void unknownCodes() {
        QFETCH(QString, page);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(int, kind);
        QFETCH(bool, aborts);
        QFETCH(bool, codeCleared);
        // Fixes the service type before the editor opens, because the premises area and the
        // employees are checked against its items. Employees code 3 shows the point: the first
        // item of service type 3 uses it, yet it must be refused while the record holds service
        // type 2.
        m_f->setParameters(QStringLiteral("ID_TIPO_ATENDIMENTO = 2"));
        pvtest::MessageScript messages;
        auto e = openEditor();
        showPage(*e, page.toLatin1().constData());
        const QByteArray name = field.toLatin1();
        QLineEdit* code = edit(*e, name.constData());
        // The edit carries the name of its record column in the dataField property, so a data row
        // only has to name the edit.
        const QString column = code->property("dataField").toString();
        // The description must be filled before the bad code is typed. If it were empty from the
        // start, "kept" and "emptied" would look the same at the end of the test.
        const QString before = shown(*e, name.constData());
        QVERIFY(!before.isEmpty());
        // Works out which description rule applies. The customer type holds the focus and is on
        // the pre-registration page, so its description stays. The agent is on that page but lets
        // the user leave, so its description goes. The category holds the focus but is on the
        // Multi CTe page, so its description goes as well.
        const bool descriptionKept = aborts && page == QLatin1String("TS_IntegracaoPreCadastro");
        typeAndLeave(code, typed);
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].text, message);
        QCOMPARE(int(messages->shown[0].kind), kind);
        // Works in both directions: where the exit is refused the focus must be in the edit, and
        // where it is allowed the focus must not have come back.
        QCOMPARE(QApplication::focusWidget() == code, aborts);
        // A refused code normally remains in the record. Typing 9 into the size leaves
        // ID_CLIENTE_TAMANHO at 9 along with the warning, and the column becomes null only where
        // the row says that the code is cleared.
        QCOMPARE(e->MainTable->isNull(column), codeCleared);
        if (!codeCleared)
            QCOMPARE(e->MainTable->asString(column), typed);
        // The commercial codes keep the description they had; the others lose it.
        if (descriptionKept)
            QCOMPARE(shown(*e, name.constData()), before);
        else
            QVERIFY2(shown(*e, name.constData()).isEmpty(), qPrintable(shown(*e, name.constData())));
    }

    void knownCodesAreDescribed_data() {
        // A row with a null description asks the test to read the expected text from the host.
        // Rows with a text state the demo value outright.
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("description");
        const QString pre = QStringLiteral("TS_IntegracaoPreCadastro");
        const QString multi = QStringLiteral("TS_MultiCte");
        QTest::newRow("registration type") << pre << "edtTipoCadastro"
                                           << "REV"
                                           << "Revenda";
        QTest::newRow("size") << pre << "edtTamanho"
                              << "3"
                              << "Grande";
        // Area 3 is accepted because it belongs to the service type in company 1's stored row,
        // which is 1. No parameter is changed here, so this row depends on that stored value.
        QTest::newRow("premises area of the service type") << pre << "edtMetragem"
                                                           << "3"
                                                           << "Acima de 500 m²";
        QTest::newRow("level") << pre << "edtNivel"
                               << "3"
                               << "Ouro";
        QTest::newRow("sales public") << pre << "edtPublicoVendas"
                                      << "4"
                                      << "Hotéis";
        QTest::newRow("API") << multi << "edtApiMultiCte"
                             << "1"
                             << "SMS Zenvia";
        // Category 8 is not active, so the search's ATIVA = 1 condition would leave it out. Typed
        // by hand it is still found and described.
        QTest::newRow("inactive category (no condition)") << multi << "edtCategoriaCte"
                                                          << "8"
                                                          << "Compra de Lenha (desativada)";
        // The QString() at the end is null and not merely empty. That is what sends the test to
        // CONTA_CONTABIL for the description of account 21301003.
        QTest::newRow("account") << multi << "edtContaContabilMultiCte"
                                 << "21301003" << QString();
        QTest::newRow("bound cost object") << multi << "edtObjetoCustoMultiCte"
                                           << "5"
                                           << "Expedição";
    }
    void knownCodesAreDescribed() {
        QFETCH(QString, page);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, description);
        pvtest::MessageScript messages;
        auto e = openEditor();
        showPage(*e, page.toLatin1().constData());
        const QByteArray name = field.toLatin1();
        typeAndLeave(edit(*e, name.constData()), typed);
        QVERIFY2(messages->shown.isEmpty(), qPrintable(failure(messages)));
        // The lookup names the company as well as the account number, so the expected text is the
        // one that company 1 has for the account.
        const QString expected =
            description.isNull()
                ? scalar(QStringLiteral("SELECT DESCRICAO FROM VORDA_FIS.CONTA_CONTABIL WHERE CONTA = ") +
                         typed + QStringLiteral(" AND CODIGO_EMPRESA = 1"))
                      .toString()
                : description;
        QCOMPARE(shown(*e, name.constData()), expected);
        // Emptying the code empties its description without a message.
        typeAndLeave(edit(*e, name.constData()), QString());
        QVERIFY2(messages->shown.isEmpty(), qPrintable(failure(messages)));
        QVERIFY(shown(*e, name.constData()).isEmpty());
    }

    // Only digits reach a numeric code: letters and SQL never get into the record or a statement.
    void nonNumericCodesAreRefused_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("field");
        // The registration type is left out because its codes are words such as REV and CLI, so
        // letters are valid there.
        for (const Code& c : kPreCadastroCodes)
            if (QLatin1String(c.edit) != QLatin1String("edtTipoCadastro"))
                QTest::newRow(c.edit) << "TS_IntegracaoPreCadastro" << c.edit;
        for (const Code& c : kMultiCteCodes)
            QTest::newRow(c.edit) << "TS_MultiCte" << c.edit;
    }
    void nonNumericCodesAreRefused() {
        QFETCH(QString, page);
        QFETCH(QString, field);
        pvtest::MessageScript messages;
        auto e = openEditor();
        showPage(*e, page.toLatin1().constData());
        const QByteArray name = field.toLatin1();
        QLineEdit* code = edit(*e, name.constData());
        const QString column = code->property("dataField").toString();
        // Takes the place of the search window and records each search that opens. Here it serves
        // as a witness that leaving a field with refused characters opens none.
        framework::ScriptedSearch search;
        typeAndLeave(code, QStringLiteral("x') OR 1=1 --"));
        QVERIFY(!code->text().contains(u'x'));
        QVERIFY(!code->text().contains(u'\''));
        // The test does not fix which of the typed characters survive the filter. It requires that
        // the edit and the record agree: an empty edit means a null column, and anything left in
        // the edit is exactly what the column holds.
        QCOMPARE(e->MainTable->value(column).isNull(), code->text().isEmpty());
        if (!code->text().isEmpty())
            QCOMPARE(e->MainTable->asString(column), code->text());
        QVERIFY(search.searches().isEmpty());
    }

    // F23: the service type written into the premises-area search is the record's number; letters
    // typed with it never reach the statement.
    void serviceTypeReachesStatementsAsANumber() {
        // The customer type is set because the service type is refused without one, and that
        // warning would get in the way. The service type starts as null so that the 2 found later
        // can only come from the typing.
        m_f->setParameters(QStringLiteral("ID_TIPO_ATENDIMENTO = NULL, SEQUENCIAL_TIPO_CLIENTE = 1"));
        pvtest::MessageScript messages;
        auto e = openEditor();
        showPage(*e, "TS_IntegracaoPreCadastro");
        // Leading zeros and letters: the statement takes the number, not what the edit shows.
        typeAndLeave(edit(*e, "edtTipoAtendimento"), QStringLiteral("002 OR ;"));
        QVERIFY(!edit(*e, "edtTipoAtendimento")->text().contains(u'O'));
        // "002" in the edit is the number 2 in the record. The statements compared below must
        // therefore contain 2 and not 002.
        QCOMPARE(e->MainTable->asInteger(QStringLiteral("ID_TIPO_ATENDIMENTO")), 2);
        framework::ScriptedSearch search;
        // The answer is scripted before the click because the search is answered while the click
        // is being handled. Set afterwards, it would come too late for that search.
        search.cancel();
        clickOn(*e, QStringLiteral("edtMetragem_Pesquisa"));
        QCOMPARE(search.searches().size(), 1);
        QCOMPARE(search.searches()[0].sql, metragemSearch(QStringLiteral("2")));
        // Text put into the edit past its digit filter (a paste, another program) is not the code.
        edit(*e, "edtTipoAtendimento")->setText(QStringLiteral("2 ) OR (1=1"));
        search.cancel();
        clickOn(*e, QStringLiteral("edtMetragem_Pesquisa"));
        QCOMPARE(search.searches().size(), 2);
        // Built from the edit's text, the condition would read "= 2 ) OR (1=1 ) ORDER BY ...",
        // where the brackets still balance and every area matches. The plain 2 shows that the
        // number is taken from the record, which setText did not change.
        QCOMPARE(search.searches()[1].sql, metragemSearch(QStringLiteral("2")));
        QVERIFY2(messages->shown.isEmpty(), qPrintable(failure(messages)));
    }

    // The item searches need the service type first: no statement is built without it.
    void itemSearchesNeedTheServiceType_data() {
        QTest::addColumn<QString>("field");
        QTest::newRow("premises area") << "edtMetragem";
        QTest::newRow("employees") << "edtFuncionarios";
        // The level's own search statement has no service-type condition, as the "level" row of
        // searchesUseTheirStatements shows. The service type is asked for all the same, so the
        // rule belongs to the button and not to the SQL.
        QTest::newRow("level") << "edtNivel";
    }
    void itemSearchesNeedTheServiceType() {
        QFETCH(QString, field);
        m_f->setParameters(QStringLiteral("ID_TIPO_ATENDIMENTO = NULL"));
        pvtest::MessageScript messages;
        auto e = openEditor();
        showPage(*e, "TS_IntegracaoPreCadastro");
        framework::ScriptedSearch search;
        clickOn(*e, field + QStringLiteral("_Pesquisa"));
        settle();
        // The refusal has to come before any search opens. The recorder must be empty, with the
        // warning as the only visible result.
        QVERIFY(search.searches().isEmpty());
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].text, QStringLiteral("É Necessário Informar o Tipo de Atendimento!"));
        QCOMPARE(int(messages->shown[0].kind), kWarning);
        // The focus goes to the field that is missing, not back to the one whose button was
        // clicked. The move is queued, which is why settle() runs after the click.
        QCOMPARE(QApplication::focusWidget(), edit(*e, "edtTipoAtendimento"));
    }

    void searchesUseTheirStatements_data() {
        // resultField counts the columns of the statement from 1 and points at the code. Most
        // statements select the code first and use 1, while the category and account statements
        // select the description first and use 2. With the wrong number the description would be
        // stored as the code.
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("resultField");
        QTest::addColumn<int>("defaultOperator");
        QTest::addColumn<QVariant>("pick");
        QTest::addColumn<QString>("description");
        const QString pre = QStringLiteral("TS_IntegracaoPreCadastro");
        const QString multi = QStringLiteral("TS_MultiCte");
        // The empty description means that the test only asks for some text in the label. The
        // agent's name is not fixed here.
        QTest::newRow("agent") << pre << "edtAgente"
                               << "SELECT RS.CODIGO_REPRESENTANTE \"Código\", RS.NOME_FANTASIA \"Fantasia\", "
                                  "RS.CGC_CPF \"CPF/CNPJ\" FROM VORDA_FIN.REPRESENTANTE RS"
                               << 1 << 3 << QVariant(4) << QString();
        QTest::newRow("registration type")
            << pre << "edtTipoCadastro"
            << "Select DISTINCT tc.Codigo \"Código\",  tc.Descricao \"Descrição\"   From "
               "Vorda_Fin.Tipo_Cadastro tc, "
               "vorda_fin.tipo_cadastro_usuario tcu  WHERE tc.id_tipo_cadastro = tcu.id_tipo_cadastro    AND "
               "tcu.usuario = ('VORDA_ADM') ORDER BY tc.codigo "
            << 1 << 3 << QVariant(QStringLiteral("CLI")) << "Cliente";
        QTest::newRow("customer type")
            << pre << "edtTipoCliente"
            << "SELECT TC.CODIGO_TIPO_CLIENTE \"Código\" , TC.DESCRICAO \"Descrição\" "
               "FROM VORDA_FIN.TIPO_CLIENTE TC order by tc.codigo_tipo_cliente"
            << 1 << 3 << QVariant(40) << "Atacado";
        QTest::newRow("size") << pre << "edtTamanho"
                              << "SELECT T.ID_CLIENTE_TAMANHO \"Código\" , T.DESCRICAO \"Descrição\" FROM "
                                 "VORDA_FIN.CLIENTE_TAMANHO T order by T.ID_CLIENTE_TAMANHO"
                              << 1 << 3 << QVariant(4) << "Rede";
        QTest::newRow("service type")
            << pre << "edtTipoAtendimento"
            << "SELECT C.ID_TIPO_ATENDIMENTO \"Código\", C.DESCRICAO  \"Descrição\" FROM "
               "VORDA_VEN.TIPO_ATENDIMENTO C ORDER BY C.ID_TIPO_ATENDIMENTO"
            << 1 << 3 << QVariant(2) << "Televendas";
        // The 1 is the service type in company 1's stored row, which this test leaves as it is.
        // The employees row below depends on it in the same way.
        QTest::newRow("premises area") << pre << "edtMetragem" << metragemSearch(QStringLiteral("1")) << 1
                                       << 3 << QVariant(3) << "Acima de 500 m²";
        QTest::newRow("employees")
            << pre << "edtFuncionarios"
            << "SELECT C.ID_CLIENTE_FUNCIONARIOS \"Código\", C.DESCRICAO  \"Descrição\" FROM "
               "VORDA_FIN.CLIENTE_FUNCIONARIOS C WHERE EXISTS (SELECT 1 FROM VORDA_VEN.TIPO_ATENDIMENTO_ITEM "
               "TM WHERE "
               "TM.ID_CLIENTE_FUNCIONARIOS  = C.ID_CLIENTE_FUNCIONARIOS AND TM.ID_TIPO_ATENDIMENTO = 1 ) "
               "ORDER BY "
               "C.ID_CLIENTE_FUNCIONARIOS"
            << 1 << 3 << QVariant(1) << "Até 10 funcionários";
        QTest::newRow("level") << pre << "edtNivel"
                               << "SELECT C.ID_CLIENTE_NIVEIS \"Código\", C.DESCRICAO  \"Descrição\" FROM "
                                  "VORDA_FIN.CLIENTE_NIVEIS C ORDER BY C.ID_CLIENTE_NIVEIS"
                               << 1 << 3 << QVariant(2) << "Prata";
        QTest::newRow("sales public")
            << pre << "edtPublicoVendas"
            << "SELECT P.ID_PUBLICO_VENDAS \"Código\", P.DESCRICAO  \"Descrição\" FROM "
               "VORDA_VEN.PUBLICO_VENDAS P ORDER BY P.ID_PUBLICO_VENDAS"
            << 1 << 3 << QVariant(5) << "Consumidor Final";
        QTest::newRow("API") << multi << "edtApiMultiCte"
                             << "SELECT IA.ID_INTEGRACAO_API \"Código\",        IA.NOME \"Descrição\"   FROM "
                                "VORDA_MAT.INTEGRACAO_API IA "
                             << 1 << 3 << QVariant(6) << "Ravex Roteirização";
        QTest::newRow("category") << multi << "edtCategoriaCte" << kCategorySearch << 2 << 1 << QVariant(3)
                                  << "Frete sobre Compras";
        QTest::newRow("complementary category") << multi << "edtCategoriaCteComplementar" << kCategorySearch
                                                << 2 << 1 << QVariant(7) << "Transferência entre Filiais";
        // The statement covers accounts of company 1 and of the companies that FILIAL links to it
        // as a branch, and leaves out accounts that have child accounts. The cost object has no
        // row in this table because its statement depends on the chosen account;
        // multiCteAccountAndCostObject covers it.
        QTest::newRow("account")
            << multi << "edtContaContabilMultiCte"
            << " SELECT CC.DESCRICAO \"Descrição\", CC.CONTA \"Conta\" FROM "
               "VORDA_FIS.CONTA_CONTABIL CC WHERE CC.ATIVA = 1 AND CC.VISIVEL_FINANCEIRO = 1 AND "
               "((CC.CODIGO_EMPRESA = 1) OR (CODIGO_EMPRESA IN (SELECT E.CODIGO_EMPRESA FROM "
               "VORDA_FIS.FILIAL E WHERE E.CODIGO_EMPRESA_FILIAL = 1 ))) AND "
               "VORDA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0"
            << 2 << 1 << QVariant(21301003) << QString();
    }
    void searchesUseTheirStatements() {
        QFETCH(QString, page);
        QFETCH(QString, field);
        QFETCH(QString, sql);
        QFETCH(int, resultField);
        QFETCH(int, defaultOperator);
        QFETCH(QVariant, pick);
        QFETCH(QString, description);
        pvtest::MessageScript messages;
        auto e = openEditor();
        showPage(*e, page.toLatin1().constData());
        const QByteArray name = field.toLatin1();
        QLineEdit* code = edit(*e, name.constData());
        const QString column = code->property("dataField").toString();
        framework::ScriptedSearch search;
        search.pickValue(pick);
        clickOn(*e, field + QStringLiteral("_Pesquisa"));
        settle();
        QCOMPARE(search.searches().size(), 1);
        const auto& s = search.searches()[0];
        QCOMPARE(s.sql, sql);
        QCOMPARE(s.resultField, resultField);
        QCOMPARE(s.defaultOperator, defaultOperator);
        QCOMPARE(s.defaultField, 2);
        // Confirms that the scripted pick was really made. If the demo data no longer held the
        // value, the test would stop here with "nothing picked" and not at a column comparison
        // that explains less.
        QVERIFY2(s.answered && !s.result.isNull(), "nothing picked");
        QVERIFY2(messages->shown.isEmpty(), qPrintable(failure(messages)));
        // Both sides are compared as text, so the same line serves numeric codes such as 40 and
        // the word code "CLI".
        QCOMPARE(e->MainTable->asString(column), pick.toString());
        if (!description.isEmpty())
            QCOMPARE(shown(*e, name.constData()), description);
        else
            QVERIFY(!shown(*e, name.constData()).isEmpty());
        // A cancelled search changes nothing.
        search.cancel();
        clickOn(*e, field + QStringLiteral("_Pesquisa"));
        // The cancelled search must leave the value from the first pick in the record, neither
        // emptying it nor writing it anew with something else.
        QCOMPARE(e->MainTable->asString(column), pick.toString());
        // F3 in the edit opens the same search, except for the account and the cost object.
        const bool f3 = field != QLatin1String("edtContaContabilMultiCte");
        // The answer is prepared even for the account, whose edit does not react to F3. It then
        // simply stays unused.
        search.cancel();
        code->setFocus();
        QTest::keyClick(code, Qt::Key_F3);
        settle();
        // The pick is the first search, the cancelled one the second, and F3 makes it three. For
        // the account the count stays at two, which shows that the key opened nothing.
        QCOMPARE(search.searches().size(), f3 ? 3 : 2);
        if (f3)
            QCOMPARE(search.searches()[2].sql, sql);
    }

    // The regions offered are the agent's, and only the user's own unless the employee may see all.
    void regionSearchFollowsAgentAndUser_data() {
        QTest::addColumn<int>("seesAll");
        QTest::addColumn<QString>("agent");
        QTest::addColumn<QString>("sql");
        const QString head = QStringLiteral(
            "SELECT R.SEQUENCIAL_REGIAO_VENDA \"Região\", R.NOME \"Nome\" FROM VORDA_FIN.REGIAO_VENDA R "
            ",VORDA_FIN.REGIAO_REPRESENTANTE RR ");
        QTest::newRow("sees all, agent 5")
            << 1 << "5"
            << head + "WHERE RR.SEQUENCIAL_REGIAO_VENDA = R.SEQUENCIAL_REGIAO_VENDA AND "
                      "RR.CODIGO_REPRESENTANTE = 5";
        // Without the right to see all regions the statement joins REGIAO_USUARIO and asks for the
        // session's USER. The agent condition remains, so a region must then be both the agent's
        // and the user's.
        QTest::newRow("own regions, agent 6")
            << 0 << "6"
            << head + ",VORDA_FIN.REGIAO_USUARIO U WHERE U.SEQUENCIAL_REGIAO_VENDA = "
                      "R.SEQUENCIAL_REGIAO_VENDA AND "
                      "U.USUARIO =  USER AND RR.SEQUENCIAL_REGIAO_VENDA = R.SEQUENCIAL_REGIAO_VENDA AND "
                      "RR.CODIGO_REPRESENTANTE = 6";
        // An empty agent goes into the statement as 0. The condition therefore stays complete SQL,
        // where an empty value would leave nothing after the equals sign.
        QTest::newRow("no agent") << 1 << ""
                                  << head + "WHERE RR.SEQUENCIAL_REGIAO_VENDA = R.SEQUENCIAL_REGIAO_VENDA "
                                            "AND RR.CODIGO_REPRESENTANTE = 0";
    }
    void regionSearchFollowsAgentAndUser() {
        QFETCH(int, seesAll);
        QFETCH(QString, agent);
        QFETCH(QString, sql);
        // The permission is a column of the employee row belonging to the demo user. It is set
        // before the editor opens.
        m_f->exec(
            QStringLiteral("UPDATE VORDA_RH.FUNCIONARIO SET VISUALIZAR_REGIOES = %1 WHERE USERNAME = '%2'")
                .arg(seesAll)
                .arg(QString::fromLatin1(hostdb::kDemoAdmin)));
        pvtest::MessageScript messages;
        auto e = openEditor();
        showPage(*e, "TS_IntegracaoPreCadastro");
        // The agent is typed and not preset, so the search has to follow the record as it is being
        // edited. The "no agent" row takes the branch of typeAndLeave that deletes the stored
        // agent.
        typeAndLeave(edit(*e, "edtAgente"), agent);
        framework::ScriptedSearch search;
        search.cancel();
        clickOn(*e, QStringLiteral("edtRegiaoVenda_Pesquisa"));
        QCOMPARE(search.searches().size(), 1);
        QCOMPARE(search.searches()[0].sql, sql);
        QCOMPARE(search.searches()[0].resultField, 1);
        QCOMPARE(search.searches()[0].defaultOperator, 3);
        QVERIFY2(messages->shown.isEmpty(), qPrintable(failure(messages)));
    }

    // The typed region is checked as the search offers it: the agent's, and the user's own when
    // the employee may not see all.
    void regionExitFollowsAgentAndUser_data() {
        // A region is accepted when it belongs to the agent and the user either sees all regions
        // or has this one assigned. The second row fails on the agent although the user sees
        // everything, and the last row fails on the assignment although the agent is right.
        QTest::addColumn<int>("seesAll");
        QTest::addColumn<bool>("assignedToUser");
        QTest::addColumn<bool>("ofTheAgent");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("sees all, agent's region") << 1 << false << true << true;
        QTest::newRow("sees all, another agent's region") << 1 << false << false << false;
        QTest::newRow("own regions, assigned") << 0 << true << true << true;
        QTest::newRow("own regions, not assigned") << 0 << false << true << false;
    }
    void regionExitFollowsAgentAndUser() {
        QFETCH(int, seesAll);
        QFETCH(bool, assignedToUser);
        QFETCH(bool, ofTheAgent);
        QFETCH(bool, accepted);
        const QString admin = QString::fromLatin1(hostdb::kDemoAdmin);
        m_f->exec(
            QStringLiteral("UPDATE VORDA_RH.FUNCIONARIO SET VISUALIZAR_REGIOES = %1 WHERE USERNAME = '%2'")
                .arg(seesAll)
                .arg(admin));
        // Region 13 of agent 20, assigned to the user or not.
        m_f->exec(
            QStringLiteral("DELETE FROM VORDA_FIN.REGIAO_REPRESENTANTE WHERE SEQUENCIAL_REGIAO_VENDA = 13"));
        // The rows for region 13 are deleted before this insert, so agent 20 ends up as its only
        // agent whatever the demo data held.
        m_f->exec(QStringLiteral("INSERT INTO VORDA_FIN.REGIAO_REPRESENTANTE (SEQUENCIAL_REGIAO_VENDA, "
                                 "CODIGO_REPRESENTANTE) VALUES (13, 20)"));
        // The assignment is removed for each row and put back only where the row asks for it, so
        // "not assigned" does not depend on the demo data.
        m_f->exec(QStringLiteral("DELETE FROM VORDA_FIN.REGIAO_USUARIO WHERE SEQUENCIAL_REGIAO_VENDA = 13"));
        if (assignedToUser)
            m_f->exec(
                QStringLiteral("INSERT INTO VORDA_FIN.REGIAO_USUARIO (SEQUENCIAL_REGIAO_VENDA, USUARIO) "
                               "VALUES (13, '%1')")
                    .arg(admin));
        // Agent 20 is the one given region 13 above, so 21 stands for another agent. The typed
        // code is 13 in both cases and only its owner differs.
        m_f->setParameters(QStringLiteral("CODIGO_REPRESENTANTE = %1").arg(ofTheAgent ? 20 : 21));
        pvtest::MessageScript messages;
        auto e = openEditor();
        showPage(*e, "TS_IntegracaoPreCadastro");
        typeAndLeave(edit(*e, "edtRegiaoVenda"), QStringLiteral("13"));
        const QString name =
            scalar(
                QStringLiteral("SELECT NOME FROM VORDA_FIN.REGIAO_VENDA WHERE SEQUENCIAL_REGIAO_VENDA = 13"))
                .toString();
        // One comparison covers both outcomes: an accepted region gives no message and a refused
        // one gives at least one.
        QCOMPARE(messages->shown.isEmpty(), accepted);
        QCOMPARE(shown(*e, "edtRegiaoVenda"), accepted ? name : QString());
        // The code stays either way.
        QCOMPARE(e->MainTable->asInteger(QStringLiteral("SEQUENCIAL_REGIAO_VENDA")), 13);
    }

    // A service type fills the premises area, employees, level and trayed answer from its first item;
    // the customer type and the service type decide the sales channel.
    void salesChannelFromCustomerAndServiceType_data() {
        // A null channel in a row means that the column must be null afterwards, which differs
        // from a channel numbered 0. The four item values have a fixed order, because the test
        // pairs them with its column names by position.
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("service");
        QTest::addColumn<QVariantList>("items"); // premises area, employees, level, trayed
        QTest::addColumn<QVariant>("channel");
        QTest::addColumn<QString>("channelName");
        // Customer type 10 appears twice. With service type 2 it gives channel 2 and with service
        // type 1 it gives channel 1, so the service type really takes part in the choice.
        QTest::newRow("channel of the type for the service")
            << "10"
            << "2" << QVariantList{1, 1, 1, 0} << QVariant(2) << "Autosserviço";
        QTest::newRow("another service of the same type")
            << "10"
            << "1" << QVariantList{1, 1, 1, 0} << QVariant(1) << "Varejo Tradicional";
        // Customer type 20 falls back to its own channel, 2. With the same service type 1,
        // customer type 10 gives channel 1, so the result does not come from the service type
        // alone.
        QTest::newRow("type without service channels: its own")
            << "20"
            << "1" << QVariantList{1, 1, 1, 0} << QVariant(2) << "Autosserviço";
        QTest::newRow("type and service channel")
            << "30"
            << "3" << QVariantList{3, 3, 2, 1} << QVariant(3) << "Food Service";
        QTest::newRow("type without any channel")
            << "50"
            << "3" << QVariantList{3, 3, 2, 1} << QVariant() << QString();
    }
    void salesChannelFromCustomerAndServiceType() {
        QFETCH(QString, customer);
        QFETCH(QString, service);
        QFETCH(QVariantList, items);
        QFETCH(QVariant, channel);
        QFETCH(QString, channelName);
        // Everything the cascade fills is emptied first, so a value found later must have been
        // written by it. The trayed answer cannot be tested that way with null, so it starts at 2.
        // The rows expect 0 or 1, and an untouched answer would fail.
        m_f->setParameters(
            QStringLiteral("ID_TIPO_ATENDIMENTO = NULL, SEQUENCIAL_TIPO_CLIENTE = NULL, "
                           "ID_CANAL_VENDAS = NULL, ID_CLIENTE_METRAGEM = NULL, "
                           "ID_CLIENTE_FUNCIONARIOS = NULL, ID_CLIENTE_NIVEIS = NULL, BANDEJADO = 2"));
        pvtest::MessageScript messages;
        auto e = openEditor();
        showPage(*e, "TS_IntegracaoPreCadastro");
        db::RecordSet& t = *e->MainTable;
        typeCustomerAndService(*e, customer, service);
        QVERIFY2(messages->shown.isEmpty(), qPrintable(failure(messages)));
        // In the demo data the key is the customer code divided by ten, so code 30 has key 3. The
        // user types the code, while the record also stores the key.
        QCOMPARE(t.asInteger(QStringLiteral("SEQUENCIAL_TIPO_CLIENTE")), customer.toInt() / 10);
        const char* columns[] = {"ID_CLIENTE_METRAGEM", "ID_CLIENTE_FUNCIONARIOS", "ID_CLIENTE_NIVEIS",
                                 "BANDEJADO"};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(t.asInteger(QString::fromLatin1(columns[i])), items[i].toInt());
        // The three item codes are filled without the user visiting their edits, so their
        // descriptions must be looked up by the cascade and not by the exit checks of those
        // fields.
        QVERIFY(!shown(*e, "edtMetragem").isEmpty());
        QVERIFY(!shown(*e, "edtFuncionarios").isEmpty());
        QVERIFY(!shown(*e, "edtNivel").isEmpty());
        QCOMPARE(findNamed<framework::DBRadioGroup>(*e, QStringLiteral("rgBandejado"))->ItemIndex(),
                 items[3].toInt());
        // Checks null against null first, so the number is compared only where a channel is
        // expected. For customer type 50 the column must be null and the channel label empty.
        QCOMPARE(t.isNull(QStringLiteral("ID_CANAL_VENDAS")), channel.isNull());
        if (!channel.isNull())
            QCOMPARE(t.asInteger(QStringLiteral("ID_CANAL_VENDAS")), channel.toInt());
        QCOMPARE(findNamed<QLabel>(*e, QStringLiteral("lblCanalVendas"))->text(), channelName);
        QCOMPARE(findNamed<QLabel>(*e, QStringLiteral("lblDetalheTipoCliente"))->text(),
                 scalar(QStringLiteral(
                            "SELECT DETALHES FROM VORDA_FIN.TIPO_CLIENTE WHERE CODIGO_TIPO_CLIENTE = ") +
                        customer)
                     .toString());
    }

    // Choosing the customer type with a service type present recomputes only the channel.
    void customerTypeAfterServiceRecomputesOnlyTheChannel() {
        pvtest::MessageScript messages;
        auto e = openEditor();
        showPage(*e, "TS_IntegracaoPreCadastro");
        db::RecordSet& t = *e->MainTable;
        // Service type 2 fills the premises area with 1 from its first item. The 2 typed next is
        // therefore a choice that differs from the default, and it would be overwritten if the
        // items were filled again.
        typeCustomerAndService(*e, QStringLiteral("10"), QStringLiteral("2"));
        // Items chosen by hand stay.
        typeAndLeave(edit(*e, "edtMetragem"), QStringLiteral("2"));
        typeAndLeave(edit(*e, "edtTipoCliente"), QStringLiteral("40"));
        QVERIFY2(messages->shown.isEmpty(), qPrintable(failure(messages)));
        QCOMPARE(t.asInteger(QStringLiteral("SEQUENCIAL_TIPO_CLIENTE")), 4);
        // Customer type 40 brings its own channel, 4, in place of the 2 that customer type 10 had
        // with this service type. The service type and the area compared further down stay at 2.
        QCOMPARE(t.asInteger(QStringLiteral("ID_CANAL_VENDAS")), 4);
        QCOMPARE(t.asString(QStringLiteral("DESCRICAO_CANAL_VENDAS")),
                 QStringLiteral("Atacado Distribuidor"));
        QCOMPARE(t.asInteger(QStringLiteral("ID_CLIENTE_METRAGEM")), 2);
        QCOMPARE(t.asInteger(QStringLiteral("ID_TIPO_ATENDIMENTO")), 2);
        // Emptied, the customer type takes its key, descriptions and the channel with it.
        typeAndLeave(edit(*e, "edtTipoCliente"), QString());
        // The code in the edit is only one part of the choice. The stored key, both texts and the
        // derived channel must go as well, or the record would keep a channel that belongs to no
        // customer type.
        for (const char* column : {"SEQUENCIAL_TIPO_CLIENTE", "DESCRICAO_TIPO_CLIENTE",
                                   "DETALHE_TIPO_CLIENTE", "ID_CANAL_VENDAS", "DESCRICAO_CANAL_VENDAS"})
            QVERIFY2(t.isNull(QString::fromLatin1(column)), column);
        QVERIFY(messages->shown.isEmpty());
    }

    void serviceTypeNeedsTheCustomerType() {
        m_f->setParameters(QStringLiteral("ID_TIPO_ATENDIMENTO = NULL, SEQUENCIAL_TIPO_CLIENTE = NULL"));
        pvtest::MessageScript messages;
        auto e = openEditor();
        showPage(*e, "TS_IntegracaoPreCadastro");
        typeAndLeave(edit(*e, "edtTipoAtendimento"), QStringLiteral("1"));
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].text, QStringLiteral("É Necessário informar o Tipo de Cliente!"));
        QCOMPARE(int(messages->shown[0].kind), kWarning);
        // The focus lands on the missing customer type and not on the service type that was just
        // left.
        QCOMPARE(QApplication::focusWidget(), edit(*e, "edtTipoCliente"));
        // The stored area is 2, while service type 1 would fill in 1 from its first item. Null or
        // 2 both mean that the items were not applied.
        QVERIFY(e->MainTable->isNull(QStringLiteral("ID_CLIENTE_METRAGEM")) ||
                e->MainTable->asInteger(QStringLiteral("ID_CLIENTE_METRAGEM")) == 2);
        QVERIFY(e->MainTable->isNull(QStringLiteral("DESCRICAO_TIPO_ATENDIMENTO")));
    }

    void clearingTheServiceTypeKeepsTheTrayedAnswer() {
        pvtest::MessageScript messages;
        auto e = openEditor();
        showPage(*e, "TS_IntegracaoPreCadastro");
        db::RecordSet& t = *e->MainTable;
        // States the starting value, so that finding 1 again at the end means the answer was kept
        // and not that it was never set.
        QCOMPARE(t.asInteger(QStringLiteral("BANDEJADO")), 1);
        typeAndLeave(edit(*e, "edtTipoAtendimento"), QString());
        QVERIFY2(messages->shown.isEmpty(), qPrintable(failure(messages)));
        // The service type takes with it whatever depends on it: its own description, the three
        // item codes with theirs, and the sales channel.
        for (const char* column : {"ID_TIPO_ATENDIMENTO", "DESCRICAO_TIPO_ATENDIMENTO", "ID_CLIENTE_METRAGEM",
                                   "ID_CLIENTE_FUNCIONARIOS", "ID_CLIENTE_NIVEIS",
                                   "DESCRICAO_CLIENTE_METRAGEM", "DESCRICAO_CLIENTE_FUNCIONARIO",
                                   "DESCRICAO_NIVEIS", "ID_CANAL_VENDAS", "DESCRICAO_CANAL_VENDAS"})
            QVERIFY2(t.isNull(QString::fromLatin1(column)), column);
        QCOMPARE(t.asInteger(QStringLiteral("BANDEJADO")), 1);
        QVERIFY(edit(*e, "edtMetragem")->text().isEmpty());
    }

    void unknownServiceTypeChangesNothing() {
        pvtest::MessageScript messages;
        auto e = openEditor();
        showPage(*e, "TS_IntegracaoPreCadastro");
        db::RecordSet& t = *e->MainTable;
        // The values are remembered before typing, so the comparison holds for whatever company
        // 1's row contains.
        const QVariant area = t.value(QStringLiteral("ID_CLIENTE_METRAGEM"));
        const QVariant channel = t.value(QStringLiteral("ID_CANAL_VENDAS"));
        const QString description = t.asString(QStringLiteral("DESCRICAO_TIPO_ATENDIMENTO"));
        typeAndLeave(edit(*e, "edtTipoAtendimento"), QStringLiteral("9"));
        // Unlike the other unknown codes this one is passed over in silence, and the focus may
        // move on. The test does not say what ID_TIPO_ATENDIMENTO itself holds afterwards.
        QVERIFY(messages->shown.isEmpty());
        QCOMPARE(t.value(QStringLiteral("ID_CLIENTE_METRAGEM")), area);
        QCOMPARE(t.value(QStringLiteral("ID_CANAL_VENDAS")), channel);
        QCOMPARE(t.asString(QStringLiteral("DESCRICAO_TIPO_ATENDIMENTO")), description);
        QVERIFY(QApplication::focusWidget() != edit(*e, "edtTipoAtendimento"));
    }

    void serviceTypeWithoutItemsIsRefused() {
        // Creates a service type that exists but has no rows in TIPO_ATENDIMENTO_ITEM. That
        // separates the missing-items case from the unknown code 9 of the test above, which gives
        // no message.
        m_f->exec(QStringLiteral("INSERT INTO VORDA_VEN.TIPO_ATENDIMENTO (ID_TIPO_ATENDIMENTO, DESCRICAO) "
                                 "VALUES (4, 'Sem Itens')"));
        pvtest::MessageScript messages;
        auto e = openEditor();
        showPage(*e, "TS_IntegracaoPreCadastro");
        typeAndLeave(edit(*e, "edtTipoAtendimento"), QStringLiteral("4"));
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].text, QStringLiteral("Itens do Tipo de Atendimento não Cadastrado!"));
        QCOMPARE(int(messages->shown[0].kind), kWarning);
        // The refusal holds the focus in the service type, whereas a missing customer type would
        // send it elsewhere. The description label is filled before the items are looked for, so
        // it keeps the new text.
        QCOMPARE(QApplication::focusWidget(), edit(*e, "edtTipoAtendimento"));
        // Its description was already shown.
        QCOMPARE(shown(*e, "edtTipoAtendimento"), QStringLiteral("Sem Itens"));
    }

    // The customer type accepted is not looked up again; a refused one is refused each time.
    void customerTypeMemory() {
        pvtest::MessageScript messages;
        auto e = openEditor();
        showPage(*e, "TS_IntegracaoPreCadastro");
        db::RecordSet& t = *e->MainTable;
        typeAndLeave(edit(*e, "edtTipoCliente"), QStringLiteral("40"));
        // Confirms that 40 was accepted and its key stored before the type is taken out of the
        // host tables.
        QCOMPARE(t.asInteger(QStringLiteral("SEQUENCIAL_TIPO_CLIENTE")), 4);
        // Gone from the host after being accepted: leaving again with the same code asks nothing.
        m_f->exec(
            QStringLiteral("DELETE FROM VORDA_FIN.TIPO_CLIENTE_CANAL WHERE SEQUENCIAL_TIPO_CLIENTE = 4"));
        // The channel rows refer to the customer type by its key, so they are deleted before the
        // type itself.
        m_f->exec(QStringLiteral("DELETE FROM VORDA_FIN.TIPO_CLIENTE WHERE CODIGO_TIPO_CLIENTE = 40"));
        // A fresh lookup would find nothing now and would raise the warning. No message and an
        // unchanged key 4 together show that the accepted code was recognised without asking the
        // host.
        typeAndLeave(edit(*e, "edtTipoCliente"), QStringLiteral("40"));
        QVERIFY2(messages->shown.isEmpty(), qPrintable(failure(messages)));
        QCOMPARE(t.asInteger(QStringLiteral("SEQUENCIAL_TIPO_CLIENTE")), 4);
        // Refused twice.
        typeAndLeave(edit(*e, "edtTipoCliente"), QStringLiteral("99"));
        // A refused code must not be remembered as accepted. The second exit with 99 has to warn
        // again, which makes two messages for two attempts.
        typeAndLeave(edit(*e, "edtTipoCliente"), QStringLiteral("99"));
        QCOMPARE(messages->shown.size(), 2);
        for (const auto& m : messages->shown)
            QCOMPARE(m.text, QStringLiteral("Tipo Cliente não Cadastrado!"));
    }

    // F22: a later editor that receives the customer type an earlier one accepted still looks it up
    // and stores its key.
    void memoriesArePerEditor() {
        pvtest::MessageScript messages;
        {
            // The first editor lives only inside this block and is destroyed before the second one
            // opens. Anything it still influenced afterwards would have to be state kept outside
            // the editor.
            auto first = openEditor(1);
            showPage(*first, "TS_IntegracaoPreCadastro");
            typeAndLeave(edit(*first, "edtTipoCliente"), QStringLiteral("20"));
            QCOMPARE(first->MainTable->asInteger(QStringLiteral("SEQUENCIAL_TIPO_CLIENTE")), 2);
            typeAndLeave(edit(*first, "edtTipoAtendimento"), QStringLiteral("2"));
            // Drops the unsaved changes of the first editor, so only its accepted codes could
            // carry over and not its row.
            first->MainTable->cancel();
        }
        QVERIFY2(messages->shown.isEmpty(), qPrintable(failure(messages)));
        // Company 2's row holds customer type 30 (key 3) and service type 2.
        auto second = openEditor(2);
        showPage(*second, "TS_IntegracaoPreCadastro");
        db::RecordSet& t = *second->MainTable;
        QCOMPARE(t.asInteger(QStringLiteral("SEQUENCIAL_TIPO_CLIENTE")), 3);
        // The first editor had already accepted 20. If that memory were shared, the lookup would
        // be skipped here and the key would stay at 3, the value company 2's row came with.
        typeAndLeave(edit(*second, "edtTipoCliente"), QStringLiteral("20"));
        QCOMPARE(t.asInteger(QStringLiteral("SEQUENCIAL_TIPO_CLIENTE")), 2);
        QCOMPARE(t.asString(QStringLiteral("DESCRICAO_TIPO_CLIENTE")), QStringLiteral("Autosserviço"));
        // The same service type is looked up again too: the items follow it.
        t.setValue(QStringLiteral("ID_CLIENTE_METRAGEM"), 3);
        // The row already holds service type 2, so going through 1 makes the 2 typed next a real
        // change. The first items of both types have area 1, so a 1 in place of the 3 just written
        // shows that the items were applied.
        typeAndLeave(edit(*second, "edtTipoAtendimento"), QStringLiteral("1"));
        typeAndLeave(edit(*second, "edtTipoAtendimento"), QStringLiteral("2"));
        QCOMPARE(t.asInteger(QStringLiteral("ID_CLIENTE_METRAGEM")), 1);
        QVERIFY2(messages->shown.isEmpty(), qPrintable(failure(messages)));
    }

    // M1: unticked while editing, the eleven settings are emptied and the eleven controls closed.
    void untickingMultiCteClearsItsSettings() {
        pvtest::MessageScript messages;
        auto e = openEditor();
        showPage(*e, "TS_MultiCte");
        db::RecordSet& t = *e->MainTable;
        // Choosing a cost object makes sure that its description is filled. The two checks that
        // follow establish that there is something to clear, since a column that was null from the
        // start would prove nothing.
        typeAndLeave(edit(*e, "edtObjetoCustoMultiCte"), QStringLiteral("6"));
        QVERIFY(!t.isNull(QStringLiteral("DESCR_OBJETO_CUSTO_MC")));
        QVERIFY(!t.isNull(QStringLiteral("DESC_INTEGRACAO_API_MULTI_CTE")));
        clickOn(*e, QStringLiteral("ckbAtivarIntegracaoMultiCTe"));
        QCOMPARE(t.asInteger(QStringLiteral("ATIVAR_INTEGRACAO_MULTI_CTE")), 0);
        for (const char* column : kMultiCteCleared)
            QVERIFY2(t.isNull(QString::fromLatin1(column)), column);
        // The branch edit is added on its own because it has no row in kMultiCteCodes. The loop
        // adds an edit and a button for each of the other settings.
        QList<QWidget*> controls{findNamed<QWidget>(*e, QStringLiteral("edtCodigoFilialMultiCte"))};
        for (const Code& c : kMultiCteCodes) {
            controls << edit(*e, c.edit) << button(*e, c.edit);
            QVERIFY2(edit(*e, c.edit)->text().isEmpty(), c.edit);
        }
        QCOMPARE(controls.size(), 11);
        for (QWidget* w : controls)
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        // Ticking again is checked only for reopening the controls. The test makes no statement
        // about the values that were cleared.
        clickOn(*e, QStringLiteral("ckbAtivarIntegracaoMultiCTe"));
        for (QWidget* w : controls)
            QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
        QVERIFY2(messages->shown.isEmpty(), qPrintable(failure(messages)));
    }

    // At show, the switch as stored decides: off, the settings are emptied from the row being edited.
    void multiCteAtShow_data() {
        QTest::addColumn<int>("ticked");
        QTest::newRow("ticked") << 1;
        QTest::newRow("unticked") << 0;
    }
    void multiCteAtShow() {
        QFETCH(int, ticked);
        // The switch is changed in the stored row before the editor opens, so no click takes place
        // and the editor has to apply the rule by itself.
        m_f->setParameters(QStringLiteral("ATIVAR_INTEGRACAO_MULTI_CTE = %1").arg(ticked));
        pvtest::MessageScript messages;
        auto e = openEditor();
        db::RecordSet& t = *e->MainTable;
        // Comparing "is null" with "is unticked" serves both rows: ticked, the six settings must
        // still be filled, and unticked, they must all be null.
        for (const char* column :
             {"CODIGO_FILIAL_INTEG_MULTI_CTE", "ID_INTEGRACAO_API_MULTI_CTE", "MULTICTE_CATEGORIA",
              "MULTICTE_COMP_CATEGORIA", "MULTICTE_CONTA_CONTABIL", "MULTICTE_OBJETO_CUSTO"})
            QVERIFY2(t.isNull(QString::fromLatin1(column)) == (ticked == 0), column);
        for (const Code& c : kMultiCteCodes) {
            QCOMPARE(edit(*e, c.edit)->isEnabled(), ticked == 1);
            QCOMPARE(button(*e, c.edit)->isEnabled(), ticked == 1);
        }
        QCOMPARE(findNamed<QWidget>(*e, QStringLiteral("edtCodigoFilialMultiCte"))->isEnabled(), ticked == 1);
        QVERIFY(messages->shown.isEmpty());
    }

    // The Multi CTe account is refused but kept; the cost-object search needs it first.
    void multiCteAccountAndCostObject() {
        m_f->exec(QStringLiteral("UPDATE VORDA.CONFIG_VORDA SET PLANO_CONTAS_UNIFICADO = 1"));
        pvtest::MessageScript messages;
        auto e = openEditor();
        showPage(*e, "TS_MultiCte");
        db::RecordSet& t = *e->MainTable;
        framework::ScriptedSearch search;
        QStringList listed;
        // Picks object 7 and copies the offered rows into "listed", so the test can count what the
        // statement returned and not only read its text.
        search.pickValue(7, &listed);
        clickOn(*e, QStringLiteral("edtObjetoCustoMultiCte_Pesquisa"));
        QCOMPARE(search.searches().size(), 1);
        // The 111 is the account's key, CODIGO_CONTA_CONTABIL, and not the account number that the
        // user types. The number has to be translated before it is written into the statement.
        QCOMPARE(search.searches()[0].sql,
                 QStringLiteral(
                     "SELECT o.Descricao \"Descrição\", o.Codigo_Objeto_Custo \"Código\" FROM "
                     "VORDA_GER.OBJETO_CUSTO o WHERE o.Ativo = 1    AND EXISTS (SELECT 1 FROM "
                     "vorda_fis.conta_contabil_objeto_custo co                 WHERE co.codigo_objeto_custo "
                     "= o.codigo_objeto_custo                    AND co.codigo_conta_contabil = 111)"));
        QCOMPARE(listed.size(), 3);
        QCOMPARE(t.asInteger(QStringLiteral("MULTICTE_OBJETO_CUSTO")), 7);
        QCOMPARE(shown(*e, "edtObjetoCustoMultiCte"), QStringLiteral("Comercial"));
        QVERIFY(e->VerificaContaObjetoCusto);
        QVERIFY2(messages->shown.isEmpty(), qPrintable(failure(messages)));
        // An active object not bound to the account, typed, is refused and cleared.
        typeAndLeave(edit(*e, "edtObjetoCustoMultiCte"), QStringLiteral("8"));
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].text,
                 QStringLiteral(
                     "O \"Objeto Custo\" informado não pode ser usado para a \"Conta Contábil\" informada."));
        // The refused cost object is cleared while the focus stays on it. This differs from the
        // account below, whose unknown number remains in the record.
        QVERIFY(t.isNull(QStringLiteral("MULTICTE_OBJETO_CUSTO")));
        QCOMPARE(QApplication::focusWidget(), edit(*e, "edtObjetoCustoMultiCte"));
        // An unknown account stays in the row.
        messages->shown.clear();
        // The message list was emptied just before, so the count of 1 belongs to this account
        // alone.
        typeAndLeave(edit(*e, "edtContaContabilMultiCte"), QStringLiteral("99999"));
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(t.asString(QStringLiteral("MULTICTE_CONTA_CONTABIL")), QStringLiteral("99999"));
        QVERIFY(shown(*e, "edtContaContabilMultiCte").isEmpty());
        // Without an account, the cost-object search does not open.
        messages->shown.clear();
        // The account is cleared directly in the record, without typing or leaving the edit. The
        // search button must therefore read the record at the moment of the click.
        t.clearValue(QStringLiteral("MULTICTE_CONTA_CONTABIL"));
        clickOn(*e, QStringLiteral("edtObjetoCustoMultiCte_Pesquisa"));
        // The count is still 1 from the first click, so the refusal came before a second search
        // could open.
        QCOMPARE(search.searches().size(), 1);
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].text, QStringLiteral("Informe o campo \"Conta Contábil\"."));
    }

    // The save's Multi CTe checks land on the designed controls.
    void saveChecksFocusTheMultiCteControls_data() {
        // An empty "focused" means that the row checks only the message and that the record stays
        // open, not where the focus goes.
        QTest::addColumn<QString>("assignments");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focused");
        const QString categories = QStringLiteral("Ao marcar o parâmetro \"Ativar Integração Multi CTe\" é "
                                                  "obrigatório informar os campos \"Categoria "
                                                  "CTe\" e \"Categoria CTe Complementar\".");
        // The two category rows share one message, so the focused edit is the only thing that
        // tells which of the two is missing.
        QTest::newRow("no category") << "MULTICTE_CATEGORIA = NULL" << categories << "edtCategoriaCte";
        QTest::newRow("no complementary category")
            << "MULTICTE_COMP_CATEGORIA = NULL" << categories << "edtCategoriaCteComplementar";
        QTest::newRow("no account") << "MULTICTE_CONTA_CONTABIL = NULL"
                                    << "Ao marcar o parâmetro \"Ativar Integração Multi CTe\" é obrigatório "
                                       "informar o campo \"Conta Contábil\"."
                                    << "";
        QTest::newRow("account with cost centre, no object")
            << "MULTICTE_OBJETO_CUSTO = NULL"
            << "É obrigatório informar um \"Objeto Custo\" para a \"Conta Contábil\" informada na aba "
               "\"Integração "
               "-> Multi CTe\"."
            << "";
    }
    void saveChecksFocusTheMultiCteControls() {
        QFETCH(QString, assignments);
        QFETCH(QString, message);
        QFETCH(QString, focused);
        m_f->setParameters(assignments);
        pvtest::MessageScript messages;
        auto e = openEditor();
        // The save starts from the first main tab. The Multi CTe page can then become visible only
        // if the save check itself brings it up.
        e->PageControl1->setCurrentIndex(0);
        clickOn(*e, QStringLiteral("B_Grava"));
        settle();
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].text, message);
        // A record that is still being edited shows that the save was stopped and that the user's
        // changes are still pending.
        QVERIFY(e->MainTable->isEditing());
        if (focused.isEmpty())
            return;
        QWidget* code = edit(*e, focused.toLatin1().constData());
        QCOMPARE(QApplication::focusWidget(), code);
        QVERIFY(editor::EditorTabs::page(e->PageControl1, QStringLiteral("TS_MultiCte"))->isVisible());
    }

    void readerCannotChangeAnything() {
        pvtest::MessageScript messages;
        // The lambda runs while the read-only editor is open. A QVERIFY inside it returns from the
        // lambda only, and the failure still counts for the test.
        const bool ran =
            pvtest::openAsReader(*m_f, 1, QStringLiteral("TS_Integracao"), [](pvtest::ScriptedEditor& e) {
                for (const char* page : {"TS_IntegracaoPreCadastro", "TS_MultiCte"}) {
                    showPage(e, page);
                    QVERIFY(editor::EditorTabs::page(e.PageControl1, QString::fromLatin1(page))->isVisible());
                }
                for (const Code& c : kPreCadastroCodes) {
                    // An edit may be closed in either of two ways, disabled or read-only. The
                    // search buttons have no read-only state and must be disabled, because a pick
                    // would write to the record.
                    QVERIFY2(!edit(e, c.edit)->isEnabled() || edit(e, c.edit)->isReadOnly(), c.edit);
                    QVERIFY2(!button(e, c.edit)->isEnabled(), c.edit);
                }
                for (const Code& c : kMultiCteCodes) {
                    QVERIFY2(!edit(e, c.edit)->isEnabled() || edit(e, c.edit)->isReadOnly(), c.edit);
                    QVERIFY2(!button(e, c.edit)->isEnabled(), c.edit);
                }
                for (const char* name :
                     {"ckbAtivarIntegracaoMultiCTe", "rgBandejado", "edtCodigoFilialMultiCte"})
                    QVERIFY2(!findNamed<QWidget>(e, QString::fromLatin1(name))->isEnabled(), name);
                // The row as stored: nothing was cleared or written.
                QVERIFY(!e.MainTable->isNull(QStringLiteral("MULTICTE_CATEGORIA")));
                // Rules that run when the editor is shown must not leave a change behind for a
                // reader, who could not save it.
                QVERIFY(!host::RegistroAlterado(e.MainTable));
            });
        // Without this check the test would pass if the editor never opened, since none of the
        // checks in the lambda would have run.
        QVERIFY(ran);
        QVERIFY(messages->shown.isEmpty());
    }
};

// The macro supplies main() with the application object that the widgets need. The class with
// Q_OBJECT is declared in this source file, so its moc output has to be included after it.
QTEST_MAIN(TestTabPreCadastro)
#include "test_tabprecadastro.moc"
