#pragma once

#include "ParametrosCatalog.h"

#include <QString>
#include <vector>

namespace parametros {

struct SettingMatch {
    const StoredColumn* column = nullptr;
    QString caption;
    QString path; // "Tab › Inner tab › Group"
};

// Every setting a control shows, searchable by any word of its caption, group, tab path or column
// name, without regard to case or accents. Built once; a search walks precomputed folded texts only.
class SettingIndex {
public:
    static const SettingIndex& instance();

    // Settings holding every word of `query`, best first: the caption starting with the query, then
    // the caption holding all words, then the rest in form order. An empty query finds nothing.
    std::vector<SettingMatch> find(const QString& query, int limit = 60) const;
    int size() const { return int(m_entries.size()); }

private:
    SettingIndex();
    struct Entry {
        SettingMatch match;
        QString foldedCaption;
        QString foldedAll;
    };
    std::vector<Entry> m_entries;
};

} // namespace parametros
