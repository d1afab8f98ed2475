// The walk runs only for an archive whose first local header names "[Content_Types].xml";
// after that header's empty data every byte is unrecognised, and stepped over 4 at a time.
#include "tools/soak/walk_cost.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "tools/soak/soak_files.h"

namespace vextor::soak {

namespace {

std::vector<unsigned char> PackageOfRandomBytes(std::size_t mebibytes) {
    static const char kName[] = "[Content_Types].xml";
    const std::size_t nameBytes = sizeof kName - 1;
    std::vector<unsigned char> bytes(30 + nameBytes + (mebibytes << 20));
    const unsigned char header[30] = {
        0x50, 0x4B, 0x03, 0x04, 20, 0, 0, 0, 0,
        0,    0,    0,    0,    0,  0, 0, 0, 0,
        0,    0,    0,    0,    0,  0, 0, 0, static_cast<unsigned char>(nameBytes),
        0,    0,    0};
    std::memcpy(bytes.data(), header, sizeof header);
    std::memcpy(bytes.data() + 30, kName, nameBytes);
    std::uint32_t state = 0x2545F491u;
    for (std::size_t i = 30 + nameBytes; i < bytes.size(); ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        bytes[i] = static_cast<unsigned char>(state >> 24);
    }
    return bytes;
}

double TimeOne(WatchedDetector& detector, const std::wstring& path, std::size_t mebibytes) {
    if (!WriteWholeFile(path, PackageOfRandomBytes(mebibytes))) return 0;
    // A deadline far past any walk of these sizes: only a measurement, never a verdict.
    const WatchedAnswer answer = detector.Classify(path, 600000);
    DeleteFileW(path.c_str());
    return answer.late || answer.result != S_OK ? 0 : answer.milliseconds;
}

}  // namespace

WalkCost MeasureWalkCost(WatchedDetector& detector, const std::wstring& folder) {
    WalkCost cost;
    cost.oneMiBMs = TimeOne(detector, folder + L"\\walk-cost-1.docx", 1);
    cost.fourMiBMs = TimeOne(detector, folder + L"\\walk-cost-4.docx", 4);
    if (cost.oneMiBMs == 0 || cost.fourMiBMs == 0) return WalkCost{};
    return cost;
}

}  // namespace vextor::soak

