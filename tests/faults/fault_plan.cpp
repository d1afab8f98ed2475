// The counters are shared with the DLL's threads, the walker's included; the plan itself is
// written only while no call into the DLL is under way.
#include "tests/faults/fault_plan.h"

#include "foundation/win32.h"

namespace {

constexpr int kMaxFunctions = 128;
volatile LONG g_calls[kMaxFunctions];
volatile LONG g_fired;
Fault g_faults[2];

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
    g_faults[0] = first;
    g_faults[1] = second;
    MemoryBarrier();
}

void DisarmFaults() { ArmFaults(Fault{}); }

long CallsOf(int function) { return g_calls[function]; }

long FaultsFired() { return g_fired; }

const Way* FaultFor(int function) {
    if (function < 0 || function >= kMaxFunctions) return nullptr;
    const long call = InterlockedIncrement(&g_calls[function]);
    for (const Fault& fault : g_faults) {
        if (fault.function != function) continue;
        if (call == fault.nth || (fault.sticky && call > fault.nth)) {
            InterlockedIncrement(&g_fired);
            return &fault.way;
        }
    }
    return nullptr;
}
