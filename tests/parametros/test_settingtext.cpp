// How settings read for a person outside their own controls.
#include "parametros/SettingText.h"

#include <QDate>
#include <QtTest>

using namespace parametros;

namespace {
// Looks a column up in the catalogue by name. A name the catalogue lacks ends the whole program
// through qFatal, so callers get a reference they need not check.
const StoredColumn& column(const char* name) {
    const StoredColumn* c = ParametrosCatalog::instance().findStored(QString::fromLatin1(name));
    if (!c)
        qFatal("no column %s", name);
    return *c;
}
} // namespace

class TestSettingText : public QObject {
    Q_OBJECT

private slots:
    void values_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("description");
        QTest::addColumn<QString>("expected");
        // QTest stores a bare literal as a QString, which matches the QString columns. Cells for
        // the QVariant columns must be wrapped, since a cell's type has to match its column.
        QTest::newRow("flag on") << "BLOQUEIO_CLIENTE_NOVO" << QVariant(1.0) << QVariant() << "Sim";
        QTest::newRow("flag off") << "BLOQUEIO_CLIENTE_NOVO" << QVariant(0) << QVariant() << "Não";
        // Null stays distinct from 0: it reads as empty text, not as "Não".
        QTest::newRow("null") << "BLOQUEIO_CLIENTE_NOVO" << QVariant() << QVariant() << "";
        QTest::newRow("choice by caption")
            << "ALTERA_COMISSAO_ITEM_PEDIDO" << QVariant(1.0) << QVariant() << "Sim";
        QTest::newRow("choice with a letter")
            << "TIPO_NOME_CLIENTE" << QVariant(QStringLiteral("F")) << QVariant() << "Nome Fantasia";
        // A value without a caption falls back to the value itself, so 7 reads "7".
        QTest::newRow("choice not in the list")
            << "ALTERA_COMISSAO_ITEM_PEDIDO" << QVariant(7) << QVariant() << "7";
        // The double 12.0 loses its decimals before the description is joined on. Without a
        // description the separator goes too, leaving "12".
        QTest::newRow("key with description") << "SEQUENCIAL_TRANSPORTADORA" << QVariant(12.0)
                                              << QVariant(QStringLiteral("Rodo Sul")) << "12 - Rodo Sul";
        QTest::newRow("key without description")
            << "SEQUENCIAL_TRANSPORTADORA" << QVariant(12.0) << QVariant() << "12";
        QTest::newRow("number in the locale")
            << "PERCENTUAL_LIMITE_TROCA" << QVariant(2.5) << QVariant() << "2,5";
        QTest::newRow("whole number")
            << "PERCENTUAL_LIMITE_TROCA" << QVariant(1500.0) << QVariant() << "1.500";
        // The description replaces the stored number here: 8.5 with "08:30" reads "08:30", not
        // "8,5".
        QTest::newRow("hour by its text") << "HR_EXECUCAO_JOB_CANCEL_PEDIDO" << QVariant(8.5)
                                          << QVariant(QStringLiteral("08:30")) << "08:30";
        QTest::newRow("date") << "DATA_INICIO_CONTROLE_FAT" << QVariant(QDate(2026, 3, 9)) << QVariant()
                              << "09/03/2026";
        // The mask has eight characters for a value of six, so it does not give the length away.
        QTest::newRow("password never shown")
            << "SENHA_SAFE_TRACE" << QVariant(QStringLiteral("s3cr3t")) << QVariant() << "********";
    }
    void values() {
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(QVariant, description);
        QFETCH(QString, expected);
        // The fetched local named column hides the helper, hence the leading "::". The temporary
        // byte array lives to the end of the full expression, so the pointer stays valid during
        // the lookup.
        QCOMPARE(settingText(::column(column.toLatin1().constData()), value, description), expected);
    }

    void captionsAndPaths() {
        const StoredColumn& c = column("ALTERA_COMISSAO_ITEM_PEDIDO");
        QCOMPARE(settingCaption(c), QStringLiteral("Alteração da comissão no item do Pedido"));
        QCOMPARE(settingPath(c), QStringLiteral("Parâmetros Gerais"));
        // A column no control shows is known by its name.
        const StoredColumn& hidden = column("NUMERO_JOB_CANCEL_PEDIDO");
        QVERIFY(settingPath(hidden).isEmpty());
        QCOMPARE(settingCaption(hidden), QStringLiteral("NUMERO_JOB_CANCEL_PEDIDO"));
    }

    void describingColumns() {
        const DerivedColumn* d = describingColumn(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"));
        // QVERIFY returns from the test on failure, so a null result is not dereferenced on the
        // next line.
        QVERIFY(d);
        QCOMPARE(d->name, QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA"));
        QCOMPARE(describingColumn(QStringLiteral("HR_EXECUCAO_JOB_CANCEL_PEDIDO"))->kind, DerivedKind::Hour);
        QVERIFY(!describingColumn(QStringLiteral("BLOQUEIO_CLIENTE_NOVO")));
    }

    void folding() {
        QCOMPARE(foldForSearch(QStringLiteral("Alteração da COMISSÃO")),
                 QStringLiteral("alteracao da comissao"));
        // A term typed without accents or capitals must be found inside a folded path.
        QVERIFY(
            foldForSearch(QStringLiteral("Parâmetros Gerais › Transferência")).contains(u"transferencia"));
        // The lower-case name shows that the check does not depend on case.
        QVERIFY(isSecret(QStringLiteral("web_service_senha")));
        QVERIFY(!isSecret(QStringLiteral("WEB_SERVICE_USUARIO")));
    }
};

QTEST_GUILESS_MAIN(TestSettingText)
#include "test_settingtext.moc"
