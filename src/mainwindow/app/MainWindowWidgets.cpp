// TfrmMain's building: the layout, the menus, the tool bar, the status bar
// and the caption pane's actions, every widget under its object name. The
// menu items are wired to the commands here as they are made.
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "gui/pictures/PictureCatalogue.h"
#include "gui/pictures/Pictures.h"
#include "mainwindow/app/MainWindow.h"
#include "mainwindow/app/ToolBarButtons.h"
#include "mainwindow/commands/HelpCommands.h"
#include "mainwindow/commands/ToolCommands.h"
#include "mainwindow/captions/CaptionDock.h"
#include "mainwindow/captions/CaptionPane.h"
#include "mainwindow/views/MarkerPanel.h"

namespace glx {
namespace {

// Used below as the image stack's minimum height. The vertical splitter cannot collapse its
// children, so dragging the caption pane up stops with 60 pixels of image pane left.
constexpr int kMinImageHeight = 60;

// One Zoom Percent menu item: its object name, and the percent stored as the action's data for
// ViewCommands::ZoomPercentChosen to read.
struct ScaleItem {
  const char* Name;
  int Percent;
};
// Listed from largest to smallest, the order the Zoom Percent menu shows them. For example,
// {"mnuFixedScale75", 75} becomes an item captioned "75%" whose data is 75.
constexpr ScaleItem kScaleItems[] = {
    {"mnuFixedScale200", 200}, {"mnuFixedScale175", 175}, {"mnuFixedScale150", 150},
    {"mnuFixedScale125", 125}, {"mnuFixedScale100", 100}, {"mnuFixedScale75", 75},
    {"mnuFixedScale50", 50},   {"mnuFixedScale25", 25},   {"mnuFixedScale10", 10}};

// Hints are written "short|long": the short part is the tool tip, the long
// one goes to the status bar.
template <typename Target>
void SetHint(Target* target, const QString& hint) {
  // An empty hint leaves the target's tips as they were. AddToolBarButton relies on this when its
  // hint is null, so it can copy the command's tips afterwards.
  if (hint.isEmpty()) return;
  // Only the first bar splits the hint: "Save|Save the exhibit project" gives the tool tip "Save"
  // and the status tip "Save the exhibit project". A hint with no bar, such as the scale box's,
  // becomes both tips whole.
  const qsizetype bar = hint.indexOf('|');
  target->setToolTip(bar < 0 ? hint : hint.left(bar));
  target->setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
}

// The tool bar from left to right: buttons running a menu action,
// separators (tbd...) and the scale panel.
struct ToolBarSlot {
  // Decides the slot's kind in BuildToolBar: a "tbd" prefix makes a separator, "pnlScale" makes
  // the scale panel, and any other name makes a button. It is also the item's object name and its
  // key in ui_.toolBarItems.
  const char* Name;
  const char* Command;  // the menu action the button runs; none: the window wires it
  const char* Hint;     // none: the command's own
};
// Each Command must name an action that already exists when BuildToolBar runs, either from
// BuildMenus or from BuildImageActions. Otherwise Named stops the program.
constexpr ToolBarSlot kToolBarSlots[] = {
    {"tbbNewProject", "actFileNew", "New|Create a new exhibit project"},
    {"tbbOpen", "actFileOpen", "Open|Open an exhibit project"},
    {"tbbSave", "actFileSave", "Save|Save the exhibit project"},
    {"tbdFile", nullptr, nullptr},
    {"tbbProperties", "mnuProperties", "Exhibit Properties|Edit exhibit properties"},
    {"tbdProperties", nullptr, nullptr},
    {"tbbBuildAll", "mnuBuildAll", "Build Exhibit|Build the whole exhibit"},
    {"tbbHtml", nullptr, "HTML Only|Write every page of the exhibit again, no images"},
    {"tbdBuild", nullptr, nullptr},
    {"tbbSpell", "actSpellCheck",
     "Check spelling|Check spelling for current image (With Shift Key will check entire exhibit)"},
    {"tbdSpell", nullptr, nullptr},
    {"pnlScale", nullptr, nullptr},
    {"tbdScale", nullptr, nullptr},
    {"tbbAddImage", "actAddImages", nullptr},
    {"tbbRemoveImage", "actRemoveImages", nullptr},
    {"tbbExclude", "actExclude", "Exclude Image|Leave the selected images out of the exhibit"},
    {"tbdExclude", nullptr, nullptr},
    {"tbbCrop", "pumCrop", "Crop mode|Set the image view to crop mode"},
    {"tbbSection", "actAddSection", nullptr},
    {"tbdSection", nullptr, nullptr},
    {"tbbUpload", "mnuUpload", "Transfer exhibit|Transfer exhibit to remote host"},
    {"tbdUpload", nullptr, nullptr},
    {"tbbPreview", "mnuBuildPreview", "Preview|Show the exhibit in the browser"},
    {"tbdPreview", nullptr, nullptr},
    {"tbbHelp", "actHelp", "Help|Show the help for the main window"},
};

}  // namespace

// Builds a horizontal splitter with the tree on the left and a client panel on the right. The
// client holds a vertical splitter with the image stack on top and the caption pane below.
// WireCaptionPane needs pnlText, pnlImage and spltrXAxis, so this must run before it.
void TfrmMain::BuildLayout() {
  // Sets a 14-pixel Arial as the window's font, which its child widgets inherit unless they set
  // their own.
  QFont font("Arial");
  font.setPixelSize(14);
  setFont(font);
  setMinimumSize(472, 320);

  ui_.spltrYAxis = new QSplitter(Qt::Horizontal, this);
  ui_.spltrYAxis->setObjectName("spltrYAxis");
  // Together with the tree's minimum width, this keeps a drag of the splitter from hiding the tree
  // entirely.
  ui_.spltrYAxis->setChildrenCollapsible(false);
  ui_.tvImages = new QTreeView(ui_.spltrYAxis);
  ui_.tvImages->setObjectName("tvImages");
  ui_.tvImages->setHeaderHidden(true);
  ui_.tvImages->setMinimumWidth(kMinTreeWidth);

  // Exists only to hold the vertical splitter in a zero-margin layout on the right of the
  // horizontal splitter.
  auto* pnlClient = new QWidget(ui_.spltrYAxis);
  pnlClient->setObjectName("pnlClient");
  auto* clientLayout = new QVBoxLayout(pnlClient);
  clientLayout->setContentsMargins(0, 0, 0, 0);
  ui_.spltrXAxis = new QSplitter(Qt::Vertical, pnlClient);
  ui_.spltrXAxis->setObjectName("spltrXAxis");
  ui_.spltrXAxis->setChildrenCollapsible(false);
  clientLayout->addWidget(ui_.spltrXAxis);
  // The right-hand pane stacks the thumbnail grid and the single-image view.
  ui_.pnlImage = new QStackedWidget(ui_.spltrXAxis);
  ui_.pnlImage->setObjectName("pnlImage");
  ui_.pnlImage->setFrameShape(QFrame::StyledPanel);
  // Its own caption shows while the tree loads.
  ui_.pnlImageCaption = new QLabel(ui_.pnlImage);
  ui_.pnlImageCaption->setObjectName("pnlImageCaption");
  ui_.pnlImageCaption->setAlignment(Qt::AlignCenter);
  // As the stack's first page it is the one shown until another page is added and made current.
  ui_.pnlImage->addWidget(ui_.pnlImageCaption);
  ui_.pnlImage->setMinimumHeight(kMinImageHeight);
  // Becomes index 1 of spltrXAxis, below the image stack at index 0.
  ui_.pnlText = new CaptionPane(ui_.spltrXAxis);
  // Index 0 is the image stack: when the window's height changes, it takes the change while the
  // caption pane keeps its stretch of 0.
  ui_.spltrXAxis->setStretchFactor(0, 1);
  // Index 1 is pnlClient, so extra width goes to the right-hand side and not to the tree.
  ui_.spltrYAxis->setStretchFactor(1, 1);
  setCentralWidget(ui_.spltrYAxis);
}

// The window parents every action, so Named finds it by object name even with a null menu. An
// action in no menu fires its shortcut only once it is also added to a widget with addAction, as
// BuildImageActions does.
QAction* TfrmMain::AddAction(QMenu* menu, const char* name, const QString& caption,
                             const QString& hint) {
  auto* action = new QAction(caption, this);
  action->setObjectName(name);
  SetHint(action, hint);
  if (menu) menu->addAction(action);
  return action;
}

// qFatal ends the process, matching the [[noreturn]] declaration. For example, Named("mnuFoo")
// prints: The main window has no QAction named "mnuFoo".
void TfrmMain::NotMade(const char* type, std::string_view name) {
  qFatal("The main window has no %s named \"%.*s\"", type, int(name.size()), name.data());
}

// Must run before BuildToolBar and WireCaptionPane. The tool bar's slots trigger mnuProperties,
// mnuBuildAll, actSpellCheck, mnuUpload, mnuBuildPreview and actHelp, and the popup and the
// caption pane reuse tbaShowToolBar and mnuFloatPnlText.
void TfrmMain::BuildMenus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName("mnuMain");
  // Each menu gets an object name so that Named<QMenu> can reach it.
  auto menu = [&](const char* name, const QString& caption) {
    QMenu* m = bar->addMenu(caption);
    m->setObjectName(name);
    return m;
  };
  QMenu* file = menu("mnuFile", "&File");
  BuildFileMenu(file);
  QMenu* view = menu("mnuView", "&View");
  BuildViewMenu(view);

