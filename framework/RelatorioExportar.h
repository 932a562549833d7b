#pragma once

#include "SingleForm.h"

class QAbstractItemModel;
class QComboBox;
class QLineEdit;
class QToolButton;

namespace db {
class RecordSet;
}

namespace framework {
class Report;
}

// The export screen "Exportar": a format (Excel or PDF) and a path; "&Salvar" writes the record set (or
// a table of texts) as a spreadsheet or the report as a PDF file.
class TF_RelatorioExportarXE : public TCF_Consult_FormXE {
    Q_OBJECT
public:
    explicit TF_RelatorioExportarXE(QWidget* parent = nullptr);
    ~TF_RelatorioExportarXE() override;

    db::RecordSet* Q_Registro = nullptr;
    const framework::Report* ppRelatorio = nullptr;
    int NumeroTotalColunas = 0;
    // A table of texts exported as shown, when there is neither record set nor report (Excel only).
    const QAbstractItemModel* Q_Tabela = nullptr;

    QComboBox* CB_Formato = nullptr;
    QLineEdit* E_Caminho = nullptr;
    QToolButton* B_Arquivo = nullptr;
    QToolButton* B_Salvar = nullptr;

    void B_SalvarClick();
    void B_ArquivoClick();

protected:
    void showEvent(QShowEvent* event) override;
};
