/*
 * Takes PNG pictures of the module's screens without anyone at the keyboard. renderScreenshots
 * installs a message service that answers for the user, logs in and calls render, which shows one
 * window after another and passes each to a single Renderer. The Renderer names and writes the
 * files and remembers whether anything failed, which becomes the exit status. Most windows are
 * shown without their modal loops; the search and the read-only editor are caught by callbacks
 * while their own calls are running. Edits and history rows made for a picture are cancelled or
 * rolled back afterwards.
 */
#include "Screenshots.h"

#include "HostReportScreen.h"
#include "dialogs/TF_ParametrosVendaComparar.h"
#include "dialogs/TF_ParametrosVendaDetalheAgente.h"
#include "dialogs/TF_ParametrosVendaDetalheCertificado.h"
#include "dialogs/TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao.h"
#include "dialogs/TF_ParametrosVendaDetalheExcecoes.h"
#include "dialogs/TF_ParametrosVendaDetalheExcecoesHorario.h"
#include "dialogs/TF_ParametrosVendaDetalheFornecedorUF.h"
#include "dialogs/TF_ParametrosVendaDetalheHistoricoDadosAdicionais.h"
#include "dialogs/TF_ParametrosVendaDetalheModalidadeFrete.h"
#include "dialogs/TF_ParametrosVendaDetalheParticipaCreditoCobranca.h"
#include "dialogs/TF_ParametrosVendaDetalheReprocessarMaiorAcumulo.h"
#include "dialogs/TF_ParametrosVendaDetalheReprocessarMaiorExposicao.h"
#include "dialogs/TF_ParametrosVendaHistorico.h"
#include "editor/EditorChildSets.h"
#include "editor/EditorTabs.h"
#include "editor/TF_ParametrosVenda.h"
#include "editor/TF_ParametrosVendaDetalhe.h"
#include "editor/tools/EditorTools.h"
#include "framework/PreviewForm.h"
#include "framework/RelatorioExportar.h"
#include "framework/SearchDialog.h"
#include "host/DeploymentSettings.h"
#include "host/EntryPoints.h"
#include "host/Files.h"
#include "host/GlobalLibrary.h"
#include "host/MessageService.h"
#include "hostdb/DemoData.h"

#include <QApplication>
#include <QBuffer>
#include <QCompleter>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QSet>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>

namespace erphost {

namespace {

// The tab control whose page holds `w`, or null.
QTabWidget* enclosingTabs(QWidget* w) {
    // Starts at the parent, so a tab control is not reported as its own container.
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(p))
            return tabs;
    return nullptr;
}

// Walks the tabs depth first and adds a path only for pages without inner tab controls. With tabs
// A and B, where B holds B1 and B2, the result is A, B > B1, B > B2, and B has no entry of its
// own.
void collect(QTabWidget* tabs, const TabPath& above, std::vector<TabPath>& out) {
    for (int i = 0; i < tabs->count(); ++i) {
        // Hidden tabs are left out together with everything on their pages.
        if (!tabs->isTabVisible(i))
            continue;
        // A copy for each tab, so that siblings do not inherit one another's captions.
        TabPath path = above;
        path.captions << tabs->tabText(i);
        path.selection.emplace_back(tabs, i);
        QWidget* page = tabs->widget(i);
        // Inner tab controls of this page, not those nested deeper inside them.
        QList<QTabWidget*> inner;
        for (QTabWidget* t : page->findChildren<QTabWidget*>())
            if (enclosingTabs(t) == tabs)
                inner << t;
        // The path is moved away only when there is no inner control, so the loop below never
        // passes on an emptied one.
        if (inner.isEmpty())
            out.push_back(std::move(path));
        for (QTabWidget* t : inner)
            collect(t, path, out);
    }
}

// ASCII lower-case words joined by '-': accents dropped, accelerator marks and punctuation as gaps.
QString asciiWords(const QString& caption) {
    // Decomposing first splits "ç" into "c" and a combining mark, which is then dropped.
    // "Integração / Frete" gives "integracao-frete", and "E&xportar" gives "exportar", because "&"
    // vanishes without leaving a gap.
    QString out;
    bool gap = false;
    for (const QChar c : caption.normalized(QString::NormalizationForm_D)) {
        if (c.category() == QChar::Mark_NonSpacing || c == u'&')
            continue;
        if (c.unicode() < 128 && c.isLetterOrNumber()) {
            // The hyphen is written only when another letter or digit follows. Runs of punctuation
            // therefore make one hyphen, and none appears at the start or the end.
            if (gap && !out.isEmpty())
                out += u'-';
            out += c.toLower();
            gap = false;
        } else {
            gap = true;
        }
    }
    return out;
}

// Writes the pictures of one run into one folder. m_ok turns false at the first failure and stays
// so, while later pictures are still attempted; ok() gives the verdict for the whole run.
class Renderer {
public:
    explicit Renderer(QString folder) : m_folder(std::move(folder)) {}

