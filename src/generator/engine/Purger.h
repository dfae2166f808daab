#pragma once
// TPurger: before a build, deletes what earlier builds generated in an
// exhibit folder (pages, style sheets, scripts, launcher files and, with
// images, thumbnails, display images and the originals folder), so that
// output of images or folders that are gone does not stay behind. Files the
// user put there survive unless their names match a generated-file pattern.
//
// It works only inside the project's ExhibitFolder, which must be an
// absolute existing folder; it never follows a symbolic link (a link is
// deleted as a link when its name matches, never entered), and the start
// page's name, which the user typed, is compared literally, never expanded
// as a wildcard.

#include <string>
#include <string_view>
#include <vector>

#include "platform/MessageHost.h"

namespace glx {

class CProject;

// One entry of the purge list.
struct PurgePattern {
  enum Kind {
    kEveryEntry,  // visits every entry to find sub-folders; deletes no file
    kWildcard,    // one of our own generated-file patterns
    kLiteral,     // a name taken from the user's settings, matched exactly
  };
  Kind kind;
  std::string text;
};

class TPurger {
 public:
  // The folder of original-image copies at the top of an exhibit.
  static constexpr std::string_view kOriginalsFolder = "g~original_images";
  // The hit counter's folder: entered even when sub-folders are not.
  static constexpr std::string_view kHitCountFolder = "g~hit_count";

  // owner: the window that owns the shell's move to the trash.
  explicit TPurger(CProject* project, WindowHandle owner = nullptr);
  ~TPurger();

  // The purge-before-build setting is on; false when the settings file
  // cannot be read.
  bool IsEnabled() const;
  // When enabled, purges folder (ExhibitFolder or a folder below it);
  // withImages adds the thumbnails, the display images and the originals
  // folder. Sub-folders are purged too when the project recurses.
  void Purge(const std::string& folder, bool withImages);
  // The list Purge works through, in order.
  std::vector<PurgePattern> MakePatterns(bool withImages) const;
  // Purges folder with patterns, entering sub-folders when depth is 0 or
  // more. Refuses a folder that is not ExhibitFolder or below it, or that
  // is reached through a symbolic link. Failures are passed over silently.
  void PurgeFolder(const std::string& folder, const std::vector<PurgePattern>& patterns,
                   int depth, bool withImages);

 private:
  void PurgeOpenFolder(int folder, const std::string& path,
                       const std::vector<PurgePattern>& patterns, int depth, bool withImages);
  void PurgeEntry(int folder, const std::string& path, const std::string& name,
                  const std::vector<PurgePattern>& patterns, const PurgePattern& pattern,
                  int depth, bool enterFolders);

  CProject* project_;
  WindowHandle owner_;
};

}  // namespace glx
