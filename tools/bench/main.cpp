// vextor_bench: times GetFileType through vextor.dll on a list of files, one row per kind of
// file beside the floors timed in the same run, then on compound documents and archives it
// makes itself: a .ppt grown to 461 KiB and 10 MiB, the largest archive the walker accepts, a
// typical package, the scaling with the count of entries, and two archives the walker must
// step through without help. scripts/bench runs it; the options are listed in Usage below.
// The walker's lines go to the null device, as vextor-scan sends them, so that the console
// is not what is measured.
#include <fcntl.h>
#include <io.h>
#include <wrl/client.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "foundation/executable_folder.h"
#include "foundation/scoped_handle.h"
#include "rules/extension/extension_rules.h"
#include "rules/head/head_scan.h"
#include "rules/path_limits.h"
#include "rules/zip/package_head.h"
#include "tools/bench/archive_files.h"
#include "tools/bench/floors.h"
#include "tools/bench/kind_table.h"
#include "tools/bench/package_table.h"
#include "tools/bench/timing.h"
#include "tools/bench/trace_table.h"
#include "vextor/loader.h"

namespace vextor::bench {

namespace {

const char kUsage[] =
    "usage: vextor_bench [--list FILE] [--peers FILE] [--rounds N] [--grow PPT]\n"
    "                    [--large-rounds N] [--descriptor-bytes N] [--budget SECONDS]\n"
    "                    [--files-only]\n"
    "  --list FILE           Unix paths (UTF-8), one a line: timed per kind of file\n"
    "  --peers FILE          magic_peer's lines for the same list: libmagic beside each kind\n"
    "  --rounds N            rounds over the files and the smaller made files (101)\n"
    "  --grow PPT            a .ppt (Unix path) to grow to 461 KiB and 10 MiB\n"
    "  --large-rounds N      rounds of the made archives of 100000 entries and more (21)\n"
    "  --descriptor-bytes N  size of the archive of descriptor headers (20971519)\n"
    "  --budget SECONDS      time for each archive the walker steps through alone (20)\n"
    "  --files-only          only the table of the listed files\n"
    "  --baseline DLL        another vextor.dll (Unix path) timed beside this one\n";

struct Options {
    std::string list;
    std::string peers;
    std::string grow;
    std::string baseline;
    int rounds = 101;
    int largeRounds = 21;
    std::size_t descriptorBytes = rules::kMaxArchiveBytes;
    double budget = 20;
    bool filesOnly = false;
};

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--files-only") {
            options.filesOnly = true;
            continue;
        }
        if (i + 1 >= argc) return false;
        const char* value = argv[++i];
        if (option == "--list") {
            options.list = value;
        } else if (option == "--peers") {
            options.peers = value;
        } else if (option == "--grow") {
            options.grow = value;
        } else if (option == "--baseline") {
            options.baseline = value;
        } else if (option == "--rounds") {
            options.rounds = std::max(1, std::atoi(value));
        } else if (option == "--large-rounds") {
            options.largeRounds = std::max(1, std::atoi(value));
        } else if (option == "--descriptor-bytes") {
            options.descriptorBytes = static_cast<std::size_t>(std::strtoul(value, nullptr, 10));
        } else if (option == "--budget") {
            options.budget = std::atof(value);
        } else {
            return false;
        }
    }
    return true;
}

// Wine's Z: drive is the Unix root.
std::wstring WindowsPath(const std::string& unixPath) {
    std::wstring wide(unixPath.size() + 1, L'\0');
    const int units = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, unixPath.data(),
                                          static_cast<int>(unixPath.size()), &wide[0],
                                          static_cast<int>(wide.size()));
    wide.resize(units > 0 ? static_cast<std::size_t>(units) : 0);
    for (wchar_t& unit : wide) {
        if (unit == L'/') unit = L'\\';
    }
    return L"Z:" + wide;
}

std::vector<std::string> ReadLines(const std::wstring& path) {
    std::vector<std::string> lines;
    std::FILE* file = _wfopen(path.c_str(), L"rb");
    if (file == nullptr) return lines;
    std::string line;
    for (int c; (c = std::fgetc(file)) != EOF;) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else if (c != '\r') {
            line += static_cast<char>(c);
        }
    }
    if (!line.empty()) lines.push_back(line);
    std::fclose(file);
    return lines;
}

