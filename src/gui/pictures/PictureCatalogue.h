#pragma once
// Every picture of the program's resources: the build draws each of them
// (tools/pictures) and the program looks them up by the same names. Bitmaps,
// cursors and JPEG pictures keep the resource numbers the program uses;
// glyphs go by the control or image-list slot that shows them.

#include <array>
#include <string_view>

namespace glx::picture {

// Bitmaps.
constexpr int kSplash = 101;
constexpr int kRotatedCounterClockwise = 102;
constexpr int kRotatedClockwise = 103;
constexpr int kRotatedHalf = 104;
constexpr int kCropped = 105;
constexpr int kExcluded = 106;
constexpr int kFloatButton = 107;
// The thumbnail of an image that could not be read.
constexpr int kUnreadableImage = 120;
inline constexpr std::array kBitmaps{kSplash,     kRotatedCounterClockwise, kRotatedClockwise, kRotatedHalf,
                              kCropped,    kExcluded,                kFloatButton,      kUnreadableImage};

// Cursors and the point of each that hits.
struct CursorSpot {
  int id;
  int x;
  int y;
};
constexpr int kGrabCursor = 175;
constexpr int kCropCursor = 176;
inline constexpr std::array kCursors{CursorSpot{kGrabCursor, 16, 16}, CursorSpot{kCropCursor, 15, 15}};
constexpr int kCursorSize = 32;

// JPEG pictures.
constexpr int kPictureWindowJpeg = 200;
constexpr int kAboutJpeg = 201;
inline constexpr std::array kJpegs{kPictureWindowJpeg, kAboutJpeg};

// Glyphs of the main tool bar, by the name of their button.
inline constexpr std::array<std::string_view, 15> kToolBarGlyphs{
    "tbbNewProject", "tbbOpen",        "tbbSave",    "tbbProperties", "tbbBuildAll",
    "tbbHtml",       "tbbSpell",       "tbbAddImage", "tbbRemoveImage", "tbbExclude",
    "tbbCrop",       "tbbSection",     "tbbUpload",  "tbbPreview",    "tbbHelp"};
constexpr int kToolBarGlyphSize = 20;

// The folder tree's image list (ImageListTv): 0 folder, 1 open folder,
// 3 rotated, 6 highlighted image, 7 image, 8 cropped, 9 excluded, 10 manual
// order, 11 section, 12 highlighted section.
inline constexpr std::array kTreeIcons{0, 1, 3, 6, 7, 8, 9, 10, 11, 12};
constexpr int kTreeIconSize = 16;

// The rich-text tool bar's images (RteToolbarImg): 0 undo, 1 bold, 2 italic,
// 3 underline, 4 text colour, 5 default attributes, 6 spelling, 7 link,
// 8 remove link.
constexpr int kRichTextGlyphCount = 9;
constexpr int kRichTextGlyphSize = 16;

}  // namespace glx::picture
