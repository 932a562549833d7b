/*
 * Builds two pages of an editor for a company's sales parameters, one for credit analysis and one
 * for collection follow-up, and keeps their controls in step with the main record. The record sets
 * come from the editor; the approval levels and their authorised users form a master and detail
 * pair, where a move in the levels rereads the users. Checks sit in the sets' beforePost hooks, so
 * a row is tested whether it was typed, picked from a search or posted by the copy command. Both
 * level hooks end by saving the main record, and a failed check leaves through refuse() before
 * that happens. The level sets are open while their panel is shown, and most level commands first
 * test that their set is open or has rows.
 */
#include "TabAnaliseCredito.h"

#include "ChildListPanel.h"
#include "EditorTabs.h"
#include "TF_ParametrosVendaDetalhe.h"
#include "TabParts.h"
#include "db/DatabaseError.h"
#include "db/Query.h"
#include "db/RecordStore.h"
#include "framework/Abort.h"
#include "framework/BoundWidgets.h"
#include "framework/DBGrid.h"
#include "framework/DetailGrid.h"
#include "framework/SearchStatement.h"
#include "host/MessageService.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace editor::tabparts;

namespace editor {

namespace {

const QString kUser = QStringLiteral("USUARIO");
const QString kLevelId = QStringLiteral("ID_ALCADA_LIMITE_CREDITO");
// Ends in USUAR, exactly as the column does in the query of checkLevelUser. Completing the word
// would miss the column.
const QString kLevelUserId = QStringLiteral("ID_ALCADA_LIMITE_CREDITO_USUAR");
const QString kStart = QStringLiteral("VALOR_INICIAL");
const QString kEnd = QStringLiteral("VALOR_FINAL");
const QString kOperation = QStringLiteral("OPERACAO");
const QString kMoney = QStringLiteral("##,###,##0.00");

// The result is bound to reference members in the constructor's initialiser list, so the editor
// must already hold a child set of this name when the tab is created.
db::RecordSet& childOf(const TF_ParametrosVendaDetalhe& e, const char* name) {
    db::RecordSet* rs = e.childSet(QString::fromLatin1(name));
    Q_ASSERT(rs);
    return *rs;
}

void warn(const QString& text) {
    host::showMessage(host::MessageKind::Warning, QString(), text);
}

// Callers rely on not coming back: a check placed after a refuse() may assume that the earlier
// ones passed, and a beforePost hook that ends here does not reach saveRecordFirst().
[[noreturn]] void refuse(const QString& text) {
    warn(text);
    framework::Abort();
}

// A closed set counts as having no rows. The commands depend on this, because the two level sets
// are closed while the approval panel is hidden.
bool hasRows(const db::RecordSet& rs) {
    return rs.isOpen() && !rs.isEmpty();
}

// Runs after the hook the list already has (the new row's key and company).
void chainAfterInsert(db::RecordSet& rs, std::function<void(db::RecordSet&)> then) {
    // The capture copies the present hook before the assignment replaces it, so the new lambda
    // holds the old one and not itself. The old hook may be unset, and calling an empty
    // std::function would throw, hence the test. Running it first lets the new hook add to, or
    // override, the values it has set.
    rs.afterInsert = [first = rs.afterInsert, then = std::move(then)](db::RecordSet& r) {
        if (first)
            first(r);
        then(r);
    };
}

} // namespace

// The sets are looked up through the parameter, not through m_editor, and must be bound before the
// two build calls, which hand them to the grids. The editor is the QObject parent and so destroys
// this object. If no PC_CreditoCobranca tab widget is found, no page change refreshes the analysis
// page.
AnaliseCreditoTab::AnaliseCreditoTab(TF_ParametrosVendaDetalhe& editor)
    : QObject(&editor), Q_AnaliseCredito(childOf(editor, "Q_AnaliseCredito")),
      Qr_Alcada_Limite_Credito(childOf(editor, "Qr_Alcada_Limite_Credito")),
      Qr_Alcada_Limite_Credito_Usuario(childOf(editor, "Qr_Alcada_Limite_Credito_Usuario")),
      QParametroUsuarioCobranca(childOf(editor, "QParametroUsuarioCobranca")), m_editor(editor) {
    setObjectName(QStringLiteral("AnaliseCreditoTab"));
    buildAnalise();
    buildCobranca();
    if (auto* inner = m_editor.findChild<QTabWidget*>(QStringLiteral("PC_CreditoCobranca")))
        connect(inner, &QTabWidget::currentChanged, this,
                [this] { framework::guarded(&m_editor, [this] { EvAtivaAnaliseCreditoChange(); }); });
}

// Asked anew on each call and not kept, so the enabling code follows the editor's mode at the
// moment it runs.
bool AnaliseCreditoTab::writable() const {
    return !m_editor.isReadOnlyMode();
}

// Builds the three-entry context menu of a level grid. The same actions are added to the grid as
// well, because a shortcut needs its action on a widget to work while the menu is closed. A null
// handler gives an entry that is shown but cannot be used.
QMenu* AnaliseCreditoTab::gridMenu(framework::DBGrid* grid, const char* name,
                                   void (AnaliseCreditoTab::*add)(), void (AnaliseCreditoTab::*change)(),
                                   void (AnaliseCreditoTab::*remove)()) {
    auto* menu = new QMenu(grid);
    menu->setObjectName(QString::fromLatin1(name));
    const auto entry = [this, menu, grid](const QString& caption, const QKeySequence& key,
                                          void (AnaliseCreditoTab::*handler)()) {
        QAction* a = menu->addAction(caption);
        a->setShortcut(key);
        // Both level grids use the same three keys and stand side by side. Limiting the shortcut
        // to the focused widget sends Insert to one grid; with a window-wide context the two
        // actions would be ambiguous and neither would trigger.
        a->setShortcutContext(Qt::WidgetShortcut);
        grid->addAction(a);
        framework::markWrites(a);
        // The authorised users' menu passes null for its change entry. The property records on the
        // action that it is off for good, which the disabled state alone does not tell.
        if (!handler) {
            a->setEnabled(false);
            a->setProperty("alwaysDisabled", true);
        } else {
            connect(a, &QAction::triggered, this, [this, handler] {
                framework::guarded(&m_editor, [this, handler] { (this->*handler)(); });
            });
        }
        return a;
    };
    entry(QStringLiteral("Ad&iciona"), QKeySequence(Qt::Key_Insert), add);
    entry(QStringLiteral("Modi&fica"), QKeySequence(Qt::Key_Return), change);
    entry(QStringLiteral("Excl&ui"), QKeySequence(Qt::CTRL | Qt::Key_Delete), remove);
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area such as a grid, the requested point is relative to the viewport, not to
    // the outer frame, so the viewport must do the mapping or the menu would be shifted by the
    // headers.
    connect(grid, &QWidget::customContextMenuRequested, menu,
            [menu, grid](const QPoint& at) { menu->popup(grid->viewport()->mapToGlobal(at)); });
    return menu;
}

void AnaliseCreditoTab::buildAnalise() {
    db::RecordSet& t = *m_editor.MainTable;
    QVBoxLayout* page = pageLayout(m_editor.PageControl1, "TS_AnaliseCredito");
    chkAtivarControleAnalise =
        plainAs<framework::DBCheckBox>(t, "ATIVAR_CONTROLE_ANALI_CREDITO", "chkAtivarControleAnalise");
    page->addWidget(chkAtivarControleAnalise);

    auto* columns = new QHBoxLayout;
    // "Limites de Crédito": who may request and who may approve.
    auto* limits = new QGroupBox(QStringLiteral("Limites de Crédito"));
    limits->setObjectName(QStringLiteral("GB_LimitesCredito"));
    // Column order matters here: section 0, the user, is stretched just below, and
    // setLevelsVisible() hides column 2, the approval tick, by its number. A column added before
    // them means changing both places.
    ChildListPanel panel =
        makeChildListPanel(Q_AnaliseCredito,
                           {{kUser, QStringLiteral("Usuário")},
                            {.field = QStringLiteral("SOLICITAR_CREDITO"),
                             .title = QStringLiteral("Solicitar"),
                             .editable = true,
                             .checkBox = true},
                            {.field = QStringLiteral("APROVAR_CREDITO"),
                             .title = QStringLiteral("Aprovar"),
                             .editable = true,
                             .checkBox = true}},
                           QStringLiteral("cxGridAnaliseCredito"),
                           {QStringLiteral("btnAdicionaAnaliseCredito"), QStringLiteral("Adiciona")},
                           {QStringLiteral("EvExcluirAnaliseCredityo"), QStringLiteral("Exclui")});
    cxGridAnaliseCredito = panel.grid;
    // The last section would otherwise take the spare width. With that off, the user column gets
    // it and the two tick columns stay narrow.
    cxGridAnaliseCredito->horizontalHeader()->setStretchLastSection(false);
    cxGridAnaliseCredito->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    btnAdicionaAnaliseCredito = panel.add;
    EvExcluirAnaliseCredityo = panel.remove;
    (new QVBoxLayout(limits))->addWidget(panel.widget);
    columns->addWidget(limits, 1);

    auto* choices = new QVBoxLayout;
    RG_AlcadaParaAprovacao =
        plainAs<framework::DBRadioGroup>(t, "ALCADA_APROVAR_AVFINANCEIRA", "RG_AlcadaParaAprovacao");
    RG_DesbloqueioInativos =
        plainAs<framework::DBRadioGroup>(t, "APROVAR_DESBLOQUEIO_INATIVOS", "RG_DesbloqueioInativos");
    RG_DesbloqueioInadimplentes =
        plainAs<framework::DBRadioGroup>(t, "APROVAR_DESBLOQ_INADIMPLENTE", "RG_DesbloqueioInadimplentes");
    for (framework::DBRadioGroup* g :
         {RG_AlcadaParaAprovacao, RG_DesbloqueioInativos, RG_DesbloqueioInadimplentes}) {
        g->setColumns(1);
        choices->addWidget(g);
    }
    SpB_CopiarRegrasAnaliseCredito = textButton(
        "SpB_CopiarRegrasAnaliseCredito", QStringLiteral("Copiar Regras"),
        QStringLiteral("Copia as configurações de Análise de Crédito para todas as Empresas do Grupo "
                       "Matriz/Filial"));
    choices->addWidget(SpB_CopiarRegrasAnaliseCredito);
    choices->addStretch(1);
    columns->addLayout(choices);
    page->addLayout(columns, 1);

    pnlAlcadas = new QGroupBox(QStringLiteral("Alçadas Para Aprovação"));
    pnlAlcadas->setObjectName(QStringLiteral("pnlAlcadas"));
    buildLevels(pnlAlcadas);
    page->addWidget(pnlAlcadas, 1);
    // Hides the panel without touching the level sets. A later page change or radio click goes
    // through setLevelsVisible(), which opens or closes them along with the panel.
    pnlAlcadas->setVisible(false);

    chkAtivarControleAnalise->setRule([this] { chkAtivarControleAnaliseClick(); });
    // Only a click shows or hides the panel; reading the row in leaves that to the page change.
    for (int i = 0; i < RG_AlcadaParaAprovacao->count(); ++i)
        connect(RG_AlcadaParaAprovacao->button(i), &QRadioButton::clicked, this,
                [this] { framework::guarded(&m_editor, [this] { RG_AlcadaParaAprovacaoClick(); }); });
    connect(btnAdicionaAnaliseCredito, &QToolButton::clicked, this,
            [this] { framework::guarded(&m_editor, [this] { btnAdicionaAnaliseCreditoClick(); }); });
    connect(EvExcluirAnaliseCredityo, &QToolButton::clicked, this,
            [this] { framework::guarded(&m_editor, [this] { EvExcluirAnaliseCredityoClick(); }); });
    connect(SpB_CopiarRegrasAnaliseCredito, &QToolButton::clicked, this,
            [this] { framework::guarded(&m_editor, [this] { SpB_CopiarRegrasAnaliseCreditoClick(); }); });

    // A new user starts with both permissions at 0, so neither is granted until someone ticks it.
    // Chaining keeps the key and company that the earlier hook fills in.
    chainAfterInsert(Q_AnaliseCredito, [](db::RecordSet& r) {
        r.setValue(QStringLiteral("SOLICITAR_CREDITO"), 0);
        r.setValue(QStringLiteral("APROVAR_CREDITO"), 0);
    });
    Q_AnaliseCredito.afterPost = [](db::RecordSet& rs) { db::applyPosted(rs); };
    // Everything starts disabled because no record value has been looked at yet; the tick's rule
    // or the page change enables it later.
    setAnalysisEnabled(false);
}

// Sets up the master and detail grids and the hooks that tie them together. afterOpen and
// afterInsert are chained to what the sets already have, while beforePost and afterPost are
// assigned outright and replace any earlier hook.
void AnaliseCreditoTab::buildLevels(QGroupBox* panel) {
    auto* row = new QHBoxLayout(panel);
    cxGridAlcada =
        new framework::DBGrid(Qr_Alcada_Limite_Credito, {{kLevelId, QStringLiteral("ID")},
                                                         {kStart, QStringLiteral("Valor Inicial"), true},
                                                         {kEnd, QStringLiteral("Valor Final"), true}});
    cxGridAlcada->setObjectName(QStringLiteral("cxGridAlcada"));
    // The grid shows the words, while the record holds the letters: a new row gets "A" in its
    // insert hook and so appears as Aprovação.
    cxGridAlcadaUsuario = new framework::DBGrid(
        Qr_Alcada_Limite_Credito_Usuario, {{kUser, QStringLiteral("Usuário"), true},
                                           {.field = kOperation,
                                            .title = QStringLiteral("Operação"),
                                            .editable = true,
                                            .choices = {{QStringLiteral("Aprovação"), QStringLiteral("A")},
                                                        {QStringLiteral("Visto"), QStringLiteral("V")}}}});
    cxGridAlcadaUsuario->setObjectName(QStringLiteral("cxGridAlcadaUsuario"));
    cxGridAlcadaUsuario->setCellUpperCase(kUser);
    // The user cell has two ways in. The button opens the search, which writes the value and posts
    // the row; typed text goes through levelUserTyped() for an early answer, and is checked again
    // when the row is posted.
    cxGridAlcadaUsuario->setCellButton(kUser, [this] { levelUserSearch(); });
    cxGridAlcadaUsuario->setCellCheck(kUser, [this](const QString& text) { levelUserTyped(text); });
    row->addWidget(cxGridAlcada, 1);
    row->addWidget(cxGridAlcadaUsuario, 1);
    pmAlcada = gridMenu(cxGridAlcada, "pmAlcada", &AnaliseCreditoTab::addLevel,
                        &AnaliseCreditoTab::changeLevel, &AnaliseCreditoTab::deleteLevel);
    pmAlcadaUsuario = gridMenu(cxGridAlcadaUsuario, "pmAlcadaUsuario", &AnaliseCreditoTab::addLevelUser,
                               nullptr, &AnaliseCreditoTab::deleteLevelUser);

    db::RecordSet& levels = Qr_Alcada_Limite_Credito;
    // Set in the open hook because the levels are closed and reopened again and again, on page
    // changes and after a delete, and the formats are thus applied each time. The refusal messages
    // use displayText() on the same fields.
    levels.afterOpen = [first = levels.afterOpen](db::RecordSet& r) {
        if (first)
            first(r);
        r.setDisplayFormat(kStart, kMoney);
        r.setDisplayFormat(kEnd, kMoney);
    };
    levels.beforePost = [this](db::RecordSet& r) { levelBeforePost(r); };
    levels.afterPost = [](db::RecordSet& r) { db::applyPosted(r); };
    // The open test matters while setLevelsVisible() closes both sets: a signal handled with the
    // levels closed would open the users again, with 0 as their level.
    connect(&levels, &db::RecordSet::currentChanged, this, [this] {
        if (Qr_Alcada_Limite_Credito.isOpen())
            framework::guarded(&m_editor, [this] { reopenLevelUsers(); });
    });

    db::RecordSet& users = Qr_Alcada_Limite_Credito_Usuario;
    // Ties the new row to the level that is current at the time of the insert, so the level must
    // have its key by then. levelUserSearch() sees to that by posting a new level first.
    chainAfterInsert(users, [this](db::RecordSet& r) {
        r.setValue(kOperation, QStringLiteral("A"));
        r.setValue(kLevelId, Qr_Alcada_Limite_Credito.value(kLevelId));
    });
    users.beforePost = [this](db::RecordSet& r) { levelUserBeforePost(r); };
    users.afterPost = [](db::RecordSet& r) { db::applyPosted(r); };
}

// Here the list of users goes with the second tick, DBPermiteOutroExcluir: its rule switches the
// add and remove buttons, while the first tick has no effect on them.
void AnaliseCreditoTab::buildCobranca() {
    db::RecordSet& t = *m_editor.MainTable;
    QVBoxLayout* page = pageLayout(m_editor.PageControl1, "TS_AcompanhamentoCobranca");
    DBPermiteUsuarioExcluir =
        plainAs<framework::DBCheckBox>(t, "BO_PERMITE_USUARIO_EXCLUIR", "DBPermiteUsuarioExcluir");
    DBPermiteOutroExcluir =
        plainAs<framework::DBCheckBox>(t, "BO_PERMITE_OUTROS_EXCLUIR", "DBPermiteOutroExcluir");
    page->addWidget(DBPermiteUsuarioExcluir);
    page->addWidget(DBPermiteOutroExcluir);
    ChildListPanel panel =
        makeChildListPanel(QParametroUsuarioCobranca, {{kUser, QStringLiteral("Usuário")}},
                           QStringLiteral("cxGridUsuarioCobranca"),
                           {QStringLiteral("btn_Add_Usuario"), QStringLiteral("Inclui Usuário")},
                           {QStringLiteral("btn_Del_Usuario"), QStringLiteral("Exclui Usuário")});
    cxGridUsuarioCobranca = panel.grid;
    btn_Add_Usuario = panel.add;
    btn_Del_Usuario = panel.remove;
    page->addWidget(panel.widget, 1);
    DBPermiteOutroExcluir->setRule([this] { DBPermiteOutroExcluirClick(); });
    connect(btn_Add_Usuario, &QToolButton::clicked, this,
            [this] { framework::guarded(&m_editor, [this] { btn_Add_UsuarioClick(); }); });
    connect(btn_Del_Usuario, &QToolButton::clicked, this,
            [this] { framework::guarded(&m_editor, [this] { btn_Del_UsuarioClick(); }); });
}

// ---- enabling

void AnaliseCreditoTab::setAnalysisEnabled(bool on) {
    // A read-only editor wins over the tick. The tick box itself is left out of the list, so that
    // it can be used to turn the others back on.
    on = on && writable();
    for (QWidget* w : std::initializer_list<QWidget*>{
             btnAdicionaAnaliseCredito, EvExcluirAnaliseCredityo, cxGridAnaliseCredito,
             RG_AlcadaParaAprovacao, RG_DesbloqueioInativos, RG_DesbloqueioInadimplentes, cxGridAlcada,
             cxGridAlcadaUsuario, SpB_CopiarRegrasAnaliseCredito})
        w->setEnabled(on);
}

void AnaliseCreditoTab::chkAtivarControleAnaliseClick() {
    setAnalysisEnabled(chkAtivarControleAnalise->isChecked());
}

// Takes the state from the record, not from the widgets. Stored value 1 shows the levels here,
// whereas a click on the radio group goes by position, index 0, so the order of the choices and
// this value have to be kept in step.
void AnaliseCreditoTab::EvAtivaAnaliseCreditoChange() {
    QWidget* page = EditorTabs::page(m_editor.PageControl1, QStringLiteral("TS_AnaliseCredito"));
    auto* inner = m_editor.findChild<QTabWidget*>(QStringLiteral("PC_CreditoCobranca"));
    // The signal comes for every page of the inner tab widget. Without this exit, going to another
    // page would also close and reread the levels.
    if (!inner || inner->currentWidget() != page)
        return;
    db::RecordSet& t = *m_editor.MainTable;
    setAnalysisEnabled(t.asInteger(QStringLiteral("ATIVAR_CONTROLE_ANALI_CREDITO")) == 1);
    setLevelsVisible(t.asInteger(QStringLiteral("ALCADA_APROVAR_AVFINANCEIRA")) == 1);
}

void AnaliseCreditoTab::RG_AlcadaParaAprovacaoClick() {
    setLevelsVisible(RG_AlcadaParaAprovacao->ItemIndex() == 0);
}

void AnaliseCreditoTab::setLevelsVisible(bool visible) {
    pnlAlcadas->setVisible(visible);
    // Approval goes by levels while they are used.
    cxGridAnaliseCredito->setColumnHidden(2, visible);
    // Both sets are closed in either case. When showing, that forces a fresh read; when hiding, it
    // leaves them closed, so that addLevel() and the hasRows() tests stop the level commands.
    Qr_Alcada_Limite_Credito_Usuario.close();
    Qr_Alcada_Limite_Credito.close();
    if (visible) {
        Qr_Alcada_Limite_Credito.open();
        // Reaching the first level has read its users already.
        if (!Qr_Alcada_Limite_Credito_Usuario.isOpen())
            reopenLevelUsers();
    }
}

// Rereads the users for the current level. A user row still being typed is dropped, since it
// belongs to the level that was current before. With level 7 current the parameter is 7.0; with no
// level it is 0.0 and the set is opened all the same, so later code finds an open set.
void AnaliseCreditoTab::reopenLevelUsers() {
    db::RecordSet& users = Qr_Alcada_Limite_Credito_Usuario;
    if (users.isEditing())
        users.cancel();
    users.close();
    users.setParam(QStringLiteral("id_alcada_limite_credito"),
                   hasRows(Qr_Alcada_Limite_Credito) ? Qr_Alcada_Limite_Credito.value(kLevelId).toDouble()
                                                     : 0.0);
    users.open();
}

// ---- credit permissions

void AnaliseCreditoTab::btnAdicionaAnaliseCreditoClick() {
    // The company goes into the SQL as literal text, and NOT EXISTS leaves out users who already
    // have a stored permission for it. A null result means that nobody was chosen.
    const QVariant user = searchForList(
        QStringLiteral(
            "SELECT U.USERNAME \"Usuário\" FROM ALL_USERS U , VORDA_RH.FUNCIONARIO F   WHERE  "
            "U.USERNAME = F.USERNAME   AND NOT EXISTS (SELECT 1 FROM VORDA_VEN.PERMISSAO_ANALISE_CREDITO "
            "AC                   WHERE AC.USUARIO = U.USERNAME                   AND   "
            "AC.CODIGO_EMPRESA = ") +
            framework::companyLiteral(m_editor.MainTable->value(QStringLiteral("CODIGO_EMPRESA"))) +
            QStringLiteral(") "),
        1, 1, 1);
    if (user.isNull())
        return;
    db::RecordSet& list = Q_AnaliseCredito;
    // The search knows just the rows in the table. This pass covers the list as it is held in
    // memory, so a user who is there but not yet stored is caught too. The comparison is
    // case-sensitive.
    for (int r = 0; r < list.rowCount(); ++r)
        if (list.valueAt(r, list.fieldIndex(kUser)).toString() == user.toString()) {
            host::showMessage(host::MessageKind::Plain, QString(),
                              QStringLiteral("Usuário Já Selecionado, Selecione Outro!"));
            return;
        }
    addRowAtOnce(list, [&user](db::RecordSet& r) { r.setValue(kUser, user.toString()); });
}

void AnaliseCreditoTab::EvExcluirAnaliseCredityoClick() {
    db::RecordSet& list = Q_AnaliseCredito;
    if (!hasRows(list) || m_editor.NO_Delete)
        return;
    if (host::showMessage(host::MessageKind::Confirmation, QString(),
                          QStringLiteral("Deseja excluir registro?"),
                          host::MessageButtons::YesNo) != host::MessageAnswer::Yes)
        return;
    // A pending edit is dropped after the user has agreed to the delete; answering no leaves it as
    // typed.
    if (list.isEditing())
        list.cancel();
    db::deleteCurrentRecord(list);
}

// ---- approval levels

void AnaliseCreditoTab::saveRecordFirst() {
    // Called last by the level and level user beforePost hooks, so a refused row does not cause a
    // save. The main record is put back into edit afterwards because the user is still working on
    // it; if it was not being edited, nothing is saved and its state stays as it is.
    db::RecordSet& t = *m_editor.MainTable;
    if (!t.isEditing())
        return;
    m_editor.Grava();
    t.edit();
}

// Runs from the cheapest test to the database query, and the first failure stops the post.
// Emptiness is judged on the text, so a typed 0 counts as given.
void AnaliseCreditoTab::levelBeforePost(db::RecordSet& rs) {
    if (rs.asString(kStart).trimmed().isEmpty())
        refuse(QStringLiteral("Atenção! É obrigatório informar o Valor Inicial da Alçada."));
    if (rs.asString(kEnd).trimmed().isEmpty())
        refuse(QStringLiteral("Atenção! É obrigatório informar o Valor Final da Alçada."));
    // Equal bounds are allowed: 100 to 100 passes, 101 to 100 is refused.
    if (rs.asFloat(kStart) > rs.asFloat(kEnd))
        refuse(QStringLiteral("Atenção! O Valor Final [ ") + rs.displayText(rs.fieldIndex(kEnd)) +
               QStringLiteral(" ] não pode ser Menor que Valor Inicial [ ") +
               rs.displayText(rs.fieldIndex(kStart)) + QStringLiteral(" ]."));
    db::Query overlap(rs.connection());
    // Finds stored ranges that meet the new one. With 100 to 200 stored, a new 150 to 250 is
    // caught by the first half, as 150 lies inside. A new 50 to 300 has neither bound inside, and
    // the second half catches it, as 100 lies between 50 and 300. BETWEEN includes its ends, so
    // 200 to 300 is refused while 200.01 to 300 passes. The level's own key is excluded, or a
    // changed level would collide with its own stored row.
    overlap.sql() =
        QStringList{QStringLiteral("select id_alcada_limite_credito                                    "),
                    QStringLiteral("  ,    valor_inicial                                               "),
                    QStringLiteral("  ,    valor_final                                                 "),
                    QStringLiteral(" from vorda_ven.alcada_limite_credito                              "),
                    QStringLiteral("where( ((:valor_inicial between valor_inicial and valor_final)or   "),
                    QStringLiteral("        (:valor_final   between valor_inicial and valor_final)     "),
                    QStringLiteral("       )or                                                         "),
                    QStringLiteral("       ((valor_inicial between :valor_inicial and :valor_final)or  "),
                    QStringLiteral("        (valor_final   between :valor_inicial and :valor_final)    "),
                    QStringLiteral("       )                                                           "),
                    QStringLiteral("     )                                                             "),
                    QStringLiteral("  and id_alcada_limite_credito <> :id_alcada_limite_credito        ")};
    overlap.setParam(QStringLiteral("valor_inicial"), rs.asFloat(kStart));
    overlap.setParam(QStringLiteral("valor_final"), rs.asFloat(kEnd));
    overlap.setParam(QStringLiteral("id_alcada_limite_credito"), rs.asFloat(kLevelId));
    overlap.open();
    if (!overlap.isEmpty())
        refuse(QStringLiteral("Atenção! Já existe faixa de valor cadastrada para o intervalo informado.!"));
    saveRecordFirst();
}

void AnaliseCreditoTab::addLevel() {
    if (!Qr_Alcada_Limite_Credito.isOpen())
        return;
    // A false result ends the command, so no new row is started over one that is still pending.
    if (!cxGridAlcada->postEdited())
        return;
    Qr_Alcada_Limite_Credito.insert();
    cxGridAlcada->setFocus();
    // Column 0 is the key, which is not editable, so typing starts in column 1, the initial value.
    // The in-place editor opens on the current index, which therefore has to be set before edit()
    // is called.
    cxGridAlcada->setCurrentIndex(cxGridAlcada->model()->index(Qr_Alcada_Limite_Credito.currentRow(), 1));
    cxGridAlcada->edit(cxGridAlcada->currentIndex());
}

void AnaliseCreditoTab::changeLevel() {
    if (!hasRows(Qr_Alcada_Limite_Credito))
        return;
    // A row that is already being edited is simply taken up again, keeping what was typed.
    if (!Qr_Alcada_Limite_Credito.isEditing())
        Qr_Alcada_Limite_Credito.edit();
    cxGridAlcada->setFocus();
    cxGridAlcada->setCurrentIndex(cxGridAlcada->model()->index(Qr_Alcada_Limite_Credito.currentRow(), 1));
    cxGridAlcada->edit(cxGridAlcada->currentIndex());
}

void AnaliseCreditoTab::deleteLevel() {
    // The user set is filtered by the current level, so any row in it is an authorised user of the
    // level about to go. Those have to be removed first.
    if (hasRows(Qr_Alcada_Limite_Credito_Usuario)) {
        warn(QStringLiteral("Existe Usuários Autorizados Cadastrado para essa faixa."));
        return;
    }
    if (!hasRows(Qr_Alcada_Limite_Credito))
        return;
    if (host::showMessage(host::MessageKind::Warning, QString(), QStringLiteral("Deseja excluir registro?"),
                          host::MessageButtons::YesNo) != host::MessageAnswer::Yes)
        return;
    if (Qr_Alcada_Limite_Credito.isEditing())
        Qr_Alcada_Limite_Credito.cancel();
    db::deleteCurrentRecord(Qr_Alcada_Limite_Credito);
    // The levels are read again after the delete, and the users are then fetched for whichever
    // level has become current, or for 0 if none is left.
    Qr_Alcada_Limite_Credito.close();
    Qr_Alcada_Limite_Credito.open();
    reopenLevelUsers();
}

// ---- authorised users of a level

void AnaliseCreditoTab::checkLevelUser(const QString& user) {
    // A blank name passes here so that clearing the cell raises no message; levelUserBeforePost()
    // has its own test that refuses to store it.
    if (user.trimmed().isEmpty())
        return;
    db::Connection& c = Qr_Alcada_Limite_Credito_Usuario.connection();
    // The name must belong both to a database user and to an employee. Both sides are put in upper
    // case, so "abc" finds "ABC".
    db::Query employee(c);
    employee.sql() = QStringList{QStringLiteral("select u.username  "),
                                 QStringLiteral("   ,   f.nome     "),
                                 QStringLiteral("  from all_users u           "),
                                 QStringLiteral("   ,  vorda_rh.funcionario f "),
                                 QStringLiteral("  where u.username        = f.username "),
                                 QStringLiteral("    and f.username        is not null "),
                                 QStringLiteral("    and upper(f.username) = upper(:username) ")};
    employee.setParam(QStringLiteral("username"), user);
    employee.open();
    if (employee.isEmpty())
        refuse(QStringLiteral("Usuário não cadastrado!"));
    db::Query twice(c);
    // Looks for the same user in the current level; being listed under another level is no
    // obstacle. The row's own key is excluded, since otherwise changing just the operation of a
    // stored row would find that row and be refused.
    twice.sql() = QStringList{
        QStringLiteral("select usuario                                                           "),
        QStringLiteral("  from vorda_ven.alcada_limite_credito_usuario                           "),
        QStringLiteral("  where upper(usuario)                = upper(:usuario)                  "),
        QStringLiteral("    and id_alcada_limite_credito      =:id_alcada_limite_credito         "),
        QStringLiteral("    and id_alcada_limite_credito_usuar<>:id_alcada_limite_credito_usuar  ")};
    twice.setParam(QStringLiteral("usuario"), user);
    twice.setParam(QStringLiteral("id_alcada_limite_credito"), Qr_Alcada_Limite_Credito.asFloat(kLevelId));
    // Without a row to read the key from, 0 takes its place.
    twice.setParam(QStringLiteral("id_alcada_limite_credito_usuar"),
                   Qr_Alcada_Limite_Credito_Usuario.isEditing() || hasRows(Qr_Alcada_Limite_Credito_Usuario)
                       ? Qr_Alcada_Limite_Credito_Usuario.asFloat(kLevelUserId)
                       : 0.0);
    twice.open();
    if (!twice.isEmpty()) {
        const db::RecordSet& levels = Qr_Alcada_Limite_Credito;
        refuse(QStringLiteral("Usuário ") + user + QStringLiteral(" já cadastrado para a faixa ") +
               levels.displayText(levels.fieldIndex(kStart)) + QStringLiteral(" a ") +
               levels.displayText(levels.fieldIndex(kEnd)) + QStringLiteral("!"));
    }
}

void AnaliseCreditoTab::levelUserTyped(const QString& text) {
    // Upper case makes no difference to the check, which ignores case, but it is how the name
    // appears in the message for a duplicate.
    if (Qr_Alcada_Limite_Credito_Usuario.isEditing())
        checkLevelUser(text.toUpper());
}

void AnaliseCreditoTab::levelUserBeforePost(db::RecordSet& rs) {
    if (rs.asString(kUser).trimmed().isEmpty())
        refuse(QStringLiteral("Atenção! É obrigatório informar o Usuário."));
    if (rs.asString(kOperation).trimmed().isEmpty())
        refuse(QStringLiteral("Atenção! É obrigatório informar a Operação."));
    // Needed again at this point because a name picked from the search is written with setValue()
    // and does not pass through levelUserTyped().
    checkLevelUser(rs.asString(kUser));
    saveRecordFirst();
}

void AnaliseCreditoTab::addLevelUser() {
    if (!hasRows(Qr_Alcada_Limite_Credito)) {
        warn(QStringLiteral("Atenção! Não existe faixa de Alçada Cadastrado."));
        return;
    }
    levelUserSearch();
}

// Serves both the cell button and the add entry of the menu. It settles the level first, then
// makes sure a user row is being edited, and only then asks for the name, so that the choice has a
// row to go into.
void AnaliseCreditoTab::levelUserSearch() {
    db::RecordSet& levels = Qr_Alcada_Limite_Credito;
    db::RecordSet& users = Qr_Alcada_Limite_Credito_Usuario;
    if (!levels.isOpen() || !users.isOpen())
        return;
    // A level being typed is stored first: its users need its key.
    if (levels.state() == db::RecordState::Insert) {
        // The post runs levelBeforePost(), which may refuse and end the command here, before any
        // user row is started. Once it succeeds, the users are read for the level just stored. A
        // level being changed is not posted here, as it already has its key.
        levels.post();
        reopenLevelUsers();
    }
    if (!hasRows(levels))
        return;
    if (!users.isEditing())
        users.insert();
    // companyLiteral() is used here for the level's key, not for a company. The subquery leaves
    // out users who are already authorised for that level.
    const QVariant user = searchForList(
        QStringLiteral(
            "select u.username \"Usuário\"     ,   f.nome \"Nome\"           from all_users u              "
            ",  vorda_rh.funcionario f   where u.username = f.username     and f.username  is not null "
            "    and not exists (select 1                                   from "
            "vorda_ven.alcada_limite_credito_usuario                       where usuario= f.username      "
            "                                       and id_alcada_limite_credito =") +
            framework::companyLiteral(levels.value(kLevelId)) + QStringLiteral(" ) "),
        1, 1, 1);
    if (user.isNull()) {
        // Drops the row inserted above, or, if an existing row was being edited, the changes made
        // to it.
        users.cancel();
        return;
    }
    users.setValue(kUser, user.toString());
    // A refused row stays for correction, as a typed one does.
    users.post();
}

void AnaliseCreditoTab::deleteLevelUser() {
    db::RecordSet& users = Qr_Alcada_Limite_Credito_Usuario;
    if (!hasRows(users))
        return;
    if (host::showMessage(host::MessageKind::Warning, QString(), QStringLiteral("Deseja excluir registro?"),
                          host::MessageButtons::YesNo) != host::MessageAnswer::Yes)
        return;
    if (users.isEditing())
        users.cancel();
    db::deleteCurrentRecord(users);
    // Reads the list again for the level that is still current.
    reopenLevelUsers();
}

// ---- copy of the rules to the branches

void AnaliseCreditoTab::SpB_CopiarRegrasAnaliseCreditoClick() {
    // One filled list is enough to go on. While the approval panel is hidden its two sets are
    // closed and count as empty, so the permission list alone decides.
    if (!hasRows(Q_AnaliseCredito) && !hasRows(Qr_Alcada_Limite_Credito) &&
        !hasRows(Qr_Alcada_Limite_Credito_Usuario)) {
        warn(QStringLiteral("Não existe parametrização para ser copiada."));
        return;
    }
    db::RecordSet& t = *m_editor.MainTable;
    // The procedure receives the company and three settings but none of the lists, so whatever it
    // copies from those must already be stored. That is why the saving comes first; it also comes
    // before the question, so answering no leaves the changes saved.
    if (t.isEditing()) {
        m_editor.ExecutaOnExit();
        m_editor.Grava();
        t.edit();
    }
    // Levels are posted before their users, as a user row refers to its level. The posts run the
    // same checks as in the grids, and a refusal ends the copy before the question is asked.
    for (db::RecordSet* list :
         {&Q_AnaliseCredito, &Qr_Alcada_Limite_Credito, &Qr_Alcada_Limite_Credito_Usuario})
        if (list->isEditing())
            list->post();
    if (host::showMessage(
            host::MessageKind::Confirmation, QString(),
            QStringLiteral("Deseja copiar essas regras para todas as filiais relacionadas a essa empresa?"),
            host::MessageButtons::YesNo) != host::MessageAnswer::Yes)
        return;
    try {
        db::Query copy(t.connection());
        // The block commits by itself once the procedure returns, so a finished copy cannot be
        // undone by cancelling in the editor.
        copy.add(QStringLiteral(
            "BEGIN "
            "VORDA_VEN.PKG_ALCADA_LIMITE_CREDITO.COPIAR_REGRAS_ANALISE_CREDITO(:P_CODIGO_EMPRESA,:P_ALCADA_"
            "APROVAR_"
            "AVFINANCEIRA,:P_APROVAR_DESBLOQUEIO_INATIVOS,:P_APROVAR_DESBLOQ_INADIMPLENTE); COMMIT; END;"));
        copy.setParam(QStringLiteral("P_CODIGO_EMPRESA"), t.asFloat(QStringLiteral("CODIGO_EMPRESA")));
        copy.setParam(QStringLiteral("P_ALCADA_APROVAR_AVFINANCEIRA"),
                      t.asInteger(QStringLiteral("ALCADA_APROVAR_AVFINANCEIRA")));
        copy.setParam(QStringLiteral("P_APROVAR_DESBLOQUEIO_INATIVOS"),
                      t.asInteger(QStringLiteral("APROVAR_DESBLOQUEIO_INATIVOS")));
        copy.setParam(QStringLiteral("P_APROVAR_DESBLOQ_INADIMPLENTE"),
                      t.asInteger(QStringLiteral("APROVAR_DESBLOQ_INADIMPLENTE")));
        copy.execSql();
    } catch (const db::DatabaseError& e) {
        host::showMessage(host::MessageKind::Error, QString(),
                          QStringLiteral("Erro ao realizar a copia.\r") + e.message());
        return;
    }
    host::showMessage(host::MessageKind::Information, QString(),
                      QStringLiteral("Copia realizada com sucesso"));
}

// ---- collection follow-up

void AnaliseCreditoTab::DBPermiteOutroExcluirClick() {
    // The buttons need both the tick and a writable editor. The grid is left alone, so the list
    // can still be read when they are off.
    const bool on = DBPermiteOutroExcluir->isChecked() && writable();
    btn_Add_Usuario->setEnabled(on);
    btn_Del_Usuario->setEnabled(on);
}

void AnaliseCreditoTab::btn_Add_UsuarioClick() {
    // DBA_USERS has the account status and default tablespace that ALL_USERS lacks, but the
    // connected Oracle user must have been granted access to it.
    const QVariant user =
        searchForList(QStringLiteral("SELECT USERNAME \"Usuário\" FROM DBA_USERS U WHERE "
                                     "U.ACCOUNT_STATUS = 'OPEN' AND U.DEFAULT_TABLESPACE = 'USERS' "),
                      1, 1, 2);
    if (user.isNull())
        return;
    addRowAtOnce(QParametroUsuarioCobranca,
                 [&user](db::RecordSet& r) { r.setValue(kUser, user.toString()); });
}

void AnaliseCreditoTab::btn_Del_UsuarioClick() {
    db::RecordSet& list = QParametroUsuarioCobranca;
    if (!hasRows(list))
        return;
    if (host::showMessage(host::MessageKind::Confirmation, QString(),
                          QStringLiteral("Você tem certeza que deseja excluir o registro?"),
                          host::MessageButtons::YesNo) != host::MessageAnswer::Yes)
        return;
    db::deleteCurrentRecord(list);
    // Rereads the list through the editor, which finds the set by its name, so the string must
    // match the one used in the constructor.
    m_editor.reopenWithCompany(QStringLiteral("QParametroUsuarioCobranca"));
}

} // namespace editor
