#pragma once

#include "GlobalForm.h"

#include <QString>
#include <functional>

class QToolButton;

namespace db {
class RecordSet;
}

namespace framework {
class Report;
}

// The base of a report screen ("Relatorio"): preview and print buttons whose actions the derived
// screen supplies, run guarded so a second click while a report runs does nothing; hidden export and
// e-mail buttons; and the report services (preview, export screen, PDF and spreadsheet exports).
class TF_Print_FormXE : public TCF_Global_FormXE {
    Q_OBJECT
public:
    explicit TF_Print_FormXE(QWidget* parent = nullptr);
    ~TF_Print_FormXE() override;

    QToolButton* B_Visualiza = nullptr;
    QToolButton* B_Imprime = nullptr;
    QToolButton* B_Exportar = nullptr;
    QToolButton* B_Envia = nullptr;
    QToolButton* B_Sair = nullptr;

    // The derived screen's preview and print actions, set by it at creation.
    std::function<void()> EventoVisualizaFilho;
    std::function<void()> EventoImprimeFilho;
    // A report action is running.
    bool BotaoClicado = false;

    // Shows the report in the preview screen, modally.
    void Preview(const framework::Report& report);
    // Opens the export screen on these, modally.
    void exportar_relatorio(db::RecordSet* Q_Registro, const framework::Report* ppRelatorio,
                            int NumeroTotalColunas);
    bool exportar_pdf(const framework::Report& report, const QString& path);
    bool exportar_excel2(const db::RecordSet& recordSet, const QString& path);

protected:
    bool FormKeyPress(QKeyEvent* event, QWidget* focused) override;

private:
    void runGuarded(const std::function<void()>& action);
};
