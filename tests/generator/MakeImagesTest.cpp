#include "generator/engine/MakeImages.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include "GeneratorFixture.h"
#include "RecordingProgressView.h"
#include "generator/engine/Synch.h"
#include "model/project/tree/NodeData.h"
#include "model/system/files/PathText.h"
#include "platform/AsciiCase.h"
#include "platform/threads/WorkerPool.h"
#include "support/FileBytes.h"
#include "support/TestPictures.h"

namespace glx {
namespace {

class MakeImagesTest : public test::GeneratorFixture {
 protected:
  MakeImagesTest() {
    NodeProject = &project_;
    SetExhibitRoot(Exhibit());
    SetOriginalsFolderName("g~original_images");
    project_.ImageShadow = 5;
    project_.ThumbnailShadow = 3;
    project_.MaxImageWidth = 400;
    project_.MaxImageHeight = 300;
    project_.ThumbnailSize = 100;
    project_.ThumbnailRestraint = ThumbnailRestraintKind::BothSides;
    project_.ThumbnailListStyle = ThumbnailListKind::Thumbnails;
    project_.ForceLowerCase = false;
    project_.ExhibitBackground.UseContainer = false;
    project_.ExhibitBackground.Colour = 0x336699;
  }
  ~MakeImagesTest() override {
    NodeProject = nullptr;
    SetExhibitRoot("");
  }

  // An image record of folder, read from a file under the scratch folder's
  // "source" folder.
  CNodeData& AddImage(const std::string& folder, const std::string& name, uint32_t width,
                      uint32_t height) {
    auto node = std::make_unique<CNodeData>(nullptr);
    std::string path = Path("source/" + folder + "/" + name);
    if (width > 0) {
      bool png = LowerAtoZ(std::filesystem::path(name).extension().string()) == ".png";
      EXPECT_TRUE(test::WriteTestPicture(path, width, height, png)) << path;
    }
    node->Kind = kImageNode;
    node->RelativeFolder = folder;
    node->BaseName = std::filesystem::path(name).stem();
    node->Extension = std::filesystem::path(name).extension();
    node->Width = int32_t(width);
    node->Height = int32_t(height);
    node->SetSourcePath(path);
    std::filesystem::create_directories(GetExhibitRoot() + "/" + folder);
    std::filesystem::create_directories(GetExhibitRoot() + "/g~original_images/" + folder);
    nodes_.push_back(std::move(node));
    images_.push_back(nodes_.back().get());
    return *nodes_.back();
  }

  void MakeAll() {
    TMakeImages maker(&project_, &images_, &synch_);
    maker.MakeAll();
  }

  // Every file below the exhibit folder, relative to it.
  std::set<std::string> ExhibitFiles() const {
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Exhibit()))
      if (entry.is_regular_file())
        files.insert(std::filesystem::relative(entry.path(), Exhibit()).string());
    return files;
  }

  // What reached the progress dialog: images, status texts and bar steps.
  std::vector<std::string> Reports() const {
    std::vector<std::string> reports;
    for (const std::string& call : view_.calls)
      if (call.starts_with("image ") || call.starts_with("status ") || call.starts_with("step "))
        reports.push_back(call);
    return reports;
  }

  std::vector<std::unique_ptr<CNodeData>> nodes_;
  std::vector<CNodeData*> images_;
  test::RecordingProgressView view_;
  TSynch synch_;
};

