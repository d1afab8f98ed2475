// vextor-scan's options: each row is a command line and what it sets, or the one line that
// refuses it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/command_line.h"

namespace vextor::scan {
namespace {

struct OptionRow {
    std::vector<std::wstring> arguments;  // after the program's name
    std::function<bool(const Options&)> sets;
    const wchar_t* error;  // null when the line parses
};

bool Parse(std::vector<std::wstring> arguments, Options* options, std::wstring* error) {
    std::vector<wchar_t*> argv = {const_cast<wchar_t*>(L"vextor-scan")};
    for (std::wstring& argument : arguments) argv.push_back(&argument[0]);
    return ParseOptions(static_cast<int>(argv.size()), argv.data(), options, error);
}

bool OnePath(const Options& o, const wchar_t* path) {
    return o.sources.size() == 1 && !o.sources[0].isList && o.sources[0].text == path;
}
bool OneList(const Options& o, const wchar_t* name, bool nul) {
    return o.sources.size() == 1 && o.sources[0].isList && o.sources[0].text == name &&
           o.sources[0].nulSeparated == nul;
}

TEST(CommandLine, EachFormOfEachOption) {
    const OptionRow rows[] = {
        {{L"a"}, [](const Options& o) { return OnePath(o, L"a") && o.threads == 0; }, nullptr},
        {{L"-"}, [](const Options& o) { return OnePath(o, L"-"); }, nullptr},
        {{L"--", L"-b"},
         [](const Options& o) { return OnePath(o, L"-b") && !o.form.brief; },
         nullptr},
        {{L"-b0", L"a"}, [](const Options& o) { return o.form.brief && o.form.nul; }, nullptr},
        {{L"-bj4"}, [](const Options& o) { return o.form.brief && o.threads == 4; }, nullptr},
        {{L"-j", L"12"}, [](const Options& o) { return o.threads == 12; }, nullptr},
        {{L"--jobs=9999"}, [](const Options& o) { return o.threads == 9999; }, nullptr},
        {{L"-i", L"--mime-type", L"--json", L"--why"},
         [](const Options& o) {
             return o.form.mimeCharset && o.form.mimeType && o.form.json && o.form.why;
         },
         nullptr},
        {{L"--mime", L"--brief"},
         [](const Options& o) { return o.form.mimeCharset && o.form.brief; },
         nullptr},
        {{L"-L"}, [](const Options& o) { return o.followLinks; }, nullptr},
        {{L"-L", L"-h"}, [](const Options& o) { return !o.followLinks; }, nullptr},
        {{L"-Lh", L"--dereference"}, [](const Options& o) { return o.followLinks; }, nullptr},
        {{L"-f", L"list"}, [](const Options& o) { return OneList(o, L"list", false); }, nullptr},
        {{L"-flist"}, [](const Options& o) { return OneList(o, L"list", false); }, nullptr},
        {{L"-f", L"list", L"-0"},
         [](const Options& o) { return OneList(o, L"list", true); },
         nullptr},
        {{L"--files-from="}, [](const Options& o) { return OneList(o, L"", false); }, nullptr},
        {{L"--files0-from=l"}, [](const Options& o) { return OneList(o, L"l", true); }, nullptr},
        {{L"--working-folder=/w", L"--unix-paths"},
         [](const Options& o) { return o.workingFolder == L"/w" && o.form.unixNames; },
         nullptr},
        {{L"--help", L"--version", L"--diagnostics"},
         [](const Options& o) { return o.help && o.version && o.diagnostics; },
         nullptr},
        {{L"-x"}, nullptr, L"unknown option -x (see --help)"},
        {{L"-bx"}, nullptr, L"unknown option -x (see --help)"},
        {{L"--frob"}, nullptr, L"unknown option --frob (see --help)"},
        {{L"--json=yes"}, nullptr, L"option --json takes no value (see --help)"},
        {{L"-f"}, nullptr, L"option -f needs a value (see --help)"},
        {{L"--jobs"}, nullptr, L"option --jobs needs a value (see --help)"},
        {{L"-j0"}, nullptr, L"option -j needs a number of threads from 1 to 9999"},
        {{L"-j", L"10000"}, nullptr, L"option -j needs a number of threads from 1 to 9999"},
        {{L"--jobs=4x"}, nullptr, L"option --jobs needs a number of threads from 1 to 9999"},
    };
    for (const OptionRow& row : rows) {
        std::wstring line;
        for (const std::wstring& argument : row.arguments) line += L" " + argument;
        SCOPED_TRACE(testing::Message() << "vextor-scan" << line);
        Options options;
        std::wstring error;
        const bool parsed = Parse(row.arguments, &options, &error);
        if (row.error == nullptr) {
            EXPECT_TRUE(parsed) << error;
            EXPECT_TRUE(parsed && row.sets(options));
        } else {
            EXPECT_FALSE(parsed);
            EXPECT_EQ(error, row.error);
        }
    }
}

}  // namespace
}  // namespace vextor::scan
