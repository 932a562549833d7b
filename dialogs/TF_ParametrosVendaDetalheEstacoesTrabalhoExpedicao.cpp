/*
 * Lists the weighing stations of one company that are allowed for one of two modes, and adds or
 * removes them with immediate writes. The opener sets company, mode and lock before showing; the
 * show steps then choose the title and open the list. The mode steers the list's filters, the
 * search for further stations and the flag set in a new row, so these three must stay in step. An
 * addition goes from search to insert, post and reopening of the list.
 */
#include "TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao.h"

#include "ImmediateList.h"

#include "db/RecordStore.h"
#include "framework/Abort.h"
#include "framework/DBGrid.h"
#include "framework/SearchDialog.h"
#include "framework/SearchStatement.h"
#include "host/SharedRoutines.h"

#include <QToolButton>

namespace {
const QString kId = QStringLiteral("ID_PARAMETRO_ESTACAO_EXPEDICAO");
const QString kCompany = QStringLiteral("CODIGO_EMPRESA");
const QString kMeatWithBone = QStringLiteral("PERMITE_CARNE_COM_OSSO");
const QString kBoxedGoods = QStringLiteral("PERMITE_CAIXARIA");
} // namespace

// Prepares the record set, the grid and the buttons but leaves the list closed, because company
// and mode are not known yet.
TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao::TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao(
    db::Connection& connection, QWidget* parent)
    : TCF_DetailGridXE(parent), Q_ParametrosEstacao(std::make_unique<db::RecordSet>(connection)) {
    setObjectName(QStringLiteral("F_ParametrosVendaDetalheEstacoesTrabalhoExpedicao"));
    setWindowTitle(QStringLiteral("Estações de Trabalho - Expedição"));

    db::RecordSet& q = *Q_ParametrosEstacao;
    q.setObjectName(QStringLiteral("Q_ParametrosEstacao"));
    // Each mode has a switch and a wanted value: with the switch at 0 its condition is true for
    // any row, with 1 the flag must equal the parameter. ESTACAO and NOME_ALIAS come from the
    // joined scale table, which is why the settings below name them as joined.
    q.setSql(QStringList{
        QStringLiteral("select pexped.id_parametro_estacao_expedicao"),
        QStringLiteral("      ,pexped.id_parametro_balanca"), QStringLiteral("      ,pexped.codigo_empresa"),
        QStringLiteral("      ,pexped.permite_carne_com_osso"),
        QStringLiteral("      ,pexped.permite_caixaria"), QStringLiteral("      ,pb.estacao"),
        QStringLiteral("      ,pb.nome_alias"),
        QStringLiteral("  from vorda_ven.parametros_estacao_expedicao pexped"),
        QStringLiteral("      ,vorda_pcp.parametro_balanca pb"),
        QStringLiteral(" where pexped.id_parametro_balanca = pb.id_parametro_balanca"),
        QStringLiteral("   and pexped.codigo_empresa = :codigo_empresa"),
        QStringLiteral("   and ((:filtra_carne_osso = 0) or ((:filtra_carne_osso = 1) and "
                       "(pexped.permite_carne_com_osso = :permite_carne_com_osso)))"),
        QStringLiteral(
            "   and ((:filtra_caixaria = 0) or ((:filtra_caixaria = 1) and (pexped.permite_caixaria = "
            ":permite_caixaria)))"),
        QStringLiteral("   order by pb.estacao")});
    // Static, so it is built once and shared by later instances; it must hold nothing that depends
    // on company or mode.
    static const dialogs::ImmediateListSettings kList{
        .updateTable = QStringLiteral("VORDA_VEN.PARAMETROS_ESTACAO_EXPEDICAO"),
        .key = kId,
        .joined = {QStringLiteral("ESTACAO"), QStringLiteral("NOME_ALIAS")},
        .columns = {{QStringLiteral("ESTACAO"), QStringLiteral("Nome Computador")},
                    {QStringLiteral("NOME_ALIAS"), QStringLiteral("Estação de Trabalho")}},
        .firstWidth = 160,
        .addName = QStringLiteral("btnAdicionarProduto"),
        .addHint = QStringLiteral("Inclui Estação de Trabalho"),
        .removeName = QStringLiteral("btnExcluirProduto"),
        .removeHint = QStringLiteral("Exclui Estação de Trabalho"),
        .width = 560,
        .height = 360};
    // The handlers capture this. The dialog owns the record set, so unlike a hook on a caller's
    // record set they need no clearing in the destructor.
    const auto list = dialogs::setUpImmediateList(
        *this, q, kList, [this](db::RecordSet& rs) { Q_ParametrosEstacaoAfterInsert(rs); },
        [this] { btnAdicionarProdutoClick(); }, [this] { btnExcluirProdutoClick(); });
    DBGrid1 = list.grid;
    btnAdicionarProduto = list.add;
    btnExcluirProduto = list.remove;
}

TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao::~TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao() =
    default;

// The dialog lives on the stack and exec blocks until it closes. Everything must be set before
// exec, because showing it already reads company and mode to open the list.
void TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao::abrir(QWidget* parent, db::Connection& connection,
                                                               const QVariant& codigoEmpresa, int caixaria,
                                                               bool readOnly) {
    TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao dialog(connection, parent);
    dialog.setCodigoEmpresa(codigoEmpresa);
    dialog.v_caixaria = caixaria;
    dialog.setSomenteLeitura(readOnly);
    dialog.exec();
}

void TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao::setCodigoEmpresa(const QVariant& codigoEmpresa) {
    m_codigoEmpresa = codigoEmpresa;
}

// The click handlers test m_somenteLeitura themselves; the two base class flags are kept at the
// same value, so passing false lifts the lock again.
void TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao::setSomenteLeitura(bool on) {
    m_somenteLeitura = on;
    NO_Update = on;
    SaveObjectsNow = on;
}

void TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao::FormShowSteps() {
    TCF_DetailGridXE::FormShowSteps();
    // Replaces the constructor's general title now that the mode is known.
    setWindowTitle(caixaria() ? QStringLiteral("Estações de Trabalho Permitidas - Caixaria")
                              : QStringLiteral("Estações de Trabalho Permitidas - Carne com Osso"));
    // Opens the list only at this point, after the opener has set company and mode.
    abreLista();
}

void TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao::abreLista() {
    db::RecordSet& q = *Q_ParametrosEstacao;
    // Exactly one of the two values is 1. For v_caixaria = 1, boxed is 1 and bone is 0: the bone
    // condition passes every row and the boxed goods flag must be 1. Any other v_caixaria turns
    // this round.
    const double boxed = caixaria() ? 1.0 : 0.0;
    const double bone = caixaria() ? 0.0 : 1.0;
    // Closed first, so that the open below runs the query again with the new parameters.
    q.close();
    q.setParam(QStringLiteral("codigo_empresa"),
               m_codigoEmpresa.isNull() ? QVariant() : m_codigoEmpresa.toDouble());
    // One value serves as both switch and wanted flag. When it is 0 the switch is off, so the flag
    // comparison has no effect.
    q.setParam(QStringLiteral("filtra_carne_osso"), bone);
    q.setParam(QStringLiteral("permite_carne_com_osso"), bone);
    q.setParam(QStringLiteral("filtra_caixaria"), boxed);
    q.setParam(QStringLiteral("permite_caixaria"), boxed);
    q.open();
}

// Fills what the user does not choose: the company and the key, taken from the sequence. The mode
// flags and the station are set by btnAdicionarProdutoClick after the insert.
void TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao::Q_ParametrosEstacaoAfterInsert(db::RecordSet& rs) {
    rs.setValue(kCompany, m_codigoEmpresa);
    rs.setValue(kId, host::ProximoSequencial(rs.connection(),
                                             QStringLiteral("VORDA_VEN.SQ_parametro_estacao_expedicao")));
}

// The station id must stay the third column, since the add handler asks for column 3 and stores
// the result as ID_PARAMETRO_BALANCA. NOT EXISTS looks only at the current mode's flag, so a
// station that has a row just for the other mode is still offered.
QString TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao::searchStatement() const {
    return QStringList{
        QStringLiteral(" select p.estacao \"Nome Computador\""),
        QStringLiteral(",p.nome_alias \"Estação de Trabalho\""),
        QStringLiteral(",p.id_parametro_balanca \"Id\""),
        QStringLiteral("from vorda_pcp.parametro_balanca p"),
        QStringLiteral("where p.codigo_empresa = "),
        framework::companyLiteral(m_codigoEmpresa),
        QStringLiteral("           and not exists (select 1 "),
        QStringLiteral("                             from vorda_ven.parametros_estacao_expedicao pe "),
        QStringLiteral("                            where pe.id_parametro_balanca = p.id_parametro_balanca "),
        caixaria() ? QStringLiteral(" and pe.permite_caixaria = 1 )")
                   : QStringLiteral(" and pe.permite_carne_com_osso = 1 )"),
        QStringLiteral(" order by p.nome_alias ")}
        .join(u' ');
}

void TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao::btnAdicionarProdutoClick() {
    // Checked in the handler as well, so the lock holds for direct calls to this public method.
    if (m_somenteLeitura)
        return;
    if (!F_PesquisaGlobalXE)
        framework::createSearchDialogs();
    // The search comes before the insert, so a cancelled choice leaves no pending row and uses no
    // sequence value.
    const QVariant station = F_PesquisaGlobalXE->Open(searchStatement(), 3, 2, 1, pgWordSearch);
    if (station.isNull())
        return;
    db::RecordSet& q = *Q_ParametrosEstacao;
    q.insert();
    q.setValue(QStringLiteral("ID_PARAMETRO_BALANCA"), station);
    // Both flags start at 0 and then the current mode's one becomes 1, so neither is left null.
    // With v_caixaria = 1 the row gets PERMITE_CAIXARIA 1 and PERMITE_CARNE_COM_OSSO 0.
    q.setValue(kBoxedGoods, 0);
    q.setValue(kMeatWithBone, 0);
    q.setValue(caixaria() ? kBoxedGoods : kMeatWithBone, 1);
    dialogs::postNow(q);
    // The new row has the station's id but not its names, which come from the join; reading again
    // fills them and puts the row in its place by ESTACAO.
    abreLista();
}

void TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao::btnExcluirProdutoClick() {
    if (m_somenteLeitura)
        return;
    dialogs::removeNow(*Q_ParametrosEstacao);
}
