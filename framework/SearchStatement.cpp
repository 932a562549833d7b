/*
 * Builds the SQL text of a search. SearchStatement wraps the caller's SELECT as a subquery and
 * keeps it as a list of lines, with two marker lines showing where the condition and the sort
 * order go. reset() must come first; after that setCondition() and setOrder() each replace only
 * their own section, in whichever order they are called. The free functions quote names and values
 * and turn an operator and a word into the condition's right-hand side.
 */
#include "framework/SearchStatement.h"

namespace framework {

namespace {

const QString kContendo = QStringLiteral("Contendo");
const QString kIniciado = QStringLiteral("Iniciado");
const QString kFinalizado = QStringLiteral("Finalizado");

// The word stays one quoted literal; a % or _ the user typed is a wildcard, as users expect.
QString likeCondition(const QString& pattern) {
    return QStringLiteral("LIKE ") + stringLiteral(pattern);
}

// Searches from the end because the caller's SQL sits in an earlier line and could contain the
// same text. Returns -1 when no line matches.
int lastLineContaining(const QStringList& lines, const QString& text) {
    for (int i = int(lines.size()) - 1; i >= 0; --i)
        if (lines[i].contains(text))
            return i;
    return -1;
}

} // namespace

// Also the list of operators predicate() accepts: a symbol added here is copied into the SQL as it
// stands.
const QStringList& searchOperators() {
    static const QStringList ops{kIniciado,           kFinalizado,          kContendo,
                                 QStringLiteral("="), QStringLiteral("<"),  QStringLiteral("<="),
                                 QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>")};
    return ops;
}

QString quoteIdentifier(const QString& name) {
    QString inner = name;
    // Doubling an inner quote keeps the name one identifier: a"b becomes "a""b".
    inner.replace(u'"', QStringLiteral("\"\""));
    return u'"' + inner + u'"';
}

QString stringLiteral(const QString& text) {
    QString inner = text;
    inner.replace(u'\'', QStringLiteral("''"));
    return u'\'' + inner + u'\'';
}

QString numberLiteral(const QString& word) {
    // Digits, an optional sign and one decimal separator of either kind: nothing else reaches the text.
    const QString w = word.trimmed();
    int i = 0;
    if (i < w.size() && (w[i] == u'-' || w[i] == u'+'))
        ++i;
    int digits = 0;
    int separators = 0;
    QString out = w.left(i) == u"-" ? QStringLiteral("-") : QString();
    for (; i < w.size(); ++i) {
        const QChar c = w[i];
        if (c >= u'0' && c <= u'9') {
            ++digits;
            out += c;
        } else if ((c == u',' || c == u'.') && separators == 0 && digits > 0) {
            ++separators;
            out += u'.';
        } else {
            return {};
        }
    }
    if (digits == 0 || out.endsWith(u'.'))
        return {};
    return out;
}

// "Contendo" with " ana " gives LIKE '%ana%'; an empty word gives LIKE '%%'. Text operators ignore
// numericComparison.
QString predicate(const QString& operador, const QString& word, bool numericComparison) {
    const QString w = word.trimmed();
    if (operador == kContendo)
        return likeCondition(u'%' + w + u'%');
    if (operador == kIniciado)
        return likeCondition(w + u'%');
    if (operador == kFinalizado)
        return likeCondition(u'%' + w);
    // Only the panel's own operators reach the statement.
    const QString op = searchOperators().contains(operador) ? operador : QStringLiteral("=");
    if (numericComparison) {
        const QString number = numberLiteral(w);
        // A word that is no number falls through to the quoted form, so "abc" with "=" gives =
        // 'abc'.
        if (!number.isEmpty())
            return op + u' ' + number;
    }
    return op + u' ' + stringLiteral(w);
}

void SearchStatement::reset(const QString& sql, const QString& orderField) {
    // The caller's SQL is a single list entry even when it spans several lines, so the where
    // marker starts at index 3 and the order marker at 4. A blank orderField leaves out ORDER BY.
    m_lines = QStringList{QStringLiteral("SELECT * FROM ("), sql, QStringLiteral(")"),
                          QString::fromLatin1(kWhereMarker), QString::fromLatin1(kOrderMarker)};
    if (!orderField.trimmed().isEmpty())
        m_lines << QStringLiteral("ORDER BY ") + quoteIdentifier(orderField.trimmed());
}

void SearchStatement::setCondition(const QString& column, const QString& operador, const QString& word,
                                   LetterCase letterCase, bool numericColumn) {
    const QString where = QString::fromLatin1(kWhereMarker);
    const int w = lastLineContaining(m_lines, where);
    const int o = lastLineContaining(m_lines, QString::fromLatin1(kOrderMarker));
    // Before any reset there are no markers, and the statement stays unchanged.
    if (w < 0 || o < w)
        return;
    // Drops the where marker and any earlier condition, so a new search replaces the last one
    // instead of adding to it.
    m_lines.remove(w, o - w);

    QString expression;
    QString value;
    switch (letterCase) {
    case LetterCase::Upper:
        expression = QStringLiteral("UPPER(") + quoteIdentifier(column) + u')';
        // The word is converted here and the column in SQL, so both sides have the same case:
        // "Silva" is compared as 'SILVA'.
        value = word.toUpper();
        break;
    case LetterCase::Lower:
        expression = QStringLiteral("LOWER(") + quoteIdentifier(column) + u')';
        value = word.toLower();
        break;
    case LetterCase::Identical:
        expression = quoteIdentifier(column);
        value = word;
        break;
    }
    // Upper and lower make the column text, so only the bare column compares as a number.
    const bool numeric = numericColumn && letterCase == LetterCase::Identical;
    m_lines.insert(w, QStringLiteral("WHERE ") + expression + u' ' + predicate(operador, value, numeric));
    // Inserted second at the same index, so the marker lands above its condition and the next call
    // finds both.
    m_lines.insert(w, where);
}

void SearchStatement::setOrder(const QString& column) {
    const int o = lastLineContaining(m_lines, QString::fromLatin1(kOrderMarker));
    if (o < 0)
        return;
    // Everything from the order marker on goes, including the previous ORDER BY; the condition
    // above it stays.
    m_lines.remove(o, m_lines.size() - o);
    m_lines << QString::fromLatin1(kOrderMarker) << QStringLiteral("ORDER BY ") + quoteIdentifier(column);
}

// Null gives an empty string. Other values are rounded to a whole number, so 12.0 gives "12" and
// 12.5 gives "13"; text that is not numeric gives "0".
QString companyLiteral(const QVariant& company) {
    return company.isNull() ? QString() : QString::number(qRound64(company.toDouble()));
}

} // namespace framework