    // A name already used gets a number: "lista", then "lista~2", then "lista~3". Each round cuts
    // the old number at "~" first, so "lista~2~3" cannot arise.
    bool save(QWidget& w, QString name) {
        // Lets pending layout and paint events finish, so the picture shows the window in its
        // settled state.
        QApplication::processEvents();
        // Two captions that read alike must not overwrite each other's picture.
        for (int n = 2; m_names.contains(name); ++n)
            name = name.section(u'~', 0, 0) + QStringLiteral("~%1").arg(n);
        m_names.insert(name);
        return write(w.grab(), QDir(m_folder).filePath(name + QStringLiteral(".png")));
    }

    // A pop-up list is a window of its own: it is painted onto the picture where it stands.
    bool saveWithPopup(QWidget& w, QWidget& popup, const QString& name) {
        QApplication::processEvents();
        QPixmap picture = w.grab();
        {
            // The inner block ends the painter before the pixmap is encoded.
            QPainter painter(&picture);
            // The difference of the two screen positions is the pop-up's place inside the picture:
            // a pop-up at (340, 210) over a window at (100, 50) is drawn at (240, 160).
            painter.drawPixmap(popup.mapToGlobal(QPoint(0, 0)) - w.mapToGlobal(QPoint(0, 0)), popup.grab());
        }
        m_names.insert(name);
        return write(picture, QDir(m_folder).filePath(name + QStringLiteral(".png")));
    }

    // Through the one writer of files: never in place of something that is no regular file.
    bool write(const QPixmap& picture, const QString& path) {
        // Encoded in memory first, so a picture that cannot be encoded does not touch the target
        // file.
        QBuffer png;
        png.open(QIODevice::WriteOnly);
        if (!picture.save(&png, "PNG")) {
            std::fprintf(stderr, "erp-host: cannot encode %s\n", qUtf8Printable(path));
            m_ok = false;
            return false;
        }
        try {
            // A FileError is caught here, so one bad target costs one picture and not the rest of
            // the run.
            host::writeWholeFile(path, png.data());
        } catch (const host::FileError& e) {
            std::fprintf(stderr, "erp-host: %s\n", e.what());
            m_ok = false;
            return false;
        }
        std::printf("%s\n", qUtf8Printable(path));
        return true;
    }

