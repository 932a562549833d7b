// "Detalhes Permissões Agentes" through the real editor: opened from "Parâmetros Gerais" › "Permissões",
// the database-user search, the eight agent types stored 1/0, each change written at once, one row per
// user and company, what the record's save derives from the rows, and the reader locked out.
#include "dialogs/TF_ParametrosVendaDetalheAgente.h"
#include "editor/EditorTabs.h"
#include "editor/TF_ParametrosVendaDetalhe.h"
#include "framework/BoundWidgets.h"
#include "framework/DBGrid.h"
#include "framework/SearchPicker.h"
#include "support/EditorActions.h"
#include "support/EditorFixture.h"
#include "support/ModalScreen.h"
#include "support/ScriptedEditor.h"
#include "support/ScriptedMessages.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <QtTest>

using Dialog = TF_ParametrosVendaDetalheAgente;
using pvtest::clickOn;
using pvtest::findNamed;

namespace {
// Compared character by character with the SQL the dialog hands to the search, so even a changed
// space fails the test. EXISTS keeps a user to one line, and the quoted aliases keep their mixed
// case.
const QString kUserSearch = QStringLiteral(
    "SELECT u.username \"UserName\", u.user_id \"User_Id\" FROM DBA_USERS u WHERE EXISTS (SELECT 1 FROM "
    "DBA_ROLE_PRIVS p WHERE p.grantee = u.username AND p.granted_role = 'VORDA_USER')");
// Column names of the permission table. The order matters: kBoxes runs parallel to it, and
// storedRow and flagsText both build their text in this order.
const QStringList kTypes{"GERENTE", "SUPERVISOR", "VENDEDOR", "REPRESENTANTE",
                         "REVENDA", "SUPLENTE",   "PROMOTOR", "DEMONSTRADOR"};
// Serves both as the object names of the check boxes and as the grid's column titles; index i
// belongs to kTypes[i].
const QStringList kBoxes{"Gerente", "Supervisor", "Vendedor", "Representante",
                         "Revenda", "Suplente",   "Promotor", "Demonstrador"};
} // namespace

// Opens the real editor on a company, clicks one of the three permission buttons and plays the
// user inside the modal dialog that follows. Searches and messages are answered from scripts
// prepared before the click, because the click does not return until the dialog has closed.
// Afterwards the tests read the table directly, through storedRow and rows, to see what was
// written without the editor's own save. Company 1 starts with two permission rows and company 2
// with none, and the expected counts build on that.
class TestAgente : public QObject {
    Q_OBJECT
    std::unique_ptr<pvtest::EditorFixture> m_f;

    // The stored flags of a user's row in a company, "GERENTE=1 ..." in the boxes' order; empty: no row.
    QString storedRow(int company, const QString& user) {
        // The user name is compared exactly, including case, so a name typed in lower case must be
        // looked up in lower case.
        const QVariant id = m_f->scalar(
            QStringLiteral("SELECT ID_PERMISSAO_TIPO_AGENTE FROM VORDA_VEN.PERMISSAO_TIPO_AGENTE WHERE "
                           "ID_PARAMETRO = %1 AND USUARIO = '%2'")
                .arg(company)
                .arg(user));
        // An empty text means no row, which differs from a row with eight zeros.
        if (id.isNull())
            return QString();
        QStringList flags;
        // Each flag is read by its own query. A NULL is turned into the text "null", so it cannot
        // pass for the 0 that an unticked box must store.
        for (const QString& type : kTypes)
            flags << type + QLatin1Char('=') +
                         m_f->scalar(
                                QStringLiteral(
                                    "SELECT NVL(TO_CHAR(%1), 'null') FROM VORDA_VEN.PERMISSAO_TIPO_AGENTE "
                                    "WHERE ID_PERMISSAO_TIPO_AGENTE = %2")
                                    .arg(type)
                                    .arg(id.toInt()))
                             .toString();
        return flags.join(u' ');
    }
    // Builds the expected counterpart of storedRow: {"GERENTE"} gives "GERENTE=1 SUPERVISOR=0 ..."
    // up to the eighth type. A name that is not in kTypes is ignored, so a misspelling shows up
    // only as a missing 1.
    static QString flagsText(const QStringList& ticked) {
        QStringList flags;
        for (const QString& type : kTypes)
            flags << type + (ticked.contains(type) ? QStringLiteral("=1") : QStringLiteral("=0"));
        return flags.join(u' ');
    }
    // Counts the rows of one company, whoever the user is, and so catches an extra row that
    // storedRow would not look for.
    int rows(int company) {
        return m_f
            ->scalar(
                QStringLiteral("SELECT COUNT(*) FROM VORDA_VEN.PERMISSAO_TIPO_AGENTE WHERE ID_PARAMETRO = %1")
                    .arg(company))
            .toInt();
    }
    // Clicks an opener button; `script` plays the user while the dialog is up.
    static bool withDialog(TF_ParametrosVendaDetalhe& e, const QString& button,
                           const std::function<void(Dialog&)>& script) {
        // The click blocks while the dialog is modal, so the script has to run from within it. A
        // failing QVERIFY in a script leaves only the script; the failure is recorded, but the
        // test function goes on.
        return pvtest::whileModal<Dialog>([&] { clickOn(e, button); }, script);
    }

private slots:
    // A new fixture for each test and each data row, so permissions written by one do not change
    // the counts of the next.
    void init() { m_f = std::make_unique<pvtest::EditorFixture>(); }
    void cleanup() { m_f.reset(); }

