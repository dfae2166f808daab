/*
 * Fits a picture's size into a square thumbnail.
 */
#include "model/thumbnails/ThumbnailSize.h"

#include "platform/MulDiv.h"

namespace glx {

ImageSize FitThumbnailSize(ImageSize size, int limit) {
  if (size.width <= 0 || size.height <= 0) return {};
  // A square picture takes this branch; for example, 300x400 at limit 100 gives MulDiv(300, 100,
  // 400) = 75 by 100.
  if (size.height >= size.width) return {MulDiv(size.width, limit, size.height), limit};
  return {limit, MulDiv(size.height, limit, size.width)};
}

}  // namespace glx