bool WriteFileBytes(const std::wstring& path, const std::string& bytes) {
    Nuvo::ScopedHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    return file.IsValid() &&
           WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                     nullptr) &&
           written == bytes.size();
}

std::string ReadFileBytes(const std::wstring& path) {
    Nuvo::ScopedHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size;
    if (!file.IsValid() || !GetFileSizeEx(file.Get(), &size)) return "";
    std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    if (!bytes.empty())
        ReadFile(file.Get(), &bytes[0], static_cast<DWORD>(bytes.size()), &read, nullptr);
    bytes.resize(read);
    return bytes;
}

// The path GetFileType takes with this file beyond its head, by the same rules it applies.
Route RouteOf(const std::wstring& path) {
    wchar_t extension[rules::kPathBufferUnits] = {};
    bool isText = false;
    if (path.size() < rules::kPathBufferUnits && rules::ExtractExtension(path.c_str(), extension)) {
        rules::LookUpExtension(extension, &isText);
        if (isText) return Route::HeadOnly;
    }
    unsigned char head[rules::kHeadBytes] = {};
    DWORD count = 0;
    Nuvo::ScopedHandle file(CreateFileW(path.c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.IsValid()) ReadFile(file.Get(), head, sizeof head, &count, nullptr);
    switch (rules::ScanHead(head, count).kind) {
        case rules::HeadKind::CompoundDocument:
            return Route::CompoundDocument;
        case rules::HeadKind::ZipArchive:
            return rules::ClassifyPackageHead(head, count) == rules::PackageHead::NotAPackage
                       ? Route::HeadOnly
                       : Route::Package;
        case rules::HeadKind::Code:
            break;
    }
    return Route::HeadOnly;
}

class Detector {
public:
    explicit Detector(IVextor* detector) : detector_(detector) {}
    long Classify(const std::wstring& path) const {
        LONG code = -1;
        if (detector_->GetFileType(path.c_str(), &code) != S_OK) code = -1;
        return code;
    }
    double Time(const std::wstring& path, long* code = nullptr) const {
        long answer = -1;
        const double seconds = SecondsOf([&] { answer = Classify(path); });
        if (code != nullptr) *code = answer;
        return seconds;
    }

private:
    IVextor* detector_;
};

double TimeDesignFloor(Route route, const std::wstring& path, const PackageWalk& walk) {
    if (route == Route::CompoundDocument) return SecondsOf([&] { CompoundDesignFloor(path); });
    return SecondsOf([&] { PackageDesignFloor(path, walk); });
}

double TimeLock(const std::wstring& path) {
    return SecondsOf([&] { PackageLockCost(path); });
}

// Every file once per round, its timings one after another, so that the page cache and the
// machine's load are the same for a file and its floors.
std::vector<FileSamples> TimeFiles(const Detector& detector, const std::vector<std::wstring>& paths,
                                   const std::vector<PeerTimes>& peers, int rounds) {
    std::vector<FileSamples> files(paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) {
        files[i].path = paths[i];
        files[i].code = detector.Classify(paths[i]);
        files[i].route = RouteOf(paths[i]);
        if (files[i].route == Route::Package) files[i].walk = FindPackageWalk(paths[i]);
        if (i < peers.size()) files[i].peer = peers[i];
    }
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t i = 0; i < paths.size(); ++i) {
            FileSamples& file = files[i];
            file.getFileType.push_back(detector.Time(paths[i]));
            file.floor.push_back(SecondsOf([&] { HeadFloor(paths[i]); }));
            if (file.route != Route::HeadOnly) {
                file.designFloor.push_back(TimeDesignFloor(file.route, paths[i], file.walk));
            }
            if (file.route == Route::Package) file.lock.push_back(TimeLock(paths[i]));
        }
    }
    return files;
}

std::vector<PeerTimes> ReadPeers(const std::string& path) {
    std::vector<PeerTimes> peers;
    for (const std::string& line : ReadLines(WindowsPath(path))) {
        PeerTimes peer;
        char* rest = nullptr;
        peer.magic = std::strtod(line.c_str(), &rest);
        peer.floor = std::strtod(rest, nullptr);
        peer.present = true;
        peers.push_back(peer);
    }
    return peers;
}

