// The editor "Detalhes Parâmetros Módulo de Vendas": its tabs, how it shows a new and an existing
// row, focusing a column's control, the save refusals and the close question with a pending
// observation.
#include "db/Query.h"
#include "editor/EditorTabs.h"
#include "editor/TF_ParametrosVenda.h"
#include "editor/TF_ParametrosVendaDetalhe.h"
#include "framework/BoundWidgets.h"
#include "framework/CodeLookupField.h"
#include "framework/MultiRowTabs.h"
#include "host/EntryPoints.h"
#include "support/EditorFixture.h"
#include "support/ScriptedMessages.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

// Drives the editor window against the fixture's database: a test prepares the session or the
// rows, opens the editor for a company, works its controls or the record set behind them, then
// compares messages, control state and stored values. Pending values are read from m_f->table(),
// saved ones through stored(). SQL changes run before openEditor, followed by btnLocalizaClick
// when they touch the parameter rows. Where messages matter, a MessageScript is created before the
// editor; it records what is shown and hands out answers queued in advance. The metatype
// declaration lets the close-question table carry a MessageAnswer in a test column.
Q_DECLARE_METATYPE(host::MessageAnswer)

class TestEditor : public QObject {
    Q_OBJECT
    std::unique_ptr<pvtest::EditorFixture> m_f;

    db::Connection& conn() { return m_f->conn(); }
    void login(int company) { m_f->login(company); }
    // A company of 0 opens the editor on a new row; another number opens that company's existing
    // row.
    std::unique_ptr<TF_ParametrosVendaDetalhe> openEditor(int company) { return m_f->openEditor(company); }
    // Reads the saved value apart from the row being edited, so a test can tell a pending change
    // from one that reached the database.
    QVariant stored(const QString& column, int company) { return m_f->stored(column, company); }
    // Collects the captions in tab order by index. Tabs hidden with setTabVisible still count
    // here, so a strip that shows one layout at a time is still compared with its full list.
    static QStringList captions(const QTabWidget* tabs) {
        QStringList out;
        for (int i = 0; i < tabs->count(); ++i)
            out << tabs->tabText(i);
        return out;
    }

private slots:
    // QtTest calls this before each test function and again before each data row, so a row never
    // works on the fixture object of the row before it.
    void init() { m_f = std::make_unique<pvtest::EditorFixture>(); }
    // Destroys the fixture before the next init() builds another. Without the reset, the
    // assignment in init() would construct the new fixture while the old one still existed. QtTest
    // runs this after a failed check as well.
    void cleanup() { m_f.reset(); }

