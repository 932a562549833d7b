#pragma once

#include "framework/DetailGrid.h"

namespace framework {
class DBEdit;
class DBRadioGroup;
} // namespace framework

// "Detalhes Modalidade Frete": one freight modality of the electronic invoice. It edits the current
// row of the caller's modality list through NovoRegistro / ExcluiRegistro; the caller's record set
// checks and writes the row.
class TF_ParametrosVendaDetalheModalidadeFrete : public TCF_DetailGridXE {
    Q_OBJECT
public:
    // `modalidades` is the caller's list (CODIGO_MODALIDADE_FRETE, DESCRICAO, TIPO_TRANSPORTE); the
    // controls stay bound to it for the dialog's life.
    explicit TF_ParametrosVendaDetalheModalidadeFrete(db::RecordSet& modalidades, QWidget* parent = nullptr);
    ~TF_ParametrosVendaDetalheModalidadeFrete() override;

    framework::DBEdit* edtCodigo = nullptr;
    framework::DBEdit* edtDescricao = nullptr;
    framework::DBRadioGroup* rgTipoTransporte = nullptr;
};
