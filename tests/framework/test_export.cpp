// The report screens driven as a user would, against the embedded database: the print base's guarded
// actions and buttons, the export screen writing spreadsheets (read back from the file) and PDF files
// with their questions and messages, targets that are no file refused, passwords masked on every page
// and cell, and the preview's pages and zoom.
#include "framework/DesktopServices.h"
#include "framework/NumEdit.h"
#include "framework/PreviewForm.h"
#include "framework/PrintForm.h"
#include "framework/RelatorioExportar.h"
#include "framework/Report.h"
#include "framework/ReportExport.h"
#include "framework/SecretColumns.h"

#include "db/Query.h"
#include "db/RecordSet.h"
#include "parametros/ParametrosRecord.h"
#include "parametros/SettingText.h"
#include "support/FileTargets.h"
#include "support/ModalScreen.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>
#include <QXmlStreamReader>
#include <QtTest>
#include <climits>
#include <stdexcept>

namespace {

// Drives the print, export and preview screens on temporary files and checks three things: what
// was written, which messages were shown and what is left in the folder. The helpers read results
// without the code under test: a spreadsheet is unzipped and its XML parsed, a PDF's page objects
// are counted, and PaintedText collects the texts a report paints. SalesReport is a small print
// form whose actions each test replaces. TestExport swaps the program that opens files and the
// printer for recorders in init() and removes them in cleanup(). A MessageScript must be set up
// with its answers before an export that asks something.
const QString kEmptyPath =
    QStringLiteral("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!");
// The line break is a carriage return and a line feed, and the tests compare the whole text, so
// both characters count.
const QString kOverwrite =
    QStringLiteral("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?");
const QString kExported = QStringLiteral("Relatório exportado com sucesso");
const QString kOpenQuestion = QStringLiteral("Exportação concluída! \r\nDeseja visualizar a planilha?");
const QString kCannotStart = QStringLiteral("Não foi possível iniciar o Microsoft Excel ou o "
                                            "OpenOffice.\r\nVerifique se algum destes softwares estão "
                                            "instalado!");
// Expected for a failed write in either format, although the words speak of Office.
const QString kWriteError = QStringLiteral(
    "Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.");

// Runs the external unzip program, which with -p writes the member to standard output. A missing
// program, a missing member or more than 20 seconds gives an empty result, so such a failure
// appears in the tests as missing cells.
QByteArray unzip(const QString& archive, const QString& member) {
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), archive, member});
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return {};
    return p.readAllStandardOutput();
}

// A cell of the first sheet as stored: its type attribute, the number format of its style, its value
// (shared strings resolved).
struct Cell {
    // Empty for a plain number; "s" means the value was an index into the shared strings,
    // "inlineStr" that the text stands in the cell itself.
    QString type;
    // Empty for style 0 and for a format number that the styles part does not define.
    QString format;
    QString value;
};

// Reads the shared strings and the styles first because the cells hold mere indexes into them. The
// result is keyed by cell reference such as "A1", and a cell that is written without a value still
// gets an entry, so a missing key means a missing cell.
QMap<QString, Cell> readSheet(const QString& file) {
    QStringList shared;
    {
        QXmlStreamReader x(unzip(file, QStringLiteral("xl/sharedStrings.xml")));
        QString current;
        bool inSi = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == u"si") {
                inSi = true;
                current.clear();
            } else if (x.isStartElement() && x.name() == u"t" && inSi) {
                // One string may be split into several runs of text, so the pieces are joined
                // until the item ends.
                current += x.readElementText();
            } else if (x.isEndElement() && x.name() == u"si") {
                // The position in this list is the number by which a cell refers to the string, so
                // empty items must be kept as well.
                shared << current;
                inSi = false;
            }
        }
    }
    // The format is found in two steps: a cell with style 3 takes the fourth entry of xfFormats,
    // say "164", and that number leads to the code in formatCodes.
    QMap<QString, QString> formatCodes; // numFmtId → code
    QStringList xfFormats;              // cellXfs index → numFmtId
    {
        QXmlStreamReader x(unzip(file, QStringLiteral("xl/styles.xml")));
        // The same element name also occurs under cellStyleXfs. Counting those entries would shift
        // every style index.
        bool inCellXfs = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == u"numFmt")
                formatCodes[x.attributes().value(QLatin1String("numFmtId")).toString()] =
                    x.attributes().value(QLatin1String("formatCode")).toString();
            else if (x.isStartElement() && x.name() == u"cellXfs")
                inCellXfs = true;
            else if (x.isEndElement() && x.name() == u"cellXfs")
                inCellXfs = false;
            else if (inCellXfs && x.isStartElement() && x.name() == u"xf")
                xfFormats << x.attributes().value(QLatin1String("numFmtId")).toString();
        }
    }
    QMap<QString, Cell> cells;
    QXmlStreamReader x(unzip(file, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString ref;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == u"c") {
            ref = x.attributes().value(QLatin1String("r")).toString();
            Cell c;
            c.type = x.attributes().value(QLatin1String("t")).toString();
            // A cell without a style attribute gives 0 here and keeps an empty format.
            const int style = x.attributes().value(QLatin1String("s")).toInt();
            if (style > 0 && style < xfFormats.size())
                c.format = formatCodes.value(xfFormats[style]);
            // The entry is stored before its value is read; a value element that follows belongs
            // to the reference held in ref.
            cells[ref] = c;
        } else if (x.isStartElement() && (x.name() == u"v" || x.name() == u"t")) {
            QString v = x.readElementText();
            // The stored number is replaced by the text it points to; an index outside the list
            // gives an empty text.
            if (cells[ref].type == u"s")
                v = shared.value(v.toInt());
            cells[ref].value = v;
        }
    }
    return cells;
}

