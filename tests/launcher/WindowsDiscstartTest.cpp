/*
 * Uses mingw objdump to check that the cross-built Discstart.exe is a 32-bit PE image for the
 * Windows GUI subsystem that imports ShellExecuteA from SHELL32.dll; the test is skipped when no
 * objdump path was configured.
 */
#include "ChildProcess.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace glx {
namespace {

TEST(WindowsDiscstart, IsAGuiProgramThatShellOpens) {
  const std::string objdump = GLX_MINGW_OBJDUMP;
  if (objdump.empty())
    GTEST_SKIP() << "no mingw-w64 cross tools; Discstart.exe is not built";
  const std::string exe = GLX_PROGRAM_DIR "/Discstart.exe";
  ASSERT_TRUE(std::filesystem::exists(exe));

  test::ChildResult dump = test::RunChild({objdump, "-p", exe});
  ASSERT_EQ(dump.exitCode, 0);
  EXPECT_NE(dump.output.find("file format pei-i386"), std::string::npos);
  EXPECT_NE(dump.output.find("(Windows GUI)"), std::string::npos) << dump.output;
  EXPECT_NE(dump.output.find("DLL Name: SHELL32.dll"), std::string::npos);
  EXPECT_NE(dump.output.find("ShellExecuteA"), std::string::npos);
}

}  // namespace
}  // namespace glx
