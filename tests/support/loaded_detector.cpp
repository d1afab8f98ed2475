// Loading the DLL the way a host does.
// clang-format off
// The tests' one definition of IID_IVextor (see vextor.h).
#include "foundation/win32.h"
#include <initguid.h>
#include "vextor/vextor.h"
// clang-format on

#include "tests/support/loaded_detector.h"

#include <gtest/gtest.h>

std::wstring DetectorLibraryPath() { return Nuvo::ExecutableFolder() + L"vextor.dll"; }

LoadedLibrary::LoadedLibrary() {
    const HRESULT hr = library_.Load(DetectorLibraryPath().c_str());
    EXPECT_EQ(hr, S_OK) << "vextor.dll not loaded: 0x" << std::hex << hr;
}

IVextor* LoadedLibrary::NewDetector() const {
    IVextor* detector = nullptr;
    library_.CreateDetector(&detector);
    return detector;
}

LoadedDetector::LoadedDetector() : detector_(library_.NewDetector()) {
    EXPECT_NE(detector_, nullptr);
}

LoadedDetector::~LoadedDetector() { VextorReleaseDetector(&detector_); }

long LoadedDetector::Classify(const std::wstring& path) const {
    LONG code = -1;
    if (detector_ == nullptr) return code;
    EXPECT_EQ(detector_->GetFileType(path.c_str(), &code), S_OK) << "path size " << path.size();
    return code;
}
