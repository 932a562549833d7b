// "Faturamento" › "Espécie / Série Notas Fiscais", "Cancelamento Nota" and "Arquivo Expedição" through
// the real editor: the series default, the cancellation codes and their checks, the physical reception
// and automatic return rules with the reception destination, and the expedition e-mail template.
#include "editor/EditorTabs.h"
#include "editor/TF_ParametrosVendaDetalhe.h"
#include "framework/BoundWidgets.h"
#include "framework/CodeLookupField.h"
#include "framework/SearchPicker.h"
#include "support/EditorActions.h"
#include "support/EditorFixture.h"
#include "support/ScriptedEditor.h"
#include "support/ScriptedMessages.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

using pvtest::clickOn;
using pvtest::findNamed;
using pvtest::typeAndLeave;

namespace {
// Used twice: initTestCase publishes it as ClientName, and the chamber flag test writes it into
// PARAMETRO_BALANCA.ESTACAO. Both must carry the same text, or the flag a test inserts would
// belong to another station. Keep it plain ASCII, because it goes through toLatin1.
const QString kStation = QStringLiteral("ESTACAO_FAT_01");
// Compared character for character with the statement the search receives, so the double blank
// before FROM and the blank after the last word count. The third column is the destination's id,
// which is why its search uses result field 3.
const QString kDestinoComCamara = QStringLiteral(
    "SELECT codigo_destino \"Código\", descricao \"Descrição\", ID_DESTINO_RECEPCAO_PRODUTO \"Id\"  FROM "
    "VORDA_VEN.V_DESTINO_RECEPCAO_PRODUTO_MAT where id_camara is not null AND ATIVO = 1 order by "
    "codigo_destino ");
// Differs from the statement above in "is null" and also in having no blank at the end. Making the
// two uniform would break the comparison.
const QString kDestinoSemCamara = QStringLiteral(
    "SELECT codigo_destino \"Código\", descricao \"Descrição\", ID_DESTINO_RECEPCAO_PRODUTO \"Id\"  FROM "
    "VORDA_VEN.V_DESTINO_RECEPCAO_PRODUTO_MAT where id_camara is null AND ATIVO = 1 order by codigo_destino");
} // namespace

// A test first writes the parameter row through the fixture, then opens the editor, acts on its
// widgets and checks the editor's MainTable, the widgets or the stored row. The order matters:
// what the editor shows on opening comes from the row as it was prepared. Where searches or
// messages are expected, their script objects must exist before the action that triggers them.
class TestTabFatNotas : public QObject {
    Q_OBJECT
    std::unique_ptr<pvtest::EditorFixture> m_f;

    // The editor on "Faturamento", chosen as a user does.
    std::unique_ptr<TF_ParametrosVendaDetalhe> openEditor(int company = 1) {
        // Call setParameters or exec before this, since several tests check values and box states
        // straight after opening.
        return m_f->openActiveEditor(company, QStringLiteral("TS_Faturamento"));
    }
    // A column's value as text (null stays null), or as a whole number.
    static QVariant value(TF_ParametrosVendaDetalhe& e, const char* column) {
        // Text makes the comparison independent of the numeric type the table returns. A null
        // becomes an invalid QVariant, so it equals the QVariant() used in the data tables and
        // stays distinct from an empty string.
        const QVariant v = e.MainTable->value(QString::fromLatin1(column));
        return v.isNull() ? QVariant() : QVariant(v.toString());
    }
    // Turns the text from value() into an int, so "3" equals QVariant(3) in a data table. Null is
    // passed on as null, because toInt would make it 0 and hide the difference between a cleared
    // id and a zero.
    static QVariant number(const QVariant& v) { return v.isNull() ? QVariant() : QVariant(v.toInt()); }
    static QLineEdit* edit(QWidget& e, const QString& name) { return findNamed<QLineEdit>(e, name); }
    static QCheckBox* box(QWidget& e, const char* name) {
        return findNamed<QCheckBox>(e, QString::fromLatin1(name));
    }

private slots:
    // Qt Test runs this once, ahead of all tests, so the station name is set before the first
    // editor opens. The variable then holds for the whole process.
    void initTestCase() { qputenv("ClientName", kStation.toLatin1()); }
    // Qt Test calls this before each data row too, not just before each function, so every row
    // starts from its own fixture.
    void init() { m_f = std::make_unique<pvtest::EditorFixture>(); }
    // Runs after a failed row as well. The editor is a local of the test function and is already
    // destroyed by then, so it does not outlive the fixture it was opened from.
    void cleanup() { m_f.reset(); }

