// The plain controls the editor builds from the catalogue: one per shown setting, on the page of its
// caption path, showing and writing the row's stored form, reachable by focusColumn and switched
// off for a user who may not change the record.
#include "db/Query.h"
#include "editor/EditorTabs.h"
#include "editor/TF_ParametrosVenda.h"
#include "editor/TF_ParametrosVendaDetalhe.h"
#include "framework/BoundWidgets.h"
#include "framework/CodeLookupField.h"
#include "host/EntryPoints.h"
#include "parametros/ParametrosCatalog.h"
#include "support/EditorFixture.h"
#include "support/ScriptedEditor.h"
#include "support/ScriptedMessages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

namespace {

const QString kPathSeparator = QStringLiteral(" › ");

// The editor shown by the list's entry operations: runs `script` while it is up, then closes.
using pvtest::ScriptedEditor;

// The captions of the tabs holding `w`, outermost first; `outermost` receives the last tab control.
// The tab page that holds the control most closely.
QWidget* innermostPage(QWidget* w) {
    for (QWidget* child = w; child && child->parentWidget(); child = child->parentWidget())
        if (auto* stack = qobject_cast<QStackedWidget*>(child->parentWidget()))
            if (qobject_cast<QTabWidget*>(stack->parentWidget()))
                return child;
    return nullptr;
}

QStringList tabPath(QWidget* w, QTabWidget** outermost) {
    QStringList path;
    for (QWidget* child = w; child && child->parentWidget(); child = child->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(child->parentWidget());
        auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
        if (!tabs)
            continue;
        path.prepend(tabs->tabText(tabs->indexOf(child)).trimmed());
        *outermost = tabs;
    }
    return path;
}

int boundCount(QWidget* root, const QString& column) {
    int n = 0;
    for (auto* w : root->findChildren<QWidget*>())
        if (w->property("dataField").toString().compare(column, Qt::CaseInsensitive) == 0 ||
            w->property("storedField").toString().compare(column, Qt::CaseInsensitive) == 0 ||
            w->property("boundFields").toStringList().contains(column, Qt::CaseInsensitive))
            ++n;
    return n;
}

// What a control shows, in words a reader of the table below can follow.
QString shownText(QWidget* w) {
    if (auto* box = qobject_cast<QCheckBox*>(w))
        return box->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked");
    if (auto* group = qobject_cast<framework::DBRadioGroup*>(w))
        return group->ItemIndex() < 0 ? QString() : group->button(group->ItemIndex())->text();
    if (auto* list = qobject_cast<QComboBox*>(w))
        return list->currentText();
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return edit->text();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
        return memo->toPlainText();
    return QStringLiteral("<unknown control>");
}

// The plain control of a column (made when first looked for), or null when a designed one shows it.
QWidget* standIn(QWidget* screen, const QString& column) {
    QWidget* w = framework::findBoundControl(screen, column);
    return w && w->objectName() == QStringLiteral("Catalogue_") + column ? w : nullptr;
}

// Columns of the rows below shown on designed tabs, by the catalogue's own control or a code field.
const QStringList kOnDesignedTabs{
    "TARA_RECEPCAO", "OBRIGATORIO_MOTORISTA_CTE",  "IDENTIFICACAO_AMBIENTE_CTE", "OBSERVACAO_CTRC",
    "SERIE_CTE",     "CODIGO_INDICE_TITULO_FRETE", "SERIE_NOTA_FRETE",           "CATEGORIA_FRETE_SAIDA"};

bool writes(const QWidget* w) {
    if (!w->isEnabled())
        return false;
    if (auto* edit = qobject_cast<const QLineEdit*>(w))
        return !edit->isReadOnly();
    return true;
}

} // namespace

class TestCataloguePages : public QObject {
    Q_OBJECT
    std::unique_ptr<pvtest::EditorFixture> m_f;

    db::Connection& conn() { return m_f->conn(); }
    void login(const QString& user) { m_f->login(user, 1); }
    std::unique_ptr<TF_ParametrosVendaDetalhe> openEditor(int company) { return m_f->openEditor(company); }
    static std::vector<const parametros::StoredColumn*> shownColumns() {
        std::vector<const parametros::StoredColumn*> out;
        const auto& catalog = parametros::ParametrosCatalog::instance();
        for (const auto& c : catalog.stored())
            if (!c.tab.isEmpty() && c.tab != QLatin1String("Top panel (above the tabs)"))
                out.push_back(&c);
        out.push_back(&catalog.observacao()); // the second record set's column has its control too
        return out;
    }

private slots:
    void init() { m_f = std::make_unique<pvtest::EditorFixture>(); }
    void cleanup() { m_f.reset(); }

