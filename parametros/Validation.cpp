/*
 * Checks the parameters record before it is posted and rebuilds the internal keys from the codes a
 * person sees. MainTableBeforePost runs the stages in a fixed order, and each validation stage
 * hands one Steps object, wrapping the shared ValidationContext, to a list of small step
 * functions. A step may correct the record, let it pass, or show a message and end the save
 * through framework::Abort, after which no later step runs. The editor is optional: the steps also
 * run without a screen, in which case its data sets are missing and the unified chart of accounts
 * counts as off. Numbers are read through readNumber, whose treatment of null and of unreadable
 * text shapes most of the conditions.
 */
#include "Validation.h"

#include "ConsistencyChecks.h"
#include "ScheduledJobs.h"
#include "db/Query.h"
#include "db/Values.h"
#include "framework/Abort.h"
#include "host/Clock.h"
#include "host/MessageService.h"
#include "host/SharedRoutines.h"

#include <QLocale>
#include <cmath>

namespace parametros {

using host::MessageKind;

// Null and blank text read as 0; only a value that cannot be read as a number gives no result.
// Callers that must tell "not set" from zero have to test for null first.
std::optional<double> readNumber(const QVariant& value) {
    if (value.isNull())
        return 0.0;
    // Values that are not text are converted by QVariant itself; the locale matters only for text.
    if (value.metaType().id() != QMetaType::QString) {
        bool ok = false;
        const double d = value.toDouble(&ok);
        return ok ? std::optional<double>(d) : std::nullopt;
    }
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return 0.0;
    bool ok = false;
    // The default locale goes first and the C locale second. With a decimal comma, "1,5" reads as
    // 1.5, but "1.234" is taken as 1234 with a grouping point before the C reading gets its turn.
    double d = QLocale().toDouble(text, &ok);
    if (!ok)
        d = QLocale::c().toDouble(text, &ok);
    // The parser accepts words such as "inf" and "nan" as numbers; the finiteness test turns them
    // away.
    return ok && std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
}

// True when at least one configuration row selects METODO_M. The query has no company filter, so
// the answer is the same for whichever company is being saved.
bool Fn_CalculoFaturamentoMetodoM(db::Connection& connection) {
    db::Query q(connection);
    q.add(QStringLiteral("select calculo_faturamento               "));
    q.add(QStringLiteral("  from vorda.config_vorda t              "));
    q.add(QStringLiteral("  where calculo_faturamento = 'METODO_M' "));
    q.open();
    return !q.isEmpty();
}

namespace {

// A kind outside the three cases, such as the Plain one used by registrationType, gets an empty
// title.
QString titleOf(MessageKind kind) {
    switch (kind) {
    case MessageKind::Error:
        return QStringLiteral("Erro");
    case MessageKind::Warning:
        return QStringLiteral("Aviso");
    case MessageKind::Information:
        return QStringLiteral("Informação");
    default:
        return {};
    }
}

// The record, the editor and the way a step ends, as every step reads them.
class Steps {
public:
    // Keeps references only, so the context, its record and its connection must outlive the
    // object; run builds one for each stage.
    explicit Steps(ValidationContext& ctx) : m_ctx(ctx), r(ctx.record), conn(ctx.connection) {}

    QVariant v(const QString& c) const { return r.value(c); }
    // The three emptiness tests differ: isNull asks about the stored null, isEmpty about a text of
    // no characters, and isBlank also accepts spaces. A value of one space is blank but not empty.
    bool isNull(const QString& c) const { return r.value(c).isNull(); }
    bool isEmpty(const QString& c) const { return r.asString(c).isEmpty(); }
    bool isBlank(const QString& c) const { return r.asString(c).trimmed().isEmpty(); }
    QString text(const QString& c) const { return r.asString(c); }
    // The numeric reading; a text that is not a number gives no value.
    std::optional<double> number(const QString& c) const { return readNumber(r.value(c)); }
    // An unreadable text becomes NaN, which makes every ==, < and > comparison false. The tests
    // below therefore all fail on it: such a value is neither one, zero nor positive.
    double num(const QString& c) const { return number(c).value_or(std::nan("")); }
    bool is(const QString& c, double x) const { return num(c) == x; }
    bool isOne(const QString& c) const { return is(c, 1); }
    // Also true for a null, because readNumber gives 0 for it. A switch that was never set thus
    // counts as off wherever a step asks isZero.
    bool isZero(const QString& c) const { return is(c, 0); }
    bool positive(const QString& c) const { return num(c) > 0; }

    void set(const QString& c, const QVariant& value) { r.setValue(c, value); }
    void clear(const QString& c) { r.clearValue(c); }
    void zeroWhenNull(const QString& c) {
        if (isNull(c))
            set(c, 0);
    }

    // Null when the save does not come from the screen; each use has to allow for that.
    EditorAccess* editor() const { return m_ctx.editor; }
    // Without an editor the answer is 0, so the steps that require 1 are skipped and
    // costObjectWithoutUnifiedChart applies.
    int plano() const { return editor() ? editor()->planoContasUnificado() : 0; }
    // Gives null both without an editor and when the editor has no set of that name; callers treat
    // the two alike.
    db::RecordSet* editorSet(const QString& name) const {
        return editor() ? editor()->recordSet(name) : nullptr;
    }

    // Does nothing without an editor or a column name, which lets the callers below pass an empty
    // name when no control is to be focused.
    void focus(const QString& column) const {
        if (editor() && !column.isEmpty())
            editor()->focusColumn(column);
    }
    // The focus moves first because Abort never returns. Code after a call to stop, or to the
    // helpers built on it, may rely on the condition that led there being false.
    [[noreturn]] void stop(const QString& focusColumn = {}) const {
        focus(focusColumn);
        framework::Abort();
    }
    // The message is shown before the focus moves, so the user reads the reason and then lands on
    // the control.
    [[noreturn]] void fail(MessageKind kind, const QString& message, const QString& focusColumn = {}) const {
        host::showMessage(kind, titleOf(kind), message, host::MessageButtons::Ok);
        stop(focusColumn);
    }
    [[noreturn]] void error(const QString& message, const QString& focusColumn = {}) const {
        fail(MessageKind::Error, message, focusColumn);
    }
    [[noreturn]] void warning(const QString& message, const QString& focusColumn = {}) const {
        fail(MessageKind::Warning, message, focusColumn);
    }
    // The user is already at the control: the save stops without repeating the warning.
    [[noreturn]] void warningUnlessFocused(const QString& message, const QString& column) const {
        if (editor() && editor()->columnHasFocus(column))
            framework::Abort();
        warning(message, column);
    }

    // The condition is last and optional here, while RetornaDescricao takes it before the key;
    // calling the host routine directly means swapping the two.
    QVariant lookup(const QString& table, const QString& returned, const QString& keyColumn,
                    const QVariant& key, const QString& condition = {}) const {
        return host::RetornaDescricao(conn, table, returned, keyColumn, condition, key);
    }
    // Goes through qint64 so that the code appears as a plain whole number in the SQL condition
    // that defaultReceptionStore builds as text.
    QString companyText() const { return QString::number(qint64(num(QStringLiteral("CODIGO_EMPRESA")))); }

