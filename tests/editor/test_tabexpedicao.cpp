// The expedition settings grid through the real editor: its headings and rows, the rules of the rows
// that govern others (on change and as the row is read in), the summaries and dialogs of its button
// rows, the checks of typed numbers and the save's checks that lead to its rows.
#include "dialogs/TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao.h"
#include "dialogs/TF_ParametrosVendaDetalheExcecoes.h"
#include "editor/EditorTabs.h"
#include "editor/TF_ParametrosVendaDetalhe.h"
#include "editor/TabExpedicao.h"
#include "framework/BoundWidgets.h"
#include "framework/PropertyGrid.h"
#include "host/SharedRoutines.h"
#include "support/EditorActions.h"
#include "support/EditorFixture.h"
#include "support/ModalScreen.h"
#include "support/PropertyGridActions.h"
#include "support/ScriptedEditor.h"
#include "support/ScriptedMessages.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

using framework::PropertyEditor;
using framework::PropertyGrid;
using pvtest::grid::clickItem;
using pvtest::grid::clickValue;
using pvtest::grid::shown;
using pvtest::grid::typeInRow;

// A test sets columns of the company's parameter row through the fixture, opens the editor and
// then acts on the grid as a user would. Results are read in up to three places: the text the grid
// shows, the open record in MainTable, and the database through the fixture's stored(). The
// parameters must be set before the editor opens, because the editor works on the record as it was
// read in.
class TestTabExpedicao : public QObject {
    Q_OBJECT
    std::unique_ptr<pvtest::EditorFixture> m_f;

    // Looks the grid up by its object name and leaves the current tab alone, so a test can look at
    // the state that loading or a refused save left behind. expeditionGrid() chooses the tab
    // first, which also opens the headings.
    static PropertyGrid* grid(TF_ParametrosVendaDetalhe& e) {
        return pvtest::findNamed<PropertyGrid>(e, QStringLiteral("cxDBVerticalGrid1"));
    }
    // The editor on the expedition tab, as a user chooses it.
    static PropertyGrid* expeditionGrid(TF_ParametrosVendaDetalhe& e) {
        // The page is looked up by object name, so the tests depend neither on the order of the
        // tabs nor on their captions.
        e.PageControl1->setCurrentWidget(
            editor::EditorTabs::page(e.PageControl1, QStringLiteral("TabSheetExp")));
        // Choosing the page may queue further work; it is run here so that callers find the grid
        // settled.
        QApplication::processEvents();
        return grid(e);
    }
    // Makes two semicolon lists comparable when their order does not matter: "b;a;" gives {"a",
    // "b"}, because the empty part after the last semicolon is skipped.
    static QStringList sortedParts(const QString& text) {
        QStringList parts = text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        parts.sort();
        return parts;
    }

private slots:
    // QtTest calls this before every test function and again for every data row, so a row never
    // sees parameters or inserted records from the row before it.
    void init() { m_f = std::make_unique<pvtest::EditorFixture>(); }
    // The editor is a local of the test function and is already destroyed when this runs, so the
    // fixture outlives it.
    void cleanup() { m_f.reset(); }