    // The first column is the object name of a tab widget, the second its captions in the exact
    // order expected, so adding, renaming or moving a tab means changing the row here too.
    void captionsAndTabs_data() {
        QTest::addColumn<QString>("tabControl");
        QTest::addColumn<QStringList>("tabs");
        QTest::newRow("top") << "PageControl1"
                             << QStringList{"Parâmetros Gerais",
                                            "Estoque",
                                            "Pedido",
                                            "Faturamento",
                                            "Frete",
                                            "Expedição",
                                            "Recepção de Produtos",
                                            "ICMS",
                                            "Crédito e Cobrança",
                                            "Certificado Inspeção Sanitária",
                                            "Devolução Nota de Saída",
                                            "Integração"};
        QTest::newRow("general") << "PC_ParametrosGerais"
                                 << QStringList{"Transferência", "Pré-Cadastro de Cliente", "Permissões"};
        QTest::newRow("stock quota") << "PC_CotaEstoque" << QStringList{"Geral", "Categorias Habilitadas"};
        QTest::newRow("order") << "PC_Pedido"
                               << QStringList{"Pedido WEB",     "Tabela de Preço",     "Custo Produto",
                                              "Sintegra",       "Cancelamento Pedido", "Data Entrega",
                                              "Campanha Venda", "Horário Digitação",   "Fechamento Pedido",
                                              "Forma Expedição"};
        QTest::newRow("price table") << "PC_TabelaPreco" << QStringList{"Geral", "Atualização Tabela Filha"};
        QTest::newRow("delivery date")
            << "PC_DataEntrega" << QStringList{"Validar Data Entrega no Pedido", "Exceções"};
        // The comparison is exact, so the blanks around " Fundeinfra " are part of the expected
        // caption and must not be trimmed.
        QTest::newRow("invoicing") << "PageControl4"
                                   << QStringList{"Espécie / Série Notas Fiscais",
                                                  "Cancelamento Nota",
                                                  "Arquivo Expedição",
                                                  "Nota Fiscal Eletrônica",
                                                  " Fundeinfra ",
                                                  "Importação Nota Saída (Genérica)",
                                                  "Dados Adicionais Danfe",
                                                  "Volume por Produto",
                                                  "Observações Nota",
                                                  "Frete"};
        QTest::newRow("e-invoice") << "PC_NotaFiscalEletronica"
                                   << QStringList{"Geral", "Autorização Pedido Contingência",
                                                  "Autorização Download XML"};
        QTest::newRow("invoicing freight") << "PC_FreteFaturamento" << QStringList{"Geral", "Modalidade"};
        QTest::newRow("freight") << "PC_Frete"
                                 << QStringList{"Entradas - CTRC", "Saídas - CTRC", "Observação", "CT-e"};
        QTest::newRow("freight in") << "PC_EntradasCtrc"
                                    << QStringList{"Títulos a Pagar", "Notas de Entrada"};
        QTest::newRow("freight out") << "PC_SaidasCtrc" << QStringList{"Título a Receber", "Notas de Saída"};
        QTest::newRow("freight second set")
            << "PC_FreteNatureza"
            << QStringList{"Natureza Operação - CTRC", "Natureza Operação - Nota de Entrada",
                           "Fechamento Frete de Venda"};
        QTest::newRow("reception") << "PC_Recepcao"
                                   << QStringList{"Geral", "Devolução Entrada Física", "Permissões"};
        QTest::newRow("credit") << "PC_CreditoCobranca"
                                << QStringList{"Bloqueio / Desbloqueio Cliente",
                                               "Maior Acúmulo (CISP) / Maior Exposição Cliente",
                                               "Análise Crédito", "Acompanhamento de Cobrança",
                                               "Lembrete Vencimento"};
        QTest::newRow("integration") << "PageControl8"
                                     << QStringList{
                                            "Sistema de Roteirização",           "Sistema Monitoramento",
                                            "Safe Trace - Garantia Procedência", "JCOM",
                                            "Integração Pré Cadastro Cliente",   "Multi CTe",
                                            "Consulta Entidades SEFAZ"};
        // All five layouts are expected even though the page's rule shows just one of them,
        // because captions() does not look at visibility.
        QTest::newRow("monitoring") << "pgcLayoutIntegracao"
                                    << QStringList{"Ravex 1.0", "PathFind", "Trafegus", "Ravex 2.0",
                                                   "Apisul"};
    }
    void captionsAndTabs() {
        QFETCH(QString, tabControl);
        QFETCH(QStringList, tabs);
        // Built straight from the list form instead of through openEditor, so the tab strips and
        // button texts have to be in place once the constructor returns.
        TF_ParametrosVendaDetalhe e(m_f->list());
        QCOMPARE(e.windowTitle(), QStringLiteral("Detalhes Parâmetros Módulo de Vendas"));
        // The top strip is reached through its member, the nested ones by object name. An unknown
        // name gives null, which the next check reports before captions() would dereference it.
        auto* control = tabControl == QLatin1String("PageControl1") ? e.PageControl1
                                                                    : e.findChild<QTabWidget*>(tabControl);
        QVERIFY(control);
        QCOMPARE(captions(control), tabs);
        // text() keeps the ampersand that marks the shortcut letter, so these three checks cover
        // the keyboard shortcuts as well as the words.
        QCOMPARE(e.B_Novo->text(), QStringLiteral("&Novo"));
        QCOMPARE(e.B_Grava->text(), QStringLiteral("&Grava"));
        QCOMPARE(e.B_Sair->text(), QStringLiteral("&Sair"));
    }

