#include "platform/LetterCase.h"

#include <cstddef>

#include "platform/Utf8.h"

namespace glx {

namespace {

// A run of characters that fold alike: a block of capitals whose small
// letters lie one distance away, or alternating pairs (capital, small)
// where each capital folds to the character after it.
struct FoldRun {
  char32_t first;
  char32_t last;
  char32_t firstFoldsTo;  // 0 in a run of pairs
};

constexpr FoldRun Block(char32_t first, char32_t last, char32_t firstFoldsTo) { return {first, last, firstFoldsTo}; }
constexpr FoldRun One(char32_t capital, char32_t foldsTo) { return {capital, capital, foldsTo}; }
constexpr FoldRun Pairs(char32_t first, char32_t last) { return {first, last, 0}; }

// Unicode's simple case folding (CaseFolding.txt, status C and S) for A to
// Z and the blocks Latin-1 Supplement, Latin Extended-A, Greek and Coptic,
// and Cyrillic. Folds that need two characters (ß to "ss") are not simple
// ones and are left out, as are the Turkic dotted and dotless i.
constexpr FoldRun kFoldRuns[] = {
    Block(U'A', U'Z', U'a'),
    One(0x00B5, 0x03BC),  // micro sign to Greek mu
    Block(0x00C0, 0x00D6, 0x00E0),
    Block(0x00D8, 0x00DE, 0x00F8),  // past the multiplication sign
    Pairs(0x0100, 0x012F),
    Pairs(0x0132, 0x0137),
    Pairs(0x0139, 0x0148),
    Pairs(0x014A, 0x0177),
    One(0x0178, 0x00FF),
    Pairs(0x0179, 0x017E),
    One(0x017F, U's'),  // long s
    Pairs(0x0370, 0x0373),
    One(0x0376, 0x0377),
    One(0x037F, 0x03F3),
    One(0x0386, 0x03AC),
    Block(0x0388, 0x038A, 0x03AD),
    One(0x038C, 0x03CC),
    Block(0x038E, 0x038F, 0x03CD),
    Block(0x0391, 0x03A1, 0x03B1),
    Block(0x03A3, 0x03AB, 0x03C3),
    One(0x03C2, 0x03C3),  // final sigma
    One(0x03CF, 0x03D7),
    One(0x03D0, 0x03B2),
    One(0x03D1, 0x03B8),
    One(0x03D5, 0x03C6),
    One(0x03D6, 0x03C0),
    Pairs(0x03D8, 0x03EF),
    One(0x03F0, 0x03BA),
    One(0x03F1, 0x03C1),
    One(0x03F4, 0x03B8),
    One(0x03F5, 0x03B5),
    One(0x03F7, 0x03F8),
    One(0x03F9, 0x03F2),
    One(0x03FA, 0x03FB),
    Block(0x03FD, 0x03FF, 0x037B),
    Block(0x0400, 0x040F, 0x0450),
    Block(0x0410, 0x042F, 0x0430),
    Pairs(0x0460, 0x0481),
    Pairs(0x048A, 0x04BF),
    One(0x04C0, 0x04CF),
    Pairs(0x04C1, 0x04CE),
    Pairs(0x04D0, 0x04FF),
};

char32_t Fold(char32_t cp) {
  for (const FoldRun& run : kFoldRuns) {
    if (cp < run.first || cp > run.last) continue;
    if (run.firstFoldsTo != 0) return run.firstFoldsTo + (cp - run.first);
    return (cp - run.first) % 2 == 0 ? cp + 1 : cp;
  }
  return cp;
}

// Above every character, so that a byte no valid sequence starts matches
// only the same byte.
constexpr char32_t kStrayByte = 0x110000;

// The folded character at text[at], or the stray byte there; at moves past
// it.
char32_t NextFolded(std::string_view text, std::size_t& at) {
  char32_t cp = 0;
  const std::size_t length = DecodeUtf8(text, at, cp);
  if (length == 0) return kStrayByte + static_cast<unsigned char>(text[at++]);
  at += length;
  return Fold(cp);
}

}  // namespace

bool EqualIgnoringLetterCase(std::string_view a, std::string_view b) {
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() && j < b.size())
    if (NextFolded(a, i) != NextFolded(b, j)) return false;
  return i == a.size() && j == b.size();
}

}  // namespace glx
