#pragma once
// A private home per test: HOME and the XDG folders (config, data, cache,
// runtime) point into a fresh temporary tree, the settings folder is the
// program's folder under its config folder, and everything is put back
// (and the tree removed) afterwards.

#include <QString>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/ScratchFolder.h"

namespace glx::test {

class PrivateHome {
 public:
  PrivateHome();
  ~PrivateHome();
  PrivateHome(const PrivateHome&) = delete;
  PrivateHome& operator=(const PrivateHome&) = delete;

  // A path inside the tree, e.g. Path("data/Trash").
  std::string Path(const std::string& relative) const { return root_ + "/" + relative; }
  QString QPath(const std::string& relative) const { return QString::fromStdString(Path(relative)); }
  std::string SettingsFile() const { return Path("config/Glimmerax/Glimmerax.cfg"); }
  // Writes bytes to a file of the tree, creating its folders.
  void Write(const std::string& relative, const std::string& bytes) const;

 private:
  void Set(const char* name, const std::string& value);

  test::ScratchFolder scratch_{"glx-home"};
  const std::string root_ = scratch_.path();
  std::string old_settings_;
  std::vector<std::pair<std::string, std::optional<std::string>>> old_env_;
};

}  // namespace glx::test
