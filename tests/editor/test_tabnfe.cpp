// "Faturamento" › "Nota Fiscal Eletrônica" through the real editor: the settings of "Geral" with their
// rules, the destination folder, and the two lists written at once — contingency authorisations and
// the entities allowed to download the invoices' XML.
#include "editor/EditorTabs.h"
#include "editor/TF_ParametrosVendaDetalhe.h"
#include "editor/faturamento/NotaFiscalEletronica.h"
#include "framework/BoundWidgets.h"
#include "framework/DBGrid.h"
#include "framework/SearchPicker.h"
#include "host/SharedRoutines.h"
#include "support/EditorActions.h"
#include "support/EditorFixture.h"
#include "support/ScriptedEditor.h"
#include "support/ScriptedMessages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using pvtest::clickOn;
using pvtest::findNamed;

namespace {

// Answers the folder dialog as a user would: notes where it opened, then confirms `folder` (or
// cancels when empty).
class FolderAnswer {
public:
    // Build this before the click that opens the dialog. The dialog is modal, so the click does
    // not return until it closes; the timer goes on firing in the dialog's own event loop and
    // answers from there. The lambda holds `this`, which is sound because the timer is a member
    // and stops with the object.
    explicit FolderAnswer(QString folder) : m_folder(std::move(folder)) {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start(20);
    }
    // One entry for each dialog that was answered. Comparing the whole list therefore checks both
    // the starting folder and that the dialog opened exactly once; an empty list means that no
    // dialog came up.
    QStringList startedIn;

private:
    // Runs every 20 ms. As long as no visible file dialog is the active modal widget it returns
    // and waits for the next tick, so the object may exist well before the dialog does.
    void poll() {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible())
            return;
        // The starting folder has to be read before `setDirectory` replaces it. Taking the
        // absolute path gives the same form the tests build with `QDir(...).absolutePath()`, so
        // the strings can be compared directly.
        startedIn << QDir(d->directory()).absolutePath();
        if (m_folder.isEmpty()) {
            d->reject();
            return;
        }
        d->setDirectory(m_folder);
        // `QFileDialog::accept` is protected while `QDialog::accept` is public, hence the cast.
        // The call is virtual, so the file dialog's own acceptance still runs and yields the
        // folder set above.
        static_cast<QDialog*>(d)->accept();
    }
    QString m_folder;
    QTimer m_timer;
};

} // namespace

// Qt Test runs each private slot as a test, and one with a `_data` partner once per data row. A
// test usually prepares the stored parameters, sets up scripted answers, opens the editor and then
// compares three views of the same thing: the widgets, the record set and the table. The editor is
// a local of the test, so it is gone before `cleanup` drops the fixture.
class TestTabNfe : public QObject {
    Q_OBJECT
    std::unique_ptr<pvtest::EditorFixture> m_f;

    // The editor on "Faturamento", chosen as a user does.
    std::unique_ptr<TF_ParametrosVendaDetalhe> openEditor(int company = 1) {
        // Stored parameters must be in place before this call, because the tests check rules that
        // apply as the row is read in. The company defaults to 1, the one whose rows the counting
        // helpers look at.
        return m_f->openActiveEditor(company, QStringLiteral("TS_Faturamento"));
    }
    void exec(const QString& sql) { m_f->exec(sql); }
    QVariant scalar(const QString& sql) { return m_f->scalar(sql); }
    static editor::faturamento::NotaFiscalEletronicaTab& tab(TF_ParametrosVendaDetalhe& e) {
        auto* t = e.findChild<editor::faturamento::NotaFiscalEletronicaTab*>();
        Q_ASSERT(t);
        return *t;
    }
    // Lets the event loop run for a few short rounds, so that work queued by a click or a key is
    // done before the test looks at the result. Several rounds are used because one queued step
    // can queue another.
    static void settle() {
        for (int i = 0; i < 5; ++i)
            QTest::qWait(1);
    }
    // Types into a cell of the grid as the user does; the cell ends with `endKey` (none: stays open).
    static void typeInCell(framework::DBGrid* grid, int row, int column, const QString& text,
                           Qt::Key endKey = Qt::Key_Tab) {
        // The cell must be current and the grid focused before `edit` opens its line editor, which
        // `indexWidget` then returns. On a read-only grid no editor opens, so "Adiciona" has to be
        // pressed first. `QVERIFY2` leaves just this helper: the test is marked as failed but its
        // next lines still run.
        const QModelIndex at = grid->model()->index(row, column);
        grid->setFocus();
        grid->setCurrentIndex(at);
        grid->edit(at);
        auto* line = qobject_cast<QLineEdit*>(grid->indexWidget(at));
        QVERIFY2(line, "no cell editor");
        // Old text is removed and the cursor put at the start, which matters in the masked date
        // cell: an emptied mask keeps its places, and typing must begin at the first. The mask
        // supplies the separators, so the keys "01032026" give "01/03/2026".
        line->selectAll();
        line->del();
        line->home(false);
        QTest::keyClicks(line, text);
        // `Qt::Key_unknown` stands for no key at all. The editor then stays open with its text not
        // yet handed over, and whatever the test does next has to end it.
        if (endKey != Qt::Key_unknown)
            QTest::keyClick(line, endKey);
        settle();
    }
    int contingencyRows(int company = 1) {
        // Counts in the table and not in the grid, which is how the tests tell a row that is
        // merely cached in the record set from one that has been written.
        return scalar(QStringLiteral("SELECT COUNT(*) FROM VORDA_VEN.PARAMETROS_NFE_CONTINGENCIA WHERE "
                                     "CODIGO_EMPRESA = %1")
                          .arg(company))
            .toInt();
    }
    // Presses "Adiciona" on the contingency page and types the row's four cells.
    void addContingency(TF_ParametrosVendaDetalhe& e, const QStringList& cells) {
        // `cells` follows the grid's column order. A null string skips the cell, while an empty
        // one opens it, clears it and leaves it again. With {"A1", "", "1", "2"} column 1 is
        // visited and emptied; with a null in that place it is never opened.
        clickOn(e, QStringLiteral("btnAdicionaContingencia"));
        settle();
        auto* grid = findNamed<framework::DBGrid>(e, QStringLiteral("DBGrid4"));
        // The row number is read after the click, since the new row is the record set's current
        // one only from then on.
        const int row = grid->recordSet().currentRow();
        // The last cell stays open: the button ends it.
        for (int c = 0; c < cells.size(); ++c)
            if (!cells[c].isNull())
                typeInCell(grid, row, c, cells[c], c + 1 == cells.size() ? Qt::Key_unknown : Qt::Key_Tab);
    }

private slots:
    // Called before every test function and before every data row, so each starts with a fixture
    // of its own. The expected counts rest on this: they assume one contingency row and one
    // authorised entity for company 1 at the start.
    void init() { m_f = std::make_unique<pvtest::EditorFixture>(); }
    void cleanup() { m_f.reset(); }

