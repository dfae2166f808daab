#pragma once
// The layout object of a contact-sheet folder: the sheet geometry, the link
// bar whose rules the style sheet carries, the image page's navigation bar,
// and what decides the sheet's form (list style, pages, prolog beside it).

#include <cstdint>
#include <memory>

#include "generator/consheet/ConSheetGrid.h"
#include "generator/pages/ExhibitBase.h"
#include "generator/pages/LinkBar.h"

namespace glx {

// The contact sheet's link bar: only its style rules are used, as the sheet
// page writes its own links bar.
class TConLinkBar : public TLinkBar {
 public:
  TConLinkBar(CProject& project, CNodeData& folder);
  ~TConLinkBar() override = default;
  // The original-image link, after the separator when a link precedes it.
  std::string GetExtraLinks() override;
};

class TConExhibit : public TExhibitBase {
 public:
  TConExhibit(CProject& project, CNodeData& folder);
  ~TConExhibit() override;

  // The number of sheet pages: 1 without paging, else the images divided
  // by the per-page value rounded up (0 for an empty folder).
  int32_t GetPageCount() const;

  std::unique_ptr<TConSheet> Sheet;
  // The folder has prolog text standing right or left of the sheet.
  bool PrologBeside = false;
  bool ListStyle = false;
  // Thumbnails per sheet page; 0 means one page holds them all.
  int32_t PerPage = 0;
  std::unique_ptr<TImgWinLinkBar> ImageWindowBar;
};

}  // namespace glx
