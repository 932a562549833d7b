#pragma once

#include "framework/EntryGrid.h"
#include "parametros/ParametrosRecord.h"

#include <QPointer>
#include <functional>

class TF_ParametrosVendaDetalhe;

// "Parâmetros Módulo de Vendas": the companies that have a sales-parameters record, and the
// place from which a record is created, changed or deleted in the editor. It owns the record
// set the editor edits in place.
class TF_ParametrosVenda : public TCF_EntryGridXE {
    Q_OBJECT
public:
    explicit TF_ParametrosVenda(db::Connection& connection, QWidget* parent = nullptr);
    ~TF_ParametrosVenda() override;

    parametros::ParametrosRecord& Parametros() { return *m_record; }
    db::RecordSet& MainTableSet() { return m_record->MainTable; }

    QTableView* cxGridParametros = nullptr; // the list (the base's grid, under its own name)
    QToolButton* btnComparar = nullptr;     // two companies' parameters side by side

    void btnLocalizaClick();
    void btnNovoClick();
    void btnAlteraClick();
    void btnExcluiClick();
    void btnCompararClick();
    void cxGridParametrosDBTVDblClick() { btnAlteraClick(); }

    // The editor working on this screen's record (each editor attaches itself when created).
    void attachEditor(TF_ParametrosVendaDetalhe* editor);

    // Called with each editor before it runs its operation (tests drive the modal editor with it).
    static void setEditorHook(std::function<void(TF_ParametrosVendaDetalhe&)> hook);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void updateCompareButton();
    // Runs one editor operation; the editor is released and the list refreshed (when asked)
    // before an error of the operation reaches the user.
    void runEditor(const std::function<void(TF_ParametrosVendaDetalhe&)>& operation, bool refresh);

    parametros::ParametrosRecord* m_record;       // child QObject
    QPointer<TF_ParametrosVendaDetalhe> m_editor; // the editor working on this screen's record
};

// The most recently created list screen; null when it is freed.
extern TF_ParametrosVenda* F_ParametrosVenda;

namespace editor {
// Makes Ex_F_ParametrosVenda show this list screen (called once when the module loads).
void registerListScreen();
// Creates the list screen and shows it: modal (freed when it closes) or modeless (kept, hidden
// after closing, until LibExit or the end of the application).
void runListScreen(bool modal);
} // namespace editor
