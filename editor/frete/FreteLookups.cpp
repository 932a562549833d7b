/*
 * Holds the settings of the freight page's code fields and the exit checks that the general lookup
 * kinds do not cover. An exit check reads the code from the field's record, looks it up and writes
 * the description, and for some fields a key, back to the same record. A bad code meets one of
 * three outcomes: it is refused and the exit is aborted, it is only warned about, or the
 * description simply becomes null. The functions are reached through the table at the end, which
 * `lookups()` hands out.
 */
#include "FreteLookups.h"

#include "CreditExpense.h"
#include "db/Query.h"
#include "framework/Abort.h"
#include "framework/FieldExit.h"
#include "framework/SearchDialog.h"
#include "host/MessageService.h"
#include "host/SharedRoutines.h"

#include <QLabel>
#include <QLineEdit>

using framework::CodeLookupField;
using framework::CodeLookupSettings;
using framework::LookupExit;

namespace editor::frete {

namespace {

// Does nothing when the edit cannot take the focus, so the callers need not test for it.
void focusBack(CodeLookupField& f) {
    if (framework::canFocus(f.edit()))
        f.edit()->setFocus(Qt::OtherFocusReason);
}

// The warning of a refused code: the given columns cleared, the focus back in the edit, the exit stopped.
[[noreturn]] void refuse(CodeLookupField& f, const QString& message, std::initializer_list<QString> clear) {
    // The message comes before the focus change because the dialog takes the focus while it is
    // open. `Abort()` has to stay last: nothing after it would run, and a function marked
    // `[[noreturn]]` must not return. No caller lists the code column among those to clear, so the
    // user sees the refused code and can correct it.
    host::showMessage(host::MessageKind::Warning, QString(), message);
    for (const QString& c : clear)
        f.table().clearValue(c);
    focusBack(f);
    framework::Abort();
}

// Gives the text of the label kept in the field's `kCaptionLabel` property, so a message names the
// field as the screen does. If the property is unset or holds something other than a label, the
// result is an empty string and the message merely lacks its subject.
QString labelCaption(const CodeLookupField& f) {
    // The property is read as a plain `QObject*` and then cast, which gives null for a wrong type
    // as well as for a missing value.
    const auto* label = qobject_cast<const QLabel*>(f.property(kCaptionLabel).value<QObject*>());
    return label ? label->text() : QString();
}

// An empty local company means the title's own.
void localCompanyExit(CodeLookupField& f) {
    // Shared by the two local-company fields, so the columns come from the settings and not from
    // constants. The fixed sentence goes only to the description column; the code itself stays
    // null, and that null is what stands for the title's company. An unknown code gets a null
    // description and no message.
    db::RecordSet& t = f.table();
    const QString& description = f.settings().descriptionColumn;
    if (t.isNull(f.settings().codeColumn))
        t.setValue(description, QStringLiteral("A Empresa Local será a mesma do título"));
    else
        t.setValue(description, f.lookupDescription());
}

// An issuer not found among the carriers issuing transport bills only warns (the save refuses it);
// one whose entity is inactive is refused.
void issuerExit(CodeLookupField& f) {
    // Has three outcomes. An empty code clears the name and passes, an unknown one warns and
    // returns normally, and an inactive one ends in `Abort()`. Changing the second into an abort
    // would stop the user from leaving the field, which is left to the save to prevent.
    db::RecordSet& t = f.table();
    const CodeLookupSettings& s = f.settings();
    if (t.asString(s.codeColumn).isEmpty()) {
        t.clearValue(s.descriptionColumn);
        return;
    }
    // The entry's condition ties the entity to a carrier with `GERAR_CONHECIMENTO_TRANSPORTE = 1`,
    // so an existing entity that is no such carrier also counts as not found.
    const QVariant name = f.lookupDescription();
    if (name.isNull()) {
        t.clearValue(s.descriptionColumn);
        host::showMessage(host::MessageKind::Warning, QString(),
                          QStringLiteral("ATENÇÃO! Emitente não localizado, por favor verifique!"));
        // The focus goes back after the warning, but the code remains in the record.
        focusBack(f);
        return;
    }
    t.setValue(s.descriptionColumn, name);
    // A second lookup with the same tables, key and condition, this time for the entity's internal
    // id, which the activity test needs in place of the typed code. The `E.` prefix relies on the
    // alias given in the entry's `table`, so renaming the alias there breaks this line.
    const QVariant entity = host::RetornaDescricao(t.connection(), s.table, QStringLiteral("E.ID_ENTIDADE"),
                                                   s.keyColumn, s.condition, t.asFloat(s.codeColumn));
    // The id arrives as a variant and goes through text to a number. A result of 0 means inactive.
    if (host::EntidadeAtiva(t.connection(), host::TextoParaNumero(entity.toString(), 0)) == 0) {
        // This is the entry's own text about the inactive issuer; the not-found warning above is
        // written out separately because an entry has room for one message.
        host::showMessage(host::MessageKind::Error, QString(), s.message);
        framework::Abort();
    }
}

// An unknown collection instruction only warns; the code stays.
void collectionInstructionExit(CodeLookupField& f) {
    // Reads the edit's text for the empty test but the record for everything it writes. In
    // contrast to `refuse()`, the unknown case returns normally, so the code that called the check
    // carries on.
    db::RecordSet& t = f.table();
    const CodeLookupSettings& s = f.settings();
    if (f.edit()->text().isEmpty())
        return;
    // The entry's condition applies here, so an instruction whose `CAMPO_MODIFICACAO` is not 'D'
    // is treated as unknown even though it exists.
    const QVariant description = f.lookupDescription();
    if (!description.isNull()) {
        t.setValue(s.descriptionColumn, description);
        return;
    }
    host::showMessage(s.messageKind, QString(), s.message);
    // The old description is removed so that it does not stand beside a code it does not belong
    // to.
    t.clearValue(s.descriptionColumn);
    focusBack(f);
}

// The search of the collection instruction leaves the focus where it is.
void searchKeepingFocus(CodeLookupField& f) {
    // The search dialog is one global object shared by the searches, created on first use. Without
    // this test, a first search made from this field would go through a null pointer.
    if (!F_PesquisaGlobalXE)
        framework::createSearchDialogs();
    const CodeLookupSettings& s = f.settings();
    // The statement comes from the field, while the result column, the starting field and the
    // starting operator come from the entry. The picked value is the first column of the
    // statement, the instruction's code.
    const QVariant picked = F_PesquisaGlobalXE->Open(f.searchStatement(), s.resultField, s.defaultField,
                                                     s.defaultOperator, pgWordSearch);
    // A null result means that nothing was picked. The editing test comes after the dialog because
    // the search may also be opened on a record that is only being viewed, and then the pick is
    // discarded.
    if (picked.isNull() || !f.table().isEditing())
        return;
    f.table().setValue(s.codeColumn, picked);
    // Runs the check by hand, since the focus does not move and no exit would otherwise bring the
    // description up to date. The code must be stored first, because the check looks up what the
    // record holds.
    f.exitCheck();
}

// The monitoring expense: its description and its key follow the code, null when it matches nothing.
void monitoringExpenseExit(CodeLookupField& f) {
    // Needs two lookups by the same code, one for the description and one for the key. It shows no
    // message and does not look at the kind of expense, unlike the unloading and delivery-fee
    // checks below.
    db::RecordSet& t = f.table();
    const CodeLookupSettings& s = f.settings();
    t.setValue(s.descriptionColumn, f.lookupDescription());
    // `SEQUENCIAL_TIPO_DESPESA` is the name of both the column read from the expense table and the
    // column written in the record, so the same text appears here with two roles.
    const QVariant key =
        host::RetornaDescricao(t.connection(), s.table, QStringLiteral("SEQUENCIAL_TIPO_DESPESA"),
                               s.keyColumn, QString(), t.asFloat(s.codeColumn));
    // An unmatched code must clear the key too; otherwise the record would keep pointing at the
    // previous expense under a new code. For example, going from a valid code to an unknown one
    // leaves the description and the key both null.
    if (key.isNull())
        t.clearValue(QStringLiteral("SEQUENCIAL_TIPO_DESPESA"));
    else
        t.setValue(QStringLiteral("SEQUENCIAL_TIPO_DESPESA"), key.toDouble());
}

// The table's `customExit` takes nothing but the field, so this wrapper adds the key column to
// fill. The entry's `message` serves as the text for an unknown code; the text for an expense that
// is not of credit is fixed inside `creditExpenseExit()`.
void unloadingExpenseExit(CodeLookupField& f) {
    creditExpenseExit(f, QStringLiteral("SEQUENCIAL_TIPO_DESPESA_DESCAR"), f.settings().message);
}

// Same check as for unloading, with another key column. Here `DESPESA_TAXA_ENTREGA` holds the key
// of the expense type, while the typed code lives in `CODIGO_DESPESA_TAXA_ENTREGA`.
void deliveryFeeExpenseExit(CodeLookupField& f) {
    creditExpenseExit(f, QStringLiteral("DESPESA_TAXA_ENTREGA"), f.settings().message);
}

// The e-mail of sales-freight closing must use an auto text of the logistics process.
void autoTextExit(CodeLookupField& f) {
    // Makes its own query because the general lookup yields one column, and this check needs the
    // name and the notification process of the same row.
    db::RecordSet& t = f.table();
    const CodeLookupSettings& s = f.settings();
    const double id = t.asFloat(s.codeColumn);
    // Both null and 0 mean that no text is chosen, so neither reaches the query or gives a
    // warning. The code is left as it is, so a 0 stays 0.
    if (t.isNull(s.codeColumn) || id == 0) {
        t.clearValue(s.descriptionColumn);
        return;
    }
    db::Query q(t.connection());
    q.sql() = QStringList{QStringLiteral("SELECT T.NOME,"), QStringLiteral("       T.ID_AUTO_TEXTO,"),
                          QStringLiteral("       T.ID_PROCESSO_NOTIFICACAO"),
                          QStringLiteral("  FROM VORDA.AUTO_TEXTO T"),
                          QStringLiteral(" WHERE T.ID_AUTO_TEXTO = :ID_AUTO_TEXTO ")};
    q.setParam(QStringLiteral("ID_AUTO_TEXTO"), id);
    q.open();
    // `refuse()` does not return, so the process is read below only when a row was found.
    if (q.isEmpty())
        refuse(
            f,
            QStringLiteral("ATENÇÃO! O Auto-Texto E-mail informado para o Fechamento de Frete de Vendas não "
                           "cadastrado."),
            {s.descriptionColumn});
    // The entry's `searchSql` filters on the same process number 5, so the search offers just what
    // this test accepts; change the two together. A typed code whose process is 3, say, exists but
    // fails here: the name is cleared, the code stays and the exit is stopped.
    if (q.asInteger(QStringLiteral("ID_PROCESSO_NOTIFICACAO")) != 5)
        refuse(f,
               QStringLiteral(
                   "ATENÇÃO! O Auto-Texto E-mail informado para o Fechamento de Frete de Vendas não é "
                   "do Tipo Logística."),
               {s.descriptionColumn});
    t.setValue(s.descriptionColumn, q.value(QStringLiteral("NOME")));
}

// Checks the category of entry invoices by its key, which is also the code the user types, so
// there is no separate key column to keep in step. An empty code clears the description and
// passes; an unknown one is refused.
void entryCategoryExit(CodeLookupField& f) {
    db::RecordSet& t = f.table();
    const CodeLookupSettings& s = f.settings();
    // The text is trimmed, so a code made only of blanks counts as empty and never reaches the
    // numeric conversion below.
    if (t.asString(s.codeColumn).trimmed().isEmpty()) {
        t.clearValue(s.descriptionColumn);
        return;
    }
    db::Query q(t.connection());
    q.sql() =
        QStringList{QStringLiteral("SELECT T.SEQUENCIAL_CATEGORIA_ENTRADA"),
                    QStringLiteral("    ,  T.DESCRICAO"), QStringLiteral("    ,  NVL(T.ATIVA,0) ATIVA"),
                    QStringLiteral("  FROM VORDA_MAT.CATEGORIA_NOTA_ENTRADA T"),
                    QStringLiteral(" WHERE T.SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA")};
    q.setParam(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"), t.asFloat(s.codeColumn));
    q.open();
    // The message starts with the field's caption: a label "Categoria" gives "Categoria inválida
    // ou não cadastrada.". The adjectives are feminine, so they fit as long as the caption names a
    // category.
    if (q.isEmpty())
        refuse(f, labelCaption(f) + QStringLiteral(" inválida ou não cadastrada."), {s.descriptionColumn});
    t.setValue(s.descriptionColumn, q.value(QStringLiteral("DESCRICAO")));
}

// Any expense type may complement the freight.
void complementExpenseExit(CodeLookupField& f) {
    // Follows the same path as the entry category, but the typed code and the stored key differ:
    // the user types `CODIGO_DESPESA`, and the record also keeps the type's sequential number. The
    // description and that number are cleared or set together on every path.
    db::RecordSet& t = f.table();
    const CodeLookupSettings& s = f.settings();
    // The record's column for the key. The expense table calls the same value
    // `SEQUENCIAL_TIPO_DESPESA`.
    const QString key = QStringLiteral("TIPO_DESPESA_COMPLEMENTO");
    if (t.asString(s.codeColumn).trimmed().isEmpty()) {
        t.clearValue(s.descriptionColumn);
        t.clearValue(key);
        return;
    }
    db::Query q(t.connection());
    q.sql() = QStringList{QStringLiteral("SELECT T.SEQUENCIAL_TIPO_DESPESA"),
                          QStringLiteral("    ,  T.DESCRICAO"), QStringLiteral("    ,  T.TIPO_DESPESA"),
                          QStringLiteral("  FROM VORDA_FRO.TIPO_DESPESA T"),
                          QStringLiteral(" WHERE T.CODIGO_DESPESA = :CODIGO_DESPESA")};
    q.setParam(QStringLiteral("CODIGO_DESPESA"), t.asFloat(s.codeColumn));
    q.open();
    // "Tipo " goes before the caption, which is why the adjectives are masculine here and feminine
    // for the entry category. Both dependent columns are listed, so a refused code leaves no key
    // of an earlier expense behind.
    if (q.isEmpty())
        refuse(f, QStringLiteral("Tipo ") + labelCaption(f) + QStringLiteral(" inválido ou não cadastrado."),
               {s.descriptionColumn, key});
    t.setValue(s.descriptionColumn, q.value(QStringLiteral("DESCRICAO")));
    t.setValue(key, q.value(QStringLiteral("SEQUENCIAL_TIPO_DESPESA")));
}

// Entries of exit kind D bring a `customExit`; those of kinds A and C leave the check to the
// general code, and C entries add the text shown for an inactive entity. Entries without `table`,
// `column` and `keyColumn` have an exit that runs its own query; giving them one that calls
// `lookupDescription()` would require filling these in. In every entry `resultField` is 1, so the
// code must stay the first column of `searchSql`. C++ wants designated initialisers in the order
// in which the struct declares its members. The table stands last because it refers to the
// functions above.
const CodeLookupSettings kLookups[] = {
    {.name = QStringLiteral("edtEmpenhoFrete"),
     .codeColumn = QStringLiteral("EMPENHO_FRETE"),
     .descriptionColumn = QStringLiteral("DESC_EMPENHO_FRETE"),
     .exit = LookupExit::A,
     .table = QStringLiteral("VORDA_GER.EMPENHO"),
     .column = QStringLiteral("DESCRICAO"),
     .keyColumn = QStringLiteral("CODIGO_EMPENHO"),
     .searchSql = QStringLiteral("select /*PRG#4512*/ codigo_empenho \"Código\", descricao \"Descrição\" "
                                 "from VORDA_ger.empenho where ativo = 1 and tipo_empenho_financeiro = 1 "),
     .resultField = 1,
     .defaultOperator = 2,
     .defaultField = 2},
    {.name = QStringLiteral("edtEmpresaLocal"),
     .codeColumn = QStringLiteral("CODIGO_EMPRESA_LOCAL"),
     .descriptionColumn = QStringLiteral("EMPRESA_LOCAL"),
     .exit = LookupExit::D,
     .table = QStringLiteral("VORDA_FIS.EMPRESA"),
     .column = QStringLiteral("RAZAO_SOCIAL"),
     .keyColumn = QStringLiteral("CODIGO_EMPRESA"),
     .searchSql = QStringLiteral("select /*PRG#4512*/ codigo_empresa \"Código\", Razao_social \"Razão "
                                 "Social\" from vorda_fis.empresa "),
     .resultField = 1,
     .defaultOperator = 2,
     .defaultField = 2,
     .customExit = localCompanyExit},
    {.name = QStringLiteral("edtCategoriaFreteVenda"),
     .codeColumn = QStringLiteral("CATEGORIA_FRETE_VENDA"),
     .descriptionColumn = QStringLiteral("DESC_CATEGORIA_FRETE_VENDA"),
     .exit = LookupExit::A,
     .table = QStringLiteral("VORDA_MAT.CATEGORIA_NOTA_ENTRADA"),
     .column = QStringLiteral("DESCRICAO"),
     .keyColumn = QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"),
     .searchSql = QStringLiteral("SELECT /*PRG#4512*/ c.sequencial_categoria_entrada \"Código\", c.descricao "
                                 "\"Categoria\" FROM vorda_mat.categoria_nota_entrada c where c.ativa = 1"),
     .resultField = 1,
     .defaultOperator = 2,
     .defaultField = 2},
    {.name = QStringLiteral("edtCategoriaFreteTransf"),
     .codeColumn = QStringLiteral("CATEGORIA_FRETE_TRANSFERENCIA"),
     .descriptionColumn = QStringLiteral("DESC_CATEGORIA_FRETE_TRANSF"),
     .exit = LookupExit::A,
     .table = QStringLiteral("VORDA_MAT.CATEGORIA_NOTA_ENTRADA"),
     .column = QStringLiteral("DESCRICAO"),
     .keyColumn = QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"),
     .searchSql = QStringLiteral("SELECT /*PRG#4512*/ c.sequencial_categoria_entrada \"Código\", c.descricao "
                                 "\"Categoria\" FROM vorda_mat.categoria_nota_entrada c where c.ativa = 1"),
     .resultField = 1,
     .defaultOperator = 2,
     .defaultField = 2},
    {.name = QStringLiteral("edtFornecedorFrete"),
     .codeColumn = QStringLiteral("FORNECEDOR_FRETE"),
     .descriptionColumn = QStringLiteral("DESC_FORNECEDOR_FRETE"),
     .exit = LookupExit::C,
     .table = QStringLiteral("VORDA_MAT.FORNECEDOR"),
     .column = QStringLiteral("RAZAO_SOCIAL"),
     .keyColumn = QStringLiteral("CODIGO_FORNECEDOR"),
     .message = QStringLiteral("Atenção! Esse Fornecedor do Frete encontra-se inativado no Sistema. "
                               "Verificar o Cadastro de Entidades! "),
     .searchSql = QStringLiteral(
         "select /*PRG#4512*/ f.codigo_fornecedor \"Código\", f.Razao_social \"Fornecedor\" from "
         "VORDA_mat.fornecedor F, vorda_ven.v_entidade e where F.id_entidade = e.id_entidade "),
     .resultField = 1,
     .defaultOperator = 2,
     .defaultField = 2},
    {.name = QStringLiteral("edtFornecedorTituloFrete"),
     .codeColumn = QStringLiteral("FORNECEDOR_TITULO_FRETE"),
     .descriptionColumn = QStringLiteral("DESC_FORNECEDOR_TITULO_FRETE"),
     .exit = LookupExit::C,
     .table = QStringLiteral("VORDA_MAT.FORNECEDOR"),
     .column = QStringLiteral("RAZAO_SOCIAL"),
     .keyColumn = QStringLiteral("CODIGO_FORNECEDOR"),
     .message = QStringLiteral("Atenção! Esse Fornecedor Nota/Título encontra-se inativado no Sistema. "
                               "Verificar o Cadastro de Entidades! "),
     .searchSql = QStringLiteral(
         "select /*PRG#4512*/ F.codigo_fornecedor \"Código\", F.Razao_social \"Fornecedor\" from "
         "VORDA_mat.fornecedor F, vorda_ven.v_entidade e where F.id_entidade = e.id_entidade "),
     .resultField = 1,
     .defaultOperator = 2,
     .defaultField = 2},
    {.name = QStringLiteral("edtFornecedorImportFrete"),
     .codeColumn = QStringLiteral("FORNECEDOR_IMPORT_FRETE"),
     .descriptionColumn = QStringLiteral("DESC_FORNECEDOR_IMPORT_FRETE"),
     .exit = LookupExit::C,
     .table = QStringLiteral("VORDA_MAT.FORNECEDOR"),
     .column = QStringLiteral("RAZAO_SOCIAL"),
     .keyColumn = QStringLiteral("CODIGO_FORNECEDOR"),
     .message = QStringLiteral("Atenção! Esse Fornecedor para Importação encontra-se inativado no Sistema. "
                               "Verificar o Cadastro de Entidades! "),
     .searchSql = QStringLiteral(
         "select /*PRG#4512*/ F.codigo_fornecedor \"Código\", F.Razao_social \"Fornecedor\" from "
         "VORDA_mat.fornecedor F, vorda_ven.v_entidade e where F.id_entidade = e.id_entidade "),
     .resultField = 1,
     .defaultOperator = 2,
     .defaultField = 2},
    {.name = QStringLiteral("edtEmpresaLocalReceber"),
     .codeColumn = QStringLiteral("CODIGO_EMPRESA_LOCAL_RECEBER"),
     .descriptionColumn = QStringLiteral("EMPRESA_LOCAL_RECEBER"),
     .exit = LookupExit::D,
     .table = QStringLiteral("VORDA_FIS.EMPRESA"),
     .column = QStringLiteral("RAZAO_SOCIAL"),
     .keyColumn = QStringLiteral("CODIGO_EMPRESA"),
     .searchSql = QStringLiteral("select /*PRG#4512*/ codigo_empresa \"Código\", Razao_social \"Razão "
                                 "Social\" from vorda_fis.empresa "),
     .resultField = 1,
     .defaultOperator = 2,
     .defaultField = 2,
     .customExit = localCompanyExit},
    {.name = QStringLiteral("edtIndiceTituloFrete"),
     .codeColumn = QStringLiteral("CODIGO_INDICE_TITULO_FRETE"),
     .descriptionColumn = QStringLiteral("DESC_INDICE_TITULO_FRETE"),
     .exit = LookupExit::A,
     .table = QStringLiteral("VORDA_FIN.INDICE"),
     .column = QStringLiteral("DESCRICAO"),
     .keyColumn = QStringLiteral("CODIGO_INDICE"),
     .searchSql = QStringLiteral(
         "select /*PRG#4512*/ codigo_indice \"Código\", descricao \"Descrição\" from VORDA_FIN.INDICE "),
     .resultField = 1,
     .defaultOperator = 1,
     .defaultField = 2},
    {.name = QStringLiteral("edtEmpenhoReceberDe"),
     .codeColumn = QStringLiteral("EMPENHO_RECEBER_DE_FRETE"),
     .descriptionColumn = QStringLiteral("DESC_EMPENHO_REC_DE_FRETE"),
     .exit = LookupExit::A,
     .table = QStringLiteral("VORDA_GER.EMPENHO"),
     .column = QStringLiteral("DESCRICAO"),
     .keyColumn = QStringLiteral("CODIGO_EMPENHO"),
     .searchSql = QStringLiteral("select /*PRG#4512*/ codigo_empenho \"Código\", descricao \"Descrição\" "
                                 "from VORDA_ger.empenho where ativo = 1 and tipo_empenho_financeiro = 1 "),
     .resultField = 1,
     .defaultOperator = 1,
     .defaultField = 2},
    {.name = QStringLiteral("edtEmpenhoReceberFe"),
     .codeColumn = QStringLiteral("EMPENHO_RECEBER_FE_FRETE"),
     .descriptionColumn = QStringLiteral("DESC_EMPENHO_REC_FE_FRETE"),
     .exit = LookupExit::A,
     .table = QStringLiteral("VORDA_GER.EMPENHO"),
     .column = QStringLiteral("DESCRICAO"),
     .keyColumn = QStringLiteral("CODIGO_EMPENHO"),
     .searchSql = QStringLiteral("select /*PRG#4512*/ codigo_empenho \"Código\", descricao \"Descrição\" "
                                 "from VORDA_ger.empenho where ativo = 1 and tipo_empenho_financeiro = 1 "),
     .resultField = 1,
     .defaultOperator = 1,
     .defaultField = 2},
    {.name = QStringLiteral("edtObjetoCustoReceber"),
     .codeColumn = QStringLiteral("OBJETO_CUSTO_RECEBER_FRETE"),
     .descriptionColumn = QStringLiteral("DESC_OBJETO_CUSTO_REC_FRETE"),
     .exit = LookupExit::A,
     .table = QStringLiteral("VORDA_GER.OBJETO_CUSTO"),
     .column = QStringLiteral("DESCRICAO"),
     .keyColumn = QStringLiteral("CODIGO_OBJETO_CUSTO"),
     .searchSql = QStringLiteral("select /*PRG#4512*/ codigo_objeto_custo \"Código\", descricao "
                                 "\"Descrição\" from VORDA_ger.objeto_custo where ativo = 1 "),
     .resultField = 1,
     .defaultOperator = 1,
     .defaultField = 2},
    {.name = QStringLiteral("edtEspCobrancaFrete"),
     .codeColumn = QStringLiteral("ESPECIE_COBRANCA_FRETE"),
     .descriptionColumn = QStringLiteral("DESC_ESPECIE_COBRANCA_FRETE"),
     .exit = LookupExit::A,
     .table = QStringLiteral("VORDA_FIN.ESPECIE_COBRANCA"),
     .column = QStringLiteral("DESCRICAO"),
     .keyColumn = QStringLiteral("ID_ESPECIE_COBRANCA"),
     .searchSql = QStringLiteral("select /*PRG#4512*/ id_especie_cobranca \"Código\", descricao "
                                 "\"Descrição\" from VORDA_FIN.ESPECIE_COBRANCA "),
     .resultField = 1,
     .defaultOperator = 1,
     .defaultField = 2},
    {.name = QStringLiteral("edtAgenteReceberFrete"),
     .codeColumn = QStringLiteral("CODIGO_AGENTE_RECEBER_FRETE"),
     .descriptionColumn = QStringLiteral("NOME_AGENTE_RECEBER_FRETE"),
     .exit = LookupExit::C,
     .table = QStringLiteral("VORDA_FIN.REPRESENTANTE"),
     .column = QStringLiteral("RAZAO_SOCIAL"),
     .keyColumn = QStringLiteral("CODIGO_REPRESENTANTE"),
     .message = QStringLiteral("Atenção! Esse Agente (Guia Frete) encontra-se inativado no Sistema. "
                               "Verificar o Cadastro de Entidades! "),
     .searchSql = QStringLiteral(
         "select /*PRG#4512*/ R.codigo_representante \"Código\", R.razao_social \"Descrição\" from "
         "VORDA_FIN.REPRESENTANTE R, vorda_ven.v_entidade e where R.id_entidade = e.id_entidade "),
     .resultField = 1,
     .defaultOperator = 1,
     .defaultField = 2},
    {.name = QStringLiteral("edtEspTituloFrete"),
     .codeColumn = QStringLiteral("SEQUENCIAL_ESPECIE_TIT_FRETE"),
     .descriptionColumn = QStringLiteral("DESC_ESPECIE_COB_TIT_FRETE"),
     .exit = LookupExit::A,
     .table = QStringLiteral("VORDA_FIN.ESPECIE_TITULO"),
     .column = QStringLiteral("DESCRICAO"),
     .keyColumn = QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"),
     .searchSql = QStringLiteral("select /*PRG#4512*/ sequencial_especie_titulo \"Código\", descricao "
                                 "\"Descrição\", codigo_especie \"Espécie\" from VORDA_FIN.ESPECIE_TITULO "),
     .resultField = 1,
     .defaultOperator = 1,
     .defaultField = 2},
    {.name = QStringLiteral("edtCategoriaFreteSaida"),
     .codeColumn = QStringLiteral("CATEGORIA_FRETE_SAIDA"),
     .descriptionColumn = QStringLiteral("DESC_CATEGORIA_FRETE_SAIDA"),
     .exit = LookupExit::A,
     .table = QStringLiteral("VORDA_VEN.CATEGORIA_PEDIDO"),
     .column = QStringLiteral("DESCRICAO"),
     .keyColumn = QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"),
     .condition = QStringLiteral("ativa = 1"),
     .searchSql = QStringLiteral("SELECT /*PRG#4512*/ c.sequencial_categoria_pedido \"Código\", c.descricao "
                                 "\"Categoria\" FROM vorda_ven.categoria_pedido c where c.ativa = 1"),
     .resultField = 1,
     .defaultOperator = 2,
     .defaultField = 2},
    {.name = QStringLiteral("edtEmitente"),
     .codeColumn = QStringLiteral("CODIGO_EMITENTE"),
     .descriptionColumn = QStringLiteral("RAZAO_EMITENTE"),
     .exit = LookupExit::D,
     .table = QStringLiteral("VORDA_VEN.ENTIDADE E, VORDA_VEN.TRANSPORTADORA TR"),
     .column = QStringLiteral("E.NOME"),
     .keyColumn = QStringLiteral("E.CODIGO_ENTIDADE"),
     .condition = QStringLiteral("E.ID_ENTIDADE = TR.ID_ENTIDADE AND TR.GERAR_CONHECIMENTO_TRANSPORTE = 1"),
     .message = QStringLiteral("Atenção! Esse Emitente (Guia Frete) encontra-se inativado no Sistema. "
                               "Verificar o Cadastro de Entidades! "),
     .searchSql = QStringLiteral(
         "SELECT /*PRG# 4512*/ E.CODIGO_ENTIDADE \"Código\",          E.NOME \"Razão Social\",               "
         "              E.CPF_CNPJ \"CNPJ\",                                 E.FANTASIA \"Nome Fantasia\"    "
         "                FROM VORDA_VEN.V_ENTIDADE E                              ,VORDA_VEN.TRANSPORTADORA "
         "TR                  WHERE E.ID_ENTIDADE = TR.ID_ENTIDADE                 AND "
         "TR.GERAR_CONHECIMENTO_TRANSPORTE = 1         ORDER BY E.NOME ASC                               "),
     .resultField = 1,
     .defaultOperator = 3,
     .defaultField = 2,
     .customExit = issuerExit},
    {.name = QStringLiteral("edtInstrucaoCobranca"),
     .codeColumn = QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"),
     .descriptionColumn = QStringLiteral("DESC_INSTRUCAO_COBRANCA"),
     .exit = LookupExit::D,
     .table = QStringLiteral("VORDA_FIN.INSTRUCAO_COBRANCA"),
     .column = QStringLiteral("DESCRICAO"),
     .keyColumn = QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"),
     .condition = QStringLiteral("CAMPO_MODIFICACAO = 'D'"),
     .message = QStringLiteral("Instrução de Cobrança inválida ou não cadastrada."),
     .messageKind = host::MessageKind::Warning,
     .searchSql = QStringLiteral(
         "select codigo_instrucao_cobranca \"Código\", descricao \"Descrição\"   from "
         "vorda_fin.instrucao_cobranca   where tipo_complemento = 'D'    and campo_modificacao = 'D'    and "
         "atualiza_titulo = 1  order by codigo_instrucao_cobranca DESC"),
     .resultField = 1,
     .defaultOperator = 3,
     .defaultField = 2,
     .customSearch = searchKeepingFocus,
     .customExit = collectionInstructionExit},
    {.name = QStringLiteral("edtCfopFreteDe"),
     .codeColumn = QStringLiteral("CFOP_FRETE_DE"),
     .descriptionColumn = QStringLiteral("DESC_NATUREZA_DE"),
     .exit = LookupExit::A,
     .table = QStringLiteral("VORDA_MAT.natureza_operacao"),
     .column = QStringLiteral("nome"),
     .keyColumn = QStringLiteral("codigo_natureza_operacao"),
     .searchSql = QStringLiteral("select codigo_natureza_operacao \"Código\", nome \"Natureza Operação\"   "
                                 "from vorda_mat.natureza_operacao  ORDER BY nome"),
     .resultField = 1,
     .defaultOperator = 1,
     .defaultField = 2},
    {.name = QStringLiteral("edtCfopFreteFe"),
     .codeColumn = QStringLiteral("CFOP_FRETE_FE"),
     .descriptionColumn = QStringLiteral("DESC_NATUREZA_FE"),
     .exit = LookupExit::A,
     .table = QStringLiteral("VORDA_MAT.natureza_operacao"),
     .column = QStringLiteral("nome"),
     .keyColumn = QStringLiteral("codigo_natureza_operacao"),
     .searchSql = QStringLiteral("select codigo_natureza_operacao \"Código\", nome \"Natureza Operação\"   "
                                 "from vorda_mat.natureza_operacao  ORDER BY nome"),
     .resultField = 1,
     .defaultOperator = 1,
     .defaultField = 2},
    {.name = QStringLiteral("edtCfopNotaFreteDe"),
     .codeColumn = QStringLiteral("CFOP_NOTA_FRETE_DE"),
     .descriptionColumn = QStringLiteral("DESC_NATUREZA_DE_N"),
     .exit = LookupExit::A,
     .table = QStringLiteral("VORDA_MAT.natureza_operacao"),
     .column = QStringLiteral("nome"),
     .keyColumn = QStringLiteral("codigo_natureza_operacao"),
     .searchSql = QStringLiteral("select codigo_natureza_operacao \"Código\", nome \"Natureza Operação\"   "
                                 "from vorda_mat.natureza_operacao  ORDER BY nome"),
     .resultField = 1,
     .defaultOperator = 1,
     .defaultField = 2},
    {.name = QStringLiteral("edtCfopNotaFreteFe"),
     .codeColumn = QStringLiteral("CFOP_NOTA_FRETE_FE"),
     .descriptionColumn = QStringLiteral("DESC_NATUREZA_FE_N"),
     .exit = LookupExit::A,
     .table = QStringLiteral("VORDA_MAT.natureza_operacao"),
     .column = QStringLiteral("nome"),
     .keyColumn = QStringLiteral("codigo_natureza_operacao"),
     .searchSql = QStringLiteral("select codigo_natureza_operacao \"Código\", nome \"Natureza Operação\"   "
                                 "from vorda_mat.natureza_operacao  ORDER BY nome"),
     .resultField = 1,
     .defaultOperator = 1,
     .defaultField = 2},
    {.name = QStringLiteral("edtCategoriaViagem"),
     .codeColumn = QStringLiteral("CODIGO_CATEGORIA_VIAGEM"),
     .descriptionColumn = QStringLiteral("DESC_CATEGORIA_VIAGEM"),
     .exit = LookupExit::A,
     .table = QStringLiteral("VORDA_FRO.CATEGORIA_VIAGEM"),
     .column = QStringLiteral("DESCRICAO"),
     .keyColumn = QStringLiteral("CODIGO"),
     .key = framework::CodeLookupSettings::Key::Text,
     .searchSql = QStringLiteral(
         "SELECT /*PRG#4512*/ codigo \"Código\", descricao \"Categoria\" FROM vorda_fro.categoria_viagem"),
     .resultField = 1,
     .defaultOperator = 2,
     .defaultField = 2},
    {.name = QStringLiteral("edtDespesaMonitoramento"),
     .codeColumn = QStringLiteral("CODIGO_DESPESA"),
     .descriptionColumn = QStringLiteral("DESCRICAO_DESPESA"),
     .exit = LookupExit::D,
     .table = QStringLiteral("VORDA_FRO.TIPO_DESPESA"),
     .column = QStringLiteral("DESCRICAO"),
     .keyColumn = QStringLiteral("CODIGO_DESPESA"),
     .searchSql = QStringLiteral("SELECT /*PRG#4512*/ codigo_despesa \"Código\", descricao \"Descrição\" "
                                 "FROM vorda_fro.tipo_despesa"),
     .resultField = 1,
     .defaultOperator = 2,
     .defaultField = 2,
     .customExit = monitoringExpenseExit},
    {.name = QStringLiteral("edtDespesaDescarga"),
     .codeColumn = QStringLiteral("CODIGO_DESPESA_DESCARGA"),
     .descriptionColumn = QStringLiteral("DESCRICAO_DESPESA_DESCARGA"),
     .exit = LookupExit::D,
     .message = QStringLiteral("Tipo Despesa inválido ou não cadastrado."),
     .searchSql = QStringLiteral(
         "SELECT codigo_despesa \"Código\",        descricao \"Descrição\"      FROM vorda_fro.tipo_despesa  "
         "  WHERE tipo_despesa = 'C'     ORDER BY codigo_despesa         "),
     .resultField = 1,
     .defaultOperator = 2,
     .defaultField = 2,
     .customExit = unloadingExpenseExit},
    {.name = QStringLiteral("edtDespesaTaxaEntrega"),
     .codeColumn = QStringLiteral("CODIGO_DESPESA_TAXA_ENTREGA"),
     .descriptionColumn = QStringLiteral("DESCRICAO_DESPESA_TAXA_ENTREGA"),
     .exit = LookupExit::D,
     .message = QStringLiteral("Tipo Despesa Taxa Entrega inválido ou não cadastrado."),
     .searchSql = QStringLiteral(
         "SELECT codigo_despesa \"Código\",        descricao \"Descrição\"      FROM vorda_fro.tipo_despesa  "
         "  WHERE tipo_despesa = 'C'     ORDER BY codigo_despesa         "),
     .resultField = 1,
     .defaultOperator = 2,
     .defaultField = 2,
     .customExit = deliveryFeeExpenseExit},
    {.name = QStringLiteral("edtAutoTextoEmail"),
     .codeColumn = QStringLiteral("ID_AUTO_TEXTO_LOGISTICA"),
     .descriptionColumn = QStringLiteral("DESC_AUTO_TEXTO_EMAIL"),
     .exit = LookupExit::D,
     .searchSql = QStringLiteral(
         "SELECT /*PRG #4087*/ ATXT.ID_AUTO_TEXTO \"Código\",        ATXT.NOME  \"Descrição\",               "
         "            ATXT.ASSUNTO \"Assunto\"                       FROM VORDA.AUTO_TEXTO ATXT              "
         "         WHERE ATXT.ID_PROCESSO_NOTIFICACAO = 5            ORDER BY ATXT.ID_AUTO_TEXTO ASC         "
         "         "),
     .resultField = 1,
     .defaultOperator = 1,
     .defaultField = 2,
     .searchNeedsButton = true,
     .customExit = autoTextExit},
    {.name = QStringLiteral("edtCategoriaEntradaFrete"),
     .codeColumn = QStringLiteral("CATEGORIA_ENTRADA_FRETE"),
     .descriptionColumn = QStringLiteral("DESCRICAO_CATEGORIA_FRETE"),
     .exit = LookupExit::D,
     .searchSql =
         QStringLiteral("SELECT Sequencial_Categoria_Entrada \"Código\"   ,   Descricao \"Descrição\"   FROM "
                        "vorda_mat.Categoria_Nota_Entrada  WHERE ativa = 1  ORDER BY Descricao"),
     .resultField = 1,
     .defaultOperator = 2,
     .defaultField = 2,
     .customExit = entryCategoryExit},
    {.name = QStringLiteral("edtTipoDespesaComplemento"),
     .codeColumn = QStringLiteral("CODIGO_DESPESA_FRETE"),
     .descriptionColumn = QStringLiteral("DESCRICAO_DESPESA_FRETE"),
     .exit = LookupExit::D,
     .searchSql = QStringLiteral("SELECT codigo_despesa \"Código\",        descricao \"Descrição\"      FROM "
                                 "vorda_fro.tipo_despesa   ORDER BY codigo_despesa         "),
     .resultField = 1,
     .defaultOperator = 2,
     .defaultField = 2,
     .customExit = complementExpenseExit},
};

} // namespace

// The span refers to the static table without copying it, so it and references to its entries stay
// valid while the program runs. Its length comes from the array, so a new entry needs no count to
// be updated. Do not call this from a static initialiser in another source file: the order of
// initialisation between files is not fixed, and the table might not be built yet.
std::span<const CodeLookupSettings> lookups() {
    return kLookups;
}

} // namespace editor::frete
