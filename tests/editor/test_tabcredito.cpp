// "Crédito e Cobrança" through the real editor: blocking and unblocking, the largest accumulation and
// exposure, and the due-title reminder — their controls, code lookups, switch rules, the hours of the
// routines and the jobs the save makes of them.
#include "db/Query.h"
#include "editor/EditorTabs.h"
#include "editor/TF_ParametrosVendaDetalhe.h"
#include "framework/BoundWidgets.h"
#include "framework/CodeLookupField.h"
#include "framework/SearchPicker.h"
#include "host/SharedRoutines.h"
#include "hostdb/EmbeddedDatabase.h"
#include "support/EditorActions.h"
#include "support/EditorFixture.h"
#include "support/ScriptedEditor.h"
#include "support/ScriptedMessages.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using pvtest::clickOn;
using pvtest::typeAndLeave;

// Drives the credit tab of the editor as a user would and checks the controls, the row held in
// MainTable and what the save leaves in the database. QtTest runs the private slots as tests and
// feeds each slot that has a twin ending in _data one row at a time. A test first writes the
// company's parameters through the fixture and opens the editor after that, because the rules
// under test start from the row as it is read in. Clicks and typed text then change MainTable, and
// only a click on B_Grava takes the change on to the stored row.
class TestTabCredito : public QObject {
    Q_OBJECT
    std::unique_ptr<pvtest::EditorFixture> m_f;

    // The editor on the tab, chosen as a user does.
    std::unique_ptr<TF_ParametrosVendaDetalhe> openEditor(int company) {
        // The caller owns the editor returned. The tests hold it in a local variable, so it is
        // gone before cleanup() drops the fixture that opened it.
        return m_f->openActiveEditor(company, QStringLiteral("TS_CreditoCobranca"));
    }
    void exec(const QString& sql) { m_f->exec(sql); }
    // Reads the database and not the open editor, so a change shows here only once it has been
    // saved.
    QVariant stored(const QString& column, int company) { return m_f->stored(column, company); }

private slots:
    // QtTest calls this before each test and again before each data row, so parameters set for one
    // row cannot leak into the next.
    void init() { m_f = std::make_unique<pvtest::EditorFixture>(); }
    // Runs after a failed test too. A failing check returns from the test function, which destroys
    // its local editor before the fixture goes.
    void cleanup() { m_f.reset(); }

    // Looks the controls up by object name, since the other tests here reach them in the same way.
    // A renamed control fails here with its name in the message.
    void designedControlsReplaceTheStandIns() {
        auto e = openEditor(1);
        // The name is also the failure text, so a missing control is reported by itself and not
        // just as a failed loop.
        for (const char* name : {"chkAtivarControlePontualidade",
                                 "edtHoraPontualidade",
                                 "chkAtivarBloqueioInadimplencia",
                                 "chkAlteraSituacaoInadimplencia",
                                 "DBEdit3",
                                 "B_Situacao",
                                 "edtRotinaInadimplencia",
                                 "DBCheckBox10",
                                 "edtHoraInadimplencia",
                                 "chkAtivarBloqueioInatividade",
                                 "chkAlterarSituacaoInatividade",
                                 "DBEdit56",
                                 "btnSituacaoInativo",
                                 "edtHoraInatividade",
                                 "chkDesbloqueioIndadimplencia",
                                 "chkAlterarSituacaoDesbloqueio",
                                 "DBEdit8",
                                 "SpeedButton2",
                                 "DBEdit83",
                                 "btn_sitcliprecad",
                                 "chkAtivarAcumulo",
                                 "btn_Empresas",
                                 "btn_Reprocessar",
                                 "edtHrExec",
                                 "chkAtivarAcumuloMEC",
                                 "btn_EmpresasMEC",
                                 "btn_ReprocessarMEC",
                                 "edtHrExecMEC",
                                 "chkJob",
                                 "edtHoraLembreteTitulo",
                                 "edtAutoTextoLembrete",
                                 "btnAutoTextoLembrete"})
            QVERIFY2(pvtest::findNamed(*e, QString::fromLatin1(name)), name);
        // Walks the whole widget tree of the three pages, not just their direct children, so a
        // control with the Catalogue_ prefix is found even inside a group or panel.
        for (const char* page : {"TS_BloqueioDesbloqueio", "TS_MaiorAcumulo", "TS_LembreteVencimento"})
            for (auto* w : editor::EditorTabs::page(e->PageControl1, QString::fromLatin1(page))
                               ->findChildren<QWidget*>())
                QVERIFY2(!w->objectName().startsWith(QLatin1String("Catalogue_")),
                         qPrintable(w->objectName()));
        // Captions kept as the screen writes them, trailing blanks included.
        QCOMPARE(
            pvtest::findNamed<QAbstractButton>(*e, QStringLiteral("chkAtivarControlePontualidade"))->text(),
            QStringLiteral("Ativar Controle de Política Pontualidade  "));
        // The two reprocess buttons differ in what they recalculate, and the tooltip is where that
        // is spelled out, so each text is pinned to its own button.
        QCOMPARE(pvtest::findNamed<QAbstractButton>(*e, QStringLiteral("btn_Reprocessar"))->toolTip(),
                 QStringLiteral("Reprocessar Maior Acúmulo"));
        QCOMPARE(pvtest::findNamed<QAbstractButton>(*e, QStringLiteral("btn_ReprocessarMEC"))->toolTip(),
                 QStringLiteral("Reprocessar Maior Exposição Cliente"));
        // The blocking page is the one selected when the editor opens.
        auto* inner = pvtest::findNamed<QTabWidget>(*e, QStringLiteral("PC_CreditoCobranca"));
        // openEditor() chooses the outer tab only. The inner page is left as the editor set it,
        // which is what makes this a check of the initial selection.
        QCOMPARE(inner->currentWidget()->objectName(), QStringLiteral("TS_BloqueioDesbloqueio"));
    }

