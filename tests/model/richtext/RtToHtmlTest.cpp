/*
 * Tests RtToHtml's Convert, GetPlainText and ApplyTextAttributes on RTF captions. Doc wraps a body
 * in the editor's frame, whose colour table holds black at 1, blue at 2 and red at 3. Convert must
 * emit a SPAN only where formatting differs from the base style, <P> and <BR> for breaks, and <A>
 * for hidden link markers, while GetPlainText joins paragraphs with CRLF. The hostile-input test
 * runs every operation over malformed inputs and every prefix of a full example, requiring valid
 * UTF-8 and a growth that matches the rewrite.
 */
#include "model/richtext/RtToHtml.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace glx {
namespace {

const RtTextStyle kArial10{"Arial", 10, 0x000000, false, false, false};

// A body in the frame the caption editor writes around it.
std::string Doc(std::string_view body) {
  // \pard\sa0\cf1\f0\fs20 sets black Arial at 10 points, the same formatting as kArial10, so a
  // body with no switches converts bare.
  return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\froman Times New Roman;}}"
         "{\\colortbl ;\\red0\\green0\\blue0;\\red0\\green0\\blue255;\\red255\\green0\\blue0;}"
         "\\pard\\sa0\\cf1\\f0\\fs20 " +
         std::string(body) + "\\par}";
}

// Rejects bad lead or continuation bytes, truncated sequences, overlong forms, surrogates and
// values above 0x10FFFF.
bool IsValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the length; for example, 0xE2 >> 4 is 14, so the sequence has
    // 3 bytes. Continuation bytes 0x80 to 0xBF and leads from 0xF8 up match no pattern and give 0.
    const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    if (length == 0 || i + length > text.size()) return false;
    // 0x7F >> length masks off the length prefix; for 3 bytes it is 0x0F and keeps the lead's low
    // four bits.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      c = (c << 6) | (next & 0x3F);
    }
    // Indexed by length, kMin holds the smallest code point each length may encode. The overlong
    // pair C0 80 gives length 2 and value 0, below 0x80, and fails.
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kMin[length] || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) return false;
    i += length;
  }
  return true;
}

TEST(RtToHtml, ConvertsTheCaptionExample) {
  const std::string rtf =
      "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}{\\colortbl ;\\red0\\green0\\blue0;"
      "\\red0\\green0\\blue255;\\red255\\green0\\blue0;}\\pard\\sa0\\cf1\\f0\\fs20 See \\b bold\\b0  and \\cf3 "
      "red\\cf1  text, \\fs28 big\\fs20  and \\protect\\v ~@^-0~\\v0\\cf2\\ul this link\\cf1\\ulnone\\v "
      "~@^-1~notes.htm~@^-2~\\protect0\\v0 .\\par}";
  EXPECT_EQ(RtToHtml().Convert(rtf, kArial10),
            "See <SPAN STYLE=\"font-weight : bold; \">bold </SPAN>and <SPAN STYLE=\"color : #FF0000; \">red "
            "</SPAN>text, <SPAN STYLE=\"font-size : 14pt; \">big </SPAN>and <A STYLE=\"text-decoration : "
            "underline; color : #0000FF; \"  HREF=\"notes.htm\">this link</A>.");
}

struct ConvertCase {
  const char* name;
  std::string rtf;
  std::string html;
  // Cases default to kArial10, which matches Doc's frame.
  RtTextStyle base = kArial10;
};

void ExpectConversions(const ConvertCase* begin, const ConvertCase* end) {
  for (const ConvertCase* c = begin; c != end; ++c)
    EXPECT_EQ(RtToHtml().Convert(c->rtf, c->base), c->html) << c->name;
}

