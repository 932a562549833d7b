// The property grid on a record of the embedded database: headings nested three deep that open and
// close, the keyboard's way through the rows, rows locked or hidden, button boxes with computed text,
// formatted numbers, fixed and data drop-downs.
#include "db/RecordSet.h"
#include "framework/PropertyGrid.h"
#include "host/EntryPoints.h"
#include "host/GlobalLibrary.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QtTest>

using framework::PropertyEditor;
using framework::PropertyGrid;
using framework::PropertyRowDefinition;

// Each slot below runs as one test between init() and cleanup(), so it starts with a new database,
// an edited record and a new grid. Expansion, hidden rows and locks set by one test do not reach
// the next.
class TestPropertyGrid : public QObject {
    Q_OBJECT
    std::unique_ptr<pvtest::TestDatabase> m_db;
    // The members are declared in the order they depend on each other: the record sets use the
    // session's connection, and the grid is given pointers to the record sets.
    std::unique_ptr<TGlobal_Library> m_session;
    std::unique_ptr<db::RecordSet> m_rs;
    std::unique_ptr<db::RecordSet> m_layouts;
    std::unique_ptr<PropertyGrid> m_grid;
    // Shared by the two lambdas set up in init(): the button handler raises it and the computed
    // text reads it.
    int m_pressed = 0;

    // The tree comes from order and level alone: a row nests under the nearest row above it with a
    // lower level. "Destinatário" (3) thus sits in "E-mail" (2), which sits in "Controle
    // Logística" (1), and the weight row at level 1 falls back under "Tipo Expedição". Tests
    // address a row by its column, or by its name where it has no column, as with "Excecoes".
    static std::vector<PropertyRowDefinition> rows() {
        return {
            {.editor = PropertyEditor::Category,
             .caption = QStringLiteral("Tipo Expedição"),
             .name = QStringLiteral("A")},
            {.editor = PropertyEditor::Radio,
             .caption = QStringLiteral("Tipo Expedição"),
             .column = QStringLiteral("TIPO_EXPEDICAO"),
             .level = 1,
             .items = {{QStringLiteral("Leitor"), QStringLiteral("L")},
                       {QStringLiteral("Balança"), QStringLiteral("B")}}},
            {.editor = PropertyEditor::Category,
             .caption = QStringLiteral("Controle Logística"),
             .level = 1,
             .name = QStringLiteral("B"),
             .expanded = false},
            {.editor = PropertyEditor::Category,
             .caption = QStringLiteral("E-mail"),
             .level = 2,
             .name = QStringLiteral("C")},
            {.editor = PropertyEditor::Text,
             .caption = QStringLiteral("Destinatário"),
             .column = QStringLiteral("EMAIL_DEST_TARA_LOGISTICA"),
             .level = 3},
            {.editor = PropertyEditor::Number,
             .caption = QStringLiteral("Limite Peso Menor (Kg)"),
             .column = QStringLiteral("PESO_MINIMO_BALANCAO"),
             .level = 1,
             .displayFormat = QStringLiteral(",0.000;-,0.000")},
            {.editor = PropertyEditor::Integer,
             .caption = QStringLiteral("A partir de quantos dias:"),
             .column = QStringLiteral("LIMITE_DIAS_ENTREGA"),
             .level = 1},
            {.editor = PropertyEditor::DataList,
             .caption = QStringLiteral("Layout Etiqueta"),
             .column = QStringLiteral("LAYOUT_ETQ_CLIENTE_EXPEDICAO"),
             .level = 1,
             .listSet = QStringLiteral("L1"),
             .listKey = QStringLiteral("Código"),
             .listColumns = {QStringLiteral("Descrição"), QStringLiteral("Código")}},
            {.editor = PropertyEditor::ButtonBox,
             .caption = QStringLiteral("Exceções"),
             .level = 1,
             .name = QStringLiteral("Excecoes")},
            {.editor = PropertyEditor::Toggle,
             .caption = QStringLiteral("Ativar"),
             .column = QStringLiteral("ATIVAR_CONTROLE_PALLET"),
             .level = 1},
        };
    }
    // Lists captions from top to bottom as a user would see them, going depth first and entering a
    // row's children only when that row is open. The lambda is held in a std::function because it
    // calls itself.
    QStringList visibleCaptions() {
        QStringList out;
        std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
            auto* m = m_grid->model();
            for (int i = 0; i < m->rowCount(parent); ++i) {
                const QModelIndex idx = m->index(i, 0, parent);
                // Skipping a hidden row here also skips whatever is nested in it.
                if (m_grid->isRowHidden(i, parent))
                    continue;
                out << idx.data().toString();
                if (m_grid->isExpanded(idx))
                    walk(idx);
            }
        };
        // An invalid index stands for the root, so the walk starts at the top-level rows.
        walk({});
        return out;
    }

