#pragma once

#include <QProcess>
#include <QStringList>

namespace pvtest {

// One run of a program as a user starts it: exit code and both outputs; a run that does not end
// within the time is killed and reported as not finished.
struct ProcessRun {
    bool finished = false;
    int exitCode = -1;
    QString out;
    QString err;

    ProcessRun(const QString& program, const QStringList& args, const QProcessEnvironment& env,
               int timeoutMs) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(program, args);
        finished = p.waitForFinished(timeoutMs);
        if (!finished) {
            p.kill();
            p.waitForFinished(5000);
        }
        exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        out = QString::fromUtf8(p.readAllStandardOutput());
        err = QString::fromUtf8(p.readAllStandardError());
    }
    QString describe() const {
        return QStringLiteral("exit %1\n%2\n%3").arg(exitCode).arg(out.left(2000), err.left(2000));
    }
};

// The environment of a run without a display or stored passwords, with its own settings file.
inline QProcessEnvironment withoutDisplay(const QString& configFile) {
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "ERP_HOST_PASSWORD",
                             "PARAMETROSVENDA_ROLE_PASSWORD"})
        e.remove(QString::fromLatin1(name));
    e.insert(QStringLiteral("PARAMETROSVENDA_CONFIG"), configFile);
    return e;
}

// A small demo database made as a user makes one (erp-host --init-db: 4 companies, 20 products), its
// passwords stored in the run's settings file.
inline ProcessRun initSmallDemo(const QString& path, const QProcessEnvironment& env, int customers = 20) {
    return ProcessRun(QStringLiteral(PV_ERP_HOST),
                      {QStringLiteral("--init-db"), path, QStringLiteral("--companies"), QStringLiteral("4"),
                       QStringLiteral("--customers"), QString::number(customers),
                       QStringLiteral("--products"), QStringLiteral("20")},
                      env, 120000);
}

} // namespace pvtest
