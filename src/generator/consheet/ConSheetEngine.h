#pragma once
// The engine of the contact-sheet exhibit: builds one folder as a sheet of
// thumbnails (or captions), its image page and its style sheet, and, when
// original images are linked, the folder's original-image page and its
// style sheet.

#include "generator/engine/EngineBase.h"

namespace glx {

class TConSheetEngine : public TEngineBase {
 protected:
  TConSheetEngine(CProject* project, TreeNode* node);

  // Runs to its end once started; always true.
  bool Build() override;
};

}  // namespace glx