TEST(RtToHtml, StylesOnlyWhatDiffersFromTheBase) {
  // On a bold base, \b0 is the difference, so it must be styled as font-weight normal.
  RtTextStyle boldBase = kArial10;
  boldBase.bold = true;
  // These cases also fix the following rules: declarations come in reverse order of the switches,
  // and blanks at the very end are dropped. A repeated \b does not toggle, and unknown font or
  // colour numbers leave the base. Text is not entity-escaped, and a link target's backslashes
  // become '/' and its blanks %20.
  const ConvertCase cases[] = {
      {"base formatting stays bare", Doc("plain \\cf1\\f0\\fs20\\b0 text"), "plain text"},
      {"automatic colour", Doc("a \\cf0 b"), "a b"},
      {"bold run closes at the first character after b0", Doc("a \\b bold\\b0  c"),
       "a <SPAN STYLE=\"font-weight : bold; \">bold </SPAN>c"},
      {"b0 on a bold base", Doc("\\b0 thin\\b  thick"), "<SPAN STYLE=\"font-weight : normal; \">thin </SPAN>thick",
       boldBase},
      {"declarations last switch first", Doc("\\f1\\fs28\\i\\ul big"),
       "<SPAN STYLE=\"text-decoration : underline; font-style : italic; font-size : 14pt; font-family : Times "
       "New Roman; \">big</SPAN>"},
      {"two paragraphs", Doc("a\\par\\par b"), "a<P><P>b"},
      {"par then line", Doc("a\\par\\line b"), "a<BR><P>b"},
      {"switches in empty paragraphs leave what is in force at the next character",
       Doc("a\\b\\b0\\par\\i\\fs30\\par\\fs20\\i0\\b\\par\\b0\\i x"),
       "a<P><P><P><SPAN STYLE=\"font-style : italic; \">x</SPAN>"},
      {"spaces before a switch stay in the run, trailing ones go", Doc("x \\i y \\i0 z   "),
       "x <SPAN STYLE=\"font-style : italic; \">y </SPAN>z"},
      {"colours in a row keep the last", Doc("\\cf3 red\\cf2 blue"),
       "<SPAN STYLE=\"color : #FF0000; \">red</SPAN><SPAN STYLE=\"color : #0000FF; \">blue</SPAN>"},
      {"a repeated switch does not toggle", Doc("\\b a\\b  b\\b0  c"),
       "<SPAN STYLE=\"font-weight : bold; \">a b </SPAN>c"},
      {"unknown font and colour numbers", Doc("\\f9\\cf9\\cf-1 x"), "x"},
      {"escapes", Doc("\\\\ \\{x\\} \\'41"), "\\ {x} A"},
      {"text is not entity-escaped", Doc("<b>&amp;</b>"), "<b>&amp;</b>"},
      {"link target with backslashes and blanks",
       Doc("see \\v ~@^-0~\\v0 pics\\v ~@^-1~my photos\\\\index.htm~@^-2~\\v0  now"),
       "see <A   HREF=\"my%20photos/index.htm\">pics</A> now"},
      {"hex escape in link text", Doc("\\v ~@^-0~\\v0 caf\\'e9\\v ~@^-1~c.htm~@^-2~\\v0 "),
       "<A   HREF=\"c.htm\">caf\xC3\xA9</A>"},
      {"link without target or text", Doc("\\v ~@^-0~\\v0 t\\v ~@^-1~~@^-2~\\v ~@^-0~~@^-1~x~@^-2~\\v0 ok"),
       "ok"},
      {"paragraph inside a link", Doc("\\v ~@^-0~\\v0 a\\par b\\v ~@^-1~x~@^-2~\\v0 "),
       "<A   HREF=\"x\">a<P>b</A>"},
  };
  ExpectConversions(std::begin(cases), std::end(cases));
}

// Rich edit writes more than the plain subset: destinations, code page and
// Unicode escapes, and the default font's face with its leading blank.
TEST(RtToHtml, ReadsWhatRichEditWritesBeyondTheSubset) {
  RtTextStyle defaultFont = kArial10;
  // The font table entry has two blanks after \fcharset0, one ending the word and one starting the
  // face, so the face read matches this base and "x" stays bare.
  defaultFont.face = " (Default Font)";
  const ConvertCase cases[] = {
      {"destination group",
       "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil Arial;}}{\\*\\generator Riched20 10.0.19041;}\\viewkind4\\uc1\\pard"
       "\\f0\\fs20 Hi\\par}",
       "Hi"},
      {"code page 1252", Doc("caf\\'e9 \\'80 \\'93q\\'94"), "caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x9Cq\xE2\x80\x9D"},
      {"unicode with fallbacks", Doc("\\u8364?5 \\uc2\\u8364\\'80\\'80x \\uc0\\u946 y"),
       "\xE2\x82\xAC" "5 \xE2\x82\xAC" "x \xCE\xB2y"},
      {"surrogate pair", Doc("\\u-10179?\\u-8704?!"), "\xF0\x9F\x98\x80!"},
      {"lone surrogate", Doc("a\\u-10179?b"), "ab"},
      {"default font face",
       "{\\rtf1{\\fonttbl{\\f0\\fswiss\\fcharset0  (Default Font);}}\\pard\\f0\\fs20 x\\par}", "x", defaultFont},
      {"link target that would end the attribute",
       Doc("\\v ~@^-0~\\v0 q\\v ~@^-1~a\"b<c>&d\\'e9.htm~@^-2~\\v0 "),
       "<A   HREF=\"a%22b%3Cc%3E&amp;d%C3%A9.htm\">q</A>"},
      {"web address keeps its query and fragment",
       Doc("\\v ~@^-0~\\v0 map\\v ~@^-1~https://example.org/?a=1&b=2#map=15~@^-2~\\v0 "),
       "<A   HREF=\"https://example.org/?a=1&amp;b=2#map=15\">map</A>"},
      {"a drive letter is no scheme: '#' in a local name is encoded",
       Doc("\\v ~@^-0~\\v0 n\\v ~@^-1~C:\\\\pics\\\\#1.htm~@^-2~\\v0 "), "<A   HREF=\"C:/pics/%231.htm\">n</A>"},
      {"control symbol keeps the text after it", Doc("hy\\-phen\\~ok"), "hyphenok"},
      {"face with a quote in a style",
       "{\\rtf1{\\fonttbl{\\f0\\fnil A\"B;}}\\pard\\f0 x\\par}", "<SPAN STYLE=\"font-family : A&quot;B; \">x</SPAN>"},
  };
  ExpectConversions(std::begin(cases), std::end(cases));
}

