#pragma once
// The engine registry is one for the whole test program: a test that
// registers engines (RegisterExhibitKinds, or fakes of its own) takes them
// back when it ends, so that a test that follows finds none.

#include "generator/engine/EngineRegistry.h"

namespace glx::test {

// Takes back every engine registration of the exhibit kinds and the folder
// index.
inline void ForgetExhibitKinds() {
  for (int type = 0; type <= 5; ++type) EngineRegistry::RegisterExhibitType(ExhibitKind(type), {});
  EngineRegistry::RegisterFolderIndex({});
}

}  // namespace glx::test
