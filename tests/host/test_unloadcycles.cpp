// A host that loads the built module with dlopen, runs it and unloads it, many times over, with its own
// QApplication or with the one the module creates. Each run happens in a child process (this program
// started again), so a crash at exit shows as the child's exit status.
#include "support/TestDatabase.h"

#include <QApplication>
#include <QProcess>
#include <QTimer>
#include <QWidget>
#include <QtTest>
#include <cstdio>
#include <dlfcn.h>
#include <exception>
#include <memory>

namespace {

constexpr int kCycles = 20;
const char* const kChildFlag = "--unload-cycles-child";

// Resident memory of this process in kB.
long residentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

[[noreturn]] void childFails(const char* what, const QString& detail = {}) {
    std::printf("failure: %s %s\n", what, qUtf8Printable(detail));
    std::fflush(stdout);
    std::_Exit(3);
}

// The module as a host sees it: a file and its four C functions, nothing else.
class Module {
public:
    explicit Module(const char* path) : m_handle(dlopen(path, RTLD_NOW | RTLD_LOCAL)) {
        if (!m_handle)
            childFails("dlopen", QString::fromLocal8Bit(dlerror()));
        dbSync = reinterpret_cast<void (*)(void*, void*, const char*)>(dlsym(m_handle, "DBSyncXE"));
        setEmpresa = reinterpret_cast<void (*)(double)>(dlsym(m_handle, "SetEmpresa"));
        show = reinterpret_cast<void (*)(void*, int)>(dlsym(m_handle, "Ex_F_ParametrosVenda"));
        libExit = reinterpret_cast<void (*)()>(dlsym(m_handle, "LibExit"));
        if (!dbSync || !setEmpresa || !show || !libExit)
            childFails("dlsym");
    }
    // Unloads the file and checks that it really left the process.
    void unload(const char* path) {
        if (dlclose(m_handle) != 0)
            childFails("dlclose", QString::fromLocal8Bit(dlerror()));
        if (void* still = dlopen(path, RTLD_NOW | RTLD_NOLOAD)) {
            dlclose(still);
            childFails("the module stayed loaded after dlclose");
        }
    }
    void (*dbSync)(void*, void*, const char*) = nullptr;
    void (*setEmpresa)(double) = nullptr;
    void (*show)(void*, int) = nullptr;
    void (*libExit)() = nullptr;

private:
    void* m_handle;
};

QWidget* visibleListScreen() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible())
            continue;
        if (w->objectName() == QLatin1String("F_ParametrosVenda"))
            return w;
        // Nothing else may open: a message box here would wait for a user who is not there.
        childFails("an unexpected window opened:", w->objectName() + u' ' + w->windowTitle());
    }
    return nullptr;
}

// One cycle of a host: load, connect, set the company, the list modal (closed by the host's timer once
// it shows), the list modeless (closed by the host), LibExit, unload.
void runCycle(const char* path, const QByteArray& block) {
    Module m(path);
    try {
        m.dbSync(nullptr, nullptr, block.constData());
        m.setEmpresa(2);
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            childFails("no QApplication after DBSyncXE");
        bool modalClosed = false;
        {
            QTimer closer;
            closer.setInterval(20);
            QObject::connect(&closer, &QTimer::timeout, [&modalClosed] {
                QWidget* list = visibleListScreen();
                if (list && QApplication::activeModalWidget() == list) {
                    list->close();
                    modalClosed = true;
                }
            });
            closer.start();
            m.show(nullptr, 1);
        }
        if (!modalClosed)
            childFails("the modal list did not show");
        m.show(nullptr, 0);
        QWidget* list = visibleListScreen();
        if (!list)
            childFails("the modeless list did not show");
        QCoreApplication::processEvents();
        list->close();
        QCoreApplication::processEvents();
        if (visibleListScreen())
            childFails("the modeless list did not close");
    } catch (const std::exception& e) {
        childFails("an entry point failed:", QString::fromUtf8(e.what()));
    }
    m.libExit();
    m.unload(path);
}

