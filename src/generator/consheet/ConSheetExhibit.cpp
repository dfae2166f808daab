/*
 * Builds the layout objects of a contact-sheet folder. The link bar adds the original-image link
 * when the project links originals. The exhibit builds the sheet over its images plus the two
 * bars, and decides whether the prolog stands beside the sheet, whether list style is used and how
 * many thumbnails go on a page.
 */
#include "generator/consheet/ConSheetExhibit.h"

#include "model/project/Project.h"

namespace glx {

TConLinkBar::TConLinkBar(CProject& project, CNodeData& folder) : TLinkBar(project, folder) {
  OriginalLink = project.LinkOriginalImage;
}

std::string TConLinkBar::GetExtraLinks() {
  if (!OriginalLink) return {};
  // The separator goes first only when a link has been written before it.
  return (SeparatorPending ? Separator : std::string()) + GetOriginalLink();
}

TConExhibit::TConExhibit(CProject& project, CNodeData& folder) : TExhibitBase(project, folder) {
  Sheet = std::make_unique<TConSheet>(project, folder, Images);
  const Placement prolog = project.ContactPrologPosition;
  // The prolog counts as beside only when the folder has text and stands right or left of the
  // sheet.
  PrologBeside = HasText && (prolog == Placement::Right || prolog == Placement::Left);
  LinkBar = std::make_unique<TConLinkBar>(project, folder);
  ImageWindowBar = std::make_unique<TImgWinLinkBar>(project, folder);
  ListStyle = project.ThumbnailListStyle == ThumbnailListKind::TextList;
  // List style turns paging off by setting the per-page value to 0.
  PerPage = ListStyle ? 0 : project.GetMaxThumbnailsPerPage();
}

TConExhibit::~TConExhibit() = default;

int32_t TConExhibit::GetPageCount() const {
  if (PerPage <= 0) return 1;
  const int32_t count = static_cast<int32_t>(Images.size());
  // Rounds up: 25 images at 10 per page give 3 pages, and an empty folder gives 0.
  return (count + PerPage - 1) / PerPage;
}

}  // namespace glx
