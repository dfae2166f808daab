/*
 * Tests renaming the image files of a folder into a numbered sequence with Resequence, on a real
 * folder below a test project, checking that each file's records in the project move with it. The
 * fixture writes every file with its own relative name inside and a caption record keyed by that
 * name, so FilesWithTheirCaptions can tell after any run which file went where and whether its
 * caption followed. Runs go through a FailingMover, which fails chosen moves by their order, to
 * show that a failure at any step loses no file. The last tests build by hand the journal a killed
 * run leaves in the temporary folder, then check that the next run, or opening the project,
 * finishes it.
 */
#include "model/project/tree/Resequence.h"

#include <filesystem>
#include <set>

#include "ProjectFileFixture.h"
#include "model/project/tree/ImageData.h"
#include "model/project/tree/NodeRecords.h"
#include "model/project/tree/ProjectTree.h"
#include "model/project/tree/ResequenceJournal.h"
#include "model/system/files/FileRenames.h"
#include "support/FileBytes.h"

namespace glx::test {
namespace {
namespace fs = std::filesystem;

// Fails the moves whose numbers (from 1) it is given; the others happen.
class FailingMover : public FileMover {
 public:
  // The set is matched against calls, which numbers every attempt from 1, so {2} fails the second
  // Move whichever file it is for.
  explicit FailingMover(std::set<int> failing = {}) : failing_(std::move(failing)) {}
  bool Move(const std::string& from, const std::string& to) override {
    ++calls;
    // A failing number short-circuits before FileMover::Move, so a failed move never touches the
    // disk; otherwise the result is the real move's.
    return failing_.count(calls) == 0 && FileMover::Move(from, to);
  }
  int calls = 0;

 private:
  std::set<int> failing_;
};

// Each file holds its own first name, and its caption names it too, so the
// test can tell where every file and every caption went.
class ResequenceTest : public ProjectFileTest {
 protected:
  // Each test starts with an empty Source folder and the project reading the whole of that folder.
  ResequenceTest() {
    fs::create_directories(Source());
    EXPECT_TRUE(project_.Open(Path("projects/p.gpf")));
    project_.ImageSource = ImageSourceKind::WholeFolder;
    project_.SourceFolder = Source();
  }
  std::string Source() const { return Path("Source"); }

  // The content is "file " plus the relative name, which FilesWithTheirCaptions strips again to
  // learn which caption the file must carry.
  void AddFile(const std::string& relative) {
    WriteAll(Source() + "/" + relative, "file " + relative);
    project_.WriteNodeRecord(Key(relative) + "CAPTION", "caption of " + relative);
  }
  // Record keys use backslashes between folders, so "Sub/d.jpg" is keyed as "Sub\d.jpg".
  static std::string Key(std::string relative) {
    std::replace(relative.begin(), relative.end(), '/', '\\');
    return relative;
  }
  // A missing record reads as "(none)", so a test can check that an old key was emptied.
  std::string Caption(const std::string& relative) {
    return project_.ReadNodeRecord(Key(relative) + "CAPTION").value_or("(none)");
  }

  // An empty folder means the source itself. The second argument is the folder's path below the
  // source, or nullopt for a folder outside it.
  ResequenceResult Run(const ResequenceSettings& settings, FileMover& mover, const std::string& folder = {}) {
    const std::string at = folder.empty() ? Source() : folder;
    return Resequence(at, FolderBelowSource(Source(), at), settings, &project_, mover);
  }
  // A mover with no failing numbers does every move for real.
  ResequenceResult Run(const ResequenceSettings& settings) {
    FailingMover mover;
    return Run(settings, mover);
  }

  // Every file below the source folder (temporary folder included) with
  // what it holds, and every one of them still has its own caption.
  std::map<std::string, std::string> FilesWithTheirCaptions() {
    std::map<std::string, std::string> files;
    // Files left in the temporary folder are listed too, under a relative path starting with that
    // folder's name, and their captions are checked under that path.
    for (const auto& entry : fs::recursive_directory_iterator(Source())) {
      // Folders, links and the file named kResequenceTempFile are skipped, since none of them was
      // written by AddFile.
      if (!entry.is_regular_file() || entry.path().filename() == kResequenceTempFile) continue;
      const std::string relative = fs::relative(entry.path(), Source()).string();
      const std::string held = test::ReadFileBytes(entry.path().string());
      files[relative] = held;
      // substr(5) drops the "file " prefix, leaving the name the file was added under; content
      // shorter than five characters would make substr throw, so every file here must come from
      // AddFile. Example: IMG_001.jpg holding "file A.jpg" must carry "caption of A.jpg".
      EXPECT_EQ(Caption(relative), "caption of " + held.substr(5)) << relative;
    }
    return files;
  }

