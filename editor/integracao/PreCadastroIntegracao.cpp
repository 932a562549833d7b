/*
 * Fills the page of default values for a pre-registration: ten code fields, a radio group and a
 * few labels, all bound to the editor's current row. Leaving a field runs an exit handler picked
 * by the field's name, which turns the code into a description and related keys and writes them to
 * the row. Client type and service type together decide the sales channel, and the service type
 * also supplies default premises area, employees and level. The last accepted client and service
 * type are remembered, so an unchanged code is not queried again until applyShowState resets them.
 * A missing or unknown code either clears what depends on it, shows a message, or refuses the exit
 * and puts the focus on the field at fault.
 */
#include "PreCadastroIntegracao.h"

#include "db/Query.h"
#include "editor/TF_ParametrosVendaDetalhe.h"
#include "editor/TabParts.h"
#include "editor/integracao/LookupFocus.h"
#include "framework/Abort.h"
#include "framework/BoundWidgets.h"
#include "framework/CodeLookupField.h"
#include "framework/FieldExit.h"
#include "framework/SearchDialog.h"
#include "host/GlobalLibrary.h"
#include "host/MessageService.h"
#include "host/SharedRoutines.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using framework::CodeLookupField;
using framework::CodeLookupSettings;
using framework::LookupExit;
using namespace editor::tabparts;

