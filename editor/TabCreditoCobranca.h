#pragma once

#include <QObject>

class QGroupBox;
class QToolButton;
class TF_ParametrosVendaDetalhe;

namespace framework {
class CodeLookupField;
class DBCheckBox;
class DBEdit;
class DBHourEdit;
} // namespace framework

namespace editor {

// "Crédito e Cobrança" › "Bloqueio / Desbloqueio Cliente", "Maior Acúmulo (CISP) / Maior Exposição
// Cliente" and "Lembrete Vencimento": the switches, hours and codes of the credit routines that the
// save turns into database jobs, and the buttons of the reprocessing and participation dialogs.
class CreditoCobrancaTab : public QObject {
    Q_OBJECT
public:
    explicit CreditoCobrancaTab(TF_ParametrosVendaDetalhe& editor);

    // The rules of the routines' switches, as the row is read in.
    void applyRules();
    // A row being edited without a blocking routine gets the standard one (whether or not the tab was
    // made).
    static void fillDefaultRoutineOfRow(TF_ParametrosVendaDetalhe& editor);

    // Handlers.
    void chkAtivarControlePontualidadeClick();
    void chkAtivarBloqueioInadimplenciaClick();
    void chkAtivarBloqueioInatividadeClick();
    void chkDesbloqueioIndadimplenciaClick();
    void DBCheckBox10Click();
    void validarBotaoMaiorAcumulo();
    void chkAtivarAcumuloMECClick();
    void chkJobClick();
    void edtRotinaInadimplenciaEnter();
    void btn_EmpresasClick();
    void btn_ReprocessarClick();
    void btn_ReprocessarMECClick();

    // Components.
    framework::DBCheckBox* chkAtivarControlePontualidade = nullptr;
    framework::DBHourEdit* edtHoraPontualidade = nullptr;
    framework::DBCheckBox* chkAtivarBloqueioInadimplencia = nullptr;
    framework::DBEdit* edtMotivoBloqueio = nullptr;
    framework::DBEdit* edtDiasAtraso = nullptr;
    framework::DBCheckBox* chkAlteraSituacaoInadimplencia = nullptr;
    framework::CodeLookupField* DBEdit3 = nullptr;
    framework::DBEdit* edtRotinaInadimplencia = nullptr;
    framework::DBCheckBox* DBCheckBox10 = nullptr; // "Bloqueio em Rede de Lojas"
    framework::DBCheckBox* chkBloqueioDiasUteis = nullptr;
    framework::DBHourEdit* edtHoraInadimplencia = nullptr;
    framework::DBCheckBox* chkAtivarBloqueioInatividade = nullptr;
    framework::DBEdit* edtUltimaCompra = nullptr;
    framework::DBEdit* edtDiasDesbloqueado = nullptr;
    framework::DBCheckBox* chkAlterarSituacaoInatividade = nullptr;
    framework::CodeLookupField* DBEdit56 = nullptr;
    framework::DBHourEdit* edtHoraInatividade = nullptr;
    framework::DBCheckBox* chkDesbloqueioIndadimplencia = nullptr;
    framework::DBEdit* edtMotivoDesbloqueio = nullptr;
    framework::DBCheckBox* chkAlterarSituacaoDesbloqueio = nullptr;
    framework::CodeLookupField* DBEdit8 = nullptr;
    framework::DBCheckBox* DBCheckBox11 = nullptr; // "Desbloqueio em Rede de Lojas"
    framework::DBCheckBox* chkValidarTitulosVencidos = nullptr;
    framework::CodeLookupField* DBEdit83 = nullptr;
    framework::DBCheckBox* chkAtivarAcumulo = nullptr;
    QToolButton* btn_Empresas = nullptr;
    QToolButton* btn_Reprocessar = nullptr;
    framework::DBHourEdit* edtHrExec = nullptr;
    framework::DBCheckBox* chkAtivarAcumuloMEC = nullptr;
    QToolButton* btn_EmpresasMEC = nullptr;
    QToolButton* btn_ReprocessarMEC = nullptr;
    framework::DBHourEdit* edtHrExecMEC = nullptr;
    framework::DBCheckBox* chkJob = nullptr;
    framework::DBHourEdit* edtHoraLembreteTitulo = nullptr;
    framework::CodeLookupField* edtAutoTextoLembrete = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildBloqueio();
    void buildMaiorAcumulo();
    void buildLembrete();
    // An hour edit of a routine: the hour text shown, the fraction of a day stored, 00:00–23:59.
    framework::DBHourEdit* hourEdit(const char* name, const char* textColumn, const char* storedColumn);
    // " Serviço ": the job of a routine and its runs, shown only, and the routine's hour.
    QGroupBox* serviceBox(const char* job, const char* lastRun, const char* nextRun,
                          framework::DBHourEdit* hour);
    framework::DBCheckBox* box(const char* column, const char* name, const char* caption = nullptr);
    framework::DBEdit* edit(const char* column, const char* name, int width = 0);
    bool editable() const;
    void fillDefaultRoutine();

    TF_ParametrosVendaDetalhe& m_editor;
};

} // namespace editor
