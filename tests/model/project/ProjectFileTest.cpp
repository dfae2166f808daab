/*
 * Tests opening, saving and closing a project against real files in the fixture's scratch root.
 * They cover which headers are accepted; how damaged files, folders, pipes and devices are refused
 * while the first project stays open; how missing names start new projects; and how saves go
 * through the working copy and back to the project file. fsync and fdatasync are replaced for the
 * whole test binary, so save tests can count syncs and make them fail with EIO. The counter and
 * the switch are process-wide statics, which the tests that use them reset. Message boxes are
 * checked through the fixture's recording host, and failed saves through the outcome's reason and
 * file.
 */
#include <dlfcn.h>
#include <errno.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "model/project/ProjectPaths.h"
#include "model/project/properties/Templates.h"
#include "ProjectFileFixture.h"
#include "platform/StringTable.h"
#include "support/FileBytes.h"
#include "support/KilledChild.h"
#include "support/ScopedFileSizeLimit.h"

namespace glx::test {
namespace {

// Every fsync and fdatasync of this program is counted, and fails on
// demand: the test binary's own definitions stand in for the C library's
// and call them on.
int& SyncCount() {
  // A function-local static, so the count starts at zero on first use and lives for the whole
  // process. A test that reads it sets it to zero first.
  static int count = 0;
  return count;
}

bool& FailSyncs() {
  static bool fail = false;
  return fail;
}

// Every call is counted, whether it fails or not. A failure sets errno to EIO before returning -1,
// as a real sync does, so a save reports "Input/output error".
int CountedSync(int (*real)(int), int fd) {
  ++SyncCount();
  if (!FailSyncs()) return real(fd);
  errno = EIO;
  return -1;
}

}  // namespace
}  // namespace glx::test

extern "C" int fsync(int fd) {
  // Looked up once, on the first call, through RTLD_NEXT, which skips this binary's own
  // definition.
  static auto real = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fsync"));
  return glx::test::CountedSync(real, fd);
}

extern "C" int fdatasync(int fd) {
  static auto real = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fdatasync"));
  return glx::test::CountedSync(real, fd);
}

namespace glx::test {
namespace {

// The header that opens as version 2. Its 26 characters are found at byte 44 of a written file.
constexpr const char* kCurrentHeader = "Glimmerax Project File 3.5";

// Adds a first project that is already open, so each refusal test can check that a failed Open
// leaves it as it was.
class ProjectOpen : public ProjectFileTest {
 protected:
  // An open project whose file holds a page title.
  void OpenFirstProject() {
    first_ = Path("projects/first.gpf");
    // Record 3 holds the page title with its terminating NUL; Open must read it back as "First".
    MakeDataFile(first_, kCurrentHeader, 3, std::string("First\0", 6));
    ASSERT_TRUE(project_.Open(first_));
    ASSERT_EQ(project_.PageTitle, "First");
    // Kept so a later check can tell whether Open replaced the working copy.
    workingCopy_ = project_.WorkingCopyPath;
  }

  void ExpectFirstProjectUntouched() {
    EXPECT_TRUE(project_.IsDataFileOpen());
    EXPECT_EQ(project_.ProjectFileName, first_);
    EXPECT_EQ(project_.WorkingCopyPath, workingCopy_);
    EXPECT_EQ(project_.PageTitle, "First");
    EXPECT_EQ(project_.ReadRecord(3), std::string("First\0", 6));
    // No working copy of the refused file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(WorkFolder()), {}), 1);
  }

