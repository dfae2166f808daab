/*
 * Builds the keyed data file's exceptions: the layer's own codes 0 to 5 get a fixed text, system
 * error numbers get the system's message, and the two Throw helpers fill an exception with a code
 * and a path and throw it.
 */
#include "model/kdf/KdfException.h"

#include "platform/io/SystemError.h"

namespace glx {

std::string KdfCodeText(int code) {
  static const char* const kTexts[] = {
      "Success",
      "Unknown File Error",
      "Read-only file cannot be opened for writing",
      "The index key type does not match",
      "The drive type does not support writing",
      "The drive is not ready",
  };
  // kTexts holds one text per own code 0 to 5, so kKdfNoCode (6) or any other number gets an empty
  // text instead of reading past the table.
  if (code < 0 || code > kKdfDriveNotReady) return std::string();
  return kTexts[code];
}

std::string KdfSystemText(int code) { return FormatSystemError(code) + "\r\n"; }

std::string CKdfException::GetMessage() const {
  std::string message = text_;
  // Without a path, the text is returned as it is, with no line break added.
  if (path_.empty()) return message;
  // A system text ends in a line break already; an own text does not.
  if (!message.empty() && message.back() != '\n') message += "\r\n";
  return message + path_ + "\r\n";
}

void CKdfException::SetSystemError(const std::string& text, int code) {
  text_ = text;
  code_ = code;
  system_ = true;
}

void CKdfException::SetCode(int code) {
  if (code < kKdfSuccess || code > kKdfDriveNotReady) return;
  code_ = code;
  system_ = false;
  text_ = KdfCodeText(code);
}

void ThrowKdfCode(int code, const std::string& path) {
  CKdfException failure;
  failure.SetCode(code);
  failure.SetPath(path);
  throw failure;
}

void ThrowKdfSystemError(int code, const std::string& path) {
  CKdfException failure;
  failure.SetSystemError(KdfSystemText(code), code);
  failure.SetPath(path);
  throw failure;
}

}  // namespace glx
