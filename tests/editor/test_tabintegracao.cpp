// "Integração" through the real editor: the routing panels and monitoring layouts that follow the two
// layouts, the folder pickers, the PGR key filter, the code lookups, Safe Trace with its customers, the
// SEFAZ exempt entities and the masked web-service passwords.
#include "db/EmbeddedDriver.h"
#include "db/Values.h"
#include "editor/EditorTabs.h"
#include "editor/TF_ParametrosVendaDetalhe.h"
#include "framework/BoundWidgets.h"
#include "framework/CodeLookupField.h"
#include "framework/DesktopServices.h"
#include "framework/MultiRowTabs.h"
#include "framework/SearchPicker.h"
#include "hostdb/EmbeddedDatabase.h"
#include "parametros/ParametrosCatalog.h"
#include "support/EditorActions.h"
#include "support/EditorFixture.h"
#include "support/ScriptedEditor.h"
#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <sqlite3.h>

using pvtest::clickOn;
using pvtest::typeAndLeave;

namespace {

// shownPanels reports panels in this order, so the expected lists in the tests must follow it too:
// paths, toll and coordinates, for instance, and not coordinates before toll.
const QStringList kPanels{"pnlApiRavex",       "pnlCaminhos",    "pnlWebService",
                          "pnlDespesaPedagio", "pnlCoordenadas", "pnlCrossDocking"};

// Holds both the inner pages of the tab and the monitoring layouts nested inside one of them; each
// name is looked up under the editor's outer page control.
const char* const kPages[] = {"TS_Roteirizacao", "TS_Monitoramento", "TS_Ravex1", "TS_PathFind",
                              "TS_Trafegus",     "TS_Ravex2",        "TS_Apisul", "TS_SafeTrace",
                              "TS_Jcom",         "TS_ConsultaSefaz"};

// The tests use it for every kind of line edit, not only for code fields. The caller must pass a
// name that exists, because most callers use the result without checking it.
QLineEdit* codeEdit(QWidget& e, const QString& name) {
    return pvtest::findNamed<QLineEdit>(e, name);
}

// Chooses the list's row as the user does: the list closes up on it.
void chooseInList(QWidget& e, const QString& name, const QVariant& stored) {
    auto* list = pvtest::findNamed<QComboBox>(e, name);
    // A failed QVERIFY leaves only this helper. The calling test goes on with the failure already
    // recorded, so its later comparisons may fail as a consequence of this one.
    QVERIFY(list);
    editor::EditorTabs::reveal(list);
    // The row is found by its stored value and not by its caption. The callers pass text for the
    // monitoring and distribution lists and a double for the routing list.
    const int index = list->findData(stored);
    QVERIFY2(index >= 0, qPrintable(stored.toString()));
    list->setCurrentIndex(index);
    // QComboBox emits activated only for a choice made by the user, never for setCurrentIndex, so
    // it is emitted by hand. Without it the column could change while the layout rule is never
    // run.
    emit list->activated(index);
}

// The folder dialog as the tests answer it: the start folder asked for is kept.
struct ScriptedFolder {
    // The installed function keeps a pointer to this object, so the object must stay where it is
    // and live as long as the function is installed. A copy would still record into the original.
    ScriptedFolder() {
        framework::setFolderChooser([this](const QString& start, QWidget*) {
            starts << start;
            return answer;
        });
    }
    // An empty function takes the place of the one that refers to this object, so no later folder
    // choice can reach a destroyed script.
    ~ScriptedFolder() { framework::setFolderChooser({}); }
    // One entry is added for each opening of the dialog, so the size tells how often it was asked
    // for and the last entry where it started.
    QStringList starts;
    // An empty answer stands for a cancelled dialog, which is also the state a new script starts
    // in.
    QString answer;
};

// The database refuses every change of the table while alive.
class RefusedUpdates {
public:
    // The cast is unchecked: the connection must run on the embedded driver, or the handle is
    // meaningless. The trigger name is fixed, so only one of these objects can be alive on a
    // connection at a time.
    RefusedUpdates(db::Connection& c, const char* table)
        : m_db(static_cast<db::EmbeddedDriver*>(c.driver())->database()->handle()) {
        // A TEMP trigger belongs to this connection and is not written to the database file. It
        // fires on UPDATE only, and RAISE(ABORT) undoes the failing statement while earlier ones
        // stand. The table name is pasted into the text, so it must be a plain identifier.
        const QByteArray sql = QByteArray("CREATE TEMP TRIGGER TEST_REFUSE BEFORE UPDATE ON ") + table +
                               " BEGIN SELECT RAISE(ABORT, 'alteração recusada'); END";
        sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, nullptr);
    }
    // IF EXISTS keeps this quiet when there is no trigger to drop. The connection must still be
    // open here, which holds because the tests keep the object as a local and the fixture goes
    // only in cleanup.
    ~RefusedUpdates() { sqlite3_exec(m_db, "DROP TRIGGER IF EXISTS TEST_REFUSE", nullptr, nullptr, nullptr); }

private:
    // Borrowed from the connection's driver and never closed here.
    sqlite3* m_db;
};

} // namespace

// Each test sets parameters in the fixture's database, opens a real editor on this tab, works its
// controls by name, and then compares the widgets, the editor's row and what is stored. The order
// matters: parameters have to be set before the editor opens, because the row is read in at that
// point. Qt Test calls init and cleanup around every data row as well, so no row sees the changes
// of another.
class TestTabIntegracao : public QObject {
    Q_OBJECT
    std::unique_ptr<pvtest::EditorFixture> m_f;

    // The returned pointer owns the editor. Tests that need a message script or changed parameters
    // create them first, so that they are in place while the editor opens.
    std::unique_ptr<TF_ParametrosVendaDetalhe> openEditor(int company = 1) {
        return m_f->openActiveEditor(company, QStringLiteral("TS_Integracao"));
    }
    // Asks the database and not the editor's row, which lets a test tell a value already written
    // from one still being edited.
    QVariant scalar(const QString& sql) { return m_f->scalar(sql); }
    static QStringList shownPanels(QWidget& e) {
        QStringList out;
        // isHidden looks at the panel's own flag alone. isVisible would also be false for a panel
        // whose page is not the selected one, and the result would then depend on which page is
        // open.
        for (const QString& name : kPanels)
            if (!pvtest::findNamed(e, name)->isHidden())
                out << name;
        return out;
    }
    static QStringList shownLayoutTabs(QWidget& e) {
        // The tabs are named by their pages' object names, so a changed caption does not disturb
        // the expected lists.
        auto* tabs = pvtest::findNamed<QTabWidget>(e, QStringLiteral("pgcLayoutIntegracao"));
        QStringList out;
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->isTabVisible(i))
                out << tabs->widget(i)->objectName();
        // The strip of captions shows the same tabs.
        QStringList captions, buttons;
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->isTabVisible(i))
                captions << tabs->tabText(i);
        // The strip is a separate widget with its own buttons, so hiding a tab does not prove that
        // its button went too. The texts are compared in order, which also catches a button in the
        // wrong place.
        for (const QToolButton* b : framework::multiRowTabBar(tabs)->findChildren<QToolButton*>())
            if (!b->isHidden())
                buttons << b->text();
        // A mismatch is added as an extra entry instead of being asserted here. With one tab
        // visible and two buttons left, the result has two entries, so the caller's comparison
        // with a single name fails and prints the strip's captions.
        if (captions != buttons)
            out << QStringLiteral("strip: ") + buttons.join(QLatin1Char(','));
        return out;
    }
    // The import path's caption, edit and button: 1 all shown, 0 all hidden, -1 mixed.
    static int importShown(QWidget& e) {
        int shown = 0;
        for (const char* name : {"lblCaminhoImportacao", "edtCaminhoImportacao", "btnCaminhoImportacao"})
            shown += pvtest::findNamed(e, QString::fromLatin1(name))->isHidden() ? 0 : 1;
        // Callers compare the result with 0 or 1, so a trio of which only one or two parts are
        // shown gives -1 and fails against either expectation.
        return shown == 3 ? 1 : shown == 0 ? 0 : -1;
    }

