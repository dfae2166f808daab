/*
 * Checks AddToSystemTime, which moves a SystemTime by an amount of one unit with carries and
 * borrows worked in 30-day months and a recomputed weekday, and checks that a local time survives
 * a round trip through FromLocalSystemTime and ToLocalSystemTime. Each case builds its times with
 * At.
 */
#include "model/thumbnails/SystemTime.h"

#include <gtest/gtest.h>

namespace glx {
namespace {

// Builds a SystemTime from calendar fields and leaves dayOfWeek as a default-constructed
// SystemTime has it, so each test sets the weekday it expects.
SystemTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
              int ms = 0) {
  SystemTime t;
  t.year = uint16_t(year);
  t.month = uint16_t(month);
  t.day = uint16_t(day);
  t.hour = uint16_t(hour);
  t.minute = uint16_t(minute);
  t.second = uint16_t(second);
  t.milliseconds = uint16_t(ms);
  return t;
}

// Counting whole months as 30 days, 60 days back from 14 December lands on 14 October, and one
// millisecond before 1 January lands on 30 December. The weekday is that of the real calendar date
// with Sunday as 0, so 14 October 2026 gives 3.
TEST(SystemTime, AddsWithCarriesInThirtyDayMonths) {
  const struct {
    const char* name;
    SystemTime start;
    int amount;
    int unit;
    SystemTime expected;
    int dayOfWeek;
  } cases[] = {
      {"60 days back: two months", At(2026, 12, 14, 9), -60, kTimeDays, At(2026, 10, 14, 9), 3},
      {"borrows into the previous year", At(2026, 1, 20), -60, kTimeDays, At(2025, 11, 20), 4},
      {"30 February becomes the month's end", At(2026, 4, 30), -60, kTimeDays, At(2026, 2, 28), 6},
      {"one millisecond back over every field", At(2026, 1, 1), -1, kTimeMilliseconds,
       At(2025, 12, 30, 23, 59, 59, 999), 2},
      {"seconds carry into minutes", At(2026, 3, 1, 10, 59, 30), 45, kTimeSeconds,
       At(2026, 3, 1, 11, 0, 15), 0},
      {"minutes", At(2026, 3, 1, 10, 0), -61, kTimeMinutes, At(2026, 3, 1, 8, 59), 0},
      {"hours carry into days", At(2026, 3, 1, 23, 30), 1, kTimeHours, At(2026, 3, 2, 0, 30), 1},
      {"months carry into years", At(2026, 11, 5), 3, kTimeMonths, At(2027, 2, 5), 5},
      {"years, 29 February into a common year", At(2024, 2, 29), 1, kTimeYears, At(2025, 2, 28), 5},
      {"an unknown unit adds nothing", At(2026, 3, 1, 12), 5, 7, At(2026, 3, 1, 12), 0},
  };
  for (const auto& c : cases) {
    SystemTime t = c.start;
    AddToSystemTime(t, c.amount, c.unit);
    SystemTime expected = c.expected;
    expected.dayOfWeek = uint16_t(c.dayOfWeek);
    // Unit 7 is no known unit, so the call leaves every field alone, the weekday included; the
    // expected value keeps the start's weekday instead of a computed one.
    if (c.unit == 7) expected.dayOfWeek = c.start.dayOfWeek;
    EXPECT_EQ(t, expected) << c.name << ": " << t.year << "-" << t.month << "-" << t.day << " "
                           << t.hour << ":" << t.minute << ":" << t.second << "." << t.milliseconds
                           << " weekday " << t.dayOfWeek;
  }
}

// The milliseconds must survive both conversions, and the way back fills in the weekday, 6 for
// this date. So the weekday is set on t only after the round trip.
TEST(SystemTime, LocalTimeRoundTrips) {
  SystemTime t = At(2026, 7, 4, 13, 14, 15, 678);
  SystemTime back = ToLocalSystemTime(FromLocalSystemTime(t));
  t.dayOfWeek = 6;
  EXPECT_EQ(back, t);
}

}  // namespace
}  // namespace glx
