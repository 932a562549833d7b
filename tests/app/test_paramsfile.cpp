// erp-host's settings files and check, run as a user runs them (no display): a company's parameters
// exported and imported into another, an import refused storing nothing, and the check of every
// company with its exit code, leaving the database file as it was.
#include "ProcessRun.h"
#include "support/FileTargets.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

namespace {

// An unreadable file or one that is no JSON object gives an empty object; lookups in it then
// return defaults, such as 0 for CODIGO_EMPRESA, which the callers' comparisons reject.
QJsonObject settingsIn(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object().value(QStringLiteral("configuracoes")).toObject();
}

} // namespace

// The tests run erp-host as separate processes, so state passes from step to step through the
// database and the files in m_dir: sql() prepares rows, and row(), settingsIn() or the file's hash
// show what was stored.
class TestParamsFile : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_db;

    QProcessEnvironment withoutDisplay() const {
        return pvtest::withoutDisplay(m_dir->filePath(QStringLiteral("pv.conf")));
    }
    // Puts the test's database in front, so callers give the action and, when needed, a --user.
    // The help test builds its run itself, as it passes no database.
    pvtest::ProcessRun host(const QStringList& args) const {
        return pvtest::ProcessRun(QStringLiteral(PV_ERP_HOST),
                                  QStringList{QStringLiteral("--db"), m_db} + args, withoutDisplay(), 180000);
    }
    QString path(const QString& name) const { return m_dir->filePath(name); }
    // One stored row as the statement tool prints it.
    QString row(int company) const {
        const pvtest::ProcessRun r = host(
            {QStringLiteral("--sql"),
             QStringLiteral("SELECT * FROM VORDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = %1").arg(company)});
        // A failed query returns its description instead of a row, so a comparison with a row read
        // earlier fails and prints the cause.
        return r.exitCode == 0 ? r.out : QStringLiteral("failed: ") + r.describe();
    }
    void sql(const QString& statement) const {
        const pvtest::ProcessRun r = host({QStringLiteral("--sql"), statement});
        QVERIFY2(r.finished && r.exitCode == 0, qPrintable(r.describe()));
    }
    // Wraps the settings in the members an import file carries beside them. The file is closed
    // when f goes out of scope, so its contents are written out before the host is started.
    void writeFile(const QString& name, const QJsonObject& settings) const {
        QFile f(path(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QJsonDocument(QJsonObject{{QStringLiteral("formato"), QStringLiteral("parametros-venda")},
                                          {QStringLiteral("versao"), 1},
                                          {QStringLiteral("configuracoes"), settings}})
                    .toJson());
    }

private slots:
    // A fresh database for every test.
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_db = m_dir->filePath(QStringLiteral("demo.db"));
        const pvtest::ProcessRun run = pvtest::initSmallDemo(m_db, withoutDisplay());
        QVERIFY2(run.finished && run.exitCode == 0, qPrintable(run.describe()));
    }
    void cleanup() { m_dir.reset(); }

    void exportedParametersImportIntoAnotherCompany() {
        // The reception's default storeroom belongs to one company: without it, company 1's settings fit
        // company 2.
        sql(QStringLiteral(
            "UPDATE VORDA_VEN.PARAMETROS SET VERSAO_XML_NFE = '4.01', VALOR_MINIMO_BOLETO = 77.25, "
            "WEB_SERVICE_SENHA = 'da-um', OBSERVACAO = 'obs um', UTILIZA_ALMOX_PADRAO_RECEPCAO = 0 "
            "WHERE CODIGO_EMPRESA = 1"));
        // The two companies get different passwords, so the last check can tell whether company 2
        // kept its own, lost it or took over company 1's.
        sql(QStringLiteral(
            "UPDATE VORDA_VEN.PARAMETROS SET WEB_SERVICE_SENHA = 'da-dois' WHERE CODIGO_EMPRESA = 2"));
        const pvtest::ProcessRun out =
            host({QStringLiteral("--export-params"), QStringLiteral("1"), path(QStringLiteral("um.json"))});
        QVERIFY2(out.finished && out.exitCode == 0, qPrintable(out.describe()));
        QVERIFY2(out.out.contains(QStringLiteral("configurações exportadas")), qPrintable(out.describe()));
        QFile file(path(QStringLiteral("um.json")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains("da-um"));

        const pvtest::ProcessRun in =
            host({QStringLiteral("--import-params"), QStringLiteral("2"), path(QStringLiteral("um.json"))});
        QVERIFY2(in.finished && in.exitCode == 0, qPrintable(in.describe()));
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d+ configurações importadas na empresa 2"))
                     .match(in.out)
                     .hasMatch(),
                 qPrintable(in.describe()));

        // Exporting company 2 puts both sides in the same form, so the import can be checked
        // setting by setting and not just for the values set above.
        const pvtest::ProcessRun again =
            host({QStringLiteral("--export-params"), QStringLiteral("2"), path(QStringLiteral("dois.json"))});
        QVERIFY2(again.exitCode == 0, qPrintable(again.describe()));
        const QJsonObject one = settingsIn(path(QStringLiteral("um.json")));
        const QJsonObject two = settingsIn(path(QStringLiteral("dois.json")));
        // The file comes from company 1, but the import stores under the company named on the
        // command line.
        QCOMPARE(two.value(QStringLiteral("CODIGO_EMPRESA")).toInt(), 2);
        QCOMPARE(two.value(QStringLiteral("VERSAO_XML_NFE")).toString(), QStringLiteral("4.01"));
        QCOMPARE(two.value(QStringLiteral("VALOR_MINIMO_BOLETO")).toDouble(), 77.25);
        QCOMPARE(two.value(QStringLiteral("OBSERVACAO")).toString(), QStringLiteral("obs um"));
        // Every setting as the file brought it, but what the save works out for the company itself (whether
        // it has agent-type permissions).
        QStringList differ;
        // A setting absent from company 2 reads as undefined and lands in the list. The loop walks
        // company 1's names alone; one that exists just in company 2 is caught by the size check.
        for (auto it = one.begin(); it != one.end(); ++it)
            if (it.key() != QLatin1String("CODIGO_EMPRESA") &&
                it.key() != QLatin1String("VISUALIZAR_TIPO_AGENTE") && two.value(it.key()) != it.value())
                differ << it.key();
        QCOMPARE(two.size(), one.size());
        QVERIFY2(differ.isEmpty(), qPrintable(differ.join(u',')));
        // The password the file does not hold stays the company's own.
        QVERIFY(row(2).contains(QStringLiteral("da-dois")));
    }

    void aCompanyWithoutParametersGetsThemFromTheFile() {
        const pvtest::ProcessRun count =
            host({QStringLiteral("--sql"),
                  QStringLiteral("SELECT COUNT(*) N FROM VORDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 4")});
        QVERIFY(count.exitCode == 0);
        if (count.out.split(u'\n').value(1).trimmed() != QLatin1String("0"))
            sql(QStringLiteral("DELETE FROM VORDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 4"));
        QVERIFY2(
            host({QStringLiteral("--export-params"), QStringLiteral("4"), path(QStringLiteral("x.json"))})
                    .exitCode == 1,
            "a company without parameters has nothing to export");
        // A refused export must not leave an output file; even an empty x.json would fail here.
        QVERIFY(!QFile::exists(path(QStringLiteral("x.json"))));
        // The reception's default storeroom belongs to company 1 alone.
        sql(QStringLiteral(
            "UPDATE VORDA_VEN.PARAMETROS SET VERSAO_XML_NFE = '4.02', UTILIZA_ALMOX_PADRAO_RECEPCAO = 0 "
            "WHERE CODIGO_EMPRESA = 1"));
        QVERIFY(
            host({QStringLiteral("--export-params"), QStringLiteral("1"), path(QStringLiteral("um.json"))})
                .exitCode == 0);
        // Company 4 has no row to change, so this import has to create one; the export after it
        // works where the one above was refused.
        const pvtest::ProcessRun in =
            host({QStringLiteral("--import-params"), QStringLiteral("4"), path(QStringLiteral("um.json"))});
        QVERIFY2(in.finished && in.exitCode == 0, qPrintable(in.describe()));
        QVERIFY2(in.out.contains(QStringLiteral("importadas na empresa 4")), qPrintable(in.describe()));
        QVERIFY(host({QStringLiteral("--export-params"), QStringLiteral("4"),
                      path(QStringLiteral("quatro.json"))})
                    .exitCode == 0);
        const QJsonObject four = settingsIn(path(QStringLiteral("quatro.json")));
        QCOMPARE(four.value(QStringLiteral("CODIGO_EMPRESA")).toInt(), 4);
        QCOMPARE(four.value(QStringLiteral("VERSAO_XML_NFE")).toString(), QStringLiteral("4.02"));
    }

    void anImportThatFailsStoresNothing_data() {
        // The rows carry VERSAO_XML_NFE 9.99 beside the setting at fault: an import that stored
        // settings one by one before failing would leave it in the row.
        QTest::addColumn<QJsonObject>("settings");
        QTest::addColumn<QStringList>("told");
        // ABATIMENTO_TITULO_DEVOLUCAO at 1 makes CODIGO_BAIXA_DEVOLUCAO required, and the null
        // leaves that one empty. The message has to name the column as well.
        QTest::newRow("a validation step fails")
            << QJsonObject{{QStringLiteral("VERSAO_XML_NFE"), QStringLiteral("9.99")},
                           {QStringLiteral("ABATIMENTO_TITULO_DEVOLUCAO"), 1},
                           {QStringLiteral("CODIGO_BAIXA_DEVOLUCAO"), QJsonValue::Null}}
            << QStringList{QStringLiteral("é necessário informar o Tipo de Baixa!"),
                           QStringLiteral("[CODIGO_BAIXA_DEVOLUCAO]"), QStringLiteral("nada importado")};
        // Both unknown names must be told, so stopping at the first one fails.
        QTest::newRow("unknown settings")
            << QJsonObject{{QStringLiteral("VERSAO_XML_NFE"), QStringLiteral("9.99")},
                           {QStringLiteral("COLUNA_QUE_NAO_EXISTE"), 1},
                           {QStringLiteral("OUTRA_QUE_NAO_EXISTE"), QStringLiteral("x")}}
            << QStringList{QStringLiteral("COLUNA_QUE_NAO_EXISTE"), QStringLiteral("OUTRA_QUE_NAO_EXISTE"),
                           QStringLiteral("nada importado")};
        // NUMBER(1,0) holds one digit and no decimals, so 9 is the largest value that fits and 12
        // is refused.
        QTest::newRow("a value too large")
            << QJsonObject{{QStringLiteral("VERSAO_XML_NFE"), QStringLiteral("9.99")},
                           {QStringLiteral("UTILIZA_NFE"), 12}}
            << QStringList{QStringLiteral("UTILIZA_NFE: 12 não cabe em NUMBER(1,0)"),
                           QStringLiteral("nada importado")};
    }
    void anImportThatFailsStoresNothing() {
        QFETCH(QJsonObject, settings);
        QFETCH(QStringList, told);
        writeFile(QStringLiteral("ruim.json"), settings);
        const QString before = row(2);
        // The hash covers the whole file, so a change outside company 2's row shows too. Another
        // row() call comes before the second hash, so reading must leave the file as it was as
        // well.
        const QByteArray hash = pvtest::fileHash(m_db);
        const pvtest::ProcessRun in =
            host({QStringLiteral("--import-params"), QStringLiteral("2"), path(QStringLiteral("ruim.json"))});
        QVERIFY2(in.finished && in.exitCode == 1, qPrintable(in.describe()));
        for (const QString& text : told)
            QVERIFY2(in.err.contains(text), qPrintable(text + QStringLiteral(" not in ") + in.describe()));
        QVERIFY2(!in.out.contains(QStringLiteral("importadas")), qPrintable(in.describe()));
        QCOMPARE(row(2), before);
        QCOMPARE(pvtest::fileHash(m_db), hash);
    }

    // The read-only user may look (export, check) but not store.
    void aReaderMayExportButNotImport() {
        // An export by the usual user supplies a file fit for import, so the refusals below come
        // from who imports and not from what is imported.
        QVERIFY(
            host({QStringLiteral("--export-params"), QStringLiteral("1"), path(QStringLiteral("um.json"))})
                .exitCode == 0);
        const QString before = row(1);
        const QByteArray hash = pvtest::fileHash(m_db);
        const QStringList reader{QStringLiteral("--user"), QStringLiteral("CONSULTA")};
        const pvtest::ProcessRun out =
            host(reader + QStringList{QStringLiteral("--export-params"), QStringLiteral("1"),
                                      path(QStringLiteral("r.json"))});
        QVERIFY2(out.finished && out.exitCode == 0, qPrintable(out.describe()));
        const pvtest::ProcessRun in =
            host(reader + QStringList{QStringLiteral("--import-params"), QStringLiteral("1"),
                                      path(QStringLiteral("um.json"))});
        QVERIFY2(in.finished && in.exitCode == 1, qPrintable(in.describe()));
        QVERIFY2(in.err.contains(QStringLiteral("não tem permissão para alterar")),
                 qPrintable(in.describe()));
        // A user restricted to other companies does not reach this one.
        const pvtest::ProcessRun other =
            host({QStringLiteral("--user"), QStringLiteral("FILIAL_SUL"), QStringLiteral("--import-params"),
                  QStringLiteral("1"), path(QStringLiteral("um.json"))});
        // This user is stopped at the company, with another message than the reader, who reaches
        // it but may not change it.
        QVERIFY2(other.finished && other.exitCode == 1, qPrintable(other.describe()));
        QVERIFY2(other.err.contains(QStringLiteral("não existe ou não é permitida")),
                 qPrintable(other.describe()));
        QCOMPARE(row(1), before);
        QCOMPARE(pvtest::fileHash(m_db), hash);
    }

    // A restricted user hears the same about a company out of reach whether exporting or importing.
    void aCompanyOutOfReachIsRefusedAlikeBothWays() {
        QVERIFY(
            host({QStringLiteral("--export-params"), QStringLiteral("1"), path(QStringLiteral("um.json"))})
                .exitCode == 0);
        const QStringList restricted{QStringLiteral("--user"), QStringLiteral("FILIAL_SUL")};
        const pvtest::ProcessRun out =
            host(restricted + QStringList{QStringLiteral("--export-params"), QStringLiteral("1"),
                                          path(QStringLiteral("sul.json"))});
        const pvtest::ProcessRun in =
            host(restricted + QStringList{QStringLiteral("--import-params"), QStringLiteral("1"),
                                          path(QStringLiteral("um.json"))});
        QVERIFY2(out.finished && out.exitCode == 1, qPrintable(out.describe()));
        QVERIFY2(in.finished && in.exitCode == 1, qPrintable(in.describe()));
        // The wording leaves open whether the company is missing or forbidden. With its newline,
        // startsWith() fixes the complete first line of the error output, the same for both
        // directions.
        const QString refusal =
            QStringLiteral("erp-host: a empresa 1 não existe ou não é permitida a este usuário\n");
        QVERIFY2(out.err.startsWith(refusal), qPrintable(out.describe()));
        QVERIFY2(in.err.startsWith(refusal), qPrintable(in.describe()));
        QVERIFY(!QFile::exists(path(QStringLiteral("sul.json"))));
    }

    void aBadFileIsRefusedNamingWhatIsWrong_data() {
        QTest::addColumn<QString>("kind"); // what the name is; "file" for one holding `contents`
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("told");
        for (const QString& kind : pvtest::FileTarget::refusedKinds())
            QTest::newRow(qPrintable(kind)) << kind << QByteArray() << pvtest::FileTarget::refusal(kind);
        QTest::newRow("missing") << QStringLiteral("missing") << QByteArray()
                                 << QStringLiteral("não encontrado");
        QTest::newRow("-") << QStringLiteral("-") << QByteArray()
                           << QStringLiteral("\"-\" não é lido como entrada padrão");
        QTest::newRow("unreadable") << QStringLiteral("unreadable") << QByteArray()
                                    << QStringLiteral("sem permissão de leitura");
        const auto file = [](const QByteArray& members) {
            return QByteArray("{\"formato\": \"parametros-venda\", \"versao\": 1,\n\"configuracoes\": {\n") +
                   members + QByteArray("\n}}\n");
        };
        const auto row = [](const char* name, const QByteArray& contents, const QString& told) {
            QTest::newRow(name) << QStringLiteral("file") << contents << told;
        };
        // NUMBER(1,0) allows no decimals, so 0.1 is refused. Here the message goes on with the
        // setting's label and place; in the next row the newline comes straight after the type, so
        // no label may follow.
        row("a fraction as written", file("\"UTILIZA_NFE\": 0.1"),
            QStringLiteral("UTILIZA_NFE: 0.1 tem mais casas decimais que NUMBER(1,0) (\"Nota Fiscal "
                           "Eletrônica\" em Faturamento › Nota Fiscal Eletrônica › Geral)\n"));
        row("one decimal too many as written", file("\"VALOR_MINIMO_BOLETO\": 1.0005"),
            QStringLiteral("VALOR_MINIMO_BOLETO: 1.0005 tem mais casas decimais que NUMBER(15,2)\n"));
        // 1E1 is 10, two digits where one fits; the message repeats the file's notation and not
        // the computed 10.
        row("an exponent as written", file("\"UTILIZA_NFE\": 1E1"),
            QStringLiteral("UTILIZA_NFE: 1E1 não cabe em NUMBER(1,0)"));
        // The emoji takes two UTF-16 units and four UTF-8 bytes, so counting units would give 802
        // and bytes 1604; the message must say 401.
        row("emoji counted as characters",
            file("\"OBSERVACAO\": \"" + QStringLiteral("😀").repeated(401).toUtf8() + "\""),
            QStringLiteral("OBSERVACAO: texto de 401 caracteres excede VARCHAR2(400)"));
        // The name is compared with its blank: trimming it would turn this into the known setting
        // UTILIZA_NFE with a value that fits.
        row("a blank after a name", file("\"UTILIZA_NFE \": 1"),
            QStringLiteral("Configurações desconhecidas no arquivo: \"UTILIZA_NFE \""));
        row("a NUL in a name", file("\"UTILIZA_NFE\\u0000\": 1"),
            QStringLiteral("Configurações desconhecidas no arquivo: \"UTILIZA_NFE\\u0000\""));
        row("a repeated name", file("\"UTILIZA_NFE\": 1,\n\"VERSAO_XML_NFE\": \"4.00\",\n\"UTILIZA_NFE\": 0"),
            QStringLiteral("A configuração \"UTILIZA_NFE\" aparece mais de uma vez (linhas 3 e 5)."));
        // The quoted name takes columns 1 to 12, the colon and blank 13 and 14, the opening quote
        // 15 and linha 16 to 20, so the tab is at column 21.
        row("a raw tab", file("\"OBSERVACAO\": \"linha\tcom tab\""),
            QStringLiteral("Caractere de controle U+0009 sem escape no valor de \"OBSERVACAO\" (linha 3, "
                           "coluna 21)."));
        // The length is given because the constructor would otherwise stop at the NUL: 14 bytes up
        // to the value and 5 for a, NUL and b with their quotes make 19.
        row("a raw NUL", file(QByteArray("\"OBSERVACAO\": \"a\0b\"", 19)),
            QStringLiteral("Caractere de controle U+0000 sem escape no valor de \"OBSERVACAO\""));
    }
    void aBadFileIsRefusedNamingWhatIsWrong() {
        QFETCH(QString, kind);
        QFETCH(QByteArray, contents);
        QFETCH(QString, told);
        QString file = path(QStringLiteral("ruim.json"));
        // Declared outside the branches so that the target lasts until untouched() is asked at the
        // end; it stays empty for the kinds that use a plain file or just a name.
        std::optional<pvtest::FileTarget> target;
        if (kind == u"file" || kind == u"unreadable") {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(contents), contents.size());
            if (kind == u"unreadable") {
                // Permission bits do not stop root from reading, so the refusal could not happen.
                if (::geteuid() == 0)
                    QSKIP("root reads every file");
                QVERIFY(f.setPermissions(QFileDevice::WriteOwner));
            }
        } else if (kind == u"-" || kind == u"missing") {
            file = kind == u"-" ? kind : path(QStringLiteral("nao-existe.json"));
        } else {
            target.emplace(m_dir->path(), QStringLiteral("ruim.json"), kind);
            if (!target->made())
                QSKIP("this kind of file cannot be made here");
            file = target->path();
        }
        const QByteArray hash = pvtest::fileHash(m_db);
        const pvtest::ProcessRun in = host({QStringLiteral("--import-params"), QStringLiteral("2"), file});
        QVERIFY2(in.finished && in.exitCode == 1, qPrintable(in.describe()));
        QVERIFY2(in.err.contains(told), qPrintable(told + QStringLiteral(" not in ") + in.describe()));
        // For a regular file the fault lies in the contents and told covers the message; for the
        // other kinds the name itself has to appear, "-" included.
        if (kind != u"file")
            QVERIFY2(in.err.contains(file), qPrintable(in.describe()));
        QVERIFY2(!in.out.contains(QStringLiteral("importadas")), qPrintable(in.describe()));
        QCOMPARE(pvtest::fileHash(m_db), hash);
        if (target)
            QVERIFY(target->untouched());
    }

    // The save's rules clear what the file's other settings make pointless; the summary says which.
    void theSummaryListsWhatTheSavesRulesChanged() {
        const QString emoji = QStringLiteral("😀").repeated(400); // VARCHAR2(400) counts characters
        // CONTA_CORRENTE_FLEX_UTILIZA and TAXA_ENTREGA_SETOR are 0, and the value that follows
        // each of them is cleared by the save. The last two settings must be stored as given.
        writeFile(QStringLiteral("regras.json"),
                  QJsonObject{{QStringLiteral("CONTA_CORRENTE_FLEX_UTILIZA"), 0},
                              {QStringLiteral("CONTA_CORRENTE_FLEX_INICIO"), QStringLiteral("2025-03-31")},
                              {QStringLiteral("TAXA_ENTREGA_SETOR"), 0},
                              {QStringLiteral("DESPESA_TAXA_ENTREGA"), 5},
                              {QStringLiteral("VERSAO_XML_NFE"), QStringLiteral("4.05")},
                              {QStringLiteral("OBSERVACAO"), emoji}});
        const pvtest::ProcessRun in = host(
            {QStringLiteral("--import-params"), QStringLiteral("2"), path(QStringLiteral("regras.json"))});
        QVERIFY2(in.finished && in.exitCode == 0, qPrintable(in.describe()));
        const QStringList lines = in.out.trimmed().split(u'\n');
        // The count, the heading of the changes and one line for each of the two changes.
        // trimmed() strips the ends of the whole text, so the indent of the last two lines
        // survives the split.
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[0], QStringLiteral("6 configurações importadas na empresa 2"));
        QCOMPARE(lines[1], QStringLiteral("2 delas gravadas com outro valor pelas regras da gravação:"));
        // The file's 2025-03-31 is told as 31/03/2025, and a cleared value as (vazio).
        QCOMPARE(lines[2], QStringLiteral("  Data Início (Pedido › Fechamento Pedido): o arquivo pedia "
                                          "31/03/2025, foi gravado (vazio)"));
        // Start and end are checked apart, which leaves open how the host writes out the 5, with
        // or without decimals.
        QVERIFY2(lines[3].startsWith(QStringLiteral("  Despesa Taxa Entrega (Frete › Fechamento Frete de "
                                                    "Venda): o arquivo pedia 5")),
                 qPrintable(lines[3]));
        QVERIFY2(lines[3].endsWith(QStringLiteral(", foi gravado (vazio)")), qPrintable(lines[3]));
        const QString stored = row(2);
        QVERIFY(stored.contains(QStringLiteral("4.05")));
        QVERIFY(stored.contains(emoji));
    }

    void theCheckReportsEveryCompanyAndChangesNothing() {
        QByteArray hash = pvtest::fileHash(m_db);
        pvtest::ProcessRun all = host({QStringLiteral("--check")});
        QVERIFY2(all.finished && all.exitCode == 0, qPrintable(all.describe()));
        QStringList lines = all.out.trimmed().split(u'\n');
        QVERIFY(lines.size() >= 2);
        for (qsizetype i = 0; i + 1 < lines.size(); ++i)
            QVERIFY2(QRegularExpression(QStringLiteral("^empresa \\d+: OK$")).match(lines[i]).hasMatch(),
                     qPrintable(lines[i]));
        // The summary must count as many companies as there were lines before it: five lines in
        // all mean "4 empresas".
        QVERIFY2(
            QRegularExpression(
                QStringLiteral("^%1 empresas verificadas, 0 com problemas, \\d+ ms$").arg(lines.size() - 1))
                .match(lines.last())
                .hasMatch(),
            qPrintable(lines.last()));
        QCOMPARE(pvtest::fileHash(m_db), hash);

        sql(QStringLiteral("UPDATE VORDA_VEN.PARAMETROS SET ABATIMENTO_TITULO_DEVOLUCAO = 1, "
                           "CODIGO_BAIXA_DEVOLUCAO = NULL, NOTIFICAR_TITULO_VENCENDO = 1, ID_AUTO_TEXTO = 1, "
                           "HORA_NOTIFICACAO_LEMBRETE_TIT = 0.375 WHERE CODIGO_EMPRESA = 2"));
        // The update itself changed the file, so the baseline is taken anew before the next
        // checks.
        hash = pvtest::fileHash(m_db);
        all = host({QStringLiteral("--check")});
        QVERIFY2(all.finished && all.exitCode == 1, qPrintable(all.describe()));
        QVERIFY2(
            all.out.contains(QStringLiteral(
                "empresa 2: Se utiliza Abatimento de Título na Devolução, é necessário informar o Tipo de "
                "Baixa! [CODIGO_BAIXA_DEVOLUCAO]\n")),
            qPrintable(all.describe()));
        // Company 2's fault must not end or spoil the check: company 1 is still reported as OK and
        // the summary counts one problem.
        QVERIFY2(all.out.contains(QStringLiteral("empresa 1: OK\n")), qPrintable(all.describe()));
        QVERIFY2(all.out.contains(QStringLiteral(", 1 com problemas, ")), qPrintable(all.describe()));
        QCOMPARE(pvtest::fileHash(m_db), hash);

        // Limited to company 1, the check ends with 0 although company 2 is still at fault, so the
        // exit code speaks for the companies checked.
        const pvtest::ProcessRun one =
            host({QStringLiteral("--check"), QStringLiteral("--company"), QStringLiteral("1")});
        QVERIFY2(one.finished && one.exitCode == 0, qPrintable(one.describe()));
        lines = one.out.trimmed().split(u'\n');
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0], QStringLiteral("empresa 1: OK"));
        QVERIFY(lines[1].startsWith(QStringLiteral("1 empresas verificadas, 0 com problemas, ")));
        // The number may also be joined with an equals sign. Exit code 1 shows that company 2 was
        // the one checked.
        const pvtest::ProcessRun two = host({QStringLiteral("--check"), QStringLiteral("--company=2")});
        QCOMPARE(two.exitCode, 1);
        QCOMPARE(pvtest::fileHash(m_db), hash);
    }

    void helpNamesTheThreeAndNeedsNoDisplay() {
        // No --db here: the help has to be printed without a database being named.
        const pvtest::ProcessRun run(QStringLiteral(PV_ERP_HOST), {QStringLiteral("--help")},
                                     withoutDisplay(), 30000);
        QVERIFY2(run.finished && run.exitCode == 0, qPrintable(run.describe()));
        for (const char* text :
             {"--export-params COMPANY OUT.json", "--import-params COMPANY IN.json", "--check [--company N]"})
            QVERIFY2(run.out.contains(QLatin1String(text)), text);
    }

    void wrongCallsAreRefused_data() {
        // Exit code 2 stands for a command line that cannot be used as given and 1 for a
        // well-formed call that fails while running, such as one naming a missing file.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("export without a file")
            << QStringList{QStringLiteral("--export-params"), QStringLiteral("1")} << 2;
        QTest::newRow("company not a number")
            << QStringList{QStringLiteral("--import-params"), QStringLiteral("um"), QStringLiteral("a.json")}
            << 2;
        QTest::newRow("export and import at once")
            << QStringList{QStringLiteral("--export-params"), QStringLiteral("1"),
                           QStringLiteral("--import-params"), QStringLiteral("2"), QStringLiteral("a.json")}
            << 2;
        QTest::newRow("missing file") << QStringList{QStringLiteral("--import-params"), QStringLiteral("1"),
                                                     QStringLiteral("nao-existe.json")}
                                      << 1;
    }
    void wrongCallsAreRefused() {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        const pvtest::ProcessRun run = host(args);
        QVERIFY2(run.finished && run.exitCode == exitCode, qPrintable(run.describe()));
        QVERIFY(!run.err.trimmed().isEmpty());
    }
};

// The class with Q_OBJECT is defined in this .cpp and not in a header, so the .moc line below is
// needed for the program to link.
QTEST_MAIN(TestParamsFile)
#include "test_paramsfile.moc"
