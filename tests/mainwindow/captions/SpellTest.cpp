/*
 * Tests FMSpell::Check against a fake main window, two rich edits, a spell checker over the
 * fixture dictionary "en_TEST", and scripted answers to the spell dialog. The fake host keeps each
 * node's caption and annotation in a map, and it stores the editors' texts under the selected node
 * whenever another node is selected. That is how corrections made in the editors reach the
 * expected texts. Each test first queues button presses through answers. It then runs Check and
 * compares the words the dialog asked about, the message boxes shown, the corrected texts and the
 * project's ModifiedFlags.
 */
#include "mainwindow/captions/Spell.h"

#include <gtest/gtest.h>

#include <QTextCursor>
#include <map>

#include "FakeModalRunner.h"
#include "PrivateHome.h"
#include "SpellAnswers.h"
#include "controls/RichEdit.h"
#include "dialogs/text/SpellChecker.h"
#include "model/project/Project.h"
#include "model/project/tree/NodeTree.h"
#include "model/richtext/RtToHtml.h"
#include "support/RecordingMessageHost.h"

namespace glx {
namespace {

using Strings = std::vector<std::string>;
// The message box text each test expects when a check runs to its end; the cancelling cases expect
// no box at all.
const char* const kCompleted = "Spelling check completed.";

// The main window as the spell check sees it: selecting a node stores the
// editors' texts of the node before and loads the node's.
class FakeSpellHost : public SpellHost {
 public:
  // The host keeps references to the fixture's editors, which are declared before it in SpellTest,
  // so they already exist when host is built.
  FakeSpellHost(YwRichEdit& caption, YwRichEdit& annotation) : caption_(caption), annotation_(annotation) {}

  // A null project here is how the last test checks that Check does nothing without a project.
  CProject* SpellProject() override { return project; }
  bool IsTreeLoading() const override { return loading; }
  // When false, a selection in the caption is ignored: the "caption not in use" case asks only the
  // annotation's "wrnog".
  bool IsCaptionEditable() const override { return captionEditable; }
  // Same store step SelectNode runs first, so texts edited in the editors land under the selected
  // node.
  void SaveTexts() override { Store(); }
  NodeTree& ProjectTree() override { return tree; }
  TreeNode* SelectedNode() const override { return selected; }
  // Storing before switching keeps the editors' corrections under the node being left. texts[node]
  // inserts an empty pair for a node never added, and a null node empties both editors.
  void SelectNode(TreeNode* node) override {
    Store();
    selected = node;
    caption_.setPlainText(node ? texts[node].first : QString());
    annotation_.setPlainText(node ? texts[node].second : QString());
  }
  void ShowSingleImage(bool) override {}
  // Clears the editors without storing them into the selected node first.
  void ClearTextsAndViews() override {
    caption_.clear();
    annotation_.clear();
  }
  QString AnnotationLabel() const override { return label; }
  // Every label set is recorded in order, so the tree walk can be checked to show " Title Frame"
  // for the banner and then " Annotation" again.
  void SetAnnotationLabel(const QString& caption) override {
    label = caption;
    labels.push_back(caption.toStdString());
  }
  void FocusTree() override {}
  void RaiseWindow() override {}

  // Adds a child to the tree with its node data initialised to kind and the source path "/src/" +
  // path (for "a.jpg", "/src/a.jpg"), and registers its caption and annotation texts for
  // SelectNode to load.
  TreeNode* Add(TreeNode* parent, NodeKind kind, const std::string& path, const QString& caption,
                const QString& annotation) {
    TreeNode* node = tree.AddChild(parent, path);
    auto data = std::make_unique<CNodeData>(node);
    data->Init(kind, nullptr, {"/src/" + path, path, 0});
    node->SetData(std::move(data));
    texts[node] = {caption, annotation};
    return node;
  }

  CProject* project = nullptr;
  bool loading = false;
  bool captionEditable = true;
  NodeTree tree;
  TreeNode* selected = nullptr;
  // Keyed by node pointer; holds the texts stored for each node.
  std::map<TreeNode*, std::pair<QString, QString>> texts;
  // Starts with the leading space that the labels expected later also have.
  QString label = QStringLiteral(" Annotation");
  Strings labels;

