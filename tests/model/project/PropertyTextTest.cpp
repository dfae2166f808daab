/*
 * Checks SetPropertyByName, which sets one CProject property from its name and a text value and
 * returns std::nullopt when it succeeds or an error message when it does not. Plain properties
 * read a whole number, a boolean, a "width,height" pair or a colour. Fonts, backgrounds, text
 * areas and layouts read semicolon-separated parts in any order, and the text replaces the whole
 * compound value. A refused name or value returns a message saying what the property takes, and
 * the project is left as it was.
 */
#include "model/project/properties/PropertyText.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "model/project/Project.h"

namespace glx {
namespace {

TEST(PropertyTextTest, SetsPropertiesByTheirNames) {
  CProject project;
  const std::pair<const char*, const char*> settings[] = {
      {"PageTitle", "Summer Walk"}, {"ThumbnailSize", "150"}, {"ExhibitType", "4"},
      {"Recurse", "true"},          {"ForceLowerCase", "0"},  {"ContactPrologSize", "300,-1"},
      {"ContactSheetColumns", "0"},  // repaired as when read from a file
      {"SelectedBorderColour", "#1F5A96"}, {"SlideInactiveColour", "6579300"},
  };
  // Each setting is sent on its own. Streaming the name makes a failure say which setting was
  // refused.
  for (const auto& [name, value] : settings) EXPECT_EQ(SetPropertyByName(project, name, value), std::nullopt) << name;
  EXPECT_EQ(project.PageTitle, "Summer Walk");
  EXPECT_EQ(project.ThumbnailSize, 150);
  // ExhibitType takes the kind's number, so "4" is read as ContactSheet.
  EXPECT_EQ(project.ExhibitType, ExhibitKind::ContactSheet);
  EXPECT_TRUE(project.Recurse);
  // "0" is read as false. The accepted words are true, false, 1 and 0.
  EXPECT_FALSE(project.ForceLowerCase);
  // One "width,height" text fills two fields, and -1 is kept as given.
  EXPECT_EQ(project.ContactPrologWidth, 300);
  EXPECT_EQ(project.ContactPrologHeight, -1);
  // A column count of 0 is not kept. The same repair a file read makes turns it into 4.
  EXPECT_EQ(project.ContactSheetColumns, 4);
  // A #RRGGBB text is stored with its bytes reversed, so #1F5A96 becomes 0x965A1F.
  EXPECT_EQ(project.SelectedBorderColour, 0x965A1F);  // stored blue first
  // A whole number is stored as it is: 6579300 is 100 * 65536 + 100 * 256 + 100, which is
  // 0x646464.
  EXPECT_EQ(project.SlideInactiveColour, 0x646464);
}

// Parts may come in any order, with spaces around them, a trailing semicolon and lower-case hex
// digits. Each part that is given is set, and every part that is not takes the default font's
// value.
TEST(PropertyTextTest, FontsAreReadFromTheirParts) {
  CHtmlFont link;
  link.SetFace("Times New Roman");
  link.SetSize("10.5pt");
  link.Colour = 0x794E1F;  // #1F4E79, stored blue first
  link.VisitedColour = 0x9E4F6B;
  link.ActiveColour = 0x2C36B3;
  link.HoverColour = 0xABCDEF;
  link.Bold = link.Underline = true;
  CHtmlFont plain;  // unnamed parts keep the default font's face and size
  plain.Italic = true;
  const struct {
    const char* text;
    CHtmlFont font;
  } cases[] = {
      {"face Times New Roman; size 10.5pt; colour #1F4E79; visited #6b4f9e; active #B3362C; "
       "hover #EFCDAB; bold; underline",
       link},
      {"  underline ;bold;hover #EFCDAB;active #B3362C ;visited #6B4F9E; colour #1F4E79;"
       "size 10.5pt;face Times New Roman;",
       link},
      {"italic", plain},
      {"", CHtmlFont()},
  };
  for (const auto& c : cases) {
    CProject project;
    project.LinkFont.Bold = true;  // a text gives the whole font
    EXPECT_EQ(SetPropertyByName(project, "LinkFont", c.text), std::nullopt) << c.text;
    // The empty text therefore clears the preset Bold and gives a plain CHtmlFont().
    EXPECT_EQ(project.LinkFont, c.font) << c.text;
  }
}

// The colour is stored blue first, as with fonts. "container" sets UseContainer, and leaving it
// out clears the flag, so "colour #F4F2EE" gives false.
TEST(PropertyTextTest, BackgroundsAreReadFromTheirParts) {
  const struct {
    const char* text;
    uint32_t colour;
    bool container;
  } cases[] = {
      {"colour #F4F2EE", 0xEEF2F4, false},
      {"container", 0, true},
      {"container; colour #000001", 0x010000, true},
  };
  for (const auto& c : cases) {
    CProject project;
    EXPECT_EQ(SetPropertyByName(project, "BannerBackground", c.text), std::nullopt) << c.text;
    EXPECT_EQ(project.BannerBackground.Colour, c.colour) << c.text;
    EXPECT_EQ(project.BannerBackground.UseContainer, c.container) << c.text;
  }
}

// A dimension given as "auto" sets its flag and leaves its number 0. The braces list Width,
// Height, the width flag and then the height flag, so "height auto" gives {200, 0, false, true}.
TEST(PropertyTextTest, TextAreasAreReadFromTheirParts) {
  const struct {
    const char* text;
    t_TextArea area;
  } cases[] = {
      {"width auto; height 60", {0, 60, true, false}},
      {"height auto;width 200", {200, 0, false, true}},
      {"", {}},
  };
  for (const auto& c : cases) {
    CProject project;
    project.VerticalTextArea = {1, 1, true, true};  // a text gives the whole area
    EXPECT_EQ(SetPropertyByName(project, "VerticalTextArea", c.text), std::nullopt) << c.text;
    EXPECT_EQ(project.VerticalTextArea, c.area) << c.text;
  }
}

// Margin and padding texts give top, right, bottom, left, so "padding 10 8 6 12" matches the {12,
// 10, 8, 6} set below. "border W STYLE #RRGGBB" gives all four sides width W, the style's index
// (dashed is 8) and the colour blue first.
TEST(PropertyTextTest, LayoutsAreReadFromTheirParts) {
  TDivData card;
  card.Margin.Top = 24;
  card.Margin.Bottom = 20;
  card.Padding = {12, 10, 8, 6};  // left, top, right, bottom
  card.Border.Left = card.Border.Top = card.Border.Right = card.Border.Bottom = 2;
  card.Border.Style = 8;
  card.Border.Colour = 0xCAD4D9;
  TDivData margin;
  // Only the fourth margin number, the left side, is non-zero in "margin 0 0 0 5".
  margin.Margin.Left = 5;
  const struct {
    const char* text;
    TDivData layout;
  } cases[] = {
      {"margin 24 0 20 0; padding 10 8 6 12; border 2 dashed #D9D4CA", card},
      {" border 2 dashed #D9D4CA ;padding 10  8 6 12;margin 24 0 20 0", card},
      {"margin 0 0 0 5", margin},
      {"", {}},
  };
  for (const auto& c : cases) {
    CProject project;
    project.ExhibitDiv.Padding.Top = 3;  // a text gives the whole layout
    EXPECT_EQ(SetPropertyByName(project, "ExhibitDiv", c.text), std::nullopt) << c.text;
    EXPECT_EQ(project.ExhibitDiv, c.layout) << c.text;
  }
}

// Each refusal reads "cannot set NAME to "VALUE": " followed by what the property takes. The long
// descriptions are shared by every property of the same kind.
TEST(PropertyTextTest, RefusesUnknownNamesAndValuesThatDoNotFit) {
  const std::string font = "it takes a font as \"face NAME; size SIZE; colour #RRGGBB; visited #RRGGBB; "
                           "active #RRGGBB; hover #RRGGBB; bold; italic; underline\", each part optional";
  const std::string background =
      "it takes a background as \"colour #RRGGBB\", with \"; container\" to take the enclosing block's";
  const std::string layout =
      "it takes a layout as \"margin T R B L; padding T R B L; border WIDTH STYLE #RRGGBB\", each part optional";
  const std::string area = "it takes a text area as \"width N; height N\", either of them \"auto\"";
  struct Case {
    const char* name;
    const char* value;
    std::string error;
  };
  // Numbers outside the field are refused, not wrapped: 99999999999 for ThumbnailSize and 300 for
  // ExhibitType's -128 to 127. A font colour needs # and six hex digits. Sides and text-area sizes
  // refuse negatives, and each box needs exactly four numbers.
  const Case cases[] = {
      {"Recurse", "yes", "cannot set Recurse to \"yes\": it takes true, false, 1 or 0"},
      {"ThumbnailSize", "12px", "cannot set ThumbnailSize to \"12px\": it takes a whole number"},
      {"ThumbnailSize", "99999999999",
       "cannot set ThumbnailSize to \"99999999999\": it takes a whole number"},
      {"ExhibitType", "300",
       "cannot set ExhibitType to \"300\": it takes a whole number from -128 to 127"},
      {"ContactPrologSize", "300",
       "cannot set ContactPrologSize to \"300\": it takes two whole numbers as width,height"},
      {"BannerFont", "Arial", "cannot set BannerFont to \"Arial\": " + font},
      {"BannerFont", "face", "cannot set BannerFont to \"face\": " + font},
      {"BannerFont", "bold 1", "cannot set BannerFont to \"bold 1\": " + font},
      {"BannerFont", "colour #12345", "cannot set BannerFont to \"colour #12345\": " + font},
      {"BannerFont", "colour 123456", "cannot set BannerFont to \"colour 123456\": " + font},
      {"BannerFont", "hover #12345G", "cannot set BannerFont to \"hover #12345G\": " + font},
      {"PageBackground", "colour #-12345", "cannot set PageBackground to \"colour #-12345\": " + background},
      {"PageBackground", "bold", "cannot set PageBackground to \"bold\": " + background},
      {"SideTextArea", "width -1", "cannot set SideTextArea to \"width -1\": " + area},
      {"SideTextArea", "width", "cannot set SideTextArea to \"width\": " + area},
      {"SideTextArea", "depth 3", "cannot set SideTextArea to \"depth 3\": " + area},
      {"SelectedBorderColour", "#12",
       "cannot set SelectedBorderColour to \"#12\": it takes a colour as #RRGGBB or a whole number"},
      {"ExhibitDiv", "margin 1 2 3", "cannot set ExhibitDiv to \"margin 1 2 3\": " + layout},
      {"ExhibitDiv", "padding 1 2 3 4 5", "cannot set ExhibitDiv to \"padding 1 2 3 4 5\": " + layout},
      {"ExhibitDiv", "margin 1 2 -3 4", "cannot set ExhibitDiv to \"margin 1 2 -3 4\": " + layout},
      {"ExhibitDiv", "border 1 wavy #000000", "cannot set ExhibitDiv to \"border 1 wavy #000000\": " + layout},
      {"ExhibitDiv", "border 1 solid", "cannot set ExhibitDiv to \"border 1 solid\": " + layout},
  };
  CProject project;
  // A single project takes every refused value, so the checks below can show that none of them
  // changed it.
  for (const Case& c : cases) EXPECT_EQ(SetPropertyByName(project, c.name, c.value), c.error);
  // An unknown name lists the names there are.
  for (const char* name : {"NoSuchThing", "pagetitle"}) {
    // Names match only with the same case, so "pagetitle" is unknown just like "NoSuchThing".
    const std::string error = SetPropertyByName(project, name, "1").value_or("");
    // The message starts with the name list, and its first entry is BannerText.
    EXPECT_EQ(error.rfind("unknown property " + std::string(name) + "; the properties are BannerText, ", 0), 0u)
        << error;
    EXPECT_NE(error.find(", PageTitle, "), std::string::npos);
    EXPECT_NE(error.find(", BannerFont, "), std::string::npos);
    EXPECT_NE(error.find(", ExhibitDiv, "), std::string::npos);
  }
  // A refused value changes nothing.
  EXPECT_EQ(project.ThumbnailSize, 100);
  EXPECT_FALSE(project.Recurse);
  EXPECT_EQ(project.BannerFont, CHtmlFont());
  EXPECT_EQ(project.PageBackground, t_Background());
  EXPECT_EQ(project.SideTextArea, t_TextArea());
  EXPECT_EQ(project.ExhibitDiv, TDivData());
  // 0xFFFF is the default that "#12" left in place.
  EXPECT_EQ(project.SelectedBorderColour, 0xFFFF);
}

}  // namespace
}  // namespace glx
