#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QtTest>
#include <algorithm>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace pvtest {

// A name a writer or reader is pointed at, made as one kind of thing in a test folder: what is there
// before, so a test can see that a refused target is left as it was.
class FileTarget {
public:
    // The kinds by name, for data-driven tests.
    static QStringList refusedKinds() {
        return {QStringLiteral("folder"),           QStringLiteral("FIFO"),
                QStringLiteral("device"),           QStringLiteral("socket"),
                QStringLiteral("link to a folder"), QStringLiteral("link loop")};
    }
    // What the refusal of each kind says.
    static QString refusal(const QString& kind) {
        if (kind == u"folder" || kind == u"link to a folder")
            return QStringLiteral("é uma pasta, não um arquivo");
        if (kind == u"FIFO")
            return QStringLiteral("não é um arquivo comum, é um FIFO (pipe nomeado)");
        if (kind == u"device")
            return QStringLiteral("não é um arquivo comum, é um dispositivo");
        if (kind == u"socket")
            return QStringLiteral("não é um arquivo comum, é um socket");
        return QStringLiteral("é um link simbólico em laço, que não leva a nenhum arquivo");
    }

    // Makes `name` in `folder` as `kind` ("new file", "regular file" or one of refusedKinds()). A
    // device is made only where the test may (root makes a null device of its own; others get
    // /dev/null, which they cannot replace); `made()` is false otherwise.
    FileTarget(const QString& folder, const QString& name, const QString& kind)
        : m_kind(kind), m_path(QDir(folder).filePath(name)) {
        const QByteArray path = QFile::encodeName(m_path);
        if (kind == u"regular file") {
            QFile f(m_path);
            m_made = f.open(QIODevice::WriteOnly) && f.write(kOldContents) == kOldContents.size();
        } else if (kind == u"new file") {
            m_made = true;
        } else if (kind == u"folder") {
            m_made = QDir().mkdir(m_path);
        } else if (kind == u"FIFO") {
            m_made = ::mkfifo(path.constData(), 0600) == 0;
        } else if (kind == u"device") {
            if (::geteuid() == 0) {
                m_made = ::mknod(path.constData(), S_IFCHR | 0600, makedev(1, 3)) == 0;
            } else {
                m_path = QStringLiteral("/dev/null");
                m_made = true;
            }
        } else if (kind == u"socket") {
            m_made = makeSocket(path);
        } else if (kind == u"link to a folder") {
            m_made = QDir().mkdir(m_path + QStringLiteral(".dir")) &&
                     QFile::link(m_path + QStringLiteral(".dir"), m_path);
        } else if (kind == u"link loop") {
            m_made = ::symlink(path.constData(), path.constData()) == 0;
        }
        m_before = describe();
    }

    const QString& path() const { return m_path; }
    bool made() const { return m_made; }

    // The target is what it was: the same kind of thing, a regular file with its old bytes, a folder
    // still empty, a link to the same place.
    bool untouched() const { return m_made && describe() == m_before; }
    // A writer's file replaced the target or took the new name: a regular file with other bytes.
    bool written() const {
        QFile f(m_path);
        return QFileInfo(m_path).isFile() && f.open(QIODevice::ReadOnly) && f.size() > 0 &&
               f.readAll() != kOldContents;
    }

private:
    static inline const QByteArray kOldContents = QByteArrayLiteral("the file as it was\n");

    static bool makeSocket(const QByteArray& path) {
        sockaddr_un address{};
        if (path.size() >= qsizetype(sizeof(address.sun_path)))
            return false;
        address.sun_family = AF_UNIX;
        std::copy(path.begin(), path.end(), address.sun_path);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0)
            return false;
        // The socket's name stays in the folder once the descriptor is closed.
        const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
        ::close(fd);
        return bound;
    }

    // Kind, link target and contents as seen without following the name.
    QString describe() const {
        struct stat st {};
        const QByteArray path = QFile::encodeName(m_path);
        if (::lstat(path.constData(), &st) != 0)
            return QStringLiteral("missing");
        QString text = QString::number(st.st_mode & S_IFMT);
        if (S_ISLNK(st.st_mode))
            text += QFile::symLinkTarget(m_path) + QString::fromLocal8Bit(path) +
                    QDir(m_path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(u',');
        if (S_ISDIR(st.st_mode))
            text += QDir(m_path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).join(u',');
        if (S_ISREG(st.st_mode)) {
            QFile f(m_path);
            if (f.open(QIODevice::ReadOnly))
                text += QString::fromLatin1(f.readAll().toHex());
        }
        if (S_ISCHR(st.st_mode))
            text += QString::number(st.st_rdev);
        return text;
    }

    QString m_kind;
    QString m_path;
    bool m_made = false;
    QString m_before;
};

} // namespace pvtest