private slots:
    // The order matters: the session needs the database, the record sets need the session's
    // connection, and the grid gets record sets that are already open.
    void init() {
        m_db = std::make_unique<pvtest::TestDatabase>();
        m_session = m_db->session();
        // The global only borrows the pointer; m_session stays the owner, so cleanup() must clear
        // the global before it frees the session.
        Global_Library = m_session.get();
        m_rs = std::make_unique<db::RecordSet>(m_session->DBXConnection);
        m_rs->setSql(QStringLiteral("SELECT * FROM VORDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1"));
        m_rs->open();
        // The grid writes into the record only while it is being edited; lockedRowsTakeNoValue()
        // cancels the edit to show the other case.
        m_rs->edit();
        m_layouts = std::make_unique<db::RecordSet>(m_session->DBXConnection);
        // The two aliases must match listKey and listColumns of the "Layout Etiqueta" row in
        // rows().
        m_layouts->setSql(QStringLiteral("select /*PRG#4512*/ ID_LAYOUT_EXP \"Código\", DESCRICAO "
                                         "\"Descrição\" from VORDA_VEN.LAYOUT_EXP WHERE ativo = 1"));
        m_layouts->open();
        m_grid = std::make_unique<PropertyGrid>(rows());
        m_grid->setRecordSet(m_rs.get());
        // "L1" is the listSet name through which the drop-down row finds these records.
        m_grid->setListSet(QStringLiteral("L1"), m_layouts.get());
        // A wide caption column leaves little for the values once the grid shrinks: at 520 pixels
        // at most 60 remain, which narrowGridKeepsRadioItemsWhole() relies on.
        m_grid->setCaptionWidth(460);
        m_grid->resize(900, 500);
        m_grid->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_grid.get()));
        m_pressed = 0;
        // The text is a function, not a fixed string, so it follows m_pressed without being set
        // again: "0 produtos" at first, "1 produtos" after one press.
        m_grid->setDisplayText(QStringLiteral("Excecoes"),
                               [this] { return QStringLiteral("%1 produtos").arg(m_pressed); });
        m_grid->onButton(QStringLiteral("Excecoes"), [this] { ++m_pressed; });
    }
    // Takes things down in the reverse order of init(), so the grid goes before the record sets it
    // points to, and those go before their connection.
    void cleanup() {
        m_grid.reset();
        m_layouts.reset();
        m_rs.reset();
        Global_Library = nullptr;
        m_session.reset();
        m_db.reset();
    }

    void headingsNestThreeDeepAndOpen() {
        // "Controle Logística" starts closed: its heading shows, the rows nested in it do not.
        const QStringList closed{QStringLiteral("Tipo Expedição"),
                                 QStringLiteral("Tipo Expedição"),
                                 QStringLiteral("Controle Logística"),
                                 QStringLiteral("Limite Peso Menor (Kg)"),
                                 QStringLiteral("A partir de quantos dias:"),
                                 QStringLiteral("Layout Etiqueta"),
                                 QStringLiteral("Exceções"),
                                 QStringLiteral("Ativar")};
        // Eight of the ten rows show. The caption at the start appears twice because the heading
        // and the radio row under it share it.
        QCOMPARE(visibleCaptions(), closed);
        m_grid->expandAllRows();
        // Positions 2 to 4 hold the heading that was closed and the two rows it kept out of sight,
        // one level deeper each time.
        QCOMPARE(visibleCaptions().mid(2, 3),
                 (QStringList{QStringLiteral("Controle Logística"), QStringLiteral("E-mail"),
                              QStringLiteral("Destinatário")}));
        // Ten is the full count of rows(), so nothing is left closed.
        QCOMPARE(visibleCaptions().size(), 10);
        m_grid->collapseAllRows();
        // The first heading is the one row at the top level, so closing everything leaves it
        // alone.
        QCOMPARE(visibleCaptions(), QStringList{QStringLiteral("Tipo Expedição")});
        // Focusing a row inside closed headings opens them.
        m_grid->focusField(QStringLiteral("EMAIL_DEST_TARA_LOGISTICA"));
        // The row lies two closed headings deep below the top one, so both B and C have to open
        // for it to take the focus.
        QVERIFY(m_grid->isRowExpanded(QStringLiteral("B")));
        QVERIFY(m_grid->isRowExpanded(QStringLiteral("C")));
        QCOMPARE(m_grid->currentField(), QStringLiteral("EMAIL_DEST_TARA_LOGISTICA"));
    }

    // Enter and Tab go to the next row a user can see, past headings, hidden and closed rows.
    void enterAndTabWalkTheVisibleRows() {
        m_grid->setRowVisible(QStringLiteral("LIMITE_DIAS_ENTREGA"), false);
        m_grid->focusField(QStringLiteral("TIPO_EXPEDICAO"));
        // Closing B takes "E-mail" and "Destinatário" out of the walk, whatever state the heading
        // was in before.
        m_grid->setExpanded(QStringLiteral("B"), false);
        QStringList walked;
        for (int i = 0; i < 4; ++i) {
            // Even steps press Enter and odd steps press Tab, so both keys are tried on the same
            // path. The focus widget is asked for anew each time because a row's editor may have
            // taken the focus.
            QTest::keyClick(QApplication::focusWidget(), i % 2 ? Qt::Key_Tab : Qt::Key_Return);
            walked << m_grid->currentField();
        }
        // The first step passes the closed heading B and lands on the weight row; the second
        // passes the hidden days row and lands on the layout.
        QCOMPARE(walked, (QStringList{QStringLiteral("PESO_MINIMO_BALANCAO"),
                                      QStringLiteral("LAYOUT_ETQ_CLIENTE_EXPEDICAO"),
                                      QStringLiteral("Excecoes"), QStringLiteral("ATIVAR_CONTROLE_PALLET")}));
        // Shift+Tab walks the same path backwards, from the last row to the button box.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(m_grid->currentField(), QStringLiteral("Excecoes"));
        QVERIFY(!m_grid->rowVisible(QStringLiteral("LIMITE_DIAS_ENTREGA")));
    }

    // A locked row takes no value, by mouse or keyboard, and opens no editor.
    void lockedRowsTakeNoValue() {
        // Starting from a known 0 makes an unwanted toggle visible, since Space would turn it into
        // 1.
        m_rs->setValue(QStringLiteral("ATIVAR_CONTROLE_PALLET"), 0);
        m_grid->setRowEnabled(QStringLiteral("ATIVAR_CONTROLE_PALLET"), false);
        m_grid->setRowEnabled(QStringLiteral("LIMITE_DIAS_ENTREGA"), false);
        m_grid->focusField(QStringLiteral("ATIVAR_CONTROLE_PALLET"));
        QTest::keyClick(m_grid.get(), Qt::Key_Space);
        QCOMPARE(m_rs->asInteger(QStringLiteral("ATIVAR_CONTROLE_PALLET")), 0);
        m_grid->focusField(QStringLiteral("LIMITE_DIAS_ENTREGA"));
        // No widget on the current cell means that focusing the locked row opened no editor.
        QVERIFY(!m_grid->indexWidget(m_grid->currentIndex()));
        // The same key on the same row now has to work, which proves that the lock stopped it
        // before and not a key that went nowhere.
        m_grid->setRowEnabled(QStringLiteral("ATIVAR_CONTROLE_PALLET"), true);
        m_grid->focusField(QStringLiteral("ATIVAR_CONTROLE_PALLET"));
        QTest::keyClick(m_grid.get(), Qt::Key_Space);
        QCOMPARE(m_rs->asString(QStringLiteral("ATIVAR_CONTROLE_PALLET")), QStringLiteral("1"));
        // A record not being edited takes nothing either.
        m_rs->cancel();
        // Cancelling may bring back an earlier value, so the check compares with what the record
        // holds now rather than with a fixed number.
        const QString kept = m_rs->asString(QStringLiteral("ATIVAR_CONTROLE_PALLET"));
        QTest::keyClick(m_grid.get(), Qt::Key_Space);
        QCOMPARE(m_rs->asString(QStringLiteral("ATIVAR_CONTROLE_PALLET")), kept);
    }

    void buttonBoxesShowTheirTextAndOpen() {
        // The row has no column, so it is looked up by its name.
        const int row = m_grid->gridModel().rowOf(QStringLiteral("Excecoes"));
        QCOMPARE(m_grid->gridModel().displayText(row), QStringLiteral("0 produtos"));
        m_grid->focusField(QStringLiteral("Excecoes"));
        // The editor of a button box is a container holding a button and a line edit, so both are
        // searched for as its children.
        auto* button = m_grid->indexWidget(m_grid->currentIndex())->findChild<QAbstractButton*>();
        QVERIFY(button);
        button->click();
        QCOMPARE(m_pressed, 1);
        // The model asks the text function again, so the new count shows without any refresh from
        // the test.
        QCOMPARE(m_grid->gridModel().displayText(row), QStringLiteral("1 produtos"));
        // The text only shows: it cannot be typed over.
        QVERIFY(m_grid->indexWidget(m_grid->currentIndex())->findChild<QLineEdit*>()->isReadOnly());
    }

    // Follows one number through its three forms: the stored value, the formatted text of the cell
    // and the plain text in the editor. Decimals use a comma and thousands a point.
    void numbersShowTheirFormatAndTakeTheWorkstationsNotation() {
        m_rs->setValue(QStringLiteral("PESO_MINIMO_BALANCAO"), -1.5);
        const int row = m_grid->gridModel().rowOf(QStringLiteral("PESO_MINIMO_BALANCAO"));
        // The format has one section for positive and one for negative numbers, with three fixed
        // decimals, so -1.5 shows as "-1,500".
        QCOMPARE(m_grid->gridModel().displayText(row), QStringLiteral("-1,500"));
        m_grid->focusField(QStringLiteral("PESO_MINIMO_BALANCAO"));
        auto* edit = qobject_cast<QLineEdit*>(m_grid->indexWidget(m_grid->currentIndex()));
        QVERIFY(edit);
        // The editor leaves out the fixed decimals and grouping, so the user edits "-1,5" and not
        // the display text.
        QCOMPARE(edit->text(), QStringLiteral("-1,5"));
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("1234,25"));
        // The record already holds the number before Enter is pressed, so typing alone writes it.
        QCOMPARE(m_rs->asFloat(QStringLiteral("PESO_MINIMO_BALANCAO")), 1234.25);
        // The text being typed is left as it is; grouping and padding to "1.234,250" appear in the
        // cell after Enter.
        QCOMPARE(edit->text(), QStringLiteral("1234,25"));
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(m_grid->gridModel().displayText(row), QStringLiteral("1.234,250"));
        // A whole-number row refuses anything else.
        m_grid->focusField(QStringLiteral("LIMITE_DIAS_ENTREGA"));
        auto* days = qobject_cast<QLineEdit*>(m_grid->indexWidget(m_grid->currentIndex()));
        QVERIFY(days);
        days->selectAll();
        // The x is dropped while the digits around it stay, so "1x5" becomes 15 rather than being
        // refused as a whole.
        QTest::keyClicks(days, QStringLiteral("1x5"));
        QCOMPARE(days->text(), QStringLiteral("15"));
        QCOMPARE(m_rs->asInteger(QStringLiteral("LIMITE_DIAS_ENTREGA")), 15);
    }

    // A data drop-down lists every listed column and stores the key of the row picked.
    void dataDropDownsStoreTheKey() {
        m_grid->focusField(QStringLiteral("LAYOUT_ETQ_CLIENTE_EXPEDICAO"));
        auto* combo = qobject_cast<QComboBox*>(m_grid->indexWidget(m_grid->currentIndex()));
        QVERIFY(combo);
        QCOMPARE(combo->count(), m_layouts->rowCount());
        // The columns follow listColumns, description first, although the query selects the code
        // first.
        QCOMPARE(combo->model()->columnCount(), 2);
        QCOMPARE(combo->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Descrição"));
        const int last = combo->count() - 1;
        combo->setCurrentIndex(last);
        // Qt emits activated() for a user's choice, not for setCurrentIndex(), so the test sends
        // it to act as a pick.
        emit combo->activated(last);
        // The key is found by field name because its position in the query differs from its
        // position in the drop-down.
        const QVariant key = m_layouts->valueAt(last, m_layouts->fieldIndex(QStringLiteral("Código")));
        // Comparing as doubles keeps the check independent of the numeric type each column is read
        // as.
        QCOMPARE(m_rs->value(QStringLiteral("LAYOUT_ETQ_CLIENTE_EXPEDICAO")).toDouble(), key.toDouble());
        // The cell translates the stored key back and shows the description, not the code.
        QCOMPARE(m_grid->gridModel().displayText(
                     m_grid->gridModel().rowOf(QStringLiteral("LAYOUT_ETQ_CLIENTE_EXPEDICAO"))),
                 m_layouts->valueAt(last, m_layouts->fieldIndex(QStringLiteral("Descrição"))).toString());
    }

    // Radio rows move with the arrow keys; the grid finds itself for each column it edits.
    void radioRowsAndBoundFields() {
        m_rs->setValue(QStringLiteral("TIPO_EXPEDICAO"), QStringLiteral("L"));
        m_grid->focusField(QStringLiteral("TIPO_EXPEDICAO"));
        QTest::keyClick(m_grid.get(), Qt::Key_Right);
        QCOMPARE(m_rs->asString(QStringLiteral("TIPO_EXPEDICAO")), QStringLiteral("B"));
        QTest::keyClick(m_grid.get(), Qt::Key_Right);
        // B is the last item, so a second Right stays there and does not wrap round to L.
        QCOMPARE(m_rs->asString(QStringLiteral("TIPO_EXPEDICAO")), QStringLiteral("B"));
        QTest::keyClick(m_grid.get(), Qt::Key_Left);
        QCOMPARE(m_rs->asString(QStringLiteral("TIPO_EXPEDICAO")), QStringLiteral("L"));
        // Rows with a column count as bound even inside a closed heading, as the e-mail row is
        // here. "Excecoes" has a name but no column and is left out.
        const QStringList bound = m_grid->property("boundFields").toStringList();
        QVERIFY(bound.contains(QStringLiteral("EMAIL_DEST_TARA_LOGISTICA")));
        QVERIFY(!bound.contains(QStringLiteral("Excecoes")));
    }

    // A grid narrower than a row of radio items scrolls sideways instead of cutting the items; the
    // caption cut by its column shows whole as a tip.
    void narrowGridKeepsRadioItemsWhole() {
        m_grid->resize(520, 300);
        QApplication::processEvents();
        const QModelIndex value =
            m_grid->gridModel().indexOfRow(m_grid->gridModel().rowOf(QStringLiteral("TIPO_EXPEDICAO")), 1);
        QStyleOptionViewItem opt;
        opt.initFrom(m_grid->viewport());
        opt.widget = m_grid.get();
        // The rectangle starts at 0 and is as wide as the value column, so the item positions can
        // be compared directly with the column's width.
        opt.rect = QRect(0, 0, m_grid->columnWidth(1), 20);
        const auto rects = framework::PropertyGridDelegate::radioRects(
            opt, m_grid->gridModel().definition(m_grid->gridModel().rowOf(QStringLiteral("TIPO_EXPEDICAO"))));
        // The last item ends inside the column, so the column stayed wide enough for it and the
        // view has to scroll instead.
        QVERIFY(rects.back().right() < m_grid->columnWidth(1));
        QVERIFY(m_grid->horizontalScrollBar()->maximum() > 0);
        // Wide again: the value column fills the view.
        m_grid->resize(1200, 300);
        QApplication::processEvents();
        // With room to spare the two columns add up to exactly the view's width, leaving no gap
        // and nothing to scroll.
        QCOMPARE(m_grid->columnWidth(0) + m_grid->columnWidth(1), m_grid->viewport()->width());
        QCOMPARE(m_grid->horizontalScrollBar()->maximum(), 0);
        QCOMPARE(value.siblingAtColumn(0).data(Qt::ToolTipRole).toString(), QStringLiteral("Tipo Expedição"));
    }

    // A value refused as the grid's window goes away opens no box on the closing window.
    void closingWindowCommitsNothing() {
        m_rs->setValue(QStringLiteral("LIMITE_DIAS_ENTREGA"), 3);
        m_grid->focusField(QStringLiteral("PESO_MINIMO_BALANCAO"));
        auto* edit = qobject_cast<QLineEdit*>(m_grid->indexWidget(m_grid->currentIndex()));
        QVERIFY(edit);
        // setText() bypasses the filtering that typed keys would meet, so text that is no number
        // can be left in the editor.
        edit->setText(QStringLiteral("abc"));
        // Has to exist before the grid is hidden, so that a message box raised by the closing
        // would be recorded.
        pvtest::MessageScript messages;
        m_grid->hide();
        QApplication::processEvents();
        QVERIFY(messages->shown.isEmpty());
    }
};

// The class with Q_OBJECT lives in this .cpp, so the moc output is included below it.
QTEST_MAIN(TestPropertyGrid)
#include "test_propertygrid.moc"
