// The entry date text of a listing line, from the MS-DOS date and time of a central header.
#ifndef VEXTOR_RULES_DOS_DATE_TIME_H
#define VEXTOR_RULES_DOS_DATE_TIME_H

#include <cstdint>

namespace vextor::rules {

constexpr int kDateTextBytes = 128;

// Writes "%04d/%02d/%02d %d:%d" (year, month, day, hour, minute) into `text`; no field is
// checked for its range and the seconds are dropped.
void FormatDosDateTime(std::uint16_t date, std::uint16_t time, char (&text)[kDateTextBytes]);

}  // namespace vextor::rules

#endif
