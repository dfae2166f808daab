// The single-image view's loader on its own, so ThreadSanitizer runs it: a
// newer request while a decode runs, and the pictures it hands back.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "GeneratedPhotos.h"
#include "gui/services/MainThreadWaker.h"
#include "mainwindow/views/ImageViewLoader.h"
#include "model/imaging/Image.h"
#include "model/imaging/pixels/Alpha.h"
#include "model/project/tree/NodeTree.h"
#include "support/HeldBudget.h"
#include "support/QtWaitUntil.h"

namespace glx {
namespace {

using namespace std::chrono_literals;

struct Delivery {
  TreeNode* node;
  QSize picture;
  QSize size;
};

class ImageViewLoaderTest : public ::testing::Test {
 protected:
  ImageViewLoaderTest() {
    QObject::connect(&loader_, &ImageViewLoader::Loaded, [this](TreeNode* node, const QImage& picture, QSize size) {
      got_.push_back({node, picture.size(), size});
    });
  }
  std::string Path(const std::string& name) const { return dir_.path().toStdString() + "/" + name; }
  [[nodiscard]] ::testing::AssertionResult WaitForPicture() {
    return test::QtWaitUntil([this] { return loader_.Pending() == nullptr; }, 20s, "the picture");
  }

  MainThreadWaker waker_;  // delivers the loader's results
  QTemporaryDir dir_;
  NodeTree tree_;
  TreeNode* first_ = tree_.AddChild(nullptr, "first");
  TreeNode* second_ = tree_.AddChild(nullptr, "second");
  test::HeldDecode held_;
  std::vector<Delivery> got_;
  ImageViewLoader loader_{nullptr, held_.Budget()};
};

// The request before is dropped at once, its decode held under way; only
// the newest picture comes.
TEST_F(ImageViewLoaderTest, ANewerRequestDoesNotWaitForTheDecodeUnderWay) {
  ASSERT_TRUE(test::WriteGeneratedPhoto(Path("portrait.jpg"), 0));
  ASSERT_TRUE(test::WriteGeneratedPhoto(Path("landscape.jpg"), 1));
  loader_.Start(first_, Path("portrait.jpg"), kWhiteMatte);
  ASSERT_TRUE(test::QtWaitUntil([this] { return held_.Held(); }, 20s, "the first decode to start"));
  EXPECT_EQ(loader_.Pending(), first_);
  loader_.Start(second_, Path("landscape.jpg"), kWhiteMatte);
  EXPECT_TRUE(held_.Held()) << "the new request waited for the decode under way";
  EXPECT_EQ(loader_.Pending(), second_);
  EXPECT_TRUE(held_.LetGo());
  ASSERT_TRUE(WaitForPicture());
  ASSERT_TRUE(test::QtWaitForQueuedCalls(20s));
  ASSERT_EQ(got_.size(), 1u);
  EXPECT_EQ(got_[0].node, second_);
  EXPECT_EQ(got_[0].size, QSize(480, 320));
  EXPECT_EQ(got_[0].picture, QSize(480, 320));
}

// The picture is no larger than the view holds; the size stays the
// image's own. A file that cannot be read comes as no picture.
TEST_F(ImageViewLoaderTest, HandsBackThePictureTheViewHoldsAndTheImagesOwnSize) {
  ASSERT_TRUE(held_.LetGo());
  const std::vector<uint8_t> grey(size_t{3000} * 200 * 3, 0x80);
  CImage wide;
  wide.SetPixels(grey.data(), 3000, 200);
  ASSERT_TRUE(wide.SaveJpeg(Path("wide.jpg"), 3000, 200, CropRect{}, kNotRotated, 90, 0, 0));
  const struct {
    std::string name;
    QSize picture, size;
  } cases[] = {
      {"wide.jpg", QSize(2560, 170), QSize(3000, 200)},
      {"missing.jpg", QSize(0, 0), QSize()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    got_.clear();
    loader_.Start(first_, Path(c.name), kWhiteMatte);
    ASSERT_TRUE(WaitForPicture());
    ASSERT_EQ(got_.size(), 1u);
    EXPECT_EQ(got_[0].node, first_);
    EXPECT_EQ(got_[0].picture, c.picture);
    EXPECT_EQ(got_[0].size, c.size);
  }
}

}  // namespace
}  // namespace glx
