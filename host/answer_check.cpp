// The account is taken after the component's answer and once only. Looking again after a
// disagreement would explain a later state of the folder than the one the answer came from,
// and would in the end pass any account that is right only some of the time: a disagreement
// is reported as it was seen.
#include "host/answer_check.h"

#include "host/account_format.h"
#include "host/decision_account.h"

namespace vextor::scan {

CheckedAnswer CheckAnswer(const RecordForm& form, const std::wstring& openPath, long code,
                          const std::wstring& shown) {
    CheckedAnswer checked;
    try {
        const DecisionAccount account = AccountForPath(openPath);
        checked.account = FormatAccount(form, account);
        if (account.code != code) {
            checked.disagreement = L"vextor-scan: the account gives " +
                                   std::to_wstring(account.code) +
                                   L" where the component answered " + std::to_wstring(code) +
                                   L" (did the file or its folder change meanwhile?): " + shown;
        }
    } catch (...) {
        // No memory for the account's walk or its texts: the answer stands, unexplained.
        checked.account = form.json ? L"null" : L"why: no account (out of memory)";
        checked.disagreement = L"vextor-scan: no account could be made of " + shown;
    }
    return checked;
}

}  // namespace vextor::scan
