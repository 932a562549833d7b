#pragma once

#include "framework/SingleForm.h"

#include <memory>

namespace db {
class Connection;
class RecordSet;
} // namespace db

namespace framework {
class DBGrid;
}

// "Participa Crédito e Cobrança": the head companies of the group (never a branch) and whether each
// takes part in the group's credit and collection figures. Each tick is written to the company
// register at once, on its own; the list keeps showing the change until the dialog closes.
class TF_ParametrosVendaDetalheParticipaCreditoCobranca : public TCF_Single_FormXE {
    Q_OBJECT
public:
    explicit TF_ParametrosVendaDetalheParticipaCreditoCobranca(db::Connection& connection,
                                                               QWidget* parent = nullptr);
    ~TF_ParametrosVendaDetalheParticipaCreditoCobranca() override;

    // As the credit-and-collection tab opens it: list opened, shown modally (ticks locked when the
    // editor is read-only), then released.
    static void abrir(QWidget* parent, db::Connection& connection, bool readOnly);

    void abreLista();
    // Read-only: the ticks are locked (and refused if reached some other way).
    void setSomenteLeitura(bool on);
    bool somenteLeitura() const { return m_somenteLeitura; }

    // The user changed the "Incluir" box of a row: the opposite of the stored state is written.
    void columnIncluirPropertiesEditValueChanged(int row);

    std::unique_ptr<db::RecordSet> Q_EmpresaFilial;
    framework::DBGrid* DBGrid1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();

    bool m_somenteLeitura = false;
};
