// "Detalhes Observação Certificado Inspeção Sanitária" through the real editor: opened by the editor for
// a new observation, a change or a deletion, each written at once; the first field focused; texts longer
// than their column refused; a long body the list reads shortened kept whole; the reader only looks.
#include "dialogs/TF_ParametrosVendaDetalheCertificado.h"
#include "editor/TF_ParametrosVendaDetalhe.h"
#include "framework/BoundWidgets.h"
#include "support/EditorActions.h"
#include "support/EditorFixture.h"
#include "support/ModalScreen.h"
#include "support/ScriptedEditor.h"
#include "support/ScriptedMessages.h"

#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <QtTest>

using Dialog = TF_ParametrosVendaDetalheCertificadoInspecao;
using Operacao = TF_ParametrosVendaDetalhe::OperacaoRegistro;

class TestCertificadoInspecao : public QObject {
    Q_OBJECT
    std::unique_ptr<pvtest::EditorFixture> m_f;

    int rows(int company) {
        return m_f
            ->scalar(
                QStringLiteral(
                    "SELECT COUNT(*) FROM VORDA_VEN.PARAMETROS_OBS_CERTIFICADO WHERE CODIGO_EMPRESA = %1")
                    .arg(company))
            .toInt();
    }
    QString stored(const QString& column, int id) {
        return m_f
            ->scalar(QStringLiteral("SELECT %1 FROM VORDA_VEN.PARAMETROS_OBS_CERTIFICADO WHERE "
                                    "ID_PARAMETROS_OBS_CERTIFICADO = %2")
                         .arg(column)
                         .arg(id))
            .toString();
    }
    static bool withDialog(TF_ParametrosVendaDetalhe& e, Operacao operacao,
                           const std::function<void(Dialog&)>& script) {
        return pvtest::whileModal<Dialog>([&] { e.certificadoInspecao(operacao); }, script);
    }
    static void type(QPlainTextEdit* memo, const QString& text) {
        memo->setFocus();
        memo->selectAll();
        QTest::keyClick(memo, Qt::Key_Delete);
        QTest::keyClicks(memo, text);
    }

private slots:
    void init() { m_f = std::make_unique<pvtest::EditorFixture>(); }
    void cleanup() { m_f.reset(); }

    // A new observation takes the next key and the record's company, and is written when the dialog saves.
    void newObservationIsWrittenAtOnce() {
        auto e = m_f->openActiveEditor(1);
        QPointer<Dialog> dialog = e->F_ParametrosVendaDetalheCertificadoInspecao;
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Detalhes Observação Certificado Inspeção Sanitária"));
        QVERIFY(withDialog(*e, Operacao::Inclui, [](Dialog& d) {
            // The first field is "Observação Geral"; the key is shown, never typed.
            QCOMPARE(QApplication::focusWidget(), d.mmObservacaoGeral);
            QCOMPARE(d.edtCodigo->text(), QStringLiteral("2"));
            QVERIFY(d.edtCodigo->isReadOnly());
            QTest::keyClicks(d.mmObservacaoGeral, QStringLiteral("Carne bovina resfriada"));
            type(d.mmObservacaoCorpo, QStringLiteral("Temperatura de 0 a 7 graus"));
            d.B_Grava->click();
        }));
        QCOMPARE(rows(1), 2);
        QCOMPARE(stored(QStringLiteral("OBSERVACAO_GERAL"), 2), QStringLiteral("Carne bovina resfriada"));
        QCOMPARE(stored(QStringLiteral("OBSERVACAO_CORPO"), 2), QStringLiteral("Temperatura de 0 a 7 graus"));
        QCOMPARE(stored(QStringLiteral("CODIGO_EMPRESA"), 2), QStringLiteral("1"));
        // Created once with the editor and released with it.
        QCOMPARE(e->F_ParametrosVendaDetalheCertificadoInspecao, dialog.data());
        e.reset();
        QVERIFY(dialog.isNull());
    }