// Counts page objects by their type entry. The last character class keeps out the page tree:
// "/Type /Page" followed by a line break counts, "/Type /Pages" does not.
int pdfPages(const QByteArray& pdf) {
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    int n = 0;
    for (auto it = page.globalMatch(QString::fromLatin1(pdf)); it.hasNext(); it.next())
        ++n;
    return n;
}

// A file that cannot be opened gives the same empty result as an empty file, so callers compare
// with bytes they expect.
QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed QVERIFY returns from this helper alone, and the calling test goes on with the failure
// recorded. The file is closed on return, so its bytes are on disk before the export looks at it.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A device that keeps every text painted on it, as a printer or PDF file would receive it.
class PaintedText : public QPaintDevice {
public:
    // Declared ahead of the engine, which keeps a reference to this list from its construction on.
    QStringList texts;
    QPaintEngine* paintEngine() const override { return &m_engine; }

protected:
    // Describes a page of 842 by 595 units at 72 units per inch, so one unit is one point and the
    // page is A4 landscape.
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
        case PdmWidthMM:
            return 842;
        case PdmHeight:
        case PdmHeightMM:
            return 595;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 72;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // Qt asks for the ratio as a scaled integer here; for a ratio of 1 that is the scale
            // factor itself.
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class Engine : public QPaintEngine {
    public:
        // Claiming all features makes QPainter hand its calls to this engine as they are instead
        // of emulating some of them.
        explicit Engine(QStringList& texts) : QPaintEngine(AllFeatures), m_texts(texts) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawRects(const QRectF*, int) override {}
        void drawLines(const QLineF*, int) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        // Each text item becomes one entry. The tests can therefore look for a whole entry, such
        // as the mask, or join the entries and search for a part.
        void drawTextItem(const QPointF&, const QTextItem& item) override { m_texts << item.text(); }
        Type type() const override { return User; }

    private:
        QStringList& m_texts;
    };
    // Mutable because paintEngine() is const but must return a pointer through which QPainter can
    // change the engine.
    mutable Engine m_engine{texts};
};

// A report screen whose preview and print actions the test supplies.
class SalesReport : public TF_Print_FormXE {
public:
    SalesReport() {
        auto* layout = new QVBoxLayout(ClientArea);
        field = new QLineEdit(ClientArea);
        memo = new QPlainTextEdit(ClientArea);
        after = new QLineEdit(ClientArea);
        layout->addWidget(field);
        layout->addWidget(memo);
        layout->addWidget(after);
        // The hooks call the members below at the moment of the click, so a test may put in
        // another action between two clicks without touching the form.
        EventoVisualizaFilho = [this] { visualiza(); };
        EventoImprimeFilho = [this] { imprime(); };
    }
    std::function<void()> visualiza = [] {};
    std::function<void()> imprime = [] {};
    // The three inputs belong to ClientArea as their Qt parent and are deleted with the form.
    QLineEdit* field;
    QPlainTextEdit* memo;
    QLineEdit* after;
};

} // namespace

// Each test gets its own database, session and folder. The recorders installed in init() write to
// the members below, which therefore hold just what the running test caused.
class TestExport : public QObject {
    Q_OBJECT

    std::unique_ptr<pvtest::TestDatabase> m_db;
    std::unique_ptr<TGlobal_Library> m_session;
    // Replaced in every init(), which deletes the former folder with its files. That is what
    // allows tests to compare the complete list of files.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Addresses handed to the replaced file opener, including those it then reports as not opened.
    QList<QUrl> m_opened;
    bool m_openerWorks = true;
    int m_printed = 0;

    db::Connection& conn() { return m_session->DBXConnection; }

    // Three rows of every kind of column, nulls in the last.
    std::unique_ptr<db::RecordSet> typedRows() {
        auto rs = std::make_unique<db::RecordSet>(conn());
        // Dates travel as day numbers: 45356 is 2024-03-05, 52215 seconds 14:30:15.
        rs->setSql(QStringList{
            QStringLiteral("SELECT 1.5 VALOR, 42 QUANTIDADE, 45356 DATA, 45356 + 52215 / 86400 MOMENTO,"),
            QStringLiteral("       'Açúcar' NOME FROM DUAL UNION ALL"),
            QStringLiteral("SELECT -1234.25, 7, 36525, 36526 + 1 / 86400, '00123' FROM DUAL UNION ALL"),
            QStringLiteral("SELECT NULL, NULL, NULL, NULL, NULL FROM DUAL")});
        // The columns are literals and expressions, so their types are supplied here. Without the
        // DATE hints the two day numbers would be plain numbers to the export.
        rs->setTypeHints({{QStringLiteral("VALOR"), QStringLiteral("NUMBER(12,2)")},
                          {QStringLiteral("QUANTIDADE"), QStringLiteral("NUMBER(5,0)")},
                          {QStringLiteral("DATA"), QStringLiteral("DATE")},
                          {QStringLiteral("MOMENTO"), QStringLiteral("DATE")},
                          {QStringLiteral("NOME"), QStringLiteral("VARCHAR2(20)")}});
        rs->open();
        return rs;
    }

