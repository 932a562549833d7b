// "Faturamento" › "Importação Nota Saída (Genérica)", "Dados Adicionais Danfe", "Volume por Produto",
// "Observações Nota" and "Frete" through the real editor: their controls, lookups and rules, and the
// groups, products and modalities lists that are written as soon as a row is posted.
#include "db/Query.h"
#include "db/RecordSet.h"
#include "editor/EditorTabs.h"
#include "editor/TF_ParametrosVendaDetalhe.h"
#include "editor/faturamento/ImportacaoNotaSaidaTab.h"
#include "framework/BoundWidgets.h"
#include "framework/CodeLookupField.h"
#include "framework/DBGrid.h"
#include "framework/SearchPicker.h"
#include "support/EditorActions.h"
#include "support/EditorFixture.h"
#include "support/ScriptedEditor.h"
#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

using pvtest::clickOn;
using pvtest::findNamed;
using pvtest::typeAndLeave;

namespace {

// The two markers are kept as constants because the expected caret positions are worked out from
// their lengths as well as from their text.
const QString kInicio = QStringLiteral("<inicio_trecho_consumidor_final>");
const QString kFinal = QStringLiteral("<final_trecho_consumidor_final>");

} // namespace

// The tests follow two kinds of data with different lifetimes. Settings of the record stay in
// MainTable until the record is saved, while ticks on groups and products reach the database at
// once and survive a cancelled record. For this reason the tests compare the database both while
// the editor is open and after it has closed.
class TestTabFatDiversos : public QObject {
    Q_OBJECT
    std::unique_ptr<pvtest::EditorFixture> m_f;

    // The editor on "Faturamento", chosen as a user does.
    std::unique_ptr<TF_ParametrosVendaDetalhe> openEditor(int company = 1) {
        // Opens at the invoicing tab; the pages inside it are chosen separately with choose(),
        // because some lists are read only when their page is chosen.
        return m_f->openActiveEditor(company, QStringLiteral("TS_Faturamento"));
    }
    // Goes straight to the database past the editor, so a test can also use it to play the part of
    // another user while the editor is open.
    void exec(const QString& sql) { m_f->exec(sql); }
    QVariant scalar(const QString& sql) { return m_f->scalar(sql); }
    // Finds a page by object name, brings it to the front and lets the pending events run. The
    // check inside it returns from this helper alone, so after a failure the calling test goes on,
    // though it is still marked as failed.
    static void choose(TF_ParametrosVendaDetalhe& e, const QString& page) {
        QWidget* w = editor::EditorTabs::page(e.PageControl1, page);
        QVERIFY2(w, qPrintable(page));
        editor::EditorTabs::reveal(w);
        QApplication::processEvents();
    }
    // The stored flags of the material groups, "family/group=flag", in key order.
    QStringList storedGroupFlags() {
        db::Query q(m_f->conn());
        // The order by family and group fixes the position of each entry. With the fixture's
        // twelve groups the first six are families 1 and 2 and the last one is 4/3, which the
        // tests count on.
        q.add(QStringLiteral("SELECT CODIGO_FAMILIA, CODIGO_GRUPO, BAIXA_ESTOQUE_IMPORTACAO_NOTA FROM "
                             "VORDA_MAT.GRUPO ORDER BY CODIGO_FAMILIA, CODIGO_GRUPO"));
        q.open();
        QStringList out;
        for (; !q.eof(); q.next())
            out << QStringLiteral("%1/%2=%3")
                       .arg(q.value(0).toInt())
                       .arg(q.value(1).toInt())
                       .arg(q.value(2).toInt());
        return out;
    }
    // Reads the flag from the database and not from the list on screen; a null also reads as 0.
    int volumeFlag(int product) {
        return scalar(QStringLiteral(
                          "SELECT ASSUME_VOLUME_NOTA FROM VORDA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = %1")
                          .arg(product))
            .toInt();
    }
    // Sends the same check-state change to column 0 that a click would. The model treats it as a
    // toggle: Qt::Checked is passed every time, yet a row already ticked becomes unticked. It goes
    // to the model directly, past what the view itself allows.
    static void tick(framework::DBGrid* grid, int row) {
        grid->model()->setData(grid->model()->index(row, 0), Qt::Checked, Qt::CheckStateRole);
    }

private slots:
    void init() { m_f = std::make_unique<pvtest::EditorFixture>(); }
    void cleanup() { m_f.reset(); }

    void designedControlsReplaceTheStandIns() {
        auto e = openEditor();
        // Looked up as plain objects and not as widgets, because it is enough that something with
        // the name exists under the editor.
        for (const char* name : {"DBCheckBox63",
                                 "DBEdit93",
                                 "SpeedButton42",
                                 "DBEdit94",
                                 "SpeedButton43",
                                 "pnlEtqOV",
                                 "b_SelecionarTodosEtqOV",
                                 "b_DesmarcarTodosEtqOv",
                                 "b_InverterSelecaoEtqOV",
                                 "cxGrid1",
                                 "mmDados",
                                 "bAdicionaVariavelDados",
                                 "b_modificaDanfe",
                                 "cxVolumeProduto",
                                 "dblkModalidadeFrete",
                                 "DBCheckBox37",
                                 "chkRetencaoICMSFrete",
                                 "edtAliquotaICMSFrete",
                                 "edtCFOPICMSFrete",
                                 "btnCFOPICMSFrete",
                                 "DBCheckBox52",
                                 "btnNovaModalidadeFrete",
                                 "btnExcluirModalidadeFrete",
                                 "F_ParametrosVendaDetalheHistoricoDadosAdicionais"})
            QVERIFY2(e->findChild<QObject*>(QString::fromLatin1(name)), name);
        for (const char* page : {"TS_ImportacaoNotaSaida", "TS_DadosAdicionaisDanfe", "TS_VolumePorProduto",
                                 "TS_ObservacoesNota", "TS_FreteFaturamentoGeral", "TS_Modalidade"})
            for (auto* w : editor::EditorTabs::page(e->PageControl1, QString::fromLatin1(page))
                               ->findChildren<QWidget*>())
                QVERIFY2(!w->objectName().startsWith(QLatin1String("Catalogue_")),
                         qPrintable(w->objectName()));
        // The texts hold accented letters and are therefore read as UTF-8. The spaces inside and
        // at the end of a hint count in the comparison.
        const std::pair<const char*, const char*> hints[] = {
            {"b_SelecionarTodosEtqOV", "Marcar todas etiquetas da Linha de Produção"},
            {"b_DesmarcarTodosEtqOv", "Desmarcar todas etiquetas da Linha de Produção"},
            {"b_InverterSelecaoEtqOV", "Inverter marcação das etiquetas da Linha de Produção"},
            {"bAdicionaVariavelDados", "Campos de Substituição   F3 "},
            {"b_modificaDanfe", "Histórico"},
            {"chkUtilizaFretePedido",
             "Neste caso o Frete será destacado na Nota Fiscal e só será solicitado para os "
             "casos em que o Frete é cobrado do cliente."},
            {"chkExibeValorFrete", "Imprimir Frete nas Observações Adicionais da NFe"}};
        for (const auto& [name, hint] : hints)
            QCOMPARE(findNamed(*e, QString::fromLatin1(name))->toolTip(), QString::fromUtf8(hint));
        auto* groups = findNamed<framework::DBGrid>(*e, QStringLiteral("cxGrid1"));
        QStringList titles;
        for (int c = 0; c < groups->model()->columnCount(); ++c)
            titles << groups->model()->headerData(c, Qt::Horizontal).toString();
        // The first title is empty because that column holds the tick. The positions matter to
        // other tests, which read the family from column 1 and the group from column 3.
        QCOMPARE(titles, (QStringList{QString(), "Famíla", "Descrição", "Grupo", "Descrição"}));
        auto* modalities = findNamed<framework::DBGrid>(*e, QStringLiteral("cxGridModalidadeFrete"));
        titles.clear();
        for (int c = 0; c < modalities->model()->columnCount(); ++c)
            titles << modalities->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(titles, (QStringList{"Código", "Descrição", "Tipo Transporte"}));
        // The ampersand belongs to the text and marks the letter of the keyboard shortcut, here
        // Alt+I, and Alt+U on the other button.
        QCOMPARE(findNamed<QAbstractButton>(*e, QStringLiteral("btnAdicionaVolumeProduto"))->text(),
                 QStringLiteral("Ad&iciona"));
        QCOMPARE(findNamed<QAbstractButton>(*e, QStringLiteral("btnExcluiVolumeProduto"))->text(),
                 QStringLiteral("Excl&ui"));
        // The withholding controls share one frame.
        auto* frame = findNamed(*e, QStringLiteral("gbRetencaoICMSFrete"));
        // The search starts at the frame and not at the editor, so a control that exists but lies
        // elsewhere fails.
        for (const char* name : {"chkRetencaoICMSFrete", "edtAliquotaICMSFrete", "edtCFOPICMSFrete",
                                 "chkImprimeICMSFrete", "DBCheckBox52"})
            QVERIFY2(frame->findChild<QWidget*>(QString::fromLatin1(name)), name);
    }