  CProject project_;
};

// Positional settings: prefix "IMG_", zero-padded width, type "jpg", first number, whether to
// enter sub-folders and whether numbering starts again in each folder.
ResequenceSettings Img(int32_t first, int32_t width = 3, bool recurse = false, bool reset = false) {
  return {"IMG_", width, "jpg", first, recurse, reset};
}

TEST(ResequenceNames, FollowTheNumberedPattern) {
  const struct {
    std::string_view prefix;
    int32_t width;
    int32_t number;
    std::string_view type;
    std::string expected;
  } cases[] = {
      {"IMG_", 3, 1, "jpg", "IMG_001.jpg"},   {"IMG_", 1, 10, "jpg", "IMG_10.jpg"},
      {"IMG_", 3, 12345, "jpg", "IMG_12345.jpg"}, {"", 4, 7, "png", "0007.png"},
      {" a ", 2, 5, "tif ", "a 05.tif"},      {"IMG_", 3, 1, "", ""},
  };
  // Width is a minimum: 10 at width 1 and 12345 at width 3 print in full. An empty prefix gives
  // bare digits, the spaces at the ends of " a " and "tif " do not reach the name while the inner
  // one stays, and an empty type makes no name at all.
  for (const auto& c : cases) EXPECT_EQ(MakeSequenceName(c.prefix, c.width, c.number, c.type), c.expected);
}

TEST(ResequenceNames, FoldersBelowTheSourceOnly) {
  // The source itself is the empty path below it.
  EXPECT_EQ(FolderBelowSource("/p/Source", "/p/Source"), "");
  // A trailing slash on the source is ignored and the rest comes back with forward slashes.
  EXPECT_EQ(FolderBelowSource("/p/Source/", "/p/Source/Trip/Day"), "Trip/Day");
  // SourceTwo starts with the text of Source but is a sibling, so the match is by whole folder,
  // not by string prefix.
  EXPECT_EQ(FolderBelowSource("/p/Source", "/p/SourceTwo/Trip"), std::nullopt);
  EXPECT_EQ(FolderBelowSource("/p/Source", "/p"), std::nullopt);
  // An empty source has nothing below it.
  EXPECT_EQ(FolderBelowSource("", "/p"), std::nullopt);
}

TEST_F(ResequenceTest, SortsWithoutCaseAndCaptionsFollow) {
  // Only the jpg type is renamed, matched without case (c.JPG counts, d.png stays), and the three
  // are sorted A, b, c ignoring case.
  for (const char* name : {"b.jpg", "A.jpg", "c.JPG", "d.png"}) AddFile(name);
  const ResequenceResult result = Run(Img(1));
  EXPECT_TRUE(result.FilesFound);
  // NextNumber is the number after the last one given: first 1 plus three files is 4.
  EXPECT_EQ(result.NextNumber, 4);
  EXPECT_TRUE(result.Failures.empty());
  const std::map<std::string, std::string> expected = {{"IMG_001.jpg", "file A.jpg"},
                                                       {"IMG_002.jpg", "file b.jpg"},
                                                       {"IMG_003.jpg", "file c.JPG"},
                                                       {"d.png", "file d.png"}};
  EXPECT_EQ(FilesWithTheirCaptions(), expected);
  // The caption left A.jpg's key rather than being copied.
  EXPECT_EQ(Caption("A.jpg"), "(none)");
  // The temporary folder is gone after a run with no failures.
  EXPECT_FALSE(fs::exists(Source() + "/Glimmerax~Temp"));
}

TEST_F(ResequenceTest, NamesShiftedOverExistingNamesKeepEveryRecord) {
  // Starting at 3 gives each file the name of the next one, IMG_002 to IMG_003 and so on, so each
  // new name is still held by a file that has yet to move.
  for (const char* name : {"IMG_002.jpg", "IMG_003.jpg", "IMG_004.jpg"}) AddFile(name);
  TImageData image;
  image.Rotation = kRotateHalf;
  image.SetSourcePath(Source() + "/IMG_002.jpg");
  // The image data carries its source path, which the run must rewrite to the new name.
  project_.WriteImageData("IMG_002.jpg", image);
  t_SectionData section;
  section.SectionName = "Face";
  // Records keyed by the name plus a section name must follow the file too, not only its plain
  // CAPTION record.
  project_.WriteNodeRecord("IMG_002.jpgSECTION_DATA", t_SectionData::EncodeAll({section}));
  project_.WriteNodeRecord("IMG_002.jpgFaceCAPTION", "face caption");
  project_.WriteNodeRecord("IMG_003.jpgANNOTATION", "annotation of 3");

  // 3 plus three files gives 6.
  EXPECT_EQ(Run(Img(3)).NextNumber, 6);
  const std::map<std::string, std::string> expected = {{"IMG_003.jpg", "file IMG_002.jpg"},
                                                       {"IMG_004.jpg", "file IMG_003.jpg"},
                                                       {"IMG_005.jpg", "file IMG_004.jpg"}};
  EXPECT_EQ(FilesWithTheirCaptions(), expected);
  TImageData moved;
  EXPECT_TRUE(project_.ReadImageData("IMG_003.jpg", moved));
  EXPECT_EQ(moved.Rotation, kRotateHalf);
  EXPECT_EQ(moved.GetSourcePath(), Source() + "/IMG_003.jpg");
  // The old key's image data is gone, not left behind as a copy.
  EXPECT_FALSE(project_.ReadImageData("IMG_002.jpg", moved));
  EXPECT_EQ(project_.ReadNodeRecord("IMG_003.jpgFaceCAPTION"), "face caption");
  EXPECT_EQ(project_.ReadNodeRecord("IMG_002.jpgFaceCAPTION"), std::nullopt);
  EXPECT_EQ(project_.ReadNodeRecord("IMG_004.jpgANNOTATION"), "annotation of 3");
  // The file now called IMG_003 had no annotation and took none over.
  EXPECT_EQ(project_.ReadNodeRecord("IMG_003.jpgANNOTATION"), std::nullopt);
  // Old IMG_003 had no section data, so the new IMG_004 has none, though old IMG_002's went to
  // IMG_003.
  EXPECT_EQ(project_.ReadNodeRecord("IMG_004.jpgSECTION_DATA"), std::nullopt);
}

TEST_F(ResequenceTest, WidthOneGrowsAndASecondRunKeepsTheNames) {
  for (const char* name : {"x.jpg", "y.jpg", "z.jpg"}) AddFile(name);
  // Width 1 only pads to one digit, so 9, 10 and 11 keep growing in length.
  EXPECT_TRUE(Run(Img(9, 1)).Failures.empty());
  const std::map<std::string, std::string> expected = {
      {"IMG_9.jpg", "file x.jpg"}, {"IMG_10.jpg", "file y.jpg"}, {"IMG_11.jpg", "file z.jpg"}};
  EXPECT_EQ(FilesWithTheirCaptions(), expected);
  // Sorted without case the order is IMG_10, IMG_11, IMG_9: a second run
  // renumbers them in that order, each caption still with its file.
  EXPECT_TRUE(Run(Img(9, 1)).Failures.empty());
  const std::map<std::string, std::string> again = {
      {"IMG_9.jpg", "file y.jpg"}, {"IMG_10.jpg", "file z.jpg"}, {"IMG_11.jpg", "file x.jpg"}};
  EXPECT_EQ(FilesWithTheirCaptions(), again);
  // Sorted without case, IMG_10 (z), IMG_11 (x) and IMG_9 (y) take 001, 002 and 003 in that order;
  // after that the names sort as they are numbered, so the next run changes nothing.
  EXPECT_TRUE(Run(Img(1)).Failures.empty());
  EXPECT_TRUE(Run(Img(1)).Failures.empty());  // already in the pattern: every file keeps its name
  const std::map<std::string, std::string> stable = {
      {"IMG_001.jpg", "file z.jpg"}, {"IMG_002.jpg", "file x.jpg"}, {"IMG_003.jpg", "file y.jpg"}};
  EXPECT_EQ(FilesWithTheirCaptions(), stable);
}

TEST_F(ResequenceTest, RecursionNumbersOnOrStartsAgainInEachFolder) {
  const struct {
    bool reset;
    std::map<std::string, std::string> expected;
    int32_t next;
  } cases[] = {
      {false,
       {{"IMG_001.jpg", "file a.jpg"}, {"IMG_002.jpg", "file b.jpg"}, {"IMG_003.jpg", "file c.jpg"},
        {"Sub/IMG_004.jpg", "file Sub/d.jpg"}, {"Sub/IMG_005.jpg", "file Sub/e.jpg"}},
       6},
      {true,
       {{"IMG_001.jpg", "file a.jpg"}, {"IMG_002.jpg", "file b.jpg"}, {"IMG_003.jpg", "file c.jpg"},
        {"Sub/IMG_001.jpg", "file Sub/d.jpg"}, {"Sub/IMG_002.jpg", "file Sub/e.jpg"}},
       1},  // set back after the last folder's files
  };
  for (const auto& c : cases) {
    // Each case starts from a fresh tree, since the case before renamed the files.
    fs::remove_all(Source());
    fs::create_directories(Source() + "/Sub");
    fs::create_directories(Source() + "/.hidden");
    // The .hidden folder is not entered, so f.jpg keeps its name in both cases, which is added to
    // expected below.
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "Sub/d.jpg", "Sub/e.jpg", ".hidden/f.jpg"}) AddFile(name);
    // Without reset Sub goes on at 4 after a, b and c; with reset it starts at 1 again.
    EXPECT_EQ(Run(Img(1, 3, true, c.reset)).NextNumber, c.next);
    std::map<std::string, std::string> expected = c.expected;
    expected[".hidden/f.jpg"] = "file .hidden/f.jpg";
    EXPECT_EQ(FilesWithTheirCaptions(), expected) << "reset " << c.reset;
  }
}

