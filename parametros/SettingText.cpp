/*
 * Turns catalogue columns and their stored values into the texts a person reads. settingCaption
 * and settingPath describe a column, and settingName joins the two for messages such as the one
 * about another user's changes. settingText renders a value by the column's form and falls back on
 * plainText, which goes by the type the value holds. describingColumn picks the column whose value
 * a caller can pass to settingText as the description.
 */
#include "SettingText.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>
#include <cmath>

namespace parametros {

QString settingCaption(const StoredColumn& column) {
    for (const QString& caption : column.captions)
        if (!caption.trimmed().isEmpty())
            return caption.trimmed();
    // The catalogue's remarks are for developers; a person finds such a setting by its column name.
    return column.name;
}

QString settingPath(const StoredColumn& column) {
    if (column.tab.isEmpty())
        return {};
    // Only the first usable group is added, and one the tab already ends with is skipped: tab
    // "Vendas › Pedidos" with groups "Pedidos" and "Prazos" gives "Vendas › Pedidos › Prazos".
    for (const QString& group : column.groups)
        if (!group.trimmed().isEmpty() && !column.tab.endsWith(group.trimmed()))
            return column.tab + QStringLiteral(" › ") + group.trimmed();
    return column.tab;
}

QString settingName(const QString& columnName) {
    const StoredColumn* column = ParametrosCatalog::instance().findStored(columnName.toUpper());
    // A name the catalogue doesn't know comes back as the caller wrote it, not in upper case.
    if (!column)
        return columnName;
    const QString path = settingPath(*column);
    return path.isEmpty() ? settingCaption(*column)
                          : QStringLiteral("%1 (%2)").arg(settingCaption(*column), path);
}

QString changedByOthersMessage(const db::RowChangedError& error, const QString& outcome) {
    if (error.rowMissing())
        return QStringLiteral("O registro de parâmetros foi excluído por outro usuário depois de lido. ") +
               outcome;
    QStringList names;
    for (const QString& column : error.columns())
        names << QStringLiteral("- ") + settingName(column);
    // Both texts go in through a single arg call, so a "%2" inside a setting's caption is not
    // taken for a placeholder.
    return QStringLiteral(
               "Outro usuário alterou estas configurações depois que o registro foi lido:\n%1\n\n%2")
        .arg(names.join(u'\n'), outcome);
}

const DerivedColumn* describingColumn(const QString& storedName) {
    const DerivedColumn* found = nullptr;
    for (const DerivedColumn& d : ParametrosCatalog::instance().derived()) {
        if (d.recordColumn.compare(storedName, Qt::CaseInsensitive) != 0)
            continue;
        // The first match is kept unless a Lookup or Account comes later: Hour then Lookup gives
        // the Lookup, Lookup then Company still gives the Lookup. Among several Lookup or Account
        // columns the last one wins.
        switch (d.kind) {
        case DerivedKind::Lookup:
        case DerivedKind::LookupOrText:
        case DerivedKind::Account:
        case DerivedKind::Hour:
        case DerivedKind::Company:
            // A code's own description comes before any other reading of it.
            if (!found || d.kind == DerivedKind::Lookup || d.kind == DerivedKind::Account)
                found = &d;
            break;
        default:
            break;
        }
    }
    return found;
}

namespace {

QString numberText(double d) {
    const QLocale locale;
    // The bound keeps the cast to qint64 in range; larger values, infinities and NaN fail the test
    // and are formatted as doubles below.
    if (std::abs(d) < 1e15 && d == std::floor(d))
        return locale.toString(qint64(d));
    // Six decimals are always written, so removing zeros stops at the decimal point at the latest
    // and never eats into the whole part: 12.5 goes from "12,500000" to "12,5", and 0.0000001 from
    // "0,000000" through "0," to "0".
    QString text = locale.toString(d, 'f', 6);
    // Trailing zeros say nothing about a stored value.
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(locale.decimalPoint()))
        text.chop(locale.decimalPoint().size());
    return text;
}

QString plainText(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return numberText(value.toDouble());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QLocale().toString(value.toLongLong());
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        // Midnight is read as a date without a time, so 1 May 2024 00:00 shows as "01/05/2024".
        if (dt.time() == QTime(0, 0))
            return dt.date().toString(QStringLiteral("dd/MM/yyyy"));
        return dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    default:
        return value.toString();
    }
}

// A stored number compared with a choice's text ("1" with 1.0).
bool sameStored(const QVariant& value, const QString& stored) {
    // Compares as numbers only when both sides parse as one, so a stored text "01" equals choice
    // "1"; otherwise the texts must be identical, case included.
    bool ok = false;
    const double n = stored.toDouble(&ok);
    if (ok && value.canConvert<double>()) {
        bool valueOk = false;
        const double v = value.toString().toDouble(&valueOk);
        if (valueOk)
            return v == n;
    }
    return value.toString() == stored;
}

} // namespace

QString settingText(const StoredColumn& column, const QVariant& value, const QVariant& description) {
    if (value.isNull() || !value.isValid())
        return {};
    // Comes after the null test, so a missing password reads as empty, and before the switch,
    // whose branches would print the value. The mask has a fixed length and doesn't show how long
    // the password is.
    if (isSecret(column.name))
        return QStringLiteral("********");
    switch (column.form) {
    case StoredForm::Flag:
        if (sameStored(value, QStringLiteral("1")))
            return QStringLiteral("Sim");
        if (sameStored(value, QStringLiteral("0")))
            return QStringLiteral("Não");
        // A flag holding something other than 1 or 0, such as 2, shows the stored value itself; a
        // choice missing from its list does the same.
        return plainText(value);
    case StoredForm::Choice:
        for (const ChoiceValue& choice : column.choices)
            if (sameStored(value, choice.value))
                return choice.caption;
        return plainText(value);
    case StoredForm::Time:
        if (value.typeId() == QMetaType::QDateTime)
            return value.toDateTime().toString(QStringLiteral("HH:mm"));
        return plainText(value);
    case StoredForm::Hour:
        // The hour's text ("08:30") says what the stored number means.
        if (!description.isNull() && !plainText(description).trimmed().isEmpty())
            return plainText(description).trimmed();
        return plainText(value);
    case StoredForm::Key: {
        const QString code = plainText(value);
        const QString text = description.isNull() ? QString() : plainText(description).trimmed();
        // A description that only repeats the code is dropped, so "12" with "12" reads "12" and
        // not "12 - 12".
        if (text.isEmpty() || text == code)
            return code;
        return code + QStringLiteral(" - ") + text;
    }
    default:
        return plainText(value);
    }
}

bool isSecret(const QString& columnName) {
    // settingText masks only the columns named here, so a new password column has to be added or
    // its value will be shown.
    static const QStringList secrets{QStringLiteral("SENHA_WS_VISILOG"), QStringLiteral("WEB_SERVICE_SENHA"),
                                     QStringLiteral("SENHA_SAFE_TRACE")};
    return secrets.contains(columnName, Qt::CaseInsensitive);
}

QString foldForSearch(const QString& text) {
    // Compatibility decomposition splits "ã" into "a" and a combining tilde, which the loop then
    // drops, and turns "º" into "o", so "Nº" folds to "no". Both the query and the searched text
    // must pass through here to match.
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        const auto category = c.category();
        if (category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
            category == QChar::Mark_Enclosing)
            continue;
        folded.append(c.toCaseFolded());
    }
    return folded;
}

} // namespace parametros
