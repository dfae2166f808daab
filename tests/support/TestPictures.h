#pragma once
// Picture files for the tests of whatever reads or writes pictures (the
// image maker, the progress dialog, the windows, the installed program),
// made and measured through the imaging wrapper.

#include <cstdint>
#include <string>
#include <utility>

#include "generator/engine/PictureFiles.h"

namespace glx::test {

// A picture whose left half is a red ramp and right half plain blue, so a
// misplaced crop or turn shows in the pixels; written as PNG or JPEG.
bool WriteTestPicture(const std::string& path, uint32_t width, uint32_t height, bool png);

// A child's drawing: a black cross (bars a tenth of the longer side wide)
// on a clear background whose hidden colour is black, as drawing programs
// leave it; written as PNG or TIFF (by path's extension) with alpha.
bool WriteTransparentDrawing(const std::string& path, uint32_t width, uint32_t height);

// A PNG of a few hundred bytes whose header declares width x height; its
// data runs out after the first rows.
bool WriteDeclaredSizePng(const std::string& path, uint32_t width, uint32_t height);

// Width and height from the file's header.
std::pair<int32_t, int32_t> FileDimensions(const std::string& path);
bool IsJpegFile(const std::string& path);

// What a full-size decode per output gives: source read whole, then
// written as the maker writes an output.
bool WriteFromFullDecode(const std::string& source, const JpegOutput& output);

// The bottom-right pixel of a picture file as a colour value 0x00BBGGRR;
// 0xFFFFFFFF when it cannot be read.
uint32_t CornerColour(const std::string& path);

// The pixel at (x, y) of a picture file as a colour value 0x00BBGGRR;
// 0xFFFFFFFF when it cannot be read or lies outside.
uint32_t PixelColour(const std::string& path, uint32_t x, uint32_t y);

// The mean absolute difference per sample between two decoded pictures;
// -1 when their sizes differ or one cannot be read.
double MeanDifference(const std::string& path, const std::string& reference);

}  // namespace glx::test
