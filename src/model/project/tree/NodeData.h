#pragma once
// The record attached to every node of a project's tree: a folder of the
// source tree, an image file, or a section (an extra cropped region of an
// image, built as an image of its own, a child node of its image). It knows
// the node's key in the project file, the names and paths of what a build
// writes for it, and the pixel sizes of its thumbnail and display image.
//
// Paths on disk use '/'. Keys keep '\' between their parts, as the project
// file and the thumbnail cache store them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/project/text/PixelSize.h"
#include "model/project/tree/ImageData.h"

namespace glx {

class CProject;
class TreeNode;

enum NodeKind : uint8_t { kFolderNode = 0, kImageNode = 1, kSectionNode = 2 };

// Thread rules of the four node-path globals below: they are written on the
// GUI thread (in the headless build driver, its main thread) while no thread
// that reads them runs, or on the build engine's thread while the GUI thread
// waits for it. Their readers on other threads are the build engine and the
// image workers it starts; the workers of the tree scan and the thumbnail
// loader read image files only and touch none of them.

// The project whose properties the size computations read. Set on the GUI
// thread by the main window's constructor (cleared by its destructor, after
// the build has been waited for), or once by the headless build driver
// before its build; a build thread started later reads it safely, as
// starting a thread orders what was written before.
extern CProject* NodeProject;
// Counter of the nodes' unique ids; reset to 0 when the tree is rebuilt.
// Only the GUI thread takes ids: the tree scan initialises every node there
// (its workers read sizes only), and sections are added there.
extern int32_t NextNodeId;

// The exhibit folder (a trailing '/' is dropped) and the name of the folder
// of original-image copies inside it. Written on the GUI thread when a
// project is opened or its properties are accepted, and again when a build
// is prepared; then on the build thread at the start of the engine's body,
// with the same values. The GUI writers are main-window commands, which the
// modal progress dialog keeps out of reach until the engine has been waited
// for. The engine writes before it starts its image workers, which read the
// root whenever they enter the exhibit folder to write, and it waits for
// them before it ends.
void SetExhibitRoot(std::string_view root);
void SetOriginalsFolderName(std::string_view name);
const std::string& GetExhibitRoot();
const std::string& GetOriginalsFolderName();

// One entry of a folder scan.
struct NodeScanEntry {
  std::string FullPath;
  std::string RelativePath;  // below the source root
  uint32_t FileSize = 0;     // low 32 bits
};

// What a header read finds of an image file.
struct ImageFileSizes {
  PixelSize Pixels;
  std::optional<uint32_t> Bytes;  // low 32 bits
};

// What a node reads while it is initialised: its stored records and its
// image file's header. The project file and the imaging wrapper provide it.
class NodeInitSource {
 public:
  virtual ~NodeInitSource() = default;
  // Resets data and reads the IMAGE_DATA record of key over it (repaired);
  // false when there is none.
  virtual bool ReadImageData(const std::string& key, TImageData& data) const = 0;
  // The FOLDER_DATA record of key; false when there is no complete one.
  virtual bool ReadFolderData(const std::string& key, t_FolderData& data) const = 0;
  // The pixel size the file's header states ((0, 0) when unreadable) and,
  // when the file could be opened, its size in bytes.
  virtual ImageFileSizes GetFileDimensions(const std::string& path) const = 0;
};

class CNodeData : public TImageData {
 public:
  // The key of the source root folder, whose own key would be empty.
  static constexpr std::string_view kRootKey = "0~1~ROOT~2~3~NODE~4~5";

  explicit CNodeData(TreeNode* node) : Node(node) {}

  // Takes a unique id, splits the relative path, reads the node's stored
  // record (none with a null source) and the image size.
  void Init(NodeKind kind, const NodeInitSource* source, const NodeScanEntry& entry);
  // Width and Height from the source file's header, and FileSize from the
  // file when it can be opened; folders keep 0, 0.
  void ReadImageSize(const NodeInitSource* source);
  void SetSectionName(std::string_view name) { SectionName = name; }

