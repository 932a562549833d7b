#pragma once

#include <QByteArray>
#include <QString>
#include <stdexcept>

namespace host {

// Files the module and erp-host read and write (exports, settings files). A device, FIFO, socket or
// folder is never read as a file nor replaced by one; every message is in Portuguese and names the file.

class FileError : public std::runtime_error {
public:
    enum class Kind {
        Refused,  // not a regular file, a link loop, "-"
        DiskFull, // no room left for it
        Failed,   // any other failure (missing folder, no permission, ...)
    };
    FileError(Kind kind, const QString& message);
    Kind kind() const { return m_kind; }
    QString message() const { return QString::fromUtf8(what()); }

private:
    Kind m_kind;
};

// Why `path` cannot be read as a file; empty when it can.
QString readRefusal(const QString& path);
// Throws FileError(Refused) unless `path` is a regular file or a name not taken yet.
void checkWriteTarget(const QString& path);
// Writes `data` whole or not at all: aside, then moved into place. A new file gets the user's umask,
// an existing one keeps its permissions. Throws FileError.
void writeWholeFile(const QString& path, const QByteArray& data);

} // namespace host
