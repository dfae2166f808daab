#pragma once
// The imaging calls of the image maker, in a unit of their own: the imaging
// wrapper and the node records each declare a crop rectangle and rotation
// codes of their own, which may not meet in one translation unit. Crops are
// passed as left, top, right, bottom in source pixels (all 0: none).

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace glx {

class CImage;

using CropValues = std::array<int32_t, 4>;

struct PictureDeleter {
  void operator()(CImage* picture) const;
};
using PicturePtr = std::unique_ptr<CImage, PictureDeleter>;

// An empty picture.
PicturePtr NewPicture();

// Reads path into picture as 24-bit RGB, decoding a JPEG no larger than
// outputs of at most minWidth x minHeight from the crop region need.
bool LoadSource(CImage& picture, const std::string& path, const CropValues& crop,
                uint32_t minWidth, uint32_t minHeight);

// What one JPEG output of a picture is made with.
struct JpegOutput {
  std::string path;
  int32_t width = 0;   // unrotated, shadow included
  int32_t height = 0;
  CropValues crop{};
  int32_t rotation = 0;
  uint32_t shadowColour = 0;
  int32_t shadowWidth = 0;
};

// Crops, shrinks, turns, shadows and writes picture at quality 100; with
// keepPicture a copy is used and picture stays as it is.
void WriteJpeg(CImage& picture, const JpegOutput& output, bool keepPicture);

// Reads source at its own depth and writes it as a JPEG of its own size,
// uncropped, unturned and without shadow.
void ConvertToJpeg(const std::string& source, const std::string& destination);

}  // namespace glx
