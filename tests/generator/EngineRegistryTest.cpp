/*
 * Checks which maker EngineRegistry::CreateEngine calls for a project and a node. The fixture
 * registers a maker for types 0, 3, 4 and 5 and one for the folder index; each maker writes its
 * label into asked_ and returns no engine. Choose resets asked_ to "none", sets Recurse and
 * ExhibitType, and returns the label that ran. The destructor registers empty makers and clears
 * NodeProject again.
 */
#include "generator/engine/EngineRegistry.h"

#include <gtest/gtest.h>

#include <string>

#include "generator/engine/EngineBase.h"
#include "generator/engine/Synch.h"
#include "model/project/FakeNodeSource.h"
#include "model/project/Project.h"
#include "model/project/tree/NodeTree.h"

namespace glx {
namespace {

// Registers makers that only note which of them was asked, and takes the
// registrations back afterwards.
class EngineRegistryTest : public ::testing::Test {
 protected:
  EngineRegistryTest() {
    NodeProject = &project_;
    folder_ = test::AddNode(tree_, nullptr, kFolderNode, "");
    image_ = test::AddNode(tree_, folder_, kImageNode, "a.jpg");
    for (int8_t type : kTypes)
      EngineRegistry::RegisterExhibitType(static_cast<ExhibitKind>(type), Maker("type " + std::to_string(type)));
    EngineRegistry::RegisterFolderIndex(Maker("folder index"));
  }
  ~EngineRegistryTest() override {
    for (int8_t type : kTypes) EngineRegistry::RegisterExhibitType(static_cast<ExhibitKind>(type), {});
    EngineRegistry::RegisterFolderIndex({});
    NodeProject = nullptr;
  }

  EngineMaker Maker(std::string label) {
    // The maker captures the fixture, so the destructor must replace every registration before the
    // fixture goes away. Each call also checks that it was handed the fixture's own project.
    return [this, label](CProject* project, TreeNode* node) {
      asked_ = label;
      EXPECT_EQ(project, &project_);
      return std::unique_ptr<TEngineBase>();
    };
  }

  std::string Choose(bool recurse, TreeNode* node, int8_t type) {
    asked_ = "none";
    project_.Recurse = recurse;
    project_.ExhibitType = static_cast<ExhibitKind>(type);
    EngineRegistry::CreateEngine(project_, node);
    return asked_;
  }

  static constexpr int8_t kTypes[] = {0, 3, 4, 5};
  CProject project_;
  NodeTree tree_;
  TreeNode* folder_;
  TreeNode* image_;
  std::string asked_;
};

TEST_F(EngineRegistryTest, FolderIndexForARecursedFolderOtherwiseTheExhibitType) {
  struct Case {
    bool recurse;
    bool folder;
    int8_t type;
    const char* engine;
  };
  // A recursed folder takes the folder index whatever its type, even 9. A recursed image and every
  // unrecursed node take their type's maker. Types 1, 6 and -1 were never registered, so they
  // build nothing.
  const Case cases[] = {
      {true, true, 0, "folder index"}, {true, true, 9, "folder index"}, {true, false, 4, "type 4"},
      {false, true, 0, "type 0"},      {false, true, 3, "type 3"},      {false, true, 5, "type 5"},
      {false, false, 4, "type 4"},     {false, true, 1, "none"},        {false, true, 6, "none"},
      {false, true, -1, "none"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Choose(c.recurse, c.folder ? folder_ : image_, c.type), c.engine)
        << "recurse " << c.recurse << " folder " << c.folder << " type " << int(c.type);
  }
}

TEST_F(EngineRegistryTest, TakingARegistrationBackLeavesNothingToBuild) {
  EngineRegistry::RegisterFolderIndex({});
  EngineRegistry::RegisterExhibitType(ExhibitKind::NavBarLeft, {});
  // With the NavBarLeft registration taken back, type 0 finds no maker.
  EXPECT_EQ(Choose(false, folder_, 0), "none");
  // A recursed folder is the folder index's alone, registered or not.
  EXPECT_EQ(Choose(true, folder_, 4), "none");
  EXPECT_EQ(Choose(false, folder_, 4), "type 4");
}

}  // namespace
}  // namespace glx
