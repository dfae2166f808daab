#include "model/imaging/jpeg/JpegTransform.h"

#include <turbojpeg.h>

#include <algorithm>
#include <new>
#include <string_view>

#include "model/imaging/jpeg/JpegReader.h"
#include "model/imaging/pixels/ImageGeometry.h"
#include "model/imaging/pixels/Picture.h"
#include "model/imaging/pixels/Transform.h"

namespace glx {
namespace {

constexpr uint8_t kSoi = 0xD8;
constexpr uint8_t kEoi = 0xD9;
constexpr uint8_t kSos = 0xDA;
constexpr uint8_t kApp0 = 0xE0;
constexpr uint8_t kApp1 = 0xE1;
constexpr uint8_t kApp14 = 0xEE;
constexpr uint8_t kApp15 = 0xEF;
constexpr uint8_t kCom = 0xFE;
// A segment: 0xFF, its marker, a big-endian length that counts itself.
constexpr size_t kSegmentHead = 4;
constexpr std::string_view kExifPrefix{"Exif\0\0", 6};
constexpr std::string_view kJfifPrefix{"JFIF\0", 5};
constexpr std::string_view kAdobePrefix{"Adobe"};
constexpr uint32_t kOrientationTag = 0x0112;
constexpr uint32_t kShortType = 3;

class TjHandle {
 public:
  explicit TjHandle(tjhandle handle) : handle_(handle) {}
  ~TjHandle() {
    if (handle_) tjDestroy(handle_);
  }
  TjHandle(const TjHandle&) = delete;
  TjHandle& operator=(const TjHandle&) = delete;
  tjhandle get() const { return handle_; }

 private:
  tjhandle handle_;
};

// A buffer TurboJPEG allocated for its output.
struct TjBuffer {
  unsigned char* data = nullptr;
  unsigned long size = 0;
  TjBuffer() = default;
  ~TjBuffer() { tjFree(data); }
  TjBuffer(const TjBuffer&) = delete;
  TjBuffer& operator=(const TjBuffer&) = delete;
  std::vector<uint8_t> Bytes() const { return {data, data + size}; }
};

struct Segment {
  size_t offset = 0;  // of its 0xFF
  size_t size = 0;    // the whole segment
  uint8_t marker = 0;
};

// The segments with a length ahead of the first scan.
std::vector<Segment> HeaderSegments(std::span<const uint8_t> jpeg) {
  std::vector<Segment> segments;
  if (jpeg.size() < 2 || jpeg[0] != 0xFF || jpeg[1] != kSoi) return segments;
  size_t at = 2;
  while (at + kSegmentHead <= jpeg.size() && jpeg[at] == 0xFF) {
    const uint8_t marker = jpeg[at + 1];
    if (marker == 0xFF) {  // a fill byte
      ++at;
      continue;
    }
    if (marker == kSos || marker == kEoi) break;
    const size_t size = 2 + (size_t{jpeg[at + 2]} << 8 | jpeg[at + 3]);
    if (size < kSegmentHead || size > jpeg.size() - at) break;
    segments.push_back({at, size, marker});
    at += size;
  }
  return segments;
}

bool IsMetadata(const Segment& s) { return (s.marker >= kApp0 && s.marker <= kApp15) || s.marker == kCom; }

bool PayloadStarts(std::span<const uint8_t> jpeg, const Segment& s, std::string_view prefix) {
  return s.size - kSegmentHead >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), jpeg.begin() + s.offset + kSegmentHead);
}

bool IsJfif(std::span<const uint8_t> jpeg, const Segment& s) {
  return s.marker == kApp0 && PayloadStarts(jpeg, s, kJfifPrefix);
}

bool IsAdobe(std::span<const uint8_t> jpeg, const Segment& s) {
  return s.marker == kApp14 && PayloadStarts(jpeg, s, kAdobePrefix);
}

