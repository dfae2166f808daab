#pragma once
// Dates and times as text, written with the date and time pictures the
// program's settings and pages use (the classic Windows pictures, English
// names). Date pictures: d dd ddd dddd (day, name of the day), M MM MMM MMMM
// (month, its name), y yy yyyy (year), g gg (era). Time pictures: h hh
// (12-hour), H HH (24-hour), m mm, s ss, t tt (A/P, AM/PM). Text between
// single quotes is copied as it is, two single quotes give one; any other
// character is copied too.

#include <ctime>
#include <string>
#include <string_view>

namespace glx {

constexpr std::string_view kDefaultDatePicture = "MM'/'dd'/'yyyy";
constexpr std::string_view kDefaultTimePicture = "HH':'mm':'ss";

std::string FormatDatePicture(std::string_view picture, const std::tm& time);
std::string FormatTimePicture(std::string_view picture, const std::tm& time);

// Which clock: 0 the current time in UTC, any other the local time.
constexpr int kSystemClock = 0;
constexpr int kLocalClock = 1;

// The current time of clock in picture (empty: kDefaultTimePicture).
std::string FormatTimeText(int clock, std::string_view picture = {});
std::string GetSystemTimeText(std::string_view picture = {});
std::string GetLocalTimeText(std::string_view picture = {});

// The current date of clock in picture (empty: kDefaultDatePicture).
std::string GetDateText(int clock, std::string_view picture = {});

// GetSystemTimeText for clock 0, GetLocalTimeText for clock 1, else empty.
std::string GetTimeText(int clock, std::string_view picture = {});

}  // namespace glx
