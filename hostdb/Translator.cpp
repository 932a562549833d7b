/*
 * Turns one Oracle statement into SQLite text in up to three passes over its tokens. NameRewriter
 * goes first and settles names, binds, sequences, SYSDATE and USER. Outer joins and operators
 * follow, each only when the rewritten tokens call for it. The order matters: the operator pass
 * looks for the single token `SYSDATE()` that the name pass writes. Both of these passes may
 * append to the caller's list of date columns.
 */
#include "Translator.h"

#include "TranslatorOperators.h"
#include "TranslatorOuterJoins.h"
#include "TranslatorTokens.h"
#include "db/DatabaseError.h"

#include <QSet>

#include <algorithm>

namespace hostdb {

using translator::Token;
using translator::TokenKind;
using translator::Tokens;

namespace {

bool isHostSchema(const QString& upperWord) {
    static const QSet<QString> schemas{
        QStringLiteral("VORDA"),     QStringLiteral("VORDA_VEN"), QStringLiteral("VORDA_FIN"),
        QStringLiteral("VORDA_MAT"), QStringLiteral("VORDA_FIS"), QStringLiteral("VORDA_GER"),
        QStringLiteral("VORDA_PCP"), QStringLiteral("VORDA_FRO"), QStringLiteral("VORDA_RH"),
        QStringLiteral("VORDA_NFE"), QStringLiteral("SYS")};
    return schemas.contains(upperWord);
}

bool isSequenceCall(const QString& upperWord) {
    return upperWord == QLatin1StringView("NEXTVAL") || upperWord == QLatin1StringView("CURRVAL");
}

// Words that may follow the table of DELETE FROM / UPDATE without being an alias.
bool endsTableReference(const QString& upperWord) {
    static const QSet<QString> words{
        QStringLiteral("WHERE"),     QStringLiteral("SET"),   QStringLiteral("AS"),
        QStringLiteral("RETURNING"), QStringLiteral("ORDER"), QStringLiteral("LIMIT"),
        QStringLiteral("INDEXED"),   QStringLiteral("NOT"),   QStringLiteral("FROM")};
    return words.contains(upperWord);
}

// Counts significant tokens only, so blanks before SET or between SET and ROLE do not hide the
// statement.
bool startsWithSetRole(const Tokens& tokens) {
    int seen = 0;
    for (const Token& t : tokens) {
        if (!t.isSignificant())
            continue;
        if (seen == 0 && !t.isWord(QLatin1StringView("SET")))
            return false;
        if (seen == 1)
            return t.isWord(QLatin1StringView("ROLE"));
        ++seen;
    }
    return false;
}

// One left-to-right pass applying the name rewrites; tokens are emitted through put() so the
// DELETE/UPDATE alias rule sees the rewritten names.
class NameRewriter {
public:
    // Keeps a reference to the input, which must outlive the rewriter; run() moves the output
    // away, so an instance serves for one run.
    explicit NameRewriter(const Tokens& in, QList<int>* dateColumns) : m_in(in), m_dateColumns(dateColumns) {
        m_out.reserve(in.size() + 8);
    }

    Tokens run() {
        qsizetype i = 0;
        while (i < m_in.size())
            i = step(i);
        return std::move(m_out);
    }

private:
    // DELETE leads to AfterDelete and its FROM to ExpectTable; UPDATE goes straight to
    // ExpectTable. A table name then leads to AfterTable, where a further name is taken as the
    // alias, and any other token ends the tracking.
    enum class AliasState { None, AfterDelete, ExpectTable, AfterTable };

    // Where the statement's own select list is, to name its bare SYSDATE and USER as Oracle does.
    enum class SelectList { Before, Inside, After };

    const Tokens& m_in;
    QList<int>* m_dateColumns;
    Tokens m_out;
    AliasState m_alias = AliasState::None;
    // Blanks are skipped here, so the checks on what came before see the last real token written.
    qsizetype m_lastSignificant = -1; // index in m_out
    int m_depth = 0;
    SelectList m_selectList = SelectList::Before;
    // Zero-based position of the current select item, raised by each comma outside parentheses.
    int m_item = 0;