TEST_F(MakeImagesTest, WritesDisplayImagesThumbnailsAndOriginals) {
  project_.LinkOriginalImage = true;
  project_.IncludeNonJpegCopy = true;
  CNodeData& sea = AddImage("Trip", "Sea.jpg", 1200, 900);
  sea.Crop = CropRect{100, 50, 1100, 850};
  sea.Rotation = kRotateClockwise;
  AddImage("Trip", "Map.png", 300, 200);
  AddImage("Trip", "Skipped.jpg", 64, 48).BuildFlag = false;
  images_.push_back(nullptr);
  // A read-only copy left by an earlier build is replaced.
  MakeFile(InExhibit("g~original_images/Trip/Sea.jpg"), "old");
  chmod(InExhibit("g~original_images/Trip/Sea.jpg").c_str(), 0444);

  MakeAll();

  EXPECT_EQ(ExhibitFiles(), (std::set<std::string>{
                                "Trip/gip~Sea.jpg", "Trip/gtn~Sea.jpg", "Trip/gip~Map.jpg",
                                "Trip/gtn~Map.jpg", "g~original_images/Trip/Sea.jpg",
                                "g~original_images/Trip/Map.jpg", "g~original_images/Trip/Map.png"}));
  // The display image is fitted in the unrotated form and then turned; the
  // thumbnail is fitted and turned alike. Both carry their shadow.
  const struct {
    const char* file;
    std::pair<int32_t, int32_t> size;
  } kSizes[] = {
      {"Trip/gip~Sea.jpg", {300, 375}},
      {"Trip/gtn~Sea.jpg", {82, 103}},
      {"Trip/gip~Map.jpg", {305, 205}},
      {"Trip/gtn~Map.jpg", {103, 68}},
      {"g~original_images/Trip/Map.jpg", {300, 200}},
  };
  for (const auto& expected : kSizes)
    EXPECT_EQ(test::FileDimensions(InExhibit(expected.file)), expected.size) << expected.file;
  EXPECT_TRUE(test::IsJpegFile(InExhibit("g~original_images/Trip/Map.jpg")));
  // Originals byte for byte, crop and turn notwithstanding.
  EXPECT_EQ(test::ReadFileBytes(InExhibit("g~original_images/Trip/Sea.jpg")),
            test::ReadFileBytes(Path("source/Trip/Sea.jpg")));
  EXPECT_EQ(test::ReadFileBytes(InExhibit("g~original_images/Trip/Map.png")),
            test::ReadFileBytes(Path("source/Trip/Map.png")));
  struct stat info {};
  ASSERT_EQ(stat(InExhibit("g~original_images/Trip/Sea.jpg").c_str(), &info), 0);
  EXPECT_NE(info.st_mode & S_IWUSR, 0u);

  EXPECT_EQ(Reports(), (std::vector<std::string>{
                           "image Sea.jpg", "step 1",
                           "status Reading Original Image ...",
                           "status Making Scaled Copy ...",
                           "status Reading Original Image ...", "step 1",
                           "status Making Thumbnail ...",
                           "status Copying Original Image...", "step 1",
                           "image Map.png", "step 1",
                           "status Reading Original Image ...",
                           "status Making Scaled Copy ...",
                           "status Reading Original Image ...", "step 1",
                           "status Making Thumbnail ...",
                           "status Copying Original Image...", "step 1",
                           "status Copying Original Image...",
                       }));
}