  QMenu* exhibit = menu("mnuExhibit", "E&xhibit");
  AddAction(exhibit, "mnuProperties", "Properties ...", "Gallery properties");
  BuildSortingMenu(exhibit);

  QMenu* build = menu("mnuBuild", "&Build");
  QMenu* all = build->addMenu("All");
  all->setObjectName("mnuBuildAllMenu");
  // The doubled ampersand shows a literal "&" in the caption, "Images & HTML", rather than marking
  // a mnemonic.
  AddAction(all, "mnuBuildAll", "Images && HTML", "Build All|Build the whole exhibit")
      ->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F5));
  AddAction(all, "mnuBuildHTMLOnly", "HTML Only", "HTML Only|Write every page again, no images")
      ->setShortcut(QKeySequence(Qt::Key_F5));
  // The keys work with the menu closed too.
  addActions({Named("mnuBuildAll"), Named("mnuBuildHTMLOnly")});
  AddAction(build, "mnuBuildFolder", "Build Folder", "Build Folder|Build the selected folder");
  AddAction(build, "mnuMakeImage", "Make Image", "Make Image|Build the selected image");
  AddAction(build, "mnuUpdateHtml", "Update HTML",
            "Update HTML|Write the selected folder's pages again");
  QAction* divider = build->addSeparator();
  divider->setObjectName("mnuBuildDiv_2");
  AddAction(build, "mnuBuildPreview", "Preview", "Preview|Show the exhibit in the browser");
  // Upload does not go through the build commands; the triggered signal calls ftpLauncher_.Launch
  // directly.
  connect(AddAction(build, "mnuUpload", "Transfer Files ...",
                    "Transfer exhibit|Transfer exhibit to remote host"),
          &QAction::triggered, this, [this] { ftpLauncher_.Launch(); });
  // The Build items' state is worked out each time the menu opens, from the node the editors hold
  // (TextNode), via the static UpdateMenu.
  connect(build, &QMenu::aboutToShow, this,
          [this] { FMBuildCommands::UpdateMenu(*this, TextNode); });

  QMenu* tools = menu("mnuTools", "&Tools");
  QMenu* spelling = tools->addMenu("Check Spelling");
  spelling->setObjectName("mnuSpellCheck");
  // F7 checks the current image, and Shift+F7 runs the Check All action.
  AddAction(spelling, "actSpellCheck", "Check Current")->setShortcut(Qt::Key_F7);
  AddAction(spelling, "ActSpellCheckAll", "Check All")->setShortcut(Qt::SHIFT | Qt::Key_F7);
  AddAction(tools, "mnuDefaultText", "Default Text ...",
            "Default Text|Set the default text attributes");
  AddAction(tools, "mnuToolsLowerCase", "Set To Lower Case ...");
  AddAction(tools, "mnuResequenceFileNames", "Resequence Filenames ...");
  AddAction(tools, "mnuRotateOriginal", "Rotate Original Images ...");
  tools->addSeparator();
  AddAction(tools, "mnuOptions", "Options ...", "Options|Set the program's options");
  // tools_ is dereferenced only when the menu opens, so it may be made after BuildMenus but must
  // exist before the menu can first be shown.
  connect(tools, &QMenu::aboutToShow, this, [this] { tools_->UpdateMenu(); });

  QMenu* help = menu("mnuHelp", "&Help");
  QAction* actHelp = AddAction(help, "actHelp", "&Help", "Help|Show the help for the main window");
  actHelp->setShortcut(Qt::Key_F1);
  // F1 fires only while the main window is active, unlike Shift+F2 for the floating caption
  // window.
  actHelp->setShortcutContext(Qt::WindowShortcut);
  connect(actHelp, &QAction::triggered, this, [this] { ShowWindowHelp(*this); });
  QAction* about = AddAction(help, "mnuAbout", "&About ...", "About|About Glimmerax");
  connect(about, &QAction::triggered, this, [this] { ShowAboutBox(*this); });
}

