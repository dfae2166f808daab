#pragma once
// A calendar time broken into fields, and the arithmetic the cache purge
// does on it.

#include <chrono>
#include <cstdint>

namespace glx {

struct SystemTime {
  uint16_t year = 1601;
  uint16_t month = 1;      // 1 to 12
  uint16_t dayOfWeek = 0;  // 0 Sunday to 6 Saturday
  uint16_t day = 1;        // 1 to the month's length
  uint16_t hour = 0;
  uint16_t minute = 0;
  uint16_t second = 0;
  uint16_t milliseconds = 0;
  bool operator==(const SystemTime&) const = default;
};

enum TimeUnit : int {
  kTimeMilliseconds = 0,
  kTimeSeconds = 1,
  kTimeMinutes = 2,
  kTimeHours = 3,
  kTimeDays = 4,
  kTimeMonths = 5,
  kTimeYears = 6,
};

// Adds a signed amount of unit to the field of that unit and carries what
// leaves the field's range into the next larger unit (a negative remainder
// borrows), every month counting as 30 days; years are added directly. A
// day the month does not have (30 February) becomes the month's last day,
// and the day of the week is recomputed. Any other unit adds nothing.
void AddToSystemTime(SystemTime& time, int amount, int unit);

// The local time of point, and back; both keep milliseconds.
SystemTime ToLocalSystemTime(std::chrono::system_clock::time_point point);
std::chrono::system_clock::time_point FromLocalSystemTime(const SystemTime& time);

}  // namespace glx
