// The component answers every file with a code, and 0 alike for a file it could not open and
// one it did not recognise: the host tells them apart by trying to open the file itself.
#include "host/classify_target.h"

#include "component/file_type_decision.h"
#include "foundation/scoped_handle.h"
#include "host/error_words.h"
#include "host/image_head.h"
#include "host/names/path_state.h"

namespace vextor::scan {

namespace {

constexpr std::wstring::size_type kComponentPathLimit = component::kPathLimitUnits;

// How many times a file is asked about while something else keeps taking its place.
constexpr int kAttempts = 8;

// Why the file cannot be classified, from a reading of its path; empty when it can be.
std::wstring ProblemOf(const PathState& state) {
    // What Wine answers for a FIFO, a socket or a device, which it will not stat as a file;
    // opening one could wait for a writer for ever.
    if (state.error == ERROR_INVALID_PARAMETER) return L"not a regular file";
    if (state.error != 0) return ErrorWords(state.error);
    if (state.attributes & FILE_ATTRIBUTE_DEVICE) return L"not a regular file";
    return std::wstring();
}

// Why the file cannot be opened as the component opens it; empty when it can be.
std::wstring OpenProblem(const std::wstring& path) {
    const Nuvo::ScopedHandle file(CreateFileW(
        path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return file.IsValid() ? std::wstring() : ErrorWords(GetLastError());
}

// The limit in the unit the component counts, as --why says it.
std::wstring TooLong(const ScanTarget& target) {
    return L"path too long for vextor.dll: its absolute Windows form has " +
           std::to_wstring(target.open.size()) + L" UTF-16 units, and the limit is " +
           std::to_wstring(kComponentPathLimit - 1);
}

}  // namespace

ScanOutcome ClassifyTarget(IVextor* detector, const ScanTarget& target, const RecordForm& form) {
    const auto failure = [&](const std::wstring& cause) {
        return PathFailure(cause, target.shown, form.unixNames);
    };
    // The component refuses a long path before it looks at the file, and so does this.
    const bool readable = target.open.size() < kComponentPathLimit;
    LONG code = FT_UNKNOWN;
    bool empty = false;
    for (int attempt = 1;; ++attempt) {
        PathState before;
        if (readable) {
            before = ReadPathState(target.open);
            const std::wstring problem = ProblemOf(before);
            if (!problem.empty()) return failure(problem);
        }
        code = FT_UNKNOWN;
        const HRESULT hr = detector->GetFileType(target.open.c_str(), &code);
        if (hr == S_FALSE) return failure(TooLong(target));
        if (FAILED(hr)) return failure(L"classification failed: " + HresultWords(hr));
        if (code != FT_UNKNOWN || !readable) break;
        // A 0 may be the answer for another file, or a FIFO, that stood at the path for a
        // while: the path must lead to the same regular file after the answer as before it.
        const PathState after = ReadPathState(target.open);
        const std::wstring problem = ProblemOf(after);
        if (!problem.empty()) return failure(problem);
        if (after == before) {
            empty = after.size == 0;
            const std::wstring openProblem = OpenProblem(target.open);
            if (!openProblem.empty()) return failure(openProblem);
            break;
        }
        if (attempt == kAttempts) return failure(L"the file kept changing while it was classified");
    }
    ScanOutcome outcome;
    outcome.hasRecord = true;
    outcome.result.code = code;
    outcome.result.empty = empty;
    if (code == FT_IMAGE && form.WantsMime())
        outcome.result.imageMime = ImageMimeOfFile(target.open);
    return outcome;
}

}  // namespace vextor::scan
