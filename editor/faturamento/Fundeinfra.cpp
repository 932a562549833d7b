/*
 * Builds the page for the Fundeinfra contribution and keeps each title code together with the
 * description shown beside it. The table kCodes drives the work: the same index gives a code's
 * controls, column, lookup and search. Leaving an edit, showing the page and picking from a search
 * all end in codeExit, which looks the code up, shows its description or warns and aborts; the
 * cost object branches off to costObjectExit because it depends on the account. HabilitaFundeinfra
 * opens or closes the codes with the check box and clears them when the user unticks it.
 * Descriptions pass through setDescription, which for the tax type can also write the record.
 */
#include "Fundeinfra.h"

#include "db/Query.h"
#include "editor/AccountLookups.h"
#include "editor/ChildListPanel.h"
#include "editor/EditorTabs.h"
#include "editor/TF_ParametrosVendaDetalhe.h"
#include "editor/TabParts.h"
#include "framework/Abort.h"
#include "framework/BoundWidgets.h"
#include "framework/DetailGrid.h"
#include "framework/FieldExit.h"
#include "host/MessageService.h"
#include "host/SharedRoutines.h"
#include "parametros/ConsistencyChecks.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace editor::tabparts;

namespace editor::faturamento {

namespace {

const QString kGerar = QStringLiteral("GERAR_CONTRIBUICAO_FUNDEINFRA");
const QString kDescricaoImposto = QStringLiteral("DESCRICAO_IMPOSTO");

// One code of the title: its controls, its column, its lookup and its search settings.
struct CodeDefinition {
    // Shown text may carry accents and is decoded as UTF-8; the control and column names are plain
    // ASCII and go through fromLatin1.
    const char* caption;
    const char* edit;
    const char* button;
    const char* label;
    const char* column;
    const char* table; // the description lookup (RetornaDescricao), unless the code has its own rule
    // May be an SQL expression and not just a column: the species joins its code and its
    // description with a dash.
    const char* descriptionColumn;
    const char* keyColumn;
    const char* message;
    host::MessageKind kind;
    // Position, counted from 1, of the code within the SELECT of searchStatement. The supplier's
    // list has the code first, so 1; the local company's has the name first, so 2. Reordering a
    // SELECT means changing this number too.
    int resultField;
    int defaultField;
};

constexpr int kIniciado = 1;

// Indexed by FundeinfraTab::Code, so the rows must stand in the order of that enumeration. A row
// out of place would bind an edit to the wrong column and lookup.
const CodeDefinition kCodes[FundeinfraTab::CodeCount] = {
    {"Tipo Imposto", "dbeTipoImpostoFundeinfra", "btPesquisaImpostoFundeinfra",
     "lblDescricaoImpostoFundeinfra", "TIPO_IMPOSTO_FUNDEINFRA", "VORDA_FIS.TIPO_IMPOSTO", "(DESCRICAO)",
     "CODIGO_TIPO_IMPOSTO", "Tipo de Imposto Fundeinfra não localizado, por favor verifique!",
     host::MessageKind::Warning, 2, 2},
    {"Conta Contábil", "dbeContaContabil", "btnContaContabilFundeinfra", "lblDescricaoContaContabil",
     "CONTA_CONTABIL_FUNDEINFRA", "VORDA_FIS.CONTA_CONTABIL", "Descricao", "CONTA",
     "Conta Contábil não encontrada, por favor, verifique", host::MessageKind::Warning, 2, 2},
    {"Fornecedor", "dbeFornecedor", "btnFornecedorFundeinfra", "lblDescricaoFornecedor",
     "FORNECEDOR_FUNDEINFRA", "VORDA_MAT.FORNECEDOR", "RAZAO_SOCIAL", "CODIGO_FORNECEDOR",
     "Fornecedor não encontrado. por favor, verifique!", host::MessageKind::Warning, 1, 2},
    {"Espécie", "dbeEspecie", "btnEspecieFundeinfra", "lblDescricaoEspecie", "ESPECIE_FUNDEINFRA",
     "VORDA_FIN.ESPECIE_TITULO", "(CODIGO_ESPECIE||' - '||DESCRICAO)", "SEQUENCIAL_ESPECIE_TITULO",
     "Espécie não encontrada, por favor, verifique!", host::MessageKind::Warning, 1, 2},
    {"Empresa Local", "dbeEmpresaLocal", "btnEmpresaLocalFundeinfra", "lblDescricaoEmpresaLocal",
     "EMPRESA_LOCAL_FUNDEINFRA", "VORDA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA",
     "Empresa não encontrada. Verifique!", host::MessageKind::Error, 2, 2},
    {"Objeto Custo", "dbeObjetoCusto", "btnObjetoCustoFundeinfra", "lblDescricaoObjetoCusto",
     "OBJETO_CUSTO_FUNDEINFRA", nullptr, nullptr, nullptr, nullptr, host::MessageKind::Warning, 2, 2},
};

// The order in which showing the page describes the codes.
constexpr FundeinfraTab::Code kShowOrder[] = {FundeinfraTab::EmpresaLocal, FundeinfraTab::Especie,
                                              FundeinfraTab::Fornecedor,   FundeinfraTab::ContaContabil,
                                              FundeinfraTab::ObjetoCusto,  FundeinfraTab::TipoImposto};

QString column(FundeinfraTab::Code code) {
    return QString::fromLatin1(kCodes[code].column);
}

void warn(const QString& text) {
    host::showMessage(host::MessageKind::Warning, QString(), text);
}

} // namespace

FundeinfraTab::FundeinfraTab(TF_ParametrosVendaDetalhe& editor) : QObject(&editor), m_editor(editor) {
    setObjectName(QStringLiteral("FundeinfraTab"));
    build();
}

bool FundeinfraTab::editable() const {
    return !m_editor.isReadOnlyMode();
}

bool FundeinfraTab::editing() const {
    return m_editor.MainTable->isOpen() && m_editor.MainTable->isEditing();
}

// The strictest of the three tests, asked before a code is cleared. editable() looks only at the
// editor's mode and decides whether controls open; editing() looks only at the record's state;
// this one also respects NO_Update.
bool FundeinfraTab::mayWrite() const {
    return editing() && !m_editor.NO_Update && !m_editor.isReadOnlyMode();
}

void FundeinfraTab::build() {
    db::RecordSet& t = *m_editor.MainTable;
    // Kept because the page is recognised by this pointer later, in the event filter and in
    // PageControl4Change.
    m_page = EditorTabs::page(m_editor.PageControl1, QStringLiteral("TS_Fundeinfra"));
    QVBoxLayout* page = pageLayout(m_editor.PageControl1, "TS_Fundeinfra");

    cbkGerarFundeinfra =
        plainAs<framework::DBCheckBox>(t, "GERAR_CONTRIBUICAO_FUNDEINFRA", "cbkGerarFundeinfra");
    page->addWidget(cbkGerarFundeinfra);

    auto* codes = new QGridLayout;
    codes->setHorizontalSpacing(4);
    // The loop index is at once the row of kCodes, the slot in fields, the enumeration value and
    // the row of the grid.
    for (int i = 0; i < CodeCount; ++i) {
        const CodeDefinition& def = kCodes[i];
        Field& f = fields[std::size_t(i)];
        f.edit = plainAs<framework::DBEdit>(t, def.column, def.edit);
        f.edit->setFixedWidth(100);
        f.button = new QToolButton;
        f.button->setObjectName(QString::fromLatin1(def.button));
        f.button->setText(QStringLiteral("..."));
        f.button->setAutoRaise(true);
        // The search leaves the focus where it was.
        f.button->setFocusPolicy(Qt::NoFocus);
        // Closed until HabilitaFundeinfra has looked at the check box and the editor's mode. F3
        // looks at the same state, so it does not search before then either.
        f.button->setEnabled(false);
        framework::markWrites(f.button);
        f.description = new QLabel;
        f.description->setObjectName(QString::fromLatin1(def.label));
        f.description->setStyleSheet(QStringLiteral("QLabel { color: navy; font-weight: bold; }"));
        auto* caption = new QLabel(QString::fromUtf8(def.caption));
        caption->setBuddy(f.edit);
        codes->addWidget(caption, i, 0);
        codes->addWidget(f.edit, i, 1);
        codes->addWidget(f.button, i, 2);
        codes->addWidget(f.description, i, 3);

        // A copy for the lambdas below, which run long after the loop variable has gone.
        const auto code = Code(i);
        framework::setExitCheck(f.edit, [this, code] { codeExit(code); });
        connect(f.button, &QToolButton::clicked, this,
                [this, code] { framework::guarded(&m_editor, [this, code] { searchClick(code); }); });
        // An emptied code has no description.
        connect(f.edit, &QLineEdit::textChanged, this, [this, code](const QString& text) {
            if (text.trimmed().isEmpty())
                setDescription(code, QVariant());
        });
        f.edit->installEventFilter(this);
    }
    // The tax type's description is the record's own derived column.
    QLabel* tax = fields[TipoImposto].description;
    // The label is no bound control, so the column is named by hand here and the text is kept up
    // to date by the connections below.
    tax->setProperty("dataField", kDescricaoImposto);
    // Reads the description from the record, and shows nothing when the set is closed or has no
    // row.
    const auto showTax = [this, tax] {
        db::RecordSet& rs = *m_editor.MainTable;
        tax->setText(rs.isOpen() && !rs.isEmpty() ? rs.asString(kDescricaoImposto) : QString());
    };
    // Three events can change the text: another current row, a reset set and a write to the column
    // itself. The label is the context object, so the connections end with it.
    connect(&t, &db::RecordSet::currentChanged, tax, showTax);
    connect(&t, &db::RecordSet::layoutReset, tax, showTax);
    connect(&t, &db::RecordSet::fieldChanged, tax, [&t, showTax](int field) {
        if (field == t.fieldIndex(kDescricaoImposto))
            showTax();
    });
    codes->setColumnStretch(3, 1);
    page->addLayout(codes);

    auto* prefixo = plainAs<framework::DBEdit>(t, "PREFIXO_DOCUMENTO_FUNDEINFRA");
    prefixo->setMinimumWidth(200);
    auto* dia = plain(t, "DIAS_VENCIMENTO_FUNDEINFRA");
    dia->setFixedWidth(60);
    auto* settings = new QGridLayout;
    settings->addWidget(new QLabel(QStringLiteral("Prefixo Documento")), 0, 0);
    settings->addWidget(prefixo, 0, 1);
    settings->addWidget(new QLabel(QStringLiteral("Dia Vencimento")), 1, 0);
    settings->addLayout(line(QString(), {dia, plain(t, "VENCIMENTO_PROX_MES_FUNDEINFRA")}), 1, 1);
    settings->setColumnStretch(2, 1);
    page->addLayout(settings);
    rgRecolhimento = plainAs<framework::DBRadioGroup>(t, "RECOLHIMENTO_FUNDEINFRA", "rgRecolhimento");
    page->addLayout(line(QString(), {rgRecolhimento}));
    page->addStretch(1);

    // Set only after the loop has filled fields, since the rule touches each edit and button.
    // While the link is loading a row, false is passed, so that reading a record with the box
    // unticked does not clear its stored codes.
    cbkGerarFundeinfra->setRule([this] { HabilitaFundeinfra(!cbkGerarFundeinfra->link().isLoading()); });
    m_page->installEventFilter(this);
    if (auto* tabs = m_editor.findChild<QTabWidget*>(QStringLiteral("PageControl4")))
        connect(tabs, &QTabWidget::currentChanged, this,
                [this] { framework::guarded(&m_editor, [this] { PageControl4Change(); }); });
}

// Showing the page is only observed and the event goes on to its normal handling. F3 in a code
// edit is consumed whether or not a search was started.
bool FundeinfraTab::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_page && event->type() == QEvent::Show) {
        framework::guarded(&m_editor, [this] { TS_FundeinfraShow(); });
    } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
        // F3 in a code edit searches as its button does, while the button is open.
        for (int i = 0; i < CodeCount; ++i)
            if (watched == fields[std::size_t(i)].edit) {
                if (fields[std::size_t(i)].button->isEnabled())
                    framework::guarded(&m_editor, [this, i] { searchClick(Code(i)); });
                return true;
            }
    }
    return QObject::eventFilter(watched, event);
}

