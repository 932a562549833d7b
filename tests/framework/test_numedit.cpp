// The numeric edit typed into with real key events on a comma-decimal (pt_BR) workstation: the key
// rules, the display with and without the focus, and the range that keeps the focus.
#include "framework/GlobalForm.h"
#include "framework/NumEdit.h"

#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

namespace {

// A screen with the numeric box followed by a plain field.
struct Screen {
    // The form lives as long as the Screen; the box and the field belong to their parent
    // ClientArea, so they are plain pointers that must not be deleted here.
    std::unique_ptr<TCF_Global_FormXE> form = std::make_unique<TCF_Global_FormXE>();
    TNumEdit* num = nullptr;
    QLineEdit* other = nullptr;
    Screen() {
        auto* layout = new QVBoxLayout(form->ClientArea);
        // Qt's default tab order follows creation, so the box must be created before the field:
        // leave() counts on Tab going from one to the other.
        num = new TNumEdit(form->ClientArea);
        other = new QLineEdit(form->ClientArea);
        layout->addWidget(num);
        layout->addWidget(other);
        form->show();
        form->activateWindow();
        // A widget has the focus only in an active window, so each test waits for activation
        // before it sends keys or clicks.
        [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(form.get());
    }
    // Moves the focus away first, because setFocus() on a widget that already has it sends no new
    // focus-in event, and the reformatting and selecting under test happen on entry.
    void enter() {
        other->setFocus(Qt::OtherFocusReason);
        num->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(num->hasFocus());
    }
    // Leaves by a real Tab key and asserts nothing itself; the caller checks where the focus went,
    // since a range may hold it in the box.
    void leave() {
        QTest::keyClick(num, Qt::Key_Tab);
        QApplication::processEvents();
    }
};

// Keys as a user types them; '\b' is Backspace.
void type(QWidget* w, const QString& keys) {
    // One key at a time, so each key acts on the text and caret the previous one left.
    for (const QChar c : keys) {
        if (c == u'\b')
            QTest::keyClick(w, Qt::Key_Backspace);
        else
            QTest::keyClicks(w, QString(c));
    }
}

constexpr int kSelectAll = -1;
constexpr int kEnd = -2;

} // namespace

// QtTest runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. Each test or row that needs a window builds its own Screen, so no focus
// or text carries over.
class TestNumEdit : public QObject {
    Q_OBJECT
private slots:
    // The expected texts are all written with a decimal comma. A failure here stops the run before
    // the other tests, instead of failing them one by one for the wrong reason.
    void initTestCase() { QCOMPARE(QLocale().decimalPoint(), QStringLiteral(",")); }

