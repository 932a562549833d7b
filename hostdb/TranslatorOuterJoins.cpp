/*
 * Turns Oracle's (+) outer joins into LEFT JOIN … ON, working on the token list rather than on a
 * syntax tree. Parentheses are matched and marks counted first. The list is then folded into
 * top-level pieces, inner marked groups before outer ones, and split at set operators into query
 * blocks. In a marked block, the WHERE is cut into conditions: marked ones move to the ON of their
 * table, the others stay, and the FROM is laid out again so that each outer table follows the
 * tables it depends on. A form that cannot be converted throws instead of yielding a doubtful
 * query.
 */
#include "TranslatorOuterJoins.h"

#include "db/DatabaseError.h"

#include <QSet>
#include <vector>

namespace hostdb::translator {

namespace {

// A top-level element of a range: one token, or a parenthesised group already rewritten inside.
struct Piece {
    // Never empty, since first() reads it unchecked. In a group the first token is the opening
    // parenthesis, which is why the tests below rule out groups before looking at it.
    Tokens tokens;
    bool group = false;

    const Token& first() const { return tokens.first(); }
    bool significant() const { return group || first().isSignificant(); }
    bool isWord(QLatin1StringView w) const { return !group && first().isWord(w); }
    bool isSymbol(QChar c) const { return !group && first().isSymbol(c); }
    bool isMark() const { return !group && first().kind == TokenKind::OuterJoinMark; }
    bool isName() const {
        return !group && (first().kind == TokenKind::Word || first().kind == TokenKind::QuotedName);
    }
};

using Pieces = std::vector<Piece>;

// Ends the translation by throwing, so callers go on as if the condition they tested holds. The
// context is flattened to single spaces and cut at 200 characters to keep the message readable.
[[noreturn]] void unsupported(const QString& what, const Pieces& context = {}) {
    QString shown;
    for (const Piece& p : context)
        shown += joinTokens(p.tokens);
    shown = shown.simplified();
    if (shown.size() > 200)
        shown = shown.left(200) + QStringLiteral("…");
    throw db::DatabaseError(
        QStringLiteral("Banco embarcado: junção externa (+) não suportada: %1%2")
            .arg(what, shown.isEmpty() ? QString() : QStringLiteral(" em \"%1\"").arg(shown)));
}

// Strips only blanks at the two ends, so that callers can put exactly one space of their own
// around the result; blanks inside stay as written.
Pieces trimmed(Pieces pieces) {
    auto blank = [](const Piece& p) { return !p.group && p.first().kind == TokenKind::Space; };
    while (!pieces.empty() && blank(pieces.back()))
        pieces.pop_back();
    qsizetype lead = 0;
    while (lead < qsizetype(pieces.size()) && blank(pieces[lead]))
        ++lead;
    pieces.erase(pieces.begin(), pieces.begin() + lead);
    return pieces;
}

void append(Tokens& out, const Pieces& pieces) {
    for (const Piece& p : pieces)
        out += p.tokens;
}

Tokens space() {
    return {Token{TokenKind::Space, QStringLiteral(" ")}};
}
Tokens word(const QString& w) {
    return {Token{TokenKind::Word, w}};
}

// Sees top-level pieces only, so an ORDER inside parentheses, as in an analytic function's OVER
// (…), does not end the WHERE.
bool endsWhere(const Piece& p) {
    static const char* const words[] = {"GROUP", "ORDER", "HAVING", "CONNECT", "START", "LIMIT", "WINDOW"};
    for (const char* w : words) {
        if (p.isWord(QLatin1StringView(w)))
            return true;
    }
    return false;
}

bool isSetOperator(const Piece& p) {
    return p.isWord(QLatin1StringView("UNION")) || p.isWord(QLatin1StringView("INTERSECT")) ||
           p.isWord(QLatin1StringView("MINUS")) || p.isWord(QLatin1StringView("EXCEPT"));
}

struct FromItem {
    Pieces pieces; // trimmed
    QString alias; // empty for an inline view without alias
};

// What one marked table gathers from the WHERE: its conditions with the marks removed, which
// become its ON, and the aliases that must already be in the FROM before it can be joined.
struct OuterTable {
    std::vector<Pieces> conditions;
    QSet<QString> dependsOn;
};

// Query blocks with marks nested deeper than this are refused: the rewrite recurses once per level.
constexpr int kMaxMarkedDepth = 64;

// Keeps a reference to the token list, which must outlive it. The tables built by the constructor
// are not changed afterwards; range() is the only recursive step, and the static methods work on
// pieces alone.
class Rewriter {
public:
    // One pass with a stack of open positions. For the tokens ( a ( b ) ) at 0 to 5, m_match[0] is
    // 5 and m_match[2] is 4. Entries for other tokens and for an unclosed parenthesis stay -1.
    explicit Rewriter(const Tokens& tokens)
        : m_tokens(tokens), m_match(tokens.size(), -1), m_marksBefore(tokens.size() + 1, 0) {
        std::vector<qsizetype> open;
        for (qsizetype i = 0; i < tokens.size(); ++i) {
            m_marksBefore[i + 1] = m_marksBefore[i] + (tokens[i].kind == TokenKind::OuterJoinMark ? 1 : 0);
            if (tokens[i].isSymbol(u'(')) {
                open.push_back(i);
            } else if (tokens[i].isSymbol(u')') && !open.empty()) {
                m_match[open.back()] = i;
                open.pop_back();
            }
        }
    }