QString FundeinfraTab::sessionCompany() const {
    return accounts::sessionCompany(m_editor.MainTable->connection());
}

// The label takes the text in each case, and a null gives an empty label. For the tax type the
// text also goes into the record, unless intoRecord is false, as when a row has just been read in.
void FundeinfraTab::setDescription(Code code, const QVariant& text, bool intoRecord) {
    fields[code].description->setText(text.toString());
    if (code != TipoImposto || !intoRecord)
        return;
    db::RecordSet& t = *m_editor.MainTable;
    // The column is looked up first, so a record set without it keeps working with the label
    // alone.
    if (editing() && t.fieldIndex(kDescricaoImposto) >= 0)
        t.setValue(kDescricaoImposto, text);
}

// A column that is null already is not touched, so clearing twice does not modify the record
// again.
void FundeinfraTab::clearCode(Code code) {
    db::RecordSet& t = *m_editor.MainTable;
    if (mayWrite() && !t.isNull(column(code)))
        t.clearValue(column(code));
}

// Changes only the colour and not whether the edits are open. Both colours come from the
// application palette and not from the edit's present one, so switching back and forth restores
// the normal look.
void FundeinfraTab::paintEdits(bool on) {
    for (Field& f : fields) {
        QPalette p = f.edit->palette();
        p.setColor(QPalette::Base, on ? QApplication::palette(f.edit).color(QPalette::Base)
                                      : QApplication::palette(f.edit).color(QPalette::Window));
        f.edit->setPalette(p);
    }
}

