/*
 * Keeps the list of products flagged with `ASSUME_VOLUME_NOTA`, where membership is the flag
 * itself and not a row of its own. Adding opens the chosen product alone, sets its flag to 1 and
 * reads the whole list again; removing sets the flag of the current row to 0 and does the same.
 * One record set serves both the grid and these single-product reads, so every change has to end
 * with a full read.
 */
#include "VolumeProdutoTab.h"

#include "db/RecordStore.h"
#include "editor/ChildListPanel.h"
#include "editor/EditorTabs.h"
#include "editor/TF_ParametrosVendaDetalhe.h"
#include "editor/TabParts.h"
#include "framework/Abort.h"
#include "framework/DBGrid.h"
#include "host/MessageService.h"

#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace editor::tabparts;

namespace editor::faturamento {

namespace {
const QString kFlag = QStringLiteral("ASSUME_VOLUME_NOTA");
const QString kPage = QStringLiteral("TS_VolumePorProduto");
} // namespace

// The record set is bound as a reference from `childSet()`, so the editor must already own
// "Q_VolumeProduto" when the tab is created.
VolumeProdutoTab::VolumeProdutoTab(TF_ParametrosVendaDetalhe& editor)
    : QObject(&editor), Q_VolumeProduto(*editor.childSet(QStringLiteral("Q_VolumeProduto"))),
      m_editor(editor) {
    setObjectName(QStringLiteral("VolumeProdutoTab"));
    QVBoxLayout* page = pageLayout(editor.PageControl1, "TS_VolumePorProduto");
    auto* note = new QLabel(
        QStringLiteral("Inclua aqui os produtos que devem assumir a quantidade de volume da Nota Fiscal"));
    note->setObjectName(QStringLiteral("lblVolumeProduto"));
    note->setWordWrap(true);
    page->addWidget(note);

    ChildListPanel panel = makeChildListPanel(Q_VolumeProduto,
                                              {{QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("Código")},
                                               {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")}},
                                              QStringLiteral("cxVolumeProduto"),
                                              {QStringLiteral("btnAdicionaVolumeProduto"), QString()},
                                              {QStringLiteral("btnExcluiVolumeProduto"), QString()});
    cxVolumeProduto = panel.grid;
    cxVolumeProduto->horizontalHeader()->resizeSection(0, 90);
    // The buttons carry their captions, with their shortcuts.
    btnAdiciona = panel.add;
    btnAdiciona->setText(QStringLiteral("Ad&iciona"));
    btnExclui = panel.remove;
    btnExclui->setText(QStringLiteral("Excl&ui"));
    for (QToolButton* b : {btnAdiciona, btnExclui}) {
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setMinimumWidth(90);
    }
    page->addWidget(panel.widget, 1);

    // Only the flag is written, by the product's key.
    Q_VolumeProduto.afterOpen = [first = Q_VolumeProduto.afterOpen](db::RecordSet& r) {
        // An `afterOpen` handler set earlier still runs first; assigning without this call would
        // drop it.
        if (first)
            first(r);
        // The key finds the row to update and is itself not among the written columns. The flags
        // are set again at each open because the list is closed and reopened all the time.
        r.setFieldFlags(QStringLiteral("SEQUENCIAL_PRODUTO"),
                        db::UpdateFlags(db::UpdateFlag::InWhere) | db::UpdateFlag::InKey);
    };
    // Writes the row as soon as it is posted, so `marcaProduto()` needs no later save of the main
    // record.
    Q_VolumeProduto.afterPost = [](db::RecordSet& r) { db::applyPosted(r); };

    connect(btnAdiciona, &QToolButton::clicked, this,
            [this] { framework::guarded(&m_editor, [this] { btnAdicionaClick(); }); });
    connect(btnExclui, &QToolButton::clicked, this,
            [this] { framework::guarded(&m_editor, [this] { btnExcluiClick(); }); });
    // Without a "PageControl4" the list would not be read on a page change, only after an add or a
    // removal.
    if (auto* tabs = editor.findChild<QTabWidget*>(QStringLiteral("PageControl4")))
        connect(tabs, &QTabWidget::currentChanged, this,
                [this] { framework::guarded(&m_editor, [this] { PageControl4Change(); }); });
}

// Runs for a change to any page of the inner tabs; the visibility test limits the read to this
// one. Coming back to the page reads the list again.
void VolumeProdutoTab::PageControl4Change() {
    QWidget* page = EditorTabs::page(m_editor.PageControl1, kPage);
    if (page && page->isVisible())
        abreProdutos();
}

void VolumeProdutoTab::abreProdutos(const QVariant& sequencialProduto, int assumeVolumeNota) {
    db::RecordSet& q = Q_VolumeProduto;
    // An edit left open is dropped, not posted, so a mere reread cannot write anything.
    if (q.isEditing())
        q.cancel();
    q.close();
    // The parameters go in between close and open so that this read uses them. The defaults 0 and
    // 1 give all the flagged products.
    q.setParam(QStringLiteral("sequencial_produto"), sequencialProduto.toDouble());
    q.setParam(QStringLiteral("assume_volume_nota"), assumeVolumeNota);
    q.open();
}

// Works on the current row, so the caller must have the right product open and the list not empty.
void VolumeProdutoTab::marcaProduto(int assumeVolumeNota) {
    db::RecordSet& q = Q_VolumeProduto;
    q.edit();
    q.setValue(kFlag, assumeVolumeNota);
    q.post();
}

void VolumeProdutoTab::btnAdicionaClick() {
    if (m_editor.isReadOnlyMode())
        return;
    // Products with flag 0 are offered, so one already in the list cannot be picked again. The
    // picked value is passed on as the product's key, hence `SEQUENCIAL_PRODUTO` as the first
    // column.
    const QVariant picked = searchForList(
        QStringLiteral(
            "SELECT /*PRG#4512*/ SEQUENCIAL_PRODUTO \"Produto\",        CODIGO_PRODUTO \"Código\",           "
            "               DESCRICAO \"Descrição\"                        FROM VORDA_VEN.PRODUTO            "
            "               WHERE ASSUME_VOLUME_NOTA = 0                     "),
        1, 1, 2);
    if (picked.isNull())
        return;
    // The product is not in the list yet, so it is opened alone to become the current row. Picking
    // 37 reads (37, 0), sets its flag to 1, then reads (0, 1) for the full list. If its flag is no
    // longer 0 by then, the read is empty and nothing is written.
    abreProdutos(picked, 0);
    if (!Q_VolumeProduto.isEmpty())
        marcaProduto(1);
    abreProdutos();
}

void VolumeProdutoTab::btnExcluiClick() {
    db::RecordSet& q = Q_VolumeProduto;
    if (m_editor.isReadOnlyMode() || !q.isOpen() || q.isEmpty())
        return;
    if (host::showMessage(host::MessageKind::Confirmation, QString(),
                          QStringLiteral("Deseja excluir o registro?"),
                          host::MessageButtons::YesNo) != host::MessageAnswer::Yes)
        return;
    // Only the flag changes; the reread that follows is what takes the row off the grid.
    marcaProduto(0);
    abreProdutos();
}

} // namespace editor::faturamento
