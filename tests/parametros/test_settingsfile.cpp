// A company's settings as a JSON file: every column kind written and read back exactly, passwords never
// written, a file that does not fit the record (format, version, unknown names, values of the wrong
// kind or size) refused with the reason named, and only regular files written or read.
#include "db/Query.h"
#include "db/RecordStore.h"
#include "db/Values.h"
#include "parametros/ParametrosCatalog.h"
#include "parametros/ParametrosRecord.h"
#include "parametros/SettingText.h"
#include "parametros/SettingsFile.h"
#include "support/FileTargets.h"
#include "support/TestDatabase.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using parametros::ParametrosRecord;
using parametros::SettingsRead;

namespace {

// Builds a complete file around the given settings, so a test can spoil one part and leave the
// rest valid. Format and version are QJsonValue and not plain text and number, which lets a case
// pass the wrong kind: a null format or the version as "1".
QByteArray fileWith(const QJsonObject& settings,
                    const QJsonValue& format = QStringLiteral("parametros-venda"),
                    const QJsonValue& version = 1) {
    QJsonObject root;
    root.insert(QStringLiteral("formato"), format);
    root.insert(QStringLiteral("versao"), version);
    root.insert(QStringLiteral("empresa"), 1);
    root.insert(QStringLiteral("exportado_em"), QStringLiteral("2026-12-16T05:00:00Z"));
    root.insert(QStringLiteral("configuracoes"), settings);
    return QJsonDocument(root).toJson();
}

// Looks a column up among the values read. A column may be present with a null value, so a plain
// null cannot stand for "not there"; a null of type QByteArray does instead, and isAbsent()
// recognises it.
QVariant valueIn(const SettingsRead& read, const QString& column) {
    for (const auto& [name, value] : read.values)
        if (name == column)
            return value;
    return QVariant(QMetaType(QMetaType::QByteArray)); // absent
}

// Tests the type and not the value. It works as long as no setting is itself read as a QByteArray.
bool isAbsent(const QVariant& v) {
    return v.metaType().id() == QMetaType::QByteArray;
}

} // namespace

class TestSettingsFile : public QObject {
    Q_OBJECT
    std::unique_ptr<pvtest::TestDatabase> m_db;
    // Declared after the database, so that it is destroyed first, in the order cleanup() also
    // follows.
    std::unique_ptr<TGlobal_Library> m_session;
    db::Connection& conn() { return m_session->DBXConnection; }

    // For statements whose values are written in the SQL itself. Values that need binding go
    // through a query of their own, as in setAwkwardValues().
    void exec(const QString& sql) {
        db::Query q(conn());
        q.add(sql);
        q.execSql();
    }

    // Company 1's row with a value of every kind that is easy to lose on the way.
    void setAwkwardValues() {
        // All three passwords begin with "segredo", so one search of the exported bytes finds any
        // of them. 0.8125 is exact in binary while 1234567.89 is not, and the null version must
        // stay apart from an empty text.
        db::Query q(conn());
        q.add(QStringLiteral(
            "UPDATE VORDA_VEN.PARAMETROS SET CONTA_CORRENTE_FLEX_INICIO = :INICIO, HORA_INICIAL = :HORA, "
            "HORA_BLOQUEIO_INATIVIDADE = 0.8125, VALOR_MINIMO_BOLETO = 1234567.89, "
            "WEB_SERVICE_HOST = 'ws.exemplo.com.br', WEB_SERVICE_SENHA = 'segredo-ravex', "
            "SENHA_SAFE_TRACE = 'segredo-safe', SENHA_WS_VISILOG = 'segredo-visilog', "
            "DADOS_ADICIONAIS_DANFE = :DANFE, VERSAO_XML_NFE = NULL, OBSERVACAO = 'Bloqueio por devolução' "
            "WHERE CODIGO_EMPRESA = 1"));
        q.setParam(QStringLiteral("INICIO"), QDateTime(QDate(2025, 3, 31), QTime(0, 0)));
        // A time of day kept on the date 1899-12-30. Both parts have to survive, down to the 10
        // seconds.
        q.setParam(QStringLiteral("HORA"), QDateTime(QDate(1899, 12, 30), QTime(7, 45, 10)));
        // The line break and the quotes have to be escaped in JSON, and the accents have to pass
        // through UTF-8.
        q.setParam(QStringLiteral("DANFE"), QStringLiteral("Linha 1\nLinha \"2\" com acentuação"));
        q.execSql();
    }

private slots:
    // Runs before every test and every data row, so the updates made by one case are gone in the
    // next.
    void init() {
        m_db = std::make_unique<pvtest::TestDatabase>();
        m_session = m_db->session();
    }
    void cleanup() {
        m_session.reset();
        m_db.reset();
    }