    // For a picture that could not be taken at all. It records the failure without throwing, so
    // the caller decides whether to go on.
    void failed(const QString& why) {
        std::fprintf(stderr, "erp-host: %s\n", qUtf8Printable(why));
        m_ok = false;
    }
    bool ok() const { return m_ok; }

private:
    QString m_folder;
    QSet<QString> m_names;
    bool m_ok = true;
};

// User and password are separate arguments because the read-only editor logs in to the same
// database as somebody other than login.user.
QString connectionBlock(const Login& login, const QString& user, const QString& password) {
    return QStringLiteral("SERVER NAME=%1\r\nUSER NAME=%2\r\nPASSWORD=%3\r\nDEFAULT COMPANY=%4\r\n")
        .arg(login.serverName(), user, password)
        .arg(login.company);
}

void renderIntegrationLayouts(Renderer& r, TF_ParametrosVendaDetalhe& editor);

// Works on the list's current row, so the caller must have placed the list on a record. The editor
// stays in edit mode throughout, because renderIntegrationLayouts needs to set values in its
// record.
void renderEditorTabs(Renderer& r, TF_ParametrosVenda& list) {
    TF_ParametrosVendaDetalhe editor(list);
    editor.Altera();
    editor.show();
    // The selection runs from the outermost control to the innermost. Setting the index at each
    // level brings the innermost page into view, whatever the previous picture left selected.
    for (const TabPath& path : innermostTabs(editor.PageControl1)) {
        for (const auto& [tabs, index] : path.selection)
            tabs->setCurrentIndex(index);
        r.save(editor, editorPictureName(path.captions));
    }
    // The sub-dialogs the editor keeps, on the first row of their lists.
    const std::pair<TCF_DetailGridXE*, QString> subDialogs[] = {
        {editor.F_ParametrosVendaDetalheAgente, QStringLiteral("dialogo-permissoes-agentes")},
        {editor.F_ParametrosVendaDetalheCertificadoInspecao,
         QStringLiteral("dialogo-observacao-certificado")}};
    // These dialogs belong to the editor, so they are hidden after the picture and not destroyed.
    for (const auto& [dialog, name] : subDialogs) {
        dialog->show();
        r.save(*dialog, name);
        dialog->hide();
    }
    renderIntegrationLayouts(r, editor);
    // An editor without this dialog simply yields no picture; it does not count as a failure.
    if (auto* suppliers = editor.findChild<TF_ParametrosVendaDetalheFornecedorUF*>()) {
        suppliers->show();
        r.save(*suppliers, QStringLiteral("dialogo-fornecedores-por-uf"));
        suppliers->hide();
    }
    // Has to follow renderIntegrationLayouts, whose values in the editor's record are meant for
    // the pictures alone.
    editor.Cancela();
    editor.hide();
}

// "Integração" under the layouts the row does not use: each monitoring layout shows only its own tab,
// and the routing page changes its panels with the routing layout. Cancelled afterwards. Named apart
// from the "editor-" pictures, which are one per tab the row shows.
void renderIntegrationLayouts(Renderer& r, TF_ParametrosVendaDetalhe& editor) {
    db::RecordSet& t = *editor.MainTable;
    const struct {
        const char* monitoring;
        int routing;
        const char* picture;
    } layouts[] = {{"P", 2, "layout-integracao--monitoramento-pathfind"},
                   {"T", 5, "layout-integracao--monitoramento-trafegus"},
                   {"X", 4, "layout-integracao--monitoramento-ravex-2-0"},
                   {"A", 1, "layout-integracao--monitoramento-apisul"}};
    auto* monitoring = editor.findChild<QWidget*>(QStringLiteral("pgcLayoutIntegracao"));
    auto* routing = editor.findChild<QWidget*>(QStringLiteral("cbxLayoutIntegracao"));
    // Both controls are needed, and nothing has been changed yet at this point.
    if (!monitoring || !routing)
        return;
    // Each entry gives two pictures. The first sets "P" and 2, then saves the monitoring page
    // under its listed name and the routing page as "layout-integracao--roteirizacao-2".
    for (const auto& l : layouts) {
        t.setValue(QStringLiteral("LAYOUT_INTEGRACAO"), QString::fromLatin1(l.monitoring));
        t.setValue(QStringLiteral("LAYOUT_EXPORTACAO_DADOS"), l.routing);
        // No user closes the combo box here, so its handler is called directly, once both values
        // are set.
        editor.cbxLayoutIntegracaoCloseUp();
        editor::EditorTabs::reveal(monitoring);
        r.save(editor, QString::fromLatin1(l.picture));
        editor::EditorTabs::reveal(routing);
        r.save(editor, QStringLiteral("layout-integracao--roteirizacao-%1").arg(l.routing));
    }
}

// The sub-dialogs the tabs open, on the company of the list's current row, shown without their modal
// loops: the tendal exceptions, the workstations in both modes, the first exception-hours row, the two
// reprocessing dialogs (dates proposed from the server's) and the credit-and-collection participation.
void renderDialogs(Renderer& r, db::Connection& connection, const QVariant& company) {
    {
        TF_ParametrosVendaDetalheExcecoes exceptions(connection);
        // The company has to be set before abreLista, so that the list is opened for it.
        exceptions.setCodigoEmpresa(company);
        exceptions.abreLista();
        exceptions.show();
        r.save(exceptions, QStringLiteral("dialogo-excecoes-expedicao-tendal"));
        exceptions.hide();
    }
    // A new dialog for each mode, with v_caixaria set before show, so the second picture carries
    // nothing over from the first.
    for (const int caixaria : {1, 0}) {
        TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao stations(connection);
        stations.setCodigoEmpresa(company);
        stations.v_caixaria = caixaria;
        stations.show();
        r.save(stations, caixaria == 1 ? QStringLiteral("dialogo-estacoes-trabalho-caixaria")
                                       : QStringLiteral("dialogo-estacoes-trabalho-carne-com-osso"));
        stations.hide();
    }
    // The statement is looked up by name among the editor's own child sets, so the picture uses
    // the same SQL as the editor. Its company parameter must be bound before open. The set is
    // declared before the dialog that works on it and so outlives it.
    db::RecordSet hours(connection);
    for (const auto& d : editor::childSetDefinitions())
        if (d.name == QLatin1String("Q_ExcecoesUsuarioPedidos"))
            hours.setSql(d.sql);
    hours.setParam(QStringLiteral("CODIGO_EMPRESA"), company);
    hours.open();
    hours.first();
    TF_ParametrosVendaDetalheExcecoesHorario detail(hours);
    detail.show();
    r.save(detail, QStringLiteral("dialogo-detalhe-excecoes-horario"));
    detail.hide();
    {
        TF_ParametrosVendaDetalheReprocessarMaiorAcumulo accumulation(connection);
        accumulation.show();
        r.save(accumulation, QStringLiteral("dialogo-reprocessar-maior-acumulo"));
        accumulation.hide();
    }
    {
        TF_ParametrosVendaDetalheReprocessarMaiorExposicao exposure(connection);
        exposure.show();
        r.save(exposure, QStringLiteral("dialogo-reprocessar-maior-exposicao"));
        exposure.hide();
    }
    TF_ParametrosVendaDetalheParticipaCreditoCobranca participation(connection);
    participation.abreLista();
    participation.show();
    r.save(participation, QStringLiteral("dialogo-participa-credito-cobranca"));
    participation.hide();
    {
        TF_ParametrosVendaDetalheHistoricoDadosAdicionais history(connection);
        history.abreHistorico(company);
        history.show();
        r.save(history, QStringLiteral("dialogo-historico-dados-adicionais"));
        history.hide();
    }
    // Looked up in the same way as the exception hours, but opened without setting a parameter.
    db::RecordSet modalities(connection);
    for (const auto& d : editor::childSetDefinitions())
        if (d.name == QLatin1String("Q_ModalidadeFrete"))
            modalities.setSql(d.sql);
    modalities.open();
    modalities.first();
    TF_ParametrosVendaDetalheModalidadeFrete modality(modalities);
    modality.show();
    r.save(modality, QStringLiteral("dialogo-modalidade-frete"));
    modality.hide();
}

void renderSearch(Renderer& r) {
    // The dialogs must exist before F_PesquisaGlobalXE is dereferenced. The reference is not to be
    // used after destroySearchDialogs at the end.
    framework::createSearchDialogs();
    TF_PesquisaGlobalXE& search = *F_PesquisaGlobalXE;
    // Shown without its modal loop: the same statement a carrier search runs.
    QMetaObject::invokeMethod(
        &search,
        [&] {
            // Runs from the event queue. It is posted before search.Open is called so that it can
            // run while Open processes events, and the cancel click then ends the search without a
            // choice.
            QApplication::processEvents();
            r.save(search, QStringLiteral("pesquisa"));
            search.B_CancelaClick();
        },
        Qt::QueuedConnection);
    search.Open(
        QStringLiteral("SELECT t.sequencial_transportadora \"Código\", t.Razao_Social \"Descrição\"  FROM "
                       "vorda_ven.Transportadora t, vorda_ven.v_entidade e where t.id_entidade = "
                       "e.id_entidade order by razao_social"),
        1, 2, 1, pgWordSearch);
    framework::destroySearchDialogs();
}

// The demo's read-only user opens a row from the list as a user does ("Altera": the modal editor) and
// sees it locked once its window is active; the picture is taken inside the editor's modal loop.
void renderReadOnlyEditor(Renderer& r, const Login& login) {
    const QString user = QString::fromLatin1(hostdb::kDemoReadOnly);
    const QString password = login.embeddedFile.isEmpty()
                                 ? QString()
                                 : host::DeploymentSettings::demoPassword(login.embeddedFile, user);
    // Reported without r.failed, so a login to a server, which has no stored demo password here,
    // can still end with status 0.
    if (password.isEmpty()) {
        std::fprintf(stderr, "erp-host: no stored password for %s: the read-only editor is not rendered\n",
                     qUtf8Printable(user));
        return;
    }
    // Replaces the current login with the read-only user's, so the list below must be created
    // after it.
    host::dbSyncXE(connectionBlock(login, user, password));
    TF_ParametrosVenda list(Global_Library->DBXConnection);
    list.show();
    if (list.MainTableSet().isEmpty()) {
        r.failed(QStringLiteral("%1 sees no parameters record").arg(user));
        return;
    }
    list.MainTableSet().first();
    bool rendered = false;
    // Gives the editor ten seconds to lock, checked at every 50 ms tick of the timer.
    const QDeadlineTimer deadline(10000);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* editor = qobject_cast<TF_ParametrosVendaDetalhe*>(QApplication::activeModalWidget());
        // Keeps waiting while no editor is open, or while it is open but not yet locked and there
        // is time left. After the deadline an unlocked editor is closed without a picture, and
        // rendered stays false.
        if (!editor || (!editor->isReadOnlyMode() && !deadline.hasExpired()))
            return;
        // Stopped first because r.save processes events, which could otherwise fire this timer
        // again in the middle of the picture.
        poll.stop();
        if (editor->isReadOnlyMode())
            rendered = r.save(*editor, QStringLiteral("editor-somente-leitura"));
        editor->close();
        editor->hide(); // ends the modal loop even if the close were refused
    });
    // Must be started before btnAlteraClick, which does not return until the modal editor is
    // closed.
    poll.start(50);
    list.btnAlteraClick();
    if (!rendered)
        r.failed(QStringLiteral("the editor of %1 did not open locked").arg(user));
}

