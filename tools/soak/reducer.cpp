// A try writes the candidate alone into a fresh folder, lists it, and runs
// "vextor_soak classify" on that list with the soak's own deadline.
#include "tools/soak/reducer.h"

#include <algorithm>
#include <cstdio>

#include "foundation/executable_folder.h"
#include "foundation/scoped_handle.h"
#include "foundation/win32.h"
#include "tools/soak/soak_files.h"

namespace vextor::soak {

namespace {

// Shrinks a failing input by asking over and over whether a smaller candidate still fails. Reduce
// owns the one TryFolder and cuts out runs of bytes; StillFails turns the kind of failure into a
// test on what Try reports. Try writes the candidate, runs the child, then reads the result line
// and looks at what became of the input folder. Parent and child share these files, and each try
// replaces the last one's, so tries must run one after another.
struct TryResult {
    bool answered = false;  // a result line with S_OK
    // Excludes `answered`: a late line does not count as an answer.
    bool late = false;
    std::string answer;  // HRESULT and code as the line gives them
    // The input folder held more than the candidate once the child had ended.
    bool leftFile = false;
    bool changed = false;
};

// Empty on failure, and also when the path fills the buffer, since it is then cut short.
std::wstring ProgramPath() {
    wchar_t path[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    return n == 0 || n >= MAX_PATH ? std::wstring() : std::wstring(path, n);
}

// A missing file reads as empty text, which Try takes as no answer; a child that dies before
// writing its line shows up that way.
std::string ReadText(const std::wstring& path) {
    FILE* file = _wfopen(path.c_str(), L"rb");
    std::string text;
    if (file == nullptr) return text;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
        text.append(buffer, got);
    }
    std::fclose(file);
    return text;
}

// Runs the child to its end; its standard streams go to NUL (the walker prints its entries).
bool RunChild(const std::wstring& commandLine) {
    // The handle must be inheritable and CreateProcessW must be told to inherit, or the child
    // could not use NUL.
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    Nuvo::ScopedHandle nul(CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       &inherit, OPEN_EXISTING, 0, nullptr));
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = nul.Get();
    startup.hStdError = nul.Get();
    PROCESS_INFORMATION process = {};
    // CreateProcessW may write into its command line, so it gets a writable copy.
    std::wstring line = commandLine;
    if (!CreateProcessW(nullptr, &line[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                        &process)) {
        return false;
    }
    Nuvo::ScopedHandle processHandle(process.hProcess);
    Nuvo::ScopedHandle threadHandle(process.hThread);
    // No limit here; the time allowed goes to the child as the rate on its command line.
    WaitForSingleObject(process.hProcess, INFINITE);
    return true;
}

// Deletes the files directly in the folder; subfolders stay, and a missing folder is no error.
void EmptyFolder(const std::wstring& folder) {
    WIN32_FIND_DATAW found = {};
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
            DeleteFileW((folder + L"\\" + found.cFileName).c_str());
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

unsigned CountFiles(const std::wstring& folder) {
    unsigned count = 0;
    WIN32_FIND_DATAW found = {};
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return count;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) ++count;
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return count;
}

// Owns the temporary folder for one reduction. The list and the results lie beside "in", not
// inside it, so that counting the files there sees just the candidate and what the child left. The
// process id keeps reducers running at the same time apart.
class TryFolder {
public:
    TryFolder() {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        root_ =
            std::wstring(temp) + L"vextor-soak-reduce-" + std::to_wstring(GetCurrentProcessId());
        // The root comes first, as CreateDirectoryW makes one level at a time.
        CreateDirectoryW(root_.c_str(), nullptr);
        CreateDirectoryW(Inputs().c_str(), nullptr);
    }
    ~TryFolder() {
        // From the inside out, because RemoveDirectoryW takes only empty folders.
        EmptyFolder(Inputs());
        RemoveDirectoryW(Inputs().c_str());
        EmptyFolder(root_);
        RemoveDirectoryW(root_.c_str());
    }
    // A copy's destructor would delete the folder while the other object still used it.
    TryFolder(const TryFolder&) = delete;
    TryFolder& operator=(const TryFolder&) = delete;