    // The table is the catalogue itself: every setting shown on a tab.
    void everySettingHasOneControlOnItsPage() {
        QElapsedTimer timer;
        timer.start();
        TF_ParametrosVendaDetalhe e(m_f->list());
        qInfo("editor built in %lld ms", timer.elapsed());
        const auto columns = shownColumns();
        QVERIFY(columns.size() > 400);
        for (const parametros::StoredColumn* c : columns) {
            const QByteArray name = c->name.toUtf8();
            QWidget* control = framework::findBoundControl(&e, c->name);
            QVERIFY2(control, name);
            // A column shown on two tabs has a second control there, which leaves its own tab its control.
            if (control->property("sharesColumn").toBool()) {
                for (int i = 0; i < e.PageControl1->count(); ++i)
                    if (e.PageControl1->tabText(i).trimmed() == c->tab.section(kPathSeparator, 0, 0))
                        control = framework::findBoundControl(e.PageControl1->widget(i), c->name);
                QVERIFY2(control && !control->property("sharesColumn").toBool(), name);
            }
            int sharing = 0;
            for (auto* w : e.findChildren<QWidget*>())
                if (w->property("sharesColumn").toBool() &&
                    w->property("dataField").toString().compare(c->name, Qt::CaseInsensitive) == 0)
                    ++sharing;
            QVERIFY2(boundCount(&e, c->name) == 1 + sharing, name);
            QTabWidget* outermost = nullptr;
            QCOMPARE(tabPath(control, &outermost).join(kPathSeparator), c->tab);
            QCOMPARE(outermost, e.PageControl1);
        }
        // No plain control is left: the designed tabs show every setting.
        QStringList plain;
        for (const QWidget* w : e.findChildren<QWidget*>(QRegularExpression(QStringLiteral("^Catalogue_"))))
            plain << w->objectName();
        QVERIFY2(plain.isEmpty(), qPrintable(plain.join(QLatin1Char(' '))));
    }

    // A designed tab is made when its page is first shown, bound to the row as it is then.
    void pagesAreMadeWhenFirstShown() {
        conn().execute(QStringLiteral(
            "UPDATE VORDA_VEN.PARAMETROS SET OBSERVACAO_CTRC = 'Frete pago' WHERE CODIGO_EMPRESA = 1"));
        m_f->list().btnLocalizaClick();
        auto e = openEditor(1);
        QVERIFY(QTest::qWaitForWindowActive(e.get()));
        QWidget* page = editor::EditorTabs::page(e->PageControl1, QStringLiteral("TS_ObservacaoFrete"));
        QVERIFY(page);
        QVERIFY(!framework::findBuiltControl(e.get(), QStringLiteral("OBSERVACAO_CTRC")));
        e->MainTable->setValue(QStringLiteral("OBSERVACAO_CTRC"), QStringLiteral("Frete a pagar"));
        editor::EditorTabs::reveal(page);
        QApplication::processEvents();
        auto* edit =
            qobject_cast<QLineEdit*>(framework::findBuiltControl(e.get(), QStringLiteral("OBSERVACAO_CTRC")));
        QVERIFY(edit);
        QVERIFY(edit->isVisible());
        QCOMPARE(edit->text(), QStringLiteral("Frete a pagar"));
    }