    // Headings nest to three levels; some start closed and every one opens when the tab is chosen;
    // the grid replaces the plain controls of all its columns.
    void rowsUnderTheirHeadings() {
        // Opened without naming a tab, because the first half of the test needs the headings as
        // they are before the expedition tab is chosen.
        auto e = m_f->openActiveEditor(1);
        // Made before its tab is chosen, as when a refused setting of the grid is looked for.
        auto* g = qobject_cast<PropertyGrid*>(
            framework::findBoundControl(e.get(), QStringLiteral("TIPO_EXPEDICAO")));
        // The cast gives null when the column is bound to some other kind of control; stopping
        // here keeps the lines below from using a null grid.
        QVERIFY(g);
        QCOMPARE(g->columnWidth(0), 460);
        // The walk goes over the declared rows and not over what is on screen, so headings and
        // rows below a closed heading are checked as well.
        const auto& m = g->gridModel();
        QStringList headings;
        int deepest = 0;
        for (int r = 0; r < m.declaredRows(); ++r) {
            const auto& s = m.definition(r);
            // The headings themselves reach level 2 (">>"), so the 3 expected below comes from an
            // ordinary row under a second-level heading.
            deepest = std::max(deepest, s.level);
            if (s.editor == PropertyEditor::Category) {
                // The level is written as that many ">" signs before the caption: "Divergência de
                // Tara" at level 2 becomes ">>Divergência de Tara". One flat list can then check
                // order and nesting together.
                headings << QString(s.level, QLatin1Char('>')) + s.caption;
                continue;
            }
            // A row without a column has no bound control to look up, so the two checks below do
            // not apply to it.
            if (s.column.isEmpty())
                continue;
            // Asking for the control of a column must lead to this grid.
            // UTILIZA_DATA_PRODUCAO_RECEPCAO is the one column let through without that. The
            // column name goes into the failure text, since the loop would not otherwise show
            // which row failed.
            QVERIFY2(framework::findBoundControl(e.get(), s.column) == g ||
                         s.column == QLatin1String("UTILIZA_DATA_PRODUCAO_RECEPCAO"),
                     qPrintable(s.column));
            QVERIFY2(!e->findChild<QWidget*>(QStringLiteral("Catalogue_") + s.column), qPrintable(s.column));
        }
        QCOMPARE(deepest, 3);
        // The lists are compared element by element, so a heading that is added, dropped, moved or
        // put at another level fails the test.
        QCOMPARE(headings, (QStringList{"Tipo Expedição",
                                        "Tipo Balança",
                                        "Execução Fechamento",
                                        "Outros",
                                        "Peso",
                                        "Imprimir Etiqueta de Identificação do Cliente a cada caixa Expedida",
                                        "Controle Logística",
                                        ">E-mail",
                                        ">>Divergência de Tara",
                                        ">>Capacidade Excedida",
                                        ">Controle FIFO/ FEFO",
                                        ">Controle de Entrega de Pallet's",
                                        "Armazenagem Terceiros",
                                        "Controle Balanção",
                                        ">Balanção X Carregamento",
                                        ">Diversos",
                                        "Expedição Pallet de Caixaria",
                                        "Expedição Tendal",
                                        "Separação",
                                        ">Ordem Separação",
                                        ">Embarque",
                                        "Permissão por Estação de Trabalho"}));
        // These are plain captions without level signs, because isRowExpanded() takes the caption
        // alone.
        const QStringList closed{"Outros",
                                 "E-mail",
                                 "Divergência de Tara",
                                 "Capacidade Excedida",
                                 "Armazenagem Terceiros",
                                 "Expedição Tendal",
                                 "Separação",
                                 "Permissão por Estação de Trabalho"};
        for (const QString& h : closed)
            QVERIFY2(!g->isRowExpanded(h), qPrintable(h));
        // The counterpart to the loop above: a grid that simply started with everything closed
        // would fail here.
        QVERIFY(g->isRowExpanded(QStringLiteral("Controle Logística")));

        // It is the same editor as before, so the headings that were closed a moment ago can have
        // opened only through this choice of tab.
        expeditionGrid(*e);
        for (const QString& h : closed)
            QVERIFY2(g->isRowExpanded(h), qPrintable(h));
        // "Retrair Ítens" and "Expandir Ítens".
        pvtest::findNamed<QToolButton>(*e, QStringLiteral("b_Retrair"))->click();
        QVERIFY(!g->isRowExpanded(QStringLiteral("Tipo Expedição")));
        // "E-mail" lies below "Controle Logística", so collapsing has to reach nested headings and
        // not just the top level.
        QVERIFY(!g->isRowExpanded(QStringLiteral("E-mail")));
        pvtest::findNamed<QToolButton>(*e, QStringLiteral("b_Expandir"))->click();
        // This heading is two levels down; it counts as expanded again only if the button opens
        // the whole tree.
        QVERIFY(g->isRowExpanded(QStringLiteral("Divergência de Tara")));
    }

