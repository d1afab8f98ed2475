// One file through the component, and what the user is told about it.
#ifndef VEXTOR_HOST_CLASSIFY_TARGET_H
#define VEXTOR_HOST_CLASSIFY_TARGET_H

#include "host/record_format.h"
#include "host/scan_outcome.h"
#include "host/scan_target.h"
#include "vextor/vextor.h"

namespace vextor::scan {

// Never silent: where the component's 0 means that the file could not be opened, the outcome
// says why instead of giving a record.
ScanOutcome ClassifyTarget(IVextor* detector, const ScanTarget& target, const RecordForm& form);

}  // namespace vextor::scan

#endif
