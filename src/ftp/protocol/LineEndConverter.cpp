#include "ftp/protocol/LineEndConverter.h"

namespace glx::ftp {

void LineEndConverter::Convert(std::string_view block, std::string& out) {
  for (char c : block) {
    if (direction_ == Direction::ToNetwork) {
      if (c == '\n' && !last_was_cr_) out.push_back('\r');
      out.push_back(c);
      last_was_cr_ = c == '\r';
      continue;
    }
    // ToLocal holds a CR back until the next byte shows whether it ends a line.
    if (last_was_cr_ && c != '\n') out.push_back('\r');
    last_was_cr_ = c == '\r';
    if (!last_was_cr_) out.push_back(c);
  }
}

void LineEndConverter::Finish(std::string& out) {
  if (direction_ == Direction::ToLocal && last_was_cr_) out.push_back('\r');
  last_was_cr_ = false;
}

}  // namespace glx::ftp
