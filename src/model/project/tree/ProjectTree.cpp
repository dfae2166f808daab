#include "model/project/tree/ProjectTree.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "model/imaging/files/FileType.h"
#include "model/project/Project.h"
#include "model/project/tree/BuildImages.h"
#include "model/project/tree/ImageData.h"
#include "model/project/tree/Resequence.h"
#include "model/project/tree/RotationJournal.h"
#include "model/project/tree/NodeData.h"
#include "model/project/tree/NodeTree.h"
#include "model/system/files/PathText.h"
#include "platform/AsciiCase.h"
#include "platform/threads/WorkerPool.h"

namespace glx {
namespace {

struct ScanEntry {
  std::string name;
  uint32_t size;  // low 32 bits; 0 when the header read takes it
};

struct FolderEntries {
  std::vector<ScanEntry> folders;
  std::vector<ScanEntry> images;
};

// The path below the source root of an entry of a folder, given the
// folder's own path below the root (empty for the root itself).
std::string ChildPath(const std::string& relative, const std::string& name) {
  return relative.empty() ? name : relative + "/" + name;
}

bool IsSourceImageName(std::string_view name) {
  const size_t dot = name.find_last_of('.');
  return dot != std::string_view::npos && IsSupportedImageExtension(name.substr(dot + 1));
}

// By name, letter case aside, then by the name as it is.
void SortByName(std::vector<ScanEntry>& entries) {
  std::vector<std::pair<std::string, size_t>> keys;
  keys.reserve(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) keys.emplace_back(LowerAtoZ(entries[i].name), i);
  std::sort(keys.begin(), keys.end(), [&entries](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first : entries[a.second].name < entries[b.second].name;
  });
  std::vector<ScanEntry> sorted;
  sorted.reserve(entries.size());
  for (const auto& key : keys) sorted.push_back(std::move(entries[key.second]));
  entries.swap(sorted);
}

// What the listing says an entry is; an entry it leaves open is looked at.
// An image file is looked at for its size unless its header read takes it.
struct EntryKind {
  bool folder = false;
  bool image = false;
  uint32_t size = 0;
};

// False when the entry cannot be looked at.
bool LookAt(int folderFd, const dirent& entry, bool imageName, bool sizeFromHeader, EntryKind& kind) {
  if (entry.d_type == DT_DIR) {
    kind.folder = true;
    return true;
  }
  if (entry.d_type == DT_REG && imageName && sizeFromHeader) {
    kind.image = true;
    return true;
  }
  if (entry.d_type != DT_UNKNOWN && (entry.d_type != DT_REG || !imageName)) return true;
  struct stat info {};
  if (::fstatat(folderFd, entry.d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) return false;
  kind.folder = S_ISDIR(info.st_mode);
  kind.image = S_ISREG(info.st_mode) && imageName;
  kind.size = static_cast<uint32_t>(info.st_size);
  return true;
}

// The folder's sub-folders and image files; links and hidden entries are
// never listed, and an unreadable folder lists nothing. Stops early when
// keepGoing says so. The listing tells most entries' kind, so a folder of
// other files costs no look at each; with sizesFromHeaders an image file's
// size is left to its header read.
FolderEntries ReadFolder(const std::string& folder, bool sizesFromHeaders,
                         const std::function<bool()>& keepGoing) {
  FolderEntries entries;
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return entries;
  const std::unique_ptr<DIR, int (*)(DIR*)> listing(::fdopendir(fd), ::closedir);
  if (!listing) {
    ::close(fd);
    return entries;
  }
  // A folder that can be listed but not searched has entries that cannot be
  // looked at: it lists nothing, whatever the listing tells.
  if (::faccessat(fd, ".", X_OK, AT_EACCESS) != 0) return entries;
  while (const dirent* entry = ::readdir(listing.get())) {
    std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    if (!keepGoing()) break;
    if (name.starts_with('.')) continue;
    EntryKind kind;
    if (!LookAt(fd, *entry, IsSourceImageName(name), sizesFromHeaders, kind)) break;
    // A resequencing run's temporary folder holds files on their way to a
    // new name: they are no folder of the exhibit.
    if (kind.folder && name == kResequenceTempFolder) continue;
    if (kind.folder)
      entries.folders.push_back({std::move(name), 0});
    else if (kind.image)
      entries.images.push_back({std::move(name), kind.size});
  }
  SortByName(entries.folders);
  SortByName(entries.images);
  return entries;
}

bool IsFolder(const std::string& path) {
  struct stat info {};
  return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The folder a path names, whatever the path's spelling or links; nothing
// when it names no folder.
std::optional<std::pair<dev_t, ino_t>> FolderIdentity(const std::string& path) {
  struct stat info {};
  if (path.empty() || ::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return std::nullopt;
  return std::pair{info.st_dev, info.st_ino};
}

// The records of source with the header reads left out, for a scan that
// has them done on workers.
class RecordsOnly : public NodeInitSource {
 public:
  explicit RecordsOnly(const NodeInitSource* source) : source_(source) {}
  bool ReadImageData(const std::string& key, TImageData& data) const override {
    return source_->ReadImageData(key, data);
  }
  bool ReadFolderData(const std::string& key, t_FolderData& data) const override {
    return source_->ReadFolderData(key, data);
  }
  ImageFileSizes GetFileDimensions(const std::string&) const override { return {}; }

 private:
  const NodeInitSource* source_;
};

// Reading a header is most of what a scan does per image, and the scan
// goes on without the sizes: the images' headers are read on workers as
// the scan finds them. A worker writes its record's Width, Height and
// FileSize and nothing else, and once the record is posted the scan reads
// none of them. A header is read in less time than a worker takes to
// wake, so the records go to the workers in groups.
class SizeReads {
 public:
  explicit SizeReads(const NodeInitSource* source) : source_(source) {}
  ~SizeReads() { Drop(); }
  SizeReads(const SizeReads&) = delete;
  SizeReads& operator=(const SizeReads&) = delete;

  // record must stay until Finish or Drop.
  void Post(CNodeData& record) {
    group_.push_back(&record);
    if (group_.size() == kGroup) PostGroup();
  }
  // Waits for every read posted.
  void Finish() {
    PostGroup();
    for (std::future<void>& read : done_) read.get();
    Drop();
  }
  // Starts no further read and waits for those under way.
  void Drop() {
    pool_.reset();
    done_.clear();
    group_.clear();
  }

 private:
  static constexpr size_t kGroup = 16;

  void PostGroup() {
    if (group_.empty()) return;
    if (!pool_) pool_ = std::make_unique<WorkerPool>(0);
    const auto read = [group = group_, source = source_] {
      for (CNodeData* record : group) record->ReadImageSize(source);
    };
    try {
      done_.push_back(pool_->Post(read));
    } catch (const std::system_error&) {
      // No thread can be made: the scan reads these itself.
      read();
    }
    group_.clear();
  }

  const NodeInitSource* source_;
  std::unique_ptr<WorkerPool> pool_;
  std::vector<std::future<void>> done_;
  std::vector<CNodeData*> group_;  // not posted yet
};

class TreeBuilder {
 public:
  // sizesOnWorkers: image sizes are read on workers, complete after
  // FinishSizes; otherwise each as its node is made.
  TreeBuilder(NodeTree& tree, CProject& project, const NodeInitSource* source,
              const ScanContinue& keepGoing, bool sizesOnWorkers)
      : tree_(tree),
        project_(project),
        source_(source),
        records_(source),
        sizes_(source),
        sizesOnWorkers_(sizesOnWorkers && source != nullptr),
        keepGoing_(keepGoing),
        exhibit_(FolderIdentity(project.ExhibitFolder)) {}

  bool Cancelled() const { return cancelled_; }
  // Every size read is over; with a cancelled scan some were never made.
  void FinishSizes() {
    if (cancelled_)
      sizes_.Drop();
    else
      sizes_.Finish();
  }

  TreeNode* AddNode(TreeNode* parent, const std::string& fullPath, const std::string& relative,
                    uint32_t size, NodeKind kind, std::string text) {
    TreeNode* node = tree_.AddChild(parent, std::move(text));
    if (kind == kFolderNode) node->SetExpanded(true);
    auto record = std::make_unique<CNodeData>(node);
    CNodeData& data = *record;
    const bool sizeOnWorker = sizesOnWorkers_ && kind == kImageNode;
    data.Init(kind, sizeOnWorker ? &records_ : source_, {fullPath, relative, size});
    node->SetData(std::move(record));
    // Its sections read their own sizes, here.
    if (kind == kImageNode) project_.ReadSections(*node);
    if (sizeOnWorker) sizes_.Post(data);
    SetNodeImage(node, false);
    return node;
  }

  // Asks keepGoing once per entry; a stop is final.
  bool KeepGoing() {
    if (!cancelled_ && keepGoing_ && !keepGoing_()) cancelled_ = true;
    return !cancelled_;
  }

  TreeNode* AddFileNode(TreeNode* parent, const std::string& fullPath, const std::string& relative,
                        uint32_t size, NodeKind kind) {
    return AddNode(parent, fullPath, relative, size, kind, std::string(FileNamePart(fullPath)));
  }

  void AddFolder(TreeNode* parent, const std::string& folder, const std::string& relative) {
    // Photos a killed resequencing run left on their way to new names get
    // those names, and their records, before the folder is read.
    if (source_ == &project_) {
      FileMover mover;
      FinishInterruptedResequence(folder, ReplaceChar(relative, '/', '\\'), &project_, mover);
    }
    FolderEntries entries = ReadFolder(folder, sizesOnWorkers_, [this] { return KeepGoing(); });
    bool hasSubFolders = false;
    if (project_.Recurse) {
      for (const ScanEntry& entry : entries.folders) {
        if (!KeepGoing()) return;
        const std::string childRelative = ChildPath(relative, entry.name);
        const std::string full = JoinPath(folder, entry.name);
        // What builds made of the photos is no photo to build from.
        if (exhibit_ && FolderIdentity(full) == exhibit_) continue;
        TreeNode* child = AddFileNode(parent, full, childRelative, entry.size, kFolderNode);
        AddFolder(child, full, childRelative);
        hasSubFolders = hasSubFolders || !child->Data()->Excluded;
      }
    }
    parent->Data()->HasSubFolders = hasSubFolders;
    // The exhibit shows such a folder as an index of its sub-folders, so its
    // own images are not listed; their records stay in the project file, and
    // a build names those it would otherwise have shown.
    if (hasSubFolders) {
      parent->Data()->UnlistedImages = CountShowable(entries.images, relative);
      return;
    }
    for (const ScanEntry& entry : entries.images) {
      if (!KeepGoing()) return;
      const std::string childRelative = ChildPath(relative, entry.name);
      AddFileNode(parent, JoinPath(folder, entry.name), childRelative, entry.size, kImageNode);
    }
  }

  // How many of a folder's images a listing would show, given the folder's
  // path below the source root: those whose records mark them excluded are
  // not counted.
  int32_t CountShowable(const std::vector<ScanEntry>& images, const std::string& relative) const {
    int32_t count = 0;
    for (const ScanEntry& entry : images) {
      TImageData stored;
      if (source_) source_->ReadImageData(CNodeData::KeyOf(ChildPath(relative, entry.name)), stored);
      if (!stored.Excluded) ++count;
    }
    return count;
  }

  TreeNode* BuildFromFolder() {
    const std::string& folder = project_.SourceFolder;
    if (!IsFolder(folder)) return nullptr;
    TreeNode* root = AddFileNode(nullptr, folder, "", 0, kFolderNode);
    AddFolder(root, folder, "");
    return root;
  }

  TreeNode* BuildFromRecords() {
    std::vector<std::unique_ptr<TImageData>> records;
    project_.LoadImageRecords(records);
    TreeNode* root = AddNode(nullptr, "", "", 0, kFolderNode, project_.PageTitle);
    for (const auto& record : records) {
      if (!KeepGoing()) break;
      const std::string& path = record->GetSourcePath();
      if (!HoldsBareName(path)) continue;
      if (const auto size = RegularFileSize(path))
        AddFileNode(root, path, std::string(FileNamePart(path)), *size, kImageNode);
    }
    return root;
  }

  // A node here is keyed by its image's bare name, so only the image whose
  // record is stored under that name gets one. An image whose records stayed
  // under its folder, because a same-named image holds the name, would read
  // and write the other image's records through it; its records wait for a
  // switch back to the folder.
  bool HoldsBareName(const std::string& path) const {
    TImageData stored;
    return project_.ReadImageData(std::string(FileNamePart(path)), stored) && stored.GetSourcePath() == path;
  }

 private:
  NodeTree& tree_;
  CProject& project_;
  const NodeInitSource* source_;
  RecordsOnly records_;
  SizeReads sizes_;
  bool sizesOnWorkers_;
  const ScanContinue& keepGoing_;
  // The exhibit folder, left out where it lies inside the source folder.
  std::optional<std::pair<dev_t, ino_t>> exhibit_;
  bool cancelled_ = false;
};

}  // namespace

TreeNode* BuildProjectTree(NodeTree& tree, CProject& project, const NodeInitSource* source,
                           const ScanContinue& keepGoing) {
  tree.Clear();
  NextNodeId = 0;
  TreeBuilder builder(tree, project, source, keepGoing, true);
  TreeNode* root = project.ImageSource == ImageSourceKind::WholeFolder ? builder.BuildFromFolder()
                                                                        : builder.BuildFromRecords();
  builder.FinishSizes();
  if (!builder.Cancelled()) {
    // Read from the project's records, the marks of photos that a killed
    // run had already turned would have them turned again.
    if (source == &project) FinishInterruptedTurns(tree, project);
    return root;
  }
  tree.Clear();
  return nullptr;
}

std::optional<uint32_t> RegularFileSize(const std::string& path) {
  struct stat info {};
  if (path.empty() || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return static_cast<uint32_t>(info.st_size);
}

TreeNode* AddProjectNode(NodeTree& tree, CProject& project, TreeNode* parent,
                         const NodeScanEntry& entry, NodeKind kind, std::string text) {
  const ScanContinue always;
  return TreeBuilder(tree, project, &project, always, false)
      .AddNode(parent, entry.FullPath, entry.RelativePath, entry.FileSize, kind, std::move(text));
}

}  // namespace glx