// A made file's row: the file, the path its classification takes, and the rounds it joins.
// All rows are timed in the same rounds, GetFileType and its floors one after another on each
// file, so that a change of the machine's load weighs on every row and on both sides of each
// ratio alike; a row with fewer runs than the most drops out of the later rounds.
struct MadeRow {
    std::string what;
    std::wstring path;
    std::size_t bytes = 0;
    Route route = Route::HeadOnly;
    int runs = 1;
    PackageWalk walk;
    long code = -1;
    std::vector<double> getFileType;
    std::vector<double> designFloor;
    std::vector<double> freshBlockFloor;  // compound documents only
    std::vector<double> lock;             // packages only
};

bool AddMadeRow(std::vector<MadeRow>& rows, const std::wstring& folder, const std::string& what,
                const std::string& bytes, Route route, int runs) {
    MadeRow row;
    row.what = what;
    row.path = folder + L"\\made-" + std::to_wstring(rows.size()) +
               (route == Route::CompoundDocument ? L".ppt" : L".docx");
    row.bytes = bytes.size();
    row.route = route;
    row.runs = std::max(1, runs);
    if (!WriteFileBytes(row.path, bytes)) return false;
    rows.push_back(row);
    return true;
}

void TimeMadeRows(const Detector& detector, std::vector<MadeRow>& rows) {
    int most = 0;
    for (MadeRow& row : rows) {
        if (row.route == Route::Package) row.walk = FindPackageWalk(row.path);
        row.code = detector.Classify(row.path);  // once first, as the kind table does
        most = std::max(most, row.runs);
    }
    for (int round = 0; round < most; ++round) {
        for (MadeRow& row : rows) {
            if (round >= row.runs) continue;
            row.getFileType.push_back(detector.Time(row.path));
            if (row.route != Route::HeadOnly)
                row.designFloor.push_back(TimeDesignFloor(row.route, row.path, row.walk));
            if (row.route == Route::Package) row.lock.push_back(TimeLock(row.path));
        }
    }
    // In rounds of their own: a fresh block's pages, once released, would leave the caches in
    // another state for the next GetFileType than the other rounds do.
    for (int round = 0; round < most; ++round) {
        for (MadeRow& row : rows) {
            if (row.route != Route::CompoundDocument || round >= row.runs) continue;
            row.freshBlockFloor.push_back(SecondsOf([&] { CompoundDesignFloor(row.path, true); }));
        }
    }
}

// The design floor, its ratio with the spread of the per-round ratios, and for a package the
// lock and the rest beyond both.
void PrintDesignColumns(std::FILE* report, const MadeRow& row) {
    std::fprintf(report, " %.1f |", Median(row.designFloor) * 1e6);
    PrintRatioCells(report, Ratios(row.getFileType, row.designFloor));
    if (!row.lock.empty()) {
        std::fprintf(report, " %.1f | %.1f |", Median(row.lock) * 1e6,
                     Median(Rests(row.getFileType, row.designFloor, row.lock)) * 1e6);
    }
}

void PrintDesignRow(std::FILE* report, const MadeRow& row) {
    std::fprintf(report, "| %s | %zu | %ld | %zu | %.1f |", row.what.c_str(), row.bytes, row.code,
                 row.getFileType.size(), Median(row.getFileType) * 1e6);
    PrintDesignColumns(report, row);
    if (!row.freshBlockFloor.empty()) {
        std::fprintf(report, " %.1f |", Median(row.freshBlockFloor) * 1e6);
        PrintRatioCells(report, Ratios(row.getFileType, row.freshBlockFloor));
    }
    std::fprintf(report, "\n");
}

void PrintScalingRow(std::FILE* report, std::size_t entries, const MadeRow& row) {
    const double median = Median(row.getFileType);
    std::fprintf(report, "| %zu | %zu | %ld | %zu | %.1f | %.3f |", entries, row.bytes, row.code,
                 row.getFileType.size(), median * 1e6, median * 1e6 / entries);
    PrintDesignColumns(report, row);
    std::fprintf(report, "\n");
}

// The .ppt seed with a random tail up to `size` bytes.
std::string GrowCompoundDocument(const std::string& seed, std::size_t size) {
    std::string bytes = seed;
    unsigned state = 12345;
    while (bytes.size() < size) {
        state = state * 1103515245u + 12345u;
        bytes += static_cast<char>(state >> 23);
    }
    return bytes;
}

