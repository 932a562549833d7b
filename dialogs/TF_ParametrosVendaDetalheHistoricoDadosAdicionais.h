#pragma once

#include "framework/BoundWidgets.h"
#include "framework/DetailGrid.h"

#include <QPointer>
#include <QVariant>
#include <memory>

class QPlainTextEdit;

namespace framework {
class DBGrid;
} // namespace framework

// "Detalhe Vendas  Histórico Dados Adicionais": the earlier versions of a company's additional data
// of the invoice document, newest first, from the ERP's change log. The chosen version goes back into
// the editor's memo; nothing is stored here (the editor's save stores it).
class TF_ParametrosVendaDetalheHistoricoDadosAdicionais : public TCF_DetailGridXE {
    Q_OBJECT
public:
    TF_ParametrosVendaDetalheHistoricoDadosAdicionais(db::Connection& connection, QWidget* parent = nullptr);
    ~TF_ParametrosVendaDetalheHistoricoDadosAdicionais() override;

    // The memo that takes the chosen version.
    void setDestino(framework::DBMemo* memo) { m_destino = memo; }
    // Reads the company's versions (the company as text, as the log keys it).
    void abreHistorico(const QVariant& codigoEmpresa);
    // Shown modally; locked (nothing returned) when `readOnly`.
    void mostra(bool readOnly);

    // Puts the current version into the memo and closes.
    void B_GravaClick() override;

    std::unique_ptr<db::RecordSet> Q_historico;
    framework::DBGrid* cxGrid = nullptr;
    QPlainTextEdit* mmVersao = nullptr; // the whole selected version

private:
    QPointer<framework::DBMemo> m_destino;
    bool m_somenteLeitura = false;
};
