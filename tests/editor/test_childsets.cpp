// The editor's child data sets: which are open after the editor is shown, which take the edited
// row's company (and only its rows), the lists that live only with the tab "Faturamento", and a
// show that reads no list twice.
#include "db/Query.h"
#include "editor/EditorChildSets.h"
#include "editor/EditorTabs.h"
#include "editor/TF_ParametrosVenda.h"
#include "editor/TF_ParametrosVendaDetalhe.h"
#include "host/EntryPoints.h"
#include "host/SharedRoutines.h"
#include "support/EditorFixture.h"

#include <QTabWidget>
#include <QtTest>
#include <algorithm>

namespace {

// Every set the editor opens on show, with the parameter that takes the row's company ("" for none).
struct ShownSet {
    // Has to equal the definition's name exactly: the comparison with childSetDefinitions() is
    // case-sensitive, and the same text is handed to recordSet().
    const char* name;
    // Use "" and not a null pointer for a set without a company, because the test reads the first
    // character to decide whether there is a parameter to check.
    const char* companyParam;
};
// The table is checked in both directions: each entry must be open after the show, and each
// definition marked OnShow must be listed here. A new OnShow set therefore needs a row in this
// table, or the test fails with the set's name.
constexpr ShownSet kShownSets[] = {
    {"Q_PermissaoUsuario", ""},
    {"Q_Empresa", ""},
    {"Q_LayoutIntegracao", ""},
    {"Q_AnaliseCredito", "codigo_empresa"},
    {"Q_PermissoesControleVida", "CODIGO_EMPRESA"},
    {"Q_Permissao_Agente", "id_parametro"},
    {"Q_Certificado_Inspecao", "CODIGO_EMPRESA"},
    {"Q_NFE_Contingencia", "codigo_empresa"},
    {"Q_Autorizacao_Download_XML", "CODIGO_EMPRESA"},
    {"QParametroUsuarioCobranca", "CODIGO_EMPRESA"},
    {"Q_ExcecaoPorAgenteVendas", "codigo_empresa"},
    {"Q_LayoutEtiqueta", ""},
    {"Q_LayoutEtiquetaClienteOsso", ""},
    {"Q_LayoutEtiquetaPesagemPallet", ""},
    {"Q_TipoMonitoramento", ""},
    {"Q_LayoutIntegracaoMonitoramento", ""},
    {"Q_ModalidadePadrao", ""},
    {"Q_ModalidadeFrete", ""},
    {"Q_CancelamentoRomaneio", "CODIGO_EMPRESA"},
    {"Q_RemocaoPedido", "CODIGO_EMPRESA"},
    {"Q_ExcecoesUsuarioPedidos", "CODIGO_EMPRESA"},
    {"Q_ExcecoesUsuarioDataEntrega", "CODIGO_EMPRESA"},
    {"Q_PermiteCamara", "codigo_empresa"},
    {"Q_UsuarioFormaExpedicao", "CODIGO_EMPRESA"},
    {"Q_Layout", ""},
    {"Q_AutoTexto", ""},
    {"Q_TipoMovimentacao", ""},
    {"Q_Camaras", ""},
    {"Q_ExcecoesExpedicao", "codigo_empresa"},
    {"Q_EntidadeConsultaSefaz", ""},
    {"QryCategoriasHabilitadas", ""},
};

// Returns one column as text in row order, a null value becoming an empty string. An unknown
// column gives an empty list instead of a failure, so a check that a key is absent means something
// only beside one that finds a key.
QStringList columnValues(const db::RecordSet& rs, const QString& column) {
    QStringList out;
    const int field = rs.fieldIndex(column);
    // A negative field index ends the loop before the first row, so valueAt() is not called with a
    // column that doesn't exist.
    for (int r = 0; r < rs.rowCount() && field >= 0; ++r)
        out << rs.valueAt(r, field).toString();
    return out;
}

} // namespace

// QtTest runs init() and cleanup() around each data row as well as each plain test, so every case
// starts with a fixture of its own. The tests insert their rows before opening the editor, because
// the sets are read when it is shown.
class TestChildSets : public QObject {
    Q_OBJECT
    std::unique_ptr<pvtest::EditorFixture> m_f;

