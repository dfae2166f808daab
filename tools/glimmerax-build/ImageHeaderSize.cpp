/*
 * Reads the dimensions an image file states through CImage and returns them as a PixelSize.
 */
#include "ImageHeaderSize.h"

#include "model/imaging/Image.h"

namespace glx {

PixelSize ReadImageHeaderSize(const std::string& path) {
  const ImageSize size = CImage::GetFileDimensions(path);
  return {size.width, size.height};
}

}  // namespace glx
