#pragma once

#include "framework/DetailGrid.h"

#include <QVariant>
#include <memory>

class QToolButton;

namespace framework {
class DBGrid;
}

// "Confirmação de Peso na Expedição de Tendal - Exceções": the raw-material products of a company
// that are exempt from weight confirmation on tendal expedition. Each addition and removal is
// written to the database at once.
class TF_ParametrosVendaDetalheExcecoes : public TCF_DetailGridXE {
    Q_OBJECT
public:
    explicit TF_ParametrosVendaDetalheExcecoes(db::Connection& connection, QWidget* parent = nullptr);
    ~TF_ParametrosVendaDetalheExcecoes() override;

    // As the expedition tab opens it: the company of the editor's record, the list opened, shown
    // modally (locked when the editor is read-only), then released.
    static void abrir(QWidget* parent, db::Connection& connection, const QVariant& codigoEmpresa,
                      bool readOnly);

    // The company of the editor's record: the list's parameter and every new row's company.
    void setCodigoEmpresa(const QVariant& codigoEmpresa);
    const QVariant& codigoEmpresa() const { return m_codigoEmpresa; }
    // (Re)opens the list with the company.
    void abreLista();
    // Arms read-only mode for the next activation: add and remove are locked.
    void setSomenteLeitura(bool on);
    bool somenteLeitura() const { return m_somenteLeitura; }

    // The product search for the company (products of classification CCO not yet exempt).
    QString searchStatement() const;

    void btnAdicionarProdutoClick();
    void btnExcluirProdutoClick();

    std::unique_ptr<db::RecordSet> Q_ParametrosProdutoExpedicao;
    framework::DBGrid* DBGrid1 = nullptr;
    QToolButton* btnAdicionarProduto = nullptr;
    QToolButton* btnExcluirProduto = nullptr;

private:
    void Q_ParametrosProdutoExpedicaoAfterInsert(db::RecordSet& rs);

    QVariant m_codigoEmpresa;
    bool m_somenteLeitura = false;
};
