/*
 * Copies the width and height the imaging wrapper reads from the file's header into the tree's
 * PixelSize.
 */
#include "model/project/ImageFileSize.h"

#include "model/imaging/Image.h"

namespace glx {

PixelSize ReadImageFileSize(const std::string& path) {
  const ImageSize size = CImage::GetFileDimensions(path);
  return {size.width, size.height};
}

}  // namespace glx
