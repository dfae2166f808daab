#include "generator/engine/EngineBase.h"

#include <dirent.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <unordered_set>
#include <vector>

#include "generator/engine/Discstart.h"
#include "generator/engine/MakeImages.h"
#include "generator/engine/Synch.h"
#include "generator/pages/ExhibitFiles.h"
#include "generator/pages/FileBase.h"
#include "generator/pages/FullResCss.h"
#include "generator/pages/FullResHtml.h"
#include "generator/pages/GeneratedPaths.h"
#include "model/imaging/files/ReplacingFile.h"
#include "model/message/Message.h"
#include "model/project/Project.h"
#include "model/project/properties/HtmlFont.h"
#include "model/project/tree/BuildImages.h"
#include "model/project/tree/NodeData.h"
#include "model/project/tree/NodeTree.h"
#include "model/system/files/FileExists.h"
#include "model/system/files/FileMasks.h"
#include "model/system/files/Folders.h"
#include "model/system/files/PathText.h"
#include "platform/AsciiCase.h"
#include "platform/Format.h"
#include "platform/ProgramContext.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

namespace glx {
namespace {

constexpr std::string_view kOriginalsFolderName = "g~original_images";
constexpr std::string_view kHitCountFolderName = "g~hit_count";
constexpr std::string_view kHitCountScriptName = "_g~counter.pl";

// A source folder the tree could not list shows as a folder without
// images: only listing it again tells the two apart.
bool CanList(const std::string& folder) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return false;
  closedir(dir);
  return true;
}

// Why a folder the tree read while it had sub-folders to show, and built as
// an exhibit since, shows none of its photos.
constexpr std::string_view kUnlistedReason =
    "its sub-folders were excluded after the tree was read; refresh the tree to show them.";

// The image's path as the tree found it: the record keeps no more of it
// than its stored field holds.
std::string TreePath(const CNodeData& image) { return JoinPath(image.GetDiskFolder(false), image.GetFileName(1)); }

// Why the image's files cannot be made from its name, or empty: a name of
// one of them is longer than a file name may be, or its source is known by
// a cut path that names no file.
std::string_view OverlongReason(const CNodeData& image, const CProject& project) {
  // The names alone: a folder's images would otherwise build the whole
  // path of every file twice, here and when it is made.
  std::vector<std::string> names = {image.GetDisplayImageFileName(), image.GetThumbnailFileName()};
  if (project.LinkOriginalImage) {
    names.emplace_back(FileNamePart(image.GetOriginalImagePath()));
    if (project.IncludeNonJpegCopy) names.push_back(ChangeFileExtension(names.back(), image.Extension));
  }
  if (std::any_of(names.begin(), names.end(), [](const std::string& name) { return name.size() > NAME_MAX; }))
    return "its name is too long for the files made from it";
  if (FileNamePart(image.GetSourcePath()) != image.GetFileName(1))
    return "its path is too long for the project to hold";
  return {};
}

// The fonts the pages measure text in.
std::vector<CHtmlFont> PageFonts(const CProject& project) {
  return {project.ThumbnailCaptionFont, project.LinkFont, project.FolderCaptionFont,
          project.ImageCaptionFont, project.SlideShowFont};
}

// A font is loaded by its first measurement, which takes a while; the
// measurements after it find it loaded.
void LoadFonts(const std::vector<CHtmlFont>& fonts) {
  for (const CHtmlFont& font : fonts) {
    font.GetTextHeight();
    font.GetTextExtent("");
  }
}

// Clears the unreadable mark of the records a build of node makes: a
// folder's images and sections, or the one image or section. The records
// it cleared the mark of.
std::vector<CNodeData*> ForgetUnreadable(TreeNode* node) {
  std::vector<CNodeData*> cleared;
  const auto forget = [&cleared](CNodeData* record) {
    if (!record || !record->Unreadable) return;
    record->Unreadable = false;
    cleared.push_back(record);
  };
  CNodeData* record = node ? node->Data() : nullptr;
  forget(record);
  if (!record || !record->IsFolder()) return cleared;
  for (size_t i = 0; i < node->Count(); ++i) {
    TreeNode* image = node->Item(i);
    if (!image->Data() || image->Data()->IsFolder()) continue;
    forget(image->Data());
    for (size_t k = 0; k < image->Count(); ++k) forget(image->Item(k)->Data());
  }
  return cleared;
}

bool IsLeftOut(const CNodeData* image) { return image->Unreadable; }

}  // namespace

