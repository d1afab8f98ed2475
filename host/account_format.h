// The account of a classification as a record shows it: one field of a text record, which
// never holds a tab or a line end, or the "why" member of a JSON record.
#ifndef VEXTOR_HOST_ACCOUNT_FORMAT_H
#define VEXTOR_HOST_ACCOUNT_FORMAT_H

#include <string>

#include "host/decision_account.h"
#include "host/record_format.h"

// "why: " and the steps, separated by "; ".
std::wstring AccountText(const DecisionAccount& account);

// An object whose members are always these, null where the step did not run:
//   path_units; extension {text, code, first_bytes}; head {bytes, table, row, label};
//   compound {read, bytes_searched, streams, code}; package {first_entry, rule, walk, lines,
//   archive_bytes, candidates, votes [{folder, count}], elected, code}; content_code;
//   decided_by ("path-length", "extension" or "content"); code.
std::wstring AccountJson(const DecisionAccount& account);

// The account in the form's way: a JSON record gets it as its last member, a text record as
// its last field.
std::wstring FormatAccount(const RecordForm& form, const DecisionAccount& account);
std::wstring WithAccount(const RecordForm& form, const std::wstring& record,
                         const std::wstring& formattedAccount);

#endif
