// What --why adds to a classification: the account of the component's answer, rebuilt after
// the answer, and a message when the account comes to another code.
#ifndef VEXTOR_HOST_ANSWER_CHECK_H
#define VEXTOR_HOST_ANSWER_CHECK_H

#include <string>

#include "host/record_format.h"

namespace vextor::scan {

struct CheckedAnswer {
    std::wstring account;       // in the record's form
    std::wstring disagreement;  // a message line; empty when the account agrees
};

// `openPath` is the path the component was given, `code` its answer, `shown` the path as the
// messages show it.
CheckedAnswer CheckAnswer(const RecordForm& form, const std::wstring& openPath, long code,
                          const std::wstring& shown);

}  // namespace vextor::scan

#endif
