/*
 * Builds a small report window over the sales-parameters records: the constructor opens the
 * records, lays a report over them, and wires preview, print and export to that one report.
 */
#include "HostReportScreen.h"

#include "ReportTools.h"

#include "framework/DesktopServices.h"
#include "parametros/ParametrosRecord.h"

#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace erphost {

HostReportScreen::HostReportScreen(db::Connection& connection, QWidget* parent)
    : TF_Print_FormXE(parent), m_record(std::make_unique<parametros::ParametrosRecord>(connection)) {
    setWindowTitle(QStringLiteral("Relatório - Parâmetros Módulo de Vendas"));
    // Must come before the report is built and before the summary label counts rows, columns and
    // pages.
    openListRecords(*m_record);
    m_report = std::make_unique<framework::Report>(QStringLiteral("Parâmetros Módulo de Vendas"),
                                                   m_record->MainTable);
    // The base form's preview and print actions are supplied as callbacks on this window's own
    // report.
    EventoVisualizaFilho = [this] { Preview(*m_report); };
    EventoImprimeFilho = [this] { framework::printReport(*m_report, this); };
    B_Exportar->setVisible(true);
    connect(B_Exportar, &QToolButton::clicked, this, [this] {
        exportar_relatorio(&m_record->MainTable, m_report.get(), m_record->MainTable.fieldCount());
    });

    auto* layout = new QVBoxLayout(ClientArea);
    m_summary = new QLabel(ClientArea);
    m_summary->setObjectName(QStringLiteral("L_Resumo"));
    m_summary->setText(QStringLiteral("%1 registro(s) de parâmetros, %2 coluna(s), %3 página(s).")
                           .arg(m_record->MainTable.rowCount())
                           .arg(m_record->MainTable.fieldCount())
                           .arg(m_report->pageCount()));
    layout->addWidget(m_summary);
    layout->addStretch(1);
    setFormSize(420, 120);
}

// Defined here because the header only forward-declares ParametrosRecord, and unique_ptr needs the
// complete type to delete it.
HostReportScreen::~HostReportScreen() = default;

db::RecordSet& HostReportScreen::records() {
    return m_record->MainTable;
}

} // namespace erphost
