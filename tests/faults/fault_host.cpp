// A host that hooks vextor.dll's imports after loading it and fails them one call at a time,
// from a call on, and two at once, on real files; after every experiment it checks what a
// host may count on: S_OK with the right code or the documented fallback, the folder and the
// inputs as they were, no handle or thread more than before, and the same answer on the next
// call. It prints one row per function and way of failing; the exit status is 1 when any
// experiment broke the contract.
#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "foundation/scoped_handle.h"
#include "tests/faults/fault_plan.h"
#include "tests/faults/faulty_imports.h"
#include "tests/support/loaded_detector.h"
#include "tests/support/process_counts.h"
#include "tests/support/temp_folder.h"

namespace {

std::FILE* g_out = stdout;  // the host's own output; the DLL's walk prints on standard output

struct Input {
    const char* name;       // the file's name in the sweep's folder
    const wchar_t* source;  // the fixture it is a copy of; null: see `kind`
    enum Kind { Copy, Missing, Folder } kind;
    long expected;
    long fallback;  // what the extension decides when the content cannot
    bool package;
};

const Input kInputs[] = {
    {"libreoffice.docx", L"libreoffice.docx", Input::Copy, FT_DOCX, FT_DOCX, true},
    {"libreoffice.xlsx", L"libreoffice.xlsx", Input::Copy, FT_XLSX, FT_XLSX, true},
    {"libreoffice.pptx", L"libreoffice.pptx", Input::Copy, FT_PPTX, FT_PPTX, true},
    {"python-docx.docx", L"python-docx.docx", Input::Copy, FT_DOCX, FT_DOCX, true},
    {"openpyxl.xlsx", L"openpyxl.xlsx", Input::Copy, FT_XLSX, FT_XLSX, true},
    {"package.dat", L"libreoffice.docx", Input::Copy, FT_DOCX, FT_UNKNOWN, true},
    // Beside its user's own owned.xlsx.log: never walked, so the extension decides.
    {"owned.xlsx", L"python-docx.docx", Input::Copy, FT_XLSX, FT_XLSX, true},
    {"libreoffice.doc", L"libreoffice.doc", Input::Copy, FT_DOC, FT_DOC, false},
    {"libreoffice.xls", L"libreoffice.xls", Input::Copy, FT_XLS, FT_XLS, false},
    {"libreoffice.ppt", L"libreoffice.ppt", Input::Copy, FT_PPT, FT_PPT, false},
    {"libreoffice.pdf", L"libreoffice.pdf", Input::Copy, FT_PDF, FT_UNKNOWN, false},
    {"utf8.txt", L"utf8.txt", Input::Copy, FT_TEXT_ANSI, FT_TEXT_ANSI, false},
    {"missing.docx", nullptr, Input::Missing, FT_UNKNOWN, FT_UNKNOWN, false},
    {"folder.docx", nullptr, Input::Folder, FT_UNKNOWN, FT_UNKNOWN, false},
};
const std::wstring kOwnedLog = L"owned.xlsx.log";
const std::string kOwnedLogBytes = "the user's own notes\r\n";

std::wstring Wide(const char* text) { return std::wstring(text, text + std::strlen(text)); }

struct Answer {
    HRESULT hr = E_FAIL;
    LONG code = -1;
    bool hung = false;
};

// The calls go to one long-lived thread, as a host's worker threads are: a thread's first
// classification makes what the run-time keeps per thread, and that is done without faults.
class Worker {
public:
    Worker() { Begin(); }
    ~Worker() { End(); }

