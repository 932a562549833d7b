// Finding a setting among the editor's 534: the search box as the user types, and choosing a result,
// which opens its tab (made on first use), inner tab or grid heading, focuses and marks its control.
#include "editor/EditorTabs.h"
#include "editor/TF_ParametrosVendaDetalhe.h"
#include "editor/tools/EditorTools.h"
#include "framework/BoundWidgets.h"
#include "framework/PropertyGrid.h"
#include "support/EditorActions.h"
#include "support/EditorFixture.h"
#include "support/ScriptedEditor.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

namespace {

QLineEdit* box(TF_ParametrosVendaDetalhe& e) {
    return pvtest::findNamed<QLineEdit>(e, QStringLiteral("edtLocalizarConfiguracao"));
}

// Types as a user does, key by key, into the search box.
void typeQuery(TF_ParametrosVendaDetalhe& e, const QString& text) {
    QTest::keyClick(&e, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(box(e)->hasFocus());
    QTest::keyClicks(box(e), text);
}

QStringList shownColumns(TF_ParametrosVendaDetalhe& e) {
    auto* completer = e.tools().findChild<QCompleter*>(QStringLiteral("cmpLocalizarConfiguracao"));
    QStringList columns;
    const QAbstractItemModel* m = completer->popup()->model();
    for (int r = 0; r < m->rowCount(); ++r)
        columns << m->index(r, 0).data(Qt::UserRole + 1).toString();
    return columns;
}

bool marked(QWidget* w) {
    return w && w->findChild<QWidget*>(QStringLiteral("pvMark"), Qt::FindDirectChildrenOnly);
}

// The tab pages holding the widget, outermost first, are the current ones of their tab widgets.
bool revealed(QWidget* w) {
    for (QWidget* p = w; p; p = p->parentWidget())
        if (auto* tabs =
                qobject_cast<QTabWidget*>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr))
            if (tabs->indexOf(p) >= 0 && tabs->currentWidget() != p)
                return false;
    return w->isVisible();
}

} // namespace

class TestSettingSearch : public QObject {
    Q_OBJECT
    std::unique_ptr<pvtest::EditorFixture> m_f;

private slots:
    void init() { m_f = std::make_unique<pvtest::EditorFixture>(); }
    void cleanup() { m_f.reset(); }

