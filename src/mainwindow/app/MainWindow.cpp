#include "mainwindow/app/MainWindow.h"

#include <sys/stat.h>

#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QCursor>
#include <QTreeView>
#include <QVBoxLayout>

#include "controls/EditorTextDefaults.h"
#include "controls/RichEdit.h"
#include "controls/RteToolBar.h"
#include "dialogs/AboutBox.h"
#include "dialogs/text/DefaultTextDialog.h"
#include "dialogs/files/LowerCaseDialog.h"
#include "dialogs/project/OptionsDialog.h"
#include "dialogs/files/ResequenceDialog.h"
#include "generator/engine/EngineRegistry.h"
#include "gui/services/AppEvent.h"
#include "gui/Dialog.h"
#include "gui/services/ModalRunner.h"
#include "gui/pictures/PictureCatalogue.h"
#include "gui/pictures/Pictures.h"
#include "gui/services/WindowHandle.h"
#include "mainwindow/captions/CaptionDock.h"
#include "mainwindow/captions/CaptionPane.h"
#include "mainwindow/commands/AddRemove.h"
#include "mainwindow/commands/CropCommands.h"
#include "mainwindow/commands/DeleteImages.h"
#include "mainwindow/tree/CurrentNode.h"
#include "mainwindow/commands/Exclusion.h"
#include "mainwindow/commands/RotateCommands.h"
#include "mainwindow/views/ImageCell.h"
#include "mainwindow/views/SingleImageView.h"
#include "mainwindow/tree/Sorter.h"
#include "mainwindow/views/ThumbnailView.h"
#include "mainwindow/tree/TreeDrag.h"
#include "mainwindow/tree/TreePopup.h"
#include "mainwindow/views/ImagePane.h"
#include "mainwindow/views/MarkerPanel.h"
#include "mainwindow/tree/NodeTreeModel.h"
#include "mainwindow/commands/PropertiesCommand.h"
#include "mainwindow/app/Splash.h"
#include "mainwindow/app/StartText.h"
#include "mainwindow/app/ToolBarButtons.h"
#include "model/imaging/Image.h"
#include "model/kdf/KdfException.h"
#include "model/message/Message.h"
#include "model/message/MessageIds.h"
#include "model/project/ProjectPaths.h"
#include "model/settings/Config.h"
#include "model/spelling/SpellDictionary.h"
#include "model/system/files/Folders.h"
#include "model/system/desktop/Help.h"
#include "model/system/files/UserFolders.h"
#include "model/thumbnails/ThumbnailFile.h"
#include "platform/ProgramContext.h"

namespace glx {
namespace {

constexpr int kMinTreeWidth = 84;
constexpr int kMinTextPanelHeight = 211;
constexpr int kMinImageHeight = 60;
constexpr int kMainHelpContext = 29;
constexpr int kThumbnailCacheDays = 60;
// The Reopen menu: "Open Most Recent At Startup", "Clear List", a separator,
// then the entries.
constexpr int kMruFirstIndex = 3;

struct ScaleItem {
  const char* Name;
  int Percent;
};
constexpr ScaleItem kScaleItems[] = {
    {"mnuFixedScale200", 200}, {"mnuFixedScale175", 175}, {"mnuFixedScale150", 150},
    {"mnuFixedScale125", 125}, {"mnuFixedScale100", 100}, {"mnuFixedScale75", 75},
    {"mnuFixedScale50", 50},   {"mnuFixedScale25", 25},   {"mnuFixedScale10", 10}};

// Hints are written "short|long": the short part is the tool tip, the long
// one goes to the status bar.
template <typename Target>
void SetHint(Target* target, const QString& hint) {
  if (hint.isEmpty()) return;
  const qsizetype bar = hint.indexOf('|');
  target->setToolTip(bar < 0 ? hint : hint.left(bar));
  target->setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
}

// Files the program rewrites in the user's data folder: a copy restored
// from a read-only medium would otherwise refuse every save.
void MakeUserFilesWritable() {
  const std::string folder = GetAppDataFolder(true);
  if (folder.empty()) return;
  for (const std::string& path :
       {folder + "userdct.txt", GetDefaultPropertiesPath(), folder + CConfig::kFileName}) {
    struct stat info {};
    if (lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && !(info.st_mode & S_IWUSR))
      chmod(path.c_str(), (info.st_mode & 07777) | S_IWUSR);
  }
}

bool IsExistingFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

TfrmMain::TfrmMain(std::string commandLine)
    : commandLine_(std::move(commandLine)),
      projectCommands_(*this, project_),
      dlgEdsSpell_(this, EnglishDictionaryBase(), UserDictionaryPath()) {
  setObjectName("frmMain");
  ProgramContext::SetSettingsFolder(GetAppDataFolder(true));
  NodeProject = &project_;
  SetProjectWindow(this);
  BuildLayout();
  BuildMenus();
  BuildToolBar();
  BuildStatusBar();
  treeView_ = std::make_unique<FMTreeView>(*this, project_, tree_, *tvImages_);
  rightPane_ = std::make_unique<RightPane>(*this, *pnlImage_);
  crop_ = std::make_unique<FMCrop>(*this);
  addRemove_ = std::make_unique<FMAddRemove>(*this);
  delete_ = std::make_unique<FMDelete>(*this);
  rotate_ = std::make_unique<FMRotate>(*this);
  popup_ = new FMPopup(*this);
  WireCommands();
  WireCaptionPane();
  WireTools();
  WireBuild();
  MakeUserFilesWritable();
  // The cache files of folders not looked at for two months go.
  CThumbnailFile().PurgeOldFiles(kThumbnailCacheDays);
  qApp->installEventFilter(this);
  startFailed_ = !OnCreate();
}

TfrmMain::~TfrmMain() {
  qApp->removeEventFilter(this);
  // The build waits for its engine before the views it refreshes go.
  build_.reset();
  rightPane_.reset();
  treeView_.reset();
  FreeHtmlHelp();
  SetProjectWindow(nullptr);
  NodeProject = nullptr;
}

bool TfrmMain::OnCreate() {
  const char* failure = nullptr;
  if (!CMessage::SetMessageFile(ProgramContext::ProgramFolder() + "messages.cst"))
    failure = "Failure opening the message file";
  else if (!CImage::LibraryReady())
    failure = "Failure loading the image dll";
  if (failure) {
    CMessage::Box(ToWindowHandle(this),
                  std::string(failure) + "              \nGlimmerax could not start.",
                  MsgBox::kIconStop);
    return false;
  }
  ProgramContext::SetHelpFilePath(ProgramContext::ProgramFolder() + kHelpIndexName);
  try {
    helpAvailable_ = InitHtmlHelp(ProgramContext::HelpFilePath());
  } catch (const HtmlError& error) {
    CMessage::Box(
        nullptr,
        "Failure loading the help file,\nGlimmerax help will not be available.\n\n" + error.Text(),
        MsgBox::kIconExclamation);
  }
  FillScaleList();
  SetFixedScale(false, 100);
  Named("mnuSourceImagePriority")->setChecked(false);
  UpdateCaption();
  return true;
}

// ---- Building the window ----

void TfrmMain::BuildLayout() {
  QFont font("Arial");
  font.setPixelSize(14);
  setFont(font);
  setMinimumSize(472, 320);

  spltrYAxis_ = new QSplitter(Qt::Horizontal, this);
  spltrYAxis_->setObjectName("spltrYAxis");
  spltrYAxis_->setChildrenCollapsible(false);
  tvImages_ = new QTreeView(spltrYAxis_);
  tvImages_->setObjectName("tvImages");
  tvImages_->setHeaderHidden(true);
  tvImages_->setMinimumWidth(kMinTreeWidth);

  auto* pnlClient = new QWidget(spltrYAxis_);
  pnlClient->setObjectName("pnlClient");
  auto* clientLayout = new QVBoxLayout(pnlClient);
  clientLayout->setContentsMargins(0, 0, 0, 0);
  spltrXAxis_ = new QSplitter(Qt::Vertical, pnlClient);
  spltrXAxis_->setObjectName("spltrXAxis");
  spltrXAxis_->setChildrenCollapsible(false);
  clientLayout->addWidget(spltrXAxis_);
  // The right-hand pane stacks the thumbnail grid and the single-image view.
  pnlImage_ = new QStackedWidget(spltrXAxis_);
  pnlImage_->setObjectName("pnlImage");
  pnlImage_->setFrameShape(QFrame::StyledPanel);
  // Its own caption shows while the tree loads.
  pnlImageCaption_ = new QLabel(pnlImage_);
  pnlImageCaption_->setObjectName("pnlImageCaption");
  pnlImageCaption_->setAlignment(Qt::AlignCenter);
  pnlImage_->addWidget(pnlImageCaption_);
  pnlImage_->setMinimumHeight(kMinImageHeight);
  pnlText_ = new CaptionPane(spltrXAxis_);
  spltrXAxis_->setStretchFactor(0, 1);
  spltrYAxis_->setStretchFactor(1, 1);
  setCentralWidget(spltrYAxis_);
}

QAction* TfrmMain::AddAction(QMenu* menu, const char* name, const QString& caption,
                             const QString& hint) {
  auto* action = new QAction(caption, this);
  action->setObjectName(name);
  SetHint(action, hint);
  if (menu) menu->addAction(action);
  return action;
}

QAction* TfrmMain::Named(const char* name) const { return findChild<QAction*>(name); }

void TfrmMain::BuildMenus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName("mnuMain");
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
  connect(AddAction(build, "mnuUpload", "Transfer Files ...",
                    "Transfer exhibit|Transfer exhibit to remote host"),
          &QAction::triggered, this, [this] { ftpLauncher_.Launch(); });
  connect(build, &QMenu::aboutToShow, this, &TfrmMain::OnMnuBuild);

