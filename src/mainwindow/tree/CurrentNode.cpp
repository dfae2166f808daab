/*
 * Stateless functions that read a node's data and the project's caption and source settings to
 * produce the caption editors' state, the read-only generated caption and the status-bar
 * description; none of them changes the node or the project.
 */
#include "mainwindow/tree/CurrentNode.h"

#include "model/project/Project.h"
#include "model/project/tree/NodeTree.h"
#include "model/system/files/FileDates.h"

namespace glx {

CaptionEditState GetCaptionEditState(const CNodeData* data, const CProject& project) {
  // With no node, both flags stay false and both editors are disabled.
  if (!data) return {};
  const bool editable = project.ThumbnailCaption == ThumbnailCaptionKind::UserCaption ||
                        !project.FileNameAsCaption || data->IsFolder();
  return {true, editable};
}

std::string GeneratedCaption(const CNodeData& data, const CProject& project) {
  // As the pages show it: the extension only with "Include extension".
  const bool section = data.Kind == kSectionNode;
  // The number passed to GetFileName comes from two flags: with the extension it is 4 for a
  // section and 1 otherwise, and without it 3 and 0.
  std::string text = data.GetFileName(project.CaptionWithExtension ? (section ? 4 : 1) : (section ? 3 : 0));
  // The date goes after a CRLF, so it shows as a second line.
  if (project.CaptionWithFileDate) text += "\r\n" + GetFileDateText(data.GetSourcePath());
  return text;
}

std::string CurrentNodeStatusText(const CNodeData* data, const NodeTree& tree,
                                  const CProject& project) {
  const TreeNode* root = tree.GetFirstNode();
  if (!data) return {};
  if (project.ImageSource == ImageSourceKind::SelectedImages)
    return root && data->Node == root ? root->Text() : data->GetSourcePath();
  if (!root) return {};
  const std::string relative = data->GetRelativePath(false);
  // The root's own entry has an empty relative path and shows only its text; for example, root
  // "Photos" and "trips/a.jpg" give "Photos/trips/a.jpg".
  return relative.empty() ? root->Text() : root->Text() + "/" + relative;
}

}  // namespace glx
