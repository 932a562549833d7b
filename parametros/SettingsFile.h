#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <utility>
#include <vector>

namespace db {
class RecordSet;
}

namespace parametros {

// A company's sales parameters as a JSON file, to carry them to another company or database:
//   {"formato": "parametros-venda", "versao": 1, "empresa": N, "exportado_em": "2026-12-16T05:50:00Z",
//    "configuracoes": {"COLUMN": value, ...}}
// Every stored column by name and OBSERVACAO: numbers as JSON numbers, texts as strings, dates as
// "yyyy-MM-ddTHH:mm:ss", null as null. The web-service passwords are never written.
namespace settingsfile {
inline constexpr const char* kFormat = "parametros-venda";
inline constexpr int kVersion = 1;
// Larger files are refused unread: a settings file is a few tens of kilobytes.
inline constexpr qint64 kMaxBytes = 8 * 1024 * 1024;
} // namespace settingsfile

// The file's text for the current record of MainTable (its edit buffer while editing) and the
// observation text.
QByteArray settingsToJson(const db::RecordSet& mainTable, const QVariant& observacao,
                          const QDateTime& exportedAt = QDateTime::currentDateTimeUtc());

// A settings file read and checked against the columns of the record: nothing of it may be applied
// unless ok().
struct SettingsRead {
    QString error;              // no settings file of a version this program reads, or not strict JSON
    QStringList unknownColumns; // names no stored column has (in file order)
    QStringList refusals;       // "COLUMN: why the value does not fit"
    std::optional<qint64> sourceCompany;
    QDateTime exportedAt;
    // Values typed for their columns, in catalogue order; CODIGO_EMPRESA and OBSERVACAO left out.
    std::vector<std::pair<QString, QVariant>> values;
    std::optional<QVariant> observacao; // present when the file has OBSERVACAO

    bool ok() const { return error.isEmpty() && unknownColumns.isEmpty() && refusals.isEmpty(); }
    // Every problem as one text for a message box or standard error.
    QString problems() const;
    // Settings the file would change (OBSERVACAO counted).
    int count() const { return int(values.size()) + (observacao ? 1 : 0); }
};

SettingsRead settingsFromJson(const QByteArray& data);
// Reads the file: refused, naming it, when it is missing, not a regular file (a folder, device, FIFO,
// link loop), unreadable or too large. Keys an object repeats and raw control characters in strings
// refuse the file; numbers are named in messages as the file writes them, texts measured in characters
// as their columns count them.
SettingsRead readSettingsFile(const QString& path);
// Writes the file whole or not at all, never in place of something that is no regular file; false with
// the reason, naming the file, in `error`.
bool writeSettingsFile(const QString& path, const QByteArray& data, QString* error);

// Puts the values into MainTable, which must be in edit or insert state (the company stays), and
// re-reads the columns read beside each key that changed (its code, its description), so the save keys
// from the file's codes (CODIGO_SITUACAO for SITUACAO_CLIENTE_AUTO_BLOQUEIO, ...) and the validation
// reads what the file brought, not what the record showed before.
void applySettings(const SettingsRead& read, db::RecordSet& mainTable);

// The settings of the file that the record (MainTable's current row and the observation) holds
// otherwise, a rule having changed or cleared them; one line each, by caption and tab path:
// "Limite Troca (Parâmetros Gerais): o arquivo pedia 5, <keptAs> 0".
QStringList settingsNotKept(const SettingsRead& read, const db::RecordSet& mainTable,
                            const QVariant& observacao, const QString& keptAs);

} // namespace parametros
