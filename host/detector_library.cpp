// Loading the DLL the way any host does, and reading the version the DLL itself carries.
#include "host/detector_library.h"

#include <vector>

#include "foundation/executable_folder.h"
#include "host/error_words.h"

namespace vextor::scan {

DetectorLibrary::~DetectorLibrary() { VextorReleaseDetector(&detector_); }

bool DetectorLibrary::Load(std::wstring* error) {
    const std::wstring dllPath = Nuvo::ExecutableFolder() + L"vextor.dll";
    HRESULT hr = library_.Load(dllPath.c_str());
    if (hr == HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND)) {
        *error = dllPath + L" does not export DllGetClassObject and DllCanUnloadNow: " +
                 HresultWords(hr);
        return false;
    }
    if (FAILED(hr)) {
        *error = L"cannot load " + dllPath + L": " + HresultWords(hr);
        return false;
    }
    hr = library_.CreateDetector(&detector_);
    if (FAILED(hr)) {
        *error = L"DllGetClassObject failed: " + HresultWords(hr);
        return false;
    }
    return true;
}

bool DetectorLibrary::Version(std::wstring* version) const {
    wchar_t path[MAX_PATH];
    const DWORD n = GetModuleFileNameW(library_.Module(), path, MAX_PATH);
    if (library_.Module() == nullptr || n == 0 || n >= MAX_PATH) return false;
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path, &ignored);
    if (size == 0) return false;
    std::vector<unsigned char> block(size);
    if (!GetFileVersionInfoW(path, 0, size, block.data())) return false;
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT fixedSize = 0;
    if (!VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &fixedSize) ||
        fixed == nullptr || fixedSize < sizeof(VS_FIXEDFILEINFO)) {
        return false;
    }
    *version = std::to_wstring(HIWORD(fixed->dwFileVersionMS)) + L"." +
               std::to_wstring(LOWORD(fixed->dwFileVersionMS)) + L"." +
               std::to_wstring(HIWORD(fixed->dwFileVersionLS));
    return true;
}

}  // namespace vextor::scan
