// A queue of work for the threads, and a window of outcomes in order behind it: a finished
// outcome waits until all before it are written. The window is bounded, so a list of any
// length is held only a few thousand entries at a time.
#include "host/ordered_scan.h"

#include "host/account_format.h"
#include "host/answer_check.h"
#include "host/classify_target.h"
#include "host/names/transient_listing.h"
#include "host/walk_plan.h"

namespace vextor::scan {

namespace {
constexpr std::uint64_t kWindow = 8192;
}

OrderedScan::OrderedScan(IVextor* detector, unsigned threads, const RecordForm& form,
                         TextStream* results, bool progress)
    : detector_(detector), form_(form), results_(results), progress_(progress) {
    for (unsigned i = 0; i < (threads == 0 ? 1 : threads); ++i) {
        workers_.emplace_back([this] { Worker(); });
    }
}

OrderedScan::~OrderedScan() { Finish(); }

bool OrderedScan::AddFile(const ScanTarget& target) {
    Pending pending;
    pending.shown = target.shown;
    return Add(&target, std::move(pending));
}

bool OrderedScan::AddListed(const ScanTarget& target, bool reopens) {
    Pending pending;
    pending.done = true;
    pending.shown = target.shown;
    pending.listed = reopens ? kPlanFile : kPlanUnplanned;
    return Add(nullptr, std::move(pending));
}

bool OrderedScan::AddListedRecord(const std::wstring& record) {
    Pending pending;
    pending.done = true;
    pending.shown = record;
    pending.listed = kPlanRecord;
    return Add(nullptr, std::move(pending));
}

bool OrderedScan::AddListedFolder(const ScanTarget& folder) {
    Pending pending;
    pending.done = true;
    pending.shown = folder.shown;
    pending.listed = kPlanFolder;
    return Add(nullptr, std::move(pending));
}

bool OrderedScan::AddOutcome(ScanOutcome outcome) {
    Pending pending;
    pending.done = true;
    pending.outcome = std::move(outcome);
    return Add(nullptr, std::move(pending));
}

bool OrderedScan::AddFailure(const std::wstring& message) {
    ScanOutcome outcome;
    outcome.message = message;
    outcome.failed = true;
    outcome.isPath = false;
    return AddOutcome(std::move(outcome));
}

bool OrderedScan::Add(const ScanTarget* target, Pending pending) {
    std::unique_lock<std::mutex> guard(lock_);
    roomReady_.wait(guard, [this] { return stopped_ || added_ - next_ < kWindow; });
    if (stopped_) return false;
    pending_.push_back(std::move(pending));
    if (target != nullptr) {
        queue_.push_back({added_, *target});
        workReady_.notify_one();
    }
    ++added_;
    progress_.Count(next_, added_);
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
    progress_.End();
    const std::lock_guard<std::mutex> guard(lock_);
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
        ScanOutcome outcome = ClassifyTarget(detector_, work.target, form_);
        // A walk met another run's listing, which its walker has deleted since: it was never
        // a file of the tree, and is passed over as the walk passes over a held one.
        if (outcome.failed && work.target.found && IsVanishedListing(work.target.open)) {
            outcome = ScanOutcome();
        }
        if (form_.why && outcome.hasRecord) CheckAnswer(form_, work.target, &outcome);
        const std::lock_guard<std::mutex> guard(lock_);
        if (stopped_) return;
        Pending& pending = pending_[work.sequence - next_];
        pending.outcome = std::move(outcome);
        pending.done = true;
        WriteReady();
    }
}

void OrderedScan::Write(const Pending& pending) {
    const ScanOutcome& outcome = pending.outcome;
    if (pending.listed != 0) {
        results_->Write(pending.listed + pending.shown + L'\0');
        return;
    }
    if (outcome.failed) ++unclassified_;
    // --json has an error record in place of the record of a path that failed for a cause.
    if ((outcome.failed || outcome.jsonNote) && outcome.isPath && !outcome.cause.empty() &&
        form_.json) {
        results_->Write(FormatFailureRecord(form_, outcome.cause, outcome.shown));
    } else if (outcome.hasRecord) {
        const std::wstring record = FormatRecord(form_, outcome.result, pending.shown);
        results_->Write(form_.why ? WithAccount(form_, record, outcome.account) : record);
    }
    if (outcome.message.empty()) return;
    // Earlier records first, for a reader who sees both streams in one terminal.
    if (!results_->Flush()) return;
    progress_.Erase();
    ErrorStream::Message(outcome.message);
}

void OrderedScan::WriteReady() {
    bool wrote = false;
    while (!stopped_ && !pending_.empty() && pending_.front().done) {
        // Records on the same console would be written into the progress line.
        if (!wrote && results_->IsConsole()) progress_.Erase();
        wrote = true;
        Write(pending_.front());
        if (results_->Failed()) break;
        pending_.pop_front();
        ++next_;
    }
    progress_.Count(next_, added_);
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

}  // namespace vextor::scan
