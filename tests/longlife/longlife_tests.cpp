// One process, one detector object, 10,000 classifications of a mixed set of real files on one
// thread and then 10,000 on 8 threads sharing the object: after the first 1,000 calls of each
// pass, what the process holds stays flat, and every call gives the file's first answer.
//
// To see the checks fail, set VEXTOR_LONGLIFE_LEAK to "handle" (one event handle per call),
// "memory" (4 KiB per call) or "thread" (one parked thread per 100 calls) before a run: the
// host around the calls then leaks, and the test reports the figure that grew.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <io.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "tests/longlife/process_figures.h"
#include "tests/support/loaded_detector.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr unsigned kCallsPerPass = 10000;
constexpr unsigned kWarmUpCalls = 1000;
constexpr unsigned kCheckpoints[] = {0, kWarmUpCalls, 5000, kCallsPerPass};
constexpr unsigned kThreads = 8;

// Growth allowed after the warm-up, over the remaining 9,000 calls of a pass: one handle
// leaked per 1,000 calls exceeds the handles' allowance, any thread kept the threads', and 60
// bytes per call the memory's. A pass of 50,000 calls, tried once, grew by 64 KiB at most.
constexpr unsigned long kFreshHandleSlots = 4;  // handle values are multiples of 4
constexpr int kHandles = 4;
constexpr int kThreadsGrowth = 0;
constexpr std::size_t kPagefileKiB = 512;
constexpr std::size_t kPrivateKiB = 512;

// Packages walked through their listing, compound documents, signatures, text by its mark,
// a file that does not exist and a folder.
const char* const kFixtures[] = {
    "libreoffice.docx",    "libreoffice.xlsx", "libreoffice.pptx", "python-docx.docx",
    "zip-descriptors.zip", "libreoffice.odt",  "libreoffice.doc",  "libreoffice.xls",
    "libreoffice.ppt",     "ghostscript.pdf",  "imagemagick.png",  "mingw.exe",
    "utf8-bom.txt",        "utf16le-bom.txt",  "ansi-cp1252.txt",  "exim-delivery-date.eml",
};

std::string ReadFixture(const char* name) {
    return ReadWholeFile(std::wstring(VEXTOR_FIXTURE_FOLDER) + L"\\files\\" +
                         std::wstring(name, name + std::strlen(name)));
}

// The leak that VEXTOR_LONGLIFE_LEAK asks for, made by the host after a call.
class DeliberateLeak {
public:
    DeliberateLeak() {
        const char* kind = std::getenv("VEXTOR_LONGLIFE_LEAK");
        kind_ = kind == nullptr ? "" : kind;
        if (!kind_.empty()) std::fprintf(stderr, "leaking on purpose: %s\n", kind_.c_str());
    }
    void AfterCall(unsigned call) const {
        if (kind_ == "handle") {
            CreateEventW(nullptr, TRUE, FALSE, nullptr);
        } else if (kind_ == "memory") {
            // Kept where the compiler must assume it is used, or the block is never made.
            static void* volatile lastBlock;
            lastBlock = std::malloc(4096);
            if (lastBlock != nullptr) std::memset(lastBlock, 1, 4096);
        } else if (kind_ == "thread" && call % 100 == 0) {
            std::thread([] { Sleep(INFINITE); }).detach();
        }
    }

private:
    std::string kind_;
};

// The walker prints every entry it meets on standard output: 20,000 calls would print some
// 200,000 lines into the test's log. They go to NUL while this lives; the test's own messages
// are written outside.
class QuietStdout {
public:
    QuietStdout() {
        std::fflush(stdout);
        saved_ = _dup(1);
        const int nul = _wopen(L"NUL", _O_WRONLY);
        if (nul >= 0) {
            _dup2(nul, 1);
            _close(nul);
        }
    }
    ~QuietStdout() {
        std::fflush(stdout);
        if (saved_ >= 0) {
            _dup2(saved_, 1);
            _close(saved_);
        }
    }
    QuietStdout(const QuietStdout&) = delete;
    QuietStdout& operator=(const QuietStdout&) = delete;

private:
    int saved_ = -1;
};