    // Any word of caption, group, tab or column name; no regard to accents or case.
    void findsByAnyWord_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("alsoFound");
        QTest::newRow("caption without accents") << "comissao"
                                                 << "ALTERA_COMISSAO_ITEM_PEDIDO"
                                                 << "";
        QTest::newRow("caption in capitals with accents") << "ALTERAÇÃO DA COMISSÃO"
                                                          << "ALTERA_COMISSAO_ITEM_PEDIDO"
                                                          << "";
        QTest::newRow("column name") << "percentual_limite_troca"
                                     << "PERCENTUAL_LIMITE_TROCA"
                                     << "";
        QTest::newRow("words of caption and tab") << "empenho titulos pagar"
                                                  << "EMPENHO_FRETE"
                                                  << "";
        QTest::newRow("group of a grid row") << "divergencia de tara auto texto"
                                             << "ID_AUTO_TEXTO_TARA_LOGISTICA"
                                             << "";
        QTest::newRow("a tab's word finds its settings") << "transferencia"
                                                         << ""
                                                         << "CATEGORIA_ENTRADA";
    }
    void findsByAnyWord() {
        QFETCH(QString, query);
        QFETCH(QString, first);
        QFETCH(QString, alsoFound);
        auto e = m_f->openActiveEditor(1);
        typeQuery(*e, query);
        const QStringList found = shownColumns(*e);
        QVERIFY2(!found.isEmpty(), qPrintable(query));
        if (!first.isEmpty())
            QCOMPARE(found.first(), first);
        if (!alsoFound.isEmpty())
            QVERIFY2(found.contains(alsoFound), qPrintable(found.join(u',')));
        auto* completer = e->tools().findChild<QCompleter*>(QStringLiteral("cmpLocalizarConfiguracao"));
        QVERIFY(completer->popup()->isVisible());
    }

    void nothingFoundHidesTheList() {
        auto e = m_f->openActiveEditor(1);
        typeQuery(*e, QStringLiteral("comissao"));
        auto* completer = e->tools().findChild<QCompleter*>(QStringLiteral("cmpLocalizarConfiguracao"));
        QVERIFY(completer->popup()->isVisible());
        QTest::keyClicks(box(*e), QStringLiteral("xyzzy"));
        QVERIFY(!completer->popup()->isVisible());
        QVERIFY(e->tools().resultsFor(QStringLiteral("   ")).isEmpty());
    }

    // Enter takes the user to the first result: a tab not made yet is made, its inner tab chosen.
    void enterOpensTheTabNotMadeYet() {
        auto e = m_f->openActiveEditor(1);
        QVERIFY(!framework::findBuiltControl(e.get(), QStringLiteral("EMPENHO_FRETE")));
        typeQuery(*e, QStringLiteral("empenho titulos pagar"));
        QTest::keyClick(box(*e), Qt::Key_Return);
        QWidget* control = framework::findBuiltControl(e.get(), QStringLiteral("EMPENHO_FRETE"));
        QVERIFY(control);
        QVERIFY(revealed(control));
        QVERIFY(control->hasFocus() || control->isAncestorOf(QApplication::focusWidget()));
        QVERIFY(marked(control));
        QTRY_VERIFY_WITH_TIMEOUT(!marked(control), 3000);
    }

    // A grid row under a closed heading: the heading opens, the row is the grid's current one.
    void gridRowUnderAClosedHeading() {
        auto e = m_f->openActiveEditor(1, QStringLiteral("TabSheetExp"));
        auto* grid = pvtest::findNamed<framework::PropertyGrid>(*e, QStringLiteral("cxDBVerticalGrid1"));
        pvtest::findNamed<QToolButton>(*e, QStringLiteral("b_Retrair"))->click();
        QVERIFY(!grid->isRowExpanded(QStringLiteral("Divergência de Tara")));
        e->PageControl1->setCurrentIndex(0);
        QApplication::processEvents();
        QVERIFY(e->tools().goToSetting(QStringLiteral("ID_AUTO_TEXTO_TARA_LOGISTICA")));
        QVERIFY(grid->isVisible());
        QVERIFY(grid->isRowExpanded(QStringLiteral("Divergência de Tara")));
        QCOMPARE(grid->currentField(), QStringLiteral("ID_AUTO_TEXTO_TARA_LOGISTICA"));
        QVERIFY(marked(grid->viewport()));
    }

    // A reader searches and is taken to settings too; nothing becomes editable on the way.
    void worksForAReader() {
        QString firstFound;
        bool wasReadOnly = false;
        QVERIFY(pvtest::openAsReader(*m_f, 1, [&](pvtest::ScriptedEditor& e) {
            QVERIFY(box(e)->isEnabled());
            typeQuery(e, QStringLiteral("limite troca"));
            firstFound = shownColumns(e).value(0);
            QTest::keyClick(box(e), Qt::Key_Return);
            QWidget* control = framework::findBuiltControl(&e, QStringLiteral("PERCENTUAL_LIMITE_TROCA"));
            QVERIFY(revealed(control));
            QVERIFY(marked(control));
            wasReadOnly = !control->isEnabled() || control->property("readOnly").toBool();
            // The tools that write are locked for the reader; the search is not.
            QVERIFY(e.B_Grava && !e.B_Grava->isEnabled());
        }));
        QCOMPARE(firstFound, QStringLiteral("PERCENTUAL_LIMITE_TROCA"));
        QVERIFY(wasReadOnly);
    }
};

QTEST_MAIN(TestSettingSearch)
#include "test_settingsearch.moc"
