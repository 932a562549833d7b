#pragma once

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

} // namespace pvtest