  bool IsFolder() const { return Kind == kFolderNode; }
  // The extension is ".jpg" or ".jpeg", ignoring case.
  bool IsJpeg() const;
  // 1 name.ext, 2 name.jpg, 3 name (section), 4 name.ext (section),
  // 5 name.jpg (section); any other form the bare name.
  std::string GetFileName(int form) const;
  std::string GetRelativeFolder(bool withSeparator) const;
  // The last component of RelativeFolder.
  std::string GetFolderName() const;
  std::string GetRelativePath(bool withSeparator) const;
  // The name of the node's records: relative path (+ section name), with '\'.
  std::string GetKey() const;
  // The name of the records of the image at relativePath below the source
  // root, as its node's GetKey gives it (a folder's path ends with '/').
  static std::string KeyOf(std::string relativePath);
  // Another child of the parent shares this image's name (or, for a
  // section, its image is a twin), so generated names, which all end in
  // ".jpg", carry the extension too. Computed once.
  bool HasNameTwin() const;
  std::string GetThumbnailFileName() const;
  std::string GetDisplayImageFileName() const;
  // Under ForceLowerCase, siblings whose generated names differ only in
  // case ("Case.jpg" and "case.jpg", folders "Trip" and "trip") would write
  // the same file: each after the first in tree order gets "_" and the
  // smallest number from 2 up that no sibling's name takes, at the end of
  // its generated names (a section takes its image's). Empty otherwise.
  std::string CaseSuffix() const;
  // The folder the build writes this node's files to, relative to the
  // exhibit root: RelativeFolder with each folder named as the build names
  // it (GetOutputFolderName).
  std::string GetOutputFolder(bool withSeparator) const;
  // A folder's own name in the exhibit: GetFolderName + CaseSuffix.
  std::string GetOutputFolderName() const;

  std::string GetExhibitFolderPath(bool withSeparator) const;
  std::string GetThumbnailPath() const;
  std::string GetDisplayImagePath() const;
  // Relative to the exhibit root.
  std::string GetOriginalsFolder(bool withSeparator) const;
  std::string GetOriginalsFolderPath(bool withSeparator) const;
  std::string GetOriginalImagePath() const;
  // The folder on disk: a folder's own path, an image's containing folder.
  std::string GetDiskFolder(bool withSeparator) const;

  // Swaps width and height for a quarter turn.
  void ApplyRotation(PixelSize& size) const;
  // The display image: cropped, shadowed, (rotated,) fitted into the
  // project's largest image size.
  PixelSize GetOutputImageSize(bool applyRotation) const;
  // The thumbnail: cropped, fitted to the thumbnail size, (rotated).
  PixelSize GetThumbnailSize(bool applyRotation) const;
  // The caption of the node for a place: 0 thumbnail, 1 image page, 2
  // folder; plain text or HTML in the place's font. With fallback, an
  // empty caption becomes the folder name (place 2), then the file name.
  std::string GetCaptionText(int place, bool plain, bool fallback) const;
  // GetCaptionText, saying whether the text is the user's own caption or a
  // file or folder name, which is plain text even where captions are HTML.
  struct Caption {
    std::string Text;
    bool IsName = false;
  };
  Caption GetCaption(int place, bool plain, bool fallback) const;
  // Children of the node whose record is an image or a section.
  int32_t CountImageChildren() const;
  void ResetMaxChildSize() { MaxChildWidth = MaxChildHeight = 0; }
  void UpdateMaxChildSize(PixelSize size);
  PixelSize GetMaxChildSize() const { return {MaxChildWidth, MaxChildHeight}; }

  TreeNode* Node;
  bool HasSubFolders = false;  // a folder has a sub-folder that is not excluded
  // A folder with such a sub-folder: how many of its image files the tree
  // does not list, those whose records mark them excluded aside. Not stored.
  int32_t UnlistedImages = 0;
  uint8_t Kind = kImageNode;
  int32_t UniqueId = 0;
  std::string RelativeFolder;  // no leading or trailing '/'; empty in the root
  std::string BaseName;        // file name without extension; empty for folders
  std::string Extension;       // with its dot, as the file name has it
  int32_t Width = 0;
  int32_t Height = 0;
  uint32_t FileSize = 0;
  int32_t MaxChildWidth = 0;
  int32_t MaxChildHeight = 0;
  bool BuildFlag = true;
  // The last build that made this image's files could not read its source;
  // builds leave it out as they leave out an excluded image. Not stored.
  bool Unreadable = false;
  std::string SectionName;

 private:
  std::string GeneratedName(std::string_view prefix) const;
  std::string TwinSuffix() const;
  // Decides HasNameTwin for every child of parent at once.
  static void NumberNameTwins(const TreeNode& parent);
  // The name the case rule compares: a folder's name, an image's base name
  // with its twin suffix, lower-cased (A to Z).
  std::string CaseKey() const;
  // Numbers the case twins among the children of parent; folders and
  // images apart, as their generated names never meet.
  static void NumberCaseTwins(const TreeNode& parent);
  mutable int8_t NameTwin = -1;  // -1 not yet known
  mutable int32_t CaseTwin = -1;  // -1 not yet known, 0 none, else the suffix number
};

}  // namespace glx
