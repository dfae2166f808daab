/*
 * Makes picture files for tests and measures them, all through the imaging wrapper. Pixels are
 * built in memory and saved as PNG, JPEG or TIFF, and one helper patches a saved PNG's header so
 * it declares a size its data lacks. Readers decode whole files and reduce them to a size, a type,
 * one packed colour or a mean difference, returning a sentinel when a file cannot be read.
 */
#include "TestPictures.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "model/imaging/Image.h"
#include "model/imaging/formats/PngWriter.h"
#include "model/imaging/formats/TiffWriter.h"

namespace glx::test {

bool WriteTestPicture(const std::string& path, uint32_t width, uint32_t height, bool png) {
  // The size is widened to size_t before multiplying, so large sides do not wrap in 32 bits.
  std::vector<uint8_t> rgb(size_t{width} * height * 3);
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x) {
      uint8_t* p = &rgb[(size_t{y} * width + x) * 3];
      bool left = x < width / 2;
      // In a 10x4 picture the left five columns get red 55, 105, 155 and 205 down the rows; the
      // right half has blue 220 and green rising with x.
      p[0] = left ? uint8_t(55 + 200 * y / height) : 20;
      p[1] = left ? 40 : uint8_t(30 + 100 * x / width);
      p[2] = left ? 30 : 220;
    }
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  CImage image;
  image.SetPixels(rgb.data(), width, height);
  return png ? image.SavePng(path, width, height, kNotRotated)
             : image.SaveJpeg(path, width, height, CropRect{}, kNotRotated, 100, 0, 0);
}

bool WriteTransparentDrawing(const std::string& path, uint32_t width, uint32_t height) {
  Picture drawing;
  if (!drawing.Allocate(width, height, 32)) return false;  // all clear black
  // A 100x60 drawing gets a bar of 10: columns 45 to 54 and rows 25 to 34 are made opaque. Only
  // byte 3 of each pixel changes, so the cross stays black.
  const uint32_t bar = std::max(width, height) / 10;
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x) {
      const bool line = (x >= (width - bar) / 2 && x < (width + bar) / 2) ||
                        (y >= (height - bar) / 2 && y < (height + bar) / 2);
      if (line) drawing.pixels[(size_t{y} * width + x) * 4 + 3] = 255;
    }
  std::vector<uint8_t> bytes;
  // Only an exact .tif extension picks TIFF; any other, .tiff or .TIF included, gives PNG.
  const bool tiff = std::filesystem::path(path).extension() == ".tif";
  if (!(tiff ? WriteTiff(bytes, drawing) : WritePng(bytes, drawing))) return false;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              std::streamsize(bytes.size()));
  return true;
}

namespace {

// Computes PNG's chunk CRC-32 bit by bit. The mask is all ones only when the low bit is set, so
// the constant is applied without a branch.
uint32_t Crc32(const uint8_t* data, size_t size) {
  uint32_t crc = 0xFFFFFFFF;
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

void PutBigEndian(uint8_t* at, uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = uint8_t(value >> (24 - 8 * i));
}

}  // namespace

bool WriteDeclaredSizePng(const std::string& path, uint32_t width, uint32_t height) {
  if (!WriteTestPicture(path, 8, 8, true)) return false;
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> png{std::istreambuf_iterator<char>(in), {}};
  in.close();
  // The signature (8), then IHDR: length (4), type (4), width, height, ...
  constexpr size_t kIhdrType = 12, kIhdrData = 16, kIhdrLength = 13;
  if (png.size() < kIhdrData + kIhdrLength + 4) return false;
  PutBigEndian(&png[kIhdrData], width);
  PutBigEndian(&png[kIhdrData + 4], height);
  // The 8x8 file keeps its data; only the width, height and CRC change. The CRC, at offset 29,
  // covers the 17 bytes of type and data.
  PutBigEndian(&png[kIhdrData + kIhdrLength], Crc32(&png[kIhdrType], 4 + kIhdrLength));
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                              std::streamsize(png.size()));
  return true;
}

std::pair<int32_t, int32_t> FileDimensions(const std::string& path) {
  ImageSize size = CImage::GetFileDimensions(path);
  return {size.width, size.height};
}

bool IsJpegFile(const std::string& path) { return CImage::GuessFileType(path) == kTypeJpeg; }

bool WriteFromFullDecode(const std::string& source, const JpegOutput& output) {
  CImage picture;
  return picture.Load(source) &&
         picture.SaveJpeg(output.path, output.width, output.height, output.crop,
                          output.rotation, 100, output.shadowColour, output.shadowWidth);
}

uint32_t CornerColour(const std::string& path) {
  CImage picture;
  if (!picture.Load(path)) return 0xFFFFFFFF;
  // The last three bytes of the buffer are the bottom-right pixel; red lands in the low byte.
  const uint8_t* p = &picture.GetPixels()[picture.GetPixels().size() - 3];
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
}

uint32_t PixelColour(const std::string& path, uint32_t x, uint32_t y) {
  CImage picture;
  if (!picture.Load(path)) return 0xFFFFFFFF;
  const ImageSize size = picture.GetSize();
  if (x >= uint32_t(size.width) || y >= uint32_t(size.height)) return 0xFFFFFFFF;
  const uint8_t* p = &picture.GetPixels()[(size_t{y} * uint32_t(size.width) + x) * 3];
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
}

double MeanDifference(const std::string& path, const std::string& reference) {
  CImage a, b;
  if (!a.Load(path) || !b.Load(reference) || !(a.GetSize() == b.GetSize())) return -1;
  const std::vector<uint8_t>& pa = a.GetPixels();
  const std::vector<uint8_t>& pb = b.GetPixels();
  double sum = 0;
  // Every byte is compared, so the mean is per colour sample, not per pixel.
  for (size_t i = 0; i < pa.size(); ++i) sum += std::abs(int(pa[i]) - int(pb[i]));
  return sum / double(pa.size());
}

}  // namespace glx::test
