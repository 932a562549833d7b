#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace editor {

// When the editor (re)opens a child data set.
enum class ChildOpen {
    OnShow,         // at the show step given by `showStep`
    OnInvoicingTab, // while the tab "Faturamento" is showing
    OnCall,         // by the routine that uses it
};

// One child data set of the editor: its statement and the parameter that takes the row's company
// (empty when it takes none).
struct ChildSetDefinition {
    QString name;
    QStringList sql;
    QString companyParam;
    QString workstationParam; // takes the workstation name, when not empty
    ChildOpen open = ChildOpen::OnShow;
    int showStep = 0; // the show step that (re)opens it; 0 for sets not opened on show

    // A list the user changes: the table its rows are written to, their key (columns separated by
    // ","), the joined columns never written, and the sequence that numbers a new row, if any. A new
    // row of a table with a company takes the record's company.
    QString updateTable;
    QString key;
    QStringList notWritten;
    QString keySequence;
};

// Every child data set of the editor, in the order the show steps open them.
const std::vector<ChildSetDefinition>& childSetDefinitions();

} // namespace editor
