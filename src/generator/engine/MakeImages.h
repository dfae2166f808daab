#pragma once
// TMakeImages: writes the image files of one folder of an exhibit: for
// every build image the display image ("gip~") and the thumbnail ("gtn~"),
// and, when the project links original images, a copy of the original in
// the originals folder. File names and sizes come from the node records;
// reading, scaling, turning, cropping, shadowing and writing from CImage.
//
// Each source is decoded once: the picture read for the display image is
// kept and the thumbnail is made from it. A JPEG is decoded at the smallest
// scale both outputs allow, so the written sizes are those of a full-size
// decode.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "generator/engine/WriteFailure.h"

namespace glx {

class CImage;
class CNodeData;
class CProject;
class TSynch;

class TMakeImages {
 public:
  // None of the three is owned. The lower-case flag is taken now.
  TMakeImages(CProject* project, const std::vector<CNodeData*>* images, TSynch* bridge);
  virtual ~TMakeImages();
  TMakeImages(const TMakeImages&) = delete;
  TMakeImages& operator=(const TMakeImages&) = delete;

  // Every record of the list with its build flag set, in list order. There
  // is no cancel: once started, the whole list is made.
  void MakeAll();
  // The first copy of an original that could not be written; none when
  // every copy succeeded.
  const std::optional<FileFailure>& Failure() const { return failure_; }
  // The display image, the thumbnail and the original's copies of one
  // image. A source that cannot be read is named in a warning, marked
  // Unreadable and gets no files at all; write failures are passed over.
  void MakeImage(CNodeData& node);
  // Reads the source into picture and writes the display image; picture
  // keeps the source as read. False when the source could not be read.
  bool MakeDisplayImage(CNodeData& node, CImage& picture);
  // Writes the thumbnail from picture as MakeDisplayImage left it; nothing
  // when the navigation pages show no thumbnails.
  void MakeThumbnail(CNodeData& node, CImage& picture);
  // The original into the originals folder: a JPEG byte for byte, any
  // other type converted to a full-size JPEG.
  void CopyOriginal(CNodeData& node);
  // A non-JPEG original also unchanged, under its own extension.
  void CopyOriginalFile(CNodeData& node);

 private:
  bool MakesThumbnails() const;
  uint32_t ShadowColour() const;
  // path with its part below the exhibit folder lower-cased (A to Z) when
  // the project forces lower case.
  std::string Destination(const std::string& path) const;
  void Copy(const std::string& source, const std::string& destination);

  CProject* project_;
  const std::vector<CNodeData*>* images_;
  TSynch* bridge_;
  bool lowerCase_;
  std::string readingText_;
  std::string scalingText_;
  std::string thumbnailText_;
  std::string copyingText_;
  std::optional<FileFailure> failure_;
};

}  // namespace glx
