/*
 * Encodes an 8-bit grey or 24-bit RGB picture as a JPEG appended to a byte vector. WriteJpeg
 * checks the picture and builds one row pointer per scanline into its pixels. Encode then runs
 * libjpeg under setjmp, so a library error jumps back there and returns false. VectorDestination
 * grows the vector as libjpeg fills it and trims it at the end. A failure the bridge marks as out
 * of memory becomes std::bad_alloc.
 */
#include "model/imaging/jpeg/JpegWriter.h"

#include <cstddef>
#include <new>
#include <vector>

#include "model/imaging/jpeg/JpegErrors.h"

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

// A destination that grows a byte vector: the file is written once, whole,
// by whoever holds the vector. The vector is sized to the buffer libjpeg
// fills and cut back to what it filled at the end.
struct VectorDestination {
  static constexpr size_t kStep = 64 * 1024;

  jpeg_destination_mgr manager{};
  std::vector<uint8_t>* out = nullptr;
  size_t start = 0;  // where this file begins in out

  // start is the vector's size on entry, so the file goes after any bytes already there, and
  // growth is measured from that point only.
  explicit VectorDestination(std::vector<uint8_t>& bytes) : out(&bytes), start(bytes.size()) {
    manager.init_destination = [](j_compress_ptr info) {
      RunInCallback(reinterpret_cast<j_common_ptr>(info), [&] { Of(info).Grow(kStep); });
    };
    manager.empty_output_buffer = [](j_compress_ptr info) -> boolean {
      // libjpeg asks only when the whole buffer is full.
      VectorDestination& d = Of(info);
      // Doubles this file's share each time the buffer fills: after the first 64 KiB it adds 64
      // KiB, then 128 KiB, then 256 KiB, keeping the number of resizes logarithmic.
      RunInCallback(reinterpret_cast<j_common_ptr>(info), [&] { d.Grow(d.out->size() - d.start); });
      return TRUE;
    };
    manager.term_destination = [](j_compress_ptr info) {
      VectorDestination& d = Of(info);
      // Cuts off the part of the last grown block that libjpeg never filled: 128 KiB grown with 10
      // KiB still free leaves 118 KiB.
      d.out->resize(d.out->size() - d.manager.free_in_buffer);
    };
  }

  static VectorDestination& Of(j_compress_ptr info) {
    return *reinterpret_cast<VectorDestination*>(info->dest);
  }

  // Adds by free bytes after what is filled and hands them to libjpeg.
  void Grow(size_t by) {
    const size_t filled = out->size();
    out->resize(filled + by);
    manager.next_output_byte = out->data() + filled;
    manager.free_in_buffer = by;
  }
};
// Of casts info->dest back to the whole struct, which is valid only while the manager sits at its
// start.
static_assert(offsetof(VectorDestination, manager) == 0, "libjpeg sees the manager as the destination");

// Guarded: the whole encode.
bool Encode(Compressor& c, std::vector<uint8_t>& out, const Picture& picture, int quality,
            JSAMPROW* rows) {
  // Comes before jpeg_create_compress so that an error during creation also returns false here.
  if (setjmp(c.bridge.jump)) return false;
  jpeg_create_compress(&c.info);
  VectorDestination destination(out);
  c.info.dest = &destination.manager;
  c.info.image_width = picture.width;
  c.info.image_height = picture.height;
  c.info.input_components = picture.bitsPerPixel == 8 ? 1 : 3;
  c.info.in_color_space = picture.bitsPerPixel == 8 ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&c.info);
  jpeg_set_quality(&c.info, quality, TRUE);
  SetDensity(c.info, picture.resolution);
  jpeg_start_compress(&c.info, TRUE);
  // jpeg_write_scanlines may take fewer rows than offered, so it is called again from
  // next_scanline until every row is in.
  while (c.info.next_scanline < c.info.image_height) {
    jpeg_write_scanlines(&c.info, rows + c.info.next_scanline,
                         c.info.image_height - c.info.next_scanline);
  }
  jpeg_finish_compress(&c.info);
  return true;
}

}  // namespace

bool WriteJpeg(std::vector<uint8_t>& out, const Picture& picture, int quality) {
  // An indexed 8-bit picture is refused; only a non-indexed one is written as grey.
  const bool grey = picture.bitsPerPixel == 8 && !picture.Indexed();
  if (picture.Empty() || !(grey || picture.bitsPerPixel == 24)) return false;
  if (picture.width > kMaxJpegSide || picture.height > kMaxJpegSide) return false;
  std::vector<JSAMPROW> rows(picture.height);
  const size_t stride = picture.Stride();
  for (uint32_t y = 0; y < picture.height; ++y) {
    // libjpeg's row type is non-const, but the encoder only reads these rows.
    rows[y] = const_cast<JSAMPROW>(picture.pixels.data() + y * stride);
  }
  Compressor c;
  if (Encode(c, out, picture, quality, rows.data())) return true;
  // Errors other than running out of memory report false.
  if (c.bridge.outOfMemory) throw std::bad_alloc();
  return false;
}

}  // namespace glx