    // The values of a row must follow the order of the columns. "typed" and "painted" differ when
    // leaving pads the decimals or groups the thousands.
    void keys_data() {
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("start"); // the text when the box is entered
        QTest::addColumn<int>("caret");     // position, or select all / end
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("typed");   // the text with the focus, after the keys
        QTest::addColumn<QString>("painted"); // the display after leaving

        QTest::newRow("1 , 5 gives 1,50") << 2 << "0" << kSelectAll << "1,5"
                                          << "1,5"
                                          << "1,50";
        QTest::newRow("a dot is the separator too") << 2 << "0" << kSelectAll << "1.5"
                                                    << "1,5"
                                                    << "1,50";
        QTest::newRow("thousands shown without the focus") << 2 << "0" << kSelectAll << "1234,5"
                                                           << "1234,5"
                                                           << "1.234,50";
        QTest::newRow("a letter is refused") << 2 << "12,00" << kEnd << "a"
                                             << "12,00"
                                             << "12,00";
        QTest::newRow("other characters are refused") << 2 << "12,00" << kEnd << "+ e/"
                                                      << "12,00"
                                                      << "12,00";
        // The caret is at the end, yet the sign goes to the front: minus switches the sign
        // wherever the caret stands.
        QTest::newRow("minus makes it negative") << 2 << "12,00" << kEnd << "-"
                                                 << "-12,00"
                                                 << "-12,00";
        QTest::newRow("minus again makes it positive") << 2 << "12,00" << kEnd << "--"
                                                       << "12,00"
                                                       << "12,00";
        // The caret starts between 1 and 2. The new sign shifts it by one, to "-1|2,00", so the 5
        // still lands behind the 1.
        QTest::newRow("minus keeps the caret by its digit") << 2 << "12,00" << 1 << "-5"
                                                            << "-152,00"
                                                            << "-152,00";
        QTest::newRow("minus leaves zero alone") << 2 << "0,00" << kEnd << "-"
                                                 << "0,00"
                                                 << "0,00";
        // With everything selected, minus starts a new number instead of switching the sign of the
        // old one.
        QTest::newRow("minus replaces a full selection") << 2 << "12,00" << kSelectAll << "-5"
                                                         << "-5"
                                                         << "-5,00";
        QTest::newRow("a digit before the sign is refused") << 2 << "-12,00" << 0 << "3"
                                                            << "-12,00"
                                                            << "-12,00";
        QTest::newRow("a separator before the sign is refused") << 2 << "-12,00" << 0 << ","
                                                                << "-12,00"
                                                                << "-12,00";
        // The comma is dropped without stopping the input, so the 5 is simply appended to 12.
        QTest::newRow("no separator with no decimals") << 0 << "12" << kEnd << ",5"
                                                       << "125"
                                                       << "125";
        // From position 0 the comma key only moves the caret to position 3. The 7 then goes in
        // before the zeros and the last one drops off.
        QTest::newRow("a second separator moves the caret behind the first") << 2 << "12,00" << 0 << ",7"
                                                                             << "12,70"
                                                                             << "12,70";
        // A comma behind the 1 would give "1,2345"; the text is cut to two decimals.
        QTest::newRow("a separator cuts what would be too many decimals") << 2 << "12345" << 1 << ","
                                                                          << "1,23"
                                                                          << "1,23";
        QTest::newRow("a full decimal part takes no digit at its end") << 2 << "1,25" << kEnd << "7"
                                                                       << "1,25"
                                                                       << "1,25";
        // The 7 is inserted, not written over the 2: "1,725" loses its last digit and becomes
        // "1,72". Overwriting would give "1,75".
        QTest::newRow("a digit inside a full decimal part takes the last place") << 2 << "1,25" << 2 << "7"
                                                                                 << "1,72"
                                                                                 << "1,72";
        QTest::newRow("backspace works at the end of a full decimal part") << 2 << "1,25" << kEnd << "\b"
                                                                           << "1,2"
                                                                           << "1,20";
        QTest::newRow("backspace inside a full decimal part removes one character")
            << 2 << "1,23" << 3 << "\b"
            << "1,3"
            << "1,30";
        QTest::newRow("three decimals") << 3 << "0" << kSelectAll << "2,5"
                                        << "2,5"
                                        << "2,500";
    }
    void keys() {
        QFETCH(int, decimals);
        QFETCH(QString, start);
        QFETCH(int, caret);
        QFETCH(QString, keys);
        QFETCH(QString, typed);
        QFETCH(QString, painted);
        Screen s;
        s.num->setDecimals(decimals);
        s.enter();
        // A start text typed in as is (entering reformats it, so it is set while focused).
        s.num->setText(start);
        if (caret == kSelectAll)
            s.num->selectAll();
        else if (caret == kEnd)
            s.num->end(false);
        else
            s.num->setCursorPosition(caret);
        // The text is compared while the box still has the focus, the painted form only after
        // leaving, because the two follow different rules.
        type(s.num, keys);
        QCOMPARE(s.num->text(), typed);
        s.leave();
        QVERIFY(s.other->hasFocus());
        QCOMPARE(s.num->paintedText(), painted);
    }

    // The text is set before entering, so the entry itself has to pad it. No decimals are set
    // here: the expected "1,50" relies on a default of two.
    void enteringReformatsAndSelectsAll() {
        Screen s;
        s.num->setText(QStringLiteral("1,5"));
        s.enter();
        QCOMPARE(s.num->text(), QStringLiteral("1,50"));
        QCOMPARE(s.num->selectedText(), QStringLiteral("1,50"));
        // Typing replaces the whole number.
        QTest::keyClicks(s.num, QStringLiteral("7"));
        QCOMPARE(s.num->text(), QStringLiteral("7"));
    }

    void clickThatEntersSelectsAll() {
        Screen s;
        s.num->setValue(1234.5);
        // Puts the focus elsewhere so that the click is what enters the box. A plain line edit
        // would only place the caret on such a click.
        s.other->setFocus();
        QTest::mouseClick(s.num, Qt::LeftButton, {}, QPoint(5, s.num->height() / 2));
        QTRY_VERIFY(s.num->hasFocus());
        QCOMPARE(s.num->selectedText(), QStringLiteral("1234,50"));
    }

