// Message lines name the cause first and the path last, as the GNU tools do.
#include "host/scan_outcome.h"

#include "host/record_format.h"

namespace vextor::scan {

ScanOutcome PathFailure(const std::wstring& cause, const std::wstring& shown, bool unixNames) {
    ScanOutcome outcome;
    outcome.failed = true;
    outcome.cause = cause;
    outcome.shown = shown;
    outcome.message = cause + L": " + EscapePath(shown, unixNames);
    return outcome;
}

ScanOutcome PathNote(const std::wstring& note, const std::wstring& shown, bool unixNames) {
    ScanOutcome outcome;
    outcome.message = note + L": " + EscapePath(shown, unixNames);
    return outcome;
}

}  // namespace vextor::scan