    // Checks the three pages by object name, then captions, titles and the page shown first. The
    // names matter beyond this test, since the others find their widgets by them.
    void designedControlsReplaceTheStandIns() {
        auto e = openEditor();
        for (const char* name :
             {"chkControlaNumeracaoNota", "edtTipoBaixaCancelamento", "edtInstrucaoCancelamento",
              "edtTipoMovEstoqueEstorno", "chkExigeRecpFisRetEstCancelamento", "cxRetornoAutomatico",
              "edtDestinoRecep", "btnDestino", "edtAutoTextoExpedFatEmail"})
            QVERIFY2(findNamed(*e, QString::fromLatin1(name)), name);
        // findChildren searches at every depth, so a leftover inside a frame is found too. Inner
        // widgets without a name pass, because an empty name does not begin with the prefix.
        for (const char* page : {"TS_SeriesNotas", "TS_CancelamentoNota", "TS_ArquivoExpedicao"})
            for (auto* w : editor::EditorTabs::page(e->PageControl1, QString::fromLatin1(page))
                               ->findChildren<QWidget*>())
                QVERIFY2(!w->objectName().startsWith(QLatin1String("Catalogue_")),
                         qPrintable(w->objectName()));
        // Captions as the screen writes them, double blanks included.
        QStringList captions;
        // The captions are gathered once and then looked up as whole strings, so one blank too few
        // in a label is a failure.
        for (auto* l : editor::EditorTabs::page(e->PageControl1, QStringLiteral("TS_SeriesNotas"))
                           ->findChildren<QLabel*>())
            captions << l->text();
        // These are narrow literals with accents, which is why they go through fromUtf8 and not
        // fromLatin1 like the ASCII object names above.
        for (const char* caption :
             {"Nota Saída", "Nota Entrada / Matéria-Prima", "Devolução  Entrada Suprimentos",
              "Devolução Saída", "Devolução Entrada  Matéria-Prima", "Nota  Serviço",
              "NF-e Entrada Produtor Rural", "NF-e Saída Produtor Rural"})
            QVERIFY2(captions.contains(QString::fromUtf8(caption)), caption);
        QCOMPARE(box(*e, "chkControlaNumeracaoNota")->text(),
                 QStringLiteral("Ativa controle de numeração de notas por espécie e série"));
        auto* frame = findNamed<QGroupBox>(*e, QStringLiteral("GB_EnviaArquivoExpedicao"));
        QCOMPARE(frame->title(), QStringLiteral("Envia Arquivo da Expedição por E-mail no Faturamento"));
        // The species and series page is the first of the invoicing tab.
        auto* inner = findNamed<QTabWidget>(*e, QStringLiteral("PageControl4"));
        QCOMPARE(inner->currentWidget()->objectName(), QStringLiteral("TS_SeriesNotas"));
    }

    // Leaving one of the five main series edits gives a blank outbound series "-"; nothing else moves.
    void seriesDefault_data() {
        // Holds the bare column name. The test puts "DB_" before it to find the edit, so
        // SERIE_NFSE leads to DB_SERIE_NFSE, and uses it as it stands to read the value.
        QTest::addColumn<QString>("left");    // the series column whose edit is left
        QTest::addColumn<QString>("typed");   // typed into it
        // A null here is written to the database as NULL, which is the blank outbound series the
        // rule reacts to.
        QTest::addColumn<QVariant>("serie");  // SERIE before
        QTest::addColumn<QVariant>("after");  // SERIE after
        QTest::addColumn<QVariant>("leftAs"); // the left column after
        // An invalid QVariant, the same thing value() returns for a null column, so it serves both
        // as the stored state and as the expected result.
        const QVariant none;
        // Leaving the raw material edit empty is enough to trigger the rule: SERIE goes from null
        // to "-", while SERIE_MATERIA_PRIMA itself stays null. The default goes to the outbound
        // series and not to the column left.
        QTest::newRow("raw material left, outbound blank") << "SERIE_MATERIA_PRIMA"
                                                           << "" << none << QVariant("-") << none;
        QTest::newRow("outbound itself emptied") << "SERIE"
                                                 << "" << QVariant("1") << QVariant("-") << QVariant("-");
        // Three blanks count as empty: the stored "1" is replaced by "-" and not by the blanks.
        QTest::newRow("outbound blanks only") << "SERIE"
                                              << "   " << QVariant("1") << QVariant("-") << QVariant("-");
        // The default fills a blank and does not overwrite: with SERIE at "2", typing 7 into the
        // entry return stores "7" there and leaves "2" alone.
        QTest::newRow("entry return, outbound set") << "SERIE_DEVOLUCAO_ENTRADA"
                                                    << "7" << QVariant("2") << QVariant("2") << QVariant("7");
        QTest::newRow("outbound return") << "SERIE_DEVOLUCAO_SAIDA"
                                         << "3" << none << QVariant("-") << QVariant("3");
        QTest::newRow("services") << "SERIE_NFSE"
                                  << "" << none << QVariant("-") << none;
        // This row and the next guard the limits of the rule: the typed 4 is stored, yet the null
        // SERIE stays null. Attaching the default to every series edit would break them.
        QTest::newRow("raw material return has no rule") << "SERIE_DEV_MATERIA_PRIMA"
                                                         << "4" << none << none << QVariant("4");
        QTest::newRow("producer entry has no rule") << "SERIE_NFE_ENT_PRODUTOR_RURAL"
                                                    << "5" << none << none << QVariant("5");
    }
    void seriesDefault() {
        QFETCH(QString, left);
        QFETCH(QString, typed);
        QFETCH(QVariant, serie);
        QFETCH(QVariant, after);
        QFETCH(QVariant, leftAs);
        // Builds the assignment as SQL text: a null gives SERIE = NULL, while "1" gives SERIE =
        // '1' in quotes, because NULL in quotes would be an ordinary string.
        m_f->setParameters(QStringLiteral("SERIE = %1")
                               .arg(serie.isNull()
                                        ? QStringLiteral("NULL")
                                        : QLatin1Char('\'') + serie.toString() + QLatin1Char('\'')));
        auto e = openEditor();
        // The rule hangs on leaving the edit, so the text has to be typed and the edit left;
        // writing the column directly would not exercise it.
        typeAndLeave(edit(*e, QStringLiteral("DB_") + left), typed);
        QCOMPARE(value(*e, "SERIE"), after);
        // When SERIE itself is the edit left, the comparison above has already covered it.
        if (left != QLatin1String("SERIE"))
            QCOMPARE(value(*e, qPrintable(left)), leftAs);
        // The widget must follow the table. Where SERIE stays null, toString gives an empty
        // string, so the edit must be empty too.
        QCOMPARE(edit(*e, QStringLiteral("DB_SERIE"))->text(), after.toString());
    }

