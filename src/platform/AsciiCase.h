#pragma once
// Case without a locale: only the letters A to Z have another case. Names,
// keys and extensions compare this way whatever locale the program runs in
// (a locale's tolower may fold other bytes, or fold them differently).

#include <string>
#include <string_view>

namespace glx {

char LowerAtoZ(char c);
std::string LowerAtoZ(std::string_view text);
// a and b are the same text apart from the case of A to Z.
bool EqualIgnoringAtoZ(std::string_view a, std::string_view b);
// Negative, 0 or positive as a sorts before, with or after b, by bytes
// (unsigned) with A to Z as a to z; compared in place, without copies, as
// sorts of long lists compare often.
int CompareIgnoringAtoZ(std::string_view a, std::string_view b);

}  // namespace glx
