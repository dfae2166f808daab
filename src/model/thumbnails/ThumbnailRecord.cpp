/*
 * Builds and parses thumbnail records: EncodeThumbnailRecord lays out the size fields, the pixels
 * and the zero-terminated key, and DecodeThumbnailRecord checks them back into views over the
 * caller's bytes.
 */
#include "model/thumbnails/ThumbnailRecord.h"

#include "model/imaging/pixels/Picture.h"
#include "platform/ByteOrder.h"

namespace glx {
namespace {

// The width and height fields, four bytes each, that come before the pixels.
constexpr size_t kSizeFields = 8;

}  // namespace

std::string ThumbnailKeyTail(std::string_view key) {
  std::string tail(key);
  tail.push_back('\0');
  return tail;
}

std::string EncodeThumbnailRecord(uint32_t width, uint32_t height, std::string_view rgb,
                                  std::string_view key) {
  RecordWriter record(kSizeFields + rgb.size() + key.size() + 1);
  record.I32(static_cast<int32_t>(width)).I32(static_cast<int32_t>(height));
  record.Bytes(rgb).Bytes(ThumbnailKeyTail(key));
  return record.Take();
}

std::optional<ThumbnailRecord> DecodeThumbnailRecord(std::string_view bytes) {
  RecordReader reader(bytes);
  int32_t width = reader.I32();
  int32_t height = reader.I32();
  if (reader.Overrun() || width <= 0 || height <= 0) return std::nullopt;
  std::optional<size_t> pixelBytes = PixelBufferSize(uint32_t(width), uint32_t(height), 3);
  // Reject the record when there is no size or the pixels are longer than the bytes after the size
  // fields; without an overrun there are at least 8 bytes, so the subtraction cannot wrap.
  if (!pixelBytes || *pixelBytes > bytes.size() - kSizeFields) return std::nullopt;

  ThumbnailRecord record;
  record.width = uint32_t(width);
  record.height = uint32_t(height);
  record.pixels = bytes.substr(kSizeFields, *pixelBytes);
  // Whatever follows the pixels is the key tail.
  record.keyTail = bytes.substr(kSizeFields + *pixelBytes);
  if (!record.keyTail.empty() && record.keyTail.back() != '\0') return std::nullopt;
  return record;
}

}  // namespace glx
