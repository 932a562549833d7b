// The screens' data paths: list open, editor open (existing and new row), the comparison of two
// companies, and "&Grava" — unchanged, with a changed value, and switching on all six scheduled
// routines. The limit is the statements the engine ran for the operation, replayed alone through the
// bare SQLite C API.
#include "ScreenBench.h"
#include "Bench.h"
#include "db/EmbeddedDriver.h"
#include "db/Query.h"
#include "dialogs/TF_ParametrosVendaComparar.h"
#include "editor/EditorTabs.h"
#include "editor/TF_ParametrosVenda.h"
#include "editor/TF_ParametrosVendaDetalhe.h"
#include "editor/TabDataEntrega.h"
#include "editor/tools/EditorTools.h"
#include "framework/BoundWidgets.h"
#include "framework/PropertyGrid.h"
#include "framework/SearchPicker.h"
#include "hostdb/EmbeddedDatabase.h"
#include "parametros/ParametrosCatalog.h"
#include "parametros/SettingIndex.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QSet>
#include <QToolButton>
#include <QTreeView>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <sqlite3.h>
#include <stdexcept>

namespace bench {

namespace {

// A change of the schema made as the database's owner (DDL is not a user's right), in SQLite's SQL.
void asDatabaseOwner(db::Connection& c, const char* sqliteSql) {
    // The statement goes to the raw SQLite handle and not through Connection::execute, so callers
    // name tables without the schema prefix used elsewhere here. A connection on another kind of
    // driver makes the cast give null, which ends in the exception below.
    auto* driver = dynamic_cast<db::EmbeddedDriver*>(c.driver());
    if (!driver || !driver->database() ||
        sqlite3_exec(driver->database()->handle(), sqliteSql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("could not run as the database owner: ") + sqliteSql);
}

// The company whose row the editor scenarios open. The UPDATE statements that prepare a scenario
// must address the same one, or the editor would open on a row without those settings.
constexpr int kCompany = 2;

// 100 rows of the record for a property grid, of the kinds the catalogue gives its columns.
std::vector<framework::PropertyRowDefinition> hundredRows() {
    // Takes catalogue columns in their order until 100 are found. The result is shorter when the
    // catalogue has fewer columns of the kinds handled below.
    std::vector<framework::PropertyRowDefinition> rows;
    for (const auto& c : parametros::ParametrosCatalog::instance().stored()) {
        if (rows.size() == 100)
            break;
        // Only the first control and the first caption of a column decide its row. A column
        // without controls gets an empty kind, which matches no branch and is skipped.
        const QString kind = c.controls.value(0);
        framework::PropertyRowDefinition r{.caption = c.captions.value(0), .column = c.name};
        if (kind == QLatin1String("switch") || kind == QLatin1String("check")) {
            r.editor = framework::PropertyEditor::Toggle;
        } else if (kind == QLatin1String("radio") && !c.choices.empty()) {
            // A radio column without choices does not come here; it matches none of the later
            // kinds either and is left out, so a radio row always has items to draw.
            r.editor = framework::PropertyEditor::Radio;
            for (const auto& choice : c.choices)
                r.items.push_back({choice.caption, choice.value});
        } else if (kind == QLatin1String("number")) {
            r.editor = framework::PropertyEditor::Number;
            r.displayFormat = QStringLiteral(",0.00");
        } else if (kind == QLatin1String("edit") && c.recordSet == QLatin1String("MainTable") &&
                   c.boundTo.isEmpty()) {
            r.editor = framework::PropertyEditor::Text;
        } else {
            // A skipped column does not count towards the 100.
            continue;
        }
        rows.push_back(std::move(r));
    }
    return rows;
}

// Every page of "Faturamento", inner tabs included.
QStringList invoicingPages() {
    // Shared by the first-show scenario and the one that goes through the inner tabs again, so
    // both visit the same pages in the same order.
    return {QStringLiteral("TS_SeriesNotas"),
            QStringLiteral("TS_CancelamentoNota"),
            QStringLiteral("TS_ArquivoExpedicao"),
            QStringLiteral("TS_NFeGeral"),
            QStringLiteral("TS_NFeContingencia"),
            QStringLiteral("TS_NFeDownloadXml"),
            QStringLiteral("TS_Fundeinfra"),
            QStringLiteral("TS_ImportacaoNotaSaida"),
            QStringLiteral("TS_DadosAdicionaisDanfe"),
            QStringLiteral("TS_VolumePorProduto"),
            QStringLiteral("TS_ObservacoesNota"),
            QStringLiteral("TS_FreteFaturamentoGeral"),
            QStringLiteral("TS_Modalidade")};
}

// Time the connection spent in its statements since the log was cleared.
double statementMs(const db::Connection& c) {
    // Covers whatever the log holds, so the caller must clear it just before the work. Entries of
    // 1,500,000 ns and 500,000 ns give 2.0 ms.
    qint64 ns = 0;
    for (const db::StatementLogEntry& e : c.statementLog())
        ns += e.elapsedNs;
    return double(ns) / 1e6;
}

// The reads and writes of an operation, bound values included; transaction control left out.
QStringList dataStatements(const QStringList& sqlite) {
    // Used only for finding repeated statements: an operation may open several savepoints with the
    // same text, which would otherwise be reported as repeats. The replay gets the unfiltered
    // list. The prefixes are compared with their case, at the very start of the text.
    QStringList out;
    for (const QString& s : sqlite)
        if (!s.startsWith(QLatin1String("SAVEPOINT")) && !s.startsWith(QLatin1String("RELEASE")) &&
            !s.startsWith(QLatin1String("ROLLBACK")) && !s.startsWith(QLatin1String("BEGIN")) &&
            !s.startsWith(QLatin1String("COMMIT")))
            out << s;
    return out;
}

// One timed operation: its median, round trips and statements of one run, and the replay floor.
struct Operation {
    // PV_BENCH_ONLY is matched against this name, as a case-sensitive part of it.
    QString name;
    std::function<void()> prepare; // untimed, before each run
    std::function<void()> work;    // timed
    std::function<void()> after;   // untimed, after each run
    // Untimed, before each replay: puts the data back as the captured statements found them, so
    // that, for instance, a captured INSERT does not meet the row it wrote the last time. Left
    // empty where an operation has nothing to put back.
    std::function<void()> resetForReplay;
};

// The result printed, or none when the run leaves the operation out.
std::optional<Result> measure(Fixture& f, const Operation& op, int runs, const QString& scale) {
    // PV_BENCH_ONLY narrows a run to the operations whose name holds it (for profiling one of them).
    if (const QString only = qEnvironmentVariable("PV_BENCH_ONLY");
        !only.isEmpty() && !op.name.contains(only))
        return std::nullopt;
    db::Connection& c = f.conn();
    std::vector<double> times;
    std::vector<double> inStatements;
    QStringList sqlite;
    qint64 trips = 0;
    // One capture serves all the runs of the operation; it is switched on only around the timed
    // work, so what prepare and after execute is never replayed.
    StatementCapture capture(f.engine->handle());
    for (int r = 0; r < runs + 1; ++r) { // the first run warms the caches and is not counted
        if (op.prepare)
            op.prepare();
        // Cleared after prepare, so the statements that set the scene do not count as the
        // operation's. The round-trip counter is not reset but read before and after, and the
        // difference taken.
        c.clearStatementLog();
        const qint64 before = c.roundTrips();
        capture.start();
        QElapsedTimer t;
        // The clock starts after the capture is switched on and is read before it is switched off,
        // so neither call is timed; recording the statements as they run is.
        t.start();
        op.work();
        const double ms = double(t.nsecsElapsed()) / 1e6;
        // Overwritten by each run, so after the loop it holds the statements of the last run
        // alone. A resetForReplay must therefore restore the state from before the last run, not
        // from before the first.
        sqlite = capture.stop();
        if (r == runs && qEnvironmentVariableIsSet("PV_BENCH_TRACE"))
            for (const db::StatementLogEntry& e : c.statementLog())
                std::fprintf(stderr, "  %8.3f ms  %s\n", double(e.elapsedNs) / 1e6,
                             qUtf8Printable(e.sql.simplified().left(150)));
        // The log and the counter are read before after runs, which keeps the cost of closing a
        // screen out of the figures. With three counted runs of 12, 12 and 15 trips the result
        // shows 39 / 3 = 13.
        if (r > 0) {
            times.push_back(ms);
            inStatements.push_back(statementMs(c));
            trips += c.roundTrips() - before;
        }
        if (op.after)
            op.after();
    }
    Result res;
    res.name = op.name;
    res.scale = scale;
    res.medianMs = median(times);
    res.roundTrips = double(trips) / runs;
    // An operation that ran no statement, such as a mere repaint, has nothing to replay and gets a
    // limit of 0.
    res.limitMs = sqlite.isEmpty() ? 0 : replayMedianMs(f.engine->handle(), sqlite, runs, op.resetForReplay);
    res.statementMs = median(inStatements);
    // Bound values are written into the captured texts, so the same query for two different keys
    // is not a repeat; only an identical read or write is. The repeats go to stderr, apart from
    // the printed result.
    const QStringList repeated = repeatedStatements(dataStatements(sqlite));
    res.repeated = int(repeated.size());
    for (const QString& s : repeated)
        std::fprintf(stderr, "pv-bench: %s: issued more than once: %s\n", qUtf8Printable(op.name),
                     qUtf8Printable(s.simplified().left(160)));
    res.print();
    return res;
}

// Clicking the save button returns nothing, so the record set's state is the evidence: a set still
// in edit mode means the save did not go through. Without this check a refused save would be timed
// as a very fast one.
void requireBrowsing(const db::RecordSet& t, const char* what) {
    if (t.isEditing())
        throw std::runtime_error(std::string(what) + ": the save was refused (see the message above)");
}

} // namespace

// All scenarios share one database and run in a fixed order, and some rely on what came before:
// the approval levels, for example, are switched on once and used by the credit tab and again by
// the posting scenario. Moving a block means moving its setup with it.
void screenBenchmarks(int companies, int runs) {
    Fixture f(companies);
    db::Connection& c = f.conn();
    const QString scale = QStringLiteral("%1 companies").arg(companies);

    {
        // Declared outside the lambdas so that one run's list survives the timed part and is
        // destroyed by the untimed one.
        std::unique_ptr<TF_ParametrosVenda> list;
        measure(f,
                {QStringLiteral("list screen open"),
                 {},
                 [&] {
                     list = std::make_unique<TF_ParametrosVenda>(c);
                     list->show();
                     // Layout and paint requests wait in the event queue after show; handling them
                     // here brings them into the measured time.
                     QApplication::processEvents();
                 },
                 [&] { list.reset(); },
                 {}},
                runs, scale);
    }

    // This list stays open to the end of the function. The editors below are built on it, and
    // since it is declared before them it is also destroyed after them.
    TF_ParametrosVenda list(c);
    list.show();
    QApplication::processEvents();
    // The list's own record set. Opening the editor on a row puts this set into edit mode, so
    // edits, cancels and the check after a save all go through it.
    db::RecordSet& t = list.MainTableSet();
    std::unique_ptr<TF_ParametrosVendaDetalhe> editor;
    // Drops a pending edit before the editor goes, so the next run starts from a set that is only
    // browsing. After a successful save nothing is pending and the cancel is skipped.
    const auto closeEditor = [&] {
        if (t.isEditing())
            t.cancel();
        editor.reset();
    };
    // Serves both as the timed work of the open scenario and as the untimed preparation of most
    // later ones. It expects the previous editor to have been closed with closeEditor.
    const auto openExisting = [&] {
        editor = std::make_unique<TF_ParametrosVendaDetalhe>(list);
        // The row must be current before Altera is called, since neither that call nor the
        // editor's constructor is told which company to edit.
        t.locate(QStringLiteral("CODIGO_EMPRESA"), kCompany);
        editor->Altera();
        editor->show();
        QApplication::processEvents();
    };

    // Both open results are kept for the summary note further down; they are empty when
    // PV_BENCH_ONLY leaves the operation out.
    const std::optional<Result> openedExisting = measure(
        f, {QStringLiteral("editor open, existing row"), {}, openExisting, closeEditor, {}}, runs, scale);
    const std::optional<Result> openedNew =
        measure(f,
                {QStringLiteral("editor open, new row"),
                 {},
                 [&] {
                     editor = std::make_unique<TF_ParametrosVendaDetalhe>(list);
                     editor->Novo();
                     editor->show();
                     QApplication::processEvents();
                 },
                 closeEditor,
                 {}},
                runs, scale);

    // "Comparar Empresas" from the list's row: both companies' rows read with one statement, the
    // tree of their differences made and shown.
    {
        // The list is passed as the window's parent, but the unique_ptr deletes the window after
        // each run, well before the list goes.
        std::unique_ptr<TF_ParametrosVendaComparar> comparison;
        measure(f,
                {QStringLiteral("comparison open, two companies"),
                 [&] { t.locate(QStringLiteral("CODIGO_EMPRESA"), kCompany); },
                 [&] {
                     comparison = std::make_unique<TF_ParametrosVendaComparar>(t, &list);
                     comparison->show();
                     QApplication::processEvents();
                 },
                 [&] { comparison.reset(); },
                 {}},
                runs, scale);
    }

    // The editor's size beside its open time: every control once every tab is made, and those made as it
    // opens.
    if (openedExisting && openedNew) {
        // The note quotes both open times, so the count is made only when both were measured. The
        // editor opened here is for counting alone and is not timed.
        openExisting();
        const qsizetype atOpen = editor->findChildren<QWidget*>().size();
        // The return value is dropped on purpose: looking up the control of every stored column is
        // what brings the remaining tabs into being, which is why the widgets are counted once
        // before and once after.
        for (const parametros::StoredColumn& column : parametros::ParametrosCatalog::instance().stored())
            framework::findBoundControl(editor.get(), column.name);
        const qsizetype all = editor->findChildren<QWidget*>().size();
        // Names are put in upper case and kept in a set, so a column bound to two controls, or
        // spelt in two cases, counts once. A widget lacking one of the properties yields an empty
        // text, which is skipped.
        QSet<QString> settings;
        for (const QWidget* w : editor->findChildren<QWidget*>()) {
            for (const char* property : {"dataField", "storedField"})
                if (const QString column = w->property(property).toString(); !column.isEmpty())
                    settings.insert(column.toUpper());
            for (const QString& column : w->property("boundFields").toStringList())
                settings.insert(column.toUpper());
        }
        closeEditor();
        addSummaryNote(QStringLiteral("editor: %1 controls with every tab made (%2 made as it opens), %3 "
                                      "columns bound; opens in %4 ms (existing row) and %5 ms (new row), "
                                      "medians at %6")
                           .arg(all)
                           .arg(atOpen)
                           .arg(settings.size())
                           .arg(openedExisting->medianMs, 0, 'f', 1)
                           .arg(openedNew->medianMs, 0, 'f', 1)
                           .arg(scale));
    }

    // The credit analysis with its approval levels in use, so "Análise Crédito" reads them.
    c.execute(QStringLiteral("UPDATE VORDA_VEN.PARAMETROS SET ATIVAR_CONTROLE_ANALI_CREDITO = 1, "
                             "ALCADA_APROVAR_AVFINANCEIRA = 1 WHERE CODIGO_EMPRESA = %1")
                  .arg(kCompany));
    // The UPDATE went to the database and not through the list's record set, so the list is
    // searched again before any editor opens on the row.
    list.btnLocalizaClick();

    // The first show of a tab: its page and inner pages laid out and painted (their lists were read
    // by the editor's show, except the approval levels, read when "Análise Crédito" is shown).
    for (const auto& [caption, pages] : std::vector<std::pair<QString, QStringList>>{
             {QStringLiteral("Parâmetros Gerais"),
              {QStringLiteral("TS_ParametrosGerais"), QStringLiteral("TS_Transferencia"),
               QStringLiteral("TS_PreCadastroCliente"), QStringLiteral("TS_PermissoesGerais")}},
             {QStringLiteral("Estoque"),
              {QStringLiteral("TS_Estoque"), QStringLiteral("TS_CotaGeral"),
               QStringLiteral("TS_CategoriasHabilitadas")}},
             {QStringLiteral("Pedido"),
              {QStringLiteral("TS_Pedido"), QStringLiteral("TS_PedidoWeb"), QStringLiteral("TS_TabelaPreco"),
               QStringLiteral("TS_CustoProduto"), QStringLiteral("TS_Sintegra"),
               QStringLiteral("TS_CancelamentoPedido"), QStringLiteral("TS_DataEntrega"),
               QStringLiteral("TS_CampanhaVenda"), QStringLiteral("TS_HorarioDigitacao"),
               QStringLiteral("TS_FechamentoPedido"), QStringLiteral("TS_FormaExpedicao")}},
             {QStringLiteral("Crédito e Cobrança"),
              {QStringLiteral("TS_BloqueioDesbloqueio"), QStringLiteral("TS_MaiorAcumulo"),
               QStringLiteral("TS_AnaliseCredito"), QStringLiteral("TS_AcompanhamentoCobranca"),
               QStringLiteral("TS_LembreteVencimento")}},
             {QStringLiteral("Faturamento"), invoicingPages()},
             {QStringLiteral("Expedição"), {QStringLiteral("TabSheetExp")}},
             {QStringLiteral("Recepção de Produtos"),
              {QStringLiteral("TS_RecepcaoGeral"), QStringLiteral("TS_DevolucaoEntradaFisica"),
               QStringLiteral("TS_PermissoesRecepcao")}},
             {QStringLiteral("Certificado Inspeção Sanitária"), {QStringLiteral("TabSheet10")}},
             {QStringLiteral("Frete"),
              {QStringLiteral("TS_TitulosPagar"), QStringLiteral("TS_NotasEntrada"),
               QStringLiteral("TS_TituloReceber"), QStringLiteral("TS_NotasSaida"),
               QStringLiteral("TS_ObservacaoFrete"), QStringLiteral("TS_Cte"),
               QStringLiteral("TS_NaturezaCtrc"), QStringLiteral("TS_NaturezaNotaEntrada"),
               QStringLiteral("TS_FechamentoFreteVenda")}},
             {QStringLiteral("ICMS"), {QStringLiteral("TS_ICMS")}},
             {QStringLiteral("Devolução Nota de Saída"), {QStringLiteral("TS_DevolucaoNotaSaida")}},
             {QStringLiteral("Integração"),
              {QStringLiteral("TS_Roteirizacao"), QStringLiteral("TS_Monitoramento"),
               QStringLiteral("TS_SafeTrace"), QStringLiteral("TS_Jcom"),
               QStringLiteral("TS_IntegracaoPreCadastro"), QStringLiteral("TS_MultiCte"),
               QStringLiteral("TS_ConsultaSefaz")}}}) {
        // Each tab is an operation of its own, and the editor is built anew before every run.
        // Reusing an editor would make every run after the first find the pages already shown.
        measure(f,
                {QStringLiteral("tab first show, ") + caption,
                 openExisting,
                 [&, pages = pages] {
                     for (const QString& name : pages)
                         editor::EditorTabs::reveal(editor->findChild<QWidget*>(name));
                     // Events are handled once, after the last page is revealed, not after each
                     // page.
                     QApplication::processEvents();
                 },
                 closeEditor,
                 {}},
                runs, scale);
    }

    // Going through the inner tabs of "Faturamento" once it has been shown (the lists its pages read
    // again when chosen are read each time).
    measure(f,
            {QStringLiteral("Faturamento, every inner tab chosen once"),
             [&] {
                 // The preparation visits every page once, untimed, so the timed pass measures
                 // changing between pages already made. It also leaves the last page,
                 // TS_Modalidade, chosen, so going back to the first is a change as well.
                 openExisting();
                 for (const QString& name : invoicingPages())
                     editor::EditorTabs::reveal(editor->findChild<QWidget*>(name));
                 QApplication::processEvents();
             },
             [&] {
                 for (const QString& name : invoicingPages())
                     editor::EditorTabs::reveal(editor->findChild<QWidget*>(name));
                 QApplication::processEvents();
             },
             closeEditor,
             {}},
            runs, scale);

    // The routing layout taken through its five values on the shown routing page, each closing up the
    // list: the panels shown, hidden and placed again, laid out and painted.
    measure(f,
            {QStringLiteral("routing layout through all its values"),
             [&] {
                 openExisting();
                 editor::EditorTabs::reveal(editor->findChild<QWidget*>(QStringLiteral("TS_Roteirizacao")));
                 QApplication::processEvents();
             },
             [&] {
                 // The value is set on the record and the handler called directly, as no list is
                 // dropped down here. Events are handled inside the loop so that all five layouts
                 // are laid out and painted, not just the last. closeEditor cancels the edit, so
                 // no layout value is stored.
                 for (int layout = 1; layout <= 5; ++layout) {
                     editor->MainTable->setValue(QStringLiteral("LAYOUT_EXPORTACAO_DADOS"), layout);
                     editor->cbxLayoutIntegracaoCloseUp();
                     QApplication::processEvents();
                 }
             },
             closeEditor,
             {}},
            runs, scale);

    // Every heading of the expedition grid opened at once ("Expandir Ítens"), laid out and painted.
    measure(f,
            {QStringLiteral("expedition grid, every heading expanded"),
             [&] {
                 openExisting();
                 editor::EditorTabs::reveal(editor->findChild<QWidget*>(QStringLiteral("TabSheetExp")));
                 // All headings are closed first, so that the timed click finds every one of them
                 // still to open.
                 editor->findChild<QToolButton*>(QStringLiteral("b_Retrair"))->click();
                 QApplication::processEvents();
             },
             [&] {
                 editor->findChild<QToolButton*>(QStringLiteral("b_Expandir"))->click();
                 QApplication::processEvents();
             },
             closeEditor,
             {}},
            runs, scale);

    // Marking every material group of the outbound-invoice import, 5,000 more groups than the demo's.
    {
        // The new groups need a family to belong to; the lowest existing code is taken, so nothing
        // is assumed about the demo's numbering.
        db::Query first(c);
        first.add(QStringLiteral("SELECT MIN(CODIGO_FAMILIA) CODIGO_FAMILIA FROM VORDA_MAT.FAMILIA"));
        first.open();
        const QVariant family = first.value(QStringLiteral("CODIGO_FAMILIA"));
        // One transaction around the 5000 inserts; left to itself, SQLite would commit every
        // insert separately, which is far slower.
        c.begin();
        db::Query add(c);
        add.add(QStringLiteral("INSERT INTO VORDA_MAT.GRUPO (CODIGO_FAMILIA, CODIGO_GRUPO, NOME, "
                               "BAIXA_ESTOQUE_IMPORTACAO_NOTA) VALUES (:F, :G, :N, 0)"));
        // The statement text is added once and only its parameters change. The group codes run
        // from 900000 to 904999.
        for (int i = 0; i < 5000; ++i) {
            add.setParam(QStringLiteral("F"), family);
            add.setParam(QStringLiteral("G"), 900000 + i);
            add.setParam(QStringLiteral("N"), QStringLiteral("Grupo %1").arg(i));
            add.execSql();
        }
        c.commit();
        c.execute(QStringLiteral("UPDATE VORDA_VEN.PARAMETROS SET GERA_ESTOQUE_IMPORTACAO_NOTA = 1 WHERE "
                                 "CODIGO_EMPRESA = %1")
                      .arg(kCompany));
        list.btnLocalizaClick();
        // Clears the mark on every group, the demo's own included. It runs before each run and
        // each replay, because groups already marked would leave the button nothing to change.
        const auto unmark = [&] {
            c.execute(QStringLiteral("UPDATE VORDA_MAT.GRUPO SET BAIXA_ESTOQUE_IMPORTACAO_NOTA = 0"));
        };
        measure(f,
                {QStringLiteral("import groups, all 5,000+ marked"),
                 [&] {
                     unmark();
                     openExisting();
                     editor::EditorTabs::reveal(
                         editor->findChild<QWidget*>(QStringLiteral("TS_ImportacaoNotaSaida")));
                     QApplication::processEvents();
                 },
                 [&] {
                     auto* mark = editor->findChild<QToolButton*>(QStringLiteral("b_SelecionarTodosEtqOV"));
                     // Clicking a disabled Qt button does nothing, so without this check the
                     // scenario would time an empty click and report it as a result.
                     if (!mark || !mark->isEnabled())
                         throw std::runtime_error("the import's marking button is not available");
                     mark->click();
                 },
                 closeEditor, unmark},
                runs, scale);
    }

    // A property grid of 100 rows of the record (switches, radio items, numbers and texts as the
    // catalogue gives them) painted once, all rows in view.
    {
        std::unique_ptr<framework::PropertyGrid> grid;
        measure(f,
                {QStringLiteral("property grid paint, 100 rows"),
                 [&] {
                     openExisting();
                     grid = std::make_unique<framework::PropertyGrid>(hundredRows());
                     grid->setRecordSet(editor->MainTable);
                     grid->setCaptionWidth(450);
                     // Tall enough for all 100 rows without scrolling: with rows of 24 pixels the
                     // height is 24 * 100 + 4 = 2404. A shorter widget would paint only the rows
                     // in view.
                     grid->resize(900, grid->sizeHintForRow(0) * 100 + 4);
                     grid->show();
                     // The first layout and paint happen here, untimed. The timed repaint then
                     // draws at once, without passing through the event queue, so it measures
                     // painting alone.
                     QApplication::processEvents();
                 },
                 [&] { grid->viewport()->repaint(); },
                 [&] {
                     // The grid goes before the editor because it was given the editor's record
                     // set.
                     grid.reset();
                     closeEditor();
                 },
                 {}},
                runs, scale);
    }

    // An approval level posted: its checks, the overlap query, the record's save, then its own write.
    const auto dropLevel = [&] {
        // The scenario's level starts at 2,000,000,000, and that amount is how its row is told
        // apart from the others. The insert, the count and this DELETE must keep using the same
        // threshold.
        c.execute(
            QStringLiteral("DELETE FROM VORDA_VEN.ALCADA_LIMITE_CREDITO WHERE VALOR_INICIAL >= 2000000000"));
    };
    measure(f,
            {QStringLiteral("approval level posted"),
             [&] {
                 // Everything up to a filled but unposted row is preparation; only the post and
                 // the check after it are timed.
                 openExisting();
                 editor::EditorTabs::reveal(editor->findChild<QWidget*>(QStringLiteral("TS_AnaliseCredito")));
                 db::RecordSet* levels = editor->childSet(QStringLiteral("Qr_Alcada_Limite_Credito"));
                 // The levels are read when their page is shown, and only with the credit analysis
                 // settings switched on earlier, so a missing or closed set means the scene is not
                 // as intended.
                 if (!levels || !levels->isOpen())
                     throw std::runtime_error("approval levels: not read");
                 levels->insert();
                 levels->setValue(QStringLiteral("VALOR_INICIAL"), 2000000000.0);
                 levels->setValue(QStringLiteral("VALOR_FINAL"), 2000000100.0);
             },
             [&] {
                 editor->childSet(QStringLiteral("Qr_Alcada_Limite_Credito"))->post();
                 // This check is part of the timed work, so its query is among the counted round
                 // trips and the replayed statements. Exactly one row is expected, which holds
                 // only because the row is deleted after every run.
                 db::Query q(c);
                 q.add(QStringLiteral(
                     "SELECT COUNT(*) FROM VORDA_VEN.ALCADA_LIMITE_CREDITO WHERE VALOR_INICIAL >= "
                     "2000000000"));
                 q.open();
                 if (q.value(0).toInt() != 1)
                     throw std::runtime_error("approval level: not written");
             },
             [&] {
                 closeEditor();
                 dropLevel();
             },
             dropLevel},
            runs, scale);

    // Holds the editor by reference, so it acts on whichever editor is open when it runs and can
    // serve all the save scenarios on this list.
    const auto grava = [&] {
        editor->B_Grava->click();
        requireBrowsing(t, "&Grava");
    };
    measure(f, {QStringLiteral("&Grava, unchanged row"), openExisting, grava, closeEditor, {}}, runs, scale);

    // A changed value: every run stores a different one; the replay puts the old one back first.
    double limite = 1;
    // Writes straight to the table, past the editor and the list, which suits a replay: by then
    // the editor has been closed.
    const auto storedLimite = [&](double v) {
        c.execute(QStringLiteral("UPDATE VORDA_VEN.PARAMETROS SET PERCENTUAL_LIMITE_TROCA = %1 WHERE "
                                 "CODIGO_EMPRESA = %2")
                      .arg(v)
                      .arg(kCompany));
    };
    measure(f,
            {QStringLiteral("&Grava, changed value, every step passing"),
             [&] {
                 openExisting();
                 // Raised before every run, the warm-up included, so the saved value always
                 // differs from the stored one. With runs = 3 the four runs store 2, 3, 4 and 5;
                 // the captured statements are those of the last, and since limite is read when
                 // the replay starts, limite - 1 puts 4 back, the value that run found.
                 limite += 1;
                 t.setValue(QStringLiteral("PERCENTUAL_LIMITE_TROCA"), limite);
             },
             grava, closeEditor, [&] { storedLimite(limite - 1); }},
            runs, scale);

    // The same save kept in the history (above) against one without the history table; measured on a
    // second list so the table's absence is learnt afresh, then the table is put back.
    {
        TF_ParametrosVenda plain(c);
        plain.show();
        QApplication::processEvents();
        db::RecordSet& pt = plain.MainTableSet();
        // From here until the table is renamed back, no save through the first list may be made,
        // as it has already met the table.
        asDatabaseOwner(c, "ALTER TABLE PARAMETROS_HISTORICO RENAME TO PARAMETROS_HISTORICO_B");
        std::unique_ptr<TF_ParametrosVendaDetalhe> plainEditor;
        measure(f,
                {QStringLiteral("&Grava, changed value, no history table"),
                 [&] {
                     plainEditor = std::make_unique<TF_ParametrosVendaDetalhe>(plain);
                     pt.locate(QStringLiteral("CODIGO_EMPRESA"), kCompany);
                     plainEditor->Altera();
                     plainEditor->show();
                     QApplication::processEvents();
                     // Goes on counting from the scenario above, so the first value saved here is
                     // new as well: after a last value of 5 it is 6.
                     limite += 1;
                     pt.setValue(QStringLiteral("PERCENTUAL_LIMITE_TROCA"), limite);
                 },
                 [&] {
                     plainEditor->B_Grava->click();
                     requireBrowsing(pt, "&Grava");
                 },
                 [&] {
                     // The same closing steps as closeEditor, which cannot be used because it
                     // works on the other list's record set and editor.
                     if (pt.isEditing())
                         pt.cancel();
                     plainEditor.reset();
                 },
                 [&] { storedLimite(limite - 1); }},
                runs, scale);
        // The scenarios that follow save through the first list again and need the table under its
        // own name.
        asDatabaseOwner(c, "ALTER TABLE PARAMETROS_HISTORICO_B RENAME TO PARAMETROS_HISTORICO");
    }

    // Finding a setting as the user types: every keystroke of a few searches over every setting, the
    // list of results filled and shown.
    {
        // Timed by hand and not through measure, because the figure wanted is per keystroke and
        // the slowest one matters as much as the median. One editor serves all the runs, and the
        // outcome goes only into the summary note.
        openExisting();
        const QStringList queries{QStringLiteral("comissao"), QStringLiteral("almoxarifado padrao recepcao"),
                                  QStringLiteral("empenho titulos pagar"), QStringLiteral("limite troca"),
                                  QStringLiteral("senha")};
        std::vector<double> perKey;
        for (int run = 0; run < runs; ++run)
            for (const QString& q : queries)
                for (qsizetype n = 1; n <= q.size(); ++n) {
                    QElapsedTimer timer;
                    timer.start();
                    // Each prefix stands for the text after one more key: "senha" is searched as
                    // s, se, sen, senh and senha. The five searches make 8 + 28 + 21 + 12 + 5 = 74
                    // keystrokes a run.
                    editor->tools().resultsFor(q.left(n));
                    QApplication::processEvents();
                    perKey.push_back(double(timer.nsecsElapsed()) / 1e6);
                }
        closeEditor();
        // Sorting puts the median at index size / 2 and the slowest keystroke last. With five runs
        // there are 370 times, so the median is the one at index 185. At least one run is needed
        // for there to be a time to read.
        std::sort(perKey.begin(), perKey.end());
        addSummaryNote(
            QStringLiteral("find a setting: %1 keystrokes over %2 settings, 0 round trips; median %3 ms, "
                           "slowest %4 ms per keystroke (target 10 ms: %5)")
                .arg(perKey.size())
                .arg(parametros::SettingIndex::instance().size())
                .arg(perKey[perKey.size() / 2], 0, 'f', 2)
                .arg(perKey.back(), 0, 'f', 2)
                .arg(perKey.back() <= 10 ? QStringLiteral("met") : QStringLiteral("NOT met")));
    }

    // All six scheduled routines switched on: every run creates six jobs; the reset drops them.
    const auto dropJobs = [&] {
        // Every job except 200001 is deleted, and the count in the timed part leaves out the same
        // number. The switches and the stored job numbers are cleared together with the jobs, for
        // all companies, so that no row goes on pointing at a deleted job.
        asDatabaseOwner(c, "DELETE FROM DBA_JOBS WHERE JOB <> 200001");
        c.execute(QStringLiteral("UPDATE VORDA_VEN.PARAMETROS SET CANCELAR_AUT_PEDIDOS = 0, "
                                 "ATIVA_POLITICA_PONTUALIDADE = 0, PROCESSA_BLOQUEIO_INATIVIDADE = 0, "
                                 "PROCESSA_BLOQUEIO_AUTOMATICO = 0, PROCESSA_MAIOR_ACUMULO = 0, "
                                 "PROCESSA_MAIOR_EXPOSICAO = 0, NUMERO_JOB_CANCEL_PEDIDO = NULL, "
                                 "NUMERO_JOB_PONTUALIDADE = NULL, NUMERO_JOB_INATIVIDADE = NULL, "
                                 "NUMERO_JOB_INADIMPLENCIA = NULL, NUMERO_JOB_MAIOR_ACUMULO = NULL, "
                                 "NUMERO_JOB_MAIOR_EXPOSICAO = NULL"));
    };
    measure(f,
            {QStringLiteral("&Grava, creating all six jobs"),
             [&] {
                 // The order matters: the jobs and switches are reset in the database, the list is
                 // searched again to pick that up, and only then is the editor opened. Otherwise
                 // it would start from the previous run's switched-on row.
                 dropJobs();
                 list.btnLocalizaClick();
                 openExisting();
                 // Six switches, each with its own hour from 01:00 to 06:00. The inactivity
                 // routine also gets its two day counts and the overdue one the name of the
                 // procedure to run.
                 const std::vector<std::pair<const char*, QVariant>> values{
                     {"CANCELAR_AUT_PEDIDOS", 1},
                     {"DESC_HR_EXECUCAO_CANCEL_PED", QStringLiteral("01:00")},
                     {"ATIVA_POLITICA_PONTUALIDADE", 1},
                     {"DESC_HR_EXECUCAO_PONTUALIDADE", QStringLiteral("02:00")},
                     {"PROCESSA_BLOQUEIO_INATIVIDADE", 1},
                     {"DESC_HR_EXECUCAO_INATIVIDADE", QStringLiteral("03:00")},
                     {"QUANTIDADE_DIAS_DESBLOQUEADO", 30},
                     {"ULTIMA_COMPRA_REALIZADA", 90},
                     {"PROCESSA_BLOQUEIO_AUTOMATICO", 1},
                     {"DESC_HR_EXECUCAO_INADIMPLE", QStringLiteral("04:00")},
                     {"ROTINA_BLOQUEIO_INADIMPLENCIA",
                      QStringLiteral("VORDA_FIN.PKG_CLIENTE.BLOQUEIO_INADIMPLENCIA")},
                     {"PROCESSA_MAIOR_ACUMULO", 1},
                     {"DESC_HR_EXECUCAO_MAC", QStringLiteral("05:00")},
                     {"PROCESSA_MAIOR_EXPOSICAO", 1},
                     {"DESC_HR_EXECUCAO_MEC", QStringLiteral("06:00")},
                 };
                 for (const auto& [column, value] : values)
                     t.setValue(QString::fromLatin1(column), value);
             },
             [&] {
                 grava();
                 // Counted inside the timed work, so this query adds to the round trips and to the
                 // replay. A save that went through but created too few jobs, or a job left from
                 // an earlier run, fails here.
                 db::Query q(c);
                 q.add(QStringLiteral("SELECT COUNT(*) FROM DBA_JOBS WHERE JOB <> 200001"));
                 q.open();
                 if (q.value(0).toInt() != 6)
                     throw std::runtime_error("&Grava: expected six jobs, found " +
                                              q.value(0).toString().toStdString());
             },
             closeEditor, dropJobs},
            runs, scale);

    // "Data Entrega": exceptions by sales region, 20 of them stored and one more region free to add.
    constexpr int kExceptions = 20;
    // The regions with exceptions are 900001 to 900020, and the free one is 900001 + 20 = 900021.
    constexpr int kFirstRegion = 900001;
    const int freeRegion = kFirstRegion + kExceptions;
    c.execute(QStringLiteral("UPDATE VORDA_VEN.PARAMETROS SET VALIDAR_DATA_ENTREGA_PEDIDO = 1, "
                             "TIPO_VALIDACAO_DATA_ENTREGA = 'R' WHERE CODIGO_EMPRESA = %1")
                  .arg(kCompany));
    // The company's existing rows go first, so the number of tabs checked below depends only on
    // what is inserted here.
    c.execute(QStringLiteral("DELETE FROM VORDA_VEN.PARAMETROS_DT_ENTREGA_PED WHERE CODIGO_EMPRESA = %1")
                  .arg(kCompany));
    // The upper bound is included: 21 regions are created, one more than get exceptions, so one is
    // left for the search to pick.
    for (int region = kFirstRegion; region <= freeRegion; ++region)
        c.execute(QStringLiteral(
                      "INSERT INTO VORDA_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME, CODIGO_EMPRESA) "
                      "VALUES (%1, 'Região Bench %1', %2)")
                      .arg(region)
                      .arg(kCompany));
    // Scope 0 is the general week, stored without a region; scopes 1 to 20 belong to regions
    // 900001 to 900020. Each has seven days, 21 * 7 = 147 rows. The ids stay distinct because a
    // scope takes a step of ten and a day at most seven: scope 20, day 7 gives 800207.
    for (int scope = 0; scope <= kExceptions; ++scope)
        for (int day = 1; day <= 7; ++day)
            c.execute(
                QStringLiteral(
                    "INSERT INTO VORDA_VEN.PARAMETROS_DT_ENTREGA_PED (ID_PARAMETROS_DT_ENTREGA_PED, "
                    "CODIGO_EMPRESA, DIA_SEMANA, ATE_HORARIO, ATE_NUMERO_DIAS, APOS_HORARIO, "
                    "APOS_NUMERO_DIAS, SEQUENCIAL_REGIAO_VENDA) VALUES (%1, %2, %3, 17/24, 1, 17/24, "
                    "2, %4)")
                    .arg(800000 + scope * 10 + day)
                    .arg(kCompany)
                    .arg(day)
                    .arg(scope == 0 ? QStringLiteral("NULL") : QString::number(kFirstRegion + scope - 1)));
    // Brings the settings and rows written above into the list before the editor opens on them.
    list.btnLocalizaClick();
    // Looks the tab up at every call and keeps no pointer, because each run destroys the editor
    // together with its tab.
    const auto dataEntrega = [&]() -> editor::DataEntregaTab& {
        auto* tab = editor->findChild<editor::DataEntregaTab*>();
        if (!tab)
            throw std::runtime_error("the editor has no delivery-date tab");
        return *tab;
    };
    measure(f,
            {QStringLiteral("delivery-date tab strip, 20 exceptions"),
             openExisting,
             [&] {
                 dataEntrega().aplicaRegraDataEntrega();
                 // One tab for the general week and one for each of the 20 exceptions make 21.
                 if (dataEntrega().tabControlDataEntrega->count() != kExceptions + 1)
                     throw std::runtime_error("delivery-date strip: expected 21 tabs");
             },
             closeEditor,
             {}},
            runs, scale);

    // Adding one: the row is saved first, the search picks the free region, its week is copied.
    std::optional<framework::ScriptedSearch> search;
    // Frees the region again, before the next run and before each replay; with its rows still
    // stored it could not be added a second time as a new exception.
    const auto dropAdded = [&] {
        c.execute(QStringLiteral(
                      "DELETE FROM VORDA_VEN.PARAMETROS_DT_ENTREGA_PED WHERE SEQUENCIAL_REGIAO_VENDA = %1")
                      .arg(freeRegion));
    };
    measure(f,
            {QStringLiteral("delivery-date exception added"),
             [&] {
                 openExisting();
                 // The scripted search must exist, with its answer set, before the button is
                 // clicked, since the click is what asks for a region. It is kept outside the
                 // lambdas to last through the timed part.
                 search.emplace();
                 search->pickValue(freeRegion);
             },
             [&] {
                 dataEntrega().btnAdicionarExcecaoRegiaoVenda->click();
                 // The general week, the 20 stored exceptions and the new one make 22 tabs.
                 if (dataEntrega().tabControlDataEntrega->count() != kExceptions + 2)
                     throw std::runtime_error("delivery-date exception: not added");
             },
             [&] {
                 // The scripted answer is withdrawn and the editor closed before the added rows
                 // are deleted, so the deletion happens with no editor still showing them.
                 search.reset();
                 closeEditor();
                 dropAdded();
             },
             dropAdded},
            runs, scale);
}

} // namespace bench
