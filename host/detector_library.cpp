// Loading the DLL the way any host does: LoadLibraryW, GetProcAddress, DllGetClassObject.
// clang-format off
// vextor-scan's one definition of IID_IVextor (see vextor.h).
#include "foundation/win32.h"
#include <initguid.h>
#include "vextor/vextor.h"
// clang-format on

#include "host/detector_library.h"

#include <cstdio>

#include "foundation/executable_folder.h"

DetectorLibrary::~DetectorLibrary() {
    if (detector_ != nullptr) detector_->Release();
    if (module_ != nullptr) FreeLibrary(module_);
}

bool DetectorLibrary::Load(std::wstring* error) {
    const std::wstring dllPath = ExecutableFolder() + L"vextor.dll";
    module_ = LoadLibraryW(dllPath.c_str());
    if (module_ == nullptr) {
        *error = L"cannot load " + dllPath + L" (error " + std::to_wstring(GetLastError()) + L")";
        return false;
    }
    auto getClassObject = reinterpret_cast<VextorDllGetClassObject>(
        reinterpret_cast<void*>(GetProcAddress(module_, "DllGetClassObject")));
    if (getClassObject == nullptr) {
        *error = dllPath + L" does not export DllGetClassObject";
        return false;
    }
    void* object = nullptr;
    const HRESULT hr = getClassObject(&IID_IVextor, &IID_IVextor, &object);
    if (FAILED(hr) || object == nullptr) {
        wchar_t code[16];
        std::swprintf(code, 16, L"0x%08lX", static_cast<unsigned long>(hr));
        *error = L"DllGetClassObject failed with " + std::wstring(code);
        return false;
    }
    detector_ = static_cast<IVextor*>(object);
    return true;
}
