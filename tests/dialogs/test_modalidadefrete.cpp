// The freight-modality dialog opened from "Faturamento" › "Frete" › "Modalidade": a new modality
// checked before it is written and written at once, a modality deleted on confirmation, and the list
// read again after every use of the dialog, also a failed one.
#include "db/Query.h"
#include "dialogs/TF_ParametrosVendaDetalheModalidadeFrete.h"
#include "editor/EditorTabs.h"
#include "framework/BoundWidgets.h"
#include "support/EditorActions.h"
#include "support/EditorFixture.h"
#include "support/ModalScreen.h"
#include "support/ScriptedEditor.h"
#include "support/ScriptedMessages.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

using Dialog = TF_ParametrosVendaDetalheModalidadeFrete;
using pvtest::clickOn;
using pvtest::findNamed;

namespace {
// Types into the edit and hands the text over, as leaving it does.
void typeInto(framework::DBEdit* edit, const QString& text) {
    // The old text is selected and deleted as a separate step, since typing an empty string sends
    // no keys and would leave it in place; the "no code" case needs a field that is really empty.
    // commit() is called explicitly because a later click() from the program does not move the
    // focus out of the edit.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    edit->commit();
}
} // namespace

// Compares three views of the modalities: the table, read by storedModalities(); the editor's
// list, read by listed(); and the default-modality box, which keeps its first reading. A test
// notes the table before it acts and derives the expected rows from that, so it does not repeat
// the fixture data. Message answers are queued before the click that raises the question.
class TestModalidadeFrete : public QObject {
    Q_OBJECT
    std::unique_ptr<pvtest::EditorFixture> m_f;

    // Gives one text per row, for example "4|Terceiros|T", sorted by code. Tests rely on that
    // order when they change or remove an expected row by its position.
    QStringList storedModalities() {
        db::Query q(m_f->conn());
        q.add(QStringLiteral("SELECT CODIGO_MODALIDADE_FRETE, DESCRICAO, TIPO_TRANSPORTE FROM "
                             "VORDA_FIS.MODALIDADE_FRETE_NFE ORDER BY CODIGO_MODALIDADE_FRETE"));
        q.open();
        QStringList out;
        // The loop starts without first(), as open() already stands on the first row.
        for (; !q.eof(); q.next())
            out << QStringLiteral("%1|%2|%3")
                       .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
        return out;
    }
    // Reads the editor's list and not the table, with the transport as its label and not its
    // letter: a row stored with T for code 0 appears as "0|Terceiro".
    static QStringList listed(const db::RecordSet& rs) {
        QStringList out;
        for (int r = 0; r < rs.rowCount(); ++r)
            out << rs.valueAt(r, rs.fieldIndex(QStringLiteral("CODIGO_MODALIDADE_FRETE"))).toString() + u'|' +
                       rs.valueAt(r, rs.fieldIndex(QStringLiteral("TIPO_TRANSPORTE_DESC"))).toString();
        return out;
    }

private slots:
    void init() { m_f = std::make_unique<pvtest::EditorFixture>(); }
    void cleanup() { m_f.reset(); }

    void screen() {
        auto e = m_f->openActiveEditor(1, QStringLiteral("TS_Faturamento"));
        QVERIFY(!e->findChild<Dialog*>()); // created by its opener only
        QVERIFY(pvtest::whileModal<Dialog>(
            [&] { clickOn(*e, QStringLiteral("btnNovaModalidadeFrete")); },
            [&](Dialog& d) {
                QCOMPARE(d.windowTitle(), QStringLiteral("Detalhes Modalidade Frete"));
                QCOMPARE(d.edtCodigo->dataField(), QStringLiteral("CODIGO_MODALIDADE_FRETE"));
                QCOMPARE(d.edtDescricao->dataField(), QStringLiteral("DESCRICAO"));
                QCOMPARE(d.rgTipoTransporte->dataField(), QStringLiteral("TIPO_TRANSPORTE"));
                // The order of the options matters, because newModality() picks them by index: 0
                // for "Próprio", 1 for "Terceiro" and 2 for "-".
                QStringList options;
                for (int i = 0; i < d.rgTipoTransporte->count(); ++i)
                    options << d.rgTipoTransporte->button(i)->text();
                QCOMPARE(options, (QStringList{"Próprio", "Terceiro", "-"}));
            }));
        QVERIFY(!e->findChild<Dialog*>()); // and released after
    }

