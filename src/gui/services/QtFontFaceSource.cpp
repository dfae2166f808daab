/*
 * Lists the font database's families that are not private, in its order, each with its name and
 * whether it scales.
 */
#include "gui/services/QtFontFaceSource.h"

#include <QFontDatabase>
#include <QStringList>

namespace glx {

std::vector<FontFace> QtFontFaceSource::Faces() {
  std::vector<FontFace> faces;
  for (const QString& family : QFontDatabase::families()) {
    if (QFontDatabase::isPrivateFamily(family)) continue;
    faces.push_back({family.toStdString(), QFontDatabase::isScalable(family)});
  }
  return faces;
}

}  // namespace glx
