#pragma once

#include <QObject>

class QGroupBox;
class QLabel;
class QVBoxLayout;
class TF_ParametrosVendaDetalhe;

namespace framework {
class CodeLookupField;
class DBCheckBox;
class DBRadioGroup;
} // namespace framework

namespace editor {

// "Frete": payable titles and inbound invoices of inbound freight bills, receivable titles and
// outbound invoices of the bills the company issues, the CT-e settings, the operation natures of
// bills and freight invoices and the closing of sales freight.
class FreteTab : public QObject {
    Q_OBJECT
public:
    explicit FreteTab(TF_ParametrosVendaDetalhe& editor);

    // What the rules do to the widgets for the row as it stands (the CT-e group, the delivery-fee
    // expense, the forecast check's codes); writes nothing.
    void applyShowState();
    // Show-time write: with the delivery fee by sector off, a row being edited loses its expense.
    static void showWrites(TF_ParametrosVendaDetalhe& editor);

    // Rules.
    void DBCheckBox57Click();
    void ckbCalcularTaxaEntregaSetorClick();
    void CkB_ValidarFretePrevRealizadoClick();

    // Components.
    framework::DBCheckBox* DBCheckBox57 = nullptr;
    QGroupBox* GroupBox25 = nullptr;
    framework::DBRadioGroup* rgIdentificacaoAmbienteCte = nullptr;
    framework::DBCheckBox* ckbCalcularTaxaEntregaSetor = nullptr;
    framework::DBCheckBox* CkB_ValidarFretePrevRealizado = nullptr;
    framework::DBCheckBox* CkB_AprovarFreteDivergente = nullptr;
    QLabel* Label_EMPENHO_FRETE = nullptr;
    QLabel* Label_EMPENHO_RECEBER_DE_FRETE = nullptr;
    QLabel* Label_EMPENHO_RECEBER_FE_FRETE = nullptr;
    framework::CodeLookupField* edtEmitente = nullptr;
    framework::CodeLookupField* edtInstrucaoCobranca = nullptr;
    framework::CodeLookupField* edtDespesaTaxaEntrega = nullptr;
    framework::CodeLookupField* edtAutoTextoEmail = nullptr;
    framework::CodeLookupField* edtCategoriaEntradaFrete = nullptr;
    framework::CodeLookupField* edtTipoDespesaComplemento = nullptr;

private:
    void buildEntradas();
    void buildSaidas();
    void buildObservacaoECte();
    void buildNaturezas();
    void buildFechamento();
    void buildControlePorEmpresa();
    framework::CodeLookupField* lookup(const char* name);
    framework::DBCheckBox* box(const char* column, const char* name);
    bool editable() const;

    TF_ParametrosVendaDetalhe& m_editor;
};

} // namespace editor
