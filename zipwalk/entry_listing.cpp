// The listing's file work: exclusive creation, text-mode appends over a duplicate handle, and
// the read-back through the owner's own handle.
#include "zipwalk/entry_listing.h"

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstdint>

namespace vextor::zipwalk {

EntryListing::EntryListing(const wchar_t* archivePath, OnClose onClose) : onClose_(onClose) {
    rules::FormListingName(archivePath, name_);
}

EntryListing::~EntryListing() { EndWriting(); }

void EntryListing::Create() {
    state_ = State::Refused;
    if (!HasName()) return;
    const DWORD flags =
        FILE_ATTRIBUTE_NORMAL | (onClose_ == OnClose::Delete ? FILE_FLAG_DELETE_ON_CLOSE : 0);
    Nuvo::ScopedHandle file(CreateFileW(name_, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                                        nullptr, CREATE_NEW, flags, nullptr));
    if (!file.IsValid()) return;

    Nuvo::ScopedHandle duplicate;
    if (!DuplicateHandle(GetCurrentProcess(), file.Get(), GetCurrentProcess(), duplicate.Receive(),
                         0, FALSE, DUPLICATE_SAME_ACCESS)) {
        return;
    }
    Nuvo::ScopedDescriptor descriptor(
        _open_osfhandle(reinterpret_cast<intptr_t>(duplicate.Get()), _O_TEXT));
    if (!descriptor.IsValid()) return;
    duplicate.Release();  // closed with the descriptor from now on
    Nuvo::ScopedStream stream(_fdopen(descriptor.Get(), "w"));
    if (!stream.IsValid()) return;
    descriptor.Release();  // closed with the stream from now on
    file_ = std::move(file);
    stream_ = std::move(stream);
    state_ = State::Created;
}

void EntryListing::AppendLine(const wchar_t* line, std::size_t units) {
    if (state_ == State::NotCreated) Create();
    if (state_ != State::Created || !stream_.IsValid() || units == 0) return;
    std::fwrite(line, units * sizeof(wchar_t), 1, stream_.Get());
}

void EntryListing::EndWriting() { stream_.Close(); }

bool EntryListing::ReadBack(std::string& bytes) {
    bytes.clear();
    EndWriting();
    if (state_ != State::Created) return false;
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
        if (!ReadFile(file_.Get(), &bytes[done], want, &read, nullptr) || read == 0) break;
        done += read;
    }
    bytes.resize(done);
    return true;
}

}  // namespace vextor::zipwalk
