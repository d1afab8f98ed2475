// What became of one path: a record, a reason it has none, or a line to pass on.
#ifndef VEXTOR_HOST_SCAN_OUTCOME_H
#define VEXTOR_HOST_SCAN_OUTCOME_H

#include <string>

#include "host/media_type.h"

namespace vextor::scan {

struct ScanOutcome {
    bool hasRecord = false;
    Classified result;
    // A line for standard error, without the program's name.
    std::wstring message;
    // The path counts as not classified; --json writes an error record of `cause` for
    // `shown` in place of a record (unless `shown` is not a path at all). A failure without a
    // cause, such as an answer that its account does not explain, keeps its record.
    bool failed = false;
    std::wstring cause;
    std::wstring shown;
    bool isPath = true;
    // --json writes an error record of `cause` for `shown` though the path fails nothing,
    // such as a link a walk did not follow.
    bool jsonNote = false;
    std::wstring account;  // --why: the account of the record's code, in the record's form
};

// "<cause>: <path>", the path as a line shows it.
ScanOutcome PathFailure(const std::wstring& cause, const std::wstring& shown, bool unixNames);
// A line that does not fail the run, such as a link a walk did not follow.
ScanOutcome PathNote(const std::wstring& note, const std::wstring& shown, bool unixNames);

}  // namespace vextor::scan

#endif