TEST_F(MakeImagesTest, OneDecodeGivesWhatADecodePerOutputGives) {
  // Crops inside, at the edges and none, with and without a turn, so the
  // reduced decode must keep the region's placement and size; display
  // images larger, then smaller than the thumbnails, so it must serve the
  // larger output.
  const struct {
    int32_t limit;
    int32_t thumbnailSize;
    CropRect crop;
    int32_t rotation;
  } kCases[] = {
      {300, 100, CropRect{}, kNotRotated},
      {300, 100, CropRect{}, kRotateCounterClockwise},
      {300, 100, CropRect{101, 57, 1433, 1011}, kRotateHalf},
      {300, 100, CropRect{0, 0, 1600, 1200}, kNotRotated},
      {300, 100, CropRect{800, 0, 1600, 1200}, kRotateClockwise},
      {300, 100, CropRect{-20, -20, 5000, 5000}, kNotRotated},
      {60, 400, CropRect{}, kNotRotated},
      {60, 400, CropRect{101, 57, 1433, 1011}, kRotateClockwise},
      {60, 400, CropRect{800, 0, 1600, 1200}, kNotRotated},
  };
  CNodeData& big = AddImage("", "Big.jpg", 1600, 1200);
  for (const auto& c : kCases) {
    project_.MaxImageWidth = project_.MaxImageHeight = c.limit;
    project_.ThumbnailSize = c.thumbnailSize;
    big.Crop = c.crop;
    big.Rotation = c.rotation;
    MakeAll();

    PixelSize display = big.GetOutputImageSize(false);
    PixelSize thumbnail = big.GetThumbnailSize(false);
    const CropRect& crop = c.crop;
    const JpegOutput kReferences[] = {
        {Path("gip.jpg"), display.Width, display.Height, crop, c.rotation, 0x336699,
         project_.ImageShadow},
        {Path("gtn.jpg"), thumbnail.Width, thumbnail.Height, crop, c.rotation, 0x336699,
         project_.ThumbnailShadow},
    };
    const std::string kMade[] = {big.GetDisplayImagePath(), big.GetThumbnailPath()};
    for (size_t i = 0; i < 2; ++i) {
      ASSERT_TRUE(test::WriteFromFullDecode(big.GetSourcePath(), kReferences[i]));
      double difference = test::MeanDifference(kMade[i], kReferences[i].path);
      std::string what = kMade[i] + " limit " + std::to_string(c.limit) + " crop left " +
                         std::to_string(c.crop.Left) + " rotation " + std::to_string(c.rotation);
      EXPECT_GE(difference, 0) << what << ": sizes differ";
      EXPECT_LT(difference, 3.0) << what;
    }
  }
}

TEST_F(MakeImagesTest, ShadowsBlendIntoThePageBackground) {
  t_Background plain;
  plain.UseContainer = false;
  plain.Colour = 0x2040C0;
  t_Background withImage = plain;
  withImage.SetImageFile("paper.jpg");
  withImage.ImageColour = 0x30A050;
  t_Background container;  // takes the page's background
  container.UseContainer = true;
  container.Colour = 0xFFFFFF;
  const struct {
    t_Background exhibit;
    t_Background page;
    uint32_t expected;
  } kCases[] = {
      {plain, withImage, 0x2040C0},
      {withImage, plain, 0x30A050},
      {container, plain, 0x2040C0},
      {container, withImage, 0x30A050},
  };
  project_.ImageShadow = project_.ThumbnailShadow = 24;
  AddImage("", "a.png", 120, 90);
  for (const auto& c : kCases) {
    project_.ExhibitBackground = c.exhibit;
    project_.PageBackground = c.page;
    MakeAll();
    for (const std::string& made : {images_[0]->GetDisplayImagePath(), images_[0]->GetThumbnailPath()}) {
      uint32_t corner = test::CornerColour(made);
      for (int shift : {0, 8, 16})
        EXPECT_NEAR(int(corner >> shift & 0xFF), int(c.expected >> shift & 0xFF), 12)
            << made << " expected " << std::hex << c.expected << " got " << corner;
    }
  }
}

