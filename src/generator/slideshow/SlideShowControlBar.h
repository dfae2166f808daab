#pragma once
// The control bar of a slide-show page: five cells (first, previous, pause
// or resume, next, last) that call the page script, and, when the project
// names a background audio file, a box with the audio player objects. The
// bar stands above, below, left or right of the slide (SlideControlPosition
// 0 to 3); its labels are plain words, symbol characters or Webdings glyphs
// (SlideControlStyle 0 to 2, anything else plain words), drawn and measured
// in SlideShowFont.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/project/properties/DivData.h"
#include "model/project/properties/HtmlFont.h"
#include "model/project/properties/ProjectChoices.h"
#include "model/project/text/PixelSize.h"

namespace glx {

class CProject;
class CNodeData;

// "gau~" + the file name and extension of SlideAudioFile: the name of the
// audio file's copy in the exhibit root.
std::string SlideAudioCopyName(const CProject& project);

// The link from a page depth folders below the exhibit root to that copy.
std::string SlideAudioLink(const CProject& project, int32_t depth);

// The MIME type of an audio file by its extension (any case); empty when
// the extension is not known.
std::string AudioMimeType(std::string_view fileName);

// The bar's margins: the top in pixels, the others as style-rule texts.
struct BarMargins {
  int32_t Top = 0;
  std::string Right;
  std::string Bottom;
  std::string Left;
};

class TSlideShowCtrlBar {
 public:
  explicit TSlideShowCtrlBar(CProject& project);
  TSlideShowCtrlBar(const TSlideShowCtrlBar&) = delete;
  TSlideShowCtrlBar& operator=(const TSlideShowCtrlBar&) = delete;

  std::string GetFirstLabel() const { return Label(0, false); }
  std::string GetPrevLabel() const { return Label(1, false); }
  std::string GetPauseLabel() const { return Label(2, false); }
  std::string GetResumeLabel() const { return Label(3, false); }
  std::string GetNextLabel() const { return Label(4, false); }
  std::string GetLastLabel() const { return Label(5, false); }

  // Sizes the cells from the labels and the audio box from the folder's
  // largest display image. The widest label is never lowered, so measuring
  // again gives the same sizes.
  void Measure(const CNodeData& folder);

  // (widest label, line height); withFrame adds the cell's paddings and
  // borders to the width.
  PixelSize GetCellSize(bool withFrame) const;
  int32_t GetFirstWidth(bool withFrame) const { return Framed(FirstWidth, withFrame); }
  int32_t GetPrevWidth(bool withFrame) const { return Framed(PrevWidth, withFrame); }
  int32_t GetPauseWidth(bool withFrame) const { return Framed(PauseResumeWidth, withFrame); }
  int32_t GetNextWidth(bool withFrame) const { return Framed(NextWidth, withFrame); }
  int32_t GetLastWidth(bool withFrame) const { return Framed(LastWidth, withFrame); }

  // The whole bar; also kept in BarSize.
  PixelSize GetBarSize(bool withMargins, bool withAudio);
  BarMargins GetBarMargins(PixelSize imageGroupSize);
  // The bar's markup; audioLink is where the page finds the audio copy.
  std::string GetMarkup(const CNodeData& folder, std::string_view audioLink);

  bool IsHorizontal() const { return Position == SlideControlPlace::Above || Position == SlideControlPlace::Below; }
  bool IsVertical() const { return Position == SlideControlPlace::Left || Position == SlideControlPlace::Right; }

  static constexpr int32_t MaxAudioWidth = 180;
  static constexpr int32_t VerticalAudioWidth = 50;
  static constexpr int32_t AudioMinHeight = 16;
  static constexpr int32_t CellPadding = 4;   // left and right, inside a cell
  static constexpr int32_t CellVPadding = 2;  // top and bottom, inside a cell
  static constexpr int32_t CellBorder = 1;
  static constexpr int32_t CellMargin = 2;

  std::vector<std::string> ExplicitLabels;
  std::vector<std::string> SymbolLabels;
  std::vector<std::string> SymbolMeasureLabels;
  std::vector<std::string> WebdingsLabels;
  CHtmlFont Font;
  int32_t MaxLabelWidth = 0;
  int32_t LineHeight = 0;
  PixelSize AudioSize;
  bool HasAudio = false;
  PixelSize BarSize;
  int32_t FirstWidth = 0;
  int32_t PrevWidth = 0;
  int32_t PauseWidth = 0;
  int32_t ResumeWidth = 0;
  int32_t NextWidth = 0;
  int32_t LastWidth = 0;
  int32_t PauseResumeWidth = 0;
  CProject* Project;
  t_Margin BarMargin;

 private:
  SlideControlPlace Position;
  SlideControlLabels Style;

  std::string Label(size_t index, bool measuring) const;
  static int32_t Framed(int32_t width, bool withFrame) {
    return width + (withFrame ? 2 * (CellPadding + CellBorder + CellMargin) : 0);
  }
  std::string CellMarkup(int32_t templateId, int32_t width, const std::string& label) const;
  std::string AudioMarkup(std::string_view audioLink) const;
};

}  // namespace glx