    // Rewrites the tokens from begin up to but not including end. Inner groups are finished before
    // rewriteBlocks() sees this level, so any mark it still finds as a piece belongs to this
    // level.
    Tokens range(qsizetype begin, qsizetype end, int depth = 0) const {
        Pieces pieces;
        for (qsizetype i = begin; i < end; ++i) {
            const qsizetype close = m_tokens[i].isSymbol(u'(') ? m_match[i] : -1;
            // A parenthesis without a partner falls to the other branch and passes through as an
            // ordinary token.
            if (close > 0 && close < end) {
                // A group without marks is kept as written: only marked groups are walked into, so
                // deep parentheses elsewhere cost one pass.
                Tokens group;
                if (hasMarks(i, close)) {
                    if (depth >= kMaxMarkedDepth)
                        unsupported(
                            QStringLiteral("marcas em mais de %1 níveis de parênteses").arg(kMaxMarkedDepth));
                    group.append(m_tokens[i]);
                    group += range(i + 1, close, depth + 1);
                    group.append(m_tokens[close]);
                } else {
                    group = m_tokens.mid(i, close - i + 1);
                }
                pieces.push_back(Piece{std::move(group), true});
                // The loop's own increment then steps past the closing parenthesis.
                i = close;
            } else {
                pieces.push_back(Piece{{m_tokens[i]}, false});
            }
        }
        return rewriteBlocks(pieces);
    }

private:
    const Tokens& m_tokens;
    std::vector<qsizetype> m_match;
    std::vector<qsizetype> m_marksBefore; // marks among the first i tokens

    // Difference of two running counts, so the cost does not depend on the group's length. With
    // one mark at index 4, m_marksBefore[4] is 0 and m_marksBefore[5] is 1, so hasMarks(2, 6) is
    // true and hasMarks(5, 6) is false.
    bool hasMarks(qsizetype from, qsizetype to) const { return m_marksBefore[to] > m_marksBefore[from]; }

    // Each side of a UNION has its own FROM and WHERE, hence one rewrite per block. The ALL of
    // UNION ALL opens the next block and is copied with whatever precedes its SELECT. Blocks
    // without marks come out unchanged.
    static Tokens rewriteBlocks(const Pieces& pieces) {
        Tokens out;
        Pieces block;
        auto flush = [&] {
            const bool marked =
                std::any_of(block.cbegin(), block.cend(), [](const Piece& p) { return p.isMark(); });
            if (marked)
                out += rewriteSelect(block);
            else
                append(out, block);
            block.clear();
        };
        for (const Piece& p : pieces) {
            if (isSetOperator(p)) {
                flush();
                out += p.tokens;
            } else {
                block.push_back(p);
            }
        }
        flush();
        return out;
    }

