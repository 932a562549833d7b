#pragma once

#include "ParametrosCatalog.h"
#include "db/DatabaseError.h"

#include <QString>
#include <QVariant>

namespace parametros {

// How a setting reads for a person, wherever settings are listed outside their own controls
// (search results, history, comparisons, exported files).

// The caption a person knows the setting by: its control's caption, else the column's name.
QString settingCaption(const StoredColumn& column);
// "Tab › Inner tab › Group" where the setting is shown; empty for a setting no control shows.
QString settingPath(const StoredColumn& column);

// The derived column the record reads beside a stored one to name its value (a key's description,
// an hour's text); null when there is none.
const DerivedColumn* describingColumn(const QString& storedName);

// A stored value as a person reads it: "Sim"/"Não" for a flag, a choice by its caption, a key with
// its description ("12 - Almoxarifado Central"), dates and numbers in the user's locale. Null reads
// as an empty text.
QString settingText(const StoredColumn& column, const QVariant& value, const QVariant& description = {});

// Web-service passwords: never shown, exported, searched or recorded by value.
bool isSecret(const QString& columnName);

// A setting named for a person: "Caption (Tab › Group)", or the caption alone where no control shows it.
QString settingName(const QString& columnName);

// Why a save was refused because someone else changed the row since it was read, naming the settings.
// `outcome` says what was (not) stored.
QString changedByOthersMessage(const db::RowChangedError& error,
                               const QString& outcome = QStringLiteral("Nada foi gravado."));

// Text folded for searching: lower case, accents and other marks removed ("Comissão" → "comissao").
QString foldForSearch(const QString& text);

} // namespace parametros