    void openerListsTheCompanysPermissions() {
        auto e = m_f->openActiveEditor(1);
        auto* group = findNamed<QGroupBox>(*e, QStringLiteral("GB_PermissoesAgentes"));
        QVERIFY(group);
        QCOMPARE(group->title(), QStringLiteral("Permissões Agentes"));
        // The group has to sit on the general permissions page, not merely exist somewhere in the
        // editor.
        QVERIFY(editor::EditorTabs::page(e->PageControl1, QStringLiteral("TS_PermissoesGerais"))
                    ->isAncestorOf(group));
        auto* grid = findNamed<framework::DBGrid>(*e, QStringLiteral("DBGridPermissoesAgentes"));
        QStringList titles;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            titles << grid->model()->headerData(c, Qt::Horizontal).toString();
        // The user comes first, then the eight types in the order of kBoxes.
        QCOMPARE(titles, QStringList{"Usuário"} + kBoxes);
        QCOMPARE(grid->model()->rowCount(), 2);
        // The ampersand marks the keyboard mnemonic, so these comparisons also fix the shortcut
        // letters i, f and u.
        QCOMPARE(findNamed<QToolButton>(*e, QStringLiteral("btnIncluiPermissaoAgente"))->text(),
                 QStringLiteral("Ad&iciona"));
        QCOMPARE(findNamed<QToolButton>(*e, QStringLiteral("btnAlteraPermissaoAgente"))->text(),
                 QStringLiteral("Modi&fica"));
        QCOMPARE(findNamed<QToolButton>(*e, QStringLiteral("btnExcluiPermissaoAgente"))->text(),
                 QStringLiteral("Excl&ui"));
        // One dialog for the editor's life, released with it.
        QPointer<Dialog> dialog = e->F_ParametrosVendaDetalheAgente;
        // Already created before any button is clicked.
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Detalhes Permissões Agentes"));
        // QPointer turns null when its object is destroyed, which shows that the dialog went with
        // the editor.
        e.reset();
        QVERIFY(dialog.isNull());
    }

    // A new permission: the user picked in the search, the ticked types stored 1 and the others 0, written
    // at once (before and without the record's save).
    void newPermissionIsWrittenAtOnce_data() {
        // The "none" row matters: a permission without ticks is still a row, stored as eight
        // zeros.
        QTest::addColumn<QStringList>("ticked");
        QTest::newRow("none") << QStringList{};
        QTest::newRow("some") << QStringList{"GERENTE", "PROMOTOR"};
        QTest::newRow("all") << kTypes;
    }
    void newPermissionIsWrittenAtOnce() {
        QFETCH(QStringList, ticked);
        pvtest::MessageScript messages;
        auto e = m_f->openActiveEditor(1);
        framework::ScriptedSearch search;
        QStringList offered;
        // Prepared before the dialog opens, because the search runs inside the click on b_usuario.
        // The offered names are collected for the check further down.
        search.pickValue(QStringLiteral("MSOUZA"), &offered);
        QVERIFY(withDialog(*e, QStringLiteral("btnIncluiPermissaoAgente"), [&](Dialog& d) {
            d.b_usuario->click();
            QCOMPARE(d.DBEdit1->text(), QStringLiteral("MSOUZA"));
            // A click toggles, so this counts on a new permission starting with its boxes
            // unticked.
            for (int i = 0; i < kTypes.size(); ++i)
                if (ticked.contains(kTypes[i]))
                    findNamed<QCheckBox>(d, kBoxes[i])->click();
            d.B_Grava->click();
        }));
        QCOMPARE(search.searches().size(), 1);
        QCOMPARE(search.searches()[0].sql, kUserSearch);
        QCOMPARE(search.searches()[0].resultField, 1);
        QCOMPARE(search.searches()[0].defaultField, 2);
        QCOMPARE(search.searches()[0].defaultOperator, 1);
        // The database users holding the ERP role.
        for (const char* user : {"VORDA_ADM", "CONSULTA", "JSILVA", "MSOUZA"})
            QVERIFY2(offered.contains(QString::fromLatin1(user)), user);
        QCOMPARE(storedRow(1, QStringLiteral("MSOUZA")), flagsText(ticked));
        // The two rows company 1 began with, plus the new one.
        QCOMPARE(rows(1), 3);
        QVERIFY(messages->shown.isEmpty());
        // The editor's grid has to show the new row without being reopened.
        QCOMPARE(
            findNamed<framework::DBGrid>(*e, QStringLiteral("DBGridPermissoesAgentes"))->model()->rowCount(),
            3);
        // Closing the editor without saving keeps it.
        e->Cancela();
        e.reset();
        // Cancelling the editor discards its own edits, but the permission was stored separately
        // and must stay.
        QCOMPARE(storedRow(1, QStringLiteral("MSOUZA")), flagsText(ticked));
    }

