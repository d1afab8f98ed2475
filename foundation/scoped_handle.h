// One owner per kind of system resource: kernel handles, find handles, modules, run-time file
// descriptors and run-time streams. Each knows its empty value and releases what it holds once,
// on every way out of the scope that acquired it.
#ifndef VEXTOR_FOUNDATION_SCOPED_HANDLE_H
#define VEXTOR_FOUNDATION_SCOPED_HANDLE_H

#include <io.h>

#include <cstdio>

#include "foundation/win32.h"

namespace Nuvo {

template <typename Traits>
class ScopedResource {
public:
    using Value = typename Traits::Value;

    ScopedResource() = default;
    explicit ScopedResource(Value value) : value_(value) {}
    ~ScopedResource() { Close(); }

    ScopedResource(ScopedResource&& other) noexcept : value_(other.Take()) {}
    ScopedResource& operator=(ScopedResource&& other) noexcept {
        if (this != &other) Reset(other.Take());
        return *this;
    }
    ScopedResource(const ScopedResource&) = delete;
    ScopedResource& operator=(const ScopedResource&) = delete;

    bool IsValid() const { return Traits::IsValid(value_); }
    Value Get() const { return value_; }

    // Gives up ownership without closing: the caller, or the object it hands the value to,
    // closes it now.
    [[nodiscard]] Value Take() {
        const Value value = value_;
        value_ = Traits::kEmpty;
        return value;
    }

    void Close() { Reset(Traits::kEmpty); }

    void Reset(Value value) {
        if (Traits::IsValid(value_)) Traits::Close(value_);
        value_ = value;
    }

    // For a call that hands its resource out through a pointer: releases what is held and
    // answers where the call is to store the new one.
    Value* Receive() {
        Close();
        return &value_;
    }

private:
    Value value_ = Traits::kEmpty;
};

// Kernel calls disagree on their failure value (CreateFileW answers INVALID_HANDLE_VALUE,
// others null), so both count as empty.
struct KernelHandleTraits {
    using Value = HANDLE;
    static constexpr Value kEmpty = nullptr;
    static bool IsValid(Value value) { return value != nullptr && value != INVALID_HANDLE_VALUE; }
    static void Close(Value value) { CloseHandle(value); }
};

struct FindHandleTraits {
    using Value = HANDLE;
    static constexpr Value kEmpty = nullptr;
    static bool IsValid(Value value) { return value != nullptr && value != INVALID_HANDLE_VALUE; }
    static void Close(Value value) { FindClose(value); }
};

struct ModuleTraits {
    using Value = HMODULE;
    static constexpr Value kEmpty = nullptr;
    static bool IsValid(Value value) { return value != nullptr; }
    static void Close(Value value) { FreeLibrary(value); }
};

struct DescriptorTraits {
    using Value = int;
    static constexpr Value kEmpty = -1;
    static bool IsValid(Value value) { return value >= 0; }
    static void Close(Value value) { _close(value); }
};

struct StreamTraits {
    using Value = std::FILE*;
    static constexpr Value kEmpty = nullptr;
    static bool IsValid(Value value) { return value != nullptr; }
    static void Close(Value value) { std::fclose(value); }
};

using ScopedHandle = ScopedResource<KernelHandleTraits>;
using ScopedFindHandle = ScopedResource<FindHandleTraits>;
using ScopedModule = ScopedResource<ModuleTraits>;
using ScopedDescriptor = ScopedResource<DescriptorTraits>;
using ScopedStream = ScopedResource<StreamTraits>;

}  // namespace Nuvo

#endif
