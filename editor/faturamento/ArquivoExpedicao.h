#pragma once

#include <QObject>

class TF_ParametrosVendaDetalhe;

namespace framework {
class CodeLookupField;
}

namespace editor::faturamento {

// "Faturamento" › "Arquivo Expedição": the message template of the e-mail that sends the expedition
// file when the load list is invoiced.
class ArquivoExpedicaoTab : public QObject {
    Q_OBJECT
public:
    explicit ArquivoExpedicaoTab(TF_ParametrosVendaDetalhe& editor);

    framework::CodeLookupField* edtAutoTextoExpedFatEmail = nullptr;
};

} // namespace editor::faturamento
