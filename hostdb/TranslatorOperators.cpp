/*
 * Turns arithmetic and `||` into function calls and converts text literals that are compared with
 * numbers. The rewriter never moves a token: it records calls to open, parentheses to close,
 * commas and aliases against input positions, and run() writes them out in one go. Chains of
 * operators are planned first, since the comparisons then look up whether a side is a chain and
 * whether it yields a number. Expressions that are whole select items also get an alias made from
 * their own text, and some are reported as date columns. What cannot be delimited as an operand
 * stays as written.
 */
#include "TranslatorOperators.h"

#include <QSet>
#include <QStringList>
#include <algorithm>
#include <unordered_map>
#include <vector>

namespace hostdb::translator {

namespace {

// SQLite's limit on a function's arguments is 127; a longer || chain nests calls.
constexpr int kConcatArguments = 100;

enum class Op { None, Add, Sub, Mul, Div, Concat };

Op opOf(const Token& t) {
    // Goes by the symbol alone, so a sign or the star of COUNT(*) also counts; chainAround() drops
    // these because no operand stands before them.
    if (t.kind != TokenKind::Symbol)
        return Op::None;
    if (t.text == QLatin1StringView("||"))
        return Op::Concat;
    if (t.text.size() != 1)
        return Op::None;
    switch (t.text[0].unicode()) {
    case u'+':
        return Op::Add;
    case u'-':
        return Op::Sub;
    case u'*':
        return Op::Mul;
    case u'/':
        return Op::Div;
    default:
        return Op::None;
    }
}

bool isMultiplicative(Op op) {
    return op == Op::Mul || op == Op::Div;
}

bool isSign(const Token& t) {
    return t.isSymbol(u'+') || t.isSymbol(u'-');
}

QString functionOf(Op op) {
    switch (op) {
    case Op::Add:
        return QStringLiteral("ORA_ADD");
    case Op::Sub:
        return QStringLiteral("ORA_SUB");
    case Op::Mul:
        return QStringLiteral("ORA_MUL");
    case Op::Div:
        return QStringLiteral("ORA_DIV");
    case Op::Concat:
        return QStringLiteral("CONCAT");
    case Op::None:
        break;
    }
    return {};
}

bool isComparison(const Token& t) {
    if (t.kind != TokenKind::Symbol)
        return false;
    static const QSet<QString> symbols{"=", "<>", "!=", "^=", "<", ">", "<=", ">="};
    return symbols.contains(t.text);
}

// Words that are never an operand nor the name of a called function.
bool isClauseWord(const Token& t) {
    // The list also separates signs from operators: in `SELECT -1` the word before the minus is no
    // operand, so the minus is a sign.
    static const QSet<QString> words{
        "SELECT", "FROM",   "WHERE",  "AND",       "OR",        "NOT",    "IN",      "EXISTS",    "THEN",
        "ELSE",   "WHEN",   "ON",     "BY",        "AS",        "IS",     "LIKE",    "BETWEEN",   "DISTINCT",
        "ALL",    "ANY",    "SOME",   "VALUES",    "SET",       "USING",  "INTO",    "JOIN",      "HAVING",
        "UNION",  "MINUS",  "EXCEPT", "WITH",      "INTERSECT", "ORDER",  "GROUP",   "PARTITION", "LIMIT",
        "OFFSET", "ESCAPE", "CASE",   "END",       "OVER",      "FILTER", "COLLATE", "GLOB",      "REGEXP",
        "MATCH",  "ASC",    "DESC",   "RETURNING", "DEFAULT",   "CHECK",  "RETURN",  "IF",        "ELSIF",
        "WHILE",  "LOOP",   "BEGIN",  "PRIOR"};
    return t.kind == TokenKind::Word && words.contains(t.text.toUpper());
}

bool isName(const Token& t) {
    return t.kind == TokenKind::Word || t.kind == TokenKind::QuotedName;
}
bool isValue(const Token& t) {
    return t.kind == TokenKind::Text || t.kind == TokenKind::Number || t.kind == TokenKind::Bind;
}

class OperatorRewriter {
public:
    // The lists for opening, closing and aliases have one slot more than there are tokens, because
    // an expression may end one past the last. m_n is declared before the vectors that are sized
    // from it, and members are initialized in that order.
    OperatorRewriter(const Tokens& tokens, QList<int>* dateColumns)
        : m_t(tokens), m_n(tokens.size()), m_dateColumns(dateColumns), m_match(size_t(m_n), -1),
          m_used(size_t(m_n), false), m_comma(size_t(m_n), false), m_open(size_t(m_n) + 1),
          m_close(size_t(m_n) + 1, 0), m_alias(size_t(m_n) + 1) {
        std::vector<qsizetype> open;
        for (qsizetype i = 0; i < m_n; ++i) {
            if (tokens[i].isSymbol(u'(')) {
                open.push_back(i);
            } else if (tokens[i].isSymbol(u')') && !open.empty()) {
                m_match[size_t(open.back())] = i;
                m_match[size_t(i)] = open.back();
                open.pop_back();
            } else if (open.empty() && tokens[i].isWord(QLatin1StringView("SELECT")) && m_selectStart < 0) {
                // Only words outside parentheses count, so subqueries and `EXTRACT(YEAR FROM D)`
                // do not disturb the bounds. The first SELECT and the first FROM after it delimit
                // the list; m_selectEnd equal to m_n means no FROM has been met yet.
                m_selectStart = i;
            } else if (open.empty() && tokens[i].isWord(QLatin1StringView("FROM")) && m_selectStart >= 0 &&
                       m_selectEnd == m_n) {
                m_selectEnd = i;
            } else if (open.empty() && tokens[i].isSymbol(u',') && m_selectStart >= 0 && m_selectEnd == m_n) {
                m_itemCommas.push_back(i);
            }
        }
    }

