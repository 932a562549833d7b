/*
 * Compares the sales settings of two companies and shows them in a tree grouped by path. The list
 * given at construction fills both company boxes and supplies the connection; after that each
 * change of company reads a new comparison into m_result. fill() draws the tree, headers and
 * summary from that result alone, so switching between differences and all settings needs no new
 * read. The export takes its rows from the tree, and so carries exactly what the filter lets
 * through.
 */
#include "TF_ParametrosVendaComparar.h"

#include "db/RecordSet.h"
#include "framework/Abort.h"
#include "framework/RelatorioExportar.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>

namespace {

// The order is that of the texts given to each tree item; fill() also loops from the first to the
// last of these.
enum TreeColumn { ColCaption, ColColumn, ColA, ColB };

// Marks a differing setting in every column.
const QColor differingBackground(255, 236, 179);

// Code 7 with the name "Loja Centro" gives "7 - Loja Centro"; a missing or blank name leaves just
// "7".
QString companyText(const QVariant& code, const QVariant& name) {
    const QString n = name.toString().trimmed();
    const QString c = QString::number(code.toLongLong());
    return n.isEmpty() ? c : c + QStringLiteral(" - ") + n;
}

} // namespace

TF_ParametrosVendaComparar::TF_ParametrosVendaComparar(const db::RecordSet& list, QWidget* parent)
    : TCF_Single_FormXE(parent), m_connection(list.connection()) {
    setObjectName(QStringLiteral("F_ParametrosVendaComparar"));
    setWindowTitle(QStringLiteral("Comparar Empresas"));
    setResizable(true);

    B_Exportar = addToolButton(QStringLiteral("B_Exportar"), QStringLiteral("&Exportar"),
                               QStringLiteral("Exporta para uma planilha o que a comparação mostra"));
    // "&Exportar" first on the bar, "&Sair" after it.
    if (auto* bar = qobject_cast<QBoxLayout*>(ToolBar1->layout())) {
        // The button is already on the bar, so it is taken out and put back at the front. With
        // another kind of layout it simply stays where it was added.
        bar->removeWidget(B_Exportar);
        bar->insertWidget(0, B_Exportar);
    }
    connect(B_Exportar, &QToolButton::clicked, this,
            [this] { framework::guarded(this, [this] { B_ExportarClick(); }); });

    auto* layout = new QVBoxLayout(ClientArea);
    layout->setContentsMargins(8, 8, 8, 8);
    auto* choosers = new QGridLayout;
    CB_EmpresaA = new QComboBox(ClientArea);
    CB_EmpresaA->setObjectName(QStringLiteral("CB_EmpresaA"));
    CB_EmpresaB = new QComboBox(ClientArea);
    CB_EmpresaB->setObjectName(QStringLiteral("CB_EmpresaB"));
    for (QComboBox* box : {CB_EmpresaA, CB_EmpresaB}) {
        // Without this a long company name would set the box's minimum width and keep the window
        // from shrinking; now 24 characters are enough.
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(24);
    }
    auto* labelA = new QLabel(QStringLiteral("Empresa &A"), ClientArea);
    labelA->setBuddy(CB_EmpresaA);
    auto* labelB = new QLabel(QStringLiteral("Empresa &B"), ClientArea);
    labelB->setBuddy(CB_EmpresaB);
    choosers->addWidget(labelA, 0, 0);
    choosers->addWidget(CB_EmpresaA, 0, 1);
    choosers->addWidget(labelB, 0, 2);
    choosers->addWidget(CB_EmpresaB, 0, 3);
    choosers->setColumnStretch(1, 1);
    choosers->setColumnStretch(3, 1);
    choosers->setHorizontalSpacing(8);
    layout->addLayout(choosers);

    auto* shown = new QHBoxLayout;
    RB_Diferencas = new QRadioButton(QStringLiteral("Somente &diferenças"), ClientArea);
    RB_Diferencas->setObjectName(QStringLiteral("RB_Diferencas"));
    RB_Todas = new QRadioButton(QStringLiteral("&Todas"), ClientArea);
    RB_Todas->setObjectName(QStringLiteral("RB_Todas"));
    auto* group = new QButtonGroup(this);
    group->addButton(RB_Diferencas);
    group->addButton(RB_Todas);
    // Checked before the toggled signal is connected, so this does not trigger a fill().
    RB_Diferencas->setChecked(true);
    shown->addWidget(RB_Diferencas);
    shown->addWidget(RB_Todas);
    shown->addStretch(1);
    layout->addLayout(shown);

    TV_Comparacao = new QTreeWidget(ClientArea);
    TV_Comparacao->setObjectName(QStringLiteral("TV_Comparacao"));
    TV_Comparacao->setColumnCount(4);
    TV_Comparacao->setRootIsDecorated(true);
    TV_Comparacao->setUniformRowHeights(true);
    TV_Comparacao->setAlternatingRowColors(false);
    TV_Comparacao->setSelectionBehavior(QAbstractItemView::SelectRows);
    TV_Comparacao->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TV_Comparacao->header()->setDefaultAlignment(Qt::AlignCenter);
    TV_Comparacao->header()->setStretchLastSection(true);
    TV_Comparacao->setTextElideMode(Qt::ElideRight);
    layout->addWidget(TV_Comparacao, 1);

    L_Resumo = new QLabel(ClientArea);
    L_Resumo->setObjectName(QStringLiteral("L_Resumo"));
    QFont bold = L_Resumo->font();
    bold.setBold(true);
    L_Resumo->setFont(bold);
    layout->addWidget(L_Resumo);

    const int codeField = list.fieldIndex(QStringLiteral("CODIGO_EMPRESA"));
    const int nameField = list.fieldIndex(QStringLiteral("RAZAO_SOCIAL"));
    // A closed list or one without the company code yields no rows: the boxes stay empty and no
    // comparison is read.
    const int rows = list.isOpen() && codeField >= 0 ? list.rowCount() : 0;
    for (int r = 0; r < rows; ++r) {
        const QVariant code = list.valueAt(r, codeField);
        const QString text = companyText(code, nameField >= 0 ? list.valueAt(r, nameField) : QVariant());
        CB_EmpresaA->addItem(text, code.toLongLong());
        CB_EmpresaB->addItem(text, code.toLongLong());
    }
    // The first company is the list's current row, the second the row after it, or the one before
    // when the current row is the last. With three rows, row 0 pairs with 1 and row 2 with 1. A
    // single row pairs with itself, which summary() reports. The clamp turns a current row of -1
    // into 0.
    const int current = std::clamp(list.currentRow(), 0, std::max(rows - 1, 0));
    const int other = current + 1 < rows ? current + 1 : std::max(current - 1, 0);

    resize(960, 640);
    setMinimumSize(640, 360);

    // The two buttons exclude each other, so this one toggles on every switch, in either
    // direction, and one connection is enough.
    connect(RB_Todas, &QRadioButton::toggled, this, [this] { fill(); });
    for (QComboBox* box : {CB_EmpresaA, CB_EmpresaB})
        connect(box, &QComboBox::currentIndexChanged, this, [this] {
            // setCompanies() changes both boxes in turn; without this check each change would
            // start its own read, the first for a half-changed pair.
            if (!m_filling)
                framework::guarded(this, [this] { compare(); });
        });
    if (rows > 0)
        setCompanies(CB_EmpresaA->itemData(current).toInt(), CB_EmpresaB->itemData(other).toInt());
}