    // ---- "Importação Nota Saída (Genérica)"

    void stockExitSwitchAtShowAndOnClick_data() {
        QTest::addColumn<int>("stored");
        QTest::newRow("off") << 0;
        QTest::newRow("on") << 1;
    }
    void stockExitSwitchAtShowAndOnClick() {
        QFETCH(int, stored);
        m_f->setParameters(QStringLiteral("GERA_ESTOQUE_IMPORTACAO_NOTA = %1").arg(stored));
        auto e = openEditor();
        // The controls that depend on the switch: the two codes, their search buttons, the marking
        // panel and the groups grid.
        const QStringList governed{"DBEdit93",      "SpeedButton42", "DBEdit94",
                                   "SpeedButton43", "pnlEtqOV",      "cxGrid1"};
        // True only if each control exists and has exactly the wanted state. all(false) thus means
        // that every one is disabled, which is stricter than "not all are enabled".
        const auto all = [&](bool on) {
            for (const QString& name : governed) {
                auto* w = findNamed(*e, name);
                if (!w || w->isEnabled() != on)
                    return false;
            }
            return true;
        };
        // Before any click, so this state comes from the stored value alone.
        QVERIFY(all(stored == 1));
        clickOn(*e, QStringLiteral("DBCheckBox63"));
        QVERIFY(all(stored == 0));
        // One click turns the stored value over: 0 becomes 1 and 1 becomes 0.
        QCOMPARE(e->MainTable->asInteger(QStringLiteral("GERA_ESTOQUE_IMPORTACAO_NOTA")), 1 - stored);
        // The codes are kept whatever the switch.
        QCOMPARE(e->MainTable->asInteger(QStringLiteral("ALMOXARIFADO_ESTOQUE_NOTA")), 101);
        // 101 and 14 are the codes the fixture's record starts with; neither direction of the
        // switch may clear them.
        QCOMPARE(e->MainTable->asInteger(QStringLiteral("TIPO_MOVIMENTACAO_IMPORTACAO")), 14);
        clickOn(*e, QStringLiteral("DBCheckBox63"));
        // The second click brings back the first state, so each data row goes through both
        // directions.
        QVERIFY(all(stored == 1));
    }

