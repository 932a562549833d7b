#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QFrame;
class QLabel;
class QLineEdit;
class QTabWidget;
class QToolButton;
class QWidget;
class TF_ParametrosVendaDetalhe;

namespace db {
class RecordSet;
}

namespace framework {
class CodeLookupField;
struct CodeLookupSettings;
class DBCheckBox;
class DBComboBox;
class DBEdit;
class DBGrid;
class DBRadioGroup;
} // namespace framework

namespace editor {

// "Integração": the routing system, the trip monitoring layouts, Safe Trace with its customers, JCOM
// and the SEFAZ query with its exempt entities. The pre-registration and Multi CTe pages are not here.
class IntegracaoTab : public QObject {
    Q_OBJECT
public:
    explicit IntegracaoTab(TF_ParametrosVendaDetalhe& editor);

    // Everything on the widgets that follows the row: the layout rule, the Safe Trace fields and the
    // Ravex API's name. Never writes the row.
    void applyShowState();
    // A new row starts on the first routing layout.
    static void showWrites(TF_ParametrosVendaDetalhe& editor);
    // The record part of the Safe Trace rule: the customer list is open exactly while it is ticked.
    static void safeTraceList(TF_ParametrosVendaDetalhe& editor, bool ticked);

    // Rule L: one monitoring layout tab, and the routing panels that fit the routing layout.
    void cbxLayoutIntegracaoCloseUp();
    // Rule S, on the widgets.
    void applySafeTrace(bool ticked);

    // The folder buttons (routing export, routing import, Ravex 1.0 export).
    enum Folder { Exportacao, Importacao, ExportacaoXml, FolderCount };
    void chooseFolder(Folder folder);

    void btnIncluiClienteSafeTraceClick();
    void btnExcluiClienteSafeTraceClick();
    void btnAdicionaEntidadeClick();
    void btnExcluiEntidadeClick();

    // Components: "Sistema de Roteirização".
    framework::DBRadioGroup* rgRoteirizarPedidos = nullptr;
    framework::DBRadioGroup* rgFiltroPedido = nullptr;
    framework::DBComboBox* cbxLayoutIntegracao = nullptr;
    QWidget* pnlRoteirizacao = nullptr;
    QWidget* pnlApiRavex = nullptr;
    QWidget* pnlCaminhos = nullptr;
    QFrame* pnlCaminhoImportacao = nullptr;
    QWidget* pnlWebService = nullptr;
    QWidget* pnlDespesaPedagio = nullptr;
    QWidget* pnlCoordenadas = nullptr;
    QWidget* pnlCrossDocking = nullptr;
    framework::CodeLookupField* edtIdApiRavex = nullptr;
    QLabel* lblApiRavex = nullptr; // the Ravex API's name, not part of the row
    framework::DBEdit* edtSenhaWebService = nullptr;
    framework::CodeLookupField* edtDespesaPedagio = nullptr;
    QLabel* lblCaminhoImportacao = nullptr;
    struct FolderField {
        framework::DBEdit* edit = nullptr;
        QToolButton* button = nullptr;
    };
    FolderField folders[FolderCount];

    // "Sistema Monitoramento".
    framework::DBComboBox* cmbLayoutIntegracao = nullptr;
    framework::DBComboBox* cmbDistribuicao = nullptr;
    QTabWidget* pgcLayoutIntegracao = nullptr;
    framework::DBEdit* edtSenhaMonitoramento = nullptr;
    framework::CodeLookupField* edtApiPathFind = nullptr;
    framework::CodeLookupField* edtApiTrafegus = nullptr;
    framework::DBEdit* edtCodigoPgrPadrao = nullptr;
    framework::CodeLookupField* edtApiRavex2 = nullptr;
    QLabel* lblApiRavex2 = nullptr;
    framework::CodeLookupField* edtApiApisul = nullptr;

    // "Safe Trace - Garantia Procedência".
    framework::DBCheckBox* ckbRealizaIntegracaoSafeTrace = nullptr;
    framework::DBEdit* edtUsuarioSafeTrace = nullptr;
    framework::DBEdit* edtSenhaSafeTrace = nullptr;
    framework::DBEdit* edtHostSafeTrace = nullptr;
    framework::DBEdit* edtUrlSafeTrace = nullptr;
    framework::DBEdit* edtDestinatarioSafeTrace = nullptr;
    framework::CodeLookupField* edtAutoTextoSafeTrace = nullptr;
    framework::DBGrid* gridClientesSafeTrace = nullptr;
    QToolButton* btnIncluiClienteSafeTrace = nullptr;
    QToolButton* btnExcluiClienteSafeTrace = nullptr;

    // "Consulta Entidades SEFAZ".
    framework::DBGrid* gridEntidadesSefaz = nullptr;
    QToolButton* btnAdicionaEntidade = nullptr;
    QToolButton* btnExcluiEntidade = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildRoteirizacao();
    void buildMonitoramento();
    void buildSafeTrace();
    void buildJcom();
    void buildSefaz();
    QToolButton* folderButton(Folder folder, const char* name);
    // The Ravex API's name beside both of its fields.
    void showRavexName();
    void ravexExit(framework::CodeLookupField& field);
    framework::CodeLookupSettings ravexLookup(const char* name);
    // The Safe Trace edits are typed only while the integration is on (and the row may be changed).
    void applySafeTraceEdit(framework::DBEdit* edit);
    bool editable() const;
    db::RecordSet& customers() const;
    db::RecordSet& entities() const;

    TF_ParametrosVendaDetalhe& m_editor;
    bool m_safeTraceOn = false;
};

} // namespace editor