    // Each search with its statement and settings; F3 opens it only where the screen gives the key.
    void searchesOfTheCodes_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("sql");
        // Counts the columns of the SELECT from 1. Four searches return column 1, the code, while
        // the destination returns column 3, its id.
        QTest::addColumn<int>("resultField");
        QTest::addColumn<int>("defaultOperator");
        // Tells whether F3 in the edit opens the search as the button does. It holds for the
        // instruction and the stock movement, not for the other three.
        QTest::addColumn<bool>("f3");
        QTest::newRow("Tipo Baixa")
            << "edtTipoBaixaCancelamento"
            << "SELECT /*PRG#4512*/ Codigo_Tipo_Baixa \"Código\", Descricao \"Descrição\" "
               "FROM Vorda_Fin.Tipo_Baixa WHERE Tipo = 'N' ORDER BY Descricao"
            << 1 << 2 << false;
        QTest::newRow("Instrução")
            << "edtInstrucaoCancelamento"
            << "SELECT /*PRG#4512*/ codigo_instrucao_cobranca \"Código\", descricao "
               "\"Descrição\" FROM vorda_fin.instrucao_cobranca where gera_remessa = 1 and "
               "tipo_complemento = 'C'"
            << 1 << 2 << true;
        // The runs of blanks between the clauses belong to the expected text, as the comparison is
        // exact.
        QTest::newRow("Tipo Mov. Estoque Estorno")
            << "edtTipoMovEstoqueEstorno"
            << "  SELECT T.CODIGO_TIPO_MOVIMENTACAO \"Código\"         ,T.DESCRICAO \"Descrição\"   FROM "
               "VORDA_MAT.TIPO_MOVIMENTACAO T       ,VORDA_MAT.ESPECIE E  WHERE T.CODIGO_ESPECIE = "
               "E.CODIGO_ESPECIE    AND T.OPERACAO = 'E'    AND E.INCIDE_VALOR_CUSTO = 0    AND "
               "E.SOBREPOR_VALOR_CUSTO = 0 "
            << 1 << 2 << true;
        QTest::newRow("Auto Texto")
            << "edtAutoTextoExpedFatEmail"
            << " SELECT AT.ID_AUTO_TEXTO AS \"Código\" , AT.NOME          AS \"Nome\" , "
               "AT.ASSUNTO       AS \"Assunto\" , AT.MENSAGEM      AS \"Mensagem\" , "
               "AT.ID_PROCESSO_NOTIFICACAO AS \"Id Processo Notificação\" , PN.DESCRICAO  "
               "   AS \"Descrição\" FROM VORDA.AUTO_TEXTO AT, VORDA.PROCESSO_NOTIFICACAO "
               "PN WHERE AT.ID_PROCESSO_NOTIFICACAO = PN.ID_PROCESSO_NOTIFICACAO(+) AND "
               "PN.ID_PROCESSO_NOTIFICACAO  = 7"
            << 1 << 1 << false;
        // This test inserts no chamber flag for the station, so the statement without chamber is
        // expected. The other one is covered by destinationSearchFollowsTheChamberFlag.
        QTest::newRow("Destino Recepção") << "edtDestinoRecep" << kDestinoSemCamara << 3 << 3 << false;
    }
    void searchesOfTheCodes() {
        QFETCH(QString, field);
        QFETCH(QString, sql);
        QFETCH(int, resultField);
        QFETCH(int, defaultOperator);
        QFETCH(bool, f3);
        // The automatic return must be on and the physical reception off, or the destination's
        // button is disabled and its click opens nothing. The other fields do not depend on this.
        m_f->setParameters(QStringLiteral("REALIZA_RECEPCAO_AUTO = 1, EXIGE_RECEPCAO_CANCELAMENTO = 0"));
        pvtest::MessageScript messages;
        auto e = openEditor();
        auto* lookup = findNamed<framework::CodeLookupField>(*e, field + QStringLiteral("_Campo"));
        QVERIFY(lookup);
        framework::ScriptedSearch search;
        // Two answers are scripted, one for the button and one for F3. Where F3 opens nothing, the
        // second stays unused.
        search.cancel().cancel();
        // The fields lie on different inner pages, so the page has to be brought to the front
        // before the field can be clicked and take the focus.
        editor::EditorTabs::reveal(lookup);
        lookup->button()->click();
        QCOMPARE(search.searches().size(), 1);
        QCOMPARE(search.searches()[0].sql, sql);
        QCOMPARE(search.searches()[0].resultField, resultField);
        QCOMPARE(search.searches()[0].defaultOperator, defaultOperator);
        // The search starts on column 2 in all five cases: the description, or the name for the
        // texts.
        QCOMPARE(search.searches()[0].defaultField, 2);
        lookup->edit()->setFocus();
        QTest::keyClick(lookup->edit(), Qt::Key_F3);
        // The button has already opened one search, so the count is 2 where F3 works and stays at
        // 1 where it does not.
        QCOMPARE(search.searches().size(), f3 ? 2 : 1);
        QVERIFY(messages->shown.isEmpty());
    }

    // "Tipo Baixa" has no exit: the pick writes the code only.
    void settlementPickWritesTheCodeOnly() {
        // Starts from a code that has a description, so that a description left behind by the pick
        // can be told from one that was rewritten.
        m_f->setParameters(QStringLiteral("CODIGO_BAIXA_CANCELAMENTO_NOTA = 1"));
        auto e = openEditor();
        const QVariant description = value(*e, "DESC_BAIXA_CANCELAMENTO_NOTA");
        QCOMPARE(description.toString(), QStringLiteral("Baixa Normal"));
        framework::ScriptedSearch search;
        search.pickValue(3);
        clickOn(*e, QStringLiteral("edtTipoBaixaCancelamento_Pesquisa"));
        QCOMPARE(value(*e, "CODIGO_BAIXA_CANCELAMENTO_NOTA").toInt(), 3);
        // The code has moved from 1 to 3, but the row still says "Baixa Normal". A description
        // lookup added to this field would fail here.
        QCOMPARE(value(*e, "DESC_BAIXA_CANCELAMENTO_NOTA"), description);
    }

    // "Instrução" describes any code, empty included; only remittance instructions of kind 'C' have one.
    void instructionDescribes_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("description");
        // This is the one row that meets both conditions, a remittance instruction and kind 'C'.
        // In the others an expected QVariant() means the old description is wiped, not kept.
        QTest::newRow("remittance, kind C") << "2" << QVariant(QStringLiteral("Não Protestar"));
        QTest::newRow("kind D") << "4" << QVariant();
        QTest::newRow("no remittance") << "5" << QVariant();
        QTest::newRow("unknown") << "99" << QVariant();
        QTest::newRow("empty") << "" << QVariant();
    }
    void instructionDescribes() {
        QFETCH(QString, typed);
        QFETCH(QVariant, description);
        // Code 1 brings a description with the row, so the rows that expect null prove that it is
        // actively cleared.
        m_f->setParameters(QStringLiteral("CODIGO_INSTRUCAO_CANCELAMENTO = 1"));
        pvtest::MessageScript messages;
        auto e = openEditor();
        QCOMPARE(value(*e, "DESC_INSTRUCAO_CANCELAMENTO").toString(),
                 QStringLiteral("Protestar após 5 dias"));
        typeAndLeave(edit(*e, QStringLiteral("edtInstrucaoCancelamento")), typed);
        QCOMPARE(value(*e, "DESC_INSTRUCAO_CANCELAMENTO"), description);
        // Even the unknown 99 is accepted silently: a missing description is the sole sign, unlike
        // the return movement below, which refuses.
        QVERIFY(messages->shown.isEmpty());
    }

    // The stock movement of the return must be an entry that does not touch the average cost.
    void returnMovementIsChecked_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("description");
        QTest::addColumn<bool>("refused");
        // An accepted movement meets both conditions: it is an entry and its kind leaves the cost
        // alone. The next two rows each fail one of them.
        QTest::newRow("entry, no cost")
            << "5" << QVariant(QStringLiteral("Entrada por Estorno de Cancelamento")) << false;
        QTest::newRow("entry into the average cost")
            << "1" << QVariant(QStringLiteral("Entrada por Compra")) << true;
        QTest::newRow("exit") << "12" << QVariant(QStringLiteral("Saída por Transferência")) << true;
        // An unknown code is refused with the same message as an unsuitable one, but has no
        // description to show.
        QTest::newRow("unknown") << "999" << QVariant() << true;
    }
    void returnMovementIsChecked() {
        QFETCH(QString, typed);
        QFETCH(QVariant, description);
        QFETCH(bool, refused);
        pvtest::MessageScript messages;
        auto e = openEditor();
        QLineEdit* code = edit(*e, QStringLiteral("edtTipoMovEstoqueEstorno"));
        typeAndLeave(code, typed);
        // Description and code are written before the refusal takes effect. Typing 12 leaves 12
        // and "Saída por Transferência" in the row, and it is the message and the focus that hold
        // the user there.
        QCOMPARE(value(*e, "Desc_Mov_Cancelamento_Estorno"), description);
        QCOMPARE(value(*e, "TIPO_MOV_ESTOQUE_CANCELAMENTO").toInt(), typed.toInt());
        if (!refused) {
            QVERIFY(messages->shown.isEmpty());
            return;
        }
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].kind, host::MessageKind::Error);
        QCOMPARE(messages->shown[0].text,
                 QStringLiteral("Tipo Mov. Estorno Estoque utilizado não é permitido. Informar Tipo de "
                                "Movimentação de Entrada e que não incida no Custo Médio."));
        // The focus has to come back to the edit that was just left, so that the user can correct
        // the code.
        QCOMPARE(QApplication::focusWidget(), code);
    }

    // The workstation's chamber addressing chooses the destinations offered.
    void destinationSearchFollowsTheChamberFlag_data() {
        // "1" or "0" is inserted as the station's flag; an empty string inserts no row at all,
        // which must behave like "0".
        QTest::addColumn<QString>("station"); // the workstation's row: its flag, or none
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("offered");
        // Expects the codes in this order, as QStringList compares position by position and the
        // statement sorts by codigo_destino.
        QTest::newRow("chamber addressing") << "1" << kDestinoComCamara << QStringList{"10", "20"};
        QTest::newRow("no chamber addressing") << "0" << kDestinoSemCamara << QStringList{"30", "40"};
        QTest::newRow("no workstation row") << "" << kDestinoSemCamara << QStringList{"30", "40"};
    }
    void destinationSearchFollowsTheChamberFlag() {
        QFETCH(QString, station);
        QFETCH(QString, sql);
        QFETCH(QStringList, offered);
        m_f->setParameters(QStringLiteral("REALIZA_RECEPCAO_AUTO = 1, EXIGE_RECEPCAO_CANCELAMENTO = 0"));
        // Removes whatever row the station may have, so that the case without a row really has
        // none and the insert below is the sole source of the flag.
        m_f->exec(
            QStringLiteral("DELETE FROM VORDA_PCP.PARAMETRO_BALANCA WHERE ESTACAO = '%1'").arg(kStation));
        if (!station.isEmpty())
            m_f->exec(
                QStringLiteral("INSERT INTO VORDA_PCP.PARAMETRO_BALANCA (ID_PARAMETRO_BALANCA, ESTACAO, "
                               "CODIGO_EMPRESA, ENDERECAMENTO_CAMARA) VALUES (9001, '%1', 1, %2)")
                    .arg(kStation, station));
        auto e = openEditor();
        QStringList listed;
        // Must exist before the click, since it answers the search the button opens; the list is
        // filled during that click.
        framework::ScriptedSearch search;
        search.pickValue(-1, &listed); // no such id: the list is read, then the search is left
        clickOn(*e, QStringLiteral("btnDestino"));
        QCOMPARE(search.searches().size(), 1);
        QCOMPARE(search.searches()[0].sql, sql);
        QCOMPARE(listed, offered);
    }

    // The pick stores the destination's id and shows its code and description; the focus stays put.
    void destinationPickStoresItsId() {
        // Starting from a null destination, each value checked after the pick must come from the
        // pick itself. The two flags keep the button enabled.
        m_f->setParameters(QStringLiteral("REALIZA_RECEPCAO_AUTO = 1, EXIGE_RECEPCAO_CANCELAMENTO = 0, "
                                          "ID_DESTINO_RECEPCAO = NULL"));
        pvtest::MessageScript messages;
        auto e = openEditor();
        QLineEdit* other = edit(*e, QStringLiteral("edtInstrucaoCancelamento"));
        editor::EditorTabs::reveal(other);
        // Gives the focus to an unrelated field first, so that a pick which moved it to the
        // destination edit would be noticed.
        other->setFocus();
        framework::ScriptedSearch search;
        // The value 4 is the id from result column 3, not the visible code. The row then holds id
        // 4 and code 40, and the edit shows 40.
        search.pickValue(4);
        clickOn(*e, QStringLiteral("btnDestino"));
        QCOMPARE(value(*e, "ID_DESTINO_RECEPCAO").toInt(), 4);
        QCOMPARE(value(*e, "CODIGO_DESTINO").toInt(), 40);
        QCOMPARE(value(*e, "DESC_DESTINO_RECEP").toString(), QStringLiteral("Descarte Graxaria"));
        QCOMPARE(edit(*e, QStringLiteral("edtDestinoRecep"))->text(), QStringLiteral("40"));
        QCOMPARE(QApplication::focusWidget(), other);
        // A cancelled search changes nothing.
        framework::ScriptedSearch cancelled;
        cancelled.cancel();
        clickOn(*e, QStringLiteral("btnDestino"));
        // The id picked before is still there: leaving the search without a choice must not be
        // taken as an empty result.
        QCOMPARE(value(*e, "ID_DESTINO_RECEPCAO").toInt(), 4);
        QVERIFY(messages->shown.isEmpty());
    }

    // A typed destination is checked, described and stored by the same row's id; clearing it clears the
    // stored id too.
    void typedDestinationSetsItsKey_data() {
        QTest::addColumn<QString>("typed");
        // The expected id after leaving the edit. Code and id differ, 30 going with id 3, so
        // storing the typed code as the key would fail.
        QTest::addColumn<QVariant>("id");
        QTest::addColumn<QVariant>("description");
        QTest::addColumn<bool>("refused");
        QTest::newRow("known") << "30" << QVariant(3) << QVariant(QStringLiteral("Reprocesso Desossa"))
                               << false;
        // Code 50 is in neither list the search offers, since both statements demand ATIVO = 1.
        // Typed by hand it is still accepted, so an old setting keeps its description.
        QTest::newRow("inactive still described")
            << "50" << QVariant(5) << QVariant(QStringLiteral("Quarentena Qualidade")) << false;
        QTest::newRow("cleared") << "" << QVariant() << QVariant() << false;
        // Zero counts as clearing: the id becomes null without a message, and the test also checks
        // that the code is null and not 0.
        QTest::newRow("zero") << "0" << QVariant() << QVariant() << false;
        // A refused code leaves the stored key alone, so the id is still the 1 the row began with.
        QTest::newRow("unknown") << "99" << QVariant(1) << QVariant(QStringLiteral("Estoque Resfriado"))
                                 << true;
    }
    void typedDestinationSetsItsKey() {
        QFETCH(QString, typed);
        QFETCH(QVariant, id);
        QFETCH(QVariant, description);
        QFETCH(bool, refused);
        m_f->setParameters(QStringLiteral("REALIZA_RECEPCAO_AUTO = 1, EXIGE_RECEPCAO_CANCELAMENTO = 0, "
                                          "ID_DESTINO_RECEPCAO = 1"));
        pvtest::MessageScript messages;
        auto e = openEditor();
        // Confirms the starting point, id 1 shown as code 10, so that the change or its absence
        // afterwards means something.
        QCOMPARE(value(*e, "CODIGO_DESTINO").toInt(), 10);
        QLineEdit* code = edit(*e, QStringLiteral("edtDestinoRecep"));
        typeAndLeave(code, typed);
        QCOMPARE(number(value(*e, "ID_DESTINO_RECEPCAO")), id);
        if (refused) {
            QCOMPARE(messages->shown.size(), 1);
            QCOMPARE(messages->shown[0].kind, host::MessageKind::Error);
            QCOMPARE(messages->shown[0].text,
                     QStringLiteral("Destino de Recepção não encontrado. Por favor, verifique!"));
            QCOMPARE(QApplication::focusWidget(), code);
            return;
        }
        QVERIFY(messages->shown.isEmpty());
        QCOMPARE(value(*e, "DESC_DESTINO_RECEP"), description);
        if (typed == QLatin1String("0"))
            QVERIFY(value(*e, "CODIGO_DESTINO").isNull());
        if (id.isNull())
            return; // automatic return without a destination: the save refuses it
        // The save stores the key of the destination shown.
        clickOn(*e, QStringLiteral("B_Grava"));
        // Reads the database back after the save, where the checks above look at the editor's
        // table.
        QCOMPARE(number(m_f->stored(QStringLiteral("ID_DESTINO_RECEPCAO"), 1)), id);
    }

    // Physical reception and automatic return exclude each other; the destination is open only with the
    // automatic return, and unticking it while editing drops the stored destination.
    void receptionAndAutomaticReturn() {
        // Begins with the automatic return on and destination 2 stored, the state in which the
        // reception box is locked and the destination open.
        m_f->setParameters(QStringLiteral("REALIZA_RECEPCAO_AUTO = 1, EXIGE_RECEPCAO_CANCELAMENTO = 0, "
                                          "ID_DESTINO_RECEPCAO = 2"));
        auto e = openEditor();
        QCheckBox* exige = box(*e, "chkExigeRecpFisRetEstCancelamento");
        QCheckBox* automatico = box(*e, "cxRetornoAutomatico");
        QLineEdit* destino = edit(*e, QStringLiteral("edtDestinoRecep"));
        auto* botao = findNamed<QToolButton>(*e, QStringLiteral("btnDestino"));
        editor::EditorTabs::reveal(exige);
        QVERIFY(automatico->isChecked());
        QVERIFY(!exige->isEnabled());
        QVERIFY(destino->isEnabled() && botao->isEnabled());

        // Unticking the automatic return: the reception box opens, the destination is dropped and locked.
        automatico->click();
        QCOMPARE(value(*e, "REALIZA_RECEPCAO_AUTO").toInt(), 0);
        QVERIFY(exige->isEnabled());
        QVERIFY(value(*e, "ID_DESTINO_RECEPCAO").isNull());
        QVERIFY(destino->text().isEmpty());
        QVERIFY(findNamed<QLabel>(*e, QStringLiteral("edtDestinoRecep_Descricao"))->text().isEmpty());
        QVERIFY(!destino->isEnabled() && !botao->isEnabled());
        // A locked edit takes the button colour as its background. Both sides come from the
        // palette, so the check holds under any theme.
        QCOMPARE(destino->palette().color(QPalette::Base),
                 QApplication::palette(destino).color(QPalette::Button));

        // Ticking it again opens the destination and locks the reception box.
        automatico->click();
        QVERIFY(!exige->isEnabled());
        QVERIFY(destino->isEnabled() && botao->isEnabled());
        // The background must return to the normal edit colour on unlocking, not just the enabled
        // state.
        QCOMPARE(destino->palette().color(QPalette::Base),
                 QApplication::palette(destino).color(QPalette::Base));
        framework::ScriptedSearch search;
        search.pickValue(3);
        botao->click();
        QCOMPARE(value(*e, "ID_DESTINO_RECEPCAO").toInt(), 3);

        // Requiring the physical reception unticks and locks the automatic return.
        automatico->click(); // off
        exige->click();      // on
        QCOMPARE(value(*e, "EXIGE_RECEPCAO_CANCELAMENTO").toInt(), 1);
        QVERIFY(!automatico->isChecked());
        QVERIFY(!automatico->isEnabled());
        QVERIFY(!destino->isEnabled());
        // Unticking it opens the automatic return again, still unticked.
        exige->click();
        QVERIFY(automatico->isEnabled());
        QVERIFY(!automatico->isChecked());
        // Lifting the requirement reopens the choice but does not restore the earlier tick, so
        // neither rule is active at the end.
        QCOMPARE(value(*e, "REALIZA_RECEPCAO_AUTO").toInt(), 0);
    }

    // The boxes' rules also hold when the row is read in.
    void receptionRulesWhenTheRowIsRead_data() {
        // The two stored flags come first, then the state expected right after opening, before any
        // click.
        QTest::addColumn<int>("exigeStored");
        QTest::addColumn<int>("automaticoStored");
        QTest::addColumn<bool>("automaticoTicked");
        QTest::addColumn<bool>("exigeEnabled");
        QTest::addColumn<bool>("automaticoEnabled");
        QTest::addColumn<bool>("destinationOpen");
        // Tells whether id 2 is still in the editor's row once it has been read, and not merely
        // whether the field is enabled.
        QTest::addColumn<bool>("destinationKept");
        QTest::newRow("automatic return") << 0 << 1 << true << false << true << true << true;
        // With both flags at 0 the two boxes are open for choice, yet the destination is dropped,
        // as it has no meaning without the automatic return.
        QTest::newRow("neither") << 0 << 0 << false << true << true << false << false;
        QTest::newRow("physical reception") << 1 << 0 << false << true << false << false << false;
        // With both flags at 1 the automatic return is shown unticked and disabled, the reception
        // box stays usable, and destination 2 is dropped.
        QTest::newRow("both stored: reception wins") << 1 << 1 << false << true << false << false << false;
    }
    void receptionRulesWhenTheRowIsRead() {
        QFETCH(int, exigeStored);
        QFETCH(int, automaticoStored);
        QFETCH(bool, automaticoTicked);
        QFETCH(bool, exigeEnabled);
        QFETCH(bool, automaticoEnabled);
        QFETCH(bool, destinationOpen);
        QFETCH(bool, destinationKept);
        // The placeholders follow the SQL text, so the automatic flag is passed first, the reverse
        // of the order in the data table.
        m_f->setParameters(QStringLiteral("REALIZA_RECEPCAO_AUTO = %1, EXIGE_RECEPCAO_CANCELAMENTO = %2, "
                                          "ID_DESTINO_RECEPCAO = 2")
                               .arg(automaticoStored)
                               .arg(exigeStored));
        auto e = openEditor();
        QCOMPARE(box(*e, "cxRetornoAutomatico")->isChecked(), automaticoTicked);
        QCOMPARE(box(*e, "chkExigeRecpFisRetEstCancelamento")->isEnabled(), exigeEnabled);
        QCOMPARE(box(*e, "cxRetornoAutomatico")->isEnabled(), automaticoEnabled);
        QCOMPARE(edit(*e, QStringLiteral("edtDestinoRecep"))->isEnabled(), destinationOpen);
        QCOMPARE(findNamed<QToolButton>(*e, QStringLiteral("btnDestino"))->isEnabled(), destinationOpen);
        QCOMPARE(value(*e, "ID_DESTINO_RECEPCAO").isNull(), !destinationKept);
    }

    // The expedition e-mail takes only the commercial notification texts (process 7).
    void expeditionTextMustBeCommercial_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("description");
        QTest::addColumn<bool>("refused");
        QTest::newRow("commercial") << "11" << QVariant(QStringLiteral("SMS Pedido Confirmado")) << false;
        // After a refusal the description stays that of 901, the text stored before. This differs
        // from the return movement, where the refused code's description is shown.
        QTest::newRow("another process") << "1" << QVariant(QStringLiteral("Expedição por e-mail")) << true;
        QTest::newRow("unknown") << "999" << QVariant(QStringLiteral("Expedição por e-mail")) << true;
        // Emptying the field is allowed and clears the description, so the template is optional.
        QTest::newRow("emptied") << "" << QVariant() << false;
    }
    void expeditionTextMustBeCommercial() {
        QFETCH(QString, typed);
        QFETCH(QVariant, description);
        QFETCH(bool, refused);
        // Adds a text of process 7 to start from, so the initial code is valid and a refusal can
        // be put down to what is typed.
        m_f->exec(
            QStringLiteral("INSERT INTO VORDA.AUTO_TEXTO (ID_AUTO_TEXTO, NOME, ID_PROCESSO_NOTIFICACAO) "
                           "VALUES (901, 'Expedição por e-mail', 7)"));
        m_f->setParameters(QStringLiteral("ID_AUTO_TEXTO_EXPED_FAT_EMAIL = 901"));
        pvtest::MessageScript messages;
        auto e = openEditor();
        QCOMPARE(value(*e, "DESC_AUTO_TXT_EXPED_FAT_EMAIL").toString(),
                 QStringLiteral("Expedição por e-mail"));
        QLineEdit* code = edit(*e, QStringLiteral("edtAutoTextoExpedFatEmail"));
        typeAndLeave(code, typed);
        QCOMPARE(value(*e, "DESC_AUTO_TXT_EXPED_FAT_EMAIL"), description);
        if (!refused) {
            QVERIFY(messages->shown.isEmpty());
            return;
        }
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].kind, host::MessageKind::Error);
        QCOMPARE(messages->shown[0].text,
                 QStringLiteral(
                     "Código Auto Texto informado não pertence ao Processo de Notificação 7 - Comercial!"));
        QCOMPARE(QApplication::focusWidget(), code);
        // The save does not pass the refused text either.
        messages->shown.clear();
        // The edit still holds the refused code. The save must stop on it: the window stays open
        // and the stored code is still 901.
        clickOn(*e, QStringLiteral("B_Grava"));
        QVERIFY(e->isVisible());
        QCOMPARE(m_f->stored(QStringLiteral("ID_AUTO_TEXTO_EXPED_FAT_EMAIL"), 1).toInt(), 901);
    }

    // Opens the row as a reader and checks that the fields are locked and that the rules which run
    // on reading do not write. The row is the "neither" case of the test above, where a writer
    // ends with a null destination.
    void readerChangesNothing() {
        // Read in by a writer, this row would lose its destination (the automatic return is off).
        m_f->setParameters(QStringLiteral("REALIZA_RECEPCAO_AUTO = 0, EXIGE_RECEPCAO_CANCELAMENTO = 0, "
                                          "ID_DESTINO_RECEPCAO = 2"));
        // The checks run inside the callback while the editor is open. A failing QVERIFY there
        // leaves just the lambda, but Qt Test still records the failure; the outer one checks the
        // call's own result.
        QVERIFY(
            pvtest::openAsReader(*m_f, 1, QStringLiteral("TS_Faturamento"), [](pvtest::ScriptedEditor& s) {
                QVERIFY(s.isReadOnlyMode());
                // The search buttons are listed beside their edits because an open button could
                // still change a locked field through a pick.
                for (const char* name :
                     {"DB_ESPECIE", "DB_SERIE", "DB_SERIE_NFSE", "chkControlaNumeracaoNota",
                      "edtTipoBaixaCancelamento", "edtTipoBaixaCancelamento_Pesquisa",
                      "edtInstrucaoCancelamento", "edtTipoMovEstoqueEstorno",
                      "chkExigeRecpFisRetEstCancelamento", "cxRetornoAutomatico", "edtDestinoRecep",
                      "btnDestino", "edtAutoTextoExpedFatEmail", "edtAutoTextoExpedFatEmail_Pesquisa"})
                    QVERIFY2(!s.findChild<QWidget*>(QString::fromLatin1(name))->isEnabled(), name);
                // The rules wrote nothing into the reader's row.
                QCOMPARE(s.MainTable->value(QStringLiteral("ID_DESTINO_RECEPCAO")).toInt(), 2);
            }));
    }
};

// Supplies main() with a QApplication, which the widgets and the focus checks need. The moc
// include after it is required because the Q_OBJECT class is declared in a .cpp.
QTEST_MAIN(TestTabFatNotas)
#include "test_tabfatnotas.moc"
