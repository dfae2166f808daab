#pragma once
// TdlgOptions: the program's options. The three folders (projects,
// background images, audio), the sound a finished build plays and the
// switches of the settings file. The folders it is given and gives back as
// plain values; a changed folder's contents may be moved to the new place
// on the user's Yes, never where the move would reach the open project, or
// a folder inside itself. Recent projects that move go on being listed
// under their new paths.

#include <QString>
#include <string>
#include <vector>

#include "gui/Dialog.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLineEdit;

namespace glx {

// What the options dialog takes from the main window and gives back after
// OK (result 1).
struct TOptionsState {
  QString ProjectsFolder;
  QString BackgroundImagesFolder;
  QString BackgroundSoundsFolder;
  bool ReopenAtStartup = false;  // the menu's "Open Most Recent At Startup" check
  bool EditWindowOnTop = false;  // out only
  // In only: the project a move must not carry away.
  std::string OpenProject;
  // The recent projects' paths, in list order; a project that a move
  // carried away comes back with its new path in its place.
  std::vector<std::string> RecentProjects;
};

class TdlgOptions : public GDialog {
 public:
  static constexpr int32_t kHelpContext = 31;
  static constexpr int kMinimumWidth = 501;
  static constexpr int kHeight = 325;

  // The build-end sounds in list order, with the beep type stored for each.
  struct Sound {
    const char* item;
    int32_t stored;
  };
  static constexpr Sound kSounds[] = {{"No Sound", -1},   {"Default Beep", 0},   {"Asterisk", 64},
                                      {"Exclamation", 48}, {"Critical Stop", 16}, {"Question", 32}};
  // The list index of a stored value; one not in the list selects "No Sound".
  static int SoundIndex(int32_t stored);

  TdlgOptions(TOptionsState& state, QWidget* parent = nullptr);

  void bntOkClick();

 protected:
  void FillControls() override;

 private:
  QLineEdit* FolderRow(const char* editName, const char* buttonName, const char* caption,
                       const char* chooserCaption, QGridLayout& grid, int row);
  void ChooseFolder(QLineEdit& edit, const QString& caption);
  void FillFromSettings();
  bool ValidateFolders();
  void OfferMove(const QString& previous, const QString& chosen);
  void FollowMovedProjects(const std::vector<std::string>& movedTo);
  void StoreSettings();
  void cbxDoneSoundChange(int index);

  TOptionsState& state_;
  QLineEdit* ebxProjectFolder_;
  QLineEdit* ebxBkImageFolder_;
  QLineEdit* ebxAudioFolder_;
  QComboBox* cbxDoneSound_;
  QCheckBox* cbxLoadMru_;
  QCheckBox* cbxPurge_;
  QCheckBox* cbxAutoSave_;
  QCheckBox* ckbGlimmeraxLink_;
  QCheckBox* cbxEditWinOnTop_;
  QWidget* bntOk_;
  QLineEdit* error_control_ = nullptr;
};

}  // namespace glx