TEST_F(ResequenceTest, AFolderWithoutMatchesStillRecursesAndSubFoldersAreNotRenamed) {
  // A folder whose name ends in .jpg must not be taken for an image.
  fs::create_directories(Source() + "/Album.jpg");
  AddFile("Album.jpg/a.jpg");
  const ResequenceResult result = Run(Img(1, 3, true));
  // FilesFound is true though the top folder holds no image, because its sub-folder's file was
  // found.
  EXPECT_TRUE(result.FilesFound);
  const std::map<std::string, std::string> expected = {{"Album.jpg/IMG_001.jpg", "file Album.jpg/a.jpg"}};
  EXPECT_EQ(FilesWithTheirCaptions(), expected);
}

TEST_F(ResequenceTest, AFolderOutsideTheSourceRenamesButMovesNoRecords) {
  fs::create_directories(Path("Elsewhere"));
  // Elsewhere/b.jpg gets no caption; the check is that Source's IMG_001.jpg keeps its own.
  WriteAll(Path("Elsewhere/b.jpg"), "b");
  AddFile("IMG_001.jpg");
  FailingMover mover;
  // Elsewhere is not below Source, so FolderBelowSource gives nullopt and b.jpg becomes
  // IMG_001.jpg without any record moving.
  EXPECT_TRUE(Run(Img(1), mover, Path("Elsewhere")).Failures.empty());
  EXPECT_TRUE(fs::exists(Path("Elsewhere/IMG_001.jpg")));
  // The record keyed IMG_001.jpg still belongs to the source file, not to the outside file that
  // now shares its name.
  EXPECT_EQ(Caption("IMG_001.jpg"), "caption of IMG_001.jpg");
}

