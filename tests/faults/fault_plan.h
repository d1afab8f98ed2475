// The faults of one experiment: which imported function fails, at which of its calls, and
// how; and the calls counted on every thread while the plan holds.
#ifndef VEXTOR_TESTS_FAULTS_FAULT_PLAN_H
#define VEXTOR_TESTS_FAULTS_FAULT_PLAN_H

// How a call is made to fail: with its documented failure value and last error, by doing
// part of its work (a short read or write), by doing none and answering success (zero bytes
// read), or by handing over a message nobody in the process posted.
enum class Way { Fail, Short, Zero, Foreign };

const char* WayName(Way way);

struct Fault {
    int function = -1;    // an index into FaultyImports(); -1 is none
    long nth = 0;         // the call that fails, counted from 1
    bool sticky = false;  // and every later call
    Way way = Way::Fail;
};

// Sets the faults (the second may be none) and restarts every count.
void ArmFaults(const Fault& first, const Fault& second = Fault{});
void DisarmFaults();
long CallsOf(int function);
// Faults that fired since they were armed.
long FaultsFired();
// Keeps, at the first call of `marker` after the faults were armed, how many calls `counted`
// had had by then (-1 until then): where in a classification a call comes.
void SetCallMarker(int marker, int counted);
long CallsAtMarker();
// True once a sticky fault of `function` has fired: it fails every later call.
bool StickyFaultFired(int function);

// Called by a replacement at every call: counts it and answers how to fail it, or null.
const Way* FaultFor(int function);

#endif
