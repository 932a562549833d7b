#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <optional>

class QPushButton;
class QTabBar;
class QTableView;
class TF_ParametrosVendaDetalhe;

namespace db {
class RecordSet;
}

namespace framework {
class DBCheckBox;
class DBEdit;
class DBGrid;
class DBRadioGroup;
} // namespace framework

namespace editor {

// "Pedido" › "Data Entrega": the switch of the delivery-date check, the weekly tables (general and
// one per exception) in a run-time tab strip, and the users exempt from the check. The weekly rows
// and the exempt users are written as soon as they change, apart from the editor's save.
class DataEntregaTab : public QObject {
    Q_OBJECT
public:
    explicit DataEntregaTab(TF_ParametrosVendaDetalhe& editor);

    // Show step 18: buttons, strip and weekly table follow the switch.
    void aplicaRegraDataEntrega();
    // Show step 23 and the end of every action: the kind of exception changes only without exceptions.
    void habilitaFormaExcecao();

    // Handlers.
    void cxDBCheckBox1PropertiesEditValueChanged();
    void tabControlDataEntregaChange();
    void btnAdicionarExcecaoRegiaoVendaClick();
    void btnExcluirExcecaoRegiaoVendaClick();
    void cxGridDataEntregaPedidoDBTVDESC_ATE_HORARIOPropertiesValidate(const QString& text);
    void cxGridDataEntregaPedidoDBTVDESC_APOS_HORARIOPropertiesValidate(const QString& text);
    void SpeedButton45Click();
    void SpeedButton46Click();

    db::RecordSet& Q_TabelaHorariosDataEntrega;
    db::RecordSet& Q_DescricaoAbaDataEntrega;

    // Components.
    framework::DBCheckBox* cxDBCheckBox1 = nullptr;
    QPushButton* btnAdicionarExcecaoRegiaoVenda = nullptr;
    QPushButton* btnExcluirExcecaoRegiaoVenda = nullptr;
    framework::DBRadioGroup* rgTipoValidacaoDataEntrega = nullptr;
    QTabBar* tabControlDataEntrega = nullptr;
    framework::DBGrid* cxGridDataEntregaPedido = nullptr;
    framework::DBEdit* edtDiasMaximoEntrega = nullptr;
    framework::DBRadioGroup* rgTipoDiasMaximoEntrega = nullptr;
    QTableView* cxGridExcecoesUsuario = nullptr;
    QPushButton* SpeedButton45 = nullptr;
    QPushButton* SpeedButton46 = nullptr;

private:
    void buildValidar();
    void buildDiasMaximo();
    void buildExcecoes();
    void setUpWeekTable();
    void setUpExemptUsers();
    // Rebuilds the strip from the stored exceptions and selects the tab of `key` ("Geral" when none).
    void montaAbas(double key);
    double companyCode() const;
    QString kind() const; // "R", "L" or "J"; a row without a kind reads as "R"
    bool writable() const;
    void weekBeforePost(db::RecordSet& rs);
    struct Scope {
        double region = 0, line = 0, window = 0;
    };
    static Scope scopeOf(const QString& kind, double key);
    // Runs a block with the company, and the scope keys when given.
    void runBlock(const QStringList& block, const std::optional<Scope>& scope);

    TF_ParametrosVendaDetalhe& m_editor;
    db::RecordSet* m_users = nullptr;
};

} // namespace editor