// encoded with the metadata of original: the original's JFIF segment (its
// density) in place of the encoder's, the encoder's Adobe segment (it names
// the colour transform just used) in place of the original's, then every
// other APPn and COM segment of the original.
std::vector<uint8_t> WithMetadataOf(std::span<const uint8_t> original, std::span<const uint8_t> encoded) {
  const std::vector<Segment> source = HeaderSegments(original);
  const auto sourceJfif =
      std::find_if(source.begin(), source.end(), [&](const Segment& s) { return IsJfif(original, s); });
  std::vector<uint8_t> out(encoded.begin(), encoded.begin() + 2);
  const auto append = [&out](std::span<const uint8_t> from, const Segment& s) {
    out.insert(out.end(), from.begin() + s.offset, from.begin() + s.offset + s.size);
  };
  size_t rest = 2;
  for (const Segment& s : HeaderSegments(encoded)) {
    if (!IsMetadata(s)) break;
    rest = s.offset + s.size;
    if (IsJfif(encoded, s)) {
      if (sourceJfif != source.end()) {
        append(original, *sourceJfif);
      } else {
        append(encoded, s);
      }
    } else if (IsAdobe(encoded, s)) {
      append(encoded, s);
    }
  }
  for (const Segment& s : source)
    if (IsMetadata(s) && !IsJfif(original, s) && !IsAdobe(original, s)) append(original, s);
  out.insert(out.end(), encoded.begin() + rest, encoded.end());
  return out;
}

int TransformOf(int32_t rotation) {
  switch (rotation) {
    case kRotateClockwise: return TJXOP_ROT90;
    case kRotateHalf: return TJXOP_ROT180;
    case kRotateCounterClockwise: return TJXOP_ROT270;
    default: return TJXOP_NONE;
  }
}

// TurboJPEG finishes a call its decoder only warned about and then fails
// it, whatever the warning; TurnJpeg's whole check has refused the warnings
// that mean lost or guessed pixels before any call is made. TJERR_WARNING
// also stands for a fatal error that followed a warning (an imperfect turn
// of a file with an unknown JFIF version fails so), so a call that warned
// is trusted only as far as its output is checked.
bool Warned(const TjHandle& handle) { return tjGetErrorCode(handle.get()) == TJERR_WARNING; }

// Decoded at 1/8 of its size, read to its end mark; fault says what was
// wrong once its header had read.
bool DecodesWhole(std::span<const uint8_t> jpeg, DecodeFault& fault) {
  Picture check;
  return ReadJpeg(jpeg, check, JpegOutput::kNative, 1, &fault);
}

struct JpegLayout {
  int width = 0;
  int height = 0;
  int sampling = -1;
  int colourSpace = -1;
};

// Nothing when the header does not read; a warning about it is left to the
// whole check, once every value came back.
std::optional<JpegLayout> ReadLayout(const TjHandle& handle, std::span<const uint8_t> jpeg) {
  JpegLayout l;
  const int result = tjDecompressHeader3(handle.get(), jpeg.data(), jpeg.size(), &l.width, &l.height, &l.sampling,
                                         &l.colourSpace);
  const bool given = l.width > 0 && l.height > 0 && l.sampling >= 0 && l.colourSpace >= 0;
  if (result != 0 && !(Warned(handle) && given)) return std::nullopt;
  return l;
}

// The coefficients turned, every marker copied; nothing when the turn is
// not perfect (partial MCU blocks would have to move) or fails.
std::optional<std::vector<uint8_t>> TurnCoefficients(const TjHandle& transformer, std::span<const uint8_t> jpeg,
                                                     int32_t rotation) {
  tjtransform transform{};
  transform.op = TransformOf(rotation);
  transform.options = TJXOPT_PERFECT;  // and no TJXOPT_COPYNONE: all markers go along
  TjBuffer out;
  if (tjTransform(transformer.get(), jpeg.data(), jpeg.size(), 1, &out.data, &out.size, &transform, 0) != 0) {
    DecodeFault fault = DecodeFault::kNone;
    if (!Warned(transformer) || !DecodesWhole({out.data, out.size}, fault)) return std::nullopt;
  }
  return out.Bytes();
}

// Decoded whole, turned and encoded at quality 100, without the original's
// markers. Our own reader decodes: TurboJPEG's would report a decode that
// never finished (memory running out after a harmless warning) as one that
// only warned, and its empty rows would be written over the photo.
std::optional<std::vector<uint8_t>> TurnPixels(std::span<const uint8_t> jpeg, int32_t rotation, int sampling,
                                               DecodeFault& fault) {
  Picture picture;
  if (!ReadJpeg(jpeg, picture, JpegOutput::kCoded, 8, &fault)) return std::nullopt;
  RotatePicture(picture, rotation);
  const bool grey = picture.bitsPerPixel == 8;
  const int format = grey ? TJPF_GRAY : (picture.bitsPerPixel == 32 ? TJPF_CMYK : TJPF_RGB);
  const TjHandle encoder(tjInitCompress());
  if (!encoder.get()) return std::nullopt;
  // Turned chroma that was halved one way is halved the other way now:
  // only full chroma is kept as it was.
  const int turnedSampling = grey ? TJSAMP_GRAY : (sampling == TJSAMP_444 ? TJSAMP_444 : TJSAMP_420);
  TjBuffer out;
  // Given our own pixels and settings, the encoder fails only for want of
  // memory.
  if (tjCompress2(encoder.get(), picture.pixels.data(), int(picture.width), 0, int(picture.height), format,
                  &out.data, &out.size, turnedSampling, 100, 0) != 0)
    throw std::bad_alloc();
  return out.Bytes();
}

