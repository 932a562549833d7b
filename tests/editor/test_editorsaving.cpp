// Saving through the real editor: the order of "&Grava", a refused exit check stopping the action
// that moved the focus, the customer-label form, a new row's observation, and the validation steps
// that read the editor's own controls and lists.
#include "db/Query.h"
#include "editor/TF_ParametrosVenda.h"
#include "editor/TF_ParametrosVendaDetalhe.h"
#include "framework/BoundWidgets.h"
#include "framework/CodeLookupField.h"
#include "support/EditorFixture.h"
#include "support/ScriptedMessages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace {

const QString kCustomerLabelMessage = QStringLiteral(
    "O parâmetro \"Forma Impressão\" do Grupo \"Imprimir Etiqueta de Identificação do Cliente a cada caixa "
    "Expedida\" \rfoi marcado como Imprime Por Produto ou Por Usuário, mas não foi informado o layout da "
    "etiqueta. Por favor verifique!");
const QString kUnknownWarehouse =
    QStringLiteral("Atenção! Almoxarifado não cadastrado ou inativo no sistema! ");

// Closes every modal window that opens while it lives, and remembers which.
class ModalWatch {
public:
    ModalWatch() {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                opened << w->objectName();
                w->close();
            }
        });
        m_timer.start(5);
    }
    QStringList opened;

private:
    QTimer m_timer;
};

} // namespace

class TestEditorSaving : public QObject {
    Q_OBJECT
    std::unique_ptr<pvtest::EditorFixture> m_f;

    db::Connection& conn() { return m_f->conn(); }
    db::RecordSet& table() { return m_f->table(); }
    std::unique_ptr<TF_ParametrosVendaDetalhe> openEditor(int company) { return m_f->openEditor(company); }
    QVariant stored(const QString& column, int company) { return m_f->stored(column, company); }

    // Types into the control bound to the column, the way a user does, and leaves it.
    static void type(TF_ParametrosVendaDetalhe& e, const QString& column, const QString& text) {
        e.focusColumn(column);
        QWidget* control = framework::findBoundControl(&e, column);
        QVERIFY2(control && control->hasFocus(), qPrintable(column));
        if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            edit->selectAll();
            edit->del();
            QTest::keyClicks(edit, text);
        } else if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
            memo->selectAll();
            QTest::keyClicks(memo, text);
        } else {
            QFAIL(qPrintable(column + QStringLiteral(" is not typed into")));
        }
        control->clearFocus(); // leaving hands the text to the record
    }

