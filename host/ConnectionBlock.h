#pragma once

#include <QString>
#include <QStringList>

namespace host {

// The connection text block the host hands to DBSyncXE: lines "NAME=value" separated by CR LF,
// CR or LF. Names match without regard to case and otherwise exactly (no trimming); the value is
// everything after the first '='; the first line of a name wins; a missing name reads as empty.
class ConnectionBlock {
public:
    explicit ConnectionBlock(const QString& text);
    QString value(const QString& name) const;

    static inline const QString kServerName = QStringLiteral("SERVER NAME");
    static inline const QString kUserName = QStringLiteral("USER NAME");
    static inline const QString kPassword = QStringLiteral("PASSWORD");
    static inline const QString kDefaultCompany = QStringLiteral("DEFAULT COMPANY");

private:
    QStringList m_lines;
};

} // namespace host
