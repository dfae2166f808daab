#include "generator/engine/PictureFiles.h"

#include <cerrno>
#include <vector>

#include "generator/pages/ExhibitFiles.h"

namespace glx {
namespace {

constexpr int kJpegQuality = 100;
// The colour a shadow of width 0 is never painted in.
constexpr uint32_t kPlainShadowColour = 0xC0C0C0;

// Runs encode, which fills the bytes of path, writes them there inside the
// exhibit and names path with the system's reason when either fails; a
// failure no system call gave a reason for is an I/O error.
template <typename Encode>
std::optional<FileFailure> Saved(const std::string& path, ExhibitFolders& held, Encode encode) {
  errno = 0;
  std::vector<uint8_t> bytes;
  if (encode(bytes) && WriteExhibitFile(path, bytes.data(), bytes.size(), &held)) return std::nullopt;
  return FileFailure{path, errno != 0 ? errno : EIO};
}

}  // namespace

std::optional<FileFailure> WriteJpeg(CImage& picture, const JpegOutput& output, bool keepPicture,
                                     ExhibitFolders& held) {
  return Saved(output.path, held, [&](std::vector<uint8_t>& bytes) {
    if (keepPicture)
      return picture.EncodeJpegOfCopy(bytes, output.width, output.height, output.crop,
                                      output.rotation, kJpegQuality, output.shadowColour,
                                      output.shadowWidth);
    return picture.EncodeJpeg(bytes, output.width, output.height, output.crop, output.rotation,
                              kJpegQuality, output.shadowColour, output.shadowWidth);
  });
}

std::optional<FileFailure> ConvertToJpeg(const std::string& source, const std::string& destination,
                                         ExhibitFolders& held) {
  CImage original;
  if (!original.LoadNative(source)) return std::nullopt;
  const ImageSize size = original.GetSize();
  return Saved(destination, held, [&](std::vector<uint8_t>& bytes) {
    return original.EncodeJpeg(bytes, size.width, size.height, CropRect{}, kNotRotated,
                               kJpegQuality, kPlainShadowColour, 0);
  });
}

}  // namespace glx
