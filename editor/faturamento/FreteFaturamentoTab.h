#pragma once

#include <QObject>

class QCheckBox;
class QGroupBox;
class QToolButton;
class TF_ParametrosVendaDetalhe;

namespace db {
class RecordSet;
}

namespace framework {
class CodeLookupField;
class DBCheckBox;
class DBComboBox;
class DBEdit;
class DBGrid;
class DBRadioGroup;
} // namespace framework

namespace editor::faturamento {

// "Faturamento" › "Frete": the default freight modality, the freight closing on invoicing, the ICMS
// withholding on interstate freight, and the list of freight modalities of the electronic invoice
// (shared by every company, written at once).
class FreteFaturamentoTab : public QObject {
    Q_OBJECT
public:
    explicit FreteFaturamentoTab(TF_ParametrosVendaDetalhe& editor);

    // How the withholding box was changed: by the user, by the freight-closing rule, or by reading the row.
    enum class Origem { Usuario, Regra, Registro };

    // T1: the freight closing opens the automatic calculation and the withholding.
    void DBCheckBox37Click();
    // The record's part of the closing rule: off while editing, the closing's settings go back to
    // none. Runs as the row is read in whether or not the tab was made.
    static void clearClosingSettings(TF_ParametrosVendaDetalhe& editor);
    // T2: the withholding opens its rate and CFOP.
    void chkRetencaoICMSFreteClick(Origem origem);
    // The CFOP must be an output operation; its name is shown upper-cased.
    void edtCFOPICMSFreteExit();
    // "Frete" chosen: its "Geral" page; "Modalidade" chosen: the modalities read again.
    void PageControl4Change();
    void btnNovaModalidadeFreteClick();
    void btnExcluirModalidadeFreteClick();
    // The checks of a modality before it is posted.
    void Q_ModalidadeFreteBeforePost(db::RecordSet& rs);

    db::RecordSet& Q_ModalidadeFrete;
    db::RecordSet& Q_ModalidadePadrao;

    framework::DBComboBox* dblkModalidadeFrete = nullptr;
    framework::DBRadioGroup* rgAtribuirModalidade = nullptr;
    framework::DBCheckBox* DBCheckBox37 = nullptr;
    QGroupBox* gbRetencaoICMSFrete = nullptr;
    framework::DBCheckBox* chkRetencaoICMSFrete = nullptr;
    framework::DBEdit* edtAliquotaICMSFrete = nullptr;
    framework::CodeLookupField* edtCFOPICMSFrete = nullptr;
    framework::DBCheckBox* chkImprimeICMSFrete = nullptr;
    framework::DBCheckBox* DBCheckBox52 = nullptr;
    framework::DBCheckBox* chkUtilizaFretePedido = nullptr;
    framework::DBCheckBox* chkExibeValorFrete = nullptr;
    // Mirrors the column of "Pedido"'s "Validar Tipo Frete ao Gerar Romaneio": one setting, two places.
    QCheckBox* chkValidarModalidade = nullptr;
    framework::DBCheckBox* chkDesconsideraFreteIPI = nullptr;
    framework::DBGrid* cxGridModalidadeFrete = nullptr;
    QToolButton* btnNovaModalidadeFrete = nullptr;
    QToolButton* btnExcluirModalidadeFrete = nullptr;

private:
    void buildGeral();
    void buildModalidade();
    void fillDefaultModalities();
    // The rate and the CFOP follow the withholding box.
    void showWithholdingEditable();
    bool editable() const;

    TF_ParametrosVendaDetalhe& m_editor;
};

} // namespace editor::faturamento
