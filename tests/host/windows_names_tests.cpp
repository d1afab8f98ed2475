// The names Windows does not open as they are, and their neighbours that it does.
#include <gtest/gtest.h>

#include <string>

#include "host/names/windows_names.h"

namespace vextor::scan {
namespace {

const std::wstring kDot = L"a name that ends in a dot, which Windows drops";
const std::wstring kSpace = L"a name that ends in a space, which Windows drops";
const std::wstring kDevice = L"a Windows device name";
const std::wstring kBackslash = L"a backslash in a name, which Windows reads as a separator";

struct NameRule {
    const wchar_t* name;
    std::wstring last;   // the problem as the name that is opened
    std::wstring inner;  // the problem as a folder on the way
};

TEST(WindowsNames, EachRuleAndItsNeighbours) {
    const NameRule rows[] = {
        {L"x", L"", L""},
        {L"x.", kDot, kDot},
        {L"apache.", kDot, kDot},
        {L"f.pdf.", kDot, kDot},
        {L"...", kDot, kDot},
        {L".", L"", L""},
        {L"..", L"", L""},
        {L".hidden", L"", L""},
        {L"g.pdf ", kSpace, L""},
        {L"sp ", kSpace, L""},
        {L"a b", L"", L""},
        {L"nul", kDevice, L""},
        {L"NUL", kDevice, L""},
        {L"aux.c", kDevice, L""},
        {L"COM1.txt", kDevice, L""},
        {L"lpt9.x.y", kDevice, L""},
        {L"nul .txt", kDevice, L""},
        {L"con", kDevice, L""},
        {L"prn.pdf", kDevice, L""},
        {L"conin$", kDevice, L""},
        {L"CONOUT$.log", kDevice, L""},
        {L"com0", L"", L""},
        {L"com10", L"", L""},
        {L"lpt", L"", L""},
        {L"nulx", L"", L""},
        {L"xnul", L"", L""},
        {L"conin", L"", L""},
        {L"a\\b.png", kBackslash, kBackslash},
        {L"", L"", L""},
    };
    for (const NameRule& row : rows) {
        SCOPED_TRACE(testing::Message() << "\"" << row.name << "\"");
        EXPECT_EQ(WindowsNameProblem(row.name, NamePlace::Last), row.last);
        EXPECT_EQ(WindowsNameProblem(row.name, NamePlace::Inner), row.inner);
    }
}

}  // namespace
}  // namespace vextor::scan
