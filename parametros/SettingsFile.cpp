/*
 * Turns the parameters record into JSON text and a settings file back into typed values for the
 * record. Import runs in separate phases: settingsFromJson collects values and problems in a
 * SettingsRead without touching the record, applySettings writes them into the edit buffer, and
 * settingsNotKept compares the file with what the record finally holds. The catalogue of stored
 * columns drives both directions, and the declared Oracle type decides how a value is written and
 * what is accepted back. A fault in the file as a whole ends the reading at once, while faults in
 * single columns are gathered so that one message can name them together.
 */
#include "SettingsFile.h"

#include "JsonText.h"
#include "ParametrosCatalog.h"
#include "SettingText.h"
#include "SettingsComparison.h"
#include "Validation.h"
#include "db/Query.h"
#include "db/RecordSet.h"
#include "db/Values.h"
#include "host/Files.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <variant>

namespace parametros {

namespace {

// Written to the file like the other stored columns, but dropped on import so that the target
// record keeps its own company.
const QString kCompany = QStringLiteral("CODIGO_EMPRESA");
// No zone suffix: an Oracle DATE has none, and fromJson likewise keeps only the clock time it
// reads.
const QString kDateFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss");

// A column's Oracle type as the file checks values against it.
struct ColumnType {
    // Other stays when typeOf does not recognise the declaration; fromJson then accepts nothing
    // but null for the column.
    enum Kind { Number, Text, Date, Other } kind = Other;
    int precision = 0; // 0: NUMBER without a precision
    // Digits after the point. It is 0 both for NUMBER(5) and for a bare NUMBER, so precision has
    // to be tested to tell the two apart.
    int scale = 0;
    int length = 0; // VARCHAR2 characters; 0: no limit (CLOB)
};

// Reads the catalogue's declaration text: "number(10, 2)" becomes "NUMBER(10,2)" and gives
// precision 10 and scale 2, and "VARCHAR2(40)" gives length 40. The patterns are anchored at both
// ends, so a form they do not spell out, such as "VARCHAR2(40 CHAR)", ends as Other.
ColumnType typeOf(const StoredColumn& column) {
    static const QRegularExpression number(QStringLiteral(R"(^NUMBER(?:\((\d+)(?:,(\d+))?\))?$)"));
    static const QRegularExpression varchar(QStringLiteral(R"(^VARCHAR2\((\d+)\)$)"));
    const QString declared = column.oracleType.trimmed().toUpper().remove(u' ');
    ColumnType t;
    if (const auto m = number.match(declared); m.hasMatch()) {
        t.kind = ColumnType::Number;
        // A group that took no part in the match is captured as an empty text, which toInt turns
        // into 0; that is how a bare NUMBER gets precision 0 and NUMBER(5) gets scale 0.
        t.precision = m.captured(1).toInt();
        t.scale = m.captured(2).toInt();
    } else if (const auto v = varchar.match(declared); v.hasMatch()) {
        t.kind = ColumnType::Text;
        t.length = v.captured(1).toInt();
    } else if (declared == u"CLOB") {
        t.kind = ColumnType::Text;
    } else if (declared == u"DATE") {
        t.kind = ColumnType::Date;
    }
    return t;
}

// The writing counterpart of fromJson: what it produces for a well-formed value has to pass the
// checks there, or an exported file could not be imported again.
QJsonValue toJson(const StoredColumn& column, const QVariant& value) {
    // Null is settled before the type is looked at, because readNumber reads null as 0 and an
    // unset number would be exported as a real zero.
    if (value.isNull())
        return QJsonValue::Null;
    const ColumnType t = typeOf(column);
    switch (t.kind) {
    case ColumnType::Number: {
        const auto n = readNumber(value);
        if (!n)
            return value.toString(); // not a number as stored: kept as it is, the reader refuses it
        // Whole-number columns are written as JSON integers while the value stays under 9.0e15,
        // just below 2^53, the range in which a double holds integers exactly. Larger ones, and
        // columns with decimals or no precision, go out as doubles.
        if (t.precision > 0 && t.scale == 0 && std::abs(*n) < 9.0e15)
            return QJsonValue(qint64(std::llround(*n)));
        return QJsonValue(*n);
    }
    case ColumnType::Date:
        return value.toDateTime().toString(kDateFormat);
    default:
        return value.toString();
    }
}

// A value as the file writes it: a number by its text in the file when there is one.
QString describe(const QJsonValue& v, const QString& written = {}) {
    switch (v.type()) {
    case QJsonValue::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double:
        // The text from the file is preferred because the parsed double has lost its spelling:
        // 1.50 would otherwise be reported as 1.5, which a person could not find by searching the
        // file.
        return !written.isEmpty() ? written
                                  : QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QJsonValue::String:
        // Cut to 40 UTF-16 units, so that a long text in the wrong column does not fill the
        // message box.
        return quotedJson(v.toString().left(40));
    case QJsonValue::Array:
        return QStringLiteral("uma lista");
    case QJsonValue::Object:
        return QStringLiteral("um objeto");
    default:
        return QStringLiteral("null");
    }
}

// Characters as the database counts a VARCHAR2's: code points, so an emoji is one, not two.
qsizetype characters(const QString& s) {
    return s.toUcs4().size();
}

// The value typed for the column, or the reason it does not fit; `written` is a number's text.
std::variant<QVariant, QString> fromJson(const StoredColumn& column, const QJsonValue& v,
                                         const QString& written) {
    // Null is accepted for a column of whatever type, even one whose type is not recognised, and
    // comes back as an invalid QVariant.
    if (v.isNull())
        return QVariant();
    const ColumnType t = typeOf(column);
    const QString declared = column.oracleType;
    switch (t.kind) {
    case ColumnType::Number: {
        if (!v.isDouble())
            return QStringLiteral("%1 não é um número (coluna %2)").arg(describe(v, written), declared);
        const double d = v.toDouble();
        if (!std::isfinite(d))
            return QStringLiteral("número inválido (coluna %1)").arg(declared);
        // A bare NUMBER declares no limits, so neither the decimals nor the size is checked.
        if (t.precision == 0)
            return QVariant(d);
        // Both limits are checked on the value shifted by the scale. For NUMBER(5,2), 12.34
        // becomes 1234 and passes, while 12.345 becomes 1234.5, half a unit away from a whole
        // number, and is refused.
        const double scaled = d * std::pow(10.0, t.scale);
        const double whole = std::round(scaled);
        // The tolerance absorbs binary fractions: 0.29 times 100 gives 28.999999999999996, which
        // must still count as 29. It grows with the value, as the rounding error of a double does.
        if (std::abs(scaled - whole) > 1e-6 * std::max(1.0, std::abs(scaled)))
            return QStringLiteral("%1 tem mais casas decimais que %2").arg(describe(v, written), declared);
        // Precision counts all digits, decimals included: NUMBER(5,2) accepts 999.99, shifted to
        // 99999, and refuses 1000, shifted to 100000.
        if (std::abs(whole) >= std::pow(10.0, t.precision))
            return QStringLiteral("%1 não cabe em %2").arg(describe(v, written), declared);
        if (t.scale == 0)
            return QVariant(qint64(whole));
        return QVariant(d);
    }
    case ColumnType::Text: {
        if (!v.isString())
            return QStringLiteral("%1 não é um texto (coluna %2)").arg(describe(v, written), declared);
        const QString s = v.toString();
        if (t.length > 0 && characters(s) > t.length)
            return QStringLiteral("texto de %1 caracteres excede %2").arg(characters(s)).arg(declared);
        return QVariant(s);
    }
    case ColumnType::Date: {
        if (!v.isString())
            return QStringLiteral("%1 não é uma data (coluna DATE, \"aaaa-mm-ddThh:mm:ss\")")
                .arg(describe(v, written));
        const QString s = v.toString().trimmed();
        QDateTime dt;
        // Ten characters is a date alone, such as 2026-12-16, and stands for midnight of that day;
        // other lengths must parse as a full ISO date and time.
        if (s.size() == 10)
            dt = QDateTime(QDate::fromString(s, Qt::ISODate), QTime(0, 0));
        else
            dt = QDateTime::fromString(s, Qt::ISODate);
        if (!dt.isValid())
            return QStringLiteral("%1 não é uma data (coluna DATE, \"aaaa-mm-ddThh:mm:ss\")")
                .arg(describe(v));
        // A DATE keeps the wall-clock time as written, whatever zone the text names.
        return QVariant(
            QDateTime(dt.date(), QTime(dt.time().hour(), dt.time().minute(), dt.time().second())));
    }
    case ColumnType::Other:
        break;
    }
    return QStringLiteral("tipo de coluna %1 não importável").arg(declared);
}

// Where a person finds the setting on the screen, after the file's own name for it; nothing when no
// control shows it.
QString shownAs(const StoredColumn& column) {
    const QString path = settingPath(column);
    if (path.isEmpty())
        return {};
    return QStringLiteral(" (\"%1\" em %2)").arg(settingCaption(column), path);
}

} // namespace

// Builds the file's text without touching the record. The observation comes as an argument because
// it is not read from mainTable. QJsonObject sorts its keys, so the catalogue's order is lost in
// the file and settingsFromJson has to restore it.
QByteArray settingsToJson(const db::RecordSet& mainTable, const QVariant& observacao,
                          const QDateTime& exportedAt) {
    const ParametrosCatalog& catalog = ParametrosCatalog::instance();
    QJsonObject values;
    for (const StoredColumn& column : catalog.stored()) {
        // A secret's key is left out altogether rather than written as null: an absent key leaves
        // the target's value alone on import, whereas a null would erase it.
        if (isSecret(column.name))
            continue;
        values.insert(column.name, toJson(column, mainTable.value(column.name)));
    }
    values.insert(catalog.observacao().name, toJson(catalog.observacao(), observacao));
    QJsonObject root;
    root.insert(QStringLiteral("formato"), QString::fromLatin1(settingsfile::kFormat));
    root.insert(QStringLiteral("versao"), settingsfile::kVersion);
    const auto company = readNumber(mainTable.value(kCompany));
    root.insert(QStringLiteral("empresa"),
                company ? QJsonValue(qint64(std::llround(*company))) : QJsonValue());
    root.insert(QStringLiteral("exportado_em"), exportedAt.toUTC().toString(Qt::ISODate));
    root.insert(QStringLiteral("configuracoes"), values);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// When error is set the two lists are normally empty, because settingsFromJson returns before it
// looks at the columns; otherwise both lists may appear in the same message.
QString SettingsRead::problems() const {
    QStringList lines;
    if (!error.isEmpty())
        lines << error;
    if (!unknownColumns.isEmpty()) {
        QStringList names;
        for (const QString& name : unknownColumns)
            names << quotedJson(name);
        lines << QStringLiteral("Configurações desconhecidas no arquivo: ") +
                     names.join(QStringLiteral(", "));
    }
    if (!refusals.isEmpty())
        lines << QStringLiteral("Valores que não cabem na coluna:\n  ") +
                     refusals.join(QStringLiteral("\n  "));
    return lines.join(u'\n');
}

// The checks go from the outside in: syntax, raw text, format name, version, section, then the
// columns. Each relies on the one before; a file of another format is thus reported as such and
// not as a long list of unknown columns.
SettingsRead settingsFromJson(const QByteArray& data) {
    SettingsRead read;
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(data, &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isObject()) {
        read.error =
            parseError.error != QJsonParseError::NoError
                ? QStringLiteral("O arquivo não é um JSON válido (%1, posição %2).")
                      .arg(parseError.errorString())
                      .arg(parseError.offset)
                : QStringLiteral("O arquivo não é um arquivo de configurações (esperado um objeto JSON).");
        return read;
    }
    const QString section = QStringLiteral("configuracoes");
    // The raw bytes are scanned besides being parsed, because the parsed document no longer shows
    // repeated keys or how a number was spelled. The number texts found here are handed to
    // fromJson and describe for their messages.
    const JsonText text = scanJsonText(data, section);
    if (!text.problems.isEmpty()) {
        read.error = text.problems.join(u'\n');
        return read;
    }
    const QJsonObject root = doc.object();
    const QString format = root.value(QStringLiteral("formato")).toString();
    if (format != QLatin1String(settingsfile::kFormat)) {
        read.error = QStringLiteral("Formato de arquivo não reconhecido: esperado \"formato\": \"%1\".")
                         .arg(QLatin1String(settingsfile::kFormat));
        return read;
    }
    const QJsonValue version = root.value(QStringLiteral("versao"));
    // Compared as a double, so 1.0 is taken as version 1 while 1.5 is refused instead of being cut
    // down to 1.
    if (!version.isDouble() || version.toDouble() != settingsfile::kVersion) {
        read.error =
            QStringLiteral("Versão %1 do arquivo não suportada: esta versão do programa lê a versão %2.")
                .arg(describe(version, text.rootNumbers.value(QStringLiteral("versao"))))
                .arg(settingsfile::kVersion);
        return read;
    }
    const QJsonValue settings = root.value(section);
    if (!settings.isObject()) {
        read.error = QStringLiteral("O arquivo não tem o objeto \"configuracoes\".");
        return read;
    }
    // Information about the origin only: a missing or non-numeric company leaves sourceCompany
    // empty and does not refuse the file.
    if (const QJsonValue company = root.value(QStringLiteral("empresa")); company.isDouble())
        read.sourceCompany = qint64(company.toDouble());
    // A missing or malformed timestamp gives an invalid QDateTime and is likewise no reason to
    // refuse the file.
    read.exportedAt =
        QDateTime::fromString(root.value(QStringLiteral("exportado_em")).toString(), Qt::ISODate);

    const ParametrosCatalog& catalog = ParametrosCatalog::instance();
    const QJsonObject values = settings.toObject();
    std::vector<std::pair<std::size_t, std::pair<QString, QVariant>>> ordered;
    for (auto it = values.begin(); it != values.end(); ++it) {
        const QString name = it.key();
        // Names are taken exactly as the catalogue spells them: nothing is guessed.
        const StoredColumn* column = catalog.findStored(name);
        // The second test covers a lookup that finds a column under another spelling: a name
        // differing only in case is reported as unknown.
        if (!column || column->name != name) {
            read.unknownColumns << name;
            continue;
        }
        // Runs for CODIGO_EMPRESA too, so a company code that does not fit its column refuses the
        // file even though the value itself is dropped further down.
        auto typed = fromJson(*column, it.value(), text.sectionNumbers.value(name));
        if (const QString* why = std::get_if<QString>(&typed)) {
            read.refusals << name + QStringLiteral(": ") + *why + shownAs(*column);
            continue;
        }
        QVariant value = std::get<QVariant>(std::move(typed));
        // Must come before the index is computed below: the observation's column is a separate
        // catalogue entry, and its distance from the start of stored() would mean nothing.
        if (column == &catalog.observacao()) {
            // The optional is filled even when the value is null. An empty optional means the file
            // does not mention the observation; one holding null means the file asks for it to be
            // empty.
            read.observacao = value;
            continue;
        }
        // The company is the one the file is imported into.
        if (name == kCompany)
            continue;
        // The pointer's distance from the start of stored() is the column's place in the
        // catalogue. This needs findStored to return elements of that same contiguous array.
        ordered.push_back({std::size_t(column - catalog.stored().data()), {name, std::move(value)}});
    }
    std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [index, value] : ordered)
        read.values.push_back(std::move(value));
    return read;
}

SettingsRead readSettingsFile(const QString& path) {
    QFile file(path);
    const QFileInfo info(path);
    SettingsRead read;
    // Checked before opening: a FIFO would block the open, a device never end.
    if (const QString why = host::readRefusal(path); !why.isEmpty()) {
        read.error = why;
        return read;
    }
    // Tested on the size before the file is opened, so an oversized file is never loaded into
    // memory.
    if (info.size() > settingsfile::kMaxBytes) {
        read.error = QStringLiteral("Arquivo %1 grande demais para um arquivo de configurações (%2 bytes).")
                         .arg(path)
                         .arg(info.size());
        return read;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        read.error = QStringLiteral("Não foi possível ler %1: %2").arg(path, file.errorString());
        return read;
    }
    return settingsFromJson(file.readAll());
}

// Turns the FileError exception into a return value; other exceptions pass through. The error
// pointer may be null when the caller does not want the reason.
bool writeSettingsFile(const QString& path, const QByteArray& data, QString* error) {
    try {
        host::writeWholeFile(path, data);
    } catch (const host::FileError& e) {
        if (error)
            *error = e.message();
        return false;
    }
    return true;
}

// Works in two passes. All values are written first and only then are the columns beside the keys
// read again, so each lookup uses the key the record ends up with. The caller must have checked
// read.ok().
void applySettings(const SettingsRead& read, db::RecordSet& mainTable) {
    QStringList changed;
    for (const auto& [name, value] : read.values) {
        const QVariant before = mainTable.value(name);
        mainTable.setValue(name, value);
        // The null test is separate because a null and an empty value may give the same text; such
        // a change must still refresh the columns beside the key.
        if (db::valueToText(before) != db::valueToText(value) || before.isNull() != value.isNull())
            changed << name;
    }
    // What the record reads beside a key (its code, its description) follows the file's key, as a new
    // read of the row would show it: the save keys some columns from the codes shown (CODIGO_SITUACAO
    // for SITUACAO_CLIENTE_AUTO_BLOQUEIO) and the validation reads others.
    struct Group {
        // One group becomes one SELECT: the derived columns that share table, key and record
        // column, such as a code and its description, are read from the same row together.
        QString table, key, recordColumn;
        std::vector<const DerivedColumn*> columns;
    };
    std::vector<Group> groups;
    for (const DerivedColumn& d : ParametrosCatalog::instance().derived()) {
        if ((d.kind != DerivedKind::Lookup && d.kind != DerivedKind::LookupOrText) ||
            !changed.contains(d.recordColumn) || mainTable.fieldIndex(d.name) < 0)
            continue;
        auto it = std::find_if(groups.begin(), groups.end(), [&](const Group& g) {
            return g.table == d.sourceTable && g.key == d.sourceKey && g.recordColumn == d.recordColumn;
        });
        if (it == groups.end())
            it = groups.insert(groups.end(), Group{d.sourceTable, d.sourceKey, d.recordColumn, {}});
        it->columns.push_back(&d);
    }
    for (const Group& g : groups) {
        const QVariant key = mainTable.value(g.recordColumn);
        // Starts as nulls, which stay when the key is null or no row matches; the columns beside
        // the key are then cleared instead of keeping the former key's code and description.
        std::vector<QVariant> found(g.columns.size());
        if (!key.isNull()) {
            // Table and column names are the catalogue's; only the key is bound.
            QStringList columns;
            for (const DerivedColumn* d : g.columns)
                columns << d->sourceColumn;
            db::Query q(mainTable.connection());
            q.add(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                  g.table + QStringLiteral(" WHERE ") + g.key + QStringLiteral(" = :CHAVE"));
            q.setParam(QStringLiteral("CHAVE"), key);
            q.open();
            if (!q.isEmpty())
                for (std::size_t i = 0; i < found.size(); ++i)
                    found[i] = q.value(int(i));
        }
        for (std::size_t i = 0; i < found.size(); ++i) {
            const DerivedColumn* d = g.columns[i];
            // A LookupOrText column shows the catalogue's substitute text where the lookup gave
            // nothing, while a plain Lookup is left null.
            const bool fallback = d->kind == DerivedKind::LookupOrText && found[i].isNull();
            mainTable.setValue(d->name, fallback ? QVariant(d->extra) : found[i]);
        }
    }
}

namespace {

QString shownValue(const StoredColumn& column, const QVariant& value) {
    const QString text = settingText(column, value);
    return text.isEmpty() ? QStringLiteral("(vazio)") : text;
}

QString notKeptLine(const StoredColumn& column, const QVariant& asked, const QVariant& kept,
                    const QString& keptAs) {
    const QString path = settingPath(column);
    // All the texts go into a single arg call, which replaces the markers in one pass; a "%1"
    // inside a stored value is therefore left as it is.
    return QStringLiteral("%1%2: o arquivo pedia %3, %4 %5")
        .arg(settingCaption(column), path.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(path),
             shownValue(column, asked), keptAs, shownValue(column, kept));
}

} // namespace

// Meant for the time after the validation has had its say on the applied values; the comparison is
// by meaning, so 1 against 1.0 gives no line.
QStringList settingsNotKept(const SettingsRead& read, const db::RecordSet& mainTable,
                            const QVariant& observacao, const QString& keptAs) {
    const ParametrosCatalog& catalog = ParametrosCatalog::instance();
    QStringList lines;
    for (const auto& [name, asked] : read.values) {
        const QVariant kept = mainTable.value(name);
        // The lookup result is used without a null test: settingsFromJson only lets names found in
        // the catalogue into read.values, and a SettingsRead filled in some other way must keep to
        // that.
        if (!sameStoredValue(asked, kept))
            lines << notKeptLine(*catalog.findStored(name), asked, kept, keptAs);
    }
    // The observation is compared only when the file mentions it, following the optional set in
    // settingsFromJson.
    if (read.observacao && !sameStoredValue(*read.observacao, observacao))
        lines << notKeptLine(catalog.observacao(), *read.observacao, observacao, keptAs);
    return lines;
}

} // namespace parametros