TEST(RtToHtml, PlainTextIsTheVisibleText) {
  struct Case {
    const char* name;
    std::string rtf;
    std::string text;
  };
  // Paragraphs and \line both give CRLF, and the closing empty paragraphs leave no line end. Link
  // markers vanish with their hidden runs while the link's text stays.
  const Case cases[] = {
      {"two paragraphs", Doc("first\\par second\\par\\par"), "first\r\nsecond"},
      {"line break", Doc("a\\line b"), "a\r\nb"},
      {"link keeps its visible text",
       Doc("see \\protect\\v ~@^-0~\\v0\\cf2\\ul this link\\cf1\\ulnone\\v ~@^-1~notes.htm~@^-2~\\protect0\\v0 ."),
       "see this link."},
      {"escapes", Doc("\\{\\\\\\'e9\\u8364?\\}"), "{\\\xC3\xA9\xE2\x82\xAC}"},
      {"destination group", "{\\rtf1{\\*\\generator Riched20;}\\pard Hi\\par}", "Hi"},
      {"only an empty paragraph", Doc(""), ""},
      {"empty", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(RtToHtml().GetPlainText(c.rtf), c.text) << c.name;
}

// Whatever the input, every operation ends, stays inside the text and gives
// pages valid UTF-8; the rewrite's growth is its change in length.
TEST(RtToHtml, SurvivesHostileInput) {
  const std::string example = Doc("See \\b bold\\b0  \\protect\\v ~@^-0~\\v0\\cf2\\ul a link\\cf1\\ulnone\\v "
                                  "~@^-1~x.htm~@^-2~\\protect0\\v0 \\'e9\\u8364?.");
  // Overflowing and negative numbers, cut tables and escapes, stray high bytes, an embedded zero,
  // a 60-letter control word and markers out of order.
  std::vector<std::string> inputs = {
      "", "\\", "{", "}", "}}}{{{", "\\'", "\\'4", "\\'zz x", "\\fs99999999999999999999 x",
      "\\cf-2147483648 x", "\\f2147483647 x", "{\\fonttbl{\\f0 Ari", "{\\fonttbl{\\f", "{\\colortbl\\red999;",
      "{\\colortbl ;\\red", "\\u-99999 \\uc2147483647 \\u65 x", "\\uc-5\\u65 x", "~@^-0~", "~@^-2~x~@^-2~",
      "{\\*", "{\\*\\generator x", std::string("\\pard\0\\b x", 10), std::string(60, 'a').insert(0, "\\"),
      "\xFF\xFE\x80\\\x81{\\'\xC3", "{\\fonttbl{\\f0{\\*\\panose 0}Arial;}{\\f1 B;}}\\f1 x",
      "{\\fonttbl\\f0 Arial;\\f1 Times;}\\pard x", "{\\colortbl ;{\\red1;}}\\pard x",
      "{\\fonttbl{\\f0 Arial}}x", "\\v ~@^-0~\\v0", "~@^-0~\\v0 \\v0 \\v",
  };
  // cut runs up to example.size() inclusive, so both the empty prefix and the whole text are
  // tried.
  for (std::size_t cut = 0; cut <= example.size(); ++cut) inputs.push_back(example.substr(0, cut));
  RtTextStyle bold = kArial10;
  bold.bold = bold.italic = bold.underline = true;
  for (const std::string& input : inputs) {
    const RtToHtml converter;
    EXPECT_TRUE(IsValidUtf8(converter.Convert(input, kArial10))) << input;
    EXPECT_TRUE(IsValidUtf8(converter.GetPlainText(input))) << input;
    std::string rewritten = input;
    const std::ptrdiff_t growth = converter.ApplyTextAttributes(rewritten, bold);
    EXPECT_EQ(growth, static_cast<std::ptrdiff_t>(rewritten.size()) - static_cast<std::ptrdiff_t>(input.size()))
        << input;
    // The rewrite's output goes back through Convert, so the rewrite must not turn broken input
    // into something the converter mishandles.
    EXPECT_TRUE(IsValidUtf8(converter.Convert(rewritten, bold))) << rewritten;
  }
}

}  // namespace
}  // namespace glx
