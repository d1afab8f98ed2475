// The replacements live in the test executable's import table for as long as the guard does.
#include "tests/foundation/failing_conversions.h"

#include "component/import_table.h"

namespace {

using WidenFunction = int(WINAPI*)(UINT, DWORD, LPCCH, int, LPWSTR, int);
using NarrowFunction = int(WINAPI*)(UINT, DWORD, LPCWCH, int, LPSTR, int, LPCCH, LPBOOL);

WidenFunction realWiden = nullptr;
NarrowFunction realNarrow = nullptr;
DWORD failingError = 0;
int callsBeforeFailing = 0;

bool Fails() {
    if (callsBeforeFailing > 0) {
        --callsBeforeFailing;
        return false;
    }
    SetLastError(failingError);
    return true;
}

int WINAPI Widen(UINT codePage, DWORD flags, LPCCH text, int bytes, LPWSTR wide, int units) {
    if (Fails()) return 0;
    return realWiden(codePage, flags, text, bytes, wide, units);
}

int WINAPI Narrow(UINT codePage, DWORD flags, LPCWCH wide, int units, LPSTR text, int bytes,
                  LPCCH fallback, LPBOOL usedFallback) {
    if (Fails()) return 0;
    return realNarrow(codePage, flags, wide, units, text, bytes, fallback, usedFallback);
}

}  // namespace

FailingConversions::FailingConversions(DWORD lastError, int nth) {
    failingError = lastError;
    callsBeforeFailing = nth - 1;
    const HMODULE self = GetModuleHandleW(nullptr);
    realWiden = reinterpret_cast<WidenFunction>(vextor::component::PatchImport(
        self, "kernel32.dll", "MultiByteToWideChar", reinterpret_cast<void*>(&Widen)));
    realNarrow = reinterpret_cast<NarrowFunction>(vextor::component::PatchImport(
        self, "kernel32.dll", "WideCharToMultiByte", reinterpret_cast<void*>(&Narrow)));
    installed_ = realWiden != nullptr && realNarrow != nullptr;
}

FailingConversions::~FailingConversions() {
    const HMODULE self = GetModuleHandleW(nullptr);
    if (realWiden != nullptr) {
        vextor::component::PatchImport(self, "kernel32.dll", "MultiByteToWideChar",
                                       reinterpret_cast<void*>(realWiden));
    }
    if (realNarrow != nullptr) {
        vextor::component::PatchImport(self, "kernel32.dll", "WideCharToMultiByte",
                                       reinterpret_cast<void*>(realNarrow));
    }
    realWiden = nullptr;
    realNarrow = nullptr;
}