  CProject project_;
  std::string first_;
  std::string workingCopy_;
};

TEST_F(ProjectOpen, KnownHeadersOpenAndOthersAreRefusedLeavingTheProjectOpen) {
  struct Case {
    const char* name;
    std::string header;
    int32_t version;  // 0: refused
  };
  const Case cases[] = {
      {"current", kCurrentHeader, 2},
      {"previous", "Glimmerax Project File 3.2", 1},
      {"old data file", "Glimmerax Data File 3.0", 0},
      {"oldest data file", "Glimmerax Data File", 0},
      {"plain keyed file", "KDF_FILE 2.0", 0},
      {"other case", "glimmerax project file 3.5", 0},
  };
  // Each pass opens first.gpf afresh and closes it at the end, so the cases do not build on one
  // another.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenFirstProject();
    const std::string other = Path("projects/other.gpf");
    MakeDataFile(other, c.header, 3, std::string("Other\0", 6));
    const size_t boxes = host_.Boxes().size();
    // Open returns true just for the accepted headers. The lower-case variant shows that the match
    // is case-sensitive.
    EXPECT_EQ(project_.Open(other), c.version != 0);
    if (c.version != 0) {
      EXPECT_EQ(project_.FileVersion, c.version);
      EXPECT_EQ(project_.PageTitle, "Other");
      EXPECT_EQ(project_.ProjectFileName, other);
      EXPECT_FALSE(std::filesystem::exists(workingCopy_)) << "the previous working copy is deleted";
    } else {
      ASSERT_EQ(host_.Boxes().size(), boxes + 1);
      // The refusal text is the path followed by message 523 from the message file.
      EXPECT_EQ(host_.Boxes().back().text, other + std::string(LoadStr(523)));
      EXPECT_EQ(host_.Boxes().back().style, MsgBox::kIconExclamation);
      ExpectFirstProjectUntouched();
    }
    project_.Close();
  }
}

TEST_F(ProjectOpen, DamagedFilesAreRefusedLeavingTheProjectOpen) {
  const std::string good = Path("projects/good.gpf");
  MakeDataFile(good, kCurrentHeader);
  const std::string bytes = test::ReadFileBytes(good);
  std::string badIndex = bytes;
  badIndex[356 + 4] = '\x7F';  // the first record's offset points far past the end
  std::string badCapacity = bytes;
  badCapacity[84 + 3] = '\x7F';
  // Copies truncated at 100 and at 400 bytes, the two corrupted copies, and 20000 bytes of filler;
  // none of them may open.
  const std::string cases[] = {bytes.substr(0, 100), bytes.substr(0, 400), badIndex, badCapacity,
                               std::string(20000, 'x')};
  OpenFirstProject();
  for (const std::string& content : cases) {
    const std::string path = Path("projects/bad.gpf");
    WriteAll(path, content);
    const size_t boxes = host_.Boxes().size();
    EXPECT_FALSE(project_.Open(path));
    ExpectFirstProjectUntouched();
    // The user's file is named, never the working copy it was copied to.
    ASSERT_EQ(host_.Boxes().size(), boxes + 1);
    const std::string text = host_.Boxes().back().text;
    EXPECT_TRUE(text.starts_with(path + "\n")) << text;
    // Depending on where the damage is found, either the damaged-file text or the same message 523
    // text used for refused headers may be shown.
    EXPECT_TRUE(text.ends_with("is damaged and cannot be opened.") || text == path + std::string(LoadStr(523)))
        << text;
  }
  EXPECT_EQ(test::ReadFileBytes(first_).substr(44, 26), kCurrentHeader) << "the project file is never written";
}

TEST_F(ProjectOpen, FoldersPipesAndDevicesAreRefusedByName) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
    std::string text;
  };
  // The device case is a link to /dev/null, so the file type is judged after following the link.
  const Case cases[] = {
      {"folder", [](const std::string& p) { std::filesystem::create_directory(p); },
       "\nis a folder, not a project file."},
      {"named pipe", [](const std::string& p) { ::mkfifo(p.c_str(), 0600); },
       "\nis a named pipe, not a project file."},
      {"device", [](const std::string& p) { std::filesystem::create_symlink("/dev/null", p); },
       "\nis a device, not a project file."},
  };
  OpenFirstProject();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Path(std::string("projects/") + c.name + ".gpf");
    c.make(path);
    // Named without its extension too: a new project of that name would be it.
    for (const std::string& asked : {path, path.substr(0, path.size() - 4)}) {
      EXPECT_FALSE(project_.Open(asked));
      // Either way, the box names the file with its extension, as it exists on disk.
      EXPECT_EQ(BoxTexts().back(), path + c.text);
      ExpectFirstProjectUntouched();
    }
  }
}

