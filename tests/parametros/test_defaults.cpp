// Starting values of a new parameters record: the after-insert values, the derived price-release flag,
// the editor's Fundeinfra additions, and a new record stored through the whole validation.
#include "db/Query.h"
#include "db/RecordStore.h"
#include "framework/Abort.h"
#include "parametros/Defaults.h"
#include "parametros/ParametrosRecord.h"
#include "parametros/Validation.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QtTest>

using parametros::ParametrosRecord;

// Follows a new record from append() through the editor's additions to storage. One database
// serves the whole class, unlike a fixture rebuilt per test: the first two tests append rows
// without storing them, and just the last one writes, so its row for company 6 stays until
// cleanupTestCase(). A further test that stores a record has to use another company.
class TestDefaults : public QObject {
    Q_OBJECT
    std::unique_ptr<pvtest::TestDatabase> m_db;
    // Declared after m_db so that it is destroyed before the database it came from.
    std::unique_ptr<TGlobal_Library> m_session;
    db::Connection& conn() { return m_session->DBXConnection; }

private slots:
    // Runs once before the first test, not once per data row; the long table of starting values
    // thus shares one database.
    void initTestCase() {
        m_db = std::make_unique<pvtest::TestDatabase>();
        m_session = m_db->session();
    }
    void cleanupTestCase() {
        m_session.reset();
        m_db.reset();
    }

