#pragma once

namespace parametros {

struct ValidationContext;

// Stages of the validation before saving that keep the host's job queue in step with the record.
// Each one either passes or shows its message, focuses the control and ends the save silently.
void jobStageDueReminder(ValidationContext& ctx);       // reminder of due titles
void jobStageOrderCancellation(ValidationContext& ctx); // cancellation of pending orders
void jobStageCreditJobs(ValidationContext& ctx);        // credit jobs and default blocking

} // namespace parametros