TF_ParametrosVendaComparar::~TF_ParametrosVendaComparar() = default;

void TF_ParametrosVendaComparar::resizeEvent(QResizeEvent* event) {
    TCF_Single_FormXE::resizeEvent(event);
    fitColumns();
}

void TF_ParametrosVendaComparar::showEvent(QShowEvent* event) {
    TCF_Single_FormXE::showEvent(event);
    fitColumns();
}

// The columns share the width, so both companies' values stay in sight at any size; long texts are
// elided and read in full in their tool tips.
void TF_ParametrosVendaComparar::fitColumns() {
    // The percentages add up to 77; the stretched last column takes the rest. A viewport of 1000
    // pixels gives 320, 220 and 230, leaving about 230 for the second company.
    const int width = TV_Comparacao->viewport()->width();
    TV_Comparacao->setColumnWidth(ColCaption, width * 32 / 100);
    TV_Comparacao->setColumnWidth(ColColumn, width * 22 / 100);
    TV_Comparacao->setColumnWidth(ColA, width * 23 / 100);
}

int TF_ParametrosVendaComparar::companyA() const {
    return CB_EmpresaA->currentData().toInt();
}

int TF_ParametrosVendaComparar::companyB() const {
    return CB_EmpresaB->currentData().toInt();
}

// Selects both companies and compares once. A code that is not in the list gives index -1, which
// clears its box, and compare() then leaves the tree empty. Errors from the read go to the caller,
// since only the boxes' own signal runs guarded.
void TF_ParametrosVendaComparar::setCompanies(int companyA, int companyB) {
    m_filling = true;
    CB_EmpresaA->setCurrentIndex(CB_EmpresaA->findData(companyA));
    CB_EmpresaB->setCurrentIndex(CB_EmpresaB->findData(companyB));
    m_filling = false;
    compare();
}

void TF_ParametrosVendaComparar::compare() {
    // What was shown goes first: a failed read must not leave another pair's values under these names.
    m_result.reset();
    fill();
    if (CB_EmpresaA->currentIndex() < 0 || CB_EmpresaB->currentIndex() < 0)
        return;
    framework::WaitCursor wait;
    m_result = parametros::SettingsComparison::read(m_connection, companyA(), companyB());
    // Reached only when the read succeeded; after a failure the emptied tree from the first fill()
    // stays.
    fill();
}

