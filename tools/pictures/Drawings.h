#pragma once
// One drawing per picture of the catalogue (gui/pictures/PictureCatalogue.h).

#include <QImage>
#include <string_view>

namespace glx::draw {

QImage ToolBarGlyph(std::string_view button);  // Glyphs.cpp
QImage TreeIcon(int index);
QImage RichTextGlyph(int index);

QImage Bitmap(int id);  // Scenes.cpp
QImage Cursor(int id);
QImage JpegPicture(int id);
// The program's icon in the desktop's menus; installed, not compiled in.
QImage DesktopIcon(int size);

}  // namespace glx::draw
