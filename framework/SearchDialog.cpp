/*
 * Shows the rows of a caller's SQL statement in a dialog and returns one field of the row the user
 * picks. Open() binds a record set to the connection, runs the statement, sets up the search panel
 * and then waits for the user or an installed picker. Searching and sorting change m_statement and
 * go through reopen(), which runs it again and rebuilds the column lists. The outcome travels
 * through m_outcome and m_result, which are set before the dialog closes and read by Open()
 * afterwards. The dialogs at the end are created once and reused, so Open() resets that state at
 * the start.
 */
#include "framework/SearchDialog.h"

#include "db/RecordSet.h"
#include "db/RecordSetModel.h"
#include "framework/Abort.h"
#include "framework/SearchPicker.h"
#include "host/EntryPoints.h"
#include "host/GlobalLibrary.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>
#include <stdexcept>

// These pointers do not own the dialogs. They are null until createSearchDialogs() has run, and
// again after destroySearchDialogs().
TF_PesquisaGlobalXE* F_PesquisaGlobalXE = nullptr;
TF_PesquisaGlobal7* F_PesquisaGlobal7 = nullptr;

namespace {

bool isRowId(const QString& name) {
    return name.toUpper() == QLatin1String("ROWID");
}

bool isEnterKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// A menu entry that shows its key without owning a shortcut: the dialog routes the keys itself,
// so the same key never reaches two actions.
QAction* menuEntry(QWidget* owner, const QString& text, const QString& key) {
    // Qt shows what follows the tab in the shortcut column of the menu, without registering a
    // shortcut.
    auto* action = new QAction(text + u'\t' + key, owner);
    owner->addAction(action);
    return action;
}

} // namespace

TF_PesquisaGlobalXE::TF_PesquisaGlobalXE(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_PesquisaGlobalXE"));
    buildForm();
}

TF_PesquisaGlobalXE::~TF_PesquisaGlobalXE() {
    // The model reads the record set: let both go before the record set does.
    if (m_model) {
        // The model is a child of the dialog, so the base class would delete it only after
        // m_cdsMain, a member, had gone. Deleting it here keeps the order right and also takes it
        // off the list of children.
        DBGrid1->setModel(nullptr);
        delete m_model;
    }
}

