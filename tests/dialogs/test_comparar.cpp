// "Comparar Empresas" opened from the list screen's "Co&mparar", against the fixture database: the
// companies it compares, the settings it shows under their tabs, secrets, the same company twice,
// a company gone meanwhile, the export read back from the file, and when the button is offered.
#include "db/Query.h"
#include "dialogs/TF_ParametrosVendaComparar.h"
#include "editor/TF_ParametrosVenda.h"
#include "framework/DesktopServices.h"
#include "framework/RelatorioExportar.h"
#include "host/EntryPoints.h"
#include "parametros/ParametrosCatalog.h"
#include "support/ComparisonFixture.h"
#include "support/ModalScreen.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// Gives the first column of the first row as text, or a null QString when the query finds no row.
// A caller cannot tell a missing row from an empty text.
QString scalar(db::Connection& c, const QString& sql) {
    db::Query q(c);
    q.add(sql);
    q.open();
    return q.isEmpty() ? QString() : q.value(0).toString();
}

// A row of the tree as a person reads it: heading, caption, column, both values, marked or not.
struct Row {
    QString heading, caption, column, a, b;
    bool marked = false;
    // Memberwise equality takes in the mark and the heading, so a QCOMPARE of two row lists checks
    // order, grouping and highlighting along with the values.
    bool operator==(const Row&) const = default;
};

// Flattens the two-level tree: top-level items are headings, their children are settings. Each
// child repeats its heading's text, and a heading without children gives no row; use headings() to
// see those too.
QList<Row> shownRows(const QTreeWidget& tree) {
    QList<Row> rows;
    for (int h = 0; h < tree.topLevelItemCount(); ++h) {
        const QTreeWidgetItem* heading = tree.topLevelItem(h);
        for (int i = 0; i < heading->childCount(); ++i) {
            const QTreeWidgetItem* item = heading->child(i);
            // The mark is read from the background of column 2 alone. An item without a brush of
            // its own reports Qt::NoBrush, so a brush with any other style counts as marked,
            // whatever its colour.
            rows << Row{heading->text(0), item->text(0), item->text(1),
                        item->text(2),    item->text(3), item->background(2).style() != Qt::NoBrush};
        }
    }
    return rows;
}

// Heading texts in tree order, so a comparison also fixes the order of the tabs.
QStringList headings(const QTreeWidget& tree) {
    QStringList out;
    for (int h = 0; h < tree.topLevelItemCount(); ++h)
        out << tree.topLevelItem(h)->text(0);
    return out;
}

// Runs the external "unzip" command, which must be on the PATH; "-p" sends the member's bytes to
// standard output. A failed start, a run over 20 seconds or a non-zero exit code all give an empty
// array, so callers that look for the absence of something must first check that bytes came back.
QByteArray unzip(const QString& archive, const QString& member) {
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), archive, member});
    // The exit code means something only once the process has finished, so the wait is tested
    // first.
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return {};
    return p.readAllStandardOutput();
}

