/*
 * Writes a disc exhibit's autorun.inf into the exhibit folder and copies the launcher from the
 * program folder beside it. Write clears the last failure, writes the file, then copies, keeping
 * the file or copy that failed for Failure to report.
 */
#include "generator/engine/Discstart.h"

#include <cerrno>
#include <string_view>

#include "generator/pages/ExhibitFiles.h"
#include "generator/pages/FileBase.h"
#include "generator/pages/GeneratedPaths.h"
#include "model/message/Message.h"
#include "model/message/MessageIds.h"
#include "model/project/Project.h"
#include "model/system/files/FileCopies.h"
#include "model/system/files/PathText.h"
#include "platform/ProgramContext.h"

namespace glx {
namespace {

constexpr std::string_view kInfName = "autorun.inf";
constexpr std::string_view kLauncherName = "Discstart.exe";

}  // namespace

std::string CDiscstart::GetInfPath() const {
  std::string path = JoinPath(project_.ExhibitFolder, kInfName);
  SetNormalAttributes(path);
  return path;
}

std::string CDiscstart::GetLauncherPath() const {
  return JoinPath(project_.ExhibitFolder, kLauncherName);
}

std::vector<std::string> CDiscstart::FileNames() {
  return {std::string(kInfName), std::string(kLauncherName)};
}

bool CDiscstart::Write() {
  // Cleared so that Failure describes this call alone.
  failure_.reset();
  TFileBase file;
  if (file.Open(GeneratedPath(project_, GetInfPath()))) {
    file.WriteString("[autorun]", 0);
    file.WriteString("open=Discstart.exe ", 1);
    file.WriteString(project_.StartPage, 0);
    file.WriteLineEnds(1);
  }
  // A file that could not be written ends Write before the launcher is copied, and shows no box;
  // only a failed copy below shows one.
  if (!file.Close()) {
    failure_ = FileFailure{file.Path(), file.Error()};
    return false;
  }
  return CopyLauncher();
}

bool CDiscstart::CopyLauncher() {
  const std::string target = GetLauncherPath();
  const std::string source = ProgramContext::ProgramFolder() + std::string(kLauncherName);
  if (CopyIntoExhibit(source, target, false)) return true;
  // errno is read at once, before the message calls below can change it.
  const int code = errno;
  failure_ = FileFailure{target, code};
  CMessage message(MsgBox::kIconExclamation);
  const std::string text =
      message.GetText(msg::kLauncherCopyFailed) + "\n" + message.GetSystemErrorText(code);
  CMessage::Box(nullptr, text, MsgBox::kIconExclamation);
  return false;
}

}  // namespace glx