void TF_PesquisaGlobalXE::buildForm() {
    setWindowTitle(QStringLiteral("Pesquisa "));
    resize(640, 420);

    auto* layout = new QVBoxLayout(this);
    auto* toolbar = new QHBoxLayout;
    auto button = [this, toolbar](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        // Without this, a button could take the Enter key as the dialog's default. With NoFocus as
        // well, a click leaves the focus in the grid or the search text.
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        toolbar->addWidget(b);
        return b;
    };
    B_OK = button("B_OK", QStringLiteral("&OK"));
    B_Cancela = button("B_Cancela", QStringLiteral("&Cancela"));
    B_Localiza = button("B_Localiza", QStringLiteral("&Localizar"));
    B_Localiza->setToolTip(QStringLiteral("Localiza um registro"));
    // Word_SearchChange() enables it once there is a text to search for.
    B_Localiza->setEnabled(false);
    B_Tabela = button("B_Tabela", QStringLiteral("&Tabela"));
    B_Tabela->hide();
    toolbar->addStretch();
    layout->addLayout(toolbar);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* panel = new QHBoxLayout(Panel1);
    panel->setContentsMargins(0, 0, 0, 0);
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(false);
    ComboBox1->setMinimumWidth(150);
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setEditable(false);
    // The order of this list matters: Open() takes DefaultOperator as a position in it, counted
    // from 1.
    ComboBox2->addItems(framework::searchOperators());
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    Word_Search->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* localizarWord = menuEntry(Word_Search, QStringLiteral("Localizar"), QStringLiteral("Enter"));
    connect(localizarWord, &QAction::triggered, this, [this] { runGuarded([this] { Pesquisar1Click(); }); });
    auto* cases = new QGroupBox(Panel1);
    auto* casesLayout = new QHBoxLayout(cases);
    RadioMaiuscula = new QRadioButton(QStringLiteral("&Maiúsculas"), cases);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    RadioMinuscula = new QRadioButton(QStringLiteral("Mi&núsculas"), cases);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico = new QRadioButton(QStringLiteral("&Idêntico"), cases);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    RadioMaiuscula->setChecked(true);
    casesLayout->addWidget(RadioMaiuscula);
    casesLayout->addWidget(RadioMinuscula);
    casesLayout->addWidget(RadioIdentico);
    panel->addWidget(ComboBox1);
    panel->addWidget(ComboBox2);
    panel->addWidget(Word_Search, 1);
    panel->addWidget(cases);
    layout->addWidget(Panel1);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setAlternatingRowColors(true);
    DBGrid1->verticalHeader()->setDefaultSectionSize(DBGrid1->fontMetrics().height() + 6);
    DBGrid1->verticalHeader()->hide();
    // Rows of equal height: the view never measures the whole list.
    DBGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    DBGrid1->horizontalHeader()->setSectionsClickable(true);
    DBGrid1->horizontalHeader()->setHighlightSections(false);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(DBGrid1, 1);

    connect(B_OK, &QPushButton::clicked, this, [this] { runGuarded([this] { B_OKClick(); }); });
    connect(B_Cancela, &QPushButton::clicked, this, [this] { runGuarded([this] { B_CancelaClick(); }); });
    connect(B_Localiza, &QPushButton::clicked, this, [this] { runGuarded([this] { B_LocalizaClick(); }); });
    connect(Word_Search, &QLineEdit::textChanged, this, [this] { Word_SearchChange(); });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { runGuarded([this] { DBGrid1DblClick(); }); });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { runGuarded([this, section] { DBGrid1TitleClick(section); }); });

    // Pop-up menu of the dialog and of the grid.
    for (QWidget* owner : {static_cast<QWidget*>(this), static_cast<QWidget*>(DBGrid1)}) {
        owner->setContextMenuPolicy(Qt::ActionsContextMenu);
        auto* localizar = menuEntry(owner, QStringLiteral("&Localizar"), QStringLiteral("F3"));
        auto* ok = menuEntry(owner, QStringLiteral("OK"), QStringLiteral("Enter"));
        auto* cancela = menuEntry(owner, QStringLiteral("Cancela"), QStringLiteral("Esc"));
        connect(localizar, &QAction::triggered, this, [this] { runGuarded([this] { Localizar1Click(); }); });
        connect(ok, &QAction::triggered, this, [this] { runGuarded([this] { OK1Click(); }); });
        connect(cancela, &QAction::triggered, this, [this] { runGuarded([this] { Cancela1Click(); }); });
        m_localizarActions << localizar;
    }
    // Lets eventFilter() see Enter before the line edit does, so that it starts a search instead
    // of confirming the dialog.
    Word_Search->installEventFilter(this);
}

// A connection set on the dialog comes before the library's shared one.
db::Connection& TF_PesquisaGlobalXE::connection() const {
    if (m_connection)
        return *m_connection;
    if (Global_Library)
        return Global_Library->DBXConnection;
    throw std::logic_error("search dialog without a database connection");
}

void TF_PesquisaGlobalXE::bindRecordSet(db::Connection& connection) {
    // Repeated searches on the same connection keep the record set, the model and the signal
    // connection below.
    if (m_cdsMain && &m_cdsMain->connection() == &connection)
        return;
    // The record set is tied to its connection: a new connection gets a new one and a new model.
    auto rs = std::make_unique<db::RecordSet>(connection);
    auto* model = new db::RecordSetModel(*rs, this);
    // setModel() creates a new selection model and leaves the old one to its owner, so it is
    // fetched beforehand and deleted here. The view moves to the new model before the old one is
    // deleted, and the old record set goes last because the old model reads it.
    QItemSelectionModel* oldSelection = DBGrid1->selectionModel();
    DBGrid1->setModel(model);
    delete oldSelection;
    delete m_model;
    m_model = model;
    m_cdsMain = std::move(rs);
    // Carries a move in the grid over to the record set. It hangs on the selection model, which is
    // new after each setModel(), so it has to be connected again here. The row comparison ends the
    // exchange when setCurrentRow() has already moved the record set.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid() && m_cdsMain->isOpen() && current.row() != m_cdsMain->currentRow())
                    m_cdsMain->setCurrentRow(current.row());
            });
}

