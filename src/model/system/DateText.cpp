/*
 * Writes a std::tm as text by walking a picture. FormatPicture copies quoted runs as they are and
 * hands each run of one repeated letter to a date or a time token writer, which copies letters it
 * does not know unchanged. The public functions pick the writer, replace an empty picture with the
 * default, and read the current time from the UTC or the local clock.
 */
#include "model/system/DateText.h"

#include <array>
#include <chrono>

namespace glx {
namespace {

constexpr std::array<std::string_view, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};
constexpr std::array<std::string_view, 12> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

// Pads on the left with zeros up to digits; a longer number is kept whole, so Number(2024, 2)
// gives "2024".
std::string Number(int value, size_t digits) {
  std::string text = std::to_string(value);
  if (text.size() < digits) text.insert(0, digits - text.size(), '0');
  return text;
}

// A run of 3 gives the three-letter short form ("Wed"); a run of 4 or more gives the full name.
std::string Name(std::string_view name, size_t run) {
  return std::string(run == 3 ? name.substr(0, 3) : name);
}

using TokenWriter = std::string (*)(char letter, size_t run, const std::tm& time);

std::string DateToken(char letter, size_t run, const std::tm& time) {
  switch (letter) {
    case 'd':
      // Runs of 1 or 2 give numbers and longer runs give names; the modulo keeps an out-of-range
      // field inside the table.
      return run <= 2 ? Number(time.tm_mday, run) : Name(kDayNames[time.tm_wday % 7], run);
    case 'M':
      return run <= 2 ? Number(time.tm_mon + 1, run) : Name(kMonthNames[time.tm_mon % 12], run);
    case 'y':
      // For 2024, "y" and "yy" give "24", and any run of 3 or more gives "2024".
      return run <= 2 ? Number((time.tm_year + 1900) % 100, run) : Number(time.tm_year + 1900, 4);
    case 'g':
      return "A.D.";
    default:
      return std::string(run, letter);
  }
}

std::string TimeToken(char letter, size_t run, const std::tm& time) {
  // Any run of 2 or more writes two digits, so "hhh" acts like "hh"; "t" writes "A" or "P" and
  // "tt" writes "AM" or "PM".
  size_t digits = run >= 2 ? 2 : 1;
  switch (letter) {
    case 'h':
      // Hours 0 and 12 both show as 12: hour 13 gives 1 and hour 0 gives 12.
      return Number(time.tm_hour % 12 == 0 ? 12 : time.tm_hour % 12, digits);
    case 'H':
      return Number(time.tm_hour, digits);
    case 'm':
      return Number(time.tm_min, digits);
    case 's':
      return Number(time.tm_sec, digits);
    case 't':
      return std::string(time.tm_hour < 12 ? "AM" : "PM").substr(0, digits);
    default:
      return std::string(run, letter);
  }
}

std::string FormatPicture(std::string_view picture, const std::tm& time, TokenWriter write) {
  std::string text;
  size_t i = 0;
  while (i < picture.size()) {
    char c = picture[i];
    if (c == '\'') {
      // A quoted run; '' stands for one quote inside and outside quotes.
      ++i;
      // Two quotes in a row write one quote and open no quoted run.
      if (i < picture.size() && picture[i] == '\'') {
        text += '\'';
        ++i;
        continue;
      }
      while (i < picture.size()) {
        if (picture[i] == '\'') {
          // Inside quotes, a doubled quote is one literal quote and a single quote closes the run;
          // an unclosed run takes the rest of the picture.
          if (i + 1 < picture.size() && picture[i + 1] == '\'') {
            text += '\'';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        text += picture[i++];
      }
      continue;
    }
    // Counts the repeats of c, so "yyyy" reaches the writer as one token with run 4 and not as
    // four single y's.
    size_t run = 1;
    while (i + run < picture.size() && picture[i + run] == c) ++run;
    text += write(c, run, time);
    i += run;
  }
  return text;
}

std::tm Now(int clock) {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm time{};
  // Only kSystemClock gives UTC; every other value, not just kLocalClock, gives local time.
  if (clock == kSystemClock)
    gmtime_r(&now, &time);
  else
    localtime_r(&now, &time);
  return time;
}

}  // namespace

std::string FormatDatePicture(std::string_view picture, const std::tm& time) {
  return FormatPicture(picture, time, DateToken);
}

std::string FormatTimePicture(std::string_view picture, const std::tm& time) {
  return FormatPicture(picture, time, TimeToken);
}

std::string FormatTimeText(int clock, std::string_view picture) {
  return FormatTimePicture(picture.empty() ? kDefaultTimePicture : picture, Now(clock));
}

std::string GetSystemTimeText(std::string_view picture) { return FormatTimeText(kSystemClock, picture); }
std::string GetLocalTimeText(std::string_view picture) { return FormatTimeText(kLocalClock, picture); }

std::string GetDateText(int clock, std::string_view picture) {
  return FormatDatePicture(picture.empty() ? kDefaultDatePicture : picture, Now(clock));
}

std::string GetTimeText(int clock, std::string_view picture) {
  // Unlike GetDateText, clocks other than 0 and 1 give empty text here.
  if (clock == kSystemClock) return GetSystemTimeText(picture);
  if (clock == kLocalClock) return GetLocalTimeText(picture);
  return std::string();
}

}  // namespace glx
