#pragma once
// The rules of the current node's editors and status text: which node may
// have its caption edited, the caption shown read-only when the file name
// is the caption, and the description of the node in the status bar.

#include <string>

namespace glx {

class CNodeData;
class CProject;
class NodeTree;

struct CaptionEditState {
  bool HasData = false;  // both editors are enabled
  bool Editable = false;  // the caption editor holds the user's own caption
};

// A folder's caption is always the user's; an image's or a section's only
// with the "User" caption mode or without "Use filename as caption".
CaptionEditState GetCaptionEditState(const CNodeData* data, const CProject& project);

// The caption shown for a node whose caption is its file name, as the
// pages show it: the name, its extension when the project includes it (a
// section adds its name in parentheses), and the file's date on a second
// line when the project asks for it.
std::string GeneratedCaption(const CNodeData& data, const CProject& project);

// The node's description: a selected-images project names the top node by
// its text and an image by its path; a whole-folder project gives the top
// node's text and the path below it.
std::string CurrentNodeStatusText(const CNodeData* data, const NodeTree& tree,
                                  const CProject& project);

}  // namespace glx
