#include "Screenshots.h"

#include "editor/TF_ParametrosVenda.h"
#include "editor/TF_ParametrosVendaDetalhe.h"
#include "framework/SearchDialog.h"
#include "host/EntryPoints.h"
#include "host/GlobalLibrary.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QTabWidget>
#include <cstdio>

namespace erphost {

namespace {

bool save(QWidget& w, const QString& folder, const QString& name) {
    QApplication::processEvents();
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    if (!w.grab().save(path, "PNG")) {
        std::fprintf(stderr, "erp-host: cannot write %s\n", qUtf8Printable(path));
        return false;
    }
    std::printf("%s\n", qUtf8Printable(path));
    return true;
}

int render(const QString& folder) {
    TF_ParametrosVenda list(Global_Library->DBXConnection);
    list.show();
    bool ok = save(list, folder, QStringLiteral("lista"));
    list.MainTableSet().first();

    {
        TF_ParametrosVendaDetalhe editor(list);
        editor.Altera();
        editor.show();
        for (int i = 0; i < editor.PageControl1->count(); ++i) {
            editor.PageControl1->setCurrentIndex(i);
            ok = save(editor, folder, QStringLiteral("editor-%1").arg(i + 1, 2, 10, QLatin1Char('0'))) && ok;
        }
        editor.Cancela();
        editor.hide();
    }

    framework::createSearchDialogs();
    TF_PesquisaGlobalXE& search = *F_PesquisaGlobalXE;
    // Shown without its modal loop: the same statement a carrier search runs.
    QMetaObject::invokeMethod(
        &search,
        [&] {
            QApplication::processEvents();
            ok = save(search, folder, QStringLiteral("pesquisa")) && ok;
            search.B_CancelaClick();
        },
        Qt::QueuedConnection);
    search.Open(
        QStringLiteral("SELECT t.sequencial_transportadora \"Código\", t.Razao_Social \"Descrição\"  FROM "
                       "vorda_ven.Transportadora t, vorda_ven.v_entidade e where t.id_entidade = "
                       "e.id_entidade order by razao_social"),
        1, 2, 1, pgWordSearch);
    framework::destroySearchDialogs();
    return ok ? 0 : 1;
}

} // namespace

int renderScreenshots(const Login& login, const QString& folder) {
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "erp-host: cannot create %s\n", qUtf8Printable(folder));
        return 1;
    }
    if (!login.embeddedFile.isEmpty() && !QFileInfo::exists(login.embeddedFile)) {
        std::fprintf(stderr, "erp-host: %s does not exist (create it with --init-db)\n",
                     qUtf8Printable(login.embeddedFile));
        return 1;
    }
    int rc = 1;
    try {
        host::libraryLoad();
        host::dbSyncXE(
            QStringLiteral("SERVER NAME=%1\r\nUSER NAME=%2\r\nPASSWORD=%3\r\nDEFAULT COMPANY=%4\r\n")
                .arg(login.serverName(), login.user, login.password)
                .arg(login.company));
        host::setEmpresa(double(login.company));
        rc = render(folder);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "erp-host: %s\n", e.what());
    }
    host::libExit();
    return rc;
}

} // namespace erphost
