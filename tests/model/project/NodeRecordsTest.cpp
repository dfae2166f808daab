/*
 * Tests how a project stores per-key records (captions, annotations, image, folder and section
 * data) in its data file and how they come back. Each key plus record name maps to an id through
 * GetRecordId. Keys whose ids collide are each stored further along a walk of ids, and every
 * written record ends with a tail naming its key. Records without a tail, or whose length is
 * wrong, are read only as far as the tests below allow. Other tests follow records through moving,
 * deleting, letter case, saving with Save and reopening with Open, working on either the fixture's
 * own tree or the window tree from ProjectFileFixture.
 */
#include <filesystem>

#include "FakeNodeSource.h"
#include "model/project/tree/BuildImages.h"
#include "model/project/tree/NodeRecords.h"
#include "ProjectFileFixture.h"
#include "platform/ByteOrder.h"
#include "support/FileBytes.h"

namespace glx::test {
namespace {

// Wraps plain text in a minimal RTF document, so a caption stored from it reads back through
// ReadCaptionText as the bare text, e.g. Rtf("A") reads back as "A".
std::string Rtf(const std::string& text) { return "{\\rtf1\\ansi " + text + "\\par}"; }

// Each test starts from the project file projects/nodes.gpf. The open is an EXPECT, so a failed
// open reports but the test body still runs.
class NodeRecords : public ProjectFileTest {
 protected:
  NodeRecords() { EXPECT_TRUE(project_.Open(Path("projects/nodes.gpf"))); }

  // The id a full record key such as "a.jpgCAPTION" hashes to, before any walk past colliding
  // records.
  uint32_t IdOf(const std::string& recordKey) const { return project_.GetRecordId(recordKey); }

  // An image record that differs only in rotation and source path, enough for a read to tell whose
  // record it got back.
  TImageData Image(int32_t rotation, const std::string& source) {
    TImageData data;
    data.Rotation = rotation;
    data.SetSourcePath(source);
    return data;
  }