    // A cancelled search leaves what was typed; F3 in the user box searches too.
    void cancelledSearchLeavesTheUser() {
        // Uses company 2, which has no permissions yet.
        auto e = m_f->openActiveEditor(2);
        framework::ScriptedSearch search;
        // Two cancellations are queued, one for the button and one for F3.
        search.cancel().cancel();
        QVERIFY(withDialog(*e, QStringLiteral("btnIncluiPermissaoAgente"), [&](Dialog& d) {
            d.DBEdit1->setFocus();
            QTest::keyClicks(d.DBEdit1, QStringLiteral("pcosta"));
            d.b_usuario->click();
            QCOMPARE(d.DBEdit1->text(), QStringLiteral("pcosta"));
            QTest::keyClick(d.DBEdit1, Qt::Key_F3);
            QCOMPARE(d.DBEdit1->text(), QStringLiteral("pcosta"));
            d.B_Grava->click();
        }));
        // Without this count a search that did not open would look the same as a cancelled one,
        // since the text stays unchanged in both cases.
        QCOMPARE(search.searches().size(), 2);
        // Kept as typed.
        QCOMPARE(storedRow(2, QStringLiteral("pcosta")), flagsText({}));
    }

    // A user has one row per company: a second one is refused with a message and nothing is written.
    void secondRowForAUserIsRefused_data() {
        // The existing row is in upper case, so the second entry shows that the duplicate check
        // ignores case.
        QTest::addColumn<QString>("user");
        QTest::newRow("same letters") << "JSILVA";
        QTest::newRow("other case") << "jsilva";
    }
    void secondRowForAUserIsRefused() {
        QFETCH(QString, user);
        pvtest::MessageScript messages;
        auto e = m_f->openActiveEditor(1);
        QVERIFY(withDialog(*e, QStringLiteral("btnIncluiPermissaoAgente"), [&](Dialog& d) {
            d.DBEdit1->setFocus();
            QTest::keyClicks(d.DBEdit1, user);
            d.B_Grava->click();
            // A refusal leaves the dialog open so that the user can correct the name.
            QVERIFY(d.isVisible());
            QCOMPARE(messages->shown.size(), 1);
            QCOMPARE(messages->shown[0].kind, host::MessageKind::Warning);
            // The message repeats the name as it was typed, in the typed case.
            QVERIFY(messages->shown[0].text.contains(user));
            // Leaving drops the refused row.
            messages->answers.push_back(host::MessageAnswer::No);
        }));
        QCOMPARE(rows(1), 2);
        // The same user in another company is another row.
        e.reset();
        // Company 2 accepts the same name, so the check covers user and company together, and its
        // count goes from 0 to 1.
        auto other = m_f->openActiveEditor(2);
        QVERIFY(withDialog(*other, QStringLiteral("btnIncluiPermissaoAgente"), [&](Dialog& d) {
            d.DBEdit1->setFocus();
            QTest::keyClicks(d.DBEdit1, user);
            d.B_Grava->click();
        }));
        QCOMPARE(rows(2), 1);
    }

    // Changing a row keeps its user (it is not a second row of the same user) and stores the new types.
    void changedPermissionIsWrittenAtOnce() {
        auto e = m_f->openActiveEditor(1);
        auto* grid = findNamed<framework::DBGrid>(*e, QStringLiteral("DBGridPermissoesAgentes"));
        // Moves the current row of the set behind the grid; the change button works on that row.
        QVERIFY(e->childSet(QStringLiteral("Q_Permissao_Agente"))
                    ->locate(QStringLiteral("USUARIO"), QStringLiteral("JSILVA")));
        QVERIFY(grid);
        QVERIFY(withDialog(*e, QStringLiteral("btnAlteraPermissaoAgente"), [](Dialog& d) {
            QCOMPARE(d.DBEdit1->text(), QStringLiteral("JSILVA"));
            // The row starts with VENDEDOR and REPRESENTANTE. Unticking the first and ticking
            // Gerente leaves GERENTE and REPRESENTANTE, so the untouched type must survive the
            // save.
            QVERIFY(d.Vendedor->isChecked());
            QVERIFY(!d.Gerente->isChecked());
            d.Vendedor->click();
            d.Gerente->click();
            d.B_Grava->click();
            // The dialog closes only when the save is accepted, so the row was not mistaken for a
            // duplicate of itself.
            QVERIFY(!d.isVisible());
        }));
        QCOMPARE(storedRow(1, QStringLiteral("JSILVA")), flagsText({"GERENTE", "REPRESENTANTE"}));
    }

