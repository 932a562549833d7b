// "Certificado Inspeção Sanitária" through the real editor: the observation list with its buttons, menu
// and title sorting, the print settings, and a reader's locks.
#include "dialogs/TF_ParametrosVendaDetalheCertificado.h"
#include "editor/EditorTabs.h"
#include "editor/TF_ParametrosVendaDetalhe.h"
#include "framework/BoundWidgets.h"
#include "framework/DBGrid.h"
#include "support/EditorActions.h"
#include "support/EditorFixture.h"
#include "support/ModalScreen.h"
#include "support/ScriptedEditor.h"
#include "support/ScriptedMessages.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QtTest>

using Dialog = TF_ParametrosVendaDetalheCertificadoInspecao;
using pvtest::clickOn;

// Every test opens the editor on the certificate tab of a fresh fixture, where company 1 has one
// observation. Adding and changing go through the real modal dialog: whileModal takes one function
// that opens it and another that fills it in and saves. Results are checked twice, in the table
// through SQL and in the grid through its model, because the list has to follow the table without
// the editor being opened again. The print settings belong to the parameter record itself and
// follow the normal save, unlike the observations, which are written at once.
class TestTabCertificado : public QObject {
    Q_OBJECT
    std::unique_ptr<pvtest::EditorFixture> m_f;

    // Counts in the table and not in the grid, so it tells what was really written even when the
    // list on screen is out of date.
    int rows(int company) {
        return m_f
            ->scalar(
                QStringLiteral(
                    "SELECT COUNT(*) FROM VORDA_VEN.PARAMETROS_OBS_CERTIFICADO WHERE CODIGO_EMPRESA = %1")
                    .arg(company))
            .toInt();
    }
    // Looks up by the observation's own id. An id that does not exist gives an empty text, which
    // fails a comparison rather than stopping the test.
    QString storedGeneral(int id) {
        return m_f
            ->scalar(QStringLiteral("SELECT OBSERVACAO_GERAL FROM VORDA_VEN.PARAMETROS_OBS_CERTIFICADO WHERE "
                                    "ID_PARAMETROS_OBS_CERTIFICADO = %1")
                         .arg(id))
            .toString();
    }
    // Clears the memo and types with key events instead of setting the text, so the editor sees
    // the same changes a user would make. Whatever the memo held before is gone.
    static void type(QPlainTextEdit* memo, const QString& text) {
        memo->setFocus();
        memo->selectAll();
        QTest::keyClick(memo, Qt::Key_Delete);
        QTest::keyClicks(memo, text);
    }
    // The texts of one column from top to bottom as displayed, so comparing the list checks the
    // order of the rows as well as their content.
    static QStringList column(const framework::DBGrid& grid, int col) {
        QStringList l;
        for (int r = 0; r < grid.model()->rowCount(); ++r)
            l << grid.model()->index(r, col).data().toString();
        return l;
    }
    // Adds ids 7 and 5 to the fixture's id 1, with texts that put the three rows in a different
    // order for each column. Call it before opening the editor, so that the list is loaded with
    // them.
    void addObservations() {
        m_f->exec(
            QStringLiteral("INSERT INTO VORDA_VEN.PARAMETROS_OBS_CERTIFICADO (ID_PARAMETROS_OBS_CERTIFICADO, "
                           "CODIGO_EMPRESA, OBSERVACAO_GERAL, OBSERVACAO_CORPO) VALUES (7, 1, 'Abate "
                           "supervisionado', 'Zeta')"));
        m_f->exec(
            QStringLiteral("INSERT INTO VORDA_VEN.PARAMETROS_OBS_CERTIFICADO (ID_PARAMETROS_OBS_CERTIFICADO, "
                           "CODIGO_EMPRESA, OBSERVACAO_GERAL, OBSERVACAO_CORPO) VALUES (5, 1, 'Mantido "
                           "congelado', 'Alfa')"));
    }

private slots:
    void init() { m_f = std::make_unique<pvtest::EditorFixture>(); }
    void cleanup() { m_f.reset(); }

