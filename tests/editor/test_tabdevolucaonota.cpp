// "Devolução Nota de Saída" through the real editor: the abatement and its write-off type, the
// cancellation codes (checked, and locked once stored), the financial compensation between accounts,
// the weight-loss limit, the searches and their statements, and read-only mode.
#include "editor/EditorTabs.h"
#include "editor/TF_ParametrosVendaDetalhe.h"
#include "framework/BoundWidgets.h"
#include "framework/CodeLookupField.h"
#include "framework/SearchPicker.h"
#include "parametros/ParametrosCatalog.h"
#include "support/EditorActions.h"
#include "support/EditorFixture.h"
#include "support/ScriptedEditor.h"
#include "support/ScriptedMessages.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

using pvtest::clickOn;
using pvtest::typeAndLeave;

namespace {

// The statements as the searches must receive them (company 1).
const char* const k_r9 = "SELECT Codigo_Tipo_Baixa \"Código\", Descricao \"Descrição\"  FROM "
                         "Vorda_Fin.Tipo_Baixa  WHERE Tipo = 'N' ORDER BY Descricao";
// The searches test compares this text character for character, so the runs of spaces and the
// space at each end are part of the expected value. Reformatting the literal makes the row fail
// although the database would read both statements alike. The filter on campo_modificacao and
// tipo_modificacao is what keeps instruction 1 out of the picker in pickedCodeIsDescribed.
const char* const k_r10 =
    " SELECT codigo_instrucao_cobranca \"Código\" ,         descricao \"Descrição\"                   FROM "
    "vorda_fin.instrucao_cobranca i         WHERE i.campo_modificacao = 'A'              and "
    "i.tipo_modificacao  = 'S'            ORDER BY \"Código\"                          ";
const char* const k_r11 = " SELECT id_ocorrencia_pagar \"Código\" ,          descricao \"Descrição\"         "
                          "     FROM vorda_fin.ocorrencia_pagar        WHERE campo_modificacao = 'A'         "
                          "order by \"Código\"                     ";
const char* const k_r12 =
    "SELECT codigo_especie \"Código\" ,         nome           \"Descrição\"   FROM "
    "vorda_fin.especie_comissao  WHERE operacao = 'C'            ORDER BY \"Código\"                ";
// Differs from k_r15 only in the last condition, RECEBER here and PAGAR there. Write-off 5, which
// the checks treat as payable only, therefore belongs to the other search, and write-off 4 to this
// one.
const char* const k_r14 = " SELECT TB.CODIGO_TIPO_BAIXA \"Código\"  ,      CAST(TB.DESCRICAO AS "
                          "VARCHAR2(60)) \"Descrição\"    FROM VORDA_FIN.TIPO_BAIXA TB         WHERE TB.TIPO "
                          "   = 'CD'               AND TB.RECEBER = 1                ";
// The company number is part of the statement text, so this literal matches only an editor opened
// for company 1. Opening the searches test for another company would need another expected string.
const char* const k_r13 = "SELECT CR.NUMERO_CONTA \"Número Conta\"  ,      CR.NOME \"Nome\"                  "
                          "  FROM VORDA_FIN.CONTA_CORRENTE CR      WHERE CR.ATIVA              = 'S'      "
                          "AND CR.CODIGO_EMPRESA =1    ORDER BY CR.NUMERO_CONTA ";
const char* const k_r15 = " SELECT TB.CODIGO_TIPO_BAIXA \"Código\"  ,      CAST(TB.DESCRICAO AS "
                          "VARCHAR2(60)) \"Descrição\"    FROM VORDA_FIN.TIPO_BAIXA TB         WHERE TB.TIPO "
                          "   = 'CD'               AND TB.PAGAR   = 1                ";

// Assignments for setParameters that leave the three cancellation fields editable: a code already
// stored would have its edit and button disabled as soon as the row is shown. The abatement is set
// to 1 because the write-off type's edit is visible only with that value.
const char* const kOpenCodes = "INSTRUCAO_COB_CANCELAMENTO = NULL, OCORRENCIA_PAGAR_CANCELAMENTO = NULL, "
                               "ESPECIE_COMISSAO_CANCELAMENTO = NULL, ABATIMENTO_TITULO_DEVOLUCAO = 1";

QLineEdit* codeEdit(QWidget& e, const QString& name) {
    return pvtest::findNamed<QLineEdit>(e, name);
}

// Goes from an edit's object name to the lookup field that owns it, which gives the tests its
// button and its settings, such as the code and description columns.
framework::CodeLookupField* field(QWidget& e, const QString& edit) {
    return framework::CodeLookupField::owning(codeEdit(e, edit));
}

// Answers true only when edit and button are both disabled and the edit's background has the
// button colour. False therefore covers more than a fully open field: a half-disabled pair or a
// wrong colour also gives false, with a warning in the test log that names the edit.
bool locked(QWidget& e, const QString& edit) {
    auto* f = field(e, edit);
    const bool off = !f->edit()->isEnabled() && !f->button()->isEnabled();
    const bool on = f->edit()->isEnabled() && f->button()->isEnabled();
    // Both flags can't be true together, so equality means both are false: one of the two widgets
    // is enabled and the other is not.
    if (off == on)
        qWarning("%s: edit and button disagree", qPrintable(edit));
    const QColor base = f->edit()->palette().color(QPalette::Base);
    // The expected colour is taken from the application's palette for this widget and not from a
    // fixed value, so the comparison holds under whichever style or theme the tests run.
    const QColor expected = QApplication::palette(f->edit()).color(off ? QPalette::Button : QPalette::Base);
    if (base != expected)
        qWarning("%s: colour does not follow the lock", qPrintable(edit));
    return off && base == expected;
}

} // namespace