// "Comparar Empresas" as the list opens it on its first row: the first two companies, only the
// differences.
void renderComparison(Renderer& r, TF_ParametrosVenda& list) {
    // Earlier steps share this list, so the row is set again and not assumed.
    list.MainTableSet().first();
    TF_ParametrosVendaComparar comparison(list.MainTableSet(), &list);
    comparison.show();
    r.save(comparison, QStringLiteral("comparar-empresas"));
    comparison.hide();
}

// The editor's tools: the setting search as "comissao" is typed, and the change history of the row
// with a few changes written for the picture and undone after it.
void renderTools(Renderer& r, TF_ParametrosVenda& list) {
    list.MainTableSet().first();
    TF_ParametrosVendaDetalhe editor(list);
    editor.Altera();
    editor.show();
    QApplication::processEvents();
    // Nothing is really typed, so after the text is set the results are requested directly. The
    // events are then processed to let the pop-up appear before its visibility is tested.
    editor.tools().searchBox()->setFocus();
    editor.tools().searchBox()->setText(QStringLiteral("comissao"));
    editor.tools().resultsFor(QStringLiteral("comissao"));
    QApplication::processEvents();
    if (QWidget* popup = editor.tools().findChild<QCompleter*>()->popup(); popup && popup->isVisible())
        r.saveWithPopup(editor, *popup, QStringLiteral("localizar-configuracao"));
    else
        r.failed(QStringLiteral("the setting search showed no results"));
    // Closed whether or not the picture was taken, so that it does not stay open over the windows
    // that follow.
    editor.tools().findChild<QCompleter*>()->popup()->hide();

    db::Connection& c = list.MainTableSet().connection();
    const double company = list.MainTableSet().value(QStringLiteral("CODIGO_EMPRESA")).toDouble();
    // The sample rows live only inside this transaction. The history dialog reads through the same
    // connection and therefore sees them before they are rolled back.
    c.begin();
    try {
        // Each entry holds the column, the old value, the new value, the user and the age in days.
        // The first reads: BLOQUEIO_CLIENTE_NOVO changed from 0 to 1, dated SYSDATE - 3.
        const char* changes[][5] = {
            {"BLOQUEIO_CLIENTE_NOVO", "0", "1", "VORDA_ADM", "3"},
            {"SEQUENCIAL_TRANSPORTADORA", "1", "2", "VORDA_ADM", "3"},
            {"PERCENTUAL_LIMITE_TROCA", "2", "2.5", "JSILVA", "1"},
            {"SENHA_SAFE_TRACE", "", "", "JSILVA", "1"},
            {"ALTERA_COMISSAO_ITEM_PEDIDO", "1", "0", "VORDA_ADM", "0"},
        };
        for (const auto& ch : changes)
            c.execute(
                QStringLiteral("INSERT INTO VORDA_VEN.PARAMETROS_HISTORICO (CODIGO_EMPRESA, COLUNA, "
                               "VALOR_ANTERIOR, VALOR_NOVO, USUARIO, DATA_ALTERACAO) VALUES (:E, :C, :A, :N, "
                               ":U, SYSDATE - :D)"),
                {{QStringLiteral("E"), company},
                 {QStringLiteral("C"), QString::fromLatin1(ch[0])},
                 {QStringLiteral("A"), QString::fromLatin1(ch[1])},
                 {QStringLiteral("N"), QString::fromLatin1(ch[2])},
                 {QStringLiteral("U"), QString::fromLatin1(ch[3])},
                 {QStringLiteral("D"), QString::fromLatin1(ch[4]).toDouble()}});
        // Local to the try block, so the dialog is gone before the rollback removes the rows it
        // shows.
        TF_ParametrosVendaHistorico history(c, company, &editor);
        history.show();
        r.save(history, QStringLiteral("historico-alteracoes"));
        history.hide();
    } catch (const std::exception& e) {
        r.failed(QStringLiteral("history picture: %1").arg(QString::fromUtf8(e.what())));
    }
    // Reached after success and after a caught error alike, so the sample rows are not kept in
    // either case.
    c.rollback();
    editor.Cancela();
    editor.hide();
}

