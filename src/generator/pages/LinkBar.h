#pragma once
// The link bar of a folder's page: a "GS_LINKS" block with the link back to
// the parent folder's page (or the host link at the root), the prolog link
// and the further links of the exhibit kind, and the style rules of that
// block. Each exhibit kind derives its own bar.

#include <cstdint>
#include <string>

namespace glx {

class CProject;
class CNodeData;

class TLinkBar {
 public:
  TLinkBar(CProject& project, CNodeData& folder);
  virtual ~TLinkBar() = default;
  TLinkBar(const TLinkBar&) = delete;
  TLinkBar& operator=(const TLinkBar&) = delete;

  // The link rules, then the prolog and original-link rules the bar needs.
  virtual std::string GetStyle() const;
  // The block. Meant to be asked for once: a link it places leaves the
  // separator pending for the next call.
  virtual std::string GetMarkup();
  // The kind's further links; each is preceded by Separator when
  // SeparatorPending.
  virtual std::string GetExtraLinks();

  std::string GetLinkStyle() const;
  std::string GetPrologStyle() const;
  std::string GetOriginalLinkStyle() const;
  std::string GetPrologLink() const;
  std::string GetOriginalLink() const;
  std::string GetHostLink() const;
  std::string GetBackLink() const;
  // The host link at the root (when there is one), else the back link.
  std::string GetBackOrHostLink() const;
  // The block's height in pixels: a line of LinkFont and the vertical frame
  // of LinksDiv (borders only with a border style).
  int32_t GetHeight() const;

 protected:
  CProject* Project;
  CNodeData* Folder;
  int32_t Depth;
  bool HasProlog;
  bool HasHostLink;
  bool OriginalLink = false;
  bool SeparatorPending = false;
  // The last reference lacks its semicolon, as pages have always shown it.
  std::string Separator = "&nbsp;&nbsp;|&nbsp;&nbsp";
};

// The navigation row of the contact sheet's separate image page.
class TImgWinLinkBar : public TLinkBar {
 public:
  TImgWinLinkBar(CProject& project, CNodeData& folder);
  std::string GetMarkup() override;
};

}  // namespace glx
