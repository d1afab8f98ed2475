// The listing file on disk: exclusive creation, the text mode's 0D before every 0A byte,
// the read-back, and a user's own file of the listing's name left exactly as it was.
#include <gtest/gtest.h>

#include <string>

#include "foundation/scoped_handle.h"
#include "rules/listing/listing_name.h"
#include "tests/support/long_paths.h"
#include "tests/support/temp_folder.h"
#include "zipwalk/entry_listing.h"

using namespace vextor::zipwalk;

using namespace vextor::rules;

namespace {

void Append(EntryListing& listing, const std::wstring& line) {
    listing.AppendLine(line.c_str(), line.size());
}

// Lines whose units hold 0A and 1A bytes, low and high, and the file that text mode makes.
const std::wstring kLines[] = {L"a\n", L"\x010A\n",
                               L"\x0A30"
                               L"b\n",
                               L"\x001A\x041A\n"};
const std::string kOnDisk(
    "a\0\r\n\0"
    "\r\n\x01\r\n\0"
    "0\r\nb\0\r\n\0"
    "\x1A\0\x1A\x04\r\n\0",
    26);

// The file as others can read it while its owner holds it, once the writing has ended.
std::string ReadShared(const std::wstring& path) {
    Nuvo::ScopedHandle file(CreateFileW(path.c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, 0, nullptr));
    std::string bytes(4096, '\0');
    DWORD read = 0;
    if (!file.IsValid() || !ReadFile(file.Get(), &bytes[0], 4096, &read, nullptr)) return "";
    bytes.resize(read);
    return bytes;
}

TEST(EntryListing, IsWrittenInTextModeUnderItsGivenName) {
    TempFolder folder;
    const std::wstring name = folder.File(L"report.docx.log");
    EntryListing listing(name.c_str());
    EXPECT_EQ(listing.GetState(), EntryListing::State::NotCreated);
    EXPECT_FALSE(FileExists(name));
    for (const std::wstring& line : kLines) Append(listing, line);
    EXPECT_EQ(listing.GetState(), EntryListing::State::Created);
    std::string bytes;
    ASSERT_TRUE(listing.ReadBack(bytes));
    EXPECT_EQ(ReadShared(name), kOnDisk);
}

TEST(EntryListing, ReadsBackWhatItWroteAndIsGoneWhenClosed) {
    TempFolder folder;
    const std::wstring archive = folder.File(L"report.docx");
    {
        EntryListing listing((archive + L".log").c_str());
        for (const std::wstring& line : kLines) Append(listing, line);
        EXPECT_TRUE(FileExists(archive + L".log"));
        // Held for reading and writing by its owner only.
        Nuvo::ScopedHandle writer(
            CreateFileW((archive + L".log").c_str(), GENERIC_WRITE,
                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                        OPEN_EXISTING, 0, nullptr));
        EXPECT_FALSE(writer.IsValid());
        std::string bytes;
        ASSERT_TRUE(listing.ReadBack(bytes));
        EXPECT_EQ(bytes, kOnDisk);
    }
    EXPECT_EQ(folder.Names(), std::vector<std::wstring>{});
}

TEST(EntryListing, WithoutALineThereIsNoFile) {
    TempFolder folder;
    EntryListing listing(folder.File(L"a.docx.log").c_str());
    std::string bytes = "x";
    EXPECT_FALSE(listing.ReadBack(bytes));
    EXPECT_EQ(bytes, "");
    EXPECT_EQ(folder.Names(), std::vector<std::wstring>{});
}

// A line of no units still creates the file: it reads back as the empty text, a walk that
// listed nothing, not as a read-back that failed.
TEST(EntryListing, CreatedWithoutBytesReadsBackEmpty) {
    TempFolder folder;
    EntryListing listing(folder.File(L"a.docx.log").c_str());
    listing.AppendLine(L"", 0);
    ASSERT_EQ(listing.GetState(), EntryListing::State::Created);
    std::string bytes = "x";
    EXPECT_TRUE(listing.ReadBack(bytes));
    EXPECT_EQ(bytes, "");
}

// A file or folder of the listing's name, made by someone else at any time before the first
// line, is never written, truncated or deleted; every line of this listing is then lost.
TEST(EntryListing, NeverTouchesAFileItDidNotCreate) {
    {
        TempFolder folder;
        const std::wstring archive = folder.File(L"report.docx");
        {
            EntryListing listing((archive + L".log").c_str());
            const std::string users("the user's own notes\r\n", 22);
            folder.Write(L"report.docx.log", users);
            Append(listing, L"word/document.xml 2001/02/03 10:5 1(Bytes)\n");
            EXPECT_EQ(listing.GetState(), EntryListing::State::Refused);
            DeleteFileW((archive + L".log").c_str());
            Append(listing, L"word/styles.xml 2001/02/03 10:5 1(Bytes)\n");
            EXPECT_FALSE(FileExists(archive + L".log"));
            folder.Write(L"report.docx.log", users);
            std::string bytes;
            EXPECT_FALSE(listing.ReadBack(bytes));
        }
        EXPECT_EQ(ReadWholeFile(archive + L".log"), "the user's own notes\r\n");
    }

    TempFolder folder;
    const std::wstring archive = folder.File(L"report.docx");
    ASSERT_TRUE(CreateDirectoryW((archive + L".log").c_str(), nullptr));
    {
        EntryListing listing((archive + L".log").c_str());
        Append(listing, L"a\n");
        EXPECT_EQ(listing.GetState(), EntryListing::State::Refused);
    }
    EXPECT_NE(GetFileAttributesW((archive + L".log").c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);
}

// As FormListingName makes them: an archive path over 255 units has an empty name, and an
// empty name, or none, never makes a file.
TEST(EntryListing, ArchivePathsOfAtMost255UnitsHaveAListing) {
    TempFolder folder;
    const std::wstring path255 = MakePathOfLength(folder.Path(), 255, L".docx");
    wchar_t name[kListingNameUnits];
    ASSERT_TRUE(FormListingName(path255.c_str(), name));
    {
        EntryListing listing(name);
        Append(listing, L"a\n");
        EXPECT_EQ(listing.GetState(), EntryListing::State::Created);
        std::string bytes;
        ASSERT_TRUE(listing.ReadBack(bytes));
        EXPECT_EQ(bytes, std::string("a\0\r\n\0", 5));
    }
    EXPECT_FALSE(FileExists(path255 + L".log"));

    const std::wstring path256 = path255 + L"x";
    EXPECT_FALSE(FormListingName(path256.c_str(), name));
    for (const wchar_t* none :
         {static_cast<const wchar_t*>(name), static_cast<const wchar_t*>(nullptr)}) {
        EntryListing listing(none);
        Append(listing, L"a\n");
        EXPECT_EQ(listing.GetState(), EntryListing::State::Refused);
    }
    EXPECT_FALSE(FileExists(L"\\\\?\\" + path256 + L".log"));
}

}  // namespace