    void designedControlsReplaceTheStandIns() {
        auto e = openEditor();
        // Goes through every descendant widget of the three pages, at any depth, and stops at the
        // first whose object name still has the "Catalogue_" prefix, printing that name.
        for (const char* page : {"TS_NFeGeral", "TS_NFeContingencia", "TS_NFeDownloadXml"})
            for (auto* w : editor::EditorTabs::page(e->PageControl1, QString::fromLatin1(page))
                               ->findChildren<QWidget*>())
                QVERIFY2(!w->objectName().startsWith(QLatin1String("Catalogue_")),
                         qPrintable(w->objectName()));
        auto* group = findNamed<QGroupBox>(*e, QStringLiteral("GroupBox17"));
        QVERIFY(group);
        // Every setting of the group is bound to its column inside the group.
        for (const char* column :
             {"PASTA_DESTINO_NFE", "VERSAO_XML_NFE", "VERSAO_PROCESSO_EMISSAO_NFE", "IP_NFE", "PORTA_NFE",
              "IDENTIFICACAO_AMBIENTE_NFE", "FORMATO_IMPRESSAO_DANFE", "TIPO_EMISSOR",
              "IMPRIME_DANFE_CONFERENCIA", "IMPRIME_NOTA_AVULSA_PAPEL", "NFE_TARJA_CANCELADA",
              "IMPRIME_DOCUMENTO_PDF", "NAO_ENVIAR_TRANSP_OP_INTERMUN", "PERMITE_CONTIGENCIA_FSDA"}) {
            // The control is looked up by its column in the whole editor and only then checked to
            // lie inside the group, so a control bound to the right column but placed elsewhere
            // fails too, with the column named in the output.
            QWidget* w = framework::findBoundControl(e.get(), QString::fromLatin1(column));
            QVERIFY2(w && group->isAncestorOf(w), column);
        }
        auto* box = findNamed<framework::DBCheckBox>(*e, QStringLiteral("DBCheckBox47"));
        QCOMPARE(box->dataField(), QStringLiteral("UTILIZA_NFE"));
        QCOMPARE(box->text(), QStringLiteral("Nota Fiscal Eletrônica"));
        QCOMPARE(
            findNamed<framework::DBCheckBox>(*e, QStringLiteral("CB_Imprime_NSServicoFormulario"))->text(),
            QStringLiteral("Imprimir Nota Saída Serviço em Formulário"));
        QCOMPARE(qobject_cast<QWidget*>(
                     framework::findBoundControl(e.get(), QStringLiteral("IMPRIME_DOCUMENTO_PDF")))
                     ->toolTip(),
                 QStringLiteral("Será gerado um arquivo PDF e impresso na impressora padrão"));
        auto* porta =
            qobject_cast<QLineEdit*>(framework::findBoundControl(e.get(), QStringLiteral("PORTA_NFE")));
        QCOMPARE(porta->maxLength(), 6);

        // The three radio groups store their items' numbers.
        const struct {
            const char* column;
            QStringList captions;
        } radios[] = {{"IDENTIFICACAO_AMBIENTE_NFE", {"1 - Produção", "2 - Homologação"}},
                      {"FORMATO_IMPRESSAO_DANFE", {"1 - Retrato", "2 - Paisagem"}},
                      {"TIPO_EMISSOR", {"1 - Vorda", "2 - Sefaz"}}};
        for (const auto& r : radios) {
            auto* g = qobject_cast<framework::DBRadioGroup*>(
                framework::findBoundControl(e.get(), QString::fromLatin1(r.column)));
            // The count is checked before the loop so that `button(i)` is not asked for an item
            // that does not exist. Buttons count from 0 and stored values from 1: other tests
            // click `button(0)` and expect 1 in the row.
            QVERIFY2(g && g->count() == 2, r.column);
            for (int i = 0; i < 2; ++i)
                QCOMPARE(g->button(i)->text(), r.captions[i]);
        }
        QCOMPARE(findNamed<framework::DBRadioGroup>(*e, QStringLiteral("cxDBRadioGroup1"))->dataField(),
                 QStringLiteral("IDENTIFICACAO_AMBIENTE_NFE"));
        QCOMPARE(findNamed<framework::DBRadioGroup>(*e, QStringLiteral("cxDBRadioGroup4"))->dataField(),
                 QStringLiteral("TIPO_EMISSOR"));

        // The lists, their columns and their buttons.
        const auto headers = [](framework::DBGrid* g) {
            QStringList h;
            for (int c = 0; c < g->model()->columnCount(); ++c)
                h << g->model()->headerData(c, Qt::Horizontal).toString();
            return h;
        };
        // The order is part of the contract here, because the typing helpers address cells by
        // position: 0 is the authorisation, 1 the start date, 2 and 3 the number range, 4 the
        // expired flag. Moving a column means changing those tests as well.
        QCOMPARE(headers(findNamed<framework::DBGrid>(*e, QStringLiteral("DBGrid4"))),
                 (QStringList{"Número Autorização", "Data Início", "Número Inicial", "Número Final",
                              "Vencido", "Quantidade"}));
        QCOMPARE(headers(findNamed<framework::DBGrid>(*e, QStringLiteral("DBGridDownloadXml"))),
                 (QStringList{"Código Entidade", "Razão Social", "CNPJ/CPF"}));
        for (const char* add : {"btnAdicionaContingencia", "btnAdicionaDownloadXml"})
            QCOMPARE(findNamed<QToolButton>(*e, QString::fromLatin1(add))->text(),
                     QStringLiteral("Ad&iciona"));
        for (const char* del : {"btnExcluiContingencia", "btnExcluiDownloadXml"})
            QCOMPARE(findNamed<QToolButton>(*e, QString::fromLatin1(del))->text(), QStringLiteral("Excl&ui"));
        // Opening the row changes nothing in it.
        QVERIFY(!host::RegistroAlterado(e->MainTable));
        // Both lists show the company's stored rows.
        QCOMPARE(findNamed<framework::DBGrid>(*e, QStringLiteral("DBGrid4"))->model()->rowCount(), 1);
        QCOMPARE(findNamed<framework::DBGrid>(*e, QStringLiteral("DBGridDownloadXml"))->model()->rowCount(),
                 1);
    }