    // Goes through the current fixture, so it can be used only between init() and cleanup().
    db::Connection& conn() { return m_f->conn(); }
    void login(int company) { m_f->login(company); }
    std::unique_ptr<TF_ParametrosVendaDetalhe> openEditor(int company) { return m_f->openEditor(company); }
    // Gives the first column of the first row as text. No row gives an empty string, which toInt()
    // turns into 0.
    QString scalar(const QString& sql) {
        db::Query q(conn());
        q.add(sql);
        q.open();
        return q.isEmpty() ? QString() : q.value(0).toString();
    }

private slots:
    void init() { m_f = std::make_unique<pvtest::EditorFixture>(); }
    // The editors are locals of the test functions, so they are destroyed before the fixture they
    // were opened from, also when a failed check returns early.
    void cleanup() { m_f.reset(); }

    void everyShownSetIsOpenWithTheRowsCompany_data() {
        QTest::addColumn<int>("session");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("company");
        // Session and row differ on purpose: a set that took the session's company would hold 1
        // where 2 is expected.
        QTest::newRow("existing row of another company") << 1 << 2 << 2;
        // Row 0 asks for a new record, which has no company of its own yet. The parameters must
        // then hold 6, the company of the session, and not 0.
        QTest::newRow("new row on the session's company") << 6 << 0 << 6;
    }
    void everyShownSetIsOpenWithTheRowsCompany() {
        QFETCH(int, session);
        QFETCH(int, row);
        QFETCH(int, company);
        // The login comes before the editor is opened, since a new row takes its company from the
        // session.
        login(session);
        auto e = openEditor(row);
        for (const ShownSet& s : kShownSets) {
            const QString name = QString::fromLatin1(s.name);
            db::RecordSet* rs = e->recordSet(name);
            QVERIFY2(rs, s.name);
            // The pointer was checked just before, so a name the editor doesn't know fails with
            // that name and is not dereferenced here.
            QVERIFY2(rs->isOpen(), s.name);
            // An empty companyParam starts with the terminating zero, so for sets without a
            // company the check ends at being open.
            if (*s.companyParam)
                QVERIFY2(rs->param(QString::fromLatin1(s.companyParam)).toInt() == company, s.name);
        }
        // The table holds no set the editor leaves closed on show but the invoicing lists and the
        // sets read by the routines that use them.
        for (const editor::ChildSetDefinition& d : editor::childSetDefinitions()) {
            // Definitions with another open mode are passed over here; the two invoicing lists
            // have a test of their own below.
            if (d.open != editor::ChildOpen::OnShow)
                continue;
            // The reverse check: it looks the definition up in the table above, so a set that
            // starts opening on show can't go unnoticed.
            const bool listed =
                std::any_of(std::begin(kShownSets), std::end(kShownSets),
                            [&d](const ShownSet& s) { return d.name == QLatin1String(s.name); });
            QVERIFY2(listed, qPrintable(d.name));
        }
    }

