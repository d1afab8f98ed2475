// MS-DOS date and time fields as the listing prints them.
#include "rules/zip/dos_date_time.h"

#include <cstdio>

namespace vextor::rules {

void FormatDosDateTime(std::uint16_t date, std::uint16_t time, char (&text)[kDateTextBytes]) {
    const int year = (date >> 9) + 1980;
    const int month = (date >> 5) & 15;
    const int day = date & 31;
    const int hour = (time >> 11) & 31;
    const int minute = (time >> 5) & 63;
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %d:%d", year, month, day, hour, minute);
}

}  // namespace vextor::rules

