// Each figure taken the way that works both on Windows and under Wine.
#include "tests/longlife/process_figures.h"

#include <cstdio>

#include "foundation/scoped_handle.h"
#include "tests/support/process_counts.h"

// psapi.h needs the Windows declarations first.
// clang-format off
#include "foundation/win32.h"
#include <psapi.h>
// clang-format on

namespace {

// The walk starts at address null and steps to the end of each region that VirtualQuery reports.
// It stops when the call fails, as it does past the last user address; the size test keeps it from
// standing still.
std::size_t CommittedPrivateKiB() {
    std::size_t bytes = 0;
    MEMORY_BASIC_INFORMATION region = {};
    for (const char* at = nullptr;
         VirtualQuery(at, &region, sizeof region) == sizeof region && region.RegionSize > 0;
         at = static_cast<const char*>(region.BaseAddress) + region.RegionSize) {
        // Reserved pages have no storage behind them, and mapped files and images are of other
        // types, so neither adds to the sum.
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) bytes += region.RegionSize;
    }
    return bytes / 1024;
}

}  // namespace

ProcessFigures TakeProcessFigures() {
    ProcessFigures figures;
    HANDLE fresh = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    figures.freshHandle = static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(fresh));
    // Closed before the handles are counted, or the probe would count itself. A failed creation
    // leaves the figure at 0.
    if (fresh != nullptr) CloseHandle(fresh);
    figures.handles = CountProcessHandles();
    figures.threads = CountProcessThreads();
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    if (GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) {
        figures.pagefileKiB = counters.PagefileUsage / 1024;
    }
    figures.privateKiB = CommittedPrivateKiB();
    return figures;
}

std::string HeaderLine() {
    return "calls\tfresh handle\thandles\tthreads\tpagefile KiB\tprivate KiB";
}

// The longest line is 67 characters, with five tabs and 32-bit values at full width, so 160 bytes
// hold it.
std::string FiguresLine(unsigned calls, const ProcessFigures& f) {
    char line[160];
    std::snprintf(line, sizeof line, "%u\t0x%lx\t%d\t%d\t%lu\t%lu", calls, f.freshHandle, f.handles,
                  f.threads, static_cast<unsigned long>(f.pagefileKiB),
                  static_cast<unsigned long>(f.privateKiB));
    return line;
}
