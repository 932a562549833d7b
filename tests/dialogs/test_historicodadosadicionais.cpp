// The history of the invoice document's additional data, opened from "Dados Adicionais Danfe": the
// company's earlier versions newest first, a version taken back into the editor's memo by the button
// or a double click, nothing stored until the editor is saved.
#include "dialogs/TF_ParametrosVendaDetalheHistoricoDadosAdicionais.h"
#include "editor/EditorTabs.h"
#include "framework/DBGrid.h"
#include "support/EditorActions.h"
#include "support/EditorFixture.h"
#include "support/ModalScreen.h"
#include "support/ScriptedEditor.h"
#include "support/ScriptedMessages.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QToolButton>
#include <QtTest>

using Dialog = TF_ParametrosVendaDetalheHistoricoDadosAdicionais;
using pvtest::clickOn;
using pvtest::findNamed;

namespace {
// The newer text begins with the whole older one, so only a full comparison can tell the versions
// apart. The parts in angle brackets are expected back unchanged, as plain text.
const QString kOlder = QStringLiteral("Produto inspecionado pelo SIF <sif>.");
const QString kNewer = QStringLiteral("Produto inspecionado pelo SIF <sif>. Pedido <numero_pedido>.");
} // namespace

// Opens the real editor on its billing tab in each test, because the dialog belongs to the editor
// and writes into its memo. A chosen version passes through three places: the dialog's record set,
// the editor's memo and, after a save, the table. The tests check them separately, the table
// through storedMemo().
class TestHistoricoDadosAdicionais : public QObject {
    Q_OBJECT
    std::unique_ptr<pvtest::EditorFixture> m_f;

    // Reads what the table holds, which differs from the editor's memo until a save.
    QString storedMemo(int company) {
        return m_f->stored(QStringLiteral("DADOS_ADICIONAIS_DANFE"), company).toString();
    }
    // Collects one field over all rows with valueAt(), by row number and not by moving through the
    // records. The current version, which the memo and the return button depend on, stays as it
    // was. No rows give an empty list.
    static QStringList column(const Dialog& d, const char* field) {
        QStringList out;
        const db::RecordSet& q = *d.Q_historico;
        for (int r = 0; r < q.rowCount(); ++r)
            out << q.valueAt(r, q.fieldIndex(QString::fromLatin1(field))).toString();
        return out;
    }

private slots:
    void init() { m_f = std::make_unique<pvtest::EditorFixture>(); }
    void cleanup() { m_f.reset(); }