    // A call that does not return in time is a hang. Its thread is ended, as only a test host
    // may, so that the sweep goes on with a new one; the counts are then taken anew.
    Answer Classify(IVextor* detector, const std::wstring& path, DWORD ms) {
        detector_ = detector;
        path_ = &path;
        answer_ = Answer{};
        SetEvent(go_.Get());
        if (WaitForSingleObject(done_.Get(), ms) != WAIT_OBJECT_0) {
            TerminateThread(thread_.Get(), 9);
            WaitForSingleObject(thread_.Get(), 5000);
            End();
            Begin();
            Answer hung;
            hung.hung = true;
            return hung;
        }
        return answer_;
    }

private:
    static DWORD WINAPI Serve(void* argument) {
        Worker& worker = *static_cast<Worker*>(argument);
        for (;;) {
            WaitForSingleObject(worker.go_.Get(), INFINITE);
            if (worker.detector_ == nullptr) return 0;
            Answer& answer = worker.answer_;
            answer.hr = worker.detector_->GetFileType(worker.path_->c_str(), &answer.code);
            SetEvent(worker.done_.Get());
        }
    }

    void Begin() {
        go_.Reset(CreateEventW(nullptr, FALSE, FALSE, nullptr));
        done_.Reset(CreateEventW(nullptr, FALSE, FALSE, nullptr));
        thread_.Reset(CreateThread(nullptr, 0, Serve, this, 0, nullptr));
    }

    void End() {
        if (!thread_.IsValid()) return;
        detector_ = nullptr;
        SetEvent(go_.Get());
        WaitForSingleObject(thread_.Get(), 5000);
        thread_.Close();
    }

    Nuvo::ScopedHandle go_, done_, thread_;
    IVextor* detector_ = nullptr;
    const std::wstring* path_ = nullptr;
    Answer answer_;
};

Worker* g_worker = nullptr;

Answer ClassifyWithin(IVextor* detector, const std::wstring& path, DWORD ms) {
    const Answer answer = g_worker->Classify(detector, path, ms);
    if (answer.hung) {
        DisarmFaults();
        g_worker->Classify(detector, path, ms);  // the new thread's first call, without faults
    }
    return answer;
}

struct Counts {
    int threads = 0;
    int handles = 0;
};

// The system hands out the lowest free handle value, so the open handles lie together at the
// bottom; counting up to the first long run of free values finds them all in a few hundred
// probes, where probing the whole range takes a second under Wine.
int CountOpenHandles() {
    constexpr int kFreeRun = 512;
    int count = 0;
    int free = 0;
    for (UINT_PTR value = 4; free < kFreeRun; value += 4) {
        DWORD flags = 0;
        if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags)) {
            ++count;
            free = 0;
        } else {
            ++free;
        }
    }
    return count;
}

Counts Measure() { return Counts{CountProcessThreads(), CountOpenHandles()}; }

// A walker the call gave up on may still be ending; what it holds must be gone within this.
bool SettlesTo(const Counts& baseline, Counts& now) {
    for (int i = 0;; ++i) {
        now = Measure();
        if (now.threads <= baseline.threads && now.handles <= baseline.handles) return true;
        if (i == 100) return false;
        Sleep(50);
    }
}

constexpr long kHangsPerRow = 3;

struct Row {
    long runs = 0, right = 0, fallback = 0, wrong = 0, hung = 0;
    long fileLeft = 0, inputChanged = 0, leaked = 0, nextDiffers = 0, crashed = 0;
    long inHostsOfTheirOwn = 0, hostDied = 0;  // of the runs, each in a child host
    bool Broken() const {
        return wrong + hung + fileLeft + inputChanged + leaked + nextDiffers + crashed + hostDied;
    }
    void Add(const Row& other) {
        runs += other.runs;
        right += other.right;
        fallback += other.fallback;
        wrong += other.wrong;
        hung += other.hung;
        fileLeft += other.fileLeft;
        inputChanged += other.inputChanged;
        leaked += other.leaked;
        nextDiffers += other.nextDiffers;
        crashed += other.crashed;
    }
};

// A child host's one row, on a line of its own in its output.
constexpr const char* kChildRowFormat = "child row: %ld %ld %ld %ld %ld %ld %ld %ld %ld %ld\n";