// The first IFD of an EXIF TIFF structure; see ResetExifOrientation.
bool ResetOrientationInTiff(std::span<uint8_t> tiff) {
  if (tiff.size() < 8) return false;
  bool little = false;
  if (tiff[0] == 'I' && tiff[1] == 'I') {
    little = true;
  } else if (!(tiff[0] == 'M' && tiff[1] == 'M')) {
    return false;
  }
  const auto u16 = [&](uint64_t at) -> uint32_t {
    return little ? tiff[at] | tiff[at + 1] << 8 : tiff[at] << 8 | tiff[at + 1];
  };
  const auto u32 = [&](uint64_t at) -> uint64_t {
    return little ? u16(at) | uint64_t{u16(at + 2)} << 16 : uint64_t{u16(at)} << 16 | u16(at + 2);
  };
  if (u16(2) != 42) return false;
  const uint64_t ifd = u32(4);
  if (ifd + 2 > tiff.size()) return false;
  const uint32_t entries = u16(ifd);
  for (uint32_t i = 0; i < entries; ++i) {
    const uint64_t entry = ifd + 2 + uint64_t{i} * 12;
    if (entry + 12 > tiff.size()) return false;
    if (u16(entry) != kOrientationTag) continue;
    if (u16(entry + 2) != kShortType || u32(entry + 4) != 1) return false;
    tiff[entry + 8] = little ? 1 : 0;
    tiff[entry + 9] = little ? 0 : 1;
    return true;
  }
  return false;
}

}  // namespace

std::vector<std::span<const uint8_t>> MetadataSegments(std::span<const uint8_t> jpeg) {
  std::vector<std::span<const uint8_t>> found;
  for (const Segment& s : HeaderSegments(jpeg))
    if (IsMetadata(s)) found.push_back(jpeg.subspan(s.offset, s.size));
  return found;
}

bool ResetExifOrientation(std::span<uint8_t> jpeg) {
  for (const Segment& s : HeaderSegments(jpeg)) {
    if (s.marker != kApp1 || !PayloadStarts(jpeg, s, kExifPrefix)) continue;
    const size_t tiffAt = s.offset + kSegmentHead + kExifPrefix.size();
    return ResetOrientationInTiff(jpeg.subspan(tiffAt, s.offset + s.size - tiffAt));
  }
  return false;
}

std::optional<TurnedJpeg> TurnJpeg(std::span<const uint8_t> jpeg, int32_t rotation, DecodeFault* fault) {
  if (fault) *fault = DecodeFault::kNone;
  if (TransformOf(rotation) == TJXOP_NONE || jpeg.empty()) return std::nullopt;
  const TjHandle transformer(tjInitTransform());
  if (!transformer.get()) return std::nullopt;
  const std::optional<JpegLayout> layout = ReadLayout(transformer, jpeg);
  if (!layout) return std::nullopt;
  // Either turn would write what the decoder makes of a cut or corrupt
  // scan (a grey block, a smear) over the user's photo. Checked first at
  // 1/8 of the size: a few bytes that claim a huge picture are found out
  // where their data ends, before anything of that size is reserved.
  DecodeFault whole = DecodeFault::kNone;
  if (!DecodesWhole(jpeg, whole)) {
    if (fault) *fault = whole;
    return std::nullopt;
  }
  TurnedJpeg turned;
  turned.width = static_cast<uint32_t>(layout->width);
  turned.height = static_cast<uint32_t>(layout->height);
  if (std::optional<std::vector<uint8_t>> bytes = TurnCoefficients(transformer, jpeg, rotation)) {
    turned.bytes = std::move(*bytes);
    turned.lossless = true;
  } else if (std::optional<std::vector<uint8_t>> encoded = TurnPixels(jpeg, rotation, layout->sampling, whole)) {
    turned.bytes = WithMetadataOf(jpeg, *encoded);
  } else {
    if (fault) *fault = whole;
    return std::nullopt;
  }
  ResetExifOrientation(turned.bytes);
  return turned;
}

}  // namespace glx