  QMenu* tools = menu("mnuTools", "&Tools");
  QMenu* spelling = tools->addMenu("Check Spelling");
  spelling->setObjectName("mnuSpellCheck");
  AddAction(spelling, "actSpellCheck", "Check Current")->setShortcut(Qt::Key_F7);
  AddAction(spelling, "ActSpellCheckAll", "Check All")->setShortcut(Qt::SHIFT | Qt::Key_F7);
  AddAction(tools, "mnuDefaultText", "Default Text ...",
            "Default Text|Set the default text attributes");
  AddAction(tools, "mnuToolsLowerCase", "Set To Lower Case ...");
  AddAction(tools, "mnuResequenceFileNames", "Resequence Filenames ...");
  AddAction(tools, "mnuRotateOriginal", "Rotate Original Images ...");
  tools->addSeparator();
  AddAction(tools, "mnuOptions", "Options ...", "Options|Set the program's options");
  connect(tools, &QMenu::aboutToShow, this, &TfrmMain::OnMnuTools);

  QMenu* help = menu("mnuHelp", "&Help");
  QAction* actHelp = AddAction(help, "actHelp", "&Help", "Help|Show the help for the main window");
  actHelp->setShortcut(Qt::Key_F1);
  actHelp->setShortcutContext(Qt::WindowShortcut);
  connect(actHelp, &QAction::triggered, this, &TfrmMain::OnHelp);
  QAction* about = AddAction(help, "mnuAbout", "&About ...", "About|About Glimmerax");
  connect(about, &QAction::triggered, this, [this] {
    TfrmAbout dialog(this);
    RunModal(dialog);
  });
}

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
  QAction* atStartup = AddAction(reopen, "mnuReopenAtStartup", "Open Most Recent At Startup");
  atStartup->setCheckable(true);
  connect(AddAction(reopen, "pumMruClearList", "Clear List"), &QAction::triggered, this,
          &TfrmMain::OnMruClearList);
  reopen->addSeparator();
  for (int n = 0; n < RecentProjects::kSlots; ++n) {
    const std::string name = "mnuMru" + std::to_string(n);
    QAction* slot = AddAction(reopen, name.c_str(), QString());
    slot->setVisible(false);
    connect(slot, &QAction::triggered, this, [this, n] { OnMruClick(n); });
  }
  file->addSeparator();
  connect(AddAction(file, "mnuFileExit", "&Exit", "Exit|End Glimmerax"), &QAction::triggered, this,
          &QWidget::close);
  connect(file, &QMenu::aboutToShow, this, &TfrmMain::OnMnuFile);
}

void TfrmMain::BuildViewMenu(QMenu* view) {
  QAction* showToolBar = AddAction(view, "tbaShowToolBar", "Show Tool Bar");
  showToolBar->setCheckable(true);
  showToolBar->setChecked(true);
  connect(showToolBar, &QAction::triggered, this, &TfrmMain::OnShowToolBar);
  view->addSeparator();

  QMenu* fontSize = view->addMenu("Font Size");
  fontSize->setObjectName("mnuFontSize");
  auto* fonts = new QActionGroup(this);
  for (auto [name, caption, points] :
       {std::tuple{"mnuFontSmall", "Small", 8}, std::tuple{"mnuFontNormal", "Medium", 10},
        std::tuple{"mnuFontLarge", "Large", 12}}) {
    QAction* item = AddAction(fontSize, name, caption);
    item->setCheckable(true);
    item->setData(points);
    fonts->addAction(item);
  }
  connect(fonts, &QActionGroup::triggered, this, &TfrmMain::OnViewFont);

  QMenu* zoom = view->addMenu("Zoom");
  zoom->setObjectName("mnuZoom");
  QAction* fixed = AddAction(zoom, "mnuFixedScale", "Fixed Scale");
  fixed->setCheckable(true);
  connect(fixed, &QAction::triggered, this, &TfrmMain::OnScaleImage);
  mnuZoomPercent_ = zoom->addMenu("Zoom Percent");
  mnuZoomPercent_->setObjectName("mnuZoomPercent");
  auto* percents = new QActionGroup(this);
  for (const ScaleItem& scale : kScaleItems) {
    QAction* item = AddAction(mnuZoomPercent_, scale.Name, QString("%1%").arg(scale.Percent));
    item->setCheckable(true);
    item->setData(scale.Percent);
    percents->addAction(item);
  }
  connect(percents, &QActionGroup::triggered, this, &TfrmMain::OnFixedScale);

  QAction* source = AddAction(view, "mnuSourceImagePriority", "Source Image",
                              "Source Image|Load source images into image pane");
  source->setCheckable(true);
  connect(source, &QAction::triggered, this, &TfrmMain::OnSourceImage);

  AddAction(view, "mnuFloatPnlText", "Float Edit Window");
  connect(view, &QMenu::aboutToShow, this, &TfrmMain::OnMnuView);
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
    item->setToolTip(action->toolTip());
    item->setStatusTip(action->statusTip());
    item->setCheckable(action->isCheckable());
    connect(item, &QAction::triggered, action, &QAction::trigger);
    connect(action, &QAction::toggled, item, &QAction::setChecked);
    connect(action, &QAction::enabledChanged, item, &QAction::setEnabled);
  }
}

