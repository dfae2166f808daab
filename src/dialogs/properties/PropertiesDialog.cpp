/*
 * Edits a copy of the main project through a tree of nodes, each of which shows one sheet of a
 * stack. FillControls copies MainProject into ProjectCopy and loads the sheets. Plain fields go
 * through binder_ in one pass. Border, background and text-area sheets are shared by many nodes,
 * so their fields are saved and loaded per node by SaveNodeBlock and LoadNodeBlock as the current
 * node changes. Refresh(node) applies each node's enabling rules once Initialised is set. On OK
 * the controls are saved and the copy is validated; it replaces MainProject, or the failing node's
 * field is shown. The Template buttons run the retain and template dialogs around the copy.
 */
#include "dialogs/properties/PropertiesDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <array>
#include <filesystem>

#include "controls/ColourChooser.h"
#include "controls/RichEdit.h"
#include "controls/RichEditPanel.h"
#include "controls/RteFormatMenu.h"
#include "controls/RteToolBar.h"
#include "dialogs/text/HyperlinkDialog.h"
#include "dialogs/NamedButton.h"
#include "dialogs/folders/SelectFolder.h"
#include "dialogs/project/TemplateRetainDialog.h"
#include "dialogs/project/TemplatesDialog.h"
#include "dialogs/properties/PropertiesSheets.h"
#include "dialogs/properties/RadioGroup.h"
#include "generator/engine/BuildDriver.h"
#include "generator/engine/MakeImages.h"
#include "dialogs/text/FontDialog.h"
#include "gui/pictures/ImageBridge.h"
#include "gui/services/WidgetControl.h"
#include "gui/services/ModalRunner.h"
#include "gui/services/WindowHandle.h"
#include "model/imaging/Image.h"
#include "model/message/Message.h"
#include "model/settings/Config.h"
#include "model/settings/ConfigRecords.h"
#include "model/spelling/SpellDictionary.h"
#include "model/system/desktop/Controls.h"
#include "model/system/desktop/Help.h"
#include "model/system/files/PathText.h"
#include "model/system/files/UserFolders.h"
#include "platform/AsciiCase.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