    const Token* at(qsizetype i) const { return i < m_in.size() ? &m_in[i] : nullptr; }
    bool symbolAt(qsizetype i, QChar c) const { return at(i) && at(i)->isSymbol(c); }
    bool wordAt(qsizetype i) const { return at(i) && at(i)->kind == TokenKind::Word; }
    bool nameAt(qsizetype i) const {
        return at(i) && (at(i)->kind == TokenKind::Word || at(i)->kind == TokenKind::QuotedName);
    }
    qsizetype nextSignificant(qsizetype i) const {
        while (i < m_in.size() && !m_in[i].isSignificant())
            ++i;
        return i;
    }
    bool afterDot() const { return m_lastSignificant >= 0 && m_out[m_lastSignificant].isSymbol(u'.'); }

    // trackAlias() must run before the token is appended: it looks at the token before this one
    // and may write AS in front of it. `DELETE FROM PEDIDO P` comes out as `DELETE FROM PEDIDO AS
    // P`.
    void put(Token t) {
        if (t.isSignificant())
            trackAlias(t);
        m_out.append(std::move(t));
        if (m_out.last().isSignificant())
            m_lastSignificant = m_out.size() - 1;
    }

    bool atStatementStart() const {
        if (m_lastSignificant < 0)
            return true;
        const Token& last = m_out[m_lastSignificant];
        return last.isSymbol(u';') || last.isSymbol(u'(') || last.isWord(QLatin1StringView("BEGIN")) ||
               last.isWord(QLatin1StringView("THEN")) || last.isWord(QLatin1StringView("ELSE")) ||
               last.isWord(QLatin1StringView("LOOP"));
    }

    // SQLite takes an alias after the table of DELETE/UPDATE only with AS.
    void trackAlias(const Token& t) {
        const bool word = t.kind == TokenKind::Word;
        switch (m_alias) {
        case AliasState::None:
            // Only a statement's own verb: not ON DELETE CASCADE, AFTER UPDATE ON t, …
            if (!atStatementStart())
                return;
            if (t.isWord(QLatin1StringView("DELETE")))
                m_alias = AliasState::AfterDelete;
            else if (t.isWord(QLatin1StringView("UPDATE")))
                m_alias = AliasState::ExpectTable;
            return;
        case AliasState::AfterDelete:
            m_alias = t.isWord(QLatin1StringView("FROM")) ? AliasState::ExpectTable : AliasState::None;
            return;
        // A schema prefix has been dropped by now, so for `UPDATE VORDA.PEDIDO P` the first name
        // seen here is PEDIDO, not VORDA.
        case AliasState::ExpectTable:
            m_alias = (t.kind == TokenKind::QuotedName || (word && !endsTableReference(t.text.toUpper())))
                          ? AliasState::AfterTable
                          : AliasState::None;
            return;
        case AliasState::AfterTable:
            if ((word && !endsTableReference(t.text.toUpper())) || t.kind == TokenKind::QuotedName) {
                m_out.append(Token{TokenKind::Word, QStringLiteral("AS")});
                m_out.append(Token{TokenKind::Space, QStringLiteral(" ")});
            }
            m_alias = AliasState::None;
            return;
        }
    }

    void putWord(const QString& text) { put(Token{TokenKind::Word, text}); }

    // Runs on input tokens, so the parentheses the rewriter adds, as in NEXTVAL('S'), do not
    // count. tableFunction() skips both of its own, which keeps the depth balanced. Commas and
    // FROM inside a call or subquery sit at a depth above zero and are ignored.
    void trackSelectList(const Token& t) {
        if (t.isSymbol(u'('))
            ++m_depth;
        else if (t.isSymbol(u')'))
            --m_depth;
        if (m_depth != 0)
            return;
        if (t.isSymbol(u',') && m_selectList == SelectList::Inside)
            ++m_item;
        else if (t.isWord(QLatin1StringView("SELECT")) && m_selectList == SelectList::Before)
            m_selectList = SelectList::Inside;
        else if (t.isWord(QLatin1StringView("FROM")) && m_selectList == SelectList::Inside)
            m_selectList = SelectList::After;
    }

