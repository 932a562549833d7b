// The invoicing settings grid of "Faturamento" through the real editor: its rows and editors, the rules
// of the rows that govern others (on change and as the row is read in), the three lookup rows and the
// lists of the drop-down rows.
#include "editor/EditorTabs.h"
#include "editor/TF_ParametrosVendaDetalhe.h"
#include "editor/faturamento/GridFaturamento.h"
#include "framework/BoundWidgets.h"
#include "framework/PropertyGrid.h"
#include "framework/SearchPicker.h"
#include "support/EditorActions.h"
#include "support/EditorFixture.h"
#include "support/PropertyGridActions.h"
#include "support/ScriptedEditor.h"
#include "support/ScriptedMessages.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

using framework::PropertyGrid;
using pvtest::grid::clickItem;
using pvtest::grid::clickValue;
using pvtest::grid::typeInRow;

// Qt Test runs the private slots one by one. Most of them first write the stored columns with
// setParameters, then open the editor and call invoicingGrid. That order matters: the rules
// applied as a row is read in can only act on values stored before the editor opens.
class TestTabFaturamento : public QObject {
    Q_OBJECT
    std::unique_ptr<pvtest::EditorFixture> m_f;

    // Asks the fixture instead of the editor's MainTable, so after B_Grava it shows what the save
    // left behind and not what the form still holds. Company 1 is the one that the tests here
    // open.
    QVariant stored(const QString& column, int company = 1) { return m_f->stored(column, company); }

    // The editor on the invoicing tab, as a user chooses it.
    static PropertyGrid* invoicingGrid(TF_ParametrosVendaDetalhe& e) {
        // The page has to be made current before a test looks at its rows:
        // dropDownListsLiveWithTheTab shows that the drop-down sets are still closed until this
        // call.
        e.PageControl1->setCurrentWidget(
            editor::EditorTabs::page(e.PageControl1, QStringLiteral("TS_Faturamento")));
        auto* g = pvtest::findNamed<PropertyGrid>(e, QStringLiteral("DBVerticalGrid_Faturamento"));
        // Lets the events of the page change run before the caller clicks or focuses a row.
        QApplication::processEvents();
        return g;
    }
private slots:
    // Called before every test function and also before every data row, so a value stored by one
    // row of switchesGovernTheirRows isn't seen by the next.
    void init() { m_f = std::make_unique<pvtest::EditorFixture>(); }
    // The editors are locals of the test functions and are gone by now, also when a failed check
    // returns early, so the fixture outlives the editors opened on it.
    void cleanup() { m_f.reset(); }

    // Walks the declared rows of the model and checks that each column they name is edited by the
    // grid itself.
    void gridReplacesTheStandInsOfItsColumns() {
        auto e = m_f->openActiveEditor(1);
        PropertyGrid* g = invoicingGrid(*e);
        QVERIFY(g);
        QCOMPARE(g->columnWidth(0), 450);
        const auto& m = g->gridModel();
        // Counts the category rows too: they come out of the same definitions that the loop below
        // walks.
        QCOMPARE(m.declaredRows(), 41);
        QStringList categories;
        for (int r = 0; r < m.declaredRows(); ++r) {
            const auto& s = m.definition(r);
            // A category only has its caption collected, for the comparison of names and order
            // after the loop. The column checks are skipped for it.
            if (s.editor == framework::PropertyEditor::Category) {
                categories << s.caption;
                continue;
            }
            // The editor finds the grid for every column it edits, and no plain control is left for one.
            for (const QString& c : {s.column, s.storedColumn})
                if (!c.isEmpty())
                    QVERIFY2(framework::findBoundControl(e.get(), c) == g, qPrintable(c));
        }
        // A list comparison, so a missing, additional or moved category fails as well as a renamed
        // one.
        QCOMPARE(categories, (QStringList{QStringLiteral("Parâmetros Faturamento"),
                                          QStringLiteral("Produto Predominante"),
                                          QStringLiteral("Fechamento Pedidos Expedição Manual")}));
        // Captions are compared exactly, blanks at the end included: one here, two in the next
        // caption.
        QCOMPARE(m.definition(m.rowOf(QStringLiteral("CANHOTO_PENDENTE_DIAS"))).caption,
                 QStringLiteral("Com quantos dias "));
        QCOMPARE(m.definition(m.rowOf(QStringLiteral("COTA_QUANTIDADE_DIAS"))).caption,
                 QStringLiteral("A partir de quantos dias:  "));
        // The rows are shown in order under their open categories.
        QVERIFY(g->isRowExpanded(QStringLiteral("Parâmetros Faturamento")));
        QVERIFY(g->isRowExpanded(QStringLiteral("Produto Predominante")));
    }