// ResultField, DefaultField and DefaultOperator count from 1. The answer is a null QVariant when
// the user cancels, and also when OK is pressed with no row to take it from.
QVariant TF_PesquisaGlobalXE::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                   pgStyle Style, const QString& OrderField) {
    m_request = Request{SQL, ResultField, DefaultField, DefaultOperator, Style, OrderField};
    // Clears what an earlier call left behind, so an old pick cannot be returned for this one.
    m_outcome = Outcome::None;
    m_result = QVariant();
    bindRecordSet(connection());

    // 1–2: the caller's statement as an inline view with the places for condition and sort.
    m_cdsMain->close();
    m_statement.reset(SQL, OrderField);
    reopen();
    // Done once, on the rows before any search. A later search that finds nothing therefore still
    // knows which columns are numeric.
    noteNumericColumns();
    DBGrid1->resizeColumnsToContents(); // samples the first rows only

    // 3: the search panel.
    if (Style == pgWordSearch) {
        Panel1->show();
        B_Localiza->show();
        for (QAction* a : std::as_const(m_localizarActions))
            a->setEnabled(true);
        ComboBox1->clear();
        ComboBox1->addItems(m_columns);
        // ROWID leaves the list first; DefaultField counts over every result column.
        int entry = 0;
        // For the columns ROWID, CODIGO, NOME, a DefaultField of 3 gives wanted = 2. The loop
        // skips ROWID and counts CODIGO, so entry is 1, which is NOME in the list. A field that is
        // ROWID itself or out of range falls back to the first entry.
        const int wanted = DefaultField - 1;
        for (int i = 0; i < m_cdsMain->fieldCount() && i < wanted; ++i)
            if (!isRowId(m_cdsMain->field(i).name))
                ++entry;
        const bool wantedIsColumn =
            wanted >= 0 && wanted < m_cdsMain->fieldCount() && !isRowId(m_cdsMain->field(wanted).name);
        ComboBox1->setCurrentIndex(m_columns.isEmpty() ? -1 : wantedIsColumn ? entry : 0);
        // An operator out of range selects the first one.
        const int op = DefaultOperator - 1;
        ComboBox2->setCurrentIndex(op >= 0 && op < ComboBox2->count() ? op : 0);
        // The text may remain from an earlier call without changing, and then no signal would
        // update the button.
        Word_SearchChange();
        // Must be set before exec(): FormShow() reads it to place the focus, and keyPressEvent()
        // and B_LocalizaClick() read it to allow a search.
        m_searching = true;
    } else {
        Panel1->hide();
        B_Localiza->hide();
        for (QAction* a : std::as_const(m_localizarActions))
            a->setEnabled(false);
        m_searching = false;
    }

    // 4–5: the user picks (or a scripted user does, in tests).
    QVariant result;
    // Closes the record set on every way out of Open(), an exception included. The result is a
    // value taken earlier, in B_OKClick(), while the rows were still there.
    struct CloseOnExit {
        db::RecordSet& rs;
        ~CloseOnExit() { rs.close(); }
    } closeOnExit{*m_cdsMain};
    // An installed picker takes the place of exec(): it works on this dialog directly, and the
    // outcome is read in the same way. It is told the result at the end, null if nothing was
    // accepted.
    if (framework::SearchPicker* picker = framework::SearchPicker::installed()) {
        picker->pick(*this);
        if (m_outcome == Outcome::Accepted)
            result = m_result;
        picker->finished(*this, result);
    } else {
        exec();
        if (m_outcome == Outcome::Accepted)
            result = m_result;
    }
    return result;
}

