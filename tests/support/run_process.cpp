// The streams go to temporary files rather than pipes, so that no reader can block the child.
#include "tests/support/run_process.h"

#include <gtest/gtest.h>

#include <mutex>

#include "foundation/scoped_handle.h"
#include "tests/support/temp_folder.h"

namespace {

// Starts a child with its three standard streams tied to files in a TempFolder, waits for it to
// end and reads both outputs back. The short RunProcess forwards to the long one, which writes the
// input file, opens inheritable handles under a lock, creates the child and drops its own copies
// of the handles before it waits. The outputs are read only after the child has ended, and before
// the folder that holds them is removed on return.
Nuvo::ScopedHandle InheritableFile(const std::wstring& path) {
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    return Nuvo::ScopedHandle(CreateFileW(path.c_str(), GENERIC_WRITE,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                          CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
}

}  // namespace

ProcessResult RunProcess(const std::wstring& program, const std::vector<std::wstring>& arguments) {
    return RunProcess(program, arguments, ProcessSetting());
}

ProcessResult RunProcess(const std::wstring& program, const std::vector<std::wstring>& arguments,
                         const ProcessSetting& setting) {
    // When the child cannot be started this goes back as it stands: exit code 0xFFFFFFFF and both
    // streams empty.
    ProcessResult result;
    TempFolder streams;
    const std::wstring inPath = streams.Write(L"in", setting.input);
    const std::wstring outPath = streams.File(L"out"), errPath = streams.File(L"err");
    // The quotes keep a path with spaces in one piece as the child's first argument.
    std::wstring commandLine = L"\"" + program + L"\"";
    for (const std::wstring& argument : arguments) commandLine += L" \"" + argument + L"\"";

    Nuvo::ScopedHandle processHandle, threadHandle;
    {
        // The inheritable handles exist only while this child is made, so that a child started
        // by another thread at the same time cannot inherit them and hold the files open.
        static std::mutex creating;
        const std::lock_guard<std::mutex> guard(creating);
        Nuvo::ScopedHandle out = InheritableFile(outPath), err = InheritableFile(errPath);
        SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
        Nuvo::ScopedHandle in(CreateFileW(inPath.c_str(), GENERIC_READ, FILE_SHARE_READ, &inherit,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        EXPECT_TRUE(out.IsValid() && err.IsValid() && in.IsValid());
        STARTUPINFOW startup = {};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = in.Get();
        startup.hStdOutput = out.Get();
        startup.hStdError = err.Get();
        PROCESS_INFORMATION process = {};
        // CreateProcessW may write into the command line, so it gets the string's own buffer,
        // never a constant.
        if (!CreateProcessW(program.c_str(), &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr,
                            setting.folder.empty() ? nullptr : setting.folder.c_str(), &startup,
                            &process)) {
            ADD_FAILURE() << "cannot start the program, error " << GetLastError();
            return result;
        }
        // Both handles move out of the block, so the wait runs without the lock and other threads
        // can start children meanwhile.
        processHandle = Nuvo::ScopedHandle(process.hProcess);
        threadHandle = Nuvo::ScopedHandle(process.hThread);
    }
    WaitForSingleObject(processHandle.Get(), INFINITE);
    GetExitCodeProcess(processHandle.Get(), &result.exitCode);
    result.out = ReadWholeFile(outPath);
    result.err = ReadWholeFile(errPath);
    return result;
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    // "a\n\nb\n" gives "a", "" and "b": after the last line feed `start` is 5, the size, and the
    // loop ends. Empty text gives no lines, and a carriage return stays in its line.
    while (start < text.size()) {
        std::string::size_type end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}
