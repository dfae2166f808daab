#pragma once
// The figures a build is measured by before it starts: images, folders and
// excluded images below the node being built, and the number of progress
// steps they are expected to take (the progress bar's maximum).

#include <cstdint>

namespace glx {

class CProject;
class TreeNode;

struct BuildCounts {
  int32_t Images = 0;
  int32_t Folders = 0;
  int32_t Excluded = 0;
};

// Adds the counts of node and everything below it. Below an excluded
// folder (excludedAbove) every image counts as excluded and folders are not
// counted.
void CountBuildItems(BuildCounts& counts, const TreeNode& node, bool excludedAbove);

// Two steps per folder, two more per folder for a contact sheet (its image
// pages), two per image when the build makes images, one more per image when
// the originals are linked.
int32_t EstimateBuildSteps(const CProject& project, const BuildCounts& counts);

// Counts below node and stores the figures in the project's Build* fields.
void CountBuildStats(CProject& project, const TreeNode& node);

}  // namespace glx