QString TF_PesquisaGlobalXE::Predicado(const QString& operador, const QString& valor) const {
    // A value is treated as a number only with "Idêntico" chosen and a numeric column. Names are
    // looked up in upper case, as noteNumericColumns() stores them, and an unknown name counts as
    // text.
    const bool numeric = letterCase() == framework::LetterCase::Identical &&
                         m_numericColumn.value(ComboBox1->currentText().toUpper(), false);
    return framework::predicate(operador, valor, numeric);
}

// The one path by which a changed statement reaches the screen. The columns are rebuilt and the
// first row becomes current each time, so an earlier position is lost.
void TF_PesquisaGlobalXE::reopen() {
    m_cdsMain->close();
    m_cdsMain->setSql(m_statement.lines());
    m_cdsMain->open();
    cdsMainAfterOpen();
}

void TF_PesquisaGlobalXE::cdsMainAfterOpen() {
    // Every column but ROWID is shown and offered.
    m_columns.clear();
    m_gridFields.clear();
    QList<db::RecordSetModel::Column> shown;
    bool hasRowId = false;
    for (int i = 0; i < m_cdsMain->fieldCount(); ++i) {
        const QString& name = m_cdsMain->field(i).name;
        if (isRowId(name)) {
            hasRowId = true;
            continue;
        }
        m_columns << name;
        // Keeps the field's position in the result beside the name. For ROWID, CODIGO, NOME the
        // list holds 1 and 2, so a click on the first visible title leads to field 1 and not to
        // ROWID.
        m_gridFields << i;
        shown.append({name, name});
    }
    // Without ROWID the model shows the fields by position, which also keeps repeated names apart.
    m_model->setColumns(hasRowId ? shown : QList<db::RecordSetModel::Column>{});
    // An empty result has no row to make current.
    if (m_cdsMain->rowCount() > 0)
        setCurrentRow(0);
}

void TF_PesquisaGlobalXE::noteNumericColumns() {
    m_numericColumn.clear();
    const db::RecordSet& rs = *m_cdsMain;
    for (int f = 0; f < rs.fieldCount(); ++f) {
        const db::FieldType type = rs.field(f).type();
        bool numeric = db::isNumericType(type);
        // The first value that is not null decides for the whole column. A column with nothing but
        // nulls, or with no rows, stays non-numeric.
        if (type == db::FieldType::Unknown) {
            // An expression column: numeric when its values are.
            for (int r = 0; r < rs.rowCount(); ++r) {
                const QVariant v = rs.valueAt(r, f);
                if (v.isNull())
                    continue;
                const auto id = v.typeId();
                numeric = id == QMetaType::Double || id == QMetaType::Int || id == QMetaType::LongLong ||
                          id == QMetaType::Float || id == QMetaType::Short || id == QMetaType::SChar;
                break;
            }
        }
        m_numericColumn.insert(rs.field(f).name.toUpper(), numeric);
    }
}

// Upper case is the answer when neither of the other two buttons is checked.
framework::LetterCase TF_PesquisaGlobalXE::letterCase() const {
    if (RadioMinuscula->isChecked())
        return framework::LetterCase::Lower;
    if (RadioIdentico->isChecked())
        return framework::LetterCase::Identical;
    return framework::LetterCase::Upper;
}

// Gives a null value instead of failing when the list is closed or empty, or when the requested
// field does not exist.
QVariant TF_PesquisaGlobalXE::resultValue() const {
    const db::RecordSet& rs = *m_cdsMain;
    const int field = m_request.resultField - 1;
    if (!rs.isOpen() || rs.rowCount() == 0 || field < 0 || field >= rs.fieldCount())
        return {};
    const int row = rs.currentRow();
    if (row < 0 || row >= rs.rowCount())
        return {};
    return rs.valueAt(row, field);
}