namespace glx {
namespace {

// The help context used when the current node's sheet gives none.
constexpr int kNoHelpContext = 55;
// Ids of kNodes entries that the code names: Link Font, the Recursion Page's Border, Text Area,
// Control Bar, and the Banner and Footer nodes with their Layout nodes.
constexpr int kLinkFontNode = 32;
constexpr int kRecursionBorderNode = 25;
constexpr int kTextAreaNode = 19;
constexpr int kControlBarNode = 37;
constexpr int kBannerNode = 5;
constexpr int kBannerLayoutNode = 6;
constexpr int kFooterNode = 9;
constexpr int kFooterLayoutNode = 10;
// Filter pairs of a description and a pattern list, separated by '|', passed to SelectFileToOpen.
constexpr const char* kImageFilter =
    "Image files (*.jpg,*.jpeg;*.gif,*.png,*.bmp)|*.jpg;*.jpeg;*.gif;*.png;*.bmp;|jpeg files (*.jpg;*.jpeg)|"
    "*.jpg;*.jpeg|gif files (*.gif)|*.gif;|png files (*.png)|*.png;|bitmap files (*.bmp)|*.bmp;|All files "
    "(*.*)|*.*;";

// Binds a sheet's object name to the help context that ShowHelp reads from it.
struct SheetInfo {
  const char* Name;
  int HelpContext;
};

// Every sheet with its help context.
constexpr std::array kSheets{
    SheetInfo{"tabFolders", 39}, SheetInfo{"tabPage", 49},       SheetInfo{"tabHitCount", 43},
    SheetInfo{"tabStyle", 53},   SheetInfo{"tabHostLink", 44},   SheetInfo{"tabMiscellany", 48},
    SheetInfo{"tabBorder", 37},  SheetInfo{"tabFont", 40},
    SheetInfo{"tabBackground", 35}, SheetInfo{"tabThumbnail", 54}, SheetInfo{"tabImage", 45},
    SheetInfo{"tabOriginalImage", 42}, SheetInfo{"tabFolderPage", 50}, SheetInfo{"tabTextArea", 46},
    SheetInfo{"tabContactSheet", 38}, SheetInfo{"tabSlideShow", 51}, SheetInfo{"tabSlideShowNav", 52},
    SheetInfo{"tabBanner", 36},  SheetInfo{"tabBannerLayout", 36}, SheetInfo{"tabFooter", 41},
    SheetInfo{"tabFooterLayout", 41},
};

// One tree node. Id is stored in the item's user data. Sheet is the object name of the page shown.
// Parent is an earlier entry's Id.
struct NodeInfo {
  int Id;
  const char* Label;
  const char* Sheet;
  int Parent;  // -1: top level
};

// Entries are in tree order, and each parent comes before its children because BuildTree looks the
// parent up among the items made so far. Ids must stay below 40, the size of BuildTree's array.
// Several nodes share one sheet; tabBorder alone serves eight.
constexpr std::array kNodes{
    NodeInfo{0, "Source & Exhibit", "tabFolders", -1},   NodeInfo{1, "Page", "tabPage", -1},
    NodeInfo{28, "Background", "tabBackground", 1},      NodeInfo{4, "Host Link", "tabHostLink", 1},
    NodeInfo{2, "Hit Counter", "tabHitCount", 1},        NodeInfo{3, "Style", "tabStyle", -1},
    NodeInfo{13, "Border", "tabBorder", 3},              NodeInfo{29, "Background", "tabBackground", 3},
    NodeInfo{18, "Image", "tabImage", -1},               NodeInfo{21, "Border", "tabBorder", 18},
    NodeInfo{23, "Full Resolution", "tabOriginalImage", 18},
    NodeInfo{19, "Text Area", "tabTextArea", 18},        NodeInfo{20, "Border", "tabBorder", 19},
    NodeInfo{22, "Font", "tabFont", 19},                 NodeInfo{14, "Thumbnails", "tabThumbnail", -1},
    NodeInfo{15, "Contact Sheet", "tabContactSheet", 14},
    NodeInfo{16, "Border", "tabBorder", 14},             NodeInfo{17, "Font", "tabFont", 14},
    NodeInfo{5, "Banner", "tabBanner", -1},              NodeInfo{6, "Layout", "tabBannerLayout", 5},
    NodeInfo{7, "Border", "tabBorder", 5},               NodeInfo{8, "Font", "tabFont", 5},
    NodeInfo{30, "Background", "tabBackground", 5},      NodeInfo{9, "Footer", "tabFooter", -1},
    NodeInfo{10, "Layout", "tabFooterLayout", 9},        NodeInfo{11, "Border", "tabBorder", 9},
    NodeInfo{12, "Font", "tabFont", 9},                  NodeInfo{31, "Background", "tabBackground", 9},
    NodeInfo{26, "Folder Font", "tabFont", -1},          NodeInfo{24, "Recursion Page", "tabFolderPage", -1},
    NodeInfo{25, "Border", "tabBorder", 24},             NodeInfo{36, "Slide Show", "tabSlideShow", -1},
    NodeInfo{37, "Control Bar", "tabSlideShowNav", 36},  NodeInfo{32, "Link Font", "tabFont", -1},
    NodeInfo{33, "Link Border", "tabBorder", -1},        NodeInfo{34, "Miscellany", "tabMiscellany", -1},
};

// The layout block a border node edits; none for other nodes.
TDivData* BorderBlock(CProject& p, int node) {
  // Only border nodes have a block here; every other id, including the Link Font and Text Area
  // nodes, gives null.
  switch (node) {
    case 7: return &p.BannerDiv;
    case 11: return &p.FooterDiv;
    case 13: return &p.ExhibitDiv;
    case 16: return &p.ThumbnailsDiv;
    case 20: return &p.TextDiv;
    case 21: return &p.ImageDiv;
    case 25: return &p.FolderPageDiv;
    case 33: return &p.LinksDiv;
    default: return nullptr;
  }
}

// What a font sample slot paints: its picture, its description and text.
struct FontSlotInfo {
  // Picture and Label are object names of the sample button and its description label. Text is the
  // sample text painted.
  const char* Picture;
  const char* Label;
  const char* Text;
};

// Indexed by the Slot of kFontEdits. Entry 8 has no picture, so PaintFontSlot skips it. Entry 10
// takes its text from kControlBarTexts.
constexpr std::array kFontSlots{
    FontSlotInfo{"pFontSample_1", "lblFont_1", "Banner"},
    FontSlotInfo{"pFontSample_1", "lblFont_1", "Footer"},
    FontSlotInfo{"pFontSample_1", "lblFont_1", "Thumbnail Caption"},
    FontSlotInfo{"pFontSample_1", "lblFont_1", "Image Caption"},
    FontSlotInfo{"pFontSample_2", "lblFont_2", "Image Annotation"},
    FontSlotInfo{"pFontSample_1", "lblFont_1", "Folder Caption"},
    FontSlotInfo{"pFontSample_2", "lblFont_2", "Folder Annotation"},
    FontSlotInfo{"pFontSample_1", "lblFont_1", "Link"},
    FontSlotInfo{nullptr, nullptr, nullptr},
    FontSlotInfo{"pHitFontSample", "lblHitFont", "Exhibit Hits"},
    FontSlotInfo{"pSsFontSample", "lblSsNavFont", nullptr},  // text by the control bar's style
};
constexpr int kLinkSlot = 7;
constexpr int kControlBarSlot = 10;
// Indexed by ControlBarStyle, 0 to 2. The text at kGlyphStyle is painted in kGlyphFace instead of
// the chosen face.
constexpr std::array kControlBarTexts{"First  Previous  Pause  Next  Last", "|<  <  ||  >  >|", "9  3  ;  4  :"};
constexpr int kGlyphStyle = 2;
constexpr const char* kGlyphFace = "webdings";

// One font a node's sample panel edits: its slot, the font, the font
// dialog's caption, the background the sample is painted on and the one the
// font dialog shows.
struct FontEdit {
  // Node is the tree node and Panel the font panel (1 or 2) on the shared font sheet. Slot indexes
  // kFontSlots. Font, Painted and Edited are member pointers into ProjectCopy.
  int Node;
  int Panel;
  int Slot;
  CHtmlFont CProject::*Font;
  const char* Caption;
  t_Background CProject::*Painted;
  t_Background CProject::*Edited;
};

// Nodes 22 and 26 each edit two fonts, on panels 1 and 2; every other node edits one. Painted and
// Edited differ only for node 2.
constexpr std::array kFontEdits{
    FontEdit{2, 1, 9, &CProject::HitCountFont, "Thumbnail Caption Font", &CProject::FooterBackground,
             &CProject::ExhibitBackground},
    FontEdit{8, 1, 0, &CProject::BannerFont, "Project Title Font", &CProject::BannerBackground,
             &CProject::BannerBackground},
    FontEdit{12, 1, 1, &CProject::FooterFont, "Footer Font", &CProject::FooterBackground,
             &CProject::FooterBackground},
    FontEdit{17, 1, 2, &CProject::ThumbnailCaptionFont, "Thumbnail Caption Font",
             &CProject::ExhibitBackground, &CProject::ExhibitBackground},
    FontEdit{22, 1, 3, &CProject::ImageCaptionFont, "Image Caption Font", &CProject::ExhibitBackground,
             &CProject::ExhibitBackground},
    FontEdit{22, 2, 4, &CProject::ImageAnnotationFont, "Image Annotation Font",
             &CProject::ExhibitBackground, &CProject::ExhibitBackground},
    FontEdit{26, 1, 5, &CProject::FolderCaptionFont, "Image Caption Font", &CProject::ExhibitBackground,
             &CProject::ExhibitBackground},
    FontEdit{26, 2, 6, &CProject::FolderAnnotationFont, "Image Annotation Font",
             &CProject::ExhibitBackground, &CProject::ExhibitBackground},
    FontEdit{32, 1, kLinkSlot, &CProject::LinkFont, "Link Font", &CProject::ExhibitBackground,
             &CProject::ExhibitBackground},
    FontEdit{kControlBarNode, 1, kControlBarSlot, &CProject::SlideShowFont, "Slide Show Font",
             &CProject::ExhibitBackground, &CProject::ExhibitBackground},
};

// Returns the first entry for the node and panel, or null when that node has no font on that
// panel.
const FontEdit* FindFontEdit(int node, int panel) {
  for (const FontEdit& e : kFontEdits)
    if (e.Node == node && e.Panel == panel) return &e;
  return nullptr;
}

// A background as a font sample shows it; its picture when the image loads.
FontSampleBackground SampleBackground(const t_Background& background) {
  // The sample always carries the colour and position. A picture is added only when the file loads
  // and is one of the three file types the test accepts.
  FontSampleBackground sample{background.Colour, {}, static_cast<int>(background.ImagePosition)};
  CImage image;
  if (!background.GetImageFile().empty() && image.Load(background.GetImageFile()) &&
      (image.GetFileType() == 1 || image.GetFileType() == 3 || image.GetFileType() == 4))
    sample.picture = CreateBitmap(image);
  return sample;
}

// The background a background node edits, and whether it may be fixed or
// take its container's background.
struct BackgroundNode {
  // FixedAllowed and ContainerAllowed gate ckbBackgroundFixed and ckbContainerBg in
  // RefreshBackground.
  int Node;
  t_Background CProject::*Background;
  bool FixedAllowed;
  bool ContainerAllowed;
};

// The page background cannot take its container's background, and the banner and footer
// backgrounds cannot be fixed.
constexpr std::array kBackgroundNodes{
    BackgroundNode{28, &CProject::PageBackground, true, false},
    BackgroundNode{29, &CProject::ExhibitBackground, true, true},
    BackgroundNode{30, &CProject::BannerBackground, false, true},
    BackgroundNode{31, &CProject::FooterBackground, false, true},
};

const BackgroundNode* FindBackgroundNode(int node) {
  for (const BackgroundNode& b : kBackgroundNodes)
    if (b.Node == node) return &b;
  return nullptr;
}

// The suffix test ignores case, so "A.GIF" counts as a GIF.
bool IsGifFile(const QString& file) { return file.endsWith(QStringLiteral(".gif"), Qt::CaseInsensitive); }

}  // namespace

ValidationTarget TargetOfValidation(ValidationResult result) {
  // Gives the node to show and the field to focus for a failed check. Results without an entry
  // give -1, and OnOK then stays where it is.
  switch (result) {
    case ValidationResult::SourceFolder: return {0, "ebxSourceFolder"};
    case ValidationResult::ExhibitFolder: return {0, "ebxTargetFolder"};
    case ValidationResult::StartPage: return {1, "ebxInitialPage"};
    case ValidationResult::ExhibitBackground: return {29, "ebxBkImage"};
    case ValidationResult::HostLinkUrl: return {4, "ebxHostLink"};
    case ValidationResult::HostLinkLabel: return {4, "ebxHostLinkLabel"};
    case ValidationResult::PageTitle: return {1, "ebxTagTitle"};
    default: return {-1, nullptr};
  }
}

// Returns kPagesAndImagesChanged when any property that feeds image making differs, and
// kPagesChanged otherwise. For example, a new description alone gives kPagesChanged, while
// MaxImageWidth going from 800 to 1024 gives kPagesAndImagesChanged.
int8_t ModifiedValueAfterOk(const CProject& before, const CProject& accepted) {
  const bool shadow = accepted.ThumbnailShadow > 0 || before.ImageShadow > 0;
  // Paths compare exactly: names that differ in letter case are other files here.
  // A transparent photo is laid onto the colour it stands on; thumbnails
  // are made only in the Thumbnails list style.
  const bool converted = accepted.LinkOriginalImage && accepted.IncludeNonJpegCopy;
  const bool rebuild =
      accepted.SourceFolder != before.SourceFolder || accepted.ThumbnailShadow != before.ThumbnailShadow ||
      accepted.ImageShadow != before.ImageShadow || accepted.MaxImageWidth != before.MaxImageWidth ||
      accepted.MaxImageHeight != before.MaxImageHeight ||
      (shadow && (accepted.ExhibitBackground.Colour != before.ExhibitBackground.Colour ||
                  accepted.ExhibitBackground.GetImageFile() != before.ExhibitBackground.GetImageFile())) ||
      TMakeImages::ImageMatte(accepted) != TMakeImages::ImageMatte(before) ||
      (converted && TMakeImages::OriginalMatte(accepted) != TMakeImages::OriginalMatte(before)) ||
      accepted.MakesThumbnails() != before.MakesThumbnails();
  return rebuild ? kPagesAndImagesChanged : kPagesChanged;
}

template <class W>
W* TdlgProperties::Find(const char* name) const {
  // dynamic_cast makes a control of another type come back null. Most callers dereference the
  // result at once, so each name must belong to a control of the requested type.
  return dynamic_cast<W*>(FindSheetControl(*this, name));
}

// The spell dialog is a member built with the dictionary paths; SpellCheck opens and closes its
// dictionary on each use.
TdlgProperties::TdlgProperties(QWidget* parent)
    : GDialog(parent,
              PlacementSpec{cfg::kPropertiesPos, PlacementFields::Bounds, PlacementFields::Bounds,
                            SettingsFailure::Report},
              kNoHelpContext),
      binder_(*this),
      dlgEdsSpell_(this, EnglishDictionaryBase(), UserDictionaryPath()),
      pumRteFormat_(new QMenu(this)),
      tvProperties_(new QTreeWidget),
      pcProperties_(new QStackedWidget),
      splitter_(new QSplitter) {
  setObjectName("dlgProperties");
  setWindowTitle("Properties");
  // Without the title bar's help button, help comes only from F1 and the Help button, both routed
  // to ShowHelp.
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  tvProperties_->setObjectName("tvProperties");
  tvProperties_->setHeaderHidden(true);
  // A point size of -1 keeps the default size while setting the face.
  tvProperties_->setFont(QFont("Arial", -1));
  pcProperties_->setObjectName("pcProperties");
  pcProperties_->setMinimumWidth(423);
  splitter_->setObjectName("splitter");
  splitter_->setHandleWidth(8);
  splitter_->addWidget(tvProperties_);
  splitter_->addWidget(pcProperties_);
  // Neither pane can be dragged shut, and only the sheet side takes extra width when the window
  // grows.
  splitter_->setChildrenCollapsible(false);
  splitter_->setStretchFactor(1, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(splitter_, 1);
  // The sheets are built first: BuildTree's NodeChanged and the Find calls below look controls up
  // in them, and FitTreeToTexts measures the items BuildTree adds.
  BuildSheets();
  BuildTree();
  FitTreeToTexts();

  auto* templates = new QGroupBox("Templates");
  templates->setObjectName("gbTemplates");
  auto* templateRow = new QHBoxLayout(templates);
  QPushButton* save = NamedButton("btnTemplateSave", "Save");
  QPushButton* load = NamedButton("btnTemplateLoad", "Load");
  templateRow->addWidget(save);
  templateRow->addWidget(load);
  ClosingButtons closing = OkCancelHelpRow("btnOK");
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(templates);
  bottom->addLayout(closing.row, 1);
  layout->addLayout(bottom);
  resize(939, 414);
  // Wide enough for the tree's texts beside the least sheet and tall enough
  // for the tallest sheet, also when the placement stored holds a smaller
  // size.
  const QSize least = layout->minimumSize();
  setMinimumSize(std::max(553, least.width()), std::max(414, least.height()));
  setMaximumHeight(609);
  // The width may grow to the primary screen's; with no screen only the height has a limit.
  if (QScreen* screen = QGuiApplication::primaryScreen()) setMaximumWidth(screen->geometry().width());

  // Unreadable settings leave the tree at its least width and both editors
  // without word wrap.
  int width = kTreeMinWidth;
  bool bannerWrap = false;
  bool footerWrap = false;
  try {
    CConfig config;
    if (config.IsOpen()) {
      // A missing value keeps the tree at kTreeMinWidth.
      width = static_cast<int>(config.ReadDwordId(cfg::kPropertiesTreeWidth, kTreeMinWidth));
      bannerWrap = config.GetBool(cfg::kBannerWordWrap, false);
      footerWrap = config.GetBool(cfg::kFooterWordWrap, false);
    }
  } catch (const CKdfException&) {
  }
  // The stored width is clamped into the range FitTreeToTexts set, so a value below the tree's
  // minimum opens at the minimum. The second size only lets the splitter give the rest to the
  // sheets.
  splitter_->setSizes({std::clamp(width, tvProperties_->minimumWidth(), tvProperties_->maximumWidth()), 939});
  SetWordWrap(*Find<YwRichEdit>(kBannerNames.Editor), bannerWrap);
  SetWordWrap(*Find<YwRichEdit>(kFooterNames.Editor), footerWrap);

  connect(closing.ok, &QPushButton::clicked, this, &TdlgProperties::OnOK);
  connect(closing.cancel, &QPushButton::clicked, this, &TdlgProperties::reject);
  connect(closing.help, &QPushButton::clicked, this, &TdlgProperties::ShowHelp);
  connect(save, &QPushButton::clicked, this, &TdlgProperties::btnTemplateSaveClick);
  connect(load, &QPushButton::clicked, this, &TdlgProperties::btnTemplateLoadClick);
  // F1 shows the help of the sheet on show rather than the focused field's.
  for (QShortcut* shortcut : findChildren<QShortcut*>(Qt::FindDirectChildrenOnly)) {
    // Every connection from these shortcuts to this dialog is removed before ShowHelp is
    // connected, so each shortcut runs one handler.
    disconnect(shortcut, nullptr, this, nullptr);
    connect(shortcut, &QShortcut::activated, this, &TdlgProperties::ShowHelp);
  }
}

void TdlgProperties::BuildSheets() {
  // Sheets join the stack in this order; kSheets uses the same object names to set each sheet's
  // help context.
  for (QWidget* sheet : {BuildFoldersSheet(), BuildPageSheet(), BuildHitCountSheet(), BuildStyleSheet(),
                         BuildHostLinkSheet(), BuildMiscellanySheet(), BuildBorderSheet(), BuildFontSheet(),
                         BuildBackgroundSheet(), BuildThumbnailSheet(), BuildImageSheet(),
                         BuildOriginalImageSheet(), BuildFolderPageSheet(),
                         BuildTextAreaSheet(), BuildContactSheetSheet(),
                         BuildSlideShowSheet(), BuildSlideShowNavSheet(),
                         BuildPageTextSheet(kBannerNames), BuildPageTextLayoutSheet(kBannerNames),
                         BuildPageTextSheet(kFooterNames), BuildPageTextLayoutSheet(kFooterNames)})
    pcProperties_->addWidget(sheet);
  // Every name in kSheets must match a built sheet; Find would otherwise give null to
  // SetHelpContext.
  for (const SheetInfo& info : kSheets) SetHelpContext(Find<QWidget>(info.Name), info.HelpContext);

  connect(Find<QButtonGroup>("grpImageSource"), &QButtonGroup::idClicked, this, [this] { Refresh(0); });
  connect(Find<QCheckBox>("ckbHostLink"), &QCheckBox::toggled, this, &TdlgProperties::HostLinkRules);
  // The list style changes which navigation styles RefreshStyle allows, so both the Thumbnails and
  // Style nodes are refreshed.
  connect(Find<TRadioGroup>("rbgTnList")->Buttons(), &QButtonGroup::idClicked, this, [this] {
    Refresh(14);
    Refresh(3);
  });
  connect(Find<QButtonGroup>("grpNavStyle"), &QButtonGroup::idClicked, this, [this] { Refresh(3); });
  // A font button and its sample picture open the same panel's font dialog. The init-capture
  // copies the bound panel into the lambda.
  for (auto [name, panel] : {std::pair{"btnFont_1", 1}, {"pFontSample_1", 1}, {"btnFont_2", 2},
                              {"pFontSample_2", 2}, {"btnHitFontSample", 1}, {"pHitFontSample", 1},
                              {"btnSsFont", 1}, {"pSsFontSample", 1}})
    connect(Find<QAbstractButton>(name), &QAbstractButton::clicked, this, [this, panel = panel] { OnBtnFont(panel); });
  connect(Find<QButtonGroup>("grpImagePos"), &QButtonGroup::idClicked, this, [this] { Refresh(kTextAreaNode); });
  for (const char* name : {"ckbAutoTextWidth", "ckbAutoTextHeight"})
    connect(Find<QCheckBox>(name), &QCheckBox::toggled, this, [this] { Refresh(kTextAreaNode); });
  connect(Find<QCheckBox>("ckbImgPgUseFileName"), &QCheckBox::toggled, this, &TdlgProperties::CaptionRules);
  connect(Find<QButtonGroup>("grpConProlog"), &QButtonGroup::idClicked, this, [this] { Refresh(15); });
  for (const char* name : {"ckbConPrologAutoWidth", "ckbConPrologAutoHeight"})
    connect(Find<QCheckBox>(name), &QCheckBox::toggled, this, [this] { Refresh(15); });
  connect(Find<QCheckBox>("ckbSsXBrowserBlend"), &QCheckBox::toggled, this, [this] { Refresh(36); });
  connect(Find<QPushButton>("btnSsClearAudio"), &QPushButton::clicked, this, [this] {
    Find<QLineEdit>("ebxSsAudio")->clear();
    Refresh(36);
  });
  // The control bar's sample text and face depend on this style, so the samples are repainted.
  connect(Find<TRadioGroup>("rbgSsNavStyle")->Buttons(), &QButtonGroup::idClicked, this, &TdlgProperties::FormPaint);
  connect(Find<QCheckBox>("ckbFpSimpleList"), &QCheckBox::toggled, this, [this] { Refresh(24); });
  connect(Find<QCheckBox>("ckbLinkFullRes"), &QCheckBox::toggled, this, [this] { Refresh(23); });
  // The position is saved into the current node's background and read back, so the sample and
  // enabling follow the new value.
  connect(Find<TRadioGroup>("rbgBgPos")->Buttons(), &QButtonGroup::idClicked, this, &TdlgProperties::RetakeNode);
  // While typing, only text that already reads as a colour is taken; editingFinished then saves
  // and reloads the block.
  connect(Find<QLineEdit>("ebxHtmlColor"), &QLineEdit::textEdited, this, &TdlgProperties::TakeTypedColour);
  connect(Find<QLineEdit>("ebxHtmlColor"), &QLineEdit::editingFinished, this, &TdlgProperties::RetakeNode);
  connect(Find<QPushButton>("btnNoBkImage"), &QPushButton::clicked, this, [this] {
    Find<QLineEdit>("ebxBkImage")->clear();
    RetakeNode();
  });
  connect(Find<QPushButton>("btnSourceFolder"), &QPushButton::clicked, this, [this] { OnBtnFolder(true); });
  connect(Find<QPushButton>("btnTargetFolder"), &QPushButton::clicked, this, [this] { OnBtnFolder(false); });
  connect(Find<QPushButton>("btnBkImage"), &QPushButton::clicked, this, &TdlgProperties::OnBtnBkImage);
  // The sample picture works as a second colour button.
  for (const char* name : {"btnBkColor", "pBackgrounSample"})
    connect(Find<QAbstractButton>(name), &QAbstractButton::clicked, this, &TdlgProperties::OnBtnBkColor);
  connect(Find<QPushButton>("btnSsBrowseAudio"), &QPushButton::clicked, this, &TdlgProperties::OnBtnBrowseAudio);
  // The banner and footer sheets are built from the same builders and are wired the same way, with
  // their own names and node ids.
  WirePageText(kBannerNames, kBannerNode, kBannerLayoutNode);
  WirePageText(kFooterNames, kFooterNode, kFooterLayoutNode);
}

void TdlgProperties::WirePageText(const PageTextNames& n, int textNode, int layoutNode) {
  // The editor is attached to both its panel and its toolbar. The panel's link and selection
  // signals keep the toolbar's buttons current.
  auto* editor = Find<YwRichEdit>(n.Editor);
  auto* panel = Find<YwRichEditPanel>(n.Panel);
  auto* bar = Find<TTRteToolBar>(n.Bar);
  panel->SetEditor(editor);
  bar->SetEditor(editor);
  bar->SetLinkAsker(AskHyperlink);
  connect(panel, &YwRichEditPanel::LinkState, bar, &TTRteToolBar::OnLinkState);
  connect(panel, &YwRichEditPanel::EditSelChange, bar, &TTRteToolBar::OnEditSelChange);
  connect(bar->findChild<QToolButton*>("ftbSpellCheck"), &QToolButton::clicked, this,
          [this, editor] { SpellCheck(*editor); });
  connect(editor, &QWidget::customContextMenuRequested, this,
          [this, editor, bar](const QPoint& at) { ShowRteFormatMenu(*pumRteFormat_, *editor, *bar, at); });
  // The include box refreshes the text node; the auto-size boxes refresh the layout node.
  connect(Find<QCheckBox>(n.Include), &QCheckBox::toggled, this, [this, textNode] { Refresh(textNode); });
  for (const char* name : {n.AutoWidth, n.AutoHeight})
    connect(Find<QCheckBox>(name), &QCheckBox::toggled, this, [this, layoutNode] { Refresh(layoutNode); });
}

QWidget* TdlgProperties::SheetOf(int node) const {
  // Returns the sheet of the first entry with that id, or null for an unknown id.
  for (const NodeInfo& info : kNodes)
    if (info.Id == node) return Find<QWidget>(info.Sheet);
  return nullptr;
}

void TdlgProperties::BuildTree() {
  // Items are kept by id so children can find a parent made earlier; all 40 slots start null.
  std::array<QTreeWidgetItem*, 40> items{};
  for (const NodeInfo& info : kNodes) {
    auto* item = info.Parent < 0 ? new QTreeWidgetItem(tvProperties_)
                                 : new QTreeWidgetItem(items[static_cast<size_t>(info.Parent)]);
    item->setText(0, QString::fromLatin1(info.Label));
    item->setData(0, Qt::UserRole, info.Id);
    items[static_cast<size_t>(info.Id)] = item;
  }
  tvProperties_->expandAll();
  // Connected after every item exists, so building the tree never calls NodeChanged.
  connect(tvProperties_, &QTreeWidget::currentItemChanged, this, &TdlgProperties::NodeChanged);
}

void TdlgProperties::FitTreeToTexts() {
  // The view's own measure counts each node's indentation; the tree view
  // keeps it protected, the item view publishes it.
  const QAbstractItemView& view = *tvProperties_;
  // The width needed is the widest text with its indentation, plus both frame edges and a vertical
  // scroll bar. Texts are then not cut when the bar appears.
  const int fit = view.sizeHintForColumn(0) + 2 * tvProperties_->frameWidth() +
                  tvProperties_->verticalScrollBar()->sizeHint().width();
  tvProperties_->setMinimumWidth(std::max(kTreeMinWidth, fit));
  // The maximum never falls below the minimum, because both use the same fit.
  tvProperties_->setMaximumWidth(std::max(kTreeMaxWidth, fit));
}

QTreeWidgetItem* TdlgProperties::FindNode(int id) const {
  // Walks every item depth-first and returns the first with the id, or null.
  for (QTreeWidgetItemIterator it(tvProperties_); *it != nullptr; ++it)
    if ((*it)->data(0, Qt::UserRole).toInt() == id) return *it;
  return nullptr;
}

int TdlgProperties::CurrentNodeId() const {
  QTreeWidgetItem* item = tvProperties_->currentItem();
  // Returns -1 when no item is current.
  return item != nullptr ? item->data(0, Qt::UserRole).toInt() : -1;
}

void TdlgProperties::ShowNode(int id) {
  // Making the item current fires NodeChanged, which saves the block left and loads this node's.
  // An unknown id changes nothing.
  if (QTreeWidgetItem* item = FindNode(id)) tvProperties_->setCurrentItem(item);
}

void TdlgProperties::FillControls() {
  // The dialog edits a copy; MainProject changes only in OnOK.
  ProjectCopy = *MainProject;
  ProjectToControls(ProjectCopy);
  // Initialised is set before ShowNode, so the Refresh and painting in NodeChanged run. During the
  // ProjectToControls call above they still return early.
  Initialised = true;
  ShowNode(LastPropertiesNode);
  tvProperties_->setFocus();
}

void TdlgProperties::ProjectToControls(const CProject& project) {
  binder_.Load(PlainSheetFields(), project);
  binder_.Load(SizeFields(), project);
  HostLinkRules();
  auto* title = Find<YwRichEdit>(kBannerNames.Editor);
  // The banner editor is given the base text defaults and then the banner's own, the same as the
  // footer below.
  SetEditorTextDefaults(*title, TextKind::None, project);
  SetEditorTextDefaults(*title, TextKind::Banner, project);
  SetEditorTextDefaults(*Find<YwRichEdit>(kFooterNames.Editor), TextKind::Footer, project);
  // On the first fill this does nothing because Initialised is still false. After a template load
  // it applies the banner and footer rules to the new values.
  Refresh(kFooterNode);
}

void TdlgProperties::ControlsToProject(CProject& project) {
  // The rules of the text area and source nodes are applied first, so boxes they force, such as
  // the source folder emptied for selected images, are saved as shown.
  Refresh(kTextAreaNode);
  Refresh(0);
  // The shared block is saved into the current node's part of the copy before the plain fields.
  SaveNodeBlock(CurrentNodeId());
  const bool lowerCase = project.ForceLowerCase;
  binder_.Save(PlainSheetFields(), project);
  binder_.Save(SizeFields(), project);
  // Only the start page: the exhibit folder's path names folders of the
  // disc that lower-casing would turn into other, missing ones.
  if (lowerCase) project.StartPage = LowerAtoZ(project.StartPage);
}

void TdlgProperties::SaveNodeBlock(int node) {
  // Border, background and text-area ids do not overlap, so at most one block is saved. Nodes with
  // none save nothing.
  if (TDivData* block = BorderBlock(ProjectCopy, node)) binder_.Save(BorderFields(), *block);
  if (const BackgroundNode* b = FindBackgroundNode(node)) binder_.Save(BackgroundFields(), ProjectCopy.*(b->Background));
  if (node == kTextAreaNode) binder_.Save(TextAreaFields(), SelectTextArea());
}

void TdlgProperties::LoadNodeBlock(int node) {
  if (TDivData* block = BorderBlock(ProjectCopy, node)) binder_.Load(BorderFields(), *block);
  if (const BackgroundNode* b = FindBackgroundNode(node)) binder_.Load(BackgroundFields(), ProjectCopy.*(b->Background));
  // Loading also goes through SelectTextArea, so the auto flags it clears are cleared in the copy
  // even when no save follows.
  if (node == kTextAreaNode) binder_.Load(TextAreaFields(), SelectTextArea());
}

t_TextArea& TdlgProperties::SelectTextArea() {
  // The checked image-position id picks the text area. Floating ids give the floating area with
  // neither side automatic. Ids 0 and 2 give the vertical area with no automatic height. Every
  // other id, including -1 when none is checked, gives the side area with no automatic width. For
  // example, id 1 gives SideTextArea.
  const int id = Find<QButtonGroup>("grpImagePos")->checkedId();
  if (id >= kFloatLeftButton) {
    ProjectCopy.FloatTextArea.AutoWidth = ProjectCopy.FloatTextArea.AutoHeight = false;
    return ProjectCopy.FloatTextArea;
  }
  if (id == 0 || id == 2) {
    ProjectCopy.VerticalTextArea.AutoHeight = false;
    return ProjectCopy.VerticalTextArea;
  }
  ProjectCopy.SideTextArea.AutoWidth = false;
  return ProjectCopy.SideTextArea;
}

void TdlgProperties::RetakeNode() {
  const int node = CurrentNodeId();
  // Saving and then loading makes the fields show what the block holds, after any changes that
  // saving made. Refresh then applies the node's rules.
  SaveNodeBlock(node);
  LoadNodeBlock(node);
  Refresh(node);
}

void TdlgProperties::TakeTypedColour(const QString& text) {
  const int node = CurrentNodeId();
  // Text that does not read as a colour is ignored, and non-background nodes are left alone.
  // Nothing is loaded back, so the field being typed into is not rewritten.
  if (FindBackgroundNode(node) == nullptr || !ColourOfHtmlText(text.toStdString())) return;
  SaveNodeBlock(node);
  Refresh(node);
}

void TdlgProperties::NodeChanged(QTreeWidgetItem* now, QTreeWidgetItem* before) {
  // The block left is saved only once a node has been shown, so the first change does not save the
  // shared sheet's fields before any block was loaded into them.
  if (nodeShown_ && before != nullptr) SaveNodeBlock(before->data(0, Qt::UserRole).toInt());
  if (now == nullptr) return;
  const int id = now->data(0, Qt::UserRole).toInt();
  QWidget* sheet = SheetOf(id);
  // A node without a sheet keeps the sheet on show; the block left has already been saved.
  if (sheet == nullptr) return;
  LoadNodeBlock(id);
  // The footer editor gets its text defaults again whenever the Footer node is shown.
  if (id == kFooterNode) {
    auto* footer = Find<YwRichEdit>(kFooterNames.Editor);
    SetEditorTextDefaults(*footer, TextKind::None, ProjectCopy);
    SetEditorTextDefaults(*footer, TextKind::Footer, ProjectCopy);
  }
  pcProperties_->setCurrentWidget(sheet);
  // Saving everything puts values forced by the Text Area and Source rules into the copy before
  // the new node's rules and samples read it.
  ControlsToProject(ProjectCopy);
  // The font slots must be set before FormPaint, which paints from them.
  SetFontSlots(id);
  Refresh(id);
  FormPaint();
  nodeShown_ = true;
}

void TdlgProperties::NormalizeInitialPage() {
  auto* page = Find<QLineEdit>("ebxInitialPage");
  const std::string ext = Find<QComboBox>("cbxHtmlExt")->currentText().toStdString();
  // The typed page is trimmed and given the extension chosen in cbxHtmlExt before validation.
  page->setText(QString::fromStdString(ChangeFileExtension(page->text().trimmed().toStdString(), ext)));
}

void TdlgProperties::OnOK() {
  NormalizeInitialPage();
  ControlsToProject(ProjectCopy);
  const ValidationResult result = TBuildDriver::AcceptProperties(ProjectCopy, kValidateFromPropertiesDialog);
  if (result == ValidationResult::Valid) {
    // The change level is worked out against the main project before it is overwritten.
    const int8_t modified = ModifiedValueAfterOk(*MainProject, ProjectCopy);
    *MainProject = ProjectCopy;
    MainProject->SetModified(modified);
    done(kResultOk);
    return;
  }
  const ValidationTarget target = TargetOfValidation(result);
  // A failure without a target leaves the dialog open on the current node.
  if (target.Node < 0) return;
  // Through the tree, so the node left keeps its edits and the sheet shows
  // its own node's block.
  ShowNode(target.Node);
  if (auto* field = Find<QWidget>(target.Field)) field->setFocus();
}

void TdlgProperties::done(int result) {
  // Settings are stored on every close, whether OK or Cancel.
  StoreSettings();
  GDialog::done(result);
}

void TdlgProperties::StoreSettings() {
  // With no current node the next opening starts at node 0.
  LastPropertiesNode = std::max(0, CurrentNodeId());
  try {
    CConfig config;
    if (config.IsOpen()) {
      // The tree's width and both editors' wrap state are written for the constructor to read
      // back.
      config.WriteDwordId(cfg::kPropertiesTreeWidth, static_cast<uint32_t>(tvProperties_->width()));
      auto wraps = [this](const PageTextNames& n) {
        return Find<YwRichEdit>(n.Editor)->lineWrapMode() != QTextEdit::NoWrap;
      };
      config.SetBool(cfg::kBannerWordWrap, wraps(kBannerNames));
      config.SetBool(cfg::kFooterWordWrap, wraps(kFooterNames));
    }
  } catch (const CKdfException& e) {
    // A settings failure is shown, and the close still goes ahead.
    CMessage::Box(ToWindowHandle(this), e.GetMessage(), MsgBox::kOk | MsgBox::kIconStop);
  }
}

void TdlgProperties::ShowHelp() {
  const int node = CurrentNodeId();
  QWidget* sheet = node >= 0 ? SheetOf(node) : nullptr;
  int context = sheet != nullptr ? HelpContextOf(sheet) : 0;
  // The Link Font node shares the font sheet but uses its own help context.
  if (node == kLinkFontNode) context = 47;
  // Falls back to kNoHelpContext when the node has no sheet or the sheet has no context.
  ShowHelpContext(ToWindowHandle(this), context > 0 ? context : kNoHelpContext);
}

void TdlgProperties::keyPressEvent(QKeyEvent* event) {
  // F1 is taken here so help follows the node on show; F7 spell-checks only on the banner or
  // footer sheet and is swallowed elsewhere.
  if (event->key() == Qt::Key_F1) return ShowHelp();
  if (event->key() == Qt::Key_F7) {
    QWidget* sheet = pcProperties_->currentWidget();
    if (sheet == Find<QWidget>(kBannerNames.Sheet)) return SpellCheck(*Find<YwRichEdit>(kBannerNames.Editor));
    if (sheet == Find<QWidget>(kFooterNames.Sheet)) return SpellCheck(*Find<YwRichEdit>(kFooterNames.Editor));
    return;
  }
  GDialog::keyPressEvent(event);
}

void TdlgProperties::Refresh(int node) {
  // Signals fire while the sheets are built and first loaded, before the copy is ready; until
  // Initialised they change nothing.
  if (!Initialised) return;
  switch (node) {
    case 0: return RefreshSource();
    // The hit count group is always enabled on its node.
    case 2: return Find<QWidget>("gbHitCount")->setEnabled(true);
    case 3: return RefreshStyle();
    case kBannerNode: case kBannerLayoutNode: RefreshBanner(); return;
    case kFooterNode: case kFooterLayoutNode: RefreshFooter(); return;
    case 7: case 11: case 13: case 16: case 20: case 21: case 25: case 33: return RefreshBorder(node);
    case 8: case 12: case 17: case 22: case 26: return RefreshFont(node);
    case 28: case 29: case 30: case 31: return RefreshBackground(node);
    case 14: return RefreshThumbnails();
    case 18: return RefreshImage();
    case 23: return RefreshFullResolution();
    case 24: return RefreshRecursionPage();
    case kTextAreaNode: return RefreshTextArea();
    case 15: return RefreshContactSheet();
    case 36: return RefreshSlideShow();
    case kControlBarNode: return RefreshControlBar();
    // Nodes without rules, such as Page or Link Font, change nothing.
    default: return;
  }
}

void TdlgProperties::HostLinkRules() {
  const bool on = Find<QCheckBox>("ckbHostLink")->isChecked();
  // The host link's label and address are editable only while the link is included.
  for (const char* name : {"lblHostLinkLabel", "ebxHostLinkLabel", "lblHostLink", "ebxHostLink"})
    Find<QWidget>(name)->setEnabled(on);
}

void TdlgProperties::RefreshSource() {
  auto* page = Find<QLineEdit>("ebxInitialPage");
  // The start page's extension follows the chosen one on every refresh.
  page->setText(QString::fromStdString(
      ChangeFileExtension(page->text().toStdString(), Find<QComboBox>("cbxHtmlExt")->currentText().toStdString())));
  auto* source = Find<QLineEdit>("ebxSourceFolder");
  auto* recurse = Find<QCheckBox>("ckbRecurse");
  // Each path box's cursor moves to the end, so a long path shows its tail.
  source->end(false);
  Find<QLineEdit>("ebxTargetFolder")->end(false);
  HostLinkRules();
  const bool slideShow = Find<QAbstractButton>("btnNavSlideShow")->isChecked();
  // A slide show cannot recurse, so recursion is cleared.
  if (slideShow) recurse->setChecked(false);
  auto* folderMode = Find<QAbstractButton>("rbtnImageFolder");
  // When Image Folder is not checked, Selected Images is checked, so one of the two always is.
  if (!folderMode->isChecked()) Find<QAbstractButton>("rbtnSelectedImages")->setChecked(true);
  const bool folder = folderMode->isChecked();
  // While Selected Images is chosen, each call records the box's text and the recurse state, and
  // the box is then emptied. In folder mode a non-empty record is put back, with recursion only
  // when no slide show is set.
  if (!folder) {
    SavedSourceFolder = source->text().toStdString();
    SavedRecurse = recurse->isChecked();
  } else if (!SavedSourceFolder.empty()) {
    source->setText(QString::fromStdString(SavedSourceFolder));
    recurse->setChecked(SavedRecurse && !slideShow);
  }
  for (const char* name : {"lblSourceFolder", "ebxSourceFolder", "btnSourceFolder"})
    Find<QWidget>(name)->setEnabled(folder);
  recurse->setEnabled(folder && !slideShow);
  if (!folder) {
    source->clear();
    recurse->setChecked(false);
  }
}

void TdlgProperties::RefreshStyle() {
  auto button = [this](const char* name) { return Find<QAbstractButton>(name); };
  // Whether slide show was checked is read before the buttons change, because list style 0 and 1
  // must move the check off it.
  const bool wasSlideShow = button("btnNavSlideShow")->isChecked();
  const std::array<const char*, 6> kStyle{"btnNavLeft",   "btnNavTop",       "btnNavRight",
                                           "btnNavBottom", "btnContactSheet", "btnNavSlideShow"};
  for (const char* name : kStyle) button(name)->setEnabled(false);
  auto enable = [&](std::initializer_list<const char*> names) {
    for (const char* name : names) button(name)->setEnabled(true);
  };
  // List style 0 allows every style but slide show. Style 1 allows left, right and contact sheet.
  // Style 2 allows slide show only. A check on a style no longer allowed moves to an allowed one:
  // for example, with style 1, Top or Bottom becomes Left.
  switch (Find<TRadioGroup>("rbgTnList")->ItemIndex()) {
    case 0:
      enable({"btnNavLeft", "btnNavTop", "btnNavRight", "btnNavBottom", "btnContactSheet"});
      if (wasSlideShow) button("btnContactSheet")->setChecked(true);
      break;
    case 1:
      enable({"btnNavLeft", "btnNavRight", "btnContactSheet"});
      if (button("btnNavTop")->isChecked() || button("btnNavBottom")->isChecked() || wasSlideShow)
        button("btnNavLeft")->setChecked(true);
      break;
    case 2:
      enable({"btnNavSlideShow"});
      button("btnNavSlideShow")->setChecked(true);
      break;
    default: break;
  }
  const int style = Find<QButtonGroup>("grpNavStyle")->checkedId();
  // The prolog caption is enabled only for checked ids 0 to 3; no check or another id disables it.
  const bool navigationBar = style >= 0 && style <= 3;
  Find<QWidget>("lblPrologCaption")->setEnabled(navigationBar);
  Find<QWidget>("ebxPrologCaption")->setEnabled(navigationBar);
}

void TdlgProperties::RefreshBorder(int node) {
  auto* sheet = Find<QWidget>("gbxBorder");
  // The recursion border can be edited only while the copy recurses.
  sheet->setEnabled(node != kRecursionBorderNode || ProjectCopy.Recurse);
  bool alignment = true;
  switch (node) {
    // Alignment is allowed for thumbnails only in a contact sheet, never for the text-area and
    // link borders, for the image only when it does not float, and for the recursion border only
    // while recursing.
    case 16: alignment = ProjectCopy.ExhibitType == ExhibitKind::ContactSheet; break;
    case 20: case 33: alignment = false; break;
    case 21: alignment = ProjectCopy.ImageFloat == ImageFloatKind::None; break;
    case kRecursionBorderNode: alignment = ProjectCopy.Recurse; break;
    default: break;
  }
  Find<QWidget>("rbgAlignment")->setEnabled(alignment);
}

void TdlgProperties::RefreshFont(int node) {
  bool on = true;
  // The banner and footer font panels follow their include box. The thumbnail caption font is
  // disabled for a slide show. The second panel is always enabled.
  if (node == 8) on = RefreshBanner();
  if (node == 12) on = RefreshFooter();
  if (node == 17) on = ProjectCopy.ExhibitType != ExhibitKind::SlideShow;
  Find<QWidget>("pnlFont_1")->setEnabled(on);
  Find<QWidget>("pFontSample_1")->setVisible(on);
  Find<QWidget>("pnlFont_2")->setEnabled(true);
  Find<QWidget>("pFontSample_2")->setVisible(true);
}

void TdlgProperties::RefreshBackground(int node) {
  // Only background nodes reach here, so the lookup is never null. The values come from the copy,
  // so callers save the block first.
  const BackgroundNode& b = *FindBackgroundNode(node);
  const t_Background& background = ProjectCopy.*(b.Background);
  auto* file = Find<QLineEdit>("ebxBkImage");
  // The GIF note follows the file name typed, which may not yet be saved in the copy.
  Find<QWidget>("lblGif")->setVisible(IsGifFile(file->text()));
  ShowBackgroundSample(background);
  file->end(false);
  const bool image = !background.GetImageFile().empty();
  Find<QWidget>("btnNoBkImage")->setEnabled(image);
  Find<QWidget>("rbgBgPos")->setEnabled(image);
  auto* fixed = Find<QCheckBox>("ckbBackgroundFixed");
  fixed->setEnabled(image && b.FixedAllowed);
  // An option the node does not allow is also unchecked, so it cannot be saved as set.
  if (!b.FixedAllowed) fixed->setChecked(false);
  auto* container = Find<QCheckBox>("ckbContainerBg");
  container->setEnabled(b.ContainerAllowed);
  if (!b.ContainerAllowed) container->setChecked(false);
}

void TdlgProperties::RefreshThumbnails() {
  const int list = Find<TRadioGroup>("rbgTnList")->Buttons()->checkedId();
  const int style = Find<QButtonGroup>("grpNavStyle")->checkedId();
  for (const char* name : {"lblThumbnailSize", "ebxTnSize", "rgpRestrain", "lblTnDropShadow", "ebxTnDropShadow",
                           "lblTnLinkBorder", "ebxTnLinkBorder"})
    Find<QWidget>(name)->setEnabled(list == 0);
  const bool rows = style == 1 || style == 3 || style == 4;
  for (const char* name : {"lblCaptionRows", "ebxCaptionRows"}) Find<QWidget>(name)->setEnabled(rows);
  for (const char* name : {"lblListColWidth", "ebxListColWidth"}) Find<QWidget>(name)->setEnabled(list == 1);
  auto* caption = Find<TRadioGroup>("rgpTnCaption");
  caption->setEnabled(style != 5);
  // Caption choice 3 is allowed only in list style 0; any other list style moves the check to
  // choice 0.
  if (caption->Buttons()->checkedId() == 3 && list != 0) caption->Buttons()->button(0)->setChecked(true);
}

void TdlgProperties::RefreshImage() {
  const bool contactSheet = Find<QButtonGroup>("grpNavStyle")->checkedId() == 4;
  auto* separate = Find<QCheckBox>("ckbSeperateWin");
  separate->setEnabled(contactSheet);
  // Opening in a separate window is only possible in a contact sheet and is unchecked otherwise.
  if (!contactSheet) separate->setChecked(false);
  CaptionRules();
}

void TdlgProperties::RefreshFullResolution() {
  auto* link = Find<QCheckBox>("ckbLinkFullRes");
  const bool slideShow = Find<QButtonGroup>("grpNavStyle")->checkedId() == 5;
  // A slide show cannot link the full-resolution image, so the link is cleared. The caption and
  // non-JPEG copy follow the link box.
  link->setEnabled(!slideShow);
  if (slideShow) link->setChecked(false);
  for (const char* name : {"lblLinkFrCaption", "ebxLinkFrCaption", "ckbIncludeNonJpeg"})
    Find<QWidget>(name)->setEnabled(link->isChecked());
}

void TdlgProperties::RefreshRecursionPage() {
  // This reads the recurse box on the sheet, while RefreshBorder reads the copy's Recurse.
  const bool recurse = Find<QCheckBox>("ckbRecurse")->isChecked();
  Find<QWidget>("gbxFolderPage")->setEnabled(recurse);
  if (!recurse) return;
  const bool simple = Find<QCheckBox>("ckbFpSimpleList")->isChecked();
  for (const char* name : {"ckbFpThumbnails", "ckbFpAnnotation", "lblRecursionTextHeight", "ebxRecursionTextHeight"})
    Find<QWidget>(name)->setEnabled(!simple);
  auto* caption = Find<TRadioGroup>("rbgRecurseCaption");
  // Caption choice 2 is not available with a simple list; it moves to choice 0.
  if (simple && caption->Buttons()->checkedId() == 2) caption->Buttons()->button(0)->setChecked(true);
}

void TdlgProperties::RefreshContactSheet() {
  const bool contactSheet = Find<QButtonGroup>("grpNavStyle")->checkedId() == 4;
  Find<QWidget>("gbxContactSheet")->setEnabled(contactSheet);
  Find<QWidget>("gbxConPrologText")->setEnabled(contactSheet);
  if (!contactSheet) return;
  const int id = Find<QButtonGroup>("grpConProlog")->checkedId();
  const bool aboveOrBelow = id == 0 || id == 2;
  const bool beside = id == 1 || id == 3;
  // With no button pressed both sizes stay open.
  auto side = [this](const char* autoBox, bool allowed, std::initializer_list<const char*> sizeControls) {
    auto* box = Find<QCheckBox>(autoBox);
    box->setEnabled(allowed);
    if (!allowed) box->setChecked(false);
    for (const char* name : sizeControls) Find<QWidget>(name)->setEnabled(!box->isChecked());
  };
  // For example, id 0 allows automatic width and unchecks automatic height, so the height fields
  // stay open.
  side("ckbConPrologAutoWidth", aboveOrBelow, {"lblConPrologWidth", "ebxConPrologWidth"});
  side("ckbConPrologAutoHeight", beside, {"lblConPrologHeight", "ebxConPrologHeight"});
  const bool list = Find<TRadioGroup>("rbgTnList")->Buttons()->checkedId() == 1;
  // The per-page limit is disabled for list style 1.
  for (const char* name : {"lblMaxTnPerPage", "ebxMaxTnPerPage"}) Find<QWidget>(name)->setEnabled(!list);
}

void TdlgProperties::RefreshSlideShow() {
  const bool slideShow = Find<QButtonGroup>("grpNavStyle")->checkedId() == 5;
  Find<QWidget>("gbSlideShow")->setEnabled(slideShow);
  if (!slideShow) return;
  const bool blend = Find<QCheckBox>("ckbSsXBrowserBlend")->isChecked();
  // Cross-browser blending disables the transition style choice.
  for (const char* name : {"lblSsTransitionStyle", "cbxSsTransitionStyle"}) Find<QWidget>(name)->setEnabled(!blend);
  auto* audio = Find<QLineEdit>("ebxSsAudio");
  audio->end(false);
  // Autoplay and looping need an audio file name.
  for (const char* name : {"ckbSsAutoPlay", "ckbSsLoopAudio"}) Find<QWidget>(name)->setEnabled(!audio->text().isEmpty());
}

void TdlgProperties::RefreshControlBar() {
  const bool slideShow = Find<QButtonGroup>("grpNavStyle")->checkedId() == 5;
  Find<QWidget>("gbxSsNav")->setEnabled(slideShow);
  // The control bar's settings and sample show only for a slide show.
  Find<QWidget>("pSsFontSample")->setVisible(slideShow);
}

bool TdlgProperties::RefreshBanner() { return RefreshPageText(kBannerNames, TextKind::Banner); }

bool TdlgProperties::RefreshFooter() { return RefreshPageText(kFooterNames, TextKind::Footer); }

bool TdlgProperties::RefreshPageText(const PageTextNames& n, TextKind kind) {
  // Returns the include state, which RefreshFont uses for the banner and footer fonts.
  const bool on = Find<QCheckBox>(n.Include)->isChecked();
  auto* editor = Find<YwRichEdit>(n.Editor);
  editor->setEnabled(on);
  WidgetControl bar(Find<QWidget>(n.Bar)->findChild<QToolBar*>("tbFormat"));
  EnableControls(bar, on);
  // The editor's text defaults are set again from the copy on each refresh: first the base set,
  // then the kind's own.
  SetEditorTextDefaults(*editor, TextKind::None, ProjectCopy);
  SetEditorTextDefaults(*editor, kind, ProjectCopy);
  WidgetControl layout(Find<QWidget>(n.LayoutGroup));
  EnableControls(layout, on);
  // The size fields are set only while the text is included; otherwise the whole layout group is
  // already disabled.
  if (on) {
    const bool autoHeight = Find<QCheckBox>(n.AutoHeight)->isChecked();
    for (const char* name : {n.HeightLabel, n.Height}) Find<QWidget>(name)->setEnabled(!autoHeight);
    const bool autoWidth = Find<QCheckBox>(n.AutoWidth)->isChecked();
    for (const char* name : {n.WidthLabel, n.Width}) Find<QWidget>(name)->setEnabled(!autoWidth);
  }
  return on;
}

void TdlgProperties::RefreshTextArea() {
  const int id = Find<QButtonGroup>("grpImagePos")->checkedId();
  const bool floating = id >= kFloatLeftButton;
  const bool beside = id == 1 || id == 3;
  // One side of the text area may follow the image, the other is given.
  auto sideRules = [this](const char* autoBox, bool allowed, std::initializer_list<const char*> sizeControls) {
    auto* box = Find<QCheckBox>(autoBox);
    box->setEnabled(allowed);
    if (!allowed) box->setChecked(false);
    for (const char* name : sizeControls) Find<QWidget>(name)->setEnabled(!allowed || !box->isChecked());
  };
  sideRules("ckbAutoTextWidth", !floating && !beside, {"lblTextWidth", "ebxTextWidth"});
  sideRules("ckbAutoTextHeight", beside && !floating, {"lblTextHeight", "ebxTextHeight"});
  const bool slideShow = Find<QButtonGroup>("grpNavStyle")->checkedId() == 5;
  // Floating the image left or right is not offered in a slide show.
  for (const char* name : {"btnFloatImgL", "btnFloatImgR"}) Find<QWidget>(name)->setEnabled(!slideShow);
  CaptionRules();
}

void TdlgProperties::CaptionRules() {
  const bool fileName = Find<QCheckBox>("ckbImgPgUseFileName")->isChecked();
  Find<QWidget>("ckbWithExtension")->setEnabled(fileName);
  auto* date = Find<QCheckBox>("ckbIncludeDate");
  date->setEnabled(fileName);
  // The date can be added only to a file-name caption and is unchecked otherwise.
  if (!fileName) date->setChecked(false);
}

void TdlgProperties::ShowBackgroundSample(const t_Background& background) {
  const FontSampleBackground sample = SampleBackground(background);
  auto* picture = Find<QAbstractButton>("pBackgrounSample");
  QPixmap canvas(picture->iconSize());
  {
    QPainter painter(&canvas);
    // The sample is painted with a default font and no text, so only the background shows.
    PaintFontSample(painter, canvas.rect(), CHtmlFont(), sample, QString(), false);
  }
  picture->setIcon(QIcon(canvas));
  auto* label = Find<QLabel>("lblBkColor");
  const uint32_t c = background.Colour;
  // The colour holds red in its low byte: 0x0080FF shows as R:255, G:128, B:0.
  label->setText(QStringLiteral("R:%1, G:%2, B:%3").arg(c & 0xFF).arg(c >> 8 & 0xFF).arg(c >> 16 & 0xFF));
  // The colour label is greyed when a tiled picture covers the colour.
  label->setEnabled(sample.picture.isNull() || background.ImagePosition != BackgroundPlacement::Tiled);
}

void TdlgProperties::SetFontSlots(int node) {
  const FontEdit* first = FindFontEdit(node, 1);
  const FontEdit* second = FindFontEdit(node, 2);
  // Slots not used by the node become kNoSlot. The fonts are copied so FormPaint can repaint
  // without going back to the table.
  FontSlot1 = first != nullptr ? first->Slot : kNoSlot;
  FontSlot2 = second != nullptr ? second->Slot : kNoSlot;
  if (first != nullptr) SlotFont1 = ProjectCopy.*(first->Font);
  if (second != nullptr) SlotFont2 = ProjectCopy.*(second->Font);
  // The second font panel shows only for nodes that edit two fonts.
  Find<QWidget>("pnlFont_2")->setVisible(second != nullptr);
}

void TdlgProperties::PaintFontSlot(int slot, const CHtmlFont& font, const FontSampleBackground& background) {
  // Out-of-range slots and the empty entry 8 paint nothing.
  if (slot < 0 || slot >= static_cast<int>(kFontSlots.size()) || kFontSlots[slot].Picture == nullptr) return;
  const FontSlotInfo& info = kFontSlots[slot];
  CHtmlFont shown = font;
  const char* text = info.Text;
  // The control bar's sample text follows its style. The glyph style also forces kGlyphFace on the
  // font shown, not on the one stored.
  if (slot == kControlBarSlot) {
    const int style = ControlBarStyle();
    text = kControlBarTexts[static_cast<size_t>(style)];
    if (style == kGlyphStyle) shown.SetFace(kGlyphFace);
  }
  QPixmap canvas(kFontSampleWidth, kFontSampleHeight);
  {
    QPainter painter(&canvas);
    // The link slot is painted with the last argument set, unlike every other slot.
    PaintFontSample(painter, canvas.rect(), shown, background, QString::fromLatin1(text), slot == kLinkSlot);
  }
  Find<QAbstractButton>(info.Picture)->setIcon(QIcon(canvas));
  ShowFontDescription(*Find<QLabel>(info.Label), shown);
}

int TdlgProperties::ControlBarStyle() const {
  // No checked button (-1), or any index beyond the glyph style, is clamped into 0 to kGlyphStyle.
  return std::clamp(Find<TRadioGroup>("rbgSsNavStyle")->ItemIndex(), 0, kGlyphStyle);
}

void TdlgProperties::ShowFontDescription(QLabel& label, const CHtmlFont& font) {
  // A default face is described as 10 points, whatever size the font holds.
  const bool byDefault = font.Face == CHtmlFont::kDefaultFace;
  label.setText(QStringLiteral("%1 %2 points")
                    .arg(QString::fromStdString(font.Face))
                    .arg(byDefault ? 10 : font.GetPointSize()));
}

void TdlgProperties::FormPaint() {
  const int node = CurrentNodeId();
  const FontEdit* first = FindFontEdit(node, 1);
  if (first == nullptr) return;
  // Both panels are painted on the first panel's Painted background; nodes without fonts paint
  // nothing.
  const FontSampleBackground background = SampleBackground(ProjectCopy.*(first->Painted));
  PaintFontSlot(FontSlot1, SlotFont1, background);
  if (FontSlot2 != kNoSlot) PaintFontSlot(FontSlot2, SlotFont2, background);
}

void TdlgProperties::OnBtnFont(int panel) {
  const FontEdit* edit = FindFontEdit(CurrentNodeId(), panel);
  if (edit == nullptr) return;
  // The font dialog shows the Edited background, which differs from the painted one only for the
  // hit counter.
  const FontSampleBackground background = SampleBackground(ProjectCopy.*(edit->Edited));
  CHtmlFont copy = ProjectCopy.*(edit->Font);
  const char* sample = kFontSlots[edit->Slot].Text;
  int flags = edit->Slot == kLinkSlot ? TdlgFont::kLinkMode : 0;
  const bool glyphs = edit->Slot == kControlBarSlot && ControlBarStyle() == kGlyphStyle;
  if (edit->Slot == kControlBarSlot) sample = kControlBarTexts[static_cast<size_t>(ControlBarStyle())];
  // In the glyph style the dialog gets kGlyphFace with a fixed face, and the face is applied again
  // after the dialog, so the glyph face is what is stored.
  if (glyphs) {
    copy.SetFace(kGlyphFace);
    flags = TdlgFont::kFixedFace;
  }
  TdlgFont dlgFont(this);
  dlgFont.SetFont(copy, background, QString::fromLatin1(edit->Caption), QString::fromLatin1(sample), flags);
  if (RunModal(dlgFont) != kResultOk) return;
  if (glyphs) copy.SetFace(kGlyphFace);
  // The font is stored in the copy and in its slot, then repainted on the Edited background.
  ProjectCopy.*(edit->Font) = copy;
  (panel == 2 ? SlotFont2 : SlotFont1) = copy;
  PaintFontSlot(edit->Slot, copy, background);
}

void TdlgProperties::OnBtnFolder(bool source) {
  auto* box = Find<QLineEdit>(source ? "ebxSourceFolder" : "ebxTargetFolder");
  QString folder = box->text();
  std::error_code error;
  // The error_code overload returns false instead of throwing; an empty or missing folder starts
  // the chooser in the documents folder.
  if (!std::filesystem::is_directory(folder.toStdString(), error))
    folder = QString::fromStdString(GetMyDocumentsFolder());
  // The box changes only when a folder is chosen.
  if (SelectFolder(this, source ? "Select Source Folder" : "Select Exhibit Folder", folder, source)) {
    box->setText(folder);
    box->end(false);
  }
}

void TdlgProperties::OnBtnBkImage() {
  auto* box = Find<QLineEdit>("ebxBkImage");
  QString file = box->text();
  if (SelectFileToOpen(this, file, BkImageFilterIndex, QString::fromStdString(BackgroundImagesFolder),
                       kImageFilter)) {
    box->setText(file);
    // A chosen file is saved into the current background and read back, so the sample and position
    // controls follow it.
    RetakeNode();
  }
  // The GIF note is updated even when the choice is cancelled.
  Find<QWidget>("lblGif")->setVisible(IsGifFile(box->text()));
}

void TdlgProperties::OnBtnBkColor() {
  const BackgroundNode* node = FindBackgroundNode(CurrentNodeId());
  if (node == nullptr) return;
  auto* html = Find<QLineEdit>("ebxHtmlColor");
  const WinColour shown =
      ColourOfHtmlText(html->text().toStdString()).value_or((ProjectCopy.*(node->Background)).Colour);
  const std::optional<WinColour> chosen = ChooseColour(this, shown);
  if (!chosen) return;
  // The choice is written as HTML text and taken into the block by RetakeNode.
  html->setText(QString::fromStdString(HtmlTextOfColour(*chosen)));
  RetakeNode();
}

void TdlgProperties::OnBtnBrowseAudio() {
  auto* box = Find<QLineEdit>("ebxSsAudio");
  QString file = box->text();
  // A cancelled choice leaves the box and rules unchanged.
  if (!SelectAudioFile(this, file, AudioFilterIndex, QString::fromStdString(BackgroundSoundsFolder))) return;
  box->setText(file);
  box->end(false);
  Refresh(36);
}

QPoint SpellWindowPosition(const QRect& dialog, QSize window, const QRect& editor, QSize screen) {
  // For example, with the dialog at left 100 and 600 wide, and a 200 by 150 window: left is 100 +
  // (600 - 200) / 2 = 300. An editor at top 400 gives top 400 - 150 - 4 = 246, which fits above
  // it. An editor at top 100 gives top 0, which would overlap, so the window goes 8 below the
  // editor's bottom.
  int left = std::max(0, dialog.left() + (dialog.width() - window.width()) / 2);
  if (dialog.left() + window.width() > screen.width()) left = screen.width() - window.width();
  int top = std::max(0, editor.top() - window.height() - 4);
  if (top + window.height() > editor.top()) top = editor.bottom() + 8;
  // A window that would run past the screen's bottom is pulled back up to it.
  if (top + window.height() > screen.height()) top = screen.height() - window.height();
  return {left, top};
}

void TdlgProperties::SpellCheck(YwRichEdit& editor) {
  if (!dlgEdsSpell_.OpenDictionary()) return;
  // The placement is worked out when the spell window asks, from the editor's place on screen at
  // that time.
  dlgEdsSpell_.SetWindowPlacement([this, &editor](QSize window) {
    const QRect onScreen(editor.mapToGlobal(QPoint(0, 0)), editor.size());
    const QSize screen = editor.screen() != nullptr ? editor.screen()->geometry().size() : QSize();
    return SpellWindowPosition(frameGeometry(), window, onScreen, screen);
  });
  dlgEdsSpell_.ClearResult();
  // With a selection only the selection is checked; otherwise the check runs from the start.
  dlgEdsSpell_.SetSpellCheckMode(editor.textCursor().hasSelection() ? SpellCheckMode::Selection
                                                                     : SpellCheckMode::FromStart);
  dlgEdsSpell_.SpellCheck(editor);
  if (dlgEdsSpell_.Result() != SpellResult::Cancelled)
    CMessage::Box(ToWindowHandle(this), LoadStr(kSpellingCompleted), MsgBox::kOk | MsgBox::kIconInformation);
  dlgEdsSpell_.CloseDictionary();
  // The dialog takes the focus back from the spell window.
  activateWindow();
}

}  // namespace glx

namespace glx {
namespace {

// The properties a template's retain choices clear or keep, bit by bit.
struct RetainedItems {
  std::string SourceFolder;
  std::string ExhibitFolder;
  bool IncludeHostLink = false;
  std::string HostLinkLabel;
  std::string HostLinkUrl;
  std::string BannerText;
  std::string FooterText;
  std::string SlideAudioFile;
  std::string Description;
  t_Background ExhibitBackground;
  t_Background BannerBackground;
  t_Background FooterBackground;

