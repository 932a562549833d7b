// "Exportar configurações..." and "Importar configurações..." of the editor's tools menu: the record as
// shown written to a file (never in place of something that is no file), a file loaded into the unsaved
// record for the normal save to validate, and a file that does not fit changing nothing.
#include "editor/TF_ParametrosVendaDetalhe.h"
#include "editor/tools/EditorTools.h"
#include "framework/DesktopServices.h"
#include "parametros/SettingsFile.h"
#include "support/EditorFixture.h"
#include "support/FileTargets.h"
#include "support/ScriptedEditor.h"
#include "support/ScriptedMessages.h"

#include <QAction>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

// Answers the file dialogs with a name, recording what was asked.
class ScriptedFiles {
public:
    // The installed function keeps a pointer to this object, so the object must stay where it is
    // until its destructor removes the function. Whatever mode is asked for, the answer is the
    // same name; an empty one stands for a cancelled dialog.
    explicit ScriptedFiles(QString answer) : m_answer(std::move(answer)) {
        framework::setFileChooser(
            [this](framework::FileDialogMode mode, const QString&, const QString& filter, QWidget*) {
                modes << mode;
                filters << filter;
                return m_answer;
            });
    }
    // Puts in an empty function and does not bring back an earlier one, so two of these must not
    // overlap: the first to go would remove the chooser of the other.
    ~ScriptedFiles() { framework::setFileChooser({}); }
    // One entry for each dialog opened, in order, so the size also tells how many times the user
    // was asked.
    QList<framework::FileDialogMode> modes;
    QStringList filters;

private:
    QString m_answer;
};

// Finds the action by object name and gives null when there is none. The callers use the result
// directly, and the first test is the one that checks that both names exist.
QAction* toolAction(TF_ParametrosVendaDetalhe& e, const char* name) {
    return e.tools().menu()->findChild<QAction*>(QString::fromLatin1(name));
}

// Wraps the given settings in a heading the import accepts (format name, version 1, company), so
// that a refusal in a test comes from the settings and not from the heading.
QByteArray settingsFile(const QJsonObject& settings) {
    return QJsonDocument(QJsonObject{{QStringLiteral("formato"), QStringLiteral("parametros-venda")},
                                     {QStringLiteral("versao"), 1},
                                     {QStringLiteral("empresa"), 4},
                                     {QStringLiteral("configuracoes"), settings}})
        .toJson();
}

} // namespace

// Each test opens the real editor on a fresh fixture, puts a ScriptedFiles in place of the file
// dialog and triggers the menu action. Three places are then compared: the record set in memory,
// the stored row, and the messages shown. An import must reach only the first of these until
// B_Grava is clicked, and an export must change neither of the first two. The message script and
// the file script are local to each test and end with it.
class TestSettingsFileActions : public QObject {
    Q_OBJECT
    std::unique_ptr<pvtest::EditorFixture> m_f;
    // Made once for the whole class and not cleared by cleanup(), so files written by one test are
    // still there in the next.
    QTemporaryDir m_dir;