    // Exports company 1, checks the JSON with Qt's own parser, then reads it through
    // settingsFromJson() and compares with the record. The check in the middle matters: a mistake
    // made alike in writing and reading would cancel out in the round trip.
    void everyStoredColumnGoesThereAndBackExactly() {
        setAwkwardValues();
        ParametrosRecord r(conn());
        r.openMainTable();
        // The export takes the current record, so the table must stand on company 1 before
        // settingsToJson() is called.
        QVERIFY(r.MainTable.locate(QStringLiteral("CODIGO_EMPRESA"), 1.0));
        r.openObservacao();
        // The observation comes from a query of its own and not from the main table, so it is
        // handed over separately. The time is passed in to make the exported text predictable, and
        // being UTC it ends in Z.
        const QByteArray json = parametros::settingsToJson(
            r.MainTable, r.Q_ObservacaoBloqueioDevolucao.value(QStringLiteral("OBSERVACAO")),
            QDateTime(QDate(2026, 12, 16), QTime(5, 0), Qt::UTC));

        const QJsonObject root = QJsonDocument::fromJson(json).object();
        QCOMPARE(root.value(QStringLiteral("formato")).toString(), QStringLiteral("parametros-venda"));
        QCOMPARE(root.value(QStringLiteral("versao")).toInt(), 1);
        QCOMPARE(root.value(QStringLiteral("empresa")).toInt(), 1);
        QCOMPARE(root.value(QStringLiteral("exportado_em")).toString(),
                 QStringLiteral("2026-12-16T05:00:00Z"));
        const QJsonObject settings = root.value(QStringLiteral("configuracoes")).toObject();

        // Passwords never leave the database, not even as a name.
        for (const char* secret : {"WEB_SERVICE_SENHA", "SENHA_SAFE_TRACE", "SENHA_WS_VISILOG"})
            QVERIFY2(!settings.contains(QLatin1String(secret)), secret);
        // Searches the raw bytes, which also catches a password written under another name or
        // outside the settings.
        QVERIFY(!json.contains("segredo"));

        const auto& catalog = parametros::ParametrosCatalog::instance();
        // Every stored column except the three passwords, plus OBSERVACAO: with 100 stored columns
        // the file would hold 98 settings. A new secret column changes the 3 here and in the count
        // of values read below.
        QCOMPARE(settings.size(), qsizetype(catalog.stored().size() - 3 + 1));
        // JSON kinds by column kind.
        QVERIFY(settings.value(QStringLiteral("VALOR_MINIMO_BOLETO")).isDouble());
        QCOMPARE(settings.value(QStringLiteral("VALOR_MINIMO_BOLETO")).toDouble(), 1234567.89);
        QCOMPARE(settings.value(QStringLiteral("HORA_BLOQUEIO_INATIVIDADE")).toDouble(), 0.8125);
        // Dates are written as ISO text with the time and without a zone, even at midnight.
        QCOMPARE(settings.value(QStringLiteral("CONTA_CORRENTE_FLEX_INICIO")).toString(),
                 QStringLiteral("2025-03-31T00:00:00"));
        QCOMPARE(settings.value(QStringLiteral("HORA_INICIAL")).toString(),
                 QStringLiteral("1899-12-30T07:45:10"));
        QVERIFY(settings.value(QStringLiteral("WEB_SERVICE_HOST")).isString());
        // A null is written as JSON null and not left out, so the reader can tell "empty this
        // setting" from "not mentioned".
        QVERIFY(settings.value(QStringLiteral("VERSAO_XML_NFE")).isNull());
        QCOMPARE(settings.value(QStringLiteral("OBSERVACAO")).toString(),
                 QStringLiteral("Bloqueio por devolução"));
        // The company code is exported among the settings, although the reader does not hand it
        // back as a value.
        QVERIFY(settings.value(QStringLiteral("CODIGO_EMPRESA")).isDouble());

        // Read back: every value equals the record's, typed for its column.
        const SettingsRead read = parametros::settingsFromJson(json);
        QVERIFY2(read.ok(), qPrintable(read.problems()));
        // The source company comes from "empresa" at the top of the file, not from the settings.
        QCOMPARE(read.sourceCompany, std::optional<qint64>(1));
        QVERIFY(read.observacao.has_value());
        QCOMPARE(read.observacao->toString(), QStringLiteral("Bloqueio por devolução"));
        QVERIFY(isAbsent(valueIn(read, QStringLiteral("CODIGO_EMPRESA"))));
        // Without the three passwords and the company code. The observation is not counted, as it
        // is returned in a member of its own.
        QCOMPARE(int(read.values.size()), int(catalog.stored().size()) - 3 - 1);
        for (const auto& [name, value] : read.values) {
            const QVariant stored = r.MainTable.value(name);
            // Nulls are compared on their own, so the result does not rest on how a null looks as
            // text.
            QVERIFY2(stored.isNull() == value.isNull(), qPrintable(name));
            // Dates are compared as dates. Other values go through their text, because the type
            // read from JSON may differ from the database's for the same number.
            if (stored.metaType().id() == QMetaType::QDateTime)
                QCOMPARE(value.toDateTime(), stored.toDateTime());
            else
                QVERIFY2(db::valueToText(stored) == db::valueToText(value),
                         qPrintable(name + QStringLiteral(": ") + db::valueToText(stored) +
                                    QStringLiteral(" != ") + db::valueToText(value)));
        }
        QCOMPARE(valueIn(read, QStringLiteral("DADOS_ADICIONAIS_DANFE")).toString(),
                 QStringLiteral("Linha 1\nLinha \"2\" com acentuação"));
        QCOMPARE(valueIn(read, QStringLiteral("HORA_INICIAL")).toDateTime(),
                 QDateTime(QDate(1899, 12, 30), QTime(7, 45, 10)));
    }