// Each test opens a real editor on a fresh fixture, drives it with clicks and typing, then reads
// the result from the bound table, the widgets and the recorded messages. Database rows are
// prepared through the fixture before the editor opens, because the editor shows and locks what it
// reads in at that point.
class TestTabDevolucaoNota : public QObject {
    Q_OBJECT
    std::unique_ptr<pvtest::EditorFixture> m_f;

    // The caller owns the editor. As a local variable of the test it is destroyed when the test
    // function returns, which is before cleanup() releases the fixture it was opened from.
    std::unique_ptr<TF_ParametrosVendaDetalhe> openEditor(int company) {
        return m_f->openActiveEditor(company, QStringLiteral("TS_DevolucaoNotaSaida"));
    }

private slots:
    // Qt Test calls this before each data row as well as before each plain test, so values stored
    // by one row can't reach the next.
    void init() { m_f = std::make_unique<pvtest::EditorFixture>(); }
    void cleanup() { m_f.reset(); }

    // Checks the page from two sides: the expected controls exist by name, and each column the
    // catalogue assigns to this tab leads to a visible control that isn't a generated "Catalogue_"
    // one. A column added to the catalogue for this tab without a designed control fails here.
    void designedControlsReplaceTheStandIns() {
        m_f->setParameters(QString::fromLatin1(kOpenCodes));
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        for (const char* name : {"DBCheckBox16",
                                 "DBEdit23",
                                 "b_BaixaDev",
                                 "DBCheckNotaRegistroEntrada",
                                 "DBCheckIncluirFretes",
                                 "DBEdit95",
                                 "SpeedButton44",
                                 "DBEdit96",
                                 "b_OcorrenciaPagar",
                                 "DBEdit97",
                                 "b_EspeciedebitoComissao",
                                 "DBCheckRastreabilidade",
                                 "DBCheckNfeNaoAutorizada",
                                 "DBCheckAcordoComercial",
                                 "DBCheckExpedirDevPendente",
                                 "gbCompensacao",
                                 "DBEDT_Conta",
                                 "B_ContaBancaria",
                                 "DBEDT_BaixaReceber",
                                 "B_BaixaReceber",
                                 "DBEDT_BaixaPagar",
                                 "B_BaixaPagar",
                                 "gbQuebraPeso",
                                 "edtLimiteQuebraPeso",
                                 "DBCheckBoletimOcorrencia"})
            QVERIFY2(pvtest::findNamed(*e, QString::fromLatin1(name)), name);
        QWidget* page = editor::EditorTabs::page(e->PageControl1, QStringLiteral("TS_DevolucaoNotaSaida"));
        // findChildren searches the whole subtree, so a generated control nested in a group box is
        // found as well.
        for (auto* w : page->findChildren<QWidget*>())
            QVERIFY2(!w->objectName().startsWith(QLatin1String("Catalogue_")), qPrintable(w->objectName()));
        QCOMPARE(pvtest::findNamed<QGroupBox>(*e, QStringLiteral("gbCompensacao"))->title(),
                 QStringLiteral("Compensação Financeira (Encontro de Contas)"));
        QCOMPARE(pvtest::findNamed<QGroupBox>(*e, QStringLiteral("gbQuebraPeso"))->title(),
                 QStringLiteral("Quebra Peso"));
        QStringList captions;
        for (auto* l : pvtest::findNamed(*e, QStringLiteral("gbQuebraPeso"))->findChildren<QLabel*>())
            captions << l->text();
        // The list comparison depends on order: the unit label has to be found after the text
        // label.
        QCOMPARE(captions, (QStringList{QStringLiteral("Peso limite para Ajuste Estoque Automático"),
                                        QStringLiteral("KG")}));
        QStringList seen;
        for (const parametros::StoredColumn& c : parametros::ParametrosCatalog::instance().stored()) {
            // The catalogue refers to the tab by its caption, while the other tests use the page's
            // object name. Renaming the caption in the catalogue makes this filter skip
            // everything, which the check on seen after the loop catches.
            if (c.tab != QStringLiteral("Devolução Nota de Saída"))
                continue;
            // Going back to the first page in each round makes focusBoundControl select the tab
            // itself. Without it the page would stay open from the previous column and the
            // visibility check would pass without proving that.
            e->PageControl1->setCurrentIndex(0);
            QWidget* control = e->focusBoundControl(c.name);
            QVERIFY2(control, qPrintable(c.name));
            QVERIFY2(!control->objectName().startsWith(QLatin1String("Catalogue_")), qPrintable(c.name));
            QVERIFY2(control->isVisible(), qPrintable(c.name));
            seen << c.name;
        }
        // Guards against a loop that matched nothing or too little: these three columns must have
        // been visited, otherwise the checks inside it prove nothing about them.
        for (const char* column :
             {"ESPECIE_COMISSAO_CANCELAMENTO", "CONTA_COMPENSACAO_DEV", "LIMITE_QUEBRA_PESO"})
            QVERIFY2(seen.contains(QString::fromLatin1(column)), column);
        // Check boxes store 1 and 0.
        auto* fretes = pvtest::findNamed<QAbstractButton>(*e, QStringLiteral("DBCheckIncluirFretes"));
        // The starting value is read and not assumed, so the test works from either state: 1 must
        // become "0" with the box unchecked, and a value other than 1 must become "1" with the box
        // checked.
        const int before = e->MainTable->asInteger(QStringLiteral("INCLUIR_FRETES"));
        clickOn(*e, QStringLiteral("DBCheckIncluirFretes"));
        QCOMPARE(e->MainTable->asString(QStringLiteral("INCLUIR_FRETES")), before == 1 ? "0" : "1");
        QCOMPARE(fretes->isChecked(), before != 1);
        QVERIFY(messages->shown.isEmpty());
    }

