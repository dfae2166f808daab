/*
 * Tests project templates: property-only project files kept in one templates folder, named by what
 * the user types, then listed, renamed, deleted, made the default and described. The fixture's
 * Save and Title write and read a template's page title through GetTemplatePath, so each test can
 * see which file a name reached. The cases check how names map to files, that an overwrite on a
 * full disk leaves the old or the new template whole, that a linked default is written through its
 * link, and that templates hold only property records.
 */
#include "model/project/properties/Templates.h"

#include <filesystem>

#include "ProjectFileFixture.h"
#include "model/project/ProjectPaths.h"
#include "model/project/tree/NodeTree.h"
#include "support/FileBytes.h"
#include "support/ScopedFileSizeLimit.h"

namespace glx::test {
namespace {
namespace fs = std::filesystem;

class TemplatesTest : public ProjectFileTest {
 protected:
  // PrepareTemplatesFolder makes the folder and returns its path ending in a slash.
  TemplatesTest() : folder_(PrepareTemplatesFolder()) {}

  void Save(const std::string& name, const std::string& title) {
    CProject project;
    project.PageTitle = title;
    ASSERT_TRUE(SaveTemplate(project, GetTemplatePath(folder_, name)));
  }
  std::string Title(const std::string& name) {
    CProject project;
    // A template that does not load reads as "(not loaded)".
    return LoadTemplate(project, GetTemplatePath(folder_, name)) ? project.PageTitle : "(not loaded)";
  }

