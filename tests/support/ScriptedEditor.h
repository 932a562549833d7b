#pragma once

#include "EditorFixture.h"
#include "editor/EditorTabs.h"
#include "editor/TF_ParametrosVendaDetalhe.h"

#include <QtTest>
#include <functional>

namespace pvtest {

// The editor as the list screen runs it (modal, read-only mode armed on activation), with a script
// in place of the user while it is up.
class ScriptedEditor : public TF_ParametrosVendaDetalhe {
public:
    using TF_ParametrosVendaDetalhe::TF_ParametrosVendaDetalhe;
    std::function<void(ScriptedEditor&)> script;
    bool ran = false;

    int showModal() override {
        show();
        if (QTest::qWaitForWindowActive(this) && script) {
            script(*this);
            ran = true;
        }
        close();
        return 0;
    }
};

// The row of `company` opened by the read-only user, as the list opens it; `script` runs while the
// editor is up. False when the editor never became active.
inline bool openAsReader(EditorFixture& f, int company, std::function<void(ScriptedEditor&)> script);

// The same with the tab (a page's objectName) chosen first, as the reader does to see its controls.
inline bool openAsReader(EditorFixture& f, int company, const QString& tab,
                         std::function<void(ScriptedEditor&)> script) {
    return openAsReader(f, company, [tab, script = std::move(script)](ScriptedEditor& e) {
        QWidget* page = editor::EditorTabs::page(e.PageControl1, tab);
        QVERIFY2(page, qPrintable(tab));
        editor::EditorTabs::reveal(page);
        QApplication::processEvents();
        script(e);
    });
}

inline bool openAsReader(EditorFixture& f, int company, std::function<void(ScriptedEditor&)> script) {
    f.login(QString::fromLatin1(hostdb::kDemoReadOnly), company);
    f.list().btnLocalizaClick();
    ScriptedEditor e(f.list());
    f.table().locate(QStringLiteral("CODIGO_EMPRESA"), company);
    e.script = std::move(script);
    e.AlteraRegistro(f.table());
    return e.ran;
}

} // namespace pvtest
