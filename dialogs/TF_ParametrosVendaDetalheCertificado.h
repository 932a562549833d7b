#pragma once

#include "framework/DetailGrid.h"

namespace framework {
class DBEdit;
class DBMemo;
} // namespace framework

// "Detalhes Observação Certificado Inspeção Sanitária": one observation of the company's sanitary
// inspection certificate. It edits the current row of the editor's certificate observations
// (NovoRegistro / AlteraRegistro); the save writes the row at once.
class TF_ParametrosVendaDetalheCertificadoInspecao : public TCF_DetailGridXE {
    Q_OBJECT
public:
    // `observacoes` (ID_PARAMETROS_OBS_CERTIFICADO, OBSERVACAO_GERAL, OBSERVACAO_CORPO) stays bound for
    // the dialog's life.
    explicit TF_ParametrosVendaDetalheCertificadoInspecao(db::RecordSet& observacoes,
                                                          QWidget* parent = nullptr);
    ~TF_ParametrosVendaDetalheCertificadoInspecao() override;

    // The size of each observation column of the table.
    static constexpr int kTamanhoObservacao = 4000;

    // Before the row is written: a text longer than its column is refused with a message; a body the
    // list reads shortened is written back whole unless it was changed here.
    void Q_Certificado_InspecaoBeforePost(db::RecordSet& rs);

    framework::DBEdit* edtCodigo = nullptr;
    framework::DBMemo* mmObservacaoGeral = nullptr;
    framework::DBMemo* mmObservacaoCorpo = nullptr;

protected:
    void FormShowSteps() override;

private:
    db::RecordSet& m_observacoes;
};