// A drawing on a clear background keeps its lines in every picture made of
// it, and its background takes the colour the picture stands on in the
// pages: the exhibit block's (its own or the page's) for the display image
// and the thumbnail, the block's own for the converted original (the
// originals' page shows that), white over a background picture.
TEST_F(MakeImagesTest, TransparentDrawingsStandOnTheColourOfTheirPage) {
  project_.LinkOriginalImage = true;
  project_.ImageShadow = project_.ThumbnailShadow = 0;
  t_Background own;
  own.UseContainer = false;
  own.Colour = 0x2040C0;
  t_Background ownPicture = own;
  ownPicture.SetImageFile("paper.jpg");
  ownPicture.ImageColour = 0x102030;
  t_Background container = own;  // the block shows the page's background
  container.UseContainer = true;
  container.Colour = 0x30A050;
  t_Background page;
  page.Colour = 0xE08060;
  t_Background pagePicture = page;
  pagePicture.SetImageFile("paper.jpg");
  pagePicture.ImageColour = 0x102030;
  const struct {
    t_Background exhibit;
    t_Background page;
    uint32_t block;     // what the display image and thumbnail stand on
    uint32_t original;  // what the converted original stands on
  } kCases[] = {
      {own, page, 0x2040C0, 0x2040C0},
      {container, page, 0xE08060, 0x30A050},
      {container, pagePicture, 0xFFFFFF, 0x30A050},
      {ownPicture, page, 0xFFFFFF, 0xFFFFFF},
  };
  const auto expectNear = [](uint32_t seen, uint32_t expected, const std::string& what) {
    for (int shift : {0, 8, 16})
      EXPECT_NEAR(int(seen >> shift & 0xFF), int(expected >> shift & 0xFF), 12)
          << what << ": expected " << std::hex << expected << " got " << seen;
  };
  for (const char* name : {"drawing.png", "drawing.tif"}) {
    images_.clear();
    CNodeData& drawing = AddImage("", name, 0, 0);
    ASSERT_TRUE(test::WriteTransparentDrawing(drawing.GetSourcePath(), 200, 150));
    drawing.Width = 200;
    drawing.Height = 150;
    for (const auto& c : kCases) {
      project_.ExhibitBackground = c.exhibit;
      project_.PageBackground = c.page;
      MakeAll();
      for (const std::string& made : {drawing.GetDisplayImagePath(), drawing.GetThumbnailPath(),
                                      drawing.GetOriginalImagePath()}) {
        const auto [width, height] = test::FileDimensions(made);
        const bool original = made == drawing.GetOriginalImagePath();
        expectNear(test::PixelColour(made, 5, 5), original ? c.original : c.block, made + " background");
        expectNear(test::PixelColour(made, uint32_t(width / 2), uint32_t(height / 2)), 0, made + " lines");
      }
    }
  }
}

TEST_F(MakeImagesTest, WithoutThumbnailsTheBarMovesOncePerImageAndTwiceWithOriginals) {
  AddImage("", "a.jpg", 64, 48);
  for (int8_t style : {1, 2}) {
    for (bool originals : {false, true}) {
      project_.ThumbnailListStyle = static_cast<ThumbnailListKind>(style);
      project_.LinkOriginalImage = originals;
      view_.position = 0;
      MakeAll();
      int steps = view_.position;
      EXPECT_EQ(steps, originals ? 2 : 1) << int(style);
      EXPECT_FALSE(Exists(InExhibit("gtn~a.jpg")));
      EXPECT_TRUE(Exists(InExhibit("gip~a.jpg")));
    }
  }
}

// A source that cannot be read gets no file at all, its original copy
// included, so no page links one; the warning names it and the count goes on.
TEST_F(MakeImagesTest, AnUnreadableSourceIsNamedAndGetsNoFiles) {
  project_.LinkOriginalImage = true;
  project_.IncludeNonJpegCopy = true;
  CNodeData& bad = AddImage("", "Bad.jpg", 0, 0);
  MakeFile(bad.GetSourcePath(), "not a picture");
  CNodeData& gone = AddImage("", "Gone.png", 0, 0);
  std::filesystem::remove(gone.GetSourcePath());
  CNodeData& good = AddImage("", "Good.jpg", 64, 48);
  good.Unreadable = true;  // from an earlier build; the file reads now
  synch_.SetImageCount(3);

  MakeAll();

  EXPECT_TRUE(bad.Unreadable);
  EXPECT_TRUE(gone.Unreadable);
  EXPECT_FALSE(good.Unreadable);
  EXPECT_EQ(ExhibitFiles(), (std::set<std::string>{"g~original_images/Good.jpg", "gip~Good.jpg", "gtn~Good.jpg"}));
  const auto warned = [&](const CNodeData& image) {
    const std::string warning =
        "warning The image " + image.GetSourcePath() + " could not be read and is left out of the exhibit.";
    return std::count(view_.calls.begin(), view_.calls.end(), warning);
  };
  EXPECT_EQ(warned(bad), 1);
  EXPECT_EQ(warned(gone), 1);
  EXPECT_EQ(warned(good), 0);
  EXPECT_EQ(std::count(view_.calls.begin(), view_.calls.end(), "count 3 of 3"), 1);
}

