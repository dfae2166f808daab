#pragma once
// Case as a server whose names ignore it sees case: beyond A to Z, the
// letters of Latin-1, Latin Extended-A, Greek and Cyrillic have another case
// too ("É" and "é", "Ж" and "ж"). For asking whether two names a server
// holds are one name to it; everything the program itself compares and
// writes keeps the one A-to-Z rule of AsciiCase.h.

#include <string_view>

namespace glx {

// a and b are the same UTF-8 text apart from letter case, by Unicode's
// simple case folding for those blocks. Other characters, and bytes that
// are no valid UTF-8, compare exactly.
bool EqualIgnoringLetterCase(std::string_view a, std::string_view b);

}  // namespace glx