    // A whole item of the statement's select list: Oracle names the column after the word.
    bool isSelectItem(qsizetype i) const {
        // Looks back in the output and ahead in the input. In `SELECT SYSDATE, A FROM T` the word
        // stands between SELECT and a comma and is a whole item; in `SELECT SYSDATE + 1` it is
        // not, and the operator pass names that expression.
        if (m_selectList != SelectList::Inside || m_depth != 0 || m_lastSignificant < 0)
            return false;
        const Token& before = m_out[m_lastSignificant];
        if (!before.isSymbol(u',') && !before.isWord(QLatin1StringView("SELECT")) &&
            !before.isWord(QLatin1StringView("DISTINCT")) && !before.isWord(QLatin1StringView("ALL")) &&
            !before.isWord(QLatin1StringView("UNIQUE")))
            return false;
        const qsizetype after = nextSignificant(i + 1);
        return after >= m_in.size() || m_in[after].isSymbol(u',') ||
               m_in[after].isWord(QLatin1StringView("FROM"));
    }

    // Handles the token at i and returns the index of the next one to read, which is further on
    // when several tokens become one construct. The order of the cases matters: schema prefixes go
    // first, so that what follows them is seen as an unqualified name on the next call.
    qsizetype step(qsizetype i) {
        const Token& t = m_in[i];
        if (t.isSignificant())
            trackSelectList(t);
        if (t.kind == TokenKind::Bind) {
            put(Token{TokenKind::Bind, t.text.toUpper()});
            return i + 1;
        }
        if (t.kind == TokenKind::Text && t.text == QLatin1StringView("''")) {
            putWord(QStringLiteral("NULL")); // Oracle has no empty text
            return i + 1;
        }
        if (t.kind != TokenKind::Word) {
            put(t);
            return i + 1;
        }
        const QString word = t.text.toUpper();
        // A word after a dot is a member of what stands before it, so T.USER stays a column and is
        // not turned into a call.
        if (!afterDot()) {
            if (isHostSchema(word) && symbolAt(i + 1, u'.') && nameAt(i + 2))
                return schemaQualified(i);
            // `SEQ_A.NEXTVAL` becomes `NEXTVAL('SEQ_A')`; the name is passed in upper case.
            if (symbolAt(i + 1, u'.') && wordAt(i + 2) && isSequenceCall(m_in[i + 2].text.toUpper())) {
                putWord(m_in[i + 2].text.toUpper());
                put(Token{TokenKind::Symbol, QStringLiteral("(")});
                put(Token{TokenKind::Text, u'\'' + word + u'\''});
                put(Token{TokenKind::Symbol, QStringLiteral(")")});
                return i + 3;
            }
            if (word == QLatin1StringView("TABLE") && symbolAt(nextSignificant(i + 1), u'('))
                return tableFunction(i);
            if ((word == QLatin1StringView("SYSDATE") || word == QLatin1StringView("USER")) &&
                !symbolAt(nextSignificant(i + 1), u'(') && !symbolAt(i + 1, u'.')) {
                const bool item = isSelectItem(i);
                // The parentheses are part of the word, so later passes see one name token and no
                // group to match.
                putWord(word + QStringLiteral("()"));
                if (item) {
                    put(Token{TokenKind::Space, QStringLiteral(" ")});
                    putWord(QStringLiteral("AS"));
                    put(Token{TokenKind::Space, QStringLiteral(" ")});
                    put(Token{TokenKind::QuotedName, u'"' + word + u'"'});
                    if (word == QLatin1StringView("SYSDATE") && m_dateColumns)
                        m_dateColumns->append(m_item);
                }
                return i + 1;
            }
        }
        // Stands outside the dot check, so a column is quoted as well: `T.COD#` becomes
        // `T."COD#"`.
        if (word.contains(u'#')) {
            put(Token{TokenKind::QuotedName, u'"' + word + u'"'});
            return i + 1;
        }
        putWord(word);
        return i + 1;
    }

