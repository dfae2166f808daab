#pragma once
// TMakeImages: writes the image files of one folder of an exhibit: for
// every build image the display image ("gip~") and the thumbnail ("gtn~"),
// and, when the project links original images, a copy of the original in
// the originals folder. File names and sizes come from the node records;
// reading, scaling, turning, cropping, shadowing and writing from CImage.
//
// The images are made on a pool of workers, the largest first, as many
// decoding at once as the process's decode budget allows (DecodeBudget.h),
// each costed from the size its file declares at the scale it is decoded;
// one larger than the whole budget is made alone, the other workers
// waiting.
// Everything an image's files need from the node records and the project
// is worked out on the calling thread before its worker starts (the others
// are busy meanwhile), so a worker touches nothing but its own image's
// plan; the calling thread then reports each image in list order once it
// and all before it are done, so the progress dialog sees the same sequence
// whatever the number of workers (the images done by then reach the main
// thread in one call, a few dozen times a second at most).
//
// Each source is decoded once: the picture read for the display image is
// kept and the thumbnail is made from it. A JPEG is decoded at the smallest
// scale both outputs allow, so the written sizes are those of a full-size
// decode.

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "generator/engine/WriteFailure.h"

namespace glx {

class CNodeData;
class CProject;
class ExhibitFolders;
class TSynch;
struct t_Background;

class TMakeImages {
 public:
  // None of the three is owned. The lower-case flag is taken now.
  TMakeImages(CProject* project, const std::vector<CNodeData*>* images, TSynch* bridge);
  virtual ~TMakeImages();
  TMakeImages(const TMakeImages&) = delete;
  TMakeImages& operator=(const TMakeImages&) = delete;

  // Every record of the list with its build flag set. An image whose files
  // cannot all be made (its source cannot be read, reading it would take
  // more than the whole decode budget and more than half the memory free
  // once it is alone, a JPEG cannot hold its outputs, or
  // memory ran out) is named in a warning with the reason, marked
  // Unreadable and gets no files at all; a file that cannot be written is
  // kept for Failure and the images go on. Once stopped returns true no further image is started and none
  // after it is reported. alongside, when given, runs on a worker before
  // the first image, and is over when MakeAll returns.
  void MakeAll(const std::function<bool()>& stopped = {}, std::function<void()> alongside = {});

  // Whether every file MakeAll would write for node is on disk, each a
  // regular file with bytes in it: the display image, the thumbnail where
  // the pages show thumbnails, the copy of the original (and of a non-JPEG
  // original under its own type) where the project links originals. Only
  // the names are looked at; no picture is read.
  bool HasAllFiles(CNodeData& node) const;

  // What the transparent parts of project's display images and thumbnails
  // are laid onto, and those of its converted originals: a change of
  // either changes the pictures a build makes.
  static uint32_t ImageMatte(const CProject& project);
  static uint32_t OriginalMatte(const CProject& project);
  // The first file, in list order, that could not be written (a display
  // image, a thumbnail or a copy of an original); none when all were.
  const std::optional<FileFailure>& Failure() const { return failure_; }
  // The original of node into the originals folder, on the calling thread:
  // a JPEG byte for byte, any other type converted to a full-size JPEG.
  void CopyOriginal(CNodeData& node);

  // The most workers image making uses; 0 (the default) one per core. Fewer
  // run when the folder has fewer images, and fewer decode at once when
  // memory is short.
  static void SetWorkerLimit(unsigned workers) { workerLimit_ = workers; }
  static unsigned WorkerLimit() { return workerLimit_; }
  // The workers for images images: limit (0: one per core), no more than
  // there are images, at least one.
  static unsigned WorkerCount(unsigned limit, size_t images);

  // Why an image got no files.
  enum class LeftOut { kNo, kUnreadable, kTooLargeToRead, kTooLargeForJpeg, kOutOfMemory };
  // The warning that names node and says why it is left out.
  static std::string LeftOutWarning(LeftOut why, const CNodeData& node);

 private:
  struct Plan;
  class Countdown;

  Plan MakePlan(CNodeData& node) const;
  // The image's share of the decode budget, from its file's header.
  static uint64_t MemoryFor(const Plan& plan);
  // On a worker: touches nothing but plan, and writes into folders. Every
  // output is encoded before the first is written.
  static void Make(Plan& plan, ExhibitFolders& folders);
  // Make, with an image that runs out of memory left out.
  static void MakeOrLeaveOut(Plan& plan, ExhibitFolders& folders);
  static void CopyOriginal(Plan& plan, ExhibitFolders& folders);
  // On the calling thread, as the image's steps would have shown it.
  void Report(const Plan& plan);
  // Reports the images (plans in list order) as each and all before it are
  // done, up to the first not made (stopped); rethrows what escaped a
  // worker once the images before it are reported. The countdown counts the
  // images still with the workers.
  void ReportInOrder(std::vector<Plan>& plans, Countdown& through);
  uint32_t ShadowColour() const;
  // path with its part below the exhibit folder lower-cased (A to Z) when
  // the project forces lower case.
  std::string Destination(const std::string& path) const;

  CProject* project_;
  const std::vector<CNodeData*>* images_;
  TSynch* bridge_;
  bool lowerCase_;
  std::string readingText_;
  std::string scalingText_;
  std::string thumbnailText_;
  std::string copyingText_;
  std::optional<FileFailure> failure_;

  static inline std::atomic<unsigned> workerLimit_{0};
};

}  // namespace glx