// The recent-project slots are kSlots hidden actions with no caption, named mnuMru0 onward. Each
// lambda captures its own index, so mnuMru2 calls OpenRecent(2).
void TfrmMain::BuildFileMenu(QMenu* file) {
  AddAction(file, "actFileNew", "&New ...", "New|Create a new exhibit project")
      ->setShortcut(QKeySequence::New);
  AddAction(file, "actFileOpen", "&Open ...", "Open|Open an exhibit project")
      ->setShortcut(QKeySequence::Open);
  AddAction(file, "actFileSave", "&Save", "Save|Save the exhibit project")
      ->setShortcut(QKeySequence::Save);
  AddAction(file, "actSaveAs", "Save As ...", "Save As|Save the exhibit project under a new name");
  AddAction(file, "mnuFileClose", "&Close", "Close|Close the exhibit project");
  file->addSeparator();
  QMenu* reopen = file->addMenu("&Reopen");
  reopen->setObjectName("mnuReopen");
  // Only made checkable here; no handler is connected in this file.
  QAction* atStartup = AddAction(reopen, "mnuReopenAtStartup", "Open Most Recent At Startup");
  atStartup->setCheckable(true);
  connect(AddAction(reopen, "pumMruClearList", "Clear List"), &QAction::triggered, this,
          [this] { fileCommands_.ClearRecentList(); });
  reopen->addSeparator();
  for (int n = 0; n < RecentProjects::kSlots; ++n) {
    const std::string name = "mnuMru" + std::to_string(n);
    QAction* slot = AddAction(reopen, name.c_str(), QString());
    slot->setVisible(false);
    connect(slot, &QAction::triggered, this, [this, n] { fileCommands_.OpenRecent(n); });
  }
  file->addSeparator();
  // Exit uses QWidget::close, so it passes through closeEvent just as the title bar's close button
  // does.
  connect(AddAction(file, "mnuFileExit", "&Exit", "Exit|End Glimmerax"), &QAction::triggered, this,
          &QWidget::close);
  // The File menu's items are updated each time the menu opens, through fileCommands_.UpdateMenu.
  connect(file, &QMenu::aboutToShow, this, [this] { fileCommands_.UpdateMenu(); });
}

