#pragma once
// The text form of a project's properties, for the headless build driver's
// command line and the shipped default template's list of values. A
// property is named as the property list (ProjectProperties.h) names it.
//
//   number, choice   a whole number: "150", "-1"; a number named "...Colour"
//                    also takes a colour: "#1F5A96"
//   flag             true, false, 1 or 0
//   text             the text itself
//   pair             two whole numbers as "width,height"
//   font             parts separated by ';', each optional, in any order:
//                    "face Arial; size 10pt; colour #1F4E79; visited #6B4F9E;
//                    active #B3362C; hover #B3362C; bold; italic; underline"
//                    (an unnamed face or size stays the default font's, an
//                    unnamed colour is #000000, an unnamed style is off)
//   background       "colour #F4F2EE", optionally with "; container" to take
//                    the enclosing block's background instead
//   text area        "width 200; height 60", either size "auto" (an unnamed
//                    size is 0)
//   layout           parts separated by ';', each optional: "margin 24 0 24 0;
//                    padding 12 12 12 12; border 1 solid #D9D4CA" (sizes in
//                    pixels, top, right, bottom, left; a border's one width
//                    for every side and a style as CSS names it; the block
//                    centred, unnamed sizes 0, no border)
//
// Colours are written red first (#RRGGBB), as the properties dialog shows
// them.

#include <optional>
#include <string>
#include <string_view>

#include "platform/FailureReason.h"

namespace glx {

class CProject;

// Sets the property called name from its text form. Values outside a
// property's range take the property's repair as if read from a file. The
// reason when the name is unknown (naming the properties) or the value does
// not fit (naming what it takes).
[[nodiscard]] FailureReason SetPropertyByName(CProject& project, std::string_view name,
                                             std::string_view value);

}  // namespace glx
