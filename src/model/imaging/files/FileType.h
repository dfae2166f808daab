#pragma once
// File types by content, numbered the way the rest of the program (and the
// project's validation messages) expect: 0 unknown, 1 BMP, 2 GIF, 3 JPEG,
// 4 PNG, 6 TIFF, 10 PSD.

#include <cstdint>
#include <span>
#include <string_view>

namespace glx {

enum FileTypeCode : int8_t {
  kTypeUnknown = 0,
  kTypeBmp = 1,
  kTypeGif = 2,
  kTypeJpeg = 3,
  kTypePng = 4,
  kTypeTiff = 6,
  kTypePsd = 10,
};

// Looks at the first bytes only.
FileTypeCode DetectFileType(std::span<const uint8_t> head);

// "tif", "tiff", "jpg", "jpeg", "bmp", "psd", "png", letter case ignored,
// with or without one leading dot.
bool IsSupportedImageExtension(std::string_view extension);

}  // namespace glx
