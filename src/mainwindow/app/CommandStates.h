#pragma once
// Which of the main window's commands can be used, from the state of the
// project, the tree load and the current selection; and the markers of the
// selection that the status bar shows.

#include <cstdint>
#include <string_view>
#include <vector>

namespace glx {

class TreeNode;

struct CommandContext {
  bool ProjectOpen = false;
  bool TreeLoading = false;
  bool CurrentIsImage = false;   // the current node is an image
  bool SeveralSelected = false;  // thumbnails shown, more than one selected
  bool FixedScaleTicked = false;
  bool SingleImageVisible = false;  // the single-image view is the one shown
};

struct CommandState {
  std::string_view Control;  // a control, action or menu by its name
  bool Enabled;
};

// Every control whose state follows the context, with that state.
std::vector<CommandState> ComputeCommandStates(const CommandContext& context);

// Markers of a selection (bits ORed).
namespace selection {
constexpr int32_t kCropped = 1;
constexpr int32_t kRotated = 2;
constexpr int32_t kExcluded = 4;
constexpr int32_t kSection = 8;
}  // namespace selection

// The markers of node and everything below it; 0 for no node.
int32_t ComputeSelectionFlags(const TreeNode* node);

}  // namespace glx
