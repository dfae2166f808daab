/*
 * Checks the trailing-separator normalization of local paths, the log-folder choice under a
 * scratch home with an XDG documents entry, and the day-count date values with their conversion
 * from file times under a fixed TZ.
 */
#include "ftp/local/FtpPaths.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "ftp/listing/DateTimeValue.h"
#include "model/system/SystemFixture.h"

namespace glx::ftp {
namespace {

TEST(FtpPaths, NormalizesTrailingSeparators) {
  // One trailing separator goes unless it is the root: a lone "/" or "\" and "C:\" stay, "//"
  // becomes "/", and a bare drive "C:" gains "/".
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/data/", "/data"}, {"/data", "/data"}, {"/", "/"},       {"", ""},        {"\\", "\\"},
      {"D:\\Data\\", "D:\\Data"}, {"C:\\", "C:\\"}, {"C:", "C:/"}, {"C:/", "C:/"}, {"//", "/"},
  };
  for (const auto& [path, normal] : cases) {
    std::string text = path;
    NormalizePath(text);
    EXPECT_EQ(text, normal) << path;
  }
}

class LogFolder : public glx::test::SystemFixture {
 protected:
  // HOME points at the scratch root and XDG_CONFIG_HOME at its config folder, whose user-dirs.dirs
  // names $HOME/docs as the documents folder; docs is made so that fallback exists.
  LogFolder() : home_("HOME", root_), config_("XDG_CONFIG_HOME", Path("config")) {
    MakeFolder("docs");
    MakeFile("config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/docs\"\n");
  }
  glx::test::ScopedEnv home_;
  glx::test::ScopedEnv config_;
};

TEST_F(LogFolder, OffersAnExistingFolderElseTheDocuments) {
  EXPECT_EQ(GetLogFolder(root_), root_);
  EXPECT_EQ(GetLogFolder(Path("missing")), Path("docs"));
}

TEST(DateTimeValue, CountsDaysFromTheEndOf1899) {
  // Day 0 is 1899-12-30, so 1900-01-01 is day 2. Before day 0 the time part counts away from zero,
  // so 06:00 on the day before gives -1.25, not -0.75.
  EXPECT_EQ(EncodeDateTime(1899, 12, 30), 0.0);
  EXPECT_EQ(EncodeDateTime(1900, 1, 1), 2.0);
  EXPECT_EQ(EncodeDateTime(2005, 1, 31, 18, 0), 38383.75);
  EXPECT_EQ(EncodeDateTime(1899, 12, 29, 6, 0), -1.25);
  // Each of these is out of range, since 2026 is not a leap year, April has 30 days, and hour 24
  // and minute 60 overflow; each must be rejected.
  for (auto [y, m, d, h, mi] : {std::array{2026, 2, 29, 0, 0}, std::array{2005, 4, 31, 0, 0},
                                std::array{2005, 13, 1, 0, 0}, std::array{2005, 1, 1, 24, 0},
                                std::array{2005, 1, 1, 0, 60}, std::array{0, 1, 1, 0, 0}})
    EXPECT_FALSE(EncodeDateTime(y, m, d, h, mi)) << y << "-" << m << "-" << d << " " << h << ":" << mi;
  EXPECT_EQ(DateTimeYear(38383.75), 2005);
  EXPECT_EQ(DateTimeYear(-1.25), 1899);
}

TEST(DateTimeValue, ConvertsFileTimesToLocalTime) {
  // tzset makes the C library reread TZ after each change; TZ is unset at the end so later tests
  // see the default zone.
  setenv("TZ", "UTC", 1);
  tzset();
  auto time = std::chrono::sys_days{std::chrono::year{2005} / 1 / 31} + std::chrono::hours{18};
  EXPECT_DOUBLE_EQ(FileTimeToDateTime(time), 38383.75);
  setenv("TZ", "UTC-2", 1);  // two hours east of UTC
  tzset();
  EXPECT_DOUBLE_EQ(FileTimeToDateTime(time), 38383.75 + 2.0 / 24);
  unsetenv("TZ");
  tzset();
}

}  // namespace
}  // namespace glx::ftp
