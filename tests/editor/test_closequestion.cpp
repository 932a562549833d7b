// The close question with the module's real message service: a modal QMessageBox on every platform
// (offscreen here), answered by clicking its buttons, never taken as "Yes" on anyone's behalf.
#include "editor/TF_ParametrosVendaDetalhe.h"
#include "host/MessageService.h"
#include "support/EditorFixture.h"
#include "support/ModalBoxes.h"

#include <QLineEdit>
#include <QtTest>

class TestCloseQuestion : public QObject {
    Q_OBJECT

private slots:
    // With no service installed the question goes to the real message box instead of a scripted
    // answer.
    void init() { host::MessageService::install(nullptr); }

    void aChangedRecordAsksWithARealBox_data() {
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<bool>("closed");
        // Neither case answers Yes, so the stored value must stay as it was in both.
        QTest::newRow("cancel keeps the window") << QMessageBox::Cancel << false;
        QTest::newRow("no closes without storing") << QMessageBox::No << true;
    }
    void aChangedRecordAsksWithARealBox() {
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(bool, closed);
        pvtest::EditorFixture f;
        const QString column = QStringLiteral("PERCENTUAL_LIMITE_TROCA");
        const QVariant before = f.stored(column, 1);
        auto e = f.openEditor(1);
        // Key events need the active window, so the test waits for it before typing.
        QVERIFY(QTest::qWaitForWindowActive(e.get()));
        QLineEdit* edit = nullptr;
        for (auto* w : e->findChildren<QLineEdit*>())
            if (w->property("dataField").toString() == column)
                edit = w;
        QVERIFY2(edit, "no edit bound to the column");
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("7"));
        // Leaving the field hands the typed text to the record, which the next line checks.
        QTest::keyClick(edit, Qt::Key_Tab);
        QCOMPARE(f.table().value(column).toDouble(), 7.0);

        // Has to exist before close(), which doesn't return until the modal box is answered.
        pvtest::ModalBoxAnswerer boxes(answer);
        e->close();
        QCOMPARE(boxes.texts, QStringList{QStringLiteral("Dados alterados. Deseja gravar o registro?")});
        QCOMPARE(e->isVisible(), !closed);
        QCOMPARE(f.stored(column, 1), before);
        // Cancel leaves the record in edit with the typed value; No ends the edit along with the
        // window.
        QCOMPARE(f.table().isEditing(), !closed);
    }
};

QTEST_MAIN(TestCloseQuestion)
#include "test_closequestion.moc"