    // Values show as the rows' editors and formats show them; drop-downs show the list's description.
    void valuesShowInTheirFormats() {
        // The values are picked so that the stored form and the shown form differ: negative, above
        // a thousand, codes that stand for a description, and a null.
        m_f->setParameters(QStringLiteral(
            "PESO_MINIMO_BALANCAO = -12.5, PESO_MAXIMO_BALANCAO = 1234.5, PERCENTUAL_TOLERANCIA_TARA = 2.5, "
            "TIPO_EXPEDICAO = 'B', UTILIZA_ETIQUETA_RAST = 1, SEPARACAO_PRODUTOS_POR_LOTE = 2, "
            "ID_CAMARA_SEPARACAO = 2, TIPO_MOV_ARMAZENAGEM = 3, LAYOUT_ETQ_CLIENTE_EXPEDICAO = 10, "
            "ID_AUTO_TEXTO_TARA_LOGISTICA = NULL"));
        auto e = m_f->openActiveEditor(1, QStringLiteral("TabSheetExp"));
        PropertyGrid* g = expeditionGrid(*e);
        // Weights show three decimals with a comma, and thousands are parted by a point: 1234.5
        // shows as "1.234,500". The percentage further down shows two decimals, 2.5 as "2,50".
        QCOMPARE(shown(*g, QStringLiteral("PESO_MINIMO_BALANCAO")), QStringLiteral("-12,500"));
        QCOMPARE(shown(*g, QStringLiteral("PESO_MAXIMO_BALANCAO")), QStringLiteral("1.234,500"));
        QCOMPARE(shown(*g, QStringLiteral("PERCENTUAL_TOLERANCIA_TARA")), QStringLiteral("2,50"));
        QCOMPARE(shown(*g, QStringLiteral("TIPO_EXPEDICAO")), QStringLiteral("Balança"));
        QCOMPARE(shown(*g, QStringLiteral("UTILIZA_ETIQUETA_RAST")), QStringLiteral("Sim"));
        QCOMPARE(shown(*g, QStringLiteral("SEPARACAO_PRODUTOS_POR_LOTE")), QStringLiteral("Somente Manual"));
        QCOMPARE(shown(*g, QStringLiteral("ID_CAMARA_SEPARACAO")), QStringLiteral("Câmara 02 - Congelados"));
        QCOMPARE(shown(*g, QStringLiteral("TIPO_MOV_ARMAZENAGEM")),
                 QStringLiteral("Entrada para Armazenagem"));
        QCOMPARE(shown(*g, QStringLiteral("LAYOUT_ETQ_CLIENTE_EXPEDICAO")),
                 QStringLiteral("Etiqueta Cliente Expedição"));
        // A null shows as empty text, neither as 0 nor as the first entry of the list.
        QCOMPARE(shown(*g, QStringLiteral("ID_AUTO_TEXTO_TARA_LOGISTICA")), QString());

        // Choosing in a drop-down stores the code of the row chosen.
        g->focusField(QStringLiteral("ID_CAMARA_SEPARACAO"));
        // Focusing the row brings up its in-place editor; pending events are run before the cell
        // is asked for that widget.
        QApplication::processEvents();
        auto* combo = qobject_cast<QComboBox*>(g->indexWidget(g->currentIndex()));
        QVERIFY(combo);
        const int first = combo->findText(QStringLiteral("Câmara 01 - Resfriados"));
        // findText() gives -1 when the text is missing, while 0 is a valid position, hence the
        // comparison with >= 0.
        QVERIFY(first >= 0);
        combo->setCurrentIndex(first);
        // Qt emits activated() for a choice made by the user and not for setCurrentIndex(), so the
        // test sends it by hand. Without it the drop-down would change but the choice would not be
        // announced.
        emit combo->activated(first);
        QCOMPARE(e->MainTable->asInteger(QStringLiteral("ID_CAMARA_SEPARACAO")), 1);
        // Inactive chambers are not offered.
        QCOMPARE(combo->findText(QStringLiteral("Câmara 04 - Desativada")), -1);
    }

    // A switch (or choice) that governs a row opens and locks it; turned off it clears the governed
    // value where the rule says so; turned on again the row is open and empty.
    void switchesGovernTheirRows_data() {
        QTest::addColumn<QString>("switchRow");
        QTest::addColumn<int>("offItem"); // -1: a switch, else the radio item that turns it off
        QTest::addColumn<QString>("governed");
        QTest::addColumn<QString>("value");
        // Tells whether switching off empties the governed column (true) or just locks the row and
        // keeps its value (false).
        QTest::addColumn<bool>("cleared");
        QTest::newRow("expiry block") << "TRAVA_DATA_VALIDADE_EXPEDICAO" << -1 << "LIMITE_DIAS_ENTREGA"
                                      << "15" << false;
        QTest::newRow("pallet weighing")
            << "ATIVAR_PESO_PALLET_EXPEDICAO" << -1 << "ID_ETIQUETA_PESAGEM_PALLET"
            << "8" << true;
        // For radio rows item 0 stores 0 and locks the governed row, and item 1 stores 1 and opens
        // it. The test relies on this pairing when it clicks back to item 1.
        QTest::newRow("variable-weight cart") << "TIPO_TAMANHO_CARRINHO" << 0 << "QUANTIDADE_ITENS_CARRINHO"
                                              << "12" << true;
        QTest::newRow("fixed-weight cart") << "TIPO_TAMANHO_ETIQUETA_LOTE" << 0 << "QUANTIDADE_ITENS_ETQ_LOTE"
                                           << "6" << true;
        QTest::newRow("vehicle label") << "UTILIZA_ETIQUETA_VEICULO" << -1 << "ID_LAYOUT_ETQ_CAMINHAO"
                                       << "4" << true;
        QTest::newRow("picking area") << "UTILIZA_AREA_SEPARACAO" << -1 << "ID_CAMARA_SEPARACAO"
                                      << "1" << true;
        // This switch appears twice because it treats its two governed rows differently: the
        // folder is cleared when it goes off, while the return movement in the next entry is
        // locked but keeps its 4.
        QTest::newRow("outside warehouse: folder")
            << "UTILIZA_REMESSA_ARMAZENAGEM" << -1 << "DIRETORIO_ARQUIVO_ARMAZENAGEM"
            << "/srv/armazem" << true;
        QTest::newRow("outside warehouse: return movement")
            << "UTILIZA_REMESSA_ARMAZENAGEM" << -1 << "TIPO_MOV_DEV_ARMAZEM"
            << "4" << false;
    }
    void switchesGovernTheirRows() {
        QFETCH(QString, switchRow);
        QFETCH(int, offItem);
        QFETCH(QString, governed);
        QFETCH(QString, value);
        QFETCH(bool, cleared);
        // Builds the SQL literal from the first character: "15" goes in as the number 15,
        // "/srv/armazem" goes in between quotes. front() needs a value that is not empty, so every
        // data row must give one.
        const QString literal = value.front().isDigit() ? value : QStringLiteral("'%1'").arg(value);
        // The test starts with the switch on and a value in the governed column, so that both the
        // locking and the clearing can be seen.
        m_f->setParameters(QStringLiteral("%1 = 1, %2 = %3").arg(switchRow, governed, literal));
        auto e = m_f->openActiveEditor(1, QStringLiteral("TabSheetExp"));
        PropertyGrid* g = expeditionGrid(*e);
        db::RecordSet& t = *e->MainTable;
        QVERIFY(g->rowEnabled(governed));
        QCOMPARE(t.asString(governed), value);

        if (offItem < 0)
            clickValue(*g, switchRow);
        else
            clickItem(*g, switchRow, offItem);
        // Switch and radio row alike must store 0 when off; the enabled state of the governed row
        // follows from that value.
        QCOMPARE(t.asInteger(switchRow), 0);
        QVERIFY(!g->rowEnabled(governed));
        QCOMPARE(t.isNull(governed), cleared);
        if (!cleared)
            QCOMPARE(t.asString(governed), value);
        // A locked row takes no typing.
        g->focusField(governed);
        // A cell that can be edited has an in-place widget once it is focused. Its absence shows
        // that the lock really stops input and is not just a change of looks.
        QVERIFY(!g->indexWidget(g->currentIndex()));

        if (offItem < 0)
            clickValue(*g, switchRow);
        else
            clickItem(*g, switchRow, 1);
        QCOMPARE(t.asInteger(switchRow), 1);
        QVERIFY(g->rowEnabled(governed));
        // The same expectation as after switching off: a cleared value does not come back (12
        // stays null), and a kept one (15) is still there.
        QCOMPARE(t.isNull(governed), cleared);
        g->focusField(governed);
        QVERIFY(g->indexWidget(g->currentIndex()));
    }