struct Options {
    bool full = false;
    bool pairs = true;
    std::string function;  // empty: all
    std::string input;     // empty: all
    DWORD callMs = 30000;
    bool verbose = false;  // each experiment on standard error before it runs
    long stickyAt = 0;     // a child host: only `function` failing from this call on
};

// Memory that runs out ends a host whose run-time, or the DLL's, cannot take it: each such
// experiment runs in a child host, so that a death costs one run and is counted.
bool RunsInAChildHost(const FaultyImport& import, bool sticky) {
    return sticky && std::strcmp(import.name, "malloc") == 0;
}

class Sweep {
public:
    Sweep(IVextor* detector, const TempFolder& folder, const Options& options)
        : detector_(detector), folder_(folder), options_(options) {}

    void Input(const Input& input) {
        input_ = &input;
        path_ = folder_.File(Wide(input.name));
        names_ = folder_.Names();
        bytes_ = input.kind == Input::Copy ? ReadWholeFile(path_) : std::string();
        // The first call makes what a process makes once (the run-time's stream buffers, the
        // Wine side of a first thread); the counts are taken after it.
        ClassifyWithin(detector_, path_, options_.callMs);
        ArmFaults(Fault{});
        const Answer normal = ClassifyWithin(detector_, path_, options_.callMs);
        DisarmFaults();
        if (normal.hr != S_OK || normal.code != input.expected) {
            std::fprintf(stderr, "%s: answers %ld without faults, not %ld\n", input.name,
                         static_cast<long>(normal.code), input.expected);
            broken_ = true;
        }
        calls_.clear();
        // A child host runs one experiment and needs no counts.
        SetCallMarker(FaultyImportIndex("_beginthreadex"), FaultyImportIndex("malloc"));
        walkerStartMallocs_ = 0;
        for (std::size_t f = 0; options_.stickyAt == 0 && f < FaultyImports().size(); ++f) {
            ArmFaults(Fault{});
            ClassifyWithin(detector_, path_, options_.callMs);
            calls_.push_back(CallsOf(static_cast<int>(f)));
            if (std::strcmp(FaultyImports()[f].name, "malloc") == 0) {
                walkerStartMallocs_ = std::max(CallsAtMarker(), 0L);
            }
        }
        DisarmFaults();
        baseline_ = Measure();
    }

    void Singles() {
        const long limit = options_.full ? 60 : 2;
        for (std::size_t f = 0; f < FaultyImports().size(); ++f) {
            const FaultyImport& import = FaultyImports()[f];
            if (!Selected(import)) continue;
            for (const Way way : import.ways) {
                const long calls = calls_[f];
                for (long n = 1; n <= calls && n <= limit; ++n) {
                    Run(Label(import, way, false), Fault{static_cast<int>(f), n, false, way});
                }
                for (const long n : StickyCalls(import, calls)) {
                    const Fault fault{static_cast<int>(f), n, true, way};
                    if (RunsInAChildHost(import, true)) {
                        RunInAChildHost(Label(import, way, true), fault);
                    } else {
                        Run(Label(import, way, true), fault);
                    }
                }
            }
        }
    }

    // A child host's experiment: its row on a line of its own.
    void RunOneSticky() {
        const int f = FaultyImportIndex(options_.function);
        const FaultyImport& import = FaultyImports()[f];
        const std::string label = Label(import, Way::Fail, true);
        Run(label, Fault{f, options_.stickyAt, true, Way::Fail});
        const Row& row = rows_[label];
        std::fprintf(g_out, kChildRowFormat, row.runs, row.right, row.fallback, row.wrong, row.hung,
                     row.fileLeft, row.inputChanged, row.leaked, row.nextDiffers, row.crashed);
        std::fflush(g_out);
    }