    // One row per column, with the column name as the row name, so a failure names its column at
    // once. A null QVariant means that the column has to start empty, which is different from
    // starting at 0.
    void aNewRowStartsWithItsValues_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value"); // null: starts null
        const auto row = [](const char* column, const QVariant& v) {
            QTest::newRow(column) << QString::fromLatin1(column) << v;
        };
        row("BLOQUEIO_CLIENTE_NOVO", 0);
        row("PERCENTUAL_LIMITE_TROCA", 0);
        row("APROVAR_FRETE_DIVERGENTE", 0);
        row("VISUALIZAR_TIPO_AGENTE", 0);
        row("EXIBE_OPCAO_NAO_ACEITA_ENCERRA", 1);
        row("TABELA_PRECO_DESCENTRALIZADA", 1);
        row("LAYOUT_EXPORTACAO_DADOS", 1);
        row("PERMITE_CONTIGENCIA_FSDA", 1);
        row("IDENTIFICACAO_AMBIENTE_NFE", 1);
        row("IDENTIFICACAO_AMBIENTE_CTE", 2);
        row("FILTRO_CATEGORIA_PEDIDO", 2);
        row("CASA_DECIMAL_PESO_NFE", 2);
        row("CASA_DECIMAL_QUANTIDADE_NFE", 4);
        row("PESO_MINIMO_EXPEDICAO", 60);
        row("PESO_MAXIMO_EXPEDICAO", 40);
        row("PESO_LIMITE_EXPEDICAO", 100);
        // The hour columns start with a fraction, which is why numbers are compared as doubles; as
        // integers 0.25 would become 0 and the check would lose its point.
        row("HORA_NOTIFICACAO_LEMBRETE_TIT", 0.25);
        row("HR_EXECUCAO_JOB_CANCEL_PEDIDO", 0.25);
        row("RETENCAO_ICMS_FRETE_ALIQUOTA", QVariant());
        row("RETENCAO_ICMS_FRETE_CFOP", QVariant());
        row("SERIE", QStringLiteral("1"));
        row("SERIE_NFE_SAI_PRODUTOR_RURAL", QStringLiteral("1"));
        row("RECOLHIMENTO_FUNDEINFRA", QStringLiteral("A"));
        row("TARA_RECEPCAO", QStringLiteral("B"));
        row("TIPO_DIAS_MAXIMO_ENTREGA", QStringLiteral("C"));
        row("ESPECIE_NOTA_FRETE", QStringLiteral("CTRC"));
        row("DISTRIBUICAO_MARCHANT", QStringLiteral("D"));
        row("CONDICAO_DESCONTO", QStringLiteral("D"));
        row("TIPO_MONITORAMENTO", QStringLiteral("DRI"));
        row("FECHAMENTO_EXPEDICAO", QStringLiteral("E"));
        row("TIPO_NOME_CLIENTE", QStringLiteral("F"));
        row("TIPO_EXPEDICAO", QStringLiteral("L"));
        row("IMPRIME_ETQ_CLIENTE_EXPEDICAO", QStringLiteral("N"));
        row("ESPECIE", QStringLiteral("NF"));
        row("ESPECIE_NFE_SAI_PRODUTOR_RURAL", QStringLiteral("NF"));
        row("DEVOLUCAO_MERCADORIA", QStringLiteral("P"));
        row("TIPO_VALIDACAO_DATA_ENTREGA", QStringLiteral("R"));
        row("TIPO_BALANCA_EXPEDICAO", QStringLiteral("T"));
        row("SERIE_NOTA_FRETE", QStringLiteral("U"));
        row("TIPO_VALIDACAO_COTA", QStringLiteral("U"));
        // Inside the choices of their controls.
        row("VALIDAR_DUPLICIDADE_PEDIDO", 0);
        row("INTEGRACAO_CLIENTE_JCOM", QStringLiteral("E"));
        // A zero held as text, unlike the numeric 0 two rows above. The type of the expected value
        // decides how the test compares it.
        row("FRETE_PADRAO", QStringLiteral("0"));
        // Derived, not stored.
        row("UTILIZA_NOTIFICACAO_LIB_PRECO", 0);
        // Not listed.
        row("CODIGO_EMPRESA", QVariant());
        row("MODO_ESTOQUE_COMERCIAL", QVariant());
        row("SALDO_ESTOQUE_PEDIDO", QVariant());
        row("CATEGORIA_FRETE_SAIDA", QVariant());
        // Null directly after append(); the prefix is added later by applyEditorNewRowDefaults, as
        // the next test shows.
        row("PREFIXO_DOCUMENTO_FUNDEINFRA", QVariant());
    }

    // The values have to be in place as soon as append() returns. This includes the derived
    // UTILIZA_NOTIFICACAO_LIB_PRECO, which is 0 although no query has computed it.
    void aNewRowStartsWithItsValues() {
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        ParametrosRecord r(conn());
        r.openMainTable();
        // Read after openMainTable() and before append(), so the comparison covers the append
        // alone.
        const qint64 before = conn().roundTrips();
        r.MainTable.append();
        QCOMPARE(conn().roundTrips(), before); // plain values, nothing read
        const QVariant v = r.MainTable.value(column);
        if (value.isNull())
            QVERIFY2(v.isNull(), qPrintable(v.toString()));
        else if (value.typeId() == QMetaType::QString)
            QCOMPARE(v.toString(), value.toString());
        else
            QCOMPARE(v.toDouble(), value.toDouble());
    }

    void theEditorsAdditionsForANewRow() {
        ParametrosRecord r(conn());
        r.openMainTable();
        r.MainTable.append();
        // Has to follow append(), because it fills in the row that append() created.
        parametros::applyEditorNewRowDefaults(r.MainTable);
        QCOMPARE(r.MainTable.asString(QStringLiteral("PREFIXO_DOCUMENTO_FUNDEINFRA")),
                 QStringLiteral("FUNDEINFRA / "));
        QCOMPARE(r.MainTable.asInteger(QStringLiteral("DIAS_VENCIMENTO_FUNDEINFRA")), 20);
        QCOMPARE(r.MainTable.asInteger(QStringLiteral("VENCIMENTO_PROX_MES_FUNDEINFRA")), 1);
        // This value was set by append() already; the check makes sure that the additions do not
        // overwrite it.
        QCOMPARE(r.MainTable.asString(QStringLiteral("RECOLHIMENTO_FUNDEINFRA")), QStringLiteral("A"));
    }

    void aNewRecordWithItsDefaultsIsStoredThroughTheValidation() {
        pvtest::MessageScript messages;
        ParametrosRecord r(conn());
        // Connects the whole validation to the record, so that storeRecord() runs it before
        // writing. It must be assigned before the first store, or the unsuitable series would be
        // written without a message. The lambda receives the record set as a parameter and
        // captures the test object for conn().
        r.beforePostSteps = [&](db::RecordSet& rs) {
            parametros::ValidationContext ctx{rs, conn(), nullptr};
            parametros::MainTableBeforePost(ctx);
        };
        r.openMainTable();
        r.MainTable.append();
        parametros::applyEditorNewRowDefaults(r.MainTable);
        // A new row starts without a company, so the key has to be given. The two cancellation
        // codes are filled in as well, because the first store is expected to stop at the series
        // and not at another field.
        r.MainTable.setValue(QStringLiteral("CODIGO_EMPRESA"), 6);
        r.MainTable.setValue(QStringLiteral("CODIGO_BAIXA_CANCELAMENTO_NOTA"), 3);
        r.MainTable.setValue(QStringLiteral("CODIGO_INSTRUCAO_CANCELAMENTO"), 3);
        // The default rural-producer series "1" lies outside 920..969: the user has to choose them.
        QVERIFY_THROWS_EXCEPTION(framework::SilentAbort, db::storeRecord(r.MainTable));
        QCOMPARE(messages->shown.size(), 1);
        QVERIFY(messages->shown[0].text.startsWith(QStringLiteral("Série de NF-e Entrada Produtor Rural")));
        // A rejected store must leave the record in insert state with its values, so the user can
        // correct the fields and store again without a second append().
        QCOMPARE(r.MainTable.state(), db::RecordState::Insert);
        // 920 and 969 are the two ends of the permitted range, so this also proves that both
        // limits are included.
        r.MainTable.setValue(QStringLiteral("SERIE_NFE_ENT_PRODUTOR_RURAL"), QStringLiteral("920"));
        r.MainTable.setValue(QStringLiteral("SERIE_NFE_SAI_PRODUTOR_RURAL"), QStringLiteral("969"));
        db::storeRecord(r.MainTable);
        // The count is still 1, so the second pass through the validation reported nothing new.
        QCOMPARE(messages->shown.size(), 1);

        // Reads the row back through a separate query, so the checks see what was written and not
        // what the record set still holds in memory.
        db::Query q(conn());
        q.add(
            QStringLiteral("SELECT SERIE, FRETE_PADRAO, INTEGRACAO_CLIENTE_JCOM, VALIDAR_DUPLICIDADE_PEDIDO, "
                           "PESO_MINIMO_EXPEDICAO, PREFIXO_DOCUMENTO_FUNDEINFRA, RETENCAO_ICMS_FRETE_CFOP "
                           "FROM VORDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 6"));
        q.open();
        // Exactly one row for company 6 also shows that the rejected first attempt left nothing
        // behind.
        QCOMPARE(q.recordCount(), 1);
        QCOMPARE(q.asString(QStringLiteral("SERIE")), QStringLiteral("1"));
        QCOMPARE(q.asString(QStringLiteral("FRETE_PADRAO")), QStringLiteral("0"));
        QCOMPARE(q.asString(QStringLiteral("INTEGRACAO_CLIENTE_JCOM")), QStringLiteral("E"));
        QCOMPARE(q.asInteger(QStringLiteral("VALIDAR_DUPLICIDADE_PEDIDO")), 0);
        QCOMPARE(q.asInteger(QStringLiteral("PESO_MINIMO_EXPEDICAO")), 60);
        // The trailing blank is part of the prefix and has to survive storage.
        QCOMPARE(q.asString(QStringLiteral("PREFIXO_DOCUMENTO_FUNDEINFRA")), QStringLiteral("FUNDEINFRA / "));
        // A column that starts null has to be stored as null, not as 0 or an empty text.
        QVERIFY(q.isNull(QStringLiteral("RETENCAO_ICMS_FRETE_CFOP")));
    }
};

QTEST_MAIN(TestDefaults)
#include "test_defaults.moc"
