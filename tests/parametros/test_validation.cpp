// The validation before a parameters record is stored: each step that can stop the save with its
// message, box kind and focused control; the normalising steps as stored; a stopped save stores nothing.
#include "db/Query.h"
#include "db/RecordStore.h"
#include "framework/Abort.h"
#include "parametros/ConsistencyChecks.h"
#include "parametros/EditorAccess.h"
#include "parametros/ParametrosCatalog.h"
#include "parametros/ParametrosRecord.h"
#include "parametros/Validation.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QtTest>

using host::MessageKind;
using parametros::ParametrosRecord;

namespace {

// The editor as the validation sees it: records what it was asked to focus.
class FakeEditor final : public parametros::EditorAccess {
public:
    // Keeps the bare name in call order. The tests compare the whole list, so an extra focus
    // request fails them just as a missing one does.
    void focusColumn(const QString& column) override { focused << column; }
    // Focused where it is, no tab selected: marked with "=".
    void focusColumnInPlace(const QString& column) override { focused << QStringLiteral("=") + column; }
    // Recorded in the same form as focusColumn, so an expected name without "=" matches a request
    // made through either method.
    void focusControl(const QString& name) override { focused << name; }
    int planoContasUnificado() const override { return plano; }
    QString companyName() const override { return company; }
    QString dadosAdicionaisDanfe() const override { return danfe; }
    // Gives null for a name nobody inserted. Q_ContaContabilAnt is such a name except in the one
    // test that adds it.
    db::RecordSet* recordSet(const QString& name) override { return sets.value(name); }
    QString controlText(const QString&) const override { return {}; }
    // With hasFocus left empty this is false for any real column name, so warnings are shown
    // unless a test names the focused column.
    bool columnHasFocus(const QString& column) const override { return column == hasFocus; }

    QStringList focused;
    QString hasFocus; // the column whose control holds the keyboard focus
    // The default of 1 is what most rows run with; the "plano:0" row sets 0 to make the cost
    // object of step 17 compulsory.
    int plano = 1;
    QString company = QStringLiteral("Frigorífico Teste");
    QString danfe;
    // Borrowed pointers. The sets belong to an Editing or to the test, which are declared after
    // the editor and so die before it; the entries must not be used after that.
    QHash<QString, db::RecordSet*> sets;
};

// The fixture rows lack the two invoice-cancellation codes every record needs.
const QVariantMap& baseline() {
    // Built once and shared by the tests. Editing applies it before a test's own values, so a test
    // can still undo an entry, as the "6 instruction" row does by setting that code to null.
    static const QVariantMap m{
        {QStringLiteral("CODIGO_BAIXA_CANCELAMENTO_NOTA"), 3},
        {QStringLiteral("CODIGO_INSTRUCAO_CANCELAMENTO"), 3},
    };
    return m;
}

// Gives all hours the same date, so comparing two of them depends on the time alone: hour(18) is
// later than hour(8).
QDateTime hour(int h, int m = 0) {
    return QDateTime(QDate(1899, 12, 30), QTime(h, m));
}

// A parameters record open in the editor on one company, saved through the whole validation.
class Editing {
public:
    // Opens the record on the given company, publishes the sets the steps ask the editor for, and
    // leaves the row in edit state with the baseline applied. The editor may be null. The hook
    // captures this, so an Editing must stay where it was built and not be copied or moved.
    Editing(db::Connection& c, int company, FakeEditor* editor) : record(c), conn(c) {
        // Hooks the validation into the record's own store path, so save() runs it without calling
        // it directly. The context is rebuilt on each run from the live record set.
        record.beforePostSteps = [this, editor](db::RecordSet& rs) {
            parametros::ValidationContext ctx{rs, conn, editor};
            parametros::MainTableBeforePost(ctx);
        };
        record.openMainTable();
        // edit() below works on the row found here. Without the throw, an unknown company would
        // leave the test changing some other row.
        if (!record.MainTable.locate(QStringLiteral("CODIGO_EMPRESA"), company))
            throw std::runtime_error("no such company");
        record.openObservacao();
        // Gets its SQL here but is neither bound nor opened, unlike the customer set below, which
        // is opened at once.
        permissions.setSql(QStringList{QStringLiteral("SELECT * FROM vorda_ven.permissao_tipo_agente"),
                                       QStringLiteral(" WHERE id_parametro = :id_parametro")});
        customers.setSql(QStringList{QStringLiteral("SELECT cl.codigo_cliente, cl.cgc, cl.razao_social"),
                                     QStringLiteral("  FROM vorda_fin.cliente cl"),
                                     QStringLiteral(" WHERE cl.ativo_safe_trace =  1"),
                                     QStringLiteral(" ORDER BY cl.razao_social ASC")});
        customers.open();
        // Without an editor the sets still exist but nothing can reach them by name, which is the
        // situation the test with a null editor needs.
        if (editor) {
            editor->sets.insert(QStringLiteral("Q_Permissao_Agente"), &permissions);
            editor->sets.insert(QStringLiteral("Q_ClientesSafeTrace"), &customers);
            editor->sets.insert(QStringLiteral("Q_ObservacaoBloqueioDevolucao"),
                                &record.Q_ObservacaoBloqueioDevolucao);
        }
        // The row must be in edit state before apply() can write the baseline into it.
        record.MainTable.edit();
        apply(baseline());
    }
    // A QVariantMap iterates in key order, not in the order the test wrote the entries, so no test
    // may rely on one value being set before another. An entry written as {} is an invalid
    // QVariant and sets the column to null.
    void apply(const QVariantMap& values) {
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            record.MainTable.setValue(it.key(), it.value());
    }
    // True when stored; false when a step ended the save silently.
    bool save() {
        // Catches the silent abort and nothing else. A database or conversion error therefore
        // escapes and fails the test instead of passing for a refused save.
        try {
            db::storeRecord(record.MainTable);
            return true;
        } catch (const framework::SilentAbort&) {
            return false;
        }
    }
    db::RecordSet& rs() { return record.MainTable; }

    ParametrosRecord record;
    // Declared ahead of the two sets because their initialisers read it, and members are built in
    // declaration order.
    db::Connection& conn;
    db::RecordSet permissions{conn};
    db::RecordSet customers{conn};
};

} // namespace

// Drives the whole validation through real saves against a test database, and judges it by the
// messages shown, the focus asked for and what is stored afterwards. QTest calls init() and
// cleanup() around each data row as well as each plain test, so one row's changes cannot reach the
// next. The _data functions run before init() and so must not use conn().
class TestValidation : public QObject {
    Q_OBJECT
    std::unique_ptr<pvtest::TestDatabase> m_db;
    // Declared after the database it comes from, so it is also destroyed before it.
    std::unique_ptr<TGlobal_Library> m_session;
    // The reference is good until cleanup() drops the session; do not keep it across tests.
    db::Connection& conn() { return m_session->DBXConnection; }

    // Reads the first column of the first row, so the statement must return a row, as SELECT
    // COUNT(*) does even when nothing matches.
    int count(const QString& sql) {
        db::Query q(conn());
        q.add(sql);
        q.open();
        return q.value(0).toInt();
    }

private slots:
    void init() {
        m_db = std::make_unique<pvtest::TestDatabase>();
        m_session = m_db->session();
    }
    void cleanup() {
        // The session was obtained from the database object, so it is released first.
        m_session.reset();
        m_db.reset();
    }

