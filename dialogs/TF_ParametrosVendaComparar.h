#pragma once

#include "framework/SingleForm.h"
#include "parametros/SettingsComparison.h"

#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QRadioButton;
class QStandardItemModel;
class QToolButton;
class QTreeWidget;

namespace db {
class Connection;
class RecordSet;
} // namespace db

// "Comparar Empresas": the sales parameters of two companies side by side, under the editor's tabs,
// the differing settings marked; only the differences or every setting; exported as shown.
class TF_ParametrosVendaComparar : public TCF_Single_FormXE {
    Q_OBJECT
public:
    // The companies of the list screen's records (code and name); A is its current row, B the next one
    // (the one before when the current row is the last).
    explicit TF_ParametrosVendaComparar(const db::RecordSet& list, QWidget* parent = nullptr);
    ~TF_ParametrosVendaComparar() override;

    QToolButton* B_Exportar = nullptr;
    QComboBox* CB_EmpresaA = nullptr;
    QComboBox* CB_EmpresaB = nullptr;
    QRadioButton* RB_Diferencas = nullptr;
    QRadioButton* RB_Todas = nullptr;
    QTreeWidget* TV_Comparacao = nullptr;
    QLabel* L_Resumo = nullptr;

    // Chooses the two companies and compares them (read again from the database).
    void setCompanies(int companyA, int companyB);
    int companyA() const;
    int companyB() const;

    // What the tree shows, one row per setting under the heading it is shown in: "Aba",
    // "Configuração", "Coluna", both companies, "Diferente" ("Sim"/"Não").
    std::unique_ptr<QStandardItemModel> shownTable() const;

    void B_ExportarClick();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void fitColumns();
    void compare();
    void fill();
    QString summary() const;

    db::Connection& m_connection;
    std::optional<parametros::SettingsComparison> m_result;
    bool m_filling = false;
};
