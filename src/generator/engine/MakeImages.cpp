#include "generator/engine/MakeImages.h"

#include <algorithm>
#include <cerrno>

#include "generator/engine/PictureFiles.h"
#include "generator/engine/Synch.h"
#include "model/project/NodeData.h"
#include "model/project/Project.h"
#include "model/system/FileCopies.h"
#include "model/system/PathText.h"
#include "platform/Format.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

namespace glx {
namespace {

uint32_t Unshadowed(int32_t side, int32_t shadow) {
  return static_cast<uint32_t>(std::max(side - shadow, 0));
}

}  // namespace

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

void TMakeImages::MakeAll() {
  if (project_ == nullptr || images_ == nullptr) return;
  for (CNodeData* node : *images_) {
    if (node == nullptr || !node->BuildFlag) continue;
    bridge_->ShowImage(*node, 1);
    MakeImage(*node);
  }
}

void TMakeImages::MakeImage(CNodeData& node) {
  CImage picture;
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
  SetNormalAttributes(destination);
  if (node.IsJpeg())
    Copy(node.GetSourcePath(), destination);
  else
    ConvertToJpeg(node.GetSourcePath(), destination);
}

void TMakeImages::CopyOriginalFile(CNodeData& node) {
  if (node.IsJpeg()) return;
  bridge_->ShowStatus(copyingText_, 0);
  std::string destination =
      Destination(ChangeFileExtension(node.GetOriginalImagePath(), node.Extension));
  SetNormalAttributes(destination);
  Copy(node.GetSourcePath(), destination);
}

void TMakeImages::Copy(const std::string& source, const std::string& destination) {
  if (!CopyFileTo(source, destination, false) && !failure_) failure_ = FileFailure{destination, errno};
}

bool TMakeImages::MakesThumbnails() const { return project_->ThumbnailListStyle == ThumbnailListKind::Thumbnails; }

uint32_t TMakeImages::ShadowColour() const {
  const t_Background& background = project_->ExhibitBackground.UseContainer
                                       ? project_->PageBackground
                                       : project_->ExhibitBackground;
  return background.GetImageFile().empty() ? background.Colour : background.ImageColour;
}

std::string TMakeImages::Destination(const std::string& path) const {
  return lowerCase_ ? LowerBelowFolder(path, GetExhibitRoot()) : path;
}

}  // namespace glx
