#pragma once

#include "framework/SingleForm.h"
#include "parametros/ChangeHistory.h"

#include <QHash>
#include <vector>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QStandardItemModel;
class QTableView;

// "Histórico de Alterações": every setting the saves of a company's parameters row changed, newest
// first, by caption and tab path, with both values as a person reads them. Filters by setting (any
// word, no regard to accents), user and period. Only reads.
class TF_ParametrosVendaHistorico : public TCF_Consult_FormXE {
    Q_OBJECT
public:
    TF_ParametrosVendaHistorico(db::Connection& connection, double company, QWidget* parent = nullptr);
    ~TF_ParametrosVendaHistorico() override;

    QLineEdit* edtConfiguracao = nullptr;
    QComboBox* cbxUsuario = nullptr;
    QDateEdit* edtDe = nullptr;
    QDateEdit* edtAte = nullptr;
    QTableView* grdHistorico = nullptr;
    QLabel* lblTotal = nullptr;

    // The rows shown, as texts by column ("Data/Hora", "Usuário", "Configuração", "Aba",
    // "Valor Anterior", "Valor Novo").
    QStandardItemModel& rows() const { return *m_model; }
    // Applies the filters again (each filter control does so as it changes).
    void applyFilters();

private:
    std::vector<parametros::HistoryEntry> m_entries;
    QHash<QString, QString> m_descriptions;
    QStandardItemModel* m_model = nullptr;
};
