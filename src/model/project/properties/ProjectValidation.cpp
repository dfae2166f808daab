#include "model/project/properties/ProjectValidation.h"

#include <sys/stat.h>

#include <string_view>

#include "model/imaging/Image.h"
#include "model/message/Message.h"
#include "model/message/MessageIds.h"
#include "model/system/files/Folders.h"
#include "model/system/files/PathName.h"
#include "model/system/files/PathText.h"
#include "model/system/files/SystemFolders.h"
#include "platform/Blanks.h"

namespace glx {
namespace {

constexpr unsigned kQuestionStyle = MsgBox::kYesNo | MsgBox::kIconExclamation;
constexpr unsigned kNoticeStyle = MsgBox::kOk | MsgBox::kIconExclamation;

// CheckFolderPath tests.
constexpr int kNotSystemFolder = 3;
constexpr int kNotRootNorSystemFolder = 7;

// The checks run in this order; each returns Valid or its own failure.
using Check = ValidationResult (*)(CProject&, const ValidationProbes&);

void Notice(MessageNumber number, std::string_view insert = {}) {
  CMessage(kNoticeStyle).ShowWith(nullptr, number, insert);
}

bool AgreesToCreate(MessageNumber question, const std::string& folder) {
  return CMessage(kQuestionStyle).ShowWith(nullptr, question, folder) == MsgBox::kIdYes &&
         CreateFolderTree(folder);
}

// Existing folders are the same when they are one file-system object, which
// also holds on file systems that ignore letter case; otherwise their
// canonical paths decide.
bool SameFolder(const std::string& a, const std::string& b) {
  struct stat first {}, second {};
  if (stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0)
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
  return CanonicalPath(a) == CanonicalPath(b);
}

// A relative name ("Photos", "~/Photos") would be taken from wherever the
// program was started.
bool IsRelative(const std::string& folder) { return !folder.starts_with('/'); }

ValidationResult CheckSourceFolder(const std::string& folder) {
  constexpr auto kFailed = ValidationResult::SourceFolder;
  if (IsRelative(folder)) {
    Notice(msg::kSourceFolderNotFolder, folder);
    return kFailed;
  }
  CPathName path(folder);
  if (!path.Exists()) {
    if (!AgreesToCreate(msg::kSourceFolderCreate, folder)) return kFailed;
    // A folder just made must pass the same tests as one that was there.
    path.SetPath(folder);
  }
  if (!path.IsFolder()) {
    Notice(msg::kSourceFolderNotFolder, folder);
    return kFailed;
  }
  if (CheckFolderPath(CanonicalPath(folder), kNotSystemFolder) != 0) {
    Notice(msg::kSourceFolderInSystemFolder, folder);
    return kFailed;
  }
  return ValidationResult::Valid;
}

ValidationResult CheckExhibitFolder(const std::string& folder, const ValidationProbes& probes) {
  constexpr auto kFailed = ValidationResult::ExhibitFolder;
  // The build writes into absolute folders only.
  if (IsRelative(folder)) {
    Notice(msg::kExhibitFolderNotFolder, folder);
    return kFailed;
  }
  CPathName path(folder);
  if (!path.Exists()) {
    if (!AgreesToCreate(msg::kExhibitFolderCreate, folder)) return kFailed;
    // A folder just made must pass the same tests as one that was there.
    path.SetPath(folder);
  }
  if (!path.IsFolder()) {
    Notice(msg::kExhibitFolderNotFolder, folder);
    return kFailed;
  }
  if (probes.drive_type(path.FullPath()) == DriveType::CdRom) {
    Notice(msg::kExhibitFolderOnCdRom, folder);
    return kFailed;
  }
  if (CheckFolderPath(CanonicalPath(folder), kNotRootNorSystemFolder) != 0) {
    Notice(msg::kExhibitFolderRootOrSystem, folder);
    return kFailed;
  }
  return ValidationResult::Valid;
}

ValidationResult CheckFolderRequirements(const CProject& project) {
  if (project.SourceFolder.empty() && project.ImageSource == ImageSourceKind::WholeFolder) {
    Notice(msg::kSourceFolderEmpty);
    return ValidationResult::SourceFolder;
  }
  if (project.ExhibitFolder.empty()) {
    Notice(msg::kExhibitFolderEmpty);
    return ValidationResult::ExhibitFolder;
  }
  if (SameFolder(project.SourceFolder, project.ExhibitFolder)) {
    Notice(msg::kSameSourceAndExhibitFolder);
    return ValidationResult::SourceFolder;
  }
  return ValidationResult::Valid;
}

ValidationResult CheckFolders(CProject& project, const ValidationProbes& probes) {
  ValidationResult result = ValidationResult::Valid;
  if (!project.SourceFolder.empty()) result = CheckSourceFolder(project.SourceFolder);
  if (result == ValidationResult::Valid && !project.ExhibitFolder.empty())
    result = CheckExhibitFolder(project.ExhibitFolder, probes);
  if (result == ValidationResult::Valid &&
      (project.ValidationOptions & kValidateNoFolderRequirements) == 0)
    result = CheckFolderRequirements(project);
  return result;
}

// A page name of the exhibit's root folder: no folder part (either slash,
// since names typed on other systems may use '\') and no character that a
// file name or a link cannot hold.
bool IsBarePageName(const std::string& name) {
  return name.find_first_of("/\\") == std::string::npos &&
         CPathName(name).IsValidFileName();
}

ValidationResult CheckStartPage(CProject& project, const ValidationProbes&) {
  // A name of blanks only counts as no name: trimmed, it would become the
  // bare extension.
  project.StartPage = std::string(TrimBlanks(project.StartPage));
  if (project.StartPage.empty()) {
    Notice(msg::kStartPageEmpty);
    return ValidationResult::StartPage;
  }
  if (!IsBarePageName(project.StartPage)) {
    Notice(msg::kStartPageInvalid, project.StartPage);
    return ValidationResult::StartPage;
  }
  project.StartPage = project.ApplyHtmlExtension(project.StartPage);
  return ValidationResult::Valid;
}

ValidationResult CheckPageTitle(CProject& project, const ValidationProbes&) {
  if (!project.PageTitle.empty()) return ValidationResult::Valid;
  Notice(msg::kPageTitleEmpty);
  return ValidationResult::PageTitle;
}

ValidationResult CheckHostLink(CProject& project, const ValidationProbes&) {
  if (!project.IncludeHostLink) return ValidationResult::Valid;
  if (project.HostLinkUrl.empty() && !project.HostLinkLabel.empty()) {
    Notice(msg::kHostLinkAddressMissing);
    return ValidationResult::HostLinkUrl;
  }
  if (project.HostLinkLabel.empty() && !project.HostLinkUrl.empty()) {
    Notice(msg::kHostLinkLabelMissing);
    return ValidationResult::HostLinkLabel;
  }
  return ValidationResult::Valid;
}

// The message for a background image file, or 0 when it will do.
MessageNumber BackgroundImageFault(const CPathName& image) {
  if (!image.Exists()) return msg::kBackgroundImageMissing;
  // BMP, GIF, JPEG and PNG are the formats offered for backgrounds.
  const int type = CImage::GuessFileType(image.FullPath());
  if (type >= kTypeBmp && type <= kTypePng) return 0;
  // Types the reader knows but a page background cannot show.
  if (type > kTypePng && type <= 16) return msg::kBackgroundImageWrongType;
  return msg::kBackgroundImageUnknownType;
}

ValidationResult CheckExhibitBackground(CProject& project, const ValidationProbes&) {
  const std::string& file = project.ExhibitBackground.GetImageFile();
  if (file.empty()) return ValidationResult::Valid;
  const CPathName image(file);
  const MessageNumber fault = BackgroundImageFault(image);
  if (fault == 0) return ValidationResult::Valid;
  Notice(fault, image.FullPath());
  return ValidationResult::ExhibitBackground;
}

// The message for a list style the exhibit type cannot show, or 0 when it
// can. A bar above or below the image lays its cells out as thumbnails
// whatever the list style, and the list style makes none; a navigation bar
// or a contact sheet lays out thumbnail cells for the slide show's style,
// which makes none either: every cell would show a missing picture. The
// properties dialog never offers these pairs; a project set up elsewhere
// is refused the same way.
MessageNumber ListStyleFault(const CProject& project) {
  if (project.IsHorizontalNavBar() && project.ThumbnailListStyle == ThumbnailListKind::TextList)
    return msg::kListStyleNeedsSideBar;
  if (project.ExhibitType != ExhibitKind::SlideShow && project.ThumbnailListStyle == ThumbnailListKind::SlideShow)
    return msg::kListStyleSlideShowOnly;
  return 0;
}

ValidationResult CheckListStyle(CProject& project, const ValidationProbes&) {
  const MessageNumber fault = ListStyleFault(project);
  if (fault == 0) return ValidationResult::Valid;
  Notice(fault);
  return ValidationResult::ListStyle;
}

constexpr Check kChecks[] = {CheckFolders, CheckStartPage, CheckPageTitle, CheckHostLink,
                             CheckExhibitBackground, CheckListStyle};

}  // namespace

ValidationResult ValidateProject(CProject& project, uint8_t options,
                                 const ValidationProbes& probes) {
  project.ValidationOptions = options;
  for (Check check : kChecks) {
    const ValidationResult result = check(project, probes);
    if (result != ValidationResult::Valid) return result;
  }
  return ValidationResult::Valid;
}

}  // namespace glx