TEST_F(ProjectOpen, MissingFilesStartNewProjects) {
  OpenFirstProject();
  project_.PageTitle = "Kept";
  // A name with another extension is given .gpf. No such file exists, so a new unsaved project
  // starts under that name.
  ASSERT_TRUE(project_.Open(Path("projects/new.txt")));
  EXPECT_EQ(project_.ProjectFileName, Path("projects/new.gpf"));
  EXPECT_EQ(project_.PageTitle, "Kept") << "a new project keeps the properties it has";
  EXPECT_FALSE(project_.HasProjectFile());
  EXPECT_TRUE(project_.IsModified());

  // An existing project of that name is opened, never started over.
  project_.PageTitle = "Kept";
  // Without an extension, .gpf is added, and the existing first.gpf is read, replacing the kept
  // title.
  ASSERT_TRUE(project_.Open(Path("projects/first")));
  EXPECT_EQ(project_.ProjectFileName, first_);
  EXPECT_EQ(project_.PageTitle, "First");

  // A folder that does not exist is reported, yet Open still succeeds, with an untitled project in
  // the projects folder. It is numbered 0 because no Untitled file exists there.
  ASSERT_TRUE(project_.Open(Path("nowhere/new.gpf")));
  EXPECT_EQ(BoxTexts().back(), "Project folder not found:\n" + Path("nowhere/new.gpf"));
  EXPECT_EQ(project_.ProjectFileName, Path("projects/Untitled0.gpf"));
  EXPECT_TRUE(project_.IsUntitled());

  // An empty name also gives the untitled name, again Untitled0, since nothing has been saved
  // under it.
  ASSERT_TRUE(project_.Open(""));
  EXPECT_EQ(project_.ProjectFileName, Path("projects/Untitled0.gpf"));
}

// Opening reads a file; its mode is the user's. A save replaces the file
// by a whole new one and keeps the mode too.
TEST_F(ProjectOpen, OpeningAProjectOrATemplateKeepsItsFileMode) {
  const std::string project = Path("projects/locked.gpf");
  const std::string templateFile = Path("templates/shared.gpf");
  std::filesystem::create_directories(Path("templates"));
  MakeDataFile(project, kCurrentHeader);
  MakeDataFile(templateFile, kCurrentHeader);
  ::chmod(project.c_str(), 0444);
  ::chmod(templateFile.c_str(), 0440);
  // Masks off the file-type bits, leaving the permission and special bits.
  const auto mode = [](const std::string& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
  };
  ASSERT_TRUE(project_.Open(project));
  EXPECT_EQ(mode(project), 0444u);
  CProject applied;
  ASSERT_TRUE(LoadTemplate(applied, templateFile));
  EXPECT_EQ(mode(templateFile), 0440u);

  project_.PageTitle = "Renamed";
  project_.SetModified(kPagesChanged);
  ASSERT_EQ(project_.Save(project, false).Result, SaveOutcome::Kind::Saved);
  EXPECT_EQ(mode(project), 0444u);
}

TEST_F(ProjectOpen, AFullWorkingCopyFolderIsToldWithTheFileItCouldNotWrite) {
  OpenFirstProject();
  const std::string path = Path("projects/large.gpf");
  // A 64 KiB record makes the file larger than the 16 KiB limit set below, so copying it into the
  // working-copy folder fails.
  MakeDataFile(path, kCurrentHeader, 3, std::string(64 * 1024, 'x'));
  {
    // The limit lasts only for this block, so the checks after it run without it.
    ScopedFileSizeLimit full(16 * 1024);
    EXPECT_FALSE(project_.Open(path));
  }
  ExpectFirstProjectUntouched();
  ASSERT_EQ(host_.Boxes().size(), 1u);
  const RecordedBox box = host_.Boxes()[0];
  EXPECT_EQ(box.caption, "System Error");
  // The box starts with the error text, then a blank line, then a path in the working-copy folder
  // rather than the user's file.
  EXPECT_TRUE(box.text.starts_with("File too large\n\n" + WorkFolder() + "/")) << box.text;
}

