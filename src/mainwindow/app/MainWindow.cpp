/*
 * The program's main window. The constructor builds the widgets, then creates the tree view, the
 * right-hand pane and the command objects that are handed those widgets, wires the actions to
 * them, and finishes with OnCreate. The first non-spontaneous show loads the settings and queues
 * OnFirstActivation, which opens the start project. From then on, the window's event() routes
 * posted application messages: node selection saves the old node's texts and can load the new
 * node's caption editors. TextNode, TextNodeId and StatusText are shared by the editor, status-bar
 * and command-state methods, and UpdateCommands and UpdateStatusBar recompute their output from
 * that state each time they run.
 */
#include "mainwindow/app/MainWindow.h"

#include <sys/stat.h>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusTipEvent>
#include <QTimer>
#include <QTreeView>
#include <filesystem>

#include "controls/EditorTextDefaults.h"
#include "controls/RichEdit.h"
#include "controls/RteToolBar.h"
#include "generator/engine/EngineRegistry.h"
#include "gui/WindowEscape.h"
#include "gui/services/AppEvent.h"
#include "gui/services/WindowHandle.h"
#include "mainwindow/captions/CaptionDock.h"
#include "mainwindow/captions/CaptionPane.h"
#include "mainwindow/commands/AddRemove.h"
#include "mainwindow/commands/CropCommands.h"
#include "mainwindow/commands/DeleteImages.h"
#include "mainwindow/tree/CurrentNode.h"
#include "mainwindow/commands/RotateCommands.h"
#include "mainwindow/commands/ToolCommands.h"
#include "mainwindow/views/ImageCell.h"
#include "mainwindow/tree/Sorter.h"
#include "mainwindow/views/ThumbnailView.h"
#include "mainwindow/tree/TreeDrag.h"
#include "mainwindow/tree/TreePopup.h"
#include "mainwindow/views/CropEdit.h"
#include "mainwindow/views/ImagePane.h"
#include "mainwindow/views/MarkerPanel.h"
#include "mainwindow/views/SingleImageView.h"
#include "mainwindow/tree/NodeTreeModel.h"
#include "mainwindow/app/Splash.h"
#include "mainwindow/app/StartText.h"
#include "model/imaging/DecodeBudget.h"
#include "model/imaging/Image.h"
#include "model/kdf/KdfException.h"
#include "model/message/Message.h"
#include "model/message/MessageIds.h"
#include "model/project/ProjectPaths.h"
#include "model/settings/Config.h"
#include "model/spelling/SpellDictionary.h"
#include "model/system/desktop/Help.h"
#include "model/system/files/UserFolders.h"
#include "model/thumbnails/ThumbnailFile.h"
#include "platform/ProgramContext.h"