// erp-host's report window, the export screen and the preview over the list's records, shown without
// their modal loops.
void renderReports(Renderer& r) {
    // Opens its own records through HostReportScreen and does not depend on the list used by the
    // earlier steps.
    HostReportScreen reports(Global_Library->DBXConnection);
    reports.show();
    r.save(reports, QStringLiteral("relatorio"));
    {
        // The export screen gets pointers to the records and report that the window owns, so it
        // must not outlive that window; the inner block sees to this.
        TF_RelatorioExportarXE exportScreen(&reports);
        exportScreen.Q_Registro = &reports.records();
        exportScreen.ppRelatorio = &reports.report();
        exportScreen.show();
        r.save(exportScreen, QStringLiteral("exportar"));
        exportScreen.hide();
    }
    TCF_PreviewXE preview(reports.report(), &reports);
    preview.show();
    r.save(preview, QStringLiteral("visualizacao"));
    preview.hide();
    reports.hide();
}

// Runs the steps in a fixed order. The list lives in a block of its own, so it is destroyed before
// the last step logs in again.
int render(const Login& login, const QString& folder) {
    Renderer r(folder);
    {
        TF_ParametrosVenda list(Global_Library->DBXConnection);
        list.show();
        r.save(list, QStringLiteral("lista"));
        if (list.MainTableSet().isEmpty()) {
            // An empty list fails the run, but the search, the reports and the read-only editor
            // are still attempted.
            r.failed(QStringLiteral("the list has no parameters record to open"));
        } else {
            // The editor and the company passed to the dialogs both come from the current row, so
            // it is set before any of them.
            list.MainTableSet().first();
            renderEditorTabs(r, list);
            renderDialogs(r, list.MainTableSet().connection(),
                          list.MainTableSet().value(QStringLiteral("CODIGO_EMPRESA")));
            renderComparison(r, list);
            renderTools(r, list);
        }
    }
    renderSearch(r);
    renderReports(r);
    // Stays last because it changes the login: a picture taken after it would show what the
    // read-only user sees.
    renderReadOnlyEditor(r, login);
    return r.ok() ? 0 : 1;
}

} // namespace

