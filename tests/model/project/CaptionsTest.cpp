/*
 * Tests how a project stores caption and annotation records and how it turns their rich text into
 * plain text or HTML. The fixture opens a sample project file and points NodeProject at it, so
 * node records can reach the project. Texts go in and out through FakeEditor. HTML output carries
 * styles only where the text differs from the font set for its place. GetCaptionText picks a
 * node's caption by place and by the project's caption settings.
 */
#include "FakeNodeSource.h"
#include "ProjectFileFixture.h"

namespace glx::test {
namespace {

// Font 0 is Arial, and colour table entry 1 is pure red.
const std::string kHead = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl ;\\red255\\green0\\blue0;}";

// \fs20 is 10 point, since RTF sizes are in half-points. It matches the 10pt fonts used below, so
// size differences show only where a body sets its own size.
std::string Rtf(const std::string& body) { return kHead + "\\f0\\fs20 " + body + "\\par}"; }

CHtmlFont Font(const char* face, const char* size, uint32_t colour, bool bold, bool italic) {
  CHtmlFont font;
  font.SetFace(face);
  font.SetSize(size);
  font.Colour = colour;
  font.Bold = bold;
  font.Italic = italic;
  return font;
}

class Captions : public ProjectFileTest {
 protected:
  Captions() {
    EXPECT_TRUE(project_.Open(Path("projects/captions.gpf")));
    // Node records reach the project through NodeProject, which the destructor clears again.
    NodeProject = &project_;
  }
  ~Captions() override { NodeProject = nullptr; }