void TfrmMain::BuildToolBar() {
  tlbrBuild_ = addToolBar("Tool Bar");
  tlbrBuild_->setObjectName("tlbrBuild");
  tlbrBuild_->setMovable(false);
  tlbrBuild_->setIconSize(QSize(20, 20));
  struct Button {
    const char* Name;
    const char* Command;  // the menu action the button runs
    const char* Hint;     // none: the command's own
  };
  static constexpr Button kButtons[] = {
      {"tbbNewProject", "actFileNew", "New|Create a new exhibit project"},
      {"tbbOpen", "actFileOpen", "Open|Open an exhibit project"},
      {"tbbSave", "actFileSave", "Save|Save the exhibit project"},
      {"tbdFile", nullptr, nullptr},
      {"tbbProperties", "mnuProperties", "Exhibit Properties|Edit exhibit properties"},
      {"tbdProperties", nullptr, nullptr},
      {"tbbBuildAll", "mnuBuildAll", "Build Exhibit|Build the whole exhibit"},
      {"tbbHtml", "mnuUpdateHtml", "HTML Only|Write every page of the exhibit again, no images"},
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
  // Commands of the companions that tool-bar buttons and the tree's menu reach.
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
  for (const Button& button : kButtons) {
    QAction* item = nullptr;
    const std::string_view name(button.Name);
    if (name.starts_with("tbd")) {
      item = tlbrBuild_->addSeparator();
    } else if (name == "pnlScale") {
      auto* pnlScale = new QWidget(tlbrBuild_);
      pnlScale->setObjectName("pnlScale");
      auto* layout = new QHBoxLayout(pnlScale);
      layout->setContentsMargins(4, 0, 4, 0);
      ckbFixedScale_ = new QCheckBox("Fixed Scale", pnlScale);
      ckbFixedScale_->setObjectName("ckbFixedScale");
      SetHint(ckbFixedScale_, "Check to select a fixed scale (percent of image size)");
      connect(ckbFixedScale_, &QCheckBox::toggled, this, &TfrmMain::OnCkbZoomFixed);
      cbxImageScale_ = new QComboBox(pnlScale);
      cbxImageScale_->setObjectName("cbxImageScale");
      SetHint(cbxImageScale_, "Set fixed scale (percent of image size)");
      connect(cbxImageScale_, &QComboBox::activated, this, &TfrmMain::OnCbxZoomScale);
      layout->addWidget(ckbFixedScale_);
      layout->addWidget(cbxImageScale_);
      item = tlbrBuild_->addWidget(pnlScale);
    } else {
      QAction* command = Named(button.Command);
      item = AddAction(nullptr, button.Name, QString(), button.Hint);
      if (!button.Hint) {
        item->setToolTip(command->toolTip());
        item->setStatusTip(command->statusTip());
      }
      item->setIcon(ToolBarGlyph(name));
      connect(item, &QAction::triggered, command, &QAction::trigger);
      tlbrBuild_->addAction(item);
      tlbrBuild_->widgetForAction(item)->setObjectName(button.Name);
    }
    item->setObjectName(button.Name);
    toolBarItems_.emplace(button.Name, item);
  }

  // The crop button shows crop mode as pressed.
  Named("tbbCrop")->setCheckable(true);
  connect(Named("pumCrop"), &QAction::toggled, Named("tbbCrop"), &QAction::setChecked);

  toolBarPopup_ = new QMenu(this);
  toolBarPopup_->setObjectName("ToolBarPopup");
  for (const ToolBarButton& button : kToolBarButtons) {
    QAction* toggle = AddAction(toolBarPopup_, std::string(button.Action).c_str(),
                                QString::fromUtf8(button.Caption.data(), button.Caption.size()));
    toggle->setCheckable(true);
    toggle->setChecked(true);
    connect(toggle, &QAction::triggered, this,
            [this, toggle, bit = button.Bit] { OnToolBarButton(toggle, bit); });
  }
  toolBarPopup_->addSeparator();
  toolBarPopup_->addAction(Named("tbaShowToolBar"));
  tlbrBuild_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(tlbrBuild_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { toolBarPopup_->popup(tlbrBuild_->mapToGlobal(at)); });
}

void TfrmMain::BuildStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName("StatusBar");
  bar->setSizeGripEnabled(false);
  panel0_ = new QLabel(bar);
  panel0_->setObjectName("StatusPanel0");
  panel1_ = new QLabel(bar);
  panel1_->setObjectName("StatusPanel1");
  panel1_->setFixedWidth(120);
  for (QLabel* panel : {panel0_, panel1_}) panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel2_ = new MarkerPanel(bar);
  // Panel 0 takes what panels 1 and 2 leave.
  bar->addWidget(panel0_, 1);
  bar->addPermanentWidget(panel1_);
  bar->addPermanentWidget(panel2_);
}

// ---- Start-up and closing ----

void TfrmMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (event->spontaneous()) return;
  Splash::ShowSplash();
  if (!firstActivation_) return;
  LoadSettings();
  if (!project_.IsDataFileOpen()) ShowImageSourceControls(ImageSourceKind::SelectedImages);
  // The start project opens once the window stands on the screen.
  QTimer::singleShot(0, this, &TfrmMain::OnFirstActivation);
}

void TfrmMain::OnFirstActivation() {
  if (!firstActivation_) return;
  SeedTemplate();
  const std::string mostRecent = recent_.MostRecent();
  const std::string path = StartProjectPath(commandLine_);
  if (!path.empty()) {
    // A name that is no file opens nothing and is not reported.
    if (IsExistingFile(path)) projectCommands_.OpenProject(path);
  } else if (!Named("mnuReopenAtStartup")->isChecked() || mostRecent.empty()) {
    project_.ExchangeDefaultProperties(true);
  } else if (!IsExistingFile(mostRecent)) {
    CMessage(MsgBox::kIconInformation)
        .ShowWith(ToWindowHandle(this), msg::kRecentProjectMissing, mostRecent);
  } else {
    projectCommands_.OpenProject(mostRecent);
  }
  UpdateCommands();
  if (settings_.TextPanelFloats)
    dock_->FloatTextPanel();
  else
    tvImages_->setFocus();
  pnlText_->FormatBar().SetSpellButtonVisible(false);
  firstActivation_ = false;
}

std::string TfrmMain::ProgramFolder() const { return ProgramContext::ProgramFolder(); }

std::string TfrmMain::LibraryFolder() const { return ProgramContext::LibraryFolder(); }

std::string TfrmMain::ProjectSourceFolder() const {
  return project_.IsDataFileOpen() ? project_.SourceFolder : std::string();
}

std::string TfrmMain::HelpFilePath() const { return ProgramContext::HelpFilePath(); }

void TfrmMain::BringToFront() {
  if (isMinimized()) showNormal();
  show();
  raise();
  activateWindow();
}

void TfrmMain::closeEvent(QCloseEvent* event) {
  QCoreApplication::sendPostedEvents();
  if (treeView_->Busy()) {
    // The load stops first; then the window closes the usual way.
    treeView_->Cancel(true);
    event->ignore();
    return;
  }
  if (!ftpLauncher_.CanClose() || !projectCommands_.CloseProject(true)) {
    event->ignore();
    return;
  }
  SaveSettings();
  event->accept();
}

void TfrmMain::LoadSettings() {
  CConfig config;
  try {
    ReadMainSettings(config, settings_);
  } catch (const CKdfException& failure) {
    CMessage::Box(ToWindowHandle(this), failure.what(), MsgBox::kIconStop);
  }
  ApplySettings();
}

void TfrmMain::ApplySettings() {
  recent_.Load(settings_.Recent);
  ShowRecentProjects();
  Named("mnuReopenAtStartup")->setChecked(settings_.OpenMostRecent);
  EditorFontSize = settings_.EditorFontSize;
  Named("mnuFontNormal")->setChecked(true);
  for (const char* name : {"mnuFontSmall", "mnuFontLarge"})
    if (Named(name)->data().toInt() == EditorFontSize) Named(name)->setChecked(true);
  ApplyFontSize();
  Named("mnuSourceImagePriority")->setChecked(settings_.SourceImage);
  ApplyPlacement();
  SetFixedScale(settings_.FixedScale, settings_.FixedScaleValue);
  SetToolBarMask(settings_.ToolBarMask);
  const FloatRectangle& r = settings_.FloatRect;
  dock_->FloatRect = QRect(r.Left, r.Top, r.Width, r.Height);
  dock_->EditWindowOnTop = settings_.EditWindowOnTop;
  pnlText_->SetWordWrap(pnlText_->Caption(), settings_.CaptionWordWrap);
  pnlText_->SetWordWrap(pnlText_->Annotation(), settings_.AnnotationWordWrap);
}