    // Each row supplies an INSERT that the test runs twice, for company 2 and for company 3, and
    // the key column by which the surviving record is recognised.
    void companySetsHoldOnlyTheRowsCompany_data() {
        QTest::addColumn<QString>("set");
        QTest::addColumn<QString>("insert"); // %1 = key, %2 = company
        QTest::addColumn<QString>("keyColumn");
        QTest::newRow("shelf-life users")
            << "Q_PermissoesControleVida"
            << "INSERT INTO VORDA_VEN.PERMISSAO_CONTROLE_VIDA_RECEP (ID_PERMIS_CONTROLE_VIDA_RECEP, "
               "CODIGO_EMPRESA, USUARIO) VALUES (%1, %2, 'JSILVA')"
            << "ID_PERMIS_CONTROLE_VIDA_RECEP";
        // This table keeps the company in ID_PARAMETRO, where the other inserts use
        // CODIGO_EMPRESA; the set's parameter is named id_parametro accordingly.
        QTest::newRow("agent types") << "Q_Permissao_Agente"
                                     << "INSERT INTO VORDA_VEN.PERMISSAO_TIPO_AGENTE "
                                        "(ID_PERMISSAO_TIPO_AGENTE, ID_PARAMETRO, USUARIO, "
                                        "GERENTE) VALUES (%1, %2, 'JSILVA', 1)"
                                     << "ID_PERMISSAO_TIPO_AGENTE";
        QTest::newRow("certificate notes")
            << "Q_Certificado_Inspecao"
            << "INSERT INTO VORDA_VEN.PARAMETROS_OBS_CERTIFICADO (ID_PARAMETROS_OBS_CERTIFICADO, "
               "CODIGO_EMPRESA, OBSERVACAO_GERAL, OBSERVACAO_CORPO) VALUES (%1, %2, 'Geral', 'Corpo')"
            << "ID_PARAMETROS_OBS_CERTIFICADO";
        // QString::arg() replaces every occurrence of the lowest marker, so the first call fills
        // both %1. For company 2 the values become (9002, 2, 'A9002', 1).
        QTest::newRow("contingency") << "Q_NFE_Contingencia"
                                     << "INSERT INTO VORDA_VEN.PARAMETROS_NFE_CONTINGENCIA "
                                        "(ID_PARAM_NFE_CONTINGENCIA, CODIGO_EMPRESA, "
                                        "NUMERO_AUTORIZACAO, VENCIDO) VALUES (%1, %2, 'A%1', 1)"
                                     << "ID_PARAM_NFE_CONTINGENCIA";
        QTest::newRow("xml download")
            << "Q_Autorizacao_Download_XML"
            << "INSERT INTO VORDA_VEN.PARAMETROS_AUTORIZA_XML (ID_PARAMETROS_AUTORIZA_XML, CODIGO_EMPRESA, "
               "ID_ENTIDADE) VALUES (%1, %2, 1)"
            << "ID_PARAMETROS_AUTORIZA_XML";
        QTest::newRow("order-entry hours")
            << "Q_ExcecoesUsuarioPedidos"
            << "INSERT INTO VORDA_VEN.USUARIO_EXCECAO_HORARIO (ID_USUARIO_EXCECAO_HORARIO, CODIGO_EMPRESA, "
               "USUARIO) VALUES (%1, %2, 'JSILVA')"
            << "ID_USUARIO_EXCECAO_HORARIO";
        QTest::newRow("delivery date")
            << "Q_ExcecoesUsuarioDataEntrega"
            << "INSERT INTO VORDA_VEN.USUARIO_EXCECAO_DT_ENTREGA (ID_USUARIO_EXCECAO_DT_ENTREGA, "
               "CODIGO_EMPRESA, USUARIO) VALUES (%1, %2, 'JSILVA')"
            << "ID_USUARIO_EXCECAO_DT_ENTREGA";
        QTest::newRow("expedition method")
            << "Q_UsuarioFormaExpedicao"
            << "INSERT INTO VORDA_VEN.USUARIO_FORMA_EXPEDICAO (ID_USUARIO_FORMA_EXPEDICAO, CODIGO_EMPRESA, "
               "USUARIO) VALUES (%1, %2, 'JSILVA')"
            << "ID_USUARIO_FORMA_EXPEDICAO";
    }
    void companySetsHoldOnlyTheRowsCompany() {
        QFETCH(QString, set);
        QFETCH(QString, insert);
        QFETCH(QString, keyColumn);
        // The key ends in the company's number, 9002 for company 2 and 9003 for company 3, so a
        // wrong key in the result tells whose row got in.
        conn().execute(insert.arg(9002).arg(2));
        conn().execute(insert.arg(9003).arg(3));
        auto e = openEditor(2);
        db::RecordSet* rs = e->recordSet(set);
        QVERIFY(rs && rs->isOpen());
        // The whole list is compared, so 9003 must be missing and the fixture's own data must hold
        // no row of company 2 in these tables.
        QCOMPARE(columnValues(*rs, keyColumn), QStringList{QStringLiteral("9002")});
    }