// Among selected images a record is keyed by the bare name, wherever its
// file lies: only the files that are selected images take their records
// along, and never over another selected image's.
TEST_F(ResequenceTest, SelectedImagesTakeTheirOwnRecordsAndNoOthers) {
  project_.ImageSource = ImageSourceKind::SelectedImages;
  // A selected image's records are keyed by its bare file name, with its full path in its image
  // data.
  const auto select = [&](const std::string& path, const std::string& caption) {
    WriteAll(path, "x");
    TImageData image;
    image.SetSourcePath(path);
    const std::string name = fs::path(path).filename().string();
    project_.WriteImageData(name, image);
    project_.WriteNodeRecord(name + "CAPTION", caption);
  };
  fs::create_directories(Path("Elsewhere"));
  fs::create_directories(Source() + "/Trip");
  WriteAll(Source() + "/a.jpg", "a");                     // -> IMG_001.jpg, not selected
  select(Source() + "/b.jpg", "bee");                     // -> IMG_002.jpg, taken by the next
  select(Path("Elsewhere/IMG_002.jpg"), "sunset");
  select(Source() + "/Trip/beach.jpg", "beach");          // -> Trip/IMG_003.jpg
  FailingMover mover;
  // Recursion reaches Trip, so beach.jpg is numbered 3, after a and b.
  const ResequenceResult result = Run(Img(1, 3, true), mover);
  ASSERT_TRUE(fs::exists(Source() + "/Trip/IMG_003.jpg"));
  const auto pathOf = [&](const std::string& key) {
    TImageData image;
    return project_.ReadImageData(key, image) ? image.GetSourcePath() : std::string("(none)");
  };
  // Elsewhere's IMG_002.jpg keeps its key and records, though b.jpg was renamed to that bare name.
  EXPECT_EQ(Caption("IMG_002.jpg"), "sunset");
  EXPECT_EQ(pathOf("IMG_002.jpg"), Path("Elsewhere/IMG_002.jpg"));
  EXPECT_EQ(Caption("IMG_003.jpg"), "beach");
  EXPECT_EQ(pathOf("IMG_003.jpg"), Source() + "/Trip/IMG_003.jpg");
  // beach.jpg's key was emptied because its records moved to IMG_003.jpg with the new path.
  EXPECT_EQ(pathOf("beach.jpg"), "(none)");
  EXPECT_EQ(Caption("b.jpg"), "bee") << "its new name is another image's";
  // The one failure is that b's records could not move; its text names b's new path.
  ASSERT_EQ(result.Failures.size(), 1u);
  EXPECT_EQ(result.Failures[0].What, ResequenceFailure::Kind::Records);
  EXPECT_NE(result.Failures[0].Text.find(Source() + "/IMG_002.jpg"), std::string::npos) << result.Failures[0].Text;
}

