/*
 * Serves the program's help from an index that maps context numbers and topic names to HTML pages.
 * CHtmlHelp reads the index and resolves the help folder when it is constructed. Its Show calls
 * turn a context or topic into a page, check that the page lies inside that folder, and hand it to
 * the installed viewer. One global object, guarded by a mutex, is replaced by InitHtmlHelp,
 * dropped by FreeHtmlHelp, and used by ShowHelpContext and ShowHelpTopic.
 */
#include "model/system/desktop/Help.h"

#include <atomic>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>

#include "model/system/files/FileExists.h"

namespace glx {
namespace {

std::atomic<IHelpViewer*> g_viewer{nullptr};

struct HelpObject {
  std::mutex mutex;
  std::unique_ptr<CHtmlHelp> help;
};

HelpObject& Global() {
  static HelpObject global;
  return global;
}

// Codes other than the three known ones get empty text.
const char* ErrorText(int code) {
  switch (code) {
    case HtmlError::kFileNotFound:
      return "The help index file was not found.";
    case HtmlError::kNoViewer:
      return "No help viewer is available to show the help pages.";
    case HtmlError::kUnreadableIndex:
      return "The help index file could not be read.";
    default:
      return "";
  }
}

// Resolves links, "." and ".." in the path; gives empty text when the path does not exist or
// cannot be resolved.
std::string RealPath(const std::string& path) {
  char resolved[PATH_MAX];
  return realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : std::string();
}

// A key is a context number only when all of it parses as an int32: "1001" is a number, while
// "1001a" and "12345678901" become topics.
bool IsContextNumber(const std::string& key, int32_t& number) {
  const char* end = key.data() + key.size();
  auto [at, error] = std::from_chars(key.data(), end, number);
  return error == std::errc() && at == end;
}

// A page name that stays inside the help folder as written: relative and
// without a ".." component. Links are checked after resolving.
bool IsPlainPageName(const std::string& page) {
  if (page.empty() || page.front() == '/') return false;
  std::istringstream parts(page);
  std::string part;
  // Splitting on '/' rejects "a/../b" but lets "a..b" and "a/./b" through.
  while (std::getline(parts, part, '/'))
    if (part == "..") return false;
  return true;
}

}  // namespace

void SetHelpViewer(IHelpViewer* viewer) { g_viewer = viewer; }

HtmlError::HtmlError(int code) : code_(code), text_(ErrorText(code)) {}

CHtmlHelp::CHtmlHelp(const std::string& path) : path_(path) {
  // This check comes first, so a program without a viewer fails before the index is read.
  if (g_viewer.load() == nullptr) throw HtmlError(HtmlError::kNoViewer);
  std::ifstream index(path);
  if (!index) throw HtmlError(HtmlError::kUnreadableIndex);
  size_t slash = path.find_last_of('/');
  // folder_ holds the real path of the index's folder; a path without a slash uses the current
  // folder.
  folder_ = RealPath(slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1));
  if (folder_.empty()) throw HtmlError(HtmlError::kUnreadableIndex);
  std::string line;
  while (std::getline(index, line)) {
    std::istringstream fields(line);
    std::string key;
    std::string page;
    // Lines with fewer than two fields, blank lines among them, and lines starting with '#' are
    // skipped; any fields after the page are ignored.
    if (!(fields >> key >> page) || key.front() == '#') continue;
    int32_t number = 0;
    // When a key appears on more than one line, the later line wins.
    if (IsContextNumber(key, number))
      contexts_[number] = page;
    else
      topics_[key] = page;
  }
  // Only a read error throws; end of file sets eof and fail, which is the normal way the loop
  // ends.
  if (index.bad()) throw HtmlError(HtmlError::kUnreadableIndex);
}

bool CHtmlHelp::ShowContext(WindowHandle owner, int32_t context) {
  auto it = contexts_.find(context);
  return it != contexts_.end() && ShowPage(owner, it->second);
}

bool CHtmlHelp::ShowTopic(WindowHandle owner, const std::string& topic) {
  std::string name = topic;
  // Example: "help.chm::/intro.htm>main" leaves "intro.htm"; the index path before "::/" is
  // dropped.
  size_t separator = name.find("::/");
  if (separator != std::string::npos) name = name.substr(separator + 3);
  size_t window = name.find('>');
  if (window != std::string::npos) name.resize(window);
  auto it = topics_.find(name);
  // A topic the index does not list is tried as a page name itself.
  return ShowPage(owner, it != topics_.end() ? it->second : name);
}

bool CHtmlHelp::ShowPage(WindowHandle owner, const std::string& page) {
  if (!IsPlainPageName(page)) return false;
  std::string resolved = RealPath(folder_ + "/" + page);
  // Resolving before the prefix check makes a link that points out of the folder fail, and
  // comparing against folder_ plus "/" keeps a sibling folder such as "/app/help2" from matching
  // "/app/help".
  if (resolved.compare(0, folder_.size() + 1, folder_ + "/") != 0 || !FileExists(resolved))
    return false;
  IHelpViewer* viewer = g_viewer.load();
  // The viewer is read again here because it may have been set to nullptr since construction.
  if (viewer == nullptr) return false;
  viewer->ShowPage(owner, resolved);
  return true;
}

bool InitHtmlHelp(const std::string& path) {
  // The old object is dropped before anything can throw, so a failed call leaves no help object.
  FreeHtmlHelp();
  if (!FileExists(path)) throw HtmlError(HtmlError::kFileNotFound);
  // The object is built before the lock is taken, so reading the index does not hold the lock.
  auto help = std::make_unique<CHtmlHelp>(path);
  std::lock_guard lock(Global().mutex);
  Global().help = std::move(help);
  return true;
}

void FreeHtmlHelp() {
  std::lock_guard lock(Global().mutex);
  Global().help.reset();
}

void ShowHelpContext(WindowHandle owner, int32_t context) {
  std::lock_guard lock(Global().mutex);
  // The lock is held while the page is shown, so the object cannot be freed during the call.
  if (Global().help) Global().help->ShowContext(owner, context);
}

void ShowHelpTopic(WindowHandle owner, const std::string& topic) {
  std::lock_guard lock(Global().mutex);
  if (Global().help) Global().help->ShowTopic(owner, topic);
}

}  // namespace glx