    // As a row is read in, the governed rows follow their switches and nothing is cleared.
    void rowsFollowTheRecordWhenItIsReadIn() {
        // Several switches are off while their governed columns still hold values. If reading the
        // row ran the rules for a user's change, the folder, the chamber and the cart quantity
        // would be emptied.
        m_f->setParameters(QStringLiteral(
            "TRAVA_DATA_VALIDADE_EXPEDICAO = 0, LIMITE_DIAS_ENTREGA = 15, UTILIZA_REMESSA_ARMAZENAGEM = 0, "
            "DIRETORIO_ARQUIVO_ARMAZENAGEM = '/srv', UTILIZA_AREA_SEPARACAO = 0, ID_CAMARA_SEPARACAO = 1, "
            "UTILIZA_ETIQUETA_VEICULO = 1, ID_LAYOUT_ETQ_CAMINHAO = 4, TIPO_TAMANHO_CARRINHO = 0, "
            "QUANTIDADE_ITENS_CARRINHO = 3, TIPO_TAMANHO_ETIQUETA_LOTE = 1, QUANTIDADE_ITENS_ETQ_LOTE = 6, "
            "CONFIRMA_PESO_EXPEDICAO_TENDAL = 0, PERMISSAO_ESTACAO_EXPEDICAO = 1, TIPO_EXPEDICAO = 'L'"));
        auto e = m_f->openActiveEditor(1, QStringLiteral("TabSheetExp"));
        PropertyGrid* g = grid(*e);
        // The expected states follow from the parameters above: "Exceções" is locked because the
        // weight confirmation is 0, both workstation rows are open because the permission is 1,
        // and the outside warehouse switch at 0 locks its folder and its return movement together.
        const std::pair<const char*, bool> expected[] = {
            {"LIMITE_DIAS_ENTREGA", false},          {"DIRETORIO_ARQUIVO_ARMAZENAGEM", false},
            {"TIPO_MOV_DEV_ARMAZEM", false},         {"ID_CAMARA_SEPARACAO", false},
            {"ID_LAYOUT_ETQ_CAMINHAO", true},        {"QUANTIDADE_ITENS_CARRINHO", false},
            {"QUANTIDADE_ITENS_ETQ_LOTE", true},     {"Exceções", false},
            {"Estações de Trabalho Caixaria", true}, {"Estações de Trabalho Carne com Osso", true}};
        for (const auto& [row, enabled] : expected)
            QVERIFY2(g->rowEnabled(QString::fromUtf8(row)) == enabled, row);
        // These columns sit behind a switch that is off and must still hold what was stored.
        for (const char* kept : {"LIMITE_DIAS_ENTREGA", "DIRETORIO_ARQUIVO_ARMAZENAGEM",
                                 "ID_CAMARA_SEPARACAO", "QUANTIDADE_ITENS_CARRINHO"})
            QVERIFY2(!e->MainTable->isNull(QString::fromLatin1(kept)), kept);
        // Applying the rules while the row is read in must not make the record count as altered.
        QVERIFY(!host::RegistroAlterado(e->MainTable));
        // "Leitor": no traceability row.
        QVERIFY(!g->rowVisible(QStringLiteral("UTILIZA_ETIQUETA_RAST")));
    }