    // The group and the service-invoice form box follow the switch and the environment, when the row
    // is read in and when the switch is clicked.
    void switchAndFormRule_data() {
        QTest::addColumn<int>("nfe");
        QTest::addColumn<int>("ambiente");
        QTest::addColumn<bool>("groupOn");
        QTest::addColumn<bool>("formOn");
        // The group needs only the switch, the form box needs the switch and environment 1
        // together. That is why `groupOn` equals `nfe` in all four rows while `formOn` is true in
        // the first alone.
        QTest::newRow("on, production") << 1 << 1 << true << true;
        QTest::newRow("on, homologation") << 1 << 2 << true << false;
        QTest::newRow("off, production") << 0 << 1 << false << false;
        QTest::newRow("off, homologation") << 0 << 2 << false << false;
    }
    void switchAndFormRule() {
        QFETCH(int, nfe);
        QFETCH(int, ambiente);
        QFETCH(bool, groupOn);
        QFETCH(bool, formOn);
        // The form column is stored as 1 in every case so that the rule's effect shows: where the
        // form is refused, the row must read 0 after opening although 1 was stored.
        m_f->setParameters(
            QStringLiteral("UTILIZA_NFE = %1, IDENTIFICACAO_AMBIENTE_NFE = %2, IMPRIME_NOTA_AVULSA_PAPEL = 1")
                .arg(nfe)
                .arg(ambiente));
        // Declared before the editor, so it is already in place for anything shown while the
        // editor opens, and it outlives the editor, as locals are destroyed in reverse order.
        pvtest::MessageScript messages;
        auto e = openEditor();
        auto* group = findNamed<QGroupBox>(*e, QStringLiteral("GroupBox17"));
        auto* form = findNamed<framework::DBCheckBox>(*e, QStringLiteral("CB_Imprime_NSServicoFormulario"));
        QCOMPARE(group->isEnabled(), groupOn);
        QCOMPARE(form->isEnabled(), formOn);
        // Where the form is not allowed, it is shown unticked and the row holds 0.
        QCOMPARE(form->isChecked(), formOn);
        QCOMPARE(e->MainTable->asInteger(QStringLiteral("IMPRIME_NOTA_AVULSA_PAPEL")), formOn ? 1 : 0);

        // Clicking the switch twice comes back to the same state, the form unticked where it was refused.
        clickOn(*e, QStringLiteral("DBCheckBox47"));
        QCOMPARE(group->isEnabled(), !groupOn);
        QCOMPARE(e->MainTable->asInteger(QStringLiteral("UTILIZA_NFE")), nfe == 1 ? 0 : 1);
        // After one click the switch is the opposite of `nfe`, so the form is allowed only if it
        // was off and the environment is 1. In "off, production" the box becomes enabled but stays
        // unticked, because reading the row had already set the column to 0.
        QCOMPARE(form->isEnabled(), nfe == 0 && ambiente == 1);
        QVERIFY(!form->isChecked());
        QCOMPARE(e->MainTable->asInteger(QStringLiteral("IMPRIME_NOTA_AVULSA_PAPEL")), 0);
        clickOn(*e, QStringLiteral("DBCheckBox47"));
        QCOMPARE(group->isEnabled(), groupOn);
        QCOMPARE(form->isEnabled(), formOn);
        // Enabling the box does not bring its tick back. In "on, production" it starts ticked, the
        // first click turns it off and writes 0, and the second click enables it again with the 0
        // still there.
        QVERIFY(!form->isChecked());
        QVERIFY(messages->shown.isEmpty());
    }

    // Choosing the environment does not run the form rule; the intermunicipal box does.
    void formRuleRunsOnTheSwitchesOnly() {
        // Environment 2 is needed for both halves of the test: it keeps the form box disabled at
        // the start, and it leaves the environment group open. With 1 stored the group would be
        // locked and the click below would do nothing.
        m_f->setParameters(
            QStringLiteral("UTILIZA_NFE = 1, IDENTIFICACAO_AMBIENTE_NFE = 2, IMPRIME_NOTA_AVULSA_PAPEL = 0"));
        auto e = openEditor();
        auto* form = findNamed<framework::DBCheckBox>(*e, QStringLiteral("CB_Imprime_NSServicoFormulario"));
        auto* ambiente = findNamed<framework::DBRadioGroup>(*e, QStringLiteral("cxDBRadioGroup1"));
        QVERIFY(!form->isEnabled());
        QVERIFY(ambiente->isEnabled());
        editor::EditorTabs::reveal(ambiente);
        ambiente->button(0)->click();
        // The row has the new environment at once, yet the form box has not been worked out again.
        // Only the next click, on the intermunicipal box, runs the rule, which then finds switch 1
        // and environment 1 and enables the form.
        QCOMPARE(e->MainTable->asInteger(QStringLiteral("IDENTIFICACAO_AMBIENTE_NFE")), 1);
        QVERIFY(!form->isEnabled());
        clickOn(*e, QStringLiteral("DB_NAO_ENVIAR_TRANSP_OP_INTERMUN"));
        QVERIFY(form->isEnabled());
    }

