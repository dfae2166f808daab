#include "model/richtext/RtToHtml.h"

#include <gtest/gtest.h>

#include <string>

namespace glx {
namespace {

// Colour 0x000080 comes out as \red128\green0\blue0 in the rewritten colour table, so the low byte
// holds red.
const RtTextStyle kVerdana9Bold{"Verdana", 9, 0x000080, true, false, false};
const RtTextStyle kPlain10{"Arial", 10, 0x000000, false, false, false};

// Returns the growth ApplyTextAttributes reports, after checking it against the size change; a
// rewrite that shortens the text must report a negative value.
std::ptrdiff_t Apply(std::string& rtf, const RtTextStyle& attributes) {
  const std::size_t before = rtf.size();
  const std::ptrdiff_t growth = RtToHtml().ApplyTextAttributes(rtf, attributes);
  EXPECT_EQ(growth, static_cast<std::ptrdiff_t>(rtf.size()) - static_cast<std::ptrdiff_t>(before)) << rtf;
  return growth;
}

TEST(RtAttributeRewrite, RewritesTheCaptionExample) {
  std::string rtf =
      "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\froman Times;}}{\\colortbl ;\\red0\\green0"
      "\\blue0;\\red0\\green255\\blue0;}\\pard\\sa0\\cf1\\f0\\fs20 Hi \\cf2 there\\par}";
  const std::string expected =
      "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss\\fcharset0 Verdana;}}{\\colortbl ;\\red128\\green0\\blue0;\\red0"
      "\\green0\\blue255;}\\pard\\sa0 \\f0\\cf1\\fs18\\b Hi there\\par}";
  const auto before = static_cast<std::ptrdiff_t>(rtf.size());
  // Compared with the length difference of the expected text, since dropping the second font entry
  // and the switches can make the growth negative.
  EXPECT_EQ(Apply(rtf, kVerdana9Bold), static_cast<std::ptrdiff_t>(expected.size()) - before);
  EXPECT_EQ(rtf, expected);
}

TEST(RtAttributeRewrite, ImposesTheAttributes) {
  RtTextStyle italicUnderlined = kPlain10;
  italicUnderlined.pointSize = 12;
  italicUnderlined.italic = italicUnderlined.underline = true;
  struct Case {
    const char* name;
    std::string rtf;
    std::string rewritten;
    // Cases that name no style get kPlain10 from this default member initializer.
    RtTextStyle attributes = kPlain10;
  };
  const Case cases[] = {
      {"only switches: shrinks", "plain \\b bold\\b0  \\i\\ul x\\ulnone\\i0  text",
       "plain bold x text"},
      {"no switches at all: unchanged", "{\\rtf1 hello\\par}", "{\\rtf1 hello\\par}"},
      {"every pard gets the defaults, other words stay", "\\pard\\qc\\b x\\par\\pard\\highlight2 y",
       "\\pard\\sa0 \\f0\\cf1\\fs20\\qc x\\par\\pard\\sa0 \\f0\\cf1\\fs20\\highlight2 y"},
      {"style flags after the size", "\\pard\\fs40 x", "\\pard\\sa0 \\f0\\cf1\\fs24\\i\\ul x", italicUnderlined},
      {"text right after pard", "\\pard x", "\\pard\\sa0 \\f0\\cf1\\fs24\\i\\ul x", italicUnderlined},
      {"link text framed in blue underline",
       "a \\protect\\v ~@^-0~\\v0\\cf2\\ul go\\cf1\\ulnone\\v ~@^-1~a.htm~@^-2~\\protect0\\v0  b",
       "a \\protect\\v ~@^-0~\\v0 \\cf2\\ul go\\cf1\\ulnone \\v ~@^-1~a.htm~@^-2~\\protect0\\v0  b"},
      {"link as the editor inserts it", "{\\rtf1\\protect\\v ~@^-0~\\v0 text\\v ~@^-1~t~@^-2~\\v0\\protect0 }",
       "{\\rtf1\\protect\\v ~@^-0~\\v0 \\cf2\\ul text\\cf1\\ulnone \\v ~@^-1~t~@^-2~\\v0\\protect0 }"},
      {"font table without entry groups", "{\\fonttbl\\f0\\fnil Arial;\\f1 Times;}\\f1 x",
       "{\\fonttbl\\f0\\fnil Verdana;}x", kVerdana9Bold},
      {"font entry without a face", "{\\fonttbl{\\f0\\fnil;}}", "{\\fonttbl{\\f0\\fnil Verdana;}}", kVerdana9Bold},
      {"a zero byte ends the rewrite", std::string("\\b x\0\\b y", 9), std::string("x\0\\b y", 6)},
      {"escape before a switch needs no delimiter", "\\'e9\\b x", "\\'e9x"},
      {"a switch before a group keeps the brace", "\\b{x}", "{x}"},
      {"unicode fallback stays glued", "\\u8364?\\b x", "\\u8364?x"},
      {"tables without entries are left alone", "{\\fonttbl}{\\colortbl ;}\\pard x",
       "{\\fonttbl}{\\colortbl ;}\\pard\\sa0 \\f0\\cf1\\fs20 x"},
  };
  for (const Case& c : cases) {
    std::string rtf = c.rtf;
    // Apply checks the reported growth as well, so every case tests it besides the text.
    Apply(rtf, c.attributes);
    EXPECT_EQ(rtf, c.rewritten) << c.name;
  }
}

// The rewritten text converts in the same font with no inline formatting but
// the link's, also for the default font whose face starts with a blank.
TEST(RtAttributeRewrite, ConvertsBareInTheSameFont) {
  RtTextStyle defaultFont = kVerdana9Bold;
  // A face starting with a blank, as the default font's does, must still match the font table
  // entry the rewrite writes.
  defaultFont.face = " (Default Font)";
  std::string rtf =
      "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\froman Times;}}{\\colortbl ;\\red255\\green0"
      "\\blue0;}\\pard\\cf1\\f1\\fs40\\i Big \\protect\\v ~@^-0~\\v0\\ul link\\ulnone\\v ~@^-1~x.htm~@^-2~"
      "\\protect0\\v0  red\\par}";
  Apply(rtf, defaultFont);
  // Converted with the style it was rewritten with, "Big" and "red" stay bare because the \pard
  // defaults now match the base. The only styled element is the link's underline and blue,
  // although the source had \i, \fs40 and \cf1.
  EXPECT_EQ(RtToHtml().Convert(rtf, defaultFont),
            "Big <A STYLE=\"text-decoration : underline; color : #0000FF; \"  HREF=\"x.htm\">link</A> red");
}

}  // namespace
}  // namespace glx
