// The component's errors with allocations failing on purpose: an object that cannot be made is
// E_OUTOFMEMORY; a classification that runs out of memory still ends in a type code, with
// nothing left beside the file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "component/vextor_object.h"
#include "tests/rules/byte_builders.h"
#include "tests/support/allocation_failure.h"
#include "tests/support/checked_heap.h"
#include "tests/support/stdout_capture.h"
#include "tests/support/temp_folder.h"
#include "tests/support/zip_builder.h"

using namespace vextor::component;

extern "C" HRESULT STDAPICALLTYPE VextorGetClassObject(const CLSID* clsid, const IID* riid,
                                                       void** object);

namespace {

TEST(AllocationFailure, NoMemoryForTheDetectorObjectIsOutOfMemory) {
    void* object = &object;
    HRESULT hr = S_OK;
    long failures = 0;
    {
        FailingAllocations failing(1);
        hr = VextorGetClassObject(nullptr, &IID_IVextor, &object);
        failures = failing.Failures();
    }
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(hr, E_OUTOFMEMORY);
    EXPECT_EQ(object, nullptr);
}

struct Outcome {
    HRESULT hr;
    LONG code;
    long failures;
    long blocksLeft;  // by the classification, on the heap
};

// Classifies `path` with the `nth` allocation failing (and, with `andAllAfter`, all after it).
Outcome ClassifyFailing(IVextor* vextor, const std::wstring& path, long nth, bool andAllAfter) {
    Outcome outcome = {E_FAIL, -1, 0, 0};
    StdoutCapture quiet;  // made before the failures start
    const long before = LiveCheckedBlocks();
    {
        FailingAllocations failing(nth, andAllAfter);
        outcome.hr = vextor->GetFileType(path.c_str(), &outcome.code);
        outcome.failures = failing.Failures();
    }
    outcome.blocksLeft = LiveCheckedBlocks() - before;
    return outcome;
}

long AllocationsOf(IVextor* vextor, const std::wstring& path) {
    StdoutCapture quiet;
    CountingAllocations counting;
    LONG code = -1;
    vextor->GetFileType(path.c_str(), &code);
    return counting.Allocations();
}

// Every allocation of a classification fails in turn, alone and with all after it. The answer
// is S_OK with the walk's code or, when the walk could not be had, the extension's; never the
// plain ZIP archive that a writers'-rule package is only when its walk ran; and whatever
// failed, no block of the classification stays on the heap.
TEST(AllocationFailure, EveryFailedAllocationStillEndsInATypeCode) {
    struct Case {
        const char* name;
        const wchar_t* file;
        std::string bytes;
        LONG allowed[2];  // the walk's or the content's code, then the extension's
    };
    const Case cases[] = {
        {"content types first",
         L"book.docx",
         zipbuild::Archive(std::vector<std::string>{"[Content_Types].xml", "xl/a", "xl/b"}),
         {FT_XLSX, FT_DOCX}},
        {"relationships first",
         L"book.docx",
         zipbuild::Archive(std::vector<std::string>{"_rels/.rels", "xl/a", "xl/b"}),
         {FT_XLSX, FT_DOCX}},
        {"compound document",
         L"sheet.doc",
         AsString(CompoundDocument(Utf16("Workbook"))),
         {FT_XLS, FT_DOC}},
    };
    void* object = nullptr;
    ASSERT_EQ(VextorGetClassObject(nullptr, &IID_IVextor, &object), S_OK);
    IVextor* vextor = static_cast<IVextor*>(object);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::wstring path = folder.Write(c.file, c.bytes);
        const long allocations = AllocationsOf(vextor, path);
        EXPECT_GT(allocations, 0);
        for (long nth = 1; nth <= allocations + 1; ++nth) {
            for (bool andAllAfter : {false, true}) {
                SCOPED_TRACE(testing::Message() << "allocation " << nth
                                                << (andAllAfter ? " and all after" : " alone"));
                const Outcome outcome = ClassifyFailing(vextor, path, nth, andAllAfter);
                EXPECT_EQ(outcome.hr, S_OK);
                EXPECT_TRUE(outcome.code == c.allowed[0] || outcome.code == c.allowed[1])
                    << "code " << outcome.code;
                EXPECT_EQ(outcome.blocksLeft, 0);
                EXPECT_EQ(folder.Names(), std::vector<std::wstring>{c.file});
            }
        }
        // Failing allocations do decide something: the first one takes the walk's answer away.
        const Outcome first = ClassifyFailing(vextor, path, 1, true);
        EXPECT_EQ(first.code, c.allowed[1]);
        EXPECT_GT(first.failures, 0);
    }
    vextor->Release();
}

}  // namespace
