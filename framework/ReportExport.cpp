#include "ReportExport.h"

#include "Abort.h"
#include "DesktopServices.h"
#include "Report.h"
#include "SpreadsheetWriter.h"

#include "host/MessageService.h"

#include <QFileInfo>
#include <QPdfWriter>
#include <QSaveFile>
#include <functional>
#include <stdexcept>

namespace framework {

void writePdf(const Report& report, const QString& path) {
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        throw std::runtime_error(out.errorString().toStdString());
    {
        QPdfWriter pdf(&out);
        pdf.setTitle(report.title());
        pdf.setCreator(QStringLiteral("Parâmetros Módulo de Vendas"));
        report.print(pdf);
    }
    if (!out.commit())
        throw std::runtime_error(out.errorString().toStdString());
}

QString exportErrorText() {
    return QStringLiteral(
        "Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.");
}

bool exportPdf(const Report& report, const QString& path) {
    if (QFileInfo::exists(path) &&
        host::showMessage(host::MessageKind::Warning, QString(),
                          QStringLiteral("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo "
                                         "existente?"),
                          host::MessageButtons::YesNo) != host::MessageAnswer::Yes)
        return false;
    try {
        WaitCursor wait;
        writePdf(report, path);
    } catch (const std::exception&) {
        host::showMessage(host::MessageKind::Information, QString(), exportErrorText());
        return false;
    }
    host::showMessage(host::MessageKind::Information, QString(),
                      QStringLiteral("Relatório exportado com sucesso"));
    return true;
}

namespace {

// Writes the sheet, then offers to open it.
bool exportSheet(const std::function<void(const SpreadsheetWriter&)>& write, const QString& path) {
    try {
        WaitCursor wait;
        write(SpreadsheetWriter(QStringLiteral("Relatório")));
    } catch (const std::exception&) {
        host::showMessage(host::MessageKind::Information, QString(), exportErrorText());
        return false;
    }
    if (host::showMessage(host::MessageKind::Confirmation, QStringLiteral(".:: Processo Concluído ::."),
                          QStringLiteral("Exportação concluída! \r\nDeseja visualizar a planilha?"),
                          host::MessageButtons::YesNo) == host::MessageAnswer::Yes &&
        !openFile(path))
        host::showMessage(
            host::MessageKind::Warning, QStringLiteral(".:: Advertência ::."),
            QStringLiteral("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\nVerifique "
                           "se algum destes softwares estão instalado!"));
    return true;
}

} // namespace

bool exportSpreadsheet(const db::RecordSet& records, const QString& path) {
    return exportSheet([&](const SpreadsheetWriter& w) { w.write(records, path); }, path);
}

bool exportSpreadsheet(const QAbstractItemModel& table, const QString& path) {
    return exportSheet([&](const SpreadsheetWriter& w) { w.write(table, path); }, path);
}

} // namespace framework
