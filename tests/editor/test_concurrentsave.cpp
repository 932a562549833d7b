// Two users on one company: "&Grava" writes only what this editor changed, never over a change it did
// not read; a refused save names the settings, stores nothing and offers to read the row again.
#include "db/Query.h"
#include "editor/TF_ParametrosVendaDetalhe.h"
#include "parametros/SettingText.h"
#include "support/EditorFixture.h"
#include "support/ScriptedMessages.h"

#include <QToolButton>
#include <QtTest>

namespace {

const QString kLimit = QStringLiteral("PERCENTUAL_LIMITE_TROCA");
const QString kPlace = QStringLiteral("OBSERVACAO_LOCAL_ENTREGA");
const QString kMemo = QStringLiteral("DADOS_ADICIONAIS_DANFE");
const QString kObservation = QStringLiteral("OBSERVACAO");

// What someone else stores in company 1's row while the editor is open.
void storeElsewhere(TGlobal_Library& other, const QString& column, const QVariant& value) {
    db::Query q(other.DBXConnection);
    q.add(QStringLiteral("UPDATE VORDA_VEN.PARAMETROS SET %1 = :V WHERE CODIGO_EMPRESA = 1").arg(column));
    q.setParam(QStringLiteral("V"), value);
    QCOMPARE(q.execSql(), 1);
}

} // namespace

class TestConcurrentSave : public QObject {
    Q_OBJECT
    std::unique_ptr<pvtest::EditorFixture> m_f;

    QVariant historyCount(const QString& column) {
        return m_f->scalar(QStringLiteral("SELECT COUNT(*) FROM VORDA_VEN.PARAMETROS_HISTORICO WHERE "
                                          "CODIGO_EMPRESA = 1 AND COLUNA = '%1'")
                               .arg(column));
    }

private slots:
    void init() { m_f = std::make_unique<pvtest::EditorFixture>(); }
    void cleanup() { m_f.reset(); }

