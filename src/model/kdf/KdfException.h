#pragma once
// The failure every operation of the keyed data file throws: one of the
// layer's own codes (0 to 5) or a system error number with its text.

#include <exception>
#include <string>

namespace glx {

// The layer's own failure codes. Their numbers overlap system error numbers,
// so an exception also remembers which kind of code it carries.
enum KdfCode : int {
  kKdfSuccess = 0,
  kKdfUnknownError = 1,
  kKdfReadOnly = 2,
  kKdfKeyTypeMismatch = 3,
  kKdfDriveNotWritable = 4,
  kKdfDriveNotReady = 5,
  kKdfNoCode = 6,
};

class CKdfException : public std::exception {
 public:
  CKdfException() = default;

  // The text shown to users: the failure text (the system's message or the
  // own code's text), then, when a path is set, a line break, the path and
  // "\r\n".
  std::string GetMessage() const;

  int GetCode() const { return code_; }
  bool IsSystemError() const { return system_; }
  const std::string& GetPath() const { return path_; }
  const char* what() const noexcept override { return text_.c_str(); }

  void SetSystemError(const std::string& text, int code);
  // Own codes 0 to 5 only; any other number is ignored.
  void SetCode(int code);
  void SetPath(const std::string& path) { path_ = path; }

 private:
  int code_ = kKdfNoCode;
  bool system_ = false;
  std::string text_;
  std::string path_;
};

// The own text of codes 0 to 5; empty for any other number.
std::string KdfCodeText(int code);

// The system's message for an error number, ending in "\r\n" as the layer's
// messages expect of a system text.
std::string KdfSystemText(int code);

[[noreturn]] void ThrowKdfCode(int code, const std::string& path);
[[noreturn]] void ThrowKdfSystemError(int code, const std::string& path);

}  // namespace glx