void TfrmMain::ApplyPlacement() {
  const QRect screen = this->screen() ? this->screen()->geometry() : QRect(0, 0, 1024, 768);
  int treeWidth = std::max(settings_.TreeWidth, kMinTreeWidth);
  int textHeight = std::max(settings_.TextPanelHeight, kMinTextPanelHeight);
  if (settings_.HasPlacement) {
    const TWinPos& pos = settings_.Placement;
    setGeometry(pos.Left, pos.Top, pos.Width, pos.Height);
    if (settings_.State == WindowState::Maximised) setWindowState(Qt::WindowMaximized);
    if (settings_.State == WindowState::Minimised) setWindowState(Qt::WindowMinimized);
  } else {
    setGeometry(0, 0, screen.width(), height());
    setWindowState(Qt::WindowMaximized);
    treeWidth = screen.width() / 4;
    textHeight = screen.height() / 2;
  }
  spltrYAxis_->setSizes({treeWidth, std::max(1, width() - treeWidth)});
  spltrXAxis_->setSizes({std::max(1, spltrXAxis_->height() - textHeight), textHeight});
  // Floating-editor rectangle: none stored, the caption pane's own place
  // 40 pixels up and left.
  if (!settings_.FloatRect.IsSet()) {
    const QPoint at = pnlText_->mapToGlobal(QPoint(-40, -40));
    settings_.FloatRect = FloatRectangle{at.x(), at.y(), pnlText_->width(), pnlText_->height()};
  }
}

MainSettings TfrmMain::CollectSettings() const {
  MainSettings s = settings_;
  s.State = isMaximized()   ? WindowState::Maximised
            : isMinimized() ? WindowState::Minimised
                            : WindowState::Normal;
  const QRect bounds = geometry();
  s.Placement = TWinPos(bounds.left(), bounds.top(), bounds.width(), bounds.height());
  s.TreeWidth = tvImages_->width();
  s.TextPanelHeight = dock_->DockedTextHeight();
  dock_->RememberFloatRect();
  const QRect& r = dock_->FloatRect;
  if (r.isValid()) s.FloatRect = FloatRectangle{r.left(), r.top(), r.width(), r.height()};
  s.TextPanelFloats = dock_->Floats();
  s.CaptionWordWrap = pnlText_->Caption().lineWrapMode() != QTextEdit::NoWrap;
  s.AnnotationWordWrap = pnlText_->Annotation().lineWrapMode() != QTextEdit::NoWrap;
  s.OpenMostRecent = Named("mnuReopenAtStartup")->isChecked();
  for (int n = 0; n < RecentProjects::kSlots; ++n) s.Recent[n] = recent_.Slot(n).Path;
  s.EditorFontSize = EditorFontSize;
  s.SourceImage = Named("mnuSourceImagePriority")->isChecked();
  s.FixedScale = ckbFixedScale_->isChecked();
  s.FixedScaleValue = FixedScaleValue;
  s.ToolBarMask = ToolBarMask();
  return s;
}

void TfrmMain::SaveSettings() {
  settings_ = CollectSettings();
  CConfig config;
  try {
    WriteMainSettings(config, settings_);
  } catch (const CKdfException& failure) {
    CMessage::Box(ToWindowHandle(this), failure.what(), MsgBox::kOk);
  }
}

// ---- Caption, image source, recent projects ----

void TfrmMain::UpdateCaption() {
  setWindowTitle(QString::fromStdString(
      MainCaption(project_.IsDataFileOpen() ? project_.GetFileName() : std::string())));
}

void TfrmMain::ShowImageSourceControls(ImageSourceKind mode) {
  const bool chosen = mode == ImageSourceKind::SelectedImages;
  toolBarItems_.at("tbbAddImage")->setVisible(chosen && Named("tbaShowAddImage")->isChecked());
  toolBarItems_.at("tbbRemoveImage")
      ->setVisible(chosen && Named("tbaShowRemoveImage")->isChecked());
  toolBarItems_.at("tbbExclude")->setVisible(!chosen && Named("tbaShowExcludeImage")->isChecked());
  Named("tbaShowAddImage")->setVisible(chosen);
  Named("tbaShowRemoveImage")->setVisible(chosen);
  Named("tbaShowExcludeImage")->setVisible(!chosen);
  UpdateToolbarDividers();
}

void TfrmMain::AddRecentProject(const std::string& path) {
  recent_.Add(path);
  ShowRecentProjects();
}

void TfrmMain::RemoveRecentProject(const std::string& path) {
  recent_.Remove(path);
  ShowRecentProjects();
}

void TfrmMain::ShowRecentProjects() {
  for (int n = 0; n < RecentProjects::kSlots; ++n) {
    const RecentSlot& slot = recent_.Slot(n);
    QAction* item = Named(("mnuMru" + std::to_string(n)).c_str());
    item->setText(QString::fromStdString(slot.Caption));
    item->setStatusTip(QString::fromStdString(slot.Path));
    item->setVisible(slot.Visible);
  }
}

void TfrmMain::OnMruClick(int slot) {
  const std::string path = recent_.Slot(slot).Path;
  if (project_.IsDataFileOpen() && path == project_.GetFileName()) return;
  if (!projectCommands_.CloseProject(true)) return;
  projectCommands_.OpenProject(path);
}

void TfrmMain::OnMruClearList() {
  CConfig config;
  for (int n = 0; n < RecentProjects::kSlots; ++n) config.ClearRecentProject(n);
  recent_.Clear();
  ShowRecentProjects();
}

// ---- Tool bar ----

void TfrmMain::OnToolBarButton(QAction* toggle, int32_t bit) {
  for (const ToolBarButton& button : kToolBarButtons)
    if (button.Bit == bit)
      toolBarItems_.at(std::string(button.Control))->setVisible(toggle->isChecked());
  UpdateToolbarDividers();
}

void TfrmMain::SetToolBarMask(int32_t mask) {
  for (const ToolBarButton& button : kToolBarButtons) {
    const bool shown = (mask & button.Bit) != 0;
    Named(std::string(button.Action).c_str())->setChecked(shown);
    toolBarItems_.at(std::string(button.Control))->setVisible(shown);
  }
  ShowImageSourceControls(project_.IsDataFileOpen() ? project_.ImageSource
                                                    : ImageSourceKind::SelectedImages);
}

int32_t TfrmMain::ToolBarMask() const {
  int32_t mask = 0;
  for (const ToolBarButton& button : kToolBarButtons)
    if (Named(std::string(button.Action).c_str())->isChecked()) mask |= button.Bit;
  return mask;
}

void TfrmMain::UpdateToolbarDividers() {
  for (const ToolBarDivider& divider : kToolBarDividers) {
    bool shown = false;
    for (std::string_view control : divider.Controls)
      if (!control.empty() && toolBarItems_.at(std::string(control))->isVisible()) shown = true;
    toolBarItems_.at(std::string(divider.Name))->setVisible(shown);
  }
}

void TfrmMain::OnShowToolBar() { tlbrBuild_->setVisible(Named("tbaShowToolBar")->isChecked()); }

// ---- Command states, menus and status bar ----

void TfrmMain::UpdateCommands() {
  CommandContext context;
  context.ProjectOpen = project_.IsDataFileOpen();
  TreeLoading = treeView_ && treeView_->Busy();
  context.TreeLoading = TreeLoading;
  const CNodeData* data = TextNode ? TextNode->Data() : nullptr;
  context.CurrentIsImage = data && data->Kind == kImageNode;
  context.SeveralSelected = ThumbnailViewShown && ThumbnailSelectionCount > 1;
  context.FixedScaleTicked = ckbFixedScale_->isChecked();
  context.SingleImageVisible = SingleImageViewShown;
  for (const CommandState& state : ComputeCommandStates(context)) {
    const QString name = QString::fromUtf8(state.Control.data(), state.Control.size());
    if (QAction* action = findChild<QAction*>(name))
      action->setEnabled(state.Enabled);
    else if (QWidget* widget = findChild<QWidget*>(name))
      widget->setEnabled(state.Enabled);
  }
  // A whole menu is enabled through its own action in the menu bar.
  for (const char* name : {"mnuFile", "mnuView", "mnuExhibit", "mnuBuild", "mnuTools"}) {
    QMenu* menu = findChild<QMenu*>(name);
    menu->menuAction()->setEnabled(menu->isEnabled());
  }
  UpdateStatusBar();
}