    // The record set holding the record under edit. What is set here is unsaved; m_f->stored() is
    // the way to see what the database holds.
    db::RecordSet& table() { return m_f->table(); }
    // Every call reuses one file name, so Truncate is needed to drop the rest of a longer earlier
    // file. The QFile closes on return, which flushes the data before the editor reads the path. A
    // failed write ends the whole run, because a test on a half-written file would show nothing.
    QString write(const QByteArray& data) {
        const QString path = m_dir.filePath(QStringLiteral("importar.json"));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(data) != data.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

private slots:
    void init() { m_f = std::make_unique<pvtest::EditorFixture>(); }
    void cleanup() { m_f.reset(); }

    void theMenuOffersBothAndLocksTheImportForAReader() {
        {
            // The inner block closes this editor before the reader's editor is opened on the same
            // fixture.
            auto e = m_f->openActiveEditor(1);
            QVERIFY(toolAction(*e, "actExportarConfiguracoes"));
            QVERIFY(toolAction(*e, "actImportarConfiguracoes"));
            QCOMPARE(toolAction(*e, "actExportarConfiguracoes")->text(),
                     QStringLiteral("Exportar configurações..."));
            QCOMPARE(toolAction(*e, "actImportarConfiguracoes")->text(),
                     QStringLiteral("Importar configurações..."));
            QVERIFY(toolAction(*e, "actImportarConfiguracoes")->isEnabled());
        }
        // A failed QVERIFY in the lambda leaves only the lambda, though the failure is still
        // recorded. The outer QVERIFY covers openAsReader's own result.
        QVERIFY(pvtest::openAsReader(*m_f, 1, [](pvtest::ScriptedEditor& s) {
            QVERIFY(s.isReadOnlyMode());
            QVERIFY(toolAction(s, "actExportarConfiguracoes")->isEnabled());
            QVERIFY(!toolAction(s, "actImportarConfiguracoes")->isEnabled());
        }));
    }

    void exportWritesTheRecordAsShownWithoutPasswords() {
        // Stored before the editor opens, so that the record it loads already holds both values.
        m_f->setParameters(QStringLiteral("WEB_SERVICE_SENHA = 'nao-sai', OBSERVACAO = 'obs da um'"), 1);
        pvtest::MessageScript messages;
        auto e = m_f->openActiveEditor(1);
        table().setValue(QStringLiteral("VALOR_MINIMO_BOLETO"), 321.5); // typed, not saved
        const QString path = m_dir.filePath(QStringLiteral("exportado.json"));
        ScriptedFiles files(path);
        toolAction(*e, "actExportarConfiguracoes")->trigger();
        QCOMPARE(files.modes, (QList<framework::FileDialogMode>{framework::FileDialogMode::Save}));
        QVERIFY(files.filters.first().contains(QStringLiteral("*.json")));
        // Read back with the program's own reader, so the test also shows that an exported file is
        // one the import side can parse.
        const parametros::SettingsRead read = parametros::readSettingsFile(path);
        QVERIFY2(read.ok(), qPrintable(read.problems()));
        QCOMPARE(read.sourceCompany, std::optional<qint64>(1));
        bool found = false;
        for (const auto& [name, value] : read.values) {
            QVERIFY(name != QLatin1String("WEB_SERVICE_SENHA"));
            if (name == QLatin1String("VALOR_MINIMO_BOLETO")) {
                found = true;
                QCOMPARE(value.toDouble(), 321.5);
            }
        }
        QVERIFY(found);
        // The reader returns the observation apart from the list of values, so the loop above
        // would not see it.
        QCOMPARE(read.observacao->toString(), QStringLiteral("obs da um"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The loop rejects the password's column name; this looks for its value in the raw bytes,
        // so it would also be noticed under another key.
        QVERIFY(!file.readAll().contains("nao-sai"));
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].kind, host::MessageKind::Information);
        // Nothing was stored by exporting.
        QVERIFY(m_f->stored(QStringLiteral("VALOR_MINIMO_BOLETO"), 1).toDouble() != 321.5);
    }

    // Opening a FIFO for writing normally waits until somebody reads from it, so a target of this
    // kind has to be recognised before a plain open could hang the editor.
    void exportRefusesATargetThatIsNoFile() {
        const pvtest::FileTarget fifo(m_dir.path(), QStringLiteral("fifo.json"), QStringLiteral("FIFO"));
        QVERIFY(fifo.made());
        pvtest::MessageScript messages;
        auto e = m_f->openActiveEditor(1);
        ScriptedFiles files(fifo.path());
        toolAction(*e, "actExportarConfiguracoes")->trigger();
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].kind, host::MessageKind::Error);
        // Both texts go into a single arg() call, so a percent sign in the path cannot be taken
        // for the second placeholder.
        QCOMPARE(messages->shown[0].text,
                 QStringLiteral("Não foi possível gravar %1: %2.")
                     .arg(fifo.path(), pvtest::FileTarget::refusal(QStringLiteral("FIFO"))));
        QVERIFY(fifo.untouched());
    }

    void importFillsTheUnsavedRecordAndTheSaveValidatesIt() {
        // Read before anything is imported, for comparison after the refused save and after the
        // accepted one.
        const QVariant storedDays = m_f->stored(QStringLiteral("DIAS_DATA_ROMANEIO"), 4);
        const QVariant versionOfOne = m_f->stored(QStringLiteral("VERSAO_XML_NFE"), 1);
        // The date limit is switched on with 0 days, a pair that the save refuses but the import
        // must let through. Five entries go in and the message must count four, because the
        // company number is left out.
        const QString path = write(
            settingsFile(QJsonObject{{QStringLiteral("LIMITA_DATA_ROMANEIO"), 1},
                                     {QStringLiteral("DIAS_DATA_ROMANEIO"), 0},
                                     {QStringLiteral("VERSAO_XML_NFE"), QStringLiteral("9.99")},
                                     {QStringLiteral("OBSERVACAO"), QStringLiteral("observação importada")},
                                     {QStringLiteral("CODIGO_EMPRESA"), 1}})); // never taken: 4 settings
        pvtest::MessageScript messages;
        auto e = m_f->openActiveEditor(4);
        ScriptedFiles files(path);
        toolAction(*e, "actImportarConfiguracoes")->trigger();
        QCOMPARE(files.modes, (QList<framework::FileDialogMode>{framework::FileDialogMode::Open}));
        QCOMPARE(messages->shown.size(), 1);
        QVERIFY2(messages->shown[0].text.startsWith(QStringLiteral("4 configurações carregadas")),
                 qPrintable(messages->shown[0].text));
        // In the record, as if typed; the company stays the editor's.
        QVERIFY(table().isEditing());
        QCOMPARE(table().value(QStringLiteral("LIMITA_DATA_ROMANEIO")).toInt(), 1);
        QCOMPARE(table().value(QStringLiteral("VERSAO_XML_NFE")).toString(), QStringLiteral("9.99"));
        QCOMPARE(table().value(QStringLiteral("CODIGO_EMPRESA")).toInt(), 4);
        // The record set already shows 9.99 while the row still has its old version: loading a
        // file is not a save.
        QVERIFY(m_f->stored(QStringLiteral("VERSAO_XML_NFE"), 4).toString() != QLatin1String("9.99"));

        // The normal save validates what the file brought.
        messages->shown.clear();
        // The list was emptied just before, so the first message now is the save's and not the
        // import's.
        e->B_Grava->click();
        QVERIFY(!messages->shown.isEmpty());
        QCOMPARE(messages->shown[0].text,
                 QStringLiteral(
                     "Verifique! a Quantidade de Dias para Limitar a Data do Romaneio deve ser maior que 0"));
        QCOMPARE(m_f->stored(QStringLiteral("DIAS_DATA_ROMANEIO"), 4), storedDays);
        // The version was valid in itself, yet it must not be stored either: a refused save writes
        // none of the imported values.
        QVERIFY(m_f->stored(QStringLiteral("VERSAO_XML_NFE"), 4).toString() != QLatin1String("9.99"));

        // Put right, it is stored, the observation with it.
        table().setValue(QStringLiteral("DIAS_DATA_ROMANEIO"), 5);
        messages->shown.clear();
        e->B_Grava->click();
        // With 5 days the limit is above 0, so the same save now goes through and stores the
        // imported values along with the corrected one.
        QCOMPARE(m_f->stored(QStringLiteral("DIAS_DATA_ROMANEIO"), 4).toInt(), 5);
        QCOMPARE(m_f->stored(QStringLiteral("VERSAO_XML_NFE"), 4).toString(), QStringLiteral("9.99"));
        QCOMPARE(m_f->stored(QStringLiteral("OBSERVACAO"), 4).toString(),
                 QStringLiteral("observação importada"));
        // The company the file came from is not touched.
        QCOMPARE(m_f->stored(QStringLiteral("VERSAO_XML_NFE"), 1), versionOfOne);
    }

    // The second column is a piece of text that the warning must contain, so that the user can
    // tell which entry was at fault.
    void aFileThatDoesNotFitChangesNothing_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("named");
        // One usable setting goes with the unknown one. The version 7.77 must not be taken over on
        // its own, which shows that the file is accepted or refused as a whole.
        QTest::newRow("unknown setting")
            << settingsFile(QJsonObject{{QStringLiteral("VERSAO_XML_NFE"), QStringLiteral("7.77")},
                                        {QStringLiteral("NAO_EXISTE_NO_CADASTRO"), 1}})
            << QStringLiteral("NAO_EXISTE_NO_CADASTRO");
        QTest::newRow("value too long")
            << settingsFile(QJsonObject{{QStringLiteral("UTILIZA_PESO_BRUTO"), 1},
                                        {QStringLiteral("VERSAO_XML_NFE"), QStringLiteral("7.77777777777")}})
            << QStringLiteral("VERSAO_XML_NFE");
        // Written out by hand because settingsFile() always gives the accepted format name, and
        // here the heading itself is what must be refused.
        QTest::newRow("another format")
            << QByteArray("{\"formato\": \"x\", \"versao\": 1, \"configuracoes\": {}}")
            << QStringLiteral("Formato");
    }
    void aFileThatDoesNotFitChangesNothing() {
        QFETCH(QByteArray, data);
        QFETCH(QString, named);
        const QString path = write(data);
        pvtest::MessageScript messages;
        auto e = m_f->openActiveEditor(4);
        // Taken from the record in memory, since that is what an import would change; the database
        // would look the same even after a successful one.
        const QVariant version = table().value(QStringLiteral("VERSAO_XML_NFE"));
        const QVariant weight = table().value(QStringLiteral("UTILIZA_PESO_BRUTO"));
        ScriptedFiles files(path);
        toolAction(*e, "actImportarConfiguracoes")->trigger();
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].kind, host::MessageKind::Warning);
        QVERIFY2(messages->shown[0].text.contains(named), qPrintable(messages->shown[0].text));
        QVERIFY(messages->shown[0].text.contains(QStringLiteral("Nenhuma configuração foi alterada")));
        QCOMPARE(table().value(QStringLiteral("VERSAO_XML_NFE")), version);
        QCOMPARE(table().value(QStringLiteral("UTILIZA_PESO_BRUTO")), weight);
        // Goes through all fields and not just the two compared above, so that a change to some
        // other column, or a value set again to what it was, also shows.
        for (int i = 0; i < table().fieldCount(); ++i)
            QVERIFY2(!table().fieldModified(i), qPrintable(table().field(i).name));
    }

    void aCancelledDialogDoesNothing() {
        pvtest::MessageScript messages;
        auto e = m_f->openActiveEditor(1);
        ScriptedFiles files{QString()};
        toolAction(*e, "actImportarConfiguracoes")->trigger();
        toolAction(*e, "actExportarConfiguracoes")->trigger();
        // Two dialogs prove that both actions got as far as asking for a file, so the silence
        // checked next comes from the empty answer.
        QCOMPARE(files.modes.size(), 2);
        QVERIFY(messages->shown.isEmpty());
        for (int i = 0; i < table().fieldCount(); ++i)
            QVERIFY2(!table().fieldModified(i), qPrintable(table().field(i).name));
    }
};

QTEST_MAIN(TestSettingsFileActions)
#include "test_settingsfileactions.moc"
