// vextor.dll loaded by LoadLibraryW from the test's own folder, as a host loads it.
#ifndef VEXTOR_TESTS_SUPPORT_LOADED_DETECTOR_H
#define VEXTOR_TESTS_SUPPORT_LOADED_DETECTOR_H

#include <string>

#include "foundation/executable_folder.h"
#include "foundation/scoped_handle.h"
#include "vextor/vextor.h"

class LoadedLibrary {
public:
    LoadedLibrary();
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;

    HMODULE Module() const { return module_.Get(); }
    VextorDllGetClassObject GetClassObject() const { return getClassObject_; }
    VextorDllCanUnloadNow CanUnloadNow() const { return canUnloadNow_; }

    // A new detector object with one reference, or null.
    IVextor* NewDetector() const;

private:
    ScopedModule module_;
    VextorDllGetClassObject getClassObject_ = nullptr;
    VextorDllCanUnloadNow canUnloadNow_ = nullptr;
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
