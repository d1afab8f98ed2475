// cpp-host: prints "code<TAB>FT_NAME<TAB>description<TAB>path" for each path given, with the
// loader and WRL's ComPtr. Its results go to its own copy of stdout, and stdout itself to NUL,
// so that the lines a package's archive walk prints there stay out of them. That works where
// the host shares the DLL's C run-time, msvcrt.dll, as mingw-w64 builds do (see the README).
#include <fcntl.h>
#include <io.h>
#include <wrl/client.h>

#include <cstdio>
#include <string>

#include "vextor/loader.h"

int wmain(int argc, wchar_t** argv) {
    std::fflush(stdout);
    FILE* results = _fdopen(_dup(_fileno(stdout)), "w");
    const int nul = _open("NUL", _O_WRONLY);
    if (results == nullptr || nul == -1) return 2;
    _dup2(nul, _fileno(stdout));
    _close(nul);

    wchar_t self[MAX_PATH];
    std::wstring dll(self, GetModuleFileNameW(nullptr, self, MAX_PATH));
    dll = dll.substr(0, dll.rfind(L'\\') + 1) + L"vextor.dll";

    vextor::Library library;
    Microsoft::WRL::ComPtr<IVextor> detector;
    HRESULT hr = library.Load(dll.c_str());
    if (SUCCEEDED(hr)) hr = library.CreateDetector(detector.GetAddressOf());
    if (FAILED(hr)) {
        std::fprintf(stderr, "cannot use %ls: error 0x%08lX\n", dll.c_str(),
                     static_cast<unsigned long>(hr));
        return 2;
    }

    for (int i = 1; i < argc; ++i) {
        LONG code = FT_UNKNOWN;
        hr = detector->GetFileType(argv[i], &code);
        if (hr != S_OK) {  // S_FALSE: a path of 260 units or more
            std::fprintf(stderr, "not classified (0x%08lX): %ls\n", static_cast<unsigned long>(hr),
                         argv[i]);
            continue;
        }
        const VextorTypeInfo* info = VextorFindTypeInfo(code);
        std::fprintf(results, "%ld\t%s\t%s\t%ls\n", static_cast<long>(code),
                     info ? info->name : "FT_?", info ? info->description : "?", argv[i]);
    }
    std::fclose(results);
    detector.Reset();  // before the library is unloaded
    return 0;
}