// The made compound documents and archives with a design floor, timed together in rounds.
void TimeMadeFiles(std::FILE* report, const Detector& detector, const std::wstring& folder,
                   const Options& options) {
    std::vector<MadeRow> rows;
    // The made compound documents: rows [0, grown).
    const std::string seed =
        options.grow.empty() ? std::string() : ReadFileBytes(WindowsPath(options.grow));
    if (!options.grow.empty() && seed.empty())
        std::fprintf(report, "cannot read %s\n", options.grow.c_str());
    if (!seed.empty()) {
        AddMadeRow(rows, folder, "the .ppt", seed, Route::CompoundDocument, options.rounds);
        AddMadeRow(rows, folder, ".ppt with a tail, 461 KiB", GrowCompoundDocument(seed, 461 * 1024),
                   Route::CompoundDocument, options.rounds);
        AddMadeRow(rows, folder, ".ppt with a tail, 10 MiB",
                   GrowCompoundDocument(seed, 10 * 1024 * 1024), Route::CompoundDocument,
                   options.rounds);
    }
    const std::size_t grown = rows.size();
    // The archives: the largest is also the last row of the scaling.
    std::size_t largestEntries = 0;
    {
        const LargestArchive largest = MakeLargestArchive();
        largestEntries = largest.entries;
        AddMadeRow(rows, folder, "largest archive", largest.bytes, Route::Package,
                   options.largeRounds);
    }
    const std::size_t largestRow = rows.size() - 1;
    AddMadeRow(rows, folder, "typical package, 20 entries", MakeTypicalPackage(), Route::Package,
               200);
    const std::size_t scalingFirst = rows.size();
    const std::size_t counts[] = {100, 1000, 10000, 100000};
    std::vector<std::size_t> scalingEntries;
    for (const std::size_t entries : counts) {
        if (AddMadeRow(rows, folder, std::to_string(entries), MakeArchiveOfEntries(entries),
                       Route::Package, entries >= 100000 ? options.largeRounds : options.rounds))
            scalingEntries.push_back(entries);
    }

    TimeMadeRows(detector, rows);

    if (grown > 0) {
        std::fprintf(report, "\ncompound documents: the .ppt, and the same with a random tail\n");
        std::fprintf(report,
                     "| file | bytes | code | runs | GetFileType us | design floor us | ratio |"
                     " spread | the same, fresh block us | ratio | spread |\n");
        std::fprintf(report, "|---|---:|---:|---:|---:|---:|---:|---|---:|---:|---|\n");
        for (std::size_t i = 0; i < grown; ++i) PrintDesignRow(report, rows[i]);
    }
    std::fprintf(report, "\narchives\n");
    std::fprintf(report,
                 "| archive | bytes | code | runs | GetFileType us | design floor us | ratio |"
                 " spread | lock us | rest us |\n");
    std::fprintf(report, "|---|---:|---:|---:|---:|---:|---:|---|---:|---:|\n");
    for (std::size_t i = grown; i < scalingFirst; ++i) PrintDesignRow(report, rows[i]);

    std::fprintf(report, "\nscaling with the count of entries (one-byte names; the last row is"
                         " the largest archive above, from the same rounds)\n");
    std::fprintf(report,
                 "| entries | bytes | code | runs | GetFileType us | us per entry |"
                 " design floor us | ratio | spread | lock us | rest us |\n");
    std::fprintf(report, "|---:|---:|---:|---:|---:|---:|---:|---:|---|---:|---:|\n");
    for (std::size_t i = 0; i < scalingEntries.size(); ++i)
        PrintScalingRow(report, scalingEntries[i], rows[scalingFirst + i]);
    if (largestRow < rows.size()) PrintScalingRow(report, largestEntries, rows[largestRow]);
    std::fflush(report);
    for (const MadeRow& row : rows) DeleteFileW(row.path.c_str());
}

