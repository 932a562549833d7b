/*
 * Finds settings by the words of a typed query. The constructor turns the catalogue's on-screen
 * columns into entries whose caption and search text are already folded; find folds the query the
 * same way and tests its words against each entry. Entries are added only while the single
 * instance is being built, so find can work with plain pointers to them.
 */
#include "SettingIndex.h"

#include "SettingText.h"

#include <QRegularExpression>

namespace parametros {

const SettingIndex& SettingIndex::instance() {
    static const SettingIndex index;
    return index;
}

SettingIndex::SettingIndex() {
    const ParametrosCatalog& catalog = ParametrosCatalog::instance();
    const auto add = [this](const StoredColumn& c) {
        if (c.tab.isEmpty())
            return; // nothing on screen to take the user to
        Entry e;
        // The match points at the catalogue's own column, which must stay in place as long as the
        // index lives.
        e.match = {&c, settingCaption(c), settingPath(c)};
        e.foldedCaption = foldForSearch(e.match.caption);
        QStringList words{e.match.caption, c.tab, c.name,
                          QString(c.name).replace(QLatin1Char('_'), QLatin1Char(' '))};
        words << c.captions << c.groups;
        // The newline keeps neighbouring texts apart: query words hold no blanks, so none can
        // match across the end of one text and the start of the next.
        e.foldedAll = foldForSearch(words.join(QLatin1Char('\n')));
        m_entries.push_back(std::move(e));
    };
    for (const StoredColumn& c : catalog.stored())
        add(c);
    add(catalog.observacao());
}

std::vector<SettingMatch> SettingIndex::find(const QString& query, int limit) const {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QString folded = foldForSearch(query.trimmed());
    const QStringList words = folded.split(blanks, Qt::SkipEmptyParts);
    if (words.isEmpty())
        return {};
    std::vector<const Entry*> first, second, third;
    for (const Entry& e : m_entries) {
        bool all = true, inCaption = true;
        for (const QString& w : words) {
            if (!e.foldedAll.contains(w)) {
                all = false;
                break;
            }
            if (inCaption && !e.foldedCaption.contains(w))
                inCaption = false;
        }
        if (!all)
            continue;
        if (e.foldedCaption.startsWith(folded))
            first.push_back(&e);
        else if (inCaption)
            second.push_back(&e);
        else
            third.push_back(&e);
    }
    std::vector<SettingMatch> result;
    for (const auto* group : {&first, &second, &third})
        for (const Entry* e : *group) {
            // Tested before adding, so a limit of zero or less gives an empty list.
            if (int(result.size()) >= limit)
                return result;
            result.push_back(e->match);
        }
    return result;
}

} // namespace parametros
