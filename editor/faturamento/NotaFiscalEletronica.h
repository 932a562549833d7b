#pragma once

#include <QObject>
#include <QString>

class QGroupBox;
class QToolButton;
class TF_ParametrosVendaDetalhe;

namespace db {
class RecordSet;
}

namespace framework {
class DBCheckBox;
class DBEdit;
class DBGrid;
class DBRadioGroup;
} // namespace framework

namespace editor::faturamento {

// "Faturamento" › "Nota Fiscal Eletrônica": the electronic-invoice settings of the record ("Geral")
// and the two lists kept beside them, the contingency authorisations of orders and the entities that
// may download the invoices' XML. The lists write each row at once, outside the record's save.
class NotaFiscalEletronicaTab : public QObject {
    Q_OBJECT
public:
    explicit NotaFiscalEletronicaTab(TF_ParametrosVendaDetalhe& editor);

    // Show step 5: the group follows the switch, and the service-invoice form rule.
    void applyShowRules();
    // The record's part of the service-form rule as the row is read in, whether or not the tab was made.
    static void clearServiceForm(TF_ParametrosVendaDetalhe& editor);
    // Show step 13: an environment or issuer set to 1 cannot be changed any more.
    void lockChosenSettings();

    // Handlers.
    void DBCheckBox47Click();
    void VerificaTipoNF();
    void cxDBRadioGroup4Click();
    void btnPastaDestinoClick();
    void btnAdicionaContingenciaClick();
    void btnExcluiContingenciaClick();
    void btnAdicionaDownloadXmlClick();
    void btnExcluiDownloadXmlClick();

    // Components.
    framework::DBCheckBox* DBCheckBox47 = nullptr;
    QGroupBox* GroupBox17 = nullptr;
    framework::DBEdit* edtPastaDestino = nullptr;
    QToolButton* btnPastaDestino = nullptr;
    framework::DBEdit* edtPorta = nullptr;
    framework::DBRadioGroup* cxDBRadioGroup1 = nullptr;
    framework::DBRadioGroup* rgFormatoDanfe = nullptr;
    framework::DBRadioGroup* cxDBRadioGroup4 = nullptr;
    framework::DBCheckBox* CB_Imprime_NSServicoFormulario = nullptr;
    framework::DBCheckBox* chkNaoEnviarTransporte = nullptr;
    framework::DBGrid* DBGrid4 = nullptr;
    QToolButton* btnAdicionaContingencia = nullptr;
    QToolButton* btnExcluiContingencia = nullptr;
    framework::DBGrid* DBGridDownloadXml = nullptr;
    QToolButton* btnAdicionaDownloadXml = nullptr;
    QToolButton* btnExcluiDownloadXml = nullptr;

private:
    void buildGeral();
    void buildContingencia();
    void buildDownloadXml();
    bool editable() const;
    bool editing() const;
    // The company of the record, written into statements as a number.
    QString company() const;
    // C3: the checks before a contingency row is posted, then its quantity.
    void contingencyBeforePost(db::RecordSet& rs);
    // C4: the posted row is written, the list read again and locked.
    void contingencyAfterPost(db::RecordSet& rs);
    // X3: the entity's code, name and document shown in the new row.
    void downloadXmlBeforePost(db::RecordSet& rs);

    TF_ParametrosVendaDetalhe& m_editor;
    db::RecordSet* m_contingencia = nullptr;
    db::RecordSet* m_downloadXml = nullptr;
};

} // namespace editor::faturamento
