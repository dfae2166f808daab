/*
 * Encodes an 8-bit grey or 24-bit RGB picture as JPEG into an open stdio stream through libjpeg.
 * WriteJpeg checks the picture and builds one row pointer per scanline into its pixels. Encode
 * then drives the compressor held by Compressor, whose error bridge sends a libjpeg error back to
 * Encode's setjmp so the write yields false.
 */
#include "model/imaging/JpegWriter.h"

#include <vector>

#include "model/imaging/JpegErrors.h"

namespace glx {

namespace {

struct Compressor {
  jpeg_compress_struct info{};
  JpegErrorBridge bridge{};
  Compressor() { info.err = InstallErrorBridge(bridge); }
  ~Compressor() { jpeg_destroy_compress(&info); }
  Compressor(const Compressor&) = delete;
  Compressor& operator=(const Compressor&) = delete;
};

void SetDensity(jpeg_compress_struct& info, const Resolution& r) {
  if (!r.Known()) return;
  info.write_JFIF_header = TRUE;
  if (r.unit == Resolution::kPerCentimetre) {
    info.density_unit = 2;
    info.X_density = static_cast<UINT16>(r.horizontal);
    info.Y_density = static_cast<UINT16>(r.vertical);
  } else {
    info.density_unit = 1;
    info.X_density = static_cast<UINT16>(r.PerInch(r.horizontal));
    info.Y_density = static_cast<UINT16>(r.PerInch(r.vertical));
  }
}

// Guarded: the whole encode.
bool Encode(Compressor& c, FILE* out, const Picture& picture, int quality, JSAMPROW* rows) {
  // A libjpeg error that jumps back lands here and returns false; Compressor's destructor then
  // releases the compressor.
  if (setjmp(c.bridge.jump)) return false;
  jpeg_create_compress(&c.info);
  jpeg_stdio_dest(&c.info, out);
  c.info.image_width = picture.width;
  c.info.image_height = picture.height;
  c.info.input_components = picture.bitsPerPixel == 8 ? 1 : 3;
  c.info.in_color_space = picture.bitsPerPixel == 8 ? JCS_GRAYSCALE : JCS_RGB;
  // libjpeg bases its defaults on in_color_space, so the colour fields are set first, and quality
  // and density after, since the defaults would overwrite them.
  jpeg_set_defaults(&c.info);
  jpeg_set_quality(&c.info, quality, TRUE);
  SetDensity(c.info, picture.resolution);
  jpeg_start_compress(&c.info, TRUE);
  // jpeg_write_scanlines may take fewer rows than offered, and next_scanline counts those done.
  while (c.info.next_scanline < c.info.image_height) {
    jpeg_write_scanlines(&c.info, rows + c.info.next_scanline,
                         c.info.image_height - c.info.next_scanline);
  }
  jpeg_finish_compress(&c.info);
  return true;
}

}  // namespace

bool WriteJpeg(FILE* out, const Picture& picture, int quality) {
  // Only 8-bit pictures that are not indexed, and 24-bit ones, pass.
  const bool grey = picture.bitsPerPixel == 8 && !picture.Indexed();
  if (picture.Empty() || !(grey || picture.bitsPerPixel == 24)) return false;
  // JPEG sides are 16-bit.
  if (picture.width > 65500 || picture.height > 65500) return false;
  std::vector<JSAMPROW> rows(picture.height);
  const size_t stride = picture.Stride();
  for (uint32_t y = 0; y < picture.height; ++y) {
    rows[y] = const_cast<JSAMPROW>(picture.pixels.data() + y * stride);
  }
  Compressor c;
  return Encode(c, out, picture, quality, rows.data());
}

}  // namespace glx
