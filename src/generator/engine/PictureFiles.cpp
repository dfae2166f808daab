#include "generator/engine/PictureFiles.h"

#include <cerrno>

namespace glx {
namespace {

constexpr int kJpegQuality = 100;
// The colour a shadow of width 0 is never painted in.
constexpr uint32_t kPlainShadowColour = 0xC0C0C0;

// Runs save, which writes path, and names path with the system's reason
// when it fails; a failure no system call gave a reason for is an I/O error.
template <typename Save>
std::optional<FileFailure> Saved(const std::string& path, Save save) {
  errno = 0;
  if (save()) return std::nullopt;
  return FileFailure{path, errno != 0 ? errno : EIO};
}

}  // namespace

std::optional<FileFailure> WriteJpeg(CImage& picture, const JpegOutput& output, bool keepPicture) {
  return Saved(output.path, [&] {
    if (keepPicture)
      return picture.SaveJpegOfCopy(output.path, output.width, output.height, output.crop,
                                    output.rotation, kJpegQuality, output.shadowColour,
                                    output.shadowWidth);
    return picture.SaveJpeg(output.path, output.width, output.height, output.crop, output.rotation,
                            kJpegQuality, output.shadowColour, output.shadowWidth);
  });
}

std::optional<FileFailure> ConvertToJpeg(const std::string& source,
                                         const std::string& destination) {
  CImage original;
  if (!original.LoadNative(source)) return std::nullopt;
  const ImageSize size = original.GetSize();
  return Saved(destination, [&] {
    return original.SaveJpeg(destination, size.width, size.height, CropRect{}, kNotRotated,
                             kJpegQuality, kPlainShadowColour, 0);
  });
}

}  // namespace glx
