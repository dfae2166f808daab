/*
 * Creates the five folders in the scratch tree and points HOME and the XDG variables into them. It
 * also moves the program's settings folder under the private config folder. The destructor
 * restores the settings folder and each variable Set changed.
 */
#include "PrivateHome.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/ProgramContext.h"

namespace glx::test {

PrivateHome::PrivateHome() : old_settings_(ProgramContext::SettingsFolder()) {
  for (const char* folder : {"home", "config", "data", "cache", "runtime"})
    std::filesystem::create_directories(Path(folder));
  // A runtime folder with permissions looser than 0700 is commonly warned about or rejected by XDG
  // users.
  chmod(Path("runtime").c_str(), 0700);
  Set("HOME", Path("home"));
  Set("XDG_CONFIG_HOME", Path("config"));
  Set("XDG_DATA_HOME", Path("data"));
  Set("XDG_CACHE_HOME", Path("cache"));
  Set("XDG_RUNTIME_DIR", Path("runtime"));
  ProgramContext::SetSettingsFolder(Path("config/Glimmerax/"));
}

PrivateHome::~PrivateHome() {
  ProgramContext::SetSettingsFolder(old_settings_);
  for (auto& [name, value] : old_env_) {
    if (value)
      setenv(name.c_str(), value->c_str(), 1);
    else
      unsetenv(name.c_str());
  }
}

void PrivateHome::Write(const std::string& relative, const std::string& bytes) const {
  std::filesystem::create_directories(std::filesystem::path(Path(relative)).parent_path());
  std::ofstream(Path(relative), std::ios::binary | std::ios::trunc) << bytes;
}

void PrivateHome::Set(const char* name, const std::string& value) {
  const char* old = getenv(name);
  // An unset variable is recorded as nullopt, so the destructor unsets it instead of setting it to
  // an empty value.
  old_env_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
  setenv(name, value.c_str(), 1);
}

}  // namespace glx::test