    // A new modality: each refusal shows its message and writes nothing; a valid one is written at once.
    void newModality_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("description");
        QTest::addColumn<int>("transport"); // option index, -1 for none
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored"); // the row written, if any
        // An empty message marks a case that has to succeed. Option 0 is stored as P, option 1 as
        // T and option 2 as X.
        QTest::newRow("own transport")
            << "4"
            << "Proprio destinatario" << 0 << QString() << "4|Proprio destinatario|P";
        QTest::newRow("third party") << "4"
                                     << "Terceiros" << 1 << QString() << "4|Terceiros|T";
        QTest::newRow("no transport stores X") << "4"
                                               << "Nenhum" << 2 << QString() << "4|Nenhum|X";
        QTest::newRow("no code") << ""
                                 << "Sem codigo" << 0
                                 << "Atenção! É necessário informar a Código da Modalidade do Frete."
                                 << QString();
        QTest::newRow("no description")
            << "4"
            << "" << 0 << "Atenção! É necessário informar a Descrição da Modalidade do Frete." << QString();
        // With -1 the test clicks no option. The dialog must not fill in a transport type by
        // itself.
        QTest::newRow("no transport type")
            << "4"
            << "Sem tipo" << -1 << "Atenção! É necessário informar a Tipo Transporte da Modalidade do Frete."
            << QString();
        // A single digit is not enough: 5 to 8 are outside the accepted codes.
        QTest::newRow("code 5")
            << "5"
            << "Cinco" << 0 << "Atenção! Código da Modalidade de Frete Inválido! Informe 0, 1, 2, 3, 4 ou 9"
            << QString();
        // "10" consists of two accepted digits, so a check that looked at the first character
        // alone would let it through.
        QTest::newRow("code 10")
            << "10"
            << "Dez" << 0 << "Atenção! Código da Modalidade de Frete Inválido! Informe 0, 1, 2, 3, 4 ou 9"
            << QString();
        QTest::newRow("letter")
            << "A"
            << "Letra" << 0 << "Atenção! Código da Modalidade de Frete Inválido! Informe 0, 1, 2, 3, 4 ou 9"
            << QString();
    }
    void newModality() {
        QFETCH(QString, code);
        QFETCH(QString, description);
        QFETCH(int, transport);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        // Frees code 4, which the valid cases insert. It is accepted by the dialog's own check and
        // no longer collides with an existing row.
        m_f->exec(
            QStringLiteral("DELETE FROM VORDA_FIS.MODALIDADE_FRETE_NFE WHERE CODIGO_MODALIDADE_FRETE = '4'"));
        // Taken after the deletion, so a refused modality has to leave the table without code 4.
        const QStringList before = storedModalities();
        pvtest::MessageScript messages;
        auto e = m_f->openActiveEditor(1, QStringLiteral("TS_Faturamento"));
        db::RecordSet* list = e->recordSet(QStringLiteral("Q_ModalidadeFrete"));
        auto* defaults = findNamed<QComboBox>(*e, QStringLiteral("dblkModalidadeFrete"));
        // Noted before the dialog opens, to prove at the end that the box was not read again.
        const int defaultCount = defaults->count();
        QVERIFY(pvtest::whileModal<Dialog>(
            [&] { clickOn(*e, QStringLiteral("btnNovaModalidadeFrete")); },
            [&](Dialog& d) {
                typeInto(d.edtCodigo, code);
                typeInto(d.edtDescricao, description);
                if (transport >= 0)
                    d.rgTipoTransporte->button(transport)->click();
                // A refused save leaves the dialog up; closing it drops the row.
                messages->answers = {host::MessageAnswer::Ok, host::MessageAnswer::No};
                // All three fields are filled by now, so the one under test is the cause of a
                // refusal. The two queued answers are for the error and for the question on
                // closing; a successful save uses neither.
                d.B_Grava->click();
                // The dialog closes itself after a successful save and stays up after a refusal,
                // so visibility has to match whether a message is expected.
                QCOMPARE(d.isVisible(), !message.isEmpty());
            }));
        if (message.isEmpty()) {
            QVERIFY(messages->shown.isEmpty());
            QStringList expected = QStringList(before) << stored;
            // The new row was added at the end, but the query sorts by code, so "4|..." belongs
            // before "9|...". Plain text sorting gives the same order because the codes are single
            // digits.
            expected.sort();
            QCOMPARE(storedModalities(), expected);
            // The list shows the label, so option 1 with code 4 has to appear as "4|Terceiro".
            QVERIFY(listed(*list).contains(code + u'|' + QStringList{"Próprio", "Terceiro", "-"}[transport]));
        } else {
            QVERIFY(!messages->shown.isEmpty());
            // Only the first message is compared, because closing the refused dialog can add a
            // question after it.
            QCOMPARE(messages->shown[0].text, message);
            QCOMPARE(messages->shown[0].kind, host::MessageKind::Error);
            QCOMPARE(storedModalities(), before);
        }
        // Equal counts show both that a stored row reached the list and that a refused one did not
        // stay behind in it.
        QCOMPARE(list->rowCount(), storedModalities().size());
        // The list must not be left with an open or unsaved row, which a later save of the editor
        // could pick up.
        QVERIFY(!list->isEditing() && !list->hasPendingUpdates());
        // The default-modality list keeps what it read at the show.
        QCOMPARE(defaults->count(), defaultCount);
    }

    // A code the table already has: the database refuses it, the error is shown, nothing is written,
    // and the list is read again all the same.
    void refusedModalityIsShownAndTheListReadAgain() {
        const QStringList before = storedModalities();
        pvtest::MessageScript messages;
        auto e = m_f->openActiveEditor(1, QStringLiteral("TS_Faturamento"));
        db::RecordSet* list = e->recordSet(QStringLiteral("Q_ModalidadeFrete"));
        QVERIFY(pvtest::whileModal<Dialog>(
            [&] { clickOn(*e, QStringLiteral("btnNovaModalidadeFrete")); },
            [&](Dialog& d) {
                // Code 9 passes the dialog's own check, so the row gets as far as the database,
                // where the existing 9 makes it fail.
                typeInto(d.edtCodigo, QStringLiteral("9"));
                typeInto(d.edtDescricao, QStringLiteral("Outra"));
                d.rgTipoTransporte->button(0)->click();
                // Meanwhile another user changes the list.
                m_f->exec(QStringLiteral("UPDATE VORDA_FIS.MODALIDADE_FRETE_NFE SET TIPO_TRANSPORTE = "
                                         "'T' WHERE CODIGO_MODALIDADE_FRETE = '0'"));
                messages->answers = {host::MessageAnswer::Ok, host::MessageAnswer::No};
                d.B_Grava->click();
                // A refusal by the database keeps the dialog open just as the dialog's own checks
                // do.
                QVERIFY(d.isVisible());
            }));
        // The database error comes first and the question on closing second. The error's text is
        // not compared, only its kind.
        QCOMPARE(messages->shown.size(), 2);
        QCOMPARE(messages->shown[0].kind, host::MessageKind::Error);
        QStringList expected = before;
        // The first row is code 0, and the other user's change is the one difference from before.
        expected[0] = QStringLiteral("0|Contratação do Frete por conta do Remetente (CIF)|T");
        QCOMPARE(storedModalities(), expected);
        // The change was made behind the editor's back, so its list can show it only by having
        // read the table again.
        QCOMPARE(listed(*list).first(), QStringLiteral("0|Terceiro"));
        // The failed write must not leave a transaction open on the connection that the editor
        // goes on using.
        QVERIFY(!m_f->conn().inTransaction());
    }

    void deleteModality_data() {
        QTest::addColumn<host::MessageAnswer>("answer");
        QTest::newRow("yes") << host::MessageAnswer::Yes;
        QTest::newRow("no") << host::MessageAnswer::No;
    }
    void deleteModality() {
        QFETCH(host::MessageAnswer, answer);
        const QStringList before = storedModalities();
        pvtest::MessageScript messages;
        auto e = m_f->openActiveEditor(1, QStringLiteral("TS_Faturamento"));
        db::RecordSet* list = e->recordSet(QStringLiteral("Q_ModalidadeFrete"));
        // Brings the tab with the list to the front before the list is used.
        editor::EditorTabs::reveal(findNamed(*e, QStringLiteral("cxGridModalidadeFrete")));
        // The deletion acts on the current row. The code is passed as text, like the quoted codes
        // in the statements above.
        QVERIFY(list->locate(QStringLiteral("CODIGO_MODALIDADE_FRETE"), QStringLiteral("2")));
        messages->answers = {answer};
        clickOn(*e, QStringLiteral("btnExcluirModalidadeFrete"));
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].kind, host::MessageKind::Confirmation);
        QStringList expected = before;
        // The rows are sorted by code and start 0, 1, 2, so index 2 is the row located above.
        if (answer == host::MessageAnswer::Yes)
            expected.removeAt(2);
        QCOMPARE(storedModalities(), expected);
        QCOMPARE(list->rowCount(), expected.size());
        // Nothing may be left waiting for the editor's save; the deletion is already in the table.
        QVERIFY(!list->hasPendingUpdates());
        QVERIFY(!e->findChild<Dialog*>());
        // Closing the editor without saving keeps what the list wrote.
        messages->answers = {host::MessageAnswer::No};
        // The queued "No" answers a question about saving the editor, should it ask one.
        e->close();
        QCOMPARE(storedModalities(), expected);
    }

    void deletingFromAnEmptyListAsksNothing() {
        // The table is emptied before the editor opens, so the list is empty from its first
        // reading.
        m_f->exec(QStringLiteral("DELETE FROM VORDA_FIS.MODALIDADE_FRETE_NFE"));
        pvtest::MessageScript messages;
        auto e = m_f->openActiveEditor(1, QStringLiteral("TS_Faturamento"));
        clickOn(*e, QStringLiteral("btnExcluirModalidadeFrete"));
        // No answer was queued: with no current row, the deletion has to end before it asks
        // anything.
        QVERIFY(messages->shown.isEmpty());
    }

    void readerCannotChangeModalities() {
        const QStringList before = storedModalities();
        QVERIFY(
            pvtest::openAsReader(*m_f, 1, QStringLiteral("TS_Faturamento"), [](pvtest::ScriptedEditor& s) {
                // Both buttons that change the list have to be disabled for a reader.
                for (const char* name : {"btnNovaModalidadeFrete", "btnExcluirModalidadeFrete"}) {
                    auto* b = s.findChild<QToolButton*>(QString::fromLatin1(name));
                    // The pointer is tested first, so a missing button fails the check and is not
                    // dereferenced; the name in the message tells which of the two it was.
                    QVERIFY2(b && !b->isEnabled(), name);
                }
            }));
        QCOMPARE(storedModalities(), before);
    }
};

// Creates the application object and runs the tests. The .moc include below belongs to the class
// defined in this file.
QTEST_MAIN(TestModalidadeFrete)
#include "test_modalidadefrete.moc"
