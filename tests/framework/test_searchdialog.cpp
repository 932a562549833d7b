/*
 * Checks the search dialog against a new database: the SQL it builds around a caller's statement,
 * the rows it lists and the value Open() returns. Open() does not return until the dialog is
 * finished, so a test first queues its steps on a ScriptedSearch, or on a timer for the real modal
 * loop. The steps run inside Open(), drive the dialog and copy what they see into local variables,
 * which are checked afterwards. Queued answers are used in order, one per dialog shown; an Open()
 * that fails before showing its list uses none.
 */
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include "db/DatabaseError.h"
#include "db/Query.h"
#include "db/RecordSet.h"
#include "framework/SearchDialog.h"
#include "framework/SearchPicker.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>
#include <algorithm>

using framework::LetterCase;
using framework::ScriptedSearch;

namespace {

// Order categories of the fixture: 1 Venda Mercado Interno, 2 Venda Food Service, 3 Transferência
// entre Filiais, 4 Remessa para Armazenagem, 5 Bonificação, 6 Venda Balcão, 7 Remessa em
// Consignação, 8 Venda Exportação.
const QString kCategories =
    QStringLiteral("SELECT SEQUENCIAL_CATEGORIA_PEDIDO \"Código\", DESCRICAO \"Descrição\" "
                   "FROM VORDA_VEN.CATEGORIA_PEDIDO");

// A session on a fresh fixture and a search dialog on its connection.
struct Fixture {
    // The order of the members matters: the session comes from the database and the dialog uses
    // the session's connection. They are destroyed in reverse, so the dialog goes first.
    pvtest::TestDatabase database;
    std::unique_ptr<TGlobal_Library> session = database.session();
    TF_PesquisaGlobalXE dialog;
    Fixture() { dialog.setConnection(&session->DBXConnection); }
    // Runs on the same connection as the dialog, so rows added here appear in its next list.
    void exec(const QString& sql) {
        db::Query q(session->DBXConnection);
        q.add(sql);
        q.execSql();
    }
};

// Reads the first column of every listed row, which holds the code in the statements used here.
// The codes are sorted by default because a statement without ORDER BY promises no order; tests of
// the order itself pass false.
QList<int> listedCodes(const TF_PesquisaGlobalXE& d, bool sorted = true) {
    QList<int> codes;
    for (int r = 0; r < d.rowCount(); ++r)
        codes << d.cdsMain().valueAt(r, 0).toInt();
    if (sorted)
        std::sort(codes.begin(), codes.end());
    return codes;
}

} // namespace

// Lets QtTest carry a LetterCase through addColumn() and QFETCH. The macro has to stand outside
// any namespace.
Q_DECLARE_METATYPE(LetterCase)

class TestSearchDialog : public QObject {
    Q_OBJECT
private slots:
    void wrapsTheCallersStatement() {
        Fixture f;
        ScriptedSearch script;
        QStringList lines;
        QList<int> codes;
        // The lambda runs while Open() is still on the stack, so capturing the locals by reference
        // is enough to bring results out.
        script.then([&](TF_PesquisaGlobalXE& d) {
            lines = d.statementLines();
            codes = listedCodes(d, false);
            // Rows count from 0, so this is the third one: code 4 in the order by description.
            d.setCurrentRow(2);
            d.B_OKClick();
        });
        // The first 2 picks the result column, counted from 1, so the description is returned and
        // not the code. The second 2 preselects "Descrição", and the 3 preselects "Contendo". The
        // blanks around the sort field are trimmed before it goes into ORDER BY.
        const QVariant result =
            f.dialog.Open(kCategories, 2, 2, 3, pgWordSearch, QStringLiteral(" Descrição "));
        // The caller's statement becomes an inline view, so conditions and sorting can use its
        // column aliases. Both marker comments are present even while no search has been made.
        QCOMPARE(lines, (QStringList{"SELECT * FROM (", kCategories, ")", "/* Clausula WHERE */",
                                     "/* Clausula ORDER BY */", "ORDER BY \"Descrição\""}));
        QCOMPARE(codes, (QList<int>{5, 7, 4, 3, 6, 8, 2, 1})); // by description
        QCOMPARE(result, QVariant(QStringLiteral("Remessa para Armazenagem")));
        // The script records what each dialog showed, here the preselected column and operator and
        // the number of rows.
        const auto& seen = script.searches().first();
        QCOMPARE(seen.columns, (QStringList{"Código", "Descrição"}));
        QCOMPARE(seen.selectedColumn, QStringLiteral("Descrição"));
        QCOMPARE(seen.selectedOperator, QStringLiteral("Contendo"));
        QCOMPARE(seen.rowsListed, 8);
        QVERIFY(!f.dialog.cdsMain().isOpen()); // closed again after the pick
    }

