// The transfer jobs against pyftpdlib on 127.0.0.1 with a scratch root.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <algorithm>
#include <stdexcept>
#include <filesystem>
#include <thread>

#include "FtpTestServers.h"
#include "ftp/jobs/TransferJobs.h"
#include "ftp/listing/FtpFileFactory.h"
#include "ftp/protocol/FtpConnection.h"
#include "platform/Wildcard.h"
#include "platform/threads/MainThreadQueue.h"
#include "support/RecordingMessageHost.h"
#include "support/ScopedFileSizeLimit.h"
#include "support/WaitUntil.h"

namespace glx::ftp {
namespace {

namespace fs = std::filesystem;

// Builds a filter that accepts a name when any of the masks matches it through MatchesWildcard; an
// empty list accepts nothing. For example, Masks({"*.jpg"}) accepts "x.jpg" and rejects "y.txt",
// as the filtered download below relies on.
NameFilter Masks(std::vector<std::string> masks) {
  return [masks = std::move(masks)](const std::string& name) {
    return std::any_of(masks.begin(), masks.end(),
                       [&](const std::string& mask) { return MatchesWildcard(name, mask); });
  };
}

// A selected remote folder. Only the name and the folder flag are set; size, date and permissions
// keep FTPFile's defaults.
FTPFile Folder(const std::string& name) {
  FTPFile item;
  item.name = name;
  item.directory = true;
  return item;
}

// A selected remote entry with only its name set. Every other field, the folder flag included,
// keeps FTPFile's defaults, and the tests treat it as a file.
FTPFile File(const std::string& name) {
  FTPFile item;
  item.name = name;
  return item;
}

// Starts a pyftpdlib server whose root is the remote_ scratch folder, then logs in and starts each
// test at "/". Members are built in declaration order, so remote_ exists before server_ takes its
// path, and client_ and view_ exist before session_ binds to them.
class PyFtpTest : public ::testing::Test {
 protected:
  explicit PyFtpTest(int throttle = 0) : server_(remote_.path(), throttle) {
    // Marks the thread building the fixture as the main thread before any job runs. The cancel
    // test later runs a job on a second thread.
    MainThreadQueue::SetMainThread();
    session_.SetTempFolder(temp_.path());
    // The cancel test lowers this to 3000 and allows three seconds plus one for the cancel to end
    // the run.
    client_.SetTimeout(Timeout(5000));
  }

  void SetUp() override {
    // A port of 0 means the server never came up, so the test stops here instead of failing on the
    // login.
    ASSERT_NE(server_.port(), 0) << "pyftpdlib did not start";
    auto& properties = client_.Properties();
    properties.hostName = "127.0.0.1";
    properties.port = std::to_string(server_.port());
    properties.userName = test::PyFtpServer::kUser;
    properties.passWord = test::PyFtpServer::kPassword;
    ASSERT_TRUE(client_.Connect());
    // Every test starts at the root; the jobs are checked to leave the session at the folder it
    // started in.
    ASSERT_TRUE(session_.ChangeRemoteFolder("/", FolderChange::Absolute, false));
  }

  void TearDown() override {
    // Quits only while connected, because the cancel test may leave the connection already closed.
    if (client_.Connected()) client_.Quit();
    // Nothing the view displayed may contain the account's password, in any test.
    for (const auto& line : view_.display()) {
      EXPECT_EQ(line.find(test::PyFtpServer::kPassword), std::string::npos) << line;
    }
  }

  // Calls back() on the log, so it is only used after a job has logged at least one line.
  std::string LastLog() const { return view_.log().back(); }

  // Flattens a folder into sorted lines: "rel/" for a folder and "rel=bytes" for a file, each
  // ending in "\n". For example, a folder holding sub/b.txt with "B" gives "sub/\nsub/b.txt=B\n",
  // and an empty folder gives "". Sorting makes the result independent of the order the directory
  // walk returns entries in, so two trees can be compared as strings.
  static std::string Tree(const std::string& root) {
    std::vector<std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      std::string relative = fs::relative(entry.path(), root).string();
      entries.push_back(entry.is_directory() ? relative + "/"
                                             : relative + "=" + test::ReadFileBytes(entry.path()));
    }
    std::sort(entries.begin(), entries.end());
    std::string joined;
    for (const auto& entry : entries) joined += entry + "\n";
    return joined;
  }

