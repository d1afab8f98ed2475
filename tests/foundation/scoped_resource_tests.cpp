// The owners let go of what they hold on every way out: destruction, a reset, a move onto a
// held value, and a Receive for a call that hands out a new one; Take alone closes nothing.
#include <gtest/gtest.h>

#include <utility>

#include "foundation/scoped_handle.h"

namespace {

HANDLE NewEvent() { return CreateEventW(nullptr, TRUE, FALSE, nullptr); }

bool IsOpen(HANDLE handle) {
    DWORD flags = 0;
    return GetHandleInformation(handle, &flags) != FALSE;
}

TEST(ScopedResource, EveryWayOutClosesTheHeldHandle) {
    struct Case {
        const char* name;
        void (*leave)(Nuvo::ScopedHandle& owner);
    };
    const Case cases[] = {
        {"reset", [](Nuvo::ScopedHandle& owner) { owner.Reset(nullptr); }},
        {"close", [](Nuvo::ScopedHandle& owner) { owner.Close(); }},
        {"move onto it", [](Nuvo::ScopedHandle& owner) { owner = Nuvo::ScopedHandle(); }},
        {"receive", [](Nuvo::ScopedHandle& owner) { *owner.Receive() = nullptr; }},
        {"destruction", [](Nuvo::ScopedHandle& owner) { Nuvo::ScopedHandle gone(std::move(owner)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Nuvo::ScopedHandle owner(NewEvent());
        const HANDLE held = owner.Get();
        ASSERT_TRUE(IsOpen(held));
        c.leave(owner);
        EXPECT_FALSE(owner.IsValid());
        EXPECT_FALSE(IsOpen(held));
    }
}

TEST(ScopedResource, TakeHandsOverWithoutClosing) {
    HANDLE taken = nullptr;
    {
        Nuvo::ScopedHandle owner(NewEvent());
        taken = owner.Take();
        EXPECT_FALSE(owner.IsValid());
    }
    EXPECT_TRUE(IsOpen(taken));
    CloseHandle(taken);
}

}  // namespace
