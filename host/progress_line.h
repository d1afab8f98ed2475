// The self-erasing line on standard error that shows how far a scan has come, drawn by a thread
// of its own once the scan has taken over a second.
#ifndef VEXTOR_HOST_PROGRESS_LINE_H
#define VEXTOR_HOST_PROGRESS_LINE_H

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace vextor::scan {

class ProgressLine {
public:
    // `shown` false: a line that is never drawn, for a standard error that is no terminal.
    explicit ProgressLine(bool shown);
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // From any thread; the next drawing shows them.
    void Count(std::uint64_t done, std::uint64_t found);
    // Takes the line off the screen, for a record or message; it comes back at the next turn.
    void Erase();
    // Stops the thread and erases the line for good.
    void End();

private:
    void Loop();

    std::atomic<std::uint64_t> done_{0}, found_{0};
    std::mutex lock_;
    std::condition_variable wake_;
    bool ended_ = false;
    bool visible_ = false;
    std::wstring::size_type width_ = 0;
    const std::chrono::steady_clock::time_point start_;
    std::thread thread_;
};

}  // namespace vextor::scan

#endif
