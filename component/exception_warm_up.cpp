// GCC's run-time takes an exception's memory from malloc, and when malloc fails, from an
// emergency pool made at load time. The pool's lock is a winpthreads mutex, which allocates
// its own state at its first lock; should that first lock come when memory has run out, the
// lock's failure throws, the throw needs the pool, and the thread recurses until its stack
// overflows. One throw whose own allocation fails, while memory is still at hand, takes the
// lock once and makes its state. Malloc is made to fail through this module's own import of it,
// before any detector exists, so no other thread of ours can be allocating meanwhile.
// Other run-times (MSVC's keeps a thrown object on the stack) need none of this.
#include "component/exception_warm_up.h"

#include <cstddef>

#include "component/import_table.h"
#include "foundation/win32.h"

namespace vextor::component {

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace {

#if defined(__GLIBCXX__)
struct WarmUpThrow {};

using Malloc = void*(__cdecl*)(std::size_t);
Malloc g_malloc = nullptr;
bool g_failNext = false;

// Fails the throw's allocation only: the lock's own state is allocated right after it.
void* __cdecl FailOnce(std::size_t size) {
    if (g_failNext) {
        g_failNext = false;
        return nullptr;
    }
    return g_malloc(size);
}

void ThrowAndCatch() {
    try {
        throw WarmUpThrow();
    } catch (const WarmUpThrow&) {
    }
}

// A 32-bit mingw host linked against the shared run-time loads libgcc_s_dw2-1.dll before this
// DLL, and this DLL's start-up code then registers its unwind tables there rather than with
// its own static unwinder: no exception thrown here can be caught, and a throw ends the
// process. The warm-up must not throw in such a process.
bool ThrowsCanBeCaught() {
#if defined(__i386__)
    return GetModuleHandleW(L"libgcc_s_dw2-1.dll") == nullptr;
#else
    return true;
#endif
}

BOOL CALLBACK WarmUpOnce(PINIT_ONCE, PVOID, PVOID*) {
    if (!ThrowsCanBeCaught()) return TRUE;
    // The first throw of the process sets up the unwinder, which allocates as well: it
    // is done with memory first.
    ThrowAndCatch();
    const HMODULE self = reinterpret_cast<HMODULE>(&__ImageBase);
    void* const real =
        PatchImport(self, "msvcrt.dll", "malloc", reinterpret_cast<void*>(&FailOnce));
    if (real == nullptr) return TRUE;
    g_malloc = reinterpret_cast<Malloc>(real);
    g_failNext = true;
    ThrowAndCatch();
    g_failNext = false;
    PatchImport(self, "msvcrt.dll", "malloc", real);
    return TRUE;
}
#endif

}  // namespace

void WarmUpExceptions() {
#if defined(__GLIBCXX__)
    static INIT_ONCE once = INIT_ONCE_STATIC_INIT;
    InitOnceExecuteOnce(&once, WarmUpOnce, nullptr, nullptr);
#endif
}

}  // namespace vextor::component