namespace glx {
namespace {

// ApplyPlacement raises any smaller stored docked caption-panel height to this value.
constexpr int kMinTextPanelHeight = 211;
constexpr int kThumbnailCacheDays = 60;

// Files the program rewrites in the user's data folder: a copy restored
// from a read-only medium would otherwise refuse every save.
void MakeUserFilesWritable() {
  // With no data folder there is nothing to adjust, so the function returns before touching any
  // file.
  const std::string folder = GetAppDataFolder(true);
  if (folder.empty()) return;
  // These are the user dictionary, the default properties file and the configuration file, in that
  // order.
  for (const std::string& path :
       {folder + "userdct.txt", GetDefaultPropertiesPath(), folder + CConfig::kFileName}) {
    struct stat info {};
    // lstat does not follow a symbolic link, so a link is never changed. Only a regular file that
    // lacks the owner's write bit is touched, and it keeps all its other permission bits. For
    // example, mode 0444 becomes 0644. A failing chmod is ignored.
    if (lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && !(info.st_mode & S_IWUSR))
      chmod(path.c_str(), (info.st_mode & 07777) | S_IWUSR);
  }
}

// stat follows links. A missing path, a folder or any other non-regular entry gives false.
bool IsExistingFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

// Without an explicit budget the window shares the process-wide decode budget.
TfrmMain::TfrmMain(std::string commandLine) : TfrmMain(std::move(commandLine), DecodeBudget::Process()) {}

TfrmMain::TfrmMain(std::string commandLine, DecodeBudget& budget)
    : commandLine_(std::move(commandLine)),
      projectCommands_(*this, project_),
      dlgEdsSpell_(this, EnglishDictionaryBase(), UserDictionaryPath()) {
  // The window is looked up by this object name, as its widgets are.
  setObjectName("frmMain");
  // The settings folder is fixed before anything reads the configuration.
  ProgramContext::SetSettingsFolder(GetAppDataFolder(true));
  // These globals point other code at this window and its project. The destructor clears both.
  NodeProject = &project_;
  SetProjectWindow(this);
  // The Build steps fill ui_. They must run before the views below, which dereference ui_.tvImages
  // and ui_.pnlImage.
  BuildLayout();
  BuildMenus();
  BuildToolBar();
  BuildStatusBar();
  treeView_ = std::make_unique<FMTreeView>(*this, project_, tree_, *ui_.tvImages);
  rightPane_ = std::make_unique<RightPane>(*this, *ui_.pnlImage, budget);
  crop_ = std::make_unique<FMCrop>(*this);
  addRemove_ = std::make_unique<FMAddRemove>(*this);
  delete_ = std::make_unique<FMDelete>(*this);
  rotate_ = std::make_unique<FMRotate>(*this);
  popup_ = new FMPopup(*this);
  // The wiring comes only after every command object exists, because its lambdas call through
  // treeView_, crop_, rightPane_ and the others. WireBuild also needs *treeView_.
  WireCommands();
  WireImageCommands();
  WireTreeAndCaptions();
  WireCaptionPane();
  WireTools();
  WireBuild();
  // File permissions are put right before anything can try to save those files.
  MakeUserFilesWritable();
  // The cache files of folders not looked at for two months go.
  CThumbnailFile().PurgeOldFiles(kThumbnailCacheDays);
  // The filter is application-wide, so key presses in other windows, such as the floating caption
  // window, reach eventFilter as well.
  qApp->installEventFilter(this);
  // A failed start does not stop construction. It is only recorded in startFailed_.
  startFailed_ = !OnCreate();
}

TfrmMain::~TfrmMain() {
  // The filter goes first, so no event reaches the window while its parts are being torn down.
  qApp->removeEventFilter(this);
  // The build waits for its engine before the views it refreshes go.
  build_.reset();
  // The views are reset explicitly, after the build and before the help and the globals are
  // released.
  rightPane_.reset();
  treeView_.reset();
  FreeHtmlHelp();
  SetProjectWindow(nullptr);
  NodeProject = nullptr;
}

// The message file is checked first, then the image library, and the first failure is reported
// with a stop icon and returns false. A help-file failure only warns, and start-up carries on.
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
  // The help path is stored even if loading the help then fails.
  ProgramContext::SetHelpFilePath(ProgramContext::ProgramFolder() + kHelpIndexName);
  try {
    InitHtmlHelp(ProgramContext::HelpFilePath());
  } catch (const HtmlError& error) {
    CMessage::Box(
        nullptr,
        "Failure loading the help file,\nGlimmerax help will not be available.\n\n" + error.Text(),
        MsgBox::kIconExclamation);
  }
  // The scale list starts with fixed scale off at 100. The stored settings replace this later, in
  // showEvent.
  viewCommands_.FillScaleList();
  viewCommands_.SetFixedScale(false, 100);
  Named("mnuSourceImagePriority")->setChecked(false);
  UpdateCaption();
  return true;
}

// ---- Start-up and closing ----

void TfrmMain::showEvent(QShowEvent* event) {
  // Spontaneous shows, such as a restore by the window system, do nothing more here.
  QMainWindow::showEvent(event);
  if (event->spontaneous()) return;
  // The splash runs on every non-spontaneous show, while settings load only before the first
  // activation.
  Splash::ShowSplash();
  if (!firstActivation_) return;
  LoadSettings();
  // With no project open, the selected-images source controls are shown.
  if (!project_.IsDataFileOpen()) ShowImageSourceControls(ImageSourceKind::SelectedImages);
  // The start project opens once the window stands on the screen.
  QTimer::singleShot(0, this, &TfrmMain::OnFirstActivation);
}

void TfrmMain::OnFirstActivation() {
  // The flag is cleared only at the end of the method, so any later call returns at once.
  if (!firstActivation_) return;
  SeedTemplate();
  const std::string mostRecent = recent_.MostRecent();
  // A project named on the command line takes precedence over the reopen-at-startup option.
  const std::string path = StartProjectPath(commandLine_);
  if (!path.empty()) {
    // A missing name opens nothing and is not reported; a folder, pipe or
    // device there is refused by name when the project is opened. A name
    // from a terminal's working folder is made whole once, here: saves and
    // the recent list must not take it from whatever folder is current later.
    if (struct stat info {}; stat(path.c_str(), &info) == 0)
      projectCommands_.OpenProject(std::filesystem::absolute(path).lexically_normal().string());
  } else if (!Named("mnuReopenAtStartup")->isChecked() || mostRecent.empty()) {
    // This branch runs when reopen-at-startup is unticked or no recent project is recorded.
    project_.ExchangeDefaultProperties(true);
  } else if (!IsExistingFile(mostRecent)) {
    // A recent project whose file is gone is reported, and nothing is opened.
    CMessage(MsgBox::kIconInformation)
        .ShowWith(ToWindowHandle(this), msg::kRecentProjectMissing, mostRecent);
  } else {
    projectCommands_.OpenProject(mostRecent);
  }
  // Commands are updated after whichever open attempt ran, so the menus match the project's state.
  UpdateCommands();
  // A caption panel that was floating last time floats again. Otherwise the tree gets the focus.
  if (settings_.TextPanelFloats)
    ui_.dock->FloatTextPanel();
  else
    ui_.tvImages->setFocus();
  ui_.pnlText->FormatBar().SetSpellButtonVisible(false);
  firstActivation_ = false;
}

void TfrmMain::SeedTemplate() {
  // No failure text means nothing is shown. A failure is reported as information and start-up goes
  // on.
  if (std::optional<std::string> failure = SeedDefaultTemplate(ProgramContext::ProgramFolder()))
    CMessage::Box(ToWindowHandle(this), *failure, MsgBox::kIconInformation);
}

std::string TfrmMain::ProgramFolder() const { return ProgramContext::ProgramFolder(); }

std::string TfrmMain::LibraryFolder() const { return ProgramContext::LibraryFolder(); }

std::string TfrmMain::ProjectSourceFolder() const {
  // With no project open the answer is an empty string.
  return project_.IsDataFileOpen() ? project_.SourceFolder : std::string();
}

std::string TfrmMain::HelpFilePath() const { return ProgramContext::HelpFilePath(); }

void TfrmMain::BringToFront() {
  // A minimized window is restored first, so that show, raise and activate act on a normal window.
  if (isMinimized()) showNormal();
  show();
  raise();
  activateWindow();
}

void TfrmMain::closeEvent(QCloseEvent* event) {
  // Posted events still queued are delivered before the close is decided.
  QCoreApplication::sendPostedEvents();
  if (treeView_->Busy()) {
    // The load stops first; then the window closes the usual way.
    treeView_->Cancel(true);
    event->ignore();
    return;
  }
  // Either the FTP launcher or the project may refuse. The window then stays open and no settings
  // are saved.
  if (!ftpLauncher_.CanClose() || !projectCommands_.CloseProject(true)) {
    event->ignore();
    return;
  }
  // Settings are written only once the close is going ahead.
  SaveSettings();
  // An idle FTP dialog left open would keep the program running without
  // its window.
  ftpLauncher_.CloseDialog();
  event->accept();
}

void TfrmMain::LoadSettings() {
  CConfig config;
  try {
    // A read failure is shown, and ApplySettings still runs with whatever settings_ holds
    // afterwards.
    ReadMainSettings(config, settings_);
  } catch (const CKdfException& failure) {
    config.ShowFailure(failure);
  }
  ApplySettings();
}

void TfrmMain::ApplySettings() {
  // The settings are pushed onto the recent list, the menus, the fonts, the placement, the scale,
  // the tool bar and the caption dock.
  recent_.Load(settings_.Recent);
  fileCommands_.ShowRecentProjects();
  Named("mnuReopenAtStartup")->setChecked(settings_.OpenMostRecent);
  EditorFontSize = settings_.EditorFontSize;
  // Normal is ticked first. Small or Large replaces it only when that item's data equals
  // EditorFontSize, so a size matching neither leaves Normal ticked.
  Named("mnuFontNormal")->setChecked(true);
  for (const char* name : {"mnuFontSmall", "mnuFontLarge"})
    if (Named(name)->data().toInt() == EditorFontSize) Named(name)->setChecked(true);
  viewCommands_.ApplyFontSize();
  Named("mnuSourceImagePriority")->setChecked(settings_.SourceImage);
  // This must run before the float rectangle is read below, because it fills settings_.FloatRect
  // when none is stored.
  ApplyPlacement();
  viewCommands_.SetFixedScale(settings_.FixedScale, settings_.FixedScaleValue);
  viewCommands_.SetToolBarMask(settings_.ToolBarMask);
  const FloatRectangle& r = settings_.FloatRect;
  ui_.dock->FloatRect = QRect(r.Left, r.Top, r.Width, r.Height);
  ui_.dock->EditWindowOnTop = settings_.EditWindowOnTop;
  ui_.pnlText->SetWordWrap(ui_.pnlText->Caption(), settings_.CaptionWordWrap);
  ui_.pnlText->SetWordWrap(ui_.pnlText->Annotation(), settings_.AnnotationWordWrap);
}

void TfrmMain::ApplyPlacement() {
  // A window without a screen falls back to a 1024 by 768 area.
  const QRect screen = this->screen() ? this->screen()->geometry() : QRect(0, 0, 1024, 768);
  // Stored sizes are raised to their floors. For example, a stored tree width of 50 becomes 84.
  int treeWidth = std::max(settings_.TreeWidth, kMinTreeWidth);
  int textHeight = std::max(settings_.TextPanelHeight, kMinTextPanelHeight);
  if (settings_.HasPlacement) {
    const TWinPos& pos = settings_.Placement;
    setGeometry(pos.Left, pos.Top, pos.Width, pos.Height);
    if (settings_.State == WindowState::Maximised) setWindowState(Qt::WindowMaximized);
    if (settings_.State == WindowState::Minimised) setWindowState(Qt::WindowMinimized);
  } else {
    // Without a stored placement the window is maximised, the tree gets a quarter of the screen
    // width and the caption panel half its height. On a 1920 by 1080 screen that is 480 and 540.
    setGeometry(0, 0, screen.width(), height());
    setWindowState(Qt::WindowMaximized);
    treeWidth = screen.width() / 4;
    textHeight = screen.height() / 2;
  }
  // The right side takes the rest of the width, at least 1. A 1200-wide window with a 300 tree
  // gives {300, 900}.
  ui_.spltrYAxis->setSizes({treeWidth, std::max(1, width() - treeWidth)});
  // The top part of the vertical splitter takes the height left over after the caption panel, at
  // least 1.
  ui_.spltrXAxis->setSizes({std::max(1, ui_.spltrXAxis->height() - textHeight), textHeight});
  // Floating-editor rectangle: none stored, the caption pane's own place
  // 40 pixels up and left.
  if (!settings_.FloatRect.IsSet()) {
    // mapToGlobal of (-40, -40) gives the screen point 40 pixels up and left of the pane's
    // top-left corner.
    const QPoint at = ui_.pnlText->mapToGlobal(QPoint(-40, -40));
    settings_.FloatRect = FloatRectangle{at.x(), at.y(), ui_.pnlText->width(), ui_.pnlText->height()};
  }
}

MainSettings TfrmMain::CollectSettings() const {
  // Starting from a copy keeps every field this method does not collect at its loaded value.
  MainSettings s = settings_;
  s.State = isMaximized()   ? WindowState::Maximised
            : isMinimized() ? WindowState::Minimised
                            : WindowState::Normal;
  const QRect bounds = geometry();
  s.Placement = TWinPos(bounds.left(), bounds.top(), bounds.width(), bounds.height());
  s.TreeWidth = ui_.tvImages->width();
  // The dock's docked height is saved, not the current height of a floating panel.
  s.TextPanelHeight = ui_.dock->DockedTextHeight();
  // The dock first records its current floating rectangle. Only a valid rectangle replaces the
  // stored one.
  ui_.dock->RememberFloatRect();
  const QRect& r = ui_.dock->FloatRect;
  if (r.isValid()) s.FloatRect = FloatRectangle{r.left(), r.top(), r.width(), r.height()};
  s.TextPanelFloats = ui_.dock->Floats();
  // Word wrap is saved as on for any wrap mode other than NoWrap.
  s.CaptionWordWrap = ui_.pnlText->Caption().lineWrapMode() != QTextEdit::NoWrap;
  s.AnnotationWordWrap = ui_.pnlText->Annotation().lineWrapMode() != QTextEdit::NoWrap;
  s.OpenMostRecent = Named("mnuReopenAtStartup")->isChecked();
  for (int n = 0; n < RecentProjects::kSlots; ++n) s.Recent[n] = recent_.Slot(n).Path;
  s.EditorFontSize = EditorFontSize;
  s.SourceImage = Named("mnuSourceImagePriority")->isChecked();
  s.FixedScale = ui_.ckbFixedScale->isChecked();
  s.FixedScaleValue = FixedScaleValue;
  s.ToolBarMask = viewCommands_.ToolBarMask();
  return s;
}

// settings_ takes the collected values even if writing them fails. The failure is shown by the
// configuration.
void TfrmMain::SaveSettings() {
  settings_ = CollectSettings();
  CConfig config;
  try {
    WriteMainSettings(config, settings_);
  } catch (const CKdfException& failure) {
    config.ShowFailure(failure);
  }
}

// ---- Caption, image source, recent projects ----

void TfrmMain::UpdateCaption() {
  // With no project open, MainCaption gets an empty file name.
  setWindowTitle(QString::fromStdString(
      MainCaption(project_.IsDataFileOpen() ? project_.GetFileName() : std::string())));
}

void TfrmMain::ShowImageSourceControls(ImageSourceKind mode) {
  viewCommands_.ShowImageSourceControls(mode);
}

void TfrmMain::AddRecentProject(const std::string& path) {
  // Every change to the recent list also rebuilds its menu.
  recent_.Add(path);
  fileCommands_.ShowRecentProjects();
}

void TfrmMain::RemoveRecentProject(const std::string& path) {
  recent_.Remove(path);
  fileCommands_.ShowRecentProjects();
}

void TfrmMain::RenameRecentProject(const std::string& from, const std::string& to) {
  recent_.Rename(from, to);
  fileCommands_.ShowRecentProjects();
}

// ---- Command states, menus and status bar ----

void TfrmMain::UpdateCommands() {
  CommandContext context;
  context.ProjectOpen = project_.IsDataFileOpen();
  // Before treeView_ exists, the tree counts as not loading.
  context.TreeLoading = treeView_ && treeView_->Busy();
  const CNodeData* data = TextNode ? TextNode->Data() : nullptr;
  context.CurrentIsImage = data && data->Kind == kImageNode;
  // Several selected counts only in the thumbnail view, and only with more than one thumbnail
  // chosen.
  context.SeveralSelected = ThumbnailViewShown && ThumbnailSelectionCount > 1;
  context.FixedScaleTicked = ui_.ckbFixedScale->isChecked();
  context.SingleImageVisible = SingleImageViewShown;
  // The table names actions and widgets (the scale controls, whole menus)
  // alike.
  for (const CommandState& state : ComputeCommandStates(context)) {
    // Each control name is tried as an action first. If no action has that name, the widget with
    // that name is used.
    const QString name = QString::fromUtf8(state.Control.data(), state.Control.size());
    if (QAction* action = findChild<QAction*>(name))
      action->setEnabled(state.Enabled);
    else
      Named<QWidget>(state.Control)->setEnabled(state.Enabled);
  }
  // A whole menu is enabled through its own action in the menu bar.
  for (const char* name : {"mnuFile", "mnuView", "mnuExhibit", "mnuBuild", "mnuTools"}) {
    QMenu* menu = Named<QMenu>(name);
    // The menu bar's entry for a menu mirrors the menu's own enabled state, so the title greys
    // with it.
    menu->menuAction()->setEnabled(menu->isEnabled());
  }
  UpdateStatusBar();
}

void TfrmMain::UpdateStatusBar() {
  // The selection flags are recomputed from TextNode on every refresh.
  SelectionFlags = ComputeSelectionFlags(TextNode);
  // Panel 1 is cleared first, so with no node and no multiple selection it stays empty.
  ui_.panel1->clear();
  if (const CNodeData* data = TextNode ? TextNode->Data() : nullptr) {
    // An image whose file could not be read has no size to show.
    if (data->IsFolder())
      ui_.panel1->setText(QString(" %1").arg(data->CountImageChildren()));
    else if (data->Width > 0 && data->Height > 0)
      ui_.panel1->setText(QString(" %1 x %2").arg(data->Width).arg(data->Height));
  } else if (ThumbnailViewShown && ThumbnailSelectionCount > 1) {
    // Setting StatusText here lets the OnAppHint call below show it in panel 0.
    StatusText = " Multiple Selection";
    ui_.panel1->setText(QString(" %1").arg(ThumbnailSelectionCount));
  }
  // The marker panel shows the manual-sort state together with the selection flags.
  ui_.panel2->SetMarkers(Named("actManualSort")->isChecked(), SelectionFlags);
  // An empty hint makes panel 0 fall back to StatusText.
  OnAppHint(QString());
}

void TfrmMain::OnAppHint(const QString& hint) {
  // Crop mode keeps the image's crop rectangle in the panel: menu hints
  // coming and going must not wipe it.
  if (crop_ && crop_->CropModeOn()) {
    // With no image data in the pane, panel 0 keeps whatever it already showed.
    if (const CNodeData* data = rightPane_ ? rightPane_->Image().Cell().NodeData() : nullptr)
      ui_.panel0->setText(CropStatusText(data->Crop));
    return;
  }
  // For example, an empty hint with StatusText "abc" gives " abc".
  ui_.panel0->setText(" " + (hint.isEmpty() ? QString::fromStdString(StatusText) : hint));
}

bool TfrmMain::event(QEvent* event) {
  // Every application message is consumed here, whether handled or passed on.
  if (AppEvent* message = AppEvent::From(event)) {
    TMessage& record = message->Message();
    switch (record.Msg) {
      case wm::view::kNodeSelected:
        OnNodeSelected(record);
        break;
      case wm::richedit::kTextModified:
        // Only the low byte of WParam is passed as the modification value. For example, 0x1234
        // gives 0x34.
        project_.SetModified(static_cast<int8_t>(record.WParam & 0xFF));
        break;
      case wm::view::kFullImageLeftClick:
        UpdateStatusBar();
        break;
      default:
        // Other messages go to ViewMessage listeners first, and then to the view popup only while
        // a project is open.
        Q_EMIT ViewMessage(record);
        if (project_.IsDataFileOpen()) PopupViewMenu(record);
        break;
    }
    return true;
  }
  // Losing activation with no current tree row disarms tree-change handling. SelectNode arms it
  // again.
  if (event->type() == QEvent::WindowDeactivate && !ui_.tvImages->currentIndex().isValid())
    treeView_->TreeChangeArmed = false;
  // Status tips show in panel 0 instead of covering the whole bar.
  if (event->type() == QEvent::StatusTip) {
    OnAppHint(static_cast<QStatusTipEvent*>(event)->tip());
    return true;
  }
  return QMainWindow::event(event);
}

void TfrmMain::PopupViewMenu(const TMessage& record) {
  // Result carries the clicked image control. It may be null.
  const auto* cell = reinterpret_cast<const TImageCtrl*>(record.Result);
  if (record.Msg == wm::view::kFullImageRightClick) {
    // For a full-image right click, LParam holds the click point packed in the cell's coordinates.
    if (cell) popup_->Popup(cell->mapToGlobal(UnpackPoint(record.LParam)), false);
  } else if (record.Msg == wm::view::kImageRightClick) {
    // For an image right click, the popup opens at the cell's bottom-right corner. With no cell,
    // it opens at the mouse pointer only when bit 0x8000 of WParam is set.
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
    // Auto-repeats are ignored, so each flag changes only on a real press or release.
    if (!key->isAutoRepeat() && key->key() == Qt::Key_S) heldS_ = down;
    if (!key->isAutoRepeat() && key->key() == Qt::Key_F) heldF_ = down;
    // While the tree loads, Escape in this window cancels the load and the key is consumed.
    if (treeView_->Busy() && IsEscapeInWindow(*this, watched, event)) {
      treeView_->Cancel(false);
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

HeldKeys TfrmMain::GetHeldKeys() const {
  // Control is read live from the keyboard, while S and F come from the flags that eventFilter
  // tracks.
  return HeldKeys{QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier), heldS_,
                  heldF_};
}

void TfrmMain::BeginBusy(std::string_view status) {
  // Override cursors stack, so each BeginBusy needs a matching EndBusy.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ui_.panel0->setText(QString::fromUtf8(status.data(), status.size()));
  // The panel repaints at once, so the text shows before the long work blocks the event loop.
  ui_.panel0->repaint();
}

void TfrmMain::EndBusy() {
  QApplication::restoreOverrideCursor();
  // The empty hint puts StatusText, or the crop text in crop mode, back in panel 0.
  OnAppHint(QString());
}

// ---- The actions handed to the command classes ----

void TfrmMain::WireCommands() {
  connect(Named("actFileNew"), &QAction::triggered, this, [this] { fileCommands_.New(); });
  connect(Named("mnuProperties"), &QAction::triggered, this,
          [this] { exhibitCommands_.Properties(true); });
  connect(Named("actFileOpen"), &QAction::triggered, this, [this] { fileCommands_.Open(); });
  // Save(false) saves under the current name. The Save As action passes true.
  connect(Named("actFileSave"), &QAction::triggered, this, [this] { fileCommands_.Save(false); });
  connect(Named("actSaveAs"), &QAction::triggered, this, [this] { fileCommands_.Save(true); });
  connect(Named("mnuFileClose"), &QAction::triggered, this, [this] { fileCommands_.Close(); });
  connect(Named("actAutoSort"), &QAction::triggered, this,
          [this] { exhibitCommands_.ChooseSort(true); });
  connect(Named("actManualSort"), &QAction::triggered, this,
          [this] { exhibitCommands_.ChooseSort(false); });
  connect(Named("actManualSortReset"), &QAction::triggered, this,
          [this] { exhibitCommands_.ResetManualOrder(); });
}

void TfrmMain::WireImageCommands() {
  connect(Named("actAddSection"), &QAction::triggered, this, [this] {
    // Adding or removing a section changes the node counts, so the status bar is refreshed.
    treeView_->AddSection();
    UpdateStatusBar();
  });
  connect(Named("actRemoveSection"), &QAction::triggered, this, [this] {
    treeView_->RemoveSection();
    UpdateStatusBar();
  });
  connect(Named("actRenameSection"), &QAction::triggered, this,
          [this] { treeView_->RenameSection(); });
  connect(Named("actExclude"), &QAction::triggered, this, [this] { exclude_.Run(); });
  // The crop action passes its checked state, so crop mode follows the toggle.
  connect(Named("pumCrop"), &QAction::triggered, this,
          [this](bool on) { crop_->CropModeChosen(on); });
  connect(Named("actAddImages"), &QAction::triggered, this, [this] {
    // Without an open project, adding, removing or deleting images does nothing.
    if (project_.IsDataFileOpen()) addRemove_->AddImages();
  });
  connect(Named("actRemoveImages"), &QAction::triggered, this, [this] {
    if (project_.IsDataFileOpen()) addRemove_->RemoveImages();
  });
  connect(Named("pumDelete"), &QAction::triggered, this, [this] {
    if (project_.IsDataFileOpen()) delete_->DeleteSelected();
  });
  connect(Named("pumCropDialog"), &QAction::triggered, this, [this] { crop_->ShowCropDialog(); });
  connect(Named("pumClearCropping"), &QAction::triggered, this,
          [this] { crop_->ClearCroppingChosen(); });
  connect(Named("actSetClipRect"), &QAction::triggered, this, [this] { crop_->ApplyRecalledCrop(); });
  connect(Named("actRecallClipRect"), &QAction::triggered, this,
          [this] { crop_->StoreRecalledCrop(); });
}

void TfrmMain::WireTreeAndCaptions() {
  // After the tree and the right-hand pane have taken the node, so that a
  // section's crop mode finds its image shown.
  connect(ui_.tvImages->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            crop_->FollowNode(treeView_->Model().NodeOf(current));
          });
  // A right click makes the clicked row current before the popup opens. On empty space the current
  // row is left as it is.
  ui_.tvImages->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(ui_.tvImages, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    const QModelIndex index = ui_.tvImages->indexAt(at);
    if (index.isValid()) ui_.tvImages->setCurrentIndex(index);
    popup_->Popup(ui_.tvImages->viewport()->mapToGlobal(at), false);
  });
  // The thumbnail grid and the tree drag share this one mover, so both reorder through the exhibit
  // commands.
  const auto moveNode = [this](TreeNode* node, int position) {
    exhibitCommands_.MoveNodeToPosition(node, position);
  };
  rightPane_->Thumbnails().MoveNodeToPosition = moveNode;
  new TreeDrag(*ui_.tvImages, treeView_->Model(), moveNode);
  // Typing in either editor marks the pages as changed.
  connect(ui_.pnlText, &CaptionPane::CharacterTyped, this, [this] { project_.SetModified(kPagesChanged); });
  connect(ui_.pnlText, &CaptionPane::NextNodeFromAnnotation, this,
          [this] { SelectNodeFromEditor(treeView_->NextNode(GetCurrentNode(), true)); });
  // A positive direction steps to the next node. Zero or a negative one steps back.
  connect(ui_.pnlText, &CaptionPane::StepNode, this, [this](int direction) {
    TreeNode* current = GetCurrentNode();
    SelectNodeFromEditor(direction > 0 ? treeView_->NextNode(current, false)
                                       : treeView_->PrevNode(current));
  });
}

void TfrmMain::WireTools() {
  // The lambdas below capture this raw pointer, which stays valid while tools_ holds the object.
  tools_ = std::make_unique<FMToolCommands>(*this, dlgEdsSpell_);
  FMToolCommands* tools = tools_.get();
  // Both spell actions are added to the window with an application-wide shortcut context.
  for (const char* name : {"actSpellCheck", "ActSpellCheckAll"}) {
    // F7 works in the floating caption window too.
    Named(name)->setShortcutContext(Qt::ApplicationShortcut);
    addAction(Named(name));
  }
  // A single check widens its scope when Shift is held. Check All always passes true.
  connect(Named("actSpellCheck"), &QAction::triggered, this,
          [tools] { tools->CheckSpelling(ShiftHeld()); });
  connect(Named("ActSpellCheckAll"), &QAction::triggered, this,
          [tools] { tools->CheckSpelling(true); });
  connect(Named("mnuDefaultText"), &QAction::triggered, this, [tools] { tools->DefaultText(); });
  connect(Named("mnuResequenceFileNames"), &QAction::triggered, this,
          [tools] { tools->ResequenceFileNames(); });
  connect(Named("mnuRotateOriginal"), &QAction::triggered, this,
          [tools] { tools->RotateOriginals(); });
  connect(Named("mnuOptions"), &QAction::triggered, this, [tools] { tools->Options(); });
  connect(Named("mnuToolsLowerCase"), &QAction::triggered, this,
          [tools] { tools->LowerCaseFileNames(); });
}

void TfrmMain::WireBuild() {
  // Exhibit kinds are registered before the build commands that use them are created.
  RegisterExhibitKinds();
  build_ = std::make_unique<FMBuildCommands>(*this, project_, tree_, projectCommands_, *treeView_);
  FMBuildCommands* build = build_.get();
  // The build tells its own end in the progress dialog.
  connect(Named("mnuBuildAll"), &QAction::triggered, build, [build] { (void)build->OnBuildAll(true); });
  // Building a folder and making an image run the same slot.
  for (const char* name : {"mnuBuildFolder", "mnuMakeImage"})
    connect(Named(name), &QAction::triggered, build, &FMBuildCommands::OnUpdateImage);
  connect(Named("mnuUpdateHtml"), &QAction::triggered, build, [build] { build->OnUpdateHtml(false); });
  // The connections use the build object as their context, so they end when build_ is destroyed.
  connect(Named("mnuBuildHTMLOnly"), &QAction::triggered, build, &FMBuildCommands::OnUpdateAllHtml);
  connect(Named("mnuBuildPreview"), &QAction::triggered, build, &FMBuildCommands::OnPreview);
  // The tool button builds the whole exhibit, unlike the HTML menu item.
  connect(ui_.toolBarItems.at("tbbHtml"), &QAction::triggered, build, [build] { build->OnUpdateHtml(true); });
  // A build may have made the shown folder's thumbnails and cache anew.
  connect(build, &FMBuildCommands::BuildEnded, this, [this] { rightPane_->Controller().Refresh(true, false); });
}

// ---- The current node and the caption editors ----

void TfrmMain::SelectNodeFromEditor(TreeNode* node) {
  // A null node leaves the selection as it is, but the editor still takes the focus.
  if (node) treeView_->SelectNode(node);
  ui_.pnlText->FocusFirstEditable();
}

void TfrmMain::OnNodeSelected(const TMessage& message) {
  // The outgoing node's texts are saved before TextNode moves to the node in LParam.
  if (TextNode) projectCommands_.SaveTexts(TextNode);
  TextNode = reinterpret_cast<TreeNode*>(message.LParam);
  // Bit 4 of WParam clears the tree's selection.
  if (message.WParam & 4) ui_.tvImages->selectionModel()->clearSelection();
  // A thumbnail selection shows the one node's texts, or, with several
  // selected, none: the editors then empty and take no typing, which no
  // node would store.
  if (message.WParam & wm::view::kSelectedOneThumbnail) LoadTextEditors(false);
}

void TfrmMain::NodeSelectedInTree(TreeNode* node) {
  // The selection travels as an application message, so it reaches OnNodeSelected through event()
  // with the tree flag set.
  SendAppMessage(this, TMessage{wm::view::kNodeSelected, wm::view::kSelectedFromTree,
                                reinterpret_cast<intptr_t>(node), 0});
}

void TfrmMain::LoadTextEditors(bool force) {
  // Defaults follow the current node's kind even when the load is skipped.
  const CNodeData* data = treeView_->GetCurrentNodeData();
  ApplyEditorDefaults(false);
  // -1 stands for no node. For a node whose id already matches TextNodeId, the editors are not
  // reloaded unless force is set.
  const int32_t id = data ? data->UniqueId : -1;
  if (data && id == TextNodeId && !force) return;
  TextNodeId = id;
  YwRichEdit& caption = ui_.pnlText->Caption();
  YwRichEdit& annotation = ui_.pnlText->Annotation();
  // With no data the editors are still cleared and given their edit state, then the method
  // returns.
  ui_.pnlText->ClearEditors(false);
  const CaptionEditState state = GetCaptionEditState(data, project_);
  ui_.pnlText->SetEditState(state.HasData, state.Editable);
  if (!data) return;
  const std::string key = data->GetKey();
  // An editable caption is read from the project. Otherwise the caption generated for the node is
  // shown as plain text.
  if (state.Editable)
    project_.ReadCaption(key, &caption);
  else
    caption.setPlainText(QString::fromStdString(GeneratedCaption(*data, project_)));
  project_.ReadAnnotation(key, &annotation);
  // Loaded text resets the modified flags, so only later typing counts as a change.
  caption.document()->setModified(false);
  annotation.document()->setModified(false);
  // The node's status text is computed before the status bar refresh that shows it.
  StatusText = CurrentNodeStatusText(data, tree_, project_);
  UpdateStatusBar();
}

void TfrmMain::ResetTextState() {
  TextNode = nullptr;
  // -1 is the no-node id that LoadTextEditors uses.
  TextNodeId = -1;
  if (rightPane_) rightPane_->Controller().Reset();
}

void TfrmMain::ApplyEditorDefaults(bool force) {
  YwRichEdit& caption = ui_.pnlText->Caption();
  YwRichEdit& annotation = ui_.pnlText->Annotation();
  // A forced call resets only the caption, to no text kind, and leaves the annotation untouched.
  if (force) {
    SetEditorTextDefaults(caption, TextKind::None, project_);
    return;
  }
  const CNodeData* data = treeView_->GetCurrentNodeData();
  // With no current node the editors keep their defaults.
  if (!data) return;
  const bool folder = data->IsFolder();
  SetEditorTextDefaults(caption, folder ? TextKind::FolderCaption : TextKind::ImageCaption, project_);
  SetEditorTextDefaults(annotation, folder ? TextKind::FolderAnnotation : TextKind::ImageAnnotation,
                        project_);
}

TreeNode* TfrmMain::GetCurrentNode() { return treeView_->GetCurrentNode(); }
YwRichEdit& TfrmMain::CaptionEditor() { return ui_.pnlText->Caption(); }
YwRichEdit& TfrmMain::AnnotationEditor() { return ui_.pnlText->Annotation(); }
bool TfrmMain::CaptionEditable() const { return ui_.pnlText->CaptionEditable(); }

void TfrmMain::ClearEditors(bool closed) {
  ui_.pnlText->ClearEditors(closed);
  // Only a close also disables the editors.
  if (closed) ui_.pnlText->SetEditState(false, false);
}

void TfrmMain::BuildTree() {
  treeView_->BuildTree();
  // Positions are normalised under each top-level item before sorting.
  for (size_t i = 0; i < tree_.Count(); ++i) TSorter::NormalizePositions(*tree_.Item(i));
  // The scan lists names by A to Z; the tree shows them as the user reads them.
  TSorter::SortTree(tree_, Named("actAutoSort")->isChecked() ? TSorter::kByText : TSorter::kByPosition);
  // Listeners hear of the rebuilt tree only after it is sorted.
  Q_EMIT TreeBuilt();
}

void TfrmMain::OnTreeRefresh() {
  // The texts and the working copy are saved before the tree is rebuilt.
  WriteWorkingCopy();
  BuildTree();
}

void TfrmMain::ClearTree() {
  tree_.Clear();
  // The status text refers to tree nodes, so it is cleared with them.
  StatusText.clear();
}

void TfrmMain::SetSortMode(bool autoSort) { exhibitCommands_.SetSortMode(autoSort); }

void TfrmMain::SortTree() { exhibitCommands_.SortTree(); }

// This reads the modifier state carried by events, unlike the live query in GetHeldKeys.
bool TfrmMain::ShiftHeld() { return QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier); }

