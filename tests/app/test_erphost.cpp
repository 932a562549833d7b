// erp-host run as a user runs it: refused without a display, and the screenshot run that replaces the
// window there (every innermost tab of the editor, the read-only user's editor, the list, the search).
#include "ProcessRun.h"
#include "editor/TF_ParametrosVendaDetalhe.h"
#include "support/EditorFixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The README's naming: ASCII lower case, words joined by '-', tab levels by "--".
QString words(QString caption) {
    // The two strings pair up by position, so a letter added to one needs its plain counterpart at
    // the same place in the other.
    static const QString from = QStringLiteral("áàâãäéèêëíìîïóòôõöúùûüçÁÀÂÃÄÉÈÊËÍÌÎÏÓÒÔÕÖÚÙÛÜÇ");
    static const QString to = QStringLiteral("aaaaaeeeeiiiiooooouuuucAAAAAEEEEIIIIOOOOOUUUUC");
    for (qsizetype i = 0; i < from.size(); ++i)
        caption.replace(from[i], to[i]);
    // The '&' marks a shortcut letter in a Qt caption. It goes before the split, which would
    // otherwise break the word there; the accents went first for the same reason. "Nota Fiscal
    // &Eletrônica" becomes "nota-fiscal-eletronica".
    caption.remove(u'&');
    return caption.toLower()
        .split(QRegularExpression(QStringLiteral("[^a-z0-9]+")), Qt::SkipEmptyParts)
        .join(u'-');
}

// A picture expected for the editor: one per tab page that holds no further tab control, named by the
// captions of the pages around it; `tabs` are the tab controls and indexes leading to it, outermost first.
struct Picture {
    QString name;
    QList<QPair<QTabWidget*, int>> tabs;
};

// Builds the list from the live widget tree instead of a fixed table, so a tab added to the editor
// is expected in the screenshots without a change here. findChildren searches all depths, so
// nested tab controls get their own turn.
std::vector<Picture> expectedEditorPictures(QWidget* editor) {
    std::vector<Picture> pictures;
    for (QTabWidget* tabs : editor->findChildren<QTabWidget*>()) {
        for (int i = 0; i < tabs->count(); ++i) {
            QWidget* page = tabs->widget(i);
            // A page with tab controls inside is not a picture of its own; the pages of those
            // inner controls stand for it.
            if (!tabs->isTabVisible(i) || !page->findChildren<QTabWidget*>().isEmpty())
                continue;
            Picture p;
            QStringList levels;
            // Climbs from the page to the editor. QTabWidget keeps its pages in an internal
            // QStackedWidget, so a page's tab control is its grandparent; other widgets on the way
            // add no level. The climb runs from the inside out, hence prepend, and three levels
            // give a name such as "editor-faturamento--nota-fiscal-eletronica--geral.png".
            for (QWidget* w = page; w && w != editor; w = w->parentWidget()) {
                auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
                auto* owner = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
                if (owner && owner->indexOf(w) >= 0) {
                    levels.prepend(words(owner->tabText(owner->indexOf(w))));
                    p.tabs.prepend({owner, owner->indexOf(w)});
                }
            }
            p.name = QStringLiteral("editor-") + levels.join(QStringLiteral("--")) + QStringLiteral(".png");
            pictures.push_back(p);
        }
    }
    return pictures;
}

// Whether two pictures must differ: their paths part at two tabs of one tab control.
bool partAtOneTabControl(const Picture& a, const Picture& b) {
    // The first level that differs decides. Paths (T,0)(U,1) and (T,0)(U,2) part at U, so the
    // pictures must differ. Paths (T,0)(U,0) and (T,0)(V,0) part at two controls on the same page,
    // and one picture may rightly show both.
    for (qsizetype level = 0; level < std::min(a.tabs.size(), b.tabs.size()); ++level)
        if (a.tabs[level] != b.tabs[level])
            return a.tabs[level].first == b.tabs[level].first;
    return false;
}

} // namespace