void TfrmMain::BuildViewMenu(QMenu* view) {
  QAction* showToolBar = AddAction(view, "tbaShowToolBar", "Show Tool Bar");
  showToolBar->setCheckable(true);
  // Starts ticked because the tool bar is shown at start; the popup reuses this same action, so
  // both show one tick.
  showToolBar->setChecked(true);
  connect(showToolBar, &QAction::triggered, this, [this] { viewCommands_.ShowToolBar(); });
  view->addSeparator();

  QMenu* fontSize = view->addMenu("Font Size");
  fontSize->setObjectName("mnuFontSize");
  // An action group is exclusive by default, so only one size is ticked. The chosen item's data,
  // 8, 10 or 12 points, reaches SelectFontSize; Large gives 12.
  auto* fonts = new QActionGroup(this);
  for (auto [name, caption, points] :
       {std::tuple{"mnuFontSmall", "Small", 8}, std::tuple{"mnuFontNormal", "Medium", 10},
        std::tuple{"mnuFontLarge", "Large", 12}}) {
    QAction* item = AddAction(fontSize, name, caption);
    item->setCheckable(true);
    item->setData(points);
    fonts->addAction(item);
  }
  connect(fonts, &QActionGroup::triggered, this,
          [this](QAction* item) { viewCommands_.SelectFontSize(item); });

  QMenu* zoom = view->addMenu("Zoom");
  zoom->setObjectName("mnuZoom");
  QAction* fixed = AddAction(zoom, "mnuFixedScale", "Fixed Scale");
  fixed->setCheckable(true);
  connect(fixed, &QAction::triggered, this, [this] { viewCommands_.FixedScaleMenuToggled(); });
  // Kept in ui_ so the view commands can reach the submenu directly.
  ui_.mnuZoomPercent = zoom->addMenu("Zoom Percent");
  ui_.mnuZoomPercent->setObjectName("mnuZoomPercent");
  auto* percents = new QActionGroup(this);
  for (const ScaleItem& scale : kScaleItems) {
    QAction* item = AddAction(ui_.mnuZoomPercent, scale.Name, QString("%1%").arg(scale.Percent));
    item->setCheckable(true);
    item->setData(scale.Percent);
    percents->addAction(item);
  }
  // The exclusive group hands the chosen action to ZoomPercentChosen. Picking "150%" passes an
  // item whose data is 150.
  connect(percents, &QActionGroup::triggered, this,
          [this](QAction* item) { viewCommands_.ZoomPercentChosen(item); });

  QAction* source = AddAction(view, "mnuSourceImagePriority", "Source Image",
                              "Source Image|Load source images into image pane");
  source->setCheckable(true);
  connect(source, &QAction::triggered, this, [this] { viewCommands_.SourceImageToggled(); });

  // No handler here: WireCaptionPane routes it to actFloatPnlText and renames it with the docking
  // state.
  AddAction(view, "mnuFloatPnlText", "Float Edit Window");
  connect(view, &QMenu::aboutToShow, this, [this] { viewCommands_.UpdateMenu(); });
}

