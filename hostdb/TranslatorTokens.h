#pragma once

#include <QList>
#include <QString>

namespace hostdb::translator {

enum class TokenKind {
    Space,      // blanks and line breaks
    Comment,    // /* … */ or -- … up to the line end
    Word,       // unquoted identifier or keyword
    QuotedName, // "…", quotes included
    Text,       // '…' literal, quotes included
    Number,
    Bind,          // :name or :1, colon included
    OuterJoinMark, // (+)
    Symbol         // punctuation and operators
};

struct Token {
    TokenKind kind;
    QString text;

    bool isSignificant() const { return kind != TokenKind::Space && kind != TokenKind::Comment; }
    bool isSymbol(QChar c) const { return kind == TokenKind::Symbol && text.size() == 1 && text[0] == c; }
    // Keyword comparison; `upperWord` must be upper case.
    bool isWord(QLatin1StringView upperWord) const {
        return kind == TokenKind::Word && text.compare(upperWord, Qt::CaseInsensitive) == 0;
    }
};

using Tokens = QList<Token>;

// Splits a statement into tokens in one pass. Unterminated literals, names and comments run to the end
// of the text (the database then reports them); nothing is lost: joining the texts gives the input back.
Tokens tokenize(const QString& sql);

QString joinTokens(const Tokens& tokens);

} // namespace hostdb::translator