  std::string folder_;
};

TEST_F(TemplatesTest, PathsKeepToTheFolder) {
  EXPECT_EQ(folder_, Path("config/Glimmerax/templates/"));
  EXPECT_TRUE(fs::is_directory(folder_));
  EXPECT_EQ(GetTemplatePath(folder_, "Trip"), folder_ + "Trip.gpf");
  // The part after the last dot is dropped: "Trip.old" names Trip.gpf.
  EXPECT_EQ(GetTemplatePath(folder_, "Trip.old"), folder_ + "Trip.gpf");
  // Refused names give an empty path: empty, with a separator, or nothing left once the last dot
  // part is dropped.
  for (const char* refused : {"", "../Trip", "a/b", ".old", ".", "..", "...", "../"})
    EXPECT_EQ(GetTemplatePath(folder_, refused), "") << refused;
  // Without a folder no path is made.
  EXPECT_EQ(GetTemplatePath("", "Trip"), "");
}

// A name typed with dots loses its last part, as any name does; the name
// the list then shows keeps its dots and names that very file, never a
// template whose name is its first part.
TEST_F(TemplatesTest, AListedNameWithADotNamesItsOwnTemplate) {
  Save("Smith", "Smith title");
  // Saved as Smith.J.gpf, the last dot part dropped.
  Save("Smith.J.R", "Smith J title");
  ASSERT_EQ(ListTemplates(folder_), (std::vector<std::string>{"Smith", "Smith.J"}));
  // ListedTemplatePath keeps every dot, where GetTemplatePath would drop ".J" and reach Smith.gpf.
  EXPECT_EQ(ListedTemplatePath(folder_, "Smith.J"), folder_ + "Smith.J.gpf");
  CProject loaded;
  ASSERT_TRUE(LoadTemplate(loaded, ListedTemplatePath(folder_, "Smith.J")));
  EXPECT_EQ(loaded.PageTitle, "Smith J title");
  // Deleting by the listed name removes Smith.J.gpf only; Smith keeps its title.
  EXPECT_EQ(DeleteTemplate(folder_, "Smith.J"), TemplateChange::Done);
  EXPECT_EQ(ListTemplates(folder_), std::vector<std::string>{"Smith"});
  EXPECT_EQ(Title("Smith"), "Smith title");
  for (const char* refused : {"", "a/b"}) EXPECT_EQ(ListedTemplatePath(folder_, refused), "") << refused;
}

// However little room the disk has, overwriting a template leaves either
// the new template whole or the old one as it was, and a failure names
// the template.
TEST_F(TemplatesTest, AnOverwriteIsTheNewTemplateWholeOrNone) {
  const std::string path = GetTemplatePath(folder_, "Trip");
  CProject changed;
  changed.PageTitle = "New title";
  // A 3000-byte banner makes the new template larger than the old one, so some limits fall between
  // their sizes.
  changed.BannerText = std::string(3000, 'b');
  Save("Trip", "Old title");
  const size_t size = test::ReadFileBytes(path).size();
  int failed = 0;
  // Limits run from a quarter of the old size to 8000 bytes past it in steps of 97, so the cut
  // lands at many points of the write.
  for (size_t limit = size / 4; limit < size + 8000; limit += 97) {
    SCOPED_TRACE(limit);
    // The old template is rewritten whole before each try, outside any limit.
    Save("Trip", "Old title");
    const std::string before = test::ReadFileBytes(path);
    bool saved = false;
    {
      // The limit holds only for this block, so Title and the later saves run without it.
      const ScopedFileSizeLimit full(limit);
      saved = SaveTemplate(changed, path);
    }
    if (saved) {
      EXPECT_EQ(Title("Trip"), "New title");
      continue;
    }
    ++failed;
    EXPECT_EQ(test::ReadFileBytes(path), before);
    // A failed save shows a message box, and the last one must contain the template's path.
    ASSERT_FALSE(host_.Boxes().empty());
    EXPECT_NE(host_.Boxes().back().text.find(path), std::string::npos) << host_.Boxes().back().text;
  }
  // At least one limit must have made the save fail, or the loop showed nothing.
  EXPECT_GT(failed, 0);
}

// A default template that is a link to a shared one is replaced where the
// link points, and the link stays.
TEST_F(TemplatesTest, MakeDefaultWritesThroughALinkedDefault) {
  const std::string shared = Path("shared.gpf");
  {
    CProject project;
    project.PageTitle = "Shared title";
    ASSERT_TRUE(SaveTemplate(project, shared));
  }
  // The default template is a link to shared.gpf.
  fs::create_symlink(shared, GetTemplatePath(folder_, "_DEFAULT"));
  Save("Trip", "Trip title");
  EXPECT_EQ(MakeDefaultTemplate(folder_, "Trip"), TemplateChange::Done);
  // Still a link after the change, and its target holds Trip's title.
  EXPECT_TRUE(fs::is_symlink(GetTemplatePath(folder_, "_DEFAULT")));
  CProject read;
  ASSERT_TRUE(LoadTemplate(read, shared));
  EXPECT_EQ(read.PageTitle, "Trip title");
}

TEST_F(TemplatesTest, SavedPropertiesLoadBackWithTheirDescriptionAndNoTree) {
  // A tree with an image node exists while saving, to show that a template takes none of its
  // records.
  TreeNode* image = window_.Tree.AddChild(nullptr, "x.jpg");  // the window's tree stays out
  auto data = std::make_unique<CNodeData>(image);
  data->Init(kImageNode, nullptr, {Path("x.jpg"), "x.jpg", 0});
  image->SetData(std::move(data));
  Save("_DEFAULT", "Default title");
  // Lands as Trip.gpf.
  Save("Trip.old", "Trip title");
  WriteAll(folder_ + "notes.txt", "not a template");
  // notes.txt is not a template and is not listed.
  EXPECT_EQ(ListTemplates(folder_), (std::vector<std::string>{"Trip", "_DEFAULT"}));
  EXPECT_EQ(Title("Trip"), "Trip title");

  const std::string trip = GetTemplatePath(folder_, "Trip");
  WriteTemplateDescription(trip, "Blue pages");
  WriteTemplateDescription(trip, "");  // an empty box never clears it
  EXPECT_EQ(ReadTemplateDescription(trip), "Blue pages");
  // Describing a missing template does not create it.
  WriteTemplateDescription(folder_ + "Missing.gpf", "x");
  EXPECT_FALSE(fs::exists(folder_ + "Missing.gpf"));
  WriteAll(folder_ + "Broken.gpf", "garbage");
  // A file that is not a template reads with an empty description.
  EXPECT_EQ(ReadTemplateDescription(folder_ + "Broken.gpf"), "");

  // Only property records: every id is a property's, far below any key hash.
  for (const auto& [id, bytes] : Records(trip)) EXPECT_LT(id, 1000u);
  CProject untouched;
  untouched.PageTitle = "Mine";
  // A failed load leaves the project's properties as they were.
  EXPECT_FALSE(LoadTemplate(untouched, folder_ + "Missing.gpf"));
  EXPECT_EQ(untouched.PageTitle, "Mine");
}

TEST_F(TemplatesTest, RenameDeleteAndDefaultFollowTheirRules) {
  Save("_DEFAULT", "Default title");
  Save("Trip", "Trip title");
  Save("Home", "Home title");
  // The cases are built in order, each change acting on what the one before left: Journey exists
  // only from the sixth on.
  const struct {
    TemplateChange got;
    TemplateChange expected;
  } cases[] = {
      {RenameTemplate(folder_, "_DEFAULT", "Other"), TemplateChange::IsDefault},
      {RenameTemplate(folder_, "Trip", "Home"), TemplateChange::NameUsed},
      {RenameTemplate(folder_, "Trip", "Trip.gpf"), TemplateChange::Unchanged},
      {RenameTemplate(folder_, "Trip", "../Away"), TemplateChange::Failed},
      {DeleteTemplate(folder_, "_DEFAULT"), TemplateChange::IsDefault},
      {RenameTemplate(folder_, "Trip", "Journey"), TemplateChange::Done},
      {DeleteTemplate(folder_, "Home"), TemplateChange::Done},
      {MakeDefaultTemplate(folder_, "Journey"), TemplateChange::Done},
  };
  // The index in the message tells which case failed.
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].got, cases[i].expected) << i;
  EXPECT_EQ(ListTemplates(folder_), (std::vector<std::string>{"Journey", "_DEFAULT"}));
  EXPECT_EQ(Title("Journey"), "Trip title");
  // Journey's content is now in _DEFAULT, and Journey is still listed.
  EXPECT_EQ(Title("_DEFAULT"), "Trip title");
  // The default path is _DEFAULT in the same folder.
  EXPECT_EQ(GetDefaultTemplatePath(), GetTemplatePath(folder_, "_DEFAULT"));
}

}  // namespace
}  // namespace glx::test