    // The set returns a single row whose EXCECOES text joins the exempt products as
    // "code-description", separated by semicolons. The expected parts are built from the product
    // table itself, so the test doesn't depend on particular products.
    void expeditionExceptionsJoinOnlyTheRowsCompanyProducts() {
        db::Query products(conn());
        products.add(
            QStringLiteral("SELECT SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO FROM VORDA_VEN.PRODUTO "
                           "ORDER BY CODIGO_PRODUTO"));
        products.open();
        // The loop reads three products without checking for the end, so fewer than three must
        // stop the test here.
        QVERIFY(products.recordCount() >= 3);
        QStringList expected;
        for (int i = 0; i < 3; ++i, products.next()) {
            // Products 0 and 1 go to company 2 and product 2 to company 3, with keys 9000 to 9002.
            // The third must not appear in the joined text.
            const int company = i < 2 ? 2 : 3;
            conn().execute(
                QStringLiteral(
                    "INSERT INTO VORDA_VEN.PARAMETRO_EXPEDICAO_TENDAL (ID_PARAMETRO_EXPEDICAO_TENDAL, "
                    "CODIGO_EMPRESA, SEQUENCIAL_PRODUTO) VALUES (%1, %2, %3)")
                    .arg(9000 + i)
                    .arg(company)
                    .arg(products.value(0).toInt()));
            if (company == 2)
                expected << products.value(1).toString() + u'-' + products.value(2).toString();
        }
        auto e = openEditor(2);
        db::RecordSet* rs = e->recordSet(QStringLiteral("Q_ExcecoesExpedicao"));
        QVERIFY(rs && rs->isOpen());
        QCOMPARE(rs->rowCount(), 1);
        // The order of the joined parts is not part of the rule, so both lists are sorted before
        // they are compared. Splitting at ';' relies on descriptions that contain none.
        QStringList got = rs->asString(QStringLiteral("EXCECOES")).split(u';');
        got.sort();
        expected.sort();
        QCOMPARE(got, expected);

        // A company without exempt products reads an empty text.
        e.reset();
        // The first editor is gone by now, so the set is fetched again from the new one instead of
        // using rs.
        auto other = openEditor(4);
        QVERIFY(other->recordSet(QStringLiteral("Q_ExcecoesExpedicao"))
                    ->asString(QStringLiteral("EXCECOES"))
                    .isEmpty());
    }

    // Three scale rows differ in station or company. Only 9002 matches both and carries flag 1;
    // the other two carry 0, so dropping either condition would add a "0" to the list.
    void chamberFlagIsThisWorkstationsInTheRowsCompany() {
        const QString station = host::NomeEstacao();
        conn().execute(
            QStringLiteral(
                "INSERT INTO VORDA_PCP.PARAMETRO_BALANCA (ID_PARAMETRO_BALANCA, ESTACAO, NOME_ALIAS, "
                "CODIGO_EMPRESA, ENDERECAMENTO_CAMARA) VALUES (9002, '%1', 'Aqui', 2, 1)")
                .arg(station));
        conn().execute(
            QStringLiteral(
                "INSERT INTO VORDA_PCP.PARAMETRO_BALANCA (ID_PARAMETRO_BALANCA, ESTACAO, NOME_ALIAS, "
                "CODIGO_EMPRESA, ENDERECAMENTO_CAMARA) VALUES (9003, '%1', 'Aqui', 3, 0)")
                .arg(station));
        // Same company, another station: this row shows whether the station condition is applied.
        conn().execute(QStringLiteral(
            "INSERT INTO VORDA_PCP.PARAMETRO_BALANCA (ID_PARAMETRO_BALANCA, ESTACAO, NOME_ALIAS, "
            "CODIGO_EMPRESA, ENDERECAMENTO_CAMARA) VALUES (9004, 'OUTRA_ESTACAO', 'Ali', 2, 0)"));
        auto e = openEditor(2);
        db::RecordSet* rs = e->recordSet(QStringLiteral("Q_PermiteCamara"));
        QVERIFY(rs && rs->isOpen());
        // The station parameter must come from the same host routine the rows above were inserted
        // with.
        QCOMPARE(rs->param(QStringLiteral("estacao")).toString(), station);
        QCOMPARE(columnValues(*rs, QStringLiteral("ENDERECAMENTO_CAMARA")), QStringList{QStringLiteral("1")});
        // No row for this workstation in company 1.
        e.reset();
        auto first = openEditor(1);
        QVERIFY(first->recordSet(QStringLiteral("Q_PermiteCamara"))->isEmpty());
    }

