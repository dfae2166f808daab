/*
 * Drives the properties dialog through the fixture's helpers. Open shows the dialog at a node,
 * ShowNode moves between sheets, and Click, Type, Spin and Pick act on widgets found by object
 * name. Sheets write their values into the dialog's ProjectCopy as nodes change. OnOK or btnOK
 * then copies the values to project, while reject leaves project as it was; Records snapshots
 * compare the two. Nested modal dialogs are answered in order by lambdas queued on runner, and
 * FakeChoosers feed file and colour choices. Free tests cover colour text parsing and spell window
 * placement.
 */
#include "dialogs/properties/PropertiesDialog.h"
#include "dialogs/properties/SheetBinder.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <map>

#include "FakeChoosers.h"
#include "PropertiesFixture.h"
#include "Screenshot.h"
#include "../SpellAnswers.h"
#include "controls/HtmlColorPicker.h"
#include "controls/RichEdit.h"
#include "model/settings/Config.h"
#include "model/system/files/UserFolders.h"
#include "dialogs/properties/PropertiesSheets.h"
#include "dialogs/properties/RadioGroup.h"
#include "model/project/properties/ProjectProperties.h"
#include "model/project/properties/Templates.h"
#include "model/richtext/RtToHtml.h"
#include "model/system/desktop/Help.h"

