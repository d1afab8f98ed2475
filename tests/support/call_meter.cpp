// The counters behind CallMeter, put into the import address table of the executable.
#include "tests/support/call_meter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "foundation/win32.h"

namespace {

std::atomic<bool> metering{false};
std::atomic<unsigned> opens{0};
std::atomic<unsigned> blocks{0};
std::atomic<std::size_t> largestBlock{0};

using CreateFileWFunction = HANDLE(WINAPI*)(LPCWSTR, DWORD, DWORD, LPSECURITY_ATTRIBUTES, DWORD,
                                            DWORD, HANDLE);
using WfsopenFunction = FILE*(__cdecl*)(const wchar_t*, const wchar_t*, int);
using MallocFunction = void*(__cdecl*)(std::size_t);
using CallocFunction = void*(__cdecl*)(std::size_t, std::size_t);
using ReallocFunction = void*(__cdecl*)(void*, std::size_t);

// Filled in by Redirect before the matching slot is changed. One stays null when the executable
// has no such import, and then no call reaches its counter through the table either.
CreateFileWFunction realCreateFileW = nullptr;
WfsopenFunction realWfsopen = nullptr;
MallocFunction realMalloc = nullptr;
CallocFunction realCalloc = nullptr;
ReallocFunction realRealloc = nullptr;

void NoteBlock(std::size_t bytes) {
    if (!metering) return;
    ++blocks;
    std::size_t seen = largestBlock;
    // A failed exchange reloads `seen`, so the loop ends as soon as another thread has stored
    // something as large. With 100 seen and 300 to note, a rival 200 means another try, while a
    // rival 500 ends it.
    while (bytes > seen && !largestBlock.compare_exchange_weak(seen, bytes)) {
    }
}

HANDLE WINAPI CountingCreateFileW(LPCWSTR name, DWORD access, DWORD share,
                                  LPSECURITY_ATTRIBUTES security, DWORD disposition,
                                  DWORD attributes, HANDLE templateFile) {
    // Counted before the call, so an open that fails counts as well.
    if (metering) ++opens;
    return realCreateFileW(name, access, share, security, disposition, attributes, templateFile);
}

FILE* __cdecl CountingWfsopen(const wchar_t* name, const wchar_t* mode, int share) {
    if (metering) ++opens;
    return realWfsopen(name, mode, share);
}

void* __cdecl CountingMalloc(std::size_t bytes) {
    NoteBlock(bytes);
    return realMalloc(bytes);
}

void* __cdecl CountingCalloc(std::size_t count, std::size_t size) {
    NoteBlock(count * size);
    return realCalloc(count, size);
}

void* __cdecl CountingRealloc(void* block, std::size_t bytes) {
    // Notes the whole new size, not the growth: going from 100 to 150 bytes notes 150.
    NoteBlock(bytes);
    return realRealloc(block, bytes);
}

// The slot of the executable's import address table through which it calls `function` of
// `dll`, or null.
void** FindImportSlot(const char* dll, const char* function) {
    // The module handle of the executable is the address it is loaded at, and the offsets in its
    // headers count from there.
    auto* base = reinterpret_cast<unsigned char*>(GetModuleHandleW(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    auto* descriptor =
        reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
    // The table carries no count; a descriptor without a name closes it.
    for (; descriptor->Name != 0; ++descriptor) {
        // DLL names are matched without regard to case, function names below exactly. The search
        // goes on after a match, in case the DLL has another descriptor.
        if (_stricmp(reinterpret_cast<const char*>(base + descriptor->Name), dll) != 0) continue;
        // Two parallel tables: this one still holds the names, while the loader has overwritten
        // the other with addresses. They must advance together for a name to lead to its slot.
        auto* names =
            reinterpret_cast<const IMAGE_THUNK_DATA*>(base + descriptor->OriginalFirstThunk);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + descriptor->FirstThunk);
        for (; names->u1.AddressOfData != 0; ++names, ++slots) {
            // An import by ordinal holds a number where the others hold the offset of a name, so
            // it must not be followed.
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
            const auto* byName =
                reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(byName->Name), function) == 0) {
                // Answers the address of the slot, not its content, so that the caller can both
                // read and replace it.
                return reinterpret_cast<void**>(&slots->u1.Function);
            }
        }
    }
    return nullptr;
}

// An executable that does not import a function never calls it: nothing to redirect then.
template <typename Function>
bool Redirect(const char* dll, const char* name, Function counting, Function* real) {
    void** slot = FindImportSlot(dll, name);
    if (slot == nullptr) return true;
    DWORD oldProtection = 0;
    // The table may lie in read-only memory, where the write below would fault. On failure the
    // slot is left as it was.
    if (!VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &oldProtection)) return false;
    *real = reinterpret_cast<Function>(*slot);
    *slot = reinterpret_cast<void*>(counting);
    // The last argument is reused because VirtualProtect fails without a place for the old
    // protection.
    VirtualProtect(slot, sizeof *slot, oldProtection, &oldProtection);
    return true;
}

bool InstallCounters() {
    // Redirect takes a missing import for success, so these two are required first; otherwise an
    // executable bound to another run-time would count nothing and still pass. Nothing has been
    // changed yet when they fail.
    if (FindImportSlot("kernel32.dll", "CreateFileW") == nullptr) return false;
    if (FindImportSlot("msvcrt.dll", "malloc") == nullptr) return false;
    return Redirect("kernel32.dll", "CreateFileW", &CountingCreateFileW, &realCreateFileW) &&
           Redirect("msvcrt.dll", "_wfsopen", &CountingWfsopen, &realWfsopen) &&
           Redirect("msvcrt.dll", "malloc", &CountingMalloc, &realMalloc) &&
           Redirect("msvcrt.dll", "calloc", &CountingCalloc, &realCalloc) &&
           Redirect("msvcrt.dll", "realloc", &CountingRealloc, &realRealloc);
}

}  // namespace

CallMeter::CallMeter() {
    static std::once_flag installed;
    static bool counting = false;
    // Once only: a second round would find the counters in the slots, keep them as the real
    // functions, and each would then call itself without end.
    std::call_once(installed, [] { counting = InstallCounters(); });
    EXPECT_TRUE(counting) << "the executable's imports could not be redirected";
    // One set of counters serves every meter, so starting another one clears what an earlier one
    // counted.
    opens = 0;
    blocks = 0;
    largestBlock = 0;
    metering = true;
}

CallMeter::~CallMeter() { Stop(); }

// The counts stay as they are and can be read after stopping.
void CallMeter::Stop() { metering = false; }
unsigned CallMeter::Opens() const { return opens; }
unsigned CallMeter::Blocks() const { return blocks; }
std::size_t CallMeter::LargestBlock() const { return largestBlock; }
