#pragma once
// The imaging steps of the image maker: each JPEG output encoded from one
// decode of a source, and an original converted to a JPEG, each encoded in
// memory first, so that an image whose files cannot all be made writes
// none; then written inside the exhibit folder (ExhibitFiles). Crops are in
// source pixels (all 0: none). The encoders throw std::bad_alloc when
// memory runs out.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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

// Crops, shrinks, turns, shadows and encodes picture at quality 100 into
// bytes; with keepPicture picture stays as it is. False when a JPEG file
// cannot hold the result (a side past kMaxJpegSide).
bool EncodeOutput(CImage& picture, const JpegOutput& output, bool keepPicture,
                  std::vector<uint8_t>& bytes);

enum class Conversion { kUnreadable, kEncoded, kRefused };
// Reads source at its own depth and encodes it as a JPEG of its own size,
// uncropped, unturned and without shadow, its transparent parts laid onto
// matte (red in the low byte), into bytes. kRefused when a JPEG file cannot
// hold it.
Conversion EncodeOriginal(const std::string& source, uint32_t matte, std::vector<uint8_t>& bytes);

// Writes bytes at path inside the exhibit, into the folders held
// (ExhibitFiles). The failure when the file could not be written.
std::optional<FileFailure> WriteOutput(const std::string& path, const std::vector<uint8_t>& bytes,
                                       ExhibitFolders& held);

}  // namespace glx
