// A queue of work for the threads, and a window of outcomes in order behind it: a finished
// outcome waits until all before it are written. The window is bounded, so a list of any
// length is held only a few thousand entries at a time.
#include "host/ordered_scan.h"

#include <cstdio>

#include "foundation/win32.h"
#include "host/account_format.h"
#include "host/answer_check.h"

namespace vextor::scan {

namespace {

constexpr std::uint64_t kWindow = 8192;
constexpr auto kProgressDelay = std::chrono::seconds(1);
constexpr auto kProgressInterval = std::chrono::milliseconds(250);
constexpr std::wstring::size_type kComponentPathLimit = 260;

}  // namespace

OrderedScan::OrderedScan(IVextor* detector, unsigned threads, const RecordForm& form,
                         TextStream* results, bool progress)
    : detector_(detector),
      form_(form),
      results_(results),
      start_(std::chrono::steady_clock::now()) {
    for (unsigned i = 0; i < (threads == 0 ? 1 : threads); ++i) {
        workers_.emplace_back([this] { Worker(); });
    }
    if (progress) progress_ = std::thread([this] { ProgressLoop(); });
}

OrderedScan::~OrderedScan() { Finish(); }

bool OrderedScan::AddFile(const ScanTarget& target) { return Add(&target, Outcome()); }

bool OrderedScan::AddFailure(const std::wstring& message) {
    Outcome outcome;
    outcome.done = true;
    outcome.message = message;
    outcome.failed = true;
    return Add(nullptr, outcome);
}

bool OrderedScan::Add(const ScanTarget* target, Outcome outcome) {
    std::unique_lock<std::mutex> guard(lock_);
    roomReady_.wait(guard, [this] { return stopped_ || added_ - next_ < kWindow; });
    if (stopped_) return false;
    outcomes_.push_back(std::move(outcome));
    shown_.push_back(target != nullptr ? target->shown : std::wstring());
    if (target != nullptr) {
        queue_.push_back({added_, *target});
        workReady_.notify_one();
    }
    ++added_;
    found_ = added_;
    WriteReady();
    return !stopped_;
}

void OrderedScan::Stop() {
    stopped_ = true;
    const std::lock_guard<std::mutex> guard(lock_);
    workReady_.notify_all();
    roomReady_.notify_all();
}

void OrderedScan::Finish() {
    {
        const std::lock_guard<std::mutex> guard(lock_);
        if (closing_ && workers_.empty()) return;
        closing_ = true;
        workReady_.notify_all();
    }
    for (std::thread& worker : workers_) worker.join();
    workers_.clear();
    {
        const std::lock_guard<std::mutex> guard(progressLock_);
        progressEnd_ = true;
        progressWake_.notify_all();
    }
    if (progress_.joinable()) progress_.join();
    const std::lock_guard<std::mutex> guard(lock_);
    EraseProgress();
    if (!results_->Flush()) outputFailed_ = true;
}

void OrderedScan::Worker() {
    for (;;) {
        Work work;
        {
            std::unique_lock<std::mutex> guard(lock_);
            workReady_.wait(guard, [this] { return stopped_ || closing_ || !queue_.empty(); });
            if (stopped_ || queue_.empty()) return;
            work = std::move(queue_.front());
            queue_.pop_front();
        }
        Outcome outcome = Classify(work.target);
        const std::lock_guard<std::mutex> guard(lock_);
        if (stopped_) return;
        outcome.done = true;
        outcomes_[work.sequence - next_] = std::move(outcome);
        WriteReady();
    }
}

OrderedScan::Outcome OrderedScan::Classify(const ScanTarget& target) const {
    Outcome outcome;
    const std::wstring shown = EscapePath(target.shown, form_.unixNames);
    // The component refuses a path of 260 units or more before it looks at the file; so does
    // the record, as the component answers it.
    if (target.open.size() < kComponentPathLimit) {
        const DWORD attributes = GetFileAttributesW(target.open.c_str());
        const DWORD error = GetLastError();
        std::wstring problem;
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
                problem = L"no such file or folder: ";
            } else if (error == ERROR_INVALID_PARAMETER) {
                // What Wine answers for a FIFO, a socket or a device, which it will not stat
                // as a file; opening one could wait for a writer for ever.
                problem = L"not a regular file: ";
            } else if (error == ERROR_INVALID_NAME) {
                problem = L"a name that Windows cannot open: ";
            } else {
                problem = L"cannot be read (error " + std::to_wstring(error) + L"): ";
            }
        } else if (attributes & FILE_ATTRIBUTE_DEVICE) {
            problem = L"not a regular file: ";
        }
        if (!problem.empty()) {
            outcome.message = L"vextor-scan: " + problem + shown;
            outcome.failed = true;
            return outcome;
        }
    }
    LONG code = FT_UNKNOWN;
    const HRESULT hr = detector_->GetFileType(target.open.c_str(), &code);
    if (hr == S_FALSE) {
        outcome.message = L"vextor-scan: warning: path of " + std::to_wstring(target.open.size()) +
                          L" units refused (the limit is 259): " + shown;
        outcome.failed = true;
    } else if (FAILED(hr)) {
        wchar_t text[16];
        std::swprintf(text, 16, L"0x%08lX", static_cast<unsigned long>(hr));
        outcome.message =
            L"vextor-scan: classification failed with " + std::wstring(text) + L": " + shown;
        outcome.failed = true;
    }
    if (form_.why) {
        const CheckedAnswer checked = CheckAnswer(form_, target.open, code, shown);
        outcome.account = checked.account;
        if (SUCCEEDED(hr) && !checked.disagreement.empty()) {
            outcome.message = checked.disagreement;
            outcome.failed = true;
        }
    }
    outcome.hasRecord = true;
    outcome.code = code;
    return outcome;
}

