/*
 * Walks a JSON text byte by byte to collect what a parsed document no longer shows: repeated keys,
 * raw control characters and numbers as they were typed. A scanner object descends recursively
 * through objects and arrays, sharing one read position, and gathers its findings in a single
 * result that is moved out at the end. The text must already have parsed without error, because
 * syntax is skipped over rather than checked. The quoting helper makes keys readable in the
 * messages and can be used on its own.
 */
#include "JsonText.h"

#include <string_view>

namespace parametros {

namespace {

// Tells which object is being read: the root, the named section directly inside it, or anything
// else. Numbers are recorded for the first two only.
enum class Place { Root, Section, Other };

// One pass over a JSON text already known to parse; follows its structure only as far as the checks
// need, so it trusts the syntax.
class Scanner {
public:
    Scanner(const QByteArray& data, const QString& section) : m_data(data), m_section(section) {}

    // Moves the result out, so a scanner serves for one run.
    JsonText run() {
        blanks();
        value(Place::Root, QString());
        return std::move(m_out);
    }

private:
    const QByteArray& m_data;
    const QString m_section;
    // Position and line start are byte offsets; the line number counts from 1.
    qsizetype m_pos = 0;
    int m_line = 1;
    qsizetype m_lineStart = 0;
    JsonText m_out;

    char peek() const { return m_pos < m_data.size() ? m_data[m_pos] : '\0'; }

    // The read position changes only here, which keeps the line number and line start right.
    void advance() {
        if (peek() == '\n') {
            ++m_line;
            m_lineStart = m_pos + 1;
        }
        ++m_pos;
    }

    void blanks() {
        while (peek() == ' ' || peek() == '\t' || peek() == '\r' || peek() == '\n')
            advance();
    }

    // Columns count characters, as an editor shows them.
    QString where(int line, qsizetype lineStart, qsizetype pos) const {
        // UTF-8 continuation bytes (10xxxxxx) are not counted: for the byte after a quote and a
        // two-byte é, the column is 3, not 4.
        int column = 1;
        for (qsizetype i = lineStart; i < pos; ++i)
            column += (uchar(m_data[i]) & 0xC0) != 0x80;
        return QStringLiteral("linha %1, coluna %2").arg(line).arg(column);
    }

    // `owner`: the key whose value holds the value; `place`: where an object found here sits.
    void value(Place place, const QString& owner) {
        switch (peek()) {
        case '{':
            object(place);
            break;
        case '[':
            array(owner);
            break;
        case '"':
            string(owner.isNull() ? QStringLiteral("em um texto")
                                  : QStringLiteral("no valor de %1").arg(quotedJson(owner)));
            break;
        default:
            token();
        }
    }

    void object(Place place) {
        advance(); // {
        // Holds the line of the first use of each key in this object, so the same key in a nested
        // object is no repetition.
        QHash<QString, int> firstLine;
        blanks();
        while (peek() != '}' && m_pos < m_data.size()) {
            const int line = m_line;
            const QString key = string(QStringLiteral("no nome de uma chave"));
            blanks();
            advance(); // :
            blanks();
            // The section counts only as a member of the root; an object with the same name deeper
            // down is Other.
            const Place inner = place == Place::Root && key == m_section ? Place::Section : Place::Other;
            const qsizetype start = m_pos;
            const bool number = peek() == '-' || (peek() >= '0' && peek() <= '9');
            value(inner, key);
            // The position now stands just past the number, so the slice is its exact text: 0.10
            // stays "0.10". A later number under the same key replaces the earlier one.
            if (number && place != Place::Other)
                (place == Place::Root ? m_out.rootNumbers : m_out.sectionNumbers)[key] =
                    QString::fromLatin1(m_data.mid(start, m_pos - start));
            if (const auto seen = firstLine.constFind(key); seen != firstLine.constEnd())
                m_out.problems << QStringLiteral("%1 %2 aparece mais de uma vez (linhas %3 e %4).")
                                      .arg(place == Place::Section ? QStringLiteral("A configuração")
                                                                   : QStringLiteral("A chave"),
                                           quotedJson(key))
                                      .arg(*seen)
                                      .arg(line);
            else
                firstLine.insert(key, line);
            blanks();
            if (peek() == ',') {
                advance();
                blanks();
            }
        }
        advance(); // }
    }

    void array(const QString& owner) {
        advance(); // [
        blanks();
        while (peek() != ']' && m_pos < m_data.size()) {
            // Elements keep the array's key as owner, so a problem in a string names that key;
            // objects inside an array are Other.
            value(Place::Other, owner);
            blanks();
            if (peek() == ',') {
                advance();
                blanks();
            }
        }
        advance(); // ]
    }

    void token() {
        // Numbers, true, false and null end before a delimiter, which is left for the caller to
        // read.
        static constexpr std::string_view delimiters(",}] \t\r\n");
        while (m_pos < m_data.size() && delimiters.find(peek()) == std::string_view::npos)
            advance();
    }

    // The string's text; a raw control character in it is a problem named by `context`.
    QString string(const QString& context) {
        advance(); // opening quote
        QString text;
        qsizetype run = m_pos;
        QString control;
        // Decodes the plain bytes since the last escape in one piece, so a multi-byte character is
        // not split.
        const auto flush = [&] { text += QString::fromUtf8(m_data.constData() + run, m_pos - run); };
        while (m_pos < m_data.size() && peek() != '"') {
            const uchar c = uchar(peek());
            // With a\nb, "a" is flushed, the escape adds a line break and a new run starts at "b".
            if (c == '\\') {
                flush();
                advance();
                text += escape();
                run = m_pos;
                continue;
            }
            // Only the first control character of a string is reported; a raw tab reads as U+0009.
            if (c < 0x20 && control.isEmpty())
                control = QStringLiteral("Caractere de controle U+%1 sem escape %2 (%3).")
                              .arg(QString::number(c, 16).toUpper().rightJustified(4, u'0'), context,
                                   where(m_line, m_lineStart, m_pos));
            advance();
        }
        flush();
        advance(); // closing quote
        if (!control.isEmpty())
            m_out.problems << control;
        return text;
    }

    QString escape() {
        const char c = peek();
        advance();
        switch (c) {
        case 'b':
            return QStringLiteral("\b");
        case 'f':
            return QStringLiteral("\f");
        case 'n':
            return QStringLiteral("\n");
        case 'r':
            return QStringLiteral("\r");
        case 't':
            return QStringLiteral("\t");
        case 'u': {
            const QByteArray hex = m_data.mid(m_pos, 4);
            for (int i = 0; i < 4; ++i)
                advance();
            return QString(QChar(char16_t(hex.toUShort(nullptr, 16))));
        }
        // An escaped quote, backslash or slash stands for itself.
        default:
            return QString(QLatin1Char(c));
        }
    }
};

bool needsEscape(QChar c) {
    // Of the space characters only the plain one stays as it is, so a no-break space is escaped.
    // Surrogates reach this test only when unpaired, since quotedJson() takes pairs first.
    return c.unicode() < 0x20 || (c.isSpace() && c != u' ') || !c.isPrint() || c.isSurrogate();
}

} // namespace

JsonText scanJsonText(const QByteArray& data, const QString& section) {
    return Scanner(data, section).run();
}

QString quotedJson(const QString& text) {
    QString out = QStringLiteral("\"");
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A pair that makes one character (an emoji) is printable as it is.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += c;
            out += text[++i];
        } else if (c == u'"' || c == u'\\') {
            out += u'\\';
            out += c;
        } else if (needsEscape(c)) {
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        } else {
            out += c;
        }
    }
    return out + u'"';
}

} // namespace parametros