// The first sheet's text cells as rows of texts (shared strings resolved, empty cells as "").
QList<QStringList> readSheet(const QString& file) {
    // Cells of type "s" hold an index into this list, so every "si" element must be appended in
    // file order, empty ones included; skipping one would shift all later texts.
    QStringList shared;
    {
        QXmlStreamReader x(unzip(file, QStringLiteral("xl/sharedStrings.xml")));
        QString current;
        while (!x.atEnd()) {
            x.readNext();
            // One "si" may hold several "t" runs, so the text is gathered across them and stored
            // only at the closing "si". readElementText() also consumes the closing "t".
            if (x.isStartElement() && x.name() == u"si")
                current.clear();
            else if (x.isStartElement() && x.name() == u"t")
                current += x.readElementText();
            else if (x.isEndElement() && x.name() == u"si")
                shared << current;
        }
    }
    QList<QStringList> rows;
    // If the member could not be extracted, the reader meets empty input, reports an error and
    // atEnd() turns true, so the result is an empty list and the loop still ends.
    QXmlStreamReader x(unzip(file, QStringLiteral("xl/worksheets/sheet1.xml")));
    int column = 0;
    QString type;
    while (!x.atEnd()) {
        x.readNext();
        // Rows are added in file order and their own number is not read, so a row number left out
        // of the sheet would not show up as a blank row here.
        if (x.isStartElement() && x.name() == u"row") {
            rows.append(QStringList());
        } else if (x.isStartElement() && x.name() == u"c") {
            const QString ref = x.attributes().value(QLatin1String("r")).toString();
            column = 0;
            // Turns the letters of a cell reference into a column number, base 26 with A as 1,
            // stopping at the first digit. "F2" gives 6; "AB7" gives 1 * 26 + 2 = 28. The
            // decrement after the loop makes them the zero-based 5 and 27.
            for (const QChar ch : ref) {
                if (!ch.isLetter())
                    break;
                column = column * 26 + (ch.unicode() - 'A' + 1);
            }
            --column;
            type = x.attributes().value(QLatin1String("t")).toString();
        } else if (x.isStartElement() && x.name() == u"v" && !rows.isEmpty()) {
            const QString v = x.readElementText();
            QStringList& row = rows.last();
            // Cells without a value leave no entry, so the gap is filled up to the current column:
            // with only A read (size 1) and D next (column 3), three empty texts are added and
            // row[3] exists. Nothing fills the end of a row, so one whose last cells are empty
            // comes back short.
            while (row.size() <= column)
                row << QString();
            // For type "s" the value is an index into the shared texts, and value() gives an empty
            // string if it is out of range; for other types it is the cell's own content.
            row[column] = type == u"s" ? shared.value(v.toInt()) : v;
        }
    }
    return rows;
}

} // namespace

// Each test gets its own database, session and temporary folder from init(). Most then change the
// data, open the list and the comparison through fromTheList(), and check the dialog inside a
// script that runs while it is open. Message boxes are answered and recorded by a MessageScript,
// which the tests inspect once the dialog has closed.
class TestComparar : public QObject {
    Q_OBJECT
    std::unique_ptr<pvtest::TestDatabase> m_db;
    // Owns the session; Global_Library only points to it, so the two must change together, as
    // login() and cleanup() do.
    std::unique_ptr<TGlobal_Library> m_session;
    std::unique_ptr<QTemporaryDir> m_dir;

    // Replaces the current session. The global pointer is cleared first because the assignment to
    // m_session destroys the previous session, and the pointer would otherwise refer to a dead
    // object meanwhile.
    void login(const char* user, int company) {
        Global_Library = nullptr;
        m_session = m_db->session(QString::fromLatin1(user), company);
        Global_Library = m_session.get();
    }
    // The reference belongs to the current session and dies with it: call conn() again after
    // login() and do not keep the old result.
    db::Connection& conn() { return m_session->DBXConnection; }

    // The rows expected after makeSixDifferences() with company 2 as A and 3 as B, in display
    // order. Swapping the companies would swap the two values of each row.
    QList<Row> sixDifferencesShown() {
        // Builds the "code - name" text shown for a carrier. The name is read from the database,
        // so the expectation does not depend on the names the fixture holds.
        const auto carrier = [this](int n) {
            return QString::number(n) + QStringLiteral(" - ") +
                   scalar(conn(), QStringLiteral("SELECT RAZAO_SOCIAL FROM VORDA_VEN.TRANSPORTADORA WHERE "
                                                 "SEQUENCIAL_TRANSPORTADORA = %1")
                                      .arg(n));
        };
        const QString general = QStringLiteral("Parâmetros Gerais");
        // Two rows need care: the observation is empty on the B side, and the password shows the
        // same mask on both sides yet is marked, since the difference lies in the stored values
        // and not in the shown texts.
        return {
            {general, QStringLiteral("Transportadora"), QStringLiteral("SEQUENCIAL_TRANSPORTADORA"),
             carrier(1), carrier(2), true},
            {general, QStringLiteral("Verifica Peso Mínimo na Expedição"),
             QStringLiteral("UTILIZA_PESO_MINIMO"), QStringLiteral("Não"), QStringLiteral("Sim"), true},
            {general, QStringLiteral("Condição Desconto"), QStringLiteral("CONDICAO_DESCONTO"),
             QStringLiteral("Por Cliente"), QStringLiteral("Detalhado"), true},
            {QStringLiteral("Pedido › Campanha Venda"), QStringLiteral("Link Base Campanha Venda"),
             QStringLiteral("LINK_BASE_CAMPANHA_VENDA"), QStringLiteral("http://campanha/a"),
             QStringLiteral("http://campanha/b"), true},
            {QStringLiteral("Recepção de Produtos › Devolução Entrada Física"), QStringLiteral("Observação"),
             QStringLiteral("OBSERVACAO"), QStringLiteral("Etiquetas bloqueadas na filial"), QString(), true},
            {QStringLiteral("Integração › Sistema de Roteirização"), QStringLiteral("Senha WebService"),
             QStringLiteral("SENHA_WS_VISILOG"), QStringLiteral("********"), QStringLiteral("********"),
             true},
        };
    }

