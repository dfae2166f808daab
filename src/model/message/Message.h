#pragma once
// Message boxes. Numbered messages take their text from the program's
// message file (see MessageFile.h; model/message/MessageIds.h names every
// number); other texts go through the static Box. Every box carries the
// product caption and reaches the user through the installed message host,
// on the main thread even when called from a worker.
//
// Objects are cheap and meant to be local: each holds a reference on the
// message file while it lives and may be used on any one thread.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "model/message/MessageFile.h"
#include "platform/MessageHost.h"

namespace glx {

class CMessage {
 public:
  // style: the box style of Show, ShowWith, ShowWith2 and ShowFormatted
  // (MsgBox buttons | icon). Takes a reference on the program's message
  // file when one is set and can be opened.
  explicit CMessage(unsigned style);
  virtual ~CMessage();
  CMessage(const CMessage&) = delete;
  CMessage& operator=(const CMessage&) = delete;

  // Names the program's message file and tries to open it; true when it
  // could be opened. Objects constructed later use it.
  static bool SetMessageFile(std::string_view path);

  // A box with a literal text, the product caption and style; the result is
  // the button pressed (MsgBox::kId...), 0 when no host shows boxes.
  static int Box(WindowHandle owner, std::string_view text, unsigned style);

  // The style for the boxes this object shows from now on.
  void SetStyle(unsigned style) { style_ = style; }

  // Numbered messages in a box. All return the button pressed, or 0 without
  // showing anything when this object has no message file. A number the file
  // has no text for shows an empty box.
  int ShowStyled(WindowHandle owner, MessageNumber number, unsigned style);  // no inserts
  int ShowFormatted(WindowHandle owner, MessageNumber number,
                    std::span<const std::string_view> inserts);
  int Show(WindowHandle owner, MessageNumber number);
  int ShowWith(WindowHandle owner, MessageNumber number, std::string_view insert);
  int ShowWith2(WindowHandle owner, MessageNumber number, std::string_view insert1,
                std::string_view insert2);

  // The text of a numbered message, inserts replaced, without a box; empty
  // without a message file. At most kMaxText characters.
  std::string GetTextFormatted(MessageNumber number, std::span<const std::string_view> inserts);
  std::string GetTextWith(MessageNumber number, std::string_view insert);
  std::string GetText(MessageNumber number);

  // The system's text for an errno value (0: the thread's current errno).
  std::string GetSystemErrorText(int code);

  static constexpr size_t kMaxText = 511;

 private:
  // Builds the message's text into buffer_; empty without a file.
  std::string_view Build(MessageNumber number, std::span<const std::string_view> inserts);
  int ShowBuilt(WindowHandle owner, MessageNumber number,
                std::span<const std::string_view> inserts, unsigned style);

  MessageFileHandle file_ = kNoMessageFile;
  unsigned style_;
  std::array<char, kMaxText + 1> buffer_{};  // the last text built
};

}  // namespace glx
