#pragma once

#include "framework/PrintForm.h"
#include "framework/Report.h"

#include <memory>

class QLabel;

namespace parametros {
class ParametrosRecord;
}

namespace erphost {

// erp-host's own report window over the records the module's list screen shows: preview, print and
// export ("E&xportar" shown) of the sales-parameters rows.
class HostReportScreen : public TF_Print_FormXE {
    Q_OBJECT
public:
    explicit HostReportScreen(db::Connection& connection, QWidget* parent = nullptr);
    ~HostReportScreen() override;

    db::RecordSet& records();
    const framework::Report& report() const { return *m_report; }

private:
    std::unique_ptr<parametros::ParametrosRecord> m_record;
    std::unique_ptr<framework::Report> m_report;
    QLabel* m_summary = nullptr;
};

} // namespace erphost
