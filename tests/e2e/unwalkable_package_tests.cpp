// Packages whose walk cannot run, through the DLL: whatever their head, the extension decides,
// as it does for every undecided package. Writers that put the relationships, the document
// properties or a part first must not come back as plain ZIP archives only because the walk
// could not run where they lie.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/scoped_handle.h"
#include "tests/support/loaded_detector.h"
#include "tests/support/long_paths.h"
#include "tests/support/stdout_capture.h"
#include "tests/support/temp_folder.h"
#include "tests/support/zip_builder.h"

namespace {

using Names = std::vector<std::string>;

// Walked, each of these elects xl; the extensions below name other kinds, so that every
// answer shows whether the walk decided or the extension did.
struct Head {
    const char* name;
    Names entries;
};
const Head kHeads[] = {
    {"content types first", {"[Content_Types].xml", "_rels/.rels", "xl/a.xml", "xl/b.xml"}},
    {"relationships first", {"_rels/.rels", "xl/a.xml", "xl/b.xml", "[Content_Types].xml"}},
    {"properties first", {"docProps/app.xml", "xl/a.xml", "xl/b.xml", "[Content_Types].xml"}},
    {"relationships folder first", {"_rels/", "xl/a.xml", "xl/b.xml", "[Content_Types].xml"}},
    {"a part first", {"xl/b.xml", "xl/a.xml", "[Content_Types].xml"}},
};

struct Extension {
    const wchar_t* ending;
    long undecided;  // the extension's code
};
const Extension kExtensions[] = {{L".docx", FT_DOCX}, {L".pptx", FT_PPTX}, {L".bin", FT_UNKNOWN}};

// One situation: makes the package's file (and what stops its walk) and answers its path.
struct Situation {
    const char* name;
    std::wstring (*make)(const TempFolder& folder, const std::wstring& ending,
                         const std::string& bytes);
};

long Classify(const LoadedDetector& detector, const std::wstring& path) {
    StdoutCapture quiet;
    return detector.Classify(path);
}

std::wstring MakeWalkable(const TempFolder& folder, const std::wstring& ending,
                          const std::string& bytes) {
    return folder.Write(L"book" + ending, bytes);
}

// The listing's name, the path and ".log", would not fit a path's buffer.
std::wstring MakePathOf256Units(const TempFolder& folder, const std::wstring& ending,
                                const std::string& bytes) {
    const std::wstring path = MakePathOfLength(folder.Path(), 256, ending);
    WriteWholeFile(path, bytes.data(), bytes.size());
    return path;
}

std::wstring MakeOverTheLimit(const TempFolder& folder, const std::wstring& ending,
                              const std::string& bytes) {
    std::string over = bytes;
    over.resize(0x1400000, '\0');
    return folder.Write(L"book" + ending, over);
}

const std::string kUsersLog("my own notes\r\n\x1A\0 end", 19);

std::wstring MakeListingNameTaken(const TempFolder& folder, const std::wstring& ending,
                                  const std::string& bytes) {
    folder.Write(L"book" + ending + L".log", kUsersLog);
    return folder.Write(L"book" + ending, bytes);
}

// The file system takes names of at most 255 bytes, and Wine stores names in UTF-8: 83 units
// of three bytes each and the extension make a name the folder takes, and the listing's, four
// bytes longer, one it refuses. (A read-only folder cannot be had: Wine keeps no read-only
// mark on folders, and the tests run as root, whom permissions never stop.) On Windows, where
// the limit counts units, the folder takes the listing and the walk runs.
std::wstring MakeListingRefusedByTheFolder(const TempFolder& folder, const std::wstring& ending,
                                           const std::string& bytes) {
    return folder.Write(std::wstring(83, L'\x8868') + ending, bytes);
}

bool UnderWine() {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// Whether the folder lets a file of this name be made; what is made is removed again.
bool FolderTakes(const std::wstring& path) {
    const Nuvo::ScopedHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                              FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    return file.IsValid();
}

const Situation kWalkable = {"walkable", MakeWalkable};
const Situation kUnwalkable[] = {
    {"a path of 256 units", MakePathOf256Units},
    {"an archive over the limit", MakeOverTheLimit},
    {"the listing's name taken", MakeListingNameTaken},
    {"a folder that refuses the listing", MakeListingRefusedByTheFolder},
};

}  // namespace

TEST(DllUnwalkablePackage, TheExtensionDecidesWhateverTheHead) {
    LoadedDetector detector;
    for (const Head& head : kHeads) {
        const std::string bytes = zipbuild::Archive(head.entries);
        for (const Extension& extension : kExtensions) {
            SCOPED_TRACE(testing::Message()
                         << head.name << ", "
                         << testing::PrintToString(std::wstring(extension.ending)));
            {
                SCOPED_TRACE(kWalkable.name);
                TempFolder folder;
                EXPECT_EQ(Classify(detector, kWalkable.make(folder, extension.ending, bytes)),
                          FT_XLSX);
            }
            for (const Situation& situation : kUnwalkable) {
                SCOPED_TRACE(situation.name);
                TempFolder folder;
                const std::wstring path = situation.make(folder, extension.ending, bytes);
                long expected = extension.undecided;
                if (situation.make == MakeListingRefusedByTheFolder && !UnderWine() &&
                    FolderTakes(path + L".log")) {
                    expected = FT_XLSX;
                }
                EXPECT_EQ(Classify(detector, path), expected);
                // Nothing beside the package but what the situation put there.
                if (situation.make == MakeListingNameTaken) {
                    EXPECT_EQ(ReadWholeFile(path + L".log"), kUsersLog);
                } else {
                    EXPECT_FALSE(FileExists(L"\\\\?\\" + path + L".log"));
                }
            }
        }
    }
}

// Where the walk ran and elected no kind, a package that begins with the content types is
// undecided and any other archive stays a ZIP archive, unless a standard package folder was
// elected, which leaves either undecided.
TEST(DllUnwalkablePackage, AWalkThatRanAndFoundNoKindIsNotUndecided) {
    struct Case {
        const char* name;
        Names entries;
        long expected;
    };
    const Case cases[] = {
        {"content types first, docProps elected",
         {"[Content_Types].xml", "docProps/a", "docProps/b", "xl/a"},
         FT_DOCX},
        {"relationships first, docProps elected",
         {"_rels/.rels", "docProps/a", "docProps/b", "xl/a"},
         FT_DOCX},
        {"relationships first, another folder elected",
         {"_rels/.rels", "media/a", "media/b", "xl/a"},
         FT_ZIP},
        {"trash first, no line votes", {"[trash]/0000.dat", "a.xml"}, FT_ZIP},
    };
    LoadedDetector detector;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        EXPECT_EQ(Classify(detector, folder.Write(L"report.docx", zipbuild::Archive(c.entries))),
                  c.expected);
        EXPECT_EQ(folder.Names(), std::vector<std::wstring>{L"report.docx"});
    }
}
