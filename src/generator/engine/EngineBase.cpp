#include "generator/engine/EngineBase.h"

#include <sys/stat.h>

#include <cerrno>
#include <vector>

#include "generator/engine/Discstart.h"
#include "generator/engine/MakeImages.h"
#include "generator/engine/Synch.h"
#include "generator/pages/FileBase.h"
#include "generator/pages/FullResCss.h"
#include "generator/pages/FullResHtml.h"
#include "generator/pages/GeneratedPaths.h"
#include "model/message/Message.h"
#include "model/project/BuildImages.h"
#include "model/project/NodeData.h"
#include "model/project/NodeTree.h"
#include "model/project/Project.h"
#include "model/system/FileCopies.h"
#include "model/system/FileExists.h"
#include "model/system/FileMasks.h"
#include "model/system/Folders.h"
#include "model/system/PathText.h"
#include "platform/AsciiCase.h"
#include "platform/ProgramContext.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

namespace glx {
namespace {

constexpr std::string_view kOriginalsFolderName = "g~original_images";
constexpr std::string_view kHitCountFolderName = "g~hit_count";
constexpr std::string_view kHitCountScriptName = "_g~counter.pl";

// Everything a build writes lies inside the exhibit folder, and the build
// deletes what it wrote before: never start from a relative or missing one.
bool IsUsableExhibitFolder(const std::string& folder) {
  return folder.starts_with('/') && FolderExists(folder);
}

// Clears the unreadable mark of the records a build of node makes: a
// folder's images and sections, or the one image or section.
void ForgetUnreadable(TreeNode* node) {
  CNodeData* record = node ? node->Data() : nullptr;
  if (!record) return;
  record->Unreadable = false;
  if (!record->IsFolder()) return;
  for (size_t i = 0; i < node->Count(); ++i) {
    TreeNode* image = node->Item(i);
    if (!image->Data() || image->Data()->IsFolder()) continue;
    image->Data()->Unreadable = false;
    for (size_t k = 0; k < image->Count(); ++k) {
      if (CNodeData* section = image->Item(k)->Data()) section->Unreadable = false;
    }
  }
}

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

void TEngineBase::MakeImages() {
  if (!Project->BuildMakesImages) return;
  TMakeImages maker(Project, &Images, Synch());
  // An engine asked to end (its owner is deleting it) starts no further image.
  maker.MakeAll([this] { return Terminated(); });
  if (maker.Failure()) NoteFailure(*maker.Failure());
  std::erase_if(Images, [](const CNodeData* image) { return image->Unreadable; });
}

void TEngineBase::Written(TFileBase& file) {
  if (!file.Close()) NoteFailure({file.Path(), file.Error()});
}

void TEngineBase::NoteFailure(const FileFailure& failure) {
  if (!failure_) failure_ = failure;
}

void TEngineBase::MakeFolder(const std::string& folder) {
  // The failure names the folder as the build tried to make it.
  const std::string path = LowerCase ? LowerBelowFolder(folder, Project->ExhibitFolder) : folder;
  if (!CreateFolder(path, false)) NoteFailure({path, errno});
}

void TEngineBase::CopyInto(const std::string& source, const std::string& target) {
  if (!CopyFileTo(source, target, true) && errno != EEXIST) NoteFailure({target, errno});
}

void TEngineBase::PrepareOriginalsFolder() {
  std::string folder = GetOriginalsFolderPath(*Project);
  if (Node->Level() > 0) {
    std::string relative = NodeData->GetOutputFolder(false);
    if (LowerCase) relative = LowerAtoZ(relative);
    folder = JoinPath(folder, relative);
  }
  if (Project->LinkOriginalImage)
    MakeFolder(folder);
  else
    DeleteFolderTree(folder);
}

void TEngineBase::CopyHitCounterScript() {
  const std::string folder = JoinPath(Project->ExhibitFolder, kHitCountFolderName);
  if (!Project->ShowHitCount) {
    if (FolderExists(folder)) DeleteFolderTree(folder);
    return;
  }
  if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) {
    NoteFailure({folder, errno});
    return;
  }
  if (!FolderExists(folder)) return;
  const std::string script = ProgramContext::ProgramFolder() + std::string(kHitCountScriptName);
  if (!FileExists(script)) {
    ShowBox("The hit counter script file was not found.\n" + script, MsgBox::kIconExclamation);
    return;
  }
  CopyInto(script, JoinPath(folder, kHitCountScriptName));
}

void TEngineBase::CopyBackgroundImages() {
  const std::string& root = Project->ExhibitFolder;
  DeleteFilesByMask(JoinPath(root, BackgroundCopyName("*.*")));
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
  if (Node->Level() != 0) return;
  CDiscstart writer(*Project);
  if (Project->GenerateDiscFiles) {
    if (!writer.Write() && writer.Failure()) NoteFailure(*writer.Failure());
  } else {
    DeleteFilesByMask(writer.GetInfPath());
    DeleteFilesByMask(writer.GetLauncherPath());
  }
}

}  // namespace glx
