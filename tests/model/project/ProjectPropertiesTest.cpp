/*
 * Tests the property table and the record codec without files. Write collects each record that
 * WritePropertyRecords hands out into a map by id. Read serves records from such a map to
 * ReadPropertyRecords, with a context of file version 2 and no held keys unless a test gives one.
 * The tests pin the table's size and order, the byte form of each kind of record, a
 * write-then-read round trip, the read defaults and repairs for missing or bad records, and how
 * held keys and file version choose the image source.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "GoldenBytes.h"
#include "model/project/properties/ProjectProperties.h"

namespace glx {
namespace {

using test::Hex;

using Records = std::map<int32_t, std::string>;

Records Write(const CProject& project) {
  Records records;
  WritePropertyRecords(project, [&](int32_t id, const std::optional<std::string>& record) {
    // A nullopt record means the property writes nothing, as an empty text does.
    if (record) records[id] = *record;
  });
  return records;
}

void Read(CProject& project, const Records& records, PropertyReadContext context = {2, {}}) {
  ReadPropertyRecords(
      project,
      [&](int32_t id) -> std::optional<std::string> {
        auto it = records.find(id);
        return it == records.end() ? std::nullopt : std::optional(it->second);
      },
      context);
}

TEST(ProjectProperties, TableHas111RecordsInIdOrder) {
  const auto table = ProjectProperties();
  EXPECT_EQ(table.size(), 111u);
  std::set<std::string_view> names;
  for (size_t i = 0; i < table.size(); ++i) {
    if (i > 0) {
      EXPECT_LT(table[i - 1].Id, table[i].Id);
    }
    EXPECT_TRUE(names.insert(table[i].Name).second) << table[i].Name;
    // FindProperty returns a pointer into the table itself; 8 and 189 are ids with no entry.
    EXPECT_EQ(FindProperty(table[i].Id), &table[i]);
  }
  EXPECT_EQ(FindProperty(8), nullptr);
  EXPECT_EQ(FindProperty(189), nullptr);
}

TEST(ProjectProperties, RecordsOfEachKindArePinned) {
  CProject p;
  p.ThumbnailSize = 150;
  p.ExhibitType = static_cast<ExhibitKind>(-3);
  p.Recurse = true;
  p.PageTitle = "My Trip";
  p.ContactPrologWidth = 320;
  p.ContactPrologHeight = -1;
  // Numbers are written as four little-endian bytes, so 150 gives 96 00 00 00 and -3 gives FD FF
  // FF FF; a pair takes eight.
  const Records r = Write(p);
  EXPECT_EQ(r.at(62), Hex("96000000"));
  EXPECT_EQ(r.at(21), Hex("FDFFFFFF"));
  EXPECT_EQ(r.at(13), Hex("FFFFFF7F"));
  EXPECT_EQ(r.at(34), Hex("FFFFFF7F"));  // ForceLowerCase is on in a new project
  EXPECT_EQ(r.at(7), Hex("00000000"));
  EXPECT_EQ(r.at(3), std::string("My Trip\0", 8));
  EXPECT_EQ(r.at(73), Hex("40010000 FFFFFFFF"));
  EXPECT_EQ(r.at(2), p.BannerFont.Encode());
  EXPECT_EQ(r.at(102), p.ExhibitDiv.Encode());
  EXPECT_EQ(r.at(44), p.ExhibitBackground.Encode());
  EXPECT_EQ(r.at(37), p.FloatTextArea.Encode());
  // Empty texts have no record.
  EXPECT_EQ(r.count(0), 0u);
  EXPECT_EQ(r.count(10), 0u);
  EXPECT_EQ(r.size(), 111u - 9u);
}

TEST(ProjectProperties, WrittenPropertiesReadBack) {
  CProject p;
  p.SourceFolder = "/home/me/Pictures";
  p.BannerAlign = BlockAlign::Right;
  p.FolderPageThumbnails = false;
  p.BannerHeight = 77;
  p.FolderPageCellWidth = 90;
  p.Reserved42 = 42;
  p.BannerFont.SetFace("Verdana");
  p.LinksDiv.Margin.Alignment = BlockAlign::Left;
  p.PageBackground.SetImageFile("/x/tile.png");
  p.SideTextArea.AutoWidth = true;
  p.HitCountText = "Visits";
  CProject q;
  Read(q, Write(p));
  // Writing the read-back project gives identical records, so reading loses or changes no written
  // property.
  EXPECT_EQ(Write(q), Write(p));
  EXPECT_EQ(q.SourceFolder, "/home/me/Pictures");
  EXPECT_EQ(q.BannerFont.Face, "Verdana");
  // LoadedStartPage is filled by reading, though it was never set on p.
  EXPECT_EQ(q.LoadedStartPage, "exhibit.htm");
}

TEST(ProjectProperties, MissingRecordsTakeReadDefaultsAndRepairs) {
  CProject p;
  p.BannerFont.SetFace("Kept");
  p.ExhibitDiv.Posize.Width = 640;
  p.ContactPrologWidth = 5;
  p.ImageSource = ImageSourceKind::SelectedImages;
  Records only;
  only[18] = std::string("described\0", 10);
  only[62] = Hex("00000000");           // ThumbnailSize 0 is repaired to 100
  only[64] = Hex("FDFFFFFF");           // ContactSheetColumns -3 to 4
  only[63] = Hex("05000000");           // ThumbnailRestraint 5 to 0
  only[3] = std::string("\0", 1);       // an empty text reads as its read default
  only[2] = std::string(119, 'x');      // a short font record counts as missing
  only[82] = Hex("01FFFFFF");           // a choice takes the low byte
  Read(p, only);
  EXPECT_EQ(p.Description, "described");
  EXPECT_EQ(p.ThumbnailSize, 100);
  EXPECT_EQ(p.ContactSheetColumns, 4);
  EXPECT_EQ(p.ThumbnailRestraint, ThumbnailRestraintKind::BothSides);
  EXPECT_EQ(p.PageTitle, "Exhibit");
  EXPECT_EQ(p.ImageFloat, ImageFloatKind::Left);
  // A font or box whose record is missing or short keeps the value it had.
  EXPECT_EQ(p.BannerFont.Face, "Kept");
  EXPECT_EQ(p.ExhibitDiv.Posize.Width, 640);
  // Missing numbers differ from the new project's defaults in places.
  EXPECT_EQ(p.ForceLowerCase, false);
  EXPECT_EQ(p.BannerHeight, -1);
  EXPECT_EQ(p.FooterWidth, -1);
  EXPECT_EQ(p.ListColumnWidth, 200);
  EXPECT_EQ(p.FolderPageThumbnails, false);
  // A missing number takes its read default, here 0, rather than keeping 5.
  EXPECT_EQ(p.ContactPrologWidth, 0);
  EXPECT_EQ(p.ImageSource, ImageSourceKind::WholeFolder);
  EXPECT_EQ(p.SelectedBorderColour, 0xFFFF);
}

TEST(ProjectProperties, NoPropertyRecordsStillGiveTheReadDefaults) {
  CProject p;
  p.PageTitle = "Mine";
  Read(p, {});
  EXPECT_EQ(p.PageTitle, "Exhibit");
  EXPECT_FALSE(p.ForceLowerCase);
  EXPECT_FALSE(p.FolderPageThumbnails);
  EXPECT_FALSE(p.FolderPageCellBorders);
  EXPECT_EQ(p.BannerHeight, -1);
  EXPECT_EQ(p.FooterWidth, -1);
}

TEST(ProjectProperties, ImageSourceFollowsKeysThenFileVersion) {
  const struct {
    int32_t version;
    HeldKeys keys;
    std::optional<int32_t> stored;
    int8_t expected;
  } cases[] = {
      {2, {}, 0, 0},                  // a current file gives what it stores
      {2, {}, std::nullopt, 1},       // or 1 when nothing is stored
      {1, {}, 0, 1},                  // an older file always takes whole folders
      {0, {}, 1, 9},                  // an unknown version keeps the value
      {2, {true, true, false}, 1, 0}, // Ctrl+S: the selected images
      {1, {true, false, true}, 0, 1}, // Ctrl+F: the whole folder
      {2, {true, true, true}, 1, 0},  // S wins over F
      {2, {true, false, false}, 0, 9},// Ctrl alone keeps the value
      {2, {false, true, true}, 1, 1}, // the letters without Ctrl do nothing
  };
  // Each case starts from 9, a value that no record stores, so the cases that keep the value can
  // be told apart.
  for (const auto& c : cases) {
    CProject p;
    p.ImageSource = static_cast<ImageSourceKind>(9);
    Records records;
    records[3] = std::string("t\0", 2);
    if (c.stored) records[23] = Hex(*c.stored ? "01000000" : "00000000");
    Read(p, records, {c.version, c.keys});
    EXPECT_EQ(p.ImageSource, static_cast<ImageSourceKind>(c.expected))
        << c.version << " " << c.keys.Ctrl << c.keys.S << c.keys.F;
  }
}

}  // namespace
}  // namespace glx
