// The change history of the parameters rows: written by the editor's save in its own transaction
// (nothing for a refused or failed save, passwords without values, silent without the table), and
// read back in the "Histórico de alterações" screen by caption, tab and described values.
#include "dialogs/TF_ParametrosVendaHistorico.h"
#include "editor/TF_ParametrosVendaDetalhe.h"
#include "editor/tools/EditorTools.h"
#include "framework/BoundWidgets.h"
#include "support/EditorActions.h"
#include "support/EditorFixture.h"
#include "support/ModalScreen.h"
#include "support/ScriptedMessages.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QToolButton>
#include <QtTest>

namespace {

// The fields stand in the order of the SELECT in history(), which fills them by position; a change
// to one order needs the same change to the other.
struct Kept {
    QString column, before, after, user;
};

// Sorted by column name, so a test can index the rows by alphabet. Nothing tells one save from
// another here: a column recorded by two saves comes back as two rows.
QList<Kept> history(pvtest::EditorFixture& f, int company) {
    auto cursor = f.conn().query(QStringLiteral("SELECT COLUNA, VALOR_ANTERIOR, VALOR_NOVO, USUARIO FROM "
                                                "VORDA_VEN.PARAMETROS_HISTORICO WHERE CODIGO_EMPRESA = :E "
                                                "ORDER BY COLUNA"),
                                 {{QStringLiteral("E"), double(company)}});
    QList<Kept> rows;
    while (cursor->next())
        rows.append({cursor->toText(0), cursor->toText(1), cursor->toText(2), cursor->toText(3)});
    return rows;
}

// Matches on the text alone, so a logged read of the table counts as much as an insert. Clear the
// log just before the save and count before calling history(), whose own SELECT names the table
// too.
int historyStatements(db::Connection& c) {
    int n = 0;
    for (const auto& entry : c.statementLog())
        if (entry.sql.contains(QLatin1String("parametros_historico"), Qt::CaseInsensitive))
            ++n;
    return n;
}

// The cells' display texts from left to right. Every cell of the row must hold an item, since a
// cell without one gives a null pointer here.
QStringList rowTexts(const QStandardItemModel& m, int row) {
    QStringList texts;
    for (int c = 0; c < m.columnCount(); ++c)
        texts << m.item(row, c)->text();
    return texts;
}

} // namespace

// The tests share one path: put known values in the row, open the editor on it, change the record
// set or a control, click B_Grava, then read back what the history table holds. The old values
// must be set before the editor opens, as it is the row it reads that the save compares with.
class TestChangeHistory : public QObject {
    Q_OBJECT
    std::unique_ptr<pvtest::EditorFixture> m_f;

private slots:
    // Qt Test runs this before each test function and cleanup() after it. The editors are locals
    // of the tests, so they are gone before cleanup() destroys the fixture they work on.
    void init() { m_f = std::make_unique<pvtest::EditorFixture>(); }
    void cleanup() { m_f.reset(); }