    void environmentAndIssuerLockedWhenSetToOne_data() {
        QTest::addColumn<int>("ambiente");
        QTest::addColumn<int>("emissor");
        QTest::newRow("production, Vorda") << 1 << 1;
        QTest::newRow("production, Sefaz") << 1 << 2;
        QTest::newRow("homologation, Vorda") << 2 << 1;
        QTest::newRow("homologation, Sefaz") << 2 << 2;
    }
    void environmentAndIssuerLockedWhenSetToOne() {
        QFETCH(int, ambiente);
        QFETCH(int, emissor);
        m_f->setParameters(
            QStringLiteral("UTILIZA_NFE = 1, IDENTIFICACAO_AMBIENTE_NFE = %1, TIPO_EMISSOR = %2")
                .arg(ambiente)
                .arg(emissor));
        auto e = openEditor();
        // Each group is locked by its own stored value, whatever the other holds. For "production,
        // Sefaz" the environment is 1 and locked, while the issuer is 2 and can still be changed.
        QCOMPARE(findNamed<QWidget>(*e, QStringLiteral("cxDBRadioGroup1"))->isEnabled(), ambiente != 1);
        QCOMPARE(findNamed<QWidget>(*e, QStringLiteral("cxDBRadioGroup4"))->isEnabled(), emissor != 1);
    }