TEngineBase::TEngineBase(CProject* project, TreeNode* node) : Project(project), Node(node) {
  // A build that makes images reads every source again, one found
  // unreadable before included: the user may have mended it.
  if (Project && Project->BuildMakesImages) ForgetUnreadable(Node);
  GetBuildImages(Images, Node);
  if (Node) NodeData = Node->Data();
  if (live_engines_ == 0) {
    synch_ = std::make_unique<TSynch>();
    synch_->SetImageCount(Project ? Project->BuildImageCount : 0);
  }
  ++live_engines_;
}

TEngineBase::~TEngineBase() {
  // The body reads this object: it must be over before anything goes.
  TerminateAndWait();
  if (--live_engines_ == 0) synch_.reset();
}

void TEngineBase::FinishProgress() {
  if (synch_) synch_->Finish();
}

bool TEngineBase::IsUsableExhibitFolder(const std::string& folder) {
  return folder.starts_with('/') && FolderExists(folder);
}

std::string TEngineBase::GetOriginalsFolderPath(const CProject& project) {
  return JoinPath(project.ExhibitFolder, kOriginalsFolderName);
}

void TEngineBase::UseExhibitFolders(const CProject& project) {
  SetExhibitRoot(project.ExhibitFolder);
  SetOriginalsFolderName(kOriginalsFolderName);
}

void TEngineBase::Execute() {
  if (!Project || !Node || !NodeData || !IsUsableExhibitFolder(Project->ExhibitFolder)) {
    Terminate();
    return;
  }
  LowerCase = Project->ForceLowerCase;
  UseExhibitFolders(*Project);
  PrepareOriginalsFolder();
  CopyHitCounterScript();
  // A folder built for the first time (one of its images, or a sub-folder
  // on its own) has no exhibit folder yet, and every kind writes into it.
  MakeFolder(NodeData->GetExhibitFolderPath(true));
  DeleteLeftovers();
  RemoveAbandonedTemporaries();
  Build();
  CopyBackgroundImages();
  WriteDiscFiles();
  if (failure_) throw WriteFailure(*failure_);
}

bool TEngineBase::Build() { return true; }

int TEngineBase::ShowBox(std::string_view text, unsigned style) {
  int result = 0;
  TThread::Synchronize([&] {
    IProgressView* view = GetProgressView();
    result = CMessage::Box(view ? view->Window() : nullptr, text, style);
  });
  return result;
}

void TEngineBase::WarnOf(std::string_view text) {
  if (synch_) synch_->ShowWarning(text);
}

std::string TEngineBase::FolderName(const TreeNode& folder) {
  const CNodeData& record = *folder.Data();
  if (record.GetSourcePath().empty()) return record.GetExhibitFolderPath(false);
  const std::string relative = record.GetRelativePath(false);
  return relative.empty() ? folder.Text() : relative;
}

void TEngineBase::WarnOfUnshownPhotos(const TreeNode& folder, int32_t count, std::string_view reason) {
  const std::string name = FolderName(folder);
  WarnOf(count == 1 ? Format("1 photo of %s is not shown: %s", name, reason)
                    : Format("%d photos of %s are not shown: %s", count, name, reason));
}

void TEngineBase::ShowStatus(int32_t textId, int step) {
  if (synch_) synch_->ShowStatus(LoadStr(textId), step);
}

void TEngineBase::WriteOriginalImagePage(TExhibitBase& exhibit, int step) {
  ShowStatus(kMakingOriginalPage, step);
  TFullResHtml page(*Project, Images);
  page.Write(Node);
  Written(page);
  ShowStatus(kMakingStyleSheet, step);
  TFullResCss styles(exhibit);
  styles.Write(*NodeData);
  Written(styles);
}