    // schema.name, schema.pkg.routine, schema.seq.NEXTVAL.
    qsizetype schemaQualified(qsizetype i) {
        // With the schema at i, the middle name is at i + 2 and the last at i + 4.
        // `VORDA.PKG_A.F(1)` becomes `PKG_A__F(1)`, and without arguments `PKG_A__F()`.
        // `VORDA.SEQ_A.NEXTVAL` fails the last test, loses its prefix and is rewritten as a
        // sequence call by the next step.
        if (symbolAt(i + 3, u'.') && wordAt(i + 4) && m_in[i + 2].kind == TokenKind::Word &&
            !isSequenceCall(m_in[i + 4].text.toUpper())) {
            const QString middle = m_in[i + 2].text.toUpper();
            const bool call = symbolAt(nextSignificant(i + 5), u'(');
            // schema.table.column stays a column of the bare table; package routines are either called
            // with arguments or belong to a PKG_ package.
            if (call || middle.startsWith(QLatin1StringView("PKG"))) {
                putWord(middle + QStringLiteral("__") + m_in[i + 4].text.toUpper() +
                        (call ? QString() : QStringLiteral("()")));
                return i + 5;
            }
        }
        return i + 2; // drop "schema."; the name is rewritten by the next steps
    }

    // TABLE(schema.pkg.f) reads the table F.
    qsizetype tableFunction(qsizetype i) {
        // The first significant token inside the parenthesis. The loop then moves from name to
        // name over the dots and keeps the last, so TABLE(VORDA.PKG_A.F) leaves F.
        qsizetype j = nextSignificant(nextSignificant(i + 1) + 1);
        QString last;
        while (wordAt(j)) {
            last = m_in[j].text.toUpper();
            if (!symbolAt(j + 1, u'.'))
                break;
            j += 2;
        }
        const qsizetype close = nextSignificant(j + 1);
        // Covers an empty list, a name that ends in a dot, and arguments or anything else before
        // the closing parenthesis.
        if (last.isEmpty() || !wordAt(j) || !symbolAt(close, u')'))
            throw db::DatabaseError(
                QStringLiteral("Banco embarcado: TABLE(...) só é aceito com o nome de uma função sem "
                               "argumentos, como TABLE(ESQUEMA.PACOTE.FUNCAO)"));
        putWord(last);
        return close + 1;
    }
};

} // namespace

QString Translator::translate(const QString& oracleSql, QList<int>* dateColumns) const {
    const Tokens tokens = translator::tokenize(oracleSql);
    // Tested before any rewriting, since folding to upper case would alter the text that the
    // session has to read.
    if (startsWithSetRole(tokens))
        return oracleSql;
    // Positions are appended without clearing the list, and not in ascending order across passes:
    // `SELECT SYSDATE + 1, SYSDATE FROM DUAL` gives 1 from this pass and then 0 from the operator
    // pass.
    Tokens rewritten = NameRewriter(tokens, dateColumns).run();
    const bool hasOuterJoin = std::any_of(rewritten.cbegin(), rewritten.cend(),
                                          [](const Token& t) { return t.kind == TokenKind::OuterJoinMark; });
    // The operator pass has no case for a (+) mark, so the joins are rewritten before it.
    if (hasOuterJoin)
        rewritten = translator::rewriteOuterJoins(rewritten);
    if (translator::hasOperators(rewritten))
        rewritten = translator::rewriteOperators(rewritten, dateColumns);
    return translator::joinTokens(rewritten);
}

} // namespace hostdb