uint32_t TfrmMain::UpdateExclusionState() { return exclude_.UpdateState(); }

void TfrmMain::SaveCurrentTexts() { projectCommands_.SaveTexts(nullptr); }

void TfrmMain::WriteWorkingCopy() {
  // The editors' texts go into the project before it is saved.
  SaveCurrentTexts();
  // A failure is told by the project's own box and keeps it changed.
  (void)project_.Save(std::string(), true);
}

void TfrmMain::SetImagePaneCaption(const QString& text) {
  // The label replaces the grid or image in the stacked pane, and repaints at once.
  ui_.pnlImageCaption->setText(text);
  ui_.pnlImage->setCurrentWidget(ui_.pnlImageCaption);
  ui_.pnlImageCaption->repaint();
}

// The close is posted to run after the current event, and it still goes through closeEvent.
void TfrmMain::CloseAfterLoad() { QTimer::singleShot(0, this, &QWidget::close); }

// ---- What the spell checker asks of the window ----

CProject* TfrmMain::SpellProject() { return project_.IsDataFileOpen() ? &project_ : nullptr; }

bool TfrmMain::IsTreeLoading() const { return treeView_->Busy(); }

TreeNode* TfrmMain::SelectedNode() const {
  const QModelIndex current = ui_.tvImages->currentIndex();
  // A node is returned only when the current row is also selected.
  return current.isValid() && ui_.tvImages->selectionModel()->isSelected(current)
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
  // Clearing the selection saves the texts first, then forgets the text node.
  SaveCurrentTexts();
  ui_.tvImages->selectionModel()->clear();
  ResetTextState();
}

// The node a check selects brings its own view to the right-hand pane.
void TfrmMain::ShowSingleImage(bool) {}

void TfrmMain::ShowThumbnailView() {
  // The view switches first, then the status bar is refreshed to match.
  rightPane_->Controller().OnThumbnailView();
  UpdateStatusBar();
}

void TfrmMain::ShowFullView() {
  rightPane_->Controller().OnFullView();
  UpdateStatusBar();
}

// The editors are emptied but stay editable. The closed flag is false.
void TfrmMain::ClearTextsAndViews() { ui_.pnlText->ClearEditors(false); }

QString TfrmMain::AnnotationLabel() const { return ui_.pnlText->AnnotationLabel().text(); }

void TfrmMain::SetAnnotationLabel(const QString& caption) {
  ui_.pnlText->AnnotationLabel().setText(caption);
}

void TfrmMain::FocusTree() { ui_.tvImages->setFocus(); }

}  // namespace glx
