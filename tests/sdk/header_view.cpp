// vextor.h and vextor/loader.h as a C++ host sees them, built for each standard from C++11:
// __uuidof, IID_PPV_ARGS and WRL's ComPtr against the real DLL, IID_IVextor defined in
// another translation unit.
#include <wrl/client.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "vextor/loader.h"

// mingw's libstdc++ defines NOMINMAX itself, in every one of its headers; the C check covers
// that macro there.
#if defined(WIN32_LEAN_AND_MEAN) || (defined(NOMINMAX) && !defined(__GLIBCXX__))
#error vextor.h changed the Windows settings of the host
#endif

extern "C" const IID* DefinedIid();

namespace {

int failures = 0;
#define CHECK(condition)                                                        \
    do {                                                                        \
        if (!(condition)) {                                                     \
            std::printf("%s:%d: failed: %s\n", __FILE__, __LINE__, #condition); \
            ++failures;                                                         \
        }                                                                       \
    } while (0)

std::wstring PathBesideExecutable(const wchar_t* name) {
    wchar_t path[MAX_PATH];
    DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    while (length > 0 && path[length - 1] != L'\\') --length;
    return std::wstring(path, length) + name;
}

}  // namespace

int main() {
    OPENFILENAMEW dialog;  // commdlg.h is still there: no WIN32_LEAN_AND_MEAN
    (void)dialog;
    CHECK(DefinedIid() == &IID_IVextor);
    CHECK(IsEqualIID(__uuidof(IVextor), IID_IVextor));
    CHECK(std::strcmp(VextorTypeName(FT_DOCX), "FT_DOCX") == 0);

    vextor::Library library;
    CHECK(library.Load(PathBesideExecutable(L"vextor.dll").c_str()) == S_OK);
    IVextor* created = nullptr;
    CHECK(library.CreateDetector(&created) == S_OK);
    if (created == nullptr) return 1;
    Microsoft::WRL::ComPtr<IVextor> detector;
    detector.Attach(created);

    Microsoft::WRL::ComPtr<IUnknown> unknown;
    CHECK(detector.As(&unknown) == S_OK);
    Microsoft::WRL::ComPtr<IVextor> back;
    CHECK(unknown.As(&back) == S_OK);
    CHECK(back.Get() == detector.Get());
    IVextor* raw = nullptr;
    CHECK(unknown->QueryInterface(IID_PPV_ARGS(&raw)) == S_OK);
    CHECK(raw == detector.Get());
    if (raw != nullptr) raw->Release();

    LONG code = -1;
    CHECK(detector->GetFileType(L"Z:\\no such folder\\a.docx", &code) == S_OK);
    CHECK(code == FT_UNKNOWN);
    CHECK(detector->GetFileType(nullptr, &code) == E_INVALIDARG);

    back.Reset();
    unknown.Reset();
    detector.Reset();
    CHECK(library.Unload() == S_OK);
    std::printf("%s\n", failures == 0 ? "C++ view: all checks passed" : "C++ view: checks failed");
    return failures == 0 ? 0 : 1;
}