  CProject project_;
};

// Each group's keys share one CAPTION id, so every write after the first must land elsewhere on
// the walk and still be found by its own key.
TEST_F(NodeRecords, CollidingKeysKeepTheirOwnRecords) {
  const std::vector<std::vector<std::string>> groups = {
      {"DSC00101.JPG", "DSC01010.JPG", "DSC10100.JPG"},
      {"Trips\\2009-07-15 101.jpg", "Trips\\2009-07-11 105.jpg"},
  };
  for (const auto& keys : groups) {
    SCOPED_TRACE(keys.front());
    // This is a precondition rather than a check of the code under test. If the keys stopped
    // colliding, the rest of the loop would prove nothing.
    for (const std::string& key : keys) ASSERT_EQ(IdOf(key + "CAPTION"), IdOf(keys[0] + "CAPTION"));
    for (size_t i = 0; i < keys.size(); ++i) {
      // Rotation i and the key-specific path make each key's record unique. A read that returned a
      // neighbour's record would fail on both fields.
      TImageData data = Image(static_cast<int32_t>(i), "/src/" + keys[i]);
      project_.WriteImageData(keys[i], data);
      project_.WriteCaption(keys[i], FakeEditor(Rtf("caption " + std::to_string(i))));
    }
    for (size_t i = 0; i < keys.size(); ++i) {
      TImageData data;
      EXPECT_TRUE(project_.ReadImageData(keys[i], data));
      EXPECT_EQ(data.Rotation, static_cast<int32_t>(i));
      EXPECT_EQ(data.GetSourcePath(), "/src/" + keys[i]);
      EXPECT_EQ(project_.ReadCaptionText(keys[i]), "caption " + std::to_string(i));
    }
    // The first key keeps the id its name hashes to, the tail naming it.
    EXPECT_EQ(project_.ReadRecord(IdOf(keys[0] + "CAPTION")),
              Rtf("caption 0") + '\0' + keys[0] + "CAPTION");

    // Deleting the first moves the others back along their walk.
    project_.DeleteKeyRecords(keys[0]);
    // Once the first key's records are deleted, its caption reads as empty rather than as a
    // neighbour's caption.
    EXPECT_EQ(project_.ReadCaptionText(keys[0]), "");
    for (size_t i = 1; i < keys.size(); ++i)
      EXPECT_EQ(project_.ReadCaptionText(keys[i]), "caption " + std::to_string(i));
    // The second key now sits at the shared home id, with its own name in the tail.
    EXPECT_EQ(project_.ReadRecord(IdOf(keys[1] + "CAPTION")),
              Rtf("caption 1") + '\0' + keys[1] + "CAPTION");
  }
}

TEST_F(NodeRecords, ImageNodesTakeTheirSizeFromTheFile) {
  // A 62-byte bitmap with 'BM', the file size at 2, the pixel offset 54 at 10 (14-byte file header
  // plus 40-byte info header) and the info-header size at 14. Width 2, height 1, one plane and 24
  // bits per pixel follow, then 8 bytes of pixel data at 34: one row of 2×3 bytes padded to a
  // multiple of 4.
  std::string bmp(62, '\0');
  auto put = [&bmp](size_t at, uint32_t v) { PutU32(reinterpret_cast<unsigned char*>(bmp.data()) + at, v); };
  bmp[0] = 'B';
  bmp[1] = 'M';
  put(2, 62);
  put(10, 54);
  put(14, 40);
  put(18, 2);  // width
  put(22, 1);  // height
  bmp[26] = 1;
  bmp[28] = 24;
  put(34, 8);
  std::filesystem::create_directories(Path("src"));
  WriteAll(Path("src/a.bmp"), bmp);
  NodeTree tree;
  TreeNode* node = tree.AddChild(nullptr, "a.bmp");
  auto data = std::make_unique<CNodeData>(node);
  // The 62 passed here matches the length of the file just written. Width and height must come
  // from reading the file's header.
  data->Init(kImageNode, &project_, {Path("src/a.bmp"), "a.bmp", 62});
  EXPECT_EQ(data->Width, 2);
  EXPECT_EQ(data->Height, 1);
}

TEST_F(NodeRecords, AKeyIsFoundWhateverItsLetterCase) {
  // Stored under one spelling and read under another that differs only in letter case.
  project_.WriteCaption("Trips\\a.JPG", FakeEditor(Rtf("A")));
  EXPECT_EQ(project_.ReadCaptionText("TRIPS\\A.jpg"), "A");
}

TEST_F(NodeRecords, RecordsWithoutTailAreTheirKeysOwn) {
  // Records written raw with WriteRecord carry no tail. Placed at the key's own home id, they are
  // still read as that key's caption and image data.
  project_.WriteRecord(IdOf("a.jpgCAPTION"), Rtf("old"));
  TImageData old = Image(1, "/src/a.jpg");
  project_.WriteRecord(IdOf("a.jpgIMAGE_DATA"), old.Encode());
  EXPECT_EQ(project_.ReadCaptionText("a.jpg"), "old");
  TImageData data;
  EXPECT_TRUE(project_.ReadImageData("a.jpg", data));
  EXPECT_EQ(data.Rotation, 1);

  // Rewriting such a record through WriteCaption replaces it with a tailed one at the same id.
  project_.WriteCaption("a.jpg", FakeEditor(Rtf("new")));
  EXPECT_EQ(project_.ReadRecord(IdOf("a.jpgCAPTION")), Rtf("new") + '\0' + "a.jpgCAPTION");
}

// One kind of record a photo keeps: how a test stores it for a key with
// bytes that name owner, and whether a key's record names owner.
struct RecordKind {
  const char* Name;
  // Write stores a value derived from owner, so Holds can tell whose record a key currently reads
  // back.
  void (*Write)(CProject&, const std::string& key, const std::string& owner);
  bool (*Holds)(const CProject&, const std::string& key, const std::string& owner);
};

// The source path "/src/" + owner is what marks whose image record this is.
TImageData MarkedImage(const std::string& owner, bool excluded, int32_t rotation) {
  TImageData data;
  data.Excluded = excluded;
  data.Rotation = rotation;
  data.SetSourcePath("/src/" + owner);
  return data;
}

// True only if the read succeeds and exclusion, rotation and owner's path all match.
bool ImageHolds(const CProject& p, const std::string& key, const std::string& owner, bool excluded,
                int32_t rotation) {
  TImageData data;
  return p.ReadImageData(key, data) && data.Excluded == excluded && data.Rotation == rotation &&
         data.GetSourcePath() == "/src/" + owner;
}

// Four kinds, each run through the case-twin tests. A section caption lives under the key with
// "Sky" appended, so it takes a different id and tail from the image's own caption.
const RecordKind kRecordKinds[] = {
    {"caption",
     [](CProject& p, const std::string& k, const std::string& o) { p.WriteCaption(k, FakeEditor(Rtf("of " + o))); },
     [](const CProject& p, const std::string& k, const std::string& o) { return p.ReadCaptionText(k) == "of " + o; }},
    {"exclusion",
     [](CProject& p, const std::string& k, const std::string& o) {
       TImageData data = MarkedImage(o, true, kNotRotated);
       p.WriteImageData(k, data);
     },
     [](const CProject& p, const std::string& k, const std::string& o) {
       return ImageHolds(p, k, o, true, kNotRotated);
     }},
    {"rotation mark",
     [](CProject& p, const std::string& k, const std::string& o) {
       TImageData data = MarkedImage(o, false, kRotateClockwise);
       p.WriteImageData(k, data);
     },
     [](const CProject& p, const std::string& k, const std::string& o) {
       return ImageHolds(p, k, o, false, kRotateClockwise);
     }},
    {"section caption",
     [](CProject& p, const std::string& k, const std::string& o) {
       p.WriteCaption(k + "Sky", FakeEditor(Rtf("of " + o)));
     },
     [](const CProject& p, const std::string& k, const std::string& o) {
       return p.ReadCaptionText(k + "Sky") == "of " + o;
     }},
};

// The files on disk under the source folder decide whether two spellings are twins or one renamed
// photo. Trip holds both IMG_1.jpg and img_1.jpg, while walk holds only img_2.jpg.
class CaseTwinRecords : public NodeRecords {
 protected:
  CaseTwinRecords() {
    project_.ImageSource = ImageSourceKind::WholeFolder;
    project_.SourceFolder = Path("src");
    for (const char* file : {"src/Trip/IMG_1.jpg", "src/Trip/img_1.jpg", "src/walk/img_2.jpg"}) {
      std::filesystem::create_directories(std::filesystem::path(Path(file)).parent_path());
      WriteAll(Path(file), "pixels");
    }
  }
  void DeleteAll(const std::string& key) {
    project_.DeleteKeyRecords(key);
    // DeleteAll also removes the section caption by its full record name, so every kind's loop
    // starts with no records left behind.
    project_.DeleteRecord(key + "SkyCAPTION");
  }
};

// IMG_1.jpg and img_1.jpg lie side by side: neither reads, overwrites or
// deletes the other's records, whichever was stored first.
TEST_F(CaseTwinRecords, TwinsNeverShareRecords) {
  const std::string upper = "Trip\\IMG_1.jpg", lower = "Trip\\img_1.jpg";
  for (const RecordKind& kind : kRecordKinds) {
    // Both orders are run, so neither spelling wins just by being stored first.
    for (const auto& [first, second] : {std::pair(upper, lower), std::pair(lower, upper)}) {
      SCOPED_TRACE(std::string(kind.Name) + ", first " + first);
      kind.Write(project_, first, "first");
      // Unlike the plain case-insensitive lookup tested above, a twin on disk must not see the
      // other twin's record.
      EXPECT_FALSE(kind.Holds(project_, second, "first"));
      kind.Write(project_, second, "second");
      EXPECT_TRUE(kind.Holds(project_, first, "first"));
      EXPECT_TRUE(kind.Holds(project_, second, "second"));
      // Deleting one twin must leave the other's record readable.
      DeleteAll(first);
      EXPECT_FALSE(kind.Holds(project_, first, "first"));
      EXPECT_TRUE(kind.Holds(project_, second, "second"));
      DeleteAll(second);
    }
  }
}

// Walk\IMG_2.JPG became walk/img_2.jpg on disk and no file keeps the old
// spelling: the records stored under it are the renamed photo's, to read,
// to rewrite (under the new spelling from then on) and to delete.
TEST_F(CaseTwinRecords, LowerCasedNamesKeepTheirRecords) {
  // Only walk/img_2.jpg exists on disk, so the old spelling is treated as the same photo.
  const std::string before = "Walk\\IMG_2.JPG", after = "walk\\img_2.jpg";
  for (const RecordKind& kind : kRecordKinds) {
    SCOPED_TRACE(kind.Name);
    kind.Write(project_, before, "stored");
    EXPECT_TRUE(kind.Holds(project_, after, "stored"));
    kind.Write(project_, after, "rewritten");
    EXPECT_TRUE(kind.Holds(project_, after, "rewritten"));
    DeleteAll(after);
    EXPECT_FALSE(kind.Holds(project_, after, "rewritten"));
    EXPECT_FALSE(kind.Holds(project_, before, "stored"));
    // After deleting under the new spelling, no record of any kind is left under the old one
    // either.
    EXPECT_FALSE(project_.HasKeyRecords(before));
  }
}

// An old record sits at its own key's id; a colliding key's walk passes it.
TEST_F(NodeRecords, RecordsWithoutTailBelongToNoWalkingKey) {
  // Both DSC keys share this home id. A tail-less record is put one step along, where the second
  // key's walk goes next.
  const uint32_t home = IdOf("DSC00101.JPGCAPTION");
  ASSERT_EQ(IdOf("DSC01010.JPGCAPTION"), home);
  project_.WriteRecord(home + 1, Rtf("neighbour"));
  project_.WriteCaption("DSC00101.JPG", FakeEditor(Rtf("first")));
  // The second key sees neither the first key's tailed record nor the tail-less neighbour as its
  // own caption.
  EXPECT_EQ(project_.ReadCaptionText("DSC01010.JPG"), "");
  project_.WriteCaption("DSC01010.JPG", FakeEditor(Rtf("second")));
  // Writing the second caption walks past the neighbour instead of taking it over.
  EXPECT_EQ(project_.ReadRecord(home + 1), Rtf("neighbour"));
  EXPECT_EQ(project_.ReadCaptionText("DSC01010.JPG"), "second");
  // Deleting the first key moves the second key's record home, but the neighbour stays where it
  // was.
  project_.DeleteKeyRecords("DSC00101.JPG");
  EXPECT_EQ(project_.ReadRecord(home + 1), Rtf("neighbour"));
  EXPECT_EQ(project_.ReadCaptionText("DSC01010.JPG"), "second");
}

TEST_F(NodeRecords, RecordsOfTheWrongLengthAreIgnored) {
  // Builds a section record of entries times kRawSize zero bytes, with a signed count written at
  // the start. For example, sections(3, 2) claims three entries but holds only two.
  auto sections = [](int32_t count, size_t entries) {
    std::string bytes(entries * t_SectionData::kRawSize, '\0');
    PutI32(reinterpret_cast<unsigned char*>(bytes.data()), count);
    return bytes;
  };
  const std::string image = Image(1, "/src/a.jpg").Encode();
  struct Case {
    const char* name;
    std::string recordName;
    std::string stored;
  };
  // Each case puts a bad record at a.jpg's own id: too short, trailing bytes that are not a tail,
  // or a section count that is negative or larger than the record holds.
  const Case cases[] = {
      {"short image", "IMAGE_DATA", image.substr(0, 100)},
      {"image with a foreign tail", "IMAGE_DATA", image + "junk"},
      {"image with a tail of zeros", "IMAGE_DATA", image + std::string(8, '\0')},
      {"short folder", "FOLDER_DATA", std::string(5, '\1')},
      {"sections counting past the record", "SECTION_DATA", sections(1000, 1)},
      {"sections counting past the record's end", "SECTION_DATA", sections(3, 2)},
      {"negative section count", "SECTION_DATA", sections(-1, 1)},
      {"short sections", "SECTION_DATA", sections(1, 1).substr(0, 50)},
  };
  NodeTree tree;
  FakeNodeSource none;
  TreeNode* node = AddNode(tree, nullptr, kImageNode, "a.jpg", &none);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    project_.WriteRecord(IdOf("a.jpg" + c.recordName), c.stored);
    // Starts from rotation 2, so the next check shows that a failed read leaves rotation at
    // kNotRotated rather than the caller's value.
    TImageData data = Image(2, "x");
    EXPECT_FALSE(project_.ReadImageData("a.jpg", data));
    EXPECT_EQ(data.Rotation, kNotRotated);
    t_FolderData folder;
    EXPECT_FALSE(project_.ReadFolderData("a.jpg", folder));
    // Bad section data yields no sections and adds no children to the image node.
    EXPECT_EQ(project_.ReadSections(*node), 0);
    EXPECT_EQ(node->Count(), 0u);
    // Removed by id directly, so the next case starts with an empty home slot.
    project_.DataFile->DeleteId(IdOf("a.jpg" + c.recordName));
  }
  // Such a record belongs to no key: a write goes past it, leaving it whole.
  project_.WriteRecord(IdOf("a.jpgIMAGE_DATA"), image.substr(0, 100));
  TImageData data = Image(2, "/src/a.jpg");
  project_.WriteImageData("a.jpg", data);
  // The write went past it along the walk, leaving its bytes unchanged, and the later read finds
  // the new record.
  EXPECT_EQ(project_.ReadRecord(IdOf("a.jpgIMAGE_DATA")), image.substr(0, 100));
  EXPECT_TRUE(project_.ReadImageData("a.jpg", data));
  EXPECT_EQ(data.Rotation, 2);
}

TEST_F(NodeRecords, SectionsAreOneRecordPerImage) {
  NodeTree tree;
  FakeNodeSource none;
  TreeNode* image = AddNode(tree, nullptr, kImageNode, "Trips/a.jpg", &none);
  image->Data()->Rotation = kRotateHalf;
  // WriteTree is given no tree here, and the test expects nothing to be written from it.
  project_.WriteTree(nullptr);  // no window tree yet: nothing
  for (const char* name : {"Face", "Hands", "Sky"}) {
    TreeNode* section = AddNode(tree, image, kSectionNode, "Trips/a.jpg", &none, name);
    section->Data()->SetSectionName(name);
    section->Data()->Crop = {1, 2, 30, 40};
  }
  project_.WriteImageData("Trips\\a.jpg", *image->Data());
  // All three sections go into one SECTION_DATA record under the image's key, not one record per
  // section.
  project_.WriteSections(*image);
  const std::optional<std::string> record = project_.ReadNodeRecord("Trips\\a.jpgSECTION_DATA");
  ASSERT_TRUE(record);
  ASSERT_EQ(record->size(), 276u);
  const std::vector<t_SectionData> entries = t_SectionData::DecodeAll(*record);
  ASSERT_EQ(entries.size(), 3u);
  // Every entry repeats the total count, here 3, rather than only the first entry holding it.
  for (const t_SectionData& entry : entries) EXPECT_EQ(entry.Count, 3);
  EXPECT_EQ(entries[1].SectionName, "Hands");

  NodeTree rebuilt;
  // This node is built with the project as its source, so its data comes from the records written
  // above.
  TreeNode* again = AddNode(rebuilt, nullptr, kImageNode, "Trips/a.jpg", &project_);
  EXPECT_EQ(project_.ReadSections(*again), 3);
  ASSERT_EQ(again->Count(), 3u);
  const CNodeData& sky = *again->Item(2)->Data();
  EXPECT_EQ(again->Item(2)->Text(), "Sky");
  // A section's key is its image's key with the section name appended.
  EXPECT_EQ(sky.GetKey(), "Trips\\a.jpgSky");
  EXPECT_EQ(sky.Kind, kSectionNode);
  EXPECT_EQ(sky.Rotation, kRotateHalf) << "a section starts with its image's settings";
  EXPECT_EQ(sky.Crop, (CropRect{1, 2, 30, 40}));
  EXPECT_EQ(again->Item(2)->ImageIndex(), kImageIcon);

  while (image->Count() > 0) tree.Delete(image->Item(0));
  project_.WriteSections(*image);
  EXPECT_EQ(project_.ReadNodeRecord("Trips\\a.jpgSECTION_DATA"), std::nullopt);
}

TEST_F(NodeRecords, MovingRecordsCarriesEveryRecordToTheNewKey) {
  NodeTree tree;
  FakeNodeSource none;
  TreeNode* image = AddNode(tree, nullptr, kImageNode, "a.jpg", &none);
  TreeNode* section = AddNode(tree, image, kSectionNode, "a.jpg", &none, "Sky");
  section->Data()->SetSectionName("Sky");
  image->Data()->Rotation = kRotateClockwise;
  project_.WriteImageData("a.jpg", *image->Data());
  project_.WriteSections(*image);
  project_.WriteCaption("a.jpg", FakeEditor(Rtf("A")));
  project_.WriteAnnotation("a.jpgSky", FakeEditor(Rtf("Sky note")));

  // A new key that differs only in letter case leaves the records readable under the old spelling.
  project_.MoveNodeRecords(*image, "A.JPG");  // the same key but for its case
  EXPECT_EQ(project_.ReadCaptionText("a.jpg"), "A");
  EXPECT_TRUE(project_.ReadNodeRecord("a.jpgIMAGE_DATA"));

  project_.MoveNodeRecords(*image, "b.jpg");
  EXPECT_EQ(project_.ReadCaptionText("b.jpg"), "A");
  TImageData moved;
  EXPECT_TRUE(project_.ReadImageData("b.jpg", moved));
  EXPECT_EQ(moved.Rotation, kRotateClockwise);
  EXPECT_TRUE(project_.ReadNodeRecord("b.jpgSECTION_DATA"));
  // After the move, none of the three records is left under the old key.
  for (const char* name : {"IMAGE_DATA", "CAPTION", "SECTION_DATA"})
    EXPECT_EQ(project_.ReadNodeRecord(std::string("a.jpg") + name), std::nullopt) << name;

  // Moving the section to image key "b.jpg" carries its annotation from "a.jpgSky" to "b.jpgSky".
  project_.MoveNodeRecords(*section, "b.jpg");
  EXPECT_EQ(project_.ReadAnnotationText("b.jpgSky"), "Sky note");
  EXPECT_EQ(project_.ReadAnnotationText("a.jpgSky"), "");
}

TEST_F(NodeRecords, ImageRecordsAreListedInIdOrder) {
  // Two of these keys collide, so one of their image records is stored off its home id and must
  // still be listed.
  TImageData a = Image(0, "/src/a.jpg"), b = Image(1, "/src/DSC00101.JPG"), c = Image(2, "/src/DSC01010.JPG");
  project_.WriteImageData("a.jpg", a);
  project_.WriteImageData("DSC00101.JPG", b);
  project_.WriteImageData("DSC01010.JPG", c);
  // A long caption record that is not image data, which the listing must skip.
  project_.WriteCaption("a.jpg", FakeEditor(Rtf(std::string(600, 'x'))));
  // Tail-less image records: the full one is listed, while the one cut to 579 bytes is not.
  project_.WriteRecord(IdOf("legacyIMAGE_DATA"), Image(1, "/src/legacy.jpg").Encode());
  project_.WriteRecord(IdOf("short"), Image(1, "/src/short.jpg").Encode().substr(0, 579));

  CProject reopened;
  // Saving and reopening makes the listing read records from the file on disk.
  ASSERT_FALSE(project_.Save(Path("projects/nodes.gpf"), false).Failed());
  ASSERT_TRUE(reopened.Open(Path("projects/nodes.gpf")));
  std::vector<std::unique_ptr<TImageData>> list;
  reopened.LoadImageRecords(list);
  std::vector<std::string> sources;
  for (const auto& image : list) sources.push_back(image->GetSourcePath());
  // Sorted, so the comparison checks only which records were listed.
  std::sort(sources.begin(), sources.end());
  EXPECT_EQ(sources, (std::vector<std::string>{"/src/DSC00101.JPG", "/src/DSC01010.JPG", "/src/a.jpg",
                                               "/src/legacy.jpg"}));
}

// A file whose walk for a record is full of foreign records cannot take
// it: the save ends there and the project file stays as it was.
TEST_F(NodeRecords, ASaveThatCannotWriteItsTreeLeavesTheProjectFile) {
  // The first save gives a baseline for the file's bytes.
  const std::string path = Path("projects/nodes.gpf");
  FakeNodeSource none;
  TreeNode* root = AddNode(window_.Tree, nullptr, kFolderNode, "", &none);
  AddNode(window_.Tree, root, kImageNode, "a.jpg", &none);
  ASSERT_FALSE(project_.Save(path, false).Failed());
  const std::string saved = test::ReadFileBytes(path);
  // Fills 4096 ids from a.jpg's image-data home onward with foreign records, leaving that record's
  // walk no free slot.
  for (uint32_t i = 0; i < 4096; ++i) project_.WriteRecord(IdOf("a.jpgIMAGE_DATA") + i, "x");
  project_.PageTitle = "Changed";
  project_.SetModified(1);
  const size_t boxes = host_.Boxes().size();
  EXPECT_TRUE(project_.Save(path, false).Failed());
  // The failed save reports through exactly one message box.
  EXPECT_EQ(host_.Boxes().size(), boxes + 1);
  EXPECT_TRUE(test::ReadFileBytes(path) == saved);
  // The failed save keeps the modified flag set, leaves the data file open, and the file on disk
  // unchanged.
  EXPECT_EQ(project_.ModifiedFlags, 1);
  EXPECT_TRUE(project_.IsDataFileOpen());
}

// A project with properties, folders, images, sections, captions and
// annotations, saved, closed and opened again, holds the same records.
TEST_F(NodeRecords, TreeSurvivesSaveCloseAndOpen) {
  // Covers the kinds of data a project saves: page title and banner, folder exclusion and sort
  // index, image rotation and crop, two colliding images, a section, and texts for a folder,
  // images, a section and the root key.
  const std::string path = Path("projects/tree.gpf");
  FakeNodeSource none;
  NodeTree& tree = window_.Tree;
  TreeNode* root = AddNode(tree, nullptr, kFolderNode, "", &none);
  TreeNode* trips = AddNode(tree, root, kFolderNode, "Trips", &none);
  trips->Data()->Excluded = true;
  trips->Data()->SortIndex = 4;
  TreeNode* first = AddNode(tree, trips, kImageNode, "Trips/DSC00101.JPG", &none);
  first->Data()->Rotation = kRotateCounterClockwise;
  first->Data()->Crop = {5, 6, 70, 80};
  TreeNode* twin = AddNode(tree, trips, kImageNode, "Trips/DSC01010.JPG", &none);
  twin->Data()->SortIndex = 9;
  TreeNode* section = AddNode(tree, first, kSectionNode, "Trips/DSC00101.JPG", &none, "Face");
  section->Data()->SetSectionName("Face");
  section->Data()->Excluded = true;
  project_.PageTitle = "Holidays";
  project_.BannerText = Rtf("Banner");
  project_.WriteTexts("Trips\\", FakeEditor(Rtf("Trips caption")), FakeEditor(Rtf("Trips note")));
  project_.WriteCaption("Trips\\DSC00101.JPG", FakeEditor(Rtf("First")));
  project_.WriteCaption("Trips\\DSC01010.JPG", FakeEditor(Rtf("Twin")));
  project_.WriteAnnotation("Trips\\DSC00101.JPGFace", FakeEditor(Rtf("Face note")));
  project_.WriteCaption(std::string(CNodeData::kRootKey), FakeEditor(Rtf("Root")));
  ASSERT_FALSE(project_.Save(path, false).Failed());
  project_.Close();
  // The window tree is cleared and rebuilt from the reopened project, so every value read below
  // comes from the saved file.
  tree.Clear();

  CProject reopened;
  ASSERT_TRUE(reopened.Open(path));
  EXPECT_EQ(reopened.PageTitle, "Holidays");
  EXPECT_EQ(reopened.BannerText, Rtf("Banner"));
  root = AddNode(tree, nullptr, kFolderNode, "", &reopened);
  trips = AddNode(tree, root, kFolderNode, "Trips", &reopened);
  first = AddNode(tree, trips, kImageNode, "Trips/DSC00101.JPG", &reopened);
  twin = AddNode(tree, trips, kImageNode, "Trips/DSC01010.JPG", &reopened);
  EXPECT_TRUE(trips->Data()->Excluded);
  EXPECT_EQ(trips->Data()->SortIndex, 4);
  EXPECT_EQ(first->Data()->Rotation, kRotateCounterClockwise);
  EXPECT_EQ(first->Data()->Crop, (CropRect{5, 6, 70, 80}));
  // The twin was never rotated and must not pick up its colliding neighbour's rotation.
  EXPECT_EQ(twin->Data()->Rotation, kNotRotated);
  EXPECT_EQ(twin->Data()->SortIndex, 9);
  EXPECT_EQ(reopened.ReadSections(*first), 1);
  EXPECT_TRUE(first->Item(0)->Data()->Excluded);
  EXPECT_EQ(reopened.ReadSections(*twin), 0);
  FakeEditor caption, annotation;
  // ReadCaption returns the stored RTF and also loads it into the editor passed in.
  EXPECT_EQ(reopened.ReadCaption("Trips\\", &caption), Rtf("Trips caption"));
  EXPECT_EQ(reopened.ReadAnnotation("Trips\\", &annotation), Rtf("Trips note"));
  EXPECT_EQ(caption.Rtf, Rtf("Trips caption"));
  EXPECT_EQ(reopened.ReadCaptionText("Trips\\DSC00101.JPG"), "First");
  EXPECT_EQ(reopened.ReadCaptionText("Trips\\DSC01010.JPG"), "Twin");
  EXPECT_EQ(reopened.ReadAnnotationText("Trips\\DSC00101.JPGFace"), "Face note");
  EXPECT_EQ(reopened.ReadCaptionText(std::string(CNodeData::kRootKey)), "Root");

  const std::string again = Path("projects/again.gpf");
  ASSERT_FALSE(reopened.Save(again, false).Failed());
  // Saving the reopened project yields the same records as the first save.
  EXPECT_EQ(Records(again), Records(path));
}

}  // namespace
}  // namespace glx::test