    // A refused expense type is announced while the user still sees it; only then is it cleared.
    void expenseWarningsComeBeforeTheClearing_data() {
        QTest::addColumn<QVariantMap>("values");
        QTest::addColumn<QString>("cleared");
        // The description is filled by hand because it is the column expected to be cleared; with
        // a null there from the start the test could not see a change.
        QTest::newRow("unloading expense")
            << QVariantMap{{"CODIGO_DESPESA_DESCARGA", 999}, {"DESCRICAO_DESPESA_DESCARGA", "Descarga"}}
            << "DESCRICAO_DESPESA_DESCARGA";
        // The fee switch has to be 1 for the expense to be checked at all; with 0 step 34 clears
        // the key without a message.
        QTest::newRow("delivery fee") << QVariantMap{{"TAXA_ENTREGA_SETOR", 1},
                                                     {"CODIGO_DESPESA_TAXA_ENTREGA", 998},
                                                     {"DESCRICAO_DESPESA_TAXA_ENTREGA", "Taxa"}}
                                      << "DESCRICAO_DESPESA_TAXA_ENTREGA";
        // Layout 3 is what makes the toll expense matter; another row shows layout 1 clearing it
        // without a message.
        QTest::newRow("toll expense") << QVariantMap{{"LAYOUT_EXPORTACAO_DADOS", 3},
                                                     {"CODIGO_DESPESA_PEDAGIO", 999},
                                                     {"DESCRICAO_DESPESA_PEDAGIO", "Pedágio"}}
                                      << "DESCRICAO_DESPESA_PEDAGIO";
    }
    // Proves the order by reading the column twice: once from inside the message callback and once
    // after the save. For the unloading row, seen must be "Descarga" while the box is up and the
    // column must be null afterwards.
    void expenseWarningsComeBeforeTheClearing() {
        QFETCH(QVariantMap, values);
        QFETCH(QString, cleared);
        pvtest::MessageScript messages;
        FakeEditor editor;
        Editing e(conn(), 1, &editor);
        e.apply(values);
        QVariant seen;
        // Runs while the message is being shown, in the middle of save(). It captures locals by
        // reference, so they have to outlive the save.
        messages->onShow = [&](const host::Message&) { seen = e.rs().value(cleared); };
        QVERIFY(!e.save());
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(seen, values.value(cleared));
        QVERIFY(e.rs().isNull(cleared));
    }

    // The control case for the failing rows below: company 2 with just the baseline gets through
    // with no message and no focus. If this breaks, a failure in those rows no longer points to
    // the values they set.
    void aFixtureRowWithItsCancellationCodesPassesEveryStep() {
        pvtest::MessageScript messages;
        FakeEditor editor;
        Editing e(conn(), 2, &editor);
        QVERIFY(e.save());
        QVERIFY(messages->shown.isEmpty());
        QVERIFY(editor.focused.isEmpty());
        // Read back through the connection and not from the edited record, so it shows that the
        // value reached the table.
        QCOMPARE(pvtest::storedParameter(conn(), QStringLiteral("CODIGO_BAIXA_CANCELAMENTO_NOTA"), 2).toInt(),
                 3);
    }

