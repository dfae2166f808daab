/*
 * Converts between calendar dates, system time stamps and the double date-time value whose whole
 * part counts days from 30 December 1899. EncodeDateTime checks its input and builds a value, and
 * DateTimeYear reads the year back from the whole part. FileTimeToDateTime goes through the local
 * calendar and EncodeDateTime, then adds back the part below a second; LocalNow applies it to the
 * present.
 */
#include "ftp/listing/DateTimeValue.h"

#include <ctime>

namespace glx::ftp {
namespace {

constexpr std::chrono::sys_days kDateTimeEpoch{std::chrono::year{1899} / 12 / 30};
constexpr double kSecondsPerDay = 86400.0;

}  // namespace

std::optional<double> EncodeDateTime(int year, int month, int day, int hour, int minute, int second) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
  std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                   std::chrono::day{static_cast<unsigned>(day)}};
  // Catches days past the month's end that the range checks let through, such as 31 April or 29
  // February of a common year.
  if (!date.ok()) return std::nullopt;
  double days = (std::chrono::sys_days{date} - kDateTimeEpoch).count();
  double fraction = (hour * 3600 + minute * 60 + second) / kSecondsPerDay;
  // Before the epoch the fraction still counts forward from midnight: the
  // class library writes 29 December 1899, 06:00 as -1.25.
  return days < 0 ? days - fraction : days + fraction;
}

int DateTimeYear(double value) {
  auto days = static_cast<int>(value);  // toward zero: the day part on both sides of the epoch
  std::chrono::year_month_day date{kDateTimeEpoch + std::chrono::days{days}};
  return static_cast<int>(date.year());
}

double FileTimeToDateTime(std::chrono::system_clock::time_point fileTime) {
  auto seconds = std::chrono::floor<std::chrono::seconds>(fileTime);
  std::time_t time = std::chrono::system_clock::to_time_t(seconds);
  std::tm local{};
  if (!localtime_r(&time, &local)) return 0;
  // tm_sec can be 60 for a leap second, which EncodeDateTime would reject, so it is held at 59.
  auto value = EncodeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                              local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec);
  if (!value) return 0;
  double milliseconds = std::chrono::duration<double, std::milli>(fileTime - seconds).count();
  // The milliseconds that floor dropped are added away from zero, keeping EncodeDateTime's sign
  // rule: 500 ms moves the value 500 / 86,400,000 of a day.
  return *value + (*value < 0 ? -1 : 1) * milliseconds / (kSecondsPerDay * 1000);
}

double LocalNow() { return FileTimeToDateTime(std::chrono::system_clock::now()); }

}  // namespace glx::ftp
