// The exception-hours editor over an exception list like the order tab's: a new exception by the
// user search, typed users checked on leaving the field, a changed exception stored by "&Grava",
// and the read-only user locked out.
#include "db/Query.h"
#include "db/RecordStore.h"
#include "dialogs/TF_ParametrosVendaDetalheExcecoesHorario.h"
#include "editor/EditorChildSets.h"
#include "framework/BoundWidgets.h"
#include "framework/SearchDialog.h"
#include "framework/SearchPicker.h"
#include "host/EntryPoints.h"
#include "host/GlobalLibrary.h"
#include "host/SharedRoutines.h"
#include "support/ModalScreen.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

using Dialog = TF_ParametrosVendaDetalheExcecoesHorario;

namespace {
// Compared with the whole message shown, so it has to match the dialog's text letter for letter.
const QString kNotFound = QStringLiteral("Usuário náo encontrado, por favor verifique");

// Sends key presses instead of calling setText(), so the field handles the text as it would a
// user's typing. The old content is selected and deleted first; an empty text therefore just
// clears the field. Taking the focus can trigger the check of the field being left.
void typeInto(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}
} // namespace

// The editor works on m_list, a record set standing in for the order tab's list, which the tests
// position before they change a row. Results are read back from the table with stored(), not from
// that record set.
class TestExcecoesHorario : public QObject {
    Q_OBJECT
    std::unique_ptr<pvtest::TestDatabase> m_db;
    std::unique_ptr<TGlobal_Library> m_session;
    // Holds a reference to the session's connection, so it must be released first. Being declared
    // last, it is also destroyed first.
    std::unique_ptr<db::RecordSet> m_list;

    db::Connection& conn() { return m_session->DBXConnection; }

    // Changes the user while keeping the database, so stored rows survive. The old list is dropped
    // before its session is replaced, the global pointer then moves to the new session, and the
    // list is read again over the new connection.
    void login(const QString& user) {
        m_list.reset();
        m_session = m_db->session(user);
        Global_Library = m_session.get();
        m_list = exceptionList();
    }

    // Company 1's exception list as the order tab keeps it: changes cached until the save.
    std::unique_ptr<db::RecordSet> exceptionList() {
        auto rs = std::make_unique<db::RecordSet>(conn());
        // The SQL comes from the editor's own definitions, found by name, so the test follows
        // changes to that query instead of keeping a copy.
        for (const auto& d : editor::childSetDefinitions())
            if (d.name == QLatin1String("Q_ExcecoesUsuarioPedidos"))
                rs->setSql(d.sql);
        rs->setParam(QStringLiteral("CODIGO_EMPRESA"), 1);
        // Names the one table that changes are written to.
        rs->setUpdateTable(QStringLiteral("VORDA_VEN.USUARIO_EXCECAO_HORARIO"));
        // Both handlers are assigned before open(), because this one has to run during it.
        rs->afterOpen = [](db::RecordSet& r) {
            db::SetFlagKey(r, {QStringLiteral("ID_USUARIO_EXCECAO_HORARIO")});
            db::SetFlagField(
                r, {QStringLiteral("DESC_HORARIO_INICIAL"), QStringLiteral("DESC_HORARIO_FINAL")}, {});
        };
        // Fills in what the editor has no field for: the row number, drawn from the sequence as
        // soon as the row is inserted, and the company. Each row inserted uses up a number, saved
        // or not.
        rs->afterInsert = [](db::RecordSet& r) {
            r.setValue(QStringLiteral("ID_USUARIO_EXCECAO_HORARIO"),
                       host::ProximoSequencial(r.connection(),
                                               QStringLiteral("VORDA_VEN.SQ_USUARIO_EXCECAO_HORARIO")));
            r.setValue(QStringLiteral("CODIGO_EMPRESA"), 1);
        };
        rs->open();
        return rs;
    }
    // Stored exceptions of company 1 as "user hh:mm-hh:mm".
    QStringList stored() {
        // Only hour and minute are compared, since the columns hold full dates. A row without a
        // user reads as a blank followed by the hours, such as " 06:00-07:00".
        db::Query q(conn());
        q.add(QStringLiteral("SELECT USUARIO, TO_CHAR(HORARIO_INICIAL, 'HH24:MI') I, TO_CHAR(HORARIO_FINAL, "
                             "'HH24:MI') F FROM VORDA_VEN.USUARIO_EXCECAO_HORARIO WHERE CODIGO_EMPRESA = 1 "
                             "ORDER BY ID_USUARIO_EXCECAO_HORARIO"));
        q.open();
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << QStringLiteral("%1 %2-%3")
                       .arg(q.asString(QStringLiteral("USUARIO")), q.asString(QStringLiteral("I")),
                            q.asString(QStringLiteral("F")));
        return out;
    }
    // Opens the editor on the list for a new row or for the current one, so callers changing a row
    // must locate() it first. The result says whether the dialog appeared; callers wrap it in
    // QVERIFY, which then stops the test itself.
    bool run(bool isNew, const std::function<void(Dialog&)>& script) {
        Dialog dialog(*m_list);
        return pvtest::whileModal<Dialog>(
            [&] {
                if (isNew)
                    dialog.NovoRegistro(*m_list);
                else
                    dialog.AlteraRegistro(*m_list);
            },
            script);
    }

private slots:
    // Tests start as the demo administrator; readOnlyUser() logs in again as someone else.
    void init() {
        m_db = std::make_unique<pvtest::TestDatabase>();
        login(QString::fromLatin1(hostdb::kDemoAdmin));
    }
    // The list goes before the session whose connection it uses, and the database goes last.
    void cleanup() {
        framework::destroySearchDialogs();
        m_list.reset();
        Global_Library = nullptr;
        m_session.reset();
        m_db.reset();
    }

