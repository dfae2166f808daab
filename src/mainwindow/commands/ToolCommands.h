#pragma once
// FMToolCommands: the Tools menu of the main window. Spell checking of the
// current node or the whole exhibit; the default text dialog; the dialogs
// that rename, lower-case or turn the source files themselves, after which
// the tree, the thumbnail caches and the views are brought in line; and
// the Options dialog, whose folders and choices go to the window's
// settings. A dialog cancelled changes nothing.

#include "mainwindow/captions/Spell.h"

namespace glx {

class SpellChecker;
class TfrmMain;

class FMToolCommands {
 public:
  // checker: the spelling dialog the window owns.
  FMToolCommands(TfrmMain& window, SpellChecker& checker);

  // The menu as it opens: the spelling and default-text items need an open
  // project, the file-changing tools a source folder that can be written.
  void UpdateMenu();
  // all: every node of the exhibit, else the current one.
  void CheckSpelling(bool all);
  void DefaultText();
  void ResequenceFileNames();
  void RotateOriginals();
  void Options();
  void LowerCaseFileNames();

 private:
  TfrmMain& window_;
  FMSpell spell_;
};

}  // namespace glx