    // A change is written at once; a body longer than what the list reads stays whole unless it is changed.
    void changeKeepsALongBodyWhole_data() {
        QTest::addColumn<bool>("changeBody");
        QTest::newRow("general only") << false;
        QTest::newRow("body too") << true;
    }
    void changeKeepsALongBodyWhole() {
        QFETCH(bool, changeBody);
        const QString body = QString(300, QLatin1Char('c')) + QStringLiteral(" fim");
        m_f->exec(
            QStringLiteral("UPDATE VORDA_VEN.PARAMETROS_OBS_CERTIFICADO SET OBSERVACAO_CORPO = '%1' WHERE "
                           "ID_PARAMETROS_OBS_CERTIFICADO = 1")
                .arg(body));
        auto e = m_f->openActiveEditor(1);
        QVERIFY(withDialog(*e, Operacao::Altera, [&](Dialog& d) {
            QCOMPARE(d.mmObservacaoCorpo->toPlainText().size(), 250);
            type(d.mmObservacaoGeral, QStringLiteral("Inspecionado pelo SIF"));
            if (changeBody)
                type(d.mmObservacaoCorpo, QStringLiteral("Novo corpo"));
            d.B_Grava->click();
            QVERIFY(!d.isVisible());
        }));
        QCOMPARE(stored(QStringLiteral("OBSERVACAO_GERAL"), 1), QStringLiteral("Inspecionado pelo SIF"));
        QCOMPARE(stored(QStringLiteral("OBSERVACAO_CORPO"), 1),
                 changeBody ? QStringLiteral("Novo corpo") : body);
    }

    // A text longer than its column cannot be typed, and one that reaches the row otherwise is refused
    // before anything is written.
    void textsLongerThanTheColumnAreRefused() {
        pvtest::MessageScript messages;
        auto e = m_f->openActiveEditor(1);
        QVERIFY(withDialog(*e, Operacao::Altera, [&](Dialog& d) {
            const QString full(Dialog::kTamanhoObservacao, QLatin1Char('g'));
            d.mmObservacaoGeral->setPlainText(full + QStringLiteral("xyz"));
            QCOMPARE(d.mmObservacaoGeral->toPlainText(), full);
            d.mmObservacaoCorpo->setPlainText(full + QStringLiteral("xyz"));
            QCOMPARE(d.mmObservacaoCorpo->toPlainText().size(), Dialog::kTamanhoObservacao);
            d.mmObservacaoGeral->setFocus();
            d.MainTable->setValue(QStringLiteral("OBSERVACAO_CORPO"), full + QStringLiteral("!"));
            d.B_Grava->click();
            QVERIFY(d.isVisible());
            QCOMPARE(messages->shown.size(), 1);
            QCOMPARE(messages->shown[0].text,
                     QStringLiteral(
                         "O texto de \"Observação Corpo\" tem 4001 caracteres; o máximo permitido é 4000."));
            QCOMPARE(QApplication::focusWidget(), d.mmObservacaoCorpo);
            messages->answers.push_back(host::MessageAnswer::No); // leave without saving
        }));
        QCOMPARE(stored(QStringLiteral("OBSERVACAO_GERAL"), 1),
                 QStringLiteral("Produto de origem animal inspecionado."));
    }

    // Deleting asks first and deletes at once; an empty list has nothing to change or delete.
    void deleteAsksFirst_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("left");
        QTest::newRow("yes") << int(host::MessageAnswer::Yes) << 0;
        QTest::newRow("no") << int(host::MessageAnswer::No) << 1;
    }
    void deleteAsksFirst() {
        QFETCH(int, answer);
        QFETCH(int, left);
        pvtest::MessageScript messages;
        messages->answers.push_back(host::MessageAnswer(answer));
        auto e = m_f->openActiveEditor(1);
        e->certificadoInspecao(Operacao::Exclui);
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].text, QStringLiteral("Deseja excluir registro?"));
        QCOMPARE(rows(1), left);
        if (left > 0)
            return;
        // Nothing left: neither changing nor deleting opens anything.
        e->certificadoInspecao(Operacao::Exclui);
        QVERIFY(
            !pvtest::whileModal<Dialog>([&] { e->certificadoInspecao(Operacao::Altera); }, [](Dialog&) {}));
        QCOMPARE(messages->shown.size(), 1);
    }

    void readerOnlyLooks() {
        pvtest::MessageScript messages;
        QVERIFY(pvtest::openAsReader(*m_f, 1, [&](pvtest::ScriptedEditor& s) {
            // No new observation and no deletion.
            s.certificadoInspecao(Operacao::Inclui);
            s.certificadoInspecao(Operacao::Exclui);
            QVERIFY(messages->shown.isEmpty());
            // The observation is shown locked.
            QVERIFY(pvtest::whileModal<Dialog>([&] { s.certificadoInspecao(Operacao::Altera); },
                                               [](Dialog& d) {
                                                   QVERIFY(d.isReadOnlyMode());
                                                   QVERIFY(!d.mmObservacaoGeral->isEnabled());
                                                   QVERIFY(!d.B_Grava->isEnabled());
                                               }));
        }));
        QCOMPARE(rows(1), 1);
    }
};

QTEST_MAIN(TestCertificadoInspecao)
#include "test_certificado.moc"