TEST_F(ProjectOpen, ImageSourceFollowsVersionAndHeldKeys) {
  struct Case {
    const char* name;
    std::string header;
    HeldKeys keys;
    int8_t expected;
  };
  const Case cases[] = {
      {"version 2 reads the stored value", kCurrentHeader, {}, 0},
      {"version 1 always takes the whole folder", "Glimmerax Project File 3.2", {}, 1},
      {"ctrl+s selects", "Glimmerax Project File 3.2", {true, true, true}, 0},
      {"ctrl+f whole folder", kCurrentHeader, {true, false, true}, 1},
      {"ctrl alone keeps the current value", kCurrentHeader, {true, false, false}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Path("projects/source.gpf");
    // Record 23 holds the image source as four zero bytes, so a version 2 file reads 0.
    MakeDataFile(path, c.header, 23, std::string(4, '\0'));
    window_.Keys = c.keys;
    CProject project;
    // 5 is a value that no case stores, which shows when Open keeps the value it had.
    project.ImageSource = static_cast<ImageSourceKind>(5);
    ASSERT_TRUE(project.Open(path));
    EXPECT_EQ(project.ImageSource, static_cast<ImageSourceKind>(c.expected));
  }
}

TEST_F(ProjectFileTest, WorkingCopiesAreNumberedAndPrivate) {
  std::filesystem::create_directories(WorkFolder());
  WriteAll(WorkFolder() + "/GlxProj0.tmp", "");
  WriteAll(WorkFolder() + "/GlxProj2.tmp", "");
  // Numbering continues after the highest existing number, 2 here, giving 3; the gap at 1 is not
  // reused.
  const std::string path = MakeWorkingCopyPath();
  EXPECT_EQ(path, WorkFolder() + "/GlxProj3.tmp");
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0) << "the name is taken at once";
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  // The file made for 3 counts as taken, so the next call gives 4.
  EXPECT_EQ(MakeWorkingCopyPath(), WorkFolder() + "/GlxProj4.tmp");

  WriteAll(Path("projects/Untitled1.gpf"), "");
  // Untitled1 exists, so the next untitled name is Untitled2.
  EXPECT_EQ(MakeUntitledProjectPath(), Path("projects/Untitled2.gpf"));
  window_.ProjectsFolder.clear();
  // With no projects folder, untitled names fall back to the working-copy folder.
  EXPECT_EQ(MakeUntitledProjectPath(), WorkFolder() + "/Untitled0.gpf");
}

TEST_F(ProjectFileTest, SaveWritesTheWorkingCopyAndCopiesItBackOnlyWhenAsked) {
  CProject project;
  const std::string path = Path("projects/saved.gpf");
  ASSERT_TRUE(project.Open(path));
  project.PageTitle = "Saved";
  // Flags 3 are set so a later check can show that a working-copy-only save leaves them as they
  // are.
  project.SetModified(3);

  // An empty name with true writes only the working copy: the project file is not made and the
  // flags stay.
  ASSERT_FALSE(project.Save("", true).Failed());
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(project.ProjectFileName, path);
  EXPECT_EQ(project.ModifiedFlags, 3);
  EXPECT_TRUE(project.IsDataFileOpen());
  EXPECT_EQ(window_.Events, (std::vector<std::string>{"begin: Saving Project ...", "end"}));

  ASSERT_FALSE(project.Save(path, false).Failed());
  EXPECT_EQ(project.ModifiedFlags, 0);
  EXPECT_FALSE(project.IsModified());
  // After a full save, the project file and the working copy hold the same bytes, with the header
  // and its NUL at byte 44.
  EXPECT_EQ(test::ReadFileBytes(path), test::ReadFileBytes(project.WorkingCopyPath));
  EXPECT_EQ(test::ReadFileBytes(path).substr(44, 27), std::string(kCurrentHeader) + '\0');
  EXPECT_EQ(Records(path).at(3), std::string("Saved\0", 6));

  // A copy-back that fails is reported and leaves the project modified.
  project.SetModified(1);
  const size_t boxes = host_.Boxes().size();
  // The missing folder makes the copy-back fail; the working copy stays open and the flags stay at
  // 1.
  EXPECT_TRUE(project.Save(Path("nowhere/saved.gpf"), false).Failed());
  EXPECT_EQ(host_.Boxes().size(), boxes + 1);
  EXPECT_EQ(project.ModifiedFlags, 1);
  EXPECT_TRUE(project.IsDataFileOpen());
  window_.Events.clear();

  const std::string workingCopy = project.WorkingCopyPath;
  project.Close();
  EXPECT_FALSE(project.IsDataFileOpen());
  EXPECT_FALSE(std::filesystem::exists(workingCopy));
  const size_t shown = host_.Boxes().size();
  EXPECT_TRUE(project.Save(path, false).Failed());  // nothing open: nothing happens
  EXPECT_TRUE(window_.Events.empty());
  EXPECT_EQ(host_.Boxes().size(), shown);
}

