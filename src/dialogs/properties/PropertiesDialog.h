#pragma once
// TdlgProperties: every property of the exhibit, one sheet at a time. A tree
// of nodes picks the sheet; several nodes share a sheet and differ in the
// project block it edits. The dialog works on a copy of the caller's
// project: each node change saves the block of the node left, loads the
// block of the node shown and brings the copy up to date; only OK, after the
// core's acceptance rules, writes the copy back. Cancel and the close box
// write nothing.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>
#include <string>

#include "controls/EditorTextDefaults.h"
#include "controls/FontSample.h"
#include "dialogs/properties/SheetBinder.h"
#include "dialogs/text/SpellChecker.h"
#include "gui/Dialog.h"
#include "model/project/Project.h"
#include "model/project/properties/ProjectValidation.h"

class QLabel;
class QMenu;
class QSplitter;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace glx {

// The dialog's memory between showings. GUI thread only: the dialog writes
// them when it closes and when a chooser returns, the properties command
// resets the node before a showing it does not start from the menu, and no
// worker or build thread reads them.

// The node shown when the dialog next opens; 0 at program start.
inline int LastPropertiesNode = 0;
// The filters last chosen in the background-image and audio file choosers,
// counted from 1.
inline int BkImageFilterIndex = 1;
inline int AudioFilterIndex = 1;

struct PageTextNames;
class YwRichEdit;

// Where the spelling window goes beside an editor (screen coordinates):
// centred on the dialog across, kept on the screen; above the editor, or
// below it when there is no room above, and never below the screen.
QPoint SpellWindowPosition(const QRect& dialog, QSize window, const QRect& editor, QSize screen);

// Where a failed check sends the user: the node to show and the field to
// focus. Node -1: a code no field answers.
struct ValidationTarget {
  int Node;
  const char* Field;
};
ValidationTarget TargetOfValidation(ValidationResult result);

// The modified value OK gives: 3 when the images must be rebuilt (source
// folder, drop shadows, maximum image size, or with a drop shadow in use the
// style background's colour or image), else 1.
int8_t ModifiedValueAfterOk(const CProject& before, const CProject& accepted);

class TdlgProperties : public GDialog {
 public:
  static constexpr uint32_t kPlacementRecord = 25;
  static constexpr uint32_t kTreeWidthRecord = 47;
  static constexpr int kTreeMinWidth = 81;
  static constexpr int kTreeMaxWidth = 203;

  explicit TdlgProperties(QWidget* parent = nullptr);

  CProject* MainProject = nullptr;
  CProject ProjectCopy;
  // Where the background image and audio choosers start while their box is
  // empty: the main window's folders, set by the caller like MainProject;
  // empty starts in the user's documents folder.
  std::string BackgroundImagesFolder;
  std::string BackgroundSoundsFolder;

  // The node shown now; -1 when none.
  int CurrentNodeId() const;
  // Selects the node of id as the user does in the tree.
  void ShowNode(int id);

  void ProjectToControls(const CProject& project);
  void ControlsToProject(CProject& project);
  void OnOK();
  void btnTemplateSaveClick();
  void btnTemplateLoadClick();

  // The font samples of the node shown: slot numbers (255: none) and the
  // fonts they paint.
  static constexpr int kNoSlot = 255;
  int FontSlot1 = kNoSlot;
  int FontSlot2 = kNoSlot;
  CHtmlFont SlotFont1;
  CHtmlFont SlotFont2;

  // Paints a font slot's sample picture and describes the font under it;
  // nothing for a slot without a picture.
  void PaintFontSlot(int slot, const CHtmlFont& font, const FontSampleBackground& background);
  static void ShowFontDescription(QLabel& label, const CHtmlFont& font);
  // Repaints the samples of the node shown on the background they sit on.
  void FormPaint();
  // Edits the font of sample panel 1 or 2 of the node shown.
  void OnBtnFont(int panel);

  // Checks the spelling of editor's selection, or of its whole text, with
  // the spelling window beside it.
  void SpellCheck(YwRichEdit& editor);

 protected:
  void FillControls() override;
  void done(int result) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildTree();
  // Keeps the tree wide enough for its longest node text at its indentation,
  // with room for the scroll bar, whatever width the settings held.
  void FitTreeToTexts();
  void BuildSheets();
  QWidget* SheetOf(int node) const;
  QTreeWidgetItem* FindNode(int id) const;
  void NodeChanged(QTreeWidgetItem* now, QTreeWidgetItem* before);
  void SaveNodeBlock(int node);
  void LoadNodeBlock(int node);
  void NormalizeInitialPage();
  void ShowHelp();
  void StoreSettings();

  // The enabling rules of a node's sheet; nothing before the first show.
  void Refresh(int node);
  void RefreshSource();
  void RefreshStyle();
  void RefreshBorder(int node);
  void RefreshFont(int node);
  void RefreshBackground(int node);
  void RefreshThumbnails();
  void RefreshImage();
  void RefreshFullResolution();
  void RefreshRecursionPage();
  void RefreshTextArea();
  void RefreshContactSheet();
  void RefreshSlideShow();
  void RefreshControlBar();
  // The banner's and the footer's rules; whether the text is switched on.
  bool RefreshBanner();
  bool RefreshFooter();
  bool RefreshPageText(const PageTextNames& names, TextKind kind);
  void WirePageText(const PageTextNames& names, int textNode, int layoutNode);
  void OnBtnBkImage();
  void OnBtnBkColor();
  void OnBtnBrowseAudio();
  // The control bar's style: 0 words, 1 symbols, 2 glyphs.
  int ControlBarStyle() const;
  void CaptionRules();
  // The text area of the chosen image placement, with the auto flags that
  // placement cannot use cleared.
  t_TextArea& SelectTextArea();
  void ShowBackgroundSample(const t_Background& background);
  // Takes the shown sheet into the node's block and shows it again.
  void RetakeNode();
  // A colour text typed in full is taken at once, so the sample follows it;
  // the box keeps the text as typed until it is left.
  void TakeTypedColour(const QString& text);
  void SetFontSlots(int node);
  void HostLinkRules();
  void OnBtnFolder(bool source);

  template <class W>
  W* Find(const char* name) const;

  SheetBinder binder_;
  SpellChecker dlgEdsSpell_;
  QMenu* pumRteFormat_;
  bool Initialised = false;
  bool nodeShown_ = false;
  std::string SavedSourceFolder;
  bool SavedRecurse = false;
  QTreeWidget* tvProperties_;
  QStackedWidget* pcProperties_;
  QSplitter* splitter_;
};

}  // namespace glx