    // The codes are listed in the order expected from the set. An empty firstDescription marks a
    // set without a fixed order, whose codes must be given sorted.
    void fixedListsOfIntegration_data() {
        QTest::addColumn<QString>("set");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("firstDescription");
        QTest::newRow("routing layouts")
            << "Q_LayoutIntegracao" << QStringList{"1", "2", "3", "4", "5"} << "Roteirizador";
        // These codes are not in alphabetical order, GRI coming last, so the comparison also
        // checks the order of the statement.
        QTest::newRow("monitoring types")
            << "Q_TipoMonitoramento" << QStringList{"DIS", "DRI", "TRF", "TRI", "GRI"} << "Distribuição";
        // Given alphabetically because the test sorts what it read before comparing; QString()
        // switches off the check of the first description.
        QTest::newRow("monitoring layouts")
            << "Q_LayoutIntegracaoMonitoramento" << QStringList{"A", "P", "R", "T", "X"} << QString();
    }
    void fixedListsOfIntegration() {
        QFETCH(QString, set);
        QFETCH(QStringList, codes);
        QFETCH(QString, firstDescription);
        auto e = openEditor(1);
        db::RecordSet* rs = e->recordSet(set);
        QVERIFY(rs && rs->isOpen());
        QStringList got = columnValues(*rs, QStringLiteral("CODIGO"));
        // A missing DESCRICAO column would give an empty list, so comparing the sizes also proves
        // that the column exists.
        QCOMPARE(columnValues(*rs, QStringLiteral("DESCRICAO")).size(), codes.size());
        if (firstDescription.isEmpty()) // a UNION: the order is the engine's
            got.sort();
        else
            QCOMPARE(columnValues(*rs, QStringLiteral("DESCRICAO")).first(), firstDescription);
        QCOMPARE(got, codes);
    }

