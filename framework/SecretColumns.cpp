/*
 * Hangs a column test on a record set as a named child object, so that code holding only the
 * record set can later ask which columns to mask.
 */
#include "SecretColumns.h"

#include "db/RecordSet.h"

namespace framework {

namespace {

const QString kMarkName = QStringLiteral("pv_secretColumns");

// Owned by the record set it marks, so it lives exactly as long.
class SecretMark final : public QObject {
public:
    SecretMark(std::function<bool(const QString&)> isSecret, QObject* parent)
        : QObject(parent), test(std::move(isSecret)) {
        setObjectName(kMarkName);
    }
    std::function<bool(const QString&)> test;
};

// SecretMark declares no Q_OBJECT, so the child is looked up by name as a plain QObject and then
// narrowed with dynamic_cast. Null means the set was never marked.
SecretMark* markOf(const db::RecordSet& records) {
    return dynamic_cast<SecretMark*>(records.findChild<QObject*>(kMarkName, Qt::FindDirectChildrenOnly));
}

} // namespace

void markSecretColumns(db::RecordSet& records, std::function<bool(const QString& column)> isSecret) {
    if (SecretMark* mark = markOf(records))
        mark->test = std::move(isSecret);
    else
        new SecretMark(std::move(isSecret), &records);
}

// A closed set gives an empty vector and an unmarked one all false, so for an open set every
// column below fieldCount() is a valid index.
std::vector<bool> secretColumns(const db::RecordSet& records) {
    const int columns = records.isOpen() ? records.fieldCount() : 0;
    std::vector<bool> secret(std::size_t(columns), false);
    const SecretMark* mark = markOf(records);
    if (!mark || !mark->test)
        return secret;
    for (int c = 0; c < columns; ++c)
        secret[std::size_t(c)] = mark->test(records.field(c).name);
    return secret;
}

QString maskedSecret() {
    return QStringLiteral("********");
}

} // namespace framework
