#pragma once
// The FTP dialog's controls around its two list panes, as the form lays
// them out and names them: the profile line with the connect, help and
// close buttons and the transfer modes, the splitters, the session log,
// the status bar and the timers. The dialog binds their signals.

#include <functional>

class QDialog;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QSplitter;
class QStatusBar;
class QTimer;

namespace glx::ftp {

class AnimatedSplitter;
class FtpLogPanel;
struct FtpDialogState;

struct FtpDialogControls {
  // Builds the controls on form; addViews puts the list panes into the
  // splitter between them, in the place they take in the form's order;
  // saveLog runs for the log menu's "Save To File".
  void Build(QDialog& form, const std::function<void(QSplitter& views)>& addViews,
             std::function<void()> saveLog);
  // The least size that shows every caption whole, and never below the
  // dialog's own minimum.
  void FitMinimumSize(QDialog& form) const;
  // The form's size and place as saved, or, without a saved state, the
  // first opening's, centred. Called before the form's window exists
  // (PlaceBeforeShowing in gui/Placement.h).
  void PlaceForm(QDialog& form, const FtpDialogState* saved) const;
  // The splitters' sizes as saved, or the lists taking most of the height;
  // once the form is laid out at its size.
  void RestoreSplitters(const QDialog& form, const FtpDialogState* saved) const;
  // The form's and the splitters' parts of state.
  void SaveLayout(const QDialog& form, FtpDialogState& state) const;

  QLineEdit* ebxProfile = nullptr;
  QPushButton* btnProfile = nullptr;
  QPushButton* btnConnect = nullptr;
  QPushButton* btnClose = nullptr;
  QPushButton* btnHelp = nullptr;
  QRadioButton* rdoAuto = nullptr;
  QRadioButton* rdoBinary = nullptr;
  QRadioButton* rdoAscii = nullptr;
  QMenu* pumAsciiList = nullptr;
  QSplitter* spltVertical = nullptr;
  AnimatedSplitter* spltHorizontal = nullptr;
  FtpLogPanel* log = nullptr;
  QStatusBar* FtpStatusBar = nullptr;
  QTimer* IdleTimer = nullptr;
  QTimer* ProgressTimer = nullptr;
};

}  // namespace glx::ftp
