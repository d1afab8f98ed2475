// Its own lock and counters: under a busy scan's lock the line would hardly ever move.
#include "host/progress_line.h"

#include <cstdio>

#include "host/text_stream.h"

namespace vextor::scan {

namespace {
constexpr auto kDelay = std::chrono::seconds(1);
constexpr auto kInterval = std::chrono::milliseconds(250);
}  // namespace

ProgressLine::ProgressLine(bool shown) : start_(std::chrono::steady_clock::now()) {
    if (shown) thread_ = std::thread([this] { Loop(); });
}

ProgressLine::~ProgressLine() { End(); }

void ProgressLine::Count(std::uint64_t done, std::uint64_t found) {
    done_ = done;
    found_ = found;
}

void ProgressLine::Erase() {
    const std::lock_guard<std::mutex> guard(lock_);
    if (!visible_) return;
    ErrorStream::Raw(L"\r" + std::wstring(width_, L' ') + L"\r");
    visible_ = false;
}

void ProgressLine::End() {
    {
        const std::lock_guard<std::mutex> guard(lock_);
        ended_ = true;
        wake_.notify_all();
    }
    if (thread_.joinable()) thread_.join();
    Erase();
}

void ProgressLine::Loop() {
    std::unique_lock<std::mutex> guard(lock_);
    while (!wake_.wait_for(guard, kInterval, [this] { return ended_; })) {
        const auto elapsed = std::chrono::steady_clock::now() - start_;
        if (elapsed < kDelay) continue;
        const double seconds = std::chrono::duration<double>(elapsed).count();
        const std::uint64_t done = done_;
        wchar_t line[160];
        std::swprintf(line, 160, L"%ls: %llu of %llu files done, %.0f files/s",
                      ErrorStream::Program().c_str(),
                      static_cast<unsigned long long>(done),
                      static_cast<unsigned long long>(found_.load()), done / seconds);
        const std::wstring text = line;
        // A shorter line is padded, so that no tail of the last one stays.
        const std::wstring padding(width_ > text.size() ? width_ - text.size() : 0, L' ');
        ErrorStream::Raw(L"\r" + text + padding);
        visible_ = true;
        width_ = text.size() + padding.size();
    }
}

}  // namespace vextor::scan
