// Created exclusively, with a security descriptor that lets in the owner alone (Wine turns it
// into mode 0600), and marked delete-on-close: the system removes the file when the last handle
// goes, which an interruption or a killed process cannot skip. The component opens it while
// our handle lives, sharing read, write and delete as this handle allows.
#include "host/stdin_copy.h"

#include <vector>

#include "host/error_words.h"

namespace {

constexpr DWORD kBlockBytes = 1 << 16;
constexpr int kNameTries = 100;

// An access list with one entry: reading, writing and deleting, for the user this process
// runs as.
class OwnerOnly {
public:
    bool Build() {
        HANDLE token = nullptr;
        if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
        const ScopedHandle owned(token);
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

}  // namespace

bool StdinCopy::Create(std::wstring* error) {
    wchar_t folder[MAX_PATH + 1];
    const DWORD n = GetTempPathW(MAX_PATH + 1, folder);
    if (n == 0 || n > MAX_PATH) {
        *error = L"no folder for temporary files";
        return false;
    }
    OwnerOnly owner;
    if (!owner.Build()) {
        *error = ErrorWords(GetLastError());
        return false;
    }
    // No extension: what standard input holds is told by its content alone.
    for (int attempt = 0; attempt < kNameTries; ++attempt) {
        const std::wstring path = std::wstring(folder, n) + L"vextor-scan-stdin-" +
                                  std::to_wstring(GetCurrentProcessId()) + L"-" +
                                  std::to_wstring(GetTickCount() + attempt);
        file_ = ScopedHandle(
            CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE,
                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, owner.Attributes(),
                        CREATE_NEW, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
        if (file_.IsValid()) {
            path_ = path;
            return true;
        }
        if (GetLastError() != ERROR_FILE_EXISTS) break;
    }
    *error = L"cannot make a temporary file: " + ErrorWords(GetLastError());
    return false;
}

bool StdinCopy::Make(std::wstring* error) {
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    if (input == nullptr || input == INVALID_HANDLE_VALUE) {
        *error = L"no standard input";
        return false;
    }
    if (!Create(error)) return false;
    std::vector<char> block(kBlockBytes);
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(input, block.data(), kBlockBytes, &read, nullptr)) {
            const DWORD failure = GetLastError();
            // A pipe whose writer has finished ends like a file.
            if (failure == ERROR_BROKEN_PIPE || failure == ERROR_HANDLE_EOF) break;
            *error = L"cannot read standard input: " + ErrorWords(failure);
            return false;
        }
        if (read == 0) break;
        DWORD written = 0;
        if (!WriteFile(file_.Get(), block.data(), read, &written, nullptr) || written != read) {
            *error = L"cannot copy standard input: " + ErrorWords(GetLastError());
            return false;
        }
    }
    return true;
}
