#pragma once

#include "ChangeHistory.h"
#include "db/RecordSet.h"

#include <QObject>
#include <functional>

namespace parametros {

// The sales-parameters record of the list screen: MainTable over VORDA_VEN.PARAMETROS with its
// derived columns, the observation record set on the same row, and the record-set events the
// list screen owns. No widgets: screens hook in through the callbacks.
class ParametrosRecord : public QObject {
    Q_OBJECT
public:
    explicit ParametrosRecord(db::Connection& connection, QObject* parent = nullptr);

    db::RecordSet MainTable;
    // OBSERVACAO of the current row, stored in a transaction of its own after MainTable.
    db::RecordSet Q_ObservacaoBloqueioDevolucao;

    // Screens' hooks.
    std::function<void()> refreshButtons;                 // after open, post and delete
    std::function<QString()> dadosAdicionaisDanfe;        // the editor's memo; default: the row's value
    std::function<void(db::RecordSet&)> afterInsertSteps; // defaults of a new row
    std::function<void(db::RecordSet&)> beforePostSteps;  // validation before saving

    void openMainTable();            // (re)opens with the current statement
    void openMainTable(int company); // the same, on the company's row only
    void openObservacao();           // on the current row of MainTable

    // The after-post block. Its text is the stored one less the "commit;" line, so the save's
    // single commit stores all of it or nothing.
    static QStringList afterPostBlock();

    ChangeHistory& history() { return m_history; }

private:
    void afterOpen(db::RecordSet& rs);
    void afterPost(db::RecordSet& rs);
    static void refuseMemoChangedByOthers(db::Connection& connection, double company,
                                          const QVariant& memoRead);
    void afterObservacaoPost(db::RecordSet& rs);

    ChangeHistory m_history;
    bool m_postingNew = false; // the row being posted is a new one
};

} // namespace parametros