    // Builds a name inside the temporary folder without creating anything there.
    QString path(const QString& name) const { return m_dir->filePath(name); }

private slots:
    void init() {
        m_db = std::make_unique<pvtest::TestDatabase>();
        m_session = m_db->session();
        m_dir = std::make_unique<QTemporaryDir>();
        m_opened.clear();
        m_openerWorks = true;
        m_printed = 0;
        // Records each request and answers with m_openerWorks at the time of the call, so a test
        // can set that member after init().
        framework::setFileOpener([this](const QUrl& url) {
            m_opened << url;
            return m_openerWorks;
        });
        framework::setReportPrinter([this](const framework::Report&, QWidget*) { ++m_printed; });
    }
    void cleanup() {
        // Both recorders capture this test object, so they are taken out of the framework again,
        // and the next test installs its own.
        framework::setFileOpener({});
        framework::setReportPrinter({});
        m_session.reset();
        m_db.reset();
    }

    void printBaseButtons() {
        SalesReport screen;
        QCOMPARE(screen.windowTitle(), QStringLiteral("Relatorio"));
        const struct {
            QToolButton* button;
            const char* caption;
            const char* hint;
            bool visible;
        } expected[] = {{screen.B_Visualiza, "&Visualiza", "Exibir o relatório em vídeo", true},
                        {screen.B_Imprime, "&Imprime", "Imprimir o relatório", true},
                        {screen.B_Exportar, "E&xportar", "Exportar", false},
                        {screen.B_Envia, "&Envia", "Enviar E-mail", false},
                        {screen.B_Sair, "&Sair", "Fechar a janela", true}};
        // isVisible() is false for every child of a window that is not shown, so the table can be
        // checked only after this.
        screen.show();
        for (const auto& e : expected) {
            // The captions and hints are narrow literals with accented letters and have to be read
            // as UTF-8.
            QCOMPARE(e.button->text(), QString::fromUtf8(e.caption));
            QCOMPARE(e.button->toolTip(), QString::fromUtf8(e.hint));
            QCOMPARE(e.button->isVisible(), e.visible);
        }
        QVERIFY(screen.findChild<QWidget*>(QStringLiteral("ToolButton1")));
        QVERIFY(!screen.BotaoClicado);
        QTest::mouseClick(screen.B_Sair, Qt::LeftButton);
        // Polls instead of testing once, so the window may also close a little after the click.
        QTRY_VERIFY(!screen.isVisible());
    }

