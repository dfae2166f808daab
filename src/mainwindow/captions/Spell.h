#pragma once
// FMSpell: the main window's spell check of the exhibit's texts. It checks
// the caption editors of the current node, or the whole exhibit: every
// node in turn selected so that its texts stand in the editors, then the
// banner and footer texts put through the annotation editor.

#include <QString>

namespace glx {

class CProject;
class NodeTree;
class SpellChecker;
class TreeNode;
class YwRichEdit;

// What the spell check asks of the main window.
class SpellHost {
 public:
  virtual ~SpellHost() = default;
  // The open project; null when none is open.
  virtual CProject* SpellProject() = 0;
  // A tree load is running.
  virtual bool IsTreeLoading() const = 0;
  // The caption editor is in use (its label lblImageCaption is enabled).
  virtual bool IsCaptionEditable() const = 0;
  // Writes the editors' texts into the project.
  virtual void SaveTexts() = 0;
  virtual NodeTree& ProjectTree() = 0;
  virtual TreeNode* SelectedNode() const = 0;
  // Selects node in the tree (null: no selection): the texts of the node
  // before are stored, node's are loaded into the editors.
  virtual void SelectNode(TreeNode* node) = 0;
  // Shows the single-image view (true) or the thumbnails (false).
  virtual void ShowSingleImage(bool single) = 0;
  // Empties both editors and clears the views where they are visible.
  virtual void ClearTextsAndViews() = 0;
  // The caption of the annotation editor's label lblAnnotation.
  virtual QString AnnotationLabel() const = 0;
  virtual void SetAnnotationLabel(const QString& caption) = 0;
  virtual void FocusTree() = 0;
  // The main window comes to the front after a check.
  virtual void RaiseWindow() = 0;
};

class FMSpell {
 public:
  FMSpell(SpellHost& host, SpellChecker& checker, YwRichEdit& caption, YwRichEdit& annotation);

  // Checks the whole exhibit, or the current texts; nothing without an
  // open project or while the tree loads. Unless the user cancelled, ends
  // with "Spelling check completed."; the project counts as modified.
  void Check(bool all);

 private:
  // The caption's selection, else the annotation's, else both texts whole.
  void CheckCurrent();
  void CheckAll(CProject& project);
  // node and below, depth first; stops when the user cancels.
  void CheckNodes(TreeNode* node, const CProject& project);
  void CheckNode(TreeNode& node, const CProject& project);
  // A project text through the annotation editor, written back when the
  // check changed it.
  void CheckProjectText(std::string& text, const char* label);
  // Checks editor; false when the user cancelled.
  bool CheckEditor(YwRichEdit& editor);
  bool Cancelled() const;

  SpellHost& host_;
  SpellChecker& checker_;
  YwRichEdit& caption_;
  YwRichEdit& annotation_;
};

}  // namespace glx
