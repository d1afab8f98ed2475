// One worker for all calls: a thread per call would cost more than many of the calls.
#include "tools/soak/watched_detector.h"

#include <process.h>

#include "foundation/executable_folder.h"

namespace vextor::soak {

namespace {

// Ticks divided by ticks per second, scaled to milliseconds: 25,000 ticks at 10,000,000 per second
// give 2.5.
double Milliseconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
    LARGE_INTEGER frequency = {};
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) /
           static_cast<double>(frequency.QuadPart);
}

}  // namespace

WatchedDetector::WatchedDetector() {
    if (FAILED(VextorLoadLibrary(&library_, (Nuvo::ExecutableFolder() + L"vextor.dll").c_str())) ||
        FAILED(VextorCreateDetector(&library_, &detector_))) {
        return;
    }
    // Both events reset themselves and start unsignalled, so each SetEvent lets exactly one wait
    // through.
    start_ = Nuvo::ScopedHandle(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    done_ = Nuvo::ScopedHandle(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    if (!start_.IsValid() || !done_.IsValid()) return;
    // Started last, because the worker uses the events and the detector without checking them.
    worker_ = Nuvo::ScopedHandle(
        reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, &WorkerMain, this, 0, nullptr)));
}

WatchedDetector::~WatchedDetector() {
    // A lost worker still runs inside the DLL: neither the object nor the library may go.
    if (lost_) return;
    if (worker_.IsValid()) {
        // Set before the event, since Work reads the flag only after waking.
        stopping_ = true;
        SetEvent(start_.Get());
        // The worker must be gone before the detector it calls is released.
        WaitForSingleObject(worker_.Get(), INFINITE);
    }
    VextorReleaseDetector(&detector_);
    VextorUnloadLibrary(&library_);
}

WatchedAnswer WatchedDetector::Classify(const std::wstring& path, DWORD deadlineMs) {
    WatchedAnswer late;
    late.late = true;
    late.milliseconds = deadlineMs;
    if (!Ready() || lost_) return late;
    // The worker is idle here, so path_ and answer_ need no lock: the two events pass them back
    // and forth.
    path_ = path;
    SetEvent(start_.Get());
    if (WaitForSingleObject(done_.Get(), deadlineMs) != WAIT_OBJECT_0) {
        // From now on the worker may still read path_ or write answer_, so later calls return
        // before touching either.
        lost_ = true;
        return late;
    }
    return answer_;
}

unsigned __stdcall WatchedDetector::WorkerMain(void* self) {
    static_cast<WatchedDetector*>(self)->Work();
    return 0;
}

void WatchedDetector::Work() {
    for (;;) {
        WaitForSingleObject(start_.Get(), INFINITE);
        if (stopping_) return;
        WatchedAnswer answer;
        LARGE_INTEGER from = {};
        LARGE_INTEGER to = {};
        // Only the call itself is timed; the deadline also covers waking the worker.
        QueryPerformanceCounter(&from);
        answer.result = detector_->GetFileType(path_.c_str(), &answer.code);
        QueryPerformanceCounter(&to);
        answer.milliseconds = Milliseconds(from, to);
        answer_ = answer;
        SetEvent(done_.Get());
    }
}

}  // namespace vextor::soak