private slots:
    void init() { m_f = std::make_unique<pvtest::EditorFixture>(); }
    void cleanup() { m_f.reset(); }

    // The editor's own checks come first; the focused field's exit check only at the framework's save.
    void gravaRunsTheEditorsChecksBeforeTheFocusedFieldsExitCheck() {
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        QVERIFY(QTest::qWaitForWindowActive(e.get()));
        table().setValue(QStringLiteral("ATIVAR_INTEGRACAO_MULTI_CTE"), 1);
        table().clearValue(QStringLiteral("MULTICTE_CATEGORIA"));
        QLineEdit* warehouse = e->DBEdit_AlmoxarifadoPadrao->edit();
        warehouse->setFocus();
        warehouse->selectAll();
        QTest::keyClicks(warehouse, QStringLiteral("999"));
        e->B_Grava->click();
        // The editor's check speaks first (the focus it then moves may leave the field, whose check follows).
        QVERIFY(!messages->shown.isEmpty());
        QVERIFY2(messages->shown[0].text.startsWith(
                     QStringLiteral("Ao marcar o parâmetro \"Ativar Integração Multi CTe\"")),
                 qPrintable(messages->shown[0].text));
        // With the editor's checks passing, the exit check of the focused field stops the save.
        table().setValue(QStringLiteral("ATIVAR_INTEGRACAO_MULTI_CTE"), 0);
        messages->shown.clear();
        warehouse->setFocus();
        warehouse->selectAll();
        QTest::keyClicks(warehouse, QStringLiteral("999"));
        e->B_Grava->click();
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].text, kUnknownWarehouse);
        QVERIFY(e->isVisible());
    }

    // Leaving a refused code for another field's search: the refusal stops the search.
    void aRefusedExitCheckStopsTheSearchThatMovedTheFocus() {
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        QVERIFY(QTest::qWaitForWindowActive(e.get()));
        const QVariant carrier = table().value(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"));
        QLineEdit* warehouse = e->DBEdit_AlmoxarifadoPadrao->edit();
        warehouse->setFocus();
        warehouse->selectAll();
        QTest::keyClicks(warehouse, QStringLiteral("999"));
        ModalWatch modals;
        QTest::mouseClick(e->DBEdit_Transportadora->button(), Qt::LeftButton);
        QTest::qWait(30);
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].text, kUnknownWarehouse);
        QVERIFY2(modals.opened.isEmpty(), qPrintable(modals.opened.join(u',')));
        QCOMPARE(table().value(QStringLiteral("SEQUENCIAL_TRANSPORTADORA")), carrier);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(warehouse));
    }

    // A click on a button that takes the focus from a refusing field does not act either.
    void aRefusedExitCheckCancelsTheClickThatMovedTheFocus() {
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        QVERIFY(QTest::qWaitForWindowActive(e.get()));
        QLineEdit* warehouse = e->DBEdit_AlmoxarifadoPadrao->edit();
        warehouse->setFocus();
        warehouse->selectAll();
        QTest::keyClicks(warehouse, QStringLiteral("999"));
        auto* box = qobject_cast<QAbstractButton*>(
            framework::findBoundControl(e.get(), QStringLiteral("PEDIDO_TROCA_ROMANEIO")));
        QVERIFY(box && box->focusPolicy() != Qt::NoFocus && box->isVisible());
        const bool before = box->isChecked();
        QTest::mouseClick(box, Qt::LeftButton);
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(box->isChecked(), before);
        QVERIFY(!box->isDown());
    }

    // Only "N" prints no customer label: a form never chosen needs a layout too, for saving and closing.
    void aCustomerLabelFormNeverChosenNeedsALayout() {
        conn().execute(QStringLiteral("UPDATE VORDA_VEN.PARAMETROS SET IMPRIME_ETQ_CLIENTE_EXPEDICAO = NULL, "
                                      "LAYOUT_ETQ_CLIENTE_EXPEDICAO = NULL WHERE CODIGO_EMPRESA = 2"));
        m_f->list().btnLocalizaClick();
        pvtest::MessageScript messages;
        auto e = openEditor(2);
        e->B_Grava->click();
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].text, kCustomerLabelMessage);
        QCOMPARE(e->PageControl1->currentIndex(), 5);
        QVERIFY(e->isVisible());
        messages->shown.clear();
        e->close();
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].text, kCustomerLabelMessage);
        QVERIFY(e->isVisible());
        // "N" lets both through.
        table().setValue(QStringLiteral("IMPRIME_ETQ_CLIENTE_EXPEDICAO"), QStringLiteral("N"));
        messages->shown.clear();
        e->B_Grava->click();
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->shown.value(0).text));
        QVERIFY(!e->isVisible());
        QCOMPARE(stored(QStringLiteral("IMPRIME_ETQ_CLIENTE_EXPEDICAO"), 2).toString(), QStringLiteral("N"));
    }

    // A new row's observation follows the company chosen in the list: what was typed moves with it
    // and is stored in the new row, never in the company shown first.
    void aNewRowsObservationBelongsToTheChosenCompany() {
        conn().execute(QStringLiteral(
            "UPDATE VORDA_VEN.PARAMETROS SET OBSERVACAO = 'Observação da matriz' WHERE CODIGO_EMPRESA = 1"));
        pvtest::MessageScript messages;
        auto e = openEditor(0); // the session's company 1 is shown first
        QVERIFY(QTest::qWaitForWindowActive(e.get()));
        QVERIFY(e->DBLookupComboBox_Empresa->currentText().contains(QStringLiteral("01")));
        // The observation is typed while the return block is on, with its sector and reason.
        table().setValue(QStringLiteral("ATIVA_BLOQUEIO_DEVOLUCAO"), 1);
        table().setValue(QStringLiteral("ID_SETOR_INDUSTRIA"), 1);
        table().setValue(QStringLiteral("CODIGO_SETOR"), 1);
        table().setValue(QStringLiteral("ID_MOTIVO_BLOQUEIO"), 1);
        table().setValue(QStringLiteral("CODIGO_MOTIVO_BLOQUEIO"), 10);
        type(*e, QStringLiteral("OBSERVACAO"), QStringLiteral("Etiquetas devolvidas ficam bloqueadas"));
        QComboBox* list = e->DBLookupComboBox_Empresa;
        const int six = list->findData(6.0);
        QVERIFY(six >= 0);
        list->setCurrentIndex(six);
        emit list->activated(six);
        QCOMPARE(table().value(QStringLiteral("CODIGO_EMPRESA")).toInt(), 6);
        auto* memo =
            qobject_cast<QPlainTextEdit*>(framework::findBoundControl(e.get(), QStringLiteral("OBSERVACAO")));
        QVERIFY(memo);
        QCOMPARE(memo->toPlainText(), QStringLiteral("Etiquetas devolvidas ficam bloqueadas"));
        // What a new row needs besides.
        table().setValue(QStringLiteral("SERIE_NFE_ENT_PRODUTOR_RURAL"), QStringLiteral("920"));
        table().setValue(QStringLiteral("SERIE_NFE_SAI_PRODUTOR_RURAL"), QStringLiteral("921"));
        table().setValue(QStringLiteral("CODIGO_BAIXA_CANCELAMENTO_NOTA"), 3);
        table().setValue(QStringLiteral("CODIGO_INSTRUCAO_CANCELAMENTO"), 3);
        e->B_Grava->click();
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->shown.value(0).text));
        QVERIFY(!e->isVisible());
        QCOMPARE(stored(QStringLiteral("OBSERVACAO"), 6).toString(),
                 QStringLiteral("Etiquetas devolvidas ficam bloqueadas"));
        QCOMPARE(stored(QStringLiteral("OBSERVACAO"), 1).toString(), QStringLiteral("Observação da matriz"));
    }

    // The return block needs an observation: typed in the editor's memo it is checked and stored.
    void theReturnBlockReadsTheObservationTypedInTheEditor() {
        pvtest::MessageScript messages;
        auto e = openEditor(2);
        QVERIFY(QTest::qWaitForWindowActive(e.get()));
        db::RecordSet& t = table();
        t.setValue(QStringLiteral("ATIVA_BLOQUEIO_DEVOLUCAO"), 1);
        t.setValue(QStringLiteral("ID_SETOR_INDUSTRIA"), 1);
        t.setValue(QStringLiteral("CODIGO_SETOR"), 1);
        t.setValue(QStringLiteral("ID_MOTIVO_BLOQUEIO"), 1);
        t.setValue(QStringLiteral("CODIGO_MOTIVO_BLOQUEIO"), 10);
        e->B_Grava->click();
        QCOMPARE(messages->shown.size(), 1);
        QVERIFY2(messages->shown[0].text.startsWith(
                     QStringLiteral("Atenção! Não foi informado a Observação do Bloqueio Automático")),
                 qPrintable(messages->shown[0].text));
        QWidget* memo = framework::findBoundControl(e.get(), QStringLiteral("OBSERVACAO"));
        QVERIFY(memo && memo->hasFocus());
        messages->shown.clear();
        type(*e, QStringLiteral("OBSERVACAO"), QStringLiteral("Bloqueio ate a analise da qualidade"));
        e->B_Grava->click();
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->shown.value(0).text));
        QCOMPARE(stored(QStringLiteral("OBSERVACAO"), 2).toString(),
                 QStringLiteral("Bloqueio ate a analise da qualidade"));
        QCOMPARE(stored(QStringLiteral("ATIVA_BLOQUEIO_DEVOLUCAO"), 2).toInt(), 1);
    }

    // The price-release template is typed with its notice ticked, and stored; unticking drops it.
    void thePriceReleaseTemplateFollowsItsNotice() {
        conn().execute(QStringLiteral(
            "UPDATE VORDA_VEN.PARAMETROS SET ID_AUTO_TEXTO_LIBERACAO_PRECO = NULL WHERE CODIGO_EMPRESA = 3"));
        m_f->list().btnLocalizaClick();
        pvtest::MessageScript messages;
        auto e = openEditor(3);
        QVERIFY(QTest::qWaitForWindowActive(e.get()));
        framework::DBCheckBox* notice = e->ckbUtilizaNotificacaoLiberacaoPreco;
        QWidget* templateEdit =
            framework::findBoundControl(e.get(), QStringLiteral("ID_AUTO_TEXTO_LIBERACAO_PRECO"));
        QVERIFY(notice && templateEdit);
        QVERIFY(!notice->isChecked());
        QVERIFY(qobject_cast<QLineEdit*>(templateEdit)->isReadOnly());
        e->focusColumn(QStringLiteral("UTILIZA_NOTIFICACAO_LIB_PRECO"));
        notice->click();
        QVERIFY(!qobject_cast<QLineEdit*>(templateEdit)->isReadOnly());
        type(*e, QStringLiteral("ID_AUTO_TEXTO_LIBERACAO_PRECO"), QStringLiteral("11"));
        e->B_Grava->click();
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->shown.value(0).text));
        QCOMPARE(stored(QStringLiteral("ID_AUTO_TEXTO_LIBERACAO_PRECO"), 3).toInt(), 11);

        m_f->list().btnLocalizaClick();
        e = openEditor(3);
        QVERIFY(e->ckbUtilizaNotificacaoLiberacaoPreco->isChecked());
        e->ckbUtilizaNotificacaoLiberacaoPreco->click();
        QVERIFY(table().isNull(QStringLiteral("ID_AUTO_TEXTO_LIBERACAO_PRECO")));
        e->B_Grava->click();
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->shown.value(0).text));
        QVERIFY(stored(QStringLiteral("ID_AUTO_TEXTO_LIBERACAO_PRECO"), 3).isNull());
    }

    // The Safe Trace integration counts the editor's customer list, open while the box is ticked.
    void theSafeTraceIntegrationCountsTheEditorsCustomerList_data() {
        QTest::addColumn<bool>("withCustomers");
        QTest::newRow("customers in the integration") << true;
        QTest::newRow("no customer") << false;
    }
    void theSafeTraceIntegrationCountsTheEditorsCustomerList() {
        QFETCH(bool, withCustomers);
        if (!withCustomers)
            conn().execute(QStringLiteral("UPDATE VORDA_FIN.CLIENTE SET ATIVO_SAFE_TRACE = 0"));
        pvtest::MessageScript messages;
        auto e = openEditor(2);
        QVERIFY(QTest::qWaitForWindowActive(e.get()));
        db::RecordSet& t = table();
        for (const char* column : {"HOST_SAFE_TRACE", "URL_SAFE_TRACE", "USUARIO_SAFE_TRACE",
                                   "SENHA_SAFE_TRACE", "DESTINATARIO_SAFE_TRACE"})
            t.setValue(QString::fromLatin1(column), QStringLiteral("x"));
        t.setValue(QStringLiteral("ID_AUTO_TEXTO_SAFE_TRACE"), 5);
        auto* box = qobject_cast<QAbstractButton*>(
            framework::findBoundControl(e.get(), QStringLiteral("INTEGRA_SAFE_TRACE")));
        QVERIFY(box);
        e->focusColumn(QStringLiteral("INTEGRA_SAFE_TRACE"));
        box->click();
        auto* grid = e->findChild<QTableView*>(QStringLiteral("DBGridClientesSafeTrace"));
        QVERIFY(grid);
        QCOMPARE(grid->model()->rowCount() > 0, withCustomers);
        e->B_Grava->click();
        if (withCustomers) {
            QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->shown.value(0).text));
            QCOMPARE(stored(QStringLiteral("INTEGRA_SAFE_TRACE"), 2).toInt(), 1);
        } else {
            QCOMPARE(messages->shown.size(), 1);
            QVERIFY(messages->shown[0].text.startsWith(
                QStringLiteral("Atenção! O parâmetro Realiza Integração Safe Trace está marcado")));
            QVERIFY(e->isVisible());
        }
        // Unticked, the list closes.
        if (e->isVisible()) {
            box->click();
            QCOMPARE(grid->model()->rowCount(), 0);
        }
    }

    // The steps that read the editor's company list, DANFE memo and agent permissions, through the
    // real editor: the stored row takes the company's name and the memo's text.
    void stepsReadTheEditorsCompanyListAndMemo() {
        pvtest::MessageScript messages;
        auto e = openEditor(4);
        QVERIFY(QTest::qWaitForWindowActive(e.get()));
        type(*e, QStringLiteral("DADOS_ADICIONAIS_DANFE"), QStringLiteral("Mantenha refrigerado"));
        e->B_Grava->click();
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->shown.value(0).text));
        QVERIFY(stored(QStringLiteral("DADOS_ADICIONAIS_DANFE"), 4)
                    .toString()
                    .endsWith(QStringLiteral("Mantenha refrigerado")));
        db::Query q(conn());
        q.add(QStringLiteral("SELECT RAZAO_SOCIAL FROM VORDA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 4"));
        q.open();
        QVERIFY(!e->companyName().isEmpty());
        QCOMPARE(e->companyName(), q.asString(QStringLiteral("RAZAO_SOCIAL")));
    }

    // The agent-type permissions of the editor's list decide whether agent types are shown.
    void agentTypeVisibilityFollowsTheEditorsPermissionList_data() {
        QTest::addColumn<bool>("permission");
        QTest::newRow("a permission of the company") << true;
        QTest::newRow("none") << false;
    }
    void agentTypeVisibilityFollowsTheEditorsPermissionList() {
        QFETCH(bool, permission);
        conn().execute(QStringLiteral("DELETE FROM VORDA_VEN.PERMISSAO_TIPO_AGENTE WHERE ID_PARAMETRO = 3"));
        if (permission)
            conn().execute(
                QStringLiteral("INSERT INTO VORDA_VEN.PERMISSAO_TIPO_AGENTE (ID_PERMISSAO_TIPO_AGENTE, "
                               "ID_PARAMETRO, USUARIO, VENDEDOR) VALUES (9001, 3, 'JSILVA', 1)"));
        pvtest::MessageScript messages;
        auto e = openEditor(3);
        e->B_Grava->click();
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->shown.value(0).text));
        QCOMPARE(stored(QStringLiteral("VISUALIZAR_TIPO_AGENTE"), 3).toInt(), permission ? 1 : 0);
    }

    // The final-consumer markers are read from the DANFE memo as the user typed them.
    void finalConsumerMarkersAreReadFromTheMemo() {
        pvtest::MessageScript messages;
        auto e = openEditor(4);
        QVERIFY(QTest::qWaitForWindowActive(e.get()));
        type(*e, QStringLiteral("DADOS_ADICIONAIS_DANFE"),
             QStringLiteral("<final_trecho_consumidor_final> texto <inicio_trecho_consumidor_final>"));
        e->B_Grava->click();
        QCOMPARE(messages->shown.size(), 1);
        QVERIFY(messages->shown[0].text.startsWith(
            QStringLiteral("Atenção: Verifique nos Dados Adicionais DANFE, o trecho de observação")));
        QVERIFY(e->isVisible());
    }

    // An inactive order category stops the save with the focus on its edit; no tab is selected.
    void anInactiveCategoryStopsTheSaveWithoutSelectingATab() {
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        QVERIFY(QTest::qWaitForWindowActive(e.get()));
        table().setValue(QStringLiteral("CATEGORIA_TRANSFERENCIA"), 6);
        e->PageControl1->setCurrentIndex(1);
        QWidget* before = QApplication::focusWidget();
        e->B_Grava->click();
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].text, QStringLiteral("Atenção! Esta categoria está desativada!"));
        QCOMPARE(e->PageControl1->currentIndex(), 1);
        QCOMPARE(QApplication::focusWidget(), before);
        // On its own tab the edit takes the focus.
        e->PageControl1->setCurrentIndex(0);
        messages->shown.clear();
        e->B_Grava->click();
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(QApplication::focusWidget(),
                 static_cast<QWidget*>(e->DBEdit_CategoriaTransferencia->edit()));
    }

    // Components carry the names their handlers imply.
    void componentsCarryTheirNames() {
        auto e = openEditor(1);
        for (const char* name : {"DBEdit5", "SpeedButton1", "DBEdit9", "b_almoxarifado", "DBEdit57",
                                 "SpeedButton27", "ckbUtilizaNotificacaoLiberacaoPreco"})
            QVERIFY2(e->findChild<QWidget*>(QString::fromLatin1(name)), name);
        QCOMPARE(e->DBEdit_Transportadora->edit()->objectName(), QStringLiteral("DBEdit5"));
        QCOMPARE(e->DBEdit_Transportadora->button()->objectName(), QStringLiteral("SpeedButton1"));
        QVERIFY(m_f->list().findChild<QTableView*>(QStringLiteral("cxGridParametrosDBTV")));
    }

    // Closing an editor with a refused code in the focused field checks nothing on the way out.
    void destroyingTheEditorRunsNoExitCheck() {
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        QVERIFY(QTest::qWaitForWindowActive(e.get()));
        QLineEdit* warehouse = e->DBEdit_AlmoxarifadoPadrao->edit();
        warehouse->setFocus();
        QTest::keyClicks(warehouse, QStringLiteral("999"));
        QVERIFY(table().isEditing());
        e.reset();
        QVERIFY(messages->shown.isEmpty());
    }

    // Every bound edit takes no more characters than its column holds.
    void editsTakeNoMoreThanTheirColumnHolds() {
        auto e = openEditor(1);
        QVERIFY(QTest::qWaitForWindowActive(e.get()));
        auto* memo =
            qobject_cast<QPlainTextEdit*>(framework::findBoundControl(e.get(), QStringLiteral("OBSERVACAO")));
        QVERIFY(memo);
        e->focusColumn(QStringLiteral("OBSERVACAO"));
        QTest::keyClicks(memo, QString(450, u'x'));
        QCOMPARE(memo->toPlainText().size(), 400);
        QCOMPARE(e->DBEdit_Transportadora->edit()->maxLength(), 10); // NUMBER(10,0) key, digits only
        const auto edits = e->findChildren<framework::DBEdit*>();
        int limited = 0;
        for (const framework::DBEdit* edit : edits)
            if (edit->maxLength() < 32767)
                ++limited;
        QVERIFY2(limited == edits.size(),
                 qPrintable(QStringLiteral("%1 of %2").arg(limited).arg(edits.size())));
    }
};

QTEST_MAIN(TestEditorSaving)
#include "test_editorsaving.moc"