    // Switches show "Sim"/"Não" and write "1"/"0" into the row at once, by mouse and by the space bar.
    void switchesWriteAtOnce() {
        // Stored as off, so the three changes below run 0 to 1, 1 to 0 and 0 to 1.
        m_f->setParameters(QStringLiteral("UTILIZA_SELO_FISCAL = 0"));
        auto e = m_f->openActiveEditor(1);
        PropertyGrid* g = invoicingGrid(*e);
        const QString row = QStringLiteral("UTILIZA_SELO_FISCAL");
        QCOMPARE(g->gridModel().displayText(g->gridModel().rowOf(row)), QStringLiteral("Não"));
        // MainTable is read straight after the click, with no change of row and no save between
        // them.
        clickValue(*g, row);
        QCOMPARE(e->MainTable->asString(row), QStringLiteral("1"));
        QCOMPARE(g->gridModel().displayText(g->gridModel().rowOf(row)), QStringLiteral("Sim"));
        // The key goes to the grid and not to an editor widget, so the row must be the current one
        // first.
        g->focusField(row);
        QTest::keyClick(g, Qt::Key_Space);
        QCOMPARE(e->MainTable->asString(row), QStringLiteral("0"));
        // A third change leaves the row at 1, which differs from the stored 0, so the save below
        // has something to prove.
        clickValue(*g, row);
        // Made before the click so that it records what the save shows. If there is a message, its
        // text becomes the failure text; value(0) gives an empty entry for an empty list.
        pvtest::MessageScript messages;
        e->B_Grava->click();
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->shown.value(0).text));
        QCOMPARE(stored(row).toInt(), 1);
    }

    // "Entrada" has a value of its own: stored 2, and a stored 3 reads "Ambas".
    void invoiceTypeItemsStoreTheirOwnValues() {
        m_f->setParameters(QStringLiteral("IMPRIME_TIPO_NOTA = 3"));
        auto e = m_f->openActiveEditor(1);
        PropertyGrid* g = invoicingGrid(*e);
        const QString row = QStringLiteral("IMPRIME_TIPO_NOTA");
        QCOMPARE(g->gridModel().displayText(g->gridModel().rowOf(row)), QStringLiteral("Ambas"));
        // The number is the position of the item, not the value stored. Position 2 stores 2 in
        // this row, while the same position stores "M" in DISTRIBUICAO_MARCHANT below.
        clickItem(*g, row, 2);
        QCOMPARE(e->MainTable->asInteger(row), 2);
        QCOMPARE(g->gridModel().displayText(g->gridModel().rowOf(row)), QStringLiteral("Entrada"));
        clickItem(*g, QStringLiteral("DISTRIBUICAO_MARCHANT"), 2);
        QCOMPARE(e->MainTable->asString(QStringLiteral("DISTRIBUICAO_MARCHANT")), QStringLiteral("M"));
    }

    // R1, R3, R4: the governed row opens with its switch; R1 clears the days when switched on, R3 and
    // R4 clear what they govern when switched off; a locked row keeps showing its value.
    void switchesGovernTheirRows_data() {
        // The two flags are what the test expects of the governed value after the switch goes off
        // and after it comes on again.
        QTest::addColumn<QString>("switchColumn");
        QTest::addColumn<QString>("governed");
        QTest::addColumn<QString>("governedValue");
        QTest::addColumn<bool>("clearedWhenOn");
        QTest::addColumn<bool>("clearedWhenOff");
        // The only row that keeps its value when switched off: 5 stays in the locked row and goes
        // when the switch comes on again.
        QTest::newRow("pending stubs") << "IMPRIME_CANHOTO_PENDENTE_FAT"
                                       << "CANHOTO_PENDENTE_DIAS"
                                       << "5" << true << false;
        // What is governed here is a yes/no setting, so cleared may mean "0" as well as null. The
        // check after switching off accepts both.
        QTest::newRow("quota") << "UTILIZA_FATURAMENTO_COTA"
                               << "NAO_UTILIZA_CONTA_ESPECPADRAO"
                               << "1" << false << true;
        QTest::newRow("quota limit") << "COTA_FATURAMENTO_ATE"
                                     << "COTA_QUANTIDADE_DIAS"
                                     << "7" << false << true;
    }
    // Starts with the switch on, turns it off, puts the governed value back and turns it on again,
    // checking lock and value after each turn.
    void switchesGovernTheirRows() {
        QFETCH(QString, switchColumn);
        QFETCH(QString, governed);
        QFETCH(QString, governedValue);
        QFETCH(bool, clearedWhenOn);
        QFETCH(bool, clearedWhenOff);
        // Gives, for the first data row, "IMPRIME_CANHOTO_PENDENTE_FAT = 1, CANHOTO_PENDENTE_DIAS
        // = 5". Passing the three texts to one arg call fills the places in a single pass.
        m_f->setParameters(QStringLiteral("%1 = 1, %2 = %3").arg(switchColumn, governed, governedValue));
        auto e = m_f->openActiveEditor(1);
        PropertyGrid* g = invoicingGrid(*e);
        // With the switch stored on, reading the row in must neither lock nor clear: the 5 days of
        // the first data row are still there, though switching on by hand clears them.
        QVERIFY(g->rowEnabled(governed));
        QCOMPARE(e->MainTable->asString(governed), governedValue);

        clickValue(*g, switchColumn); // off
        QCOMPARE(e->MainTable->asString(switchColumn), QStringLiteral("0"));
        QVERIFY(!g->rowEnabled(governed));
        // For the first data row the value is still "5", so the left side is false and matches its
        // flag. For the other two it is null or "0", so it is true.
        QCOMPARE(e->MainTable->isNull(governed) || e->MainTable->asString(governed) == QLatin1String("0"),
                 clearedWhenOff);
        // A locked row takes no typing.
        g->focusField(governed);
        // Focusing a row that can be edited puts an editor widget on the current cell; none may be
        // there for a locked one.
        QVERIFY(!g->indexWidget(g->currentIndex()));

        // Written into the row directly, since the locked grid takes no typing. Without it the two
        // quota rows would still be empty and the last check couldn't tell kept from cleared.
        e->MainTable->setValue(governed, governedValue);
        clickValue(*g, switchColumn); // on
        QVERIFY(g->rowEnabled(governed));
        QCOMPARE(e->MainTable->isNull(governed), clearedWhenOn);
    }

    // As an existing row is read in, days under a switch that is off are cleared and their rows locked.
    void rowsFollowTheirSwitchesWhenTheRowIsReadIn() {
        // Three of the governed rows get a value under a switch that is off. The start date gets
        // none, so only its lock is checked.
        m_f->setParameters(QStringLiteral("IMPRIME_CANHOTO_PENDENTE_FAT = 0, CANHOTO_PENDENTE_DIAS = 5, "
                                          "COTA_FATURAMENTO_ATE = 0, COTA_QUANTIDADE_DIAS = 9, "
                                          "UTILIZA_FATURAMENTO_COTA = 0, NAO_UTILIZA_CONTA_ESPECPADRAO = 1, "
                                          "ATIVAR_CONTROLE_DT_FATURAMENTO = 0"));
        auto e = m_f->openActiveEditor(1);
        PropertyGrid* g = invoicingGrid(*e);
        for (const char* row : {"CANHOTO_PENDENTE_DIAS", "COTA_QUANTIDADE_DIAS",
                                "NAO_UTILIZA_CONTA_ESPECPADRAO", "DATA_INICIO_CONTROLE_FAT"})
            QVERIFY2(!g->rowEnabled(QString::fromLatin1(row)), row);
        // Nothing was clicked: opening the editor alone has emptied both day counts in the row.
        QVERIFY(e->MainTable->isNull(QStringLiteral("CANHOTO_PENDENTE_DIAS")));
        QVERIFY(e->MainTable->isNull(QStringLiteral("COTA_QUANTIDADE_DIAS")));
        // The preferred-kind quota row is only locked, its value kept.
        QCOMPARE(e->MainTable->asInteger(QStringLiteral("NAO_UTILIZA_CONTA_ESPECPADRAO")), 1);
    }

    // R2: switching the control on fills an empty start date with ten days ago, keeps a given one;
    // switching it off clears it.
    void invoicingDateControl() {
        // The date must be empty at first, because a date already given would be kept and the
        // ten-day default would not show.
        m_f->setParameters(
            QStringLiteral("ATIVAR_CONTROLE_DT_FATURAMENTO = 0, DATA_INICIO_CONTROLE_FAT = NULL"));
        auto e = m_f->openActiveEditor(1);
        PropertyGrid* g = invoicingGrid(*e);
        const QString sw = QStringLiteral("ATIVAR_CONTROLE_DT_FATURAMENTO");
        const QString date = QStringLiteral("DATA_INICIO_CONTROLE_FAT");
        QVERIFY(!g->rowEnabled(date));
        clickValue(*g, sw);
        QVERIFY(g->rowEnabled(date));
        // Only the date part is compared, so a time of day held in the column makes no difference.
        QCOMPARE(e->MainTable->value(date).toDate(), QDate::currentDate().addDays(-10));
        // Typed without separators in the order day, month, year: 01022026 is 1 February 2026.
        typeInRow(*g, date, QStringLiteral("01022026"));
        QCOMPARE(e->MainTable->value(date).toDate(), QDate(2026, 2, 1));
        clickValue(*g, sw);
        QVERIFY(e->MainTable->isNull(date));
        QVERIFY(!g->rowEnabled(date));
        // The row is locked while its switch is off, so the date is set past the grid. Switching
        // on then finds it filled and leaves 4 March 2026 alone.
        e->MainTable->setValue(date, QDateTime(QDate(2026, 3, 4), QTime(0, 0)));
        clickValue(*g, sw);
        QCOMPARE(e->MainTable->value(date).toDate(), QDate(2026, 3, 4));
    }

    // R5: "SEMPRE Informar manualmente" only with the "M" billing method.
    void manualDepartureNeedsTheMBillingMethod() {
        m_f->setParameters(QStringLiteral("HORA_SAIDA_FATURAMENTO = 0"));
        // The billing method lives in the configuration table and not among the company's
        // parameters, hence a statement of its own beside setParameters.
        m_f->exec(QStringLiteral("UPDATE VORDA.CONFIG_VORDA SET CALCULO_FATURAMENTO = 'METODO_A'"));
        auto e = m_f->openActiveEditor(1);
        PropertyGrid* g = invoicingGrid(*e);
        const QString row = QStringLiteral("HORA_SAIDA_FATURAMENTO");
        {
            // The block ends this recorder before the second one is made below.
            pvtest::MessageScript messages;
            clickItem(*g, row, 1);
            QCOMPARE(messages->shown.size(), 1);
            QCOMPARE(messages->shown[0].text,
                     QStringLiteral("Informar manualmente o horário de saída é permitido somente quando o "
                                    "método de faturamente for \"M\""));
            QCOMPARE(messages->shown[0].kind, host::MessageKind::Warning);
        }
        // A refused pick has to leave both sides as they were: the value 0 in the row and the text
        // the grid shows for it.
        QCOMPARE(e->MainTable->asInteger(row), 0);
        QCOMPARE(g->gridModel().displayText(g->gridModel().rowOf(row)),
                 QStringLiteral("Gerar automaticamente"));
        // Changed while the editor stays open. The next pick is accepted, so the method has to be
        // looked up when the item is picked and not kept from the opening.
        m_f->exec(QStringLiteral("UPDATE VORDA.CONFIG_VORDA SET CALCULO_FATURAMENTO = 'METODO_M'"));
        pvtest::MessageScript messages;
        clickItem(*g, row, 1);
        QVERIFY(messages->shown.isEmpty());
        QCOMPARE(e->MainTable->asInteger(row), 1);
    }

    // Typed values reach the row as they are typed; numbers show with their format.
    void typedValuesReachTheRow() {
        // CANHOTO_PENDENTE_DIAS is locked while this switch is off and would take no typing.
        m_f->setParameters(QStringLiteral("IMPRIME_CANHOTO_PENDENTE_FAT = 1"));
        auto e = m_f->openActiveEditor(1);
        PropertyGrid* g = invoicingGrid(*e);
        typeInRow(*g, QStringLiteral("CANHOTO_PENDENTE_DIAS"), QStringLiteral("12"));
        QCOMPARE(e->MainTable->asInteger(QStringLiteral("CANHOTO_PENDENTE_DIAS")), 12);
        // Enter moved on to the next row.
        QCOMPARE(g->currentField(), QStringLiteral("ATIVAR_CONTROLE_DT_FATURAMENTO"));
        // Typed with a decimal comma: "1234,5" becomes 1234.5 in the row and is shown with two
        // decimals and no thousands separator.
        typeInRow(*g, QStringLiteral("VALOR_PAUTA_FIS"), QStringLiteral("1234,5"));
        QCOMPARE(e->MainTable->asFloat(QStringLiteral("VALOR_PAUTA_FIS")), 1234.5);
        QCOMPARE(g->gridModel().displayText(g->gridModel().rowOf(QStringLiteral("VALOR_PAUTA_FIS"))),
                 QStringLiteral("1234,50"));
        // Four digits fill hours and minutes. Only the time is compared, as the column also
        // carries a date.
        typeInRow(*g, QStringLiteral("HORA_INICIO_FATURAMENTO"), QStringLiteral("0730"));
        QCOMPARE(e->MainTable->value(QStringLiteral("HORA_INICIO_FATURAMENTO")).toDateTime().time(),
                 QTime(7, 30));
        {
            // A value that is not a number is refused and the row keeps its value.
            pvtest::MessageScript messages;
            typeInRow(*g, QStringLiteral("VALOR_PAUTA_FIS"), QStringLiteral("abc"));
            QCOMPARE(messages->shown.size(), 1);
            QCOMPARE(e->MainTable->asFloat(QStringLiteral("VALOR_PAUTA_FIS")), 1234.5);
        }
        pvtest::MessageScript messages;
        // A number this time, but below the minimum: it brings one message and the row stays at
        // 1234.5. The editor keeps the refused text, which the save below runs into.
        typeInRow(*g, QStringLiteral("VALOR_PAUTA_FIS"), QStringLiteral("-1"));
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(e->MainTable->asFloat(QStringLiteral("VALOR_PAUTA_FIS")), 1234.5);
        // The save commits what the open editor holds: refused while it is below the minimum.
        messages->shown.clear();
        e->B_Grava->click();
        QCOMPARE(messages->shown.size(), 1);
        // The row is still being edited, so the save stopped before posting it.
        QVERIFY(e->MainTable->isEditing());
        typeInRow(*g, QStringLiteral("VALOR_PAUTA_FIS"), QStringLiteral("1234,5"));
        messages->shown.clear();
        e->B_Grava->click();
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->shown.value(0).text));
        // The 12 was typed before the refusals and is stored by this second save together with the
        // amount.
        QCOMPARE(stored(QStringLiteral("CANHOTO_PENDENTE_DIAS")).toInt(), 12);
        QCOMPARE(stored(QStringLiteral("VALOR_PAUTA_FIS")).toDouble(), 1234.5);
    }

    // The lookup rows search with their statements and check what is typed against their tables.
    void lookupRowsSearch_data() {
        // "pick" is what the scripted search returns; "key" and "description" name the columns
        // that must be filled from it.
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariant>("pick");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("keyValue");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("descriptionValue");
        // Statements are compared character by character, so the runs of blanks inside them count.
        // Reformatting the SQL in the editor means changing the text here too.
        QTest::newRow("commitment term")
            << "DESCRICAO_TERMO_COMPROMISSO"
            << "SELECT MD.ID_MODELO_DOCUMENTO \"Código\", MD.DESCRICAO \"Descrição\"   FROM "
               "VORDA.MODELO_DOCUMENTO MD  "
               "WHERE EXISTS (SELECT 1                  FROM VORDA.MODELO_DOCUMENTO_PARAMETRO MDP            "
               "     "
               "WHERE MDP.ID_MODELO_DOCUMENTO = MD.ID_MODELO_DOCUMENTO                   AND MDP.NOME = "
               "'SEQUENCIAL_ROMANEIO') ORDER BY MD.ID_MODELO_DOCUMENTO ASC"
            << QVariant(1) << "ID_DOCUMENTO_TERMO_COMPROMISSO" << QVariant(1) << "DESCRICAO_TERMO_COMPROMISSO"
            << "Termo de Compromisso de Entrega";
        // The row shows the code itself, a text, so row and key are the same column. In the other
        // two the row shows the description and a numeric key sits in another column.
        QTest::newRow("title kind") << "CODIGO_ESPECIE_MEIA_NOTA"
                                    << "SELECT /*PRG#4512*/ codigo_especie \"Espécie Titulo\", descricao "
                                       "\"Descrição\" FROM vorda_fin.especie_titulo "
                                    << QVariant(QStringLiteral("BOL")) << "CODIGO_ESPECIE_MEIA_NOTA"
                                    << QVariant(QStringLiteral("BOL")) << "DESCRICAO_ESPECIE_MEIA_NOTA"
                                    << "Boleto Bancário";
        QTest::newRow("collection kind")
            << "DESCRICAO_ESPECIE_COBRANCA"
            << "SELECT /*PRG#4512*/ ID_ESPECIE_COBRANCA \"Espécie Cobrança\", "
               "descricao \"Descrição\" FROM VORDA_FIN.ESPECIE_COBRANCA "
            << QVariant(6) << "ESPECIE_COBRANCA_MEIA_NOTA" << QVariant(6) << "DESCRICAO_ESPECIE_COBRANCA"
            << "Pix";
    }
    void lookupRowsSearch() {
        QFETCH(QString, row);
        QFETCH(QString, sql);
        QFETCH(QVariant, pick);
        QFETCH(QString, key);
        QFETCH(QVariant, keyValue);
        QFETCH(QString, description);
        QFETCH(QString, descriptionValue);
        auto e = m_f->openActiveEditor(1);
        PropertyGrid* g = invoicingGrid(*e);
        framework::ScriptedSearch search;
        // Two answers in sequence: the first F3 gets the pick, the second a cancelled search.
        search.pickValue(pick).cancel();
        g->focusField(row);
        // Sent to the widget that has the focus, because focusing the row may have put an editor
        // inside the grid.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
        QCOMPARE(search.searches().size(), 1);
        QCOMPARE(search.searches()[0].sql, sql);
        QCOMPARE(search.searches()[0].style, pgWordSearch);
        QCOMPARE(search.searches()[0].selectedOperator, QStringLiteral("Finalizado"));
        // Compared as text, since the keys are numbers in two data rows and a text in the third.
        QCOMPARE(e->MainTable->value(key).toString(), keyValue.toString());
        QCOMPARE(e->MainTable->asString(description), descriptionValue);
        // A cancelled search changes nothing.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
        QCOMPARE(e->MainTable->value(key).toString(), keyValue.toString());
    }

    // A typed value takes the table's letter case; an unknown one is refused once, its key dropped.
    void lookupRowsCheckWhatIsTyped() {
        // One editor goes through the three lookup rows. Messages are counted along the way, so
        // the places where the list is cleared matter for the later counts.
        auto e = m_f->openActiveEditor(1);
        PropertyGrid* g = invoicingGrid(*e);
        pvtest::MessageScript messages;
        typeInRow(*g, QStringLiteral("CODIGO_ESPECIE_MEIA_NOTA"), QStringLiteral("nf"));
        QCOMPARE(messages->shown.size(), 1); // no "NF" among the demo kinds
        QCOMPARE(messages->shown[0].text, QStringLiteral("Espécie Titulo não cadastrado !"));
        messages->shown.clear();
        typeInRow(*g, QStringLiteral("CODIGO_ESPECIE_MEIA_NOTA"), QStringLiteral("bol"));
        QVERIFY(messages->shown.isEmpty());
        QCOMPARE(e->MainTable->asString(QStringLiteral("CODIGO_ESPECIE_MEIA_NOTA")), QStringLiteral("BOL"));
        QCOMPARE(e->MainTable->asString(QStringLiteral("DESCRICAO_ESPECIE_MEIA_NOTA")),
                 QStringLiteral("Boleto Bancário"));

        // The typed text is the description and the key is found from it: 3 for "Cobrança
        // Simples", whose capitals come from the table.
        typeInRow(*g, QStringLiteral("DESCRICAO_ESPECIE_COBRANCA"), QStringLiteral("cobrança simples"));
        QCOMPARE(e->MainTable->asInteger(QStringLiteral("ESPECIE_COBRANCA_MEIA_NOTA")), 3);
        QCOMPARE(e->MainTable->asString(QStringLiteral("DESCRICAO_ESPECIE_COBRANCA")),
                 QStringLiteral("Cobrança Simples"));

        // The edit is kept because a second Return is sent to it below, without any typing in
        // between.
        QLineEdit* edit =
            typeInRow(*g, QStringLiteral("DESCRICAO_TERMO_COMPROMISSO"), QStringLiteral("Sem registro"));
        QVERIFY(edit);
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].text, QStringLiteral("Termo Compromisso não cadastrado !"));
        QVERIFY(e->MainTable->isNull(QStringLiteral("ID_DOCUMENTO_TERMO_COMPROMISSO")));
        // The grid's flag reads "S" after the refusal. The repeated Return that follows must stay
        // silent all the same.
        QCOMPARE(e->faturamentoGrid().ValidaCampo, QStringLiteral("S"));
        // Committing again without typing shows nothing more.
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(messages->shown.size(), 1);
        // Typing again checks again.
        typeInRow(*g, QStringLiteral("DESCRICAO_TERMO_COMPROMISSO"),
                  QStringLiteral("declaração de recebimento"));
        // Still the one message of "Sem registro": the list isn't cleared after it, so 1 means
        // that nothing new was shown.
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(e->MainTable->asInteger(QStringLiteral("ID_DOCUMENTO_TERMO_COMPROMISSO")), 2);
        // An emptied row drops its key and description.
        typeInRow(*g, QStringLiteral("DESCRICAO_ESPECIE_COBRANCA"), QString());
        QVERIFY(e->MainTable->isNull(QStringLiteral("ESPECIE_COBRANCA_MEIA_NOTA")));

        e->B_Grava->click();
        // Again the old message only; the save has added none.
        QVERIFY2(messages->shown.size() == 1, qPrintable(messages->shown.last().text));
        QCOMPARE(stored(QStringLiteral("ID_DOCUMENTO_TERMO_COMPROMISSO")).toInt(), 2);
        QVERIFY(stored(QStringLiteral("ESPECIE_COBRANCA_MEIA_NOTA")).isNull());
        QCOMPARE(stored(QStringLiteral("ESPECIE_TITULO_MEIA_NOTA")).toInt(), 2); // BOL's key, derived on save
    }

    // The two lists are read only while "Faturamento" is showing; a pick stores the key.
    void dropDownListsLiveWithTheTab() {
        // Opened without asking for the invoicing tab, so the cargo set is still closed when it is
        // first looked at.
        auto e = m_f->openActiveEditor(1);
        db::RecordSet* cargo = e->childSet(QStringLiteral("Qr_TipoCarga"));
        QVERIFY(!cargo->isOpen());
        PropertyGrid* g = invoicingGrid(*e);
        QVERIFY(cargo->isOpen());
        QVERIFY(e->childSet(QStringLiteral("Qr_ProdutoPredominante"))->isOpen());
        g->focusField(QStringLiteral("TIPO_CARGA"));
        // The combo box exists only as the editor of the current cell, so the row is focused
        // before it is fetched.
        auto* combo = qobject_cast<QComboBox*>(g->indexWidget(g->currentIndex()));
        QVERIFY(combo);
        // As many items as rows in the set, so the list holds no blank entry of its own.
        QCOMPARE(combo->count(), cargo->rowCount());
        const int at = combo->findText(QStringLiteral("Granel líquido"));
        QVERIFY(at >= 0);
        combo->setCurrentIndex(at);
        // Setting the index from code doesn't emit activated, which Qt keeps for a choice made by
        // the user, so the test emits it.
        emit combo->activated(at);
        QCOMPARE(e->MainTable->asInteger(QStringLiteral("TIPO_CARGA")), 2);
        QCOMPARE(g->gridModel().displayText(g->gridModel().rowOf(QStringLiteral("TIPO_CARGA"))),
                 QStringLiteral("Granel líquido"));
        e->PageControl1->setCurrentIndex(0);
        QVERIFY(!cargo->isOpen());
    }

    // The save's check of the departure hour brings the user to its row of the grid.
    void validationFocusesTheGridRow() {
        // The pair that the pick itself would refuse, manual departure without the "M" method, is
        // stored beforehand so that the save meets it.
        m_f->setParameters(QStringLiteral("HORA_SAIDA_FATURAMENTO = 1"));
        m_f->exec(QStringLiteral("UPDATE VORDA.CONFIG_VORDA SET CALCULO_FATURAMENTO = 'METODO_A'"));
        auto e = m_f->openActiveEditor(1);
        pvtest::MessageScript messages;
        e->B_Grava->click();
        QVERIFY(!messages->shown.isEmpty());
        // The grid is fetched by name and not through invoicingGrid, which would change the page
        // itself and hide whether the save did.
        auto* g = pvtest::findNamed<PropertyGrid>(*e, QStringLiteral("DBVerticalGrid_Faturamento"));
        QCOMPARE(e->PageControl1->currentWidget()->objectName(), QStringLiteral("TS_Faturamento"));
        QCOMPARE(g->currentField(), QStringLiteral("HORA_SAIDA_FATURAMENTO"));
    }

    // A reader sees the grid but changes nothing through it.
    void readerCannotChangeTheGrid() {
        m_f->setParameters(QStringLiteral("UTILIZA_SELO_FISCAL = 0"));
        // A failed check inside the lambda leaves only the lambda. The flag is set at its end, so
        // it shows that the checks there were passed.
        bool tested = false;
        QVERIFY(
            pvtest::openAsReader(*m_f, 1, QStringLiteral("TS_Faturamento"), [&](pvtest::ScriptedEditor& e) {
                PropertyGrid* g = invoicingGrid(e);
                clickValue(*g, QStringLiteral("UTILIZA_SELO_FISCAL"));
                QCOMPARE(e.MainTable->asString(QStringLiteral("UTILIZA_SELO_FISCAL")), QStringLiteral("0"));
                g->focusField(QStringLiteral("VALOR_PAUTA_FIS"));
                // In typedValuesReachTheRow this row takes typing; for a reader it opens no editor
                // at all.
                QVERIFY(!g->indexWidget(g->currentIndex()));
                tested = true;
            }));
        QVERIFY(tested);
    }
};

// Supplies main with a QApplication, which widgets need. The moc output is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestTabFaturamento)
#include "test_tabfaturamento.moc"