void TfrmMain::BuildSortingMenu(QMenu* exhibit) {
  AddAction(nullptr, "actAutoSort", "Auto Sort",
            "Automatic sorting|Thumbnails are automatically sorted alphabetically")
      ->setCheckable(true);
  AddAction(nullptr, "actManualSort", "Manual Sort",
            "Manual Sorting|Thumbnails can be arranged  by drag  & drop")
      ->setCheckable(true);
  AddAction(nullptr, "actManualSortReset", "Reset",
            "Reset manual sort|Resets manual sort order to same as auto sort order");
  QMenu* sorting = exhibit->addMenu("Sorting");
  sorting->setObjectName("mnuSorting");
  // The menu's items carry captions of their own and run the actions,
  // showing their ticks and state.
  for (auto [name, caption, command] : {std::tuple{"mnuAutoSort", "Automatic", "actAutoSort"},
                                        std::tuple{"mnuManualSort", "Manual", "actManualSort"},
                                        std::tuple{"mnuManualReset", "Reset", "actManualSortReset"}}) {
    QAction* action = Named(command);
    QAction* item = AddAction(sorting, name, caption);
    // Copies the tips AddAction set on the action from its hint, since the item's own AddAction
    // call has no hint.
    item->setToolTip(action->toolTip());
    item->setStatusTip(action->statusTip());
    item->setCheckable(action->isCheckable());
    // A click triggers the action; the toggled link then sets the item's tick to the action's
    // state, so the two agree whenever they started equal.
    connect(item, &QAction::triggered, action, &QAction::trigger);
    connect(action, &QAction::toggled, item, &QAction::setChecked);
    connect(action, &QAction::enabledChanged, item, &QAction::setEnabled);
  }
}