    void guardedActions_data() {
        QTest::addColumn<bool>("print");
        QTest::newRow("Visualiza") << false;
        QTest::newRow("Imprime") << true;
    }
    void guardedActions() {
        QFETCH(bool, print);
        pvtest::MessageScript messages;
        SalesReport screen;
        screen.show();
        QToolButton* button = print ? screen.B_Imprime : screen.B_Visualiza;
        // A reference to the form's own member, so each assignment below changes what the next
        // click runs.
        std::function<void()>& action = print ? screen.imprime : screen.visualiza;
        int runs = 0;
        bool flagWhileRunning = false;
        // A second click while the report runs (its own event loop) does nothing.
        action = [&] {
            ++runs;
            // The flag is read inside the action, since it is already cleared again when the click
            // returns.
            flagWhileRunning = screen.BotaoClicado;
            QTest::mouseClick(button, Qt::LeftButton);
        };
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(runs, 1);
        QVERIFY(flagWhileRunning);
        QVERIFY(!screen.BotaoClicado);
        // An action that fails is reported and leaves the buttons usable.
        action = [&] {
            ++runs;
            throw std::runtime_error("impressora desligada");
        };
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(runs, 2);
        // The flag must be cleared on the failing path too; if it stayed set, the third click
        // below would be ignored.
        QVERIFY(!screen.BotaoClicado);
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].kind, host::MessageKind::Error);
        QVERIFY(messages->shown[0].text.contains(QStringLiteral("impressora desligada")));
        action = [&] { ++runs; };
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(runs, 3);
    }

    void pendingInputIsTakenBeforeTheAction() {
        SalesReport screen;
        screen.show();
        // The test depends on real keyboard focus, which a widget gets only in the active window.
        screen.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        screen.field->setFocus();
        QTRY_VERIFY(screen.field->hasFocus());
        // Starts as true so that the test also fails if the action never runs.
        bool focusedDuringAction = true;
        screen.visualiza = [&] { focusedDuringAction = screen.field->hasFocus(); };
        // A QToolButton does not take the focus on a click by default, so the form itself has to
        // move it away from the field before it runs the action.
        QTest::mouseClick(screen.B_Visualiza, Qt::LeftButton);
        QVERIFY(!focusedDuringAction);
    }

    void enterRule() {
        SalesReport screen;
        screen.show();
        screen.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        screen.memo->setFocus();
        QTRY_VERIFY(screen.memo->hasFocus());
        QTest::keyClicks(screen.memo, QStringLiteral("a"));
        // In a memo, Enter must add a line and leave the focus; in the single-line field below it
        // must move the focus on.
        QTest::keyClick(screen.memo, Qt::Key_Return);
        QTest::keyClicks(screen.memo, QStringLiteral("b"));
        QCOMPARE(screen.memo->toPlainText(), QStringLiteral("a\nb"));
        QVERIFY(screen.memo->hasFocus());
        screen.field->setFocus();
        QTRY_VERIFY(screen.field->hasFocus());
        QTest::keyClick(screen.field, Qt::Key_Return);
        QTRY_VERIFY(!screen.field->hasFocus());
    }

    void spreadsheetReadBack() {
        pvtest::MessageScript messages;
        messages->answers = {host::MessageAnswer::Ok, host::MessageAnswer::No};
        // The screen keeps a plain pointer to these rows, so they are created first and destroyed
        // last.
        const auto rows = typedRows();
        QCOMPARE(rows->rowCount(), 3);
        TF_RelatorioExportarXE screen;
        screen.Q_Registro = rows.get();
        screen.show();
        QCOMPARE(screen.CB_Formato->currentText(), QStringLiteral("Excel"));
        const QString file = path(QStringLiteral("planilha.xlsx"));
        screen.E_Caminho->setText(file);
        QTest::mouseClick(screen.findChild<QToolButton*>(QStringLiteral("B_Salvar")), Qt::LeftButton);

        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].text, kOpenQuestion);
        QCOMPARE(messages->shown[0].title, QStringLiteral(".:: Processo Concluído ::."));
        QCOMPARE(messages->shown[0].kind, host::MessageKind::Confirmation);
        QCOMPARE(messages->shown[0].buttons, host::MessageButtons::YesNo);
        QVERIFY(m_opened.isEmpty()); // answered No

        QVERIFY(unzip(file, QStringLiteral("xl/workbook.xml")).contains("name=\"Relatório\""));
        const QMap<QString, Cell> cells = readSheet(file);
        const QStringList header{QStringLiteral("VALOR"), QStringLiteral("QUANTIDADE"),
                                 QStringLiteral("DATA"), QStringLiteral("MOMENTO"), QStringLiteral("NOME")};
        for (int c = 0; c < header.size(); ++c) {
            // Builds the reference from the column number: 0 gives "A1" and 4 gives "E1".
            const QString ref = QString(QChar(u'A' + c)) + u'1';
            QCOMPARE(cells.value(ref).value, header[c]);
            // A text may be stored in the shared list or in the cell itself; both are accepted.
            QVERIFY2(cells.value(ref).type == u"s" || cells.value(ref).type == u"inlineStr", qPrintable(ref));
        }
        // Numbers are numbers (no type attribute), dates numbers with a date format, texts strings.
        QCOMPARE(cells.value(QStringLiteral("A2")).type, QString());
        QCOMPARE(cells.value(QStringLiteral("A2")).value.toDouble(), 1.5);
        QCOMPARE(cells.value(QStringLiteral("A3")).value.toDouble(), -1234.25);
        QCOMPARE(cells.value(QStringLiteral("B2")).type, QString());
        QCOMPARE(cells.value(QStringLiteral("B2")).value, QStringLiteral("42"));
        QCOMPARE(cells.value(QStringLiteral("C2")).type, QString());
        QCOMPARE(cells.value(QStringLiteral("C2")).value.toDouble(), 45356.0); // 2024-03-05
        QVERIFY(cells.value(QStringLiteral("C2")).format.contains(QStringLiteral("dd/mm/yyyy")));
        QCOMPARE(cells.value(QStringLiteral("C3")).value.toDouble(), 36525.0); // 1999-12-31
        // The time is the fraction of the day: 14:30:15 is 52215 seconds, divided by 86400. The
        // tolerance of 0.000001 day is just under a tenth of a second.
        QVERIFY(qAbs(cells.value(QStringLiteral("D2")).value.toDouble() -
                     (45356.0 + (14 * 3600 + 30 * 60 + 15) / 86400.0)) < 1e-6);
        QVERIFY(cells.value(QStringLiteral("D2")).format.contains(QStringLiteral("hh:mm:ss")));
        QCOMPARE(cells.value(QStringLiteral("E2")).value, QStringLiteral("Açúcar"));
        // As a number this value would lose its leading zeros and come back as 123.
        QCOMPARE(cells.value(QStringLiteral("E3")).value, QStringLiteral("00123")); // text stays text
        QVERIFY(cells.value(QStringLiteral("E3")).type == u"s" ||
                cells.value(QStringLiteral("E3")).type == u"inlineStr");
        // The row of nulls has no cells.
        for (const QChar col : QStringLiteral("ABCDE"))
            QVERIFY(!cells.contains(QString(col) + u'4'));
        // Nothing else left in the folder.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("planilha.xlsx")});
    }

    void openingTheSpreadsheet_data() {
        QTest::addColumn<bool>("answerYes");
        QTest::addColumn<bool>("openerWorks");
        QTest::addColumn<int>("opens");
        QTest::addColumn<bool>("warned");
        // The number counts attempts to open, not successes, so the last row expects 1 together
        // with a warning.
        QTest::newRow("No leaves it closed") << false << true << 0 << false;
        QTest::newRow("Yes opens it") << true << true << 1 << false;
        QTest::newRow("Yes with nothing to open it warns") << true << false << 1 << true;
    }
    void openingTheSpreadsheet() {
        QFETCH(bool, answerYes);
        QFETCH(bool, openerWorks);
        QFETCH(int, opens);
        QFETCH(bool, warned);
        m_openerWorks = openerWorks;
        pvtest::MessageScript messages;
        messages->answers = {answerYes ? host::MessageAnswer::Yes : host::MessageAnswer::No};
        const auto rows = typedRows();
        SalesReport screen;
        const QString file = path(QStringLiteral("abrir.xlsx"));
        // The export reports success even when nothing can open the file, because the file itself
        // was written.
        QVERIFY(screen.exportar_excel2(*rows, file));
        QCOMPARE(m_opened.size(), opens);
        if (opens)
            QCOMPARE(m_opened[0], QUrl::fromLocalFile(file));
        // The question comes first in each row; the warning follows it as a second message when
        // the opener fails.
        QCOMPARE(messages->shown.size(), warned ? 2 : 1);
        if (warned) {
            QCOMPARE(messages->shown[1].text, kCannotStart);
            QCOMPARE(messages->shown[1].title, QStringLiteral(".:: Advertência ::."));
            QCOMPARE(messages->shown[1].kind, host::MessageKind::Warning);
        }
    }

    void pdfExport() {
        pvtest::MessageScript messages;
        parametros::ParametrosRecord record(conn());
        // Opened before the report is built, so that the report counts its pages from a filled
        // table.
        record.openMainTable();
        const framework::Report report(QStringLiteral("Parâmetros"), record.MainTable);
        // Far more columns than a page holds: several bands of columns.
        QVERIFY(report.pageCount() > 1);
        TF_RelatorioExportarXE screen;
        screen.Q_Registro = &record.MainTable;
        screen.ppRelatorio = &report;
        screen.show();
        screen.CB_Formato->setCurrentText(QStringLiteral("PDF"));
        // Typed without an ending; the file is then expected as parametros.pdf.
        screen.E_Caminho->setText(path(QStringLiteral("parametros")));
        screen.B_SalvarClick();
        const QByteArray pdf = contents(path(QStringLiteral("parametros.pdf")));
        QVERIFY(pdf.startsWith("%PDF"));
        // Compares the pages in the file with the report's own count, so a lost band of columns
        // would be noticed.
        QCOMPARE(pdfPages(pdf), report.pageCount());
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].text, kExported);
        QCOMPARE(messages->shown[0].kind, host::MessageKind::Information);
        // A name already ending in .pdf keeps it.
        screen.E_Caminho->setText(path(QStringLiteral("outro.PDF")));
        screen.B_SalvarClick();
        QVERIFY(QFile::exists(path(QStringLiteral("outro.PDF"))));
        QVERIFY(!QFile::exists(path(QStringLiteral("outro.PDF.pdf"))));
    }

    void pdfOverwrite_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("No keeps the old file") << false;
        QTest::newRow("Yes replaces it") << true;
    }
    void pdfOverwrite() {
        QFETCH(bool, yes);
        pvtest::MessageScript messages;
        messages->answers = {yes ? host::MessageAnswer::Yes : host::MessageAnswer::No};
        const auto rows = typedRows();
        const framework::Report report(QStringLiteral("Vendas"), *rows);
        const QString file = path(QStringLiteral("vendas.pdf"));
        // These bytes do not begin with %PDF, so the file's content shows which of the two
        // versions is there afterwards.
        const QByteArray old("an old file the user keeps\n");
        writeFile(file, old);
        SalesReport screen;
        screen.exportar_pdf(report, file);
        QVERIFY(!messages->shown.isEmpty());
        QCOMPARE(messages->shown[0].text, kOverwrite);
        QCOMPARE(messages->shown[0].kind, host::MessageKind::Warning);
        QCOMPARE(messages->shown[0].buttons, host::MessageButtons::YesNo);
        if (yes) {
            QVERIFY(contents(file).startsWith("%PDF"));
            QCOMPARE(messages->shown.size(), 2);
            QCOMPARE(messages->shown[1].text, kExported);
        } else {
            // After No the file must be the same byte for byte, and the question stays the only
            // message.
            QCOMPARE(contents(file), old);
            QCOMPARE(messages->shown.size(), 1);
        }
    }

    void emptyPath_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("typed");
        QTest::newRow("Excel, empty") << "Excel"
                                      << "";
        QTest::newRow("PDF, blanks") << "PDF"
                                     << "   ";
    }
    void emptyPath() {
        QFETCH(QString, format);
        QFETCH(QString, typed);
        pvtest::MessageScript messages;
        const auto rows = typedRows();
        TF_RelatorioExportarXE screen;
        screen.Q_Registro = rows.get();
        screen.show();
        screen.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        screen.CB_Formato->setCurrentText(format);
        // The focus is put elsewhere first, so the check below proves that the screen itself moved
        // it to the path box.
        screen.CB_Formato->setFocus();
        screen.E_Caminho->setText(typed);
        QTest::mouseClick(screen.B_Salvar, Qt::LeftButton);
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].text, kEmptyPath);
        QCOMPARE(messages->shown[0].kind, host::MessageKind::Information);
        QTRY_VERIFY(screen.E_Caminho->hasFocus());
        // Hidden files are listed too, so a temporary file left behind would also be found.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    void writeErrors_data() {
        QTest::addColumn<QString>("format");
        QTest::newRow("Excel") << "Excel";
        QTest::newRow("PDF") << "PDF";
    }
    void writeErrors() {
        QFETCH(QString, format);
        pvtest::MessageScript messages;
        const auto rows = typedRows();
        TF_RelatorioExportarXE screen;
        screen.Q_Registro = rows.get();
        screen.show();
        screen.CB_Formato->setCurrentText(format);
        // The folder in this path does not exist, so the file cannot be created whatever the
        // format.
        const QString missing = path(QStringLiteral("nao-existe/saida.xlsx"));
        screen.E_Caminho->setText(missing);
        screen.B_SalvarClick();
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].text, kWriteError);
        QCOMPARE(messages->shown[0].kind, host::MessageKind::Information);
        // The export must not create the missing folder on the way.
        QVERIFY(!QFileInfo::exists(path(QStringLiteral("nao-existe"))));
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
    }

    void failedSpreadsheetLeavesTheOldFile() {
        pvtest::MessageScript messages;
        // A text longer than a spreadsheet cell holds fails the workbook half-way.
        db::RecordSet rs(conn());
        rs.setSql(QStringLiteral("SELECT 1 N, :TEXTO TEXTO FROM DUAL"));
        // 40000 characters exceed the 32767 that a spreadsheet cell can hold. The number in the
        // first column is fine, so the row fails at its second cell.
        rs.setParam(QStringLiteral("TEXTO"), QString(40000, u'x'));
        rs.setTypeHints({{QStringLiteral("N"), QStringLiteral("NUMBER(5,0)")},
                         {QStringLiteral("TEXTO"), QStringLiteral("VARCHAR2(4000)")}});
        rs.open();
        // Makes sure the text arrived in full length despite the 4000 in the type hint; a
        // shortened text would fit the cell and the export would not fail.
        QCOMPARE(rs.asString(QStringLiteral("TEXTO")).size(), 40000);
        const QString file = path(QStringLiteral("antiga.xlsx"));
        const QByteArray old("the spreadsheet of last month\n");
        writeFile(file, old);
        SalesReport screen;
        QVERIFY(!screen.exportar_excel2(rs, file));
        // The single message is the write error, so the failed export neither asks to replace the
        // old file nor offers to open it.
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].text, kWriteError);
        QCOMPARE(contents(file), old);
        // The unfinished workbook must be gone as well, under whatever name it was written.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("antiga.xlsx")});
    }

    // A target that is no regular file is refused in words naming it, before any question, and stays.
    void targetsThatAreNoFileAreRefused_data() {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("kind");
        // Crosses the three writers with each kind of target that the support class lists, so a
        // kind added there is tested here without a change.
        for (const char* writer : {"PDF", "spreadsheet of records", "spreadsheet of a table"})
            for (const QString& kind : pvtest::FileTarget::refusedKinds())
                QTest::addRow("%s, %s", writer, qPrintable(kind)) << QString::fromLatin1(writer) << kind;
    }
    void targetsThatAreNoFileAreRefused() {
        QFETCH(QString, writer);
        QFETCH(QString, kind);
        const pvtest::FileTarget target(m_dir->path(), QStringLiteral("saida.pdf"), kind);
        // Some kinds depend on the system or on rights; such a row is skipped instead of failing.
        if (!target.made())
            QSKIP("this kind of file cannot be made here");
        pvtest::MessageScript messages;
        // Two answers of Yes stand ready, so the refusal cannot come from a No, and a question
        // asked first would raise the message count.
        messages->answers = {host::MessageAnswer::Yes, host::MessageAnswer::Yes};
        const auto rows = typedRows();
        QStandardItemModel table(1, 1);
        // The table model takes ownership of the item.
        table.setItem(0, 0, new QStandardItem(QStringLiteral("Sim")));
        bool written = true;
        if (writer == u"PDF")
            written = framework::exportPdf(framework::Report(QStringLiteral("Vendas"), *rows), target.path());
        else if (writer == u"spreadsheet of records")
            written = framework::exportSpreadsheet(*rows, target.path());
        else
            written = framework::exportSpreadsheet(table, target.path());
        QVERIFY(!written);
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].kind, host::MessageKind::Warning);
        QCOMPARE(messages->shown[0].text, QStringLiteral("Não foi possível gravar %1: %2.")
                                              .arg(target.path(), pvtest::FileTarget::refusal(kind)));
        // Besides the returned false, the target itself is checked, since a writer could refuse
        // only after changing it.
        QVERIFY(target.untouched());
    }

    // The passwords of a record set marked secret reach no page and no cell: the report paints them
    // masked, the spreadsheet holds the mask, and each keeps its column.
    void secretsAreMaskedInReportsAndSpreadsheets() {
        db::Query q(conn());
        // Two passwords get a value that can be searched for and the third is null. The update has
        // to run before the record is opened.
        q.add(QStringLiteral("UPDATE VORDA_VEN.PARAMETROS SET WEB_SERVICE_SENHA = 'segredo-ws', "
                             "SENHA_SAFE_TRACE = 'segredo-st', SENHA_WS_VISILOG = NULL"));
        q.execSql();
        parametros::ParametrosRecord record(conn());
        record.openMainTable();
        // The marks are set before the report and the spreadsheet are made from the record set,
        // and both then follow them.
        framework::markSecretColumns(record.MainTable, parametros::isSecret);
        const framework::Report report(QStringLiteral("Parâmetros"), record.MainTable);

        PaintedText device;
        QPainter painter(&device);
        for (int page = 0; page < report.pageCount(); ++page)
            report.paintPage(painter, page);
        // Ends painting before the device's texts are read and before the device goes out of
        // scope.
        painter.end();
        // Joining the pieces lets one search find the secret inside any painted text, not just as
        // a whole entry.
        const QString painted = device.texts.join(u'\n');
        QVERIFY(!painted.contains(QStringLiteral("segredo")));
        // Looks for the mask as an entry of its own, so it was painted as the complete text of a
        // cell.
        QVERIFY(device.texts.contains(QStringLiteral("********")));
        for (const char* column : {"WEB_SERVICE_SENHA", "SENHA_SAFE_TRACE", "SENHA_WS_VISILOG"})
            QVERIFY2(device.texts.contains(QLatin1String(column)), column);
        // Unmarked, the same record set prints its values: the seam sees what is painted.
        parametros::ParametrosRecord plain(conn());
        plain.openMainTable();
        PaintedText unmasked;
        QPainter again(&unmasked);
        const framework::Report plainReport(QStringLiteral("Parâmetros"), plain.MainTable);
        for (int page = 0; page < plainReport.pageCount(); ++page)
            plainReport.paintPage(again, page);
        again.end();
        QVERIFY(unmasked.texts.join(u'\n').contains(QStringLiteral("segredo-ws")));

        pvtest::MessageScript messages;
        // Answers the question whether to open the file, so the opener is not called.
        messages->answers = {host::MessageAnswer::No};
        const QString file = path(QStringLiteral("parametros.xlsx"));
        QVERIFY(framework::exportSpreadsheet(record.MainTable, file));
        const QMap<QString, Cell> cells = readSheet(file);
        int masked = 0;
        for (auto it = cells.begin(); it != cells.end(); ++it) {
            QVERIFY2(!it->value.contains(QStringLiteral("segredo")), qPrintable(it.key()));
            // The comparison adds 1 or 0, so this counts the cells holding exactly the mask.
            masked += it->value == u"********";
        }
        // Two of the three passwords are set in every row, and the null one gets no mask. The
        // count covers the whole sheet, so giving a value to another secret column in the test
        // data changes the expected number.
        QCOMPARE(masked, 2 * record.MainTable.rowCount());
    }

    void exportScreenFromThePrintBase() {
        const auto rows = typedRows();
        const framework::Report report(QStringLiteral("Vendas"), *rows);
        SalesReport screen;
        // Set inside the second function and checked at the end, so the test cannot pass if the
        // checks on the export screen were never run.
        bool seen = false;
        // The first function opens the screen and does not return while it is open; the second
        // runs on that screen in the meantime.
        QVERIFY(pvtest::whileModal<TF_RelatorioExportarXE>(
            [&] { screen.exportar_relatorio(rows.get(), &report, 5); },
            [&](TF_RelatorioExportarXE& e) {
                seen = true;
                QCOMPARE(e.windowTitle(), QStringLiteral("Exportar"));
                QCOMPARE(e.Q_Registro, rows.get());
                QCOMPARE(e.ppRelatorio, &report);
                // The number 5 is passed through from the call above, which matches the five
                // columns of the rows.
                QCOMPARE(e.NumeroTotalColunas, 5);
                QCOMPARE(e.CB_Formato->currentText(), QStringLiteral("Excel"));
                QStringList items;
                for (int i = 0; i < e.CB_Formato->count(); ++i)
                    items << e.CB_Formato->itemText(i);
                QCOMPARE(items, (QStringList{QStringLiteral("Excel"), QStringLiteral("PDF")}));
                QCOMPARE(e.B_Salvar->text(), QStringLiteral("&Salvar"));
                QCOMPARE(e.B_Salvar->toolTip(), QStringLiteral("Salvar"));
            }));
        QVERIFY(seen);
    }

    void previewPages() {
        parametros::ParametrosRecord record(conn());
        record.openMainTable();
        const framework::Report report(QStringLiteral("Parâmetros"), record.MainTable);
        const int pages = report.pageCount();
        // The steps below type page 3, so the report needs at least that many pages.
        QVERIFY(pages >= 3);
        SalesReport screen;
        QVERIFY(pvtest::whileModal<TCF_PreviewXE>(
            [&] { screen.Preview(report); },
            [&](TCF_PreviewXE& p) {
                QCOMPARE(p.windowTitle(), QStringLiteral("Visualização"));
                QCOMPARE(p.currentPage(), 1);
                QCOMPARE(p.L_Paginas->text(), QStringLiteral("de %1").arg(pages));
                // On the first page there is nothing to go back to, and on the last page, checked
                // further down, nothing to go on to.
                QVERIFY(!p.B_Primeira->isEnabled());
                QVERIFY(!p.B_Anterior->isEnabled());
                QTest::mouseClick(p.B_Proxima, Qt::LeftButton);
                QCOMPARE(p.currentPage(), 2);
                // The page box must follow the buttons, since it also serves as the input for
                // jumping to a page.
                QCOMPARE(p.E_Pagina->Value(), 2.0);
                QTest::mouseClick(p.B_Ultima, Qt::LeftButton);
                QCOMPARE(p.currentPage(), pages);
                QVERIFY(!p.B_Proxima->isEnabled());
                QVERIFY(!p.B_Ultima->isEnabled());
                QTest::mouseClick(p.B_Anterior, Qt::LeftButton);
                QCOMPARE(p.currentPage(), pages - 1);
                QTest::mouseClick(p.B_Primeira, Qt::LeftButton);
                QCOMPARE(p.currentPage(), 1);
                // A page typed in the page box, then Enter.
                p.E_Pagina->setFocus();
                QTRY_VERIFY(p.E_Pagina->hasFocus());
                // The test selects nothing beforehand. The box holds 1, so page 3 is reached only
                // if the digit replaces it instead of being added to it.
                QTest::keyClicks(p.E_Pagina, QStringLiteral("3"));
                QTest::keyClick(p.E_Pagina, Qt::Key_Return);
                QCOMPARE(p.currentPage(), 3);
                // A page outside the report is not taken and the box keeps the focus.
                QTest::keyClicks(p.E_Pagina, QString::number(pages + 1));
                // With 12 pages this would ask for page 13: the preview stays on 3, and Tab cannot
                // leave the box until a valid page is typed.
                QTest::keyClick(p.E_Pagina, Qt::Key_Return);
                QCOMPARE(p.currentPage(), 3);
                QTest::keyClick(p.E_Pagina, Qt::Key_Tab);
                QTRY_VERIFY(p.E_Pagina->hasFocus());
                QTest::keyClicks(p.E_Pagina, QStringLiteral("2"));
                QTest::keyClick(p.E_Pagina, Qt::Key_Return);
                QCOMPARE(p.currentPage(), 2);
                // Printing goes to the printer step.
                QTest::mouseClick(p.B_Imprime, Qt::LeftButton);
                // The recorder from init() counts the call, so no real printer is needed.
                QCOMPARE(m_printed, 1);
            }));
    }

    void previewZoom() {
        const auto rows = typedRows();
        const framework::Report report(QStringLiteral("Vendas"), *rows);
        // Three short rows fit one page, so the zoom is tested on a single image.
        QCOMPARE(report.pageCount(), 1);
        TCF_PreviewXE p(report);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        QStringList items;
        for (int i = 0; i < p.CB_Zoom->count(); ++i)
            items << p.CB_Zoom->itemText(i);
        QCOMPARE(items, (QStringList{QStringLiteral("Largura da Página"), QStringLiteral("Página Inteira"),
                                     QStringLiteral("Tamanho Normal"), QStringLiteral("10%"),
                                     QStringLiteral("25%"), QStringLiteral("50%"), QStringLiteral("75%"),
                                     QStringLiteral("100%"), QStringLiteral("150%")}));
        // Pixels per point at 100 percent: a point is 1/72 inch, so a screen of 96 dots per inch
        // gives 1.33, and 50 percent gives 0.67.
        const double screen = p.logicalDpiX() / 72.0;
        const QSizeF page = report.pageSizePoints();
        const auto imageWidth = [&] { return p.PageView->pixmap().width(); };
        p.CB_Zoom->setCurrentText(QStringLiteral("50%"));
        QCOMPARE(p.currentScale(), screen * 0.5);
        // The image has whole pixels, so the expected width is rounded once, after all factors are
        // multiplied.
        QCOMPARE(imageWidth(), qRound(page.width() * screen * 0.5));
        p.CB_Zoom->setCurrentText(QStringLiteral("Tamanho Normal"));
        QCOMPARE(p.currentScale(), screen);
        p.CB_Zoom->setCurrentText(QStringLiteral("150%"));
        QCOMPARE(imageWidth(), qRound(page.width() * screen * 1.5));
        // The fitted zooms fit the page into the visible area.
        const QSize room = p.ScrollBox->maximumViewportSize();
        // The room was measured with maximumViewportSize(), which leaves scroll bars out. The
        // large image of 150 percent may still show them at that moment, and the plain viewport
        // size would then be too small.
        p.CB_Zoom->setCurrentText(QStringLiteral("Página Inteira"));
        QVERIFY(p.PageView->pixmap().width() <= room.width());
        QVERIFY(p.PageView->pixmap().height() <= room.height());
        p.CB_Zoom->setCurrentText(QStringLiteral("Largura da Página"));
        QVERIFY(p.PageView->pixmap().width() <= room.width());
        // The lower bound rejects an image that fits merely because it is tiny: in a room of 1000
        // pixels it must be wider than 800 and at most 1000.
        QVERIFY(p.PageView->pixmap().width() > room.width() * 0.8);
    }
};

QTEST_MAIN(TestExport)
#include "test_export.moc"
