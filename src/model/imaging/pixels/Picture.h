#pragma once
// The in-memory picture every reader fills and every writer takes: rows
// packed without padding, 8-bit samples. The layouts by bits per pixel:
//    8  one byte a pixel: a palette index when the palette has entries,
//       else a grey level
//   16  grey, alpha
//   24  red, green, blue
//   32  red, green, blue, alpha
// Alpha is straight: colours are not multiplied by it (Alpha.h).

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <vector>

namespace glx {

// Decoders refuse anything larger before they allocate. A decode that holds
// a share of the decode budget (DecodeBudget.h) was reckoned from its
// declared size against the memory, so it may take up to a gigapixel
// (32768 x 32768) and a valid large photo is made; every other read keeps
// the tighter limit, so a hostile header cannot make it reserve gigabytes.
// Whatever the limit, a decoder first checks that the file's data can hold
// the picture its header claims (CompressionBounds.h), unless the claim
// costs little: a few bytes that claim a gigapixel are refused at once,
// budgeted or not.
inline constexpr uint64_t kMaxPixelCount = uint64_t{1} << 27;
inline constexpr uint64_t kMaxBudgetedPixelCount = uint64_t{1} << 30;
inline constexpr uint32_t kMaxSide = 1u << 20;

// The pixel limit of a decode on the calling thread now.
uint64_t PixelCountLimit();

// While one lives, the decodes of its thread are budgeted and take the
// larger limit.
class BudgetedDecodes {
 public:
  BudgetedDecodes();
  ~BudgetedDecodes();
  BudgetedDecodes(const BudgetedDecodes&) = delete;
  BudgetedDecodes& operator=(const BudgetedDecodes&) = delete;
};

// Whether the decode on the calling thread is to stop: its result would be
// thrown away. The readers ask between rows, scans or strips and then fail
// as for a file they cannot read.
bool DecodeStopRequested();

// While one lives, stop ends the decodes of its thread at their next row.
class StoppableDecodes {
 public:
  explicit StoppableDecodes(std::stop_token stop);
  ~StoppableDecodes();
  StoppableDecodes(const StoppableDecodes&) = delete;
  StoppableDecodes& operator=(const StoppableDecodes&) = delete;

 private:
  const std::stop_token stop_;
  const std::stop_token* outer_;  // the one it replaces while it lives
};

// Byte size of a packed picture, or nothing when it breaks the limits.
std::optional<size_t> PixelBufferSize(uint32_t width, uint32_t height, uint32_t bytesPerPixel);

struct PaletteEntry {
  uint8_t red = 0, green = 0, blue = 0;
  uint8_t alpha = 255;  // only PNG palettes carry a transparency
  bool operator==(const PaletteEntry&) const = default;
};

// Density as the file states it; each writer converts to its own unit.
struct Resolution {
  enum Unit : uint32_t { kNone = 0, kPerInch = 1, kPerCentimetre = 2, kPerMetre = 3 };
  uint32_t horizontal = 0;
  uint32_t vertical = 0;
  uint32_t unit = kNone;
  bool Known() const { return horizontal != 0 && vertical != 0 && unit != kNone; }
  // Dots per inch / per metre, rounded, or 0 when not known.
  uint32_t PerInch(uint32_t value) const;
  uint32_t PerMetre(uint32_t value) const;
  bool operator==(const Resolution&) const = default;
};

// What a rewrite in the file's own type would lose; such a rewrite is
// refused because it would destroy the original.
enum class RewriteLoss { kNone, kLayers, kPages, kWideSamples, kExtraChannels, kColourModel };

// Why a read that must give a file's whole picture gave none although the
// file's header read: its data ends early, the decoder found it damaged
// (a warning of missing or guessed pixels), or its coding lets damage pass
// unseen, so that no decode can show it whole. What a lenient read makes of such a file may
// be shown, but never written back over it.
enum class DecodeFault { kNone, kCutShort, kDamaged, kUnchecked };

struct Picture {
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t bitsPerPixel = 0;
  std::vector<uint8_t> pixels;
  std::array<PaletteEntry, 256> palette{};
  uint32_t paletteCount = 0;
  Resolution resolution;
  // Sample depth in the file (1, 2, 4, 8, 16): a PNG is written back at it.
  uint32_t fileBitDepth = 8;
  RewriteLoss loss = RewriteLoss::kNone;

  uint32_t BytesPerPixel() const { return bitsPerPixel / 8; }
  size_t Stride() const { return size_t{width} * BytesPerPixel(); }
  bool Indexed() const { return bitsPerPixel == 8 && paletteCount > 0; }
  bool Empty() const { return pixels.empty(); }
  // Sizes the buffer for width x height at bitsPerPixel; false (and nothing
  // allocated) beyond the limits.
  bool Allocate(uint32_t w, uint32_t h, uint32_t bits);
};

// What a header query reports without decoding pixels.
struct ImageHeader {
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t bitsPerPixel = 0;  // as a native read would deliver it
  Resolution resolution;
  uint32_t pngBitDepth = 8;
  uint32_t pngColourType = 0;
  uint32_t channels = 3;      // PSD channel count; a JPEG's components
  // A JPEG stored in several scans (progressive): what its decoder holds
  // for the whole picture at any scale. 0 otherwise.
  uint64_t coefficientBytes = 0;
};

// A picture of picture's layout, palette and resolution without pixels.
Picture EmptyLike(const Picture& picture);

// Conversions to the layouts the writers and the pixel operations need.
// Each leaves a picture already in the target layout alone. Transparent
// and partly transparent pixels are laid onto matte (Alpha.h), a colour
// with red in the low byte.
void ConvertToRgb(Picture& picture, uint32_t matte);     // 24 bits, palette dropped
// Without alpha: 32 -> 24, 16 -> 8 grey (24 on a matte that is not grey).
void ConvertToOpaque(Picture& picture, uint32_t matte);
// A plain 24-bit RGB copy (for display and colour statistics).
std::vector<uint8_t> RgbPixels(const Picture& picture, uint32_t matte);

}  // namespace glx
