#pragma once

#include <QObject>
#include <QString>

class QToolButton;
class TF_ParametrosVendaDetalhe;

namespace framework {
class PropertyGrid;
}

namespace editor {

// "Expedição": one settings grid of the plant's expedition, its headings, the rules of the rows that
// govern others, and the rows that open the exceptions and workstation dialogs.
class ExpedicaoTab : public QObject {
    Q_OBJECT
public:
    explicit ExpedicaoTab(TF_ParametrosVendaDetalhe& editor);

    framework::PropertyGrid* cxDBVerticalGrid1 = nullptr;
    QToolButton* b_Expandir = nullptr;
    QToolButton* b_Retrair = nullptr;

    // As the row is read in: the traceability row follows the expedition method (nothing cleared).
    void applyShowVisibility();
    // Rows editable exactly when their switch is on, and the exceptions button (nothing cleared).
    void HabilitaDesabilitaSubNiveisExpedicao();
    // The lists were read again: the buttons follow the record, the workstation summaries are read
    // again when the tab is next shown.
    void applyListsShown();
    // The tab became the active one: every heading opens; the workstation summaries are read once.
    void tabShown();
    // Everything above that follows the row read in (the tab may be made later than the show).
    void applyShowState() {
        applyShowVisibility();
        HabilitaDesabilitaSubNiveisExpedicao();
        applyListsShown();
    }

    // Change rules of the rows.
    void TipoExpedicaoChange();
    void UtilizaEtiquetaRastChange();
    void ImpressaoAutomaticaChange();
    void TravaDataValidadeChange();
    void PesoPalletChange();
    void TamanhoCarrinhoChange();
    void TamanhoEtiquetaLoteChange();
    void EtiquetaVeiculoChange();
    void AreaSeparacaoChange();
    void RemessaArmazenagemChange();
    void ConfirmaPesoTendalChange();
    void PermissaoEstacaoChange();

    // The button rows.
    void ExcecoesButtonClick();
    void EstacoesButtonClick(int caixaria);

    // The texts of the button rows.
    QString excecoesText() const;
    QString estacoesText(int caixaria) const;
    // Reads the company's allowed stations of both modes again.
    void readStations();

private:
    bool on(const QString& column) const;
    void enable(const QString& row, bool enabled, bool clear);

    TF_ParametrosVendaDetalhe& m_editor;
    QString m_stationsBoxed;
    QString m_stationsBone;
    bool m_stationsRead = false;
};

} // namespace editor
