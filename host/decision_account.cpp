// The decision's steps in the component's order: the path's length, the extension, and unless
// that gave a text code, the head and the deeper look it leads to; then the combination.
#include "host/decision_account.h"

#include "detect/compound_document_classifier.h"
#include "detect/file_access.h"
#include "rules/code_combination.h"
#include "rules/compound_document_decision.h"
#include "rules/extension_rules.h"
#include "rules/path_limits.h"

namespace {

ExtensionAccount AccountForExtension(const std::wstring& path) {
    ExtensionAccount account;
    wchar_t extension[kPathBufferUnits];
    account.found = ExtractExtension(path.c_str(), extension);
    if (!account.found) return account;
    account.extension = extension;
    account.code = LookUpExtension(extension, &account.isText);
    if (!account.isText) return account;
    unsigned char head[kHeadBytes];
    account.textBytes = ReadFileHead(path.c_str(), head, sizeof head);
    for (std::uint32_t i = 0; i < sizeof account.mark && i < account.textBytes; ++i) {
        account.mark[i] = head[i];
    }
    account.code = TextCodeFromHead(head, account.textBytes);
    return account;
}

CompoundAccount AccountForCompound(const std::wstring& path) {
    const CompoundSearch search = SearchCompoundDocument(path.c_str());
    CompoundAccount account;
    account.read = search.read;
    account.bytesSearched = search.bytesSearched;
    account.namesFound = search.namesFound;
    account.code = search.read ? DecideCompoundDocument(search.namesFound) : FT_XLS_DOC_OLD;
    return account;
}

}  // namespace

DecisionAccount AccountForPath(const std::wstring& path) {
    DecisionAccount account;
    account.pathUnits = path.size();
    if (path.size() >= kPathBufferUnits) {
        account.decidedBy = Decider::PathLength;
        return account;
    }
    account.extension = AccountForExtension(path);
    if (IsTextCode(account.extension.code)) {
        account.decidedBy = Decider::Extension;
        account.code = account.extension.code;
        return account;
    }

    // Zeros beyond the bytes read, as the package rules expect.
    unsigned char head[kHeadBytes] = {};
    HeadAccount& headAccount = account.head.emplace();
    headAccount.bytes = ReadFileHead(path.c_str(), head, sizeof head);
    headAccount.verdict = ScanHead(head, headAccount.bytes);
    switch (headAccount.verdict.kind) {
        case HeadKind::CompoundDocument:
            account.contentCode = account.compound.emplace(AccountForCompound(path)).code;
            break;
        case HeadKind::ZipArchive:
            account.contentCode =
                account.package.emplace(AccountForPackage(path, head, headAccount.bytes)).code;
            break;
        case HeadKind::Code:
            account.contentCode = headAccount.verdict.code;
            break;
    }
    account.decidedBy = ContentDecides(account.contentCode) ? Decider::Content : Decider::Extension;
    account.code = CombineCodes(account.extension.code, account.contentCode);
    return account;
}
