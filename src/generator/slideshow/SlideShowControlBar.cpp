/*
 * Builds the slide-show control bar. The constructor reads the four label lists from the string
 * table and copies two sides of the image margin into BarMargin, chosen by the bar's position.
 * Measure sizes the label cells and the audio box against the folder's largest image. GetBarSize
 * and GetBarMargins turn those sizes into the bar's box and its style-rule margins. GetMarkup
 * measures, then writes the five cells and, with audio, the player objects. The sizes are members
 * shared by these calls, so GetBarSize and GetBarMargins reflect the measured bar only after
 * Measure has run.
 */
#include "generator/slideshow/SlideShowControlBar.h"

#include <algorithm>
#include <array>

#include "generator/pages/CssFileBase.h"
#include "generator/pages/CssValues.h"
#include "generator/pages/HtmlEscape.h"
#include "model/project/Project.h"
#include "model/project/tree/NodeData.h"
#include "model/system/files/PathText.h"
#include "platform/AsciiCase.h"
#include "platform/Format.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

namespace glx {
namespace {

// Six labels per list, in the order first, previous, pause, resume, next, last, which the label
// accessors index 0 to 5.
constexpr size_t kLabelCount = 6;

// The items of a comma text of quoted items: "a","b",...
std::vector<std::string> QuotedItems(std::string_view text) {
  std::vector<std::string> items;
  size_t at = 0;
  while (at < text.size()) {
    const size_t open = text.find('"', at);
    // The scan ends at a text with no further quote, or at a last quote left open; that open item
    // is dropped.
    if (open == std::string_view::npos) break;
    const size_t close = text.find('"', open + 1);
    if (close == std::string_view::npos) break;
    items.emplace_back(text.substr(open + 1, close - open - 1));
    at = close + 1;
  }
  // Pads with empty labels or cuts the list to six, so Label can index 0 to 5 without a check; for
  // example "a","b" gives a, b and four empty strings.
  items.resize(kLabelCount);
  return items;
}

std::string Px(int32_t value) { return Format("%dpx", value); }

}  // namespace

std::string SlideAudioCopyName(const CProject& project) {
  // FileNamePart, after backslashes become slashes, keeps only the last path part, so
  // C:\Sounds\loop.wav gives gau~loop.wav.
  return "gau~" + std::string(FileNamePart(ToForwardSlashes(project.SlideAudioFile)));
}

std::string SlideAudioLink(const CProject& project, int32_t depth) {
  // The copy lies in the exhibit root, whichever folder the page is in.
  return TCssFileBase::GetRootPrefix(depth) + SlideAudioCopyName(project);
}

std::string AudioMimeType(std::string_view fileName) {
  const std::string forward = ToForwardSlashes(fileName);
  const std::string_view name = FileNamePart(forward);
  // The dot is searched in the file name only, so a dot in a folder name is never taken; a name
  // with no dot has no type.
  const size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return {};
  const std::string_view extension = name.substr(dot);
  // The table is read as newline-separated key=type lines. The key before '=' is compared with the
  // extension, dot included, ignoring the case of A to Z, and the first match wins; lines without
  // '=' are skipped.
  std::string_view table = LoadStr(kAudioTypes);
  while (!table.empty()) {
    // The last line may lack its newline: find gives npos and the minimum ends the line at the
    // table's end.
    const size_t end = std::min(table.find('\n'), table.size());
    const std::string_view line = table.substr(0, end);
    const size_t equals = line.find('=');
    if (equals != std::string_view::npos && EqualIgnoringAtoZ(line.substr(0, equals), extension))
      return std::string(line.substr(equals + 1));
    table.remove_prefix(std::min(end + 1, table.size()));
  }
  return {};
}

TSlideShowCtrlBar::TSlideShowCtrlBar(CProject& project)
    : ExplicitLabels(QuotedItems(LoadStr(kExplicitLabels))),
      SymbolLabels(QuotedItems(LoadStr(kSymbolLabels))),
      SymbolMeasureLabels(QuotedItems(LoadStr(kSymbolMeasureLabels))),
      WebdingsLabels(QuotedItems(LoadStr(kWebdingsLabels))),
      Font(project.SlideShowFont),
      HasAudio(!project.SlideAudioFile.empty()),
      Project(&project),
      Position(project.SlideControlPosition),
      Style(project.SlideControlStyle) {
  // Webdings labels are glyphs of that face, so the face is switched here, before any measuring.
  if (Style == SlideControlLabels::Webdings) Font.SetFace("webdings");
  const t_Margin& m = project.ImageDiv.Margin;
  // Only the sides of the image margin next to the bar are copied; for example Below takes Left
  // and Bottom. The other sides stay as BarMargin was made.
  switch (Position) {
    case SlideControlPlace::Above: BarMargin.Top = m.Top; BarMargin.Left = m.Left; break;
    case SlideControlPlace::Below: BarMargin.Left = m.Left; BarMargin.Bottom = m.Bottom; break;
    case SlideControlPlace::Left: BarMargin.Top = m.Top; BarMargin.Left = m.Left; break;
    case SlideControlPlace::Right: BarMargin.Top = m.Top; BarMargin.Right = m.Right; break;
    default: break;
  }
}

std::string TSlideShowCtrlBar::Label(size_t index, bool measuring) const {
  switch (Style) {
    // When measuring, the symbol style uses SymbolMeasureLabels as the text the widths come from;
    // the other styles measure the same labels they draw.
    case SlideControlLabels::Symbols: return (measuring ? SymbolMeasureLabels : SymbolLabels)[index];
    case SlideControlLabels::Webdings: return WebdingsLabels[index];
    default: return ExplicitLabels[index];
  }
}

void TSlideShowCtrlBar::Measure(const CNodeData& folder) {
  int32_t h = Font.GetTextHeight();
  // With audio the line is at least AudioMinHeight tall, so the player box fits the row.
  if (HasAudio && h < AudioMinHeight) h = AudioMinHeight;
  const std::array<int32_t*, kLabelCount> widths{&FirstWidth, &PrevWidth, &PauseWidth,
                                                  &ResumeWidth, &NextWidth, &LastWidth};
  for (size_t i = 0; i < kLabelCount; ++i) {
    const int32_t w = Font.GetTextExtent(Label(i, true)).Width;
    *widths[i] = w;
    MaxLabelWidth = std::max(MaxLabelWidth, w);
  }
  LineHeight = h;
  // One cell shows pause or resume as the script swaps them, so it takes the wider of the two.
  PauseResumeWidth = PauseWidth > ResumeWidth ? PauseWidth : ResumeWidth;
  AudioSize.Height = AudioMinHeight;
  // The bar with margins but without audio, to find the room left beside the cells for the audio
  // box; this call also stores that size in BarSize.
  const PixelSize outer = GetBarSize(true, false);
  const PixelSize largest = folder.GetMaxChildSize();
  if (IsHorizontal()) {
    // May come out 0 or negative when the cells are wider than the images.
    AudioSize.Width = std::min(largest.Width - outer.Width, MaxAudioWidth);
  } else if (IsVertical()) {
    // Stacked cells all take the widest label. With audio, the label width grows until a framed
    // cell reaches VerticalAudioWidth: 50 - 2*(2+4+1) = 36.
    if (HasAudio)
      MaxLabelWidth = std::max(MaxLabelWidth, VerticalAudioWidth - 2 * (CellMargin + CellPadding + CellBorder));
    for (int32_t* width : widths) *width = MaxLabelWidth;
    PauseResumeWidth = MaxLabelWidth;
    // The audio box is as wide as a framed cell: 36 + 2*4 + 2*1 = 46.
    AudioSize.Width = MaxLabelWidth + 2 * CellPadding + 2 * CellBorder;
  }
  // The audio box is never lower than a line of the font.
  AudioSize.Height = std::max(AudioSize.Height, LineHeight);
}

PixelSize TSlideShowCtrlBar::GetCellSize(bool withFrame) const {
  return {MaxLabelWidth + (withFrame ? 2 * CellPadding + 2 * CellBorder : 0), LineHeight};
}

PixelSize TSlideShowCtrlBar::GetBarSize(bool withMargins, bool withAudio) {
  const int32_t lh = Font.GetTextHeight();
  // c is one side of a cell's vertical frame: 2 + 2 + 1 = 5.
  constexpr int32_t c = CellMargin + CellVPadding + CellBorder;
  PixelSize size;
  if (IsHorizontal()) {
    // Each framed width adds 2*(4+1+2) = 14; the single pause cell stands for both pause and
    // resume.
    size.Width = GetFirstWidth(true) + GetPrevWidth(true) + GetPauseWidth(true) + GetNextWidth(true) +
                 GetLastWidth(true);
    size.Height = lh;
    if (HasAudio && withAudio) {
      // With audio, the audio box and four cell margins are added.
      size.Width += 4 * CellMargin + AudioSize.Width;
      size.Height = std::max(size.Height, AudioSize.Height + c);
    }
  } else if (IsVertical()) {
    size.Width = GetCellSize(true).Width;
    // Five stacked cells, each framed above and below. A 14-pixel line gives 5*14 + 10*5 = 120,
    // and audio adds 16 + 10 to make 146.
    size.Height = 5 * lh + 10 * c;
    if (HasAudio && withAudio) {
      size.Width = std::max(size.Width, AudioSize.Width);
      size.Height += AudioMinHeight + 2 * c;
    }
  }
  if (withMargins) {
    size.Width += BarMargin.Left + BarMargin.Right;
    size.Height += BarMargin.Top + BarMargin.Bottom;
  }
  // Every call overwrites BarSize, so it holds whichever variant was asked for last.
  BarSize = size;
  return size;
}

BarMargins TSlideShowCtrlBar::GetBarMargins(PixelSize imageGroupSize) {
  const PixelSize bar = GetBarSize(false, true);
  const t_Margin& m = Project->ImageDiv.Margin;
  // By default only Left takes the image margin; Top is a number, and the other sides are texts
  // such as "0px" or "auto".
  BarMargins margins{0, "0px", "0px", Px(m.Left)};
  switch (Position) {
    case SlideControlPlace::Above: margins.Top = m.Top; break;
    case SlideControlPlace::Below: margins.Bottom = Px(m.Bottom); break;
    case SlideControlPlace::Left:
      // Side bars start 2*CellMargin = 4 pixels above the image's top margin.
      margins.Top = m.Top - 2 * CellMargin;
      margins.Bottom = "auto";
      break;
    case SlideControlPlace::Right:
      margins.Left = "0px";
      margins.Top = m.Top - 2 * CellMargin;
      margins.Bottom = "auto";
      margins.Right = Px(m.Right);
      break;
    default: break;
  }
  // Centring gives horizontal bars auto side margins. Vertical bars are pushed down by half the
  // group's height less half the bar's: a 500-pixel group and a 146-pixel bar give 250 - 73 = 177.
  if (Project->SlideControlCentred) {
    if (IsHorizontal()) {
      margins.Left = margins.Right = "auto";
    } else if (IsVertical()) {
      margins.Top = imageGroupSize.Height / 2 - bar.Height / 2;
      margins.Bottom = "auto";
    }
  }
  return margins;
}

std::string TSlideShowCtrlBar::CellMarkup(int32_t templateId, int32_t width, const std::string& label) const {
  // Only horizontal cells get an inline width; vertical cells get none.
  const std::string open = IsHorizontal()
                               ? Format("<DIV class=\"GS_CTRLBARCELL\" style=\"width:%dpx;\">", width)
                               : std::string("<DIV class=\"GS_CTRLBARCELL\">");
  return open + Format(LoadStr(templateId), label) + "</DIV>";
}

std::string TSlideShowCtrlBar::GetMarkup(const CNodeData& folder, std::string_view audioLink) {
  // Measuring first makes the cell widths and the audio box follow this folder's images.
  Measure(folder);
  std::string markup = "<DIV class=\"GS_CTRLBAR\">";
  markup += CellMarkup(kControlFirstCell, GetFirstWidth(false), GetFirstLabel());
  markup += CellMarkup(kControlPrevCell, GetPrevWidth(false), GetPrevLabel());
  markup += CellMarkup(kControlPauseCell, GetPauseWidth(false), GetPauseLabel());
  markup += CellMarkup(kControlNextCell, GetNextWidth(false), GetNextLabel());
  markup += CellMarkup(kControlLastCell, GetLastWidth(false), GetLastLabel());
  if (HasAudio) markup += AudioMarkup(audioLink);
  return markup + "</DIV>";
}

std::string TSlideShowCtrlBar::AudioMarkup(std::string_view audioLink) const {
  const CProject& p = *Project;
  // The player takes the page background when the exhibit background defers to its container, and
  // that background's image colour when it names an image file.
  const t_Background& b = p.ExhibitBackground.UseContainer ? p.PageBackground : p.ExhibitBackground;
  const std::string colour =
      Format("#%0.6x", CssColour(b.GetImageFile().empty() ? b.Colour : b.ImageColour));
  // The link is URL-encoded and then HTML-escaped; the same source text fills two places in each
  // template.
  const std::string source = EscapeHtml(EncodeUrlPath(audioLink));
  const std::string_view loop = p.SlideLoopAudio ? "true" : "false";
  const std::string_view autoplay = p.SlideAutoPlay ? "true" : "false";
  // Two player templates follow each other: the first is tagged GS_SS_AUDIO, and the second gets
  // the MIME type and the audio box size. An unknown extension gives an empty type.
  return Format(LoadStr(kAudioForIe), "GS_SS_AUDIO", source, colour, loop, autoplay, source) +
         Format(LoadStr(kAudioForOthers), EscapeHtml(AudioMimeType(audioLink)), source, colour, loop, autoplay,
                source, AudioSize.Width, AudioSize.Height);
}

}  // namespace glx