TEST_F(ResequenceTest, ANameThatWouldLeaveTheFolderIsNotGiven) {
  AddFile("a.jpg");
  // Prefix "../x" would put x001.jpg in the folder above Source.
  const ResequenceResult result = Run({"../x", 3, "jpg", 1, false, false});
  // It comes back as a Move failure naming the file, and the file keeps its name.
  const std::vector<ResequenceFailure> expected = {{ResequenceFailure::Kind::Move, Source() + "/a.jpg"}};
  EXPECT_EQ(result.Failures, expected);
  EXPECT_EQ(FilesWithTheirCaptions(), (std::map<std::string, std::string>{{"a.jpg", "file a.jpg"}}));
  EXPECT_FALSE(fs::exists(Path("x001.jpg")));
}

// Whichever move fails, every file ends under its old or new name (or its
// new name in the temporary folder), holding its caption.
TEST_F(ResequenceTest, AFailedMoveAnywhereLosesNothing) {
  // Each pass fails two consecutive moves, failing and failing + 1, sliding the pair over the
  // run's moves.
  for (int failing = 1; failing <= 6; ++failing) {
    fs::remove_all(Source());
    fs::create_directories(Source());
    for (const char* name : {"IMG_001.jpg", "IMG_002.jpg", "IMG_003.jpg"}) AddFile(name);
    FailingMover mover({failing, failing + 1});
    // Renaming IMG_001..003 to IMG_002..004 gives every file but the last a new name still held by
    // another file.
    const ResequenceResult result = Run(Img(2), mover);
    EXPECT_FALSE(result.Failures.empty()) << failing;
    const std::map<std::string, std::string> files = FilesWithTheirCaptions();
    std::set<std::string> held;
    // Only the contents are compared: a file may end under its old name, its new one or in the
    // temporary folder.
    for (const auto& [name, content] : files) held.insert(content);
    EXPECT_EQ(held, (std::set<std::string>{"file IMG_001.jpg", "file IMG_002.jpg", "file IMG_003.jpg"}))
        << "failing moves " << failing << " and " << failing + 1;
    bool stuck = false;
    for (const auto& [name, content] : files) stuck = stuck || name.starts_with("Glimmerax~Temp/");
    // The temporary folder is left exactly when a file is still inside it.
    EXPECT_EQ(fs::exists(Source() + "/Glimmerax~Temp"), stuck) << failing;
  }
}

