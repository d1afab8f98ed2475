// Reference counts and interface identifiers of the detector object, called directly.
#include <gtest/gtest.h>

#include "component/vextor_object.h"
#include "foundation/scoped_handle.h"
#include "tests/support/checked_heap.h"

using namespace vextor::component;

// Exercises the detector object through VextorGetClassObject and its IUnknown methods, using the
// counts that AddRef and Release return as the measure of outstanding references. A new object
// starts with one reference, owned by the caller, and the Release that returns 0 ends its life.
// Where counts cannot show a leak, the number of live heap blocks before and after does. Out
// pointers often start non-null, so that a null afterwards proves the call wrote it.
extern "C" HRESULT STDAPICALLTYPE VextorGetClassObject(const CLSID* clsid, const IID* riid,
                                                       void** object);
extern "C" HRESULT STDAPICALLTYPE VextorCanUnloadNow();

namespace {

// {00000001-0000-0000-C000-000000000046}, the class factory's identifier.
constexpr IID kClassFactory = {0x00000001, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// Runs all four pairings of a null or made-up class identifier with the two supported interfaces.
// A first Release that returns 0 shows that exactly one reference was handed out.
TEST(DetectorObject, GetClassObjectIgnoresTheClassAndHandsOutOneReference) {
    const CLSID someClass = {0x12345678, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
    for (const CLSID* clsid : {static_cast<const CLSID*>(nullptr), &someClass}) {
        for (const IID* riid : {&IID_IVextor, &IID_IUnknown}) {
            void* object = nullptr;
            ASSERT_EQ(VextorGetClassObject(clsid, riid, &object), S_OK);
            ASSERT_NE(object, nullptr);
            EXPECT_EQ(static_cast<IUnknown*>(object)->Release(), 0u);
        }
    }
}

// The count goes 1, 2, 1 through AddRef and Release, then to 3 with the two queries, and back to 1
// with two releases. The refused queries must leave it there, so the last Release gives 0.
TEST(DetectorObject, QueryInterfaceRaisesTheCountAndKeepsThePointer) {
    void* object = nullptr;
    ASSERT_EQ(VextorGetClassObject(nullptr, &IID_IVextor, &object), S_OK);
    IVextor* vextor = static_cast<IVextor*>(object);
    EXPECT_EQ(vextor->AddRef(), 2u);
    EXPECT_EQ(vextor->Release(), 1u);

    void* again = nullptr;
    ASSERT_EQ(vextor->QueryInterface(IID_IVextor, &again), S_OK);
    EXPECT_EQ(again, object);
    void* unknown = nullptr;
    ASSERT_EQ(vextor->QueryInterface(IID_IUnknown, &unknown), S_OK);
    EXPECT_EQ(unknown, object);
    EXPECT_EQ(vextor->Release(), 2u);
    EXPECT_EQ(vextor->Release(), 1u);

    // Any non-null start value will do; the refusal has to replace it with null.
    void* refused = &again;
    EXPECT_EQ(vextor->QueryInterface(kClassFactory, &refused), E_NOINTERFACE);
    EXPECT_EQ(refused, nullptr);
    EXPECT_EQ(vextor->QueryInterface(IID_IVextor, nullptr), E_INVALIDARG);
    EXPECT_EQ(vextor->Release(), 0u);
}

// Nothing counts live objects for the host, so the heap does: the last Release of each object,
// and a refused interface, leave no block behind.
TEST(DetectorObject, EveryObjectIsFreedByItsLastRelease) {
    // Taken before the first object is made, so one block leaked per pass would show as 100 too
    // many at the end.
    const long before = LiveCheckedBlocks();
    for (int i = 0; i < 100; ++i) {
        void* object = nullptr;
        ASSERT_EQ(VextorGetClassObject(nullptr, &IID_IVextor, &object), S_OK);
        IVextor* vextor = static_cast<IVextor*>(object);
        vextor->AddRef();
        EXPECT_EQ(vextor->Release(), 1u);
        EXPECT_EQ(vextor->Release(), 0u);
        // After the last Release `object` dangles; the refused call overwrites it and it is not
        // used before that.
        EXPECT_EQ(VextorGetClassObject(nullptr, &kClassFactory, &object), E_NOINTERFACE);
    }
    EXPECT_EQ(LiveCheckedBlocks(), before);
}

TEST(DetectorObject, IdentifiersDifferingInTheirLastByteAreRefused) {
    IID almost = IID_IVextor;
    // Flips the lowest bit only, so a comparison that stopped short of the sixteenth byte would
    // accept the identifier. For IUnknown, 0x46 becomes 0x47.
    almost.Data4[7] ^= 1;
    void* object = &almost;
    EXPECT_EQ(VextorGetClassObject(nullptr, &almost, &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    almost = IID_IUnknown;
    almost.Data4[7] ^= 1;
    EXPECT_EQ(VextorGetClassObject(nullptr, &almost, &object), E_NOINTERFACE);
}

TEST(DetectorObject, RefusedRequestsLeaveNothingBehind) {
    void* object = &object;
    EXPECT_EQ(VextorGetClassObject(nullptr, &kClassFactory, &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(VextorGetClassObject(nullptr, &IID_IVextor, nullptr), E_INVALIDARG);
    // Set again because the first refusal left it null, which would make the next null check prove
    // nothing.
    object = &object;
    EXPECT_EQ(VextorGetClassObject(nullptr, nullptr, &object), E_INVALIDARG);
    EXPECT_EQ(object, nullptr);
}

TEST(DetectorObject, CanUnloadNowAnswersOkEvenWithLiveObjects) {
    void* object = nullptr;
    ASSERT_EQ(VextorGetClassObject(nullptr, &IID_IVextor, &object), S_OK);
    EXPECT_EQ(VextorCanUnloadNow(), S_OK);
    static_cast<IUnknown*>(object)->Release();
    EXPECT_EQ(VextorCanUnloadNow(), S_OK);
}

// Each pass is a balanced pair. The creator's reference keeps the count at 1 or more, so no
// Release here can free the object under another thread.
DWORD WINAPI AddAndReleaseMany(void* object) {
    IVextor* vextor = static_cast<IVextor*>(object);
    for (int i = 0; i < 20000; ++i) {
        vextor->AddRef();
        vextor->Release();
    }
    return 0;
}

TEST(DetectorObject, CountsStayExactUnderManyThreads) {
    void* object = nullptr;
    ASSERT_EQ(VextorGetClassObject(nullptr, &IID_IVextor, &object), S_OK);
    IVextor* vextor = static_cast<IVextor*>(object);
    constexpr int kThreads = 8;
    Nuvo::ScopedHandle threads[kThreads];
    // Bare copies for the wait, which needs a plain array of handles; `threads` keeps ownership.
    HANDLE waitOn[kThreads];
    for (int i = 0; i < kThreads; ++i) {
        threads[i].Reset(CreateThread(nullptr, 0, AddAndReleaseMany, vextor, 0, nullptr));
        ASSERT_TRUE(threads[i].IsValid());
        waitOn[i] = threads[i].Get();
    }
    // TRUE waits for all the threads, so the counts below are read only after 8 times 20,000 pairs
    // are done. A single lost update would leave the count at something other than 1.
    WaitForMultipleObjects(kThreads, waitOn, TRUE, INFINITE);
    EXPECT_EQ(vextor->AddRef(), 2u);
    EXPECT_EQ(vextor->Release(), 1u);
    EXPECT_EQ(vextor->Release(), 0u);
}

}  // namespace