TEST_F(ProjectFileTest, AFailedSaveKeepsTheProjectFileTheWorkingCopyAndTheChanges) {
  CProject project;
  const std::string path = Path("projects/saved.gpf");
  ASSERT_TRUE(project.Open(path));
  project.PageTitle = "First";
  ASSERT_EQ(project.Save(path, false).Result, SaveOutcome::Kind::Saved);
  const std::string saved = test::ReadFileBytes(path);
  const std::string workingCopy = project.WorkingCopyPath;

  project.PageTitle = "Second";
  project.SetModified(kPagesChanged);
  // ToCaller makes Save return failures instead of showing boxes. A working-copy-only save reports
  // WorkingCopyOnly and keeps the flags.
  EXPECT_EQ(project.Save("", true, SaveFailureReport::ToCaller).Result, SaveOutcome::Kind::WorkingCopyOnly);
  EXPECT_EQ(project.ModifiedFlags, kPagesChanged);

  struct Case {
    const char* name;
    std::string target;
    rlim_t fileSizeLimit;  // 0: none
    bool syncFails;
    std::string reason;
    std::string file;  // the one named as not written
  };
  // Each case breaks one step: a missing target folder, a 4096-byte file-size limit that stops the
  // working copy from being written, or a failing sync of the project file. The file named is the
  // one whose write failed.
  const Case cases[] = {
      {"folder gone", Path("nowhere/saved.gpf"), 0, false, "No such file or directory", Path("nowhere/saved.gpf")},
      {"full disk", path, 4096, false, "File too large", workingCopy},
      {"sync fails", path, 0, true, "Input/output error", path},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SaveOutcome outcome;
    {
      std::optional<ScopedFileSizeLimit> limit;
      if (c.fileSizeLimit) limit.emplace(c.fileSizeLimit);
      // Sync failure is switched on only around this save and off right after it, so later saves
      // in the loop and after it sync normally.
      FailSyncs() = c.syncFails;
      outcome = project.Save(c.target, false, SaveFailureReport::ToCaller);
      FailSyncs() = false;
    }
    EXPECT_TRUE(outcome.Failed());
    EXPECT_EQ(outcome.Reason, c.reason);
    EXPECT_EQ(outcome.File, c.file);
    EXPECT_TRUE(host_.Boxes().empty()) << "the caller tells the user";
    EXPECT_EQ(project.ModifiedFlags, kPagesChanged);
    EXPECT_EQ(project.ProjectFileName, path);
    // The saved file keeps its earlier bytes, whichever step failed.
    EXPECT_EQ(test::ReadFileBytes(path), saved);
    EXPECT_TRUE(project.IsDataFileOpen());
    EXPECT_EQ(project.WorkingCopyPath, workingCopy);
    EXPECT_TRUE(std::filesystem::exists(workingCopy));
  }
  // With room again, the same project saves what it held.
  EXPECT_EQ(project.Save(path, false).Result, SaveOutcome::Kind::Saved);
  EXPECT_EQ(Records(path).at(3), std::string("Second\0", 7));
  EXPECT_EQ(project.ModifiedFlags, 0);

  // Left to the project, a failure is a box with the reason and the file.
  EXPECT_TRUE(project.Save(Path("nowhere/saved.gpf"), false).Failed());
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"No such file or directory\n" + Path("nowhere/saved.gpf")});
}