    // Opens the comparison from the list, with `company` the list's current row, and plays `script`.
    bool fromTheList(int company, const std::function<void(TF_ParametrosVendaComparar&)>& script) {
        // Returns false if the company is not in the list, if the button is disabled or if no
        // comparison opens, so callers wrap it in QVERIFY. The list is local and lives until the
        // dialog has closed.
        TF_ParametrosVenda list(conn());
        list.show();
        if (!list.MainTableSet().locate(QStringLiteral("CODIGO_EMPRESA"), company))
            return false;
        // A disabled button ignores mouse clicks, so without this check the wait for the dialog
        // would be pointless.
        if (!list.btnComparar->isEnabled())
            return false;
        return pvtest::whileModal<TF_ParametrosVendaComparar>(
            [&] { QTest::mouseClick(list.btnComparar, Qt::LeftButton); }, script);
    }

    // "&Exportar" into `file` through the export screen; the offer to open the sheet is declined.
    void exportTo(TF_ParametrosVendaComparar& d, const QString& file, QStringList* formats) {
        // Called from within a comparison script, so this is a second modal screen on top of the
        // first. A failing QVERIFY leaves only this function; the calling script goes on, although
        // the test is already recorded as failed.
        QVERIFY(pvtest::whileModal<TF_RelatorioExportarXE>(
            [&] { QTest::mouseClick(d.B_Exportar, Qt::LeftButton); },
            [&](TF_RelatorioExportarXE& e) {
                for (int i = 0; i < e.CB_Formato->count(); ++i)
                    *formats << e.CB_Formato->itemText(i);
                // The suggested file name carries both company codes, which ties this helper to
                // the pair 2 and 3, that is, to callers that open the list on company 2.
                QVERIFY(e.E_Caminho->text().endsWith(QLatin1String("comparacao-empresas-2-3.xlsx")));
                // Replaces the suggested path, so the sheet goes where the test wants it.
                e.E_Caminho->setText(file);
                QTest::mouseClick(e.B_Salvar, Qt::LeftButton);
            }));
    }

private slots:
    // Qt Test runs this before every test function and again for every data row, so changes made
    // to the database by one case do not reach the next.
    void init() {
        m_db = std::make_unique<pvtest::TestDatabase>();
        m_dir = std::make_unique<QTemporaryDir>();
        login(hostdb::kDemoAdmin, 1);
        // A stub that reports success, so no test can start a desktop program for an exported
        // file.
        framework::setFileOpener([](const QUrl&) { return true; });
    }
    void cleanup() {
        framework::setFileOpener({});
        // The order matters: first the global pointer, then the session it points to, then the
        // database that session was made from.
        Global_Library = nullptr;
        m_session.reset();
        m_db.reset();
        m_dir.reset();
    }

