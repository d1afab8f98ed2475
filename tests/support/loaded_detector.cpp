// Loading the DLL the way a host does.
#include "tests/support/loaded_detector.h"

#include <gtest/gtest.h>

LoadedLibrary::LoadedLibrary() {
    module_.Reset(LoadLibraryW((ExecutableFolder() + L"vextor.dll").c_str()));
    EXPECT_TRUE(module_.IsValid()) << "vextor.dll not loaded, error " << GetLastError();
    if (!module_.IsValid()) return;
    getClassObject_ = reinterpret_cast<VextorDllGetClassObject>(
        reinterpret_cast<void*>(GetProcAddress(module_.Get(), "DllGetClassObject")));
    canUnloadNow_ = reinterpret_cast<VextorDllCanUnloadNow>(
        reinterpret_cast<void*>(GetProcAddress(module_.Get(), "DllCanUnloadNow")));
    EXPECT_NE(getClassObject_, nullptr);
    EXPECT_NE(canUnloadNow_, nullptr);
}

IVextor* LoadedLibrary::NewDetector() const {
    if (getClassObject_ == nullptr) return nullptr;
    void* object = nullptr;
    if (FAILED(getClassObject_(&IID_IVextor, &IID_IVextor, &object))) return nullptr;
    return static_cast<IVextor*>(object);
}

LoadedDetector::LoadedDetector() : detector_(library_.NewDetector()) {
    EXPECT_NE(detector_, nullptr);
}

LoadedDetector::~LoadedDetector() {
    if (detector_ != nullptr) detector_->Release();
}

long LoadedDetector::Classify(const std::wstring& path) const {
    LONG code = -1;
    if (detector_ == nullptr) return code;
    EXPECT_EQ(detector_->GetFileType(path.c_str(), &code), S_OK) << "path size " << path.size();
    return code;
}