    // Each row gives a search, the exact WHERE line expected for it and the codes it must find
    // among the eight categories.
    void searchCondition_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("operador");
        QTest::addColumn<LetterCase>("letterCase");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QList<int>>("found");
        const QString d = QStringLiteral("Descrição");
        // Upper and Lower fold both sides: the column through the SQL function and the word before
        // it is put into the literal, so "venda" becomes 'VENDA%'.
        QTest::newRow("Iniciado maiúsculas")
            << d << "Iniciado" << LetterCase::Upper << "venda"
            << "WHERE UPPER(\"Descrição\") LIKE 'VENDA%'" << QList<int>{1, 2, 6, 8};
        // The accented letters have to be folded too: "ção" becomes "ÇÃO" and matches the three
        // descriptions that end in it.
        QTest::newRow("Finalizado maiúsculas")
            << d << "Finalizado" << LetterCase::Upper << "ção"
            << "WHERE UPPER(\"Descrição\") LIKE '%ÇÃO'" << QList<int>{5, 7, 8};
        // The blanks around the word are cut; with them kept, the pattern would miss descriptions
        // that begin with "Remessa".
        QTest::newRow("Contendo maiúsculas")
            << d << "Contendo" << LetterCase::Upper << "  remessa "
            << "WHERE UPPER(\"Descrição\") LIKE '%REMESSA%'" << QList<int>{4, 7};
        QTest::newRow("Contendo minúsculas")
            << d << "Contendo" << LetterCase::Lower << "REMESSA"
            << "WHERE LOWER(\"Descrição\") LIKE '%remessa%'" << QList<int>{4, 7};
        // Nothing is folded here, and the descriptions write "Remessa" with a capital, so no row
        // matches.
        QTest::newRow("Contendo idêntico, outra caixa")
            << d << "Contendo" << LetterCase::Identical << "remessa"
            << "WHERE \"Descrição\" LIKE '%remessa%'" << QList<int>{};
        QTest::newRow("Contendo idêntico") << d << "Contendo" << LetterCase::Identical << "Remessa"
                                           << "WHERE \"Descrição\" LIKE '%Remessa%'" << QList<int>{4, 7};
        QTest::newRow("=") << d << "=" << LetterCase::Upper << "bonificação"
                           << "WHERE UPPER(\"Descrição\") = 'BONIFICAÇÃO'" << QList<int>{5};
        // A longer text sorts after its own prefix, so "Remessa em Consignação" is not below
        // "Remessa" and just "Bonificação" is left.
        QTest::newRow("<") << d << "<" << LetterCase::Identical << "Remessa"
                           << "WHERE \"Descrição\" < 'Remessa'" << QList<int>{5};
        QTest::newRow("<=") << d << "<=" << LetterCase::Identical << "Remessa em Consignação"
                            << "WHERE \"Descrição\" <= 'Remessa em Consignação'" << QList<int>{5, 7};
        // "VENDA MERCADO INTERNO" is the one text after 'VENDA M': the other sales sort before it
        // by their second word, and the rest by their first letter.
        QTest::newRow(">") << d << ">" << LetterCase::Upper << "venda m"
                           << "WHERE UPPER(\"Descrição\") > 'VENDA M'" << QList<int>{1};
        // "venda food service" and "venda mercado interno" reach 'venda f', while "venda
        // exportação" and "venda balcão" stay below it.
        QTest::newRow(">=") << d << ">=" << LetterCase::Lower << "VENDA F"
                            << "WHERE LOWER(\"Descrição\") >= 'venda f'" << QList<int>{1, 2};
        QTest::newRow("<>") << d << "<>" << LetterCase::Identical << "Bonificação"
                            << "WHERE \"Descrição\" <> 'Bonificação'" << QList<int>{1, 2, 3, 4, 6, 7, 8};
        // UPPER() turns the number into text, so the word is compared as the quoted '3'.
        QTest::newRow("código, maiúsculas") << "Código"
                                            << "=" << LetterCase::Upper << "3"
                                            << "WHERE UPPER(\"Código\") = '3'" << QList<int>{3};
        // LIKE compares the code as text; among 1 to 8 just one code begins with 1.
        QTest::newRow("código iniciado") << "Código"
                                         << "Iniciado" << LetterCase::Identical << "1"
                                         << "WHERE \"Código\" LIKE '1%'" << QList<int>{1};
    }
    // Runs one search per data row and checks the SQL, the rows and the dialog's own decision to
    // close.
    void searchCondition() {
        QFETCH(QString, column);
        QFETCH(QString, operador);
        QFETCH(LetterCase, letterCase);
        QFETCH(QString, word);
        QFETCH(QString, where);
        QFETCH(QList<int>, found);
        Fixture f;
        ScriptedSearch script;
        QStringList lines;
        QList<int> codes;
        bool closedByItself = false;
        script.then([&](TF_PesquisaGlobalXE& d) {
            d.setSearch(column, operador, word, letterCase);
            d.B_LocalizaClick();
            lines = d.statementLines();
            // The list has to be read inside the step, because the dialog closes its data set once
            // Open() ends.
            codes = listedCodes(d);
            closedByItself = d.wasAccepted();
            // A search with a single hit has already accepted the dialog, so cancelling is left
            // for the other cases.
            if (!closedByItself)
                d.B_CancelaClick();
        });
        const QVariant result = f.dialog.Open(kCategories, 1, 2, 1, pgWordSearch);
        // The condition stands between the two markers, and there is no ORDER BY line because
        // neither a sort field nor a title click was given.
        QCOMPARE(lines, (QStringList{"SELECT * FROM (", kCategories, ")", "/* Clausula WHERE */", where,
                                     "/* Clausula ORDER BY */"}));
        QCOMPARE(codes, found);
        // Exactly one row found is taken at once; otherwise the dialog stays open.
        QCOMPARE(closedByItself, found.size() == 1);
        // A cancelled dialog returns null, so a value comes back exactly when the search closed
        // the dialog itself.
        QCOMPARE(result.isNull(), found.size() != 1);
        if (found.size() == 1)
            QCOMPARE(result.toInt(), found.first());
    }

    // The words hold quotes, wildcards and pieces of SQL. The expected codes show that each word
    // is compared as text and does not change the statement around it.
    void typedWordIsOnlyText_data() {
        QTest::addColumn<QString>("operador");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QList<int>>("found");
        QTest::newRow("quote") << "Contendo"
                               << "d'água" << QList<int>{101};
        // Matches "Pedido d'água" despite the small p, since setSearch() folds to upper case when
        // no letter case is given.
        QTest::newRow("quote, equal") << "="
                                      << "pedido d'água" << QList<int>{101};
        // A typed % or _ is a wildcard of the LIKE operators, still inside the one literal.
        QTest::newRow("percent is a wildcard") << "Contendo"
                                               << "50%" << QList<int>{102, 105};
        // The underscore stands for any one character, so "a_b" matches the "AxB" that ends row
        // 105. Row 104 has a real underscore but does not end there.
        QTest::newRow("underscore is a wildcard") << "Finalizado"
                                                  << "a_b" << QList<int>{105};
        // With = the underscore stands for itself, so the word matches the whole text of row 104
        // and nothing else.
        QTest::newRow("underscore, equal is literal") << "="
                                                      << "a_b norte" << QList<int>{104};
        // Row 103 contains exactly this text. If the quote ended the literal, the condition would
        // hold for more rows than that one.
        QTest::newRow("sql") << "Contendo"
                             << "x' OR '1'='1" << QList<int>{103};
        QTest::newRow("sql, equal") << "="
                                    << "' OR 1=1 --" << QList<int>{};
        // The statement has comments of its own, so the word tries to close one. It stays inside
        // the literal, where no description begins with it.
        QTest::newRow("comment and semicolon")
            << "Iniciado"
            << "*/; DELETE FROM VORDA_VEN.CATEGORIA_PEDIDO; /*" << QList<int>{};
    }
    void typedWordIsOnlyText() {
        QFETCH(QString, operador);
        QFETCH(QString, word);
        QFETCH(QList<int>, found);
        Fixture f;
        // Codes 101 to 105 join the eight fixture rows. The doubled quote is SQL's way of writing
        // one, so the stored text is "Pedido d'água".
        f.exec("INSERT INTO VORDA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA) "
               "VALUES (101, 'Pedido d''água', 1)");
        f.exec("INSERT INTO VORDA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA) "
               "VALUES (102, 'Desconto 50% à vista', 1)");
        f.exec("INSERT INTO VORDA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA) "
               "VALUES (103, 'Texto x'' OR ''1''=''1 literal', 1)");
        f.exec("INSERT INTO VORDA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA) "
               "VALUES (104, 'A_B Norte', 1)");
        // Works as the counterpart to 102 and 104: "500" matches "50%" through the wildcard, and
        // "AxB" matches "a_b".
        f.exec("INSERT INTO VORDA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA) "
               "VALUES (105, 'Desconto 500 à vista AxB', 1)");
        ScriptedSearch script;
        QList<int> codes;
        script.then([&](TF_PesquisaGlobalXE& d) {
            d.setSearch(QStringLiteral("Descrição"), operador, word);
            d.B_LocalizaClick();
            codes = listedCodes(d);
            if (!d.wasAccepted())
                d.B_CancelaClick();
        });
        f.dialog.Open(kCategories, 1, 2, 3, pgWordSearch);
        QCOMPARE(codes, found);
        // Nothing was changed by the word.
        db::Query count(f.session->DBXConnection);
        count.add("SELECT COUNT(*) N FROM VORDA_VEN.CATEGORIA_PEDIDO");
        count.open();
        // Eight fixture rows and the five added above make 13, so the word "DELETE FROM" removed
        // nothing.
        QCOMPARE(count.asInteger("N"), 13);
    }

    // The words that are numbers go into the SQL without quotes, so that 10 sorts after 3 and not
    // before it as text would.
    void numericColumnComparesAsNumber_data() {
        QTest::addColumn<QString>("operador");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QList<int>>("found");
        QTest::newRow("=") << "="
                           << "10"
                           << "WHERE \"Código\" = 10" << QList<int>{10};
        // As text, '10' would also be below '3'; as a number it is not, so the result is 1 and 2.
        // The blanks around the word are cut.
        QTest::newRow("<") << "<"
                           << " 3 "
                           << "WHERE \"Código\" < 3" << QList<int>{1, 2};
        // The decimal comma the user types becomes the point SQL needs: "7,5" is sent as 7.5.
        QTest::newRow(">=") << ">="
                            << "7,5"
                            << "WHERE \"Código\" >= 7.5" << QList<int>{8, 10};
        // A word that does not read as a number is quoted as a whole, so its OR stays part of the
        // text.
        QTest::newRow("not a number") << "="
                                      << "3 OR 1=1"
                                      << "WHERE \"Código\" = '3 OR 1=1'" << QList<int>{};
    }
    void numericColumnComparesAsNumber() {
        QFETCH(QString, operador);
        QFETCH(QString, word);
        QFETCH(QString, where);
        QFETCH(QList<int>, found);
        Fixture f;
        // A code of two digits is needed to tell the two orders apart; among 1 to 8 text and
        // number sort alike.
        f.exec("INSERT INTO VORDA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA) "
               "VALUES (10, 'Categoria Dez', 1)");
        // A computed column leaves the inline view without a type of its own.
        const QString sql =
            QStringLiteral("SELECT SEQUENCIAL_CATEGORIA_PEDIDO + 0 \"Código\", DESCRICAO \"Descrição\" "
                           "FROM VORDA_VEN.CATEGORIA_PEDIDO");
        ScriptedSearch script;
        QStringList lines;
        QList<int> codes;
        script.then([&](TF_PesquisaGlobalXE& d) {
            d.setSearch(QStringLiteral("Código"), operador, word, LetterCase::Identical);
            d.B_LocalizaClick();
            lines = d.statementLines();
            codes = listedCodes(d);
            if (!d.wasAccepted())
                d.B_CancelaClick();
        });
        const QVariant result = f.dialog.Open(sql, 1, 1, 4, pgWordSearch);
        // Index 4 follows the three lines of the wrapped statement and the WHERE marker. value()
        // gives an empty string if the line is missing, so the comparison fails cleanly instead of
        // stopping the run.
        QCOMPARE(lines.value(4), where);
        QCOMPARE(codes, found);
        if (found.size() == 1)
            QCOMPARE(result.toInt(), found.first());
    }

    // A title click adds ORDER BY to the current search, and a later search replaces the condition
    // but not the sort.
    void titleClickSortsWithinTheSearch() {
        Fixture f;
        ScriptedSearch script;
        QStringList lines;
        QList<int> sorted, researched;
        script.then([&](TF_PesquisaGlobalXE& d) {
            d.setSearch(QStringLiteral("Descrição"), QStringLiteral("Iniciado"), QStringLiteral("venda"));
            d.B_LocalizaClick();
            // Grid columns count from 0 here, unlike the column numbers given to Open().
            d.DBGrid1TitleClick(1); // "Descrição"
            lines = d.statementLines();
            sorted = listedCodes(d, false);
            // A new search keeps the sort.
            d.setSearch(QStringLiteral("Descrição"), QStringLiteral("Contendo"), QStringLiteral("o"));
            d.B_LocalizaClick();
            researched = listedCodes(d, false);
            // The second row of the new list is code 7, which is the value Open() must return.
            d.setCurrentRow(1);
            d.B_OKClick();
        });
        const QVariant result = f.dialog.Open(kCategories, 1, 2, 1, pgWordSearch);
        QCOMPARE(lines, (QStringList{"SELECT * FROM (", kCategories, ")", "/* Clausula WHERE */",
                                     "WHERE UPPER(\"Descrição\") LIKE 'VENDA%'", "/* Clausula ORDER BY */",
                                     "ORDER BY \"Descrição\""}));
        // The four sales in the order Balcão, Exportação, Food Service, Mercado Interno.
        QCOMPARE(sorted, (QList<int>{6, 8, 2, 1}));
        // Codes 3 and 4 drop out because neither "Transferência entre Filiais" nor "Remessa para
        // Armazenagem" contains an o.
        QCOMPARE(researched, (QList<int>{5, 7, 6, 8, 2, 1}));
        QCOMPARE(result.toInt(), 7);
        // The recorded final statement is that of the second search, so it has '%O%' and still the
        // sort from the click.
        QCOMPARE(script.searches().first().finalStatement,
                 (QStringList{"SELECT * FROM (", kCategories, ")", "/* Clausula WHERE */",
                              "WHERE UPPER(\"Descrição\") LIKE '%O%'", "/* Clausula ORDER BY */",
                              "ORDER BY \"Descrição\""})
                     .join(u'\n'));
    }

    void rowIdIsHiddenAndDefaultFieldMapped() {
        Fixture f;
        // The result columns are 1 ROWID, 2 "Código" and 3 "Descrição". The 2 and 3 passed to
        // Open() therefore mean code and description, though the grid shows just two columns.
        const QString sql =
            QStringLiteral("SELECT ROWID, SEQUENCIAL_CATEGORIA_PEDIDO \"Código\", DESCRICAO \"Descrição\" "
                           "FROM VORDA_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO < 3");
        ScriptedSearch script;
        QStringList titles;
        script.then([&](TF_PesquisaGlobalXE& d) {
            titles = d.gridTitles();
            // The list is sorted by "Código" and holds codes 1 and 2, so the second row is code 2.
            d.setCurrentRow(1);
            d.B_OKClick();
        });
        // Third result column, "Descrição", counted with ROWID.
        const QVariant result = f.dialog.Open(sql, 2, 3, 1, pgWordSearch, QStringLiteral("Código"));
        QCOMPARE(titles, (QStringList{"Código", "Descrição"}));
        QCOMPARE(script.searches().first().columns, (QStringList{"Código", "Descrição"}));
        QCOMPARE(script.searches().first().selectedColumn, QStringLiteral("Descrição"));
        QCOMPARE(script.searches().first().selectedOperator, QStringLiteral("Iniciado"));
        QCOMPARE(result.toInt(), 2); // ResultField counts over every result column too
    }

    // Three ways out without a value, queued first and then used by the three calls to Open() in
    // the same order.
    void cancelAndEmptyListGiveNull() {
        Fixture f;
        ScriptedSearch script;
        script.cancel();
        // The key goes to the grid and not to the dialog, so this also shows that Esc works while
        // the list has the focus.
        script.then([](TF_PesquisaGlobalXE& d) { QTest::keyClick(d.DBGrid1, Qt::Key_Escape); });
        script.then([](TF_PesquisaGlobalXE& d) { d.B_OKClick(); }); // OK on an empty list
        QVERIFY(f.dialog.Open(kCategories, 1, 2, 1, pgWordSearch).isNull());
        QVERIFY(f.dialog.Open(kCategories, 1, 2, 1, pgWordSearch).isNull());
        QVERIFY(f.dialog.Open(kCategories + " WHERE 1 = 0", 1, 2, 1, pgWordSearch).isNull());
        // Nothing left in the queue means that all three dialogs were really shown and answered.
        QCOMPARE(script.pendingAnswers(), 0);
    }

    // Uses no ScriptedSearch, so Open() runs its own modal loop.
    void modalDialogAnswersKeys() {
        // The real modal path: Esc cancels, Enter takes the current row.
        Fixture f;
        // The timer has to be set before Open(), which blocks; it fires once the modal loop
        // handles events, when the dialog is the active modal widget.
        QTimer::singleShot(0, [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape); });
        QVERIFY(f.dialog.Open(kCategories, 1, 2, 1, pgWordSearch).isNull());
        QVERIFY(!f.dialog.isVisible());

        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<TF_PesquisaGlobalXE*>(QApplication::activeModalWidget());
            QVERIFY(d);
            // Counting from 0, this is the fourth row, and Enter on it returns code 4.
            d->setCurrentRow(3);
            QTest::keyClick(d->DBGrid1, Qt::Key_Return);
        });
        QCOMPARE(f.dialog.Open(kCategories, 1, 2, 1, pgWordSearch).toInt(), 4);

        // Enter in the word box searches; one row found closes the dialog with it.
        QTimer::singleShot(0, [&] {
            // Just "Bonificação" contains "bonif", so the search ends the dialog without a further
            // key.
            f.dialog.Word_Search->setText(QStringLiteral("bonif"));
            QTest::keyClick(f.dialog.Word_Search, Qt::Key_Return);
        });
        QCOMPARE(f.dialog.Open(kCategories, 1, 2, 1, pgWordSearch).toInt(), 5);

        // The next search starts in the word box with the previous word selected.
        QString selected;
        // Selection and focus are copied while the dialog is open, because closing it may change
        // both.
        QWidget* focused = nullptr;
        QTimer::singleShot(0, [&] {
            selected = f.dialog.Word_Search->selectedText();
            focused = f.dialog.focusWidget();
            QTest::keyClick(f.dialog.Word_Search, Qt::Key_Escape);
        });
        QVERIFY(f.dialog.Open(kCategories, 1, 2, 1, pgWordSearch).isNull());
        QCOMPARE(selected, QStringLiteral("bonif"));
        QCOMPARE(focused, f.dialog.Word_Search);
    }

    void enterInAnEmptyWordBoxListsEveryValue() {
        Fixture f;
        // A row without a description shows the difference between listing every row and listing
        // every value.
        f.exec("INSERT INTO VORDA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA) "
               "VALUES (20, NULL, 1)");
        ScriptedSearch script;
        QString where;
        QList<int> codes;
        // Starts as true, so the check below also fails if the queued step never ran.
        bool localizaEnabled = true;
        script.then([&](TF_PesquisaGlobalXE& d) {
            d.Word_Search->clear();
            localizaEnabled = d.B_Localiza->isEnabled();
            // The search button is disabled while the box is empty, yet Enter in the box still
            // searches.
            QTest::keyClick(d.Word_Search, Qt::Key_Return);
            where = d.statementLines().value(4);
            codes = listedCodes(d);
            d.B_CancelaClick();
        });
        f.dialog.Open(kCategories, 1, 2, 3, pgWordSearch);
        QVERIFY(!localizaEnabled);
        // '%%' matches any text, even an empty pattern's worth, but a LIKE on NULL is not true, so
        // row 20 is left out.
        QCOMPARE(where, QStringLiteral("WHERE UPPER(\"Descrição\") LIKE '%%'"));
        QCOMPARE(codes, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8})); // not the row without a description
    }

    void previousWordIsKept() {
        Fixture f;
        ScriptedSearch script;
        // "remessa" finds codes 4 and 7, so the dialog stays open and row 1, the second, is
        // picked.
        script.searchAndPick(QStringLiteral("Descrição"), QStringLiteral("Contendo"),
                             QStringLiteral("remessa"), 1);
        QString wordAtSecondOpen;
        bool localizaEnabled = false;
        script.then([&](TF_PesquisaGlobalXE& d) {
            wordAtSecondOpen = d.Word_Search->text();
            localizaEnabled = d.B_Localiza->isEnabled();
            d.Word_Search->clear();
            // Stays true only if the button was enabled with the kept word and became disabled
            // once the box was cleared.
            localizaEnabled = localizaEnabled && !d.B_Localiza->isEnabled();
            d.B_CancelaClick();
        });
        QCOMPARE(f.dialog.Open(kCategories, 1, 2, 3, pgWordSearch).toInt(), 7);
        QVERIFY(f.dialog.Open(kCategories, 1, 2, 3, pgWordSearch).isNull());
        QCOMPARE(wordAtSecondOpen, QStringLiteral("remessa"));
        QVERIFY(localizaEnabled);
        // Each Open starts from the caller's statement again.
        QVERIFY(!script.searches().last().finalStatement.contains(QStringLiteral("WHERE UPPER")));
    }

    // With pgSingle the dialog is a plain list: the search panel and button are hidden, and
    // picking a row works as before.
    void listOnlyStyle() {
        Fixture f;
        ScriptedSearch script;
        QStringList lines;
        script.then([&](TF_PesquisaGlobalXE& d) {
            QVERIFY(!d.isSearching());
            QVERIFY(d.Panel1->isHidden());
            QVERIFY(d.B_Localiza->isHidden());
            // Puts a word in the box, so that F3 would have something to search for if the key
            // were still active.
            d.Word_Search->setText(QStringLiteral("venda"));
            QTest::keyClick(d.DBGrid1, Qt::Key_F3); // no search in a list-only dialog
            lines = d.statementLines();
            d.setCurrentRow(2);
            d.B_OKClick();
        });
        QCOMPARE(f.dialog.Open(kCategories, 2, 1, 1, pgSingle),
                 QVariant(QStringLiteral("Transferência entre Filiais")));
        // Three lines for the wrapped statement and two markers; a search would have added a WHERE
        // line as the sixth.
        QCOMPARE(lines.size(), 5);
    }

    // The faulty statement fails while Open() loads its list, so the exception reaches the caller
    // and no dialog is shown.
    void badStatementRaisesAndDialogRecovers() {
        Fixture f;
        ScriptedSearch script;
        // Queued for the second Open(); the first one fails before it could use the answer.
        script.pickRow(0);
        QVERIFY_THROWS_EXCEPTION(
            db::DatabaseError,
            f.dialog.Open(QStringLiteral("SELECT NO_SUCH_COLUMN FROM VORDA_VEN.CATEGORIA_PEDIDO"), 1, 1, 1,
                          pgWordSearch));
        // No search was recorded, which confirms that the script never saw the faulty dialog.
        QCOMPARE(script.searches().size(), 0);
        QCOMPARE(f.dialog.Open(kCategories, 1, 2, 1, pgWordSearch).toInt(), 1);
    }

    // Unlike an error while opening, one raised by the search button is shown in a message box,
    // and the user can go on from there.
    void failedSearchInsideTheDialogShowsTheErrorAndStaysOpen() {
        Fixture f;
        pvtest::MessageScript messages;
        ScriptedSearch script;
        bool stillOpen = false;
        // The first list is already loaded when this step runs, so the rename affects the search
        // alone.
        script.then([&](TF_PesquisaGlobalXE& d) {
            // The column disappears between the list and the search.
            pvtest::asDatabaseOwner(f.session->DBXConnection,
                                    "ALTER TABLE CATEGORIA_PEDIDO RENAME COLUMN DESCRICAO TO DESCRICAO_X");
            d.Word_Search->setText(QStringLiteral("venda"));
            d.B_Localiza->click();
            stillOpen = !d.wasAccepted();
            d.B_CancelaClick();
        });
        QVERIFY(f.dialog.Open(kCategories, 1, 2, 1, pgWordSearch).isNull());
        QVERIFY(stillOpen);
        // Exactly one box, so the error is reported once and not again when the dialog is
        // cancelled.
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown.first().kind, host::MessageKind::Error);
    }

    void largeListStaysFast() {
        Fixture f;
        // The recursive query counts from 1000 to 100999 and so adds 100000 rows in a single
        // statement.
        f.exec("INSERT INTO VORDA_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO, ATIVO, NOVO_LAYOUT) "
               "WITH N (X) AS (SELECT 1000 FROM DUAL UNION ALL SELECT X + 1 FROM N WHERE X < 100999) "
               "SELECT X, 'Layout ' || X, 1, 0 FROM N");
        const QString sql = QStringLiteral("SELECT ID_LAYOUT_EXP \"Código\", DESCRICAO \"Descrição\" "
                                           "FROM VORDA_VEN.LAYOUT_EXP");
        ScriptedSearch script;
        int listed = 0;
        qint64 openAndPaintMs = 0, searchMs = 0, sortMs = 0;
        QElapsedTimer timer;
        // The limits cover loading and painting together, since a list may load quickly and still
        // be slow to draw.
        script.then([&](TF_PesquisaGlobalXE& d) {
            listed = d.rowCount();
            d.show();
            // grab() renders the dialog into an image at once, so the time includes painting
            // without waiting for events.
            d.grab(); // first paint
            openAndPaintMs = timer.elapsed();
            QElapsedTimer step;
            step.start();
            d.setSearch(QStringLiteral("Descrição"), QStringLiteral("Contendo"), QStringLiteral("9"));
            d.B_LocalizaClick();
            d.grab();
            // restart() returns the time so far and begins again from zero, so the sort is
            // measured on its own.
            searchMs = step.restart();
            d.DBGrid1TitleClick(1);
            d.grab();
            sortMs = step.elapsed();
            d.setCurrentRow(d.rowCount() - 1);
            d.B_OKClick();
        });
        timer.start();
        const QVariant result = f.dialog.Open(sql, 1, 2, 3, pgWordSearch);
        // The fixture may hold layouts of its own, hence a lower bound and not an exact count.
        QVERIFY(listed >= 100000);
        QCOMPARE(result.toInt(), 99999); // "Layout 99999" sorts last among the codes holding a 9
        qInfo() << "open and paint" << openAndPaintMs << "ms, search" << searchMs << "ms, sort" << sortMs
                << "ms";
        // The measured time is passed as the message, so a failure tells how far it was over the
        // limit.
        QVERIFY2(openAndPaintMs < 3000, qPrintable(QString::number(openAndPaintMs)));
        QVERIFY2(searchMs < 3000, qPrintable(QString::number(searchMs)));
        QVERIFY2(sortMs < 3000, qPrintable(QString::number(sortMs)));
    }

    // Covers the two global dialogs through their whole life: null before creation, made once,
    // used, and null again at the end.
    void loadTimeInstances() {
        QVERIFY(!F_PesquisaGlobalXE);
        framework::createSearchDialogs();
        QVERIFY(F_PesquisaGlobalXE);
        QVERIFY(F_PesquisaGlobal7);
        // The cast brings both pointers to one type, so that they can be compared as two separate
        // objects.
        QVERIFY(static_cast<TF_PesquisaGlobalXE*>(F_PesquisaGlobal7) != F_PesquisaGlobalXE);
        QVERIFY(!F_PesquisaGlobalXE->isVisible());
        QCOMPARE(F_PesquisaGlobalXE->windowTitle(), QStringLiteral("Pesquisa "));
        // Kept to show that a second call leaves the existing dialog in place instead of making
        // another.
        auto* before = F_PesquisaGlobalXE;
        framework::createSearchDialogs(); // once
        QCOMPARE(F_PesquisaGlobalXE, before);
        // The older variant searches the same way.
        Fixture f;
        // The global dialog now uses this fixture's connection, so it is destroyed below while the
        // fixture still exists.
        F_PesquisaGlobal7->setConnection(&f.session->DBXConnection);
        ScriptedSearch script;
        // "food" occurs in "Venda Food Service" alone, which is code 2.
        script.searchAndPick(QStringLiteral("Descrição"), QStringLiteral("Contendo"), QStringLiteral("food"));
        QCOMPARE(F_PesquisaGlobal7->Open(kCategories, 1, 2, 1, pgWordSearch).toInt(), 2);
        // Also sets both globals back to null, so no pointer to a destroyed dialog is left behind.
        framework::destroySearchDialogs();
        QVERIFY(!F_PesquisaGlobalXE);
        QVERIFY(!F_PesquisaGlobal7);
    }
};

QTEST_MAIN(TestSearchDialog)
#include "test_searchdialog.moc"
