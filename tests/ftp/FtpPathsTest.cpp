#include "ftp/FtpPaths.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ftp/DateTimeValue.h"

namespace glx::ftp {
namespace {

TEST(FtpPaths, NormalizesTrailingSeparators) {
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

class LogFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "glx-ftp-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    std::filesystem::create_directories(root_ + "/docs");
    std::filesystem::create_directories(root_ + "/config");
    saved_home_ = getenv("HOME") ? getenv("HOME") : "";
    setenv("HOME", root_.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root_ + "/config").c_str(), 1);
    std::ofstream(root_ + "/config/user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/docs\"\n";
  }
  void TearDown() override {
    setenv("HOME", saved_home_.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    std::filesystem::remove_all(root_);
  }
  std::string root_;
  std::string saved_home_;
};

TEST_F(LogFolder, OffersAnExistingFolderElseTheDocuments) {
  EXPECT_EQ(GetLogFolder(root_), root_);
  EXPECT_EQ(GetLogFolder(root_ + "/missing"), root_ + "/docs");
}

TEST(DateTimeValue, CountsDaysFromTheEndOf1899) {
  EXPECT_EQ(EncodeDateTime(1899, 12, 30), 0.0);
  EXPECT_EQ(EncodeDateTime(1900, 1, 1), 2.0);
  EXPECT_EQ(EncodeDateTime(2005, 1, 31, 18, 0), 38383.75);
  EXPECT_EQ(EncodeDateTime(1899, 12, 29, 6, 0), -1.25);
  for (auto [y, m, d, h, mi] : {std::array{2026, 2, 29, 0, 0}, std::array{2005, 4, 31, 0, 0},
                                std::array{2005, 13, 1, 0, 0}, std::array{2005, 1, 1, 24, 0},
                                std::array{2005, 1, 1, 0, 60}, std::array{0, 1, 1, 0, 0}})
    EXPECT_FALSE(EncodeDateTime(y, m, d, h, mi)) << y << "-" << m << "-" << d << " " << h << ":" << mi;
  EXPECT_EQ(DateTimeYear(38383.75), 2005);
  EXPECT_EQ(DateTimeYear(-1.25), 1899);
}

TEST(DateTimeValue, ConvertsFileTimesToLocalTime) {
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
