/*
 * Tests ReadRtf, which parses RTF into an RtDocument of paragraphs holding formatted runs and
 * turns hidden link markers into RtLink values. Most cases compare the reader's VisibleText. The
 * hostile-input test also writes each document read with WriteRtf and requires 7-bit output that
 * reads back equal.
 */
#include "model/richtext/RtfReader.h"
#include "model/richtext/RtfWriter.h"

#include "RtDocumentFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace glx {
namespace {

// A caption as the rich edit control of older versions stored it: line
// ends between words, a generator group, view and language words, a
// trailing zero from the record buffer, and a link whose markers are split
// by language and font switches over several hidden runs.
constexpr char kOldControlBytes[] =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
    "{\\f1\\fnil\\fcharset0 Tahoma;}}\r\n"
    "{\\colortbl ;\\red0\\green0\\blue0;\\red0\\green0\\blue255;}\r\n"
    "{\\*\\generator Riched20 5.50.99.2050;}\\viewkind4\\uc1\\pard\\sa300\\cf1\\lang1033\\f0\\fs20 Our trip to "
    "\\protect\\v ~@^-\\lang1031 0~\\v0\\cf2\\ul the lake\\cf1\\ulnone\\v ~@^-1~\\f1 lake\\\\index.htm\\f0 "
    "~@^\\lang1033 -2~\\protect0\\v0 .\\par\r\n"
    "Caf\\'e9 \\u946?\\par\r\n"
    "}\r\n";
// The length sizeof gives counts the literal's terminating zero, so the string holds that byte
// after the closing brace and the reader must accept it.
const std::string kOldControlCaption(kOldControlBytes, sizeof kOldControlBytes);  // with the zero

TEST(RtfReader, LoadsTheOldControlsCaptionWithItsLink) {
  RtDocument document;
  ASSERT_EQ(ReadRtf(kOldControlCaption, document), RtfReadError::None);
  // Both paragraphs get 300 from \sa300, as the second has no \pard of its own. The link's
  // markers, though split by \lang and \f switches, still join into link 1, whose target keeps one
  // backslash from the escaped pair.
  const RtDocument expected{{
      Paragraph({{"Our trip to ", Plain()}, {"the lake", Linked(1, "lake\\index.htm")}, {".", Plain()}}, 300),
      Paragraph({{"Caf\xC3\xA9 \xCE\xB2", Plain()}}, 300),
  }};
  EXPECT_EQ(document, expected);
}

struct ReadCase {
  const char* name;
  std::string rtf;
  std::string visible;  // VisibleText of what is read
};

void ExpectVisibleTexts(const std::vector<ReadCase>& cases) {
  for (const ReadCase& c : cases) {
    RtDocument document;
    EXPECT_EQ(ReadRtf(c.rtf, document), RtfReadError::None) << c.name;
    EXPECT_EQ(VisibleText(document), c.visible) << c.name;
  }
}

// Destinations such as \*, \info, \stylesheet, \pict and \pntext are skipped with their contents,
// and raw CR LF is ignored. Reading stops at the document's closing brace, and a last paragraph
// without \par still counts.
TEST(RtfReader, SkipsWhatIsNoCaptionText) {
  ExpectVisibleTexts({
      {"unknown destination", "{\\rtf1{\\*\\unknown x{y}}a\\par}", "a|"},
      {"info and style sheet", "{\\rtf1{\\info{\\title T}{\\fonttbl{\\f0 X;}}}{\\stylesheet{\\s0 Normal;}}a}", "a|"},
      {"picture", "{\\rtf1 a{\\pict\\wmetafile8 0102ff}b}", "ab|"},
      {"bullet text", "{\\rtf1{\\pntext\\'b7\\tab}a}", "a|"},
      {"unknown words and symbols", "{\\rtf1\\lang1033\\viewkind4 a\\-b\\zzz c}", "abc|"},
      {"raw line ends", "{\\rtf1 a\r\nb\\par\r\n}", "ab|"},
      {"text after the document", "{\\rtf1 a}b{\\rtf1 c}", "a|"},
      {"no paragraph mark at the end", "{\\rtf1 a\\par b}", "a|b|"},
  });
}

TEST(RtfReader, ScopesFormattingToGroups) {
  RtDocument document;
  ASSERT_EQ(ReadRtf("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\fs20 a{\\b\\fs30 b}c\\b\\plain d}", document), RtfReadError::None);
  RtCharFormat arial = Plain();
  // The document has no colour table, so no run has a colour set.
  arial.colour.reset();
  RtCharFormat big = arial;
  big.bold = true;
  big.halfPoints = 30;
  RtCharFormat plain = arial;
  // No \f is given, yet every run takes Arial from the only font table entry; \plain resets the
  // size to 24 half points, not the 20 set earlier.
  plain.halfPoints = 24;
  // The braces scope b's bold and size, so c returns to a's formatting.
  const RtDocument expected{{Paragraph({{"a", arial}, {"b", big}, {"c", arial}, {"d", plain}})}};
  EXPECT_EQ(document, expected);
}

// The markers count as hidden text written as itself, however the switches
// split them; anything short of a whole link stays text.
TEST(RtfReader, FindsLinksOnlyInWholeHiddenRuns) {
  // Markers count only when hidden and written literally, so visible marker text stays text and an
  // escaped \'7e tilde breaks the marker. A link missing its end marker or its separator leaves
  // its visible text plain.
  ExpectVisibleTexts({
      {"visible marker text", "{\\rtf1 ~@^-0~a~@^-1~b~@^-2~}", "~@^-0~a~@^-1~b~@^-2~|"},
      {"escaped tilde", "{\\rtf1\\v \\'7e@^-0~\\v0 a\\v ~@^-1~b~@^-2~\\v0 }", "a|"},
      {"no end marker", "{\\rtf1 x\\v ~@^-0~\\v0 a\\v ~@^-1~b\\v0  c}", "xa c|"},
      {"no separator", "{\\rtf1\\v ~@^-0~\\v0 a\\v ~@^-2~\\v0 b}", "ab|"},
      {"target across a paragraph", "{\\rtf1\\v ~@^-0~\\v0 a\\v ~@^-1~b\\par c~@^-2~\\v0 d}", "a|d|"},
  });
  // A second start marker before the separator restarts the link, so only "new" becomes the link
  // and "old" stays an ordinary run.
  RtDocument document;
  ASSERT_EQ(ReadRtf("{\\rtf1\\v ~@^-0~\\v0 old\\v ~@^-0~\\v0 new\\v ~@^-1~t~@^-2~\\v0 }", document),
            RtfReadError::None);
  ASSERT_EQ(document.paragraphs.size(), 1u);
  const auto& runs = document.paragraphs[0].runs;
  ASSERT_EQ(runs.size(), 3u);  // hidden start marker, "old", then the link
  EXPECT_EQ(runs[1].text, "old");
  EXPECT_EQ(runs[2].text, "new");
  // Link ids are numbered from 1 in reading order.
  EXPECT_EQ(runs[2].format.link, (RtLink{1, "t"}));
}

// Whatever the input, reading ends with a document or an error, and what
// it read writes as 7-bit RTF that reads back the same.
TEST(RtfReader, SurvivesHostileInput) {
  struct Case {
    const char* name;
    std::string rtf;
    RtfReadError error;
  };
  // {\rtf1 opens one group, so kMaxRtfGroupDepth - 1 more braces reach exactly the limit and still
  // read, while 100000 give TooDeep. Huge or negative numbers, cut tables and binary junk must all
  // read without error.
  std::vector<Case> cases = {
      {"empty", "", RtfReadError::NotRtf},
      {"plain text", "hello", RtfReadError::NotRtf},
      {"deep nesting", "{\\rtf1 " + std::string(100000, '{') + "x", RtfReadError::TooDeep},
      {"nesting at the limit", "{\\rtf1 " + std::string(kMaxRtfGroupDepth - 1, '{') + "x", RtfReadError::None},
      {"unbalanced closing braces", "{\\rtf1 a}}}b{", RtfReadError::None},
      {"no closing brace", "{\\rtf1{\\b a", RtfReadError::None},
      {"huge unicode", "{\\rtf1\\u99999999999?a\\u-99999999?b\\u2147483648?c\\uc-5\\u65 d}", RtfReadError::None},
      {"huge numbers", "{\\rtf1\\fs99999999999 \\sa-99999999999 \\cf-5\\f-2147483648\\fs0 x}", RtfReadError::None},
      {"cut tables", "{\\rtf1{\\fonttbl{\\f0 Ari", RtfReadError::None},
      {"cut colour table", "{\\rtf1{\\colortbl\\red999;\\green", RtfReadError::None},
      {"tables with odd entries", "{\\rtf1{\\fonttbl\\f0 A;\\f0 B;{\\f1}}{\\colortbl\\red1;;}\\f1\\cf9\\cf2 x}",
       RtfReadError::None},
      {"binary junk", "{\\rtf1\xFF\xFE\x80\\\x81{\\'\xC3 x\\", RtfReadError::None},
      {"markers only", "{\\rtf1\\v ~@^-0~~@^-1~~@^-2~~@^-0~\\v0 }", RtfReadError::None},
  };
  const std::string full = kOldControlCaption;
  // Prefixes start at 5 bytes, "{\rtf", and each must read without error, including ones cut
  // inside a group, marker, escape or the trailing zero.
  for (std::size_t cut = 5; cut <= full.size(); ++cut) cases.push_back({"cut caption", full.substr(0, cut), RtfReadError::None});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RtDocument document;
    ASSERT_EQ(ReadRtf(c.rtf, document), c.error) << c.rtf;
    // A failed read must leave no paragraphs in the document.
    if (c.error != RtfReadError::None) {
      EXPECT_TRUE(document.paragraphs.empty());
      continue;
    }
    const std::string written = WriteRtf(document);
    // ASSERT stops at the first high byte, so the message shows the written text once.
    for (char byte : written) ASSERT_LT(static_cast<unsigned char>(byte), 0x80) << written;
    RtDocument back;
    ASSERT_EQ(ReadRtf(written, back), RtfReadError::None);
    EXPECT_EQ(back, document) << written;
  }
}

}  // namespace
}  // namespace glx
