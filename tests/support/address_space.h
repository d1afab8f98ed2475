// Takes every free range of the process's address space for as long as it lives, so that the
// system can reserve no thread stack: thread creation then fails as it does on a full machine.
#ifndef VEXTOR_TESTS_SUPPORT_ADDRESS_SPACE_H
#define VEXTOR_TESTS_SUPPORT_ADDRESS_SPACE_H

#include <cstddef>
#include <vector>

class AddressSpaceTaken {
public:
    AddressSpaceTaken();
    ~AddressSpaceTaken();
    AddressSpaceTaken(const AddressSpaceTaken&) = delete;
    AddressSpaceTaken& operator=(const AddressSpaceTaken&) = delete;

    std::size_t Ranges() const { return count_; }

private:
    // Sized before the taking starts: nothing may be allocated meanwhile.
    std::vector<void*> ranges_;
    std::size_t count_ = 0;
};

#endif
