// Turning original images killed at random moments: after the next tree
// build and run every flagged photo is turned exactly once, and its crop
// with it.

#include <chrono>
#include <filesystem>
#include <random>
#include <string>

#include "ProjectFileFixture.h"
#include "model/imaging/Image.h"
#include "model/project/tree/ImageRotation.h"
#include "model/project/tree/ProjectTree.h"
#include "support/KilledChild.h"

namespace glx::test {
namespace {

namespace fs = std::filesystem;

constexpr int kKills = 30;
constexpr int kPhotos = 40;

class RotateCrash : public ProjectFileTest {
 protected:
  RotateCrash() {
    fs::create_directories(Source());
    NodeProject = &project_;
  }
  ~RotateCrash() override { NodeProject = nullptr; }
  std::string Source() const { return Path("Source"); }
  std::string Photo(int i) const { return "p" + std::to_string(i) + ".jpg"; }

  // Opens the project file and builds its tree from the disk and the records,
  // as opening a project in the window does.
  void OpenWithTree() {
    ASSERT_TRUE(project_.Open(projectFile_));
    ASSERT_NE(BuildProjectTree(window_.Tree, project_, &project_), nullptr);
  }
  void TurnFlagged() {
    // The photos and the project file are checked afterwards, not what the
    // run returned: in a trial's child it is killed midway.
    RotationRun run(&project_);
    for (TreeNode* node : FindFlaggedImages(window_.Tree)) (void)run.Turn(*node);
    (void)run.Finish();
  }
  // Marks every photo for a clockwise turn, with its crop, and saves.
  void FlagAll(const CropRect& crop) {
    // A save writes the tree's records too; these are the ones wanted.
    window_.Tree.Clear();
    for (int i = 0; i < kPhotos; ++i) {
      TImageData data;
      project_.ReadImageData(Photo(i), data);
      data.Rotation = kRotateClockwise;
      data.Crop = crop;
      data.SetSourcePath(Source() + "/" + Photo(i));
      project_.WriteImageData(Photo(i), data);
    }
    ASSERT_FALSE(project_.Save(projectFile_, false).Failed());
  }

  const std::string projectFile_ = Path("projects/turned.gpf");
  CProject project_;
};

TEST_F(RotateCrash, NoPhotoIsTurnedTwice) {
  CImage picture;
  std::vector<uint8_t> rgb(32 * 16 * 3, 200);
  picture.SetPixels(rgb.data(), 32, 16);
  for (int i = 0; i < kPhotos; ++i)
    ASSERT_TRUE(picture.SaveJpeg(Source() + "/" + Photo(i), 32, 16, {}, kNotRotated, 90, 0, 0));
  ASSERT_TRUE(project_.Open(projectFile_));
  project_.ImageSource = ImageSourceKind::WholeFolder;
  project_.SourceFolder = Source();
  ImageSize size{32, 16};
  CropRect crop{2, 1, 10, 5};
  FlagAll(crop);
  project_.Close();

  std::mt19937 random(125);
  int64_t runMicroseconds = 100000;
  for (int trial = 0; trial < kKills; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    // The tree is built before the fork: its scan runs on worker threads,
    // which a forked child does not have.
    OpenWithTree();
    ASSERT_TRUE(test::KillAtRandomMoment([&] { TurnFlagged(); },
                                         std::chrono::microseconds(runMicroseconds * 5 / 4), random))
        << "the run did not start";
    // What the child left in the working copy dies with it.
    project_.Close();

    const auto started = std::chrono::steady_clock::now();
    OpenWithTree();
    TurnFlagged();
    runMicroseconds = std::max<int64_t>(
        1000, std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started).count());
    crop = RotateRect(crop, size.width, size.height, kRotateClockwise);
    size = {size.height, size.width};
    for (int i = 0; i < kPhotos; ++i) {
      ASSERT_EQ(CImage::GetFileDimensions(Source() + "/" + Photo(i)), size) << Photo(i);
      TImageData data;
      ASSERT_TRUE(project_.ReadImageData(Photo(i), data));
      ASSERT_EQ(data.Rotation, kNotRotated) << Photo(i);
      ASSERT_EQ(data.Crop, crop) << Photo(i);
    }
    FlagAll(crop);
    project_.Close();
  }
}

}  // namespace
}  // namespace glx::test
