// vextor.dll loaded through vextor/loader.h from the test's own folder, as a host loads it.
#ifndef VEXTOR_TESTS_SUPPORT_LOADED_DETECTOR_H
#define VEXTOR_TESTS_SUPPORT_LOADED_DETECTOR_H

#include <string>

#include "foundation/executable_folder.h"
#include "vextor/loader.h"

// The DLL beside the test executable.
std::wstring DetectorLibraryPath();

class LoadedLibrary {
public:
    LoadedLibrary();
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;

    HMODULE Module() const { return library_.Module(); }
    VextorDllGetClassObject GetClassObject() const { return library_.GetClassObject(); }
    VextorDllCanUnloadNow CanUnloadNow() const { return library_.CanUnloadNow(); }

    // A new detector object with one reference, or null.
    IVextor* NewDetector() const;

private:
    vextor::Library library_;
};

// One detector object of the loaded DLL for a whole test; classifies a path in one call.
class LoadedDetector {
public:
    LoadedDetector();
    ~LoadedDetector();
    LoadedDetector(const LoadedDetector&) = delete;
    LoadedDetector& operator=(const LoadedDetector&) = delete;

    IVextor* Get() const { return detector_; }
    // The code for `path`, failing the test when GetFileType does not answer S_OK.
    long Classify(const std::wstring& path) const;

private:
    LoadedLibrary library_;
    IVextor* detector_ = nullptr;
};

#endif