    void issuerVordaAsksOnce_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes keeps Vorda for good") << true;
        QTest::newRow("no goes back to Sefaz") << false;
    }
    void issuerVordaAsksOnce() {
        QFETCH(bool, yes);
        m_f->setParameters(QStringLiteral("UTILIZA_NFE = 1, TIPO_EMISSOR = 2"));
        pvtest::MessageScript messages;
        // The answer has to be queued before the click, because the question is asked and answered
        // inside it.
        messages->answers.push_back(yes ? host::MessageAnswer::Yes : host::MessageAnswer::No);
        auto e = openEditor();
        auto* emissor = findNamed<framework::DBRadioGroup>(*e, QStringLiteral("cxDBRadioGroup4"));
        // What the row holds while the question is up.
        QVariant whileAsked;
        // Runs while the question is being shown, that is, in the middle of the click further
        // down. The test asserts only that a value was read, which proves that the hook ran with
        // the row available; it does not fix which issuer the row holds at that moment.
        messages->onShow = [&](const host::Message&) {
            whileAsked = e->MainTable->value(QStringLiteral("TIPO_EMISSOR"));
        };
        editor::EditorTabs::reveal(emissor);
        emissor->button(0)->click();
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].text,
                 QStringLiteral("Uma vez escolhido Emissor Vorda, não será possível voltar "
                                "para Emissor Sefaz.\rDeseja Continuar?"));
        QCOMPARE(messages->shown[0].buttons, host::MessageButtons::YesNo);
        QCOMPARE(messages->shown[0].kind, host::MessageKind::Confirmation);
        QVERIFY(whileAsked.isValid());
        // The column counts from 1 and `ItemIndex` from 0, so "yes" gives 1 and 0, and "no" gives
        // 2 and 1. After "yes" the group is locked straight away, without waiting for a save or a
        // new opening.
        QCOMPARE(e->MainTable->asInteger(QStringLiteral("TIPO_EMISSOR")), yes ? 1 : 2);
        QCOMPARE(emissor->ItemIndex(), yes ? 0 : 1);
        QCOMPARE(emissor->isEnabled(), !yes);
        // Choosing "2 - Sefaz" asks nothing.
        if (!yes) {
            emissor->button(1)->click();
            QCOMPARE(messages->shown.size(), 1);
        }
        // The save stores what was answered.
        clickOn(*e, QStringLiteral("B_Grava"));
        // Read from the table and not from the record set, so it shows that the save carried the
        // answer through to the database.
        QCOMPARE(m_f->stored(QStringLiteral("TIPO_EMISSOR"), 1).toInt(), yes ? 1 : 2);
    }

    void destinationFolderChosenInTheDialog() {
        // A real temporary folder is used because the editor refuses a destination it cannot write
        // to, and a folder that exists and takes files gets past that check.
        QTemporaryDir target;
        QVERIFY(target.isValid());
        m_f->setParameters(QStringLiteral("UTILIZA_NFE = 1, PASTA_DESTINO_NFE = NULL"));
        pvtest::MessageScript messages;
        auto e = openEditor();
        {
            // An empty "Destino" starts in the program's folder.
            FolderAnswer answer(target.path());
            // The click returns once the dialog has been answered, so the list can be compared
            // right after it. The enclosing block ends this answer's timer before the second one
            // is made; otherwise both would be polling for the same dialog.
            clickOn(*e, QStringLiteral("btnPastaDestino"));
            QCOMPARE(answer.startedIn,
                     QStringList{QDir(QCoreApplication::applicationDirPath()).absolutePath()});
        }
        // The folder is stored with the platform's own separators, while `QTemporaryDir` and the
        // dialog use forward slashes. On Windows "C:/a/b" becomes "C:\a\b"; on Linux the two forms
        // are equal.
        QCOMPARE(e->MainTable->asString(QStringLiteral("PASTA_DESTINO_NFE")),
                 QDir::toNativeSeparators(target.path()));
        QCOMPARE(qobject_cast<QLineEdit*>(
                     framework::findBoundControl(e.get(), QStringLiteral("PASTA_DESTINO_NFE")))
                     ->text(),
                 QDir::toNativeSeparators(target.path()));
        {
            // A typed folder, blanks around it, is where the dialog starts; a cancel keeps it.
            QTemporaryDir typed;
            auto* edit = qobject_cast<QLineEdit*>(
                framework::findBoundControl(e.get(), QStringLiteral("PASTA_DESTINO_NFE")));
            pvtest::typeAndLeave(edit, QStringLiteral("  ") + typed.path() + QStringLiteral(" "));
            // The braces matter: `FolderAnswer answer(QString())` would be read as the declaration
            // of a function. The empty string makes the answer a cancel.
            FolderAnswer answer{QString()};
            clickOn(*e, QStringLiteral("btnPastaDestino"));
            QCOMPARE(answer.startedIn, QStringList{QDir(typed.path()).absolutePath()});
            // Trimmed before comparing, so the test requires that the cancel keeps the typed
            // folder but leaves open whether the blanks around it stay in the box.
            QCOMPARE(edit->text().trimmed(), typed.path());
        }
        QVERIFY(messages->shown.isEmpty());
    }

    // A folder that takes no files is refused with its reason and the row keeps its folder.
    void folderThatCannotBeWrittenIsRefused() {
        m_f->setParameters(QStringLiteral("UTILIZA_NFE = 1, PASTA_DESTINO_NFE = '/tmp'"));
        pvtest::MessageScript messages;
        auto e = openEditor();
        // On Linux this directory exists and can be opened in the dialog, but no file can be
        // created in it, not even by root. A folder with its write permission removed would still
        // take files from root, and the result would depend on who runs the tests.
        const QString unwritable = QStringLiteral("/proc/self");
        {
            FolderAnswer answer(unwritable);
            clickOn(*e, QStringLiteral("btnPastaDestino"));
            QCOMPARE(answer.startedIn.size(), 1);
        }
        // The dialog itself was accepted, so the refusal comes after it: exactly one warning, and
        // the row still has the "/tmp" stored at the start and not the folder picked.
        QCOMPARE(messages->shown.size(), 1);
        QVERIFY2(messages->shown[0].text.startsWith(QStringLiteral("Não é possível gravar na pasta")),
                 qPrintable(messages->shown[0].text));
        QCOMPARE(messages->shown[0].kind, host::MessageKind::Warning);
        QCOMPARE(e->MainTable->asString(QStringLiteral("PASTA_DESTINO_NFE")), QStringLiteral("/tmp"));
    }

    void folderButtonDoesNothingWhileBrowsing() {
        m_f->setParameters(QStringLiteral("UTILIZA_NFE = 1"));
        auto e = openEditor();
        // Takes the main row out of editing, the state in which the button must do nothing.
        e->MainTable->cancel();
        // Set up although no dialog is expected. If one did open, it would be noted and closed,
        // and the test would fail on the list below instead of hanging in a modal loop.
        FolderAnswer answer(QDir::tempPath());
        clickOn(*e, QStringLiteral("btnPastaDestino"));
        settle();
        QVERIFY(answer.startedIn.isEmpty());
    }

    void contingencyRowIsWrittenAtOnce() {
        pvtest::MessageScript messages;
        auto e = openEditor();
        auto* grid = findNamed<framework::DBGrid>(*e, QStringLiteral("DBGrid4"));
        db::RecordSet& rs = grid->recordSet();
        // The grid is locked while the list is merely shown. It opens for typing when a row is
        // being added and is locked again once that row has been written, which the end of this
        // test checks.
        QVERIFY(grid->isReadOnly());
        clickOn(*e, QStringLiteral("btnAdicionaContingencia"));
        QCOMPARE(rs.state(), db::RecordState::Insert);
        QVERIFY(!grid->isReadOnly());
        // A new row is not expired, and the date is typed in its mask.
        QCOMPARE(rs.asString(QStringLiteral("DESCRICAO_VENCIDO")), QStringLiteral("Não"));
        QCOMPARE(rs.asInteger(QStringLiteral("VENCIDO")), 0);
        QCOMPARE(rs.asInteger(QStringLiteral("CODIGO_EMPRESA")), 1);
        QCOMPARE(grid->cellInputMask(QStringLiteral("DATA_INICIO")), QStringLiteral("99/99/9999"));
        const int row = rs.currentRow();
        QCOMPARE(grid->model()->index(row, 4).data().toString(), QStringLiteral("Não"));
        typeInCell(grid, row, 0, QStringLiteral("SVC-AN 2026/002"));
        typeInCell(grid, row, 1, QStringLiteral("01032026"));
        typeInCell(grid, row, 2, QStringLiteral("100"));
        // Left open on purpose. The click on "Adiciona" must first move the 149 from the cell
        // editor into the row, or the post would find no final number.
        typeInCell(grid, row, 3, QStringLiteral("149"), Qt::Key_unknown);
        // Nothing reaches the table while the cells are typed; the single row counted here is the
        // one stored beforehand.
        QCOMPARE(contingencyRows(), 1);
        // "Adiciona" again posts the row: it is in the table at once, read again, and locked.
        clickOn(*e, QStringLiteral("btnAdicionaContingencia"));
        settle();
        QVERIFY(messages->shown.isEmpty());
        QCOMPARE(contingencyRows(), 2);
        // The quantity is never typed. It comes from the range with both ends counted: 149 - 100 +
        // 1 = 50.
        QCOMPARE(scalar(QStringLiteral("SELECT QUANTIDADE FROM VORDA_VEN.PARAMETROS_NFE_CONTINGENCIA WHERE "
                                       "NUMERO_AUTORIZACAO = 'SVC-AN 2026/002'"))
                     .toInt(),
                 50);
        QCOMPARE(scalar(QStringLiteral("SELECT TO_CHAR(DATA_INICIO, 'DD/MM/YYYY') FROM "
                                       "VORDA_VEN.PARAMETROS_NFE_CONTINGENCIA WHERE NUMERO_AUTORIZACAO = "
                                       "'SVC-AN 2026/002'"))
                     .toString(),
                 QStringLiteral("01/03/2026"));
        QCOMPARE(scalar(QStringLiteral("SELECT VENCIDO FROM VORDA_VEN.PARAMETROS_NFE_CONTINGENCIA WHERE "
                                       "NUMERO_AUTORIZACAO = 'SVC-AN 2026/002'"))
                     .toInt(),
                 0);
        // The second press only posts. It does not start another row, so the record set is back in
        // Browse with two rows and nothing pending.
        QCOMPARE(rs.state(), db::RecordState::Browse);
        QCOMPARE(rs.rowCount(), 2);
        QVERIFY(!rs.hasPendingUpdates());
        QVERIFY(grid->isReadOnly());

        // The row stays although the record is left unsaved.
        e->MainTable->setValue(QStringLiteral("PERCENTUAL_LIMITE_TROCA"), 9);
        // The changed parameter above gives the close something to ask about, and this "No"
        // discards it. The answer must be queued first, as `close` asks before it returns. The
        // contingency row is still counted afterwards, so it does not depend on the main record's
        // save.
        messages->answers.push_back(host::MessageAnswer::No);
        e->close();
        QCOMPARE(contingencyRows(), 2);
    }

    // The checks before the post, in order; the row stays being added and nothing is written.
    void contingencyChecks_data() {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QString>("message");
        const QString n; // a cell left untouched
        QTest::newRow("no authorisation")
            << QStringList{n, "01032026", "1", "2"} << "É necessário informar o Número de Autorização";
        QTest::newRow("no date") << QStringList{"A1", n, "1", "2"} << "É necessário informar a Data Início";
        // Differs from the case before it in that the cell is opened, cleared and left. A date
        // that was emptied must count as absent just like one that was never touched.
        QTest::newRow("blank date") << QStringList{"A1", "", "1", "2"}
                                    << "É necessário informar a Data Início";
        QTest::newRow("no initial number")
            << QStringList{"A1", "01032026", n, "2"} << "É necessário informar o Número Inicial";
        QTest::newRow("no final number")
            << QStringList{"A1", "01032026", "1", n} << "É necessário informar o Número Final";
        // The comparison is strict. A range from 100 to 100 is refused, although by the quantity
        // formula it would hold one number.
        QTest::newRow("final equal to initial") << QStringList{"A1", "01032026", "100", "100"}
                                                << "O Número Inicial deve ser menor que o Número Final";
        QTest::newRow("final below initial") << QStringList{"A1", "01032026", "150", "100"}
                                             << "O Número Inicial deve ser menor que o Número Final";
    }
    void contingencyChecks() {
        QFETCH(QStringList, cells);
        QFETCH(QString, message);
        pvtest::MessageScript messages;
        auto e = openEditor();
        addContingency(*e, cells);
        // Drops anything shown while the cells were typed, so that the single message expected
        // below can come only from the click that tries to post.
        messages->shown.clear();
        clickOn(*e, QStringLiteral("btnAdicionaContingencia"));
        settle();
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].text, message);
        QCOMPARE(messages->shown[0].kind, host::MessageKind::Warning);
        auto* grid = findNamed<framework::DBGrid>(*e, QStringLiteral("DBGrid4"));
        QCOMPARE(grid->recordSet().state(), db::RecordState::Insert);
        QVERIFY(!grid->isReadOnly());
        QCOMPARE(contingencyRows(), 1);
    }

    // A date that is no day and a number that is not whole are refused in their cells.
    void contingencyCellsRefuseBadInput_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("no such day") << 1 << "31022026"
                                     << "'31/02/2026' não é uma data válida.";
        QTest::newRow("month 13") << 1 << "01132026"
                                  << "'01/13/2026' não é uma data válida.";
        // Four digits fill just the day and the month. The mask keeps its separators and drops the
        // unfilled places, so the text that is checked, and quoted in the message, is "01/03/".
        QTest::newRow("half a date") << 1 << "0103"
                                     << "'01/03/' não é uma data válida.";
        QTest::newRow("fraction as initial") << 2 << "12,5"
                                             << "'12,5' não é um número inteiro válido.";
        QTest::newRow("text as final") << 3 << "abc"
                                       << "'abc' não é um número inteiro válido.";
    }
    void contingencyCellsRefuseBadInput() {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        pvtest::MessageScript messages;
        auto e = openEditor();
        clickOn(*e, QStringLiteral("btnAdicionaContingencia"));
        auto* grid = findNamed<framework::DBGrid>(*e, QStringLiteral("DBGrid4"));
        // Ends with Tab, and leaving the cell is what has its text checked. The message is
        // therefore expected right away, without any attempt to post the row.
        typeInCell(grid, grid->recordSet().currentRow(), column, typed);
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].text, message);
        // The row takes nothing of what was refused.
        QVERIFY(grid->recordSet().isNull(grid->dataModel()->fieldAt(column)));
    }

    // The database refuses the new row (its key is taken): the error is shown, nothing is written, the row
    // stays cached, and once the database takes it the row is written once.
    void refusedWriteLeavesNothingHalfWritten() {
        // Takes key 2, which the editor's new row is given as well, so the insert breaks the
        // unique key. The row belongs to company 4 to keep it out of company 1's list and count.
        exec(QStringLiteral("INSERT INTO VORDA_VEN.PARAMETROS_NFE_CONTINGENCIA (ID_PARAM_NFE_CONTINGENCIA, "
                            "CODIGO_EMPRESA, NUMERO_AUTORIZACAO) VALUES (2, 4, 'OUTRA')"));
        pvtest::MessageScript messages;
        auto e = openEditor();
        addContingency(*e, {"SVC-RS 2026/009", "01032026", "1", "10"});
        QVERIFY(messages->shown.isEmpty());
        clickOn(*e, QStringLiteral("btnAdicionaContingencia"));
        settle();
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].kind, host::MessageKind::Error);
        // ORA-00001 is Oracle's error for a violated unique constraint, so this shows that the
        // refusal came from the database and not from the editor's own checks.
        QVERIFY2(messages->shown[0].text.contains(QStringLiteral("ORA-00001")),
                 qPrintable(messages->shown[0].text));
        QCOMPARE(contingencyRows(), 1);
        auto* grid = findNamed<framework::DBGrid>(*e, QStringLiteral("DBGrid4"));
        db::RecordSet& rs = grid->recordSet();
        // The refused row stays in the record set as a pending change and the grid stays open, so
        // the user can correct it or try again without typing it anew.
        QVERIFY(rs.hasPendingUpdates());
        QVERIFY(!grid->isReadOnly());
        // The key is free again: posting the row once more writes it.
        exec(QStringLiteral("DELETE FROM VORDA_VEN.PARAMETROS_NFE_CONTINGENCIA WHERE CODIGO_EMPRESA = 4"));
        // Makes the refused row current by its authorisation instead of assuming that it still is,
        // or that it kept its position after the failed write.
        QVERIFY(rs.locate(QStringLiteral("NUMERO_AUTORIZACAO"), QStringLiteral("SVC-RS 2026/009")));
        // Changing the final number and pressing Return posts the row again. The stored quantity
        // must then be 20 - 1 + 1 = 20 and not the 10 of the first attempt, and a count of two
        // shows that the row went in once.
        typeInCell(grid, rs.currentRow(), 3, QStringLiteral("20"), Qt::Key_Return);
        settle();
        QCOMPARE(contingencyRows(), 2);
        QCOMPARE(scalar(QStringLiteral("SELECT QUANTIDADE FROM VORDA_VEN.PARAMETROS_NFE_CONTINGENCIA WHERE "
                                       "NUMERO_AUTORIZACAO = 'SVC-RS 2026/009'"))
                     .toInt(),
                 20);
        QVERIFY(!rs.hasPendingUpdates());
        QVERIFY(grid->isReadOnly());
    }

    void contingencyDelete_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes deletes at once") << true;
        QTest::newRow("no keeps the row") << false;
    }
    void contingencyDelete() {
        QFETCH(bool, yes);
        pvtest::MessageScript messages;
        messages->answers.push_back(yes ? host::MessageAnswer::Yes : host::MessageAnswer::No);
        auto e = openEditor();
        clickOn(*e, QStringLiteral("btnExcluiContingencia"));
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].text, QStringLiteral("Deseja excluir o registro?"));
        QCOMPARE(messages->shown[0].buttons, host::MessageButtons::YesNo);
        // Checked with no save in between: the deletion goes to the table as soon as it is
        // confirmed, and the grid must agree with it.
        QCOMPARE(contingencyRows(), yes ? 0 : 1);
        auto* grid = findNamed<framework::DBGrid>(*e, QStringLiteral("DBGrid4"));
        QCOMPARE(grid->model()->rowCount(), yes ? 0 : 1);
        // On an empty list the question leads to nothing.
        if (yes) {
            clickOn(*e, QStringLiteral("btnExcluiContingencia"));
            // This list asks even when it has no row. The entities' list behaves differently and
            // does not ask at all when empty.
            QCOMPARE(messages->shown.size(), 2);
            QCOMPARE(messages->shown[1].kind, host::MessageKind::Confirmation);
            QCOMPARE(grid->model()->rowCount(), 0);
        }
    }

    void downloadXmlSearchOffersOnlyEntitiesNotAuthorised() {
        pvtest::MessageScript messages;
        auto e = openEditor();
        auto* grid = findNamed<framework::DBGrid>(*e, QStringLiteral("DBGridDownloadXml"));
        QStringList offered;
        framework::ScriptedSearch search;
        // The pick is scripted before the click because the search runs inside it. It names the
        // entity by its ID, 902, while `offered` is searched for entity codes such as 10902.
        search.pickValue(902, &offered);
        clickOn(*e, QStringLiteral("btnAdicionaDownloadXml"));
        QCOMPARE(search.searches().size(), 1);
        const auto& s = search.searches()[0];
        // The whole statement is compared character by character, runs of blanks included, so any
        // change in the layout of the query has to be repeated here. The company number in the
        // subquery is that of the open editor.
        QCOMPARE(s.sql,
                 QStringLiteral(
                     "SELECT CODIGO_ENTIDADE \"Código Entidade\",        NOME \"Nome\",                     "
                     "         CPF_CNPJ \"CNPJ/CPF\",                      ID_ENTIDADE \"ID Entidade\"     "
                     "       FROM VORDA_VEN.V_ENTIDADE                 WHERE ID_ENTIDADE NOT IN (SELECT "
                     "X.ID_ENTIDADE FROM VORDA_VEN.PARAMETROS_AUTORIZA_XML X WHERE X.CODIGO_EMPRESA = 1)"));
        // Field positions count from 1. The result field, 4, is `ID_ENTIDADE`, the last of the
        // four columns and the value the pick is made by; the default field, 2, is the name.
        QCOMPARE(s.resultField, 4);
        QCOMPARE(s.defaultOperator, 1);
        QCOMPARE(s.defaultField, 2);
        // 901 is authorised already; 904 is inactive.
        QVERIFY(!offered.contains(QStringLiteral("10901")));
        QVERIFY(!offered.contains(QStringLiteral("10904")));
        QVERIFY(offered.contains(QStringLiteral("10902")));
        QVERIFY(messages->shown.isEmpty());

        // The pick is stored at once with the entity shown in the grid.
        QCOMPARE(scalar(QStringLiteral(
                            "SELECT COUNT(*) FROM VORDA_VEN.PARAMETROS_AUTORIZA_XML WHERE CODIGO_EMPRESA = 1 "
                            "AND ID_ENTIDADE = 902"))
                     .toInt(),
                 1);
        db::RecordSet& rs = grid->recordSet();
        QVERIFY(!rs.hasPendingUpdates());
        QCOMPARE(grid->model()->rowCount(), 2);
        QCOMPARE(rs.asInteger(QStringLiteral("CODIGO_ENTIDADE")), 10902);
        QCOMPARE(rs.asString(QStringLiteral("NOME")), QStringLiteral("Contabilidade Oeste Ltda"));
        // The expected text comes from the database's own formatting function applied to the
        // stored document, so the test does not repeat the format or the number.
        QCOMPARE(
            rs.asString(QStringLiteral("CPF_CNPJ")),
            scalar(QStringLiteral(
                       "SELECT VORDA.FORMATA_CNPJ(CPF_CNPJ) FROM VORDA_VEN.ENTIDADE WHERE ID_ENTIDADE = 902"))
                .toString());
        QVERIFY(rs.asString(QStringLiteral("CPF_CNPJ")).size() <= 19);

        // Deleting it makes it available again.
        offered.clear();
        messages->answers.push_back(host::MessageAnswer::Yes);
        // The button deletes the current row, so 902 is made current first; the entity authorised
        // from the start must be the one that remains.
        rs.locate(QStringLiteral("ID_ENTIDADE"), 902);
        clickOn(*e, QStringLiteral("btnExcluiDownloadXml"));
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].text, QStringLiteral("Deseja excluir o registro?"));
        QCOMPARE(scalar(QStringLiteral(
                            "SELECT COUNT(*) FROM VORDA_VEN.PARAMETROS_AUTORIZA_XML WHERE ID_ENTIDADE = 902"))
                     .toInt(),
                 0);
        QCOMPARE(grid->model()->rowCount(), 1);
        search.pickValue(902, &offered);
        clickOn(*e, QStringLiteral("btnAdicionaDownloadXml"));
        QVERIFY(offered.contains(QStringLiteral("10902")));
    }

    void downloadXmlSearchAfterAPickExcludesIt() {
        auto e = openEditor();
        framework::ScriptedSearch search;
        search.pickValue(902);
        clickOn(*e, QStringLiteral("btnAdicionaDownloadXml"));
        QStringList offered;
        search.pickValue(905, &offered);
        clickOn(*e, QStringLiteral("btnAdicionaDownloadXml"));
        // Checked first because an empty list would pass both of the exclusions below without
        // proving anything. The first pick was never saved with the main record, yet the second
        // search already leaves it out. The count of 3 after this is 901 from the start plus 902
        // and 905.
        QVERIFY(!offered.isEmpty());
        QVERIFY(!offered.contains(QStringLiteral("10902")));
        QVERIFY(!offered.contains(QStringLiteral("10901")));
        // A person's document is its CPF.
        QCOMPARE(
            scalar(QStringLiteral(
                       "SELECT COUNT(*) FROM VORDA_VEN.PARAMETROS_AUTORIZA_XML WHERE CODIGO_EMPRESA = 1"))
                .toInt(),
            3);
        db::RecordSet& rs =
            findNamed<framework::DBGrid>(*e, QStringLiteral("DBGridDownloadXml"))->recordSet();
        // Entity 905 is a person, so its document must come out as the CPF function formats it,
        // where the company in the previous test went through the CNPJ one.
        QVERIFY(rs.locate(QStringLiteral("ID_ENTIDADE"), 905));
        QCOMPARE(
            rs.asString(QStringLiteral("CPF_CNPJ")),
            scalar(QStringLiteral(
                       "SELECT VORDA.FORMATA_CPF(CPF_CNPJ) FROM VORDA_VEN.ENTIDADE WHERE ID_ENTIDADE = 905"))
                .toString());
    }

    void downloadXmlDeleteNeedsYesAndARow() {
        pvtest::MessageScript messages;
        messages->answers.push_back(host::MessageAnswer::No);
        auto e = openEditor();
        clickOn(*e, QStringLiteral("btnExcluiDownloadXml"));
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(
            scalar(QStringLiteral(
                       "SELECT COUNT(*) FROM VORDA_VEN.PARAMETROS_AUTORIZA_XML WHERE CODIGO_EMPRESA = 1"))
                .toInt(),
            1);
        // A company without authorisations is not asked.
        exec(QStringLiteral("DELETE FROM VORDA_VEN.PARAMETROS_AUTORIZA_XML"));
        // A second editor is opened after the rows are gone, so its list is read empty. The
        // message count stays at 1, the question answered "No" in the first editor: with no row to
        // delete, nothing is asked.
        auto other = openEditor(2);
        clickOn(*other, QStringLiteral("btnExcluiDownloadXml"));
        QCOMPARE(messages->shown.size(), 1);
    }

    void readerCannotChangeAnything() {
        // Both groups are stored as 2 because a 1 would lock them for everybody. With 2, and the
        // switch on, they are open to an ordinary user, so finding them disabled here is the
        // effect of opening as a reader.
        m_f->setParameters(
            QStringLiteral("UTILIZA_NFE = 1, IDENTIFICACAO_AMBIENTE_NFE = 2, TIPO_EMISSOR = 2"));
        pvtest::MessageScript messages;
        // The checks run inside the callback while the reader's editor is open. A failing
        // `QVERIFY2` there leaves only the lambda, but the failure is still recorded against the
        // test.
        const bool ran =
            pvtest::openAsReader(*m_f, 1, QStringLiteral("TS_Faturamento"), [](pvtest::ScriptedEditor& e) {
                for (const char* name :
                     {"DBCheckBox47", "btnPastaDestino", "cxDBRadioGroup1", "cxDBRadioGroup4",
                      "CB_Imprime_NSServicoFormulario", "btnAdicionaContingencia", "btnExcluiContingencia",
                      "btnAdicionaDownloadXml", "btnExcluiDownloadXml"})
                    QVERIFY2(!findNamed<QWidget>(e, QString::fromLatin1(name))->isEnabled(), name);
                for (const char* column : {"PASTA_DESTINO_NFE", "PORTA_NFE", "IP_NFE"})
                    QVERIFY2(!framework::findBoundControl(&e, QString::fromLatin1(column))->isEnabled(),
                             column);
                // The grids are tested by their edit triggers and not by `isEnabled`: what must
                // hold is that no action of the user opens a cell for editing.
                for (const char* grid : {"DBGrid4", "DBGridDownloadXml"})
                    QCOMPARE(findNamed<QAbstractItemView>(e, QString::fromLatin1(grid))->editTriggers(),
                             QAbstractItemView::NoEditTriggers);
            });
        // Without this the test would pass even if the editor never opened and not one of the
        // checks had run.
        QVERIFY(ran);
        QCOMPARE(contingencyRows(), 1);
    }
};

// Supplies `main` with the application object that the widgets need. The `.moc` include below it
// is required because the `Q_OBJECT` class is defined in this source file and not in a header.
QTEST_MAIN(TestTabNfe)
#include "test_tabnfe.moc"
