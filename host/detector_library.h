// Loads vextor.dll from the host's own folder through the SDK's loader and holds one detector
// object from it; the object is released before the library is unloaded.
#ifndef VEXTOR_HOST_DETECTOR_LIBRARY_H
#define VEXTOR_HOST_DETECTOR_LIBRARY_H

#include <string>

#include "foundation/win32.h"
#include "vextor/loader.h"

namespace vextor::scan {

class DetectorLibrary {
public:
    DetectorLibrary() = default;
    ~DetectorLibrary();
    DetectorLibrary(const DetectorLibrary&) = delete;
    DetectorLibrary& operator=(const DetectorLibrary&) = delete;

    // Answers false with a one-line reason in `error` when the DLL, its exports or the
    // detector object cannot be had.
    bool Load(std::wstring* error);

    // The one object that every classifying thread shares.
    IVextor* Detector() const { return detector_; }

    // The version in the loaded DLL's version resource, as "1.2.3"; false when it has none.
    bool Version(std::wstring* version) const;

private:
    vextor::Library library_;
    IVextor* detector_ = nullptr;
};

}  // namespace vextor::scan

#endif
