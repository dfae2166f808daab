#pragma once
// The base of the style-sheet writers. Each folder of an exhibit gets one
// style sheet, "gss~styles.css" beside its pages. The base computes the
// block sizes all kinds share (exhibit width, image-and-text group, banner,
// footer) before anything is written, and writes the rules every kind of
// page uses; each writer then adds its own.
//
// Every rule is one piece preceded by one CR LF; line ends inside a rule
// are single LF characters.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "generator/pages/FileBase.h"
#include "model/project/properties/DivData.h"

namespace glx {

class CProject;
class CNodeData;
class TExhibitBase;

// Which of the project's backgrounds GetBackgroundCss describes.
enum BackgroundKind : int32_t {
  kPageBackground = 0,
  kExhibitBackground = 1,
  kBannerBackground = 2,
  kFooterBackground = 3,
};

class TCssFileBase : public TFileBase {
 public:
  explicit TCssFileBase(TExhibitBase& exhibit);
  ~TCssFileBase() override = default;

  // The writer's whole job: Open, then the shared and its own rules; false
  // having written nothing when the file cannot be created.
  virtual bool Write(CNodeData& node) = 0;
  // Takes the folder, computes the layout, then creates the style sheet in
  // the folder's exhibit folder.
  using TFileBase::Open;
  virtual bool Open(CNodeData& node);
  // Open's steps for a sheet that lies in folderPath (ending in a separator).
  bool OpenIn(CNodeData& node, const std::string& folderPath);
  virtual void CalculateLayout();
  virtual void CalcExhibitWidth();
  virtual void CalcBannerSize();
  virtual void CalcGroupSize();
  virtual void CalcFooterSize();
  virtual int32_t GetExhibitOuterWidth(bool withFrame) const;
  virtual int32_t GetExhibitOuterHeight(bool withFrame) const;
  virtual int32_t GetGroupWidth() const { return GroupSize.Width; }
  virtual int32_t GetGroupHeight() const { return GroupSize.Height; }
  virtual void WriteMainViewRule();

  int32_t GetImageWidth() const { return ImageSize.Width; }
  int32_t GetImageHeight() const { return ImageSize.Height; }
  // 0, plus (withFrame) the text block's horizontal (vertical) frame.
  int32_t GetTextOuterWidth(bool withFrame) const;
  int32_t GetTextOuterHeight(bool withFrame) const;
  int32_t GetBannerOuterWidth(bool withFrame) const;
  int32_t GetBannerOuterHeight(bool withFrame) const;
  int32_t GetFooterOuterWidth(bool withFrame) const;
  int32_t GetFooterOuterHeight(bool withFrame) const;

  // The shared rules in their order; each piece below checks its own
  // condition.
  void WriteCommonRules();
  void WriteHeaderComment();
  void WriteBodyRule();
  void WriteExhibitRule();
  void WriteThumbnailRules();
  void WriteHideRule();
  void WriteBannerRule();
  void WriteFooterRule();
  // Writes only when productLinkOff is 0.
  void WriteProductLinkRule(int32_t productLinkOff);
  void WriteHitCountRule();
  void WriteComment(std::string_view text, int32_t trailingLineEnds);

  // The declarations of one of the project's backgrounds; prefix goes
  // between the way up to the exhibit root and the image's copy name.
  std::string GetBackgroundCss(int32_t which, std::string_view prefix) const;
  // "../" depth times.
  static std::string GetRootPrefix(int32_t depth);

  CProject* Project;
  CNodeData* Folder = nullptr;
  bool WriteMainView = false;
  bool IsRoot = false;
  int32_t Depth = 0;
  t_posize ExhibitSize;
  t_posize GroupSize;
  t_posize BannerSize;
  t_posize FooterSize;
  t_posize ImageSize;
  t_posize PrologSize;
  TDivData TextLayout;
  TDivData BannerLayout;
  TDivData FooterLayout;
  const std::vector<CNodeData*>& ImageList;
  bool FolderHasText = false;
  TExhibitBase* Exhibit;

 private:
  // The banner or footer rule: the templates share their argument list.
  std::string BlockRule(int32_t templateId, const t_posize& size, bool autoHeight, std::string_view align,
                        const TDivData& layout, int32_t backgroundKind) const;
};

}  // namespace glx