    // A new exception: the search offers the company's employees with a user name and no exception
    // yet; the chosen user and the typed hours are stored by "&Grava".
    void newExceptionBySearch() {
        // MSOUZA has an exception in company 3 only. The search's NOT EXISTS compares user names
        // without a company, so this row is enough to keep MSOUZA out of company 1's offer.
        conn().execute(
            QStringLiteral("INSERT INTO VORDA_VEN.USUARIO_EXCECAO_HORARIO (ID_USUARIO_EXCECAO_HORARIO, "
                           "CODIGO_EMPRESA, USUARIO) VALUES (40, 3, 'MSOUZA')"));
        pvtest::MessageScript messages;
        framework::ScriptedSearch search;
        QStringList offered;
        search.pickValue(QStringLiteral("JSILVA"), &offered);
        // Taken before the editor runs, so the later comparison shows that one row was added and
        // the earlier ones were left alone.
        const QStringList before = stored();
        QString shownUser;
        bool closed = false;
        QVERIFY(run(true, [&](Dialog& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Detalhe Exceções"));
            QCOMPARE(d.focusWidget(), d.edtUsuario);
            QTest::mouseClick(d.btnUsuario, Qt::LeftButton);
            shownUser = d.edtUsuario->text();
            typeInto(d.edtHoraInicial, QStringLiteral("08:00"));
            // Typed without the colon, unlike the start hour; both ways must be stored alike, here
            // as 18:30.
            typeInto(d.edtHoraFinal, QStringLiteral("1830"));
            QTest::mouseClick(d.B_Grava, Qt::LeftButton);
            // The script is still running here, so this tells whether the save itself closed the
            // editor.
            closed = !d.isVisible();
        }));
        QCOMPARE(messages->shown.size(), 0);
        QCOMPARE(shownUser, QStringLiteral("JSILVA"));
        QVERIFY(closed);
        QCOMPARE(stored(), before + QStringList{QStringLiteral("JSILVA 08:00-18:30")});

        QCOMPARE(search.searches().size(), 1);
        const auto& s = search.searches().first();
        QCOMPARE(s.sql, QStringLiteral(
                            "SELECT F.USERNAME \"Usuário\" FROM VORDA_RH.FUNCIONARIO F WHERE F.USERNAME IS "
                            "NOT NULL AND F.CODIGO_EMPRESA = 1  AND NOT EXISTS(SELECT 1 FROM "
                            "VORDA_VEN.USUARIO_EXCECAO_HORARIO UE WHERE UE.USUARIO = F.USERNAME)"));
        QCOMPARE(s.resultField, 1);
        QCOMPARE(s.defaultField, 1);
        QCOMPARE(s.selectedOperator, QStringLiteral("Iniciado"));
        // The search has no ORDER BY, so the names are sorted before they are compared with a
        // fixed list.
        offered.sort();
        QCOMPARE(offered, (QStringList{QStringLiteral("CONSULTA"), QStringLiteral("JSILVA"),
                                       QStringLiteral("VORDA_ADM")}));
    }