void TfrmMain::OnMnuFile() {
  const bool open = project_.IsDataFileOpen();
  for (const char* name : {"actFileSave", "actSaveAs", "mnuFileClose"})
    Named(name)->setEnabled(open);
}

void TfrmMain::OnMnuView() {
  const bool open = project_.IsDataFileOpen();
  findChild<QMenu*>("mnuZoom")->menuAction()->setEnabled(open);
  // In crop mode the rectangle is drawn in the source image's pixels.
  Named("mnuSourceImagePriority")->setEnabled(open && !crop_->CropModeOn());
}

void TfrmMain::OnMnuTools() {
  const bool open = project_.IsDataFileOpen();
  findChild<QMenu*>("mnuSpellCheck")->menuAction()->setEnabled(open);
  Named("mnuDefaultText")->setEnabled(open);
  const bool writable = !IsCdRomPath(project_.SourceFolder);
  for (const char* name : {"mnuResequenceFileNames", "mnuRotateOriginal", "mnuToolsLowerCase"})
    Named(name)->setEnabled(writable);
}

void TfrmMain::WireBuild() {
  RegisterExhibitKinds();
  build_ = std::make_unique<FMBuildCommands>(*this, project_, tree_, projectCommands_, *treeView_);
  FMBuildCommands* build = build_.get();
  connect(Named("mnuBuildAll"), &QAction::triggered, build, [build] { build->OnBuildAll(true); });
  for (const char* name : {"mnuBuildFolder", "mnuMakeImage"})
    connect(Named(name), &QAction::triggered, build, &FMBuildCommands::OnUpdateImage);
  connect(Named("mnuUpdateHtml"), &QAction::triggered, build, [build] { build->OnUpdateHtml(false); });
  connect(Named("mnuBuildHTMLOnly"), &QAction::triggered, build, &FMBuildCommands::OnUpdateAllHtml);
  connect(Named("mnuBuildPreview"), &QAction::triggered, build, &FMBuildCommands::OnPreview);
  // The tool button builds the whole exhibit, unlike its menu item.
  QAction* tbbHtml = toolBarItems_.at("tbbHtml");
  disconnect(tbbHtml, &QAction::triggered, nullptr, nullptr);
  connect(tbbHtml, &QAction::triggered, build, [build] { build->OnUpdateHtml(true); });
  // A build may have made the shown folder's thumbnails and cache anew.
  connect(build, &FMBuildCommands::BuildEnded, this, [this] { rightPane_->Controller().Refresh(true, false); });
}

void TfrmMain::OnMnuBuild() {
  for (const char* name : {"mnuUpdateHtml", "mnuBuildFolder", "mnuMakeImage", "mnuBuildDiv_2"})
    Named(name)->setVisible(false);
  if (!TextNode || !TextNode->Parent() || !TextNode->Data()) return;
  Named("mnuUpdateHtml")->setVisible(true);
  Named("mnuBuildDiv_2")->setVisible(true);
  Named(TextNode->Data()->IsFolder() ? "mnuBuildFolder" : "mnuMakeImage")->setVisible(true);
}

void TfrmMain::UpdateStatusBar() {
  SelectionFlags = ComputeSelectionFlags(TextNode);
  panel1_->clear();
  if (const CNodeData* data = TextNode ? TextNode->Data() : nullptr) {
    // An image whose file could not be read has no size to show.
    if (data->IsFolder())
      panel1_->setText(QString(" %1").arg(data->CountImageChildren()));
    else if (data->Width > 0 && data->Height > 0)
      panel1_->setText(QString(" %1 x %2").arg(data->Width).arg(data->Height));
  } else if (ThumbnailViewShown && ThumbnailSelectionCount > 1) {
    StatusText = " Multiple Selection";
    panel1_->setText(QString(" %1").arg(ThumbnailSelectionCount));
  }
  panel2_->SetMarkers(Named("actManualSort")->isChecked(), SelectionFlags);
  OnAppHint(QString());
}

void TfrmMain::OnAppHint(const QString& hint) {
  panel0_->setText(" " + (hint.isEmpty() ? QString::fromStdString(StatusText) : hint));
}

bool TfrmMain::event(QEvent* event) {
  if (AppEvent* message = AppEvent::From(event)) {
    TMessage& record = message->Message();
    switch (record.Msg) {
      case wm::view::kNodeSelected:
        OnNodeSelected(record);
        break;
      case wm::richedit::kTextModified:
        project_.SetModified(static_cast<int8_t>(record.WParam & 0xFF));
        break;
      case wm::view::kFullImageLeftClick:
        UpdateStatusBar();
        break;
      default:
        Q_EMIT ViewMessage(record);
        if (project_.IsDataFileOpen()) PopupViewMenu(record);
        break;
    }
    return true;
  }
  if (event->type() == QEvent::WindowDeactivate && !tvImages_->currentIndex().isValid())
    treeView_->TreeChangeArmed = false;
  // Status tips show in panel 0 instead of covering the whole bar.
  if (event->type() == QEvent::StatusTip) {
    OnAppHint(static_cast<QStatusTipEvent*>(event)->tip());
    return true;
  }
  return QMainWindow::event(event);
}

void TfrmMain::PopupViewMenu(const TMessage& record) {
  const auto* cell = reinterpret_cast<const TImageCtrl*>(record.Result);
  if (record.Msg == wm::view::kFullImageRightClick) {
    if (cell) popup_->Popup(cell->mapToGlobal(UnpackPoint(record.LParam)), false);
  } else if (record.Msg == wm::view::kImageRightClick) {
    if (cell)
      popup_->Popup(cell->mapToGlobal(QPoint(cell->width(), cell->height())), true);
    else if (record.WParam & 0x8000)
      popup_->Popup(QCursor::pos(), true);
  }
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
  // Held S and F keys choose the image source of a project being opened.
  if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool down = event->type() == QEvent::KeyPress;
    if (!key->isAutoRepeat() && key->key() == Qt::Key_S) heldS_ = down;
    if (!key->isAutoRepeat() && key->key() == Qt::Key_F) heldF_ = down;
    if (down && key->key() == Qt::Key_Escape && treeView_->Busy()) {
      treeView_->Cancel(false);
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

HeldKeys TfrmMain::GetHeldKeys() const {
  return HeldKeys{QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier), heldS_,
                  heldF_};
}

void TfrmMain::BeginBusy(std::string_view status) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  panel0_->setText(QString::fromUtf8(status.data(), status.size()));
  panel0_->repaint();
}

void TfrmMain::EndBusy() {
  QApplication::restoreOverrideCursor();
  OnAppHint(QString());
}

// ---- Font size and scale ----

void TfrmMain::OnViewFont(QAction* item) {
  EditorFontSize = item->data().toInt();
  item->setChecked(true);
  ApplyFontSize();
}

void TfrmMain::ApplyFontSize() {
  QFont font = this->font();
  if (EditorFontSize > 0) font.setPointSize(EditorFontSize);
  setFont(font);
  const QFontMetrics metrics(font);
  panel1_->setFixedWidth(metrics.horizontalAdvance(" 000,000 x 000,000 "));
  statusBar()->setMinimumHeight(metrics.height() + 8);
  Q_EMIT EditorFontSizeChanged(EditorFontSize);
}

void TfrmMain::FillScaleList() {
  cbxImageScale_->clear();
  for (QAction* item : mnuZoomPercent_->actions())
    cbxImageScale_->addItem(item->text(), item->data());
}

