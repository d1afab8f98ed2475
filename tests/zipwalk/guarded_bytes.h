// Bytes placed so that their last one is followed by an inaccessible page: a reader that
// goes one byte past the end faults at once instead of reading a neighbour's memory.
#ifndef VEXTOR_TESTS_ZIPWALK_GUARDED_BYTES_H
#define VEXTOR_TESTS_ZIPWALK_GUARDED_BYTES_H

#include <cstring>
#include <string>

#include "foundation/win32.h"

class GuardedBytes {
public:
    explicit GuardedBytes(const std::string& bytes) : size_(bytes.size()) {
        SYSTEM_INFO info;
        GetSystemInfo(&info);
        const std::size_t page = info.dwPageSize;
        const std::size_t dataPages = (size_ + page - 1) / page + 1;
        length_ = (dataPages + 1) * page;
        base_ = static_cast<unsigned char*>(
            VirtualAlloc(nullptr, length_, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        DWORD old = 0;
        VirtualProtect(base_ + dataPages * page, page, PAGE_NOACCESS, &old);
        begin_ = base_ + dataPages * page - size_;
        if (size_ > 0) std::memcpy(begin_, bytes.data(), size_);
    }
    ~GuardedBytes() { VirtualFree(base_, 0, MEM_RELEASE); }
    GuardedBytes(const GuardedBytes&) = delete;
    GuardedBytes& operator=(const GuardedBytes&) = delete;

    const unsigned char* begin() const { return begin_; }
    const unsigned char* end() const { return begin_ + size_; }

private:
    std::size_t size_;
    std::size_t length_ = 0;
    unsigned char* base_ = nullptr;
    unsigned char* begin_ = nullptr;
};

#endif
