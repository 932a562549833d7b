/*
 * Builds a page where a switch opens a warehouse lookup, a movement-type lookup and a grid of
 * family and group rows, each with a flag. The first three are bound to the editor's main record;
 * the flags live in a child record set with its own write path. A click on a flag posts its row
 * and the post handler writes it at once, while the buttons post many rows first and write them
 * together. The filter row hides grid rows, and the buttons act on those left showing. Showing the
 * page reads the child set afresh.
 */
#include "ImportacaoNotaSaidaTab.h"

#include "db/RecordStore.h"
#include "db/Values.h"
#include "editor/EditorTabs.h"
#include "editor/TF_ParametrosVendaDetalhe.h"
#include "editor/TabParts.h"
#include "framework/Abort.h"
#include "framework/BoundWidgets.h"
#include "framework/CodeLookupField.h"
#include "framework/DBGrid.h"
#include "framework/SearchStatement.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using framework::CodeLookupSettings;
using framework::LookupExit;
using namespace editor::tabparts;

namespace editor::faturamento {

namespace {

const QString kFlag = QStringLiteral("BAIXA_ESTOQUE_IMPORTACAO_NOTA");
const QString kFamily = QStringLiteral("CODIGO_FAMILIA");
const QString kGroup = QStringLiteral("CODIGO_GRUPO");
const QString kPage = QStringLiteral("TS_ImportacaoNotaSaida");

const CodeLookupSettings kLookups[] = {
    {.name = QStringLiteral("DBEdit93"),
     .buttonName = QStringLiteral("SpeedButton42"),
     .codeColumn = QStringLiteral("ALMOXARIFADO_ESTOQUE_NOTA"),
     .descriptionColumn = QStringLiteral("NOME_ALMOXARIFADO_ESTOQUE_NOTA"),
     .exit = LookupExit::B,
     .table = QStringLiteral("vorda_mat.v_almoxarifado"),
     .column = QStringLiteral("Nome"),
     .keyColumn = QStringLiteral("Codigo_Almoxarifado"),
     .message = QStringLiteral("Atenção! Almoxarifado não cadastrado ou inativo no sistema! "),
     .messageKind = host::MessageKind::Error,
     // Only the record's company's warehouses are offered.
     .buildSearchSql =
         [](const db::RecordSet& t) {
             return QStringLiteral(" SELECT a.codigo_almoxarifado \"Código\", a.nome \"Almoxarifado\"    "
                                   "FROM vorda_mat.v_almoxarifado a   WHERE a.codigo_empresa = ") +
                    framework::companyLiteral(t.value(QStringLiteral("CODIGO_EMPRESA")));
         },
     .resultField = 1,
     .defaultOperator = 1,
     .defaultField = 2},
    {.name = QStringLiteral("DBEdit94"),
     .buttonName = QStringLiteral("SpeedButton43"),
     .codeColumn = QStringLiteral("TIPO_MOVIMENTACAO_IMPORTACAO"),
     .descriptionColumn = QStringLiteral("DESCRICAO_TIPO_MOV_IMPORTACAO"),
     .exit = LookupExit::A,
     .table = QStringLiteral("vorda_mat.tipo_movimentacao"),
     .column = QStringLiteral("descricao"),
     .keyColumn = QStringLiteral("codigo_tipo_movimentacao"),
     .searchSql = QStringLiteral(" SELECT m.codigo_tipo_movimentacao \"Código\", m.descricao \"Descrição\", "
                                 "m.operacao \"Operação\"    FROM VORDA_MAT.TIPO_MOVIMENTACAO M    WHERE "
                                 "M.OPERACAO = 'S'"),
     .resultField = 1,
     .defaultOperator = 1,
     .defaultField = 2},
};

// The separator keeps joined codes apart: family 1 with group 23 and family 12 with group 3 would
// both read 123 without it.
QString rowKey(const QString& family, const QString& group) {
    return family + QChar(0x1f) + group;
}

} // namespace

ImportacaoNotaSaidaTab::ImportacaoNotaSaidaTab(TF_ParametrosVendaDetalhe& editor)
    : QObject(&editor), Q_GeraSaidaEstoque(*editor.childSet(QStringLiteral("Q_GeraSaidaEstoque"))),
      m_editor(editor) {
    setObjectName(QStringLiteral("ImportacaoNotaSaidaTab"));
    db::RecordSet& t = *editor.MainTable;
    QVBoxLayout* page = pageLayout(editor.PageControl1, "TS_ImportacaoNotaSaida");

    DBCheckBox63 = plainAs<framework::DBCheckBox>(t, "GERA_ESTOQUE_IMPORTACAO_NOTA", "DBCheckBox63");
    DBEdit93 = new framework::CodeLookupField(t, lookupNamed(kLookups, "DBEdit93"));
    DBEdit94 = new framework::CodeLookupField(t, lookupNamed(kLookups, "DBEdit94"));
    page->addWidget(DBCheckBox63);
    page->addLayout(line(QStringLiteral("Almoxarifado"), {DBEdit93}));
    page->addLayout(line(QStringLiteral("Tipo Movimentação"), {DBEdit94}));

    pnlEtqOV = new QWidget;
    pnlEtqOV->setObjectName(QStringLiteral("pnlEtqOV"));
    auto* buttons = new QHBoxLayout(pnlEtqOV);
    buttons->setContentsMargins(0, 0, 0, 0);
    b_SelecionarTodosEtqOV = textButton("b_SelecionarTodosEtqOV", QStringLiteral("Marcar"),
                                        QStringLiteral("Marcar todas etiquetas da Linha de Produção"));
    b_DesmarcarTodosEtqOv = textButton("b_DesmarcarTodosEtqOv", QStringLiteral("Desmarcar"),
                                       QStringLiteral("Desmarcar todas etiquetas da Linha de Produção"));
    b_InverterSelecaoEtqOV =
        textButton("b_InverterSelecaoEtqOV", QStringLiteral("Inverter"),
                   QStringLiteral("Inverter marcação das etiquetas da Linha de Produção"));
    for (QToolButton* b : {b_SelecionarTodosEtqOV, b_DesmarcarTodosEtqOv, b_InverterSelecaoEtqOV})
        buttons->addWidget(b);
    buttons->addStretch(1);
    page->addWidget(pnlEtqOV);

    // marcar() reads the family from column 1 and the group from column 3 of this list, so adding
    // or moving a column means changing its two indexes as well.
    cxGrid1 = new framework::DBGrid(Q_GeraSaidaEstoque,
                                    {{.field = kFlag,
                                      .title = QString(),
                                      .editable = true,
                                      .checkBox = true,
                                      .checked = QStringLiteral("1"),
                                      .unchecked = 0},
                                     {kFamily, QStringLiteral("Famíla")},
                                     {QStringLiteral("NOME_FAMILIA"), QStringLiteral("Descrição")},
                                     {kGroup, QStringLiteral("Grupo")},
                                     {QStringLiteral("NOME_GRUPO"), QStringLiteral("Descrição")}});
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    for (const auto& [column, width] : {std::pair{0, 28}, {1, 60}, {2, 200}, {3, 60}})
        cxGrid1->horizontalHeader()->resizeSection(column, width);
    cxGrid1->setCheckToggle([this](int row, const QString&) { toggle(row); });
    framework::markWrites(cxGrid1, false);

    // The filter row: what is typed limits the rows shown, and so the rows the buttons touch.
    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(new QLabel(QStringLiteral("Filtro")));
    for (const auto& [field, caption] :
         {std::pair{kFamily, QStringLiteral("Famíla")},
          std::pair{QStringLiteral("NOME_FAMILIA"), QStringLiteral("Descrição Família")},
          std::pair{kGroup, QStringLiteral("Grupo")},
          std::pair{QStringLiteral("NOME_GRUPO"), QStringLiteral("Descrição Grupo")}}) {
        auto* f = new QLineEdit;
        // The field name travels in the object name and applyFilter() cuts it out again, so the
        // prefix must keep exactly two underscores.
        f->setObjectName(QStringLiteral("cxGrid1_Filtro_") + field);
        f->setPlaceholderText(caption);
        f->setClearButtonEnabled(true);
        filterRow->addWidget(f, field.startsWith(QLatin1String("NOME")) ? 2 : 1);
        connect(f, &QLineEdit::textChanged, this, [this] { applyFilter(); });
        filtros << f;
    }
    page->addLayout(filterRow);
    page->addWidget(cxGrid1, 1);
    // A model reset can bring other rows, so what is hidden is worked out again from the filter
    // texts.
    connect(cxGrid1->model(), &QAbstractItemModel::modelReset, this, [this] { applyFilter(); });

    DBCheckBox63->setRule([this] { DBCheckBox63Click(); });
    const auto click = [this](QToolButton* b, Marcacao m) {
        connect(b, &QToolButton::clicked, this,
                [this, m] { framework::guarded(&m_editor, [this, m] { marcar(m); }); });
    };
    click(b_SelecionarTodosEtqOV, Marcacao::Marcar);
    click(b_DesmarcarTodosEtqOv, Marcacao::Desmarcar);
    click(b_InverterSelecaoEtqOV, Marcacao::Inverter);
    cxGrid1->installEventFilter(this);

    // Only the flag is written, by the family and group that locate the row.
    Q_GeraSaidaEstoque.afterOpen = [first = Q_GeraSaidaEstoque.afterOpen](db::RecordSet& r) {
        // The handler set before is captured by value ahead of the assignment and still runs
        // first, so its work is kept.
        if (first)
            first(r);
        for (const QString& key : {kFamily, kGroup})
            r.setFieldFlags(key, db::UpdateFlags(db::UpdateFlag::InWhere) | db::UpdateFlag::InKey);
    };
    // Posting changes the row in the record set; this handler then has it written, which is why
    // marcar() takes it away while it posts many rows.
    Q_GeraSaidaEstoque.afterPost = [](db::RecordSet& r) { db::applyPosted(r); };

    if (auto* tabs = editor.findChild<QTabWidget*>(QStringLiteral("PageControl4")))
        connect(tabs, &QTabWidget::currentChanged, this,
                [this] { framework::guarded(&m_editor, [this] { PageControl4Change(); }); });
}

bool ImportacaoNotaSaidaTab::editable() const {
    return !m_editor.isReadOnlyMode();
}

bool ImportacaoNotaSaidaTab::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cxGrid1 && event->type() == QEvent::FocusOut)
        // The focus may only have moved into a cell of the grid: decide once it has settled.
        QTimer::singleShot(0, this, [this] {
            QWidget* focused = QApplication::focusWidget();
            // A cell editor is a descendant of the grid and does not count as leaving it; having
            // no focused widget at all does.
            if (focused != cxGrid1 && !(focused && cxGrid1->isAncestorOf(focused)))
                framework::guarded(&m_editor, [this] { cxGrid1Exit(); });
        });
    return QObject::eventFilter(watched, event);
}

