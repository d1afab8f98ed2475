// What the walk costs per MiB of bytes it does not recognise, measured here and now: the part
// of a call's deadline that grows with the file's size.
#ifndef VEXTOR_SOAK_WALK_COST_H
#define VEXTOR_SOAK_WALK_COST_H

#include <string>

#include "tools/soak/watched_detector.h"

namespace vextor::soak {

struct WalkCost {
    double oneMiBMs = 0;   // a package head and 1 MiB of random bytes
    double fourMiBMs = 0;  // the same with 4 MiB
    double MsPerMiB() const { return oneMiBMs > fourMiBMs / 4 ? oneMiBMs : fourMiBMs / 4; }
};

// Writes the two packages into `folder`, classifies each, deletes them. Zero costs: failed.
WalkCost MeasureWalkCost(WatchedDetector& detector, const std::wstring& folder);

}  // namespace vextor::soak

#endif
