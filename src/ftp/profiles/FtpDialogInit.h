#pragma once
// TFtpDialogInit: the host record that crosses from the gallery builder into
// the FTP library, 1384 bytes in the caller's memory for the whole call:
//   0    4    host window handle (0 on Linux)
//   4    4    icon handle (0 on Linux)
//   8    32   caption of the FTP dialog
//   40   32   product name: message box captions, the profile file's and
//             the temporary folder's folder name
//   72   256  program folder, where the transfer-mode list ships
//   328  256  log folder: offered when the session log is saved
//   584  256  help file; empty means no help
//   840  32   help window name
//   872  512  reserved, zero, except for the callback block below
// Texts are zero-terminated within their width, UTF-8 cut on a character
// boundary. The callbacks stand in for the window messages between the
// dialog and the host; the block starts 8-byte aligned at offset 872:
//   872  8    host context, passed back to DialogOpened
//   880  8    DialogOpened(host context): the host's, called by the library
//             on every activation of its dialog
//   888  8    dialog context, written by the library while its dialog lives
//   896  8    CanClose(dialog context): 1 when the dialog is idle, else 0
//   904  8    Close(dialog context): closes an idle dialog
// The library clears 888 to 904 before it returns.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace glx::ftp {

extern "C" {
using FtpDialogOpenedFn = void (*)(void* hostContext);
using FtpCanCloseFn = int (*)(void* dialogContext);
using FtpCloseFn = void (*)(void* dialogContext);
}

class FtpDialogInit {
 public:
  static constexpr size_t kSize = 1384;

  // A field of text: its offset and width in bytes.
  struct TextField {
    size_t offset;
    size_t width;
  };
  static constexpr TextField kCaption{8, 32};
  static constexpr TextField kProductName{40, 32};
  static constexpr TextField kProgramFolder{72, 256};
  static constexpr TextField kLogFolder{328, 256};
  static constexpr TextField kHelpFile{584, 256};
  static constexpr TextField kHelpWindow{840, 32};

  static constexpr size_t kHostContext = 872;
  static constexpr size_t kDialogOpened = 880;
  static constexpr size_t kDialogContext = 888;
  static constexpr size_t kCanClose = 896;
  static constexpr size_t kClose = 904;

  // Every byte zero.
  FtpDialogInit() { bytes_.fill(0); }

  unsigned char* Data() { return bytes_.data(); }

 private:
  alignas(8) std::array<unsigned char, kSize> bytes_;
};

// Views a record the library was given; every access stays inside its
// 1384 bytes.
class FtpDialogInitView {
 public:
  explicit FtpDialogInitView(unsigned char* record) : record_(record) {}

  // The text of a field up to its zero (the whole width when none).
  std::string Text(FtpDialogInit::TextField field) const;
  // At most width - 1 bytes of text, cut on a UTF-8 boundary, the rest of
  // the field zero.
  void SetText(FtpDialogInit::TextField field, std::string_view text);

  // A pointer-sized slot of the callback block (native byte order: it
  // never leaves the process).
  template <typename T>
  T Slot(size_t offset) const {
    static_assert(sizeof(T) == 8);
    T value;
    std::memcpy(&value, record_ + offset, sizeof value);
    return value;
  }
  template <typename T>
  void SetSlot(size_t offset, T value) {
    static_assert(sizeof(T) == 8);
    std::memcpy(record_ + offset, &value, sizeof value);
  }

  // A trailing "/" for the program folder, in place: an empty field becomes
  // "/"; one of 255 bytes stays as it is, since the slash and the zero
  // would not fit.
  void AddProgramFolderSeparator();

 private:
  unsigned char* record_;
};

}  // namespace glx::ftp