// The image actions are made first because the slots for tbbAddImage, tbbExclude, tbbCrop and
// tbbSection trigger them.
void TfrmMain::BuildToolBar() {
  ui_.tlbrBuild = addToolBar("Tool Bar");
  ui_.tlbrBuild->setObjectName("tlbrBuild");
  ui_.tlbrBuild->setMovable(false);
  ui_.tlbrBuild->setIconSize(QSize(20, 20));
  BuildImageActions();
  for (const ToolBarSlot& slot : kToolBarSlots) {
    const std::string_view name(slot.Name);
    QAction* item = name.starts_with("tbd") ? ui_.tlbrBuild->addSeparator()
                    : name == "pnlScale"    ? AddScalePanel()
                                            : AddToolBarButton(slot.Name, slot.Command, slot.Hint);
    // Buttons already carry this name from AddAction. Separators and the scale panel's action get
    // their slot name only here.
    item->setObjectName(slot.Name);
    // Every slot's action is stored under its name, e.g. "tbdFile" maps to that separator.
    ui_.toolBarItems.emplace(slot.Name, item);
  }
  // The crop button shows crop mode as pressed.
  Named("tbbCrop")->setCheckable(true);
  // Only pumCrop drives the tick. Clicking the button triggers pumCrop through AddToolBarButton,
  // whose toggle then sets the button to the same state.
  connect(Named("pumCrop"), &QAction::toggled, Named("tbbCrop"), &QAction::setChecked);

  BuildToolBarPopup();
}

// Only the actions passed to addAction get working shortcuts: Ctrl+I, Ctrl+R, F8, Shift+F8, and
// Ctrl+E or F4 for Exclude. pumDelete, pumCrop and the other pum actions are reachable only
// through menus or buttons.
void TfrmMain::BuildImageActions() {
  addAction(AddAction(nullptr, "actAddImages", "Add Images", "Add Images|Add images to the exhibit"));
  Named("actAddImages")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
  addAction(AddAction(nullptr, "actRemoveImages", "Remove Images",
                      "Remove Images|Remove images from the exhibit"));
  Named("actRemoveImages")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
  AddAction(nullptr, "pumDelete", "Delete");
  AddAction(nullptr, "pumCrop", "Crop Mode", "Crop mode|Set the image view to crop mode")
      ->setCheckable(true);
  AddAction(nullptr, "pumCropDialog", "Set Crop Rectangle ...");
  AddAction(nullptr, "pumClearCropping", "Clear Cropping");
  addAction(AddAction(nullptr, "actSetClipRect", "Set Crop Rectangle"));
  Named("actSetClipRect")->setShortcut(QKeySequence(Qt::Key_F8));
  addAction(AddAction(nullptr, "actRecallClipRect", "Recall Crop Rectangle"));
  Named("actRecallClipRect")->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F8));
  QAction* exclude = AddAction(nullptr, "actExclude", "&Exclude",
                               "Exclude images|Exclude images from the exhibit");
  exclude->setCheckable(true);
  exclude->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_E), QKeySequence(Qt::Key_F4)});
  addAction(exclude);
  AddAction(nullptr, "actAddSection", "Add Image Section",
            "Create an image section|Create an image that is a cropped section of  this image");
  AddAction(nullptr, "actRemoveSection", "Remove Image Section",
            "Remove section image|Remove this section image from the exhibit");
  AddAction(nullptr, "actRenameSection", "Rename Image Section",
            "Rename image section|Rename this image section");
}