TEST_F(ResequenceTest, AFileThatCannotLeaveKeepsItsNameAndTheOneAfterGoesBackUnderItsOwn) {
  for (const char* name : {"IMG_001.jpg", "IMG_002.jpg"}) AddFile(name);
  FailingMover mover({2});  // IMG_002 stays; IMG_001 cannot take its name
  const ResequenceResult result = Run(Img(2), mover);
  // Both failures name IMG_002.jpg's path.
  const std::vector<ResequenceFailure> expected = {
      {ResequenceFailure::Kind::Move, Source() + "/IMG_002.jpg"},
      {ResequenceFailure::Kind::Move, Source() + "/IMG_002.jpg"}};
  EXPECT_EQ(result.Failures, expected);
  const std::map<std::string, std::string> files = {{"IMG_001.jpg", "file IMG_001.jpg"},
                                                    {"IMG_002.jpg", "file IMG_002.jpg"}};
  // Both files end under their old names with their own captions.
  EXPECT_EQ(FilesWithTheirCaptions(), files);
  // No file is stuck in the temporary folder, so it is removed.
  EXPECT_FALSE(fs::exists(Source() + "/Glimmerax~Temp"));
}

TEST_F(ResequenceTest, ATemporaryFolderThatIsALinkIsRefused) {
  AddFile("a.jpg");
  fs::create_directories(Path("Target"));
  // The temporary folder's name is already taken by a link to a folder outside Source.
  fs::create_directory_symlink(Path("Target"), Source() + "/Glimmerax~Temp");
  const ResequenceResult result = Run(Img(1));
  const std::vector<ResequenceFailure> expected = {
      {ResequenceFailure::Kind::TempFolder, Source() + "/Glimmerax~Temp"}};
  // The run stops with one TempFolder failure naming the link, and a.jpg is not moved.
  EXPECT_EQ(result.Failures, expected);
  EXPECT_TRUE(fs::exists(Source() + "/a.jpg"));
  // Nothing was moved through the link into Target.
  EXPECT_TRUE(fs::is_empty(Path("Target")));
}

// What a killed run left behind, made by hand: its journal (with the marks
// of the stages it passed) in the temporary folder.
void LeaveJournal(const std::string& folder, ResequenceJournal journal, bool movedIn, bool settled) {
  // The journal lives inside the temporary folder under ResequenceJournal::kFileName.
  const std::string temp = folder + "/" + std::string(kResequenceTempFolder);
  fs::create_directories(temp);
  ASSERT_TRUE(journal.Create(temp + "/" + ResequenceJournal::kFileName));
  // The marks go in stage order, moved in before settled; a failed ASSERT returns from this helper
  // only.
  if (movedIn) {
    ASSERT_TRUE(journal.MarkMovedIn());
  }
  if (settled) {
    ASSERT_TRUE(journal.MarkSettled());
  }
}

// Killed after the project file took the moved records but before the
// journal went: the next run finds the records there and moves none again.
TEST_F(ResequenceTest, RecordsSavedBeforeAKillAreNotMovedTwice) {
  for (const char* name : {"a.jpg", "b.jpg"}) AddFile(name);
  const std::string file = Path("projects/p.gpf");
  // Saving first gives the run a project file to write its records and token into.
  ASSERT_FALSE(project_.Save(file, false).Failed());
  // a.jpg and b.jpg become IMG_002.jpg and IMG_003.jpg.
  ASSERT_TRUE(Run(Img(2)).Failures.empty());
  // The project file holds the run's token; the run's journal comes back.
  ASSERT_TRUE(project_.Open(file));
  // The token is stored as the CAPTION record of a key named after the temporary folder.
  const std::optional<std::string> token = project_.ReadNodeRecord(std::string(kResequenceTempFolder) + "CAPTION");
  ASSERT_TRUE(token);
  ResequenceJournal journal;
  // A journal with the project file's token, marked settled, stands for a run killed after its
  // records were saved.
  journal.Token = *token;
  journal.ProjectFile = file;
  journal.Moves = {{"a.jpg", "IMG_002.jpg"}, {"b.jpg", "IMG_003.jpg"}};
  LeaveJournal(Source(), journal, true, true);

  // The files already have their final names; the captions check below shows no record moved a
  // second time.
  EXPECT_TRUE(Run(Img(2)).Failures.empty());
  const std::map<std::string, std::string> expected = {{"IMG_002.jpg", "file a.jpg"}, {"IMG_003.jpg", "file b.jpg"}};
  EXPECT_EQ(FilesWithTheirCaptions(), expected);
  EXPECT_FALSE(fs::exists(Source() + "/Glimmerax~Temp"));
}