void TEngineBase::PrepareImages() {
  std::vector<CNodeData*> making;
  TMakeImages maker(Project, &making, Synch());
  making = ImagesToMake(maker);
  LeaveOutOverlongNames(making);
  std::erase_if(Images, IsLeftOut);
  if (Images.empty() && LeaveOutUnreadableFolder()) return;
  MakeImages(maker);
  // The tree read the folder while it had sub-folders to show, all
  // excluded since: only reading it again lists its photos.
  if (NodeData->UnlistedImages > 0)
    WarnOfUnshownPhotos(*Node, NodeData->UnlistedImages, kUnlistedReason);
  else if (FolderImages().empty())
    WarnOf(Format("The folder %s has no image to show.", FolderName(*Node)));
}

std::vector<CNodeData*> TEngineBase::FolderImages() {
  std::vector<CNodeData*> images;
  TreeNode* folder = Node;
  GetBuildImages(images, folder);
  return images;
}

std::vector<CNodeData*> TEngineBase::ImagesToMake(const TMakeImages& maker) {
  std::vector<CNodeData*> making;
  if (Project->BuildMakesImages) making = Images;
  const std::unordered_set<const CNodeData*> made(making.begin(), making.end());
  // Which photos a build left out is known to this session alone, and not
  // their reasons: those are tried again, as a full build would, rather
  // than shown from pictures an older build may have left.
  const std::vector<CNodeData*> cleared = ForgetUnreadable(Node);
  const std::unordered_set<const CNodeData*> leftOut(cleared.begin(), cleared.end());
  for (CNodeData* image : FolderImages()) {
    if (made.contains(image)) continue;
    if (leftOut.contains(image) || !maker.HasAllFiles(*image)) making.push_back(image);
  }
  return making;
}

void TEngineBase::LeaveOutOverlongNames(std::vector<CNodeData*>& images) {
  std::erase_if(images, [this](CNodeData* image) {
    const std::string_view reason = OverlongReason(*image, *Project);
    if (reason.empty()) return false;
    image->Unreadable = true;
    WarnOf(Format("The image %s is left out of the exhibit: %s.", TreePath(*image), reason));
    return true;
  });
}

bool TEngineBase::LeaveOutUnreadableFolder() {
  if (Project->ImageSource != ImageSourceKind::WholeFolder || CanList(NodeData->GetSourcePath())) return false;
  WarnOf(Format("The folder %s could not be read and its images are left out of the exhibit.", FolderName(*Node)));
  return true;
}

void TEngineBase::MakeImages(TMakeImages& maker) {
  // An engine asked to end (its owner is deleting it) starts no further
  // image. The pages after the images measure text; a worker loads their
  // fonts meanwhile.
  maker.MakeAll([this] { return Terminated(); }, [fonts = PageFonts(*Project)] { LoadFonts(fonts); });
  if (maker.Failure()) NoteFailure(*maker.Failure());
  std::erase_if(Images, IsLeftOut);
}

void TEngineBase::Written(TFileBase& file) {
  if (!file.Close()) NoteFailure({file.Path(), file.Error()});
}

void TEngineBase::NoteFailure(const FileFailure& failure) {
  if (!failure_) failure_ = failure;
}

void TEngineBase::MakeFolder(const std::string& folder) {
  // The failure names the folder as the build tried to make it.
  const std::string path = OnDisk(folder);
  if (!MakeExhibitFolder(path)) NoteFailure({path, errno});
}

std::string TEngineBase::OnDisk(const std::string& path) const {
  return LowerCase ? LowerBelowFolder(path, Project->ExhibitFolder) : path;
}

void TEngineBase::CopyInto(const std::string& source, const std::string& target) {
  if (!CopyIntoExhibit(source, target, true) && errno != EEXIST) NoteFailure({target, errno});
}