    // The save that wrote every column put back what the other user had stored meanwhile.
    void changesOfOtherSettingsAreKept() {
        pvtest::MessageScript messages;
        auto e = m_f->openActiveEditor(1);
        auto other = m_f->otherSession();
        storeElsewhere(*other, kPlace, QStringLiteral("Doca 7, fundos"));
        m_f->table().setValue(kLimit, 3.5);
        e->B_Grava->click();
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->shown.value(0).text));
        QCOMPARE(m_f->stored(kLimit, 1).toDouble(), 3.5);
        QCOMPARE(m_f->stored(kPlace, 1).toString(), QStringLiteral("Doca 7, fundos"));
        QCOMPARE(historyCount(kPlace).toInt(), 0);
        QCOMPARE(historyCount(kLimit).toInt(), 1);
    }

    // Both changed the same setting: the later save is refused by the setting's caption, nothing of it
    // is stored, and the user keeps editing their values (answering "Não" to reading the row again).
    void aSettingChangedByBothIsRefusedByName_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("mine");
        QTest::addColumn<QVariant>("theirs");
        QTest::newRow("number") << kLimit << QVariant(4.25) << QVariant(7.5);
        QTest::newRow("text") << kPlace << QVariant(QStringLiteral("Portão 2"))
                              << QVariant(QStringLiteral("Doca 1"));
        QTest::newRow("DANFE memo") << kMemo << QVariant(QStringLiteral("Meu texto"))
                                    << QVariant(QStringLiteral("Outro"));
    }
    void aSettingChangedByBothIsRefusedByName() {
        QFETCH(QString, column);
        QFETCH(QVariant, mine);
        QFETCH(QVariant, theirs);
        pvtest::MessageScript messages;
        messages->answers = {host::MessageAnswer::Ok, host::MessageAnswer::No};
        auto e = m_f->openActiveEditor(1);
        const QVariant before = m_f->stored(kLimit, 1);
        auto other = m_f->otherSession();
        storeElsewhere(*other, column, theirs);
        m_f->table().setValue(column, mine);
        m_f->table().setValue(kLimit == column ? kPlace : kLimit,
                              kLimit == column ? QVariant(QStringLiteral("junto")) : QVariant(1.5));
        const QVariant historyBefore =
            m_f->scalar(QStringLiteral("SELECT COUNT(*) FROM VORDA_VEN.PARAMETROS_HISTORICO"));
        e->B_Grava->click();
        QCOMPARE(messages->shown.size(), 2);
        QVERIFY2(messages->shown[0].text.contains(parametros::settingName(column)),
                 qPrintable(messages->shown[0].text));
        QVERIFY(messages->shown[0].text.contains(QStringLiteral("Nada foi gravado")));
        QCOMPARE(messages->shown[1].buttons, host::MessageButtons::YesNo);
        // Nothing of this save reached the row or the history; theirs stands.
        QCOMPARE(m_f->stored(column, 1).toString(), theirs.toString());
        if (column != kLimit)
            QCOMPARE(m_f->stored(kLimit, 1), before);
        QCOMPARE(m_f->scalar(QStringLiteral("SELECT COUNT(*) FROM VORDA_VEN.PARAMETROS_HISTORICO")),
                 historyBefore);
        QVERIFY(e->isVisible());
        QVERIFY(m_f->table().isEditing());
        QCOMPARE(m_f->table().value(column).toString(), mine.toString());
    }

    // "Sim": the user's changes are dropped and the row is shown as stored now; saving again works.
    void readingTheRowAgainShowsTheirValue() {
        pvtest::MessageScript messages;
        messages->answers = {host::MessageAnswer::Ok, host::MessageAnswer::Yes};
        auto e = m_f->openActiveEditor(1);
        auto other = m_f->otherSession();
        storeElsewhere(*other, kLimit, 9.0);
        m_f->table().setValue(kLimit, 2.75);
        e->B_Grava->click();
        QCOMPARE(messages->shown.size(), 2);
        QVERIFY(m_f->table().isEditing());
        QCOMPARE(m_f->table().value(kLimit).toDouble(), 9.0);
        messages->shown.clear();
        m_f->table().setValue(kLimit, 2.75);
        e->B_Grava->click();
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->shown.value(0).text));
        QCOMPARE(m_f->stored(kLimit, 1).toDouble(), 2.75);
        // The history holds the value this save replaced: theirs.
        QCOMPARE(m_f->scalar(QStringLiteral("SELECT VALOR_ANTERIOR FROM VORDA_VEN.PARAMETROS_HISTORICO WHERE "
                                            "CODIGO_EMPRESA = 1 AND COLUNA = '%1'")
                                 .arg(kLimit))
                     .toString(),
                 QStringLiteral("9"));
    }

    // The observation, stored in a transaction of its own, is refused the same way.
    void theObservationIsNotWrittenOverEither() {
        pvtest::MessageScript messages;
        messages->answers = {host::MessageAnswer::Ok, host::MessageAnswer::No};
        auto e = m_f->openActiveEditor(1);
        auto other = m_f->otherSession();
        storeElsewhere(*other, kObservation, QStringLiteral("Deles"));
        db::RecordSet* obs = e->recordSet(QStringLiteral("Q_ObservacaoBloqueioDevolucao"));
        QVERIFY(obs && obs->isEditing());
        obs->setValue(kObservation, QStringLiteral("Minha"));
        e->B_Grava->click();
        QVERIFY(!messages->shown.isEmpty());
        QVERIFY2(messages->shown[0].text.contains(parametros::settingName(kObservation)),
                 qPrintable(messages->shown[0].text));
        QVERIFY2(messages->shown[0].text.contains(QStringLiteral("a observação não foi gravada")),
                 qPrintable(messages->shown[0].text));
        QCOMPARE(m_f->stored(kObservation, 1).toString(), QStringLiteral("Deles"));
    }
};

QTEST_MAIN(TestConcurrentSave)
#include "test_concurrentsave.moc"
