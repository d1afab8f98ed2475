// One replacement per function. A close that fails still closes (what it closed is gone
// whatever it answers), so that the host counts only what the DLL itself leaves open.
#include "tests/faults/faulty_imports.h"

#include <errno.h>
#include <io.h>
#include <process.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "component/import_table.h"

// clang-format off
#include "foundation/win32.h"
#include <oleauto.h>

using namespace vextor::component;
// clang-format on

namespace {

template <typename Function>
int Register(const char* library, const char* name, Function replacement, Function* real,
             std::initializer_list<Way> ways) {
    std::vector<FaultyImport>& table = FaultyImports();
    table.push_back(FaultyImport{library, name, reinterpret_cast<void*>(replacement),
                                 reinterpret_cast<void**>(real), ways});
    return static_cast<int>(table.size()) - 1;
}

constexpr UINT kWalkCancel = 3032;  // the walker's cancel message

}  // namespace

// Declares the real function's pointer and the replacement; `Body` runs when the call is to
// fail, with `way` saying how, and returns the failure.
#define FAULTY(Library, Ret, Conv, Name, Params, Args, Ways, Body)                         \
    namespace {                                                                            \
    Ret(Conv* real_##Name) Params = nullptr;                                               \
    extern const int index_##Name;                                                         \
    Ret Conv Faulty_##Name Params {                                                        \
        if (const Way* way = FaultFor(index_##Name)) {                                     \
            (void)way;                                                                     \
            Body                                                                           \
        }                                                                                  \
        return real_##Name Args;                                                           \
    }                                                                                      \
    const int index_##Name = Register(Library, #Name, &Faulty_##Name, &real_##Name, Ways); \
    }

#define FAILS \
    { Way::Fail }
#define K32 "KERNEL32.dll"
#define CRT "msvcrt.dll"
#define WIN_FAIL(value, error) \
    SetLastError(error);       \
    return value;
#define CRT_FAIL(value, error) \
    errno = error;             \
    return value;

// clang-format off
FAULTY(K32, BOOL, WINAPI, CloseHandle, (HANDLE h), (h), FAILS,
       real_CloseHandle(h); WIN_FAIL(FALSE, ERROR_INVALID_HANDLE))
FAULTY(K32, HANDLE, WINAPI, CreateFileW,
       (LPCWSTR a, DWORD b, DWORD c, LPSECURITY_ATTRIBUTES d, DWORD e, DWORD f, HANDLE g),
       (a, b, c, d, e, f, g), FAILS, WIN_FAIL(INVALID_HANDLE_VALUE, ERROR_ACCESS_DENIED))
FAULTY(K32, HANDLE, WINAPI, CreateMutexW, (LPSECURITY_ATTRIBUTES a, BOOL b, LPCWSTR c), (a, b, c),
       FAILS, WIN_FAIL(nullptr, ERROR_ACCESS_DENIED))
FAULTY(K32, BOOL, WINAPI, DuplicateHandle,
       (HANDLE a, HANDLE b, HANDLE c, LPHANDLE d, DWORD e, BOOL f, DWORD g), (a, b, c, d, e, f, g),
       FAILS, WIN_FAIL(FALSE, ERROR_ACCESS_DENIED))
FAULTY(K32, DWORD, WINAPI, GetFileAttributesW, (LPCWSTR a), (a), FAILS,
       WIN_FAIL(INVALID_FILE_ATTRIBUTES, ERROR_ACCESS_DENIED))
FAULTY(K32, BOOL, WINAPI, GetFileSizeEx, (HANDLE a, PLARGE_INTEGER b), (a, b), FAILS,
       WIN_FAIL(FALSE, ERROR_INVALID_HANDLE))
FAULTY(K32, DWORD, WINAPI, GetFileType, (HANDLE a), (a), FAILS,
       WIN_FAIL(FILE_TYPE_UNKNOWN, ERROR_INVALID_HANDLE))
FAULTY(K32, BOOL, WINAPI, ReadFile, (HANDLE a, LPVOID b, DWORD c, LPDWORD d, LPOVERLAPPED e),
       (a, b, c, d, e), (std::initializer_list<Way>{Way::Fail, Way::Short, Way::Zero}),
       if (*way == Way::Fail) { WIN_FAIL(FALSE, ERROR_READ_FAULT) }
       if (*way == Way::Zero) { if (d != nullptr) *d = 0; return TRUE; }
       return real_ReadFile(a, b, c / 2, d, e);)
FAULTY(K32, BOOL, WINAPI, ReleaseMutex, (HANDLE a), (a), FAILS, WIN_FAIL(FALSE, ERROR_NOT_OWNER))
FAULTY(K32, DWORD, WINAPI, ResumeThread, (HANDLE a), (a), FAILS,
       WIN_FAIL(static_cast<DWORD>(-1), ERROR_INVALID_HANDLE))
FAULTY(K32, BOOL, WINAPI, SetFilePointerEx, (HANDLE a, LARGE_INTEGER b, PLARGE_INTEGER c, DWORD d),
       (a, b, c, d), FAILS, WIN_FAIL(FALSE, ERROR_NEGATIVE_SEEK))
FAULTY(K32, DWORD, WINAPI, WaitForSingleObject, (HANDLE a, DWORD b), (a, b), FAILS,
       WIN_FAIL(WAIT_FAILED, ERROR_INVALID_HANDLE))
FAULTY(K32, DWORD, WINAPI, WaitForMultipleObjects, (DWORD a, const HANDLE* b, BOOL c, DWORD d),
       (a, b, c, d), FAILS, WIN_FAIL(WAIT_FAILED, ERROR_INVALID_HANDLE))
FAULTY(K32, BOOL, WINAPI, GetExitCodeThread, (HANDLE a, LPDWORD b), (a, b), FAILS,
       WIN_FAIL(FALSE, ERROR_INVALID_HANDLE))
FAULTY(K32, BOOL, WINAPI, TerminateThread, (HANDLE a, DWORD b), (a, b), FAILS,
       WIN_FAIL(FALSE, ERROR_ACCESS_DENIED))
FAULTY(K32, int, WINAPI, MultiByteToWideChar,
       (UINT a, DWORD b, LPCCH c, int d, LPWSTR e, int f), (a, b, c, d, e, f), FAILS,
       WIN_FAIL(0, ERROR_NO_UNICODE_TRANSLATION))
FAULTY(K32, int, WINAPI, WideCharToMultiByte,
       (UINT a, DWORD b, LPCWCH c, int d, LPSTR e, int f, LPCCH g, LPBOOL h),
       (a, b, c, d, e, f, g, h), FAILS, WIN_FAIL(0, ERROR_INSUFFICIENT_BUFFER))
FAULTY(K32, BOOL, WINAPI, VirtualProtect, (LPVOID a, SIZE_T b, DWORD c, PDWORD d), (a, b, c, d),
       FAILS, WIN_FAIL(FALSE, ERROR_INVALID_ADDRESS))
FAULTY(K32, HANDLE, WINAPI, CreateEventA, (LPSECURITY_ATTRIBUTES a, BOOL b, BOOL c, LPCSTR d),
       (a, b, c, d), FAILS, WIN_FAIL(nullptr, ERROR_NOT_ENOUGH_MEMORY))
FAULTY(K32, HANDLE, WINAPI, CreateSemaphoreA, (LPSECURITY_ATTRIBUTES a, LONG b, LONG c, LPCSTR d),
       (a, b, c, d), FAILS, WIN_FAIL(nullptr, ERROR_NOT_ENOUGH_MEMORY))
FAULTY(K32, DWORD, WINAPI, TlsAlloc, (), (), FAILS, WIN_FAIL(TLS_OUT_OF_INDEXES, ERROR_NO_MORE_ITEMS))
FAULTY(K32, BOOL, WINAPI, TlsSetValue, (DWORD a, LPVOID b), (a, b), FAILS,
       WIN_FAIL(FALSE, ERROR_NOT_ENOUGH_MEMORY))
FAULTY("ADVAPI32.dll", BOOL, WINAPI, OpenProcessToken, (HANDLE a, DWORD b, PHANDLE c), (a, b, c),
       FAILS, WIN_FAIL(FALSE, ERROR_ACCESS_DENIED))
FAULTY("ADVAPI32.dll", BOOL, WINAPI, GetTokenInformation,
       (HANDLE a, TOKEN_INFORMATION_CLASS b, LPVOID c, DWORD d, PDWORD e), (a, b, c, d, e), FAILS,
       WIN_FAIL(FALSE, ERROR_INSUFFICIENT_BUFFER))
FAULTY("USER32.dll", BOOL, WINAPI, PeekMessageW, (LPMSG a, HWND b, UINT c, UINT d, UINT e),
       (a, b, c, d, e), {Way::Foreign},
       *a = MSG{}; a->message = kWalkCancel; return TRUE;)
FAULTY("USER32.dll", BOOL, WINAPI, PostThreadMessageW, (DWORD a, UINT b, WPARAM c, LPARAM d),
       (a, b, c, d), FAILS, WIN_FAIL(FALSE, ERROR_INVALID_THREAD_ID))
FAULTY("OLEAUT32.dll", BSTR, WINAPI, SysAllocStringLen, (const OLECHAR* a, UINT b), (a, b), FAILS,
       return nullptr;)
FAULTY(CRT, uintptr_t, __cdecl, _beginthreadex,
       (void* a, unsigned b, unsigned(__stdcall* c)(void*), void* d, unsigned e, unsigned* f),
       (a, b, c, d, e, f), FAILS, CRT_FAIL(0, EAGAIN))
FAULTY(CRT, FILE*, __cdecl, _wfsopen, (const wchar_t* a, const wchar_t* b, int c), (a, b, c),
       FAILS, CRT_FAIL(nullptr, EACCES))
FAULTY(CRT, FILE*, __cdecl, _fdopen, (int a, const char* b), (a, b), FAILS,
       CRT_FAIL(nullptr, EMFILE))
FAULTY(CRT, int, __cdecl, _open_osfhandle, (intptr_t a, int b), (a, b), FAILS, CRT_FAIL(-1, EMFILE))
FAULTY(CRT, __int64, __cdecl, _filelengthi64, (int a), (a), FAILS, CRT_FAIL(-1, EBADF))
FAULTY(CRT, intptr_t, __cdecl, _get_osfhandle, (int a), (a), FAILS, CRT_FAIL(-1, EBADF))
FAULTY(CRT, size_t, __cdecl, fread, (void* a, size_t b, size_t c, FILE* d), (a, b, c, d),
       (std::initializer_list<Way>{Way::Fail, Way::Short}),
       if (*way == Way::Fail) { CRT_FAIL(0, EIO) }
       return real_fread(a, b, c / 2, d);)
// A short write of one element writes an odd number of its bytes and answers 0 elements.
FAULTY(CRT, size_t, __cdecl, fwrite, (const void* a, size_t b, size_t c, FILE* d), (a, b, c, d),
       (std::initializer_list<Way>{Way::Fail, Way::Short}),
       if (*way == Way::Fail) { CRT_FAIL(0, ENOSPC) }
       const size_t bytes = b * c;
       if (bytes > 1) real_fwrite(a, 1, (bytes / 2) | 1, d);
       return (b == 1 && bytes > 1) ? ((bytes / 2) | 1) : 0;)
FAULTY(CRT, int, __cdecl, fclose, (FILE* a), (a), FAILS, real_fclose(a); CRT_FAIL(EOF, EIO))
FAULTY(CRT, int, __cdecl, _close, (int a), (a), FAILS, real__close(a); CRT_FAIL(-1, EIO))
FAULTY(CRT, int, __cdecl, fputws, (const wchar_t* a, FILE* b), (a, b), FAILS, CRT_FAIL(WEOF, EIO))
FAULTY(CRT, int, __cdecl, fputc, (int a, FILE* b), (a, b), FAILS, CRT_FAIL(EOF, EIO))
FAULTY(CRT, int, __cdecl, _read, (int a, void* b, unsigned c), (a, b, c),
       (std::initializer_list<Way>{Way::Fail, Way::Short}),
       if (*way == Way::Fail) { CRT_FAIL(-1, EIO) }
       return real__read(a, b, c / 2);)
FAULTY(CRT, void*, __cdecl, malloc, (size_t a), (a), FAILS, CRT_FAIL(nullptr, ENOMEM))
// clang-format on

// The other allocators fail as their own faults say, and also once memory is gone: from the
// first failure of a sticky malloc fault on, as when the heap is exhausted.
#define FAULTY_ALLOCATOR(Ret, Name, Params, Args)                                       \
    namespace {                                                                         \
    Ret(__cdecl* real_##Name) Params = nullptr;                                         \
    extern const int index_##Name;                                                      \
    Ret __cdecl Faulty_##Name Params {                                                  \
        const bool fails = FaultFor(index_##Name) != nullptr;                           \
        if (fails || StickyFaultFired(index_malloc)) {                                  \
            CRT_FAIL(nullptr, ENOMEM)                                                   \
        }                                                                               \
        return real_##Name Args;                                                        \
    }                                                                                   \
    const int index_##Name = Register(CRT, #Name, &Faulty_##Name, &real_##Name, FAILS); \
    }

FAULTY_ALLOCATOR(void*, calloc, (size_t a, size_t b), (a, b))
FAULTY_ALLOCATOR(void*, realloc, (void* a, size_t b), (a, b))
FAULTY_ALLOCATOR(char*, _strdup, (const char* a), (a))

namespace {

int(__cdecl* real_printf)(const char*, ...) = nullptr;
extern const int index_printf;
int __cdecl Faulty_printf(const char* format, ...) {
    if (FaultFor(index_printf) != nullptr) {
        errno = EIO;
        return -1;
    }
    va_list arguments;
    va_start(arguments, format);
    const int written = std::vfprintf(stdout, format, arguments);
    va_end(arguments);
    return written;
}
const int index_printf = Register(CRT, "printf", &Faulty_printf, &real_printf, FAILS);

}  // namespace

std::vector<FaultyImport>& FaultyImports() {
    static std::vector<FaultyImport> table;
    return table;
}

namespace {

HMODULE g_patched = nullptr;
void(__cdecl* real_abort)() = nullptr;

// Not a fault: where the DLL or its run-time gave up, as offsets into the DLL's image (add the
// image base for addr2line), before the process ends as it would.
void __cdecl TracedAbort() {
    // The stack's words that point into the DLL's code, nearest first: a return address is
    // among them for every frame of the DLL, and a few stale values besides.
    const auto* base = reinterpret_cast<const unsigned char*>(g_patched);
    const auto* header = reinterpret_cast<const IMAGE_NT_HEADERS*>(
        base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const UINT_PTR begin = reinterpret_cast<UINT_PTR>(base);
    const UINT_PTR end = begin + header->OptionalHeader.SizeOfImage;
    std::fprintf(stderr, "abort called from the DLL's code at (offsets from its base):");
    volatile UINT_PTR here = 0;
    const UINT_PTR* word = const_cast<const UINT_PTR*>(&here);
    MEMORY_BASIC_INFORMATION stack = {};
    VirtualQuery(word, &stack, sizeof stack);
    const UINT_PTR* top = reinterpret_cast<const UINT_PTR*>(
        reinterpret_cast<const unsigned char*>(stack.BaseAddress) + stack.RegionSize);
    int shown = 0;
    for (; word < top && shown < 40; ++word) {
        if (*word >= begin && *word < end) {
            std::fprintf(stderr, " %lx", static_cast<unsigned long>(*word - begin));
            ++shown;
        }
    }
    std::fprintf(stderr, "\n");
    std::fflush(stderr);
    real_abort();
}

}  // namespace

int PatchFaultyImports(HMODULE module) {
    g_patched = module;
    real_abort = reinterpret_cast<void(__cdecl*)()>(
        PatchImport(module, CRT, "abort", reinterpret_cast<void*>(&TracedAbort)));
    int patched = 0;
    for (FaultyImport& row : FaultyImports()) {
        void* real = PatchImport(module, row.library, row.name, row.replacement);
        if (real == nullptr) continue;
        *row.real = real;
        row.patched = true;
        ++patched;
    }
    return patched;
}

int FaultyImportIndex(const std::string& name) {
    const std::vector<FaultyImport>& table = FaultyImports();
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (name == table[i].name) return static_cast<int>(i);
    }
    return -1;
}
