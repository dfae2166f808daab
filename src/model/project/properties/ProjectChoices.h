#pragma once
// The choices a project's properties offer, by name. The numbers are the
// ones the project file stores; only the property table (ProjectProperties)
// converts between a choice and its number. A file may hold a number no
// name stands for: such a value stays as read, and code that chooses by it
// treats it as none of the named cases.

#include <cstdint>

namespace glx {

// ImageSource: which images a build takes from a folder.
enum class ImageSourceKind : int8_t {
  SelectedImages = 0,  // the flagged images the project lists
  WholeFolder = 1,     // every image file the folder holds
};

// HtmlExtension: the extension of generated pages.
enum class PageExtension : int8_t { Htm = 0, Html = 1 };

// ExhibitType.
enum class ExhibitKind : int8_t {
  NavBarLeft = 0,
  NavBarTop = 1,
  NavBarRight = 2,
  NavBarBottom = 3,
  ContactSheet = 4,
  SlideShow = 5,
};

// ThumbnailListStyle: how a navigation page lists the images.
enum class ThumbnailListKind : int8_t { Thumbnails = 0, TextList = 1, SlideShow = 2 };

// BannerAlign, FooterAlign.
enum class BlockAlign : int8_t { Left = 0, Centre = 1, Right = 2 };

// ThumbnailRestraint: which sides the thumbnail size limits.
enum class ThumbnailRestraintKind : int8_t { BothSides = 0, Width = 1, Height = 2 };

// ThumbnailCaption.
enum class ThumbnailCaptionKind : int8_t {
  FileName = 0,
  FileNameWithExtension = 1,
  UserCaption = 2,
  None = 3,
};

// ImagePosition (the image relative to its text) and ContactPrologPosition
// (the prolog text relative to the sheet).
enum class Placement : int8_t { Above = 0, Right = 1, Below = 2, Left = 3 };

// ImageFloat: any value but None overrides ImagePosition.
enum class ImageFloatKind : int8_t { None = 0, Left = 1, Right = 2 };

// FolderPageCaption: the caption of a folder entry.
enum class FolderCaptionKind : int8_t { FolderName = 0, UserCaption = 1, None = 2 };

// SlideControlStyle: the control bar's labels.
enum class SlideControlLabels : int32_t { Words = 0, Symbols = 1, Webdings = 2 };

// SlideControlPosition: the control bar relative to the slide.
enum class SlideControlPlace : int32_t { Above = 0, Below = 1, Left = 2, Right = 3 };

}  // namespace glx