    // "Leitor" hides the traceability row and switches it off, leaving the sex check alone; switching
    // the traceability itself off hides and clears the sex check.
    void traceabilityFollowsTheExpeditionMethod() {
        // Starts with "Balança" and both settings on, the one state here in which both rows show
        // and both have something to lose.
        m_f->setParameters(QStringLiteral(
            "TIPO_EXPEDICAO = 'B', UTILIZA_ETIQUETA_RAST = 1, VALIDAR_SEXO_PRODUTO_EXPEDICAO = 1"));
        auto e = m_f->openActiveEditor(1, QStringLiteral("TabSheetExp"));
        PropertyGrid* g = expeditionGrid(*e);
        db::RecordSet& t = *e->MainTable;
        const QString rast = QStringLiteral("UTILIZA_ETIQUETA_RAST");
        const QString sexo = QStringLiteral("VALIDAR_SEXO_PRODUTO_EXPEDICAO");
        QVERIFY(g->rowVisible(rast));
        QVERIFY(g->rowVisible(sexo));

        clickItem(*g, QStringLiteral("TIPO_EXPEDICAO"), 0); // "Leitor"
        QCOMPARE(t.asString(QStringLiteral("TIPO_EXPEDICAO")), QStringLiteral("L"));
        QVERIFY(!g->rowVisible(rast));
        QCOMPARE(t.asInteger(rast), 0);
        // Hiding through the expedition method leaves the sex check at 1, unlike the click on the
        // traceability row further down, which sets it to 0.
        QCOMPARE(t.asInteger(sexo), 1);

        clickItem(*g, QStringLiteral("TIPO_EXPEDICAO"), 1); // "Balança"
        QVERIFY(g->rowVisible(rast));
        // The row came back with the 0 that "Leitor" had given it, so this click turns it on.
        clickValue(*g, rast); // on
        QVERIFY(g->rowVisible(sexo));
        clickValue(*g, rast); // off
        QVERIFY(!g->rowVisible(sexo));
        QCOMPARE(t.asInteger(sexo), 0);
        // Showing the row again does not bring back the former 1.
        clickValue(*g, rast); // on again: the check shows, still off
        QVERIFY(g->rowVisible(sexo));
        QCOMPARE(shown(*g, sexo), QStringLiteral("Não"));
    }

    // Automatic label printing follows the scale: on for "Toledo", off for "Líder", also when the
    // closing changes.
    void automaticPrintingFollowsTheScale() {
        // Starts from "Líder" with printing off, so that the first click has a visible effect.
        m_f->setParameters(QStringLiteral(
            "TIPO_BALANCA_EXPEDICAO = 'L', IMPRESSAO_ETIQUETA_AUTOMATICO = 0, FECHAMENTO_EXPEDICAO = 'E'"));
        auto e = m_f->openActiveEditor(1, QStringLiteral("TabSheetExp"));
        PropertyGrid* g = expeditionGrid(*e);
        db::RecordSet& t = *e->MainTable;
        const QString automatic = QStringLiteral("IMPRESSAO_ETIQUETA_AUTOMATICO");
        clickItem(*g, QStringLiteral("TIPO_BALANCA_EXPEDICAO"), 1); // "Toledo"
        QCOMPARE(t.asInteger(automatic), 1);
        // The record and the grid's text are both checked, because the value was changed by a rule
        // and not typed into its own row.
        QCOMPARE(shown(*g, automatic), QStringLiteral("Sim"));
        clickItem(*g, QStringLiteral("TIPO_BALANCA_EXPEDICAO"), 0); // "Líder"
        QCOMPARE(t.asInteger(automatic), 0);
        // The scale is written into the record here and not clicked in the grid; the automatic
        // setting is looked at after the closing has been changed, which must lead to the value
        // for "Toledo".
        t.setValue(QStringLiteral("TIPO_BALANCA_EXPEDICAO"), QStringLiteral("T"));
        clickItem(*g, QStringLiteral("FECHAMENTO_EXPEDICAO"), 1); // "Faturamento"
        QCOMPARE(t.asInteger(automatic), 1);
    }

