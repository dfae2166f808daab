#include "model/imaging/jpeg/JpegReader.h"

#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "model/imaging/formats/CompressionBounds.h"
#include "model/imaging/jpeg/JpegErrors.h"
// After jpeglib.h, which JpegErrors.h brings.
#include <jerror.h>
#include "platform/io/DescriptorIo.h"

namespace glx {

namespace {

// A hostile progressive file can hold thousands of tiny scans, each one a
// full pass over the coefficients.
constexpr int kMaxScans = 500;

// libjpeg calls it between rows of every scan and of the output: the decode
// ends as failed past too many scans or once it is no longer wanted.
void WatchProgress(j_common_ptr info) {
  auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
  if (decompress->input_scan_number > kMaxScans || DecodeStopRequested()) JumpOnError(info);
}

// Owns the decompressor; jpeg_destroy is safe after a failed create too,
// since the struct starts zeroed.
struct Decompressor {
  jpeg_decompress_struct info{};
  JpegErrorBridge bridge{};
  jpeg_progress_mgr progress{};
  bool decoding = false;  // past the header, into the scans
  Decompressor() {
    info.err = InstallErrorBridge(bridge);
    progress.progress_monitor = WatchProgress;
  }
  ~Decompressor() { jpeg_destroy_decompress(&info); }
  Decompressor(const Decompressor&) = delete;
  Decompressor& operator=(const Decompressor&) = delete;
};

// Hands the decoder its data a block at a time from a byte offset, which
// Block gives. An empty block (the end of the data, or a read that failed)
// is a cut file: as libjpeg's own memory source does, the decoder is given
// an end marker and warned, which the error bridge records.
class BlockSource {
 public:
  BlockSource(const BlockSource&) = delete;
  BlockSource& operator=(const BlockSource&) = delete;

  void Install(jpeg_decompress_struct& info) {
    manager_.next_input_byte = nullptr;
    manager_.bytes_in_buffer = 0;
    info.src = &manager_;
    info.client_data = this;
  }

 protected:
  BlockSource() {
    manager_.init_source = [](j_decompress_ptr) {};
    manager_.fill_input_buffer = Fill;
    manager_.skip_input_data = Skip;
    manager_.resync_to_restart = jpeg_resync_to_restart;
    manager_.term_source = [](j_decompress_ptr) {};
  }
  ~BlockSource() = default;

 private:
  // The data from offset on, as much as the source gives at once; empty at
  // the end. Called from libjpeg's C frames: must not throw.
  virtual std::span<const JOCTET> Block(uint64_t offset) = 0;

  static BlockSource& Of(j_decompress_ptr info) { return *static_cast<BlockSource*>(info->client_data); }

  static boolean Fill(j_decompress_ptr info) {
    BlockSource& self = Of(info);
    const std::span<const JOCTET> block = self.Block(self.offset_);
    if (block.empty()) {
      WARNMS(info, JWRN_JPEG_EOF);
      static const JOCTET kEnd[] = {0xFF, JPEG_EOI};
      self.manager_.next_input_byte = kEnd;
      self.manager_.bytes_in_buffer = sizeof kEnd;
      return TRUE;
    }
    self.offset_ += block.size();
    self.manager_.next_input_byte = block.data();
    self.manager_.bytes_in_buffer = block.size();
    return TRUE;
  }

  static void Skip(j_decompress_ptr info, long count) {
    if (count <= 0) return;
    BlockSource& self = Of(info);
    const size_t skip = static_cast<size_t>(count);
    if (skip <= self.manager_.bytes_in_buffer) {
      self.manager_.next_input_byte += skip;
      self.manager_.bytes_in_buffer -= skip;
      return;
    }
    self.offset_ += skip - self.manager_.bytes_in_buffer;
    self.manager_.bytes_in_buffer = 0;
  }

  jpeg_source_mgr manager_{};
  uint64_t offset_ = 0;
};

// Reads an open file a block at a time from its start, so that a photo is
// never held whole in memory.
class FileSource final : public BlockSource {
 public:
  explicit FileSource(int fd) : fd_(fd), block_(std::make_unique_for_overwrite<JOCTET[]>(kBlock)) {}

 private:
  static constexpr size_t kBlock = 64 * 1024;

  std::span<const JOCTET> Block(uint64_t offset) override {
    const ReadResult read = ReadFullyAt(fd_, offset, block_.get(), kBlock);
    if (read.Error != 0) return {};
    return {block_.get(), read.Bytes};
  }