    void lookupSearchesUseTheirStatements_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("sql");
        // The statement carries company 2, the one the editor is opened for below; a number fixed
        // at 1 would show up here. The texts are compared whole, spaces included.
        QTest::newRow("warehouse of the record's company")
            << "SpeedButton42"
            << " SELECT a.codigo_almoxarifado \"Código\", a.nome \"Almoxarifado\"    FROM "
               "vorda_mat.v_almoxarifado a   "
               "WHERE a.codigo_empresa = 2";
        QTest::newRow("movement type")
            << "SpeedButton43"
            << " SELECT m.codigo_tipo_movimentacao \"Código\", m.descricao \"Descrição\", "
               "m.operacao \"Operação\"    FROM VORDA_MAT.TIPO_MOVIMENTACAO M    WHERE "
               "M.OPERACAO = 'S'";
        QTest::newRow("CFOP")
            << "btnCFOPICMSFrete"
            << "SELECT /*PRG# 4489*/ CODIGO_NATUREZA_OPERACAO \"Código\", UPPER(NOME) \"Descrição\"   "
               "FROM VORDA_MAT.NATUREZA_OPERACAO  WHERE OPERACAO = 'S'  ORDER BY NOME ";
    }
    void lookupSearchesUseTheirStatements() {
        QFETCH(QString, button);
        QFETCH(QString, sql);
        // Both switches are on because the three buttons depend on them, and a disabled button
        // would start no search. The parameters are set for company 2, the same one that is
        // opened.
        m_f->setParameters(
            QStringLiteral("GERA_ESTOQUE_IMPORTACAO_NOTA = 1, FECHAMENTO_FRETE_FATURAMENTO = 1"), 2);
        pvtest::MessageScript messages;
        auto e = openEditor(2);
        // The scripted search has to exist before the click, since it takes the place of the
        // dialog and notes the statement it was given. It cancels, so the record stays as it was.
        framework::ScriptedSearch search;
        search.cancel();
        clickOn(*e, button);
        QCOMPARE(search.searches().size(), 1);
        QCOMPARE(search.searches()[0].sql, sql);
        QCOMPARE(search.searches()[0].resultField, 1);
        QCOMPARE(search.searches()[0].defaultOperator, 1);
        QCOMPARE(search.searches()[0].defaultField, 2);
        // Cancelling a search is no error and must stay silent.
        QVERIFY(messages->shown.isEmpty());
    }

    void warehouseAndMovementExits_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("codeColumn");
        // A null variant means that the column must be empty after the exit, and a number that it
        // must hold that code.
        QTest::addColumn<QVariant>("code");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("message");
        // Another company's warehouse is accepted: only one that does not exist at all is refused.
        QTest::newRow("another company's warehouse")
            << "DBEdit93"
            << "201"
            << "ALMOXARIFADO_ESTOQUE_NOTA" << QVariant(201) << "Câmara Fria" << QString();
        // A refused warehouse loses its code and its description, shows an error and keeps the
        // focus in the field. The space at the end of the message is part of it.
        QTest::newRow("inactive warehouse") << "DBEdit93"
                                            << "103"
                                            << "ALMOXARIFADO_ESTOQUE_NOTA" << QVariant() << QString()
                                            << "Atenção! Almoxarifado não cadastrado ou inativo no sistema! ";
        QTest::newRow("movement type")
            << "DBEdit94"
            << "11"
            << "TIPO_MOVIMENTACAO_IMPORTACAO" << QVariant(11) << "Saída por Venda" << QString();
        // Unlike the warehouse, an unknown movement type keeps the typed 999; just its description
        // stays empty, and nothing is reported.
        QTest::newRow("unknown movement type, no message")
            << "DBEdit94"
            << "999"
            << "TIPO_MOVIMENTACAO_IMPORTACAO" << QVariant(999) << QString() << QString();
        QTest::newRow("empty movement type clears its description")
            << "DBEdit94"
            << ""
            << "TIPO_MOVIMENTACAO_IMPORTACAO" << QVariant() << QString() << QString();
    }
    void warehouseAndMovementExits() {
        QFETCH(QString, edit);
        QFETCH(QString, typed);
        QFETCH(QString, codeColumn);
        QFETCH(QVariant, code);
        QFETCH(QString, description);
        QFETCH(QString, message);
        m_f->setParameters(QStringLiteral("GERA_ESTOQUE_IMPORTACAO_NOTA = 1"));
        pvtest::MessageScript messages;
        auto e = openEditor();
        // Goes from the line edit to the lookup field that owns it, so that the name of the
        // description column can be taken from the field's own settings.
        auto* field = framework::CodeLookupField::owning(findNamed<QLineEdit>(*e, edit));
        QVERIFY(field);
        // The code is checked when the field is left, so typing alone would not be enough.
        typeAndLeave(field->edit(), typed);
        const QString descriptionColumn = field->settings().descriptionColumn;
        if (code.isNull())
            QVERIFY(e->MainTable->isNull(codeColumn));
        else
            QCOMPARE(e->MainTable->asInteger(codeColumn), code.toInt());
        if (description.isEmpty())
            QVERIFY(e->MainTable->isNull(descriptionColumn));
        else
            QVERIFY2(e->MainTable->asString(descriptionColumn).startsWith(description),
                     qPrintable(e->MainTable->asString(descriptionColumn)));
        if (message.isEmpty()) {
            QVERIFY(messages->shown.isEmpty());
        } else {
            QCOMPARE(messages->shown.size(), 1);
            QCOMPARE(messages->shown[0].text, message);
            QCOMPARE(messages->shown[0].kind, host::MessageKind::Error);
            // After a refusal the cursor must be back in the field, ready for a correction.
            QVERIFY(field->edit()->hasFocus());
        }
    }

    void groupsAreReadWhenTheirPageIsChosen() {
        auto e = openEditor();
        db::RecordSet* groups = e->recordSet(QStringLiteral("Q_GeraSaidaEstoque"));
        // The list is not read when the editor opens; choosing its page does that.
        QVERIFY(!groups->isOpen());
        choose(*e, QStringLiteral("TS_ImportacaoNotaSaida"));
        QVERIFY(groups->isOpen());
        QCOMPARE(groups->rowCount(), 12);
        // A change made elsewhere shows when the page is chosen again.
        exec(QStringLiteral(
            "UPDATE VORDA_MAT.GRUPO SET BAIXA_ESTOQUE_IMPORTACAO_NOTA = 1 WHERE CODIGO_FAMILIA = 4"));
        // Another page has to come in between, since it is the change of page that reads the list
        // again.
        choose(*e, QStringLiteral("TS_ObservacoesNota"));
        choose(*e, QStringLiteral("TS_ImportacaoNotaSaida"));
        // The update covered the whole of family 4, so it does not matter on which of its rows
        // locate() stops.
        QVERIFY(groups->locate(QStringLiteral("CODIGO_FAMILIA"), 4));
        QCOMPARE(groups->asInteger(QStringLiteral("BAIXA_ESTOQUE_IMPORTACAO_NOTA")), 1);
    }

    // A tick is written at once, and stays whether the record is then saved or not.
    void tickIsWrittenAtOnce_data() {
        QTest::addColumn<bool>("save");
        QTest::newRow("record cancelled") << false;
        QTest::newRow("record saved") << true;
    }
    void tickIsWrittenAtOnce() {
        QFETCH(bool, save);
        m_f->setParameters(QStringLiteral("GERA_ESTOQUE_IMPORTACAO_NOTA = 1"));
        pvtest::MessageScript messages;
        // A confirmation is answered "No", so closing the editor drops the edited note in the
        // cancelled case.
        messages->answers = {host::MessageAnswer::No};
        // Read before the editor opens; the cancelled case must end with this very text.
        const QString note = m_f->stored(QStringLiteral("OBSERVACAO_NOTA_PAUTA"), 1).toString();
        {
            // The inner block destroys the editor before the last comparisons, so they see what is
            // left in the database afterwards.
            auto e = openEditor();
            choose(*e, QStringLiteral("TS_ImportacaoNotaSaida"));
            auto* grid = findNamed<framework::DBGrid>(*e, QStringLiteral("cxGrid1"));
            tick(grid, 0); // 1/1, ticked: unticked
            tick(grid, 5); // 2/3, unticked: ticked
            // Compared before the save or the close, which shows that the two ticks did not wait
            // for either: 1/1 went from 1 to 0 and 2/3 from 0 to 1.
            QCOMPARE(storedGroupFlags().mid(0, 6),
                     (QStringList{"1/1=0", "1/2=1", "1/3=0", "2/1=0", "2/2=0", "2/3=1"}));
            // A change to the record itself, as the contrast: this one must follow the save or the
            // cancel, while the ticks must not.
            typeAndLeave(findNamed<QLineEdit>(*e, QStringLiteral("edtObservacaoPauta")),
                         QStringLiteral("Pauta"));
            if (save)
                clickOn(*e, QStringLiteral("B_Grava"));
            else
                e->close();
        }
        QCOMPARE(storedGroupFlags().mid(0, 6),
                 (QStringList{"1/1=0", "1/2=1", "1/3=0", "2/1=0", "2/2=0", "2/3=1"}));
        // The saved record holds the new text and the cancelled one the old, although the ticks
        // ended up the same in both cases.
        QCOMPARE(m_f->stored(QStringLiteral("OBSERVACAO_NOTA_PAUTA"), 1).toString(),
                 save ? QStringLiteral("Pauta") : note);
    }

    // The buttons touch exactly the rows the grid shows, in one write.
    void markingFollowsTheGridFilter_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("filterField");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("expected");
        // The flags the fixture starts with: two groups of family 1 are ticked. Each expected list
        // names all twelve groups, so a change to a row hidden by the filter shows too.
        const QStringList before{"1/1=1", "1/2=1", "1/3=0", "2/1=0", "2/2=0", "2/3=0",
                                 "3/1=0", "3/2=0", "3/3=0", "4/1=0", "4/2=0", "4/3=0"};
        QTest::newRow("mark, one family")
            << "b_SelecionarTodosEtqOV"
            << "CODIGO_FAMILIA"
            << "2" << QStringList{"1/1=1", "1/2=1", "1/3=0", "2/1=1", "2/2=1", "2/3=1",
                                  "3/1=0", "3/2=0", "3/3=0", "4/1=0", "4/2=0", "4/3=0"};
        QTest::newRow("unmark, one family")
            << "b_DesmarcarTodosEtqOv"
            << "CODIGO_FAMILIA"
            << "1" << QStringList{"1/1=0", "1/2=0", "1/3=0", "2/1=0", "2/2=0", "2/3=0",
                                  "3/1=0", "3/2=0", "3/3=0", "4/1=0", "4/2=0", "4/3=0"};
        // Within family 1 the flags 1, 1, 0 turn into 0, 0, 1; the other nine groups keep their 0.
        QTest::newRow("invert, one family")
            << "b_InverterSelecaoEtqOV"
            << "CODIGO_FAMILIA"
            << "1" << QStringList{"1/1=0", "1/2=0", "1/3=1", "2/1=0", "2/2=0", "2/3=0",
                                  "3/1=0", "3/2=0", "3/3=0", "4/1=0", "4/2=0", "4/3=0"};
        // The filter goes by the group's name and cuts across the families; of the groups that
        // were not ticked, 4/1 alone changes.
        QTest::newRow("mark, by group name")
            << "b_SelecionarTodosEtqOV"
            << "NOME_GRUPO"
            << "luvas" << QStringList{"1/1=1", "1/2=1", "1/3=0", "2/1=0", "2/2=0", "2/3=0",
                                      "3/1=0", "3/2=0", "3/3=0", "4/1=1", "4/2=0", "4/3=0"};
        QTest::newRow("mark, no filter") << "b_SelecionarTodosEtqOV" << QString() << QString()
                                         << QStringList{"1/1=1", "1/2=1", "1/3=1", "2/1=1", "2/2=1", "2/3=1",
                                                        "3/1=1", "3/2=1", "3/3=1", "4/1=1", "4/2=1", "4/3=1"};
        // Without a filter every group is turned over: the two ticked ones go to 0 and the ten
        // others to 1.
        QTest::newRow("invert, no filter")
            << "b_InverterSelecaoEtqOV" << QString() << QString()
            << QStringList{"1/1=0", "1/2=0", "1/3=1", "2/1=1", "2/2=1", "2/3=1",
                           "3/1=1", "3/2=1", "3/3=1", "4/1=1", "4/2=1", "4/3=1"};
        // With no row shown there is nothing to mark; the button must not fall back to the whole
        // list.
        QTest::newRow("filter matching nothing") << "b_SelecionarTodosEtqOV"
                                                 << "NOME_FAMILIA"
                                                 << "zzz" << before;
    }
    void markingFollowsTheGridFilter() {
        QFETCH(QString, button);
        QFETCH(QString, filterField);
        QFETCH(QString, filter);
        QFETCH(QStringList, expected);
        m_f->setParameters(QStringLiteral("GERA_ESTOQUE_IMPORTACAO_NOTA = 1"));
        pvtest::MessageScript messages;
        auto e = openEditor();
        choose(*e, QStringLiteral("TS_ImportacaoNotaSaida"));
        if (!filterField.isEmpty()) {
            // Each filter field is named after the grid and the column it filters.
            auto* f = findNamed<QLineEdit>(*e, QStringLiteral("cxGrid1_Filtro_") + filterField);
            QVERIFY(f);
            QTest::keyClicks(f, filter);
        }
        clickOn(*e, button);
        QCOMPARE(storedGroupFlags(), expected);
        // What the grid shows is what is stored.
        db::RecordSet* groups = e->recordSet(QStringLiteral("Q_GeraSaidaEstoque"));
        // The marking must have been written and not left waiting in the list.
        QVERIFY(!groups->hasPendingUpdates());
        auto* grid = findNamed<framework::DBGrid>(*e, QStringLiteral("cxGrid1"));
        QStringList shown;
        // Builds the same "family/group=flag" text from the cells of the grid. The loop goes by
        // the model's row count, and the comparison expects the twelve groups also where a filter
        // was typed.
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            shown << QStringLiteral("%1/%2=%3")
                         .arg(grid->model()->index(r, 1).data().toString(),
                              grid->model()->index(r, 3).data().toString())
                         .arg(grid->model()->index(r, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked ? 1
                                                                                                         : 0);
        QCOMPARE(shown, expected);
        QVERIFY(messages->shown.isEmpty());
    }

    // A group deleted underneath: the database refuses the write, the error is shown and no other
    // group was written.
    void refusedMarkingWritesNothing() {
        m_f->setParameters(QStringLiteral("GERA_ESTOQUE_IMPORTACAO_NOTA = 1"));
        pvtest::MessageScript messages;
        auto e = openEditor();
        choose(*e, QStringLiteral("TS_ImportacaoNotaSaida"));
        // Deleted after the page was read, so the grid still offers group 3/2 and the write for it
        // finds no row.
        exec(QStringLiteral("DELETE FROM VORDA_MAT.GRUPO WHERE CODIGO_FAMILIA = 3 AND CODIGO_GRUPO = 2"));
        // Taken after the deletion, so it holds the eleven groups that are left and can be
        // compared directly with the state after the refusal.
        const QStringList before = storedGroupFlags();
        clickOn(*e, QStringLiteral("b_SelecionarTodosEtqOV"));
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].kind, host::MessageKind::Error);
        // Groups such as 1/3 or 2/1 could have been written on their own. That they are unchanged
        // shows that the marking takes effect as a whole or not at all.
        QCOMPARE(storedGroupFlags(), before);
        // The failed write must also end its transaction; one left open would take in whatever is
        // written next.
        QVERIFY(!m_f->conn().inTransaction());
    }

    // The same refusal for a single tick. View row 3 is group 2/1, the first after the three
    // groups of family 1, and it was deleted after the list was read. The error is shown, the tick
    // stays in the list as an unwritten change, and no transaction stays open.
    void refusedTickIsShownAndKeptPending() {
        m_f->setParameters(QStringLiteral("GERA_ESTOQUE_IMPORTACAO_NOTA = 1"));
        pvtest::MessageScript messages;
        auto e = openEditor();
        choose(*e, QStringLiteral("TS_ImportacaoNotaSaida"));
        exec(QStringLiteral("DELETE FROM VORDA_MAT.GRUPO WHERE CODIGO_FAMILIA = 2 AND CODIGO_GRUPO = 1"));
        tick(findNamed<framework::DBGrid>(*e, QStringLiteral("cxGrid1")), 3);
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].kind, host::MessageKind::Error);
        QVERIFY(e->recordSet(QStringLiteral("Q_GeraSaidaEstoque"))->hasPendingUpdates());
        QVERIFY(!m_f->conn().inTransaction());
    }

    // Saving the record posts the groups' pending edit, which writes it.
    void savingPostsThePendingGroupEdit() {
        m_f->setParameters(QStringLiteral("GERA_ESTOQUE_IMPORTACAO_NOTA = 1"));
        pvtest::MessageScript messages;
        auto e = openEditor();
        choose(*e, QStringLiteral("TS_ImportacaoNotaSaida"));
        db::RecordSet* groups = e->recordSet(QStringLiteral("Q_GeraSaidaEstoque"));
        // Rows count from 0, so 11 is the last of the twelve, group 4/3.
        groups->setCurrentRow(11);
        groups->edit();
        // The value is set without a post, so the row is still in edit when the record is saved.
        groups->setValue(QStringLiteral("BAIXA_ESTOQUE_IMPORTACAO_NOTA"), 1);
        clickOn(*e, QStringLiteral("B_Grava"));
        QCOMPARE(storedGroupFlags().last(), QStringLiteral("4/3=1"));
        // Saving must end the row's edit as well as write its value.
        QVERIFY(!groups->isEditing());
    }

    // Marking 5,000 groups is one write, without reading the list again for each row.
    void markingFiveThousandGroups() {
        m_f->setParameters(QStringLiteral("GERA_ESTOQUE_IMPORTACAO_NOTA = 1"));
        {
            db::Connection& c = m_f->conn();
            // The 5,000 inserts share one transaction, which spares a commit for each row.
            c.begin();
            db::Query q(c);
            q.add(QStringLiteral("INSERT INTO VORDA_MAT.GRUPO (CODIGO_FAMILIA, CODIGO_GRUPO, NOME, "
                                 "BAIXA_ESTOQUE_IMPORTACAO_NOTA) VALUES (:F, :G, :N, 0)"));
            for (int i = 0; i < 5000; ++i) {
                // The remainder spreads the groups over families 1 to 4: i = 0 gives 1, i = 3
                // gives 4, i = 4 gives 1 again. Group numbers start at 100 and thus stay clear of
                // the fixture's 1 to 3.
                q.setParam(QStringLiteral("F"), 1 + i % 4);
                q.setParam(QStringLiteral("G"), 100 + i);
                q.setParam(QStringLiteral("N"), QStringLiteral("Grupo %1").arg(i));
                q.execSql();
            }
            c.commit();
        }
        pvtest::MessageScript messages;
        auto e = openEditor();
        choose(*e, QStringLiteral("TS_ImportacaoNotaSaida"));
        db::RecordSet* groups = e->recordSet(QStringLiteral("Q_GeraSaidaEstoque"));
        QCOMPARE(groups->rowCount(), 5012);
        // Emptied after the page has read its list, so that the log holds just the statements of
        // the marking.
        m_f->conn().clearStatementLog();
        QElapsedTimer timer;
        timer.start();
        clickOn(*e, QStringLiteral("b_SelecionarTodosEtqOV"));
        const qint64 ms = timer.elapsed();
        // The time is printed for information and decides nothing; the test is settled by the
        // count of statements, which does not depend on the machine.
        qInfo("marking 5012 groups: %lld ms", ms);
        int selects = 0;
        // Counts the entries that begin with SELECT, whatever their case or leading spaces. A list
        // read again for every row would give thousands.
        for (const db::StatementLogEntry& entry : m_f->conn().statementLog())
            selects += entry.sql.trimmed().startsWith(QLatin1String("select"), Qt::CaseInsensitive) ? 1 : 0;
        QCOMPARE(selects, 0);
        // This count is itself a SELECT, so it has to come after the log has been gone through.
        QCOMPARE(scalar(QStringLiteral(
                            "SELECT COUNT(*) FROM VORDA_MAT.GRUPO WHERE BAIXA_ESTOQUE_IMPORTACAO_NOTA = 1"))
                     .toInt(),
                 5012);
        QVERIFY(messages->shown.isEmpty());
    }

    // ---- "Dados Adicionais Danfe"

    void variablesGoInAtTheCaret_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("selectFrom");
        QTest::addColumn<int>("selectTo");
        QTest::addColumn<QString>("variable");
        QTest::addColumn<QString>("expected");
        // The caret is given as a number of characters from the start of the memo.
        QTest::addColumn<int>("caret");
        // The pair is inserted with one space between the markers, and that is where the user is
        // to type.
        const QString pair = kInicio + QLatin1Char(' ') + kFinal;
        // The caret lands after the start marker and the space, hence length + 1, directly before
        // the end marker.
        QTest::newRow("consumer-final pair in an empty memo")
            << QString() << 0 << 0 << "<trecho_observacoes_consumidor_final>" << pair
            << int(kInicio.size() + 1);
        // Characters 7 to 10 are "XXX". They give way to the pair, and the caret position moves on
        // by the seven characters of "Pedido ".
        QTest::newRow("consumer-final pair replacing a selection")
            << "Pedido XXX fim" << 7 << 10 << "<trecho_observacoes_consumidor_final>"
            << "Pedido " + pair + " fim" << int(7 + kInicio.size() + 1);
        // The caret goes before the first end marker of the whole memo, even one typed earlier.
        QTest::newRow("consumer-final pair after an earlier end marker")
            << "a " + kFinal + " b" << int(kFinal.size() + 4) << int(kFinal.size() + 4)
            << "<trecho_observacoes_consumidor_final>"
            << "a " + kFinal + " b" + pair << 2;
        // The variable has 15 characters and goes in at 7, between the two spaces, so the caret
        // ends at 7 + 15 = 22, right behind it.
        QTest::newRow("other variable at the caret") << "Pedido  fim" << 7 << 7 << "<numero_pedido>"
                                                     << "Pedido <numero_pedido> fim" << 22;
        // "123" is replaced by the five characters of "<sif>": 4 + 5 = 9, before the full stop.
        QTest::newRow("other variable replacing a selection") << "SIF 123." << 4 << 7 << "<sif>"
                                                              << "SIF <sif>." << 9;
    }
    void variablesGoInAtTheCaret() {
        QFETCH(QString, text);
        QFETCH(int, selectFrom);
        QFETCH(int, selectTo);
        QFETCH(QString, variable);
        QFETCH(QString, expected);
        QFETCH(int, caret);
        // Adds the consumer-final variable to the table, so that the scripted search can find and
        // pick it.
        exec(QStringLiteral("INSERT INTO VORDA_NFE.PPL_VARIAVEIS_DADOS_INFCPL (CAMPO, SIGNIFICADO) VALUES "
                            "('<trecho_observacoes_consumidor_final>', 'Trecho só para consumidor final')"));
        pvtest::MessageScript messages;
        auto e = openEditor();
        auto* memo = findNamed<QPlainTextEdit>(*e, QStringLiteral("mmDados"));
        choose(*e, QStringLiteral("TS_DadosAdicionaisDanfe"));
        memo->setFocus();
        memo->setPlainText(text);
        QTextCursor c = memo->textCursor();
        c.setPosition(selectFrom);
        // KeepAnchor makes a selection from the first position to the second; where both are equal
        // it is just a caret.
        c.setPosition(selectTo, QTextCursor::KeepAnchor);
        memo->setTextCursor(c);
        framework::ScriptedSearch search;
        search.pickValue(variable);
        QTest::keyClick(memo, Qt::Key_F3); // F3 in the memo runs the variables button
        QCOMPARE(search.searches().size(), 1);
        QCOMPARE(search.searches()[0].sql,
                 QStringLiteral("SELECT T.CAMPO \"Campo\",\nT.SIGNIFICADO \"Significado\"\nFROM "
                                "TABLE(VORDA_NFE.PKG_NOTA_FISCAL.PPL_VARIAVEIS_DADOS_INFCPL) T"));
        QCOMPARE(memo->toPlainText(), expected);
        QCOMPARE(memo->textCursor().position(), caret);
        // The focus must return to the memo after the search, so that the user can type on at the
        // caret.
        QVERIFY(memo->hasFocus());
        // The record has the text (stored after the record itself when saved).
        QCOMPARE(e->dadosAdicionaisDanfe(), expected);
        QVERIFY(messages->shown.isEmpty());
    }

    // Starts the search with the button, where the test above uses F3, so both ways in are
    // covered.
    void cancelledVariableSearchLeavesTheMemo() {
        auto e = openEditor();
        auto* memo = findNamed<QPlainTextEdit>(*e, QStringLiteral("mmDados"));
        const QString before = memo->toPlainText();
        framework::ScriptedSearch search;
        search.cancel();
        clickOn(*e, QStringLiteral("bAdicionaVariavelDados"));
        QCOMPARE(search.searches().size(), 1);
        QCOMPARE(memo->toPlainText(), before);
    }

    // ---- "Volume por Produto"

    void productsTakingTheVolume() {
        // Follows one product, number 5, through the list: offered, added, no longer offered, kept
        // on "No", removed on "Yes" and offered again. The steps build on each other, so their
        // order cannot be changed.
        pvtest::MessageScript messages;
        auto e = openEditor();
        db::RecordSet* products = e->recordSet(QStringLiteral("Q_VolumeProduto"));
        QVERIFY(!products->isOpen());
        choose(*e, QStringLiteral("TS_VolumePorProduto"));
        QVERIFY(products->isOpen());
        QStringList listed;
        for (int r = 0; r < products->rowCount(); ++r)
            listed << products->valueAt(r, products->fieldIndex(QStringLiteral("SEQUENCIAL_PRODUTO")))
                          .toString();
        // Sorted as texts because the order of the list is not what is checked; 11 and 22 are the
        // products flagged in the fixture.
        listed.sort();
        QCOMPARE(listed, (QStringList{"11", "22"}));

        // Added: written at once, listed, and no longer offered by the next search.
        const QString addSql = QStringLiteral("SELECT /*PRG#4512*/ SEQUENCIAL_PRODUTO \"Produto\",        "
                                              "CODIGO_PRODUTO \"Código\",                 "
                                              "         DESCRICAO \"Descrição\"                        FROM "
                                              "VORDA_VEN.PRODUTO                           "
                                              "WHERE ASSUME_VOLUME_NOTA = 0                     ");
        {
            framework::ScriptedSearch search;
            QStringList offered;
            // Picks product 5 and also gathers what the search offered, so that one click checks
            // both.
            search.pickValue(5, &offered);
            clickOn(*e, QStringLiteral("btnAdicionaVolumeProduto"));
            QCOMPARE(search.searches().size(), 1);
            // The condition on ASSUME_VOLUME_NOTA = 0 is what keeps products already in the list
            // out of the search.
            QCOMPARE(search.searches()[0].sql, addSql);
            QCOMPARE(search.searches()[0].resultField, 1);
            QCOMPARE(search.searches()[0].defaultOperator, 2);
            QCOMPARE(search.searches()[0].defaultField, 1);
            QVERIFY(offered.contains(QStringLiteral("5")));
        }
        QCOMPARE(volumeFlag(5), 1);
        // The two products from the start and the new one; the list was refreshed without the page
        // being chosen again.
        QCOMPARE(products->rowCount(), 3);
        QVERIFY(products->locate(QStringLiteral("SEQUENCIAL_PRODUTO"), 5));
        {
            framework::ScriptedSearch search;
            QStringList offered;
            // Looks for a value that is not meant to match, so the click serves to gather the
            // offered products. The row count of 2 after the removal confirms that nothing was
            // added here.
            search.pickValue(-1, &offered);
            clickOn(*e, QStringLiteral("btnAdicionaVolumeProduto"));
            QVERIFY(!offered.contains(QStringLiteral("5")));
            QVERIFY(!offered.contains(QStringLiteral("11")));
        }

        // Removed only on "Yes"; the product itself stays.
        QVERIFY(products->locate(QStringLiteral("SEQUENCIAL_PRODUTO"), 5));
        messages->answers = {host::MessageAnswer::No};
        clickOn(*e, QStringLiteral("btnExcluiVolumeProduto"));
        QCOMPARE(messages->shown.last().text, QStringLiteral("Deseja excluir o registro?"));
        QCOMPARE(messages->shown.last().kind, host::MessageKind::Confirmation);
        // After "No" both the stored flag and the row in the list must be untouched.
        QCOMPARE(volumeFlag(5), 1);
        QVERIFY(products->locate(QStringLiteral("SEQUENCIAL_PRODUTO"), 5));
        messages->answers = {host::MessageAnswer::Yes};
        clickOn(*e, QStringLiteral("btnExcluiVolumeProduto"));
        QCOMPARE(volumeFlag(5), 0);
        // Taking a product out of the list sets its flag to 0 and must not delete the product's
        // row.
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM VORDA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = 5"))
                     .toInt(),
                 1);
        QCOMPARE(products->rowCount(), 2);
        {
            framework::ScriptedSearch search;
            QStringList offered;
            search.pickValue(-1, &offered);
            clickOn(*e, QStringLiteral("btnAdicionaVolumeProduto"));
            QVERIFY(offered.contains(QStringLiteral("5")));
        }
        // Cancelling the record keeps what the list wrote.
        messages->answers = {host::MessageAnswer::No};
        e->close();
        // Product 11 was flagged from the start and still is: closing the editor does not touch
        // the flags.
        QCOMPARE(volumeFlag(11), 1);
    }

    void removingFromAnEmptyListAsksNothing() {
        // Takes the flag from every product before the editor opens, so the list comes up empty.
        exec(QStringLiteral("UPDATE VORDA_VEN.PRODUTO SET ASSUME_VOLUME_NOTA = 0"));
        pvtest::MessageScript messages;
        auto e = openEditor();
        choose(*e, QStringLiteral("TS_VolumePorProduto"));
        clickOn(*e, QStringLiteral("btnExcluiVolumeProduto"));
        // Without a current row there is nothing to remove, so not even the confirmation may
        // appear.
        QVERIFY(messages->shown.isEmpty());
    }

    // ---- "Observações Nota"

    void bodyNoteTakesAtMost400Characters_data() {
        QTest::addColumn<bool>("paste");
        QTest::newRow("typed") << false;
        QTest::newRow("pasted") << true;
    }
    void bodyNoteTakesAtMost400Characters() {
        QFETCH(bool, paste);
        auto e = openEditor();
        auto* memo = findNamed<QPlainTextEdit>(*e, QStringLiteral("mmObservacaoCorpo"));
        choose(*e, QStringLiteral("TS_ObservacoesNota"));
        memo->setFocus();
        memo->selectAll();
        // textCursor() returns a copy, but the copy works on the same document, so the text really
        // is removed.
        memo->textCursor().removeSelectedText();
        // 390 letters and 13 more characters make 403. The limit of 400 falls right after the "9",
        // and "XYZ" is lost.
        const QString text = QString(390, QLatin1Char('a')) + QStringLiteral("0123456789XYZ");
        if (paste) {
            QApplication::clipboard()->setText(text);
            // Pasting brings the whole text in one step, while typing sends it key by key; the
            // limit has to hold for both.
            memo->paste();
        } else {
            QTest::keyClicks(memo, text);
        }
        QCOMPARE(memo->toPlainText().size(), 400);
        // The beginning is kept and the surplus cut off; a paste that is too long is not refused
        // as a whole.
        QCOMPARE(memo->toPlainText(), text.left(400));
        // The text reaches the record when the memo loses the focus, so this has to come before
        // the record is read.
        memo->clearFocus();
        QApplication::processEvents();
        QCOMPARE(e->MainTable->asString(QStringLiteral("OBSERVACAO_CORPO_NOTA")), text.left(400));
    }

    // ---- "Frete" › "Geral"

    void freightPageOpensOnGeneral() {
        auto e = openEditor();
        auto* inner = findNamed<QTabWidget>(*e, QStringLiteral("PC_FreteFaturamento"));
        // Puts the inner pages on something other than the general one first, so that the return
        // to it can be seen.
        choose(*e, QStringLiteral("TS_Modalidade"));
        QCOMPARE(inner->currentWidget()->objectName(), QStringLiteral("TS_Modalidade"));
        choose(*e, QStringLiteral("TS_ObservacoesNota"));
        auto* pages = findNamed<QTabWidget>(*e, QStringLiteral("PageControl4"));
        // Sets just the outer page. The test does not touch the inner pages here, so the change
        // back to the general one must come from the editor.
        pages->setCurrentWidget(
            editor::EditorTabs::page(e->PageControl1, QStringLiteral("TS_FreteFaturamento")));
        QCOMPARE(inner->currentWidget()->objectName(), QStringLiteral("TS_FreteFaturamentoGeral"));
    }

    void defaultModalityList() {
        m_f->setParameters(QStringLiteral("FRETE_PADRAO = 3"));
        // Code 5 exists in the table but is not among the codes offered, so the count below must
        // stay at 6.
        exec(QStringLiteral("INSERT INTO VORDA_FIS.MODALIDADE_FRETE_NFE (CODIGO_MODALIDADE_FRETE, DESCRICAO, "
                            "TIPO_TRANSPORTE) VALUES ('5', 'Outra', 'P')"));
        auto e = openEditor();
        auto* list = findNamed<QComboBox>(*e, QStringLiteral("dblkModalidadeFrete"));
        QCOMPARE(list->count(), 6); // codes 0, 1, 2, 3, 4 and 9 only
        QCOMPARE(list->currentText(), QStringLiteral("3 - Transporte Próprio por conta do Remetente"));
        editor::EditorTabs::reveal(list);
        list->setCurrentIndex(list->findText(QStringLiteral("9 - Sem Ocorrência de Transporte")));
        // setCurrentIndex() alone does not count as a choice by the user; activated() is sent by
        // hand to announce it.
        emit list->activated(list->currentIndex());
        QCOMPARE(e->MainTable->asInteger(QStringLiteral("FRETE_PADRAO")), 9);
    }

    // One setting shown on "Pedido" and here: both boxes follow each other, and the validation finds
    // the one on "Pedido".
    void freightValidationSettingShownTwice() {
        m_f->setParameters(QStringLiteral("VALIDAR_TIPO_FRETE_ROMANEIO = 0"));
        auto e = openEditor();
        auto* here = findNamed<QAbstractButton>(*e, QStringLiteral("chkValidarModalidade"));
        // The lookup by column must give the box on "Pedido", while the box on this page is found
        // by its name.
        auto* own = qobject_cast<QAbstractButton*>(
            framework::findBoundControl(e.get(), QStringLiteral("VALIDAR_TIPO_FRETE_ROMANEIO")));
        // Makes sure that these are two separate boxes; with one and the same the checks below
        // would prove nothing.
        QVERIFY(here && own && here != own);
        QVERIFY(!here->isChecked() && !own->isChecked());
        clickOn(*e, QStringLiteral("chkValidarModalidade"));
        QCOMPARE(e->MainTable->asInteger(QStringLiteral("VALIDAR_TIPO_FRETE_ROMANEIO")), 1);
        // The box on the other page was not clicked; it follows the value in the record.
        QVERIFY(own->isChecked());
        // Brought to the front first, because its page is not the current one.
        editor::EditorTabs::reveal(own);
        own->click();
        QCOMPARE(e->MainTable->asInteger(QStringLiteral("VALIDAR_TIPO_FRETE_ROMANEIO")), 0);
        QVERIFY(!here->isChecked());
    }

    // T1 with the row being edited: off clears the automatic calculation and the withholding.
    void freightClosingOffClearsTheWithholding() {
        // Everything that depends on the freight closing starts filled, so each clearing below is
        // a real change.
        m_f->setParameters(QStringLiteral("FECHAMENTO_FRETE_FATURAMENTO = 1, CALCULA_FRETE_AUTOMATICO = 1, "
                                          "RETENCAO_ICMS_FRETE = 1, RETENCAO_ICMS_FRETE_ALIQUOTA = 12, "
                                          "RETENCAO_ICMS_FRETE_CFOP = 5353"));
        pvtest::MessageScript messages;
        auto e = openEditor();
        auto* withholding = findNamed<QAbstractButton>(*e, QStringLiteral("chkRetencaoICMSFrete"));
        auto* automatic = findNamed<QAbstractButton>(*e, QStringLiteral("DBCheckBox52"));
        QVERIFY(withholding->isEnabled() && automatic->isEnabled() && withholding->isChecked());
        clickOn(*e, QStringLiteral("DBCheckBox37"));
        db::RecordSet& t = *e->MainTable;
        // The two switches go to 0, while the rate, the CFOP and its description become null.
        QCOMPARE(t.asInteger(QStringLiteral("CALCULA_FRETE_AUTOMATICO")), 0);
        QCOMPARE(t.asInteger(QStringLiteral("RETENCAO_ICMS_FRETE")), 0);
        QVERIFY(t.isNull(QStringLiteral("RETENCAO_ICMS_FRETE_ALIQUOTA")));
        QVERIFY(t.isNull(QStringLiteral("RETENCAO_ICMS_FRETE_CFOP")));
        QVERIFY(t.isNull(QStringLiteral("RETENCAO_ICMS_FRETE_CFOP_DESC")));
        // The dependent boxes are locked and the withholding box also shows as unticked, in step
        // with the record.
        QVERIFY(!withholding->isEnabled() && !automatic->isEnabled() && !withholding->isChecked());
        clickOn(*e, QStringLiteral("DBCheckBox37"));
        // Switching the closing on again opens both boxes.
        QVERIFY(withholding->isEnabled() && automatic->isEnabled());
        QVERIFY(messages->shown.isEmpty());
    }

    // No click takes place here: the lock must already come from the stored 0 when the editor
    // opens.
    void freightClosingOffAtShowLocksTheWithholding() {
        m_f->setParameters(QStringLiteral("FECHAMENTO_FRETE_FATURAMENTO = 0"));
        auto e = openEditor();
        QVERIFY(!findNamed(*e, QStringLiteral("chkRetencaoICMSFrete"))->isEnabled());
        QVERIFY(!findNamed(*e, QStringLiteral("DBCheckBox52"))->isEnabled());
    }

    // T2: the row's rate stays when it is read in; the user's tick starts the rate at 0.
    void withholdingRateByRowAndByUser() {
        m_f->setParameters(
            QStringLiteral("FECHAMENTO_FRETE_FATURAMENTO = 1, RETENCAO_ICMS_FRETE = 1, "
                           "RETENCAO_ICMS_FRETE_ALIQUOTA = 12, RETENCAO_ICMS_FRETE_CFOP = 5353"));
        pvtest::MessageScript messages;
        auto e = openEditor();
        db::RecordSet& t = *e->MainTable;
        auto* rate = findNamed<QLineEdit>(*e, QStringLiteral("edtAliquotaICMSFrete"));
        auto* cfop = findNamed<QLineEdit>(*e, QStringLiteral("edtCFOPICMSFrete"));
        QCOMPARE(t.asFloat(QStringLiteral("RETENCAO_ICMS_FRETE_ALIQUOTA")), 12.0);
        // The rate shows without decimals when it has none.
        QCOMPARE(rate->text(), QStringLiteral("12"));
        QVERIFY(!rate->isReadOnly() && !cfop->isReadOnly());
        QVERIFY(!t.isNull(QStringLiteral("RETENCAO_ICMS_FRETE_CFOP")));

        clickOn(*e, QStringLiteral("chkRetencaoICMSFrete")); // off by the user
        QVERIFY(t.isNull(QStringLiteral("RETENCAO_ICMS_FRETE_ALIQUOTA")));
        QVERIFY(t.isNull(QStringLiteral("RETENCAO_ICMS_FRETE_CFOP")));
        QVERIFY(t.isNull(QStringLiteral("RETENCAO_ICMS_FRETE_CFOP_DESC")));
        // The withholding fields are locked by being read-only and not by being disabled; the CFOP
        // search button next to them stays enabled.
        QVERIFY(rate->isReadOnly() && cfop->isReadOnly());
        QVERIFY(findNamed(*e, QStringLiteral("btnCFOPICMSFrete"))->isEnabled());

        clickOn(*e, QStringLiteral("chkRetencaoICMSFrete")); // on by the user
        QCOMPARE(t.asFloat(QStringLiteral("RETENCAO_ICMS_FRETE_ALIQUOTA")), 0.0);
        // Tells a real 0 from an empty column, which the comparison of the number alone might not.
        QVERIFY(!t.isNull(QStringLiteral("RETENCAO_ICMS_FRETE_ALIQUOTA")));
        QVERIFY(!rate->isReadOnly() && !cfop->isReadOnly());
        QVERIFY(messages->shown.isEmpty());
    }

    void withholdingCfopExit_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("output operation")
            << "5353" << QVariant(5353) << "PRESTAÇÃO DE SERVIÇO DE TRANSPORTE - DENTRO DO ESTADO"
            << QString();
        // A code of an input operation is refused with the same message as an unknown one, since
        // the field takes output operations.
        QTest::newRow("input operation") << "1353" << QVariant() << QString()
                                         << "Natureza de Operação de Saída informada não foi encontrada!";
        QTest::newRow("unknown") << "7777" << QVariant() << QString()
                                 << "Natureza de Operação de Saída informada não foi encontrada!";
    }
    void withholdingCfopExit() {
        QFETCH(QString, typed);
        QFETCH(QVariant, code);
        QFETCH(QString, name);
        QFETCH(QString, message);
        m_f->setParameters(QStringLiteral("FECHAMENTO_FRETE_FATURAMENTO = 1, RETENCAO_ICMS_FRETE = 1"));
        pvtest::MessageScript messages;
        auto e = openEditor();
        db::RecordSet& t = *e->MainTable;
        auto* cfop = findNamed<QLineEdit>(*e, QStringLiteral("edtCFOPICMSFrete"));
        // The code is checked on leaving the field, as with the warehouse.
        typeAndLeave(cfop, typed);
        if (message.isEmpty()) {
            QVERIFY(messages->shown.isEmpty());
            QCOMPARE(t.asInteger(QStringLiteral("RETENCAO_ICMS_FRETE_CFOP")), code.toInt());
            // An accepted code also fills the description column of the record.
            QCOMPARE(t.asString(QStringLiteral("RETENCAO_ICMS_FRETE_CFOP_DESC")), name);
        } else {
            QCOMPARE(messages->shown.size(), 1);
            QCOMPARE(messages->shown[0].text, message);
            QCOMPARE(messages->shown[0].kind, host::MessageKind::Error);
            // A refused code does not stay in the record; the column is emptied together with its
            // description, and the focus returns to the field.
            QVERIFY(t.isNull(QStringLiteral("RETENCAO_ICMS_FRETE_CFOP")));
            QVERIFY(t.isNull(QStringLiteral("RETENCAO_ICMS_FRETE_CFOP_DESC")));
            QVERIFY(cfop->hasFocus());
        }
    }

    // ---- read-only mode

    void readerCannotWrite() {
        // The switches are on, so the controls would be enabled for an ordinary user; that they
        // are disabled below comes from the read-only mode.
        m_f->setParameters(
            QStringLiteral("GERA_ESTOQUE_IMPORTACAO_NOTA = 1, FECHAMENTO_FRETE_FATURAMENTO = 1, "
                           "RETENCAO_ICMS_FRETE = 1"));
        const QStringList before = storedGroupFlags();
        QVERIFY(pvtest::openAsReader(
            *m_f, 1, QStringLiteral("TS_Faturamento"), [this, before](pvtest::ScriptedEditor& s) {
                QVERIFY(s.isReadOnlyMode());
                // Covers edits, switches, search buttons and the buttons that write lists at once;
                // these last ones would otherwise change the database without any save.
                for (const char* name :
                     {"DBCheckBox63", "DBEdit93", "SpeedButton42", "b_SelecionarTodosEtqOV",
                      "b_DesmarcarTodosEtqOv", "b_InverterSelecaoEtqOV", "mmDados", "bAdicionaVariavelDados",
                      "btnAdicionaVolumeProduto", "btnExcluiVolumeProduto", "mmObservacaoCorpo",
                      "dblkModalidadeFrete", "DBCheckBox37", "chkRetencaoICMSFrete", "btnCFOPICMSFrete",
                      "btnNovaModalidadeFrete", "btnExcluirModalidadeFrete"})
                    QVERIFY2(!s.findChild<QWidget*>(QString::fromLatin1(name))->isEnabled(), name);
                // The groups grid takes no tick, even when its page is chosen again.
                choose(s, QStringLiteral("TS_ImportacaoNotaSaida"));
                auto* grid = s.findChild<framework::DBGrid*>(QStringLiteral("cxGrid1"));
                // Any one of three things is enough: the cell cannot be ticked, the grid is
                // disabled, or it starts no editing.
                QVERIFY(!(grid->model()->flags(grid->model()->index(0, 0)) & Qt::ItemIsUserCheckable) ||
                        !grid->isEnabled() || grid->editTriggers() == QAbstractItemView::NoEditTriggers);
                // Goes to the model directly, past the view's own lock, and still nothing may be
                // written.
                tick(grid, 2);
                QCOMPARE(storedGroupFlags(), before);
                // The history can still be read.
                QVERIFY(s.findChild<QWidget*>(QStringLiteral("b_modificaDanfe"))->isEnabled());
            }));
    }
};

// Creates the QApplication that the widgets, the focus checks and the clipboard need, and runs the
// private slots as tests.
QTEST_MAIN(TestTabFatDiversos)
#include "test_tabfatdiversos.moc"
