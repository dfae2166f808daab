#pragma once
// TfrmMain: the gallery builder's main window. It owns the one project, the
// folder tree, the right-hand pane, the caption pane, the menus, the tool
// bar and the status bar, and wires every action by its given name; the
// work of the commands is done by its companions: the command classes in
// commands/ (one per menu, and those of the images), the tree and the views.
//
// Life: the constructor builds the window, opens the message file and the
// help index of the program folder (ProgramContext, set by the entry) and
// purges old thumbnail caches; after a stop box StartFailed() is set. The
// first show restores the settings, the first activation opens the start
// project, and closing closes the project and saves the settings.

#include <QMainWindow>
#include <memory>
#include <string>
#include <string_view>

#include "dialogs/text/SpellChecker.h"
#include "mainwindow/app/CommandStates.h"
#include "mainwindow/app/FtpLauncher.h"
#include "mainwindow/app/MainSettings.h"
#include "mainwindow/app/MainWidgets.h"
#include "mainwindow/app/RecentProjects.h"
#include "mainwindow/captions/Spell.h"
#include "mainwindow/commands/BuildCommands.h"
#include "mainwindow/commands/Exclusion.h"
#include "mainwindow/commands/ExhibitCommands.h"
#include "mainwindow/commands/FileCommands.h"
#include "mainwindow/commands/ProjectCommands.h"
#include "mainwindow/commands/ViewCommands.h"
#include "mainwindow/tree/TreeView.h"
#include "mainwindow/views/RightPane.h"
#include "model/project/tree/NodeTree.h"
#include "model/project/Project.h"
#include "model/project/ProjectWindow.h"

class QAction;
class QMenu;