    // Takes the file of company 1 through an edit of company 2 and a real save, then compares the
    // two rows as stored.
    void storedIntoAnotherCompanyTheFileGivesTheSameRowAndKeepsItsPasswords() {
        setAwkwardValues();
        // Company 2 gets a password unlike company 1's, so the last checks can tell a kept
        // password from a copied or an erased one.
        exec(QStringLiteral("UPDATE VORDA_VEN.PARAMETROS SET WEB_SERVICE_SENHA = 'senha-da-dois' "
                            "WHERE CODIGO_EMPRESA = 2"));
        ParametrosRecord r(conn());
        r.openMainTable();
        QVERIFY(r.MainTable.locate(QStringLiteral("CODIGO_EMPRESA"), 1.0));
        // The null stands for the observation, which this test leaves aside: only the parameters
        // row is compared.
        const QByteArray json = parametros::settingsToJson(r.MainTable, QVariant());
        const SettingsRead read = parametros::settingsFromJson(json);
        QVERIFY2(read.ok(), qPrintable(read.problems()));

        // The values read no longer depend on the table's position, so the record can move to
        // company 2. It must be put into edit before the settings are applied, and the row is
        // written only by storeRecord().
        QVERIFY(r.MainTable.locate(QStringLiteral("CODIGO_EMPRESA"), 2.0));
        r.MainTable.edit();
        parametros::applySettings(read, r.MainTable);
        // Checked before the save as well as after it: a company code taken from the file would
        // already show in the record here.
        QCOMPARE(r.MainTable.value(QStringLiteral("CODIGO_EMPRESA")).toInt(), 2);
        db::storeRecord(r.MainTable);

        const auto& catalog = parametros::ParametrosCatalog::instance();
        for (const auto& column : catalog.stored()) {
            // Both values are read from the database again and not from the record, so they show
            // what was really stored.
            const QVariant one = pvtest::storedParameter(conn(), column.name, 1);
            const QVariant two = pvtest::storedParameter(conn(), column.name, 2);
            // The two exceptions: the company code identifies the row, and passwords are not
            // carried by the file. Everything else must match.
            if (column.name == QLatin1String("CODIGO_EMPRESA") || parametros::isSecret(column.name))
                continue;
            QVERIFY2(db::valueToText(one) == db::valueToText(two),
                     qPrintable(column.name + QStringLiteral(": ") + db::valueToText(one) +
                                QStringLiteral(" != ") + db::valueToText(two)));
        }
        QCOMPARE(pvtest::storedParameter(conn(), QStringLiteral("WEB_SERVICE_SENHA"), 2).toString(),
                 QStringLiteral("senha-da-dois"));
        QCOMPARE(pvtest::storedParameter(conn(), QStringLiteral("CODIGO_EMPRESA"), 2).toInt(), 2);
    }

