/*
 * Converts t_Background and t_TextArea to and from their fixed raw layouts through the record
 * writer and reader. The field order in each Encode must match its Decode and the layout in the
 * header. Decode rejects short input before touching any field and ignores bytes past the record.
 */
#include "model/project/properties/Background.h"

#include "platform/ByteOrder.h"

namespace glx {

void t_Background::SetImageFile(std::string_view file) {
  // Keeping 255 bytes leaves room for the terminating zero in the 256-byte field.
  ImageFile = CutUtf8(file, kImageFileField - 1);
}

std::string t_Background::Encode() const {
  RecordWriter w(kRawSize);
  w.U32(Colour).U32(ImageColour).U8(Fixed).U8(static_cast<uint8_t>(ImagePosition)).U8(UseContainer).Zeros(1);
  w.Text(kImageFileField, ImageFile);
  return w.Take();
}

bool t_Background::Decode(std::string_view raw) {
  if (raw.size() < kRawSize) return false;
  RecordReader r(raw);
  Colour = r.U32();
  ImageColour = r.U32();
  Fixed = r.U8() != 0;
  // The byte is cast as it stands, without a check against the four placements.
  ImagePosition = static_cast<BackgroundPlacement>(r.U8());
  UseContainer = r.U8() != 0;
  r.Skip(1);
  SetImageFile(r.Text(kImageFileField));
  return true;
}

std::string t_TextArea::Encode() const {
  RecordWriter w(kRawSize);
  // Two zero bytes pad the record to 12.
  w.I32(Width).I32(Height).U8(AutoWidth).U8(AutoHeight).Zeros(2);
  return w.Take();
}

bool t_TextArea::Decode(std::string_view raw) {
  if (raw.size() < kRawSize) return false;
  RecordReader r(raw);
  Width = r.I32();
  Height = r.I32();
  AutoWidth = r.U8() != 0;
  AutoHeight = r.U8() != 0;
  return true;
}

}  // namespace glx
