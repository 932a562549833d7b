/*
 * Replaces chains of `||` by a single CONCAT call. For each chain run() finds where the first
 * operand starts and the last one ends, and notes these positions without touching the tokens. One
 * output pass then writes the calls, turning the noted operators into commas. Operands are found
 * by looking outwards from an operator, with the parenthesis pairs matched beforehand. When a
 * start or an end cannot be found, the operators walked so far keep their `||`.
 */
#include "TranslatorConcat.h"

#include <QSet>
#include <map>
#include <vector>

namespace hostdb::translator {

namespace {

// Words that are never an operand nor the name of a called function.
bool isClauseWord(const Token& t) {
    // Without this list `WHERE (A) || B` would read WHERE as a function name, and the CONCAT would
    // open in front of it.
    static const QSet<QString> words{
        "SELECT", "FROM",   "WHERE",  "AND",       "OR",        "NOT",    "IN",      "EXISTS",    "THEN",
        "ELSE",   "WHEN",   "ON",     "BY",        "AS",        "IS",     "LIKE",    "BETWEEN",   "DISTINCT",
        "ALL",    "ANY",    "SOME",   "VALUES",    "SET",       "USING",  "INTO",    "JOIN",      "HAVING",
        "UNION",  "MINUS",  "EXCEPT", "WITH",      "INTERSECT", "ORDER",  "GROUP",   "PARTITION", "LIMIT",
        "OFFSET", "ESCAPE", "CASE",   "END",       "OVER",      "FILTER", "COLLATE", "GLOB",      "REGEXP",
        "MATCH",  "ASC",    "DESC",   "RETURNING", "DEFAULT",   "CHECK",  "RETURN",  "IF",        "ELSIF",
        "WHILE",  "LOOP",   "BEGIN"};
    return t.kind == TokenKind::Word && words.contains(t.text.toUpper());
}

bool isConcat(const Token& t) {
    return t.kind == TokenKind::Symbol && t.text == QLatin1StringView("||");
}
bool isName(const Token& t) {
    return t.kind == TokenKind::Word || t.kind == TokenKind::QuotedName;
}
bool isValue(const Token& t) {
    return t.kind == TokenKind::Text || t.kind == TokenKind::Number || t.kind == TokenKind::Bind;
}

class ConcatRewriter {
public:
    // Pairs the parentheses with a stack; each partner's index is stored on both sides, and one
    // without a partner keeps -1.
    explicit ConcatRewriter(const Tokens& tokens) : m_t(tokens), m_match(tokens.size(), -1) {
        std::vector<qsizetype> open;
        for (qsizetype i = 0; i < tokens.size(); ++i) {
            if (tokens[i].isSymbol(u'(')) {
                open.push_back(i);
            } else if (tokens[i].isSymbol(u')') && !open.empty()) {
                m_match[open.back()] = i;
                m_match[i] = open.back();
                open.pop_back();
            }
        }
    }

    Tokens run() {
        std::vector<bool> joiner(m_t.size(), false);
        // Number of calls to open before a token, and to close before the token one past an
        // operand. An end may equal the token count.
        std::map<qsizetype, int> starts;
        std::map<qsizetype, int> ends;
        for (qsizetype k = 0; k < m_t.size(); ++k) {
            if (!isConcat(m_t[k]) || m_seen.contains(k))
                continue;
            const qsizetype start = operandStart(k);
            std::vector<qsizetype> chain;
            qsizetype end = -1;
            // Each operand's end leads to the next operator. `A || B || C` has its tokens at 0 to
            // 8 with the operators at 2 and 6: the start is 0, the ends are 5 and then 9, and the
            // output is `CONCAT(A, B, C)`.
            for (qsizetype op = k; op >= 0; op = nextConcat(end)) {
                // Marked even if the chain fails later, so the outer loop does not begin another
                // chain at an operator already walked.
                m_seen.insert(op);
                chain.push_back(op);
                end = operandEnd(op);
                if (end < 0)
                    break;
            }
            // joiner is set only below this check, so a refused chain leaves no stray commas.
            if (start < 0 || end < 0)
                continue; // left to SQLite's operator
            for (qsizetype op : chain)
                joiner[op] = true;
            ++starts[start];
            ++ends[end];
        }
        if (starts.empty())
            return m_t;

        Tokens out;
        out.reserve(m_t.size() + 4 * qsizetype(starts.size()));
        auto closeAt = [&](qsizetype i) {
            const auto e = ends.find(i);
            for (int c = e == ends.end() ? 0 : e->second; c > 0; --c)
                out.append(Token{TokenKind::Symbol, QStringLiteral(")")});
        };
        for (qsizetype i = 0; i < m_t.size(); ++i) {
            // Closing comes first: the parenthesis belongs to the operand before this token and
            // must precede any blank or new call that starts here.
            closeAt(i);
            if (m_t[i].kind == TokenKind::Space && i + 1 < m_t.size() && joiner[i + 1])
                continue; // "a, b" rather than "a , b"

            const auto s = starts.find(i);
            for (int c = s == starts.end() ? 0 : s->second; c > 0; --c) {
                out.append(Token{TokenKind::Word, QStringLiteral("CONCAT")});
                out.append(Token{TokenKind::Symbol, QStringLiteral("(")});
            }
            out.append(joiner[i] ? Token{TokenKind::Symbol, QStringLiteral(",")} : m_t[i]);
        }
        // A chain that runs to the end of the statement closes one past the last token, which the
        // loop does not reach.
        closeAt(m_t.size());
        return out;
    }

private:
    const Tokens& m_t;
    std::vector<qsizetype> m_match;
    QSet<qsizetype> m_seen;

