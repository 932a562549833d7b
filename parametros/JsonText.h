#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

namespace parametros {

// What QJsonDocument does not tell about a JSON text it accepts: an object that repeats a key (it keeps
// the last silently), raw control characters inside strings (JSON forbids U+0000–U+001F unescaped),
// and each number as written (a double loses it: 0.1 would read back as 0.10000000000000001).
struct JsonText {
    QStringList problems; // repeated keys and raw control characters, each with where it is
    // The text of each number that is a member of the root object or of the object named `section`
    // inside it, by key.
    QHash<QString, QString> rootNumbers;
    QHash<QString, QString> sectionNumbers;
};

// Scans a text QJsonDocument has already parsed without error.
JsonText scanJsonText(const QByteArray& data, const QString& section);

// A key or text as it is written, in double quotes, with quotes, backslashes and every invisible
// character escaped: "UTILIZA_NFE " and "UTILIZA_NFE\u0000" do not read as UTILIZA_NFE.
QString quotedJson(const QString& text);

} // namespace parametros
