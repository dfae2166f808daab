#pragma once
// CImage: the program's one door to image files. It holds one picture as
// packed pixels (24-bit RGB after Load, the file's own layout after
// LoadNative; see Picture.h), reads sizes from headers, shrinks, turns,
// crops, shadows and writes pictures, and computes an average colour.
//
// Every writer encodes the whole file in memory, builds the new file beside
// its target with one write and renames it over the target only when it is
// complete, so a failed write leaves any existing file as it was. A target
// that is a symbolic link is replaced where it points (see ReplacingFile);
// whoever must not follow links there takes the encoded bytes instead.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/imaging/files/FileType.h"
#include "model/imaging/pixels/Alpha.h"
#include "model/imaging/pixels/Picture.h"
#include "model/imaging/pixels/ImageGeometry.h"

namespace glx {

class FileHead;

struct ImageSize {
  int32_t width = 0;
  int32_t height = 0;
  bool operator==(const ImageSize&) const = default;
};

// What a header read finds of a file.
struct FileDimensions {
  ImageSize size;                       // (0, 0) for an unreadable or unsupported file
  std::optional<uint64_t> fileBytes;  // none when the file cannot be opened
};

class CImage {
 public:
  // Empty; the palette count starts at 256 until a read resets it.
  CImage() { picture_.paletteCount = 256; }
  // Copies share nothing: one decode can feed several outputs.
  CImage(const CImage&) = default;
  CImage& operator=(const CImage&) = default;
  ~CImage() = default;

  // The decoders are linked in; there is nothing to load at run time.
  static bool LibraryReady() { return true; }

  void Clear() { Release(); }
  void Release();

  // The colour the picture's transparent parts are laid onto wherever it
  // becomes opaque: by Load and LoadForOutput as they read, and by
  // GetRgbPixels, GetAverageColour, AddDropShadow and the JPEG encoders.
  // Red in the low byte; white until set. Set it, before reading, to the
  // colour the picture will stand on where it is shown.
  void SetMatte(uint32_t colour) { matte_ = colour; }
  uint32_t GetMatte() const { return matte_; }

  // Reads BMP, GIF, JPEG, PNG, TIFF or PSD into 24-bit RGB, laid onto the
  // matte.
  bool Load(const std::string& path);
  // Load, for outputs of at most minWidth x minHeight made from the crop
  // region (in file pixels): a JPEG is decoded at the smallest DCT scale
  // that keeps the region at least that large. Crop rectangles handed to
  // Save and SaveJpeg stay in file pixels; they are scaled to the decode.
  bool LoadForOutput(const std::string& path, const CropRect& crop, uint32_t minWidth,
                     uint32_t minHeight);
  // What LoadForOutput with the same arguments holds at its peak, with a
  // copy of the picture it gives, reckoned from the size the file's header
  // declares (a few bytes of file can declare gigapixels), at the scale it
  // would be decoded. None when the header cannot be read.
  static std::optional<uint64_t> LoadMemory(const std::string& path, const CropRect& crop,
                                            uint32_t minWidth, uint32_t minHeight);
  // Reads BMP, JPEG, PNG, TIFF (first page) or PSD at its own depth with
  // its palette and resolution; alpha kept, straight (Alpha.h).
  bool LoadNative(const std::string& path);
  // LoadNative for a picture that will be written back over its file: it
  // fails also when the file's picture does not decode whole, and fault
  // then says why (it stays kNone when the file cannot be read at all).
  bool LoadWhole(const std::string& path, DecodeFault& fault);
  // Copies width x height x 3 bytes of 24-bit RGB; the file type becomes 0.
  void SetPixels(const uint8_t* rgb, uint32_t width, uint32_t height);

  ImageSize GetSize() const;
  // From the header only; (0, 0) for an unreadable or unsupported file.
  static ImageSize GetFileDimensions(const std::string& path);
  // The same header read, with the file's size in bytes.
  static FileDimensions ReadFileDimensions(const std::string& path);
  // By content; 0 when the file cannot be read or is not recognised.
  static int8_t GuessFileType(const std::string& path);
  static bool IsSupportedExtension(std::string_view extension);

  // Pixel operations: true when done; on false the picture is unchanged.
  bool Shrink(uint32_t width, uint32_t height);  // never enlarges
  bool Rotate(int32_t code);                     // RotationCode 0, 1 or 2
  bool Crop(int32_t left, int32_t top, int32_t right, int32_t bottom);
  // Grows the picture by shadowWidth right and down (24-bit afterwards);
  // colour has red in the low byte.
  bool AddDropShadow(uint32_t colour, uint32_t shadowWidth);

