/*
 * Checks that WriteRtf and ReadRtf round-trip RtDocuments and that RtToHtml treats written RTF as
 * it treats the stored form older editors wrote. The first test reads each stored caption into the
 * expected document and writes it back. It then compares Convert, GetPlainText and the thumbnail
 * rewrite-then-convert of the written and stored texts, and counts links. The second writes
 * documents only the editor makes and checks 7-bit output, an equal read-back and, where given,
 * the HTML. The third shows that bytes which are not UTF-8 are written as code page escapes.
 */
#include "model/richtext/RtToHtml.h"
#include "model/richtext/RtfReader.h"
#include "model/richtext/RtfWriter.h"

#include "RtDocumentFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace glx {
namespace {

const RtTextStyle kArial10{"Arial", 10, 0x000000, false, false, false};
const RtTextStyle kThumbnail{"Verdana", 8, 0x000080, true, false, false};

// The low byte is red: the stored \cf3, \red255\green0\blue0, reads as this value and converts to
// #FF0000.
constexpr uint32_t kRed = 0x0000FF;

// A body in the frame the caption editor of older versions wrote.
std::string Stored(std::string_view body, int spaceAfter = 0) {
  // Unlike Doc in the converter tests, the frame adds no \par, so each body supplies its own
  // paragraph marks.
  return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\froman Times New Roman;}}"
         "{\\colortbl ;\\red0\\green0\\blue0;\\red0\\green0\\blue255;\\red255\\green0\\blue0;}"
         "\\pard\\sa" + std::to_string(spaceAfter) + "\\cf1\\f0\\fs20 " + std::string(body) + "}";
}

// A stored link: the protected run the editor inserted, with its link look.
std::string StoredLink(std::string_view text, std::string_view target) {
  return "\\protect\\v ~@^-0~\\v0\\cf2\\ul " + std::string(text) + "\\cf1\\ulnone\\v ~@^-1~" + std::string(target) +
         "~@^-2~\\protect0\\v0 ";
}

