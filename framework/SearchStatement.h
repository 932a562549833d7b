#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

namespace framework {

// How the word is compared with the column.
enum class LetterCase { Upper, Lower, Identical };

// The operators of the search panel, in the order the panel lists them (position 1 is "Iniciado").
const QStringList& searchOperators();

// Name in double quotes, embedded double quotes doubled.
QString quoteIdentifier(const QString& name);
// Text as an SQL string literal, embedded single quotes doubled.
QString stringLiteral(const QString& text);
// The word as an SQL number when it is one ("10", "-3", "2,5", "2.5"), otherwise empty.
QString numberLiteral(const QString& word);

// A company code written into a statement that ends with it: a whole number, no quotes or grouping.
// Empty while there is no company (a new record before its company is chosen), so such a statement
// fails visibly instead of listing another company's rows.
QString companyLiteral(const QVariant& company);

// The condition for an operator and a word, the word trimmed. The word is always data: a string
// literal with its quotes doubled, and in the LIKE forms its % and _ match themselves. When
// numericComparison is set and the word is a number, the comparison operators write it bare, so a
// numeric column compares as a number.
QString predicate(const QString& operador, const QString& word, bool numericComparison = false);

// The statement of a search: the caller's SELECT wrapped as an inline view, followed by the
// marker lines where the search condition and the sort are spliced in.
class SearchStatement {
public:
    static constexpr const char* kWhereMarker = "/* Clausula WHERE */";
    static constexpr const char* kOrderMarker = "/* Clausula ORDER BY */";

    // "SELECT * FROM (", sql, ")", the two markers, and the sort by orderField when given.
    void reset(const QString& sql, const QString& orderField = QString());
    // Replaces the search condition by one on column; the sort stays.
    void setCondition(const QString& column, const QString& operador, const QString& word,
                      LetterCase letterCase, bool numericColumn = false);
    // Replaces the sort by an ascending one on column; the search condition stays.
    void setOrder(const QString& column);

    const QStringList& lines() const { return m_lines; }
    QString text() const { return m_lines.join(u'\n'); }

private:
    QStringList m_lines;
};

} // namespace framework
