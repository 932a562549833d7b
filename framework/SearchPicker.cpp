/*
 * Answers the search dialog from a queue of scripted steps instead of a user. One global slot owns
 * the installed picker; a ScriptedSearch puts its own Picker there and keeps a raw pointer to it
 * for queueing steps and reading records. The chainable methods all go through then(), which
 * appends a step. When a search runs, pick() records the request, takes the oldest step and lets
 * it act on the dialog, and finished() completes that same record.
 */
#include "framework/SearchPicker.h"

#include "db/RecordSet.h"

#include <QComboBox>

namespace framework {

namespace {

std::unique_ptr<SearchPicker>& pickerSlot() {
    static std::unique_ptr<SearchPicker> slot;
    return slot;
}

// Null matches only null. Two non-text values compare as numbers, so integer 7 equals double 7.0;
// once either side is a string the texts must be identical, so "007" does not match 7.
bool sameValue(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    bool okA = false;
    bool okB = false;
    const double da = a.toDouble(&okA);
    const double db = b.toDouble(&okB);
    if (okA && okB && a.typeId() != QMetaType::QString && b.typeId() != QMetaType::QString)
        return da == db;
    return a.toString() == b.toString();
}

void takeRowOrCancel(TF_PesquisaGlobalXE& dialog, int row) {
    if (row >= 0 && row < dialog.rowCount()) {
        dialog.setCurrentRow(row);
        dialog.B_OKClick();
    } else {
        dialog.B_CancelaClick();
    }
}

} // namespace

SearchPicker* SearchPicker::installed() {
    return pickerSlot().get();
}

void SearchPicker::install(std::unique_ptr<SearchPicker> picker) {
    // Assigning to the slot destroys the previous picker, so raw pointers to it die here.
    pickerSlot() = std::move(picker);
}

class ScriptedSearch::Picker final : public SearchPicker {
public:
    void pick(TF_PesquisaGlobalXE& dialog) override {
        const auto& request = dialog.request();
        ScriptedSearchRecord record;
        record.sql = request.sql;
        record.resultField = request.resultField;
        record.defaultField = request.defaultField;
        record.defaultOperator = request.defaultOperator;
        record.style = request.style;
        record.orderField = request.orderField;
        if (dialog.isSearching()) {
            record.columns = dialog.searchColumns();
            record.selectedColumn = dialog.ComboBox1->currentText();
            record.selectedOperator = dialog.ComboBox2->currentText();
        }
        record.rowsListed = dialog.rowCount();
        record.answered = !answers.empty();
        // Appended before the step runs, because finished() fills in the last record.
        records.append(record);
        if (answers.empty()) {
            dialog.B_CancelaClick();
            return;
        }
        // The step leaves the queue before it runs, so it may queue further answers itself and
        // pendingAnswers() no longer counts it.
        const Step step = std::move(answers.front());
        answers.pop_front();
        step(dialog);
    }

    void finished(TF_PesquisaGlobalXE& dialog, const QVariant& result) override {
        if (records.isEmpty())
            return;
        records.last().finalStatement = dialog.statementText();
        records.last().result = result;
    }

    std::deque<Step> answers;
    QList<ScriptedSearchRecord> records;
};

ScriptedSearch::ScriptedSearch() {
    auto picker = std::make_unique<Picker>();
    m_picker = picker.get();
    SearchPicker::install(std::move(picker));
}

ScriptedSearch::~ScriptedSearch() {
    // A picker installed later by someone else stays in place.
    if (SearchPicker::installed() == m_picker)
        SearchPicker::install(nullptr);
}

ScriptedSearch& ScriptedSearch::pickRow(int row) {
    return then([row](TF_PesquisaGlobalXE& dialog) { takeRowOrCancel(dialog, row); });
}

ScriptedSearch& ScriptedSearch::pickValue(const QVariant& value, QStringList* offered) {
    return then([value, offered](TF_PesquisaGlobalXE& dialog) {
        const db::RecordSet& rs = dialog.cdsMain();
        // Runs before the match, so the list is filled even when no row is found. It appends
        // without clearing, and the pointer must stay valid until the step runs.
        for (int r = 0; offered && rs.fieldCount() > 0 && r < rs.rowCount(); ++r)
            *offered << rs.valueAt(r, 0).toString();
        // resultField is 1-based, record-set fields are 0-based. With duplicates the first
        // matching row wins.
        const int field = dialog.request().resultField - 1;
        for (int r = 0; field >= 0 && field < rs.fieldCount() && r < rs.rowCount(); ++r) {
            if (sameValue(rs.valueAt(r, field), value)) {
                takeRowOrCancel(dialog, r);
                return;
            }
        }
        dialog.B_CancelaClick();
    });
}

ScriptedSearch& ScriptedSearch::cancel() {
    return then([](TF_PesquisaGlobalXE& dialog) { dialog.B_CancelaClick(); });
}

ScriptedSearch& ScriptedSearch::searchAndPick(const QString& column, const QString& operador,
                                              const QString& word, int row) {
    return then([=](TF_PesquisaGlobalXE& dialog) {
        dialog.setSearch(column, operador, word);
        dialog.B_LocalizaClick();
        // A search that already accepted a row keeps that result.
        if (!dialog.wasAccepted())
            takeRowOrCancel(dialog, row);
    });
}

ScriptedSearch& ScriptedSearch::then(Step step) {
    m_picker->answers.push_back(std::move(step));
    return *this;
}

const QList<ScriptedSearchRecord>& ScriptedSearch::searches() const {
    return m_picker->records;
}

int ScriptedSearch::pendingAnswers() const {
    return int(m_picker->answers.size());
}

} // namespace framework