 private:
  // With no node selected, nothing is stored, so texts put into the editors by Show stay only in
  // the editors.
  void Store() {
    if (selected) texts[selected] = {caption_.toPlainText(), annotation_.toPlainText()};
  }

  YwRichEdit& caption_;
  YwRichEdit& annotation_;
};

// Members are built in declaration order. The checker, the editors, the host and the checker's
// user dictionary under home all exist before spell takes references to them.
class SpellTest : public ::testing::Test {
 protected:
  // host is built before the constructor body runs, so the project pointer is set here.
  SpellTest() { host.project = &project; }

  void Show(const QString& captionText, const QString& annotationText) {
    caption.setPlainText(captionText);
    annotation.setPlainText(annotationText);
  }
  Strings BoxTexts() const {
    Strings texts;
    for (const test::RecordedBox& box : boxes.Boxes()) texts.push_back(box.text);
    return texts;
  }

  test::PrivateHome home;
  test::RecordingMessageHost boxes;
  test::FakeModalRunner runner;
  // Presses queued on answers go to runner, which answers the spell dialog's modal runs in the
  // order they come.
  test::SpellAnswers answers{runner};
  CProject project;
  YwRichEdit caption;
  YwRichEdit annotation;
  FakeSpellHost host{caption, annotation};
  // The dictionary comes from the test fixtures and the user dictionary path from home.
  SpellChecker checker{nullptr, GLX_SPELLING_FIXTURES "/en_TEST", home.Path("config/Glimmerax/userdct.txt")};
  FMSpell spell{host, checker, caption, annotation};
};

// Check(false) checks only the editors' current texts: a caption selection if there is one,
// otherwise the whole caption followed by the annotation.
TEST_F(SpellTest, TheCurrentTextsSelectionFirstThenCaptionAndAnnotation) {
  // selectFrom/selectTo are character positions in "teh quikc". Positions 4 to 9 cover "quikc",
  // because q sits at 4 and the text ends at 9. The pair 0, 0 is an empty selection.
  const struct {
    const char* name;
    bool captionEditable;
    int selectFrom, selectTo;  // in the caption
    std::vector<const char*> presses;
    Strings asked;
    Strings messages;
  } cases[] = {
      {"caption selection", true, 4, 9, {"btnIgnore"}, {"quikc"}, {kCompleted}},
      {"whole texts", true, 0, 0, {"btnIgnore", "btnIgnore", "btnIgnore"}, {"teh", "quikc", "wrnog"}, {kCompleted}},
      {"cancel in the caption", true, 0, 0, {"btnCancel"}, {"teh"}, {}},
      {"caption not in use", false, 4, 9, {"btnIgnore"}, {"wrnog"}, {kCompleted}},
  };
  for (const auto& c : cases) {
    // Each case reads its message boxes from this recorder made inside the loop, not from the
    // fixture's boxes.
    test::RecordingMessageHost caseBoxes;
    answers.asked.clear();
    // Reset for each case, since every case, even a cancelled one or one with only Ignore presses,
    // expects ModifiedFlags to be 1 afterwards.
    project.ModifiedFlags = 0;
    host.captionEditable = c.captionEditable;
    Show(QStringLiteral("teh quikc"), QStringLiteral("wrnog"));
    // Anchor at selectFrom and cursor at selectTo, so the range between them becomes the caption's
    // selection.
    QTextCursor selection(caption.document());
    selection.setPosition(c.selectFrom);
    selection.setPosition(c.selectTo, QTextCursor::KeepAnchor);
    caption.setTextCursor(selection);
    // One queued press for each word the dialog is expected to ask about, in order.
    for (const char* press : c.presses) answers.Press(press);
    spell.Check(false);
    EXPECT_EQ(answers.asked, c.asked) << c.name;
    Strings texts;
    for (const test::RecordedBox& box : caseBoxes.Boxes()) texts.push_back(box.text);
    EXPECT_EQ(texts, c.messages) << c.name;
    EXPECT_EQ(project.ModifiedFlags, 1) << c.name;
  }
}

// Check(true) walks the whole tree, then the banner and the footer, and restores the selection and
// the label at the end.
TEST_F(SpellTest, CheckingAllWalksTheTreeThenBannerAndFooter) {
  // With file names as captions, a.jpg's "quikc" is never asked, while the folder top's "teh" is.
  project.FileNameAsCaption = true;  // image captions are file names: only folders' captions are checked
  project.ThumbnailCaption = ThumbnailCaptionKind::FileName;
  // The banner is stored as RTF; after the change, its plain text reads "sunset view".
  project.BannerText = "{\\rtf1\\ansi sunsett view\\par}";
  // Trip's empty caption gives nothing to ask. Its image gives "fjord", which is asked after
  // a.jpg's annotation "wrnog".
  TreeNode* top = host.Add(nullptr, kFolderNode, "", "teh", "");
  TreeNode* a = host.Add(top, kImageNode, "a.jpg", "quikc", "wrnog");
  TreeNode* trip = host.Add(top, kFolderNode, "Trip", "", "");
  host.Add(trip, kImageNode, "Trip/b.jpg", "", "fjord");
  // a is selected before the check so the end can show the selection and the caption restored to
  // it.
  host.SelectNode(a);
  // Presses pair with the asked words: "teh" changed to "the", "wrnog" and "fjord" ignored, and
  // the banner's "sunsett" changed to "sunset".
  answers.Press("btnChange", "the");
  answers.Press("btnIgnore");
  answers.Press("btnIgnore");
  answers.Press("btnChange", "sunset");

  spell.Check(true);

  EXPECT_EQ(answers.asked, Strings({"teh", "wrnog", "fjord", "sunsett"}));
  // The correction reached top's stored caption through the host's store-on-select.
  EXPECT_EQ(host.texts[top].first, "the");
  EXPECT_EQ(RtToHtml().GetPlainText(project.BannerText), "sunset view");
  EXPECT_EQ(project.FooterText, "");
  EXPECT_EQ(host.labels, Strings({" Title Frame", " Annotation"}));
  EXPECT_EQ(host.selected, a);
  EXPECT_EQ(caption.toPlainText(), "quikc");
  EXPECT_EQ(BoxTexts(), Strings({kCompleted}));
  EXPECT_EQ(project.ModifiedFlags, 1);
}

// Cancelling at the second word ends the check: b.jpg's "wrnog" and the banner are never asked,
// and no completion box is shown.
TEST_F(SpellTest, CancelEndsTheWholeCheckKeepingCorrectionsMadeBefore) {
  project.BannerText = "{\\rtf1\\ansi sunsett\\par}";
  TreeNode* top = host.Add(nullptr, kFolderNode, "", "teh", "");
  host.Add(top, kImageNode, "a.jpg", "", "quikc");
  host.Add(top, kImageNode, "b.jpg", "", "wrnog");
  answers.Press("btnChange", "the");
  answers.Press("btnCancel");

  spell.Check(true);

  EXPECT_EQ(answers.asked, Strings({"teh", "quikc"}));
  // The change made before the cancel is kept in top's stored caption.
  EXPECT_EQ(host.texts[top].first, "the");
  EXPECT_EQ(project.BannerText, "{\\rtf1\\ansi sunsett\\par}");
  EXPECT_TRUE(BoxTexts().empty());
}

// Check does nothing, neither a dialog run nor a box, with a null project or while the tree loads,
// whatever its argument.
TEST_F(SpellTest, NothingWithoutAProjectOrWhileTheTreeLoadsAndOneMessageWithoutADictionary) {
  Show(QStringLiteral("teh"), QString());
  host.project = nullptr;
  spell.Check(false);
  host.project = &project;
  host.loading = true;
  spell.Check(true);
  EXPECT_TRUE(runner.Runs().empty());
  EXPECT_TRUE(boxes.Boxes().empty());

  host.loading = false;
  // A dictionary path with nothing there: Check shows exactly one box naming the English
  // dictionary and never runs the dialog.
  SpellChecker missing(nullptr, home.Path("none/en_US"), home.Path("userdct.txt"));
  FMSpell withoutDictionary(host, missing, caption, annotation);
  withoutDictionary.Check(false);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_NE(boxes.Boxes()[0].text.find("No English dictionary"), std::string::npos);
  EXPECT_TRUE(runner.Runs().empty());
}

}  // namespace
}  // namespace glx
