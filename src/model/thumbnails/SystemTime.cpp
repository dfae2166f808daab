/*
 * Converts between time points and local broken-down time through localtime_r and mktime, and adds
 * amounts to single fields with carries. AddToSystemTime copies the fields into a wide array
 * ordered from milliseconds to years, so a TimeUnit value indexes that array as well as kFirst and
 * kSpan; after the carries, Normalise clamps the day to its month and recomputes the weekday.
 */
#include "model/thumbnails/SystemTime.h"

#include <ctime>

namespace glx {
namespace {

using std::chrono::system_clock;

// Milliseconds, seconds, minutes, hours, days and months: the first value
// of each field and how many values it holds before it carries.
constexpr int64_t kFirst[] = {0, 0, 0, 0, 1, 1};
// Days carry every 30 values whatever the calendar month, so 31 days past the 1st of a month lands
// on the 2nd of the next.
constexpr int64_t kSpan[] = {1000, 60, 60, 24, 30, 12};

int64_t FloorDiv(int64_t value, int64_t divisor) {
  int64_t quotient = value / divisor;
  // Rounds toward minus infinity: FloorDiv(-1, 60) is -1, not 0, so a negative field borrows from
  // the next one.
  return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

// Brings the day into its month and names the weekday.
void Normalise(SystemTime& time) {
  using namespace std::chrono;
  // With no valid month or day there is nothing to clamp, and the weekday is left as it was.
  if (time.month < 1 || time.month > 12 || time.day < 1) return;  // no date to bring in
  year_month_day_last last{year{time.year} / month{time.month} / std::chrono::last};
  // Example: 30 February 2024 becomes the 29th.
  if (time.day > unsigned{last.day()}) time.day = static_cast<uint16_t>(unsigned{last.day()});
  weekday weekday{sys_days{year{time.year} / month{time.month} / day{time.day}}};
  // c_encoding gives 0 for Sunday, matching the dayOfWeek field.
  time.dayOfWeek = static_cast<uint16_t>(weekday.c_encoding());
}

}  // namespace

void AddToSystemTime(SystemTime& time, int amount, int unit) {
  if (unit < kTimeMilliseconds || unit > kTimeYears) return;
  int64_t fields[] = {time.milliseconds, time.second, time.minute, time.hour,
                      time.day,          time.month,  time.year};
  fields[unit] += amount;
  for (int i = unit; i < kTimeYears; ++i) {
    // Example: day 5, add -10 days: the field is -5, carry = FloorDiv(-6, 30) = -1, the day
    // becomes 25 and the month drops by one; month 0 then borrows a year and becomes 12.
    int64_t carry = FloorDiv(fields[i] - kFirst[i], kSpan[i]);
    // Once a field fits, the larger fields are untouched and the loop stops.
    if (carry == 0) break;
    fields[i] -= carry * kSpan[i];
    fields[i + 1] += carry;
  }
  time.milliseconds = static_cast<uint16_t>(fields[0]);
  time.second = static_cast<uint16_t>(fields[1]);
  time.minute = static_cast<uint16_t>(fields[2]);
  time.hour = static_cast<uint16_t>(fields[3]);
  time.day = static_cast<uint16_t>(fields[4]);
  time.month = static_cast<uint16_t>(fields[5]);
  time.year = static_cast<uint16_t>(fields[6]);  // a 16-bit field, as stored
  Normalise(time);
}

SystemTime ToLocalSystemTime(system_clock::time_point point) {
  std::time_t seconds = system_clock::to_time_t(point);
  // Stepping back keeps the millisecond remainder between 0 and 999.
  if (system_clock::from_time_t(seconds) > point) --seconds;  // to_time_t may round up
  auto milliseconds =
      std::chrono::duration_cast<std::chrono::milliseconds>(point - system_clock::from_time_t(seconds));
  std::tm local{};
  localtime_r(&seconds, &local);
  SystemTime time;
  time.year = static_cast<uint16_t>(local.tm_year + 1900);
  time.month = static_cast<uint16_t>(local.tm_mon + 1);
  time.dayOfWeek = static_cast<uint16_t>(local.tm_wday);
  time.day = static_cast<uint16_t>(local.tm_mday);
  time.hour = static_cast<uint16_t>(local.tm_hour);
  time.minute = static_cast<uint16_t>(local.tm_min);
  time.second = static_cast<uint16_t>(local.tm_sec);
  time.milliseconds = static_cast<uint16_t>(milliseconds.count());
  return time;
}

system_clock::time_point FromLocalSystemTime(const SystemTime& time) {
  std::tm local{};
  local.tm_year = time.year - 1900;
  local.tm_mon = time.month - 1;
  local.tm_mday = time.day;
  local.tm_hour = time.hour;
  local.tm_min = time.minute;
  local.tm_sec = time.second;
  local.tm_isdst = -1;  // whatever daylight saving applies on that day
  // tm holds whole seconds, so the milliseconds are added after mktime.
  return system_clock::from_time_t(std::mktime(&local)) + std::chrono::milliseconds(time.milliseconds);
}

}  // namespace glx
