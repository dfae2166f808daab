#pragma once
// The engine of the contact-sheet exhibit: builds one folder as a sheet of
// thumbnails (or captions), its image page and its style sheet, and, when
// original images are linked, the folder's original-image page.

#include <functional>
#include <memory>

#include "generator/EngineBase.h"

namespace glx {

class TConExhibit;
class TSynch;

// Writes the original-image page of a folder and its style sheet; the
// exhibit carries the folder and its whole image list.
using OriginalPageWriter = std::function<void(TConExhibit& exhibit, TSynch* synch)>;

class TConSheetEngine : public TEngineBase {
 public:
  TConSheetEngine(CProject* project, TreeNode* node);

  // Installed once at program start by the original-image page's writer.
  static void SetOriginalPageWriter(OriginalPageWriter writer);

 protected:
  // Runs to its end once started; always true.
  bool Build() override;
};

// The exhibit type the engine builds.
inline constexpr int8_t kContactSheetExhibitType = 4;

std::unique_ptr<TEngineBase> MakeConSheetEngine(CProject* project, TreeNode* node);

}  // namespace glx