    // Four buttons look up a customer situation and share one statement; the fifth looks up
    // reminder texts. A change to the situation statement must therefore reach all four buttons or
    // their rows fail.
    void lookupsSearchWithTheirStatements_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("sql");
        // The two blanks before FROM count. The statements are compared as whole strings, so
        // tidying the spacing on one side only breaks the test.
        const QString situations = QStringLiteral(
            "SELECT codigo_situacao \"Código\", descricao \"Descrição\"  FROM vorda_fin.situacao_cliente");
        QTest::newRow("default blocking") << "B_Situacao" << situations;
        QTest::newRow("unblocking") << "SpeedButton2" << situations;
        QTest::newRow("inactivity") << "btnSituacaoInativo" << situations;
        QTest::newRow("pre-registered") << "btn_sitcliprecad" << situations;
        // This statement keeps only texts of notification process 1, the same limit that
        // reminderTextMustBeADueTitleNotice() checks for a typed code. The runs of blanks and the
        // leading comment are part of the expected text.
        QTest::newRow("reminder text") << "btnAutoTextoLembrete"
                                       << "SELECT /*PRG #4087*/ ATXT.ID_AUTO_TEXTO \"Código\",        "
                                          "ATXT.NOME  \"Descrição\",          "
                                          "                 ATXT.ASSUNTO \"Assunto\"                       "
                                          "FROM VORDA.AUTO_TEXTO ATXT       "
                                          "                WHERE ATXT.ID_PROCESSO_NOTIFICACAO = 1            "
                                          "ORDER BY ATXT.ID_AUTO_TEXTO "
                                          "ASC                  ";
    }
    void lookupsSearchWithTheirStatements() {
        QFETCH(QString, button);
        QFETCH(QString, sql);
        // One setup serves all five rows: the routines are on and so are their "Alterar para"
        // boxes, so no button is tried while its own rule keeps it locked.
        m_f->setParameters(
            QStringLiteral("PROCESSA_BLOQUEIO_AUTOMATICO = 1, ALTERAR_SITUACAO_BLOQUEIO_AUT = 1, "
                           "PROCESSA_AUTO_DESBLOQUEIO = 1, ALTERAR_SITUACAO_DESBLOQUEIO = 1, "
                           "PROCESSA_BLOQUEIO_INATIVIDADE = 1, ALTERAR_SITUACAO_BLOQUEIO_INA = 1, "
                           "NOTIFICAR_TITULO_VENCENDO = 1"));
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        // The scripted search has to exist, with its answer set, before the click, because the
        // click is what starts the search.
        framework::ScriptedSearch search;
        // A cancelled search picks nothing, so the test sees the request itself without a chosen
        // code changing the row.
        search.cancel();
        clickOn(*e, button);
        // Exactly one search must have been asked for. This also guards the [0] below, which would
        // be out of range if the click had done nothing.
        QCOMPARE(search.searches().size(), 1);
        QCOMPARE(search.searches()[0].sql, sql);
        // The result field, default operator and default field are expected to be the same for the
        // situation lookups and the reminder lookup, so they stand here and not in the data rows.
        QCOMPARE(search.searches()[0].resultField, 1);
        QCOMPARE(search.searches()[0].defaultOperator, 1);
        QCOMPARE(search.searches()[0].defaultField, 2);
        // Leaving the search without a choice must not bring up a warning about a missing code.
        QVERIFY(messages->shown.isEmpty());
    }

    // Each routine's switch opens its controls; the situation code also needs its "Alterar para".
    void switchRulesAtShowAndOnChange_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("column");
        // Controls that follow the switch alone. A situation edit never belongs in this list,
        // since it stays locked with the routine on until its "Alterar para" is ticked.
        QTest::addColumn<QStringList>("governed");
        QTest::addColumn<QString>("change");    // its "Alterar para", if any
        QTest::addColumn<QString>("situation"); // the code lookup that follows both
        // An empty change name makes the test skip its situation steps, so a routine without a
        // situation code needs only its switch, column and governed controls.
        QTest::newRow("punctuality") << "chkAtivarControlePontualidade"
                                     << "ATIVA_POLITICA_PONTUALIDADE" << QStringList{"edtHoraPontualidade"}
                                     << QString() << QString();
        // The "Alterar para" box appears twice on purpose: as a governed control, because the
        // switch opens it, and as the change box, because it in turn opens DBEdit3.
        QTest::newRow("default blocking") << "chkAtivarBloqueioInadimplencia"
                                          << "PROCESSA_BLOQUEIO_AUTOMATICO"
                                          << QStringList{"DBCheckBox10",
                                                         "edtMotivoBloqueio",
                                                         "edtDiasAtraso",
                                                         "edtHoraInadimplencia",
                                                         "chkBloqueioDiasUteis",
                                                         "edtRotinaInadimplencia",
                                                         "chkAlteraSituacaoInadimplencia"}
                                          << "chkAlteraSituacaoInadimplencia"
                                          << "DBEdit3";
        QTest::newRow("inactivity blocking")
            << "chkAtivarBloqueioInatividade"
            << "PROCESSA_BLOQUEIO_INATIVIDADE"
            << QStringList{"chkAlterarSituacaoInatividade", "edtHoraInatividade", "edtUltimaCompra",
                           "edtDiasDesbloqueado"}
            << "chkAlterarSituacaoInatividade"
            << "DBEdit56";
        QTest::newRow("unblocking") << "chkDesbloqueioIndadimplencia"
                                    << "PROCESSA_AUTO_DESBLOQUEIO"
                                    << QStringList{"DBCheckBox11", "edtMotivoDesbloqueio",
                                                   "chkAlterarSituacaoDesbloqueio"}
                                    << "chkAlterarSituacaoDesbloqueio"
                                    << "DBEdit8";
        // The accumulation and exposure rows have the same shape but separate switches, columns
        // and controls, so a button wired to the other routine's switch fails in its row.
        QTest::newRow("largest accumulation")
            << "chkAtivarAcumulo"
            << "PROCESSA_MAIOR_ACUMULO" << QStringList{"btn_Empresas", "btn_Reprocessar", "edtHrExec"}
            << QString() << QString();
        QTest::newRow("largest exposure")
            << "chkAtivarAcumuloMEC"
            << "PROCESSA_MAIOR_EXPOSICAO"
            << QStringList{"btn_EmpresasMEC", "btn_ReprocessarMEC", "edtHrExecMEC"} << QString() << QString();
        QTest::newRow("reminder") << "chkJob"
                                  << "NOTIFICAR_TITULO_VENCENDO"
                                  << QStringList{"edtHoraLembreteTitulo", "edtAutoTextoLembrete"} << QString()
                                  << QString();
    }
    // Takes one routine through on, off and on again. For default blocking, DBEdit3 goes locked at
    // opening, open after "Alterar para", locked when the routine goes off, and open again when it
    // returns.
    void switchRulesAtShowAndOnChange() {
        QFETCH(QString, box);
        QFETCH(QString, column);
        QFETCH(QStringList, governed);
        QFETCH(QString, change);
        QFETCH(QString, situation);
        // The row starts with its routine on, so the first state checked comes from the stored
        // value and not from a click.
        m_f->setParameters(column + QStringLiteral(" = 1"));
        // The three "Alterar para" columns are cleared whichever routine is tested, so the later
        // click on the change box is sure to tick it and not to untick it.
        if (!change.isEmpty())
            m_f->setParameters(
                QStringLiteral("ALTERAR_SITUACAO_BLOQUEIO_AUT = 0, ALTERAR_SITUACAO_BLOQUEIO_INA = 0, "
                               "ALTERAR_SITUACAO_DESBLOQUEIO = 0"));
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        // A control that cannot be found counts as disabled. The checks that something is locked
        // therefore lean on the checks that the same control is open at another step.
        const auto enabled = [&e](const QString& name) {
            QWidget* w = pvtest::findNamed(*e, name);
            return w && w->isEnabled();
        };
        for (const QString& name : governed)
            QVERIFY2(enabled(name), qPrintable(name));
        if (!change.isEmpty()) {
            // On, but the situation is not to be changed: its code stays locked until asked.
            QVERIFY(!enabled(situation));
            // Only the second condition changes here, as the routine is already on, so the
            // situation edit opens because of this box alone.
            clickOn(*e, change);
            QVERIFY(enabled(situation));
        }
        // The column was set to 1, so this click turns the routine off. MainTable must hold 0
        // straight away, with no save.
        clickOn(*e, box);
        QCOMPARE(e->MainTable->asInteger(column), 0);
        for (const QString& name : governed)
            QVERIFY2(!enabled(name), qPrintable(name));
        // "Alterar para" is still ticked at this point. A rule that looked at that box alone would
        // leave the situation open for a routine that is off.
        if (!change.isEmpty())
            QVERIFY2(!enabled(situation),
                     "the situation follows its routine even with \"Alterar para\" ticked");
        // Switching the routine back on must restore the whole group in one click. The situation
        // opens as well, because its tick was kept while the routine was off.
        clickOn(*e, box);
        for (const QString& name : governed)
            QVERIFY2(enabled(name), qPrintable(name));
        if (!change.isEmpty())
            QVERIFY(enabled(situation));
        QVERIFY(messages->shown.isEmpty());
    }

    // Follows the routine name through three moments: filled in when the row is read, filled in
    // again when the empty edit is entered, and turned to upper case when a typed name is left.
    void routineIsFilledAndUpperCase() {
        // The routine is off and the name is null, so the text found after opening shows that the
        // standard name is filled in whatever the switch says.
        m_f->setParameters(
            QStringLiteral("PROCESSA_BLOQUEIO_AUTOMATICO = 0, ROTINA_BLOQUEIO_INADIMPLENCIA = NULL"));
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        auto* routine = pvtest::findNamed<QLineEdit>(*e, QStringLiteral("edtRotinaInadimplencia"));
        const QString standard = QStringLiteral("VORDA_FIN.PKG_CLIENTE.BLOQUEIO_INADIMPLENCIA");
        QCOMPARE(routine->text(), standard); // the rule ran as the row was read in
        // The edit is one of the controls locked while the routine is off, so the switch must be
        // on before anything can be typed into it.
        clickOn(*e, QStringLiteral("chkAtivarBloqueioInadimplencia"));
        QVERIFY(routine->isEnabled());
        // Emptied and entered again: the standard routine comes back.
        typeAndLeave(routine, QString());
        // Leaving the edit empty stores null and does not yet bring the standard name back; that
        // waits for the next entry.
        QVERIFY(e->MainTable->isNull(QStringLiteral("ROTINA_BLOQUEIO_INADIMPLENCIA")));
        // typeAndLeave() has moved the focus away, so this is a real entry into the edit, and
        // entering while it is empty is what fills in the standard name.
        routine->setFocus();
        QCOMPARE(routine->text(), standard);
        // A typed routine is kept in upper case.
        typeAndLeave(routine, QStringLiteral("vorda_fin.pkg_cliente.outra"));
        // Read from MainTable, so the upper case is shown to be in the row itself and not merely
        // in how the edit displays it.
        QCOMPARE(e->MainTable->asString(QStringLiteral("ROTINA_BLOQUEIO_INADIMPLENCIA")),
                 QStringLiteral("VORDA_FIN.PKG_CLIENTE.OUTRA"));
        QVERIFY(messages->shown.isEmpty());
    }

    // The four combinations separate the two chain settings: the box must follow the unblocking
    // one, and the "blocking only" row would catch a rule that followed either.
    void overdueCheckShowsOnlyWithChainUnblocking_data() {
        QTest::addColumn<int>("chainBlocking");
        QTest::addColumn<int>("chainUnblocking");
        QTest::newRow("neither") << 0 << 0;
        QTest::newRow("blocking only") << 1 << 0;
        QTest::newRow("unblocking only") << 0 << 1;
        QTest::newRow("both") << 1 << 1;
    }
    // For the row "blocking only" the box is hidden at first, still hidden after the click on
    // DBCheckBox10, and shown after the click on DBCheckBox11.
    void overdueCheckShowsOnlyWithChainUnblocking() {
        QFETCH(int, chainBlocking);
        QFETCH(int, chainUnblocking);
        // Both routines are on because each chain box is locked while its own routine is off, and
        // the two boxes are clicked further down.
        m_f->setParameters(QStringLiteral("PROCESSA_BLOQUEIO_AUTOMATICO = 1, PROCESSA_AUTO_DESBLOQUEIO = 1, "
                                          "BLOQUEIO_REDE = %1, DESBLOQUEIO_REDE = %2")
                               .arg(chainBlocking)
                               .arg(chainUnblocking));
        auto e = openEditor(1);
        auto* overdue = pvtest::findNamed(*e, QStringLiteral("chkValidarTitulosVencidos"));
        // isVisibleTo() asks whether the box would show if its parent did. A plain isVisible()
        // would also depend on whether the page and the window are on screen.
        QCOMPARE(overdue->isVisibleTo(overdue->parentWidget()), chainUnblocking == 1);
        clickOn(*e, QStringLiteral("DBCheckBox10"));
        // The first click alters the blocking side only, so the expected state is the same as
        // before it.
        QCOMPARE(overdue->isVisibleTo(overdue->parentWidget()), chainUnblocking == 1);
        clickOn(*e, QStringLiteral("DBCheckBox11"));
        // The second click flips the unblocking setting, so the expectation turns round: a row
        // that began with 1 now hides the box, and one that began with 0 shows it.
        QCOMPARE(overdue->isVisibleTo(overdue->parentWidget()), chainUnblocking == 0);
    }

    // Each hour edit writes its own routine's hour; a time that is no time of day is refused.
    void routineHoursAreCheckedAndStored_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("hourColumn");
        QTest::newRow("punctuality") << "ATIVA_POLITICA_PONTUALIDADE"
                                     << "edtHoraPontualidade"
                                     << "HR_EXECUCAO_JOB_PONTUALIDADE";
        QTest::newRow("default blocking") << "PROCESSA_BLOQUEIO_AUTOMATICO"
                                          << "edtHoraInadimplencia"
                                          << "HORA_BLOQUEIO_INADIMPLENCIA";
        QTest::newRow("inactivity") << "PROCESSA_BLOQUEIO_INATIVIDADE"
                                    << "edtHoraInatividade"
                                    << "HORA_BLOQUEIO_INATIVIDADE";
        QTest::newRow("largest accumulation") << "PROCESSA_MAIOR_ACUMULO"
                                              << "edtHrExec"
                                              << "HR_EXECUCAO_MAIOR_ACUMULO";
        QTest::newRow("largest exposure") << "PROCESSA_MAIOR_EXPOSICAO"
                                          << "edtHrExecMEC"
                                          << "HR_EXECUCAO_MAIOR_EXPOSICAO";
        QTest::newRow("reminder") << "NOTIFICAR_TITULO_VENCENDO"
                                  << "edtHoraLembreteTitulo"
                                  << "HORA_NOTIFICACAO_LEMBRETE_TIT";
    }
    void routineHoursAreCheckedAndStored() {
        QFETCH(QString, box);
        QFETCH(QString, edit);
        QFETCH(QString, hourColumn);
        m_f->setParameters(box + QStringLiteral(" = 1"));
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        // Lists the hour columns of all six rows, not only the one under test, so that an edit
        // bound to a neighbour's column is noticed.
        const QStringList hourColumns{"HR_EXECUCAO_JOB_PONTUALIDADE", "HORA_BLOQUEIO_INADIMPLENCIA",
                                      "HORA_BLOQUEIO_INATIVIDADE",    "HR_EXECUCAO_MAIOR_ACUMULO",
                                      "HR_EXECUCAO_MAIOR_EXPOSICAO",  "HORA_NOTIFICACAO_LEMBRETE_TIT"};
        // Taken after the editor has opened, so anything the opening itself does to the row is
        // already in these values and is not blamed on the typing.
        QHash<QString, QVariant> before;
        for (const QString& c : hourColumns)
            before.insert(c, e->MainTable->value(c));
        auto* hour = pvtest::findNamed<framework::DBHourEdit>(*e, edit);
        // The null test comes first because findNamed() is asked for a DBHourEdit. The edit must
        // also be enabled, or it could not take the focus the steps below rely on.
        QVERIFY(hour && hour->isEnabled());

        // 24:00 and "7_:3_" (70:30) are no times of day: refused, the focus stays.
        for (const QString& wrong :
             {QStringLiteral("24:00"), QStringLiteral("12:60"), QStringLiteral("7_:3_")}) {
            // The page holding the edit has to be in front first, since a widget on a hidden page
            // does not get the keyboard focus, and the check runs when the focus leaves.
            editor::EditorTabs::reveal(hour);
            hour->setFocus();
            hour->setText(wrong);
            // Leaving the edit triggers the check. The events are then processed so that anything
            // it has posted is done before the message and the focus are looked at.
            hour->clearFocus();
            QApplication::processEvents();
            // One message for each wrong time: a second one would mean that handing the focus back
            // had set off the check again.
            QCOMPARE(messages->shown.size(), 1);
            QCOMPARE(messages->shown[0].text, QStringLiteral("Atenção! Hora Inválida. Por favor verifique."));
            QVERIFY(hour->hasFocus());
            // Emptied so that the next wrong time is counted from zero and the final check sees
            // only what the valid time causes.
            messages->shown.clear();
        }
        // Four digits without the colon are enough: 2215 becomes 22:15.
        typeAndLeave(hour, QStringLiteral("2215"));
        QVERIFY(messages->shown.isEmpty());
        QCOMPARE(hour->text(), QStringLiteral("22:15"));
        // The hour is held as a fraction of a day: 22:15 is 1335 minutes, and 1335 / 1440 is about
        // 0.92708. The tolerance only absorbs rounding, as a single minute is already about
        // 0.0007.
        QVERIFY(qAbs(e->MainTable->asFloat(hourColumn) - (22 * 60 + 15) / 1440.0) < 1e-9);
        for (const QString& c : hourColumns)
            if (c != hourColumn)
                QCOMPARE(e->MainTable->value(c), before.value(c));
    }

    void reminderTextMustBeADueTitleNotice() {
        // Starts from a text already chosen, so the refusal below has an earlier description to
        // clear.
        m_f->setParameters(QStringLiteral("NOTIFICAR_TITULO_VENCENDO = 1, ID_AUTO_TEXTO = 1"));
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        auto* field =
            pvtest::findNamed<framework::CodeLookupField>(*e, QStringLiteral("edtAutoTextoLembrete_Campo"));
        // The lookup field is made of parts: the code is typed into edit() and the text found for
        // it shows in description().
        QLineEdit* code = field->edit();
        // Text 3 belongs to another notification process.
        typeAndLeave(code, QStringLiteral("3"));
        // A refused code does three things together: it warns once, keeps the focus in the edit
        // and leaves the description empty.
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].kind, host::MessageKind::Warning);
        QCOMPARE(messages->shown[0].text,
                 QStringLiteral("ATENÇÃO! Auto Texto não localizado. Por favor verifique."));
        QVERIFY(code->hasFocus());
        QVERIFY(field->description()->text().isEmpty());
        // The warning was expected, so it is removed before the valid code is tried; otherwise the
        // next check for silence would fail.
        messages->shown.clear();
        typeAndLeave(code, QStringLiteral("2"));
        QVERIFY(messages->shown.isEmpty());
        QCOMPARE(e->MainTable->asString(QStringLiteral("DESC_AUTO_TEXTO_TITULO")),
                 QStringLiteral("Aviso de Vencimento Amanhã"));
        // Zero is taken as no text chosen: unlike code 3 it brings no warning, and the description
        // in the row becomes null.
        typeAndLeave(code, QStringLiteral("0"));
        QVERIFY(messages->shown.isEmpty());
        QVERIFY(e->MainTable->isNull(QStringLiteral("DESC_AUTO_TEXTO_TITULO")));
    }

    // A situation code never stops the user: an unknown one leaves no description and saves as no key.
    void situationCodesDescribeWithoutRefusing() {
        // Both settings are needed, because the situation edit is open only with its routine on
        // and its "Alterar para" ticked.
        m_f->setParameters(
            QStringLiteral("PROCESSA_BLOQUEIO_INATIVIDADE = 1, ALTERAR_SITUACAO_BLOQUEIO_INA = 1"));
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        QLineEdit* code = pvtest::findNamed<QLineEdit>(*e, QStringLiteral("DBEdit56"));
        typeAndLeave(code, QStringLiteral("5"));
        QCOMPARE(e->MainTable->asString(QStringLiteral("DESCRICAO_SITUACAO_INATIVO")),
                 QStringLiteral("Pré-Cadastro"));
        // The description of code 5 must go when 99 is not found, or the row would describe a
        // situation that is no longer the one entered.
        typeAndLeave(code, QStringLiteral("99"));
        QVERIFY(e->MainTable->isNull(QStringLiteral("DESCRICAO_SITUACAO_INATIVO")));
        typeAndLeave(code, QString());
        QVERIFY(e->MainTable->isNull(QStringLiteral("DESCRICAO_SITUACAO_INATIVO")));
        // A known code is put back before the save, so what is stored afterwards comes from a
        // situation that exists.
        typeAndLeave(code, QStringLiteral("3"));
        e->B_Grava->click();
        // value(0) gives an empty entry when no message was shown, so the failure text can be
        // built in either case.
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->shown.value(0).text));
        // The stored column holds the key of the situation and not the code typed: code 3 is saved
        // as 13. Comparing with 3 would miss a save that skipped this translation.
        QCOMPARE(stored(QStringLiteral("SITUACAO_CLIENTE_INATIVO"), 1).toInt(), 13);
    }

    // A routine switched on in the tab becomes a job at the save, and the tab shows it.
    void aRoutineSwitchedOnBecomesAJob() {
        // The job number starts as null, so a number found after the save can only come from that
        // save.
        m_f->setParameters(
            QStringLiteral("PROCESSA_BLOQUEIO_INATIVIDADE = 0, NUMERO_JOB_INATIVIDADE = NULL"));
        pvtest::MessageScript messages;
        {
            // The block closes this editor before the database is read and before a second editor
            // opens, so the second one has to load the row afresh.
            auto e = openEditor(1);
            // The switch comes first because the hour edit is locked until the routine is on.
            clickOn(*e, QStringLiteral("chkAtivarBloqueioInatividade"));
            typeAndLeave(pvtest::findNamed<QLineEdit>(*e, QStringLiteral("edtHoraInatividade")),
                         QStringLiteral("0330"));
            e->B_Grava->click();
            QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->shown.value(0).text));
        }
        const QVariant job = stored(QStringLiteral("NUMERO_JOB_INATIVIDADE"), 1);
        // Checked before the number is put into the statements below, where a null would turn into
        // job 0.
        QVERIFY(!job.isNull());
        QVERIFY(m_f->scalar(QStringLiteral("SELECT WHAT FROM DBA_JOBS WHERE JOB = %1").arg(job.toLongLong()))
                    .toString()
                    .contains(QLatin1String("pkg_cliente.bloqueio_inatividade")));
        // The job queue records the run, as the database's scheduler does.
        pvtest::asDatabaseOwner(
            m_f->conn(),
            QStringLiteral("UPDATE DBA_JOBS SET LAST_DATE = %1 WHERE JOB = %2")
                .arg(hostdb::toDayNumber(QDateTime(QDate(2026, 12, 14), QTime(3, 30))), 0, 'f', 10)
                .arg(job.toLongLong()));
        // Opened only after LAST_DATE has been written, so that the last run is there when the row
        // is read.
        auto e = openEditor(1);
        auto* shownJob = pvtest::findNamed<QLineEdit>(*e, QStringLiteral("Catalogue_NUMERO_JOB_INATIVIDADE"));
        // The job number may sit in a control with another name, so the second try goes by the
        // column it is bound to.
        if (!shownJob)
            shownJob = qobject_cast<QLineEdit*>(
                framework::findBoundControl(e.get(), QStringLiteral("NUMERO_JOB_INATIVIDADE")));
        QVERIFY(shownJob);
        QCOMPARE(shownJob->text(), job.toString());
        // The number belongs to the job queue, so the user may see it but not edit it.
        QVERIFY(shownJob->isReadOnly());
        auto* lastRun = pvtest::findNamed<QLineEdit>(*e, QStringLiteral("DB_DESC_ULTIMA_EXEC_INATIVIDADE"));
        // The date and time written to the queue, 14 December 2026 at 03:30, come back with the
        // day first and with seconds.
        QCOMPARE(lastRun->text(), QStringLiteral("14/12/2026 03:30:00"));
        QVERIFY(lastRun->isReadOnly());
    }

    // "Empresas" and "Reprocessar" open their dialogs modally and release them afterwards.
    void dialogButtonsOpenTheirDialogs_data() {
        // Both company buttons expect the same dialog name, while each reprocess button has a
        // dialog of its own.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("companies") << "btn_Empresas"
                                   << "F_ParametrosVendaDetalheParticipaCreditoCobranca";
        QTest::newRow("companies, exposure") << "btn_EmpresasMEC"
                                             << "F_ParametrosVendaDetalheParticipaCreditoCobranca";
        QTest::newRow("reprocess accumulation") << "btn_Reprocessar"
                                                << "F_ParametrosVendaDetalheReprocessarMaiorAcumulo";
        QTest::newRow("reprocess exposure") << "btn_ReprocessarMEC"
                                            << "F_ParametrosVendaDetalheReprocessarMaiorExposicao";
    }
    void dialogButtonsOpenTheirDialogs() {
        QFETCH(QString, button);
        QFETCH(QString, dialog);
        // Both routines are on, as each of the four buttons is locked while its routine is off.
        m_f->setParameters(QStringLiteral("PROCESSA_MAIOR_ACUMULO = 1, PROCESSA_MAIOR_EXPOSICAO = 1"));
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        QString shown;
        // Queued before the click because a modal dialog keeps the click from returning. The timer
        // fires inside the dialog's own event loop, notes the name and closes it; with no dialog
        // open, the name stays empty and the comparison fails.
        QTimer::singleShot(0, [&shown] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                shown = modal->objectName();
                modal->close();
            }
        });
        clickOn(*e, button);
        QCOMPARE(shown, dialog);
        // A widget given to deleteLater() lives on until its deletion event is handled. Sending
        // those events here means that a dialog still found under the editor was really left
        // behind.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!e->findChild<QWidget*>(dialog));
        QVERIFY(messages->shown.isEmpty());
    }

    void readOnlyModeLocksTheRoutines() {
        // The routines are on, so a locked control here is due to the reader's mode and not to a
        // switch that is off. The routine name is null, which for a normal user would be filled in
        // at opening.
        m_f->setParameters(
            QStringLiteral("ATIVA_POLITICA_PONTUALIDADE = 1, PROCESSA_BLOQUEIO_AUTOMATICO = 1, "
                           "PROCESSA_MAIOR_ACUMULO = 1, PROCESSA_MAIOR_EXPOSICAO = 1, "
                           "NOTIFICAR_TITULO_VENCENDO = 1, ROTINA_BLOQUEIO_INADIMPLENCIA = NULL"));
        QVERIFY(pvtest::openAsReader(
            *m_f, 1, QStringLiteral("TS_CreditoCobranca"), [](pvtest::ScriptedEditor& s) {
                // The mode is confirmed first, since the locked controls would prove little if the
                // editor had opened for writing. A failed check leaves only this lambda, but
                // QtTest still records the failure.
                QVERIFY(s.isReadOnlyMode());
                for (const char* name :
                     {"chkAtivarBloqueioInadimplencia", "edtHoraPontualidade", "edtRotinaInadimplencia",
                      "btn_Empresas", "btn_Reprocessar", "edtHrExec", "btn_EmpresasMEC", "btn_ReprocessarMEC",
                      "edtHoraLembreteTitulo", "btnAutoTextoLembrete"})
                    QVERIFY2(!s.findChild<QWidget*>(QString::fromLatin1(name))->isEnabled(), name);
                // Nothing is written for a reader, not even the standard routine.
                QVERIFY(s.findChild<QLineEdit*>(QStringLiteral("edtRotinaInadimplencia"))->text().isEmpty());
            }));
    }
};

// Supplies main() with the application object that widgets need. The .moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestTabCredito)
#include "test_tabcredito.moc"