    // Each case inserts rows on both sides of a filter, then names the keys that must be listed
    // and those that must not. The rows of a case differ mainly in the filtered column, so a key
    // on the wrong side points to that condition.
    void listsOfTheGridsKeepTheirFilters_data() {
        QTest::addColumn<QString>("set");
        QTest::addColumn<QString>("keyColumn");
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        // Four layouts shared by the label sets: 9901 is active and new, 9902 active but not new,
        // 9903 inactive, and 9904 active with a null NOVO_LAYOUT.
        const QStringList layouts{
            QStringLiteral(
                "INSERT INTO VORDA_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO, ATIVO, NOVO_LAYOUT) VALUES "
                "(9901, 'Nova', 1, 1)"),
            QStringLiteral(
                "INSERT INTO VORDA_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO, ATIVO, NOVO_LAYOUT) VALUES "
                "(9902, 'Antiga', 1, 0)"),
            QStringLiteral(
                "INSERT INTO VORDA_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO, ATIVO, NOVO_LAYOUT) VALUES "
                "(9903, 'Inativa', 0, 1)"),
            QStringLiteral(
                "INSERT INTO VORDA_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO, ATIVO, NOVO_LAYOUT) VALUES "
                "(9904, 'Sem marca', 1, NULL)")};
        // Here ATIVO alone decides: the old layout and the one with a null mark are listed too,
        // and just the inactive one is left out.
        QTest::newRow("customer label")
            << "Q_LayoutEtiqueta"
            << "Código" << layouts << QStringList{"9901", "9902", "9904"} << QStringList{"9903"};
        QTest::newRow("meat-with-bone label")
            << "Q_LayoutEtiquetaClienteOsso"
            << "Código" << layouts << QStringList{"9901", "9902", "9904"} << QStringList{"9903"};
        // This set also asks for the new-layout mark, and a null mark counts as not new. Of the
        // four rows only 9901 passes both conditions.
        QTest::newRow("pallet-weighing label")
            << "Q_LayoutEtiquetaPesagemPallet"
            << "Código" << layouts << QStringList{"9901"} << QStringList{"9902", "9903", "9904"};
        QTest::newRow("cart, customer and truck labels")
            << "Q_Layout"
            << "Código" << layouts << QStringList{"9901"} << QStringList{"9902", "9903", "9904"};
        QTest::newRow("e-mail templates") << "Q_AutoTexto"
                                          << "Código"
                                          << QStringList{"INSERT INTO VORDA.AUTO_TEXTO (ID_AUTO_TEXTO, NOME, "
                                                         "ID_PROCESSO_NOTIFICACAO) VALUES "
                                                         "(9901, 'Logística', 5)",
                                                         "INSERT INTO VORDA.AUTO_TEXTO (ID_AUTO_TEXTO, NOME, "
                                                         "ID_PROCESSO_NOTIFICACAO) VALUES "
                                                         "(9902, 'Comercial', 7)"}
                                          << QStringList{"9901"} << QStringList{"9902"};
        // Both types have the same CODIGO_ESPECIE, so OPERACAO is what separates them: 'E' is
        // listed and 'S' is not.
        QTest::newRow("stock movement types")
            << "Q_TipoMovimentacao"
            << "Código"
            << QStringList{"INSERT INTO VORDA_MAT.TIPO_MOVIMENTACAO (CODIGO_TIPO_MOVIMENTACAO, DESCRICAO, "
                           "CODIGO_ESPECIE, OPERACAO) VALUES (9901, 'Entrada', 1, 'E')",
                           "INSERT INTO VORDA_MAT.TIPO_MOVIMENTACAO (CODIGO_TIPO_MOVIMENTACAO, DESCRICAO, "
                           "CODIGO_ESPECIE, OPERACAO) VALUES (9902, 'Saída', 1, 'S')"}
            << QStringList{"9901"} << QStringList{"9902"};
        QTest::newRow("cold rooms") << "Q_Camaras"
                                    << "Código"
                                    << QStringList{"INSERT INTO VORDA_MAT.CAMARA (ID_CAMARA, DESCRICAO, "
                                                   "ATIVO) VALUES (9901, 'Nova', 1)",
                                                   "INSERT INTO VORDA_MAT.CAMARA (ID_CAMARA, DESCRICAO, "
                                                   "ATIVO) VALUES (9902, 'Velha', 0)"}
                                    << QStringList{"9901"} << QStringList{"9902"};
        // Modality 5 has transport type 'X'. The default list must leave it out while the full
        // list shows it; 0 and 9 are not inserted here, so they come from the fixture's data.
        const QStringList modality{
            QStringLiteral("INSERT INTO VORDA_FIS.MODALIDADE_FRETE_NFE (CODIGO_MODALIDADE_FRETE, DESCRICAO, "
                           "TIPO_TRANSPORTE) VALUES ('5', 'Outra', 'X')")};
        QTest::newRow("default freight modality")
            << "Q_ModalidadePadrao"
            << "CODIGO_MODALIDADE_FRETE" << modality << QStringList{"0", "9"} << QStringList{"5"};
        QTest::newRow("freight modalities")
            << "Q_ModalidadeFrete"
            << "CODIGO_MODALIDADE_FRETE" << modality << QStringList{"0", "5", "9"} << QStringList{};
        // Both entities are active and differ in IGNORAR_CONSULTA_SEFAZ. The set lists the ignored
        // ones, so the flag 1 is what brings 99901 in.
        QTest::newRow("entities not asked to SEFAZ")
            << "Q_EntidadeConsultaSefaz"
            << "CODIGO_ENTIDADE"
            << QStringList{"INSERT INTO VORDA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, ATIVA, "
                           "IGNORAR_CONSULTA_SEFAZ) VALUES (99901, 99901, 'Ignorada', 1, 1)",
                           "INSERT INTO VORDA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, ATIVA, "
                           "IGNORAR_CONSULTA_SEFAZ) VALUES (99902, 99902, 'Consultada', 1, 0)"}
            << QStringList{"99901"} << QStringList{"99902"};
    }
    // Checks single keys instead of the whole list, so rows the fixture already holds don't
    // disturb it. Every case has at least one key that must be present, which keeps a misspelt
    // column from passing as a list without unwanted keys.
    void listsOfTheGridsKeepTheirFilters() {
        QFETCH(QString, set);
        QFETCH(QString, keyColumn);
        QFETCH(QStringList, setup);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        for (const QString& sql : setup)
            conn().execute(sql);
        auto e = openEditor(2);
        db::RecordSet* rs = e->recordSet(set);
        QVERIFY(rs && rs->isOpen());
        const QStringList keys = columnValues(*rs, keyColumn);
        for (const QString& key : present)
            QVERIFY2(keys.contains(key), qPrintable(key));
        for (const QString& key : absent)
            QVERIFY2(!keys.contains(key), qPrintable(key));
    }

