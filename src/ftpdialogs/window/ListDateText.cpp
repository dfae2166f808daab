/*
 * Turns a date-time value into text by walking the format once, front to back. In the value, whole
 * days count from 30 December 1899 and the fraction is the time of day. Quoted text is copied,
 * am/pm and a/p markers become the half-day mark, and each run of one repeated character is
 * replaced by a field of the Parts that Split gives. Whether h counts on a 12-hour clock is
 * decided before the walk, from a marker anywhere in the format.
 */
#include "ftpdialogs/window/ListDateText.h"

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace glx::ftp {
namespace {

constexpr std::array<const char*, 12> kMonths = {"January", "February", "March",     "April",
                                                 "May",     "June",     "July",      "August",
                                                 "September", "October", "November", "December"};
constexpr std::array<const char*, 7> kDays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                              "Thursday", "Friday", "Saturday"};

struct Parts {
  int year, month, day, weekday, hour, minute, second;
};

Parts Split(double value) {
  using namespace std::chrono;
  const double whole = std::floor(value);
  // Day 0 is 30 December 1899, so a value of 1.75 is 31 December 1899 at 18:00; negative values
  // count back from that day.
  const sys_days date = sys_days{year{1899} / December / 30} + days{static_cast<int>(whole)};
  const year_month_day ymd{date};
  int seconds = static_cast<int>(std::lround((value - whole) * 86400.0));
  // A fraction just under 1, such as 0.9999999, rounds to 86400 seconds; capping it at 86399 gives
  // 23:59:59 instead of hour 24 without moving to the next day.
  if (seconds >= 86400) seconds = 86399;
  return {int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day())),
          int(weekday{date}.c_encoding()), seconds / 3600, seconds / 60 % 60, seconds % 60};
}

// Only text is lowered, so prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

// The length of the run of letter c (any case) at the start of text.
size_t Run(std::string_view text, char c) {
  size_t n = 0;
  while (n < text.size() && std::tolower(static_cast<unsigned char>(text[n])) == c) ++n;
  return n;
}

std::string Number(int value, size_t width) {
  char buffer[16];
  // Pads with zeros to width: 7 at width 2 is "07", at width 1 "7"; a longer number is never cut.
  std::snprintf(buffer, sizeof buffer, "%0*d", static_cast<int>(width), value);
  return buffer;
}

}  // namespace

std::string FormatListDate(std::string_view format, double value) {
  if (format.empty()) format = "m/d/yyyy h:nn:ss AM/PM";
  const Parts t = Split(value);
  const bool twelveHour = format.find("AM/PM") != std::string_view::npos ||
                          format.find("am/pm") != std::string_view::npos ||
                          format.find("a/p") != std::string_view::npos ||
                          format.find("A/P") != std::string_view::npos;
  std::string out;
  bool afterHour = false;
  while (!format.empty()) {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(format[0])));
    if (format[0] == '"' || format[0] == '\'') {
      const size_t end = format.find(format[0], 1);
      // An unclosed quote copies the rest of the format and ends the walk: 'at h gives "at h".
      out += format.substr(1, end == std::string_view::npos ? end : end - 1);
      format.remove_prefix(end == std::string_view::npos ? format.size() : end + 1);
      continue;
    }
    if (StartsWithNoCase(format, "am/pm") || StartsWithNoCase(format, "a/p")) {
      const bool full = StartsWithNoCase(format, "am/pm");
      // The first letter's case sets the whole mark: "AM/PM" and "Am/pm" give "PM" after noon,
      // "am/pm" gives "pm".
      const bool upper = std::isupper(static_cast<unsigned char>(format[0]));
      std::string mark = t.hour < 12 ? (full ? "am" : "a") : (full ? "pm" : "p");
      if (upper)
        for (char& ch : mark) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      out += mark;
      format.remove_prefix(full ? 5 : 3);
      continue;
    }
    // n is at least 1, since format[0] lowered equals c; characters that are not format letters,
    // such as '/', are counted the same way and copied by the default case.
    const size_t n = Run(format, c);
    switch (c) {
      case 'y': out += n > 2 ? Number(t.year, 4) : Number(t.year % 100, 2); break;
      case 'm':
        // Example: in "h:mm" the m run follows an hour and gives minutes, while in "mm/dd" it
        // gives the month; "mmm" after an hour still gives the month's short name.
        if (afterHour && n <= 2) out += Number(t.minute, n);
        else if (n >= 4) out += kMonths[t.month - 1];
        else if (n == 3) out += std::string(kMonths[t.month - 1]).substr(0, 3);
        else out += Number(t.month, n);
        break;
      case 'd':
        if (n >= 4) out += kDays[t.weekday];
        else if (n == 3) out += std::string(kDays[t.weekday]).substr(0, 3);
        else out += Number(t.day, n);
        break;
      case 'h': {
        int hour = t.hour;
        // 0 and 12 both show as 12, 13 as 1.
        if (twelveHour) hour = hour % 12 == 0 ? 12 : hour % 12;
        out += Number(hour, std::min<size_t>(n, 2));
        break;
      }
      case 'n': out += Number(t.minute, std::min<size_t>(n, 2)); break;
      case 's': out += Number(t.second, std::min<size_t>(n, 2)); break;
      default: out.append(format.substr(0, n)); break;
    }
    // Spaces and colons leave afterHour as it was, so "h m" and "h:m" read m as minutes; any other
    // run, such as '/', clears it.
    if (c != ' ' && c != ':') afterHour = c == 'h';
    format.remove_prefix(n);
  }
  return out;
}

}  // namespace glx::ftp
