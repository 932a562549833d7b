#pragma once

#include "framework/DetailGrid.h"

#include <QVariant>
#include <memory>

class QToolButton;

namespace framework {
class DBGrid;
}

// "Estações de Trabalho - Expedição": the weighing workstations of a company allowed to expedite
// boxed goods (v_caixaria = 1) or meat with bone (any other value). A station allowed for both has
// one row per mode. Each addition and removal is written to the database at once.
class TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao : public TCF_DetailGridXE {
    Q_OBJECT
public:
    explicit TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao(db::Connection& connection,
                                                                QWidget* parent = nullptr);
    ~TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao() override;

    // As the expedition tab opens it from one of its two workstation rows: the company of the
    // editor's record and the mode (1 boxed goods, 0 meat with bone), shown modally (locked when
    // the editor is read-only), then released. The caller stores a record being edited first.
    static void abrir(QWidget* parent, db::Connection& connection, const QVariant& codigoEmpresa,
                      int caixaria, bool readOnly);

    // Set by the opener before showing.
    int v_caixaria = 0;
    bool caixaria() const { return v_caixaria == 1; }

    void setCodigoEmpresa(const QVariant& codigoEmpresa);
    const QVariant& codigoEmpresa() const { return m_codigoEmpresa; }
    // Arms read-only mode for the next activation: add and remove are locked.
    void setSomenteLeitura(bool on);
    bool somenteLeitura() const { return m_somenteLeitura; }

    // Reopens the list with the company and the mode's filters (also done when the screen shows).
    void abreLista();
    // The search of the company's stations that have no row for the current mode.
    QString searchStatement() const;

    void btnAdicionarProdutoClick();
    void btnExcluirProdutoClick();

    std::unique_ptr<db::RecordSet> Q_ParametrosEstacao;
    framework::DBGrid* DBGrid1 = nullptr;
    QToolButton* btnAdicionarProduto = nullptr;
    QToolButton* btnExcluirProduto = nullptr;

protected:
    void FormShowSteps() override;

private:
    void Q_ParametrosEstacaoAfterInsert(db::RecordSet& rs);

    QVariant m_codigoEmpresa;
    bool m_somenteLeitura = false;
};
