#pragma once
// The program's help: HTML pages in a help folder with an index file that
// maps context numbers and topic names to those pages. One help object
// serves the whole program; the GUI installs the viewer that shows a page
// (the default browser or a window of its own), tests install a fake.
//
// Index file: one entry per line, "<context number or topic name> <page>",
// the page relative to the index's folder; blank lines and lines beginning
// with '#' are ignored.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/MessageHost.h"

namespace glx {

// The index file relative to the program folder.
constexpr const char* kHelpIndexName = "help/index.txt";

class IHelpViewer {
 public:
  virtual ~IHelpViewer() = default;
  // Shows the page (an absolute path inside the help folder) for owner;
  // called on the thread that asks for help.
  virtual void ShowPage(WindowHandle owner, const std::string& page_path) = 0;
};

// The program-wide viewer; nullptr until one is installed.
void SetHelpViewer(IHelpViewer* viewer);

// Why help is not available.
class HtmlError {
 public:
  static constexpr int kFileNotFound = 1;
  static constexpr int kNoViewer = 2;
  static constexpr int kUnreadableIndex = 3;

  explicit HtmlError(int code);
  int Code() const { return code_; }
  const std::string& Text() const { return text_; }

 private:
  int code_;
  std::string text_;
};

class CHtmlHelp {
 public:
  // Reads the index at path. Throws HtmlError kNoViewer when no viewer is
  // installed and kUnreadableIndex when the index cannot be read.
  explicit CHtmlHelp(const std::string& path);
  virtual ~CHtmlHelp() = default;

  // Each shows a page and says whether it did. A context number or topic
  // the index does not know, and a page outside the help folder or missing,
  // show nothing.
  bool ShowContext(WindowHandle owner, int32_t context);
  // topic: "<index path>::/<topic>", optionally followed by ">" and a window
  // name; the page is the index's entry for the topic, else the topic itself
  // taken as a page name. Pages always come from this object's folder,
  // whatever index path the text names.
  bool ShowTopic(WindowHandle owner, const std::string& topic);

  const std::string& Path() const { return path_; }

 private:
  bool ShowPage(WindowHandle owner, const std::string& page);

  std::string path_;
  std::string folder_;
  std::map<int32_t, std::string> contexts_;
  std::map<std::string, std::string> topics_;
};

// Replaces the program's help object by one for the index at path. Throws
// HtmlError kFileNotFound when no file is there, or the constructor's
// error; the help object is then gone. True otherwise.
bool InitHtmlHelp(const std::string& path);

// Deletes the program's help object.
void FreeHtmlHelp();

// Show through the program's help object; nothing without one.
void ShowHelpContext(WindowHandle owner, int32_t context);
void ShowHelpTopic(WindowHandle owner, const std::string& topic);

}  // namespace glx
