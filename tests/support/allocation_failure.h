// Failure injected into the test executable's own allocations: its replaced global operator new
// (every form) fails on request, as a full heap would make it fail, on every thread.
#ifndef VEXTOR_TESTS_SUPPORT_ALLOCATION_FAILURE_H
#define VEXTOR_TESTS_SUPPORT_ALLOCATION_FAILURE_H

// While one lives, the `nth` allocation from its construction on (1 is the next one; 0 is
// none) fails, and with `andAllAfter` every later one too. The throwing forms throw std::bad_alloc,
// the nothrow forms answer null.
class FailingAllocations {
public:
    explicit FailingAllocations(long nth, bool andAllAfter = false);
    ~FailingAllocations();
    FailingAllocations(const FailingAllocations&) = delete;
    FailingAllocations& operator=(const FailingAllocations&) = delete;

    // How many allocations were asked for so far, the failed ones included.
    long Allocations() const;
    long Failures() const;
};

// Counts without failing: how many allocations a piece of work makes.
class CountingAllocations {
public:
    CountingAllocations();
    ~CountingAllocations();
    CountingAllocations(const CountingAllocations&) = delete;
    CountingAllocations& operator=(const CountingAllocations&) = delete;

    long Allocations() const;
};

#endif
