#pragma once
// TdlgOptions ("Options"): the date and time format of the FTP dialog's
// Modified columns (one of eight) and its busy animation. Its place is
// record 11 of the profile file, kept by the FTP dialog.

#include <QDialog>
#include <array>
#include <string>

#include "ftp/profiles/FtpDialogRecords.h"

class QComboBox;

namespace glx::ftp {

// The formats offered, in the format letters of ListDateText.h.
inline constexpr std::array<const char*, 8> kDateTimeFormats = {
    "mm/dd/yyyy  hh:nn AM/PM",  "mm/dd/yyyy  hh:nn",  "dd/mm/yyyy  hh:nn AM/PM",
    "dd/mm/yyyy  hh:nn",        "mmm/dd/yyyy  hh:mm AM/PM", "mmm/dd/yyyy  hh:mm",
    "dd/mmm/yyyy  hh:mm AM/PM", "dd/mmm/yyyy  hh:mm"};

class TdlgOptions final : public QDialog {
 public:
  explicit TdlgOptions(QWidget* parent = nullptr);

  // The format when it is one of the eight (else the first stays chosen)
  // and the animation when it is one of the items.
  void SetValues(const std::string& format, int animation);
  void SetPosition(const TWinPos& pos);
  TWinPos GetPosition() const;
  std::string GetDateTimeFormat() const;
  // -1 when the user typed a text that is no item.
  int GetAnimation() const;

 private:
  QComboBox* cbxDateTimeFormat = nullptr;
  QComboBox* cbxAnimation = nullptr;
};

}  // namespace glx::ftp