    std::wstring Inputs() const { return root_ + L"\\in"; }
    std::wstring List() const { return root_ + L"\\list"; }
    std::wstring Results() const { return root_ + L"\\results"; }

private:
    std::wstring root_;
};

TryResult Try(const TryFolder& folder, const std::vector<unsigned char>& bytes,
              const std::wstring& extension, double msPerMiB) {
    TryResult result;
    // Files from the try before would count as left behind, and an old result line would pass for
    // this candidate's answer.
    EmptyFolder(folder.Inputs());
    DeleteFileW(folder.Results().c_str());
    const std::wstring path =
        folder.Inputs() + L"\\candidate" + (extension.empty() ? L"" : L"." + extension);
    const std::string pathLine = Narrow(path) + "\n";
    if (!WriteWholeFile(path, bytes) ||
        !WriteWholeFile(folder.List(),
                        std::vector<unsigned char>(pathLine.begin(), pathLine.end()))) {
        return result;
    }
    wchar_t rate[32];
    std::swprintf(rate, 32, L"%.0f", msPerMiB);
    RunChild(L"\"" + ProgramPath() + L"\" classify \"" + folder.List() + L"\" \"" +
             folder.Results() + L"\" 0 " + rate);
    // line, ok or late, HRESULT, code, milliseconds, path
    const std::string line = ReadText(folder.Results());
    // Start of each column after the first. For "7\tok\t00000000\t3\t12\tpath" the starts are 2,
    // 5, 14, 16 and 19.
    std::size_t fields[5] = {};
    std::size_t at = 0;
    for (std::size_t& field : fields) {
        at = line.find('\t', at);
        if (at == std::string::npos) break;
        field = ++at;
    }
    // A found column starts at 1 or later, so 0 means fewer than five tabs: no line, or one broken
    // off.
    if (fields[4] != 0) {
        result.late = line.compare(fields[0], 4, "late") == 0;
        // HRESULT and code with the tab between them; in the example, 16 - 1 - 5 = 10 characters
        // from 5, "00000000\t3".
        result.answer = line.substr(fields[1], fields[3] - 1 - fields[1]);
        result.answered = !result.late && line.compare(fields[1], 8, "00000000") == 0;
    }
    result.leftFile = CountFiles(folder.Inputs()) > 1;
    std::vector<Sample> after = ReadSamples(folder.Inputs());
    // A candidate that is gone or cannot be read counts as changed.
    result.changed = after.empty() || after.front().bytes != bytes;
    return result;
}

// One run of the child settles every kind but Unstable, which compares two. Reduce counts either
// as one try.
bool StillFails(const TryFolder& folder, const std::vector<unsigned char>& bytes,
                const std::wstring& extension, Failure failure, double msPerMiB) {
    const TryResult first = Try(folder, bytes, extension, msPerMiB);
    switch (failure) {
        case Failure::Crash:
            return !first.answered && !first.late;
        case Failure::Hang:
            return first.late;
        case Failure::Left:
            return first.leftFile;
        case Failure::Changed:
            return first.changed;
        case Failure::Unstable:
            break;
    }
    const TryResult second = Try(folder, bytes, extension, msPerMiB);
    // Both runs must answer, so that a crash or a late run does not pass for a differing answer.
    return first.answered && second.answered && first.answer != second.answer;
}

}  // namespace

// Matches exactly, case included; `failure` keeps its value when the name is unknown.
bool ParseFailure(const std::wstring& name, Failure& failure) {
    const struct {
        const wchar_t* name;
        Failure failure;
    } kNames[] = {{L"crash", Failure::Crash},
                  {L"hang", Failure::Hang},
                  {L"left", Failure::Left},
                  {L"changed", Failure::Changed},
                  {L"unstable", Failure::Unstable}};
    for (const auto& row : kNames) {
        if (name == row.name) {
            failure = row.failure;
            return true;
        }
    }
    return false;
}

bool Reduce(std::vector<unsigned char>& bytes, const std::wstring& extension, Failure failure,
            double msPerMiB, unsigned tries) {
    TryFolder folder;
    // Checks the whole input first, outside the count of tries; without a failure to preserve,
    // every cut would be meaningless.
    if (!StillFails(folder, bytes, extension, failure, msPerMiB)) return false;
    // For 1000 bytes the runs are 500, 250, 125, 62 and so on down to 1. Inputs of 0 or 1 byte
    // start with a run of 0 and are returned as they are.
    for (std::size_t run = bytes.size() / 2; run > 0 && tries > 0; run /= 2) {
        for (std::size_t from = 0; from < bytes.size() && tries > 0; --tries) {
            std::vector<unsigned char> candidate(bytes);
            // The last run may be shorter: at 8 of 10 bytes, a run of 4 takes 2.
            const std::size_t count = std::min(run, candidate.size() - from);
            candidate.erase(candidate.begin() + static_cast<std::ptrdiff_t>(from),
                            candidate.begin() + static_cast<std::ptrdiff_t>(from + count));
            if (StillFails(folder, candidate, extension, failure, msPerMiB)) {
                bytes.swap(candidate);  // the same offset now holds the bytes after the run
            } else {
                // This run is needed for the failure, so it stays and the next one is tried.
                from += count;
            }
        }
    }
    return true;
}

}  // namespace vextor::soak
