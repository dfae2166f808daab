/*
 * Maps each picture number or glyph name to a path ":/glimmerax/<folder>/<name>.<ext>" in the
 * compiled-in resources, registering them on first use, and loads it as a pixmap, cursor or icon.
 */
#include "gui/pictures/Pictures.h"

#include <QFile>

#include "gui/pictures/PictureCatalogue.h"

// A static library's resources are registered by hand: nothing refers to the
// object file rcc writes, so the linker would leave it out.
static void RegisterPictures() {
  // The lambda runs once, on the first path built, so Q_INIT_RESOURCE is never repeated.
  static const bool registered = [] {
    Q_INIT_RESOURCE(pictures);
    return true;
  }();
  (void)registered;
}

namespace glx {
namespace {

QString ResourcePath(const char* folder, const QString& name, const char* extension) {
  RegisterPictures();
  // For example folder "bitmap", name "101" and extension "png" give ":/glimmerax/bitmap/101.png".
  return QStringLiteral(":/glimmerax/%1/%2.%3").arg(folder, name, extension);
}

QIcon IconAt(const QString& path) { return QFile::exists(path) ? QIcon(path) : QIcon(); }

}  // namespace

QPixmap LoadBitmapResource(int id) {
  return QPixmap(ResourcePath("bitmap", QString::number(id), "png"));
}

QCursor LoadCursorResource(int id) {
  // Only ids listed in kCursors get their picture, with that entry's hot spot; 175 hits at (16,
  // 16), others get the arrow.
  for (const picture::CursorSpot& spot : picture::kCursors) {
    if (spot.id == id)
      return QCursor(QPixmap(ResourcePath("cursor", QString::number(id), "png")), spot.x, spot.y);
  }
  return QCursor(Qt::ArrowCursor);
}

QString JpegResourcePath(int id) { return ResourcePath("jpeg", QString::number(id), "jpg"); }

QIcon ToolBarGlyph(std::string_view buttonName) {
  const QString name = QString::fromUtf8(buttonName.data(), static_cast<qsizetype>(buttonName.size()));
  return IconAt(ResourcePath("toolbar", name, "png"));
}

QIcon TreeIcon(int index) { return IconAt(ResourcePath("tree", QString::number(index), "png")); }

QIcon RichTextGlyph(int index) {
  return IconAt(ResourcePath("richtext", QString::number(index), "png"));
}

}  // namespace glx
