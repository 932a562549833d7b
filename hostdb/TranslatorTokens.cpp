/*
 * Cuts SQL text into tokens in one forward scan and joins tokens back into text. At each position
 * tokenize picks a kind from the current character and the one after it, finds where that token
 * ends, and appends the slice. The helpers named endOf… take a start index and return the index
 * just past the token, so the scan goes on from there with no gap or overlap.
 */
#include "TranslatorTokens.h"

namespace hostdb::translator {

namespace {

bool isNameStart(QChar c) {
    return c.isLetter() || c == u'_';
}
bool isNamePart(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}
bool isBlank(QChar c) {
    return c.isSpace();
}

// Index just past a literal opened at `from` by `quote`, a doubled quote standing for itself.
qsizetype endOfQuoted(const QString& s, qsizetype from, QChar quote) {
    qsizetype i = from + 1;
    while (i < s.size()) {
        if (s[i] == quote) {
            // A doubled quote is stepped over as a pair, or the literal would end too early: in
            // 'a''b' the quotes at 2 and 3 are skipped and the one at 5 closes it, so the result
            // is 6.
            if (i + 1 < s.size() && s[i + 1] == quote) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return s.size();
}

// Index just past "(+)" (blanks allowed inside) starting at `from`, or -1.
qsizetype endOfOuterJoinMark(const QString& s, qsizetype from) {
    qsizetype i = from + 1;
    while (i < s.size() && isBlank(s[i]))
        ++i;
    if (i >= s.size() || s[i] != u'+')
        return -1;
    ++i;
    while (i < s.size() && isBlank(s[i]))
        ++i;
    if (i >= s.size() || s[i] != u')')
        return -1;
    return i + 1;
}

qsizetype endOfNumber(const QString& s, qsizetype from) {
    qsizetype i = from;
    while (i < s.size() && s[i].isDigit())
        ++i;
    if (i < s.size() && s[i] == u'.') {
        ++i;
        while (i < s.size() && s[i].isDigit())
            ++i;
    }
    // An exponent counts only if a digit follows, after an optional sign. 12.5e-3 is one number,
    // while 1em stops after the 1 and leaves em to become a Word.
    if (i < s.size() && (s[i] == u'e' || s[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < s.size() && (s[j] == u'+' || s[j] == u'-'))
            ++j;
        if (j < s.size() && s[j].isDigit()) {
            while (j < s.size() && s[j].isDigit())
                ++j;
            i = j;
        }
    }
    return i;
}

} // namespace

Tokens tokenize(const QString& sql) {
    Tokens tokens;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    // Also moves i, so `end` must lie beyond i or the scan would never advance.
    auto push = [&](TokenKind kind, qsizetype end) {
        tokens.append(Token{kind, sql.mid(i, end - i)});
        i = end;
    };
    while (i < n) {
        const QChar c = sql[i];
        const QChar next = i + 1 < n ? sql[i + 1] : QChar();
        if (isBlank(c)) {
            qsizetype e = i + 1;
            while (e < n && isBlank(sql[e]))
                ++e;
            push(TokenKind::Space, e);
        } else if (c == u'/' && next == u'*') {
            // Searching from i + 2 keeps the star of the opener from also serving as the star of
            // the closer.
            const qsizetype close = sql.indexOf(QLatin1StringView("*/"), i + 2);
            push(TokenKind::Comment, close < 0 ? n : close + 2);
        } else if (c == u'-' && next == u'-') {
            // The line break stays out of the comment and starts the Space token that follows.
            const qsizetype eol = sql.indexOf(u'\n', i);
            push(TokenKind::Comment, eol < 0 ? n : eol);
        } else if (c == u'\'') {
            push(TokenKind::Text, endOfQuoted(sql, i, c));
        } else if (c == u'"') {
            push(TokenKind::QuotedName, endOfQuoted(sql, i, c));
        } else if (isNameStart(c)) {
            qsizetype e = i + 1;
            while (e < n && isNamePart(sql[e]))
                ++e;
            push(TokenKind::Word, e);
        } else if (c.isDigit() || (c == u'.' && next.isDigit())) {
            push(TokenKind::Number, endOfNumber(sql, i));
        } else if (c == u':' && (isNamePart(next))) {
            qsizetype e = i + 1;
            while (e < n && isNamePart(sql[e]))
                ++e;
            push(TokenKind::Bind, e);
        } else if (c == u'(' && endOfOuterJoinMark(sql, i) > 0) {
            // A bracket that does not open a complete mark, as in (+5), falls through and becomes
            // an ordinary Symbol.
            push(TokenKind::OuterJoinMark, endOfOuterJoinMark(sql, i));
        } else {
            // These operators must stay whole: isSymbol accepts one-character tokens only, so the
            // = inside <= cannot pass for a plain =. The := pair gets here because = is not a name
            // character and so starts no bind.
            static const QLatin1StringView pairs[] = {QLatin1StringView("||"), QLatin1StringView("<="),
                                                      QLatin1StringView(">="), QLatin1StringView("<>"),
                                                      QLatin1StringView("!="), QLatin1StringView("^="),
                                                      QLatin1StringView(":="), QLatin1StringView("=>")};
            qsizetype e = i + 1;
            for (const auto& p : pairs) {
                if (QStringView(sql).mid(i, 2) == p) {
                    e = i + 2;
                    break;
                }
            }
            push(TokenKind::Symbol, e);
        }
    }
    return tokens;
}

QString joinTokens(const Tokens& tokens) {
    qsizetype size = 0;
    for (const Token& t : tokens)
        size += t.text.size();
    QString out;
    out.reserve(size);
    for (const Token& t : tokens)
        out += t.text;
    return out;
}

} // namespace hostdb::translator
