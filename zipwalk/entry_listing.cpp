// The listing's file work: exclusive creation, text-mode appends over a duplicate handle, and
// the read-back through the owner's own handle.
#include "zipwalk/entry_listing.h"

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstdint>
#include <cwchar>

namespace vextor::zipwalk {

EntryListing::EntryListing(const wchar_t* listingName) {
    if (listingName != nullptr && std::wcslen(listingName) < rules::kListingNameUnits) {
        std::wcscpy(name_, listingName);
    }
}

EntryListing::~EntryListing() { EndWriting(); }

void EntryListing::Create() {
    state_ = State::Refused;
    if (name_[0] == L'\0') return;
    Nuvo::ScopedHandle file(
        CreateFileW(name_, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    if (!file.IsValid()) {
        const DWORD error = GetLastError();
        nameTaken_ = error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS;
        return;
    }

    Nuvo::ScopedHandle duplicate;
    if (!DuplicateHandle(GetCurrentProcess(), file.Get(), GetCurrentProcess(), duplicate.Receive(),
                         0, FALSE, DUPLICATE_SAME_ACCESS)) {
        return;
    }
    // Each owner hands its value to the next, which closes it from then on; a hand-over that
    // fails leaves the value to be closed here.
    const HANDLE handle = duplicate.Take();
    Nuvo::ScopedDescriptor descriptor(_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_TEXT));
    if (!descriptor.IsValid()) {
        CloseHandle(handle);
        return;
    }
    const int number = descriptor.Take();
    Nuvo::ScopedStream stream(_fdopen(number, "w"));
    if (!stream.IsValid()) {
        _close(number);
        return;
    }
    file_ = std::move(file);
    stream_ = std::move(stream);
    state_ = State::Created;
}

void EntryListing::AppendLine(const wchar_t* line, std::size_t units) {
    if (state_ == State::NotCreated) Create();
    if (state_ != State::Created || !stream_.IsValid() || units == 0) return;
    // A line written in part would shift every later unit by a byte.
    if (std::fwrite(line, units * sizeof(wchar_t), 1, stream_.Get()) != 1) writeFailed_ = true;
    ++lines_;
}

// The buffered lines reach the file here: a failed flush loses them as a failed write does.
void EntryListing::EndWriting() {
    if (stream_.IsValid() && std::fclose(stream_.Take()) != 0) writeFailed_ = true;
}

bool EntryListing::ReadBack(std::string& bytes) {
    bytes.clear();
    EndWriting();
    if (state_ != State::Created || writeFailed_) return false;
    LARGE_INTEGER size;
    LARGE_INTEGER start = {};
    if (!GetFileSizeEx(file_.Get(), &size) || size.QuadPart < 0 ||
        !SetFilePointerEx(file_.Get(), start, nullptr, FILE_BEGIN)) {
        return false;
    }
    if (static_cast<unsigned long long>(size.QuadPart) > SIZE_MAX) return false;
    bytes.resize(static_cast<std::size_t>(size.QuadPart));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 24));
        DWORD read = 0;
        // Nobody else can write the file: a read that ends early has failed.
        if (!ReadFile(file_.Get(), &bytes[done], want, &read, nullptr) || read == 0) {
            bytes.clear();
            return false;
        }
        done += read;
    }
    return true;
}

}  // namespace vextor::zipwalk
