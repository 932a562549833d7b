// A new record filled from another company's: every setting but the company, the database jobs'
// numbers and the codes of rows that belong to the other company; nothing stored until the user's
// save, which validates the row as any other.
#include "editor/TF_ParametrosVendaDetalhe.h"
#include "editor/tools/EditorTools.h"
#include "framework/BoundWidgets.h"
#include "framework/SearchPicker.h"
#include "support/EditorActions.h"
#include "support/EditorFixture.h"
#include "support/ScriptedMessages.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QtTest>

class TestCopyFromCompany : public QObject {
    Q_OBJECT
    std::unique_ptr<pvtest::EditorFixture> m_f;

    static QAction* copyAction(TF_ParametrosVendaDetalhe& e) {
        QMenu* menu = e.tools().menu();
        // What the user sees when the menu opens.
        emit menu->aboutToShow();
        return menu->findChild<QAction*>(QStringLiteral("actCopiarEmpresa"));
    }
    static void chooseCompany(TF_ParametrosVendaDetalhe& e, int company) {
        QComboBox* list = e.DBLookupComboBox_Empresa;
        const int at = list->findData(double(company));
        QVERIFY(at >= 0);
        list->setCurrentIndex(at);
        emit list->activated(at);
    }

private slots:
    void init() { m_f = std::make_unique<pvtest::EditorFixture>(); }
    void cleanup() { m_f.reset(); }

    void copiesAllButWhatBelongsToTheOtherCompany() {
        m_f->setParameters(QStringLiteral("NUMERO_JOB_INADIMPLENCIA = 77, PERCENTUAL_LIMITE_TROCA = 4.25, "
                                          "BLOQUEIO_CLIENTE_NOVO = 1, CODIGO_EMPRESA_LOCAL = 1"),
                           1);
        // The ICMS-ST advance group (all or nothing) is not in use in the company copied from.
        m_f->setParameters(
            QStringLiteral("EMPRESA_LOCAL_ICMSST_ANT = NULL, CONTA_CONTABIL_ICMSST_ANT = NULL, "
                           "ESPECIE_TITULO_ICMSST_ANT = NULL, OBJETO_CUSTO_ICMSST_ANT = NULL"),
            1);
        m_f->list().btnLocalizaClick();
        pvtest::MessageScript messages;
        auto e = m_f->openActiveEditor(0);
        chooseCompany(*e, 6);
        QAction* copy = copyAction(*e);
        QVERIFY(copy && copy->isVisible() && copy->isEnabled());

        framework::ScriptedSearch search;
        QStringList offered;
        search.pickValue(1.0, &offered);
        copy->trigger();
        // Only the companies the list holds are offered.
        QStringList listed;
        for (int r = 0; r < m_f->table().rowCount(); ++r)
            listed << QString::number(
                m_f->table().valueAt(r, m_f->table().fieldIndex(QStringLiteral("CODIGO_EMPRESA"))).toInt());
        offered.sort();
        listed.sort();
        QCOMPARE(offered, listed);

        db::RecordSet& t = m_f->table();
        QCOMPARE(t.state(), db::RecordState::Insert);
        QCOMPARE(t.value(QStringLiteral("CODIGO_EMPRESA")).toInt(), 6);
        QCOMPARE(t.value(QStringLiteral("PERCENTUAL_LIMITE_TROCA")).toDouble(), 4.25);
        QCOMPARE(t.value(QStringLiteral("BLOQUEIO_CLIENTE_NOVO")).toInt(), 1);
        QCOMPARE(t.value(QStringLiteral("SEQUENCIAL_TRANSPORTADORA")),
                 m_f->stored(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), 1));
        // Company 1's own: its job, its storeroom, itself as the local company.
        QVERIFY(t.value(QStringLiteral("NUMERO_JOB_INADIMPLENCIA")).isNull());
        QVERIFY(t.value(QStringLiteral("ALMOXARIFADO_PADRAO")) !=
                m_f->stored(QStringLiteral("ALMOXARIFADO_PADRAO"), 1));
        QVERIFY(t.value(QStringLiteral("CODIGO_EMPRESA_LOCAL")).isNull());
        // The screen shows the copied values; the user is told what was left out, and that nothing is stored.
        auto* limit = qobject_cast<QLineEdit*>(
            framework::findBoundControl(e.get(), QStringLiteral("PERCENTUAL_LIMITE_TROCA")));
        QVERIFY(limit);
        QVERIFY2(limit->text().startsWith(QStringLiteral("4,25")), qPrintable(limit->text()));
        QCOMPARE(messages->shown.size(), 1);
        QVERIFY(messages->shown[0].text.contains(QStringLiteral("O registro ainda não foi gravado")));
        QVERIFY2(messages->shown[0].text.contains(QStringLiteral("Almoxarifado")),
                 qPrintable(messages->shown[0].text));
        QVERIFY(
            m_f->scalar(QStringLiteral("SELECT COUNT(*) FROM VORDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 6"))
                .toInt() == 0);

        // The user's save validates it as any new row: a storeroom left out must be given for this company.
        messages->shown.clear();
        e->B_Grava->click();
        QCOMPARE(messages->shown.size(), 1);
        QVERIFY2(messages->shown[0].text.contains(QStringLiteral("Almoxarifado")),
                 qPrintable(messages->shown[0].text));
        QCOMPARE(
            m_f->scalar(QStringLiteral("SELECT COUNT(*) FROM VORDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 6"))
                .toInt(),
            0);
        messages->shown.clear();
        // The user gives this company's own storeroom wherever the other company had one of its own.
        for (const char* column : {"ALMOXARIFADO_PADRAO", "ALMOXARIFADO_ESTOQUE_NOTA",
                                   "ALMOXARIFADO_PADRAO_RECEPCAO", "ALMOXARIFADO_DEVOLUCAO"})
            if (!m_f->stored(QString::fromLatin1(column), 1).isNull())
                t.setValue(QString::fromLatin1(column), 601);
        e->B_Grava->click();
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->shown.value(0).text));
        QCOMPARE(m_f->stored(QStringLiteral("PERCENTUAL_LIMITE_TROCA"), 6).toDouble(), 4.25);
        QCOMPARE(m_f->stored(QStringLiteral("NUMERO_JOB_INADIMPLENCIA"), 1).toInt(), 77);
        // The observation, kept apart from the row, came along too.
        QVERIFY(!m_f->stored(QStringLiteral("OBSERVACAO"), 1).isNull());
        QCOMPARE(m_f->stored(QStringLiteral("OBSERVACAO"), 6), m_f->stored(QStringLiteral("OBSERVACAO"), 1));
    }

    // Choosing no company changes nothing; a stored row is never overwritten this way.
    void onlyANewRowAndOnlyWhenChosen() {
        pvtest::MessageScript messages;
        auto e = m_f->openActiveEditor(0);
        chooseCompany(*e, 6);
        const QVariant before = m_f->table().value(QStringLiteral("PERCENTUAL_LIMITE_TROCA"));
        {
            framework::ScriptedSearch search;
            search.cancel();
            copyAction(*e)->trigger();
        }
        QCOMPARE(m_f->table().value(QStringLiteral("PERCENTUAL_LIMITE_TROCA")), before);
        QVERIFY(messages->shown.isEmpty());

        auto existing = m_f->openActiveEditor(2);
        QVERIFY(!copyAction(*existing)->isVisible());
    }
};

QTEST_MAIN(TestCopyFromCompany)
#include "test_copyfromcompany.moc"
