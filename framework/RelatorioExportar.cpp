/*
 * Builds a small form that asks for a format and a path, then hands the data to the PDF or
 * spreadsheet exporter. The caller fills the public pointers Q_Registro, ppRelatorio and Q_Tabela
 * before showing the form, because showEvent reads them to decide whether PDF can be offered.
 * B_SalvarClick reads them again and picks the source to export. The form does not own these
 * objects, so they must outlive its use.
 */
#include "RelatorioExportar.h"

#include "Abort.h"
#include "Report.h"
#include "ReportExport.h"

#include "host/MessageService.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <optional>

TF_RelatorioExportarXE::TF_RelatorioExportarXE(QWidget* parent) : TCF_Consult_FormXE(parent) {
    setObjectName(QStringLiteral("F_RelatorioExportarXE"));
    setWindowTitle(QStringLiteral("Exportar"));
    B_Salvar = addToolButton(QStringLiteral("B_Salvar"), QStringLiteral("&Salvar"), QStringLiteral("Salvar"));
    // "&Salvar" comes first on the bar, "&Sair" after it.
    if (auto* bar = qobject_cast<QBoxLayout*>(ToolBar1->layout())) {
        bar->removeWidget(B_Salvar);
        bar->insertWidget(0, B_Salvar);
    }
    connect(B_Salvar, &QToolButton::clicked, this,
            [this] { framework::guarded(this, [this] { B_SalvarClick(); }); });

    auto* grid = new QGridLayout(ClientArea);
    grid->setContentsMargins(10, 10, 10, 10);
    auto* formatLabel = new QLabel(QStringLiteral("Formato"), ClientArea);
    CB_Formato = new QComboBox(ClientArea);
    CB_Formato->setObjectName(QStringLiteral("CB_Formato"));
    CB_Formato->addItems({QStringLiteral("Excel"), QStringLiteral("PDF")});
    formatLabel->setBuddy(CB_Formato);
    auto* pathLabel = new QLabel(QStringLiteral("Caminho"), ClientArea);
    E_Caminho = new QLineEdit(ClientArea);
    E_Caminho->setObjectName(QStringLiteral("E_Caminho"));
    pathLabel->setBuddy(E_Caminho);
    B_Arquivo = new QToolButton(ClientArea);
    B_Arquivo->setObjectName(QStringLiteral("B_Arquivo"));
    B_Arquivo->setText(QStringLiteral("..."));
    B_Arquivo->setToolTip(QStringLiteral("Escolher o arquivo"));
    connect(B_Arquivo, &QToolButton::clicked, this,
            [this] { framework::guarded(this, [this] { B_ArquivoClick(); }); });
    grid->addWidget(formatLabel, 0, 0);
    grid->addWidget(CB_Formato, 0, 1, 1, 2);
    grid->addWidget(pathLabel, 1, 0);
    grid->addWidget(E_Caminho, 1, 1);
    grid->addWidget(B_Arquivo, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);
    setFormSize(420, 150);
}

TF_RelatorioExportarXE::~TF_RelatorioExportarXE() = default;

void TF_RelatorioExportarXE::showEvent(QShowEvent* event) {
    TCF_Consult_FormXE::showEvent(event);
    // A table of texts makes no report: only the spreadsheet is offered for it.
    const bool tableOnly = Q_Tabela && !Q_Registro && !ppRelatorio;
    // findText gives -1 once the entry has gone, so showing the form again for a table removes
    // nothing further.
    const int pdf = CB_Formato->findText(QStringLiteral("PDF"));
    if (tableOnly && pdf >= 0)
        CB_Formato->removeItem(pdf);
    // A reopened form starts at the first format again, not at the one used last.
    CB_Formato->setCurrentIndex(0);
}

void TF_RelatorioExportarXE::B_ArquivoClick() {
    // The dialog opens at the path already typed. Accepting it just fills E_Caminho, and nothing
    // is written before B_SalvarClick; cancelling leaves the text as it was.
    QFileDialog dialog(this, QStringLiteral("Salvar"), E_Caminho->text());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("xlsx"));
    dialog.setNameFilters({QStringLiteral("Planilha (*.xlsx)"), QStringLiteral("PDF (*.pdf)"),
                           QStringLiteral("Todos os arquivos (*)")});
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        E_Caminho->setText(dialog.selectedFiles().constFirst());
}

void TF_RelatorioExportarXE::B_SalvarClick() {
    // A path of blanks counts as no path.
    const QString path = E_Caminho->text().trimmed();
    if (path.isEmpty()) {
        host::showMessage(
            host::MessageKind::Information, QString(),
            QStringLiteral("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"));
        E_Caminho->setFocus();
        return;
    }
    // The report prints the record set when none was given, and the record set comes from the report.
    const db::RecordSet* records =
        Q_Registro ? Q_Registro : (ppRelatorio ? &ppRelatorio->records() : nullptr);
    // A given report wins over Q_Registro for the PDF, whereas the spreadsheet takes Q_Registro
    // first and the report's own records second.
    if (CB_Formato->currentText() == QLatin1String("PDF")) {
        // Holds a report made here from the bare record set. It is declared outside the condition
        // so that it lives until exportPdf has returned, since `report` may point into it.
        std::optional<framework::Report> own;
        const framework::Report* report = ppRelatorio;
        if (!report && records)
            report = &own.emplace(QStringLiteral("Relatório"), *records);
        // With neither a report nor records there is nothing to print, and the click ends without
        // a message.
        if (!report)
            return;
        // A name that already ends in ".pdf" does not get a second one.
        const QString pdf =
            path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) ? path : path + QStringLiteral(".pdf");
        framework::exportPdf(*report, pdf);
    } else if (records) {
        // The spreadsheet path is passed on as typed, with no ending added here.
        framework::exportSpreadsheet(*records, path);
    } else if (Q_Tabela) {
        // Reached when there are no records from either source, so a table set beside a record set
        // is ignored.
        framework::exportSpreadsheet(*Q_Tabela, path);
    }
}
