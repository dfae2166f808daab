/*
 * Derives the enabled state of the main window's controls from a CommandContext, and gathers the
 * markers of a tree node and of every node below it.
 */
#include "mainwindow/app/CommandStates.h"

#include "model/project/tree/NodeData.h"
#include "model/project/tree/NodeTree.h"

namespace glx {

std::vector<CommandState> ComputeCommandStates(const CommandContext& c) {
  // While the tree loads, every project command is off, even with a project open.
  const bool open = c.ProjectOpen && !c.TreeLoading;
  // The current node being an image counts as a selection, so removal works for one image as well
  // as for several.
  const bool several = c.SeveralSelected || c.CurrentIsImage;
  std::vector<CommandState> states;
  for (std::string_view name :
       {"tbbSave", "tbbProperties", "tbbBuildAll", "tbbHtml", "tbbSpell", "ckbFixedScale",
        "tbbExclude", "tbbPreview", "tbbAddImage", "actAddImages", "mnuExhibit", "mnuBuild"})
    states.push_back({name, open});
  states.push_back({"cbxImageScale", open && c.FixedScaleTicked});
  states.push_back({"tbbCrop", open && c.SingleImageVisible});
  states.push_back({"tbbSection", open && c.CurrentIsImage});
  states.push_back({"tbbRemoveImage", open && several});
  states.push_back({"actRemoveImages", open && several});
  // These need no project and are off only during a tree load.
  for (std::string_view name : {"actFileOpen", "mnuFile", "mnuView", "mnuTools"})
    states.push_back({name, !c.TreeLoading});
  return states;
}

int32_t ComputeSelectionFlags(const TreeNode* node) {
  if (!node) return 0;
  int32_t flags = 0;
  if (const CNodeData* data = node->Data()) {
    if (data->Excluded) flags |= selection::kExcluded;
    if (data->Rotation != kNotRotated) flags |= selection::kRotated;
    // Only an image whose crop has positive width and height counts as cropped; an all-zero crop
    // does not.
    if (data->Kind == kImageNode && data->Crop.Right > data->Crop.Left &&
        data->Crop.Bottom > data->Crop.Top)
      flags |= selection::kCropped;
    if (data->Kind == kSectionNode) flags |= selection::kSection;
  }
  // Recurses over every child, so a section's flags include those of all nodes below it.
  for (size_t i = 0; i < node->Count(); ++i) flags |= ComputeSelectionFlags(node->Item(i));
  return flags;
}

}  // namespace glx