    // One key is given a value and the other is null, to cover both a code that is replaced and a
    // code that is cleared.
    void theCodesShownFollowTheFilesKeys() {
        // The save keys SITUACAO_CLIENTE_AUTO_BLOQUEIO from the code shown (CODIGO_SITUACAO): the code
        // must follow the key the file brings, or the save would put the old key back.
        db::Query q(conn());
        q.add(QStringLiteral(
            "SELECT SEQUENCIAL_SITUACAO_CLIENTE, CODIGO_SITUACAO FROM VORDA_FIN.SITUACAO_CLIENTE "
            "ORDER BY SEQUENCIAL_SITUACAO_CLIENTE"));
        q.open();
        // The second row is the one used, after next(), so the fixture must have at least two.
        QVERIFY(q.recordCount() >= 2);
        q.next();
        const QVariant key = q.value(0);
        const QVariant code = q.value(1);
        ParametrosRecord r(conn());
        r.openMainTable();
        QVERIFY(r.MainTable.locate(QStringLiteral("CODIGO_EMPRESA"), 1.0));
        r.MainTable.edit();
        // JSON numbers are doubles, so the key is converted before it goes into the file.
        const SettingsRead read = parametros::settingsFromJson(
            fileWith(QJsonObject{{QStringLiteral("SITUACAO_CLIENTE_AUTO_BLOQUEIO"), key.toDouble()},
                                 {QStringLiteral("SITUACAO_CLIENTE_INATIVO"), QJsonValue::Null}}));
        QVERIFY2(read.ok(), qPrintable(read.problems()));
        parametros::applySettings(read, r.MainTable);
        // Compared as text, since the two queries need not give the code in the same numeric type.
        QCOMPARE(db::valueToText(r.MainTable.value(QStringLiteral("CODIGO_SITUACAO"))),
                 db::valueToText(code));
        // With a null key there is nothing to show, so the code beside it must become null too and
        // not keep what the record had.
        QVERIFY(r.MainTable.isNull(QStringLiteral("CODIGO_SITUACAO_INATIVO")));
    }

