/*
 * Tests ShellOpen and ShellDeleteFiles, which pass work to whatever IShell is registered.
 * FakeShell registers itself for its lifetime, records each target and trash request, and fails on
 * demand. The tests can then check what reaches the shell and which boxes the host records.
 */
#include "model/system/desktop/Shell.h"

#include <gtest/gtest.h>

#include "SystemFixture.h"

namespace glx {
namespace {

class FakeShell : public IShell {
 public:
  FakeShell() { SetShell(this); }
  ~FakeShell() override { SetShell(nullptr); }
  // Reports fail_reason as the error and succeeds only while it is empty.
  bool Open(const std::string& target, std::string& error) override {
    opened.push_back(target);
    error = fail_reason;
    return fail_reason.empty();
  }
  bool MoveToTrash(const std::vector<std::string>& paths, WindowHandle owner) override {
    trashed = paths;
    trash_owner = owner;
    return trash_result;
  }
  std::string fail_reason;
  std::vector<std::string> opened;
  std::vector<std::string> trashed;
  WindowHandle trash_owner = nullptr;
  bool trash_result = true;
};

class ShellTest : public test::SystemFixture {};

TEST_F(ShellTest, ShellOpenShowsTheShellsReasonWhenItFails) {
  FakeShell shell;
  // The target reaches the shell unchanged, spaces included, and a success shows no box.
  ShellOpen("https://example.org/a b");
  EXPECT_TRUE(host_.Boxes().empty());
  shell.fail_reason = "No application is registered for this file.";
  ShellOpen("/x/photo.xyz");
  EXPECT_EQ(shell.opened, (std::vector<std::string>{"https://example.org/a b", "/x/photo.xyz"}));
  ASSERT_EQ(host_.Boxes().size(), 1u);
  EXPECT_EQ(host_.Boxes()[0].text, shell.fail_reason);
  EXPECT_EQ(host_.Boxes()[0].caption, "System Error");
  EXPECT_EQ(host_.Boxes()[0].style, MsgBox::kIconStop);
}

TEST_F(ShellTest, WithoutAShellOpenFailsVisiblyAndNothingIsTrashed) {
  // With no shell registered, opening raises one box and deleting returns false.
  ShellOpen("/x");
  EXPECT_EQ(host_.Boxes().size(), 1u);
  EXPECT_FALSE(ShellDeleteFiles({"/x"}, nullptr));
}

TEST_F(ShellTest, ShellDeleteFilesHandsEveryFileToTheTrash) {
  FakeShell shell;
  // The address of a local is passed as the owner and must reach the shell unchanged.
  int owner = 0;
  EXPECT_TRUE(ShellDeleteFiles({"/a", "/b"}, &owner));
  EXPECT_EQ(shell.trashed, (std::vector<std::string>{"/a", "/b"}));
  EXPECT_EQ(shell.trash_owner, &owner);
  shell.trash_result = false;
  EXPECT_FALSE(ShellDeleteFiles({"/a"}, nullptr));
}

}  // namespace
}  // namespace glx