// Ticking opens the edits and buttons if the editor allows it and clears nothing. Unticking closes
// them and empties the descriptions. clearCodes tells the user's click from a row being read: it
// decides whether the codes are cleared in the record and whether the tax type's description is
// emptied there too.
void FundeinfraTab::HabilitaFundeinfra(bool clearCodes) {
    const bool on = cbkGerarFundeinfra->isChecked();
    for (Field& f : fields) {
        f.edit->setEnabled(on && editable());
        f.button->setEnabled(on && editable());
    }
    paintEdits(on);
    if (on)
        return;
    db::RecordSet& t = *m_editor.MainTable;
    // Without a row there is nothing to clear, and the controls have already been set above.
    if (!t.isOpen() || t.isEmpty())
        return;
    // The row as it is read in stays as stored; the user's unticking clears the title's codes.
    if (clearCodes && !m_editor.NO_Update && !m_editor.isReadOnlyMode()) {
        // clearCode writes only in edit state, so a record that is merely being browsed is put
        // into it first; otherwise the codes would silently stay.
        if (t.state() == db::RecordState::Browse)
            t.edit();
        for (const Code code : {EmpresaLocal, Especie, Fornecedor, ContaContabil, ObjetoCusto, TipoImposto})
            clearCode(code);
    }
    // Reading a row in empties only what is shown: the row stays as it was read.
    for (int i = 0; i < CodeCount; ++i)
        setDescription(Code(i), QVariant(), clearCodes);
}