    // Weights and tolerances outside what their columns hold, or not numbers, are refused; the row keeps
    // the refused text to correct and the save stops while it waits there, nothing stored.
    void typedNumbersAreChecked_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("typed");
        // An empty message means that the wording is not checked, just that exactly one message
        // came up.
        QTest::addColumn<QString>("message");
        QTest::newRow("not a number") << "PESO_MINIMO_EXPEDICAO"
                                      << "abc" << QString();
        // 1000 lies just above the limit of 999,9999. The messages name the row by its caption and
        // write numbers with a decimal comma and a point for thousands.
        QTest::newRow("percentage too large") << "PESO_MINIMO_EXPEDICAO"
                                              << "1000"
                                              << "O valor máximo de \"Mínimo (%)\" é 999,9999.";
        QTest::newRow("negative percentage") << "PERCENTUAL_TOLERANCIA_TARA"
                                             << "-1"
                                             << "O valor mínimo de \"Tolerância Tara (%)\" é 0.";
        QTest::newRow("days too large") << "DIAS_ALERTA_PEPS"
                                        << "10000"
                                        << "O valor máximo de \"Quantidade dias Alerta\" é 9.999.";
    }
    void typedNumbersAreChecked() {
        QFETCH(QString, row);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        // A known 5 is stored first, so that a refused entry (still 5) and an accepted one (12)
        // can be told apart in the database.
        m_f->setParameters(QStringLiteral("%1 = 5").arg(row));
        auto e = m_f->openActiveEditor(1, QStringLiteral("TabSheetExp"));
        PropertyGrid* g = expeditionGrid(*e);
        pvtest::MessageScript messages;
        typeInRow(*g, row, typed);
        QCOMPARE(messages->shown.size(), 1);
        if (!message.isEmpty())
            QCOMPARE(messages->shown[0].text, message);
        QApplication::processEvents();
        // Checked after the pending events, so the row has to be current once the grid has
        // finished moving, and not just at the moment of the refusal.
        QCOMPARE(g->currentField(), row);
        // Emptied so that the next count covers the save alone.
        messages->shown.clear();
        e->B_Grava->click();
        // The save meets the refused text, reports it once more and leaves the editor open; the
        // stored 5 read below shows that nothing was written.
        QCOMPARE(messages->shown.size(), 1);
        QVERIFY(e->isVisible());
        QCOMPARE(m_f->stored(row, 1).toDouble(), 5.0);

        // A value in range is stored.
        typeInRow(*g, row, QStringLiteral("12"));
        messages->shown.clear();
        e->B_Grava->click();
        // value(0) gives a default entry when the list is empty, so building the failure text
        // cannot read past the end of the list in the good case.
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->shown.value(0).text));
        QCOMPARE(m_f->stored(row, 1).toDouble(), 12.0);
    }

    // The exceptions row lists every exempt product of the company; its button opens the dialog only
    // while weight confirmation is on, and the list is read again after it closes.
    void exceptionsRow() {
        // Adds products 14 and 15 to the exemptions of company 1. Product 13 is already exempt in
        // the fixture's data, so the row is expected to list three.
        m_f->exec(
            QStringLiteral("INSERT INTO VORDA_VEN.PARAMETRO_EXPEDICAO_TENDAL (ID_PARAMETRO_EXPEDICAO_TENDAL, "
                           "CODIGO_EMPRESA, SEQUENCIAL_PRODUTO) VALUES (91, 1, 14)"));
        m_f->exec(
            QStringLiteral("INSERT INTO VORDA_VEN.PARAMETRO_EXPEDICAO_TENDAL (ID_PARAMETRO_EXPEDICAO_TENDAL, "
                           "CODIGO_EMPRESA, SEQUENCIAL_PRODUTO) VALUES (92, 1, 15)"));
        m_f->setParameters(QStringLiteral("CONFIRMA_PESO_EXPEDICAO_TENDAL = 0"));
        // Builds the expected entry, code, hyphen and description, from the database itself, so
        // the test does not repeat the product data.
        const auto product = [this](int seq) {
            return m_f
                ->scalar(QStringLiteral("SELECT CODIGO_PRODUTO || '-' || DESCRICAO FROM VORDA_VEN.PRODUTO "
                                        "WHERE SEQUENCIAL_PRODUTO = %1")
                             .arg(seq))
                .toString();
        };
        auto e = m_f->openActiveEditor(1, QStringLiteral("TabSheetExp"));
        PropertyGrid* g = expeditionGrid(*e);
        const QString row = QStringLiteral("Exceções");
        // Both sides are sorted because the order of the exemptions is not part of what is
        // checked.
        QCOMPARE(sortedParts(shown(*g, row)),
                 sortedParts(product(13) + ";" + product(14) + ";" + product(15)));
        QVERIFY(!g->rowEnabled(row));
        const int r = g->gridModel().rowOf(row);
        // The button is pressed through the grid's own call although the row is locked, so it is
        // the grid that must refuse. whileModal() reports whether the dialog came up.
        bool opened = pvtest::whileModal<TF_ParametrosVendaDetalheExcecoes>(
            [&] { g->pressButton(r); }, [](TF_ParametrosVendaDetalheExcecoes&) {});
        QVERIFY(!opened);

        clickValue(*g, QStringLiteral("CONFIRMA_PESO_EXPEDICAO_TENDAL"));
        QVERIFY(g->rowEnabled(row));
        opened = pvtest::whileModal<TF_ParametrosVendaDetalheExcecoes>(
            [&] { g->pressButton(r); },
            [&](TF_ParametrosVendaDetalheExcecoes& d) {
                // The dialog must be given the company of the record being edited.
                QCOMPARE(d.codigoEmpresa().toInt(), 1);
                // Another exemption reaches the database while the dialog is open.
                m_f->exec(QStringLiteral("DELETE FROM VORDA_VEN.PARAMETRO_EXPEDICAO_TENDAL WHERE "
                                         "ID_PARAMETRO_EXPEDICAO_TENDAL IN (91, 92)"));
            });
        QVERIFY(opened);
        // The added rows 91 and 92 were deleted while the dialog was open, so just product 13 is
        // left. The old list of three would still show if it were not read again.
        QCOMPARE(shown(*g, row), product(13));
    }

    // The workstation rows list the company's allowed stations of each mode in alphabetical order; both
    // buttons follow the permission switch; a pending change is stored before the dialog opens.
    void workstationRows() {
        // The alias begins with "A", so it must come before "Expedição 1" although it was inserted
        // after the fixture's own stations.
        m_f->exec(QStringLiteral("INSERT INTO VORDA_PCP.PARAMETRO_BALANCA (ID_PARAMETRO_BALANCA, ESTACAO, "
                                 "NOME_ALIAS, CODIGO_EMPRESA, ENDERECAMENTO_CAMARA) VALUES (19, 'ALFA', "
                                 "'Almoxarifado - Balança', 1, 0)"));
        // The new station is allowed for boxed goods and not for meat on the bone, so it must
        // appear in the first row and be missing from the second.
        m_f->exec(QStringLiteral("INSERT INTO VORDA_VEN.PARAMETROS_ESTACAO_EXPEDICAO "
                                 "(ID_PARAMETRO_ESTACAO_EXPEDICAO, ID_PARAMETRO_BALANCA, CODIGO_EMPRESA, "
                                 "PERMITE_CARNE_COM_OSSO, PERMITE_CAIXARIA) VALUES (9, 19, 1, 0, 1)"));
        m_f->setParameters(QStringLiteral("PERMISSAO_ESTACAO_EXPEDICAO = 0, SOLICITA_PLACA_EXPEDICAO = 0"));
        auto e = m_f->openActiveEditor(1, QStringLiteral("TabSheetExp"));
        PropertyGrid* g = expeditionGrid(*e);
        const QString boxed = QStringLiteral("Estações de Trabalho Caixaria");
        const QString bone = QStringLiteral("Estações de Trabalho Carne com Osso");
        QCOMPARE(shown(*g, boxed), QStringLiteral("Almoxarifado - Balança;Expedição 1 - Balança 2"));
        QCOMPARE(shown(*g, bone), QStringLiteral("Expedição 1 - Balança 1"));
        QVERIFY(!g->rowEnabled(boxed));
        QVERIFY(!g->rowEnabled(bone));

        clickValue(*g, QStringLiteral("PERMISSAO_ESTACAO_EXPEDICAO"));
        QVERIFY(g->rowEnabled(boxed));
        QVERIFY(g->rowEnabled(bone));
        // Both rows only show: their text cannot be typed over.
        g->focusField(bone);
        QApplication::processEvents();
        QLineEdit* text = pvtest::grid::openEdit(*g);
        QVERIFY(text);
        // The row is enabled and has an editor, but the editor is read-only: its text can be
        // looked at, and changes go through the button.
        QVERIFY(text->isReadOnly());

        // Leaves a change in the record that has not been saved; inside the dialog the same column
        // is read from the database as 1.
        clickValue(*g, QStringLiteral("SOLICITA_PLACA_EXPEDICAO"));
        QString title;
        const bool opened = pvtest::whileModal<TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao>(
            [&] { g->pressButton(g->gridModel().rowOf(bone)); },
            [&](TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao& d) {
                // Kept in a local so that it can be compared once the dialog has closed.
                title = d.windowTitle();
                // The record was stored before the dialog came up.
                QCOMPARE(m_f->stored(QStringLiteral("SOLICITA_PLACA_EXPEDICAO"), 1).toInt(), 1);
                m_f->exec(
                    QStringLiteral("UPDATE VORDA_VEN.PARAMETROS_ESTACAO_EXPEDICAO SET "
                                   "PERMITE_CARNE_COM_OSSO = 1 WHERE ID_PARAMETRO_ESTACAO_EXPEDICAO = 9"));
            });
        // The checks inside the dialog run only if it opens, so its opening has to be verified as
        // well.
        QVERIFY(opened);
        QCOMPARE(title, QStringLiteral("Estações de Trabalho Permitidas - Carne com Osso"));
        // Storing ended the edit that was pending; the record must be in edit again so that the
        // user can carry on.
        QVERIFY(e->MainTable->isEditing());
        // The update made during the dialog gave the added station meat on the bone, so it now
        // joins this list, in alphabetical order.
        QCOMPARE(shown(*g, bone), QStringLiteral("Almoxarifado - Balança;Expedição 1 - Balança 1"));
    }

    // The save's checks on expedition settings select the tab and, for the customer label, its row.
    void saveChecksLeadToTheGrid_data() {
        QTest::addColumn<QString>("assignments");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focused");
        // True where a second save, with the grid still on that row, stays without a message;
        // false where the message comes again.
        QTest::addColumn<bool>("silentWhenFocused");
        QTest::newRow("customer label layout")
            << "IMPRIME_ETQ_CLIENTE_EXPEDICAO = 'P', LAYOUT_ETQ_CLIENTE_EXPEDICAO = NULL"
            << "O parâmetro \"Forma Impressão\" do Grupo \"Imprimir Etiqueta de Identificação do Cliente a "
               "cada caixa Expedida\" \rfoi marcado como Imprime Por Produto ou Por Usuário, mas não foi "
               "informado o layout da etiqueta. Por favor verifique!"
            << "LAYOUT_ETQ_CLIENTE_EXPEDICAO" << false;
        QTest::newRow("inactive customer label layout")
            << "IMPRIME_ETQ_CLIENTE_EXPEDICAO = 'P', LAYOUT_ETQ_CLIENTE_EXPEDICAO = 9"
            << "O \"Layout Etiqueta\" (9) da aba \"Expedição\" encontra-se inativo! Por favor, verifique! "
            << "LAYOUT_ETQ_CLIENTE_EXPEDICAO" << true;
        // No row is named here, so the test ends after the message and the tab.
        QTest::newRow("picking chamber") << "UTILIZA_AREA_SEPARACAO = 1, ID_CAMARA_SEPARACAO = NULL"
                                         << "Ao marcar o parâmetro \"Utiliza Área de Separação\" é "
                                            "obrigatório informar o campo \"Câmara\"."
                                         << QString() << false;
    }
    void saveChecksLeadToTheGrid() {
        QFETCH(QString, assignments);
        QFETCH(QString, message);
        QFETCH(QString, focused);
        QFETCH(bool, silentWhenFocused);
        m_f->setParameters(assignments);
        auto e = m_f->openActiveEditor(1, QStringLiteral("TabSheetExp"));
        pvtest::MessageScript messages;
        e->B_Grava->click();
        QVERIFY(!messages->shown.isEmpty());
        // The first message is the one that counts; more may follow it.
        QCOMPARE(messages->shown[0].text, message);
        QCOMPARE(e->PageControl1->currentWidget()->objectName(), QStringLiteral("TabSheetExp"));
        if (focused.isEmpty())
            return;
        // Uses grid() because choosing the tab again at this point could hide what the refused
        // save itself had selected.
        QCOMPARE(grid(*e)->currentField(), focused);
        // Saving again with the grid's current row still the one the check led to (the focus elsewhere):
        // the validation stops without repeating its message, the check before it repeats its own.
        pvtest::findNamed<QToolButton>(*e, QStringLiteral("b_Expandir"))->setFocus();
        QApplication::processEvents();
        // Makes sure of the starting point for the second save: some widget has the focus and it
        // is not inside the grid, so just the grid's current row recalls the first check.
        QVERIFY(QApplication::focusWidget() && !grid(*e)->isAncestorOf(QApplication::focusWidget()));
        messages->shown.clear();
        e->B_Grava->click();
        QCOMPARE(messages->shown.size(), silentWhenFocused ? 0 : 1);
        QVERIFY(e->isVisible());
        // The refused save must leave the layout as the data row set it: null in the missing case,
        // where the message repeats, and 9 in the inactive case, where it does not.
        QCOMPARE(m_f->stored(QStringLiteral("LAYOUT_ETQ_CLIENTE_EXPEDICAO"), 1).isNull(), !silentWhenFocused);
    }

    // A reader sees the grid but changes nothing through it.
    void readerCannotChangeTheGrid() {
        m_f->setParameters(QStringLiteral("SOLICITA_PLACA_EXPEDICAO = 0, PERMISSAO_ESTACAO_EXPEDICAO = 1"));
        // A failed check inside the callback leaves just the callback. The flag is set on its last
        // line, so it stays false if the checks stop early or never run.
        bool tested = false;
        QVERIFY(pvtest::openAsReader(*m_f, 1, QStringLiteral("TabSheetExp"), [&](pvtest::ScriptedEditor& e) {
            PropertyGrid* g = expeditionGrid(e);
            clickValue(*g, QStringLiteral("SOLICITA_PLACA_EXPEDICAO"));
            QCOMPARE(e.MainTable->asInteger(QStringLiteral("SOLICITA_PLACA_EXPEDICAO")), 0);
            g->focusField(QStringLiteral("PESO_MINIMO_EXPEDICAO"));
            // No in-place editor may open for a reader, just as for a locked row.
            QVERIFY(!g->indexWidget(g->currentIndex()));
            tested = true;
        }));
        QVERIFY(tested);
    }
};

// Provides a main() with a QApplication, which the widgets need. The moc file is included below
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestTabExpedicao)
#include "test_tabexpedicao.moc"
