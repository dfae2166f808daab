#pragma once
// Stored records and image sizes for node tests, by key and by path, and a
// tree builder that initialises nodes as the main window does.

#include <map>
#include <optional>
#include <string>

#include "model/project/tree/NodeTree.h"

namespace glx::test {

class FakeNodeSource : public NodeInitSource {
 public:
  std::map<std::string, TImageData> Images;
  std::map<std::string, t_FolderData> Folders;
  std::map<std::string, PixelSize> Sizes;
  std::map<std::string, uint32_t> FileBytes;  // by path; none: the file cannot be opened

  bool ReadImageData(const std::string& key, TImageData& data) const override {
    auto it = Images.find(key);
    if (it == Images.end()) return false;
    data.Assign(it->second);
    data.Repair();
    return true;
  }
  bool ReadFolderData(const std::string& key, t_FolderData& data) const override {
    auto it = Folders.find(key);
    if (it == Folders.end()) return false;
    data = it->second;
    return true;
  }
  ImageFileSizes GetFileDimensions(const std::string& path) const override {
    auto it = Sizes.find(path);
    auto bytes = FileBytes.find(path);
    return {it == Sizes.end() ? PixelSize{} : it->second,
            bytes == FileBytes.end() ? std::nullopt : std::optional<uint32_t>(bytes->second)};
  }
};

// Adds a node for the path below the source root "/src" and initialises it.
inline TreeNode* AddNode(NodeTree& tree, TreeNode* parent, NodeKind kind,
                         const std::string& relativePath, const NodeInitSource* source = nullptr,
                         const std::string& text = {}) {
  TreeNode* node = tree.AddChild(parent, text.empty() ? relativePath : text);
  auto data = std::make_unique<CNodeData>(node);
  const std::string full = relativePath.empty() ? "/src" : "/src/" + relativePath;
  data->Init(kind, source, {full, relativePath, 1000});
  node->SetData(std::move(data));
  return node;
}

}  // namespace glx::test
