// The component answers every file with a code, and 0 alike for a file it could not open and
// one it did not recognise: the host tells them apart by trying to open the file itself.
#include "host/classify_target.h"

#include "component/file_type_decision.h"
#include "foundation/scoped_handle.h"
#include "host/error_words.h"
#include "host/image_head.h"

namespace vextor::scan {

namespace {

constexpr std::wstring::size_type kComponentPathLimit = component::kPathLimitUnits;

// Why the file cannot be classified before the component is asked; empty when it can be.
std::wstring ProblemBefore(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        // What Wine answers for a FIFO, a socket or a device, which it will not stat as a
        // file; opening one could wait for a writer for ever.
        if (error == ERROR_INVALID_PARAMETER) return L"not a regular file";
        return ErrorWords(error);
    }
    if (attributes & FILE_ATTRIBUTE_DEVICE) return L"not a regular file";
    return std::wstring();
}

// Why the file cannot be opened as the component opens it; empty when it can be.
std::wstring OpenProblem(const std::wstring& path) {
    const Nuvo::ScopedHandle file(CreateFileW(
        path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return file.IsValid() ? std::wstring() : ErrorWords(GetLastError());
}

// The limit as the user counts: characters of the absolute path, without Wine's "Z:".
std::wstring TooLong(const ScanTarget& target, bool unixNames) {
    const bool drivePrefix = unixNames && target.open.compare(0, 2, L"Z:") == 0;
    const std::wstring::size_type prefix = drivePrefix ? 2 : 0;
    return L"path too long for vextor.dll: it takes absolute paths of at most " +
           std::to_wstring(kComponentPathLimit - 1 - prefix) + L" characters, and this one has " +
           std::to_wstring(target.open.size() - prefix);
}

}  // namespace

ScanOutcome ClassifyTarget(IVextor* detector, const ScanTarget& target, const RecordForm& form) {
    // The component refuses a long path before it looks at the file; so does the record, as
    // the component answers it.
    if (target.open.size() < kComponentPathLimit) {
        const std::wstring problem = ProblemBefore(target.open);
        if (!problem.empty()) return PathFailure(problem, target.shown, form.unixNames);
    }
    LONG code = FT_UNKNOWN;
    const HRESULT hr = detector->GetFileType(target.open.c_str(), &code);
    ScanOutcome outcome;
    if (hr == S_FALSE) {
        outcome = PathFailure(TooLong(target, form.unixNames), target.shown, form.unixNames);
    } else if (FAILED(hr)) {
        outcome = PathFailure(L"classification failed: " + HresultWords(hr), target.shown,
                              form.unixNames);
    } else if (code == FT_UNKNOWN) {
        const std::wstring problem = OpenProblem(target.open);
        if (!problem.empty()) return PathFailure(problem, target.shown, form.unixNames);
    }
    outcome.hasRecord = true;
    outcome.result.code = code;
    if (code == FT_IMAGE && form.WantsMime())
        outcome.result.imageMime = ImageMimeOfFile(target.open);
    return outcome;
}

}  // namespace vextor::scan