namespace glx {
namespace {

// Collects every record WritePropertyRecords emits, keyed by id, so two snapshots can be compared
// with ==. A repeated id keeps its last record.
std::map<int32_t, std::optional<std::string>> Records(const CProject& project) {
  std::map<int32_t, std::optional<std::string>> records;
  WritePropertyRecords(project, [&](int32_t id, const std::optional<std::string>& r) { records[id] = r; });
  return records;
}

class PropertiesDialogTest : public test::PropertiesFixture {
 protected:
  // As StyleRulesFollowTheListStyle shows, index 0 leads to the contact sheet, 1 to the left bar
  // and 2 to the slide show.
  void PickList(int index) { Pick("rbgTnList", index); }
  QWidget* Shown() { return Get<QStackedWidget>("pcProperties")->currentWidget(); }
};

TEST_F(PropertiesDialogTest, CancelAfterManyEditsLeavesTheProjectAsItWas) {
  const auto before = Records(project);
  Open();
  Type("ebxTargetFolder", "/elsewhere");
  Click("ckbRecurse");
  dialog->ShowNode(1);
  Type("ebxTagTitle", "Changed");
  dialog->ShowNode(7);
  Spin("ebxBorderL", 9);
  dialog->ShowNode(34);
  Click("ckbManualSorting");
  // Edits made on four sheets must all be undone. The node shown last, 34, is still remembered in
  // LastPropertiesNode for the next Open.
  dialog->reject();
  EXPECT_EQ(Records(project), before);
  EXPECT_EQ(dialog->result(), GDialog::kResultCancel);
  EXPECT_EQ(LastPropertiesNode, 34);
}

TEST_F(PropertiesDialogTest, OkMarksModifiedByTheRebuildDecision) {
  Open();
  dialog->OnOK();
  EXPECT_EQ(dialog->result(), GDialog::kResultOk);
  // With nothing changed, OK still marks the project modified, with the value 1.
  EXPECT_EQ(project.ModifiedFlags, 1);

  CProject before;
  before = project;
  struct Case {
    const char* what;
    void (*change)(CProject&);
    int8_t expected;
  };
  const Case cases[] = {
      {"nothing", [](CProject&) {}, 1},
      {"maximum width", [](CProject& p) { p.MaxImageWidth += 1; }, 3},
      {"maximum height", [](CProject& p) { p.MaxImageHeight += 1; }, 3},
      {"thumbnail shadow", [](CProject& p) { p.ThumbnailShadow = 4; }, 3},
      {"image shadow", [](CProject& p) { p.ImageShadow = 4; }, 3},
      {"source folder", [](CProject& p) { p.SourceFolder += "/x"; }, 3},
      {"source folder's case", [](CProject& p) { p.SourceFolder = QString::fromStdString(p.SourceFolder).toUpper().toStdString(); }, 3},
      {"style colour, no shadow", [](CProject& p) { p.ExhibitBackground.Colour ^= 0xFF; }, 1},
      // A converted original's transparent parts stand on the style colour.
      {"style colour behind converted originals",
       [](CProject& p) {
         p.LinkOriginalImage = p.IncludeNonJpegCopy = true;
         p.ExhibitBackground.Colour ^= 0xFF;
       },
       3},
      {"list style",
       [](CProject& p) {
         p.ThumbnailListStyle = p.MakesThumbnails() ? ThumbnailListKind::TextList : ThumbnailListKind::Thumbnails;
       },
       3},
      {"title", [](CProject& p) { p.PageTitle = "Other"; }, 1},
  };
  // Each case copies before, applies one change and asks ModifiedValueAfterOk. Changes to what
  // pictures are made from give 3: sizes, shadows, the source folder (even only its letter case)
  // and the list style. Others, such as the title, give 1. For example, MaxImageWidth + 1 gives 3.
  for (const Case& c : cases) {
    CProject after;
    after = before;
    c.change(after);
    EXPECT_EQ(ModifiedValueAfterOk(before, after), c.expected) << c.what;
  }
  // A transparent picture is laid onto the colour it stands on: the page's
  // where the style block takes its container's, else the block's own.
  for (const bool takesThePages : {true, false}) {
    CProject standing;
    standing = before;
    standing.ExhibitBackground.UseContainer = takesThePages;
    CProject recoloured;
    recoloured = standing;
    // XOR with 0xFF flips the low byte, so the colour surely differs from the one before.
    recoloured.PageBackground.Colour ^= 0xFF;
    // The page colour matters to pictures only when the block takes its container's background. So
    // 3 when UseContainer is true, and 1 otherwise.
    EXPECT_EQ(ModifiedValueAfterOk(standing, recoloured), takesThePages ? 3 : 1)
        << "page colour, the block taking the page's: " << takesThePages;
  }
  // A shadow is set so that the style image becomes part of the pictures. Without one, its change
  // would only mark 1, as the plain colour case does.
  before.ImageShadow = 3;
  CProject after;
  after = before;
  after.ExhibitBackground.SetImageFile("/bg/stone.jpg");
  EXPECT_EQ(ModifiedValueAfterOk(before, after), 3) << "style image with a shadow";
  // Names that differ only in letter case are two files.
  before = after;
  after.ExhibitBackground.SetImageFile("/bg/Stone.jpg");
  EXPECT_EQ(ModifiedValueAfterOk(before, after), 3) << "style image's case with a shadow";
  // Going back to the name before gives the same file, so only the plain modified value 1 remains.
  after.ExhibitBackground.SetImageFile("/bg/stone.jpg");
  EXPECT_EQ(ModifiedValueAfterOk(before, after), 1) << "the same style image";
}

TEST_F(PropertiesDialogTest, AFailedCheckShowsItsNodeAndFocusesItsField) {
  struct Case {
    int node;
    const char* box;
    const char* text;
    int expectedNode;
    const char* field;
  };
  const Case cases[] = {
      {1, "ebxTagTitle", "", 1, "ebxTagTitle"},
      {1, "ebxInitialPage", "", 1, "ebxInitialPage"},
      {0, "ebxSourceFolder", "/nonexistent/photos", 0, "ebxSourceFolder"},
      {0, "ebxTargetFolder", "", 0, "ebxTargetFolder"},
      {4, "ebxHostLink", "", 4, "ebxHostLink"},
      {4, "ebxHostLinkLabel", "", 4, "ebxHostLinkLabel"},
  };
  for (const Case& c : cases) {
    // The host link is switched on each round, so its two fields on node 4 are checked by OK.
    project.IncludeHostLink = true;
    project.HostLinkLabel = "Home";
    project.HostLinkUrl = "http://example.org/";
    const auto before = Records(project);
    Open(c.node);
    Type(c.box, c.text);
    // The dialog moves away from the failing node first, so the test proves that OK brings it
    // back.
    dialog->ShowNode(34);
    // A failed check keeps the dialog open. It shows the field's node, focuses the field and
    // writes nothing into project.
    dialog->OnOK();
    EXPECT_EQ(dialog->CurrentNodeId(), c.expectedNode) << c.field;
    EXPECT_EQ(dialog->focusWidget(), Get<QWidget>(c.field)) << c.field;
    EXPECT_TRUE(dialog->isVisible()) << c.field;
    EXPECT_EQ(Records(project), before) << c.field;
  }
  // The background check has no field in the cases above; its target is checked directly as node
  // 29.
  const ValidationTarget background = TargetOfValidation(ValidationResult::ExhibitBackground);
  EXPECT_EQ(background.Node, 29);
}

TEST_F(PropertiesDialogTest, StyleRulesFollowTheListStyle) {
  project.Recurse = true;
  Open(3);
  Click("btnNavTop");
  // The top bar was picked first. Index 1 then ticks the left bar and disables the top one.
  PickList(1);
  EXPECT_TRUE(Get<QAbstractButton>("btnNavLeft")->isChecked());
  EXPECT_FALSE(Get<QAbstractButton>("btnNavTop")->isEnabled());
  // The slide show list leaves only its own style enabled. It also disables the prolog caption and
  // unticks and disables ckbRecurse on node 0.
  PickList(2);
  EXPECT_TRUE(Get<QAbstractButton>("btnNavSlideShow")->isChecked());
  for (const char* other : {"btnNavLeft", "btnNavTop", "btnNavRight", "btnNavBottom", "btnContactSheet"})
    EXPECT_FALSE(Get<QAbstractButton>(other)->isEnabled()) << other;
  EXPECT_TRUE(Get<QAbstractButton>("btnNavSlideShow")->isEnabled());
  EXPECT_FALSE(Get<QWidget>("ebxPrologCaption")->isEnabled());
  dialog->ShowNode(0);
  EXPECT_FALSE(Get<QCheckBox>("ckbRecurse")->isChecked());
  EXPECT_FALSE(Get<QCheckBox>("ckbRecurse")->isEnabled());
  dialog->ShowNode(3);
  PickList(0);
  EXPECT_TRUE(Get<QAbstractButton>("btnContactSheet")->isChecked());
  PickList(2);
  // OK stores the slide show style and takes Recurse from the forced, unticked box.
  dialog->OnOK();
  EXPECT_EQ(project.ExhibitType, ExhibitKind::SlideShow);
  EXPECT_FALSE(project.Recurse);
}

TEST_F(PropertiesDialogTest, SelectedImagesEmptiesTheSourceAndSwitchingBackRestoresIt) {
  project.Recurse = true;
  Open();
  // Choosing selected images empties and disables the source box and unticks ckbRecurse.
  Click("rbtnSelectedImages");
  EXPECT_TRUE(Get<QLineEdit>("ebxSourceFolder")->text().isEmpty());
  EXPECT_FALSE(Get<QLineEdit>("ebxSourceFolder")->isEnabled());
  EXPECT_FALSE(Get<QCheckBox>("ckbRecurse")->isChecked());
  // Switching back at once restores the project's folder and the tick.
  Click("rbtnImageFolder");
  EXPECT_EQ(Get<QLineEdit>("ebxSourceFolder")->text().toStdString(), project.SourceFolder);
  EXPECT_TRUE(Get<QCheckBox>("ckbRecurse")->isChecked());
  Click("rbtnSelectedImages");
  dialog->ShowNode(1);
  dialog->ShowNode(0);
  // After a node change the switch back finds the box still empty, because the folder shown before
  // is not kept across nodes.
  Click("rbtnImageFolder");
  EXPECT_TRUE(Get<QLineEdit>("ebxSourceFolder")->text().isEmpty());
}

TEST_F(PropertiesDialogTest, ShownAndTakenValuesOfThePlainSheets) {
  project.SourceFolder.clear();
  project.ImageSource = ImageSourceKind::SelectedImages;
  project.PrologCaption.clear();
  project.ForceLowerCase = true;
  project.StartPage = "Start.htm";
  Open();
  // An empty prolog caption is shown as "Prolog".
  EXPECT_EQ(Get<QLineEdit>("ebxPrologCaption")->text(), "Prolog");
  EXPECT_EQ(Get<QLineEdit>("ebxTargetFolder")->text().toStdString(), project.ExhibitFolder);
  dialog->ShowNode(1);
  Type("ebxInitialPage", "My Page.htm");
  // Extension index 1 makes the next node change rewrite the typed start page as "My Page.html".
  Get<QComboBox>("cbxHtmlExt")->setCurrentIndex(1);
  dialog->ShowNode(0);
  EXPECT_EQ(Get<QLineEdit>("ebxInitialPage")->text(), "My Page.html");
  Type("ebxTargetFolder", QString::fromStdString(Folder("Exhibit-Ä")));
  dialog->ShowNode(34);
  Click("ckbManualSorting");
  Type("ebxPrologCaption", "");
  dialog->OnOK();
  ASSERT_EQ(dialog->result(), GDialog::kResultOk);
  // ForceLowerCase lowers the page name on OK, from "My Page.html" to "my page.html".
  EXPECT_EQ(project.StartPage, "my page.html");
  EXPECT_EQ(project.ExhibitFolder, home.Path("Exhibit-Ä"));
  EXPECT_FALSE(project.AutoSort);
  // Clearing the box stores an empty caption, although an empty caption is shown as "Prolog".
  EXPECT_EQ(project.PrologCaption, "");
}

TEST_F(PropertiesDialogTest, ChoicesWithoutAControlShowAndStoreTheFirst) {
  // Enum values outside the choices have no radio button. They show as the first button and OK
  // stores the first choice.
  project.ThumbnailListStyle = static_cast<ThumbnailListKind>(7);
  project.ExhibitType = static_cast<ExhibitKind>(9);
  project.HtmlExtension = PageExtension::Html;
  project.StartPage = "exhibit.html";
  Open(3);
  EXPECT_TRUE(Get<QAbstractButton>("btnNavLeft")->isChecked());
  EXPECT_EQ(Get<TRadioGroup>("rbgTnList")->ItemIndex(), 0);
  dialog->OnOK();
  ASSERT_EQ(dialog->result(), GDialog::kResultOk);
  EXPECT_EQ(project.ThumbnailListStyle, ThumbnailListKind::Thumbnails);
  EXPECT_EQ(project.ExhibitType, ExhibitKind::NavBarLeft);
  EXPECT_EQ(project.HtmlExtension, PageExtension::Html);
}

TEST_F(PropertiesDialogTest, BorderBlocksTravelWithTheirNodes) {
  project.FooterDiv.Margin.Left = 5;
  project.BannerDiv.Padding.Alignment = BlockAlign::Right;
  Open(7);
  Spin("ebxBorderT", 3);
  Spin("ebxPadB", 12);
  Get<TTHtmlColorPicker>("clrbxBorder")->SetColor(0x0080FF);
  Get<TRadioGroup>("rbgAlignment")->SetItemIndex(2);
  // Node 11 shows another block: it carries FooterDiv's left margin of 5 and none of the edits
  // made on node 7.
  dialog->ShowNode(11);
  EXPECT_EQ(Get<QSpinBox>("ebxMarginL")->value(), 5);
  EXPECT_EQ(Get<QSpinBox>("ebxBorderT")->value(), 0);
  dialog->ShowNode(7);
  // Coming back to node 7 shows its own edits again.
  EXPECT_EQ(Get<QSpinBox>("ebxBorderT")->value(), 3);
  dialog->OnOK();
  ASSERT_EQ(dialog->result(), GDialog::kResultOk);
  EXPECT_EQ(project.BannerDiv.Border.Top, 3);
  EXPECT_EQ(project.BannerDiv.Padding.Bottom, 12);
  EXPECT_EQ(project.BannerDiv.Border.Colour, 0x0080FFu);
  // Alignment index 2 is stored as Right into both the margin's and the padding's alignment.
  EXPECT_EQ(project.BannerDiv.Margin.Alignment, BlockAlign::Right);
  EXPECT_EQ(project.BannerDiv.Padding.Alignment, BlockAlign::Right);
  EXPECT_EQ(project.FooterDiv.Margin.Left, 5);
}

TEST_F(PropertiesDialogTest, AlignmentAndSheetRulesPerBorderNode) {
  struct Case {
    const char* what;
    void (*set)(CProject&);
    int node;
    bool sheet;
    bool alignment;
  };
  const Case cases[] = {
      {"banner", [](CProject&) {}, 7, true, true},
      {"links", [](CProject&) {}, 33, true, false},
      {"text area", [](CProject&) {}, 20, true, false},
      {"thumbnails, bar", [](CProject&) {}, 16, true, false},
      {"thumbnails, contact", [](CProject& p) { p.ExhibitType = ExhibitKind::ContactSheet; }, 16, true, true},
      {"image, floating", [](CProject& p) { p.ImageFloat = ImageFloatKind::Left; }, 21, true, false},
      {"image, not floating", [](CProject&) {}, 21, true, true},
      {"recursion off", [](CProject&) {}, 25, false, false},
      {"recursion on", [](CProject& p) { p.Recurse = true; }, 25, true, true},
  };
  for (const Case& c : cases) {
    // These three fields are reset every round, so the change of one case does not carry into the
    // next.
    project.ExhibitType = ExhibitKind::NavBarLeft;
    project.ImageFloat = ImageFloatKind::None;
    project.Recurse = false;
    c.set(project);
    Open(c.node);
    EXPECT_EQ(Get<QWidget>("gbxBorder")->isEnabled(), c.sheet) << c.what;
    EXPECT_EQ(Get<QWidget>("rbgAlignment")->isEnabled(), c.alignment) << c.what;
  }
}

TEST_F(PropertiesDialogTest, SavingATemplateClearsTheTickedItemsForTheSaveOnly) {
  project.IncludeHostLink = true;
  project.HostLinkLabel = "Home";
  project.HostLinkUrl = "http://example.org/";
  project.Description = "Trip";
  project.ExhibitBackground.SetImageFile("stone.jpg");
  Open();
  // The first queued answer closes the retain dialog with every box ticked, so each ticked item is
  // cleared for the save.
  runner.Queue([](QDialog& d) { d.close(); return d.result(); });  // retain: every box ticked
  CProject saved;
  // The second queued answer plays the template dialog. It captures ProjectCopy while the cleared
  // values are in it, then cancels.
  runner.Queue([&](QDialog& d) {
    saved = dialog->ProjectCopy;
    return int{GDialog::kResultCancel};
  });
  Click("btnTemplateSave");
  EXPECT_FALSE(saved.IncludeHostLink);
  EXPECT_EQ(saved.HostLinkLabel, "Back");
  EXPECT_EQ(saved.HostLinkUrl, "");
  EXPECT_EQ(saved.Description, "");
  EXPECT_EQ(saved.ExhibitBackground.GetImageFile(), "");
  EXPECT_NE(saved.SourceFolder, project.SourceFolder);
  // After the save, ProjectCopy has its own values back.
  EXPECT_EQ(dialog->ProjectCopy.HostLinkLabel, "Home");
  EXPECT_EQ(dialog->ProjectCopy.ExhibitBackground.GetImageFile(), "stone.jpg");
  EXPECT_EQ(dialog->ProjectCopy.SourceFolder, project.SourceFolder);
}

// Save, OK in the retain dialog, a new name and Enter: the template is
// written without a question and the properties dialog goes on with every
// change typed in it.
TEST_F(PropertiesDialogTest, ANewTemplateNameEnteredSavesItWithoutAQuestion) {
  project.PageTitle = "Trip title";
  Open(7);
  Type("ebxTargetFolder", "/typed/exhibit");
  // The retain dialog is accepted with its boxes as they stand.
  runner.Queue([](QDialog& retain) {
    retain.findChild<QAbstractButton*>(QStringLiteral("btnOk"))->click();
    return retain.result();
  });
  // The template list opens an inline editor on its current item. If no editor is found, the
  // dialog is rejected, and the load of "Trip" below fails the test.
  runner.Queue([](QDialog& templates) {
    auto* list = templates.findChild<QTreeWidget*>(QStringLiteral("lvTemplates"));
    auto* editor = qobject_cast<QLineEdit*>(list->indexWidget(list->currentIndex()));
    if (editor == nullptr) return int{QDialog::Rejected};
    QTest::keyClicks(editor, QStringLiteral("Trip"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    templates.findChild<QAbstractButton*>(QStringLiteral("btnOk"))->click();
    return templates.result();
  });
  Click("btnTemplateSave");
  CProject saved;
  // Loading from the templates folder proves that the file named "Trip" was written with the page
  // title.
  ASSERT_TRUE(LoadTemplate(saved, GetTemplatePath(PrepareTemplatesFolder(), "Trip")));
  EXPECT_EQ(saved.PageTitle, "Trip title");
  // No message box was raised and only the two queued dialogs ran, so no overwrite question was
  // asked.
  EXPECT_TRUE(host.Boxes().empty());
  EXPECT_EQ(runner.Runs().size(), 2u);
  EXPECT_TRUE(dialog->isActiveWindow());
  EXPECT_EQ(Get<QLineEdit>("ebxTargetFolder")->text(), "/typed/exhibit");
}

TEST_F(PropertiesDialogTest, LoadingATemplateKeepsTheChosenItemsAndRefillsTheSheets) {
  project.BannerDiv.Border.Left = 2;
  Open(7);
  Type("ebxTargetFolder", "/typed/exhibit");
  // This first queued answer plays the load dialog. It changes ProjectCopy as a loaded template
  // would and accepts.
  runner.Queue([&](QDialog&) {
    CProject& loaded = dialog->ProjectCopy;
    loaded.SourceFolder = "/template/photos";
    loaded.ExhibitFolder = "/template/exhibit";
    loaded.PageTitle = "From template";
    loaded.BannerDiv.Border.Left = 7;
    return int{GDialog::kResultOk};
  });
  // Closing the retain dialog keeps the folders. So the typed exhibit folder and the project's
  // source folder survive, while the title and border are refilled from the template.
  runner.Queue([](QDialog& d) { d.close(); return d.result(); });  // retain: the folders
  Click("btnTemplateLoad");
  EXPECT_EQ(dialog->ProjectCopy.ExhibitFolder, "/typed/exhibit");
  EXPECT_EQ(dialog->ProjectCopy.SourceFolder, project.SourceFolder);
  EXPECT_EQ(Get<QLineEdit>("ebxTagTitle")->text(), "From template");
  EXPECT_EQ(Get<QSpinBox>("ebxBorderL")->value(), 7);
}

TEST_F(PropertiesDialogTest, TheLastNodeAndTheTreeWidthComeBack) {
  Open(4);
  dialog->findChild<QSplitter*>("splitter")->setSizes({150, 700});
  // Both the node and the splitter's tree width are stored on reject, and reopening at
  // LastPropertiesNode restores them.
  dialog->reject();
  Open(LastPropertiesNode);
  EXPECT_EQ(dialog->CurrentNodeId(), 4);
  EXPECT_EQ(Get<QWidget>("tvProperties")->width(), 150);
}

// A placement and a tree width stored by an older, smaller dialog: the
// tree still shows every node text whole, the sheet takes the rest and no
// sheet is pressed below its least height.
TEST_F(PropertiesDialogTest, TheTreeFitsItsTextsAfterASmallStoredPlacement) {
  {
    // The braces end the config object's life before the dialog opens and reads the stored
    // placement and width of 81.
    CConfig config;
    config.SetWinPos(cfg::kPropertiesPos, TWinPos(10, 10, 560, 380));
    config.WriteDwordId(cfg::kPropertiesTreeWidth, 81);
  }
  Open();
  QApplication::processEvents();
  auto* tree = Get<QTreeWidget>("tvProperties");
  EXPECT_GE(tree->viewport()->width(), static_cast<const QAbstractItemView*>(tree)->sizeHintForColumn(0));
  EXPECT_FALSE(tree->horizontalScrollBar()->isVisible());
  const QFontMetrics metrics(tree->font());
  for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it) {
    int depth = 0;
    for (QTreeWidgetItem* up = (*it)->parent(); up != nullptr; up = up->parent()) ++depth;
    // A node is indented by its depth plus one step. For example, a child of a top-level item
    // needs two indentations plus its text's advance, and this must fit in the viewport.
    EXPECT_LE((depth + 1) * tree->indentation() + metrics.horizontalAdvance((*it)->text(0)),
              tree->viewport()->width())
        << (*it)->text(0).toStdString();
  }
  auto* splitter = dialog->findChild<QSplitter*>("splitter");
  // The tree, the handle and the sheets fill the splitter exactly, so the sheets take all the
  // width the tree leaves.
  EXPECT_EQ(tree->width() + splitter->handleWidth() + Get<QWidget>("pcProperties")->width(), splitter->width());
  auto* sheets = Get<QStackedWidget>("pcProperties");
  EXPECT_GE(sheets->width(), 423);
  for (int i = 0; i < sheets->count(); ++i)
    EXPECT_GE(sheets->height(), sheets->widget(i)->minimumSizeHint().height())
        << sheets->widget(i)->objectName().toStdString();
}

// Records each page asked for instead of opening it, so the test can check the order of topics.
class RecordingHelpViewer : public IHelpViewer {
 public:
  void ShowPage(WindowHandle, const std::string& page) override { pages.push_back(page); }
  std::vector<std::string> pages;
};

TEST_F(PropertiesDialogTest, HelpShowsTheSheetsTopic) {
  home.Write("help/index.txt", "39 source.htm\n37 border.htm\n47 linkfont.htm\n55 properties.htm\n");
  for (const char* page : {"source.htm", "border.htm", "linkfont.htm", "properties.htm"})
    home.Write(std::string("help/") + page, "");
  RecordingHelpViewer viewer;
  SetHelpViewer(&viewer);
  ASSERT_TRUE(InitHtmlHelp(home.Path("help/index.txt")));
  dialog = std::make_unique<TdlgProperties>();
  dialog->MainProject = &project;
  Click("btnHelp");  // before the first show no sheet is shown: the dialog's own topic
  dialog->show();
  Click("btnHelp");
  dialog->ShowNode(33);
  QTest::keyClick(Get<QWidget>("ebxBorderL"), Qt::Key_F1);
  dialog->ShowNode(32);  // the font sheet's node with a topic of its own
  Click("btnHelp");
  // Help is freed and the global viewer cleared before the checks, so a failed expectation leaves
  // no pointer to this local viewer.
  FreeHtmlHelp();
  SetHelpViewer(nullptr);
  // One page per request, in order: before show, after show, F1 on node 33, and the button on node
  // 32.
  EXPECT_EQ(viewer.pages, (std::vector<std::string>{home.Path("help/properties.htm"), home.Path("help/source.htm"),
                                                     home.Path("help/border.htm"),
                                                     home.Path("help/linkfont.htm")}));
}

TEST_F(PropertiesDialogTest, ScreenshotsOfEverySheet) {
  project.IncludeHostLink = true;
  project.HostLinkLabel = "Home";
  project.HostLinkUrl = "http://example.org/";
  project.ExhibitBackground.Colour = project.FooterBackground.Colour = 0xE0FFFF;
  project.BannerBackground.Colour = 0xFFF0E0;
  project.IncludeBanner = true;
  project.BannerText = "Summer in the mountains";
  project.BannerAutoWidth = true;
  project.FooterText = "Photographs by the family";
  Open();
  // A fixed size gives every screenshot the same layout.
  dialog->resize(939, 414);
  for (auto [node, name] : {std::pair{0, "source"}, {1, "page"}, {3, "style"}, {4, "host_link"},
                            {2, "hit_counter"}, {34, "miscellany"}, {7, "border"},
                            {22, "font"}, {30, "background"},
                            {14, "thumbnails"}, {18, "image"}, {23, "full_resolution"},
                            {24, "recursion_page"}, {19, "text_area"},
                            {15, "contact_sheet"}, {5, "banner"}, {6, "banner_layout"},
                            {9, "footer"}, {10, "footer_layout"}}) {
    dialog->ShowNode(node);
    test::SaveScreenshot(*dialog, QStringLiteral("properties_%1").arg(QString::fromLatin1(name)));
  }
  // The slide show sheets are enabled only under the slide show style, so it is chosen before
  // their two shots.
  dialog->ShowNode(3);
  PickList(2);
  Click("btnNavSlideShow");
  for (auto [node, name] : {std::pair{36, "slide_show"}, {37, "control_bar"}}) {
    dialog->ShowNode(node);
    test::SaveScreenshot(*dialog, QStringLiteral("properties_%1").arg(QString::fromLatin1(name)));
  }
}

// The colour fields' own edits share the background sheet's colour-text
// name; showing a background must not write into them.
TEST_F(PropertiesDialogTest, BackgroundColourTextStaysOutOfTheColourFields) {
  project.SlideMouseoverColour = 0x0000FF;
  Open();
  // The background sheet is shown first; its colour text must not reach the picker's edit of the
  // same name on node 37.
  dialog->ShowNode(30);
  dialog->ShowNode(37);
  const auto* mouseover = Get<TTHtmlColorPicker>("clrbxSsMouseoverColor");
  // The stored colour keeps red in its low byte, so 0x0000FF is shown as "#FF0000".
  EXPECT_EQ(mouseover->findChild<QLineEdit*>("ebxHtmlColor")->text(), "#FF0000");
}

// The colour of a sample picture's top-left pixel: its background.
QColor SampleCorner(QAbstractButton* picture) {
  // The pixmap is taken at the font sample's size, and its corner pixel is the background the
  // sample was painted on.
  return picture->icon().pixmap(QSize(kFontSampleWidth, kFontSampleHeight)).toImage().pixelColor(0, 0);
}

TEST_F(PropertiesDialogTest, FontNodesPaintTheirSlotsOnTheirBackgrounds) {
  project.IncludeBanner = true;
  project.BannerBackground.Colour = 0x0000FF;  // red
  project.FooterBackground.Colour = 0x00FF00;  // green
  project.ExhibitBackground.Colour = 0xFF0000; // blue
  project.BannerFont.SetFace("Serif");
  project.BannerFont.Size = "14pt";
  struct Case {
    int node;
    const char* picture;
    const char* label;
    QColor background;
    bool second;
  };
  const Case cases[] = {
      {8, "pFontSample_1", "lblFont_1", Qt::red, false},
      {12, "pFontSample_1", "lblFont_1", Qt::green, false},
      {2, "pHitFontSample", "lblHitFont", Qt::green, false},
      {17, "pFontSample_1", "lblFont_1", Qt::blue, false},
      {22, "pFontSample_2", "lblFont_2", Qt::blue, true},
      {26, "pFontSample_2", "lblFont_2", Qt::blue, true},
      {32, "pFontSample_1", "lblFont_1", Qt::blue, false},
  };
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.node);
    dialog->ShowNode(c.node);
    EXPECT_EQ(SampleCorner(Get<QAbstractButton>(c.picture)), c.background);
    // Only nodes 22 and 26 show the second font panel.
    EXPECT_EQ(Get<QWidget>("pnlFont_2")->isVisibleTo(dialog.get()), c.second);
  }
  dialog->ShowNode(8);
  EXPECT_EQ(Get<QLabel>("lblFont_1")->text(), "Serif 14 points");
  dialog->ShowNode(12);
  // No face is set on the footer's font, so the label begins with a space and "(Default Font)".
  EXPECT_EQ(Get<QLabel>("lblFont_1")->text(), " (Default Font) 10 points");
}

TEST_F(PropertiesDialogTest, FontButtonsEditThePanelsFontOnlyOnOk) {
  Open(26);
  std::string caption;
  runner.Queue([&caption](QDialog& d) {
    caption = d.windowTitle().toStdString();
    d.findChild<QCheckBox*>("ckbBold")->setChecked(true);
    d.findChild<QAbstractButton*>("btnOK")->click();
    return d.result();
  });
  // btnFont_2 opens the annotation font's dialog; the queued answer ticks bold and accepts.
  Click("btnFont_2");
  EXPECT_EQ(caption, "Image Annotation Font");
  runner.Queue([](QDialog& d) {
    d.findChild<QCheckBox*>("ckbItalic")->setChecked(true);
    d.findChild<QAbstractButton*>("btnCancel")->click();
    return d.result();
  });
  // The sample picture opens a font dialog too. Its cancel drops the italic tick.
  Click("pFontSample_1");
  EXPECT_EQ(runner.Runs().size(), 2u);
  Click("btnOK");
  // Only the accepted bold reaches the project, and only on OK.
  EXPECT_TRUE(project.FolderAnnotationFont.Bold);
  EXPECT_FALSE(project.FolderCaptionFont.Italic);
  EXPECT_FALSE(project.FolderCaptionFont.Bold);
}

TEST_F(PropertiesDialogTest, BannerFontPanelFollowsIncludeBanner) {
  project.IncludeBanner = false;
  Open(8);
  // With no banner, its font panel is disabled and the sample hidden.
  EXPECT_FALSE(Get<QWidget>("pnlFont_1")->isEnabled());
  EXPECT_FALSE(Get<QWidget>("pFontSample_1")->isVisibleTo(dialog.get()));
  // Node 22's font panel does not depend on the banner, so it is enabled again.
  dialog->ShowNode(22);
  EXPECT_TRUE(Get<QWidget>("pnlFont_1")->isEnabled());
  EXPECT_TRUE(Get<QWidget>("pFontSample_1")->isVisibleTo(dialog.get()));
}

TEST_F(PropertiesDialogTest, ImageSheetsTakeTheirValuesUnderTheirRules) {
  project.ThumbnailListStyle = ThumbnailListKind::TextList;
  project.ThumbnailCaption = ThumbnailCaptionKind::None;
  project.ExhibitType = ExhibitKind::SlideShow;
  project.SeparateImageWindow = true;
  project.LinkOriginalImage = true;
  Open(14);
  EXPECT_FALSE(Get<QWidget>("ebxTnSize")->isEnabled());
  EXPECT_FALSE(Get<QWidget>("rgpRestrain")->isEnabled());
  EXPECT_FALSE(Get<QWidget>("ebxTnLinkBorder")->isEnabled());
  EXPECT_TRUE(Get<QWidget>("ebxListColWidth")->isEnabled());
  EXPECT_FALSE(Get<QWidget>("rgpTnCaption")->isEnabled());
  Spin("ebxListColWidth", 340);
  dialog->ShowNode(18);
  // The slide show style shows SeparateImageWindow unticked, and OK stores false.
  EXPECT_FALSE(Get<QCheckBox>("ckbSeperateWin")->isChecked());
  Spin("ebxMaxWidth", 1024);
  Spin("ebxDropShadowSize", 7);
  dialog->ShowNode(23);
  EXPECT_FALSE(Get<QCheckBox>("ckbLinkFullRes")->isEnabled());
  EXPECT_FALSE(Get<QWidget>("ebxLinkFrCaption")->isEnabled());
  Type("ebxLinkFrCaption", "Original");
  Click("btnOK");
  EXPECT_EQ(project.ListColumnWidth, 340);
  // A caption of None is stored as FileName, and LinkOriginalImage is stored false under these
  // rules.
  EXPECT_EQ(project.ThumbnailCaption, ThumbnailCaptionKind::FileName);
  EXPECT_EQ(project.MaxImageWidth, 1024);
  EXPECT_EQ(project.ImageShadow, 7);
  EXPECT_FALSE(project.SeparateImageWindow);
  EXPECT_FALSE(project.LinkOriginalImage);
  // The caption typed into the disabled box is still taken.
  EXPECT_EQ(project.OriginalLinkCaption, "Original");
}

TEST_F(PropertiesDialogTest, RecursionPageFollowsRecurseAndSimpleList) {
  project.Recurse = false;
  project.FolderPageCaption = FolderCaptionKind::None;
  Open(24);
  EXPECT_FALSE(Get<QWidget>("gbxFolderPage")->isEnabled());
  dialog->ShowNode(0);
  Click("ckbRecurse");
  dialog->ShowNode(24);
  EXPECT_TRUE(Get<QWidget>("gbxFolderPage")->isEnabled());
  // A stored caption of None is shown as index 2.
  EXPECT_EQ(Get<TRadioGroup>("rbgRecurseCaption")->ItemIndex(), 2);
  Click("ckbFpSimpleList");
  EXPECT_FALSE(Get<QWidget>("ckbFpThumbnails")->isEnabled());
  EXPECT_FALSE(Get<QWidget>("ebxRecursionTextHeight")->isEnabled());
  // Simple list disables the thumbnail options and moves the caption to index 0, which OK stores
  // as FolderName.
  EXPECT_EQ(Get<TRadioGroup>("rbgRecurseCaption")->ItemIndex(), 0);
  Spin("ebxRecursionTextWidth", -40);
  Spin("ebxRecPrologTxtHeight", 120);
  Click("btnOK");
  EXPECT_TRUE(project.FolderPageSimpleList);
  EXPECT_EQ(project.FolderPageCaption, FolderCaptionKind::FolderName);
  // Negative widths are accepted and stored as typed.
  EXPECT_EQ(project.FolderPageCellWidth, -40);
  EXPECT_EQ(project.FolderPagePrologHeight, 120);
}

TEST_F(PropertiesDialogTest, TextAreaEditsTheRecordOfThePlacementTakenLast) {
  project.ImagePosition = Placement::Left;
  project.SideTextArea = {300, 80, true, true};
  project.VerticalTextArea = {50, 60, true, true};
  project.FloatTextArea = {10, 20, true, true};
  Open(19);
  // With the picture on the left, the side record shows its width of 300 and auto width is
  // disabled.
  EXPECT_EQ(Get<QSpinBox>("ebxTextWidth")->value(), 300);
  EXPECT_TRUE(Get<QCheckBox>("ckbAutoTextHeight")->isChecked());
  EXPECT_FALSE(Get<QCheckBox>("ckbAutoTextWidth")->isEnabled());
  EXPECT_FALSE(Get<QWidget>("ebxTextHeight")->isEnabled());
  Click("btnFloatImgL");
  EXPECT_FALSE(Get<QCheckBox>("ckbAutoTextHeight")->isEnabled());
  EXPECT_FALSE(Get<QCheckBox>("ckbAutoTextHeight")->isChecked());
  Click("btnImagePosT");
  // A new placement keeps the values on screen rather than loading that placement's record.
  EXPECT_EQ(Get<QSpinBox>("ebxTextWidth")->value(), 300);  // shown, not reloaded
  EXPECT_TRUE(Get<QCheckBox>("ckbAutoTextWidth")->isEnabled());
  Spin("ebxTextWidth", 444);
  Click("btnOK");
  EXPECT_EQ(project.ImagePosition, Placement::Above);
  EXPECT_EQ(project.ImageFloat, ImageFloatKind::None);
  // Only the record of the placement taken last, Above, gets the shown width of 444. The float
  // record is untouched, and the side record keeps its sizes while one flag changes.
  EXPECT_EQ(project.VerticalTextArea, (t_TextArea{444, 80, false, false}));
  EXPECT_EQ(project.SideTextArea, (t_TextArea{300, 80, false, true}));
  EXPECT_EQ(project.FloatTextArea, (t_TextArea{10, 20, true, true}));
}

TEST_F(PropertiesDialogTest, ContactSheetPrologOnTheRightAndItsPageCount) {
  project.ExhibitType = ExhibitKind::ContactSheet;
  project.ThumbnailListStyle = ThumbnailListKind::TextList;
  project.MaxThumbnailsPerPage = 12;
  project.ContactPrologPosition = Placement::Right;
  project.ContactPrologAutoWidth = true;
  project.ContactPrologAutoHeight = true;
  Open(15);
  // A text list shows 0 thumbnails per page with the box disabled, and OK stores that 0.
  EXPECT_EQ(Get<QSpinBox>("ebxMaxTnPerPage")->value(), 0);
  EXPECT_FALSE(Get<QWidget>("ebxMaxTnPerPage")->isEnabled());
  // With the prolog on the right, auto width is unticked and disabled, so the width box is used.
  EXPECT_FALSE(Get<QCheckBox>("ckbConPrologAutoWidth")->isEnabled());
  EXPECT_FALSE(Get<QCheckBox>("ckbConPrologAutoWidth")->isChecked());
  EXPECT_TRUE(Get<QWidget>("ebxConPrologWidth")->isEnabled());
  EXPECT_TRUE(Get<QCheckBox>("ckbConPrologAutoHeight")->isEnabled());
  EXPECT_FALSE(Get<QWidget>("ebxConPrologHeight")->isEnabled());
  Click("btnConPrologB");
  Spin("ebxConPrologWidth", -20);
  Click("btnOK");
  EXPECT_EQ(project.ContactPrologPosition, Placement::Below);
  EXPECT_EQ(project.ContactPrologWidth, -20);
  // Moving the prolog below stores the width typed and takes auto height from the box.
  EXPECT_FALSE(project.ContactPrologAutoHeight);
  EXPECT_EQ(project.MaxThumbnailsPerPage, 0);
}

TEST_F(PropertiesDialogTest, OtherStylesDisableTheContactSheet) {
  project.ExhibitType = ExhibitKind::NavBarTop;
  Open(15);
  EXPECT_FALSE(Get<QWidget>("gbxContactSheet")->isEnabled());
  EXPECT_FALSE(Get<QWidget>("gbxConPrologText")->isEnabled());
}

TEST_F(PropertiesDialogTest, SlideShowSheetsOfANewProject) {
  CProject fresh;
  fresh.SetDefaults();
  fresh.SourceFolder = project.SourceFolder;
  fresh.ExhibitFolder = project.ExhibitFolder;
  fresh.ExhibitType = ExhibitKind::SlideShow;
  fresh.SlideCrossBrowserBlend = false;
  project = fresh;
  Open(36);
  auto* styles = Get<QComboBox>("cbxSsTransitionStyle");
  // A new project offers 41 transition styles and starts at "Box In". Its durations show as 2 and
  // 4.
  EXPECT_EQ(styles->count(), 41);
  EXPECT_EQ(styles->currentText(), "Box In");
  EXPECT_EQ(styles->itemText(40), "IE - Zigzag");
  EXPECT_EQ(Get<QSpinBox>("ebxSsTransSecs")->value(), 2);
  EXPECT_EQ(Get<QSpinBox>("ebxSsDurSecs")->value(), 4);
  EXPECT_TRUE(Get<QCheckBox>("ckbSsAutoPlay")->isChecked());
  EXPECT_FALSE(Get<QCheckBox>("ckbSsAutoPlay")->isEnabled());  // no audio file, the tick kept
  Click("ckbSsXBrowserBlend");
  // Cross-browser blend disables the transition styles, and unticking it enables them again.
  EXPECT_FALSE(styles->isEnabled());
  Click("ckbSsXBrowserBlend");
  EXPECT_TRUE(styles->isEnabled());
  styles->setCurrentIndex(27);
  dialog->ShowNode(37);
  EXPECT_TRUE(Get<QAbstractButton>("btnSsCtrlT")->isChecked());
  EXPECT_TRUE(Get<QCheckBox>("ckbSsCtrlBarCentered")->isChecked());
  Get<TRadioGroup>("rbgSsNavStyle")->Buttons()->button(2)->click();
  // Navigation style 2 switches the font label to webdings, and the font dialog opens on that
  // face.
  EXPECT_TRUE(Get<QLabel>("lblSsNavFont")->text().startsWith("webdings"));
  std::string face;
  runner.Queue([&face](QDialog& d) {
    face = d.findChild<QComboBox*>("cboTypeface")->currentText().toStdString();
    d.findChild<QAbstractButton*>("btnOK")->click();
    return d.result();
  });
  Click("btnSsFont");
  EXPECT_EQ(face, "webdings");
  Click("btnSsCtrlR");
  Click("btnOK");
  // Combo index 27 is stored as is.
  EXPECT_EQ(project.SlideTransition, 27);
  EXPECT_EQ(project.SlideControlStyle, SlideControlLabels::Webdings);
  EXPECT_EQ(project.SlideControlPosition, SlideControlPlace::Right);
  EXPECT_EQ(project.SlideShowFont.Face, "webdings");
}

TEST_F(PropertiesDialogTest, OtherStylesDisableTheSlideShowSheets) {
  project.ExhibitType = ExhibitKind::NavBarLeft;
  Open(36);
  EXPECT_FALSE(Get<QWidget>("gbSlideShow")->isEnabled());
  dialog->ShowNode(37);
  EXPECT_FALSE(Get<QWidget>("gbxSsNav")->isEnabled());
  EXPECT_FALSE(Get<QWidget>("pSsFontSample")->isVisibleTo(dialog.get()));
}

TEST(HtmlColourText, SixDigitsWithOrWithoutHashGiveTheColour) {
  const std::pair<const char*, std::optional<uint32_t>> cases[] = {
      {"#FF8000", 0x0080FF}, {"FF8000", 0x0080FF}, {"#ff8000", 0x0080FF}, {"#0000FF", 0xFF0000},
      {"#FF8", std::nullopt}, {"FF80", std::nullopt}, {"#GG0000", std::nullopt}, {"", std::nullopt},
      {"#FF80000", std::nullopt},
  };
  // Six hex digits, with or without "#" and in either case, give the colour with red in its low
  // byte. For example, "#FF8000" gives 0x0080FF. Other lengths or non-hex digits give nullopt.
  for (auto [text, colour] : cases) EXPECT_EQ(ColourOfHtmlText(text), colour) << text;
  // The reverse writes lower case with a leading "#".
  EXPECT_EQ(HtmlTextOfColour(0x0080FF), "#ff8000");
}

// The sample and its colour label follow a colour text as soon as it is
// whole; a text too short leaves the colour, and Enter shows it again.
TEST_F(PropertiesDialogTest, TheBackgroundSampleFollowsTheTypedColourText) {
  project.PageBackground.Colour = 0xFFFFFF;
  Open(28);
  auto* html = Get<QLineEdit>("ebxHtmlColor");
  auto typeColour = [html](const char* text) {
    // Ctrl+A selects the whole text so the typed text replaces it.
    QTest::keyClick(html, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(html, QString::fromLatin1(text));
  };
  auto sampleColour = [this] {
    const auto* sample = Get<QAbstractButton>("pBackgrounSample");
    const QImage picture = sample->icon().pixmap(sample->iconSize()).toImage();
    // The centre pixel is read, away from any frame drawn round the sample.
    return picture.pixelColor(picture.rect().center());
  };
  const struct {
    const char* typed;
    QColor shown;
    const char* label;
    const char* boxAfterEnter;
  } cases[] = {
      {"#336699", QColor(0x33, 0x66, 0x99), "R:51, G:102, B:153", "#336699"},
      {"#12", QColor(0x33, 0x66, 0x99), "R:51, G:102, B:153", "#336699"},
      {"abcdef", QColor(0xAB, 0xCD, 0xEF), "R:171, G:205, B:239", "#abcdef"},
      {"12345", QColor(0xAB, 0xCD, 0xEF), "R:171, G:205, B:239", "#abcdef"},
  };
  for (const auto& c : cases) {
    typeColour(c.typed);
    EXPECT_EQ(sampleColour(), c.shown) << c.typed;
    EXPECT_EQ(Get<QLabel>("lblBkColor")->text(), c.label) << c.typed;
    QTest::keyClick(html, Qt::Key_Return);
    EXPECT_EQ(html->text(), c.boxAfterEnter) << c.typed;
    EXPECT_EQ(sampleColour(), c.shown) << c.typed;
  }
  Click("btnOK");
  // "abcdef" is stored as 0xEFCDAB, red in the low byte.
  EXPECT_EQ(project.PageBackground.Colour, 0xEFCDABu);
}

TEST_F(PropertiesDialogTest, BackgroundNodesEditTheirOwnBackgroundWithTheirRules) {
  const std::string picture = home.Path("orange.PNG");
  QImage solid(8, 8, QImage::Format_RGB32);
  solid.fill(QColor(0xFF, 0x80, 0x00));
  ASSERT_TRUE(solid.save(QString::fromStdString(picture), "PNG"));
  project.BannerBackground.Fixed = true;
  project.PageBackground.UseContainer = true;
  project.FooterBackground.Colour = 0x123456;
  Open(30);
  // The banner's Fixed flag shows unticked and disabled here, and OK stores it false.
  EXPECT_FALSE(Get<QCheckBox>("ckbBackgroundFixed")->isChecked());
  EXPECT_FALSE(Get<QCheckBox>("ckbBackgroundFixed")->isEnabled());
  EXPECT_FALSE(Get<QWidget>("rbgBgPos")->isEnabled());
  Type("ebxBkImage", QString::fromStdString(picture));
  // "#FF8" is too short, so the banner colour is not taken from it.
  Type("ebxHtmlColor", "#FF8");  // too short: the colour stays
  dialog->ShowNode(28);
  // Node 28 shows the page background with its container box unticked and disabled; OK stores
  // UseContainer false.
  EXPECT_FALSE(Get<QCheckBox>("ckbContainerBg")->isChecked());
  EXPECT_FALSE(Get<QCheckBox>("ckbContainerBg")->isEnabled());
  Type("ebxHtmlColor", "00FF00");
  dialog->ShowNode(31);
  // Node 31's footer colour 0x123456 shows as "#563412".
  EXPECT_EQ(Get<QLineEdit>("ebxHtmlColor")->text(), "#563412");
  Type("ebxBkImage", QString::fromStdString(home.Path("missing.gif")));
  // Emitting editingFinished makes the sheet take the missing file as it would after a real edit.
  Get<QLineEdit>("ebxBkImage")->editingFinished();
  dialog->ShowNode(30);
  EXPECT_TRUE(Get<QWidget>("rbgBgPos")->isEnabled());
  EXPECT_FALSE(Get<QWidget>("lblBkColor")->isEnabled());  // the tiled picture covers the colour
  Get<TRadioGroup>("rbgBgPos")->Buttons()->button(1)->click();
  // Picking position 1 no longer covers the colour, so its label is enabled again.
  EXPECT_TRUE(Get<QWidget>("lblBkColor")->isEnabled());
  Click("btnOK");
  EXPECT_EQ(project.BannerBackground.GetImageFile(), picture);
  // ImageColour is the orange picture's colour, stored with red in the low byte.
  EXPECT_EQ(project.BannerBackground.ImageColour, 0x0080FFu);
  EXPECT_EQ(project.BannerBackground.ImagePosition, BackgroundPlacement::Centred);
  EXPECT_FALSE(project.BannerBackground.Fixed);
  EXPECT_EQ(project.BannerBackground.Colour, 0u);
  EXPECT_EQ(project.PageBackground.Colour, 0x00FF00u);
  EXPECT_FALSE(project.PageBackground.UseContainer);
  EXPECT_EQ(project.FooterBackground.ImageColour, 0u);  // an unreadable image
}

// The banner's and the footer's sheets, their project properties and the
// font node that follows their switch.
struct PageTextCase {
  const PageTextNames& names;
  int textNode;
  int layoutNode;
  int fontNode;
  bool CProject::*include;
  std::string CProject::*text;
  BlockAlign CProject::*align;
  int32_t CProject::*width;
  bool CProject::*autoWidth;
  int32_t CProject::*height;
  bool CProject::*autoHeight;
};
// The first entry uses banner nodes 5, 6 and 8, and the second footer nodes 9, 10 and 12. Each
// field is a member pointer into CProject, so one loop serves both.
const PageTextCase kPageTexts[] = {
    {kBannerNames, 5, 6, 8, &CProject::IncludeBanner, &CProject::BannerText, &CProject::BannerAlign,
     &CProject::BannerWidth, &CProject::BannerAutoWidth, &CProject::BannerHeight, &CProject::BannerAutoHeight},
    {kFooterNames, 9, 10, 12, &CProject::IncludeFooter, &CProject::FooterText, &CProject::FooterAlign,
     &CProject::FooterWidth, &CProject::FooterAutoWidth, &CProject::FooterHeight, &CProject::FooterAutoHeight},
};

TEST_F(PropertiesDialogTest, BannerAndFooterSheetsFollowTheirSwitchAndTakeTheirValues) {
  for (const PageTextCase& c : kPageTexts) {
    const PageTextNames& n = c.names;
    SCOPED_TRACE(n.Sheet);
    // The switch starts off, so the editor, its bold button, alignment, auto height and font panel
    // all start disabled.
    project.*c.include = false;
    project.*c.text = "Old text";
    project.*c.width = 300;
    project.*c.autoWidth = true;
    project.*c.autoHeight = false;
    Open(c.textNode);
    auto* editor = Get<YwRichEdit>(n.Editor);
    auto* bold = Get<QWidget>(n.Bar)->findChild<QWidget*>("ftbBold");
    EXPECT_EQ(editor->toPlainText(), "Old text");
    EXPECT_FALSE(editor->isEnabled());
    EXPECT_FALSE(bold->isEnabled());
    dialog->ShowNode(c.layoutNode);
    EXPECT_FALSE(Get<QWidget>(n.Align)->isEnabled());
    EXPECT_FALSE(Get<QWidget>(n.AutoHeight)->isEnabled());
    dialog->ShowNode(c.fontNode);
    EXPECT_FALSE(Get<QWidget>("pnlFont_1")->isEnabled());

    dialog->ShowNode(c.textNode);
    Click(n.Include);
    EXPECT_TRUE(editor->isEnabled());
    EXPECT_TRUE(bold->isEnabled());
    editor->setPlainText("New text");
    dialog->ShowNode(c.layoutNode);
    EXPECT_TRUE(Get<QWidget>(n.Align)->isEnabled());
    // Auto width disables the width box but keeps its 300, which OK stores unchanged.
    EXPECT_FALSE(Get<QWidget>(n.Width)->isEnabled());  // auto width: disabled, value kept
    EXPECT_FALSE(Get<QWidget>(n.WidthLabel)->isEnabled());
    EXPECT_EQ(Get<QSpinBox>(n.Width)->value(), 300);
    EXPECT_TRUE(Get<QWidget>(n.Height)->isEnabled());
    Spin(n.Height, 2000);
    // The height box holds at most 1000, so 2000 is kept as 1000 and stored.
    EXPECT_EQ(Get<QSpinBox>(n.Height)->value(), 1000);
    Pick(n.Align, 1);
    Click(n.AutoHeight);
    EXPECT_FALSE(Get<QWidget>(n.Height)->isEnabled());
    Click("btnOK");
    ASSERT_EQ(dialog->result(), GDialog::kResultOk);
    EXPECT_TRUE(project.*c.include);
    EXPECT_NE((project.*c.text).find("New text"), std::string::npos);
    EXPECT_EQ(project.*c.align, BlockAlign::Centre);
    EXPECT_EQ(project.*c.width, 300);
    EXPECT_EQ(project.*c.height, 1000);
    EXPECT_TRUE(project.*c.autoHeight);
  }
}

// Each editor types in its own text's font, though both kinds were applied
// one after the other.
TEST_F(PropertiesDialogTest, EditorsTypeInTheirTextsFont) {
  project.IncludeBanner = project.IncludeFooter = true;
  project.BannerFont.Bold = true;
  project.FooterFont.Italic = true;
  Open(5);
  const QTextCharFormat& banner = Get<YwRichEdit>("rteTitle")->DefaultFormat();
  // Bold belongs only to the banner and italic only to the footer, so neither editor takes the
  // other's format.
  EXPECT_GE(banner.fontWeight(), QFont::Bold);
  EXPECT_FALSE(banner.fontItalic());
  dialog->ShowNode(9);
  const QTextCharFormat& footer = Get<YwRichEdit>("rteFooter")->DefaultFormat();
  EXPECT_TRUE(footer.fontItalic());
  EXPECT_LT(footer.fontWeight(), QFont::Bold);
}

// A template's empty banner or footer empties its editor, so the text shown
// before is not stored again by the next node change.
TEST_F(PropertiesDialogTest, AnEmptyTemplateTextClearsTheEditor) {
  const struct {
    const char* editor;
    std::string CProject::*text;
  } cases[] = {{"rteTitle", &CProject::BannerText}, {"rteFooter", &CProject::FooterText}};
  for (const auto& c : cases) {
    project.*c.text = "{\\rtf1\\ansi Old text\\par}";
    Open(5);
    ASSERT_EQ(Get<YwRichEdit>(c.editor)->toPlainText(), "Old text") << c.editor;
    // The queued load answer empties the template's text. The retain dialog then keeps only the
    // folders.
    runner.Queue([&](QDialog&) {
      (dialog->ProjectCopy.*c.text).clear();
      return int{GDialog::kResultOk};
    });
    runner.Queue([](QDialog& d) { d.close(); return d.result(); });  // retain: the folders only
    Click("btnTemplateLoad");
    EXPECT_EQ(Get<YwRichEdit>(c.editor)->toPlainText(), "") << c.editor;
    dialog->ShowNode(34);
    // After the node change the stored text is still empty, because the editor emptied by the load
    // did not write the old text back.
    EXPECT_EQ(RtToHtml().GetPlainText(dialog->ProjectCopy.*c.text), "") << c.editor;
    dialog->reject();
  }
}

TEST_F(PropertiesDialogTest, WordWrapOfEachEditorComesBack) {
  Open(9);
  auto* footer = Get<YwRichEdit>("rteFooter");
  // Emitting the signal opens the editor's context menu as a right click would.
  footer->customContextMenuRequested(QPoint(4, 4));
  auto* menu = dialog->findChild<QMenu*>();
  ASSERT_NE(menu, nullptr);
  QAction* wrap = menu->findChild<QAction*>("pufWordWrap");
  ASSERT_NE(wrap, nullptr);
  EXPECT_FALSE(wrap->isChecked());
  wrap->trigger();
  menu->close();
  EXPECT_NE(footer->lineWrapMode(), QTextEdit::NoWrap);
  dialog->reject();
  Open(9);
  EXPECT_NE(Get<YwRichEdit>("rteFooter")->lineWrapMode(), QTextEdit::NoWrap);
  // Word wrap is remembered per editor: the footer's comes back on, and the title's stays off.
  EXPECT_EQ(Get<YwRichEdit>("rteTitle")->lineWrapMode(), QTextEdit::NoWrap);
}

TEST_F(PropertiesDialogTest, SpellCheckChecksTheEditorOfTheSheetShown) {
  project.IncludeBanner = project.IncludeFooter = true;
  project.BannerText = "Helo banner";
  project.FooterText = "Wrold footer";
  test::SpellAnswers answers(runner);
  Open(5);
  QPoint placed;
  QPoint expected;
  // The first spell window is answered here. It records where it was placed, then cancels.
  runner.Queue([&](QDialog& window) {
    window.show();  // places itself, then beside the editor
    placed = window.pos();
    const auto* editor = Get<YwRichEdit>("rteTitle");
    expected = SpellWindowPosition(dialog->frameGeometry(), window.frameGeometry().size(),
                                   QRect(editor->mapToGlobal(QPoint(0, 0)), editor->size()),
                                   editor->screen()->geometry().size());
    window.hide();
    return int{GDialog::kResultCancel};
  });
  QTest::keyClick(Get<QWidget>("rteTitle"), Qt::Key_F7);
  EXPECT_EQ(placed, expected);
  // A cancelled check raises no completion message.
  EXPECT_TRUE(host.Boxes().empty());  // cancelled: no completion message
  answers.Press("btnChange", "Hello");
  QTest::keyClick(Get<QWidget>("rteTitle"), Qt::Key_F7);
  // The queued "Change" answer replaces "Helo" in the banner editor.
  EXPECT_EQ(Get<YwRichEdit>("rteTitle")->toPlainText(), "Hello banner");
  dialog->ShowNode(9);
  answers.Press("btnIgnore");
  Get<QWidget>("tbFooter")->findChild<QAbstractButton*>("ftbSpellCheck")->click();
  dialog->ShowNode(6);
  // The footer check was started from its toolbar button. F7 on node 6, a sheet without an editor,
  // adds no word.
  QTest::keyClick(dialog.get(), Qt::Key_F7);
  EXPECT_EQ(answers.asked, (std::vector<std::string>{"Helo", "Wrold"}));
  // Two completion messages were raised, one for each check that ran to the end.
  ASSERT_EQ(host.Boxes().size(), 2u);
  EXPECT_EQ(host.Boxes()[0].text, "Spelling check completed.");
}

TEST(SpellWindowPosition, BesideTheEditorAndOnTheScreen) {
  const QSize screen(1280, 1024);
  const QSize window(400, 300);
  struct Case {
    const char* what;
    QRect dialog;
    QRect editor;
    QPoint expected;
  };
  const Case cases[] = {
      {"centred above the editor", {200, 100, 800, 600}, {400, 500, 300, 100}, {400, 196}},
      {"dialog at the left edge", {-300, 100, 500, 600}, {100, 500, 300, 100}, {0, 196}},
      {"dialog at the right edge", {1100, 100, 600, 600}, {1200, 500, 50, 100}, {880, 196}},
      {"editor at the screen's top", {200, 0, 800, 600}, {400, 40, 300, 100}, {400, 147}},
      {"no room below either", {200, 0, 800, 1000}, {400, 100, 300, 800}, {400, 724}},
  };
  // With the editor's top at 500, y 196 puts the window's bottom 4 above it. The window lines up
  // with the editor's left edge. At the left edge x is clamped to 0, and at the right edge to 1280
  // - 400 = 880. With the editor at 40 there is no room above, so the window goes to 147, below
  // the editor's bottom at 140. With no room either side, it goes to 1024 - 300 = 724.
  for (const Case& c : cases) EXPECT_EQ(SpellWindowPosition(c.dialog, window, c.editor, screen), c.expected) << c.what;
}

bool AnyFilterMatches(const QString& filter, const QString& file) {
  // Takes the text after the last "(" without its closing ")", for example "*.jpg *.png".
  // fromWildcard matches without case by default, so "STONE.JPG" matches "*.jpg".
  const QString patterns = filter.section('(', -1).chopped(1);
  for (const QString& pattern : patterns.split(' ', Qt::SkipEmptyParts))
    if (QRegularExpression::fromWildcard(pattern).match(file).hasMatch()) return true;
  return false;
}

TEST_F(PropertiesDialogTest, BackgroundAndAudioChoosersFollowTheirStartAndFilterRules) {
  test::FakeChoosers choosers;
  const std::string picture = home.Path("STONE.JPG");
  QImage solid(4, 4, QImage::Format_RGB32);
  solid.fill(Qt::gray);
  ASSERT_TRUE(solid.save(QString::fromStdString(picture), "JPG"));
  project.ExhibitType = ExhibitKind::SlideShow;
  project.ThumbnailListStyle = ThumbnailListKind::SlideShow;
  Open(29);
  Click("btnBkImage");  // cancelled: nothing changes
  // A cancelled chooser is still recorded as a request, with its start folder and filters.
  ASSERT_EQ(choosers.file_requests.size(), 1u);
  // No folder from the caller: the user's documents.
  EXPECT_EQ(choosers.file_requests[0].start.toStdString(), GetMyDocumentsFolder());
  const QStringList filters = choosers.file_requests[0].filters;
  ASSERT_EQ(filters.size(), 6);
  EXPECT_TRUE(AnyFilterMatches(filters[0], "STONE.JPG"));
  EXPECT_TRUE(AnyFilterMatches(filters[2], "sky.Gif"));
  EXPECT_FALSE(AnyFilterMatches(filters[3], "sky.gif"));
  EXPECT_EQ(choosers.file_requests[0].filter, 0);
  EXPECT_TRUE(Get<QLineEdit>("ebxBkImage")->text().isEmpty());

  dialog->BackgroundImagesFolder = home.Path("backgrounds");
  dialog->BackgroundSoundsFolder = home.Path("sounds");
  choosers.files.push_back(QStringList{QString::fromStdString(picture)});
  choosers.chosen_filter = 1;
  Click("btnBkImage");
  EXPECT_EQ(choosers.file_requests[1].start.toStdString(), home.Path("backgrounds"));
  EXPECT_EQ(dialog->ProjectCopy.ExhibitBackground.GetImageFile(), picture);
  EXPECT_TRUE(Get<QWidget>("rbgBgPos")->isEnabled());
  // The chooser's filter index 1 is stored as 2, and the next request opens on filter 1 again.
  // Audio follows the same rule: 2 is stored as 3.
  EXPECT_EQ(BkImageFilterIndex, 2);
  Click("btnBkImage");
  // Once an image is chosen, the next request starts at that file.
  EXPECT_EQ(choosers.file_requests[2].start.toStdString(), picture);
  EXPECT_EQ(choosers.file_requests[2].filter, 1);

  choosers.colours.push_back(QColor(0x11, 0x22, 0x33));
  Click("btnBkColor");
  EXPECT_EQ(Get<QLineEdit>("ebxHtmlColor")->text(), "#112233");
  EXPECT_EQ(Get<QLabel>("lblBkColor")->text(), "R:17, G:34, B:51");
  EXPECT_EQ(dialog->ProjectCopy.ExhibitBackground.Colour, 0x332211u);
  Click("pBackgrounSample");  // cancelled
  // The sample click offers the current colour; cancelling leaves the stored colour as it was.
  EXPECT_EQ(choosers.colour_requests.back(), QColor(0x11, 0x22, 0x33));
  EXPECT_EQ(dialog->ProjectCopy.ExhibitBackground.Colour, 0x332211u);

  dialog->ShowNode(36);
  EXPECT_FALSE(Get<QWidget>("ckbSsAutoPlay")->isEnabled());
  const QString song = QString::fromStdString(home.Path("sounds/Song.MP3"));
  choosers.files.push_back(QStringList{song});
  choosers.chosen_filter = 2;
  Click("btnSsBrowseAudio");
  EXPECT_EQ(choosers.file_requests.back().start.toStdString(), home.Path("sounds"));
  EXPECT_TRUE(AnyFilterMatches(choosers.file_requests.back().filters[0], "Song.MP3"));
  auto* audio = Get<QLineEdit>("ebxSsAudio");
  EXPECT_EQ(audio->text(), song);
  // The cursor is put at the end, so the file name stays in view.
  EXPECT_EQ(audio->cursorPosition(), song.size());
  EXPECT_EQ(AudioFilterIndex, 3);
  // Choosing an audio file enables auto play.
  EXPECT_TRUE(Get<QWidget>("ckbSsAutoPlay")->isEnabled());
  Click("btnOK");
  EXPECT_EQ(project.SlideAudioFile, song.toStdString());
  EXPECT_EQ(project.ExhibitBackground.Colour, 0x332211u);
}

}  // namespace
}  // namespace glx
