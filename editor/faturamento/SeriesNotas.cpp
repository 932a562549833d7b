/*
 * Lays out one row per kind of invoice, with a species edit and a series edit bound to the main
 * record, all driven by a single table of captions and column names. Some rows also run an exit
 * check that fills a blank outbound series with "-". That check works through the edit bound to
 * `SERIE`, which the constructor picks out while it builds the rows.
 */
#include "SeriesNotas.h"

#include "editor/TF_ParametrosVendaDetalhe.h"
#include "editor/TabParts.h"
#include "framework/BoundWidgets.h"
#include "framework/FieldExit.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace editor::tabparts;

namespace editor::faturamento {

namespace {

// Serves both to recognise the outbound edit and to write its default, so the two cannot drift
// apart.
const QString kSerie = QStringLiteral("SERIE");

struct Pair {
    const char* caption; // UTF-8, blanks as the screen writes them
    const char* especie;
    const char* serie;
    bool defaultsSerie; // leaving the series edit gives a blank outbound series its "-"
};

// The order here is the order on screen. A new kind of invoice needs one more line, provided both
// columns exist in the main record.
const Pair kPairs[] = {
    {"Nota Saída", "ESPECIE", "SERIE", true},
    {"Nota Entrada / Matéria-Prima", "ESPECIE_MATERIA_PRIMA", "SERIE_MATERIA_PRIMA", true},
    {"Devolução  Entrada Suprimentos", "ESPECIE_DEVOLUCAO_ENTRADA", "SERIE_DEVOLUCAO_ENTRADA", true},
    {"Devolução Saída", "ESPECIE_DEVOLUCAO_SAIDA", "SERIE_DEVOLUCAO_SAIDA", true},
    {"Devolução Entrada  Matéria-Prima", "ESPECIE_DEV_MATERIA_PRIMA", "SERIE_DEV_MATERIA_PRIMA", false},
    {"Nota  Serviço", "ESPECIE_NFSE", "SERIE_NFSE", true},
    {"NF-e Entrada Produtor Rural", "ESPECIE_NFE_ENT_PRODUTOR_RURAL", "SERIE_NFE_ENT_PRODUTOR_RURAL", false},
    {"NF-e Saída Produtor Rural", "ESPECIE_NFE_SAI_PRODUTOR_RURAL", "SERIE_NFE_SAI_PRODUTOR_RURAL", false},
};

} // namespace

SeriesNotasTab::SeriesNotasTab(TF_ParametrosVendaDetalhe& editor) : QObject(&editor), m_editor(editor) {
    setObjectName(QStringLiteral("SeriesNotasTab"));
    db::RecordSet& t = *editor.MainTable;
    QVBoxLayout* page = pageLayout(editor.PageControl1, "TS_SeriesNotas");

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->addWidget(new QLabel(QStringLiteral("Espécie")), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Série")), 0, 2);
    int row = 1;
    for (const Pair& p : kPairs) {
        auto* especie = plainAs<framework::DBEdit>(t, p.especie);
        auto* serie = plainAs<framework::DBEdit>(t, p.serie);
        especie->setFixedWidth(90);
        serie->setFixedWidth(90);
        auto* caption = new QLabel(QString::fromUtf8(p.caption));
        caption->setBuddy(especie);
        grid->addWidget(caption, row, 0);
        grid->addWidget(especie, row, 1);
        grid->addWidget(serie, row, 2);
        if (p.defaultsSerie)
            framework::setExitCheck(serie, [this] { serieExit(); });
        // The `SERIE` row must stay in the table, because `serieExit()` uses this pointer without
        // a null check.
        if (serie->dataField() == kSerie)
            edtSerieNotaSaida = serie;
        ++row;
    }
    grid->setColumnStretch(3, 1);
    page->addLayout(grid);

    chkControlaNumeracaoNota =
        plainAs<framework::DBCheckBox>(t, "CONTROLA_NUMERACAO_NOTA", "chkControlaNumeracaoNota");
    chkControlaNumeracaoNota->setText(
        QStringLiteral("Ativa controle de numeração de notas por espécie e série"));
    page->addSpacing(8);
    page->addWidget(chkControlaNumeracaoNota);
    page->addStretch(1);
}

// For example, leaving the "Devolução Saída" series while `SERIE` shows only blanks writes "-" to
// `SERIE` and leaves `SERIE_DEVOLUCAO_SAIDA` alone.
void SeriesNotasTab::serieExit() {
    db::RecordSet& t = *m_editor.MainTable;
    // Only the outbound series is defaulted, whichever series edit was left.
    if (!t.isEditing() || !edtSerieNotaSaida->text().trimmed().isEmpty())
        return;
    t.setValue(kSerie, QStringLiteral("-"));
}

} // namespace editor::faturamento
