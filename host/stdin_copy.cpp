// Each file is created exclusively, with an access list that lets in the owner alone (Wine
// turns it into mode 0640: no access for others). Standard input is read into a first file
// marked delete-on-close, so that the system removes it however the process ends while it
// waits for input. That mark needs a handle with delete access, which the component's run-time
// opens (sharing read and write only) cannot live beside; so the component gets a second copy,
// made at once when the input has ended and deleted when the scan is done with it.
#include "host/stdin_copy.h"

#include <vector>

#include "host/error_words.h"

namespace vextor::scan {

namespace {

constexpr DWORD kBlockBytes = 1 << 16;
constexpr int kNameTries = 100;
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// An access list with one entry: reading, writing and deleting, for the user this process
// runs as.
class OwnerOnly {
public:
    bool Build() {
        HANDLE token = nullptr;
        if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
        const Nuvo::ScopedHandle owned(token);
        DWORD size = 0;
        GetTokenInformation(token, TokenUser, nullptr, 0, &size);
        if (size == 0) return false;
        user_.resize(size);
        if (!GetTokenInformation(token, TokenUser, user_.data(), size, &size)) return false;
        PSID sid = reinterpret_cast<TOKEN_USER*>(user_.data())->User.Sid;
        acl_.resize(sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) + GetLengthSid(sid));
        PACL acl = reinterpret_cast<PACL>(acl_.data());
        return InitializeAcl(acl, static_cast<DWORD>(acl_.size()), ACL_REVISION) &&
               AddAccessAllowedAce(acl, ACL_REVISION, GENERIC_READ | GENERIC_WRITE | DELETE, sid) &&
               InitializeSecurityDescriptor(&descriptor_, SECURITY_DESCRIPTOR_REVISION) &&
               SetSecurityDescriptorDacl(&descriptor_, TRUE, acl, FALSE);
    }
    SECURITY_ATTRIBUTES* Attributes() {
        attributes_ = {sizeof attributes_, &descriptor_, FALSE};
        return &attributes_;
    }

private:
    std::vector<unsigned char> user_, acl_;
    SECURITY_DESCRIPTOR descriptor_;
    SECURITY_ATTRIBUTES attributes_;
};

// The run's tag from VEXTOR_SCAN_TAG, digits and dots only, for a name that the program which
// started this one can find and remove when this one could not (killed outright, or its Wine
// server gone); empty when there is none.
std::wstring RunTag() {
    wchar_t tag[64];
    const DWORD n = GetEnvironmentVariableW(L"VEXTOR_SCAN_TAG", tag, 64);
    if (n == 0 || n >= 64) return std::wstring();
    for (DWORD i = 0; i < n; ++i) {
        if ((tag[i] < L'0' || tag[i] > L'9') && tag[i] != L'.') return std::wstring();
    }
    return std::wstring(tag, n) + L"-";
}

// A new file of our own in the temporary folder; `path` gets its name.
Nuvo::ScopedHandle CreatePrivate(const wchar_t* role, DWORD access, DWORD flags, std::wstring* path,
                                 std::wstring* error) {
    wchar_t folder[MAX_PATH + 1];
    const DWORD n = GetTempPathW(MAX_PATH + 1, folder);
    OwnerOnly owner;
    if (n == 0 || n > MAX_PATH || !owner.Build()) {
        *error = L"cannot make a temporary file: " + ErrorWords(GetLastError());
        return Nuvo::ScopedHandle();
    }
    // No extension: what standard input holds is told by its content alone.
    for (int attempt = 0; attempt < kNameTries; ++attempt) {
        *path = std::wstring(folder, n) + L"vextor-scan-" + role + L"-" + RunTag() +
                std::to_wstring(GetCurrentProcessId()) + L"-" +
                std::to_wstring(GetTickCount() + attempt);
        Nuvo::ScopedHandle file(CreateFileW(path->c_str(), access, kShareAll, owner.Attributes(),
                                            CREATE_NEW, FILE_ATTRIBUTE_TEMPORARY | flags, nullptr));
        if (file.IsValid()) return file;
        if (GetLastError() != ERROR_FILE_EXISTS) break;
    }
    *error = L"cannot make a temporary file: " + ErrorWords(GetLastError());
    return Nuvo::ScopedHandle();
}

// Copies `from` to its end into `to`; false with the words why in `error`.
bool CopyAll(HANDLE from, HANDLE to, const wchar_t* what, std::wstring* error) {
    std::vector<char> block(kBlockBytes);
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(from, block.data(), kBlockBytes, &read, nullptr)) {
            const DWORD failure = GetLastError();
            // A pipe whose writer has finished ends like a file.
            if (failure == ERROR_BROKEN_PIPE || failure == ERROR_HANDLE_EOF) return true;
            *error = std::wstring(L"cannot read ") + what + L": " + ErrorWords(failure);
            return false;
        }
        if (read == 0) return true;
        DWORD written = 0;
        if (!WriteFile(to, block.data(), read, &written, nullptr)) {
            *error = L"cannot copy standard input: " + ErrorWords(GetLastError());
            return false;
        }
        // A write that succeeds short, with no error set, is what a full disk gives under Wine.
        if (written != read) {
            *error = L"cannot copy standard input: " + ErrorWords(ERROR_DISK_FULL);
            return false;
        }
    }
}

}  // namespace

StdinCopy::~StdinCopy() {
    if (!path_.empty()) DeleteFileW(path_.c_str());
}

bool StdinCopy::Make(std::wstring* error) {
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    if (input == nullptr || input == INVALID_HANDLE_VALUE) {
        *error = L"no standard input";
        return false;
    }
    std::wstring spoolPath, copyPath;
    const Nuvo::ScopedHandle spool = CreatePrivate(L"stdin", GENERIC_READ | GENERIC_WRITE | DELETE,
                                                   FILE_FLAG_DELETE_ON_CLOSE, &spoolPath, error);
    if (!spool.IsValid() || !CopyAll(input, spool.Get(), L"standard input", error)) return false;
    Nuvo::ScopedHandle copy = CreatePrivate(L"input", GENERIC_WRITE, 0, &copyPath, error);
    if (!copy.IsValid()) return false;
    path_ = copyPath;  // from now on ours to delete
    if (SetFilePointer(spool.Get(), 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER ||
        !CopyAll(spool.Get(), copy.Get(), L"the copy of standard input", error)) {
        return false;
    }
    return true;
}

}  // namespace vextor::scan
