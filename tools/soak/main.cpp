// vextor_soak: the three steps of scripts/soak, each a run of its own so that a crash or a
// hang ends only the run it happens in.
//   mutate FIXTURES MUTANTS LIST FIRST COUNT SEED
//       writes mutants FIRST .. FIRST+COUNT-1 into MUTANTS and one line per mutant into LIST:
//       its path, a tab, its recipe
//   classify LIST RESULTS FIRST_LINE MS_PER_MIB
//       classifies the paths of LIST from FIRST_LINE on, each under a deadline of 10 s plus
//       MS_PER_MIB for each MiB of the file, and appends "line, ok or late, HRESULT, code,
//       milliseconds, path" to RESULTS, tab-separated; ends at the first late call, with exit
//       code 2
//   cost FOLDER
//       prints the walk's milliseconds per MiB of unrecognised bytes, measured in FOLDER
//   reduce crash|hang|left|changed|unstable INPUT OUTPUT MS_PER_MIB TRIES
//       writes to OUTPUT the smallest part of INPUT found, within TRIES classifications, that
//       still fails in that way; exit code 3 when INPUT alone does not fail so
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "foundation/win32.h"
#include "tools/soak/reducer.h"
#include "tools/soak/soak_files.h"
#include "tools/soak/walk_cost.h"
#include "tools/soak/watched_detector.h"

namespace vextor::soak {

namespace {

constexpr DWORD kBaseDeadlineMs = 10000;
constexpr int kExitLate = 2;
constexpr int kExitUsage = 64;

LONG WINAPI ReportCrash(EXCEPTION_POINTERS* pointers) {
    std::fprintf(stderr, "crash: exception %08lx\n",
                 static_cast<unsigned long>(pointers->ExceptionRecord->ExceptionCode));
    std::fflush(stderr);
    return EXCEPTION_EXECUTE_HANDLER;  // ends the process without a debugger or a dialog
}

int Mutate(wchar_t** args) {
    const std::vector<Sample> samples = ReadSamples(args[0]);
    if (samples.empty()) {
        std::fprintf(stderr, "no samples in %ls\n", args[0]);
        return 1;
    }
    const std::wstring mutants = args[1];
    FILE* list = _wfopen(args[2], L"wb");
    if (list == nullptr) return 1;
    const unsigned long long first = std::wcstoull(args[3], nullptr, 10);
    const unsigned long long count = std::wcstoull(args[4], nullptr, 10);
    const unsigned long long seed = std::wcstoull(args[5], nullptr, 10);
    for (unsigned long long index = first; index < first + count; ++index) {
        const Mutant mutant = MakeMutant(samples, seed, index);
        wchar_t name[32];
        std::swprintf(name, 32, L"m%06llu", index);
        std::wstring path = mutants + L"\\" + name;
        if (!mutant.extension.empty()) path += L"." + WidenUtf8(mutant.extension);
        if (!WriteWholeFile(path, mutant.bytes)) {
            std::fprintf(stderr, "cannot write %ls\n", path.c_str());
            std::fclose(list);
            return 1;
        }
        std::fprintf(list, "%s\t%s\n", Narrow(path).c_str(), mutant.recipe.c_str());
    }
    return std::fclose(list) == 0 ? 0 : 1;
}

int Classify(wchar_t** args) {
    const std::vector<std::wstring> paths = ReadListPaths(args[0]);
    FILE* results = _wfopen(args[1], L"ab");
    if (results == nullptr) return 1;
    const std::size_t firstLine = std::wcstoul(args[2], nullptr, 10);
    const double msPerMiB = std::wcstod(args[3], nullptr);
    WatchedDetector detector;
    if (!detector.Ready()) {
        std::fprintf(stderr, "vextor.dll not loaded\n");
        return 1;
    }
    for (std::size_t line = firstLine; line < paths.size(); ++line) {
        const double mebibytes = static_cast<double>(FileSize(paths[line])) / (1 << 20);
        const DWORD deadline = kBaseDeadlineMs + static_cast<DWORD>(msPerMiB * mebibytes);
        const WatchedAnswer answer = detector.Classify(paths[line], deadline);
        std::fprintf(results, "%u\t%s\t%08lx\t%ld\t%.1f\t%s\n", static_cast<unsigned>(line),
                     answer.late ? "late" : "ok", static_cast<unsigned long>(answer.result),
                     static_cast<long>(answer.code), answer.milliseconds,
                     Narrow(paths[line]).c_str());
        std::fflush(results);
        if (answer.late) {
            std::fclose(results);
            // The late call still runs inside the DLL: only the end of the process stops it.
            TerminateProcess(GetCurrentProcess(), kExitLate);
        }
    }
    return std::fclose(results) == 0 ? 0 : 1;
}

int Cost(wchar_t** args) {
    WatchedDetector detector;
    if (!detector.Ready()) {
        std::fprintf(stderr, "vextor.dll not loaded\n");
        return 1;
    }
    const WalkCost cost = MeasureWalkCost(detector, args[0]);
    if (cost.MsPerMiB() == 0) {
        std::fprintf(stderr, "the walk cost could not be measured\n");
        return 1;
    }
    std::printf("%.0f %.0f %.0f\n", cost.oneMiBMs, cost.fourMiBMs, cost.MsPerMiB());
    return 0;
}

int ReduceOne(wchar_t** args) {
    Failure failure;
    if (!ParseFailure(args[0], failure)) return kExitUsage;
    const std::wstring input = args[1];
    const std::wstring name = input.substr(input.find_last_of(L"\\/") + 1);
    const std::wstring::size_type dot = name.rfind(L'.');
    const std::wstring extension = dot == std::wstring::npos ? L"" : name.substr(dot + 1);
    std::vector<unsigned char> bytes;
    if (!ReadWholeFile(input, bytes)) {
        std::fprintf(stderr, "cannot read %ls\n", input.c_str());
        return 1;
    }
    const std::size_t size = bytes.size();
    if (!Reduce(bytes, extension, failure, std::wcstod(args[3], nullptr),
                static_cast<unsigned>(std::wcstoul(args[4], nullptr, 10)))) {
        std::fprintf(stderr, "%ls: does not fail so on its own\n", name.c_str());
        return 3;
    }
    if (!WriteWholeFile(args[2], bytes)) return 1;
    std::fprintf(stderr, "%ls: %u bytes, reduced to %u\n", name.c_str(),
                 static_cast<unsigned>(size), static_cast<unsigned>(bytes.size()));
    return 0;
}

}  // namespace

}  // namespace vextor::soak

int wmain(int argc, wchar_t** argv) {
    using namespace vextor::soak;
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    SetUnhandledExceptionFilter(&ReportCrash);
    const std::wstring mode = argc > 1 ? argv[1] : L"";
    if (mode == L"mutate" && argc == 8) return Mutate(argv + 2);
    if (mode == L"classify" && argc == 6) return Classify(argv + 2);
    if (mode == L"cost" && argc == 3) return Cost(argv + 2);
    if (mode == L"reduce" && argc == 7) return ReduceOne(argv + 2);
    std::fprintf(stderr,
                 "usage: vextor_soak mutate FIXTURES MUTANTS LIST FIRST COUNT SEED\n"
                 "       vextor_soak classify LIST RESULTS FIRST_LINE MS_PER_MIB\n"
                 "       vextor_soak cost FOLDER\n"
                 "       vextor_soak reduce crash|hang|left|changed|unstable INPUT OUTPUT "
                 "MS_PER_MIB TRIES\n");
    return kExitUsage;
}