    void screenAndStatement() {
        auto e = m_f->openActiveEditor(1, QStringLiteral("TS_Faturamento"));
        // Found before any button is clicked: the dialog is created together with the editor.
        auto* d = e->findChild<Dialog*>();
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("Detalhe Vendas  Histórico Dados Adicionais"));
        // The dialog is not on screen here, so isVisible() would be false for all its buttons.
        // isHidden() tells whether this one was hidden itself.
        QVERIFY(d->B_Novo->isHidden());
        QCOMPARE(d->B_Grava->text(), QStringLiteral("&Retornar Observação para o Valor Selecionado"));
        // Compared line by line, leading and trailing spaces included. VALOR_ANTERIOR is cut to
        // 255 characters, while VERSAO carries the full text. The key is built by joining text:
        // company 1 is looked up as 'CODIGO_EMPRESA: 1'.
        QCOMPARE(d->Q_historico->sql(),
                 (QStringList{" SELECT /*PRG 8882*/ ", "               USUARIO, ",
                              "               DATA_ALTERACAO,",
                              "               SUBSTR(VALOR_ATUAL,1,255) VALOR_ANTERIOR,",
                              "               VALOR_ATUAL VERSAO", "   FROM VORDA.PARAMETRO_LOG",
                              " WHERE NOME_TABELA  = 'VORDA_VEN.PARAMETROS'",
                              "      AND NOME_CAMPO   = 'DADOS_ADICIONAIS_DANFE'",
                              "      AND CHAVE_TABELA = 'CODIGO_EMPRESA: '||:EMPRESA",
                              "  ORDER BY DATA_ALTERACAO DESC"}));
        QStringList titles;
        auto* grid = d->cxGrid;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            titles << grid->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(titles, (QStringList{"Usuário", "Data Alteração", "Versão Anterior"}));
        QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(d->mmVersao->size(), QSize(436, 160));
        QVERIFY(d->mmVersao->isReadOnly());
    }

    // Each company sees its own versions, newest first; the key is the company as text.
    void versionsOfTheRecordsCompany_data() {
        QTest::addColumn<int>("company");
        QTest::addColumn<QStringList>("users");
        QTest::addColumn<QStringList>("versions");
        // The order matters: the latest change comes first, and the users are listed in step with
        // their versions.
        QTest::newRow("company 1") << 1 << QStringList{"JSILVA", QString::fromLatin1(hostdb::kDemoAdmin)}
                                   << QStringList{kNewer, kOlder};
        QTest::newRow("company 2") << 2 << QStringList{QString::fromLatin1(hostdb::kDemoAdmin)}
                                   << QStringList{"Mercadoria transportada sob refrigeração."};
        // A company without history has to give an empty list, not the versions of another
        // company.
        QTest::newRow("company 3, no history") << 3 << QStringList{} << QStringList{};
    }
    void versionsOfTheRecordsCompany() {
        QFETCH(int, company);
        QFETCH(QStringList, users);
        QFETCH(QStringList, versions);
        auto e = m_f->openActiveEditor(company, QStringLiteral("TS_Faturamento"));
        // Filled inside the dialog callback and compared after it has closed.
        QStringList seenUsers, seenVersions;
        QString param;
        QVERIFY(pvtest::whileModal<Dialog>(
            [&] { clickOn(*e, QStringLiteral("b_modificaDanfe")); },
            [&](Dialog& d) {
                seenUsers = column(d, "USUARIO");
                seenVersions = column(d, "VERSAO");
                param = d.Q_historico->param(QStringLiteral("EMPRESA")).toString();
                // A return from this check leaves only the callback, but Qt Test still counts the
                // failure. The type has to be text because the statement appends the company to a
                // text key.
                QCOMPARE(d.Q_historico->param(QStringLiteral("EMPRESA")).typeId(), QMetaType::QString);
            }));
        QCOMPARE(param, QString::number(company));
        QCOMPARE(seenUsers, users);
        QCOMPARE(seenVersions, versions);
    }

    // A double click on a version puts it into the memo and closes; only the editor's save stores it.
    void doubleClickReturnsTheVersion_data() {
        QTest::addColumn<bool>("save");
        QTest::newRow("editor saved") << true;
        QTest::newRow("editor closed without saving") << false;
    }
    void doubleClickReturnsTheVersion() {
        QFETCH(bool, save);
        pvtest::MessageScript messages;
        // Taken before the editor opens, as the value that has to survive until a save.
        const QString before = storedMemo(1);
        auto e = m_f->openActiveEditor(1, QStringLiteral("TS_Faturamento"));
        auto* memo = findNamed<QPlainTextEdit>(*e, QStringLiteral("mmDados"));
        // A QPointer becomes null when its object is destroyed, so it can show later whether the
        // dialog outlived its closing and whether it went with the editor.
        QPointer<Dialog> shown;
        QVERIFY(pvtest::whileModal<Dialog>(
            [&] { clickOn(*e, QStringLiteral("b_modificaDanfe")); },
            [&](Dialog& d) {
                shown = &d;
                // Lets events run until both versions are there or the wait times out, because the
                // cells clicked next must exist.
                QTRY_VERIFY(d.Q_historico->rowCount() == 2);
                // Row 1 is the second newest version, here the older of two, and column 2 is
                // "Versão Anterior". Choosing it and not row 0 proves that the click decides,
                // since row 0 would be returned without any selection.
                const QModelIndex older = d.cxGrid->model()->index(1, 2);
                // visualRect() gives viewport coordinates, so the mouse events below go to the
                // viewport and not to the grid.
                const QRect cell = d.cxGrid->visualRect(older);
                // A single click only previews: the text appears in the dialog's memo and the
                // dialog stays open.
                QTest::mouseClick(d.cxGrid->viewport(), Qt::LeftButton, {}, cell.center());
                QCOMPARE(d.mmVersao->toPlainText(), kOlder);
                QTest::mouseDClick(d.cxGrid->viewport(), Qt::LeftButton, {}, cell.center());
                QVERIFY(!d.isVisible());
            }));
        QCOMPARE(memo->toPlainText(), kOlder);
        // The editor's memo has already changed at this point, while the table has not.
        QCOMPARE(storedMemo(1), before);
        // The dialog lives on with the editor, for the next use.
        QVERIFY(shown);
        // Closing only hid the dialog, and the editor still holds the same object.
        QCOMPARE(e->findChild<Dialog*>(), shown.data());
        if (save) {
            clickOn(*e, QStringLiteral("B_Grava"));
            QCOMPARE(storedMemo(1), kOlder);
        } else {
            // Answers the question the changed editor asks on closing, so the version taken back
            // is dropped.
            messages->answers = {host::MessageAnswer::No};
            e->close();
            QCOMPARE(messages->shown.size(), 1); // the editor knows the memo changed
            QCOMPARE(storedMemo(1), before);
        }
        // The editor has to be destroyed before the pointer is tested, since closing it does not
        // release the dialog.
        e.reset();
        QVERIFY(!shown); // released with the editor
    }

    // No row is clicked first, so the button returns the record that is current on opening, which
    // is the newest version.
    void buttonReturnsTheSelectedVersion() {
        auto e = m_f->openActiveEditor(1, QStringLiteral("TS_Faturamento"));
        auto* memo = findNamed<QPlainTextEdit>(*e, QStringLiteral("mmDados"));
        QVERIFY(pvtest::whileModal<Dialog>([&] { clickOn(*e, QStringLiteral("b_modificaDanfe")); },
                                           [&](Dialog& d) { d.B_Grava->click(); }));
        QCOMPARE(memo->toPlainText(), kNewer);
    }

    // A reader may look at the history but takes nothing back.
    void readerOnlyLooks() {
        const QString before = storedMemo(1);
        QVERIFY(
            pvtest::openAsReader(*m_f, 1, QStringLiteral("TS_Faturamento"), [&](pvtest::ScriptedEditor& s) {
                auto* memo = s.findChild<QPlainTextEdit*>(QStringLiteral("mmDados"));
                const QString shown = memo->toPlainText();
                // Starts at -1, so a dialog callback that did not run cannot be mistaken for an
                // empty history.
                int rows = -1;
                QVERIFY(pvtest::whileModal<Dialog>(
                    [&] { clickOn(s, QStringLiteral("b_modificaDanfe")); },
                    [&](Dialog& d) {
                        rows = d.Q_historico->rowCount();
                        QVERIFY(!d.B_Grava->isEnabled());
                        const QRect cell = d.cxGrid->visualRect(d.cxGrid->model()->index(1, 2));
                        // The double click is a second way to take a version back and does not
                        // pass through the disabled button, so it is tried separately.
                        QTest::mouseDClick(d.cxGrid->viewport(), Qt::LeftButton, {}, cell.center());
                    }));
                QCOMPARE(rows, 2);
                // The memo is compared with its text from before the dialog opened, and the table
                // is checked after the editor is done.
                QCOMPARE(memo->toPlainText(), shown);
            }));
        QCOMPARE(storedMemo(1), before);
    }
};

// Provides main() with the application object; the .moc file has to be included here because the
// test class is defined in this file.
QTEST_MAIN(TestHistoricoDadosAdicionais)
#include "test_historicodadosadicionais.moc"