std::string TEngineBase::OriginalsFolder() const {
  std::string folder = GetOriginalsFolderPath(*Project);
  if (Node->Level() > 0) {
    std::string relative = NodeData->GetOutputFolder(false);
    if (LowerCase) relative = LowerAtoZ(relative);
    folder = JoinPath(folder, relative);
  }
  return folder;
}

void TEngineBase::PrepareOriginalsFolder() {
  const std::string folder = OriginalsFolder();
  if (Project->LinkOriginalImage)
    MakeFolder(folder);
  else if (!HoldsSourcePhotos(folder))
    DeleteExhibitFolderTree(folder);
}

bool TEngineBase::HoldsSourcePhotos(const std::string& folder) const {
  // Most builds have no such folder: no path of theirs is looked at.
  if (!FolderExists(folder)) return false;
  const std::string held = CanonicalPath(folder);
  const auto within = [&held](const std::string& path) { return !IsOutsideFolder(held, CanonicalPath(path)); };
  if (Project->ImageSource == ImageSourceKind::WholeFolder) return within(Project->SourceFolder);
  return std::any_of(Images.begin(), Images.end(),
                     [&](const CNodeData* image) { return within(image->GetSourcePath()); });
}

void TEngineBase::CopyHitCounterScript() {
  const std::string folder = JoinPath(Project->ExhibitFolder, kHitCountFolderName);
  if (!Project->ShowHitCount) {
    if (FolderExists(folder)) DeleteFolderTree(folder);
    return;
  }
  if (!MakeExhibitFolder(folder)) {
    NoteFailure({folder, errno});
    return;
  }
  const std::string script = ProgramContext::ProgramFolder() + std::string(kHitCountScriptName);
  if (!FileExists(script)) {
    ShowBox("The hit counter script file was not found.\n" + script, MsgBox::kIconExclamation);
    return;
  }
  CopyInto(script, JoinPath(folder, kHitCountScriptName));
}

void TEngineBase::RemoveAbandonedTemporaries() {
  std::vector<std::string> folders = {Project->ExhibitFolder};
  // The top folder's own pages go into the exhibit folder itself.
  const std::string own = OnDisk(NodeData->GetExhibitFolderPath(true));
  if (RemoveTrailingBackslash(own) != RemoveTrailingBackslash(Project->ExhibitFolder)) folders.push_back(own);
  if (Project->LinkOriginalImage) folders.push_back(OriginalsFolder());
  if (Project->ShowHitCount) folders.push_back(JoinPath(Project->ExhibitFolder, kHitCountFolderName));
  for (const std::string& folder : folders) RemoveAbandonedTemporariesIn(folder);
}

void TEngineBase::RemoveAbandonedTemporariesIn(const std::string& folder) {
  const FileDescriptor open = OpenExhibitFolder(folder, false);
  if (open.valid()) glx::RemoveAbandonedTemporaries(open.get());
}

void TEngineBase::DeleteLeftovers() {
  std::vector<std::string> patterns = {BackgroundCopyName("*.*")};
  if (Node->Level() == 0 && !Project->GenerateDiscFiles) {
    const std::vector<std::string> discFiles = CDiscstart::FileNames();
    patterns.insert(patterns.end(), discFiles.begin(), discFiles.end());
  }
  DeleteFilesByMask(Project->ExhibitFolder, patterns);
}

void TEngineBase::CopyBackgroundImages() {
  const std::string& root = Project->ExhibitFolder;
  for (const t_Background* background :
       {&Project->ExhibitBackground, &Project->BannerBackground, &Project->PageBackground,
        &Project->FooterBackground}) {
    const std::string& image = background->GetImageFile();
    // A background image that is gone is left out, as it always was.
    if (!FileExists(image)) continue;
    CopyInto(image, JoinPath(root, BackgroundCopyName(image)));
  }
}

void TEngineBase::WriteDiscFiles() {
  if (Node->Level() != 0 || !Project->GenerateDiscFiles) return;
  CDiscstart writer(*Project);
  if (!writer.Write() && writer.Failure()) NoteFailure(*writer.Failure());
}

}  // namespace glx