void ImportacaoNotaSaidaTab::DBCheckBox63Click() {
    // Both conditions must hold, so in read-only mode a ticked switch still leaves the four
    // widgets locked.
    const bool on = DBCheckBox63->isChecked() && editable();
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit93, DBEdit94, pnlEtqOV, cxGrid1})
        w->setEnabled(on);
}

void ImportacaoNotaSaidaTab::cxGrid1Exit() {
    // Does nothing when no row is being edited, so the focus check and postPending() can both call
    // it without asking first.
    if (Q_GeraSaidaEstoque.isEditing())
        Q_GeraSaidaEstoque.post();
}

void ImportacaoNotaSaidaTab::postPending() {
    cxGrid1Exit();
}

void ImportacaoNotaSaidaTab::PageControl4Change() {
    QWidget* page = EditorTabs::page(m_editor.PageControl1, kPage);
    if (!page || !page->isVisible())
        return;
    db::RecordSet& q = Q_GeraSaidaEstoque;
    // An edit still open at this point is dropped, not posted, before the rows are read again.
    if (q.isEditing())
        q.cancel();
    // Closing first makes open() a fresh read, and open() also runs the afterOpen handler that
    // sets the field flags.
    q.close();
    q.open();
}

QList<int> ImportacaoNotaSaidaTab::shownRows() const {
    QList<int> rows;
    const int n = cxGrid1->model()->rowCount();
    rows.reserve(n);
    for (int r = 0; r < n; ++r)
        if (!cxGrid1->isRowHidden(r))
            rows << r;
    return rows;
}

