#include "model/imaging/Image.h"

#include <algorithm>
#include <bitset>
#include <memory>

#include "model/imaging/files/FileBytes.h"
#include "model/imaging/files/FileHead.h"
#include "model/imaging/files/MappedFile.h"
#include "model/imaging/files/ReplacingFile.h"
#include "model/imaging/formats/BmpReader.h"
#include "model/imaging/formats/BmpWriter.h"
#include "model/imaging/formats/GifReader.h"
#include "model/imaging/formats/PngReader.h"
#include "model/imaging/formats/PngWriter.h"
#include "model/imaging/formats/PsdReader.h"
#include "model/imaging/formats/PsdWriter.h"
#include "model/imaging/formats/TiffReader.h"
#include "model/imaging/formats/TiffWriter.h"
#include "model/imaging/jpeg/JpegReader.h"
#include "model/imaging/jpeg/JpegWriter.h"
#include "model/imaging/pixels/DropShadow.h"
#include "model/imaging/pixels/Resample.h"
#include "model/imaging/pixels/Transform.h"

namespace glx {

namespace {

// The longest signature DetectFileType looks for (a BMP's headers).
constexpr size_t kTypeSignatureBytes = 26;

constexpr uint32_t kMaxAverageColours = 256000;
constexpr uint32_t kOriginalCopyShadowColour = 0xC0C0C0;

bool ReadHeader(FileTypeCode type, std::span<const uint8_t> bytes, ImageHeader& header) {
  switch (type) {
    case kTypeBmp: return ReadBmpHeader(bytes, header);
    case kTypeGif: return ReadGifHeader(bytes, header);
    case kTypeJpeg: return ReadJpegHeader(bytes, header);
    case kTypePng: return ReadPngHeader(bytes, header);
    case kTypeTiff: return ReadTiffHeader(bytes, header);
    case kTypePsd: return ReadPsdHeader(bytes, header);
    default: return false;
  }
}

// A header from the first bytes of the file, read on while the header may
// run past them. Each parser, given the first part of a file, either fails
// or gives the whole file's answer, except libjpeg, which may read past a
// cut inside its last segment but says when it ran out.
// TIFF and PSD headers point or reach anywhere in the file (a TIFF's
// directory often sits at its end, a PSD's section lengths are checked
// against its size): those are mapped, which reads only the pages touched.
// fileBytes: the file's size once it is open.
// type: what the file's content says it is.
bool ReadHeaderOf(const std::string& path, ImageHeader& header, std::optional<uint64_t>& fileBytes,
                  FileTypeCode& type) {
  FileHead head;
  if (!head.Open(path)) return false;
  fileBytes = head.FileSize();
  type = DetectFileType(head.Bytes());
  if (type == kTypeTiff || type == kTypePsd) {
    MappedFile file;
    return file.Open(path) && ReadHeader(type, file.Bytes(), header);
  }
  if (type == kTypeUnknown) return false;
  for (;;) {
    bool ranOut = false;
    bool read = false;
    if (type == kTypeJpeg) {
      read = ReadJpegHeader(head.Bytes(), header, ranOut);
    } else {
      read = ReadHeader(type, head.Bytes(), header);
      ranOut = !read;  // perhaps for want of the rest
    }
    if (head.Whole() || !ranOut) return read;
    if (!head.Extend()) return false;
  }
}

bool ReadNative(FileTypeCode type, std::span<const uint8_t> bytes, Picture& picture, DecodeFault* whole) {
  switch (type) {
    case kTypeBmp: return ReadBmp(bytes, picture, whole);
    case kTypeJpeg: return ReadJpeg(bytes, picture, JpegOutput::kNative, 8, whole);
    case kTypePng: return ReadPng(bytes, picture, whole);
    case kTypeTiff: return ReadTiff(bytes, picture, whole);
    case kTypePsd: return ReadPsd(bytes, picture, whole);
    default: return false;
  }
}

// The area a crop rectangle leaves of a width x height picture: a negative
// left or top becomes 0, a right or bottom at or past the edge becomes the
// last column or row (so the edge pixel itself is lost).
struct Clamped {
  int64_t left, top, right, bottom;
  int64_t Width() const { return right - left; }
  int64_t Height() const { return bottom - top; }
};

Clamped Clamp(const CropRect& r, uint32_t width, uint32_t height) {
  Clamped c{std::max<int64_t>(r.Left, 0), std::max<int64_t>(r.Top, 0), r.Right, r.Bottom};
  if (c.right >= int64_t{width}) c.right = int64_t{width} - 1;
  if (c.bottom >= int64_t{height}) c.bottom = int64_t{height} - 1;
  return c;
}

bool Cropped(const CropRect& r) { return r.Left != 0 || r.Top != 0 || r.Right != 0 || r.Bottom != 0; }

// The scale, in eighths, a JPEG of width x height is decoded at so that its
// crop region stays at least minWidth x minHeight.
unsigned JpegDecodeScale(uint32_t width, uint32_t height, const CropRect& crop, uint32_t minWidth,
                         uint32_t minHeight) {
  const Clamped region = Cropped(crop) ? Clamp(crop, width, height) : Clamped{0, 0, width, height};
  if (region.Width() <= 0 || region.Height() <= 0) return 8;
  return JpegScaleFor(uint32_t(region.Width()), uint32_t(region.Height()), minWidth, minHeight);
}

}  // namespace

void CImage::Release() {
  picture_.pixels.clear();
  picture_.pixels.shrink_to_fit();
  picture_.width = picture_.height = 0;
}

bool CImage::Load(const std::string& path) { return Read(path, false, nullptr, 0, 0, nullptr); }

bool CImage::LoadForOutput(const std::string& path, const CropRect& crop, uint32_t minWidth,
                           uint32_t minHeight) {
  return Read(path, false, &crop, minWidth, minHeight, nullptr);
}

bool CImage::LoadNative(const std::string& path) { return Read(path, true, nullptr, 0, 0, nullptr); }

bool CImage::LoadWhole(const std::string& path, DecodeFault& fault) {
  fault = DecodeFault::kNone;
  return Read(path, true, nullptr, 0, 0, &fault);
}

bool CImage::Read(const std::string& path, bool native, const CropRect* crop, uint32_t minWidth,
                  uint32_t minHeight, DecodeFault* whole) {
  Release();
  if (!native) {
    FileHead head;
    if (!head.Open(path, kTypeSignatureBytes)) return false;
    if (DetectFileType(head.Bytes()) == kTypeJpeg) return ReadJpegFor(head, crop, minWidth, minHeight);
  }
  FileBytes file;
  if (!file.Open(path)) return false;
  const FileTypeCode type = DetectFileType(file.Bytes());
  StartRead(type);
  Picture picture;
  bool ok = false;
  if (native) {
    ok = ReadNative(type, file.Bytes(), picture, whole);
  } else {
    ok = type == kTypeGif ? ReadGif(file.Bytes(), picture) : ReadNative(type, file.Bytes(), picture, nullptr);
    if (ok) ConvertToRgb(picture, matte_);
  }
  if (!ok) return false;
  if (type == kTypePng || type == kTypePsd) {
    ImageHeader header;
    ReadHeader(type, file.Bytes(), header);
    if (type == kTypePng) pngBitDepth_ = header.pngBitDepth, pngColourType_ = header.pngColourType;
    if (type == kTypePsd) psdChannels_ = header.channels;
  }
  Adopt(std::move(picture), type);
  decodeEighths_ = 8;
  return true;
}

// A JPEG is decoded as it is read, at the smallest scale that keeps the
// cropped region at least minWidth x minHeight: a camera photo is never
// held whole in memory.
bool CImage::ReadJpegFor(const FileHead& head, const CropRect* crop, uint32_t minWidth,
                         uint32_t minHeight) {
  unsigned eighths = 8;
  const auto scaleFor = [&](uint32_t width, uint32_t height) {
    if (crop) eighths = JpegDecodeScale(width, height, *crop, minWidth, minHeight);
    return eighths;
  };
  StartRead(kTypeJpeg);
  Picture picture;
  if (!ReadJpegFile(head.Descriptor(), picture, JpegOutput::kRgb, scaleFor)) return false;
  Adopt(std::move(picture), kTypeJpeg);
  decodeEighths_ = eighths;
  return true;
}

void CImage::StartRead(FileTypeCode type) {
  fileType_ = type;
  picture_.paletteCount = 0;
  picture_.palette = {};
  picture_.resolution = {};
}

void CImage::Adopt(Picture&& picture, FileTypeCode type) {
  picture_ = std::move(picture);
  fileType_ = type;
  bytesPerPixel_ = picture_.BytesPerPixel();
}

void CImage::SetPixels(const uint8_t* rgb, uint32_t width, uint32_t height) {
  const size_t size = size_t{width} * height * 3;
  picture_.pixels.assign(rgb, rgb + size);
  picture_.width = width;
  picture_.height = height;
  picture_.bitsPerPixel = 24;
  picture_.loss = RewriteLoss::kNone;
  bytesPerPixel_ = 3;
  fileType_ = kTypeUnknown;
  decodeEighths_ = 8;
}

ImageSize CImage::GetSize() const {
  return {int32_t(picture_.width), int32_t(picture_.height)};
}

ImageSize CImage::GetFileDimensions(const std::string& path) {
  return ReadFileDimensions(path).size;
}

FileDimensions CImage::ReadFileDimensions(const std::string& path) {
  FileDimensions read;
  ImageHeader header;
  FileTypeCode type = kTypeUnknown;
  if (ReadHeaderOf(path, header, read.fileBytes, type))
    read.size = {int32_t(header.width), int32_t(header.height)};
  return read;
}

std::optional<uint64_t> CImage::LoadMemory(const std::string& path, const CropRect& crop,
                                           uint32_t minWidth, uint32_t minHeight) {
  ImageHeader header;
  std::optional<uint64_t> fileBytes;
  FileTypeCode type = kTypeUnknown;
  if (!ReadHeaderOf(path, header, fileBytes, type)) return std::nullopt;
  const uint64_t width = header.width, height = header.height;
  if (type != kTypeJpeg) {
    // Decoded whole at the file's own depth and turned into RGB beside it;
    // then the RGB picture and a copy of it for the outputs.
    const uint64_t native = std::clamp<uint64_t>(header.bitsPerPixel / 8, 1, 8);
    return width * height * std::max<uint64_t>(native + 3, 3 + 3);
  }
  const unsigned eighths = JpegDecodeScale(width, height, crop, minWidth, minHeight);
  const uint64_t rows = (width * eighths + 7) / 8 * ((height * eighths + 7) / 8);
  // CMYK rows are decoded beside their RGB; a copy of the result for the
  // outputs.
  const uint64_t perPixel = header.channels == 4 ? 4 + 3 + 3 : 3 + 3;
  return header.coefficientBytes + rows * perPixel;
}

int8_t CImage::GuessFileType(const std::string& path) {
  FileHead head;
  return head.Open(path, kTypeSignatureBytes) ? DetectFileType(head.Bytes()) : kTypeUnknown;
}

bool CImage::IsSupportedExtension(std::string_view extension) {
  return IsSupportedImageExtension(extension);
}

void CImage::PixelsChanged() {
  bytesPerPixel_ = picture_.BytesPerPixel();
  decodeEighths_ = 8;
}

bool CImage::Shrink(uint32_t width, uint32_t height) {
  if (width == picture_.width && height == picture_.height) return false;
  if (!ShrinkPicture(picture_, width, height)) return false;
  PixelsChanged();
  return true;
}

bool CImage::Rotate(int32_t code) {
  if (!RotatePicture(picture_, code)) return false;
  PixelsChanged();
  return true;
}

bool CImage::Crop(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (picture_.Empty()) return false;
  const Clamped c = Clamp({left, top, right, bottom}, picture_.width, picture_.height);
  if (c.Width() <= 0 || c.Height() <= 0) return false;
  CropPicture(picture_, uint32_t(c.left), uint32_t(c.top), uint32_t(c.right), uint32_t(c.bottom));
  PixelsChanged();
  return true;
}

bool CImage::AddDropShadow(uint32_t colour, uint32_t shadowWidth) {
  // A width past the side limit would wrap the sums below.
  if (picture_.Empty() || shadowWidth > kMaxSide ||
      !PixelBufferSize(picture_.width + shadowWidth, picture_.height + shadowWidth, 3)) {
    return false;
  }
  ConvertToRgb(picture_, matte_);
  AddShadow(picture_, colour, shadowWidth);
  PixelsChanged();
  return true;
}

CropRect CImage::ToDecodedPixels(const CropRect& crop) const {
  if (decodeEighths_ == 8) return crop;
  auto scale = [this](int32_t v) { return int32_t(int64_t{v} * decodeEighths_ / 8); };
  return {scale(crop.Left), scale(crop.Top), scale(crop.Right), scale(crop.Bottom)};
}

template <typename Writer>
bool CImage::Write(const std::string& path, Writer write) {
  std::vector<uint8_t> bytes;
  if (!write(bytes)) return false;
  ReplacingFile file(path);
  return file.Open() && file.Write(bytes.data(), bytes.size()) && file.Commit();
}

bool CImage::SaveJpeg(const std::string& path, uint32_t width, uint32_t height, const CropRect& crop,
                      int32_t rotation, int quality, uint32_t shadowColour, uint32_t shadowWidth) {
  return Write(path, [&](std::vector<uint8_t>& out) {
    return EncodeJpeg(out, width, height, crop, rotation, quality, shadowColour, shadowWidth);
  });
}

bool CImage::EncodeJpeg(std::vector<uint8_t>& out, uint32_t width, uint32_t height,
                        const CropRect& crop, int32_t rotation, int quality, uint32_t shadowColour,
                        uint32_t shadowWidth) {
  if (picture_.Empty()) return false;
  // JPEG holds neither palettes nor alpha; convert before any resampling,
  // which would otherwise blend in the colours under transparent parts.
  if (picture_.Indexed()) ConvertToRgb(picture_, matte_);
  ConvertToOpaque(picture_, matte_);
  const CropRect region = ToDecodedPixels(crop);
  Crop(region.Left, region.Top, region.Right, region.Bottom);
  const int64_t w = int64_t{width} - shadowWidth, h = int64_t{height} - shadowWidth;
  if (w != picture_.width || h != picture_.height) {
    Shrink(w > 0 ? uint32_t(w) : 0, h > 0 ? uint32_t(h) : 0);
  }
  if (IsRotation(rotation)) Rotate(rotation);
  if (shadowWidth != 0) AddDropShadow(shadowColour, shadowWidth);
  PixelsChanged();
  return WriteJpeg(out, picture_, quality);
}

bool CImage::EncodeJpegOfCopy(std::vector<uint8_t>& out, uint32_t width, uint32_t height,
                              const CropRect& crop, int32_t rotation, int quality,
                              uint32_t shadowColour, uint32_t shadowWidth) const {
  if (picture_.Empty()) return false;
  CImage output;
  CropRect left = crop;  // what output still has to crop
  // Only a picture EncodeJpeg would not convert first can be read straight
  // into the first smaller step.
  const bool plain = !picture_.Indexed() && (picture_.bitsPerPixel == 24 || picture_.bitsPerPixel == 8);
  const Clamped c = Clamp(ToDecodedPixels(crop), picture_.width, picture_.height);
  const int64_t w = int64_t{width} - shadowWidth, h = int64_t{height} - shadowWidth;
  bool reduced = false;
  if (plain && c.Width() > 0 && c.Height() > 0) {
    CropPicture(picture_, output.picture_, uint32_t(c.left), uint32_t(c.top), uint32_t(c.right),
                uint32_t(c.bottom));
    reduced = true;
  } else if (plain && (w != picture_.width || h != picture_.height)) {
    reduced = ShrinkPicture(picture_, output.picture_, w > 0 ? uint32_t(w) : 0, h > 0 ? uint32_t(h) : 0);
  }
  if (reduced) {
    left = CropRect{};
    output.PixelsChanged();
  } else {
    output = *this;
  }
  return output.EncodeJpeg(out, width, height, left, rotation, quality, shadowColour, shadowWidth);
}

template <typename Writer>
bool CImage::ShrinkTurnWrite(const std::string& path, uint32_t width, uint32_t height,
                             int32_t rotation, Writer write) {
  if (picture_.Empty()) return false;
  if (width != picture_.width || height != picture_.height) Shrink(width, height);
  if (IsRotation(rotation)) Rotate(rotation);
  return Write(path, [&](std::vector<uint8_t>& out) { return write(out, picture_); });
}

bool CImage::SavePng(const std::string& path, uint32_t width, uint32_t height, int32_t rotation) {
  return ShrinkTurnWrite(path, width, height, rotation, WritePng);
}

bool CImage::SaveBmp(const std::string& path, uint32_t width, uint32_t height, int32_t rotation) {
  return ShrinkTurnWrite(path, width, height, rotation, WriteBmp);
}

bool CImage::SaveTiff(const std::string& path, uint32_t width, uint32_t height, int32_t rotation) {
  return ShrinkTurnWrite(path, width, height, rotation, WriteTiff);
}

bool CImage::SavePsd(const std::string& path, uint32_t width, uint32_t height, int32_t rotation) {
  return ShrinkTurnWrite(path, width, height, rotation, WritePsd);
}

bool CImage::Save(const std::string& path, uint32_t width, uint32_t height, const CropRect& crop,
                  int32_t rotation) {
  if (picture_.loss != RewriteLoss::kNone) return false;
  switch (fileType_) {
    case kTypeBmp: return SaveBmp(path, width, height, rotation);
    case kTypeJpeg:
      return SaveJpeg(path, width, height, crop, rotation, 100, kOriginalCopyShadowColour, 0);
    case kTypePng: return SavePng(path, width, height, rotation);
    case kTypeTiff: return SaveTiff(path, width, height, rotation);
    case kTypePsd: return SavePsd(path, width, height, rotation);
    default: return false;
  }
}

uint32_t CImage::GetAverageColour() const {
  if (picture_.Empty()) return 0;
  const std::vector<uint8_t> rgb = RgbPixels(picture_, matte_);
  // One bit per possible colour: 2 MB, cheaper than any hash set here.
  auto seen = std::make_unique<std::bitset<1u << 24>>();
  uint64_t sums[3] = {0, 0, 0};
  uint32_t count = 0;
  for (size_t i = 0; i + 2 < rgb.size() && count < kMaxAverageColours; i += 3) {
    const uint32_t key = uint32_t{rgb[i]} << 16 | uint32_t{rgb[i + 1]} << 8 | rgb[i + 2];
    if (seen->test(key)) continue;
    seen->set(key);
    for (int c = 0; c < 3; ++c) sums[c] += rgb[i + c];
    ++count;
  }
  return uint32_t(sums[0] / count) << 16 | uint32_t(sums[1] / count) << 8 | uint32_t(sums[2] / count);
}

}  // namespace glx