// Reuses the exit checks to fill the descriptions, so showing the page can also warn. codeExit
// aborts at the first unknown code and that ends the run, so the order in kShowOrder decides which
// message appears.
void FundeinfraTab::TS_FundeinfraShow() {
    for (const Code code : kShowOrder)
        codeExit(code);
    // Unticked, the codes look switched off although they stay open to the focus.
    if (!cbkGerarFundeinfra->isChecked())
        paintEdits(false);
}

// Only a record being inserted gets the preset when its page is chosen; an existing record keeps
// the stored choice.
void FundeinfraTab::PageControl4Change() {
    auto* tabs = m_editor.findChild<QTabWidget*>(QStringLiteral("PageControl4"));
    if (!tabs || tabs->currentWidget() != m_page)
        return;
    db::RecordSet& t = *m_editor.MainTable;
    if (t.isOpen() && t.state() == db::RecordState::Insert)
        rgRecolhimento->setItemIndex(1);
}

// Looks the code up and shows its description. It needs only an open set with a row, not edit
// state, so it also serves for showing a record that is just being browsed.
void FundeinfraTab::codeExit(Code code) {
    if (code == ObjetoCusto) {
        costObjectExit();
        return;
    }
    db::RecordSet& t = *m_editor.MainTable;
    if (!t.isOpen() || t.isEmpty())
        return;
    const CodeDefinition& def = kCodes[code];
    // The edit's text decides whether there is anything to look up, but the key comes from the
    // column. The edit must therefore have passed its value to the record before this runs.
    const QString text = fields[code].edit->text();
    if (!text.isEmpty()) {
        QString condition;
        QVariant key = t.value(column(code)).toDouble();
        if (code == ContaContabil) {
            // An active account visible to finance, of the session's company or of a company it is a
            // branch of, with no accounts below it.
            condition = accounts::accountCondition(sessionCompany());
            // The account is looked up by its digits as text and not as a double: a stored 11201
            // becomes the text 11201. A null stays null, where the conversion above would have
            // made it 0.
            key = t.isNull(column(code)) ? QVariant()
                                         : QVariant(QString::number(t.value(column(code)).toLongLong()));
        }
        const QVariant description = host::RetornaDescricao(
            t.connection(), QString::fromLatin1(def.table), QString::fromUtf8(def.descriptionColumn),
            QString::fromLatin1(def.keyColumn), condition, key);
        // A text of blanks only gets no warning: it falls through to the end of the method, where
        // it is treated as empty.
        if (description.isNull() && !text.trimmed().isEmpty()) {
            // After the message the description is emptied, except for the local company, and the
            // account alone also loses its code in the record. The other codes stay as typed, so
            // that they can be corrected.
            host::showMessage(def.kind, QString(), QString::fromUtf8(def.message));
            // An unknown local company keeps what the page showed.
            if (code != EmpresaLocal) {
                setDescription(code, QVariant());
                if (code == ContaContabil)
                    clearCode(code);
            }
            // Leaves before the line below, which would otherwise put the missing description on
            // the page, even for the local company.
            framework::Abort();
        }
        setDescription(code, description);
    }
    // An emptied account is cleared in the record as well, while for the other codes only the
    // description goes.
    if (text.trimmed().isEmpty()) {
        setDescription(code, QVariant());
        if (code == ContaContabil)
            clearCode(code);
    }
}