  // Crops, shrinks to (width - shadow) x (height - shadow), turns, adds the
  // shadow and appends the JPEG file to out. True when it was encoded.
  bool EncodeJpeg(std::vector<uint8_t>& out, uint32_t width, uint32_t height, const CropRect& crop,
                  int32_t rotation, int quality, uint32_t shadowColour, uint32_t shadowWidth);
  // EncodeJpeg leaving this picture as it is: the crop, or else the shrink,
  // reads it into a smaller picture of the output's own, so one decode can
  // feed several outputs without a copy of the whole picture.
  bool EncodeJpegOfCopy(std::vector<uint8_t>& out, uint32_t width, uint32_t height,
                        const CropRect& crop, int32_t rotation, int quality,
                        uint32_t shadowColour, uint32_t shadowWidth) const;
  // EncodeJpeg, written to path. True when the file was written.
  bool SaveJpeg(const std::string& path, uint32_t width, uint32_t height, const CropRect& crop,
                int32_t rotation, int quality, uint32_t shadowColour, uint32_t shadowWidth);
  // Shrink to width x height, turn, write in the named type.
  bool SavePng(const std::string& path, uint32_t width, uint32_t height, int32_t rotation);
  bool SaveBmp(const std::string& path, uint32_t width, uint32_t height, int32_t rotation);
  bool SaveTiff(const std::string& path, uint32_t width, uint32_t height, int32_t rotation);
  bool SavePsd(const std::string& path, uint32_t width, uint32_t height, int32_t rotation);
  // Writes in the type the picture was read from (JPEG at quality 100).
  // Refused, writing nothing, for a picture made by SetPixels and for one
  // whose file held more than its type's writer keeps (GetRewriteLoss).
  bool Save(const std::string& path, uint32_t width, uint32_t height, const CropRect& crop,
            int32_t rotation);

  // The mean of the picture's distinct colours (each counted once, at most
  // the first 256000), red in bits 16 to 23; 0 without a picture.
  uint32_t GetAverageColour() const;

  // What a display needs: a 24-bit RGB copy of the picture, rows packed.
  std::vector<uint8_t> GetRgbPixels() const { return RgbPixels(picture_, matte_); }

  const std::vector<uint8_t>& GetPixels() const { return picture_.pixels; }
  int8_t GetFileType() const { return fileType_; }
  uint32_t GetBitsPerPixel() const { return picture_.bitsPerPixel; }
  uint32_t GetBytesPerPixel() const { return bytesPerPixel_; }
  const std::array<PaletteEntry, 256>& GetPalette() const { return picture_.palette; }
  uint32_t GetPaletteCount() const { return picture_.paletteCount; }
  const Resolution& GetResolution() const { return picture_.resolution; }
  uint32_t GetPngBitDepth() const { return pngBitDepth_; }
  uint32_t GetPngColourType() const { return pngColourType_; }
  uint32_t GetPsdChannelCount() const { return psdChannels_; }
  RewriteLoss GetRewriteLoss() const { return picture_.loss; }

 private:
  bool Read(const std::string& path, bool native, const CropRect* crop, uint32_t minWidth,
            uint32_t minHeight, DecodeFault* whole);
  bool ReadJpegFor(const FileHead& head, const CropRect* crop, uint32_t minWidth, uint32_t minHeight);
  // The type read, and no palette or resolution until the read gives one.
  void StartRead(FileTypeCode type);
  void Adopt(Picture&& picture, FileTypeCode type);
  void PixelsChanged();
  CropRect ToDecodedPixels(const CropRect& crop) const;
  template <typename Writer>
  bool Write(const std::string& path, Writer write);
  template <typename Writer>
  bool ShrinkTurnWrite(const std::string& path, uint32_t width, uint32_t height, int32_t rotation,
                       Writer write);

  Picture picture_;
  int8_t fileType_ = kTypeUnknown;
  uint32_t bytesPerPixel_ = 1;
  uint32_t pngBitDepth_ = 8;
  uint32_t pngColourType_ = 0;
  uint32_t psdChannels_ = 3;
  uint32_t matte_ = kWhiteMatte;
  // A JPEG decoded at decodeEighths_ / 8 of its size (8: full size).
  uint32_t decodeEighths_ = 8;
};

}  // namespace glx