// A display image, thumbnail or converted original that cannot be written
// (here a folder stands at its path, or its exhibit folder is missing) is
// kept as the maker's failure, the first in list order, so the build ends
// as failed instead of finishing with files missing; the other images are
// made and reported as ever.
TEST_F(MakeImagesTest, AnOutputThatCannotBeWrittenIsTheFailure) {
  project_.LinkOriginalImage = true;
  CNodeData& a = AddImage("Trip", "a.png", 80, 60);
  CNodeData& b = AddImage("Trip", "b.jpg", 80, 60);
  const struct {
    const char* name;
    std::string blocked;  // a folder made at this path; empty: none
    std::string missing;  // a folder removed; empty: none
    std::string failed;   // empty: every file written
  } kCases[] = {
      {"everything written", "", "", ""},
      {"a display image", b.GetDisplayImagePath(), "", b.GetDisplayImagePath()},
      {"a thumbnail", a.GetThumbnailPath(), "", a.GetThumbnailPath()},
      {"a converted original", a.GetOriginalImagePath(), "", a.GetOriginalImagePath()},
      {"the first in list order", b.GetDisplayImagePath(), InExhibit("g~original_images/Trip"),
       a.GetOriginalImagePath()},
      {"a missing exhibit folder", "", InExhibit("Trip"), a.GetDisplayImagePath()},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(Exhibit());
    std::filesystem::create_directories(InExhibit("Trip"));
    std::filesystem::create_directories(InExhibit("g~original_images/Trip"));
    if (!c.blocked.empty()) std::filesystem::create_directories(c.blocked);
    if (!c.missing.empty()) std::filesystem::remove_all(c.missing);
    view_.calls.clear();
    TMakeImages maker(&project_, &images_, &synch_);
    maker.MakeAll();
    ASSERT_EQ(maker.Failure().has_value(), !c.failed.empty());
    if (maker.Failure()) {
      EXPECT_EQ(maker.Failure()->Path, c.failed);
      EXPECT_NE(maker.Failure()->Error, 0);
    }
    const std::vector<std::string> reports = Reports();
    EXPECT_EQ(std::count(reports.begin(), reports.end(), "image a.png"), 1);
    EXPECT_EQ(std::count(reports.begin(), reports.end(), "image b.jpg"), 1);
    EXPECT_FALSE(a.Unreadable || b.Unreadable);
  }
}

TEST_F(MakeImagesTest, ForcedLowerCaseTouchesOnlyLettersAToZBelowTheExhibitFolder) {
  project_.ForceLowerCase = true;
  project_.LinkOriginalImage = true;
  project_.IncludeNonJpegCopy = true;
  std::filesystem::remove_all(Exhibit());
  SetExhibitRoot(Path("Exhibit"));
  AddImage("Trip", "\xC3\x84rger SEA.PNG", 40, 30);  // "Ä" is left as it is
  // The build makes the exhibit's folders lower-cased too.
  std::filesystem::create_directories(Path("Exhibit/trip"));
  std::filesystem::create_directories(Path("Exhibit/g~original_images/trip"));

  MakeAll();

  for (const char* file : {"Exhibit/trip/gip~\xC3\x84rger sea.jpg", "Exhibit/trip/gtn~\xC3\x84rger sea.jpg",
                           "Exhibit/g~original_images/trip/\xC3\x84rger sea.jpg",
                           "Exhibit/g~original_images/trip/\xC3\x84rger sea.png"})
    EXPECT_TRUE(Exists(Path(file))) << file;
}

