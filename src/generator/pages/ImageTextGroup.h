#pragma once
// The block of a folder's page that shows the selected image with its
// caption and annotation. It sizes the image group from the folder's
// largest display image and the text block from the project's text area,
// and gives the style rules for the folder's style sheet and the markup for
// its page. The boxes are written empty; the page script fills them.

#include <cstdint>
#include <string>

#include "model/project/properties/DivData.h"
#include "model/project/text/PixelSize.h"

namespace glx {

class CProject;
class CNodeData;
struct t_TextArea;

// The width the system gives a vertical scroll bar.
inline constexpr int32_t kVerticalScrollBarWidth = 17;

class TImageTextGroup {
 public:
  // Lays the group out at once (this class's Layout; a derived class that
  // lays out otherwise calls its own Layout again).
  TImageTextGroup(CProject& project, CNodeData& folder);
  virtual ~TImageTextGroup() = default;
  TImageTextGroup(const TImageTextGroup&) = delete;
  TImageTextGroup& operator=(const TImageTextGroup&) = delete;

  // The group's rules for the style sheet. Clears the text layout when its
  // width or height is 0, and later queries see the cleared layout.
  virtual std::string GetStyleText();
  virtual std::string GetMarkup() const;
  // The least size of the whole group; lays it out again.
  virtual void SetMinSize(int32_t width, int32_t height);
  // The outer size the group takes on the page.
  virtual PixelSize GetGroupSize() const;
  virtual void Layout();
  virtual void CalcTextSize();
  virtual void CalcImageGroupSize();

  PixelSize GetImageGroupSize() const { return ImageGroupSize; }
  PixelSize GetTextOuterSize() const;

  std::string GroupCssFloat = "none";
  CProject* Project;
  CNodeData* Folder;
  bool Floating = false;
  std::string ImageCssFloat = "none";
  std::string BlockCssFloat = "none";
  // The text area of the current placement; a zero area with both automatic
  // flags off for a position outside 0 to 3 without floating.
  const t_TextArea* TextArea;
  TDivData ImageLayout;
  PixelSize ImageGroupSize;
  TDivData TextLayout;
  PixelSize MinSize;
  bool HasMinSize = false;

 protected:
  std::string ImageRules() const;
  std::string FloatImageRules() const;
  std::string CaptionRules() const;
  std::string ImageGroupRule() const;
  std::string TextRule() const;
  std::string GroupRule() const;
  std::string ImageGroupMarkup() const;
  std::string TextBlockMarkup() const;
};

}  // namespace glx