// Unlike the other codes, this one is checked only in edit state, so showing a record that is
// being browsed does not fill its description.
void FundeinfraTab::costObjectExit() {
    if (!editing())
        return;
    db::RecordSet& t = *m_editor.MainTable;
    const QString text = fields[ObjetoCusto].edit->text();
    if (!text.isEmpty()) {
        // The result has three outcomes: no value at all means the account refuses the object, a
        // null inside means that the object was not found, and anything else is the description.
        // The account column is an input, so the same object may pass under one account and fail
        // under another.
        const std::optional<QVariant> description = accounts::costObjectDescription(
            m_editor, t.value(column(ContaContabil)), t.value(column(ObjetoCusto)));
        if (!description) {
            warn(accounts::costObjectRefusedMessage());
            setDescription(ObjetoCusto, QVariant());
            // A refused object is removed from the record. One that is merely not found, further
            // down, loses only its description and stays to be corrected.
            clearCode(ObjetoCusto);
            framework::Abort();
        }
        setDescription(ObjetoCusto, *description);
        if (description->isNull() && !text.trimmed().isEmpty()) {
            warn(accounts::costObjectNotFoundMessage());
            setDescription(ObjetoCusto, QVariant());
            framework::Abort();
        }
    }
    if (text.trimmed().isEmpty())
        setDescription(ObjetoCusto, QVariant());
}

