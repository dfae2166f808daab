#pragma once
// ASCII or binary, per file: the user picks Auto, Binary or ASCII, and in
// Auto a list of text-file extensions decides. The list is the plain text
// file "FtpTextExt.txt", one extension per line without the dot, ended by
// CR LF. The program folder ships a copy; the user's own copy, the one read
// and edited, lives in the product's configuration folder and is seeded
// from the shipped one when missing.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FailureReason.h"

namespace glx::ftp {

enum class TransferMode { Auto, Binary, Ascii };

inline constexpr char kTextExtensionsFileName[] = "FtpTextExt.txt";

class TransferModeTable {
 public:
  // The user's copy: the product's configuration folder (named after
  // product_name) and the file name; empty when the home folder is unknown.
  static std::string UserTablePath(const std::string& product_name);

  // Empties the list and reads path into it, one entry per line exactly as
  // written. A missing file is first created from shipped_path, or with the
  // single line "txt" when that cannot be read; a failure to create it is
  // ignored. When path cannot be read the list holds "txt" alone and the
  // answer is the message to show the user.
  [[nodiscard]] FailureReason Load(const std::string& path, const std::string& shipped_path);

  // True for a binary transfer of name (a file name or path). In Auto mode
  // the extension after the last '.' (none when the name ends in the dot)
  // is looked up without regard to case; found means ASCII.
  bool IsBinaryTransfer(std::string_view name, TransferMode mode) const;

  // The user's edit command: opens path with the shell (which returns at
  // once and reports its own failures), then loads the list again.
  [[nodiscard]] FailureReason Edit(const std::string& path, const std::string& shipped_path);

 private:
  std::vector<std::string> extensions_;
};

}  // namespace glx::ftp
