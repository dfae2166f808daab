/*
 * Trim narrows the view it is given without copying. SameText rejects texts of different lengths
 * before comparing their LowerAtoZ forms.
 */
#include "ftp/FtpText.h"

#include "model/system/PathText.h"

namespace glx::ftp {

std::string_view Trim(std::string_view text) {
  // The cast keeps UTF-8 bytes of 128 and above from counting as blanks, as they would through a
  // negative signed char.
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  size_t start = 0;
  while (start < text.size() && blank(text[start])) ++start;
  size_t end = text.size();
  while (end > start && blank(text[end - 1])) --end;
  return text.substr(start, end - start);
}

bool SameText(std::string_view a, std::string_view b) { return a.size() == b.size() && LowerAtoZ(a) == LowerAtoZ(b); }

}  // namespace glx::ftp