// A save makes the project file durable, its data and its name, and nothing
// else: the working copy is scratch (a leftover is removed at the next
// start), so its records need no sync of their own.
// A project file reached through a link is saved where the link points,
// and the link stays.
TEST_F(ProjectFileTest, AProjectOpenedThroughALinkIsSavedWhereItPoints) {
  const std::string real = Path("shared/trip.gpf");
  const std::string link = Path("projects/trip.gpf");
  std::filesystem::create_directories(Path("shared"));
  std::filesystem::create_directories(Path("projects"));
  {
    // This project is saved and destroyed at the end of the block, so the linked file exists
    // before the link is made.
    CProject first;
    ASSERT_TRUE(first.Open(real));
    first.PageTitle = "First";
    ASSERT_EQ(first.Save(real, false).Result, SaveOutcome::Kind::Saved);
  }
  std::filesystem::create_symlink(real, link);
  CProject project;
  ASSERT_TRUE(project.Open(link));
  project.PageTitle = "Second";
  project.SetModified(1);
  EXPECT_EQ(project.Save(link, false).Result, SaveOutcome::Kind::Saved);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(Records(real).at(3), std::string("Second\0", 7));
  // The project keeps the link's name, not the resolved one.
  EXPECT_EQ(project.ProjectFileName, link);
}

TEST_F(ProjectFileTest, SavingSyncsTheProjectFileOnly) {
  // Thirty image nodes under one folder node in the window's tree give the save node records to
  // write.
  TreeNode* folder = window_.Tree.AddChild(nullptr, "photos");
  auto folderData = std::make_unique<CNodeData>(folder);
  folderData->Init(kFolderNode, nullptr, {Path("photos"), "", 0});
  folder->SetData(std::move(folderData));
  for (int i = 0; i < 30; ++i) {
    const std::string name = std::to_string(i) + ".jpg";
    TreeNode* image = window_.Tree.AddChild(folder, name);
    auto data = std::make_unique<CNodeData>(image);
    data->Init(kImageNode, nullptr, {Path("photos/" + name), name, 0});
    image->SetData(std::move(data));
  }
  CProject project;
  const std::string path = Path("projects/synced.gpf");
  ASSERT_TRUE(project.Open(path));
  ASSERT_FALSE(project.Save(path, false).Failed());  // the records exist: the next saves rewrite them
  // Reset after the first save, which made the records, so only the saves under test are counted.
  SyncCount() = 0;
  ASSERT_FALSE(project.Save("", true).Failed());
  EXPECT_EQ(SyncCount(), 0);
  ASSERT_FALSE(project.Save(path, false).Failed());
  EXPECT_EQ(SyncCount(), 2) << "the copy, then the folder that names it";
  EXPECT_EQ(test::ReadFileBytes(path), test::ReadFileBytes(project.WorkingCopyPath));
}

