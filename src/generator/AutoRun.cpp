/*
 * Writes autorun.inf into the exhibit folder through the single ofstream member, closes it, then
 * copies the launcher from the program folder beside it. The launcher is copied only after the inf
 * file was written.
 */
#include "generator/AutoRun.h"

#include <cerrno>

#include "generator/FileCopies.h"
#include "generator/GeneratedPaths.h"
#include "model/message/Message.h"
#include "model/message/MessageIds.h"
#include "model/project/Project.h"
#include "model/system/PathText.h"
#include "platform/ProgramContext.h"

namespace glx {
namespace {

constexpr std::string_view kInfName = "autorun.inf";
constexpr std::string_view kLauncherName = "Discstart.exe";
constexpr std::string_view kLineEnd = "\r\n";

}  // namespace

std::string CDiscstart::GetInfPath() const {
  std::string path = JoinPath(project_.ExhibitFolder, kInfName);
  SetNormalAttributes(path);
  return path;
}

std::string CDiscstart::GetLauncherPath() const {
  return JoinPath(project_.ExhibitFolder, kLauncherName);
}

bool CDiscstart::Write() {
  if (!OpenFile(GetInfPath())) return false;
  WriteText("[autorun]", 0);
  // The start page follows on the same line after the space. An empty StartPage writes nothing, so
  // the line ends with that space. One CR LF then ends the file.
  WriteText("open=Discstart.exe ", 1);
  WriteText(project_.StartPage, 0);
  WriteLineEnds(1);
  file_.close();
  return CopyLauncher();
}

bool CDiscstart::OpenFile(const std::string& path) {
  if (file_.is_open()) file_.close();
  // Binary mode writes the CR LF pairs exactly as given; the path goes through GeneratedPath for
  // lower-casing.
  file_.open(GeneratedPath(project_, path), std::ios::binary | std::ios::trunc);
  return file_.is_open();
}

void CDiscstart::WriteText(std::string_view text, int n) {
  if (text.empty()) return;
  WriteLineEnds(n);
  file_.write(text.data(), static_cast<std::streamsize>(text.size()));
}

void CDiscstart::WriteLineEnds(int n) {
  for (int i = 0; i < n; ++i) file_.write(kLineEnd.data(), kLineEnd.size());
}

bool CDiscstart::CopyLauncher() {
  const std::string target = GetLauncherPath();
  SetNormalAttributes(target);
  const std::string source = ProgramContext::ProgramFolder() + std::string(kLauncherName);
  if (CopyFileTo(source, target, false)) return true;
  // errno is read right after the failed copy, before further calls can overwrite it.
  const int code = errno;
  CMessage message(MsgBox::kIconExclamation);
  const std::string text =
      message.GetText(msg::kLauncherCopyFailed) + "\n" + message.GetSystemErrorText(code);
  CMessage::Box(nullptr, text, MsgBox::kIconExclamation);
  return false;
}

}  // namespace glx
