#include "generator/engine/Purger.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "model/kdf/KdfException.h"
#include "model/project/Project.h"
#include "model/settings/Config.h"
#include "model/system/desktop/Shell.h"
#include "model/system/files/Folders.h"
#include "model/system/files/PathText.h"
#include "platform/AsciiCase.h"
#include "platform/Wildcard.h"
#include "platform/io/FileDescriptor.h"

namespace glx {
namespace {

// Our own generated-file patterns around the start page, in the order they
// run. The first only finds sub-folders.
constexpr std::string_view kLeadingPatterns[] = {
    "gnv~*.htm?",      // navigation pages of earlier versions
    "gip~*.htm?",      // the contact sheet's image page
    "goi~*.htm?",      // the original-image page
    "gbg~*.*",         // copied background images
    "_g~counter.pl",   // the hit-counter script
    "gss~styles.css",  // the style sheet
    "Discstart.exe",   // the disc launcher
    "Discstart.inf",   // the disc's auto-run file
};
constexpr std::string_view kImagePatterns[] = {
    "gtn~*.jpg",  // thumbnails
    "gip~*.jpg",  // display images
};

FileDescriptor OpenSubFolder(int parent, const std::string& name) {
  return FileDescriptor(openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

bool Matches(const PurgePattern& pattern, const std::string& name) {
  switch (pattern.kind) {
    case PurgePattern::kEveryEntry:
      return true;
    case PurgePattern::kWildcard:
      return MatchesWildcard(name, pattern.text);
    case PurgePattern::kLiteral:
      return name == pattern.text;
  }
  return false;
}

// Opens folder when it is root or lies below it, component by component
// without following a link below root; an invalid descriptor otherwise. root is the user's
// own choice and may itself be reached through a link. With lowerCase the
// part below root is taken lower-cased (A to Z), as the build writes it;
// opened receives the path of the folder opened.
FileDescriptor OpenInsideExhibit(const std::string& root, const std::string& folder, bool lowerCase,
                                 std::string& opened) {
  std::string top = RemoveTrailingBackslash(root);
  std::string target = RemoveTrailingBackslash(folder);
  if (top.empty() || top[0] != '/') return {};
  std::string rest;
  if (target != top) {
    std::string prefix = AddTrailingBackslash(top);
    if (target.compare(0, prefix.size(), prefix) != 0) return {};
    rest = target.substr(prefix.size());
    if (lowerCase) rest = LowerAtoZ(rest);
  }
  opened = rest.empty() ? top : JoinPath(top, rest);
  FileDescriptor fd(open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  size_t start = 0;
  while (fd.valid() && start < rest.size()) {
    size_t slash = rest.find('/', start);
    if (slash == std::string::npos) slash = rest.size();
    std::string part = rest.substr(start, slash - start);
    start = slash + 1;
    if (part.empty()) continue;
    fd = part == "." || part == ".." ? FileDescriptor() : OpenSubFolder(fd.get(), part);
  }
  return fd;
}

}  // namespace

TPurger::TPurger(CProject* project, WindowHandle owner) : project_(project), owner_(owner) {}

TPurger::~TPurger() = default;

bool TPurger::IsEnabled() const {
  try {
    CConfig config(ConfigAccess::ReadOnly);
    return config.IsOpen() && config.GetBool(cfg::kPurgeBeforeBuild, false);
  } catch (const CKdfException&) {
    return false;
  }
}

std::vector<PurgePattern> TPurger::MakePatterns(bool withImages) const {
  std::vector<PurgePattern> patterns{{PurgePattern::kEveryEntry, "*.*"}};
  for (std::string_view text : kLeadingPatterns)
    patterns.push_back({PurgePattern::kWildcard, std::string(text)});
  patterns.push_back({PurgePattern::kLiteral, project_->StartPage});
  if (withImages)
    for (std::string_view text : kImagePatterns)
      patterns.push_back({PurgePattern::kWildcard, std::string(text)});
  return patterns;
}

void TPurger::Purge(const std::string& folder, bool withImages) {
  if (project_ == nullptr || !IsEnabled()) return;
  PurgeFolder(folder, MakePatterns(withImages), project_->Recurse ? 0 : -1, withImages);
}

void TPurger::PurgeFolder(const std::string& folder, const std::vector<PurgePattern>& patterns,
                          int depth, bool withImages) {
  if (project_ == nullptr || folder.empty()) return;
  std::string path;
  const FileDescriptor fd = OpenInsideExhibit(project_->ExhibitFolder, folder, project_->ForceLowerCase, path);
  if (!fd.valid()) return;
  PurgeOpenFolder(fd.get(), RemoveTrailingBackslash(path), patterns, depth, withImages);
}

void TPurger::PurgeOpenFolder(int folder, const std::string& path,
                              const std::vector<PurgePattern>& patterns, int depth,
                              bool withImages) {
  if (withImages) {
    // The originals folder lives only at the top of the exhibit: it goes to
    // the trash as a whole, so a user can still get back an original copy.
    struct stat info {};
    std::string name(kOriginalsFolder);
    if (fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode))
      ShellDeleteFiles({JoinPath(path, name)}, owner_);
  }
  bool enterFolders = depth >= 0;
  const std::vector<std::string> names = ListFolderEntries(folder);
  for (const PurgePattern& pattern : patterns)
    for (const std::string& name : names)
      // Names beginning with "." are never the build's; the purge leaves them.
      if (name[0] != '.' && Matches(pattern, name))
        PurgeEntry(folder, path, name, patterns, pattern, depth, enterFolders);
}

void TPurger::PurgeEntry(int folder, const std::string& path, const std::string& name,
                         const std::vector<PurgePattern>& patterns, const PurgePattern& pattern,
                         int depth, bool enterFolders) {
  struct stat info {};
  if (fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return;  // gone already
  if (S_ISLNK(info.st_mode)) {
    // A link is never followed: it goes as a link when its name matches.
    if (pattern.kind != PurgePattern::kEveryEntry) unlinkat(folder, name.c_str(), 0);
    return;
  }
  // The owner's write permission stands for the read-only flag: without it
  // a folder's entries cannot be deleted.
  if ((info.st_mode & S_IWUSR) == 0) fchmodat(folder, name.c_str(), (info.st_mode & 07777) | S_IWUSR, 0);
  if (S_ISDIR(info.st_mode)) {
    if (!enterFolders && !EqualIgnoringAtoZ(name, kHitCountFolder)) return;
    {
      const FileDescriptor sub = OpenSubFolder(folder, name);
      if (!sub.valid()) return;
      PurgeOpenFolder(sub.get(), JoinPath(path, name), patterns, depth + 1, false);
    }
    unlinkat(folder, name.c_str(), AT_REMOVEDIR);  // only an emptied folder goes
    return;
  }
  if (pattern.kind != PurgePattern::kEveryEntry) unlinkat(folder, name.c_str(), 0);
}

}  // namespace glx
