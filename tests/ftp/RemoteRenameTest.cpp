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

using test::TreeFtpServer;

constexpr char kTaken[] = "A file or folder of that name already exists.";

const std::map<std::string, std::string> kFiles = {
    {"/htaccess.txt", "new rules"},
    {"/.htaccess", "live rules"},
    {"/photo.jpg", "photo"},
    {"/site/.htaccess", "site rules"},
};
const std::set<std::string> kFolders = {"/album", "/.cache", "/site"};

using RemoteRenameTest = LoopbackSessionTest;

// Whether the server offers MDTM or only SIZE, a hidden file is found; a
// hidden folder is found by entering it.
TEST_F(RemoteRenameTest, ANameTheListingHidesIsNeverReplaced) {
  for (const TreeFtpServer::Options options : {TreeFtpServer::Options{true, true}, TreeFtpServer::Options{false, true}}) {
    SCOPED_TRACE(options.offersMdtm ? "MDTM" : "SIZE only");
    TreeFtpServer server(kFiles, kFolders, options);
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
    const std::string moved = rename.Move("/", {".htaccess", "htaccess.txt"}, "/site");
    EXPECT_EQ(moved, std::string("Cannot rename /.htaccess to /site/.htaccess.\n\n") + kTaken +
                         "\n\nThe other items were moved.");
    EXPECT_EQ(server.Files().at("/.htaccess"), "live rules");
    EXPECT_EQ(server.Files().at("/site/.htaccess"), "site rules");
    EXPECT_EQ(server.Files().at("/site/htaccess.txt"), "new rules");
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
    client_.Quit();
  }
}

}  // namespace
}  // namespace glx::ftp
