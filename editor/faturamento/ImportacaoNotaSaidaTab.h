#pragma once

#include <QList>
#include <QObject>

class QLineEdit;
class QToolButton;
class QWidget;
class TF_ParametrosVendaDetalhe;

namespace db {
class RecordSet;
}

namespace framework {
class CodeLookupField;
class DBCheckBox;
class DBGrid;
} // namespace framework

namespace editor::faturamento {

// "Faturamento" › "Importação Nota Saída (Genérica)": whether imported generic outbound invoices take
// goods out of stock, from which warehouse and with which movement type, and the material groups
// (of every company) whose stock is written off. The groups' flags are written as each row is posted.
class ImportacaoNotaSaidaTab : public QObject {
    Q_OBJECT
public:
    explicit ImportacaoNotaSaidaTab(TF_ParametrosVendaDetalhe& editor);

    enum class Marcacao { Marcar, Desmarcar, Inverter };

    // The stock-exit switch opens or locks the warehouse, the movement type, the buttons and the groups.
    void DBCheckBox63Click();
    // Leaving the groups posts the row being edited (which writes it).
    void cxGrid1Exit();
    // Marks, unmarks or inverts the flag of every group the grid shows, in its order, in one write.
    void marcar(Marcacao marcacao);
    // The groups are read again when their page is chosen.
    void PageControl4Change();
    // A pending edit of the groups is posted before the record is saved.
    void postPending();

    // The rows the grid shows (its filter applied), in view order.
    QList<int> shownRows() const;

    db::RecordSet& Q_GeraSaidaEstoque;

    framework::DBCheckBox* DBCheckBox63 = nullptr;
    framework::CodeLookupField* DBEdit93 = nullptr; // "Almoxarifado"
    framework::CodeLookupField* DBEdit94 = nullptr; // "Tipo Movimentação"
    QWidget* pnlEtqOV = nullptr;
    QToolButton* b_SelecionarTodosEtqOV = nullptr;
    QToolButton* b_DesmarcarTodosEtqOv = nullptr;
    QToolButton* b_InverterSelecaoEtqOV = nullptr;
    framework::DBGrid* cxGrid1 = nullptr;
    // The grid's filter row: family, its name, group, its name.
    QList<QLineEdit*> filtros;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyFilter();
    void toggle(int row);
    bool editable() const;

    TF_ParametrosVendaDetalhe& m_editor;
};

} // namespace editor::faturamento
