/*
 * Tests ResetDefaultText, which rewrites the stored rich text of each ticked kind into its font
 * using RewriteAttributes with RtStyleOf. Kinds not ticked keep their text byte for byte. The
 * fixture opens a sample project and gives every kind a distinct font. It builds a tree of a top
 * folder, image a.jpg with section "Wide", and folder Trip with image b.jpg. It writes the same
 * styled text under every caption and annotation key, and into the banner and footer.
 */
#include "model/project/properties/DefaultText.h"

#include "FakeNodeSource.h"
#include "ProjectFileFixture.h"
#include "model/project/text/TextAttributes.h"
#include "model/richtext/RtAttributeRewrite.h"

namespace glx::test {
namespace {

// Formatting of its own and a link, as the editors store it.
std::string Styled(const std::string& words) {
  // The text has its own font (Courier, \f1), a 20-point size, italic and red. It also holds a
  // link whose hidden, protected marker runs frame the visible word "site" and its address. A
  // reset must replace the styling but keep that frame.
  return "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}{\\f1 Courier;}}{\\colortbl ;\\red255\\green0\\blue0;}"
         "\\pard\\f1\\fs40\\i\\cf1 " +
         words + " \\protect\\v ~@^-0~\\v0 site\\v ~@^-1~http://example.org/~@^-2~\\v0\\protect0  end\\par}";
}

CHtmlFont Font(const char* face, uint32_t colour, bool bold) {
  CHtmlFont font;
  font.SetFace(face);
  font.SetSize("10pt");
  font.Colour = colour;
  font.Bold = bold;
  return font;
}

class DefaultText : public ProjectFileTest {
 protected:
  DefaultText() {
    EXPECT_TRUE(project_.Open(Path("projects/texts.gpf")));
    NodeProject = &project_;
    project_.ImageCaptionFont = Font("Verdana", 0x0000FF, true);
    project_.ImageAnnotationFont = Font("Georgia", 0x00FF00, false);
    project_.FolderCaptionFont = Font("Tahoma", 0xFF0000, true);
    project_.FolderAnnotationFont = Font("Courier New", 0x808080, false);
    project_.BannerFont = Font("Impact", 0x123456, true);
    project_.FooterFont = Font("Times New Roman", 0x654321, false);
    project_.BannerText = Styled("Banner");
    project_.FooterText = Styled("Footer");
    project_.ThumbnailCaption = ThumbnailCaptionKind::UserCaption;

    // The top folder has an empty relative path, so AddNode roots it at the source root itself.
    top_ = AddNode(tree_, nullptr, kFolderNode, "");
    AddNode(tree_, top_, kImageNode, "a.jpg");
    // The section goes under a.jpg, the first child of the top folder.
    TreeNode* section = AddNode(tree_, tree_.Item(0)->Item(0), kSectionNode, "a.jpg", nullptr, "Wide");
    section->Data()->SetSectionName("Wide");
    TreeNode* trip = AddNode(tree_, top_, kFolderNode, "Trip");
    AddNode(tree_, trip, kImageNode, "Trip/b.jpg");
    folderKeys_ = {top_->Data()->GetKey(), trip->Data()->GetKey()};
    // A section's key is its image's key followed by the section name.
    imageKeys_ = {"a.jpg", "a.jpgWide", trip->Item(0)->Data()->GetKey()};
    WriteStyledTexts();
  }

  // The banner and footer are written again here, because ResetDefaultText changes those project
  // fields directly rather than records.
  void WriteStyledTexts() {
    for (const std::vector<std::string>* keys : {&folderKeys_, &imageKeys_})
      for (const std::string& key : *keys)
        for (const char* name : {"CAPTION", "ANNOTATION"}) project_.WriteNodeRecord(key + name, Styled(key));
    project_.BannerText = Styled("Banner");
    project_.FooterText = Styled("Footer");
  }
  ~DefaultText() override { NodeProject = nullptr; }

  // A missing record reads as "(missing)", so its absence can be compared like any text.
  std::string Record(const std::string& recordKey) const {
    return project_.ReadNodeRecord(recordKey).value_or("(missing)");
  }
  // The expected reset text is produced by the same rewrite, applied to the styled text with the
  // kind's font.
  static std::string Reset(const std::string& key, const CHtmlFont& font) {
    return RewriteAttributes(Styled(key), RtStyleOf(font));
  }

