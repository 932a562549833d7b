#pragma once

#include <QObject>

class QToolButton;
class TF_ParametrosVendaDetalhe;
class TF_ParametrosVendaDetalheHistoricoDadosAdicionais;

namespace framework {
class DBCheckBox;
class DBMemo;
} // namespace framework

namespace editor::faturamento {

// "Faturamento" › "Dados Adicionais Danfe": the additional data printed on the invoice document, with
// its substitution variables and its history of earlier versions.
class DadosAdicionaisDanfeTab : public QObject {
    Q_OBJECT
public:
    explicit DadosAdicionaisDanfeTab(TF_ParametrosVendaDetalhe& editor);
    ~DadosAdicionaisDanfeTab() override;

    // A variable picked from the host's list goes in at the caret.
    void bAdicionaVariavelDadosClick();
    // The picked variable inserted at the caret, replacing the selection.
    void insereVariavel(const QString& variavel);
    // The earlier versions of the row's company.
    void b_modificaDanfeClick();

    framework::DBMemo* mmDados = nullptr;
    QToolButton* bAdicionaVariavelDados = nullptr;
    QToolButton* b_modificaDanfe = nullptr;
    framework::DBCheckBox* chkLinhaDigitavel = nullptr;
    framework::DBCheckBox* chkNaoImprimirImpostos = nullptr;
    // Created with the editor, released with it.
    TF_ParametrosVendaDetalheHistoricoDadosAdicionais* historico = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TF_ParametrosVendaDetalhe& m_editor;
};

} // namespace editor::faturamento
