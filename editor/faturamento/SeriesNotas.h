#pragma once

#include <QObject>

class TF_ParametrosVendaDetalhe;

namespace framework {
class DBCheckBox;
class DBEdit;
} // namespace framework

namespace editor::faturamento {

// "Faturamento" › "Espécie / Série Notas Fiscais": the species and series of each kind of invoice, and
// the numbering control by species and series.
class SeriesNotasTab : public QObject {
    Q_OBJECT
public:
    explicit SeriesNotasTab(TF_ParametrosVendaDetalhe& editor);

    // Leaving one of the five main series edits: an outbound series left blank becomes "-".
    void serieExit();

    framework::DBEdit* edtSerieNotaSaida = nullptr; // `SERIE`
    framework::DBCheckBox* chkControlaNumeracaoNota = nullptr;

private:
    TF_ParametrosVendaDetalhe& m_editor;
};

} // namespace editor::faturamento