    void typedUser_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("storedUser");
        // Surrounding blanks are ignored in the check and must not reach the table: "  JSILVA  "
        // is stored as "JSILVA".
        QTest::newRow("registered user with blanks around it") << "  JSILVA  " << true << "JSILVA";
        // An empty name is allowed, and the exception is stored without a user.
        QTest::newRow("nothing typed") << "" << true << "";
        QTest::newRow("not registered") << "NINGUEM" << false << "";
        // The comparison is case sensitive, so "jsilva" does not count as the registered JSILVA.
        QTest::newRow("registered, other letter case") << "jsilva" << false << "";
    }
    // Leaving the user field checks the typed name: a user who is not registered is refused with the
    // message and the focus stays in the field, and "&Grava" stores nothing.
    void typedUser() {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(QString, storedUser);
        pvtest::MessageScript messages;
        const QStringList before = stored();
        // Messages from leaving the field and from saving are kept apart, because each step must
        // raise exactly one for a refused name.
        QList<host::Message> onLeaving, onSaving;
        QString focusAfterLeaving;
        bool closedBySave = false;
        QVERIFY(run(true, [&](Dialog& d) {
            typeInto(d.edtUsuario, typed);
            QTest::keyClick(d.edtUsuario, Qt::Key_Tab);
            QCoreApplication::processEvents(); // a refused field takes the focus back
            // focusWidget() can be null, and an empty name then makes the comparison fail without
            // a crash.
            focusAfterLeaving = d.focusWidget() ? d.focusWidget()->objectName() : QString();
            // A copy, because the recorded messages are cleared before the save.
            onLeaving = messages->shown;
            typeInto(d.edtHoraInicial, QStringLiteral("06:00"));
            typeInto(d.edtHoraFinal, QStringLiteral("07:00"));
            // Filling in the hours moved the focus away, so a refused name gets it back and the
            // save is tried from that field.
            if (!accepted)
                d.edtUsuario->setFocus();
            // Discards what has been shown so far, including anything raised while the hours were
            // typed, so onSaving holds only messages from the save.
            messages->shown.clear();
            QTest::mouseClick(d.B_Grava, Qt::LeftButton);
            onSaving = messages->shown;
            closedBySave = !d.isVisible();
            if (!closedBySave) {
                typeInto(d.edtUsuario, QString()); // so closing can leave the field
                // Queued in advance for the question about the unsaved exception, so that the
                // editor can close without storing it.
                messages->answers.push_back(host::MessageAnswer::No);
            }
        }));
        if (accepted) {
            QCOMPARE(onLeaving.size(), 0);
            QCOMPARE(focusAfterLeaving, QStringLiteral("edtHoraInicial"));
            QVERIFY(closedBySave);
            // For the empty name storedUser is "", so the expected row is " 06:00-07:00" with its
            // leading blank.
            QCOMPARE(stored(), before + QStringList{storedUser + QStringLiteral(" 06:00-07:00")});
        } else {
            QCOMPARE(onLeaving.size(), 1);
            QCOMPARE(onLeaving.first().text, kNotFound);
            QCOMPARE(onLeaving.first().kind, host::MessageKind::Error);
            QCOMPARE(focusAfterLeaving, QStringLiteral("edtUsuario"));
            QCOMPARE(onSaving.size(), 1);
            QCOMPARE(onSaving.first().text, kNotFound);
            QVERIFY(!closedBySave);
            QCOMPARE(stored(), before);
        }
    }

    // Changing an exception: "&Grava" stores the new hour in the list's row.
    void changedExceptionIsStored() {
        pvtest::MessageScript messages;
        // Makes PCOSTA's row current, as AlteraRegistro() is given only the list and no key.
        QVERIFY(m_list->locate(QStringLiteral("USUARIO"), QStringLiteral("PCOSTA")));
        QString shownStart;
        QVERIFY(run(false, [&](Dialog& d) {
            shownStart = d.edtHoraInicial->text();
            typeInto(d.edtHoraFinal, QStringLiteral("23:15"));
            QTest::mouseClick(d.B_Grava, Qt::LeftButton);
        }));
        QCOMPARE(shownStart, QStringLiteral("06:00"));
        QCOMPARE(messages->shown.size(), 0);
        // The start hour was not touched and must come back unchanged; only the end moves from
        // 22:30 to 23:15.
        QCOMPARE(stored(), QStringList{QStringLiteral("PCOSTA 06:00-23:15")});
    }

    // The read-only user sees the exception with every control that writes locked, and leaves without a
    // question.
    void readOnlyUser() {
        // Replaces the administrator's session and list made by init(), so it must come before
        // locate(), whose position would be lost with the old list.
        login(QString::fromLatin1(hostdb::kDemoReadOnly));
        pvtest::MessageScript messages;
        framework::ScriptedSearch search;
        QVERIFY(m_list->locate(QStringLiteral("USUARIO"), QStringLiteral("PCOSTA")));
        // Collects the names of controls found enabled, so a failure says which one was left open.
        QStringList enabled;
        QString shownUser;
        QVERIFY(run(false, [&](Dialog& d) {
            shownUser = d.edtUsuario->text();
            // The element type is spelled out because the pointers are of different widget
            // classes, from which no common type would be deduced.
            for (QWidget* w : std::initializer_list<QWidget*>{d.edtUsuario, d.btnUsuario, d.edtHoraInicial,
                                                              d.edtHoraFinal, d.B_Grava, d.B_Novo})
                if (w->isEnabled())
                    enabled << w->objectName();
            QVERIFY(d.B_Sair->isEnabled());
            // click() does nothing on a disabled button, so the search count below must stay at 0.
            d.btnUsuario->click();
        }));
        QCOMPARE(shownUser, QStringLiteral("PCOSTA"));
        QCOMPARE(enabled, QStringList{});
        QCOMPARE(search.searches().size(), 0);
        QCOMPARE(messages->shown.size(), 0);
        QCOMPARE(stored(), QStringList{QStringLiteral("PCOSTA 06:00-22:30")});
    }
};

// Provides main() and the application object the widgets need. The generated code for the Q_OBJECT
// class above is pulled in by the include after it.
QTEST_MAIN(TestExcecoesHorario)
#include "test_excecoeshorario.moc"