// The child: kCycles cycles, then the host's own application (if any) ends. Prints "rss <cycle> <kB>"
// after each cycle and "finished" as the last thing before returning from main.
int runChild(int argc, char** argv, bool hostOwnsApplication) {
    const QByteArray path = qgetenv("PV_TEST_MODULE");
    const QByteArray block = qgetenv("PV_TEST_BLOCK");
    std::unique_ptr<QApplication> app;
    if (hostOwnsApplication) {
        app = std::make_unique<QApplication>(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
    }
    for (int cycle = 1; cycle <= kCycles; ++cycle) {
        runCycle(path.constData(), block);
        if (!hostOwnsApplication && QCoreApplication::instance())
            childFails("LibExit left the module's QApplication behind");
        std::printf("rss %d %ld\n", cycle, residentKb());
        std::fflush(stdout);
    }
    app.reset();
    std::printf("finished\n");
    std::fflush(stdout);
    return 0;
}

} // namespace

class TestUnloadCycles : public QObject {
    Q_OBJECT

private slots:
    void cyclesEndCleanlyWithoutGrowing_data() {
        QTest::addColumn<QString>("owner");
        QTest::newRow("host's QApplication") << QStringLiteral("host");
        QTest::newRow("module's QApplication") << QStringLiteral("module");
    }
    void cyclesEndCleanlyWithoutGrowing() {
        QFETCH(QString, owner);
        pvtest::TestDatabase db;
        const QString block =
            QStringLiteral("SERVER NAME=%1\r\nUSER NAME=%2\r\nPASSWORD=%3\r\nDEFAULT COMPANY=1\r\n")
                .arg(db.serverName(), QString::fromLatin1(hostdb::kDemoAdmin),
                     db.credentials().adminPassword);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PV_TEST_MODULE"), QStringLiteral(PV_MODULE_PATH));
        env.insert(QStringLiteral("PV_TEST_BLOCK"), block);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kChildFlag), owner});
        QVERIFY(child.waitForFinished(400000));
        const QStringList lines = QString::fromUtf8(child.readAllStandardOutput()).split(u'\n');
        QVERIFY2(child.exitStatus() == QProcess::NormalExit,
                 qPrintable(QStringLiteral("the host crashed; its output:\n") + lines.join(u'\n')));
        QVERIFY2(child.exitCode() == 0, qPrintable(lines.join(u'\n')));
        QVERIFY2(lines.contains(QStringLiteral("finished")), qPrintable(lines.join(u'\n')));

        QMap<int, long> rss;
        for (const QString& line : lines) {
            const QStringList parts = line.split(u' ');
            if (parts.size() == 3 && parts[0] == QLatin1String("rss"))
                rss.insert(parts[1].toInt(), parts[2].toLong());
        }
        QCOMPARE(rss.size(), kCycles);
        const long settled = std::max(rss[2], rss[3]);
        qInfo("%s: VmRSS after cycle 1 %ld kB, cycle 3 %ld kB, cycle %d %ld kB", qPrintable(owner), rss[1],
              rss[3], kCycles, rss[kCycles]);
        // A cycle that leaks the screens or the session grows by megabytes; allow allocator noise only.
        constexpr long kMarginKb = 3 * 1024;
        QVERIFY2(rss[kCycles] <= settled + kMarginKb,
                 qPrintable(QStringLiteral("memory grew from %1 kB (cycle 2-3) to %2 kB (cycle %3)")
                                .arg(settled)
                                .arg(rss[kCycles])
                                .arg(kCycles)));
    }
};

int main(int argc, char** argv) {
    if (argc == 3 && qstrcmp(argv[1], kChildFlag) == 0)
        return runChild(argc, argv, qstrcmp(argv[2], "host") == 0);
    QApplication app(argc, argv);
    TestUnloadCycles test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_unloadcycles.moc"