    // Every caption of every tab strip is in view at the default size, in as many rows as it takes,
    // and the window can be enlarged with its pages growing.
    void everyTabCaptionIsInViewAndThePagesGrow() {
        auto e = openEditor(1);
        // Visibility and geometry mean nothing until the window is on screen, so the test waits
        // for that before measuring.
        QVERIFY(QTest::qWaitForWindowExposed(e.get()));
        // Equal minimum and maximum sizes would fix the window's size and leave the resize below
        // without effect.
        QVERIFY(e->minimumSize() != e->maximumSize());
        QVERIFY(e->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        // Checks the strips found at any depth below the editor. It returns nothing because
        // QVERIFY and QCOMPARE leave the function they stand in with a plain return, which a
        // lambda with a result would not allow.
        const auto allInView = [&] {
            for (QTabWidget* tabs : e->findChildren<QTabWidget*>()) {
                // A widget counts as visible only while its ancestors are, so a strip nested on a
                // page that is not in front must be brought forward before its buttons can pass.
                editor::EditorTabs::reveal(tabs);
                // Layout requests are posted, not carried out at once. Sending them now, then
                // processing the remaining events, gives the buttons their final positions before
                // they are compared with the bar.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                QCoreApplication::processEvents();
                // The multi-row bar stands in for the tab widget's own bar, so the first must
                // exist and the second must be hidden; both showing would give the captions twice.
                const auto* bar = framework::multiRowTabBar(tabs);
                QVERIFY2(bar, qPrintable(tabs->objectName()));
                QVERIFY(!tabs->tabBar()->isVisible());
                QStringList shown;
                for (const QToolButton* b : bar->findChildren<QToolButton*>()) {
                    // A tab its page's rule hides (the monitoring layouts but one) takes no room.
                    if (b->isHidden())
                        continue;
                    // contains() needs the whole button rectangle inside the bar, so a caption cut
                    // off at the edge or pushed into a row the bar has no height for fails, with
                    // its text in the report.
                    QVERIFY2(b->isVisible() && bar->rect().contains(b->geometry()), qPrintable(b->text()));
                    shown << b->text();
                }
                // The captions of the tabs that are not hidden, in tab order. Comparing the lists
                // catches a missing button, a surplus one and a wrong order alike.
                QStringList visible;
                for (int i = 0; i < tabs->count(); ++i)
                    if (tabs->isTabVisible(i))
                        visible << tabs->tabText(i);
                QCOMPARE(shown, visible);
            }
        };
        allInView();
        // Taken before the resize, so that the later width shows whether the pages grew with the
        // window rather than staying at their default size.
        const QSize before = e->PageControl1->size();
        e->resize(1300, 740);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
        QVERIFY(e->PageControl1->width() > before.width());
        // A new width can break the captions into different rows, so the same check runs again at
        // the larger size.
        allInView();
        // Clicking a caption selects its page.
        auto* bar = framework::multiRowTabBar(e->PageControl1);
        // Buttons come back in the order they were created, so at(2) is the third caption,
        // "Pedido", and the click has to lead to page index 2.
        bar->findChildren<QToolButton*>().at(2)->click();
        QCOMPARE(e->PageControl1->currentIndex(), 2);
    }

    void newRowStartsOnGeneralWithTheSessionCompany() {
        // The login comes before the editor opens because the new row takes its company from the
        // session: 6 here, shown in the list as "06".
        login(6);
        auto e = openEditor(0);
        QCOMPARE(e->PageControl1->currentIndex(), 0);
        QVERIFY(e->DBLookupComboBox_Empresa->isEnabled());
        QVERIFY(e->DBLookupComboBox_Empresa->currentText().contains(QStringLiteral("06")));
        // The shown company is in the row at once.
        db::RecordSet& t = m_f->table();
        // Nothing has been chosen or typed yet, so these values come from opening the new row
        // itself: the session's company, the document prefix and the 20 days.
        QCOMPARE(t.value(QStringLiteral("CODIGO_EMPRESA")).toInt(), 6);
        QCOMPARE(t.asString(QStringLiteral("PREFIXO_DOCUMENTO_FUNDEINFRA")), QStringLiteral("FUNDEINFRA / "));
        QCOMPARE(t.asInteger(QStringLiteral("DIAS_VENCIMENTO_FUNDEINFRA")), 20);
        // Choosing another company writes its code.
        QComboBox* list = e->DBLookupComboBox_Empresa;
        // The lookup uses the company code as a double, not the text shown in the list. A result
        // of -1 would mean company 4 is not offered, which the next check rules out.
        const int other = list->findData(4.0);
        QVERIFY(other >= 0);
        list->setCurrentIndex(other);
        // Qt emits activated() for a choice made by the user, not for setCurrentIndex(), so the
        // test emits it by hand to imitate the choice before looking for code 4 in the row.
        emit list->activated(other);
        QCOMPARE(t.value(QStringLiteral("CODIGO_EMPRESA")).toInt(), 4);
    }

    void existingRowLocksTheCompanyAndFocusesLimiteTroca() {
        auto e = openEditor(2);
        // Keyboard focus settles once the window is active, so the focus check below waits for it.
        QVERIFY(QTest::qWaitForWindowActive(e.get()));
        QVERIFY(!e->DBLookupComboBox_Empresa->isEnabled());
        QVERIFY(e->DBLookupComboBox_Empresa->currentText().contains(QStringLiteral("02")));
        QCOMPARE(e->focusWidget(), static_cast<QWidget*>(e->DBEdit_LimiteTroca));
        // The credit analysis query must have been given the company of the opened row, here 2,
        // and not that of the session or of another row.
        QCOMPARE(
            e->recordSet(QStringLiteral("Q_AnaliseCredito"))->param(QStringLiteral("codigo_empresa")).toInt(),
            2);
        QVERIFY(e->recordSet(QStringLiteral("Q_CancelamentoRomaneio"))->isOpen());
        // An unknown name gives null instead of a failure, so callers of recordSet() have to check
        // the result when the name may not exist.
        QVERIFY(!e->recordSet(QStringLiteral("nothing")));
    }

    // Both levels start on the wrong page, the top strip on index 5 and the nested one on index 2.
    // The column sits on index 0 of each, so focusColumn has to move the two strips before it can
    // set the focus.
    void focusColumnSelectsItsTabs() {
        auto e = openEditor(1);
        e->PageControl1->setCurrentIndex(5);
        auto* bottom = e->findChild<QTabWidget*>(QStringLiteral("PC_ParametrosGerais"));
        bottom->setCurrentIndex(2);
        QVERIFY(QTest::qWaitForWindowActive(e.get()));
        e->focusColumn(QStringLiteral("CATEGORIA_TRANSFERENCIA"));
        QCOMPARE(e->PageControl1->currentIndex(), 0);
        QCOMPARE(bottom->currentIndex(), 0);
        // The bound control is a lookup field made of several parts; the focus belongs in its
        // inner edit, where the user types the code.
        QCOMPARE(e->focusWidget(), static_cast<QWidget*>(e->DBEdit_CategoriaTransferencia->edit()));
        // A column no control shows leaves everything as it was.
        e->focusColumn(QStringLiteral("NO_SUCH_COLUMN"));
        QCOMPARE(e->PageControl1->currentIndex(), 0);
    }

    void failingExitCheckStopsGrava() {
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        QVERIFY(QTest::qWaitForWindowActive(e.get()));
        // Read before typing, so the last check can show that the refused save left the stored
        // value alone.
        const QVariant before = stored(QStringLiteral("ALMOXARIFADO_PADRAO"), 1);
        QLineEdit* code = e->DBEdit_AlmoxarifadoPadrao->edit();
        code->setFocus();
        code->selectAll();
        // The code 999 stands for a warehouse that is not registered. Selecting the old text first
        // makes the keys replace it instead of adding to it.
        QTest::keyClicks(code, QStringLiteral("999"));
        // click() called from code does not move the focus, so the edit is never left by the
        // mouse. B_Grava itself has to run the exit check of the field that still has the focus.
        e->B_Grava->click();
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].text,
                 QStringLiteral("Atenção! Almoxarifado não cadastrado ou inativo no sistema! "));
        QCOMPARE(messages->shown[0].kind, host::MessageKind::Error);
        // After the refusal the window stays open and the row stays in edit. The rejected code is
        // cleared from the row, not kept as pending, and the cursor returns to the field for a new
        // try.
        QVERIFY(e->isVisible());
        QVERIFY(m_f->table().isEditing());
        QVERIFY(m_f->table().isNull(QStringLiteral("ALMOXARIFADO_PADRAO")));
        QCOMPARE(e->focusWidget(), static_cast<QWidget*>(code));
        QCOMPARE(stored(QStringLiteral("ALMOXARIFADO_PADRAO"), 1), before);
    }

    // Companies 1 to 5 have rows to open. Company 6 is left out, as other tests use it for a new
    // record.
    void everyStoredRowSavesUnchanged_data() {
        QTest::addColumn<int>("company");
        for (int c = 1; c <= 5; ++c)
            QTest::addRow("company %d", c) << c;
    }
    // Opening a row and saving it as it is passes every check and changes nothing stored.
    void everyStoredRowSavesUnchanged() {
        QFETCH(int, company);
        pvtest::MessageScript messages;
        // This column serves as the sample for "unchanged": read before the editor opens and
        // compared after the save.
        const QVariant before = stored(QStringLiteral("PERCENTUAL_LIMITE_TROCA"), company);
        auto e = openEditor(company);
        e->B_Grava->click();
        // value(0) yields an empty entry when nothing was shown, where [0] would be out of range;
        // if a message did appear, its text explains the failure.
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->shown.value(0).text));
        QVERIFY(!e->isVisible());
        QVERIFY(!m_f->table().isEditing());
        QCOMPARE(stored(QStringLiteral("PERCENTUAL_LIMITE_TROCA"), company), before);
    }

    // A user creates a record with the editor's controls alone: each refusal names what is missing, the
    // user types it where it belongs, and the record is stored once nothing is missing.
    void aNewRecordIsCompletedAndStoredThroughTheControls() {
        // The session's company becomes the company of the new record, so the stored values are
        // later read back for 6.
        m_f->login(6);
        pvtest::MessageScript messages;
        auto e = openEditor(0);
        QVERIFY(QTest::qWaitForWindowActive(e.get()));
        // Types into a column the way a user would: focusColumn brings its page forward, then the
        // keys go to whatever has the focus.
        const auto type = [&](const char* column, const QString& text) {
            e->focusColumn(QString::fromLatin1(column));
            auto* edit = qobject_cast<QLineEdit*>(e->focusWidget());
            QVERIFY2(edit, column);
            // Confirms that the focused edit is the one bound to this column. Without it, a wrong
            // focus would send the keys to another field and the failure would surface much later.
            QVERIFY2(framework::findBoundControl(e.get(), QString::fromLatin1(column)) == edit, column);
            edit->selectAll();
            QTest::keyClicks(edit, text);
        };
        // The entries follow the order in which the save makes its checks. Each refusal is reached
        // only after the one before it has been satisfied, so reordering the checks means
        // reordering these lines.
        const struct {
            const char* refusal;
            const char* column;
            const char* typed;
        } steps[] = {
            {"Série de NF-e Entrada Produtor Rural fora do intervalo", "SERIE_NFE_ENT_PRODUTOR_RURAL", "920"},
            {"Série de NF-e Saída Produtor Rural fora do intervalo", "SERIE_NFE_SAI_PRODUTOR_RURAL", "921"},
            {"É necessário informar o \"Tipo Baixa\"", "CODIGO_BAIXA_CANCELAMENTO_NOTA", "3"},
            {"É necessário informar a \"Instrução\"", "CODIGO_INSTRUCAO_CANCELAMENTO", "3"},
        };
        for (const auto& step : steps) {
            // Cleared on each pass so that a size of 1 refers to this click alone: the save stops
            // at its first refusal instead of listing them together.
            messages->shown.clear();
            e->B_Grava->click();
            QCOMPARE(messages->shown.size(), 1);
            // The start of the message is enough, as the rest may go on. The text is decoded as
            // UTF-8 because the literals contain accented letters.
            QVERIFY2(messages->shown[0].text.startsWith(QString::fromUtf8(step.refusal)),
                     qPrintable(messages->shown[0].text));
            QVERIFY(e->isVisible());
            type(step.column, QString::fromLatin1(step.typed));
        }
        messages->shown.clear();
        // After four refusals and four entries, the fifth click must pass without a message, close
        // the window and store the row.
        e->B_Grava->click();
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->shown.value(0).text));
        QVERIFY(!e->isVisible());
        QCOMPARE(m_f->stored(QStringLiteral("SERIE_NFE_SAI_PRODUTOR_RURAL"), 6).toString(),
                 QStringLiteral("921"));
        QCOMPARE(m_f->stored(QStringLiteral("CODIGO_INSTRUCAO_CANCELAMENTO"), 6).toInt(), 3);
    }

    // Through the editor's own controls: a routine switched on with its hour typed gets its job when
    // the record is stored, and the record holds the job's number.
    void aRoutineSwitchedOnInTheEditorGetsItsJobOnSave() {
        pvtest::MessageScript messages;
        auto e = openEditor(3);
        QVERIFY(QTest::qWaitForWindowActive(e.get()));
        // Brings the box's page forward and gives it the focus, as for a user who ticks it by
        // hand.
        e->focusColumn(QStringLiteral("CANCELAR_AUT_PEDIDOS"));
        auto* box = qobject_cast<QAbstractButton*>(
            framework::findBoundControl(e.get(), QStringLiteral("CANCELAR_AUT_PEDIDOS")));
        QVERIFY(box);
        box->click();
        // Two column names lead to one control: focusing the stored hour column lands on the edit
        // bound to DESC_HR_EXECUCAO_CANCEL_PED, which the following checks confirm.
        e->focusColumn(QStringLiteral("HR_EXECUCAO_JOB_CANCEL_PEDIDO"));
        auto* hour = qobject_cast<framework::DBHourEdit*>(
            framework::findBoundControl(e.get(), QStringLiteral("DESC_HR_EXECUCAO_CANCEL_PED")));
        QVERIFY(hour);
        QCOMPARE(e->focusWidget(), static_cast<QWidget*>(hour));
        hour->selectAll();
        // The digits are typed without a separator. 0730 means 07:30, or 7.5 hours, and 7.5 / 24 =
        // 0.3125 of a day, the fraction expected in both the job's interval and the stored hour.
        QTest::keyClicks(hour, QStringLiteral("0730"));
        e->B_Grava->click();
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->shown.value(0).text));
        QVERIFY(!e->isVisible());
        const QVariant job = stored(QStringLiteral("NUMERO_JOB_CANCEL_PEDIDO"), 3);
        // The job's number must have been written to the parameter row during the save, as it is
        // the link used to look the job up in DBA_JOBS.
        QVERIFY(!job.isNull());
        db::Query q(conn());
        q.add(QStringLiteral("SELECT NEXT_DATE, INTERVAL FROM DBA_JOBS WHERE JOB = :J"));
        q.setParam(QStringLiteral("J"), job);
        q.open();
        QVERIFY(!q.isEmpty());
        // The interval is compared as text, so the two blanks before 0.3125 matter. It means the
        // day after the run, at the typed hour.
        QCOMPARE(q.asString(QStringLiteral("INTERVAL")), QStringLiteral("trunc(SYSDATE) + 1 +  0.3125"));
        QCOMPARE(stored(QStringLiteral("HR_EXECUCAO_JOB_CANCEL_PEDIDO"), 3).toDouble(), 7.5 / 24);
    }

    // With the unified chart, an existing row's ICMS commitment is checked when the editor opens: an
    // account with one cost object fills it and locks it; with several the user chooses.
    void theIcmsCommitmentSetsUpItsCostObjectOnOpen_data() {
        QTest::addColumn<int>("commitment");
        QTest::addColumn<QVariant>("costObject");
        QTest::addColumn<bool>("editable");
        // Both rows start with cost object 6. Account 1 has a single cost object, so 6 is replaced
        // by 1 and the control is locked; account 2 has several, so 6 stays and can be changed.
        QTest::newRow("account with one cost object") << 1 << QVariant(1) << false;
        QTest::newRow("account with three cost objects") << 2 << QVariant(6) << true;
    }
    void theIcmsCommitmentSetsUpItsCostObjectOnOpen() {
        QFETCH(int, commitment);
        QFETCH(QVariant, costObject);
        QFETCH(bool, editable);
        conn().execute(
            QStringLiteral("UPDATE VORDA_VEN.PARAMETROS SET EMPENHO_ICMS = %1, OBJETO_CUSTO_ICMS = 6 "
                           "WHERE CODIGO_EMPRESA = 1")
                .arg(commitment));
        // Searches again after the SQL update, so that the list's record set holds the new
        // commitment before the editor opens on it.
        m_f->list().btnLocalizaClick();
        auto e = openEditor(1);
        // Read from the row in the editor, not from the database: the replacement is made on
        // opening and nothing has been saved at this point.
        QCOMPARE(m_f->table().value(QStringLiteral("OBJETO_CUSTO_ICMS")).toInt(), costObject.toInt());
        QWidget* control = framework::findBoundControl(e.get(), QStringLiteral("OBJETO_CUSTO_ICMS"));
        QVERIFY(control);
        QCOMPARE(control->isEnabled(), editable);
    }

    // The expected captions stand in the order in which the test walks its four columns: freight,
    // ICMS, then the two receivable ones for inside and outside the state.
    void commitmentCaptionsFollowTheChart_data() {
        QTest::addColumn<int>("unified");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("unified chart")
            << 1
            << QStringList{"Conta Contábil", "Conta Contábil", "Conta Contábil Dentro do Estado",
                           "Conta Contábil Fora do Estado"};
        QTest::newRow("commitments") << 0
                                     << QStringList{"Empenho", "Empenho", "Empenho Dentro do Estado",
                                                    "Empenho Fora do Estado"};
    }
    void commitmentCaptionsFollowTheChart() {
        QFETCH(int, unified);
        QFETCH(QStringList, captions);
        // The flag is changed before the editor opens, so that it is already in force when the
        // controls and their captions are made.
        conn().execute(
            QStringLiteral("UPDATE VORDA.CONFIG_VORDA SET PLANO_CONTAS_UNIFICADO = %1").arg(unified));
        auto e = openEditor(1);
        QStringList shown;
        for (const char* column :
             {"EMPENHO_FRETE", "EMPENHO_ICMS", "EMPENHO_RECEBER_DE_FRETE", "EMPENHO_RECEBER_FE_FRETE"}) {
            // A page's plain controls are made when first looked for; their captions follow the chart then.
            QVERIFY2(framework::findBoundControl(e.get(), QString::fromLatin1(column)), column);
            // The label is found by a fixed naming rule, "Label_" followed by the column name; a
            // label named otherwise would not be found here.
            auto* label = e->findChild<QLabel*>(QStringLiteral("Label_") + QLatin1String(column));
            QVERIFY2(label, column);
            shown << label->text();
        }
        QCOMPARE(shown, captions);
    }

    // Ticking "Filtrar Tabelas de Preço por Empresa" warns when the company's price tables share a
    // number; a click that does not come from the user at the box checks nothing.
    void filteringPriceTablesByCompanyWarnsOfSharedNumbers_data() {
        QTest::addColumn<bool>("focused");
        QTest::newRow("the user at the box") << true;
        QTest::newRow("the box without focus") << false;
    }
    void filteringPriceTablesByCompanyWarnsOfSharedNumbers() {
        QFETCH(bool, focused);
        // Adds a second price table numbered 11 for company 1, which makes that number shared. The
        // warning must then list it as "-> 11 - Atacado Repetida".
        conn().execute(
            QStringLiteral("INSERT INTO VORDA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, "
                           "CODIGO_TABELA_PRECO, DESCRICAO, CODIGO_EMPRESA) VALUES (9001, 11, 9001, "
                           "'Atacado Repetida', 1)"));
        // Starts the option at 0 so that the single click below ticks the box; from 1, the same
        // click would untick it.
        conn().execute(QStringLiteral(
            "UPDATE VORDA_VEN.PARAMETROS SET TABELA_PRECO_DESCENTRALIZADA = 0 WHERE CODIGO_EMPRESA = 1"));
        m_f->list().btnLocalizaClick();
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        // hasFocus() is true only in the active window, so the focused row depends on this wait.
        QVERIFY(QTest::qWaitForWindowActive(e.get()));
        auto* box = qobject_cast<QAbstractButton*>(
            framework::findBoundControl(e.get(), QStringLiteral("TABELA_PRECO_DESCENTRALIZADA")));
        QVERIFY(box);
        if (focused)
            e->focusColumn(QStringLiteral("TABELA_PRECO_DESCENTRALIZADA"));
        // Confirms the starting point of the row before the click, since the focus is the one
        // thing that separates the two cases. click() does not change it.
        QCOMPARE(box->hasFocus(), focused);
        box->click();
        // The same click gives one warning with the focus on the box and none without it.
        QCOMPARE(messages->shown.size(), focused ? 1 : 0);
        if (focused) {
            QCOMPARE(messages->shown[0].title, QStringLiteral(".:: Advertência ::."));
            QVERIFY(messages->shown[0].text.contains(QStringLiteral("-> 11 - Atacado Repetida")));
            QVERIFY(messages->shown[0].text.endsWith(
                QStringLiteral("marcando a opção \"Filtrar Tabela de Preço por Empresa\".")));
        }
    }

    // The largest-accumulation hour opens and closes with its tick.
    void largestAccumulationHourFollowsItsTick() {
        auto e = openEditor(1);
        QWidget* hour = framework::findBoundControl(e.get(), QStringLiteral("DESC_HR_EXECUCAO_MAC"));
        auto* box = qobject_cast<QAbstractButton*>(
            framework::findBoundControl(e.get(), QStringLiteral("PROCESSA_MAIOR_ACUMULO")));
        QVERIFY(hour && box);
        // The row must start unticked with the hour closed, or the two clicks below would test the
        // opposite order.
        QVERIFY(!box->isChecked());
        QVERIFY(!hour->isEnabled());
        // The first click ticks the box and opens the hour, the second unticks it and closes it
        // again. The state is checked right after each click, with no save in between.
        box->click();
        QVERIFY(hour->isEnabled());
        box->click();
        QVERIFY(!hour->isEnabled());
    }

    // An inactive layout: the warning is shown once, then the save stops silently while the user is at
    // the layout's control.
    void inactiveLayoutWarnsOnlyAwayFromItsControl() {
        pvtest::MessageScript messages;
        auto e = openEditor(2);
        QVERIFY(QTest::qWaitForWindowActive(e.get()));
        db::RecordSet& t = m_f->table();
        // Set through the record set, not typed, so the layout control's own check does not run
        // yet and the first warning comes from the validation made by the save.
        t.setValue(QStringLiteral("ID_LAYOUT_TESTEIRA_RECEPCAO"), 9);
        e->B_Grava->click();
        QCOMPARE(messages->shown.size(), 1);
        QVERIFY(messages->shown[0].text.startsWith(QStringLiteral("O \"Layout Testeira\" (9)")));
        QWidget* control =
            framework::findBoundControl(e.get(), QStringLiteral("ID_LAYOUT_TESTEIRA_RECEPCAO"));
        QVERIFY(control);
        // The bound control may consist of several widgets, so the focus may be on the control
        // itself or on one inside it.
        QVERIFY(control == e->focusWidget() || control->isAncestorOf(e->focusWidget()));
        // At the control, the save runs the layout's own check first: its refusal stops the save and
        // the validation's warning is not repeated.
        e->B_Grava->click();
        // The list was not cleared, so 2 means one new message; the next check shows that it is
        // the control's own text and not the warning from the first click.
        QCOMPARE(messages->shown.size(), 2);
        QCOMPARE(messages->shown[1].text,
                 QStringLiteral("O Layout (9) encontra-se inativo! Por favor, verifique! "));
        QVERIFY(t.isEditing());
        QVERIFY(e->isVisible());
    }

    // Each row switches on one parameter and leaves out something it requires. An empty QVariant
    // in "rest" removes a value the row may already have. The tab is the index expected in front
    // after the refusal: 5 for "Expedição", 11 for "Integração", and 0 for the account refusals,
    // even where the message names another tab.
    void saveRefusals_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QVariantMap>("rest"); // what the validation before saving needs besides, and the
                                               // demo's values a refusal needs empty
        QTest::newRow("customer label without layout")
            << "IMPRIME_ETQ_CLIENTE_EXPEDICAO" << QVariant(QStringLiteral("P"))
            << QStringLiteral(
                   "O parâmetro \"Forma Impressão\" do Grupo \"Imprimir Etiqueta de Identificação do "
                   "Cliente a cada caixa Expedida\" \rfoi marcado como Imprime Por Produto ou Por "
                   "Usuário, mas não foi informado o layout da etiqueta. Por favor verifique!")
            << 5 << QVariantMap{{"LAYOUT_ETQ_CLIENTE_EXPEDICAO", QVariant()}};
        QTest::newRow("picking area without chamber")
            << "UTILIZA_AREA_SEPARACAO" << QVariant(1)
            << QStringLiteral(
                   "Ao marcar o parâmetro \"Utiliza Área de Separação\" é obrigatório informar o campo "
                   "\"Câmara\".")
            << 5 << QVariantMap{{"ID_CAMARA_SEPARACAO", QVariant()}};
        QTest::newRow("multi CTe without categories")
            << "ATIVAR_INTEGRACAO_MULTI_CTE" << QVariant(1)
            << QStringLiteral(
                   "Ao marcar o parâmetro \"Ativar Integração Multi CTe\" é obrigatório informar os "
                   "campos \"Categoria CTe\" e \"Categoria CTe Complementar\".")
            << 11
            << QVariantMap{{"CODIGO_FILIAL_INTEG_MULTI_CTE", 1},
                           {"ID_INTEGRACAO_API_MULTI_CTE", 3},
                           {"MULTICTE_CATEGORIA", QVariant()},
                           {"MULTICTE_COMP_CATEGORIA", QVariant()}};
        // The values both fund rows share. They are filled in so that the missing account, or the
        // missing cost object, is what stops the save.
        const QVariantMap fundeinfra{
            {"EMPRESA_LOCAL_FUNDEINFRA", 1}, {"ESPECIE_FUNDEINFRA", 1}, {"FORNECEDOR_FUNDEINFRA", 1}};
        QVariantMap noAccount = fundeinfra;
        noAccount.insert("CONTA_CONTABIL_FUNDEINFRA", 0); // zero counts as no account
        QTest::newRow("infrastructure fund without account")
            << "GERAR_CONTRIBUICAO_FUNDEINFRA" << QVariant(1)
            << QStringLiteral("Ao marcar o parâmetro \"Gerar Título Pagar Recolhimento Fundeinfra\" é "
                              "obrigatório informar o campo \"Conta Contábil\".")
            << 0 << noAccount;
        QVariantMap withCostCentre = fundeinfra;
        withCostCentre.insert("CONTA_CONTABIL_FUNDEINFRA", 21301001); // an account with a cost centre
        QTest::newRow("infrastructure fund account without cost object")
            << "GERAR_CONTRIBUICAO_FUNDEINFRA" << QVariant(1)
            << QStringLiteral("É obrigatório informar um \"Objeto Custo\" para a \"Conta Contábil\" "
                              "informada na aba \"Faturamento -> Fundeinfra\".")
            << 0 << withCostCentre;
        // Both categories are filled, so the earlier refusal about them does not apply and the
        // check goes on to the account. Account and cost object are emptied explicitly.
        const QVariantMap multiCte{{"CODIGO_FILIAL_INTEG_MULTI_CTE", 1},
                                   {"ID_INTEGRACAO_API_MULTI_CTE", 3},
                                   {"MULTICTE_CATEGORIA", 1},
                                   {"MULTICTE_COMP_CATEGORIA", 2},
                                   {"MULTICTE_CONTA_CONTABIL", QVariant()},
                                   {"MULTICTE_OBJETO_CUSTO", QVariant()}};
        QTest::newRow("multi CTe without account")
            << "ATIVAR_INTEGRACAO_MULTI_CTE" << QVariant(1)
            << QStringLiteral("Ao marcar o parâmetro \"Ativar Integração Multi CTe\" é obrigatório "
                              "informar o campo \"Conta Contábil\".")
            << 0 << multiCte;
        QVariantMap multiCteAccount = multiCte;
        // insert() replaces the empty account of the copy, while the cost object stays empty, so
        // the refusal moves on from the account to the cost object.
        multiCteAccount.insert("MULTICTE_CONTA_CONTABIL", 21301001);
        QTest::newRow("multi CTe account without cost object")
            << "ATIVAR_INTEGRACAO_MULTI_CTE" << QVariant(1)
            << QStringLiteral("É obrigatório informar um \"Objeto Custo\" para a \"Conta Contábil\" "
                              "informada na aba \"Integração -> Multi CTe\".")
            << 0 << multiCteAccount;
    }
    void saveRefusals() {
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(QString, message);
        QFETCH(int, tab);
        QFETCH(QVariantMap, rest);
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        db::RecordSet& t = m_f->table();
        // Sets the label option to "N" so that the customer label check cannot refuse first in the
        // other rows. It comes before the row's own column, so that the label row can still put
        // "P" in its place.
        t.setValue(QStringLiteral("IMPRIME_ETQ_CLIENTE_EXPEDICAO"), QStringLiteral("N"));
        // A marker for an unwanted save: 9.5 is pending in the row, and after the refusal the
        // stored percentage must still differ from it.
        t.setValue(QStringLiteral("PERCENTUAL_LIMITE_TROCA"), 9.5);
        t.setValue(column, value);
        for (auto it = rest.cbegin(); it != rest.cend(); ++it)
            t.setValue(it.key(), it.value());
        e->B_Grava->click();
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].text, message);
        // These refusals are warnings, unlike the failed warehouse code, which is reported as an
        // error.
        QCOMPARE(messages->shown[0].kind, host::MessageKind::Warning);
        QCOMPARE(e->PageControl1->currentIndex(), tab);
        QVERIFY(e->isVisible());
        QVERIFY(t.isEditing());
        QVERIFY(stored(QStringLiteral("PERCENTUAL_LIMITE_TROCA"), 1).toDouble() != 9.5);
        // "&Novo" stores without these checks (the validation before saving still runs).
        messages->shown.clear();
        // The same row, still lacking what B_Grava asked for, is now stored without a message, and
        // the editor goes on to a new row in insert state.
        e->B_Novo->click();
        QCOMPARE(messages->shown.size(), 0);
        // Compared as text because the database may return a number in another type than the one
        // set in the data row.
        QCOMPARE(stored(column, 1).toString(), value.toString());
        QCOMPARE(t.state(), db::RecordState::Insert);
    }

    // Yes and No both close the window and differ in whether the text is stored; Cancel does
    // neither, so the window stays and the text is not saved.
    void closeQuestionCountsThePendingObservation_data() {
        QTest::addColumn<host::MessageAnswer>("answer");
        QTest::addColumn<bool>("storedAfter");
        QTest::addColumn<bool>("closed");
        QTest::newRow("yes stores it") << host::MessageAnswer::Yes << true << true;
        QTest::newRow("no drops it") << host::MessageAnswer::No << false << true;
        QTest::newRow("cancel keeps the window") << host::MessageAnswer::Cancel << false << false;
    }
    void closeQuestionCountsThePendingObservation() {
        QFETCH(host::MessageAnswer, answer);
        QFETCH(bool, storedAfter);
        QFETCH(bool, closed);
        pvtest::MessageScript messages;
        // The answer is queued before close(), because the question is asked and answered while
        // that call is still running.
        messages->answers.push_back(answer);
        auto e = openEditor(2);
        // The change is made in the observation's own record set, not in the main row. The
        // question has to appear for it all the same, or closing would lose the text without
        // asking.
        db::RecordSet& obs = m_f->list().Parametros().Q_ObservacaoBloqueioDevolucao;
        QVERIFY(obs.isOpen());
        obs.edit();
        obs.setValue(QStringLiteral("OBSERVACAO"), QStringLiteral("Bloqueio na devolução"));
        e->close();
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].text, QStringLiteral("Dados alterados. Deseja gravar o registro?"));
        // Turns the stored text into a yes or no, so one comparison covers both the rows that
        // expect the new text and those that expect it to be absent.
        QCOMPARE(stored(QStringLiteral("OBSERVACAO"), 2).toString() ==
                     QStringLiteral("Bloqueio na devolução"),
                 storedAfter);
        QCOMPARE(e->isVisible(), !closed);
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestEditor)
#include "test_editor.moc"
