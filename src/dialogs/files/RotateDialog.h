#pragma once
// TdlgRotate: turns the source files of every image flagged for rotation,
// in tree order, on the GUI thread one image at a time with the events
// processed between images, so the window answers and Escape (or Cancel)
// stops the run before the next image. The window cannot be closed while
// it turns. After a run the button reads "Exit" and closes with 1; once a
// file was turned every way out gives 1, so the caller stores the turned
// records; otherwise the close box, Escape and Cancel give 2. A photo whose
// file does not decode whole keeps its file and its mark, and a note at the
// end of the run names it and says why.

#include <string>
#include <vector>

#include "gui/Dialog.h"

class QLabel;
class QPushButton;

namespace glx {

class CProject;
class NodeTree;
class TreeNode;

// What the dialog needs of the main window's thumbnail view: the cached
// thumbnails of images whose files were turned, made again from the files.
class ThumbnailRefresher {
 public:
  virtual ~ThumbnailRefresher() = default;
  virtual void RefreshThumbnails(const std::vector<TreeNode*>& turned) = 0;
};

class TdlgRotate : public GDialog {
 public:
  static constexpr int32_t kHelpContext = 60;

  explicit TdlgRotate(QWidget* parent = nullptr);

  // The tree whose flagged images are turned, the project whose records
  // follow (may be null) and the view to refresh (may be null).
  void SetUp(NodeTree& tree, CProject* project, ThumbnailRefresher* thumbnails);
  int32_t FlaggedCount() const { return flagged_count_; }

  void btnRotateClick();
  void reject() override;

 protected:
  void FillControls() override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // The number of flagged images turned before the run ended; one left as
  // it was does not count, so the end of the run says that not all were
  // rotated. refused gets a line naming each file not turned because it
  // does not decode whole, and why.
  int32_t RotateFlagged(std::vector<std::string>& refused);
  void ShowProgress(int32_t done);
  void ReportSkipped(const std::string& text);
  void btnCancelClick();

  NodeTree* tree_ = nullptr;
  CProject* project_ = nullptr;
  ThumbnailRefresher* thumbnails_ = nullptr;
  int32_t flagged_count_ = 0;
  bool rotating_ = false;
  bool escape_ = false;
  bool finished_ = false;  // btnCancel's Tag
  bool files_changed_ = false;
  QLabel* lblRotate_;
  QLabel* lblProgress_;
  QPushButton* btnRotate_;
  QPushButton* btnCancel_;
};

}  // namespace glx