void TfrmMain::SetFixedScale(bool on, int percent) {
  {
    const QSignalBlocker blocker(ckbFixedScale_);
    ckbFixedScale_->setChecked(on);
  }
  Named("mnuFixedScale")->setChecked(on);
  cbxImageScale_->setEnabled(on && project_.IsDataFileOpen());
  mnuZoomPercent_->setEnabled(on);
  if (percent == 0) return;
  int index = cbxImageScale_->findData(percent);
  if (index < 0) index = cbxImageScale_->findData(100);
  if (index < 0) return;
  cbxImageScale_->setCurrentIndex(index);
  mnuZoomPercent_->actions().at(index)->setChecked(true);
  FixedScaleValue = cbxImageScale_->itemData(index).toInt();
  Q_EMIT ImageScaleChanged(on, FixedScaleValue);
}

void TfrmMain::OnScaleImage() {
  ckbFixedScale_->setChecked(Named("mnuFixedScale")->isChecked());
  mnuZoomPercent_->setEnabled(ckbFixedScale_->isChecked());
}

void TfrmMain::OnCkbZoomFixed() {
  SetFixedScale(ckbFixedScale_->isChecked(), 0);
  Q_EMIT ImageScaleChanged(ckbFixedScale_->isChecked(), FixedScaleValue);
}

void TfrmMain::OnCbxZoomScale() {
  if (cbxImageScale_->currentIndex() < 0) return;
  const int percent = cbxImageScale_->currentData().toInt();
  if (percent != FixedScaleValue) SetFixedScale(ckbFixedScale_->isChecked(), percent);
}

void TfrmMain::OnFixedScale(QAction* item) {
  item->setChecked(true);
  const int index = cbxImageScale_->findData(item->data());
  if (index >= 0) cbxImageScale_->setCurrentIndex(index);
  OnCbxZoomScale();
}

void TfrmMain::OnSourceImage() {
  QAction* source = Named("mnuSourceImagePriority");
  const CNodeData* data = TextNode ? TextNode->Data() : nullptr;
  if (data && !data->IsFolder()) Q_EMIT SourceImageToggled(source->isChecked());
}

void TfrmMain::CropModeFollowsNode(const TreeNode* node) {
  const CNodeData* data = node ? node->Data() : nullptr;
  if (!data || data->Kind == kImageNode) return;
  QAction* cropMode = Named("pumCrop");
  if (cropMode->isChecked() != (data->Kind == kSectionNode)) cropMode->trigger();
}

void TfrmMain::OnHelp() {
  const int32_t context = GDialog::HelpContextOf(focusWidget());
  ShowHelpContext(ToWindowHandle(this), context > 0 ? context : kMainHelpContext);
}

}  // namespace glx

namespace glx {

// ---- Commands, the current node and the caption editors ----

void TfrmMain::WireCommands() {
  connect(Named("actFileNew"), &QAction::triggered, this, &TfrmMain::OnFileNew);
  connect(Named("mnuProperties"), &QAction::triggered, this, [this] { OnMnuProperties(true); });
  connect(Named("actFileOpen"), &QAction::triggered, this,
          [this] { projectCommands_.OpenFromChooser(); });
  connect(Named("actFileSave"), &QAction::triggered, this, [this] {
    if (project_.IsDataFileOpen()) projectCommands_.Save(false);
  });
  connect(Named("actSaveAs"), &QAction::triggered, this, [this] {
    if (project_.IsDataFileOpen()) projectCommands_.Save(true);
  });
  connect(Named("mnuFileClose"), &QAction::triggered, this,
          [this] { projectCommands_.CloseProject(true); });
  connect(Named("actAddSection"), &QAction::triggered, this, [this] {
    treeView_->AddSection();
    UpdateStatusBar();
  });
  connect(Named("actRemoveSection"), &QAction::triggered, this, [this] {
    treeView_->RemoveSection();
    UpdateStatusBar();
  });
  connect(Named("actRenameSection"), &QAction::triggered, this,
          [this] { treeView_->RenameSection(); });
  connect(Named("actExclude"), &QAction::triggered, this, &TfrmMain::OnExclude);
  connect(Named("pumCrop"), &QAction::triggered, this, [this](bool on) {
    if (!project_.IsDataFileOpen()) {
      Named("pumCrop")->setChecked(false);
      return;
    }
    crop_->ToggleCropMode(on);
  });
  connect(Named("actAddImages"), &QAction::triggered, this, [this] {
    if (project_.IsDataFileOpen()) addRemove_->AddImages();
  });
  connect(Named("actRemoveImages"), &QAction::triggered, this, [this] {
    if (project_.IsDataFileOpen()) addRemove_->RemoveImages();
  });
  // After the tree and the right-hand pane have taken the node, so that a
  // section's crop mode finds its image shown.
  connect(tvImages_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) { CropModeFollowsNode(treeView_->Model().NodeOf(current)); });
  tvImages_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(tvImages_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    const QModelIndex index = tvImages_->indexAt(at);
    if (index.isValid()) tvImages_->setCurrentIndex(index);
    popup_->Popup(tvImages_->viewport()->mapToGlobal(at), false);
  });
  connect(Named("pumDelete"), &QAction::triggered, this, [this] {
    if (project_.IsDataFileOpen()) delete_->DeleteSelected();
  });
  connect(Named("pumCropDialog"), &QAction::triggered, this, [this] { crop_->ShowCropDialog(); });
  connect(Named("pumClearCropping"), &QAction::triggered, this, [this] {
    crop_->ClearCropping(ClearCroppingFromCell, ShiftHeld());
    ClearCroppingFromCell = false;
    UpdateStatusBar();
    project_.SetModified(kImagesChanged);
  });
  connect(Named("actSetClipRect"), &QAction::triggered, this, [this] { crop_->ApplyRecalledCrop(); });
  connect(Named("actRecallClipRect"), &QAction::triggered, this,
          [this] { crop_->StoreRecalledCrop(); });
  connect(Named("actAutoSort"), &QAction::triggered, this, [this] { OnSortChoice(true); });
  connect(Named("actManualSort"), &QAction::triggered, this, [this] { OnSortChoice(false); });
  connect(Named("actManualSortReset"), &QAction::triggered, this, [this] {
    if (TreeNode* first = tree_.GetFirstNode()) TSorter::ResetManualOrder(*first);
    SortTree();
    project_.SetModified(kPagesChanged);
  });
  rightPane_->Thumbnails().MoveNodeToPosition = [this](TreeNode* node, int position) {
    MoveNodeToPosition(node, position);
  };
  new TreeDrag(*tvImages_, treeView_->Model(),
               [this](TreeNode* node, int position) { MoveNodeToPosition(node, position); });
  connect(pnlText_, &CaptionPane::CharacterTyped, this, [this] { project_.SetModified(kPagesChanged); });
  connect(pnlText_, &CaptionPane::NextNodeFromAnnotation, this,
          [this] { SelectNodeFromEditor(treeView_->NextNode(GetCurrentNode(), true)); });
  connect(pnlText_, &CaptionPane::StepNode, this, [this](int direction) {
    TreeNode* current = GetCurrentNode();
    SelectNodeFromEditor(direction > 0 ? treeView_->NextNode(current, false)
                                       : treeView_->PrevNode(current));
  });
}

void TfrmMain::OnFileNew() {
  if (!projectCommands_.CloseProject(true)) return;
  projectCommands_.NewProject();
  OnMnuProperties(false);
}

void TfrmMain::OnMnuProperties(bool fromMenu) {
  // The user said Yes to rebuilding already: Build All asks nothing more.
  // Folders chosen in Options this session count at once; one gone since
  // falls back as the settings do when read.
  const ChooserFolders folders{BackgroundImagesFolderOrDefault(settings_.BackgroundImagesFolder),
                               BackgroundSoundsFolderOrDefault(settings_.BackgroundSoundsFolder)};
  FMProperties command(*this, *this, projectCommands_, project_, *treeView_, tree_, folders, [this](bool all) {
    if (all)
      build_->OnBuildAll(false);
    else
      build_->OnUpdateAllHtml();
  });
  command.Run(fromMenu);
}

