#include "Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <sys/stat.h>

namespace host {

namespace {

enum class Kind { Missing, Regular, Directory, Device, Fifo, Socket, LinkLoop, Unreachable };

// What the name leads to, links followed; stat never opens it, so a FIFO cannot block here.
Kind kindOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        if (errno == ELOOP)
            return Kind::LinkLoop;
        return errno == ENOENT || errno == ENOTDIR ? Kind::Missing : Kind::Unreachable;
    }
    if (S_ISREG(st.st_mode))
        return Kind::Regular;
    if (S_ISDIR(st.st_mode))
        return Kind::Directory;
    if (S_ISFIFO(st.st_mode))
        return Kind::Fifo;
    if (S_ISSOCK(st.st_mode))
        return Kind::Socket;
    return Kind::Device;
}

// Why a name that exists is no file to read or replace; empty for a regular file or a free name.
QString notAFile(Kind kind) {
    switch (kind) {
    case Kind::Directory:
        return QStringLiteral("é uma pasta, não um arquivo");
    case Kind::Device:
        return QStringLiteral("não é um arquivo comum, é um dispositivo");
    case Kind::Fifo:
        return QStringLiteral("não é um arquivo comum, é um FIFO (pipe nomeado)");
    case Kind::Socket:
        return QStringLiteral("não é um arquivo comum, é um socket");
    case Kind::LinkLoop:
        return QStringLiteral("é um link simbólico em laço, que não leva a nenhum arquivo");
    default:
        return {};
    }
}

// "-" reads as standard input or output to a user of other tools; neither is used here.
bool isStandardStream(const QString& path) {
    return path == QLatin1String("-");
}

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

FileError writeFailure(const QString& path, int code, const QString& systemText) {
    if (code == ENOSPC || code == EDQUOT)
        return FileError(FileError::Kind::DiskFull,
                         QStringLiteral("Não foi possível gravar %1: o disco está cheio.").arg(shown(path)));
    QString why = systemText;
    if (code == ENOENT || code == ENOTDIR)
        why = QStringLiteral("a pasta %1 não existe").arg(shown(QFileInfo(path).absolutePath()));
    else if (code == EACCES || code == EPERM)
        why = QStringLiteral("sem permissão de gravação");
    else if (code == EROFS)
        why = QStringLiteral("o disco é somente leitura");
    return FileError(FileError::Kind::Failed,
                     QStringLiteral("Não foi possível gravar %1: %2.").arg(shown(path), why));
}

} // namespace

FileError::FileError(Kind kind, const QString& message)
    : std::runtime_error(message.toStdString()), m_kind(kind) {}

QString readRefusal(const QString& path) {
    if (isStandardStream(path))
        return QStringLiteral("\"-\" não é lido como entrada padrão: informe o caminho do arquivo.");
    const Kind kind = kindOf(path);
    if (kind == Kind::Missing)
        return QStringLiteral("Arquivo %1 não encontrado.").arg(shown(path));
    if (const QString why = notAFile(kind); !why.isEmpty())
        return QStringLiteral("Não foi possível ler %1: %2.").arg(shown(path), why);
    if (kind == Kind::Unreachable || !QFileInfo(path).isReadable())
        return QStringLiteral("Não foi possível ler %1: sem permissão de leitura.").arg(shown(path));
    return {};
}

void checkWriteTarget(const QString& path) {
    if (isStandardStream(path))
        throw FileError(FileError::Kind::Refused,
                        QStringLiteral("\"-\" não é gravado na saída padrão: informe o caminho do arquivo."));
    if (const QString why = notAFile(kindOf(path)); !why.isEmpty())
        throw FileError(FileError::Kind::Refused,
                        QStringLiteral("Não foi possível gravar %1: %2.").arg(shown(path), why));
}

void writeWholeFile(const QString& path, const QByteArray& data) {
    // Checked first: QSaveFile replaces whatever the name holds by a rename.
    checkWriteTarget(path);
    QSaveFile file(path);
    // Unbuffered, so a failing write reports its own system error (a full disk) at once.
    errno = 0;
    bool ok = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && file.write(data) == data.size();
    int code = errno;
    if (ok) {
        ok = file.commit();
        code = errno;
    }
    if (!ok)
        throw writeFailure(path, code, file.errorString());
}

} // namespace host