int TF_PesquisaGlobalXE::rowCount() const {
    // Zero before the first Open() too, when there is no record set yet, so setCurrentRow()
    // ignores its argument then.
    return m_cdsMain && m_cdsMain->isOpen() ? m_cdsMain->rowCount() : 0;
}

int TF_PesquisaGlobalXE::currentRow() const {
    return m_cdsMain ? m_cdsMain->currentRow() : -1;
}

void TF_PesquisaGlobalXE::setCurrentRow(int row) {
    if (!m_cdsMain || row < 0 || row >= rowCount())
        return;
    // The record set moves before the grid, so the handler of currentRowChanged finds both on the
    // same row and does nothing.
    m_cdsMain->setCurrentRow(row);
    // Stays in the column the user was in; with no current cell the column is -1, and qMax makes
    // it the first.
    const QModelIndex index = m_model->index(row, qMax(0, DBGrid1->currentIndex().column()));
    DBGrid1->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                          QItemSelectionModel::Rows);
}

QStringList TF_PesquisaGlobalXE::searchColumns() const {
    QStringList out;
    for (int i = 0; i < ComboBox1->count(); ++i)
        out << ComboBox1->itemText(i);
    return out;
}

// Needs a model, so it may be called only after Open() has bound one.
QStringList TF_PesquisaGlobalXE::gridTitles() const {
    QStringList out;
    for (int c = 0; c < m_model->columnCount(); ++c)
        if (!DBGrid1->isColumnHidden(c))
            out << m_model->headerData(c, Qt::Horizontal).toString();
    return out;
}

// Fills in the panel without starting the search; B_LocalizaClick() does that.
void TF_PesquisaGlobalXE::setSearch(const QString& column, const QString& operador, const QString& word,
                                    framework::LetterCase letterCase) {
    // The match is exact, letter case included. An unknown column gives -1, which leaves nothing
    // selected, and B_LocalizaClick() then returns without searching.
    ComboBox1->setCurrentIndex(ComboBox1->findText(column, Qt::MatchFixedString | Qt::MatchCaseSensitive));
    ComboBox2->setCurrentIndex(ComboBox2->findText(operador, Qt::MatchFixedString | Qt::MatchCaseSensitive));
    Word_Search->setText(word);
    switch (letterCase) {
    case framework::LetterCase::Upper:
        RadioMaiuscula->setChecked(true);
        break;
    case framework::LetterCase::Lower:
        RadioMinuscula->setChecked(true);
        break;
    case framework::LetterCase::Identical:
        RadioIdentico->setChecked(true);
        break;
    }
}

void TF_PesquisaGlobalXE::B_OKClick() {
    // Value and outcome are stored before accept() closes the dialog, because Open() reads them as
    // soon as exec() returns.
    m_result = resultValue();
    m_outcome = Outcome::Accepted;
    accept();
}

void TF_PesquisaGlobalXE::B_CancelaClick() {
    reject();
}

// Esc arrives here as well as the cancel button, so a cancelled outcome is recorded in one place.
// The test keeps a pick that has already been accepted from being wiped.
void TF_PesquisaGlobalXE::reject() {
    if (m_outcome != Outcome::Accepted) {
        m_outcome = Outcome::Cancelled;
        m_result = QVariant();
    }
    QDialog::reject();
}

void TF_PesquisaGlobalXE::B_LocalizaClick() {
    // The button's enabled state is no protection here: Enter in the search text comes straight to
    // this method, even with an empty word.
    if (!m_searching || ComboBox1->currentIndex() < 0)
        return;
    {
        // The inner block takes the wait cursor away before a single hit closes the dialog.
        framework::WaitCursor busy;
        const QString column = ComboBox1->currentText();
        m_statement.setCondition(column, ComboBox2->currentText(), Word_Search->text(), letterCase(),
                                 m_numericColumn.value(column.toUpper(), false));
        reopen();
    }
    // One row found is the answer; otherwise the first row becomes current (done by the reopen).
    if (rowCount() == 1)
        B_OKClick();
}