// A row stays visible when it contains every non-blank filter text in the matching field, whatever
// the case. With 1 typed for the family and 2 for the group, family 10 with group 25 stays and
// family 10 with group 31 is hidden. Blank filters limit nothing, and a closed record set leaves
// no condition at all.
void ImportacaoNotaSaidaTab::applyFilter() {
    db::RecordSet& q = Q_GeraSaidaEstoque;
    QList<std::pair<int, QString>> wanted;
    for (QLineEdit* f : std::as_const(filtros)) {
        const QString text = f->text().trimmed();
        // For cxGrid1_Filtro_CODIGO_FAMILIA the parts from the third on give CODIGO_FAMILIA, the
        // underscore inside the name included.
        if (!text.isEmpty() && q.isOpen())
            wanted.append({q.fieldIndex(f->objectName().section(QLatin1Char('_'), 2, -1)), text});
    }
    const int n = cxGrid1->model()->rowCount();
    for (int r = 0; r < n; ++r) {
        bool shown = true;
        // A field the record set does not have gives a negative index, and that hides each row
        // rather than ignoring the filter.
        for (const auto& [field, text] : std::as_const(wanted))
            shown = shown && field >= 0 &&
                    db::valueToText(q.valueAt(r, field)).contains(text, Qt::CaseInsensitive);
        cxGrid1->setRowHidden(r, !shown);
    }
}