    Tokens run() {
        // Planning a chain marks all of its operators as used, so later ones are skipped here.
        // Operators inside a parenthesised operand stay unmarked and form a chain of their own
        // when k reaches them.
        for (qsizetype k = 0; k < m_n; ++k) {
            if (opOf(m_t[k]) != Op::None && !m_used[size_t(k)])
                chainAround(k);
        }
        // Must follow the loop above, which fills the chain maps that comparison() reads.
        for (qsizetype k = 0; k < m_n; ++k) {
            if (isComparison(m_t[k]))
                comparison(k);
        }
        if (!m_changed)
            return m_t;

        Tokens out;
        out.reserve(m_n + m_n / 2);
        // At each position the order is closings, alias, openings, token: the first two belong to
        // what ended before it. The extra round at m_n writes what ends with the statement.
        for (qsizetype i = 0; i <= m_n; ++i) {
            for (int c = m_close[size_t(i)]; c > 0; --c)
                out.append(Token{TokenKind::Symbol, QStringLiteral(")")});
            if (!m_alias[size_t(i)].isEmpty()) {
                out.append(Token{TokenKind::Space, QStringLiteral(" ")});
                out.append(Token{TokenKind::Word, QStringLiteral("AS")});
                out.append(Token{TokenKind::Space, QStringLiteral(" ")});
                out.append(Token{TokenKind::QuotedName, m_alias[size_t(i)]});
            }
            if (i == m_n)
                break;
            // Names are stored outermost first, which is the order of writing.
            for (const QString& name : m_open[size_t(i)]) {
                out.append(Token{TokenKind::Word, name});
                out.append(Token{TokenKind::Symbol, QStringLiteral("(")});
            }
            if (m_comma[size_t(i)]) {
                out.append(Token{TokenKind::Symbol, QStringLiteral(",")});
                continue;
            }
            if (m_t[i].kind == TokenKind::Space && i + 1 < m_n && m_comma[size_t(i) + 1])
                continue; // "a, b" rather than "a , b"
            out.append(m_t[i]);
        }
        return out;
    }

private:
    struct Operand {
        qsizetype start; // first token, signs included
        qsizetype end;   // one past the last token
    };

