#pragma once

#include "framework/DetailGrid.h"

class QToolButton;

namespace framework {
class DBCheckBox;
class DBEdit;
} // namespace framework

// "Detalhes Permissões Agentes": which kinds of sales agent one database user may see in the company.
// It edits the current row of the editor's agent permissions (NovoRegistro / AlteraRegistro); the
// save writes the row at once.
class TF_ParametrosVendaDetalheAgente : public TCF_DetailGridXE {
    Q_OBJECT
public:
    // `permissoes` (USUARIO and the eight flags) stays bound for the dialog's life.
    explicit TF_ParametrosVendaDetalheAgente(db::RecordSet& permissoes, QWidget* parent = nullptr);
    ~TF_ParametrosVendaDetalheAgente() override;

    // The database users that hold the ERP's role.
    static QString userSearchStatement();

    void b_usuarioClick();
    // A user is listed once per company: a second row for the same user is refused before it is written.
    void Q_Permissao_AgenteBeforePost(db::RecordSet& rs);

    framework::DBEdit* DBEdit1 = nullptr; // `USUARIO`
    QToolButton* b_usuario = nullptr;
    framework::DBCheckBox* Gerente = nullptr;
    framework::DBCheckBox* Supervisor = nullptr;
    framework::DBCheckBox* Vendedor = nullptr;
    framework::DBCheckBox* Representante = nullptr;
    framework::DBCheckBox* Revenda = nullptr;
    framework::DBCheckBox* Suplente = nullptr;
    framework::DBCheckBox* Promotor = nullptr;
    framework::DBCheckBox* Demonstrador = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    db::RecordSet& m_permissoes;
};
