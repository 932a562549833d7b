#pragma once

#include "parametros/EditorAccess.h"

#include <QStringList>

namespace pvtest {

// The editor as the validation sees it without a screen: the unified chart, no lists of its own, and
// a record of where the validation sent the focus.
class FocusRecorder final : public parametros::EditorAccess {
public:
    void focusColumn(const QString& column) override { focused << column; }
    void focusControl(const QString& objectName) override { focused << objectName; }
    int planoContasUnificado() const override { return 1; }
    QString companyName() const override { return {}; }
    QString dadosAdicionaisDanfe() const override { return {}; }
    db::RecordSet* recordSet(const QString&) override { return nullptr; }
    QString controlText(const QString&) const override { return {}; }
    bool columnHasFocus(const QString&) const override { return false; }
    QStringList focused;
};

} // namespace pvtest
