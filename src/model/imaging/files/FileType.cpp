/*
 * Classifies an image by the magic bytes at the start of its content, and separately accepts file
 * extensions from a fixed list.
 */
#include "model/imaging/files/FileType.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/AsciiCase.h"

namespace glx {

namespace {

bool StartsWith(std::span<const uint8_t> head, std::string_view magic) {
  // False for a head shorter than the magic, so nothing past the head's end is compared.
  return head.size() >= magic.size() && std::memcmp(head.data(), magic.data(), magic.size()) == 0;
}

}  // namespace

FileTypeCode DetectFileType(std::span<const uint8_t> head) {
  using namespace std::string_view_literals;
  // A BMP file header is 14 bytes and the smallest info header 12 more.
  if (StartsWith(head, "BM"sv) && head.size() >= 26) return kTypeBmp;
  if (StartsWith(head, "GIF87a"sv) || StartsWith(head, "GIF89a"sv)) return kTypeGif;
  if (StartsWith(head, "\xFF\xD8\xFF"sv)) return kTypeJpeg;
  if (StartsWith(head, "\x89PNG\r\n\x1A\n"sv)) return kTypePng;
  // The sv literals keep their embedded zero bytes, where a plain character string would end the
  // magic at the first one.
  if (StartsWith(head, "II*\0"sv) || StartsWith(head, "MM\0*"sv)) return kTypeTiff;
  // Version 1 only: version 2 is the large-document variant we cannot read.
  if (StartsWith(head, "8BPS\0\x01"sv)) return kTypePsd;
  return kTypeUnknown;
}

bool IsSupportedImageExtension(std::string_view extension) {
  static constexpr std::array<std::string_view, 7> kNames = {"tif", "tiff", "jpg", "jpeg",
                                                             "bmp", "psd",  "png"};
  // Only one leading dot is dropped: "." alone becomes empty and is refused.
  if (!extension.empty() && extension.front() == '.') extension.remove_prefix(1);
  if (extension.empty()) return false;
  return std::any_of(kNames.begin(), kNames.end(),
                     [&](std::string_view name) { return EqualIgnoringAtoZ(name, extension); });
}

}  // namespace glx
