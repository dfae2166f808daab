#pragma once
// The properties dialog's sheets of plain project properties and the border
// sheet: each builder makes its sheet's controls with their given names; the
// tables say which property or block field each control edits.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "dialogs/properties/SheetBinder.h"
#include "model/project/properties/Background.h"
#include "model/project/properties/DivData.h"

class QWidget;

namespace glx {

QWidget* BuildFoldersSheet();
QWidget* BuildPageSheet();
QWidget* BuildStyleSheet();
QWidget* BuildHostLinkSheet();
QWidget* BuildHitCountSheet();
QWidget* BuildMiscellanySheet();
QWidget* BuildBorderSheet();
QWidget* BuildFontSheet();
QWidget* BuildBackgroundSheet();
QWidget* BuildThumbnailSheet();
QWidget* BuildImageSheet();
QWidget* BuildOriginalImageSheet();
QWidget* BuildFolderPageSheet();
QWidget* BuildTextAreaSheet();
QWidget* BuildContactSheetSheet();
QWidget* BuildSlideShowSheet();

// The control names of the banner's or the footer's two sheets: the text
// with its switch, editor and format bar, and the layout.
struct PageTextNames {
  const char* Sheet;
  const char* Caption;
  const char* Group;
  const char* Include;
  const char* IncludeCaption;
  const char* BarPanel;
  const char* Bar;
  const char* Panel;
  const char* Editor;
  const char* LayoutSheet;
  const char* LayoutGroup;
  const char* Align;
  const char* WidthLabel;
  const char* Width;
  const char* AutoWidth;
  const char* HeightLabel;
  const char* Height;
  const char* AutoHeight;
};
inline constexpr PageTextNames kBannerNames{
    "tabBanner",       "Banner",          "gbTitle",          "ckbBanner",       "Include banner",
    "pnlTitleToolbar", "tbBanner",        "pnlRteTitle",      "rteTitle",        "tabBannerLayout",
    "gbxBannerLayout", "rbgBannerAlign",  "lblBannerWidth",   "ebxBannerWidth",  "ckbAutoBannerWidth",
    "lblBannerHeight", "ebxBannerHeight", "ckbAutoBannerHeight"};
inline constexpr PageTextNames kFooterNames{
    "tabFooter",       "Footer",          "gbFooter",         "ckbFooter",       "Include footer",
    "pnlFooterToolbar", "tbFooter",       "pnlRteFooter",     "rteFooter",       "tabFooterLayout",
    "gbxFooterLayout", "rbgFooterAlign",  "lblFooterWidth",   "ebxFooterWidth",  "ckbFooterAutoWidth",
    "lblFooterHeight", "ebxFooterHeight", "ckbFooterAutoHeight"};
QWidget* BuildPageTextSheet(const PageTextNames& names);
QWidget* BuildPageTextLayoutSheet(const PageTextNames& names);
QWidget* BuildSlideShowNavSheet();

// The id of the "float left" image placement button; "float right" follows.
constexpr int kFloatLeftButton = 4;

// The colour (0x00BBGGRR) of an HTML colour text: six hexadecimal digits,
// the first of seven characters dropped; none for any other text.
std::optional<uint32_t> ColourOfHtmlText(std::string_view text);
// "#rrggbb" of a colour, red first.
std::string HtmlTextOfColour(uint32_t colour);

// A font sample: the painted picture (clicked like its button), the "..."
// button and the description under the picture.
constexpr int kFontSampleWidth = 381;
constexpr int kFontSampleHeight = 90;
QWidget* FontPanel(const char* panel, const char* picture, const char* label, const char* button);

// Every project property the sheets above edit.
std::span<const ProjectField> PlainSheetFields();
// The project's sizes the sheets above edit one side at a time.
std::span<const BlockField<CProject>> SizeFields();
// The text-area sheet's size over the text area of the chosen placement.
std::span<const BlockField<t_TextArea>> TextAreaFields();
// The border sheet over one layout block; the block's position and size and
// its padding's alignment are not shown and keep their values.
std::span<const BlockField<TDivData>> BorderFields();
// The background sheet over one background; taking an image file also
// takes its average colour (0 when it cannot be read).
std::span<const BlockField<t_Background, FieldValue>> BackgroundFields();

}  // namespace glx
