// Renames and moves on a server whose listings leave out dot files, as
// most do by default: a name the listing does not show is asked for
// exactly, and nothing the server holds is replaced.

#include "ftp/jobs/RemoteRename.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "FtpTestServers.h"
#include "LoopbackSessionTest.h"

namespace glx::ftp {
namespace {

using test::Replying;
using test::TreeFtpServer;

constexpr char kTaken[] = "A file or folder of that name already exists.";

const std::map<std::string, std::string> kFiles = {
    {"/htaccess.txt", "new rules"},
    {"/.htaccess", "live rules"},
    {"/notes.txt", "notes"},
    {"/photo.jpg", "photo"},
    {"/site/.htaccess", "site rules"},
};
const std::set<std::string> kFolders = {"/album", "/.cache", "/site"};

using RemoteRenameTest = LoopbackSessionTest;

TreeFtpServer::Options Strictly(TreeFtpServer::Options options) {
  options.strictRenames = true;
  return options;
}

const std::map<std::string, std::string> kOnlyRnfr = {
    {"MDTM", "502 Not offered"}, {"SIZE", "502 Not offered"}, {"MLST", "502 Not offered"}};

// MDTM refused for every name, as vsftpd with MDTM among its denied
// commands and ProFTPD with MDTM limited to no one refuse it.
constexpr char kMdtmDenied[] = "550 Permission denied.";
constexpr char kMdtmNotPermitted[] = "550 %s: Operation not permitted";

// The servers a name is asked of: one offering MDTM, three refusing it for
// every name (two for permission, one without saying why, where only CWD
// onto a file tells that something is there), one only SIZE, one only
// SIZE that refuses it for every name (as many do in ASCII mode), one
// offering MLST but neither, and one offering none of them, whose RNFR
// answers; the last two also as servers that rename strictly in sequence,
// refusing everything after a 350 to RNFR until an RNTO comes.
struct Offer {
  const char* label;
  TreeFtpServer::Options options;
};
const Offer kOffers[] = {
    {"MDTM", {}},
    {"MDTM denied", Replying({{"MDTM", kMdtmDenied}})},
    {"MDTM not permitted", Replying({{"MDTM", kMdtmNotPermitted}})},
    {"MDTM refused unworded", Replying({{"MDTM", "550 Not available"}})},
    {"SIZE only", Replying({{"MDTM", "502 Not offered"}})},
    {"SIZE refused in ASCII mode", Replying({{"MDTM", "502 Not offered"}, {"SIZE", "550 Not in ASCII mode"}})},
    {"MLST", Replying({{"MDTM", "502 Not offered"}, {"SIZE", "502 Not offered"}})},
    {"MLST, strict renames", Strictly(Replying({{"MDTM", "502 Not offered"}, {"SIZE", "502 Not offered"}}))},
    {"only RNFR", Replying(kOnlyRnfr)},
    {"only RNFR, strict renames", Strictly(Replying(kOnlyRnfr))},
};

size_t CountVerb(const std::vector<std::string>& commands, size_t from, const std::string& verb) {
  return std::count_if(commands.begin() + from, commands.end(),
                       [&verb](const std::string& command) { return command.rfind(verb + " ", 0) == 0; });
}

// How often an RNTO names what the last RNFR before it named: a rename of
// a name onto itself.
size_t CountRenamesOntoItself(const std::vector<std::string>& commands) {
  size_t count = 0;
  std::string from;
  for (const std::string& command : commands) {
    if (command.rfind("RNFR ", 0) == 0) from = command.substr(5);
    if (command.rfind("RNTO ", 0) == 0 && command.substr(5) == from) ++count;
  }
  return count;
}

// Whatever the server offers, a hidden file or folder is found; a question
// the server does not offer, or refuses for permission, is asked once in a
// paste. The questions leave no rename pending: after them the server
// moves the free items of a paste and lists the folder. No name is ever
// renamed onto itself.
TEST_F(RemoteRenameTest, ANameTheListingHidesIsNeverReplaced) {
  for (const Offer& offer : kOffers) {
    SCOPED_TRACE(offer.label);
    TreeFtpServer server(kFiles, kFolders, offer.options);
    ConnectTo(server);
    RemoteRename rename(session_);
    struct Case {
      const char* from;
      const char* to;
      const char* refusal;
    };
    for (const Case& c : {Case{"htaccess.txt", ".htaccess", kTaken}, Case{"album", ".cache", kTaken},
                          Case{"htaccess.txt", "sub/.htaccess", "A name cannot hold \"/\"."}}) {
      SCOPED_TRACE(c.to);
      const RenameOutcome outcome = rename.Rename("/", c.from, c.to);
      EXPECT_FALSE(outcome.done);
      EXPECT_EQ(outcome.refusal, c.refusal);
    }
    const size_t asked = server.Commands().size();
    const std::string moved =
        RemoteRename(session_).Move("/", {".htaccess", "htaccess.txt", "notes.txt"}, "/site");
    EXPECT_EQ(moved, std::string("Cannot rename /.htaccess to /site/.htaccess.\n\n") + kTaken +
                         "\n\nThe other items were moved.");
    const std::optional<std::vector<FTPFile>> listed = session_.ListCurrentFolder();
    EXPECT_TRUE(listed.has_value() && !listed->empty());
    for (const char* verb : {"MDTM", "SIZE", "MLST"}) {
      const auto reply = offer.options.replies.find(verb);
      if (reply != offer.options.replies.end() &&
          (reply->second.starts_with("502") || reply->second == kMdtmDenied || reply->second == kMdtmNotPermitted)) {
        EXPECT_EQ(CountVerb(server.Commands(), asked, verb), 1u) << verb;
      }
    }
    const std::map<std::string, std::string> files = server.Files();
    for (const auto& [path, bytes] : std::map<std::string, std::string>{{"/.htaccess", "live rules"},
                                                                        {"/site/.htaccess", "site rules"},
                                                                        {"/site/htaccess.txt", "new rules"},
                                                                        {"/site/notes.txt", "notes"}}) {
      const auto held = files.find(path);
      EXPECT_TRUE(held != files.end() && held->second == bytes) << path;
    }
    EXPECT_TRUE(server.Folders().count("/album") > 0 && server.Folders().count("/.cache") > 0);

    // A hidden name nothing holds is free.
    const RenameOutcome free = rename.Rename("/", "photo.jpg", ".photo.jpg");
    EXPECT_TRUE(free.done);
    EXPECT_TRUE(free.refusal.empty());
    EXPECT_EQ(server.Files().count("/.photo.jpg"), 1u);
    // The questions are no errors, and the session stays where it was.
    const std::vector<std::string> log = view_.log();
    EXPECT_TRUE(std::none_of(log.begin(), log.end(), [](const std::string& line) { return line.find("550") == 0; }))
        << log.back();
    EXPECT_EQ(session_.RemoteFolder(), "/");
    EXPECT_EQ(session_.GetRemoteFolder(), "/");
    EXPECT_EQ(CountRenamesOntoItself(server.Commands()), 0u);
    client_.Quit();
  }
}

// Where only RNFR answers, its 350 begins a rename, which a server that
// renames strictly in sequence holds until an RNTO comes. Ending it
// renames nothing: not the item RNFR found onto its own name either, which
// a server whose names ignore case would give the spelling asked about.
// The server answers on after it, in the same folder, and the view never
// sees the session close.
TEST_F(RemoteRenameTest, EndingAQuestionRenamesNothing) {
  for (const bool strict : {false, true}) {
    SCOPED_TRACE(strict ? "strict renames" : "renames in any order");
    TreeFtpServer::Options options = Replying(kOnlyRnfr);
    options.strictRenames = strict;
    options.ignoringCase = true;
    TreeFtpServer server({{"/photo.jpg", "new"}, {"/a.jpg", "a"}, {"/site/Photo.JPG", "old"}}, {"/site"}, options);
    ConnectTo(server);
    const int closed = view_.closed_count();
    const std::string moved = RemoteRename(session_).Move("/", {"photo.jpg", "a.jpg"}, "/site");
    EXPECT_EQ(moved, std::string("Cannot rename /photo.jpg to /site/photo.jpg.\n\n") + kTaken +
                         "\n\nThe other items were moved.");
    EXPECT_EQ(server.Files(), (std::map<std::string, std::string>{
                                  {"/photo.jpg", "new"}, {"/site/a.jpg", "a"}, {"/site/Photo.JPG", "old"}}));
    const std::optional<std::vector<FTPFile>> listed = session_.ListCurrentFolder();
    EXPECT_TRUE(listed.has_value() && std::any_of(listed->begin(), listed->end(), [](const FTPFile& entry) {
                  return entry.name == "photo.jpg";
                }));
    EXPECT_EQ(session_.RemoteFolder(), "/");
    EXPECT_EQ(session_.GetRemoteFolder(), "/");
    EXPECT_EQ(view_.closed_count(), closed);
    client_.Quit();
  }
}

// A strict server that will not take the session again after a question
// held a rename pending: the session is closed, and told, and still nothing
// is renamed; what was not asked about yet stays where it was.
TEST_F(RemoteRenameTest, AStrictServerRefusingTheNewLoginLeavesTheSessionClosed) {
  TreeFtpServer::Options options = Replying(kOnlyRnfr);
  options.strictRenames = true;
  options.ignoringCase = true;
  options.logins = 1;
  TreeFtpServer server({{"/photo.jpg", "new"}, {"/a.jpg", "a"}, {"/site/Photo.JPG", "old"}}, {"/site"}, options);
  ConnectTo(server);
  const int closed = view_.closed_count();
  const std::string moved = RemoteRename(session_).Move("/", {"photo.jpg", "a.jpg"}, "/site");
  EXPECT_EQ(moved, std::string("Cannot rename /photo.jpg to /site/photo.jpg.\n\n") + kTaken +
                       "\n\nCannot rename /a.jpg to /site/a.jpg.\n\nThe connection to the server was lost.");
  EXPECT_EQ(server.Files(), (std::map<std::string, std::string>{
                                {"/photo.jpg", "new"}, {"/a.jpg", "a"}, {"/site/Photo.JPG", "old"}}));
  EXPECT_FALSE(session_.IsConnected());
  EXPECT_EQ(view_.closed_count(), closed + 1);
}

// Only "no such file" says a name is free: a reply asking to try later, a
// closing one, or a name not allowed says nothing of what the server
// holds, and nothing is renamed; nor for a folder.
TEST_F(RemoteRenameTest, AReplyOtherThanNoSuchFileLeavesTheNameUnanswered) {
  struct Case {
    std::map<std::string, std::string> replies;
    const char* from;
    const char* to;
  };
  const Case cases[] = {
      {{{"MDTM /.htaccess", "450 Try later"}}, "htaccess.txt", ".htaccess"},
      {{{"MDTM /.htaccess", "421 Closing"}}, "htaccess.txt", ".htaccess"},
      {{{"MDTM /.htaccess", "553 Name not allowed"}}, "htaccess.txt", ".htaccess"},
      {{{"MDTM", "502 Not offered"}, {"SIZE /.htaccess", "450 Try later"}}, "htaccess.txt", ".htaccess"},
      {{{"MDTM", "502 Not offered"}, {"SIZE", "502 Not offered"}, {"MLST /.htaccess", "450 Try later"}},
       "htaccess.txt",
       ".htaccess"},
      {{{"MDTM", "502 Not offered"},
        {"SIZE", "502 Not offered"},
        {"MLST", "502 Not offered"},
        {"RNFR /.htaccess", "450 Try later"}},
       "htaccess.txt",
       ".htaccess"},
      {{{"CWD /.cache", "450 Try later"}}, "album", ".cache"},
  };
  std::set<std::string> folders = kFolders;
  folders.insert("/");
  for (const Case& c : cases) {
    std::string replies;
    for (const auto& [command, reply] : c.replies) replies += command + ": " + reply + "; ";
    SCOPED_TRACE(replies);
    TreeFtpServer server(kFiles, kFolders, Replying(c.replies));
    ConnectTo(server);
    const RenameOutcome outcome = RemoteRename(session_).Rename("/", c.from, c.to);
    EXPECT_FALSE(outcome.done);
    EXPECT_EQ(outcome.refusal, "The server did not say whether that name is taken.");
    EXPECT_EQ(server.Files(), kFiles);
    EXPECT_EQ(server.Folders(), folders);
    client_.Quit();
  }
}

// A server whose RNFR finds every name, and that offers nothing else to
// ask with, cannot tell a free name from a taken one: the rename is
// refused and nothing on the server changes. The session goes on, also on
// a server that renames strictly in sequence.
TEST_F(RemoteRenameTest, ANameTheServerCannotTellFreeIsRefused) {
  std::map<std::string, std::string> replies = kOnlyRnfr;
  replies["RNFR"] = "350 Ready for RNTO";
  for (const TreeFtpServer::Options& options : {Replying(replies), Strictly(Replying(replies))}) {
    SCOPED_TRACE(options.strictRenames ? "strict renames" : "renames in any order");
    TreeFtpServer server(kFiles, kFolders, options);
    ConnectTo(server);
    const RenameOutcome outcome = RemoteRename(session_).Rename("/", "photo.jpg", ".photo.jpg");
    EXPECT_FALSE(outcome.done);
    EXPECT_EQ(outcome.refusal, kTaken);
    EXPECT_EQ(server.Files(), kFiles);
    const std::optional<std::vector<FTPFile>> listed = session_.ListCurrentFolder();
    EXPECT_TRUE(listed.has_value() && !listed->empty());
    client_.Quit();
  }
}

}  // namespace
}  // namespace glx::ftp
