/*
 * Wraps the writing of PDF and spreadsheet files in the questions and messages the user sees. The
 * PDF route checks the target, asks before overwriting, then prints the report into memory and
 * writes it out in one go. Both spreadsheet overloads share exportSheet(), which takes the actual
 * writing as a function and afterwards offers to open the result. Exceptions from the writing end
 * in showFailure() and become a false return.
 */
#include "ReportExport.h"

#include "Abort.h"
#include "DesktopServices.h"
#include "Report.h"
#include "SpreadsheetWriter.h"

#include "host/Files.h"
#include "host/MessageService.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPdfWriter>
#include <functional>
#include <stdexcept>

namespace framework {

void writePdf(const Report& report, const QString& path) {
    // Checked first, so that an unusable target is refused before the report is rendered.
    host::checkWriteTarget(path);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    {
        // The PDF is built in memory, so a report that fails while printing throws before the
        // target file is touched. The inner block ends the writer's life before the buffer is
        // read.
        QPdfWriter pdf(&out);
        pdf.setTitle(report.title());
        pdf.setCreator(QStringLiteral("Parâmetros Módulo de Vendas"));
        report.print(pdf);
    }
    host::writeWholeFile(path, out.data());
}

QString exportErrorText() {
    return QStringLiteral(
        "Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.");
}

namespace {

// A target that is no file, or a full disk, is told as it is; any other failure as exports always were.
void showFailure(const std::exception& e) {
    // The cast gives null for exceptions of other types, such as the std::runtime_error from
    // Report::print(). Those, and file errors of kind Failed, get the general text.
    const auto* file = dynamic_cast<const host::FileError*>(&e);
    if (file && file->kind() != host::FileError::Kind::Failed)
        host::showMessage(host::MessageKind::Warning, QString(), file->message());
    else
        host::showMessage(host::MessageKind::Information, QString(), exportErrorText());
}

} // namespace

bool exportPdf(const Report& report, const QString& path) {
    // A target that may not be replaced is refused before the question whether to replace it.
    try {
        host::checkWriteTarget(path);
    } catch (const host::FileError& e) {
        showFailure(e);
        return false;
    }
    // The question is put only when the file exists, and any answer but Yes ends the export
    // without a further message.
    if (QFileInfo::exists(path) &&
        host::showMessage(host::MessageKind::Warning, QString(),
                          QStringLiteral("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo "
                                         "existente?"),
                          host::MessageButtons::YesNo) != host::MessageAnswer::Yes)
        return false;
    try {
        // The wait cursor lives inside the try block, so it is gone before either the success or
        // the failure message appears.
        WaitCursor wait;
        writePdf(report, path);
    } catch (const std::exception& e) {
        showFailure(e);
        return false;
    }
    host::showMessage(host::MessageKind::Information, QString(),
                      QStringLiteral("Relatório exportado com sucesso"));
    return true;
}

namespace {

// Writes the sheet, then offers to open it.
bool exportSheet(const std::function<void(const SpreadsheetWriter&)>& write, const QString& path) {
    // Unlike exportPdf(), this asks nothing about an existing file. The writer is a temporary that
    // lasts for the call to `write`.
    try {
        WaitCursor wait;
        write(SpreadsheetWriter(QStringLiteral("Relatório")));
    } catch (const std::exception& e) {
        showFailure(e);
        return false;
    }
    // The file is already written at this point, so declining to open it, or failing to, still
    // returns true.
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
    // Capturing by reference is sound because exportSheet() runs the function before it returns.
    return exportSheet([&](const SpreadsheetWriter& w) { w.write(records, path); }, path);
}

bool exportSpreadsheet(const QAbstractItemModel& table, const QString& path) {
    return exportSheet([&](const SpreadsheetWriter& w) { w.write(table, path); }, path);
}

} // namespace framework