    // Words inside a group are not found, so the FROM of a subquery or of EXTRACT(YEAR FROM D) in
    // the select list is not taken for the block's own.
    static qsizetype findWord(const Pieces& pieces, qsizetype from, QLatin1StringView w) {
        for (qsizetype i = from; i < qsizetype(pieces.size()); ++i) {
            if (pieces[i].isWord(w))
                return i;
        }
        return -1;
    }

    // Example: SELECT A.N FROM A, B WHERE A.K = B.K (+) AND A.N > 1 becomes SELECT A.N FROM A LEFT
    // JOIN B ON A.K = B.K WHERE A.N > 1.
    static Tokens rewriteSelect(const Pieces& block) {
        const qsizetype select = findWord(block, 0, QLatin1StringView("SELECT"));
        const qsizetype from = select < 0 ? -1 : findWord(block, select + 1, QLatin1StringView("FROM"));
        const qsizetype where = from < 0 ? -1 : findWord(block, from + 1, QLatin1StringView("WHERE"));
        if (where < 0)
            unsupported(QStringLiteral("marca fora da cláusula WHERE de um SELECT"), block);
        qsizetype whereEnd = where + 1;
        while (whereEnd < qsizetype(block.size()) && !endsWhere(block[whereEnd]))
            ++whereEnd;
        // Only marks between WHERE and whereEnd are turned into joins; one in the select list or
        // after GROUP BY has no ON to go to.
        for (qsizetype i = 0; i < qsizetype(block.size()); ++i) {
            if (block[i].isMark() && (i < where || i >= whereEnd))
                unsupported(QStringLiteral("marca fora da cláusula WHERE"), block);
        }

        const std::vector<FromItem> items =
            fromItems(Pieces(block.begin() + from + 1, block.begin() + where));
        QSet<QString> aliases;
        for (const FromItem& item : items) {
            if (!item.alias.isEmpty())
                aliases.insert(item.alias);
        }

        std::vector<Pieces> kept;
        QHash<QString, OuterTable> outer;
        for (Pieces& condition : conjuncts(Pieces(block.begin() + where + 1, block.begin() + whereEnd))) {
            const QString table = markedTable(condition);
            // An unmarked condition must stay in the WHERE, where it filters the joined rows; in
            // an ON it would no longer remove rows of the preserved table.
            if (table.isEmpty()) {
                kept.push_back(std::move(condition));
                continue;
            }
            if (!aliases.contains(table))
                unsupported(QStringLiteral("tabela %1 não está no FROM").arg(table), condition);
            OuterTable& entry = outer[table];
            const QSet<QString> used = referencedAliases(condition, aliases);
            // The table itself is left out, otherwise it would wait for its own placement and
            // joinedFrom() could never place it.
            for (const QString& a : used) {
                if (a != table)
                    entry.dependsOn.insert(a);
            }
            Pieces withoutMarks;
            for (Piece& p : condition) {
                if (!p.isMark())
                    withoutMarks.push_back(std::move(p));
                else if (!withoutMarks.empty() && !withoutMarks.back().group &&
                         withoutMarks.back().first().kind == TokenKind::Space)
                    withoutMarks.pop_back(); // "X.K (+) = …" reads "X.K = …"
            }
            entry.conditions.push_back(trimmed(std::move(withoutMarks)));
        }

        // A marked filter such as B.T (+) = 1 names no other table. It is accepted beside a real
        // join condition for B, but alone it gives no table to join B to.
        for (auto it = outer.cbegin(); it != outer.cend(); ++it) {
            if (it->dependsOn.isEmpty())
                unsupported(QStringLiteral("tabela %1 sem condição de junção com outra tabela do FROM")
                                .arg(it.key()));
        }

        Tokens out;
        append(out, Pieces(block.begin(), block.begin() + from + 1));
        out += space();
        out += joinedFrom(items, outer);
        // When every condition was marked, all of them have moved to ON clauses and no WHERE is
        // written.
        if (!kept.empty()) {
            out += space();
            out += word(QStringLiteral("WHERE"));
            out += space();
            for (std::size_t i = 0; i < kept.size(); ++i) {
                if (i > 0)
                    out += {Token{TokenKind::Space, QStringLiteral(" ")},
                            Token{TokenKind::Word, QStringLiteral("AND")},
                            Token{TokenKind::Space, QStringLiteral(" ")}};
                append(out, kept[i]);
            }
        }
        // Trimming the conditions removed the blank before GROUP, ORDER and the like, so it is put
        // back here.
        if (whereEnd < qsizetype(block.size())) {
            out += space();
            append(out, Pieces(block.begin() + whereEnd, block.end()));
        } else if (!block.back().group && block.back().first().kind == TokenKind::Space) {
            out += space(); // before a UNION that follows
        }
        return out;
    }

