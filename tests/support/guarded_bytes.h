// A copy of some bytes placed flush against a page that allows no access, so that a read one
// byte outside them ends the test process instead of passing unseen.
#ifndef VEXTOR_TESTS_SUPPORT_GUARDED_BYTES_H
#define VEXTOR_TESTS_SUPPORT_GUARDED_BYTES_H

#include <cstddef>
#include <vector>

class GuardedBytes {
public:
    enum class Guard {
        After,   // the byte after the last one is inaccessible
        Before,  // the byte before the first one is inaccessible
    };
    GuardedBytes(const std::vector<unsigned char>& bytes, Guard guard);
    ~GuardedBytes();
    GuardedBytes(const GuardedBytes&) = delete;
    GuardedBytes& operator=(const GuardedBytes&) = delete;

    const unsigned char* Data() const { return data_; }

private:
    void* region_ = nullptr;
    std::size_t size_ = 0;  // of the whole region, guard pages included
    unsigned char* data_ = nullptr;
};

#endif