    const Tokens& m_t;
    const qsizetype m_n;
    QList<int>* m_dateColumns;
    // Index of the partner of each parenthesis, -1 for other tokens and for those without a
    // partner.
    std::vector<qsizetype> m_match;
    std::vector<bool> m_used;
    std::vector<bool> m_comma;
    // Functions to open before the token at the same index.
    std::vector<QStringList> m_open;
    // Closing parentheses due before the token at the same index.
    std::vector<int> m_close;
    std::vector<QString> m_alias; // a select item's name, after its last token
    // The statement's own select list: SELECT, the FROM after it, the commas between its items.
    qsizetype m_selectStart = -1;
    qsizetype m_selectEnd = m_n;
    std::vector<qsizetype> m_itemCommas;
    // Chains by first token and by one past their last: true when the result is a number.
    std::unordered_map<qsizetype, bool> m_chainByStart;
    // Keyed by the index after the last token, so a comparison finds the chain on its left from
    // the token before it.
    std::unordered_map<qsizetype, bool> m_chainByEnd;
    bool m_changed = false;

    qsizetype previous(qsizetype i) const {
        for (--i; i >= 0 && !m_t[i].isSignificant(); --i) {
        }
        return i;
    }
    qsizetype next(qsizetype i) const {
        for (++i; i < m_n && !m_t[i].isSignificant(); ++i) {
        }
        return i;
    }
    qsizetype match(qsizetype i) const { return m_match[size_t(i)]; }

    // a.b.c written without blanks.
    qsizetype dottedStart(qsizetype i) const {
        while (i >= 2 && m_t[i - 1].isSymbol(u'.') && isName(m_t[i - 2]))
            i -= 2;
        return i;
    }
    qsizetype dottedEnd(qsizetype i) const { // one past the last part
        while (i + 1 < m_n && m_t[i].isSymbol(u'.') && isName(m_t[i + 1]))
            i += 2;
        return i;
    }

    // CASE … END at one nesting level, walking over parenthesised groups.
    qsizetype matchingCase(qsizetype end) const {
        int depth = 0;
        for (qsizetype i = end; i >= 0; --i) {
            if (m_t[i].isSymbol(u')') && match(i) >= 0)
                i = match(i);
            else if (m_t[i].isWord(QLatin1StringView("END")))
                ++depth;
            else if (m_t[i].isWord(QLatin1StringView("CASE")) && --depth == 0)
                return i;
        }
        return -1;
    }
    qsizetype matchingEnd(qsizetype caseAt) const {
        int depth = 0;
        for (qsizetype i = caseAt; i < m_n; ++i) {
            if (m_t[i].isSymbol(u'(') && match(i) >= 0)
                i = match(i);
            else if (m_t[i].isWord(QLatin1StringView("CASE")))
                ++depth;
            else if (m_t[i].isWord(QLatin1StringView("END")) && --depth == 0)
                return i;
        }
        return -1;
    }