// The tests share the database made in initTestCase and only read it or export from it; if that
// setup fails, Qt Test runs none of them.
class TestErpHost : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_db;

    // Each run gets the same settings file, because the setup run stored the passwords there and
    // the variables that could supply them are removed.
    QProcessEnvironment withoutDisplay() const {
        return pvtest::withoutDisplay(m_dir.filePath(QStringLiteral("pv.conf")));
    }

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_db = m_dir.filePath(QStringLiteral("demo.db"));
        const pvtest::ProcessRun init = pvtest::initSmallDemo(m_db, withoutDisplay());
        QVERIFY2(init.finished && init.exitCode == 0, qPrintable(init.describe()));
    }

    // The last row names a platform although there is no display, so the refusal cannot rest on
    // QT_QPA_PLATFORM being unset alone.
    void withoutADisplayTheWindowsAreRefused_data() {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QStringList>("extra");
        QTest::newRow("no platform") << QString() << QStringList{};
        QTest::newRow("no platform, modeless") << QString() << QStringList{QStringLiteral("--modeless")};
        QTest::newRow("X11 asked for") << QStringLiteral("xcb") << QStringList{};
    }
    void withoutADisplayTheWindowsAreRefused() {
        QFETCH(QString, platform);
        QFETCH(QStringList, extra);
        QProcessEnvironment env = withoutDisplay();
        // An empty platform leaves the variable unset, which is not the same as setting it to an
        // empty text.
        if (!platform.isEmpty())
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        const pvtest::ProcessRun run(QStringLiteral(PV_ERP_HOST),
                                     QStringList{QStringLiteral("--db"), m_db} + extra, env, 60000);
        QVERIFY2(run.finished, "erp-host waited for windows nobody can see");
        // Greater than 0 also rules out the -1 that ProcessRun reports for a crash, such as Qt
        // aborting when it cannot load its platform plugin. The refusal has to be an orderly exit
        // with a message.
        QVERIFY2(run.exitCode > 0, qPrintable(run.describe()));
        QVERIFY2(run.err.contains(QStringLiteral("no display")), qPrintable(run.describe()));
        QVERIFY2(run.err.contains(QStringLiteral("--screenshots DIR")), qPrintable(run.describe()));
    }

    void screenshotsCoverEveryInnermostTab() {
        // The test does not create this folder; the run has to do so.
        const QString shots = m_dir.filePath(QStringLiteral("shots"));
        const pvtest::ProcessRun run(QStringLiteral(PV_ERP_HOST),
                                     {QStringLiteral("--db"), m_db, QStringLiteral("--screenshots"), shots},
                                     withoutDisplay(), 300000);
        QVERIFY2(run.finished && run.exitCode == 0, qPrintable(run.describe()));

        // Opens the editor in the test process only to read its tabs; the pictures come from the
        // separate run above. The editor is declared after the fixture and therefore destroyed
        // before it.
        pvtest::EditorFixture f;
        auto editor = f.openEditor(1);
        const std::vector<Picture> pictures = expectedEditorPictures(editor.get());
        QStringList expected;
        for (const Picture& p : pictures)
            expected << p.name;
        expected.sort();
        // Two names written out by hand, one three levels deep and one at the top, so that an
        // error in words() or in the climb is not hidden by the comparison below.
        QVERIFY(expected.contains(QStringLiteral("editor-faturamento--nota-fiscal-eletronica--geral.png")));
        QVERIFY(expected.contains(QStringLiteral("editor-expedicao.png")));

        QStringList editorPictures = QDir(shots).entryList({QStringLiteral("editor-*.png")}, QDir::Files);
        // The read-only user's picture matches the filter but belongs to no tab. Removing it also
        // checks that it exists, since removeOne returns false otherwise.
        QVERIFY(editorPictures.removeOne(QStringLiteral("editor-somente-leitura.png")));
        editorPictures.sort();
        // Comparing whole sorted lists finds missing and surplus pictures alike. It also finds two
        // tabs with the same path: the name would be expected twice, but the folder can hold it
        // once.
        QCOMPARE(editorPictures, expected);
        for (const QString& other :
             {QStringLiteral("lista.png"), QStringLiteral("pesquisa.png"),
              QStringLiteral("dialogo-excecoes-expedicao-tendal.png"),
              QStringLiteral("dialogo-estacoes-trabalho-caixaria.png"),
              QStringLiteral("dialogo-estacoes-trabalho-carne-com-osso.png"),
              QStringLiteral("dialogo-detalhe-excecoes-horario.png"),
              QStringLiteral("dialogo-reprocessar-maior-acumulo.png"),
              QStringLiteral("dialogo-reprocessar-maior-exposicao.png"),
              QStringLiteral("dialogo-participa-credito-cobranca.png"),
              QStringLiteral("dialogo-permissoes-agentes.png"),
              QStringLiteral("dialogo-observacao-certificado.png"),
              QStringLiteral("dialogo-fornecedores-por-uf.png"), QStringLiteral("relatorio.png"),
              QStringLiteral("exportar.png"), QStringLiteral("visualizacao.png"),
              QStringLiteral("comparar-empresas.png"), QStringLiteral("localizar-configuracao.png"),
              QStringLiteral("historico-alteracoes.png")})
            QVERIFY2(QFileInfo::exists(QDir(shots).filePath(other)), qPrintable(other));
        // Keeps the raw bytes by file name for the comparisons below, while each picture is also
        // decoded to show that it is a real image of more than 100 by 100 pixels.
        QHash<QString, QByteArray> bytes;
        for (const QString& name : QDir(shots).entryList({QStringLiteral("*.png")}, QDir::Files)) {
            QFile file(QDir(shots).filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            bytes[name] = file.readAll();
            const QImage image = QImage::fromData(bytes[name], "PNG");
            QVERIFY2(!image.isNull() && image.width() > 100 && image.height() > 100, qPrintable(name));
        }
        // The workstation dialog's two modes list different stations.
        QVERIFY(bytes[QStringLiteral("dialogo-estacoes-trabalho-caixaria.png")] !=
                bytes[QStringLiteral("dialogo-estacoes-trabalho-carne-com-osso.png")]);
        // Each picture shows its own tab selected (pages of two tab controls side by side may coincide).
        for (const Picture& a : pictures)
            for (const Picture& b : pictures)
                if (&a < &b && partAtOneTabControl(a, b))
                    QVERIFY2(bytes[a.name] != bytes[b.name],
                             qPrintable(a.name + QStringLiteral(" = ") + b.name));
    }

    // The list's records written without a display: the spreadsheet holds one row per parameters
    // record under the header, the PDF has pages.
    void exportWritesTheListsRecords() {
        const QString sheet = m_dir.filePath(QStringLiteral("lista.xlsx"));
        const pvtest::ProcessRun xlsx(QStringLiteral(PV_ERP_HOST),
                                      {QStringLiteral("--db"), m_db, QStringLiteral("--export"), sheet},
                                      withoutDisplay(), 120000);
        QVERIFY2(xlsx.finished && xlsx.exitCode == 0, qPrintable(xlsx.describe()));
        const pvtest::ProcessRun count(QStringLiteral(PV_ERP_HOST),
                                       {QStringLiteral("--db"), m_db, QStringLiteral("--sql"),
                                        QStringLiteral("SELECT COUNT(*) N FROM VORDA_VEN.PARAMETROS")},
                                       withoutDisplay(), 60000);
        QVERIFY2(count.finished && count.exitCode == 0, qPrintable(count.describe()));
        const int records = count.out.split(u'\n').value(1).trimmed().toInt();
        QVERIFY(records > 0);
        QVERIFY2(xlsx.out.contains(QStringLiteral("%1 record(s)").arg(records)), qPrintable(xlsx.describe()));
        // An xlsx file is a zip archive; "unzip -p" writes the one sheet to standard output. The
        // test needs that program installed, as waitForFinished returns false when it cannot
        // start.
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"),
                    {QStringLiteral("-p"), sheet, QStringLiteral("xl/worksheets/sheet1.xml")});
        QVERIFY(unzip.waitForFinished(20000));
        const QByteArray xml = unzip.readAllStandardOutput();
        // The space after "<row" keeps other tags that begin with the same letters out of the
        // count. The extra one is the header: 4 records make 5 rows.
        QCOMPARE(int(xml.count("<row ")), records + 1);

        const QString pdf = m_dir.filePath(QStringLiteral("lista.pdf"));
        const pvtest::ProcessRun report(QStringLiteral(PV_ERP_HOST),
                                        {QStringLiteral("--db"), m_db, QStringLiteral("--export"), pdf},
                                        withoutDisplay(), 120000);
        QVERIFY2(report.finished && report.exitCode == 0, qPrintable(report.describe()));
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        // The character after "/Page" matters: a PDF also holds a "/Type /Pages" node for the page
        // tree, which would match without it and say nothing about a real page.
        QVERIFY(bytes.contains("/Type /Page\n") || bytes.contains("/Type /Page "));
    }

    // The exit codes tell the two refusals apart: 2 for a file ending the export does not handle,
    // 1 for a target that cannot be written.
    void exportRefuses_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("another kind of file") << QStringLiteral("lista.csv") << 2;
        QTest::newRow("a folder that does not exist") << QStringLiteral("nao-existe/lista.xlsx") << 1;
    }
    void exportRefuses() {
        QFETCH(QString, path);
        QFETCH(int, exitCode);
        const QString target = m_dir.filePath(path);
        const pvtest::ProcessRun run(QStringLiteral(PV_ERP_HOST),
                                     {QStringLiteral("--db"), m_db, QStringLiteral("--export"), target},
                                     withoutDisplay(), 120000);
        QVERIFY2(run.finished && run.exitCode == exitCode, qPrintable(run.describe()));
        QVERIFY(!run.err.trimmed().isEmpty());
        // A refused export must leave no file behind, not even an empty one.
        QVERIFY(!QFileInfo::exists(target));
    }
};

// The screenshot test builds the editor's widgets in this process, so a full QApplication is
// needed. The test process keeps its own platform setting; only the runs it starts have it
// removed.
QTEST_MAIN(TestErpHost)
#include "test_erphost.moc"