  test::RecordingMessageHost host_;
  // The server's root; tests write here to set up remote files and read here to check what
  // arrived.
  test::ScratchFolder remote_;
  test::ScratchFolder local_;
  // The session's temp folder, also used to receive the Dir listing in the client test.
  test::ScratchFolder temp_;
  test::PyFtpServer server_;
  test::RecordingView view_;
  FtpConnection client_;
  // Must come after client_ and view_, since it is built from both.
  FtpSession session_{client_, view_};
};

// Mixes CR LF, a lone LF, an embedded NUL and a high byte, so any line-end conversion, or any
// string handling that stops at NUL, would change the bytes.
const char kBinaryBytes[] = "\x89PNG\r\n\x1a\n\0\xff line\r\nend\n";

TEST_F(PyFtpTest, BinaryRoundTripOfATreeKeepsEveryByte) {
  // Passing the length keeps the embedded NUL; sizeof - 1 drops only the literal's terminating
  // NUL.
  std::string binary(kBinaryBytes, sizeof kBinaryBytes - 1);
  local_.Write("tree/a.png", binary);
  local_.Write("tree/sub/b.txt", "one\r\ntwo\n");
  local_.Write("tree/sub/deeper/empty.dat", "");
  session_.SetTransferMode(TransferMode::Binary);
  // "*.*" matches names that contain a dot, and every file in this tree has one.
  FtpUpload upload(session_, Masks({"*.*"}));
  EXPECT_EQ(upload.Run(local_.path(), {{"tree", true}}), JobEnd::Complete);
  EXPECT_EQ(LastLog(), " Upload Complete");
  EXPECT_EQ(Tree(remote_.Path("tree")), Tree(local_.Path("tree")));
  EXPECT_EQ(session_.RemoteFolder(), "/");

  test::ScratchFolder back;
  FtpDownload download(session_, Masks({"*.*"}));
  EXPECT_EQ(download.Run(back.path(), {Folder("tree")}), JobEnd::Complete);
  EXPECT_EQ(LastLog(), " Download Complete.");
  EXPECT_EQ(Tree(back.Path("tree")), Tree(local_.Path("tree")));
  // Three files: the binary, "one\r\ntwo\n" (3 + 2 + 3 + 1 = 9 bytes) and the empty file (0
  // bytes), so the total is binary.size() + 9.
  EXPECT_EQ(
      view_.statistics().rfind("3 files (" + std::to_string(binary.size() + 9) + " bytes) downloaded in ", 0),
      0u)
      << view_.statistics();
}

TEST_F(PyFtpTest, AsciiRoundTripConvertsLineEndsOnTheWayOnly) {
  local_.Write("notes/a.txt", "first\nsecond\n");
  local_.Write("notes/b.htm", "<p>\n</p>\n");
  session_.SetTransferMode(TransferMode::Ascii);
  FtpUpload upload(session_, Masks({"*.*"}));
  EXPECT_EQ(upload.Run(local_.path(), {{"notes", true}}), JobEnd::Complete);
  // The server keeps its own line ends (LF here) and the sizes agree.
  EXPECT_EQ(Tree(remote_.Path("notes")), Tree(local_.Path("notes")));
  test::ScratchFolder back;
  FtpDownload download(session_, Masks({"*.*"}));
  EXPECT_EQ(download.Run(back.path(), {Folder("notes")}), JobEnd::Complete);
  EXPECT_EQ(Tree(back.Path("notes")), Tree(local_.Path("notes")));
  // Two files go each way, so four transfers, each preceded by at least one TYPE A; binary mode is
  // never requested in this test.
  EXPECT_GE(view_.DisplayCount("> TYPE A"), 4);
  EXPECT_EQ(view_.DisplayCount("> TYPE I"), 0);
}

TEST_F(PyFtpTest, UploadIntoAnExistingFolderSendsOnlyFilesMatchingTheFilter) {
  fs::create_directories(remote_.Path("site/photos"));
  local_.Write("site/photos/a.jpg", "A");
  local_.Write("site/photos/b.txt", "B");
  local_.Write("site/photos/sub/c.jpg", "C");
  local_.Write("site/photos/sub/d.png", "D");
  // A selected file is sent whatever the filter; the filter only thins what is found inside walked
  // folders.
  local_.Write("site/readme.txt", "R");  // selected: filters do not apply
  ASSERT_TRUE(session_.ChangeRemoteFolder("site", FolderChange::Child, false));
  FtpUpload upload(session_, Masks({"*.jpg"}));
  // photos already exists remotely, yet the upload still ends Complete.
  EXPECT_EQ(upload.Run(local_.Path("site"), {{"readme.txt", false}, {"photos", true}}), JobEnd::Complete);
  EXPECT_EQ(Tree(remote_.Path("site")),
            "photos/\nphotos/a.jpg=A\nphotos/sub/\nphotos/sub/c.jpg=C\nreadme.txt=R\n");
  // The folder is created with MKD once even though it already exists; the refusal to that MKD is
  // kept out of the log, as the check below confirms.
  EXPECT_EQ(view_.DisplayCount("> MKD photos"), 1);
  auto log = view_.log();
  auto start = std::find(log.begin(), log.end(), "Uploading files ... ");
  ASSERT_NE(start, log.end());
  // The upload's heading in the log is preceded by a line holding a single space.
  EXPECT_EQ(*(start - 1), " ");
  EXPECT_EQ(log.back(), " Upload Complete");
  EXPECT_EQ(std::count(log.begin(), log.end(), "550 \"/site/photos\" directory already exists."),
            0);  // 550 on MKD stays out
  // readme.txt, photos/a.jpg and photos/sub/c.jpg were sent at 1 byte each, giving 3 files and 3
  // bytes.
  EXPECT_EQ(view_.statistics().rfind("3 files (3 bytes) uploaded in ", 0), 0u) << view_.statistics();
  EXPECT_EQ(session_.RemoteFolder(), "/site");
}

TEST_F(PyFtpTest, FilteredDownloadFetchesMatchingFilesOfFoldersAndEverySelectedFile) {
  remote_.Write("album/x.jpg", "X");
  remote_.Write("album/y.txt", "Y");
  remote_.Write("album/inner/z.jpg", "Z");
  remote_.Write("list.txt", "L");
  FtpDownload download(session_, Masks({"*.jpg"}));
  EXPECT_EQ(download.Run(local_.path(), {Folder("album"), File("list.txt")}), JobEnd::Complete);
  // y.txt fails the filter and is not fetched; inner/ is still created because z.jpg matches;
  // list.txt is fetched because it was selected.
  EXPECT_EQ(Tree(local_.path()), "album/\nalbum/inner/\nalbum/inner/z.jpg=Z\nalbum/x.jpg=X\nlist.txt=L\n");
}

TEST_F(PyFtpTest, ADownloadWhoseFolderCannotBeEnteredStillFetchesTheSelectedFile) {
  remote_.Write("list.txt", "L");
  FtpDownload download(session_, Masks({"*.*"}));
  // The missing folder's CWD failure sets the run's end, yet the selected file after it is still
  // fetched.
  EXPECT_EQ(download.Run(local_.path(), {Folder("missing"), File("list.txt")}), JobEnd::CwdFailure);
  EXPECT_EQ(LastLog(), " Download aborted on CWD failure");
  // No local folder is made for the folder that could not be entered.
  EXPECT_EQ(Tree(local_.path()), "list.txt=L\n");
}

TEST_F(PyFtpTest, DeletingATreeTriesAKeptFolderThreeTimesAndTheFoldersAboveIt) {
  remote_.Write("old/f1.txt", "1");
  remote_.Write("old/keep/f2.txt", "2");
  remote_.Write("old/other/f3.txt", "3");
  remote_.Write("gone.txt", "G");
  std::vector<FTPFile> selected = {Folder("old"), File("gone.txt")};
  EXPECT_EQ(DeleteQuestion(selected),
            "All selected folders, sub-folders and files will be deleted.\nContinue with delete?");
  FtpDelete job(session_, Masks({"*.*"}));
  // The delete asks no question itself; the confirmation text comes from DeleteQuestion, checked
  // above.
  JobResult result = job.Run(selected);
  EXPECT_EQ(result.end, JobEnd::Incomplete);
  // Holds only index 1, gone.txt's place in the selection; the folder at index 0 is not in it.
  EXPECT_EQ(result.items, std::vector<size_t>{1});  // the folder stays in the list
  EXPECT_EQ(LastLog(), " Delete Remote Files Incomplete - 2 files failed");  // keep and old
  // keep is tried three times and stays. other empties and goes on its first try. old, still
  // holding keep, is tried three times too.
  EXPECT_EQ(view_.DisplayCount("> RMD keep"), 3);
  EXPECT_EQ(view_.DisplayCount("> RMD other"), 1);
  EXPECT_EQ(view_.DisplayCount("> RMD old"), 3);
  EXPECT_EQ(Tree(remote_.path()), "old/\nold/keep/\n");
  // f1, f2, f3 and gone.txt make the four files deleted, although two folders remain.
  EXPECT_EQ(view_.statistics().rfind("4 files deleted in ", 0), 0u) << view_.statistics();
  EXPECT_EQ(session_.RemoteFolder(), "/");
}

TEST_F(PyFtpTest, APermissionChangeIsReadBackFromTheListing) {
  remote_.Write("web/page.htm", "P");
  remote_.Write("web/img/a.jpg", "A");
  remote_.Write("top.txt", "T");
  std::vector<FTPFile> selected = {Folder("web"), File("top.txt")};
  EXPECT_EQ(ChmodQuestion(selected, "640", true),
            "All selected folders, sub-folders and files will be have permissions changed to 640.\n"
            "Continue with chmod?");
  // The filter reaches only files inside web; top.txt was selected, so it changes regardless.
  FtpChmod job(session_, Masks({"*.htm"}));
  JobResult result = job.Run(selected, "640", true);
  EXPECT_EQ(result.end, JobEnd::Complete);
  // Both selected items are listed, the folder at 0 and the file at 1.
  EXPECT_EQ(result.items, (std::vector<size_t>{0, 1}));
  EXPECT_EQ(LastLog(), " chmod Complete");
  EXPECT_EQ(view_.DisplayCount("> SITE CHMOD 640 top.txt"), 1);

  // Masks off everything but the permission bits, so the result compares directly with
  // fs::perms(0640).
  auto mode_of = [](const std::string& path) { return fs::status(path).permissions() & fs::perms::all; };
  auto listing = session_.ListCurrentFolder();
  ASSERT_TRUE(listing);
  auto top =
      std::find_if(listing->begin(), listing->end(), [](const FTPFile& f) { return f.name == "top.txt"; });
  ASSERT_NE(top, listing->end());
  // The mode is read back from a fresh listing: 640 shown as the listing's permission string.
  EXPECT_EQ(top->permissions, "-rw-r-----");
  EXPECT_EQ(mode_of(remote_.Path("web/page.htm")), fs::perms(0640));
  EXPECT_NE(mode_of(remote_.Path("web/img/a.jpg")), fs::perms(0640));  // filtered out
}

TEST_F(PyFtpTest, WithoutRecursionOnlyTheSelectedFolderChanges) {
  remote_.Write("web/page.htm", "P");
  auto before = fs::status(remote_.Path("web/page.htm")).permissions();
  FtpChmod job(session_, Masks({"*.*"}));
  // With recursion off, only the selected folder itself receives the mode.
  EXPECT_EQ(job.Run({Folder("web")}, "700", false).end, JobEnd::Complete);
  EXPECT_EQ(fs::status(remote_.Path("web")).permissions() & fs::perms::all, fs::perms(0700));
  // The file inside keeps its full permission status unchanged.
  EXPECT_EQ(fs::status(remote_.Path("web/page.htm")).permissions(), before);
}

// Folders of one name and one date all the way down list alike, level
// after level; every one of them is walked.
TEST_F(PyFtpTest, SameNamedSameDatedFoldersAreAllWalked) {
  // Each pass rebuilds the same tree, so Delete emptying it does not affect the passes after it.
  enum class Kind { Download, Chmod, Delete };
  auto mode_of = [](const std::string& path) { return fs::status(path).permissions() & fs::perms::all; };
  for (Kind kind : {Kind::Download, Kind::Chmod, Kind::Delete}) {
    SCOPED_TRACE(static_cast<int>(kind));
    // Clears what the previous pass left remotely before rebuilding the tree.
    fs::remove_all(remote_.Path("a"));
    remote_.Write("a/a/a/a/x.txt", "X");
    remote_.Write("a/a/a/a/y.txt", "Y");
    // Every entry gets the same time, 24 * 400 hours (400 days) before the file's own. Each of the
    // top three levels then lists one folder named "a" with the same date, so consecutive listings
    // cannot be told apart by their contents.
    const auto when = fs::last_write_time(remote_.Path("a/a/a/a/x.txt")) - std::chrono::hours(24 * 400);
    for (const auto& entry : fs::recursive_directory_iterator(remote_.path())) fs::last_write_time(entry.path(), when);
    switch (kind) {
      case Kind::Download: {
        test::ScratchFolder back;
        EXPECT_EQ(FtpDownload(session_, Masks({"*.*"})).Run(back.path(), {Folder("a")}), JobEnd::Complete);
        EXPECT_EQ(Tree(back.path()), "a/\na/a/\na/a/a/\na/a/a/a/\na/a/a/a/x.txt=X\na/a/a/a/y.txt=Y\n");
        EXPECT_EQ(LastLog(), " Download Complete.");
        break;
      }
      case Kind::Chmod:
        EXPECT_EQ(FtpChmod(session_, Masks({"*.*"})).Run({Folder("a")}, "700", true).end, JobEnd::Complete);
        EXPECT_EQ(mode_of(remote_.Path("a/a/a/a/x.txt")), fs::perms(0700));
        EXPECT_EQ(mode_of(remote_.Path("a/a/a/a/y.txt")), fs::perms(0700));
        EXPECT_EQ(LastLog(), " chmod Complete");
        break;
      case Kind::Delete:
        EXPECT_EQ(FtpDelete(session_, Masks({"*.*"})).Run({Folder("a")}).end, JobEnd::Complete);
        EXPECT_EQ(Tree(remote_.path()), "");
        EXPECT_EQ(LastLog(), " Delete Remote Files Complete");
        break;
    }
    // Each job, however deep it went, ends back at the root.
    EXPECT_EQ(session_.RemoteFolder(), "/");
  }
}

// A download that was killed left its part files; the next download of
// the same file into the same folder removes them, and nothing else: not
// another file's, not one a running download still holds, not a link,
// and not a file of a part name without our mark (another program's
// unfinished download, or the user's own).
TEST_F(PyFtpTest, TheNextDownloadRemovesPartFilesAKilledOneLeft) {
  remote_.Write("photo.jpg", "new photo");
  // Two stale part files of photo.jpg carrying the mark; the next download of photo.jpg must
  // remove both.
  local_.Write("photo.jpg.glx-part0", "stale");
  local_.Write("photo.jpg.glx-part2", "stale");
  // This part file is locked below for the whole test, standing in for one a running download
  // holds.
  local_.Write("photo.jpg.glx-part1", "busy");
  local_.Write("other.jpg.glx-part0", "another file's");
  // Part names without the .glx- mark belong to someone else and must survive.
  local_.Write("photo.jpg.part0", "not ours");
  local_.Write("photo.jpg.part1", "not ours");
  // The descriptor lives to the end of the test, so the exclusive lock is held while the download
  // runs.
  FileDescriptor busy(::open(local_.Path("photo.jpg.glx-part1").c_str(), O_WRONLY | O_CLOEXEC));
  ASSERT_EQ(::flock(busy.get(), LOCK_EX), 0);
  test::ScratchFolder elsewhere;
  elsewhere.Write("keep.txt", "keep");
  // A link at a marked part name; removing it must neither follow it nor touch its target.
  fs::create_symlink(elsewhere.Path("keep.txt"), local_.Path("photo.jpg.glx-part3"));
  FtpDownload download(session_, Masks({"*.*"}));
  EXPECT_EQ(download.Run(local_.path(), {File("photo.jpg")}), JobEnd::Complete);
  EXPECT_TRUE(fs::is_symlink(local_.Path("photo.jpg.glx-part3")));
  EXPECT_EQ(test::ReadFileBytes(elsewhere.Path("keep.txt")), "keep");
  // The link is checked above and then removed, so the tree below lists only real files.
  fs::remove(local_.Path("photo.jpg.glx-part3"));
  EXPECT_EQ(Tree(local_.path()),
            "other.jpg.glx-part0=another file's\nphoto.jpg.glx-part1=busy\nphoto.jpg.part0=not ours\n"
            "photo.jpg.part1=not ours\nphoto.jpg=new photo\n");
}

// A name near the file-name limit downloads through a part name cut to
// fit, on a character boundary, which the next download still finds as
// its own. Two such names that begin alike share their part names, yet
// each lands whole under its own name, past the part a running download
// holds.
TEST_F(PyFtpTest, NamesNearTheLimitDownloadThroughPartNamesCutToFit) {
  // 244 bytes is all of a long name's part stem: 244 plus ".glx-part0" (10 bytes) makes a 254-byte
  // part name.
  const std::string shared(244, 'p');  // all of a long name's part stem
  const std::string one = shared + "1.jpg", two = shared + "2.jpg";  // 249 bytes
  std::string accented = "a";
  // Starting from "a", 125 two-byte characters take the name to 251 bytes, and ".jpg" brings it to
  // 255. Character k covers bytes 1 + 2k and 2 + 2k, so k = 121 spans bytes 243 and 244, and the
  // stem is cut back to 243 bytes.
  for (int i = 0; i < 125; ++i) accented += "\xC3\xA9";  // é
  accented += ".jpg";  // 255 bytes, a character across byte 244
  // Each remote file's content ends with the part of its name past byte 244, so the two long names
  // are told apart by what arrives.
  for (const std::string& name : {one, two, accented}) remote_.Write(name, "photo " + name.substr(244));
  // Both long names share this stem: part0 is locked and kept, while part1 is stale and must be
  // removed.
  local_.Write(shared + ".glx-part0", "busy");
  local_.Write(shared + ".glx-part1", "stale");
  // The accented name's stale part, at the 243-byte stem that ends on a character boundary, is
  // expected to be found and removed.
  local_.Write(accented.substr(0, 243) + ".glx-part0", "stale");
  FileDescriptor busy(::open(local_.Path(shared + ".glx-part0").c_str(), O_WRONLY | O_CLOEXEC));
  ASSERT_EQ(::flock(busy.get(), LOCK_EX), 0);

  FtpDownload download(session_, Masks({"*.*"}));
  EXPECT_EQ(download.Run(local_.path(), {File(one), File(two), File(accented)}), JobEnd::Complete);
  // Only the locked part file remains beside the three downloaded files.
  std::vector<std::string> expected = {shared + ".glx-part0=busy\n"};
  for (const std::string& name : {one, two, accented}) expected.push_back(name + "=photo " + name.substr(244) + "\n");
  std::sort(expected.begin(), expected.end());
  std::string tree;
  for (const std::string& entry : expected) tree += entry;
  EXPECT_EQ(Tree(local_.path()), tree);
}

// A local file that cannot be written or read is named with the system's
// reason, and the photo already there stays as it was.
TEST_F(PyFtpTest, AFailedLocalFileNamesTheFileAndTheCause) {
  remote_.Write("big.jpg", std::string(64 * 1024, 'b'));
  local_.Write("big.jpg", "the photo kept");
  auto count = [this](const std::string& line) {
    auto log = view_.log();
    return std::count(log.begin(), log.end(), line);
  };
  {
    // Limits writes to 1024 bytes only inside this block, so the 64 KiB download fails while the
    // upload after it does not.
    test::ScopedFileSizeLimit full(1024);
    EXPECT_EQ(FtpDownload(session_, Masks({"*.*"})).Run(local_.path(), {File("big.jpg")}), JobEnd::Incomplete);
  }
  // The file is tried three times, and each failure is logged with its path and the system's
  // reason.
  EXPECT_EQ(count("Could not write \"" + local_.Path("big.jpg") + "\": File too large"), 3);
  // No partial file remains, and the local photo keeps its old bytes.
  EXPECT_EQ(Tree(local_.path()), "big.jpg=the photo kept\n");
  EXPECT_EQ(LastLog(), " Download Incomplete. - 1 file failed");

  EXPECT_EQ(FtpUpload(session_, Masks({"*.*"})).Run(local_.path(), {{"gone.jpg", false}}), JobEnd::Incomplete);
  // A missing local file fails the same way: three tries, each naming the file and its reason, and
  // nothing reaches the server.
  EXPECT_EQ(count("Could not read \"" + local_.Path("gone.jpg") + "\": No such file or directory"), 3);
  EXPECT_FALSE(fs::exists(remote_.Path("gone.jpg")));
}

TEST_F(PyFtpTest, RemoteNamesThatWouldLeaveTheLocalFolderAreNeverFetched) {
  remote_.Write("escape.txt", "E");
  remote_.Write("sub/escape.txt", "E");
  test::ScratchFolder inner;
  FtpDownload download(session_, Masks({"*.*"}));
  // Each unsafe name is skipped rather than failed, so the run still ends Complete.
  EXPECT_EQ(download.Run(inner.Path("in"), {File("../escape.txt"), File("sub/escape.txt"), Folder("..")}),
            JobEnd::Complete);
  EXPECT_EQ(view_.DisplayCount("> RETR ../escape.txt"), 0);
  EXPECT_EQ(view_.DisplayCount("> RETR sub/escape.txt"), 0);
  EXPECT_EQ(view_.DisplayCount("> CWD .."), 0);
  // The local target folder "in" is never even created.
  EXPECT_EQ(Tree(inner.path()), "");
  auto log = view_.log();
  // Only the skip for "../escape.txt" is checked here, and it is logged exactly once.
  EXPECT_EQ(std::count(log.begin(), log.end(), " Skipped \"../escape.txt\": not usable as a local file name"), 1);
}

TEST_F(PyFtpTest, AListingTheParserRejectsEndsTheRunWithTheError) {
  remote_.Write("album/x.jpg", "X");
  remote_.Write("list.txt", "L");
  // Every listing is rejected, so walking album throws before list.txt is reached.
  session_.SetListingParser([](const std::vector<std::string>&, FtpSystemType) -> std::vector<FTPFile> {
    throw std::runtime_error("Unrecognized listing line");
  });
  FtpDownload download(session_, Masks({"*.*"}));
  EXPECT_EQ(download.Run(local_.path(), {Folder("album"), File("list.txt")}), JobEnd::Error);
  EXPECT_EQ(LastLog(), " Download aborted on error");
  auto log = view_.log();
  EXPECT_EQ(std::count(log.begin(), log.end(), "Error - Unrecognized listing line"), 1);
  EXPECT_EQ(view_.DisplayCount("> RETR list.txt"), 0);  // the error ends the run
  EXPECT_EQ(session_.RemoteFolder(), "/");
  // The error is remembered on the session, but it is not counted as a cancel.
  EXPECT_TRUE(session_.ErrorSeen());
  EXPECT_FALSE(session_.Cancelled());
}

TEST_F(PyFtpTest, ARejectedListingLeavesTheSessionUsable) {
  remote_.Write("a.txt", "A");
  int listings = 0;
  // Only the first listing throws; later ones parse normally, standing in for a refresh after a
  // bad listing.
  session_.SetListingParser([&listings](const std::vector<std::string>& lines, FtpSystemType type) {
    if (listings++ == 0) throw std::runtime_error("Unrecognized listing line");
    return FTPFileFactory(type).ParseList(lines);
  });
  // A rejected listing comes back empty without cancelling the session.
  EXPECT_FALSE(session_.ListCurrentFolder());
  EXPECT_FALSE(session_.Cancelled());
  auto again = session_.ListCurrentFolder();  // a refresh
  ASSERT_TRUE(again);
  ASSERT_EQ(again->size(), 1u);
  EXPECT_EQ(again->front().name, "a.txt");
  ASSERT_TRUE(client_.Quit());
  // After a quit, the same client connects again, and the new session reports the root.
  EXPECT_TRUE(client_.Connect());  // and a new session
  EXPECT_EQ(session_.GetRemoteFolder(), "/");
  EXPECT_EQ(view_.DisplayCount("> QUIT"), 1);
}

TEST_F(PyFtpTest, LinksToFoldersAreNeitherFollowedNorWrittenThrough) {
  test::ScratchFolder elsewhere;
  remote_.Write("album/a.jpg", "A");
  // The local name album is a link to a folder elsewhere; the download must not write into its
  // target.
  fs::create_directory_symlink(elsewhere.path(), local_.Path("album"));
  FtpDownload download(session_, Masks({"*.*"}));
  // The refused folder counts as a failed file, so the run is Incomplete.
  EXPECT_EQ(download.Run(local_.path(), {Folder("album")}), JobEnd::Incomplete);
  EXPECT_TRUE(fs::is_empty(elsewhere.path()));
  EXPECT_TRUE(fs::is_symlink(local_.Path("album")));
  auto log = view_.log();
  EXPECT_EQ(std::count(log.begin(), log.end(),
                       " Skipped \"" + local_.Path("album") + "\": a link or a file stands at the folder's name"),
            1);
  EXPECT_EQ(LastLog(), " Download Incomplete. - 1 file failed");

  // Uploads skip links to folders, selected or met on the way, and say so.
  local_.Write("site/real/x.txt", "X");
  elsewhere.Write("y.txt", "Y");
  fs::create_directory_symlink(elsewhere.path(), local_.Path("site/linked"));
  fs::create_directory_symlink(elsewhere.path(), local_.Path("chosen"));
  FtpUpload upload(session_, Masks({"*.*"}));
  // Linked folders are skipped, not failed, so this run ends Complete.
  EXPECT_EQ(upload.Run(local_.path(), {{"site", true}, {"chosen", true}}), JobEnd::Complete);
  // album is left from the download above; neither chosen nor site/linked reaches the server.
  EXPECT_EQ(Tree(remote_.path()), "album/\nalbum/a.jpg=A\nsite/\nsite/real/\nsite/real/x.txt=X\n");
  log = view_.log();
  for (const char* link : {"chosen", "site/linked"}) {
    EXPECT_EQ(std::count(log.begin(), log.end(),
                         " Skipped \"" + local_.Path(link) + "\": a link to a folder is not followed"),
              1)
        << link;
  }
}

// The anonymous guest of the test server may only read.
class ReadOnlyAccountTest : public PyFtpTest {
 protected:
  void SetUp() override {
    // The base setup logs in with the full account first; that session is closed before the
    // credentials are changed and the anonymous login is made.
    PyFtpTest::SetUp();
    client_.Quit();
    client_.Properties().userName = "anonymous";
    client_.Properties().passWord = "guest@example.com";
    ASSERT_TRUE(client_.Connect());
    ASSERT_TRUE(session_.ChangeRemoteFolder("/", FolderChange::Absolute, false));
  }
};

TEST_F(ReadOnlyAccountTest, EveryRefusedFileIsCountedAndTheRunIsNotComplete) {
  local_.Write("a.jpg", "A");
  local_.Write("b.jpg", "B");
  remote_.Write("old.txt", "O");
  FtpUpload upload(session_, Masks({"*.*"}));
  EXPECT_EQ(upload.Run(local_.path(), {{"a.jpg", false}, {"b.jpg", false}}), JobEnd::Incomplete);
  EXPECT_EQ(LastLog(), " Upload Incomplete - 2 files failed");
  // Three tries for each refused upload, and none of them counts toward the statistics.
  EXPECT_EQ(view_.DisplayCount("> STOR a.jpg"), 3);
  EXPECT_EQ(view_.statistics(), "");  // nothing went

  FtpDelete remove(session_, Masks({"*.*"}));
  EXPECT_EQ(remove.Run({File("old.txt")}).end, JobEnd::Incomplete);
  EXPECT_EQ(LastLog(), " Delete Remote Files Incomplete - 1 file failed");

  FtpChmod chmod(session_, Masks({"*.*"}));
  EXPECT_EQ(chmod.Run({File("old.txt")}, "600", false).end, JobEnd::Incomplete);
  EXPECT_EQ(LastLog(), " chmod Incomplete - 1 file failed");

  FtpDownload download(session_, Masks({"*.*"}));
  // old.txt downloads fine; only gone.txt, which does not exist, fails.
  EXPECT_EQ(download.Run(local_.path(), {File("old.txt"), File("gone.txt")}), JobEnd::Incomplete);
  EXPECT_EQ(LastLog(), " Download Incomplete. - 1 file failed");
  EXPECT_EQ(test::ReadFileBytes(local_.Path("old.txt")), "O");
  // Nothing on the server changed for the read-only account.
  EXPECT_EQ(Tree(remote_.path()), "old.txt=O\n");
}

TEST_F(PyFtpTest, ClientOperationsDoWhatTheirNamesSay) {
  remote_.Write("old.txt", "O");
  // Drives the client through its interface. Each call takes its arguments from Properties, which
  // must be set before the call.
  IFtpClient& client = client_;
  auto& properties = client.Properties();
  ASSERT_TRUE(client.Syst());
  EXPECT_EQ(session_.LastReply(), "215 UNIX Type: L8");
  properties.hostFileName = "made";
  ASSERT_TRUE(client.Mkd());
  properties.hostFileName = "old.txt";
  // Rename moves hostFileName to localFileName, here into the folder just made.
  properties.localFileName = "made/new.txt";
  ASSERT_TRUE(client.Rename());
  properties.hostDirName = "made";
  ASSERT_TRUE(client.Cwd());
  ASSERT_TRUE(client.Pwd());
  EXPECT_EQ(session_.LastReply(), "257 \"/made\" is the current directory.");
  // For Quote, localFileName carries the raw command to send.
  properties.localFileName = "NOOP";
  EXPECT_TRUE(client.Quote());
  properties.hostFileName = "new.txt";
  // For Dir, hostFileName names what to list and localFileName the local file that receives the
  // listing, read back below with its CRLF line ends.
  properties.localFileName = temp_.Path("one-entry");
  ASSERT_TRUE(client.Dir());
  EXPECT_NE(test::ReadFileBytes(temp_.Path("one-entry")).find("new.txt\r\n"), std::string::npos);
  properties.hostFileName = "new.txt";
  ASSERT_TRUE(client.Dele());
  properties.hostDirName = "/";
  ASSERT_TRUE(client.Cwd());
  properties.hostFileName = "made";
  ASSERT_TRUE(client.Rmd());
  EXPECT_EQ(Tree(remote_.path()), "");
  properties.hostFileName = "made";
  // Removing a folder that is already gone fails, and the server's 550 is kept as the last error.
  EXPECT_FALSE(client.Rmd());
  EXPECT_EQ(session_.LastError(), 550);
}

TEST(TransferJobs, RemoteNamesThatCannotBeLocalFileNames) {
  // Names of only dots longer than two, and dots inside a name, are allowed. Empty, ".", "..", any
  // "/" and an embedded NUL are refused. The length 3 keeps the NUL in "a\0b".
  const std::pair<std::string, bool> cases[] = {
      {"photo.jpg", true}, {"...", true},
      {"a..b", true},      {"", false},
      {".", false},        {"..", false},
      {"../evil", false},  {"a/b", false},
      {"/etc", false},     {std::string("a\0b", 3), false},
  };
  for (const auto& [name, safe] : cases) EXPECT_EQ(IsSafeLocalName(name), safe) << name;
}

class CancelledDownloadTest : public PyFtpTest {
 protected:
  // Passes 256 * 1024 as the server's throttle so that the 8 MiB download is still running when
  // the cancel comes.
  CancelledDownloadTest() : PyFtpTest(256 * 1024) {}
};

TEST_F(CancelledDownloadTest, CancelDuringALargeRetrEndsPromptlyWithTheCancelText) {
  remote_.Write("big.bin", std::string(8 << 20, 'b'));
  client_.SetTimeout(Timeout(3000));
  FtpDownload download(session_, Masks({"*.*"}));
  JobEnd end = JobEnd::NotRun;
  // The download runs on a second thread; end is written there and read only after join.
  std::thread worker([&] { end = download.Run(local_.path(), {File("big.bin")}); });
  // Waits up to 20 seconds for the statistics to show bytes downloaded before cancelling.
  EXPECT_TRUE(test::WaitUntil([&] { return view_.statistics().find("downloaded") != std::string::npos; },
                              std::chrono::seconds(20), "the first bytes downloaded"));
  auto cancelled = std::chrono::steady_clock::now();
  session_.Cancel();
  worker.join();
  // The cancel must end the run within the 3000 timeout set above plus one second.
  EXPECT_LT(std::chrono::steady_clock::now() - cancelled, std::chrono::seconds(3) + std::chrono::seconds(1));
  EXPECT_EQ(end, JobEnd::Canceled);
  EXPECT_EQ(LastLog(), " Download Canceled.");
  // The cancelled file is not retried, no local file is left, and the session's cancel flag is
  // reset once the run ends.
  EXPECT_EQ(view_.DisplayCount("> RETR big.bin"), 1);  // a cancelled file is not tried again
  EXPECT_FALSE(fs::exists(local_.Path("big.bin")));
  EXPECT_FALSE(session_.Cancelled());
  // After the cancel, the session either still answers at the root, or is closed with the view
  // told exactly once.
  if (client_.Connected()) {  // usable, or else cleanly closed
    EXPECT_EQ(session_.GetRemoteFolder(), "/");
  } else {
    EXPECT_EQ(view_.closed_count(), 1);
  }
}

}  // namespace
}  // namespace glx::ftp