    // Searches: exact statements and settings; the write-off type's button moves the focus into its edit,
    // the others leave it where it was.
    void searchesUseTheirStatements_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("defaultOperator");
        QTest::addColumn<int>("defaultField");
        QTest::addColumn<bool>("movesFocus");
        // The one row with operator 1 and field 2, and the one whose button takes the focus along.
        // The six other searches share operator 2 and field 1 and leave the focus alone.
        QTest::newRow("write-off type") << "b_BaixaDev"
                                        << "DBEdit23" << k_r9 << 1 << 2 << true;
        QTest::newRow("instruction") << "SpeedButton44"
                                     << "DBEdit95" << k_r10 << 2 << 1 << false;
        QTest::newRow("occurrence") << "b_OcorrenciaPagar"
                                    << "DBEdit96" << k_r11 << 2 << 1 << false;
        QTest::newRow("commission kind") << "b_EspeciedebitoComissao"
                                         << "DBEdit97" << k_r12 << 2 << 1 << false;
        QTest::newRow("bank account") << "B_ContaBancaria"
                                      << "DBEDT_Conta" << k_r13 << 2 << 1 << false;
        QTest::newRow("receivable write-off") << "B_BaixaReceber"
                                              << "DBEDT_BaixaReceber" << k_r14 << 2 << 1 << false;
        QTest::newRow("payable write-off") << "B_BaixaPagar"
                                           << "DBEDT_BaixaPagar" << k_r15 << 2 << 1 << false;
    }
    void searchesUseTheirStatements() {
        QFETCH(QString, button);
        QFETCH(QString, edit);
        QFETCH(QString, sql);
        QFETCH(int, defaultOperator);
        QFETCH(int, defaultField);
        QFETCH(bool, movesFocus);
        // The buttons for instruction, occurrence and commission kind are disabled while their
        // codes are stored, so those codes have to be empty for the clicks to open a search.
        m_f->setParameters(QString::fromLatin1(kOpenCodes));
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        // The weight limit serves as the starting point because it is none of the searched edits.
        // Focus that stayed put and focus that moved into the edit can then be told apart in each
        // row.
        auto* start = pvtest::findNamed<QLineEdit>(*e, QStringLiteral("edtLimiteQuebraPeso"));
        // A widget on an unselected page can't take the focus, so the page has to be shown before
        // setFocus.
        editor::EditorTabs::reveal(start);
        start->setFocus();
        // The column comes from the edit's own binding, so the data table doesn't have to list it
        // and the check below follows the control if it is bound elsewhere.
        const QString column = codeEdit(*e, edit)->property("dataField").toString();
        const QVariant before = e->MainTable->value(column);
        framework::ScriptedSearch search;
        // The answer is set up before the click, since the click itself runs the search.
        // Cancelling lets the test look at the request alone and also prove that an abandoned
        // search leaves the column as it was.
        search.cancel();
        clickOn(*e, button);
        // Exactly one search must have been made. This also has to come before the indexing below,
        // which would be invalid on an empty list.
        QCOMPARE(search.searches().size(), 1);
        QCOMPARE(search.searches()[0].sql, sql);
        QCOMPARE(search.searches()[0].resultField, 1);
        QCOMPARE(search.searches()[0].defaultOperator, defaultOperator);
        QCOMPARE(search.searches()[0].defaultField, defaultField);
        // The cast gives the conditional the type QWidget pointer, the same as focusWidget()
        // returns.
        QCOMPARE(QApplication::focusWidget(), movesFocus ? static_cast<QWidget*>(codeEdit(*e, edit)) : start);
        QCOMPARE(e->MainTable->value(column), before);
        QVERIFY(messages->shown.isEmpty());
    }

    // A picked code is written and checked at once.
    void pickedCodeIsDescribed() {
        m_f->setParameters(QString::fromLatin1(kOpenCodes));
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        framework::ScriptedSearch search;
        QStringList offered;
        // Picks the row with code 6 and collects the codes the search offered, so the filter of
        // the statement is tested against real rows and not just as text.
        search.pickValue(6, &offered);
        clickOn(*e, QStringLiteral("SpeedButton44"));
        // Code 5 is offered although typing it is refused in cancellationCodesAreChecked: the
        // statement doesn't look at the commission reversal, which is checked only once a code has
        // been chosen. Code 1 is missing because it is no abatement.
        QCOMPARE(offered, (QStringList{QStringLiteral("5"), QStringLiteral("6")}));
        QCOMPARE(e->MainTable->asInteger(QStringLiteral("INSTRUCAO_COB_CANCELAMENTO")), 6);
        // The description is already there although the edit was never left, so the check can't
        // depend on the focus moving away.
        QCOMPARE(e->MainTable->asString(QStringLiteral("DESC_CANC_COBRANCA_TITULO")),
                 QStringLiteral("Cancelamento sem Estorno"));
        QVERIFY(messages->shown.isEmpty());
    }

    // Rows 10 to 12: an unknown code (or one that is no abatement, no credit, or reverses the
    // commission) is refused with a warning, cleared, and keeps the focus; a good one is described.
    void cancellationCodesAreChecked_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message"); // empty: accepted
        QTest::addColumn<QString>("description");
        QTest::addColumn<QStringList>("cleared");
        // Tells whether the typed text stays in the edit, which is separate from what the table
        // holds. A refused instruction or occurrence empties both, while a refused commission kind
        // leaves its text visible over a null column.
        QTest::addColumn<bool>("codeKept");
        const QString instruction =
            QStringLiteral("Instrução de cobrança inválida ou não cadastrada como abatimento!");
        const QString reversal = QStringLiteral(
            "Essa instrução esta configurada para gerar estorno na comissão do agente. Favor Verifique!");
        const QStringList instructionColumns{QStringLiteral("INSTRUCAO_COB_CANCELAMENTO"),
                                             QStringLiteral("DESC_CANC_COBRANCA_TITULO")};
        const QStringList occurrenceColumns{QStringLiteral("OCORRENCIA_PAGAR_CANCELAMENTO"),
                                            QStringLiteral("DESC_OCORRENCIA_CANCELAMENTO")};
        const QStringList kindColumns{QStringLiteral("ESPECIE_COMISSAO_CANCELAMENTO"),
                                      QStringLiteral("DESC_ESPECIE_CANCEL")};
        QTest::newRow("instruction unknown")
            << "DBEdit95"
            << "99" << instruction << QString() << instructionColumns << false;
        QTest::newRow("instruction not an abatement")
            << "DBEdit95"
            << "1" << instruction << QString() << instructionColumns << false;
        QTest::newRow("instruction reverses the commission")
            << "DBEdit95"
            << "5" << reversal << QString() << instructionColumns << false;
        // Code 8 is inserted by the test itself with a NULL reversal flag. It expects the same
        // refusal as code 5, so a missing setting counts as reversing and only an explicit "no
        // reversal", as for code 6, is accepted.
        QTest::newRow("instruction silent about the commission")
            << "DBEdit95"
            << "8" << reversal << QString() << instructionColumns << false;
        QTest::newRow("instruction good")
            << "DBEdit95"
            << "6" << QString() << "Cancelamento sem Estorno" << QStringList() << true;
        QTest::newRow("occurrence not an abatement")
            << "DBEdit96"
            << "3"
            << "Ocorrência titulo pagar inválida ou não cadastrada como abatimento!" << QString()
            << occurrenceColumns << false;
        QTest::newRow("occurrence good")
            << "DBEdit96"
            << "2" << QString() << "Baixa por Compensação" << QStringList() << true;
        // The only refused row with codeKept true: "DEB" remains in the edit while the code and
        // its description are both null in the table.
        QTest::newRow("kind not a credit")
            << "DBEdit97"
            << "DEB"
            << "Espédie inválida ou não cadastrada como crédito!" << QString() << kindColumns << true;
        QTest::newRow("kind good") << "DBEdit97"
                                   << "CRV" << QString() << "Crédito de Comissão sobre Venda" << QStringList()
                                   << true;
    }
    void cancellationCodesAreChecked() {
        QFETCH(QString, edit);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, description);
        QFETCH(QStringList, cleared);
        QFETCH(bool, codeKept);
        // The extra instruction must exist before the editor opens and checks codes. It is
        // inserted for every row, though only the one that types 8 uses it, and disappears with
        // the fixture.
        m_f->exec(
            QStringLiteral("INSERT INTO VORDA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, "
                           "GERA_ESTORNO_COMISSAO, CAMPO_MODIFICACAO, TIPO_MODIFICACAO) VALUES "
                           "(8, 'Cancelamento sem definição', NULL, 'A', 'S')"));
        m_f->setParameters(QString::fromLatin1(kOpenCodes));
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        db::RecordSet& t = *e->MainTable;
        auto* f = field(*e, edit);
        typeAndLeave(f->edit(), typed);
        // Compared before the accepted and refused cases part, because codeKept is true for the
        // good rows and also for the refused commission kind.
        QCOMPARE(f->edit()->text().isEmpty(), !codeKept);
        if (message.isEmpty()) {
            QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->shown.value(0).text));
            // The description column is asked from the field's settings, so one check serves
            // instruction, occurrence and commission kind.
            QCOMPARE(t.asString(f->settings().descriptionColumn), description);
            QCOMPARE(f->edit()->text(), typed);
            QVERIFY(!f->edit()->hasFocus());
            // A code typed now is locked only when the row is shown again.
            QVERIFY(!locked(*e, edit));
            return;
        }
        // One message and no more: a check that ran twice, for example on leaving the edit and
        // again when the focus is put back, would show here.
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].kind, host::MessageKind::Warning);
        QCOMPARE(messages->shown[0].text, message);
        for (const QString& column : cleared)
            QVERIFY2(t.isNull(column), qPrintable(column));
        // The focus has to be back in the edit although typeAndLeave moved away from it, so the
        // user can't carry on past a refused code.
        QVERIFY(f->edit()->hasFocus());
        // An empty edit is left alone.
        messages->shown.clear();
        // For the refused commission kind this also removes the "DEB" that was still in the edit.
        // Without that exemption for empty text, a user whose focus was returned could not leave
        // the field without entering a valid code.
        typeAndLeave(f->edit(), QString());
        QVERIFY(messages->shown.isEmpty());
    }

    // Row 13: the account number is looked up in the row's company; its key is stored with its name.
    void bankAccountOfTheCompany_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key"); // 0: refused
        QTest::newRow("own account") << "20001-4" << 12;
        // Expects the same message as a number that doesn't exist, so the user isn't told that the
        // account belongs to another company.
        QTest::newRow("another company's") << "10002-2" << 0;
        QTest::newRow("unknown") << "4242" << 0;
    }
    void bankAccountOfTheCompany() {
        QFETCH(QString, typed);
        QFETCH(int, key);
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        db::RecordSet& t = *e->MainTable;
        QLineEdit* code = codeEdit(*e, QStringLiteral("DBEDT_Conta"));
        typeAndLeave(code, typed);
        // For "20001-4" the key is 12: the typed number goes to CONTA_BANCARIA and 12 to
        // CONTA_COMPENSACAO_DEV. A test that looked at only one of the two columns could miss a
        // key that doesn't match the number shown.
        if (key) {
            QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->shown.value(0).text));
            QCOMPARE(t.asInteger(QStringLiteral("CONTA_COMPENSACAO_DEV")), key);
            QCOMPARE(t.asString(QStringLiteral("DESCRICAO_CONTA")),
                     QStringLiteral("Sicredi - Conta Cobrança"));
            QCOMPARE(t.asString(QStringLiteral("CONTA_BANCARIA")), typed);
            return;
        }
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].kind, host::MessageKind::Warning);
        QCOMPARE(messages->shown[0].text, QStringLiteral("Conta Corrente não localizada ou não cadastrada!"));
        // All three columns must be null together. A leftover key would keep a refused account in
        // use although the edit and its description look empty.
        for (const char* column : {"CONTA_COMPENSACAO_DEV", "CONTA_BANCARIA", "DESCRICAO_CONTA"})
            QVERIFY2(t.isNull(QString::fromLatin1(column)), column);
        QVERIFY(code->hasFocus());
    }

    // Emptying a compensation code clears the code, its stored key and its description.
    void emptyCompensationCodesClear_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QStringList>("columns");
        QTest::newRow("bank account")
            << "DBEDT_Conta"
            << QStringList{QStringLiteral("CONTA_BANCARIA"), QStringLiteral("CONTA_COMPENSACAO_DEV"),
                           QStringLiteral("DESCRICAO_CONTA")};
        QTest::newRow("receivable") << "DBEDT_BaixaReceber"
                                    << QStringList{QStringLiteral("TIPO_BAIXA_COMPEN_DEV_RECEBER"),
                                                   QStringLiteral("DESCRICAO_RECEBER")};
        QTest::newRow("payable") << "DBEDT_BaixaPagar"
                                 << QStringList{QStringLiteral("TIPO_BAIXA_COMPEN_DEV_PAGAR"),
                                                QStringLiteral("DESCRICAO_PAGAR")};
    }
    void emptyCompensationCodesClear() {
        QFETCH(QString, edit);
        QFETCH(QStringList, columns);
        // Only the two write-off types are set here. The bank account row relies on the fixture's
        // own parameters already holding an account, which the loop below confirms before anything
        // is emptied.
        m_f->setParameters(
            QStringLiteral("TIPO_BAIXA_COMPEN_DEV_RECEBER = 4, TIPO_BAIXA_COMPEN_DEV_PAGAR = 5"));
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        db::RecordSet& t = *e->MainTable;
        // Without this precondition the null checks at the end would also pass on columns that had
        // been empty from the start.
        for (const QString& column : columns)
            QVERIFY2(!t.isNull(column), qPrintable(column));
        typeAndLeave(codeEdit(*e, edit), QString());
        // Empty text counts as a valid way to remove the setting and must not end in the "not
        // found" warning that an unknown code gets.
        QVERIFY(messages->shown.isEmpty());
        for (const QString& column : columns)
            QVERIFY2(t.isNull(column), qPrintable(column));
    }

    // Rows 14 and 15: only compensation write-offs allowed for the side are accepted.
    void compensationWriteOffsAreChecked_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message"); // empty: accepted
        QTest::addColumn<QString>("description");
        const QString receber =
            QStringLiteral("Tipo de Baixa Receber não localizado ou não permitido para a Operação!");
        const QString pagar =
            QStringLiteral("Tipo de Baixa Pagar não localizado ou não permitido para operação!");
        // Code 5 exists and is a compensation write-off, yet it is refused here and accepted in
        // the payable rows. Code 4 is the mirror case, so a check that ignored the side would fail
        // in both directions.
        QTest::newRow("receivable, payable only") << "DBEDT_BaixaReceber"
                                                  << "5" << receber << QString();
        // Code 1 covers the other half of the condition: a write-off that isn't of the
        // compensation type is refused.
        QTest::newRow("receivable, not compensation") << "DBEDT_BaixaReceber"
                                                      << "1" << receber << QString();
        QTest::newRow("receivable good") << "DBEDT_BaixaReceber"
                                         << "4" << QString() << "Compensação de Devolução a Receber";
        QTest::newRow("payable, receivable only") << "DBEDT_BaixaPagar"
                                                  << "4" << pagar << QString();
        QTest::newRow("payable good") << "DBEDT_BaixaPagar"
                                      << "5" << QString() << "Compensação de Devolução a Pagar";
    }
    void compensationWriteOffsAreChecked() {
        QFETCH(QString, edit);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, description);
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        db::RecordSet& t = *e->MainTable;
        auto* f = field(*e, edit);
        typeAndLeave(f->edit(), typed);
        if (message.isEmpty()) {
            QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->shown.value(0).text));
            QCOMPARE(t.asString(f->settings().descriptionColumn), description);
            QCOMPARE(t.asInteger(f->settings().codeColumn), typed.toInt());
            return;
        }
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].kind, host::MessageKind::Warning);
        QCOMPARE(messages->shown[0].text, message);
        // Code and description columns both come from the field's settings, so this branch serves
        // the receivable and the payable side without naming columns.
        QVERIFY(t.isNull(f->settings().codeColumn));
        QVERIFY(t.isNull(f->settings().descriptionColumn));
        QVERIFY(f->edit()->hasFocus());
    }

    // The "Tipo Baixa" row shows exactly while the abatement is used, as read in and on a click of
    // either box that shares the rule.
    void writeOffTypeFollowsTheAbatement_data() {
        QTest::addColumn<int>("abatement");
        QTest::newRow("used") << 1;
        QTest::newRow("not used") << 0;
    }
    void writeOffTypeFollowsTheAbatement() {
        QFETCH(int, abatement);
        m_f->setParameters(QStringLiteral("ABATIMENTO_TITULO_DEVOLUCAO = ") + QString::number(abatement));
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        auto* edit = codeEdit(*e, QStringLiteral("DBEdit23"));
        auto* label = pvtest::findNamed(*e, QStringLiteral("lblTipoBaixa"));
        // isVisible() is also false for a widget on a page that isn't selected. Revealing the
        // check box first makes the next checks depend on the abatement alone.
        editor::EditorTabs::reveal(pvtest::findNamed(*e, QStringLiteral("DBCheckBox16")));
        QCOMPARE(edit->isVisible(), abatement == 1);
        QCOMPARE(label->isVisible(), abatement == 1);
        clickOn(*e, QStringLiteral("DBCheckBox16"));
        // The click flips the stored value: a start of 1 gives 0 and hides edit and label, a start
        // of 0 gives 1 and shows them. The expectations below are therefore the reverse of those
        // above.
        QCOMPARE(e->MainTable->asInteger(QStringLiteral("ABATIMENTO_TITULO_DEVOLUCAO")), 1 - abatement);
        QCOMPARE(edit->isVisible(), abatement == 0);
        QCOMPARE(label->isVisible(), abatement == 0);
        // The other box runs the same rule and leaves the row as the abatement says.
        clickOn(*e, QStringLiteral("DBCheckNotaRegistroEntrada"));
        QCOMPARE(edit->isVisible(), abatement == 0);
        QVERIFY(messages->shown.isEmpty());
    }

    // Stored cancellation codes are locked when the row is shown; empty ones stay open, also after "&Novo".
    void storedCancellationCodesAreLocked_data() {
        QTest::addColumn<QString>("assignments");
        QTest::addColumn<QList<bool>>("lockedCodes");
        // Only the instruction is assigned, yet three locks are expected: the fixture's row has to
        // bring its own occurrence and commission kind. The next row empties the occurrence to
        // show that each field is locked by its own code and not as a group.
        QTest::newRow("all stored") << "INSTRUCAO_COB_CANCELAMENTO = 6" << QList<bool>{true, true, true};
        QTest::newRow("occurrence empty")
            << "INSTRUCAO_COB_CANCELAMENTO = 6, OCORRENCIA_PAGAR_CANCELAMENTO = NULL"
            << QList<bool>{true, false, true};
        QTest::newRow("none stored") << QString::fromLatin1(kOpenCodes) << QList<bool>{false, false, false};
    }
    void storedCancellationCodesAreLocked() {
        QFETCH(QString, assignments);
        QFETCH(QList<bool>, lockedCodes);
        m_f->setParameters(assignments);
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        // The order must match the flags in lockedCodes: instruction, occurrence, commission kind.
        const QString edits[] = {QStringLiteral("DBEdit95"), QStringLiteral("DBEdit96"),
                                 QStringLiteral("DBEdit97")};
        for (int i = 0; i < 3; ++i)
            QVERIFY2(locked(*e, edits[i]) == lockedCodes[i], qPrintable(edits[i]));
        // "&Novo" stores the row and starts an empty one: nothing to lock.
        db::RecordSet& t = m_f->table();
        t.setValue(QStringLiteral("IMPRIME_ETQ_CLIENTE_EXPEDICAO"), QStringLiteral("N"));
        e->B_Novo->click();
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->shown.value(0).text));
        // The insert state proves that a new row was really started. Otherwise the open fields
        // could simply belong to the old row.
        QCOMPARE(t.state(), db::RecordState::Insert);
        // In the "all stored" case this means three locks have to be lifted again, so the editor
        // must set the state in both directions and not only disable fields.
        for (const QString& edit : edits) {
            QVERIFY2(!locked(*e, edit), qPrintable(edit));
            QVERIFY(codeEdit(*e, edit)->text().isEmpty());
        }
    }

    // The editor shown again after "&Novo" locks a code the new row was given meanwhile.
    void lockFollowsTheRowShownAgain() {
        m_f->setParameters(QString::fromLatin1(kOpenCodes));
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        // Code 6 is accepted by the instruction check, so it stays in the column and can be
        // stored. The field remains open right after typing, which leaves the user free to correct
        // it before the row is saved.
        typeAndLeave(codeEdit(*e, QStringLiteral("DBEdit95")), QStringLiteral("6"));
        QVERIFY(!locked(*e, QStringLiteral("DBEdit95")));
        db::RecordSet& t = m_f->table();
        t.setValue(QStringLiteral("IMPRIME_ETQ_CLIENTE_EXPEDICAO"), QStringLiteral("N"));
        e->B_Novo->click();
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->shown.value(0).text));
        // Shows that the typed code reached the stored row. The final check, that it is locked on
        // reopening, would have no meaning without it.
        QCOMPARE(m_f->stored(QStringLiteral("INSTRUCAO_COB_CANCELAMENTO"), 1).toInt(), 6);
        QVERIFY(!locked(*e, QStringLiteral("DBEdit95")));
        // The stored row opened again shows its code locked.
        e.reset();
        auto again = openEditor(1);
        QVERIFY(locked(*again, QStringLiteral("DBEdit95")));
    }

    // Focusing the last setting of the page from elsewhere selects the tab and shows it whole.
    void focusingTheLastSettingShowsIt() {
        auto e = openEditor(1);
        // Starts on another page, and the visibility check below confirms that the box is really
        // hidden, so focusColumn has to change the page to succeed.
        e->PageControl1->setCurrentIndex(0);
        const QString column = QStringLiteral("ADD_BO_INFORM_ADICIONAIS_NFE");
        auto* box = pvtest::findNamed(*e, QStringLiteral("DBCheckBoletimOcorrencia"));
        QVERIFY(!box->isVisible());
        e->focusColumn(column);
        QCOMPARE(e->PageControl1->currentWidget()->objectName(), QStringLiteral("TS_DevolucaoNotaSaida"));
        QVERIFY(box->isVisible());
        QCOMPARE(e->focusWidget(), box);
        QWidget* page = e->PageControl1->currentWidget();
        // The box's corner is translated into page coordinates before comparing, because its own
        // position is relative to its direct parent. contains() demands the full rectangle, so a
        // box cut off at the page's edge fails even though isVisible() is true for it.
        QVERIFY(page->rect().contains(QRect(box->mapTo(page, QPoint(0, 0)), box->size())));
    }

    // The save's check of the abatement focuses the write-off type on this tab.
    void abatementValidationFocusesTheWriteOffType() {
        // This combination is what the save must refuse: the abatement is in use but its write-off
        // type is missing.
        m_f->setParameters(QStringLiteral("ABATIMENTO_TITULO_DEVOLUCAO = 1, CODIGO_BAIXA_DEVOLUCAO = NULL"));
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        e->B_Grava->click();
        QVERIFY(!messages->shown.isEmpty());
        // Only the first message is compared, so further messages from the same save don't disturb
        // the test.
        QCOMPARE(messages->shown[0].text,
                 QStringLiteral(
                     "Se utiliza Abatimento de Título na Devolução, é necessário informar o Tipo de Baixa!"));
        // A refused save must leave the editor open, otherwise the focus set on the missing field
        // would be of no use.
        QVERIFY(e->isVisible());
        QCOMPARE(e->PageControl1->currentWidget()->objectName(), QStringLiteral("TS_DevolucaoNotaSaida"));
        QCOMPARE(QApplication::focusWidget(), codeEdit(*e, QStringLiteral("DBEdit23")));
    }

    // A reader changes nothing on the tab.
    void readOnlyModeLocksEveryWritingControl() {
        // The cancellation codes must be empty here. Stored ones would disable their fields in any
        // mode, and the checks below would then pass without showing that read-only mode has an
        // effect.
        m_f->setParameters(QString::fromLatin1(kOpenCodes));
        // The checks run inside the callback on the editor that the helper opens. A failing
        // QVERIFY there leaves only the lambda, but Qt Test still records the failure for this
        // test.
        QVERIFY(pvtest::openAsReader(
            *m_f, 1, QStringLiteral("TS_DevolucaoNotaSaida"), [](pvtest::ScriptedEditor& s) {
                QVERIFY(s.isReadOnlyMode());
                for (const char* name : {"DBEdit23", "DBEdit95", "DBEdit96", "DBEdit97", "DBEDT_Conta",
                                         "DBEDT_BaixaReceber", "DBEDT_BaixaPagar"}) {
                    auto* edit = s.findChild<QLineEdit*>(QString::fromLatin1(name));
                    QVERIFY2(edit, name);
                    // Either form of protection is accepted for the edit, since both stop typing.
                    // The lookup button must be disabled outright, because a search could
                    // otherwise write a code past a read-only edit.
                    QVERIFY2(!edit->isEnabled() || edit->isReadOnly(), name);
                    QVERIFY2(!framework::CodeLookupField::owning(edit)->button()->isEnabled(), name);
                }
                auto* limit = s.findChild<QLineEdit*>(QStringLiteral("edtLimiteQuebraPeso"));
                QVERIFY(!limit->isEnabled() || limit->isReadOnly());
                for (const char* name :
                     {"DBCheckBox16", "DBCheckIncluirFretes", "DBCheckBoletimOcorrencia"}) {
                    auto* box = s.findChild<QAbstractButton*>(QString::fromLatin1(name));
                    editor::EditorTabs::reveal(box);
                    const bool was = box->isChecked();
                    // The outcome is checked and not the means: whether the box is disabled or
                    // puts its state back, it must look the same after the click.
                    box->click();
                    QCOMPARE(box->isChecked(), was);
                }
                // Read-only mode must still allow moving between pages, so a reader can see the
                // other settings.
                s.PageControl1->setCurrentIndex(0);
                QCOMPARE(s.PageControl1->currentIndex(), 0);
            }));
    }
};

// Supplies main() with the application object that widgets need and runs the private slots as
// tests. The moc include after it is required because a Q_OBJECT class defined in a .cpp file has
// its generated code compiled into the same file.
QTEST_MAIN(TestTabDevolucaoNota)
#include "test_tabdevolucaonota.moc"
