#pragma once
// JPEGs written by libjpeg itself, for what our writer never writes
// (arithmetic coding, restart markers).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include <jpeglib.h>

namespace glx::test {

// A width x height JPEG of components samples a pixel (1 grey, 3 RGB),
// whose rows row(y) gives; tune sets the options over libjpeg's defaults.
inline std::vector<uint8_t> LibjpegFile(uint32_t width, uint32_t height, int components,
                                        const std::function<const uint8_t*(uint32_t y)>& row,
                                        const std::function<void(jpeg_compress_struct&)>& tune) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &out, &size);
  info.image_width = width;
  info.image_height = height;
  info.input_components = components;
  info.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&info);
  tune(info);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < height) {
    JSAMPROW samples = const_cast<uint8_t*>(row(info.next_scanline));
    jpeg_write_scanlines(&info, &samples, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::vector<uint8_t> jpeg(out, out + size);
  std::free(out);
  return jpeg;
}

}  // namespace glx::test