    // Two faults at once, among the calls that start, wait for and end the walk and load and
    // list its archive: a walker left unstarted whose listing then fails too, and the like.
    void Pairs() {
        if (!options_.pairs || !input_->package) return;
        static const std::vector<const char*> kPairFunctions = {"DuplicateHandle",
                                                                "WaitForSingleObject",
                                                                "GetExitCodeThread",
                                                                "PostThreadMessageW",
                                                                "_beginthreadex",
                                                                "_wfsopen",
                                                                "fread",
                                                                "CreateFileW"};
        // The short sweep keeps the pairs in which the walk's end itself fails: a walker left
        // unstarted, or one that cannot be waited for, and then the call that sees it end.
        static const std::vector<const char*> kShortFirst = {"_beginthreadex",
                                                             "WaitForSingleObject"};
        static const std::vector<const char*> kShortSecond = {
            "WaitForSingleObject", "GetExitCodeThread", "PostThreadMessageW"};
        const long limit = options_.full ? 3 : 2;
        for (const char* first : options_.full ? kPairFunctions : kShortFirst) {
            for (const char* second : options_.full ? kPairFunctions : kShortSecond) {
                const int f = FaultyImportIndex(first);
                const int g = FaultyImportIndex(second);
                if (f < 0 || g < 0 || !FaultyImports()[f].patched || !FaultyImports()[g].patched)
                    continue;
                if (!options_.function.empty() && options_.function != first) continue;
                const std::string label = std::string(first) + " + " + second;
                for (long n = 1; n <= limit && n <= calls_[f]; ++n) {
                    for (long m = 1; m <= limit && m <= calls_[g]; ++m) {
                        if (f == g && m <= n) continue;
                        Run(label, Fault{f, n, false, Way::Fail}, Fault{g, m, false, Way::Fail});
                    }
                }
            }
        }
    }