TEST_F(ProjectFileTest, CopiesOfASaveThatDiedAreRemovedWhenTheProjectIsOpenedOrSaved) {
  const std::string path = Path("projects/p.gpf");
  const std::string gone = std::to_string(test::GonePid());
  const std::vector<std::string> leftovers{".p.gpf.glx-" + gone + "-0-123456.tmp",
                                           ".q.gpf.glx-" + gone + "-4-7.tmp"};
  // A user's own names, the older form of our copies among them, stay.
  const std::vector<std::string> others{".p.gpf.backup", ".p.gpf.a1B2c3", ".p.gpf.abc", "p.gpf.a1B2c3",
                                        ".p.gpf.glx-1-0-123456.tmp"};
  const auto plant = [&](const std::vector<std::string>& names) {
    for (const std::string& name : names) WriteAll(Path("projects/" + name), "x");
  };
  const auto present = [&](const std::vector<std::string>& names) {
    size_t count = 0;
    // exists returns a bool, which counts as 0 or 1.
    for (const std::string& name : names) count += std::filesystem::exists(Path("projects/" + name));
    return count;
  };
  CProject project;
  ASSERT_TRUE(project.Open(path));
  plant(leftovers);
  plant(others);
  ASSERT_FALSE(project.Save(path, false).Failed());
  EXPECT_EQ(present(leftovers), 0u);
  EXPECT_EQ(present(others), others.size());
  project.Close();

  // Planted again after Close, so the Open below is what removes them.
  plant(leftovers);
  ASSERT_TRUE(project.Open(path));
  EXPECT_EQ(present(leftovers), 0u);
  EXPECT_EQ(present(others), others.size());
}

TEST_F(ProjectFileTest, WorkingCopiesThatNoProjectHoldsAreRemoved) {
  CProject open;
  ASSERT_TRUE(open.Open(Path("projects/open.gpf")));
  const std::string held = open.WorkingCopyPath;
  // GlxProj7 and GlxProj8 are files that no project holds. Untitled0.gpf has another name and
  // GlxProj9 is a folder, so both of those stay.
  WriteAll(WorkFolder() + "/GlxProj7.tmp", "left by a crash");
  WriteAll(WorkFolder() + "/GlxProj8.tmp", "");
  WriteAll(WorkFolder() + "/Untitled0.gpf", "not a working copy");
  std::filesystem::create_directory(WorkFolder() + "/GlxProj9.tmp");
  RemoveWorkingCopyLeftovers();
  EXPECT_TRUE(std::filesystem::exists(held));
  EXPECT_FALSE(std::filesystem::exists(WorkFolder() + "/GlxProj7.tmp"));
  EXPECT_FALSE(std::filesystem::exists(WorkFolder() + "/GlxProj8.tmp"));
  EXPECT_TRUE(std::filesystem::exists(WorkFolder() + "/Untitled0.gpf"));
  EXPECT_TRUE(std::filesystem::exists(WorkFolder() + "/GlxProj9.tmp"));
  // Still held, the open project saves as before.
  EXPECT_EQ(open.Save(Path("projects/open.gpf"), false).Result, SaveOutcome::Kind::Saved);
}

TEST_F(ProjectFileTest, PropertiesSurviveWithReadDefaultsAndRepairs) {
  CProject project;
  const std::string path = Path("projects/props.gpf");
  ASSERT_TRUE(project.Open(path));
  // Values chosen to be empty or out of range, so the reopened project shows the read defaults and
  // repairs.
  project.PageTitle = "";
  project.Description = "Trip";
  project.ThumbnailSize = 0;
  project.ContactSheetColumns = -3;
  project.ThumbnailRestraint = static_cast<ThumbnailRestraintKind>(5);
  ASSERT_FALSE(project.Save(path, false).Failed());
  EXPECT_FALSE(Records(path).contains(3)) << "an empty text has no record";

  CProject reopened;
  ASSERT_TRUE(reopened.Open(path));
  EXPECT_EQ(reopened.PageTitle, "Exhibit");
  EXPECT_EQ(reopened.ThumbnailSize, 100);
  EXPECT_EQ(reopened.ContactSheetColumns, 4);
  EXPECT_EQ(reopened.ThumbnailRestraint, ThumbnailRestraintKind::BothSides);
  // The description is read from its record on demand, and writing an empty one removes record 18.
  EXPECT_EQ(reopened.ReadDescription(), "Trip");
  reopened.WriteDescription("");
  EXPECT_EQ(reopened.ReadRecord(18), std::nullopt);
}

