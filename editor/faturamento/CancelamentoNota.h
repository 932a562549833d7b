#pragma once

#include <QObject>

class TF_ParametrosVendaDetalhe;

namespace framework {
class CodeLookupField;
class DBCheckBox;
} // namespace framework

namespace editor::faturamento {

// "Faturamento" › "Cancelamento Nota": what cancelling an invoice writes off and instructs, the stock
// movement that returns the goods, and whether the return needs a physical reception or is made
// automatically into a reception destination.
class CancelamentoNotaTab : public QObject {
    Q_OBJECT
public:
    explicit CancelamentoNotaTab(TF_ParametrosVendaDetalhe& editor);

    // Show step: the automatic return ticked exactly when the row says so, the destination open only
    // with it.
    void aplicaRetornoAutomatico();
    // The record's part of the rule above as the row is read in, whether or not the tab was made: a
    // physical reception unticks the automatic return; without the automatic return there is no
    // destination.
    static void applyRetornoAutomaticoToRecord(TF_ParametrosVendaDetalhe& editor);

    // Handlers.
    void chkExigeRecpFisRetEstCancelamentoClick();
    void cxRetornoAutomaticoClick();
    void btnDestinoClick();

    // Components.
    framework::CodeLookupField* edtTipoBaixaCancelamento = nullptr;
    framework::CodeLookupField* edtInstrucaoCancelamento = nullptr;
    framework::CodeLookupField* edtTipoMovEstoqueEstorno = nullptr;
    framework::DBCheckBox* chkExigeRecpFisRetEstCancelamento = nullptr;
    framework::DBCheckBox* cxRetornoAutomatico = nullptr;
    framework::CodeLookupField* edtDestinoRecep = nullptr; // holds `edtDestinoRecep` and `btnDestino`

private:
    bool writable() const;
    void enableDestination(bool on);
    void clearDestination();

    TF_ParametrosVendaDetalhe& m_editor;
};

} // namespace editor::faturamento