    qsizetype previous(qsizetype i) const {
        for (--i; i >= 0 && !m_t[i].isSignificant(); --i) {
        }
        return i;
    }
    qsizetype next(qsizetype i) const {
        for (++i; i < m_t.size() && !m_t[i].isSignificant(); ++i) {
        }
        return i;
    }
    qsizetype nextConcat(qsizetype end) const {
        // end is one past the operand, so starting from end - 1 also considers the token at end
        // itself.
        const qsizetype n = next(end - 1);
        return n < m_t.size() && isConcat(m_t[n]) ? n : -1;
    }

    // a.b.c written without blanks: index of its first part.
    qsizetype dottedStart(qsizetype i) const {
        // Goes back two tokens at a time, a dot and a name; a blank beside the dot ends the walk.
        while (i >= 2 && m_t[i - 1].isSymbol(u'.') && isName(m_t[i - 2]))
            i -= 2;
        return i;
    }
    qsizetype dottedEnd(qsizetype i) const { // one past the last part
        while (i + 1 < m_t.size() && m_t[i].isSymbol(u'.') && isName(m_t[i + 1]))
            i += 2;
        return i;
    }

    // CASE … END at one nesting level, walking over parenthesised groups.
    qsizetype matchingCase(qsizetype end) const {
        // Nested expressions raise the depth: reading back from the outer END, an inner END makes
        // it 2, the inner CASE brings it to 1 and the outer CASE to 0. Whole groups are jumped
        // over, so a CASE inside parentheses does not count.
        int depth = 0;
        for (qsizetype i = end; i >= 0; --i) {
            if (m_t[i].isSymbol(u')') && m_match[i] >= 0)
                i = m_match[i];
            else if (m_t[i].isWord(QLatin1StringView("END")))
                ++depth;
            else if (m_t[i].isWord(QLatin1StringView("CASE")) && --depth == 0)
                return i;
        }
        return -1;
    }
    qsizetype matchingEnd(qsizetype caseAt) const {
        int depth = 0;
        for (qsizetype i = caseAt; i < m_t.size(); ++i) {
            if (m_t[i].isSymbol(u'(') && m_match[i] >= 0)
                i = m_match[i];
            else if (m_t[i].isWord(QLatin1StringView("CASE")))
                ++depth;
            else if (m_t[i].isWord(QLatin1StringView("END")) && --depth == 0)
                return i;
        }
        return -1;
    }

    // First token of the operand left of the || at k, or -1.
    qsizetype operandStart(qsizetype k) const {
        // Reads backwards from the operator. A closing parenthesis may end a plain group or a
        // call: `(A)` starts at its parenthesis, while `PKG.F(A)` starts at PKG.
        const qsizetype j = previous(k);
        if (j < 0)
            return -1;
        const Token& t = m_t[j];
        if (t.isSymbol(u')')) {
            const qsizetype open = m_match[j];
            if (open < 0)
                return -1;
            const qsizetype name = previous(open);
            if (name >= 0 && m_t[name].kind == TokenKind::Word) {
                // An analytic call or EXISTS (…) is more than the group: leave it to SQLite.
                if (m_t[name].isWord(QLatin1StringView("OVER")) ||
                    m_t[name].isWord(QLatin1StringView("FILTER")) ||
                    m_t[name].isWord(QLatin1StringView("EXISTS")))
                    return -1;
                // A clause word before the group, as in `THEN (A) || B`, is not a function name,
                // so the operand starts at the parenthesis.
                if (!isClauseWord(m_t[name]))
                    return dottedStart(name);
            }
            return open;
        }
        if (t.isWord(QLatin1StringView("END")))
            return matchingCase(j);
        if (isValue(t))
            return j;
        if (isName(t) && !isClauseWord(t))
            return dottedStart(j);
        return -1;
    }

    // One past the last token of the operand right of the || at k, or -1.
    qsizetype operandEnd(qsizetype k) const {
        // Mirror of operandStart(), reading forwards. A sign such as the one in `A || -B` matches
        // no case and gives -1.
        const qsizetype j = next(k);
        if (j >= m_t.size())
            return -1;
        const Token& t = m_t[j];
        qsizetype end = -1;
        if (t.isSymbol(u'(')) {
            end = m_match[j] < 0 ? -1 : m_match[j] + 1;
        } else if (t.isWord(QLatin1StringView("CASE"))) {
            const qsizetype e = matchingEnd(j);
            end = e < 0 ? -1 : e + 1;
        } else if (isValue(t)) {
            end = j + 1;
        } else if (isName(t) && !isClauseWord(t)) {
            // Takes the dotted name first, then a parenthesis after it, with or without blanks
            // between, as the arguments of a call.
            end = dottedEnd(j + 1);
            const qsizetype call = next(end - 1);
            if (call < m_t.size() && m_t[call].isSymbol(u'(') && m_t[end - 1].kind == TokenKind::Word)
                end = m_match[call] < 0 ? -1 : m_match[call] + 1;
        }
        if (end < 0)
            return -1;
        // These words extend the operand beyond what was measured, so closing the CONCAT here
        // would cut the expression in two.
        const qsizetype after = next(end - 1);
        if (after < m_t.size() &&
            (m_t[after].isWord(QLatin1StringView("OVER")) || m_t[after].isWord(QLatin1StringView("FILTER")) ||
             m_t[after].isWord(QLatin1StringView("COLLATE"))))
            return -1;
        return end;
    }
};

} // namespace

Tokens rewriteConcatenations(const Tokens& tokens) {
    return ConcatRewriter(tokens).run();
}

} // namespace hostdb::translator