    void aNewRecordReadsWhatIsBesideTheFilesKeys() {
        // A new record has read nothing beside its keys: the validation reads the customer type's code
        // (CODIGO_TIPO_CLIENTE), and the local company's name falls back to its text.
        const QVariant type = pvtest::storedParameter(conn(), QStringLiteral("SEQUENCIAL_TIPO_CLIENTE"), 1);
        // With a null type the file would carry no key, and the check of its code would prove
        // nothing.
        QVERIFY(!type.isNull());
        db::Query q(conn());
        q.add(QStringLiteral(
            "SELECT CODIGO_TIPO_CLIENTE FROM VORDA_FIN.TIPO_CLIENTE WHERE SEQUENCIAL_TIPO_CLIENTE = :S"));
        q.setParam(QStringLiteral("S"), type);
        q.open();
        QVERIFY(!q.isEmpty());
        ParametrosRecord r(conn());
        r.openMainTable();
        // The record is appended and given its company before the settings are applied, the order
        // the last check relies on: 6 must still be there afterwards. Nothing is saved in this
        // test.
        r.MainTable.append();
        r.MainTable.setValue(QStringLiteral("CODIGO_EMPRESA"), 6);
        // The type exists in the fixture and its code can be looked up. Company 999 is there for
        // the other outcome, the fallback text in EMPRESA_LOCAL.
        const SettingsRead read = parametros::settingsFromJson(
            fileWith(QJsonObject{{QStringLiteral("SEQUENCIAL_TIPO_CLIENTE"), type.toDouble()},
                                 {QStringLiteral("CODIGO_EMPRESA_LOCAL"), 999}}));
        QVERIFY2(read.ok(), qPrintable(read.problems()));
        parametros::applySettings(read, r.MainTable);
        QCOMPARE(db::valueToText(r.MainTable.value(QStringLiteral("CODIGO_TIPO_CLIENTE"))),
                 db::valueToText(q.value(0)));
        QCOMPARE(r.MainTable.asString(QStringLiteral("EMPRESA_LOCAL")),
                 QStringLiteral("A Empresa Local será a mesma do título"));
        QCOMPARE(r.MainTable.value(QStringLiteral("CODIGO_EMPRESA")).toInt(), 6);
    }

