// Classifies files on several threads that share one detector object, and writes each file's
// record and messages in the order the files were added, so that any number of threads gives
// the output of one, byte for byte.
#ifndef VEXTOR_HOST_ORDERED_SCAN_H
#define VEXTOR_HOST_ORDERED_SCAN_H

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/progress_line.h"
#include "host/record_format.h"
#include "host/scan_outcome.h"
#include "host/scan_target.h"
#include "host/text_stream.h"
#include "vextor/vextor.h"

namespace vextor::scan {

class OrderedScan {
public:
    // `progress`: show a self-erasing progress line on standard error once the scan has taken
    // over a second.
    OrderedScan(IVextor* detector, unsigned threads, const RecordForm& form, TextStream* results,
                bool progress);
    ~OrderedScan();
    OrderedScan(const OrderedScan&) = delete;
    OrderedScan& operator=(const OrderedScan&) = delete;

    // Queues a file. Waits while too much lies ahead of the output. False once the scan stops.
    bool AddFile(const ScanTarget& target);
    // In a walk-only run, the listing's entry for a file in place of its record: the path
    // that opens it again, or a mark that only a run over the whole command line can give it.
    bool AddListed(const ScanTarget& target, bool reopens);
    bool AddListedFolder(const ScanTarget& folder);
    // A record that the walk itself gives, without its end, in its place among the files.
    bool AddListedRecord(const std::wstring& record);
    // An outcome known without classifying (a failure, a note), in its place among the records.
    bool AddOutcome(ScanOutcome outcome);
    // A message line for standard error that counts as a path not classified.
    bool AddFailure(const std::wstring& message);
    // Ends the threads once all queued work is written (or dropped, after Stop).
    void Finish();
    // From any thread, at any time: nothing more is classified or written.
    void Stop();

    bool Stopped() const { return stopped_; }
    bool OutputFailed() const { return outputFailed_; }
    std::uint64_t Unclassified() const { return unclassified_; }

private:
    struct Pending {
        bool done = false;
        ScanOutcome outcome;
        std::wstring shown;
        wchar_t listed = 0;  // the walk-only listing's tag
    };
    struct Work {
        std::uint64_t sequence;
        ScanTarget target;
    };

    bool Add(const ScanTarget* target, Pending pending);
    void Worker();
    void WriteReady();  // with lock_ held
    void Write(const Pending& pending);

    IVextor* detector_;
    RecordForm form_;
    TextStream* results_;
    std::mutex lock_;
    std::condition_variable workReady_, roomReady_;
    std::deque<Work> queue_;
    std::deque<Pending> pending_;  // from sequence next_ on
    std::uint64_t next_ = 0, added_ = 0, unclassified_ = 0;
    bool closing_ = false;
    std::atomic<bool> stopped_{false};
    bool outputFailed_ = false;
    ProgressLine progress_;  // its lock is taken after lock_, never before
    std::vector<std::thread> workers_;
};

}  // namespace vextor::scan

#endif
