/*
 * Opens files, chooses files and folders and prints reports, each through a replaceable function
 * that falls back to the Qt service when it is empty. The replacements are shared by the whole
 * program, so one set anywhere applies to every later call until an empty function is set.
 */
#include "DesktopServices.h"

#include "Report.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace framework {

namespace {

// The function-local static is created empty on first use, so the real step runs until a
// replacement is set, and setting one during another file's static start-up still works.
FileOpener& opener() {
    static FileOpener f;
    return f;
}

ReportPrinter& printer() {
    static ReportPrinter f;
    return f;
}

FolderChooser& folderChooser() {
    static FolderChooser f;
    return f;
}

FileChooser& fileChooser() {
    static FileChooser f;
    return f;
}

} // namespace

void setFileChooser(FileChooser f) {
    fileChooser() = std::move(f);
}

QString chooseFile(FileDialogMode mode, const QString& start, const QString& filter, QWidget* parent) {
    // A replacement answers for both modes and receives the mode to tell them apart.
    if (fileChooser())
        return fileChooser()(mode, start, filter, parent);
    if (mode == FileDialogMode::Open)
        return QFileDialog::getOpenFileName(parent, QString(), start, filter, nullptr,
                                            QFileDialog::DontUseNativeDialog);
    return QFileDialog::getSaveFileName(parent, QString(), start, filter, nullptr,
                                        QFileDialog::DontUseNativeDialog);
}

void setFolderChooser(FolderChooser f) {
    folderChooser() = std::move(f);
}

QString chooseFolder(const QString& start, QWidget* parent) {
    if (folderChooser())
        return folderChooser()(start, parent);
    // The toolkit's own dialog: it offers a "new folder" button and asks for the name first.
    return QFileDialog::getExistingDirectory(parent, QString(), start,
                                             QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
}

void setFileOpener(FileOpener f) {
    opener() = std::move(f);
}

bool openFile(const QString& path) {
    const QUrl url = QUrl::fromLocalFile(path);
    if (opener())
        return opener()(url);
    return QDesktopServices::openUrl(url);
}

void setReportPrinter(ReportPrinter f) {
    printer() = std::move(f);
}

void printReport(const Report& report, QWidget* parent) {
    if (printer()) {
        printer()(report, parent);
        return;
    }
    QPrinter device(QPrinter::HighResolution);
    // The report's page layout is set before the dialog opens, so the dialog starts from it and
    // the user's changes there are kept for printing.
    device.setPageLayout(report.pageLayout());
    QPrintDialog dialog(&device, parent);
    if (dialog.exec() == QDialog::Accepted)
        report.print(device);
}

} // namespace framework
