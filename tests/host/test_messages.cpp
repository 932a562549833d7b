// The module's message boxes: real modal boxes on every platform, in Portuguese once the module has
// the application object, and the unattended policy of runs nobody watches.
#include "host/EntryPoints.h"
#include "host/MessageService.h"
#include "support/ModalBoxes.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QLibraryInfo>
#include <QtTest>
#include <cstdio>

// Checks what callers of host::showMessage get back from the two kinds of message service. The
// installed service is shared by the process: a test either installs an unattended one, which
// writes to a stream and answers by itself, or relies on init() having put back the real one,
// which shows modal boxes. The real boxes are answered by a helper that also records their texts
// and captions. These declarations let the enums travel through the test data columns.
Q_DECLARE_METATYPE(host::MessageButtons)
Q_DECLARE_METATYPE(host::MessageAnswer)
Q_DECLARE_METATYPE(host::MessageKind)

namespace {

// Returns the whole stream as text, whatever its current position. Moving the position is also
// what C requires between writing to a stream and reading from it.
QString readAll(std::FILE* f) {
    std::rewind(f);
    QByteArray bytes;
    char buffer[512];
    // The loop ends when fread returns 0, at the end of the file or on an error. Decoding waits
    // until all bytes are joined, because a UTF-8 character such as "ã" may be split between two
    // 512-byte reads.
    while (const size_t n = std::fread(buffer, 1, sizeof buffer, f))
        bytes.append(buffer, qsizetype(n));
    return QString::fromUtf8(bytes);
}

} // namespace

class TestMessages : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and data row, so a service left behind by a row
    // that failed halfway does not reach the next one.
    void init() { host::MessageService::install(nullptr); }

    // Each button set has one answer that commits to nothing: OK when it stands alone, No for
    // yes/no, and Cancel when it is offered. With Yes, an unwatched run could save or delete data.
    void unattendedRunsNeverAnswerYes_data() {
        QTest::addColumn<host::MessageKind>("kind");
        QTest::addColumn<host::MessageButtons>("buttons");
        QTest::addColumn<host::MessageAnswer>("answer");
        QTest::addColumn<QString>("answerText");
        QTest::newRow("ok only") << host::MessageKind::Warning << host::MessageButtons::Ok
                                 << host::MessageAnswer::Ok << "answered OK";
        QTest::newRow("yes/no") << host::MessageKind::Confirmation << host::MessageButtons::YesNo
                                << host::MessageAnswer::No << "answered No";
        QTest::newRow("yes/no/cancel") << host::MessageKind::Confirmation << host::MessageButtons::YesNoCancel
                                       << host::MessageAnswer::Cancel << "answered Cancel";
        QTest::newRow("error") << host::MessageKind::Error << host::MessageButtons::Ok
                               << host::MessageAnswer::Ok << "answered OK";
    }
    void unattendedRunsNeverAnswerYes() {
        QFETCH(host::MessageKind, kind);
        QFETCH(host::MessageButtons, buttons);
        QFETCH(host::MessageAnswer, answer);
        QFETCH(QString, answerText);
        std::FILE* out = std::tmpfile();
        QVERIFY(out);
        auto service = std::make_unique<host::UnattendedMessageService>(QStringLiteral("pv-test"), out);
        // install() takes the ownership, so this reference is the way to the error counter
        // afterwards. It is valid until the service is replaced at the end of the test.
        const host::UnattendedMessageService& unattended = *service;
        host::MessageService::install(std::move(service));
        // Through the module's own entry to the service, as every screen calls it.
        QCOMPARE(host::showMessage(kind, QString(),
                                   QStringLiteral("Dados alterados. Deseja gravar o registro?"), buttons),
                 answer);
        const QString written = readAll(out);
        std::fclose(out);
        QVERIFY2(written.startsWith(QStringLiteral("pv-test: ")), qPrintable(written));
        QVERIFY2(written.contains(QStringLiteral("Dados alterados. Deseja gravar o registro?")),
                 qPrintable(written));
        QVERIFY2(written.contains(answerText), qPrintable(written));
        // An Error message adds one to the count; the warning and the confirmations leave it at 0,
        // although they are written out too.
        QCOMPARE(unattended.errorCount(), kind == host::MessageKind::Error ? 1 : 0);
        host::MessageService::install(nullptr);
    }

    void theRealServiceShowsAModalBoxInPortuguese() {
        const QString translations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        // The button captions come from Qt's own translation file, so without it the Portuguese
        // comparison could not succeed.
        if (!QFile::exists(translations + QStringLiteral("/qtbase_pt_BR.qm")))
            QSKIP("Qt's Portuguese translations are not installed (Debian package qt6-translations-l10n)");
        pvtest::TestDatabase db;
        host::libraryLoad();
        host::dbSyncXE(
            QStringLiteral("SERVER NAME=%1\r\nUSER NAME=%2\r\nPASSWORD=%3\r\nDEFAULT COMPANY=1\r\n")
                .arg(db.serverName(), QString::fromLatin1(hostdb::kDemoAdmin),
                     db.credentials().adminPassword));
        {
            // The answerer must exist before showMessage, which does not return until its modal
            // box is closed. Its scope ends before the next answerer starts, so each one records
            // its own box.
            pvtest::ModalBoxAnswerer boxes(QMessageBox::Cancel);
            QCOMPARE(host::showMessage(host::MessageKind::Confirmation, QString(), QStringLiteral("Gravar?"),
                                       host::MessageButtons::YesNoCancel),
                     host::MessageAnswer::Cancel);
            QCOMPARE(boxes.texts, QStringList{QStringLiteral("Gravar?")});
            QStringList captions = boxes.buttonCaptions.value(0);
            // The order of buttons in a box depends on the platform's style, so the captions are
            // compared sorted.
            captions.sort();
            QCOMPARE(captions,
                     (QStringList{QStringLiteral("Cancelar"), QStringLiteral("Não"), QStringLiteral("Sim")}));
        }
        {
            pvtest::ModalBoxAnswerer boxes(QMessageBox::No);
            QCOMPARE(host::showMessage(host::MessageKind::Confirmation, QString(), QStringLiteral("Excluir?"),
                                       host::MessageButtons::YesNo),
                     host::MessageAnswer::No);
            QCOMPARE(boxes.texts.size(), 1);
        }
        // LibExit takes the translations out of the application again.
        host::libExit();
        // The answer still maps to Yes after libExit; what changes is the caption, which is no
        // longer "Sim".
        pvtest::ModalBoxAnswerer boxes(QMessageBox::Yes);
        QCOMPARE(host::showMessage(host::MessageKind::Confirmation, QString(), QStringLiteral("Sair?"),
                                   host::MessageButtons::YesNo),
                 host::MessageAnswer::Yes);
        QVERIFY(!boxes.buttonCaptions.value(0).contains(QStringLiteral("Sim")));
    }
};

QTEST_MAIN(TestMessages)
#include "test_messages.moc"
