/*
 * Walks the tree below a build node to count folders, images and excluded images, then turns those
 * counts into a progress-step estimate stored on the project.
 */
#include "generator/engine/BuildCounts.h"

#include "model/project/Project.h"
#include "model/project/tree/NodeData.h"
#include "model/project/tree/NodeTree.h"

namespace glx {
namespace {

void CountImage(BuildCounts& counts, bool excluded) { ++(excluded ? counts.Excluded : counts.Images); }

}  // namespace

void CountBuildItems(BuildCounts& counts, const TreeNode& node, bool excludedAbove) {
  if (const CNodeData* record = node.Data()) {
    if (record->IsFolder()) {
      if (!excludedAbove) ++counts.Folders;
    } else {
      // A node that is itself an image counts once, as excluded when it or the level above is.
      CountImage(counts, excludedAbove || record->Excluded);
    }
  }
  for (size_t i = 0; i < node.Count(); ++i) {
    const TreeNode& child = *node.Item(i);
    const CNodeData* record = child.Data();
    if (!record) continue;
    if (record->IsFolder()) {
      // The child folder's own Excluded flag becomes excludedAbove for its whole subtree.
      CountBuildItems(counts, child, record->Excluded);
      continue;
    }
    // An image's child nodes count as images too, each excluded by its own flag or by
    // excludedAbove.
    for (size_t s = 0; s < child.Count(); ++s) {
      if (const CNodeData* section = child.Item(s)->Data())
        CountImage(counts, excludedAbove || section->Excluded);
    }
    CountImage(counts, excludedAbove || record->Excluded);
  }
}

int32_t EstimateBuildSteps(const CProject& project, const BuildCounts& counts) {
  int32_t steps = counts.Folders * 2;
  // Example: 3 folders and 40 images on a contact sheet, with images made and originals linked,
  // give 6 + 6 + 80 + 40 = 132 steps.
  if (project.ExhibitType == ExhibitKind::ContactSheet) steps += counts.Folders * 2;
  if (project.BuildMakesImages) steps += counts.Images * 2;
  if (project.LinkOriginalImage) steps += counts.Images;
  return steps;
}

void CountBuildStats(CProject& project, const TreeNode& node) {
  BuildCounts counts;
  CountBuildItems(counts, node, false);
  // An image's build writes the pages of its folder: without that folder
  // counted, a pages-only build of an image had no steps and never ran.
  if (const CNodeData* record = node.Data(); record && !record->IsFolder()) counts.Folders = 1;
  project.BuildImageCount = counts.Images;
  project.BuildFolderCount = counts.Folders;
  project.BuildExcludedCount = counts.Excluded;
  project.BuildStepCount = EstimateBuildSteps(project, counts);
}

}  // namespace glx
