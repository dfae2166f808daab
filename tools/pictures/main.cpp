// Draws every picture of gui/pictures/PictureCatalogue.h into a folder, with the
// resource list (pictures.qrc) that compiles them into the program:
//   glx_draw_pictures OUTPUT_FOLDER
// or the desktop's icon of the program, a square PNG of the given size:
//   glx_draw_pictures --icon SIZE OUTPUT_FILE
// PNG for glyphs, bitmaps and cursors; the JPEG pictures are written by the
// program's own JPEG writer, as the program reads them with its own reader.

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "Drawings.h"
#include "gui/pictures/PictureCatalogue.h"
#include "model/imaging/Image.h"

namespace {

using namespace glx;

// Collects, in the order they are attempted, the names of the files written below folder, with
// each name relative to folder. The flag ok turns false on the first failed write and stays false.
struct Output {
  explicit Output(QString where) : folder(std::move(where)) {}

  QString folder;
  std::vector<QString> written;  // relative to folder
  bool ok = true;

  // A null image counts as a failure without trying to save it, so nothing is written for it.
  void Png(const QString& name, const QImage& image) {
    Written(name, !image.isNull() && image.save(folder + "/" + name, "PNG"));
  }

  void Jpeg(const QString& name, const QImage& image) {
    // Converting to RGB888 drops any alpha. QImage pads each scanline to a multiple of four bytes,
    // so only width × 3 bytes of each row are copied, which packs the rows tightly; a width of 10
    // gives 30 bytes taken from a 32-byte scanline.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    std::vector<uint8_t> packed;
    const size_t row = static_cast<size_t>(rgb.width()) * 3;
    for (int y = 0; y < rgb.height(); ++y)
      packed.insert(packed.end(), rgb.constScanLine(y), rgb.constScanLine(y) + row);
    CImage picture;
    picture.SetPixels(packed.data(), static_cast<uint32_t>(rgb.width()), static_cast<uint32_t>(rgb.height()));
    const auto width = static_cast<uint32_t>(rgb.width());
    const auto height = static_cast<uint32_t>(rgb.height());
    // The width and height come from rgb, the same image the packed pixels were taken from, so
    // they match what SetPixels was given.
    Written(name, !rgb.isNull() && picture.SaveJpeg((folder + "/" + name).toStdString(), width, height,
                                                      CropRect{}, kNotRotated, 90, 0, 0));
  }

  // The name is recorded even when the write failed. This does no harm, because main writes no
  // resource list once ok is false.
  void Written(const QString& name, bool done) {
    if (!done) {
      std::fprintf(stderr, "glx_draw_pictures: cannot write %s\n", qPrintable(name));
      ok = false;
    }
    written.push_back(name);
  }

  // Each listed path is relative to folder, which is where the list itself lives, so rcc resolves
  // the entries next to pictures.qrc under the /glimmerax prefix. Returns false when the file
  // cannot be opened or the stream reports an error.
  bool WriteResourceList() {
    QFile file(folder + "/pictures.qrc");
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    QTextStream out(&file);
    out << "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/glimmerax\">\n";
    for (const QString& name : written) out << "  <file>" << name << "</file>\n";
    out << "</qresource>\n</RCC>\n";
    return out.status() == QTextStream::Ok;
  }
};

// The order of the loops fixes the order of the entries in the resource list. Rich-text glyphs are
// numbered 0 to kRichTextGlyphCount − 1 rather than taken from a list.
void DrawAll(Output& out) {
  for (int id : picture::kBitmaps) out.Png(QStringLiteral("bitmap/%1.png").arg(id), draw::Bitmap(id));
  for (const picture::CursorSpot& cursor : picture::kCursors)
    out.Png(QStringLiteral("cursor/%1.png").arg(cursor.id), draw::Cursor(cursor.id));
  for (int id : picture::kJpegs) out.Jpeg(QStringLiteral("jpeg/%1.jpg").arg(id), draw::JpegPicture(id));
  // A string_view need not end in a null, so its size is passed along with its data.
  for (std::string_view button : picture::kToolBarGlyphs)
    out.Png(QStringLiteral("toolbar/%1.png").arg(QString::fromUtf8(button.data(), button.size())),
            draw::ToolBarGlyph(button));
  for (int index : picture::kTreeIcons) out.Png(QStringLiteral("tree/%1.png").arg(index), draw::TreeIcon(index));
  for (int index = 0; index < picture::kRichTextGlyphCount; ++index)
    out.Png(QStringLiteral("richtext/%1.png").arg(index), draw::RichTextGlyph(index));
}

int DrawIcon(const char* size, const char* file) {
  // atoi gives 0 for text that is not a number, so the check pixels > 0 rejects that as well as
  // negative sizes.
  const int pixels = std::atoi(size);
  if (pixels > 0 && draw::DesktopIcon(pixels).save(QString::fromLocal8Bit(file), "PNG")) return 0;
  std::fprintf(stderr, "glx_draw_pictures: cannot write %s\n", file);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);  // fonts for the lettering
  // --icon is recognised only with exactly four arguments; anything else that is not two arguments
  // gets the usage line. The exit codes are 2 for usage and 1 for a failed write.
  if (argc == 4 && std::string_view(argv[1]) == "--icon") return DrawIcon(argv[2], argv[3]);
  if (argc != 2) {
    std::fprintf(stderr, "usage: glx_draw_pictures OUTPUT_FOLDER | --icon SIZE OUTPUT_FILE\n");
    return 2;
  }
  Output out(QString::fromLocal8Bit(argv[1]));
  // QImage::save does not create folders, so the subfolders must exist before DrawAll runs. The
  // result of mkpath is ignored; a missing folder shows up later as a failed write.
  for (const char* folder : {"bitmap", "cursor", "jpeg", "toolbar", "tree", "richtext"})
    QDir().mkpath(out.folder + "/" + folder);
  DrawAll(out);
  if (!out.ok || !out.WriteResourceList()) return 1;
  return 0;
}
