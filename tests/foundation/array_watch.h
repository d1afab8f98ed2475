// Sees what happens to arrays at their release: the test executable replaces the array forms
// of operator new and delete, so a test can watch a block and read the bytes it held at the
// moment it was released, count its releases, audit every release, or make array allocations
// fail.
#ifndef VEXTOR_TESTS_FOUNDATION_ARRAY_WATCH_H
#define VEXTOR_TESTS_FOUNDATION_ARRAY_WATCH_H

#include <cstddef>
#include <vector>

class ArrayWatch {
public:
    // Watches `byteCount` bytes at `block` until the watch is destroyed.
    ArrayWatch(const void* block, std::size_t byteCount);
    ~ArrayWatch();
    ArrayWatch(const ArrayWatch&) = delete;
    ArrayWatch& operator=(const ArrayWatch&) = delete;

    int Releases() const;
    // The bytes as they were when the block was released the first time.
    std::vector<unsigned char> BytesAtRelease() const;
    bool AllZeroAtRelease() const;

private:
    int slot_;
};

// Counts the arrays released while it lives, and those of them that still held a byte other
// than zero.
class ReleaseAudit {
public:
    ReleaseAudit();
    ~ReleaseAudit();
    ReleaseAudit(const ReleaseAudit&) = delete;
    ReleaseAudit& operator=(const ReleaseAudit&) = delete;

    int Released() const;
    int Unwiped() const;
};

// Makes array allocations fail with std::bad_alloc while it lives.
class FailingArrayAllocations {
public:
    FailingArrayAllocations();
    ~FailingArrayAllocations();
    FailingArrayAllocations(const FailingArrayAllocations&) = delete;
    FailingArrayAllocations& operator=(const FailingArrayAllocations&) = delete;
};

#endif
