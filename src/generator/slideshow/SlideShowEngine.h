#pragma once
// The engine of a slide-show build: makes the folder's images, then writes
// its slide-show page and style sheet. It builds the one folder it was
// started for.

#include "generator/engine/EngineBase.h"

namespace glx {

class TSlideShowEngine : public TEngineBase {
 protected:
  using TEngineBase::TEngineBase;

  bool Build() override;
};

}  // namespace glx
