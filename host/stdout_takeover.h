// Keeps the results on standard output apart from the component's diagnostic lines, which the
// DLL prints on the same C run-time stream.
#ifndef VEXTOR_HOST_STDOUT_TAKEOVER_H
#define VEXTOR_HOST_STDOUT_TAKEOVER_H

#include <thread>

#include "foundation/scoped_handle.h"

namespace vextor::scan {

class StdoutTakeover {
public:
    // Takes over standard output for the results; what else is printed on it from now on goes
    // to standard error when `diagnostics` is set, and nowhere otherwise.
    explicit StdoutTakeover(bool diagnostics);
    ~StdoutTakeover();
    StdoutTakeover(const StdoutTakeover&) = delete;
    StdoutTakeover& operator=(const StdoutTakeover&) = delete;

    // The results' own handle; INVALID_HANDLE_VALUE when the process has no standard output.
    HANDLE Results() const;

private:
    void PointStdoutAtNul();

    int own_ = -1;
    Nuvo::ScopedHandle diagnosticsRead_;
    std::thread pump_;
};

}  // namespace vextor::scan

#endif
