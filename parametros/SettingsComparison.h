#pragma once

#include "ParametrosCatalog.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

namespace db {
class Connection;
}

namespace parametros {

// Heading of the settings no control of the editor shows.
QString noTabHeading();

// One setting of two companies side by side. A secret's texts are masked like everywhere else;
// whether it differs is still told.
struct ComparedSetting {
    QString path;    // where the editor shows it ("Pedido › Cancelamento Pedido"), or noTabHeading()
    QString caption; // what a person calls it
    QString column;  // the stored column
    QString textA;
    QString textB;
    bool differs = false;
};

// Whether two stored values of a column hold the same setting: numbers by value (1 and 1.0 are the
// same), dates by instant, texts as written with a null text the same as an empty one; a null number
// is not 0.
bool sameStoredValue(const QVariant& a, const QVariant& b);
// A value held as a number; null, or a text with nothing in it.
bool isNumberValue(const QVariant& v);
bool isBlankValue(const QVariant& v);

// The parameters of two companies compared setting by setting: every stored column of the record
// (the company code aside) and the observation, in the editor's order: headings in the order their
// tabs come in the editor, the settings no control shows last.
class SettingsComparison {
public:
    using ValueOf = std::function<QVariant(const QString& column)>;

    // Both rows read with one statement, as the list reads them (the session's permitted companies
    // only). Throws std::runtime_error when a company has no row the session may see.
    static SettingsComparison read(db::Connection& connection, int companyA, int companyB);
    // From values already read: each function gives a column's value by name, stored or derived.
    static SettingsComparison compare(const ValueOf& a, const ValueOf& b);

    // Every setting, grouped under its heading, the groups in the editor's order.
    const std::vector<ComparedSetting>& settings() const { return m_settings; }
    std::vector<ComparedSetting> differences() const;
    int differenceCount() const;

private:
    std::vector<ComparedSetting> m_settings;
};

} // namespace parametros