void OrderedScan::WriteReady() {
    bool wrote = false;
    while (!stopped_ && !outcomes_.empty() && outcomes_.front().done) {
        const Outcome& outcome = outcomes_.front();
        // Records on the same console would be written into the progress line.
        if (!wrote && results_->IsConsole()) EraseProgress();
        wrote = true;
        if (outcome.failed) ++unclassified_;
        if (outcome.hasRecord) {
            const std::wstring record = FormatRecord(form_, outcome.code, shown_.front());
            results_->Write(form_.why ? WithAccount(form_, record, outcome.account) : record);
        }
        if (!outcome.message.empty()) {
            // Earlier records first, for a reader who sees both streams in one terminal.
            if (!results_->Flush()) break;
            EraseProgress();
            ErrorStream::Line(outcome.message);
        }
        outcomes_.pop_front();
        shown_.pop_front();
        ++next_;
    }
    done_ = next_;
    if (wrote) {
        roomReady_.notify_all();
        if (!results_->Flush()) {
            outputFailed_ = true;
            stopped_ = true;
            workReady_.notify_all();
            roomReady_.notify_all();
        }
    }
}

void OrderedScan::EraseProgress() {
    const std::lock_guard<std::mutex> guard(progressLock_);
    if (!progressShown_) return;
    ErrorStream::Raw(L"\r" + std::wstring(progressWidth_, L' ') + L"\r");
    progressShown_ = false;
}

void OrderedScan::ProgressLoop() {
    // Its own lock and counters: under a busy scan's lock the line would hardly ever move.
    std::unique_lock<std::mutex> guard(progressLock_);
    while (!progressWake_.wait_for(guard, kProgressInterval,
                                   [this] { return progressEnd_ || stopped_; })) {
        const auto elapsed = std::chrono::steady_clock::now() - start_;
        if (elapsed < kProgressDelay) continue;
        const double seconds = std::chrono::duration<double>(elapsed).count();
        wchar_t line[160];
        std::swprintf(line, 160, L"vextor-scan: %llu of %llu files done, %.0f files/s",
                      static_cast<unsigned long long>(done_.load()),
                      static_cast<unsigned long long>(found_.load()), done_ / seconds);
        const std::wstring text = line;
        // A shorter line is padded, so that no tail of the last one stays.
        const std::wstring padding(progressWidth_ > text.size() ? progressWidth_ - text.size() : 0,
                                   L' ');
        ErrorStream::Raw(L"\r" + text + padding);
        progressShown_ = true;
        progressWidth_ = text.size() + padding.size();
    }
}

}  // namespace vextor::scan
