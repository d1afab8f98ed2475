// vextor.dll loaded by LoadLibraryW, its GetFileType called on a worker thread while the
// caller waits with a deadline: a call that outlives its deadline is a hang, and the caller
// learns of it instead of hanging too.
#ifndef VEXTOR_SOAK_WATCHED_DETECTOR_H
#define VEXTOR_SOAK_WATCHED_DETECTOR_H

#include <string>

#include "foundation/scoped_handle.h"
#include "vextor/loader.h"

namespace vextor::soak {

struct WatchedAnswer {
    bool late = false;  // the deadline passed; the call still runs and the worker is lost
    HRESULT result = E_FAIL;
    LONG code = -1;
    double milliseconds = 0;
};

class WatchedDetector {
public:
    WatchedDetector();
    ~WatchedDetector();
    WatchedDetector(const WatchedDetector&) = delete;
    WatchedDetector& operator=(const WatchedDetector&) = delete;

    bool Ready() const { return detector_ != nullptr && worker_.IsValid(); }
    // After a late answer nothing more can be asked: the process should end.
    WatchedAnswer Classify(const std::wstring& path, DWORD deadlineMs);

private:
    static unsigned __stdcall WorkerMain(void* self);
    void Work();

    VextorLibrary library_ = VEXTOR_LIBRARY_INIT;
    IVextor* detector_ = nullptr;
    Nuvo::ScopedHandle start_;
    Nuvo::ScopedHandle done_;
    Nuvo::ScopedHandle worker_;
    bool stopping_ = false;
    bool lost_ = false;
    std::wstring path_;
    WatchedAnswer answer_;
};

}  // namespace vextor::soak

#endif