  // Copies every field PutBack may restore, in the struct's field order.
  static RetainedItems Of(const CProject& p) {
    return {p.SourceFolder,      p.ExhibitFolder,  p.IncludeHostLink, p.HostLinkLabel,
            p.HostLinkUrl,       p.BannerText,     p.FooterText,      p.SlideAudioFile,
            p.Description,       p.ExhibitBackground, p.BannerBackground, p.FooterBackground};
  }
  // Each mask bit restores one group: 0x01 source folder, 0x02 exhibit folder, 0x04 host link,
  // 0x08 banner, 0x10 footer, 0x20 all three backgrounds, 0x40 slide audio, 0x80 description. For
  // example, 0x03 restores both folders only.
  void PutBack(CProject& p, uint8_t mask) const {
    if (mask & 0x01) p.SourceFolder = SourceFolder;
    if (mask & 0x02) p.ExhibitFolder = ExhibitFolder;
    if (mask & 0x04) {
      p.IncludeHostLink = IncludeHostLink;
      p.HostLinkLabel = HostLinkLabel;
      p.HostLinkUrl = HostLinkUrl;
    }
    if (mask & 0x08) p.BannerText = BannerText;
    if (mask & 0x10) p.FooterText = FooterText;
    if (mask & 0x20) {
      p.ExhibitBackground = ExhibitBackground;
      p.BannerBackground = BannerBackground;
      p.FooterBackground = FooterBackground;
    }
    if (mask & 0x40) p.SlideAudioFile = SlideAudioFile;
    if (mask & 0x80) p.Description = Description;
  }
};

void ClearForTemplate(CProject& p, uint8_t mask) {
  // Each set bit resets its group: folders go back to the user's picture and document folders, the
  // host link is turned off with the label "Back", and the texts are emptied.
  if (mask & 0x01) p.SourceFolder = GetMyPicturesFolder();
  if (mask & 0x02) p.ExhibitFolder = GetMyDocumentsFolder() + "/My Exhibits";
  if (mask & 0x04) {
    p.IncludeHostLink = false;
    p.HostLinkLabel = "Back";
    p.HostLinkUrl.clear();
  }
  if (mask & 0x08) p.BannerText.clear();
  if (mask & 0x10) p.FooterText.clear();
  // Bit 0x20 clears only the exhibit background's image file; the colours and the banner and
  // footer backgrounds stay.
  if (mask & 0x20) p.ExhibitBackground.SetImageFile("");
  if (mask & 0x40) p.SlideAudioFile.clear();
  if (mask & 0x80) p.Description.clear();
}

uint8_t AskRetainMask(QWidget* owner, int mode) {
  TdlgTemplatesRetain retain(owner);
  retain.SetMode(mode);
  // The mask is read whatever button closed the dialog.
  RunModal(retain);
  return retain.RetainMask;
}

}  // namespace

void TdlgProperties::btnTemplateSaveClick() {
  // The controls are saved first so the template holds what the sheets show. The eight groups are
  // recorded before the chosen ones are cleared.
  ControlsToProject(ProjectCopy);
  const RetainedItems own = RetainedItems::Of(ProjectCopy);
  ClearForTemplate(ProjectCopy, AskRetainMask(this, 0));
  {
    TdlgTemplates templates(this);
    templates.SetUp(&ProjectCopy, TemplatesMode::Save);
    RunModal(templates);
  }
  // Every group is put back after the template dialog, so the clearing affects only the template
  // written. The controls already show these values and are not reloaded.
  own.PutBack(ProjectCopy, 0xFF);
}

void TdlgProperties::btnTemplateLoadClick() {
  // The folders, texts (the banner and footer editors' too) and link as the
  // controls show them; the backgrounds as the copy holds them.
  CProject shown;
  // A copy with the plain fields saved from the controls gives the texts and link as shown,
  // without saving into ProjectCopy itself.
  shown = ProjectCopy;
  binder_.Save(PlainSheetFields(), shown);
  const RetainedItems own = RetainedItems::Of(shown);
  TdlgTemplates templates(this);
  templates.SetUp(&ProjectCopy, TemplatesMode::Load);
  // A cancelled load leaves the copy and the controls unchanged.
  if (RunModal(templates) != kResultOk) return;
  // The retain dialog's mask then puts the chosen groups back over the loaded template.
  own.PutBack(ProjectCopy, AskRetainMask(this, 1));
  ProjectToControls(ProjectCopy);
  // The current node's block is reloaded too, since ProjectToControls loads only the plain and
  // size fields.
  LoadNodeBlock(CurrentNodeId());
}

}  // namespace glx
