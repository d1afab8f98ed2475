// The options are written back in their long or short form so that a session's run parses
// them as the first run did; the paths never go on a command line.
#include "host/walk_plan.h"

#include "foundation/scoped_handle.h"
#include "host/names/path_list.h"

namespace vextor::scan {

std::vector<std::wstring> SessionOptions(const Options& options) {
    std::vector<std::wstring> session;
    const RecordForm& form = options.form;
    if (form.brief) session.push_back(L"--brief");
    if (form.mimeType) session.push_back(L"--mime-type");
    if (form.mimeCharset) session.push_back(L"--mime");
    if (form.json) session.push_back(L"--json");
    if (form.nul) session.push_back(L"--null");
    if (form.why) session.push_back(L"--why");
    if (options.diagnostics) session.push_back(L"--diagnostics");
    if (options.threadsGiven) session.push_back(L"--jobs=" + std::to_wstring(options.threads));
    return session;
}

bool Listable(const Options& options) {
    if (options.help || options.version) return false;
    for (const Source& source : options.sources) {
        if (!source.isList && source.text == L"-") return false;
    }
    return true;
}

bool ReadArguments(const std::wstring& openName, std::vector<std::wstring>* arguments,
                   DWORD* error) {
    PathList list(openName, true);
    if (!list.IsOpen(error)) return false;
    std::wstring argument;
    while (list.Next(&argument)) arguments->push_back(argument);
    *error = list.ReadError();
    return !list.ReadFailed();
}

bool CopyStandardInput(const std::wstring& openName, DWORD* error) {
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    Nuvo::ScopedHandle copy(CreateFileW(openName.c_str(), GENERIC_WRITE, 0, nullptr,
                                        CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!copy.IsValid()) {
        *error = GetLastError();
        return false;
    }
    char block[1 << 16];
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(input, block, sizeof block, &read, nullptr)) {
            const DWORD readError = GetLastError();
            if (readError == ERROR_BROKEN_PIPE || readError == ERROR_HANDLE_EOF) break;
            *error = readError;
            return false;
        }
        if (read == 0) break;
        DWORD written = 0;
        if (!WriteFile(copy.Get(), block, read, &written, nullptr) || written != read) {
            *error = written != read && GetLastError() == 0 ? ERROR_DISK_FULL : GetLastError();
            return false;
        }
    }
    if (!FlushFileBuffers(copy.Get())) {
        *error = GetLastError();
        return false;
    }
    *error = 0;
    return true;
}

}  // namespace vextor::scan