    // From company 2 of the list: 2 against the next one, 3; only the six differences, under their
    // tabs; "Todas" shows every setting with the same six marked; a password never shows.
    void differencesFromTheList() {
        pvtest::makeSixDifferences(conn());
        pvtest::MessageScript messages;
        const QList<Row> expected = sixDifferencesShown();
        // Every stored column but the company code, and the observation.
        const int settings = int(parametros::ParametrosCatalog::instance().stored().size());
        // Set at the start of the script, to prove that the checks inside it were reached.
        bool ran = false;
        // QCOMPARE and QVERIFY return from the function they stand in, here the lambda. After a
        // failure the rest of the script is skipped, but the code after fromTheList() still runs.
        QVERIFY(fromTheList(2, [&](TF_ParametrosVendaComparar& d) {
            ran = true;
            QCOMPARE(d.windowTitle(), QStringLiteral("Comparar Empresas"));
            QVERIFY(d.isModal());
            QCOMPARE(d.companyA(), 2);
            QCOMPARE(d.companyB(), 3);
            const QString name2 =
                scalar(conn(),
                       QStringLiteral("SELECT RAZAO_SOCIAL FROM VORDA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 2"));
            QCOMPARE(d.CB_EmpresaA->currentText(), QStringLiteral("2 - ") + name2);
            // Both boxes list all five companies, including the one chosen on the other side;
            // choosingCompanies() relies on that to pick the same company twice.
            QCOMPARE(d.CB_EmpresaA->count(), 5);
            QCOMPARE(d.CB_EmpresaB->count(), 5);
            QVERIFY(d.RB_Diferencas->isChecked());
            QCOMPARE(d.TV_Comparacao->headerItem()->text(0), QStringLiteral("Configuração"));
            QCOMPARE(d.TV_Comparacao->headerItem()->text(1), QStringLiteral("Coluna"));
            QCOMPARE(shownRows(*d.TV_Comparacao), expected);
            QCOMPARE(
                headings(*d.TV_Comparacao),
                (QStringList{QStringLiteral("Parâmetros Gerais"), QStringLiteral("Pedido › Campanha Venda"),
                             QStringLiteral("Recepção de Produtos › Devolução Entrada Física"),
                             QStringLiteral("Integração › Sistema de Roteirização")}));
            QCOMPARE(d.L_Resumo->text(), QStringLiteral("6 configurações diferentes"));

            QTest::mouseClick(d.RB_Todas, Qt::LeftButton);
            QVERIFY(d.RB_Todas->isChecked());
            const QList<Row> all = shownRows(*d.TV_Comparacao);
            QCOMPARE(all.size(), settings);
            QList<Row> marked;
            for (const Row& r : all) {
                // Only one direction is checked: unmarked rows must show equal texts. The reverse
                // does not hold, because the marked password row shows the same mask twice.
                if (r.marked)
                    marked << r;
                else
                    QCOMPARE(r.a, r.b);
                QVERIFY2(!r.a.contains(QLatin1String("segredo")) && !r.b.contains(QLatin1String("segredo")),
                         qPrintable(r.column));
            }
            // The marked rows, taken in order from the full view, must equal the filtered view, so
            // both views sort and group alike.
            QCOMPARE(marked, expected);
            // Settings that belong to no tab come under this heading, after all the others. It is
            // missing from the filtered view because none of the six differences falls there.
            QCOMPARE(headings(*d.TV_Comparacao).constLast(), QStringLiteral("(sem aba)"));
            QCOMPARE(d.L_Resumo->text(), QStringLiteral("6 configurações diferentes"));

            QTest::mouseClick(d.RB_Diferencas, Qt::LeftButton);
            QCOMPARE(shownRows(*d.TV_Comparacao), expected);
        }));
        QVERIFY(ran);
        QVERIFY(messages->shown.isEmpty());
    }

    // A is the list's current row, B the next one, or the one before when A is the last row.
    void defaultCompanies_data() {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        // Columns are the list's current company, then the expected A and B. From row 1 the next
        // is 2; from row 5 there is no next, so B falls back to 4.
        QTest::newRow("first row") << 1 << 1 << 2;
        QTest::newRow("middle row") << 3 << 3 << 4;
        QTest::newRow("last row") << 5 << 5 << 4;
    }
    void defaultCompanies() {
        QFETCH(int, current);
        QFETCH(int, a);
        QFETCH(int, b);
        pvtest::MessageScript messages;
        QVERIFY(fromTheList(current, [&](TF_ParametrosVendaComparar& d) {
            QCOMPARE(d.companyA(), a);
            QCOMPARE(d.companyB(), b);
            QCOMPARE(d.TV_Comparacao->headerItem()->text(2), QStringLiteral("Empresa %1").arg(a));
            QCOMPARE(d.TV_Comparacao->headerItem()->text(3), QStringLiteral("Empresa %1").arg(b));
            QVERIFY(d.minimumSize() != d.maximumSize()); // resizable
        }));
        QVERIFY(messages->shown.isEmpty());
    }

