#pragma once
// The style sheet of a folder's original-image page (OriginalImageHtml.h):
// "gss~styles.css" beside the page in the folder's part of the originals
// folder, with the page's own rules only.

#include "generator/pages/CssFileBase.h"

namespace glx {

class CNodeData;
class TExhibitBase;

class TFullResCss : public TCssFileBase {
 public:
  explicit TFullResCss(TExhibitBase& exhibit);
  ~TFullResCss() override;

  // Open, then the header comment and the page's rules; whether the file
  // was created.
  bool Write(CNodeData& node) override;
  // Binds the folder, runs the layout pass and creates the sheet in the
  // folder's part of the originals folder.
  bool Open(CNodeData& node) override;
  // The page has no exhibit block and no link bar: the width is the group's,
  // and neither the layout object nor the project's link block changes.
  void CalcExhibitWidth() override;

  void WriteRules();
};

}  // namespace glx
