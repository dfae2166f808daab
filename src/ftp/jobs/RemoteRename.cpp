#include "ftp/jobs/RemoteRename.h"

#include <algorithm>

#include "model/system/files/PathText.h"
#include "platform/AsciiCase.h"

namespace glx::ftp {

namespace {

constexpr char kNameTakenText[] = "A file or folder of that name already exists.";
constexpr char kUnansweredText[] = "The server did not say whether that name is taken.";
// A refusal names this many moves at most, and counts the rest.
constexpr size_t kMostNamedMoves = 10;

std::string UnreadListingText(const std::string& folder) {
  return "The listing of " + folder + " could not be read, so it is not known which names are free there.";
}

bool Holds(const std::vector<FTPFile>& entries, const std::string& name) {
  return std::any_of(entries.begin(), entries.end(), [&name](const FTPFile& entry) { return entry.name == name; });
}

// What the server's reply to a question about a name says.
enum class Reply { Found, Missing, NotOffered, Unanswered };

// found: the class of the reply that finds the name (2 for MDTM, SIZE and
// CWD, 3 for RNFR). Only 550 says nothing is there; 553 says the name is
// not allowed, which says nothing of what the server holds. 500 and 502
// say the command is not offered, 501 and 504 that it is not for this
// argument: either way another question may answer. Any other reply, a
// 4xx "try later" or 421 "closing" among them, or none, answers nothing.
Reply ReplyTo(int code, int found) {
  if (code >= FtpError::kNotConnected) return Reply::Unanswered;
  if (code / 100 == found) return Reply::Found;
  if (code == 550) return Reply::Missing;
  if (code == 500 || code == 501 || code == 502 || code == 504) return Reply::NotOffered;
  return Reply::Unanswered;
}

std::string MoveRefusalText(const std::string& from, const std::string& to, const std::vector<std::string>& names,
                            const char* reason, bool othersMoved) {
  std::string text;
  for (size_t i = 0; i < names.size() && i < kMostNamedMoves; ++i)
    text += "Cannot rename " + JoinPath(from, names[i]) + " to " + JoinPath(to, names[i]) + ".\n";
  if (names.size() > kMostNamedMoves)
    text += "... and " + std::to_string(names.size() - kMostNamedMoves) + " more.\n";
  text += "\n";
  if (reason != nullptr)
    text += reason;
  else if (names.size() == 1)
    text += kNameTakenText;
  else
    text += "Files or folders of those names already exist.";
  if (othersMoved) text += "\n\nThe other items were moved.";
  return text;
}

}  // namespace

RenameOutcome RemoteRename::Rename(const std::string& folder, const std::string& old_name,
                                   const std::string& new_name) {
  RenameOutcome outcome;
  // A path would move the item into another folder, past the check.
  if (new_name.find('/') != std::string::npos) {
    outcome.refusal = "A name cannot hold \"/\".";
    return outcome;
  }
  const std::optional<std::vector<FTPFile>> listed = ListingOf(folder);
  if (!listed) {
    outcome.refusal = UnreadListingText(folder);
    return outcome;
  }
  switch (Check(folder, *listed, new_name, old_name)) {
    case NameState::Taken:
      outcome.refusal = kNameTakenText;
      return outcome;
    case NameState::Unanswered:
      outcome.refusal = kUnansweredText;
      return outcome;
    case NameState::Free:
      break;
  }
  session_.Client().Properties().hostFileName = JoinPath(folder, old_name);
  session_.Client().Properties().localFileName = JoinPath(folder, new_name);
  outcome.done = session_.Client().Rename();
  return outcome;
}

std::string RemoteRename::Move(const std::string& from, const std::vector<std::string>& names,
                               const std::string& to) {
  session_.View().LogMessage("Moving Files", 1);
  if (EqualIgnoringAtoZ(from, to)) return {};
  const std::optional<std::vector<FTPFile>> listed = ListingOf(to);
  std::vector<std::string> refused;
  bool unanswered = false;
  for (const std::string& name : names) {
    const NameState state = listed ? Check(to, *listed, name, {}) : NameState::Unanswered;
    if (state != NameState::Free) {
      unanswered = unanswered || state == NameState::Unanswered;
      session_.View().LogMessage(".  " + name + " not moved", 0);
      refused.push_back(name);
      continue;
    }
    session_.View().LogMessage(".  " + name, 0);
    session_.Client().Properties().hostFileName = JoinPath(from, name);
    session_.Client().Properties().localFileName = JoinPath(to, name);
    session_.Client().Rename();
  }
  if (refused.empty()) return {};
  const std::string unread = UnreadListingText(to);
  const char* reason = !listed ? unread.c_str() : unanswered ? kUnansweredText : nullptr;
  return MoveRefusalText(from, to, refused, reason, refused.size() < names.size());
}

bool RemoteRename::MovesIntoItself(const std::string& from, const std::vector<std::string>& names,
                                   const std::string& to) {
  return std::any_of(names.begin(), names.end(),
                     [&](const std::string& name) { return EqualIgnoringAtoZ(to, JoinPath(from, name)); });
}

RemoteRename::NameState RemoteRename::Check(const std::string& folder, const std::vector<FTPFile>& listed,
                                            const std::string& name, const std::string& self) {
  if (Holds(listed, name)) return NameState::Taken;
  // A server whose names ignore case finds the item itself under its name
  // in other letters. A listing that shows the item and no entry of the
  // new spelling says no other item holds it.
  if (!self.empty() && EqualIgnoringAtoZ(name, self) && Holds(listed, self)) return NameState::Free;
  const std::string path = JoinPath(folder, name);
  const std::optional<NameState> file = AskForFile(path);
  if (!file) return AskByRenaming(path);
  return *file == NameState::Free ? AskForFolder(path) : *file;
}

std::optional<RemoteRename::NameState> RemoteRename::AskForFile(const std::string& path) {
  for (const char* verb : {"MDTM", "SIZE"}) {
    if (not_offered_.count(verb) > 0) continue;
    switch (ReplyTo(session_.Ask(std::string(verb) + " " + path), 2)) {
      case Reply::Found:
        return NameState::Taken;
      case Reply::Missing:
        return NameState::Free;
      case Reply::NotOffered:
        not_offered_.insert(verb);
        break;
      case Reply::Unanswered:
        return NameState::Unanswered;
    }
  }
  return std::nullopt;
}

// RNFR is what every server that renames answers: 350 when it holds the
// name, file or folder. That RNFR is never followed by an RNTO: the rename
// sends its own RNFR first, which takes its place.
RemoteRename::NameState RemoteRename::AskByRenaming(const std::string& path) {
  switch (ReplyTo(session_.Ask("RNFR " + path), 3)) {
    case Reply::Found:
      return NameState::Taken;
    case Reply::Missing:
      return NameState::Free;
    case Reply::NotOffered:
    case Reply::Unanswered:
      break;
  }
  return NameState::Unanswered;
}

RemoteRename::NameState RemoteRename::AskForFolder(const std::string& path) {
  switch (ReplyTo(session_.Ask("CWD " + path), 2)) {
    case Reply::Found:
      break;
    case Reply::Missing:
      return NameState::Free;
    case Reply::NotOffered:
    case Reply::Unanswered:
      return NameState::Unanswered;
  }
  // Back where the session says it is; every path asked for here is whole,
  // so a failure to get there costs nothing further.
  session_.ChangeRemoteFolder(session_.RemoteFolder(), FolderChange::Absolute, false);
  return NameState::Taken;
}

std::optional<std::vector<FTPFile>> RemoteRename::ListingOf(const std::string& folder) {
  const std::string here = session_.RemoteFolder();
  if (folder == here) return session_.ListCurrentFolder();
  if (!session_.ChangeRemoteFolder(folder, FolderChange::Absolute, false)) return std::nullopt;
  std::optional<std::vector<FTPFile>> entries = session_.ListCurrentFolder();
  session_.ChangeRemoteFolder(here, FolderChange::Absolute, false);
  return entries;
}

}  // namespace glx::ftp
