#pragma once
// Dates as the FTP lists carry them: the date-time value of the old class
// library, a double counting days since 30 December 1899 with the time of
// day as its fraction. Local time throughout, since that is what the lists
// show and what listing lines state.

#include <chrono>
#include <optional>

namespace glx::ftp {

// The value of a calendar date and time; nothing for a date or time that
// does not exist (31 April, 29 February of a common year, month 13, hour
// 24, minute 60) or a year outside 1 to 9999.
std::optional<double> EncodeDateTime(int year, int month, int day, int hour = 0, int minute = 0,
                                     int second = 0);

// The calendar year of a date-time value.
int DateTimeYear(double value);

// A file's time stamp (a moment, so UTC) as a local date-time value; 0 when
// the system cannot convert it.
double FileTimeToDateTime(std::chrono::system_clock::time_point fileTime);

// Where the listing parsers read the present moment from; tests pass a
// fixed one.
using DateTimeClock = double (*)();
// The present moment in local time.
double LocalNow();

}  // namespace glx::ftp
