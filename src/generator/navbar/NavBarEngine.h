#pragma once
// The engine of exhibit types 0 to 3: builds one folder as a navigation-bar
// exhibit: its images, its page and style sheet, and, when originals are
// linked, the original-image page with its style sheet.

#include "generator/engine/EngineBase.h"

namespace glx {

class TNavBarEngine : public TEngineBase {
 protected:
  // Made as Engine<TNavBarEngine>, suspended, as every engine.
  TNavBarEngine(CProject* project, TreeNode* node);

  // A writer that fails does not stop the later steps; always true.
  bool Build() override;
};

}  // namespace glx