// The QAction that addWidget returns stands for the panel in the tool bar, and BuildToolBar names
// it "pnlScale". The combo box is left empty here.
QAction* TfrmMain::AddScalePanel() {
  auto* pnlScale = new QWidget(ui_.tlbrBuild);
  pnlScale->setObjectName("pnlScale");
  auto* layout = new QHBoxLayout(pnlScale);
  layout->setContentsMargins(4, 0, 4, 0);
  ui_.ckbFixedScale = new QCheckBox("Fixed Scale", pnlScale);
  ui_.ckbFixedScale->setObjectName("ckbFixedScale");
  SetHint(ui_.ckbFixedScale, "Check to select a fixed scale (percent of image size)");
  // QCheckBox::toggled fires on programmatic setChecked as well as on clicks.
  connect(ui_.ckbFixedScale, &QCheckBox::toggled, this,
          [this] { viewCommands_.FixedScaleBoxToggled(); });
  ui_.cbxImageScale = new QComboBox(pnlScale);
  ui_.cbxImageScale->setObjectName("cbxImageScale");
  SetHint(ui_.cbxImageScale, "Set fixed scale (percent of image size)");
  // activated fires only on a user's choice, not when the current index is set in code.
  connect(ui_.cbxImageScale, &QComboBox::activated, this,
          [this] { viewCommands_.ScaleListChosen(); });
  layout->addWidget(ui_.ckbFixedScale);
  layout->addWidget(ui_.cbxImageScale);
  return ui_.tlbrBuild->addWidget(pnlScale);
}

// The caption is empty, so the button shows only its glyph. With a null hint, the target's tips
// are copied: tbbAddImage gets "Add Images" and "Add images to the exhibit" from actAddImages.
QAction* TfrmMain::AddToolBarButton(const char* name, const char* command, const char* hint) {
  QAction* item = AddAction(nullptr, name, QString(), hint);
  if (command) {
    QAction* target = Named(command);
    if (!hint) {
      item->setToolTip(target->toolTip());
      item->setStatusTip(target->statusTip());
    }
    connect(item, &QAction::triggered, target, &QAction::trigger);
  }
  item->setIcon(ToolBarGlyph(name));
  ui_.tlbrBuild->addAction(item);
  // The QToolButton made for the action gets the same name, so findChild finds the button by slot
  // name when asked for a QToolButton and the action when asked for a QAction.
  ui_.tlbrBuild->widgetForAction(item)->setObjectName(name);
  return item;
}

// Adds one checkable item per kToolBarButtons entry, all ticked at start. Each click passes the
// item and its entry's Bit to ToolBarButtonToggled.
void TfrmMain::BuildToolBarPopup() {
  ui_.toolBarPopup = new QMenu(this);
  ui_.toolBarPopup->setObjectName("ToolBarPopup");
  for (const ToolBarButton& button : kToolBarButtons) {
    // The temporary std::string lives until the end of this full expression, long enough for
    // AddAction to copy it into the object name.
    QAction* toggle = AddAction(ui_.toolBarPopup, std::string(button.Action).c_str(),
                                QString::fromUtf8(button.Caption.data(), button.Caption.size()));
    toggle->setCheckable(true);
    toggle->setChecked(true);
    connect(toggle, &QAction::triggered, this,
            [this, toggle, bit = button.Bit] { viewCommands_.ToolBarButtonToggled(toggle, bit); });
  }
  ui_.toolBarPopup->addSeparator();
  ui_.toolBarPopup->addAction(Named("tbaShowToolBar"));
  // With a custom policy the tool bar emits a point in its own coordinates, which is mapped to
  // screen coordinates for popup.
  ui_.tlbrBuild->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(ui_.tlbrBuild, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { ui_.toolBarPopup->popup(ui_.tlbrBuild->mapToGlobal(at)); });
}