bool IsSevenBit(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::size_t CountOf(std::string_view text, std::string_view part) {
  std::size_t count = 0;
  // The search resumes one past each match's start, so overlapping matches count: "aaa" holds "aa"
  // twice.
  for (std::size_t pos = text.find(part); pos != std::string_view::npos; pos = text.find(part, pos + 1)) ++count;
  return count;
}

// The rewrite imposes kThumbnail, and Convert then uses the same style, so the written and stored
// forms must also agree after a rewrite.
std::string RewrittenHtml(std::string rtf) {
  const RtToHtml converter;
  converter.ApplyTextAttributes(rtf, kThumbnail);
  return converter.Convert(rtf, kThumbnail);
}

// The written form gives the document back, and the page converter reads
// it as it reads the stored form of the same caption.
struct StoredCase {
  const char* name;
  std::string stored;
  RtDocument document;
  // Expected number of <A elements, and of those with the link look.
  std::size_t links = 0;
};

TEST(RtfRoundTrip, WritesWhatReadsBackAndConvertsAsTheStoredForm) {
  // Runs split wherever formatting changes, and a link's run carries the link look through Linked.
  // A link across \par becomes one run per paragraph sharing id 1, while two links a \par apart
  // get ids 1 and 2 despite the same target. Spacing from the frame's \sa carries over until
  // \pard\sa0 resets it.
  const StoredCase cases[] = {
      {"formats and a link",
       Stored("See \\b bold\\b0  and \\cf3 red\\cf1  text, \\fs28 big\\fs20  and " + StoredLink("this link", "notes.htm") +
              ".\\par"),
       {{Paragraph({{"See ", Plain()},
                    {"bold", Bold()},
                    {" and ", Plain()},
                    {"red", Coloured(kRed)},
                    {" text, ", Plain()},
                    {"big", Sized(28)},
                    {" and ", Plain()},
                    {"this link", Linked(1, "notes.htm")},
                    {".", Plain()}})}},
       1},
      {"italic, underline and a second face",
       Stored("\\i slanted\\i0  \\ul under\\ulnone  \\f1 serif\\f0\\par"),
       {{Paragraph({{"slanted", Italic()}, {" ", Plain()}, {"under", Underlined()}, {" ", Plain()},
                    {"serif", Face("Times New Roman")}})}}},
      {"code page 1252", Stored("caf\\'e9 \\'80 \\'93q\\'94\\par"),
       {{Paragraph({{"caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x9Cq\xE2\x80\x9D", Plain()}})}}},
      {"outside code page 1252", Stored("\\u946?eta \\u-10179?\\u-8704?\\par"),
       {{Paragraph({{"\xCE\xB2" "eta \xF0\x9F\x98\x80", Plain()}})}}},
      {"paragraphs and their spacing", Stored("first\\par second\\par\\pard\\sa0 third\\par", 300),
       {{Paragraph({{"first", Plain()}}, 300), Paragraph({{"second", Plain()}}, 300),
         Paragraph({{"third", Plain()}}, 0)}}},
      {"line break, tab and an empty paragraph", Stored("a\\line b\\tab c\\par\\par"),
       {{Paragraph({{"a\xE2\x80\xA8" "b\tc", Plain()}}), Paragraph({})}}},
      {"escapes and a tilde", Stored("\\\\ \\{x\\} ~home\\par"), {{Paragraph({{"\\ {x} ~home", Plain()}})}}},
      {"hidden and protected text", Stored("a\\v secret\\v0  \\protect b\\protect0\\par"),
       {{Paragraph({{"a", Plain()},
                    {"secret", [] { RtCharFormat f = Plain(); f.hidden = true; return f; }()},
                    {" ", Plain()},
                    {"b", [] { RtCharFormat f = Plain(); f.protect = true; return f; }()}})}}},
      {"a link across a paragraph break", Stored("see " + StoredLink("first\\par second", "x.htm") + " end\\par"),
       {{Paragraph({{"see ", Plain()}, {"first", Linked(1, "x.htm")}}),
         Paragraph({{"second", Linked(1, "x.htm")}, {" end", Plain()}})}},
       1},
      {"two links a paragraph break apart",
       Stored("one " + StoredLink("a", "x.htm") + "\\par" + StoredLink("b", "x.htm") + " two\\par"),
       {{Paragraph({{"one ", Plain()}, {"a", Linked(1, "x.htm")}}),
         Paragraph({{"b", Linked(2, "x.htm")}, {" two", Plain()}})}},
       2},
      {"a target with blanks, backslashes and a tilde",
       Stored("go " + StoredLink("home", "~me\\\\my photos\\\\index.htm") + ".\\par"),
       {{Paragraph({{"go ", Plain()}, {"home", Linked(1, "~me\\my photos\\index.htm")}, {".", Plain()}})}},
       1},
  };
  const RtToHtml converter;
  for (const StoredCase& c : cases) {
    SCOPED_TRACE(c.name);
    RtDocument read;
    ASSERT_EQ(ReadRtf(c.stored, read), RtfReadError::None);
    EXPECT_EQ(read, c.document);

    const std::string written = WriteRtf(c.document);
    EXPECT_TRUE(IsSevenBit(written)) << written;
    RtDocument back;
    ASSERT_EQ(ReadRtf(written, back), RtfReadError::None);
    EXPECT_EQ(back, c.document) << written;

    const std::string html = converter.Convert(written, kArial10);
    // The written bytes may differ from the stored ones; they only need to convert to the same
    // HTML.
    EXPECT_EQ(html, converter.Convert(c.stored, kArial10)) << written;
    EXPECT_EQ(CountOf(html, "<A "), c.links) << html;
    EXPECT_EQ(CountOf(html, "<A STYLE=\"text-decoration : underline; color : #0000FF; \""), c.links) << html;
    EXPECT_EQ(converter.GetPlainText(written), converter.GetPlainText(c.stored));
    EXPECT_EQ(RewrittenHtml(written), RewrittenHtml(c.stored)) << written;
  }
}

// Documents the editor can make that no stored example shows.
TEST(RtfRoundTrip, WritesEditorDocumentsThatReadBack) {
  RtCharFormat boldLink = Linked(1, "b.htm");
  // A bold link must add font-weight bold to the link look inside the A element.
  boldLink.bold = true;
  RtCharFormat hidden = Plain();
  hidden.hidden = true;
  RtCharFormat automatic = Plain();
  automatic.colour.reset();
  struct Case {
    const char* name;
    RtDocument document;
    std::optional<std::string> html;
  };
  // Where html is nullopt, only the write-and-read round trip is checked. Runs of one link around
  // an empty paragraph convert as a single A spanning both <P>, and a link with an empty target
  // drops its text. Marker text, whether typed or hidden, never becomes a link.
  const Case cases[] = {
      {"empty", {}, ""},
      {"only empty paragraphs", {{Paragraph({}), Paragraph({}, 300)}}, ""},
      {"a link first, another right after it",
       {{Paragraph({{"one", Linked(1, "a.htm")}, {"two", Linked(2, "b.htm")}, {" end", Plain()}})}},
       std::nullopt},
      {"a bold link", {{Paragraph({{"x ", Plain()}, {"bold link", boldLink}})}},
       "x <A STYLE=\"text-decoration : underline; font-weight : bold; color : #0000FF; \"  HREF=\"b.htm\">bold "
       "link</A>"},
      {"a link across an empty paragraph",
       {{Paragraph({{"x ", Plain()}, {"a", Linked(1, "t")}}), Paragraph({}), Paragraph({{"b", Linked(1, "t")}})}},
       "x <A STYLE=\"text-decoration : underline; color : #0000FF; \"  HREF=\"t\">a<P><P>b</A>"},
      {"a link with an empty target", {{Paragraph({{"x ", Plain()}, {"t", Linked(1, "")}})}}, "x "},
      {"marker text typed as text", {{Paragraph({{"a ~@^-0~ b ~@^-2~", Plain()}})}}, "a ~@^-0~ b ~@^-2~"},
      {"hidden text spelling the markers",
       {{Paragraph({{"a", Plain()}, {"~@^-0~x~@^-1~y~@^-2~", hidden}, {"b", Plain()}})}}, "ab"},
      {"a target with marker text and a line break",
       {{Paragraph({{"x ", Plain()}, {"t", Linked(1, "a~@^-2~b\xE2\x80\xA8" "c")}})}},
       std::nullopt},
      {"faces that need escapes",
       {{Paragraph({{"a", Face(" (Default Font)")}, {"b", Face("A;B{\\}~")}, {"c", Face("Caf\xC3\xA9 \xCE\xB2")},
                    {"d", Face("")}})}},
       std::nullopt},
      {"colour back to automatic", {{Paragraph({{"red", Coloured(kRed)}, {"auto", automatic}})}},
       "<SPAN STYLE=\"color : #FF0000; \">redauto</SPAN>"},
      {"characters at the edges of the escapes",
       {{Paragraph({{std::string("\x7F\xC2\x80\xC2\x81\xC2\xA0\xC3\xBF\xEF\xBF\xBD\xF4\x8F\xBF\xBF"), Plain()}})}},
       std::nullopt},
      {"extreme sizes and spacing", {{Paragraph({{"big", Sized(2147483647)}}, -2147483647 - 1)}}, std::nullopt},
  };
  const RtToHtml converter;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string written = WriteRtf(c.document);
    EXPECT_TRUE(IsSevenBit(written)) << written;
    RtDocument back;
    ASSERT_EQ(ReadRtf(written, back), RtfReadError::None);
    EXPECT_EQ(back, c.document) << written;
    if (c.html) {
      EXPECT_EQ(converter.Convert(written, kArial10), *c.html);
    }
  }
}

// Text that is not UTF-8 comes from older texts in code page 1252.
TEST(RtfRoundTrip, WritesStrayBytesAsCodePageCharacters) {
  // "\xE9" and "\x80" alone are not valid UTF-8. Each is written as a \' hex escape of itself and
  // reads back as its code page 1252 character in UTF-8.
  const RtDocument document{{Paragraph({{"caf\xE9 \x80", Plain()}})}};
  const std::string written = WriteRtf(document);
  EXPECT_NE(written.find("caf\\'e9 \\'80\\par"), std::string::npos) << written;
  RtDocument back;
  ASSERT_EQ(ReadRtf(written, back), RtfReadError::None);
  EXPECT_EQ(VisibleText(back), "caf\xC3\xA9 \xE2\x82\xAC|");
}

}  // namespace
}  // namespace glx