  CProject project_;
};

TEST_F(Captions, BlankEditorDeletesTheRecordAndReadingBackEmptiesTheEditor) {
  project_.WriteCaption("a.jpg", FakeEditor(Rtf("Words")));
  FakeEditor editor;
  EXPECT_EQ(project_.ReadCaption("a.jpg", &editor), Rtf("Words"));
  EXPECT_EQ(editor.Rtf, Rtf("Words"));
  EXPECT_TRUE(editor.ParaFormatSet);

  // Text made only of spaces, \par and \tab counts as blank, so writing it deletes the stored
  // record.
  project_.WriteCaption("a.jpg", FakeEditor(Rtf("  \\par \\tab \\par ")));
  // A caption record's key is the file key followed by "CAPTION".
  EXPECT_EQ(project_.ReadNodeRecord("a.jpgCAPTION"), std::nullopt);
  // The flag is cleared so the check below shows that the editor's paragraph format is set even
  // when the caption is empty.
  editor.ParaFormatSet = false;
  EXPECT_EQ(project_.ReadCaption("a.jpg", &editor), "");
  EXPECT_EQ(editor.Rtf, "");
  EXPECT_TRUE(editor.ParaFormatSet);
  // A null editor is accepted, and the empty text is still returned.
  EXPECT_EQ(project_.ReadCaption("a.jpg", nullptr), "");

  project_.Close();
  // After Close there is no data file, so the write is dropped and reads return nothing.
  project_.WriteCaption("b.jpg", FakeEditor(Rtf("Lost")));  // no data file: nothing
  EXPECT_EQ(project_.ReadCaptionText("b.jpg"), "");
}

TEST_F(Captions, HtmlStylesOnlyWhatDiffersFromThePlacesFont) {
  project_.WriteCaption("a.jpg", FakeEditor(Rtf("\\cf1\\b Red bold\\b0\\cf0")));
  EXPECT_EQ(project_.GetCaptionText("a.jpg"), "Red bold");

  // A 10pt Arial font, black and not bold, so both the bold and the red of the text must appear as
  // styles.
  project_.ImageCaptionFont = Font("Arial", "10pt", 0, false, false);
  const std::string styled = project_.GetImageCaptionHtml("a.jpg");
  EXPECT_NE(styled.find("font-weight : bold"), std::string::npos) << styled;
  EXPECT_NE(styled.find("color : #FF0000"), std::string::npos) << styled;

  // This font is bold and has colour 0x0000FF, and now no styles remain. So this colour value
  // matches the text's red, and bold matches the font.
  project_.ImageCaptionFont = Font("Arial", "10pt", 0x0000FF, true, false);
  EXPECT_EQ(project_.GetImageCaptionHtml("a.jpg"), "Red bold");
  EXPECT_EQ(project_.GetImageAnnotationHtml("a.jpg"), "");

  // Text that is all hidden (\v) yields empty HTML.
  project_.WriteAnnotation("a.jpg", FakeEditor(Rtf("\\v hidden only\\v0")));
  EXPECT_EQ(project_.ReadTextHtml("a.jpg", "ANNOTATION", project_.ImageAnnotationFont), "");
}

TEST_F(Captions, ThumbnailCaptionsTakeTheThumbnailFontThroughout) {
  // The text sets its own size (\fs40, 20 point) and italic. Thumbnail HTML drops both in favour
  // of the thumbnail font.
  project_.WriteCaption("a.jpg", FakeEditor(Rtf("\\fs40\\i Big italic\\i0")));
  project_.ThumbnailCaptionFont = Font("Arial", "10pt", 0, false, false);
  const std::string html = project_.GetThumbnailCaptionHtml("a.jpg");
  EXPECT_NE(html.find("Big italic"), std::string::npos) << html;
  EXPECT_EQ(html.find("font-size"), std::string::npos) << html;
  EXPECT_EQ(html.find("italic;"), std::string::npos) << html;
  // An image with no caption record gives an empty string.
  EXPECT_EQ(project_.GetThumbnailCaptionHtml("none.jpg"), "");
}

TEST_F(Captions, BannerAndFooterTexts) {
  // An RTF body holding only a paragraph mark counts as an empty banner.
  project_.BannerText = "{\\rtf1\\ansi\\par}";
  project_.FooterText = Rtf("Footer words");
  EXPECT_TRUE(project_.IsBannerEmpty());
  EXPECT_EQ(project_.GetFooterText(), "Footer words");
  EXPECT_FALSE(project_.IsFooterEmpty());
  // Empty RTF converts to empty HTML.
  EXPECT_EQ(project_.RtfToHtml("", project_.FooterFont), "");
}

TEST_F(Captions, CaptionOfANodeByPlace) {
  NodeTree tree;
  FakeNodeSource none;
  TreeNode* image = AddNode(tree, nullptr, kImageNode, "Trips/a.jpg", &none);
  TreeNode* section = AddNode(tree, image, kSectionNode, "Trips/a.jpg", &none, "Sky");
  section->Data()->SetSectionName("Sky");
  TreeNode* folder = AddNode(tree, nullptr, kFolderNode, "Trips", &none);
  // The caption is stored under a backslash key, while the node was added with a forward-slash
  // path, and the image node still finds it.
  project_.WriteCaption("Trips\\a.jpg", FakeEditor(Rtf("Beach")));
  project_.ThumbnailCaptionFont = Font("Arial", "10pt", 0, false, false);
  project_.ImageCaptionFont = project_.ThumbnailCaptionFont;

  struct Case {
    const char* name;
    TreeNode* node;
    // Going by the case names, place 0 is a thumbnail, 1 an image page and 2 a folder.
    int place;
    // These values are cast to ThumbnailCaptionKind: 0 is the name, 1 the name with extension, 2
    // the user's caption and 3 none.
    int8_t thumbnailCaption;
    bool fileNameAsCaption;
    bool fallback;
    std::string expected;
  };
  const Case cases[] = {
      {"thumbnail: name", image, 0, 0, true, false, "a"},
      {"thumbnail: name and extension", image, 0, 1, true, false, "a.jpg"},
      {"thumbnail: the user's caption", image, 0, 2, true, false, "Beach"},
      {"thumbnail: none", image, 0, 3, true, false, ""},
      {"thumbnail: none, with fallback", image, 0, 3, true, true, "a.jpg"},
      {"section thumbnail: name", section, 0, 0, true, false, "a (Sky)"},
      {"section without caption falls back", section, 0, 2, true, true, "a.jpg (Sky)"},
      {"image page: file name", image, 1, 0, true, false, "a.jpg"},
      {"image page: the user's caption", image, 1, 0, false, false, "Beach"},
      {"folder without caption", folder, 2, 0, true, false, ""},
      {"folder falls back to its name", folder, 2, 0, true, true, "Trips"},
  };
  for (const Case& c : cases) {
    // Each case sets both project settings before it reads, so no case depends on the one before.
    project_.ThumbnailCaption = static_cast<ThumbnailCaptionKind>(c.thumbnailCaption);
    project_.FileNameAsCaption = c.fileNameAsCaption;
    EXPECT_EQ(c.node->Data()->GetCaptionText(c.place, false, c.fallback), c.expected) << c.name;
  }
  project_.ThumbnailCaption = ThumbnailCaptionKind::UserCaption;
  EXPECT_EQ(image->Data()->GetCaptionText(0, true, false), "Beach");
  // The image has a caption record; the section has no record under its own key.
  EXPECT_TRUE(project_.HasImageText(*image->Data()));
  EXPECT_FALSE(project_.HasImageText(*section->Data()));
}

}  // namespace
}  // namespace glx::test