class LongLife : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kFixtures) {
            paths_.push_back(
                folder_.Write(std::wstring(name, name + std::strlen(name)), ReadFixture(name)));
        }
        paths_.push_back(folder_.File(L"missing.docx"));
        paths_.push_back(folder_.Path());
        QuietStdout quiet;
        for (const std::wstring& path : paths_) {
            LONG code = -1;
            expectedResults_.push_back(detector_.Get()->GetFileType(path.c_str(), &code));
            expected_.push_back(code);
        }
    }

    // Classifies path number `call % paths` and counts a wrong answer.
    void Call(unsigned call) {
        const std::wstring& path = paths_[call % paths_.size()];
        LONG code = -1;
        if (detector_.Get()->GetFileType(path.c_str(), &code) != S_OK ||
            code != expected_[call % paths_.size()]) {
            ++wrongAnswers_;
        }
        leak_.AfterCall(call);
    }

    // Figures at each checkpoint; `run(from, to)` makes calls from .. to-1.
    template <typename Run>
    std::vector<ProcessFigures> Pass(const char* title, Run run) {
        std::fprintf(stderr, "%s\n%s\n", title, HeaderLine().c_str());
        std::vector<ProcessFigures> figures;
        unsigned done = 0;
        for (unsigned checkpoint : kCheckpoints) {
            {
                QuietStdout quiet;
                run(done, checkpoint);
            }
            done = checkpoint;
            figures.push_back(TakeProcessFigures());
            std::fprintf(stderr, "%s\n", FiguresLine(checkpoint, figures.back()).c_str());
        }
        return figures;
    }

    static void ExpectFlatAfterWarmUp(const std::vector<ProcessFigures>& figures) {
        const ProcessFigures& base = figures[1];
        for (std::size_t i = 2; i < figures.size(); ++i) {
            const ProcessFigures& now = figures[i];
            SCOPED_TRACE("after " + std::to_string(kCheckpoints[i]) + " calls");
            EXPECT_LE(now.freshHandle, base.freshHandle + 4 * kFreshHandleSlots);
            EXPECT_LE(now.handles, base.handles + kHandles);
            EXPECT_LE(now.threads, base.threads + kThreadsGrowth);
            EXPECT_LE(now.pagefileKiB, base.pagefileKiB + kPagefileKiB);
            EXPECT_LE(now.privateKiB, base.privateKiB + kPrivateKiB);
        }
    }

    TempFolder folder_;
    LoadedDetector detector_;
    DeliberateLeak leak_;
    std::vector<std::wstring> paths_;
    std::vector<HRESULT> expectedResults_;
    std::vector<LONG> expected_;
    std::atomic<unsigned> wrongAnswers_{0};
};

TEST_F(LongLife, TenThousandCallsOnOneThreadThenOnEightSharingTheObjectHoldNoMore) {
    for (HRESULT result : expectedResults_) ASSERT_EQ(result, S_OK);
    const auto oneThread = Pass("one thread", [&](unsigned from, unsigned to) {
        for (unsigned call = from; call < to; ++call) Call(call);
    });
    EXPECT_EQ(wrongAnswers_.load(), 0u) << "on one thread";
    ExpectFlatAfterWarmUp(oneThread);

    wrongAnswers_ = 0;
    const auto eightThreads = Pass("8 threads, one object", [&](unsigned from, unsigned to) {
        std::atomic<unsigned> next{from};
        std::vector<std::thread> threads;
        for (unsigned t = 0; t < kThreads; ++t) {
            threads.emplace_back([&] {
                for (unsigned call = next++; call < to; call = next++) Call(call);
            });
        }
        for (std::thread& thread : threads) thread.join();
    });
    EXPECT_EQ(wrongAnswers_.load(), 0u) << "on 8 threads";
    ExpectFlatAfterWarmUp(eightThreads);
}

}  // namespace
