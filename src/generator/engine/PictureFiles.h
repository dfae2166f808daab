#pragma once
// The imaging steps of the image maker: each JPEG output written from one
// decode of a source, and an original converted to a JPEG, each encoded in
// memory and written inside the exhibit folder (ExhibitFiles). Crops are in
// source pixels (all 0: none).

#include <cstdint>
#include <optional>
#include <string>

#include "generator/engine/WriteFailure.h"
#include "model/imaging/Image.h"

namespace glx {

class ExhibitFolders;

// What one JPEG output of a picture is made with.
struct JpegOutput {
  std::string path;
  int32_t width = 0;   // unrotated, shadow included
  int32_t height = 0;
  CropRect crop{};
  int32_t rotation = 0;
  uint32_t shadowColour = 0;
  int32_t shadowWidth = 0;
};

// Both write into the folders held (ExhibitFiles).

// Crops, shrinks, turns, shadows and writes picture at quality 100; with
// keepPicture picture stays as it is. The failure when the file could not
// be written.
std::optional<FileFailure> WriteJpeg(CImage& picture, const JpegOutput& output, bool keepPicture,
                                     ExhibitFolders& held);

// Reads source at its own depth and writes it as a JPEG of its own size,
// uncropped, unturned and without shadow. The failure when the file could
// not be written; a source that cannot be read so writes nothing and is
// none.
std::optional<FileFailure> ConvertToJpeg(const std::string& source, const std::string& destination,
                                         ExhibitFolders& held);

}  // namespace glx