// Archives the walker must step through without help: no floor to compare with, so each is
// timed on its own, up to the budget (at least once).
void TimeUnhelpedArchives(std::FILE* report, const Detector& detector, const std::wstring& folder,
                          const Options& options) {
    const std::wstring path = folder + L"\\made.docx";
    std::fprintf(report, "\narchives the walker steps through without help\n");
    std::fprintf(report, "| archive | bytes | code | runs | GetFileType us | ms per MiB |\n");
    std::fprintf(report, "|---|---:|---:|---:|---:|---:|\n");
    constexpr std::size_t kLargest = rules::kMaxArchiveBytes;
    const std::size_t descriptorBytes = std::min(options.descriptorBytes, kLargest);
    const struct {
        const char* what;
        std::string bytes;
    } unhelped[] = {
        {"local headers with flag bit 3, no descriptor", MakeDescriptorArchive(descriptorBytes)},
        {"unrecognised bytes after one local header", MakeUnrecognisedArchive(kLargest)},
    };
    for (const auto& archive : unhelped) {
        if (!WriteFileBytes(path, archive.bytes)) continue;
        long code = -1;
        std::vector<double> times;
        double spent = 0;
        for (int round = 0; round < 5 && (round == 0 || spent < options.budget); ++round) {
            times.push_back(detector.Time(path, &code));
            spent += times.back();
        }
        const double median = Median(times);
        std::fprintf(report, "| %s | %zu | %ld | %zu | %.1f | %.2f |\n", archive.what,
                     archive.bytes.size(), code, times.size(), median * 1e6,
                     median * 1e3 / (static_cast<double>(archive.bytes.size()) / (1 << 20)));
        std::fflush(report);
    }
    DeleteFileW(path.c_str());
}

}  // namespace

}  // namespace vextor::bench

int main(int argc, char** argv) {
    using namespace vextor::bench;
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // Our own copy of standard output for the report; descriptor 1 goes to the null device.
    std::fflush(stdout);
    const int own = _dup(_fileno(stdout));
    std::FILE* report = own >= 0 ? _fdopen(own, "w") : stderr;
    const int nul = _open("NUL", _O_WRONLY);
    if (nul >= 0) {
        _dup2(nul, _fileno(stdout));
        _close(nul);
        std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
    }

    // Declared in this order so that the object is released before the library is unloaded.
    vextor::Library library;
    Microsoft::WRL::ComPtr<IVextor> vextor;
    if (FAILED(library.Load((Nuvo::ExecutableFolder() + L"vextor.dll").c_str())) ||
        FAILED(library.CreateDetector(vextor.GetAddressOf()))) {
        std::fprintf(report, "cannot load vextor.dll or get a detector\n");
        return 1;
    }
    const Detector detector(vextor.Get());
    vextor::Library baselineLibrary;
    Microsoft::WRL::ComPtr<IVextor> baselineVextor;
    if (!options.baseline.empty() &&
        (FAILED(baselineLibrary.Load(WindowsPath(options.baseline).c_str())) ||
         FAILED(baselineLibrary.CreateDetector(baselineVextor.GetAddressOf())))) {
        std::fprintf(report, "cannot load %s or get a detector\n", options.baseline.c_str());
        return 1;
    }
    const Detector baselineDetector(baselineVextor.Get());

    if (!options.list.empty()) {
        std::vector<std::wstring> paths;
        for (const std::string& line : ReadLines(WindowsPath(options.list)))
            paths.push_back(WindowsPath(line));
        const std::vector<PeerTimes> peers =
            options.peers.empty() ? std::vector<PeerTimes>() : ReadPeers(options.peers);
        const std::vector<FileSamples> files = TimeFiles(detector, paths, peers, options.rounds);
        std::fprintf(report, "%zu files, %d rounds; times are medians per call\n", files.size(),
                     options.rounds);
        PrintKindTable(report, files, !options.peers.empty());
        std::fprintf(report, "\npackages\n");
        PrintPackageTable(report, files);
        std::vector<int> routes;
        for (const FileSamples& file : files) routes.push_back(static_cast<int>(file.route));
        std::fprintf(report, "\nthe decision with and without a trace\n");
        PrintTraceTable(
            report, paths, routes, options.rounds,
            [&](const std::wstring& path) { return detector.Classify(path); },
            options.baseline.empty() ? Classifier() : Classifier([&](const std::wstring& path) {
                return baselineDetector.Classify(path);
            }));
    }

    int status = 0;
    if (!options.filesOnly) {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        const std::wstring folder = std::wstring(temp) + L"vextor-bench-" +
                                    std::to_wstring(GetCurrentProcessId()) + L"-" +
                                    std::to_wstring(GetTickCount());
        if (!CreateDirectoryW(folder.c_str(), nullptr)) {
            std::fprintf(report, "cannot make %ls\n", folder.c_str());
            status = 1;
        } else {
            TimeMadeFiles(report, detector, folder, options);
            TimeUnhelpedArchives(report, detector, folder, options);
            RemoveDirectoryW(folder.c_str());
        }
    }
    std::fflush(report);
    return status;
}
