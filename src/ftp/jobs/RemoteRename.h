#pragma once
// Renames and moves on the server that never replace what it holds at the
// new name: RNTO onto a name the server holds replaces it without a word.
// So a new name is checked against the folder as the server lists it now,
// and then asked about exactly, since most servers leave dot files out of
// their listings: MDTM (SIZE where MDTM is not answered) finds a file, CWD
// a folder, and where neither answers, MLST and then RNFR of the new name
// find either. Only "no such file" (550) says a name is free; a 550 that
// speaks of permission says the server will not tell and passes the
// question on, and any other refusal ("try later", "closing") or none at
// all leaves the check unanswered, and nothing is renamed. The questions
// leave the server as they found it: a rename that RNFR began is ended,
// never carried out. Runs on the thread that drives the client; a refusal
// comes back as the text the user reads.
//
// One RemoteRename serves one rename or one paste: it remembers which
// questions the server does not offer or will not answer, so each is asked
// once at most.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ftp/protocol/FtpSession.h"

namespace glx::ftp {

struct RenameOutcome {
  bool done = false;
  // Why nothing was asked of the server; empty when the rename was asked
  // (a refusal of the server's own is in the log).
  std::string refusal;
};

class RemoteRename {
 public:
  explicit RemoteRename(FtpSession& session) : session_(session) {}

  // Renames old_name in folder to new_name, a name in the same folder. A
  // new name that differs from the old only in case is not taken by the
  // item itself, which a server that has shown its names ignore case finds
  // under it.
  RenameOutcome Rename(const std::string& folder, const std::string& old_name, const std::string& new_name);

  // Moves the named items of one remote folder into another, logging each;
  // an item whose name the target folder holds already stays where it is.
  // Nothing moves within one folder. The refusal names what was not moved,
  // and why, and says whether the other items were; empty when everything
  // was moved.
  std::string Move(const std::string& from, const std::vector<std::string>& names, const std::string& to);

  // True when the target folder is one of the folders being moved, which
  // cannot go into itself.
  static bool MovesIntoItself(const std::string& from, const std::vector<std::string>& names,
                              const std::string& to);

 private:
  enum class NameState { Free, Taken, Unanswered };
  // Why a move left a name where it was, in the order the refusal names
  // them.
  enum class NotMoved { Taken, Unanswered, Unread, Refused, Lost };

  // Whether the server holds the name in the folder whose listing it was
  // given. For a rename in that folder, self is the item's present name;
  // for a move it is empty.
  NameState Check(const std::string& folder, const std::vector<FTPFile>& listed, const std::string& name,
                  const std::string& self);
  // Whether the server holds anything at path, by every question it
  // answers.
  NameState AskServer(const std::string& path);
  // Whether MDTM, SIZE or MLST finds the name at path; Free when MDTM finds
  // no file there (a folder is still to be asked for); nothing when none of
  // them could tell.
  std::optional<NameState> AskWithoutRenaming(const std::string& path);
  // Whether RNFR finds a file or a folder at path.
  NameState AskByRenaming(const std::string& path);
  // Ends the rename that an RNFR answered 350 began, where the server
  // would refuse everything else until it ended.
  void EndRenaming();
  // Whether path is a folder; the server's current folder stays as it was.
  NameState AskForFolder(const std::string& path);
  // name differs from self, the listed item's own name, only in case, and
  // the listing shows no other entry of name in any case.
  static bool IsOnlyRecased(const std::vector<FTPFile>& listed, const std::string& name, const std::string& self);
  // Whether the server finds a file of the folder under another spelling,
  // as only one whose names ignore case does. name and self as for Check.
  bool ShowsCaseIgnored(const std::string& folder, const std::vector<FTPFile>& listed, const std::string& name,
                        const std::string& self);
  // Why the named item cannot move into the target folder, given that
  // folder's listing (none when the listing failed); nothing when it can.
  std::optional<NotMoved> WhyNotMove(const std::string& to, const std::optional<std::vector<FTPFile>>& listed,
                                     const std::string& name);
  // Asks the server to move the named item; nothing when it did.
  std::optional<NotMoved> MoveOne(const std::string& from, const std::string& name, const std::string& to);
  // What the user reads after a move that left some items where they were,
  // listed by the reason each stayed.
  static std::string MoveRefusalText(const std::string& from, const std::string& to,
                                     const std::map<NotMoved, std::vector<std::string>>& not_moved,
                                     bool others_moved);
  // The entries of the folder as the server lists them now; nothing when
  // the listing failed. The server's current folder stays as it was.
  std::optional<std::vector<FTPFile>> ListingOf(const std::string& folder);

  FtpSession& session_;
  // The questions ("MDTM", "SIZE", "MLST") the server answered as not
  // offered, or refused for permission.
  std::set<std::string> unasked_;
};

}  // namespace glx::ftp
