/*
 * Tests the recent-projects list: display names taken from paths, loading a stored list, and
 * adding, renaming and removing entries. The fixture writes small project files into a scratch
 * folder. Listed reads back the visible slots in order, and checks on the way that every slot is
 * visible exactly when it holds a path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "mainwindow/app/RecentProjects.h"
#include "support/ScratchFolder.h"

namespace glx {
namespace {

// Ten project files in a temporary folder, p0.gpf to p10.gpf.
class RecentProjectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One byte is enough to make each file exist; Add turns away paths that do not exist, and the
    // tests rely on that.
    for (int n = 0; n <= 10; ++n) std::ofstream(Project(n)) << "x";
  }
  std::string Project(int n) const {
    return (folder_ / ("p" + std::to_string(n) + ".gpf")).string();
  }

  std::vector<std::string> Listed(const RecentProjects& list) const {
    std::vector<std::string> paths;
    for (int i = 0; i < RecentProjects::kSlots; ++i) {
      const RecentSlot& slot = list.Slot(i);
      // Unused slots are checked too: they must be hidden and have an empty path.
      EXPECT_EQ(slot.Visible, !slot.Path.empty()) << "slot " << i;
      if (slot.Visible) paths.push_back(slot.Path);
    }
    return paths;
  }

  test::ScratchFolder scratch_{"glx-recent"};
  // Reads scratch_, so it must stay declared after scratch_, which is then constructed first.
  const std::filesystem::path folder_ = scratch_.path();
};

TEST(RecentProjectNames, DisplayNameIsFileNameBeforeFirstDot) {
  const std::pair<const char*, const char*> cases[] = {
      {"/a/b/Trip.gpf", "Trip"},
      {"/a/b/Trip.2024.gpf", "Trip"},
      {"/a/b/NoExtension", "NoExtension"},
      {"/a/.hidden.gpf", ".hidden.gpf"},
      {"Bare.gpf", "Bare"},
  };
  // Only the text before the first dot of the file name is kept; a name that starts with a dot is
  // kept whole.
  for (const auto& [path, name] : cases) EXPECT_EQ(RecentProjects::DisplayName(path), name) << path;
}

TEST_F(RecentProjectsTest, LoadSkipsGapsAndDuplicates) {
  RecentProjects list;
  // Load keeps the first occurrence of each path in order and skips empty entries. Unlike Add, it
  // keeps a path whose file is missing.
  list.Load({Project(1), "", Project(2), Project(1), "", "/gone/missing.gpf", Project(2), "", "",
             Project(3)});
  EXPECT_EQ(Listed(list),
            (std::vector<std::string>{Project(1), Project(2), "/gone/missing.gpf", Project(3)}));
  EXPECT_EQ(list.Slot(0).Caption, "p1");
}

TEST_F(RecentProjectsTest, AddPutsProjectOnTopAndDropsTheTenth) {
  RecentProjects list;
  // Eleven adds into ten slots: the oldest, p0, falls off the end.
  for (int n = 0; n <= 10; ++n) list.Add(Project(n));
  std::vector<std::string> expected;
  for (int n = 10; n >= 1; --n) expected.push_back(Project(n));
  EXPECT_EQ(Listed(list), expected);

  list.Add(Project(5));  // already listed: moves to the top, nothing drops
  EXPECT_EQ(list.MostRecent(), Project(5));
  EXPECT_EQ(Listed(list).size(), 10u);
  // p5 leaves index 5 and goes on top, so p10 to p6 each move down one and p6 lands on index 5.
  EXPECT_EQ(Listed(list)[5], Project(6));

  list.Add("/gone/missing.gpf");
  list.Add("");
  EXPECT_EQ(list.MostRecent(), Project(5));
}

TEST_F(RecentProjectsTest, RenameKeepsTheSlotAndDropsAnEntryThatNamedTheNewPath) {
  RecentProjects list;
  list.Load({Project(1), Project(2), Project(3), Project(4)});
  list.Rename(Project(2), "/moved/Trip.gpf");
  EXPECT_EQ(Listed(list), (std::vector<std::string>{Project(1), "/moved/Trip.gpf", Project(3), Project(4)}));
  EXPECT_EQ(list.Slot(1).Caption, "Trip");

  // Renaming onto a listed path drops p4's entry, and p1 keeps slot 0.
  list.Rename(Project(4), Project(1));  // listed already: keeps its own place
  EXPECT_EQ(Listed(list), (std::vector<std::string>{Project(1), "/moved/Trip.gpf", Project(3)}));
  list.Rename("/not/listed.gpf", Project(5));
  EXPECT_EQ(Listed(list).size(), 3u);
}

TEST_F(RecentProjectsTest, RemoveClosesTheGapAndClearsTheLastSlot) {
  RecentProjects list;
  for (int n = 0; n < 10; ++n) list.Add(Project(n));
  // p5 sits in slot 4 because the list is p9 down to p0; p4 to p0 each move up one slot.
  list.Remove(Project(5));
  EXPECT_EQ(Listed(list).size(), 9u);
  EXPECT_EQ(list.Slot(4).Path, Project(4));
  EXPECT_EQ(list.Slot(8).Path, Project(0));
  EXPECT_TRUE(list.Slot(9).Path.empty());

  // The entry in the last slot itself.
  list.Add(Project(5));
  ASSERT_EQ(list.Slot(9).Path, Project(0));
  list.Remove(Project(0));
  EXPECT_FALSE(list.Slot(9).Visible);
  EXPECT_TRUE(list.Slot(9).Path.empty());
  EXPECT_EQ(Listed(list).size(), 9u);

  list.Remove("/not/listed.gpf");
  EXPECT_EQ(Listed(list).size(), 9u);
}

}  // namespace
}  // namespace glx
