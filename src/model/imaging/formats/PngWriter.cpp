/*
 * Encodes a Picture into PNG bytes appended to a vector through libpng. LayoutOf settles the
 * colour type, bit depth, palette and transparency before libpng is touched. WritePng then builds
 * the row pointers, scaling low-depth grey back down where needed, and passes everything to
 * Encode, the one function that sets libpng's error jump. libpng's output reaches the vector
 * through Append, and a libpng error or a memory failure makes Encode return false. The Encoder
 * frees the libpng structures however the encode ends.
 */
#include "model/imaging/formats/PngWriter.h"

#include <algorithm>
#include <new>
#include <vector>

#include <png.h>

namespace glx {

namespace {

// Errors end in png_longjmp back to the guarded function (C frames only).
void ErrorFn(png_structp png, png_const_charp) { png_longjmp(png, 1); }
// Warnings are dropped; only errors end the encode.
void WarningFn(png_structp, png_const_charp) {}

// Owns the libpng write and info structures. info stays null when either creation fails, and
// WritePng checks that before encoding.
struct Encoder {
  png_structp png = nullptr;
  png_infop info = nullptr;
  Encoder() {
    png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, ErrorFn, WarningFn);
    if (png) info = png_create_info_struct(png);
  }
  ~Encoder() { png_destroy_write_struct(&png, &info); }
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;
};

// What goes into the header and the palette chunks, settled before any
// libpng call.
struct Layout {
  int colourType = PNG_COLOR_TYPE_RGB;
  int depth = 8;
  std::vector<png_color> colours;
  std::vector<png_byte> alpha;
};

// 8-bit pictures become palette or grey, 16-bit becomes grey with alpha and 32-bit becomes RGBA.
// Anything else, 24-bit included, keeps the default 8-bit RGB.
Layout LayoutOf(const Picture& picture) {
  Layout l;
  const uint32_t depth = picture.fileBitDepth;
  const bool lowDepth = depth == 1 || depth == 2 || depth == 4;
  switch (picture.bitsPerPixel) {
    case 8:
      if (picture.Indexed()) {
        l.colourType = PNG_COLOR_TYPE_PALETTE;
        const uint32_t top = *std::max_element(picture.pixels.begin(), picture.pixels.end());
        // Example: paletteCount 4 with a pixel using index 9 gives count 10. With a file depth of
        // 4, 10 <= 16 keeps 4-bit indices; with a file depth of 2 the picture is written at 8.
        const uint32_t count = std::max(picture.paletteCount, top + 1);
        // count covers every index used, so the indices fit the depth too.
        if (lowDepth && count <= (1u << depth)) l.depth = static_cast<int>(depth);
        for (uint32_t i = 0; i < count; ++i) {
          const PaletteEntry& e = picture.palette[i];
          l.colours.push_back({e.red, e.green, e.blue});
          l.alpha.push_back(e.alpha);
        }
        while (!l.alpha.empty() && l.alpha.back() == 255) l.alpha.pop_back();
      } else {
        l.colourType = PNG_COLOR_TYPE_GRAY;
        if (lowDepth) l.depth = static_cast<int>(depth);
      }
      break;
    case 16: l.colourType = PNG_COLOR_TYPE_GRAY_ALPHA; break;
    case 32: l.colourType = PNG_COLOR_TYPE_RGB_ALPHA; break;
    default: break;
  }
  return l;
}

// Reading scaled low-depth grey up to 0..255; scale it back down.
std::vector<uint8_t> LowDepthGrey(const Picture& picture, int depth) {
  // Example at depth 2: top is 3, so 170 becomes (510 + 127) / 255 = 2 and 255 becomes (765 + 127)
  // / 255 = 3.
  const unsigned top = (1u << depth) - 1;
  std::vector<uint8_t> levels(picture.pixels.size());
  std::transform(picture.pixels.begin(), picture.pixels.end(), levels.begin(),
                 [top](uint8_t v) { return static_cast<uint8_t>((v * top + 127) / 255); });
  return levels;
}

// An exception must not unwind through libpng's C frames, and its error
// jump must not leave a catch handler: memory that runs out fails the
// encode after the handler.
void Append(png_structp png, png_bytep data, size_t size) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  bool ranOut = false;
  try {
    out->insert(out->end(), data, data + size);
  } catch (const std::bad_alloc&) {
    ranOut = true;
  }
  if (ranOut) png_error(png, "out of memory");
}

// Guarded: the whole encode.
bool Encode(Encoder& e, std::vector<uint8_t>& out, const Picture& picture, const Layout& l,
            png_bytepp rows) {
  // Encode holds no object with a destructor, so jumping back here from ErrorFn skips no cleanup.
  // The vectors it uses live in WritePng.
  if (setjmp(png_jmpbuf(e.png))) return false;
  png_set_write_fn(e.png, &out, Append, [](png_structp) {});
  png_set_IHDR(e.png, e.info, picture.width, picture.height, l.depth, l.colourType,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!l.colours.empty()) {
    png_set_PLTE(e.png, e.info, l.colours.data(), static_cast<int>(l.colours.size()));
  }
  if (!l.alpha.empty()) {
    png_set_tRNS(e.png, e.info, l.alpha.data(), static_cast<int>(l.alpha.size()), nullptr);
  }
  const Resolution& r = picture.resolution;
  if (r.Known()) {
    png_set_pHYs(e.png, e.info, r.PerMetre(r.horizontal), r.PerMetre(r.vertical),
                 PNG_RESOLUTION_METER);
  }
  png_write_info(e.png, e.info);
  // Rows hold one sample per byte, and packing squeezes them into the 1, 2 or 4-bit depth given to
  // the header.
  png_set_packing(e.png);
  png_write_image(e.png, rows);
  png_write_end(e.png, nullptr);
  return true;
}

}  // namespace

bool WritePng(std::vector<uint8_t>& out, const Picture& picture) {
  if (picture.Empty() || picture.bitsPerPixel % 8 != 0 || picture.bitsPerPixel > 32) return false;
  const Layout layout = LayoutOf(picture);
  std::vector<uint8_t> levels;
  const uint8_t* source = picture.pixels.data();
  // levels has the pixel buffer's size and layout, so the same stride finds its rows.
  if (layout.colourType == PNG_COLOR_TYPE_GRAY && layout.depth < 8) {
    levels = LowDepthGrey(picture, layout.depth);
    source = levels.data();
  }
  std::vector<png_bytep> rows(picture.height);
  for (uint32_t y = 0; y < picture.height; ++y) {
    rows[y] = const_cast<png_bytep>(source + y * picture.Stride());
  }
  Encoder e;
  // A failed info struct creation fails the write before Encode is called.
  return e.info && Encode(e, out, picture, layout, rows.data());
}

}  // namespace glx