void TfrmMain::SelectNodeFromEditor(TreeNode* node) {
  if (node) treeView_->SelectNode(node);
  pnlText_->FocusFirstEditable();
}

void TfrmMain::OnNodeSelected(const TMessage& message) {
  if (TextNode) projectCommands_.SaveTexts(TextNode);
  TextNode = reinterpret_cast<TreeNode*>(message.LParam);
  if (message.WParam & 4) tvImages_->selectionModel()->clearSelection();
}

void TfrmMain::NodeSelectedInTree(TreeNode* node) {
  SendAppMessage(this, TMessage{wm::view::kNodeSelected, wm::view::kSelectedFromTree,
                                reinterpret_cast<intptr_t>(node), 0});
}

void TfrmMain::LoadTextEditors(bool force) {
  const CNodeData* data = treeView_->GetCurrentNodeData();
  ApplyEditorDefaults(false);
  const int32_t id = data ? data->UniqueId : -1;
  if (data && id == TextNodeId && !force) return;
  TextNodeId = id;
  YwRichEdit& caption = pnlText_->Caption();
  YwRichEdit& annotation = pnlText_->Annotation();
  pnlText_->ClearEditors(false);
  const CaptionEditState state = GetCaptionEditState(data, project_);
  pnlText_->SetEditState(state.HasData, state.Editable);
  if (!data) return;
  const std::string key = data->GetKey();
  if (state.Editable)
    project_.ReadCaption(key, &caption);
  else
    caption.setPlainText(QString::fromStdString(GeneratedCaption(*data, project_)));
  project_.ReadAnnotation(key, &annotation);
  caption.document()->setModified(false);
  annotation.document()->setModified(false);
  StatusText = CurrentNodeStatusText(data, tree_, project_);
  UpdateStatusBar();
}

void TfrmMain::ResetTextState() {
  TextNode = nullptr;
  TextNodeId = -1;
  if (rightPane_) rightPane_->Controller().Reset();
}

void TfrmMain::ApplyEditorDefaults(bool force) {
  YwRichEdit& caption = pnlText_->Caption();
  YwRichEdit& annotation = pnlText_->Annotation();
  if (force) {
    SetEditorTextDefaults(caption, TextKind::None, project_);
    return;
  }
  const CNodeData* data = treeView_->GetCurrentNodeData();
  if (!data) return;
  const bool folder = data->IsFolder();
  SetEditorTextDefaults(caption, folder ? TextKind::FolderCaption : TextKind::ImageCaption, project_);
  SetEditorTextDefaults(annotation, folder ? TextKind::FolderAnnotation : TextKind::ImageAnnotation,
                        project_);
}

TreeNode* TfrmMain::GetCurrentNode() { return treeView_->GetCurrentNode(); }
YwRichEdit& TfrmMain::CaptionEditor() { return pnlText_->Caption(); }
YwRichEdit& TfrmMain::AnnotationEditor() { return pnlText_->Annotation(); }
bool TfrmMain::CaptionEditable() const { return pnlText_->CaptionEditable(); }

void TfrmMain::ClearEditors(bool closed) {
  pnlText_->ClearEditors(closed);
  if (closed) pnlText_->SetEditState(false, false);
}

void TfrmMain::BuildTree() {
  treeView_->BuildTree();
  for (size_t i = 0; i < tree_.Count(); ++i) TSorter::NormalizePositions(*tree_.Item(i));
  // The scan lists names by A to Z; the tree shows them as the user reads them.
  TSorter::SortTree(tree_, Named("actAutoSort")->isChecked() ? TSorter::kByText : TSorter::kByPosition);
  Q_EMIT TreeBuilt();
}

void TfrmMain::OnTreeRefresh() {
  WriteWorkingCopy();
  BuildTree();
}

void TfrmMain::ClearTree() {
  tree_.Clear();
  StatusText.clear();
}

void TfrmMain::SetSortMode(bool autoSort) {
  Named("actAutoSort")->setChecked(autoSort);
  Named("actManualSort")->setChecked(!autoSort);
  // Nodes are dragged only in manual order.
  tvImages_->setDragDropMode(autoSort ? QAbstractItemView::NoDragDrop
                                      : QAbstractItemView::InternalMove);
  Named("actManualSortReset")->setEnabled(!autoSort);
  SortTree();
}

void TfrmMain::OnSortChoice(bool autoSort) {
  project_.AutoSort = autoSort;
  SetSortMode(autoSort);
  project_.SetModified(kPagesChanged);
}

void TfrmMain::SortTree() {
  const bool autoSort = Named("actAutoSort")->isChecked();
  TSorter::SortTree(tree_, autoSort ? TSorter::kByText : TSorter::kByPosition);
  ThumbnailScrollView& grid = rightPane_->Thumbnails();
  grid.ArrangeThumbnails(autoSort, nullptr);
  if (ThumbnailViewShown && grid.Anchor()) grid.ensureWidgetVisible(grid.Anchor());
  UpdateStatusBar();
}

void TfrmMain::MoveNodeToPosition(TreeNode* node, int position) {
  if (!node || position < 0) return;
  TSorter::MoveTo(*node, position);
  TSorter::SortTree(tree_, TSorter::kByPosition);
  rightPane_->Thumbnails().ArrangeThumbnails(Named("actAutoSort")->isChecked(), nullptr);
  project_.SetModified(kPagesChanged);
  tvImages_->viewport()->update();
}

bool TfrmMain::ShiftHeld() { return QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier); }

std::vector<TreeNode*> TfrmMain::SelectedThumbnailNodes() const {
  std::vector<TreeNode*> selected;
  if (!ThumbnailViewShown) return selected;
  for (TImageCtrl* cell : rightPane_->Thumbnails().SelectedList()) {
    if (cell->Node()) selected.push_back(cell->Node());
  }
  return selected;
}

uint32_t TfrmMain::UpdateExclusionState() {
  TreeNode* current = treeView_->GetCurrentNode();
  const uint32_t state =
      FMExclusion::GetState(current, current ? std::vector<TreeNode*>{} : SelectedThumbnailNodes());
  QAction* exclude = Named("actExclude");
  exclude->setData(state);
  exclude->setChecked(!FMExclusion::Excludes(state));
  return state;
}

void TfrmMain::OnExclude() {
  if (!project_.IsDataFileOpen()) return;
  const uint32_t state = UpdateExclusionState();
  TreeNode* current = treeView_->GetCurrentNode();
  FMExclusion::Toggle(state, current, current ? std::vector<TreeNode*>{} : SelectedThumbnailNodes(),
                      ShiftHeld());
  if (SingleImageViewShown) rightPane_->Image().Cell().RefreshFlagArea();
  if (ThumbnailViewShown) rightPane_->Thumbnails().RefreshFlagArea();
  tvImages_->viewport()->update();
  UpdateStatusBar();
  project_.SetModified(kPagesAndImagesChanged);
}

void TfrmMain::SaveCurrentTexts() { projectCommands_.SaveTexts(nullptr); }

void TfrmMain::WriteWorkingCopy() {
  SaveCurrentTexts();
  project_.Save(std::string(), true);
}

void TfrmMain::SetImagePaneCaption(const QString& text) {
  pnlImageCaption_->setText(text);
  pnlImage_->setCurrentWidget(pnlImageCaption_);
  pnlImageCaption_->repaint();
}

void TfrmMain::CloseAfterLoad() { QTimer::singleShot(0, this, &QWidget::close); }

}  // namespace glx

