#pragma once

#include "framework/GlobalForm.h"

#include "db/RecordSetModel.h"

#include <QPointer>

class QTableView;
class QToolButton;

namespace framework {

// The user's restrictions as the ERP functions answer them for the current database user.
struct Restrictions {
    bool noInsert = false;
    bool noUpdate = false;
    bool noDelete = false;
};
QString restrictionQuerySql();
Restrictions readRestrictions(db::Connection& connection);

} // namespace framework

// Base of the screens that list the records of one table: the list toolbar, MainTable shown in a
// grid, and the button-state rule that keeps the toolbar in step with MainTable.
class TCF_EntryGridXE : public TCF_Global_FormXE {
    Q_OBJECT
public:
    explicit TCF_EntryGridXE(QWidget* parent = nullptr);
    ~TCF_EntryGridXE() override;

    // The listed records (owned by the derived screen or its record object) and the grid model.
    db::RecordSet* MainTable = nullptr;
    db::RecordSetModel* dsMainTable = nullptr;
    QTableView* DBGrid1 = nullptr; // read-only, whole-row selection, in the client area

    bool notInsert = false;
    bool notUpdate = false; // reserved: the button-state rule does not read it
    bool notDelete = false;

    QToolButton* btnNovo = nullptr;
    QToolButton* btnAltera = nullptr;
    QToolButton* btnExclui = nullptr;
    QToolButton* btnLocaliza = nullptr;
    QToolButton* btnPesquisa = nullptr;
    QToolButton* btnFiltro = nullptr;
    QToolButton* btnImprime = nullptr;
    QToolButton* btnSair = nullptr;

    // Shows `table` in DBGrid1 with the given columns; the button-state rule follows it from then on.
    void setMainTable(db::RecordSet* table, const QList<db::RecordSetModel::Column>& columns);

    // The user's insert/delete restrictions switch "&Novo" and "&Exclui" off.
    void applyRestrictions(const framework::Restrictions& r);
    void readRestrictions(); // on MainTable's connection

    // The button-state rule (after open, post and delete).
    void updateButtonStates();

    virtual void FormCreate() {}
    virtual void btnSairClick();
};