// Gives one path per innermost visible page, in tab order, with captions and selections listed
// from the outside in.
std::vector<TabPath> innermostTabs(QTabWidget* top) {
    std::vector<TabPath> out;
    collect(top, {}, out);
    return out;
}

// One hyphen joins words and two separate levels, so both remain readable: "Dados Gerais" >
// "Integração" becomes "editor-dados-gerais--integracao".
QString editorPictureName(const QStringList& captions) {
    QStringList levels;
    for (const QString& c : captions)
        levels << asciiWords(c);
    return QStringLiteral("editor-") + levels.join(QStringLiteral("--"));
}

int renderScreenshots(const Login& login, const QString& folder) {
    // mkpath also succeeds when the folder already exists, so a run can be repeated into the same
    // folder.
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "erp-host: cannot create %s\n", qUtf8Printable(folder));
        return 1;
    }
    if (!login.embeddedFile.isEmpty() && !QFileInfo::exists(login.embeddedFile)) {
        std::fprintf(stderr, "erp-host: %s does not exist (create it with --init-db)\n",
                     qUtf8Printable(login.embeddedFile));
        return 1;
    }
    // Nobody answers here: questions get No or Cancel, never Yes, and each is reported.
    auto unattended = std::make_unique<host::UnattendedMessageService>(QStringLiteral("erp-host"));
    // Ownership moves to MessageService on the next line; the reference is kept only to read the
    // error count later.
    const host::UnattendedMessageService& messages = *unattended;
    host::MessageService::install(std::move(unattended));
    // Starts as a failure, so an exception before render returns leaves 1 without being set in the
    // handler.
    int rc = 1;
    try {
        host::libraryLoad();
        host::dbSyncXE(connectionBlock(login, login.user, login.password));
        host::setEmpresa(double(login.company));
        rc = render(login, folder);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "erp-host: %s\n", e.what());
    }
    // An error message shown during the run may be in a picture, so the run fails even when every
    // file was written.
    if (messages.errorCount() > 0) {
        std::fprintf(stderr, "erp-host: the screenshots show an error (see above)\n");
        rc = 1;
    }
    // The unattended service stays installed until libExit has returned, so a question raised
    // during logout does not wait for a user either.
    host::libExit();
    host::MessageService::install(nullptr);
    return rc;
}

} // namespace erphost