// Rebuilds the whole view from m_result. Without a result only the headers and an empty summary
// remain.
void TF_ParametrosVendaComparar::fill() {
    TV_Comparacao->clear();
    TV_Comparacao->setHeaderLabels({QStringLiteral("Configuração"), QStringLiteral("Coluna"),
                                    QStringLiteral("Empresa %1").arg(companyA()),
                                    QStringLiteral("Empresa %1").arg(companyB())});
    TV_Comparacao->headerItem()->setToolTip(ColA, CB_EmpresaA->currentText());
    TV_Comparacao->headerItem()->setToolTip(ColB, CB_EmpresaB->currentText());
    L_Resumo->setText(summary());
    if (!m_result)
        return;
    const bool all = RB_Todas->isChecked();
    QFont headingFont = TV_Comparacao->font();
    headingFont.setBold(true);
    QTreeWidgetItem* heading = nullptr;
    QList<QTreeWidgetItem*> headings;
    for (const parametros::ComparedSetting& s : m_result->settings()) {
        // Skipped before a heading is made, so a path without differences gets no empty heading.
        if (!all && !s.differs)
            continue;
        // Only the latest heading is compared, so settings of one path must come one after
        // another; a path that returned later would get a second heading.
        if (!heading || heading->text(ColCaption) != s.path) {
            heading = new QTreeWidgetItem({s.path});
            heading->setFont(ColCaption, headingFont);
            headings << heading;
        }
        auto* item = new QTreeWidgetItem(heading, {s.caption, s.column, s.textA, s.textB});
        // Kept on the item so that shownTable() can tell differing rows without going back to the
        // result.
        item->setData(ColCaption, Qt::UserRole, s.differs);
        for (int c = ColCaption; c <= ColB; ++c) {
            item->setToolTip(c, item->text(c));
            if (s.differs)
                item->setBackground(c, differingBackground);
        }
    }
    // Spanning and expanding work through the view, so the headings must be in the tree before
    // either is applied.
    TV_Comparacao->addTopLevelItems(headings);
    for (QTreeWidgetItem* h : headings)
        h->setFirstColumnSpanned(true);
    TV_Comparacao->expandAll();
}

QString TF_ParametrosVendaComparar::summary() const {
    if (!m_result)
        return {};
    // Tested before the count, because a company compared with itself has no differences and would
    // get the message about two companies.
    if (companyA() == companyB())
        return QStringLiteral("A mesma empresa foi escolhida duas vezes: todas as configurações são iguais.");
    const int n = m_result->differenceCount();
    if (n == 0)
        return QStringLiteral("Nenhuma configuração diferente: as duas empresas têm os mesmos parâmetros.");
    if (n == 1)
        return QStringLiteral("1 configuração diferente");
    return QStringLiteral("%1 configurações diferentes").arg(n);
}

// Flattens the tree into one row per setting, repeating the heading's text in the first column.
// Collapsed branches are included, since the loop goes over the items and not over what is
// expanded.
std::unique_ptr<QStandardItemModel> TF_ParametrosVendaComparar::shownTable() const {
    auto table = std::make_unique<QStandardItemModel>(0, 6);
    table->setHorizontalHeaderLabels({QStringLiteral("Aba"), QStringLiteral("Configuração"),
                                      QStringLiteral("Coluna"), CB_EmpresaA->currentText(),
                                      CB_EmpresaB->currentText(), QStringLiteral("Diferente")});
    for (int h = 0; h < TV_Comparacao->topLevelItemCount(); ++h) {
        const QTreeWidgetItem* heading = TV_Comparacao->topLevelItem(h);
        for (int i = 0; i < heading->childCount(); ++i) {
            const QTreeWidgetItem* item = heading->child(i);
            const bool differs = item->data(ColCaption, Qt::UserRole).toBool();
            // The order must follow the header labels above; the model takes ownership of the
            // items.
            table->appendRow({new QStandardItem(heading->text(ColCaption)),
                              new QStandardItem(item->text(ColCaption)),
                              new QStandardItem(item->text(ColColumn)), new QStandardItem(item->text(ColA)),
                              new QStandardItem(item->text(ColB)),
                              new QStandardItem(differs ? QStringLiteral("Sim") : QStringLiteral("Não"))});
        }
    }
    return table;
}

void TF_ParametrosVendaComparar::B_ExportarClick() {
    // Declared before the export screen, which holds only a plain pointer to it, so the table is
    // destroyed after the screen.
    const std::unique_ptr<QStandardItemModel> table = shownTable();
    TF_RelatorioExportarXE exportScreen(this);
    exportScreen.Q_Tabela = table.get();
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Companies 1 and 2 propose "comparacao-empresas-1-2.xlsx" in the documents folder, or in the
    // home folder when the system reports none.
    exportScreen.E_Caminho->setText(QDir::toNativeSeparators(
        QDir(folder.isEmpty() ? QDir::homePath() : folder)
            .filePath(QStringLiteral("comparacao-empresas-%1-%2.xlsx").arg(companyA()).arg(companyB()))));
    exportScreen.exec();
}
