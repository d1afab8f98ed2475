// vextor_bench: writes the largest archive the walker accepts and a typical package into a
// temporary folder, classifies each several times through vextor.dll, and prints the times.
// The walker's lines go to the null device, as vextor-scan sends them, so that the console
// is not what is measured.
// clang-format off
// The benchmark's one definition of IID_IVextor (see vextor.h).
#include "foundation/win32.h"
#include <initguid.h>
#include "vextor/vextor.h"
// clang-format on

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/archive_files.h"
#include "foundation/executable_folder.h"
#include "foundation/scoped_handle.h"

namespace {

// The program prepares its report stream first, then the two files, then the detector, and hands
// all three to Time once for each file. The detector comes from the DLL's exported function, not
// from COM registration, so main itself keeps the module loaded until the object is released.
// Failures to make the folder, write the files or get a detector end in exit status 1.
bool WriteFileBytes(const std::wstring& path, const std::string& bytes) {
    ScopedHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    return file.IsValid() &&
           WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                     nullptr) &&
           written == bytes.size();
}

// Counter ticks become seconds through the counter's frequency: 25000 ticks at 10000000 per second
// are 0.0025 s.
double Seconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) /
           static_cast<double>(frequency.QuadPart);
}

// Times `runs` calls of GetFileType on `path` and prints min, median and max.
void Time(std::FILE* report, IVextor* detector, const char* what, const std::wstring& path,
          int runs) {
    std::vector<double> times;
    // -1 stands for a call that did not return S_OK, S_FALSE included. The value printed is that
    // of the last run.
    LONG code = -1;
    for (int i = 0; i < runs; ++i) {
        LARGE_INTEGER start;
        LARGE_INTEGER end;
        QueryPerformanceCounter(&start);
        // Nothing but the call lies between the two counter readings, so storing the time and
        // checking the result are not measured.
        const HRESULT result = detector->GetFileType(path.c_str(), &code);
        QueryPerformanceCounter(&end);
        if (result != S_OK) code = -1;
        times.push_back(Seconds(start, end));
    }
    // Sorting puts the minimum first and the maximum last. The median is the element at runs / 2:
    // index 2 of 5, or index 100 of 200, the upper of the two middle ones. At least one run is
    // required, which main ensures.
    std::sort(times.begin(), times.end());
    std::fprintf(report, "%-40s code %ld, %d runs: min %.4f s, median %.4f s, max %.4f s\n", what,
                 static_cast<long>(code), runs, times.front(), times[times.size() / 2],
                 times.back());
    std::fflush(report);
}

}  // namespace

int main(int argc, char** argv) {
    // atoi gives 0 for text that is no number, so such an argument means one run, as do zero and
    // negative counts.
    const int largestRuns = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const int typicalRuns = argc > 2 ? std::max(1, std::atoi(argv[2])) : 200;
    // Our own copy of standard output for the report; descriptor 1 goes to the null device.
    std::fflush(stdout);
    // The copy must be taken before _dup2 below repoints the descriptor, or the report would go to
    // the null device too.
    const int own = _dup(_fileno(stdout));
    std::FILE* report = own >= 0 ? _fdopen(own, "w") : stderr;
    const int nul = _open("NUL", _O_WRONLY);
    if (nul >= 0) {
        _dup2(nul, _fileno(stdout));
        // Descriptor 1 now refers to the device by itself, so the first descriptor is no longer
        // needed.
        _close(nul);
        std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
    }

    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // GetTempPathW ends its path with a backslash, so the name follows directly. Process id and
    // tick count make it distinct, and CreateDirectoryW fails on a folder that already exists, so
    // none is reused.
    const std::wstring folder = std::wstring(temp) + L"vextor-bench-" +
                                std::to_wstring(GetCurrentProcessId()) + L"-" +
                                std::to_wstring(GetTickCount());
    if (!CreateDirectoryW(folder.c_str(), nullptr)) {
        std::fprintf(report, "cannot make %ls\n", folder.c_str());
        return 1;
    }
    // This extension yields no text code, so GetFileType goes on to read the content.
    const std::wstring largest = folder + L"\\largest.docx";
    const std::wstring typical = folder + L"\\typical.docx";
    const LargestArchive archive = MakeLargestArchive();
    const std::string package = MakeTypicalPackage();
    if (!WriteFileBytes(largest, archive.bytes) || !WriteFileBytes(typical, package)) {
        std::fprintf(report, "cannot write the archives\n");
        return 1;
    }
    std::fprintf(report, "largest archive: %u bytes, %u central entries with one-byte names\n",
                 static_cast<unsigned>(archive.bytes.size()),
                 static_cast<unsigned>(archive.entries));
    std::fprintf(report, "typical package: %u bytes, 20 entries\n",
                 static_cast<unsigned>(package.size()));

    int status = 0;
    // The full path makes sure that the DLL beside this executable is the one measured.
    const HMODULE module = LoadLibraryW((ExecutableFolder() + L"vextor.dll").c_str());
    const auto getClassObject =
        module ? reinterpret_cast<VextorDllGetClassObject>(
                     reinterpret_cast<void*>(GetProcAddress(module, "DllGetClassObject")))
               : nullptr;
    void* object = nullptr;
    // The entry point ignores the class identifier, so the interface's own serves for both. On
    // success the object arrives with one reference, owned here.
    if (getClassObject == nullptr || FAILED(getClassObject(&IID_IVextor, &IID_IVextor, &object))) {
        std::fprintf(report, "cannot load vextor.dll or get a detector\n");
        status = 1;
    } else {
        IVextor* detector = static_cast<IVextor*>(object);
        Time(report, detector, "largest archive (GetFileType)", largest, largestRuns);
        Time(report, detector, "typical package (GetFileType)", typical, typicalRuns);
        // Drops the last reference, which deletes the object with the DLL's code, so it must come
        // before FreeLibrary.
        detector->Release();
    }
    if (module != nullptr) FreeLibrary(module);

    // RemoveDirectoryW removes only an empty folder, so the files go first.
    DeleteFileW(largest.c_str());
    DeleteFileW(typical.c_str());
    RemoveDirectoryW(folder.c_str());
    std::fflush(report);
    return status;
}
