#pragma once
// TdlgSelectFolderEx: the program's own folder chooser. The user picks an
// existing folder in a folders-only tree, or names a new one below it; the
// mounted volumes stand in for drives, and each volume remembers the last
// folder visited on it. In preview mode the thumbnails of the listed
// folder's images show beside the tree, made by a FolderPreviewWorker that
// the dialog joins before it closes.
//
// Call it through SelectFolder (SelectFolder.h), which keeps its placement
// in the settings file, or ShowSelectFolderDialog with a record of one's own.

#include <QIcon>
#include <QString>
#include <map>

#include "gui/Dialog.h"
#include "model/settings/WinPos.h"

class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QSplitter;
class QTreeView;
class QWidget;

namespace glx {

class FolderPreviewWorker;

// The call's parameters; the dialog reads them in Init and writes Folder and
// WinPos back when it closes.
struct TDlgSelectFolderExInit {
  QWidget* Owner = nullptr;  // the dialog's parent
  QIcon Icon;                // a null icon keeps the dialog's own
  QString Caption;           // empty keeps "Select Folder"
  QString Folder;            // in: where to start; out: the folder chosen
  // left, top, width, height and, with the preview, the folder pane's width
  // in Further[0]; the other values pass through. All 0: centred.
  TWinPos WinPos;
  bool Preview = true;
  QString HelpFile;  // the help index; the Help button shows only when it exists
  QString HelpTopic;
  QString HelpWindow;
};

// Shows the dialog for init; true when the user chose a folder, which is
// then in init.Folder. init.WinPos holds the placement at closing either way.
bool ShowSelectFolderDialog(TDlgSelectFolderExInit& init);

class TdlgSelectFolderEx : public GDialog {
 public:
  static constexpr int kFolderPaneMinWidth = 163;
  static constexpr int kCellWidth = 120;
  static constexpr int kCellHeight = 130;

  explicit TdlgSelectFolderEx(QWidget* parent = nullptr);
  ~TdlgSelectFolderEx() override;

  void Init(TDlgSelectFolderExInit& init);
  void done(int result) override;

  // The folder the tree lists and the one OK would choose.
  QString ListedFolder() const { return listed_; }
  QString SelectedFolderText() const { return candidate_; }
  FolderPreviewWorker* Worker() const { return worker_; }

  // The parts of a proposal: the listed folder, and the typed name below it
  // with exactly one separator between them.
  static QString ProposedFolder(const QString& listed, const QString& name);

 protected:
  void FillControls() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void SetFolder(const QString& folder);
  void SetHelp(const QString& file, const QString& topic, const QString& window);
  void ListFolder(const QString& folder);
  void RevealListedFolder();
  void FillDrives();
  void SelectDriveOf(const QString& folder);
  void cboDrivesActivated(int index);
  void lbxFoldersChange();
  void UpdateSelectedFolder();
  void ShowSelectedFolder();
  void ShowThumbnails(const QString& folder);
  void UpdateScrollRange();
  void btnOkClick();
  void OnHelp();
  void ShowLoadFailure(const QString& text);

  QLabel* lblSelectedFolder_;
  QComboBox* cboDrives_;
  QTreeView* lbxFolders_;
  QFileSystemModel* folders_;
  QLineEdit* ebxNewFolder_;
  QSplitter* splitter_;
  QWidget* pnlFolders_;
  QWidget* pbThumbnails_;
  QScrollBar* sbThumbnails_;
  QPushButton* btnHelp_ = nullptr;
  FolderPreviewWorker* worker_;

  TDlgSelectFolderExInit* init_ = nullptr;
  bool preview_ = false;
  bool initialised_ = false;
  QString listed_;
  QString candidate_;
  QString selected_;
  QString help_topic_;
  int accepted_drive_ = -1;
  std::map<QString, QString> drive_folders_;  // volume root -> last folder there
};

}  // namespace glx