private slots:
    // Runs before every test function and every data row, so a row always starts from a newly
    // built fixture.
    void init() { m_f = std::make_unique<pvtest::EditorFixture>(); }
    // Runs after the test's locals are gone, so no editor or trigger outlives the fixture it was
    // made on.
    void cleanup() { m_f.reset(); }

    void designedControlsReplaceTheStandIns() {
        auto e = openEditor();
        for (const char* page : kPages)
            for (auto* w : editor::EditorTabs::page(e->PageControl1, QString::fromLatin1(page))
                               ->findChildren<QWidget*>())
                QVERIFY2(!w->objectName().startsWith(QLatin1String("Catalogue_")),
                         qPrintable(w->objectName()));
        QVERIFY(pvtest::findNamed<QTabWidget>(*e, QStringLiteral("pgcLayoutIntegracao")));
        // Each radio group stores its letters.
        const struct {
            // captions and stored run in parallel: entry i of one belongs to entry i of the other.
            // In rgFiltroPedido, button 1 is "Data de Emissão" and stores "E".
            const char* group;
            const char* column;
            QStringList captions;
            QStringList stored;
        } radios[] = {
            {"rgRoteirizarPedidos", "ROTEIRIZAR_PEDIDOS", {"Faturados", "Aprovados"}, {"F", "A"}},
            {"rgFiltroPedido",
             "ROTEIRIZAR_PEDIDOS_FILTRO",
             {"Data de Faturamento", "Data de Emissão", "Data de Entrega"},
             {"F", "E", "T"}},
            {"rgIntegracaoClienteJcom",
             "INTEGRACAO_CLIENTE_JCOM",
             {"Integrar direto na Entidade", "Gerar Pré-Cadastro de Cliente"},
             {"E", "P"}},
        };
        for (const auto& r : radios) {
            auto* group = pvtest::findNamed<framework::DBRadioGroup>(*e, QString::fromLatin1(r.group));
            QVERIFY2(group, r.group);
            // The counts are compared first because the loop uses the group's index on both
            // expected lists; an extra button would otherwise read past their ends.
            QCOMPARE(group->count(), int(r.captions.size()));
            for (int i = 0; i < group->count(); ++i) {
                QCOMPARE(group->button(i)->text(), r.captions[i]);
                // Selecting an item must write the column at once, with no change of focus, since
                // the column is read on the next line.
                group->setItemIndex(i);
                QCOMPARE(e->MainTable->asString(QString::fromLatin1(r.column)), r.stored[i]);
            }
        }
    }

    // Every setting of the tab is found on its designed control, on its page and inner page.
    void everySettingOfTheTabIsFocusedOnItsDesignedControl() {
        // Declared before the editor, so it takes the messages shown while the editor opens and is
        // destroyed after it. The same order is used throughout the tests.
        pvtest::MessageScript messages;
        auto e = openEditor();
        QStringList seen;
        // The expected columns come from the catalogue, so a setting added to this tab there is
        // checked without a change here.
        for (const parametros::StoredColumn& c : parametros::ParametrosCatalog::instance().stored()) {
            if (!c.tab.startsWith(QStringLiteral("Integração")) ||
                c.tab.contains(QStringLiteral("Pré Cadastro")) || c.tab.contains(QStringLiteral("Multi CTe")))
                continue;
            // Goes back to the first outer page each time, so that focusBoundControl has to open
            // the right page itself and cannot profit from the page the previous column left open.
            e->PageControl1->setCurrentIndex(0);
            QWidget* control = e->focusBoundControl(c.name);
            QVERIFY2(control, qPrintable(c.name));
            QVERIFY2(!control->objectName().startsWith(QLatin1String("Catalogue_")), qPrintable(c.name));
            // Where two controls are bound to one column, the second carries this mark. The focus
            // has to land on the unmarked one; for ID_API_RAVEX that is edtIdApiRavex and not
            // edtApiRavex2.
            QVERIFY2(!control->property("sharesColumn").toBool(), qPrintable(c.name));
            QVERIFY2(messages->shown.isEmpty(), qPrintable(c.name));
            seen << c.name;
        }
        // Keeps the loop above from passing while checking nothing: if the catalogue's tab names
        // no longer matched the filter, every column would be skipped and these five would be
        // absent.
        for (const char* column : {"ID_TIPO_DESPESA_PEDAGIO", "ID_API_RAVEX", "CODIGO_PGR_PADRAO",
                                   "SENHA_SAFE_TRACE", "CONSULTAR_SEFAZ_FAT_ORIGINACAO"})
            QVERIFY2(seen.contains(QString::fromLatin1(column)), column);
        // The toll expense is focused on its code edit, on the routing page.
        e->PageControl1->setCurrentIndex(0);
        // The column holds the expense's sequence number while the edit shows its code, so finding
        // the control by column has to lead to the code edit.
        QCOMPARE(e->focusBoundControl(QStringLiteral("ID_TIPO_DESPESA_PEDAGIO")),
                 codeEdit(*e, QStringLiteral("edtDespesaPedagio")));
        auto* inner = pvtest::findNamed<QTabWidget>(*e, QStringLiteral("PageControl8"));
        QCOMPARE(inner->currentWidget()->objectName(), QStringLiteral("TS_Roteirizacao"));
        // The Trafegus PGR code selects the monitoring page and its Trafegus layout.
        e->focusBoundControl(QStringLiteral("CODIGO_PGR_PADRAO"));
        QCOMPARE(inner->currentWidget()->objectName(), QStringLiteral("TS_Monitoramento"));
        QCOMPARE(pvtest::findNamed<QTabWidget>(*e, QStringLiteral("pgcLayoutIntegracao"))
                     ->currentWidget()
                     ->objectName(),
                 QStringLiteral("TS_Trafegus"));
    }

    void fixedListsShowTheirRowsInOrder_data() {
        // Qt Test calls the _data function first and then runs the function of the same name once
        // per row; the column names here must match those given to QFETCH.
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("routing") << "cbxLayoutIntegracao"
                                 << QStringList{"Roteirizador", "Roteirizador Visilog", "Pathfind",
                                                "Ravex 2.0", "Roadnet"}
                                 << QStringList{"1", "2", "3", "4", "5"};
        // The monitoring rows are combined without duplicates, which orders them by code.
        QTest::newRow("monitoring") << "cmbLayoutIntegracao"
                                    << QStringList{"Apisul", "PATHFIND", "RAVEX 1.0", "TRAFEGUS", "Ravex 2.0"}
                                    << QStringList{"A", "P", "R", "T", "X"};
        QTest::newRow("monitoring kind")
            << "cmbDistribuicao"
            << QStringList{"Distribuição", "Distribuição com gerenciamento de risco", "Transfência",
                           "Transferência com gerenciamento de risco", "Apenas gerenciamento de risco"}
            << QStringList{"DIS", "DRI", "TRF", "TRI", "GRI"};
    }
    void fixedListsShowTheirRowsInOrder() {
        QFETCH(QString, list);
        QFETCH(QStringList, captions);
        QFETCH(QStringList, stored);
        auto e = openEditor();
        auto* combo = pvtest::findNamed<QComboBox>(*e, list);
        QVERIFY(combo);
        QStringList shown, values;
        for (int i = 0; i < combo->count(); ++i) {
            shown << combo->itemText(i);
            // Item data may be a number or text, so it is turned into text before the comparison;
            // a routing code and a monitoring letter can then share one expected type.
            values << db::valueToText(combo->itemData(i));
        }
        QCOMPARE(shown, captions);
        QCOMPARE(values, stored);
    }

    // Rule L as the row is read in and as either list closes up: one monitoring tab, the routing panels
    // that fit, and the import path under Ravex 1.0.
    void layoutRule_data() {
        // The routing code alone decides the panels: 1 shows the paths, 2 adds the web service, 3
        // adds toll and coordinates, 5 adds cross-docking, and 4 replaces everything with the API
        // panel. The monitoring letter alone decides the tab. Only the import path depends on
        // both.
        QTest::addColumn<QString>("monitoring");
        QTest::addColumn<int>("routing"); // 0: null
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QStringList>("panels");
        QTest::addColumn<bool>("import");
        const QString paths = QStringLiteral("pnlCaminhos");
        QTest::newRow("R 1") << "R" << 1 << "TS_Ravex1" << QStringList{paths} << true;
        QTest::newRow("R 2") << "R" << 2 << "TS_Ravex1" << QStringList{paths, "pnlWebService"} << false;
        QTest::newRow("R 3") << "R" << 3 << "TS_Ravex1"
                             << QStringList{paths, "pnlDespesaPedagio", "pnlCoordenadas"} << false;
        QTest::newRow("R 4") << "R" << 4 << "TS_Ravex1" << QStringList{"pnlApiRavex"} << false;
        QTest::newRow("R 5") << "R" << 5 << "TS_Ravex1" << QStringList{paths, "pnlCrossDocking"} << false;
        // A null routing layout shows the same panels as 1, yet the import path is hidden, because
        // under 'R' only the value 1 shows it.
        QTest::newRow("R null") << "R" << 0 << "TS_Ravex1" << QStringList{paths} << false;
        // Other monitoring layouts leave the import path as it was shown (the page starts with it).
        QTest::newRow("P 3") << "P" << 3 << "TS_PathFind"
                             << QStringList{paths, "pnlDespesaPedagio", "pnlCoordenadas"} << true;
        QTest::newRow("T 2") << "T" << 2 << "TS_Trafegus" << QStringList{paths, "pnlWebService"} << true;
        QTest::newRow("X 4") << "X" << 4 << "TS_Ravex2" << QStringList{"pnlApiRavex"} << true;
        QTest::newRow("A 5") << "A" << 5 << "TS_Apisul" << QStringList{paths, "pnlCrossDocking"} << true;
    }
    void layoutRule() {
        QFETCH(QString, monitoring);
        QFETCH(int, routing);
        QFETCH(QString, tab);
        QFETCH(QStringList, panels);
        QFETCH(bool, import);
        // Zero is how the data table writes a null, so it has to become the SQL word and not the
        // number.
        const QString routingSql = routing == 0 ? QStringLiteral("NULL") : QString::number(routing);
        {
            // As the row is read in.
            m_f->setParameters(QStringLiteral("LAYOUT_INTEGRACAO = '%1', LAYOUT_EXPORTACAO_DADOS = %2")
                                   .arg(monitoring, routingSql));
            // The inner block destroys this editor before the second part changes the parameters
            // and opens another one.
            auto e = openEditor();
            QCOMPARE(shownLayoutTabs(*e), QStringList{tab});
            QCOMPARE(shownPanels(*e), panels);
            // The bool becomes 0 or 1, the two clear results of importShown.
            QCOMPARE(importShown(*e), int(import));
            QVERIFY(!pvtest::findNamed(*e, QStringLiteral("pnlRoteirizacao"))->isHidden());
            // The panel around the import path stays shown even when the path is not: its caption,
            // edit and button are hidden one by one. That is why importShown looks at the three
            // controls and not at their panel.
            QVERIFY(!pvtest::findNamed(*e, QStringLiteral("pnlCaminhoImportacao"))->isHidden());
        }
        // The routing list holds only the codes 1 to 5, so a null cannot be chosen in it and has
        // no second part.
        if (routing == 0)
            return;
        // As the lists close up, from a row on the other layouts.
        m_f->setParameters(
            QStringLiteral("LAYOUT_INTEGRACAO = '%1', LAYOUT_EXPORTACAO_DADOS = %2")
                .arg(monitoring == QLatin1String("A") ? QStringLiteral("R") : QStringLiteral("A"),
                     QString::number(routing == 1 ? 5 : 1)));
        auto e = openEditor();
        chooseInList(*e, QStringLiteral("cmbLayoutIntegracao"), monitoring);
        QCOMPARE(shownLayoutTabs(*e), QStringList{tab});
        // In row "R 2" the choice of 'R' first shows the import path, because routing is still 1,
        // and this second choice hides it again. The checks below therefore judge the state after
        // both lists.
        chooseInList(*e, QStringLiteral("cbxLayoutIntegracao"), double(routing));
        QCOMPARE(e->MainTable->asInteger(QStringLiteral("LAYOUT_EXPORTACAO_DADOS")), routing);
        QCOMPARE(shownPanels(*e), panels);
        // The other letters leave the import path alone, so its state would only reflect the
        // starting row. layoutRuleKeepsWhatItDoesNotDecide checks that case.
        if (monitoring == QLatin1String("R"))
            QCOMPARE(importShown(*e), int(import));
    }

    // Under a layout other than Ravex 1.0 the import path keeps its state; an unknown monitoring layout
    // leaves the tabs as they were.
    void layoutRuleKeepsWhatItDoesNotDecide() {
        // 'R' with 2 hides the import path, which gives a state that differs from the one a page
        // starts with. Keeping it can then be told apart from resetting it.
        m_f->setParameters(QStringLiteral("LAYOUT_INTEGRACAO = 'R', LAYOUT_EXPORTACAO_DADOS = 2"));
        auto e = openEditor();
        QCOMPARE(importShown(*e), 0);
        chooseInList(*e, QStringLiteral("cmbLayoutIntegracao"), QStringLiteral("P"));
        chooseInList(*e, QStringLiteral("cbxLayoutIntegracao"), 1.0);
        QCOMPARE(importShown(*e), 0); // P: step 2 does not apply
        // Routing is already 1 from the step before, so returning to 'R' is enough to make the
        // rule decide again and show the path.
        chooseInList(*e, QStringLiteral("cmbLayoutIntegracao"), QStringLiteral("R"));
        QCOMPARE(importShown(*e), 1);
        chooseInList(*e, QStringLiteral("cmbLayoutIntegracao"), QStringLiteral("T"));
        // Under 'R' the value 3 would hide the import path. Under 'T' it does not, which proves
        // the kept state in the other direction.
        chooseInList(*e, QStringLiteral("cbxLayoutIntegracao"), 3.0);
        QCOMPARE(importShown(*e), 1);
        // 'Z' is no code of the monitoring list, so it is written straight to the column. Writing
        // it does not move the tabs, so a list is closed up next to give the rule its chance.
        e->MainTable->setValue(QStringLiteral("LAYOUT_INTEGRACAO"), QStringLiteral("Z"));
        chooseInList(*e, QStringLiteral("cmbDistribuicao"), QStringLiteral("TRF"));
        QCOMPARE(shownLayoutTabs(*e), QStringList{"TS_Trafegus"});
        e->MainTable->clearValue(QStringLiteral("LAYOUT_INTEGRACAO"));
        // The handler is called directly, so the rule meets a null monitoring layout without any
        // list choosing a new value first.
        e->cbxLayoutIntegracaoCloseUp();
        QCOMPARE(shownLayoutTabs(*e), QStringList{"TS_Trafegus"});
        // Showing the monitoring page runs the rule too.
        e->MainTable->setValue(QStringLiteral("LAYOUT_INTEGRACAO"), QStringLiteral("A"));
        // Leaves the monitoring page first, because showing a page that is already current changes
        // nothing. The tabs must still be those of 'T' here, although the column already says 'A'.
        pvtest::findNamed<QTabWidget>(*e, QStringLiteral("PageControl8"))->setCurrentIndex(0);
        QCOMPARE(shownLayoutTabs(*e), QStringList{"TS_Trafegus"});
        editor::EditorTabs::reveal(pvtest::findNamed(*e, QStringLiteral("cmbLayoutIntegracao")));
        QCOMPARE(shownLayoutTabs(*e), QStringList{"TS_Apisul"});
    }

    // The freight-modality list of "Faturamento" runs the layout rule as it closes up.
    void freightModalityListRunsTheLayoutRule() {
        m_f->setParameters(QStringLiteral("LAYOUT_INTEGRACAO = 'R', LAYOUT_EXPORTACAO_DADOS = 3"));
        auto e = openEditor();
        QCOMPARE(shownPanels(*e), (QStringList{"pnlCaminhos", "pnlDespesaPedagio", "pnlCoordenadas"}));
        // Both columns are written behind the lists' backs, so the widgets and the row disagree
        // until something runs the rule.
        e->MainTable->setValue(QStringLiteral("LAYOUT_INTEGRACAO"), QStringLiteral("X"));
        e->MainTable->setValue(QStringLiteral("LAYOUT_EXPORTACAO_DADOS"), 4);
        QCOMPARE(shownLayoutTabs(*e), QStringList{"TS_Ravex1"}); // not yet: no list closed up
        editor::EditorTabs::reveal(
            editor::EditorTabs::page(e->PageControl1, QStringLiteral("TS_FreteFaturamentoGeral")));
        // Handles the events still pending from the change of page before the list is looked up
        // and counted.
        QApplication::processEvents();
        auto* modality = pvtest::findNamed<QComboBox>(*e, QStringLiteral("dblkModalidadeFrete"));
        QVERIFY(modality);
        QVERIFY(modality->count() > 0);
        // Only the signal is sent and the selection stays as it is: the rule has to react to the
        // list closing up, whatever was chosen in it.
        emit modality->activated(0);
        QCOMPARE(shownLayoutTabs(*e), QStringList{"TS_Ravex2"});
        QCOMPARE(shownPanels(*e), QStringList{"pnlApiRavex"});
    }

    void aNewRowStartsOnTheFirstRoutingLayout() {
        // Company 0 opens the editor on a new row, which the next line confirms by its Insert
        // state.
        auto e = m_f->openEditor(0);
        QCOMPARE(e->MainTable->state(), db::RecordState::Insert);
        QCOMPARE(e->MainTable->asInteger(QStringLiteral("LAYOUT_EXPORTACAO_DADOS")), 1);
        editor::EditorTabs::reveal(
            editor::EditorTabs::page(e->PageControl1, QStringLiteral("TS_Integracao")));
        QApplication::processEvents();
        QCOMPARE(pvtest::findNamed<QComboBox>(*e, QStringLiteral("cbxLayoutIntegracao"))->currentText(),
                 QStringLiteral("Roteirizador"));
        // A new row has to look like a stored one with 'R' and 1: this single tab, with the import
        // path shown.
        QCOMPARE(shownLayoutTabs(*e), QStringList{"TS_Ravex1"});
        QCOMPARE(importShown(*e), 1);
    }

    // P: a folder is chosen only while the row is being changed; the start folder is the edit's when it
    // exists, the program's otherwise.
    void folderPickers_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("column");
        QTest::newRow("routing export") << "btnCaminhoExportacao"
                                        << "CAMINHO_GRAVACAO_ARQUIVO_EXP";
        QTest::newRow("routing import") << "btnCaminhoImportacao"
                                        << "CAMINHO_IMP_PED_ROTEIRIZADOR";
        QTest::newRow("ravex export") << "btnCaminhoExportacaoXml"
                                      << "CAMINHO_EXPORTACAO_XML";
    }
    void folderPickers() {
        QFETCH(QString, button);
        QFETCH(QString, column);
        QTemporaryDir existing;
        QVERIFY(existing.isValid());
        // 'R' with 1 is the combination that shows the import path, and its tab also holds the XML
        // export button, so one setting serves all three rows. The path is one that does not
        // exist, to force the fallback folder.
        m_f->setParameters(QStringLiteral("LAYOUT_INTEGRACAO = 'R', LAYOUT_EXPORTACAO_DADOS = 1, %1 = '%2'")
                               .arg(column, QStringLiteral("/nao/existe/pasta")));
        pvtest::MessageScript messages;
        auto e = openEditor();
        db::RecordSet& t = *e->MainTable;
        const QString program = QCoreApplication::applicationDirPath();
        ScriptedFolder folder;
        // A folder that does not exist: the program's; cancelling changes nothing.
        clickOn(*e, button);
        QCOMPARE(folder.starts, QStringList{program});
        QCOMPARE(t.asString(column), QStringLiteral("/nao/existe/pasta"));
        // A folder chosen is stored and then starts the next choice.
        folder.answer = existing.path();
        clickOn(*e, button);
        // The path is stored with the platform's own separators, so the expected value is
        // converted in the same way. On Windows the two spellings differ.
        QCOMPARE(t.asString(column), QDir::toNativeSeparators(existing.path()));
        folder.answer.clear();
        // Cancelled again on purpose: only the start folder matters here, and the stored path must
        // survive for it to be the existing one.
        clickOn(*e, button);
        QCOMPARE(folder.starts.last(), QDir::toNativeSeparators(existing.path()));
        // Empty: the program's folder.
        t.clearValue(column);
        clickOn(*e, button);
        QCOMPARE(folder.starts.last(), program);
        // The edit is never typed in.
        auto* edit = qobject_cast<QLineEdit*>(framework::findBoundControl(e.get(), column));
        QVERIFY(edit->isReadOnly());
        // Not being changed: the button does nothing.
        t.cancel();
        const int asked = folder.starts.size();
        // A real answer is set, so if the button did open the dialog, both the count and the
        // column would show it.
        folder.answer = existing.path();
        clickOn(*e, button);
        QCOMPARE(folder.starts.size(), asked);
        QCOMPARE(t.asString(column), QStringLiteral("/nao/existe/pasta"));
        QVERIFY(messages->shown.isEmpty());
    }

    // Any key in the Ravex export path opens the dialog.
    void aKeyInTheRavexPathOpensTheDialog() {
        auto e = openEditor();
        ScriptedFolder folder;
        QTemporaryDir chosen;
        folder.answer = chosen.path();
        // The key has to reach a focused edit, so the page is revealed before the focus is set.
        auto* edit = codeEdit(*e, QStringLiteral("edtCaminhoExportacaoXml"));
        editor::EditorTabs::reveal(edit);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A);
        // One key press must open the dialog exactly once, and the letter must not end up in the
        // path, which the next check would show.
        QCOMPARE(folder.starts.size(), 1);
        QCOMPARE(e->MainTable->asString(QStringLiteral("CAMINHO_EXPORTACAO_XML")),
                 QDir::toNativeSeparators(chosen.path()));
    }

    // K: only digits, Backspace and the clipboard keys.
    void pgrCodeTakesOnlyDigits() {
        // The column starts null, so the edit is empty and the text below consists of typed
        // characters alone.
        m_f->setParameters(QStringLiteral("LAYOUT_INTEGRACAO = 'T', CODIGO_PGR_PADRAO = NULL"));
        auto e = openEditor();
        auto* edit = codeEdit(*e, QStringLiteral("edtCodigoPgrPadrao"));
        editor::EditorTabs::reveal(edit);
        edit->setFocus();
        // Of the ten characters only 1, 2, 3 and 4 pass; letters, the hyphen, the blank and the
        // point are dropped one by one without stopping the rest.
        QTest::keyClicks(edit, QStringLiteral("a1b2-3 x.4"));
        QCOMPARE(edit->text(), QStringLiteral("1234"));
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(edit->text(), QStringLiteral("123"));
        QApplication::clipboard()->setText(QStringLiteral("789"));
        // The cursor stands at the end after the Backspace, so the pasted 789 follows 123. The
        // clipboard is filled by the test, so the result does not depend on what it held before.
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->text(), QStringLiteral("123789"));
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("123789"));
        // Selects the first three characters, so cutting 123 out of 123789 leaves 789.
        edit->setSelection(0, 3);
        QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(edit->text(), QStringLiteral("789"));
        // Leaving the edit is what carries its text to the row, so the column is read only after
        // this.
        edit->clearFocus();
        QCOMPARE(e->MainTable->asString(QStringLiteral("CODIGO_PGR_PADRAO")), QStringLiteral("789"));
    }

    void lookupsSearchWithTheirStatements_data() {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("defaultOperator");
        // The statements are compared character by character, including the two blanks before
        // ORDER BY and the one at the end. Tidying the spacing in the program would fail these
        // rows.
        const QString api = QStringLiteral("SELECT ID_INTEGRACAO_API \"Código\", NOME \"Nome\" FROM "
                                           "VORDA_MAT.INTEGRACAO_API  ORDER BY NOME ");
        QTest::newRow("routing api") << "LAYOUT_EXPORTACAO_DADOS = 4"
                                     << "edtIdApiRavex_Pesquisa" << api << 1;
        QTest::newRow("pathfind") << "LAYOUT_INTEGRACAO = 'P'"
                                  << "edtApiPathFind_Pesquisa" << api << 1;
        QTest::newRow("trafegus") << "LAYOUT_INTEGRACAO = 'T'"
                                  << "edtApiTrafegus_Pesquisa" << api << 1;
        QTest::newRow("ravex 2.0") << "LAYOUT_INTEGRACAO = 'X'"
                                   << "edtApiRavex2_Pesquisa" << api << 1;
        QTest::newRow("apisul") << "LAYOUT_INTEGRACAO = 'A'"
                                << "edtApiApisul_Pesquisa" << api << 1;
        QTest::newRow("toll") << "LAYOUT_EXPORTACAO_DADOS = 3"
                              << "edtDespesaPedagio_Pesquisa"
                              << "SELECT codigo_despesa \"Código\", descricao \"Descrição\" FROM "
                                 "vorda_fro.tipo_despesa WHERE tipo_despesa = 'C' ORDER BY codigo_despesa"
                              << 2;
        // The tick must be on for this row: with it off, the search button is disabled and the
        // click would open nothing.
        QTest::newRow("auto text") << "INTEGRA_SAFE_TRACE = 1"
                                   << "edtAutoTextoSafeTrace_Pesquisa"
                                   << "SELECT ATXT.ID_AUTO_TEXTO \"Código\", ATXT.NOME  \"Descrição\", "
                                      "ATXT.ASSUNTO \"Assunto\" FROM VORDA.AUTO_TEXTO ATXT WHERE "
                                      "ATXT.ID_PROCESSO_NOTIFICACAO = 7 ORDER BY ATXT.ID_AUTO_TEXTO ASC"
                                   << 2;
    }
    void lookupsSearchWithTheirStatements() {
        QFETCH(QString, settings);
        QFETCH(QString, button);
        QFETCH(QString, sql);
        QFETCH(int, defaultOperator);
        // The settings bring up the layout that holds the field, so each row works on a panel or
        // tab that is shown.
        m_f->setParameters(settings);
        pvtest::MessageScript messages;
        auto e = openEditor();
        {
            // Cancelled: nothing changes.
            framework::ScriptedSearch search;
            search.cancel();
            // The column is asked of the field that owns the button, so the data rows need not
            // name it and the check follows the binding really in use.
            const QVariant before = e->MainTable->value(
                framework::CodeLookupField::owning(pvtest::findNamed(*e, button))->settings().codeColumn);
            clickOn(*e, button);
            QCOMPARE(search.searches().size(), 1);
            QCOMPARE(search.searches()[0].sql, sql);
            QCOMPARE(search.searches()[0].resultField, 1);
            QCOMPARE(search.searches()[0].defaultOperator, defaultOperator);
            QCOMPARE(search.searches()[0].defaultField, 2);
            QCOMPARE(search.searches()[0].style, pgWordSearch);
            QCOMPARE(
                e->MainTable->value(
                    framework::CodeLookupField::owning(pvtest::findNamed(*e, button))->settings().codeColumn),
                before);
        }
        // A pick fills the code and runs the exit at once.
        framework::ScriptedSearch search;
        // The first row must always be acceptable: the toll statement lists only type 'C' and the
        // auto text one only process 7, which the exit checks ask for too. That is why no message
        // may appear below.
        search.pickRow(0);
        auto* field = framework::CodeLookupField::owning(pvtest::findNamed(*e, button));
        clickOn(*e, button);
        QVERIFY(!e->MainTable->isNull(field->settings().codeColumn));
        QVERIFY(!field->edit()->text().isEmpty());
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->shown.value(0).text));
    }

    // F3 opens the search only where the field has it.
    void f3OpensTheSearchWhereTheFieldHasIt_data() {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<bool>("opens");
        QTest::newRow("routing api") << "LAYOUT_EXPORTACAO_DADOS = 4"
                                     << "edtIdApiRavex" << false;
        QTest::newRow("pathfind") << "LAYOUT_INTEGRACAO = 'P'"
                                  << "edtApiPathFind" << true;
        QTest::newRow("trafegus") << "LAYOUT_INTEGRACAO = 'T'"
                                  << "edtApiTrafegus" << true;
        QTest::newRow("ravex 2.0") << "LAYOUT_INTEGRACAO = 'X'"
                                   << "edtApiRavex2" << false;
        QTest::newRow("apisul") << "LAYOUT_INTEGRACAO = 'A'"
                                << "edtApiApisul" << false;
        QTest::newRow("toll") << "LAYOUT_EXPORTACAO_DADOS = 3"
                              << "edtDespesaPedagio" << true;
        QTest::newRow("auto text") << "INTEGRA_SAFE_TRACE = 1"
                                   << "edtAutoTextoSafeTrace" << true;
    }
    void f3OpensTheSearchWhereTheFieldHasIt() {
        QFETCH(QString, settings);
        QFETCH(QString, edit);
        QFETCH(bool, opens);
        m_f->setParameters(settings);
        auto e = openEditor();
        framework::ScriptedSearch search;
        // A cancelled answer lets the search return at once where F3 does open it; where it does
        // not, the script simply records nothing.
        search.cancel();
        auto* w = codeEdit(*e, edit);
        editor::EditorTabs::reveal(w);
        w->setFocus();
        QTest::keyClick(w, Qt::Key_F3);
        // The count is exact, so a key handled twice fails as well as a key that is ignored.
        QCOMPARE(search.searches().size(), opens ? 1 : 0);
    }

    // A0: an id names its API, an unknown id names none without a message, a cleared id keeps the name.
    void apiIdsNameTheirApi_data() {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("description");
        QTest::newRow("pathfind") << "LAYOUT_INTEGRACAO = 'P'"
                                  << "edtApiPathFind"
                                  << "DSC_API_CARGA_PATHFIND";
        QTest::newRow("trafegus") << "LAYOUT_INTEGRACAO = 'T'"
                                  << "edtApiTrafegus"
                                  << "DSC_API_CARGA_TRAFEGUS";
        QTest::newRow("apisul") << "LAYOUT_INTEGRACAO = 'A'"
                                << "edtApiApisul"
                                << "DSC_API_APISUL";
    }
    void apiIdsNameTheirApi() {
        QFETCH(QString, settings);
        QFETCH(QString, edit);
        QFETCH(QString, description);
        m_f->setParameters(settings);
        pvtest::MessageScript messages;
        auto e = openEditor();
        db::RecordSet& t = *e->MainTable;
        auto* w = codeEdit(*e, edit);
        // The label and the description column are checked separately: one is what the user sees,
        // the other what the row carries.
        auto* label = pvtest::findNamed<QLabel>(*e, edit + QStringLiteral("_Descricao"));
        typeAndLeave(w, QStringLiteral("1"));
        QCOMPARE(t.asString(description), QStringLiteral("SMS Zenvia"));
        QCOMPARE(label->text(), QStringLiteral("SMS Zenvia"));
        typeAndLeave(w, QString());
        // The edit's dataField property names its column, which saves a further column in the data
        // table.
        QVERIFY(t.isNull(w->property("dataField").toString()));
        QCOMPARE(t.asString(description), QStringLiteral("SMS Zenvia"));
        typeAndLeave(w, QStringLiteral("999"));
        // An unknown id empties the name but is itself kept in the row, as the next line shows
        // with 999. Nothing refuses it here, unlike the toll and auto text codes.
        QVERIFY(t.isNull(description));
        QCOMPARE(t.asInteger(w->property("dataField").toString()), 999);
        QVERIFY(messages->shown.isEmpty());
        // Not a number: only its digits are taken, and the search statement stays as it is.
        typeAndLeave(w, QStringLiteral("2 OR 1=1"));
        // Of "2 OR 1=1" the digits 2, 1 and 1 remain, so the field holds the number 211.
        QCOMPARE(w->text(), QStringLiteral("211"));
        QCOMPARE(t.asInteger(w->property("dataField").toString()), 211);
        framework::ScriptedSearch search;
        search.cancel();
        clickOn(*e, edit + QStringLiteral("_Pesquisa"));
        QCOMPARE(search.searches().size(), 1);
        QCOMPARE(search.searches()[0].sql,
                 QStringLiteral("SELECT ID_INTEGRACAO_API \"Código\", NOME \"Nome\" FROM "
                                "VORDA_MAT.INTEGRACAO_API  ORDER BY NOME "));
    }

    // The Ravex API id has no name column: the name is shown beside both of its fields, the Trafegus
    // name stays the Trafegus API's; both fields show the same id.
    void ravexApiShowsItsOwnName() {
        // 'X' and 4 show both places where the same id is edited. The third id differs from it, so
        // a name written to the wrong column would be noticed.
        m_f->setParameters(
            QStringLiteral("LAYOUT_INTEGRACAO = 'X', LAYOUT_EXPORTACAO_DADOS = 4, ID_API_RAVEX = 6, "
                           "ID_API_CARGA_TRAFEGUS = 4"));
        pvtest::MessageScript messages;
        auto e = openEditor();
        db::RecordSet& t = *e->MainTable;
        auto* routing = codeEdit(*e, QStringLiteral("edtIdApiRavex"));
        auto* ravex2 = codeEdit(*e, QStringLiteral("edtApiRavex2"));
        auto* name1 = pvtest::findNamed<QLabel>(*e, QStringLiteral("lblApiRavex"));
        auto* name2 = pvtest::findNamed<QLabel>(*e, QStringLiteral("lblApiRavex2"));
        QCOMPARE(name1->text(), QStringLiteral("Ravex Roteirização"));
        QCOMPARE(name2->text(), QStringLiteral("Ravex Roteirização"));
        QCOMPARE(t.asString(QStringLiteral("DSC_API_CARGA_TRAFEGUS")),
                 QStringLiteral("Trafegus Gerenciamento de Risco"));
        // The second field bound to the column bears the mark; the one on the routing page stays
        // the column's main control.
        QVERIFY(ravex2->property("sharesColumn").toBool());
        QVERIFY(!routing->property("sharesColumn").toBool());
        // Typed into the marked field, the id has to reach the row, the other edit and both
        // labels.
        typeAndLeave(ravex2, QStringLiteral("3"));
        QCOMPARE(t.asInteger(QStringLiteral("ID_API_RAVEX")), 3);
        QCOMPARE(routing->text(), QStringLiteral("3"));
        QCOMPARE(name1->text(), QStringLiteral("Roteirizador PathFind"));
        QCOMPARE(name2->text(), QStringLiteral("Roteirizador PathFind"));
        QCOMPARE(t.asString(QStringLiteral("DSC_API_CARGA_TRAFEGUS")),
                 QStringLiteral("Trafegus Gerenciamento de Risco"));
        // Cleared: the name stays; unknown: no name, no message.
        typeAndLeave(routing, QString());
        // Clearing either edit clears the other too, because they show one column, while the name
        // stays until another id is looked up.
        QCOMPARE(ravex2->text(), QString());
        QCOMPARE(name2->text(), QStringLiteral("Roteirizador PathFind"));
        typeAndLeave(routing, QStringLiteral("77"));
        QCOMPARE(name1->text(), QString());
        QCOMPARE(name2->text(), QString());
        QVERIFY(messages->shown.isEmpty());
        // A pick in the search names it at once.
        framework::ScriptedSearch search;
        // Picks by value and not by position, so the result does not depend on how the search
        // orders its rows.
        search.pickValue(1);
        clickOn(*e, QStringLiteral("edtApiRavex2_Pesquisa"));
        QCOMPARE(t.asInteger(QStringLiteral("ID_API_RAVEX")), 1);
        QCOMPARE(name1->text(), QStringLiteral("SMS Zenvia"));
    }

    // E: only a credit expense is taken; its sequence number is stored.
    void tollExpenseMustBeACredit_data() {
        // The typed code and the stored key are different numbers: code 109 is stored as 9 and
        // code 104 as 4.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message"); // empty: accepted
        QTest::addColumn<QString>("description");
        QTest::addColumn<int>("key"); // 0: null
        QTest::newRow("credit") << "109"
                                << ""
                                << "Vale-Pedágio" << 9;
        QTest::newRow("other credit") << "104"
                                      << ""
                                      << "Taxa de Entrega" << 4;
        QTest::newRow("debit") << "102"
                               << "Tipo Despesa inválido. Só é permitido informar um Tipo Despesa de Crédito."
                               << "" << 0;
        QTest::newRow("unknown") << "999"
                                 << "Tipo Despesa inválido ou não cadastrado."
                                 << "" << 0;
        QTest::newRow("empty") << ""
                               << ""
                               << "" << 0;
    }
    void tollExpenseMustBeACredit() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, description);
        QFETCH(int, key);
        // Starts from key 7 with its description filled, so a row that expects null or empty text
        // proves that the old value was really cleared.
        m_f->setParameters(QStringLiteral("LAYOUT_EXPORTACAO_DADOS = 3, ID_TIPO_DESPESA_PEDAGIO = 7"));
        pvtest::MessageScript messages;
        auto e = openEditor();
        db::RecordSet& t = *e->MainTable;
        QCOMPARE(t.asString(QStringLiteral("DESCRICAO_DESPESA_PEDAGIO")),
                 QStringLiteral("Monitoramento de Carga"));
        auto* w = codeEdit(*e, QStringLiteral("edtDespesaPedagio"));
        typeAndLeave(w, typed);
        if (message.isEmpty()) {
            QVERIFY(messages->shown.isEmpty());
        } else {
            QCOMPARE(messages->shown.size(), 1);
            QCOMPARE(messages->shown[0].text, message);
            QCOMPARE(messages->shown[0].kind, host::MessageKind::Warning);
            // The focus returns to the edit so that the user can correct the code. The row is
            // already emptied at this point, although the typed text stays visible.
            QCOMPARE(QApplication::focusWidget(), w);
            QCOMPARE(w->text(), typed); // the code stays for correction
        }
        QCOMPARE(t.asString(QStringLiteral("DESCRICAO_DESPESA_PEDAGIO")), description);
        // Both a refused code and an empty edit leave the column null, so the earlier 7 never
        // survives beside a code it does not belong to.
        if (key == 0)
            QVERIFY(t.isNull(QStringLiteral("ID_TIPO_DESPESA_PEDAGIO")));
        else
            QCOMPARE(t.asInteger(QStringLiteral("ID_TIPO_DESPESA_PEDAGIO")), key);
    }

    // "&Grava" with a refused toll code in its edit: the code's message alone, nothing stored, the focus
    // stays in the edit.
    void savingWithARefusedTollStops() {
        m_f->setParameters(QStringLiteral("LAYOUT_EXPORTACAO_DADOS = 3, ROTEIRIZAR_PEDIDOS = 'A'"));
        pvtest::MessageScript messages;
        auto e = openEditor();
        // Gives the row an unsaved change, so that the database shows afterwards whether any part
        // of the save went through.
        e->MainTable->setValue(QStringLiteral("ROTEIRIZAR_PEDIDOS"), QStringLiteral("F"));
        auto* w = codeEdit(*e, QStringLiteral("edtDespesaPedagio"));
        editor::EditorTabs::reveal(w);
        w->setFocus();
        w->selectAll();
        QTest::keyClicks(w, QStringLiteral("102"));
        // A programmatic click does not move the focus, so the edit has not been left and its code
        // is still unchecked. The save itself has to run that check and stop on it.
        e->B_Grava->click();
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(
            messages->shown[0].text,
            QStringLiteral("Tipo Despesa inválido. Só é permitido informar um Tipo Despesa de Crédito."));
        QVERIFY(e->isVisible());
        QCOMPARE(QApplication::focusWidget(), w);
        QCOMPARE(m_f->stored(QStringLiteral("ROTEIRIZAR_PEDIDOS"), 1).toString(), QStringLiteral("A"));
        // The stored key was not set above, so it is the one the row began with; the refused code
        // neither replaced nor cleared it in the database.
        QCOMPARE(m_f->stored(QStringLiteral("ID_TIPO_DESPESA_PEDAGIO"), 1).toInt(), 9);
    }

    // T: a notification template of process 7.
    void autoTextMustBeASafeTraceTemplate_data() {
        // Template 1 is refused like an unknown one because of its process. Zero and an empty edit
        // both mean no template: they are accepted without a message and leave the description
        // empty.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("description");
        QTest::newRow("found") << "11" << false << "SMS Pedido Confirmado";
        QTest::newRow("other process") << "1" << true << "";
        QTest::newRow("unknown") << "999" << true << "";
        QTest::newRow("zero") << "0" << false << "";
        QTest::newRow("empty") << "" << false << "";
    }
    void autoTextMustBeASafeTraceTemplate() {
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        QFETCH(QString, description);
        // Begins with template 12 and its description, so an empty result is a change and not the
        // starting state.
        m_f->setParameters(QStringLiteral("INTEGRA_SAFE_TRACE = 1, ID_AUTO_TEXTO_SAFE_TRACE = 12"));
        pvtest::MessageScript messages;
        auto e = openEditor();
        db::RecordSet& t = *e->MainTable;
        QCOMPARE(t.asString(QStringLiteral("DESC_AUTO_TEXTO_SAFE_TRACE")),
                 QStringLiteral("SMS Entrega Hoje"));
        auto* w = codeEdit(*e, QStringLiteral("edtAutoTextoSafeTrace"));
        typeAndLeave(w, typed);
        if (refused) {
            QCOMPARE(messages->shown.size(), 1);
            QCOMPARE(messages->shown[0].text,
                     QStringLiteral("ATENÇÃO! Auto Texto não localizado. Por favor verifique."));
            QCOMPARE(messages->shown[0].kind, host::MessageKind::Warning);
            QCOMPARE(QApplication::focusWidget(), w);
        } else {
            QVERIFY(messages->shown.isEmpty());
        }
        // The description is emptied on refusal as well, so it never names a template other than
        // the one typed.
        QCOMPARE(t.asString(QStringLiteral("DESC_AUTO_TEXTO_SAFE_TRACE")), description);
    }

    // S: the fields, their buttons and the customer list follow the tick, as the row is read in and on a
    // click.
    void safeTraceRule_data() {
        QTest::addColumn<int>("stored");
        QTest::newRow("off") << 0;
        QTest::newRow("on") << 1;
    }
    void safeTraceRule() {
        QFETCH(int, stored);
        m_f->setParameters(QStringLiteral("INTEGRA_SAFE_TRACE = %1").arg(stored));
        auto e = openEditor();
        db::RecordSet& customers = *e->recordSet(QStringLiteral("Q_ClientesSafeTrace"));
        // One function checks the whole rule in either state, so the same conditions hold after
        // the row is read, after a click and after a direct write.
        const auto check = [&](bool on) {
            for (const char* name :
                 {"edtHostSafeTrace", "edtUrlSafeTrace", "edtUsuarioSafeTrace", "edtSenhaSafeTrace",
                  "edtDestinatarioSafeTrace", "edtAutoTextoSafeTrace"}) {
                auto* w = codeEdit(*e, QString::fromLatin1(name));
                QVERIFY2(w->isReadOnly() == !on, name);
                // A locked edit takes the button colour as its background, so it looks disabled
                // although it is only read-only. Both colours come from the application's palette
                // for that widget, which keeps the check independent of the theme.
                QVERIFY2(w->palette().color(QPalette::Base) ==
                             QApplication::palette(w).color(on ? QPalette::Base : QPalette::Button),
                         name);
            }
            for (const char* name :
                 {"edtAutoTextoSafeTrace_Pesquisa", "btnIncluiClienteSafeTrace", "btnExcluiClienteSafeTrace"})
                QVERIFY2(pvtest::findNamed(*e, QString::fromLatin1(name))->isEnabled() == on, name);
            // With the tick off the list is closed, not just emptied, so its row count may be read
            // only in the other state.
            QCOMPARE(customers.isOpen(), on);
            if (on) // customers 7, 14, …, 35
                QCOMPARE(customers.rowCount(), 5);
        };
        check(stored == 1);
        auto* box = pvtest::findNamed<QAbstractButton>(*e, QStringLiteral("ckbRealizaIntegracaoSafeTrace"));
        editor::EditorTabs::reveal(box);
        box->click();
        // One click turns the stored 0 into 1 or 1 into 0. The second click returns to the start,
        // so both directions are covered by each data row.
        QCOMPARE(e->MainTable->asInteger(QStringLiteral("INTEGRA_SAFE_TRACE")), 1 - stored);
        check(stored == 0);
        box->click();
        check(stored == 1);
        // The box taking the row's value runs the rule as well.
        e->MainTable->setValue(QStringLiteral("INTEGRA_SAFE_TRACE"), 1 - stored);
        check(stored == 0);
    }

    void safeTraceCustomersAreWrittenAtOnce() {
        m_f->setParameters(QStringLiteral("INTEGRA_SAFE_TRACE = 1"));
        // Customer 1 is not among the five that start ticked, so this flag shows whether adding it
        // reached the database.
        const QString flag =
            QStringLiteral("SELECT ATIVO_SAFE_TRACE FROM VORDA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 1");
        pvtest::MessageScript messages;
        auto e = openEditor();
        db::RecordSet& list = *e->recordSet(QStringLiteral("Q_ClientesSafeTrace"));
        QCOMPARE(list.rowCount(), 5);
        {
            framework::ScriptedSearch search;
            search.cancel();
            clickOn(*e, QStringLiteral("btnIncluiClienteSafeTrace"));
            QCOMPARE(search.searches()[0].sql,
                     QStringLiteral(
                         "SELECT cl.codigo_cliente \"Código\", cl.cgc \"CNPJ\", cl.razao_social \"Razão "
                         "Social\"  FROM vorda_fin.cliente cl  WHERE cl.ativo_safe_trace = 0  ORDER BY "
                         "cl.razao_social ASC"));
            QCOMPARE(search.searches()[0].resultField, 1);
            QCOMPARE(search.searches()[0].defaultOperator, 2);
            QCOMPARE(search.searches()[0].defaultField, 3);
            QCOMPARE(list.rowCount(), 5);
        }
        {
            framework::ScriptedSearch search;
            QStringList offered;
            // The script also collects the codes it was offered: 7 is already in the list and must
            // be missing, while 1 must be there to be picked.
            search.pickValue(1, &offered);
            clickOn(*e, QStringLiteral("btnIncluiClienteSafeTrace"));
            QVERIFY(!offered.contains(QStringLiteral("7")));
            QVERIFY(offered.contains(QStringLiteral("1")));
        }
        // Read from the database while the editor is still open and unsaved, which proves that the
        // change did not wait for the save.
        QCOMPARE(scalar(flag).toInt(), 1);
        QCOMPARE(list.rowCount(), 6);
        {
            // An included customer is no longer offered.
            framework::ScriptedSearch search;
            QStringList offered;
            // Asks for the value -1 merely to collect what is offered; the list still has six rows
            // afterwards, so nothing was added.
            search.pickValue(-1, &offered);
            clickOn(*e, QStringLiteral("btnIncluiClienteSafeTrace"));
            QVERIFY(!offered.isEmpty());
            QVERIFY(!offered.contains(QStringLiteral("1")));
        }
        // "No" keeps the customer; "Yes" takes it out at once.
        QVERIFY(list.locate(QStringLiteral("CODIGO_CLIENTE"), 7));
        messages->answers = {host::MessageAnswer::No};
        clickOn(*e, QStringLiteral("btnExcluiClienteSafeTrace"));
        QCOMPARE(messages->shown.last().text, QStringLiteral("Deseja excluir o Cliente selecionado?"));
        QCOMPARE(messages->shown.last().kind, host::MessageKind::Confirmation);
        QCOMPARE(messages->shown.last().buttons, host::MessageButtons::YesNo);
        QCOMPARE(list.rowCount(), 6);
        messages->answers = {host::MessageAnswer::Yes};
        QVERIFY(list.locate(QStringLiteral("CODIGO_CLIENTE"), 7));
        clickOn(*e, QStringLiteral("btnExcluiClienteSafeTrace"));
        QCOMPARE(
            scalar(QStringLiteral("SELECT ATIVO_SAFE_TRACE FROM VORDA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 7"))
                .toInt(),
            0);
        QCOMPARE(list.rowCount(), 5);
        // The editor cancelled: the changes stand.
        e->Cancela();
        // Cancelling drops the editor's own row but not these writes. The total is again five:
        // five at the start, plus customer 1, minus customer 7.
        QCOMPARE(scalar(flag).toInt(), 1);
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM VORDA_FIN.CLIENTE WHERE ATIVO_SAFE_TRACE = 1"))
                     .toInt(),
                 5);
    }

    void refusedSafeTraceChangeLeavesTheList() {
        m_f->setParameters(QStringLiteral("INTEGRA_SAFE_TRACE = 1"));
        pvtest::MessageScript messages;
        auto e = openEditor();
        db::RecordSet& list = *e->recordSet(QStringLiteral("Q_ClientesSafeTrace"));
        // Created after the editor, so opening is not disturbed, and destroyed before it, so the
        // refusal ends while the editor still exists.
        RefusedUpdates refused(m_f->conn(), "CLIENTE");
        {
            framework::ScriptedSearch search;
            search.pickValue(1);
            clickOn(*e, QStringLiteral("btnIncluiClienteSafeTrace"));
        }
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].kind, host::MessageKind::Error);
        QCOMPARE(list.rowCount(), 5);
        // A failed write must not leave the list closed or reloaded without its rows.
        QVERIFY(list.isOpen());
        QVERIFY(list.locate(QStringLiteral("CODIGO_CLIENTE"), 14));
        messages->answers = {host::MessageAnswer::Yes};
        clickOn(*e, QStringLiteral("btnExcluiClienteSafeTrace"));
        // Three messages in all: the error of the refused addition, the question before the
        // removal, and the error of the refused removal, which is number 2 counted from zero.
        QCOMPARE(messages->shown.size(), 3);
        QCOMPARE(messages->shown[2].kind, host::MessageKind::Error);
        QCOMPARE(list.rowCount(), 5);
        // The current row must still be customer 14, so the user can try again without selecting
        // it anew.
        QCOMPARE(list.asInteger(QStringLiteral("CODIGO_CLIENTE")), 14);
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM VORDA_FIN.CLIENTE WHERE ATIVO_SAFE_TRACE = 1"))
                     .toInt(),
                 5);
    }

    void sefazEntitiesAreWrittenAtOnce() {
        // Marks one entity as exempt before the editor opens, so the list holds a known row to
        // remove later.
        m_f->exec(QStringLiteral(
            "UPDATE VORDA_VEN.ENTIDADE SET IGNORAR_CONSULTA_SEFAZ = 1 WHERE CODIGO_ENTIDADE = 11001"));
        const QString flag = QStringLiteral(
            "SELECT IGNORAR_CONSULTA_SEFAZ FROM VORDA_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = %1");
        pvtest::MessageScript messages;
        auto e = openEditor();
        db::RecordSet& list = *e->recordSet(QStringLiteral("Q_EntidadeConsultaSefaz"));
        // Later counts are taken relative to this one, so the test does not depend on how many
        // exempt entities the fixture brings.
        const int rows = list.rowCount();
        QVERIFY(list.locate(QStringLiteral("CODIGO_ENTIDADE"), 11001));
        {
            framework::ScriptedSearch search;
            QStringList offered;
            search.pickValue(11002, &offered);
            clickOn(*e, QStringLiteral("btnAdicionaEntidade"));
            QCOMPARE(
                search.searches()[0].sql,
                QStringLiteral(
                    "select e.codigo_entidade , e.cpf_cnpj , e.nome , e.cidade from vorda_ven.entidade e "
                    "where e.ignorar_consulta_sefaz = 0 and e.ativa = 1 order by nome"));
            QCOMPARE(search.searches()[0].resultField, 1);
            QCOMPARE(search.searches()[0].defaultOperator, 1);
            QCOMPARE(search.searches()[0].defaultField, 2);
            // Exempt and inactive entities are not offered (entity 1004 is inactive).
            QVERIFY(!offered.contains(QStringLiteral("11001")));
            QVERIFY(!offered.contains(QStringLiteral("11004")));
        }
        QCOMPARE(scalar(flag.arg(11002)).toInt(), 1);
        QCOMPARE(list.rowCount(), rows + 1);
        // "No" keeps; "Yes" removes, and the add search offers it again.
        QVERIFY(list.locate(QStringLiteral("CODIGO_ENTIDADE"), 11001));
        // The customer list asks with a Confirmation; this one asks with a Warning and another
        // text, so the two questions are not interchangeable.
        messages->answers = {host::MessageAnswer::No};
        clickOn(*e, QStringLiteral("btnExcluiEntidade"));
        QCOMPARE(messages->shown.last().text, QStringLiteral("Deseja excluir registro?"));
        QCOMPARE(messages->shown.last().kind, host::MessageKind::Warning);
        QCOMPARE(scalar(flag.arg(11001)).toInt(), 1);
        messages->answers = {host::MessageAnswer::Yes};
        // Located again so that the confirmed removal is sure to act on this entity.
        QVERIFY(list.locate(QStringLiteral("CODIGO_ENTIDADE"), 11001));
        clickOn(*e, QStringLiteral("btnExcluiEntidade"));
        QCOMPARE(scalar(flag.arg(11001)).toInt(), 0);
        // One entity added and one removed brings the count back to where it began.
        QCOMPARE(list.rowCount(), rows);
        {
            framework::ScriptedSearch search;
            QStringList offered;
            search.pickValue(-1, &offered);
            clickOn(*e, QStringLiteral("btnAdicionaEntidade"));
            QVERIFY(offered.contains(QStringLiteral("11001")));
        }
        e->Cancela();
        // Both writes, the added mark and the removed one, outlast the cancelled editor.
        QCOMPARE(scalar(flag.arg(11002)).toInt(), 1);
        QCOMPARE(scalar(flag.arg(11001)).toInt(), 0);
    }

    void refusedSefazChangeLeavesTheList() {
        m_f->exec(QStringLiteral(
            "UPDATE VORDA_VEN.ENTIDADE SET IGNORAR_CONSULTA_SEFAZ = 1 WHERE CODIGO_ENTIDADE = 11001"));
        pvtest::MessageScript messages;
        auto e = openEditor();
        db::RecordSet& list = *e->recordSet(QStringLiteral("Q_EntidadeConsultaSefaz"));
        const int rows = list.rowCount();
        // Set up after the UPDATE above and after opening; any earlier and it would refuse the
        // test's own preparation.
        RefusedUpdates refused(m_f->conn(), "ENTIDADE");
        {
            framework::ScriptedSearch search;
            search.pickValue(11002);
            clickOn(*e, QStringLiteral("btnAdicionaEntidade"));
        }
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].kind, host::MessageKind::Error);
        QCOMPARE(list.rowCount(), rows);
        QVERIFY(list.locate(QStringLiteral("CODIGO_ENTIDADE"), 11001));
        messages->answers = {host::MessageAnswer::Yes};
        clickOn(*e, QStringLiteral("btnExcluiEntidade"));
        // The question comes before the error, so the last message is the one that matters here.
        QCOMPARE(messages->shown.last().kind, host::MessageKind::Error);
        QCOMPARE(list.rowCount(), rows);
        QCOMPARE(list.asInteger(QStringLiteral("CODIGO_ENTIDADE")), 11001);
    }

    // The three web-service passwords: masked, never copied, cut or shown, never in a message.
    void passwordsStayHidden_data() {
        // Each row's settings show or unlock its edit: routing 2 for the web-service panel, 'R'
        // for the monitoring page, and the tick for the third.
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("settings");
        QTest::newRow("routing") << "edtSenhaWebService"
                                 << "LAYOUT_EXPORTACAO_DADOS = 2";
        QTest::newRow("monitoring") << "edtSenhaMonitoramento"
                                    << "LAYOUT_INTEGRACAO = 'R'";
        QTest::newRow("safe trace") << "edtSenhaSafeTrace"
                                    << "INTEGRA_SAFE_TRACE = 1";
    }
    void passwordsStayHidden() {
        QFETCH(QString, edit);
        QFETCH(QString, settings);
        m_f->setParameters(settings);
        pvtest::MessageScript messages;
        auto e = openEditor();
        auto* w = codeEdit(*e, edit);
        QCOMPARE(w->echoMode(), QLineEdit::Password);
        // Without a context menu there is no Copy or Cut entry, and with dragging off the selected
        // text cannot be pulled out with the mouse. These are routes the key checks below would
        // not reach.
        QCOMPARE(w->contextMenuPolicy(), Qt::NoContextMenu);
        QVERIFY(!w->dragEnabled());
        typeAndLeave(w, QStringLiteral("Segredo#2026"));
        QCOMPARE(e->MainTable->asString(w->property("dataField").toString()), QStringLiteral("Segredo#2026"));
        // The mask is checked as twelve asterisks, one for each character typed, while the row
        // holds the real text.
        QCOMPARE(w->displayText(), QString(12, u'*'));
        // A known text is put on the clipboard, so any copy that got through would replace it and
        // show.
        QApplication::clipboard()->setText(QStringLiteral("antes"));
        w->setFocus();
        w->selectAll();
        QTest::keyClick(w, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("antes"));
        // Calls the slot directly as well, since a copy need not come from the keyboard.
        w->copy();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("antes"));
        w->selectAll();
        QTest::keyClick(w, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("antes"));
        // Cutting must fail as a whole: were only the clipboard protected, the selected password
        // would still be gone from the field.
        QCOMPARE(e->MainTable->asString(w->property("dataField").toString()), QStringLiteral("Segredo#2026"));
        // A refused save names no password.
        e->MainTable->setValue(QStringLiteral("INTEGRA_SAFE_TRACE"), 1);
        // With the tick on and the host empty the save is refused, so there are messages to look
        // at. The check that some were shown keeps the loop below from passing on an empty list.
        e->MainTable->clearValue(QStringLiteral("HOST_SAFE_TRACE"));
        e->B_Grava->click();
        QVERIFY(!messages->shown.isEmpty());
        for (const host::Message& m : messages->shown)
            QVERIFY2(!m.text.contains(QStringLiteral("Segredo")), qPrintable(m.text));
    }

    // A reader changes nothing on the pages, but still moves between them and searches.
    void readOnlyModeLocksEveryWritingControl() {
        // The tick is on so that these controls would be unlocked for someone who may write. What
        // is found disabled below is then due to the reader's mode and not to the rule of the
        // tick.
        m_f->setParameters(QStringLiteral("INTEGRA_SAFE_TRACE = 1, LAYOUT_EXPORTACAO_DADOS = 1"));
        // The checks run inside the callback. A QVERIFY that fails there leaves only the callback,
        // but Qt Test still records the failure for this test.
        QVERIFY(pvtest::openAsReader(*m_f, 1, QStringLiteral("TS_Integracao"), [](pvtest::ScriptedEditor& s) {
            QVERIFY(s.isReadOnlyMode());
            for (const char* name :
                 {"btnCaminhoExportacao", "btnCaminhoImportacao", "btnCaminhoExportacaoXml",
                  "btnIncluiClienteSafeTrace", "btnExcluiClienteSafeTrace", "btnAdicionaEntidade",
                  "btnExcluiEntidade", "cbxLayoutIntegracao", "cmbLayoutIntegracao", "cmbDistribuicao",
                  "edtAutoTextoSafeTrace_Pesquisa"})
                QVERIFY2(!s.findChild<QWidget*>(QString::fromLatin1(name))->isEnabled(), name);
            for (const char* name : {"edtHostSafeTrace", "edtSenhaSafeTrace", "edtCodigoPgrPadrao",
                                     "edtApiTrafegus", "edtDespesaPedagio", "edtSenhaWebService"}) {
                auto* edit = s.findChild<QLineEdit*>(QString::fromLatin1(name));
                QVERIFY2(edit, name);
                // Either kind of lock will do: a disabled edit, or a read-only one whose text can
                // still be selected.
                QVERIFY2(!edit->isEnabled() || edit->isReadOnly(), name);
            }
            for (const char* name : {"ckbRealizaIntegracaoSafeTrace", "chkSefazPedido", "chkAgrupaPedidos"}) {
                auto* box = s.findChild<QAbstractButton*>(QString::fromLatin1(name));
                editor::EditorTabs::reveal(box);
                // The state is remembered and not assumed, so the check holds for boxes that start
                // ticked and for those that do not.
                const bool was = box->isChecked();
                box->click();
                QCOMPARE(box->isChecked(), was);
            }
            auto* inner = s.findChild<QTabWidget*>(QStringLiteral("PageControl8"));
            // The pages are chosen by position and then confirmed by name, so reordering them
            // makes this fail rather than test the wrong page.
            inner->setCurrentIndex(6);
            QCOMPARE(inner->currentWidget()->objectName(), QStringLiteral("TS_ConsultaSefaz"));
            inner->setCurrentIndex(1);
            QCOMPARE(inner->currentWidget()->objectName(), QStringLiteral("TS_Monitoramento"));
        }));
        // Checked in the database after the reader has gone: the click on the tick box above must
        // not have been saved.
        QCOMPARE(m_f->stored(QStringLiteral("INTEGRA_SAFE_TRACE"), 1).toInt(), 1);
    }
};

// Provides a main that creates the QApplication needed by widgets and clipboard. The moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestTabIntegracao)
#include "test_tabintegracao.moc"
