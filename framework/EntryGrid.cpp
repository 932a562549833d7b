/*
 * Builds a list screen with a toolbar over a single-selection grid, and reads the insert, update
 * and delete restrictions from the database. A derived screen hands its record set to
 * setMainTable, which builds the grid model and ties both sides together: the table's signals
 * refresh the buttons and move the selection, and a row picked in the grid moves the table. The
 * restriction flags are kept in the screen, so each later refresh of the buttons applies them
 * again.
 */
#include "EntryGrid.h"

#include "Abort.h"

#include "db/Query.h"

#include <QHeaderView>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace framework {

// The column aliases must match the field names readRestrictions looks up. NVL turns a null answer
// into 0, which counts as unrestricted.
QString restrictionQuerySql() {
    return QStringLiteral("SELECT NVL(vorda.pkg_vorda.get_NO_INSERT,0) NO_INSERT, "
                          "NVL(vorda.pkg_vorda.get_NO_UPDATE,0) NO_UPDATE, "
                          "NVL(vorda.pkg_vorda.get_NO_DELETE,0) NO_DELETE from DUAL");
}

// Only an exact 1 sets a flag: 0 leaves the action allowed, and so does a result without rows,
// because the flags start as false.
Restrictions readRestrictions(db::Connection& connection) {
    db::Query q(connection);
    q.add(restrictionQuerySql());
    q.open();
    Restrictions r;
    if (!q.isEmpty()) {
        r.noInsert = q.asFloat(QStringLiteral("NO_INSERT")) == 1;
        r.noUpdate = q.asFloat(QStringLiteral("NO_UPDATE")) == 1;
        r.noDelete = q.asFloat(QStringLiteral("NO_DELETE")) == 1;
    }
    return r;
}

} // namespace framework

TCF_EntryGridXE::TCF_EntryGridXE(QWidget* parent) : TCF_Global_FormXE(parent) {
    setObjectName(QStringLiteral("CF_EntryGridXE"));
    btnNovo = addToolButton(QStringLiteral("btnNovo"), QStringLiteral("&Novo"),
                            QStringLiteral("Cria um novo registro"));
    btnAltera = addToolButton(QStringLiteral("btnAltera"), QStringLiteral("&Altera"),
                              QStringLiteral("Altera o registro corrente"));
    btnExclui = addToolButton(QStringLiteral("btnExclui"), QStringLiteral("&Exclui"),
                              QStringLiteral("Exclui o registro corrente"));
    addToolSeparator(QStringLiteral("ToolButton1"));
    btnLocaliza = addToolButton(QStringLiteral("btnLocaliza"), QStringLiteral("&Localiza"),
                                QStringLiteral("Localiza um registro"));
    btnPesquisa = addToolButton(QStringLiteral("btnPesquisa"), QStringLiteral("&Pesquisa"),
                                QStringLiteral("Localiza um registro"));
    btnPesquisa->setVisible(false);
    btnFiltro = addToolButton(QStringLiteral("btnFiltro"), QStringLiteral("&Filtro"),
                              QStringLiteral("Filtra os dados"));
    btnImprime = addToolButton(QStringLiteral("btnImprime"), QStringLiteral("&Imprime"),
                               QStringLiteral("Imprime relatório de conferência"));
    addToolSeparator(QStringLiteral("ToolButton2"));
    btnSair =
        addToolButton(QStringLiteral("btnSair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));
    // The call goes through the virtual btnSairClick, so a derived screen's replacement runs
    // without connecting the button again.
    connect(btnSair, &QToolButton::clicked, this,
            [this] { framework::guarded(this, [this] { btnSairClick(); }); });

    DBGrid1 = new QTableView(ClientArea);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // Cells are not edited in place, and one whole row is selected at a time, so the selection can
    // stand for the table's current record.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->setVisible(false);
    auto* layout = new QVBoxLayout(ClientArea);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(DBGrid1);

    setFormSize(852, 466);
}

TCF_EntryGridXE::~TCF_EntryGridXE() = default;

// May be called again to change tables. The previous table must still exist at that moment,
// because its connections to this screen are cut first. The screen does not take ownership of the
// table, only of the model.
void TCF_EntryGridXE::setMainTable(db::RecordSet* table, const QList<db::RecordSetModel::Column>& columns) {
    if (MainTable)
        disconnect(MainTable, nullptr, this, nullptr);
    delete dsMainTable;
    dsMainTable = nullptr;
    MainTable = table;
    if (!table)
        return;
    dsMainTable = new db::RecordSetModel(*table, this);
    dsMainTable->setObjectName(QStringLiteral("dsMainTable"));
    dsMainTable->setColumns(columns);
    DBGrid1->setModel(dsMainTable);
    // Opened, re-read, rows added or removed, a record stored: the toolbar follows.
    connect(table, &db::RecordSet::layoutReset, this, &TCF_EntryGridXE::updateButtonStates);
    connect(table, &db::RecordSet::stateChanged, this, &TCF_EntryGridXE::updateButtonStates);
    // The bounds test skips a current row the model does not show. Selecting the row fires the
    // handler below, which finds both row numbers equal and stops, so the two do not call each
    // other endlessly.
    connect(table, &db::RecordSet::currentChanged, this, [this] {
        if (MainTable && dsMainTable && MainTable->currentRow() < dsMainTable->rowCount())
            DBGrid1->selectRow(MainTable->currentRow());
    });
    // Must follow setModel, which gives the grid a new selection model. If the table is at row 0
    // and the user picks row 3, the table moves to 3; while a record is being edited it stays
    // where it is.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (MainTable && current.isValid() && MainTable->currentRow() != current.row() &&
                    !MainTable->isEditing())
                    framework::guarded(this, [&] { MainTable->setCurrentRow(current.row()); });
            });
    // The signals report later changes only, so a table that is already open needs this first
    // pass.
    updateButtonStates();
}

void TCF_EntryGridXE::applyRestrictions(const framework::Restrictions& r) {
    notInsert = r.noInsert;
    notDelete = r.noDelete;
    updateButtonStates();
}

// Without a table there is no connection to ask, and the flags keep their values.
void TCF_EntryGridXE::readRestrictions() {
    if (MainTable)
        applyRestrictions(framework::readRestrictions(MainTable->connection()));
}

// An open table with no rows and no restrictions leaves "&Novo" enabled but disables the visible
// "&Altera", "&Exclui" and "&Imprime", which need a record to work on.
void TCF_EntryGridXE::updateButtonStates() {
    btnNovo->setEnabled(!notInsert);
    const bool hasRecords = MainTable && MainTable->isOpen() && MainTable->rowCount() > 0;
    // A hidden button keeps whatever state it had.
    if (!btnAltera->isHidden())
        btnAltera->setEnabled(hasRecords);
    if (!btnExclui->isHidden())
        btnExclui->setEnabled(hasRecords && !notDelete);
    if (!btnImprime->isHidden())
        btnImprime->setEnabled(hasRecords);
}

void TCF_EntryGridXE::btnSairClick() {
    close();
}