    ValidationContext& m_ctx;
    db::RecordSet& r;
    db::Connection& conn;
};

// Shared by the two steps that check this group of fields, one for completeness and one for the
// cost object.
const QString kSt16 = QStringLiteral("Se algum campo da aba ICMS, Parâmetros para Pagamentos da Guia de "
                                     "ICMS-ST Antecipado estiver preenchido, "
                                     "os demais também deverão conter valores! ");

// ---- stage 1 --------------------------------------------------------------------------------------

void romaneioDateLimit(Steps& s) {
    // The number of days is tested with positive, so an empty field, 0, a negative number and an
    // unreadable text all stop the save, but only while the limit is switched on.
    if (s.isOne(QStringLiteral("LIMITA_DATA_ROMANEIO")) && !s.positive(QStringLiteral("DIAS_DATA_ROMANEIO")))
        s.error(QStringLiteral(
            "Verifique! a Quantidade de Dias para Limitar a Data do Romaneio deve ser maior que 0"));
}

// Replaces nulls only, so an hour already chosen is kept. It runs in the first stage, which puts
// the numbers in the record before the job stages start.
void jobHoursDefault(Steps& s) {
    s.zeroWhenNull(QStringLiteral("HR_EXECUCAO_MAIOR_ACUMULO"));
    s.zeroWhenNull(QStringLiteral("HORA_BLOQUEIO_INATIVIDADE"));
}

// The standard routine is filled in only where none was chosen; one that is already set is left
// alone.
void defaultBlockingRoutine(Steps& s) {
    if (s.isOne(QStringLiteral("PROCESSA_BLOQUEIO_AUTOMATICO")) &&
        s.isNull(QStringLiteral("ROTINA_BLOQUEIO_INADIMPLENCIA")))
        s.set(QStringLiteral("ROTINA_BLOQUEIO_INADIMPLENCIA"),
              QStringLiteral("VORDA_FIN.PKG_CLIENTE.BLOQUEIO_INADIMPLENCIA"));
}

// An empty series is allowed, and a text that is not a number is refused like one out of range.
void ruralProducerSeries(Steps& s) {
    const auto check = [&](const QString& column, const QString& message) {
        if (s.isEmpty(column))
            return;
        const auto n = s.number(column);
        // Both limits belong to the range: 920 and 969 pass, 919 and 970 stop the save.
        if (!n || *n < 920 || *n > 969)
            s.error(message);
    };
    check(QStringLiteral("SERIE_NFE_ENT_PRODUTOR_RURAL"),
          QStringLiteral(
              "Série de NF-e Entrada Produtor Rural fora do intervalo permitido (920 a 969)! Por favor, "
              "verifique!"));
    check(QStringLiteral("SERIE_NFE_SAI_PRODUTOR_RURAL"),
          QStringLiteral(
              "Série de NF-e Saída Produtor Rural fora do intervalo permitido (920 a 969)! Por favor, "
              "verifique!"));
}

// Tests for null only, so a 0 typed into either field counts as filled.
void inactivityBlockingFields(Steps& s) {
    if (!s.isOne(QStringLiteral("PROCESSA_BLOQUEIO_INATIVIDADE")))
        return;
    if (s.isNull(QStringLiteral("QUANTIDADE_DIAS_DESBLOQUEADO")))
        s.error(QStringLiteral("Por Favor preencha o campo \" Desbloqueado a mais de \" na aba Bloqueio / "
                               "Desbloqueio Cliente"));
    if (s.isNull(QStringLiteral("ULTIMA_COMPRA_REALIZADA")))
        s.error(QStringLiteral(
            "Por Favor preencha o campo \" Ultima Compra Realizada a mais de \" na aba Bloqueio "
            "/ Desbloqueio Cliente"));
}

// No switch guards these two fields: every save needs them.
void invoiceCancellation(Steps& s) {
    if (s.isNull(QStringLiteral("CODIGO_BAIXA_CANCELAMENTO_NOTA")))
        s.error(QStringLiteral(
            "É necessário informar o \"Tipo Baixa\", aba Faturamento / Cancelamento Nota. Verifique!"));
    if (s.isNull(QStringLiteral("CODIGO_INSTRUCAO_CANCELAMENTO")))
        s.error(QStringLiteral(
            "É necessário informar a \"Instrução\", aba Faturamento / Cancelamento Nota. Verifique!"));
}

void finalConsumerMarkers(Steps& s) {
    const QString memo = s.editor() ? s.editor()->dadosAdicionaisDanfe() : QString();
    // One is added so that 0 means the marker is absent. With the opening marker at index 10 and
    // no closing one, p1 is 11 and p2 is 0, so the single test p2 < p1 covers both a missing and a
    // misplaced closing marker.
    const qsizetype p1 = memo.indexOf(QStringLiteral("<inicio_trecho_consumidor_final>")) + 1;
    const qsizetype p2 = memo.indexOf(QStringLiteral("<final_trecho_consumidor_final>")) + 1;
    // A closing marker on its own passes, since p1 is 0. The same holds without an editor, where
    // the memo is empty.
    if (p1 > 0 && p2 < p1)
        s.warning(
            QStringLiteral("Atenção: Verifique nos Dados Adicionais DANFE, o trecho de observação para "
                           "consumidor final.\r\nA variável <inicio_trecho_consumidor_final> deve estar "
                           "posicionada ANTES da variável <final_trecho_consumidor_final> "));
}

// Something that is not used cannot be required, so the second switch of each pair follows the
// first down to 0. A null first switch counts as off as well.
void receptionLotAndValidity(Steps& s) {
    if (s.isZero(QStringLiteral("UTILIZA_NUMERO_LOTE_RECEPCAO")))
        s.set(QStringLiteral("OBRIGA_NUMERO_LOTE_RECEPCAO"), 0);
    if (s.isZero(QStringLiteral("UTILIZA_DATA_VALIDADE_RECEPCAO")))
        s.set(QStringLiteral("OBRIGA_DATA_VALIDADE_RECEPCAO"), 0);
}

void orderCategories(Steps& s) {
    for (const QString& column :
         {QStringLiteral("CATEGORIA_FRETE_SAIDA"), QStringLiteral("CATEGORIA_TRANSFERENCIA")}) {
        const int f = s.r.requireField(column);
        // Null is compared separately, so that a change between null and a value with the same
        // text is still noticed.
        const bool changed = db::valueToText(s.r.value(f)) != db::valueToText(s.r.oldValue(f)) ||
                             s.r.value(f).isNull() != s.r.oldValue(f).isNull();
        // An existing record whose category was not touched is not checked again; a category
        // deactivated later does not keep the other settings from being saved.
        if (!s.m_ctx.isNew() && !changed)
            continue;
        // The step itself shows no message; it only moves the focus, where there is an editor, and
        // ends the save.
        if (!host::CategoriaPedidoAtiva(s.conn, s.num(column))) {
            if (s.editor())
                s.editor()->focusColumnInPlace(column);
            framework::Abort();
        }
    }
}

// The name comes from the editor and not from a query; without one the column receives an empty
// text.
void companyName(Steps& s) {
    s.set(QStringLiteral("RAZAO_SOCIAL"), s.editor() ? s.editor()->companyName() : QString());
}

// The key is always rebuilt from the code shown beside it, so the code wins over whatever the key
// column holds. This is why applySettings refreshes the codes after an import: a stale
// CODIGO_SITUACAO would put the former key back over the imported one.
void customerSituationKeys(Steps& s) {
    static const std::pair<const char*, const char*> keys[] = {
        {"CODIGO_SITUACAO", "SITUACAO_CLIENTE_AUTO_BLOQUEIO"},
        {"CODIGO_SITUACAO_DESBLOQUEIO", "SITUACAO_CLIENTE_DESBLOQUEADO"},
        {"CODIGO_SITUACAO_INATIVO", "SITUACAO_CLIENTE_INATIVO"},
        {"COD_SIT_CLI_PRECAD", "SITUACAO_CLIENTE_PRECADASTRADO"},
    };
    for (const auto& [code, key] : keys) {
        const QString codeColumn = QString::fromLatin1(code);
        const QString keyColumn = QString::fromLatin1(key);
        // An empty code means no situation was chosen, and the key is cleared with it so that the
        // old choice does not survive.
        if (s.isNull(codeColumn)) {
            s.clear(keyColumn);
            continue;
        }
        s.set(keyColumn, s.lookup(QStringLiteral("vorda_fin.situacao_cliente"),
                                  QStringLiteral("sequencial_situacao_cliente"),
                                  QStringLiteral("codigo_situacao"), s.v(codeColumn)));
    }
}

// Works out the column from whether the company has rows in the editor's permission query; the
// value the record held before is not consulted.
void agentTypeVisibility(Steps& s) {
    bool any = false;
    if (db::RecordSet* q = s.editorSet(QStringLiteral("Q_Permissao_Agente"))) {
        // Closed and opened again so that the rows belong to this record's company and are read at
        // the time of the save.
        q->close();
        q->setParam(QStringLiteral("id_parametro"), s.num(QStringLiteral("CODIGO_EMPRESA")));
        q->open();
        any = !q->isEmpty();
    }
    // Written in either case; without an editor the result is 0.
    s.set(QStringLiteral("VISUALIZAR_TIPO_AGENTE"), any ? 1 : 0);
}

// Each of these keys is replaced by the lookup of its code on every save, so writing to the key
// columns elsewhere has no lasting effect unless the code changes as well.
void titleSpeciesAndAccountKeys(Steps& s) {
    const QString especie = QStringLiteral("VORDA_FIN.ESPECIE_TITULO");
    const QString codigo = QStringLiteral("CODIGO_ESPECIE");
    const QString sequencial = QStringLiteral("SEQUENCIAL_ESPECIE_TITULO");
    s.set(QStringLiteral("ESPECIE_TITULO_ICMS"), s.lookup(especie, sequencial, codigo, s.text(codigo)));
    s.set(QStringLiteral("ESPECIE_TITULO_ICMSST_ANT"),
          s.lookup(especie, sequencial, codigo, s.text(QStringLiteral("CODIGO_ESPECIE_ANT"))));
    // Account numbers repeat per company: only the record's company or the companies it is a branch of.
    s.set(QStringLiteral("CONTA_CONTABIL_ICMSST_ANT"),
          s.lookup(QStringLiteral("vorda_fis.conta_contabil"), QStringLiteral("CODIGO_CONTA_CONTABIL"),
                   QStringLiteral("CONTA"), s.text(QStringLiteral("CONTA")),
                   contaDaEmpresaCondition(s.num(QStringLiteral("CODIGO_EMPRESA")))));
    s.set(QStringLiteral("ESPECIE_TITULO_MEIA_NOTA"),
          s.lookup(especie, sequencial, codigo, s.text(QStringLiteral("CODIGO_ESPECIE_MEIA_NOTA"))));
}

// Stops only when the switch is on and the settlement type is null, and puts the focus on the
// field to be filled.
void titleAbatementOnReturns(Steps& s) {
    if (s.isOne(QStringLiteral("ABATIMENTO_TITULO_DEVOLUCAO")) &&
        s.isNull(QStringLiteral("CODIGO_BAIXA_DEVOLUCAO")))
        s.error(QStringLiteral(
                    "Se utiliza Abatimento de Título na Devolução, é necessário informar o Tipo de Baixa!"),
                QStringLiteral("CODIGO_BAIXA_DEVOLUCAO"));
}

void icmsStAllOrNothing(Steps& s) {
    const QString empresa = QStringLiteral("EMPRESA_LOCAL_ICMSST_ANT");
    const QString conta = QStringLiteral("CONTA");
    const QString especie = QStringLiteral("CODIGO_ESPECIE_ANT");
    // A group counts as started when the company or the account is above zero or the species has
    // text. Company 1 with no account is started and incomplete, so it stops; a company of 0 with
    // nothing else is not started and passes.
    const bool any = s.positive(empresa) || s.positive(conta) || !s.isEmpty(especie);
    // Completeness is a weaker test on the two numbers: they only have to be other than null.
    const bool all = !s.isNull(empresa) && !s.isNull(conta) && !s.isEmpty(especie);
    if (any && !all)
        s.error(kSt16);
}

// The counterpart of icmsStCostObject for installations without the unified chart: the cost object
// is then required as soon as an account is given.
void costObjectWithoutUnifiedChart(Steps& s) {
    if (s.plano() == 0 && !s.isNull(QStringLiteral("CONTA")) &&
        s.isNull(QStringLiteral("OBJETO_CUSTO_ICMSST_ANT")))
        s.error(kSt16);
}

// Finds out whether the cost object is linked to the account. The first line must already end in a
// WHERE with a condition, because the lines added here start with AND.
bool costObjectAllowed(Steps& s, const QString& firstLine, const QVariant& conta, const QVariant& objeto) {
    db::Query q(s.conn);
    q.add(firstLine);
    q.add(QStringLiteral("   AND EXISTS (SELECT 1 FROM vorda_fis.conta_contabil_objeto_custo co WHERE "
                         "co.codigo_objeto_custo = o.codigo_objeto_custo "));
    q.add(QStringLiteral("                  AND co.codigo_conta_contabil = :codigo_conta_contabil)"));
    q.add(QStringLiteral("   AND O.codigo_objeto_custo = :codigo_objeto_custo"));
    // Null and unreadable values are bound as 0, so an empty cost object is looked up as object 0
    // and not as a null.
    q.setParam(QStringLiteral("codigo_conta_contabil"), readNumber(conta).value_or(0));
    q.setParam(QStringLiteral("codigo_objeto_custo"), readNumber(objeto).value_or(0));
    q.open();
    return !q.isEmpty();
}

// Gives 0 when the account set has no row, so an unknown account asks for neither a cost centre
// nor a cost object.
double accountColumn(const db::RecordSet& account, const QString& column) {
    return account.isEmpty() ? 0 : readNumber(account.value(column)).value_or(0);
}

void icmsStCostObject(Steps& s) {
    db::RecordSet* ant = s.editorSet(QStringLiteral("Q_ContaContabilAnt"));
    // Skipped unless the editor's account query exists and is open and the unified chart is in
    // use; the answers below come from that query's current row.
    if (!ant || !ant->isOpen() || s.plano() != 1)
        return;
    const bool conta = !s.isNull(QStringLiteral("CONTA"));
    // First the presence of the cost object, required when the account works with cost centres.
    if (accountColumn(*ant, QStringLiteral("possui_centro_custo")) == 1 && conta &&
        s.isNull(QStringLiteral("OBJETO_CUSTO_ICMSST_ANT")))
        s.error(QStringLiteral(
            "É necessário informar o Objeto de Custo da aba ICMS, Parâmetros para Pagamentos da "
            "Guia de ICMS-ST Antecipado! "));
    // Then whether it is permitted, for accounts that work with cost objects. An object that was
    // left empty goes into this query as 0.
    if (accountColumn(*ant, QStringLiteral("possui_objeto_custo")) >= 1 && conta &&
        !costObjectAllowed(
            s,
            QStringLiteral("SELECT /*PRG# 4511*/ O.CODIGO_OBJETO_CUSTO \"Objeto Custo\", O.DESCRICAO "
                           "\"Descrição\" FROM VORDA_GER.OBJETO_CUSTO O WHERE O.ATIVO = 1 "),
            ant->value(QStringLiteral("codigo_conta_contabil")),
            s.v(QStringLiteral("OBJETO_CUSTO_ICMSST_ANT"))))
        s.error(QStringLiteral(
            "Objeto de Custo da aba ICMS, Parâmetros para Pagamentos da Guia de ICMS-ST Antecipado "
            "não permitido para esta Conta Contábil! Verificar Tabela de Rateio! "));
}

// The trip category follows its code in the same way as the keys of titleSpeciesAndAccountKeys.
void tripCategoryKey(Steps& s) {
    s.set(QStringLiteral("ID_CATEGORIA_VIAGEM"),
          s.lookup(QStringLiteral("VORDA_FRO.CATEGORIA_VIAGEM"), QStringLiteral("ID_CATEGORIA_VIAGEM"),
                   QStringLiteral("CODIGO"), s.text(QStringLiteral("CODIGO_CATEGORIA_VIAGEM"))));
}

void transferExitCategory(Steps& s) {
    // An empty category is allowed.
    if (s.isNull(QStringLiteral("CATEGORIA_TRANSFERENCIA")))
        return;
    db::Query q(s.conn);
    q.add(QStringLiteral(" SELECT /*PRG #4511*/ C.SEQUENCIAL_CATEGORIA_PEDIDO \"CÓDIGO\" "));
    q.add(QStringLiteral("   FROM VORDA_VEN.CATEGORIA_PEDIDO C                        "));
    // The category must exist with operation R. Unlike orderCategories, which skips untouched
    // values, this test is repeated on every save.
    q.add(QStringLiteral("  WHERE C.OPERACAO = 'R'                                  "));
    q.add(QStringLiteral("    AND C.SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO "));
    q.setParam(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"),
               s.num(QStringLiteral("CATEGORIA_TRANSFERENCIA")));
    q.open();
    if (q.isEmpty())
        s.error(QStringLiteral("Categoria de Saída de Transferência inválida! "));
}

// The commitment must be active and also have financial type 1; failing either condition gives the
// same false as a code that does not exist.
bool activeCommitment(Steps& s, double codigo) {
    db::Query q(s.conn);
    q.add(QStringLiteral(" SELECT /*PRG #4511*/ E.CODIGO_EMPENHO "));
    q.add(QStringLiteral("   FROM VORDA_GER.EMPENHO E "));
    q.add(QStringLiteral("  WHERE E.ATIVO                   = 1 "));
    q.add(QStringLiteral("    AND E.TIPO_EMPENHO_FINANCEIRO = 1 "));
    q.add(QStringLiteral("    AND E.CODIGO_EMPENHO = :CODIGO_EMPENHO "));
    q.setParam(QStringLiteral("CODIGO_EMPENHO"), codigo);
    q.open();
    return !q.isEmpty();
}

// Here the row is fetched whatever its state and ATIVA is tested afterwards; a missing row and an
// inactive one both give false.
bool activeEntryCategory(Steps& s, double sequencial) {
    db::Query q(s.conn);
    q.add(QStringLiteral(" SELECT /*PRG #4511*/ ATIVA "));
    q.add(QStringLiteral("   FROM VORDA_MAT.CATEGORIA_NOTA_ENTRADA  "));
    q.add(QStringLiteral("  WHERE SEQUENCIAL_CATEGORIA_ENTRADA         = :SEQUENCIAL_CATEGORIA_ENTRADA "));
    q.setParam(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"), sequencial);
    q.open();
    return !q.isEmpty() && q.asInteger(QStringLiteral("ATIVA")) != 0;
}

void accountsAndEntryCategories(Steps& s) {
    // The whole step depends on the unified chart. Since plano is 0 without an editor, nothing
    // below runs in a save without a screen.
    if (s.plano() != 1)
        return;
    db::RecordSet* editorAccount = s.editorSet(QStringLiteral("Q_ContaContabil"));
    // Declared outside the block so that a set created here lives as long as the reference taken
    // from it.
    std::unique_ptr<db::RecordSet> own;
    // The editor's own account query is used when there is one; otherwise an equivalent set is
    // built from contaContabilSql.
    if (!editorAccount) {
        own = std::make_unique<db::RecordSet>(s.conn);
        own->setSql(contaContabilSql());
    }
    db::RecordSet& account = editorAccount ? *editorAccount : *own;
    // Must come before the tests on possui_objeto_custo, because the account set passed in here is
    // the one they read.
    const CostObjectState state =
        verifica_conta_contabil(s.r, account, s.num(QStringLiteral("EMPENHO_ICMS")));
    // Only an Editable result shows the cost object field; the remaining states hide it.
    if (s.editor())
        s.editor()->showCostObject(QStringLiteral("OBJETO_CUSTO_ICMS"), state == CostObjectState::Editable);
    // The same permission test as for the ICMS-ST account, this time between the ICMS account and
    // OBJETO_CUSTO_ICMS.
    if (accountColumn(account, QStringLiteral("possui_objeto_custo")) >= 1 &&
        !costObjectAllowed(
            s,
            QStringLiteral("SELECT /*PRG #4511*/ O.CODIGO_OBJETO_CUSTO \"Objeto Custo\", O.DESCRICAO "
                           "\"Descrição\" FROM VORDA_GER.OBJETO_CUSTO O WHERE O.ATIVO = 1 "),
            account.value(QStringLiteral("codigo_conta_contabil")), s.v(QStringLiteral("OBJETO_CUSTO_ICMS"))))
        s.error(QStringLiteral(
            "Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! "));

    // Selects the query that decides whether the value is valid: activeCommitment or
    // activeEntryCategory.
    enum class Kind { Commitment, EntryCategory };
    const QString freteReceber = QStringLiteral("Conta Contábil para o Titulo a Receber de Frete inválida ou "
                                                "não visível no Módulo Financeiro! É necessário "
                                                "configurá-la no cadastro de Plano de Contas! ");
    // One row for each column to check, in the order in which problems are reported. Adding a
    // column means adding a row with its kind and message.
    const struct {
        const char* column;
        Kind kind;
        QString message;
    } checks[] = {
        {"EMPENHO_ICMS", Kind::Commitment,
         QStringLiteral(
             "Conta Contábil ICMS inválida ou não visível no Módulo Financeiro! É necessário configurá-la "
             "no cadastro de Plano de Contas! ")},
        {"CATEGORIA_FRETE_VENDA", Kind::EntryCategory,
         QStringLiteral("Categoria de Entrada de venda não está ativa! ")},
        {"CATEGORIA_FRETE_TRANSFERENCIA", Kind::EntryCategory,
         QStringLiteral("Categoria de Entrada de transferência não está ativa! ")},
        {"CATEGORIA_ENTRADA", Kind::EntryCategory, QStringLiteral("Categoria de Entrada não está ativa! ")},
        {"EMPENHO_FRETE", Kind::Commitment,
         QStringLiteral(
             "Conta Contábil Frete inválida ou não visível no Módulo Financeiro! É necessário configurá-la "
             "no cadastro de Plano de Contas! ")},
        {"EMPENHO_RECEBER_DE_FRETE", Kind::Commitment, freteReceber},
        {"EMPENHO_RECEBER_FE_FRETE", Kind::Commitment, freteReceber},
    };
    for (const auto& check : checks) {
        const QString column = QString::fromLatin1(check.column);
        // Only null is skipped; a stored 0 is looked up like other codes and fails unless such a
        // row exists.
        if (s.isNull(column))
            continue;
        const auto value = s.number(column);
        // The value is tested before it is used, so a text that is not a number fails without a
        // query being run.
        const bool ok = value && (check.kind == Kind::Commitment ? activeCommitment(s, *value)
                                                                 : activeEntryCategory(s, *value));
        if (!ok)
            s.error(check.message);
    }
}

void priceTableNumbers(Steps& s) {
    ExisteInconsistenciaNumeroTabela(s.r, s.isOne(QStringLiteral("TABELA_PRECO_DESCENTRALIZADA")),
                                     s.num(QStringLiteral("CODIGO_EMPRESA")));
}

// ---- stage 2 --------------------------------------------------------------------------------------

void storageRemittance(Steps& s) {
    // The movement type is needed only while the option is on, and only null counts as missing.
    if (s.isOne(QStringLiteral("UTILIZA_REMESSA_ARMAZENAGEM")) &&
        s.isNull(QStringLiteral("TIPO_MOV_ARMAZENAGEM")))
        s.error(
            QStringLiteral("A opção Utiliza Remessa Armazenagem está preenchida! Informe o campo Tipo Mov. "
                           "Estoque corretamente ! "));
}

void stockFromImportedInvoices(Steps& s) {
    // Both fields are checked in turn, so when both are missing the user first hears about the
    // warehouse.
    if (!s.isOne(QStringLiteral("GERA_ESTOQUE_IMPORTACAO_NOTA")))
        return;
    if (s.isNull(QStringLiteral("ALMOXARIFADO_ESTOQUE_NOTA")))
        s.error(QStringLiteral(
            "É necessário informar o Almoxarifado corretamente na \"Aba Importação Nota Saída\" ! "));
    if (s.isNull(QStringLiteral("TIPO_MOVIMENTACAO_IMPORTACAO")))
        s.error(QStringLiteral(
            "É necessário informar o Tipo de Movimentação corretamente na \"Aba Importação Nota Saída\" ! "));
}

void weightLossLimit(Steps& s) {
    // Tested as text, so whatever reads as an empty string becomes 0; a limit that was typed in is
    // not touched.
    if (s.isEmpty(QStringLiteral("LIMITE_QUEBRA_PESO")))
        s.set(QStringLiteral("LIMITE_QUEBRA_PESO"), 0);
}

// Used both when the species cannot be found and when an occurrence is configured without one.
const QString kNoReversalSpecies =
    QStringLiteral("Não foi configurado a espécie de estorno do conta corrente agente "
                   "para os casos de devolução com titulo a pagar! ");

// Derives the reversal species key from its code. It has to run before payableOccurrenceSpecies,
// which judges the key written or cleared here.
void commissionReversalSpecies(Steps& s) {
    if (s.isNull(QStringLiteral("CODIGO_ESPECIE_CREDITO"))) {
        s.clear(QStringLiteral("ESPECIE_COMISSAO_CANCELAMENTO"));
        return;
    }
    const QVariant key =
        s.lookup(QStringLiteral("vorda_fin.especie_comissao"), QStringLiteral("SEQUENCIAL_ESPECIE_COMISSAO"),
                 QStringLiteral("codigo_especie"), s.v(QStringLiteral("CODIGO_ESPECIE_CREDITO")));
    // An unknown species has no key to store: the save stops here rather than on a conversion error.
    const auto n = key.isNull() ? std::nullopt : readNumber(key);
    // The blank test is needed besides the number, because readNumber turns a blank text into 0
    // and that would be stored as a key.
    if (!n || key.toString().trimmed().isEmpty())
        s.error(kNoReversalSpecies);
    s.set(QStringLiteral("ESPECIE_COMISSAO_CANCELAMENTO"), *n);
}

// Relies on commissionReversalSpecies having just settled the key: with no species code the key is
// null by now, and a configured occurrence then stops the save.
void payableOccurrenceSpecies(Steps& s) {
    if (!s.isNull(QStringLiteral("OCORRENCIA_PAGAR_CANCELAMENTO")) &&
        s.isNull(QStringLiteral("ESPECIE_COMISSAO_CANCELAMENTO")))
        s.error(kNoReversalSpecies);
}

// Finds the entity of an issuer code, joining entity and carrier through the table argument of the
// lookup. The condition admits only carriers that issue transport documents, so the code of
// another entity gives null. Also used by referencedEntitiesActive.
QVariant issuerEntity(Steps& s, const QVariant& code) {
    return s.lookup(
        QStringLiteral("VORDA_VEN.ENTIDADE E, VORDA_VEN.TRANSPORTADORA TR"), QStringLiteral("E.ID_ENTIDADE"),
        QStringLiteral("E.CODIGO_ENTIDADE"), code,
        QStringLiteral("E.ID_ENTIDADE = TR.ID_ENTIDADE AND TR.GERAR_CONHECIMENTO_TRANSPORTE = 1"));
}

void transportDocumentIssuer(Steps& s) {
    if (s.isNull(QStringLiteral("CODIGO_EMITENTE")))
        return;
    // The entity key is taken from the code on every save; a code without a matching issuer stops
    // before the key is written.
    const QVariant id = issuerEntity(s, s.v(QStringLiteral("CODIGO_EMITENTE")));
    if (id.isNull())
        s.warningUnlessFocused(QStringLiteral("ATENÇÃO! Emitente não localizado, por favor verifique!"),
                               QStringLiteral("CODIGO_EMITENTE"));
    s.set(QStringLiteral("EMITENTE_ID_ENTIDADE"), id);
}

void labelLayouts(Steps& s) {
    // Column to check and the two halves of its warning; the value goes between them, as in: O
    // "Layout Testeira" (12) da aba "Recepção de Produtos".
    const struct {
        const char* column;
        const char* prefix;
        const char* suffix;
    } rows[] = {
        {"ID_LAYOUT_TESTEIRA_RECEPCAO", "O \"Layout Testeira\" (", ") da aba \"Recepção de Produtos\""},
        {"ID_LAYOUT_TENDAL_RECEPCAO", "O \"Layout Tendal\" (", ") da aba \"Recepção de Produtos\""},
        {"LAYOUT_ETQ_CLIENTE_EXPEDICAO", "O \"Layout Etiqueta\" (", ") da aba \"Expedição\""},
    };
    for (const auto& row : rows) {
        const QString column = QString::fromLatin1(row.column);
        if (s.isNull(column))
            continue;
        const auto id = s.number(column);
        // Only a readable layout number that the host reports as active lets the loop go on; an
        // unreadable one falls through to the warning.
        if (id && host::LayoutExpAtivo(s.conn, *id) != 0)
            continue;
        s.warningUnlessFocused(QString::fromUtf8(row.prefix) + s.text(column) +
                                   QString::fromUtf8(row.suffix) +
                                   QStringLiteral(" encontra-se inativo! Por favor, verifique! "),
                               column);
    }
}

void palletWeighingLabel(Steps& s) {
    // Requires the label layout only while pallet weighing is switched on; no control is focused
    // after the warning.
    if (s.r.asInteger(QStringLiteral("ATIVAR_PESO_PALLET_EXPEDICAO")) == 1 &&
        s.isNull(QStringLiteral("ID_ETIQUETA_PESAGEM_PALLET")))
        s.warning(QStringLiteral("Ao marcar o parâmetro \"Ativar pesagem de Pallet's antes da Expedição\" é "
                                 "obrigatório informar o campo \"Layout Etiqueta Pesagem Pallet\"."));
}

void cancellationStockMovement(Steps& s) {
    // The setting is optional, so the query runs only when a movement type was chosen.
    if (s.isNull(QStringLiteral("TIPO_MOV_ESTOQUE_CANCELAMENTO")))
        return;
    db::Query q(s.conn);
    // The filters carry the rule: the type must be an entry (operation E) whose species neither
    // counts towards the cost nor overwrites it. No row means that the type does not exist or
    // breaks one of these conditions.
    q.sql() = QStringList{QStringLiteral("   SELECT T.CODIGO_TIPO_MOVIMENTACAO"),
                          QStringLiteral("         ,T.DESCRICAO"),
                          QStringLiteral("     FROM VORDA_MAT.TIPO_MOVIMENTACAO T "),
                          QStringLiteral("         ,VORDA_MAT.ESPECIE E "),
                          QStringLiteral(" WHERE T.CODIGO_ESPECIE = E.CODIGO_ESPECIE "),
                          QStringLiteral("   AND T.CODIGO_TIPO_MOVIMENTACAO = :CODIGO_TIPO_MOVIMENTACAO "),
                          QStringLiteral("   AND T.OPERACAO = 'E' "),
                          QStringLiteral("  AND E.INCIDE_VALOR_CUSTO = 0 "),
                          QStringLiteral("   AND E.SOBREPOR_VALOR_CUSTO = 0 ")};
    q.setParam(QStringLiteral("CODIGO_TIPO_MOVIMENTACAO"),
               s.num(QStringLiteral("TIPO_MOV_ESTOQUE_CANCELAMENTO")));
    q.open();
    if (q.isEmpty())
        s.error(QStringLiteral(
            "Tipo Mov. Estorno Estoque utilizado não é permitido. Informar Tipo de Movimentação de "
            "Entrada e que não incida no Custo Médio. "));
}

void pendingDeliveryReceipts(Steps& s) {
    // Zero days is valid and null reads as zero, so only a negative number, such as -1, stops the
    // save.
    if (s.isOne(QStringLiteral("IMPRIME_CANHOTO_PENDENTE_FAT")) &&
        s.num(QStringLiteral("CANHOTO_PENDENTE_DIAS")) < 0)
        s.error(QStringLiteral("ATENÇÃO! A Quantidade de dias Pendentes deverá ser maior ou igual a zero. "
                               "Por favor verifique."));
}

// What creditExpense needs to know about an expense code. When found is false the other fields are
// empty and must not be used.
struct ExpenseType {
    bool found = false;
    QVariant sequencial, descricao;
    QString tipo;
};

ExpenseType expenseType(Steps& s, const QVariant& code) {
    db::Query q(s.conn);
    q.sql() = QStringList{QStringLiteral("SELECT T.SEQUENCIAL_TIPO_DESPESA,         "),
                          QStringLiteral("       T.DESCRICAO,                       "),
                          QStringLiteral("       T.TIPO_DESPESA                     "),
                          QStringLiteral("  FROM VORDA_FRO.TIPO_DESPESA T           "),
                          QStringLiteral(" WHERE T.CODIGO_DESPESA = :CODIGO_DESPESA ")};
    q.setParam(QStringLiteral("CODIGO_DESPESA"), code);
    q.open();
    // The default result, with found false, lets the caller tell a missing code from one of the
    // wrong type.
    if (q.isEmpty())
        return {};
    return {true, q.value(QStringLiteral("SEQUENCIAL_TIPO_DESPESA")), q.value(QStringLiteral("DESCRICAO")),
            q.asString(QStringLiteral("TIPO_DESPESA"))};
}

const QString kExpenseMissing = QStringLiteral("Tipo Despesa inválido ou não cadastrado.");
const QString kExpenseNotCredit =
    QStringLiteral("Tipo Despesa inválido. Só é permitido informar um Tipo Despesa de Crédito.");

// A credit expense type for the code, or the step's warning after clearing the given columns.
ExpenseType creditExpense(Steps& s, const QString& codeColumn, const QString& missing,
                          const QStringList& toClear, const QString& focusColumn) {
    // Returns only for a type C expense; the refusing branch ends in stop. The callers can
    // therefore use the result without testing it again.
    const ExpenseType e = expenseType(s, s.v(codeColumn));
    // The two failures get different messages: a code without a row uses the caller's text, an
    // existing one of another type uses kExpenseNotCredit.
    if (!e.found || e.tipo != QStringLiteral("C")) {
        // The user reads the warning before the refused values disappear.
        host::showMessage(MessageKind::Warning, titleOf(MessageKind::Warning),
                          e.found ? kExpenseNotCredit : missing, host::MessageButtons::Ok);
        // The callers list the description and the key here and not the code, so the refused code
        // stays in its field for the user to correct.
        for (const QString& c : toClear)
            s.clear(c);
        s.stop(focusColumn);
    }
    return e;
}

// An empty code is accepted and ends the step; otherwise the stored key is replaced by the one
// belonging to the code.
void unloadingExpense(Steps& s) {
    const QString code = QStringLiteral("CODIGO_DESPESA_DESCARGA");
    if (s.isNull(code))
        return;
    const ExpenseType e = creditExpense(
        s, code, kExpenseMissing,
        {QStringLiteral("DESCRICAO_DESPESA_DESCARGA"), QStringLiteral("SEQUENCIAL_TIPO_DESPESA_DESCAR")},
        code);
    s.set(QStringLiteral("SEQUENCIAL_TIPO_DESPESA_DESCAR"), e.sequencial);
}

void deliveryFeePerSector(Steps& s) {
    // With the fee switched off the key is removed, so a former expense does not stay behind in
    // the record.
    if (!s.isOne(QStringLiteral("TAXA_ENTREGA_SETOR"))) {
        s.clear(QStringLiteral("DESPESA_TAXA_ENTREGA"));
        return;
    }
    const QString code = QStringLiteral("CODIGO_DESPESA_TAXA_ENTREGA");
    // Unlike the unloading expense, the code is compulsory here once the option is on.
    if (s.isNull(code))
        s.error(
            QStringLiteral("ATENÇÃO! É obrigatório informar a Despesa Taxa Entrega. Por favor verifique."),
            code);
    // This caller passes its own text for a missing code, so that the message names the delivery
    // fee.
    const ExpenseType e = creditExpense(
        s, code, QStringLiteral("Tipo Despesa Taxa Entrega inválido ou não cadastrado."),
        {QStringLiteral("DESCRICAO_DESPESA_TAXA_ENTREGA"), QStringLiteral("DESPESA_TAXA_ENTREGA")}, code);
    s.set(QStringLiteral("DESPESA_TAXA_ENTREGA"), e.sequencial);
}

void forecastAgainstActualFreight(Steps& s) {
    // Both fields below matter only when the forecast is to be checked against the actual freight.
    if (!s.isOne(QStringLiteral("VALIDAR_FRETE_PREV_REALIZADO")))
        return;
    if (s.isBlank(QStringLiteral("CATEGORIA_ENTRADA_FRETE")))
        s.error(
            QStringLiteral("ATENÇÃO! É obrigatório informar a Categoria de Entrada. Por favor verifique."),
            QStringLiteral("CATEGORIA_ENTRADA_FRETE"));
    // The column tested and the one focused differ: the user is sent to CODIGO_DESPESA_FRETE,
    // where the expense is entered.
    if (s.isBlank(QStringLiteral("TIPO_DESPESA_COMPLEMENTO")))
        s.error(QStringLiteral(
                    "ATENÇÃO! É obrigatório informar o Tipo Despesa Complemento. Por favor verifique."),
                QStringLiteral("CODIGO_DESPESA_FRETE"));
}

void defaultReceptionStore(Steps& s) {
    if (!s.isOne(QStringLiteral("UTILIZA_ALMOX_PADRAO_RECEPCAO")))
        return;
    const QString store = QStringLiteral("ALMOXARIFADO_PADRAO_RECEPCAO");
    // isZero covers the empty field as well as a typed 0.
    if (s.isZero(store))
        s.warning(QStringLiteral("É Necessário Informar o Almoxarifado Padrão para a Recepção, verifique a "
                                 "aba Recepção Produtos!"));
    // The name serves only as proof that the store exists. The condition limits the search to the
    // record's company, so another company's store gives null and is refused.
    const QVariant name =
        s.lookup(QStringLiteral("vorda_mat.v_almoxarifado"), QStringLiteral("nome"),
                 QStringLiteral("codigo_almoxarifado"), s.number(store).value_or(std::nan("")),
                 QStringLiteral("CODIGO_EMPRESA = ") + s.companyText());
    if (name.isNull())
        s.warning(QStringLiteral("Almoxarifado Informado na Recepção não Pertence a esta Empresa!"));
}

void discountConditionPerCustomer(Steps& s) {
    // Other values of the discount condition need no check.
    if (s.text(QStringLiteral("CONDICAO_DESCONTO")) != QStringLiteral("C"))
        return;
    db::Query q(s.conn);
    // Groups the company's discount conditions by customer and keeps those with more than one row.
    // A customer with two rows is enough to stop the save, because a condition per customer needs
    // a single row for each.
    q.sql() = QStringList{QStringLiteral("SELECT /*PRG #4511*/ CODIGO_CLIENTE     "),
                          QStringLiteral("  FROM VORDA_VEN.CONDICAO_DESCONTO      "),
                          QStringLiteral(" WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA "),
                          QStringLiteral(" GROUP BY CODIGO_CLIENTE                "),
                          QStringLiteral("HAVING COUNT(CODIGO_CLIENTE) > 1        ")};
    q.setParam(QStringLiteral("CODIGO_EMPRESA"), s.num(QStringLiteral("CODIGO_EMPRESA")));
    q.open();
    if (!q.isEmpty())
        s.error(
            QStringLiteral("Não é possível definir a Condição de Desconto por Cliente pois no cadastro de "
                           "Desconto por Condição existem clientes cadastrados mais de uma vez! Verifique!"));
}

void referencedEntitiesActive(Steps& s) {
    // Describes how to get from a column to the entity behind it: table, column to return and key
    // column for the lookup.
    const struct {
        const char* column;
        // Null marks the issuer, whose entity is found through issuerEntity instead of a plain
        // lookup.
        const char* table;
        const char* returned;
        const char* key;
        QString message;
    } rows[] = {
        {"SEQUENCIAL_TRANSPORTADORA", "VORDA_VEN.transportadora", "id_entidade", "Sequencial_Transportadora",
         QStringLiteral(
             "Atenção! Essa Transportadora (Guia Parametros Gerais) encontra-se inativada no Sistema. "
             "Verificar o Cadastro de Entidades! ")},
        {"TRANSPORTADORA_TRANSFERENCIA", "VORDA_VEN.transportadora", "id_entidade",
         "Sequencial_Transportadora",
         QStringLiteral(
             "Atenção! Essa Transportadora (Guia Parametros Gerais / Transferencia) encontra-se inativada "
             "no Sistema. Verificar o Cadastro de Entidades! ")},
        {"FORNECEDOR_TITULO_FRETE", "VORDA_mat.FORNECEDOR", "ID_ENTIDADE", "CODIGO_FORNECEDOR",
         QStringLiteral(
             "Atenção! Esse Fornecedor Nota/Título encontra-se inativado no Sistema. Verificar o Cadastro "
             "de Entidades! ")},
        {"FORNECEDOR_IMPORT_FRETE", "VORDA_mat.FORNECEDOR", "ID_ENTIDADE", "CODIGO_FORNECEDOR",
         QStringLiteral(
             "Atenção! Esse Fornecedor para Importação encontra-se inativado no Sistema. Verificar o "
             "Cadastro de Entidades! ")},
        {"CODIGO_AGENTE_RECEBER_FRETE", "VORDA_FIN.REPRESENTANTE", "ID_ENTIDADE", "CODIGO_REPRESENTANTE",
         QStringLiteral(
             "Atenção! Esse Agente (Guia Frete) encontra-se inativado no Sistema. Verificar o Cadastro de "
             "Entidades! ")},
        {"CODIGO_EMITENTE", nullptr, nullptr, nullptr,
         QStringLiteral(
             "Atenção! Esse Emitente (Guia Frete) encontra-se inativado no Sistema. Verificar o Cadastro "
             "de Entidades! ")},
        {"FORNECEDOR_ICMS", "VORDA_MAT.FORNECEDOR", "ID_ENTIDADE", "CODIGO_FORNECEDOR",
         QStringLiteral(
             "Atenção! Esse Fornecedor (Guia ICMS) encontra-se inativado no Sistema. Verificar o Cadastro "
             "de Entidades! ")},
        {"FORNECEDOR_FRETE", "VORDA_MAT.FORNECEDOR", "ID_ENTIDADE", "CODIGO_FORNECEDOR",
         QStringLiteral(
             "Atenção! Esse Fornecedor do Frete encontra-se inativado no Sistema. Verificar o Cadastro de "
             "Entidades! ")},
    };
    for (const auto& row : rows) {
        const QString column = QString::fromLatin1(row.column);
        // Zero is treated as not set here, in contrast to accountsAndEntryCategories, which skips
        // only nulls.
        if (s.isNull(column) || s.isZero(column))
            continue;
        QVariant id;
        if (!row.table) {
            id = issuerEntity(s, s.v(column));
        } else {
            // An unreadable value leaves the id null, and the test below then works on an empty
            // text.
            const auto key = s.number(column);
            if (key)
                id = s.lookup(QString::fromLatin1(row.table), QString::fromLatin1(row.returned),
                              QString::fromLatin1(row.key), *key);
        }
        const double entity = host::TextoParaNumero(id.toString(), 0);
        // What counts is the state of the entity, not of the carrier, supplier or agent row that
        // led to it.
        if (host::EntidadeAtiva(s.conn, entity) == 0)
            s.error(row.message);
    }
}

// ---- stage 5 --------------------------------------------------------------------------------------

void safeTraceIntegration(Steps& s) {
    // Kept as one list because the fields are both required together and cleared together; a new
    // text field of the integration belongs here.
    const QStringList texts{QStringLiteral("HOST_SAFE_TRACE"), QStringLiteral("URL_SAFE_TRACE"),
                            QStringLiteral("USUARIO_SAFE_TRACE"), QStringLiteral("SENHA_SAFE_TRACE"),
                            QStringLiteral("DESTINATARIO_SAFE_TRACE")};
    const QString autoTexto = QStringLiteral("ID_AUTO_TEXTO_SAFE_TRACE");
    // With the integration on, every field and at least one customer are needed; one warning
    // covers whatever is missing.
    if (!s.isZero(QStringLiteral("INTEGRA_SAFE_TRACE"))) {
        bool complete = s.positive(autoTexto);
        for (const QString& c : texts)
            complete = complete && !s.isEmpty(c);
        // The customers are taken from the editor's set, so a save without an editor cannot
        // satisfy this part and ends in the warning.
        const db::RecordSet* customers = s.editorSet(QStringLiteral("Q_ClientesSafeTrace"));
        complete = complete && customers && customers->isOpen() && customers->rowCount() > 0;
        if (!complete)
            s.warning(
                QStringLiteral("Atenção! O parâmetro Realiza Integração Safe Trace está marcado, portando é "
                               "necessário preencher todos os campos referênte a Integração e adicionar os "
                               "clientes que ativos na integração. "));
        return;
    }
    // With the integration off its settings are erased, so that no connection data remains in the
    // record.
    for (const QString& c : texts)
        s.clear(c);
    s.clear(autoTexto);
    db::Query q(s.conn);
    // The subquery does not depend on the customer row: if even one other company still
    // integrates, no customer is changed, since the flag is kept on the customer and not per
    // company. Otherwise all flags are reset together.
    q.sql() = QStringList{QStringLiteral("BEGIN"),
                          QStringLiteral("  UPDATE VORDA_FIN.CLIENTE "),
                          QStringLiteral("     SET ATIVO_SAFE_TRACE = 0 "),
                          QStringLiteral("   WHERE ATIVO_SAFE_TRACE = 1 "),
                          QStringLiteral("     AND NOT EXISTS (SELECT 1 "),
                          QStringLiteral("                     FROM VORDA_VEN.PARAMETROS "),
                          QStringLiteral("                    WHERE CODIGO_EMPRESA <> :CODIGO_EMPRESA "),
                          QStringLiteral("                      AND INTEGRA_SAFE_TRACE = 1); "),
                          QStringLiteral("END;")};
    q.setParam(QStringLiteral("CODIGO_EMPRESA"), s.num(QStringLiteral("CODIGO_EMPRESA")));
    // Executed during the validation, before the final stage and the post of the record itself.
    q.execSql();
}

// ---- stage 7 --------------------------------------------------------------------------------------

void collectionSpecies(Steps& s) {
    // An option that is off or was never set drops the default species instead of leaving it
    // unused.
    if (s.isZero(QStringLiteral("BUSCA_ESPECIE_COBRANCA_VENDA"))) {
        s.clear(QStringLiteral("ID_ESPECIE_COBRANCA_PADRAO"));
        return;
    }
    if (s.isEmpty(QStringLiteral("ID_ESPECIE_COBRANCA_PADRAO")))
        s.warning(
            QStringLiteral("Atenção! O parâmetro Buscar Espécie de Cobrança da Última Venda Faturada está "
                           "marcado, portando é necessário preencher o campo Espécie Cobrança Padrão. "));
}

void tollExpense(Steps& s) {
    const QStringList columns{QStringLiteral("DESCRICAO_DESPESA_PEDAGIO"),
                              QStringLiteral("ID_TIPO_DESPESA_PEDAGIO")};
    const QString code = QStringLiteral("CODIGO_DESPESA_PEDAGIO");
    // Only export layout 3 uses the toll expense; for another layout the code, description and key
    // are all cleared.
    if (!s.is(QStringLiteral("LAYOUT_EXPORTACAO_DADOS"), 3)) {
        for (const QString& c : columns)
            s.clear(c);
        s.clear(code);
        return;
    }
    if (s.isNull(code))
        return;
    // No column is given for the focus, so after the warning the focus is not moved.
    const ExpenseType e = creditExpense(s, code, kExpenseMissing, columns, {});
    // This step stores the description besides the key, which the other two expense steps do not.
    s.set(QStringLiteral("DESCRICAO_DESPESA_PEDAGIO"), e.descricao);
    s.set(QStringLiteral("ID_TIPO_DESPESA_PEDAGIO"), e.sequencial);
}

void invoicingQuota(Steps& s) {
    const QString days = QStringLiteral("COTA_QUANTIDADE_DIAS");
    // Days must be above zero once the quota is limited: 1 passes, while 0, an empty field and a
    // negative number stop the save.
    if (s.isOne(QStringLiteral("COTA_FATURAMENTO_ATE")) && (s.isBlank(days) || !s.positive(days)))
        s.warning(QStringLiteral(
                      "ATENÇÃO! A Quantidade de Dias de Limitar Cota de Faturamento deverá ser maior que "
                      "zero. Por favor verifique."),
                  days);
}

void manualDepartureHour(Steps& s) {
    // The configuration is queried only when the option is on, thanks to the order of the two
    // conditions.
    if (s.isOne(QStringLiteral("HORA_SAIDA_FATURAMENTO")) && !Fn_CalculoFaturamentoMetodoM(s.conn))
        s.warning(
            QStringLiteral("Informar manualmente o horário de saída é permitido somente quando o método de "
                           "faturamente for \"M\""),
            QStringLiteral("HORA_SAIDA_FATURAMENTO"));
}

void preRegistrationData(Steps& s) {
    if (!s.isOne(QStringLiteral("OBRIG_INF_ADIC_PRE_CADASTRO")))
        return;
    // Each field is tested for null, and the first gap ends the save. The message is general, so
    // the order of the list does not show to the user.
    for (const char* c :
         {"CODIGO_TIPO_CLIENTE", "ID_CLIENTE_TAMANHO", "ID_CLIENTE_METRAGEM", "ID_CLIENTE_NIVEIS",
          "ID_CLIENTE_FUNCIONARIOS", "ID_PUBLICO_VENDAS", "ID_TIPO_ATENDIMENTO"})
        if (s.isNull(QString::fromLatin1(c)))
            s.error(QStringLiteral(
                "Se Informações Comerciais Obrigatórias no Pré Cadastro de Cliente estiver marcado, "
                "todos os campos da aba integração pré cadastro devem ser preenchidos!! "));
}

void fundeinfraPayable(Steps& s) {
    if (s.r.asInteger(QStringLiteral("GERAR_CONTRIBUICAO_FUNDEINFRA")) != 1)
        return;
    // The data of the payable title: as long as the option is on, a null in one of these columns
    // stops the save.
    for (const char* c : {"EMPRESA_LOCAL_FUNDEINFRA", "ESPECIE_FUNDEINFRA", "FORNECEDOR_FUNDEINFRA",
                          "CONTA_CONTABIL_FUNDEINFRA"})
        if (s.isNull(QString::fromLatin1(c)))
            s.warning(QStringLiteral(
                "Ao marcar \"Gerar Título Pagar Recolhimento Fundeinfra\", todos os campos para "
                "geração do Título a Pagar devem ser preenchidos!! "));
}

// Quotes doubled: the user name comes from the host's connection block.
QString sqlQuoted(const QString& text) {
    QString t = text;
    return t.replace(u'\'', QStringLiteral("''"));
}

// Changing the registration type needs a permission of its own. Unlike the other steps, a refusal
// here does not end the save: the key stays as it was and the remaining steps go on.
void registrationType(Steps& s) {
    const QString codeColumn = QStringLiteral("CODIGO_TIPO_CADASTRO");
    const QString keyColumn = QStringLiteral("ID_TIPO_CADASTRO");
    const QString code = s.text(codeColumn);
    // Clearing the type is allowed without the permission check.
    if (code.trimmed().isEmpty()) {
        s.clear(keyColumn);
        return;
    }
    const QVariant id = s.lookup(QStringLiteral("VORDA_FIN.TIPO_CADASTRO"),
                                 QStringLiteral("ID_TIPO_CADASTRO"), QStringLiteral("Codigo"), code);
    if (id.isNull())
        s.fail(MessageKind::Plain, QStringLiteral("Tipo Cadastro não encontrado!"), codeColumn);
    const auto idNumber = readNumber(id);
    // The code still leads to the stored key, so nothing changes and the user needs no permission
    // to save the other settings.
    if (idNumber && s.number(keyColumn) == idNumber)
        return;
    db::Query q(s.conn);
    q.add(QStringLiteral(" Select T.codigo "));
    q.add(QStringLiteral("   From Vorda_Fin.tipo_cadastro_usuario U "));
    q.add(QStringLiteral("      , Vorda_fin.Tipo_Cadastro T"));
    q.add(QStringLiteral("  WHERE T.id_tipo_cadastro = U.id_tipo_cadastro "));
    q.add(QStringLiteral("    AND T.codigo =  :Codigo "));
    // The user name is placed in the SQL text and so has to be quoted, whereas the code is bound
    // as a parameter.
    q.add(QStringLiteral("    AND usuario = ('") + sqlQuoted(host::RetornaUsuario(s.conn)) +
          QStringLiteral("')"));
    q.setParam(QStringLiteral("Codigo"), code);
    q.open();
    const QString allowed = q.isEmpty() ? QString() : q.asString(QStringLiteral("codigo"));
    // No row leaves the text empty, which cannot equal the code because blank codes returned
    // earlier.
    if (allowed != code) {
        host::showMessage(MessageKind::Warning, titleOf(MessageKind::Warning),
                          QStringLiteral("Você não possui Permissão para Alterar o Tipo Cadastro!"));
        // Returns without an Abort, before the key is written.
        return;
    }
    s.set(keyColumn, id);
}

void orderEntryHours(Steps& s) {
    if (!s.isOne(QStringLiteral("ATIVA_HORARIO_PEDIDOS")))
        return;
    // Nulls are ruled out first, so the comparisons below work on two given values.
    if (s.isNull(QStringLiteral("HORA_INICIAL")))
        s.error(QStringLiteral(
            "Foi ativado a regra de horário para digitação de pedidos, e o Horário Inicial não foi "
            "configurado, por favor verifique!"));
    if (s.isNull(QStringLiteral("HORA_FINAL")))
        s.error(QStringLiteral(
            "Foi ativado a regra de horário para digitação de pedidos, e o Horário Final não foi "
            "configurado, por favor verifique!"));
    // The full date-times are compared, day included, so the two values are comparable as hours
    // only when they carry the same day.
    const QDateTime start = s.v(QStringLiteral("HORA_INICIAL")).toDateTime();
    const QDateTime end = s.v(QStringLiteral("HORA_FINAL")).toDateTime();
    // With both on one day, 08:00 to 18:00 passes and 18:00 to 08:00 is refused; a range running
    // past midnight therefore cannot be entered.
    if (start > end)
        s.error(QStringLiteral(
            "Atenção! Hora inicial não pode ser maior que a hora final, por favor verifique."));
    if (start == end)
        s.error(QStringLiteral("Horário Inicial e Horário Final não podem ser iguais. Por favor verifique!"));
}

void priceReleaseNotice(Steps& s) {
    const QString autoTexto = QStringLiteral("ID_AUTO_TEXTO_LIBERACAO_PRECO");
    // With the notification off, both the text's id and its description are cleared, so the screen
    // does not go on showing a text that is no longer stored.
    if (!s.isOne(QStringLiteral("UTILIZA_NOTIFICACAO_LIB_PRECO"))) {
        s.clear(autoTexto);
        s.clear(QStringLiteral("DESC_AUTO_TEXTO_LIB_PRECO"));
        return;
    }
    if (s.isEmpty(autoTexto))
        s.error(
            QStringLiteral("Atenção! Não foi informado o auto texto da notificação de Agente de Vendas na "
                           "Liberação de Preço Pedido, por favor verifique!"));
    // The chosen text must not only exist but also belong to notification process 7; a text of
    // another process gives the same warning as a missing one.
    db::Query q(s.conn);
    q.sql() = QStringList{QStringLiteral("SELECT 1 "), QStringLiteral("  FROM VORDA.AUTO_TEXTO AT"),
                          QStringLiteral(" WHERE AT.ID_PROCESSO_NOTIFICACAO = 7"),
                          QStringLiteral("   AND AT.ID_AUTO_TEXTO = :ID_AUTO_TEXTO")};
    q.setParam(QStringLiteral("ID_AUTO_TEXTO"), s.num(autoTexto));
    q.open();
    if (q.isEmpty())
        s.warning(QStringLiteral("Auto Texto Liberação Preço Pedido não localizado. Por favor verifique."));
}

void automaticStockReturn(Steps& s) {
    // The return needs a destination; the option alone is not enough to be saved.
    if (s.isOne(QStringLiteral("REALIZA_RECEPCAO_AUTO")) && s.isNull(QStringLiteral("CODIGO_DESTINO")))
        s.warning(QStringLiteral("O parâmetro \"Realiza retorno automático do estoque\" na aba Faturamento - "
                                 "Cancelamento Nota, está marcado. Informe o destino recepção!"));
}

void invoicingDateControl(Steps& s) {
    if (!s.isOne(QStringLiteral("ATIVAR_CONTROLE_DT_FATURAMENTO")))
        return;
    const QString column = QStringLiteral("DATA_INICIO_CONTROLE_FAT");
    // Needed before the comparison: an empty date would become an invalid one, which sorts before
    // today and would pass.
    if (s.isEmpty(column))
        s.error(QStringLiteral(
            "Precisa ser informado data \"Validar Notas A Partir de\" no botão Ativar Controle Data "
            "Faturamento, Verifique!"));
    // Compared by day with the host's clock, ignoring the time: today is accepted and tomorrow is
    // refused.
    if (s.v(column).toDateTime().date() > host::Clock::now().date())
        s.error(QStringLiteral(
            "A Data informada para o Controle de Data de Faturamento é inválida, porque é maior que "
            "a data atual!"));
}

void logisticsEmailText(Steps& s) {
    const QString column = QStringLiteral("ID_AUTO_TEXTO_LOGISTICA");
    // The text is optional; with none chosen there is nothing to verify.
    if (s.isBlank(column))
        return;
    db::Query q(s.conn);
    q.sql() = QStringList{QStringLiteral("SELECT T.NOME,                                    "),
                          QStringLiteral("       T.ID_AUTO_TEXTO,                           "),
                          QStringLiteral("       T.ID_PROCESSO_NOTIFICACAO                  "),
                          QStringLiteral("  FROM VORDA.AUTO_TEXTO T                         "),
                          QStringLiteral(" WHERE T.ID_AUTO_TEXTO = :ID_AUTO_TEXTO ")};
    q.setParam(QStringLiteral("ID_AUTO_TEXTO"), s.num(column));
    q.open();
    // Stops on a missing row first, since the process number is read from the current row just
    // below.
    if (q.isEmpty())
        s.warning(
            QStringLiteral("ATENÇÃO! O Auto-Texto E-mail informado para o Fechamento de Frete de Vendas não "
                           "cadastrado."),
            column);
    // The text must be of notification process 5. It is tested apart from the query so that a text
    // of the wrong kind gets its own message.
    if (q.asFloat(QStringLiteral("ID_PROCESSO_NOTIFICACAO")) != 5)
        s.warning(QStringLiteral(
                      "ATENÇÃO! O Auto-Texto E-mail informado para o Fechamento de Frete de Vendas não é "
                      "do Tipo Logística."),
                  column);
}

void returnBlocking(Steps& s) {
    if (!s.isOne(QStringLiteral("ATIVA_BLOQUEIO_DEVOLUCAO")))
        return;
    const QString sector = QStringLiteral("CODIGO_SETOR");
    const QString reason = QStringLiteral("CODIGO_MOTIVO_BLOQUEIO");
    // The keys are tested, but the focus goes to the code fields, where the sector and the reason
    // are entered.
    if (s.isBlank(QStringLiteral("ID_SETOR_INDUSTRIA")))
        s.error(QStringLiteral(
                    "Atenção! Não foi informado o Setor Responsável para a aba Recepção de Produtos- > "
                    "Devolução Entrada Física."),
                sector);
    if (s.isBlank(QStringLiteral("ID_MOTIVO_BLOQUEIO")))
        s.error(
            QStringLiteral("Atenção! Não foi informado o Motivo Bloqueio para a aba Recepção de Produtos- > "
                           "Devolução Entrada Física."),
            reason);
    // The observation is held in an editor set of its own. If that set is missing, closed or
    // without rows, the text counts as empty and the save stops.
    const db::RecordSet* obs = s.editorSet(QStringLiteral("Q_ObservacaoBloqueioDevolucao"));
    const QString observacao =
        obs && obs->isOpen() && !obs->isEmpty() ? obs->asString(QStringLiteral("OBSERVACAO")) : QString();
    if (observacao.trimmed().isEmpty())
        s.error(
            QStringLiteral("Atenção! Não foi informado a Observação do Bloqueio Automático de Etiquetas "
                           "Recepcionadas por Devolução para a aba Recepção de Produtos- > Devolução Entrada "
                           "Física."),
            QStringLiteral("OBSERVACAO"));

    // The sector was filled in above; now it is looked up by its code, to refuse one that is
    // unknown or inactive.
    db::Query q(s.conn);
    q.sql() = QStringList{QStringLiteral("SELECT CODIGO_SETOR,                "),
                          QStringLiteral("       DESCRICAO,                   "),
                          QStringLiteral("       ID_SETOR_INDUSTRIA,          "),
                          QStringLiteral("       NVL(ATIVO,0)ATIVO            "),
                          QStringLiteral("  FROM VORDA_PCP.SETOR_INDUSTRIA T  "),
                          QStringLiteral(" WHERE CODIGO_SETOR = :CODIGO_SETOR ")};
    q.setParam(QStringLiteral("CODIGO_SETOR"), s.num(sector));
    q.open();
    if (q.isEmpty())
        s.warning(QStringLiteral("Setor Responsável inválido ou não cadastrado."), sector);
    // NVL in the query makes a null state read as 0, so a sector without a state counts as
    // inactive.
    if (q.asInteger(QStringLiteral("ATIVO")) == 0)
        s.warning(QStringLiteral("Setor Responsável ") + q.asString(QStringLiteral("DESCRICAO")) +
                      QStringLiteral(" inativo no sistema."),
                  sector);

    // The same query object serves the second lookup: it is closed, given a new text and then its
    // own parameter.
    q.close();
    q.sql() = QStringList{QStringLiteral("SELECT ID_MOTIVO_BLOQUEIO,          "),
                          QStringLiteral("       DESCRICAO,                   "),
                          QStringLiteral("       TIPO,                        "),
                          QStringLiteral("       NVL(ATIVO,0)ATIVO            "),
                          QStringLiteral("  FROM VORDA_PCP.MOTIVO_BLOQUEIO T  "),
                          QStringLiteral(" WHERE CODIGO_MOTIVO_BLOQUEIO = :CODIGO_MOTIVO_BLOQUEIO ")};
    q.setParam(QStringLiteral("CODIGO_MOTIVO_BLOQUEIO"), s.num(reason));
    q.open();
    if (q.isEmpty())
        s.warning(QStringLiteral("Motivo Bloqueio inválido ou não cadastrado."), reason);
    // Read once the row is known to exist, because both warnings below quote it.
    const QString descricao = q.asString(QStringLiteral("DESCRICAO"));
    if (q.asInteger(QStringLiteral("ATIVO")) == 0)
        s.warning(QStringLiteral("Motivo Bloqueio ") + descricao + QStringLiteral(" inativo no sistema."),
                  reason);
    // Besides being active, the reason has to be of type B.
    if (q.asString(QStringLiteral("TIPO")) != QStringLiteral("B"))
        s.warning(QStringLiteral("Motivo Bloqueio ") + descricao +
                      QStringLiteral(" não é do tipo de Bloqueio."),
                  reason);
}

void flexCurrentAccount(Steps& s) {
    const QString column = QStringLiteral("CONTA_CORRENTE_FLEX_INICIO");
    // Switching the account off removes its start date as well.
    if (!s.isOne(QStringLiteral("CONTA_CORRENTE_FLEX_UTILIZA"))) {
        s.clear(column);
        return;
    }
    const QDateTime start = s.v(column).toDateTime();
    // Catches a date that is missing or invalid and also one whose day number is not above zero.
    if (!start.isValid() || db::dateTimeToDays(start) <= 0)
        s.warning(
            QStringLiteral("Atenção! É necessário informar a Data Início da Conta Corrente Flex. Por favor "
                           "verifique"));
}

void multiCteIntegration(Steps& s) {
    const QString filial = QStringLiteral("CODIGO_FILIAL_INTEG_MULTI_CTE");
    const QString api = QStringLiteral("ID_INTEGRACAO_API_MULTI_CTE");
    // With the integration off, branch, API and the API's description are cleared together.
    if (!s.isOne(QStringLiteral("ATIVAR_INTEGRACAO_MULTI_CTE"))) {
        s.clear(filial);
        s.clear(api);
        s.clear(QStringLiteral("DESC_INTEGRACAO_API_MULTI_CTE"));
        return;
    }
    if (!s.positive(filial))
        s.warning(QStringLiteral(
            "Atenção! É necessário informar o Código Filial da Integração Multi CTe. Por favor "
            "verifique"));
    // Null, zero and unreadable ids are all caught here, so the query below always gets a usable
    // number.
    if (!s.positive(api))
        s.warning(QStringLiteral(
            "Atenção! É necessário informar a API da Integração Multi CTe. Por favor verifique"));
    // A number alone proves nothing: the API must exist in the register.
    db::Query q(s.conn);
    q.sql() = QStringList{QStringLiteral("SELECT 1 "), QStringLiteral("  FROM VORDA_MAT.INTEGRACAO_API IA"),
                          QStringLiteral(" WHERE IA.ID_INTEGRACAO_API = :ID_INTEGRACAO_API")};
    q.setParam(QStringLiteral("ID_INTEGRACAO_API"), s.num(api));
    q.open();
    if (q.isEmpty())
        s.warning(QStringLiteral("API Integração Multi CTe não localizada. Por favor verifique."));
}

using Step = void (*)(Steps&);

// Runs the steps in the order of the list over one Steps object. They are plain function pointers,
// so a lambda in a list must not capture anything; what a step needs to pass on goes through the
// record.
void run(ValidationContext& ctx, std::initializer_list<Step> steps) {
    Steps s(ctx);
    for (Step step : steps)
        step(s);
}

} // namespace

// The first stage: it fills in defaults, rebuilds keys and checks the basic groups of fields. As
// the first failing step ends the save, the order of the list also decides which message the user
// sees when several things are wrong.
void validationStageGeneral(ValidationContext& ctx) {
    run(ctx, {romaneioDateLimit,
              jobHoursDefault,
              defaultBlockingRoutine,
              ruralProducerSeries,
              inactivityBlockingFields,
              invoiceCancellation,
              [](Steps& s) { s.zeroWhenNull(QStringLiteral("VALIDA_LINHA_PROD_PEDIDO_WEB")); },
              finalConsumerMarkers,
              receptionLotAndValidity,
              orderCategories,
              companyName,
              customerSituationKeys,
              agentTypeVisibility,
              titleSpeciesAndAccountKeys,
              titleAbatementOnReturns,
              icmsStAllOrNothing,
              costObjectWithoutUnifiedChart,
              icmsStCostObject,
              tripCategoryKey,
              transferExitCategory,
              accountsAndEntryCategories,
              priceTableNumbers});
}

// Two orders matter here: commissionReversalSpecies settles the key that payableOccurrenceSpecies
// judges, and transportDocumentIssuer reports an unknown issuer before referencedEntitiesActive
// could report it as inactive.
void validationStageRegisters(ValidationContext& ctx) {
    run(ctx, {storageRemittance, stockFromImportedInvoices, weightLossLimit, commissionReversalSpecies,
              payableOccurrenceSpecies, transportDocumentIssuer, labelLayouts, palletWeighingLabel,
              cancellationStockMovement, pendingDeliveryReceipts, unloadingExpense, deliveryFeePerSector,
              forecastAgainstActualFreight, defaultReceptionStore, discountConditionPerCustomer,
              referencedEntitiesActive});
}

// A stage of its own because job stages run directly before and after it.
void validationStageSafeTrace(ValidationContext& ctx) {
    run(ctx, {safeTraceIntegration});
}

// The last checks of the save; once these steps have passed, MainTableBeforePost returns.
void validationStageFinal(ValidationContext& ctx) {
    run(ctx,
        {collectionSpecies, tollExpense, invoicingQuota, manualDepartureHour, preRegistrationData,
         fundeinfraPayable, registrationType, orderEntryHours, priceReleaseNotice, automaticStockReturn,
         invoicingDateControl, logisticsEmailText, returnBlocking, flexCurrentAccount, multiCteIntegration});
}

// The codes from which the steps above rebuild a stored key. The list has to be kept in line with
// them by hand: a step that starts to derive a key from another code needs that code added here.
const QStringList& codesKeyedOnSave() {
    static const QStringList codes{QStringLiteral("CODIGO_ESPECIE"),
                                   QStringLiteral("CODIGO_ESPECIE_ANT"),
                                   QStringLiteral("CODIGO_ESPECIE_MEIA_NOTA"),
                                   QStringLiteral("CONTA"),
                                   QStringLiteral("CODIGO_CATEGORIA_VIAGEM"),
                                   QStringLiteral("CODIGO_DESPESA_DESCARGA"),
                                   QStringLiteral("CODIGO_DESPESA_TAXA_ENTREGA"),
                                   QStringLiteral("CODIGO_DESPESA_PEDAGIO"),
                                   QStringLiteral("CODIGO_EMITENTE"),
                                   QStringLiteral("CODIGO_SITUACAO"),
                                   QStringLiteral("CODIGO_SITUACAO_INATIVO"),
                                   QStringLiteral("CODIGO_SITUACAO_DESBLOQUEIO"),
                                   QStringLiteral("COD_SIT_CLI_PRECAD"),
                                   QStringLiteral("CODIGO_TIPO_CADASTRO"),
                                   QStringLiteral("CODIGO_ESPECIE_CREDITO")};
    return codes;
}

// The order is part of the behaviour. An Abort in one stage keeps the later ones from running, so
// the customer update in safeTraceIntegration happens only after the general and register checks
// and the first two job stages have let the record through.
void MainTableBeforePost(ValidationContext& ctx) {
    validationStageGeneral(ctx);
    validationStageRegisters(ctx);
    jobStageDueReminder(ctx);
    jobStageOrderCancellation(ctx);
    validationStageSafeTrace(ctx);
    jobStageCreditJobs(ctx);
    validationStageFinal(ctx);
}

} // namespace parametros