// The workers finish in any order, yet every file and every report is the
// one a single worker gives; the largest image starts first but is still
// reported in its place.
TEST_F(MakeImagesTest, SeveralWorkersWriteAndReportWhatOneWorkerDoes) {
  project_.LinkOriginalImage = true;
  project_.IncludeNonJpegCopy = true;
  AddImage("Trip", "a.jpg", 120, 90).Rotation = kRotateClockwise;
  AddImage("Trip", "b.png", 80, 60);
  MakeFile(AddImage("Trip", "c.jpg", 0, 0).GetSourcePath(), "not a picture");
  AddImage("Trip", "d.jpg", 1600, 1200).Crop = CropRect{100, 100, 1500, 1100};
  AddImage("Trip", "e.jpg", 64, 48).BuildFlag = false;
  for (int i = 0; i < 8; ++i) AddImage("Trip", "f" + std::to_string(i) + ".jpg", 200 + i * 40, 150);

  const auto build = [&](unsigned workers) {
    std::filesystem::remove_all(Exhibit() + "/Trip");
    std::filesystem::remove_all(Exhibit() + "/g~original_images");
    std::filesystem::create_directories(Exhibit() + "/Trip");
    std::filesystem::create_directories(Exhibit() + "/g~original_images/Trip");
    view_.calls.clear();
    TSynch bridge;  // a counter of its own, starting from 0
    bridge.SetImageCount(12);
    TMakeImages::SetWorkerLimit(workers);
    TMakeImages(&project_, &images_, &bridge).MakeAll();
    TMakeImages::SetWorkerLimit(0);
    std::map<std::string, std::string> files;
    for (const std::string& file : ExhibitFiles()) files[file] = test::ReadFileBytes(InExhibit(file));
    return std::pair(files, view_.calls);
  };
  const auto [oneFiles, oneCalls] = build(1);
  const auto [manyFiles, manyCalls] = build(4);
  EXPECT_EQ(oneFiles.size(), 11u * 3 + 1);
  EXPECT_TRUE(oneFiles == manyFiles);
  EXPECT_EQ(oneCalls, manyCalls);
  EXPECT_TRUE(images_[2]->Unreadable);
}

// One worker per core unless limited, never more than there are images.
TEST(MakeImagesWorkers, OnePerCoreAtMostOnePerImage) {
  EXPECT_EQ(TMakeImages::WorkerCount(8, 100), 8u);
  EXPECT_EQ(TMakeImages::WorkerCount(8, 3), 3u);
  EXPECT_EQ(TMakeImages::WorkerCount(0, 1000), WorkerPool::CoreCount());
  EXPECT_EQ(TMakeImages::WorkerCount(0, 0), 1u);
}

TEST_F(MakeImagesTest, AStopStartsNoFurtherImageAndReportsNoneAfterIt) {
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) AddImage("", name, 64, 48);
  // The stop comes once the first image is written, as a Cancel would.
  TMakeImages::SetWorkerLimit(1);
  TMakeImages(&project_, &images_, &synch_).MakeAll([&] { return !ExhibitFiles().empty(); });
  TMakeImages::SetWorkerLimit(0);
  EXPECT_EQ(ExhibitFiles(), (std::set<std::string>{"gip~a.jpg", "gtn~a.jpg"}));
  const std::vector<std::string> reports = Reports();
  EXPECT_EQ(std::count(reports.begin(), reports.end(), "image a.jpg"), 1);
  EXPECT_EQ(std::count_if(reports.begin(), reports.end(),
                          [](const std::string& r) { return r.starts_with("image "); }),
            1);
}

}  // namespace
}  // namespace glx