// Flips one flag from a click in the grid: the row is made current, edited and posted in one go,
// so the afterPost handler writes it straight away. A click in read-only mode, on a closed set or
// outside the rows changes nothing.
void ImportacaoNotaSaidaTab::toggle(int row) {
    db::RecordSet& q = Q_GeraSaidaEstoque;
    if (!editable() || !q.isOpen() || row < 0 || row >= q.rowCount())
        return;
    if (q.isEditing() && q.currentRow() != row)
        q.post();
    q.setCurrentRow(row);
    const bool ticked = q.asFloat(kFlag) != 0;
    q.edit();
    q.setValue(kFlag, ticked ? QVariant(0) : QVariant(QStringLiteral("1")));
    q.post();
}

// Works in three steps: match the visible grid rows to record rows, post the flags that differ
// with the per-row write switched off, then write everything through one applyPosted().
void ImportacaoNotaSaidaTab::marcar(Marcacao marcacao) {
    db::RecordSet& q = Q_GeraSaidaEstoque;
    if (!editable() || !q.isOpen() || q.isEmpty())
        return;
    if (q.isEditing())
        q.post();
    // The rows are found by the family and group the grid shows, as the user sees them.
    const int family = q.requireField(kFamily);
    const int group = q.requireField(kGroup);
    // Maps each family and group pair to its record row; should a pair occur twice, the later row
    // replaces the earlier one.
    QHash<QString, int> rowOf;
    rowOf.reserve(q.rowCount());
    for (int r = 0; r < q.rowCount(); ++r)
        rowOf.insert(rowKey(db::valueToText(q.valueAt(r, family)), db::valueToText(q.valueAt(r, group))), r);
    const int familyColumn = 1, groupColumn = 3;
    QList<int> rows;
    for (int viewRow : shownRows()) {
        const QAbstractItemModel* m = cxGrid1->model();
        const QString key = rowKey(m->index(viewRow, familyColumn).data().toString(),
                                   m->index(viewRow, groupColumn).data().toString());
        if (const auto it = rowOf.constFind(key); it != rowOf.cend())
            rows << *it;
    }

    framework::WaitCursor wait;
    const int current = q.currentRow();
    // Every row is posted first and all are written together: one transaction, and no repaint or
    // write per row.
    const auto afterPost = std::move(q.afterPost);
    // Emptied explicitly because a moved-from handler has no guaranteed content; left callable, it
    // would write once per row.
    q.afterPost = {};
    // Runs on each way out, a failed post or write included. It stands outside the inner block, so
    // the signal blocker is gone by then and currentChanged reaches its listeners, which saw none
    // of the moves.
    const auto restore = qScopeGuard([&q, &afterPost, current] {
        q.afterPost = afterPost;
        if (q.isEditing())
            q.cancel();
        if (q.isOpen() && current < q.rowCount())
            q.setCurrentRow(current);
        emit q.currentChanged();
    });
    {
        const QSignalBlocker quiet(&q);
        for (int r : std::as_const(rows)) {
            q.setCurrentRow(r);
            const bool ticked = q.asFloat(kFlag) != 0;
            QVariant value;
            switch (marcacao) {
            case Marcacao::Marcar:
                value = 1;
                break;
            case Marcacao::Desmarcar:
                value = 0;
                break;
            case Marcacao::Inverter:
                value = ticked ? 0 : 1;
                break;
            }
            // A null flag is not taken as already right: Desmarcar writes 0 over a null but skips
            // a stored 0, and Marcar skips a stored 1.
            if (!q.isNull(kFlag) && q.asFloat(kFlag) == value.toDouble())
                continue; // already so
            q.edit();
            q.setValue(kFlag, value);
            q.post();
        }
    }
    // Comes after the loop and before the guard gives back afterPost, so the rows posted there go
    // out together.
    db::applyPosted(q);
}

} // namespace editor::faturamento
