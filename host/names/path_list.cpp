// Read in blocks, so that a list of any length costs one block of memory.
#include "host/names/path_list.h"

#include "host/names/name_bytes.h"

namespace vextor::scan {

namespace {
constexpr DWORD kBlockBytes = 1 << 16;
}

PathList::PathList(const std::wstring& openName, bool nulSeparated)
    : separator_(nulSeparated ? '\0' : '\n') {
    if (openName == L"-") {
        handle_ = GetStdHandle(STD_INPUT_HANDLE);
        if (handle_ == nullptr || handle_ == INVALID_HANDLE_VALUE)
            openError_ = ERROR_INVALID_HANDLE;
        return;
    }
    owned_ = Nuvo::ScopedHandle(CreateFileW(
        openName.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!owned_.IsValid()) {
        openError_ = GetLastError();
        return;
    }
    handle_ = owned_.Get();
    // A folder opens, but does not read.
    BY_HANDLE_FILE_INFORMATION info;
    if (GetFileInformationByHandle(handle_, &info) &&
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        openError_ = ERROR_DIRECTORY;
    }
}

bool PathList::IsOpen(DWORD* error) const {
    *error = openError_;
    return openError_ == 0;
}

bool PathList::Fill() {
    if (ended_ || openError_ != 0) return false;
    buffer_.erase(0, position_);
    position_ = 0;
    const std::string::size_type had = buffer_.size();
    buffer_.resize(had + kBlockBytes);
    DWORD read = 0;
    if (!ReadFile(handle_, &buffer_[had], kBlockBytes, &read, nullptr)) {
        const DWORD error = GetLastError();
        // A pipe whose writer has finished ends the list like the end of a file.
        if (error != ERROR_BROKEN_PIPE && error != ERROR_HANDLE_EOF) readError_ = error;
        read = 0;
    }
    buffer_.resize(had + read);
    if (read == 0) ended_ = true;
    return read > 0;
}

bool PathList::Next(std::wstring* path) {
    for (;;) {
        const std::string::size_type end = buffer_.find(separator_, position_);
        if (end != std::string::npos) {
            std::string entry = buffer_.substr(position_, end - position_);
            position_ = end + 1;
            // A list written on Windows ends its lines with CR LF.
            if (separator_ == '\n' && !entry.empty() && entry.back() == '\r') entry.pop_back();
            *path = DecodeNameBytes(entry);
            return true;
        }
        if (!Fill()) break;
    }
    if (readError_ != 0 || position_ >= buffer_.size()) return false;
    std::string entry = buffer_.substr(position_);  // the last entry, without its end
    position_ = buffer_.size();
    if (separator_ == '\n' && !entry.empty() && entry.back() == '\r') entry.pop_back();
    *path = DecodeNameBytes(entry);
    return true;
}

}  // namespace vextor::scan