    // Deleting asks first; Yes deletes at once, No keeps the row.
    void deleteAsksFirst_data() {
        // The second column is the number of rows left in company 1: 2 - 1 = 1 after Yes, 2 after
        // No.
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("left");
        QTest::newRow("yes") << int(host::MessageAnswer::Yes) << 1;
        QTest::newRow("no") << int(host::MessageAnswer::No) << 2;
    }
    void deleteAsksFirst() {
        QFETCH(int, answer);
        QFETCH(int, left);
        pvtest::MessageScript messages;
        // Queued before the click, since the question is answered while the click is still
        // running.
        messages->answers.push_back(host::MessageAnswer(answer));
        auto e = m_f->openActiveEditor(1);
        QVERIFY(e->childSet(QStringLiteral("Q_Permissao_Agente"))
                    ->locate(QStringLiteral("USUARIO"), QStringLiteral("JSILVA")));
        clickOn(*e, QStringLiteral("btnExcluiPermissaoAgente"));
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].text, QStringLiteral("Deseja excluir registro?"));
        QCOMPARE(rows(1), left);
        // The row must be gone exactly when one row is left, so one line serves both answers.
        QCOMPARE(storedRow(1, QStringLiteral("JSILVA")).isEmpty(), left == 1);
        // The other user's row keeps its eight ticks, which proves that the delete hit the located
        // row and no other.
        QCOMPARE(storedRow(1, QStringLiteral("VORDA_ADM")), flagsText(kTypes));
    }

    // The record's save reads the rows the dialog wrote: agent types become visible with the first row
    // and hidden without any.
    void saveSeesThePermissions() {
        // Follows VISUALIZAR_TIPO_AGENTE of company 2 from 0 to 1 and back to 0. The value is not
        // edited directly; the save derives it from whether permission rows exist.
        pvtest::MessageScript messages;
        QCOMPARE(m_f->stored(QStringLiteral("VISUALIZAR_TIPO_AGENTE"), 2).toInt(), 0);
        auto e = m_f->openActiveEditor(2);
        QVERIFY(withDialog(*e, QStringLiteral("btnIncluiPermissaoAgente"), [](Dialog& d) {
            d.DBEdit1->setFocus();
            QTest::keyClicks(d.DBEdit1, QStringLiteral("ALIMA"));
            d.Revenda->click();
            d.B_Grava->click();
        }));
        // This B_Grava belongs to the editor; the dialog has its own button of the same name, used
        // in the script above.
        clickOn(*e, QStringLiteral("B_Grava"));
        QVERIFY(!e->isVisible());
        QCOMPARE(m_f->stored(QStringLiteral("VISUALIZAR_TIPO_AGENTE"), 2).toInt(), 1);

        // The save closed the editor, so the second half needs a new one that loads the stored
        // state.
        e.reset();
        e = m_f->openActiveEditor(2);
        messages->answers.push_back(host::MessageAnswer::Yes);
        // Company 2 has a single row, so it is already the current one and needs no locate.
        clickOn(*e, QStringLiteral("btnExcluiPermissaoAgente"));
        QCOMPARE(rows(2), 0);
        clickOn(*e, QStringLiteral("B_Grava"));
        QCOMPARE(m_f->stored(QStringLiteral("VISUALIZAR_TIPO_AGENTE"), 2).toInt(), 0);
    }

    // Tests two barriers: the disabled buttons and the handler itself, which has to refuse even
    // when it is called without a button.
    void readerCannotChangeThePermissions() {
        QVERIFY(pvtest::openAsReader(*m_f, 1, [](pvtest::ScriptedEditor& s) {
            QVERIFY(s.isReadOnlyMode());
            for (const char* name :
                 {"btnIncluiPermissaoAgente", "btnAlteraPermissaoAgente", "btnExcluiPermissaoAgente"})
                QVERIFY2(!s.findChild<QWidget*>(QString::fromLatin1(name))->isEnabled(), name);
            // Even called directly, nothing is deleted.
            s.btnExcluiPermissaoAgenteClick();
        }));
        // Both original rows of company 1 remain after the direct call.
        QCOMPARE(rows(1), 2);
    }
};

// Creates a full QApplication, which the widgets and the simulated keys and clicks need.
QTEST_MAIN(TestAgente)
#include "test_agente.moc"
