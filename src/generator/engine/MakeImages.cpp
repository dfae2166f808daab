#include "generator/engine/MakeImages.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <future>
#include <mutex>
#include <new>
#include <numeric>

#include "generator/engine/PictureFiles.h"
#include "generator/engine/Synch.h"
#include "generator/pages/ExhibitFiles.h"
#include "model/imaging/DecodeBudget.h"
#include "model/imaging/jpeg/JpegWriter.h"
#include "model/project/Project.h"
#include "model/project/tree/NodeData.h"
#include "model/system/files/PathText.h"
#include "platform/Format.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "platform/io/SystemMemory.h"
#include "platform/threads/WorkerPool.h"

namespace glx {
namespace {

// A full-size JPEG copy of an original, as encoded at quality 100, is at
// most about this much a pixel.
constexpr uint64_t kEncodedBytesPerPixel = 2;

// The source's size, which the decode's cost follows.
uint64_t PixelsOf(const CNodeData& node) {
  return uint64_t(std::max(node.Width, 0)) * uint64_t(std::max(node.Height, 0));
}

// What a picture's transparent parts show in a page standing on
// background: its colour, or white where a background picture lies behind
// (its colours vary from place to place).
uint32_t MatteOn(const t_Background& background) {
  return background.GetImageFile().empty() ? background.Colour : kWhiteMatte;
}

// The background the display images and thumbnails stand on in the pages.
const t_Background& ImageBackgroundOf(const CProject& project) {
  return project.ExhibitBackground.UseContainer ? project.PageBackground : project.ExhibitBackground;
}

uint32_t Unshadowed(int32_t side, int32_t shadow) {
  return static_cast<uint32_t>(std::max(side - shadow, 0));
}

// A file a build wrote: anything else at its name (a link, a folder, a
// file cut to nothing) is replaced when the build writes it there.
bool IsWrittenFile(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0;
}

// Done images go to the main thread at most this often (the last ones at
// once): every hand-over wakes the main thread, which then takes a core
// from a worker, and a progress bar moves smoothly at this pace.
constexpr auto kReportInterval = std::chrono::milliseconds(25);

}  // namespace

// The images still with the workers, so that the reporting thread sleeps
// until all are through or its next report is due: woken once, not once
// per image.
class TMakeImages::Countdown {
 public:
  explicit Countdown(size_t count) : left_(count) {}

