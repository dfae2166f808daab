// Kept apart from the other sources: the imaging wrapper's header and the
// node records' header both declare rotation codes and crop rectangles of
// their own, so no unit can include both.
#include "generator/PageSources.h"
#include "model/imaging/Image.h"

namespace glx {

PixelSize ProjectPageSources::GetFileDimensions(const std::string& path) const {
  const ImageSize size = CImage::GetFileDimensions(path);
  return {size.width, size.height};
}

}  // namespace glx