    // Follows both lists through their life: known but closed after the show, open while the
    // invoicing page is current, closed again once it is left. The test changes pages and never
    // opens or closes a set itself.
    void invoicingListsLiveOnlyWithTheirTab() {
        auto e = openEditor(2);
        const QStringList lists{QStringLiteral("Qr_TipoCarga"), QStringLiteral("Qr_ProdutoPredominante")};
        for (const QString& name : lists) {
            // A closed set must still be found by name; being closed is a state of the set, not
            // its absence.
            QVERIFY2(e->recordSet(name), qPrintable(name));
            QVERIFY2(!e->recordSet(name)->isOpen(), qPrintable(name));
        }
        QWidget* invoicing = editor::EditorTabs::page(e->PageControl1, QStringLiteral("TS_Faturamento"));
        QVERIFY(invoicing);
        e->PageControl1->setCurrentWidget(invoicing);
        for (const QString& name : lists)
            QVERIFY2(e->recordSet(name)->isOpen(), qPrintable(name));
        QCOMPARE(e->recordSet(QStringLiteral("Qr_TipoCarga"))->rowCount(), 11);
        QVERIFY(e->recordSet(QStringLiteral("Qr_TipoCarga"))->fieldIndex(QStringLiteral("Código")) >= 0);
        // The expected number is counted in the database, so the check holds for whatever products
        // the fixture has. The filter on SITUACAO must stay the same as the set's own.
        const int products =
            scalar(QStringLiteral("SELECT COUNT(*) FROM VORDA_VEN.PRODUTO WHERE SITUACAO = 'D'")).toInt();
        QCOMPARE(e->recordSet(QStringLiteral("Qr_ProdutoPredominante"))->rowCount(), products);
        // Any other page would do; this relies on the invoicing tab not being the first one.
        e->PageControl1->setCurrentIndex(0);
        for (const QString& name : lists)
            QVERIFY2(!e->recordSet(name)->isOpen(), qPrintable(name));
    }

    void showingReadsNoListTwice() {
        // Two lists may share one statement; each text may run once for every set that holds it.
        QHash<QString, int> allowed;
        // Counts how many definitions hold each text, joined by line breaks to match the statement
        // as it is logged. Two sets with the same SQL give that text an allowance of 2.
        for (const editor::ChildSetDefinition& d : editor::childSetDefinitions())
            ++allowed[d.sql.join(u'\n')];
        // The steps of opening are written out here instead of calling openEditor(), so that the
        // log can be cleared between Altera() and show().
        m_f->table().locate(QStringLiteral("CODIGO_EMPRESA"), 2);
        TF_ParametrosVendaDetalhe e(m_f->list());
        e.Altera();
        // Drops what locating the row and starting the edit have run, so that only the statements
        // of the show itself are counted.
        conn().clearStatementLog();
        e.show();
        QStringList selects;
        // Trimming and ignoring case serve only to recognise a select; the text is stored
        // unchanged, since it has to match the keys of allowed.
        for (const db::StatementLogEntry& entry : conn().statementLog())
            if (entry.sql.trimmed().startsWith(QLatin1String("select"), Qt::CaseInsensitive))
                selects << entry.sql;
        // Without a lower bound an empty log would pass the test. The table above lists 31 sets,
        // so a normal show reaches 30.
        QVERIFY(selects.size() >= 30);
        QHash<QString, int> seen;
        for (const QString& sql : selects)
            ++seen[sql];
        // A statement that belongs to no definition has an allowance of 0, which max() raises to
        // 1: it may run once, but not twice.
        for (auto it = seen.cbegin(); it != seen.cend(); ++it)
            QVERIFY2(it.value() <= std::max(1, allowed.value(it.key())), qPrintable(it.key()));
    }
};

// The class with Q_OBJECT is declared in this source file, so the moc output has to be included
// after it.
QTEST_MAIN(TestChildSets)
#include "test_childsets.moc"
