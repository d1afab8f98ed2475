// The counters are shared with the DLL's threads, the walker's included; the plan itself is
// written only while no call into the DLL is under way.
#include "tests/faults/fault_plan.h"

#include "foundation/win32.h"

namespace {

constexpr int kMaxFunctions = 128;
volatile LONG g_calls[kMaxFunctions];
volatile LONG g_fired;
volatile LONG g_stickyFired[kMaxFunctions];
Fault g_faults[2];
int g_marker = -1, g_counted = -1;
volatile LONG g_callsAtMarker = -1;

}  // namespace

const char* WayName(Way way) {
    switch (way) {
        case Way::Fail:
            return "fails";
        case Way::Short:
            return "short";
        case Way::Zero:
            return "zero bytes";
        case Way::Foreign:
            return "foreign message";
    }
    return "?";
}

void ArmFaults(const Fault& first, const Fault& second) {
    for (volatile LONG& calls : g_calls) InterlockedExchange(&calls, 0);
    InterlockedExchange(&g_fired, 0);
    for (volatile LONG& fired : g_stickyFired) InterlockedExchange(&fired, 0);
    InterlockedExchange(&g_callsAtMarker, -1);
    g_faults[0] = first;
    g_faults[1] = second;
    MemoryBarrier();
}

void DisarmFaults() { ArmFaults(Fault{}); }

long CallsOf(int function) { return g_calls[function]; }

long FaultsFired() { return g_fired; }

void SetCallMarker(int marker, int counted) {
    g_marker = marker;
    g_counted = counted;
}

long CallsAtMarker() { return g_callsAtMarker; }

bool StickyFaultFired(int function) {
    return function >= 0 && function < kMaxFunctions && g_stickyFired[function] != 0;
}

const Way* FaultFor(int function) {
    if (function < 0 || function >= kMaxFunctions) return nullptr;
    const long call = InterlockedIncrement(&g_calls[function]);
    if (function == g_marker && g_counted >= 0) {
        InterlockedCompareExchange(&g_callsAtMarker, g_calls[g_counted], -1);
    }
    for (const Fault& fault : g_faults) {
        if (fault.function != function) continue;
        if (call == fault.nth || (fault.sticky && call > fault.nth)) {
            InterlockedIncrement(&g_fired);
            if (fault.sticky) InterlockedExchange(&g_stickyFired[function], 1);
            return &fault.way;
        }
    }
    return nullptr;
}
