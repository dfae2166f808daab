/*
 * Reads and writes the text fields of a host record in place, using the offsets and widths from
 * FtpDialogInit, and AddProgramFolderSeparator uses Text to append a slash inside the program
 * folder's width.
 */
#include "ftp/profiles/FtpDialogInit.h"

#include "platform/ByteOrder.h"

namespace glx::ftp {

std::string FtpDialogInitView::Text(FtpDialogInit::TextField field) const {
  return GetText(record_ + field.offset, field.width);
}

void FtpDialogInitView::SetText(FtpDialogInit::TextField field, std::string_view text) {
  PutText(record_ + field.offset, field.width, text);
}

void FtpDialogInitView::AddProgramFolderSeparator() {
  const auto field = FtpDialogInit::kProgramFolder;
  std::string folder = Text(field);
  if (!folder.empty() && folder.back() == '/') return;
  // The slash and a new zero both need room. A 254-byte folder puts '/' at 326 and the zero at
  // 327, the field's last byte. A folder of 255 bytes is left as it is.
  if (folder.size() + 2 > field.width) return;
  record_[field.offset + folder.size()] = '/';
  record_[field.offset + folder.size() + 1] = 0;
}

}  // namespace glx::ftp
