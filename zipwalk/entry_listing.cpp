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
    ownerOnly_ = name_[0] != L'\0' && MakeOwnerOnly();
}

EntryListing::~EntryListing() { EndWriting(); }

// One entry: reading, writing and deleting, for the user the process runs as, who is the one
// the walker's thread creates the file as. Wine gives such a file no access for others.
bool EntryListing::MakeOwnerOnly() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
    const Nuvo::ScopedHandle owned(token);
    DWORD size = 0;
    if (!GetTokenInformation(token, TokenUser, user_, sizeof user_, &size)) return false;
    const PSID sid = reinterpret_cast<TOKEN_USER*>(user_)->User.Sid;
    if (!IsValidSid(sid)) return false;
    PACL acl = reinterpret_cast<PACL>(acl_);
    const DWORD aclBytes = sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) + GetLengthSid(sid);
    if (!InitializeAcl(acl, aclBytes, ACL_REVISION) ||
        !AddAccessAllowedAce(acl, ACL_REVISION, GENERIC_READ | GENERIC_WRITE | DELETE, sid) ||
        !InitializeSecurityDescriptor(&descriptor_, SECURITY_DESCRIPTOR_REVISION) ||
        !SetSecurityDescriptorDacl(&descriptor_, TRUE, acl, FALSE)) {
        return false;
    }
    attributes_ = {sizeof attributes_, &descriptor_, FALSE};
    return true;
}

void EntryListing::Create() {
    state_ = State::Refused;
    if (name_[0] == L'\0' || !ownerOnly_) return;
    Nuvo::ScopedHandle file(
        CreateFileW(name_, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, &attributes_, CREATE_NEW,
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
    const auto* bytes = reinterpret_cast<const unsigned char*>(line);
    const std::size_t count = units * sizeof(wchar_t);
    bytesWritten_ += count + static_cast<std::size_t>(std::count(bytes, bytes + count, 0x0A));
    ++lines_;
}

// The buffered lines reach the file here: a failed flush loses them as a failed write does.
// The flush is asked for on its own, since a close that cannot flush answers success in some
// run-times (Wine's among them).
void EntryListing::EndWriting() {
    if (!stream_.IsValid()) return;
    if (std::fflush(stream_.Get()) != 0 || std::ferror(stream_.Get()) != 0) writeFailed_ = true;
    if (std::fclose(stream_.Take()) != 0) writeFailed_ = true;
}

bool EntryListing::ReadBack(std::string& bytes) {
    bytes.clear();
    EndWriting();
    if (state_ != State::Created || writeFailed_) return false;
    LARGE_INTEGER size;
    LARGE_INTEGER start = {};
    if (!GetFileSizeEx(file_.Get(), &size) || size.QuadPart < 0 ||
        static_cast<unsigned long long>(size.QuadPart) != bytesWritten_ ||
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
