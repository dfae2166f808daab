/*
 * Three free functions wrap CImage's JPEG encoders and the exhibit file writer. EncodeOutput and
 * EncodeOriginal only fill a byte buffer, and WriteOutput puts a filled buffer on disk. No state
 * is shared between calls.
 */
#include "generator/engine/PictureFiles.h"

#include <cerrno>

#include "generator/pages/ExhibitFiles.h"

namespace glx {
namespace {

constexpr int kJpegQuality = 100;
// The colour a shadow of width 0 is never painted in.
constexpr uint32_t kPlainShadowColour = 0xC0C0C0;

}  // namespace

bool EncodeOutput(CImage& picture, const JpegOutput& output, bool keepPicture,
                  std::vector<uint8_t>& bytes) {
  // Both branches pass the same arguments. keepPicture only chooses between the copy encoder and
  // the in-place encoder.
  if (keepPicture)
    return picture.EncodeJpegOfCopy(bytes, output.width, output.height, output.crop, output.rotation,
                                    kJpegQuality, output.shadowColour, output.shadowWidth);
  return picture.EncodeJpeg(bytes, output.width, output.height, output.crop, output.rotation,
                            kJpegQuality, output.shadowColour, output.shadowWidth);
}

Conversion EncodeOriginal(const std::string& source, uint32_t matte, std::vector<uint8_t>& bytes) {
  CImage original;
  // The matte is set before LoadNative, so it is in place when the source is read.
  original.SetMatte(matte);
  if (!original.LoadNative(source)) return Conversion::kUnreadable;
  const ImageSize size = original.GetSize();
  // Passing the loaded size means no shrink, and an all-zero CropRect means no crop.
  return original.EncodeJpeg(bytes, size.width, size.height, CropRect{}, kNotRotated, kJpegQuality,
                             kPlainShadowColour, 0)
             ? Conversion::kEncoded
             : Conversion::kRefused;
}

std::optional<FileFailure> WriteOutput(const std::string& path, const std::vector<uint8_t>& bytes,
                                       ExhibitFolders& held) {
  // errno is cleared first so a value left by an earlier call is not taken as this write's reason.
  // For example, if WriteExhibitFile fails without setting errno, EIO is reported.
  errno = 0;
  if (WriteExhibitFile(path, bytes.data(), bytes.size(), &held)) return std::nullopt;
  // A failure no system call gave a reason for is an I/O error.
  return FileFailure{path, errno != 0 ? errno : EIO};
}

}  // namespace glx
