#pragma once

#include <QObject>

class QGroupBox;
class QLabel;
class TF_ParametrosVendaDetalhe;

namespace framework {
class CodeLookupField;
class DBCheckBox;
class DBEdit;
} // namespace framework

namespace editor {

// "Devolução Nota de Saída": returns of outbound invoices — the title abatement with its write-off
// type, the cancellation of granted abatements on receivable and payable titles, the financial
// compensation between accounts, the weight-loss limit and the options of returns.
class DevolucaoNotaSaidaTab : public QObject {
    Q_OBJECT
public:
    explicit DevolucaoNotaSaidaTab(TF_ParametrosVendaDetalhe& editor);

    // What follows the current row on the widgets: the "Tipo Baixa" row follows the abatement, and
    // a cancellation code once filled is locked. Never writes the row.
    void applyShowState();

    // Handlers.
    void DBCheckBox16Click();

    // Components.
    framework::DBCheckBox* DBCheckBox16 = nullptr; // "Utiliza Abatimento de Título"
    framework::DBCheckBox* DBCheckNotaRegistroEntrada = nullptr;
    QLabel* lblTipoBaixa = nullptr;
    framework::CodeLookupField* DBEdit23 = nullptr;    // write-off type of the abatement
    framework::CodeLookupField* DBEdit95 = nullptr;    // cancellation instruction
    framework::CodeLookupField* DBEdit96 = nullptr;    // payable occurrence
    framework::CodeLookupField* DBEdit97 = nullptr;    // commission credit kind
    framework::CodeLookupField* DBEDT_Conta = nullptr; // bank account
    framework::CodeLookupField* DBEDT_BaixaReceber = nullptr;
    framework::CodeLookupField* DBEDT_BaixaPagar = nullptr;
    QGroupBox* gbCompensacao = nullptr;
    QGroupBox* gbQuebraPeso = nullptr;
    framework::DBEdit* edtLimiteQuebraPeso = nullptr;

private:
    void build();
    bool editable() const;

    TF_ParametrosVendaDetalhe& m_editor;
};

} // namespace editor