  int fd_;
  std::unique_ptr<JOCTET[]> block_;
};

// Gives a file held in memory in pieces too short for libjpeg-turbo's fast
// Huffman decoder, which takes over only while 512 bytes a block of the MCU
// are buffered, and which turns a code no table holds into a zero without
// a word. The careful decoder that runs instead warns of every such code.
// A whole read needs that warning; no other read is slowed by it.
class PieceSource final : public BlockSource {
 public:
  explicit PieceSource(std::span<const uint8_t> file) : file_(file) {}

 private:
  static constexpr size_t kPiece = 256;

  std::span<const JOCTET> Block(uint64_t offset) override {
    if (offset >= file_.size()) return {};
    return file_.subspan(offset, std::min<uint64_t>(kPiece, file_.size() - offset));
  }

  std::span<const uint8_t> file_;
};

using ScaleChoice = std::function<unsigned(uint32_t width, uint32_t height)>;

// Guarded: create, take the source, read the header and settle the output
// size; scaleFor gives the scale in eighths for the full size the header
// states (1 to 8; anything else decodes at full size).
template <typename Source>
bool StartDecode(Decompressor& d, Source&& install, JpegOutput output, const ScaleChoice& scaleFor) {
  if (setjmp(d.bridge.jump)) return false;
  jpeg_create_decompress(&d.info);
  d.info.progress = &d.progress;
  install(d.info);
  jpeg_read_header(&d.info, TRUE);
  d.bridge.pastHeader = true;
  const J_COLOR_SPACE space = d.info.jpeg_color_space;
  if (space == JCS_CMYK || space == JCS_YCCK) {
    d.info.out_color_space = JCS_CMYK;
  } else if (space == JCS_GRAYSCALE && output != JpegOutput::kRgb) {
    d.info.out_color_space = JCS_GRAYSCALE;
  } else {
    d.info.out_color_space = JCS_RGB;
  }
  unsigned scaleEighths = scaleFor(d.info.image_width, d.info.image_height);
  if (scaleEighths < 1 || scaleEighths > 8) scaleEighths = 8;
  d.info.scale_num = scaleEighths;
  d.info.scale_denom = 8;
  jpeg_calc_output_dimensions(&d.info);
  return true;
}

bool StartDecode(Decompressor& d, std::span<const uint8_t> file, JpegOutput output,
                 unsigned scaleEighths) {
  return StartDecode(
      d,
      [file](jpeg_decompress_struct& info) {
        jpeg_mem_src(&info, file.data(), static_cast<unsigned long>(file.size()));
      },
      output, [scaleEighths](uint32_t, uint32_t) { return scaleEighths; });
}

// Guarded: decode every row into the rows prepared by the caller; a read
// that must be whole goes on to the end mark, past anything left after the
// last row.
bool DecodeRows(Decompressor& d, JSAMPROW* rows) {
  if (setjmp(d.bridge.jump)) return false;
  d.decoding = true;
  jpeg_start_decompress(&d.info);
  while (d.info.output_scanline < d.info.output_height && !d.bridge.truncated) {
    const JDIMENSION before = d.info.output_scanline;
    jpeg_read_scanlines(&d.info, rows + before, d.info.output_height - before);
    if (d.info.output_scanline == before) return false;
  }
  if (d.bridge.stopOnDamage && !d.bridge.truncated) jpeg_finish_decompress(&d.info);
  return !d.bridge.truncated;
}

// What a read that must be whole found wrong once its header had read.
DecodeFault FaultOf(const JpegErrorBridge& bridge) {
  return bridge.truncated ? DecodeFault::kCutShort : DecodeFault::kDamaged;
}

Resolution DensityOf(const jpeg_decompress_struct& info) {
  Resolution r;
  if (!info.saw_JFIF_marker || info.density_unit == 0) return r;
  r.horizontal = info.X_density;
  r.vertical = info.Y_density;
  r.unit = info.density_unit == 1 ? Resolution::kPerInch : Resolution::kPerCentimetre;
  return r;
}

// Files written by Adobe's programs store CMYK inverted.
void CmykToRgb(const std::vector<uint8_t>& cmyk, bool inverted, uint8_t* rgb) {
  for (size_t i = 0, o = 0; i + 3 < cmyk.size(); i += 4, o += 3) {
    const unsigned k = inverted ? cmyk[i + 3] : 255u - cmyk[i + 3];
    for (int c = 0; c < 3; ++c) {
      const unsigned v = inverted ? cmyk[i + c] : 255u - cmyk[i + c];
      rgb[o + c] = static_cast<uint8_t>((v * k + 127) / 255);
    }
  }
}

// What a decoder that must see every scan before its first row holds for
// the whole picture, whatever the output's scale: every coefficient of
// every component, each block rounded up to whole sampling units as
// libjpeg allocates them.
uint64_t CoefficientBytes(const jpeg_decompress_struct& info) {
  uint64_t blocks = 0;
  for (int i = 0; i < info.num_components; ++i) {
    const jpeg_component_info& c = info.comp_info[i];
    const auto roundUp = [](uint64_t n, uint64_t unit) { return (n + unit - 1) / unit * unit; };
    blocks += roundUp(c.width_in_blocks, uint64_t(c.h_samp_factor)) *
              roundUp(c.height_in_blocks, uint64_t(c.v_samp_factor));
  }
  return blocks * DCTSIZE2 * sizeof(JCOEF);
}

// Whether the decode's CMYK rows are turned into an RGB picture beside
// them.
bool RgbFromCmyk(const jpeg_decompress_struct& info, JpegOutput output) {
  return info.out_color_space == JCS_CMYK && output != JpegOutput::kCoded;
}

// What a decode of the output size allocates: its rows (and the RGB
// picture made from CMYK ones), and for a file of several scans every
// coefficient of the picture too.
uint64_t DecodeBytes(jpeg_decompress_struct& info, JpegOutput output) {
  const uint64_t pixels = uint64_t{info.output_width} * info.output_height;
  const uint64_t rows = pixels * (info.out_color_components + (RgbFromCmyk(info, output) ? 3 : 0));
  return rows + (jpeg_has_multiple_scans(&info) ? CoefficientBytes(info) : 0);
}

// Whether the file can hold the picture its header claims. EOB runs make
// most scans of a progressive file nearly free, but a Huffman-coded block
// takes at least one bit in the scan that brings its DC coefficient, and a
// whole file holds at least one such scan of one component. A file with
// fewer bits than its smallest component has blocks ends inside its first
// scan: the decoder would make up all of the picture but a sliver.
// Arithmetic coding has no such floor; it codes a plain picture in next to
// nothing. A picture whose decode costs little is not refused for it.
bool HoldsPicture(jpeg_decompress_struct& info, JpegOutput output, uint64_t fileBytes) {
  if (info.arith_code || CostsLittle(DecodeBytes(info, output))) return true;
  uint64_t fewest = std::numeric_limits<uint64_t>::max();
  for (int i = 0; i < info.num_components; ++i) {
    const jpeg_component_info& c = info.comp_info[i];
    fewest = std::min(fewest, uint64_t{c.width_in_blocks} * c.height_in_blocks);
  }
  return fewest / 8 <= fileBytes;
}

// The size of the open file; past any claim when it cannot be told, so
// that nothing is refused for want of it.
uint64_t FileSizeOf(int fd) {
  struct stat info {};
  return fstat(fd, &info) == 0 ? uint64_t(info.st_size) : std::numeric_limits<uint64_t>::max();
}

bool FullSizeAllowed(const jpeg_decompress_struct& info) {
  return PixelBufferSize(info.image_width, info.image_height, 1).has_value();
}

// The rest of a started decode: every row, into picture only when all came.
bool Decode(Decompressor& d, Picture& picture, JpegOutput output) {
  if (!FullSizeAllowed(d.info)) return false;
  const bool cmyk = RgbFromCmyk(d.info, output);
  const uint32_t channels = static_cast<uint32_t>(d.info.out_color_components);
  Picture result;
  if (!result.Allocate(d.info.output_width, d.info.output_height, cmyk ? 24 : channels * 8)) {
    return false;
  }
  std::vector<uint8_t> cmykRows;
  uint8_t* target = result.pixels.data();
  if (cmyk) {
    cmykRows.resize(size_t{result.width} * result.height * 4);
    target = cmykRows.data();
  }
  const size_t stride = size_t{result.width} * channels;
  std::vector<JSAMPROW> rows(result.height);
  for (uint32_t y = 0; y < result.height; ++y) rows[y] = target + y * stride;
  if (!DecodeRows(d, rows.data())) return false;
  if (cmyk) CmykToRgb(cmykRows, d.info.saw_Adobe_marker, result.pixels.data());
  result.resolution = DensityOf(d.info);
  picture = std::move(result);
  return true;
}

// A read that must be whole; see ReadJpeg.
bool ReadWholeJpeg(std::span<const uint8_t> file, Picture& picture, JpegOutput output, unsigned scaleEighths,
                   DecodeFault& fault) {
  fault = DecodeFault::kNone;
  PieceSource source(file);
  Decompressor d;
  d.bridge.file = file;
  const bool started = StartDecode(
      d, [&source](jpeg_decompress_struct& info) { source.Install(info); }, output,
      [scaleEighths](uint32_t, uint32_t) { return scaleEighths; });
  if (d.bridge.outOfMemory) throw std::bad_alloc();
  if (!started) return false;
  if (!HoldsPicture(d.info, output, file.size())) {
    fault = DecodeFault::kCutShort;
    return false;
  }
  // Warnings do not stop the header, so that a file whose header reads is
  // refused with its fault, not taken for one that cannot be read at all.
  if (d.bridge.truncated || d.bridge.damaged) {
    fault = FaultOf(d.bridge);
    return false;
  }
  // An arithmetic decoder reads past the end of its data as zeros without
  // a word, as its encoder leaves trailing zeros out: a scan that lost data
  // decodes as one that never had it. A plain picture's scan is a few
  // hundred bytes too, so neither a warning nor the file's size can vouch
  // for what such a file holds.
  if (d.info.arith_code) {
    fault = DecodeFault::kUnchecked;
    return false;
  }
  d.bridge.stopOnDamage = true;
  if (Decode(d, picture, output)) return true;
  if (d.bridge.outOfMemory) throw std::bad_alloc();
  if (d.decoding) fault = FaultOf(d.bridge);
  return false;
}

}  // namespace

bool ReadJpegHeader(std::span<const uint8_t> file, ImageHeader& header) {
  bool ranOut = false;
  return ReadJpegHeader(file, header, ranOut);
}

bool ReadJpegHeader(std::span<const uint8_t> head, ImageHeader& header, bool& ranOut) {
  Decompressor d;
  const bool started = StartDecode(d, head, JpegOutput::kNative, 8);
  // The memory source warns once it has no more bytes to give.
  ranOut = d.bridge.truncated;
  if (!started) return false;
  header.width = d.info.image_width;
  header.height = d.info.image_height;
  header.bitsPerPixel = d.info.out_color_space == JCS_GRAYSCALE ? 8 : 24;
  header.resolution = DensityOf(d.info);
  header.channels = static_cast<uint32_t>(d.info.num_components);
  header.coefficientBytes = jpeg_has_multiple_scans(&d.info) ? CoefficientBytes(d.info) : 0;
  return true;
}

bool ReadJpeg(std::span<const uint8_t> file, Picture& picture, JpegOutput output,
              unsigned scaleEighths, DecodeFault* whole) {
  if (whole) return ReadWholeJpeg(file, picture, output, scaleEighths, *whole);
  Decompressor d;
  // Before the picture is allocated: a few bytes must not claim gigabytes.
  // Coded data states no length, so a file too short for its picture is
  // one that ends before the picture does.
  return StartDecode(d, file, output, scaleEighths) && HoldsPicture(d.info, output, file.size()) &&
         Decode(d, picture, output);
}

bool ReadJpegFile(int fd, Picture& picture, JpegOutput output, const ScaleChoice& scaleFor) {
  FileSource source(fd);
  Decompressor d;
  return StartDecode(d, [&source](jpeg_decompress_struct& info) { source.Install(info); }, output,
                     scaleFor) &&
         HoldsPicture(d.info, output, FileSizeOf(fd)) && Decode(d, picture, output);
}

unsigned JpegScaleFor(uint32_t regionWidth, uint32_t regionHeight, uint32_t needWidth,
                      uint32_t needHeight) {
  for (unsigned eighths = 1; eighths <= 4; ++eighths) {
    // libjpeg rounds each scaled side up; a region inside the picture may
    // lose a pixel to its own rounding, so round down here.
    const uint64_t w = uint64_t{regionWidth} * eighths / 8;
    const uint64_t h = uint64_t{regionHeight} * eighths / 8;
    if (w >= needWidth && h >= needHeight) return eighths;
  }
  return 8;
}

}  // namespace glx
