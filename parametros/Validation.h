#pragma once

#include "ValidationContext.h"

#include <QStringList>
#include <QVariant>
#include <optional>

namespace parametros {

// The validation before a parameters record is stored (before-post of MainTable): every stage in its
// fixed order. A failing step shows its message, focuses its control and ends the save with a silent
// abort; nothing of a later step runs. Values earlier steps wrote stay in the record.
void MainTableBeforePost(ValidationContext& ctx);

// The derived code columns (shown instead of a stored key) from which the validation writes the
// stored key when the record is saved: a control for one of them edits the code, not the key.
const QStringList& codesKeyedOnSave();

// The stages this module runs itself (the job stages live with the scheduled jobs).
void validationStageGeneral(ValidationContext& ctx);   // steps 1–22: general, invoicing, accounts, prices
void validationStageRegisters(ValidationContext& ctx); // steps 23–38: stock, expenses, entities
void validationStageSafeTrace(ValidationContext& ctx); // step 44
void validationStageFinal(ValidationContext& ctx);     // steps 55–69

// The ERP is configured for billing method M.
bool Fn_CalculoFaturamentoMetodoM(db::Connection& connection);

// A value read as a number the way the steps read columns: null and blank read as 0; a text that is
// not a number gives no value (and so never passes a step).
std::optional<double> readNumber(const QVariant& value);

} // namespace parametros
