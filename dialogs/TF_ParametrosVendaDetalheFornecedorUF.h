#pragma once

#include "framework/PrintForm.h"

#include <memory>

class QToolButton;

namespace framework {
class DBGrid;
}

// "Fornecedores por UF": for the company whose parameters are edited, at most one supplier per
// state, the supplier's own state. Each addition and deletion is stored at once, whatever becomes of
// the parameters record.
class TF_ParametrosVendaDetalheFornecedorUF : public TF_Print_FormXE {
    Q_OBJECT
public:
    // `parametros` is the editor's record: its company is the list's.
    explicit TF_ParametrosVendaDetalheFornecedorUF(db::RecordSet& parametros, QWidget* parent = nullptr);
    ~TF_ParametrosVendaDetalheFornecedorUF() override;

    // A reader looks at the list only: add and delete are locked.
    void setSomenteLeitura(bool on);
    bool somenteLeitura() const { return m_somenteLeitura; }

    // Reads the states and the company's list again (done when the screen shows).
    void abreLista();
    // The suppliers that may still be added: not in the company's list, their state not yet taken.
    QString searchStatement() const;

    void btnAdicionaClick();
    void btnExcluirClick();

    std::unique_ptr<db::RecordSet> Q_parametros_uf;
    std::unique_ptr<db::RecordSet> Q_UF;
    framework::DBGrid* DBGrid1 = nullptr;
    QToolButton* btnAdiciona = nullptr;
    QToolButton* btnExcluir = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Q_parametros_ufAfterInsert(db::RecordSet& rs);
    void Q_parametros_ufBeforePost(db::RecordSet& rs);
    QVariant company() const;

    db::RecordSet& m_parametros;
    bool m_somenteLeitura = false;
};