    // Splits the FROM at its top-level commas; commas inside an inline view are hidden in its
    // group. Explicit JOINs are refused, since items are reordered as whole comma-separated units.
    static std::vector<FromItem> fromItems(const Pieces& list) {
        std::vector<FromItem> items;
        Pieces current;
        auto flush = [&] {
            FromItem item{trimmed(std::move(current)), {}};
            current.clear();
            std::vector<const Piece*> names;
            for (const Piece& p : item.pieces) {
                if (p.isWord(QLatin1StringView("JOIN")) || p.isWord(QLatin1StringView("ON")))
                    unsupported(QStringLiteral("mistura com JOIN"), item.pieces);
                if (p.significant())
                    names.push_back(&p);
            }
            if (names.empty())
                unsupported(QStringLiteral("FROM vazio"), item.pieces);
            // The last significant name is what columns are qualified with: E for EMP E, EMP for
            // EMP or S.EMP, V for (SELECT …) V.
            if (names.back()->isName())
                item.alias = names.back()->first().text;
            items.push_back(std::move(item));
        };
        for (const Piece& p : list) {
            if (p.isSymbol(u','))
                flush();
            else
                current.push_back(p);
        }
        flush();
        return items;
    }

    // The WHERE split at its top-level ANDs (not those of BETWEEN … AND or inside CASE).
    static std::vector<Pieces> conjuncts(const Pieces& where) {
        std::vector<Pieces> result;
        Pieces current;
        bool between = false;
        int caseDepth = 0;
        for (const Piece& p : where) {
            // Conditions can move to an ON one by one only if they are all joined by AND. An OR
            // within parentheses is part of a group and does not get here.
            if (p.isWord(QLatin1StringView("OR")) && caseDepth == 0)
                unsupported(QStringLiteral("OR no nível principal do WHERE"), where);
            if (p.isWord(QLatin1StringView("CASE")))
                ++caseDepth;
            else if (p.isWord(QLatin1StringView("END")) && caseDepth > 0)
                --caseDepth;
            else if (p.isWord(QLatin1StringView("BETWEEN")))
                between = true;
            if (p.isWord(QLatin1StringView("AND")) && caseDepth == 0) {
                // The first AND after BETWEEN belongs to it: A.X BETWEEN 1 AND 5 AND A.Y = 2 gives
                // two conditions, A.X BETWEEN 1 AND 5 and A.Y = 2.
                if (between) {
                    between = false;
                } else {
                    result.push_back(trimmed(std::move(current)));
                    current.clear();
                    continue;
                }
            }
            current.push_back(p);
        }
        result.push_back(trimmed(std::move(current)));
        return result;
    }

    // The alias whose columns carry (+) in a condition; empty when none does.
    static QString markedTable(const Pieces& condition) {
        QString table;
        for (qsizetype i = 0; i < qsizetype(condition.size()); ++i) {
            if (!condition[i].isMark())
                continue;
            // Blanks may stand between the column and its mark. In B.K (+) the pieces are B, dot,
            // K, blank, mark at 0 to 4, so column goes from 3 to 2 and the alias is read at 0.
            qsizetype column = i - 1;
            while (column >= 0 && !condition[column].significant())
                --column;
            if (column < 2 || !condition[column].isName() || !condition[column - 1].isSymbol(u'.') ||
                !condition[column - 2].isName())
                unsupported(QStringLiteral("coluna marcada sem o nome da tabela"), condition);
            const QString alias = condition[column - 2].first().text;
            // Several marks in one condition are fine for the same table; with two tables there
            // would be no single ON to receive it.
            if (!table.isEmpty() && table != alias)
                unsupported(QStringLiteral("marcas em duas tabelas na mesma condição"), condition);
            table = alias;
        }
        return table;
    }

