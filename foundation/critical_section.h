// A lock over the system's critical section (recursive for its owner, no time-out), and the
// scoped guard through which it is taken.
#ifndef VEXTOR_FOUNDATION_CRITICAL_SECTION_H
#define VEXTOR_FOUNDATION_CRITICAL_SECTION_H

#include "foundation/object.h"

namespace Nuvo {

class CriticalSection : public Object {
public:
    CriticalSection();
    ~CriticalSection() override;
    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;

    void Enter();
    void Leave();

private:
    CRITICAL_SECTION section_;
};

// Holds a CriticalSection from its construction to the end of its scope.
class CriticalSectionLock {
public:
    explicit CriticalSectionLock(CriticalSection& section) : section_(section) { section_.Enter(); }
    ~CriticalSectionLock() { section_.Leave(); }
    CriticalSectionLock(const CriticalSectionLock&) = delete;
    CriticalSectionLock& operator=(const CriticalSectionLock&) = delete;

private:
    CriticalSection& section_;
};

}  // namespace Nuvo

#endif
