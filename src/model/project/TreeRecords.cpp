// CProject: the records of the tree's folders, images and sections.


#include <algorithm>
#include <cerrno>
#include <iterator>

#include "model/imaging/Image.h"
#include "model/kdf/Kdf.h"
#include "model/project/Project.h"
#include "model/project/ProjectWindow.h"
#include "model/project/tree/BuildImages.h"
#include "model/project/tree/NodeRecords.h"
#include "model/project/tree/NodeTree.h"
#include "model/system/files/FileCopies.h"
#include "model/system/files/FileExists.h"
#include "model/system/files/PathText.h"
#include "platform/AsciiCase.h"
#include "platform/io/SystemError.h"

namespace glx {
namespace {

// The records of one image or section key.
constexpr std::string_view kKeyRecordNames[] = {kImageDataRecord, kCaptionRecord, kAnnotationRecord,
                                                 kSectionDataRecord};

// The record name follows the node key directly, with no separator.
std::string RecordKey(const std::string& key, std::string_view name) {
  return key + std::string(name);
}

// The record of an image's sections; nothing without sections.
std::optional<std::string> SectionsRecord(const TreeNode& image) {
  if (image.Count() == 0) return std::nullopt;
  std::vector<t_SectionData> sections(image.Count());
  size_t next = 0;
  for (size_t i = 0; i < image.Count(); ++i) {
    const CNodeData* section = image.Item(i)->Data();
    if (!section) continue;
    t_SectionData& entry = sections[next++];
    entry.SectionName = section->SectionName;
    entry.SortIndex = section->SortIndex;
    entry.Crop = section->Crop;
    entry.Excluded = section->Excluded;
  }
  // All sections of the image are encoded into one record.
  return t_SectionData::EncodeAll(std::move(sections));
}

// Writes the records below node; throws the data file's failures.
void WriteTreeBelow(NodeRecordStore& store, const TreeNode& node) {
  // Children without data are skipped, and so are kinds that are neither folder nor image.
  for (size_t i = 0; i < node.Count(); ++i) {
    TreeNode& child = *node.Item(i);
    CNodeData* data = child.Data();
    if (!data) continue;
    if (data->IsFolder()) {
      // The records below a folder are written before the folder's own record.
      WriteTreeBelow(store, child);
      t_FolderData folder;
      folder.SortIndex = data->SortIndex;
      folder.Excluded = data->Excluded;
      store.Write(RecordKey(data->GetKey(), kFolderDataRecord), folder.Encode());
    } else if (data->Kind == kImageNode) {
      // Repair runs on the node's own data, so the node changes as well as the stored record.
      data->Repair();
      store.Write(RecordKey(data->GetKey(), kImageDataRecord), data->Encode());
      const std::string sectionsKey = RecordKey(data->GetKey(), kSectionDataRecord);
      // An image left without sections has its sections record deleted, so a record from earlier
      // sections does not survive.
      if (const std::optional<std::string> sections = SectionsRecord(child))
        store.Write(sectionsKey, *sections);
      else
        store.Delete(sectionsKey);
    }
  }
}

}  // namespace

bool CProject::ReadImageData(const std::string& key, TImageData& data) const {
  // Resetting first means a missing or undecodable record leaves defaults, which Repair still
  // normalises. The result tells whether a whole record was read.
  data.Reset();
  const std::optional<std::string> record = ReadNodeRecord(RecordKey(key, kImageDataRecord));
  const bool whole = record && data.Decode(*record);
  data.Repair();
  return whole;
}

void CProject::WriteImageData(const std::string& key, TImageData& data) {
  data.Repair();
  WriteNodeRecord(RecordKey(key, kImageDataRecord), data.Encode());
}

bool CProject::ReadFolderData(const std::string& key, t_FolderData& data) const {
  // Default values are set before decoding, so a missing record leaves the folder at its defaults.
  data = t_FolderData();
  const std::optional<std::string> record = ReadNodeRecord(RecordKey(key, kFolderDataRecord));
  return record && data.Decode(*record);
}

void CProject::WriteFolderData(const std::string& key, const t_FolderData& data) {
  WriteNodeRecord(RecordKey(key, kFolderDataRecord), data.Encode());
}

ImageFileSizes ReadImageFileSizes(const std::string& path) {
  const FileDimensions read = CImage::ReadFileDimensions(path);
  ImageFileSizes sizes{{read.size.width, read.size.height}, std::nullopt};
  if (read.fileBytes) sizes.Bytes = static_cast<uint32_t>(*read.fileBytes);
  return sizes;
}

ImageFileSizes CProject::GetFileDimensions(const std::string& path) const {
  return ReadImageFileSizes(path);
}

bool CProject::WriteTree(TreeNode* node) {
  // Only CKdfException is caught and shown; any other exception passes to the caller.
  try {
    WriteTreeRecords(node);
  } catch (const CKdfException& failure) {
    ShowFailure(failure);
    return false;
  }
  return true;
}

void CProject::WriteTreeRecords(TreeNode* node) {
  // With no data file open, nothing is written and no failure is reported.
  if (!IsDataFileOpen()) return;
  // A null node means the whole project tree from the window's first node. No window, tree or
  // first node writes nothing.
  if (!node) {
    ProjectWindow* window = GetProjectWindow();
    NodeTree* tree = window ? window->GetProjectTree() : nullptr;
    node = tree ? tree->GetFirstNode() : nullptr;
    if (!node) return;
  }
  NodeRecordStore store = NodeRecords();
  WriteTreeBelow(store, *node);
}

void CProject::WriteSections(TreeNode& image) {
  const CNodeData* data = image.Data();
  if (!data || !IsDataFileOpen()) return;
  const std::string recordKey = RecordKey(data->GetKey(), kSectionDataRecord);
  if (const std::optional<std::string> sections = SectionsRecord(image))
    WriteNodeRecord(recordKey, *sections);
  else
    DeleteRecord(recordKey);
}

// Returns the number of sections added, each as a new child of the image node.
int32_t CProject::ReadSections(TreeNode& image) {
  CNodeData* data = image.Data();
  if (!data) return 0;
  const std::optional<std::string> record =
      ReadNodeRecord(RecordKey(data->GetKey(), kSectionDataRecord));
  if (!record) return 0;
  const std::vector<t_SectionData> sections = t_SectionData::DecodeAll(*record);
  // Every section shares the image's source path, relative path and file size.
  const NodeScanEntry entry{data->GetSourcePath(), data->GetRelativePath(true), data->FileSize};
  for (const t_SectionData& stored : sections) {
    TreeNode* node = image.Tree().AddChild(&image, stored.SectionName);
    auto section = std::make_unique<CNodeData>(node);
    // Still without its name, the section reads its image's record and so
    // starts with the image's settings, its rotation among them.
    section->Init(kSectionNode, this, entry);
    section->SetSectionName(stored.SectionName);
    section->SortIndex = stored.SortIndex;
    section->Crop = stored.Crop;
    section->Excluded = stored.Excluded;
    node->SetData(std::move(section));
    SetNodeImage(node, false);
  }
  return static_cast<int32_t>(sections.size());
}

void CProject::MoveNodeRecords(TreeNode& node, std::string newKey) {
  CNodeData* data = node.Data();
  if (!data || !IsDataFileOpen()) return;
  // A section's key is its image's key followed by its name, so the new key is extended the same
  // way.
  if (data->Kind == kSectionNode) newKey += node.Text();
  const std::string oldKey = data->GetKey();
  // Moving onto the same key would delete the records just copied, through DeleteKeyRecords at the
  // end.
  if (SameRecordKey(oldKey, newKey)) return;
  for (std::string_view name : {kCaptionRecord, kAnnotationRecord}) {
    const std::optional<std::string> text = ReadNodeRecord(RecordKey(oldKey, name));
    // An empty caption or annotation is not copied.
    if (text && !text->empty()) WriteNodeRecord(RecordKey(newKey, name), *text);
  }
  if (data->IsFolder()) {
    t_FolderData folder;
    // The folder record is copied only when it decodes.
    if (ReadFolderData(oldKey, folder)) WriteFolderData(newKey, folder);
  } else {
    TImageData image;
    // The image record is always written under the new key, with repaired defaults when the old
    // one is missing.
    ReadImageData(oldKey, image);
    WriteImageData(newKey, image);
    const std::optional<std::string> sections = ReadNodeRecord(RecordKey(oldKey, kSectionDataRecord));
    // The sections record is copied raw, and only when it decodes to at least one section.
    if (sections && !t_SectionData::DecodeAll(*sections).empty())
      WriteNodeRecord(RecordKey(newKey, kSectionDataRecord), *sections);
  }
  DeleteKeyRecords(oldKey);
}

void CProject::DeleteKeyRecords(const std::string& key) {
  // Deletes every record named in kKeyRecordNames under that key.
  for (std::string_view name : kKeyRecordNames) DeleteRecord(RecordKey(key, name));
}

bool CProject::HasKeyRecords(const std::string& key) const {
  // True as soon as any one of these records exists, even an empty one.
  return std::any_of(std::begin(kKeyRecordNames), std::end(kKeyRecordNames),
                     [&](std::string_view name) { return ReadNodeRecord(RecordKey(key, name)).has_value(); });
}

void CProject::DeleteNodeRecords(const TreeNode& node) {
  if (const CNodeData* data = node.Data()) DeleteKeyRecords(data->GetKey());
}

NodeRecordStore CProject::NodeRecords() const {
  // The store gets IsCaseTwinOnDisk, bound to this project, as its test for stored and asked keys.
  return NodeRecordStore(*DataFile, [this](std::string_view stored, std::string_view asked) {
    return IsCaseTwinOnDisk(stored, asked);
  });
}

// Whole-folder keys are paths below the source folder; a selected image's
// key is its bare name, and its IMAGE_DATA record says where its file is.
bool CProject::IsCaseTwinOnDisk(std::string_view stored, std::string_view asked) const {
  for (const std::string& candidate : CaseTwinCandidates(stored, asked)) {
    if (ImageSource == ImageSourceKind::WholeFolder) {
      // A whole-folder key may hold backslashes; they become slashes before the key is joined
      // under SourceFolder.
      if (!SourceFolder.empty() && EntryExists(JoinPath(SourceFolder, ReplaceChar(candidate, '\\', '/'))))
        return true;
      continue;
    }
    const std::optional<std::string> own =
        NodeRecordStore(*DataFile, [](std::string_view, std::string_view) { return true; })
            .Read(candidate + std::string(kImageDataRecord));
    TImageData image;
    // The record counts only when the file name in its own source path is the candidate and that
    // path exists.
    if (own && image.Decode(*own) && FileNamePart(image.GetSourcePath()) == candidate &&
        EntryExists(image.GetSourcePath()))
      return true;
  }
  return false;
}

SaveOutcome CProject::SaveRecordsToProjectFile() {
  SaveOutcome outcome;
  // With no data file open, the outcome stays as default-constructed.
  if (!IsDataFileOpen()) return outcome;
  outcome.Result = SaveOutcome::Kind::WorkingCopyOnly;
  // No project file, or a data file that is the project file itself, leaves only the working copy.
  if (!HasProjectFile() || DataFile->GetPath() == ProjectFileName) return outcome;
  try {
    // Flushing first makes the copy include every pending write.
    DataFile->Flush();
  } catch (const CKdfException& failure) {
    outcome.Result = SaveOutcome::Kind::Failed;
    outcome.Reason = failure.GetMessage();
    outcome.File = DataFile->GetPath();
    return outcome;
  }
  if (!CopyFileIntoPlace(DataFile->GetPath(), ProjectFileName, true)) {
    outcome.Result = SaveOutcome::Kind::Failed;
    // errno is taken straight after the copy, before anything else can change it.
    outcome.Reason = FormatSystemError(errno);
    outcome.File = ProjectFileName;
    return outcome;
  }
  outcome.Result = SaveOutcome::Kind::Saved;
  return outcome;
}

void CProject::LoadImageRecords(std::vector<std::unique_ptr<TImageData>>& list) {
  list.clear();
  if (!IsDataFileOpen()) return;
  for (uint32_t id : DataFile->ListIds()) {
    const std::string stored = DataFile->ReadRecordId(id);
    const StoredNodeRecord record = SplitNodeRecord(stored, kImageDataRecord);
    // Skips foreign records, records of the wrong size and raw data that is not an image record.
    if (record.Foreign || record.Own.size() != TImageData::kRawSize ||
        !TImageData::IsImageRecord(record.Own))
      continue;
    // A keyed record must carry the IMAGE_DATA name.
    if (record.Key && !HasRecordName(*record.Key, kImageDataRecord)) continue;
    auto image = std::make_unique<TImageData>();
    // The size was checked above, so Decode's result is not tested.
    image->Decode(record.Own);
    image->Repair();
    list.push_back(std::move(image));
  }
}

// A selected image's records are stored under its bare name, which ignores
// letter case: only the path stored in them changes.
void CProject::FollowLowerCasedImages(const std::string& folder, bool recurse) {
  // The trailing slash makes the prefix test match whole folder names only: "/a/b" does not claim
  // "/a/bc/x".
  const std::string root = folder.ends_with('/') ? folder : folder + '/';
  std::vector<std::unique_ptr<TImageData>> images;
  LoadImageRecords(images);
  for (const auto& image : images) {
    const std::string& path = image->GetSourcePath();
    // Only records whose files are now missing under root are considered.
    if (!path.starts_with(root) || FileExists(path)) continue;
    const std::string below = path.substr(root.size());
    // Without recurse, only files directly in the folder are followed.
    if (!recurse && below.find('/') != std::string::npos) continue;
    // Only the part below root has its A to Z letters lowered: "/pics/" + "Trip/IMG_1.JPG" becomes
    // "/pics/trip/img_1.jpg".
    const std::string renamed = root + LowerAtoZ(below);
    const std::string key(FileNamePart(path));
    TImageData stored;
    // Skipped when lowering changes nothing, when the lowered file is absent, or when the record
    // under the bare-name key is unreadable or points to another path.
    if (renamed == path || !FileExists(renamed) || !ReadImageData(key, stored) || stored.GetSourcePath() != path)
      continue;
    stored.SetSourcePath(renamed);
    WriteImageData(key, stored);
  }
}

}  // namespace glx
