// A host that classifies, in one process, a package whose walker is made and never started,
// thousands of times: an archive the walker refuses, or a walker whose thread cannot be started.
// Each such call must give back everything the walker took, address space included: after each
// one the host must still be able to make a thread, and at the end the package it is a copy of
// must still get its own answer. Exit status 1 when either breaks.
//   unstarted_walker_host --refused | --start-fails [CALLS]
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/scoped_handle.h"
#include "tests/faults/fault_plan.h"
#include "tests/faults/faulty_imports.h"
#include "tests/support/loaded_detector.h"
#include "tests/support/temp_folder.h"

namespace {

DWORD WINAPI DoNothing(void*) { return 0; }

// 0, or the error of a thread the host could not make.
DWORD HostThreadError() {
    const Nuvo::ScopedHandle thread(CreateThread(nullptr, 0, DoNothing, nullptr, 0, nullptr));
    if (!thread.IsValid()) return GetLastError();
    WaitForSingleObject(thread.Get(), INFINITE);
    return 0;
}

// The call that starts the walker's thread, seen in one classification of `package`: the
// thread's resume where it is made suspended first, otherwise its creation.
int WalkerStartFunction(IVextor* detector, const std::wstring& package) {
    const int resume = FaultyImportIndex("ResumeThread");
    const int create = FaultyImportIndex("_beginthreadex");
    ArmFaults(Fault{});
    LONG code = -1;
    detector->GetFileType(package.c_str(), &code);
    const bool resumed = resume >= 0 && CallsOf(resume) > 0;
    const bool created = create >= 0 && CallsOf(create) > 0;
    DisarmFaults();
    if (resumed) return resume;
    return created ? create : -1;
}

// A copy of `source` whose length the walker refuses: its bytes, then zeros past the largest
// archive it reads.
bool MakeOversizedCopy(const std::wstring& source, const std::wstring& path) {
    if (!CopyFileW(source.c_str(), path.c_str(), TRUE)) return false;
    const Nuvo::ScopedHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr,
                                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER length;
    length.QuadPart = 21 * 1024 * 1024;
    return file.IsValid() && SetFilePointerEx(file.Get(), length, nullptr, FILE_BEGIN) &&
           SetEndOfFile(file.Get());
}

int Usage() {
    std::fprintf(stderr, "usage: unstarted_walker_host --refused | --start-fails [CALLS]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) return Usage();
    const bool refused = std::strcmp(argv[1], "--refused") == 0;
    if (!refused && std::strcmp(argv[1], "--start-fails") != 0) return Usage();
    const long calls = argc == 3 ? std::atol(argv[2]) : 2000;
    // The walk prints every entry on standard output: it goes to the null device.
    const int null = _open("NUL", _O_WRONLY);
    if (null < 0 || _dup2(null, _fileno(stdout)) != 0) return 3;
    _close(null);

    LoadedLibrary library;
    if (library.Module() == nullptr) {
        std::fprintf(stderr, "vextor.dll not loaded\n");
        return 3;
    }
    PatchFaultyImports(library.Module());
    IVextor* const detector = library.NewDetector();
    if (detector == nullptr) {
        std::fprintf(stderr, "no detector\n");
        return 3;
    }
    int status = 0;
    {
        const TempFolder folder;
        const std::wstring source = std::wstring(VEXTOR_FIXTURE_FOLDER) + L"\\files\\libreoffice.docx";
        // Named so that only its content can make it a document.
        const std::wstring package = folder.File(L"package.dat");
        const std::wstring oversized = folder.File(L"oversized.dat");
        if (!CopyFileW(source.c_str(), package.c_str(), TRUE) ||
            !MakeOversizedCopy(source, oversized)) {
            std::fprintf(stderr, "cannot make the inputs\n");
            return 3;
        }
        const std::wstring& input = refused ? oversized : package;
        // The first call makes what a process and a thread make once, without faults.
        LONG code = -1;
        LONG first = -1;
        detector->GetFileType(package.c_str(), &code);
        const int start = WalkerStartFunction(detector, package);
        if (!refused && start < 0) {
            std::fprintf(stderr, "no call of vextor.dll starts the walker's thread\n");
            return 3;
        }
        if (!refused) ArmFaults(Fault{start, 1, true, Way::Fail});
        for (long call = 1; call <= calls && status == 0; ++call) {
            const HRESULT hr = detector->GetFileType(input.c_str(), &code);
            if (call == 1) first = code;
            const DWORD error = HostThreadError();
            if (hr != S_OK || code != first) {
                std::fprintf(stderr, "call %ld: hr %08lX, code %ld, not %ld\n", call,
                             static_cast<unsigned long>(hr), static_cast<long>(code),
                             static_cast<long>(first));
                status = 1;
            } else if (error != 0) {
                std::fprintf(stderr, "call %ld: the host can make no thread (error %lu)\n", call,
                             static_cast<unsigned long>(error));
                status = 1;
            }
        }
        const bool faultsFired = FaultsFired() > 0;
        DisarmFaults();
        if (!refused && !faultsFired) {
            std::fprintf(stderr, "the walker's start (%s) never failed: %ld calls\n",
                         FaultyImports()[start].name, CallsOf(start));
            status = 1;
        }
        code = -1;
        if (detector->GetFileType(package.c_str(), &code) != S_OK || code != FT_DOCX) {
            std::fprintf(stderr, "package.dat answers %ld, not %ld\n", static_cast<long>(code),
                         static_cast<long>(FT_DOCX));
            status = 1;
        }
        if (status == 0) {
            std::fprintf(stderr, "%ld calls, answer %ld\n", calls, static_cast<long>(first));
        }
    }
    detector->Release();
    return status;
}
