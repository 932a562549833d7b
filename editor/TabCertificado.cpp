/*
 * Builds the tab page that lists the certificate observations in a read-only grid and, below it,
 * edits the certificate's print settings. The observations come from a detail record set, and the
 * three buttons change them through the editor's certificadoInspecao, each passing its own
 * operation. The print settings are bound directly to the main record set. The grid's menu, its
 * shortcuts and a double click press the buttons instead of calling the handlers, so a button's
 * enabled state governs those routes too. Adding is the one operation here that may save the main
 * record first.
 */
#include "TabCertificado.h"

#include "TF_ParametrosVendaDetalhe.h"
#include "TabParts.h"
#include "framework/Abort.h"
#include "framework/DBGrid.h"
#include "framework/DetailGrid.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using namespace editor::tabparts;

namespace editor {

namespace {
const QString kCertificado = QStringLiteral("Q_Certificado_Inspecao");
} // namespace

// The editor is also the QObject parent, so it deletes the tab, and the connections made with this
// as context end with it.
CertificadoTab::CertificadoTab(TF_ParametrosVendaDetalhe& editor) : QObject(&editor), m_editor(editor) {
    setObjectName(QStringLiteral("CertificadoTab"));
    db::RecordSet& t = *editor.MainTable;
    QVBoxLayout* page = pageLayout(editor.PageControl1, "TabSheet10");

    auto* observacoes = new QGroupBox(QStringLiteral("Observações"));
    observacoes->setObjectName(QStringLiteral("gbObservacoesCertificado"));
    auto* ol = new QVBoxLayout(observacoes);
    gridObservacoes =
        new framework::DBGrid(*editor.recordSet(kCertificado),
                              {{QStringLiteral("ID_PARAMETROS_OBS_CERTIFICADO"), QStringLiteral("Código")},
                               {QStringLiteral("OBSERVACAO_GERAL"), QStringLiteral("Observação Geral")},
                               {QStringLiteral("OBSERVACAO_CORPO"), QStringLiteral("Observação Corpo")}});
    gridObservacoes->setObjectName(QStringLiteral("gridObservacoesCertificado"));
    gridObservacoes->setReadOnly(true);
    // Columns count from 0, so this widens "Observação Geral"; the last column then takes whatever
    // width is left.
    gridObservacoes->setColumnWidth(1, 300);
    gridObservacoes->horizontalHeader()->setStretchLastSection(true);
    editor.enableTitleSort(gridObservacoes);
    ol->addWidget(gridObservacoes, 1);
    btnAdiciona = textButton("btnAdicionaCertificado", QStringLiteral("Adiciona"),
                             QStringLiteral("Adiciona Observação"));
    btnModifica = textButton("btnModificaCertificado", QStringLiteral("Modifica"),
                             QStringLiteral("Modifica Observação"));
    btnExclui =
        textButton("btnExcluiCertificado", QStringLiteral("Exclui"), QStringLiteral("Exclui Observação"));
    // A reader may open an observation to read it.
    framework::markWrites(btnModifica, false);
    ol->addLayout(line(QString(), {btnAdiciona, btnModifica, btnExclui}));

    // The grid's menu presses the buttons, while they are enabled.
    const auto menuEntry = [this](const QString& caption, const QKeySequence& key, QToolButton* button) {
        auto* a = new QAction(caption, gridObservacoes);
        a->setShortcut(key);
        // The shortcut works only while the grid itself has the focus. Insert, Return and
        // Ctrl+Delete therefore keep their usual meaning in the print fields on the same page.
        a->setShortcutContext(Qt::WidgetShortcut);
        // The button pointer is captured by copy, because the parameter is gone by the time the
        // action fires.
        connect(a, &QAction::triggered, this, [button] {
            if (button->isEnabled())
                button->click();
        });
        gridObservacoes->addAction(a);
        return a;
    };
    // The buttons must already exist at this point, since menuEntry copies their pointers.
    Adiciona1 = menuEntry(QStringLiteral("Ad&iciona"), QKeySequence(Qt::Key_Insert), btnAdiciona);
    Modifica1 = menuEntry(QStringLiteral("Modi&fica"), QKeySequence(Qt::Key_Return), btnModifica);
    Exclui1 = menuEntry(QStringLiteral("Excl&ui"), QKeySequence(Qt::CTRL | Qt::Key_Delete), btnExclui);
    Adiciona1->setObjectName(QStringLiteral("Adiciona1"));
    Modifica1->setObjectName(QStringLiteral("Modifica1"));
    Exclui1->setObjectName(QStringLiteral("Exclui1"));
    // Qt builds the pop-up menu from the grid's own actions, in the order they were added, so no
    // QMenu is needed.
    gridObservacoes->setContextMenuPolicy(Qt::ActionsContextMenu);

    auto* impressao = new QGroupBox(QStringLiteral("Parâmetros de Impressão"));
    impressao->setObjectName(QStringLiteral("gbParametrosImpressao"));
    auto* il = new QGridLayout(impressao);
    const std::pair<const char*, const char*> edits[] = {{"Série Certificado", "SERIE_CERTIFICADO"},
                                                         {"Graus", "GRAUS_CERTIFICADO"},
                                                         {"Nº de Vias", "VIAS_CERTIFICADO"}};
    // The counter is both the grid row and the position in the table above: "Graus" gets the wide
    // field because it is second, at row 1. Reordering the table means changing that test as well.
    int row = 0;
    for (const auto& [caption, column] : edits) {
        QWidget* edit = plain(t, column);
        // "Graus" holds a sentence ("Resfriados de 0 a 4 °C"); the others a few characters.
        edit->setFixedWidth(row == 1 ? 300 : 80);
        il->addWidget(new QLabel(QString::fromUtf8(caption)), row, 0);
        il->addWidget(edit, row, 1, Qt::AlignLeft);
        ++row;
    }
    // The loop leaves row at 3, so the two check boxes take rows 3 and 4, each across both
    // columns.
    il->addWidget(plain(t, "INFORMAR_NUMERO_SIF", "chkInformarNumeroSif"), row++, 0, 1, 2);
    il->addWidget(plain(t, "IMP_DT_PROD_VAL_TP_CONSERVACAO", "chkDataProducaoValidadeConservacao"), row, 0, 1,
                  2);
    il->setColumnStretch(1, 1);

    page->addWidget(observacoes, 1);
    page->addWidget(impressao);

    const auto click = [this](QToolButton* b, void (CertificadoTab::*handler)()) {
        connect(b, &QToolButton::clicked, this,
                [this, handler] { framework::guarded(&m_editor, [this, handler] { (this->*handler)(); }); });
    };
    click(btnAdiciona, &CertificadoTab::btnAdicionaClick);
    click(btnModifica, &CertificadoTab::btnModificaClick);
    click(btnExclui, &CertificadoTab::btnExcluiClick);
    // Pressing the button keeps the double click inside the same guarded handler.
    connect(gridObservacoes, &QAbstractItemView::doubleClicked, this, [this] {
        if (btnModifica->isEnabled())
            btnModifica->click();
    });
}

void CertificadoTab::btnAdicionaClick() {
    if (m_editor.isReadOnlyMode())
        return;
    // Only a record in the Insert state is saved here, and the three calls must keep their order.
    // In other states control goes straight to the observation, so pending edits of an existing
    // record stay unsaved.
    if (m_editor.MainTable->state() == db::RecordState::Insert) {
        m_editor.ExecutaOnExit();
        m_editor.Grava();
        m_editor.Altera();
    }
    m_editor.certificadoInspecao(TF_ParametrosVendaDetalhe::OperacaoRegistro::Inclui);
}

// There is no read-only test here, in contrast to adding, because a reader may open an observation
// through this same call.
void CertificadoTab::btnModificaClick() {
    m_editor.certificadoInspecao(TF_ParametrosVendaDetalhe::OperacaoRegistro::Altera);
}

void CertificadoTab::btnExcluiClick() {
    m_editor.certificadoInspecao(TF_ParametrosVendaDetalhe::OperacaoRegistro::Exclui);
}

} // namespace editor
