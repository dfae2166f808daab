// A settings file on a read-only medium: the test binary's own open stands
// in for the C library's and refuses to open the file for writing, as a
// read-only mount does, whoever runs the test.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <string>
#include <string_view>

#include "SettingsFixture.h"
#include "model/kdf/Kdf.h"
#include "model/settings/Config.h"
#include "support/FileBytes.h"

namespace glx {
namespace {

bool& ReadOnlyMedium() {
  static bool readOnly = false;
  return readOnly;
}

bool IsSettingsFile(const char* path) {
  return std::string_view(path).ends_with(std::string("/") + CConfig::kFileName);
}

}  // namespace
}  // namespace glx

extern "C" int open(const char* path, int flags, ...) {
  static auto real = reinterpret_cast<int (*)(const char*, int, ...)>(::dlsym(RTLD_NEXT, "open"));
  mode_t mode = 0;
  if (flags & (O_CREAT | O_TMPFILE)) {
    va_list arguments;
    va_start(arguments, flags);
    mode = static_cast<mode_t>(va_arg(arguments, int));
    va_end(arguments);
  }
  if (glx::ReadOnlyMedium() && glx::IsSettingsFile(path) && (flags & (O_WRONLY | O_RDWR | O_CREAT))) {
    errno = EROFS;
    return -1;
  }
  return real(path, flags, mode);
}

namespace glx {
namespace {

class ConfigReadOnlyTest : public test::SettingsFixture {
 protected:
  ~ConfigReadOnlyTest() override { ReadOnlyMedium() = false; }
};

TEST_F(ConfigReadOnlyTest, TheSettingsAreReadAndAUseThatWritesSaysOnceWhyItCannot) {
  {
    CConfig config;
    config.SetProjectsFolder("/srv/exhibits");
    config.SetBool(cfg::kFixedScale, true);
    config.SetBuildSound(16);
  }
  const std::string before = test::ReadFileBytes(SettingsPath());
  ReadOnlyMedium() = true;
  {
    CConfig config;
    EXPECT_TRUE(config.IsOpen());
    EXPECT_EQ(config.GetProjectsFolder(), "/srv/exhibits");
    EXPECT_TRUE(config.GetBool(cfg::kFixedScale, false));
    int32_t sound = 0;
    config.GetBuildSound(sound);
    EXPECT_EQ(sound, 16);
  }
  EXPECT_TRUE(host_.Boxes().empty()) << "reading alone is no failure";

  {
    CConfig config;
    config.SetProjectsFolder("/srv/elsewhere");
    config.SetProjectsFolder("");  // a delete is refused too, not kept in memory alone
    config.SetWindowState(2);
    config.SetPanelSizes(200, 100);
    EXPECT_EQ(config.GetProjectsFolder(), "/srv/exhibits");
  }
  ASSERT_EQ(host_.Boxes().size(), 1u) << "one message for the use";
  const std::string text = host_.Boxes()[0].text;
  EXPECT_NE(text.find(std::strerror(EROFS)), std::string::npos) << text;
  EXPECT_NE(text.find(SettingsPath()), std::string::npos) << text;

  // The operations that hand failures to their caller give the reason.
  bool thrown = false;
  try {
    CConfig config;
    config.SetBool(cfg::kFixedScale, false);
  } catch (const CKdfException& failure) {
    thrown = true;
    EXPECT_EQ(failure.GetCode(), kKdfReadOnly);
  }
  EXPECT_TRUE(thrown);
  EXPECT_EQ(host_.Boxes().size(), 1u) << "the caller tells of it";
  EXPECT_EQ(test::ReadFileBytes(SettingsPath()), before);
}

TEST_F(ConfigReadOnlyTest, AFileThatCannotBeReadEitherIsToldAsItsWriteRefusal) {
  ReadOnlyMedium() = true;
  {
    CConfig config;
    EXPECT_FALSE(config.IsOpen());
    EXPECT_EQ(config.GetProjectsFolder(), Path("home/Docs/G_Projects"));
  }
  ASSERT_EQ(host_.Boxes().size(), 1u);
  EXPECT_NE(host_.Boxes()[0].text.find(std::strerror(EROFS)), std::string::npos);
}

}  // namespace
}  // namespace glx