    void designedControlsReplaceTheStandIns() {
        auto e = m_f->openActiveEditor(1, QStringLiteral("TabSheet10"));
        for (const char* name :
             {"gbObservacoesCertificado", "gridObservacoesCertificado", "btnAdicionaCertificado",
              "btnModificaCertificado", "btnExcluiCertificado", "gbParametrosImpressao",
              "DB_SERIE_CERTIFICADO", "DB_GRAUS_CERTIFICADO", "DB_VIAS_CERTIFICADO", "chkInformarNumeroSif",
              "chkDataProducaoValidadeConservacao"})
            QVERIFY2(pvtest::findNamed(*e, QString::fromLatin1(name)), name);
        // Searches the whole page, at any depth, so that a generated control left beside its
        // designed counterpart is found too.
        for (auto* w : editor::EditorTabs::page(e->PageControl1, QStringLiteral("TabSheet10"))
                           ->findChildren<QWidget*>())
            QVERIFY2(!w->objectName().startsWith(QLatin1String("Catalogue_")), qPrintable(w->objectName()));
        auto* grid = pvtest::findNamed<framework::DBGrid>(*e, QStringLiteral("gridObservacoesCertificado"));
        const QStringList titles{QStringLiteral("Código"), QStringLiteral("Observação Geral"),
                                 QStringLiteral("Observação Corpo")};
        QCOMPARE(grid->model()->columnCount(), titles.size());
        for (int c = 0; c < titles.size(); ++c)
            QCOMPARE(grid->model()->headerData(c, Qt::Horizontal).toString(), titles[c]);
        QVERIFY(grid->isReadOnly());
        QCOMPARE(column(*grid, 1), QStringList{QStringLiteral("Produto de origem animal inspecionado.")});
        // The print settings are the row's.
        for (const char* column : {"SERIE_CERTIFICADO", "GRAUS_CERTIFICADO", "VIAS_CERTIFICADO",
                                   "INFORMAR_NUMERO_SIF", "IMP_DT_PROD_VAL_TP_CONSERVACAO"}) {
            // Goes from the column name to the control bound to it, which shows that the designed
            // control is really tied to the record and not merely present.
            QWidget* control = e->focusBoundControl(QString::fromLatin1(column));
            QVERIFY2(control && control->isVisible(), column);
            QVERIFY2(!control->objectName().startsWith(QLatin1String("Catalogue_")), column);
        }
        // The grid's menu holds the three actions with their keys.
        const QList<QAction*> actions = grid->actions();
        // The positions matter to the other tests, which trigger the entries by index: 0 adds, 1
        // modifies, 2 deletes.
        QCOMPARE(actions.size(), 3);
        QCOMPARE(actions[0]->text(), QStringLiteral("Ad&iciona"));
        QCOMPARE(actions[0]->shortcut(), QKeySequence(Qt::Key_Insert));
        QCOMPARE(actions[1]->text(), QStringLiteral("Modi&fica"));
        QCOMPARE(actions[2]->text(), QStringLiteral("Excl&ui"));
        QCOMPARE(actions[2]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    }

    // The button and the menu entry both open the dialog on a new observation, written at once.
    void addingWritesAnObservation_data() {
        QTest::addColumn<bool>("fromMenu");
        QTest::newRow("button") << false;
        QTest::newRow("menu") << true;
    }
    void addingWritesAnObservation() {
        QFETCH(bool, fromMenu);
        pvtest::MessageScript messages;
        auto e = m_f->openActiveEditor(1, QStringLiteral("TabSheet10"));
        auto* grid = pvtest::findNamed<framework::DBGrid>(*e, QStringLiteral("gridObservacoesCertificado"));
        // Brings the grid into view first, as a user would have it before using the button or the
        // menu.
        editor::EditorTabs::reveal(grid);
        // The result is checked because the second function holds the typing and the saving: if no
        // dialog came up, none of that would have happened.
        QVERIFY(pvtest::whileModal<Dialog>(
            [&] {
                if (fromMenu)
                    grid->actions()[0]->trigger();
                else
                    clickOn(*e, QStringLiteral("btnAdicionaCertificado"));
            },
            [](Dialog& d) {
                type(d.mmObservacaoGeral, QStringLiteral("Carne bovina resfriada"));
                d.B_Grava->click();
            }));
        QCOMPARE(rows(1), 2);
        // The table count above went from 1 to 2. The grid must show the second row too, without
        // being reopened.
        QCOMPARE(column(*grid, 1).size(), 2);
        QVERIFY(column(*grid, 1).contains(QStringLiteral("Carne bovina resfriada")));
        QVERIFY(messages->shown.isEmpty());
    }

    // A record never stored is stored first, so the observation has its company's record; the record is
    // then edited again.
    void addingToANewRecordStoresTheRecordFirst() {
        pvtest::MessageScript messages;
        auto e = m_f->openActiveEditor(0, QStringLiteral("TabSheet10"));
        QComboBox* list = e->DBLookupComboBox_Empresa;
        // The list's items carry the company number as a double, hence 6.0. A search that finds
        // nothing gives -1, which the next line catches.
        const int six = list->findData(6.0);
        QVERIFY(six >= 0);
        list->setCurrentIndex(six);
        // QComboBox emits activated only when the user picks an item. setCurrentIndex alone would
        // change the text shown and leave the editor's handling of the choice out, so the signal
        // is sent by hand.
        emit list->activated(six);
        db::RecordSet& t = m_f->table();
        QCOMPARE(t.state(), db::RecordState::Insert);
        // These four values are set before the add button stores the record. Should that save
        // still object to something, its message appears in the check after the dialog.
        t.setValue(QStringLiteral("SERIE_NFE_ENT_PRODUTOR_RURAL"), QStringLiteral("920"));
        t.setValue(QStringLiteral("SERIE_NFE_SAI_PRODUTOR_RURAL"), QStringLiteral("921"));
        t.setValue(QStringLiteral("CODIGO_BAIXA_CANCELAMENTO_NOTA"), 3);
        t.setValue(QStringLiteral("CODIGO_INSTRUCAO_CANCELAMENTO"), 3);
        // Counts rather than tests for existence, so the end of the test can tell one record for
        // company 6 from two.
        const auto stored = [this] {
            return m_f
                ->scalar(QStringLiteral("SELECT COUNT(*) FROM VORDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 6"))
                .toInt();
        };
        QCOMPARE(stored(), 0);
        bool recordStoredWhenShown = false;
        QVERIFY(pvtest::whileModal<Dialog>([&] { clickOn(*e, QStringLiteral("btnAdicionaCertificado")); },
                                           [&](Dialog& d) {
                                               // Asked while the dialog is open. After it closes
                                               // the record exists in either case, and the order of
                                               // the two writes could no longer be seen.
                                               recordStoredWhenShown = stored() == 1;
                                               type(d.mmObservacaoGeral,
                                                    QStringLiteral("Conferido na origem"));
                                               d.B_Grava->click();
                                           }));
        // value(0) gives an empty message when the list is empty, where an index would be out of
        // range; the text is worked out even when the check passes.
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->shown.value(0).text));
        QVERIFY(recordStoredWhenShown);
        QCOMPARE(t.state(), db::RecordState::Edit);
        QCOMPARE(rows(6), 1);
        QCOMPARE(m_f->scalar(QStringLiteral(
                                 "SELECT OBSERVACAO_GERAL FROM VORDA_VEN.PARAMETROS_OBS_CERTIFICADO WHERE "
                                 "CODIGO_EMPRESA = 6"))
                     .toString(),
                 QStringLiteral("Conferido na origem"));
        // The record is edited again, and saving it now changes it rather than adding another.
        t.setValue(QStringLiteral("SERIE_CERTIFICADO"), QStringLiteral("A1"));
        e->B_Grava->click();
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->shown.value(0).text));
        // Had the record still counted as new, this second save would have tried to insert company
        // 6 again.
        QCOMPARE(stored(), 1);
        QCOMPARE(m_f->stored(QStringLiteral("SERIE_CERTIFICADO"), 6).toString(), QStringLiteral("A1"));
    }

    // "Modifica", a double click and the menu open the current observation; the change is written at once.
    void modifyingChangesTheCurrentObservation_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("button") << "button";
        QTest::newRow("double click") << "double click";
        QTest::newRow("menu") << "menu";
    }
    void modifyingChangesTheCurrentObservation() {
        QFETCH(QString, how);
        pvtest::MessageScript messages;
        auto e = m_f->openActiveEditor(1, QStringLiteral("TabSheet10"));
        auto* grid = pvtest::findNamed<framework::DBGrid>(*e, QStringLiteral("gridObservacoesCertificado"));
        editor::EditorTabs::reveal(grid);
        QString shownGeneral;
        QVERIFY(pvtest::whileModal<Dialog>(
            [&] {
                if (how == QLatin1String("button"))
                    clickOn(*e, QStringLiteral("btnModificaCertificado"));
                else if (how == QLatin1String("menu"))
                    grid->actions()[1]->trigger();
                else
                    emit grid->doubleClicked(grid->model()->index(0, 1));
            },
            [&](Dialog& d) {
                // Read before typing, to show that the dialog opened on the existing observation
                // and not on an empty one.
                shownGeneral = d.mmObservacaoGeral->toPlainText();
                type(d.mmObservacaoGeral, QStringLiteral("Conferido pelo SIF"));
                d.B_Grava->click();
            }));
        QCOMPARE(shownGeneral, QStringLiteral("Produto de origem animal inspecionado."));
        QCOMPARE(storedGeneral(1), QStringLiteral("Conferido pelo SIF"));
        // Still one row: the text was changed in place and no second observation was added.
        QCOMPARE(rows(1), 1);
        QVERIFY(messages->shown.isEmpty());
    }

    void deletingAsksFirst() {
        pvtest::MessageScript messages;
        auto e = m_f->openActiveEditor(1, QStringLiteral("TabSheet10"));
        // Answers are scripted before the click, because the question comes up while the click is
        // being handled.
        messages->answers = {host::MessageAnswer::No};
        clickOn(*e, QStringLiteral("btnExcluiCertificado"));
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].text, QStringLiteral("Deseja excluir registro?"));
        QCOMPARE(rows(1), 1);
        messages->answers = {host::MessageAnswer::Yes};
        clickOn(*e, QStringLiteral("btnExcluiCertificado"));
        QCOMPARE(rows(1), 0);
        auto* grid = pvtest::findNamed<framework::DBGrid>(*e, QStringLiteral("gridObservacoesCertificado"));
        QCOMPARE(grid->model()->rowCount(), 0);
        // Nothing left to delete: nothing is asked.
        messages->shown.clear();
        clickOn(*e, QStringLiteral("btnExcluiCertificado"));
        QVERIFY(messages->shown.isEmpty());
    }

    // A title click sorts the list by that column, ascending, through the list's statement.
    void titleClickSorts_data() {
        QTest::addColumn<int>("section");
        QTest::addColumn<QStringList>("codes");
        // The general texts start with "Abate" (7), "Mantido" (5) and "Produto" (1), hence 7, 5,
        // 1. By body, "Alfa" (5) comes first and "Zeta" (7) last, with the fixture's own text
        // between them.
        QTest::newRow("general") << 1 << QStringList{"7", "5", "1"};
        QTest::newRow("body") << 2 << QStringList{"5", "1", "7"};
        QTest::newRow("code") << 0 << QStringList{"1", "5", "7"};
    }
    void titleClickSorts() {
        QFETCH(int, section);
        QFETCH(QStringList, codes);
        addObservations();
        auto e = m_f->openActiveEditor(1, QStringLiteral("TabSheet10"));
        auto* grid = pvtest::findNamed<framework::DBGrid>(*e, QStringLiteral("gridObservacoesCertificado"));
        editor::EditorTabs::reveal(grid);
        // Sends the header's signal directly, so the test does not depend on where the titles lie
        // on screen.
        emit grid->horizontalHeader()->sectionClicked(section);
        QCOMPARE(column(*grid, 0), codes);
        db::RecordSet& rs = *e->recordSet(QStringLiteral("Q_Certificado_Inspecao"));
        // The sorting is done by the statement and not in the grid, with the ORDER BY as its last
        // line.
        QVERIFY(rs.sql().last().startsWith(QStringLiteral("ORDER BY \"")));
        // Clicked again: the same order, one ORDER BY.
        emit grid->horizontalHeader()->sectionClicked(section);
        // A second click must not turn the order round, and the clause must be replaced rather
        // than added, or the statement would hold two.
        QCOMPARE(column(*grid, 0), codes);
        QCOMPARE(std::count_if(rs.sql().cbegin(), rs.sql().cend(),
                               [](const QString& l) { return l.startsWith(QStringLiteral("ORDER BY")); }),
                 1);
        // Only the company's observations.
        QCOMPARE(grid->model()->rowCount(), rows(1));
    }

    // A reader may open an observation to read it but adds and deletes nothing.
    void readerCannotAddOrDelete() {
        QVERIFY(
            pvtest::openAsReader(*m_f, 1, QStringLiteral("TabSheet10"), [this](pvtest::ScriptedEditor& s) {
                QVERIFY(s.isReadOnlyMode());
                for (const char* name :
                     {"btnAdicionaCertificado", "btnExcluiCertificado", "DB_SERIE_CERTIFICADO",
                      "DB_GRAUS_CERTIFICADO", "DB_VIAS_CERTIFICADO"}) {
                    auto* w = s.findChild<QWidget*>(QString::fromLatin1(name));
                    QVERIFY2(w, name);
                    auto* edit = qobject_cast<QLineEdit*>(w);
                    // A line edit may be locked by being read-only while still enabled, which lets
                    // a reader select its text. Any other control in the list has to be disabled.
                    QVERIFY2(!w->isEnabled() || (edit && edit->isReadOnly()), name);
                }
                QVERIFY(s.findChild<QWidget*>(QStringLiteral("btnModificaCertificado"))->isEnabled());
                auto* grid = s.findChild<framework::DBGrid*>(QStringLiteral("gridObservacoesCertificado"));
                // The menu's entries follow the buttons.
                grid->actions()[0]->trigger();
                grid->actions()[2]->trigger();
                QCOMPARE(rows(1), 1);
                auto* box = s.findChild<QAbstractButton*>(QStringLiteral("chkInformarNumeroSif"));
                editor::EditorTabs::reveal(box);
                // A click normally turns a check box over, so its state is kept first and must be
                // the same afterwards.
                const bool was = box->isChecked();
                box->click();
                QCOMPARE(box->isChecked(), was);
            }));
        // Counted again once the reader's editor is done, so that a change made while it closes
        // would show as well.
        QCOMPARE(rows(1), 1);
    }
};

QTEST_MAIN(TestTabCertificado)
#include "test_tabcertificado.moc"
