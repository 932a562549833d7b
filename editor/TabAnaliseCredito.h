#pragma once

#include <QObject>
#include <QString>

class QAction;
class QGroupBox;
class QMenu;
class QToolButton;
class TF_ParametrosVendaDetalhe;

namespace db {
class RecordSet;
}

namespace framework {
class DBCheckBox;
class DBGrid;
class DBRadioGroup;
} // namespace framework

namespace editor {

// "Crédito e Cobrança" › "Análise Crédito" and "Acompanhamento de Cobrança": who may request and
// approve customer credit, the approval levels (shared by every company) with their authorised
// users, the approval of manual unblocking, the copy of these rules to the branches, and the users who
// may delete others' collection comments. Every list is written as soon as a row is posted.
class AnaliseCreditoTab : public QObject {
    Q_OBJECT
public:
    explicit AnaliseCreditoTab(TF_ParametrosVendaDetalhe& editor);

    // Handlers.
    void chkAtivarControleAnaliseClick();
    void EvAtivaAnaliseCreditoChange();
    void RG_AlcadaParaAprovacaoClick();
    void btnAdicionaAnaliseCreditoClick();
    void EvExcluirAnaliseCredityoClick();
    void SpB_CopiarRegrasAnaliseCreditoClick();
    void btn_Add_UsuarioClick();
    void btn_Del_UsuarioClick();
    void DBPermiteOutroExcluirClick();
    // The pop-up menus of the two approval grids.
    void addLevel();
    void changeLevel();
    void deleteLevel();
    void addLevelUser();
    void deleteLevelUser();
    // The button of the authorised user's cell: a search for an employee's database user.
    void levelUserSearch();

    db::RecordSet& Q_AnaliseCredito;
    db::RecordSet& Qr_Alcada_Limite_Credito;
    db::RecordSet& Qr_Alcada_Limite_Credito_Usuario;
    db::RecordSet& QParametroUsuarioCobranca;

    // Components.
    framework::DBCheckBox* chkAtivarControleAnalise = nullptr;
    framework::DBGrid* cxGridAnaliseCredito = nullptr;
    QToolButton* btnAdicionaAnaliseCredito = nullptr;
    QToolButton* EvExcluirAnaliseCredityo = nullptr;
    framework::DBRadioGroup* RG_AlcadaParaAprovacao = nullptr;
    framework::DBRadioGroup* RG_DesbloqueioInativos = nullptr;
    framework::DBRadioGroup* RG_DesbloqueioInadimplentes = nullptr;
    QGroupBox* pnlAlcadas = nullptr;
    framework::DBGrid* cxGridAlcada = nullptr;
    framework::DBGrid* cxGridAlcadaUsuario = nullptr;
    QMenu* pmAlcada = nullptr;
    QMenu* pmAlcadaUsuario = nullptr;
    QToolButton* SpB_CopiarRegrasAnaliseCredito = nullptr;
    framework::DBCheckBox* DBPermiteUsuarioExcluir = nullptr;
    framework::DBCheckBox* DBPermiteOutroExcluir = nullptr;
    framework::DBGrid* cxGridUsuarioCobranca = nullptr;
    QToolButton* btn_Add_Usuario = nullptr;
    QToolButton* btn_Del_Usuario = nullptr;

private:
    void buildAnalise();
    void buildLevels(QGroupBox* panel);
    void buildCobranca();
    QMenu* gridMenu(framework::DBGrid* grid, const char* name, void (AnaliseCreditoTab::*add)(),
                    void (AnaliseCreditoTab::*change)(), void (AnaliseCreditoTab::*remove)());
    void setAnalysisEnabled(bool on);
    // Shows or hides the level panel (and "Aprovar" with it), reading the levels again.
    void setLevelsVisible(bool visible);
    void reopenLevelUsers();
    void levelBeforePost(db::RecordSet& rs);
    void levelUserBeforePost(db::RecordSet& rs);
    // The typed user must be an employee's database user not yet in the level; refused with its warning.
    // It runs when the user's cell is ended and again before every post.
    void checkLevelUser(const QString& user);
    void levelUserTyped(const QString& text);
    // A post that passed its checks saves the record being edited first, so its checks can stop it.
    void saveRecordFirst();
    bool writable() const;

    TF_ParametrosVendaDetalhe& m_editor;
};

} // namespace editor
