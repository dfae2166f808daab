/*
 * Shows numbered messages from the program's message file, and literal texts, in boxes with the
 * product caption. The file's path lives in a mutex-guarded static. Each CMessage takes a
 * reference on that file when it is constructed and drops it in its destructor, so SetMessageFile
 * reaches only objects built afterwards. Every Show variant funnels into ShowBuilt, which formats
 * the text into the object's fixed buffer through Build and hands it to Box; the GetText variants
 * use Build without a box.
 */
#include "model/message/Message.h"

#include <algorithm>
#include <mutex>

#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "platform/io/SystemError.h"

namespace glx {
namespace {

struct MessageFilePath {
  std::mutex mutex;
  std::string path;
};

MessageFilePath& ThePath() {
  static MessageFilePath path;
  return path;
}

// The path is copied under the lock, so a concurrent SetMessageFile cannot change it during the
// read.
std::string CurrentPath() {
  std::lock_guard lock(ThePath().mutex);
  return ThePath().path;
}

}  // namespace

CMessage::CMessage(unsigned style)
    : file_(OpenMessageFile(CurrentPath())), style_(style) {}

CMessage::~CMessage() { CloseMessageFile(file_); }

bool CMessage::SetMessageFile(std::string_view path) {
  {
    std::lock_guard lock(ThePath().mutex);
    ThePath().path = path;
  }
  // Opening here only tests the file; closing at once drops the reference again, and the last
  // reference closes the file.
  MessageFileHandle handle = OpenMessageFile(path);
  CloseMessageFile(handle);
  return handle != kNoMessageFile;
}

int CMessage::Box(WindowHandle owner, std::string_view text, unsigned style) {
  return ShowMessageBox(owner, std::string(text), std::string(LoadStr(kProductName)), style);
}

std::string_view CMessage::Build(MessageNumber number,
                                 std::span<const std::string_view> inserts) {
  const char* text = FormatMessageString(file_, number, buffer_, inserts);
  // A missing text yields an empty string rather than the text of the previous build left in
  // buffer_.
  if (!text) buffer_[0] = '\0';
  return buffer_.data();
}

int CMessage::ShowBuilt(WindowHandle owner, MessageNumber number,
                        std::span<const std::string_view> inserts, unsigned style) {
  // Without a file, Build would only give an empty text, so no box is shown and the result is 0.
  if (file_ == kNoMessageFile) return 0;
  return Box(owner, Build(number, inserts), style);
}

int CMessage::ShowStyled(WindowHandle owner, MessageNumber number, unsigned style) {
  return ShowBuilt(owner, number, {}, style);
}

int CMessage::ShowFormatted(WindowHandle owner, MessageNumber number,
                            std::span<const std::string_view> inserts) {
  return ShowBuilt(owner, number, inserts, style_);
}

int CMessage::Show(WindowHandle owner, MessageNumber number) {
  return ShowFormatted(owner, number, {});
}

int CMessage::ShowWith(WindowHandle owner, MessageNumber number, std::string_view insert) {
  const std::string_view inserts[] = {insert};
  return ShowFormatted(owner, number, inserts);
}

int CMessage::ShowWith2(WindowHandle owner, MessageNumber number, std::string_view insert1,
                        std::string_view insert2) {
  const std::string_view inserts[] = {insert1, insert2};
  return ShowFormatted(owner, number, inserts);
}

std::string CMessage::GetTextFormatted(MessageNumber number,
                                       std::span<const std::string_view> inserts) {
  return std::string(Build(number, inserts));
}

std::string CMessage::GetTextWith(MessageNumber number, std::string_view insert) {
  const std::string_view inserts[] = {insert};
  return GetTextFormatted(number, inserts);
}

std::string CMessage::GetText(MessageNumber number) { return GetTextFormatted(number, {}); }

std::string CMessage::GetSystemErrorText(int code) {
  std::string text = FormatSystemError(code);
  // Capped at kMaxText so the terminating zero still fits in buffer_; a 600-character text keeps
  // its first 511.
  size_t length = std::min(text.size(), kMaxText);
  std::copy_n(text.begin(), length, buffer_.begin());
  buffer_[length] = '\0';
  return std::string(buffer_.data(), length);
}

}  // namespace glx