void TF_PesquisaGlobalXE::Pesquisar1Click() {
    B_LocalizaClick();
    // The outcome is still None when the search found no row or several. The focus then moves to
    // the grid, where the arrow keys choose a row.
    if (m_outcome == Outcome::None)
        DBGrid1->setFocus();
}

void TF_PesquisaGlobalXE::DBGrid1TitleClick(int column) {
    // m_gridFields has one entry for each visible column, so it sets the valid range and turns the
    // clicked section into a result field.
    if (column < 0 || column >= m_gridFields.size())
        return;
    framework::WaitCursor busy;
    m_statement.setOrder(m_cdsMain->field(m_gridFields[column]).name);
    reopen();
}

void TF_PesquisaGlobalXE::Word_SearchChange() {
    B_Localiza->setEnabled(!Word_Search->text().isEmpty());
}

void TF_PesquisaGlobalXE::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TF_PesquisaGlobalXE::FormShow() {
    // Selecting the old word lets the user type over it when the dialog is shown again.
    if (m_searching) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}

void TF_PesquisaGlobalXE::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F3 && event->modifiers() == Qt::NoModifier) {
        // F3 is consumed even when the dialog is a plain list without a search panel.
        if (m_searching)
            runGuarded([this] { Localizar1Click(); });
        return;
    }
    // The keypad's Enter carries KeypadModifier, so that flag is masked out. Enter together with
    // Ctrl, Shift or Alt is left to QDialog.
    if (isEnterKey(event->key()) && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        runGuarded([this] { OK1Click(); });
        return;
    }
    QDialog::keyPressEvent(event); // Esc cancels
}

bool TF_PesquisaGlobalXE::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Word_Search && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (isEnterKey(key->key()) && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            runGuarded([this] { Pesquisar1Click(); });
            // Returning true stops the key here. Otherwise it could travel on to keyPressEvent(),
            // which would confirm a row right after the search.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TF_PesquisaGlobalXE::runGuarded(const std::function<void()>& action) {
    // A failed search shows its error and leaves the dialog open.
    framework::guarded(this, action);
}

namespace framework {

namespace {

// Holds a load-time dialog; one still alive when the process ends after its QApplication is
// gone is left to the system rather than destroyed without a toolkit.
template <typename T> struct DialogSlot {
    std::unique_ptr<T> dialog;
    ~DialogSlot() {
        // release() gives up ownership without deleting, so the destructor of the unique_ptr finds
        // nothing to destroy.
        if (!QCoreApplication::instance())
            (void)dialog.release();
    }
};

DialogSlot<TF_PesquisaGlobalXE>& slotXE() {
    // A static inside a function is built at the first call, so the slot exists whenever it is
    // first asked for, regardless of the order in which files are initialised.
    static DialogSlot<TF_PesquisaGlobalXE> slot;
    return slot;
}

DialogSlot<TF_PesquisaGlobal7>& slot7() {
    static DialogSlot<TF_PesquisaGlobal7> slot;
    return slot;
}

} // namespace

void createSearchDialogs() {
    // Widgets need a QApplication; without one, or with a plain QCoreApplication, nothing is
    // created and the global pointers stay null. A later call can still create the dialogs, and a
    // repeated call keeps those that exist.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    if (!slot7().dialog) {
        slot7().dialog = std::make_unique<TF_PesquisaGlobal7>();
        slot7().dialog->setObjectName(QStringLiteral("F_PesquisaGlobal7"));
        F_PesquisaGlobal7 = slot7().dialog.get();
    }
    if (!slotXE().dialog) {
        slotXE().dialog = std::make_unique<TF_PesquisaGlobalXE>();
        F_PesquisaGlobalXE = slotXE().dialog.get();
    }
}

void destroySearchDialogs() {
    // Each global pointer is cleared before its dialog is destroyed, so it never points to a
    // dialog that is being taken apart.
    F_PesquisaGlobalXE = nullptr;
    slotXE().dialog.reset();
    F_PesquisaGlobal7 = nullptr;
    slot7().dialog.reset();
}

} // namespace framework
