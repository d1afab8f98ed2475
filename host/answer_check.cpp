// The account is taken after the component's answer and once only. Looking again after a
// disagreement would explain a later state of the folder than the one the answer came from,
// and would in the end pass any account that is right only some of the time: a disagreement
// is reported as it was seen.
#include "host/answer_check.h"

#include "host/account_format.h"

namespace vextor::scan {

namespace {

constexpr wchar_t kWineByte = 0xFFFD;

// Wine shows a name byte that is not UTF-8 as U+FFFD, at times with the next byte in it, so an
// extension that holds one is told from the name as the record shows it, with its own bytes,
// and folded as the rule folds it. Only an ASCII extension has a code of its own: the code is
// the component's either way.
std::wstring ExtensionAsNamed(const std::wstring& extension, const ScanTarget& target,
                              bool unixNames) {
    if (extension.find(kWineByte) == std::wstring::npos) return extension;
    const std::wstring::size_type slash = target.shown.find_last_of(unixNames ? L"/" : L"/\\");
    const std::wstring name = target.shown.substr(slash == std::wstring::npos ? 0 : slash + 1);
    const std::wstring::size_type dot = name.rfind(L'.');
    if (dot == std::wstring::npos) return extension;
    std::wstring named = name.substr(dot + 1);
    for (wchar_t& unit : named) unit = rules::LowerAsciiLetter(unit);
    return named;
}

}  // namespace

void CheckAnswer(const RecordForm& form, const ScanTarget& target, ScanOutcome* outcome) {
    try {
        DecisionTrace trace;
        component::DecideFileType(target.open.c_str(), &trace);
        trace.extension.extension =
            ExtensionAsNamed(trace.extension.extension, target, form.unixNames);
        outcome->account = FormatAccount(form, trace);
        if (trace.code != outcome->result.code && !outcome->failed) {
            outcome->failed = true;
            outcome->message = L"the account gives " + std::to_wstring(trace.code) +
                               L" where the component answered " +
                               std::to_wstring(outcome->result.code) +
                               L" (did the file or its folder change meanwhile?): " +
                               EscapePath(target.shown, form.unixNames);
        }
    } catch (...) {
        // No memory for the account's walk or its texts: the answer stands, unexplained.
        outcome->account = form.json ? L"null" : L"why: no account (out of memory)";
        if (outcome->failed) return;
        outcome->failed = true;
        outcome->message =
            L"no account could be made of " + EscapePath(target.shown, form.unixNames);
    }
}

}  // namespace vextor::scan