  // Called once per image as its worker is through with it, made or not.
  void CountOne() {
    std::lock_guard lock(mutex_);
    if (--left_ == 0) allThrough_.notify_all();
  }
  void WaitForAllUntil(std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(mutex_);
    allThrough_.wait_until(lock, deadline, [this] { return left_ == 0; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable allThrough_;
  size_t left_;
};

// Everything one image's files need, worked out before a worker starts,
// and what the worker found.
struct TMakeImages::Plan {
  CNodeData* node = nullptr;
  std::string source;
  bool jpeg = false;
  // The smallest decode both outputs allow, before their shadows.
  uint32_t minWidth = 0;
  uint32_t minHeight = 0;
  JpegOutput display;
  std::optional<JpegOutput> thumbnail;
  uint32_t matte = kWhiteMatte;          // what both outputs stand on in the pages
  uint32_t originalMatte = kWhiteMatte;  // what the converted original stands on
  std::string original;     // empty: originals are not linked
  std::string ownTypeCopy;  // a non-JPEG original under its own extension; empty: none
  uint64_t pixels = 0;      // the source's size, which the decode's cost follows

  std::future<void> done;  // ready once a worker is through with the plan
  bool made = false;       // the worker went through it (not stopped)
  LeftOut leftOut = LeftOut::kNo;
  std::optional<FileFailure> failure;  // the first file that could not be written

  void Note(std::optional<FileFailure> written) {
    if (written && !failure) failure = std::move(written);
  }
};

TMakeImages::TMakeImages(CProject* project, const std::vector<CNodeData*>* images, TSynch* bridge)
    : project_(project),
      images_(images),
      bridge_(bridge),
      lowerCase_(project != nullptr && project->ForceLowerCase),
      readingText_(LoadStr(kReadingImage)),
      scalingText_(LoadStr(kScalingImage)),
      thumbnailText_(LoadStr(kMakingThumbnail)),
      copyingText_(LoadStr(kCopyingImage)) {}

TMakeImages::~TMakeImages() = default;

void TMakeImages::MakeAll(const std::function<bool()>& stopped, std::function<void()> alongside) {
  if (project_ == nullptr || images_ == nullptr) return;
  std::vector<CNodeData*> nodes;
  for (CNodeData* node : *images_)
    if (node != nullptr && node->BuildFlag) nodes.push_back(node);
  if (nodes.empty()) return;
  // The largest first, so that no large photo starts last and keeps one
  // worker busy while the others wait.
  std::vector<size_t> order(nodes.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return PixelsOf(*nodes[a]) > PixelsOf(*nodes[b]); });
  // Each worker decodes into blocks the one before it freed.
  KeepFreedBlocks();
  // In list order, each made as its image goes to a worker; never moved
  // after: a worker holds its plan by reference.
  std::vector<Plan> plans(nodes.size());
  // Nothing deletes or moves a folder while the images are made: each
  // output folder is entered once.
  ExhibitFolders folders;
  Countdown through(nodes.size());
  DecodeBudget& memory = DecodeBudget::Process();
  // The pool is left before the plans, folders and countdown go:
  // its destructor waits for the images under way when a report throws.
  WorkerPool pool(WorkerCount(workerLimit_, nodes.size()));
  std::future<void> alongsideDone;
  if (alongside) alongsideDone = pool.Post(std::move(alongside));
  // An image goes to a worker as soon as its plan is made, so the workers
  // start with the first plan rather than after the folder's last.
  for (size_t index : order) {
    Plan& plan = plans[index] = MakePlan(*nodes[index]);
    plan.done = pool.Post([&plan, &folders, &stopped, &through, &memory] {
      const struct Through {
        Countdown& countdown;
        ~Through() { countdown.CountOne(); }
      } counted{through};
      if (stopped && stopped()) return;
      const DecodeBudget::Share share(memory, MemoryFor(plan));
      // It may have waited for memory meanwhile.
      if (stopped && stopped()) return;
      if (!share.Taken()) {
        plan.leftOut = LeftOut::kTooLargeToRead;
        plan.made = true;
        return;
      }
      MakeOrLeaveOut(plan, folders);
      plan.made = true;
    });
  }
  ReportInOrder(plans, through);
  if (alongsideDone.valid()) alongsideDone.wait();
}

void TMakeImages::ReportInOrder(std::vector<Plan>& plans, Countdown& through) {
  auto lastReport = std::chrono::steady_clock::now();
  for (size_t next = 0; next < plans.size();) {
    plans[next].done.wait();
    through.WaitForAllUntil(lastReport + kReportInterval);
    // The images done by now go to the main thread together: one wait for
    // it serves a run of images.
    size_t end = next + 1;
    while (end < plans.size() &&
           plans[end].done.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
      ++end;
    size_t made = next;
    std::exception_ptr failure;
    try {
      for (; made < end; ++made) {
        plans[made].done.get();
        if (!plans[made].made) break;
      }
    } catch (...) {
      failure = std::current_exception();
    }
    bridge_->ShowTogether([&] {
      for (size_t i = next; i < made; ++i) Report(plans[i]);
    });
    lastReport = std::chrono::steady_clock::now();
    if (failure) std::rethrow_exception(failure);
    if (made < end) return;
    next = end;
  }
}

TMakeImages::Plan TMakeImages::MakePlan(CNodeData& node) const {
  Plan plan;
  plan.node = &node;
  plan.source = node.GetSourcePath();
  plan.jpeg = node.IsJpeg();
  plan.pixels = PixelsOf(node);
  // One decode serves both outputs: it must stay at least as large as
  // either needs before its shadow is added.
  const PixelSize display = node.GetOutputImageSize(false);
  plan.minWidth = Unshadowed(display.Width, project_->ImageShadow);
  plan.minHeight = Unshadowed(display.Height, project_->ImageShadow);
  plan.display = {Destination(node.GetDisplayImagePath()), display.Width, display.Height,
                  node.Crop, node.Rotation, ShadowColour(), project_->ImageShadow};
  // Thumbnails and display images alike sit in the exhibit block.
  plan.matte = ImageMatte(*project_);
  if (project_->MakesThumbnails()) {
    const PixelSize thumbnail = node.GetThumbnailSize(false);
    plan.minWidth = std::max(plan.minWidth, Unshadowed(thumbnail.Width, project_->ThumbnailShadow));
    plan.minHeight = std::max(plan.minHeight, Unshadowed(thumbnail.Height, project_->ThumbnailShadow));
    plan.thumbnail = JpegOutput{Destination(node.GetThumbnailPath()), thumbnail.Width,
                                thumbnail.Height, node.Crop, node.Rotation, ShadowColour(),
                                project_->ThumbnailShadow};
  }
  if (project_->LinkOriginalImage) {
    plan.original = Destination(node.GetOriginalImagePath());
    plan.originalMatte = OriginalMatte(*project_);
    if (project_->IncludeNonJpegCopy && !plan.jpeg)
      plan.ownTypeCopy =
          Destination(ChangeFileExtension(node.GetOriginalImagePath(), node.Extension));
  }
  return plan;
}

bool TMakeImages::HasAllFiles(CNodeData& node) const {
  const Plan plan = MakePlan(node);
  if (!IsWrittenFile(plan.display.path)) return false;
  if (plan.thumbnail && !IsWrittenFile(plan.thumbnail->path)) return false;
  if (!plan.original.empty() && !IsWrittenFile(plan.original)) return false;
  return plan.ownTypeCopy.empty() || IsWrittenFile(plan.ownTypeCopy);
}

uint64_t TMakeImages::MemoryFor(const Plan& plan) {
  uint64_t need = DecodeBudget::ShareOf(plan.source, plan.display.crop, plan.minWidth, plan.minHeight);
  // A converted original is decoded again once the outputs' picture is
  // gone; its encoded copy comes on top.
  if (!plan.original.empty() && !plan.jpeg) need += plan.pixels * kEncodedBytesPerPixel;
  return need;
}

void TMakeImages::MakeOrLeaveOut(Plan& plan, ExhibitFolders& folders) {
  // Memory that ran out while one image was made costs that image only;
  // what it held is given back as the exception leaves Make.
  try {
    Make(plan, folders);
  } catch (const std::bad_alloc&) {
    plan.leftOut = LeftOut::kOutOfMemory;
  }
}

void TMakeImages::Make(Plan& plan, ExhibitFolders& folders) {
  std::vector<uint8_t> display, thumbnail, original;
  {
    CImage picture;
    picture.SetMatte(plan.matte);
    if (!picture.LoadForOutput(plan.source, plan.display.crop, plan.minWidth, plan.minHeight)) {
      plan.leftOut = LeftOut::kUnreadable;
      return;
    }
    // Encoding crops, shrinks and turns the picture it is given; the
    // thumbnail is made from the source as read.
    if (!EncodeOutput(picture, plan.display, plan.thumbnail.has_value(), display) ||
        (plan.thumbnail && !EncodeOutput(picture, *plan.thumbnail, false, thumbnail))) {
      plan.leftOut = LeftOut::kTooLargeForJpeg;
      return;
    }
  }
  // A source that cannot be read at its own depth has no converted copy.
  const Conversion conversion = !plan.original.empty() && !plan.jpeg
                                    ? EncodeOriginal(plan.source, plan.originalMatte, original)
                                    : Conversion::kUnreadable;
  if (conversion == Conversion::kRefused) {
    plan.leftOut = LeftOut::kTooLargeForJpeg;
    return;
  }
  // Every file could be made: only now is any written.
  plan.Note(WriteOutput(plan.display.path, display, folders));
  if (plan.thumbnail) plan.Note(WriteOutput(plan.thumbnail->path, thumbnail, folders));
  if (plan.original.empty()) return;
  if (conversion == Conversion::kEncoded) plan.Note(WriteOutput(plan.original, original, folders));
  CopyOriginal(plan, folders);
}

void TMakeImages::CopyOriginal(Plan& plan, ExhibitFolders& folders) {
  // A copy from an earlier build is replaced whatever its permissions.
  const auto copy = [&](const std::string& destination) {
    if (!CopyIntoExhibit(plan.source, destination, false, &folders))
      plan.Note(FileFailure{destination, errno});
  };
  if (plan.jpeg) copy(plan.original);
  if (!plan.ownTypeCopy.empty()) copy(plan.ownTypeCopy);
}

void TMakeImages::CopyOriginal(CNodeData& node) {
  Plan plan;
  plan.source = node.GetSourcePath();
  plan.jpeg = node.IsJpeg();
  plan.original = Destination(node.GetOriginalImagePath());
  ExhibitFolders folders;
  std::vector<uint8_t> original;
  if (!plan.jpeg && EncodeOriginal(plan.source, OriginalMatte(*project_), original) == Conversion::kEncoded)
    plan.Note(WriteOutput(plan.original, original, folders));
  CopyOriginal(plan, folders);
  if (plan.failure && !failure_) failure_ = plan.failure;
}

void TMakeImages::Report(const Plan& plan) {
  CNodeData& node = *plan.node;
  bridge_->ShowImage(node, 1);
  bridge_->ShowStatus(readingText_, 0);
  node.Unreadable = plan.leftOut != LeftOut::kNo;
  if (plan.failure && !failure_) failure_ = plan.failure;
  if (node.Unreadable) {
    bridge_->ShowWarning(LeftOutWarning(plan.leftOut, node));
    return;
  }
  bridge_->ShowStatus(scalingText_, 0);
  if (plan.thumbnail) {
    // The source is decoded once; the step stays, as the bar counts it.
    bridge_->ShowStatus(readingText_, 1);
    bridge_->ShowStatus(thumbnailText_, 0);
  }
  if (plan.original.empty()) return;
  bridge_->ShowStatus(copyingText_, 1);
  if (!plan.ownTypeCopy.empty()) bridge_->ShowStatus(copyingText_, 0);
}

unsigned TMakeImages::WorkerCount(unsigned limit, size_t images) {
  const uint64_t workers = std::min<uint64_t>(limit != 0 ? limit : WorkerPool::CoreCount(), images);
  return static_cast<unsigned>(std::max<uint64_t>(workers, 1));
}

std::string TMakeImages::LeftOutWarning(LeftOut why, const CNodeData& node) {
  const std::string& path = node.GetSourcePath();
  switch (why) {
    case LeftOut::kTooLargeToRead:
      return Format("The image %s is left out of the exhibit: its %d x %d pixels would take more "
                    "memory to read than the build may use.",
                    path, node.Width, node.Height);
    case LeftOut::kTooLargeForJpeg:
      return Format("The image %s is left out of the exhibit: a JPEG file cannot hold its %d x %d "
                    "pixels (at most %u a side).",
                    path, node.Width, node.Height, kMaxJpegSide);
    case LeftOut::kOutOfMemory:
      return Format("The image %s is left out of the exhibit: there was not enough memory to make "
                    "its files.",
                    path);
    default: return Format("The image %s could not be read and is left out of the exhibit.", path);
  }
}

uint32_t TMakeImages::ShadowColour() const {
  const t_Background& background = ImageBackgroundOf(*project_);
  return background.GetImageFile().empty() ? background.Colour : background.ImageColour;
}

uint32_t TMakeImages::ImageMatte(const CProject& project) { return MatteOn(ImageBackgroundOf(project)); }

uint32_t TMakeImages::OriginalMatte(const CProject& project) {
  // The originals' page takes the exhibit block's own background, even
  // where the block itself shows the page's.
  return MatteOn(project.ExhibitBackground);
}

std::string TMakeImages::Destination(const std::string& path) const {
  return lowerCase_ ? LowerBelowFolder(path, GetExhibitRoot()) : path;
}

}  // namespace glx