    // Each row breaks one rule on a record that otherwise passes. The number opening a row's name
    // is the step it aims at. A value needed to get past an earlier check, or to switch the step
    // on, is part of the row's setup.
    void aFailingStepShowsItsMessageFocusesItsControlAndStoresNothing_data() {
        QTest::addColumn<QVariantMap>("setup");
        // A small prefix notation: "danfe:" sets the invoice text, "plano:0" sets the unified
        // chart flag to 0, "obs:" sets the blocking observation. An empty string leaves the editor
        // as it is.
        QTest::addColumn<QString>("editorSetup");
        // Compared in full, so trailing blanks, doubled punctuation and the spelling in these
        // texts are part of what is checked.
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("kind");
        // An empty string means that no focus may be requested. A leading "=" means the control is
        // focused in place, without selecting its tab.
        QTest::addColumn<QString>("focus");
        const int error = int(MessageKind::Error);
        const int warning = int(MessageKind::Warning);
        const QString romaneio = QStringLiteral(
            "Verifique! a Quantidade de Dias para Limitar a Data do Romaneio deve ser maior que 0");
        const QString serieEnt = QStringLiteral("Série de NF-e Entrada Produtor Rural fora do intervalo "
                                                "permitido (920 a 969)! Por favor, verifique!");
        // Shared by the rows of steps 16 and 17: both report the same incomplete group of fields.
        const QString st = QStringLiteral(
            "Se algum campo da aba ICMS, Parâmetros para Pagamentos da Guia de ICMS-ST Antecipado estiver "
            "preenchido, os demais também deverão conter valores! ");
        const QString notCredit =
            QStringLiteral("Tipo Despesa inválido. Só é permitido informar um Tipo Despesa de Crédito.");
        const QString reversal =
            QStringLiteral("Não foi configurado a espécie de estorno do conta corrente agente "
                           "para os casos de devolução com titulo a pagar! ");

        // Stage 1.
        QTest::newRow("1 romaneio days null")
            << QVariantMap{{"LIMITA_DATA_ROMANEIO", 1}, {"DIAS_DATA_ROMANEIO", {}}} << QString() << romaneio
            << error << QString();
        // The limit is strict. Null, -2 and, in a later test, 0 are all refused, while 3 gets
        // through.
        QTest::newRow("1 romaneio days negative")
            << QVariantMap{{"LIMITA_DATA_ROMANEIO", 1}, {"DIAS_DATA_ROMANEIO", -2}} << QString() << romaneio
            << error << QString();
        // 919 and 970 sit just outside the two ends of the range 920 to 969, so an off-by-one at
        // either end shows up.
        QTest::newRow("4 series 919") << QVariantMap{{"SERIE_NFE_ENT_PRODUTOR_RURAL", "919"}} << QString()
                                      << serieEnt << error << QString();
        QTest::newRow("4 series 970 on exit")
            << QVariantMap{{"SERIE_NFE_SAI_PRODUTOR_RURAL", "970"}} << QString()
            << QStringLiteral(
                   "Série de NF-e Saída Produtor Rural fora do intervalo permitido (920 a 969)! Por "
                   "favor, verifique!")
            << error << QString();
        // Text that is no number gets the range message, not a conversion error.
        QTest::newRow("4 series not a number") << QVariantMap{{"SERIE_NFE_ENT_PRODUTOR_RURAL", "9A2"}}
                                               << QString() << serieEnt << error << QString();
        QTest::newRow("5 inactivity days")
            << QVariantMap{{"PROCESSA_BLOQUEIO_INATIVIDADE", 1}, {"QUANTIDADE_DIAS_DESBLOQUEADO", {}}}
            << QString()
            << QStringLiteral(
                   "Por Favor preencha o campo \" Desbloqueado a mais de \" na aba Bloqueio / Desbloqueio "
                   "Cliente")
            << error << QString();
        // The days must be filled with 30 here, because a null there would stop the save with the
        // message of the row before.
        QTest::newRow("5 inactivity last purchase")
            << QVariantMap{{"PROCESSA_BLOQUEIO_INATIVIDADE", 1},
                           {"QUANTIDADE_DIAS_DESBLOQUEADO", 30},
                           {"ULTIMA_COMPRA_REALIZADA", {}}}
            << QString()
            << QStringLiteral(
                   "Por Favor preencha o campo \" Ultima Compra Realizada a mais de \" na aba Bloqueio / "
                   "Desbloqueio Cliente")
            << error << QString();
        // Takes away a code that the baseline has just supplied.
        QTest::newRow("6 instruction")
            << QVariantMap{{"CODIGO_INSTRUCAO_CANCELAMENTO", {}}} << QString()
            << QStringLiteral("É necessário informar a \"Instrução\", aba Faturamento / "
                              "Cancelamento Nota. Verifique!")
            << error << QString();
        const QString markers = QStringLiteral(
            "Atenção: Verifique nos Dados Adicionais DANFE, o trecho de observação para consumidor "
            "final.\r\nA "
            "variável <inicio_trecho_consumidor_final> deve estar posicionada ANTES da variável "
            "<final_trecho_consumidor_final> ");
        // One marker without its partner counts as wrong order, so the text of the message also
        // covers a missing end marker.
        QTest::newRow("8 begin marker alone")
            << QVariantMap{} << QStringLiteral("danfe:x <inicio_trecho_consumidor_final> y") << markers
            << warning << QString();
        // Both markers are present, but the end stands before the beginning.
        QTest::newRow("8 end marker first")
            << QVariantMap{}
            << QStringLiteral("danfe:<final_trecho_consumidor_final> <inicio_trecho_consumidor_final>")
            << markers << warning << QString();
        QTest::newRow("10 inactive category") << QVariantMap{{"CATEGORIA_FRETE_SAIDA", 6}} << QString()
                                              << QStringLiteral("Atenção! Esta categoria está desativada!")
                                              << error << QStringLiteral("=CATEGORIA_FRETE_SAIDA");
        // A missing category gives a warning, where an inactive one gives an error. Both focus the
        // control in place.
        QTest::newRow("10 missing category") << QVariantMap{{"CATEGORIA_TRANSFERENCIA", 99}} << QString()
                                             << QStringLiteral("Categoria não cadastrada!") << warning
                                             << QStringLiteral("=CATEGORIA_TRANSFERENCIA");
        QTest::newRow("15 abatement without settlement")
            << QVariantMap{{"ABATIMENTO_TITULO_DEVOLUCAO", 1}, {"CODIGO_BAIXA_DEVOLUCAO", {}}} << QString()
            << QStringLiteral(
                   "Se utiliza Abatimento de Título na Devolução, é necessário informar o Tipo de Baixa!")
            << error << QStringLiteral("CODIGO_BAIXA_DEVOLUCAO");
        // One field of the group filled and the others null is enough to be refused; the group
        // must be filled as a whole or left empty.
        QTest::newRow("16 species alone")
            << QVariantMap{{"CODIGO_ESPECIE_ANT", "ICM"}, {"EMPRESA_LOCAL_ICMSST_ANT", {}}, {"CONTA", {}}}
            << QString() << st << error << QString();
        // The company, account and species are filled, so the cost object is the one gap. It
        // counts as a gap because the editor reports 0 for the unified chart; with the default of
        // 1 a later test saves without it.
        QTest::newRow("17 no cost object without unified chart")
            << QVariantMap{{"EMPRESA_LOCAL_ICMSST_ANT", 2},
                           {"CONTA", 21301001},
                           {"CODIGO_ESPECIE_ANT", "ICM"},
                           {"OBJETO_CUSTO_ICMSST_ANT", {}}}
            << QStringLiteral("plano:0") << st << error << QString();
        QTest::newRow("20 transfer category not a return")
            << QVariantMap{{"CATEGORIA_TRANSFERENCIA", 1}} << QString()
            << QStringLiteral("Categoria de Saída de Transferência inválida! ") << error << QString();
        // Account 2 does not accept cost object 1. Compare the normalising row where account 1
        // with an empty cost object is given 1.
        QTest::newRow("21 cost object not of the account")
            << QVariantMap{{"EMPENHO_ICMS", 2}, {"OBJETO_CUSTO_ICMS", 1}} << QString()
            << QStringLiteral(
                   "Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ")
            << error << QString();
        // Steps 21a and 21f put the same kind of complaint in different words, each naming its own
        // field, so their texts are not shared.
        QTest::newRow("21a commitment not financial")
            << QVariantMap{{"EMPENHO_ICMS", 7}} << QString()
            << QStringLiteral(
                   "Conta Contábil ICMS inválida ou não visível no Módulo Financeiro! É necessário "
                   "configurá-la no cadastro de Plano de Contas! ")
            << error << QString();
        QTest::newRow("21d entry category inactive")
            << QVariantMap{{"CATEGORIA_ENTRADA", 8}} << QString()
            << QStringLiteral("Categoria de Entrada não está ativa! ") << error << QString();
        QTest::newRow("21f commitment inactive")
            << QVariantMap{{"EMPENHO_RECEBER_DE_FRETE", 6}} << QString()
            << QStringLiteral(
                   "Conta Contábil para o Titulo a Receber de Frete inválida ou não visível no Módulo "
                   "Financeiro! É necessário configurá-la no cadastro de Plano de Contas! ")
            << error << QString();

        // Stage 2.
        QTest::newRow("23 storage remittance")
            << QVariantMap{{"UTILIZA_REMESSA_ARMAZENAGEM", 1}, {"TIPO_MOV_ARMAZENAGEM", {}}} << QString()
            << QStringLiteral(
                   "A opção Utiliza Remessa Armazenagem está preenchida! Informe o campo Tipo Mov. "
                   "Estoque corretamente ! ")
            << error << QString();
        QTest::newRow("24 imported invoices store")
            << QVariantMap{{"GERA_ESTOQUE_IMPORTACAO_NOTA", 1}, {"ALMOXARIFADO_ESTOQUE_NOTA", {}}}
            << QString()
            << QStringLiteral(
                   "É necessário informar o Almoxarifado corretamente na \"Aba Importação Nota Saída\" ! ")
            << error << QString();
        // An unknown code is refused even with no payable occurrence set.
        QTest::newRow("26 unknown reversal species")
            << QVariantMap{{"CODIGO_ESPECIE_CREDITO", "XYZ"}} << QString() << reversal << error << QString();
        // An empty species is refused because the occurrence is 1. With the occurrence null, the
        // clearing row below shows an empty species being accepted and its key set to null.
        QTest::newRow("27 payable occurrence without species")
            << QVariantMap{{"OCORRENCIA_PAGAR_CANCELAMENTO", 1}, {"CODIGO_ESPECIE_CREDITO", {}}} << QString()
            << reversal << error << QString();
        // Carrier 10005 is refused, whereas 10001 is accepted further down and stored as key 1.
        QTest::newRow("28 carrier that issues no documents")
            << QVariantMap{{"CODIGO_EMITENTE", 10005}} << QString()
            << QStringLiteral("ATENÇÃO! Emitente não localizado, por favor verifique!") << warning
            << QStringLiteral("CODIGO_EMITENTE");
        // The number in the message is the one the user entered, here 9.
        QTest::newRow("29 inactive layout")
            << QVariantMap{{"ID_LAYOUT_TESTEIRA_RECEPCAO", 9}} << QString()
            << QStringLiteral(
                   "O \"Layout Testeira\" (9) da aba \"Recepção de Produtos\" encontra-se inativo! Por "
                   "favor, verifique! ")
            << warning << QStringLiteral("ID_LAYOUT_TESTEIRA_RECEPCAO");
        // A layout that does not exist gets the same "inativo" wording as one that is switched
        // off; only the number and the tab differ.
        QTest::newRow("29 missing grid layout")
            << QVariantMap{{"LAYOUT_ETQ_CLIENTE_EXPEDICAO", 99}} << QString()
            << QStringLiteral(
                   "O \"Layout Etiqueta\" (99) da aba \"Expedição\" encontra-se inativo! Por favor, "
                   "verifique! ")
            << warning << QStringLiteral("LAYOUT_ETQ_CLIENTE_EXPEDICAO");
        QTest::newRow("31 exit movement")
            << QVariantMap{{"TIPO_MOV_ESTOQUE_CANCELAMENTO", 11}} << QString()
            << QStringLiteral("Tipo Mov. Estorno Estoque utilizado não é permitido. "
                              "Informar Tipo de Movimentação de Entrada e que não "
                              "incida no Custo Médio. ")
            << error << QString();
        // The flag has to be on for the day count to be looked at. The message allows 0, so -1 is
        // the nearest refused value.
        QTest::newRow("32 negative pending days")
            << QVariantMap{{"IMPRIME_CANHOTO_PENDENTE_FAT", 1}, {"CANHOTO_PENDENTE_DIAS", -1}} << QString()
            << QStringLiteral(
                   "ATENÇÃO! A Quantidade de dias Pendentes deverá ser maior ou igual a zero. Por favor "
                   "verifique.")
            << error << QString();
        // Code 103 exists but is a debit expense, while 999 in the next row does not exist. The
        // two cases have different texts but the same kind and focus.
        QTest::newRow("33 debit unloading expense")
            << QVariantMap{{"CODIGO_DESPESA_DESCARGA", 103}} << QString() << notCredit << warning
            << QStringLiteral("CODIGO_DESPESA_DESCARGA");
        QTest::newRow("33 missing unloading expense")
            << QVariantMap{{"CODIGO_DESPESA_DESCARGA", 999}} << QString()
            << QStringLiteral("Tipo Despesa inválido ou não cadastrado.") << warning
            << QStringLiteral("CODIGO_DESPESA_DESCARGA");
        // Step 34 has three outcomes with the fee on: no expense gives this error, 998 gives a
        // warning, and 104 is accepted and stored as key 4.
        QTest::newRow("34 fee without expense")
            << QVariantMap{{"TAXA_ENTREGA_SETOR", 1}, {"CODIGO_DESPESA_TAXA_ENTREGA", {}}} << QString()
            << QStringLiteral("ATENÇÃO! É obrigatório informar a Despesa Taxa Entrega. Por favor verifique.")
            << error << QStringLiteral("CODIGO_DESPESA_TAXA_ENTREGA");
        QTest::newRow("34 fee missing expense")
            << QVariantMap{{"TAXA_ENTREGA_SETOR", 1}, {"CODIGO_DESPESA_TAXA_ENTREGA", 998}} << QString()
            << QStringLiteral("Tipo Despesa Taxa Entrega inválido ou não cadastrado.") << warning
            << QStringLiteral("CODIGO_DESPESA_TAXA_ENTREGA");
        QTest::newRow("35 entry category")
            << QVariantMap{{"VALIDAR_FRETE_PREV_REALIZADO", 1}, {"CATEGORIA_ENTRADA_FRETE", {}}} << QString()
            << QStringLiteral("ATENÇÃO! É obrigatório informar a Categoria de Entrada. Por favor verifique.")
            << error << QStringLiteral("CATEGORIA_ENTRADA_FRETE");
        // The category is filled with 1 so that the check of the row above passes. The column
        // tested is TIPO_DESPESA_COMPLEMENTO, but the focus goes to CODIGO_DESPESA_FRETE.
        QTest::newRow("35 complement expense")
            << QVariantMap{{"VALIDAR_FRETE_PREV_REALIZADO", 1},
                           {"CATEGORIA_ENTRADA_FRETE", 1},
                           {"TIPO_DESPESA_COMPLEMENTO", {}}}
            << QString()
            << QStringLiteral(
                   "ATENÇÃO! É obrigatório informar o Tipo Despesa Complemento. Por favor verifique.")
            << error << QStringLiteral("CODIGO_DESPESA_FRETE");
        // Store 0 is treated as no store at all, so it gets the "must be informed" message and not
        // the one about ownership.
        QTest::newRow("36 store 0") << QVariantMap{{"UTILIZA_ALMOX_PADRAO_RECEPCAO", 1},
                                                   {"ALMOXARIFADO_PADRAO_RECEPCAO", 0}}
                                    << QString()
                                    << QStringLiteral(
                                           "É Necessário Informar o Almoxarifado Padrão para a Recepção, "
                                           "verifique a aba Recepção Produtos!")
                                    << warning << QString();
        // Store 401 is informed but belongs to a company other than 2, which is the one being
        // edited.
        QTest::newRow("36 store of another company")
            << QVariantMap{{"UTILIZA_ALMOX_PADRAO_RECEPCAO", 1}, {"ALMOXARIFADO_PADRAO_RECEPCAO", 401}}
            << QString() << QStringLiteral("Almoxarifado Informado na Recepção não Pertence a esta Empresa!")
            << warning << QString();
        QTest::newRow("38 inactive carrier")
            << QVariantMap{{"SEQUENCIAL_TRANSPORTADORA", 4}} << QString()
            << QStringLiteral(
                   "Atenção! Essa Transportadora (Guia Parametros Gerais) encontra-se inativada no "
                   "Sistema. Verificar o Cadastro de Entidades! ")
            << error << QString();
        QTest::newRow("38 supplier without entity")
            << QVariantMap{{"FORNECEDOR_FRETE", 2030}} << QString()
            << QStringLiteral(
                   "Atenção! Esse Fornecedor do Frete encontra-se inativado no Sistema. Verificar o "
                   "Cadastro de Entidades! ")
            << error << QString();

        // Stage 5.
        QTest::newRow("44 safe trace incomplete")
            << QVariantMap{{"INTEGRA_SAFE_TRACE", 1}, {"HOST_SAFE_TRACE", "h"}, {"URL_SAFE_TRACE", {}}}
            << QString()
            << QStringLiteral(
                   "Atenção! O parâmetro Realiza Integração Safe Trace está marcado, portando é "
                   "necessário preencher todos os campos referênte a Integração e adicionar os clientes "
                   "que ativos na integração. ")
            << warning << QString();

        // Stage 7.
        QTest::newRow("55 collection species")
            << QVariantMap{{"BUSCA_ESPECIE_COBRANCA_VENDA", 1}, {"ID_ESPECIE_COBRANCA_PADRAO", {}}}
            << QString()
            << QStringLiteral("Atenção! O parâmetro Buscar Espécie de Cobrança da Última Venda Faturada está "
                              "marcado, portando é necessário preencher o campo Espécie Cobrança Padrão. ")
            << warning << QString();
        // The same text as for the debit unloading expense in step 33, but here no control is
        // focused.
        QTest::newRow("56 debit toll expense")
            << QVariantMap{{"LAYOUT_EXPORTACAO_DADOS", 3}, {"CODIGO_DESPESA_PEDAGIO", 102}} << QString()
            << notCredit << warning << QString();
        // With the quota switch on, 0 days is refused; the count has to be above zero.
        QTest::newRow("57 quota days 0")
            << QVariantMap{{"COTA_FATURAMENTO_ATE", 1}, {"COTA_QUANTIDADE_DIAS", 0}} << QString()
            << QStringLiteral(
                   "ATENÇÃO! A Quantidade de Dias de Limitar Cota de Faturamento deverá ser maior que "
                   "zero. Por favor verifique.")
            << warning << QStringLiteral("COTA_QUANTIDADE_DIAS");
        QTest::newRow("59 pre-registration")
            << QVariantMap{{"OBRIG_INF_ADIC_PRE_CADASTRO", 1}, {"ID_PUBLICO_VENDAS", {}}} << QString()
            << QStringLiteral(
                   "Se Informações Comerciais Obrigatórias no Pré Cadastro de Cliente estiver marcado, "
                   "todos os campos da aba integração pré cadastro devem ser preenchidos!! ")
            << error << QString();
        QTest::newRow("60 fundeinfra")
            << QVariantMap{{"GERAR_CONTRIBUICAO_FUNDEINFRA", 1}, {"FORNECEDOR_FUNDEINFRA", {}}} << QString()
            << QStringLiteral(
                   "Ao marcar \"Gerar Título Pagar Recolhimento Fundeinfra\", todos os campos para "
                   "geração do Título a Pagar devem ser preenchidos!! ")
            << warning << QString();
        // The one row that expects a plain box, neither error nor warning. An unknown code stops
        // the save, whereas a known code the user may not use only warns, as a later test shows.
        QTest::newRow("61 unknown registration type")
            << QVariantMap{{"CODIGO_TIPO_CADASTRO", "XYZ"}} << QString()
            << QStringLiteral("Tipo Cadastro não encontrado!") << int(MessageKind::Plain)
            << QStringLiteral("CODIGO_TIPO_CADASTRO");
        QTest::newRow("62 no start hour")
            << QVariantMap{{"ATIVA_HORARIO_PEDIDOS", 1}, {"HORA_INICIAL", {}}, {"HORA_FINAL", hour(18)}}
            << QString()
            << QStringLiteral(
                   "Foi ativado a regra de horário para digitação de pedidos, e o Horário Inicial não foi "
                   "configurado, por favor verifique!")
            << error << QString();
        // With both hours present, 18:00 against 08:00 breaks the order. Equal hours have a check
        // and a message of their own in the next row.
        QTest::newRow("62 start after end")
            << QVariantMap{{"ATIVA_HORARIO_PEDIDOS", 1}, {"HORA_INICIAL", hour(18)}, {"HORA_FINAL", hour(8)}}
            << QString()
            << QStringLiteral(
                   "Atenção! Hora inicial não pode ser maior que a hora final, por favor verifique.")
            << error << QString();
        QTest::newRow("62 equal hours")
            << QVariantMap{{"ATIVA_HORARIO_PEDIDOS", 1}, {"HORA_INICIAL", hour(8)}, {"HORA_FINAL", hour(8)}}
            << QString()
            << QStringLiteral("Horário Inicial e Horário Final não podem ser iguais. Por favor verifique!")
            << error << QString();
        QTest::newRow("63 notice without text")
            << QVariantMap{{"UTILIZA_NOTIFICACAO_LIB_PRECO", 1}, {"ID_AUTO_TEXTO_LIBERACAO_PRECO", {}}}
            << QString()
            << QStringLiteral("Atenção! Não foi informado o auto texto da notificação de Agente de Vendas na "
                              "Liberação de Preço Pedido, por favor verifique!")
            << error << QString();
        // Text 1 is filled in, so the check for a missing text passes, but it does not fit this
        // process and is reported as not found.
        QTest::newRow("63 text of another process")
            << QVariantMap{{"UTILIZA_NOTIFICACAO_LIB_PRECO", 1}, {"ID_AUTO_TEXTO_LIBERACAO_PRECO", 1}}
            << QString()
            << QStringLiteral("Auto Texto Liberação Preço Pedido não localizado. Por favor verifique.")
            << warning << QString();
        QTest::newRow("64 automatic return without destination")
            << QVariantMap{{"REALIZA_RECEPCAO_AUTO", 1}, {"CODIGO_DESTINO", {}}} << QString()
            << QStringLiteral("O parâmetro \"Realiza retorno automático do estoque\" na aba Faturamento - "
                              "Cancelamento Nota, está marcado. Informe o destino recepção!")
            << warning << QString();
        QTest::newRow("65 no start date")
            << QVariantMap{{"ATIVAR_CONTROLE_DT_FATURAMENTO", 1}, {"DATA_INICIO_CONTROLE_FAT", {}}}
            << QString()
            << QStringLiteral(
                   "Precisa ser informado data \"Validar Notas A Partir de\" no botão Ativar Controle Data "
                   "Faturamento, Verifique!")
            << error << QString();
        // Taken from the current date, so the row stays one day in the future whenever the tests
        // run. The empty QTime makes it the start of that day.
        QTest::newRow("65 start tomorrow")
            << QVariantMap{{"ATIVAR_CONTROLE_DT_FATURAMENTO", 1},
                           {"DATA_INICIO_CONTROLE_FAT", QDateTime(QDate::currentDate().addDays(1), QTime())}}
            << QString()
            << QStringLiteral(
                   "A Data informada para o Controle de Data de Faturamento é inválida, porque é maior que "
                   "a data atual!")
            << error << QString();
        QTest::newRow("66 missing logistics text")
            << QVariantMap{{"ID_AUTO_TEXTO_LOGISTICA", 999}} << QString()
            << QStringLiteral(
                   "ATENÇÃO! O Auto-Texto E-mail informado para o Fechamento de Frete de Vendas não "
                   "cadastrado.")
            << warning << QStringLiteral("ID_AUTO_TEXTO_LOGISTICA");
        // Text 1 exists, unlike 999 above, but is of the wrong type, so it is reported in
        // different words.
        QTest::newRow("66 text not of logistics")
            << QVariantMap{{"ID_AUTO_TEXTO_LOGISTICA", 1}} << QString()
            << QStringLiteral(
                   "ATENÇÃO! O Auto-Texto E-mail informado para o Fechamento de Frete de Vendas não é do "
                   "Tipo Logística.")
            << warning << QStringLiteral("ID_AUTO_TEXTO_LOGISTICA");
        // A complete set of blocking fields. The rows of step 67 each spoil one thing in it, so
        // the message can be traced to that change.
        const QVariantMap blocking{{"ATIVA_BLOQUEIO_DEVOLUCAO", 1},
                                   {"ID_SETOR_INDUSTRIA", 1},
                                   {"CODIGO_SETOR", 1},
                                   {"ID_MOTIVO_BLOQUEIO", 1},
                                   {"CODIGO_MOTIVO_BLOQUEIO", 10}};
        // Takes the map by value, so blocking itself stays as it is for the next row. Inserting an
        // existing key replaces its value.
        auto with = [](QVariantMap m, const QString& k, const QVariant& v) {
            m.insert(k, v);
            return m;
        };
        // The code is still 1 while the key is null, so the check goes by the key.
        QTest::newRow("67.1 no sector")
            << with(blocking, "ID_SETOR_INDUSTRIA", {}) << QStringLiteral("obs:x")
            << QStringLiteral(
                   "Atenção! Não foi informado o Setor Responsável para a aba Recepção de Produtos- > "
                   "Devolução Entrada Física.")
            << error << QStringLiteral("CODIGO_SETOR");
        // Two blanks follow the colon: an observation made of blanks counts as none.
        QTest::newRow("67.3 no observation")
            << blocking << QStringLiteral("obs:  ")
            << QStringLiteral(
                   "Atenção! Não foi informado a Observação do Bloqueio Automático de Etiquetas "
                   "Recepcionadas por Devolução para a aba Recepção de Produtos- > Devolução Entrada "
                   "Física.")
            << error << QStringLiteral("OBSERVACAO");
        // The observation has to be filled here, since a blank one would stop the save at 67.3.
        // The message quotes the sector's description, which comes from the data and not from the
        // setup.
        QTest::newRow("67.4 inactive sector")
            << with(blocking, "CODIGO_SETOR", 6) << QStringLiteral("obs:x")
            << QStringLiteral("Setor Responsável Graxaria (desativado) inativo no sistema.") << warning
            << QStringLiteral("CODIGO_SETOR");
        QTest::newRow("67.5 reason not a blocking one")
            << with(blocking, "CODIGO_MOTIVO_BLOQUEIO", 60) << QStringLiteral("obs:x")
            << QStringLiteral("Motivo Bloqueio Liberado pela Qualidade não é do tipo de Bloqueio.") << warning
            << QStringLiteral("CODIGO_MOTIVO_BLOQUEIO");
        QTest::newRow("68 flex without date")
            << QVariantMap{{"CONTA_CORRENTE_FLEX_UTILIZA", 1}, {"CONTA_CORRENTE_FLEX_INICIO", {}}}
            << QString()
            << QStringLiteral(
                   "Atenção! É necessário informar a Data Início da Conta Corrente Flex. Por favor "
                   "verifique")
            << warning << QString();
        // "abc" gets the message for a missing branch code, so text that is no number counts as
        // not informed.
        QTest::newRow("69 branch code not a number")
            << QVariantMap{{"ATIVAR_INTEGRACAO_MULTI_CTE", 1},
                           {"CODIGO_FILIAL_INTEG_MULTI_CTE", "abc"},
                           {"ID_INTEGRACAO_API_MULTI_CTE", 7}}
            << QString()
            << QStringLiteral(
                   "Atenção! É necessário informar o Código Filial da Integração Multi CTe. Por favor "
                   "verifique")
            << warning << QString();
        // Branch code "12" passes the check above, which lets the save get as far as looking for
        // API 99.
        QTest::newRow("69 missing api")
            << QVariantMap{{"ATIVAR_INTEGRACAO_MULTI_CTE", 1},
                           {"CODIGO_FILIAL_INTEG_MULTI_CTE", "12"},
                           {"ID_INTEGRACAO_API_MULTI_CTE", 99}}
            << QString() << QStringLiteral("API Integração Multi CTe não localizada. Por favor verifique.")
            << warning << QString();
    }

