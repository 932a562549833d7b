/*
 * Turns the text of an anonymous PL/SQL block into a list of statements and runs that list against
 * a BlockTarget. The text is first cut into tokens that hold offsets; a recursive-descent parser
 * then walks them with one cursor, m_pos, and cuts statement text out of the source by those
 * offsets. References to a FOR loop's row become binds during parsing, while the loop's scope
 * records which columns it must supply; at run time each row adds binds under the same names. A
 * construct outside the subset throws while parsing, before any statement has run.
 */
#include "PlsqlBlock.h"

#include "db/DatabaseError.h"

#include <QSet>

namespace hostdb {

namespace {

// A half-open range [start, end) of the source, so text can be copied later with its original
// spelling. Quoted names have their own type and leave upper empty, so "END" in double quotes is
// never taken for the keyword.
struct Token {
    enum class Type { Word, Number, String, QuotedName, Bind, Symbol };
    Type type;
    int start;
    int end;
    QString upper; // words and symbols
};

bool isWordStart(QChar c) {
    return c.isLetter() || c == QLatin1Char('_');
}
// Also decides what a bind name may contain, so :1 is a bind although a word cannot start with a
// digit.
bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('#');
}

// Being noreturn lets the find methods below end in this call without returning a value.
[[noreturn]] void unsupported(const QString& what) {
    throw db::DatabaseError(
        QStringLiteral("Bloco PL/SQL não suportado pelo banco de dados do host: %1").arg(what));
}

// Blanks and comments yield no token, yet they survive inside a statement's text because slice
// copies the source between tokens.
std::vector<Token> tokenize(const QString& text) {
    std::vector<Token> tokens;
    const int n = int(text.size());
    int i = 0;
    while (i < n) {
        const QChar c = text[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('-') && i + 1 < n && text[i + 1] == QLatin1Char('-')) {
            // Stops on the newline, which the next pass skips as a blank; a comment on the last
            // line simply ends with the text.
            while (i < n && text[i] != QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('/') && i + 1 < n && text[i + 1] == QLatin1Char('*')) {
            const int close = int(text.indexOf(QLatin1String("*/"), i + 2));
            if (close < 0)
                unsupported(QStringLiteral("comentário sem fim"));
            i = close + 2;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const int start = i++;
            while (true) {
                if (i >= n)
                    unsupported(QStringLiteral("texto sem aspas de fechamento"));
                if (text[i] == c) {
                    // A doubled apostrophe stays inside the string: 'D''A' is one token of six
                    // characters, not two strings.
                    if (c == QLatin1Char('\'') && i + 1 < n && text[i + 1] == c) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            tokens.push_back(
                {c == QLatin1Char('\'') ? Token::Type::String : Token::Type::QuotedName, start, i, {}});
        } else if (c == QLatin1Char(':') && i + 1 < n && isWordChar(text[i + 1])) {
            const int start = i++;
            while (i < n && isWordChar(text[i]))
                ++i;
            tokens.push_back({Token::Type::Bind, start, i, {}});
        } else if (isWordStart(c)) {
            const int start = i;
            while (i < n && isWordChar(text[i]))
                ++i;
            tokens.push_back({Token::Type::Word, start, i, text.mid(start, i - start).toUpper()});
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && text[i + 1].isDigit())) {
            const int start = i;
            // Letters and dots are taken in, so 1e5 is one token. 1e-5 splits into 1e, - and 5,
            // which does not alter the statement, since its text is copied by offset.
            while (i < n && (text[i].isLetterOrNumber() || text[i] == QLatin1Char('.')))
                ++i;
            tokens.push_back({Token::Type::Number, start, i, {}});
        } else {
            static const QStringList pairs = {
                QStringLiteral(":="), QStringLiteral("||"), QStringLiteral("<>"), QStringLiteral("!="),
                QStringLiteral(">="), QStringLiteral("<="), QStringLiteral("=>"), QStringLiteral("..")};
            const QString two = text.mid(i, 2);
            // Pairs are tried first, so ".." is a single symbol and never looks like the dot of
            // var.column. On the last character of the text, two holds one character and matches
            // no pair.
            const int length = pairs.contains(two) ? 2 : 1;
            tokens.push_back({Token::Type::Symbol, i, i + length, text.mid(i, length)});
            i += length;
        }
    }
    return tokens;
}

// The check in parseForLoop runs before the new scope is pushed, so 64 nested loops pass and the
// 65th is refused.
constexpr std::size_t kMaxLoopDepth = 64;

// What the parser knows of a loop while inside its body. The variable is upper case; columns holds
// each referenced column once, in order of first use, and becomes the statement's rowColumns.
struct LoopScope {
    QString variable;
    QStringList columns;
};

// Recursive descent over the token list. The parse and expect methods leave m_pos just behind what
// they consumed; the find methods only look ahead and return an index.
class Parser {
public:
    explicit Parser(const QString& text) : m_text(text), m_tokens(tokenize(text)) {}

    std::vector<PlsqlStatement> parseBlock() {
        if (atWord(QStringLiteral("DECLARE")))
            unsupported(QStringLiteral("DECLARE (seção de declarações)"));
        if (!atWord(QStringLiteral("BEGIN")))
            unsupported(QStringLiteral("o bloco deve começar com BEGIN"));
        ++m_pos;
        std::vector<PlsqlStatement> statements = parseStatements();
        expectWord(QStringLiteral("END"));
        // The last ";" is optional, but any token after it is refused, so one text cannot carry
        // two blocks.
        if (atSymbol(QStringLiteral(";")))
            ++m_pos;
        if (m_pos < int(m_tokens.size()))
            unsupported(QStringLiteral("texto após o END do bloco: %1").arg(describe(m_pos)));
        return statements;
    }

private:
    // Only a reference: the text must outlive the parser.
    const QString& m_text;
    std::vector<Token> m_tokens;
    int m_pos = 0;
    // Enclosing loops, innermost last. The pointers refer to locals of the parseForLoop calls
    // still running, which is why each call pops its own scope before returning.
    std::vector<LoopScope*> m_scopes;

    // False past the last token, so callers can look ahead without checking the bounds themselves.
    bool atWord(const QString& word, int offset = 0) const {
        const int at = m_pos + offset;
        return at < int(m_tokens.size()) && m_tokens[at].type == Token::Type::Word &&
               m_tokens[at].upper == word;
    }
    bool atSymbol(const QString& symbol, int offset = 0) const {
        const int at = m_pos + offset;
        return at < int(m_tokens.size()) && m_tokens[at].type == Token::Type::Symbol &&
               m_tokens[at].upper == symbol;
    }

    int lineOf(int tokenIndex) const {
        const int offset =
            tokenIndex < int(m_tokens.size()) ? m_tokens[tokenIndex].start : int(m_text.size());
        return int(m_text.left(offset).count(QLatin1Char('\n'))) + 1;
    }

    QString describe(int tokenIndex) const {
        if (tokenIndex >= int(m_tokens.size()))
            return QStringLiteral("fim do texto");
        const Token& t = m_tokens[tokenIndex];
        return QStringLiteral("%1 (linha %2)")
            .arg(m_text.mid(t.start, t.end - t.start))
            .arg(lineOf(tokenIndex));
    }

    void expectWord(const QString& word) {
        if (!atWord(word))
            unsupported(QStringLiteral("%1 esperado em %2").arg(word, describe(m_pos)));
        ++m_pos;
    }
    void expectSymbol(const QString& symbol) {
        if (!atSymbol(symbol))
            unsupported(QStringLiteral("\"%1\" esperado em %2").arg(symbol, describe(m_pos)));
        ++m_pos;
    }

    // Index of the ';' ending the statement that starts at m_pos, outside parentheses.
    int findStatementEnd() const {
        // Only symbols count, so a ";" within a string is not seen. An unclosed "(" keeps depth
        // above zero, every later ";" is passed over and the search ends in the error below.
        int depth = 0;
        for (int i = m_pos; i < int(m_tokens.size()); ++i) {
            const Token& t = m_tokens[i];
            if (t.type != Token::Type::Symbol)
                continue;
            if (t.upper == QLatin1String("("))
                ++depth;
            else if (t.upper == QLatin1String(")"))
                --depth;
            else if (t.upper == QLatin1String(";") && depth == 0)
                return i;
        }
        unsupported(QStringLiteral("\";\" ausente após %1").arg(describe(m_pos)));
    }

    // Index of the ')' closing the '(' at open.
    int findClosingParenthesis(int open) const {
        // open must be the index of a "(", which brings depth to 1 first. For (A, F(B)) depth goes
        // 1, 2, 1, 0 and the last parenthesis is returned.
        int depth = 0;
        for (int i = open; i < int(m_tokens.size()); ++i) {
            const Token& t = m_tokens[i];
            if (t.type != Token::Type::Symbol)
                continue;
            if (t.upper == QLatin1String("("))
                ++depth;
            else if (t.upper == QLatin1String(")") && --depth == 0)
                return i;
        }
        unsupported(QStringLiteral("parêntese sem fechamento em %1").arg(describe(open)));
    }

    // Searches from the innermost loop outwards, so an inner loop that reuses a variable name
    // hides the outer one.
    LoopScope* scopeOf(const QString& variable) const {
        for (auto it = m_scopes.rbegin(); it != m_scopes.rend(); ++it)
            if ((*it)->variable == variable)
                return *it;
        return nullptr;
    }

    // The source text of tokens [from, to), with var.column of an enclosing loop made a bind.
    QString slice(int from, int to) {
        // Happens for an empty argument list: in P() the token after "(" is already the ")".
        if (from >= to)
            return {};
        QString out;
        // Offset up to which the source has been handled. Text between two rewrites is copied
        // unchanged: inside a loop over r, "WHERE ID = r.id" comes out as "WHERE ID = :R__ID".
        int copied = m_tokens[from].start;
        for (int i = from; i < to; ++i) {
            const Token& t = m_tokens[i];
            // A word behind a dot belongs to a longer path: in S.R.ID the R is not the loop
            // variable.
            const bool afterDot = i > from && m_tokens[i - 1].type == Token::Type::Symbol &&
                                  m_tokens[i - 1].upper == QLatin1String(".");
            if (t.type == Token::Type::Word && !afterDot && i + 2 < to &&
                m_tokens[i + 1].type == Token::Type::Symbol && m_tokens[i + 1].upper == QLatin1String(".") &&
                m_tokens[i + 2].type == Token::Type::Word) {
                // Names that match no enclosing loop, such as table aliases, stay as written.
                if (LoopScope* scope = scopeOf(t.upper)) {
                    // Recorded once however often the body uses it, so each column becomes one
                    // bind per row.
                    const QString column = m_tokens[i + 2].upper;
                    if (!scope->columns.contains(column))
                        scope->columns << column;
                    out += m_text.mid(copied, t.start - copied);
                    out += QLatin1Char(':') + loopBindName(scope->variable, column);
                    copied = m_tokens[i + 2].end;
                    // Together with the loop's own step this passes all three tokens: variable,
                    // dot and column.
                    i += 2;
                }
            }
        }
        out += m_text.mid(copied, m_tokens[to - 1].end - copied);
        return out;
    }

    std::vector<PlsqlStatement> parseStatements() {
        std::vector<PlsqlStatement> statements;
        while (true) {
            if (m_pos >= int(m_tokens.size()))
                unsupported(QStringLiteral("END ausente no fim do bloco"));
            // END is left for the caller to consume, because a block and a loop expect different
            // things after it.
            if (atWord(QStringLiteral("END")))
                return statements;
            statements.push_back(parseStatement());
        }
    }

    PlsqlStatement parseStatement() {
        // Without this list such words would reach parseCall, and "RETURN;" would pass as a call
        // to a procedure named RETURN.
        static const QSet<QString> unsupportedWords = {
            QStringLiteral("IF"),        QStringLiteral("ELSE"),     QStringLiteral("ELSIF"),
            QStringLiteral("LOOP"),      QStringLiteral("WHILE"),    QStringLiteral("EXECUTE"),
            QStringLiteral("EXCEPTION"), QStringLiteral("DECLARE"),  QStringLiteral("BEGIN"),
            QStringLiteral("SELECT"),    QStringLiteral("MERGE"),    QStringLiteral("RAISE"),
            QStringLiteral("RETURN"),    QStringLiteral("GOTO"),     QStringLiteral("OPEN"),
            QStringLiteral("FETCH"),     QStringLiteral("CLOSE"),    QStringLiteral("CASE"),
            QStringLiteral("SAVEPOINT"), QStringLiteral("SET"),      QStringLiteral("LOCK"),
            QStringLiteral("EXIT"),      QStringLiteral("CONTINUE"), QStringLiteral("PRAGMA"),
            QStringLiteral("FORALL"),    QStringLiteral("WITH")};
        // In range because parseStatements has just checked m_pos.
        const Token& first = m_tokens[m_pos];
        if (first.type != Token::Type::Word)
            unsupported(describe(m_pos));
        const QString& word = first.upper;
        PlsqlStatement statement;
        if (word == QLatin1String("COMMIT") || word == QLatin1String("ROLLBACK") ||
            word == QLatin1String("NULL")) {
            statement.kind = word == QLatin1String("COMMIT")     ? PlsqlStatement::Kind::Commit
                             : word == QLatin1String("ROLLBACK") ? PlsqlStatement::Kind::Rollback
                                                                 : PlsqlStatement::Kind::Null;
            ++m_pos;
            if (statement.kind != PlsqlStatement::Kind::Null && atWord(QStringLiteral("WORK")))
                ++m_pos;
            // Also refuses longer forms such as "ROLLBACK TO X;", where a word other than WORK
            // follows.
            if (!atSymbol(QStringLiteral(";")))
                unsupported(QStringLiteral("%1 seguido de %2").arg(word, describe(m_pos)));
            ++m_pos;
            return statement;
        }
        if (word == QLatin1String("INSERT") || word == QLatin1String("UPDATE") ||
            word == QLatin1String("DELETE")) {
            const int end = findStatementEnd();
            statement.kind = PlsqlStatement::Kind::Dml;
            // Runs up to, but not including, the ";". m_pos then moves behind it.
            statement.text = slice(m_pos, end);
            m_pos = end + 1;
            return statement;
        }
        if (word == QLatin1String("FOR"))
            return parseForLoop();
        if (unsupportedWords.contains(word))
            unsupported(describe(m_pos));
        return parseCall();
    }

    PlsqlStatement parseForLoop() {
        const int forToken = m_pos++;
        if (m_pos >= int(m_tokens.size()) || m_tokens[m_pos].type != Token::Type::Word)
            unsupported(QStringLiteral("FOR sem variável em %1").arg(describe(forToken)));
        PlsqlStatement statement;
        statement.kind = PlsqlStatement::Kind::ForLoop;
        statement.name = m_tokens[m_pos++].upper;
        expectWord(QStringLiteral("IN"));
        // Numeric ranges end here: in "FOR I IN 1..10" no "(" follows IN.
        if (!atSymbol(QStringLiteral("(")))
            unsupported(QStringLiteral("FOR … IN sem (SELECT …) em %1 (só cursores implícitos)")
                            .arg(describe(forToken)));
        const int open = m_pos;
        const int close = findClosingParenthesis(open);
        // m_pos is still on the "(", so offset 1 is the first word of the query.
        if (!(atWord(QStringLiteral("SELECT"), 1) || atWord(QStringLiteral("WITH"), 1)))
            unsupported(QStringLiteral("FOR … IN sem SELECT em %1").arg(describe(forToken)));
        // Sliced before this loop's scope is pushed: the cursor may refer to rows of outer loops,
        // but not to its own.
        statement.text = slice(open + 1, close);
        m_pos = close + 1;
        expectWord(QStringLiteral("LOOP"));
        // The parser and the executor recurse once per loop level.
        if (m_scopes.size() >= kMaxLoopDepth)
            unsupported(QStringLiteral("mais de %1 laços FOR aninhados em %2")
                            .arg(kMaxLoopDepth)
                            .arg(describe(forToken)));
        LoopScope scope{statement.name, {}};
        m_scopes.push_back(&scope);
        statement.body = parseStatements();
        m_scopes.pop_back();
        // Complete only now, since slices in the body, including those of nested loops, add to
        // scope.columns as they are parsed.
        statement.rowColumns = scope.columns;
        expectWord(QStringLiteral("END"));
        expectWord(QStringLiteral("LOOP"));
        expectSymbol(QStringLiteral(";"));
        return statement;
    }

    PlsqlStatement parseCall() {
        const int start = m_pos;
        QStringList parts{m_tokens[m_pos++].upper};
        // Takes a dot only together with a word after it, so PKG.PROC(1) gets the name "PKG.PROC"
        // and stops at the parenthesis.
        while (atSymbol(QStringLiteral(".")) && m_pos + 1 < int(m_tokens.size()) &&
               m_tokens[m_pos + 1].type == Token::Type::Word) {
            parts << m_tokens[m_pos + 1].upper;
            m_pos += 2;
        }
        PlsqlStatement statement;
        statement.kind = PlsqlStatement::Kind::Call;
        statement.name = parts.join(QLatin1Char('.'));
        if (atSymbol(QStringLiteral("("))) {
            const int close = findClosingParenthesis(m_pos);
            statement.text = slice(m_pos + 1, close).trimmed();
            m_pos = close + 1;
        }
        // Assignments are refused here: "X := 1;" reads X as a name and then meets ":=" instead of
        // ";".
        if (!atSymbol(QStringLiteral(";")))
            unsupported(QStringLiteral("%1 seguido de %2").arg(describe(start), describe(m_pos)));
        ++m_pos;
        return statement;
    }
};

} // namespace

// R and ID give "R__ID". The parser writes the name with a colon into the text and the runner adds
// it to the binds, so both must build it here or the values will not be found.
QString loopBindName(const QString& loopVariable, const QString& column) {
    return loopVariable + QStringLiteral("__") + column;
}

// The parser lives only for this expression, within the life of block; the statements returned own
// their strings.
std::vector<PlsqlStatement> parsePlsqlBlock(const QString& block) {
    return Parser(block).parseBlock();
}

// An exception from the target or from a missing column ends the run at once. Nothing here undoes
// the statements already executed; that is left to the caller.
void runPlsqlStatements(const std::vector<PlsqlStatement>& statements, const Binds& binds,
                        BlockTarget& target) {
    for (const PlsqlStatement& s : statements) {
        switch (s.kind) {
        case PlsqlStatement::Kind::Null:
            break;
        case PlsqlStatement::Kind::Commit:
            target.commitWork();
            break;
        case PlsqlStatement::Kind::Rollback:
            target.rollbackWork();
            break;
        case PlsqlStatement::Kind::Dml:
            target.executeDml(s.text, binds);
            break;
        case PlsqlStatement::Kind::Call: {
            std::vector<QVariant> args;
            if (!s.text.isEmpty()) {
                // Arguments are SQL expressions: one SELECT evaluates them all with the block's binds.
                QueryRows values = target.selectRows(
                    QStringLiteral("SELECT ") + s.text + QStringLiteral(" FROM DUAL"), binds);
                // Moving is fine because values is a local about to go. Without an argument list,
                // args stays empty and no query runs.
                if (!values.rows.empty())
                    args = std::move(values.rows.front());
            }
            target.callProcedure(s.name, args);
            break;
        }
        case PlsqlStatement::Kind::ForLoop: {
            // All rows are held before the body starts, so changes made by the body do not affect
            // which rows are visited.
            const QueryRows cursor = target.selectRows(s.text, binds);
            // Parallel to rowColumns: entry i is the cursor position of column i. It is resolved
            // once, before the first row, so an unknown column fails even if the query found no
            // rows.
            std::vector<int> columnIndex;
            for (const QString& column : s.rowColumns) {
                int found = -1;
                // Stops at the first match, so of two columns with the same name the left one is
                // used.
                for (int i = 0; i < int(cursor.columns.size()) && found < 0; ++i)
                    if (cursor.columns[i].compare(column, Qt::CaseInsensitive) == 0)
                        found = i;
                if (found < 0)
                    throw db::DatabaseError(
                        QStringLiteral("PLS-00302: component '%1' must be declared").arg(column));
                columnIndex.push_back(found);
            }
            for (const auto& row : cursor.rows) {
                // A fresh copy per row keeps binds of earlier rows from piling up, while nested
                // loops still receive those of the outer ones.
                Binds rowBinds = binds;
                for (int i = 0; i < int(s.rowColumns.size()); ++i)
                    rowBinds.emplace_back(loopBindName(s.name, s.rowColumns[i]), row[columnIndex[i]]);
                runPlsqlStatements(s.body, rowBinds, target);
            }
            break;
        }
        }
    }
}

} // namespace hostdb
