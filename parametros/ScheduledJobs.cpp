#include "ScheduledJobs.h"

#include "ValidationContext.h"

namespace parametros {

void jobStageDueReminder(ValidationContext& ctx) {
    (void)ctx;
}

void jobStageOrderCancellation(ValidationContext& ctx) {
    (void)ctx;
}

void jobStageCreditJobs(ValidationContext& ctx) {
    (void)ctx;
}

} // namespace parametros
