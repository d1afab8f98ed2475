// Loads vextor.dll from the host's own folder and holds one detector object from it; the
// object is released before the library is unloaded.
#ifndef VEXTOR_HOST_DETECTOR_LIBRARY_H
#define VEXTOR_HOST_DETECTOR_LIBRARY_H

#include <string>

#include "vextor/vextor.h"

class DetectorLibrary {
public:
    DetectorLibrary() = default;
    ~DetectorLibrary();
    DetectorLibrary(const DetectorLibrary&) = delete;
    DetectorLibrary& operator=(const DetectorLibrary&) = delete;

    // Answers false with a one-line reason in `error` when the DLL, its export or the
    // detector object cannot be had.
    bool Load(std::wstring* error);

    IVextor* Detector() const { return detector_; }

private:
    HMODULE module_ = nullptr;
    IVextor* detector_ = nullptr;
};

#endif
