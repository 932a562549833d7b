#pragma once

#include "framework/SearchDialog.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <deque>
#include <functional>
#include <memory>

namespace framework {

// Stands in for the user of the search dialog. While one is installed, Open builds and runs its
// statement as usual, then calls pick() instead of showing the dialog modally. pick() acts on the
// dialog as a user would (setSearch, B_LocalizaClick, DBGrid1TitleClick, setCurrentRow) and ends
// with B_OKClick or B_CancelaClick; anything else counts as cancelled.
class SearchPicker {
public:
    virtual ~SearchPicker() = default;
    virtual void pick(TF_PesquisaGlobalXE& dialog) = 0;
    // What Open ended with, after the dialog was closed (the statement it ran last, the result).
    virtual void finished(TF_PesquisaGlobalXE& dialog, const QVariant& result) {
        Q_UNUSED(dialog);
        Q_UNUSED(result);
    }

    static SearchPicker* installed();
    // Replaces the picker; nullptr restores the real dialog.
    static void install(std::unique_ptr<SearchPicker> picker);
};

// One Open as the scripted user saw it.
struct ScriptedSearchRecord {
    QString sql; // the caller's statement
    int resultField = 0;
    int defaultField = 0;
    int defaultOperator = 0;
    pgStyle style = pgSingle;
    QString orderField;
    QStringList columns;      // the column list of the search panel (empty for pgSingle)
    QString selectedColumn;   // preselected column
    QString selectedOperator; // preselected operator
    int rowsListed = 0;       // rows when the dialog would have been shown
    QString finalStatement;   // the statement text the dialog ran last
    QVariant result;          // what Open returned
    bool answered = false;    // false when the script had no answer left (then cancelled)
};

// A scripted user, installed for its lifetime: one answer per Open, in order, and a record of
// every Open. Answers: pick a row, pick the row holding a value, cancel, search then pick, or any
// step of the caller's.
class ScriptedSearch {
public:
    using Step = std::function<void(TF_PesquisaGlobalXE&)>;
    ScriptedSearch();
    ~ScriptedSearch();
    ScriptedSearch(const ScriptedSearch&) = delete;
    ScriptedSearch& operator=(const ScriptedSearch&) = delete;

    ScriptedSearch& pickRow(int row); // 0-based row of the list as shown
    // The row whose result column equals value; `offered`, when given, receives the first column of every
    // row the search listed.
    ScriptedSearch& pickValue(const QVariant& value, QStringList* offered = nullptr);
    ScriptedSearch& cancel();
    // Sets the search panel, presses "Localizar", then takes `row` unless the search already closed
    // the dialog (exactly one row); no rows found means cancel.
    ScriptedSearch& searchAndPick(const QString& column, const QString& operador, const QString& word,
                                  int row = 0);
    ScriptedSearch& then(Step step);

    const QList<ScriptedSearchRecord>& searches() const;
    int pendingAnswers() const;

private:
    class Picker;
    Picker* m_picker; // owned by the installed service slot
};

} // namespace framework
