// A copy of some bytes placed flush against a page that allows no access, so that a read one
// byte outside them ends the test process instead of passing unseen. Pages of the copy can be
// made inaccessible too, to show that code under test does not read them again.
#ifndef VEXTOR_TESTS_SUPPORT_GUARDED_BYTES_H
#define VEXTOR_TESTS_SUPPORT_GUARDED_BYTES_H

#include <cstddef>
#include <vector>

class GuardedBytes {
public:
    enum class Guard {
        After,   // the byte after the last one is inaccessible
        Before,  // the byte before the first one is inaccessible; the first one starts a page
    };
    static std::size_t PageBytes();

    GuardedBytes(const std::vector<unsigned char>& bytes, Guard guard);
    ~GuardedBytes();
    GuardedBytes(const GuardedBytes&) = delete;
    GuardedBytes& operator=(const GuardedBytes&) = delete;

    const unsigned char* Data() const { return data_; }

    // Every page that lies wholly within bytes [offset, offset + count) of the copy allows no
    // access from now on.
    void Revoke(std::size_t offset, std::size_t count);

private:
    void* region_ = nullptr;
    std::size_t size_ = 0;  // of the whole region, guard pages included
    unsigned char* data_ = nullptr;
};

#endif
