/*
 * Checks a folder the user picks in the options, offers to create a missing one, and refuses with
 * a message box at the first test it fails. ValidateOptionFolder runs the tests in order.
 * OfferCreation asks and creates. Refuse shows an exclamation box and always gives false, so a
 * check can return it directly.
 */
#include "model/system/files/FolderValidation.h"

#include "model/message/Message.h"
#include "model/message/MessageIds.h"
#include <filesystem>

#include "model/system/files/PathName.h"
#include "model/system/files/PathText.h"
#include "model/system/files/SystemFolders.h"

namespace glx {
namespace {

// The folder is missing: true once the user agreed and it was created.
bool OfferCreation(WindowHandle owner, const std::string& path, OptionFolder kind) {
  CMessage question(MsgBox::kYesNo | MsgBox::kIconExclamation);
  // The projects folder gets the plain create question; the background images folder gets the
  // named form, with its label as the second value.
  const int answer = kind == OptionFolder::Projects
                         ? question.ShowWith(owner, msg::kFolderCreate, path)
                         : question.ShowWith2(owner, msg::kNamedFolderCreate, path, "Background Image");
  if (answer != MsgBox::kIdYes) return false;
  if (CPathName::CreateFolders(path)) return true;
  CMessage(MsgBox::kOk | MsgBox::kIconStop).ShowWith(owner, msg::kFolderCreateFailed, path);
  return false;
}

bool Refuse(WindowHandle owner, MessageNumber number, const std::string& path) {
  CMessage(MsgBox::kOk | MsgBox::kIconExclamation).ShowWith(owner, number, path);
  return false;
}

}  // namespace

bool ValidateOptionFolder(WindowHandle owner, const std::string& path, OptionFolder kind) {
  if (path.empty()) return true;
  CPathName name(path);
  if (!name.Exists()) {
    if (!OfferCreation(owner, path, kind)) return false;
    name.SetPath(path);
  }
  if (!name.IsFolder()) return Refuse(owner, msg::kPathNotFolder, path);
  if (kind == OptionFolder::Projects && name.DriveType() == DriveType::CdRom)
    return Refuse(owner, msg::kFolderOnCdRom, path);
  // lexically_normal folds '.' and '..' parts, so the drive and system folder tests see one
  // spelling of the path.
  const std::string cleaned = std::filesystem::path(path).lexically_normal().string();
  if (name.IsDriveRoot() || IsBareDrive(cleaned)) return Refuse(owner, msg::kFolderIsDriveRoot, path);
  if (IsInSystemFolder(RemoveTrailingBackslash(cleaned)))
    return Refuse(owner, msg::kFolderInSystemFolder, path);
  return true;
}

}  // namespace glx
