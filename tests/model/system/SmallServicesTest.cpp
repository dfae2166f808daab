/*
 * Covers small services: the version text and its parts, the font name and size lists, screen
 * measures and centring, and the caret and enabling of controls. FakeFaces supplies a fixed list
 * of font faces and FakeControl a small tree of controls, so each result can be compared exactly.
 */
#include <gtest/gtest.h>

#include "model/system/Version.h"
#include "model/system/desktop/Controls.h"
#include "model/system/desktop/Fonts.h"
#include "model/system/desktop/Screen.h"

namespace glx {
namespace {

TEST(Version, TextLeavesOutTheRelease) {
  // The version text leaves out the release part, which SplitVersion reports as 0.
  EXPECT_EQ(GetVersionText(), "3.5.141");
  std::string major, minor, release, build;
  SplitVersion(major, minor, release, build);
  EXPECT_EQ(major + "|" + minor + "|" + release + "|" + build, "3|5|0|141");
  // Given a two-part version, the parts fill release and build, and major and minor are left
  // empty.
  SplitVersion(major, minor, release, build, "7.2");
  EXPECT_EQ(major + "|" + minor + "|" + release + "|" + build, "||7|2");
}

class FakeFaces : public IFontFaceSource {
 public:
  FakeFaces() { SetFontFaceSource(this); }
  ~FakeFaces() override { SetFontFaceSource(nullptr); }
  std::vector<FontFace> Faces() override {
    return {{"Liberation Serif", true}, {"Fixed", false}, {std::string(70, 'x'), true}, {"Arial", true}};
  }
};

TEST(Fonts, NameListHoldsTheDefaultThenTrueTypeFacesInOrder) {
  std::vector<std::string> list{"kept"};
  FillFontNameList(list);
  // Without a face source the list is appended to rather than cleared, and it gains only the
  // default entry.
  EXPECT_EQ(list, (std::vector<std::string>{"kept", " (Default Font)"}));  // no source yet

  FakeFaces faces;
  list.clear();
  FillFontNameList(list);
  // The face marked false is left out and the 70-character name is cut to 64; the remaining faces
  // follow the default in the source's order.
  EXPECT_EQ(list, (std::vector<std::string>{" (Default Font)", "Liberation Serif", std::string(64, 'x'),
                                            "Arial"}));
}

TEST(Fonts, SizeList) {
  std::vector<std::string> list;
  FillFontSizeList(list);
  EXPECT_EQ(list, (std::vector<std::string>{"8pt", "9pt", "10pt", "11pt", "12pt", "14pt", "16pt", "18pt",
                                            "20pt", "22pt", "24pt", "26pt", "28pt", "36pt", "48pt",
                                            "72pt"}));
}

TEST(Screen, TwipsAndCentring) {
  EXPECT_EQ(GetTwipsPerPixel(), 15);
  // Both results match 1440 twips per inch divided by the pixels per inch: 1440 / 120 = 12, and 15
  // corresponds to 96.
  EXPECT_EQ(TwipsPerPixel(120), 12);
  SetScreenSize({1280, 1024});
  int32_t left = 0, top = 0;
  // Left is (1280 - 301) / 2 = 489.5, cut to 489. Top is (1024 - 2000) / 2 = -488, so a window
  // taller than the screen starts above it.
  CenterOnScreen(301, 2000, left, top);
  EXPECT_EQ(left, 489);
  EXPECT_EQ(top, -488);  // truncated toward zero
}


class FakeControl : public IControl {
 public:
  FakeControl(bool line_edit, bool container, std::vector<IControl*> children = {})
      : line_edit_(line_edit), container_(container), children_(std::move(children)) {}
  bool IsLineEdit() const override { return line_edit_; }
  size_t TextLength() const override { return 5; }
  void SetSelectionStart(size_t position) override { selection = static_cast<int>(position); }
  void SetEnabled(bool on) override { enabled = on; }
  bool IsContainer() const override { return container_; }
  std::vector<IControl*> Children() const override { return children_; }
  int selection = -1;
  bool enabled = true;

 private:
  bool line_edit_;
  bool container_;
  std::vector<IControl*> children_;
};

TEST(Controls, CaretAndEnabling) {
  FakeControl edit(true, false);
  FakeControl memo(false, false);
  // Only the line edit gets its caret moved, to TextLength (5 here); the other control keeps -1.
  MoveCaretToEnd(edit);
  MoveCaretToEnd(memo);
  EXPECT_EQ(edit.selection, 5);
  EXPECT_EQ(memo.selection, -1);

  FakeControl deep(false, false);
  FakeControl inner(false, true, {&deep});
  FakeControl top(false, true, {&edit, &inner});
  // Disabling reaches every level: the top, its direct children, and a child inside a nested
  // container.
  EnableControls(top, false);
  EXPECT_FALSE(top.enabled);
  EXPECT_FALSE(edit.enabled);
  EXPECT_FALSE(inner.enabled);
  EXPECT_FALSE(deep.enabled);
}

}  // namespace
}  // namespace glx
