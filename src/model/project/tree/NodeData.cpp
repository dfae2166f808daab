/*
 * Implements the node record: Init builds a node from a scan entry and an optional source,
 * splitting the relative path and reading the stored record and the header size. The key and every
 * build path come from RelativeFolder, BaseName, Extension and SectionName. Generated names add
 * two suffixes against sibling clashes, a twin suffix and a case suffix; each is worked out for
 * all siblings at once on first use and kept in the mutable NameTwin and CaseTwin. The exhibit
 * root and the originals folder name live in function-local statics reached through their setters
 * and getters, and the sizes read NodeProject when it is set.
 */
#include "model/project/tree/NodeData.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/project/Project.h"
#include "model/project/tree/NodeTree.h"
#include "model/system/files/PathText.h"
#include "platform/AsciiCase.h"
#include "platform/MulDiv.h"

namespace glx {

// Who writes these and why their readers on other threads are safe: NodeData.h.
CProject* NodeProject = nullptr;
int32_t NextNodeId = 0;

namespace {

constexpr char kSeparator = '/';
constexpr char kKeySeparator = '\\';
// Every generated image is a JPEG file.
constexpr std::string_view kOutputExtension = ".jpg";

// A function-local static is constructed on its first call, so the setter and getter always find
// it ready.
std::string& ExhibitRootValue() {
  static std::string root;
  return root;
}

std::string& OriginalsFolderValue() {
  static std::string name;
  return name;
}

// Splits a path at its last separator: (folder, name).
std::pair<std::string_view, std::string_view> SplitLast(std::string_view path) {
  // "Trip/Day1/a.jpg" gives ("Trip/Day1", "a.jpg"); a path without '/' gives an empty folder and
  // the whole path as the name.
  const size_t slash = path.find_last_of(kSeparator);
  if (slash == std::string_view::npos) return {std::string_view(), path};
  return {path.substr(0, slash), path.substr(slash + 1)};
}

// An empty path stays empty, so the root folder (RelativeFolder "") never becomes "/" and the
// paths built on it do not start with '/'.
std::string WithSeparator(std::string path, bool withSeparator) {
  if (withSeparator && !path.empty()) path += kSeparator;
  return path;
}

// Adds or drops one trailing '/'; unlike WithSeparator, it also turns an empty path into "/".
std::string TrailingSeparator(std::string path, bool withSeparator) {
  const bool has = !path.empty() && path.back() == kSeparator;
  if (has && !withSeparator) path.pop_back();
  if (!has && withSeparator) path += kSeparator;
  return path;
}

// The fit of the display image into the project's largest image size.
void FitDisplay(PixelSize& s, const CProject& project) {
  // Width is fitted first, then height, each keeping the aspect ratio: 2000x4000 into 1600x1200
  // gives 1600x3200 and then 600x1200.
  if (project.MaxImageWidth < s.Width) {
    s.Height = MulDiv(s.Height, project.MaxImageWidth, s.Width);
    s.Width = project.MaxImageWidth;
  }
  if (project.MaxImageHeight < s.Height) {
    s.Width = MulDiv(s.Width, project.MaxImageHeight, s.Height);
    s.Height = project.MaxImageHeight;
  }
}

}  // namespace

// "/photos//" becomes "/photos", but a lone "/" is kept so a root at the top of the disk stays a
// root.
void SetExhibitRoot(std::string_view root) {
  while (root.size() > 1 && root.back() == kSeparator) root.remove_suffix(1);
  ExhibitRootValue() = root;
}

void SetOriginalsFolderName(std::string_view name) { OriginalsFolderValue() = name; }

const std::string& GetExhibitRoot() { return ExhibitRootValue(); }

const std::string& GetOriginalsFolderName() { return OriginalsFolderValue(); }

void CNodeData::Init(NodeKind kind, const NodeInitSource* source, const NodeScanEntry& entry) {
  // Each Init takes a new id, so a node initialised again gets a new one.
  UniqueId = NextNodeId++;
  Kind = kind;
  const auto [folder, name] = SplitLast(entry.RelativePath);
  RelativeFolder = folder;
  if (Kind != kFolderNode) {
    FileSize = entry.FileSize;
    // The split is at the last dot: "IMG.1.JPG" gives BaseName "IMG.1" and Extension ".JPG"; with
    // no dot the whole name is the base and Extension is empty.
    const size_t dot = name.find_last_of('.');
    BaseName = name.substr(0, dot);
    Extension = dot == std::string_view::npos ? std::string() : std::string(name.substr(dot));
    Reset();
    // BaseName and Extension must be set before this line, because GetKey builds the record's name
    // from them.
    if (source) source->ReadImageData(GetKey(), *this);
  } else {
    // A folder's RelativeFolder is its own path, not its parent's, so its key is that path plus
    // '/' ("Trip\Day1\").
    RelativeFolder = entry.RelativePath;
    t_FolderData stored;
    if (source && source->ReadFolderData(GetKey(), stored)) {
      Excluded = stored.Excluded;
      SortIndex = stored.SortIndex;
    }
  }
  // The source path is set before ReadImageSize, which reads the header at that path.
  SetSourcePath(entry.FullPath);
  ReadImageSize(source);
}

void CNodeData::ReadImageSize(const NodeInitSource* source) {
  if (Kind == kFolderNode || !source) return;
  const ImageFileSizes sizes = source->GetFileDimensions(GetSourcePath());
  Width = sizes.Pixels.Width;
  Height = sizes.Pixels.Height;
  // The scan's byte count stays when the file could not be opened.
  if (sizes.Bytes) FileSize = *sizes.Bytes;
}

bool CNodeData::IsJpeg() const {
  return EqualIgnoringAtoZ(Extension, ".jpg") || EqualIgnoringAtoZ(Extension, ".jpeg");
}

std::string CNodeData::GetFileName(int form) const {
  // With SectionName "face", form 4 of "a.png" is "a.png (face)" and form 5 is "a.jpg (face)".
  const std::string section = " (" + SectionName + ")";
  switch (form) {
    case 1: return BaseName + Extension;
    case 2: return BaseName + std::string(kOutputExtension);
    case 3: return BaseName + section;
    case 4: return BaseName + Extension + section;
    case 5: return BaseName + std::string(kOutputExtension) + section;
    default: return BaseName;
  }
}

std::string CNodeData::GetRelativeFolder(bool withSeparator) const {
  return WithSeparator(RelativeFolder, withSeparator);
}

std::string CNodeData::GetFolderName() const {
  return std::string(SplitLast(RelativeFolder).second);
}

std::string CNodeData::GetRelativePath(bool withSeparator) const {
  if (Kind == kFolderNode) return GetRelativeFolder(withSeparator);
  return GetRelativeFolder(true) + BaseName + Extension;
}

std::string CNodeData::GetKey() const {
  std::string path = GetRelativeFolder(true) + BaseName + Extension;
  // The section name follows the extension directly: section "face" of "Trip/a.jpg" has key
  // "Trip\a.jpgface".
  if (Kind == kSectionNode) path += SectionName;
  return KeyOf(std::move(path));
}

std::string CNodeData::KeyOf(std::string relativePath) {
  // Only the root folder's path is empty, so only the root takes kRootKey.
  if (relativePath.empty()) return std::string(kRootKey);
  std::replace(relativePath.begin(), relativePath.end(), kSeparator, kKeySeparator);
  return relativePath;
}

bool CNodeData::HasNameTwin() const {
  // Folders are never twins, and neither is a record without a node.
  if (Kind == kFolderNode || !Node) return false;
  if (NameTwin < 0) {
    // One call numbers every non-folder sibling, so the siblings' later calls read their cached
    // NameTwin.
    if (const TreeNode* parent = Node->Parent())
      NumberNameTwins(*parent);
    else
      NameTwin = 0;
  }
  return NameTwin == 1;
}

void CNodeData::NumberNameTwins(const TreeNode& parent) {
  // Another JPEG of the same name ("a.jpg" beside "a.jpeg") would write the
  // same generated names, so JPEG images are twins of each other when their
  // extensions differ; never of other files, which take the suffix. One
  // pass groups the children by name, so a large folder costs no more per
  // image than a small one.
  struct Group {
    size_t members = 0;
    size_t jpegs = 0;
    std::map<std::string, size_t> jpegsByExtension;
  };
  // Children are grouped by lower-cased base name. With "a.jpg", "A.jpeg" and "a.png", group "a"
  // has 3 members and 2 JPEGs, one per extension. Each JPEG is a twin because 2 > 1, and "a.png"
  // is a twin because 3 > 1. With "a.jpg" and "a.png" alone, only "a.png" is a twin.
  std::unordered_map<std::string, Group> groups;
  for (size_t i = 0; i < parent.Count(); ++i) {
    const CNodeData* child = parent.Item(i)->Data();
    if (!child) continue;
    Group& group = groups[LowerAtoZ(child->BaseName)];
    ++group.members;
    if (!child->IsJpeg()) continue;
    ++group.jpegs;
    ++group.jpegsByExtension[child->Extension];
  }
  // Sections of twin images would otherwise write the same names when
  // they are named alike, so a section is a twin when its image is.
  const CNodeData* image = parent.Data();
  for (size_t i = 0; i < parent.Count(); ++i) {
    const CNodeData* child = parent.Item(i)->Data();
    if (!child || child->IsFolder()) continue;
    // at() always finds the group, because the first pass grouped every child that has a record.
    const Group& group = groups.at(LowerAtoZ(child->BaseName));
    bool twin = child->IsJpeg() ? group.jpegs > group.jpegsByExtension.at(child->Extension)
                                : group.members > 1;
    if (!twin && child->Kind == kSectionNode && image) twin = image->HasNameTwin();
    child->NameTwin = twin ? 1 : 0;
  }
}

std::string CNodeData::TwinSuffix() const {
  if (!HasNameTwin() || Extension.empty()) return std::string();
  // The suffix is the extension without its dot, in its own case: ".jpeg" gives "_jpeg".
  return "_" + Extension.substr(1);
}

std::string CNodeData::GeneratedName(std::string_view prefix) const {
  std::string name = std::string(prefix) + BaseName;
  if (Kind == kSectionNode) name += "(" + SectionName + ")";
  // The parts come in this order: prefix, base, section, twin suffix, case suffix, ".jpg", as in
  // "gtn~a(face)_png_2.jpg".
  return name + TwinSuffix() + CaseSuffix() + std::string(kOutputExtension);
}

std::string CNodeData::CaseKey() const {
  return LowerAtoZ(Kind == kFolderNode ? GetFolderName() : BaseName + TwinSuffix());
}

void CNodeData::NumberCaseTwins(const TreeNode& parent) {
  for (const bool folders : {false, true}) {
    std::vector<const CNodeData*> group;
    // taken holds every sibling's key before numbering starts, so a made-up name never meets a
    // real sibling. Siblings "Case", "case" and "case_2" get 0, 3 and 0: "case" skips 2 because
    // "case_2" is taken.
    std::set<std::string> taken;
    for (size_t i = 0; i < parent.Count(); ++i) {
      const CNodeData* child = parent.Item(i)->Data();
      if (!child || child->IsFolder() != folders) continue;
      group.push_back(child);
      taken.insert(child->CaseKey());
    }
    std::set<std::string> claimed;
    for (const CNodeData* child : group) {
      const std::string key = child->CaseKey();
      int32_t number = 0;
      // The first sibling in tree order to claim a key keeps it unnumbered.
      if (!claimed.insert(key).second) {
        number = 2;
        while (taken.contains(key + "_" + std::to_string(number))) ++number;
        // A number, once given, is taken, so two later twins of one key get different numbers.
        taken.insert(key + "_" + std::to_string(number));
      }
      child->CaseTwin = number;
    }
  }
}

std::string CNodeData::CaseSuffix() const {
  // Without a project, with ForceLowerCase off, or without a parent there is no suffix, and no
  // twin numbering happens.
  if (!NodeProject || !NodeProject->ForceLowerCase || !Node || !Node->Parent()) return std::string();
  if (Kind == kSectionNode) {
    const CNodeData* image = Node->Parent()->Data();
    return image ? image->CaseSuffix() : std::string();
  }
  // Numbering runs on the first use and covers all the siblings.
  if (CaseTwin < 0) NumberCaseTwins(*Node->Parent());
  return CaseTwin > 0 ? "_" + std::to_string(CaseTwin) : std::string();
}

std::string CNodeData::GetOutputFolderName() const { return GetFolderName() + CaseSuffix(); }

std::string CNodeData::GetOutputFolder(bool withSeparator) const {
  const TreeNode* node = Node;
  while (node && (!node->Data() || !node->Data()->IsFolder())) node = node->Parent();
  // A node with no folder above it, or in the root, uses its relative folder unchanged.
  if (!node || RelativeFolder.empty()) return GetRelativeFolder(withSeparator);
  const CNodeData& folder = *node->Data();
  const std::string_view above = SplitLast(folder.RelativeFolder).first;
  const TreeNode* parent = node->Parent();
  // The parent's own renaming applies where the tree holds every level.
  const bool parentAbove = parent && parent->Data() && parent->Data()->RelativeFolder == above;
  // When the tree holds the level above, the parent's output folder is used, so the case suffixes
  // of all ancestors carry down: "Trip/Day1" under "Trip" numbered 2 gives "Trip_2/Day1".
  // Otherwise the raw path above is used.
  const std::string prefix =
      parentAbove ? parent->Data()->GetOutputFolder(true) : WithSeparator(std::string(above), true);
  return WithSeparator(prefix + folder.GetOutputFolderName(), withSeparator);
}

std::string CNodeData::GetThumbnailFileName() const { return GeneratedName("gtn~"); }

std::string CNodeData::GetDisplayImageFileName() const { return GeneratedName("gip~"); }

std::string CNodeData::GetExhibitFolderPath(bool withSeparator) const {
  // Nodes in the root write straight into the exhibit root.
  if (RelativeFolder.empty()) return WithSeparator(GetExhibitRoot(), withSeparator);
  return GetExhibitRoot() + kSeparator + GetOutputFolder(withSeparator);
}

std::string CNodeData::GetThumbnailPath() const {
  return GetExhibitRoot() + kSeparator + GetOutputFolder(true) + GetThumbnailFileName();
}

std::string CNodeData::GetDisplayImagePath() const {
  return GetExhibitRoot() + kSeparator + GetOutputFolder(true) + GetDisplayImageFileName();
}

std::string CNodeData::GetOriginalsFolder(bool withSeparator) const {
  std::string folder = GetOriginalsFolderName();
  // The originals mirror the output folders: "Originals/Trip_2" for an image in "Trip".
  if (!RelativeFolder.empty()) folder += kSeparator + GetOutputFolder(false);
  return WithSeparator(folder, withSeparator);
}

std::string CNodeData::GetOriginalsFolderPath(bool withSeparator) const {
  return GetExhibitRoot() + kSeparator + GetOriginalsFolder(withSeparator);
}

std::string CNodeData::GetOriginalImagePath() const {
  // An original copy always ends in ".jpg" and has the twin and case suffixes, but no prefix and
  // no section name.
  return GetExhibitRoot() + kSeparator + GetOriginalsFolderName() + kSeparator +
         GetOutputFolder(true) + BaseName + TwinSuffix() + CaseSuffix() + std::string(kOutputExtension);
}

std::string CNodeData::GetDiskFolder(bool withSeparator) const {
  const std::string& path = GetSourcePath();
  // Taken from the source path on disk, not from RelativeFolder.
  if (Kind == kFolderNode) return TrailingSeparator(path, withSeparator);
  return TrailingSeparator(std::string(SplitLast(path).first), withSeparator);
}

void CNodeData::ApplyRotation(PixelSize& size) const {
  // Only quarter turns swap; a half turn keeps the size.
  if (Rotation == kRotateClockwise || Rotation == kRotateCounterClockwise)
    std::swap(size.Width, size.Height);
}

PixelSize CNodeData::GetOutputImageSize(bool applyRotation) const {
  PixelSize s{Width, Height};
  // The crop counts only when both its sides are positive.
  if (Crop.Width() > 0 && Crop.Height() > 0) s = {Crop.Width(), Crop.Height()};
  const int32_t shadow = NodeProject ? NodeProject->ImageShadow : 0;
  // The shadow is added before the turn and the fit: 4000x3000 with shadow 10 becomes 4010x3010,
  // then 3010x4010 when rotated. Without a project there is no shadow and no fit.
  s.Width += shadow;
  s.Height += shadow;
  if (applyRotation) ApplyRotation(s);
  if (NodeProject) FitDisplay(s, *NodeProject);
  return s;
}

PixelSize CNodeData::GetThumbnailSize(bool applyRotation) const {
  // Without a project the thumbnail size is (0, 0).
  if (!NodeProject) return {};
  int32_t w = Width, h = Height;
  if (Crop.Width() != 0 && Crop.Height() != 0) {
    w = Crop.Width();
    h = Crop.Height();
  }
  // An image whose size could not be read has no thumbnail to fit; the fit
  // below would divide by nothing and give a negative width.
  if (w <= 0 || h <= 0) return {};
  const int32_t d = NodeProject->ThumbnailShadow;
  const int32_t s = NodeProject->ThumbnailSize + d;
  using enum ThumbnailRestraintKind;
  ThumbnailRestraintKind r = NodeProject->ThumbnailRestraint;
  const bool automatic = r == BothSides;
  // BothSides fits the longer side and, if the other side still comes out above s, refits by that
  // side.
  if (automatic) r = w > h ? Width : Height;
  PixelSize t;
  if (r == Width) {
    // The shadow is in both s and the divisor: ThumbnailSize 150 with shadow 10 (s = 160) turns
    // 3990x3000 into 160x120.
    t = {s, MulDiv(h, s, w + d)};
    if (automatic && s < t.Height) t = {MulDiv(w, s, h + d), s};
  } else if (r == Height) {
    t = {MulDiv(w, s, h + d), s};
    if (automatic && s < t.Width) t = {s, MulDiv(h, s, w + d)};
  }
  if (applyRotation) ApplyRotation(t);
  return t;
}

std::string CNodeData::GetCaptionText(int place, bool plain, bool fallback) const {
  return GetCaption(place, plain, fallback).Text;
}

CNodeData::Caption CNodeData::GetCaption(int place, bool plain, bool fallback) const {
  const bool section = Kind == kSectionNode;
  // Sections use forms 3 and 4, so their names carry the section name.
  const int bareName = section ? 3 : 0;
  const int fullName = section ? 4 : 1;
  CProject* project = NodeProject;
  const auto name = [](std::string text) { return Caption{std::move(text), true}; };
  Caption caption;
  if (project) {
    const auto userCaption = [&] {
      const std::string key = GetKey();
      // Plain text comes from one place whatever place is asked for; HTML comes from the place's
      // own caption.
      if (plain) return Caption{project->ReadCaptionText(key)};
      switch (place) {
        case 0: return Caption{project->GetThumbnailCaptionHtml(key)};
        case 1: return Caption{project->GetImageCaptionHtml(key)};
        default: return Caption{project->GetFolderCaptionHtml(key)};
      }
    };
    switch (place) {
      case 0:
        switch (project->ThumbnailCaption) {
          case ThumbnailCaptionKind::FileName: caption = name(GetFileName(bareName)); break;
          case ThumbnailCaptionKind::FileNameWithExtension: caption = name(GetFileName(fullName)); break;
          case ThumbnailCaptionKind::UserCaption: caption = userCaption(); break;
          // Other thumbnail caption kinds give an empty caption, which only the fallback fills.
          default: break;
        }
        break;
      case 1:
        caption = project->FileNameAsCaption
                      ? name(GetFileName(project->CaptionWithExtension ? fullName : bareName))
                      : userCaption();
        break;
      case 2:
        caption = userCaption();
        if (caption.Text.empty() && fallback) caption = name(GetFolderName());
        break;
      default: break;
    }
  }
  // Without a project, this fallback is the only caption.
  if (caption.Text.empty() && fallback) caption = name(GetFileName(fullName));
  return caption;
}

int32_t CNodeData::CountImageChildren() const {
  if (!Node) return 0;
  int32_t count = 0;
  for (size_t i = 0; i < Node->Count(); ++i) {
    const CNodeData* child = Node->Item(i)->Data();
    // Sections count as well; folders and children without records do not.
    if (child && child->Kind != kFolderNode) ++count;
  }
  return count;
}

void CNodeData::UpdateMaxChildSize(PixelSize size) {
  // Each side is kept apart, so the width and height may come from different children;
  // ResetMaxChildSize starts a new count.
  MaxChildWidth = std::max(MaxChildWidth, size.Width);
  MaxChildHeight = std::max(MaxChildHeight, size.Height);
}

}  // namespace glx