    void Print() const {
        std::fprintf(g_out,
                     "| function | way | runs | right | fallback | wrong | hang | file left |"
                     " input changed | leak | next differs | crash |\n"
                     "|---|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
        for (const auto& [label, row] : rows_) {
            const std::string::size_type bar = label.find('|');
            std::fprintf(
                g_out, "| %s | %s | %ld | %ld | %ld | %ld | %ld | %ld | %ld | %ld | %ld | %ld |\n",
                label.substr(0, bar).c_str(), label.substr(bar + 1).c_str(), row.runs, row.right,
                row.fallback, row.wrong, row.hung, row.fileLeft, row.inputChanged, row.leaked,
                row.nextDiffers, row.crashed);
        }
        std::fflush(g_out);
    }

    // The experiment under way crashed the process: its row says so, with the rows so far.
    void Crashed() {
        if (current_ != nullptr) ++current_->crashed;
        Print();
    }

    // The deaths of child hosts, each on a line of its own after the table.
    void PrintDeaths() const {
        for (const auto& [label, row] : rows_) {
            if (row.inHostsOfTheirOwn == 0) continue;
            const std::string::size_type bar = label.find('|');
            std::fprintf(g_out, "host deaths: %s %s: %ld of %ld runs, each in a host of its own\n",
                         label.substr(0, bar).c_str(), label.substr(bar + 1).c_str(), row.hostDied,
                         row.inHostsOfTheirOwn);
        }
        std::fflush(g_out);
    }

    bool Broken() const {
        if (broken_) return true;
        for (const auto& entry : rows_) {
            if (entry.second.Broken()) return true;
        }
        return false;
    }

private:
    bool Selected(const FaultyImport& import) const {
        return import.patched && (options_.function.empty() || options_.function == import.name);
    }

    // From every call on in the full sweep for an allocator, from the first 60 for the others;
    // the short sweep keeps one: the first call, or for memory, a call of the middle of the
    // classification, in a package's case the first after the walker's start.
    std::vector<long> StickyCalls(const FaultyImport& import, long calls) const {
        std::vector<long> at;
        const bool everyCall = RunsInAChildHost(import, true);
        if (options_.full) {
            for (long n = 1; n <= calls && (everyCall || n <= 60); ++n) at.push_back(n);
        } else if (!everyCall) {
            if (calls > 0) at.push_back(1);
        } else if (calls > 0) {
            at.push_back(walkerStartMallocs_ > 0 ? walkerStartMallocs_ + 1 : (calls + 1) / 2);
        }
        return at;
    }

    // The experiment in a host of its own, which this one starts and waits for; a host that
    // ends other than with 0 or 1, or says no row, has died.
    void RunInAChildHost(const std::string& label, const Fault& fault) {
        Row& row = rows_[label];
        ++row.inHostsOfTheirOwn;
        if (options_.verbose) {
            std::fprintf(stderr, "%s (%s), call %ld, in a host of its own\n", label.c_str(),
                         input_->name, fault.nth);
        }
        wchar_t self[MAX_PATH];
        const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
        std::wstring command = L"\"" + std::wstring(self, length) + L"\" --input " +
                               Wide(input_->name) + L" --function " +
                               Wide(FaultyImports()[fault.function].name) + L" --sticky-at " +
                               std::to_wstring(fault.nth) + L" --call-seconds " +
                               std::to_wstring(options_.callMs / 1000);
        SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
        Nuvo::ScopedHandle reader, writer;
        if (!CreatePipe(reader.Receive(), writer.Receive(), &inherit, 0) ||
            !SetHandleInformation(reader.Get(), HANDLE_FLAG_INHERIT, 0)) {
            ChildDied(row, fault, "no pipe");
            return;
        }
        STARTUPINFOW startup = {};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        startup.hStdOutput = writer.Get();
        startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
        PROCESS_INFORMATION child = {};
        if (!CreateProcessW(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                            &startup, &child)) {
            ChildDied(row, fault, "not started");
            return;
        }
        const Nuvo::ScopedHandle process(child.hProcess), thread(child.hThread);
        writer.Close();
        std::string output;
        char block[512];
        DWORD read = 0;
        while (ReadFile(reader.Get(), block, sizeof block, &read, nullptr) && read > 0) {
            output.append(block, read);
        }
        WaitForSingleObject(process.Get(), INFINITE);
        DWORD exitCode = 0;
        GetExitCodeProcess(process.Get(), &exitCode);
        Row one;
        const std::string::size_type at = output.find("child row: ");
        if ((exitCode == 0 || exitCode == 1) && at != std::string::npos &&
            std::sscanf(output.c_str() + at, kChildRowFormat, &one.runs, &one.right, &one.fallback,
                        &one.wrong, &one.hung, &one.fileLeft, &one.inputChanged, &one.leaked,
                        &one.nextDiffers, &one.crashed) == 10) {
            row.Add(one);
            return;
        }
        ChildDied(row, fault, "exit " + std::to_string(exitCode));
    }

    void ChildDied(Row& row, const Fault& fault, const std::string& how) {
        ++row.runs;
        ++row.hostDied;
        if (reported_["died"]++ < 5) {
            std::fprintf(stderr, "%s from call %ld on (%s): the host died (%s)\n",
                         FaultyImports()[fault.function].name, fault.nth, input_->name,
                         how.c_str());
        }
    }

    static std::string Label(const FaultyImport& import, Way way, bool sticky) {
        return std::string(import.name) + "|" + WayName(way) + (sticky ? ", from the Nth on" : "");
    }

    void Run(const std::string& label, const Fault& first, const Fault& second = Fault{}) {
        const std::string key =
            label.find('|') == std::string::npos ? label + "|two faults" : label;
        Row& row = rows_[key];
        // Each hang costs the whole call time and leaves its walker behind: a row that hung
        // this often has shown what it shows, and the sweep moves on.
        if (row.hung >= kHangsPerRow) return;
        current_ = &row;
        ++row.runs;
        if (options_.verbose) {
            std::fprintf(stderr, "%s (%s), call %ld\n", key.c_str(), input_->name, first.nth);
        }
        ArmFaults(first, second);
        const Answer answer = ClassifyWithin(detector_, path_, options_.callMs);
        DisarmFaults();
        std::vector<std::string> faults;
        if (answer.hung) {
            ++row.hung;
            faults.push_back("no answer");
        } else if (answer.hr == S_OK && answer.code == input_->expected) {
            ++row.right;
        } else if (answer.hr == S_OK &&
                   (answer.code == input_->fallback || answer.code == FT_UNKNOWN)) {
            ++row.fallback;
        } else {
            ++row.wrong;
            faults.push_back("answers 0x" + Hex(answer.hr) + " code " +
                             std::to_string(answer.code));
        }
        const Answer next = ClassifyWithin(detector_, path_, options_.callMs);
        if (next.hung || next.hr != S_OK || next.code != input_->expected) {
            ++row.nextDiffers;
            faults.push_back("the next call answers " + std::to_string(next.code));
        }
        if (folder_.Names() != names_) {
            ++row.fileLeft;
            faults.push_back("the folder changed");
        }
        if ((input_->kind == Input::Copy && ReadWholeFile(path_) != bytes_) ||
            ReadWholeFile(folder_.File(kOwnedLog)) != kOwnedLogBytes) {
            ++row.inputChanged;
            faults.push_back("a file changed");
        }
        Counts now;
        if (answer.hung || next.hung) {
            baseline_ = Measure();  // an ended thread leaves what it held
        } else if (!SettlesTo(baseline_, now)) {
            const Counts once = now;
            if (GrowsAgain(first, second, now)) {
                ++row.leaked;
                faults.push_back(
                    "threads " + std::to_string(baseline_.threads) + " -> " +
                    std::to_string(once.threads) + " -> " + std::to_string(now.threads) +
                    ", handles " + std::to_string(baseline_.handles) + " -> " +
                    std::to_string(once.handles) + " -> " + std::to_string(now.handles));
            }
            baseline_ = now;
        }
        if (!faults.empty() && reported_[key]++ < 5) {
            std::fprintf(
                stderr, "%s (%s), call %ld%s", key.c_str(), input_->name, first.nth,
                second.function >= 0 ? (" and " + std::to_string(second.nth)).c_str() : "");
            for (const std::string& fault : faults) std::fprintf(stderr, "; %s", fault.c_str());
            std::fprintf(stderr, "\n");
        }
    }

    // What a first failure makes once (the run-time's state for a path it had not taken)
    // stays without growing; a leak grows again when the experiment is made again.
    bool GrowsAgain(const Fault& first, const Fault& second, Counts& now) {
        const Counts before = now;
        ArmFaults(first, second);
        ClassifyWithin(detector_, path_, options_.callMs);
        DisarmFaults();
        ClassifyWithin(detector_, path_, options_.callMs);
        return !SettlesTo(before, now);
    }

    static std::string Hex(HRESULT hr) {
        char text[16];
        std::snprintf(text, sizeof text, "%08lX", static_cast<unsigned long>(hr));
        return text;
    }

    IVextor* detector_;
    const TempFolder& folder_;
    const Options& options_;
    const ::Input* input_ = nullptr;
    std::wstring path_;
    std::vector<std::wstring> names_;
    std::string bytes_;
    std::vector<long> calls_;
    Counts baseline_;
    std::map<std::string, Row> rows_;
    std::map<std::string, int> reported_;
    Row* current_ = nullptr;
    bool broken_ = false;
    long walkerStartMallocs_ = 0;  // the mallocs before the walker's start; 0: no walker
};

Sweep* g_sweep = nullptr;

bool MakeInputs(const TempFolder& folder) {
    for (const Input& input : kInputs) {
        const std::wstring path = folder.File(Wide(input.name));
        if (input.kind == Input::Copy) {
            const std::wstring source =
                std::wstring(VEXTOR_FIXTURE_FOLDER) + L"\\files\\" + input.source;
            if (!CopyFileW(source.c_str(), path.c_str(), TRUE)) return false;
        } else if (input.kind == Input::Folder) {
            if (!CreateDirectoryW(path.c_str(), nullptr)) return false;
        }
    }
    WriteWholeFile(folder.File(kOwnedLog), kOwnedLogBytes.data(), kOwnedLogBytes.size());
    return true;
}

// An exception that no one handles, on any thread, the walker's included, ends the process
// at once with its own status, as it would on Windows, where no debugger is started.
LONG WINAPI OnCrash(EXCEPTION_POINTERS* exception) {
    std::fprintf(stderr, "crash: exception %08lX at %p\n",
                 static_cast<unsigned long>(exception->ExceptionRecord->ExceptionCode),
                 exception->ExceptionRecord->ExceptionAddress);
    std::fflush(stderr);
    if (g_sweep != nullptr) g_sweep->Crashed();
    TerminateProcess(GetCurrentProcess(), 4);
    return EXCEPTION_EXECUTE_HANDLER;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: fault_host [--list] [--full] [--verbose] [--no-pairs] [--function NAME] "
                 "[--input NAME] [--sticky-at N]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--full") {
            options.full = true;
        } else if (argument == "--list") {
            for (const FaultyImport& import : FaultyImports()) std::printf("%s\n", import.name);
            return 0;
        } else if (argument == "--verbose") {
            options.verbose = true;
        } else if (argument == "--no-pairs") {
            options.pairs = false;
        } else if (argument == "--function" && i + 1 < argc) {
            options.function = argv[++i];
        } else if (argument == "--call-seconds" && i + 1 < argc) {
            options.callMs = static_cast<DWORD>(std::atoi(argv[++i])) * 1000;
        } else if (argument == "--sticky-at" && i + 1 < argc) {
            options.stickyAt = std::atol(argv[++i]);
        } else if (argument == "--input" && i + 1 < argc) {
            options.input = argv[++i];
        } else {
            return Usage();
        }
    }
    if (options.stickyAt > 0 && (options.function.empty() || options.input.empty())) {
        return Usage();
    }
    SetUnhandledExceptionFilter(OnCrash);
    // The walk prints every entry on standard output: the host keeps its own copy of it and
    // points descriptor 1 at the null device.
    const int own = _dup(_fileno(stdout));
    const int null = _open("NUL", _O_WRONLY);
    if (own < 0 || null < 0 || _dup2(null, _fileno(stdout)) != 0) return 3;
    _close(null);
    g_out = _fdopen(own, "w");

    LoadedLibrary library;
    if (library.Module() == nullptr) {
        std::fprintf(stderr, "vextor.dll not loaded\n");
        return 3;
    }
    if (!options.function.empty()) {
        const int index = FaultyImportIndex(options.function);
        if (index < 0) return Usage();
    }
    PatchFaultyImports(library.Module());
    if (!options.function.empty() &&
        !FaultyImports()[FaultyImportIndex(options.function)].patched) {
        std::fprintf(g_out, "%s: not imported by vextor.dll\n", options.function.c_str());
        return 0;
    }
    Worker worker;
    g_worker = &worker;
    IVextor* detector = library.NewDetector();
    if (detector == nullptr) {
        std::fprintf(stderr, "no detector\n");
        return 3;
    }
    bool broken = false;
    {
        TempFolder folder;
        if (!MakeInputs(folder)) {
            std::fprintf(stderr, "cannot make the inputs\n");
            return 3;
        }
        Sweep sweep(detector, folder, options);
        g_sweep = &sweep;
        for (const Input& input : kInputs) {
            if (!options.input.empty() && options.input != input.name) continue;
            sweep.Input(input);
            if (options.stickyAt > 0) {
                sweep.RunOneSticky();
                continue;
            }
            sweep.Singles();
            sweep.Pairs();
        }
        if (options.stickyAt == 0) {
            sweep.Print();
            sweep.PrintDeaths();
        }
        broken = sweep.Broken();
        g_sweep = nullptr;
    }
    detector->Release();
    return broken ? 1 : 0;
}