    void controlShowsAndWritesTheStoredForm_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("storedSql"); // the row's value, as SQL
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("input"); // typed, or the radio item clicked; a check box is clicked
        QTest::addColumn<QVariant>("written");
        QTest::newRow("flag check box") << "OBRIGATORIO_MOTORISTA_CTE"
                                        << "1"
                                        << "checked"
                                        << "" << QVariant(0);
        QTest::newRow("check box storing letters") << "TARA_RECEPCAO"
                                                   << "'B'"
                                                   << "unchecked"
                                                   << "" << QVariant("P");
        QTest::newRow("radio group") << "IDENTIFICACAO_AMBIENTE_CTE"
                                     << "2"
                                     << "2 - Homologação"
                                     << "1 - Produção" << QVariant(1);
        QTest::newRow("text edit") << "OBSERVACAO_CTRC"
                                   << "'Frete pago'"
                                   << "Frete pago"
                                   << "Frete a pagar" << QVariant("Frete a pagar");
        QTest::newRow("number edit") << "SERIE_CTE"
                                     << "7"
                                     << "7"
                                     << "12" << QVariant(12);
        // The routing layouts are listed by name on the integration tab.
        QTest::newRow("list of fixed values") << "LAYOUT_EXPORTACAO_DADOS"
                                              << "2"
                                              << "Roteirizador Visilog"
                                              << "Pathfind" << QVariant(3);
    }
    void controlShowsAndWritesTheStoredForm() {
        QFETCH(QString, column);
        QFETCH(QString, storedSql);
        QFETCH(QString, shown);
        QFETCH(QString, input);
        QFETCH(QVariant, written);
        conn().execute(QStringLiteral("UPDATE VORDA_VEN.PARAMETROS SET %1 = %2 WHERE CODIGO_EMPRESA = 1")
                           .arg(column, storedSql));
        // The CT-e settings are open to change only with the CT-e on.
        conn().execute(
            QStringLiteral("UPDATE VORDA_VEN.PARAMETROS SET UTILIZA_CTE = 1 WHERE CODIGO_EMPRESA = 1"));
        m_f->list().btnLocalizaClick();
        auto e = openEditor(1);
        QVERIFY(QTest::qWaitForWindowActive(e.get()));
        QWidget* control = standIn(e.get(), column);
        // The reception, freight and integration tabs show these on the catalogue's own control.
        if (kOnDesignedTabs.contains(column) || column == QLatin1String("TARA_RECEPCAO") ||
            column == QLatin1String("LAYOUT_EXPORTACAO_DADOS"))
            control = framework::findBoundControl(e.get(), column);
        QVERIFY(control);
        QCOMPARE(shownText(control), shown);

        e->focusColumn(column);
        if (auto* box = qobject_cast<QCheckBox*>(control)) {
            box->click();
        } else if (auto* group = qobject_cast<framework::DBRadioGroup*>(control)) {
            for (int i = 0; i < group->count(); ++i)
                if (group->button(i)->text() == input)
                    group->button(i)->click();
        } else if (auto* list = qobject_cast<QComboBox*>(control)) {
            const int index = list->findText(input);
            QVERIFY(index >= 0);
            list->setCurrentIndex(index);
            emit list->activated(index);
        } else {
            auto* edit = qobject_cast<QLineEdit*>(control);
            QVERIFY(edit);
            QCOMPARE(e->focusWidget(), control);
            edit->selectAll();
            QTest::keyClicks(edit, input);
            e->ExecutaOnExit(); // leaving the field hands the text to the row
        }
        db::RecordSet& t = m_f->table();
        QCOMPARE(t.value(column).toString(), written.toString());
    }

    // A code the save turns into its key is typed as the code; the stored key follows at "&Grava".
    void aCodeTypedIsStoredAsItsKey() {
        pvtest::MessageScript messages;
        auto e = openEditor(2);
        QVERIFY(QTest::qWaitForWindowActive(e.get()));
        const QString key = QStringLiteral("ID_TIPO_DESPESA_PEDAGIO");
        e->focusColumn(key);
        auto* edit = qobject_cast<QLineEdit*>(e->focusWidget());
        QVERIFY(edit);
        QCOMPARE(edit, framework::findBoundControl(e.get(), key));
        QCOMPARE(edit->property("dataField").toString(), QStringLiteral("CODIGO_DESPESA_PEDAGIO"));
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("107")); // a credit expense, key 7
        e->B_Grava->click();
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->shown.value(0).text));
        QCOMPARE(m_f->stored(key, 2).toInt(), 7);
    }

    // The bank account of returns is typed as its number: the key stored follows at once, and a number
    // the company lacks leaves neither a key nor a number behind.
    void theShownCodeFollowsATypedKey() {
        db::Query accounts(conn());
        accounts.add(
            QStringLiteral("SELECT SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA FROM VORDA_FIN.CONTA_CORRENTE "
                           "WHERE CODIGO_EMPRESA = 2 ORDER BY 1 DESC"));
        accounts.open();
        QVERIFY(!accounts.isEmpty());
        const QString key = accounts.value(0).toString();
        const QString number = accounts.value(1).toString();
        pvtest::MessageScript messages;
        auto e = openEditor(2);
        QVERIFY(QTest::qWaitForWindowActive(e.get()));
        e->focusColumn(QStringLiteral("CONTA_COMPENSACAO_DEV"));
        auto* edit = qobject_cast<QLineEdit*>(e->focusWidget());
        QVERIFY(edit);
        QCOMPARE(edit->property("dataField").toString(), QStringLiteral("CONTA_BANCARIA"));
        db::RecordSet& t = m_f->table();
        for (const auto& [typed, storedKey] :
             {std::pair{number, QVariant(key)}, std::pair{QStringLiteral("999999"), QVariant()}}) {
            edit->selectAll();
            QTest::keyClicks(edit, typed);
            try {
                e->ExecutaOnExit();
            } catch (const std::exception&) {
                // The unknown number is refused (its warning is checked below).
            }
            QCOMPARE(t.value(QStringLiteral("CONTA_COMPENSACAO_DEV")).isNull(), storedKey.isNull());
            QCOMPARE(t.value(QStringLiteral("CONTA_BANCARIA")).isNull(), storedKey.isNull());
            if (!storedKey.isNull()) {
                QCOMPARE(t.value(QStringLiteral("CONTA_COMPENSACAO_DEV")).toString(), key);
                QCOMPARE(t.value(QStringLiteral("CONTA_BANCARIA")).toString(), number);
            }
        }
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].text, QStringLiteral("Conta Corrente não localizada ou não cadastrada!"));
    }

    void servicePasswordsAreTypedMasked_data() {
        QTest::addColumn<QString>("column");
        QTest::newRow("routing") << "SENHA_WS_VISILOG";
        QTest::newRow("monitoring") << "WEB_SERVICE_SENHA";
        QTest::newRow("Safe Trace") << "SENHA_SAFE_TRACE";
    }
    void servicePasswordsAreTypedMasked() {
        QFETCH(QString, column);
        auto e = openEditor(1);
        auto* edit = qobject_cast<QLineEdit*>(framework::findBoundControl(e.get(), column));
        QVERIFY(edit);
        QCOMPARE(edit->echoMode(), QLineEdit::Password);
        // The user beside it is plain text.
        auto* user = qobject_cast<QLineEdit*>(
            framework::findBoundControl(e.get(), QStringLiteral("USUARIO_SAFE_TRACE")));
        QVERIFY(user);
        QCOMPARE(user->echoMode(), QLineEdit::Normal);
    }

    void focusColumnRevealsInnerTabs_data() {
        QTest::addColumn<QString>("column");
        QTest::newRow("freight, receivable titles") << "CODIGO_INDICE_TITULO_FRETE";
        QTest::newRow("freight, outgoing notes") << "CATEGORIA_FRETE_SAIDA";
        QTest::newRow("monitoring, Ravex 1.0") << "TIPO_MONITORAMENTO";
        QTest::newRow("freight, incoming notes") << "SERIE_NOTA_FRETE";
        QTest::newRow("integration, routing") << "ID_TIPO_DESPESA_PEDAGIO";
    }
    void focusColumnRevealsInnerTabs() {
        QFETCH(QString, column);
        auto e = openEditor(1);
        QVERIFY(QTest::qWaitForWindowActive(e.get()));
        // Somewhere else first: the last top tab and the first page of every inner tab control.
        for (auto* tabs : e->PageControl1->findChildren<QTabWidget*>())
            tabs->setCurrentIndex(tabs->count() - 1);
        e->PageControl1->setCurrentIndex(e->PageControl1->count() - 1);
        QWidget* control = framework::findBoundControl(e.get(), column);
        QVERIFY(control);
        QVERIFY(!control->isVisible());
        e->focusColumn(column);
        QVERIFY(control->isVisible());
        QCOMPARE(e->focusWidget(), control);
        // Scrolled into view on its page.
        QScrollArea* area = nullptr;
        for (QWidget* w = control; w && !area; w = w->parentWidget())
            area = qobject_cast<QScrollArea*>(w);
        // A designed page is laid out to fit the window: no scroll area, the control inside its page.
        QWidget* view = area ? area->viewport() : innermostPage(control);
        QVERIFY(view);
        const QRect shown(control->mapTo(view, QPoint(0, 0)), control->size());
        QVERIFY(view->rect().contains(shown));
        QTabWidget* outermost = nullptr;
        QCOMPARE(tabPath(control, &outermost).join(kPathSeparator),
                 parametros::ParametrosCatalog::instance().findStored(column)->tab);
    }

    void readOnlyUserCannotChangeTheSettings_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("mayWrite");
        QTest::newRow("administrator") << QString::fromLatin1(hostdb::kDemoAdmin) << true;
        QTest::newRow("user without update right") << QString::fromLatin1(hostdb::kDemoReadOnly) << false;
    }
    void readOnlyUserCannotChangeTheSettings() {
        QFETCH(QString, user);
        QFETCH(bool, mayWrite);
        pvtest::MessageScript messages;
        login(user);
        ScriptedEditor e(m_f->list());
        db::RecordSet& t = m_f->table();
        t.locate(QStringLiteral("CODIGO_EMPRESA"), 1);
        const QVariant before = t.value(QStringLiteral("OBRIGATORIO_MOTORISTA_CTE"));
        e.script = [&](ScriptedEditor& s) {
            QCOMPARE(s.isReadOnlyMode(), !mayWrite);
            // Every page's plain controls, made as they are looked for, follow the screen's mode.
            for (const parametros::StoredColumn* c : shownColumns())
                framework::findBoundControl(&s, c->name);
            // No plain control is left (the loop below covers any that comes back).
            const auto built = s.findChildren<QWidget*>(QRegularExpression(QStringLiteral("^Catalogue_")));
            QVERIFY(built.isEmpty());
            // Locked by the editor's own rules on this row: the largest-accumulation hour while its
            // processing is off, the price-release template while its notice is off.
            QStringList ruleLocked{QStringLiteral("HR_EXECUCAO_MAIOR_ACUMULO")};
            if (t.isNull(QStringLiteral("ID_AUTO_TEXTO_LIBERACAO_PRECO")))
                ruleLocked << QStringLiteral("ID_AUTO_TEXTO_LIBERACAO_PRECO");
            for (QWidget* w : built) {
                const QString column = w->objectName().mid(10);
                const auto* stored = parametros::ParametrosCatalog::instance().findStored(column);
                const bool display = stored && stored->controls.value(0) == QLatin1String("shown");
                QVERIFY2(writes(w) == (mayWrite && !display && !ruleLocked.contains(column)),
                         qPrintable(w->objectName()));
            }
            // The hand-built controls of the designed tabs follow the same rule, those made as the
            // editor opens and those made when their tab is first needed.
            QList<QWidget*> handBuilt{s.DBEdit_LimiteTroca};
            for (const char* column : {"OBSERVACAO_CTRC", "ESPECIE_NOTA_FRETE", "FORNECEDOR_ICMS",
                                       "LIMITE_QUEBRA_PESO", "USUARIO_WS_VISILOG"}) {
                QWidget* w = framework::findBoundControl(&s, QString::fromLatin1(column));
                QVERIFY2(w, column);
                handBuilt << w;
            }
            for (framework::CodeLookupField* f :
                 {s.DBEdit_Transportadora, s.DBEdit_AlmoxarifadoPadrao, s.DBEdit_CategoriaTransferencia})
                handBuilt << f->edit() << f->button();
            for (QWidget* w : handBuilt)
                QVERIFY2(writes(w) == mayWrite, qPrintable(w->objectName()));
            auto* box = qobject_cast<QCheckBox*>(
                framework::findBoundControl(&s, QStringLiteral("OBRIGATORIO_MOTORISTA_CTE")));
            s.focusColumn(QStringLiteral("OBRIGATORIO_MOTORISTA_CTE"));
            box->click();
            QCOMPARE(t.value(QStringLiteral("OBRIGATORIO_MOTORISTA_CTE")) != before, mayWrite);
            s.Cancela(); // nothing to ask when the screen closes
        };
        e.AlteraRegistro(t);
        QVERIFY(e.ran);
    }
};

QTEST_MAIN(TestCataloguePages)
#include "test_cataloguepages.moc"