    void readingTheText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("letters among the digits") << "abc12,3x4" << 12.34;
        QTest::newRow("only the first separator") << "1,2,3" << 1.23;
        // In a text that is set, a dot is a thousands separator and is skipped, whereas a typed
        // dot becomes the decimal comma.
        QTest::newRow("thousands separators dropped") << "1.234,50" << 1234.5;
        QTest::newRow("leading minus") << "-7,25" << -7.25;
        // The minus is skipped, not calculated with: 7 and 1 join to 71.
        QTest::newRow("minus elsewhere ignored") << "7-1" << 71.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("separator alone") << "," << 0.0;
    }
    void readingTheText() {
        QFETCH(QString, text);
        QFETCH(double, value);
        TNumEdit e;
        e.setText(text);
        QCOMPARE(e.Value(), value);
    }

    void writingTheValue() {
        Screen s;
        s.num->setValue(1234.567);
        QCOMPARE(s.num->text(), QStringLiteral("1234,57"));
        // The third decimal comes back as 0, not 7: the text was already rounded to 1234,57 and
        // the new format starts from that.
        s.num->setDecimals(3);
        QCOMPARE(s.num->text(), QStringLiteral("1234,570"));
        QCOMPARE(s.num->paintedText(), QStringLiteral("1.234,570"));
        s.num->setShowSeparator(false);
        QCOMPARE(s.num->paintedText(), QStringLiteral("1234,570"));
        // Written while focused: selected, ready to be typed over.
        s.enter();
        s.num->setValue(-2);
        QCOMPARE(s.num->text(), QStringLiteral("-2,000"));
        QCOMPARE(s.num->selectedText(), QStringLiteral("-2,000"));
        QCOMPARE(s.num->Alignment(), Qt::Alignment(Qt::AlignRight));
        // QLineEdit's own alignment() may also carry a vertical flag, so only the horizontal part
        // is compared.
        s.num->setAlignment(Qt::AlignHCenter);
        QCOMPARE(s.num->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    }

    void outOfRangeKeepsTheFocus_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Tab") << "tab";
        QTest::newRow("Enter of the screen") << "enter";
        QTest::newRow("click on another field") << "click";
    }
    // Tries to leave with 11 in a range of 1 to 10, then with 10, by each of the three ways. The
    // limit itself counts as inside.
    void outOfRangeKeepsTheFocus() {
        QFETCH(QString, how);
        Screen s;
        s.num->setDecimals(0);
        s.num->setRange(1, 10);
        int told = 0;
        s.num->OnOutOfRange = [&](TNumEdit&) { ++told; };
        s.num->setValue(5);
        const auto tryLeave = [&] {
            if (how == QLatin1String("tab"))
                QTest::keyClick(s.num, Qt::Key_Tab);
            else if (how == QLatin1String("enter"))
                QTest::keyClick(s.num, Qt::Key_Return);
            else
                QTest::mouseClick(s.other, Qt::LeftButton);
            // Runs the event loop for a moment, so that work posted by the key or click is done
            // before the focus and the count are checked.
            QTest::qWait(50);
        };
        s.enter();
        QTest::keyClicks(s.num, QStringLiteral("11"));
        tryLeave();
        QTRY_VERIFY(s.num->hasFocus());
        // One refused attempt must call the handler exactly once; the count stays at 1 after the
        // accepted one.
        QCOMPARE(told, 1);
        // The refused text stays selected, so the "10" typed next replaces it. Without the
        // selection the digits would join the 11.
        QCOMPARE(s.num->selectedText(), QStringLiteral("11"));
        // Inside the range the focus leaves.
        QTest::keyClicks(s.num, QStringLiteral("10"));
        tryLeave();
        QTRY_VERIFY(s.other->hasFocus());
        QCOMPARE(told, 1);
        QCOMPARE(s.num->Value(), 10.0);
    }

    // No range is set here. If limits of zero were enforced, 99999 would be refused and the focus
    // would stay in the box.
    void noRangeWhenBothLimitsAreZero() {
        Screen s;
        s.enter();
        QTest::keyClicks(s.num, QStringLiteral("99999"));
        s.leave();
        QVERIFY(s.other->hasFocus());
    }
};

// Supplies main() with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is declared in a source file, not a header.
QTEST_MAIN(TestNumEdit)
#include "test_numedit.moc"
