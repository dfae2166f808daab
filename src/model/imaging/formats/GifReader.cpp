#include "model/imaging/formats/GifReader.h"

#include <algorithm>
#include <vector>

#include <gif_lib.h>

#include "model/imaging/files/ByteCursor.h"
#include "model/imaging/formats/CompressionBounds.h"

namespace glx {

namespace {

int ReadFromCursor(GifFileType* gif, GifByteType* out, int length) {
  auto* cursor = static_cast<ByteCursor*>(gif->UserData);
  return static_cast<int>(cursor->Take(out, static_cast<size_t>(std::max(length, 0))));
}

class GifHandle {
 public:
  explicit GifHandle(std::span<const uint8_t> file) : cursor_{file} {
    int error = 0;
    gif_ = DGifOpen(&cursor_, ReadFromCursor, &error);
  }
  ~GifHandle() {
    int error = 0;
    if (gif_) DGifCloseFile(gif_, &error);
  }
  GifHandle(const GifHandle&) = delete;
  GifHandle& operator=(const GifHandle&) = delete;
  GifFileType* Get() const { return gif_; }

 private:
  ByteCursor cursor_;
  GifFileType* gif_ = nullptr;
};

// Reads extension blocks, keeping the transparent index of a graphic
// control block; -1 when there is none.
bool SkipExtension(GifFileType* gif, int& transparent) {
  int code = 0;
  GifByteType* block = nullptr;
  if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return false;
  if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) {
    transparent = (block[1] & 1) ? block[4] : -1;
  }
  while (block) {
    if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return false;
  }
  return true;
}

// Interlaced frames store rows in four passes: every 8th from 0, every 8th
// from 4, every 4th from 2, every 2nd from 1.
std::vector<int> RowOrder(int height, bool interlaced) {
  std::vector<int> order;
  order.reserve(size_t(height));
  if (!interlaced) {
    for (int y = 0; y < height; ++y) order.push_back(y);
    return order;
  }
  static constexpr int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass) {
    for (int y = kStart[pass]; y < height; y += kStep[pass]) order.push_back(y);
  }
  return order;
}

void FillBackground(GifFileType* gif, Picture& canvas) {
  const ColorMapObject* map = gif->SColorMap;
  if (!map || gif->SBackGroundColor < 0 || gif->SBackGroundColor >= map->ColorCount) return;
  const GifColorType c = map->Colors[gif->SBackGroundColor];
  for (size_t i = 0; i < canvas.pixels.size(); i += 3) {
    canvas.pixels[i] = c.Red, canvas.pixels[i + 1] = c.Green, canvas.pixels[i + 2] = c.Blue;
  }
}

// Whether the file's bytes could paint the screen its header claims, at
// the most pixels LZW gives a byte. What no frame covers is background,
// which takes no data: a small frame on a screen that costs little reads,
// but a screen far larger than any frame the file could hold is refused
// before its canvas (at most 4 bytes a pixel) is made.
bool ScreenFits(const GifFileType* gif, size_t fileBytes) {
  const uint64_t pixels = uint64_t(gif->SWidth) * uint64_t(gif->SHeight);
  return CostsLittle(pixels * 4) || pixels <= uint64_t{fileBytes} * kGifLzwMostPixels;
}

// The canvas is the screen the header declares, made only once a row of a
// frame has decoded: a few bytes of header cannot claim a huge screen and
// cost its memory. With a transparent colour it holds alpha and starts
// clear, as browsers show it; otherwise it starts in the background colour.
bool DrawFrame(GifFileType* gif, int transparent, Picture& canvas) {
  if (DGifGetImageDesc(gif) == GIF_ERROR) return false;
  const GifImageDesc& d = gif->Image;
  const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
  if (!map || d.Width <= 0 || d.Height <= 0) return false;
  std::vector<GifPixelType> line(size_t(d.Width));
  for (int y : RowOrder(d.Height, d.Interlace)) {
    if (DGifGetLine(gif, line.data(), d.Width) == GIF_ERROR) return false;
    if (canvas.pixels.empty()) {
      if (!canvas.Allocate(uint32_t(gif->SWidth), uint32_t(gif->SHeight), transparent >= 0 ? 32 : 24))
        return false;
      if (transparent < 0) FillBackground(gif, canvas);
    }
    const uint32_t step = canvas.BytesPerPixel();
    const int64_t row = int64_t{d.Top} + y;
    if (row < 0 || row >= canvas.height) continue;
    for (int x = 0; x < d.Width; ++x) {
      const int64_t column = int64_t{d.Left} + x;
      const int index = line[size_t(x)];
      if (column < 0 || column >= canvas.width || index == transparent || index >= map->ColorCount) {
        continue;
      }
      uint8_t* p = canvas.pixels.data() + (size_t(row) * canvas.width + size_t(column)) * step;
      p[0] = map->Colors[index].Red, p[1] = map->Colors[index].Green, p[2] = map->Colors[index].Blue;
      if (step == 4) p[3] = 255;
    }
  }
  return true;
}

}  // namespace

bool ReadGifHeader(std::span<const uint8_t> file, ImageHeader& header) {
  GifHandle handle(file);
  GifFileType* gif = handle.Get();
  if (!gif || gif->SWidth <= 0 || gif->SHeight <= 0) return false;
  header.width = uint32_t(gif->SWidth);
  header.height = uint32_t(gif->SHeight);
  // 32 with a transparent colour, which only the frames' blocks tell.
  header.bitsPerPixel = 32;
  return true;
}

bool ReadGif(std::span<const uint8_t> file, Picture& picture) {
  GifHandle handle(file);
  GifFileType* gif = handle.Get();
  Picture canvas;
  if (!gif || gif->SWidth <= 0 || gif->SHeight <= 0 || !ScreenFits(gif, file.size())) return false;
  int transparent = -1;
  for (;;) {
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif, &type) == GIF_ERROR) return false;
    if (type == EXTENSION_RECORD_TYPE) {
      if (!SkipExtension(gif, transparent)) return false;
    } else if (type == IMAGE_DESC_RECORD_TYPE) {
      if (!DrawFrame(gif, transparent, canvas)) return false;
      picture = std::move(canvas);
      return true;
    } else {
      return false;  // the file ends without a frame
    }
  }
}

}  // namespace glx