    // Each changed setting once, with both values as stored, the session's user; one statement.
    void aSaveRecordsWhatItChanged() {
        pvtest::MessageScript messages;
        m_f->setParameters(QStringLiteral("BLOQUEIO_CLIENTE_NOVO = 0, SENHA_SAFE_TRACE = 'antiga'"), 2);
        auto e = m_f->openActiveEditor(2);
        db::RecordSet& t = m_f->table();
        t.setValue(QStringLiteral("BLOQUEIO_CLIENTE_NOVO"), 1);
        t.setValue(QStringLiteral("PERCENTUAL_LIMITE_TROCA"), 2.5);
        t.setValue(QStringLiteral("SENHA_SAFE_TRACE"), QStringLiteral("nova-senha"));
        // Cleared after the editor has opened, so that the count below covers the save alone.
        m_f->conn().clearStatementLog();
        e->B_Grava->click();
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->shown.value(0).text));
        // Three columns changed but one statement carries them all; a statement per column would
        // give 3.
        QCOMPARE(historyStatements(m_f->conn()), 1);
        const QList<Kept> rows = history(*m_f, 2);
        // Exactly the three columns set above, and by alphabet B, P, S they are rows 0, 1 and 2.
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0].column, QStringLiteral("BLOQUEIO_CLIENTE_NOVO"));
        QCOMPARE(rows[0].before, QStringLiteral("0"));
        QCOMPARE(rows[0].after, QStringLiteral("1"));
        QCOMPARE(rows[0].user, QString::fromLatin1(hostdb::kDemoAdmin));
        QCOMPARE(rows[1].column, QStringLiteral("PERCENTUAL_LIMITE_TROCA"));
        // The number is kept with a decimal point, not the comma of a Portuguese display. Its old
        // value is not checked because this test never set it.
        QCOMPARE(rows[1].after, QStringLiteral("2.5"));
        // A password is known to have changed; neither value is kept.
        QCOMPARE(rows[2].column, QStringLiteral("SENHA_SAFE_TRACE"));
        QVERIFY(rows[2].before.isEmpty() && rows[2].after.isEmpty());
        // The save was for company 2, so company 1 must have gained nothing.
        QVERIFY(history(*m_f, 1).isEmpty());
    }

    void anUnchangedSaveRecordsNothing() {
        auto e = m_f->openActiveEditor(2);
        m_f->conn().clearStatementLog();
        e->B_Grava->click();
        // Stricter than an empty table: a save without changes does not even name the history
        // table in a statement.
        QCOMPARE(historyStatements(m_f->conn()), 0);
        QVERIFY(history(*m_f, 2).isEmpty());
    }

    // A refused save leaves no history; a save that fails after the history was written leaves none
    // either (the whole transaction is undone), and the next good save records the change once.
    void aFailedSaveRecordsNothing() {
        pvtest::MessageScript messages;
        m_f->setParameters(QStringLiteral("BLOQUEIO_CLIENTE_NOVO = 0"), 2);
        auto e = m_f->openActiveEditor(2);
        db::RecordSet& t = m_f->table();
        t.setValue(QStringLiteral("BLOQUEIO_CLIENTE_NOVO"), 1);
        // Larger than NUMBER(7,4) holds: the row's own UPDATE fails after the history's insert.
        t.setValue(QStringLiteral("PERCENTUAL_LIMITE_TROCA"), 1234567.0);
        // NUMBER(7,4) leaves three digits before the decimal point, 999.9999 at most, so 1234567
        // cannot be stored.
        e->B_Grava->click();
        QVERIFY(!messages->shown.isEmpty());
        // The change of BLOQUEIO_CLIENTE_NOVO from 0 to 1 was valid by itself, yet its history row
        // must be gone as well.
        QVERIFY(history(*m_f, 2).isEmpty());
        QCOMPARE(m_f->stored(QStringLiteral("PERCENTUAL_LIMITE_TROCA"), 2).toDouble() == 1234567.0, false);
        // Emptied so that the check after the second save sees that save's messages alone.
        messages->shown.clear();
        // Only the bad value is replaced. The flag's change is still pending from the failed save,
        // and would be missing from the list below if that save had marked the row as stored.
        t.setValue(QStringLiteral("PERCENTUAL_LIMITE_TROCA"), 3.0);
        e->B_Grava->click();
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->shown.value(0).text));
        QStringList columns;
        for (const Kept& k : history(*m_f, 2))
            columns << k.column;
        // The whole list is compared, so a row left over from the failed attempt would show up as
        // a repeated name.
        QCOMPARE(columns, (QStringList{QStringLiteral("BLOQUEIO_CLIENTE_NOVO"),
                                       QStringLiteral("PERCENTUAL_LIMITE_TROCA")}));
    }

    // An older database without the table keeps no history, and says nothing.
    void silentWithoutTheTable() {
        m_f->setParameters(QStringLiteral("BLOQUEIO_CLIENTE_NOVO = 0"), 2);
        pvtest::asDatabaseOwner(m_f->conn(), QStringLiteral("DROP TABLE PARAMETROS_HISTORICO"));
        pvtest::MessageScript messages;
        auto e = m_f->openActiveEditor(2);
        m_f->table().setValue(QStringLiteral("BLOQUEIO_CLIENTE_NOVO"), 1);
        e->B_Grava->click();
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->shown.value(0).text));
        QCOMPARE(m_f->stored(QStringLiteral("BLOQUEIO_CLIENTE_NOVO"), 2).toInt(), 1);
        // The screen is also opened on the database without the table: it must come up with no
        // rows and its usual text for an empty history.
        TF_ParametrosVendaHistorico screen(m_f->conn(), 2);
        QCOMPARE(screen.rows().rowCount(), 0);
        QCOMPARE(screen.lblTotal->text(), QStringLiteral("Nenhuma alteração registrada para esta empresa."));
    }

    // The observation, kept by its own record set, is recorded by its own save.
    void theObservationIsRecorded() {
        pvtest::MessageScript messages;
        m_f->setParameters(
            QStringLiteral("ATIVA_BLOQUEIO_DEVOLUCAO = 1, ID_SETOR_INDUSTRIA = 1, ID_MOTIVO_BLOQUEIO = 1, "
                           "OBSERVACAO = 'Primeira'"),
            2);
        auto e = m_f->openActiveEditor(2, QStringLiteral("TabSheet15"));
        e->focusColumn(QStringLiteral("OBSERVACAO"));
        auto* memo =
            qobject_cast<QPlainTextEdit*>(framework::findBoundControl(e.get(), QStringLiteral("OBSERVACAO")));
        QVERIFY(memo && memo->hasFocus());
        // Selected first so that the typing replaces "Primeira"; otherwise the new value would
        // hold both texts.
        memo->selectAll();
        QTest::keyClicks(memo, QStringLiteral("Bloqueio para exame"));
        // click() does not move the focus, so the save has to pick up the text of a memo the user
        // has not yet left.
        e->B_Grava->click();
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->shown.value(0).text));
        const QList<Kept> rows = history(*m_f, 2);
        // Looked up by name, because this test does not fix how many other rows the save records.
        const auto observation = std::find_if(rows.cbegin(), rows.cend(), [](const Kept& k) {
            return k.column == QLatin1String("OBSERVACAO");
        });
        QVERIFY(observation != rows.cend());
        QCOMPARE(observation->before, QStringLiteral("Primeira"));
        QCOMPARE(observation->after, QStringLiteral("Bloqueio para exame"));
    }

    // The screen: captions, tab path, values as read (descriptions of codes), filters.
    void theHistoryScreen() {
        pvtest::MessageScript messages;
        m_f->setParameters(QStringLiteral("SENHA_SAFE_TRACE = 'antiga'"), 2);
        auto e = m_f->openActiveEditor(2);
        db::RecordSet& t = m_f->table();
        const QVariant carrierBefore = t.value(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"));
        // Flipped from whatever is stored, so that the save surely sees a change; the carrier
        // below likewise goes from 1 to 2, or from any other key to 1.
        t.setValue(QStringLiteral("ALTERA_COMISSAO_ITEM_PEDIDO"),
                   t.asInteger(QStringLiteral("ALTERA_COMISSAO_ITEM_PEDIDO")) == 1 ? 0 : 1);
        t.setValue(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), carrierBefore.toInt() == 1 ? 2 : 1);
        t.setValue(QStringLiteral("SENHA_SAFE_TRACE"), QStringLiteral("x"));
        e->B_Grava->click();
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->shown.value(0).text));
        // The name belongs to the old key, as it is the old value's description that is compared
        // in the screen.
        const QString carrierName =
            m_f->scalar(QStringLiteral("SELECT RAZAO_SOCIAL FROM VORDA_VEN.TRANSPORTADORA "
                                       "WHERE SEQUENCIAL_TRANSPORTADORA = ") +
                        QString::number(carrierBefore.toInt()))
                .toString();
        QVERIFY(!carrierName.isEmpty());

        // Opened from the editor's tools, as a user does.
        auto e2 = m_f->openActiveEditor(2);
        QAction* action = e2->tools().menu()->findChild<QAction*>(QStringLiteral("actHistorico"));
        QVERIFY(action);
        // The trigger blocks while the dialog is up, so the checks run in the second function. A
        // failed QCOMPARE there leaves that function alone, but the test is still marked as
        // failed.
        bool shown = pvtest::whileModal<TF_ParametrosVendaHistorico>(
            [&] { action->trigger(); },
            [&](TF_ParametrosVendaHistorico& h) {
                QCOMPARE(h.rows().rowCount(), 3);
                QHash<QString, QStringList> byColumn;
                // Keyed by the column name in the caption cell's tooltip, so the checks depend
                // neither on the row order nor on the captions.
                for (int r = 0; r < h.rows().rowCount(); ++r)
                    byColumn.insert(h.rows().item(r, 2)->toolTip(), rowTexts(h.rows(), r));
                const QStringList carrier = byColumn.value(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"));
                const QStringList commission = byColumn.value(QStringLiteral("ALTERA_COMISSAO_ITEM_PEDIDO"));
                const QStringList password = byColumn.value(QStringLiteral("SENHA_SAFE_TRACE"));
                // A column missing from the hash yields an empty list, so the sizes are checked
                // before any cell is indexed. Cell 1 is the user, 2 the caption, 3 the tab and 4
                // the old value.
                QCOMPARE(carrier.size(), 6);
                QCOMPARE(commission.size(), 6);
                QCOMPARE(password.size(), 6);
                QCOMPARE(commission[2], QStringLiteral("Alteração da comissão no item do Pedido"));
                QVERIFY2(!carrier.isEmpty(), "the carrier's row by its caption");
                // The key comes first, then the name: key 1 must read "1 - " and the carrier's
                // name. The separator keeps key 1 from matching 12.
                QVERIFY(
                    carrier[4].startsWith(QString::number(carrierBefore.toInt()) + QStringLiteral(" - ")));
                QVERIFY2(carrier[4].endsWith(carrierName), qPrintable(carrier[4]));
                QCOMPARE(carrier[1], QString::fromLatin1(hostdb::kDemoAdmin));
                QCOMPARE(commission[3], QStringLiteral("Parâmetros Gerais"));
                // Either word will do, since the old value depends on the row; a bare 0 or 1 would
                // fail.
                QVERIFY(commission[4] == QStringLiteral("Sim") || commission[4] == QStringLiteral("Não"));
                // The table holds two empty texts for a password, so these words come from the
                // screen.
                QCOMPARE(password[4], QStringLiteral("(alterada)"));
                QCOMPARE(password[5], QStringLiteral("(alterada)"));
                // Filters: any word without accents, the user, the period.
                h.edtConfiguracao->setText(QStringLiteral("comissao"));
                // "comissao" finds "comissão" in the commission's caption, and the rows follow the
                // text at once, with no button to press.
                QCOMPARE(h.rows().rowCount(), 1);
                h.edtConfiguracao->clear();
                h.cbxUsuario->setCurrentIndex(
                    h.cbxUsuario->findText(QString::fromLatin1(hostdb::kDemoAdmin)));
                // All three changes were saved by this user, so none drops out.
                QCOMPARE(h.rows().rowCount(), 3);
                // The period becomes the 30 days up to yesterday, which leaves out the changes
                // saved just now.
                h.edtAte->setDate(QDate::currentDate().addDays(-1));
                h.edtDe->setDate(QDate::currentDate().addDays(-30));
                QCOMPARE(h.rows().rowCount(), 0);
            });
        // Had the screen never opened, none of the checks above would have run and the test would
        // pass unnoticed.
        QVERIFY(shown);
    }
};

QTEST_MAIN(TestChangeHistory)
#include "test_changehistory.moc"