// Panel 1 has a fixed 120-pixel width and panel 2 is a MarkerPanel. Both are permanent widgets on
// the right, so temporary status messages cover only panel 0.
void TfrmMain::BuildStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName("StatusBar");
  bar->setSizeGripEnabled(false);
  ui_.panel0 = new QLabel(bar);
  ui_.panel0->setObjectName("StatusPanel0");
  ui_.panel1 = new QLabel(bar);
  ui_.panel1->setObjectName("StatusPanel1");
  ui_.panel1->setFixedWidth(120);
  for (QLabel* panel : {ui_.panel0, ui_.panel1}) panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  ui_.panel2 = new MarkerPanel(bar);
  // Panel 0 takes what panels 1 and 2 leave.
  bar->addWidget(ui_.panel0, 1);
  bar->addPermanentWidget(ui_.panel1);
  bar->addPermanentWidget(ui_.panel2);
}

// ---- The caption pane's place ----

void TfrmMain::WireCaptionPane() {
  // Takes the caption pane, the vertical splitter and the image stack, so BuildLayout must have
  // run; BuildMenus must also have run for Named("mnuFloatPnlText") below.
  ui_.dock = new CaptionDock(*ui_.pnlText, *ui_.spltrXAxis, *ui_.pnlImage, *this);
  QAction* floatPane = AddAction(nullptr, "actFloatPnlText", "Float Edit Window");
  floatPane->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F2));
  // Shift+F2 works in the floating window too.
  floatPane->setShortcutContext(Qt::ApplicationShortcut);
  addAction(floatPane);
  // Shift+F2, the View menu's item and the pane's float button all go through floatPane's trigger,
  // so CaptionDock::Toggle is the only path for docking or floating.
  connect(floatPane, &QAction::triggered, ui_.dock, &CaptionDock::Toggle);
  connect(Named("mnuFloatPnlText"), &QAction::triggered, floatPane, &QAction::trigger);
  connect(&ui_.pnlText->FloatButton(), &QToolButton::clicked, floatPane, &QAction::trigger);
  QAction* toggleFocus = AddAction(nullptr, "actToggleFloatWin", "Toggle Edit Window");
  // This shortcut keeps the default window context, so unlike Shift+F2 it fires only while the
  // main window is active.
  toggleFocus->setShortcut(Qt::Key_F2);
  addAction(toggleFocus);
  connect(toggleFocus, &QAction::triggered, ui_.dock, &CaptionDock::ToggleFloatFocus);
  connect(ui_.dock, &CaptionDock::FloatStateChanged, this, &TfrmMain::OnFloatStateChanged);
  // Sets the menu caption, glyph and hints for the docked state before the dock has emitted
  // anything.
  OnFloatStateChanged(false);
}

void TfrmMain::OnFloatStateChanged(bool floats) {
  // The menu item and the button always name the other state.
  Named("mnuFloatPnlText")->setText(floats ? "Dock Edit Window" : "Float Edit Window");
  QToolButton& button = ui_.pnlText->FloatButton();
  const QPixmap glyph = LoadBitmapResource(picture::kFloatButton);
  // Mirroring both ways turns the glyph half a turn for the floating state. The pixmap is loaded
  // again on every change.
  button.setIcon(floats ? QPixmap::fromImage(glyph.toImage().mirrored(true, true)) : glyph);
  SetHint(&button, floats ? "Dock Window|Dock Caption & Annotation Edit Window"
                          : "Float Window|Float Caption & Annotation Edit Window");
}

}  // namespace glx