namespace glx {

class CaptionDock;
class CaptionPane;
class DecodeBudget;
class FMAddRemove;
class FMCrop;
class FMDelete;
class FMPopup;
class FMRotate;
class FMToolCommands;
struct TMessage;

class TfrmMain : public QMainWindow,
                 public ProjectWindow,
                 public ProjectHost,
                 public TreeViewHost,
                 public SpellHost,
                 public IFtpLauncherHost {
  Q_OBJECT

 public:
  // commandLine: the program's arguments as one text (a project path).
  explicit TfrmMain(std::string commandLine);
  // The right-hand pane decoding under the given budget rather than the
  // process's.
  TfrmMain(std::string commandLine, DecodeBudget& budget);
  ~TfrmMain() override;

  // The message file could not be opened (a stop box said so): the program
  // must end without running.
  bool StartFailed() const { return startFailed_; }

  // A later start asked for this window.
  void BringToFront();

  CProject& Project() { return project_; }
  FMProject& ProjectCommands() { return projectCommands_; }
  FMTreeView& TreeView() { return *treeView_; }
  CaptionPane& Captions() { return *ui_.pnlText; }
  CaptionDock& Dock() { return *ui_.dock; }
  RightPane& Pane() { return *rightPane_; }
  // The build commands; the right-hand pane refreshes on its BuildEnded.
  FMBuildCommands& BuildCommands() { return *build_; }
  const RecentProjects& Recent() const { return recent_; }
  RecentProjects& Recent() { return recent_; }
  // A recent project whose file moved keeps its place under its new path.
  void RenameRecentProject(const std::string& from, const std::string& to);
  const MainSettings& Settings() const { return settings_; }

  // For the command classes: the window's widgets, its actions by object
  // name (its widgets and menus too, asked for by their type), and the
  // settings the Options dialog changes. A name the window never made is a
  // slip in the code: Named stops the program naming it instead of handing
  // back a null pointer a menu would trip over later, or a table of names
  // would pass over.
  const MainWidgets& Ui() const { return ui_; }
  template <class Child = QAction>
  Child* Named(std::string_view name) const {
    auto* child = findChild<Child*>(QString::fromUtf8(name.data(), qsizetype(name.size())));
    if (!child) NotMade(Child::staticMetaObject.className(), name);
    return child;
  }
  MainSettings& Settings() { return settings_; }
  // Shift as the last input event left it, so tests can hold it.
  static bool ShiftHeld();
  // What the editors and the tree hold, written to the working copy only
  // (the project file stays as it was), before a command that renames
  // files or reads the tree back from the records.
  void WriteWorkingCopy();

  // ProjectHost
  void UpdateCaption() override;
  void UpdateCommands() override;
  void UpdateStatusBar() override;
  void ShowImageSourceControls(ImageSourceKind mode) override;
  void AddRecentProject(const std::string& path) override;
  void RemoveRecentProject(const std::string& path) override;
  QWidget* HostWidget() override { return this; }
  TreeNode* GetCurrentNode() override;
  YwRichEdit& CaptionEditor() override;
  YwRichEdit& AnnotationEditor() override;
  bool CaptionEditable() const override;
  // TextNode none, TextNodeId -1.
  void ResetTextState() override;
  // force forgets the kind of text last applied; otherwise the editors get
  // the project's text defaults for the current node's kind.
  void ApplyEditorDefaults(bool force) override;
  void ClearEditors(bool closed) override;
  // The tree built anew, its order and the grid's taken from the sort mode.
  void BuildTree() override;
  // The tree menu's Refresh: the tree built anew after what the tree and the
  // editors hold was written to the working copy, so that no change is lost.
  void OnTreeRefresh();
  // The tree menu's Thumbnail View and Full View: the right-hand pane
  // switched as a double click on the image or its thumbnail does.
  void ShowThumbnailView();
  void ShowFullView();
  void ClearTree() override;
  // Ticks the sort choice and arranges tree and grid in its order.
  void SetSortMode(bool autoSort) override;
  // The tree and the grid in the chosen order.
  void SortTree();
  void ShowProperties() override { exhibitCommands_.Properties(false); }

  // TreeViewHost
  // Loads the editors for the current node unless they hold its texts
  // already (force loads them again).
  void LoadTextEditors(bool force) override;
  TreeNode* CurrentTextNode() const override { return TextNode; }
  void ForgetTextNode() override {
    TextNode = nullptr;
    TextNodeId = -1;
  }
  void NodeSelectedInTree(TreeNode* node) override;
  void SaveCurrentTexts() override;
  void SetImagePaneCaption(const QString& text) override;
  void CloseAfterLoad() override;

  // SpellHost
  CProject* SpellProject() override;
  bool IsTreeLoading() const override;
  bool IsCaptionEditable() const override { return CaptionEditable(); }
  void SaveTexts() override { SaveCurrentTexts(); }
  NodeTree& ProjectTree() override { return tree_; }
  TreeNode* SelectedNode() const override;
  void SelectNode(TreeNode* node) override;
  void ShowSingleImage(bool single) override;
  void ClearTextsAndViews() override;
  QString AnnotationLabel() const override;
  void SetAnnotationLabel(const QString& caption) override;
  void FocusTree() override;
  void RaiseWindow() override { BringToFront(); }

  // IFtpLauncherHost
  std::string ProgramFolder() const override;
  std::string LibraryFolder() const override;
  std::string ProjectSourceFolder() const override;
  std::string HelpFilePath() const override;
  QWidget* Window() override { return this; }

  // ProjectWindow
  NodeTree* GetProjectTree() override { return &tree_; }
  std::string GetProjectsFolder() const override { return settings_.ProjectsFolder; }
  HeldKeys GetHeldKeys() const override;
  void BeginBusy(std::string_view status) override;
  void EndBusy() override;

  void LoadSettings();
  void SaveSettings();

  // What the tree, the views and the caption pane tell the window as they
  // come: the current node (its record decides image commands and the
  // status texts), the thumbnails selected and which view the right-hand
  // pane shows.
  TreeNode* TextNode = nullptr;
  int32_t TextNodeId = -1;
  int ThumbnailSelectionCount = 0;
  bool ThumbnailViewShown = false;
  bool SingleImageViewShown = false;
  std::string StatusText;
  int32_t SelectionFlags = 0;
  int32_t EditorFontSize = 0;
  int32_t FixedScaleValue = 100;
  // "Clear Cropping" was chosen from a cell's menu rather than the tree's.
  bool ClearCroppingFromCell = false;
  FMCrop& Crop() { return *crop_; }
  // The exclusion state of the current node or the selected thumbnails,
  // kept in actExclude's data and shown as its tick.
  uint32_t UpdateExclusionState();
  FMAddRemove& AddRemove() { return *addRemove_; }
  FMRotate& Rotate() { return *rotate_; }

 Q_SIGNALS:
  // For the single-image view: the fixed scale's state and percentage.
  void ImageScaleChanged(bool fixed, int percent);
  // For the right-hand pane: "Source Image" was toggled on an image.
  void SourceImageToggled(bool sourceImage);
  // For the views and the caption pane: the editor point size.
  void EditorFontSizeChanged(int points);
  // For the right-hand pane: the views' messages the window passes on
  // (image clicks, right clicks, double clicks, the view's button up), to
  // be answered in the record's result.
  void ViewMessage(TMessage& message);
  // The folder tree was built for the project just opened.
  void TreeBuilt();

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Building the window (MainWindowWidgets.cpp).
  void BuildLayout();
  void BuildMenus();
  void BuildFileMenu(QMenu* menu);
  void BuildViewMenu(QMenu* menu);
  void BuildSortingMenu(QMenu* exhibit);
  void BuildToolBar();
  // The actions of the images' commands the tool bar and the tree's menu
  // run, made before the buttons that run them.
  void BuildImageActions();
  QAction* AddScalePanel();
  // command null: the caller wires the button (and gives the hint); hint
  // null: the command's own.
  QAction* AddToolBarButton(const char* name, const char* command, const char* hint);
  void BuildToolBarPopup();
  void BuildStatusBar();
  QAction* AddAction(QMenu* menu, const char* name, const QString& caption,
                     const QString& hint = {});
  [[noreturn]] static void NotMade(const char* type, std::string_view name);
  void WireCaptionPane();
  void OnFloatStateChanged(bool floats);

  // The actions handed to the command classes: the File and Exhibit menus,
  // the images' commands (tool bar, tree menu, keys), the tree's and the
  // caption pane's signals, the Tools and Build menus.
  void WireCommands();
  void WireImageCommands();
  void WireTreeAndCaptions();
  void WireTools();
  void WireBuild();

  // Start-up and closing.
  bool OnCreate();
  void OnFirstActivation();
  // The user is given the shipped default template when there is none.
  void SeedTemplate();
  void ApplySettings();
  void ApplyPlacement();
  MainSettings CollectSettings() const;

  // Handlers.
  void OnNodeSelected(const TMessage& message);
  // The tree's menu for a right click in the views, opened once the click
  // has selected: at a thumbnail's bottom-right corner, at the cursor for
  // several selected thumbnails, at the point clicked on the single image.
  void PopupViewMenu(const TMessage& record);
  void SelectNodeFromEditor(TreeNode* node);
  void OnAppHint(const QString& hint);

  std::string commandLine_;
  bool startFailed_ = false;
  bool firstActivation_ = true;
  NodeTree tree_;
  CProject project_;
  FMProject projectCommands_;
  FMFileCommands fileCommands_{*this};
  FMViewCommands viewCommands_{*this};
  FMExhibitCommands exhibitCommands_{*this};
  FMExcludeCommand exclude_{*this};
  FtpLauncher ftpLauncher_{*this};
  SpellChecker dlgEdsSpell_;
  RecentProjects recent_;
  MainSettings settings_;
  bool heldS_ = false;
  bool heldF_ = false;

  MainWidgets ui_;
  std::unique_ptr<FMTreeView> treeView_;
  std::unique_ptr<RightPane> rightPane_;
  std::unique_ptr<FMCrop> crop_;
  std::unique_ptr<FMAddRemove> addRemove_;
  std::unique_ptr<FMDelete> delete_;
  std::unique_ptr<FMRotate> rotate_;
  FMPopup* popup_ = nullptr;  // the tree's context menu; a child of the window
  std::unique_ptr<FMBuildCommands> build_;
  std::unique_ptr<FMToolCommands> tools_;
};

}  // namespace glx