TEST_F(ProjectFileTest, FreshInstallLoadsTheReadDefaults) {
  CProject project;
  // true loads from the defaults file and false stores to it, as the next test shows; here no
  // defaults file has been made yet.
  project.ExchangeDefaultProperties(true);
  EXPECT_FALSE(project.ForceLowerCase);
  EXPECT_FALSE(project.FolderPageThumbnails);
  EXPECT_FALSE(project.FolderPageCellBorders);
  EXPECT_EQ(project.BannerWidth, -1);
  EXPECT_EQ(project.FooterHeight, -1);
}

TEST_F(ProjectFileTest, DefaultPropertiesAreExchangedWithTheirOwnFile) {
  CProject project;
  ASSERT_TRUE(project.Open(""));
  project.PageTitle = "House style";
  // Stores the current properties in the defaults file, which carries the plain keyed-file header
  // rather than a project header.
  project.ExchangeDefaultProperties(false);
  const std::string defaults = GetDefaultPropertiesPath();
  EXPECT_EQ(defaults, root_ + "/config/Glimmerax/Default.gpf");
  EXPECT_EQ(test::ReadFileBytes(defaults).substr(44, 13), std::string("KDF_FILE 2.0") + '\0');
  EXPECT_TRUE(project.IsDataFileOpen()) << "the project's own file stays open";
  ::chmod(defaults.c_str(), 0444);
  // Called only for its effect on the file's mode.
  GetDefaultPropertiesPath();
  struct stat info {};
  ::stat(defaults.c_str(), &info);
  EXPECT_TRUE(info.st_mode & S_IWUSR) << "computing the path makes the file writable";

  CProject other;
  other.ThumbnailSize = 7;
  // The stored title comes back, and ThumbnailSize 7 is replaced by 100, so reading does not keep
  // the project's own values.
  other.ExchangeDefaultProperties(true);
  EXPECT_EQ(other.PageTitle, "House style");
  EXPECT_EQ(other.ThumbnailSize, 100);
}

TEST_F(ProjectFileTest, TheDefaultTemplateIsSeededOnceFromTheProgramFolder) {
  const std::string program = Path("program/");
  const std::string shipped = program + "templates/_DEFAULT.gpf";
  const std::string user = root_ + "/config/Glimmerax/templates/_DEFAULT.gpf";
  ASSERT_EQ(GetDefaultTemplatePath(), user);
  EXPECT_EQ(GetShippedDefaultTemplatePath(Path("program")), shipped);

  // Without the shipped file, the call returns the error text and makes no copy; success returns
  // nullopt.
  EXPECT_EQ(SeedDefaultTemplate(program), "The program's default template is missing: " + shipped);
  EXPECT_FALSE(std::filesystem::exists(user));

  std::filesystem::create_directories(program + "templates");
  WriteAll(shipped, "shipped");
  ::chmod(shipped.c_str(), 0444);
  EXPECT_EQ(SeedDefaultTemplate(program), std::nullopt);
  EXPECT_EQ(test::ReadFileBytes(user), "shipped");
  struct stat info {};
  ::stat(user.c_str(), &info);
  EXPECT_TRUE(info.st_mode & S_IWUSR) << "the user's copy is the user's to change";

  // The user's own template stays, whatever the program ships later.
  WriteAll(user, "mine");
  ::chmod(shipped.c_str(), 0644);
  WriteAll(shipped, "shipped again");
  EXPECT_EQ(SeedDefaultTemplate(program), std::nullopt);
  EXPECT_EQ(test::ReadFileBytes(user), "mine");

  // A templates folder that cannot be made: the copy fails with its reason.
  std::filesystem::remove_all(root_ + "/config/Glimmerax/templates");
  // A plain file where the templates folder should be makes folder creation fail with ENOTDIR's
  // text.
  WriteAll(root_ + "/config/Glimmerax/templates", "a file in the way");
  EXPECT_EQ(SeedDefaultTemplate(program),
            "The default template cannot be copied to " + user + ": Not a directory");
}

}  // namespace
}  // namespace glx::test
