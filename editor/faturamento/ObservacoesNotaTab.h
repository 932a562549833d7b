#pragma once

#include <QObject>

class TF_ParametrosVendaDetalhe;

namespace framework {
class DBEdit;
class DBMemo;
} // namespace framework

namespace editor::faturamento {

// "Faturamento" › "Observações Nota": the fixed notes printed on the invoices.
class ObservacoesNotaTab : public QObject {
    Q_OBJECT
public:
    explicit ObservacoesNotaTab(TF_ParametrosVendaDetalhe& editor);

    framework::DBEdit* edtObservacaoPauta = nullptr;
    framework::DBMemo* mmObservacaoCorpo = nullptr; // at most 400 characters
    framework::DBEdit* edtObservacaoLocalEntrega = nullptr;
};

} // namespace editor::faturamento
