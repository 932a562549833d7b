#pragma once

#include <QObject>

class QGroupBox;
class QLabel;
class QToolButton;
class TF_ParametrosVendaDetalhe;
class TF_ParametrosVendaDetalheFornecedorUF;

namespace framework {
class CodeLookupField;
class DBCheckBox;
class DBEdit;
} // namespace framework

namespace editor {

// "ICMS": the payable title of the ICMS tax guide (supplier, commitment or account, cost object,
// title kind) and, when the host uses it, the ICMS-ST advance payment with its payable title, the
// suppliers per state and the options of the receivable title.
class IcmsTab : public QObject {
    Q_OBJECT
public:
    explicit IcmsTab(TF_ParametrosVendaDetalhe& editor);

    // What follows the current row and the host settings on the widgets: the ICMS-ST group, the
    // receivable options. Never writes the row.
    void applyShowState();

    // Handlers.
    void b_configurarUFClick();
    // The include box clicked: the separate-title box follows it; unticked on screen, the row no
    // longer makes a separate title.
    void DBcheckIncluiICMSAntecipadoClick();
    // The separate-title box clicked: its days follow it; unticked on screen, the days are cleared.
    void DBCheckBox68Click();

    // Components.
    QGroupBox* gbGuiaIcms = nullptr;
    QGroupBox* gbIcmsStAntecipado = nullptr;
    QLabel* Label_EMPENHO_ICMS = nullptr;
    framework::CodeLookupField* DBEdit12 = nullptr; // supplier
    framework::CodeLookupField* DBEdit14 = nullptr; // commitment / account
    framework::CodeLookupField* DBEdit15 = nullptr; // cost object
    framework::CodeLookupField* DBEdit17 = nullptr; // title kind
    framework::CodeLookupField* DBEdit85 = nullptr; // ICMS-ST account
    framework::CodeLookupField* DBEdit87 = nullptr; // ICMS-ST title kind
    framework::CodeLookupField* DBEdit86 = nullptr; // ICMS-ST cost object
    framework::CodeLookupField* DBEdit88 = nullptr; // ICMS-ST local company
    QToolButton* b_configurarUF = nullptr;
    framework::DBCheckBox* DBCheckExibirIcmsDanfe = nullptr;
    framework::DBCheckBox* DBcheckIncluiICMSAntecipado = nullptr;
    framework::DBCheckBox* DBCheckBox68 = nullptr;
    QLabel* lblDiasVencimento = nullptr;
    framework::DBEdit* edtDiasVencimento = nullptr;
    // "Fornecedores por UF", owned by the editor.
    TF_ParametrosVendaDetalheFornecedorUF* F_ParametrosVendaDetalheFornecedorUF = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    QGroupBox* buildGuia();
    QGroupBox* buildIcmsSt();
    bool editable() const;
    bool mayWrite() const;
    bool unifiedChart() const;

    // Exits and searches with more than the standard arrangement.
    void supplierExit(framework::CodeLookupField& f);
    void commitmentExit(framework::CodeLookupField& f);
    void costObjectSearch(framework::CodeLookupField& f);
    void stAccountExit(framework::CodeLookupField& f);
    void stCostObjectSearch(framework::CodeLookupField& f);
    // The account checks; the cost object is filled and locked, opened, or cleared and locked.
    void checkCommitment();
    void checkStAccount();
    // The search of a cost object, picked into its column and checked.
    void searchCostObject(framework::CodeLookupField& f, const QString& sql, int resultField,
                          int defaultOperator, int defaultField);

    TF_ParametrosVendaDetalhe& m_editor;
};

} // namespace editor
