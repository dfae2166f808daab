/*
 * Bridges the imaging core and Qt. ToQImage copies a CImage's packed RGB rows into an RGB888
 * QImage, CreateBitmap wraps that as a QPixmap, and CJpeg decodes a JPEG resource through the same
 * conversion. Any failure yields a null image.
 */
#include "gui/pictures/ImageBridge.h"

#include <QFile>
#include <cstring>
#include <span>

#include "gui/pictures/Pictures.h"
#include "model/imaging/jpeg/JpegReader.h"

namespace glx {

QImage ToQImage(const CImage& image) {
  const ImageSize size = image.GetSize();
  const std::vector<uint8_t> rgb = image.GetRgbPixels();
  const size_t row = static_cast<size_t>(size.width) * 3;
  // The buffer must hold every packed row: 100×50 pixels need 300-byte rows and 15000 bytes.
  if (size.width <= 0 || size.height <= 0 || rgb.size() < row * static_cast<size_t>(size.height))
    return {};
  QImage result(size.width, size.height, QImage::Format_RGB888);
  if (result.isNull()) return {};
  // Qt pads each row to four bytes; the core packs them.
  for (int y = 0; y < size.height; ++y)
    std::memcpy(result.scanLine(y), rgb.data() + row * static_cast<size_t>(y), row);
  return result;
}

QPixmap CreateBitmap(const CImage& image) {
  QImage pixels = ToQImage(image);
  // A null image gives a null pixmap.
  return pixels.isNull() ? QPixmap() : QPixmap::fromImage(std::move(pixels));
}

CJpeg::CJpeg(int resource) {
  QFile file(JpegResourcePath(resource));
  // An unreadable file or a failed decode returns early, leaving image_ as constructed.
  if (!file.open(QIODevice::ReadOnly)) return;
  const QByteArray bytes = file.readAll();
  Picture picture;
  std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                static_cast<size_t>(bytes.size()));
  // Decoded to RGB, then passed through CImage so that ToQImage does the row copying.
  if (!ReadJpeg(data, picture, JpegOutput::kRgb)) return;
  CImage decoded;
  decoded.SetPixels(picture.pixels.data(), picture.width, picture.height);
  image_ = ToQImage(decoded);
}

}  // namespace glx
