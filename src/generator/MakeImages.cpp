/*
 * Makes the image files of each flagged node. It decodes the source once, writes the display JPEG
 * and the thumbnail from that picture, and, with linked originals, writes a JPEG copy of the
 * original plus, when asked, the non-JPEG source under its own extension. Status texts are loaded
 * once in the constructor and sent to the bridge with a step of 0 or 1. A source that cannot be
 * read is marked Unreadable and skipped after a warning. Destinations are lower-cased below the
 * exhibit root when ForceLowerCase was set at construction.
 */
#include "generator/MakeImages.h"

#include <algorithm>

#include "model/system/FileCopies.h"
#include "generator/PictureFiles.h"
#include "generator/Synch.h"
#include "model/project/NodeData.h"
#include "model/project/Project.h"
#include "model/system/PathText.h"
#include "platform/Format.h"
#include "platform/StringTable.h"

namespace glx {
namespace {

constexpr int kStatusReading = 2507;
constexpr int kStatusScaling = 2503;
constexpr int kStatusThumbnail = 2502;
constexpr int kStatusCopying = 2504;

// Clamps at 0 instead of wrapping: side 800 with shadow 8 gives 792, and side 10 with shadow 12
// gives 0.
uint32_t Unshadowed(int32_t side, int32_t shadow) {
  return static_cast<uint32_t>(std::max(side - shadow, 0));
}

}  // namespace

TMakeImages::TMakeImages(CProject* project, const std::vector<CNodeData*>* images, TSynch* bridge)
    : project_(project),
      images_(images),
      bridge_(bridge),
      lowerCase_(project != nullptr && project->ForceLowerCase),
      readingText_(LoadStr(kStatusReading)),
      scalingText_(LoadStr(kStatusScaling)),
      thumbnailText_(LoadStr(kStatusThumbnail)),
      copyingText_(LoadStr(kStatusCopying)) {}

TMakeImages::~TMakeImages() = default;

void TMakeImages::MakeAll() {
  // A null project or list does nothing; bridge_ is used without a check for each flagged image.
  if (project_ == nullptr || images_ == nullptr) return;
  for (CNodeData* node : *images_) {
    if (node == nullptr || !node->BuildFlag) continue;
    bridge_->ShowImage(*node, 1);
    MakeImage(*node);
  }
}

void TMakeImages::MakeImage(CNodeData& node) {
  CImage picture;
  // Set on every pass, so a source that reads now clears an earlier mark.
  node.Unreadable = !MakeDisplayImage(node, picture);
  if (node.Unreadable) {
    bridge_->ShowWarning(Format("The image %s could not be read and is left out of the exhibit.",
                                node.GetSourcePath()));
    return;
  }
  MakeThumbnail(node, picture);
  if (!project_->LinkOriginalImage) return;
  bridge_->ShowStatus(copyingText_, 1);
  CopyOriginal(node);
  if (project_->IncludeNonJpegCopy) CopyOriginalFile(node);
}

bool TMakeImages::MakeDisplayImage(CNodeData& node, CImage& picture) {
  bridge_->ShowStatus(readingText_, 0);
  // One decode serves both outputs: it must stay at least as large as
  // either needs before its shadow is added.
  PixelSize display = node.GetOutputImageSize(false);
  // Example: display 800x600 with shadow 8 needs 792x592, and thumbnail 160x120 with shadow 4
  // needs 156x116. The maxima, 792x592, bound the decode.
  uint32_t minWidth = Unshadowed(display.Width, project_->ImageShadow);
  uint32_t minHeight = Unshadowed(display.Height, project_->ImageShadow);
  if (MakesThumbnails()) {
    PixelSize thumbnail = node.GetThumbnailSize(false);
    minWidth = std::max(minWidth, Unshadowed(thumbnail.Width, project_->ThumbnailShadow));
    minHeight = std::max(minHeight, Unshadowed(thumbnail.Height, project_->ThumbnailShadow));
  }
  if (!LoadSource(picture, node.GetSourcePath(), node.Crop, minWidth, minHeight)) return false;
  bridge_->ShowStatus(scalingText_, 0);
  JpegOutput output{Destination(node.GetDisplayImagePath()), display.Width, display.Height,
                    node.Crop, node.Rotation, ShadowColour(), project_->ImageShadow};
  // Writing crops, shrinks and turns the picture it is given; the
  // thumbnail is made from the source as read.
  WriteJpeg(picture, output, MakesThumbnails());
  return true;
}

void TMakeImages::MakeThumbnail(CNodeData& node, CImage& picture) {
  if (!MakesThumbnails()) return;
  // The source is decoded already; the step stays, as the bar counts it.
  bridge_->ShowStatus(readingText_, 1);
  bridge_->ShowStatus(thumbnailText_, 0);
  PixelSize size = node.GetThumbnailSize(false);
  WriteJpeg(picture,
            {Destination(node.GetThumbnailPath()), size.Width, size.Height, node.Crop,
             node.Rotation, ShadowColour(), project_->ThumbnailShadow},
            false);
}

void TMakeImages::CopyOriginal(CNodeData& node) {
  std::string destination = Destination(node.GetOriginalImagePath());
  // Cleared first so an earlier copy left read-only can be overwritten.
  SetNormalAttributes(destination);
  // JPEG sources are copied as they are; others are converted into a JPEG at the same destination.
  if (node.IsJpeg())
    CopyFileTo(node.GetSourcePath(), destination, false);
  else
    ConvertToJpeg(node.GetSourcePath(), destination);
}

void TMakeImages::CopyOriginalFile(CNodeData& node) {
  if (node.IsJpeg()) return;
  bridge_->ShowStatus(copyingText_, 0);
  std::string destination =
      Destination(ChangeFileExtension(node.GetOriginalImagePath(), node.Extension));
  SetNormalAttributes(destination);
  CopyFileTo(node.GetSourcePath(), destination, false);
}

// Only style 0 makes thumbnail files; any other value also drops the thumbnail bounds from the
// decode size.
bool TMakeImages::MakesThumbnails() const { return project_->ThumbnailListStyle == 0; }

uint32_t TMakeImages::ShadowColour() const {
  // With UseContainer set, the page background's colours are used. The shadow takes Colour without
  // a background image and ImageColour with one.
  const t_Background& background = project_->ExhibitBackground.UseContainer
                                       ? project_->PageBackground
                                       : project_->ExhibitBackground;
  return background.GetImageFile().empty() ? background.Colour : background.ImageColour;
}

std::string TMakeImages::Destination(const std::string& path) const {
  return lowerCase_ ? LowerBelowFolder(path, GetExhibitRoot()) : path;
}

}  // namespace glx