    // Works on the flattened tokens, so the A of NVL(A.K, 0) counts although it sits in a group. A
    // column written without its table adds no dependency.
    static QSet<QString> referencedAliases(const Pieces& condition, const QSet<QString>& aliases) {
        Tokens tokens;
        append(tokens, condition);
        QSet<QString> used;
        for (qsizetype i = 0; i + 1 < tokens.size(); ++i) {
            const Token& t = tokens[i];
            if ((t.kind == TokenKind::Word || t.kind == TokenKind::QuotedName) &&
                tokens[i + 1].isSymbol(u'.') && aliases.contains(t.text))
                used.insert(t.text);
        }
        return used;
    }

    // Tables in their written order; an outer table right after the last table it depends on.
    static Tokens joinedFrom(const std::vector<FromItem>& items, const QHash<QString, OuterTable>& outer) {
        Tokens out;
        QSet<QString> placed;
        std::vector<const FromItem*> waiting;
        bool any = false;
        // True once every table named in the item's conditions is already written, as an ON can
        // refer only to tables to its left.
        auto ready = [&](const FromItem& item) {
            const OuterTable& o = outer[item.alias];
            for (const QString& d : o.dependsOn) {
                if (!placed.contains(d))
                    return false;
            }
            return true;
        };
        auto place = [&](const FromItem& item) {
            const auto found = outer.constFind(item.alias);
            if (found == outer.cend()) {
                // The comma is written before an item, not after it, because a LEFT JOIN may come
                // next and must follow its left side directly.
                if (any)
                    out += {Token{TokenKind::Symbol, QStringLiteral(",")},
                            Token{TokenKind::Space, QStringLiteral(" ")}};
                append(out, item.pieces);
            } else {
                out += space();
                out += word(QStringLiteral("LEFT JOIN"));
                out += space();
                append(out, item.pieces);
                out += space();
                out += word(QStringLiteral("ON"));
                out += space();
                for (std::size_t i = 0; i < found->conditions.size(); ++i) {
                    if (i > 0) {
                        out += space();
                        out += word(QStringLiteral("AND"));
                        out += space();
                    }
                    append(out, found->conditions[i]);
                }
            }
            any = true;
            placed.insert(item.alias);
        };
        for (const FromItem& item : items) {
            // An outer table cannot open the FROM, as LEFT JOIN needs a left side, so it waits
            // even when it is written first.
            if (outer.contains(item.alias) && (!any || !ready(item))) {
                waiting.push_back(&item);
                continue;
            }
            place(item);
            // Placing one table may free another that waits earlier in the list, so the scan
            // restarts after each one; erase() also invalidates the iterator. For FROM C, B, A,
            // with C depending on B and B on A, placing A frees B, then C.
            for (bool progress = true; progress;) {
                progress = false;
                for (auto it = waiting.begin(); it != waiting.end(); ++it) {
                    if (ready(**it)) {
                        place(**it);
                        waiting.erase(it);
                        progress = true;
                        break;
                    }
                }
            }
        }
        // Tables still waiting depend on each other, as when A and B are each marked against the
        // other, or no unmarked table exists to start from.
        if (!waiting.empty())
            unsupported(QStringLiteral("dependência circular ou sem tabela preservada (%1)")
                            .arg(waiting.front()->alias));
        return out;
    }
};

} // namespace

// A statement without marks comes back with the same tokens, as its groups and blocks are copied
// as they are.
Tokens rewriteOuterJoins(const Tokens& tokens) {
    return Rewriter(tokens).range(0, tokens.size());
}

} // namespace hostdb::translator