// Each SELECT is tied to its row in kCodes by position: the code has to stay in the column that
// resultField names.
QString FundeinfraTab::searchStatement(Code code) const {
    switch (code) {
    case TipoImposto:
        return QStringLiteral("SELECT i.DESCRICAO \"Descrição\", i.CODIGO_TIPO_IMPOSTO \"Código\"FROM "
                              "VORDA_FIS.TIPO_IMPOSTO i ORDER BY i.DESCRICAO ");
    case ContaContabil:
        return accounts::accountSearchSql(sessionCompany());
    case Fornecedor:
        return QStringLiteral("SELECT CODIGO_FORNECEDOR \"Código\", RAZAO_SOCIAL \"Nome do Fornecedor\" FROM "
                              "VORDA_MAT.FORNECEDOR ");
    case Especie:
        return QStringLiteral("SELECT SEQUENCIAL_ESPECIE_TITULO \"Cód\", (CODIGO_ESPECIE||' - '||DESCRICAO) "
                              "\"Descrição\", CODIGO_ESPECIE \"Código\" FROM VORDA_FIN.ESPECIE_TITULO");
    case EmpresaLocal:
        return QStringLiteral(
            "SELECT RAZAO_SOCIAL \"Razão Social\", CODIGO_EMPRESA \"Código\" FROM VORDA_FIS.EMPRESA ");
    case ObjetoCusto:
        // The list is built for the account now in the record, so a changed account gives other
        // objects at the next search.
        return accounts::costObjectSearchSql(m_editor, m_editor.MainTable->value(column(ContaContabil)));
    // CodeCount is the number of codes and not a code; it is listed so that the switch covers it,
    // and it yields an empty statement.
    case CodeCount:
        break;
    }
    return QString();
}

// Writes the picked code into the record and then runs the same check as leaving the edit, which
// fetches the description.
void FundeinfraTab::searchClick(Code code) {
    if (!editing())
        return;
    const CodeDefinition& def = kCodes[code];
    const QVariant picked =
        searchForList(searchStatement(code), def.resultField, def.defaultField, kIniciado);
    // Edit state is tested again because the record may have left it while the list was open.
    if (picked.isNull() || !editing())
        return;
    db::RecordSet& t = *m_editor.MainTable;
    // The species is written as text and the others as numbers: a pick of 12 is stored as the text
    // 12 for the species and as 12.0 elsewhere. The write comes before codeExit, which reads its
    // key from the column.
    t.setValue(column(code), code == Especie ? QVariant(picked.toString()) : QVariant(picked.toDouble()));
    if (code != ObjetoCusto) {
        codeExit(code);
        return;
    }
    // The search offered only objects the account allows: the pick is not checked against it again.
    m_editor.VerificaContaObjetoCusto = false;
    // The flag belongs to the editor and not to this call. The guard sets it back even when
    // codeExit aborts; left false, it would also switch the check off for objects typed later.
    const auto restore = qScopeGuard([this] { m_editor.VerificaContaObjetoCusto = true; });
    codeExit(code);
}

} // namespace editor::faturamento