    // Choosing the same company for B: nothing differs, said plainly; "Todas" shows equal values.
    // Choosing another company reads it: one difference left.
    void choosingCompanies() {
        pvtest::makeSixDifferences(conn());
        pvtest::MessageScript messages;
        QVERIFY(fromTheList(3, [&](TF_ParametrosVendaComparar& d) {
            QCOMPARE(d.companyA(), 3);
            QCOMPARE(d.companyB(), 4);
            QVERIFY(d.TV_Comparacao->topLevelItemCount() > 0);

            // The boxes carry the company code as item data, so findData(3) looks for company 3
            // and not for the third entry. The new comparison is checked on the next lines without
            // running the event loop, so it must be finished when setCurrentIndex() returns.
            d.CB_EmpresaB->setCurrentIndex(d.CB_EmpresaB->findData(3));
            QCOMPARE(d.companyB(), 3);
            // Headings without differing settings must disappear too, so the tree is completely
            // empty.
            QCOMPARE(d.TV_Comparacao->topLevelItemCount(), 0);
            QCOMPARE(d.L_Resumo->text(),
                     QStringLiteral(
                         "A mesma empresa foi escolhida duas vezes: todas as configurações são iguais."));
            d.RB_Todas->click();
            const QList<Row> all = shownRows(*d.TV_Comparacao);
            QVERIFY(!all.isEmpty());
            for (const Row& r : all) {
                QVERIFY2(!r.marked, qPrintable(r.column));
                QCOMPARE(r.a, r.b);
            }
            // Back to the filtered view, so that the row count checked below counts differences
            // and not all settings.
            d.RB_Diferencas->click();

            // Company 2 changed meanwhile, made like 3 but for its observation: the choice reads it again.
            pvtest::copyParametersRow(conn(), 3, 2);
            conn().execute(QStringLiteral(
                "UPDATE VORDA_VEN.PARAMETROS SET OBSERVACAO = 'Nova observação' WHERE CODIGO_EMPRESA = 2"));
            // B is still company 3 from the earlier choice, so this compares 2 with 3: equal after
            // the copy except for the observation just written.
            d.CB_EmpresaA->setCurrentIndex(d.CB_EmpresaA->findData(2));
            const QList<Row> rows = shownRows(*d.TV_Comparacao);
            QCOMPARE(rows.size(), 1);
            QCOMPARE(rows[0].column, QStringLiteral("OBSERVACAO"));
            QCOMPARE(rows[0].a, QStringLiteral("Nova observação"));
            QCOMPARE(rows[0].b, QString());
            // The summary uses the singular for one difference; the plural form is checked in
            // differencesFromTheList().
            QCOMPARE(d.L_Resumo->text(), QStringLiteral("1 configuração diferente"));
        }));
        QVERIFY(messages->shown.isEmpty());
    }

