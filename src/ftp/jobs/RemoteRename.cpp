#include "ftp/jobs/RemoteRename.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "model/system/files/PathText.h"
#include "platform/AsciiCase.h"
#include "platform/LetterCase.h"

namespace glx::ftp {

namespace {

constexpr char kNameTakenText[] = "A file or folder of that name already exists.";
constexpr char kNamesTakenText[] = "Files or folders of those names already exist.";
constexpr char kUnansweredText[] = "The server did not say whether that name is taken.";
constexpr char kRefusedText[] = "The server refused to move it; its reply is in the session log.";
constexpr char kRefusedManyText[] = "The server refused to move them; its replies are in the session log.";
constexpr char kLostText[] = "The connection to the server was lost.";
constexpr char kOthersMovedText[] = "The other items were moved.";
// A refusal names this many moves of one reason at most, and counts the
// rest.
constexpr size_t kMostNamedMoves = 10;

std::string UnreadListingText(const std::string& folder) {
  return "The listing of " + folder + " could not be read, so it is not known which names are free there.";
}

bool Holds(const std::vector<FTPFile>& entries, const std::string& name) {
  return std::any_of(entries.begin(), entries.end(), [&name](const FTPFile& entry) { return entry.name == name; });
}

// What the server's reply to a question about a name says.
enum class Reply { Found, Missing, Refused, NotOffered, Unanswered };

// text holds one of words, A to Z in any case.
bool Says(const std::string& text, std::initializer_list<std::string_view> words) {
  const std::string lower = LowerAtoZ(text);
  return std::any_of(words.begin(), words.end(),
                     [&lower](std::string_view word) { return lower.find(word) != std::string::npos; });
}

// A 550 is "no such file" and "no access" alike. Servers word the second
// as vsftpd ("Permission denied."), ProFTPD ("NAME: Operation not
// permitted") and pyftpdlib ("Not enough privileges.") do; such a refusal
// says nothing of what the server holds.
bool SpeaksOfPermission(const std::string& reply) {
  return Says(reply, {"denied", "not permitted", "permission", "forbidden", "not allowed", "privilege"});
}

// found: the class of the reply that finds the name (2 for MDTM, SIZE,
// MLST and CWD, 3 for RNFR). Only a 550 that does not speak of permission
// says nothing is there; 553 says the name is not allowed, which says
// nothing of what the server holds. 500 and 502 say the command is not
// offered, 501 and 504 that it is not for this argument: either way
// another question may answer, as it may after a refusal for permission.
// Any other reply, a 4xx "try later" or 421 "closing" among them, or none,
// answers nothing.
Reply ReplyTo(int code, const std::string& text, int found) {
  if (code >= FtpError::kNotConnected) return Reply::Unanswered;
  if (code / 100 == found) return Reply::Found;
  if (code == 550) return SpeaksOfPermission(text) ? Reply::Refused : Reply::Missing;
  if (code == 500 || code == 501 || code == 502 || code == 504) return Reply::NotOffered;
  return Reply::Unanswered;
}

// What the server says to command, a question whose finding is a reply of
// class found.
Reply Ask(FtpSession& session, const std::string& command, int found) {
  const int code = session.Ask(command);
  return ReplyTo(code, session.LastReply(), found);
}

// name with the case of every letter A to Z turned: another spelling of
// the same name to a server whose names ignore case.
std::string WithAtoZTurned(const std::string& name) {
  std::string turned = name;
  for (char& c : turned) {
    if (c >= 'a' && c <= 'z')
      c = static_cast<char>(c - 'a' + 'A');
    else if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  }
  return turned;
}

// A "Cannot rename ..." line for each of the first ten names, and a count
// of the rest.
std::string NamedMoves(const std::string& from, const std::string& to, const std::vector<std::string>& names) {
  std::string text;
  for (size_t i = 0; i < names.size() && i < kMostNamedMoves; ++i)
    text += "Cannot rename " + JoinPath(from, names[i]) + " to " + JoinPath(to, names[i]) + ".\n";
  if (names.size() > kMostNamedMoves)
    text += "... and " + std::to_string(names.size() - kMostNamedMoves) + " more.\n";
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
  std::map<NotMoved, std::vector<std::string>> not_moved;
  bool any_moved = false;
  for (const std::string& name : names) {
    std::optional<NotMoved> why = WhyNotMove(to, listed, name);
    if (why) {
      session_.View().LogMessage(".  " + name + " not moved", 0);
    } else {
      session_.View().LogMessage(".  " + name, 0);
      why = MoveOne(from, name, to);
    }
    if (why)
      not_moved[*why].push_back(name);
    else
      any_moved = true;
  }
  return not_moved.empty() ? std::string() : MoveRefusalText(from, to, not_moved, any_moved);
}

bool RemoteRename::MovesIntoItself(const std::string& from, const std::vector<std::string>& names,
                                   const std::string& to) {
  return std::any_of(names.begin(), names.end(),
                     [&](const std::string& name) { return EqualIgnoringAtoZ(to, JoinPath(from, name)); });
}

RemoteRename::NameState RemoteRename::Check(const std::string& folder, const std::vector<FTPFile>& listed,
                                            const std::string& name, const std::string& self) {
  if (Holds(listed, name)) return NameState::Taken;
  const NameState asked = AskServer(JoinPath(folder, name));
  // A server whose names ignore case finds the item itself under its new
  // name when that differs only in case. But so does a server that keeps
  // case and leaves a file of the new spelling out of its listing, or one
  // whose case differs from ours: only a server that has shown it ignores
  // case, in a folder that lists no other entry it could have found, has
  // found the item itself.
  if (asked == NameState::Taken && IsOnlyRecased(listed, name, self) && ShowsCaseIgnored(folder, listed, name, self))
    return NameState::Free;
  return asked;
}

RemoteRename::NameState RemoteRename::AskServer(const std::string& path) {
  const std::optional<NameState> asked = AskWithoutRenaming(path);
  if (!asked) return AskByRenaming(path);
  return *asked == NameState::Free ? AskForFolder(path) : *asked;
}

std::optional<RemoteRename::NameState> RemoteRename::AskWithoutRenaming(const std::string& path) {
  // A server may answer SIZE with 550 for a file it holds while the session
  // is in ASCII mode, and one that does not know MLST may answer it with
  // 550 as well, so only their finding counts: their 550 passes the
  // question on, in the end to RNFR. A question refused for permission
  // passes it on too, and is not asked again: the server will not tell.
  struct Question {
    const char* verb;
    bool missingIsFree;
  };
  for (const Question question : {Question{"MDTM", true}, Question{"SIZE", false}, Question{"MLST", false}}) {
    const char* verb = question.verb;
    if (unasked_.count(verb) > 0) continue;
    switch (Ask(session_, std::string(verb) + " " + path, 2)) {
      case Reply::Found:
        return NameState::Taken;
      case Reply::Missing:
        if (question.missingIsFree) return NameState::Free;
        break;
      case Reply::Refused:
      case Reply::NotOffered:
        unasked_.insert(verb);
        break;
      case Reply::Unanswered:
        return NameState::Unanswered;
    }
  }
  return std::nullopt;
}

// RNFR is what every server that renames answers: 350 when it holds the
// name, file or folder. It is asked last, as its 350 begins a rename.
RemoteRename::NameState RemoteRename::AskByRenaming(const std::string& path) {
  switch (Ask(session_, "RNFR " + path, 3)) {
    case Reply::Found:
      EndRenaming();
      return NameState::Taken;
    case Reply::Missing:
      return NameState::Free;
    case Reply::Refused:
    case Reply::NotOffered:
    case Reply::Unanswered:
      break;
  }
  return NameState::Unanswered;
}

// The 350 left a rename pending. Most servers drop it at the next command,
// or keep it until the next RNFR takes its place (our renames send their
// own first), so it does no harm there. A server that renames strictly in
// sequence refuses other commands until an RNTO comes (ProFTPD answers
// 501 "Bad sequence of commands"): PWD, harmless and refused there, tells
// the two apart. No RNTO is ever sent, not even onto the name the RNFR
// gave: a server whose names ignore case gives the item the spelling asked
// about, and one that renames by copying and deleting might lose it. A new
// session ends the rename there instead.
void RemoteRename::EndRenaming() {
  if (Ask(session_, "PWD", 2) == Reply::Found || !session_.IsConnected()) return;
  session_.Reopen();
}

RemoteRename::NameState RemoteRename::AskForFolder(const std::string& path) {
  switch (Ask(session_, "CWD " + path, 2)) {
    case Reply::Found:
      break;
    case Reply::Missing:
      // ProFTPD and pyftpdlib say why they cannot enter a file.
      return Says(session_.LastReply(), {"not a directory"}) ? NameState::Taken : NameState::Free;
    case Reply::Refused:
      return AskByRenaming(path);
    case Reply::NotOffered:
    case Reply::Unanswered:
      return NameState::Unanswered;
  }
  // Back where the session says it is; every path asked for here is whole,
  // so a failure to get there costs nothing further.
  session_.ChangeRemoteFolder(session_.RemoteFolder(), FolderChange::Absolute, false);
  return NameState::Taken;
}

bool RemoteRename::IsOnlyRecased(const std::vector<FTPFile>& listed, const std::string& name,
                                 const std::string& self) {
  if (self.empty() || !EqualIgnoringLetterCase(name, self) || !Holds(listed, self)) return false;
  return std::none_of(listed.begin(), listed.end(), [&](const FTPFile& entry) {
    return entry.name != self && EqualIgnoringLetterCase(entry.name, name);
  });
}

// A file the listing shows, asked for in other letters A to Z, is found
// only where names ignore case; a server that keeps case would need to
// hide a file of just that spelling. The item itself is asked for where it
// is a file, else another file of the folder.
bool RemoteRename::ShowsCaseIgnored(const std::string& folder, const std::vector<FTPFile>& listed,
                                    const std::string& name, const std::string& self) {
  std::vector<const FTPFile*> files;
  for (const FTPFile& entry : listed)
    if (!entry.directory && !entry.link) files.insert(entry.name == self ? files.begin() : files.end(), &entry);
  for (const FTPFile* file : files) {
    const std::string spelled = WithAtoZTurned(file->name);
    if (spelled == file->name || spelled == name || Holds(listed, spelled)) continue;
    return AskWithoutRenaming(JoinPath(folder, spelled)) == NameState::Taken;
  }
  return false;
}

std::optional<RemoteRename::NotMoved> RemoteRename::WhyNotMove(
    const std::string& to, const std::optional<std::vector<FTPFile>>& listed, const std::string& name) {
  if (!session_.IsConnected()) return NotMoved::Lost;
  if (!listed) return NotMoved::Unread;
  switch (Check(to, *listed, name, {})) {
    case NameState::Taken:
      return NotMoved::Taken;
    case NameState::Unanswered:
      return session_.IsConnected() ? NotMoved::Unanswered : NotMoved::Lost;
    case NameState::Free:
      break;
  }
  return std::nullopt;
}

std::optional<RemoteRename::NotMoved> RemoteRename::MoveOne(const std::string& from, const std::string& name,
                                                            const std::string& to) {
  session_.Client().Properties().hostFileName = JoinPath(from, name);
  session_.Client().Properties().localFileName = JoinPath(to, name);
  if (session_.Client().Rename()) return std::nullopt;
  return session_.IsConnected() ? NotMoved::Refused : NotMoved::Lost;
}

std::string RemoteRename::MoveRefusalText(const std::string& from, const std::string& to,
                                          const std::map<NotMoved, std::vector<std::string>>& not_moved,
                                          bool others_moved) {
  std::string text;
  for (const auto& [why, names] : not_moved) {
    if (!text.empty()) text += "\n\n";
    text += NamedMoves(from, to, names) + "\n";
    switch (why) {
      case NotMoved::Taken:
        text += names.size() == 1 ? kNameTakenText : kNamesTakenText;
        break;
      case NotMoved::Unanswered:
        text += kUnansweredText;
        break;
      case NotMoved::Unread:
        text += UnreadListingText(to);
        break;
      case NotMoved::Refused:
        text += names.size() == 1 ? kRefusedText : kRefusedManyText;
        break;
      case NotMoved::Lost:
        text += kLostText;
        break;
    }
  }
  if (others_moved) text += std::string("\n\n") + kOthersMovedText;
  return text;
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