namespace editor {

namespace {

constexpr int kContendo = 3;

// These names are row columns, but the first two are also the bind names of the queries below, and
// the two channel names are the column aliases canalVendas reads from its result. Changing one
// means changing the SQL text that spells it out.
const QString kTipoCliente = QStringLiteral("CODIGO_TIPO_CLIENTE");
const QString kTipoAtendimento = QStringLiteral("ID_TIPO_ATENDIMENTO");
const QString kCanal = QStringLiteral("ID_CANAL_VENDAS");
const QString kDescricaoCanal = QStringLiteral("DESCRICAO_CANAL_VENDAS");
const QString kItemsMissingService = QStringLiteral("É Necessário Informar o Tipo de Atendimento!");

// Puts exactly one blank between the pieces, so {"SELECT A,", "B"} gives "SELECT A, B" and no
// piece needs a trailing space. UTF-8 decoding keeps the accented column captions intact. An empty
// list gives an empty statement, which edtMetragem and edtFuncionarios use because itemSearch
// builds theirs.
QString joined(std::initializer_list<const char*> pieces) {
    QStringList l;
    for (const char* p : pieces)
        l << QString::fromUtf8(p);
    return l.join(QLatin1Char(' '));
}

// Shared settings of the commercial fields: a warning rather than an error for an unknown code,
// and the same search defaults. SQL names are read as Latin-1 and only the message and the search
// text as UTF-8, so accented letters belong in those two alone.
CodeLookupSettings commercial(const char* name, const char* code, const char* description, const char* table,
                              const char* column, const char* key, const char* message,
                              std::initializer_list<const char*> search) {
    return {.name = QString::fromLatin1(name),
            .codeColumn = QString::fromLatin1(code),
            .descriptionColumn = QString::fromLatin1(description),
            .exit = LookupExit::D,
            .table = QString::fromLatin1(table),
            .column = QString::fromLatin1(column),
            .keyColumn = QString::fromLatin1(key),
            .message = QString::fromUtf8(message),
            .messageKind = host::MessageKind::Warning,
            .searchSql = joined(search),
            .resultField = 1,
            .defaultOperator = kContendo,
            .defaultField = 2,
            .searchNeedsButton = true};
}

// The ten fields; the exits and the searches built from the row are attached by the tab.
const CodeLookupSettings kLookups[] = {
    {.name = QStringLiteral("edtAgente"),
     .codeColumn = QStringLiteral("CODIGO_REPRESENTANTE"),
     .descriptionColumn = QStringLiteral("NOME_FANTASIA_AGENTE"),
     .exit = LookupExit::D,
     .table = QStringLiteral("VORDA_FIN.REPRESENTANTE"),
     .column = QStringLiteral("NOME_FANTASIA"),
     .keyColumn = QStringLiteral("CODIGO_REPRESENTANTE"),
     .message = QStringLiteral("ATENÇÃO! Agente não localizado. Por favor verifique."),
     .searchSql = joined({"SELECT RS.CODIGO_REPRESENTANTE \"Código\",", "RS.NOME_FANTASIA \"Fantasia\",",
                          "RS.CGC_CPF \"CPF/CNPJ\"", "FROM VORDA_FIN.REPRESENTANTE RS"}),
     .resultField = 1,
     .defaultOperator = kContendo,
     .defaultField = 2,
     .searchNeedsButton = true},
    {.name = QStringLiteral("edtRegiaoVenda"),
     .codeColumn = QStringLiteral("SEQUENCIAL_REGIAO_VENDA"),
     .descriptionColumn = QStringLiteral("DESCRICAO_REGIAO_VENDA"),
     .exit = LookupExit::D,
     .table = QStringLiteral("VORDA_FIN.REGIAO_VENDA R"),
     .column = QStringLiteral("R.NOME"),
     .keyColumn = QStringLiteral("R.SEQUENCIAL_REGIAO_VENDA"),
     .message = QStringLiteral("ATENÇÃO! Região de Venda não localizado. Por favor verifique."),
     .resultField = 1,
     .defaultOperator = kContendo,
     .defaultField = 2,
     .searchNeedsButton = true},
    {.name = QStringLiteral("edtTipoCadastro"),
     .codeColumn = QStringLiteral("CODIGO_TIPO_CADASTRO"),
     .descriptionColumn = QStringLiteral("DESCRICAO_TIPO_CADASTRO"),
     .exit = LookupExit::D,
     .table = QStringLiteral("VORDA_FIN.TIPO_CADASTRO"),
     .column = QStringLiteral("Descricao"),
     .keyColumn = QStringLiteral("Codigo"),
     .key = CodeLookupSettings::Key::Text,
     .resultField = 1,
     .defaultOperator = kContendo,
     .defaultField = 2},
    commercial("edtTipoCliente", "CODIGO_TIPO_CLIENTE", "DESCRICAO_TIPO_CLIENTE", "VORDA_FIN.TIPO_CLIENTE",
               "DESCRICAO", "CODIGO_TIPO_CLIENTE", "Tipo Cliente não Cadastrado!",
               {"SELECT TC.CODIGO_TIPO_CLIENTE \"Código\" ,", "TC.DESCRICAO \"Descrição\"",
                "FROM VORDA_FIN.TIPO_CLIENTE TC", "order by tc.codigo_tipo_cliente"}),
    commercial("edtTamanho", "ID_CLIENTE_TAMANHO", "DESCRICAO_CLIENTE_TAMANHO", "VORDA_FIN.CLIENTE_TAMANHO",
               "DESCRICAO", "ID_CLIENTE_TAMANHO", "Tamanho Cliente não Cadastrado!",
               {"SELECT T.ID_CLIENTE_TAMANHO \"Código\" ,", "T.DESCRICAO \"Descrição\"",
                "FROM VORDA_FIN.CLIENTE_TAMANHO T", "order by T.ID_CLIENTE_TAMANHO"}),
    commercial("edtTipoAtendimento", "ID_TIPO_ATENDIMENTO", "DESCRICAO_TIPO_ATENDIMENTO",
               "VORDA_VEN.TIPO_ATENDIMENTO", "DESCRICAO", "ID_TIPO_ATENDIMENTO", "",
               {"SELECT C.ID_TIPO_ATENDIMENTO \"Código\",", "C.DESCRICAO  \"Descrição\"",
                "FROM VORDA_VEN.TIPO_ATENDIMENTO C", "ORDER BY C.ID_TIPO_ATENDIMENTO"}),
    commercial("edtMetragem", "ID_CLIENTE_METRAGEM", "DESCRICAO_CLIENTE_METRAGEM",
               "VORDA_FIN.CLIENTE_METRAGEM C", "C.DESCRICAO", "C.ID_CLIENTE_METRAGEM",
               "Metragem Cliente não Cadastrada para este Tipo de Atendimento!", {}),
    commercial("edtFuncionarios", "ID_CLIENTE_FUNCIONARIOS", "DESCRICAO_CLIENTE_FUNCIONARIO",
               "VORDA_FIN.CLIENTE_FUNCIONARIOS C", "C.DESCRICAO", "C.ID_CLIENTE_FUNCIONARIOS",
               "Funcionário Cliente não Cadastrado!", {}),
    commercial("edtNivel", "ID_CLIENTE_NIVEIS", "DESCRICAO_NIVEIS", "VORDA_FIN.CLIENTE_NIVEIS", "DESCRICAO",
               "ID_CLIENTE_NIVEIS", "Níveis Cliente não Cadastrado!",
               {"SELECT C.ID_CLIENTE_NIVEIS \"Código\",", "C.DESCRICAO  \"Descrição\"",
                "FROM VORDA_FIN.CLIENTE_NIVEIS C", "ORDER BY C.ID_CLIENTE_NIVEIS"}),
    commercial("edtPublicoVendas", "ID_PUBLICO_VENDAS", "DESCRICAO_PUBLICO_VENDAS",
               "VORDA_VEN.PUBLICO_VENDAS", "DESCRICAO", "ID_PUBLICO_VENDAS", "Publico Vendas não Cadastrado!",
               {"SELECT P.ID_PUBLICO_VENDAS \"Código\",", "P.DESCRICAO  \"Descrição\"",
                "FROM VORDA_VEN.PUBLICO_VENDAS P", "ORDER BY P.ID_PUBLICO_VENDAS"}),
};

// A code of 0 counts as no code, just like null. Text that does not convert to a number also
// becomes 0 here, so this test suits numeric codes only; tipoCadastroExit tests for empty text
// instead.
bool zeroOrNull(const db::RecordSet& t, const QString& column) {
    return t.isNull(column) || t.value(column).toDouble() == 0;
}

// A column that is already null is left untouched, so clearing twice does not write to the row
// again.
void clear(db::RecordSet& t, const QString& column) {
    if (!t.isNull(column))
        t.clearValue(column);
}

void warn(const QString& text) {
    host::showMessage(host::MessageKind::Warning, QString(), text);
}

// The items of the service type that name the premises area or the employees.
QString itemCondition(const char* itemColumn, const QString& serviceType) {
    // The text refers to the looked-up table by the alias C, so the table setting of any field
    // using this condition must end in that alias, as edtMetragem and edtFuncionarios do. For
    // ID_CLIENTE_METRAGEM and service type 5 it demands an item with TM.ID_CLIENTE_METRAGEM =
    // C.ID_CLIENTE_METRAGEM and TM.ID_TIPO_ATENDIMENTO = 5.
    const QString column = QString::fromLatin1(itemColumn);
    return QStringLiteral("EXISTS (SELECT 1 FROM VORDA_VEN.TIPO_ATENDIMENTO_ITEM TM WHERE TM.") + column +
           QStringLiteral("  = C.") + column + QStringLiteral(" AND TM.ID_TIPO_ATENDIMENTO = ") +
           serviceType + QStringLiteral(" )");
}

// Uses the same EXISTS test as itemCondition, so the list offers the codes that the exit check
// accepts for that service type. A change to one of the two has to be made in the other.
QString itemSearchSql(const char* itemColumn, const char* table, const QString& serviceType) {
    const QString column = QString::fromLatin1(itemColumn);
    return QStringLiteral("SELECT C.") + column +
           QStringLiteral(" \"Código\", C.DESCRICAO  \"Descrição\" FROM ") + QString::fromLatin1(table) +
           QStringLiteral(" C WHERE EXISTS (SELECT 1 FROM VORDA_VEN.TIPO_ATENDIMENTO_ITEM TM WHERE TM.") +
           column + QStringLiteral("  = C.") + column + QStringLiteral(" AND TM.ID_TIPO_ATENDIMENTO = ") +
           serviceType + QStringLiteral(" ) ORDER BY C.") + column;
}

// A label showing a column of the row as it changes.
QLabel* boundLabel(db::RecordSet& t, const QString& column, const char* name, bool bold) {
    auto* label = new QLabel;
    label->setObjectName(QString::fromLatin1(name));
    label->setProperty("dataField", column);
    if (bold)
        label->setStyleSheet(QStringLiteral("QLabel { color: navy; font-weight: bold; }"));
    // The column is located again on every call, because a layout reset may move or remove it. A
    // closed or empty set, or a missing column, shows as blank text instead of the previous row's
    // value.
    const auto show = [&t, label, column] {
        label->setText(t.isOpen() && !t.isEmpty() && t.fieldIndex(column) >= 0 ? t.asString(column)
                                                                               : QString());
    };
    // The label is the context object of the three connections, so they end when it is destroyed.
    // The record set is captured by reference and is itself the sender.
    QObject::connect(&t, &db::RecordSet::currentChanged, label, show);
    QObject::connect(&t, &db::RecordSet::layoutReset, label, show);
    // Only a change to this label's own column refreshes it; edits to other columns of the row are
    // ignored.
    QObject::connect(&t, &db::RecordSet::fieldChanged, label, [&t, column, show](int field) {
        if (field == t.fieldIndex(column))
            show();
    });
    // Fills the label at once, since the row may already be loaded and no signal need follow.
    show();
    return label;
}

} // namespace

// The editor is the QObject parent and so deletes the tab, which keeps the stored reference and
// the handlers' captured pointer valid. MainTable and PageControl1 must exist beforehand, because
// build uses both straight away.
PreCadastroIntegracaoTab::PreCadastroIntegracaoTab(TF_ParametrosVendaDetalhe& editor)
    : QObject(&editor), m_editor(editor) {
    setObjectName(QStringLiteral("PreCadastroIntegracaoTab"));
    build();
    applyShowState();
}

// Copies the named entry of kLookups and attaches the behaviour that needs the tab. Dispatch is by
// name: a new field needs an entry in the table and a branch here, otherwise leaving it does
// nothing.
CodeLookupField* PreCadastroIntegracaoTab::makeField(const char* name) {
    CodeLookupSettings s = lookupNamed(kLookups, name);
    const QString n = s.name;
    // The name is captured by value because the settings are moved into the field at the end. The
    // handlers use the edt members, so no exit may run before build has assigned them.
    const auto exit = [this, n](CodeLookupField& f) {
        if (n == QLatin1String("edtAgente"))
            agenteExit();
        else if (n == QLatin1String("edtRegiaoVenda"))
            regiaoVendaExit();
        else if (n == QLatin1String("edtTipoCadastro"))
            tipoCadastroExit();
        else if (n == QLatin1String("edtTipoCliente"))
            tipoClienteExit();
        else if (n == QLatin1String("edtTipoAtendimento"))
            tipoAtendimentoExit();
        else if (n == QLatin1String("edtTamanho"))
            describeOrRefuse(f, true, QString());
        else if (n == QLatin1String("edtPublicoVendas"))
            describeOrRefuse(f, false, QString());
        else if (n == QLatin1String("edtMetragem"))
            itemExit(f, "ID_CLIENTE_METRAGEM");
        else if (n == QLatin1String("edtFuncionarios"))
            itemExit(f, "ID_CLIENTE_FUNCIONARIOS");
        else if (n == QLatin1String("edtNivel"))
            itemExit(f, nullptr);
    };
    s.customExit = exit;
    // These searches depend on the row or on the user, so they are built when the search is opened
    // rather than fixed in kLookups. Fields without a branch here search with the statement from
    // the table.
    if (n == QLatin1String("edtRegiaoVenda"))
        s.buildSearchSql = [this](const db::RecordSet&) { return regiaoVendaSearchStatement(); };
    else if (n == QLatin1String("edtTipoCadastro"))
        s.buildSearchSql = [](const db::RecordSet& t) {
            // The user name goes into the statement as a quoted literal, so each apostrophe in it
            // is doubled: D'AVILA becomes D''AVILA. Without that, the literal would end early and
            // the statement would be invalid.
            QString user = host::RetornaUsuario(t.connection());
            user.replace(u'\'', QStringLiteral("''"));
            return QStringLiteral("Select DISTINCT tc.Codigo \"Código\",  tc.Descricao \"Descrição\"   From "
                                  "Vorda_Fin.Tipo_Cadastro tc, vorda_fin.tipo_cadastro_usuario tcu  WHERE "
                                  "tc.id_tipo_cadastro = tcu.id_tipo_cadastro    AND tcu.usuario = ('") +
                   user + QStringLiteral("') ORDER BY tc.codigo ");
        };
    else if (n == QLatin1String("edtMetragem"))
        s.customSearch = [this](CodeLookupField& f) { itemSearch(f, true); };
    else if (n == QLatin1String("edtFuncionarios"))
        s.customSearch = [this](CodeLookupField& f) { itemSearch(f, true); };
    else if (n == QLatin1String("edtNivel"))
        s.customSearch = [this](CodeLookupField& f) { itemSearch(f, false); };
    return new CodeLookupField(*m_editor.MainTable, std::move(s));
}

void PreCadastroIntegracaoTab::build() {
    db::RecordSet& t = *m_editor.MainTable;
    QVBoxLayout* page = pageLayout(m_editor.PageControl1, "TS_IntegracaoPreCadastro");

    // All ten fields are created before any is placed, since the handlers reach across them: the
    // service type's exit, for instance, runs the checks of edtMetragem, edtFuncionarios and
    // edtNivel.
    edtAgente = makeField("edtAgente");
    edtRegiaoVenda = makeField("edtRegiaoVenda");
    edtTipoCadastro = makeField("edtTipoCadastro");
    edtTipoCliente = makeField("edtTipoCliente");
    edtTamanho = makeField("edtTamanho");
    edtTipoAtendimento = makeField("edtTipoAtendimento");
    edtMetragem = makeField("edtMetragem");
    edtFuncionarios = makeField("edtFuncionarios");
    edtNivel = makeField("edtNivel");
    edtPublicoVendas = makeField("edtPublicoVendas");
    // The save keys these codes by their stored keys; its checks focus the code for the key.
    edtTipoCadastro->edit()->setProperty("storedField", QStringLiteral("ID_TIPO_CADASTRO"));
    // The user types CODIGO_TIPO_CLIENTE, while the key kept beside it is SEQUENCIAL_TIPO_CLIENTE,
    // which tipoClienteExit fills from the query.
    edtTipoCliente->edit()->setProperty("storedField", QStringLiteral("SEQUENCIAL_TIPO_CLIENTE"));

    auto* preCadastro = new QGroupBox(QStringLiteral("Valores Padrão para os dados Pré-Cadastro"));
    preCadastro->setObjectName(QStringLiteral("gbPreCadastro"));
    auto* g1 = new QGridLayout(preCadastro);
    const std::pair<const char*, CodeLookupField*> first[] = {
        {"Agente", edtAgente}, {"Região de Venda", edtRegiaoVenda}, {"Tipo Cadastro", edtTipoCadastro}};
    int row = 0;
    for (const auto& [caption, field] : first) {
        auto* label = new QLabel(QString::fromUtf8(caption));
        label->setBuddy(field->edit());
        g1->addWidget(label, row, 0);
        g1->addWidget(field, row, 1);
        ++row;
    }
    g1->setColumnStretch(1, 1);
    page->addWidget(preCadastro);

    auto* comercial = new QGroupBox(QStringLiteral("Valores Padrão para Informações Comerciais"));
    comercial->setObjectName(QStringLiteral("gbInformacoesComerciais"));
    auto* g2 = new QGridLayout(comercial);
    lblDetalheTipoCliente =
        boundLabel(t, QStringLiteral("DETALHE_TIPO_CLIENTE"), "lblDetalheTipoCliente", false);
    lblDetalheTipoCliente->setWordWrap(true);
    rgBandejado = plainAs<framework::DBRadioGroup>(t, "BANDEJADO", "rgBandejado");
    rgBandejado->setColumns(3);
    lblCodigoCanalVendas = boundLabel(t, kCanal, "lblCodigoCanalVendas", false);
    lblCanalVendas = boundLabel(t, kDescricaoCanal, "lblCanalVendas", true);
    row = 0;
    // Adds a captioned line to the second grid and moves the shared row counter on, so the order
    // of the calls is the order on screen. Lines that only display text pass no buddy, as there is
    // nothing to focus.
    const auto addRow = [&](const char* caption, QWidget* w, QWidget* buddy) {
        auto* label = new QLabel(QString::fromUtf8(caption));
        if (buddy)
            label->setBuddy(buddy);
        g2->addWidget(label, row, 0);
        g2->addWidget(w, row, 1);
        ++row;
    };
    addRow("Tipo Cliente", edtTipoCliente, edtTipoCliente->edit());
    addRow("Detalhe", lblDetalheTipoCliente, nullptr);
    addRow("Tamanho", edtTamanho, edtTamanho->edit());
    addRow("Tipo Atendimento", edtTipoAtendimento, edtTipoAtendimento->edit());
    addRow("Metragem", edtMetragem, edtMetragem->edit());
    addRow("Funcionários", edtFuncionarios, edtFuncionarios->edit());
    addRow("Nível", edtNivel, edtNivel->edit());
    addRow("Publico Vendas", edtPublicoVendas, edtPublicoVendas->edit());
    // The radio group has no caption label, so it spans both columns. Eight lines precede it, so
    // it takes row 8, and the increment leaves row 9 for the sales channel.
    g2->addWidget(rgBandejado, row++, 0, 1, 2);
    auto* canal = new QWidget;
    auto* canalLine = new QHBoxLayout(canal);
    canalLine->setContentsMargins(0, 0, 0, 0);
    lblCodigoCanalVendas->setMinimumWidth(70);
    canalLine->addWidget(lblCodigoCanalVendas);
    canalLine->addWidget(lblCanalVendas, 1);
    addRow("Canal Vendas", canal, nullptr);
    g2->setColumnStretch(1, 1);
    page->addWidget(comercial);
    page->addStretch(1);
}

// Zero can stand for "nothing accepted" because both exits deal with a zero or null code before
// they compare it with the accepted one.
void PreCadastroIntegracaoTab::applyShowState() {
    // A row shown anew is looked up again whatever the codes accepted before (per editor).
    m_tipoClienteAceito = 0;
    m_tipoAtendimentoAceito = 0;
}

// Regions are restricted unless the permission row says exactly 1. A missing, closed or empty set
// counts as 0, so the user then sees only the regions assigned to them.
bool PreCadastroIntegracaoTab::regioesRestritas() const {
    const db::RecordSet* user = m_editor.childSet(QStringLiteral("Q_PermissaoUsuario"));
    const int all = user && user->isOpen() && !user->isEmpty()
                        ? user->asInteger(QStringLiteral("VISUALIZAR_REGIOES"))
                        : 0;
    return all != 1;
}

// Going through an integer means that only digits, with a possible sign, enter the SQL text. A row
// without an agent gives 0, which limits the regions to those linked to agent 0.
QString PreCadastroIntegracaoTab::agentCode() const {
    return QString::number(m_editor.MainTable->value(QStringLiteral("CODIGO_REPRESENTANTE")).toLongLong());
}

// Used as a literal inside the item conditions. Both callers first make sure that the service type
// is not null, as null would otherwise turn into 0 here.
QString PreCadastroIntegracaoTab::serviceTypeLiteral() const {
    return QString::number(m_editor.MainTable->value(kTipoAtendimento).toLongLong());
}

// Lists the regions linked to the row's agent, and for a restricted user only those also assigned
// to the database user. These are the same joins regiaoVendaExit checks, so keep the two in step
// or the list will offer regions that the exit rejects.
QString PreCadastroIntegracaoTab::regiaoVendaSearchStatement() const {
    QStringList pieces{QStringLiteral("SELECT R.SEQUENCIAL_REGIAO_VENDA \"Região\", R.NOME \"Nome\""),
                       QStringLiteral("FROM VORDA_FIN.REGIAO_VENDA R"),
                       QStringLiteral(",VORDA_FIN.REGIAO_REPRESENTANTE RR")};
    // The extra table has to come before WHERE, so each branch brings its own WHERE. The agent
    // condition that follows can then start with AND in either case.
    if (regioesRestritas())
        pieces << QStringLiteral(",VORDA_FIN.REGIAO_USUARIO U")
               << QStringLiteral("WHERE U.SEQUENCIAL_REGIAO_VENDA = R.SEQUENCIAL_REGIAO_VENDA")
               << QStringLiteral("AND U.USUARIO =  USER")
               << QStringLiteral("AND RR.SEQUENCIAL_REGIAO_VENDA = R.SEQUENCIAL_REGIAO_VENDA");
    else
        pieces << QStringLiteral("WHERE RR.SEQUENCIAL_REGIAO_VENDA = R.SEQUENCIAL_REGIAO_VENDA");
    pieces << QStringLiteral("AND RR.CODIGO_REPRESENTANTE =") << agentCode();
    return pieces.join(u' ');
}

// An unknown agent brings an error message and an empty description, but the code stays in the row
// and the exit is not refused. A zero or null code clears the description without a message.
void PreCadastroIntegracaoTab::agenteExit() {
    db::RecordSet& t = *m_editor.MainTable;
    const CodeLookupSettings& s = edtAgente->settings();
    if (zeroOrNull(t, s.codeColumn)) {
        clear(t, s.descriptionColumn);
        return;
    }
    const QVariant name = edtAgente->lookupDescription();
    if (name.isNull()) {
        host::showMessage(host::MessageKind::Error, QString(), s.message);
        clear(t, s.descriptionColumn);
        return;
    }
    t.setValue(s.descriptionColumn, name);
}

void PreCadastroIntegracaoTab::regiaoVendaExit() {
    db::RecordSet& t = *m_editor.MainTable;
    const CodeLookupSettings& s = edtRegiaoVenda->settings();
    if (zeroOrNull(t, s.codeColumn)) {
        clear(t, s.descriptionColumn);
        return;
    }
    const bool restricted = regioesRestritas();
    // The tables and conditions are added to the lookup's own table text, which already ends in
    // the alias R. That alias is what the join and the R.NOME and R.SEQUENCIAL_REGIAO_VENDA
    // settings refer to.
    QString table = s.table + QStringLiteral(" ,VORDA_FIN.REGIAO_REPRESENTANTE RR");
    QString condition = QStringLiteral("RR.CODIGO_REPRESENTANTE = ") + agentCode() +
                        QStringLiteral(" AND RR.SEQUENCIAL_REGIAO_VENDA = R.SEQUENCIAL_REGIAO_VENDA");
    if (restricted) {
        table += QStringLiteral(" ,VORDA_FIN.REGIAO_USUARIO U");
        condition += QStringLiteral(
            " AND U.SEQUENCIAL_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA AND U.USUARIO = USER");
    }
    const QVariant name = host::RetornaDescricao(t.connection(), table, s.column, s.keyColumn, condition,
                                                 t.value(s.codeColumn).toDouble());
    // No name can mean that the region does not exist, is not linked to this agent, or is not
    // assigned to a restricted user; the message is the same for all three. The code stays in the
    // row.
    if (name.isNull()) {
        host::showMessage(host::MessageKind::Error, QString(), s.message);
        clear(t, s.descriptionColumn);
        return;
    }
    t.setValue(s.descriptionColumn, name);
}

// This code is text, so only an empty string counts as missing and "0" is looked up like any
// other. The result is written as it comes, with no message of its own.
void PreCadastroIntegracaoTab::tipoCadastroExit() {
    db::RecordSet& t = *m_editor.MainTable;
    const CodeLookupSettings& s = edtTipoCadastro->settings();
    if (t.asString(s.codeColumn).isEmpty()) {
        clear(t, s.descriptionColumn);
        return;
    }
    t.setValue(s.descriptionColumn, edtTipoCadastro->lookupDescription());
}

void PreCadastroIntegracaoTab::tipoClienteExit() {
    db::RecordSet& t = *m_editor.MainTable;
    if (zeroOrNull(t, kTipoCliente)) {
        // Without a client type its description, details and stored key have no meaning, and
        // neither has the sales channel derived from it. Clearing the code as well turns a typed 0
        // into null.
        for (const char* column : {"DESCRICAO_TIPO_CLIENTE", "DETALHE_TIPO_CLIENTE",
                                   "SEQUENCIAL_TIPO_CLIENTE", "CODIGO_TIPO_CLIENTE"})
            clear(t, QString::fromLatin1(column));
        m_tipoClienteAceito = 0;
        clear(t, kCanal);
        clear(t, kDescricaoCanal);
        return;
    }
    const double code = t.value(kTipoCliente).toDouble();
    // Leaving the field again with the same code costs no query: after 7 is accepted, another exit
    // with 7 ends here. The values already in the row are kept.
    if (code == m_tipoClienteAceito)
        return;
    db::Query q(t.connection());
    q.sql() = QStringList{QStringLiteral("SELECT T.DESCRICAO , T.SEQUENCIAL_TIPO_CLIENTE, T.DETALHES "),
                          QStringLiteral("  FROM VORDA_FIN.TIPO_CLIENTE T"),
                          QStringLiteral(" WHERE T.CODIGO_TIPO_CLIENTE = :CODIGO_TIPO_CLIENTE")};
    q.setParam(kTipoCliente, code);
    q.open();
    // The lines below read the query's row, so refuseAt must not return here. The row's
    // description and key are still the old ones at this point.
    if (q.isEmpty()) {
        warn(edtTipoCliente->settings().message);
        integracao::refuseAt(edtTipoCliente->edit());
    }
    t.setValue(QStringLiteral("DESCRICAO_TIPO_CLIENTE"), q.value(QStringLiteral("DESCRICAO")));
    t.setValue(QStringLiteral("DETALHE_TIPO_CLIENTE"), q.value(QStringLiteral("DETALHES")));
    t.setValue(QStringLiteral("SEQUENCIAL_TIPO_CLIENTE"), q.value(QStringLiteral("SEQUENCIAL_TIPO_CLIENTE")));
    // Remembered only once the row has been filled, so a refused code is looked up again at the
    // next exit.
    m_tipoClienteAceito = code;
    // The channel needs both codes. If the service type is still missing, tipoAtendimentoExit
    // works the channel out later.
    if (!zeroOrNull(t, kTipoAtendimento))
        canalVendas();
}

void PreCadastroIntegracaoTab::tipoAtendimentoExit() {
    db::RecordSet& t = *m_editor.MainTable;
    const CodeLookupSettings& s = edtTipoAtendimento->settings();
    if (zeroOrNull(t, kTipoAtendimento)) {
        clear(t, s.descriptionColumn);
        for (const char* column : {"ID_CLIENTE_METRAGEM", "ID_CLIENTE_FUNCIONARIOS", "ID_CLIENTE_NIVEIS"})
            clear(t, QString::fromLatin1(column));
        m_tipoAtendimentoAceito = 0;
        clear(t, kTipoAtendimento);
        clear(t, kCanal);
        clear(t, kDescricaoCanal);
        // The three codes are already null, so each field's exit takes its empty path and clears
        // the description. Run before the codes were cleared, the checks would reach the test for
        // a missing service type instead.
        edtMetragem->exitCheck();
        edtFuncionarios->exitCheck();
        edtNivel->exitCheck();
        return;
    }
    // The client type comes first because the channel at the end of this method is derived from
    // both. The focus goes to the client type, not to the field being left.
    if (zeroOrNull(t, kTipoCliente)) {
        warn(QStringLiteral("É Necessário informar o Tipo de Cliente!"));
        integracao::refuseAt(edtTipoCliente->edit());
    }
    const double code = t.value(kTipoAtendimento).toDouble();
    if (code == m_tipoAtendimentoAceito)
        return;
    const QVariant description = edtTipoAtendimento->lookupDescription();
    if (description.isNull())
        return;
    t.setValue(s.descriptionColumn, description);
    db::Query items(t.connection());
    items.sql() = QStringList{QStringLiteral("SELECT T.ID_CLIENTE_METRAGEM  ,"),
                              QStringLiteral("T.ID_CLIENTE_FUNCIONARIOS,"),
                              QStringLiteral("T.ID_CLIENTE_NIVEIS,"),
                              QStringLiteral("T.BANDEJADO"),
                              QStringLiteral("FROM VORDA_VEN.TIPO_ATENDIMENTO_ITEM T"),
                              QStringLiteral("WHERE T.ID_TIPO_ATENDIMENTO  = :ID_TIPO_ATENDIMENTO")};
    items.setParam(kTipoAtendimento, code);
    items.open();
    if (items.isEmpty()) {
        warn(QStringLiteral("Itens do Tipo de Atendimento não Cadastrado!"));
        integracao::refuseAt(edtTipoAtendimento->edit());
    }
    // One item row of the service type supplies all four defaults and overwrites what the row
    // held. Further items of the same type are not read here.
    for (const char* column :
         {"ID_CLIENTE_METRAGEM", "ID_CLIENTE_FUNCIONARIOS", "ID_CLIENTE_NIVEIS", "BANDEJADO"})
        t.setValue(QString::fromLatin1(column), items.value(QString::fromLatin1(column)));
    // Run after the new codes are in the row, so that each check fills the description that
    // belongs to its code. They also test the codes against the service type already stored there.
    edtMetragem->exitCheck();
    edtFuncionarios->exitCheck();
    edtNivel->exitCheck();
    // Set only after the item checks have passed, so a refusal in one of them leaves the service
    // type to be processed again.
    m_tipoAtendimentoAceito = code;
    canalVendas();
}

// A channel linked to the client type for this service type wins over the client type's own. If
// the type's own channel is 4 and its link for service type 9 names channel 6, service type 9
// gives 6; a client type with no links at all gives 4. The (+) outer joins keep client types
// without links in the result.
void PreCadastroIntegracaoTab::canalVendas() {
    db::RecordSet& t = *m_editor.MainTable;
    db::Query q(t.connection());
    q.sql() = QStringList{
        QStringLiteral("SELECT TMP.*"),
        QStringLiteral("  FROM("),
        QStringLiteral("SELECT NVL(IC.ID_CANAL_VENDAS,TP.ID_CANAL_VENDAS) ID_CANAL_VENDAS ,"),
        QStringLiteral("       NVL(CVI.DESCRICAO,CVP.DESCRICAO) DESCRICAO_CANAL_VENDAS ,"),
        QStringLiteral("       TP.CODIGO_TIPO_CLIENTE ,"),
        QStringLiteral("       IC.ID_TIPO_ATENDIMENTO"),
        QStringLiteral("  FROM VORDA_FIN.TIPO_CLIENTE TP ,"),
        QStringLiteral("       VORDA_FIN.TIPO_CLIENTE_CANAL IC ,"),
        QStringLiteral("       VORDA_VEN.CANAL_VENDAS CVP ,"),
        QStringLiteral("       VORDA_VEN.CANAL_VENDAS CVI "),
        QStringLiteral(
            " WHERE IC.SEQUENCIAL_TIPO_CLIENTE(+)                    = TP.SEQUENCIAL_TIPO_CLIENTE "),
        QStringLiteral("   AND CVP.ID_CANAL_VENDAS(+)                           = TP.ID_CANAL_VENDAS"),
        QStringLiteral("   AND CVI.ID_CANAL_VENDAS(+)                           = IC.ID_CANAL_VENDAS   "),
        QStringLiteral("   AND NVL(IC.ID_TIPO_ATENDIMENTO,:ID_TIPO_ATENDIMENTO) = :ID_TIPO_ATENDIMENTO "),
        QStringLiteral("   AND TP.CODIGO_TIPO_CLIENTE                           = :CODIGO_TIPO_CLIENTE"),
        QStringLiteral("   ) TMP"),
        QStringLiteral(" WHERE    ID_CANAL_VENDAS IS NOT NULL")};
    q.setParam(kTipoAtendimento, t.value(kTipoAtendimento));
    q.setParam(kTipoCliente, t.value(kTipoCliente));
    q.open();
    // No channel for this pair of codes: the old one is removed so that the row does not keep a
    // channel belonging to an earlier combination.
    if (q.isEmpty()) {
        clear(t, kCanal);
        clear(t, kDescricaoCanal);
        return;
    }
    t.setValue(kCanal, q.value(kCanal));
    t.setValue(kDescricaoCanal, q.value(kDescricaoCanal));
}

// Looks the code up, with the condition as an additional filter, and refuses the exit if nothing
// is found. With clearCodeWhenEmpty a typed 0 is turned into null; without it, as for
// edtPublicoVendas, the 0 stays and only the description goes.
void PreCadastroIntegracaoTab::describeOrRefuse(CodeLookupField& f, bool clearCodeWhenEmpty,
                                                const QString& condition) {
    db::RecordSet& t = *m_editor.MainTable;
    const CodeLookupSettings& s = f.settings();
    if (zeroOrNull(t, s.codeColumn)) {
        clear(t, s.descriptionColumn);
        if (clearCodeWhenEmpty)
            clear(t, s.codeColumn);
        return;
    }
    const QVariant description = host::RetornaDescricao(t.connection(), s.table, s.column, s.keyColumn,
                                                        condition, t.value(s.codeColumn).toDouble());
    if (description.isNull()) {
        warn(s.message);
        integracao::refuseAt(f.edit());
    }
    t.setValue(s.descriptionColumn, description);
}

// The empty code is handled first, so the field can be cleared and left even without a service
// type. A null itemColumn, used for edtNivel, still demands a service type but does not check the
// code against its items.
void PreCadastroIntegracaoTab::itemExit(CodeLookupField& f, const char* itemColumn) {
    db::RecordSet& t = *m_editor.MainTable;
    const CodeLookupSettings& s = f.settings();
    if (zeroOrNull(t, s.codeColumn)) {
        clear(t, s.descriptionColumn);
        clear(t, s.codeColumn);
        return;
    }
    if (t.isNull(kTipoAtendimento)) {
        warn(kItemsMissingService);
        integracao::refuseAt(edtTipoAtendimento->edit());
    }
    describeOrRefuse(f, true, itemColumn ? itemCondition(itemColumn, serviceTypeLiteral()) : QString());
}

// The flag sets the order of two steps. With focusFirst the field is entered before the service
// type is checked, as for edtMetragem and edtFuncionarios; edtNivel checks first and so does not
// take the focus when the service type is missing.
void PreCadastroIntegracaoTab::itemSearch(CodeLookupField& f, bool focusFirst) {
    db::RecordSet& t = *m_editor.MainTable;
    // Ends in an abort when the service type is missing, so the statement below is not built with
    // a 0 in its place.
    const auto requireService = [&] {
        if (!t.isNull(kTipoAtendimento))
            return;
        warn(kItemsMissingService);
        // Its own edit, just entered, is not checked on the way: the service type is what is missing.
        framework::ExitStepSuspended quiet(f.edit());
        framework::enterControl(edtTipoAtendimento->edit());
        framework::Abort();
    };
    if (!focusFirst)
        requireService();
    // A disabled or hidden edit is not entered and the search goes on. If the edit could be
    // entered but the move of focus fails, the search is dropped.
    if (f.edit()->isEnabled() && f.edit()->isVisible() && !framework::enterControl(f.edit()))
        framework::Abort();
    if (focusFirst)
        requireService();
    // The area and employee lists depend on the row's service type and are built afresh for each
    // search. The level list is the fixed statement from its settings and is not narrowed by
    // service type.
    QString sql;
    if (&f == edtMetragem)
        sql = itemSearchSql("ID_CLIENTE_METRAGEM", "VORDA_FIN.CLIENTE_METRAGEM", serviceTypeLiteral());
    else if (&f == edtFuncionarios)
        sql =
            itemSearchSql("ID_CLIENTE_FUNCIONARIOS", "VORDA_FIN.CLIENTE_FUNCIONARIOS", serviceTypeLiteral());
    else
        sql = f.settings().searchSql;
    integracao::searchAndCheck(f, sql, false);
}

} // namespace editor