// A run killed with files in the temporary folder, its records not yet
// saved, for a project that is not the open one: the files are finished,
// the journal stays for that project, and the folder is renamed no further.
TEST_F(ResequenceTest, RecordsOfAnotherProjectWaitForIt) {
  AddFile("IMG_001.jpg");
  fs::create_directories(Source() + "/Glimmerax~Temp");
  // IMG_001.jpg sits in the temporary folder as a.jpg, the state after the move-in stage.
  fs::rename(Source() + "/IMG_001.jpg", Source() + "/Glimmerax~Temp/a.jpg");
  ResequenceJournal journal;
  journal.Token = "t";
  // The journal belongs to other.gpf, not to the open p.gpf.
  journal.ProjectFile = Path("projects/other.gpf");
  journal.Moves = {{"IMG_001.jpg", "a.jpg"}};
  // Moved in but not settled: the records were not yet saved.
  LeaveJournal(Source(), journal, true, false);

  // Img(5) would rename a.jpg, but after finishing the journal's moves the folder is renamed no
  // further.
  const ResequenceResult result = Run(Img(5));
  ASSERT_EQ(result.Failures.size(), 1u);
  EXPECT_EQ(result.Failures[0].What, ResequenceFailure::Kind::Records);
  EXPECT_NE(result.Failures[0].Text.find(Path("projects/other.gpf")), std::string::npos);
  // The file came out of the temporary folder under its journal name a.jpg, not IMG_005.jpg.
  EXPECT_EQ(test::ReadFileBytes(Source() + "/a.jpg"), "file IMG_001.jpg");
  // The journal stays for the other project's records.
  EXPECT_TRUE(fs::exists(Source() + "/Glimmerax~Temp/" + std::string(ResequenceJournal::kFileName)));
}

// Opening the project finishes a killed run before its tree reads the
// folder: the photo has its new name and its caption, and the tree shows it.
TEST_F(ResequenceTest, OpeningTheProjectFinishesAKilledRun) {
  AddFile("a.jpg");
  const std::string file = Path("projects/p.gpf");
  // Saved so that opening it again meets the journal.
  ASSERT_FALSE(project_.Save(file, false).Failed());
  fs::create_directories(Source() + "/Glimmerax~Temp");
  // The file is halfway: in the temporary folder under its new name, with the journal unmarked.
  fs::rename(Source() + "/a.jpg", Source() + "/Glimmerax~Temp/IMG_001.jpg");
  ResequenceJournal journal;
  journal.Token = "t";
  journal.ProjectFile = file;
  journal.Moves = {{"a.jpg", "IMG_001.jpg"}};
  LeaveJournal(Source(), journal, false, false);

  // Open itself finishes the run, before the tree is built.
  ASSERT_TRUE(project_.Open(file));
  // NodeProject is set only around the build and cleared again, so no later code sees this project
  // through it.
  NodeProject = &project_;
  TreeNode* top = BuildProjectTree(window_.Tree, project_, &project_);
  NodeProject = nullptr;
  ASSERT_NE(top, nullptr);
  ASSERT_EQ(top->Count(), 1u);
  // The tree lists the file under its new name, so the run was finished before the folder was
  // read.
  EXPECT_EQ(top->Item(0)->Text(), "IMG_001.jpg");
  const std::map<std::string, std::string> expected = {{"IMG_001.jpg", "file a.jpg"}};
  EXPECT_EQ(FilesWithTheirCaptions(), expected);
  EXPECT_FALSE(fs::exists(Source() + "/Glimmerax~Temp"));
  // A second project opened from the file shows the moved caption reached the disk, not only
  // project_.
  CProject reopened;
  ASSERT_TRUE(reopened.Open(file));
  EXPECT_EQ(reopened.ReadNodeRecord("IMG_001.jpgCAPTION"), "caption of a.jpg");
}

}  // namespace
}  // namespace glx::test
