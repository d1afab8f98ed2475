// Counts what the test executable's own code asks of the system while a meter runs: the
// CreateFileW and _wfsopen calls (opens attempted) and the sizes of the malloc, calloc and
// realloc requests (operator new comes down to malloc). The imports of the executable are redirected through
// counters once, at the first meter; calls still reach the real functions. Code inside other
// modules (vextor.dll, the system's DLLs) is not seen.
#ifndef VEXTOR_TESTS_SUPPORT_CALL_METER_H
#define VEXTOR_TESTS_SUPPORT_CALL_METER_H

#include <cstddef>

class CallMeter {
public:
    CallMeter();  // starts counting from zero
    ~CallMeter();
    CallMeter(const CallMeter&) = delete;
    CallMeter& operator=(const CallMeter&) = delete;

    void Stop();
    unsigned Opens() const;
    unsigned Blocks() const;
    std::size_t LargestBlock() const;
};

#endif
