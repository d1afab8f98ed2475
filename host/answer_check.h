// What --why adds to a classification: the component's decision made once more, with a trace,
// after the DLL's answer, and a failure when the two come to different codes.
#ifndef VEXTOR_HOST_ANSWER_CHECK_H
#define VEXTOR_HOST_ANSWER_CHECK_H

#include "host/record_format.h"
#include "host/scan_outcome.h"
#include "host/scan_target.h"

namespace vextor::scan {

// `outcome` holds the component's answer for `target`; it gets the account, and when the
// account disagrees with an answer that stood, a message and a failure, its record kept.
void CheckAnswer(const RecordForm& form, const ScanTarget& target, ScanOutcome* outcome);

}  // namespace vextor::scan

#endif
