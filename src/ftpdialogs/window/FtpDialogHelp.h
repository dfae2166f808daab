#pragma once
// The FTP dialog's help: the help file the host named, loaded at the
// dialog's first showing, and the topic strings of its pages, which the
// dialog and its own dialogs open.

#include <string>

namespace glx::ftp {

class FtpDialogHelp {
 public:
  // file may be empty: there is no help then. window is the help
  // window's name, may be empty.
  FtpDialogHelp(std::string file, std::string window) : file_(std::move(file)), window_(std::move(window)) {}

  // Loads the help file; false when there is none or it failed to load
  // (the user is told of the failure).
  bool Load();
  // The topic string of a page of the help file; empty without help.
  std::string Topic(const char* page) const;
  // Shows the page; nothing without help.
  void Show(const char* page) const;

 private:
  std::string file_;
  std::string window_;
  bool loaded_ = false;
};

}  // namespace glx::ftp
