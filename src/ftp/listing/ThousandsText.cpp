#include "ftp/listing/ThousandsText.h"

#include "platform/Blanks.h"

namespace glx::ftp {

std::string FormatThousands(std::string_view number) {
  std::string text(TrimBlanks(number));
  size_t point = text.rfind('.');
  size_t digits = point == std::string::npos ? text.size() : point;
  // Places counted from 0: a comma goes before every third digit left of the
  // point, never in front of the first character.
  for (size_t at = digits; at > 3; at -= 3) text.insert(at - 3, 1, ',');
  return text;
}

}  // namespace glx::ftp
