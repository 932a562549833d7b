#pragma once

#include <QObject>

class QGroupBox;
class TF_ParametrosVendaDetalhe;

namespace db {
class RecordSet;
}

namespace framework {
class CodeLookupField;
class DBCheckBox;
class DBEdit;
} // namespace framework

namespace editor {

// "Integração" › "Multi CTe": the switch of the freight-bill integration, its API and branch code,
// the inbound categories of the bill and of its complement, and the account and cost object of the
// financial distribution.
class MultiCteTab : public QObject {
    Q_OBJECT
public:
    explicit MultiCteTab(TF_ParametrosVendaDetalhe& editor);

    // The fields are open exactly while the switch is on in the row (and the user may write).
    void applyShowState();
    // Switched off while the row is edited, the integration keeps none of its settings.
    static void showWrites(TF_ParametrosVendaDetalhe& editor);

    // The switch clicked, or showing the row's value while the editor is up.
    void ckbAtivarIntegracaoMultiCTeClick();

    // Components.
    framework::DBCheckBox* ckbAtivarIntegracaoMultiCTe = nullptr;
    framework::CodeLookupField* edtApiMultiCte = nullptr;
    framework::DBEdit* edtCodigoFilialMultiCte = nullptr;
    framework::CodeLookupField* edtCategoriaCte = nullptr;
    framework::CodeLookupField* edtCategoriaCteComplementar = nullptr;
    QGroupBox* gbDistribuicaoFinanceira = nullptr;
    framework::CodeLookupField* edtContaContabilMultiCte = nullptr;
    framework::CodeLookupField* edtObjetoCustoMultiCte = nullptr;

private:
    void build();
    bool editable() const;
    void apiExit();                               // M2
    void textExit(framework::CodeLookupField& f); // M3
    void costObjectExit();                        // M4
    void search(framework::CodeLookupField& f, bool moveFocus);

    TF_ParametrosVendaDetalhe& m_editor;
};

} // namespace editor