  CProject project_;
  NodeTree tree_;
  std::vector<std::string> folderKeys_;
  std::vector<std::string> imageKeys_;
  TreeNode* top_ = nullptr;
};

TEST_F(DefaultText, ResetsOnlyTheTickedKindsInTheirFonts) {
  const struct {
    const char* name;
    DefaultTextKinds kinds;
  } cases[] = {
      {"banner", {.Banner = true}},
      {"footer", {.Footer = true}},
      {"image captions", {.ImageCaption = true}},
      {"image annotations", {.ImageAnnotation = true}},
      {"folder captions", {.FolderCaption = true}},
      {"folder annotations", {.FolderAnnotation = true}},
  };
  for (const auto& c : cases) {
    // Each case starts again from the styled texts, so no case sees the previous case's rewrite.
    WriteStyledTexts();  // each case starts from the styled texts

    ResetDefaultText(project_, top_, c.kinds);

    // Each record must either equal the reset form in its kind's font or be left untouched as the
    // styled text.
    const auto expect = [&](const std::string& key, const char* name, bool reset, const CHtmlFont& font) {
      EXPECT_EQ(Record(key + name), reset ? Reset(key, font) : Styled(key)) << c.name << ": " << key << name;
    };
    for (const std::string& key : folderKeys_) {
      expect(key, "CAPTION", c.kinds.FolderCaption, project_.FolderCaptionFont);
      expect(key, "ANNOTATION", c.kinds.FolderAnnotation, project_.FolderAnnotationFont);
    }
    for (const std::string& key : imageKeys_) {
      expect(key, "CAPTION", c.kinds.ImageCaption, project_.ImageCaptionFont);
      expect(key, "ANNOTATION", c.kinds.ImageAnnotation, project_.ImageAnnotationFont);
    }
    EXPECT_EQ(project_.BannerText, c.kinds.Banner ? Reset("Banner", project_.BannerFont) : Styled("Banner"))
        << c.name;
    EXPECT_EQ(project_.FooterText, c.kinds.Footer ? Reset("Footer", project_.FooterFont) : Styled("Footer"))
        << c.name;
  }
}

TEST_F(DefaultText, TheResetTextTakesTheFontAndKeepsItsLinkFramed) {
  ResetDefaultText(project_, top_, {.ImageAnnotation = true});
  const std::string rtf = Record("a.jpgANNOTATION");
  // The plain words survive the reset, including the link's visible text.
  EXPECT_EQ(RtToHtml().GetPlainText(rtf), "a.jpg site end");
  EXPECT_NE(rtf.find("Georgia"), std::string::npos) << rtf;
  // Courier, the 20-point size and italic are gone from the rewritten RTF, and Georgia, the
  // annotation font, is present.
  EXPECT_EQ(rtf.find("Courier"), std::string::npos) << rtf;
  EXPECT_EQ(rtf.find("\\fs40"), std::string::npos) << rtf;
  EXPECT_EQ(rtf.find("\\i "), std::string::npos) << rtf;
  // Between the frame markers the link word gets \cf2 with underline, and the text's colour
  // returns after it. The hidden marker runs stay around it.
  EXPECT_NE(rtf.find("~@^-0~\\v0 \\cf2\\ul site\\cf1\\ulnone \\v ~@^-1~http://example.org/~@^-2~"), std::string::npos)
      << rtf;
  const std::string html = project_.GetImageAnnotationHtml("a.jpg");
  EXPECT_NE(html.find("HREF=\"http://example.org/\">site</A>"), std::string::npos) << html;
  // No font-size style appears, because the reset text now matches the annotation font.
  EXPECT_EQ(html.find("font-size"), std::string::npos) << html;
}

TEST_F(DefaultText, FileNameCaptionsStayAloneAndMissingTextsStayMissing) {
  // With file-name thumbnail captions and FileNameAsCaption set, the expected results show that
  // caption records are left alone, while annotations are still reset.
  project_.ThumbnailCaption = ThumbnailCaptionKind::FileName;
  project_.FileNameAsCaption = true;
  // A record that is deleted before the reset must not be created by it.
  project_.DeleteRecord("Trip\\b.jpgANNOTATION");
  ResetDefaultText(project_, top_, {.ImageCaption = true, .ImageAnnotation = true});
  EXPECT_EQ(Record("a.jpgCAPTION"), Styled("a.jpg"));
  EXPECT_EQ(Record("a.jpgANNOTATION"), Reset("a.jpg", project_.ImageAnnotationFont));
  EXPECT_EQ(Record("Trip\\b.jpgANNOTATION"), "(missing)");

  // Once image pages show the user's captions, the same reset does rewrite the caption records.
  project_.FileNameAsCaption = false;  // image pages show the user's captions
  ResetDefaultText(project_, top_, {.ImageCaption = true});
  EXPECT_EQ(Record("a.jpgCAPTION"), Reset("a.jpg", project_.ImageCaptionFont));
}

}  // namespace
}  // namespace glx::test
