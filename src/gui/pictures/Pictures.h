#pragma once
// The program's pictures from its compiled-in resources (PictureCatalogue.h
// lists them). An unknown name gives a null picture, an arrow cursor or an
// empty icon.

#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <string_view>

namespace glx {

QPixmap LoadBitmapResource(int id);
QCursor LoadCursorResource(int id);
// The resource path of a JPEG picture (read through CJpeg, ImageBridge.h).
QString JpegResourcePath(int id);

QIcon ToolBarGlyph(std::string_view buttonName);
QIcon TreeIcon(int index);
QIcon RichTextGlyph(int index);

}  // namespace glx