    // Runs one row: prepares the editor, applies the setup over the baseline, tries to save, then
    // checks the message, the focus and that both the table and the open record are as they were
    // before the save.
    void aFailingStepShowsItsMessageFocusesItsControlAndStoresNothing() {
        QFETCH(QVariantMap, setup);
        QFETCH(QString, editorSetup);
        QFETCH(QString, message);
        QFETCH(int, kind);
        QFETCH(QString, focus);
        pvtest::MessageScript messages;
        FakeEditor editor;
        // mid(6) drops the six characters of "danfe:" and keeps the rest unchanged, blanks
        // included.
        if (editorSetup.startsWith(QStringLiteral("danfe:")))
            editor.danfe = editorSetup.mid(6);
        if (editorSetup == QStringLiteral("plano:0"))
            editor.plano = 0;
        Editing e(conn(), 2, &editor);
        if (editorSetup.startsWith(QStringLiteral("obs:"))) {
            // The observation lives in its own record set, so it needs its own edit() before a
            // value can be set. mid(4) drops "obs:".
            e.record.Q_ObservacaoBloqueioDevolucao.edit();
            e.record.Q_ObservacaoBloqueioDevolucao.setValue(QStringLiteral("OBSERVACAO"), editorSetup.mid(4));
        }
        e.apply(setup);
        // A change that has nothing to do with the failing step. It shows whether a refused save
        // still let other values through.
        e.rs().setValue(QStringLiteral("PERCENTUAL_LIMITE_TROCA"), 42.5);
        const double before =
            pvtest::storedParameter(conn(), QStringLiteral("PERCENTUAL_LIMITE_TROCA"), 2).toDouble();

        QVERIFY(!e.save());
        // Exactly one box: a step that stops the save must not be followed by the message of a
        // later step.
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].text, message);
        QCOMPARE(int(messages->shown[0].kind), kind);
        QCOMPARE(messages->shown[0].buttons, host::MessageButtons::Ok);
        // The list must hold exactly the one expected name, or be empty, so a second focus request
        // would fail the row.
        QCOMPARE(editor.focused, focus.isEmpty() ? QStringList() : QStringList{focus});
        // Nothing stored; the editor stays open with the user's values.
        QVERIFY(!conn().inTransaction());
        QCOMPARE(pvtest::storedParameter(conn(), QStringLiteral("PERCENTUAL_LIMITE_TROCA"), 2).toDouble(),
                 before);
        QCOMPARE(e.rs().state(), db::RecordState::Edit);
        QCOMPARE(e.rs().value(QStringLiteral("PERCENTUAL_LIMITE_TROCA")).toDouble(), 42.5);
        // Compares whether each value is null, not the value itself, because the record may hold
        // it in another type than the setup. OBJETO_CUSTO_ICMS is left out because the validation
        // writes that column itself, as the row for step 21 below shows.
        for (auto it = setup.cbegin(); it != setup.cend(); ++it)
            if (it.key() != QStringLiteral("OBJETO_CUSTO_ICMS"))
                QCOMPARE(e.rs().value(it.key()).isNull(), it.value().isNull());
    }

    void aWarningIsNotRepeatedWhileTheUserIsAtTheControl_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        // These three values also appear in rows of the test above, where they raise a warning and
        // a focus request.
        QTest::newRow("28 issuer") << "CODIGO_EMITENTE" << QVariant(10005);
        QTest::newRow("29 layout edit") << "ID_LAYOUT_TESTEIRA_RECEPCAO" << QVariant(9);
        QTest::newRow("29 grid layout") << "LAYOUT_ETQ_CLIENTE_EXPEDICAO" << QVariant(99);
    }
    void aWarningIsNotRepeatedWhileTheUserIsAtTheControl() {
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        pvtest::MessageScript messages;
        FakeEditor editor;
        // Makes columnHasFocus() true for the column at fault. The save must still be refused, but
        // without a message and without moving the focus.
        editor.hasFocus = column;
        Editing e(conn(), 2, &editor);
        e.rs().setValue(column, value);
        e.rs().setValue(QStringLiteral("PERCENTUAL_LIMITE_TROCA"), 42.5);
        QVERIFY(!e.save());
        QVERIFY(messages->shown.isEmpty());
        QVERIFY(editor.focused.isEmpty());
        QCOMPARE(e.rs().state(), db::RecordState::Edit);
        QVERIFY(pvtest::storedParameter(conn(), QStringLiteral("PERCENTUAL_LIMITE_TROCA"), 2).toDouble() !=
                42.5);
    }

    void normalisingStepsAreStored_data() {
        QTest::addColumn<int>("company");
        // What the user leaves in the record, including derived columns such as CODIGO_SITUACAO
        // that the steps turn into stored keys.
        QTest::addColumn<QVariantMap>("setup");
        QTest::addColumn<QVariantMap>("expected"); // stored columns; an invalid value means null
        QTest::newRow("2 and 7 nulls to 0") << 2
                                            << QVariantMap{{"HR_EXECUCAO_MAIOR_ACUMULO", {}},
                                                           {"HORA_BLOQUEIO_INATIVIDADE", {}},
                                                           {"VALIDA_LINHA_PROD_PEDIDO_WEB", {}}}
                                            << QVariantMap{{"HR_EXECUCAO_MAIOR_ACUMULO", 0},
                                                           {"HORA_BLOQUEIO_INATIVIDADE", 0},
                                                           {"VALIDA_LINHA_PROD_PEDIDO_WEB", 0}};
        // A number or date cannot be compulsory when it is not in use: the OBRIGA flags drop from
        // 1 to 0 both when the UTILIZA flag is 0 and when it is null.
        QTest::newRow("9 reception lot and validity")
            << 2
            << QVariantMap{{"UTILIZA_NUMERO_LOTE_RECEPCAO", 0},
                           {"OBRIGA_NUMERO_LOTE_RECEPCAO", 1},
                           {"UTILIZA_DATA_VALIDADE_RECEPCAO", {}},
                           {"OBRIGA_DATA_VALIDADE_RECEPCAO", 1}}
            << QVariantMap{{"OBRIGA_NUMERO_LOTE_RECEPCAO", 0}, {"OBRIGA_DATA_VALIDADE_RECEPCAO", 0}};
        // Code 3 becomes key 13. The unknown code 99 and the empty code both end as null, and
        // neither raises a message.
        QTest::newRow("12 situation codes to keys") << 2
                                                    << QVariantMap{{"CODIGO_SITUACAO", 3},
                                                                   {"CODIGO_SITUACAO_INATIVO", 99},
                                                                   {"COD_SIT_CLI_PRECAD", {}}}
                                                    << QVariantMap{{"SITUACAO_CLIENTE_AUTO_BLOQUEIO", 13},
                                                                   {"SITUACAO_CLIENTE_INATIVO", {}},
                                                                   {"SITUACAO_CLIENTE_PRECADASTRADO", {}}};
        // The flag follows from the permissions that exist, not from what was entered: 0 turns
        // into 1 for company 1, and 1 turns into 0 for company 2.
        QTest::newRow("13 company with agent permissions")
            << 1 << QVariantMap{{"VISUALIZAR_TIPO_AGENTE", 0}} << QVariantMap{{"VISUALIZAR_TIPO_AGENTE", 1}};
        QTest::newRow("13 company without")
            << 2 << QVariantMap{{"VISUALIZAR_TIPO_AGENTE", 1}} << QVariantMap{{"VISUALIZAR_TIPO_AGENTE", 0}};
        // Company 5 is a branch of 4: the account number is found in 4's chart, not in company 1's.
        QTest::newRow("14 keys, account of the company's head")
            << 5
            << QVariantMap{{"CODIGO_ESPECIE", "ICM"},
                           {"CODIGO_ESPECIE_ANT", "GNR"},
                           {"CONTA", 41101001},
                           {"EMPRESA_LOCAL_ICMSST_ANT", 5},
                           {"CODIGO_ESPECIE_MEIA_NOTA", {}}}
            << QVariantMap{{"ESPECIE_TITULO_ICMS", 8},
                           {"ESPECIE_TITULO_ICMSST_ANT", 7},
                           {"CONTA_CONTABIL_ICMSST_ANT", 411},
                           {"ESPECIE_TITULO_MEIA_NOTA", {}}};
        QTest::newRow("19 trip category") << 2 << QVariantMap{{"CODIGO_CATEGORIA_VIAGEM", "TRF"}}
                                          << QVariantMap{{"ID_CATEGORIA_VIAGEM", 2}};
        // Account 1 has one cost object, so an empty field is filled with it instead of being
        // refused.
        QTest::newRow("21 single cost object of the ICMS account")
            << 2 << QVariantMap{{"EMPENHO_ICMS", 1}, {"OBJETO_CUSTO_ICMS", {}}}
            << QVariantMap{{"OBJETO_CUSTO_ICMS", 1}};
        // The codes typed are not the values stored: EST becomes 2, carrier 10001 becomes 1 and
        // expense 104 becomes 4. The null weight limit is stored as 0.
        QTest::newRow("25 26 28 34 keys") << 2
                                          << QVariantMap{{"LIMITE_QUEBRA_PESO", {}},
                                                         {"CODIGO_ESPECIE_CREDITO", "EST"},
                                                         {"CODIGO_EMITENTE", 10001},
                                                         {"TAXA_ENTREGA_SETOR", 1},
                                                         {"CODIGO_DESPESA_TAXA_ENTREGA", 104}}
                                          << QVariantMap{{"LIMITE_QUEBRA_PESO", 0},
                                                         {"ESPECIE_COMISSAO_CANCELAMENTO", 2},
                                                         {"EMITENTE_ID_ENTIDADE", 1},
                                                         {"DESPESA_TAXA_ENTREGA", 4}};
        // With the switches off, values left over from earlier use are set to null without a
        // message. The fee shows that the switch decides: code 104 and key 4 are both present, yet
        // the key is cleared because TAXA_ENTREGA_SETOR is 0.
        QTest::newRow("26 34 55 56 63 68 69 clearing")
            << 2 << QVariantMap{{"CODIGO_ESPECIE_CREDITO", {}},
                                {"ESPECIE_COMISSAO_CANCELAMENTO", 2},
                                {"OCORRENCIA_PAGAR_CANCELAMENTO", {}},
                                {"TAXA_ENTREGA_SETOR", 0},
                                {"CODIGO_DESPESA_TAXA_ENTREGA", 104},
                                {"DESPESA_TAXA_ENTREGA", 4},
                                {"BUSCA_ESPECIE_COBRANCA_VENDA", 0},
                                {"ID_ESPECIE_COBRANCA_PADRAO", 2},
                                {"LAYOUT_EXPORTACAO_DADOS", 1},
                                {"ID_TIPO_DESPESA_PEDAGIO", 4},
                                {"UTILIZA_NOTIFICACAO_LIB_PRECO", 0},
                                {"ID_AUTO_TEXTO_LIBERACAO_PRECO", 7},
                                {"CONTA_CORRENTE_FLEX_UTILIZA", 0},
                                {"CONTA_CORRENTE_FLEX_INICIO", QDateTime(QDate(2024, 1, 2), QTime())},
                                {"ATIVAR_INTEGRACAO_MULTI_CTE", 0},
                                {"CODIGO_FILIAL_INTEG_MULTI_CTE", "12"},
                                {"ID_INTEGRACAO_API_MULTI_CTE", 7}}
            << QVariantMap{{"ESPECIE_COMISSAO_CANCELAMENTO", {}}, {"DESPESA_TAXA_ENTREGA", {}},
                           {"ID_ESPECIE_COBRANCA_PADRAO", {}},    {"ID_TIPO_DESPESA_PEDAGIO", {}},
                           {"ID_AUTO_TEXTO_LIBERACAO_PRECO", {}}, {"CONTA_CORRENTE_FLEX_INICIO", {}},
                           {"CODIGO_FILIAL_INTEG_MULTI_CTE", {}}, {"ID_INTEGRACAO_API_MULTI_CTE", {}}};
        // The accepted counterpart of the debit toll expense: with layout 3, code 104 is stored as
        // key 4.
        QTest::newRow("56 credit toll expense")
            << 2 << QVariantMap{{"LAYOUT_EXPORTACAO_DADOS", 3}, {"CODIGO_DESPESA_PEDAGIO", 104}}
            << QVariantMap{{"ID_TIPO_DESPESA_PEDAGIO", 4}};
        QTest::newRow("61 permitted registration type")
            << 2 << QVariantMap{{"CODIGO_TIPO_CADASTRO", "REV"}} << QVariantMap{{"ID_TIPO_CADASTRO", 3}};
        // A code of one blank means no type, so the old key 3 is cleared. It is not looked up and
        // refused as unknown, as XYZ is.
        QTest::newRow("61 empty registration type")
            << 2 << QVariantMap{{"CODIGO_TIPO_CADASTRO", " "}, {"ID_TIPO_CADASTRO", 3}}
            << QVariantMap{{"ID_TIPO_CADASTRO", {}}};
    }

    // Saves each row and reads the expected columns back from the table. The message count must be
    // 0, since these steps correct the record without telling the user.
    void normalisingStepsAreStored() {
        QFETCH(int, company);
        QFETCH(QVariantMap, setup);
        QFETCH(QVariantMap, expected);
        pvtest::MessageScript messages;
        FakeEditor editor;
        Editing e(conn(), company, &editor);
        e.apply(setup);
        QVERIFY(e.save());
        QCOMPARE(messages->shown.size(), 0);
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            const QVariant v = pvtest::storedParameter(conn(), it.key(), company);
            if (it.value().isNull())
                QVERIFY2(v.isNull(), qPrintable(it.key()));
            else
                QVERIFY2(v.toDouble() == it.value().toDouble(), qPrintable(it.key() + u'=' + v.toString()));
        }
    }

    // Shows that the steps run in order, stop at the first failure and start again from the
    // beginning on the next save.
    void onlyTheFirstFailingStepIsSeen() {
        pvtest::MessageScript messages;
        FakeEditor editor;
        Editing e(conn(), 2, &editor);
        // Steps 1, 23 and 55 would all fail.
        e.apply({{"LIMITA_DATA_ROMANEIO", 1},
                 {"DIAS_DATA_ROMANEIO", 0},
                 {"UTILIZA_REMESSA_ARMAZENAGEM", 1},
                 {"TIPO_MOV_ARMAZENAGEM", {}},
                 {"BUSCA_ESPECIE_COBRANCA_VENDA", 1},
                 {"HR_EXECUCAO_MAIOR_ACUMULO", {}}});
        // Step 1 stops this save because 0 days is not above 0, so neither of the other two faults
        // is reported.
        QVERIFY(!e.save());
        QCOMPARE(messages->shown.size(), 1);
        QVERIFY(messages->shown[0].text.contains(QStringLiteral("Limitar a Data do Romaneio")));
        // Step 2 comes after step 1: it did not run.
        QVERIFY(e.rs().isNull(QStringLiteral("HR_EXECUCAO_MAIOR_ACUMULO")));
        // Corrected, the whole sequence runs again and stops at the next failure.
        e.rs().setValue(QStringLiteral("DIAS_DATA_ROMANEIO"), 3);
        // With 3 days step 1 passes, step 2 turns the null hour into 0, and step 23 stops the
        // save.
        QVERIFY(!e.save());
        QCOMPARE(messages->shown.size(), 2);
        QVERIFY(messages->shown[1].text.startsWith(QStringLiteral("A opção Utiliza Remessa Armazenagem")));
        // What a step has already corrected stays in the open record even though the save was
        // refused.
        QCOMPARE(e.rs().value(QStringLiteral("HR_EXECUCAO_MAIOR_ACUMULO")).toInt(), 0);
    }

    // Checks that changes the validation makes in other tables are part of the same transaction as
    // the save: refused, they are undone; accepted, they remain.
    void aStoppedSaveUndoesTheSafeTraceCustomerUpdate() {
        // Has no WHERE, so the integration is off for all companies and not just the one edited.
        // It runs before the record is opened, so the editor reads the new value.
        conn().execute(QStringLiteral("UPDATE VORDA_VEN.PARAMETROS SET INTEGRA_SAFE_TRACE = 0"));
        const QString marked =
            QStringLiteral("SELECT COUNT(*) FROM VORDA_FIN.CLIENTE WHERE ATIVO_SAFE_TRACE = 1");
        const int before = count(marked);
        // Without marked customers at the start, both the unchanged count and the final 0 would
        // prove nothing.
        QVERIFY(before > 0);
        const QString jobs = QStringLiteral("SELECT COUNT(*) FROM DBA_JOBS");
        const int jobsBefore = count(jobs);
        pvtest::MessageScript messages;
        FakeEditor editor;
        Editing e(conn(), 2, &editor);
        // Step 44 clears the marks, step 55 stops the save afterwards.
        e.apply({{"BUSCA_ESPECIE_COBRANCA_VENDA", 1}, {"ID_ESPECIE_COBRANCA_PADRAO", {}}});
        QVERIFY(!e.save());
        // The clearing done by step 44 must be gone again, and the job queue must be the same
        // length as before.
        QCOMPARE(count(marked), before);
        QCOMPARE(count(jobs), jobsBefore);
        // Removes the one remaining fault. The second save goes through and this time the cleared
        // marks stay cleared.
        e.rs().setValue(QStringLiteral("ID_ESPECIE_COBRANCA_PADRAO"), 2);
        QVERIFY(e.save());
        QCOMPARE(count(marked), 0);
    }

    // The save is stopped by the -1 pending days of step 32, with notices and automatic cancelling
    // switched on. The number of rows in DBA_JOBS must be the same as before.
    void aStageTwoFailureLeavesTheJobQueueAlone() {
        const QString jobs = QStringLiteral("SELECT COUNT(*) FROM DBA_JOBS");
        const int before = count(jobs);
        pvtest::MessageScript messages;
        FakeEditor editor;
        Editing e(conn(), 2, &editor);
        e.apply({{"NOTIFICAR_TITULO_VENCENDO", 1},
                 {"CANCELAR_AUT_PEDIDOS", 1},
                 {"DIAS_CANCELAMENTO_PEDIDO", 5},
                 {"IMPRIME_CANHOTO_PENDENTE_FAT", 1},
                 {"CANHOTO_PENDENTE_DIAS", -1}});
        QVERIFY(!e.save());
        QCOMPARE(count(jobs), before);
        QVERIFY(messages->shown[0].text.contains(QStringLiteral("dias Pendentes")));
    }

    void aRegistrationTypeTheUserMayNotUseWarnsAndKeepsThePreviousOne() {
        // A second session on the same database with a restricted user. It has its own connection,
        // so the final check through conn() reads the result from outside the session that saved
        // it.
        auto restricted = m_db->session(QString::fromLatin1(hostdb::kDemoRestricted), 2);
        pvtest::MessageScript messages;
        FakeEditor editor;
        Editing e(restricted->DBXConnection, 2, &editor);
        // REV would give key 3 for the ordinary session, as the normalising row shows; the record
        // already holds key 2.
        e.apply({{"ID_TIPO_CADASTRO", 2}, {"CODIGO_TIPO_CADASTRO", "REV"}});
        // Unlike the failing steps, this warning lets the save go on. What is refused is the new
        // type alone, so 2 stays stored.
        QVERIFY(e.save());
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].text,
                 QStringLiteral("Você não possui Permissão para Alterar o Tipo Cadastro!"));
        QCOMPARE(messages->shown[0].kind, MessageKind::Warning);
        QCOMPARE(pvtest::storedParameter(conn(), QStringLiteral("ID_TIPO_CADASTRO"), 2).toInt(), 2);
    }

    void manualDepartureHourNeedsBillingMethodM() {
        pvtest::MessageScript messages;
        FakeEditor editor;
        {
            // The first save succeeds under the billing method the test database starts with. The
            // inner scope ends this editing before the method is changed.
            Editing e(conn(), 2, &editor);
            e.apply({{"HORA_SAIDA_FATURAMENTO", 1}});
            QVERIFY(e.save());
        }
        // The method is kept outside the parameters record, so it is changed directly in its
        // table. The same entry that was accepted above must now be refused.
        conn().execute(QStringLiteral("UPDATE VORDA.CONFIG_VORDA SET CALCULO_FATURAMENTO = 'METODO_A'"));
        Editing e(conn(), 2, &editor);
        e.apply({{"HORA_SAIDA_FATURAMENTO", 1}, {"PERCENTUAL_LIMITE_TROCA", 3}});
        QVERIFY(!e.save());
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].text,
                 QStringLiteral("Informar manualmente o horário de saída é permitido somente "
                                "quando o método de faturamente for \"M\""));
        // The editor is shared by both saves, so a single entry also shows that the first one
        // asked for no focus.
        QCOMPARE(editor.focused, QStringList{QStringLiteral("HORA_SAIDA_FATURAMENTO")});
    }

    void withoutAnEditorStepsStillCheckAndNothingIsFocused() {
        pvtest::MessageScript messages;
        // The null goes on to the validation context. Step 15 would focus CODIGO_BAIXA_DEVOLUCAO
        // if there were an editor; here it must still show its message and stop.
        Editing e(conn(), 2, nullptr);
        e.apply({{"ABATIMENTO_TITULO_DEVOLUCAO", 1}, {"CODIGO_BAIXA_DEVOLUCAO", {}}});
        QVERIFY(!e.save());
        QCOMPARE(messages->shown.size(), 1);
        QVERIFY(messages->shown[0].text.startsWith(QStringLiteral("Se utiliza Abatimento")));
    }

    // Takes one account through its four cases: account set closed, no cost object, a cost object
    // that is not allowed, and one that is.
    void theIcmsStAccountOpenInTheEditorNeedsAnAllowedCostObject() {
        pvtest::MessageScript messages;
        FakeEditor editor;
        Editing e(conn(), 2, &editor);
        db::RecordSet account(conn());
        account.setSql(parametros::contaContabilAntSql());
        // The name is the one the steps ask the editor for. The set is passed while still closed,
        // which is what the first save depends on.
        editor.sets.insert(QStringLiteral("Q_ContaContabilAnt"), &account);
        e.apply({{"EMPRESA_LOCAL_ICMSST_ANT", 2},
                 {"CONTA", 41101001},
                 {"CODIGO_ESPECIE_ANT", "ICM"},
                 {"OBJETO_CUSTO_ICMSST_ANT", {}}});
        // Closed: the checks of the open account do not run.
        QVERIFY(e.save());
        // The stored save ended the edit, so the record is put back into edit state. After the
        // refused saves below this is not needed, because they leave the record in edit state.
        e.rs().edit();
        // Loads the account into the set the editor hands out, so from here on the checks of the
        // open account apply. The next save is refused for the empty cost object that was accepted
        // a moment ago.
        parametros::verifica_conta_contabil_st_antecipado(e.rs(), account, 41101001);
        QVERIFY(!e.save());
        QCOMPARE(messages->shown.value(0).text,
                 QStringLiteral(
                     "É necessário informar o Objeto de Custo da aba ICMS, Parâmetros para Pagamentos da "
                     "Guia de ICMS-ST Antecipado! "));
        // A filled cost object passes the first check but must also be allowed for this account: 1
        // is not, 6 below is.
        e.rs().setValue(QStringLiteral("OBJETO_CUSTO_ICMSST_ANT"), 1);
        QVERIFY(!e.save());
        QCOMPARE(messages->shown.value(1).text,
                 QStringLiteral(
                     "Objeto de Custo da aba ICMS, Parâmetros para Pagamentos da Guia de ICMS-ST Antecipado "
                     "não permitido para esta Conta Contábil! Verificar Tabela de Rateio! "));
        e.rs().setValue(QStringLiteral("OBJETO_CUSTO_ICMSST_ANT"), 6);
        QVERIFY(e.save());
        // Still the two messages of the refused saves; the last save added none.
        QCOMPARE(messages->shown.size(), 2);
    }

    // Adds a price table that reuses number 21 for company 2, then switches on decentralised price
    // tables, which makes the clash matter.
    void priceTablesSharingANumberStopTheSave() {
        conn().execute(
            QStringLiteral("INSERT INTO VORDA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, "
                           "CODIGO_TABELA_PRECO, DESCRICAO, CODIGO_EMPRESA) VALUES (9001, 21, 9001, "
                           "'Repetida', 2)"));
        pvtest::MessageScript messages;
        FakeEditor editor;
        Editing e(conn(), 2, &editor);
        e.apply({{"TABELA_PRECO_DESCENTRALIZADA", 1}});
        QVERIFY(!e.save());
        QCOMPARE(messages->shown.size(), 1);
        // This warning has a box title of its own, and its text lists the tables that clash as
        // number and description.
        QCOMPARE(messages->shown[0].title, QStringLiteral(".:: Advertência ::."));
        QVERIFY(messages->shown[0].text.contains(QStringLiteral("-> 21 - Repetida")));
    }

    // Empties the record as far as possible and saves it, to show that the steps cope with null in
    // whatever column they read.
    void aRecordOfNullsStopsWithAStepMessageOrIsStored() {
        pvtest::MessageScript messages;
        FakeEditor editor;
        Editing e(conn(), 2, &editor);
        const auto& catalog = parametros::ParametrosCatalog::instance();
        // CODIGO_EMPRESA is kept because it identifies the row being edited. The derived columns
        // are cleared in the loop after this one, so no typed code is left that could restore a
        // key.
        for (const auto& c : catalog.stored())
            if (c.name != QStringLiteral("CODIGO_EMPRESA"))
                e.rs().clearValue(c.name);
        for (const auto& d : catalog.derived())
            e.rs().clearValue(d.name);
        // The loops have also cleared the two codes set when the editing began, and step 6 would
        // stop the save without its instruction code.
        e.apply(baseline());
        // Every null reads as 0 or as empty: never a conversion or database error.
        QVERIFY(e.save());
        QCOMPARE(messages->shown.size(), 0);
        QCOMPARE(pvtest::storedParameter(conn(), QStringLiteral("VALIDA_LINHA_PROD_PEDIDO_WEB"), 2).toInt(),
                 0);
        QCOMPARE(pvtest::storedParameter(conn(), QStringLiteral("LIMITE_QUEBRA_PESO"), 2).toInt(), 0);
    }
};

QTEST_MAIN(TestValidation)
#include "test_validation.moc"
