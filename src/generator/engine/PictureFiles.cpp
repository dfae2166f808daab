#include "generator/engine/PictureFiles.h"


namespace glx {
namespace {

constexpr int kJpegQuality = 100;
// The colour a shadow of width 0 is never painted in.
constexpr uint32_t kPlainShadowColour = 0xC0C0C0;

}  // namespace

bool LoadSource(CImage& picture, const std::string& path, const CropRect& crop,
                uint32_t minWidth, uint32_t minHeight) {
  return picture.LoadForOutput(path, crop, minWidth, minHeight);
}

void WriteJpeg(CImage& picture, const JpegOutput& output, bool keepPicture) {
  if (keepPicture)
    picture.SaveJpegOfCopy(output.path, output.width, output.height, output.crop, output.rotation,
                           kJpegQuality, output.shadowColour, output.shadowWidth);
  else
    picture.SaveJpeg(output.path, output.width, output.height, output.crop, output.rotation,
                     kJpegQuality, output.shadowColour, output.shadowWidth);
}

void ConvertToJpeg(const std::string& source, const std::string& destination) {
  CImage original;
  if (!original.LoadNative(source)) return;
  ImageSize size = original.GetSize();
  original.SaveJpeg(destination, size.width, size.height, CropRect{}, kNotRotated, kJpegQuality,
                    kPlainShadowColour, 0);
}

}  // namespace glx