    // First token of the operand whose last significant token is j (signs excluded), or -1.
    qsizetype operandStart(qsizetype j) const {
        if (j < 0)
            return -1;
        const Token& t = m_t[j];
        if (t.isSymbol(u')')) {
            // In `SUM(X) OVER (PARTITION BY Y) + 1` the parenthesis met first belongs to OVER. The
            // search steps back over it to the argument list, so that the operand starts at SUM.
            qsizetype open = match(j);
            if (open < 0)
                return -1;
            qsizetype name = previous(open);
            if (name >= 0 && (m_t[name].isWord(QLatin1StringView("OVER")) ||
                              m_t[name].isWord(QLatin1StringView("FILTER")))) {
                const qsizetype call = previous(name); // f(…) OVER (…)
                if (call < 0 || !m_t[call].isSymbol(u')') || match(call) < 0)
                    return -1;
                open = match(call);
                name = previous(open);
                if (name < 0 || m_t[name].kind != TokenKind::Word || isClauseWord(m_t[name]))
                    return -1;
            }
            if (name >= 0 && m_t[name].kind == TokenKind::Word) {
                // `IN (…)` and the like are only the tail of a condition, so the group alone is
                // not an operand.
                static const QSet<QString> predicates{"EXISTS", "IN", "ANY", "ALL", "SOME"};
                if (predicates.contains(m_t[name].text.toUpper()))
                    return -1;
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

    // One past the last token of the operand whose first token (after any signs) is j, or -1.
    qsizetype operandEnd(qsizetype j) const {
        if (j >= m_n)
            return -1;
        const Token& t = m_t[j];
        qsizetype end = -1;
        if (t.isSymbol(u'(')) {
            end = match(j) < 0 ? -1 : match(j) + 1;
        } else if (t.isWord(QLatin1StringView("CASE"))) {
            const qsizetype e = matchingEnd(j);
            end = e < 0 ? -1 : e + 1;
        } else if (isValue(t)) {
            end = j + 1;
        } else if (isName(t) && !isClauseWord(t)) {
            end = dottedEnd(j + 1);
            // A name followed by a parenthesis is a call and ends after its arguments, or after
            // the OVER or FILTER group if there is one. A group that does not close gives -1.
            const qsizetype call = next(end - 1);
            if (call < m_n && m_t[call].isSymbol(u'(') && m_t[end - 1].kind == TokenKind::Word) {
                end = match(call) < 0 ? -1 : match(call) + 1;
                const qsizetype over = end < 0 ? m_n : next(end - 1);
                if (over < m_n && (m_t[over].isWord(QLatin1StringView("OVER")) ||
                                   m_t[over].isWord(QLatin1StringView("FILTER")))) {
                    const qsizetype group = next(over);
                    end =
                        group < m_n && m_t[group].isSymbol(u'(') && match(group) >= 0 ? match(group) + 1 : -1;
                }
            }
        }
        if (end < 0)
            return -1;
        // COLLATE would still belong to the operand, which could then not be closed here.
        const qsizetype after = next(end - 1);
        if (after < m_n && m_t[after].isWord(QLatin1StringView("COLLATE")))
            return -1;
        return end;
    }

    bool endsOperand(qsizetype j) const { return operandStart(j) >= 0; }

    // Takes in the unary signs written before an operand.
    qsizetype withSigns(qsizetype start) const {
        // In `A * -B` the minus follows an operator, so it joins B and stays in the output:
        // `ORA_MUL(A, -B)`. In `A - B` it follows an operand and is left as the operator.
        while (true) {
            const qsizetype p = previous(start);
            if (p < 0 || !isSign(m_t[p]) || endsOperand(previous(p)))
                return start;
            start = p;
        }
    }

    // The chain of operands and operators that holds the operator at k.
    void chainAround(qsizetype k) {
        // Finds the leftmost operand first, then reads operands and operators to the right until
        // something is not part of the chain. Precedence plays no role yet; plan() settles it.
        qsizetype start = operandStart(previous(k));
        if (start < 0)
            return; // a sign, not an operator
        start = withSigns(start);
        while (true) { // leftwards over operators not taken yet
            const qsizetype p = previous(start);
            if (p < 0 || opOf(m_t[p]) == Op::None || m_used[size_t(p)])
                break;
            const qsizetype left = operandStart(previous(p));
            if (left < 0)
                break;
            start = withSigns(left);
        }

        std::vector<Operand> operands;
        std::vector<qsizetype> ops;
        qsizetype at = start;
        while (true) {
            // The operand begins at its first sign, but operandEnd() expects the token after the
            // signs.
            qsizetype first = at;
            while (first < m_n && isSign(m_t[first]))
                first = next(first);
            const qsizetype end = operandEnd(first);
            if (end < 0)
                break;
            operands.push_back({at, end});
            const qsizetype op = next(end - 1);
            // An operand followed by no free operator ends the chain, as in `A + B FROM`.
            if (op >= m_n || opOf(m_t[op]) == Op::None || m_used[size_t(op)])
                break;
            const qsizetype following = next(op);
            if (following >= m_n)
                break;
            ops.push_back(op);
            at = following;
        }
        // An operator is stored before its right operand is read. plan() needs exactly one operand
        // more than operators, with ops[i] standing between operands[i] and operands[i + 1].
        if (!ops.empty() && ops.size() >= operands.size())
            ops.pop_back(); // the last operand did not parse
        if (ops.empty())
            return;
        operands.resize(ops.size() + 1);
        plan(operands, ops);
    }

    // Left to right, multiplication and division first; consecutive || share one CONCAT.
    void plan(const std::vector<Operand>& operands, const std::vector<qsizetype>& ops) {
        // Cuts the chain into terms joined by +, - or ||, each a run of * and /. `A+B*C` has the
        // terms A and B*C and becomes `ORA_ADD(A,ORA_MUL(B,C))`. The || ranks with + and -, so
        // `A||B+C` adds C to the joined text.
        m_changed = true;
        for (qsizetype op : ops) {
            m_used[size_t(op)] = true;
            m_comma[size_t(op)] = true;
        }
        struct Term {
            // Both ends are inclusive; a term of one operand has first equal to last.
            size_t first; // operand indexes
            size_t last;
        };
        std::vector<Term> terms;
        std::vector<Op> termOps; // termOps[j] joins terms[j] and terms[j + 1]
        terms.push_back({0, 0});
        for (size_t i = 0; i < ops.size(); ++i) {
            const Op op = opOf(m_t[ops[i]]);
            if (isMultiplicative(op)) {
                terms.back().last = i + 1;
            } else {
                termOps.push_back(op);
                terms.push_back({i + 1, i + 1});
            }
        }

        // Additive level: nodes left to right, each closing after its last term.
        QStringList outer;
        // Arguments of the CONCAT being extended, compared with the limit before another is added.
        size_t concatArguments = 0;
        for (size_t j = 0; j < termOps.size(); ++j) {
            const Op op = termOps[j];
            // For `A||B||C` the first operator opens CONCAT and closes it after B; the second
            // takes that closing back and sets it after C, giving one call with three arguments.
            // Once a call has 100 arguments, the next operand starts a new CONCAT around it.
            if (op == Op::Concat && !outer.isEmpty() && termOps[j - 1] == Op::Concat &&
                concatArguments < size_t(kConcatArguments)) {
                ++concatArguments;
                --m_close[size_t(operands[terms[j].last].end)]; // the node goes on past this term
            } else {
                // Prepended because a later operator encloses the earlier ones: `A+B-C` yields
                // ORA_SUB, ORA_ADD and so `ORA_SUB(ORA_ADD(A,B),C)`.
                outer.prepend(functionOf(op));
                concatArguments = 2;
            }
            ++m_close[size_t(operands[terms[j + 1].last].end)];
        }
        // Must come before the inner names are added: the first term starts at the same token, and
        // `A*B+C` needs ORA_ADD written before ORA_MUL.
        m_open[size_t(operands[0].start)] += outer;

        // Multiplicative level inside each term.
        for (const Term& term : terms) {
            QStringList inner;
            // A single operand gives no rounds. `A*B/C` nests to the left as well, as
            // `ORA_DIV(ORA_MUL(A,B),C)`.
            for (size_t i = term.first + 1; i <= term.last; ++i) {
                inner.prepend(functionOf(opOf(m_t[ops[i - 1]])));
                ++m_close[size_t(operands[i].end)];
            }
            m_open[size_t(operands[term.first].start)] += inner;
        }

        // The outermost call decides what the chain yields: the last additive operator or ||, or
        // else the last * or /. `A+B||C` is text and `A||B+C` a number.
        const Op top = termOps.empty() ? opOf(m_t[ops.back()]) : termOps.back();
        const bool numeric = top != Op::Concat;
        m_chainByStart[operands.front().start] = numeric;
        m_chainByEnd[operands.back().end] = numeric;
        nameItem(operands, ops);
    }

    // Index of the select item that is [start, end) with its alias, if any, or -1.
    int selectItem(qsizetype start, qsizetype end, bool* aliased) const {
        // Chains before the select list or from its FROM onwards are not items.
        if (m_selectStart < 0 || start <= m_selectStart || start >= m_selectEnd)
            return -1;
        const qsizetype before = previous(start);
        qsizetype after = next(end - 1);
        *aliased = false;
        // An alias is accepted with or without AS; a clause word is not taken for one.
        if (after < m_n && m_t[after].isWord(QLatin1StringView("AS")))
            after = next(after);
        if (after < m_n && after != m_selectEnd &&
            ((m_t[after].kind == TokenKind::Word && !isClauseWord(m_t[after])) ||
             m_t[after].kind == TokenKind::QuotedName)) {
            *aliased = true;
            after = next(after);
        }
        const auto isComma = [this](qsizetype i) {
            return std::find(m_itemCommas.cbegin(), m_itemCommas.cend(), i) != m_itemCommas.cend();
        };
        // The chain must fill the item on both sides. In `SELECT (A+1) FROM T` a parenthesis
        // stands before it, so it is not an item and gets no alias.
        const bool opens = before == m_selectStart || isComma(before) ||
                           ((m_t[before].isWord(QLatin1StringView("DISTINCT")) ||
                             m_t[before].isWord(QLatin1StringView("ALL")) ||
                             m_t[before].isWord(QLatin1StringView("UNIQUE"))) &&
                            previous(before) == m_selectStart);
        if (!opens || !(after >= m_n || after == m_selectEnd || isComma(after)))
            return -1;
        // The position is the number of item commas before it: in `SELECT A, B+1 FROM T` the sum
        // has position 1.
        return int(std::count_if(m_itemCommas.cbegin(), m_itemCommas.cend(),
                                 [start](qsizetype comma) { return comma < start; }));
    }

    // An expression of the select list is named by its text, as Oracle names it (upper case, no
    // blanks), not by the calls it became; SYSDATE plus or minus days is a date.
    void nameItem(const std::vector<Operand>& operands, const std::vector<qsizetype>& ops) {
        const qsizetype start = operands.front().start;
        const qsizetype end = operands.back().end;
        bool aliased = false;
        const int item = selectItem(start, end, &aliased);
        if (item < 0)
            return;
        // Relies on the name pass having written `SYSDATE()` as a single token.
        const bool fromSysdate = operands.front().end == operands.front().start + 1 &&
                                 m_t[operands.front().start].text == QLatin1StringView("SYSDATE()");
        // Only + and - may occur, with no second SYSDATE() further on: `SYSDATE - 7` is recorded,
        // while `SYSDATE - SYSDATE` is not.
        const bool days =
            std::all_of(
                ops.cbegin(), ops.cend(),
                [this](qsizetype op) { return opOf(m_t[op]) == Op::Add || opOf(m_t[op]) == Op::Sub; }) &&
            std::none_of(m_t.cbegin() + operands.front().end, m_t.cbegin() + end,
                         [](const Token& t) { return t.text == QLatin1StringView("SYSDATE()"); });
        // Comes before the return for aliased items, as an alias does not change the type of the
        // column.
        if (fromSysdate && days && m_dateColumns)
            m_dateColumns->append(item);
        if (aliased)
            return;
        QString name;
        // Reads the input tokens, where the operators still stand: `a + 1` is named `A+1`.
        for (qsizetype i = start; i < end; ++i) {
            if (!m_t[i].isSignificant())
                continue;
            QString text = m_t[i].text;
            if (m_t[i].kind == TokenKind::Word && text.endsWith(QLatin1StringView("()")))
                text.chop(2); // SYSDATE, USER
            name += text.toUpper();
        }
        // A quote inside the name is doubled because the alias is written as a quoted name.
        m_alias[size_t(end)] = u'"' + name.replace(u'"', QStringLiteral("\"\"")) + u'"';
    }

    // Text and Number cover literals, and Number also a chain with a numeric result. A plain
    // column is Other, so its comparisons stay as they are.
    enum class Side { Other, Text, Number };

    Side leftSide(qsizetype c) const {
        const qsizetype last = previous(c);
        if (last < 0)
            return Side::Other;
        // Checked before the token itself: in `A + 1 = '5'` the last token is a number, but the
        // whole chain is what is being compared.
        const auto chain = m_chainByEnd.find(last + 1);
        if (chain != m_chainByEnd.end())
            return chain->second ? Side::Number : Side::Other;
        const qsizetype before = previous(last);
        if (before >= 0 && opOf(m_t[before]) != Op::None && !isSign(m_t[before]))
            return Side::Other; // an operand of an expression left to SQLite
        if (m_t[last].kind == TokenKind::Text)
            return Side::Text;
        return m_t[last].kind == TokenKind::Number ? Side::Number : Side::Other;
    }

    Side rightSide(qsizetype c, qsizetype* textAt) const {
        qsizetype first = next(c);
        if (first >= m_n)
            return Side::Other;
        // Chains are keyed with their signs, so the lookup is made before any sign is skipped.
        const auto chain = m_chainByStart.find(first);
        if (chain != m_chainByStart.end())
            return chain->second ? Side::Number : Side::Other;
        const qsizetype after = next(first);
        // An operator still standing here means the literal is only part of an expression that was
        // not rewritten.
        if (after < m_n && opOf(m_t[after]) != Op::None)
            return Side::Other;
        if (m_t[first].kind == TokenKind::Text) {
            *textAt = first;
            return Side::Text;
        }
        // A signed literal counts as a number, so '5' = -5 is converted as well.
        while (first < m_n && isSign(m_t[first]))
            first = next(first);
        return first < m_n && m_t[first].kind == TokenKind::Number ? Side::Number : Side::Other;
    }

    void toNumber(qsizetype text) {
        // Opens before the literal and closes right after it. m_changed must be set, since run()
        // returns the input untouched otherwise, and a statement may have no operator chain at
        // all.
        m_open[size_t(text)] << QStringLiteral("TO_NUMBER");
        ++m_close[size_t(text) + 1];
        m_changed = true;
    }

    // '12' = 12 compares numbers; 'a' = 1 is ORA-01722, as in Oracle.
    void comparison(qsizetype c) {
        // Only a literal text facing a number is converted: `A + 1 = '5'` becomes `ORA_ADD(A, 1) =
        // TO_NUMBER('5')`. Two texts or two numbers are left alone.
        qsizetype rightText = -1;
        const Side left = leftSide(c);
        const Side right = rightSide(c, &rightText);
        if (left == Side::Text && right == Side::Number)
            toNumber(previous(c));
        else if (left == Side::Number && right == Side::Text)
            toNumber(rightText);
    }
};

} // namespace

bool hasOperators(const Tokens& tokens) {
    // A quick scan that may say yes too often: the star in `SELECT * FROM T` is enough, and the
    // rewriter then returns the tokens unchanged. Without operators, there must be both a text
    // literal and a comparison for a conversion to be possible.
    bool text = false;
    bool comparison = false;
    for (const Token& t : tokens) {
        if (opOf(t) != Op::None)
            return true;
        text = text || t.kind == TokenKind::Text;
        comparison = comparison || isComparison(t);
    }
    return text && comparison;
}

Tokens rewriteOperators(const Tokens& tokens, QList<int>* dateColumns) {
    return OperatorRewriter(tokens, dateColumns).run();
}

} // namespace hostdb::translator
