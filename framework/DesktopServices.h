#pragma once

#include <QString>
#include <QUrl>
#include <functional>

class QWidget;

namespace framework {

class Report;

// The two steps of the report services that reach outside the program: opening a file in the
// desktop's default application and printing through the print dialog. Both can be replaced (tests
// record the calls instead of launching anything); an empty function restores the real step.
using FileOpener = std::function<bool(const QUrl&)>;
using ReportPrinter = std::function<void(const Report&, QWidget* parent)>;

void setFileOpener(FileOpener opener);
// Opens the file as a file:/// address; false when nothing could be started.
bool openFile(const QString& path);

// The folder dialog: chooses an existing folder (a new one may be made in it), starting in `start`;
// empty when cancelled. Replaceable like the steps above (tests answer it).
using FolderChooser = std::function<QString(const QString& start, QWidget* parent)>;
void setFolderChooser(FolderChooser chooser);
QString chooseFolder(const QString& start, QWidget* parent);

// The file dialogs: a file to open (an existing one) or to save (its name may be new; replacing an
// existing one is confirmed in the dialog), starting at `start`, offering the files `filter` names
// ("Configurações (*.json)"); empty when cancelled. Replaceable like the steps above (tests answer it).
enum class FileDialogMode { Open, Save };
using FileChooser =
    std::function<QString(FileDialogMode mode, const QString& start, const QString& filter, QWidget* parent)>;
void setFileChooser(FileChooser chooser);
QString chooseFile(FileDialogMode mode, const QString& start, const QString& filter, QWidget* parent);

void setReportPrinter(ReportPrinter printer);
// Asks for the printer and prints the report; nothing is printed when the dialog is cancelled.
void printReport(const Report& report, QWidget* parent);

} // namespace framework
