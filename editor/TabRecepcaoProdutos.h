#pragma once

#include <QObject>

class QLabel;
class QGroupBox;
class TF_ParametrosVendaDetalhe;

namespace framework {
class CodeLookupField;
class DBCheckBox;
class DBGrid;
class DBMemo;
class DBRadioGroup;
} // namespace framework

class QToolButton;

namespace editor {

// "Recepção de Produtos": how the plant receives products ("Geral"), the returns it receives back
// with their automatic label block ("Devolução Entrada Física") and the users allowed to receive
// products past a third of their shelf life ("Permissões").
class RecepcaoProdutosTab : public QObject {
    Q_OBJECT
public:
    explicit RecepcaoProdutosTab(TF_ParametrosVendaDetalhe& editor);

    // As the row is read in: the pallet and default-storeroom rules, the pallet-return rule and the
    // return-block rule from the stored ticks (controls only; the tab may be made later than the show).
    void applyShowState();
    // The record's part of the default-storeroom rule: off while editing clears the storeroom. Runs at
    // each show whether or not the tab was made.
    static void clearDefaultStoreroom(TF_ParametrosVendaDetalhe& editor);

    // Handlers.
    void regraPallet();
    void regraAlmoxarifadoPadrao();
    void chkFormaDevolucaoPalletClick();
    // The box clicked: the rule, then the observation is opened for typing, with the standard text
    // when the block is on and nothing was written.
    void chkAtivaBloqueioDevolucaoClick();
    void btnAdicionaUsuarioControleVidaClick();
    void btnExcluiUsuarioControleVidaClick();

    // Components.
    framework::DBCheckBox* chkPalletizaAutomatico = nullptr;
    framework::DBCheckBox* chkDataBoletimAtual = nullptr;
    framework::DBCheckBox* chkPermiteRecPesoPadrao = nullptr;
    framework::DBCheckBox* chkUtilizaAlmoxPadrao = nullptr;
    framework::DBCheckBox* chkDataProducao = nullptr;
    QLabel* lblPallet = nullptr;
    framework::CodeLookupField* edtPallet = nullptr;
    QLabel* lblAlmoxarifadoPadrao = nullptr;
    framework::CodeLookupField* edtAlmoxarifadoPadrao = nullptr;
    framework::CodeLookupField* edtLayoutTesteira = nullptr;
    framework::CodeLookupField* edtLayoutTendal = nullptr;
    framework::CodeLookupField* edtLayoutEtiquetaLote = nullptr;
    framework::CodeLookupField* edtAlmoxarifadoDevolucao = nullptr;
    framework::DBCheckBox* chkFormaDevolucaoPallet = nullptr;
    framework::DBRadioGroup* rgMontarPalletDevolucao = nullptr;
    framework::DBCheckBox* chkAtivaBloqueioDevolucao = nullptr;
    QGroupBox* gbBloqueioDevolucao = nullptr;
    framework::CodeLookupField* edtSetorResponsavel = nullptr;
    framework::CodeLookupField* edtMotivoBloqueioDevolucao = nullptr;
    framework::DBMemo* mmObservacaoBloqueio = nullptr;
    framework::DBCheckBox* chkControleVida = nullptr;
    framework::DBGrid* gridPermissoesControleVida = nullptr;
    QToolButton* btnAdicionaUsuarioControleVida = nullptr;
    QToolButton* btnExcluiUsuarioControleVida = nullptr;

private:
    void buildGeral();
    void buildDevolucao();
    void buildPermissoes();
    // The block's fields and the observation are open, with the window colour, only while it is on.
    void enableBloqueioDevolucao(bool on);
    void showDefaultStoreroom();
    bool editable() const;

    TF_ParametrosVendaDetalhe& m_editor;
};

} // namespace editor
