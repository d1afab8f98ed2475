// The account of a classification as a record shows it: one field of a text record, which
// never holds a tab or a line end, or the "why" member of a JSON record. Both are told from the
// trace of the component's own decision.
#ifndef VEXTOR_HOST_ACCOUNT_FORMAT_H
#define VEXTOR_HOST_ACCOUNT_FORMAT_H

#include <string>

#include "component/file_type_decision.h"
#include "host/record_format.h"

namespace vextor::scan {

using detect::DecisionTrace;

// "why: " and the steps, separated by "; ", in words for a reader who knows file(1).
std::wstring AccountText(const DecisionTrace& trace);

// An object whose members are always these, null where the step did not run:
//   path_units; extension {text, code, first_bytes}; head {bytes, table, row, label,
//   signature, offset}; compound {read, bytes_searched, streams, found [{name, whole_name,
//   kind, offset}], encrypted, code}; package {first_entry, name_offset, rule, admitted_by,
//   walk, lines, folder_entries, left_out {macosx, trash, root_files}, archive_bytes,
//   candidates, votes [{folder, count}], elected, standard_folder, code};
//   content_code; decided_by ("path-length", "extension" or "content"); code.
std::wstring AccountJson(const DecisionTrace& trace);

// The account in the form's way: a JSON record gets it as its last member, a text record as
// its last field.
std::wstring FormatAccount(const RecordForm& form, const DecisionTrace& trace);
std::wstring WithAccount(const RecordForm& form, const std::wstring& record,
                         const std::wstring& formattedAccount);

}  // namespace vextor::scan

#endif