    // A company whose row went away after the list was read: the error is shown and no values stay
    // on screen under its name.
    void companyGoneMeanwhile() {
        pvtest::MessageScript messages;
        QVERIFY(fromTheList(1, [&](TF_ParametrosVendaComparar& d) {
            // Shows that the tree had content before, so finding it empty later proves it was
            // cleared.
            QVERIFY(d.TV_Comparacao->topLevelItemCount() > 0);
            // Deleted after the list and the dialog were filled, so company 5 can still be chosen
            // although its row is gone.
            conn().execute(QStringLiteral("DELETE FROM VORDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 5"));
            d.CB_EmpresaB->setCurrentIndex(d.CB_EmpresaB->findData(5));
            QCOMPARE(d.TV_Comparacao->topLevelItemCount(), 0);
            // The summary must be blank as well: a text about zero differences would pass the
            // failed reading off as equal companies.
            QCOMPARE(d.L_Resumo->text(), QString());
        }));
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].kind, host::MessageKind::Error);
        QCOMPARE(messages->shown[0].text,
                 QStringLiteral("A empresa 5 não tem parâmetros de vendas cadastrados."));
    }

    // "&Exportar" writes what is shown: headings, then one row per shown setting, read back from the file.
    void exportWritesWhatIsShown_data() {
        QTest::addColumn<bool>("all");
        QTest::newRow("only differences") << false;
        QTest::newRow("every setting") << true;
    }
    void exportWritesWhatIsShown() {
        QFETCH(bool, all);
        pvtest::makeSixDifferences(conn());
        pvtest::MessageScript messages;
        // Answers the one question a successful export asks, whether to open the sheet.
        messages->answers = {host::MessageAnswer::No};
        const QString file = m_dir->filePath(QStringLiteral("comparacao.xlsx"));
        QList<Row> shown;
        QStringList formats;
        QString headerA, headerB;
        QVERIFY(fromTheList(2, [&](TF_ParametrosVendaComparar& d) {
            if (all)
                d.RB_Todas->click();
            // What is shown is copied while the dialog is open, since it can no longer be read
            // once fromTheList() returns.
            shown = shownRows(*d.TV_Comparacao);
            headerA = d.CB_EmpresaA->currentText();
            headerB = d.CB_EmpresaB->currentText();
            exportTo(d, file, &formats);
        }));
        QCOMPARE(formats, QStringList{QStringLiteral("Excel")});
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].text,
                 QStringLiteral("Exportação concluída! \r\nDeseja visualizar a planilha?"));

        const QList<QStringList> sheet = readSheet(file);
        // One extra row for the column titles. Tab headings take no row of their own; they are
        // repeated in the first column.
        QCOMPARE(sheet.size(), shown.size() + 1);
        QCOMPARE(sheet[0],
                 (QStringList{QStringLiteral("Aba"), QStringLiteral("Configuração"), QStringLiteral("Coluna"),
                              headerA, headerB, QStringLiteral("Diferente")}));
        // Fixes the expected number of rows independently of the sheet; otherwise an empty view
        // exported as an empty sheet would pass.
        QVERIFY(shown.size() == (all ? int(parametros::ParametrosCatalog::instance().stored().size()) : 6));
        for (int i = 0; i < shown.size(); ++i) {
            const Row& r = shown[i];
            QStringList expected{r.heading, r.caption,
                                 r.column,  r.a,
                                 r.b,       r.marked ? QStringLiteral("Sim") : QStringLiteral("Não")};
            QStringList got = sheet[i + 1];
            // readSheet() returns short rows when the last cells have no value, so they are padded
            // to the six expected columns before comparing.
            while (got.size() < expected.size())
                got << QString();
            QCOMPARE(got, expected);
        }
        // Searches the raw XML of both parts and not just the parsed cells, so a password stored
        // outside a cell value would be found too. The check for empty bytes comes first because a
        // failed unzip() would make the search pass with nothing to look at.
        const QByteArray bytes = unzip(file, QStringLiteral("xl/sharedStrings.xml")) +
                                 unzip(file, QStringLiteral("xl/worksheets/sheet1.xml"));
        QVERIFY(!bytes.isEmpty());
        QVERIFY(!bytes.contains("segredo"));
    }

    // A folder that is not there: the export's error, no file, the comparison still shown.
    void exportIntoMissingFolder() {
        pvtest::makeSixDifferences(conn());
        pvtest::MessageScript messages;
        // The subfolder is never created, so the file cannot be opened for writing.
        const QString file = m_dir->filePath(QStringLiteral("sem-pasta/comparacao.xlsx"));
        QStringList formats;
        QVERIFY(fromTheList(2, [&](TF_ParametrosVendaComparar& d) {
            exportTo(d, file, &formats);
            QCOMPARE(shownRows(*d.TV_Comparacao), sixDifferencesShown());
        }));
        // Exactly one message: after the error there must be no offer to open the sheet, and no
        // answer is queued for one.
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].text,
                 QStringLiteral(
                     "Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou "
                     "OpenOffice."));
        QVERIFY(!QFileInfo::exists(file));
    }

    // Offered while the list holds two companies or more; it follows the list when read again.
    void buttonNeedsTwoCompanies_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("company");
        QTest::addColumn<QString>("kept"); // the rows left in the table
        QTest::addColumn<bool>("enabled");
        QTest::newRow("five companies")
            << QString::fromLatin1(hostdb::kDemoAdmin) << 1 << "1,2,3,4,5" << true;
        QTest::newRow("two companies") << QString::fromLatin1(hostdb::kDemoAdmin) << 1 << "1,4" << true;
        QTest::newRow("one company") << QString::fromLatin1(hostdb::kDemoAdmin) << 1 << "4" << false;
        // No company has code 0 in this data, so NOT IN (0) empties the table while the SQL stays
        // valid; an empty text would give NOT IN (), a syntax error.
        QTest::newRow("none") << QString::fromLatin1(hostdb::kDemoAdmin) << 1 << "0" << false;
        QTest::newRow("restricted user sees two")
            << QString::fromLatin1(hostdb::kDemoRestricted) << 2 << "1,2,3,4,5" << true;
        // Same user as above, with only company 2 removed: the list drops from two companies to
        // one, so what counts is the rows the user may see and not those in the table.
        QTest::newRow("restricted user sees one")
            << QString::fromLatin1(hostdb::kDemoRestricted) << 2 << "1,3,4,5" << false;
    }
    void buttonNeedsTwoCompanies() {
        QFETCH(QString, user);
        QFETCH(int, company);
        QFETCH(QString, kept);
        QFETCH(bool, enabled);
        // Runs on the administrator's session from init(), before login() replaces it; the list
        // below is then built on the new session's connection.
        conn().execute(
            QStringLiteral("DELETE FROM VORDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA NOT IN (%1)").arg(kept));
        login(qPrintable(user), company);
        pvtest::MessageScript messages;
        TF_ParametrosVenda list(conn());
        list.show();
        QCOMPARE(list.btnComparar->objectName(), QStringLiteral("btnComparar"));
        QCOMPARE(list.btnComparar->text(), QStringLiteral("Co&mparar"));
        QVERIFY(list.btnComparar->isVisible());
        QCOMPARE(list.btnComparar->isEnabled(), enabled);
        // A disabled button opens nothing, even when asked directly.
        bool opened = false;
        // An opened dialog blocks btnCompararClick() in its own event loop, so the timer has to be
        // running beforehand to note the dialog and close it from inside. The timer is declared
        // after the flag it sets and is therefore destroyed before it.
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            // The cast gives null when no modal window is active or it is of another class, so the
            // timer simply tries again at the next tick.
            if (auto* d = qobject_cast<TF_ParametrosVendaComparar*>(QApplication::activeModalWidget())) {
                opened = true;
                d->close();
            }
        });
        watch.start(20);
        // Calls the handler directly, past the button's disabled state, so the handler itself must
        // refuse when there are fewer than two companies.
        list.btnCompararClick();
        QCOMPARE(opened, enabled);
        // Read again with one company fewer (or one more) the list offers it accordingly.
        if (enabled) {
            // Keeps only the company of the list's current row. The list still holds its old rows
            // until btnLocalizaClick() reads them again, and only then is the button expected to
            // turn off.
            conn().execute(QStringLiteral("DELETE FROM VORDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA <> %1")
                               .arg(list.MainTableSet().value(QStringLiteral("CODIGO_EMPRESA")).toInt()));
            list.btnLocalizaClick();
            QVERIFY(!list.btnComparar->isEnabled());
        }
        QVERIFY(messages->shown.isEmpty());
    }
};

// Supplies main() with a QApplication and runs the private slots. The moc file is included below
// because a Q_OBJECT class defined in a .cpp needs its generated code in the same translation
// unit.
QTEST_MAIN(TestComparar)
#include "test_comparar.moc"
