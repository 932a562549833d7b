/*
 * Splits the block into lines once and scans them from the top on each lookup.
 */
#include "ConnectionBlock.h"

#include <QRegularExpression>

namespace host {

ConnectionBlock::ConnectionBlock(const QString& text) {
    // The CR LF pair stands first in the pattern, so it counts as one break and not as two with an
    // empty line between.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    m_lines = text.split(breaks);
}

QString ConnectionBlock::value(const QString& name) const {
    for (const QString& line : m_lines) {
        const int eq = line.indexOf(u'=');
        if (eq < 0)
            continue;
        if (QStringView(line).left(eq).compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return {};
}

} // namespace host