namespace glx {

// ---- The caption pane's place ----

void TfrmMain::WireCaptionPane() {
  dock_ = new CaptionDock(*pnlText_, *spltrXAxis_, *pnlImage_, *this);
  QAction* floatPane = AddAction(nullptr, "actFloatPnlText", "Float Edit Window");
  floatPane->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F2));
  // Shift+F2 works in the floating window too.
  floatPane->setShortcutContext(Qt::ApplicationShortcut);
  addAction(floatPane);
  connect(floatPane, &QAction::triggered, dock_, &CaptionDock::Toggle);
  connect(Named("mnuFloatPnlText"), &QAction::triggered, floatPane, &QAction::trigger);
  connect(&pnlText_->FloatButton(), &QToolButton::clicked, floatPane, &QAction::trigger);
  QAction* toggleFocus = AddAction(nullptr, "actToggleFloatWin", "Toggle Edit Window");
  toggleFocus->setShortcut(Qt::Key_F2);
  addAction(toggleFocus);
  connect(toggleFocus, &QAction::triggered, dock_, &CaptionDock::ToggleFloatFocus);
  connect(dock_, &CaptionDock::FloatStateChanged, this, &TfrmMain::OnFloatStateChanged);
  OnFloatStateChanged(false);
}

void TfrmMain::OnFloatStateChanged(bool floats) {
  // The menu item and the button always name the other state.
  Named("mnuFloatPnlText")->setText(floats ? "Dock Edit Window" : "Float Edit Window");
  QToolButton& button = pnlText_->FloatButton();
  const QPixmap glyph = LoadBitmapResource(picture::kFloatButton);
  button.setIcon(floats ? QPixmap::fromImage(glyph.toImage().mirrored(true, true)) : glyph);
  SetHint(&button, floats ? "Dock Window|Dock Caption & Annotation Edit Window"
                          : "Float Window|Float Caption & Annotation Edit Window");
}

}  // namespace glx

namespace glx {

// ---- Spell checking and the Tools menu's dialogs ----

void TfrmMain::WireTools() {
  spell_ = std::make_unique<FMSpell>(*this, dlgEdsSpell_, pnlText_->Caption(), pnlText_->Annotation());
  for (const char* name : {"actSpellCheck", "ActSpellCheckAll"}) {
    // F7 works in the floating caption window too.
    Named(name)->setShortcutContext(Qt::ApplicationShortcut);
    addAction(Named(name));
  }
  connect(Named("actSpellCheck"), &QAction::triggered, this, &TfrmMain::actSpellCheckExecute);
  connect(Named("ActSpellCheckAll"), &QAction::triggered, this, &TfrmMain::ActSpellCheckAllExecute);
  connect(Named("mnuDefaultText"), &QAction::triggered, this, &TfrmMain::mnuDefaultTextClick);
  connect(Named("mnuResequenceFileNames"), &QAction::triggered, this, &TfrmMain::OnResequence);
  connect(Named("mnuRotateOriginal"), &QAction::triggered, this, &TfrmMain::mnuRotateOriginalClick);
  connect(Named("mnuOptions"), &QAction::triggered, this, &TfrmMain::mnuOptionsClick);
  connect(Named("mnuToolsLowerCase"), &QAction::triggered, this, &TfrmMain::OnMakeLowerCase);
}

void TfrmMain::actSpellCheckExecute() {
  spell_->Check(QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier));
}

void TfrmMain::ActSpellCheckAllExecute() { spell_->Check(true); }

CProject* TfrmMain::SpellProject() { return project_.IsDataFileOpen() ? &project_ : nullptr; }

bool TfrmMain::IsTreeLoading() const { return treeView_->Busy(); }

TreeNode* TfrmMain::SelectedNode() const {
  const QModelIndex current = tvImages_->currentIndex();
  return current.isValid() && tvImages_->selectionModel()->isSelected(current)
             ? treeView_->Model().NodeOf(current)
             : nullptr;
}

void TfrmMain::SelectNode(TreeNode* node) {
  // A selection made here is meant, never the stray one after a
  // deactivation that the tree otherwise ignores.
  treeView_->TreeChangeArmed = true;
  if (node) {
    treeView_->SelectNode(node);
    return;
  }
  SaveCurrentTexts();
  tvImages_->selectionModel()->clear();
  ResetTextState();
}

// The node a check selects brings its own view to the right-hand pane.
void TfrmMain::ShowSingleImage(bool) {}

void TfrmMain::ShowThumbnailView() {
  rightPane_->Controller().OnThumbnailView();
  UpdateStatusBar();
}

void TfrmMain::ShowFullView() {
  rightPane_->Controller().OnFullView();
  UpdateStatusBar();
}

void TfrmMain::ClearTextsAndViews() { pnlText_->ClearEditors(false); }

QString TfrmMain::AnnotationLabel() const { return pnlText_->AnnotationLabel().text(); }

void TfrmMain::SetAnnotationLabel(const QString& caption) {
  pnlText_->AnnotationLabel().setText(caption);
}

void TfrmMain::FocusTree() { tvImages_->setFocus(); }

void TfrmMain::mnuDefaultTextClick() {
  SaveCurrentTexts();
  TdlgDefaultText dialog(this, project_, tree_);
  connect(&dialog, &TdlgDefaultText::TextsReset, this, [this] { LoadTextEditors(true); });
  if (RunModal(dialog) == GDialog::kResultOk) project_.SetModified(kPagesChanged);
}

void TfrmMain::OnResequence() {
  // The run moves each file's stored records along to its new name, so what
  // the tree and the editors hold is stored first, under the present names.
  WriteWorkingCopy();
  TdlgResequence dialog(this);
  dialog.Project = project_.IsDataFileOpen() ? &project_ : nullptr;
  if (RunModal(dialog) != GDialog::kResultOk) return;
  DeleteThumbnailCaches(tree_.GetFirstNode());
  if (project_.IsDataFileOpen()) BuildTree();
  rightPane_->Controller().RebuildThumbnailFile();
  project_.SetModified(kPagesAndImagesChanged);
}

void TfrmMain::mnuRotateOriginalClick() {
  TdlgRotate dialog(this);
  dialog.SetUp(tree_, project_.IsDataFileOpen() ? &project_ : nullptr, &thumbnailRefresher_);
  if (RunModal(dialog) != GDialog::kResultOk) return;
  if (project_.HasProjectFile()) projectCommands_.Save(false);
  rightPane_->Controller().Refresh(true, false);
}

void TfrmMain::mnuOptionsClick() {
  TOptionsState state;
  state.ProjectsFolder = QString::fromStdString(settings_.ProjectsFolder);
  state.BackgroundImagesFolder = QString::fromStdString(settings_.BackgroundImagesFolder);
  state.BackgroundSoundsFolder = QString::fromStdString(settings_.BackgroundSoundsFolder);
  state.ReopenAtStartup = Named("mnuReopenAtStartup")->isChecked();
  if (project_.IsDataFileOpen()) state.OpenProject = project_.GetFileName();
  for (int n = 0; n < RecentProjects::kSlots; ++n)
    if (!recent_.Slot(n).Path.empty()) state.RecentProjects.push_back(recent_.Slot(n).Path);
  TdlgOptions dialog(state, this);
  if (RunModal(dialog) != GDialog::kResultOk) return;
  settings_.ProjectsFolder = state.ProjectsFolder.toStdString();
  settings_.BackgroundImagesFolder = state.BackgroundImagesFolder.toStdString();
  settings_.BackgroundSoundsFolder = state.BackgroundSoundsFolder.toStdString();
  Named("mnuReopenAtStartup")->setChecked(state.ReopenAtStartup);
  settings_.EditWindowOnTop = state.EditWindowOnTop;
  dock_->EditWindowOnTop = state.EditWindowOnTop;
}

void TfrmMain::OnMakeLowerCase() {
  // The tree is built anew from the stored records after a run.
  WriteWorkingCopy();
  TdlgCase dialog(this);
  dialog.SetPath(QString::fromStdString(project_.SourceFolder));
  if (RunModal(dialog) != GDialog::kResultOk) return;
  if (project_.IsDataFileOpen()) BuildTree();
  project_.SetModified(kPagesAndImagesChanged);
}

void TfrmMain::SeedTemplate() {
  if (std::optional<std::string> failure = SeedDefaultTemplate(ProgramContext::ProgramFolder()))
    CMessage::Box(ToWindowHandle(this), *failure, MsgBox::kIconInformation);
}

}  // namespace glx
