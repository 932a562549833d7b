#pragma once

#include <QObject>
#include <QString>

class QLabel;
class QLineEdit;
class TF_ParametrosVendaDetalhe;

namespace framework {
class CodeLookupField;
class DBRadioGroup;
} // namespace framework

namespace editor {

// "Integração" › "Integração Pré Cadastro Cliente": what a customer pre-registration made by an
// integration receives (agent, sales region, registration type) and its default commercial
// information. The service type fills the premises area, employees, level and trayed answer; the
// customer type and the service type decide the sales channel.
class PreCadastroIntegracaoTab : public QObject {
    Q_OBJECT
public:
    explicit PreCadastroIntegracaoTab(TF_ParametrosVendaDetalhe& editor);

    // What follows the record on the widgets. It also forgets the last customer and service types
    // accepted, so a row shown anew is always looked up.
    void applyShowState();

    // The exits.
    void agenteExit();          // R1
    void regiaoVendaExit();     // R1 over the agent's regions
    void tipoCadastroExit();    // R3
    void tipoClienteExit();     // C1
    void tipoAtendimentoExit(); // C3

    // The sales-region search for the current row and user.
    QString regiaoVendaSearchStatement() const;

    // Components.
    framework::CodeLookupField* edtAgente = nullptr;
    framework::CodeLookupField* edtRegiaoVenda = nullptr;
    framework::CodeLookupField* edtTipoCadastro = nullptr;
    framework::CodeLookupField* edtTipoCliente = nullptr;
    framework::CodeLookupField* edtTamanho = nullptr;
    framework::CodeLookupField* edtTipoAtendimento = nullptr;
    framework::CodeLookupField* edtMetragem = nullptr;
    framework::CodeLookupField* edtFuncionarios = nullptr;
    framework::CodeLookupField* edtNivel = nullptr;
    framework::CodeLookupField* edtPublicoVendas = nullptr;
    QLabel* lblDetalheTipoCliente = nullptr;
    QLabel* lblCodigoCanalVendas = nullptr;
    QLabel* lblCanalVendas = nullptr;
    framework::DBRadioGroup* rgBandejado = nullptr;

private:
    void build();
    framework::CodeLookupField* makeField(const char* name);
    // Regions restricted to the user's own unless the employee row may see them all.
    bool regioesRestritas() const;
    QString agentCode() const;
    // The service type written into a statement: the record's number, never the edit's text.
    QString serviceTypeLiteral() const;
    // C2 and C4.
    void describeOrRefuse(framework::CodeLookupField& f, bool clearCodeWhenEmpty, const QString& condition);
    void itemExit(framework::CodeLookupField& f, const char* itemColumn);
    // Step 7 of C3: the channel the customer type names for the service type, else its own.
    void canalVendas();
    // A search of the commercial items that first requires the service type.
    void itemSearch(framework::CodeLookupField& f, bool focusFirst);

    TF_ParametrosVendaDetalhe& m_editor;
    // The last customer type and service type accepted, per editor.
    double m_tipoClienteAceito = 0;
    double m_tipoAtendimentoAceito = 0;
};

} // namespace editor