    // Each row spoils one thing, from the outside in: the syntax, the root, the format, the
    // version, the settings. The expected text is only a part of the message.
    void aFileThatIsNotOneOfOursIsRefused_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("expected");
        QTest::newRow("not JSON") << QByteArray("{\"formato\": ") << QStringLiteral("não é um JSON válido");
        // Valid JSON, but with an array at the root, so it gets past the parser and must fail on
        // its shape.
        QTest::newRow("an array") << QByteArray("[1, 2]") << QStringLiteral("esperado um objeto JSON");
        QTest::newRow("another format")
            << fileWith({}, QStringLiteral("planilha")) << QStringLiteral("Formato");
        // The key is still written, with a null value, so this is a format without content and not
        // a missing line.
        QTest::newRow("no format") << fileWith({}, QJsonValue()) << QStringLiteral("Formato");
        QTest::newRow("version 2") << fileWith({}, QStringLiteral("parametros-venda"), 2)
                                   << QStringLiteral("Versão 2 do arquivo não suportada");
        // The version must be a number: the text "1" is not converted, even though it reads like
        // the supported version.
        QTest::newRow("version as text")
            << fileWith({}, QStringLiteral("parametros-venda"), QStringLiteral("1"))
            << QStringLiteral("não suportada");
        // Put together by hand because fileWith() always writes "configuracoes", and this case
        // needs it missing.
        QJsonObject noSettings{{QStringLiteral("formato"), QStringLiteral("parametros-venda")},
                               {QStringLiteral("versao"), 1}};
        QTest::newRow("no settings") << QJsonDocument(noSettings).toJson()
                                     << QStringLiteral("\"configuracoes\"");
    }
    // A file refused as a whole reports through error and hands over no values, so nothing of it
    // can be applied by mistake.
    void aFileThatIsNotOneOfOursIsRefused() {
        QFETCH(QByteArray, data);
        QFETCH(QString, expected);
        const SettingsRead read = parametros::settingsFromJson(data);
        QVERIFY(!read.ok());
        QVERIFY(read.values.empty());
        QVERIFY2(read.error.contains(expected), qPrintable(read.error));
    }

    // Names must match a stored column exactly, including case. One valid setting is among them to
    // show that only the other three are listed.
    void unknownNamesAreListedAsTheyAreWritten() {
        const SettingsRead read = parametros::settingsFromJson(fileWith(QJsonObject{
            {QStringLiteral("UTILIZA_NFE"), 1},
            {QStringLiteral("utiliza_nfe"), 1},                        // not the column's spelling
            {QStringLiteral("UTILIZA_NFE_X"), 1},                      // a near name is not guessed
            {QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Outra")}, // read beside the row, never stored
        }));
        QVERIFY(!read.ok());
        // QJsonObject keeps its keys sorted, not in the order written, and capitals sort before
        // small letters. That puts "utiliza_nfe" last.
        QCOMPARE(read.unknownColumns,
                 (QStringList{QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("UTILIZA_NFE_X"),
                              QStringLiteral("utiliza_nfe")}));
        QVERIFY(read.problems().contains(QStringLiteral("utiliza_nfe")));
        QVERIFY(read.problems().contains(QStringLiteral("UTILIZA_NFE_X")));
        // Unknown names and values that do not fit are kept in separate lists, and problems() has
        // to report them to the user.
        QVERIFY(read.refusals.isEmpty());
    }

    // Each row names the column, a value it cannot take and a part of the reason. Nothing is
    // converted, rounded or cut to make it fit.
    void aValueThatDoesNotFitItsColumnIsRefusedByName_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("reason");
        QTest::newRow("text in NUMBER(1,0)")
            << QStringLiteral("UTILIZA_NFE") << QJsonValue(QStringLiteral("1"))
            << QStringLiteral("não é um número");
        QTest::newRow("true in NUMBER(1,0)")
            << QStringLiteral("UTILIZA_NFE") << QJsonValue(true) << QStringLiteral("não é um número");
        // NUMBER(1,0) holds one digit, so 9 is the largest value and 10 the first one too large.
        QTest::newRow("10 in NUMBER(1,0)")
            << QStringLiteral("UTILIZA_NFE") << QJsonValue(10) << QStringLiteral("não cabe em NUMBER(1,0)");
        QTest::newRow("fraction in NUMBER(10,0)") << QStringLiteral("ALMOXARIFADO_PADRAO") << QJsonValue(1.5)
                                                  << QStringLiteral("mais casas decimais que NUMBER(10,0)");
        // Of 15 digits two are decimals, which leaves 13 before the point. 1e13 has 14, one more
        // than fits.
        QTest::newRow("too large for NUMBER(15,2)")
            << QStringLiteral("VALOR_MINIMO_BOLETO") << QJsonValue(1e13)
            << QStringLiteral("não cabe em NUMBER(15,2)");
        // As a double, 1.005 lies slightly below its written value, so rounding to two places
        // would quietly store 1.00. The third decimal must be refused instead.
        QTest::newRow("three decimals in NUMBER(15,2)")
            << QStringLiteral("VALOR_MINIMO_BOLETO") << QJsonValue(1.005)
            << QStringLiteral("mais casas decimais");
        // Eleven characters against a limit of ten, and the message gives both numbers.
        QTest::newRow("too long for VARCHAR2(10)")
            << QStringLiteral("VERSAO_XML_NFE") << QJsonValue(QStringLiteral("4.00.000000"))
            << QStringLiteral("11 caracteres excede VARCHAR2(10)");
        QTest::newRow("number in VARCHAR2")
            << QStringLiteral("VERSAO_XML_NFE") << QJsonValue(4) << QStringLiteral("não é um texto");
        // Day first is how a user might type it, but only the ISO order is read.
        QTest::newRow("not a date") << QStringLiteral("CONTA_CORRENTE_FLEX_INICIO")
                                    << QJsonValue(QStringLiteral("31/03/2025"))
                                    << QStringLiteral("não é uma data");
        // A number is not taken as a count of days, as spreadsheets do.
        QTest::newRow("number in DATE") << QStringLiteral("CONTA_CORRENTE_FLEX_INICIO") << QJsonValue(45000)
                                        << QStringLiteral("não é uma data");
        // One character over the limit of 400. The observation is not among the main table's
        // values, but its size is checked too.
        QTest::newRow("long observation") << QStringLiteral("OBSERVACAO") << QJsonValue(QString(401, u'x'))
                                          << QStringLiteral("VARCHAR2(400)");
    }
    // A second setting that fits goes along with the bad one, so exactly one refusal shows that
    // the fault is laid on the right column and does not spread.
    void aValueThatDoesNotFitItsColumnIsRefusedByName() {
        QFETCH(QString, column);
        QFETCH(QJsonValue, value);
        QFETCH(QString, reason);
        const SettingsRead read = parametros::settingsFromJson(
            fileWith(QJsonObject{{column, value}, {QStringLiteral("UTILIZA_PESO_BRUTO"), 1}}));
        QVERIFY(!read.ok());
        QCOMPARE(read.refusals.size(), 1);
        // Each refusal starts with the column name and a colon, which is how the user finds the
        // setting in the file.
        QVERIFY2(read.refusals.first().startsWith(column + QStringLiteral(": ")),
                 qPrintable(read.refusals.first()));
        QVERIFY2(read.refusals.first().contains(reason), qPrintable(read.refusals.first()));
        QVERIFY(read.problems().contains(column));
    }

    // The other side of the limits: values right at the edge that must be accepted and come back
    // unchanged.
    void valuesThatFitAreTakenTyped_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("largest NUMBER(1,0)")
            << QStringLiteral("UTILIZA_NFE") << QJsonValue(9) << QVariant(qint64(9));
        // The lowest value of NUMBER(15,2), with 13 digits before the point and two after. Its 15
        // significant digits are as many as a double can be relied on to keep.
        QTest::newRow("negative NUMBER(15,2)")
            << QStringLiteral("VALOR_MINIMO_BOLETO") << QJsonValue(-9999999999999.99)
            << QVariant(-9999999999999.99);
        // A column without a declared precision has no limit on decimals, so all nine are kept.
        QTest::newRow("unbounded NUMBER") << QStringLiteral("HORA_BLOQUEIO_INATIVIDADE")
                                          << QJsonValue(0.123456789) << QVariant(0.123456789);
        // A date without a time is taken as midnight of that day.
        QTest::newRow("date alone") << QStringLiteral("CONTA_CORRENTE_FLEX_INICIO")
                                    << QJsonValue(QStringLiteral("2025-03-31"))
                                    << QVariant(QDateTime(QDate(2025, 3, 31), QTime(0, 0)));
        QTest::newRow("null text") << QStringLiteral("VERSAO_XML_NFE") << QJsonValue(QJsonValue::Null)
                                   << QVariant();
        // Ten characters but twenty bytes in UTF-8, so the row fails if the limit is counted in
        // bytes.
        QTest::newRow("VARCHAR2 full")
            << QStringLiteral("VERSAO_XML_NFE") << QJsonValue(QStringLiteral("çççççççççç"))
            << QVariant(QStringLiteral("çççççççççç"));
        // Characters as the column counts them: an emoji is one, though two UTF-16 units.
        QTest::newRow("VARCHAR2 full of emoji")
            << QStringLiteral("VERSAO_XML_NFE") << QJsonValue(QStringLiteral("😀").repeated(10))
            << QVariant(QStringLiteral("😀").repeated(10));
    }
    void valuesThatFitAreTakenTyped() {
        QFETCH(QString, column);
        QFETCH(QJsonValue, value);
        QFETCH(QVariant, expected);
        const SettingsRead read = parametros::settingsFromJson(fileWith(QJsonObject{{column, value}}));
        QVERIFY2(read.ok(), qPrintable(read.problems()));
        const QVariant got = valueIn(read, column);
        // Must come before the null comparison: the marker for an absent column is itself null, so
        // a dropped null setting would otherwise pass as one that was read.
        QVERIFY(!isAbsent(got));
        QCOMPARE(got.isNull(), expected.isNull());
        // The branch follows the expected type. When a null is expected, the comparison above is
        // enough.
        if (expected.metaType().id() == QMetaType::QDateTime)
            QCOMPARE(got.toDateTime(), expected.toDateTime());
        else if (!expected.isNull())
            QCOMPARE(db::valueToText(got), db::valueToText(expected));
    }

    // The company code is a known name, so it is neither an error nor an unknown column: it is
    // left out quietly and only UTILIZA_NFE counts. Otherwise a file from company 3 could turn the
    // record being edited into company 3's.
    void theCompanyInTheFileIsNeverTaken() {
        const SettingsRead read = parametros::settingsFromJson(
            fileWith(QJsonObject{{QStringLiteral("CODIGO_EMPRESA"), 3}, {QStringLiteral("UTILIZA_NFE"), 1}}));
        QVERIFY2(read.ok(), qPrintable(read.problems()));
        QVERIFY(isAbsent(valueIn(read, QStringLiteral("CODIGO_EMPRESA"))));
        QCOMPARE(read.count(), 1);
    }

    // The editor's export and import: only a regular file or a new name is written, and a name that
    // holds something else is neither replaced nor read.
    void onlyRegularFilesAreWrittenAndRead_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("new file") << QStringLiteral("new file");
        QTest::newRow("regular file") << QStringLiteral("regular file");
        // The refused kinds come from the support class, so a kind added there is tested here
        // without a change.
        for (const QString& kind : pvtest::FileTarget::refusedKinds())
            QTest::newRow(qPrintable(kind)) << kind;
    }
    void onlyRegularFilesAreWrittenAndRead() {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        // The target is declared after the directory, so it is gone before the directory is
        // removed.
        const pvtest::FileTarget target(dir.path(), QStringLiteral("p.json"), kind);
        // Some kinds of file cannot be created on every system. Those rows are skipped and not
        // counted as failures.
        if (!target.made())
            QSKIP("this kind of file cannot be made here");
        const QByteArray data = fileWith(QJsonObject{{QStringLiteral("UTILIZA_NFE"), 1}});
        QString error;
        // The read is tried even when the write was refused, so one case covers both directions on
        // the same path.
        const bool written = parametros::writeSettingsFile(target.path(), data, &error);
        const SettingsRead read = parametros::readSettingsFile(target.path());
        // A new name becomes a regular file through the write, so from here on both kinds must
        // read back the one setting.
        if (kind == u"new file" || kind == u"regular file") {
            QVERIFY2(written, qPrintable(error));
            QVERIFY2(read.ok(), qPrintable(read.problems()));
            QCOMPARE(read.count(), 1);
            return;
        }
        QVERIFY(!written);
        const QString why = pvtest::FileTarget::refusal(kind);
        // Writing and reading must give the same reason for the same target, each in its own
        // sentence and with the full path.
        QCOMPARE(error, QStringLiteral("Não foi possível gravar %1: %2.").arg(target.path(), why));
        QCOMPARE(read.error, QStringLiteral("Não foi possível ler %1: %2.").arg(target.path(), why));
        QVERIFY(read.values.empty());
        // An error alone is not enough: what was under that name must still be as it was.
        QVERIFY(target.untouched());
    }

    void filesAreWrittenWholeAndReadWithTheirLimits() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.json"));
        QString error;
        QVERIFY(parametros::writeSettingsFile(path, fileWith(QJsonObject{{QStringLiteral("UTILIZA_NFE"), 1}}),
                                              &error));
        QVERIFY2(parametros::readSettingsFile(path).ok(),
                 qPrintable(parametros::readSettingsFile(path).problems()));
        // A missing file is reported as such and not as invalid JSON.
        QVERIFY(parametros::readSettingsFile(dir.filePath(QStringLiteral("none.json")))
                    .error.contains(QStringLiteral("não encontrado")));
        // Missing directories are not created: the write fails and says why.
        QVERIFY(
            !parametros::writeSettingsFile(dir.filePath(QStringLiteral("no/such/dir/p.json")), "{}", &error));
        QVERIFY(!error.isEmpty());
        QFile big(dir.filePath(QStringLiteral("big.json")));
        QVERIFY(big.open(QIODevice::WriteOnly));
        // One byte over the limit, made by resizing and not by writing the content. Such a file is
        // not JSON either, so the "grande demais" below shows that the size is judged before the
        // content is parsed.
        QVERIFY(big.resize(parametros::settingsfile::kMaxBytes + 1));
        // Closed before the read, so the size on disk is final.
        big.close();
        QVERIFY(parametros::readSettingsFile(big.fileName()).error.contains(QStringLiteral("grande demais")));
    }
};

// Gives this test its own main(), with the moc output included after the class it belongs to.
QTEST_MAIN(TestSettingsFile)
#include "test_settingsfile.moc"
